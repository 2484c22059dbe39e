// The K chart's value axis and time axis as drawn: the axis writes the
// labels the range step built with the rounded range, and the time axis
// writes the grid the charts laid out.
#include <gtest/gtest.h>

#include <cmath>

#include "KChartPaneFixture.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "TAObj.h"

namespace {

class KChartValueAxisTest : public kcharttest::KChartPaneFixture {};

TEST_F(KChartValueAxisTest, TheAxisTicksStandAtTheKeptLabelsRows) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CRect client;
  chart->GetClientRect(&client);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(client.Width(), client.Height(), TRUE);
  ASSERT_NE(pDC, nullptr);
  chart->DrawAll(pDC);
  ASSERT_TRUE(obj.HasKeptRange());
  const auto& labels = obj.GetValueLabels();
  ASSERT_GE(labels.size(), 2u);
  CRect main, plot;
  chart->GetPaneRect(0, &main);
  double hi = 0, lo = 0;
  CFontRef* pRef = chart->GetModeData()->GetFont(0);
  CFont* pFont = pRef && pRef->GetFont() ? pRef->GetFont()
                                         : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  ASSERT_TRUE(obj.CalcMainScale(pDC, main, pFont, &plot, &hi, &lo));
  // Every label inside the plot has its tick at the plot's right edge.
  int ticks = 0, inside = 0;
  for (const auto& label : labels) {
    if (label.y <= plot.top + 8 || label.y >= plot.bottom - 8) continue;
    inside++;
    ticks += pDC->GetPixel(plot.right - 1, label.y) == obj.GetColor(21);
  }
  ASSERT_GT(inside, 0);
  EXPECT_EQ(ticks, inside);
  // The time axis: the marks the last chart laid out, inside its plot and apart.
  ASSERT_FALSE(obj.GetGridX().empty());
  for (size_t i = 1; i < obj.GetGridX().size(); i++) EXPECT_NE(obj.GetGridX()[i], obj.GetGridX()[i - 1]);
  for (int x : obj.GetGridX()) {
    EXPECT_GE(x, plot.left);
    EXPECT_LT(x, plot.right);
  }
  // The level-based labels the window asks for: daily bars label months or days, the first in full.
  ASSERT_FALSE(obj.GetTimeLabels().empty());
  EXPECT_GE(obj.GetTimeLabelLevel(), 0);
  EXPECT_LE(obj.GetTimeLabelLevel(), 1);
  for (size_t i = 1; i < obj.GetTimeLabels().size(); i++)
    EXPECT_LT(obj.GetTimeLabels()[i - 1].x, obj.GetTimeLabels()[i].x);
}

// The panes' title rows: the model's layout, which the drawing follows.
TEST_F(KChartValueAxisTest, ThePanesTitleRowsAreTheModelsLayout) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CRect client;
  chart->GetClientRect(&client);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(client.Width(), client.Height(), TRUE);
  ASSERT_NE(pDC, nullptr);
  chart->DrawAll(pDC);
  ASSERT_GT(obj.GetMainIndicatorCount(), 0) << "the default chart's averages";
  ASSERT_GT(obj.GetSubChartCount(), 0);
  for (int i = 0; i <= obj.GetSubChartCount() && i < CTAObj::kPanes; i++) {
    CRect paneRect;
    chart->GetPaneRect(i, &paneRect);
    if (paneRect.IsRectEmpty()) continue;
    const CRect title = chart->GetPaneTitleRect(i);
    EXPECT_EQ(title, obj.GetTitleRect(i)) << "pane " << i;
    if (!obj.GetSubIndicator(i - 1) && i > 0) continue;
    ASSERT_FALSE(title.IsRectEmpty()) << "pane " << i;
    EXPECT_EQ(title.TopLeft(), paneRect.TopLeft() + CPoint(2, 2)) << "pane " << i;
    EXPECT_LE(title.right, paneRect.right - 2) << "pane " << i;
    // The title's text is drawn inside its row: some pixel there differs from the background.
    int ink = 0;
    for (int y = title.top; y < title.bottom; y++)
      for (int x = title.left; x < std::min<int>(title.right, title.left + 40); x++)
        ink += pDC->GetPixel(x, y) != obj.GetColor(0);
    EXPECT_GT(ink, 0) << "pane " << i;
  }
}

// The labels' own rule: none that would overlap the one before, and none past the axis.
TEST_F(KChartValueAxisTest, TheAxisFromTheLabelsSkipsOverlapsAndStopsAtTheEdge) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(400, 400, TRUE);
  ASSERT_NE(pDC, nullptr);
  chart->DrawAll(pDC);
  ASSERT_GE(obj.GetValueLabels().size(), 2u);
  const int y0 = obj.GetValueLabels()[0].y, y1 = obj.GetValueLabels()[1].y;
  CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  pDC->SelectObject(pFont);
  const int h = pDC->GetTextExtent("9", 1).cy;
  const COLORREF ink = RGB(1, 2, 3);
  auto ticksDrawn = [&](const CRect& axis) {
    pDC->FillSolidRect(0, 0, 400, 400, RGB(255, 255, 255));
    const CRect plot(0, -1000, 200, 2000);
    obj.DrawValueAxis(pDC, chart->GetStockKey(), plot, axis, plot, FALSE, obj.GetPaneMax(0), obj.GetPaneMin(0), pFont, ink,
                      0);
    int n = 0;
    for (const auto& label : obj.GetValueLabels())
      if (label.y >= 0 && label.y < 400) n += pDC->GetPixel(199, label.y) == ink;
    return n;
  };
  // An axis ending just below the second label's text: two labels (when they do not overlap).
  const int both = ticksDrawn(CRect(200, -1000, 300, y1 - h / 2 + h));
  const int one = ticksDrawn(CRect(200, -1000, 300, y1 - h / 2 + h - 1));
  EXPECT_EQ(one, 1) << "the second label would reach past the axis";
  EXPECT_EQ(both, y1 - y0 >= h ? 2 : 1);
  // Without labels, or without a symbol, nothing is drawn.
  CTAObj empty;
  EXPECT_FALSE(empty.DrawValueAxis(pDC, chart->GetStockKey(), CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), CRect(), FALSE,
                                   0, 0, pFont, ink, 0));
  EXPECT_FALSE(obj.DrawValueAxis(pDC, nullptr, CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), CRect(), FALSE, 0, 0, pFont,
                                 ink, 0));
}

// An indicator pane around zero (ROC, MACD) labels its zero row "0.00", never
// "-0.00", and steps far from zero stand where their count puts them.
TEST(KChartValueSteps, TheZeroRowIsPositiveAndStepsDoNotDrift) {
  struct Case {
    double max, min, step;
    double expected;  // one of the rows
  } cases[] = {
      {0.8, -0.6, 1, 0},        // the only row
      {0.05, -0.03, 0.01, 0},   // zero among small steps
      {2.5, -2.5, 0.5, 0},
      {100.3, 99.6, 0.1, 100.0},
  };
  const CRect plot(0, 0, 100, 2000);
  for (const Case& c : cases) {
    const auto rows = CTAObj::CalcValueSteps(plot, c.max, c.min, FALSE, FALSE, nullptr, c.step);
    bool found = false;
    for (const auto& row : rows) {
      if (row.first == 0) {
        EXPECT_FALSE(std::signbit(row.first)) << c.min << ".." << c.max;
      }
      if (row.first == c.expected) found = true;
    }
    EXPECT_TRUE(found) << c.expected << " in " << c.min << ".." << c.max;
  }
}

}  // namespace
