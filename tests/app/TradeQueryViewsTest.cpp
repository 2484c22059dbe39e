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
#include <string>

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
#include <XTPReportRow.h>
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
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);

  SendFromPane(f);
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(sent.size(), 1u);

  OpenOrderQuery(f);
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

// A report makes 委託查詢 ask again: the answer's rows keep the order the
// user chose focused and selected.
TEST_F(TradeQueryViewsTest, AReportKeepsTheChosenOrderInTheOrderQuery) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  const double price = Bid("2303.TW", 4);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(SendStockOrder("0012345", "2303.TW", 'B', price, 1000), 0);
  OpenOrderQuery(f);
  auto* view = dynamic_cast<CViewWendStockQueryOrder*>(trade->GetTabView(1));
  ASSERT_TRUE(view);
  CZephtReportCtrl* grid = view->GetGrid();
  ASSERT_EQ(grid->GetRows()->GetCount(), 3);
  auto numberAt = [](CXTPReportRow* row) {
    auto* rec = row ? dynamic_cast<CStockTradeRec*>(row->GetRecord()) : nullptr;
    return rec && rec->GetOrder() ? std::string(rec->GetOrder()->m_strOrderNo.GetString()) : std::string();
  };
  grid->SetFocusedRow(grid->GetRows()->GetAt(1));
  const std::string chosen = numberAt(grid->GetFocusedRow());
  ASSERT_FALSE(chosen.empty());

  // A new order and its report: the view asks for the orders again.
  ASSERT_EQ(SendStockOrder("0012345", "2303.TW", 'B', price, 1000), 0);
  QUILL_NOTIFY_RECORD rec{};
  std::strcpy(rec.serviceId, "SIMS");
  std::strcpy(rec.account, "0012345");
  rec.nAccountKind = 1;
  std::strncpy(rec.order.number, QuillSimBroker()->Orders("0012345").back().number.c_str(), sizeof rec.order.number - 1);
  const int asked = view->GetQueryCount();
  view->SendMessage(WM_TRADE_NOTIFY, QUILL_NOTIFY_ORDER, reinterpret_cast<LPARAM>(&rec));
  Pump();
  ASSERT_GT(view->GetQueryCount(), asked) << "the report asked again";
  ASSERT_EQ(grid->GetRows()->GetCount(), 4);
  EXPECT_EQ(numberAt(grid->GetFocusedRow()), chosen);
  ASSERT_EQ(grid->GetSelectedRows()->GetCount(), 1);
  EXPECT_EQ(numberAt(grid->GetSelectedRows()->GetAt(0)), chosen);
}

}  // namespace
