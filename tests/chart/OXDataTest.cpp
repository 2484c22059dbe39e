// The point-and-figure columns built from ticks and bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "OXData.h"

namespace {

std::vector<ZephHistTick> Ticks(std::vector<int> prices) {
  std::vector<ZephHistTick> out;
  int t = 90000;
  for (int p : prices) {
    ZephHistTick k{};
    k.date = 20260105;
    k.time = t++;
    k.price = p;
    out.push_back(k);
  }
  return out;
}

struct Col {
  int rising, bottom, top;
  bool operator==(const Col&) const = default;
};

std::vector<Col> Shape(const COXData& d) {
  std::vector<Col> out;
  for (const COXColumn& c : d.GetColumns()) out.push_back({c.bRising, c.nBottom, c.nTop});
  return out;
}

TEST(OXData, TicksMakeColumnsWithAThreeBoxReversal) {
  // Box 1 in four-decimal units (prices given with four decimals).
  COXData d;
  d.SetParams(0, 1, 3, 0);
  auto ticks = Ticks({95, 100, 98, 97, 99, 101, 103});
  ASSERT_TRUE(d.BuildFromTicks(ticks.data(), int(ticks.size()), 4));
  // 95 -> 100 rising; 98 stays in it; 97 turns an O column 97..99; 99 stays;
  // 101 covers three boxes above the bottom: an X column 98..101, then 103.
  EXPECT_EQ(Shape(d), (std::vector<Col>{{1, 95, 100}, {0, 97, 99}, {1, 98, 103}}));
  EXPECT_EQ(d.GetColumns()[1].nLast, 99);
  EXPECT_EQ(d.GetColumns()[2].nSequence, 2) << "the third column begun on the day";
  EXPECT_EQ(d.GetHighestTop(), 103);
  EXPECT_EQ(d.GetLowestBottom(), 95);
}

TEST(OXData, BarsStartOnlyWhenTheirSpanCoversTheReversal) {
  auto bar = [](int h, int l, int c) {
    ZephHistData b{};
    b.date = 20260105;
    b.high = h;
    b.low = l;
    b.close = c;
    return b;
  };
  // Two decimals: normalised by 100. Box 0.50 (5000), reversal 3.
  std::vector<ZephHistData> bars = {bar(10100, 10000, 10050), bar(10150, 10050, 10120), bar(10200, 10100, 10180),
                                    bar(10300, 10150, 10290), bar(10250, 10100, 10110)};
  COXData d;
  d.SetParams(0, 5000, 3, 0);
  ASSERT_TRUE(d.BuildFromBars(bars.data(), int(bars.size()), 2));
  // 100.00..103.00 spans six boxes at the fourth bar: one X column; the fifth
  // bar's low (101.00) is four boxes under the top: an O column from 101.00 to 102.50.
  EXPECT_EQ(Shape(d), (std::vector<Col>{{1, 1000000, 1030000}, {0, 1010000, 1025000}}));
  EXPECT_EQ(d.GetColumns()[0].nRecordCount, 4);

  // A percentage box: 50 hundredths of a percent of 50.00 is 0.25.
  d.SetParams(1, 50, 3, COXData::Normalise(5000, 2));
  EXPECT_EQ(d.GetBoxSize(), 2500);
  // Bars without a trade take no part.
  std::vector<ZephHistData> none = {bar(0, 0, 0)};
  EXPECT_FALSE(d.BuildFromBars(none.data(), 1, 2));

  // A bar spanning two boxes forms no column: the records so far are
  // described as one, from the low's box to the high's.
  COXColumn start;
  d.SetParams(0, 5000, 3, 0);
  const ZephHistData narrow = bar(10080, 10010, 10050);
  EXPECT_FALSE(d.BuildFromBars(&narrow, 1, 2));
  ASSERT_TRUE(d.DescribeFirstRecord(&start));
  EXPECT_EQ(start.nBottom, 1000000);
  EXPECT_EQ(start.nTop, 1010000);
  EXPECT_EQ(start.nDate, 20260105);
  ASSERT_TRUE(d.BuildFromBars(bars.data(), int(bars.size()), 2));
  EXPECT_FALSE(d.DescribeFirstRecord(&start)) << "columns exist";
}

TEST(OXData, TheViewScrollsWithinTheColumns) {
  COXData d;
  d.SetParams(0, 1, 1, 0);
  auto ticks = Ticks({10, 12, 10, 12, 10, 12, 10});
  ASSERT_TRUE(d.BuildFromTicks(ticks.data(), int(ticks.size()), 4));
  const int n = int(d.GetColumns().size());
  ASSERT_GE(n, 5);
  d.SetView(n - 3, 3);
  EXPECT_FALSE(d.Scroll(1)) << "already at the newest";
  EXPECT_TRUE(d.Scroll(-2));
  EXPECT_EQ(d.GetFirstVisible(), n - 5);
  d.Scroll(-100);
  EXPECT_EQ(d.GetFirstVisible(), 0);
}


// A quote cache of n bars in a zigzag of ten-box legs (a column every ten
// bars at box 1, reversal 3), read in chunks from a bar's position.
struct ChunkedCache {
  std::vector<ZephHistData> bars;
  int reads = 0;
  explicit ChunkedCache(int n) {
    for (int i = 0; i < n; i++) Add();
  }
  void Add() {
    const int i = int(bars.size());
    const int leg = i % 20;
    ZephHistData b{};
    b.date = 20000000 + i;
    b.sequence = i;
    b.high = b.low = b.close = b.open = 1000 + (leg < 10 ? leg : 20 - leg);
    bars.push_back(b);
  }
  COXReader Reader() {
    return [this](const COXPosition* pFrom, bool bOlder, int nCount) {
      reads++;
      const int n = int(bars.size());
      int from = 0, to = n;  // [from, to)
      if (!pFrom) {
        from = std::max(0, n - nCount);
      } else if (bOlder) {
        to = pFrom->nSequence + 1;
        from = std::max(0, to - nCount);
      } else {
        from = pFrom->nSequence;
        to = std::min(n, from + nCount);
      }
      return std::vector<ZephHistData>(bars.begin() + from, bars.begin() + std::max(from, to));
    };
  }
};

// The columns of a loaded range equal one build over the same bars: no
// boundary record is taken twice where chunks join.
void ExpectColumnsOfRange(const COXData& d, const ChunkedCache& cache) {
  const std::vector<ZephHistData>& held = d.GetStoredRecords();
  ASSERT_FALSE(held.empty());
  const int first = held.front().sequence;
  ASSERT_EQ(held.back().sequence - first + 1, int(held.size())) << "each bar once, in order";
  COXData whole;
  whole.SetParams(0, 1, 3, 0);
  whole.BuildFromBars(cache.bars.data() + first, int(held.size()), 4);
  EXPECT_EQ(Shape(d), Shape(whole));
}

TEST(OXData, ChunksAreReadUntilTheViewFillsAndJoinAtTheirBoundaryRecords) {
  ChunkedCache cache(1000);
  COXData d;
  d.SetParams(0, 1, 3, 0);
  // About 20 columns a chunk: 50 wanted takes three full chunks.
  ASSERT_TRUE(d.Load(cache.Reader(), false, 4, 50));
  EXPECT_EQ(cache.reads, 3);
  EXPECT_EQ(d.GetStoredCount(), 3 * COXData::kChunk - 2);
  EXPECT_FALSE(d.IsOldestReached());
  EXPECT_TRUE(d.IsNewestIncluded());
  ExpectColumnsOfRange(d, cache);
  EXPECT_EQ(d.GetVisibleCount(), 50);
  int hidden = -1;
  EXPECT_TRUE(d.GetHiddenNewerCount(&hidden));
  EXPECT_EQ(hidden, 0) << "the view ends on the newest column";

  // A short chunk is the start of the data: one read, the flag set.
  ChunkedCache small(150);
  COXData s;
  s.SetParams(0, 1, 3, 0);
  ASSERT_TRUE(s.Load(small.Reader(), false, 4, 50));
  EXPECT_EQ(small.reads, 1);
  EXPECT_TRUE(s.IsOldestReached());
  EXPECT_EQ(s.GetFirstVisible(), 0);
  EXPECT_EQ(s.GetVisibleCount(), int(s.GetColumns().size()));

  // Exactly one full chunk with too few columns asks once more; the second
  // read brings only the boundary record: nothing older exists.
  ChunkedCache exact(COXData::kChunk);
  COXData e;
  e.SetParams(0, 1, 3, 0);
  ASSERT_TRUE(e.Load(exact.Reader(), false, 4, 50));
  EXPECT_EQ(exact.reads, 2);
  EXPECT_TRUE(e.IsOldestReached());
  EXPECT_EQ(e.GetStoredCount(), COXData::kChunk);
}

TEST(OXData, ScrollingPastTheHeldColumnsReadsMoreAndKeepsTheView) {
  ChunkedCache cache(3000);
  COXData d;
  d.SetParams(0, 1, 3, 0);
  ASSERT_TRUE(d.Load(cache.Reader(), false, 4, 30));
  // Step to the oldest held column, then one more: a chunk is read in front
  // and the column that was first stays in view, one place in.
  while (d.GetFirstVisible() > 1) ASSERT_TRUE(d.ScrollOlder(1, 30));
  const int reads = cache.reads;
  d.ScrollOlder(1, 30);
  const COXColumn was = d.GetColumns()[size_t(d.GetFirstVisible())];
  ASSERT_TRUE(d.ScrollOlder(1, 30));
  EXPECT_GT(cache.reads, reads);
  ExpectColumnsOfRange(d, cache);
  ASSERT_LT(d.GetFirstVisible() + 1, int(d.GetColumns().size()));
  const COXColumn& now = d.GetColumns()[size_t(d.GetFirstVisible() + 1)];
  EXPECT_EQ(now.nDate, was.nDate);
  EXPECT_EQ(now.bRising, was.bRising);

  // Far back the newest records are let go (the held columns stay bounded);
  // scrolling forward reads them again up to the newest.
  for (int i = 0; i < 300; i++) d.ScrollOlder(1, 30);
  EXPECT_FALSE(d.IsNewestIncluded());
  EXPECT_LE(int(d.GetColumns().size()), COXData::kTrimColumns + 30);
  for (int i = 0; i < 400 && !d.IsNewestIncluded(); i++) ASSERT_TRUE(d.ScrollNewer(1, 30));
  EXPECT_TRUE(d.IsNewestIncluded());
  for (int i = 0; i < 40; i++) d.ScrollNewer(1, 30);
  int hidden = -1;
  d.GetHiddenNewerCount(&hidden);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(d.GetStoredRecords().back().sequence, 2999);
  EXPECT_FALSE(d.ScrollOlder(-1, 30)) << "negative steps";
}

TEST(OXData, NewRecordsGrowTheNewestColumnsAndAScrolledViewStays) {
  ChunkedCache cache(400);
  COXData d;
  d.SetParams(0, 1, 3, 0);
  ASSERT_TRUE(d.Load(cache.Reader(), false, 4, 10));
  const int columns = int(d.GetColumns().size());
  for (int i = 0; i < 20; i++) cache.Add();  // two more legs
  ASSERT_TRUE(d.RefreshNewest(10));
  EXPECT_EQ(int(d.GetColumns().size()), columns + 2);
  EXPECT_EQ(d.GetFirstVisible() + d.GetVisibleCount(), columns + 2) << "a view at the newest follows it";
  ExpectColumnsOfRange(d, cache);

  d.ScrollOlder(5, 10);
  const int first = d.GetFirstVisible();
  for (int i = 0; i < 10; i++) cache.Add();
  ASSERT_TRUE(d.RefreshNewest(10));
  EXPECT_EQ(int(d.GetColumns().size()), columns + 3);
  EXPECT_EQ(d.GetFirstVisible(), first) << "a view scrolled back stays";
}

}  // namespace
