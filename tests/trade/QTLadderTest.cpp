// The quick-trade price ladder and its grid: column widths, row slots and
// pins, the typed-price check, the two row builds, the user's order sums,
// and the clicks, buttons and keys that reach the host.
#include <gtest/gtest.h>

#include <vector>

#include "DealMgr.h"
#include "Order.h"
#include "QTLadderWnd4.h"
#include "QTModeData.h"
#include "QuickTradeRec3.h"
#include "RegionLibrary.h"
#include "ScopedMarket.h"
#include "zephStock.h"

namespace {

// ---- the grid's pure geometry

TEST(QTLadderGridTest, ColumnsShareTheSpareWidthTheBarsAndPinsFollow) {
  // The base is 345, with columns of 38, 52, 52, 61, 52, 52 and 38. The difference from it is
  // shared by seven, rounding down, and the price column takes the remainder: 352 adds 1 to each,
  // 349 adds nothing to each and 4 to the price column. Rounding toward zero would be wrong for
  // narrower grids: at 340 it would take all five pixels from the price column.
  struct Case {
    int width;
    int expect[7];
  } cases[] = {
      {345, {38, 52, 52, 61, 52, 52, 38}},
      {352, {39, 53, 53, 62, 53, 53, 39}},
      {338, {37, 51, 51, 60, 51, 51, 37}},
      {349, {38, 52, 52, 65, 52, 52, 38}},
      {340, {37, 51, 51, 62, 51, 51, 37}},  // -5: every column -1, the price column +2
  };
  for (const Case& c : cases) {
    int w[7];
    CQTZephtReportCtrl4::CalcColumnWidths(c.width, w);
    int sum = 0;
    for (int i = 0; i < 7; i++) {
      EXPECT_EQ(w[i], c.expect[i]) << c.width << " column " << i;
      sum += w[i];
    }
    EXPECT_EQ(sum, c.width);
  }
  // 15 slots locked outside simulated trading: 1 -> row 0, 2 -> 1, 13 -> n-3,
  // 14 -> n-2, 15 the totals; in simulated trading only 1 and 14 are pinned.
  const int n = 24;
  // The arguments are the slot counted from 1, the slot count, the row count and the
  // simulated-trading flag; -1 means the slot is tied to no fixed row. With 24 rows, slot 13 gives
  // row 21 and slot 14 row 22, in a full futures ladder the limit-down row and the lower market
  // row.
  EXPECT_EQ(CQTZephtReportCtrl4::PinnedRow(1, 15, n, FALSE), 0);
  EXPECT_EQ(CQTZephtReportCtrl4::PinnedRow(2, 15, n, FALSE), 1);
  EXPECT_EQ(CQTZephtReportCtrl4::PinnedRow(13, 15, n, FALSE), n - 3);
  EXPECT_EQ(CQTZephtReportCtrl4::PinnedRow(14, 15, n, FALSE), n - 2);
  EXPECT_EQ(CQTZephtReportCtrl4::PinnedRow(15, 15, n, FALSE), -1);
  EXPECT_EQ(CQTZephtReportCtrl4::PinnedRow(7, 15, n, FALSE), -1);
  // Without market rows the limit prices are the outermost price rows, so one pin at each end is
  // enough.
  EXPECT_EQ(CQTZephtReportCtrl4::PinnedRow(2, 15, n, TRUE), -1);
  EXPECT_EQ(CQTZephtReportCtrl4::PinnedRow(13, 15, n, TRUE), -1);
}

// Spaces around the number are skipped, but a sign, a letter, a second point or a lone point
// refuses the whole text. There is no partial reading, such as 12 out of "12a".
TEST(QTLadderGridTest, TypedPricesNeedDigitsAndAtMostOnePoint) {
  struct Case {
    const char* text;
    BOOL ok;
    double value;
  } cases[] = {{"12.5", TRUE, 12.5}, {"  100 ", TRUE, 100}, {"1.2.3", FALSE, 0}, {"12a", FALSE, 0},
               {"", FALSE, 0},       {"   ", FALSE, 0},     {"-5", FALSE, 0},    {".", FALSE, 0}};
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_EQ(CQTZephtReportCtrl4::ParsePriceText(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

// ---- the ladder over the install market

class FakeHost : public IQuickTradeHost {
 public:
  // The side field holds the first number of the call: 'B' or 'S' for orders and cancels, the
  // digit for OnDigit, the key code for OnHotKey. The price list is empty when the call carries
  // none.
  struct Call {
    std::string what;
    int side, type;
    std::vector<double> prices;
  };
  // Grows in call order and is not emptied by the host, so a test clears it before checking that
  // nothing, or an exact number of calls, arrived.
  std::vector<Call> calls;
  // The ladder works on this very object, so a change it makes, such as dropping the lock after a
  // scroll, can be read back here.
  CQTModeData mode;
  BOOL CancelSide(int nSide) override { return Add("CancelSide", nSide, 0, {}); }
  BOOL CancelAtPrice(double dPrice, int nSide) override { return Add("CancelAtPrice", nSide, 0, {dPrice}); }
  BOOL TradeAtPrices(int nSide, int nPriceType, const CArray<double, double>& prices) override {
    std::vector<double> v;
    for (INT_PTR i = 0; i < prices.GetSize(); i++) v.push_back(prices[i]);
    return Add("TradeAtPrices", nSide, nPriceType, v);
  }
  BOOL TradeAtPrice(int nSide, int nPriceType, double dPrice) override {
    return Add("TradeAtPrice", nSide, nPriceType, {dPrice});
  }
  // Refresh, focus and setting calls only answer and are not recorded, so they cannot upset the
  // checks on the number of calls.
  int RequestRefresh(int) override { return 1; }
  CQTModeData* GetSetting() override { return &mode; }
  BOOL ApplySetting(CQTModeData*, BOOL) override { return TRUE; }
  BOOL SetProduct(CString, int, BOOL) override { return TRUE; }
  int ResetQueries() override { return 1; }
  BOOL ToggleSideBar(int, CWnd*) override { return TRUE; }
  int OnDigit(int nDigit) override { return Add("OnDigit", nDigit, 0, {}); }
  BOOL FocusLadderInKeyMode() override { return FALSE; }
  int FocusChild(int) override { return 1; }
  BOOL OnHotKey(int nKey) override { return Add("OnHotKey", nKey, 0, {}); }
  BOOL GetAccountSymbolLists(CString&) override { return FALSE; }
  BOOL GetListSymbols(CString, CString&) override { return FALSE; }

 private:
  BOOL Add(const char* what, int side, int type, std::vector<double> prices) {
    calls.push_back({what, side, type, std::move(prices)});
    return TRUE;
  }
};

// Members are destroyed in reverse order, so the ladder goes before the host, frame and pool it
// was given, and the market goes last. Keep that order when adding members.
class QTLadderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_market);
    m_oldResource = AfxGetResourceHandle();
    // The resource handle is shared by the whole process. It points at the region library before
    // any window is created, and TearDown puts the old one back.
    AfxSetResourceHandle(zephtest::RegionLibrary());
    // Takes the first TXF future without decimals. Its raw quote numbers then equal its prices,
    // which lets the tests quote 100 and expect 100.0 in an order.
    for (const sim::Symbol& s : zephtest::InstallUniverse()->Symbols())
      if (s.type == sim::SymbolType::Future && s.decimals == 0 && s.id.rfind("TXF", 0) == 0 && m_futures.IsEmpty())
        m_futures = s.id.c_str();
    ASSERT_FALSE(m_futures.IsEmpty());
    ASSERT_TRUE(m_pool.Init("QTLadderTest"));
    // Both keys must be in the pool before Quote runs, because it calls through the key that the
    // pool returns.
    ASSERT_TRUE(m_pool.AddPoolStockKey(m_futures));
    ASSERT_TRUE(m_pool.AddPoolStockKey(kStock));
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "ladder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 600, NULL, NULL));
    m_ladder.SetPoolMgr(&m_pool);
    m_ladder.SetHost(&m_host);
    ASSERT_TRUE(m_ladder.Create(&m_frame, CRect(0, 0, 353, 560)));
    SetSim(FALSE);
  }
  void TearDown() override {
    m_ladder.DestroyWindow();
    m_frame.DestroyWindow();
    SetSim(FALSE);
    CDealMgr::SetActServiceTSID("", FALSE);
    AfxSetResourceHandle(m_oldResource);
  }
  // The trading mode is static state outside the ladder, so it outlives a test; TearDown resets it
  // for the next one.
  static void SetSim(BOOL bSim) { CDealMgr::SetActServiceTSID(bSim ? "SIMF" : "REALF", bSim); }
  // Limits, last price and one bid/ask level of a symbol.
  void Quote(LPCSTR id, int up, int down, int last, int bid = 0, int bidVol = 0, int ask = 0, int askVol = 0) {
    // Field numbers and values alternate. The count passed below is that of the pairs, 7, not of
    // the 14 integers.
    const int32_t pairs[] = {10, up, 11, down, 48, last, 17, bid, 22, bidVol, 27, ask, 32, askVol};
    zstock::ApplyFields(id, pairs, 7);
    m_pool.GetPoolStockKey(id)->UpdateQuote();
  }
  // The futures ladder at 110..90 around 100 (scaled by the symbol's base),
  // past its first (around-price) build.
  void ShowFutures(int dealKind = 1) {
    Quote(m_futures, 110, 90, 100, 99, 7, 101, 9);
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(m_ladder.ShowProduct(m_futures, dealKind));
    m_ladder.RefreshLadder();
  }
  // Takes the scaled integer price and answers the first match from the top, or -1. Market rows
  // hold 999999999 and the blank row 0, so neither is mistaken for a real price.
  int RowOf(int price) {
    for (int i = 0; i < m_ladder.GetRowCount(); i++)
      if (m_ladder.GetRowPrice(i) == price) return i;
    return -1;
  }

  static constexpr const char* kStock = "2330.TW";
  zephtest::ScopedInstallMarket m_market;
  HINSTANCE m_oldResource = nullptr;
  CString m_futures;
  CStockkeyPoolMgr m_pool;
  CFrameWnd m_frame;
  FakeHost m_host;
  CQTLadderWnd4 m_ladder;
};

TEST_F(QTLadderTest, TheFirstBuildIsAroundTheLastPriceThenLimitToLimitWithOrWithoutMarketRows) {
  Quote(m_futures, 110, 90, 100);
  ASSERT_TRUE(m_ladder.ShowProduct(m_futures, 1));
  // The first build has a fixed size with the last price in the middle, at row 50. The market rows
  // are 0 and 99, and the blank row comes last.
  ASSERT_EQ(m_ladder.GetRowCount(), 101);
  EXPECT_EQ(m_ladder.GetRowPrice(50), 100);
  EXPECT_EQ(m_ladder.GetCurrentRow(), 50);
  EXPECT_EQ(m_ladder.GetRowPrice(0), 999999999);
  EXPECT_EQ(m_ladder.GetRowPrice(99), 999999999);
  EXPECT_EQ(m_ladder.GetRowPrice(100), 0);

  m_ladder.RefreshLadder();
  // The 21 prices from 110 down to 90, two market rows and the blank row make 24. The last price
  // lands on row 1 + (110 - 100) = 11.
  ASSERT_EQ(m_ladder.GetRowCount(), 24);
  EXPECT_EQ(m_ladder.GetRowPrice(0), 999999999);
  EXPECT_EQ(m_ladder.GetRowPrice(1), 110);
  EXPECT_EQ(m_ladder.GetRowPrice(21), 90);
  EXPECT_EQ(m_ladder.GetRowPrice(22), 999999999);
  EXPECT_EQ(m_ladder.GetRowPrice(23), 0);
  EXPECT_EQ(m_ladder.GetCurrentRow(), 11);
  EXPECT_EQ(m_ladder.GetGrid()->GetRecords()->GetCount(), 24) << "records follow the row count";
  CString market;
  market.LoadString(64900);
  m_ladder.FillRow(0);
  EXPECT_EQ(m_ladder.GetCellText(0, 3), market);
  m_ladder.FillRow(1), m_ladder.FillRow(21);
  // A COLORREF keeps red in its low byte, so 255 is pure red and 65280 (0xFF00) pure green.
  EXPECT_EQ(m_ladder.GetCellBack(1, 3), 255u) << "limit-up red";
  EXPECT_EQ(m_ladder.GetCellBack(21, 3), 65280u) << "limit-down green";

  // SetSim changes only the global mode, so the product is shown and refreshed again to rebuild
  // the rows. Both market rows go, leaving 21 prices and the blank row, and the last price moves
  // from row 11 to 10.
  SetSim(TRUE);
  m_ladder.ShowProduct(m_futures, 1);
  m_ladder.RefreshLadder();
  ASSERT_EQ(m_ladder.GetRowCount(), 22);
  EXPECT_EQ(m_ladder.GetRowPrice(0), 110);
  EXPECT_EQ(m_ladder.GetRowPrice(20), 90);
  EXPECT_EQ(m_ladder.GetCurrentRow(), 10);

  // No last and no reference price: 101 blank rows.
  const int32_t none[] = {48, 0, 6, 0};
  zstock::ApplyFields(m_futures, none, 2);
  m_pool.GetPoolStockKey(m_futures)->UpdateQuote();
  // A separate ladder starts without rows or prices left from the earlier quotes. It is given no
  // host, so building rows must not depend on one.
  CQTLadderWnd4 fresh;
  fresh.SetPoolMgr(&m_pool);
  ASSERT_TRUE(fresh.Create(&m_frame, CRect(0, 0, 353, 300)));
  fresh.ShowProduct(m_futures, 1);
  ASSERT_EQ(fresh.GetRowCount(), 101);
  EXPECT_EQ(fresh.GetRowPrice(50), 0);
  fresh.DestroyWindow();
}

TEST_F(QTLadderTest, RowsShowMarketVolumesAndTheUsersOrderSumsInLots) {
  // Two working buys at one price of a stock (lot 1,000): 5,000 with 2,000
  // matched and 3,000 with none -> "8(2)"; a fully matched sell keeps its
  // sum but no cancel button; a market buy counts on the top market row.
  CStockKey* key = m_pool.GetPoolStockKey(kStock);
  ASSERT_NE(key, nullptr);
  // Quotes and ladder rows count prices as integers scaled by this base, while orders carry the
  // plain price, hence the divisions by it below.
  const int base = key->GetDecimalBase();
  const int last = key->CheckUpperPrice(590 * base);
  // The limits are found by walking the key's own price steps, so no step size is assumed here.
  // Three steps each way around the last price give the 7 price rows.
  const int up = key->FindUpperPrice1(key->FindUpperPrice1(key->FindUpperPrice1(last)));
  const int down = key->FindLowerPrice1(key->FindLowerPrice1(key->FindLowerPrice1(last)));
  Quote(kStock, up, down, last, last, 31, key->FindUpperPrice1(last), 12);
  ASSERT_TRUE(m_ladder.ShowProduct(kStock, 0));
  m_ladder.RefreshLadder();
  ASSERT_EQ(m_ladder.GetRowCount(), 10) << "market, 7 prices, market, blank";
  const double price = (double)last / base;
  auto order = [&](char side, int vol, int match, int type, double p) {
    auto* o = new COrder;
    o->m_cBS = side, o->m_nVol = vol, o->m_nMatchVol = match, o->m_nPriceType = type, o->m_dPrice = p;
    o->m_nFlag = 1;
    return o;
  };
  // Owns the orders. The CPtrArray below carries bare pointers and deletes nothing, so this vector
  // must outlive its use.
  std::vector<std::unique_ptr<COrder>> own;
  own.emplace_back(order('B', 5000, 2000, 0, price));
  own.emplace_back(order('B', 3000, 0, 0, price));
  own.emplace_back(order('S', 1000, 1000, 0, (double)up / base));
  own.emplace_back(order('B', 2000, 0, 4, 0));
  own.emplace_back(order('B', 0, 0, 0, price));  // no quantity: ignored
  CPtrArray list;
  for (auto& o : own) list.Add(o.get());
  ASSERT_TRUE(m_ladder.SetOrders(&list));
  const int row = RowOf(last);
  ASSERT_GE(row, 0);
  m_ladder.FillRow(row);
  EXPECT_EQ(m_ladder.GetCellText(row, 1), "8(2)");
  // Six of the eight lots are still unmatched, so there is something to cancel. Column 0 is the
  // buy side's cancel cell, column 6 the sell side's.
  EXPECT_TRUE(m_ladder.IsCancelEnabled(row, 0));
  EXPECT_EQ(m_ladder.GetCellText(row, 2), "31");
  EXPECT_EQ(m_ladder.GetCellText(row - 1, 4), "12");
  m_ladder.FillRow(1);
  EXPECT_EQ(m_ladder.GetCellText(1, 5), "1(1)");
  EXPECT_FALSE(m_ladder.IsCancelEnabled(1, 6)) << "fully matched";
  m_ladder.FillRow(0);
  EXPECT_EQ(m_ladder.GetCellText(0, 1), "2(0)") << "the market buy on the top market row";
  m_ladder.FillTotalsRow();
  const int totals = m_ladder.GetGrid()->GetTotalsRow();
  ASSERT_GE(totals, 0);
  // The total takes in the market row: 8(2) at the last price plus 2(0) makes 10(2).
  EXPECT_EQ(m_ladder.GetCellText(totals, 1), "10(2)");
  EXPECT_EQ(m_ladder.GetCellText(totals, 2), "31");

  // One price re-summed from the index's orders.
  CMapStringToPtr index;
  COrder only = *own[1];
  // The map key plays no part in the result. The index holds only the 3,000 order, and the new sum
  // replaces the old one instead of adding to it: 8(2) becomes 3(0).
  index.SetAt("x", &only);
  ASSERT_TRUE(m_ladder.UpdatePriceOrders(price, 'B', &index));
  EXPECT_EQ(m_ladder.GetCellText(row, 1), "3(0)");
  EXPECT_FALSE(m_ladder.UpdatePriceOrders(price, 'N', &index));
}

TEST_F(QTLadderTest, ClicksAndButtonsReachTheHostAsOrdersAndCancels) {
  ShowFutures();
  const int row100 = RowOf(100);
  ASSERT_GE(row100, 0);
  // Answers an empty record when nothing was recorded, because back() on an empty vector is
  // undefined; the comparisons then simply fail.
  auto last = [&] { return m_host.calls.empty() ? FakeHost::Call{} : m_host.calls.back(); };

  // Single-price orders; market rows and cancels without a sum do nothing.
  EXPECT_TRUE(m_ladder.OnCellAction(row100, 2, FALSE, TRUE));
  EXPECT_EQ(last().what, "TradeAtPrice");
  EXPECT_EQ(last().side, 'B');
  EXPECT_EQ(last().prices, std::vector<double>{100.0});
  EXPECT_FALSE(m_ladder.OnCellAction(0, 2, FALSE, TRUE)) << "a market row";
  m_host.calls.clear();
  m_ladder.OnCellAction(row100, 4, FALSE, FALSE);
  m_ladder.OnCellAction(row100, 6, TRUE, FALSE);
  EXPECT_TRUE(m_host.calls.empty()) << "no sum at 100";

  // Multi-price: SpreadPt 2, SpreadNum 3.
  m_host.mode.SetSpreadOrder(1);
  m_host.mode.SetSpreadPt(2);
  m_host.mode.SetSpreadNum(3);
  m_host.mode.SetDblClk(0);
  m_host.mode.m_nFiveCenter = 0;
  ASSERT_TRUE(m_ladder.LoadSetting(&m_host.mode));
  // Buys start at the clicked price and step down, 2 at a time for 3 prices; sells climb by the
  // same steps.
  m_ladder.OnCellAction(row100, 2, FALSE, TRUE);
  EXPECT_EQ(last().what, "TradeAtPrices");
  EXPECT_EQ(last().prices, (std::vector<double>{100.0, 98.0, 96.0}));
  m_ladder.OnCellAction(row100, 5, FALSE, TRUE);
  EXPECT_EQ(last().side, 'S');
  EXPECT_EQ(last().prices, (std::vector<double>{100.0, 102.0, 104.0}));

  // Cancels once the sums hold the price.
  COrder sell;
  sell.m_cBS = 'S', sell.m_nVol = 2, sell.m_dPrice = 100.0, sell.m_nFlag = 1;
  CPtrArray list;
  list.Add(&sell);
  m_ladder.SetOrders(&list);
  m_host.calls.clear();
  // The same call did nothing earlier; now an unmatched sell stands at 100.
  m_ladder.OnCellAction(row100, 4, FALSE, FALSE);
  EXPECT_EQ(last().what, "CancelAtPrice");
  EXPECT_EQ(last().side, 'S');

  // Market buttons: type 4 outside simulated trading and for futures; 1 and
  // 2 for a stock in simulated trading.
  struct Case {
    BOOL sim;
    int deal;
    UINT id;
    int side, type;
  } cases[] = {{FALSE, 0, IDC_QT_MARKET_BUY, 'B', 4},
               {TRUE, 0, IDC_QT_MARKET_BUY, 'B', 1},
               {TRUE, 0, IDC_QT_MARKET_SELL, 'S', 2},
               {TRUE, 1, IDC_QT_MARKET_BUY, 'B', 4}};
  for (const Case& c : cases) {
    SetSim(c.sim);
    // Only the deal kind changes while the futures contract stays on show, so the price type
    // follows the deal kind and the mode, not the symbol. A market order carries price 0.
    m_ladder.SetDealKind(c.deal);
    m_ladder.OnLadderCommand(c.id);
    EXPECT_EQ(last().what, "TradeAtPrice") << c.id;
    EXPECT_EQ(last().side, c.side) << c.sim << c.deal;
    EXPECT_EQ(last().type, c.type) << c.sim << c.deal;
    EXPECT_EQ(last().prices, std::vector<double>{0.0});
  }
  SetSim(FALSE);
  m_ladder.OnLadderCommand(IDC_QT_CANCEL_SELLS);
  EXPECT_EQ(last().what, "CancelSide");
  EXPECT_EQ(last().side, 'S');
}

TEST_F(QTLadderTest, NotificationsFollowTheClickModeAndRightButtonCancel) {
  ShowFutures();
  const int row100 = RowOf(100);
  COrder sell;
  sell.m_cBS = 'S', sell.m_nVol = 2, sell.m_dPrice = 100.0, sell.m_nFlag = 1;
  CPtrArray list;
  list.Add(&sell);
  m_ladder.SetOrders(&list);
  CQTZephtReportCtrl4* grid = m_ladder.GetGrid();
  CXTPReportRow* row = grid->GetRows()->GetAt(row100);
  ASSERT_NE(row, nullptr);
  // Builds the notification the grid would send. SendMessage returns only after it has been
  // handled, so the structure can live on the stack and the host's calls are complete when the
  // checks run.
  auto notify = [&](UINT code, int column) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = grid->GetSafeHwnd();
    nm.hdr.idFrom = IDC_QT_LADDER_GRID;
    nm.hdr.code = code;
    nm.pRow = row;
    nm.pColumn = grid->GetColumns()->GetAt(column);
    m_ladder.SendMessage(WM_NOTIFY, IDC_QT_LADDER_GRID, (LPARAM)&nm);
  };
  // With dbl 1 an order needs a double-click, and the right-button cancel moves to the right
  // double-click as well. With rdel 0 the right button cancels nothing, but the cancel cell in
  // column 6 still works.
  struct Case {
    int dbl, rdel;
    UINT code;
    int column;
    const char* expect;  // "" nothing
  } cases[] = {
      {1, 0, NM_CLICK, 2, ""},           {1, 0, NM_DBLCLK, 2, "TradeAtPrice"}, {0, 0, NM_CLICK, 4, "TradeAtPrice"},
      {0, 1, NM_RCLICK, 4, "CancelAtPrice"}, {0, 0, NM_RCLICK, 4, ""},           {1, 1, NM_RCLICK, 4, ""},
      {1, 1, NM_RDBLCLK, 5, "CancelAtPrice"}, {0, 0, ZEPHT_RECITEM_NM_ACTION, 6, "CancelAtPrice"},
  };
  for (const Case& c : cases) {
    m_host.mode.SetDblClk(c.dbl);
    m_host.mode.SetRBtnDel(c.rdel);
    m_host.mode.m_nFiveCenter = 0;
    m_ladder.LoadSetting(&m_host.mode);
    m_host.calls.clear();
    notify(c.code, c.column);
    EXPECT_EQ(m_host.calls.empty() ? std::string() : m_host.calls.back().what, c.expect)
        << "dbl " << c.dbl << " rdel " << c.rdel << " code " << (int)c.code;
  }
}

TEST_F(QTLadderTest, KeyboardCursorsMoveApartAndTradeAtTheirPrices) {
  ShowFutures();
  m_host.mode.SetKeyEnable(1);
  CUIntArray checks;
  for (UINT i : {0u, 1u, 2u, 3u, 5u}) checks.Add(i);
  m_host.mode.SetKeyChecks(checks);
  // Spread orders are switched on, yet each key press below trades a single price: GetSpreadOrder
  // answers 0 while keys are enabled.
  m_host.mode.SetSpreadOrder(1);
  m_host.mode.m_nFiveCenter = 0;
  ASSERT_TRUE(m_ladder.LoadSetting(&m_host.mode));
  ASSERT_EQ(m_ladder.GetCurrentRow(), 11);
  m_ladder.HandleKey(VK_DOWN);
  // The buy cursor follows the arrow and the sell cursor mirrors it around row 11. Two presses up
  // then cross them over, to 10 and 12.
  EXPECT_EQ(m_ladder.GetBuyCursor(), 12);
  EXPECT_EQ(m_ladder.GetSellCursor(), 10);
  m_ladder.HandleKey(VK_UP);
  m_ladder.HandleKey(VK_UP);
  EXPECT_EQ(m_ladder.GetBuyCursor(), 10);
  EXPECT_EQ(m_ladder.GetSellCursor(), 12);
  m_host.calls.clear();
  m_ladder.HandleKey(VK_LEFT);
  ASSERT_EQ(m_host.calls.size(), 1u);
  // Row r holds the price 111 - r, so the buy cursor on row 10 trades at 101 and the sell cursor
  // on row 12 at 99.
  EXPECT_EQ(m_host.calls[0].prices, std::vector<double>{101.0});
  m_ladder.HandleKey(VK_RIGHT);
  EXPECT_EQ(m_host.calls.back().prices, std::vector<double>{99.0});
  // Only enabled keys act; numeric-pad digits always reach the host.
  m_host.calls.clear();
  m_ladder.HandleKey(VK_SPACE);
  m_ladder.HandleKey(56);
  EXPECT_TRUE(m_host.calls.empty());
  m_ladder.HandleKey(111);
  m_ladder.HandleKey(96 + 7);
  ASSERT_EQ(m_host.calls.size(), 2u);
  EXPECT_EQ(m_host.calls[0].what, "CancelSide");
  EXPECT_EQ(m_host.calls[0].side, 'B');
  EXPECT_EQ(m_host.calls[1].what, "OnDigit");
  EXPECT_EQ(m_host.calls[1].side, 7);
  // The cursors never leave the price rows (row 0 is the market-buy row).
  for (int i = 0; i < 40; i++) m_ladder.HandleKey(VK_UP);
  EXPECT_EQ(m_ladder.GetBuyCursor(), 1);
  EXPECT_EQ(m_ladder.GetSellCursor(), m_ladder.GetRowCount() - 3);
  m_host.calls.clear();
  m_ladder.HandleKey(VK_LEFT);
  ASSERT_EQ(m_host.calls.size(), 1u);
  EXPECT_EQ(m_host.calls[0].prices, std::vector<double>{110.0}) << "the limit-up row, not the market row";
}

TEST_F(QTLadderTest, LockingPinsTheEdgeRowsAndAnyScrollUnlocks) {
  ShowFutures();
  m_host.mode.m_nFiveCenter = 1;
  ASSERT_TRUE(m_ladder.LoadSetting(&m_host.mode));
  ASSERT_TRUE(m_ladder.IsLocked());
  CQTZephtReportCtrl4* grid = m_ladder.GetGrid();
  std::vector<CQTZephtReportCtrl4::Slot> slots = grid->LayoutSlots();
  // Keeps the indexes counted from the end valid and apart from the first two. Slots count from 0
  // here but from 1 in PinnedRow, so slots[0] is its slot 1.
  ASSERT_GT(slots.size(), 5u);
  const int n = m_ladder.GetRowCount();
  EXPECT_EQ(slots[0].nRow, 0);
  EXPECT_EQ(slots[1].nRow, 1);
  EXPECT_EQ(slots[slots.size() - 3].nRow, n - 3);
  EXPECT_EQ(slots[slots.size() - 2].nRow, n - 2);
  // Rows fill the area: stretched evenly, the last one to the bottom.
  EXPECT_EQ(slots.back().rc.bottom, grid->GetReportRectangle().bottom);
  const int h = slots[0].rc.Height();
  EXPECT_GE(h, 22);
  // The spare height is shared out over the minimum of 22. For example, 15 slots in 345 pixels
  // leave 345 - 330 = 15 spare, one each, so a slot is 23 high and 1 < 23 - 21 holds.
  EXPECT_LT((grid->GetReportRectangle().Height() - (int)slots.size() * 22) / (int)slots.size(), h - 21);

  grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_FALSE(m_ladder.IsLocked()) << "a scroll unlocks first";
  // The unlock must reach the settings object and the lock button too, or they would disagree with
  // the ladder.
  EXPECT_EQ(m_host.mode.m_nFiveCenter, 0);
  EXPECT_FALSE(grid->IsLockPressed());
}

}  // namespace
