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
