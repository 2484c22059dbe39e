// The price-volume tables (kinds 4 and 21): today's ranges from list 54,
// history merged in and divided by the volume unit, the zoom levels, both
// orders, the row tips, and a quote change that keeps the zoom.
#include <gtest/gtest.h>

#include <cstring>

#include "TickPVHWnd.h"
#include "TickPaneFixture.h"

namespace {

// The value a field holds when it has no data; the history test reads it as a missing volume unit
// and then divides by 1.
constexpr int kNone = static_cast<int>(0x80000000u);

// Level 0, the automatic zoom, holds as many ranges as level 6, and from level 1 each step doubles
// the 10. The fitting level is the first whose bins hold the count: 11 passes level 1's 10 and
// lands on 2, 50 needs the 80 of level 4, and 321 gives 7, one past the last level.
TEST(TickPVHRulesTest, ZoomLevelsAndTheirBins) {
  const int bins[] = {320, 10, 20, 40, 80, 160, 320};
  for (int z = 0; z <= 6; z++) EXPECT_EQ(CTickPVHWnd::BinCount(z), bins[z]) << z;
  struct Case {
    int n, zoom;
  } cases[] = {{1, 1}, {10, 1}, {11, 2}, {50, 4}, {320, 6}, {321, 7}};
  for (const Case& c : cases) EXPECT_EQ(CTickPVHWnd::FindFittingZoom(c.n), c.zoom) << c.n;
}

class TickPVHTest : public ticktest::TickPaneFixture {
 protected:
  // Sums field 51 over list 54, taking the current index as the number of entries. The displayed
  // ranges are checked against this total, since merging them may move volume between rows but not
  // lose it.
  double ListVolume(CStockKey* key) {
    double total = 0;
    for (int i = 0; i < key->GetTickCurrentIndex(54); i++) total += key->GetTickField(54, i, 51);
    return total;
  }
  static double Total(const CSessionArray& a) { return a.GetTotalVolume(); }
  // A null rect repaints the whole client area. UpdateWindow paints before it returns, so the tips
  // put down while drawing can be counted straight afterwards.
  static void paint(CWnd* wnd, const CRect* rc) {
    wnd->InvalidateRect(rc, FALSE);
    wnd->UpdateWindow();
  }
};

TEST_F(TickPVHTest, TodaysRangesListTheHighestPriceFirst) {
  Open("2330.TW", 1, CTickPVHTableWnd::kKind, 700, 500);
  Run(1800);
  Pump();
  auto* w = Child<CTickPVHTableWnd>(CTickPVHTableWnd::kKind);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(w && key && w->m_hWnd);
  // Rebuilds the ranges from the trades the run has produced. The comparisons with list 54 below
  // hold only while no further trades arrive, so nothing is pumped after this.
  w->OnSymbolChange();
  EXPECT_EQ(w->GetFreq(), 1);
  const int n = w->GetDisplayRanges().fnGetSize();
  ASSERT_GT(n, 1);
  EXPECT_EQ(n, key->GetTickCurrentIndex(54)) << "one range a traded price under 320";
  EXPECT_DOUBLE_EQ(Total(w->GetDisplayRanges()), ListVolume(key));
  CSession first, second;
  ASSERT_TRUE(w->GetRowRange(0, first) && w->GetRowRange(1, second));
  EXPECT_GT(first.m_nPrice, second.m_nPrice);
  // The tips: one price, or a range after a shrink.
  CString price;
  key->GetPriceString(first.m_nPrice, price);
  EXPECT_EQ(w->GetRangeTip(first).Find(price), 0);
  // Fewer bins from automatic: the first level that holds them, one down.
  const int fitting = CTickPVHWnd::FindFittingZoom(n);
  w->OnZoomCommand(CTickPVHWnd::kFewerBins);
  // With 50 ranges the fitting level is 4, so one step down is level 3 and its 40 bins force a
  // merge. When level 1 already fits there is no lower level, and these checks are skipped.
  if (fitting > 1) {
    EXPECT_EQ(w->GetZoom(), fitting - 1);
    EXPECT_LE(w->GetDisplayRanges().fnGetSize(), CTickPVHWnd::BinCount(fitting - 1));
    EXPECT_DOUBLE_EQ(Total(w->GetDisplayRanges()), ListVolume(key)) << "no volume lost";
    EXPECT_EQ(pane.data.GetPVHZoom(), fitting - 1);
  }
  // Down to level 1 (10 ranges) and no further.
  for (int i = 0; i < 8; i++) w->OnZoomCommand(CTickPVHWnd::kFewerBins);
  // Eight requests are more than the six levels, so the zoom ends here whichever level it started
  // from.
  EXPECT_EQ(w->GetZoom(), 1);
  EXPECT_LE(w->GetDisplayRanges().fnGetSize(), 10);
  CSession wide;
  ASSERT_TRUE(w->GetRowRange(0, wide));
  // A bin may still cover a single price, whose tip has no second end to look for. For a real
  // range the tip must give the lower price before the upper.
  if (wide.m_nUpper != wide.m_nLower) {
    CString lo, hi;
    key->GetPriceString(wide.m_nLower, lo);
    key->GetPriceString(wide.m_nUpper, hi);
    const CString tip = w->GetRangeTip(wide);
    EXPECT_GE(tip.Find(lo), 0);
    EXPECT_GT(tip.Find(hi), tip.Find(lo));
  }
  // A quote change (kind 3) never resets the zoom; a new symbol does.
  std::vector<unsigned char> rec(472, 0);
  std::strcpy(reinterpret_cast<char*>(rec.data()), "2330.TW");
  w->OnVeltDataNotify(3, rec.data(), TRUE);
  EXPECT_EQ(w->GetZoom(), 1);
  w->OnZoomCommand(CTickPVHWnd::kAutoBins);
  EXPECT_EQ(w->GetZoom(), 0);
  // Getting all n ranges back shows that the merge at level 1 did not overwrite the ranges it was
  // made from.
  EXPECT_EQ(w->GetDisplayRanges().fnGetSize(), n);
}

// Row tips: one per drawn row, read where the pointer stands; a partial
// repaint keeps the others, printing puts none down, and the buttons keep
// their own tips.
TEST_F(TickPVHTest, RowsAndBarsCarryTheirRangesTips) {
  Open("2330.TW", 1, CTickPVHTableWnd::kKind, 700, 300);
  Run(1800);
  Pump();
  auto* w = Child<CTickPVHTableWnd>(CTickPVHTableWnd::kKind);
  ASSERT_TRUE(w && w->m_hWnd);
  w->OnSymbolChange();
  paint(w, nullptr);
  CZephToolTip& tip = w->GetToolTip();
  // At a height of 300 not every range need have a row on screen, so the tips may be fewer than
  // the ranges.
  const int n = w->GetDisplayRanges().fnGetSize(), shown = tip.GetRectToolCount();
  ASSERT_GT(shown, 1);
  EXPECT_LE(shown, n);
  CSession first;
  ASSERT_TRUE(w->GetRowRange(0, first));
  EXPECT_EQ(tip.GetRectToolText(w, tip.GetRectToolRect(0).CenterPoint()), w->GetRangeTip(first));
  EXPECT_FALSE(tip.GetWindowToolText(&w->GetFreqButton(0)).IsEmpty()) << "the buttons' tips stay";
  const CRect row1 = tip.GetRectToolRect(1);
  paint(w, &row1);
  EXPECT_EQ(tip.GetRectToolCount(), shown) << "a repainted row replaces only its own tip";
  CClientDC dc(w);
  w->DrawTo(&dc, 1);
  EXPECT_EQ(tip.GetRectToolCount(), shown);
}

// Bar tips: one per drawn line, put down again for the lines of a new zoom.
TEST_F(TickPVHTest, ChartLinesCarryTheirRangesTips) {
  Open("2330.TW", 1, CTickPVHChartWnd::kKind, 700, 400);
  Run(1800);
  Pump();
  auto* c = Child<CTickPVHChartWnd>(CTickPVHChartWnd::kKind);
  ASSERT_TRUE(c && c->m_hWnd);
  c->OnSymbolChange();
  paint(c, nullptr);
  CZephToolTip& bars = c->GetBarToolTip();
  // Unlike the table, the chart draws a line for each range, so the counts must be equal.
  EXPECT_EQ(bars.GetRectToolCount(), c->GetDisplayRanges().fnGetSize());
  CSession low;
  // Read this way, index 0 is the lowest price, and the first bar tip belongs to it; the table's
  // row 0 is the highest.
  ASSERT_TRUE(c->GetDisplayRanges().fnGetSession(0, low, 1));
  EXPECT_EQ(bars.GetRectToolText(c, bars.GetRectToolRect(0).CenterPoint()), c->GetRangeTip(low));
  c->OnZoomCommand(CTickPVHWnd::kFewerBins);
  paint(c, nullptr);
  EXPECT_EQ(bars.GetRectToolCount(), c->GetDisplayRanges().fnGetSize()) << "the lines of the new zoom";
}

TEST_F(TickPVHTest, TheSecondTableListsTheLargestVolumeFirst) {
  Open("2330.TW", 1, CTickPVHTableWnd1::kKind, 700, 500);
  Run(1800);
  Pump();
  auto* w = Child<CTickPVHTableWnd1>(CTickPVHTableWnd1::kKind);
  ASSERT_TRUE(w && w->m_hWnd);
  w->OnSymbolChange();
  EXPECT_EQ(w->GetOrder(), 0);
  const int n = w->GetDisplayRanges().fnGetSize();
  ASSERT_GT(n, 1);
  CSession prev, s;
  // The loop ends at the first row the table refuses. Equal volumes may stand next to each other,
  // so the order is checked as not rising.
  for (int r = 0; w->GetRowRange(r, s); r++) {
    if (r) {
      EXPECT_GE(prev.m_dVolume, s.m_dVolume) << r;
    }
    prev = s;
  }
}

TEST_F(TickPVHTest, HistoryAddsThePastDaysDividedByTheVolumeUnit) {
  Open("2330.TW", 1, CTickPVHTableWnd::kKind, 700, 500);
  Run(1800);
  Pump();
  auto* w = Child<CTickPVHTableWnd>(CTickPVHTableWnd::kKind);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(w && key && w->m_hWnd);
  w->OnSymbolChange();
  // Taken before history is switched on, because both the merged sum and the return to today are
  // measured against it.
  const double today = Total(w->GetDisplayRanges());
  w->OnFreqCommand(CTickPVHWnd::kWithHistory);
  EXPECT_EQ(w->GetFreq(), 2);
  EXPECT_EQ(pane.data.GetPVHFreq(), 2);
  EXPECT_EQ(w->GetFreqButton(1).GetCheck(), 1);
  EXPECT_EQ(w->GetFreqButton(0).GetCheck(), 0);
  BOOL differs = FALSE;
  // The sum below adds today to the history, which is right only if the history does not hold
  // today already, so equal dates stop the test.
  ASSERT_TRUE(w->CompareHistoryDate(differs));
  ASSERT_TRUE(differs) << "the history ends before today";
  double history = 0;
  const int unit = key->GetField(128);
  // Column 1 of each history row is its volume as text, summed here before any division.
  for (int i = 0; i < key->GetDBItemCount(1); i++) history += std::atof(key->GetDBItemStringArrayAt(1, i)->GetAt(1));
  ASSERT_GT(history, 0);
  // A missing or zero unit counts as 1. With a unit of 1000, a history of 2000000 must show as
  // 2000.
  EXPECT_DOUBLE_EQ(Total(w->GetHistoryRanges()), history / (unit == kNone || unit == 0 ? 1 : unit));
  EXPECT_NEAR(Total(w->GetDisplayRanges()), Total(w->GetHistoryRanges()) + today, 0.5);
  EXPECT_EQ(w->GetZoom(), 0) << "a frequency change starts at the automatic zoom";
  w->OnFreqCommand(CTickPVHWnd::kToday);
  // Exact equality here shows that merging the history left today's own volumes unchanged.
  EXPECT_DOUBLE_EQ(Total(w->GetDisplayRanges()), today);
}

}  // namespace

namespace {

// The end lies above the volume even when that is already round: 1000 gives 2000, not 1000. A
// volume of 0 still gives 12, so the axis always has a span in these cases.
TEST(TickPVHChartRulesTest, TheVolumeAxisEndsOnARoundNumber) {
  struct Case {
    double v;
    int max;
  } cases[] = {{0, 12}, {100, 140}, {1000, 2000}, {5000, 6000}, {5500, 8000}, {10, 20}, {250, 320}};
  for (const Case& c : cases) EXPECT_EQ(CTickPVHChartWnd::CalcVolumeScaleMax(c.v), c.max) << c.v;
}

class TickPVHChartTest : public ticktest::TickPaneFixture {};

TEST_F(TickPVHChartTest, TheChartSpansTheDaysRangesAndMarksTheLastPrice) {
  Open("2330.TW", 1, CTickPVHChartWnd::kKind, 700, 500);
  Run(1800);
  Pump();
  auto* w = Child<CTickPVHChartWnd>(CTickPVHChartWnd::kKind);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(w && key && w->m_hWnd);
  w->OnSymbolChange();
  const CSessionArray& a = w->GetDisplayRanges();
  ASSERT_GT(a.fnGetSize(), 1);
  CSession lo, hi;
  a.fnGetSession(0, lo, 1);
  a.fnGetSession(a.fnGetSize() - 1, hi, 1);
  // Today only: the ends are the traded prices, within the day's high and low.
  EXPECT_EQ(w->GetTopPrice(), std::min(hi.m_nPrice, key->GetField(10)));
  // The day's low cuts off a range that reaches below it: with a lowest range at 498 and a low of
  // 500, the bottom is 500. The top is limited by the day's high in the same way.
  EXPECT_EQ(w->GetBottomPrice(), std::max(lo.m_nPrice, key->GetField(11)));
  w->Invalidate(FALSE);
  w->UpdateWindow();
  CClientDC dc(w);
  const CRect plot = w->CalcPlotRect(&dc);
  EXPECT_EQ(w->PriceToY(plot, w->GetTopPrice()), plot.top);
  // A rect's bottom is exclusive, so the lowest price sits on the last row inside: a plot from 10
  // to 110 uses rows 10 to 109.
  EXPECT_EQ(w->PriceToY(plot, w->GetBottomPrice()), plot.bottom - 1);
  EXPECT_EQ(w->GetCurrentLineY(), w->PriceToY(plot, key->GetField(48))) << "the last price's line";
  EXPECT_GE(w->CalcVolumeDivisions(&dc, plot.Width(), CTickPVHChartWnd::CalcVolumeScaleMax(a.fnGetMaxVolume())), 1);
  // Printed: the plot keeps its fill beside the price labels, the axis beside it the background.
  Printed(w, RGB(1, 2, 3), [&](CDC& mem, const CRect& rc) {
    // The plot was measured on the window, so these points fit only if the printed layout matches
    // it. This one lies a few pixels inside the corner, clear of the frame.
    EXPECT_EQ(mem.GetPixel(plot.right - 3, plot.top + 2), scheme.GetColor(41)) << "the plot";
    EXPECT_EQ(mem.GetPixel(plot.left, plot.top + plot.Height() / 3), scheme.GetColor(70)) << "its frame";
    EXPECT_EQ(mem.GetPixel(rc.left + 1, plot.bottom + 2), scheme.GetColor(20)) << "outside it";
  });
}

}  // namespace
