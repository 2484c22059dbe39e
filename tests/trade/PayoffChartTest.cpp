// The payoff chart: its scale rows and price steps, where it draws the
// lines (also when every value is below zero), the line choice, and the
// value popup's entries and placement.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cmath>
#include <memory>

#include "../support/RegionResources.h"
#include "PayoffChartWnd.h"

namespace {

TEST(PayoffChartScale, RowsAndPriceSteps) {
  EXPECT_EQ(CPayoffChartWnd::ScaleRows(400, 16), 20) << "20 rows exactly";
  EXPECT_EQ(CPayoffChartWnd::ScaleRows(420, 16), 21);
  EXPECT_EQ(CPayoffChartWnd::ScaleRows(1000, 16), 21) << "never more than 21";
  EXPECT_EQ(CPayoffChartWnd::ScaleRows(10, 16), 0);
  EXPECT_EQ(CPayoffChartWnd::PriceLabelStep(1.0, 1, 40), 100);
  EXPECT_EQ(CPayoffChartWnd::PriceLabelStep(0.3, 1, 40), 200);
  EXPECT_EQ(CPayoffChartWnd::PriceLabelStep(0.001, 1, 40), 5100);
}

TEST(PayoffTipPlacement, StaysInsideTheWorkArea) {
  const CRect work(0, 0, 1920, 1040);
  EXPECT_EQ(CPayoffTipWnd::PlaceAt(CPoint(100, 100), CSize(200, 120), work), CRect(111, 122, 311, 242));
  EXPECT_EQ(CPayoffTipWnd::PlaceAt(CPoint(1900, 1000), CSize(200, 120), work), CRect(1720, 920, 1920, 1040));
  EXPECT_EQ(CPayoffTipWnd::PlaceAt(CPoint(-50, -40), CSize(200, 120), work), CRect(0, 0, 200, 120));
}

class PayoffChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr, "chart", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)));
    ASSERT_TRUE(chart_.Create(&frame_, CRect(0, 0, 600, 400), 7001));
    chart_.SetModel(&model_);
    legA_.m_cBS = 'B';
    legA_.m_strSymbolName = "C23000";
    legB_.m_cBS = 'S';
    legB_.m_strSymbolName = "P22900";
  }
  void TearDown() override {
    chart_.DestroyWindow();
    frame_.DestroyWindow();
  }
  // Lines of 101 points from 22950 on: leg A f(i), leg B g(i), the total their sum.
  void Fill(double (*a)(int), double (*b)(int)) {
    model_.m_lines.push_back(new CPayoffLine(&legA_, 1, RGB(0, 200, 0)));
    model_.m_lines.push_back(new CPayoffLine(&legB_, 1, RGB(200, 0, 200)));
    model_.m_nGridStart = 22950;
    model_.m_nGridEnd = 23050;
    for (auto& r : model_.m_dRange) r[0] = 1e300, r[1] = -1e300;
    for (int i = 0; i <= 100; ++i) {
      const double v[3] = {a(i), b(i), a(i) + b(i)};
      CPayoffLine* lines[3] = {model_.m_lines[0], model_.m_lines[1], &model_.m_total};
      for (int l = 0; l < 3; ++l) {
        auto* p = new CPayoffPoint;
        p->nIndex = i;
        p->nPrice = 22950 + i;
        p->dPL = v[l];
        p->dGreek[0] = v[l] / 1000;
        lines[l]->m_points.push_back(p);
        model_.m_dRange[0][0] = std::min(model_.m_dRange[0][0], v[l]);
        model_.m_dRange[0][1] = std::max(model_.m_dRange[0][1], v[l]);
      }
    }
  }
  // Paints into a bitmap and gives the pixel reader.
  void Paint() {
    CClientDC screen(nullptr);
    dc_.CreateCompatibleDC(&screen);
    bmp_.CreateCompatibleBitmap(&screen, 600, 400);
    old_ = dc_.SelectObject(&bmp_);
    chart_.DrawChart(&dc_, CRect(0, 0, 600, 400));
  }
  void TearDownPaint() {
    if (old_) dc_.SelectObject(old_);
  }
  CFrameWnd frame_;
  CPayoffChartWnd chart_;
  CStrategyPayoff model_;
  COrder legA_, legB_;
  CDC dc_;
  CBitmap bmp_;
  CBitmap* old_ = nullptr;
};

TEST_F(PayoffChartTest, WithoutLegsOnlyTheBackground) {
  Paint();
  EXPECT_EQ(dc_.GetPixel(300, 200), CPayoffChartWnd::kBack);
  TearDownPaint();
}

TEST_F(PayoffChartTest, AllNegativeValuesScaleByTheirLargestSize) {
  Fill([](int i) { return -100.0 - i; }, [](int i) { return -50.0 + 0 * i; });
  Paint();
  const CRect plot = chart_.GetPlotRect();
  ASSERT_GT(plot.Width(), 400);
  EXPECT_EQ(dc_.GetPixel(plot.left + 5, plot.top + 5), CPayoffChartWnd::kPlot);
  const int y0 = plot.bottom - plot.Height() / 2;
  // The total's last point (-250, the largest size) lands on the plot's bottom edge.
  const CPayoffPoint* last = model_.m_total.m_points.back();
  EXPECT_EQ(last->pt[0].y, y0 + plot.Height() / 2);
  EXPECT_EQ(model_.m_total.m_points.front()->pt[0].x, plot.left);
  EXPECT_EQ(model_.m_lines[1]->m_points[0]->pt[0].y, y0 + static_cast<int>(std::lround(plot.Height() * 50 / 500.0)));
  // The total is red and twice as wide; its pixels are on the chart.
  const CPayoffPoint* mid = model_.m_total.m_points[50];
  EXPECT_EQ(dc_.GetPixel(mid->pt[0].x, mid->pt[0].y), RGB(255, 0, 0));
  TearDownPaint();
}

TEST_F(PayoffChartTest, LineChoiceFiltersTheLinesAndThePopup) {
  zephtest::RegionResourceScope region;
  Fill([](int i) { return 10.0 * (i - 50); }, [](int i) { return 100.0; });
  model_.m_nLineChoice = 3;  // leg B alone
  Paint();
  const CPayoffPoint* a = model_.m_lines[0]->m_points[10];
  EXPECT_EQ(a->pt[0].x, 0) << "leg A was not drawn";
  const CPayoffPoint* b = model_.m_lines[1]->m_points[10];
  EXPECT_EQ(dc_.GetPixel(b->pt[0].x, b->pt[0].y), RGB(200, 0, 200));
  TearDownPaint();

  ASSERT_TRUE(chart_.UpdateTip(CPoint(b->pt[0].x, b->pt[0].y)));
  EXPECT_EQ(chart_.GetTip().m_nPrice, 22960);
  ASSERT_EQ(chart_.GetTip().m_arrLines.GetSize(), 1);
  CString want;
  want.Format("賣-P22900,100.0000,%d", static_cast<int>(RGB(200, 0, 200)));
  EXPECT_EQ(chart_.GetTip().m_arrLines[0], want);
  EXPECT_NEAR(chart_.GetTip().m_dValue, 100, 500.0 * 2 / chart_.GetPlotRect().Height() + 1e-9);

  // All lines: the total first, then the legs; a point between two grid x's takes the nearest.
  model_.m_nLineChoice = 0;
  Paint();
  TearDownPaint();
  const CPayoffPoint* t = model_.m_total.m_points[20];
  ASSERT_TRUE(chart_.UpdateTip(CPoint(t->pt[0].x + 1, 100)));
  EXPECT_EQ(chart_.GetTip().m_nPrice, 22970);
  ASSERT_EQ(chart_.GetTip().m_arrLines.GetSize(), 3);
  EXPECT_EQ(chart_.GetTip().m_arrLines[0].Left(5), "組合,");
  EXPECT_EQ(chart_.GetTip().m_arrLines[1].Left(10), "買-C23000,");
}

}  // namespace
