// The open-interest list's rules over positions: which trade types a view
// kind shows, and how records of one position fold into one row.
#include <gtest/gtest.h>

#include "Order.h"
#include "PositionListDlg.h"

namespace {

TEST(PositionListTest, EachKindShowsItsTradeTypes) {
  struct Case {
    int kind;
    std::vector<int> shown;
  } cases[] = {
      {5, {5, 10}}, {6, {6, 8}}, {7, {5, 6, 8, 10}}, {8, {8}}, {10, {10}}, {300, {5, 6, 8, 10}},
  };
  for (const Case& c : cases) {
    std::vector<int> shown;
    for (int t : {5, 6, 8, 10})
      if (CFutOptOIListDlg::MatchKind(t, c.kind)) shown.push_back(t);
    EXPECT_EQ(shown, c.shown) << "kind " << c.kind;
  }
}

COrder Position(const char* symbol, char side, int qty, double avg, long long t, const char* currency = "TWD",
                int offset = 1) {
  COrder o;
  o.m_strSymbolID = symbol;
  o.m_nTradeType = 5;
  o.m_cBS = side;
  o.m_nVol = qty;
  o.m_dAvgPrice = avg;
  o.m_tUpdate = t;
  o.m_strCurrency = currency;
  o.m_nOffset = offset;
  return o;
}

TEST(PositionListTest, RecordsOfOnePositionFoldIntoOne) {
  const std::vector<COrder> merged = CFutOptOIListDlg::MergePositions({
      Position("TXF202601.TF", 'S', 1, 23000, 100),
      Position("TXF202601.TF", 'S', 3, 23400, 50),
      Position("TXF202601.TF", 'B', 2, 23100, 10),              // the other side
      Position("TXF202601.TF", 'S', 1, 23000, 10, "USD"),       // another currency
      Position("TXF202601.TF", 'S', 1, 23000, 10, "TWD", 0),    // another offset
  });
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_EQ(merged[0].m_nVol, 4);
  EXPECT_DOUBLE_EQ(merged[0].m_dAvgPrice, (23000 * 1 + 23400 * 3) / 4.0) << "weighted by the quantities";
  EXPECT_EQ(merged[0].m_tUpdate, 100) << "the later time";
  COrder spread = Position("TXF202601.TF", 'S', 1, 1, 1);
  spread.m_nTradeType = 10;
  spread.m_strSymbolID2 = "TXF202602.TF";
  spread.m_cBS2 = 'B';
  COrder other = spread;
  other.m_strSymbolID2 = "TXF202603.TF";
  EXPECT_TRUE(CFutOptOIListDlg::IsSamePosition(spread, spread));
  EXPECT_FALSE(CFutOptOIListDlg::IsSamePosition(spread, other)) << "a spread of another second leg";
  COrder plain = Position("TXF202601.TF", 'S', 1, 1, 1);
  plain.m_nTradeType = 0;
  EXPECT_FALSE(CFutOptOIListDlg::IsSamePosition(plain, plain)) << "only open-interest trade types fold";
}

}  // namespace

namespace {

// A spread's price from its legs' scaled prices: the leg of fewer decimals
// scaled up, legs of one side added, else leg 2 less leg 1.
TEST(PositionListTest, SpreadPricesFromTheLegsScaledPrices) {
  const struct {
    long p1;
    int d1;
    long p2;
    int d2;
    BOOL same;
    double price;
  } cases[] = {
      {2310500, 2, 2325000, 2, FALSE, 145.0},   // B and S: (p2 - p1) / 10^d
      {2310500, 2, 2325000, 2, TRUE, 46355.0},  // one side: (p1 + p2) / 10^d
      {1235, 1, 12400, 2, FALSE, 0.5},          // leg 1 scaled up to two decimals
      {12400, 2, 1235, 1, TRUE, 247.5},         // leg 2 scaled up
      {0, 0, 0, 0, FALSE, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(CFutOptOIListDlg::CombineSpreadPrice(c.p1, c.d1, c.p2, c.d2, c.same), c.price)
        << c.p1 << " " << c.p2 << " " << c.same;
  EXPECT_EQ(CFutOptOIListDlg::CalcSpreadFitPriceLong(nullptr, nullptr, 'B', 'S'), 0) << "a leg without a key";
  EXPECT_EQ(CFutOptOIListDlg::CalcSpreadFitPrice(nullptr, nullptr, 'B', 'S'), 0);
  EXPECT_EQ(CFutOptOIListDlg::GetLastPrice(nullptr, 23100), 23100) << "without a key the record's price";
}

// The floating profit of a position: multiplier x (last - average) x
// quantity, negative for a sold one; the multiplier by commodity code from
// information table 12, 1 for a code it does not list.
TEST(PositionListTest, ProfitByTheCommoditysMultiplier) {
  CStringArray txf, mtx, shortRow;
  txf.Add("TXF"), txf.Add("index futures"), txf.Add("200");
  mtx.Add("MXF"), mtx.Add("mini index"), mtx.Add("50");
  shortRow.Add("ZZZ"), shortRow.Add("two texts");
  CPtrArray table;
  table.Add(&shortRow), table.Add(&txf), table.Add(&mtx);
  EXPECT_EQ(CFutOptOIListDlg::MultiplierOf(&table, "MXF"), 50);
  EXPECT_EQ(CFutOptOIListDlg::MultiplierOf(&table, "ZZZ"), 1) << "an entry of fewer than three texts";
  EXPECT_EQ(CFutOptOIListDlg::MultiplierOf(&table, "TEF"), 1);
  EXPECT_EQ(CFutOptOIListDlg::MultiplierOf(&table, ""), 1);
  EXPECT_EQ(CFutOptOIListDlg::MultiplierOf(nullptr, "TXF"), 1);

  COrder bought = Position("TXF202601.TF", 'B', 2, 23000, 1);
  EXPECT_DOUBLE_EQ(CFutOptOIListDlg::PositionProfit(bought, 200, 23050), 200 * 50 * 2);
  COrder sold = Position("TXF202601.TF", 'S', 1, 23000, 1);
  EXPECT_DOUBLE_EQ(CFutOptOIListDlg::PositionProfit(sold, 200, 23050), -200 * 50);
  sold.m_cBS = 'N';
  EXPECT_DOUBLE_EQ(CFutOptOIListDlg::PositionProfit(sold, 200, 23050), 0);
  // A spread: each leg by its own side and average price.
  COrder spread = bought;
  spread.m_nTradeType = 10;
  spread.m_cBS2 = 'S';
  spread.m_dAvgPrice2 = 23100;
  EXPECT_DOUBLE_EQ(CFutOptOIListDlg::PositionProfit(spread, 200, 23050, 23080), 200 * 50 * 2 + 200 * 20 * 2);
  spread.m_nTradeType = 3;
  EXPECT_DOUBLE_EQ(CFutOptOIListDlg::PositionProfit(spread, 200, 23050, 23080), 0) << "not an open-interest type";
}

}  // namespace
