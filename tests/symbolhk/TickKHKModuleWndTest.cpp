// The Hong Kong page's K-line chart: its frequency commands and their state.
#include <gtest/gtest.h>

#include <FrequencyUtility.h>

#include <memory>

#include "HKBoxFixture.h"
#include "InspectorTool.h"
#include "PaneWnd.h"
#include "TAObj.h"
#include "TickChild.h"
#include "TickKHKModuleWnd.h"
#include "TickModeData.h"
#include "ToolMgr.h"
#include "zephStock.h"

namespace {

class TickKHKModuleWndTest : public hktest::HKBoxFixture {
 protected:
  void SetUp() override {
    HKBoxFixture::SetUp();
    saved = GetPaneHooks();
    GetPaneHooks().fnMainToolMgr = [this](CWnd*) { return &tools; };
  }
  void TearDown() override {
    HKBoxFixture::TearDown();
    GetPaneHooks() = saved;
  }
  void DestroyBox() override {
    if (chart && chart->m_hWnd) chart->DestroyWindow();
    chart.reset();
  }
  std::unique_ptr<CTickKHKModuleWnd> chart;
  CToolMgr tools;
  PaneHooks saved;
};

TEST_F(TickKHKModuleWndTest, AFrequencyCommandReloadsTheBarsAndTheShownOneChangesNothing) {
  OpenHk("0700.HK", TRUE);
  m_hk.data.SetFreqType(8);
  chart = MakeBox<CTickKHKModuleWnd>("CTickKHKModuleWnd");
  ASSERT_TRUE(chart);
  chart->MoveWindow(0, 0, 500, 300);
  chart->OnShowChild(TRUE);
  ASSERT_GT(chart->GetTAObj()->GetDataCount(), 0);
  EXPECT_EQ(chart->GetTAObj()->GetFreq(), 8);

  chart->SendMessage(WM_COMMAND, 8611);  // week
  EXPECT_EQ(m_hk.data.GetFreqType(), 9);
  EXPECT_EQ(chart->GetTAObj()->GetFreq(), 9);
  const int first = chart->GetFirstBar();
  chart->SendMessage(WM_COMMAND, 8611);
  EXPECT_EQ(chart->GetFirstBar(), first);

  // Frequencies above 10 need the symbol's adjusted history.
  const BOOL adjusted = m_hk.GetStockKey()->IsAdjustDataAvailable();
  for (UINT id = 8602; id <= 8615; id++) {
    const int t = CFrequencyUtility::SwitchFrequencyType(id);
    if (t == 0) continue;
    EXPECT_EQ(chart->IsHKFreqEnabled(id), t <= 10 || adjusted) << id;
  }
  // It always draws its chart, whatever the symbol's quotes.
  EXPECT_TRUE(chart->CanShowKChart());
  // Trades of a Hong Kong share need the exchange's real-time rights (none here): days instead.
  m_hk.data.SetFreqType(1);
  EXPECT_EQ(chart->GetKFreq(m_hk.GetStockKey(), &m_hk.data), 8);
  auto tw = NewKey("2330.TW");
  EXPECT_EQ(chart->GetKFreq(tw.get(), &m_hk.data), 1);
}

// Tools only while the main frame's page in use has a live active pane.
TEST_F(TickKHKModuleWndTest, ToolsNeedALiveActivePaneOfThePageInUse) {
  RegisterInspectorTool(tools);
  OpenHk("0700.HK", TRUE);
  chart = MakeBox<CTickKHKModuleWnd>("CTickKHKModuleWnd");
  ASSERT_TRUE(chart);
  chart->MoveWindow(0, 0, 500, 300);
  chart->ShowWindow(SW_SHOW);
  chart->OnShowChild(TRUE);
  const TickChildHooks savedTick = GetTickChildHooks();
  CWnd gone;  // a pane whose window is already destroyed
  const struct {
    const char* what;
    CWnd* pane;
    BOOL accepted;
  } cases[] = {{"no page document", nullptr, FALSE}, {"a destroyed pane", &gone, FALSE}, {"a live pane", &m_hk, TRUE}};
  EXPECT_FALSE(chart->CanUseTool(CToolMgr::kInspectorTool)) << "nothing wired";
  for (const auto& c : cases) {
    GetTickChildHooks().fnCurrentViewPane = [&](CWnd*) { return c.pane; };
    EXPECT_EQ(chart->IsToolPageActive(), c.accepted) << c.what;
    EXPECT_EQ(chart->CanUseTool(CToolMgr::kInspectorTool), c.accepted) << c.what;
  }
  GetTickChildHooks() = savedTick;
}

}  // namespace
