// The shell on the real trading services: the main frame's trade-pane manager
// behind the status bar's trade buttons, and the wired exchange flags and
// emerging-stock unit.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "AppWiring.h"
#include "BrokerSettingsScope.h"
#include "DealMgr.h"
#include "MainFrame.h"
#include "QuoteCellHooks.h"
#include "TempDir.h"
#include "TradeSvcSettings.h"
#include "TradeUtil.h"
#include "sim/Symbol.h"
#include "zephStock.h"
#include "zwin/Path.h"
#include "RegionLibrary.h"
#include "MessagePump.h"

namespace {

using zephtest::PumpMessages;

class TradeWiringTest : public testing::Test {
 protected:
  void SetUp() override {
    region = zephtest::RegionLibrary();
    ASSERT_NE(region, nullptr);
    oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(region);
  }
  void TearDown() override {
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    delete frame;
    AfxSetResourceHandle(oldResource);
  }
  HMODULE region = nullptr;
  HINSTANCE oldResource = nullptr;
  CMainFrame* frame = nullptr;
};

TEST_F(TradeWiringTest, StatusBarTradeButtonsWorkTheFramesPaneManager) {
  frame = new CMainFrame(nullptr, "1.0");
  ASSERT_TRUE(frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)));
  CTradePaneMgr* mgr = frame->GetTradePaneMgr();
  EXPECT_EQ(frame->GetDockingPaneManager(), mgr);
  mgr->AddTradePane(1, 1, "SIM", "證券");
  mgr->AddTradePane(2, 3, "FUT", "期貨");
  mgr->AddTradePane(7, 2, "SIM", "回報");
  CXTPDockingPane* pTrade = mgr->CreatePane(IDP_TRADE_PANE_ACTIVE, CRect(0, 0, 200, 200), xtpPaneDockRight);
  CXTPDockingPane* pReport = mgr->CreatePane(IDP_TRADE_PANE_REPORT, CRect(0, 0, 200, 200), xtpPaneDockBottom);
  ASSERT_TRUE(frame->CreateTradeButtons());

  CMainStatusBar& bar = frame->GetStatusBar();
  CTradeButtonsPane* pane = bar.GetTradeButtonsPane();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetDockingPaneManager(), mgr);
  // Kinds 1 and 3 count two order-entry panes: the switch button names the active one.
  ASSERT_NE(pane->GetButton(ID_TRADE_SWITCH), nullptr);
  EXPECT_TRUE(pane->GetButton(ID_TRADE_REPORT)->IsWindowEnabled());
  CString caption;
  pane->GetButton(ID_TRADE_SWITCH)->GetWindowText(caption);
  EXPECT_EQ(caption, " 證券 ▼ ");
  mgr->SetActiveTradePane(2);
  pane->UpdateCaptions();
  pane->GetButton(ID_TRADE_SWITCH)->GetWindowText(caption);
  EXPECT_EQ(caption, " 期貨 ▼ ");

  // The toggle button acts on the frame's docking pane 6600.
  pane->GetButton(ID_TRADE_TOGGLE)->SendMessage(BM_CLICK);
  PumpMessages();
  EXPECT_FALSE(pTrade->IsShown());
  pane->GetButton(ID_TRADE_TOGGLE)->SendMessage(BM_CLICK);
  PumpMessages();
  EXPECT_TRUE(pTrade->IsShown());

  // Hiding the buttons parks the report pane in dock mode 3; showing them restores it.
  bar.ShowTradeButtons(FALSE, 3, TRUE);
  EXPECT_EQ(mgr->GetDockMode(IDP_TRADE_PANE_REPORT), 3);
  EXPECT_FALSE(pReport->IsShown());
  EXPECT_FALSE(pTrade->IsShown());
  bar.ShowTradeButtons(TRUE, 3, TRUE);
  EXPECT_EQ(mgr->GetDockMode(IDP_TRADE_PANE_REPORT), 0);
  EXPECT_TRUE(pReport->IsShown());
  EXPECT_TRUE(pTrade->IsShown());
}

class EmergingAttr : public CStockAttr {
 public:
  EmergingAttr() {
    m_copy.id = "6488.TW";
    m_copy.typeCode = 12;
    SetSymbol(nullptr, &m_copy);
  }

 private:
  sim::Symbol m_copy;
};

TEST(TradeServicesWiringTest, ExchangeFlagsAndEmergingUnitComeFromTheTradingServices) {
  WireTradeServices();
  EmergingAttr attr;
  const HINSTANCE resources = AfxGetResourceHandle();  // the unit is the region's word
  AfxSetResourceHandle(zephtest::RegionLibrary());
  EXPECT_EQ(GetQuoteCellHooks().fnEmergingUnitText(&attr), "股");
  AfxSetResourceHandle(resources);

  zephtest::BrokerSettingsScope broker(
      "<Service id='SIM' type='1' markets='1'><Exchange id='HK' number='2'><Info key='12' value='6'/></Exchange>"
      "</Service>");
  ASSERT_TRUE(broker.ok());
  CDealMgr::SetActServiceTSID("SIM");
  EXPECT_EQ(CTradeUtil::GetExchangeInfoFlag(2, "12XX", 2), 6);
  EXPECT_EQ(CTradeUtil::GetExchangeInfoFlag(3, "12XX", 2), 0);
  CDealMgr::SetActServiceTSID("OTHER");
  EXPECT_EQ(CTradeUtil::GetExchangeInfoFlag(2, "12XX", 2), 0);

  CDealMgr::SetActServiceTSID("");
  CTradeUtil::SetExchangeInfoSource(nullptr);
  ResetQuoteCellHooks();
}

}  // namespace
