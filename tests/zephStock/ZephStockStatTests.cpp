// The statistics lists of the statistics symbol and of an index, against
// the market's own quotes and trades on a stepped clock.
#include <string>

#include "../VeltProxy/VeltTestSupport.h"
#include "zephStock.h"

namespace {

using velttest::MarketFixture;

class ZephStockStatTest : public MarketFixture {
 protected:
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
  // Counts over the Taiwan stocks as the quotes show them now.
  struct Counts {
    int up = 0, down = 0, flat = 0, limitUp = 0, traded = 0, stocks = 0;
    int64_t atBid = 0, atAsk = 0;
    int64_t tradesAtBid = 0, tradesAtAsk = 0;  // from the trades themselves
  };
  Counts Count(char sub) const {
    Counts c;
    for (const sim::Symbol& s : market_->GetUniverse().Symbols()) {
      if (s.type != sim::SymbolType::Stock || s.exchange != "TW" || (sub && s.subExchange != sub)) continue;
      const sim::Quote q = market_->GetQuote(s.index);
      ++c.stocks;
      c.atBid += q.sellVolume;
      c.atAsk += q.buyVolume;
      for (const sim::Trade& t : market_->GetTrades(s.index)) {
        c.tradesAtBid += t.side == 'S';
        c.tradesAtAsk += t.side == 'B';
      }
      if (!q.last) continue;
      ++c.traded;
      c.up += q.last > q.reference;
      c.down += q.last < q.reference;
      c.flat += q.last == q.reference;
      c.limitUp += q.limitUp && q.last >= q.limitUp;
    }
    return c;
  }
};

TEST_F(ZephStockStatTest, SnapshotListsCountTheMarketNow) {
  Run(5400, 60);  // 10:30
  CStockKey stat;
  ASSERT_TRUE(stat.Setup("TSEADV.TW"));
  for (int list : {11, 12, 13, 14, 15, 16, 17, 18, 23}) {
    ASSERT_TRUE(stat.UpdateTick(list)) << list;
    ASSERT_EQ(stat.GetTickCurrentIndex(list), 1) << list;
    EXPECT_EQ(stat.GetTickField(list, 0, 47), 10 * 3600 + 30 * 60) << list;
  }
  const Counts all = Count(0);
  ASSERT_GT(all.up, 0);
  ASSERT_GT(all.down, 0);
  EXPECT_EQ(stat.GetTickField(14, 0, 72), all.up);
  EXPECT_EQ(stat.GetTickField(14, 0, 74), all.down);
  EXPECT_EQ(stat.GetTickField(14, 0, 76), all.flat);
  EXPECT_EQ(stat.GetTickField(14, 0, 73), all.limitUp);
  // Listed and OTC make up the whole.
  for (int f : {72, 73, 74, 75, 76})
    EXPECT_EQ(stat.GetTickField(15, 0, f) + stat.GetTickField(16, 0, f), stat.GetTickField(14, 0, f)) << f;
  EXPECT_EQ(stat.GetTickField(15, 0, 72), Count('T').up);
  EXPECT_EQ(stat.GetTickField(12, 0, 54), all.atBid);
  EXPECT_EQ(stat.GetTickField(12, 0, 55), all.atAsk);
  EXPECT_EQ(stat.GetTickField(23, 0, 165), all.traded);
  EXPECT_EQ(stat.GetTickField(23, 0, 165) + stat.GetTickField(23, 0, 166), all.stocks);
  EXPECT_EQ(stat.GetTickField(11, 0, 48), market_->GetQuote(market_->GetUniverse().IndexOf("TSE.TW")).last);
  EXPECT_GT(stat.GetTickField(11, 0, 51), 0);
  ASSERT_GT(all.tradesAtBid, 0);
  EXPECT_EQ(stat.GetTickField(13, 0, 14), all.tradesAtBid);
  EXPECT_EQ(stat.GetTickField(13, 0, 15), all.tradesAtAsk);
  EXPECT_GT(stat.GetTickField(17, 0, 56), stat.GetTickField(18, 0, 61));  // five levels hold more than one
  EXPECT_EQ(stat.GetTickField(14, 0, 51), kStockNoValue);                // not a field of the list
  // The statistics symbol never trades.
  EXPECT_EQ(stat.GetTickCurrentIndex(1), 0);
}

TEST_F(ZephStockStatTest, IndexListsGiveTheBreadthOfEachMinute) {
  Run(5400, 60);
  CStockKey index, stat;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  ASSERT_TRUE(stat.Setup("TSEADV.TW"));
  for (int list : {19, 20, 26}) {
    ASSERT_TRUE(index.UpdateTick(list)) << list;
    ASSERT_EQ(index.GetTickCurrentIndex(list), 90) << list;  // 09:01 .. 10:30
    for (int i = 0; i < 90; ++i) ASSERT_EQ(index.GetTickField(list, i, 47), 9 * 3600 + 60 * (i + 1)) << list;
  }
  // The last minute ends now: the same counts as the snapshot lists.
  ASSERT_TRUE(stat.UpdateTick(15));
  ASSERT_TRUE(stat.UpdateTick(16));
  ASSERT_TRUE(stat.UpdateTick(23));
  for (int f : {72, 73, 74, 75, 76}) {
    EXPECT_EQ(index.GetTickField(19, 89, f), stat.GetTickField(15, 0, f)) << f;
    EXPECT_EQ(index.GetTickField(20, 89, f), stat.GetTickField(16, 0, f)) << f;
  }
  EXPECT_EQ(index.GetTickField(26, 89, 165), stat.GetTickField(23, 0, 165));
  // Traded stocks only grow through the morning.
  for (int i = 1; i < 90; ++i) EXPECT_GE(index.GetTickField(26, i, 165), index.GetTickField(26, i - 1, 165));

  // Lists on the wrong kind of symbol, and the one without a source.
  CStockKey stock;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  EXPECT_FALSE(stock.UpdateTick(14));
  EXPECT_FALSE(stock.UpdateTick(19));
  EXPECT_FALSE(stat.UpdateTick(19));
  EXPECT_FALSE(index.UpdateTick(14));
  EXPECT_FALSE(index.UpdateTick(63));
  EXPECT_EQ(index.GetTickCurrentIndex(63), 0);
}

}  // namespace
