// The sub charts' ranges as their indicators set them up (range, axis step,
// the step's decimals, the label kind), the titles written only where their
// row fits, and the chart window's header on the pane's last bars.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "LogCapture.h"
#include "TAIndicator.h"
#include "TAObj.h"

namespace {

CFont* StockFont() { return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))); }

// Decimals "%f" shows once trailing zeros are cut.
int Decimals(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", v);
  const char* point = std::strchr(text, '.');
  if (!point) return 0;
  int n = static_cast<int>(std::strlen(point + 1));
  while (n > 0 && point[n] == '0') n--;
  return n;
}

class KChartSubRangeTest : public kcharttest::KChartPaneFixture {
 protected:
  void TearDown() override {
    GetKChartPaneHooks().fnLogPerformance = nullptr;
    GetKChartPaneHooks().fnPerfCounter = nullptr;
    GetKChartPaneHooks().fnPerfTicksPerMs = nullptr;
    KChartPaneFixture::TearDown();
  }
  CTAChartWnd* Chart() {
    CKChartPaneWnd* pane = OpenChart("2330.TW");
    auto* chart = pane ? dynamic_cast<CTAChartWnd*>(pane->GetChartWnd()) : nullptr;
    return chart && chart->GetObj().GetDataCount() > 2 && chart->GetObj().GetSubChartCount() > 0 ? chart : nullptr;
  }
};

TEST_F(KChartSubRangeTest, TheIndicatorSetsUpRangeStepAndKind) {
  CTAChartWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CStockKey* key = chart->GetStockKey();
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(50, 50, TRUE);
  ASSERT_NE(pDC, nullptr);
  pDC->SelectObject(StockFont());
  const int h = pDC->GetTextExtent("9", 1).cy;
  const CRect rc(0, 300, 600, 420);
  const int first = obj.GetFirst(), last = std::min(obj.GetLast(), obj.GetDataCount() - 1);
  for (int k = 1; k <= obj.GetSubChartCount() && k < CTAObj::kPanes; k++) {
    const CTAIndicator* pInd = obj.GetSubIndicator(k - 1);
    if (!pInd) continue;
    double hi = 0, lo = 0;
    ASSERT_TRUE(pInd->GetRange(first, last, &hi, &lo)) << pInd->GetID();
    double max = 0, min = 0, step = -1;
    int kind = -1;
    ASSERT_TRUE(pInd->SetupValueRange(key, first, last, rc, StockFont(), key->GetDecimalPt(), obj.GetFreq(), &max,
                                      &min, &step, &kind));
    // The step the sub chart's axis draws with, in its plot under the title
    // line, and the range the indicator rounds to it.
    const double want = pInd->CalcAxisStep(CTAObj::GetSubPlotRect(rc, h).Height(), h, &hi, &lo);
    EXPECT_EQ(max, hi);
    EXPECT_EQ(min, lo);
    EXPECT_EQ(step, want) << pInd->GetID();
    EXPECT_GT(step, 0);
    if (pInd->GetID() == 1004) {
      EXPECT_EQ(max, -min) << "MACD about zero";
      EXPECT_EQ(std::fmod(max, step), 0) << "a whole number of steps a side";
    } else if (pInd->GetID() == 1002) {
      EXPECT_EQ(step, 20) << "KD's label table: 6 labels in 120 pixels";
    } else {
      EXPECT_EQ(step, CTAObj::CalcRoundStep(CTAObj::GetSubPlotRect(rc, h).Height(), hi, lo)) << pInd->GetID();
    }
    // The drawn chart takes the same range and step.
    CRect plot;
    double drawnMax = 0, drawnMin = 0, drawnStep = 0;
    ASSERT_TRUE(obj.CalcSubScale(pDC, k - 1, rc, StockFont(), &plot, &drawnMax, &drawnMin, &drawnStep));
    EXPECT_EQ(drawnStep, step) << pInd->GetID();
    EXPECT_EQ(drawnMax, max) << pInd->GetID();
    EXPECT_EQ(kind, pInd->IsLogScale() ? CTAIndicator::kLabelLogOne : CTAIndicator::kLabelSteps) << pInd->GetID();
    // The model keeps the range and the step's decimals (in the axis's unit) plus one.
    double outMax = 0, outMin = 0;
    int outKind = -1;
    ASSERT_TRUE(obj.CalcSubValueRange(key, chart->GetModeData(), k, rc, key->GetDecimalPt(), &outMax, &outMin,
                                      &outKind, StockFont()));
    EXPECT_EQ(outKind, kind);
    if (pInd->GetID() == 1031 && hi - lo <= 2) continue;
    EXPECT_EQ(outMax, hi);
    EXPECT_EQ(obj.GetPaneMax(k), hi);
    EXPECT_EQ(obj.GetPaneMin(k), lo);
    EXPECT_EQ(obj.GetAxisDecimals(k), Decimals(step / pInd->GetAxisUnit(&obj, hi)) + 1) << pInd->GetID();
    if (pInd->GetID() == 2001) {
      EXPECT_EQ(obj.GetVolumeMax(), hi);
    }
  }
  // Outside the sub charts nothing is touched.
  double max = 7, min = 3;
  EXPECT_FALSE(obj.CalcSubValueRange(key, chart->GetModeData(), obj.GetSubChartCount() + 1, rc, 2, &max, &min,
                                     nullptr, StockFont()));
  EXPECT_EQ(max, 7);
  // The window's own layout step runs the indicators' set-up for every sub chart.
  CRect client;
  chart->GetClientRect(&client);
  CDC* pAll = surface.GetDC(client.Width(), client.Height(), TRUE);
  chart->DrawAll(pAll);
  for (int k = 1; k <= obj.GetSubChartCount() && k < CTAObj::kPanes; k++)
    if (obj.GetSubIndicator(k - 1)) {
      EXPECT_GT(obj.GetAxisDecimals(k), 0) << "sub chart " << k;
    }
}

// A sub chart whose indicator has no value over the shown bars keeps the
// stand-in range and no step decimals.
TEST(KChartSubRangeRules, NoValueKeepsTheStandInRange) {
  CTAObj obj;
  obj.SetSubIndicators({2001});
  double max = 0, min = 0;
  int kind = 5;
  ASSERT_TRUE(obj.CalcSubValueRange(nullptr, nullptr, 1, CRect(0, 0, 300, 100), 2, &max, &min, &kind, nullptr));
  EXPECT_EQ(max, 1.0);
  EXPECT_EQ(min, -1.0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(obj.GetAxisDecimals(1), 0);
}

// A title whose row does not fit keeps its place but writes nothing; the
// sub chart writes its title only in a chart high enough for its line.
TEST_F(KChartSubRangeTest, TitlesAreWrittenOnlyWhereTheirRowFits) {
  CTAChartWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CTAIndicator* pInd = obj.GetSubIndicator(0);
  ASSERT_NE(pInd, nullptr);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(600, 200, TRUE);
  ASSERT_NE(pDC, nullptr);
  pDC->SelectObject(StockFont());
  const COLORREF back = RGB(250, 250, 251);
  auto inked = [&](const CRect& rc) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) n += pDC->GetPixel(x, y) != back;
    return n;
  };
  const int bar = obj.GetDataCount() - 1;
  pDC->FillSolidRect(0, 0, 600, 200, back);
  const int xFit = pInd->DrawTitle(pDC, &obj, 2, 2, bar, TRUE);
  EXPECT_GT(inked(CRect(0, 0, 600, 40)), 0);
  pDC->FillSolidRect(0, 0, 600, 200, back);
  EXPECT_EQ(pInd->DrawTitle(pDC, &obj, 2, 2, bar, FALSE), xFit) << "the same place";
  EXPECT_EQ(inked(CRect(0, 0, 600, 40)), 0);

  // Through the sub chart: the title's line (the height of 國) must end above the bottom.
  const int h = pDC->GetTextExtent(CString("國")).cy;
  const CRect inner(3, 3, 200, 3 + h);  // inside the frame, where the title goes
  for (const int height : {h + 2, h + 3}) {
    pDC->FillSolidRect(0, 0, 600, 200, back);
    obj.DrawSubChart(pDC, 0, CRect(1, 1, 400, 1 + height), CRect(400, 1, 460, 1 + height), StockFont());
    const CRect title(inner.left, inner.top, inner.right, std::min<int>(inner.bottom, height - 1));
    if (height == h + 2)
      EXPECT_EQ(inked(title), 0) << "a line that reaches the bottom is not written";
    else
      EXPECT_GT(inked(title), 0);
  }
}

// With the performance switch on, a sub chart's title layout logs its two
// steps (the series look-up and the title) when either takes 2 ms or more.
TEST_F(KChartSubRangeTest, TheSubTitleLayoutTimesItsSteps) {
  CTAChartWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const CTAIndicator* pInd = obj.GetSubIndicator(0);
  ASSERT_NE(pInd, nullptr);
  LONGLONG now = 0, step = 2;
  GetKChartPaneHooks().fnLogPerformance = [] { return TRUE; };
  GetKChartPaneHooks().fnPerfCounter = [&] { return now += step; };
  GetKChartPaneHooks().fnPerfTicksPerMs = [] { return 1.0; };
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(50, 50, TRUE);
  ASSERT_NE(pDC, nullptr);
  const std::string head = "[2330.TW]TAObj CalcSubChartTATitleRect0(" + std::string(pInd->GetName()) + ")";
  for (const LONGLONG ms : {2, 1}) {
    step = ms;
    zephtest::LogCapture log;
    CRect out;
    ASSERT_TRUE(obj.CalcSubChartTATitleRect(pDC, chart->GetStockKey(), chart->GetModeData(), CRect(0, 0, 400, 100), 1,
                                            2, 1, &out, StockFont(), StockFont()));
    const int want = ms >= 2 ? 1 : 0;
    EXPECT_EQ(log.Count(head + " GetFitHistData over elapse([2]millisecs)!"), want) << ms;
    EXPECT_EQ(log.Count(head + " over elapse([2]millisecs)!"), want) << ms;
  }
}

// The header shows the pane's last bars while the cursor is off the charts,
// and the name underlined as the header's symbol link.
TEST_F(KChartSubRangeTest, TheHeaderReadsThePanesLastBarsAndUnderlinesTheName) {
  CTAChartWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  auto* pane = dynamic_cast<CKChartPaneWnd*>(chart->GetPaneWnd());
  ASSERT_NE(pane, nullptr);
  ASSERT_GT(pane->GetLastBars()[2].date, 0);
  // Wide enough for the whole line.
  chart->MoveWindow(0, 0, 1800, 500);
  CRect client;
  chart->GetClientRect(&client);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(client.Width(), client.Height(), TRUE);
  ASSERT_NE(pDC, nullptr);
  chart->DrawAll(pDC);
  const int right = obj.GetHeaderRight();
  const CRect icon = obj.GetHeaderSymbolRect();
  ASSERT_FALSE(icon.IsRectEmpty());
  // One row under the name in one colour across 20 pixels or more: the underline.
  int rows = 0;
  for (int y = 0; y < icon.bottom + 6; y++) {
    int run = 0, best = 0;
    for (int x = 0; x < icon.left - 2; x++) {
      run = pDC->GetPixel(x, y) == obj.GetColor(21) ? run + 1 : 0;
      best = std::max(best, run);
    }
    rows += best >= 20;
  }
  EXPECT_EQ(rows, 1);
  // Prices of far fewer digits in the pane's newest bar narrow the line.
  auto* bars = const_cast<ZephHistData*>(pane->GetLastBars());
  const ZephHistData saved = bars[2];
  ASSERT_GT(saved.close, 10000);
  bars[2].open = bars[2].high = bars[2].low = bars[2].close = 1;
  chart->DrawAll(pDC);
  EXPECT_LT(obj.GetHeaderRight(), right);
  bars[2] = saved;
  chart->DrawAll(pDC);
  EXPECT_EQ(obj.GetHeaderRight(), right);
}

}  // namespace
