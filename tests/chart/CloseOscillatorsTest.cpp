// Bias ratio and difference, momentum, acceleration and the detrended
// price: worked cases, first bars, properties over a seeded walk, a tick
// against a full pass, and their names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "BarArraySupport.h"
#include "BiasIndicators.h"
#include "IndicatorSeriesSupport.h"
#include "MomentumIndicators.h"
#include "RateOfChange.h"
#include "RegionResources.h"
#include "SentimentRatios.h"
#include "TAObj.h"

namespace {

// The marker a bar carries when it has no value, shortened because the expected results below
// compare against it exactly.
constexpr double S = kTANoValue;
using indtest::Calced;
using indtest::Closes;
using indtest::LastSentinel;

// Closes that climb by 1 a bar, which makes expected values easy to derive: a difference over n
// bars is n, and an n-bar mean trails its newest close by (n - 1) / 2.
std::vector<ZephHistData> Rising(int n, int from = 100) {
  std::vector<int> c;
  for (int i = 0; i < n; i++) c.push_back(from + i);
  return Closes(c);
}

TEST(CloseOscillatorFormulas, WorkedCasesAndFirstBars) {
  // Both five-bar windows sum to 500: bars 0..4 are 100, 100, 100, 90, 110 and bars 5..9 are 100,
  // 100, 110, 100, 90.
  auto bias = Calced(1007, {5, 10, 20}, Closes({100, 100, 100, 90, 110, 100, 100, 110, 100, 90}));
  EXPECT_DOUBLE_EQ(bias->GetValue(4, 0), 10) << "110 over a mean of 100";
  EXPECT_DOUBLE_EQ(bias->GetValue(9, 0), -10) << "90 over a mean of 100";
  auto longer = Calced(1007, {5, 10, 20}, Rising(30));
  // Pairs of output and last bar without a value. A length of n first has a full window at bar n -
  // 1, so the last empty bar is n - 2: 5 gives 3 and 20 gives 18.
  const int firsts[][2] = {{0, 3}, {1, 8}, {2, 18}};
  for (auto f : firsts) EXPECT_EQ(LastSentinel(*longer, f[0]), f[1]) << f[0];
  auto diff = Calced(1008, {3, 6}, Rising(30));
  // The longer length decides where the difference starts: 6 bars are first complete at bar 5.
  EXPECT_EQ(LastSentinel(*diff, 0), 4);
  EXPECT_NEAR(diff->GetValue(10, 0), TABiasRatio(indtest::Arr(Rising(30)), 10, 3) - TABiasRatio(indtest::Arr(Rising(30)), 10, 6), 1e-12);
  // Bar 29 is the last of 30, so the second output stays empty throughout.
  EXPECT_EQ(LastSentinel(*diff, 1), 29);
  auto off = Calced(1007, {0, 5, -1}, Rising(10));
  EXPECT_EQ(LastSentinel(*off, 0), 9) << "a length of 0 gives no value";
  EXPECT_EQ(LastSentinel(*off, 2), 9);
  // Bars 1..3 sum to 0 and would divide by 0; bar 4 brings in the 5 and the mean is above 0 again.
  auto zero = Calced(1007, {3, 3, 3}, Closes({0, 0, 0, 0, 5}));
  EXPECT_EQ(zero->GetValue(3, 0), S) << "a window summing to 0 has no ratio";
  EXPECT_NE(zero->GetValue(4, 0), S);

  // Momentum needs the close 10 bars back, so it starts at bar 10. Its average takes ten of those
  // values, bars 10..19, and starts at bar 19. The third output is empty on all 30 bars.
  auto mtm = Calced(1010, {10, 2, 2}, Rising(30));
  EXPECT_EQ(LastSentinel(*mtm, 0), 9);
  EXPECT_EQ(LastSentinel(*mtm, 1), 18);
  EXPECT_EQ(LastSentinel(*mtm, 2), 29);
  EXPECT_DOUBLE_EQ(mtm->GetValue(29, 0), 10);
  EXPECT_DOUBLE_EQ(mtm->GetValue(29, 1), 10);

  // Squares make the momentum itself change. Acceleration is momentum less the momentum 10 bars
  // earlier, (c[20] - c[10]) - (c[10] - c[0]), here 500 - 400 + 100 = 200, and it needs 20 earlier
  // bars.
  std::vector<int> c;
  for (int i = 0; i < 40; i++) c.push_back(100 + i * i);
  const auto sq = Closes(c);
  auto acc = Calced(1011, {10, 2, 2}, sq);
  EXPECT_EQ(LastSentinel(*acc, 0), 19);
  EXPECT_DOUBLE_EQ(acc->GetValue(20, 0), c[20] - 2.0 * c[10] + c[0]);

  // The value fits a close less the ten-bar mean of 10 / 2 + 1 = 6 bars before: the mean trails by
  // 4.5, plus 6 gives 10.5. The first such bar is 9 + 6 = 15. With a length of 9 the half rounds
  // down, the shift is 5 and the start is 8 + 5 = 13.
  auto dpo = Calced(1022, {10, 2, 2}, Rising(40));
  EXPECT_EQ(LastSentinel(*dpo, 0), 14);
  for (int i = 15; i < 40; i++) EXPECT_DOUBLE_EQ(dpo->GetValue(i, 0), 10.5) << i;
  EXPECT_EQ(LastSentinel(*Calced(1022, {9, 2, 2}, Rising(40)), 0), 12);

  EXPECT_EQ(CreateTAIndicator(1010, {10, 2, 2})->GetMaxPeriod(), 20);
  EXPECT_EQ(CreateTAIndicator(1011, {10, 2, 2})->GetMaxPeriod(), 21);
  EXPECT_EQ(CreateTAIndicator(1022, {10, 2, 2})->GetMaxPeriod(), 16);
  // A length of 0 makes the whole calculation report failure here, while the bias ratio above
  // merely leaves that one line empty.
  EXPECT_FALSE(CreateTAIndicator(1010, {0, 2, 2})->Calc(indtest::Arr(Rising(5)), 5)) << "a length of 0";
}

std::vector<ZephHistData> Walk(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<ZephHistData> v;
  int price = 50000;
  for (int i = 0; i < n; i++) {
    // About one bar in ten repeats the price; the others move by -200 to 200 with a floor of 100,
    // so no close reaches 0.
    if (rng() % 10 != 0) price = std::max(100, price + int(rng() % 401) - 200);
    ZephHistData b{};
    // The random draw stands first in the condition, so it happens for each bar and the sequence
    // does not depend on the position tests. The first two and last three bars are undated as well
    // as about one in 97 between them.
    b.date = (rng() % 97 == 0 || i < 2 || i >= n - 3) ? 0 : 20000101 + i;
    b.open = b.high = b.low = b.close = price;
    b.volume = 100;
    v.push_back(b);
  }
  return v;
}

struct Def {
  int id;
  std::vector<int> params;
};
TEST(CloseOscillatorFormulas, ARAndBR) {
  using indtest::Bar;
  // AR: highs over opens 30, opens over lows 20 in the window.
  std::vector<ZephHistData> w = {Bar(1, 100, 110, 95, 105), Bar(2, 100, 120, 85, 105), Bar(3, 100, 100, 100, 100)};
  auto ar = Calced(1005, {2, 0, 0}, w);
  EXPECT_EQ(ar->GetValue(0, 0), S);
  // The output AR does not use holds 0, not the no-value marker.
  EXPECT_EQ(ar->GetValue(0, 1), 0.0);
  EXPECT_DOUBLE_EQ(ar->GetValue(1, 0), 150) << "(10 + 20) / (5 + 15)";
  auto flatOpen = Calced(1005, {2, 0, 0}, {Bar(1, 95, 110, 95, 100), Bar(2, 90, 100, 90, 95)});
  EXPECT_EQ(flatOpen->GetValue(1, 0), 1000.0) << "every open at its low";
  auto zero = Calced(1005, {1, 0, 0}, {Bar(1, 100, 110, 95, 0)});
  EXPECT_EQ(zero->GetValue(0, 0), -1.0) << "a close of 0";
  // BR at bar n - 1 reads bars 1..n-1 against the closes before them.
  auto br = Calced(1006, {2, 0, 0}, w);
  // Bar 0 has no close before it, so the first value rests on bar 1 alone: 15 over 20, or 75.
  EXPECT_DOUBLE_EQ(br->GetValue(1, 0), (120 - 105) * 100.0 / (105 - 85));
  // A high below the previous close counts as a negative term, not as 0: (15 - 5) over (20 + 5)
  // gives 40.
  EXPECT_DOUBLE_EQ(br->GetValue(2, 0), (15 + (100 - 105)) * 100.0 / (20 + 5));
  auto def = Calced(1005, {26, 0, 0}, Rising(40));
  EXPECT_EQ(LastSentinel(*def, 0), 24);
}

TEST(CloseOscillatorFormulas, RatesOfChange) {
  auto pr = Calced(1024, {3, 0, 0}, Closes({100, 0, 100, 100, 110, 120}));
  // Bar 4 would divide 110 by the close of 0 at bar 1 and gets 1 instead; bar 5 is 120 over 100 in
  // per cent.
  const double ratio[] = {S, S, S, 100, 1, 120};
  for (int i = 0; i < 6; i++) EXPECT_EQ(pr->GetValue(i, 0), ratio[i]) << i;
  auto gap = Closes({100, 100, 100, 100});
  gap[3].date = 0;
  EXPECT_EQ(Calced(1024, {1, 0, 0}, gap)->GetValue(3, 0), S) << "an undated bar is not written";

  std::vector<int> rise(40, 100);
  for (int i = 12; i < 40; i++) rise[size_t(i)] = 105;
  auto roc = Calced(1025, {12, 12, 0}, Closes(rise));
  EXPECT_EQ(LastSentinel(*roc, 0), 11);
  EXPECT_DOUBLE_EQ(roc->GetValue(12, 0), 0.05) << "a fraction, not per cent";
  EXPECT_EQ(LastSentinel(*roc, 1), 23);
  EXPECT_EQ(roc->GetMaxPeriod(), 24);

  auto trix = Calced(1026, {9, 15, 0}, Closes(std::vector<int>(40, 500)));
  EXPECT_EQ(LastSentinel(*trix, 0), 8);
  EXPECT_EQ(LastSentinel(*trix, 1), 14);
  EXPECT_EQ(trix->GetValue(39, 0), 0.0);
  EXPECT_EQ(trix->GetMaxPeriod(), 420);
  // The smoothed series is still 0 at bar 3, so bar 4 has nothing to divide by; from bar 4 it is
  // above 0 and bar 5 has a rate.
  auto trix0 = Calced(1026, {2, 2, 0}, Closes({0, 0, 0, 0, 10, 10}));
  EXPECT_EQ(trix0->GetValue(4, 0), S) << "no rate after a smoothed 0";
  EXPECT_NE(trix0->GetValue(5, 0), S);

  // Two ten-bar means taken 10 bars apart differ by 10 on this series, and the older one is first
  // complete when the newer stands at bar 19.
  auto mac = Calced(1029, {10, 10, 0}, Rising(40, 0));
  EXPECT_EQ(LastSentinel(*mac, 0), 18);
  for (int i = 19; i < 40; i++) EXPECT_DOUBLE_EQ(mac->GetValue(i, 0), 10) << i;
  EXPECT_EQ(mac->GetMaxPeriod(), 20);

  auto vhf = Calced(1027, {10, 0, 0}, Rising(30));
  EXPECT_EQ(LastSentinel(*vhf, 0), 9);
  EXPECT_DOUBLE_EQ(vhf->GetValue(29, 0), 9.0 / 10) << "n - 1 steps of range over n moves";
  auto still = Calced(1027, {3, 0, 0}, Closes({5, 5, 5, 5, 5}));
  EXPECT_EQ(still->GetValue(4, 0), 1.0) << "no moves";
  // The last four closes span 1 while the four moves add up to 4.
  auto zig = Calced(1027, {4, 0, 0}, Closes({10, 11, 10, 11, 10, 11}));
  EXPECT_DOUBLE_EQ(zig->GetValue(5, 0), 0.25);
  EXPECT_FALSE(zig->IsValidValue(0));
}

// The indicators and parameters that the property tests run through; a new entry also needs its
// constant-series result in the choice of want below.
const Def kDefs[] = {{1005, {26, 0, 0}}, {1006, {26, 0, 0}}, {1007, {5, 10, 20}}, {1008, {3, 6, 0}}, {1010, {10, 2, 2}}, {1011, {10, 2, 2}}, {1022, {10, 2, 2}},
                     {1024, {10, 0, 0}}, {1025, {12, 12, 0}}, {1026, {9, 15, 0}}, {1027, {42, 0, 0}},
                     {1029, {10, 10, 0}}};

TEST(CloseOscillatorProperties, ConstantsNoNaNAndATickEqualsFull) {
  const auto flat = Closes(std::vector<int>(100, 1234));
  for (const Def& d : kDefs) {
    auto ind = Calced(d.id, d.params, flat);
    // AR and BR: no denominator; the price ratio: unchanged; the filter: no moves.
    const double want = d.id == 1005 || d.id == 1006 ? 1000.0 : d.id == 1024 ? 100.0 : d.id == 1027 ? 1.0 : 0.0;
    for (int k = 0; k < ind->GetShownOutputCount(); k++) EXPECT_EQ(ind->GetValue(99, k), want) << d.id << " " << k;
  }
  const auto bars = Walk(10000, 5);
  for (const Def& d : kDefs) {
    auto ind = Calced(d.id, d.params, bars);
    // The no-value marker is checked along with real values, so it has to be a finite number too.
    for (int i = 0; i < ind->GetOutputBarCount(); i++)
      for (int k = 0; k < CTAOutputBar::kValues; k++) ASSERT_TRUE(std::isfinite(ind->GetValue(i, k))) << d.id;
  }
  // The walk ends in undated bars, which would leave the tick nothing to update. Dating them all
  // and then clearing bar 5000 keeps one gap in the history.
  auto dated = bars;
  for (auto& b : dated) b.date = b.date ? b.date : 20000101;
  dated[5000].date = 0;
  for (const Def& d : kDefs) indtest::ExpectTickEqualsFull(d.id, d.params, dated, 25);
}

TEST(CloseOscillatorTitles, NamesAndPriceUnits) {
  zephtest::RegionResourceScope region;
  EXPECT_STREQ(CreateTAIndicator(1007)->GetOutputName(1), "乖離率10");
  EXPECT_STREQ(CreateTAIndicator(1008)->GetOutputName(0), "３-６日乖離率") << "digits as the region's digit texts";
  // Letters, the space and the minus sign pass through; the digits alone are replaced.
  EXPECT_STREQ(ReplaceDigitTexts("A1 -2"), "A１ -２");
  auto mtm = CreateTAIndicator(1010);
  EXPECT_EQ(mtm->GetParams()[0], 10);
  EXPECT_STREQ(mtm->GetOutputName(0), "動量10");
  EXPECT_STREQ(mtm->GetOutputName(1), "MA10");
  EXPECT_STREQ(CreateTAIndicator(1022)->GetOutputName(0), "DPO10");
  EXPECT_STREQ(CreateTAIndicator(1025)->GetOutputName(1), "信號(12, 12)");
  EXPECT_STREQ(CreateTAIndicator(1029)->GetOutputName(0), "10-10均線變動");
  EXPECT_STREQ(CreateTAIndicator(1026)->GetOutputName(1), "TRIX15");
  CTAObj obj;
  EXPECT_STREQ(mtm->FormatValue(&obj, 250), "2.50") << "price units";
}

}  // namespace
