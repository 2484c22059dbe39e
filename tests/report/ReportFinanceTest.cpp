// The finance report: the maintenance ratios of credit positions, the
// account row's texts, and the window over the broker's routing server
// (the credit positions of a margin purchase, by fill or by position as the
// sales-menu kind chooses).
#include <gtest/gtest.h>
#include <windows.h>

#include <OrderHelper.h>
#include <OrloProxy.h>
#include <VeltSim.h>

#include <memory>
#include <string>

#include "CreditPositions.h"
#include "FinanceGridModels.h"
#include "RegionResources.h"
#include "TreeReportHeader.h"
#include "ReportBrokerDay.h"
#include "ReportFinanceQueryWnd.h"
#include "ReportHelper.h"
#include "ReportHooks.h"
#include "ReportMessages.h"
#include "ReportText.h"
#include "sim/BrokerServers.h"

namespace {

using simtest::Tw;

TEST(ReportFinanceRatio, MarginPurchasesAndShortSalesAtTheirPrice) {
  struct Case {
    int type;
    double price, shares, collateral, guarantee, ratio;
  } cases[] = {
      {5, 50.0, 2000, 60000, 0, 166.67},  // value over the amount financed
      {6, 50.0, 2000, 60000, 90000, 150.0},  // what is held over the value
      {6, 0.0, 2000, 60000, 90000, 0.0},     // no price: no ratio
      {5, 50.0, 2000, 0, 0, 0.0},            // nothing financed
      {0, 50.0, 2000, 60000, 90000, 0.0},    // not a credit position
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CreditRatio(c.type, c.price, c.shares, c.collateral, c.guarantee), c.ratio, 0.005) << c.type;
}

// The account area's texts: the overall ratio is the helper's summary value,
// figured from the credit positions (no pool: only the short sale's amounts
// over the margin purchase's amount).
TEST(ReportFinanceAccountRow, FiguresStateAndTheOverallRatio) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(region.Region());
  COrderHelper orders;
  reporttest::AddShortSale(orders);
  reporttest::AddMarginPurchase(orders);
  CReportHelper helper;
  EXPECT_DOUBLE_EQ(helper.CalcCreditRatio(&orders, nullptr), 1.25);
  EXPECT_DOUBLE_EQ(helper.GetSummaryValue(), 1.25);
  const double d[7] = {1000000, 500000, 92000, 0, 181.5, 908000, 500000};
  CString cells[8];
  helper.FormatFinanceSummary("SIMS", "0012345", 1, d, cells);
  EXPECT_EQ(cells[0], "SIMS - 0012345");
  EXPECT_EQ(cells[1], "908,000 (500,000)");
  EXPECT_EQ(cells[2], "181.50% (125.00%)");
  EXPECT_EQ(cells[3], "1,000,000");
  EXPECT_EQ(cells[5], reporttext::Load(50358));
  EXPECT_FALSE(cells[5].IsEmpty());
  EXPECT_EQ(cells[6], "92,000");
  // A state not known: its figures are not shown.
  helper.FormatFinanceSummary("x", "y", -1, d, cells);
  for (int i : {2, 3, 4, 6, 7}) EXPECT_EQ(cells[i], "--") << i;
  EXPECT_TRUE(cells[5].IsEmpty());
  EXPECT_EQ(cells[1], "908,000 (500,000)");
}

// The windows with the account texts of key 0 their view would give.
template <class Wnd>
class WithAccount : public Wnd {
 protected:
  BOOL GetAccountTexts(int nKey, CString& strBranch, CString& strItem, CString& strAccount) override {
    if (nKey != 0) return FALSE;
    strBranch = "9A95";
    strItem = "SIMS";
    strAccount = "0012345";
    return TRUE;
  }
};

using FinanceWnd = WithAccount<CReportFinanceQueryWnd>;
using StoreWnd = WithAccount<CReportStoreQueryWnd>;

constexpr const char* kScript = R"(
09:40:00 buy 0012345 1001.TW 2000 M margin
)";

class ReportFinanceWndTest : public reporttest::ReportDayTest<CReportFinanceQueryWnd, FinanceWnd> {
 protected:
  ReportFinanceWndTest() : ReportDayTest({.script = kScript, .routing = true, .width = 1200, .nID = 9692}) {}
  void AddHooks(ReportHooks& h) override { h.salesMenuKind = [this](CWnd*) { return m_sales; }; }

  int m_sales = 0;
};

TEST_F(ReportFinanceWndTest, TheSalesMenuKindChoosesFillsOrPositionsAndTheAnswerFillsGridAndFigures) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(region.Region());
  m_broker->AdvanceTo(Tw(kDay, 100500));  // the margin purchase, before the routing server's failures
  struct Case {
    int sales;
    const char* codes;
    int columns, ratioColumn;
    UINT volumeCaption;
  } cases[] = {{0, "F031,F040,F024", 10, 8, 50051}, {1, "F031,F040,F023", 9, 7, 50056}};
  for (const Case& c : cases) {
    m_sales = c.sales;
    Open();
    m_wnd->InitReport();
    const CReportTdfQuery& q = m_wnd->GetTdfQuery();
    EXPECT_STREQ(q.GetParams().szCodes, c.codes);
    EXPECT_STREQ(q.GetParams().szAccount, "0012345");
    ASSERT_NE(q.GetHandle(), 0);
    CXTPReportColumns* columns = m_wnd->GetControl().GetColumns();
    ASSERT_EQ(columns->GetCount(), c.columns);
    EXPECT_EQ(columns->GetAt(2)->GetCaption(), reporttext::Load(c.volumeCaption));
    Pump();
    EXPECT_EQ(q.GetHandle(), 0) << "answered and released";
    ASSERT_EQ(Rows(), 1) << c.codes;
    CXTPReportRecord* row = m_wnd->GetControl().GetRecords()->GetAt(0);
    EXPECT_EQ(row->GetItem(1)->GetCaption(nullptr), reporttext::Load(37204)) << "a margin purchase";
    EXPECT_EQ(row->GetItem(2)->GetCaption(nullptr), "2") << "two lots";
    auto* rec = dynamic_cast<CFinanceRecBase*>(row);
    EXPECT_EQ(dynamic_cast<CStoreQueryRec*>(row), nullptr);
    ASSERT_NE(rec, nullptr);
    auto* ratio = dynamic_cast<CXTPReportRecordItemNumber*>(row->GetItem(c.ratioColumn));
    ASSERT_NE(ratio, nullptr);
    EXPECT_NEAR(ratio->GetValue(), rec->Ratio(), 1e-9);
    int state = -1;
    double d[7];
    ASSERT_TRUE(m_wnd->GetHelper().GetCreditFigures(state, d));
    EXPECT_NEAR(d[4], rec->GetOrder()->m_dFigure[10], 0.01) << "one position: its own ratio is the account's";
    EXPECT_EQ(state, d[4] < 130.0 ? 1 : 0) << "below 130% a margin call";
    EXPECT_DOUBLE_EQ(d[0], 1000000.0) << "the margin line";
    EXPECT_GT(d[2], 0.0) << "the purchase uses some of it";
    EXPECT_DOUBLE_EQ(d[5], d[0] - d[2]);

    // A reload asks again with the re-query flag.
    EXPECT_EQ(m_wnd->SendMessage(WM_PANE_RELOAD), 0) << "no message service: the fills query does not start";
    EXPECT_EQ(q.GetParams().nRequery, 1);
    Pump();
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(m_wnd->ClearReport());
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(m_wnd->GetHelper().GetCreditFigures(state, d));
    m_wnd->DestroyWindow();
  }
}

TEST_F(ReportFinanceWndTest, HoldingsByKindUnderTheirGroupsWithTheCreditFigures) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(region.Region());
  m_broker->AdvanceTo(Tw(kDay, 100500));
  Open<StoreWnd>();
  m_wnd->InitReport();
  EXPECT_STREQ(m_wnd->GetTdfQuery().GetParams().szCodes, "F031,F040,F011");
  CXTPReportColumns* columns = m_wnd->GetControl().GetColumns();
  ASSERT_EQ(columns->GetCount(), 19);
  // Columns 3 to 17 repeat five captions: only their groups tell them apart.
  auto* tree = dynamic_cast<CTreeReportHeader*>(m_wnd->GetControl().GetReportHeader());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(columns->GetAt(3)->GetCaption(), columns->GetAt(8)->GetCaption());
  // Column 2 shows the change ratio (quote field 79, in percent), so it is
  // captioned as the quote board's ratio column, not as a price change.
  EXPECT_EQ(columns->GetAt(2)->GetCaption(), CString("幅度"));
  auto groupOf = [&](int column) {
    const CTreeReportHeaderNode* leaf = tree->FindNode(column);
    return leaf && leaf->IsLeaf() && leaf->pParent ? leaf->pParent->nCaptionID : 0;
  };
  const std::vector<std::pair<int, int>> groups = {{0, 0}, {2, 0}, {3, 50123}, {7, 50123}, {8, 50124},
                                                   {12, 50124}, {13, 50125}, {17, 50125}, {18, 0}};
  for (const auto& [column, group] : groups) EXPECT_EQ(groupOf(column), group) << column;
  Pump();
  ASSERT_EQ(Rows(), 2) << "the shares held in cash and the margin purchase";
  auto held = [&](int row, int col) { return m_wnd->GetControl().GetRecords()->GetAt(row)->GetItem(col)->GetCaption(nullptr); };
  EXPECT_EQ(held(0, 3), "3,000") << "cash held before";
  EXPECT_EQ(held(0, 6), "3,000") << "cash left";
  EXPECT_EQ(held(0, 8), "0");
  EXPECT_EQ(held(1, 8), "2,000") << "the margin group";
  EXPECT_EQ(held(1, 3), "0");
  int state = -1;
  double d[7];
  EXPECT_TRUE(m_wnd->GetHelper().GetCreditFigures(state, d)) << "the account row's credit figures";
  EXPECT_TRUE(m_wnd->ClearReport());
  EXPECT_EQ(Rows(), 0);
}

// The fill totals of both windows come from the message service under the
// identity of key 0: the routing code and the account.
class ReportFinanceFillsTest : public reporttest::ReportDayTest<CReportFinanceQueryWnd, FinanceWnd> {
 protected:
  ReportFinanceFillsTest()
      : ReportDayTest({.script = kScript,
                       .routing = true,
                       .msgName = "SIMS_MSG",
                       .msgHost = "msg.sims.sim",
                       .msgPort = 7100,
                       .width = 1200,
                       .nID = 9693}) {}
  void Check(const char* what) {
    m_wnd->InitReport();
    Pump();
    EXPECT_EQ(m_wnd->GetHelper().ViewLayoutMatch(3).size(), 1u) << what << ": the margin purchase's fill";
    CString first[6], second[6];
    COLORREF colors[6];
    ASSERT_TRUE(m_wnd->GetSummaryTexts(first, second, colors)) << what;
    bool volume = false;
    for (int i = 0; i < 6; ++i) volume = volume || first[i] == "2,000" || second[i] == "2,000";
    EXPECT_TRUE(volume) << what << ": the 2,000 shares bought among the totals";
    m_wnd->DestroyWindow();
  }
};

TEST_F(ReportFinanceFillsTest, BothWindowsTotalTheAccountsFills) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(region.Region());
  m_broker->AdvanceTo(Tw(kDay, 100500));
  Open();
  Check("finance");
  Open<StoreWnd>();
  Check("holdings");
}

}  // namespace
