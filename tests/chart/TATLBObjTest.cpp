// The three-line-break lines: continuations, reversals past the last N
// lines, their start fields, status texts, and today's bars.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "DCFontGuard.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "OffscreenDC.h"
#include "RegionResources.h"
#include "TATLBObj.h"
#include "ToolDrawAttr.h"
#include "ToolPaneBase.h"

namespace {

// Makes one bar per close, with all four prices set to that close and the other fields zeroed.
// Dates are counted up by plain integer addition, with no carry at a month's end, so a list has to
// fit between firstDate and the end of its month. The default start leaves room for 31 bars.
std::vector<ZephHistData> Closes(const std::vector<int>& closes, int firstDate = 20260101) {
  std::vector<ZephHistData> v;
  for (size_t i = 0; i < closes.size(); i++) {
    ZephHistData b{};
    b.date = firstDate + int(i);
    b.open = b.high = b.low = b.close = closes[i];
    b.volume = 100;
    v.push_back(b);
  }
  return v;
}

// One line as the tests compare it: kind is 1 for a rising box and 2 for a falling one, and top is
// the higher price in both cases.
struct Box {
  double top, bottom;
  int kind;
};

// Reads the lines back by value index: 0 is the top, 1 the bottom, 2 the kind.
std::vector<Box> Boxes(const CTATLBObj& obj) {
  std::vector<Box> v;
  for (int i = 0; i < obj.GetLineCount(); i++)
    v.push_back({obj.GetLine(i)->GetValue(0), obj.GetLine(i)->GetValue(1), int(obj.GetLine(i)->GetValue(2))});
  return v;
}

// The object is handed the address of data, so data is declared first and outlives it. Tests
// change settings through data after SetUp, and the next BuildLines works with the new values.
class TLBLines : public ::testing::Test {
 protected:
  void SetUp() override { obj.SetModeData(&data); }
  CKChartModeData data;
  CTATLBObj obj;
};

// N is not set here, so the table also rests on the default. After 100, 110, 120, 130 the bottoms
// are 100, 110 and 120. A close of 105 is not under 100 and adds nothing, while 90 is and adds a
// falling box. That box hangs from the last line's bottom, 120, and not from its top, 130. With N
// at 2 the 105 would already reverse, being under 110.
TEST_F(TLBLines, ContinuationsAndReversalsOfTheLastThree) {
  struct Case {
    std::vector<int> closes;
    std::vector<Box> want;
  } cases[] = {
      {{100, 110, 120, 130}, {{110, 100, 1}, {120, 110, 1}, {130, 120, 1}}},
      {{100, 110, 120, 130, 105}, {{110, 100, 1}, {120, 110, 1}, {130, 120, 1}}},
      {{100, 110, 120, 130, 105, 90}, {{110, 100, 1}, {120, 110, 1}, {130, 120, 1}, {120, 90, 2}}},
      {{100, 110, 120, 130, 130}, {{110, 100, 1}, {120, 110, 1}, {130, 120, 1}}},  // on the top: nothing
      {{100, 100, 100}, {}},
      {{100, 90, 80, 95}, {{100, 90, 2}, {90, 80, 2}}},                // below the highest top of both
      {{100, 90, 80, 105}, {{100, 90, 2}, {90, 80, 2}, {105, 90, 1}}},
  };
  for (const Case& c : cases) {
    // The same object serves the whole table, so a line left over from the case before would show
    // up as a wrong count.
    obj.SetHistBars(Closes(c.closes));
    EXPECT_EQ(obj.BuildLines(), int(c.want.size()));
    const auto got = Boxes(obj);
    // Has to stop the test on a mismatch, because the loop below indexes c.want by the size of
    // got.
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].top, c.want[i].top) << i;
      EXPECT_EQ(got[i].bottom, c.want[i].bottom) << i;
      EXPECT_EQ(got[i].kind, c.want[i].kind) << i;
    }
  }
}

// A reversal starts where the line N back from the last ended (line 0 when
// fewer lines stand); a continuation where the last one ended.
TEST_F(TLBLines, AReversalStartsAtTheLineNBack) {
  struct Case {
    int n;
    std::vector<int> closes;
    int line;        // the reversal line
    int startsFrom;  // the line whose end it starts at
  } cases[] = {
      {3, {100, 110, 120, 130, 140, 150, 90}, 5, 2},  // five lines: 5 - 3
      {2, {100, 110, 120, 130, 140, 150, 90}, 5, 3},
      {3, {100, 90, 80, 105}, 2, 0},                  // two lines: line 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    data.SetTLBParamAll(c.n);
    obj.SetHistBars(Closes(c.closes));
    ASSERT_EQ(obj.BuildLines(), c.line + 1);
    EXPECT_NE(obj.GetLine(c.line)->GetValue(2), obj.GetLine(c.line - 1)->GetValue(2)) << "a reversal";
    EXPECT_EQ(obj.GetLine(c.line)->nStartDate, obj.GetLine(c.startsFrom)->nEndDate);
    // The line before the reversal is a continuation in these rows, so it starts at the end of its
    // own predecessor whatever N is.
    EXPECT_EQ(obj.GetLine(c.line - 1)->nStartDate, obj.GetLine(c.line - 2 < 0 ? 0 : c.line - 2)->nEndDate);
  }
}

TEST_F(TLBLines, StartFieldsAndMissingCloses) {
  auto bars = Closes({0, 100, 110, 120, 130, 90});
  bars[0].close = INT_MIN;  // the first line starts at the first bar with a close
  obj.SetHistBars(bars);
  ASSERT_EQ(obj.BuildLines(), 4);
  EXPECT_EQ(obj.GetLine(0)->nStartDate, 20260102);
  EXPECT_EQ(obj.GetLine(0)->nEndDate, 20260103);
  EXPECT_EQ(obj.GetLine(1)->nStartDate, 20260103) << "a continuation starts where the last line ended";
  EXPECT_EQ(obj.GetLine(3)->nStartDate, obj.GetLine(0)->nEndDate) << "a reversal: the line three back";
  EXPECT_EQ(obj.GetLine(3)->nEndDate, 20260106);
  // An index past the lines gives a null pointer, so callers have to test the result before using
  // it.
  EXPECT_EQ(obj.GetLine(9), nullptr);
  // A value index the line does not have gives INT_MIN as a double, the same mark that stands for
  // a missing close.
  EXPECT_EQ(obj.GetLine(0)->GetValue(7), -2147483648.0);

  // The lines built above are gone after this call, so a parameter of 0 also empties a list that
  // was filled before.
  data.SetTLBParamAll(0);
  EXPECT_EQ(obj.BuildLines(), 0) << "no parameter, no lines";
  CTATLBObj none;
  none.SetHistBars(bars);
  EXPECT_EQ(none.BuildLines(), 0) << "no settings";
}

// The lowest bottom here is 200000000 and, in the second run, the highest top is -20000000. A
// search for the lowest that started from 100000000 would keep its start value and miss the fall
// to 150000000, and a search for the highest that started from 0 would miss the rise to -10000000.
// The extremes have to come from the lines themselves.
TEST_F(TLBLines, PricesBeyondTheOldTrackersStillReverse) {
  obj.SetHistBars(Closes({200000000, 210000000, 220000000, 230000000, 150000000}));
  ASSERT_EQ(obj.BuildLines(), 4);
  EXPECT_EQ(obj.GetLine(3)->GetValue(2), 2);
  obj.SetHistBars(Closes({-20000000, -30000000, -40000000, -50000000, -10000000}));
  ASSERT_EQ(obj.BuildLines(), 4);
  EXPECT_EQ(obj.GetLine(3)->GetValue(2), 1);
}

TEST_F(TLBLines, StatusTextsAndColours) {
  zephtest::RegionResourceScope region;
  obj.SetHistBars(Closes({100, 110, 120, 130, 90, 80, 140}));
  ASSERT_EQ(obj.BuildLines(), 6);
  EXPECT_STREQ(obj.GetLineStatusText(0), "翻紅") << "the first line by its kind";
  EXPECT_STREQ(obj.GetLineStatusText(1), "續漲");
  EXPECT_STREQ(obj.GetLineStatusText(3), "翻黑");
  EXPECT_STREQ(obj.GetLineStatusText(4), "續跌");
  EXPECT_STREQ(obj.GetLineStatusText(5), "翻紅");
  EXPECT_TRUE(obj.GetLineStatusText(6).IsEmpty());
  EXPECT_EQ(obj.GetLineColorId(0), 28);
  EXPECT_EQ(obj.GetLineColorId(3), 29);
  // An index outside the lines falls back to colour id 21, where rising lines have 28 and falling
  // ones 29.
  EXPECT_EQ(obj.GetLineColorId(-1), 21);
}

TEST_F(TLBLines, TodaysBarsRebuildTheTrailingLines) {
  obj.SetHistBars(Closes({100, 110, 120, 130}));
  ASSERT_EQ(obj.BuildLines(), 3);
  // Today's bar replaces the last day: its lines go and are built again.
  obj.SetInstantBars(Closes({90}, 20260104));
  EXPECT_EQ(obj.UpdateLinesByInstant(), 3);
  EXPECT_EQ(obj.GetLine(2)->GetValue(0), 110) << "the line of 01-04 is built again: a reversal to 90";
  EXPECT_EQ(obj.GetLine(2)->GetValue(1), 90);
  obj.SetInstantBars(Closes({140}, 20260105));
  // The falling line of 01-04 came from the earlier instant bar and is kept, although the history
  // still has 130 for that day. The 140 passes the highest top, 120, and its box stands on the
  // last line's top, 110. Starting over from the history would give a box from 130 to 140.
  EXPECT_EQ(obj.UpdateLinesByInstant(), 4) << "lines before today stay";
  EXPECT_EQ(obj.GetLine(3)->GetValue(0), 140);
  EXPECT_EQ(obj.GetLine(3)->GetValue(1), 110);
}

}  // namespace

// ---- the chart: coordinates, boxes, time grid and labels, periods

namespace {

// The first argument is the plot width and the second the number of lines. Slots of 10 pixels give
// 7 in both rows that have them, a slot of 300 gives no more than 41, and a slot of 3 or an empty
// plot still gives 3. The widths wanted are odd, so a box has a middle column to stand on.
TEST(TLBCoordinates, BoxWidthsSlotsAndValues) {
  struct {
    int width, count, want;
  } widths[] = {{300, 30, 7}, {300, 1, 41}, {300, 100, 3}, {0, 5, 3}, {100, 10, 7}};
  for (const auto& c : widths) EXPECT_EQ(CTATLBObj::CalcLineWidth(c.width, c.count), c.want) << c.width << "/" << c.count;

  const CRect rc(10, 0, 110, 100);
  // Ten slots share 100 pixels, so a slot is 10 wide and its centre lies 5 in: 10 + 5 = 15 for the
  // first and 10 + 90 + 5 = 105 for the last.
  EXPECT_EQ(CTATLBObj::XOfLine(rc, 0, 0, 9), 15);
  EXPECT_EQ(CTATLBObj::XOfLine(rc, 9, 0, 9), 105);
  // A negative first line, or a last line before the first as in the next check, gives 0, which
  // here lies left of the plot.
  EXPECT_EQ(CTATLBObj::XOfLine(rc, 3, -1, 9), 0);
  EXPECT_EQ(CTATLBObj::XOfLine(rc, 3, 5, 4), 0);
  // The offset counts whole slots from the left edge: (35 - 10) / 10 = 2.
  EXPECT_EQ(CTATLBObj::XToOffset(rc, 35, 10), 2);
  EXPECT_EQ(CTATLBObj::XToOffset(rc, 35, 0), 0);
  // Five pixels over ten lines make a slot of 0 whole pixels, which could not be divided by.
  EXPECT_EQ(CTATLBObj::XToOffset(CRect(0, 0, 5, 10), 4, 10), 0) << "slots narrower than a pixel";

  EXPECT_EQ(CTATLBObj::ValueToY(150, rc, 200, 100, FALSE), 50);
  EXPECT_EQ(CTATLBObj::ValueToY(200, rc, 200, 100, FALSE), 0);
  // The first bound belongs to the top row whether or not it is the larger. With 100 on top, 120
  // lies 20 rows down, as the next check shows.
  EXPECT_EQ(CTATLBObj::ValueToY(150, rc, 100, 200, FALSE), 50) << "inverted bounds";
  EXPECT_EQ(CTATLBObj::ValueToY(120, rc, 100, 200, FALSE), 20);
  // INT_MIN stands for "no point" because an ordinary row number, 0 and negative ones included,
  // can be a real result.
  EXPECT_EQ(CTATLBObj::ValueToY(100, rc, 100, 100, FALSE), INT_MIN) << "an empty range gives no point";
  EXPECT_EQ(CTATLBObj::ValueToY(0, rc, 200, 100, TRUE), INT_MIN) << "no logarithm of 0";
  // On the logarithmic scale the middle row belongs to the geometric mean, the root of 200 * 100,
  // about 141.4, and not to 150.
  EXPECT_EQ(CTATLBObj::ValueToY(std::sqrt(20000.0), rc, 200, 100, TRUE), 50);
  EXPECT_DOUBLE_EQ(CTATLBObj::YToValue(rc, 50, 200, 100, FALSE), 150);
  EXPECT_NEAR(CTATLBObj::YToValue(rc, 50, 200, 100, TRUE), std::sqrt(20000.0), 1e-9);
  // A rectangle without height cannot be divided by either, and the lower bound comes back.
  EXPECT_DOUBLE_EQ(CTATLBObj::YToValue(CRect(0, 5, 10, 5), 5, 200, 100, FALSE), 100);

  // The 5 costs 3 columns on the left, 4 on the right and one row at the bottom.
  const CRect plot = CTATLBObj::GetPlotRect(CRect(0, 0, 100, 50), 5);
  EXPECT_EQ(plot, CRect(3, 0, 96, 49));
}

class TLBChart : public TLBLines {
 protected:
  COLORREF At(int x, int y) { return pDC->GetPixel(x, y); }
  COffscreenDC surface;
  // Initialised from surface, so surface has to be declared above it. The tests that draw or
  // measure check it for null first.
  CDC* pDC = surface.GetDC(400, 300, TRUE);
};

TEST_F(TLBChart, BoxesFlatLinesAndTheirInsides) {
  ASSERT_NE(pDC, nullptr);
  obj.SetHistBars(Closes({100, 110, 120, 130, 90}));
  ASSERT_EQ(obj.BuildLines(), 4);
  // The background is an odd colour so that a pixel left untouched can be told from a drawn one.
  pDC->FillSolidRect(0, 0, 400, 300, RGB(1, 2, 3));
  const CRect plot(0, 0, 400, 200);
  // 200 rows for the values 200 to 0 make one row per value, so 110 lies at row 90 and 100 at row
  // 100. The 21 is the box width, which puts the edges 10 pixels to either side of a slot's
  // centre.
  obj.DrawLines(pDC, plot, 0, 3, 200, 0, 21, FALSE);
  const COLORREF rise = obj.GetColor(28), fall = obj.GetColor(29), base = obj.GetColor(0);
  // The expected inside is the mean, channel by channel, of the base colour and the line's own
  // colour. Halving the packed colour values as a whole would let one channel spill into the next.
  const COLORREF inner = RGB((GetRValue(base) + GetRValue(rise)) >> 1, (GetGValue(base) + GetGValue(rise)) >> 1,
                             (GetBValue(base) + GetBValue(rise)) >> 1);
  // Line 0: 110 over 100, at x 50 (slot 100), rows 90..100.
  EXPECT_EQ(At(50 - 10, 95), rise) << "the edge";
  EXPECT_EQ(At(50, 95), inner) << "the inside blends the base colour";
  EXPECT_EQ(At(50, 89), RGB(1, 2, 3));
  // The box spans rows 80 to 110, so row 100 crosses its left edge and misses its corners.
  EXPECT_EQ(At(350 - 10, 100), fall) << "the reversal down from 120 to 90";

  // A box two pixels high is the line colour only; a flat one a pixel high.
  pDC->FillSolidRect(0, 0, 400, 300, RGB(1, 2, 3));
  // With 1000 on top a row covers 5 units: 110 lies at 200 - 22 = 178 and 100 at 200 - 20 = 180.
  obj.DrawLines(pDC, plot, 0, 3, 1000, 0, 21, FALSE);  // 110 to 100: rows 178 and 179
  EXPECT_EQ(At(50, 178), rise);
  EXPECT_EQ(At(50, 179), rise);
  // Without this fill the two rows of the drawing before would be counted below as well.
  pDC->FillSolidRect(0, 0, 400, 300, RGB(1, 2, 3));
  obj.DrawLines(pDC, plot, 0, 3, 1e9, 0, 21, FALSE);
  int rows = 0;
  // Scans the whole column, so the check holds for whichever row the rounding picks.
  for (int y = 0; y < 300; y++) rows += At(50, y) == rise;
  EXPECT_EQ(rows, 1) << "a box whose top and bottom meet is drawn one pixel high";
}

std::vector<ZephHistData> Dated(const std::vector<int>& dates, int time = 0) {
  std::vector<ZephHistData> v;
  int close = 100;
  for (int d : dates) {
    ZephHistData b{};
    b.date = d;
    b.time = time;
    b.open = b.high = b.low = b.close = close += 10;  // every bar a rising line
    v.push_back(b);
  }
  return v;
}

TEST_F(TLBChart, YearLabelsWinAndMonthLabelsFillTheGaps) {
  zephtest::RegionResourceScope region;
  ASSERT_NE(pDC, nullptr);
  // Lines end on 2025-11-03, 11-10, 12-01, 2026-01-05, 02-02, 02-09, 03-02.
  obj.SetHistBars(Dated({20251027, 20251103, 20251110, 20251201, 20260105, 20260202, 20260209, 20260302}));
  ASSERT_EQ(obj.BuildLines(), 7);
  CFont* pFont = data.GetFont(1) ? data.GetFont(1)->GetFont() : nullptr;
  CDCFontGuard guard(pDC, pFont);
  const CRect plot(0, 0, 2100, 100);
  // Seven lines in 2100 pixels have slots of 300, wide enough that labels are dropped for the year
  // and month rules and not for lack of room.
  obj.CalcTimeGrid(pDC, &data, plot, 8, 0, 6);
  std::vector<CString> texts = obj.GetGridTexts();
  // Year labels first; a month label where a year label stands is not placed,
  // and the last line (03/02) gets none.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_STREQ(texts[0], "2025/11");
  EXPECT_STREQ(texts[1], "2026/01") << "the new year's first line takes the year";
  EXPECT_STREQ(texts[2], "12/01");
  EXPECT_STREQ(texts[3], "02/02");
  // The labels are kept in the order they were placed, years before months, so their x positions
  // are not ascending over the list.
  EXPECT_LT(obj.GetGridX()[0], obj.GetGridX()[2]);
  // Only the month number counts: two Novembers of different years give one label.
  obj.SetHistBars(Dated({20241104, 20241111, 20251103, 20251201}));
  ASSERT_EQ(obj.BuildLines(), 3);
  // The lines end in 2024/11, 2025/11 and 2025/12. The first two get year labels and the last line
  // gets none, which leaves two texts.
  obj.CalcTimeGrid(pDC, &data, plot, 8, 0, 3);
  texts = obj.GetGridTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_STREQ(texts[1], "2025/11") << "the year label, not a month label";
  // Labels that would pass the right edge are not placed.
  obj.CalcTimeGrid(pDC, &data, CRect(0, 0, 20, 100), 8, 0, 3);
  EXPECT_TRUE(obj.GetGridTexts().empty());
}

TEST_F(TLBChart, TimeLabelModesAndCollisions) {
  zephtest::RegionResourceScope region;
  ASSERT_NE(pDC, nullptr);
  // A minute chart on one day changing hour three times: hour labels.
  std::vector<ZephHistData> bars;
  const int times[] = {90000, 91000, 100000, 110000, 120000, 130000};
  int close = 100;
  for (int t : times) {
    ZephHistData b{};
    b.date = 20260105;
    b.time = t;
    // The other prices stay 0, which does no harm because the lines are built from the closes
    // alone.
    b.close = close += 10;
    bars.push_back(b);
  }
  data.SetFreq(3);
  obj.SetHistBars(bars);
  ASSERT_EQ(obj.BuildLines(), 5);
  obj.SetVisible(0, 5);
  // Read the result as a label mode and not as a count: it matches GetTimeLabelMode below, and the
  // single line shown later in this test gives 6.
  EXPECT_EQ(obj.CountTimeBreaks(3), 2);
  const CRect wide(0, 0, 1000, 100);
  ASSERT_EQ(obj.CalcTimeAxisLabels(pDC, nullptr, &data, wide, CRect(0, 100, 1000, 120), 0, TRUE), 1);
  ASSERT_EQ(obj.GetTimeLabelMode(), 2);
  const auto& labels = obj.GetTimeLabels();
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_STREQ(labels[0].text, "1/05  09:10") << "the first label carries the date";
  EXPECT_TRUE(labels[0].bNewDate);
  EXPECT_STREQ(labels[1].text, "10:00");
  EXPECT_STREQ(labels[4].text, "13:00");
  // Crowded: a label that meets its predecessor replaces it only once a
  // new date was seen and the predecessor was not a new-date label.
  ASSERT_EQ(obj.CalcTimeAxisLabels(pDC, nullptr, &data, CRect(0, 0, 60, 100), CRect(0, 100, 1000, 120), 0, FALSE), 1);
  ASSERT_EQ(obj.GetTimeLabels().size(), 1u);
  EXPECT_STREQ(obj.GetTimeLabels()[0].text, "1/05  09:10") << "the new-date label stays";
  // Few breaks: day charts label days, minute charts minutes.
  obj.SetVisible(4, 1);
  EXPECT_EQ(obj.CountTimeBreaks(8), 1);
  EXPECT_EQ(obj.CountTimeBreaks(3), 6);

  struct {
    int mode;
    BOOL newDate;
    const char* want;
  } formats[] = {{0, FALSE, "2026/01"}, {1, FALSE, "1/05"}, {3, FALSE, "13:00"}, {6, TRUE, "1/05  13:00"},
                 {7, FALSE, ""}};
  for (const auto& f : formats)
    EXPECT_STREQ(CTATLBObj::FormatTimeLabel(*obj.GetLine(4), f.newDate, f.mode), f.want) << f.mode;
}

TEST_F(TLBChart, HitTestsAndLineLookUps) {
  obj.SetHistBars(Dated({20260105, 20260106, 20260107, 20260112, 20260202, 20260203}));
  ASSERT_EQ(obj.BuildLines(), 5);
  obj.SetVisible(1, 4);
  const CRect chart(0, 0, 402, 100);  // plot 1..401: slots of 100
  BOOL past = FALSE;
  EXPECT_EQ(obj.HitTestLine(chart, 0, 150, &past), 2);
  EXPECT_FALSE(past);
  EXPECT_EQ(obj.HitTestLine(chart, 0, 500, &past), 4) << "right of the lines: the last used line";
  EXPECT_TRUE(past);
  EXPECT_EQ(obj.HitTestLine(chart, 0, -5, &past), 1);
  CRect lines;
  ASSERT_TRUE(obj.GetLinesRect(chart, 0, &lines));
  // The rectangle runs between slot centres, not slot edges: 1 + 50 on the left and 1 + 300 + 50
  // on the right.
  EXPECT_EQ(lines.left, 51);
  EXPECT_EQ(lines.right, 351) << "the fourth used line's slot";

  struct {
    int freq, date, want;
  } finds[] = {{8, 20260107, 1}, {8, 20260108, -1}, {9, 20260108, 1}, {10, 20260115, 2},
               {10, 20260210, 4}, {9, 0, -1}, {12, 20260201, -1}, {12, 20260204, 4}};
  for (const auto& f : finds) EXPECT_EQ(obj.FindLineByDateTime(f.freq, f.date, 0, 5), f.want) << f.freq << " " << f.date;
}

// The points of the tools: lines 1..4 of five shown in four slots of 100
// pixels, the main chart's range 200 over 100 a value a pixel (line i
// closes at 120 + 10 i).
class TLBPoints : public TLBChart {
 protected:
  void SetUp() override {
    // Has to come first, as it attaches the settings without which BuildLines gives no lines.
    TLBChart::SetUp();
    obj.SetHistBars(Dated({20260105, 20260106, 20260107, 20260112, 20260202, 20260203}));
    ASSERT_EQ(obj.BuildLines(), 5);
    obj.SetVisible(1, 4);
    obj.SetMaxValue(0, 200);
    obj.SetMinValue(0, 100);
  }
  CChartPoint Hit(int nChart, CPoint p, BOOL* pPast = nullptr) {
    CChartPoint pt;
    BOOL past = FALSE;
    EXPECT_TRUE(obj.HitTestLine(nullptr, nChart, chart, 0, FALSE, p, &pt, &past));
    if (pPast) *pPast = past;
    return pt;
  }
  const CRect chart{0, 0, 402, 101};  // plot 1..401 by 0..100
};

TEST_F(TLBPoints, HitTestsSnapToTheCloseWithinAPixel) {
  struct {
    int y;
    double want;
  } rows[] = {{58, 142}, {59, 140}, {60, 140}, {61, 140}, {62, 138}, {-20, 200}, {150, 100}};
  for (const auto& r : rows) EXPECT_DOUBLE_EQ(Hit(0, CPoint(150, r.y)).dValue, r.want) << r.y;

  const CChartPoint pt = Hit(0, CPoint(150, 60));
  EXPECT_EQ(pt.nXIndex, 1);
  EXPECT_EQ(pt.nDate, 20260112);
  EXPECT_EQ(pt.anValue[1], 140) << "the box's top";
  EXPECT_EQ(pt.anValue[2], 130) << "and bottom";
  EXPECT_EQ(pt.anValue[3], 140);
  BOOL past = FALSE;
  EXPECT_EQ(Hit(0, CPoint(900, 60), &past).nXIndex, 3) << "right of the lines: the last one";
  EXPECT_TRUE(past);
  const CChartPoint sub = Hit(1, CPoint(150, 60));
  EXPECT_EQ(sub.nDate, 20260112);
  EXPECT_EQ(sub.dValue, 0) << "a pane has no value";
  EXPECT_STREQ(obj.FormatChartValue(nullptr, 1, 140), "");
}

TEST_F(TLBPoints, AnchorsOnScreenAndFoundByDate) {
  CChartPoint pt = Hit(0, CPoint(150, 61));
  CPoint p(-1, -1);
  // The hit one row off had already snapped to 140, so the way back leads to row 60 and not to 61.
  ASSERT_EQ(obj.AnchorToPoint(0, chart, 0, &p, pt, FALSE), 1);
  EXPECT_EQ(p, CPoint(151, 60)) << "the line's slot centre and the close's row";
  pt.dValue = 500;
  p = CPoint(-1, -1);
  obj.AnchorToPoint(0, chart, 0, &p, pt, FALSE);
  EXPECT_EQ(p, CPoint(151, -1)) << "a value above the chart moves x only";
  EXPECT_EQ(obj.AnchorToPoint(1, chart, 0, &p, pt, FALSE), 0);

  struct {
    int date;
    BOOL inRange;
    double value;
    int offset;
    BOOL visible;
  } finds[] = {{20260112, FALSE, 150, 1, TRUE}, {20260112, FALSE, 250, 1, FALSE}, {20260112, TRUE, 250, 1, TRUE},
               {20260106, TRUE, 150, -1, FALSE}};
  for (const auto& f : finds) {
    CChartPoint out;
    // Starts at a value that is neither TRUE nor FALSE, so a call that leaves it unwritten is
    // noticed.
    BOOL visible = -1;
    EXPECT_EQ(obj.FindAnchorLine(nullptr, f.inRange, f.date, 0, f.value, &out, &visible), 1);
    EXPECT_EQ(out.nXIndex, f.offset) << f.date;
    EXPECT_EQ(visible, f.visible) << f.date << " " << f.value;
  }
  CChartPoint untouched;
  untouched.nXIndex = 7;
  BOOL visible = TRUE;
  // The return value is 1 even though no line ends on 01-08. What tells the miss is the visible
  // flag, and the point keeps its old content.
  EXPECT_EQ(obj.FindAnchorLine(nullptr, TRUE, 20260108, 0, 150, &untouched, &visible), 1);
  EXPECT_EQ(untouched.nXIndex, 7);
  EXPECT_FALSE(visible);

  EXPECT_TRUE(obj.HasAnchorLine(nullptr, Hit(0, CPoint(150, 60))));
  CChartPoint hidden;
  hidden.nDate = 20260106;
  EXPECT_FALSE(obj.HasAnchorLine(nullptr, hidden)) << "left of the view";
  BOOL last = FALSE;
  // The return value says that the line was found, and the flag whether it is the last one.
  EXPECT_TRUE(obj.IsAnchorOnLastLine(nullptr, 20260203, 0, &last));
  EXPECT_TRUE(last);
  EXPECT_TRUE(obj.IsAnchorOnLastLine(nullptr, 20260112, 0, &last));
  EXPECT_FALSE(last);
  int close = 0, date = 0, time = -1;
  ASSERT_TRUE(obj.GetVisibleEdgeLine(nullptr, &close, &date, &time));
  EXPECT_EQ(close, 160);
  EXPECT_EQ(date, 20260203);
  EXPECT_EQ(time, 0);
  obj.SetCursorToLastLine();
  EXPECT_EQ(obj.GetInspectedLine(), 4);
}

TEST_F(TLBPoints, KeyboardStepsStopAtTheEnds) {
  struct {
    int from, lines, pixels;
    BOOL moved;
    int offset, state;
    BOOL atEnd;
    double value;
  } steps[] = {
      {3, 1, 0, TRUE, 3, 1, TRUE, 155},    // past the last line: kept, the end told
      {0, -1, 0, TRUE, 0, 0, FALSE, 155},  // before the first: kept
      {1, 1, 0, TRUE, 2, 2, FALSE, 150},   // onto the next line's close
      {1, 5, 0, TRUE, 3, 2, TRUE, 160},    // clamped to the last line
      {1, 0, -10, TRUE, 1, 2, FALSE, 165}, // ten pixels up
  };
  for (const auto& s : steps) {
    CChartPoint from = Hit(0, CPoint(1 + 100 * s.from + 50, 60));
    // 155 is no line's close, so the value afterwards tells whether the anchor was kept or moved
    // onto a close.
    from.dValue = 155;
    CChartPoint to;
    BOOL atEnd = FALSE, bottom = FALSE, top = FALSE;
    int state = -1, next = -1;
    EXPECT_EQ(obj.MoveAnchor(nullptr, 0, 2, chart, from, &to, s.lines, s.pixels, &atEnd, &state, &next, &bottom,
                             &top, FALSE),
              s.moved)
        << s.from << " " << s.lines;
    EXPECT_EQ(to.nXIndex, s.offset) << s.from << " " << s.lines;
    EXPECT_EQ(state, s.state) << s.from << " " << s.lines;
    EXPECT_EQ(atEnd, s.atEnd) << s.from << " " << s.lines;
    EXPECT_NEAR(to.dValue, s.value, 1) << s.from << " " << s.lines;
  }
  // Down past the bottom hands the anchor to the next chart.
  CChartPoint from = Hit(0, CPoint(150, 60)), to;
  // 101 lies one row above the plot's bottom, so a step of 20 pixels down runs past it.
  from.dValue = 101;
  BOOL atEnd = FALSE, bottom = FALSE, top = FALSE;
  int state = -1, next = -1;
  obj.MoveAnchor(nullptr, 0, 2, chart, from, &to, 0, 20, &atEnd, &state, &next, &bottom, &top, FALSE);
  EXPECT_TRUE(bottom);
  EXPECT_EQ(next, 1);
  EXPECT_FALSE(top);
}

// Lines 1..4 are shown in slots of 100 pixels (x 51, 151, 251, 351); closes 130..160, 140 at y 60.
TEST_F(TLBPoints, ClampedAnchorsAndAnchorsByLineIndex) {
  struct {
    int offset;
    double value;
    BOOL clamp, noClamp;
    BOOL inside;
    CPoint want;
  } rows[] = {
      {1, 140, FALSE, FALSE, TRUE, {151, 60}},
      {1, 500, FALSE, FALSE, TRUE, {151, -7}},     // inside: y only within the chart
      {-1, 140, FALSE, FALSE, TRUE, {-49, 60}},    // a loaded line left of the view
      {-2, 140, FALSE, FALSE, FALSE, {0, 0}},      // before the first line
      {6, 500, TRUE, FALSE, FALSE, {351, -299}},   // clamped onto the last line, both written
      {6, 140, TRUE, TRUE, FALSE, {0, 0}},         // the override keeps it off
  };
  for (const auto& r : rows) {
    CChartPoint pt;
    pt.nXIndex = r.offset;
    pt.dValue = r.value;
    // A start of -7 keeps two outcomes apart: a coordinate left alone stays -7, while a point that
    // could not be placed is set to 0, 0.
    CPoint p(-7, -7);
    // The result says whether the anchor's own line is there, not whether p is usable: the clamped
    // row returns FALSE and still gets a real point.
    EXPECT_EQ(obj.AnchorToPointClamped(0, chart, 0, &p, pt, FALSE, r.clamp, r.noClamp), r.inside) << r.offset;
    EXPECT_EQ(p, r.want) << r.offset << " " << r.value;
  }

  CToolAnchor a;
  a.m_nBar = 2;
  a.m_dValue = 140;
  CPoint p;
  BOOL placed = FALSE;
  // m_nBar is an index into the whole list, and the 1 and 4 are the first and last shown lines.
  // Bar 2 is therefore offset 1, with its centre at 1 + 100 + 50 = 151.
  EXPECT_EQ(obj.AnchorIndexToPoint(0, chart, 0, 1, 4, a, &p, &placed, FALSE), 1);
  EXPECT_EQ(p, CPoint(151, 60));
  EXPECT_TRUE(placed);
  EXPECT_EQ(obj.AnchorIndexToPoint(1, chart, 0, 1, 4, a, &p, &placed, FALSE), 1);
  EXPECT_EQ(p, CPoint(151, 0)) << "a pane: x only";
  a.m_nBar = -1;
  EXPECT_EQ(obj.AnchorIndexToPoint(0, chart, 0, 1, 4, a, &p, &placed, FALSE), 0);
  EXPECT_FALSE(placed);

  // The key of a shown line; a line left of the view is not resolved.
  CToolAnchor k;
  k.m_nBar = 1;
  EXPECT_TRUE(obj.ResolveAnchorKey(nullptr, 1, &k));
  EXPECT_EQ(k.m_nDate, 20260112);
  CToolAnchor hidden;
  hidden.m_nDate = 5;
  EXPECT_FALSE(obj.ResolveAnchorKey(nullptr, 0, &hidden));
  EXPECT_EQ(hidden.m_nDate, 5);
}

TEST_F(TLBPoints, DragsMoveByTheSlotsAndStopAtTheEdges) {
  struct {
    int bar;  // the anchor's line
    CPoint start, end;
    int limit;
    int result, line;
    double value;
    int endX, state;
    BOOL atEnd, bottom;
  } drags[] = {
      {2, {151, 60}, {251, 50}, 3, 1, 3, 150, 251, 2, FALSE, FALSE},   // a slot right, ten up
      {2, {151, 60}, {951, 60}, 3, 0, 4, 140, 351, 2, TRUE, FALSE},    // past the last line: stops there
      {2, {151, 60}, {951, 60}, 2, 0, 3, 140, 251, 2, TRUE, FALSE},    // the window's limit
      {2, {151, 60}, {-300, 60}, 3, 0, 1, 140, 51, 2, FALSE, FALSE},   // left of the first shown line
      {2, {151, 60}, {151, 400}, 3, 1, 2, 0, 151, 2, FALSE, TRUE},     // below 0: kept at 0, the next chart told
      {4, {351, 60}, {451, 60}, 3, 0, 4, 140, 351, 0, TRUE, FALSE},    // the last line dragged right
      {2, {151, 60}, {51, 60}, 3, 1, 1, 140, 51, 2, FALSE, FALSE},     // a slot left
  };
  for (const auto& d : drags) {
    CToolAnchor a, out;
    a.m_nBar = d.bar;
    a.m_dValue = 140;
    // The call writes back where the drag really ended, 351 for a wanted 951, so the table's point
    // is copied first.
    CPoint end = d.end;
    BOOL atEnd = FALSE, bottom = FALSE, top = FALSE;
    int state = -1, next = -1;
    const CPoint start = d.start;
    EXPECT_EQ(obj.DragAnchor(nullptr, 0, d.limit, chart, 0, a, &out, start, &end, &atEnd, &state, &next, &bottom,
                             &top, FALSE),
              d.result)
        << d.end.x << "," << d.end.y;
    EXPECT_EQ(out.m_nBar, d.line) << d.end.x;
    // The anchor's date is taken from the line it lands on, so index and date stay in step.
    EXPECT_EQ(out.m_nDate, obj.GetLine(d.line)->nEndDate) << d.end.x;
    EXPECT_NEAR(out.m_dValue, d.value, 1e-9) << d.end.x << "," << d.end.y;
    EXPECT_EQ(end.x, d.endX) << d.end.x;
    EXPECT_EQ(state, d.state) << d.end.x;
    EXPECT_EQ(atEnd, d.atEnd) << d.end.x;
    EXPECT_EQ(bottom, d.bottom) << d.end.x;
    if (d.bottom) {
      EXPECT_EQ(next, 1);
    }
  }
}

TEST_F(TLBPoints, CursorTagsTellTheValueAndTheLinesDate) {
  obj.SetDecimals(0);
  CChartPoint pt;
  pt.nXIndex = 1;
  pt.dValue = 140;
  CTATLBObj::CursorTags tags;
  ASSERT_TRUE(obj.CalcCursorTags(pDC, nullptr, 0, chart, 0, pt, 402, 101, &tags));
  EXPECT_STREQ(tags.strValue, "140");
  EXPECT_STREQ(tags.strDate, "2026/01/12");
  EXPECT_EQ(tags.ptValue, CPoint(402, 60)) << "beside the axis at the value's row";
  EXPECT_EQ(tags.ptDate, CPoint(151, 103)) << "under the line, 2 below the time axis's top";
  // The tag has at least the width of this sample text, though "140" is shorter.
  EXPECT_GE(tags.size.cx, pDC->GetTextExtent("9999.99", 7).cx);
  EXPECT_GT(tags.size.cy, 0);
  EXPECT_EQ(obj.GetCursorTagChart(), 0);

  ASSERT_TRUE(obj.CalcCursorTags(pDC, nullptr, 1, chart, 0, pt, 402, 101, &tags));
  EXPECT_STREQ(tags.strValue, "") << "a pane tells no value";
  data.SetFreq(5);
  ASSERT_TRUE(obj.CalcCursorTags(pDC, nullptr, 0, chart, 0, pt, 402, 101, &tags));
  EXPECT_STREQ(tags.strDate, "01/12 00:00") << "minute lines: month, day, hour and minute";
  // The offsets just outside the four shown lines, 0 to 3. A refused call leaves the tags as they
  // were, so the result has to be checked before they are used.
  for (int offset : {-1, 4}) {
    pt.nXIndex = offset;
    tags.strDate = "kept";
    EXPECT_FALSE(obj.CalcCursorTags(pDC, nullptr, 0, chart, 0, pt, 402, 101, &tags)) << offset;
    EXPECT_STREQ(tags.strDate, "kept");
  }
}

TEST_F(TLBPoints, InspectorRowsOfALine) {
  zephtest::RegionResourceScope region;
  std::vector<InspectRow> rows;
  CChartPoint pt = Hit(0, CPoint(150, 60));
  ASSERT_EQ(obj.GetInspectLines(nullptr, 0, pt, &rows), 8);
  EXPECT_EQ(obj.GetInspectedLine(), 2);
  EXPECT_STREQ(rows[0].strValue, "2026/01/12");
  EXPECT_STREQ(rows[7].strValue, obj.GetLineStatusText(2));
  EXPECT_EQ(rows[7].clr, obj.GetLineColor(2));
  // Emptied so that the search by label below cannot find a row of the call before.
  rows.clear();
  ASSERT_EQ(obj.GetToolInspectLines(nullptr, 0, pt, &rows, FALSE, 5), 12);
  // Finds a row by its resource text, which keeps the checks free of the row order. A missing row
  // gives a text that matches none of the expected values, so the check fails with a readable
  // message.
  const auto row = [&](UINT id) {
    CString label;
    label.LoadString(id);
    for (const auto& r : rows)
      if (r.strLabel == label) return r.strValue;
    return CString("(none)");
  };
  EXPECT_STREQ(row(41230), "2026/01/07") << "where the line before ended";
  EXPECT_STREQ(row(41231), "2026/01/12");
  EXPECT_STREQ(row(39018), "140");
  rows.clear();
  EXPECT_EQ(obj.GetToolInspectLines(nullptr, 1, pt, &rows, FALSE, 5), 11) << "a pane has no value row";
  pt.nXIndex = -1;
  EXPECT_EQ(obj.GetInspectLines(nullptr, 0, pt, &rows), 0);
}

TEST_F(TLBLines, TodaysBarsByTradeDateAndTime) {
  std::vector<ZephHistData> today;
  for (int t : {90000, 90100, 90300}) {
    ZephHistData b{};
    b.date = 20260105;
    b.date2 = 20260106;  // a night session's bars carry the next trade date
    b.time = t;
    // 90100 / 100 = 901, the third field that the cases below match or miss.
    b.sequence = t / 100;
    today.push_back(b);
  }
  obj.SetInstantBars(today);
  struct {
    // A third of -1 leaves that field out of the comparison. The kind says how the bar was found:
    // 1 for an exact match, 2 for the latest one before the key or the last bar, and 0 for none,
    // which goes with index -1.
    int date, time, third, want, kind;
  } cases[] = {
      {-1, 0, -1, 2, 2},            // the last bar
      {20260106, 90100, -1, 1, 1},  // exact
      {20260106, 90100, 901, 1, 1},
      {20260106, 90100, 5, 0, 2},   // another third field: the latest before
      {20260106, 90200, -1, 1, 2},
      {20260106, 85900, -1, -1, 0}, // before every bar
      {20260107, 0, -1, 2, 2},
  };
  for (const auto& c : cases) {
    int kind = -9;
    EXPECT_EQ(obj.FindInstantBar(c.date, c.time, c.third, &kind), c.want) << c.date << " " << c.time;
    EXPECT_EQ(kind, c.kind) << c.date << " " << c.time;
  }
  int date = 0, time = 0, third = -1;
  ASSERT_EQ(CTATLBObj::GetBarKey(3, today.data(), 1, &date, &time, &third), 1);
  EXPECT_EQ(date, 20260106) << "minute bars by their trade date";
  EXPECT_EQ(time, 90100);
  // The bar's sequence is 901, but at this frequency the third field is given as 0.
  EXPECT_EQ(third, 0);
  CTATLBObj::GetBarKey(8, today.data(), 1, &date, &time, &third);
  EXPECT_EQ(date, 20260105) << "day bars by their date";
  EXPECT_EQ(CTATLBObj::GetBarKey(8, nullptr, 0, &date, &time, &third), 0);
  EXPECT_EQ(CTATLBObj::GetBarKey(8, today.data(), -1, &date, &time, &third), 0);
}

TEST_F(TLBLines, InstantBarsCopiedAroundAKey) {
  std::vector<ZephHistData> today;
  for (int t : {90000, 90100, 90200, 90300}) {
    ZephHistData b{};
    b.date = b.date2 = 20260106;
    b.time = t;
    today.push_back(b);
  }
  obj.SetInstantBars(today);
  ASSERT_EQ(obj.GetInstantCount(), 4);
  EXPECT_EQ(obj.GetInstantBar(3)->time, 90300);
  EXPECT_EQ(obj.GetInstantBar(4), nullptr);
  ZephHistData out[4] = {};
  // Both ends are inclusive: 1 to 9 is cut to 1 to 3, which makes three bars. A last index before
  // the first copies nothing.
  EXPECT_EQ(obj.CopyInstantBars(out, 1, 9), 3) << "clamped to the bars";
  EXPECT_EQ(out[0].time, 90100);
  EXPECT_EQ(obj.CopyInstantBars(out, 2, 1), 0);
  struct {
    // max limits the count. When looking back it drops the oldest bars: with 90200 and a max of 1,
    // the copy is 90200 itself and not 90000.
    int time, max;
    BOOL before, keepExact;
    int first, count;  // first copied bar's time
  } cases[] = {
      {90200, 9, TRUE, TRUE, 90000, 3},    // up to and with the exact bar
      {90200, 9, TRUE, FALSE, 90000, 2},   // without it
      {90200, 1, TRUE, TRUE, 90200, 1},    // the newest of them only
      {90000, 9, TRUE, FALSE, 0, 0},       // nothing before the first
      {90150, 9, TRUE, FALSE, 90000, 2},   // between bars: the latest before counts
      {90100, 9, FALSE, TRUE, 90100, 3},   // from the exact bar on
      {90100, 2, FALSE, FALSE, 90200, 2},  // after it
      {90150, 9, FALSE, FALSE, 90200, 2},  // between bars: the one before is not after the key
      {85900, 9, FALSE, FALSE, 90000, 4},  // before every bar: all
      {90300, 9, FALSE, FALSE, 0, 0},      // after the last: none
  };
  for (const auto& c : cases) {
    int n = -1;
    // The bars come back in a new array that the caller has to release with delete[]. When there
    // is nothing to copy the pointer is null, which delete[] accepts.
    ZephHistData* p = obj.CopyInstantBarsAround(20260106, c.time, -1, c.max, c.before, c.keepExact, &n);
    EXPECT_EQ(n, c.count) << c.time << " " << c.before << c.keepExact;
    EXPECT_EQ(p != nullptr, c.count > 0) << c.time;
    if (p && n > 0) {
      EXPECT_EQ(p[0].time, c.first) << c.time << " " << c.before << c.keepExact;
    }
    delete[] p;
  }
  int n = -1;
  ZephHistData* p = obj.CopyInstantBarsAround(-1, 0, -1, 2, TRUE, FALSE, &n);
  // keepExact is FALSE here, yet the last bar, 90300, is included: with date -1 there is no key to
  // leave out.
  ASSERT_EQ(n, 2) << "date -1: the newest bars";
  EXPECT_EQ(p[1].time, 90300);
  delete[] p;
}

TEST(TLBPeriods, AdjustedFrequencies) {
  // The result is not plain equality: 8 gives FALSE for the same date twice, while a date of 0 or
  // 19700101 counts as none and gives TRUE. For 13 the flag lets 01-31 and 02-02 pass as one
  // period because the second date is not after the newest, 02-05. With 02-10 it is, and the
  // answer is FALSE.
  struct {
    int freq, a, b;
    BOOL flag;
    int newest;
    BOOL want;
  } cases[] = {
      {13, 20260131, 20260202, FALSE, 20260205, FALSE},  // month end and the next month
      {13, 20260131, 20260202, TRUE, 20260205, TRUE},    // with the flag, within the held days
      {13, 20260131, 20260210, TRUE, 20260205, FALSE},   // the second date after the newest
      {13, 20250115, 20260120, FALSE, 20260205, FALSE},  // same month, other year
      {13, 20250115, 20260120, TRUE, 20260205, TRUE},    // the flag compares the month only
      {12, 20260105, 20260109, FALSE, 0, TRUE},          // Monday and Friday
      {12, 20260109, 20260112, FALSE, 0, FALSE},
      {11, 20260109, 20260109, FALSE, 0, TRUE},
      {11, 20260109, 20260112, TRUE, 20260112, TRUE},
      {8, 20260109, 20260109, FALSE, 0, FALSE},          // not an adjusted frequency
      {8, 0, 20260109, FALSE, 0, TRUE},                  // no date: one period
      {12, 19700101, 20260109, FALSE, 0, TRUE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CTATLBObj::IsSamePeriod(c.freq, c.a, c.b, c.flag, c.newest), c.want) << c.freq << " " << c.a << " " << c.b;
}

}  // namespace
