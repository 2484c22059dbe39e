// The page tabs of a main frame: switching between them with their colour
// styles, and the start page a tab opens when it shows no page yet.
#include "KorrProxy.h"
#include "MainFrame.h"
#include "NoticeWnd.h"
#include "PageNoMap.h"
#include "PageUrl.h"
#include "StockMgr.h"
#include "ZephToolBar.h"
#include "zephCommon.h"
#include "PageDoc.h"
#include "SysParam.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "FrameText.h"
#include "StringUtil.h"
#include "AppPath.h"
#include "PaneArea.h"

namespace {

const UINT WM_SALES_COLOR_CHANGED = WM_USER + 523;  // 1547
const UINT kIdsPageFileExt = 36031;

BOOL AppInitFlag() {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return app && app->GetAppInitFlag();
}

}  // namespace

BOOL CMainFrame::ActivateTab(int nTabId, BOOL bRedraw, BOOL bFreeze) {
  if (nTabId < 0 || !m_status.m_hWnd || m_status.GetTabMode(nTabId) == 0) return FALSE;
  CChildFrame* pChild = m_pPageTemplate ? m_pPageTemplate->FindTabFrame(nTabId) : nullptr;
  // A tab's new child frame makes itself the active tab id when it is
  // activated; the tab is shown only once the status bar selects it too.
  const int shown = m_status.GetCurTabKey();
  if (nTabId == m_nActiveTabId && nTabId == shown && (!pChild || MDIGetActive() == pChild)) return TRUE;
  if (!pChild) return FALSE;
  const int oldMode = shown >= 0 ? m_status.GetTabMode(shown) : 0;
  const int newMode = m_status.GetTabMode(nTabId);
  if (bFreeze) SendMessage(WM_SETREDRAW, FALSE);
  pChild->MDIActivate();
  m_nActiveTabId = nTabId;
  // The second page tab has a colour style of its own.
  if (m_pColorScheme) {
    const int style = newMode == 2 ? (m_nMatchColorSet ? 2 : 0) : m_nColorSet;
    if (style != m_pColorScheme->GetStyle()) {
      m_pColorScheme->SetStyle(style);
      m_pColorScheme->LoadStyle(style);
    }
  }
  if (newMode != oldMode)
    SendMessageToDescendants(newMode == 2 ? WM_SALES_COLOR_CHANGED : WM_COLORSCHEME_CHANGED, 0, 0, TRUE, TRUE);
  HideInspectorBar(0);
  HideAlertInspectBar();
  pChild->RecalcLayout();
  if (bFreeze) SendMessage(WM_SETREDRAW, TRUE);
  if (bRedraw || bFreeze) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  if (m_status.GetCurTabKey() != nTabId) m_status.SelectTabByKey(nTabId);
  RefreshPaneTools();
  return TRUE;
}

int CMainFrame::SwitchTab(int nTabId, BOOL bRedraw, BOOL bFreeze) {
  if (nTabId == m_nActiveTabId && (!m_status.m_hWnd || m_status.GetCurTabKey() == nTabId)) return nTabId;
  if (nTabId < 0 || !m_status.m_hWnd || m_status.GetTabMode(nTabId) == 0) return 0;
  const int previous = m_nActiveTabId;
  StopPageRotation();
  BOOL enterTrade = FALSE;
  // --- trade23: the trade tab's document (the trade view) is made when first
  // shown; the view shows no page of its own, so the document opens none.
  if (m_status.GetTabMode(nTabId) == 3 && m_pTradeTemplate && m_pPageTemplate &&
      !m_pPageTemplate->FindTabFrame(nTabId)) {
    // Without a tab shown before, the mode switch below finds the status bar
    // on the trade tab already and would not enter the trade mode.
    enterTrade = previous < 0 && m_status.GetTabMode(m_status.GetCurTabKey()) == 3;
    if (!static_cast<CPageDocTemplate*>(m_pTradeTemplate)->OpenInTab(nullptr, nTabId, 0)) return 0;
    // The new frame made itself the active tab; the mode switch below leaves the previous one.
    m_nActiveTabId = previous;
  }
  // --- display modes: the bars of the new tab's mode, once the tab can show
  if (m_pPageTemplate && m_pPageTemplate->FindTabFrame(nTabId)) SwitchTabMode(nTabId, FALSE);
  if (enterTrade) EnterTradeMode();  // --- trade23 ---
  if (!ActivateTab(nTabId, bRedraw, bFreeze)) return 0;
  m_nPrevTabId = previous;
  const BOOL startTab = nTabId == 0 || (nTabId >= 3 && nTabId <= 5);
  if (startTab && AppInitFlag()) return OpenActiveTabStartPage(FALSE);
  return TRUE;
}

BOOL CMainFrame::OpenActiveTabStartPage(BOOL bUseSaved) {
  auto* pDoc = dynamic_cast<CzephDoc*>(GetActiveChildDocument());
  if (!pDoc) return FALSE;
  if (pDoc->HasPage()) return FALSE;  // the page stays
  BOOL opened = FALSE;
  if (m_nActiveTabId == 0)
    opened = OpenTab0StartPage(0, bUseSaved);
  else if (m_nActiveTabId >= 3 && m_nActiveTabId <= 5)
    opened = OpenMatchTabPage(m_nActiveTabId);
  RefreshPaneTools();
  return opened;
}

BOOL CMainFrame::OpenTab0StartPage(int, BOOL bUseSaved) {
  ActivateTab(0, FALSE, FALSE);
  if (!m_pPageTemplate) return FALSE;
  if (bUseSaved) {
    CString entry, address;
    if (m_mapTabStart.Lookup(0, entry)) {
      m_mapTabStart.RemoveKey(0);
      const int semi = entry.Find(';');
      if (semi >= 0) address = entry.Mid(semi + 1);
    }
    if (address.IsEmpty()) address = GetTabStartAddress(0);
    if (!address.IsEmpty() && m_pPageTemplate->OpenInTab(address, 0, 2)) {
      CZephLog log;
      log(64).Write("CMainFrame::OpenTab0StartPage - %s", (LPCSTR)address);
      return TRUE;
    }
  }
  return m_pPageTemplate->OpenInTab("page://", 0, 0) != nullptr;
}

CString CMainFrame::GetTabStartAddress(int nTabIndex) {
  // The tab's entry of the start-page choices (module map 1700).
  CString fallback, name;
  GetStartPageChoice(nTabIndex, fallback, name);
  CString address;
  const int type = g_pSysParam ? g_pSysParam->GetHomePageType(nTabIndex) : 0;
  if (type == 1) {
    CString entry;
    entry.Format("LastUrl%d", nTabIndex);
    address = m_regConfig.LoadString(GetSettingSection(), entry, "");
  } else if (type == 2 && g_pSysParam) {
    const CString url = g_pSysParam->GetHomePageUrl(nTabIndex);
    const int at = url.Find('@');
    address = at < 0 ? CString() : url.Mid(at + 1);
  }
  if (address.IsEmpty()) return fallback;
  CString ext;
  if (ext.LoadString(kIdsPageFileExt) && !ext.IsEmpty()) {
    CString lower = address;
    lower.MakeLower();
    CString lowerExt = ext;
    lowerExt.MakeLower();
    if (lower.Right(lowerExt.GetLength()) == lowerExt) {
      lower.Replace("page://", "");
      const DWORD attr = ::GetFileAttributesA(lower);
      if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY)) return fallback;
    }
  }
  return address;
}

// The match module addresses of the configuration are not read yet: the empty page.
BOOL CMainFrame::OpenMatchTabPage(int nTabId) {
  return m_pPageTemplate && m_pPageTemplate->OpenInTab("page://", nTabId, 0) != nullptr;
}

// ---- the page tabs' child frames and operations

namespace {

const UINT kMsgNoDocument = 35041;
const UINT kMsgPageNotOpened2 = 35042;
const UINT kIdsWebPageInfo = 47445, kIdsEmptyPageInfo = 47446;
const char kModulePage0[] = "module://0";

using frame_text::Text;

}  // namespace

CChildFrame* CMainFrame::FindChildFrameByTab(int nTabId) const {
  return m_pPageTemplate ? m_pPageTemplate->FindTabFrame(nTabId) : nullptr;
}

int CMainFrame::GetChildFrameCount() const {
  int n = 0;
  while (GetChildFrameAt(n)) n++;
  return n;
}

CChildFrame* CMainFrame::GetChildFrameAt(int nIndex) const {
  if (nIndex < 0 || !m_hWndMDIClient) return nullptr;
  int i = 0;
  for (HWND h = ::GetWindow(m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (auto* child = dynamic_cast<CChildFrame*>(CWnd::FromHandlePermanent(h)))
      if (i++ == nIndex) return child;
  return nullptr;
}

BOOL CMainFrame::OpenTabDocument(int nTabId) {
  const BOOL trade = m_status.m_hWnd && m_status.GetTabMode(nTabId) == 3;
  auto* tmpl = trade ? static_cast<CPageDocTemplate*>(m_pTradeTemplate) : m_pPageTemplate;
  return tmpl && tmpl->OpenInTab(kModulePage0, nTabId, 0) != nullptr;
}

// The tab's child frame (and its document) goes; a new one is made on demand.
BOOL CMainFrame::ForgetTabFrame(int nTabId) {
  if (CChildFrame* child = FindChildFrameByTab(nTabId)) {
    if (nTabId == m_nActiveTabId) m_nActiveTabId = -1;
    child->MDIDestroy();
  }
  return TRUE;
}

BOOL CMainFrame::ResetPageTab(int nTabId) {
  ForgetTabFrame(nTabId);
  if (!OpenTabDocument(nTabId)) return FALSE;
  OpenTabStartPage(nTabId);
  return TRUE;
}

// Back to the remembered tab when it shows ordinary pages, else to tab 0.
static void ReturnToTab(CMainFrame* pFrame, int nRemembered, BOOL bRedraw) {
  const int mode = pFrame->GetStatusBar().m_hWnd ? pFrame->GetStatusBar().GetTabMode(nRemembered) : 0;
  pFrame->ActivateTab(mode == 1 ? nRemembered : 0, bRedraw, FALSE);
}

BOOL CMainFrame::OpenTabStartPage(int nTabId) {
  const int remembered = m_nActiveTabId;
  if (!ActivateTab(nTabId, FALSE, FALSE)) return FALSE;
  if (m_pColorScheme) {
    m_pColorScheme->LoadStyle(2);
  }
  CString address;
  BOOL opened = FALSE;
  BOOL haveAddress = TRUE;
  if (nTabId == 1)
    haveAddress = GetCommandCodeText(0, address);
  else if (nTabId >= 3 && nTabId <= 5)
    address = kModulePage0;
  if (haveAddress) {
    if (!address.IsEmpty()) opened = OpenPageDocument(address, 0);
    if (!opened) opened = OpenPageDocument("page://", 0);
  }
  ReturnToTab(this, remembered, FALSE);
  RefreshPaneTools();
  return opened;
}

BOOL CMainFrame::OpenUrlInTab(int nTabId, const CString& strUrl, int nFlags) {
  const int remembered = m_nActiveTabId;
  if (!ActivateTab(nTabId, TRUE, FALSE)) return FALSE;
  BOOL opened = !strUrl.IsEmpty() && OpenPageDocument(strUrl, nFlags);
  if (!opened) opened = OpenPageDocument("page://", 0);
  ReturnToTab(this, remembered, TRUE);
  return opened;
}

BOOL CMainFrame::ShowPageTab(BOOL bShow, int nTabId) {
  if (!m_status.m_hWnd) return FALSE;
  for (int i = 0; i < 10; i++)
    if (auto* bar = dynamic_cast<CZephToolBar*>(m_pToolBars[i]))
      if (bar->m_hWnd) bar->FillPaneKindCombo();
  if (nTabId == 1) {
    if (!CMainStatusBar::Hooks().hasSecondPage()) return FALSE;
    return bShow ? m_status.AddSecondPageTabs() : m_status.RemoveSecondPageTabs();
  }
  if (nTabId >= 3 && nTabId <= 5) return bShow ? m_status.AddExtraViewTab(nTabId) : m_status.RemoveTabs(nTabId);
  return FALSE;
}

BOOL CMainFrame::IsPageTabAvailable(int nTabId) {
  if (!AfxGetApp()) return FALSE;
  if (nTabId <= 0 || nTabId == 2) return TRUE;
  if (nTabId == 1) return CMainStatusBar::Hooks().hasSecondPage() && g_pStockMgr && KorrIsLogin();
  return FALSE;
}

BOOL CMainFrame::NewPageFromLayout(LPCSTR lpszName, BOOL bFromResource) {
  if (!m_pPageTemplate) return FALSE;
  const CString name = lpszName ? lpszName : "";
  if (name.CompareNoCase("Blank") != 0) {
    // The new page takes the layout's frames; a user layout only from the
    // user's Layout folder.
    const CString folder = g_pAppPath ? g_pAppPath->GetUserLayoutFolder() : CString();
    CPaneArea& area = GetNextNewPageArea();
    const BOOL read = bFromResource ? LoadLayoutFromResource(name, area)
                                    : IsPathUnder(name, folder) && LoadAreaFromFile(name, area);
    if (!read) {
      area.Clear();
      ShowOpenError(kMsgPageNotOpened2, name, 0);
      return FALSE;
    }
  }
  CzephDoc* doc = m_pPageTemplate->OpenInTab("page://", -1, 0);
  if (!doc) ShowMessageId(this, kMsgNoDocument, MB_OK);
  m_helpPanes.OpenDockingPaneUrl(doc ? doc->GetPageUrl().GetUrl() : CString());
  return doc != nullptr;
}

BOOL CMainFrame::GetActivePageInfo(CString& strUrl, CString& strTitle, CString& strMessage) {
  strMessage = "Unknown";
  auto* doc = dynamic_cast<CzephDoc*>(GetActiveChildDocument());
  if (!MDIGetActive() || !doc) return FALSE;
  CPageUrl url;
  const int kind = url.Parse(doc->GetPageUrl().GetUrl()) ? url.GetScheme() : URL_SCHEME_NONE;
  if (kind == URL_SCHEME_HTTP || kind == URL_SCHEME_OHTTP || kind == URL_SCHEME_OHTTPS || kind == URL_SCHEME_HTTP2) {
    strMessage = Text(kIdsWebPageInfo);
    return FALSE;
  }
  if (doc->IsUntitledPage()) {
    strUrl.Empty();
    strTitle.Empty();
    strMessage = Text(kIdsEmptyPageInfo);
    return FALSE;
  }
  strUrl = doc->GetPageUrl().GetUrl();
  if (strUrl.IsEmpty()) {
    strTitle.Empty();
    return FALSE;
  }
  strMessage.Empty();
  strTitle = doc->GetTitle();
  return TRUE;
}

BOOL CMainFrame::IsPageNumberAllowed(int nPage) {
  CString url, name;
  return CMainStatusBar::Hooks().hasSecondPage() && g_PageNoMap.Lookup(nPage, url, name);
}

CWnd* CMainFrame::GetNoticeWindow() const {
  return m_pNoticeWnd && m_pNoticeWnd->m_hWnd ? m_pNoticeWnd.get() : nullptr;
}
