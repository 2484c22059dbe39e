// The point-and-figure columns built from ticks and bars.
#include <gtest/gtest.h>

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

}  // namespace
