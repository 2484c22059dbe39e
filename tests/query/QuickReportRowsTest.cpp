// The quick report pane's and the trade report pane's order and fill rows:
// their cells, the column texts drawn from the pane's lists, the status and
// order-state colours, and the rows owning their orders.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include <XTPReportControl.h>
#include <XTPReportRow.h>

#include "TempDir.h"
#include "TradeFormatUtil.h"
#include "OrderUtil.h"
#include "Order.h"
#include "QuickReportRows.h"
#include "RegionLibrary.h"
#include "StrUtil.h"
#include "TradeColors.h"
#include "FakeAnswers.h"
#include "ReportPaneHosts.h"
#include "ZephtRecItemButton.h"

namespace {

using namespace fakeanswer;

// Row objects are built apart from the pane here, yet their cell texts come from the lists m_pane
// holds, so a test fills the pane through ShowOrders before it asks a row for text. Tests that
// draw also give the pane a window first; the others leave it windowless.
class QuickReportRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resource handle is shared by the whole process, so it is saved before it is replaced and
    // TearDown puts it back for the tests that follow.
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
  }
  void TearDown() override { AfxSetResourceHandle(m_oldRes); }
  // The pane's orders task answers these records.
  void ShowOrders(const std::vector<QUILLP_QUERYORDER_RECORD>& records) {
    Held<StockOrders> a;
    for (const auto& r : records) a->rows.emplace_back(r);
    // FALSE picks the orders task and TRUE the fills task. A further answer replaces the rows of
    // the one before, so a test can call this again and read row 0 anew. A failed ASSERT here ends
    // only this helper, not the test that called it.
    ASSERT_TRUE(m_pane.GetTask(FALSE)->TakeAnswer(a.p));
  }
  HINSTANCE m_oldRes = nullptr;
  CQuickReportPane m_pane;
};

QUILLP_QUERYORDER_RECORD StockRecord() {
  // The record starts zeroed, so the filled and cancelled volumes, trade type and price type are 0
  // until a test sets them.
  QUILLP_QUERYORDER_RECORD r{};
  std::strcpy(r.symbol, "2330.TW");
  std::strcpy(r.number, "M0001");
  std::strcpy(r.account, "0012345");
  r.nSide = 1;
  r.nQuantity = 3000;
  r.dPrice = 1345;
  r.nState = 4;
  std::strcpy(r.stateText, "委託成功");
  return r;
}

// A buy or sell fill of 2330 (side 1 or 2) at a time (epoch seconds, 0 none).
QUILLP_QUERYMATCH_RECORD StockFill(int n, int side, long long llTime = 0) {
  QUILLP_QUERYMATCH_RECORD f{};
  std::strcpy(f.symbol, "2330.TW");
  // The number follows n, so n = 2 gives "M0002" with fill number 2. Different n keep the fills of
  // one answer apart.
  std::snprintf(f.number, sizeof f.number, "M000%d", n);
  f.nFillNo = n;
  f.nSide = side;
  f.nQuantity = 1000;
  f.dPrice = 1345;
  f.llTime = llTime;
  return f;
}

// A drawn cell's metrics, as the grid draws it.
XTP_REPORTRECORDITEM_METRICS DrawCell(CXTPReportControl& grid, int nRow, int nItem) {
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pControl = &grid;
  args.pRow = grid.GetRows()->GetAt(nRow);
  // Find takes an item index, not a position on screen, so the column and the item below it belong
  // to the same cell.
  args.pColumn = grid.GetColumns()->Find(nItem);
  args.pItem = args.pRow->GetRecord()->GetItem(nItem);
  XTP_REPORTRECORDITEM_METRICS metrics;
  // The metrics are asked of the row rather than the record, because rows of a virtual list share
  // one record and just the row knows which line is being drawn. The args must name the control,
  // row, column and item before the call.
  args.pRow->GetItemMetrics(&args, &metrics);
  return metrics;
}

COrder StockOrder() {
  COrder o;
  o.ImportQueryResData(StockRecord());
  return o;
}

template <class Row>
std::unique_ptr<Row> Make(const COrder& o, int nTradePane = 0) {
  // The row takes ownership of a fresh copy, so the caller's order stays usable and one order can
  // serve several rows, as in the cell count test.
  return std::make_unique<Row>(std::make_unique<COrder>(o), HWND(NULL), nTradePane);
}

TEST_F(QuickReportRowsTest, EachRowHasItsCells) {
  COrder o = StockOrder();
  // The counts also bound the item indexes: 20 cells means items 0 to 19, and item 19 is the
  // detail button read below.
  EXPECT_EQ(Make<CQuickStockAuthQuery>(o)->GetItemCount(), 20);
  EXPECT_EQ(Make<CQuickFutOptAuthQuery>(o)->GetItemCount(), 17);
  EXPECT_EQ(Make<CQuickOverseasAuthQuery>(o)->GetItemCount(), 17);
  EXPECT_EQ(Make<CQuickStockMatchQuery>(o)->GetItemCount(), 9);
  EXPECT_EQ(Make<CQuickFutOptMatchQuery>(o)->GetItemCount(), 8);
  EXPECT_EQ(Make<CQuickOverseasMatchQuery>(o)->GetItemCount(), 12);
  auto row = Make<CQuickStockAuthQuery>(o);
  auto* buttons = dynamic_cast<CZephtRecItemActionList*>(row->GetItem(3));
  // Both the cast and the button list are checked with ASSERT because the next lines dereference
  // them; a cell of another type ends the test instead of crashing it.
  ASSERT_TRUE(buttons && buttons->GetButtons());
  ASSERT_EQ(buttons->GetButtons()->GetSize(), 3);
  EXPECT_EQ(buttons->GetButtons()->GetAt(2)->nCmdID, 6903);
  EXPECT_EQ(buttons->GetButtons()->GetAt(2)->nImage, 10);
  EXPECT_EQ(buttons->GetButtonWidth(), 19);
  auto* detail = dynamic_cast<CZephtRecItemActionList2*>(row->GetItem(19));
  ASSERT_TRUE(detail && detail->GetButtons());
  EXPECT_EQ(detail->GetButtons()->GetAt(0)->nCmdID, 6914);
  EXPECT_TRUE(dynamic_cast<CRecordItemVirtualText*>(row->GetItem(12)));
  // The row owns a copy of the order; the pane's entry is another.
  EXPECT_NE(row->GetOrder(), nullptr);
}

TEST_F(QuickReportRowsTest, StockOrderTextsAndStatusColours) {
  QUILLP_QUERYORDER_RECORD r = StockRecord();
  r.nCancelled = 1000;
  r.nMatched = 2000;
  ShowOrders({r});
  // The row's own order comes from an untouched StockRecord with nothing filled or cancelled,
  // while the pane's entry has 2000 filled and 1000 cancelled. The "2" and "1" expected below can
  // therefore come only from the pane's list.
  auto row = Make<CQuickStockAuthQuery>(StockOrder());
  // The unit text is taken from the same utility the cells are compared with, so the checks hold
  // for the region library's wording. Volumes are in shares, 1000 to a lot: 3000 shares show as 3
  // lots.
  const CString lot = COrderUtil::GetVolUnitTypeString(0, 0, "2330.TW", 0);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 0), "M0001");
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 7), "1345");
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 8), "3" + lot);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 9), "2" + lot);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 10), "2" + lot);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 14), "1" + lot);
  EXPECT_EQ(row->GetExtraText4(&m_pane, 1, 0), "") << "no entry at that row";
  EXPECT_EQ(row->GetExtraText3(&m_pane, 0, 0), "") << "not a trade report pane";
  // Item 12: filled all that stays open, part of it, or refused.
  const struct {
    int matched, state;
    // A COLORREF holds blue, green, red from high to low byte, so 0x2422ED is a red (ED, 22, 24),
    // 0x4DA3F8 an orange and 255 pure red. With 1000 of 3000 cancelled, 2000 stays open: 2000
    // filled is complete and 1000 is partial.
    COLORREF colour;
  } states[] = {{2000, 4, 0x2422ED}, {1000, 4, 0x4DA3F8}, {0, 94, 255}};
  for (const auto& c : states) {
    r.nMatched = c.matched;
    r.nState = c.state;
    ShowOrders({r});
    EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 12), "委託成功");
    // GetTextColor is given neither pane nor row index, so the colour is read after the text of
    // row 0 has been asked for. One row object serves all three cases and must take on the new
    // colour each time.
    EXPECT_EQ(row->GetItem(12)->GetTextColor(), c.colour) << c.matched;
  }
  // An odd-lot order's negative cancel counts as volume.
  QUILLP_QUERYORDER_RECORD odd = StockRecord();
  odd.nTradeType = 1;
  odd.nQuantity = 100;
  // The quantity cell shows 100 - (-50) = 150, and the cancelled cell shows 0 rather than a
  // negative number. Both come without the lot unit used for the order above.
  odd.nCancelled = -50;
  ShowOrders({odd});
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 8), "150");
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 14), "0");
  // No price: the price type's text.
  odd.dPrice = 0;
  // With a price of 0 the cell must not read "0"; the expected words are loaded from the region
  // library by their id.
  odd.nPriceType = 4;
  ShowOrders({odd});
  EXPECT_EQ(row->GetExtraText4(&m_pane, 0, 7), CStrUtil::LoadResourceString(37229));
}

TEST_F(QuickReportRowsTest, SecondLegLinesShowOnlyTheirLeg) {
  // The lists are switched to futures before any answer is given, because a task refuses an answer
  // of another kind.
  m_pane.GetImpl()->SetupFutOptLists();
  QUILLP_TFX_QUERYORDER_RECORD r{};
  std::strcpy(r.order.symbol, "TXF202701.TF");
  std::strcpy(r.symbol2, "TXF202702.TF");
  std::strcpy(r.order.number, "F0001");
  r.order.nSide = 1;
  r.nSide2 = 2;
  r.order.nTradeType = 10;
  r.nKind = 7;
  r.order.nQuantity = 2;
  r.order.dPrice = 35;
  r.dPrice2 = 12.5;
  r.order.nMatched = 1;
  QUILLP_TFX_QUERYMATCH_RECORD f{};
  std::strcpy(f.match.symbol, "TXF202701.TF");
  std::strcpy(f.symbol2, "TXF202702.TF");
  std::strcpy(f.match.number, "F0001");
  f.match.nSide = 1;
  f.nSide2 = 2;
  f.match.dPrice = 35;
  f.dPrice2 = 12.5;
  f.nKind = 7;
  f.match.nQuantity = 1;
  Held<FutOptOrders> orders;
  orders->rows.emplace_back(r);
  Held<FutOptFills> fills;
  fills->rows.emplace_back(f);
  ASSERT_TRUE(m_pane.GetTask(FALSE)->TakeAnswer(orders.p));
  ASSERT_TRUE(m_pane.GetTask(TRUE)->TakeAnswer(fills.p));
  // One record yields two display rows: row 0 is the first leg and row 1 the second. The checks
  // below use these as the row index.
  EXPECT_EQ(m_pane.GetTask(FALSE)->GetDisplayRowCount(), 2) << "a spread on two rows";
  COrder spread;
  spread.ImportQueryFutOptData(r);
  auto order = Make<CQuickFutOptAuthQuery>(spread);
  EXPECT_EQ(order->GetExtraText4(&m_pane, 0, 0), "F0001");
  EXPECT_EQ(order->GetExtraText4(&m_pane, 0, 6), "2") << "the order's quantity";
  // Two ordered less one filled leaves 1 open.
  EXPECT_EQ(order->GetExtraText4(&m_pane, 0, 7), "1") << "what is still open";
  // Values that belong to the whole order, such as its number and quantity, stand on the first
  // leg's row and are blank on the second.
  EXPECT_EQ(order->GetExtraText4(&m_pane, 1, 0), "");
  EXPECT_EQ(order->GetExtraText4(&m_pane, 1, 6), "");
  // The second row reads symbol2, shown without its ".TF" ending.
  EXPECT_EQ(order->GetExtraText4(&m_pane, 1, 3), "TXF202702");
  // 'S' matches nSide2 = 2 and 7 is the record's nKind, so the expected text describes the second
  // leg, not the buying first leg.
  EXPECT_EQ(order->GetExtraText4(&m_pane, 1, 4), CTradeFormatUtil::FormatFutOptTypeString(spread, 'S', 7));
  auto fill = Make<CQuickFutOptMatchQuery>(spread);
  for (int item : {0, 2, 6}) EXPECT_EQ(fill->GetExtraText4(&m_pane, 1, item), "") << item;
  // The legs differ in decimals as well as price: 12.5 shows with three places, while the first
  // leg's 35 below shows with two.
  EXPECT_EQ(fill->GetExtraText4(&m_pane, 1, 4), "12.500");
  EXPECT_EQ(fill->GetExtraText4(&m_pane, 0, 4), "35.00");
  // The spread's row takes its second leg's side colour.
  EXPECT_EQ(order->GetSideColor(), GetColor(40));
}

TEST_F(QuickReportRowsTest, FuturesRowsAreColouredByTheOrdersState) {
  // The variable is set before the first window is made, and as the first local it is destroyed
  // after the frame.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, NULL, "frame", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  ASSERT_TRUE(m_pane.CreatePane(&frame, 1));
  m_pane.GetImpl()->SetupFutOptLists();
  CZephtReportCtrl& grid = m_pane.GetImpl()->m_gridOrders;
  ASSERT_TRUE(grid.GetSafeHwnd());
  QUILLP_TFX_QUERYORDER_RECORD r{};
  std::strcpy(r.order.symbol, "TXF202701.TF");
  std::strcpy(r.order.number, "M0001");
  r.order.nSide = 1;
  r.order.nQuantity = 1;
  r.order.nState = 4;
  Held<FutOptOrders> a;
  a->rows.emplace_back(r);
  CReportQueryTask* task = m_pane.GetTask(FALSE);
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pControl = &grid;
  args.pColumn = grid.GetColumns()->Find(0);
  // Each call hands the same held answer in again, so a change made to a->rows between calls
  // reaches the grid. The checks inside are EXPECT because ASSERT's bare return does not fit a
  // lambda that returns a colour.
  auto background = [&] {
    EXPECT_TRUE(task->TakeAnswer(a.p));
    args.pRow = grid.GetRows()->GetAt(0);
    XTP_REPORTRECORDITEM_METRICS metrics;
    // COLORREF(-1) has its high byte set and is no RGB colour, so a missing row fails the colour
    // comparison instead of dereferencing null.
    if (!args.pRow) return COLORREF(-1);
    args.pRow->GetRecord()->GetItemMetrics(&args, &metrics);
    EXPECT_EQ(metrics.strText, "M0001");
    return metrics.clrBackground;
  };
  // The proxy's records are always reported; nothing filled yet.
  EXPECT_EQ(background(), GetColor(39)) << "reported: by side";
  a->rows[0]->order.nSide = 2;
  EXPECT_EQ(background(), GetColor(40));
  // The pane is a fixture member and outlives the local frame, so its window is destroyed here
  // while its parent still exists.
  m_pane.DestroyWindow();
  frame.DestroyWindow();
}

// The trade pane's fill list draws every row with one record: each row's
// side cell takes its own side's colour, not the row drawn before it.
TEST_F(QuickReportRowsTest, EachFillRowDrawsItsOwnSideColour) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, NULL, "frame", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  CTradeReportPane trade;
  ASSERT_TRUE(trade.CreatePane(&frame, 2));
  CZephtReportCtrl& grid = trade.GetImpl()->m_gridMatches;
  ASSERT_TRUE(grid.GetSafeHwnd());
  Held<StockFills> a;
  // The loop value serves as both fill number and side: M0001 is a buy and M0002 a sell.
  for (int side : {1, 2}) a->rows.emplace_back(StockFill(side, side));
  ASSERT_TRUE(trade.GetTask(TRUE)->TakeAnswer(a.p));
  ASSERT_EQ(grid.GetRows()->GetCount(), 2);
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pControl = &grid;
  args.pColumn = grid.GetColumns()->Find(3);
  ASSERT_TRUE(args.pColumn);
  auto colour = [&](int nRow, CString& text) {
    args.pRow = grid.GetRows()->GetAt(nRow);
    args.pItem = args.pRow->GetRecord()->GetItem(3);
    XTP_REPORTRECORDITEM_METRICS metrics;
    args.pRow->GetItemMetrics(&args, &metrics);
    text = metrics.strText;
    return metrics.clrForeground;
  };
  std::map<std::string, COLORREF> bySide;
  // The rows are drawn alternately and twice, so a colour left in the shared record by the
  // previous row would show up as a mismatch.
  for (int row : {0, 1, 0, 1}) {
    CString text;
    const COLORREF c = colour(row, text);
    bySide[std::string(text)] = c;
    // The expected colour follows from the drawn text, not the row index, so the check does not
    // depend on the order in which the list sorts the fills.
    EXPECT_EQ(c, GetColor(text.Find(CString("買")) >= 0 ? 0 : 1)) << row << " " << text;
  }
  // Without this check the loop would also pass if both rows drew the same fill.
  EXPECT_EQ(bySide.size(), 2u) << "a buy and a sell drawn";
  trade.DestroyWindow();
  frame.DestroyWindow();
}

// The fills list draws every row from one record: each row shows its fill's
// time; the row the user chose stays chosen through its drawing and shows
// the selection's colours, the others their own.
TEST_F(QuickReportRowsTest, FillRowsShowTheirTimeAndTheChosenRowShowsAsChosen) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, NULL, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, NULL, NULL));
  CTradeReportPane trade;
  ASSERT_TRUE(trade.CreatePane(&frame, 2));
  CZephtReportCtrl& grid = trade.GetImpl()->m_gridMatches;
  Held<StockFills> a;
  // Fill 1 is one second after the base, so it shows 09:01:17. All three are buys, so their side
  // colours agree and just the selection can make one row look different.
  for (int n : {1, 2, 3}) a->rows.emplace_back(StockFill(n, 1, 1799024476 + n));  // 2027-01-04 09:01:16 in Taipei
  ASSERT_TRUE(trade.GetTask(TRUE)->TakeAnswer(a.p));
  ASSERT_EQ(grid.GetRows()->GetCount(), 3);
  CXTPReportPaintManager* paint = grid.GetPaintManager();
  struct Drawn {
    COLORREF back, text;
  };
  auto draw = [&](int nRow) {
    const XTP_REPORTRECORDITEM_METRICS metrics = DrawCell(grid, nRow, 3);
    return Drawn{metrics.clrBackground, metrics.clrForeground};
  };
  // A set is compared because the test does not care which row shows which time, only that all
  // three appear.
  std::set<CString> times;
  for (int row : {0, 1, 2}) times.insert(DrawCell(grid, row, 6).strText);
  EXPECT_EQ(times, (std::set<CString>{"09:01:17.000", "09:01:18.000", "09:01:19.000"}));
  // This is drawn before anything is chosen and serves as the reference for the unchosen rows.
  const Drawn plain = draw(0);
  grid.SetFocus();
  grid.SetFocusedRow(grid.GetRows()->GetAt(1));
  ASSERT_TRUE(grid.GetRows()->GetAt(1)->IsSelected());
  // If the plain background equalled the highlight colour, the loop below could not tell a chosen
  // row from the others.
  ASSERT_NE(plain.back, (COLORREF)paint->m_clrHighlight);
  // The second pass draws row 0 after the chosen row has been through the shared record, which
  // shows whether selection colours or a lost selection carry over.
  for (int pass = 0; pass < 2; ++pass) {
    for (int row : {0, 1, 2}) {
      const Drawn d = draw(row);
      EXPECT_EQ(d.back, row == 1 ? (COLORREF)paint->m_clrHighlight : plain.back) << pass << " row " << row;
      EXPECT_EQ(d.text, row == 1 ? (COLORREF)paint->m_clrHighlightText : plain.text) << pass << " row " << row;
    }
    EXPECT_TRUE(grid.GetRows()->GetAt(1)->IsSelected()) << "drawing keeps the choice";
  }
  trade.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
