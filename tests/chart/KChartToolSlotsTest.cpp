// What the drawing tools ask a loaded K chart about its bars: a slot of the
// shown bars gives its bar and date, a stored point finds its bar again by
// date, and the bar's value maps to the pixel the chart draws it at.
#include <gtest/gtest.h>

#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "ToolDrawAttr.h"

namespace {

class KChartToolSlotsTest : public kcharttest::KChartPaneFixture {
 protected:
  // The chart scrolled back, so bars lie off both edges of the view.
  CTAChartWnd* OpenScrolled(CKChartPaneWnd** ppPane) {
    *ppPane = OpenChart("2330.TW");
    auto* chart = *ppPane ? dynamic_cast<CTAChartWnd*>((*ppPane)->GetChartWnd()) : nullptr;
    if (chart) chart->ScrollBars(-40);
    return chart;
  }
};

TEST_F(KChartToolSlotsTest, ASlotGivesItsBarAndDateAndThePointMapsBackOntoTheBar) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenScrolled(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const int first = obj.GetFirst(), last = obj.GetLast();
  ASSERT_GT(first, 0);
  // Bars the block does not hold lie past the view's right edge; the scroll bar counts the window's slots.
  ASSERT_LT(chart->GetLastBar(), obj.GetExistingBarCount() - 1);
  EXPECT_EQ(chart->GetFirstShownBar(), chart->GetFirstBar());
  EXPECT_EQ(chart->GetHostWnd(), pane);

  for (int offset : {0, 7, last - first}) {
    SCOPED_TRACE(offset);
    const int bar = first + offset;
    CToolAnchor anchor;
    anchor.m_nBar = anchor.m_nTime = -1;
    int out = -1, off = offset;
    ASSERT_TRUE(chart->SlotToBarIndex(0, &off, &anchor, &out, 0));
    EXPECT_EQ(anchor.m_nBar, bar);
    EXPECT_EQ(out, bar);
    int date = 0;
    ASSERT_TRUE(chart->GetBarDateTime(&anchor, &date));
    EXPECT_EQ(date, obj.GetBar(bar)->date);
    EXPECT_EQ(anchor.m_nDate, date);
    EXPECT_EQ(anchor.m_nTime, obj.GetBar(bar)->time);

    // A stored point of that date whose index went stale finds its bar again;
    // the bar's close maps to the pixel the chart hit-tests back to the bar and value.
    CChartPoint p;
    p.nDate = date;
    p.nTickIndex = p.nXIndex = 0;
    p.dValue = obj.GetBar(bar)->close;
    ASSERT_TRUE(chart->ChartToScreenAt(0, &p, 0, 0, 0));
    EXPECT_EQ(p.nTickIndex, bar);
    POINT px{};
    ASSERT_TRUE(chart->ChartToScreen(0, &p, &px));
    CChartPoint hit;
    ASSERT_TRUE(chart->ScreenToChart(0, &px, &hit));
    EXPECT_EQ(hit.nTickIndex, bar);
    EXPECT_EQ(hit.nDate, date);
    CChartPoint above = p;
    above.dValue = p.dValue * 1.01;
    POINT pxAbove{};
    ASSERT_TRUE(chart->ChartToScreen(0, &above, &pxAbove));
    EXPECT_EQ(pxAbove.x, px.x);
    EXPECT_LT(pxAbove.y, px.y) << "a higher value is drawn higher";
  }
}

TEST_F(KChartToolSlotsTest, BarsTheModelDoesNotHoldAndUnknownDatesAreRefused) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenScrolled(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const int first = obj.GetFirst();

  // A slot before the view names a loaded bar there: its date though it is not drawn.
  CToolAnchor anchor;
  int off = -1;
  ASSERT_TRUE(chart->SlotToBarIndex(0, &off, &anchor, nullptr, 0));
  EXPECT_EQ(anchor.m_nBar, first - 1);
  int date = 0;
  ASSERT_TRUE(chart->GetBarDateTime(&anchor, &date));
  EXPECT_EQ(date, obj.GetBar(first - 1)->date);
  // Before the first bar and past the newest the model has none.
  for (int bar : {-1, obj.GetDataCount()}) {
    SCOPED_TRACE(bar);
    CToolAnchor outside;
    outside.m_nBar = bar;
    outside.m_nDate = 1;
    date = 0;
    EXPECT_FALSE(chart->GetBarDateTime(&outside, &date));
    EXPECT_EQ(outside.m_nDate, 1) << "a refused anchor keeps its date";
    EXPECT_EQ(date, 0);
  }

  // A point on a bar scrolled off the view is placed on it but is not shown.
  CChartPoint p;
  p.nDate = obj.GetBar(first - 1)->date;
  p.dValue = 100.0;
  EXPECT_FALSE(chart->ChartToScreenAt(0, &p, 0, 0, 0));
  EXPECT_EQ(p.nTickIndex, first - 1);
  // A date no bar has leaves the point alone.
  CChartPoint none;
  none.nDate = 19990101;
  none.nTickIndex = first;
  EXPECT_FALSE(chart->ChartToScreenAt(0, &none, 0, 0, 0));
  EXPECT_EQ(none.nTickIndex, first);

  // Repainting the tools' figures repaints the whole chart.
  chart->ValidateRect(nullptr);
  CRect rcUpdate;
  EXPECT_FALSE(::GetUpdateRect(chart->m_hWnd, &rcUpdate, FALSE));
  chart->InvalidateChart(0, 0);
  ASSERT_TRUE(::GetUpdateRect(chart->m_hWnd, &rcUpdate, FALSE));
  CRect rcClient;
  chart->GetClientRect(&rcClient);
  EXPECT_EQ(rcUpdate, rcClient);
}

// On minute bars the anchor takes the bar's time too: bars of one day differ by it.
TEST_F(KChartToolSlotsTest, AMinuteBarGivesItsTimeAsWellAsItsDate) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  pane->GetKChartModeData()->SetFreq(2);
  chart->OnFreqChanged();
  CTAObj& obj = chart->GetObj();
  ASSERT_EQ(obj.GetFreq(), 2);
  const int newest = obj.GetDataCount() - 1;
  ASSERT_GT(newest, 1);
  ASSERT_EQ(obj.GetBar(newest)->date, obj.GetBar(newest - 1)->date);
  for (int bar : {newest - 1, newest}) {
    SCOPED_TRACE(bar);
    CToolAnchor anchor;
    anchor.m_nBar = bar;
    int date = 0;
    ASSERT_TRUE(chart->GetBarDateTime(&anchor, &date));
    EXPECT_EQ(date, obj.GetBar(bar)->date);
    EXPECT_GT(anchor.m_nTime, 0);
    EXPECT_EQ(anchor.m_nTime, obj.GetBar(bar)->time);
  }
}

// A chart window outside a K-chart pane has no bar position and no settings.
TEST_F(KChartToolSlotsTest, AChartOutsideAPaneAnswersNothing) {
  CTABaseWnd chart;
  CToolAnchor anchor;
  int off = 0, out = 5;
  EXPECT_EQ(chart.GetFirstShownBar(), -1);
  EXPECT_FALSE(chart.SlotToBarIndex(0, &off, &anchor, &out, 0));
  EXPECT_EQ(out, 5);
  EXPECT_FALSE(chart.GetBarDateTime(&anchor, &out));
  CChartPoint p;
  EXPECT_FALSE(chart.ChartToScreenAt(0, &p, 0, 0, 0));
  EXPECT_EQ(chart.GetHostWnd(), nullptr);
  chart.InvalidateChart(0, 0);  // no window: nothing to repaint, no fault
}

}  // namespace
