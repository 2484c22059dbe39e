// The queue lists (30/31 order queues, 9 the Hong Kong broker queue) and the
// inner-value list of a key, over a stepped market.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "TAStockKey.h"

namespace {

using velttest::Tw;

// The queue lists are flat runs of integers: each tick's field 48 carries one item, so the whole
// list is needed to decode any part.
std::vector<int> Items(const CStockKey& k, int list) {
  std::vector<int> v;
  for (int i = 0; i < k.GetTickCurrentIndex(list); ++i) v.push_back(k.GetTickField(list, i, 48));
  return v;
}

// Applies a list's commands to its base volumes as the queue window does;
// fails the test on a malformed list. Returns the queue after the commands.
struct Decoded {
  // base holds the volumes the list starts from and now those left after its commands. total stays
  // -1 when no type 5 command gives a count.
  int price = 0;
  std::vector<int> base, now;
  int total = -1;
  bool frontLeft = false;  // a type-4 index 0
};

// Items are the price, a count n, n base volumes, then commands. Type 1 appends volumes, 2 stands
// alone, 3 sets index and volume pairs, 4 removes indexes, 5 gives the total. So 500, 2, 10, 20,
// 3, 1, 0, 7, 1, 1, 5, 4, 1, 1, 5, 2 has base 10, 20; sets index 0 to 7, appends 5, removes index
// 1, and ends as 7, 5 with total 2.
Decoded Apply(const std::vector<int>& it) {
  Decoded d;
  EXPECT_GE(it.size(), 2u);
  if (it.size() < 2) return d;
  d.price = it[0];
  const size_t n = size_t(it[1]);
  EXPECT_LE(2 + n, it.size());
  d.base.assign(it.begin() + 2, it.begin() + 2 + long(n));
  std::vector<int> vols = d.base;
  // Leaving volumes are marked, not erased, so indexes in later commands keep their meaning.
  std::vector<bool> gone(vols.size(), false);
  size_t p = 2 + n;
  int commands = 0;
  while (p < it.size()) {
    ++commands;
    const int t = it[p];
    if (t == 2) { ++p; continue; }
    EXPECT_LT(p + 1, it.size());
    // EXPECT records a failure and goes on, so the loop is left by hand before it reads past the
    // end.
    if (p + 1 >= it.size()) break;
    const int c = it[p + 1];
    if (t == 5) { d.total = c; p += 2; continue; }
    const size_t width = t == 3 ? 2 : 1;
    EXPECT_LE(p + 2 + width * size_t(c), it.size());
    for (int j = 0; j < c; ++j) {
      const int a = it[p + 2 + width * size_t(j)];
      if (t == 1) vols.push_back(a), gone.push_back(false);
      if (t == 3) { EXPECT_LT(size_t(a), vols.size()); vols[size_t(a)] = it[p + 3 + 2 * size_t(j)]; }
      if (t == 4) {
        EXPECT_LT(size_t(a), vols.size());
        // With 3 before 1, a reader may erase each at once: taking out 3 leaves index 1 where it
        // was.
        if (j > 0) {
          EXPECT_LT(a, it[p + 2 + size_t(j) - 1]) << "indexes that left go in descending order";
        }
        gone[size_t(a)] = true;
        d.frontLeft = d.frontLeft || a == 0;
      }
    }
    p += 2 + width * size_t(c);
  }
  EXPECT_LE(commands, 5);
  for (size_t i = 0; i < vols.size(); ++i)
    if (!gone[i]) d.now.push_back(vols[i]);
  return d;
}

class ZephStockQueueTest : public velttest::MarketFixture {
 protected:
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
  void StepTo(int hhmmss) {
    market_->GetClock().SetTime(Tw(20260105, hhmmss));
    market_->Step();
  }
  static void Refresh(CStockKey& k) {
    k.UpdateQuote();
    k.UpdateTick(1);
  }
};

TEST_F(ZephStockQueueTest, OrderQueuesChainAndMatchTheBestLevels) {
  CStockKey k, twin;
  ASSERT_TRUE(k.Setup("2330.TW"));
  ASSERT_TRUE(twin.Setup("2330.TW"));
  std::vector<int> prev[2];
  bool frontLeft[2] = {false, false};
  for (int t = 0; t < 240; ++t) {
    market_->GetClock().Advance(20 * 1000);
    market_->Step();
    for (CStockKey* key : {&k, &twin}) {
      Refresh(*key);
      ASSERT_TRUE(key->UpdateNotsequenceTick(30));
      ASSERT_TRUE(key->UpdateNotsequenceTick(31));
    }
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(std::to_string(t) + (side ? " ask" : " bid"));
      const int list = 30 + side;
      const std::vector<int> items = Items(k, list);
      EXPECT_EQ(items, Items(twin, list)) << "the same steps give the same queue";
      const Decoded d = Apply(items);
      // Side 0 is the bid, with price and size in fields 49 and 101; side 1 the ask, in 50 and
      // 102.
      ASSERT_EQ(d.price, k.GetField(side ? 50 : 49));
      int sum = 0;
      for (int v : d.now) sum += v;
      EXPECT_EQ(sum, k.GetField(side ? 102 : 101)) << "the queue holds the level's size";
      EXPECT_EQ(d.total, int(d.now.size()));
      CString text, want;
      k.GetTickFieldString(list, 0, 48, text, 0);
      k.GetPriceString(d.price, want);
      EXPECT_EQ(text, want);
      // The chain is checked while the best price holds. At a new price the queue is another
      // level's, so its base need not match.
      if (!prev[side].empty() && Apply(prev[side]).price == d.price) {
        EXPECT_EQ(d.base, Apply(prev[side]).now) << "each list starts from the last one's queue";
      }
      frontLeft[side] = frontLeft[side] || d.frontLeft;
      prev[side] = items;
    }
    if (HasFailure()) break;
  }
  EXPECT_TRUE(frontLeft[0] && frontLeft[1]) << "trades at the best prices eat the queues' fronts";

  // Without a book (an index) the side has no data.
  CStockKey index;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  ASSERT_TRUE(index.UpdateNotsequenceTick(30));
  // Price 0, no base volumes and a lone type 2 command.
  EXPECT_EQ(Items(index, 30), (std::vector<int>{0, 0, 2}));
}

TEST_F(ZephStockQueueTest, HongKongBrokerQueue) {
  StepTo(103000);
  CStockKey hk, tw;
  ASSERT_TRUE(hk.Setup("0700.HK"));
  ASSERT_TRUE(tw.Setup("2330.TW"));
  EXPECT_EQ(hk.GetExchID(), 7);
  EXPECT_EQ(hk.ModifyHKTickID(29), 9);
  EXPECT_EQ(hk.ModifyHKTickID(30), 30);
  EXPECT_FALSE(tw.UpdateTick(9)) << "only Hong Kong symbols have a broker queue";

  ASSERT_TRUE(hk.UpdateTick(9));
  // Two level counts come first, then three items a level, then the broker codes of all levels and
  // ten closing items. The third item of a level counts its brokers.
  const std::vector<int> it = Items(hk, 9);
  ASSERT_GE(it.size(), 2u);
  const int levels[2] = {it[0], it[1]};
  ASSERT_GT(levels[0], 0);
  ASSERT_GT(levels[1], 0);
  size_t p = 2, brokers = 0;
  for (int side = 0; side < 2; ++side)
    for (int l = 0; l < levels[side]; ++l, p += 3) {
      ASSERT_LT(p + 2, it.size());
      // The first two items repeat the quote's level fields: for side 1, level 2 these are 409 and
      // 414.
      EXPECT_EQ(it[p], hk.GetField((side ? 407 : 397) + l));
      EXPECT_EQ(it[p + 1], hk.GetField((side ? 412 : 402) + l));
      EXPECT_GE(it[p + 2], 1);
      brokers += size_t(it[p + 2]);
    }
  // With five levels a side and one broker at each, p is 32 and brokers 10, so the list has 52
  // items.
  ASSERT_EQ(it.size(), p + brokers + 10);
  for (size_t b = 0; b < brokers; ++b) {
    EXPECT_GE(it[p + b], 1000);  // within the ranges of information table 7
    EXPECT_LE(it[p + b], 6999);
  }
  // Five closing items a side, positive where the level exists: with levels[0] at 3, items 0 to 2
  // are positive and 3 and 4 are not.
  for (size_t c = 0; c < 10; ++c) EXPECT_EQ(it[p + brokers + c] > 0, int(c % 5) < levels[c / 5]);
  ASSERT_TRUE(hk.UpdateTick(9));
  EXPECT_FALSE(hk.IsTickUpdated(9)) << "the same book gives the same queue";
}

TEST_F(ZephStockQueueTest, InnerValuesFollowTheUnderlyingsMinutes) {
  CStockKey call, under, stock;
  ASSERT_TRUE(call.Setup("TXO202601C22000.TF"));
  ASSERT_TRUE(under.Setup("TSE.TW"));
  ASSERT_TRUE(stock.Setup("2330.TW"));
  EXPECT_FALSE(stock.SetUpInnerValueStockKey(1, "")) << "no strike, no inner value";
  EXPECT_EQ(stock.GetInnerValueCurrentIndex(), 0);
  ASSERT_TRUE(call.SetUpInnerValueStockKey(1, ""));

  StepTo(100000);
  EXPECT_TRUE(call.IsInnerValueTickUpdated());
  EXPECT_FALSE(call.IsInnerValueTickUpdated()) << "nothing new since";
  Refresh(under);
  ASSERT_TRUE(under.UpdateTick(50));
  const int n = call.GetInnerValueCurrentIndex();
  ASSERT_GT(n, 10);
  ASSERT_EQ(n, under.GetTickCurrentIndex(50));
  const sim::Symbol* s = market_->GetUniverse().FindSymbol("TXO202601C22000.TF");
  ASSERT_TRUE(s);
  // The universe keeps strikes in ten-thousandths, so 220000000 is 22000.
  const double strike = double(s->strike) / 10000.0;
  for (int i = 0; i < n; i += 7) {
    EXPECT_EQ(call.GetInnerValueTickField(i, 47), under.GetTickField(50, i, 47));
    const double spot = double(under.GetTickField(50, i, 514)) / under.GetDecimalBase();
    // Spot less strike, never below 0, is scaled by the option's own decimal base, not the
    // index's. At a base of 100, spot 22150.5 over strike 22000 gives 15050.
    EXPECT_EQ(call.GetInnerValueTickField(i, 48), int(std::llround(std::max(0.0, spot - strike) * call.GetDecimalBase())))
        << i;
  }
  EXPECT_EQ(call.GetInnerValueTickField(n, 48), kStockNoValue);
  const double ref = double(under.GetField(6)) / under.GetDecimalBase();
  EXPECT_EQ(call.GetInnerValueByPreClose(), int(std::llround(std::max(0.0, ref - strike) * call.GetDecimalBase())));
  int tick = 0;
  // EXPECT_EQ takes tick by reference, so it compares the value the call has written. The next
  // line rules out that both are 0.
  EXPECT_EQ(call.FindInnerValueSpread(call.GetInnerValueTickField(0, 48) + 10, &tick), tick);
  EXPECT_GT(tick, 0);

  // The new trades fold into the minutes already figured: the same values
  // as figured from the whole day, the open minute's replaced.
  StepTo(103000);
  // Asking at 10:30 as well as at 11:00 makes the new trades come in as two batches.
  EXPECT_TRUE(call.IsInnerValueTickUpdated());
  StepTo(110000);
  EXPECT_TRUE(call.IsInnerValueTickUpdated());
  Refresh(under);
  ASSERT_TRUE(under.UpdateTick(50));
  const int m = call.GetInnerValueCurrentIndex();
  EXPECT_GT(m, n);
  ASSERT_EQ(m, under.GetTickCurrentIndex(50));
  for (int i = 0; i < m; i++) {
    EXPECT_EQ(call.GetInnerValueTickField(i, 47), under.GetTickField(50, i, 47)) << i;
    const double spot = double(under.GetTickField(50, i, 514)) / under.GetDecimalBase();
    EXPECT_EQ(call.GetInnerValueTickField(i, 48), int(std::llround(std::max(0.0, spot - strike) * call.GetDecimalBase())))
        << i;
  }

  // The futures market's night session opens the next trading date, while
  // the index's minutes are of the day that closed: none are the option's.
  for (int m = 15 * 60; m <= 23 * 60; m += 10) StepTo(m / 60 * 10000 + m % 60 * 100);
  zephStockFini();  // a key of the new date, not the cached day's
  CStockKey night;
  ASSERT_TRUE(night.Setup("TXO202601C22000.TF"));
  // Field 3 shows the option on a later date than the index, which is why its list stays empty and
  // index 0 has no value.
  ASSERT_GT(night.GetField(3), under.GetField(3));
  ASSERT_TRUE(night.SetUpInnerValueStockKey(1, ""));
  EXPECT_EQ(night.GetInnerValueCurrentIndex(), 0);
  EXPECT_EQ(night.GetInnerValueTickField(0, 48), kStockNoValue);
}

}  // namespace
