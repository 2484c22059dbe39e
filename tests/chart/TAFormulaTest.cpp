// The formulas' shared pieces on small worked bars: prices by type, window
// highs and lows, and the simple and exponential averages.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <vector>

#include "BarArraySupport.h"
#include "TAFormula.h"

namespace {

constexpr double S = kTANoValue;

// Fields not set here, such as the time, are zero.
ZephHistData Bar(int date, int open, int high, int low, int close, double volume) {
  ZephHistData b{};
  b.date = date;
  b.open = open, b.high = high, b.low = low, b.close = close;
  b.volume = volume;
  return b;
}

TEST(TAFormula, PriceByType) {
  const CTABar bar(20260102, 0, 105, 110, 90, 100, 7000);
  // Type 3 is (110 + 90 + 100) times a third, written as a product because the comparison is
  // exact. Type 5 is (105 + 110 + 90 + 100) / 4 = 101.25. Types 6 and -1 give 0.
  struct {
    int type;
    double want;
  } cases[] = {{0, 100}, {1, 110}, {2, 90}, {3, 300 * 0.3333333333333333}, {4, 100}, {5, 101.25}, {6, 0},
               {7, 7000}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetPriceByType(&bar, c.type), c.want) << c.type;
  const CTABar missing(20260102, 0, 1, 1, 1, INT_MIN, 0);
  EXPECT_EQ(GetPriceByType(&missing, 0), 0.0) << "a missing close";
  EXPECT_EQ(GetPriceByType(nullptr, 0), 0.0);
}

TEST(TAFormula, HighestAndLowestOfAWindow) {
  std::vector<ZephHistData> v;
  for (int i = 0; i < 10; i++) v.push_back(Bar(20260102 + i, 50, 100 + i, 90 - i, 95, 1));
  // These extremes would win both searches if the undated bar counted. Without it, bars 2 to 8
  // give 100 + 8 = 108 and 90 - 8 = 82.
  v[9].high = 500;
  v[9].low = 1;
  v[9].date = 0;  // undated: left out
  const CTABarArray bars = indtest::Arr(v);
  EXPECT_EQ(GetHighestPrice(bars, 10, 2, 10, 1), 108);
  EXPECT_EQ(GetLowestPrice(bars, 10, 2, 10, 2), 82);
  EXPECT_EQ(GetHighestPrice(bars, 10, 0, 3, 1), 102) << "the window ends before bar 3";
  EXPECT_EQ(GetHighestPrice(bars, 10, 0, 11, 1), S) << "a window past the bars";
  EXPECT_EQ(GetLowestPrice(bars, 10, 0, 11, 2), S);
  const CTABarArray zeros = indtest::Arr(std::vector<ZephHistData>(3, Bar(20260102, 0, 0, 0, 0, 0)));
  // DBL_MIN is the smallest positive normal double, not a negative one, so highs of 0 do not
  // replace it.
  EXPECT_EQ(GetHighestPrice(zeros, 3, 0, 3, 1), DBL_MIN);
  EXPECT_EQ(GetLowestPrice(zeros, 3, 0, 3, 2), 0.0);
  const CTABarArray undated = indtest::Arr(std::vector<ZephHistData>(3, Bar(0, 1, 1, 1, 1, 1)));
  // This is not the no-value sentinel, so a caller testing only for that would take DBL_MAX for a
  // price.
  EXPECT_EQ(GetLowestPrice(undated, 3, 0, 3, 2), DBL_MAX) << "no bar qualified";
}

TEST(TAFormula, Averages) {
  std::vector<double> src = {1, 2, 3, 4}, dst(4, 0.0);
  CalcSimpleAverage(src, dst, 0, 4, 3);
  EXPECT_EQ(dst, (std::vector<double>{S, S, 2, 3}));
  std::vector<double> part(4, 0.0);
  CalcSimpleAverage(src, part, 1, 4, 2);
  EXPECT_EQ(part, (std::vector<double>{0, S, 2.5, 3.5})) << "from bar 1 on";
  std::vector<double> shortRange(4, 0.0);
  // The window does not reach back before the start: bars 2 and 3 are fewer than 3, though older
  // values exist.
  CalcSimpleAverage(src, shortRange, 2, 4, 3);
  EXPECT_EQ(shortRange, (std::vector<double>{0, 0, S, S})) << "a range shorter than n";

  std::vector<double> ema;
  ASSERT_TRUE(CalcExpAverage({1, 2, 3}, ema, 3));
  // The first value seeds the average and the weight is 2 / (3 + 1) = 0.5: 1 + 0.5 * (2 - 1) =
  // 1.5, then 1.5 + 0.5 * (3 - 1.5) = 2.25.
  EXPECT_EQ(ema, (std::vector<double>{1, 1.5, 2.25}));
  std::vector<double> none;
  EXPECT_FALSE(CalcExpAverage({}, none, 3));
  EXPECT_TRUE(none.empty());
}

}  // namespace
