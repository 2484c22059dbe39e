// The open-interest window over the broker's servers (the futures service
// routed through the securities routing server): the three kinds and their
// queries, answered after the ready notices of key 3, the kind cycle, sales
// users' detail kind and hidden columns, and the grid models' cells and
// colours from the order helper's records.
#include <gtest/gtest.h>
#include <windows.h>

#include <OrderHelper.h>
#include <OrloProxy.h>
#include <VeltSim.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MgrMsg.h"
#include "OIGridModels.h"
#include "PeloReportPaintManager.h"
#include "RegionResources.h"
#include "ReportBrokerDay.h"
#include "ReportFXOPTOIWnd.h"
#include "ReportHooks.h"
#include "ReportMessages.h"
#include "ReportText.h"
#include "Tamrow.h"
#include "TamrowSim.h"
#include "sim/BrokerServers.h"

namespace {

using simtest::Tw;

// Two contracts bought, one of them sold back: one lot open, one offset.
constexpr const char* kScript = R"(
09:40:00 buy 7654321 FUT.TF 2 M
09:50:00 sell 7654321 FUT.TF 1 M
)";

// Makes GetHiddenColumnChoices callable from a test. Open creates this class unless told
// otherwise, and the sales test's static_cast relies on that; a test that opens OIWnd2 must not
// cast to it.
class OIWnd : public reporttest::RoutedFuturesWnd<CReportFXOPTOIWnd> {
 public:
  using CReportFXOPTOIWnd::GetHiddenColumnChoices;
};

using OIWnd2 = reporttest::RoutedFuturesWnd<CReportFXOPTOIWnd2>;

// The base keeps the window as a CReportFXOPTOIWnd, whichever class Open creates. The hooks read
// m_fin, m_sales and m_kind at the moment of the call, so a test sets them before InitReport and
// reads the stored kind back from m_kind. Rows arrive in a fixed order: a query starts, a ready
// text is told to the window, and the answer it fetches is pumped in.
class ReportFXOPTOITest : public reporttest::ReportDayTest<CReportFXOPTOIWnd, OIWnd> {
 protected:
  // No message client is started, since msgName stays null; the tests send the window its message
  // notices themselves through Notice. The futures service is routed through SIMS because that is
  // the login item the window's account texts give for key 0.
  ReportFXOPTOITest()
      : ReportDayTest({.xml = reporttest::RoutedBrokerXml(), .script = kScript, .routing = true, .width = 1200, .nID = 9691}) {}
  // fxoiPage and setFxoiPage share m_kind, so a kind the window stores is the one it reads next.
  // The lambdas hold this; the base's TearDown replaces the hooks before the fixture is destroyed.
  void AddHooks(ReportHooks& h) override {
    h.showFutureFin = [this](CWnd*) { return m_fin; };
    h.salesMenuKind = [this](CWnd*) { return m_sales; };
    h.fxoiPage = [this](CWnd*) { return m_kind; };
    h.setFxoiPage = [this](CWnd*, int n) { m_kind = n; };
  }
  // Once the queries started, every ready text not told yet goes to the
  // window as the newest text of a kind-2 notice; then the answers it
  // fetched are handed over.
  void TellReady() {
    // The queries must have reached the server before its ready texts are asked for, hence a Pump
    // on either side of the loop: this one for the queries, the last for the answers the notices
    // fetched.
    Pump();
    const sim::MsgAnswer ready = m_day.servers->Query("MSG_SIMF", "TDFR", "7654321", 0, 0, 0);
    for (const std::string& row : ready.rows) {
      // Ready texts begin with "12"; others are passed over and not recorded. m_told lasts for the
      // whole test, so a call for a later kind tells only the texts that kind added.
      if (row.rfind("12", 0) != 0 || !m_told.insert(row).second) continue;
      EXPECT_EQ(Notice(2, {row.c_str()}), 1) << row;
    }
    Pump();
  }
  // A notice as the message manager makes it: the rows its update wrote
  // (first, count) and, of those, the ones whose earlier text it replaced.
  LRESULT Notice(int kind, std::vector<CString> rows = {}, std::vector<int> changed = {}, int first = 0, int count = 0) {
    // The struct lives on the stack, which is enough because SendMessage returns only after the
    // window has handled the notice. Its id and key are the identity the window has for key 3; the
    // result is 1 for a ready text it took and 0 for another text.
    CMsgSymbol s;
    s.strMsgID = "TDFR";
    s.strMsgKey = "7654321";
    s.rows = std::move(rows);
    s.changedRows = std::move(changed);
    s.nFirstChanged = first;
    s.nChangedCount = count;
    return m_wnd->SendMessage(WM_MSG_NOTIFY, WPARAM(kind), reinterpret_cast<LPARAM>(&s));
  }
  CString Cell(int row, int col) {
    return m_wnd->GetControl().GetRecords()->GetAt(row)->GetItem(col)->GetCaption(nullptr);
  }
  // Each text item keeps two colour sets, and set picks 0 or 1. An item of another class gives 0,
  // which is also the value of black.
  COLORREF CellColor(int row, int col, int set) {
    auto* item = dynamic_cast<CAuthMatchReportRecordItemText*>(m_wnd->GetControl().GetRecords()->GetAt(row)->GetItem(col));
    return item ? item->GetColors()[size_t(set)] : 0;
  }

  BOOL m_fin = TRUE;
  int m_sales = 0, m_kind = 0;
  std::set<std::string> m_told;
};

TEST_F(ReportFXOPTOITest, EachKindQueriesItsCodeAndTheReadyAnswersFillTheGrid) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(region.Region());
  // The clock moves before the window opens, so the queries find both the purchase of 2 at 09:40
  // and the sale of 1 at 09:50.
  m_broker->AdvanceTo(Tw(kDay, 100500));  // both fills, before the routing server's failures
  Open();
  m_wnd->InitReport();
  // References to the window's own query objects, so the checks after each kind change see the new
  // parameters and handles without fetching them again.
  const CReportTdfQuery& header = m_wnd->GetHeaderQuery();
  const CReportTdfQuery& detail = m_wnd->GetDetailQuery();
  // A handle other than 0 marks a query still waiting; it returns to 0 when the answer has been
  // taken or the report cleared.
  ASSERT_NE(header.GetHandle(), 0);
  ASSERT_NE(detail.GetHandle(), 0);
  EXPECT_STREQ(header.GetParams().szCodes, "Q011");
  EXPECT_STREQ(detail.GetParams().szCodes, "Q030");
  EXPECT_STREQ(detail.GetParams().szLoginItem, "SIMS");
  EXPECT_STREQ(detail.GetParams().szAccount, "7654321");
  EXPECT_EQ(detail.GetParams().nRequery, 0);
  EXPECT_STREQ(m_wnd->GetQuery().MsgID, "TDFR") << "the identity of key 3";
  Pump();
  EXPECT_EQ(Rows(), 0) << "nothing before the ready notices";
  // The text is "13" and sixteen zeros. The window must refuse it by its prefix, with the queries
  // left waiting for the real ones.
  EXPECT_EQ(Notice(2, {"13" + CString('0', 16)}), 0) << "not a ready text";
  // Both answers told in one notice, as two new rows (none replaced): each
  // is handed on, not only the newest.
  const sim::MsgAnswer ready = m_day.servers->Query("MSG_SIMF", "TDFR", "7654321", 0, 0, 0);
  ASSERT_EQ(ready.rows.size(), 2u);
  // These texts go out through Notice directly, so they are recorded by hand; otherwise TellReady
  // would tell them again with the next kind's.
  for (const std::string& row : ready.rows) m_told.insert(row);
  EXPECT_EQ(Notice(3, {ready.rows[0].c_str(), ready.rows[1].c_str()}, {}, 0, 2), 1);
  Pump();
  EXPECT_EQ(header.GetHandle(), 0);
  EXPECT_EQ(detail.GetHandle(), 0);
  // 2 bought less 1 sold leaves one row with a volume of 1.
  ASSERT_EQ(Rows(), 1) << "one contract, summed";
  EXPECT_EQ(Cell(0, 0), "") << "a plain futures position";
  EXPECT_EQ(Cell(0, 2), reporttext::Load(37201));
  EXPECT_EQ(Cell(0, 4), "1");
  EXPECT_EQ(CellColor(0, 4, 1), reportcolor::Get(215, 1)) << "a long position's volume";
  EXPECT_EQ(CellColor(0, 4, 0), reportcolor::Get(215, 0)) << "both sets are kept";
  EXPECT_EQ(CellColor(0, 1, 1), reportcolor::Get(211, 1));
  double h[8];
  ASSERT_TRUE(m_wnd->GetHelper().GetFutOptFigures(h));
  EXPECT_GT(h[0], 0.0) << "the header figures came too";

  // Detail: one lot left, its order and fill number.
  m_wnd->NextReportKind();
  EXPECT_EQ(m_kind, 1);
  EXPECT_STREQ(detail.GetParams().szCodes, "Q050");
  EXPECT_EQ(detail.GetParams().nRequery, 1) << "the kind's first query is a reload";
  EXPECT_EQ(header.GetParams().nRequery, 1);
  TellReady();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(m_wnd->GetControl().GetColumns()->GetCount(), 13);
  EXPECT_EQ(Cell(0, 5).GetLength(), 8) << "the fill number as eight digits";
  EXPECT_FALSE(Cell(0, 4).IsEmpty()) << "the order number";
  EXPECT_EQ(Cell(0, 3), "2026/01/05");

  // Offsets: the closing fill, then the lot it closed.
  m_wnd->NextReportKind();
  EXPECT_EQ(m_kind, 2);
  EXPECT_STREQ(detail.GetParams().szCodes, "Q020");
  TellReady();
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(0, 4), reporttext::Load(37202)) << "the closing sale first";
  EXPECT_EQ(Cell(1, 4), reporttext::Load(37201));
  EXPECT_EQ(Cell(0, 6), "1");

  m_wnd->NextReportKind();
  EXPECT_EQ(m_kind, 0) << "the kinds wrap";
  // Plain wrapping would turn 7 into (7 + 1) modulo 3 = 2; the window leaves a kind it does not
  // know as it is.
  m_kind = 7;
  m_wnd->NextReportKind();
  EXPECT_EQ(m_kind, 7) << "a stored kind outside the list changes nothing";

  // The step back to kind 0 was given no ready notice, so this clears a report whose answers have
  // not come.
  EXPECT_TRUE(m_wnd->ClearReport());
  EXPECT_EQ(detail.GetHandle(), 0);
  EXPECT_EQ(header.GetHandle(), 0);
  EXPECT_EQ(Rows(), 0);
}

TEST_F(ReportFXOPTOITest, SalesSeeTheDetailKindWithoutItsHiddenColumnsAndNoFiguresWithoutFutureFin) {
  // All three are set before Open and InitReport, which read them through the hooks. The stored
  // offsets kind is not for sales users, so InitReport has to move it to 1.
  m_sales = 1;
  m_kind = 2;
  m_fin = FALSE;
  zephtest::RegionResourceScope region;
  Open();
  m_wnd->InitReport();
  EXPECT_EQ(m_kind, 1) << "stored back";
  EXPECT_EQ(m_wnd->GetHeaderQuery().GetHandle(), 0) << "no header query without ShowFutureFin";
  EXPECT_STREQ(m_wnd->GetDetailQuery().GetParams().szCodes, "Q050");
  EXPECT_NE(m_wnd->GetDetailQuery().GetHandle(), 0);
  CXTPReportColumns* columns = m_wnd->GetControl().GetColumns();
  ASSERT_EQ(columns->GetCount(), 13);
  // Column indexes of the detail kind. The columns are still created, 13 in all, and only made
  // invisible, so an index means the same column for sales users as for others.
  const std::set<int> hidden = {0, 5, 10, 11};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(columns->GetAt(i)->IsVisible(), !hidden.count(i)) << i;
  EXPECT_EQ(static_cast<OIWnd*>(m_wnd.get())->GetHiddenColumnChoices(), hidden);
  EXPECT_TRUE(m_wnd->GetSummaryRect().IsRectEmpty());
  EXPECT_FALSE(m_wnd->GetLinkRect().IsRectEmpty());
  // Sales users have the one kind, so the cycle has nowhere to go and the stored value stays 1.
  m_wnd->NextReportKind();
  EXPECT_EQ(m_kind, 1);
}

TEST_F(ReportFXOPTOITest, TheSecondWindowShowsTwoKindsAndNothingForAThird) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(region.Region());
  m_broker->AdvanceTo(Tw(kDay, 100500));
  m_kind = 2;  // the first window's offsets
  m_sales = 1;  // no effect here
  m_fin = FALSE;
  Open<OIWnd2>();
  m_wnd->InitReport();
  // InitReport starts no query for a kind outside this window's two and does not correct the
  // stored value either.
  EXPECT_EQ(m_wnd->GetDetailQuery().GetHandle(), 0) << "kind 2 is none of this window's";
  EXPECT_EQ(m_kind, 2);
  EXPECT_TRUE(m_wnd->GetLinkRect().IsRectEmpty()) << "no link, even without ShowFutureFin";
  // Here a kind outside the list does wrap, unlike 7 in the first window, so the next step always
  // lands on 0 or 1.
  m_wnd->NextReportKind();
  EXPECT_EQ(m_kind, 1) << "(2 + 1) modulo 2";
  EXPECT_STREQ(m_wnd->GetDetailQuery().GetParams().szCodes, "Q050");
  EXPECT_EQ(m_wnd->GetControl().GetColumns()->GetCount(), 13);
  TellReady();
  EXPECT_EQ(Rows(), 1) << "the lot left";
  m_wnd->NextReportKind();
  EXPECT_EQ(m_kind, 0);
  EXPECT_STREQ(m_wnd->GetDetailQuery().GetParams().szCodes, "Q030");
  // Kind 0 has 7 columns here, not the 10 of the collect model, so the volume is in column 3 and
  // not 4.
  EXPECT_EQ(m_wnd->GetControl().GetColumns()->GetCount(), 7) << "the real-time summary";
  TellReady();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 3), "1") << "one contract open";
  EXPECT_NE(CRuntimeClass::FromName("CReportFXOPTOIWnd2"), nullptr) << "made by name";
}

// ---- the models alone, over records the helper keeps

class OIGridModelTest : public ::testing::Test {
 protected:
  // No broker or client runs here: the models get a bare control, an order helper filled by hand
  // and a symbol pool that does not know the test's codes.
  void SetUp() override {
    ReportHooks h;
    h.hasFrame = [](CWnd*) { return TRUE; };
    h.salesMenuKind = [this](CWnd*) { return m_sales; };
    SetReportHooks(std::move(h));
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 400), nullptr, 0));
    ASSERT_TRUE(m_ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 300), &m_parent, 9707));
    ASSERT_TRUE(m_pool.Init("OIGridModelTest"));
  }
  void TearDown() override {
    // The control is a child of m_parent and goes first; the hooks, which hold this, are replaced
    // last.
    m_ctrl.DestroyWindow();
    m_parent.DestroyWindow();
    SetReportHooks(ReportHooks());
  }
  static sim::TdfOpenInterest Position(const char* symbol, char side, int kind, long long profit, long long breakEven) {
    sim::TdfOpenInterest r{};
    // The record starts zeroed and the last byte is never written, so a long symbol is cut but
    // still terminated.
    std::strncpy(r.symbol, symbol, sizeof r.symbol - 1);
    r.side = side;
    r.dealKind = kind;
    r.quantity = 3;
    r.price = 170000000;
    // Profit is given in whole units and scaled here, while breakEven is passed as
    // ten-thousandths: 250 becomes 2500000, but a break-even of 5 must be given as 50000. The
    // price of 170000000 is 17000.00 on the same scale.
    r.profit = profit * 10000;
    r.breakEven = breakEven;
    return r;
  }
  CString Cell(int row, int col) { return m_ctrl.GetRecords()->GetAt(row)->GetItem(col)->GetCaption(nullptr); }
  COLORREF Color(int row, int col, int set) {
    auto* item = dynamic_cast<CAuthMatchReportRecordItemText*>(m_ctrl.GetRecords()->GetAt(row)->GetItem(col));
    return item ? item->GetColors()[size_t(set)] : 0;
  }

  int m_sales = 0;
  CWnd m_parent;
  CAuthMatchReportCtrl m_ctrl;
  CStockkeyPoolMgr m_pool{0};
  COrderHelper m_helper;
  CReportFontSet m_fonts;
};

TEST_F(OIGridModelTest, SummaryCellsAndTheirColoursBySideAndSign) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(region.Region());
  const sim::TdfOpenInterest recs[] = {
      Position("NOSUCH1", 'B', 3, 250, 50000),   // a combination, gain, break-even 5
      Position("NOSUCH2", 'S', 1, -40, -20000),  // loss, break-even -2
      Position("NOSUCH3", 'B', 1, 0, 20000),     // nothing gained
  };
  ASSERT_EQ(m_helper.SetRecordOISummaryTDF(recs, 3), 3);
  auto selector = std::make_shared<CReportColorSelector>(1);
  CFXOPTOICollectGridModel model(&m_ctrl, &m_fonts);
  ASSERT_TRUE(model.Prepare());
  EXPECT_EQ(m_ctrl.GetColumns()->GetCount(), 10);
  ASSERT_TRUE(model.BuildRows(&m_helper, &m_pool, selector));
  ASSERT_EQ(m_ctrl.GetRecords()->GetCount(), 3);

  struct Case {
    int row, col;
    const char* text;  // null: not looked at
    int color;
  };
  // Columns 5 and 9 treat small values differently from one another: a gain of 0 takes colour 1,
  // while the break-even colour follows the sign of its whole part, 5 and 2 giving 224 and -2
  // giving 225.
  const Case cases[] = {
      {0, 0, "1", 210},          {1, 0, "", 210},          // kind 3 marks the first row
      {0, 1, "NOSUCH1", 211},                               // no quote: the code
      {0, 3, "17000.00", 214},                              // summary price: two places
      {0, 4, "3", 215},          {1, 4, "3", 216},          // volume by side
      {0, 5, "250", 217},        {1, 5, "-40", 218},       {2, 5, "0", 1},  // gain by sign
      {0, 6, "--", 1},                                      // no quote
      {0, 9, nullptr, 224},      {1, 9, nullptr, 225},     {2, 9, nullptr, 224},
  };
  for (const Case& c : cases) {
    if (c.text) {
      EXPECT_EQ(Cell(c.row, c.col), CString(c.text)) << c.row << "," << c.col;
    }
    EXPECT_EQ(Color(c.row, c.col, 1), reportcolor::Get(c.color, 1)) << c.row << "," << c.col;
  }
  // A break-even of 0.5 is 0 as an integer: the third colour.
  const sim::TdfOpenInterest half[] = {Position("NOSUCH4", 'B', 1, 0, 5000)};
  // The helper's records and the control's rows are kept apart, so both are emptied before the
  // rebuild; otherwise row 0 would still be the first of the earlier three.
  m_helper.CleanOISummary();
  m_helper.SetRecordOISummaryTDF(half, 1);
  m_ctrl.ResetContent(FALSE);
  ASSERT_TRUE(model.BuildRows(&m_helper, &m_pool, selector));
  EXPECT_EQ(Color(0, 9, 1), reportcolor::Get(226, 1));
  EXPECT_EQ(Color(0, 9, 0), reportcolor::Get(226, 0));

  m_helper.CleanOISummary();
  EXPECT_FALSE(model.BuildRows(&m_helper, &m_pool, selector)) << "no layout before an answer";
}

TEST_F(OIGridModelTest, TheTitlesKeysAndSalesHiddenColumnsOfEveryModel) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(region.Region());
  struct Case {
    std::shared_ptr<COIGridModel> model;
    UINT title;
    size_t columns;
    std::set<int> salesHidden;
  };
  // The two classification models share a title and a column count and differ in what sales users
  // lose: the second keeps column 0 visible.
  const Case cases[] = {
      {std::make_shared<CFXOPTOICollectGridModel>(&m_ctrl, &m_fonts), 58250, 10, {}},
      {std::make_shared<CFXOPTOIClassificationGridModel>(&m_ctrl, &m_fonts), 58251, 13, {0, 5, 10, 11}},
      {std::make_shared<CFXOPTOffsetGridModel>(&m_ctrl, &m_fonts), 58252, 8, {3}},
      {std::make_shared<CFXOPTOIRealTimeGridModel>(&m_ctrl, &m_fonts), 58253, 7, {}},
      {std::make_shared<CFXOPTOIClassificationGridModel2>(&m_ctrl, &m_fonts), 58251, 13, {5, 10, 11}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.model->GetTitle(), reporttext::Load(c.title));
    EXPECT_FALSE(c.model->GetTitle().IsEmpty()) << c.title;
    std::vector<LPCSTR> keys;
    c.model->GetColumnKeys(keys);
    EXPECT_EQ(keys.size(), c.columns) << c.title;
    for (int sales : {0, 1}) {
      m_sales = sales;
      // Prepare adds its columns and reads the sales setting, so the control is cleared and
      // m_sales set first; the count is then this model's alone.
      m_ctrl.ClearAll();
      ASSERT_TRUE(c.model->Prepare());
      CXTPReportColumns* columns = m_ctrl.GetColumns();
      ASSERT_EQ(size_t(columns->GetCount()), c.columns);
      for (int i = 0; i < columns->GetCount(); ++i) {
        EXPECT_FALSE(columns->GetAt(i)->GetCaption().IsEmpty()) << c.title << " " << i;
        EXPECT_EQ(columns->GetAt(i)->IsVisible(), !(sales == 1 && c.salesHidden.count(i))) << c.title << " " << i;
      }
    }
  }
  // The first window's kinds run from 0 to 2. For 3 the factory returns null, so a caller with a
  // stored kind has to check the result.
  EXPECT_EQ(CreateOIGridModel(3, &m_ctrl, &m_fonts), nullptr);
}

}  // namespace
