// Directional spread, average true range, mass index and the commodity
// channel index: first bars, worked cases, the decided edge cases, and
// properties over a seeded walk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "CCIIndicator.h"
#include "DMIIndicator.h"
#include "IndicatorSeriesSupport.h"
#include "RangeIndicators.h"
#include "RegionResources.h"

namespace {

// Checks the range-based indicators 1013, 1014, 1016, 1021 and 1023 on small bar lists whose
// results can be worked out by hand, and on a seeded walk for bounds and finite values. Bar,
// Steady and Walk make the input, and Calced returns the calculated indicator whose values are
// read by bar and output index. LastSentinel pins where a line begins: its first value is on the
// bar after. Where that matters the walk's undated bars are given a date first, because gaps would
// move the start.
constexpr double S = kTANoValue;
using indtest::Calced;
using indtest::LastSentinel;

// Takes high, low and close and uses the close as the open too, so the argument order differs from
// indtest::Bar.
ZephHistData Bar(int date, int high, int low, int close) { return indtest::Bar(date, close, high, low, close); }

std::vector<ZephHistData> Steady(int n, int high, int low, int close) {
  std::vector<ZephHistData> v;
  for (int i = 0; i < n; i++) v.push_back(Bar(20260101 + i, high, low, close));
  return v;
}

// About one bar in 13 has no spread, so high, low and close are equal and the indicators meet bars
// without a range of their own. The first two and last three bars are undated.
std::vector<ZephHistData> Walk(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<ZephHistData> v;
  int price = 50000;
  for (int i = 0; i < n; i++) {
    if (rng() % 10 != 0) price = std::max(100, price + int(rng() % 401) - 200);
    const int spread = rng() % 13 == 0 ? 0 : int(rng() % 300);
    ZephHistData b = Bar(20000101 + i, price + spread, price - spread / 2, price + spread / 3);
    if (rng() % 97 == 0 || i < 2 || i >= n - 3) b.date = 0;
    v.push_back(b);
  }
  return v;
}

TEST(RangeIndicatorFormulas, DirectionalSpread) {
  auto walk = Walk(100, 2);
  for (auto& b : walk) b.date = 20260101;
  auto di = Calced(1014, {14, 2, 2}, walk);
  EXPECT_EQ(di->GetParams(), (std::vector<int>{14, 2, 270})) << "the look-back the constructor sets";
  EXPECT_EQ(di->GetMaxPeriod(), 270);
  for (int k = 0; k < 3; k++) EXPECT_EQ(LastSentinel(*di, k), 12) << k;
  // Value 0 is the difference of the two lines behind it, so it can be negative while they can't.
  for (int i = 13; i < 100; i++) EXPECT_DOUBLE_EQ(di->GetValue(i, 0), di->GetValue(i, 1) - di->GetValue(i, 2));
  // A high up 5 and a low down 5: the moves cancel.
  auto eq = Calced(1014, {1, 2, 2}, {Bar(1, 110, 100, 105), Bar(2, 115, 95, 105)});
  EXPECT_EQ(eq->GetValue(0, 0), 0.0);
  EXPECT_EQ(eq->GetValue(0, 1), 20.0);
  // Equal moves count for neither side, and a period of 1 keeps nothing of the 20 that bar 0
  // started with, so all three drop to 0 at once.
  for (int k = 0; k < 3; k++) EXPECT_EQ(eq->GetValue(1, k), 0.0) << k;
  // No range at all: no indicator rather than a division by zero.
  auto none = Calced(1014, {1, 2, 2}, Steady(3, 0, 0, 0));
  for (int k = 0; k < 3; k++) EXPECT_EQ(none->GetValue(2, k), S) << k;
}

TEST(RangeIndicatorFormulas, DirectionalMovementIndex) {
  auto walk = Walk(100, 6);
  auto dmi = Calced(1013, {14, 2, 2}, walk);
  for (int k = 0; k < 3; k++) EXPECT_EQ(LastSentinel(*dmi, k), 12) << k;
  // Value 3 holds the running ADX from bar 0 on, while the shown line at index 2 still has the
  // sentinel up to bar 12.
  EXPECT_EQ(dmi->GetValue(0, 3), 20.0) << "the ADX starts at 20";
  // Quiet bars: +DI and -DI stay at their seeds' 20, the ADX falls from 20 towards 0.
  auto quiet = Calced(1013, {2, 2, 2}, Steady(6, 1000, 1000, 1000));
  EXPECT_NEAR(quiet->GetValue(1, 0), 20.0, 1e-4);
  EXPECT_NEAR(quiet->GetValue(1, 2), 10.0, 1e-4) << "DX 0 halves the ADX at n = 2";
  // Each quiet bar halves it again at a period of 2: 20, 10, 5.
  EXPECT_NEAR(quiet->GetValue(2, 2), 5.0, 1e-4);
  // No range at all: no +DI or -DI, and the ADX goes on.
  auto none = Calced(1013, {1, 2, 2}, Steady(3, 0, 0, 0));
  EXPECT_EQ(none->GetValue(2, 0), S);
  // At a period of 1 the previous ADX has no weight, so the starting 20 is gone.
  EXPECT_EQ(none->GetValue(2, 2), 0.0);
}

TEST(RangeIndicatorFormulas, TrueRangeAndMassIndex) {
  auto tr = Calced(1021, {1, 0, 0}, {Bar(1, 101, 99, 100), Bar(2, 98, 95, 96)});
  EXPECT_EQ(tr->GetValue(0, 0), 2) << "bar 0: high - low";
  // The largest of 98 - 95 = 3, |98 - 100| = 2 and |95 - 100| = 5.
  EXPECT_EQ(tr->GetValue(1, 0), 5) << "from the close before";
  auto atr = Calced(1021, {14, 0, 0}, Steady(30, 110, 100, 105));
  EXPECT_EQ(LastSentinel(*atr, 0), 12);
  // A period of 0 switches the line off: the sentinel reaches the last of the 30 bars.
  EXPECT_EQ(LastSentinel(*atr, 1), 29);
  EXPECT_EQ(LastSentinel(*atr, 2), 29);
  for (int i = 13; i < 30; i++) EXPECT_EQ(atr->GetValue(i, 0), 10) << i;
  // A bar without a true range keeps the sentinel; later ones stay on their bars.
  std::vector<ZephHistData> gap = {Bar(1, 12, 10, 11), Bar(2, 14, 10, 12), Bar(0, 50, 10, 20), Bar(4, 13, 12, 12),
                                   Bar(5, 16, 12, 14)};
  auto g = Calced(1021, {1, 2, 0}, gap);
  // Bar 3 has a high and a low of its own but no range, because the bar before it is undated and
  // gives no close. Bar 4 has one again: 16 - 12 = 4.
  const double want0[] = {2, 4, S, S, 4};
  for (int i = 0; i < 5; i++) EXPECT_EQ(g->GetValue(i, 0), want0[i]) << i;
  EXPECT_EQ(g->GetValue(4, 1), (4 + 4) / 2.0) << "the two newest ranges, bars 1 and 4";

  auto mass = Calced(1023, {9, 25, 2}, Steady(60, 110, 100, 105));
  EXPECT_EQ(LastSentinel(*mass, 0), 32);
  // With a constant range each ratio is 1, so 25 of them add up to 25.
  for (int i = 33; i < 60; i++) EXPECT_DOUBLE_EQ(mass->GetValue(i, 0), 25) << i;
  // The longer of the two periods, not their sum.
  EXPECT_EQ(mass->GetMaxPeriod(), 25);
}

TEST(RangeIndicatorFormulas, CommodityChannelIndex) {
  std::vector<ZephHistData> tp;
  int d = 1;
  for (int c : {10, 12, 11, 15, 14}) tp.push_back(Bar(d++, c, c, c));
  auto cci = Calced(1016, {2, 0, 0}, tp);
  // Each bar's deviation is taken from its own average. At bar 2 the price 11 is 0.5 under the
  // average 11.5, and the deviations 1 and 0.5 have a mean of 0.75: -0.5 / (0.015 * 0.75) =
  // -44.44.
  const double want[] = {S, S, -44.44, 106.67, -26.67};
  for (int i = 0; i < 5; i++) {
    if (want[i] == S)
      EXPECT_EQ(cci->GetValue(i, 0), S) << i;
    else
      EXPECT_NEAR(cci->GetValue(i, 0), want[i], 5e-3) << i;
  }
  auto def = Calced(1016, {14, 28, 42}, Walk(100, 4));
  // Averages and then deviations each need a full window, so a period n takes 2n - 1 bars: 2 * 42
  // - 1 = 83.
  EXPECT_EQ(def->GetMaxPeriod(), 83);
  auto dated = Walk(100, 4);
  for (auto& b : dated) b.date = 20260101;
  auto full = Calced(1016, {14, 28, 42}, dated);
  const int firsts[] = {25, 53, 81};
  for (int k = 0; k < 3; k++) EXPECT_EQ(LastSentinel(*full, k), firsts[k]) << k;
  auto flat = Calced(1016, {14, 28, 42}, Steady(100, 110, 100, 105));
  // A flat series has a mean deviation of 0; the result is then 0 instead of a division by zero.
  for (int k = 0; k < 3; k++) EXPECT_EQ(flat->GetValue(99, k), 0.0) << k;
}

TEST(RangeIndicatorProperties, BoundsConstantsAndATickEqualsFull) {
  const auto bars = Walk(10000, 9);
  struct Def {
    int id;
    std::vector<int> params;
  } defs[] = {{1013, {14, 2, 2}}, {1014, {14, 2, 2}}, {1021, {14, 5, 20}}, {1023, {9, 25, 2}}, {1016, {14, 28, 42}}};
  for (const Def& d : defs) {
    auto ind = Calced(d.id, d.params, bars);
    for (int i = 0; i < ind->GetOutputBarCount(); i++)
      for (int k = 0; k < CTAOutputBar::kValues; k++) {
        const double v = ind->GetValue(i, k);
        ASSERT_TRUE(std::isfinite(v)) << d.id;
        // The sentinel is skipped only after the finite check, as the bounds below are for real
        // values.
        if (v == S) continue;
        // Leaves out value 0 of 1014, the signed difference, and the values of 1013 from index 3
        // on.
        if ((d.id == 1014 && k > 0) || (d.id == 1013 && k < 3)) {
          ASSERT_GE(v, 0.0);
          ASSERT_LE(v, 100.0 + 1e-4) << "up to float rounding";
        }
        if (d.id == 1021) {
          ASSERT_GE(v, 0.0);
        }
      }
  }
  auto dated = bars;
  // Gives the undated tail a date so the tick lands on bars with values, then one gap is put back
  // in the middle.
  for (auto& b : dated) b.date = b.date ? b.date : 20000101;
  dated[5000].date = 0;
  for (const Def& d : defs) indtest::ExpectTickEqualsFull(d.id, d.params, dated, 90);
}

TEST(RangeIndicatorTitles, Names) {
  zephtest::RegionResourceScope region;
  EXPECT_STREQ(CreateTAIndicator(1023)->GetOutputName(0), "9-25" + CreateTAIndicator(1023)->GetName());
  EXPECT_STREQ(CreateTAIndicator(1016)->GetOutputName(2), "CCI42");
  EXPECT_STREQ(CreateTAIndicator(1013)->GetOutputName(2), "ADX14");
  EXPECT_FALSE(CreateTAIndicator(1021)->IsValidValue(-1));
}

}  // namespace
