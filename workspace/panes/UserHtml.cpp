/*
 * Embeds a browser control in two kinds of MFC window. CHtmlViewWnd is the document view: it
 * borrows the frame's control or makes one, keeps the document's title, address and history in
 * step with what the page reports, and adds user headers to the loads it starts. CUserHtmlSink
 * reuses it inside CUserPaneWnd, where address, scroll setting and warrant filter come from the
 * pane's settings. Control runs from window creation through the initial update or InitPane to a
 * navigation; the browser then calls back into the view. The control pointer is shared state and
 * can become null at any time after a hand-back, so methods test it before use.
 */
#include "UserHtml.h"

#include "PrintFit.h"

#include <cstdlib>
#include <utility>

#include <ListID.h>
#include <VeltProxy.h>

#include "AppConfigMaps.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "PageDoc.h"
#include "PageDocHost.h"
#include "PaneMessages.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "OffscreenDC.h"
#include "ResText.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "UserHtmlEx.h"
#include "ZephAppBase.h"
#include "zephStock.h"

namespace {

constexpr UINT kHtmlCtrlID = 1;
constexpr int kUserHtmlOption = 16;  // the option every embedded HTML pane sets

}  // namespace

// ---- the embedded browser view

IMPLEMENT_DYNCREATE(CHtmlViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CHtmlViewWnd, CChildViewWnd)
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
  ON_MESSAGE(WM_PANE_COLOR_CHANGE, OnPaneColorChange)
  ON_MESSAGE(WM_HTML_CTRL_RECLAIM, OnReclaimCtrl)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbolMsg)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
  ON_COMMAND(6113, OnCopy)
  ON_COMMAND_RANGE(6204, 6205, OnNeighbourSymbol)
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_UPDATE_COMMAND_UI_RANGE(6204, 6205, OnUpdateNeighbourSymbol)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6107, OnUpdateFontSize)
  ON_UPDATE_COMMAND_UI(6203, OnUpdateEnabled)
  ON_UPDATE_COMMAND_UI(6113, OnUpdateEnabled)
  ON_COMMAND_RANGE(6477, 6478, OnSymbolChartPage)
  // The pane commands a web page has none of.
  ON_UPDATE_COMMAND_UI_RANGE(6102, 6104, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI_RANGE(6108, 6112, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI_RANGE(6114, 6116, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI(6118, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI_RANGE(5022, 5023, OnUpdateDisabled)
END_MESSAGE_MAP()

CHtmlViewWnd::CHtmlViewWnd() = default;

// Deletes the control only if this view made it. The teardown methods null the pointer as they let
// go of the control, so nothing is deleted twice here.
CHtmlViewWnd::~CHtmlViewWnd() {
  ReleaseSubscriptions();
  if (!m_bBorrowed) delete m_pHtmlCtrl;
}

// With no hook or no scheme the previous text stays, so SLVTYPE keeps answering with the last
// known one.
void CHtmlViewWnd::TakeSchemeText() {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  if (CColorScheme* pScheme = fn ? fn(this) : nullptr) pScheme->GetNameCopy(m_strSchemeText);
}

// Pools are made on the first call and initialised again on later ones. One pool failing does not
// stop the next, and the result is TRUE only if each of them succeeded.
BOOL CHtmlViewWnd::InitKeyPools(LPCSTR lpszPoolName) {
  BOOL bAll = TRUE;
  for (auto& pPool : m_pools) {
    if (!pPool) pPool = std::make_unique<CStockkeyPoolMgr>(0);
    if (!pPool->Init(lpszPoolName ? lpszPoolName : "")) bAll = FALSE;
  }
  return bAll;
}

// Null for an index other than 0 or 1, and also before InitKeyPools or after ReleaseSubscriptions.
// The view keeps ownership, so a caller must not hold the pointer across a release.
CStockkeyPoolMgr* CHtmlViewWnd::GetKeyPool(int nIndex) const {
  return nIndex >= 0 && nIndex < 2 ? m_pools[nIndex].get() : nullptr;
}

// Each pool drops its keys before it is destroyed. A second call finds null pools and empty lists,
// which matters because both CUserHtmlSink::OnDestroy and the base destructor come through here.
void CHtmlViewWnd::ReleaseSubscriptions() {
  for (auto& pPool : m_pools) {
    if (pPool) pPool->ClearPoolStockKey();
    pPool.reset();
  }
  m_symbolSeq.clear();
  m_strQuoteList.Empty();
  m_nQuoteList = 0;
}

// SW_SHOWNA makes the control visible without activating it, so showing a pane does not pull
// activation from another window.
void CHtmlViewWnd::ShowContent(BOOL bShow) {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

// Prefers the frame's shared control and creates one only when none can be borrowed. Returning -1
// makes MFC abandon the window.
int CHtmlViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_fontSet.ResetFontSize();
  if (!BorrowTabCtrl()) {
    // A frame with no control free (another view holds it, or a bare frame):
    // the view makes one of its own.
    auto pCtrl = std::make_unique<CZephHtmlCtrl>();
    if (!pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy), this,
                       kHtmlCtrlID))
      return -1;
    // Ownership passes from the smart pointer to the raw member only after Create succeeded; from
    // here m_bBorrowed alone tells whether the view must delete it.
    m_pHtmlCtrl = pCtrl.release();
  }
  m_pHtmlCtrl->SetHtmlExternal(this);
  m_pHtmlCtrl->SetNoticeParent(TRUE);
  m_pHtmlCtrl->Set3DBorder(FALSE);
  m_pHtmlCtrl->m_nHostSetting = kUserHtmlOption;
  // The page's quotes and HTML data change through the stock manager's records.
  if (GetPaneHooks().fnNotifyList) {
    GetPaneHooks().fnNotifyList(m_hWnd, TRUE);
    // Remembers that the registration was made, so that OnDestroy undoes it only in that case.
    m_bQuoteNotices = TRUE;
  }
  return 0;
}

// Expects the view to hold no control yet, because the pointer is simply overwritten. The control
// starts with zero size and gets its real one from a later resize.
BOOL CHtmlViewWnd::CreateOwnCtrl(int nStyle, BOOL bNoticeParent) {
  auto pCtrl = std::make_unique<CZephHtmlCtrl>();
  if (!pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHtmlCtrlID, 3, nStyle)) return FALSE;
  m_pHtmlCtrl = pCtrl.release();
  m_bBorrowed = FALSE;
  m_pHtmlCtrl->SetHtmlExternal(this);
  if (bNoticeParent) m_pHtmlCtrl->SetNoticeParent(TRUE);
  m_pHtmlCtrl->Set3DBorder(FALSE);
  m_pHtmlCtrl->m_nHostSetting = kUserHtmlOption;
  return TRUE;
}

void CHtmlViewWnd::DestroyOwnCtrl() {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    m_pHtmlCtrl->Stop();
    // The page loses its way back to this view before its window goes, so no callback arrives
    // while the window is being destroyed.
    m_pHtmlCtrl->SetHtmlExternal(nullptr);
    m_pHtmlCtrl->DestroyWindow();
  }
  if (!m_bBorrowed) delete m_pHtmlCtrl;
  m_pHtmlCtrl = nullptr;
  DropHtmlData();
}

// Moves the top-level frame's browser window into this view. FALSE means nothing was changed and
// OnCreate must make a control of its own.
BOOL CHtmlViewWnd::BorrowTabCtrl() {
  IPageFrameHost* pHost = GetPageFrameHost(GetTopLevelFrame());
  CZephHtmlCtrl* pCtrl = pHost ? pHost->GetTabHtmlCtrl() : nullptr;
  if (!pCtrl || !pCtrl->GetSafeHwnd()) return FALSE;
  // The lender has to be read before SetParent; afterwards GetParent would return this view and
  // the control could not be handed back.
  m_hLender = ::GetParent(pCtrl->m_hWnd);
  pCtrl->SetParent(this);
  CRect rc;
  GetClientRect(&rc);
  pCtrl->MoveWindow(&rc, FALSE);
  // Clears whatever page the control still held from its previous place before it is shown here.
  pCtrl->Navigate("about:blank");
  pCtrl->ShowWindow(SW_SHOWNA);
  m_pHtmlCtrl = pCtrl;
  m_bBorrowed = TRUE;
  return TRUE;
}

// Undoes BorrowTabCtrl and does nothing for a control the view owns. It is reached from OnDestroy
// and from the reclaim message, in either order, and the second call ends at the first test.
void CHtmlViewWnd::GiveBackCtrl() {
  if (!m_bBorrowed) return;
  CZephHtmlCtrl* pCtrl = m_pHtmlCtrl;
  // The members are cleared before anything is called on the control, so a callback triggered
  // below sees a view without a control and cannot start a second hand-back.
  m_pHtmlCtrl = nullptr;
  m_bBorrowed = FALSE;
  if (!pCtrl || !pCtrl->GetSafeHwnd()) return;
  CStringArray none;
  // The unload event must fire while the view is still the page's external object; after the next
  // line the page's handler could no longer reach it.
  pCtrl->FireEvent("OnPeloExternalonunload", &none);
  pCtrl->SetHtmlExternal(nullptr);
  pCtrl->SetNoticeParent(FALSE);
  pCtrl->ShowWindow(SW_HIDE);
  pCtrl->Stop();
  pCtrl->Navigate("about:blank");
  // The lender may have been destroyed in the meantime, and its handle is used only if it still
  // names a window.
  if (m_hLender && ::IsWindow(m_hLender)) ::SetParent(pCtrl->m_hWnd, m_hLender);
  pCtrl->ReturnHandler();
}

// Lets another window ask for the control back while this view lives on. The view then has a null
// control, and its resizing, navigation and copy calls do nothing.
LRESULT CHtmlViewWnd::OnReclaimCtrl(WPARAM, LPARAM) {
  GiveBackCtrl();
  return 1;
}

// WM_DESTROY reaches a parent before its children are destroyed, which is the last moment to move
// a borrowed control out. Left in place, its window would be destroyed together with this one.
void CHtmlViewWnd::OnDestroy() {
  if (m_bQuoteNotices && GetPaneHooks().fnNotifyList) GetPaneHooks().fnNotifyList(m_hWnd, FALSE);
  m_bQuoteNotices = FALSE;
  GiveBackCtrl();
  DropHtmlData();
  RemoveQuoteList();
  CChildViewWnd::OnDestroy();
}

// Passes the focus on to the document, so that keys go to the page and not to the empty view
// behind it.
void CHtmlViewWnd::OnSetFocus(CWnd* pOldWnd) {
  CChildViewWnd::OnSetFocus(pOldWnd);
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->SetFocusToDocument();
}

// wParam points to the symbol's text and is read during the call, so the message must be sent, not
// posted, unless the text outlives it.
LRESULT CHtmlViewWnd::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  NavigateParam(reinterpret_cast<LPCSTR>(wParam));
  return 1;
}

// Builds the address of a symbol's page from a configured template and opens it. An empty symbol,
// or one without field 136, leaves the view as it was.
void CHtmlViewWnd::NavigateParam(LPCSTR lpszSymbol) {
  CzephDoc* doc = GetDocument();
  if (!doc || !lpszSymbol || !*lpszSymbol) return;
  CString area;
  if (!CStaticKey::GetFieldString(lpszSymbol, 136, area)) return;
  // The mode belongs to one area: moving to a symbol of the same area keeps it, moving to another
  // starts with an empty mode.
  if (area.CompareNoCase(m_strArea) != 0) {
    m_strArea = area;
    m_strMode.Empty();
  }
  m_strSymbolID = lpszSymbol;
  CString tmpl;
  if (!g_pAppConfigMaps || !g_pAppConfigMaps->GetConfigUrl(4, tmpl) || tmpl.IsEmpty()) return;
  CString url;
  // The template takes up to three %s in the order area, symbol, mode. With area 1, symbol ABC and
  // no mode, "?a=%s&s=%s&m=%s" gives "?a=1&s=ABC&m=". Macros are expanded afterwards, so a percent
  // sign in an expanded value is not read as a format.
  url.Format(tmpl, (LPCSTR)m_strArea, (LPCSTR)m_strSymbolID, (LPCSTR)m_strMode);
  if (auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp())) url = pApp->ExpandUrlMacros(url);
  if (doc->GetKind() == URL_SCHEME_HTTP2 && m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    m_pHtmlCtrl->SetScroll(TRUE);
    m_pHtmlCtrl->PostMessage(CZephHtmlCtrl::kMsgContentChanged, 0, 0);
  }
  NavigateUrl(url, FALSE, TRUE);
  if (IPageFrameHost* host = FrameHost(); host && host->HasHelpPane()) host->OpenHelpPaneUrl(doc->GetPageUrl().GetUrl());
}

// Moves the document's state to a new address without loading it; NavigateUrl does the loading.
// FALSE from the first two tests leaves everything untouched, while a later FALSE comes after the
// page, symbol and neighbour fields were emptied. A view whose page has not reported an address
// yet fails the first test.
BOOL CHtmlViewWnd::OpenUrl(const CString& strUrl, BOOL bMatchScheme, BOOL bAddHistory) {
  CPageUrl page, url;
  if (m_strPageUrl.IsEmpty() || !page.Parse(m_strPageUrl) || !url.Parse(strUrl)) return FALSE;
  if (url.GetScheme() != URL_SCHEME_HTTP && url.GetScheme() != URL_SCHEME_HTTP2) return FALSE;
  const int pageKind = page.GetScheme();
  m_strPageUrl.Empty();
  m_strPageTitle.Empty();
  m_strArea.Empty();
  m_strSymbolID.Empty();
  m_strMode.Empty();
  m_strPrevSymbol.Empty();
  m_strNextSymbol.Empty();
  CString tail = strUrl.Right(4);
  if (tail.CompareNoCase(".pdf") == 0) return FALSE;  // documents of that kind open elsewhere
  m_strUrl = strUrl;
  if (bMatchScheme && pageKind != url.GetScheme()) {
    CString lower = m_strUrl.Left(8);
    lower.MakeLower();
    if (pageKind == URL_SCHEME_HTTP && lower.Left(8) == "http2://")
      m_strUrl = "http://" + m_strUrl.Mid(8);
    else if (pageKind != URL_SCHEME_HTTP && lower.Left(7) == "http://")
      m_strUrl = "http2://" + m_strUrl.Mid(7);
    // Parsed again, since the document is given the parsed address and would otherwise keep the
    // old scheme.
    url.Parse(m_strUrl);
  }
  CzephDoc* doc = GetDocument();
  if (!doc) return FALSE;
  // A stand-by title from the resources, shown until the page reports its own through SetPageInfo,
  // OnTitleChange or OnDocumentComplete.
  doc->SetTitle(LoadText(40000));
  doc->SetPageUrl(url.GetUrl());
  // A new place in the browsing adds an entry; otherwise the current entry is rewritten.
  if (bAddHistory)
    doc->AddToHistory();
  else
    doc->UpdateHistory();
  return TRUE;
}

// Takes the address and title a page reports about itself. The first report and a repeat of the
// known address update the current history entry; a different address adds one. Null arguments
// count as empty text.
void CHtmlViewWnd::SetPageInfo(LPCSTR lpszUrl, LPCSTR lpszTitle) {
  CzephDoc* doc = GetDocument();
  if (!doc) return;
  const CString url = lpszUrl ? lpszUrl : "";
  m_strPageTitle = lpszTitle ? lpszTitle : "";
  // An http2 document keeps its scheme for what the page reports over http.
  auto take = [&] {
    m_strPageUrl = url;
    if (doc->GetKind() == URL_SCHEME_HTTP2 && m_strPageUrl.Left(5).CompareNoCase("http:") == 0)
      m_strPageUrl = "http2" + m_strPageUrl.Mid(4);
    CPageUrl page;
    doc->SetPageUrl(page.Parse(m_strPageUrl) ? page.GetUrl() : m_strPageUrl);
  };
  CString overHttp = m_strPageUrl;
  if (overHttp.Left(6).CompareNoCase("http2:") == 0) overHttp = "http" + overHttp.Mid(5);
  const BOOL bHttp2 = m_strPageUrl.Find("http2") >= 0;
  if (m_strPageUrl.IsEmpty()) {
    doc->SetTitle(m_strPageTitle);
    take();
    doc->UpdateHistory();
  } else if (m_strPageUrl == url || (bHttp2 && overHttp == url)) {
    doc->SetTitle(m_strPageTitle);
    doc->UpdateHistory();
  } else {
    doc->SetTitle(m_strPageTitle);
    take();
    doc->AddToHistory();
  }
  if (IPageFrameHost* host = FrameHost(); host && host->HasHelpPane() && m_pHelpMenu) {
    host->SetHelpPaneText(0, m_pHelpMenu->m_strMenuData);
    host->SetHelpPaneText(1, m_pHelpMenu->m_strMenuTitle);
  }
}

// An empty target frame means the whole page is moving. Navigations of a named frame inside the
// page leave the document's address and history alone.
void CHtmlViewWnd::OnBeforeNavigate(LPCSTR lpszUrl, LPCSTR lpszTargetFrame) {
  const CString url = lpszUrl ? lpszUrl : "";
  if (!lpszTargetFrame || !*lpszTargetFrame) OpenUrl(url, TRUE, TRUE);
  if (url.Find("http://") >= 0) g_ZephLog(64).Write("CHtmlViewWnd::OnBeforeNavigate() : Url = %s", (LPCSTR)url);
}

// Updates the document first and then loads. The result of OpenUrl is not consulted, so the load
// also goes ahead where OpenUrl declines, as it does before the first page has reported its
// address.
void CHtmlViewWnd::NavigateUrl(const CString& strUrl, BOOL bMatchScheme, BOOL bAddHistory) {
  CString headers;
  GetUserKey(strUrl, headers);
  m_nNavigations++;
  OpenUrl(strUrl, bMatchScheme, bAddHistory);
  NavigateWithHeaders(strUrl, headers);
}

// Headers are passed as null when empty, and are also left in the control for navigations it
// starts itself. The http2 scheme is replaced by http just before loading.
void CHtmlViewWnd::NavigateWithHeaders(const CString& strUrl, const CString& strHeaders) {
  if (strUrl.IsEmpty() || !m_pHtmlCtrl) return;
  CString url = strUrl;
  url.Replace(";LumoHELP", "");
  m_pHtmlCtrl->m_strExtraHeaders = strHeaders;
  m_pHtmlCtrl->Navigate(LoadAddress(url), 2, nullptr, strHeaders.IsEmpty() ? nullptr : (LPCSTR)strHeaders, nullptr,
                        0);
}

void CHtmlViewWnd::OnDocumentComplete(LPCSTR lpszUrl) {
  const CString url = lpszUrl ? lpszUrl : "";
  CzephDoc* doc = GetDocument();
  CStockMgr* pMgr = g_pStockMgr;
  const CString server = pMgr ? CString(pMgr->GetHtmlServer()) : CString();
  // Frames complete too, so the title is taken only if the finished address is not blank, not on
  // the HTML server, and is contained in the address the view asked for. With m_strUrl empty the
  // last condition is waived.
  if (doc && m_pHtmlCtrl && url.CompareNoCase("about:blank") != 0 && (server.IsEmpty() || url.Find(server) < 0) &&
      (m_strUrl.IsEmpty() || m_strUrl.Find(url) >= 0)) {
    CString title;
    m_pHtmlCtrl->GetHtmltagContent("title", title);
    title.Trim();
    if (!title.IsEmpty()) doc->SetTitle(title);
    // The view had no address of its own, so it adopts the one the control arrived at and rewrites
    // the current history entry.
    if (m_strUrl.IsEmpty() && url.Find("MorrowWeb") < 0) {
      m_strUrl = url;
      doc->SetPageUrl(url);
      doc->UpdateHistory();
    }
  }
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    // An http2 page draws its own scroll bars.
    const BOOL bOwn = doc && doc->GetKind() == URL_SCHEME_HTTP2;
    m_pHtmlCtrl->SetScroll(!bOwn);
    m_pHtmlCtrl->SetCustomScrollType(bOwn ? 3 : 0);
    // Posted, so the control handles it after this callback has returned.
    m_pHtmlCtrl->PostMessage(CZephHtmlCtrl::kMsgContentChanged, 0, 0);
    m_pHtmlCtrl->SetFocusToDocument();
  }
  g_ZephLog(64).Write("CHtmlViewWnd::OnDocumentComplete() : Url = %s", (LPCSTR)url);
}

void CHtmlViewWnd::OnTitleChange(LPCSTR lpszTitle) {
  CzephDoc* doc = GetDocument();
  if (doc && lpszTitle && *lpszTitle) doc->SetTitle(lpszTitle);
}

// The text pointer travels in lParam, so the message is sent and finished before the caller's text
// can go away. Null clears the status line.
void CHtmlViewWnd::OnStatusTextChange(LPCSTR lpszText) {
  CzephDoc* doc = GetDocument();
  CWnd* frame = doc ? doc->GetMainFrame() : nullptr;
  if (frame && frame->GetSafeHwnd())
    frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText ? lpszText : ""));
}

// Starts the page afresh after a data reset. Scroll state, HTML data and quote pools are dealt
// with before Refresh, so that the reloading page meets the new state and not the old one.
LRESULT CHtmlViewWnd::OnDataReset(WPARAM, LPARAM) {
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return 0;
  m_pHtmlCtrl->MoveScrollBar(0, TRUE);
  m_pHtmlCtrl->ClearScrollInfo();
  ResetHtmlData();
  RefreshQuotePools();
  m_pHtmlCtrl->Refresh();
  m_pHtmlCtrl->PostMessage(CZephHtmlCtrl::kMsgContentChanged, 0, 0);
  return 0;
}

void CHtmlViewWnd::OnCopy() {
  if (m_pHtmlCtrl) m_pHtmlCtrl->Copy();
}

void CHtmlViewWnd::OnNeighbourSymbol(UINT nID) {
  // A copy, because the navigation below can empty both neighbour members through OpenUrl. Command
  // 6204 takes the previous symbol, 6205 the next.
  const CString symbol = nID == 6204 ? m_strPrevSymbol : m_strNextSymbol;
  if (!symbol.IsEmpty()) NavigateParam(symbol);
}

void CHtmlViewWnd::OnUpdateNeighbourSymbol(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!(pCmdUI->m_nID == 6204 ? m_strPrevSymbol : m_strNextSymbol).IsEmpty());
}

// Does nothing before the page is ready or when StepFontSize reports no change.
void CHtmlViewWnd::OnFontSize(UINT nID) {
  if (!m_bPageReady || !StepFontSize(nID)) return;
  CRect rc;
  GetClientRect(&rc);
  ResizeHtmlCtrl(rc.Width(), rc.Height());
  // The sheet is rebuilt before OnSetCSS fires, because the page's handler can fetch it at once as
  // CSSTYPE.
  BuildCssText(&m_fontSet);
  CStringArray none;
  FireScriptEvent("OnSetCSS", none);
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->PostMessage(CZephHtmlCtrl::kMsgContentChanged, 0, 0);
}

// 6105 enlarges, 6106 shrinks and 6107, the remaining command of the range, resets.
BOOL CHtmlViewWnd::StepFontSize(UINT nID) {
  if (nID == 6105) return m_fontSet.IncreaseFontSize();
  if (nID == 6106) return m_fontSet.DecreaseFontSize();
  return m_fontSet.ResetFontSize();
}

void CHtmlViewWnd::OnUpdateFontSize(CCmdUI* pCmdUI) {
  if (!m_bPageReady) {
    pCmdUI->Enable(FALSE);
    return;
  }
  if (pCmdUI->m_nID == 6105)
    pCmdUI->Enable(m_fontSet.CanIncreaseFontSize());
  else if (pCmdUI->m_nID == 6106)
    pCmdUI->Enable(m_fontSet.CanDecreaseFontSize());
  else
    pCmdUI->Enable(TRUE);
}

void CHtmlViewWnd::OnUpdateEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CHtmlViewWnd::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CHtmlViewWnd::OnSymbolChartPage(UINT nID) {
  CString area;
  IPageFrameHost* host = FrameHost();
  // The area itself is not used; reading field 136 only confirms that the symbol is known.
  if (!host || m_strSymbolID.IsEmpty() || !CStaticKey::GetFieldString(m_strSymbolID, 136, area)) return;
  host->OpenTitledLink(m_strSymbolID, nID == 6477 ? 1 : 0, -1);
}

BOOL CHtmlViewWnd::PreTranslateMessage(MSG* pMsg) {
  // A key first ends a drawing tool's mode.
  if (pMsg->message == WM_KEYDOWN && CancelToolMode()) return TRUE;
  return CChildViewWnd::PreTranslateMessage(pMsg);
}

// Without system parameters the filter is switched off.
void CHtmlViewWnd::ApplyKeyboardFilter() {
  if (m_pHtmlCtrl) m_pHtmlCtrl->SetbFilterKeyboard(g_pSysParam && g_pSysParam->GetKeyBoardType() == 1);
}

void CHtmlViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  // Minimised and empty sizes are ignored, so the control keeps its last usable size until the
  // window is restored.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) ResizeHtmlCtrl(cx, cy);
}

// Loads the document's address for the first time. The style and scheme texts and the keyboard
// filter are prepared before Navigate, since the page may ask for them as soon as it runs.
void CHtmlViewWnd::OnInitialUpdate() {
  CzephDoc* doc = GetDocument();
  if (!doc) return;
  if (m_pHtmlCtrl) m_pHtmlCtrl->SetHtmlExternal(this);
  m_strUrl = StripUrlMarker(doc->GetWebUrl());
  BuildCssText(&m_fontSet);
  m_strPrevSymbol.Empty();
  m_strNextSymbol.Empty();
  TakeSchemeText();
  ApplyKeyboardFilter();
  if (!m_strUrl.IsEmpty()) Navigate(LoadAddress(m_strUrl));
}

// Cuts the part from the first '|' up to the first "&c": "x?p=1|abc&c=2" becomes "x?p=1&c=2". If
// either is missing, or "&c" comes before the bar, the address is returned unchanged.
CString CHtmlViewWnd::StripUrlMarker(const CString& strUrl) {
  const int bar = strUrl.Find('|');
  const int end = strUrl.Find("&c");
  if (bar < 0 || end < bar) return strUrl;
  return strUrl.Left(bar) + strUrl.Mid(end);
}

CString CHtmlViewWnd::LoadAddress(const CString& strUrl) {
  CString lower = strUrl.Left(8);
  lower.MakeLower();
  return lower == "http2://" ? "http://" + strUrl.Mid(8) : strUrl;
}

// Only symbols whose field 136 is exactly "1" are accepted; a missing field counts as a refusal.
BOOL CHtmlViewWnd::AcceptsSymbol(LPCSTR lpszSymbol) {
  CString known;
  return lpszSymbol && *lpszSymbol && CStaticKey::GetFieldString(lpszSymbol, 136, known) && known == "1";
}

// With the page address emptied, the next SetPageInfo counts as a first report and updates the
// current history entry, so reopening adds none.
BOOL CHtmlViewWnd::Reopen(const CString& strUrl) {
  m_strPageUrl.Empty();
  m_strPageTitle.Empty();
  m_strUrl = StripUrlMarker(strUrl);
  return Navigate(LoadAddress(m_strUrl));
}

// Loads an address without touching the document or its history, unlike NavigateUrl. It does not
// convert the scheme, so callers pass the address through LoadAddress first.
BOOL CHtmlViewWnd::Navigate(LPCSTR lpszUrl) {
  if (!m_pHtmlCtrl || !lpszUrl || !*lpszUrl) return FALSE;
  m_nNavigations++;
  CString headers;
  GetUserKey(lpszUrl, headers);
  // The control's own navigations (a refresh) carry them too, where its check lets them.
  m_pHtmlCtrl->m_strExtraHeaders = headers;
  m_pHtmlCtrl->Navigate(lpszUrl, 0, nullptr, headers.IsEmpty() ? nullptr : (LPCSTR)headers, nullptr, 0);
  return TRUE;
}

// Emptied again on failure, so headers that were only partly built do not reach a request.
void CHtmlViewWnd::GetUserKey(LPCSTR lpszUrl, CString& strHeaders) {
  strHeaders.Empty();
  auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (!pApp || !pApp->BuildUserHeaders(lpszUrl, strHeaders)) strHeaders.Empty();
}

void CHtmlViewWnd::ResizeHtmlCtrl(int cx, int cy) {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->MoveWindow(0, 0, cx, cy);
}

// The text GetName yields serves as the style sheet template. No scheme gives an empty sheet.
CString CHtmlViewWnd::StyleSheetText(CColorScheme* pScheme, int nSize) {
  if (!pScheme) return CString();
  CString sheet;
  pScheme->GetName(sheet);
  return StyleSheetText(sheet, nSize);
}

// Fills the font size tokens of a sheet; a size of zero or less means the default of a freshly
// reset font set. The sheet comes by value because it is edited in place.
CString CHtmlViewWnd::StyleSheetText(CString sheet, int nSize) {
  if (nSize <= 0) {
    CFontSet defaults;
    defaults.ResetFontSize();
    nSize = defaults.GetFontSize();
  }
  CFontMgr2* pFonts = GetFontMgr2();
  auto step = [pFonts](int n, int nSteps) { return pFonts ? pFonts->StepFontSize(n, nSteps) : n; };
  // Each smaller size is one step below the one before, so XXXSMALL lies four steps under normal.
  // Without a font manager no step is taken, and a size of 12 puts 12 in all six tokens.
  const int nLarge = step(nSize, 1), nSmall = step(nSize, -1), nXSmall = step(nSmall, -1),
            nXXSmall = step(nXSmall, -1), nXXXSmall = step(nXXSmall, -1);
  // The brackets belong to the tokens, so "[FONTSIZE_SMALL]" does not match inside
  // "[FONTSIZE_XSMALL]" and the order of replacement is free.
  const std::pair<const char*, int> tokens[] = {{"[FONTSIZE_SMALL]", nSmall},     {"[FONTSIZE_NORMAL]", nSize},
                                                {"[FONTSIZE_LARGE]", nLarge},     {"[FONTSIZE_XSMALL]", nXSmall},
                                                {"[FONTSIZE_XXSMALL]", nXXSmall}, {"[FONTSIZE_XXXSMALL]", nXXXSmall}};
  for (const auto& [token, n] : tokens) {
    CString text;
    text.Format("%d", n);
    sheet.Replace(token, text);
  }
  return sheet;
}

void CHtmlViewWnd::BuildCssText(CFontSet* pFontSet) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  m_strCss = StyleSheetText(fn ? fn(this) : nullptr, pFontSet ? pFontSet->GetFontSize() : 0);
}

// Acts only on the pair 0 and 1. Text that is not a number reads as 0, so it passes as the first
// argument but not as the second.
void CHtmlViewWnd::EnableFontCommands(LPCSTR lpszA, LPCSTR lpszB) {
  if (lpszA && lpszB && atoi(lpszA) == 0 && atoi(lpszB) == 1) EnableFontCommands();
}

// An unknown name leaves strValue as the caller set it, and so does CSSTYPE before the page is
// ready.
void CHtmlViewWnd::GetExternalValue(LPCSTR lpszName, CString& strValue) {
  const CString name = lpszName ? lpszName : "";
  if (name == "CSSTYPE" && m_bPageReady)
    strValue = m_strCss;
  else if (name == "SLVTYPE")
    strValue = m_strSchemeText;
}

BOOL CHtmlViewWnd::FireScriptEvent(LPCSTR lpszFunction, const CStringArray& args) {
  if (!lpszFunction || !*lpszFunction || !m_pHtmlCtrl) return FALSE;
  return m_pHtmlCtrl->FireEvent(lpszFunction, &args);
}

void CHtmlViewWnd::OnNavigateComplete(LPCSTR lpszUrl, LPCSTR lpszTitle) {
  m_strLastUrl = lpszUrl;
  m_strLastTitle = lpszTitle;
}

// Gives the size of the browser's inner window, for example "800X600". The text stays empty when
// the page is not active or has no window.
void CHtmlViewWnd::GetViewSize(CString& strSize) {
  strSize.Empty();
  int nActive = 0;
  IsActivePage(&nActive);
  HWND page = m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd() ? m_pHtmlCtrl->GetViewWnd() : NULL;
  if (!nActive || !page) return;
  RECT rc{};
  ::GetClientRect(page, &rc);
  strSize.Format("%dX%d", int(rc.right - rc.left), int(rc.bottom - rc.top));
}


// Brings a new colour scheme to a page that is already loaded: both texts are renewed first, then
// the page is told to fetch them.
LRESULT CHtmlViewWnd::OnPaneColorChange(WPARAM, LPARAM) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  if (!m_bPageReady || !pScheme) return 0;
  TakeSchemeText();
  BuildCssText(&m_fontSet);
  CStringArray none;
  FireScriptEvent("OnSetCSS", none);
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    m_pHtmlCtrl->SetScrollBarColor(pScheme->GetStyle());
    m_pHtmlCtrl->Invalidate();
  }
  return 0;
}

// ---- the user HTML view

IMPLEMENT_DYNCREATE(CUserHtmlSink, CChildViewWnd)

BEGIN_MESSAGE_MAP(CUserHtmlSink, CHtmlViewWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_HTML_ACTIVATE, OnHtmlActivate)
END_MESSAGE_MAP()

COffscreenDC* CUserHtmlSink::SharedSurface() {
  // One surface serves all sinks, so its contents hold only until the next drawing; a caller must
  // copy them out before another sink draws.
  static COffscreenDC* s_pSurface = new COffscreenDC;  // for the program's life
  return s_pSurface;
}

// FromHandlePermanent finds only windows that have a lasting C++ object. A temporary wrapper would
// not be a CPaneWnd, and the cast would fail on it.
CPaneWnd* CUserHtmlSink::GetPane() const {
  return m_hWnd ? dynamic_cast<CPaneWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

CUserPaneModeData* CUserHtmlSink::GetPaneSettings() const {
  CPaneWnd* pPane = GetPane();
  return pPane ? dynamic_cast<CUserPaneModeData*>(pPane->GetModeDataOfKind(CUserPaneModeData::kPaneKind)) : nullptr;
}

// The browser's own context menu is turned off because PreTranslateMessage hands right clicks to
// the pane. The control has zero size until the first OnSize.
BOOL CUserHtmlSink::CreateHtmlCtrl(CWnd* pParent) {
  auto pCtrl = std::make_unique<CZephHtmlCtrl>();
  if (!pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, kHtmlCtrlID)) return FALSE;
  pCtrl->SetHtmlExternal(this);
  pCtrl->Set3DBorder(FALSE);
  pCtrl->SetNoticeParent(TRUE);
  pCtrl->SetContextMenu(FALSE);
  m_pHtmlCtrl = pCtrl.release();
  return TRUE;
}

int CUserHtmlSink::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Calls past CHtmlViewWnd::OnCreate on purpose of function: that one would borrow the frame's
  // tab control, whereas a pane needs a control of its own.
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_fontSet.ResetFontSize();
  if (!CreateHtmlCtrl(this)) return -1;
  // A stock manager that refuses the window ends creation; without one (a
  // test without the data services) there is nothing to register with.
  if (g_pStockMgr && !g_pStockMgr->AddNotifyWnd(m_hWnd)) return -1;
  (void)kUserHtmlOption;
  BuildCssText(&m_fontSet);
  return 0;
}

void CUserHtmlSink::OnSize(UINT nType, int cx, int cy) {
  CHtmlViewWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  ResizeHtmlCtrl(cx, cy);
  // MoveWindow produces no WM_SIZE when the size is unchanged, so the control is told explicitly.
  m_pHtmlCtrl->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
}

// The control is deleted and nulled before the base handler runs, so neither that handler nor the
// destructor meets it again. The window is taken off the stock manager's list while m_hWnd is
// still valid.
void CUserHtmlSink::OnDestroy() {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    m_pHtmlCtrl->Stop();
    delete m_pHtmlCtrl;
    m_pHtmlCtrl = nullptr;
  }
  ReleaseSubscriptions();
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  CHtmlViewWnd::OnDestroy();
}

// A click inside the browser does not reach the pane's frame by itself; this message makes the
// page activate it.
LRESULT CUserHtmlSink::OnHtmlActivate(WPARAM, LPARAM) {
  CPaneWnd* pPane = GetPane();
  CPageViewWnd* pView = pPane ? pPane->GetPageView() : nullptr;
  CPaneFrame* pFrame = pPane ? pPane->GetPaneFrame() : nullptr;
  if (pView && pFrame) pView->ActivateFrame(pFrame);
  return 1;
}

// Looks at messages for this window and its children only. TRUE keeps a message from the browser,
// FALSE lets it continue.
BOOL CUserHtmlSink::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))) return FALSE;
  CPaneWnd* pPane = GetPane();
  switch (pMsg->message) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      // With Ctrl held the browser's own handling applies.
      if ((::GetAsyncKeyState(VK_LCONTROL) & 0x8000) || (::GetAsyncKeyState(VK_RCONTROL) & 0x8000)) return FALSE;
      if (pPane) pPane->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return TRUE;
    case WM_LBUTTONDOWN:
      // The pane is told about the click so that it can become active, and the page still receives
      // it, which keeps links working.
      if (pPane) pPane->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return FALSE;
  }
  return FALSE;
}

// Loads without touching any document state, since a pane's address lives in its settings.
void CUserHtmlSink::NavigateWithUserKey(LPCSTR lpszUrl) {
  if (!m_pHtmlCtrl) return;
  CString strHeaders;
  GetUserKey(lpszUrl, strHeaders);
  m_pHtmlCtrl->Navigate(lpszUrl, 0, nullptr, strHeaders, nullptr, 0);
}

void CUserHtmlSink::SetScroll(BOOL bShow) {
  if (m_pHtmlCtrl) m_pHtmlCtrl->SetScroll(bShow);
}

// The list goes to the page view, not to the pane. It must be sent, not posted, because both the
// identifier on the stack and the text have to last until it is handled.
void CUserHtmlSink::SendListToPage(LPCSTR lpszText) {
  CPaneWnd* pPane = GetPane();
  CPageViewWnd* pView = pPane ? pPane->GetPageView() : nullptr;
  if (!pView) return;
  CListID id;
  id.SetData(5, "", 1);
  pView->SendMessage(WM_PANE_SET_LIST, (WPARAM)&id, (LPARAM)lpszText);
}

void CUserHtmlSink::ShowSymbolList(LPCSTR lpszSymbols) { SendListToPage(lpszSymbols ? lpszSymbols : ""); }

// ---- the page's calls

void CUserHtmlSink::SetExternalValue(LPCSTR lpszName, LPCSTR lpszValue) {
  // The only value a page can store. Empty text is ignored, so a filter once saved is not wiped by
  // this call.
  if (CString(lpszName) != "WarrantSearch" || !lpszValue || !*lpszValue) return;
  if (CUserPaneModeData* pData = GetPaneSettings()) pData->SetWFilterParam(lpszValue);
}

// Replaces the base answers, so CSSTYPE and SLVTYPE get none here. A sink without pane settings
// returns an empty filter.
void CUserHtmlSink::GetExternalValue(LPCSTR lpszName, CString& strValue) {
  if (CString(lpszName) != "WarrantSearch") return;
  strValue.Empty();
  if (CUserPaneModeData* pData = GetPaneSettings()) strValue = pData->GetWFilterParam();
}

// Forwards the command only when it equals resource text 62902 exactly; an empty resource disables
// it.
void CUserHtmlSink::OnExternalCommand(LPCSTR lpszText) {
  const CString strList = LoadText(62902);
  if (strList.IsEmpty() || strList != lpszText) return;
  SendListToPage(strList);
}

// A pane has no title or history to maintain, so only the focus step of the base handler is
// repeated.
void CUserHtmlSink::OnDocumentComplete(LPCSTR) {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->SetFocusToDocument();
}

// ---- printing

int CUserHtmlSink::PrintScale(int nHorzRes, int nVertRes, int w, int h) {
  return PrintFitScale(nHorzRes, nVertRes, w, h);
}

BOOL CHtmlViewWnd::PrintPage() { return m_pHtmlCtrl ? m_pHtmlCtrl->PrintPage() : FALSE; }

// Scales the view by the whole number c, so a client area 400 wide with c = 3 covers 1200 device
// units, and places it according to nLayout.
void CUserHtmlSink::OnPrintView(CDC* pDC, int, int nLayout, CPrintInfo*) {
  if (!pDC) return;
  const int nHorz = pDC->GetDeviceCaps(HORZRES), nVert = pDC->GetDeviceCaps(VERTRES);
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  const int c = PrintScale(nHorz, nVert, w, h);
  const CPoint at = PrintFitOffset(nHorz, w, c, nLayout);
  const int x = at.x, y = at.y;
  // The mapping mode comes first because the extents have no effect in the fixed modes, and in
  // MM_ISOTROPIC the window extent must precede the viewport extent.
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(c * w, c * h);
  pDC->OffsetViewportOrg(x, y);
  DrawView(pDC, c);
  pDC->OffsetViewportOrg(-x, -y);
}

void CUserHtmlSink::DrawHtmlCtrl(CDC* pDC, int nScale) {
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  CRect rc;
  m_pHtmlCtrl->GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The viewport origin counts in device units, so the control's offset is scaled too: at (10, 20)
  // with scale 3 it moves by (30, 60). The opposite shift afterwards restores the caller's origin.
  pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
  m_pHtmlCtrl->Printing(pDC, nScale);
  pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
}


BOOL CUserHtmlSink::MainViewPreviewing() { return FALSE; }  // no page view previews yet

// Draws the control at scale 1 on the shared surface and copies that to the target. If the surface
// or the bitmap cannot be had, it draws straight to the target, and only then is nScale used.
void CUserHtmlSink::DrawView(CDC* pDC, int nScale) {
  if (!pDC) return;
  const BOOL bPreview = MainViewPreviewing();
  CRect rc;
  GetClientRect(&rc);
  CDC* pSurface = SharedSurface()->GetDC(rc.Width(), rc.Height(), !bPreview);
  CDC memDC;
  CBitmap bmp;
  CClientDC screen(nullptr);
  if (pSurface && memDC.CreateCompatibleDC(&screen) && bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height())) {
    CBitmap* pOld = memDC.SelectObject(&bmp);
    DrawHtmlCtrl(pSurface, 1);
    BlitBackBuffer(pDC, pSurface, rc.left, rc.top, rc.right, rc.bottom, bPreview);
    memDC.SelectObject(pOld);
  } else {
    DrawHtmlCtrl(pDC, nScale);
  }
}

// ---- the user pane

IMPLEMENT_DYNCREATE(CUserPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CUserPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(6121, On6121)
  ON_MESSAGE(WM_USER + 110, OnUserListChange)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetList)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
END_MESSAGE_MAP()

// The sink deletes itself with its window.
CUserPaneWnd::~CUserPaneWnd() {
  // The window is destroyed while the object is still a CUserPaneWnd; in a base destructor its
  // messages would no longer reach the handlers of this class.
  if (m_hWnd) DestroyWindow();
}

// For its own kind the pane prefers data held by the base class and falls back to m_data, so the
// result is a CUserPaneModeData and not null. The unchecked cast in GetSettings rests on this.
CModeData* CUserPaneWnd::GetModeDataOfKind(int nKind) {
  if (nKind != CUserPaneModeData::kPaneKind) return CPaneWnd::GetModeDataOfKind(nKind);
  if (CModeData* p = CPaneWnd::GetModeDataOfKind(nKind); dynamic_cast<CUserPaneModeData*>(p)) return p;
  return &m_data;
}

CUserPaneModeData& CUserPaneWnd::GetSettings() {
  return *static_cast<CUserPaneModeData*>(GetModeDataOfKind(CUserPaneModeData::kPaneKind));
}

BOOL CUserPaneWnd::IsOpenableAddress(const CString& strUrl) {
  CString url = strUrl;
  url.Trim();
  if (url.IsEmpty() || url.CompareNoCase("about:blank") == 0) return TRUE;
  CString lower = url;
  lower.MakeLower();
  return lower.Left(7) == "http://" || lower.Left(8) == "https://";
}

BOOL CUserPaneWnd::NavigateToSettings() {
  if (!m_pSink) return FALSE;
  CString strUrl = GetSettings().GetLinkAddr();
  // Macros are expanded before the test, so the address that is checked is the one that will be
  // loaded.
  if (auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp())) strUrl = pApp->ExpandUrlMacros(strUrl);
  strUrl.Trim();
  if (!IsOpenableAddress(strUrl)) {
    g_ZephLog(8).Write("CUserPaneWnd::Navigate - not opened: only http and https addresses are shown");
    return FALSE;
  }
  if (strUrl.IsEmpty()) strUrl = "about:blank";
  m_strNavigated = strUrl;
  m_pSink->NavigateWithUserKey(strUrl);
  return TRUE;
}

// Creates the sink that holds the browser, choosing CUserHtmlSinkEx when the active page's rule
// text contains "Warrant". Without an active page layout the pane is not created.
int CUserPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_pSink && m_pSink->GetSafeHwnd()) m_pSink->DestroyWindow();  // the view deletes itself with its window
  m_pSink = nullptr;
  CPageViewWnd* pView = GetPageView();
  if (!pView || !pView->GetActivePageLayout()) return -1;
  const BOOL bWarrant = pView->GetActivePageRuleContent().Find("Warrant") >= 0;
  CRuntimeClass* pClass = bWarrant ? RUNTIME_CLASS(CUserHtmlSinkEx) : RUNTIME_CLASS(CUserHtmlSink);
  auto* pSink = dynamic_cast<CUserHtmlSink*>(pClass->CreateObject());
  if (!pSink) return -1;
  // A view that refuses deletes itself as its window goes.
  if (!pSink->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_USER_HTML_VIEW))
    return -1;
  // Stored only after Create succeeded, since a view that failed has deleted itself and the member
  // would point to freed memory.
  m_pSink = pSink;
  return 0;
}

// Runs once. Scroll setting, size and key pools are in place before the navigation, so the page
// starts in a finished window.
void CUserPaneWnd::InitPane() {
  if (IsInitialized()) return;
  CPaneWnd::InitPane();
  CPageViewWnd* pView = GetPageView();
  auto* pData = dynamic_cast<CUserPaneModeData*>(GetModeDataOfKind(CUserPaneModeData::kPaneKind));
  if (!m_pSink || !pView || !pView->GetActivePageLayout() || !pData) return;
  m_pSink->SetScroll(pData->GetShowScroll());
  CRect rc;
  GetClientRect(&rc);
  m_pSink->MoveWindow(&rc);
  const BOOL bPools = m_pSink->InitKeyPools(kPoolName);
  NavigateToSettings();
  // No address here: it may carry the user's expanded macros.
  g_ZephLog(256).Write("CUserPaneWnd::InitPane - %s, key pools %s", m_pSink->GetRuntimeClass()->m_lpszClassName,
                       bPools ? "started" : "not started");
}

void CUserPaneWnd::ApplyModeData(CModeData* pData) {
  auto* pNew = dynamic_cast<CUserPaneModeData*>(pData);
  if (!pNew) return;
  CUserPaneModeData& own = GetSettings();
  // Read before CopyFrom overwrites it, because the comparison below needs the old value.
  const int nScroll = own.GetShowScroll();
  own.CopyFrom(*pNew);
  if (m_pSink && own.GetShowScroll() != nScroll) {
    m_pSink->SetScroll(own.GetShowScroll());
    CRect rc;
    GetClientRect(&rc);
    m_pSink->MoveWindow(&rc);
  }
  // Navigates even if the address is the same, so applying settings also reloads the page.
  NavigateToSettings();
  SetDocModified(2, 0, 0);
}

void CUserPaneWnd::DrawToDC(CDC* pDC, BOOL bPrinting) {
  // bPrinting doubles as the scale: 3 draws at scale 3, while 0 and 1 both draw at scale 1.
  if (m_pSink && pDC) m_pSink->DrawView(pDC, bPrinting > 1 ? int(bPrinting) : 1);
}

// Shows or hides the browser inside the sink; the sink's own window keeps its state.
void CUserPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (m_pSink && m_pSink->GetSafeHwnd()) m_pSink->ShowContent(bShow);
}

// The base class has the first say; the sink then sees messages aimed at the browser, which is how
// right clicks reach the pane.
BOOL CUserPaneWnd::PreTranslateMessage(MSG* pMsg) {
  if (CPaneWnd::PreTranslateMessage(pMsg)) return TRUE;
  return m_pSink && m_pSink->GetSafeHwnd() && m_pSink->PreTranslateMessage(pMsg);
}

void CUserPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  if (m_pSink && m_pSink->GetSafeHwnd() && nType != SIZE_MINIMIZED && cx && cy) m_pSink->MoveWindow(0, 0, cx, cy);
}

void CUserPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  ActivatePane();
  // Goes to CWnd and not to CPaneWnd, so the base pane's own button handling is skipped.
  CWnd::OnLButtonDown(nFlags, point);
}

void CUserPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  if (!CanUseMenu() || IsPageLocked()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  // The page view trims the menu first and the pane after it. The popup belongs to the local menu
  // and goes with it when this method returns.
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  FilterContextMenu(pPopup);
  TrackPaneMenu(pPopup, point);
}

void CUserPaneWnd::OnSettings() {
  if (IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditUserSettings(this);
}

void CUserPaneWnd::On6121() {
  auto& fn = GetPaneHooks().fnMainFrame;
  // Command 6121 is passed to the main frame as 6122, posted so that this handler finishes first.
  if (CWnd* pMain = fn ? fn(this) : nullptr) pMain->PostMessage(WM_COMMAND, 6122);
}

LRESULT CUserPaneWnd::OnUserListChange(WPARAM, LPARAM) {
  if (m_pSink && m_pSink->GetHtmlCtrl()) m_pSink->GetHtmlCtrl()->FireEvent("OnUserListChange");
  return 0;
}

// Answers the message without acting on it, which keeps it from the base class's message map.
LRESULT CUserPaneWnd::OnSetList(WPARAM, LPARAM) { return 0; }

LRESULT CUserPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  if (m_pSink && m_pSink->GetSafeHwnd()) m_pSink->Invalidate();
  return 0;
}

LRESULT CUserPaneWnd::OnDataReset(WPARAM wParam, LPARAM lParam) {
  // The sink has no handler of its own for this, so its message map leads to
  // CHtmlViewWnd::OnDataReset, which refreshes the page.
  if (m_pSink && m_pSink->GetSafeHwnd()) m_pSink->SendMessage(WM_DATA_RESET, wParam, lParam);
  return 0;
}

void CUserPaneWnd::ActivatePane() {
  CPageViewWnd* pView = GetPageView();
  CPaneFrame* pFrame = GetPaneFrame();
  if (pView && pFrame) pView->ActivateFrame(pFrame);
}
