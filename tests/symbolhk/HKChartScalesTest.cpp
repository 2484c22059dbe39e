// The Hong Kong chart's periods and time axis: the allowance after the last
// close only, the break without width, and trading across midnight; the
// listed share's periods read from the simulated market.
#include <gtest/gtest.h>

#include "../symbolwin/TickPaneFixture.h"
#include "HKChartScales.h"
#include "TickModeData.h"

namespace {

// A packed value is the start as hhmm times 10000 plus the end as hhmm: 9301200 is 09:30 to 12:00,
// or 34200 to 43200 seconds after midnight. In the first case 16:10 is 58200, and seven minutes
// more make 58620.
TEST(HKChartPeriods, OnlyTheLastPeriodRunsOnByTheAllowance) {
  struct Case {
    int packed1, packed2, allowance;
    HKChartPeriods want;
  } cases[] = {
      {9301200, 13001610, 7, {34200, 43200, 46800, 58620}},  // the stock market's morning and afternoon
      {9301200, 0, 10, {34200, 43800, 0, 0}},                // one period keeps the allowance
      {17152400, 300, 10, {62100, 86400, 0, 11400}},         // the evening session across midnight
      {0, 13001600, 7, {0, 0, 0, 0}},                        // reading stops at the first without a value
  };
  for (const Case& c : cases) {
    const HKChartPeriods p = CHKChartPeriods::FromPacked(c.packed1, c.packed2, c.allowance);
    EXPECT_EQ(p.start1, c.want.start1) << c.packed1;
    EXPECT_EQ(p.end1, c.want.end1) << c.packed1;
    EXPECT_EQ(p.start2, c.want.start2) << c.packed1;
    EXPECT_EQ(p.end2, c.want.end2) << c.packed1;
  }
  // Of these three pairs only (0, 1) gives the shorter allowance.
  EXPECT_EQ(CHKChartPeriods::AllowanceMinutes(0, 1), 7);
  EXPECT_EQ(CHKChartPeriods::AllowanceMinutes(1, 1), 10);
  EXPECT_EQ(CHKChartPeriods::AllowanceMinutes(0, 15), 10);
  HKChartPeriods out;
  EXPECT_FALSE(CHKChartPeriods().ReadPeriods(&out));  // unbound
}

TEST(HKChartTimeAxis, TimesMapOverBothPeriodsWithNoGap) {
  CHKChartTimeAxis axis;
  // An axis without periods puts any time at the left edge.
  EXPECT_EQ(axis.TimeToX(10, 111, 40000), 10);  // no periods yet
  // 09:30-12:00 and 13:00-16:00 over 101 pixels: 9000 s + 10800 s.
  axis.SetPeriods({34200, 43200, 46800, 57600});
  struct Case {
    int t, x;
  } cases[] = {
      {34200, 10}, {30000, 10},           // the opening, and before it
      {43200, 10 + 100 * 9000 / 19800},   // the morning close
      {45000, 10 + 100 * 9000 / 19800},   // lunch sits at the break
      {46800, 10 + 100 * 9000 / 19800},   // the afternoon opening at the same x
      {57600, 110}, {60000, 110},         // the close, and after it
  };
  // The right edge 111 is exclusive, so the close lands on pixel 110. The break falls at 10 + 45 =
  // 55, as 9000 of the 19800 trading seconds lie before it.
  for (const Case& c : cases) EXPECT_EQ(axis.TimeToX(10, 111, c.t), c.x) << c.t;
  EXPECT_EQ(axis.XToTime(10, 111, 5), 34200);
  EXPECT_EQ(axis.XToTime(10, 111, 110), 57600);
  // One pixel stands for 198 seconds, so a time that goes to a pixel and back may be off by that
  // much.
  const int x = axis.TimeToX(10, 111, 50000);
  EXPECT_NEAR(axis.XToTime(10, 111, x), 50000, 19800 / 100 + 1);
}

TEST(HKChartTimeAxis, AnEveningSessionRunsAcrossMidnight) {
  CHKChartTimeAxis axis;
  axis.SetPeriods({62100, 86400, 0, 10800});  // 17:15-24:00 and 00:00-03:00
  EXPECT_EQ(axis.TimeToX(0, 101, 62100), 0);
  // Midnight is the smallest time of day but lies 24300 seconds into the session, so it maps to
  // pixel 69 and not to the left edge.
  EXPECT_EQ(axis.TimeToX(0, 101, 0), 100 * 24300 / 35100);
  EXPECT_EQ(axis.TimeToX(0, 101, 10800), 100);
  EXPECT_EQ(axis.TimeToX(0, 101, 40000), 0);  // the day between: before the opening
  EXPECT_EQ(axis.XToTime(0, 101, 100), 10800);
}

// The kind follows from the room above and below the reference: equal room gives 1, unequal room
// 2, and no room on one side 3, a single linear map. Class 4 gets kind 3 even with equal room.
TEST(HKChartPriceScale, TheAreaSplitsAtTheReferencePrice) {
  struct Case {
    HKPriceRange r;
    int nClass, kind;
  } kinds[] = {{{110, 100, 90}, 1, 1}, {{120, 100, 90}, 1, 2}, {{100, 100, 90}, 1, 3}, {{110, 100, 90}, 4, 3}};
  for (const Case& c : kinds) EXPECT_EQ(CHKChartPriceScale::GetScaleKind(c.r, c.nClass), c.kind) << c.r.top;
  // Twice as much room above the reference: two thirds of the rows.
  EXPECT_EQ(CHKChartPriceScale::GetAreaSplit(0, 101, {120, 100, 90}, 1), 66);
  // The room is 600 above and 10 below. Held to five to one, the upper part gets 100 * 5 / 6 = 83
  // rows.
  EXPECT_EQ(CHKChartPriceScale::GetAreaSplit(0, 101, {700, 100, 90}, 9), 83);  // at most five to one
  EXPECT_EQ(CHKChartPriceScale::GetAreaSplit(0, 101, {120, 100, 100}, 1), 100);  // nothing below

  const HKPriceRange r{120, 100, 90};
  struct Point {
    double price;
    int kind, y;
  } points[] = {
      {120, 2, 0}, {100, 2, 66}, {110, 2, 33}, {90, 2, 100}, {95, 2, 83},  // two parts, the reference shared
      {130, 2, 0}, {80, 2, 100},                                          // clamped into the area
      {120, 3, 0}, {90, 3, 100}, {105, 3, 50},                            // one map
  };
  for (const Point& p : points) {
    EXPECT_EQ(CHKChartTimeAxis::PriceToY(0, 101, p.price, r, p.kind, 1), p.y) << p.price << " kind " << p.kind;
    // Prices outside the range were clamped and cannot be had back from their row. For the others
    // a row is worth about 0.3, inside the tolerance of 0.5.
    if (p.price <= r.top && p.price >= r.bottom) {
      EXPECT_NEAR(CHKChartTimeAxis::YToPrice(0, 101, p.y, r, p.kind, 1), p.price, 0.5) << p.price;
    }
  }
  EXPECT_EQ(CHKChartTimeAxis::PriceToY(0, 101, 100, {100, 100, 100}, 3, 1), 0);  // a flat scale
}

}  // namespace

namespace {

class HKChartPeriodsRead : public ticktest::TickPaneFixture {};

TEST_F(HKChartPeriodsRead, TheListedShareHasAMorningAndAnAfternoon) {
  auto key = NewKey("0700.HK");
  CTickModeData data;
  data.SetShowBenchmark(0);
  CHKChartPeriods periods;
  HKChartPeriods p;
  // The reader works on these two objects at each call, so both must outlive it.
  periods.Bind(&data, key.get());
  ASSERT_TRUE(periods.ReadPeriods(&p));
  // 09:30-12:00 and 13:00-16:00, the close run on by seven minutes.
  EXPECT_EQ(p.start1, 34200);
  EXPECT_EQ(p.end1, 43200);
  EXPECT_EQ(p.start2, 46800);
  EXPECT_EQ(p.end2, 58020);
  // The reader is not bound again: the changed setting shows at the next read, with ten minutes
  // after 16:00 instead of seven (57600 + 600).
  data.SetShowBenchmark(1);
  ASSERT_TRUE(periods.ReadPeriods(&p));
  EXPECT_EQ(p.end2, 58200);
}

}  // namespace

// The price scale, its labels, the minute volumes and the layout, over a
// plain grid of ten-unit ticks.
namespace {

// CheckUpper and CheckLower leave a price that is on a tick alone, while FindUpper goes to the
// next tick: 10000 stays 10000 for the first two and becomes 10010 for the last.
struct GridOf10 : HKPriceGrid {
  int Spread(int) const override { return 10; }
  int CheckUpper(int p) const override { return (p + 9) / 10 * 10; }
  int CheckLower(int p) const override { return p / 10 * 10; }
  int FindUpper(int p) const override { return p / 10 * 10 + 10; }
};
// Here each whole number is a tick, so any rounding seen in a result comes from the scale itself.
struct GridOf1 : HKPriceGrid {
  int Spread(int) const override { return 1; }
  int CheckUpper(int p) const override { return p; }
  int CheckLower(int p) const override { return p; }
  int FindUpper(int p) const override { return p + 1; }
};

// Each input starts with the reference and the day's high and low. In the first case the high is
// 150 away, and the scale goes 200 both ways. For the index, two percent of 123457 is 2469, and
// both ends are rounded outward to a hundred: 126000 and 120900. In the last case 200 below a
// reference of 20 would be negative, so the bottom is held at 1.
TEST(HKChartPriceScale, TheRangeStepsOutSymmetricallyFromTheReference) {
  struct Case {
    const char* what;
    HKRangeInput in;
    BOOL grid10;
    HKPriceRange want;
  } cases[] = {
      {"whole ticks: the first step past the day's range", {10000, 10150, 9900, 3, 16, 0}, TRUE, {10200, 10000, 9800}},
      {"a quiet day: half a percent in whole ticks", {10000, 10010, 10000, 3, 16, 0}, TRUE, {10050, 10000, 9950}},
      {"an index: percent steps, rounded to its size", {123457, 124000, 123000, 2, 2, 0}, FALSE, {126000, 123457, 120900}},
      {"no step is large enough: the raw range", {100, 100000, 100, 3, 16, 0}, FALSE, {100000, 100, 100}},
      {"the limits cap the scale", {10000, 10150, 9900, 1, 1, 1, 10100, 9950}, TRUE, {10100, 10000, 9950}},
      {"without a limit the bottom stays above 0", {20, 200, 20, 3, 16, 1}, FALSE, {220, 20, 1}},
  };
  for (const Case& c : cases) {
    HKPriceRange r;
    const BOOL ok = c.grid10 ? CHKChartPriceScale::ComputeRange(c.in, GridOf10(), &r)
                             : CHKChartPriceScale::ComputeRange(c.in, GridOf1(), &r);
    // A failed call may leave r unset, so the test stops here instead of comparing it.
    ASSERT_TRUE(ok) << c.what;
    EXPECT_EQ(r.top, c.want.top) << c.what;
    EXPECT_EQ(r.ref, c.want.ref) << c.what;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.what;
  }
  // Values no calculation would give, to show that a refused input leaves the caller's range
  // untouched.
  HKPriceRange r{1, 2, 3};
  EXPECT_FALSE(CHKChartPriceScale::ComputeRange({0, 100, 90, 3, 16, 0}, GridOf1(), &r));  // no reference
  EXPECT_FALSE(CHKChartPriceScale::ComputeRange({100, 0, 0, 3, 16, 0}, GridOf1(), &r));   // no day's range
  EXPECT_EQ(r.top, 1);  // the previous range stays

  // Type 1 is class 1 only with limits and falls to class 3 without them; a yscale of 3 moves type
  // 16 from class 3 to class 4.
  struct Class {
    int type, limits, yscale, want;
  } classes[] = {{1, 1, 1, 1}, {1, 0, 1, 3}, {16, 0, 1, 3}, {2, 0, 1, 2}, {9, 0, 1, 4}, {16, 0, 3, 4}};
  for (const Class& c : classes)
    EXPECT_EQ(CHKChartPriceScale::GetSymbolClass(c.type, c.limits, c.yscale), c.want) << c.type << "/" << c.yscale;
}

TEST(HKChartPriceScale, LabelsKeepARowApartAndEndOnTheBounds) {
  int v[CHKChartPriceScale::kLabels];
  // 400 price units over 100 rows make 4 units a row, so labels ten rows high need 40 units
  // between them; 10180 would be only 5 rows from the top.
  CHKChartPriceScale::ComputeLabels({10200, 10000, 9800}, 1, 16, 0, 101, 10, GridOf10(), v);
  // 10180 and 9820 would crowd the bounds.
  const int want[] = {10000, 10060, 10120, 10200, 9940, 9880, 9800, 0, 0, 0};
  for (int i = 0; i < CHKChartPriceScale::kLabels; i++) EXPECT_EQ(v[i], want[i]) << i;
  // The array still holds the labels from above, so the zeros also show that old entries are
  // cleared.
  CHKChartPriceScale::ComputeLabels({10200, 10000, 9800}, 3, 16, 0, 101, 10, GridOf10(), v);
  for (int x : v) EXPECT_EQ(x, 0);  // one linear map: no labels
}

TEST(HKChartVolume, MinutesSumTheirTradesAndLabelsStepOverTheLargest) {
  // The first two trades share the minute from 34200 and add up to 150. The entry without a time
  // is left out, and the one with volume 0 changes nothing.
  const std::vector<std::pair<int, int>> trades = {{34200, 100}, {34230, 50}, {34260, 10},
                                                   {kStockNoValue, 5}, {34270, 0}, {34320, 7}};
  std::vector<unsigned> times, volumes;
  // The callbacks capture nothing; they get the trades back through the untyped pointer handed
  // over with them.
  CHKChartVolume::SumMinutes(
      static_cast<int>(trades.size()),
      [](const void* p, int i) { return (*static_cast<const decltype(trades)*>(p))[i].first; },
      [](const void* p, int i) { return (*static_cast<const decltype(trades)*>(p))[i].second; }, &trades, &times,
      &volumes);
  EXPECT_EQ(times, (std::vector<unsigned>{34200, 34260, 34320}));
  EXPECT_EQ(volumes, (std::vector<unsigned>{150, 10, 7}));

  struct Case {
    unsigned max;
    int bottom;
    unsigned want[CHKChartVolume::kLabels];
  } cases[] = {
      {1000, 101, {500, 1000, 0, 0}},
      {3, 101, {2, 0, 0, 0}},
      {1000, 21, {1000, 0, 0, 0}},  // 500 sits within a row of the zero line
      {0, 101, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    unsigned v[CHKChartVolume::kLabels];
    CHKChartVolume::ComputeLabels(c.max, 0, c.bottom, 10, v);
    for (int i = 0; i < CHKChartVolume::kLabels; i++) EXPECT_EQ(v[i], c.want[i]) << c.max << "/" << c.bottom;
  }
  // A largest volume of 0 must not be divided by and gives the zero line; a volume above the
  // largest stops at the top row.
  EXPECT_EQ(CHKChartVolume::VolumeToY(0, 101, 0, 0), 100);
  EXPECT_EQ(CHKChartVolume::VolumeToY(0, 101, 2000, 1000), 0);
}

TEST(HKChartLayout, TheFrameSitsBetweenTheLabelsAndTheTimeAxis) {
  CHKChartLayout::Metrics m;
  m.nZeroDotWidth = 10;
  m.nTimeWidth = 30;
  m.nTimeHeight = 12;
  HKChartRects r;
  ASSERT_TRUE(CHKChartLayout::Compute(CRect(0, 0, 400, 300), m, 40, 30, &r));
  // Both label columns end at 51, three pixels left of the frame, and reach 6 pixels, half the
  // text height of 12, past the top and bottom of their area. The time axis likewise starts half a
  // time's width, 15 pixels, left of the frame.
  EXPECT_EQ(r.priceLabels, CRect(11, 4, 51, 196));
  EXPECT_EQ(r.volumeLabels, CRect(21, 196, 51, 284));
  EXPECT_EQ(r.frame, CRect(54, 10, 396, 278));
  EXPECT_EQ(r.price, CRect(54, 10, 396, 190));
  EXPECT_EQ(r.volume, CRect(54, 190, 396, 278));
  EXPECT_EQ(r.timeAxis, CRect(39, 287, 396, 299));
  // At a width of 40 the labels leave no room for the frame. Unlike a refused price range, a
  // refused layout empties the price rectangle that was there.
  EXPECT_FALSE(CHKChartLayout::Compute(CRect(0, 0, 40, 300), m, 40, 30, &r));
  EXPECT_TRUE(r.price.IsRectEmpty());
}

class HKChartTicks : public ticktest::TickPaneFixture {};

// The searches narrow the range by probes; over a morning of trades they
// must answer what a plain scan does.
TEST_F(HKChartTicks, SearchesAnswerAsAScanOfEveryTrade) {
  Run(9000, 60);
  auto key = NewKey("0700.HK");
  key->UpdateTick(1);
  const int n = key->GetTickCurrentIndex(1);
  // With only a few trades the searches would hardly have to narrow anything.
  ASSERT_GT(n, 50);
  CTickModeData data;
  CHKChartTimeAxis axis;
  axis.Bind(&data, key.get());
  axis.SetPeriods({34200, 43200, 46800, 58020});
  const int L = 0, R = 600;
  // Field 47 serves as the trade's time in seconds after midnight.
  auto xOf = [&](int i) { return axis.TimeToX(L, R, key->GetTickField(1, i, 47)); };
  const int lastX = xOf(n - 1);
  for (int x = L; x < R; x += 3) {
    int nearest = -1, firstAfter = n - 1;
    // To the right of the last trade the search is to find nothing, so nearest stays -1.
    if (x <= lastX) {
      for (int i = 0; i < n; i++) {
        if (!axis.IsCounted(i)) continue;
        // Of two trades equally far from x the one on the right wins.
        if (nearest < 0 || std::abs(xOf(i) - x) < std::abs(xOf(nearest) - x) ||
            (std::abs(xOf(i) - x) == std::abs(xOf(nearest) - x) && xOf(i) > xOf(nearest) && xOf(nearest) != x))
          nearest = i;
      }
    }
    // Going backwards, the last one stored is the earliest that fits; when none fits, the last
    // trade stays the answer.
    for (int i = n - 1; i >= 0; i--)
      if (axis.IsCounted(i) && xOf(i) >= x) firstAfter = i;
    const int got = axis.FindTickAtX(L, R, x);
    if (nearest < 0) {
      EXPECT_EQ(got, -1) << x;
    } else {
      ASSERT_GE(got, 0) << x;
      // A pixel covers about 34 seconds and can hold several trades, so the positions are compared
      // and not the indexes.
      EXPECT_EQ(xOf(got), xOf(nearest)) << x;
    }
    EXPECT_EQ(axis.FindFirstTickAtOrAfterX(L, R, x), firstAfter) << x;
  }
  const int t0 = key->GetTickField(1, 0, 47);
  // The times lie just before the first trade, where -1 is due, on it, between trades, on a middle
  // one and after the last.
  for (int t : {t0 - 1, t0, t0 + 61, key->GetTickField(1, n / 2, 47), key->GetTickField(1, n - 1, 47) + 5}) {
    int want = -1;
    for (int i = 0; i < n; i++)
      if (axis.IsCounted(i) && key->GetTickField(1, i, 47) <= t) want = i;
    // Trades sharing a pixel cannot be told apart by x, so the time is passed as well and decides
    // among them.
    EXPECT_EQ(axis.FindTickAtOrBefore(L, R, axis.TimeToX(L, R, t), t), want) << t;
  }
}

}  // namespace
