// The indicator sub-chart's rules: the scale's step, bounds and labels, the
// value-to-y mapping, the labels' forms by kind and symbol type, and the lists
// and lines of the kinds.
#include <gtest/gtest.h>

#include <cfloat>

#include "TickChartIndScale.h"

using namespace tickchart;

TEST(TickChartIndScale, StepForRange) {
  // The step follows the width of the range, not its position: 1000 to 1047 takes 5 just as 0 to
  // 47 does. It does not grow evenly either: a width of 900000 takes 2000, but 1800000 takes
  // 100000.
  const struct {
    double high, low;
    int step;
  } cases[] = {{47, 0, 5},       {18, 0, 1},          {90, 0, 10},          {900, 0, 40},
               {18000, 0, 100},  {37000, 0, 200},     {75000, 0, 400},      {94000, 0, 800},
               {300000, 0, 1000}, {900000, 0, 2000},  {1800000, 0, 100000}, {5000000, 0, 200000},
               {1047, 1000, 5}};
  for (const auto& c : cases) EXPECT_EQ(IndStepForRange(c.high, c.low), c.step) << c.high << " " << c.low;
}

TEST(TickChartIndScale, LabelCountStaysWithinTwoToFive) {
  int rows = 0;
  // 100 / 12 leaves 8 whole rows, capped at five labels; 40 / 12 gives 3 for both. With a height
  // of 10 no row fits, yet two labels are still reported, so callers must look at the rows too.
  EXPECT_EQ(IndLabelCount(100, 12, &rows), 5);
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(IndLabelCount(40, 12, &rows), 3);
  EXPECT_EQ(IndLabelCount(10, 12, &rows), 2);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(IndLabelCount(100, 0, &rows), 2) << "no label height: no rows";
}

TEST(TickChartIndScale, RangeBounds) {
  // In the third case the width of 2 is less than the 8 rows, so the top becomes 1 + 8 = 9. For
  // kind 78 a third of 30 is 10: the top goes to 40, and the low would go to -10 but stops at 0.
  const struct {
    int kind;
    bool option;
    double high, low;
    int count, rows;
    double wantHigh, wantLow;
  } cases[] = {
      {5, true, 63, 12, 5, 8, 100, 0},         // the fixed range
      {5, false, 47, 0, 5, 8, 80, 0},          // step 5, four labels: whole 20s past 47
      {5, false, 3, 1, 5, 8, 9, 1},            // narrower than the label rows
      {5, false, 470, 30, 4, 8, 640, 0},       // step 40: four labels of 160
      {5, false, -30, -470, 4, 8, 160, -640},  // below zero: from a top above it down
      {78, false, 30, 0, 4, 8, 40, 0},         // a third widened each way, the low not below 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.high << ".." << c.low);
    double hi = 0, lo = 0;
    ASSERT_TRUE(CalcIndicatorRange(c.kind, c.option, c.high, c.low, c.count, c.rows, &hi, &lo));
    EXPECT_DOUBLE_EQ(hi, c.wantHigh);
    EXPECT_DOUBLE_EQ(lo, c.wantLow);
    // Whatever the rounding, the bounds must enclose the data, because values outside them are
    // drawn clamped to the edge. The fixed range ignores the data and holds 0 to 100.
    EXPECT_LE(lo, c.option ? 0 : c.low);
    EXPECT_GE(hi, c.option ? 100 : c.high);
  }
  double hi = 0, lo = 0;
  // These are the inverted start values of a high and low search, so a high below the low means
  // nothing was found.
  EXPECT_FALSE(CalcIndicatorRange(5, false, -DBL_MAX, DBL_MAX, 5, 8, &hi, &lo)) << "no value read yet";
  EXPECT_FALSE(CalcIndicatorRange(0, false, 10, 0, 5, 8, &hi, &lo)) << "no kind";
}

TEST(TickChartIndScale, GridLabels) {
  double grid[5];
  double hi = 100, lo = 0;
  ASSERT_EQ(CalcIndicatorGrid(6, true, 5, 8, &hi, &lo, grid), 5);
  for (int k = 0; k < 5; k++) EXPECT_DOUBLE_EQ(grid[k], 25.0 * k);
  ASSERT_EQ(CalcIndicatorGrid(6, true, 3, 3, &hi, &lo, grid), 3);
  EXPECT_DOUBLE_EQ(grid[2], 100);
  // With room for only two labels the fixed scale shows just its middle, 50, instead of both ends.
  ASSERT_EQ(CalcIndicatorGrid(6, true, 2, 2, &hi, &lo, grid), 1);
  EXPECT_DOUBLE_EQ(grid[0], 50);
  hi = 80;
  lo = 0;
  // The spacing is 80 / 4 = 20, giving 0, 20, 40 and 60; the top bound itself gets no label.
  ASSERT_EQ(CalcIndicatorGrid(5, false, 4, 8, &hi, &lo, grid), 4);
  EXPECT_DOUBLE_EQ(grid[1], 20);
  EXPECT_DOUBLE_EQ(grid[3], 60);
  // Kind 78 snaps its bounds: a wide range to 5s and 10s, a narrow one to even numbers.
  hi = 43;
  lo = 7;
  // The bounds are passed by pointer because this call may change them: 7 to 43 becomes 0 to 50.
  // Code that maps values to pixels has to use them as they are after the call.
  CalcIndicatorGrid(78, false, 4, 8, &hi, &lo, grid);
  EXPECT_DOUBLE_EQ(hi, 50);
  EXPECT_DOUBLE_EQ(lo, 0);
  EXPECT_DOUBLE_EQ(grid[1], 10);
  hi = 7;
  lo = 3;
  CalcIndicatorGrid(78, false, 4, 8, &hi, &lo, grid);
  EXPECT_DOUBLE_EQ(hi, 8);
  EXPECT_DOUBLE_EQ(lo, 2);
  // A spacing of 2 from the snapped low puts the fourth label at 2 + 3 * 2 = 8, right on the top.
  EXPECT_DOUBLE_EQ(grid[3], 8);
}

TEST(TickChartIndScale, ValueToYAndBack) {
  // The bottom of 111 is exclusive, so the last row is 110 and 100 pixels span the range: 50 lies
  // at 10 + 50 = 60.
  EXPECT_EQ(IndValueToY(100, 10, 111, 100, 0), 10);
  EXPECT_EQ(IndValueToY(0, 10, 111, 100, 0), 110);
  EXPECT_EQ(IndValueToY(50, 10, 111, 100, 0), 60);
  EXPECT_EQ(IndValueToY(500, 10, 111, 100, 0), 10) << "clamped to the top";
  EXPECT_EQ(IndValueToY(-5, 10, 111, 100, 0), 110) << "clamped to the bottom";
  EXPECT_EQ(IndValueToY(7, 10, 111, 5, 5), 10) << "equal bounds: the top";
  EXPECT_DOUBLE_EQ(YToIndValue(60, 10, 111, 100, 0), 50);
  // With equal bounds there is no slope to invert, so each row reads as the one value.
  EXPECT_DOUBLE_EQ(YToIndValue(60, 10, 111, 5, 5), 5);
}

TEST(TickChartIndScale, LabelFormsByKindAndSymbolType) {
  const struct {
    int kind, type;
    bool option;
    int code;
    unsigned format;
  } cases[] = {
      {36, 1, false, 2, 0},       {36, 2, false, 3, 0},       {1, 6, false, 2, 0},
      {3, 1, false, 10, 39161},   {5, 3, false, 1, 39161},    {5, 1, false, 1, 39162},
      {76, 1, false, 10, 39162},  {11, 1, false, 4, 0},       {44, 1, false, 8, 0},
      {57, 1, false, 9, 0},       {64, 1, false, 0, 0},       {0, 1, false, 0, 0},
      {5, 1, true, 10, 39162},    {36, 2, true, 10, 39162},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " type " << c.type << " option " << c.option);
    // The option flag overrides kind and type, giving code 10 with 39162 for both kinds tried. In
    // this table only codes 1 and 10 come with a format ID; the others have 0.
    const IndFormat f = IndValueFormat(c.kind, c.type, c.option);
    EXPECT_EQ(f.code, c.code);
    EXPECT_EQ(f.formatID, c.format);
  }
  EXPECT_TRUE(IndValueFormat(1, 1, false).bSigned);
  // The cursor has its own format IDs: kind 5 with type 3 uses 39161 on the scale but 39171 here.
  EXPECT_EQ(IndCursorFormat(5, 3, false, false).formatID, 39171u);
  EXPECT_EQ(IndCursorFormat(78, 1, false, false).formatID, 39183u);
  EXPECT_EQ(IndCursorFormat(21, 1, false, false).code, 0) << "kinds 21 and 22 have no cursor format";
  EXPECT_EQ(IndCursorFormat(36, 1, false, true).code, 3);
  EXPECT_EQ(IndCursorFormat(5, 1, true, true).formatID, 39161u);
}

TEST(TickChartIndScale, OnlyOneFloatingConversionIsANumberFormat) {
  // An accepted text is used with a single double. A %s, %d, %n or second conversion would make
  // the formatting read an argument of the wrong type or one that was never passed, while %%
  // consumes none.
  for (const char* ok : {"%.2f", "%f", "%+8.1f%%", "value %.0f"}) EXPECT_TRUE(IsNumberFormat(ok)) << ok;
  // The list type is spelled out because nullptr among string literals would keep the compiler
  // from deducing it.
  for (const char* bad : std::initializer_list<const char*>{"", "%s", "%d", "%.2f %.2f", "%n", "%%", "%.2", nullptr})
    EXPECT_FALSE(IsNumberFormat(bad)) << (bad ? bad : "null");
}

TEST(TickChartIndScale, KindsListsAndLines) {
  // The second argument can switch the source: kind 9 reads list 4 for 1 and list 46 for 2. The
  // vectors are compared in order, so kind 67 must name 55 before 51.
  EXPECT_EQ(IndicatorTickLists(9, 1, 1), std::vector<int>({4}));
  EXPECT_EQ(IndicatorTickLists(9, 2, 1), std::vector<int>({46}));
  EXPECT_EQ(IndicatorTickLists(14, 2, 1), std::vector<int>({33, 36, 37}));
  EXPECT_EQ(IndicatorTickLists(67, 1, 1), std::vector<int>({55, 51}));
  EXPECT_EQ(IndicatorTickLists(65, 1, 1), std::vector<int>({1}));
  EXPECT_EQ(IndicatorTickLists(77, 1, 1), std::vector<int>({55}));
  EXPECT_EQ(IndicatorSeriesClass(5, 1), 2);
  EXPECT_EQ(IndicatorSeriesClass(17, 2), 3);
  EXPECT_EQ(IndicatorSeriesClass(13, 1), 3);
  EXPECT_EQ(IndicatorSeriesClass(6, 1), 1);
  EXPECT_EQ(IndicatorSeriesClass(66, 1), 0);
  EXPECT_EQ(IndicatorSeriesClass(75, 1), 18);
  EXPECT_TRUE(IsFixedRangeKind(6));
  EXPECT_FALSE(IsFixedRangeKind(5));
  // The pairing runs one way: 6 leads to 5, but 5 leads to 0, meaning no partner.
  EXPECT_EQ(PairedIndicatorKind(6), 5);
  EXPECT_EQ(PairedIndicatorKind(36), 36);
  EXPECT_EQ(PairedIndicatorKind(5), 0);
  EXPECT_TRUE(CanShowIndicatorFor(1, 0));
  EXPECT_TRUE(CanShowIndicatorFor(15, 2));
  // Both arguments decide: 15 is allowed with 2 but not with 3.
  EXPECT_FALSE(CanShowIndicatorFor(15, 3));
  EXPECT_FALSE(CanShowIndicatorFor(16, 0));
}

TEST(TickChartIndScale, UnitsByKindAndSymbolType) {
  // A unit of 0 means none is shown. The type matters even under the option flag: kind 5 has a
  // unit for type 1 and none for type 21.
  const struct {
    int kind, type;
    bool option;
    unsigned unit;
  } cases[] = {
      {5, 1, true, 39182},  {5, 21, true, 0},    {3, 1, false, 39176},  {76, 1, false, 39176},
      {78, 1, false, 37273}, {42, 1, false, 39177}, {16, 3, false, 39180}, {16, 1, false, 39179},
      {36, 2, false, 39174}, {1, 2, false, 39178},  {1, 6, false, 39177},  {1, 1, false, 39176},
      {64, 1, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IndUnitID(c.kind, c.type, c.option), c.unit) << "kind " << c.kind << " type " << c.type;
}
