// The user's price alerts as lines on the chart: the alert engine's change
// reaches the chart through the pane's 1134 under the alert lock, and each
// line lies at its price in the alert colour.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../symbolwin/TickPaneFixture.h"
#include "KorrProxy.h"
#include "MgrAlert.h"
#include "TickChartPaint.h"
#include "TickChartWnd.h"

namespace {

constexpr COLORREF kAlertColor = 0x8000FF;

// Where a change's broadcast goes in these tests: 1134 kind 3 type 36 posted to one window.
std::atomic<HWND> g_target{nullptr};
KORR_NOTIFY g_record{};
void PostAlertChange() {
  if (HWND h = g_target.load()) ::PostMessage(h, WM_USER + 110, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&g_record));
}

class TickChartAlertLinesTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    RegisterTickChartClasses();
    SetAlertMgr(&alerts);
    g_record.nKind = KORR_NOTIFY_CALL;
    g_record.nCode = 36;
    CZephAlertMgr::SetChangeNotifier(&PostAlertChange);
    pane.data.SetShowAlertPrice(1);
    Open("2330.TW", 1, 1);
    Run(1800);
    Pump();
    chart = Child<CTickChartWnd>(1);
    ASSERT_TRUE(chart && chart->m_hWnd);
    key = chart->GetStockKey();
    ASSERT_TRUE(key);
    g_target = pane.m_hWnd;
  }
  void TearDown() override {
    g_target = nullptr;
    CZephAlertMgr::SetChangeNotifier(nullptr);
    SetAlertMgr(nullptr);
    TickPaneFixture::TearDown();
    RegisterTickChildClasses();
  }
  // Pumps until the chart holds n alert prices or a time limit passes.
  bool WaitForAlerts(size_t n) {
    const DWORD start = ::GetTickCount();
    while (chart->GetAlertPrices().size() != n && ::GetTickCount() - start < 10000) Pump();
    return chart->GetAlertPrices().size() == n;
  }
  CString PriceText(int price) {
    CString s;
    s.Format("%.*f", key->GetDecimalPt(), static_cast<double>(price) / key->GetDecimalBase());
    return s;
  }
  tickchart::Areas Areas() { return ticktest::ChartAreas(chart); }
  // Rows of the price area painted across (all but its two edge pixels) in the alert colour.
  std::vector<int> AlertRows(const CRect& price) {
    chart->Invalidate(FALSE);
    chart->UpdateWindow();
    HDC dc = ::GetDC(chart->m_hWnd);
    std::vector<int> rows;
    for (int y = price.top; y < price.bottom; y++) {
      int n = 0;
      for (int x = price.left + 1; x < price.right - 1; x++) n += ::GetPixel(dc, x, y) == kAlertColor;
      if (n == price.Width() - 2) rows.push_back(y);
    }
    ::ReleaseDC(chart->m_hWnd, dc);
    return rows;
  }
  int Mid(int quarter) const {
    return chart->GetLowPrice() + (chart->GetHighPrice() - chart->GetLowPrice()) * quarter / 4;
  }
  CMgrAlert alerts;
  CTickChartWnd* chart = nullptr;
  CStockKey* key = nullptr;
};

TEST_F(TickChartAlertLinesTest, AChangeOnAnotherThreadReachesTheChartThroughThePane) {
  const CString price = PriceText(key->CheckUpperPrice(Mid(3)));
  std::thread writer([&] { EXPECT_TRUE(alerts.AddPriceAlert(key->GetIDText(), price)); });
  writer.join();  // the broadcast is posted once the map is written
  ASSERT_TRUE(WaitForAlerts(1));
  EXPECT_EQ(chart->GetAlertPrices()[0], price);
  // Only active, enabled price alerts are copied; a removal takes the line away.
  {
    CAlertLockGuard guard(alerts.AlertWLock, true);
    CZephAlertItem other;
    other.nKind = 49;
    other.strValue = "1";
    CZephAlertItem off;
    off.bEnabled = FALSE;
    off.strValue = "2";
    CZephAlertItem fired;
    fired.nState = 3;
    fired.strValue = "3";
    for (const CZephAlertItem& it : {other, off, fired}) alerts.AlertMap[key->GetIDText()].push_back(it);
  }
  chart->OnShowChild(TRUE);
  EXPECT_EQ(chart->GetAlertPrices().size(), 1u);
  EXPECT_TRUE(alerts.RemovePriceAlert(key->GetIDText(), price));
  ASSERT_TRUE(WaitForAlerts(0));
}

TEST_F(TickChartAlertLinesTest, TextsThatAreNoPriceAreRefused) {
  for (const char* text : {"", "abc", "12x", "-5", "0", "inf", "nan"})
    EXPECT_FALSE(alerts.AddPriceAlert(key->GetIDText(), text)) << text;
  EXPECT_FALSE(alerts.AddPriceAlert("", "100"));
  EXPECT_TRUE(alerts.AddPriceAlert(key->GetIDText(), "100"));
  EXPECT_FALSE(alerts.AddPriceAlert(key->GetIDText(), "100")) << "one alert per price";
}

TEST_F(TickChartAlertLinesTest, ALineLiesAtItsPriceInTheAlertColour) {
  const tickchart::Areas a = Areas();
  ASSERT_TRUE(AlertRows(a.price).empty());
  const int high = key->CheckUpperPrice(Mid(3)), low = key->CheckLowerPrice(Mid(1));
  ASSERT_LT(low, high);
  ASSERT_TRUE(alerts.AddPriceAlert(key->GetIDText(), PriceText(high)));
  ASSERT_TRUE(alerts.AddPriceAlert(key->GetIDText(), PriceText(low)));
  ASSERT_TRUE(WaitForAlerts(2));
  CClientDC dc(chart);
  const int yHigh = chart->DrawPriceLine(&dc, key, a.price, high, kAlertColor, "", TRUE);
  const int yLow = chart->DrawPriceLine(&dc, key, a.price, low, kAlertColor, "", TRUE);
  ASSERT_LT(yHigh, yLow) << "a higher price stands higher";
  EXPECT_EQ(AlertRows(a.price), (std::vector<int>{yHigh, yLow}));
  // Off the scale: no line; the setting off: none drawn.
  EXPECT_EQ(chart->DrawPriceLine(&dc, key, a.price, chart->GetHighPrice() + 1000, kAlertColor, "", TRUE),
            static_cast<int>(0x80000000));
  pane.data.SetShowAlertPrice(0);
  EXPECT_TRUE(AlertRows(a.price).empty());
}

}  // namespace
