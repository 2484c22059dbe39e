// The account-query views over the simulated broker: the orders sent show in
// the order views, a row's cancel, change-price and take-off-volume buttons
// change the broker's order and the row after the re-query, fills and
// positions agree with the broker, and the answers are kept in the owner's
// result cache.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../zephTrade/TradeTestSupport.h"
#include "DealMgr.h"
#include "DialogDriver.h"
#include "LogCapture.h"
#include "OrderModify.h"
#include "OrderUtil.h"
#include "QuillSim.h"
#include "PositionListDlg.h"
#include "QueryViews.h"
#include "StockMgr2.h"
#include "VeltProxy.h"
#include "ZephtRecItemButton.h"
#include "RegionLibrary.h"
#include "TimeZoneScope.h"

namespace {

// The tabbed view a query view lives in: it shows one view and keeps the records.
class FakeOwner : public CWnd, public IViewOwner {
 public:
  // Open sets this to the view it has just made, so GetActiveTabWindow names that view as the
  // shown one.
  HWND active = NULL;
  // Plain values behind the owner interface: the getters return hold, kind and sel, and the
  // setters write value and sel, so a test can read back what a view told its owner.
  int hold = 0, kind = 0, value = 0, sel = 0;
  // A real record store rather than a stub. It belongs to the owner, so kept answers outlive the
  // views and a view made later can find them.
  CQueryRecordStore store;
  HWND GetActiveTabWindow() const override { return active; }
  int GetOwnerPageKind() const override { return kind; }
  void SetOwnerValue(int nValue) override { value = nValue; }
  int GetOwnerHoldFlag() const override { return hold; }
  int GetOwnerCurSel() const override { return sel; }
  void SelectOwnerTab(int nIndex) override { sel = nIndex; }
  std::vector<std::shared_ptr<QueryRecord>> FindResultCache(LPCSTR lpszKey) const override {
    return store.FindByName(lpszKey);
  }
  BOOL AddResultCache(const std::shared_ptr<QueryRecord>& p) override { return store.Add(p); }
};

// Every test starts logged in to SIMS and SIMF with SIMS active, an owner window on the screen and
// money in both accounts. Views are remembered by window handle, and teardown removes whatever is
// left of them.
class QueryViewsTest : public tradetest::TradeFixture {
 protected:
  // The order matters: the resource handle is saved before it is replaced, the owner window exists
  // before the deal manager is given its handle, and both logins come before SIMS is made active.
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, NULL, NULL));
    ASSERT_TRUE(DealMgr()->Init(m_owner.GetSafeHwnd()));
    LogIn("SIMS");
    LogIn("SIMF");
    ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
    // Money for every order of the tests.
    QuillSimBroker()->AddMoney("0012345", 1000000000000LL);
    QuillSimBroker()->AddMoney("7654321", 1000000000000LL);
  }
  // Views go first, while the deal manager and their parent window still exist. The modify runner
  // and the active service are static, so without the reset they would carry over into the next
  // test.
  void TearDown() override {
    CViewWendQueryBase::SetModifyRunnerForTest(nullptr);
    DestroyViews();
    DealMgr()->Term();
    CDealMgr::SetActServiceTSID("");
    m_owner.DestroyWindow();
    AfxSetResourceHandle(m_oldRes);
    TradeFixture::TearDown();
  }
  // Destroys what is left of the opened views and handles the messages that leaves behind. A test
  // may have destroyed a view itself, which is why each handle is checked first. Pointers returned
  // by Open must not be used after this call.
  void DestroyViews() {
    for (HWND h : m_views)
      if (::IsWindow(h)) ::DestroyWindow(h);
    m_views.clear();
    tradetest::Pump();
  }
  // A view made as the trade view makes it, shown in the owner, its query answered.
  template <class View>
  View* Open() {
    // The owner pointer, the view ID and the active handle are in place before WM_INITIALUPDATE
    // starts the view's work. That message is sent, not posted, so its handler has returned before
    // Settle begins to wait.
    auto* view = new View;
    view->m_pOwner = &m_owner;
    // A failed creation gives nullptr, which is why the callers assert on the result before using
    // it. Every view gets the same child ID, 0xE901, so tests destroy one view before they open
    // the next kind.
    if (!view->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 1000, 600), &m_owner, 0xE900 + 1, nullptr)) return nullptr;
    view->SetViewID(0);
    view->ShowWindow(SW_SHOW);
    m_owner.active = view->GetSafeHwnd();
    m_views.push_back(view->GetSafeHwnd());
    view->SendMessage(WM_INITIALUPDATE);
    Settle(view);
    return view;
  }
  // Every posted notice and answer handled.
  void Settle(CViewWendQueryBase* view) {
    // The view counts as settled only if it is idle and still has no query pending after one more
    // pump, since a message handled there may start another query. After 50 rounds it gives up
    // silently, and the caller's expectations then show the unfinished state.
    for (int i = 0; i < 50; ++i) {
      tradetest::Pump();
      if (view->GetPendingCount() == 0 && !view->IsRequeryPending()) {
        tradetest::Pump();
        if (view->GetPendingCount() == 0) return;
      }
    }
  }
  // Builds a securities order for account 0012345 on SIMS; the futures and overseas tests
  // overwrite the service and account. The volume is in shares, so 1000 is one lot of 2330.TW. The
  // caller owns the result, normally until it hands it to Send.
  COrder* Order(char side, double price, int vol, const char* symbol = "2330.TW") {
    auto* o = new COrder;
    o->m_strTSID = "SIMS";
    o->m_strAccount = "0012345";
    o->m_strSymbolID = symbol;
    o->m_cBS = side;
    o->m_dPrice = price;
    o->m_nVol = vol;
    return o;
  }
  // Takes over the order: the array holds only the pointer, and the order is deleted once
  // SendOrder has returned. A caller must not touch it afterwards and reads the result from the
  // broker or a view instead.
  void Send(COrder* o) {
    CTypedPtrArray<CPtrArray, COrder*> orders;
    orders.Add(o);
    int sent = 0;
    ASSERT_EQ(DealMgr()->SendOrder(orders, AUTH_OPTION(0, TRUE), &sent, &m_owner), 1) << (LPCSTR)o->m_strErrMsg;
    delete o;
  }
  // A click of a row's button, as the grid tells the view.
  int Click(CViewWendQueryBase* view, int nRow, int nCommand) {
    CXTPReportRows* rows = view->GetGrid()->GetRows();
    if (!rows || nRow >= rows->GetCount()) return -1;
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = view->GetGrid()->GetSafeHwnd();
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.pRow = rows->GetAt(nRow);
    // The command number travels in the x field of the point, so no real mouse position is needed.
    nm.pt.x = nCommand;
    return view->RunRowCommand(&nm, nullptr);
  }
  // The row whose order has the number; -1 when none.
  int RowOf(CViewWendQueryBase* view, const std::string& number) {
    CXTPReportRows* rows = view->GetGrid()->GetRows();
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
      auto* rec = dynamic_cast<CStockTradeRec*>(rows->GetAt(i)->GetRecord());
      if (rec && rec->GetOrder() && rec->GetOrder()->m_strOrderNo == number.c_str()) return i;
    }
    return -1;
  }
  // The order belongs to the row's record. Use the pointer at once and fetch it again after a
  // re-query rather than keeping it.
  const COrder* OrderOf(CViewWendQueryBase* view, const std::string& number) {
    const int row = RowOf(view, number);
    if (row < 0) return nullptr;
    return dynamic_cast<CStockTradeRec*>(view->GetGrid()->GetRows()->GetAt(row)->GetRecord())->GetOrder();
  }

  // Shared body of the futures and option tests, run over both carriers; the symbol decides which
  // contract is traded.
  void FuturesOrdersChangeAndCancel(const char* symbol);

  HINSTANCE m_oldRes = nullptr;
  FakeOwner m_owner;
  // Handles rather than pointers, so a view that is already gone can be recognised with IsWindow.
  std::vector<HWND> m_views;
};

TEST_F(QueryViewsTest, TheOrderViewListsTheOrdersSentForTheAccount) {
  // A buy on this side of the book, below the best price, rests unfilled. Both orders are
  // therefore still open and must carry the cancel flag.
  const double bid = Level("2330.TW", false, 2);
  Send(Order('B', bid, 1000));
  Send(Order('B', bid, 2000));
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetAccountCtrl().GetCount(), 2) << "the service's two securities accounts";
  const std::vector<sim::BrokerOrder> broker = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(broker.size(), 2u);
  std::vector<const COrder*> rows = view->GetRowOrders();
  ASSERT_EQ(rows.size(), 2u);
  // Rows are matched to the broker's orders by number, so the test does not depend on the order in
  // which the view lists them.
  for (const sim::BrokerOrder& b : broker) {
    const COrder* o = OrderOf(view, b.number);
    ASSERT_NE(o, nullptr) << b.number;
    EXPECT_EQ(o->m_nVol, b.request.quantity);
    EXPECT_EQ(o->m_nRemainVol, b.remaining);
    EXPECT_TRUE(o->m_nActionFlag & ORDER_ACT_CANCEL);
  }
  // The answer is kept in the owner under the view's class.
  std::vector<std::shared_ptr<QueryRecord>> kept = m_owner.store.FindByName("CViewWendStockQueryOrder");
  ASSERT_EQ(kept.size(), 1u);
  // The record's second text is the account the answer belongs to; the first only has to be
  // filled.
  EXPECT_EQ(kept[0]->m_strTextB, "0012345");
  EXPECT_FALSE(kept[0]->m_strTextA.IsEmpty());
}

// The query time is told by the market's clock, which the orders' times
// follow (the stepped market's day is not the machine's).
TEST_F(QueryViewsTest, TheQueryTimeIsTheMarketsClock) {
  Send(Order('B', Level("2330.TW", false, 2), 1000));
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  const int date = VeltGetServerDate(), hms = VeltGetServerTime();
  ASSERT_GT(date, 0);
  CString shown;
  view->GetStatusLabel().GetWindowText(shown);
  CString expected;
  // Date and time are packed decimals: 20260105 splits into 2026, 01 and 05, and 100000 into 10
  // and 00. Seconds are left out, so the text is compared to the minute only.
  expected.Format("%04d/%02d/%02d %02d:%02d", date / 10000, date / 100 % 100, date % 100, hms / 10000,
                  hms / 100 % 100);
  EXPECT_NE(shown.Find(expected), -1) << (LPCSTR)shown;
}

TEST_F(QueryViewsTest, CancelChangePriceAndTakeOffVolumeChangeTheBrokersOrderAndTheRow) {
  // Level 3 leaves a lower level free for the price change, and the changed order still rests.
  const double bid = Level("2330.TW", false, 3);
  Send(Order('B', bid, 3000));
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  const std::string number = QuillSimBroker()->Orders("0012345").at(0).number;

  // Change price: the dialog takes a new price, the library's confirmation sends it.
  const double lower = Level("2330.TW", false, 4);
  // The runner is a lambda without captures, which can reach a static local but not an automatic
  // one.
  static double s_price;
  s_price = lower;
  CViewWendQueryBase::SetModifyRunnerForTest([](COrder& o, BOOL, int type, CWnd*) -> INT_PTR {
    // Modify type 1 marks a price change and 0 a volume change; the runner sets it in place of the
    // dialog, along with the edited field of the order.
    COrderModifyBase::m_nModifyType = 1;
    o.m_dPrice = s_price;
    return IDOK;
  });
  {
    // The driver answers one dialog with OK and counts it in Ran. Its scope ends before Settle, so
    // it covers just the click's own confirmation.
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(Click(view, RowOf(view, number), 6902), 2);
    EXPECT_EQ(d.Ran(), 1u) << "the library asked to confirm";
  }
  Settle(view);
  sim::BrokerOrder b;
  ASSERT_TRUE(QuillSimBroker()->FindOrder(number, b));
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol("2330.TW");
  // The broker keeps prices as scaled integers: with two decimals, 995.5 is 99550. Rounding is
  // needed because the product may land just under the whole number, and a plain cast would then
  // lose one.
  EXPECT_EQ(b.limit, static_cast<int32_t>(std::lround(lower * std::pow(10.0, s->decimals))));
  ASSERT_NE(OrderOf(view, number), nullptr);
  EXPECT_DOUBLE_EQ(OrderOf(view, number)->m_dPrice, lower) << "the row after the re-query";

  // Take off one lot: the new open volume is what was open less it.
  CViewWendQueryBase::SetModifyRunnerForTest([](COrder& o, BOOL, int type, CWnd*) -> INT_PTR {
    // Command 6903 opens the dialog on the volume, type 0.
    EXPECT_EQ(type, 0);
    COrderModifyBase::m_nModifyType = 0;
    // The order carries the volume that is to stay open, not the amount taken off: 3000 - 1000 =
    // 2000, which both the broker and the row must show.
    o.m_nVol = o.m_nRemainVol - 1000;
    return IDOK;
  });
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(Click(view, RowOf(view, number), 6903), 2);
  }
  Settle(view);
  ASSERT_TRUE(QuillSimBroker()->FindOrder(number, b));
  EXPECT_EQ(b.remaining, 2000);
  EXPECT_EQ(OrderOf(view, number)->m_nRemainVol, 2000);

  // A cancelled dialog sends nothing and asks for no confirmation.
  CViewWendQueryBase::SetModifyRunnerForTest([](COrder&, BOOL, int, CWnd*) -> INT_PTR { return IDCANCEL; });
  {
    // The driver stands ready although no dialog is expected: an unwanted confirmation would be
    // answered and counted, so the test would fail on the count instead of hanging.
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(Click(view, RowOf(view, number), 6902), 9);
    EXPECT_EQ(d.Ran(), 0u);
  }
  ASSERT_TRUE(QuillSimBroker()->FindOrder(number, b));
  EXPECT_EQ(b.remaining, 2000);

  // Cancel: the broker's order ends and the row can take no command.
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    // The runner set above still answers IDCANCEL, yet the command goes through, so a cancel does
    // not pass through the modify dialog.
    EXPECT_EQ(Click(view, RowOf(view, number), 6901), 2);
  }
  Settle(view);
  ASSERT_TRUE(QuillSimBroker()->FindOrder(number, b));
  EXPECT_EQ(b.state, sim::OrderState::Cancelled);
  ASSERT_NE(OrderOf(view, number), nullptr);
  // Both bits must be gone, since a cancelled order can be neither cancelled again nor changed.
  EXPECT_EQ(OrderOf(view, number)->m_nActionFlag & (ORDER_ACT_CANCEL | ORDER_ACT_CHANGE), 0);
  EXPECT_EQ(Click(view, RowOf(view, number), 6901), 0) << "a cancelled order takes no cancel";
}

// The user's way: a press and release of the mouse on the row's 刪單 in the
// painted grid, the library's confirmation answered, then the mouse moving on
// over the grid while the row is made anew.
TEST_F(QueryViewsTest, ACancelClickedInTheGridEndsTheOrderAndTheViewGoesOn) {
  const double bid = Level("2330.TW", false, 3);
  Send(Order('B', bid, 1000));
  // The second order is left alone. It keeps another row in the grid, and the count of 2 at the
  // end shows that the cancel neither drops nor adds an order.
  Send(Order('B', bid, 2000));
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  const std::string number = QuillSimBroker()->Orders("0012345")[0].number;
  CZephtReportCtrl* grid = view->GetGrid();
  // Paints at once instead of waiting for a paint message, so the rows are laid out before they
  // are asked for rectangles and hit tests.
  grid->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  // The first button of the row's strip (刪單: the cancel comes first).
  auto buttonAt = [&](int nRow) {
    CXTPReportRow* row = grid->GetRows()->GetAt(nRow);
    const CRect rc = row->GetRect();
    // Walks along the middle of the row one pixel at a time until the hit test meets the button
    // item, then returns a point 4 pixels inside its left edge. A row without buttons gives (-1,
    // -1), which the caller's assertion on x catches.
    for (int x = rc.left; x < rc.right; ++x) {
      CRect item;
      if (dynamic_cast<CZephtRecItemTextButtons*>(row->HitTest(CPoint(x, rc.CenterPoint().y), &item)))
        return CPoint(item.left + 4, rc.CenterPoint().y);
    }
    return CPoint(-1, -1);
  };
  auto press = [&](CPoint pt) {
    // The messages are sent, not posted, so each is fully handled before the next, in the order a
    // real click produces them.
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    grid->SendMessage(WM_MOUSEMOVE, 0, at);
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    grid->SendMessage(WM_LBUTTONUP, 0, at);
  };
  const int row = RowOf(view, number);
  ASSERT_GE(row, 0);
  const CPoint pt = buttonAt(row);
  ASSERT_GE(pt.x, 0) << "the row shows its buttons";
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    press(pt);  // focuses the row
    press(pt);
    // Two presses but one confirmation: the first press must not run the command.
    EXPECT_EQ(d.Ran(), 1u) << "the library asked to confirm";
  }
  // Moves and pumps alternate, so the cancel's notices and the new answer can arrive while the
  // mouse is still over the row being changed.
  for (int i = 0; i < 5; ++i) {
    grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x + i, pt.y));
    tradetest::Pump();
  }
  Settle(view);
  sim::BrokerOrder b;
  ASSERT_TRUE(QuillSimBroker()->FindOrder(number, b));
  EXPECT_EQ(b.state, sim::OrderState::Cancelled);
  ASSERT_TRUE(::IsWindow(view->GetSafeHwnd()));
  ASSERT_NE(OrderOf(view, number), nullptr);
  EXPECT_EQ(OrderOf(view, number)->m_nActionFlag & ORDER_ACT_CANCEL, 0);
  // A full repaint after the row has changed makes the grid draw from its current records, so a
  // stale one would show up here.
  grid->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), 2u);
}

TEST_F(QueryViewsTest, AFillRemakesOnlyItsOrdersRowAfterOneQuery) {
  const double bid = Level("2330.TW", false, 3);
  for (int i = 0; i < 3; ++i) Send(Order('B', bid, 2000));
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  CXTPReportRecords* recs = view->GetGrid()->GetRecords();
  ASSERT_EQ(recs->GetCount(), 3);
  // The addresses are noted before the fill and only compared afterwards. Equal addresses prove
  // that a record or order was kept rather than made again with the same content.
  std::vector<CXTPReportRecord*> rows;
  std::vector<COrder*> orders;
  for (int i = 0; i < 3; ++i) {
    rows.push_back(recs->GetAt(i));
    orders.push_back(dynamic_cast<CStockTradeRec*>(recs->GetAt(i))->GetOrder());
  }
  const std::string filled(orders[1]->m_strOrderNo);
  sim::BrokerOrder b;
  ASSERT_TRUE(QuillSimBroker()->FindOrder(filled, b));
  const int queries = view->GetQueryCount();
  // 1000 of the 2000 shares fill at the order's own limit, which leaves matched and open volume at
  // 1000 each, one lot in either cell.
  ASSERT_TRUE(QuillSimBroker()->ForceFill(filled, 1000, b.limit));
  Settle(view);
  // A fill may raise several notices; the view must gather them into a single query, not send one
  // for each.
  EXPECT_EQ(view->GetQueryCount(), queries + 1) << "the fill's notices ask for one query";
  ASSERT_EQ(recs->GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(recs->GetAt(i), rows[i]) << "row " << i << " stays";
  EXPECT_EQ(dynamic_cast<CStockTradeRec*>(recs->GetAt(0))->GetOrder(), orders[0]) << "an unchanged row keeps its order";
  EXPECT_EQ(dynamic_cast<CStockTradeRec*>(recs->GetAt(2))->GetOrder(), orders[2]);
  const COrder* o = OrderOf(view, filled);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->m_nMatchVol, 1000);
  EXPECT_EQ(o->m_nRemainVol, 1000);
  // The cells of the filled row are made again: matched and open lots.
  EXPECT_EQ(recs->GetAt(1)->GetItem(8)->GetCaption(nullptr), "1");
  EXPECT_EQ(recs->GetAt(1)->GetItem(10)->GetCaption(nullptr), "1");
  EXPECT_EQ(recs->GetAt(0)->GetItem(8)->GetCaption(nullptr), "0");
  // A new order changes the count: the answer replaces the rows.
  Send(Order('B', bid, 1000));
  Settle(view);
  // Three orders and the new one. The old record pointers are not used from here on, since this
  // answer replaces the rows.
  EXPECT_EQ(view->GetRowOrders().size(), 4u);
}

// The futures views' rows: two orders, 6902 changes the resting one's price
// and 6901 cancels it; the fill and the position show.
void QueryViewsTest::FuturesOrdersChangeAndCancel(const char* symbol) {
  ASSERT_TRUE(DealMgr()->SetActService("SIMF"));
  // Starts from the securities order and overwrites its service, account and trade fields, so only
  // side, price and volume differ between the two orders.
  auto future = [&](char side, double price, int vol) {
    COrder* o = Order(side, price, vol, symbol);
    o->m_strTSID = "SIMF";
    o->m_strAccount = "7654321";
    o->m_nDealKind = 1;
    o->m_nTradeType = 5;
    return o;
  };
  Send(future('B', Level(symbol, true, 0), 2));   // fills
  Send(future('B', Level(symbol, false, 3), 3));  // rests
  auto* orders = Open<CViewWendFutOptQueryOrder>();
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->GetRowOrders().size(), 2u);
  std::string resting;
  // The filled order has nothing left open, so the one with remaining volume is the resting one.
  for (const sim::BrokerOrder& b : QuillSimBroker()->Orders("7654321"))
    if (b.remaining > 0) resting = b.number;
  ASSERT_FALSE(resting.empty());
  // Index points with the symbol's own decimals.
  const sim::Symbol* tx = m_market->GetUniverse().FindSymbol(symbol);
  ASSERT_TRUE(tx);
  CString price;
  // The cell is compared as text, so the number of decimals counts: with none, 23000 must read
  // "23000" and not "23000.00".
  price.Format("%.*f", tx->decimals, Level(symbol, false, 3));
  EXPECT_EQ(orders->GetGrid()->GetRows()->GetAt(RowOf(orders, resting))->GetRecord()->GetItem(6)->GetCaption(nullptr),
            price);
  const double lower = Level(symbol, false, 4);
  static double s_price;
  // Assigned on each call, not in the declaration. A static initialiser runs once, so a second
  // call with another symbol would keep the first symbol's price.
  s_price = lower;
  CViewWendQueryBase::SetModifyRunnerForTest([](COrder& o, BOOL futopt, int, CWnd*) -> INT_PTR {
    // The flag tells the dialog that this is a futures or option order; the overseas test expects
    // it to be false.
    EXPECT_TRUE(futopt);
    COrderModifyBase::m_nModifyType = 1;
    o.m_dPrice = s_price;
    return IDOK;
  });
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(Click(orders, RowOf(orders, resting), 6902), 2);
  }
  Settle(orders);
  ASSERT_NE(OrderOf(orders, resting), nullptr);
  EXPECT_DOUBLE_EQ(OrderOf(orders, resting)->m_dPrice, lower);
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(Click(orders, RowOf(orders, resting), 6901), 2);
  }
  Settle(orders);
  sim::BrokerOrder b;
  ASSERT_TRUE(QuillSimBroker()->FindOrder(resting, b));
  EXPECT_EQ(b.state, sim::OrderState::Cancelled);
  // The order view goes before the fill view is opened; the orders pointer is dead from here on.
  DestroyViews();

  auto* fills = Open<CViewWendFutOptQueryMatch>();
  ASSERT_NE(fills, nullptr);
  // Compared with the broker's own count and not a fixed number, since one order may fill in
  // several parts.
  EXPECT_EQ(fills->GetRowOrders().size(), QuillSimBroker()->Fills("7654321").size());
  ASSERT_FALSE(fills->GetRowOrders().empty());
  DestroyViews();
  auto* oi = Open<CViewWendFutOptQueryOI>();
  ASSERT_NE(oi, nullptr);
  // Beside it, the contract and the spread (one two-leg row) 7654321 started with.
  ASSERT_EQ(oi->GetRowOrders().size(), 3u);
  const COrder* held = nullptr;
  for (const COrder* o : oi->GetRowOrders())
    if (o->m_strSymbolID == symbol) held = o;
  ASSERT_NE(held, nullptr);
  // Just the filled order's 2 contracts; the resting order for 3 was cancelled before any of it
  // filled.
  EXPECT_EQ(held->m_nHoldVol, 2);
  EXPECT_EQ(held->m_cBS, 'S') << "the order that closes a long position sells";
}

TEST_F(QueryViewsTest, FuturesOrdersChangeAndCancelAndTheirFillAndPositionShow) {
  FuturesOrdersChangeAndCancel("TXF202601.TF");
}

// The same over the broker's web service through tsWend, as the install
// image carries it: no request of the views takes the direct carrier.
class QueryViewsWebTest : public QueryViewsTest {
 protected:
  // Carrier and library directory are chosen before the base set-up, because that is where the
  // logins happen and they must already go over the web service.
  void SetUp() override {
    m_log = std::make_unique<zephtest::LogCapture>();  // before the carrier: the program's main log
    QuillSimSetCarrier("tsWend");
    QuillSimSetLibraryDir(ZEPH_TEST_INSTALL_DIR);
    QueryViewsTest::SetUp();
  }
  // The base tears down first, while the web carrier is still in place for it; only then are the
  // carrier and directory put back to their defaults for later tests.
  void TearDown() override {
    QueryViewsTest::TearDown();
    QuillSimSetCarrier(nullptr);
    QuillSimSetLibraryDir(nullptr);
  }
  // Held by pointer so the capture can begin inside SetUp. It lasts as long as the fixture, so a
  // test can read the text after its views are gone.
  std::unique_ptr<zephtest::LogCapture> m_log;
};

TEST_F(QueryViewsWebTest, FuturesOrdersChangeAndCancelOverTheFuturesPages) {
  FuturesOrdersChangeAndCancel("TXF202601.TF");
  const std::string text = m_log->Text();
  EXPECT_EQ(text.find("goes through the direct carrier"), std::string::npos) << text;
  // One page each for the query, the change and the cancel. Finding all three shows that every
  // step of the shared body went over the web, not just that the direct carrier was absent.
  for (const char* page : {"efQueryAll.aspx user=demo", "efModifyOrder.aspx user=demo", "efMultiCancelOrder.aspx user=demo"})
    EXPECT_NE(text.find(std::string("web service: ") + page), std::string::npos) << page;
}

TEST_F(QueryViewsWebTest, OptionOrdersChangeAndCancelOverTheFuturesPages) {
  FuturesOrdersChangeAndCancel("TXO202601C23000.TF");
  const std::string text = m_log->Text();
  EXPECT_EQ(text.find("goes through the direct carrier"), std::string::npos) << text;
}

// The overseas views: orders in shares, changed by 6918 and cancelled by
// 6901; the holding with the shares bought.
TEST_F(QueryViewsTest, OverseasOrdersChangeAndCancelAndTheHoldingShowsWhatFilled) {
  // The fixture logs in to the securities and futures services only, so this test adds the
  // overseas login and its money itself.
  LogIn("SIMH");
  ASSERT_TRUE(DealMgr()->SetActService("SIMH"));
  QuillSimBroker()->AddMoney("8800123", 1000000000000LL);
  auto hk = [&](char side, double price, int vol) {
    COrder* o = Order(side, price, vol, "0700.HK");
    o->m_strTSID = "SIMH";
    o->m_strAccount = "8800123";
    o->m_nTradeType = 0;  // whole lots, in shares
    return o;
  };
  Send(hk('B', Level("0700.HK", true, 0), 200));   // fills
  Send(hk('B', Level("0700.HK", false, 3), 300));  // rests
  auto* orders = Open<CViewWendHKQueryOrder>();
  ASSERT_NE(orders, nullptr);
  ASSERT_EQ(orders->GetRowOrders().size(), 2u);
  std::string resting;
  for (const sim::BrokerOrder& b : QuillSimBroker()->Orders("8800123"))
    if (b.remaining > 0) resting = b.number;
  ASSERT_FALSE(resting.empty());
  const int row = RowOf(orders, resting);
  ASSERT_GE(row, 0);
  CXTPReportRecord* rec = orders->GetGrid()->GetRows()->GetAt(row)->GetRecord();
  // The cell shows the volume as it is, unlike the securities view, where 1000 shares read "1".
  EXPECT_EQ(rec->GetItem(7)->GetCaption(nullptr), CString("300")) << "shares, not lots";
  EXPECT_EQ(rec->GetItem(13)->GetCaption(nullptr), CString("HKD"));
  // Neither a runner nor a dialog driver is set up at this point: the command has to be refused
  // before anything is asked.
  EXPECT_EQ(Click(orders, row, 6902), 0) << "an overseas order takes its own change";
  static double s_price;
  s_price = Level("0700.HK", false, 4);
  CViewWendQueryBase::SetModifyRunnerForTest([](COrder& o, BOOL futopt, int type, CWnd*) -> INT_PTR {
    EXPECT_FALSE(futopt);
    EXPECT_EQ(type, 1) << "opens on the price";
    COrderModifyBase::m_nModifyType = 1;
    o.m_dPrice = s_price;
    return IDOK;
  });
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    // The row index found earlier is still good here because nothing has re-queried since; after
    // Settle it is looked up again.
    EXPECT_EQ(Click(orders, row, 6918), 2);
  }
  Settle(orders);
  ASSERT_NE(OrderOf(orders, resting), nullptr);
  EXPECT_DOUBLE_EQ(OrderOf(orders, resting)->m_dPrice, s_price);
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(Click(orders, RowOf(orders, resting), 6901), 2);
  }
  Settle(orders);
  sim::BrokerOrder b;
  ASSERT_TRUE(QuillSimBroker()->FindOrder(resting, b));
  EXPECT_EQ(b.state, sim::OrderState::Cancelled);
  DestroyViews();

  auto* holdings = Open<CViewWendHKHolding>();
  ASSERT_NE(holdings, nullptr);
  ASSERT_EQ(holdings->GetRowOrders().size(), 2u) << "0700.HK and 0005.HK";
  EXPECT_EQ(holdings->GetRowOrders()[0]->m_strSymbolID, CString("0700.HK"));
  // The 300 shares of the cancelled order never filled and so do not count: 200 + 200 = 400.
  EXPECT_EQ(holdings->GetRowOrders()[0]->m_nHoldVol, 400) << "demo's 200 and the 200 bought";
  EXPECT_EQ(holdings->GetGrid()->GetRows()->GetAt(0)->GetRecord()->GetItem(2)->GetCaption(nullptr), CString("HKD"));
}

TEST_F(QueryViewsTest, FillsAndHoldingsAgreeWithTheBroker) {
  Send(Order('B', Level("2330.TW", true, 0), 2000));
  auto* fills = Open<CViewWendStockQueryMatch>();
  ASSERT_NE(fills, nullptr);
  const std::vector<sim::BrokerFill> bf = QuillSimBroker()->Fills("0012345");
  ASSERT_FALSE(bf.empty());
  EXPECT_EQ(fills->GetRowOrders().size(), bf.size());
  int matched = 0;
  // One order may be filled in several parts, so the volumes are added up and only the sum has to
  // be 2000.
  for (const COrder* o : fills->GetRowOrders()) matched += o->m_nMatchVol;
  EXPECT_EQ(matched, 2000);
  DestroyViews();
  auto* holdings = Open<CViewWendStockHolding>();
  ASSERT_NE(holdings, nullptr);
  int held = 0;
  for (const COrder* o : holdings->GetRowOrders())
    if (o->m_strSymbolID == "2330.TW") held += o->m_nHoldVol;
  int broker = 0;
  for (const sim::Position& p : QuillSimBroker()->Positions("0012345"))
    if (p.holding.symbol == "2330.TW") broker += static_cast<int>(p.holding.quantity);
  EXPECT_EQ(held, broker);
  // At least 2000, because the account may have held the stock before this purchase.
  EXPECT_GE(held, 2000);
}

TEST_F(QueryViewsTest, QuotesMoveTheHoldingsLastPriceAndResultAsTheBrokerValuesThem) {
  // The market data service's records reach the stock manager as the data
  // manager forwards them after the data login.
  WNDCLASSA wc{};
  // Other messages go to the default handler. A data notice is unpacked into the local buffer and
  // forwarded with its kind.
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m != WM_DATA_NOTIFY) return DefWindowProcA(h, m, w, l);
    unsigned char rec[kVeltNotifySize] = {};
    int kind = 0;
    // Sent, not posted: the record lives on this function's stack and is gone once the handler
    // returns.
    if (VeltGetNotify(l, rec, &kind)) SendMessageA(StockMgr()->GetSafeHwnd(), WM_DATA_NOTIFY, kind, reinterpret_cast<LPARAM>(rec));
    return 0;
  };
  wc.lpszClassName = "QueryViewsTestData";
  RegisterClassA(&wc);
  HWND data = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(VeltSInit(data, 1, "peloWend", "", 3));
  // Cleans up even when an assertion leaves the test early. The data service is stopped before its
  // window is destroyed, so it has no dead window to notify.
  struct DataFini {
    HWND h;
    ~DataFini() {
      VeltSFini();
      DestroyWindow(h);
    }
  } fini{data};
  Send(Order('B', Level("2330.TW", true, 0), 2000));
  auto* holdings = Open<CViewWendStockHolding>();
  ASSERT_NE(holdings, nullptr);
  // Finds the record anew on each call and gives nullptr when the symbol has no row, so no record
  // pointer is kept across a refresh.
  auto row = [&]() -> CXTPReportRecord* {
    CXTPReportRecords* recs = holdings->GetGrid()->GetRecords();
    for (int i = 0; i < recs->GetCount(); ++i)
      if (auto* r = dynamic_cast<CStockTradeRec*>(recs->GetAt(i)); r && r->GetOrder()->m_strSymbolID == "2330.TW") return r;
    return nullptr;
  };
  ASSERT_NE(row(), nullptr);
  EXPECT_GE(StockMgr()->GetStockKeyRefCount("2330.TW"), 1) << "the row holds its symbol's quote key";
  // The text is copied before the market moves, so it can be compared with the cell afterwards.
  const CString before = row()->GetItem(5)->GetCaption(nullptr);
  // The market moves on: its quotes reach the view through the stock manager.
  m_market->GetClock().SetStepped(tradetest::Tw(tradetest::kDay, 130000));
  m_market->Step();
  // The quote is expected to change this order in place: the wait below watches the same object
  // instead of fetching the row again.
  const COrder* o = dynamic_cast<CStockTradeRec*>(row())->GetOrder();
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol("2330.TW");
  const sim::Quote q = m_market->QuoteAt(s->index, tradetest::Tw(tradetest::kDay, 130000));
  // Before the first trade the last price is zero, and the reference price stands in for it. The
  // integer is then scaled down by the symbol's decimals.
  const double last = (q.last ? q.last : q.reference) / std::pow(10.0, s->decimals);
  // The proxy's thread posts the quote: wait for it to be handled.
  for (int i = 0; i < 5000 && o->m_dLast != last; ++i) {
    tradetest::Pump();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  EXPECT_DOUBLE_EQ(o->m_dLast, last);
  EXPECT_NE(row()->GetItem(5)->GetCaption(nullptr), before) << "the last price cell follows the quote";
  double broker = 0;
  // The broker keeps the result in ten-thousandths, so 12345678 is 1234.5678.
  for (const sim::Position& p : QuillSimBroker()->Positions("0012345"))
    if (p.holding.symbol == "2330.TW") broker += p.unrealised / 10000.0;
  double shown = 0;
  for (const COrder* h : holdings->GetRowOrders())
    if (h->m_strSymbolID == "2330.TW") shown += h->m_dUnrealised;
  // Half a currency unit of tolerance covers rounding between the two calculations; the cell
  // itself shows no decimals.
  EXPECT_NEAR(shown, broker, 0.5);
  EXPECT_EQ(row()->GetItem(6)->GetCaption(nullptr), COrderUtil::ConvertNumber(o->m_dUnrealised, 0));
  // Destroyed here rather than at teardown, because the key count can only be checked once the
  // view has let go. DestroyViews later skips the dead handle.
  holdings->DestroyWindow();
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount("2330.TW"), 0) << "its keys are given back";
}

TEST_F(QueryViewsTest, ACachedAnswerComesBackWhenTheViewIsMadeAgain) {
  Send(Order('B', Level("2330.TW", false, 2), 1000));
  auto* first = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->GetRowOrders().size(), 1u);
  DestroyViews();
  // Made again without a connection to query: the kept answer shows.
  auto* view = static_cast<CViewWendStockQueryOrder*>(RUNTIME_CLASS(CViewWendStockQueryOrder)->CreateObject());
  view->m_pOwner = &m_owner;
  ASSERT_TRUE(view->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 800, 400), &m_owner, 0xE901, nullptr));
  // Registered by hand, as Open would do, so teardown destroys this view too.
  m_views.push_back(view->GetSafeHwnd());
  EXPECT_TRUE(view->RestoreResultCache());
  ASSERT_EQ(view->GetRowOrders().size(), 1u);
  EXPECT_EQ(view->GetRowOrders()[0]->m_strOrderNo, QuillSimBroker()->Orders("0012345").at(0).number.c_str());
}

TEST_F(QueryViewsTest, ALogoutEmptiesTheViewAndItsAccounts) {
  Send(Order('B', Level("2330.TW", false, 2), 1000));
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetRowOrders().size(), 1u);
  // Only the view is told; the session itself stays logged in, so the emptying is the view's own
  // doing.
  view->OnTradeConnChanged("SIMS", FALSE);
  EXPECT_EQ(view->GetAccountCtrl().GetCount(), 0);
  EXPECT_TRUE(view->GetRowOrders().empty());
  EXPECT_EQ(view->GetSelectedAccount(), nullptr);
}

// One user logs out and another logs in to the same service: the view lists
// only the second user's account, and neither the first user's rows, nor its
// last account, nor the answers kept for it come back.
TEST_F(QueryViewsTest, AnotherUsersLoginShowsNoneOfTheFirstUsersAccountsOrAnswers) {
  Send(Order('B', Level("2330.TW", false, 2), 1000));
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetRowOrders().size(), 1u);
  ASSERT_NE(view->GetSelectedAccount(), nullptr);
  // The remembered account is kept in the deal manager, outside the view, so it is still there
  // when the second user logs in.
  view->RememberLastAccount();
  ASSERT_EQ(DealMgr()->strViewAccLastTradeID, CString("0012345"));

  // The trade view's container forgets its answers when the service goes.
  view->OnTradeConnChanged("SIMS", FALSE);
  // The test does the container's part here, as no real one is present. Otherwise the first user's
  // answers would stay in the store.
  m_owner.store.Clear();
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
  QUILLP_LOGOUT_INFO lo{};
  lo.nLoginKind = 9;
  tradetest::Put(lo.loginId, "demo");
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_Logout(obj, &rq, &lo));
  int code = -1;
  // The call only starts the logout, and its end is signalled through the tracker's event. The
  // wait makes sure the first user is out before the second logs in to the same service.
  ASSERT_EQ(rq->Call(0, 0, m_tracker.GetEvent()), 0);
  ASSERT_EQ(m_tracker.Wait(rq, 30, &code), 1);
  rq->Release();
  obj->Release();
  LogIn("SIMS", "demo2");
  // The deal manager fetches the new user's accounts before the view is told of the connection,
  // because the view fills its selector in answer to that notice.
  ASSERT_TRUE(DealMgr()->UpdateAccount("SIMS", 1));
  view->OnTradeConnChanged("SIMS", TRUE);
  Settle(view);

  CAccountCtrl& accounts = view->GetAccountCtrl();
  ASSERT_GT(accounts.GetCount(), 0);
  for (int i = 0; i < accounts.GetCount(); ++i) {
    const AccInfo* info = accounts.GetAccInfo(i);
    // An entry may have no account behind it; such entries are passed over.
    if (info) {
      EXPECT_STRNE(info->id, "0012345");
    }
  }
  const AccInfo* selected = view->GetSelectedAccount();
  ASSERT_NE(selected, nullptr);
  EXPECT_STREQ(selected->id, "0054321");
  EXPECT_TRUE(view->GetRowOrders().empty()) << "the first user's order is not the second's";
  DestroyViews();
  // A freshly made view looks for a kept answer and a last account again, so the check is repeated
  // on one that has never seen the first user.
  auto* again = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->GetRowOrders().empty()) << "no kept answer of the first user";
}

TEST(QueryCommands, MapTradeCommandTable) {
  CViewTitleReport view;
  // Several commands may share an action, as 6901 and 6906 do. An unmapped command such as 6905
  // comes back unchanged, while 6904 and 0 give 0.
  const struct {
    int command, action;
  } cases[] = {{6901, 1}, {6906, 1}, {6902, 2}, {6903, 13}, {6904, 0}, {6909, 3}, {6918, 6}, {6905, 6905}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(view.MapTradeCommand(c.command), c.action) << c.command;
}

TEST_F(QueryViewsTest, RowsShowTheExchangesClockAndTheStatesInTheReportsWords) {
  // A machine on UTC: the orders of 10:00 in Taipei are 02:00 there.
  zephtest::TimeZoneScope zone("UTC");
  const double bid = Level("2330.TW", false, 3);
  // Four equal orders, one for each state: the first stays open, the second fills 1000 of 2000,
  // the third fills whole and the fourth is cancelled. All of this happens before the view opens,
  // so its first query already shows the final states.
  for (int i = 0; i < 4; ++i) Send(Order('B', bid, 2000));
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(sent.size(), 4u);
  ASSERT_TRUE(QuillSimBroker()->ForceFill(sent[1].number, 1000, sent[1].limit));
  ASSERT_TRUE(QuillSimBroker()->ForceFill(sent[2].number, 2000, sent[2].limit));
  ASSERT_TRUE(QuillSimBroker()->CancelOrder(sent[3].number).ok);
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  // The service's report texts where a report says the same, the system's own otherwise.
  const struct {
    // Index into the list of orders sent; the row is then found by that order's number.
    size_t order;
    const char* state;
  } cases[] = {{0, "委託已進入交易所"}, {1, "部分成交"}, {2, "全部成交"}, {3, "刪單成功"}};
  for (const auto& c : cases) {
    const int row = RowOf(view, sent[c.order].number);
    ASSERT_GE(row, 0) << c.state;
    CXTPReportRecord* rec = view->GetGrid()->GetRows()->GetAt(row)->GetRecord();
    EXPECT_EQ(rec->GetItem(11)->GetCaption(nullptr), c.state);
    EXPECT_EQ(rec->GetItem(3)->GetCaption(nullptr), "10:00:00") << c.state;
  }
  DestroyViews();
  auto* fills = Open<CViewWendStockQueryMatch>();
  ASSERT_NE(fills, nullptr);
  // One fill from the partly filled order and one from the fully filled one.
  ASSERT_EQ(fills->GetRowOrders().size(), 2u);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(fills->GetGrid()->GetRecords()->GetAt(i)->GetItem(2)->GetCaption(nullptr), "10:00:00");
}

TEST_F(QueryViewsTest, AViewDestroyedWhileItsCommandAsksIsNotTouchedAgain) {
  const double bid = Level("2330.TW", false, 3);
  Send(Order('B', bid, 2000));
  const std::string number = QuillSimBroker()->Orders("0012345").at(0).number;

  // The modify dialog: the view goes while it runs, and what it answered is not sent.
  static HWND s_view;
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  s_view = view->GetSafeHwnd();
  CViewWendQueryBase::SetModifyRunnerForTest([](COrder& o, BOOL, int, CWnd*) -> INT_PTR {
    ::DestroyWindow(s_view);
    // The runner still answers IDOK with a changed price after the window has gone, so the command
    // has to notice the missing view and not rely on the dialog's answer.
    COrderModifyBase::m_nModifyType = 1;
    o.m_dPrice -= 5;
    return IDOK;
  });
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    // Click does not touch the view after RunRowCommand returns, so this is valid even though the
    // view was destroyed during the call.
    EXPECT_EQ(Click(view, 0, 6902), 0);
    EXPECT_EQ(d.Ran(), 0u) << "no confirmation for a gone view";
  }
  sim::BrokerOrder b;
  ASSERT_TRUE(QuillSimBroker()->FindOrder(number, b));
  EXPECT_EQ(b.state, sim::OrderState::Working) << "nothing was changed";

  // The library's confirmation of a cancel: the view goes while it asks.
  view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  s_view = view->GetSafeHwnd();
  {
    dlgtest::Driver d({[](HWND h) {
      ::DestroyWindow(s_view);
      // The confirmation may disappear together with the view, so it is answered only if its
      // window still exists.
      if (::IsWindow(h)) dlgtest::Ok(h);
    }});
    EXPECT_EQ(Click(view, 0, 6901), 0);
    EXPECT_EQ(d.Ran(), 1u);
  }
  // Handles whatever the cancel had posted, so a late message to the destroyed view would surface
  // inside this test.
  tradetest::Pump();
  EXPECT_FALSE(::IsWindow(s_view));
}

TEST_F(QueryViewsTest, AServiceWithNoneOfTheViewsAccountsLeavesNoRowsOfAnother) {
  Send(Order('B', Level("2330.TW", false, 3), 1000));
  auto* view = Open<CViewWendStockQueryOrder>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetRowOrders().size(), 1u);
  // The futures service has no securities account: its accounts replace the
  // selector's, and the securities order no longer shows.
  view->OnTradeConnChanged("SIMF", TRUE);
  EXPECT_EQ(view->GetAccountCtrl().GetCount(), 0);
  EXPECT_TRUE(view->GetRowOrders().empty());
}

}  // namespace

// The open-interest list asks by its kind: the single-leg kinds (5, 6, 7)
// the account's open interest, the two-leg kinds and the whole list (8, 10,
// 300) the two-leg positions; each answer is read as its own kind.
TEST_F(QueryViewsTest, TheOpenInterestListAsksEachKindsAnswer) {
  ASSERT_TRUE(DealMgr()->SetActService("SIMF"));
  CFutOptOIListDlg list;
  ASSERT_TRUE(list.Create(&m_owner, TRUE));
  m_views.push_back(list.GetSafeHwnd());
  list.ShowWindow(SW_SHOW);
  // The list needs its connection and account before it can ask for any kind, hence this call and
  // the check that follows.
  list.CheckConnection();
  tradetest::Pump();
  ASSERT_TRUE(list.GetHandler()->GetAccount());
  struct Case {
    // Tells which of the two result readers must accept the answer; the other must refuse it.
    int kind;
    bool twoLeg;
    std::vector<std::string> rows;  // each row's legs
  } cases[] = {
      {7, false, {"TXF202702.TF", "MXF202702.TF/MXF202703.TF"}},
      {5, false, {"TXF202702.TF", "MXF202702.TF/MXF202703.TF"}},
      {6, false, {}},
      {10, true, {"MXF202702.TF/MXF202703.TF"}},
      {8, true, {}},
      {300, true, {"TXF202702.TF", "MXF202702.TF/MXF202703.TF"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(list.ChangeKind(c.kind));
    // Waits for the request itself to finish, for at most 200 rounds. The extra pump after the
    // loop lets the list handle the completion and fill its rows.
    for (int i = 0; i < 200 && list.GetPendingRequest() && list.GetPendingRequest()->IsRunning(); ++i) tradetest::Pump();
    tradetest::Pump();
    ITSResult* answer = nullptr;
    // GetResult hands out a reference that is released below, after both readers have tried the
    // answer. A reader that succeeds gives a reference of its own, released separately.
    ASSERT_TRUE(list.GetPendingRequest() && list.GetPendingRequest()->GetResult(&answer) && answer) << c.kind;
    ITSResultTFXQueryOI* single = nullptr;
    ITSResultTFXQueryOI2* twoLeg = nullptr;
    EXPECT_EQ(QuillPResult_TFXQueryOI(answer, &single), c.twoLeg ? FALSE : TRUE) << c.kind;
    EXPECT_EQ(QuillPResult_TFXQueryOI2(answer, &twoLeg), c.twoLeg ? TRUE : FALSE) << c.kind;
    if (single) single->Release();
    if (twoLeg) twoLeg->Release();
    answer->Release();
    std::vector<std::string> rows;
    CXTPReportRecords* recs = list.GetReport()->GetRecords();
    for (int i = 0; i < recs->GetCount(); ++i) {
      const COrder* o = static_cast<CStockTradeRec*>(recs->GetAt(i))->GetOrder();
      // Writes a row as its legs, "A/B" for a two-leg position and "A" alone when the second
      // symbol is empty. The rows are then compared in order with the expected list.
      rows.push_back(std::string(o->m_strSymbolID) + (o->m_strSymbolID2.IsEmpty() ? "" : "/" + std::string(o->m_strSymbolID2)));
    }
    EXPECT_EQ(rows, c.rows) << c.kind;
  }
}
