// The account-query views over the install image's carrier, tsWend: after
// the trade login, an order sent from the trade pane comes back in 委託查詢
// through eQueryAll, is re-priced and cancelled through eModifyOrder and
// eMultiCancelOrder, and 帳務 opens on the holdings of eRtPosition; on the
// next day the order's past-day detail comes from eQueryHisOrder.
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
#include <detail/ViewNabbDetailDlg.h>
#include <sim/Broker.h>
#include <sim/Market.h>
#include <zephDoModal.h>
#include <zwin/PaintHooks.h>

#include "../sim/SimTestSupport.h"
#include "DialogDriver.h"
#include "FrameMgrFakes.h"
#include "InstallImage.h"
#include "ScenarioUniverse.h"
#include "TradeFrameFixture.h"

namespace {

using tradeframe::Pump;

class TradeWebPagesTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "TRADEWEB"; }
  // The install image's carrier: tsWend over HTTPS to the broker's web service.
  const char* Carrier() const override { return "tsWend"; }
};

TEST_F(TradeWebPagesTest, TheOrderQueryChangeCancelAndHoldingsGoOverTsWend) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  SendFromPane(f);
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(sent.size(), 1u);

  OpenOrderQuery(f);
  auto* view = dynamic_cast<CViewWendStockQueryOrder*>(trade->GetTabView(1));
  ASSERT_TRUE(view);
  std::vector<const COrder*> rows = view->GetRowOrders();
  ASSERT_EQ(rows.size(), 1u) << "the order comes back through eQueryAll";
  EXPECT_EQ(rows[0]->m_strOrderNo, CString(sent[0].number.c_str()));

  // 改價 and 刪單 through the deal manager, as the view's buttons send them.
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
  QUILLP_CHANGE_INFO ch{};
  std::strcpy(ch.number, sent[0].number.c_str());
  ch.dPrice = Bid("2330.TW", 3);
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_ChangeOrder(obj, &rq, &ch));
  ASSERT_EQ(rq->CallNoWait(), 0);
  ITSResult* r = nullptr;
  ASSERT_EQ(rq->GetResult(&r), 1);
  EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
  r->Release();
  rq->Release();
  EXPECT_NE(QuillSimBroker()->Orders("0012345")[0].limit, sent[0].limit) << "re-priced at the broker";
  QUILLP_CANCEL_INFO cc{};
  std::strcpy(cc.number, sent[0].number.c_str());
  ASSERT_TRUE(QuillPRequest_CancelOrder(obj, &rq, &cc));
  ASSERT_EQ(rq->CallNoWait(), 0);
  ASSERT_EQ(rq->GetResult(&r), 1);
  EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
  r->Release();
  rq->Release();
  obj->Release();
  EXPECT_EQ(QuillSimBroker()->Orders("0012345")[0].state, sim::OrderState::Cancelled);

  // 帳務: the holdings view of the tab container.
  f->SendMessage(WM_COMMAND, 504);
  Pump();
  auto* box = dynamic_cast<CViewTabContainer*>(trade->GetTabView(0));
  ASSERT_TRUE(box);
  EXPECT_TRUE(dynamic_cast<CViewWendStockHolding*>(box->GetTabView(0)));
  f->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
  Pump();
  mkdir((std::string(ZEPH_TEST_BINARY_DIR) + "/shots").c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(f->m_hWnd, (std::string(ZEPH_TEST_BINARY_DIR) + "/shots/tswend-holdings.png").c_str()));
}

// The detail window of a past day's order (mode 2) asks eQueryHisOrder over tsWend.
TEST_F(TradeWebPagesTest, APastDaysOrderDetailComesFromTheHistoryPage) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  SendFromPane(f);
  OpenOrderQuery(f);
  auto* view = dynamic_cast<CViewWendStockQueryOrder*>(trade->GetTabView(1));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->GetRowOrders().size(), 1u);
  COrder order(*view->GetRowOrders()[0]);
  ASSERT_FALSE(order.m_strOrderNo.IsEmpty());

  // The next trading day: the order is past (it expired with its day).
  ToNextTradingDay();
  int rows = -1, mode = -1;
  CString line2;
  {
    dlgtest::Driver d({[&](HWND h) {
      auto* dlg = dynamic_cast<CViewNabbDetailDlg*>(CWnd::FromHandlePermanent(h));
      if (dlgtest::Driver::Waiting(dlg && !dlg->IsQueryPending())) return;
      if (!dlg) return;
      rows = dlg->GetGrid()->GetRecords()->GetCount();
      mode = dlg->GetMode();
      line2 = dlg->GetHeader()->GetLine(2);
      dlgtest::Click(h, CViewNabbDetailDlg::IDC_CLOSE);
    }});
    CViewNabbDetailDlg dlg(2, &order, f);
    zephDoModal(&dlg, 0, 1, 0);
    EXPECT_EQ(d.Ran(), 1u) << "the detail window opened";
  }
  EXPECT_EQ(mode, 2);
  EXPECT_GE(rows, 1) << "the order's row of the history page";
  EXPECT_NE(line2.Find(order.m_strOrderNo), -1);
}

}  // namespace
