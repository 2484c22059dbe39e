// The account-query views in the program's trade tab, over the install
// image's simulated broker: after the trade login, an order sent from the
// trade pane shows in 證券下單 → 委託查詢 when the frame opens the query page
// for it (1375), and 帳務 opens on its tab container of holdings, orders and
// fills.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>

#include <DealMgr.h>
#include <FrameMgr.h>
#include <MainFrame.h>
#include <MgrQuill.h>
#include <QueryViews.h>
#include <QuillProxy2.h>
#include <QuillSim.h>
#include <StockMgr2.h>
#include <TradeView.h>
#include <VeltSim.h>
#include <sim/Broker.h>
#include <sim/Market.h>
#include <zwin/PaintHooks.h>

#include "../sim/SimTestSupport.h"
#include "DialogDriver.h"
#include "FrameMgrFakes.h"
#include "InstallImage.h"
#include "ScenarioUniverse.h"
#include "TradeFrameFixture.h"

namespace {

using tradeframe::Pump;

class TradeQueryViewsTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "TRADEQUERY"; }
};

TEST_F(TradeQueryViewsTest, AnOrderSentFromTheTradePaneShowsInTheOrderQuery) {
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  CMainFrame* f = m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
  ASSERT_TRUE(f);
  f->MoveWindow(0, 0, 1200, 800);
  f->ShowWindow(SW_SHOW);
  TradeLogIn("SIMS");
  ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
  f->SendMessage(WM_COMMAND, 6469);
  CZephtView* trade = f->GetTradeView();
  ASSERT_TRUE(trade && trade->GetSafeHwnd());
  f->SendMessage(WM_COMMAND, 500);
  Pump();

  // The trade pane sends (action -1, a heap order the frame's side frees); the library asks first.
  auto* order = new COrder;
  order->m_strTSID = "SIMS";
  order->m_strAccount = "0012345";
  order->m_strSymbolID = "2330.TW";
  order->m_cBS = 'B';
  order->m_dPrice = Bid("2330.TW", 2);
  order->m_nVol = 1000;
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    f->SendMessage(WM_TRADE_ACTION, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(order));
  }
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(sent.size(), 1u);

  // The query page of the order: group 0, tab 1, the order for its account.
  auto* request = new CTradeOrderRequest;
  request->pOrder = new COrder;
  request->pOrder->m_strAccount = "0012345";
  f->SendMessage(WM_OPEN_TRADE_QUERY, MAKELONG(0, 1), reinterpret_cast<LPARAM>(request));
  Pump();
  ASSERT_EQ(trade->GetCurSel(), 1);
  auto* view = dynamic_cast<CViewWendStockQueryOrder*>(trade->GetTabView(1));
  ASSERT_TRUE(view) << "委託查詢 is the securities order view";
  EXPECT_EQ(trade->GetActiveViewWnd(), view->GetSafeHwnd());
  ASSERT_TRUE(view->GetSelectedAccount());
  EXPECT_STREQ(view->GetSelectedAccount()->id, "0012345");
  std::vector<const COrder*> rows = view->GetRowOrders();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_strOrderNo, CString(sent[0].number.c_str()));
  EXPECT_GE(view->GetQueryCount(), 1);
  // As the user sees it: the title bar, the selector and buttons, the row, the footer.
  f->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
  Pump();
  EXPECT_TRUE(view->HasBottomBar()) << "the service's footer for the view";
  mkdir((std::string(ZEPH_TEST_BINARY_DIR) + "/shots").c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(f->m_hWnd, (std::string(ZEPH_TEST_BINARY_DIR) + "/shots/order-query.png").c_str()));

  // 帳務: a tab container of holdings, orders and fills.
  f->SendMessage(WM_COMMAND, 504);
  Pump();
  auto* box = dynamic_cast<CViewTabContainer*>(trade->GetTabView(0));
  ASSERT_TRUE(box);
  ASSERT_EQ(box->GetTabCount(), 3);
  EXPECT_TRUE(dynamic_cast<CViewWendStockHolding*>(box->GetTabView(0)));
  EXPECT_TRUE(dynamic_cast<CViewWendStockQueryOrder*>(box->GetTabView(1)));
  EXPECT_TRUE(dynamic_cast<CViewWendStockQueryMatch*>(box->GetTabView(2)));
  EXPECT_EQ(trade->GetActiveCaption(), CString("庫存"));
  f->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
  Pump();
  EXPECT_TRUE(zwin::WriteWindowPng(f->m_hWnd, (std::string(ZEPH_TEST_BINARY_DIR) + "/shots/accounts-tab.png").c_str()));
}

}  // namespace
