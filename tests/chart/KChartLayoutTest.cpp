// The chart window's layout: the client area into header, value axis, time
// axis and chart area; the chart area into the shown panes by their shares
// (or an equal division); and the timed steps of a trade's update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "LogCapture.h"

namespace {

class KChartLayoutTest : public kcharttest::KChartPaneFixture {
 protected:
  CTAChartWnd* Chart(CKChartPaneWnd** ppPane) { return OpenTAChart("2330.TW", ppPane); }
};

TEST_F(KChartLayoutTest, TheClientAreaSplitsIntoHeaderAxesAndChartArea) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  const int h = std::max(chart->GetQuoteFontHeight(), chart->GetAxisFontHeight());
  const int a = chart->GetAxisFontHeight(), w = chart->GetValueAxisWidth();
  ASSERT_GT(a, 0);
  ASSERT_GT(w, 0);
  chart->CalcLayout(CRect(0, 0, 800, 500));
  const CRect quote(2, 2, 798, 2 + h + 4);
  EXPECT_EQ(chart->GetQuoteRect(), quote);
  EXPECT_EQ(chart->GetValueAxisRect(), CRect(798 - w, quote.bottom + 2, 798, 498));
  const int timeTop = 498 - a / 2 - a - 2;
  EXPECT_EQ(chart->GetTimeAxisRect(), CRect(2, timeTop, 798 - w - 2, 498));
  EXPECT_EQ(chart->GetChartRect(), CRect(2, quote.bottom + 2, 798 - w - 2, timeTop));

  // Too small a client gives empty areas, never negative ones.
  chart->CalcLayout(CRect(0, 0, 3, 3));
  for (const CRect& rc : {chart->GetValueAxisRect(), chart->GetTimeAxisRect(), chart->GetChartRect()}) {
    EXPECT_GE(rc.Width(), 0);
    EXPECT_GE(rc.Height(), 0);
  }
  EXPECT_TRUE(chart->GetChartRect().IsRectEmpty());
}

// One to six panes over a chart area of 500 x 400 at y 10 (the main chart,
// then the shown slots 2 pixels apart; the last ends at the bottom).
TEST_F(KChartLayoutTest, PaneRectanglesForOneToSixShownPanes) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  const int f = data->GetFreq();
  struct Case {
    const char* name;
    int mainType;
    std::vector<int> slots;     // shown sub-chart slots
    std::vector<double> ratio;  // main (when shown), then each shown slot
    int height;
    std::vector<std::pair<int, int>> panes;  // top, bottom of each pane rectangle
    bool news;
  } cases[] = {
      {"the main chart alone", 1, {}, {1.0}, 400, {{10, 410}}, false},
      {"shares summing to 0.995 hold", 1, {0, 1}, {0.5, 0.25, 0.245}, 400, {{10, 208}, {210, 309}, {311, 410}}, false},
      {"shares summing to 1.02: the main chart counts double and takes the rest", 1, {0, 1}, {0.52, 0.25, 0.25}, 400,
       {{10, 206}, {208, 306}, {308, 410}}, false},
      {"a main chart left without a pixel", 1, {2}, {0.001, 0.999}, 400, {{10, 274}, {276, 410}}, false},
      {"six panes, the last the news slot", 1, {0, 1, 2, 3, 5}, {0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, 600,
       {{10, 180}, {182, 264}, {266, 348}, {350, 432}, {434, 516}, {518, 610}}, true},
      {"no main chart: an empty first pane and no gap after it", 5, {0, 4}, {0.7, 0.7}, 400,
       {{10, 10}, {10, 207}, {209, 410}}, false},
      {"no main chart: the remainder one pixel each from the first", 5, {0, 1, 2}, {0.5, 0.5, 0.5}, 401,
       {{10, 10}, {10, 141}, {143, 273}, {275, 411}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->SetMainChartTypeAll(c.mainType);
    size_t k = 0;
    data->SetMainChartYRatio(f, c.mainType == 5 ? 0.0 : c.ratio[k++]);
    for (int i = 0; i < CKChartModeData::kSubCharts; i++) {
      CSubChartSetting* sub = data->GetSubChartSetting(f, i);
      const bool shown = std::find(c.slots.begin(), c.slots.end(), i) != c.slots.end();
      sub->SetShown(shown);
      data->SetSubChartYRatio(f, i, shown ? c.ratio[k++] : 0.0);
    }
    CRect panes[CTAObj::kPanes], news;
    chart->CalcPaneRects(CRect(0, 10, 500, 10 + c.height), panes, &news, FALSE);
    EXPECT_EQ(chart->GetPaneCount(), int(c.panes.size()));
    for (size_t i = 0; i < size_t(CTAObj::kPanes); i++) {
      if (i < c.panes.size()) {
        EXPECT_EQ(panes[i], CRect(0, c.panes[i].first, 500, c.panes[i].second)) << i;
      } else {
        EXPECT_TRUE(panes[i].IsRectEmpty()) << i;
      }
    }
    EXPECT_EQ(news, c.news ? panes[c.panes.size() - 1] : CRect());
  }
}

// Missing shares come from the stored heights and are written back; an
// equal division is stored only when forced (or when the main chart came or
// went); a maximized pane leaves every share as it was.
TEST_F(KChartLayoutTest, SharesWrittenBackFromStoredHeightsAndForcedDivisions) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  const int f = data->GetFreq();
  data->SetMainChartTypeAll(1);
  for (int i = 0; i < CKChartModeData::kSubCharts; i++) data->GetSubChartSetting(f, i)->SetShown(i == 0 || i == 2);
  data->GetMainChartSetting(f)->SetY(10);
  data->GetSubChartSetting(f, 0)->SetY(5);
  data->GetSubChartSetting(f, 2)->SetY(5);
  data->SetSubChartYRatio(f, 4, 0.4);  // a hidden slot's share goes
  auto zero = [&] {
    data->SetMainChartYRatio(f, 0.0);
    for (int i = 0; i < CKChartModeData::kSubCharts; i++) data->SetSubChartYRatio(f, i, 0.0);
  };
  zero();
  data->SetSubChartYRatio(f, 4, 0.4);
  CRect panes[CTAObj::kPanes], news;
  chart->CalcPaneRects(CRect(0, 0, 500, 404), panes, &news, FALSE);
  EXPECT_EQ(panes[0], CRect(0, 0, 500, 200));
  EXPECT_EQ(panes[1], CRect(0, 202, 500, 302));
  EXPECT_EQ(panes[2], CRect(0, 304, 500, 404));
  EXPECT_DOUBLE_EQ(data->GetMainChartYRatio(f), 0.5);
  EXPECT_DOUBLE_EQ(data->GetSubChartYRatio(f, 0), 0.25);
  EXPECT_DOUBLE_EQ(data->GetSubChartYRatio(f, 2), 0.25);
  EXPECT_DOUBLE_EQ(data->GetSubChartYRatio(f, 4), 0.0);

  EXPECT_EQ(data->GetChanged(), 0) << "laid out from the shares: the loaded mark goes";

  // Shares that do not add up: divided equally, stored only when forced.
  data->SetChanged(1);
  data->SetMainChartYRatio(f, 0.9);
  chart->CalcPaneRects(CRect(0, 0, 500, 404), panes, &news, FALSE);
  EXPECT_DOUBLE_EQ(data->GetMainChartYRatio(f), 0.9);
  EXPECT_EQ(data->GetChanged(), 1) << "a division of its own keeps it";
  chart->CalcPaneRects(CRect(0, 0, 500, 404), panes, &news, TRUE);
  const double sum = panes[0].Height() + panes[1].Height() + panes[2].Height();
  EXPECT_DOUBLE_EQ(data->GetMainChartYRatio(f), panes[0].Height() / sum);
  EXPECT_DOUBLE_EQ(data->GetSubChartYRatio(f, 2), panes[2].Height() / sum);

  // A maximized pane writes no share.
  zero();
  data->MaximizePane(f, 0, -1);
  ASSERT_TRUE(data->IsPaneMaximized(f));
  chart->CalcPaneRects(CRect(0, 0, 500, 404), panes, &news, TRUE);
  EXPECT_FALSE(panes[0].IsRectEmpty());
  EXPECT_DOUBLE_EQ(data->GetMainChartYRatio(f), 0.0);
  data->RestorePanes(f);
}

TEST_F(KChartLayoutTest, TheRemainderGoesRoundThePanesAndATakenOneStopsAtTheMinimum) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  const int f = data->GetFreq();
  // Four panes laid out: no main chart and three sub charts.
  data->SetMainChartTypeAll(5);
  for (int i = 0; i < CKChartModeData::kSubCharts; i++) data->GetSubChartSetting(f, i)->SetShown(i < 3);
  CRect panes[CTAObj::kPanes], news;
  chart->CalcPaneRects(CRect(0, 0, 500, 400), panes, &news, FALSE);
  ASSERT_EQ(chart->GetPaneCount(), 4);
  struct Case {
    const char* name;
    bool main;
    std::vector<int> heights;
    int remainder;
    std::vector<int> want;
  } cases[] = {
      {"from the first sub chart, wrapping", false, {0, 10, 10, 10, 0, 0, 0}, 4, {0, 12, 11, 11, 0, 0, 0}},
      {"with the main chart from pane 0", true, {12, 10, 10, 10, 0, 0, 0}, 2, {13, 11, 10, 10, 0, 0, 0}},
      {"taken only above the minimum, then it ends", false, {0, 10, 12, 10, 0, 0, 0}, -5, {0, 10, 10, 10, 0, 0, 0}},
  };
  for (Case& c : cases) {
    chart->DistributePaneRemainder(10, c.heights.data(), c.main, c.remainder);
    EXPECT_EQ(c.heights, c.want) << c.name;
  }
}

// A trade's update times its steps by the pane's performance counter: one
// line per slow step while the switch is on, no line and no reading while off.
TEST_F(KChartLayoutTest, ATradesUpdateStepsLogOnlyWithPerformanceLoggingOn) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  bool on = false;
  LONGLONG now = 0;
  int reads = 0;
  GetKChartPaneHooks().fnLogPerformance = [&] { return on ? TRUE : FALSE; };
  GetKChartPaneHooks().fnPerfCounter = [&] { return ++reads, now += 6; };  // every step takes 6 ms
  GetKChartPaneHooks().fnPerfTicksPerMs = [] { return 1.0; };
  const std::vector<std::string> steps = {
      "[2330.TW]TAChartWnd DoUpdateTick(m_pTAObj->InstantDataUpdate) over elapse([",
      "[2330.TW]TAChartWnd DoUpdateTick(m_pTAObj->UpdateDataByInstant) over elapse([",
      "[2330.TW]TAChartWnd DoUpdateTick(CalcKChartInfo) over elapse([",
      "[2330.TW]TAChartWnd DoUpdateTick(CalcLastKRect) over elapse([",
      "[2330.TW]TAChartWnd DoUpdateTick End over elapse([",
  };
  for (bool logging : {false, true}) {
    on = logging;
    reads = 0;
    zephtest::LogCapture log;
    market_->GetClock().Advance(60 * 1000);
    market_->Step();
    SendTrade(pane, "2330.TW");
    SCOPED_TRACE(log.Text());
    for (const std::string& line : steps) EXPECT_EQ(log.Count(line) > 0, logging) << line;
    if (!logging) {
      EXPECT_EQ(reads, 0) << "no counter readings while off";
      EXPECT_EQ(log.Count("DoUpdateTick"), 0);
    }
  }
}

}  // namespace
