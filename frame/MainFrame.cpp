#include "MainFrame.h"
#include "CloseChoiceDlg.h"

#include "BarHosts.h"
#include "NewsNoticeBar.h"
#include "NoticeBars.h"

#include "AdapterAddressDlg.h"  // common pages, log viewer, trade history
#include "ModalGuard.h"
#include "CommonPages.h"

#include <XTPCommandBars.h>

#include <algorithm>

#include "AlertInspectBar.h"
#include "BarsManager.h"
#include "TradeMenuButton.h"  // --- command bars and menus ---
#include "DealMgr.h"
#include "FrameMgr.h"
#include "LoginState.h"
#include "MultiMonitor.h"
#include "NoticeWnd.h"
#include "PageDoc.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "ToolMgr.h"
#include "InspectorTool.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneWnd.h"
#include "UserProfile.h"
#include "ZephLog.h"
#include "zephCommon.h"
#include "ZephToolBar.h"
#include "ZephAppBase.h"
#include "zwin/PaintHooks.h"
#include "zwin/Utf8.h"
#include "FrameText.h"

namespace {

// The dialog with every control kind (resources/program).
const UINT IDD_CONTROLS = 2000;
// The program toolbar: its bar id and toolbar resource (resources/program).
const UINT IDR_PROGRAM_TOOLBAR = 6993;
// The help pane's title (resources/program/BarsPanes.rc).
const UINT IDS_HELP_PANE_TITLE = 62917;

// Texts of the caption, the close question and the failures.
const UINT kIdsAppTitle = 57344;
const UINT kIdsVersion = 59401;
const UINT kIdsSimTrade = 60091;
const UINT kIdsNotStarted = 60110;
const UINT kIdsSecondPage = 47451;
const UINT kIdsTrade = 38230;
const UINT kIdsDataService = 47393;
const UINT kIdsMsgService = 37173;
const UINT kIdsStateOff = 38991, kIdsStateLinking = 38992, kIdsStateOn = 38993;
const UINT kIdsCloseAsk = 230;
const UINT kIdsCreateFail = 35021;
const UINT kErrColorSet = 35001;

const UINT kCmdDeferredStart = 6013;
const UINT kCmdResetData = 6203;
const UINT kCmdExit = 57665;
const UINT kFirstRecentPage = 57616, kLastRecentPage = 57631;

CZephLog g_log;

CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

CZephAppBase* App() { return dynamic_cast<CZephAppBase*>(AfxGetApp()); }

BOOL AppInitFlag() {
  CZephAppBase* app = App();
  return app && app->GetAppInitFlag();
}

// The stock manager's notify list: the windows that hear the services' notifications.
void AddNotifyWnd(HWND hWnd) {
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(hWnd);
}
void RemoveNotifyWnd(HWND hWnd) {
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(hWnd);
}

INT_PTR CALLBACK ControlsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      // Names as the quote service sends them (Big5), in the program's code page.
      for (const char* s : {"2330 台積電", "2317 鴻海", "2454 聯發科"})
        ::SendDlgItemMessageA(dlg, 1009, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zwin::ServerTextToAnsi(s, 950).c_str()));
      for (UINT id : {52468u, 52469u, 52470u})  // the trading library's holding kinds
        ::SendDlgItemMessageA(dlg, 1010, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCSTR(frame_text::Text(id))));
      ::SendDlgItemMessageA(dlg, 1010, CB_SETCURSEL, 0, 0);
      ::CheckRadioButton(dlg, 1004, 1005, 1004);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dlg, LOWORD(wParam));
        return TRUE;
      }
      break;
  }
  return FALSE;
}


}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CXTPMDIFrameWnd)


CMainFrame::CMainFrame() {
  m_cmdsConfig.Reset(2001, 3500);
  m_cmdsFavorite.Reset(20001, 24000);
  m_cmdsSymbol.Reset(3501, 4000);
  m_cmdsUserId.Reset(24001, 25000);
  m_mapBarA.InitHashTable(17);
  m_mapBarB.InitHashTable(17);
  m_mapTabStart.InitHashTable(17);
  m_arrCommonPageUrls.SetSize(20);
  m_arrCommonPageNames.SetSize(20);
}

CMainFrame::CMainFrame(CFrameMgr* pMgr, const CString& version) : CMainFrame() {
  m_pMgr = pMgr;
  m_version = version;
}

CMainFrame::~CMainFrame() {
  m_pToolMgr.reset();
  m_pTypedCodes.reset();
  delete m_pAlertInspectBar;
  delete m_pAuxWnd;
}

BOOL CMainFrame::SetFrameIndex(int nIndex, int nMode) {
  m_nFrameIndex = nIndex;
  m_nFrameMode = nMode;
  if (m_hWnd) ::SetWindowLongA(m_hWnd, 0, nIndex);
  return m_regConfig.InitKey(nIndex, nMode);
}

int CMainFrame::FrameIndexOfWindow(HWND hWnd) { return CMonitorList::FrameIndexOf(hWnd); }

// ---- creation

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~FWS_ADDTOTITLE;
  cs.style |= WS_CLIPCHILDREN;
  if (!CXTPMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
  HINSTANCE hInst = AfxGetInstanceHandle();
  WNDCLASSA wc{};
  if (!::GetClassInfoA(hInst, kClassName, &wc)) {
    if (!::GetClassInfoA(hInst, cs.lpszClass, &wc)) {
      g_log(8).Write("CMainFrame::PreCreateWindow - no base class (%lu)", (unsigned long)GetLastError());
      return FALSE;
    }
    wc.lpszClassName = kClassName;
    wc.cbWndExtra = 4;
    wc.hInstance = hInst;
    wc.hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kResource));
    if (!::RegisterClassA(&wc)) {
      g_log(8).Write("CMainFrame::PreCreateWindow - class not registered (%lu)", (unsigned long)GetLastError());
      return FALSE;
    }
  }
  cs.lpszClass = kClassName;
  // The menu bar takes the menu's place (InitCommandBars): given to the
  // window, the menu would be laid out, every caption measured, for the
  // frame's first size only to be taken off again.
  m_hResourceMenu = cs.hMenu;
  cs.hMenu = NULL;
  return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CXTPMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  // The command bars handle the keys once they have shortcuts; the frame has
  // no accelerator table of its own here.
  return TRUE;
}

// Without a menu of its own the frame lists its children in the third pop-up
// from the end of its menu bar.
BOOL CMainFrame::CreateClient(LPCREATESTRUCT lpCreateStruct, HMENU) {
  HMENU hWindowMenu = NULL;
  HMENU hMenu = m_hResourceMenu ? m_hResourceMenu : ::GetMenu(m_hWnd);
  if (!m_hMenuDefault && hMenu) {
    const int n = ::GetMenuItemCount(hMenu);
    if (n >= 3) hWindowMenu = ::GetSubMenu(hMenu, n - 3);
  }
  return CXTPMDIFrameWnd::CreateClient(lpCreateStruct, hWindowMenu);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CXTPMDIFrameWnd::OnCreate(cs) == -1) {
    ShowMessageId(this, kIdsCreateFail, MB_OK);
    return -1;
  }
  m_pColorScheme = std::make_unique<CColorScheme>();
  if (!CColorScheme::LoadColorSet(IDR_COLORSET)) _zephSetErrCode(kErrColorSet, 0, 0);
  m_pColorScheme->LoadStyle(0);
  if (!CreateTemplates()) return -1;
  SetTitle(LoadText(kIdsAppTitle));
  ::SetWindowLongA(m_hWnd, 0, m_nFrameIndex);
  m_pAlertInspectBar = new CAlertInspectBar;
  m_pToolMgr = std::make_unique<CToolMgr>();
  m_pToolMgr->Create(this);  // --- chart tools: one of each id ---
  m_pToolMgr->SetHideInspectBar([this] { HideInspectorBar(0); });
  // --- trade view --- the bars' trade hooks before the bars are made (a frame without services too).
  InstallTradeHooks();
  InstallSymbolServices();  // --- symbol passing ---
  if (!CreateBars()) {
    zephShowErrMessage(m_hWnd);
    return -1;
  }
  // --- bookmark bar and settings commands ---
  if (!CreateBookmarkBar()) g_log(8).Write("CMainFrame::OnCreate - the bookmark bar is not made");
  LoadAccelerators();
  EnableDocking(CBRS_ALIGN_ANY);
  AddNotifyWnd(m_hWnd);
  m_fontSet.SetFontSize(15);
  // The hidden inspector bars are not in the first paint.
  AfterFirstPaint([](CMainFrame& frame) { frame.CreateDialogBars(); });
  if (!CreateBrowserCtrl()) return -1;
  // --- command bars and menus ---
  if (CreateHtmlControls() != 1) g_log(8).Write("CMainFrame::OnCreate - the HTML control is not made");
  // --- end command bars and menus ---
  m_nTimerIds[0] = SetTimer(kTimer250, 250, nullptr);
  PostDeferredStart();  // --- handlers and commands ---
  m_pTypedCodes = std::make_unique<CTypedCodeTable>();
  m_pTypedCodes->Build(2, g_pSysParam ? g_pSysParam->GetKeyBoardType() : 0);
  // The warning strip lies over the pages, hidden until a warning comes.
  auto notice = std::make_unique<CNoticeWnd>();
  if (notice->Create(this)) m_pNoticeWnd = std::move(notice);
  // The panes and bars below lay the frame out once, when all are made.
  CLayoutHold hold(this);
  // --- help pane ---
  m_helpPanes.InstallPanes(this, IDS_HELP_PANE_TITLE);
  // Its hidden dialog is not in the first paint.
  AfterFirstPaint([](CMainFrame& frame) { frame.m_helpPanes.MakeHelpDialog(); });
  // --- trade view --- one trade pane per trading service (none without the trading library's services).
  if (DealMgr()->GetServiceCount() > 0 && !CreateTradePanes()) return -1;
  CreateNewsBars();
  return 0;
}

void CMainFrame::AfterFirstPaint(std::function<void(CMainFrame&)> step) {
  if (!m_pMgr) {
    step(*this);
    return;
  }
  const HWND self = m_hWnd;
  m_pMgr->AddStartAfterPaint([self, step = std::move(step)] {
    if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(self))) step(*frame);
  });
}

// The news article window and the two bottom bars; the frame works without them.
void CMainFrame::CreateNewsBars() {
  auto notice = std::make_unique<CNewsNoticeBar>();
  if (notice->Create(this, 47967, 9579)) m_pNewsNotice = std::move(notice);
  else g_log(8).Write("CMainFrame::OnCreate - the news notice window is not made");
  auto news = std::make_unique<CNewsBarHost>();
  if (news->Create(this, 47965, CNewsBarHost::kBarId)) m_pNewsBar = std::move(news);
  else g_log(8).Write("CMainFrame::OnCreate - the news bar is not made");
  auto match = std::make_unique<CMatchReportBarHost>();
  if (match->Create(this, 47966, CMatchReportBarHost::kBarId)) m_pMatchBar = std::move(match);
  else g_log(8).Write("CMainFrame::OnCreate - the match-report bar is not made");
}

CWebNoticeBar* CMainFrame::GetWebNoticeBar(BOOL bCreate) {
  if (m_pWebNotice || !bCreate || !::IsWindow(m_hWnd)) return m_pWebNotice.get();
  auto bar = std::make_unique<CWebNoticeBar>();
  if (bar->Create(this, 0, kWebNoticeBarId)) m_pWebNotice = std::move(bar);
  else g_log(8).Write("CMainFrame::GetWebNoticeBar - the web notice window is not made");
  return m_pWebNotice.get();
}

BOOL CMainFrame::CreateTemplates() {
  m_pPageTemplate = new CPageDocTemplate(kResource, RUNTIME_CLASS(CzephDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CzephView));
  m_pPageTemplate->SetMainFrame(this);
  m_docManager.AddDocTemplate(m_pPageTemplate);
  auto* pTrade = new CPageDocTemplate(kTradeResource, RUNTIME_CLASS(CzephDoc), RUNTIME_CLASS(CChildFrame),
                                      RUNTIME_CLASS(CZephtView));
  pTrade->SetMainFrame(this);
  m_pTradeTemplate = pTrade;
  m_docManager.AddDocTemplate(m_pTradeTemplate);
  return TRUE;
}

// --- command bars and menus ---
// The command bars, status bar, menus and toolbars (MainFrameBars.cpp); the
// trade panes' manager is the frame's docking-pane manager, the help pane's
// come at the end of OnCreate.
BOOL CMainFrame::CreateBars() { return InitCommandBars(); }
// --- end command bars and menus ---

// The data inspector and the alert-inspection bars, hidden; a frame works
// without them.
void CMainFrame::CreateDialogBars() {
  if (m_bDialogBarsMade || !m_hWnd || !m_pAlertInspectBar) return;
  m_bDialogBarsMade = TRUE;
  // The inspector floats beside the chart it shows.
  if (m_inspectBar.Create(this, CInspectBar::kTitle, CInspectBar::kBarId, &m_fontSet))
    m_inspectBar.ShowWindow(SW_HIDE);
  else
    g_log(8).Write("CMainFrame::CreateDialogBars - the data inspector bar is not made");
  if (m_pAlertInspectBar->Create(this, CAlertInspectBar::kTemplate, CAlertInspectBar::kBarId, &m_fontSet))
    m_pAlertInspectBar->ShowWindow(SW_HIDE);
  else
    g_log(8).Write("CMainFrame::CreateDialogBars - the alert-inspection bar is not made");
}

CInspectBar* CMainFrame::GetInspectorBar() {
  CreateDialogBars();
  return &m_inspectBar;
}

CAlertInspectBar* CMainFrame::GetAlertInspectBar() const {
  const_cast<CMainFrame*>(this)->CreateDialogBars();
  return m_pAlertInspectBar;
}

BOOL CMainFrame::CreateBrowserCtrl() {
  if (!m_htmlCtrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kBrowserId)) {
    g_log(8).Write("CMainFrame::OnCreate - the browser control is not made");
    return FALSE;
  }
  m_htmlCtrl.Navigate("about:blank");
  m_htmlCtrl.ShowWindow(SW_HIDE);
  return TRUE;
}

// ---- showing

BOOL CMainFrame::OpenFirstTabDocument() {
  if (!m_pPageTemplate || !m_pPageTemplate->OpenInTab(nullptr, 0, 0)) return FALSE;
  m_nActiveTabId = 0;
  // The first paint into the window's picture, then that picture's first
  // draw on the display, which the start's later steps wait for. The draw's
  // mark may run on any thread that pumps the display, under its lock: it
  // only logs, and the manager hears of the draw by a message after it.
  if (auto* pView = dynamic_cast<CzephView*>(GetCurrentView())) pView->SetFirstPaintCallback([top = GetSafeHwnd()] {
      CZephLog log;
      log(64).Write("CMainFrame - first paint");
      auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(top));
      HWND mgr = frame && frame->m_pMgr ? frame->m_pMgr->GetSafeHwnd() : NULL;
      if (mgr) frame->m_pMgr->NoteFramePaintedForDisplay();
      zwin::WhenNextDrawn(top, [mgr] {
        CZephLog drawn;
        drawn(64).Write("CMainFrame - first paint on the display");
        if (mgr) zwin::AfterTheDraw([mgr] { ::PostMessage(mgr, WM_FRAME_ON_DISPLAY, 0, 0); });
      });
    });
  return TRUE;
}

void CMainFrame::ShowMainWindow(int nMode, CWnd* pPlaceLike) {
  if (!OpenFirstTabDocument()) {
    g_log(8).Write("CMainFrame::ShowMainWindow - page tab 0 has no document");
    return;
  }
  if (!LoadBarState()) {
    // No saved state: the program toolbar only.
    RecalcLayout();
  }
  // The bar's own style: the frame is not shown yet, so IsWindowVisible says no.
  m_bStatusBarVisible = (m_status.GetStyle() & WS_VISIBLE) != 0;
  LoadFrameSettings();
  m_recentPages.Init(8);
  m_recentPages.Load(m_regConfig);
  if (CXTPDockingPane* pane = m_tradePanes.GetTradeReportPane())
    if (CWnd* w = pane->GetChild()) w->PostMessage(WM_COMMAND, 6496, 0);
  if ((nMode == 0 || nMode == 1) && AppInitFlag()) {
    ActivateTab(0, FALSE, FALSE);
    OpenActiveTabStartPage(TRUE);
  }
  if (nMode != 0 && AppInitFlag()) m_bDeferredStartDone = TRUE;
  PlaceWindow(pPlaceLike);
}

void CMainFrame::PlaceWindow(CWnd* pPlaceLike) {
  CRect rc;
  BOOL bPlace = FALSE;
  if (pPlaceLike && ::IsWindow(pPlaceLike->m_hWnd)) {
    pPlaceLike->GetWindowRect(&rc);
    bPlace = TRUE;
  } else if (LoadLastMonitorArea(&rc)) {
    g_MonitorList.CollectFrames();
    const int target = g_MonitorList.PickMonitor(m_nFrameIndex, rc);
    const CRect start = rc;
    g_MonitorList.FitRect(target, start, &rc);
    bPlace = TRUE;
  }
  if (bPlace) MoveWindow(&rc, FALSE);
  RecalcLayout();
  ShowWindow(SW_SHOWMAXIMIZED);
  UpdateWindow();
}

// The manager shows or hides every frame (the window modes): the notice bar
// closes either way, a close question asked while hidden ends when the
// frame comes back, so that it does not wait behind the compact window, and
// a rotating page turns no pages while nobody sees it.
BOOL CMainFrame::SetFrameShown(BOOL bShown) {
  if (m_pNewsNotice && ::IsWindow(m_pNewsNotice->m_hWnd)) m_pNewsNotice->SendMessage(WM_COMMAND, CNewsNoticeBar::kIdClose, 0);
  if (bShown && m_bAskingClose) {
    const HWND hQuestion = ::GetLastActivePopup(m_hWnd);
    if (hQuestion && hQuestion != m_hWnd) ::EndDialog(hQuestion, IDCANCEL);
  }
  CPageViewWnd* pView = GetCurrentPageView();
  CPageSet* pSet = pView ? pView->GetPageSet() : nullptr;
  if (pSet && pSet->m_nRotate) {
    if (bShown)
      pView->SetTimer(ID_TIMER_PAGE_ROTATE, std::max(pSet->m_nRotateTimer, 1) * 1000, nullptr);
    else
      pView->KillTimer(ID_TIMER_PAGE_ROTATE);
    pView->SetFrameRotation(bShown);
  }
  return TRUE;
}

// Hidden frames show no pages: the rotation stops.
BOOL CMainFrame::PrepareHide() {
  if (IsRotating()) StopPageRotation();
  return TRUE;
}

// ---- views

CView* CMainFrame::GetCurrentView() {
  if (m_status.m_hWnd && m_status.GetTabMode(m_status.GetCurTabKey()) == 3 && m_pTradeView)
    return m_pTradeView;
  CMDIChildWnd* pChild = MDIGetActive();
  return pChild ? pChild->GetActiveView() : nullptr;
}

CDocument* CMainFrame::GetActiveChildDocument() {
  CMDIChildWnd* pChild = MDIGetActive();
  return pChild ? pChild->GetActiveDocument() : nullptr;
}

BOOL CMainFrame::IsInActivePage(CWnd* pWnd) {
  CMDIChildWnd* pChild = MDIGetActive();
  if (!pChild || !pWnd) return FALSE;
  for (HWND h = pWnd->m_hWnd; h; h = ::GetParent(h))
    if (h == pChild->m_hWnd) return TRUE;
  return FALSE;
}

// ---- bars

void CMainFrame::ForwardToPaneTools(int nCode, int nValue) {
  // The bars' pane-tool controls read the state when they draw.
  m_nPaneToolCode = nCode;
  m_nPaneToolValue = nValue;
  for (int i = 0; i < 10; i++)
    if (m_pToolBars[i] && m_pToolBars[i]->m_hWnd)
      m_pToolBars[i]->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CMainFrame::RefreshPaneTools() {
  // A page's current pane is the page layer's; an empty page has none.
  ForwardToPaneTools(0, 0);
}

CControlBar* CMainFrame::ShowControlBarIfCreated(CControlBar* pBar, BOOL bShow) {
  if (pBar && pBar->m_hWnd) ShowControlBar(pBar, bShow, FALSE);
  return pBar;
}

void CMainFrame::HideInspectorBar(int nFlag) {
  SendMessage(WM_FORWARD_TO_PANE, 13, MAKELPARAM(0, nFlag));
  ShowControlBarIfCreated(&m_inspectBar, FALSE);
}

void CMainFrame::HideAlertInspectBar() {
  if (!m_pAlertInspectBar) return;
  m_pAlertInspectBar->SetShownMark(FALSE);
  ShowControlBarIfCreated(m_pAlertInspectBar, FALSE);
}

BOOL CMainFrame::GetPageAddress(LPCSTR, CString& strAddress) {
  strAddress.Empty();
  return FALSE;
}

// ---- caption

CString CMainFrame::BuildCaption() {
  CString state;
  if (AppInitFlag()) {
    state = m_pMgr ? m_pMgr->GetConnectionText(m_pMgr->GetConnectionState()) : CString();
    if (CDealMgr::IsTradeSimType(2)) state += LoadText(kIdsSimTrade);
  } else {
    state = LoadText(kIdsNotStarted);
  }
  const CString title = GetTitle();
  const CString ver = LoadText(kIdsVersion);
  CString caption;
  CStatusTabCtrl* tabs = m_status.m_hWnd ? m_status.GetTabCtrl() : nullptr;
  const int mode = m_status.m_hWnd ? m_status.GetTabMode(m_status.GetCurTabKey()) : 0;
  if (!tabs || tabs->GetItemCount() < 2 || (mode != 2 && mode != 3)) {
    caption.Format("%s [%s %s][%s]", (LPCSTR)title, (LPCSTR)ver, (LPCSTR)m_version, (LPCSTR)state);
  } else {
    CString fifth = mode == 2 ? LoadText(kIdsSecondPage) : LoadText(kIdsTrade);
    if (mode == 3 && m_pTradeView && m_pTradeView->m_hWnd) {
      const CString t = m_pTradeView->GetActiveCaption();  // --- trade23 ---
      if (!t.IsEmpty()) fifth = t;
    }
    caption.Format("%s [%s %s][%s][%s]", (LPCSTR)title, (LPCSTR)ver, (LPCSTR)m_version, (LPCSTR)state,
                   (LPCSTR)fifth);
  }
  if (CDealMgr* deal = DealMgr()) {
    const int data = deal->GetDataSvcState();
    const UINT dataText =
        (data == 0 || data == 5) ? kIdsStateOff : (data == 1 || data == 4) ? kIdsStateLinking
                                              : (data == 2 || data == 3)   ? kIdsStateOn
                                                                           : 0;
    CString next;
    next.Format("%s [%s : %s]", (LPCSTR)caption, (LPCSTR)LoadText(kIdsDataService),
                dataText ? (LPCSTR)LoadText(dataText) : "");
    caption = next;
    const int msg = deal->GetMsgSvcState();
    const UINT msgText = msg == 1 ? kIdsStateOn : msg == 0 ? kIdsStateOff : kIdsStateLinking;
    next.Format("%s [%s : %s]", (LPCSTR)caption, (LPCSTR)LoadText(kIdsMsgService), (LPCSTR)LoadText(msgText));
    caption = next;
  }
  const CString user = g_UserProfile.GetSetUserID();
  if (!user.IsEmpty()) {
    CString next;
    next.Format("%s [%s]", (LPCSTR)caption, (LPCSTR)user);
    caption = next;
  }
  return caption;
}

void CMainFrame::OnUpdateFrameTitle(BOOL) {
  if (!m_hWnd) return;
  const CString caption = BuildCaption();
  CString now;
  GetWindowText(now);
  if (now != caption) SetWindowText(caption);
}

BOOL CMainFrame::GetMessageString(UINT nID, CString& rMessage) const {
  CCommandIdPool::Entry entry;
  if (nID > 2000 && nID <= 3500 && m_cmdsConfig.Lookup(nID, entry)) {
    rMessage = entry.strDesc;
    return TRUE;
  }
  if (nID > 20000 && nID <= 24000 && m_cmdsFavorite.Lookup(nID, entry)) {
    rMessage = entry.strDesc;
    return TRUE;
  }
  // The class library's prompt: the text after the string's '\n'.
  CString s;
  if (!s.LoadString(nID)) return FALSE;
  const int n = s.Find('\n');
  rMessage = n < 0 ? s : s.Left(n);
  return TRUE;
}

// ---- commands while logged out

BOOL CMainFrame::IsAllowedLoggedOut(UINT nID) {
  return (nID >= 6460 && nID <= 6468) || nID == 6203 || nID == 6469 || nID == 6470 || nID == kCmdExit ||
         nID == 1940 || nID == 1912;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (!pHandlerInfo && !IsLoginConnected() && !IsAllowedLoggedOut(nID)) {
    if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra) {
      const BOOL on = nID == 6258 || nID == 7007 || nID == 7008;
      static_cast<CCmdUI*>(pExtra)->Enable(on);
      return TRUE;
    }
    if (nCode == CN_COMMAND) return TRUE;  // swallowed
  }
  // URL dispatch, typed commands and symbol menus (MainFrameCmds.cpp).
  if (!pHandlerInfo && RouteUrlCommand(nID, nCode, pExtra)) return TRUE;
  if (!pHandlerInfo && RouteFrameCommand(nID, nCode, pExtra)) return TRUE;  // --- handlers and commands ---
  if (!pHandlerInfo && RouteDisplayModeCommand(nID, nCode, pExtra)) return TRUE;  // --- display modes ---
  if (!pHandlerInfo && UpdateRecentPage(nID, nCode, pExtra)) return TRUE;
  if (!pHandlerInfo && RouteTradeCommand(nID, nCode, pExtra)) return TRUE;  // --- trade view ---
  if (!pHandlerInfo && RouteTradeSettingCommand(nID, nCode, pExtra)) return TRUE;
  // --- bookmark bar and settings commands ---
  if (!pHandlerInfo && RouteBookmarkCommand(nID, nCode, pExtra)) return TRUE;
  if (!pHandlerInfo && RouteSettingsCommand(nID, nCode, pExtra)) return TRUE;
  if (!pHandlerInfo && RouteBarCommand(nID, nCode, pExtra)) return TRUE;  // --- command bars and menus ---
  return CXTPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (lParam == 0 && !IsLoginConnected() && !IsAllowedLoggedOut(nID)) return TRUE;
  if (nID == kCmdResetData) {
    // The Hong Kong module view reloads its page itself: its boxes must not
    // each hear the reset too.
    CView* view = GetCurrentView();
    CWnd* child = view && view->m_hWnd ? view->GetDlgItem(1) : nullptr;
    const CRuntimeClass* hkView = CRuntimeClass::FromName("CHKModuleViewWnd");
    if (child && hkView && child->IsKindOf(hkView))
      child->SendMessage(WM_DATA_RESET, 0, 0);
    else if (CMDIChildWnd* pChild = MDIGetActive())
      pChild->SendMessageToDescendants(WM_DATA_RESET, 0, 0, TRUE, TRUE);
    return TRUE;
  }
  if (nID == kCmdExit) {
    PostMessage(WM_CLOSE);
    return TRUE;
  }
  if (nID >= kFirstRecentPage && nID <= kLastRecentPage) {
    OnRecentPage(nID);
    return TRUE;
  }
  // --- common pages, log viewer, trade history ---
  if (nID >= CommonPages::kFirstCommand && nID <= CommonPages::kLastCommand) {
    OpenCommonPage(nID);
    return TRUE;
  }
  if (nID == CAdapterAddressDlg::IDD) {
    CModalGuard guard(this);
    if (guard) {
      CAdapterAddressDlg dlg(this);
      dlg.DoModal();
    }
    return TRUE;
  }
  // --- end common pages, log viewer, trade history ---
  return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam != VK_TAB &&
      pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE) {
    // Keys typed into a bar's edit stay the edit's.
    char cls[32] = "";
    HWND focus = ::GetFocus();
    if (focus && ::GetClassNameA(focus, cls, sizeof(cls)) && lstrcmpiA(cls, "EDIT") == 0 && GetCommandBars())
      for (HWND h = ::GetParent(focus); h && h != m_hWnd; h = ::GetParent(h))
        if (dynamic_cast<CXTPToolBar*>(CWnd::FromHandlePermanent(h))) return FALSE;
  }
  return CXTPMDIFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::OnIdleUpdate(int nFlag) {
  (void)nFlag;
  m_nIdleUpdates++;
  CheckCursorLine();
  // The active tool hears where the cursor rests over the active pane's chart.
  if (m_pToolMgr) {
    CPageViewWnd* pView = GetCurrentPageView();
    CPaneWnd* pPane = pView ? pView->GetActivePane() : nullptr;
    m_pToolMgr->OnIdle(pPane ? pPane->GetToolHostWnd() : nullptr);
  }
  SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CMainFrame::OnToolsControls() {
  // The region's copy (the simplified edition's words), else the program's own.
  HINSTANCE res = AfxGetResourceHandle();
  if (!res || !::FindResourceA(res, MAKEINTRESOURCEA(IDD_CONTROLS), RT_DIALOG)) res = AfxGetInstanceHandle();
  ::DialogBoxParamA(res, MAKEINTRESOURCEA(IDD_CONTROLS), m_hWnd, ControlsProc, 0);
}

void CMainFrame::OnUpdateTradeCommand(CCmdUI* pCmdUI) { m_status.OnUpdateTradeCommand(pCmdUI); }

// --- command bars and menus: the frame's controls first (MainFrameBars.cpp)
LRESULT CMainFrame::OnCreateControl(WPARAM wParam, LPARAM lParam) { return OnCommandBarsCreateControl(wParam, lParam); }

// ---- monitors

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* pMMI) {
  CXTPMDIFrameWnd::OnGetMinMaxInfo(pMMI);
  if (g_MonitorList.GetCount() <= 1) return;
  CRect rc;
  if (!g_MonitorList.GetMonitorRect(g_MonitorList.MonitorOfWindow(m_hWnd), &rc)) return;
  pMMI->ptMaxTrackSize.x = rc.Width() + 12;
  pMMI->ptMaxTrackSize.y = rc.Height() + 12;
}

// A monitor came or went: no frame is placed on one that is gone.
LRESULT CMainFrame::OnDisplayChange(WPARAM, LPARAM) {
  g_MonitorList.Refresh();
  return 0;
}

// ---- closing

BOOL CMainFrame::IsClosingAll() const { return m_pMgr ? m_pMgr->IsClosingAll() : TRUE; }

BOOL CMainFrame::AskClose() {
  if (!m_pMgr) return TRUE;
  if (m_pMgr->GetMainFrameCount() <= 1) {
    CString text;
    text.Format(LoadText(kIdsCloseAsk), (LPCSTR)LoadText(kIdsAppTitle));
    m_bAskingClose = TRUE;
    const int answer = AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION);
    m_bAskingClose = FALSE;
    if (answer != IDYES) {
      m_pMgr->SetClosingAll(FALSE);
      return FALSE;
    }
    m_pMgr->CloseProgram();
    return FALSE;
  }
  CCloseChoiceDlg dlg(this);
  m_bAskingClose = TRUE;
  const INT_PTR answer = dlg.DoModal();
  m_bAskingClose = FALSE;
  if (answer != IDOK) return FALSE;
  if (dlg.GetChoice() == CCloseChoiceDlg::kCloseProgram) {
    m_pMgr->CloseProgram();
    return FALSE;
  }
  return TRUE;
}

BOOL CMainFrame::SaveForClose() {
  // --- display modes: the bars are saved as the ordinary page tab shows them
  SetFullScreenMode(0);
  SwitchTabMode(0, FALSE);
  SaveDispMode();
  if (m_status.m_hWnd && m_status.GetCurTabKey() != 0) m_status.SelectTabByKey(0);
  SaveCustomBars();
  SaveBookmarkState();  // --- bookmark bar and settings commands ---
  SaveBarState();
  SaveFrameSettings();
  m_recentPages.Save(m_regConfig);
  if (!m_docManager.SaveAllModified()) return FALSE;
  SaveLastPlace();
  return TRUE;
}

void CMainFrame::OnClose() {
  m_bClosing = TRUE;
  BringWindowToTop();
  if (!IsClosingAll() && !AskClose()) return;
  if (!SaveForClose()) {
    if (m_pMgr && m_pMgr->m_hWnd) m_pMgr->PostMessage(WM_MAINFRAME_CLOSED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    return;
  }
  ShowWindow(SW_HIDE);
  m_docManager.CloseAllDocuments(FALSE);
  RemoveNotifyWnd(m_hWnd);
  if (m_pAuxWnd) {
    if (m_pAuxWnd->m_hWnd) m_pAuxWnd->DestroyWindow();
    delete m_pAuxWnd;
    m_pAuxWnd = nullptr;
  }
  if (m_pMgr && m_pMgr->m_hWnd) m_pMgr->PostMessage(WM_MAINFRAME_CLOSED, 1, reinterpret_cast<LPARAM>(m_hWnd));
  DestroyWindow();
}

void CMainFrame::OnDestroy() {
  m_bDialogBarsMade = TRUE;  // none is made for a frame that goes
  for (UINT_PTR& id : m_nTimerIds)
    if (id) {
      KillTimer(id);
      id = 0;
    }
  if (m_pAlertInspectBar && m_pAlertInspectBar->m_hWnd) m_pAlertInspectBar->DestroyWindow();
  m_mapTabStart.RemoveAll();
  DestroyTradePanes();  // --- trade view ---
  // A frame that goes without a close leaves the stock manager's list too.
  RemoveNotifyWnd(m_hWnd);
  for (auto*& p : m_pToolBars) p = nullptr;
  m_pBookmarkBar = nullptr;
  m_fontSet.ReleaseFonts();
  DestroyHtmlControls();  // --- command bars and menus ---
  CXTPMDIFrameWnd::OnDestroy();
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Activation that comes back while the program closes (the end of a dialog
  // over the frame) is kept without repainting the frame, which goes next.
  if (message == WM_NCACTIVATE && m_pMgr && m_pMgr->IsCloseAsked()) lParam = -1;
  return CXTPMDIFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainFrame::PostNcDestroy() {
  // The manager frees a frame it owns; one without a manager goes as a
  // frame made by LoadFrame does.
  if (m_pMgr) {
    m_pMgr->OnMainFrameDestroyed(this);
    return;
  }
  if (m_bDocFrame) delete this;
}
