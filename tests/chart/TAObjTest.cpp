// The chart model's mapping rules, candle drawing and the volume indicator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "BarArraySupport.h"
#include "KChartModeData.h"
#include "OffscreenDC.h"
#include "TAIndicator.h"
#include "TAChartWnd.h"
#include "TAObj.h"
#include "VolumeIndicator.h"

namespace {

// Builds one history record. The braces zero the fields not set here, so nothing in it is
// indeterminate. Tests that don't look at volume get 100, and a bar with four zero prices stands
// for an empty bar in the comparison tests below.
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

TEST(TAObjMapping, BodyWidthsAndSlots) {
  struct Case {
    // The expected width follows from pixels per slot: 400/10 gives 40 and a body of 37, 71/10
    // gives 7 and a body of 5, and 40/10 gives 4 and the smallest body, 3. 1000/10 stops at the
    // ceiling of 41. The last row covers a count of zero, which must yield 3 and not divide. The
    // expected bodies are odd, so a one-pixel shadow has a true centre column.
    int width, count, body;
  } cases[] = {{400, 10, 37}, {40, 10, 3}, {1000, 10, 41}, {50, 10, 3}, {51, 10, 3}, {71, 10, 5}, {0, 0, 3}};
  for (const Case& c : cases) EXPECT_EQ(CTAObj::CalcBodyWidth(c.width, c.count), c.body) << c.width << "/" << c.count;
  EXPECT_EQ(CTAObj::GetBarWidth(0), 3);
  EXPECT_EQ(CTAObj::GetBarWidth(20), 41);
  // Index 20 already gives 41, so 99 must stop there and not run past the widths.
  EXPECT_EQ(CTAObj::GetBarWidth(99), 41) << "clamped";

  const CRect plot(10, 0, 110, 50);
  EXPECT_EQ(CTAObj::MapBarToX(plot, 0, 0, 0), 60) << "one slot takes the whole width";
  // Ten slots over 100 pixels are 10 wide. Slot 3 covers 40 to 49 because the plot starts at 10,
  // and its centre is 45. The inverse two lines down takes that 45 back to slot 3: (45 - 10) / 10
  // = 3 after truncation.
  EXPECT_EQ(CTAObj::MapBarToX(plot, 3, 0, 9), 45);
  EXPECT_EQ(CTAObj::MapBarToX(plot, 0, 5, 4), 0) << "an empty window";
  EXPECT_EQ(CTAObj::MapXToSlot(plot, 45, 10), 3);
  EXPECT_EQ(CTAObj::MapBarToX(CRect(0, 0, 5, 5), 7, 0, 9), 0) << "more slots than pixels: all at the left";

  EXPECT_EQ(CTAObj::GetPlotRect(CRect(0, 0, 100, 50), 0), CRect(1, 0, 99, 49));
  // One pixel goes at the left, right and bottom even without a margin. A margin of 7 splits into
  // 3 and 4: the left becomes 1 + 3 = 4 and the right 99 - 4 = 95.
  EXPECT_EQ(CTAObj::GetPlotRect(CRect(0, 0, 100, 50), 7), CRect(4, 0, 95, 49)) << "the smaller half left";
}

// MapValueToY measures down from the max argument: (25500 - 25000) / 1000 of 100 rows is row 50.
// An inverted chart needs no flag here, because swapping max and min turns the same formula over.
// On the log scale the logarithms are used: ln(e) = 1 is halfway between ln(1) = 0 and ln(e^2) =
// 2, which again gives row 50.
TEST(TAObjMapping, ValueRows) {
  const CRect plot(0, 0, 100, 100);
  struct Case {
    double value, max, min;
    BOOL log;
    int y;
  } cases[] = {
      {25000, 25500, 24500, FALSE, 50},  // a tick of 500 at 25000.00
      {25500, 25500, 24500, FALSE, 0},   {24500, 25500, 24500, FALSE, 100},
      {25500, 24500, 25500, FALSE, 100},  // inverted: max and min swapped by the caller
      {0.5, std::exp(2.0), 1.0, TRUE, 100},  // values of 1 or less map like 1
      {std::exp(1.0), std::exp(2.0), 1.0, TRUE, 50},
  };
  for (const Case& c : cases) EXPECT_EQ(CTAObj::MapValueToY(c.value, plot, c.max, c.min, c.log), c.y) << c.value;
  EXPECT_DOUBLE_EQ(CTAObj::MapYToValue(plot, 0, 24500, 25500, FALSE), 24500) << "inverted top is the lower bound";
  // The inverse of the last row in the table: row 50 halves the logarithm's range and comes back
  // as e. The tolerance allows for rounding in exp and log.
  EXPECT_NEAR(CTAObj::MapYToValue(plot, 50, std::exp(2.0), 1.0, TRUE), std::exp(1.0), 1e-9);
  // A lower bound of 0.1 would have a negative logarithm. It is raised to 1, matching the forward
  // mapping, so the bottom row reads no lower than 1.
  EXPECT_GE(CTAObj::MapYToValue(plot, 100, std::exp(2.0), 0.1, TRUE), 1.0);
  // A flat range does not divide by zero.
  EXPECT_EQ(CTAObj::MapValueToY(100, plot, 100, 100, FALSE), 0);
}

// Shared fixture for the pixel tests. The surface is a member because the tests go on using the DC
// it hands out, so it has to outlive the drawing and the GetPixel calls.
class CandlePixels : public ::testing::Test {
 protected:
  // Gives a DC already painted black, so an untouched pixel reads as 0. A null DC is passed on and
  // not asserted here, since a gtest ASSERT may stand only in a function returning void; the tests
  // that call this assert on the result themselves.
  CDC* Surface(int w, int h) {
    CDC* pDC = surface.GetDC(w, h, TRUE);
    if (pDC) pDC->FillSolidRect(0, 0, w, h, RGB(0, 0, 0));
    return pDC;
  }
  COffscreenDC surface;
};

TEST_F(CandlePixels, RisingIsAnOutlineFallingAndUnchangedAreFilled) {
  CTAObj obj;  // no scheme: the default colours
  // Untouched pixels are compared with bg below while the surface is filled with plain black, so
  // these checks also rely on the default colour 0 being black.
  const COLORREF rise = obj.GetColor(257), fall = obj.GetColor(277), bg = obj.GetColor(0);
  CDC* pDC = Surface(60, 60);
  ASSERT_NE(pDC, nullptr);
  CTAObj::DrawCandle(pDC, CRect(0, 10, 9, 40), 5, 45, 1, rise, TRUE, bg);
  CTAObj::DrawCandle(pDC, CRect(20, 10, 29, 40), 5, 45, 1, fall, FALSE, bg);
  // Passed as rising, but with equal top and bottom rows. Row 20 must still appear, or an
  // unchanged bar would lose its body.
  CTAObj::DrawCandle(pDC, CRect(40, 20, 49, 20), 5, 45, 1, fall, TRUE, bg);  // open = close
  // Integer halves per channel, the same rounding the faint body has to use for the exact
  // comparison below to hold.
  const COLORREF half = RGB(GetRValue(rise) / 2, GetGValue(rise) / 2, GetBValue(rise) / 2);
  EXPECT_EQ(pDC->GetPixel(0, 20), rise) << "outline";
  // Column 4 is also the shadow's column, so this shows as well that the shadow does not run
  // through a rising body.
  EXPECT_EQ(pDC->GetPixel(4, 20), half) << "faint body";
  EXPECT_EQ(pDC->GetPixel(24, 20), fall);
  EXPECT_EQ(pDC->GetPixel(24, 6), fall) << "shadow";
  EXPECT_EQ(pDC->GetPixel(23, 6), bg) << "a body of 9 has a one-pixel shadow";
  // Column 41 is off the centre at 44, where the shadow would colour rows 19 and 21 and hide
  // whether the body is one row high.
  EXPECT_EQ(pDC->GetPixel(41, 20), fall) << "a flat body is its one extra row";
  EXPECT_EQ(pDC->GetPixel(41, 21), bg);
  EXPECT_EQ(pDC->GetPixel(41, 19), bg);
}

TEST_F(CandlePixels, ShadowsWidenAtElevenPixels) {
  const COLORREF c = RGB(255, 0, 0);
  CDC* pDC = Surface(60, 60);
  ASSERT_NE(pDC, nullptr);
  CTAObj::DrawCandle(pDC, CRect(0, 20, 10, 30), 5, 45, 1, c, FALSE, 0);   // 10 wide: a line at 5
  // Columns 24 and 25 leave four body columns on the left (20 to 23) and five on the right (26 to
  // 30).
  CTAObj::DrawCandle(pDC, CRect(20, 20, 31, 30), 5, 45, 1, c, FALSE, 0);  // 11 wide: 2 pixels from 24
  // Row 8 lies between the high at 5 and the body's top at 20, so the shadow alone can colour it.
  EXPECT_EQ(pDC->GetPixel(5, 8), c);
  EXPECT_EQ(pDC->GetPixel(4, 8), RGB(0, 0, 0));
  EXPECT_EQ(pDC->GetPixel(6, 8), RGB(0, 0, 0));
  EXPECT_EQ(pDC->GetPixel(24, 8), c);
  EXPECT_EQ(pDC->GetPixel(25, 8), c);
  EXPECT_EQ(pDC->GetPixel(26, 8), RGB(0, 0, 0));
  EXPECT_EQ(pDC->GetPixel(25, 45), c) << "the low row is drawn";
}

// Style 2 draws a vertical line with two ticks where style 1 draws a body. The rectangle holds
// just the two price rows, so the rising flag decides which of them is the open: TRUE puts the
// left tick at the bottom row, FALSE at the top.
TEST_F(CandlePixels, BarTicksPutTheOpenLeftAndTheCloseRight) {
  const COLORREF c = RGB(150, 150, 150), bg = RGB(0, 0, 0);
  CDC* pDC = Surface(60, 60);
  ASSERT_NE(pDC, nullptr);
  // Body rows 10 (upper price) and 30 (lower price), slot 0..9, centre 4.
  CTAObj::DrawCandle(pDC, CRect(0, 10, 9, 30), 5, 45, 2, c, TRUE, bg);    // rising: close at the top
  CTAObj::DrawCandle(pDC, CRect(20, 10, 29, 30), 5, 45, 2, c, FALSE, bg);  // falling: close at the bottom
  struct Pixel {
    int x, y;
    bool set;
    const char* what;
  } pixels[] = {{4, 5, true, "high"},          {4, 45, true, "low"},           {7, 10, true, "close right, top"},
                {2, 10, false, "no tick left at the top"}, {2, 30, true, "open left, bottom"},
                {7, 30, false, "no tick right at the bottom"}, {4, 20, true, "the shadow, not a body"},
                {6, 20, false, "no body fill"},  {27, 30, true, "falling close right, bottom"},
                {22, 10, true, "falling open left, top"}, {27, 10, false, "nothing right at the top"}};
  // One comparison serves both kinds of row: set says whether the pixel must have the bar's
  // colour. The false rows catch a tick drawn across the full width or on the wrong side.
  for (const Pixel& p : pixels) EXPECT_EQ(pDC->GetPixel(p.x, p.y) == c, p.set) << p.what;
}

// The column's colour comes from the close against the previous close, not against the bar's own
// open: 105 to 100 falls (29), 100 to 100 is unchanged (21), 100 to 120 rises (28). Bar 0 closes
// above its open and still gets 21, having no predecessor.
TEST(VolumeIndicator, ColumnsFollowTheClosesMove) {
  const ZephHistData bars[] = {Bar(20260105, 100, 110, 90, 105, 300), Bar(20260106, 105, 108, 95, 100, 600),
                               Bar(20260107, 100, 101, 99, 100, 0), Bar(20260108, 100, 130, 100, 120, 900)};
  CTAIndicator2001 v({5, 10});
  ASSERT_TRUE(v.Calc(indtest::Arr(bars, 4), 4));
  EXPECT_EQ(v.GetColumnColor(bars, 4, 0), 21) << "no bar before";
  EXPECT_EQ(v.GetColumnColor(bars, 4, 1), 29);
  EXPECT_EQ(v.GetColumnColor(bars, 4, 2), 21);
  EXPECT_EQ(v.GetColumnColor(bars, 4, 3), 28);
  double hi = 0, lo = 0;
  // Bars 0 to 2 hold 300, 600 and 0. The 900 of bar 3 lies outside the window and must not stretch
  // the scale, and the lower bound is zero because columns stand on the base line.
  ASSERT_TRUE(v.GetRange(0, 2, &hi, &lo));
  EXPECT_EQ(lo, 0);
  EXPECT_GE(hi, 600);
  EXPECT_LT(hi, 900) << "the range is the shown bars'";
  EXPECT_FALSE(v.GetRange(9, 12, &hi, &lo));
  // An index past the four bars gives the no-value number and not 0, which is a real volume, as
  // bar 2 shows.
  EXPECT_EQ(v.GetVolume(7), -2147483648.0);

  CTAObj obj;
  obj.SetSubIndicators({});
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(100, 50, TRUE);
  ASSERT_NE(pDC, nullptr);
  pDC->FillSolidRect(0, 0, 100, 50, 0);
  // The model's bars decide the colours: the same four.
  CTAIndicator2001 w({5, 10});
  ASSERT_TRUE(w.Calc(indtest::Arr(bars, 4), 4));
  // Four slots over about 100 pixels are about 25 wide, so the columns sampled below, 12, 62 and
  // 87, lie at the centres of slots 0, 2 and 3. With a top of 1000, bar 0's 300 fills about the
  // lowest 15 of 50 rows and covers row 48.
  w.Draw(pDC, &obj, CRect(0, 0, 100, 50), 0, 3, 1000, 0, 9);
  EXPECT_EQ(pDC->GetPixel(12, 48), obj.GetColor(21));  // bar 0: no bar before (model empty)
  EXPECT_EQ(pDC->GetPixel(62, 48), 0u) << "no volume, no column";
  EXPECT_NE(pDC->GetPixel(87, 10), 0u) << "900 of 1000 reaches row 5";
}

TEST(TAIndicatorFactory, TheChartsIndicatorsComeFromTheSettingsElseTheDefaults) {
  // Flattens the main or the sub-chart list to its IDs in order, so that one comparison checks
  // membership, order and the absence of duplicates.
  auto ids = [](const CTAObj& obj, bool main) {
    std::vector<int> out;
    const int n = main ? obj.GetMainIndicatorCount() : obj.GetSubChartCount();
    for (int i = 0; i < n; i++) out.push_back(main ? obj.GetMainIndicator(i)->GetID() : obj.GetSubIndicatorID(i));
    return out;
  };
  CKChartModeData data;
  CMainChartSetting* pMain = data.GetMainChartSetting(8);
  // Sets every average explicitly, the first four on and the rest off, so the expected list does
  // not hang on which ones the settings show by default.
  for (int i = 0; i < CMainChartSetting::kMACount; i++) pMain->SetMAShown(i, i < 4);
  pMain->SetCDPShown(TRUE);
  pMain->SetAlligatorShown(TRUE);
  data.GetSubChartSetting(8, 2)->SetShown(FALSE);
  data.GetSubChartSetting(8, 5)->SetShown(TRUE);  // the news panel's slot
  CTAObj obj;
  ASSERT_TRUE(obj.CreateIndicators(nullptr, &data, 8));
  EXPECT_EQ(ids(obj, true), (std::vector<int>{3001, 3002, 3003, 3004, 3007, 3011})) << "averages, then the others";
  // Slot 2 was switched off and slot 5 on. 2001 appears although the test never touches it in
  // these settings.
  EXPECT_EQ(ids(obj, false), (std::vector<int>{2001, 1004}));

  // Without settings: three averages and the volume with the frequency's parameters.
  ASSERT_TRUE(obj.CreateIndicators(nullptr, nullptr, 8));
  // The same object held six main indicators a moment ago. Three now means that CreateIndicators
  // replaces its lists and does not append to them.
  EXPECT_EQ(ids(obj, true), (std::vector<int>{3001, 3002, 3003}));
  // Fatal on purpose: the checks below dereference sub-indicator 0.
  ASSERT_EQ(ids(obj, false), (std::vector<int>{2001}));
  int p[3];
  CKChartModeData::InitSubChartDefaults(8, 2001, p);
  // The two arrays are offset by one: the default p[0] is the indicator's parameter 1 and p[1] its
  // parameter 2.
  EXPECT_EQ(obj.GetSubIndicator(0)->GetParam(1), p[0]) << "the volume's averages follow its kind";
  EXPECT_EQ(obj.GetSubIndicator(0)->GetParam(2), p[1]);
  // ...and averages of the frequency's default periods.
  for (const auto& [freq, periods] : {std::pair{2, std::vector<int>{8, 17, 34}}, {9, {4, 13, 26}}, {8, {5, 10, 20}}}) {
    ASSERT_TRUE(obj.CreateIndicators(nullptr, nullptr, freq));
    ASSERT_EQ(obj.GetMainIndicatorCount(), 3) << freq;
    for (int i = 0; i < 3; i++) EXPECT_EQ(obj.GetMainIndicator(i)->GetParam(0), periods[size_t(i)]) << freq;
  }

  // The ID decides how many of the numbers are kept. 3008 holds four, while 3001 holds three and
  // drops the trailing 9.
  EXPECT_EQ(CTAObj::CreateOverlayIndicator(3008, 0, 10, 3, 3, 1, "")->GetParams().size(), 4u);
  EXPECT_EQ(CTAObj::CreateOverlayIndicator(3001, 0, 5, 0, 0, 9, "")->GetParams(), (std::vector<int>{5, 0, 0}));
  EXPECT_EQ(CTAObj::CreateIndicator(104, 0, 1, 2, 3, ""), nullptr);
  CSubChartSetting sub;
  // The text stays set through the loop. Only the ID changes, so the ID alone decides whether the
  // text is returned or an empty string.
  sub.SetParamText("X");
  for (const auto& [id, text] : {std::pair{38, "X"}, {46, "X"}, {1004, ""}}) {
    sub.SetID(1, id);
    EXPECT_EQ(CTAObj::GetSubChartParamText(&sub), text) << id;
  }
}

TEST(TAIndicatorFactory, IdsWithoutAClassAreEmpty) {
  struct Case {
    int id;
    bool made;
  } cases[] = {{2001, true}, {1001, true}, {1002, true}, {1003, true}, {1004, true}, {1012, true}, {1015, true},
               {1017, true}, {1019, true}, {1030, true}, {2011, true}, {3001, true}, {3006, true}, {3008, true}, {1099, false},
               {37, true}, {2007, true}, {0, false}, {104, false}, {99999, false}};
  for (const Case& c : cases) {
    auto sp = CreateTAIndicator(c.id);
    EXPECT_EQ(sp != nullptr, c.made) << c.id;
    // EXPECT does not stop the loop, so a null pointer has to be kept away from the call to GetID,
    // for the IDs that are meant to have no class as for a failure.
    if (sp) {
      EXPECT_EQ(sp->GetID(), c.id);
    }
  }
  // The volume of 3e9 is above the largest 32-bit int, 2147483647, while the double field itself
  // can hold it. The integer accessor has to saturate, and a field number it does not know, 42,
  // gives the no-value number.
  const CTABar b(20260105, 0, 1, 2, 3, 4, 3e9);
  EXPECT_EQ(CTAIndicator::GetBarFieldInt(b, CTAIndicator::kClose), 4);
  EXPECT_EQ(CTAIndicator::GetBarFieldInt(b, CTAIndicator::kVolume), 2147483647) << "clamped, not wrapped";
  EXPECT_EQ(CTAIndicator::GetBarFieldDouble(b, 42), -2147483648.0);
}

}  // namespace

namespace {

// Makes reference slots from dates with a time of 0, as the daily, weekly and monthly cases need.
// The position in the list is the slot number the tests expect back.
std::vector<CTAObj::DateTime> Dates(std::initializer_list<int> dates) {
  std::vector<CTAObj::DateTime> out;
  for (int d : dates) out.push_back({d, 0});
  return out;
}

}  // namespace

TEST(TAObjCompare, BarsFindTheirReferenceSlotByPeriod) {
  const auto days = Dates({20261228, 20261229, 20261230, 20261231});
  // Weekly slots: Monday 2026-12-21 and Monday 2026-12-28.
  const auto weeks = Dates({20261221, 20261228});
  // Two slots fall in December, 1 and 2. A bar of the 15th must land on 2, so the monthly search
  // takes the last match, unlike the minute search below, which takes the first.
  const auto months = Dates({20261102, 20261201, 20261202});
  struct Case {
    const char* name;
    const std::vector<CTAObj::DateTime>* ref;
    // first and last are inclusive slots, and -1 means no slot. Frequencies 8 and 11 want the same
    // day, 9 and 12 the same Monday-to-Sunday week and 10 the same month.
    int first, last, date, freq, want;
  } cases[] = {
      {"daily: the same day", &days, 0, 3, 20261230, 8, 2},
      {"daily: no such day", &days, 0, 3, 20261226, 8, -1},
      {"daily: outside the window", &days, 0, 1, 20261230, 11, -1},
      {"weekly: a Wednesday finds its week", &weeks, 0, 1, 20261230, 9, 1},
      {"weekly: Sunday is the week before's", &weeks, 0, 1, 20261227, 12, 0},
      {"monthly: the last slot of the month", &months, 0, 2, 20261215, 10, 2},
      {"no date", &days, 0, 3, 0, 8, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTAObj::FindBarInRange(*c.ref, c.first, c.last, c.date, 0, c.freq, int(c.ref->size())), c.want) << c.name;
  // Minute bars: the same minute, the first match.
  const std::vector<CTAObj::DateTime> minutes{{20261230, 90100}, {20261230, 90200}, {20261230, 90259}};
  // Times are HHMMSS and seconds are ignored: 09:02:30 matches both 09:02:00 in slot 1 and
  // 09:02:59 in slot 2, and the first is taken.
  EXPECT_EQ(CTAObj::FindBarInRange(minutes, 0, 2, 20261230, 90230, 3, 3), 1);
  // The window 0 to 2 reaches past an empty list, so the count has to be checked before a slot is
  // read.
  EXPECT_EQ(CTAObj::FindBarInRange({}, 0, 2, 20261230, 0, 8, 0), -1);
}

TEST(TAObjCompare, AMissingDateLeavesAGapExceptAtTheEndOfWeeks) {
  const auto ref = Dates({20261224, 20261225, 20261228, 20261229, 20261230});
  // The compared symbol has no bar on the 25th and an empty bar on the 29th.
  std::vector<ZephHistData> bars = {Bar(20261224, 10, 12, 9, 11), Bar(20261228, 11, 13, 10, 12),
                                    Bar(20261229, 0, 0, 0, 0), Bar(20261230, 12, 14, 11, 13),
                                    Bar(20261231, 13, 15, 12, 14)};
  // The pairs are (slot, bar index). The 28th is slot 2 but bar 1, since the compared symbol lacks
  // the 25th. Bar 2 is empty and the 31st has no slot, so neither yields a pair.
  const auto pairs = CTAObj::MatchCompareBars(bars, ref, 0, 4, 8);
  const std::vector<std::pair<int, int>> want{{0, 0}, {2, 1}, {4, 3}};
  EXPECT_EQ(pairs, want) << "unmatched and empty bars are dropped";
  EXPECT_TRUE(CTAObj::CompareSegments(pairs, 8).empty()) << "no segment across a missing slot";
  // Segments are pairs of indices into this list, not slots. Entries 0 and 1 sit in slots 0 and 1
  // and are joined. Slots 1 to 3 and 3 to 5 are gaps, yet frequencies 9 and 13 bridge the last
  // one, which gives {2, 3}, the points in slots 3 and 5.
  const std::vector<std::pair<int, int>> neighbours{{0, 0}, {1, 1}, {3, 2}, {5, 3}};
  EXPECT_EQ(CTAObj::CompareSegments(neighbours, 8), (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(CTAObj::CompareSegments(neighbours, 9), (std::vector<std::pair<int, int>>{{0, 1}, {2, 3}}))
      << "a weekly chart's last point is joined";
  EXPECT_EQ(CTAObj::CompareSegments(neighbours, 13), (std::vector<std::pair<int, int>>{{0, 1}, {2, 3}}));

  // The range covers every loaded bar, shown or not.
  double hi = 0, lo = 0;
  ASSERT_TRUE(CTAObj::CalcCompareValueRange(bars, &hi, &lo));
  // 15 is the high of the 31st, which has no slot. The low is 9 and not 0 because the empty bar is
  // skipped; a list with nothing but empty bars gives FALSE.
  EXPECT_EQ(hi, 15);
  EXPECT_EQ(lo, 9);
  EXPECT_FALSE(CTAObj::CalcCompareValueRange({Bar(20261229, 0, 0, 0, 0)}, &hi, &lo));
}

// The kept comparison range: live updates only widen it, a reset starts it again.
TEST(TAObjCompareRange, TheKeptRangeOnlyGrowsUntilAReset) {
  // The ranges as low to high: wide 10 to 30, inner 15 to 25, higher 15 to 40, same 12 to 30.
  const std::vector<ZephHistData> wide{Bar(20261228, 20, 30, 10, 25)}, inner{Bar(20261229, 20, 25, 15, 20)},
      higher{Bar(20261230, 30, 40, 15, 35)}, same{Bar(20261231, 20, 30, 12, 25)};
  struct Case {
    const char* what;
    const std::vector<ZephHistData>* bars;
    BOOL reset;
    double max, min;
  } cases[] = {{"a load", &wide, TRUE, 30, 10},
               {"narrower live bars keep it", &inner, FALSE, 30, 10},
               {"a higher high: only the top moves", &higher, FALSE, 40, 10},
               {"one bound equal: the other kept", &same, FALSE, 40, 10},
               {"a reset takes the bars' own", &inner, TRUE, 25, 15}};
  // These live outside the loop and are not cleared between cases, so a case starts from the range
  // the one before it left. The order of the table matters: the 40 in the fourth case was set by
  // the third.
  double hi = 0, lo = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(CTAObj::CalcCompareValueRange(*c.bars, nullptr, 8, TRUE, c.reset, &hi, &lo)) << c.what;
    EXPECT_EQ(hi, c.max) << c.what;
    EXPECT_EQ(lo, c.min) << c.what;
  }
  // An empty list is not a failure while a range is kept: the 25 from the last reset survives.
  // With a reset there is neither an old range nor a new one, hence the FALSE below.
  EXPECT_TRUE(CTAObj::CalcCompareValueRange({}, nullptr, 8, TRUE, FALSE, &hi, &lo)) << "no bars: the kept range";
  EXPECT_EQ(hi, 25);
  EXPECT_FALSE(CTAObj::CalcCompareValueRange({}, nullptr, 8, TRUE, TRUE, &hi, &lo)) << "nothing after a reset";
}

// The compared line drawn: segments only between neighbouring slots, in the
// second symbol's colour or the reference's; the frame and the dotted grid.
TEST_F(CandlePixels, TheComparedLineLeavesAGapForAMissingDate) {
  CTAObj obj;
  const auto ref = Dates({20261224, 20261225, 20261228, 20261229, 20261230});
  // No bar on the 25th: slots 0, 2, 3, 4 hold closes 20, 20, 20, 20 (one row).
  const std::vector<ZephHistData> bars = {Bar(20261224, 20, 30, 10, 20), Bar(20261228, 20, 30, 10, 20),
                                          Bar(20261229, 20, 30, 10, 20), Bar(20261230, 20, 30, 10, 20)};
  CDC* pDC = Surface(102, 50);
  ASSERT_NE(pDC, nullptr);
  obj.DrawCompareLine(pDC, bars, ref, CRect(0, 0, 102, 40), 0, 0, 4, 8, 40, 0, TRUE, 2);
  // The comparison's rows run to the full bottom of 40, where GetPlotRect would stop at 39; left
  // and right lose one pixel each. Five slots of 20 pixels then have their centres at 11, 31, 51,
  // 71 and 91.
  const CRect plot(1, 0, 101, 40);
  // All closes are 20 in a range of 0 to 40, so the line is one flat row at 20 and a single pixel
  // halfway between two slots tells whether they are joined.
  const int y = CTAObj::MapValueToY(20, plot, 40, 0, FALSE);
  const COLORREF line = obj.GetColor(222);
  auto x = [&](int slot) { return CTAObj::MapBarToX(plot, slot, 0, 4); };
  EXPECT_EQ(pDC->GetPixel((x(2) + x(3)) / 2, y), line) << "neighbouring slots are joined";
  EXPECT_EQ(pDC->GetPixel((x(3) + x(4)) / 2, y), line);
  // A segment drawn straight from slot 0 to slot 2 would cross both this midpoint, 21, and the
  // next, 41, so both have to stay clear.
  EXPECT_NE(pDC->GetPixel((x(0) + x(1)) / 2, y), line) << "no segment across the missing day";
  EXPECT_NE(pDC->GetPixel((x(1) + x(2)) / 2, y), line);

  pDC->FillSolidRect(0, 0, 102, 50, RGB(0, 0, 0));
  obj.DrawCompareLine(pDC, bars, ref, CRect(0, 0, 102, 40), 0, 0, 4, 8, 40, 0, FALSE, 1);
  EXPECT_EQ(pDC->GetPixel((x(2) + x(3)) / 2, y), obj.GetColor(223)) << "the reference symbol's colour";
  obj.DrawCompareFrame(pDC, CRect(0, 0, 102, 40));
  EXPECT_EQ(pDC->GetPixel(0, 20), obj.GetColor(70));
  EXPECT_EQ(pDC->GetPixel(101, 20), obj.GetColor(70));
  pDC->FillSolidRect(0, 0, 102, 50, RGB(0, 0, 0));
  obj.DrawCompareGrid(pDC, CRect(0, 0, 102, 40), {50});
  int dots = 0;
  // Counts the rows strictly inside the frame, 38 in all. A solid line would give 38, and the
  // limits leave room for the exact dot pattern.
  for (int row = 1; row < 39; row++) dots += pDC->GetPixel(50, row) == obj.GetColor(73);
  EXPECT_GT(dots, 10);
  EXPECT_LT(dots, 30) << "dotted, not solid";
  EXPECT_NE(pDC->GetPixel(50, 0), obj.GetColor(73)) << "inside the frame";
}

// Smoothed text on black: the pixels of a colour's tint (no channel the colour lacks).
static int TintedPixels(CDC* pDC, const CRect& r, COLORREF c) {
  int n = 0;
  for (int y = r.top; y < r.bottom; y++)
    for (int x = r.left; x < r.right; x++) {
      const COLORREF p = pDC->GetPixel(x, y);
      n += p != 0 && (p & ~c & 0xFFFFFF) == 0;
    }
  return n;
}

// The comparison's time grid comes from the reference dates by the chart's
// own passes (years, then months clear of them), its axes label the rows of
// the reference range, and the crosshair finds the slot's date and compared bar.
TEST_F(CandlePixels, TheComparisonsGridAxesAndCursorTags) {
  CTAObj obj;
  CDC* pDC = Surface(300, 120);
  ASSERT_NE(pDC, nullptr);
  CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  const auto ref = Dates({20261130, 20261201, 20261202, 20261230, 20261231, 20270104, 20270105});
  const CRect wide(0, 0, 600, 100);
  const auto marks = CTAObj::CalcCompareTimeGrid(pDC, ref, wide, 0, 0, 6, 8, pFont);
  CRect wplot = CTAObj::GetPlotRect(wide, 0);
  // The comparison keeps the full height of its rectangle, so the bottom row that GetPlotRect
  // takes off is put back. The same is done for the smaller plot below.
  wplot.bottom = wide.bottom;
  // The marks come in the order of the passes, not from left to right: slots 0 and 5 for the years
  // first, then slot 1 for December. Fatal, because the entries are indexed next.
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].x, CTAObj::MapBarToX(wplot, 0, 0, 6));
  EXPECT_STREQ(marks[0].text, "2026/11");
  EXPECT_EQ(marks[1].x, CTAObj::MapBarToX(wplot, 5, 0, 6));
  EXPECT_STREQ(marks[1].text, "2027/01");
  EXPECT_EQ(marks[2].x, CTAObj::MapBarToX(wplot, 1, 0, 6));
  EXPECT_STREQ(marks[2].text, "12/01") << "a month mark clear of the year marks";
  const CRect rc(0, 0, 200, 100);
  CRect plot = CTAObj::GetPlotRect(rc, 0);
  plot.bottom = rc.bottom;
  // A window whose first slot lies after its last has no marks.
  EXPECT_TRUE(CTAObj::CalcCompareTimeGrid(pDC, ref, rc, 0, 5, 2, 8, pFont).empty());
  for (const auto& m : CTAObj::CalcCompareTimeGrid(pDC, ref, rc, 0, 0, 20, 8, pFont))
    EXPECT_LT(m.x, CTAObj::MapBarToX(plot, 7, 0, 20)) << "a window past the dates marks only dated slots";
  const auto minutes = CTAObj::CalcCompareTimeGrid(pDC, {{20261230, 130000}, {20261231, 90100}, {20261231, 90200}},
                                                   wide, 0, 0, 2, 3, pFont);
  // Three bars give two marks, as an intraday mark stands at the first bar of a day and 09:02
  // continues the 31st.
  ASSERT_EQ(minutes.size(), 2u);
  EXPECT_STREQ(minutes[0].text, "12/30 13:00") << "intraday: the day and time";
  EXPECT_STREQ(minutes[1].text, "12/31 09:01");

  // Rows of the reference range (prices 100.0 to 200.0, one decimal), its
  // labels at the right and the compared values (10 to 20) at the same rows.
  const std::vector<int> rows = obj.GetValueLabelRows(plot, 2300, 1000, FALSE);
  ASSERT_GE(rows.size(), 2u);
  for (int y : rows) {
    EXPECT_GE(y, plot.top + 4);
    EXPECT_LE(y, plot.bottom - 4);
  }
  pDC->FillSolidRect(0, 0, 300, 120, RGB(0, 0, 0));
  const CRect axis(200, 0, 260, 100), left(260, 0, 300, 100);
  obj.DrawCompareValueAxis(pDC, plot, axis, FALSE, pFont, 2300, 1000, 1, FALSE);
  // Takes the rows computed from the reference range and not rows of its own, so both axes label
  // the same heights although their ranges differ.
  obj.DrawCompareValueAxisAt(pDC, plot, left, TRUE, pFont, rows, 230, 100, 1, FALSE);
  auto tinted = [&](const CRect& r, COLORREF c) { return TintedPixels(pDC, r, c); };
  EXPECT_GT(tinted(axis, obj.GetColor(223)), 20);
  // The two axes use different colours, 223 for the reference and 222 for the compared symbol, so
  // a label drawn into the wrong rectangle shows up here.
  EXPECT_EQ(tinted(axis, obj.GetColor(222)), 0);
  EXPECT_GT(tinted(left, obj.GetColor(222)), 20);
  int dots = 0;
  for (int x = plot.left; x < plot.right; x++) dots += pDC->GetPixel(x, rows[0]) == obj.GetColor(73);
  EXPECT_GT(dots, 10) << "the grid row";
  // Right-aligned: the labels end at the axis's right edge, well clear of its left.
  EXPECT_EQ(tinted(CRect(left.left, 0, left.left + 2, 100), obj.GetColor(222)), 0);
  EXPECT_GT(tinted(CRect(left.right - 6, 0, left.right, 100), obj.GetColor(222)), 0);
  // Nothing in a plot lower than a line.
  pDC->FillSolidRect(0, 0, 300, 120, RGB(0, 0, 0));
  // The plot is only 4 pixels high. The surface was cleared just before, so labels from the
  // earlier calls cannot be counted.
  obj.DrawCompareValueAxis(pDC, CRect(1, 0, 199, 4), axis, FALSE, pFont, 2300, 1000, 1, FALSE);
  EXPECT_EQ(tinted(axis, obj.GetColor(223)), 0);

  // The crosshair over slot 3 (30 December) at the plot's middle row.
  const std::vector<ZephHistData> bars = {Bar(20261202, 20, 30, 10, 20), Bar(20261230, 20, 30, 10, 25)};
  const CRect timeAxis(0, 100, 200, 118);
  CTAObj::CompareTags tags;
  const CPoint at(CTAObj::MapBarToX(plot, 3, 0, 6), plot.top + plot.Height() / 2);
  ASSERT_TRUE(obj.CalcCompareCursorTags(bars, ref, plot, 0, 6, 8, at, 2000, 1000, 1, FALSE, axis, timeAxis, &tags));
  EXPECT_EQ(tags.nSlot, 3);
  EXPECT_STREQ(tags.strDate, "2026/12/30");
  const double mid = CTAObj::MapYToValue(plot, at.y, 2000, 1000, FALSE);
  CString want;
  // With one decimal the integers are tenths of a price: the middle row between 2000 and 1000 is
  // 1500 and reads 150.0.
  want.Format("%.1f", mid / 10);
  EXPECT_STREQ(tags.strValue, want);
  EXPECT_EQ(tags.nBar, 1) << "the compared bar of that day";
  EXPECT_EQ(tags.ptValue, CPoint(axis.left, at.y));
  EXPECT_EQ(tags.ptDate, CPoint(at.x, timeAxis.top));
  const CPoint onFirst(CTAObj::MapBarToX(plot, 0, 0, 6), at.y);
  ASSERT_TRUE(obj.CalcCompareCursorTags(bars, ref, plot, 0, 6, 8, onFirst, 2000, 1000, 1, FALSE, axis, timeAxis, &tags));
  // The call still succeeds over a slot without a compared bar. The tags stay usable and nBar is
  // -1, so a caller has to check it before indexing the bars.
  EXPECT_EQ(tags.nBar, -1) << "no compared bar on 30 November";
  // The range is still passed as 2000 and 1000 below: CalcCompareCursorTags swaps the bounds
  // itself. PrepareCompareLabels, in the next test, is given bounds already swapped by its caller.
  obj.SetInverted(true);
  ASSERT_TRUE(obj.CalcCompareCursorTags(bars, ref, plot, 0, 6, 8, CPoint(at.x, plot.top), 2000, 1000, 1, FALSE, axis,
                                        timeAxis, &tags));
  EXPECT_STREQ(tags.strValue, "100.0") << "upside down the top is the lowest value";
  EXPECT_FALSE(obj.CalcCompareCursorTags(bars, ref, plot, 0, 6, 8, CPoint(250, at.y), 2000, 1000, 1, FALSE, axis,
                                         timeAxis, &tags))
      << "outside the plot";
}

// The compared line's highest and lowest closes are labelled over and under
// their points inside the plot; an unmatched bar places no labels.
TEST_F(CandlePixels, TheComparedLinesHighAndLowLabels) {
  CTAObj obj;
  CDC* pDC = Surface(200, 100);
  ASSERT_NE(pDC, nullptr);
  CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  const auto ref = Dates({20261224, 20261228, 20261229, 20261230});
  // Closes 150, 300 (the high), 100 (the low), 300 again (a tie: the later wins); 0.01 ticks.
  const std::vector<ZephHistData> bars = {Bar(20261224, 150, 160, 140, 150), Bar(20261228, 300, 310, 290, 300),
                                          Bar(20261229, 100, 110, 90, 100), Bar(20261230, 300, 310, 290, 300),
                                          Bar(20261231, 900, 910, 890, 900)};
  int hi = -1, lo = -1;
  ASSERT_TRUE(CTAObj::FindCompareHighLowBars(bars, ref, 0, 3, 8, &hi, &lo));
  // The close of 900 on the 31st would win if unmatched bars counted. Bars 1 and 3 tie at 300 and
  // the later index is returned.
  EXPECT_EQ(hi, 3) << "the later of two equal closes; the unmatched 31st is not counted";
  EXPECT_EQ(lo, 2);
  EXPECT_FALSE(CTAObj::FindCompareHighLowBars(bars, Dates({20270105}), 0, 0, 8, &hi, &lo));

  const CRect rc(0, 0, 200, 100), plot(1, 0, 199, 100);
  CRect rcHigh, rcLow;
  // The 3 and 2 after the frequency are the bar indices of the high and the low, as the search
  // above returned them. In a range of 0 to 400 over 100 rows the high lies at row 25 and the low
  // at row 75, so the labels end at 23 and begin at 77.
  ASSERT_TRUE(obj.PrepareCompareLabels(pDC, bars, ref, rc, 0, 0, 3, 8, 3, 2, 400, 0, FALSE, 2, pFont, &rcHigh, &rcLow));
  const int xHigh = CTAObj::MapBarToX(plot, 3, 0, 3), yHigh = CTAObj::MapValueToY(300, plot, 400, 0, FALSE);
  const int xLow = CTAObj::MapBarToX(plot, 2, 0, 3), yLow = CTAObj::MapValueToY(100, plot, 400, 0, FALSE);
  EXPECT_EQ(rcHigh.bottom, yHigh - 2) << "over the high";
  EXPECT_EQ(rcLow.top, yLow + 2) << "under the low";
  EXPECT_NEAR(rcLow.CenterPoint().x, xLow, 1);
  EXPECT_LE(rcHigh.right, plot.right) << "kept inside the plot at the right edge";
  EXPECT_LT(rcHigh.left, xHigh);
  // Bar 4 is the unmatched 31st. One label that cannot be placed makes the whole call fail.
  EXPECT_FALSE(obj.PrepareCompareLabels(pDC, bars, ref, rc, 0, 0, 3, 8, 4, 2, 400, 0, FALSE, 2, pFont, &rcHigh, &rcLow))
      << "the high bar has no slot";
  EXPECT_FALSE(obj.PrepareCompareLabels(pDC, bars, ref, CRect(0, 0, 12, 100), 0, 0, 3, 8, 3, 2, 400, 0, FALSE, 2,
                                        pFont, &rcHigh, &rcLow))
      << "a label wider than the plot";

  pDC->FillSolidRect(0, 0, 200, 100, RGB(0, 0, 0));
  ASSERT_TRUE(obj.DrawCompareLabels(pDC, bars, ref, rc, 0, 0, 3, 8, 400, 0, 2, pFont, TRUE));
  // Prepared again so that both rectangles come from a successful call, after the two calls above
  // that returned FALSE with the same output arguments.
  ASSERT_TRUE(obj.PrepareCompareLabels(pDC, bars, ref, rc, 0, 0, 3, 8, 3, 2, 400, 0, FALSE, 2, pFont, &rcHigh, &rcLow));
  auto tinted = [&](const CRect& r, COLORREF c) { return TintedPixels(pDC, r, c); };
  EXPECT_GT(tinted(rcHigh, obj.GetColor(222)), 5);
  EXPECT_GT(tinted(rcLow, obj.GetColor(222)), 5);
  // A label meeting another line's label is left out, the other drawn.
  struct Avoid {
    std::vector<CRect> rects;
    // A bit mask: 1 when the high's label is left out, 2 for the low's, 3 for both. An overlap of
    // one column is enough for 1, the order of the rectangles does not matter, and one that
    // overlaps neither label gives 0.
    int hidden;
  } avoids[] = {{{}, 0}, {{CRect(rcHigh.right - 1, rcHigh.top, rcHigh.right + 20, rcHigh.bottom)}, 1},
                {{CRect(0, 0, 1, 1), rcLow}, 2}, {{rcLow, rcHigh}, 3}, {{CRect(rcHigh.right, 0, 200, 1)}, 0}};
  for (const Avoid& a : avoids) {
    // Cleared on every round, or text from the round before would be counted for a label that is
    // now hidden.
    pDC->FillSolidRect(0, 0, 200, 100, RGB(0, 0, 0));
    // Starts at a value the mask cannot take, so a call that leaves it untouched fails the
    // comparison.
    int hidden = -1;
    CRect high, low;
    ASSERT_TRUE(obj.DrawCompareLabels(pDC, bars, ref, rc, 0, 0, 3, 8, 400, 0, 2, pFont, FALSE, &a.rects, &high, &low,
                                      &hidden));
    EXPECT_EQ(hidden, a.hidden);
    // The rectangle is reported even in the rounds where the high's label is not drawn.
    EXPECT_EQ(high, rcHigh);
    EXPECT_EQ(tinted(rcHigh, obj.GetColor(223)) > 5, !(a.hidden & 1)) << a.hidden;
    EXPECT_EQ(tinted(rcLow, obj.GetColor(223)) > 5, !(a.hidden & 2)) << a.hidden;
  }
  // Upside down the high lies low: its label goes under it.
  obj.SetInverted(true);
  // The bounds arrive swapped, 0 as max and 400 as min, so 300 maps to row 75 and the label begins
  // at 77. Without the inverted flag a high's label sits above its point.
  ASSERT_TRUE(obj.PrepareCompareLabels(pDC, bars, ref, rc, 0, 0, 3, 8, 3, 2, 0, 400, FALSE, 2, pFont, &rcHigh, &rcLow));
  EXPECT_EQ(rcHigh.top, CTAObj::MapValueToY(300, plot, 0, 400, FALSE) + 2);
}

// The news source's day step counts calendar days, also across a 23-hour day
// (a time zone with daylight saving: 8 March 2026 in New York).
TEST(TAChartNewsDays, DaysAcrossADaylightSavingChange) {
  const char* old = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards old serves only
  // to tell whether the variable was set at all.
  const std::string saved = old ? old : "";
  setenv("TZ", "America/New_York", 1);
  // Makes the C library take up the changed variable before local times are computed.
  tzset();
  struct Case {
    // Midnight to midnight on 8 March is 23 hours and from the 7th to the 9th 47, so dividing
    // seconds by 86400 and truncating would give 0 and 1 where 1 and 2 are wanted. The other rows
    // cover a year's end, a leap day, a step backwards and no step.
    int from, to, days;
  } cases[] = {{20260307, 20260309, 2}, {20260308, 20260309, 1}, {20261231, 20270101, 1},
               {20240228, 20240301, 2}, {20260309, 20260307, -2}, {20260101, 20260101, 0}};
  for (const Case& c : cases) {
    // Starting from 10 shows that the difference is added to the counter and does not replace it;
    // the step backwards gives 8.
    int date = c.from, days = 10;
    CTAChartWnd::AdvanceNewsDate(c.to, &date, &days);
    EXPECT_EQ(days, 10 + c.days) << c.from << " to " << c.to;
    EXPECT_EQ(date, c.to);
  }
  // Puts the zone back for the tests that follow, removing the variable if it was not set before.
  // The loop uses EXPECT and not ASSERT, so a failed case does not return early and skip this.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}
