// The trade report bar (docking pane 6703) in the running program: after the
// demo user's trade login the status bar's 回報 shows it with 0012345's
// orders as the broker answers them; an order sent from the trade pane comes
// first, marked, with its fill below; a row's cancel button cancels at the
// broker; the layout follows the docking side.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <AppWiring.h>
#include <MainFrame.h>
#include <MainStatusBar.h>
#include <OrderModify.h>
#include <QuillSim.h>
#include <ReportLayoutStyles.h>
#include <ReportPaneHosts.h>
#include <ZephtRecItemButton.h>
#include <StrUtil.h>
#include <TradeButtonsPane.h>
#include <TradePane.h>
#include <TradeReportModeData.h>
#include <XTPReportRow.h>
#include <sim/Broker.h>
#include <zdisplay/HeadlessBackend.h>
#include <zwin/InputHooks.h>
#include <zwin/PaintHooks.h>

#include "DialogDriver.h"
#include "HeldAnswers.h"
#include "TradeFrameFixture.h"

namespace {

class ReportPaneRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "REPORTPANE"; }
  void SetUp() override {
    TradeFrameTest::SetUp();
    WireTradeServices();
  }
  // The frame on the trade tab with its report bar shown; the bar's host.
  CTradeReportPane* ShowReportBar(CMainFrame** ppFrame) {
    CZephtView* trade = nullptr;
    CMainFrame* f = OpenTradeTab(&trade);
    if (!f) return nullptr;
    *ppFrame = f;
    CTradeButtonsPane* buttons = f->GetStatusBar().GetTradeButtonsPane();
    if (!buttons) {
      ADD_FAILURE() << "no trade buttons";
      return nullptr;
    }
    CXTPDockingPane* dock = f->GetTradePaneMgr()->GetTradeReportPane();
    if (!dock || !dock->IsShown()) buttons->TogglePane(6703);
    tradeframe::Pump();
    CTradePane* pane = f->GetTradePaneMgr()->GetActiveTradePaneObj();
    CTradeReportPane* report = pane ? pane->GetReportDialog() : nullptr;
    if (!report || !report->GetSafeHwnd()) ADD_FAILURE() << "no report bar window";
    return report;
  }
  // The one-order notice the trade-service manager tells the registered
  // windows after the broker took or changed an order (1174 kind 5).
  static void TellOrder(CWnd* pReport, const sim::BrokerOrder& o, int nWithMatches = 0,
                        const char* pszAccount = "0012345") {
    QUILL_NOTIFY_RECORD rec{};
    std::strcpy(rec.serviceId, "SIMS");
    std::strcpy(rec.account, pszAccount);
    rec.nAccountKind = 1;
    rec.order.nKey = static_cast<int>(o.id);
    std::strncpy(rec.order.number, o.number.c_str(), sizeof rec.order.number - 1);
    rec.order.nWithMatches = nWithMatches;
    rec.order.nState = static_cast<int>(o.state);
    pReport->SendMessage(WM_TRADE_NOTIFY, QUILL_NOTIFY_ORDER, reinterpret_cast<LPARAM>(&rec));
  }
  // The mouse wheel turned over a window, as the display tells it to the
  // window's top-level window.
  static void Wheel(CWnd& over, int nDelta) {
    auto* be = dynamic_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
    ASSERT_TRUE(be) << "the headless display";
    zwin::EnsureInputSink();
    HWND top = ::GetAncestor(over.GetSafeHwnd(), GA_ROOT);
    zdisplay::NativeWindow native = 0;
    for (zdisplay::NativeWindow n : be->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (be->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(top)) native = n;
    }
    ASSERT_NE(native, 0u);
    CRect outer, client;
    ::GetWindowRect(top, &outer);
    over.GetClientRect(&client);
    over.ClientToScreen(&client);
    zdisplay::MouseEvent e;
    e.kind = zdisplay::MouseKind::Wheel;
    e.x = client.CenterPoint().x - outer.left;
    e.y = client.CenterPoint().y - outer.top;
    e.wheelDelta = nDelta;
    ASSERT_TRUE(be->InjectMouse(native, e));
    tradeframe::Pump();
  }
  static void TellLists(CWnd* pReport, int nLists) {
    QUILL_NOTIFY_RECORD rec{};
    std::strcpy(rec.serviceId, "SIMS");
    std::strcpy(rec.account, "0012345");
    rec.nAccountKind = 1;
    rec.lists.nLists = nLists;
    pReport->SendMessage(WM_TRADE_NOTIFY, QUILL_NOTIFY_LISTS, reinterpret_cast<LPARAM>(&rec));
  }
  static void Shot(CWnd* pWnd, const char* name) {
    mkdir((std::string(ZEPH_TEST_BINARY_DIR) + "/shots").c_str(), 0755);
    const std::string path = std::string(ZEPH_TEST_BINARY_DIR) + "/shots/" + name;
    pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    zwin::WriteWindowPng(pWnd->GetSafeHwnd(), path.c_str());
  }
};

TEST_F(ReportPaneRunTest, TheBarListsTheOrdersAndFollowsANewOrder) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CReportPaneImpl* impl = report->GetImpl();
  ASSERT_GE((int)impl->GetAccounts().size(), 1) << "the service's accounts";
  AccInfo sel{};
  ASSERT_TRUE(impl->GetSelectedAccount(sel));
  EXPECT_STREQ(sel.id, "0012345");
  // The service lists stock accounts alone: no kind to choose.
  for (UINT id : {IDC_RPT_STOCK, IDC_RPT_FUTOPT, IDC_RPT_OVERSEAS}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(report->GetDlgItem(id));
    EXPECT_FALSE(report->GetDlgItem(id)->IsWindowVisible());
    EXPECT_EQ(report->GetDlgItem(id)->IsWindowEnabled() != FALSE, id == IDC_RPT_STOCK);
    // Each kind's button shows its picture of the kinds' strip.
    auto* kind = dynamic_cast<CXTButton*>(report->GetDlgItem(id));
    ASSERT_TRUE(kind);
    EXPECT_TRUE(kind->GetIcon());
    EXPECT_TRUE(kind->GetStyle() & BS_ICON);
    CRect rc;
    kind->GetWindowRect(&rc);
    EXPECT_GE(rc.Width(), 32);
    EXPECT_GE(rc.Height(), 16);
  }
  // The bar's close button draws itself: no caption.
  CWnd* close = report->GetDlgItem(IDC_RPT_CLOSE);
  ASSERT_TRUE(close);
  EXPECT_EQ(close->GetStyle() & BS_TYPEMASK, (DWORD)BS_OWNERDRAW);
  CString caption;
  close->GetWindowText(caption);
  EXPECT_TRUE(caption.IsEmpty());
  tradeframe::Pump();
  const int before = report->GetTask(FALSE)->GetDisplayRowCount();

  SendFromPane(f);
  tradeframe::Pump();
  ASSERT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u);
  TellOrder(report, QuillSimBroker()->Orders("0012345")[0]);
  CReportQueryTask* orders = report->GetTask(FALSE);
  ASSERT_EQ(orders->GetDisplayRowCount(), before + 1) << "the trade event's order folded in";
  const CReportRowOrder first = orders->GetRowOrder(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.pOrder->m_strOrderNo, CString(QuillSimBroker()->Orders("0012345")[0].number.c_str()))
      << "the new order first";
  EXPECT_TRUE(impl->IsRowMarked(0, 0)) << "marked as new";
  EXPECT_FALSE(impl->IsRowMarked(0, 1));
  Shot(f, "trade-report.png");

  CReportPaneImpl::SetCommandRunnerForTest(nullptr);
  // 改價: the library's modify dialog takes the new price, the library asks,
  // the broker changes the order; a dialog cancelled sends nothing.
  {
    const double lower = Bid("2330.TW", 3);
    char price[32];
    std::snprintf(price, sizeof price, "%g", lower);
    dlgtest::Driver d({[price](HWND h) {
                         dlgtest::Type(h, COrderModifyBase::IDC_PRICE, price);
                         dlgtest::Ok(h);
                       },
                       [](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(impl->RunOrderCommand(6902, {*first.pOrder}), 0);
    tradeframe::Pump();
    const sim::BrokerOrder changed = QuillSimBroker()->Orders("0012345")[0];
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol("2330.TW");
    EXPECT_NEAR(changed.limit / std::pow(10.0, s->decimals), lower, 1e-6) << "the new price at the broker";
  }
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
    EXPECT_EQ(impl->RunOrderCommand(6902, {*first.pOrder}), 3) << "the dialog cancelled";
  }
  EXPECT_EQ(impl->RunOrderCommand(6902, {*first.pOrder, *first.pOrder}), 3) << "a change is one order's";

  // The row's cancel button: the library asks, the broker cancels, the row follows.
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(impl->RunOrderCommand(6901, {*first.pOrder}), 0);
  }
  tradeframe::Pump();
  TellOrder(report, QuillSimBroker()->Orders("0012345")[0]);
  const CReportRowOrder after = orders->GetRowOrder(0);
  ASSERT_TRUE(after);
  EXPECT_EQ(after.pOrder->m_nState, ORDER_STATE_FINAL) << "cancelled at the broker";
}

// The orders list keeps the user's place over reports. Scrolled with the
// wheel over it (the focus elsewhere) and a row chosen, a new order's report
// (folded in first) and an orders notice (a silent query of them all) leave
// the same orders at the top and chosen; at the top, a new order shows there.
TEST_F(ReportPaneRunTest, AReportLeavesTheOrdersWhereTheUserScrolledAndChose) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CReportPaneImpl* impl = report->GetImpl();
  CZephtReportCtrl& grid = impl->m_gridOrders;
  // A low price, so that the account's money buys them all.
  const double price = Bid("2303.TW", 4);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(SendStockOrder("0012345", "2303.TW", 'B', price, 1000), 0);
  report->SendMessage(WM_COMMAND, IDC_RPT_QUERY);
  tradeframe::Pump();
  CReportQueryTask* orders = report->GetTask(FALSE);
  ASSERT_EQ(orders->GetDisplayRowCount(), 20);
  const int page = grid.GetReportAreaRows(0, TRUE);
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 14) << "the list scrolls";
  auto orderAt = [&](int row) {
    const CReportRowOrder o = report->GetTask(FALSE)->GetRowOrder(row);
    return o ? std::string(o.pOrder->m_strOrderNo.GetString()) : std::string();
  };
  auto tellNewOrder = [&] {
    ASSERT_EQ(SendStockOrder("0012345", "2303.TW", 'B', price, 1000), 0);
    TellOrder(report, QuillSimBroker()->Orders("0012345").back());
  };

  impl->m_btnQuery.SetFocus();
  Wheel(grid, -2 * WHEEL_DELTA);
  ASSERT_EQ(grid.GetTopRowIndex(), 6) << "the list under the pointer scrolled, three rows a notch";
  Wheel(grid, WHEEL_DELTA);
  ASSERT_EQ(grid.GetTopRowIndex(), 3);
  grid.SetFocusedRow(grid.GetRows()->GetAt(4));
  const std::string atTop = orderAt(3), chosen = orderAt(4);
  ASSERT_FALSE(chosen.empty());

  struct Step {
    const char* name;
    std::function<void()> run;
    int rows;
  } steps[] = {
      {"a new order's report", tellNewOrder, 21},
      {"the orders asked for again", [&] { TellLists(report, QUILL_LIST_ORDERS); }, 21},
  };
  for (const Step& st : steps) {
    st.run();
    tradeframe::Pump();
    ASSERT_EQ(report->GetTask(FALSE)->GetDisplayRowCount(), st.rows) << st.name;
    EXPECT_EQ(orderAt(grid.GetTopRowIndex()), atTop) << st.name;
    CXTPReportRow* focused = grid.GetFocusedRow();
    ASSERT_TRUE(focused) << st.name;
    EXPECT_EQ(orderAt(focused->GetIndex()), chosen) << st.name;
    ASSERT_EQ(grid.GetSelectedRows()->GetCount(), 1) << st.name;
    EXPECT_EQ(grid.GetSelectedRows()->GetAt(0), focused) << st.name;
  }

  grid.SetTopRow(0);
  tellNewOrder();
  tradeframe::Pump();
  EXPECT_EQ(grid.GetTopRowIndex(), 0);
  EXPECT_EQ(orderAt(0), QuillSimBroker()->Orders("0012345").back().number) << "the new order in sight";
  EXPECT_EQ(orderAt(grid.GetFocusedRow()->GetIndex()), chosen);
}

// After a new order the carrier tells the money it holds as a lists notice
// (kind 2, the money's bit): the orders are not asked for again, so the new
// order stays first and marked over the older one the broker answers first;
// a notice of the orders' list does ask for them.
TEST_F(ReportPaneRunTest, AMoneyNoticeLeavesTheNewOrderFirstAndMarked) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CReportPaneImpl* impl = report->GetImpl();
  ASSERT_EQ(SendStockOrder("0012345", "2330.TW", 'B', Bid("2330.TW", 4), 1000), 0) << "an older resting order";
  report->SendMessage(WM_COMMAND, IDC_RPT_QUERY);
  tradeframe::Pump();
  CReportQueryTask* orders = report->GetTask(FALSE);
  ASSERT_EQ(orders->GetDisplayRowCount(), 1);

  SendFromPane(f);
  tradeframe::Pump();
  ASSERT_EQ(QuillSimBroker()->Orders("0012345").size(), 2u);
  const sim::BrokerOrder made = QuillSimBroker()->Orders("0012345")[1];
  TellOrder(report, made);
  auto firstIsTheNewOne = [&] {
    const CReportRowOrder first = orders->GetRowOrder(0);
    return first && first.pOrder->m_strOrderNo == CString(made.number.c_str());
  };
  ASSERT_TRUE(firstIsTheNewOne());
  ASSERT_TRUE(impl->IsRowMarked(0, 0));

  TellLists(report, QUILL_LIST_MONEY);
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled()) << "nothing asked";
  tradeframe::Pump();
  ASSERT_EQ(orders->GetDisplayRowCount(), 2);
  EXPECT_TRUE(firstIsTheNewOne());
  EXPECT_TRUE(impl->IsRowMarked(0, 0));

  TellLists(report, QUILL_LIST_ORDERS);
  EXPECT_FALSE(impl->m_btnQuery.IsWindowEnabled()) << "the orders asked for";
  tradeframe::Pump();
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled());
  orders = report->GetTask(FALSE);
  ASSERT_EQ(orders->GetDisplayRowCount(), 2);

  // The older order's cancel button, as the grid's button item tells its
  // press (the button's command): the library asks, the broker cancels.
  CXTPReportRow* row = impl->m_gridOrders.GetRows()->GetAt(0);
  ASSERT_TRUE(row && row->GetRecord());
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = impl->m_gridOrders.GetSafeHwnd();
  nm.hdr.idFrom = IDC_RPT_ORDERS;
  nm.hdr.code = ZEPHT_RECITEM_NM_ACTION;
  nm.pRow = row;
  for (int c = 0; c < impl->m_gridOrders.GetColumns()->GetCount() && !nm.pItem; ++c) {
    CXTPReportColumn* column = impl->m_gridOrders.GetColumns()->GetAt(c);
    auto* strip = dynamic_cast<CZephtBaseRecItemPtr*>(row->GetRecord()->GetItem(column));
    if (strip && strip->GetButtons() && strip->GetButtons()->GetSize() > 0) {
      nm.pItem = strip;
      nm.pColumn = column;
    }
  }
  ASSERT_TRUE(nm.pItem) << "the row's action buttons";
  const std::string older = orders->GetRowOrder(0).pOrder->m_strOrderNo.GetString();
  nm.pt = CPoint(6901, 0);
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    report->SendMessage(WM_NOTIFY, IDC_RPT_ORDERS, reinterpret_cast<LPARAM>(&nm));
  }
  tradeframe::Pump();
  sim::BrokerOrder cancelled;
  ASSERT_TRUE(QuillSimBroker()->FindOrder(older, cancelled));
  EXPECT_EQ(cancelled.state, sim::OrderState::Cancelled) << "cancelled at the broker after the question";
}

// A futures service's bar lists its futures account at once: the one kind
// listed, whose button is not shown.
// The bar's close button hides the bar; the status bar's toggle says so and
// shows it again.
TEST_F(ReportPaneRunTest, TheCloseButtonHidesTheBarAndTheToggleShowsItAgain) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CXTPDockingPane* dock = f->GetTradePaneMgr()->GetTradeReportPane();
  ASSERT_TRUE(dock && dock->IsShown());
  CTradeButtonsPane* buttons = f->GetStatusBar().GetTradeButtonsPane();
  ASSERT_TRUE(buttons);
  report->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RPT_CLOSE, BN_CLICKED), 0);
  tradeframe::Pump();
  EXPECT_FALSE(dock->IsShown());
  EXPECT_FALSE(report->IsWindowVisible());
  EXPECT_FALSE(buttons->IsPaneShown(6703));
  auto caption = [&]() {
    CString text;
    if (CWnd* toggle = buttons->GetDlgItem(ID_TRADE_REPORT)) toggle->GetWindowText(text);
    return text;
  };
  // The toggle's caption: 37023 (show ...) or 37022 (hide ...), its first word.
  auto says = [&](UINT nID) { return caption().Find(CStrUtil::LoadResourceString(nID).Left(4)) >= 0; };
  EXPECT_TRUE(says(37023)) << "at once, not at the next idle pass";
  buttons->TogglePane(6703);
  tradeframe::Pump();
  EXPECT_TRUE(dock->IsShown());
  EXPECT_TRUE(report->IsWindowVisible());
  EXPECT_TRUE(says(37022));
}

// The bar is made hidden at the start with its columns not fitted yet: the
// frame's layout after its first paint fits them, or the bar's first show
// when it comes first. Both leave the widths a fit at that size gives.
class ReportPaneStartTest : public ReportPaneRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReportPaneStartTest, TheBarMadeHiddenFitsItsColumnsWhenLaidOutOrShown) {
  const bool shownFirst = GetParam();
  auto widths = [](CReportPaneImpl* impl) {
    std::vector<int> w;
    for (CZephtReportCtrl* g : {&impl->m_gridOrders, &impl->m_gridMatches})
      for (int i = 0; i < g->GetColumns()->GetCount(); ++i) w.push_back(g->GetColumns()->GetAt(i)->GetWidth());
    return w;
  };
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  CMainFrame* f = m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
  ASSERT_TRUE(f);
  CTradePaneMgr* mgr = f->GetTradePaneMgr();
  CXTPDockingPane* dock = mgr->GetTradeReportPane();
  CTradePane* pane = mgr->GetActiveTradePaneObj();
  CTradeReportPane* report = pane ? pane->GetReportDialog() : nullptr;
  ASSERT_TRUE(dock && report && report->GetSafeHwnd());
  ASSERT_FALSE(dock->IsShown()) << "the start's bar is hidden";
  CReportPaneImpl* impl = report->GetImpl();
  EXPECT_TRUE(impl->IsFitPending());
  if (shownFirst) {
    mgr->ShowPane(dock);
    EXPECT_TRUE(report->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(impl->IsFitPending()) << "fitted as it shows";
  }
  tradeframe::Pump();  // the frame's relayout of the bar
  EXPECT_FALSE(impl->IsFitPending());
  const std::vector<int> fitted = widths(impl);
  impl->FitColumns();
  EXPECT_EQ(widths(impl), fitted);
}

INSTANTIATE_TEST_SUITE_P(LaidOutOrShown, ReportPaneStartTest, ::testing::Bool());

// An order sent while the bar is hidden is listed when the bar is shown: the
// hidden bar leaves its notice, the show asks the broker again.
TEST_F(ReportPaneRunTest, AnOrderSentWhileTheBarIsHiddenIsListedWhenItIsShown) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  CXTPDockingPane* dock = f->GetTradePaneMgr()->GetTradeReportPane();
  CTradePane* pane = f->GetTradePaneMgr()->GetActiveTradePaneObj();
  CTradeReportPane* report = pane ? pane->GetReportDialog() : nullptr;
  ASSERT_TRUE(dock && report && report->GetSafeHwnd());
  ASSERT_FALSE(dock->IsShown());
  SendFromPane(f);
  tradeframe::Pump();
  ASSERT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u);
  TellOrder(report, QuillSimBroker()->Orders("0012345")[0]);
  CTradeButtonsPane* buttons = f->GetStatusBar().GetTradeButtonsPane();
  ASSERT_TRUE(buttons);
  buttons->TogglePane(6703);
  tradeframe::Pump();
  ASSERT_TRUE(report->IsWindowVisible());
  ASSERT_EQ(report->GetTask(FALSE)->GetDisplayRowCount(), 1);
  const CReportRowOrder first = report->GetTask(FALSE)->GetRowOrder(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.pOrder->m_strOrderNo, CString(QuillSimBroker()->Orders("0012345")[0].number.c_str()));
}

TEST_F(ReportPaneRunTest, AFuturesServicesBarShowsItsOneKind) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  TradeLogIn("SIMF");
  ASSERT_TRUE(DealMgr()->SetActService("SIMF"));
  CReportPaneImpl* impl = report->GetImpl();
  impl->OnServiceReady("SIMF", TRUE);
  tradeframe::Pump();
  AccInfo sel{};
  ASSERT_TRUE(impl->GetSelectedAccount(sel));
  EXPECT_STREQ(sel.id, "7654321");
  EXPECT_EQ(impl->m_nAppliedKind, 1) << "the futures lists";
  EXPECT_FALSE(report->GetDlgItem(IDC_RPT_FUTOPT)->IsWindowVisible());
}

// A query not answered in time is given up: its slot freed, the buttons
// back, one log line; its late answer is not taken.
TEST_F(ReportPaneRunTest, AQueryNotAnsweredInTimeIsGivenUp) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CReportPaneImpl* impl = report->GetImpl();
  tradeframe::Pump();
  ASSERT_TRUE(impl->Query(TRUE));
  EXPECT_FALSE(impl->m_btnQuery.IsWindowEnabled()) << "waiting for the answers";
  report->SendMessage(WM_TIMER, TIMER_RPT_TIMEOUT_ORDERS);
  EXPECT_FALSE(impl->m_btnQuery.IsWindowEnabled()) << "the fills are still asked for";
  report->SendMessage(WM_TIMER, TIMER_RPT_TIMEOUT_MATCHES);
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled()) << "the last one given up";
  EXPECT_EQ(impl->RequestSlot(0), nullptr);
  EXPECT_EQ(impl->RequestSlot(1), nullptr);
  tradeframe::Pump();
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled());
}

// The answer of a query given up comes after all: it is not taken, and the
// button waits for the other list's answer.
TEST_F(ReportPaneRunTest, TheLateAnswerOfAGivenUpQueryIsIgnored) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CReportPaneImpl* impl = report->GetImpl();
  tradeframe::Pump();
  ASSERT_TRUE(impl->Query(TRUE));
  report->SendMessage(WM_TIMER, TIMER_RPT_TIMEOUT_ORDERS);
  // Both answers were posted; the orders' arrives after its query was given up.
  MSG m;
  MSG answers[2] = {};
  int n = 0;
  while (n < 2 && ::PeekMessage(&m, report->m_hWnd, WM_TS_REQUEST_DONE, WM_TS_REQUEST_DONE, PM_REMOVE))
    answers[m.lParam == 1 ? 1 : 0] = m, ++n;
  ASSERT_EQ(n, 2);
  report->SendMessage(WM_TS_REQUEST_DONE, answers[0].wParam, answers[0].lParam);
  EXPECT_FALSE(impl->m_btnQuery.IsWindowEnabled()) << "the fills are still asked for";
  EXPECT_EQ(impl->RequestSlot(0), nullptr) << "not asked again";
  report->SendMessage(WM_TS_REQUEST_DONE, answers[1].wParam, answers[1].lParam);
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled()) << "the last one answered";
}

// Over the web service the queries do not hold the program: with the service
// stalled the 查詢 of both lists returns at once, the give-up frees the
// button, and the answers that come after it change nothing.
class ReportPaneWebRunTest : public ReportPaneRunTest {
 protected:
  const char* Carrier() const override { return "tsWend"; }
};

TEST_F(ReportPaneWebRunTest, AStalledServiceIsGivenUpAndItsLateAnswersIgnored) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CReportPaneImpl* impl = report->GetImpl();
  tradeframe::Pump();
  ASSERT_TRUE(impl->m_btnQuery.IsWindowEnabled());
  QuillSimHoldAnswers(true);
  ASSERT_TRUE(impl->Query(TRUE)) << "returned with the service stalled";
  QuillSimWaitAnswers();
  tradeframe::Pump();
  ASSERT_NE(impl->RequestSlot(0), nullptr);
  ASSERT_NE(impl->RequestSlot(1), nullptr);
  EXPECT_TRUE(impl->RequestSlot(0)->IsRunning());
  EXPECT_FALSE(impl->m_btnQuery.IsWindowEnabled()) << "both lists asked for";
  report->SendMessage(WM_TIMER, TIMER_RPT_TIMEOUT_ORDERS);
  EXPECT_FALSE(impl->m_btnQuery.IsWindowEnabled()) << "the fills are still asked for";
  report->SendMessage(WM_TIMER, TIMER_RPT_TIMEOUT_MATCHES);
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled()) << "both given up";
  EXPECT_EQ(impl->RequestSlot(0), nullptr);
  EXPECT_EQ(impl->RequestSlot(1), nullptr);
  QuillSimHoldAnswers(false);
  tradeframe::Pump();
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled());
  EXPECT_EQ(impl->RequestSlot(0), nullptr) << "not asked again";
  EXPECT_EQ(impl->RequestSlot(1), nullptr);
}

// An order sent from the pane while its query waits for the stalled service
// is taken at once; the query's answer, when it comes, lists it first.
TEST_F(ReportPaneWebRunTest, AnOrderGoesThroughWhileTheQueryWaits) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CReportPaneImpl* impl = report->GetImpl();
  tradeframe::Pump();
  QuillSimHoldAnswers(true);
  ASSERT_TRUE(impl->Query(TRUE));
  ITSRequest* waiting = impl->RequestSlot(0);
  ASSERT_NE(waiting, nullptr);
  waiting->AddRef();
  // Both lists' queries wait inside their calls, then the order is sent.
  EXPECT_TRUE(zephtest::RunsBesideHeldAnswers([&] {
    QuillSimWaitAnswers();
    SendFromPane(f);
  })) << "the order or the second query waited for the first";
  ASSERT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u) << "taken while the query waits";
  EXPECT_TRUE(waiting->IsRunning()) << "the query still waits";
  waiting->Release();
  QuillSimHoldAnswers(false);
  tradeframe::Pump();
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled());
  const CReportRowOrder first = report->GetTask(FALSE)->GetRowOrder(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.pOrder->m_strOrderNo, CString(QuillSimBroker()->Orders("0012345")[0].number.c_str()));
}

TEST_F(ReportPaneRunTest, TheLayoutFollowsTheDockingSide) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CTradeReportModeData* data = f->GetTradeReportModeData();
  // Bottom to left: both lists one above the other; left to top: side by side.
  f->GetTradePaneMgr()->SetBarDirection(0, TRUE);
  EXPECT_EQ(data->GetLayout(), 1);
  f->GetTradePaneMgr()->SetBarDirection(2, TRUE);
  EXPECT_EQ(data->GetLayout(), 2);
  // 741 toggles the side-by-side layout and the orders alone.
  report->SendMessage(WM_COMMAND, IDC_RPT_LAYOUT);
  EXPECT_EQ(data->GetLayout(), 0);
  report->SendMessage(WM_COMMAND, IDC_RPT_LAYOUT);
  EXPECT_EQ(data->GetLayout(), 2);
  tradeframe::Pump();
  Shot(f, "trade-report-split.png");
}

// Another account's order queues that account and shows the indicator;
// its command switches to it. An exchange's phase notice asks for the
// orders again when the service's settings give the exchange flags for the
// account's kind (TW for securities), and does nothing for another exchange.
TEST_F(ReportPaneRunTest, AnotherAccountIsQueuedAndAnExchangeNoticeQueriesByItsFlags) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CReportPaneImpl* impl = report->GetImpl();
  tradeframe::Pump();
  bool listed = false;
  for (const AccInfo& a : impl->GetAccounts()) listed = listed || std::strcmp(a.id, "0099999") == 0;
  ASSERT_TRUE(listed) << "demo's second securities account";

  sim::BrokerOrder other;
  other.id = 1;
  other.number = "X0001";
  const HICON quiet = impl->m_indicator.GetIcon();
  ASSERT_NE(quiet, nullptr) << "the indicator's first face";
  TellOrder(report, other, 0, "0099999");
  EXPECT_EQ(impl->GetPendingCount(), 1);
  EXPECT_TRUE(impl->m_indicator.IsWindowVisible());
  TellOrder(report, other, 0, "0099999");
  EXPECT_EQ(impl->GetPendingCount(), 1) << "queued once";
  // Blinking changes the face, never the place: a click always finds it.
  for (int tick = 0; tick < 3; ++tick) {
    report->SendMessage(WM_TIMER, TIMER_RPT_PENDING);
    EXPECT_TRUE(impl->m_indicator.IsWindowVisible()) << tick;
  }
  impl->ShowIndicatorFace(TRUE);
  EXPECT_NE(impl->m_indicator.GetIcon(), nullptr);
  EXPECT_NE(impl->m_indicator.GetIcon(), quiet) << "the second face";
  report->SendMessage(WM_COMMAND, IDC_RPT_PENDING);
  AccInfo sel{};
  ASSERT_TRUE(impl->GetSelectedAccount(sel));
  EXPECT_STREQ(sel.id, "0099999");
  EXPECT_EQ(impl->GetPendingCount(), 0);
  EXPECT_EQ(impl->m_indicator.GetIcon(), quiet) << "the blinking stopped";
  tradeframe::Pump();

  // A service's connection notice (1134 kind 8) sets the accounts up again and asks for the lists.
  ASSERT_TRUE(impl->m_btnQuery.IsWindowEnabled());
  report->SendMessage(0x46E, 8, 0);
  EXPECT_FALSE(impl->m_btnQuery.IsWindowEnabled()) << "the lists asked for";
  tradeframe::Pump();

  auto exchangeNotice = [&](const char* code) {
    QUILL_NOTIFY_RECORD rec{};
    std::strcpy(rec.serviceId, "SIMS");
    std::strcpy(rec.exchange.code, code);
    rec.exchange.nPhase = 2;
    report->SendMessage(WM_TRADE_NOTIFY, QUILL_NOTIFY_EXCHANGE, reinterpret_cast<LPARAM>(&rec));
  };
  ASSERT_TRUE(impl->m_btnQuery.IsWindowEnabled());
  exchangeNotice("TF");
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled()) << "no flags for the futures exchange: nothing asked";
  exchangeNotice("TW");
  EXPECT_FALSE(impl->m_btnQuery.IsWindowEnabled()) << "the orders asked for again";
  tradeframe::Pump();
  EXPECT_TRUE(impl->m_btnQuery.IsWindowEnabled()) << "back with the answer";
}

// A fill at the broker, told as its carrier tells it (the order's event with
// its fills): the bar with both lists shows the fill in the fills list.
TEST_F(ReportPaneRunTest, AFillAtTheBrokerReachesTheFillsList) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  f->GetTradeReportModeData()->SetLayout(2);
  report->SendMessage(WM_COMMAND, 6496);
  tradeframe::Pump();
  CReportQueryTask* fills = report->GetTask(TRUE);
  ASSERT_TRUE(fills);
  const int before = fills->GetDisplayRowCount();
  SendFromPane(f);
  tradeframe::Pump();
  ASSERT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u);
  const sim::BrokerOrder o = QuillSimBroker()->Orders("0012345")[0];
  ASSERT_TRUE(QuillSimBroker()->ForceFill(o.number, 1000, o.limit));
  tradeframe::Pump();
  TellOrder(report, QuillSimBroker()->Orders("0012345")[0], 1);
  fills = report->GetTask(TRUE);
  ASSERT_EQ(fills->GetDisplayRowCount(), before + 1) << "the fill listed";
  const CReportRowOrder fill = fills->GetRowOrder(0);
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill.pOrder->m_strOrderNo, CString(o.number.c_str()));
}

}  // namespace

// Floated and docked back at the bottom, the bar and its row of controls are
// drawn again in their new place (they painted while the new container had
// no size yet, so nothing of them reached the screen).
TEST_F(ReportPaneRunTest, DockedBackFromFloatingTheBarIsDrawnAgain) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CTradePaneMgr* mgr = f->GetTradePaneMgr();
  CXTPDockingPane* dock = mgr->GetTradeReportPane();
  CReportPaneImpl* impl = report->GetImpl();
  tradeframe::Pump();
  ASSERT_TRUE(mgr->FloatPane(dock, CRect(100, 300, 1000, 460)));
  tradeframe::Pump();
  mgr->DockPane(dock, xtpPaneDockBottom);
  ASSERT_FALSE(dock->IsFloating());
  for (CWnd* w : {static_cast<CWnd*>(report), static_cast<CWnd*>(&impl->m_btnQuery)}) {
    RECT pending{};
    EXPECT_TRUE(::GetUpdateRect(w->m_hWnd, &pending, FALSE)) << w->GetDlgCtrlID();
  }
  tradeframe::Pump();
  EXPECT_FALSE(::GetUpdateRect(impl->m_btnQuery.m_hWnd, nullptr, FALSE)) << "drawn";
}

// Dragged off its side the bar floats (the trade panes dock only at the top
// and bottom): it keeps the layout of the side it left and is laid out again
// for its frame's place and shape, its columns fitted to the new widths;
// docked back it fits the side again.
TEST_F(ReportPaneRunTest, AFloatedBarIsLaidOutForItsFrame) {
  CMainFrame* f = nullptr;
  CTradeReportPane* report = ShowReportBar(&f);
  ASSERT_TRUE(report);
  CTradePaneMgr* mgr = f->GetTradePaneMgr();
  CXTPDockingPane* dock = mgr->GetTradeReportPane();
  CReportPaneImpl* impl = report->GetImpl();
  CTradeReportModeData* data = f->GetTradeReportModeData();
  tradeframe::Pump();
  ASSERT_EQ(mgr->GetReportBarDirection(), 3);
  ASSERT_EQ(data->GetLayout(), 2);
  auto placed = [&](CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    report->ScreenToClient(&rc);
    return rc;
  };
  auto columnsWidth = [](CZephtReportCtrl& g) {
    int sum = 0;
    for (int i = 0; i < g.GetColumns()->GetCount(); ++i)
      if (g.GetColumns()->GetAt(i)->IsVisible()) sum += g.GetColumns()->GetAt(i)->GetWidth();
    return sum;
  };
  auto fitsItsPlace = [&](const char* where) {
    SCOPED_TRACE(where);
    CRect client;
    report->GetClientRect(&client);
    const CRect orders = placed(impl->m_gridOrders), matches = placed(impl->m_gridMatches);
    EXPECT_EQ(orders.left, client.left);
    EXPECT_EQ(matches.right, client.right);
    EXPECT_EQ(orders.bottom, client.bottom);
    EXPECT_EQ(matches.bottom, client.bottom);
    EXPECT_GT(orders.top, client.top) << "the control row above";
    EXPECT_NEAR(orders.Width(), matches.Width(), 2) << "the splitter in the middle";
    for (CZephtReportCtrl* g : {&impl->m_gridOrders, &impl->m_gridMatches}) {
      CRect gc;
      g->GetClientRect(&gc);
      EXPECT_LE(columnsWidth(*g), gc.Width()) << g->GetDlgCtrlID();
      EXPECT_GT(columnsWidth(*g), gc.Width() * 3 / 4) << g->GetDlgCtrlID() << " fitted";
    }
    EXPECT_TRUE(impl->m_btnQuery.IsWindowVisible());
  };
  CRect docked;
  report->GetClientRect(&docked);
  // A frame of another shape than the docked bar: narrower and taller.
  const CRect frame(40, 200, 40 + docked.Width() * 3 / 4, 200 + docked.Height() + 300);
  ASSERT_TRUE(mgr->FloatPane(dock, frame));
  tradeframe::Pump();
  ASSERT_TRUE(dock->IsFloating());
  EXPECT_EQ(mgr->GetReportBarDirection(), 3) << "the side it left";
  EXPECT_EQ(data->GetLayout(), 2);
  CRect floated;
  report->GetClientRect(&floated);
  EXPECT_LT(floated.Width(), docked.Width());
  EXPECT_GT(floated.Height(), docked.Height());
  fitsItsPlace("floating");
  mgr->DockPane(dock, xtpPaneDockBottom);
  tradeframe::Pump();
  ASSERT_FALSE(dock->IsFloating());
  EXPECT_EQ(data->GetLayout(), 2);
  fitsItsPlace("docked back");
}
