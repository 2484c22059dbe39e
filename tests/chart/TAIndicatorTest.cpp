// The indicators' formulas on worked cases, their properties over long
// seeded series, and a tick's update against a full calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "BarArraySupport.h"
#include "MAIndicator.h"
#include "OffscreenDC.h"
#include "TAIndicator.h"
#include "RegionResources.h"
#include "TAObj.h"

namespace {

constexpr double S = kTANoValue;

ZephHistData Bar(int date, int open, int high, int low, int close, double volume = 100) {
  ZephHistData b{};
  b.date = date;
  b.open = open;
  b.high = high;
  b.low = low;
  b.close = close;
  b.volume = volume;
  return b;
}

std::vector<ZephHistData> Closes(const std::vector<int>& closes) {
  std::vector<ZephHistData> v;
  for (size_t i = 0; i < closes.size(); i++)
    v.push_back(Bar(20260101 + int(i), closes[i], closes[i], closes[i], closes[i]));
  return v;
}

void ExpectSeries(const CTAIndicator& ind, int k, const std::vector<double>& want, double tol) {
  for (size_t i = 0; i < want.size(); i++) {
    SCOPED_TRACE(testing::Message() << "id " << ind.GetID() << " output " << k << " bar " << i);
    if (want[i] == S)
      EXPECT_EQ(ind.GetValue(int(i), k), S);
    else
      EXPECT_NEAR(ind.GetValue(int(i), k), want[i], tol);
  }
}

TEST(TAIndicatorFormulas, WorkedCases) {
  const auto ma = Closes({10, 12, 11, 15, 14});
  struct Case {
    int id;
    std::vector<int> params;
    std::vector<ZephHistData> bars;
    int output;
    std::vector<double> want;
    double tol;
  } cases[] = {
      {3001, {3, 0, 0}, ma, 0, {S, S, 11, 12.667, 13.333}, 1e-3},
      {3001, {3, 1, 0}, ma, 0, {S, S, 11, 13, 13.5}, 1e-9},
      {3001, {3, 2, 0}, ma, 0, {S, S, 11.167, 13.167, 13.833}, 1e-3},
      {3001, {1, 1, 0}, ma, 0, {10, 12, 11, 15, 14}, 1e-9},
      {1004, {2, 3, 2}, Closes({10, 12, 14, 12}), 0, {S, S, S, 0.1204}, 1e-4},
      {1004, {2, 3, 2}, Closes({10, 12, 14, 12}), 1, {S, S, S, 0.2407}, 1e-4},
      {1004, {2, 3, 2}, Closes({10, 12, 14, 12}), 2, {S, S, S, -0.1204}, 1e-4},
      {1001, {2, 3}, Closes({100, 102, 101, 104}), 0, {S, S, 50.0, 86.34}, 1e-2},
      {1001, {2, 3}, Closes({100, 102, 101, 104}), 1, {S, S, S, 82.19}, 1e-2},
      // Rises among the last n closes; a zero close counts on neither side.
      {1015, {3, 1, 0}, Closes({10, 12, 11, 15, 14, 16}), 0, {S, S, S, 66.667, 33.333, 66.667}, 1e-3},
      {1015, {3, 1, 0}, Closes({10, 12, 11, 15, 14, 16}), 1, {S, 100, 0, 100, 0, 100}, 1e-9},
      {1015, {3, 1, 0}, Closes({10, 12, 11, 15, 14, 16}), 2, {S, S, S, S, S, S}, 0},
      {1015, {1, 1, 0}, Closes({10, 0, 12, 13}), 0, {S, 0, 0, 100}, 1e-9},
      // Where open and close stand in the range: from bar n - 1, 50 for a flat bar.
      {1017, {2, 2, 2}, {Bar(1, 10, 20, 10, 20), Bar(2, 10, 20, 10, 20), Bar(3, 15, 15, 15, 15), Bar(4, 18, 20, 10, 12)},
       0, {S, 100, 50, 20}, 1e-9},
      {1017, {2, 2, 2}, {Bar(1, 10, 20, 10, 20), Bar(2, 10, 20, 10, 20)}, 1, {S, 0}, 0},
      // Rise over the previous close against the true range.
      {1019, {2, 2, 2}, {Bar(1, 100, 100, 100, 100), Bar(2, 100, 110, 95, 120), Bar(3, 105, 110, 100, 105),
                         Bar(4, 105, 105, 105, 105)},
       0, {S, 66.667, -50, 0}, 1e-3},
      // Typical prices 10, 11, 10, 13, 13: flows +2200, -1000, +1300, -1300 (an equal price counts as negative).
      {2011, {2, 0, 0}, {Bar(1, 10, 12, 8, 10, 100), Bar(2, 11, 13, 9, 11, 200), Bar(3, 10, 12, 8, 10, 100),
                         Bar(4, 13, 15, 11, 13, 100), Bar(5, 13, 15, 11, 13, 100)},
       0, {S, S, 68.75, 56.5217, 50}, 1e-4},
  };
  for (const Case& c : cases) {
    auto ind = CreateTAIndicator(c.id, c.params);
    ASSERT_TRUE(ind);
    ASSERT_TRUE(ind->Calc(indtest::Arr(c.bars), int(c.bars.size()))) << c.id;
    ExpectSeries(*ind, c.output, c.want, c.tol);
  }

  const std::vector<ZephHistData> kd = {Bar(1, 9, 10, 8, 9), Bar(2, 10, 11, 9, 10), Bar(3, 11, 12, 10, 11),
                                        Bar(4, 10, 12, 9, 10)};
  auto k = CreateTAIndicator(1002, {3, 0, 0});
  ASSERT_TRUE(k->Calc(indtest::Arr(kd), 4));
  ExpectSeries(*k, 0, {S, 50, 58.33, 50.00}, 1e-2);
  ExpectSeries(*k, 1, {S, 50, 52.78, 51.85}, 1e-2);
  // Fast KD: the RSV itself and its smoothing; KDJ's J either way round.
  auto fast = CreateTAIndicator(1003, {3, 0, 0});
  ASSERT_TRUE(fast->Calc(indtest::Arr(kd), 4));
  ExpectSeries(*fast, 0, {S, 50, 75, 33.333}, 1e-3);
  ExpectSeries(*fast, 1, {S, 50, 58.333, 50}, 1e-3);
  struct {
    int mode;
    std::vector<double> j;
  } kdj[] = {{1, {S, 50, 69.444, 46.296}}, {2, {S, 50, 41.667, 55.556}}, {0, {S, S, S, S}}};
  for (const auto& c : kdj) {
    auto ind = CreateTAIndicator(1030, {3, c.mode, 0});
    ASSERT_TRUE(ind->Calc(indtest::Arr(kd), 4));
    ExpectSeries(*ind, 0, {S, 50, 58.333, 50}, 1e-3);
    ExpectSeries(*ind, 1, {S, 50, 52.778, 51.852}, 1e-3);
    ExpectSeries(*ind, 2, c.j, 1e-3);
  }
  auto wr = CreateTAIndicator(1012, {3, 0, 0});
  ASSERT_TRUE(wr->Calc(indtest::Arr(kd), 4));
  ExpectSeries(*wr, 0, {S, S, -25.00, -66.67}, 1e-2);
  ExpectSeries(*wr, 1, {S, S, S, S}, 0);

  std::vector<ZephHistData> vol;
  for (int i = 0; i < 5; i++) vol.push_back(Bar(20260101 + i, 10, 10, 10, 10, 100.0 * (i + 1)));
  auto v = CreateTAIndicator(2001, {2, 3, 2});
  ASSERT_TRUE(v->Calc(indtest::Arr(vol), 5));
  ExpectSeries(*v, 0, {100, 200, 300, 400, 500}, 0);
  ExpectSeries(*v, 1, {S, 150, 250, 350, 450}, 1e-9);
  ExpectSeries(*v, 2, {S, S, 200, 300, 400}, 1e-9);
  auto v0 = CreateTAIndicator(2001, {0, 3, 2});
  ASSERT_TRUE(v0->Calc(indtest::Arr(vol), 5));
  EXPECT_EQ(v0->GetValue(4, 1), 0.0) << "a length of 0 leaves its average out";
  EXPECT_TRUE(v0->GetOutputName(1).IsEmpty());
}

TEST(TAIndicatorFormulas, LengthsThatCannotBeUsedFailOrStayEmpty) {
  const auto bars = Closes({10, 12, 11, 15, 14});
  struct Case {
    int id;
    std::vector<int> params;
    bool ok;
  } cases[] = {{3001, {0, 0, 0}, false}, {3001, {3, 3, 0}, false}, {1004, {12, 0, 9}, false},
               {1004, {-2, 26, 9}, false}, {1002, {1, 0, 0}, false}, {1003, {0, 0, 0}, false},
               {1030, {1, 1, 0}, false},  {1001, {0, 12, 0}, false}, {2011, {0, 0, 0}, false},
               {1012, {-1, 0, 5}, true},  {1015, {-3, 0, 0}, true},  {2001, {-1, 3, 0}, true}};
  for (const Case& c : cases) {
    auto ind = CreateTAIndicator(c.id, c.params);
    ASSERT_TRUE(ind);
    EXPECT_EQ(bool(ind->Calc(indtest::Arr(bars), int(bars.size()))), c.ok) << c.id;
    if (c.ok) {
      // 2001's output 0 is the volume itself.
      const int k = c.id == 2001 ? 1 : 0;
      for (int i = 0; i < 5; i++) EXPECT_EQ(ind->GetValue(i, k), S) << c.id << " bar " << i;
    }
  }
  auto ind = CreateTAIndicator(1004, {12, 26, 9});
  EXPECT_FALSE(ind->Calc(CTABarArray(), 0)) << "no bars";
}

// A seeded walk with flat runs, gaps (undated bars), zero volumes and
// undated trailing bars.
std::vector<ZephHistData> Walk(int n, unsigned seed, bool flat = false) {
  std::mt19937 rng(seed);
  std::vector<ZephHistData> v;
  int price = 50000;
  for (int i = 0; i < n; i++) {
    if (!flat && rng() % 10 != 0) price = std::max(100, price + int(rng() % 401) - 200);
    const int spread = flat ? 0 : int(rng() % 300);
    ZephHistData b = Bar(20000101 + i, price, price + spread, price - spread / 2, flat ? price : price + spread / 3,
                         rng() % 17 == 0 ? 0 : double(rng() % 100000));
    if (!flat && (rng() % 97 == 0 || i >= n - 3)) b.date = 0;  // a gap, and the undated tail
    v.push_back(b);
  }
  return v;
}

struct Def {
  int id;
  std::vector<int> params;
};
const Def kDefs[] = {{3001, {5, 0, 0}},  {3002, {10, 1, 0}},  {3003, {20, 2, 0}}, {3004, {30, 0, 3}},
                     {3005, {60, 0, 4}}, {3006, {240, 1, 5}}, {2001, {5, 10}},    {1004, {12, 26, 9}},
                     {1002, {9, 0, 0}},  {1003, {9, 0, 0}},   {1030, {9, 1, 0}},  {1012, {14, 28, 42}},
                     {1015, {12, 24}},   {1017, {2, 2, 2}},   {1019, {2, 2, 2}},  {1001, {6, 12}},
                     {2011, {6, 0, 0}}};

TEST(TAIndicatorProperties, BoundsAndNoStoredNaN) {
  const auto bars = Walk(10000, 7);
  for (const Def& d : kDefs) {
    auto ind = CreateTAIndicator(d.id, d.params);
    ASSERT_TRUE(ind->Calc(indtest::Arr(bars), int(bars.size()))) << d.id;
    double lo = 0, hi = 0;
    const bool fixed = ind->GetFixedValueRange(&hi, &lo);
    for (int i = 0; i < ind->GetOutputBarCount(); i++)
      for (int k = 0; k < CTAOutputBar::kValues; k++) {
        const double x = ind->GetValue(i, k);
        ASSERT_TRUE(std::isfinite(x)) << d.id << " bar " << i << " value " << k;
        if (fixed && k < ind->GetShownOutputCount() && x != S) {
          ASSERT_GE(x, lo - 1e-9) << d.id << " bar " << i;
          ASSERT_LE(x, hi + 1e-9) << d.id << " bar " << i;
        }
      }
  }
}

TEST(TAIndicatorProperties, ConstantsGiveTheirFixedAnswers) {
  const auto bars = Walk(500, 3, true);
  const double c = bars[0].close;
  struct Case {
    int id;
    std::vector<int> params;
    int output;
    double want;
  } cases[] = {{3001, {5, 0, 0}, 0, c}, {3001, {5, 1, 0}, 0, c}, {3001, {5, 2, 0}, 0, c}, {3001, {5, 0, 3}, 0, c},
               {1004, {12, 26, 9}, 0, 0}, {1004, {12, 26, 9}, 2, 0}, {1001, {6, 12}, 0, 50},
               {1002, {9, 0, 0}, 0, 50}, {1002, {9, 0, 0}, 1, 50}, {1012, {14, 28, 42}, 0, -50},
               {2011, {6, 0, 0}, 0, 0}};
  for (const Case& k : cases) {
    auto ind = CreateTAIndicator(k.id, k.params);
    ASSERT_TRUE(ind->Calc(indtest::Arr(bars), int(bars.size())));
    EXPECT_NEAR(ind->GetValue(499, k.output), k.want, 1e-9 * std::max(1.0, std::fabs(k.want))) << k.id;
  }
}

// A tick on the newest bar (k = 0), and k = 1, 2 new bars: the same records as a full pass.
TEST(TAIndicatorProperties, InstantEqualsFull) {
  auto bars = Walk(3000, 11);
  for (auto& b : bars) b.date = b.date ? b.date : 20000101;  // a dated tail: the tick's bars count
  bars[1500].date = 0;
  for (const Def& d : kDefs)
    for (int k = 0; k <= 2; k++) {
      SCOPED_TRACE(testing::Message() << d.id << " k=" << k);
      auto inc = CreateTAIndicator(d.id, d.params);
      const int n = int(bars.size());
      ASSERT_TRUE(inc->Calc(indtest::Arr(bars), n - k));
      std::vector<ZephHistData> ticked = bars;
      ticked[size_t(n - 1)].close += 37;
      ticked[size_t(n - 1)].high += 50;
      ticked[size_t(n - 1)].volume += 1000;
      // The bar that was last changes too when no new one came.
      if (k == 0) ticked[size_t(n - 1)].low -= 10;
      ASSERT_TRUE(inc->CalcInstant(indtest::Arr(ticked), n, k));
      auto full = CreateTAIndicator(d.id, d.params);
      ASSERT_TRUE(full->Calc(indtest::Arr(ticked), n));
      ASSERT_EQ(inc->GetOutputBarCount(), full->GetOutputBarCount());
      for (int i = n - 5; i < n; i++)
        for (int j = 0; j < CTAOutputBar::kValues; j++) {
          const double a = inc->GetValue(i, j), b = full->GetValue(i, j);
          if (std::memcmp(&a, &b, sizeof a) != 0) {
            ADD_FAILURE() << "bar " << i << " value " << j << ": " << a << " vs " << b;
            return;
          }
        }
    }
}

// Ticks one bar at a time over 100,000 bars of a non-whole price type: the
// incremental values stay those of a full pass.
TEST(TAIndicatorProperties, RunningSumsDoNotDrift) {
  const CTABarArray bars = indtest::Arr(Walk(100000, 5));
  for (const Def& d : {Def{3001, {30, 0, 3}}, Def{2011, {6, 0, 0}}, Def{2001, {5, 10}}}) {
    auto inc = CreateTAIndicator(d.id, d.params);
    const int n = bars.GetCount();
    ASSERT_TRUE(inc->Calc(bars, 100));
    for (int i = 101; i <= n; i++) ASSERT_TRUE(inc->CalcInstant(bars, i, 1));
    auto full = CreateTAIndicator(d.id, d.params);
    ASSERT_TRUE(full->Calc(bars, n));
    for (int i = n - 50; i < n - 3; i++) {
      const double a = inc->GetValue(i, 0), b = full->GetValue(i, 0);
      EXPECT_NEAR(a, b, 1e-9 * std::max(1.0, std::fabs(b))) << d.id << " bar " << i;
    }
  }
}

TEST(TAIndicatorFormulas, SkippedBarsKeepTheSentinelAndRecursionsResume) {
  auto bars = Closes({10, 12, 14, 12, 13, 15, 16, 14});
  bars[4].date = 0;
  for (const Def& d : {Def{1004, {2, 3, 2}}, Def{3001, {3, 0, 0}}, Def{3001, {3, 1, 0}}, Def{1002, {3, 0, 0}}}) {
    auto ind = CreateTAIndicator(d.id, d.params);
    ASSERT_TRUE(ind->Calc(indtest::Arr(bars), 8));
    EXPECT_EQ(ind->GetValue(4, 0), S) << d.id;
    EXPECT_NE(ind->GetValue(5, 0), S) << d.id << " resumes from the bar before the gap";
    EXPECT_NE(ind->GetValue(6, 0), S) << d.id;
  }
}

TEST(TAIndicatorTitles, NamesAndValues) {
  zephtest::RegionResourceScope region;
  const auto bars = Closes({1000, 1200, 1100, 1500, 1400});
  CTAObj obj;
  auto ma = CreateTAIndicator(3001, {3, 0, 0});
  ASSERT_TRUE(ma->Calc(indtest::Arr(bars), 5));
  EXPECT_TRUE(ma->IsOverlay());
  EXPECT_EQ(ma->GetLineColor(0), 216);
  EXPECT_EQ(CreateTAIndicator(3006)->GetLineColor(0), 221);
  EXPECT_STREQ(ma->GetOutputName(0), "簡單3");
  EXPECT_STREQ(CreateTAIndicator(3002, {10, 1, 0})->GetOutputName(0), "指數10");
  EXPECT_STREQ(ma->FormatValue(&obj, ma->GetValue(4, 0)), "13.33") << "scaled by the decimals";
  EXPECT_STREQ(ma->FormatValue(&obj, S), "--");
  // A small negative value shown as zero has no sign (MACD's OSC near its zero line).
  auto macd = CreateTAIndicator(1004, {12, 26, 9});
  for (const auto& [v, text] : std::vector<std::pair<double, const char*>>{
           {-0.4, "0.00"}, {-0.0, "0.00"}, {-0.6, "-0.01"}, {0.4, "0.00"}, {-125, "-1.25"}})
    EXPECT_STREQ(macd->FormatValue(&obj, v), text) << v;
  EXPECT_STREQ(CreateTAIndicator(1004, {12, 26, 9})->GetOutputName(0), "DIF12-26");
  EXPECT_STREQ(CreateTAIndicator(1002, {9, 0, 0})->GetOutputName(1), "D9");
  EXPECT_STREQ(CreateTAIndicator(1001, {6, 12})->GetOutputName(1), "RSI 12");
  EXPECT_STREQ(CreateTAIndicator(2001, {5, 10})->GetOutputName(0), "成交量");
  EXPECT_STREQ(CreateTAIndicator(2001, {5, 10})->GetOutputName(2), "MA10");
  EXPECT_STREQ(CreateTAIndicator(1012, {14, 28, 42})->GetOutputName(2), "W%R42");
  EXPECT_STREQ(CreateTAIndicator(1017)->GetOutputName(0), "A/D-Osc");
  // The name once: output names that start with it stand alone.
  EXPECT_STREQ(CreateTAIndicator(2001, {5, 10})->GetTitle(&obj), "成交量 --  MA5 --  MA10 --");
  EXPECT_STREQ(CreateTAIndicator(1002, {9, 0, 0})->GetTitle(&obj), "KD  K9 --  D9 --");
  EXPECT_STREQ(CTAObj::GetIndicatorName(1001), "RSI");
  EXPECT_STREQ(CTAObj::GetIndicatorName(2001), "成交量");
  EXPECT_STREQ(CTAObj::GetIndicatorName(2011), "MFI");
}

// KDJ's J leaves 0-100: its sub chart takes the range of the three lines.
// RSI reaches back far enough that the first shown values do not depend on
// the load window; outputs past the named ones have no name.
TEST(TAIndicatorProperties, KDJRangeLookBackAndNames) {
  const auto bars = Walk(2000, 5);
  auto kdj = CreateTAIndicator(1030, {9, 1, 0});
  ASSERT_TRUE(kdj->Calc(indtest::Arr(bars), int(bars.size())));
  double hi = 0, lo = 0, jHi = -1e9, jLo = 1e9;
  for (int i = 0; i < 2000; i++)
    if (kdj->GetValue(i, 2) != S) jHi = std::max(jHi, kdj->GetValue(i, 2)), jLo = std::min(jLo, kdj->GetValue(i, 2));
  ASSERT_GT(jHi, 100);
  ASSERT_LT(jLo, 0);
  EXPECT_FALSE(kdj->GetFixedValueRange(&hi, &lo));
  ASSERT_TRUE(kdj->GetRange(0, 1999, &hi, &lo));
  EXPECT_EQ(hi, jHi);
  EXPECT_EQ(lo, jLo);
  EXPECT_TRUE(CreateTAIndicator(1002, {9, 0, 0})->GetFixedValueRange(&hi, &lo)) << "KD keeps 0-100";

  EXPECT_EQ(CreateTAIndicator(1001, {6, 12})->GetMaxPeriod(), 420);
  EXPECT_TRUE(CreateTAIndicator(1004, {12, 26, 9})->GetOutputName(3).IsEmpty());
  EXPECT_TRUE(CreateTAIndicator(1030, {9, 1, 0})->GetOutputName(3).IsEmpty());
}

// The sub charts' value-axis steps: KD's family picks from its 0-100 label
// table by the rows the plot holds, MACD rounds its range symmetrically to
// a step of the nice-step table; the others take the round step.
TEST(TAIndicatorAxis, StepTablesAndTheSymmetricRange) {
  struct {
    int height, text;
    double step;
  } kd[] = {{80, 14, 20}, {400, 14, 5}, {200, 14, 10}, {60, 14, 25}, {30, 14, 50}, {10, 14, 100}};
  for (int id : {1002, 1003, 1030})
    for (const auto& c : kd) {
      auto ind = CreateTAIndicator(id, {9, 1, 0});
      double max = 100, min = 0;
      EXPECT_EQ(ind->CalcAxisStep(c.height, c.text, &max, &min), c.step) << id << " " << c.height;
      EXPECT_EQ(max, 100);
      EXPECT_EQ(min, 0);
    }
  EXPECT_EQ(CTAIndicator::CalcNiceStep(5, 1000, 0), 400);
  EXPECT_EQ(CTAIndicator::CalcNiceStep(1, 1000, 0), 1);
  EXPECT_EQ(CTAIndicator::CalcNiceStep(3, 5e8, 0), 300000000) << "the table's last step";
  EXPECT_EQ(CTAIndicator::CalcNiceStep(3, 1e12, 0), 1) << "no step of the table is large enough";
  // MACD: 80 pixels of 16-pixel rows give 5, made 7 (odd); a nice step for
  // 4 labels up to 700 is 400, four of them a side.
  auto macd = CreateTAIndicator(1004, {12, 26, 9});
  double max = 300, min = -700;
  EXPECT_EQ(macd->CalcAxisStep(80, 14, &max, &min), 400);
  EXPECT_EQ(max, 1600);
  EXPECT_EQ(min, -1600);
  // 96 pixels: 6 rows, even, made 7.
  max = 700, min = -10;
  EXPECT_EQ(macd->CalcAxisStep(96, 14, &max, &min), 400);
  EXPECT_EQ(max, 1600);
  // A short area holds at most two rows: two labels a half, from zero, so
  // the step is the first one past the largest value and is not climbed
  // further (the lines would lie flat on an axis of the table's last step).
  struct {
    int height;
    double m, step, max;
  } shortArea[] = {{30, 10000, 20000, 40000}, {0, 10000, 20000, 20000}, {40, 850, 900, 1800}, {47, 1, 2, 4}};
  for (const auto& c : shortArea) {
    max = c.m, min = -c.m / 2;
    EXPECT_EQ(macd->CalcAxisStep(c.height, 14, &max, &min), c.step) << c.height << " " << c.m;
    EXPECT_EQ(max, c.max) << c.height << " " << c.m;
    EXPECT_EQ(min, -c.max);
  }
  EXPECT_EQ(CTAIndicator::CalcNiceStep(2, 5e8, 0), 1) << "still 1 past the table's end";
  auto rsi = CreateTAIndicator(1001, {6, 12});
  max = 100, min = 0;
  EXPECT_EQ(rsi->CalcAxisStep(300, 14, &max, &min), CTAObj::CalcRoundStep(300, 100, 0));
}

TEST(TAIndicatorPixels, LinesInTheirColoursAndTheMACDZeroLine) {
  CTAObj obj;
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(200, 100, TRUE);
  ASSERT_NE(pDC, nullptr);
  pDC->FillSolidRect(0, 0, 200, 100, 0);
  const auto bars = Closes({10, 12, 14, 12, 10, 12, 14, 16, 14, 12});
  auto macd = CreateTAIndicator(1004, {2, 3, 2});
  ASSERT_TRUE(macd->Calc(indtest::Arr(bars), 10));
  double hi = 0, lo = 0;
  ASSERT_TRUE(macd->GetRange(0, 9, &hi, &lo));
  EXPECT_DOUBLE_EQ(hi, -lo) << "symmetric about zero";
  const CRect rc(0, 0, 200, 100);
  macd->Draw(pDC, &obj, rc, 0, 9, hi, lo, 9);
  const int y0 = CTAObj::MapValueToY(0, rc, hi, lo, FALSE);
  EXPECT_EQ(pDC->GetPixel(5, y0), obj.GetColor(73)) << "the zero line";
  int dif = 0, hist = 0;
  for (int x = 0; x < 200; x++)
    for (int y = 0; y < 100; y++) {
      const COLORREF c = pDC->GetPixel(x, y);
      dif += c == obj.GetColor(222);
      hist += c == obj.GetColor(28) || c == obj.GetColor(29);
    }
  EXPECT_GT(dif, 20);
  EXPECT_GT(hist, 0);
}

}  // namespace

namespace {

// The value axis ends for ranges whose step is lost in their magnitude, and
// an overlay on a log scale leaves out values that have no logarithm.
TEST(TAIndicatorPixels, AxisLoopsEndAndLogScaleSkipsNonPositive) {
  CTAObj obj;
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(200, 100, TRUE);
  ASSERT_NE(pDC, nullptr);
  pDC->FillSolidRect(0, 0, 200, 100, 0);
  obj.DrawValueAxis(pDC, CRect(0, 0, 150, 100), CRect(150, 0, 200, 100), std::nextafter(1e18, 2e18), 1e18, 0, nullptr);
  obj.DrawValueAxis(pDC, CRect(0, 0, 150, 100), CRect(150, 0, 200, 100), INFINITY, 0, 0, nullptr);
  pDC->FillSolidRect(0, 0, 200, 100, 0);
  CTAIndicator::DrawPolyline(pDC, CRect(0, 0, 200, 100), {0, 1, 2}, {-5, 0, 100}, 0, 2, 1000, 1, RGB(255, 0, 0), 1,
                             true);
  int red = 0;
  for (int x = 0; x < 120; x++)
    for (int y = 0; y < 100; y++) red += pDC->GetPixel(x, y) == RGB(255, 0, 0);
  EXPECT_EQ(red, 0) << "only bar 2 has a point: no line reaches the first two slots";
}

}  // namespace
