// A price double-clicked in a quote window reaches the active trade pane as
// an order (SendOrderToTradePane): the order entry the user sees takes its
// symbol, side, lot kind and price.
#include <gtest/gtest.h>

#include "../zephTrade/TradeTestSupport.h"
#include "RegionLibrary.h"
#include "TradeOrderForm.h"
#include "TradePaneMgr.h"

namespace {

class TradePaneFillTest : public tradetest::TradeFixture {
 protected:
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 700, NULL, NULL));
    ASSERT_TRUE(DealMgr()->Init(m_frame.GetSafeHwnd()));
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
  CTradeOrderForm* Form() {
    CTradeBar* bar = m_panes.FindTradePane(CTradePaneMgr::kFirstPane)->GetTradeBar();
    return bar ? bar->GetActiveOrderForm() : nullptr;
  }

  HINSTANCE m_oldResource = nullptr;
  CFrameWnd m_frame;
  CTradePaneMgr m_panes;
};

TEST_F(TradePaneFillTest, TheOrderEntryTakesTheDoubleClickedPriceWithoutATradeLogin) {
  ASSERT_NE(Form(), nullptr);
  struct Case {
    UINT command;
    char side;
    int tradeType;
    double price;
  } cases[] = {{6730, 'S', 0, 1020.0}, {6729, 'B', 0, 1030.0}, {6728, 'S', 1, 1015.0}, {6727, 'B', 1, 1025.0}};
  for (const Case& c : cases) {
    COrder order;
    order.m_strSymbolID = "2330.TW";
    order.m_cBS = c.side;
    order.m_nTradeType = c.tradeType;
    order.m_dPrice = c.price;
    ASSERT_TRUE(m_panes.SendOrderToTradePane(c.command, &order, -1));
    COrder shown;
    Form()->BuildOrder(shown);
    EXPECT_EQ(shown.m_strSymbolID, CString("2330.TW")) << c.command;
    EXPECT_EQ(shown.m_cBS, c.side) << c.command;
    EXPECT_EQ(shown.m_nTradeType, c.tradeType) << c.command;
    EXPECT_DOUBLE_EQ(shown.m_dPrice, c.price) << c.command;
  }
}

}  // namespace
