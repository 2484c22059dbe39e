// The page tabs of a main frame: switching between them with their colour
// styles, and the start page a tab opens when it shows no page yet.
#include "MainFrame.h"
#include "PageDoc.h"
#include "SysParam.h"
#include "zephApp.h"

namespace {

const UINT WM_SALES_COLOR_CHANGED = WM_USER + 523;  // 1547
const UINT kIdsPageFileExt = 36031;

BOOL AppInitFlag() {
  auto* app = dynamic_cast<CzephApp*>(AfxGetApp());
  return app && app->GetAppInitFlag();
}

}  // namespace

BOOL CMainFrame::ActivateTab(int nTabId, BOOL bRedraw, BOOL bFreeze) {
  if (nTabId < 0 || !m_status.m_hWnd || m_status.GetTabMode(nTabId) == 0) return FALSE;
  if (nTabId == m_nActiveTabId) return TRUE;
  CChildFrame* pChild = m_pPageTemplate ? m_pPageTemplate->FindTabFrame(nTabId) : nullptr;
  if (!pChild) return FALSE;
  const int oldMode = m_nActiveTabId >= 0 ? m_status.GetTabMode(m_nActiveTabId) : 0;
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
  if (nTabId == m_nActiveTabId) return nTabId;
  if (nTabId < 0 || !m_status.m_hWnd || m_status.GetTabMode(nTabId) == 0) return 0;
  const int previous = m_nActiveTabId;
  StopPageRotation();
  // --- display modes: the bars of the new tab's mode, once the tab can show
  if (m_pPageTemplate && m_pPageTemplate->FindTabFrame(nTabId)) SwitchTabMode(nTabId, FALSE);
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
    if (!address.IsEmpty() && m_pPageTemplate->OpenPageForTab(address, 0, 2)) return TRUE;
  }
  return m_pPageTemplate->OpenPageForTab("page://", 0, 0) != nullptr;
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
  return m_pPageTemplate && m_pPageTemplate->OpenPageForTab("page://", nTabId, 0) != nullptr;
}
