// The tick lists the quote windows read besides list 1: running totals by
// side (5), trades with their shares (52), odd-lot trades with the prices
// met and the closing-match flag (58), odd-lot simulated matching (59);
// and the average of two volumes; list 55's doubles, an index's list 2 and
// the fund-flow value the tick chart's indicators read.
#include <cmath>
#include <string>

#include "../VeltProxy/VeltTestSupport.h"
#include "sim/Stats.h"
#include "zephStock.h"

namespace {

using velttest::MarketFixture;

class ZephStockExtraListsTest : public MarketFixture {
 protected:
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
};

TEST_F(ZephStockExtraListsTest, RunningSidesAndSharesFollowListOne) {
  Run(5400, 60);  // 10:30
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateTick(1));
  const int n = key.GetTickCurrentIndex(1);
  ASSERT_GT(n, 10);
  ASSERT_TRUE(key.UpdateTick(5));
  ASSERT_TRUE(key.UpdateTick(52));
  ASSERT_EQ(key.GetTickCurrentIndex(5), n);
  ASSERT_EQ(key.GetTickCurrentIndex(52), n);
  long long buy = 0, sell = 0;
  for (int i = 0; i < n; i++) {
    const int v = key.GetTickField(1, i, 51), side = key.GetTickField(1, i, 53);
    if (side == '2') buy += v;
    if (side == '1') sell += v;
    ASSERT_EQ(key.GetTickField(5, i, 47), key.GetTickField(1, i, 47)) << i;
    ASSERT_EQ(key.GetTickField(52, i, 874), i + 1) << "the trade's place in list 1";
    ASSERT_EQ(key.GetTickField(52, i, 51), v) << i;
    ASSERT_EQ(key.GetTickField(52, i, 53), side) << i;
  }
  EXPECT_EQ(key.GetTickField(5, n - 1, 14), buy);
  EXPECT_EQ(key.GetTickField(5, n - 1, 15), sell);
  // Quote fields 14 and 15 are the same totals, also after more trades came in.
  EXPECT_EQ(key.GetField(14), buy);
  EXPECT_EQ(key.GetField(15), sell);
  Run(1800, 60);
  ASSERT_TRUE(key.UpdateTick(1));
  ASSERT_TRUE(key.UpdateTick(5));
  const int m = key.GetTickCurrentIndex(5);
  ASSERT_GT(m, n);
  EXPECT_EQ(key.GetField(14), key.GetTickField(5, m - 1, 14));
  EXPECT_EQ(key.GetField(15), key.GetTickField(5, m - 1, 15));
  EXPECT_TRUE(key.RemoveTickID(5));
  EXPECT_EQ(key.GetTickCurrentIndex(5), 0);
}

// List 52 reads the key's list 1 in place: every field as list 1 has it, its
// length moved only by UpdateTick(52), nothing past it or of another field.
TEST_F(ZephStockExtraListsTest, SharesListReadsListOneUpToItsOwnLength) {
  Run(3600, 60);
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateTick(1));
  ASSERT_TRUE(key.UpdateTick(52));
  const int n = key.GetTickCurrentIndex(52);
  ASSERT_GT(n, 10);
  EXPECT_TRUE(key.IsTickUpdated(52));
  for (int i = 0; i < n; i++) {
    for (int field : {3, 47, 48, 49, 50, 51, 52})
      ASSERT_EQ(key.GetTickField(52, i, field), key.GetTickField(1, i, field)) << i << " field " << field;
    const int side = key.GetTickField(1, i, 53);
    ASSERT_EQ(key.GetTickField(52, i, 53), side == '2' || side == '1' ? side : ' ') << i;
    ASSERT_EQ(key.GetTickField(52, i, 220), kStockNoValue) << "list 1's record fields are not list 52's";
  }
  EXPECT_FALSE(key.UpdateTick(52) && key.IsTickUpdated(52)) << "nothing new";
  Run(1800, 60);
  ASSERT_TRUE(key.UpdateTick(1));
  const int m = key.GetTickCurrentIndex(1);
  ASSERT_GT(m, n);
  EXPECT_EQ(key.GetTickCurrentIndex(52), n) << "list 52 keeps its length until it is read again";
  EXPECT_EQ(key.GetTickField(52, n, 48), kStockNoValue);
  EXPECT_EQ(key.GetTickField(52, -1, 48), kStockNoValue);
  ASSERT_TRUE(key.UpdateTick(52));
  EXPECT_TRUE(key.IsTickUpdated(52));
  EXPECT_EQ(key.GetTickCurrentIndex(52), m);
  EXPECT_EQ(key.GetTickField(52, m - 1, 874), m);
  EXPECT_EQ(key.GetTickField(52, m - 1, 48), key.GetTickField(1, m - 1, 48));
  EXPECT_TRUE(key.RemoveTickID(52));
  EXPECT_EQ(key.GetTickField(52, 0, 48), kStockNoValue);
  ASSERT_TRUE(key.UpdateTick(52));
  ASSERT_TRUE(key.Setup("2317.TW"));
  EXPECT_EQ(key.GetTickCurrentIndex(52), 0) << "another symbol starts without it";
}

TEST_F(ZephStockExtraListsTest, OddLotTradesCarryThePricesMetAndTheirMatching) {
  Run(6 * 3600, 300);  // 15:00: the odd-lot sessions are over
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateTick(58));
  ASSERT_TRUE(key.UpdateTick(59));
  const int n = key.GetTickCurrentIndex(58);
  ASSERT_GT(n, 0);
  EXPECT_EQ(key.GetTickCurrentIndex(59), n);
  for (int i = 0; i < n; i++) {
    const int price = key.GetTickField(58, i, 48), side = key.GetTickField(58, i, 53);
    if (side == '2') {
      EXPECT_EQ(key.GetTickField(58, i, 50), price) << i;
    } else if (side == '1') {
      EXPECT_EQ(key.GetTickField(58, i, 49), price) << i;
    }
    const int flags = key.GetTickField(58, i, 734), time = key.GetTickField(58, i, 47);
    EXPECT_EQ((flags & 0x40) != 0, time >= 14 * 3600 + 30 * 60) << i;
    EXPECT_EQ(key.GetTickField(58, i, 197), (flags & 0x40) ? 1 : 0) << i;
    EXPECT_EQ(key.GetTickField(59, i, 48), price) << i;
    EXPECT_LT(key.GetTickField(59, i, 49), price) << i;
    EXPECT_GT(key.GetTickField(59, i, 50), price) << i;
    EXPECT_EQ(key.GetTickField(59, i, 51), key.GetTickField(58, i, 51)) << i;
  }
}

TEST(CalcVolumeAverage, HundredthsOfTheRatio) {
  struct Case {
    int a, b, expected;
  } cases[] = {{300, 200, 150}, {1, 3, 33}, {2, 3, 67}, {0, 5, 0}, {5, 0, 0}, {kStockNoValue, 5, 0}, {5, kStockNoValue, 0},
               {-300, 200, -150}};
  for (const Case& c : cases) EXPECT_EQ(CStockAttr::CalcVolumeAverage(c.a, c.b), c.expected) << c.a << "/" << c.b;
}

// List 55's doubles: 644 the average less the reference, 976 the turnover so
// far in millions, both plain money, from its 77 and 517.
TEST_F(ZephStockExtraListsTest, TheAveragePricesDoublesAndTheFundFlow) {
  Run(1800, 60);
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  key.UpdateQuote();
  ASSERT_TRUE(key.UpdateTick(1));
  ASSERT_TRUE(key.UpdateTick(55));
  const int n = key.GetTickCurrentIndex(55);
  ASSERT_GT(n, 10);
  const double scale = std::pow(10.0, key.GetDecimalPt());
  long long volume = 0;
  for (int i = 0; i < key.GetTickCurrentIndex(1); i++) volume += key.GetTickField(1, i, 51);
  EXPECT_EQ(key.GetTickField(55, n - 1, 517), volume) << "the volume so far";
  const int avg = key.GetTickField(55, n - 1, 77);
  EXPECT_NEAR(key.GetDoubleTickField(55, n - 1, 644), (avg - key.GetField(6)) / scale, 1e-9);
  EXPECT_NEAR(key.GetDoubleTickField(55, n - 1, 976), avg / scale * volume / 1e6, 1e-9);
  EXPECT_EQ(key.GetDoubleTickField(55, n, 644), -2147483648.0) << "past the list";
  EXPECT_EQ(key.GetDoubleTickField(55, 0, 47), key.GetTickField(55, 0, 47)) << "other fields as they are";
  // The fund-flow value: the last whole day's volume, before today.
  ZephHistData* bars = nullptr;
  const int days = key.GetNewHistData(8, -1, 0, 2, 0, &bars, TRUE, FALSE);
  ASSERT_EQ(days, 2);
  EXPECT_LT(bars[0].date, key.GetField(3));
  EXPECT_GT(key.GetFundFlowValue(), 0);
  EXPECT_EQ(key.GetFundFlowValue(), bars[0].volume);
  delete[] bars;
}

// An index's list 2: all stocks by minute, 40 up or unchanged, 42 down or
// unchanged, 97 unchanged; a stock has none.
TEST_F(ZephStockExtraListsTest, AnIndexsListTwoIsTheBreadthByMinute) {
  Run(1800, 60);
  CStockKey index, stock;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  ASSERT_TRUE(stock.Setup("2330.TW"));
  ASSERT_TRUE(index.UpdateTick(2));
  ASSERT_TRUE(index.UpdateTick(19));
  const int n = index.GetTickCurrentIndex(2);
  ASSERT_GT(n, 10);
  EXPECT_EQ(index.GetTickField(2, n - 1, 47), index.GetTickField(19, n - 1, 47)) << "the same minutes as 19";
  const int up = index.GetTickField(2, n - 1, 40), down = index.GetTickField(2, n - 1, 42),
            same = index.GetTickField(2, n - 1, 97);
  EXPECT_GE(up, same);
  EXPECT_GE(down, same);
  EXPECT_GT(up + down - same, 0) << "stocks traded";
  EXPECT_GE(up - same, index.GetTickField(19, n - 1, 72)) << "all stocks up, the listed among them";
  EXPECT_FALSE(stock.UpdateTick(2));
  EXPECT_EQ(stock.GetTickCurrentIndex(2), 0);
}

}  // namespace

// List 32 of a mainland stock: its single orders in arrival order, one to
// three a trade; only the newest hundred carry price and volume
// until the span asked for is filled. Other exchanges have none.
TEST_F(ZephStockExtraListsTest, MainlandSingleOrdersComeValuedOnlyAtTheEndUntilPagedUp) {
  Run(7200, 60);
  CStockKey key;
  ASSERT_TRUE(key.Setup("600519.SH"));
  ASSERT_TRUE(key.UpdateTick(1));
  ASSERT_TRUE(key.UpdateTick(32));
  const int n = key.GetTickCurrentIndex(32);
  ASSERT_GT(n, 150) << "enough orders to page";
  EXPECT_EQ(static_cast<size_t>(n), sim::SingleOrderCount(static_cast<size_t>(key.GetTickCurrentIndex(1))));
  for (int i = 0; i < n; i++) {
    ASSERT_EQ(key.GetTickField(32, i, 198), i) << "the arrival number";
    ASSERT_GT(key.GetTickField(32, i, 47), 0) << i;
    ASSERT_EQ(key.GetTickField(32, i, 48) != 0, i >= n - 100) << i;
  }
  ASSERT_TRUE(key.UpdatePageupTickData(32, 10, 5));
  for (int i = 0; i < n - 100; i++) EXPECT_EQ(key.GetTickField(32, i, 48) != 0, i >= 10 && i < 15) << i;
  EXPECT_GT(key.GetTickField(32, 12, 51), 0);
  EXPECT_FALSE(key.UpdatePageupTickData(1, 0, 5)) << "only list 32 pages";

  CStockKey tw;
  ASSERT_TRUE(tw.Setup("2330.TW"));
  EXPECT_FALSE(tw.UpdateTick(32));
  EXPECT_EQ(tw.GetTickCurrentIndex(32), 0);
}
