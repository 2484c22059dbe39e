// The order detail in the program's trade tab: after an order is sent from
// the trade pane, 委託查詢's detail button (6914) on its row opens the detail
// window with the broker's detail rows.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <string>

#include <AppWiring.h>
#include <MainFrame.h>
#include <QueryViews.h>
#include <QuillSim.h>
#include <TradeView.h>
#include <TradePaneTSID.h>
#include <QuickReportModeData.h>
#include <ReportPaneHosts.h>
#include <detail/OrderDetailDlg.h>
#include <detail/ViewNabbDetailDlg.h>
#include <sim/Broker.h>
#include <zwin/PaintHooks.h>

#include "DialogDriver.h"
#include "TradeFrameFixture.h"

namespace {

// The base fixture supplies the frame, so the trade and order detail services are wired only after
// its set-up and unhooked before its teardown. A test then drives the real path from pane to order
// query to detail window.
class OrderDetailRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "ORDERDETAIL"; }
  void SetUp() override {
    TradeFrameTest::SetUp();
    WireTradeServices();
    WireOrderDetails();
  }
  void TearDown() override {
    // These openers and the finder are set outside the fixture object, so they are cleared here;
    // otherwise they would stay in place for whatever test runs next.
    SetOrderDetailOpeners(nullptr, nullptr);
    CReportPaneHost::SetOrderDetailOpener(nullptr);
    SetTradePaneMgrFinder(nullptr);
    TradeFrameTest::TearDown();
  }
};

TEST_F(OrderDetailRunTest, TheOrderRowsDetailButtonOpensTheBrokersDetail) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  SendFromPane(f);
  ASSERT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u);
  OpenOrderQuery(f);
  auto* view = dynamic_cast<CViewWendStockQueryOrder*>(trade->GetTabView(1));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->GetRowOrders().size(), 1u);

  // The driver's callback fills these while the window is open. If it never reaches a detail
  // window they stay at -1 and the checks below fail.
  int rows = -1, mode = -1;
  CString line2;
  mkdir((std::string(ZEPH_TEST_BINARY_DIR) + "/shots").c_str(), 0755);
  const std::string shot = std::string(ZEPH_TEST_BINARY_DIR) + "/shots/order-detail.png";
  {
    // The driver has to exist before the click: the check right after the click already expects
    // its callback to have run.
    dlgtest::Driver d({[&](HWND h) {
      auto* dlg = dynamic_cast<CViewNabbDetailDlg*>(CWnd::FromHandlePermanent(h));
      if (dlgtest::Driver::Waiting(dlg && !dlg->IsQueryPending())) return;
      if (!dlg) return;
      rows = dlg->GetGrid()->GetRecords()->GetCount();
      mode = dlg->GetMode();
      line2 = dlg->GetHeader()->GetLine(2);
      // RDW_UPDATENOW paints at once, so the picture shows the rows that have just arrived.
      dlg->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
      zwin::WriteWindowPng(h, shot.c_str());
      // Everything needed is copied out before this click, since the dialog must not be touched
      // after it closes.
      dlgtest::Click(h, CViewNabbDetailDlg::IDC_CLOSE);
    }});
    ClickRowButton(view, 0, 6914);
    EXPECT_EQ(d.Ran(), 1u) << "the detail window opened";
  }
  EXPECT_EQ(mode, 0) << "a securities order's detail";
  EXPECT_GE(rows, 1) << "the broker's detail rows";
  EXPECT_NE(line2.Find(view->GetRowOrders()[0]->m_strOrderNo), -1);
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u) << "the detail sends nothing";
}

// The quick report pane's detail command on a row of its orders task opens
// the order's query-detail dialog on a copy of the order, with the broker's steps.
TEST_F(OrderDetailRunTest, TheQuickReportPanesDetailCommandOpensTheOrdersSteps) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  SendFromPane(f);
  OpenOrderQuery(f);
  auto* view = dynamic_cast<CViewWendStockQueryOrder*>(trade->GetTabView(1));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->GetRowOrders().size(), 1u);
  auto order = std::make_shared<COrder>(*view->GetRowOrders()[0]);

  CQuickReportPane pane;
  CQuickReportModeData data;  // layout 0: the stock orders
  // The pane keeps a pointer to this stack object, so its window is destroyed at the end of the
  // test, while the data still exists.
  pane.GetQuickImpl()->m_pTestData = &data;
  ASSERT_TRUE(pane.CreatePane(f, 4001));
  EXPECT_FALSE(pane.OpenOrderDetail(0)) << "no row yet";
  pane.ShowWindow(SW_SHOW);
  // The answer arrives through the message queue, so the row is there only after the pump.
  pane.RefreshTradeService();
  tradeframe::Pump();
  ASSERT_EQ(pane.GetTask(FALSE)->GetDisplayRowCount(), 1) << "the broker's answer of the day's orders";

  int steps = -1;
  double last = -1;
  const COrder* shown = nullptr;
  CString tsid;
  {
    dlgtest::Driver d({[&](HWND h) {
      auto* dlg = dynamic_cast<COrderDetailDlg*>(CWnd::FromHandlePermanent(h));
      if (dlgtest::Driver::Waiting(dlg && !dlg->IsQueryPending())) return;
      if (!dlg) return;
      steps = dlg->GetGrid()->GetRecords()->GetCount();
      // The newest step is the last record; without records, or with another record type, `last`
      // stays -1.
      if (auto* rec = steps > 0 ? dynamic_cast<CDetailRec*>(dlg->GetGrid()->GetRecords()->GetAt(steps - 1)) : nullptr)
        last = rec->GetRemaining();
      shown = dlg->GetOrder();
      tsid = GetWindowTradePaneTSID(dlg);
      dlgtest::Click(h, COrderDetailDlg::IDC_CLOSE);
    }});
    EXPECT_TRUE(pane.OpenOrderDetail(0));
    EXPECT_EQ(d.Ran(), 1u) << "the detail dialog opened";
  }
  EXPECT_GE(steps, 1) << "the broker's steps";
  EXPECT_NE(shown, order.get()) << "the dialog works on a copy";
  EXPECT_EQ(tsid, "SIMS") << "the dialog's trading date is the active trade pane's service's";
  // The dialog counts in trading units, and the lower bound of 1 avoids a division by zero. With a
  // volume of 3000, 1000 matched and a unit of 1000, 2 must remain.
  const int unit = std::max(1, order->GetVolUnit());
  EXPECT_EQ(last, (order->m_nVol - order->m_nMatchVol) / unit) << "what the fills left";
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u) << "the detail sends nothing";
  pane.DestroyWindow();
}

}  // namespace
