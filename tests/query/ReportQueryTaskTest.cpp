// The report panes' query tasks over answers the tests make: the rows they
// serve in virtual mode, the order of the overseas orders, the two rows of a
// futures spread with one check, the stock orders' composite key, and the
// accounts a query takes.
#include <gtest/gtest.h>

#include <cstring>

#include <XTPReportControl.h>

#include "FakeAnswers.h"
#include "Order.h"
#include "ReportQueryTask.h"
#include "StockTradeRec.h"

namespace {

using namespace fakeanswer;

// The defaults describe a buy that may be checked; flags 0 gives an order that the select commands
// leave out.
QUILLP_QUERYORDER_RECORD Order(const char* number, int side = 1, int flags = 1) {
  QUILLP_QUERYORDER_RECORD r{};
  std::strcpy(r.symbol, "2330.TW");
  std::strcpy(r.number, number);
  r.nSide = side;
  r.nFlags = flags;
  r.nQuantity = 1000;
  r.nState = 4;
  return r;
}

// The tasks hold pointers to the owner and the grid. They are locals of a test body, so they are
// gone before these members are. The grid gets no window, since the checks concern the served rows
// and not drawing.
struct TaskTest : ::testing::Test {
  FakeOwner owner;
  CXTPReportControl grid;
};

TEST_F(TaskTest, StockOrdersEndAtANullRecordAndServeTheirRows) {
  auto task = MakeOrdersTask(0, &grid, &owner);
  Held<StockOrders> a;
  // An empty optional stands for a null record in the answer. In the orders list it ends the
  // reading, so A3 is not served although it is there.
  a->rows = {Order("A1"), Order("A2"), std::nullopt, Order("A3")};
  ASSERT_TRUE(task->TakeAnswer(a.p));
  EXPECT_TRUE(task->IsVirtualMode());
  ASSERT_EQ(task->GetDisplayRowCount(), 2) << "the null record ends the rows";
  EXPECT_EQ(task->GetRowOrder(1).pOrder->m_strOrderNo, "A2");
  // The helper leaves this field unset, so the value must come from the owner and not from the
  // record.
  EXPECT_EQ(task->GetRowOrder(1).pOrder->m_strTSID, "SIMS") << "completed by the pane";
  // An index outside 0 to 1 gives an empty result instead of a failure, and the template row below
  // still shows A2 from the last valid request.
  EXPECT_FALSE(task->GetRowOrder(2)) << "one past the rows";
  EXPECT_FALSE(task->GetRowOrder(-1));
  // The template row shows the row asked last; the holder is a copy.
  EXPECT_EQ(task->GetTemplateRow()->GetOrder()->m_strOrderNo, "A2");

  // An answer without records is still accepted and empties the list, whereas an answer of the
  // wrong kind is refused with FALSE.
  Held<StockOrders> none;
  ASSERT_TRUE(task->TakeAnswer(none.p));
  EXPECT_TRUE(task->IsVirtualMode()) << "zero records: virtual mode with no rows";
  EXPECT_EQ(task->GetDisplayRowCount(), 0);
  Held<StockFills> wrongKind;
  EXPECT_FALSE(task->TakeAnswer(wrongKind.p));
}

TEST_F(TaskTest, FillsSkipANullRecord) {
  auto task = MakeMatchesTask(0, &grid, &owner);
  QUILLP_QUERYMATCH_RECORD f{};
  std::strcpy(f.symbol, "2330.TW");
  std::strcpy(f.number, "A1");
  Held<StockFills> a;
  // Unlike the stock orders, the fills go on past a null record, so the third entry still becomes
  // row 1.
  a->rows = {f, std::nullopt, f};
  ASSERT_TRUE(task->TakeAnswer(a.p));
  EXPECT_EQ(task->GetDisplayRowCount(), 2);
  // With nine columns numbered 0 to 8, index 9 matches none of them, so no separate "none" value
  // is needed.
  EXPECT_EQ(task->GetCheckColumn(), 9) << "no check column: the column count";
}

TEST_F(TaskTest, TheSelectCommandsCheckOnlyCheckableOrdersBySide) {
  auto task = MakeOrdersTask(0, &grid, &owner);
  Held<StockOrders> a;
  a->rows = {Order("B1", 1), Order("S1", 2), Order("X1", 1, 0)};
  ASSERT_TRUE(task->TakeAnswer(a.p));
  // The second argument chooses the scope. When it is true, the first checks or clears the whole
  // list; when false, the first picks the side, true for buys and false for sells. X1 has flags 0
  // and stays unchecked throughout.
  const struct {
    bool check, all;
    bool rows[3];
  } cases[] = {{true, true, {true, true, false}},
               {false, true, {false, false, false}},
               {true, false, {true, false, false}},
               {false, false, {false, true, false}}};
  for (const auto& c : cases) {
    // The same task runs through the cases, so each call must replace the earlier checks: the last
    // case has to clear B1 as well as check S1.
    task->SetCheckAll(c.check, c.all);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(task->IsRowChecked(r), c.rows[r]) << c.check << c.all << r;
  }
  std::vector<CReportQueryTask::CheckedOrder> checked;
  task->SetCheckAll(true, true);
  ASSERT_TRUE(task->CollectCheckedOrders(checked));
  ASSERT_EQ(checked.size(), 2u);
  // The collected orders follow the row order, B1 then S1.
  EXPECT_EQ(checked[1].order.pOrder->m_strOrderNo, "S1");
}

TEST_F(TaskTest, ASpreadTakesTwoRowsWithOneCheck) {
  auto task = MakeOrdersTask(1, &grid, &owner);
  QUILLP_TFX_QUERYORDER_RECORD spread{}, plain{};
  std::strcpy(spread.order.symbol, "TXF202701.TF");
  std::strcpy(spread.symbol2, "TXF202702.TF");
  std::strcpy(spread.order.number, "F1");
  spread.order.nFlags = 1;
  spread.order.nTradeType = 10;
  spread.nKind = 10;
  std::strcpy(plain.order.symbol, "TXF202701.TF");
  std::strcpy(plain.order.number, "F2");
  plain.order.nFlags = 1;
  Held<FutOptOrders> a;
  a->rows = {spread, plain};
  ASSERT_TRUE(task->TakeAnswer(a.p));
  // Two records make three rows: 0 and 1 are the legs of F1, and F2 moves to row 2. A row index is
  // therefore not a record index here.
  ASSERT_EQ(task->GetDisplayRowCount(), 3);
  EXPECT_EQ(task->GetRowOrder(0).nLeg, 0);
  EXPECT_EQ(task->GetRowOrder(1).nLeg, 1);
  EXPECT_EQ(task->GetRowOrder(1).pOrder->m_strOrderNo, "F1") << "both legs are the spread's";
  EXPECT_EQ(task->GetRowOrder(2).pOrder->m_strOrderNo, "F2");
  task->SetCheckAll(true, true);
  EXPECT_TRUE(task->IsRowChecked(0));
  EXPECT_TRUE(task->IsRowChecked(1)) << "one check for both rows";
  std::vector<CReportQueryTask::CheckedOrder> checked;
  ASSERT_TRUE(task->CollectCheckedOrders(checked));
  // Three rows are checked, yet two orders are collected, so a command on the checked orders
  // handles the spread a single time.
  EXPECT_EQ(checked.size(), 2u) << "the spread once";
}

TEST_F(TaskTest, OverseasOrdersListTheFirstGroupFirstNewestFirst) {
  auto task = MakeOrdersTask(2, &grid, &owner);
  auto rec = [](const char* number, int group, long long t) {
    QUILLP_QUERYORDER_RECORD_HK r{};
    std::strcpy(r.order.symbol, "00700.HK");
    std::strcpy(r.order.number, number);
    r.nGroup = group;
    r.order.llCreateTime = t;
    return r;
  };
  Held<OverseasOrders> a;
  // Group 5 goes ahead of group 0 although o1 came first in the answer. Inside group 5 the times
  // 80, 80, 50 give g2, g3, g1; inside group 0 the times 300, 300, 100 give o2, o3, o1. Ties need
  // a stable sort.
  a->rows = {rec("o1", 0, 100), rec("g1", 5, 50), rec("o2", 0, 300), rec("g2", 5, 80), rec("g3", 5, 80),
             std::nullopt, rec("o3", 0, 300)};
  ASSERT_TRUE(task->TakeAnswer(a.p));
  std::vector<CString> shown;
  for (int r = 0; r < task->GetDisplayRowCount(); ++r) shown.push_back(task->GetRowOrder(r).pOrder->m_strOrderNo);
  const std::vector<CString> want = {"g2", "g3", "g1", "o2", "o3", "o1"};
  EXPECT_EQ(shown, want) << "equal times keep the answer's order; the null record is skipped";
}

TEST(StockOrderKeyTest, TradeTypeSideAndOrderTypeAsThreeDigits) {
  // The hundreds digit ranks the trade type (0, then 2, then 1), the tens digit is 1 for a sell,
  // and the units digit is 1 for order type 3 and 2 for 6. So 0, 'S', 6 gives 0 + 10 + 2 = 12. A
  // part outside the known values gives -1. A sell of trade type 2 is 110, still below a buy of
  // trade type 1 at 200.
  const struct {
    int tradeType;
    char side;
    int orderType;
    int key;
  } cases[] = {{0, 'B', 0, 0},   {0, 'S', 0, 10},  {1, 'B', 0, 200}, {2, 'B', 0, 100}, {0, 'B', 3, 1},
               {0, 'S', 6, 12},  {3, 'B', 0, -1},  {0, 'N', 0, -1},  {0, 'B', 7, -1}, {-1, 'B', 0, -1}};
  for (const auto& c : cases) {
    COrder o;
    o.m_nTradeType = c.tradeType;
    o.m_cBS = c.side;
    o.m_nOrderType = c.orderType;
    EXPECT_EQ(StockOrderSideKey(o), c.key) << c.tradeType << c.side << c.orderType;
  }
  // Trade type 2 before 1; within one, the buys before the sells.
  EXPECT_LT(StockOrderSideKey([] { COrder o; o.m_nTradeType = 2; o.m_cBS = 'S'; return o; }()),
            StockOrderSideKey([] { COrder o; o.m_nTradeType = 1; o.m_cBS = 'B'; return o; }()));
}

TEST(ReportKeyTest, TagsFirstThenValuesTextsByteByByte) {
  EXPECT_TRUE(ReportKeyLess(CReportNoValue{}, CString("a"))) << "no value sorts first";
  // Texts are not compared as numbers: "10_66" comes first because '1' is less than '2'.
  EXPECT_TRUE(ReportKeyLess(CString("10_66"), CString("2_66")));
  EXPECT_TRUE(ReportKeyLess(-1, 0));
  // A key must not be less than itself, even when it has no value, or sorting with this comparison
  // would be undefined.
  EXPECT_FALSE(ReportKeyLess(CReportNoValue{}, CReportNoValue{}));
  EXPECT_TRUE(ReportKeyLess(1.5, 2.0));
}

TEST_F(TaskTest, AQueryTakesASelectedAccountOfTheListsKind) {
  // List 0 takes account kinds 0, 1 and 4, list 1 takes 0 and 2, and list 2 takes 3. Kind 0 suits
  // both of the first two lists.
  const struct {
    int listKind;
    int accountKind;
    bool suits;
  } cases[] = {{0, 0, true}, {0, 1, true}, {0, 4, true}, {0, 2, false}, {1, 0, true}, {1, 2, true},
               {1, 3, false}, {2, 3, true}, {2, 1, false}};
  for (const auto& c : cases) {
    auto task = MakeOrdersTask(c.listKind, &grid, &owner);
    EXPECT_EQ(task->IsAccountKind(c.accountKind), c.suits) << c.listKind << c.accountKind;
  }
  owner.bSelected = FALSE;
  EXPECT_FALSE(MakeOrdersTask(0, &grid, &owner)->Query(false)) << "no account selected";
  // The selection is restored first, so the next refusal can only be due to the account's kind.
  owner.bSelected = TRUE;
  owner.account.nKind = 2;
  EXPECT_FALSE(MakeOrdersTask(0, &grid, &owner)->Query(false)) << "a futures account for the stock list";
  // Both refusals must come before anything is sent, so the owner has seen no request.
  EXPECT_EQ(owner.submitted, 0);
}

}  // namespace
