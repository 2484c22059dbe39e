#pragma once
// The trade panes of a plain frame over the simulated broker: the region's
// resources, the trading library started on the frame, the services a test
// names logged in, then the panes made and the first one active.
#include <gtest/gtest.h>

#include <vector>

#include "../zephTrade/TradeTestSupport.h"
#include "RegionLibrary.h"
#include "TradePaneMgr.h"

namespace tradetest {

class TradePaneFixture : public TradeFixture {
 protected:
  // The services logged in before the panes are made.
  virtual std::vector<const char*> Services() const { return {}; }
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 700, NULL, NULL));
    ASSERT_TRUE(DealMgr()->Init(m_frame.GetSafeHwnd()));
    for (const char* tsid : Services()) LogIn(tsid);
    CTradePaneMgr::BarProps props;
    props.load = [](int, int& visible, int&) { visible = 1; };
    ASSERT_TRUE(m_panes.CreateTradePanes(&m_frame, props));
    ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane));
  }
  void TearDown() override {
    m_panes.SavePaneState();
    DealMgr()->Term();
    CDealMgr::SetActServiceTSID("");
    m_frame.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
    TradeFixture::TearDown();
  }

  HINSTANCE m_oldResource = nullptr;
  CFrameWnd m_frame;
  CTradePaneMgr m_panes;
};

}  // namespace tradetest
