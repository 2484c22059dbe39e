#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "TickChartMath.h"

using namespace tickchart;

namespace {

Sessions TwoSessions() {  // 09:00-12:00 and 13:30-16:00
  Sessions s;
  s.start = {9 * 3600, 13 * 3600 + 1800};
  s.end = {12 * 3600, 16 * 3600};
  return s;
}

TEST(TickChartSessions, PeriodsBecomeSessions) {
  struct Case {
    std::vector<int> packed;
    int after;
    std::vector<int> start, end;
    BOOL dropped;
  };
  const Case cases[] = {
      {{9001330}, 7, {32400}, {48600 + 420}, FALSE},
      {{9001200, 13301600}, 7, {32400, 48600}, {43200, 57600 + 420}, FALSE},
      // The futures night: across midnight as two periods, then the day session.
      {{15002400, 500, 8451345}, 10, {54000, 0, 31500}, {86400, 18000, 49500 + 600}, FALSE},
      {{9001330, 0, 13301600}, 7, {32400}, {48600 + 420}, FALSE},                  // 0 ends the list
      {{9000900, 9001330}, 7, {32400}, {48600 + 420}, TRUE},                        // no width: dropped
      {{static_cast<int>(0x80000000), 9001330}, 7, {}, {}, FALSE},
  };
  for (const Case& c : cases) {
    BOOL dropped = -1;
    const Sessions s = MakeSessions(c.packed, c.after, &dropped);
    EXPECT_EQ(s.start, c.start) << c.packed[0];
    EXPECT_EQ(s.end, c.end) << c.packed[0];
    EXPECT_EQ(dropped, c.dropped) << c.packed[0];
  }
}

TEST(TickChartTimeAxis, TimesMapOverTheSessionsWithoutTheBreak) {
  const Sessions s = TwoSessions();
  ASSERT_EQ(s.Total(), 19800);
  struct Case {
    int t;
    int firstBar;
    int x;
  };
  const Case cases[] = {
      {9 * 3600, kNoValue, 0},        {12 * 3600, kNoValue, 545},   {13 * 3600 + 1800, kNoValue, 545},
      {16 * 3600, kNoValue, 1000},    {12 * 3600 + 1800, 32400, 545}, {8 * 3600, kNoValue, 0},
      {17 * 3600, kNoValue, 0},       {10 * 3600 + 1800, kNoValue, 272},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeToX(s, 0, 1001, c.t, FALSE, c.firstBar), c.x) << c.t;
  EXPECT_EQ(XToTime(s, 0, 1001, 0), 9 * 3600);
  EXPECT_EQ(XToTime(s, 0, 1001, -5), 9 * 3600);
  EXPECT_EQ(XToTime(s, 0, 1001, 1000), 16 * 3600);
  EXPECT_EQ(XToTime(s, 0, 1001, 545), 12 * 3600 - 9);  // 545 pixels of 19.8 seconds
  for (int t : {32400, 36000, 40000, 50000, 57000}) {  // there and back within a pixel's seconds
    const int back = XToTime(s, 0, 1001, TimeToX(s, 0, 1001, t, FALSE, kNoValue));
    EXPECT_LE(std::abs(back - t), 20) << t;
  }
  EXPECT_EQ(FindSession(s, 12 * 3600 + 60), -1);
  EXPECT_EQ(FindSession(s, 14 * 3600), 1);
  EXPECT_EQ(FindSession(s, 20 * 3600), 1);
}

TEST(TickChartTimeAxis, OnlyFourSessionsAndAClippedSingleSession) {
  Sessions s;
  for (int i = 0; i < 5; i++) {
    s.start.push_back(3600 * (2 * i + 1));
    s.end.push_back(3600 * (2 * i + 2));
  }
  EXPECT_EQ(s.Total(), 4 * 3600);
  EXPECT_EQ(TimeToX(s, 0, 401, 8 * 3600, FALSE, kNoValue), 400);
  Sessions one;
  one.start = {32400};
  one.end = {48600};
  EXPECT_EQ(TimeToX(one, 10, 411, 50000, TRUE, kNoValue), 10);
  EXPECT_EQ(TimeToX(one, 10, 411, 50000, FALSE, kNoValue), 410);
  EXPECT_EQ(TimeToX(Sessions(), 10, 411, 40000, FALSE, kNoValue), 10);
}

TEST(TickChartTickMode, TheNewestTicksFillFourFifths) {
  EXPECT_EQ(WidthFactorFor(100), 1);
  EXPECT_EQ(WidthFactorFor(200), 2);
  EXPECT_EQ(WidthFactorFor(201), 4);
  // 500 pixels at one a tick: room for 398 before the view moves.
  int first = -1;
  BOOL changed = FALSE;
  for (int n = 1; n <= 498; n++) first = ChooseFirstTickIndex(n, first, 500, 1, &changed);
  EXPECT_EQ(first, 0);
  first = ChooseFirstTickIndex(499, first, 500, 1, &changed);
  EXPECT_EQ(first, 101);
  EXPECT_TRUE(changed);
  EXPECT_EQ(ChooseFirstTickIndex(10, 50, 500, 1, &changed), 0);  // fewer ticks than the first: from the start
  EXPECT_EQ(ChooseFirstTickIndex(10, 0, 0, 1, &changed), -1);
  EXPECT_EQ(ScrollFirstTickIndex(600, 0, 500, 1), 101);
  EXPECT_EQ(ScrollFirstTickIndex(300, 0, 500, 1), 0);
}

TEST(TickChartLayout, BandsByVolumeMode) {
  const CRect client(0, 0, 400, 300);
  const CSize ts(30, 12);
  Areas a;
  ASSERT_TRUE(CalcLayout(client, ts, 1, FALSE, 40, 30, 0, -1, &a));
  const int h = a.price.Height() + a.volume.Height();
  EXPECT_EQ(a.volume.Height(), h * 33 / 100);
  EXPECT_EQ(a.price.bottom, a.volume.top);
  EXPECT_EQ(a.price.left, 1 + 10 + 40 + 3);
  EXPECT_EQ(a.time.bottom, 299);
  EXPECT_EQ(a.time.top, 299 - 12);
  ASSERT_TRUE(CalcLayout(client, ts, 1, TRUE, 40, 30, 30, -1, &a));
  const int h3 = a.price.Height() + a.volume.Height() + a.indicator.Height();
  EXPECT_EQ(a.volume.Height(), h3 * 22 / 100);
  EXPECT_EQ(a.indicator.Height(), h3 * 22 / 100);
  ASSERT_TRUE(CalcLayout(client, ts, 2, FALSE, 40, 30, 0, -1, &a));
  EXPECT_EQ(a.overlayLabels.Width(), 0);
  EXPECT_EQ(a.volume.bottom, a.price.bottom);
  EXPECT_EQ(a.volume.top, (a.price.top + a.price.bottom) / 2);
  ASSERT_TRUE(CalcLayout(client, ts, 2, TRUE, 40, 30, 30, 120, &a));
  EXPECT_EQ(a.overlayLabels.Width(), 30);
  EXPECT_EQ(a.volume.top, 120);
  ASSERT_TRUE(CalcLayout(client, ts, 0, FALSE, 40, 30, 0, -1, &a));
  EXPECT_TRUE(a.volume.IsRectEmpty());
  Areas m = a;
  ApplyLeftMargin(&m);
  EXPECT_EQ(m.price.left, a.price.left + 10);
  // Too narrow for the labels: only the chart rectangle, no time strip.
  ASSERT_TRUE(CalcLayout(CRect(0, 0, 80, 300), ts, 1, FALSE, 40, 30, 0, -1, &a));
  EXPECT_TRUE(a.time.IsRectEmpty());
  EXPECT_TRUE(a.price.IsRectEmpty());
  EXPECT_FALSE(CalcLayout(CRect(), ts, 1, FALSE, 40, 30, 0, -1, &a));
}

PriceGrid Grid(int tick) {
  PriceGrid g;
  g.spread = [tick](int) { return tick; };
  g.checkUpper = [tick](int p) { return (p + tick - 1) / tick * tick; };
  g.checkLower = [tick](int p) { return p / tick * tick; };
  g.nextUpper = [tick](int p) { return p / tick * tick + tick; };
  g.nextLower = [tick](int p) { return (p + tick - 1) / tick * tick - tick; };
  return g;
}

TEST(TickChartPriceRange, RulesAroundTheBase) {
  // Base 100.00, data 99.50 to 101.20, tick 0.05: two per cent each way.
  int high = 10120, low = 9950;
  ASSERT_TRUE(BandRange(Grid(5), 10000, &high, &low));
  EXPECT_EQ(high, 10200);
  EXPECT_EQ(low, 9800);
  PadRange(Grid(5), &high, &low);
  EXPECT_EQ(high, 10255);  // 10250 (truncated) to the next price up
  EXPECT_EQ(low, 9750);    // 9751 to the next price down
  // Within half a per cent: base plus half a per cent up to a tick.
  high = 10010, low = 9990;
  ASSERT_TRUE(SymmetricRange(Grid(5), 10000, &high, &low));
  EXPECT_EQ(high, 10050);
  EXPECT_EQ(low, 9950);
  high = 10300, low = 9900;  // 3.05 per cent away: the next step is 4
  ASSERT_TRUE(SymmetricRange(Grid(5), 10000, &high, &low));
  EXPECT_EQ(high, 10400);
  EXPECT_EQ(low, 9600);
  high = 200, low = 100;
  PadRange(Grid(1), &high, &low);
  EXPECT_EQ(high, 201);
  EXPECT_EQ(low, 98);  // 99.5 truncated, then the next price down
  ClipToLimits(200, 100, &high, &low);
  EXPECT_EQ(high, 200);
  EXPECT_EQ(low, 100);
  high = low = 500;
  FlatRange(Grid(5), &high, &low);
  EXPECT_EQ(high, 505);
  EXPECT_EQ(low, 495);
}

TEST(TickChartPriceRange, PricesToYAndBack) {
  const CRect area(0, 0, 100, 201);
  CRect upper, lower;
  ASSERT_TRUE(SplitPriceArea(1, 100, 110, 90, area, &upper, &lower));
  EXPECT_EQ(upper.bottom, 101);
  EXPECT_EQ(lower.top, 100);
  EXPECT_EQ(PriceToY(110, upper, lower, 100, 110, 90, FALSE), 0);
  EXPECT_EQ(PriceToY(100, upper, lower, 100, 110, 90, FALSE), 100);
  EXPECT_EQ(PriceToY(90, upper, lower, 100, 110, 90, FALSE), 200);
  EXPECT_EQ(PriceToY(120, upper, lower, 100, 110, 90, FALSE), 0);  // beyond the range: at its edge
  EXPECT_DOUBLE_EQ(YToPrice(50, upper, lower, 100, 110, 90, FALSE), 105);
  EXPECT_DOUBLE_EQ(YToPrice(150, upper, lower, 100, 110, 90, FALSE), 95);
  EXPECT_EQ(PriceToY(100, area, CRect(), 100, 100, 100, TRUE), 0);  // flat: the top
  EXPECT_FALSE(SplitPriceArea(1, 90, 110, 90, area, &upper, &lower));
}

TEST(TickChartUpdateRect, TheWalkRestartsFourRecordsBack) {
  RestartEntry e;
  int x0 = 0, xN = 0;
  // A single record: the curve from the area's left.
  ASSERT_TRUE(WalkBack({50}, 1, 10, &e, &x0, &xN));
  EXPECT_EQ(e.index, -1);
  EXPECT_EQ(e.x, 10);
  EXPECT_EQ(x0, 10);
  EXPECT_EQ(xN, 50);
  // Bars three pixels apart, drawn before: the fourth bar before the newest.
  std::vector<int> xs;
  for (int i = 0; i < 20; i++) xs.push_back(10 + 3 * i);
  e = RestartEntry();
  e.lastCount = 19;
  ASSERT_TRUE(WalkBack(xs, 1, 10, &e, &x0, &xN));
  EXPECT_EQ(xN, 67);
  EXPECT_EQ(x0, 64);  // the first bar left of the newest
  EXPECT_EQ(e.index, 15);
  EXPECT_EQ(e.x, 55);
  // Records without a time are stepped over; none with one: nothing to walk.
  xs.push_back(kNoValue);
  ASSERT_TRUE(WalkBack(xs, 1, 10, &e, &x0, &xN));
  EXPECT_EQ(xN, 67);
  EXPECT_FALSE(WalkBack({kNoValue, kNoValue}, 1, 10, &e, &x0, &xN));
}

// A strip's walk over a day of records asks only the newest few for their x,
// and finds what the walk over all of them worked out finds.
TEST(TickChartUpdateRect, TheWalkAsksOnlyTheRecordsItReaches) {
  std::vector<int> xs;
  for (int i = 0; i < 100000; i++) xs.push_back(i % 7 == 3 ? kNoValue : 10 + i / 50);
  xs.push_back(kNoValue);
  for (int lastCount : {-1, 1, 99990, 100001}) {
    RestartEntry all{7, 33, lastCount}, asked{7, 33, lastCount};
    int x0 = 0, xN = 0, ax0 = 0, axN = 0, calls = 0;
    ASSERT_TRUE(WalkBack(xs, 2, 3, 4, 10, &all, &x0, &xN));
    const auto xAt = [&](int i) {
      ++calls;
      return xs[static_cast<size_t>(i)];
    };
    ASSERT_TRUE(WalkBack(static_cast<int>(xs.size()), xAt, 2, 3, 4, 10, &asked, &ax0, &axN));
    EXPECT_EQ(asked.index, all.index) << lastCount;
    EXPECT_EQ(asked.x, all.x) << lastCount;
    EXPECT_EQ(ax0, x0) << lastCount;
    EXPECT_EQ(axN, xN) << lastCount;
    EXPECT_LT(calls, 1000) << lastCount;
  }
}

TEST(TickChartUpdateRect, TheOddLotWalkRestartsAtTheSecondRecordClearlyLeft) {
  struct Case {
    std::vector<int> xs;
    int lastCount, index, x, x0;
  } cases[] = {
      // Minutes two pixels apart: 58 is clearly left (t = 59), then t = 55 skips 56 and takes 54.
      {{50, 52, 54, 56, 58, 60}, 5, 2, 54, 58},
      // Never drawn: the walk starts at the first record, the curve is drawn from the area's left.
      {{50, 52, 54, 56, 58, 60}, -1, -1, 10, 50},
      // One record: nothing counted, the whole curve from the left.
      {{60}, 5, -1, 10, 10},
      // Only one record counted: the entry keeps what it had (7, 33).
      {{58, 60}, 1, 7, 33, 58},
  };
  for (const Case& c : cases) {
    RestartEntry e{7, 33, c.lastCount};
    int x0 = 0, xN = 0;
    ASSERT_TRUE(WalkBack(c.xs, 1, 3, 2, 10, &e, &x0, &xN));
    EXPECT_EQ(xN, 60);
    EXPECT_EQ(e.index, c.index) << c.xs.size();
    EXPECT_EQ(e.x, c.x) << c.xs.size();
    EXPECT_EQ(x0, c.x0) << c.xs.size();
  }
}

// Where a curve's drawing starts for a clipped paint: records 3 pixels apart
// (x = 70 + 3i), the curve's columns 10..500, the entry at record 10 (x 100).
TEST(TickChartUpdateRect, TheDrawingStartsAtTheRestartRecordOrWalksBack) {
  std::vector<int> xs;
  for (int i = 0; i < 20; i++) xs.push_back(70 + 3 * i);
  std::vector<int> gappy = xs;
  gappy[8] = gappy[9] = kNoValue;  // records without a time are not looked at
  const CRect none;
  struct Case {
    const char* what;
    RestartEntry e;
    CRect clip, uh;
    int margin, leftGap;
    const std::vector<int>* xs;
    int start;
  } cases[] = {
      {"no entry", {-1, 10, 19}, CRect(120, 0, 140, 10), none, 1, -1, &xs, 0},
      {"a clip as wide as the curve", {10, 100, 19}, CRect(10, 0, 500, 10), none, 1, -1, &xs, 0},
      {"the entry clearly left of the clip", {10, 100, 19}, CRect(120, 0, 140, 10), none, 1, -1, &xs, 10},
      {"a moved label as narrow as the clip", {10, 100, 19}, CRect(120, 0, 140, 10), CRect(125, 5, 140, 9), 1, -1, &xs, 0},
      {"a label wider than the clip", {10, 100, 19}, CRect(120, 0, 140, 10), CRect(60, 5, 140, 9), 1, -1, &xs, 10},
      // Limit 99: 97, 94, 91 counted, the fourth (88) starts.
      {"the entry inside the clip: the fourth record left", {10, 100, 19}, CRect(100, 0, 140, 10), none, 1, -1, &xs, 6},
      {"the walk over records without a time", {10, 100, 19}, CRect(100, 0, 140, 10), none, 1, -1, &gappy, 4},
      {"too few records left", {3, 79, 19}, CRect(79, 0, 140, 10), none, 1, -1, &xs, 0},
      // The first-left rule: 97 is not left of 97, 94 is.
      {"the first record more than the gap left", {10, 100, 19}, CRect(100, 0, 140, 10), none, 0, 3, &xs, 8},
  };
  for (const Case& c : cases) {
    const std::vector<int>& v = *c.xs;
    EXPECT_EQ(RestartStart(c.e, c.clip, 10, 500, c.margin, c.leftGap, c.uh, none,
                           [&](int i) { return v[static_cast<size_t>(i)]; }),
              c.start)
        << c.what;
  }
}

}  // namespace

TEST(TickChartVolumeScale, StepsAndTheScaleTop) {
  const struct {
    long long value, step;
  } steps[] = {{7900, 2500}, {0, 2}, {3, 2}, {100, 50}, {50000, 20000}, {40, 15}};
  for (const auto& c : steps) EXPECT_EQ(VolumeStep(c.value), c.step) << c.value;

  long long v = 5;
  EXPECT_EQ(LogScaleExponent(&v, FALSE), 1);
  EXPECT_EQ(v, 10);
  v = 1000;
  EXPECT_EQ(LogScaleExponent(&v, FALSE), 3);
  v = 1000;
  EXPECT_EQ(LogScaleExponent(&v, TRUE), 4) << "overlaid: the integer part + 1";

  long long max = 0, step = 0;
  ASSERT_TRUE(VolumeScaleMax(100, 12, FALSE, FALSE, 5000, &max, &step));
  EXPECT_EQ(max, 100000) << "the exponent stretched for the top label";
  EXPECT_EQ(step, 5);
  ASSERT_TRUE(VolumeScaleMax(100, 12, FALSE, TRUE, 5000, &max, &step));
  EXPECT_EQ(max, 10000);
  ASSERT_TRUE(VolumeScaleMax(100, 12, TRUE, FALSE, 7900, &max, &step));
  EXPECT_EQ(max, 7900);
  EXPECT_EQ(step, 2500);
  EXPECT_FALSE(VolumeScaleMax(100, 12, TRUE, FALSE, -1, &max, &step));
  EXPECT_FALSE(VolumeScaleMax(12, 12, FALSE, FALSE, 5000, &max, &step)) << "no room for the top label";
}

TEST(TickChartVolumeScale, VolumeToYAndBack) {
  // Area [10, 111): the bottom row 110, the top 10.
  EXPECT_EQ(VolumeToY(1000, 10, 111, TRUE, 1000), 10);
  EXPECT_EQ(VolumeToY(500, 10, 111, TRUE, 1000), 60);
  EXPECT_EQ(VolumeToY(0, 10, 111, TRUE, 1000), 110);
  EXPECT_EQ(VolumeToY(5, 10, 111, TRUE, 0), 110) << "no scale: the bottom";
  EXPECT_EQ(VolumeToY(9000, 10, 111, TRUE, 1000), 10) << "never above the top";
  EXPECT_EQ(VolumeToY(100, 10, 111, FALSE, 10000), 60);
  EXPECT_EQ(VolumeToY(0, 10, 111, FALSE, 10000), 110);
  EXPECT_DOUBLE_EQ(YToVolume(60, 10, 111, TRUE, 1000), 500);
  EXPECT_NEAR(YToVolume(60, 10, 111, FALSE, 10000), 100, 1e-9);
  EXPECT_EQ(YToVolume(110, 10, 111, FALSE, 10000), 0) << "the log scale's bottom reads as no volume";
  EXPECT_EQ(YToVolume(10, 10, 11, TRUE, 1000), 0) << "one pixel high";
}

TEST(TickChartVolumeScale, LabelsByTheFourForms) {
  const struct {
    const char* what;
    BOOL linear, overlay;
    long long maxVolume;
    std::vector<long long> grid;
    long long top;
  } cases[] = {
      {"band, linear", TRUE, FALSE, 7900, {0, 2500, 5000, 7500}, 7900},
      {"band, log, powers", FALSE, FALSE, 5000, {1, 100, 10000, 100000}, 100000},
      {"band, log, the fixed values", FALSE, FALSE, 5, {0, 5, 10}, 10},
      {"overlay, linear", TRUE, TRUE, 7900, {0, 7900}, 7900},
      {"overlay, log", FALSE, TRUE, 5000, {1, 10000}, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    long long grid[4], top = 0;
    const int n = CalcVolumeLabels(0, 100, 12, c.linear, c.overlay, c.maxVolume, grid, &top);
    EXPECT_EQ(std::vector<long long>(grid, grid + n), c.grid);
    EXPECT_EQ(top, c.top);
  }
  // Many labels' room: the step grows until at most three steps fit under the top.
  long long grid[4], top = 0;
  const int n = CalcVolumeLabels(0, 400, 12, TRUE, FALSE, 100000, grid, &top);
  ASSERT_GE(n, 2);
  EXPECT_EQ(grid[0], 0);
  EXPECT_LE(top / grid[1], 3);
}

// The running high and low reads only the rows a new trade added, the newest
// row each time, and everything again when a folded row reads otherwise.
TEST(TickChartRowFold, ReadsOnlyTheNewRowsUnlessTheFoldedOnesMoved) {
  std::vector<int> rows = {5, 9, 2, 7};
  std::vector<int> reads;
  const RowFold::Row row = [&](int i, int* h, int* l) {
    reads.push_back(i);
    *h = *l = rows[static_cast<size_t>(i)];
  };
  RowFold fold;
  int owner = 0, other = 0;
  struct Step {
    const char* what;
    std::function<void()> change;
    const void* owner;
    int from, high, low;
    std::vector<int> reads;
  };
  const Step steps[] = {
      {"the first fold reads every row", [] {}, &owner, 0, 9, 2, {0, 1, 2, 3}},
      {"the newest row trades on", [&] { rows[3] = 1; }, &owner, 0, 9, 1, {2, 3}},
      {"a new row", [&] { rows.push_back(12); }, &owner, 0, 12, 1, {2, 3, 4}},
      {"a folded row changed: all again", [&] { rows[3] = 3; }, &owner, 0, 12, 2, {3, 0, 1, 2, 3, 4}},
      {"another start", [] {}, &owner, 2, 12, 2, {2, 3, 4}},
      {"another owner", [] {}, &other, 2, 12, 2, {2, 3, 4}},
      {"fewer rows: all again", [&] { rows.resize(3); }, &other, 2, 2, 2, {2}},
      {"no rows from the start", [] {}, &other, 5, INT_MIN, INT_MAX, {}},
  };
  for (const Step& s : steps) {
    s.change();
    reads.clear();
    int high = 0, low = 0;
    fold.Fold(s.owner, 50, 0, s.from, static_cast<int>(rows.size()), row, &high, &low);
    EXPECT_EQ(high, s.high) << s.what;
    EXPECT_EQ(low, s.low) << s.what;
    EXPECT_EQ(reads, s.reads) << s.what;
  }
  reads.clear();
  fold.Reset();
  int high = 0, low = 0;
  fold.Fold(&other, 50, 0, 0, static_cast<int>(rows.size()), row, &high, &low);
  EXPECT_EQ(reads, (std::vector<int>{0, 1, 2})) << "a reset reads all again";
  EXPECT_EQ(high, 9);
  EXPECT_EQ(low, 2);
}
