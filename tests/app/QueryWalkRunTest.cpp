// What a user walking the trade tab's account queries sees of one order: in
// 委託查詢 and its detail window the order's time is the exchange's clock
// (as the reports show it), its state is in the system's words, and the
// detail window opens centred on the frame it was opened from.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include <MainFrame.h>
#include <QueryViews.h>
#include <QuillSim.h>
#include <TradeView.h>
#include <detail/ViewNabbDetailDlg.h>
#include <ZephtRecItemButton.h>
#include <sim/Broker.h>

#include "DialogDriver.h"
#include "TimeZoneScope.h"
#include "TradeFrameFixture.h"

namespace {

class QueryWalkRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "QUERYWALK"; }
  void SetUp() override {
    TradeFrameTest::SetUp();
    WireOrderDetails();
  }
  void TearDown() override {
    SetOrderDetailOpeners(nullptr, nullptr);
    TradeFrameTest::TearDown();
  }
};

TEST_F(QueryWalkRunTest, AFilledOrdersDetailOpensOverTheFrameOnTheExchangesClock) {
  // A machine on UTC: the stepped market's 10:00 in Taipei is 02:00 there.
  zephtest::TimeZoneScope zone("UTC");
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  f->MoveWindow(200, 100, 1200, 800);
  SendFromPane(f);
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(QuillSimBroker()->ForceFill(sent[0].number, sent[0].request.quantity, sent[0].limit));
  OpenOrderQuery(f);
  auto* view = dynamic_cast<CViewWendStockQueryOrder*>(trade->GetTabView(1));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->GetRowOrders().size(), 1u);
  CXTPReportRecord* row = view->GetGrid()->GetRecords()->GetAt(0);
  EXPECT_EQ(row->GetItem(3)->GetCaption(nullptr), "10:00:00");
  EXPECT_EQ(row->GetItem(11)->GetCaption(nullptr), "全部成交");

  CRect frame, dlgRect;
  f->GetWindowRect(&frame);
  CString line1;
  std::vector<CString> states;
  {
    dlgtest::Driver d({[&](HWND h) {
      auto* dlg = dynamic_cast<CViewNabbDetailDlg*>(CWnd::FromHandlePermanent(h));
      if (dlgtest::Driver::Waiting(dlg && !dlg->IsQueryPending())) return;
      if (!dlg) return;
      ::GetWindowRect(h, &dlgRect);
      line1 = dlg->GetHeader()->GetLine(1);
      CXTPReportRecords* recs = dlg->GetGrid()->GetRecords();
      for (int i = 0; i < recs->GetCount(); ++i) states.push_back(recs->GetAt(i)->GetItem(7)->GetCaption(nullptr));
      dlgtest::Click(h, CViewNabbDetailDlg::IDC_CLOSE);
    }});
    ClickRowButton(view, 0, 6914);
    ASSERT_EQ(d.Ran(), 1u) << "the detail window opened";
  }
  EXPECT_LE(std::abs(dlgRect.CenterPoint().x - frame.CenterPoint().x), 1) << "centred on the frame";
  EXPECT_LE(std::abs(dlgRect.CenterPoint().y - frame.CenterPoint().y), 1);
  EXPECT_EQ(line1, "2026/01/05 10:00:00");
  // The order's row says its state, the fill's row the fill.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], "全部成交");
  EXPECT_EQ(states[1], "成交");
}

TEST_F(QueryWalkRunTest, ARestingOrdersButtonsAllShowInTheirColumn) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  SendFromPane(f);
  OpenOrderQuery(f);
  auto* view = dynamic_cast<CViewWendStockQueryOrder*>(trade->GetTabView(1));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->GetRowOrders().size(), 1u);
  CZephtReportCtrl* grid = view->GetGrid();
  grid->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  auto* item = dynamic_cast<CZephtRecItemTextButtons*>(grid->GetRecords()->GetAt(0)->GetItem(0));
  ASSERT_TRUE(item && item->GetButtons());
  const CRect column = grid->GetColumns()->GetAt(0)->GetRect();
  // Cancel, change price, take off volume and the detail: each where a click finds it.
  ASSERT_EQ(item->GetButtons()->GetSize(), 4);
  for (int i = 0; i < item->GetButtons()->GetSize(); ++i) {
    const ZephtRecButton* b = item->GetButtons()->GetAt(i);
    EXPECT_FALSE(b->rc.IsRectEmpty()) << b->nCmdID;
    EXPECT_LE(b->rc.right, column.right) << b->nCmdID << " lies past its column";
  }
}

}  // namespace
