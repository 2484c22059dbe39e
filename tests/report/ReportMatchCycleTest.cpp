// The stock match window's message cycle over the broker's message server:
// notices start queries (one at a time), answers fill the order helper and
// the grid of the display type, a foreign identity and a failed start are
// handled, the display types cycle and the totals follow the fills.
#include <gtest/gtest.h>
#include <windows.h>

#include <VeltSim.h>

#include <memory>

#include "ReportBrokerDay.h"
#include <zwin/PaintHooks.h>
#include "MatchGridModels.h"
#include "MgrMsg.h"
#include "ReportHooks.h"
#include "ReportMatchWnd.h"
#include "ReportMessages.h"
#include "Tamrow.h"
#include "TamrowSim.h"
#include "sim/BrokerServers.h"

namespace {

using simtest::Tw;

// The window with the identity its view would give.
class MatchWnd : public CReportMatchWnd {
 public:
  CString id = "9A95", key = "0012345";

 protected:
  BOOL GetIdentity(CString& strMsgID, CString& strMsgKey) override {
    strMsgID = id;
    strMsgKey = key;
    return !id.IsEmpty();
  }
};

class ReportMatchCycleTest : public reporttest::ReportDayTest<MatchWnd> {
 protected:
  ReportMatchCycleTest() : ReportDayTest({.msgName = "9A95_MSG", .msgHost = "msg.sims.sim", .msgPort = 7100, .nID = 9690}) {}
  void SetUp() override {
    ReportDayTest::SetUp();
    if (HasFatalFailure()) return;
    Open();
  }
  void AddHooks(ReportHooks& h) override {
    h.matchPage = [this](CWnd*) { return m_page; };
    h.setMatchPage = [this](CWnd*, int n) { m_page = n; };
  }
  void Run(int hhmmss) {
    m_broker->AdvanceTo(Tw(kDay, hhmmss));
    Pump();
  }
  LRESULT Notice(int kind, LPCSTR id = "9A95", LPCSTR key = "0012345") {
    CMsgSymbol s;
    s.strMsgID = id;
    s.strMsgKey = key;
    return m_wnd->SendMessage(WM_MSG_NOTIFY, WPARAM(kind), reinterpret_cast<LPARAM>(&s));
  }

  int m_page = 0;
};

TEST_F(ReportMatchCycleTest, NoticesQueryOneAtATimeAndAnswersFillTheGrid) {
  Run(130000);
  // Without a subscription to announce the data the first query starts at once.
  m_wnd->InitReport();
  ASSERT_NE(m_wnd->GetModel(), nullptr);
  EXPECT_EQ(Rows(), 0);
  const LPARAM first = m_wnd->GetQueryHandle();
  ASSERT_NE(first, 0);
  EXPECT_TRUE(m_wnd->IsQueryPending());
  // A notice while the query runs only refreshes the status values.
  EXPECT_EQ(Notice(2), 1);
  EXPECT_EQ(m_wnd->GetQueryHandle(), first);
  Pump();
  EXPECT_FALSE(m_wnd->IsQueryPending());
  EXPECT_EQ(m_wnd->GetQueryHandle(), 0);
  const std::vector<COrder> fills = m_wnd->GetHelper().ViewLayoutMatch(3);
  ASSERT_FALSE(fills.empty()) << "the morning's fills of 0012345";
  const int groups = int(m_wnd->GetHelper().ViewLayoutAuthMatch(3).size());
  EXPECT_EQ(Rows(), groups) << "type 0: one row per order";
  CMsgStatus status;
  m_wnd->GetHelper().GetMsgStatus(status);
  EXPECT_EQ(status.m_nStatus2, int(fills.size())) << "the next query starts after what is held";
  CString first6[6], second6[6];
  COLORREF colors[6];
  EXPECT_TRUE(m_wnd->GetSummaryTexts(first6, second6, colors));
  m_parent.ShowWindow(SW_SHOW);
  ::RedrawWindow(m_parent.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(zwin::WriteWindowPng(m_wnd->m_hWnd, ZEPH_TEST_BINARY_DIR "/ReportMatch.png"));

  // Another identity's notice changes nothing; an unknown kind neither.
  EXPECT_EQ(Notice(2, "9A95", "0099999"), 0);
  EXPECT_EQ(Notice(2, "F021000", "0012345"), 0);
  EXPECT_EQ(Notice(6), 0);
  EXPECT_EQ(m_wnd->GetQueryHandle(), 0);

  // A later notice queries from there: the rows already held are not taken twice.
  EXPECT_EQ(Notice(2), 1);
  Pump();
  EXPECT_EQ(m_wnd->GetHelper().ViewLayoutMatch(3).size(), fills.size());
}

TEST_F(ReportMatchCycleTest, TheDisplayTypesCycleAndEachShowsTheFills) {
  Run(130000);
  m_wnd->InitReport();
  Notice(3);
  Pump();
  const size_t fills = m_wnd->GetHelper().ViewLayoutMatch(3).size();
  ASSERT_GT(fills, 0u);
  const int orders = int(m_wnd->GetHelper().ViewLayoutMatchPrice(0).size());
  const int sides = int(m_wnd->GetHelper().ViewLayoutMatchPrice(1).size());
  struct Step {
    int type;
    int rows;
  };
  for (const Step& s : {Step{2, int(fills)}, Step{3, -1}, Step{4, orders}, Step{5, sides}, Step{0, -1}}) {
    m_wnd->NextReportKind();  // rebuilds and reloads: a new query from the start
    EXPECT_EQ(m_page, s.type);
    auto* model = dynamic_cast<CMatchGridModel*>(m_wnd->GetModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetType(), s.type);
    EXPECT_TRUE(m_wnd->IsQueryPending());
    Pump();
    if (s.rows >= 0 && s.type < 4) {
      EXPECT_EQ(Rows(), s.rows) << s.type;
    }
    if (s.type >= 4) {
      // The fill rows, a total row per side seen, then one empty row.
      EXPECT_GE(Rows(), s.rows + 1) << s.type;
      EXPECT_LE(Rows(), s.rows + 3) << s.type;
      CXTPReportRecord* last = m_wnd->GetControl().GetRecords()->GetAt(Rows() - 1);
      for (int i = 0; i < last->GetItemCount(); ++i) EXPECT_TRUE(last->GetItem(i)->GetCaption(nullptr).IsEmpty());
    }
  }
  // A stored type outside the table builds type 0 and stores 0.
  m_page = 1;
  ASSERT_TRUE(m_wnd->BuildReport());
  EXPECT_EQ(m_page, 0);
}

TEST_F(ReportMatchCycleTest, AFailedStartLeavesNoQueryPendingAndReloadStartsAgain) {
  Run(130000);
  m_wnd->InitReport();
  Pump();
  VeltMsgFiniData();
  VeltMsgFini();  // the message service is gone: no query starts
  EXPECT_EQ(Notice(2), 0);
  EXPECT_FALSE(m_wnd->IsQueryPending()) << "the next notice may query again";
  ASSERT_TRUE(VeltMsgInit(m_notify.hwnd()));
  ASSERT_TRUE(VeltMsgSetAuth("auth"));
  ASSERT_TRUE(VeltMsgAddConnectInfo("9A95_MSG", "msg.sims.sim", "msg.sims.sim", 7100, 0));
  ASSERT_TRUE(VeltMsgConnect("9A95_MSG", 3));
  EXPECT_EQ(Notice(2), 1);
  Pump();
  EXPECT_GT(Rows(), 0);
  // Kind 1 (the set read again): a reload, which empties the grid and queries the whole set.
  EXPECT_EQ(Notice(1), 1);
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(m_wnd->IsQueryPending());
  Pump();
  EXPECT_GT(Rows(), 0);
  // The view's clearing: nothing held, no identity.
  EXPECT_TRUE(m_wnd->ClearReport());
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(m_wnd->GetQuery().MsgID[0], '\0');
  EXPECT_EQ(Notice(2), 0);
}

}  // namespace
