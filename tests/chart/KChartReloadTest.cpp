// The K-chart pane's reloads: a burst of asks is one load, and a reload of
// the same symbol and frequency keeps a scrolled-back view where it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "LogCapture.h"

namespace {

constexpr char kLoad[] = "CTAChartWnd::LoadData - ";

class KChartReloadTest : public kcharttest::KChartPaneFixture {
 protected:
  // A history change of the chart's own series (kind 10, its code at 20).
  static void SendHistory(CKChartPaneWnd* pane, const char* symbol) {
    unsigned char rec[kVeltNotifySize] = {};
    std::strncpy(reinterpret_cast<char*>(rec), symbol, 19);
    CStockKey* key = pane->GetStockKey();
    const uint16_t code = static_cast<uint16_t>(key->beta_From(pane->GetEffectiveFreq(key, pane->GetKChartModeData())));
    std::memcpy(rec + 20, &code, sizeof code);
    pane->SendMessage(WM_DATA_NOTIFY, 10, reinterpret_cast<LPARAM>(rec));
  }
};

// History notices come in bursts (a chunk, each subscribed series): the
// burst reads the bars once, and a load made meanwhile serves it. A stored
// figure (1543 to the page's windows) repaints and reads no bars.
TEST_F(KChartReloadTest, ABurstOfHistoryNoticesIsOneLoadAndAStoredFigureNone) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenTAChart("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  Pump();
  zephtest::LogCapture log;
  for (int i = 0; i < 4; i++) SendHistory(pane, "2330.TW");
  EXPECT_EQ(log.Count(kLoad), 0) << "asked, not yet read";
  Pump();
  EXPECT_EQ(log.Count(kLoad), 1);

  // A settings change loads at once; the notice's pending load is that one.
  SendHistory(pane, "2330.TW");
  CKChartModeData copy;
  copy = *pane->GetKChartModeData();
  copy.SetShowGrid(!copy.GetShowGrid());
  pane->ApplyModeData(&copy);
  const int settled = log.Count(kLoad);
  Pump();
  EXPECT_EQ(log.Count(kLoad), settled) << "no second load for the notice";

  chart->InvalidateChart(0, 0);
  Pump();
  EXPECT_EQ(log.Count(kLoad), settled) << "a stored figure reads no bars";
}

// A reload of the same symbol and frequency keeps a scrolled-back view on its
// first bar; a view at the newest bar and a frequency change show the newest.
TEST_F(KChartReloadTest, AReloadKeepsAScrolledBackViewWhereItWas) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenTAChart("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  Pump();
  const int newest = chart->GetFirstBar();
  ASSERT_GT(newest, 40);
  const auto scroll = [&](UINT code) {
    pane->SendMessage(WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(pane->GetHScrollBar().m_hWnd));
  };
  for (int i = 0; i < 30; i++) scroll(SB_LINELEFT);
  const int back = chart->GetFirstBar();
  ASSERT_EQ(back, newest - 30);
  const ZephHistData first = *chart->GetObj().GetBar(chart->GetObj().GetFirst());

  SendHistory(pane, "2330.TW");
  Pump();
  EXPECT_EQ(chart->GetFirstBar(), back) << "history of the chart's series";
  const ZephHistData again = *chart->GetObj().GetBar(chart->GetObj().GetFirst());
  EXPECT_EQ(again.date, first.date);
  chart->Refresh();
  EXPECT_EQ(chart->GetFirstBar(), back) << "a data reset's reload";

  scroll(SB_RIGHT);
  const int end = chart->GetFirstBar();
  SendHistory(pane, "2330.TW");
  Pump();
  EXPECT_EQ(chart->GetFirstBar(), end) << "at the newest it stays at the newest";

  for (int i = 0; i < 30; i++) scroll(SB_LINELEFT);
  ASSERT_LT(chart->GetFirstBar(), end);
  ASSERT_TRUE(pane->SwitchFrequency(8611));  // weekly bars
  EXPECT_EQ(chart->GetFirstBar(), chart->GetScrollRange() - chart->GetVisibleBars()) << "another frequency: the newest";
}

}  // namespace
