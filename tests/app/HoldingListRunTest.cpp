// The stock holdings list of a quick report pane in the running program:
// after the demo user's trade login it lists 0012345's holdings as the
// broker answers them, under the two-level header; its views show the last
// answer again without a query; a quantity link puts the selling order into
// the order form.
#include <gtest/gtest.h>
#include <windows.h>

#include <AppWiring.h>
#include <MainFrame.h>
#include <PositionListDlg.h>
#include <TradePane.h>
#include <TradePaneMgr.h>
#include <TreeReportHeader.h>
#include <XTPReportColumn.h>
#include <XTPReportRow.h>
#include <sim/Broker.h>

#include "TradeFrameFixture.h"

namespace {

class HoldingListRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "HOLDINGLIST"; }
  void SetUp() override {
    TradeFrameTest::SetUp();
    WireTradeServices();
  }
  static int VisibleColumns(CZephtReportCtrl* grid) {
    int n = 0;
    for (int i = 0; i < grid->GetColumns()->GetCount(); ++i) n += grid->GetColumns()->GetAt(i)->IsVisible() ? 1 : 0;
    return n;
  }
  // The row of a symbol's holding whose first block (cash) is not empty.
  static CXTPReportRow* CashRow(CZephtReportCtrl* grid, const char* symbol) {
    for (int i = 0; i < grid->GetRows()->GetCount(); ++i) {
      CXTPReportRow* row = grid->GetRows()->GetAt(i);
      auto* rec = dynamic_cast<CStockTradeRec*>(row->GetRecord());
      if (rec && rec->GetOrder() && rec->GetOrder()->m_strSymbolID == symbol && rec->GetOrder()->m_nHoldQ[0] > 0)
        return row;
    }
    return nullptr;
  }
};

TEST_F(HoldingListRunTest, TheHoldingsAreListedByViewAndALinkFillsTheOrderForm) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  CStockHoldingListDlg list(0);
  ASSERT_TRUE(list.Create(f, TRUE));
  list.MoveWindow(0, 0, 900, 300);
  list.ShowWindow(SW_SHOW);
  list.CheckConnection();
  tradeframe::Pump();

  CZephtReportCtrl* grid = list.GetReport();
  ASSERT_TRUE(grid && grid->GetSafeHwnd());
  ASSERT_TRUE(list.GetHandler()->GetAccount());
  EXPECT_STREQ(list.GetHandler()->GetAccount()->id, "0012345") << "the first stock account";
  // 2330.TW and 2317.TW in cash, 2317.TW on margin.
  EXPECT_EQ(grid->GetRows()->GetCount(), 3);
  auto* header = dynamic_cast<CTreeReportHeader*>(grid->GetReportHeader());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->GetDepth(), 2) << "the groups over their columns";
  EXPECT_EQ(grid->GetColumns()->GetCount(), 19);
  EXPECT_EQ(VisibleColumns(grid), 7) << "the compact columns at first";
  list.SendMessage(WM_COMMAND, IDC_POS_COLUMNS);
  EXPECT_EQ(VisibleColumns(grid), 19);

  // Another view shows the last answer again without asking the broker.
  ITSRequest* asked = list.GetPendingRequest();
  ASSERT_TRUE(list.ChangeKind(3));
  EXPECT_EQ(list.GetPendingRequest(), asked);
  EXPECT_EQ(grid->GetRows()->GetCount(), 0) << "no emerging-market holding";
  EXPECT_FALSE(list.ChangeKind(5));
  ASSERT_TRUE(list.ChangeKind(1));
  EXPECT_EQ(grid->GetRows()->GetCount(), 3);

  // The holding's quantity link: a sell of what is held, into the order form.
  CXTPReportRow* row = CashRow(grid, "2330.TW");
  ASSERT_TRUE(row);
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = grid->GetSafeHwnd();
  nm.hdr.idFrom = IDC_POS_REPORT;
  nm.hdr.code = XTP_NM_REPORT_HYPERLINK;
  nm.pRow = row;
  nm.pColumn = grid->GetColumns()->Find(1);
  nm.nHyperlink = 0;
  ASSERT_TRUE(nm.pColumn);
  list.SendMessage(WM_NOTIFY, IDC_POS_REPORT, reinterpret_cast<LPARAM>(&nm));
  tradeframe::Pump();
  CTradePane* pane = f->GetTradePaneMgr()->FindTradePane(-1);
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->GetLastCommand(), 7125u);
  const COrder& o = pane->GetLastOrder();
  EXPECT_EQ(o.m_strSymbolID, CString("2330.TW"));
  EXPECT_EQ(o.m_cBS, 'S');
  EXPECT_EQ(o.m_nVol, 2000);
  EXPECT_GT(o.m_dPrice, 0) << "the market's price for a sell";
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), 0u) << "nothing sent without the user's own send";

  // Losing the trading connection empties the list.
  DealMgr()->UpdateAccount("SIMS", 1);
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
  obj->SetConnState(0);
  obj->Release();
  list.CheckConnection();
  EXPECT_EQ(grid->GetRows()->GetCount(), 0);
  EXPECT_FALSE(list.GetHandler()->GetAccount());
}

}  // namespace
