// The main frame's trading side: the trade actions of order, quote and alert
// windows and of the trading library (1335), the trade view's messages
// (1375-1377, 1474, 1549), the trade users' switch (1458, 1459), the trade
// command texts, the group buttons and the trade panes per trading service.
#include <climits>
#include <cstring>

#include "DealMgr.h"
#include "FrameMgr.h"
#include "LoginState.h"
#include "MgrBase.h"
#include "MgrQuill.h"
#include "XTPControl.h"
#include "MainFrame.h"
#include "TradePane.h"
#include "settings/TradeMenuCommands.h"
#include "PageView.h"
#include "Order.h"
#include "OrderUtil.h"
#include "PageDoc.h"
#include "ResText.h"
#include "QuillServiceFacts.h"
#include "TradeGroups.h"
#include "TradeUtility.h"
#include "VeltProxy.h"
#include "XTPCommandBars.h"
#include "XTPControls.h"
#include "XTPToolBar.h"
#include "ZephLog.h"
#include "AppConfigMaps.h"
#include "TradeLayout.h"
#include "TradeMenus.h"
#include "TradeView.h"
#include "TradeViewMenus.h"

namespace {
const UINT kCmdTradeBook = 37290;  // 交易簿: the trade book dialog (the command takes its text's id)
}  // namespace

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kGroupViewBar = 1013;
const UINT kFirstGroup = 500, kLastGroup = 514;
const UINT kCmdTradeTab = 6469, kCmdPageTab1 = 6470, kCmdFloatingOrder = 6265;
const UINT kCmdTradeService = 1935;
const UINT kCmdTradeLoginFirst = 1950, kCmdTradeLogoutLast = 1999;
const int kTradeViewTab = 2;
const UINT kMsgShowTradeView = WM_USER + 451;  // 1475 to the trade view
const UINT kMsgNotAvailable = WM_USER + 452;   // 1476 to the frame manager

LPCSTR BarSection(int nKind) {
  switch (nKind) {
    case 0: return "OrderBarProp";
    case 1: return "ReportBarProp";
    case 2: return "ReportBarTradeModeProp";
    default: return nullptr;
  }
}

// The quote link is up (states 2 and 3 count for trade hand-offs).
BOOL QuotesConnected() {
  CMgrBase* velt = GetMgrVelt();
  const int state = velt ? velt->GetConnState() : 0;
  return state == 2 || state == 3;
}

int Number(const CString& s) { return atoi(s); }

}  // namespace

CTradeOrderRequest::~CTradeOrderRequest() { delete pOrder; }

// ---- trade command texts

BOOL CTradeCommandText::Parse(LPCSTR lpszText) {
  *this = CTradeCommandText();
  CStringArray f;
  const CString text = lpszText ? lpszText : "";
  int start = 0;
  for (;;) {
    const int colon = text.Find(':', start);
    f.Add(colon < 0 ? text.Mid(start) : text.Mid(start, colon - start));
    if (colon < 0) break;
    start = colon + 1;
  }
  nFields = static_cast<int>(f.GetSize());
  if (nFields < 3) return FALSE;
  strKind = f[0];
  strTSID = f[1];
  const CString k = strKind;
  bQuery = k == "Q" || k == "q";
  bMenu = k == "M" || k == "m";
  bOrder = k == "F" || k == "f";
  if (bMenu) {
    const int comma = f[2].Find(',');
    if (comma >= 0) {
      nMenuGroup = Number(f[2].Left(comma));
      nMenuTab = Number(f[2].Mid(comma + 1));
    }
    return TRUE;
  }
  if (!bQuery && !bOrder) return TRUE;
  nKind = Number(f[2]);
  if (nFields > 3) nSub = Number(f[3]);
  if (nFields > 4) strText = f[4];
  nFlags = nFields > 5 ? Number(f[5]) : (bQuery ? 1 : 0);
  switch (nKind) {
    case 1: case 2: case 3: case 6: nGroup = 1; break;
    case 5: nGroup = 11; break;
    case 4: nGroup = 9; break;
    case 0:
      if (nSub == 1) nGroup = 5, nFallback = 0;
      else if (nSub == 2) nGroup = 4, nFallback = 0;
      else nGroup = 0;
      break;
    default: nGroup = 0; break;
  }
  nViewKind = (nFlags & 2) ? 3 : (nFlags & 4) ? 1 : (nFlags & 1) ? 0 : 2;
  return TRUE;
}

void CMainFrame::RunTradeCommandText(LPCSTR lpszText) {
  CTradeCommandText cmd;
  if (!cmd.Parse(lpszText)) return;
  SendMessage(WM_COMMAND, kCmdTradeTab);
  if (!DealMgr()->SetActService(cmd.strTSID)) return;
  if (cmd.bMenu) {
    if (cmd.nMenuGroup >= 0 && cmd.nMenuTab >= 0) ShowTradeGroupTab(cmd.nMenuGroup - 500, cmd.nMenuTab, "");
    return;
  }
  if (!cmd.bQuery && !cmd.bOrder) return;
  if (!ShowTradeGroupView(cmd.nGroup, cmd.nViewKind) && cmd.nFallback >= 0)
    ShowTradeGroupView(cmd.nFallback, cmd.nViewKind);
}

// ---- the trade view's group and tab

// The group's kind in the trade view, then (past the first) the tab.
BOOL CMainFrame::ShowTradeGroupTab(int nGroup, int nTab, LPCSTR) {
  if (!m_pTradeView || nGroup < 0 || nGroup > 14) return FALSE;
  OnSelectTradeGroup(kFirstGroup + nGroup);
  // --- trade23 ---
  if (nTab > 0 && m_pTradeView->GetSafeHwnd() && nTab < m_pTradeView->GetTabCount())
    m_pTradeView->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, nTab);
  // --- end trade23 ---
  return TRUE;
}

void CMainFrame::ResetActiveTradeBar() {
  if (CTradePane* pane = m_tradePanes.GetActiveTradePaneObj()) pane->ResetTradeBar(1);
  if (m_pTradeView && m_pTradeView->GetSafeHwnd()) {
    m_pTradeView->RefreshTradeBarAccounts(m_tradePanes.GetActiveTSID());
    m_pTradeView->Invalidate(FALSE);
  }
}

BOOL CMainFrame::ShowTradeGroupView(int nGroup, int nViewKind) {
  (void)nViewKind;
  return ShowTradeGroupTab(nGroup, 0, "");
}

BOOL CMainFrame::OnSelectTradeGroup(UINT nID) {
  if (!m_pTradeView || nID < kFirstGroup || nID > kLastGroup) return FALSE;
  const int group = static_cast<int>(nID - kFirstGroup);
  if (group == m_nTradeGroup) return TRUE;
  // --- trade23 ---
  // The container builds the kind's views; its active view hears of it.
  if (m_pTradeView->GetSafeHwnd() && m_pTradeView->GetTradeKind() != group) {
    m_pTradeView->SelectTradeKind(group);
    if (HWND active = m_pTradeView->GetActiveViewWnd()) ::PostMessage(active, WM_TRADEVIEW_KIND_SHOWN, 0, 0);
  }
  m_pTradeView->SetTradeKind(group);
  // --- end trade23 ---
  m_nTradeGroup = group;
  RefreshGroupViewBar();
  return TRUE;
}

// ---- the group buttons

void CMainFrame::UpdateGroupViewButtons() {
  if (!IsLoginConnected()) return;
  const CString id = CDealMgr::GetActServiceTSID();
  int mask = static_cast<int>(QuillGetTSServiceType(id));
  if (!(DealMgr()->GetSupportTrade(id) & 16)) mask &= ~16;
  ShowGroupViewButtons(mask);
  if (m_nTradeGroup < 13 && !(GetTradeGroupServiceMask(m_nTradeGroup) & mask)) {
    const int first = GetFirstVisibleGroup();
    if (first >= 0) OnSelectTradeGroup(kFirstGroup + first);
  }
}

void CMainFrame::ShowGroupViewButtons(int nMask) {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPToolBar* bar = bars ? bars->GetToolBar(kGroupViewBar) : nullptr;
  CXTPControls* controls = bar ? bar->GetControls() : nullptr;
  if (!controls) return;
  for (int i = 0; i < controls->GetCount(); i++) {
    CXTPControl* c = controls->GetAt(i);
    const int id = c ? c->GetID() : 0;
    if (id < static_cast<int>(kFirstGroup) || id > static_cast<int>(kLastGroup)) continue;
    const int bit = GetTradeGroupServiceMask(id - kFirstGroup);
    if (bit) c->SetVisible((bit & nMask) != 0);
  }
  if (bar->GetSafeHwnd()) bar->Invalidate();
}

void CMainFrame::RefreshGroupViewBar() {
  CXTPCommandBars* bars = GetCommandBars();
  if (CXTPToolBar* bar = bars ? bars->GetToolBar(kGroupViewBar) : nullptr; bar && bar->GetSafeHwnd()) bar->RedrawWindow();
}

void CMainFrame::OnTradeSupportChanged() {
  // The menus of the overseas trade are rebuilt with the frame's bars.
  if (!(DealMgr()->GetSupportTrade(CDealMgr::GetActServiceTSID()) & 16)) UpdateGroupViewButtons();
}

int CMainFrame::GetFirstVisibleGroup() {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPToolBar* bar = bars ? bars->GetToolBar(kGroupViewBar) : nullptr;
  CXTPControls* controls = bar ? bar->GetControls() : nullptr;
  for (int i = 0; controls && i < controls->GetCount(); i++) {
    CXTPControl* c = controls->GetAt(i);
    const int id = c ? c->GetID() : 0;
    if (id >= static_cast<int>(kFirstGroup) && id <= static_cast<int>(kLastGroup) && c->IsVisible())
      return id - kFirstGroup;
  }
  return -1;
}

// ---- the trade-view tab

void CMainFrame::ShowGroupViewBar(BOOL bShow) {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPToolBar* bar = bars ? bars->GetToolBar(kGroupViewBar) : nullptr;
  if (!bar || !bar->m_hWnd) return;
  // The trade tab shows the bar in the frame, over the trade view: a first
  // build leaves it floating, which would be a window of its own.
  if (bShow && bar->GetPosition() == xtpBarFloating) {
    bars->DockCommandBar(bar, xtpBarTop);
    bars->RecalcFrameLayout();
  }
  if (bar->IsVisible() != bShow) bar->SetVisible(bShow);
}

void CMainFrame::EnterTradeMode() {
  SaveBarLayout();
  SendMessage(WM_SETREDRAW, FALSE);
  HideBarSlots(FALSE);
  ShowBookmarkBar(FALSE);
  ShowGroupViewBar(TRUE);
  KeepAndHideHelpPane();
  // The first group: the layout's InitDoc (508) when the service's accounts
  // trade it, else the first group button shown.
  if (m_pTradeView && m_nTradeGroup > 12) {
    const int mask = DealMgr()->GetSupportTrade(CDealMgr::GetActServiceTSID());
    const int home = m_bTradePanesMade ? m_tradePanes.GetInitDoc(m_tradePanes.GetActiveTSID()) - 500 : 8;
    int group = m_regConfig.LoadInt(GetSettingSection(), "TradeViewInit", home);
    if (group < 0 || group > 14 || (GetTradeGroupServiceMask(group) && !(GetTradeGroupServiceMask(group) & mask)))
      group = GetFirstVisibleGroup();
    // A group of which this build has no view gives way to the first shown.
    if (group >= 0 && !m_pTradeView->HasBuiltView(group)) {
      const int first = GetFirstVisibleGroup();
      if (first >= 0) group = first;
    }
    if (group >= 0) OnSelectTradeGroup(kFirstGroup + group);
  }
  SendMessage(WM_SETREDRAW, TRUE);
}

void CMainFrame::LeaveTradeMode() {
  SendMessage(WM_SETREDRAW, FALSE);
  ShowGroupViewBar(FALSE);
  LoadBarLayout();
  ShowSettingBars();
  ShowKeptHelpPane();
  SendMessage(WM_SETREDRAW, TRUE);
}

// ---- the trade panes

BOOL CMainFrame::CreateTradePanes() {
  CTradePaneMgr::BarProps props;
  props.load = [this](int kind, int& visible, int& direction) { LoadTradeBarProp(kind, visible, direction); };
  props.save = [this](int kind, int visible, int direction) { SaveTradeBarProp(kind, visible, direction); };
  InstallTradeHooks();
  // The service's groups and the pane's menus: the bar rebuilt hides the
  // groups the service lacks (through the bars' hook).
  m_tradePanes.onActivated = [this](CTradePane* pane) {
    RebuildGroupViewBar();
    AdjustMenuBar();
    // The status bar's switch names the pane, whoever switched it.
    if (CTradeButtonsPane* buttons = m_status.GetTradeButtonsPane()) buttons->UpdateCaptions();
    // --- trade23: the order bar of the new service
    if (m_pTradeView && m_pTradeView->GetSafeHwnd()) m_pTradeView->RecreateTradeBar();
    SyncTradeBarListMode();
    // The trade tab in view opens on the service's first document.
    if (m_bTradePanesMade && pane && m_pTradeView && m_pTradeView->GetSafeHwnd() && m_pTradeView->IsWindowVisible())
      ShowTradeGroupTab(m_tradePanes.GetInitDoc(pane->GetTSID()) - 500, 0, "");
  };
  // --- trade23 ---
  CTradePaneMgr::TradeViewHooks view;
  view.connChanged = [this](LPCSTR id, BOOL connected, int value) {
    // A service activated before its login showed only the groups every
    // service has: what it trades is known now (the view the bar then
    // selects hears of the connection below).
    if (connected && m_bTradePanesMade) {
      RebuildGroupViewBar();
      AdjustMenuBar();
    }
    if (m_pTradeView && m_pTradeView->GetSafeHwnd()) m_pTradeView->OnTradeConnChanged(id, connected, value);
  };
  view.exchangeTabViews = [this](BOOL loading) {
    if (m_pTradeView && m_pTradeView->GetSafeHwnd()) m_pTradeView->ExchangeTabViews(loading, TRUE);
  };
  m_tradePanes.SetTradeViewHooks(std::move(view), this);
  m_tradePanes.tradeViewBar = [this]() -> CTradeBar* {
    return m_pTradeView && m_pTradeView->GetSafeHwnd() ? m_pTradeView->GetTradeBar() : nullptr;
  };
  // Orders the trade setting routes to the compact trade window.
  m_tradePanes.onCompactOrder = [this](const COrder& order) { ShowFloatingOrder(order); };
  // No external trade program here: its notices are kept in the log.
  m_tradePanes.onTradeExeText = [](LPCSTR notice) {
    Log()(64).Write("CMainFrame - trade program notice %s", notice ? notice : "");
  };
  // --- end trade23 ---
  if (!m_tradePanes.CreateTradePanes(this, std::move(props))) return FALSE;
  m_tradePanes.ActivateTradePane(CTradePaneMgr::kFirstPane);
  m_bTradePanesMade = TRUE;
  // The first pane's activation came before the panes counted as made: its
  // group bar and trade menus are built again from its layout now.
  RebuildGroupViewBar();
  AdjustMenuBar();
  return CreateTradeButtons();
}

void CMainFrame::DestroyTradePanes() {
  if (!m_bTradePanesMade) return;
  // --- trade23 ---
  // The trade view goes after the panes: its views and kept orders are
  // stored while the service's layout is still at hand.
  if (m_pTradeView && m_pTradeView->GetSafeHwnd()) {
    m_pTradeView->ExchangeTabViews(FALSE, TRUE);
    if (CTradeLayout* layout = m_tradePanes.GetTradeLayout("")) SaveKeptOrders(layout, this);
  }
  // --- end trade23 ---
  m_bTradePanesMade = FALSE;
  m_tradePanes.SavePaneState();
}

void CMainFrame::SaveTradeBarProp(int nKind, int nVisible, int nDirection) {
  LPCSTR section = BarSection(nKind);
  if (!section) return;
  m_regConfig.SaveInt(section, "Visible", nVisible);
  m_regConfig.SaveInt(section, "Direction", nDirection);
}

void CMainFrame::LoadTradeBarProp(int nKind, int& nVisible, int& nDirection) {
  LPCSTR section = BarSection(nKind);
  if (!section) return;
  const int visible = m_regConfig.LoadInt(section, "Visible", INT_MIN);
  if (visible != INT_MIN) nVisible = visible;
  nDirection = m_regConfig.LoadInt(section, "Direction", 3);
}

void CMainFrame::SaveTradeAppProperty(LPCSTR lpszText) {
  m_regConfig.SaveString("TradeAppProp", "Property", lpszText ? lpszText : "");
}

void CMainFrame::LoadTradeAppProperty(CString& strText) { strText = m_regConfig.LoadString("TradeAppProp", "Property", ""); }

int CMainFrame::CallActiveTradePane(int nCode, LPCSTR) {
  CTradePane* pane = m_tradePanes.GetActiveTradePaneObj();
  if (!pane) return 0;
  // The pane's trade bar takes the call once the order entry is in the program.
  Log()(16).Write("CMainFrame::CallActiveTradePane - code %d: the trade bar is not in the program", nCode);
  return 0;
}

BOOL CMainFrame::ShowFloatingOrder(const COrder& order) {
  if (m_pMgr) m_pMgr->OpenFloatingWindow(&order, this);
  return TRUE;
}

void CMainFrame::PutSymbolToTradePane(LPCSTR lpszSymbol, int nExtra) {
  if (!lpszSymbol || !*lpszSymbol || !m_bTradePanesMade || !m_tradePanes.CanTakeSymbol(lpszSymbol)) return;
  // The pane's form takes only an order of its own market group.
  int type = 999;
  const int kind = CTradePaneMgr::GetSymbolDealKind(lpszSymbol, &type);
  if (kind == 99) return;
  COrder order;
  order.m_strSymbolID = lpszSymbol;
  order.m_nDealKind = kind;
  order.m_nFlag = 1;
  order.m_nTradeType = nExtra ? 1 : type;
  if (kind == 6) {
    // A spread is ordered as its two legs: both must trade under a code.
    CString leg1, leg2;
    char trade[20];
    if (!COrderUtil::FutureMID2TwoID(lpszSymbol, leg1, leg2) || !VeltGetTradeID(leg1, trade) ||
        !VeltGetTradeID(leg2, trade))
      return;
    order.m_strSymbolID = leg1;
    order.m_strSymbolID2 = leg2;
  }
  m_tradePanes.SendOrderToTradePane(7126, &order, nExtra);
}

// ---- the trade actions

LRESULT CMainFrame::OnTradeAction(WPARAM wParam, LPARAM lParam) {
  const int code = static_cast<int>(wParam);
  switch (code) {
    case -22: {
      std::unique_ptr<COrder> received(reinterpret_cast<COrder*>(lParam));
      if (!received) return 1;
      // No page view offers a trade pane yet: the floating order window takes it.
      ShowFloatingOrder(COrder(*received));
      return 1;
    }
    case -18: {
      std::unique_ptr<CTradeSymbolRequest> req(reinterpret_cast<CTradeSymbolRequest*>(lParam));
      if (!req) return 1;
      const CString symbol = req->strSymbol;
      const int target = req->bIntTarget && req->nTarget == 1 ? 1 : 2;
      req.reset();
      SendMessage(WM_SYMBOL_MSG_525, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(symbol)), 0);
      if (target & 1) PutSymbolToTradePane(symbol, 0);
      if (target & 2) SendMessage(WM_SYMBOL_MSG_525, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(symbol)), 1);
      SetSymbolText(symbol, FALSE, FALSE, target);
      return 1;
    }
    case -15:
      SendMessage(WM_COMMAND, 11069);
      return m_tradePanes.OnTradeAction(code, lParam);
    case -11: {
      const auto* order = reinterpret_cast<const COrder*>(lParam);
      if (!order) return 1;
      const COrder copy(*order);
      if (!QuotesConnected() || !m_tradePanes.CanTakeOrder(copy)) return 1;
      if (m_nActiveTabId == kTradeViewTab && m_pTradeView) {
        const int kind = copy.m_nDealKind;
        const int group = kind >= 1 && kind <= 4 ? 1 : kind == 5 ? 11 : kind == 6 ? 9 : 0;
        ShowTradeGroupTab(group, 0, "");
        return 1;
      }
      m_tradePanes.SendOrderToTradePane(7125, &copy, 0);
      return 1;
    }
    case -10: {
      const CTradeGroupRequest req = lParam ? *reinterpret_cast<CTradeGroupRequest*>(lParam) : CTradeGroupRequest();
      delete reinterpret_cast<CTradeGroupRequest*>(lParam);
      if (!lParam) return 1;
      if (req.nTarget == 2) {
        if (m_pMgr && m_pMgr->GetSafeHwnd()) m_pMgr->PostMessage(kMsgNotAvailable, 0, reinterpret_cast<LPARAM>(m_hWnd));
        return 1;
      }
      int group = -1;
      if (req.nKind == 0 || req.nKind == 5) group = 500;
      else if (req.nKind == 1 || req.nKind == 2 || req.nKind == 3 || req.nKind == 6) group = 501;
      if (group < 0) return 1;
      ShowTradeGroupTab(group - 500, 0, "");
      return 1;
    }
    case -9:
      if (m_pMgr) m_pMgr->OpenFloatingWindow(nullptr, this);
      return 1;
    case -8: {
      // A pane hidden by its own close button: the status bar's toggle follows at once.
      const LRESULT r = m_tradePanes.OnTradeAction(code, lParam);
      if (CTradeButtonsPane* buttons = m_status.GetTradeButtonsPane()) buttons->UpdateCaptions();
      return r;
    }
    case -14:
    case -2:
      // The bar's orders for the list of the trade view shown.
      return ForwardToTradeView(code, lParam);
    case -19:
    default:
      return m_tradePanes.OnTradeAction(code, lParam);
  }
}

LRESULT CMainFrame::OnOpenTradeQuery(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<CTradeViewRequest> req(reinterpret_cast<CTradeViewRequest*>(lParam));
  ShowTradeGroupTab(LOWORD(wParam), HIWORD(wParam), "");
  // The shown query view takes the order's account and queries.
  auto* order = dynamic_cast<CTradeOrderRequest*>(req.get());
  if (order && order->pOrder) HandOrderToTradeView(order->pOrder);
  return 1;
}

LRESULT CMainFrame::OnOpenOrderList(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<CPtrArray> orders(reinterpret_cast<CPtrArray*>(lParam));
  std::vector<COrder> list;
  if (orders)
    for (INT_PTR i = 0; i < orders->GetSize(); i++) {
      std::unique_ptr<COrder> o(static_cast<COrder*>(orders->GetAt(i)));
      if (o) list.push_back(*o);
    }
  orders.reset();
  ShowTradeGroupTab(LOWORD(wParam), HIWORD(wParam), "");
  AddOrdersToTradeView(list);
  return 1;
}

LRESULT CMainFrame::OnAccountChanged(WPARAM, LPARAM lParam) {
  const CString id = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  if (id.IsEmpty() || id != m_tradePanes.GetActiveTSID()) return 0;
  m_tradePanes.OnTradeConnState(id, 0, 0);
  DealMgr()->UpdateAccount(id, 1);
  return 1;
}

LRESULT CMainFrame::OnAccountChanged2(WPARAM, LPARAM lParam) {
  const CString id = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  if (id.IsEmpty() || id != m_tradePanes.GetActiveTSID()) return 0;
  DealMgr()->UpdateAccount(id, 0);
  UpdateGroupViewButtons();
  m_tradePanes.OnTradeConnState(id, 2, 0);
  return 1;
}

LRESULT CMainFrame::OnTradeViewCommand(WPARAM wParam, LPARAM lParam) {
  OnSelectTradeGroup(static_cast<UINT>(wParam));
  if (m_pTradeView && m_pTradeView->GetSafeHwnd()) m_pTradeView->PostMessage(kMsgShowTradeView, wParam, lParam);
  return 1;
}

// A symbol for every frame of the current page: the page view of the active child frame takes it.
LRESULT CMainFrame::OnSymbolMsg525(WPARAM wParam, LPARAM lParam) {
  CPageViewWnd* view = GetCurrentPageView();
  return view ? view->SendMessage(WM_SYMBOL_MSG_525, wParam, lParam) : 0;
}

// The trade panes' share of the toolkit's pane notices; the help pane's panes are not the trade panes'.
LRESULT CMainFrame::OnDockingPaneNotify(WPARAM wParam, LPARAM lParam) {
  const LRESULT r = m_tradePanes.OnPaneNotify(wParam, lParam);
  m_tradePanes.OnReportBarDocked();
  return r;
}

// ---- commands

BOOL CMainFrame::RouteTradeCommand(UINT nID, int nCode, void* pExtra) {
  // The trade services' login and logout (the trade menu, the order forms'
  // login button) are the frame manager's.
  if (nID >= kCmdTradeLoginFirst && nID <= kCmdTradeLogoutLast) {
    if (m_pMgr && m_pMgr->OnCmdMsg(nID, nCode, pExtra, nullptr)) return TRUE;
    if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra) static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    return TRUE;
  }
  if (nID == kCmdTradeBook) {
    if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra) static_cast<CCmdUI*>(pExtra)->Enable(m_pMgr != nullptr);
    if (nCode == CN_COMMAND && m_pMgr) m_pMgr->ShowTradeBookDlg(this);
    return nCode == int(CN_UPDATE_COMMAND_UI) || nCode == CN_COMMAND;
  }
  const BOOL group = nID >= kFirstGroup && nID <= kLastGroup;
  const BOOL orderBar = nID == 5085 || nID == 5086, reportBar = nID >= 5087 && nID <= 5090;
  const BOOL orderCmd = nID >= 6725 && nID <= 6730;
  const BOOL other = nID == kCmdTradeTab || nID == kCmdPageTab1 || nID == kCmdFloatingOrder || nID == kCmdTradeService ||
                     nID == kCmdActReportSettings;
  // The trade menu's pane items (the trade-pane menu's commands).
  const int paneMenu = m_bTradePanesMade ? m_tradePanes.PaneOfMenuCommand(nID) : 0;
  if (!group && !orderBar && !reportBar && !orderCmd && !other && !paneMenu) return FALSE;
  if (nCode == int(CN_UPDATE_COMMAND_UI)) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    if (!ui) return TRUE;
    ui->Enable(TRUE);
    if (paneMenu) ui->SetCheck(paneMenu == m_tradePanes.GetActiveTradePane());
    if (group) ui->SetCheck(static_cast<int>(nID - kFirstGroup) == m_nTradeGroup);
    if (orderBar) ui->SetRadio(m_tradePanes.GetOrderBarDirection() == (nID == 5085 ? 2 : 3));
    if (reportBar) ui->SetRadio(m_tradePanes.GetReportBarDirection() == static_cast<int>(nID - 5087));
    return TRUE;
  }
  if (nCode != CN_COMMAND) return FALSE;
  if (paneMenu) m_tradePanes.ActivateTradePane(paneMenu);
  else if (group) OnSelectTradeGroup(nID);
  else if (orderBar) m_tradePanes.SetBarDirection(nID == 5085 ? 2 : 3, FALSE);
  else if (reportBar) m_tradePanes.SetBarDirection(static_cast<int>(nID - 5087), TRUE);
  else if (orderCmd) SendSymbolOrder(nID, 0);
  else if (nID == kCmdTradeTab) {
    // The first page tab of the trade mode (3); none: nothing.
    for (int tab = 0; tab <= 8; tab++)
      if (m_status.GetTabMode(tab) == 3) {
        SendMessage(WM_COMMAND, 6460 + tab);
        break;
      }
  } else if (nID == kCmdPageTab1) {
    if (m_status.GetTabMode(1)) SwitchTab(1, TRUE, FALSE);
  } else if (nID == kCmdFloatingOrder) {
    if (m_pMgr) m_pMgr->OpenFloatingWindow(nullptr, this);
  } else if (nID == kCmdTradeService) {
    if (m_pMgr) m_pMgr->OnTradeServiceCommand();
  } else if (nID == kCmdActReportSettings) {
    RunActReportSettings();
  }
  return TRUE;
}

BOOL CMainFrame::OnTradeMenuControl(CXTPControl* pControl) {
  const int id = pControl ? pControl->GetID() : 0;
  if ((id < 6705 || id > 6799) && !IsTradeBarMenuID(static_cast<UINT>(id))) return FALSE;
  if (id == 6799) {
    CMgrQuill* quill = GetMgrQuill();
    CString url;
    if (quill && quill->GetWebLoginPath(url) && !url.IsEmpty()) OpenUrl(url, 0);
    return TRUE;
  }
  // A control without a tag is a command or a handler of the current pane's
  // menus, else an item of its plain menus, whose target the pane keeps.
  DWORD target = static_cast<DWORD>(pControl->GetTag());
  const CString param = pControl->GetParameter();
  if (!target && m_bTradePanesMade) {
    if (m_tradePanes.RunMenuCommand(static_cast<UINT>(id), param) ||
        m_tradePanes.RunMenuHandler(static_cast<UINT>(id), param))
      return TRUE;
    if (!m_tradePanes.LookupMenuTarget(static_cast<UINT>(id), target)) target = 0;
  }
  if (!target || target == 0xFFFFFFFF) return TRUE;
  SendMessage(WM_COMMAND, kCmdTradeTab);
  ShowTradeGroupTab(static_cast<int>(LOWORD(target)) - 500, static_cast<int>(HIWORD(target)), param);
  return TRUE;
}

// ---- what the trade side gives the bars, the page services and the frame manager

namespace {
const UINT kIdsTradePaneMenu = 37007;  // the trade-pane menu's title
}  // namespace

void CMainFrame::InstallTradeHooks() {
  TradeMenuHooks hooks;
  hooks.fillTradeMenu = [this](CMenu& menu) {
    if (!m_bTradePanesMade || !m_tradePanes.FillTradePaneMenu(menu, LoadText(kIdsTradePaneMenu))) return FALSE;
    // Then each service's login and logout.
    CMgrQuill* quill = GetMgrQuill();
    if (!quill || quill->GetTradeServiceCount() == 0) return TRUE;
    menu.AppendMenu(MF_SEPARATOR);
    const BOOL built = quill->BuildTradeMenu(&menu);
    AppendTradeMenuCommands(menu, m_tradePanes.GetActiveTSID());
    menu.AppendMenu(MF_STRING, kCmdTradeBook, LoadText(kCmdTradeBook));
    CString quick = LoadText(kCmdFloatingOrder);  // "text\ntip"
    if (const int nl = quick.Find('\n'); nl >= 0) quick = quick.Left(nl);
    menu.AppendMenu(MF_STRING, kCmdFloatingOrder, quick);
    return built;
  };
  // 委託, 帳務 and 交易設定: the active service's trade menus.
  hooks.fillTradeSubMenus = [this](CMenu& menu) { return m_bTradePanesMade && m_tradePanes.BuildTradeMenu(menu); };
  // The current pane's own menu bar pop-ups, in front of (and instead of) 6911-6913.
  hooks.insertPaneMenus = [this](CXTPControls* pControls, int nBefore) {
    return m_bTradePanesMade ? m_tradePanes.BuildCommandBarMenu(pControls, nBefore) : 0;
  };
  // The group bar shows the active service's trade view groups.
  hooks.tradeLayout = [this]() -> CXTPPropExchangeXMLNode* { return m_bTradePanesMade ? GetTradeLayout(m_tradePanes.GetActiveTSID()) : nullptr; };
  hooks.updateGroupViewButtons = [this] { UpdateGroupViewButtons(); };
  hooks.menuControlExecuted = [this](CXTPControl* pControl) { OnTradeMenuControl(pControl); };
  SetTradeMenuHooks(std::move(hooks));
  InstallTradeViewHooks();
  m_pageServices.takeOrder = [this](LPARAM lOrder) { TakeRequestedOrder(lOrder); };
}

void CMainFrame::TakeRequestedOrder(LPARAM lOrder) {
  // The received-order action owns and frees it, whatever it does with it.
  OnTradeAction(static_cast<WPARAM>(-22), lOrder);
}

BOOL CMainFrame::OpenActReport(const COrder& order) {
  SendMessage(WM_COMMAND, kCmdTradeTab);
  const int kind = order.m_nDealKind;
  const int group = kind >= 1 && kind <= 4 ? 1 : kind == 5 ? 11 : kind == 6 ? 9 : 0;
  if (!order.m_strTSID.IsEmpty()) DealMgr()->SetActService(order.m_strTSID);
  if (ShowTradeGroupTab(group, 0, "")) return TRUE;
  Log()(16).Write("CMainFrame::OpenActReport - no trade view for order %s", (LPCSTR)order.m_strOrderID);
  return FALSE;
}

void CMainFrame::OnTradeServiceState(const void* pRecord) {
  if (!pRecord) return;
  // 32 characters of service id, then the connected flag.
  const char* rec = static_cast<const char*>(pRecord);
  const CString id(rec, static_cast<int>(strnlen(rec, 32)));
  int connected = 0;
  memcpy(&connected, rec + 32, sizeof connected);
  ApplyTradeServiceState(id, connected != 0);
}

void CMainFrame::ApplyTradeServiceState(LPCSTR lpszTSID, BOOL bConnected) {
  const CString id = lpszTSID ? lpszTSID : "";
  const int connected = bConnected ? 1 : 0;
  if (connected && !m_bTradePanesMade && DealMgr()->GetServiceCount() > 0 && !CreateTradePanes())
    Log()(8).Write("CMainFrame::OnTradeServiceState - the trade panes are not made");
  if (m_bTradePanesMade) m_tradePanes.OnTradeConnState(id, connected ? 2 : 0, 0);
  // Also when the pane's state stayed (a login after a failed one): the trade
  // tab's bar, made before the login, lists its accounts as the panes' do.
  if (m_pTradeView && m_pTradeView->GetSafeHwnd()) m_pTradeView->RefreshTradeBarAccounts(id);
  if (m_pMgr && m_pMgr->GetMainFrameAt(0) == this) m_pMgr->ShowTradeWindows(connected != 0);
}

// --- trade23 ---
CTradeLayout* CMainFrame::GetTradeLayout(LPCSTR lpszTSID) {
  return m_bTradePanesMade ? m_tradePanes.GetTradeLayout(lpszTSID) : nullptr;
}

CGroupDocMap* CMainFrame::GetTradeGroupMap() { return g_pAppConfigMaps ? &g_pAppConfigMaps->GetGroupDocMap() : nullptr; }
// --- end trade23 ---
