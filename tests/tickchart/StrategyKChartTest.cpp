// The strategy order list's K chart on the simulated market: made by class
// name with no pane above it, it shows the index's bars from the trading
// library's key pool, follows that manager's notices for its own symbol
// only, and gives its pool reference and notice entry back when it goes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <FrequencyUtility.h>

#include "../VeltProxy/VeltTestSupport.h"
#include "../support/RegionResources.h"
#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "StockMgr2.h"
#include "StrategyKChart.h"
#include "TAObj.h"
#include "TickPMSChartWnd.h"
#include "zephStock.h"
#include "zwin/Path.h"

namespace {

class StrategyKChartTest : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    market_->GetClock().SetStepped(velttest::Tw(20260114, 100000));
    market_->Step();
    CStockKey::fnSetStockFileFolder(zwin::ToWinPath(stockDir.path() + "/Stock").c_str());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    scheme.LoadStyle(0);
    saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    ASSERT_TRUE(StockMgr()->Create());
    ASSERT_TRUE(StockMgr()->Init());
    // The quote manager's relay: every notice through the trading library's stock manager.
    notify = std::make_unique<velttest::NotifyWindow>([](int kind, const unsigned char* rec) {
      ::SendMessageA(StockMgr()->GetSafeHwnd(), WM_USER + 100, kind, reinterpret_cast<LPARAM>(rec));
    });
    ASSERT_TRUE(VeltSInit(notify->hwnd(), 1, "app", "", 3));
    ASSERT_TRUE(host.CreateEx(0, NULL, "strategyHost", WS_POPUP | WS_VISIBLE, 0, 0, 900, 400, NULL, NULL));
  }
  void TearDown() override {
    if (chart && chart->GetSafeHwnd()) chart->DestroyWindow();
    chart.reset();
    if (host.m_hWnd) host.DestroyWindow();
    StockMgr()->Fini();
    notify.reset();
    zephStockFini();
    CStockKey::fnSetStockFileFolder(nullptr);
    GetDrawHelperHooks() = saved;
    MarketFixture::TearDown();
  }
  // The chart as the strategy order list makes it.
  CStrategyKChart* Make() {
    RegisterTickVariantClasses();
    CRuntimeClass* cls = CRuntimeClass::FromName("CStrategyKChart");
    if (!cls) return nullptr;
    chart.reset(dynamic_cast<CStrategyKChart*>(cls->CreateObject()));
    if (!chart || !chart->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 700, 300), &host,
                                 CStrategyKChart::kCtrlID))
      return nullptr;
    Pump();
    return chart.get();
  }
  // A tick-list notice (kind 6) of a symbol and series code.
  static void TickListNotice(CWnd* w, const char* id, int16_t code) {
    unsigned char rec[64] = {};
    std::strncpy(reinterpret_cast<char*>(rec), id, 20);
    std::memcpy(rec + 20, &code, sizeof code);
    w->SendMessage(WM_USER + 100, 6, reinterpret_cast<LPARAM>(rec));
  }

  zephtest::TempDir stockDir;
  CColorScheme scheme;
  DrawHelperHooks saved;
  std::unique_ptr<velttest::NotifyWindow> notify;
  CWnd host;
  std::unique_ptr<CStrategyKChart> chart;
};

TEST_F(StrategyKChartTest, ShowsTheIndexDayBarsAndGivesItsReferencesBack) {
  const int refs = StockMgr()->GetStockKeyRefCount(CStrategyKChart::kSymbol);
  const int windows = StockMgr()->GetNotifyWndCount();
  CStrategyKChart* w = Make();
  ASSERT_TRUE(w) << "found by class name and created";
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount(CStrategyKChart::kSymbol), refs + 1);
  EXPECT_EQ(StockMgr()->GetNotifyWndCount(), windows + 1);
  ASSERT_TRUE(w->GetStockKey());
  EXPECT_STREQ(w->GetStockKey()->GetIDText(), "TSE.TW");
  EXPECT_EQ(w->Refresh(0), 8) << "day bars by default";
  const CTAObj* m = w->GetTAObj();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->GetFreq(), 8);
  const int n = m->GetExistingBarCount(), v = w->GetVisibleBars();
  ASSERT_GT(n, v) << "the index's history is longer than the window";
  EXPECT_EQ(v, CTickKWnd::GetBarCount(w->GetChartRect().Width()));
  EXPECT_EQ(w->GetLastBar(), n + 1) << "two empty slots right of the newest bar";
  EXPECT_FALSE(w->CanUseTool(-1)) << "no drawing tool works on it";

  w->DestroyWindow();
  chart.reset();
  EXPECT_EQ(StockMgr()->GetNotifyWndCount(), windows);
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount(CStrategyKChart::kSymbol), refs);
}

TEST_F(StrategyKChartTest, ANoticeOfAnotherSymbolLeavesTheBarsAlone) {
  CStrategyKChart* w = Make();
  ASSERT_TRUE(w);
  // Five-minute bars asked for behind the chart's back: only a reload shows them.
  w->GetSettings().SetFreq(3);
  TickListNotice(w, "2330.TW", 1);
  EXPECT_EQ(w->GetTAObj()->GetFreq(), 8);
  TickListNotice(w, "TSE.TW", 1);
  EXPECT_EQ(w->GetTAObj()->GetFreq(), 3) << "its own symbol's tick list reloads";
  EXPECT_GT(w->GetTAObj()->GetDataCount(), 0);
}

TEST_F(StrategyKChartTest, MinuteBarsFollowTheMarketThroughTheTradingLibrary) {
  CStrategyKChart* w = Make();
  ASSERT_TRUE(w);
  w->SendMessage(WM_COMMAND, CFrequencyUtility::SwitchKChartPopupID(2));
  ASSERT_EQ(w->GetTAObj()->GetFreq(), 2) << "the one-minute command";
  const int before = w->GetTAObj()->GetExistingBarCount();
  Run(300);
  Pump();
  EXPECT_GE(w->GetTAObj()->GetExistingBarCount(), before + 4) << "five minutes of the index's trades";
}

}  // namespace
