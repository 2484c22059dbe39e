// The Hong Kong chart's periods and time axis: the allowance after the last
// close only, the break without width, and trading across midnight; the
// listed share's periods read from the simulated market.
#include <gtest/gtest.h>

#include "../symbolwin/TickPaneFixture.h"
#include "HKChartScales.h"
#include "TickModeData.h"

namespace {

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
  EXPECT_EQ(CHKChartPeriods::AllowanceMinutes(0, 1), 7);
  EXPECT_EQ(CHKChartPeriods::AllowanceMinutes(1, 1), 10);
  EXPECT_EQ(CHKChartPeriods::AllowanceMinutes(0, 15), 10);
  HKChartPeriods out;
  EXPECT_FALSE(CHKChartPeriods().ReadPeriods(&out));  // unbound
}

TEST(HKChartTimeAxis, TimesMapOverBothPeriodsWithNoGap) {
  CHKChartTimeAxis axis;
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
  for (const Case& c : cases) EXPECT_EQ(axis.TimeToX(10, 111, c.t), c.x) << c.t;
  EXPECT_EQ(axis.XToTime(10, 111, 5), 34200);
  EXPECT_EQ(axis.XToTime(10, 111, 110), 57600);
  const int x = axis.TimeToX(10, 111, 50000);
  EXPECT_NEAR(axis.XToTime(10, 111, x), 50000, 19800 / 100 + 1);
}

TEST(HKChartTimeAxis, AnEveningSessionRunsAcrossMidnight) {
  CHKChartTimeAxis axis;
  axis.SetPeriods({62100, 86400, 0, 10800});  // 17:15-24:00 and 00:00-03:00
  EXPECT_EQ(axis.TimeToX(0, 101, 62100), 0);
  EXPECT_EQ(axis.TimeToX(0, 101, 0), 100 * 24300 / 35100);
  EXPECT_EQ(axis.TimeToX(0, 101, 10800), 100);
  EXPECT_EQ(axis.TimeToX(0, 101, 40000), 0);  // the day between: before the opening
  EXPECT_EQ(axis.XToTime(0, 101, 100), 10800);
}

TEST(HKChartPriceScale, TheAreaSplitsAtTheReferencePrice) {
  struct Case {
    HKPriceRange r;
    int nClass, kind;
  } kinds[] = {{{110, 100, 90}, 1, 1}, {{120, 100, 90}, 1, 2}, {{100, 100, 90}, 1, 3}, {{110, 100, 90}, 4, 3}};
  for (const Case& c : kinds) EXPECT_EQ(CHKChartPriceScale::GetScaleKind(c.r, c.nClass), c.kind) << c.r.top;
  // Twice as much room above the reference: two thirds of the rows.
  EXPECT_EQ(CHKChartPriceScale::GetAreaSplit(0, 101, {120, 100, 90}, 1), 66);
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
  periods.Bind(&data, key.get());
  ASSERT_TRUE(periods.ReadPeriods(&p));
  // 09:30-12:00 and 13:00-16:00, the close run on by seven minutes.
  EXPECT_EQ(p.start1, 34200);
  EXPECT_EQ(p.end1, 43200);
  EXPECT_EQ(p.start2, 46800);
  EXPECT_EQ(p.end2, 58020);
  data.SetShowBenchmark(1);
  ASSERT_TRUE(periods.ReadPeriods(&p));
  EXPECT_EQ(p.end2, 58200);
}

}  // namespace
