// A report window's order-routing query over the broker's routing server:
// the record it sends, the blocks it stores in the order helper, a foreign
// handle, a replaced request, a reload's re-query flag and a failure shown
// with its status.
#include <gtest/gtest.h>
#include <windows.h>

#include <OrderHelper.h>
#include <OrloProxy.h>

#include <memory>
#include <vector>

#include "ReportBrokerDay.h"
#include "HandlerWindow.h"
#include "ReportTdfQuery.h"

namespace {

using simtest::Tw;
constexpr int kDay = 20260105;

class ReportTdfQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_day.Start(kDay);
    ASSERT_FALSE(HasFatalFailure());
    reporttest::StartRouting(m_notify.hwnd());
  }
  void TearDown() override {
    m_query.reset();
    reporttest::StopRouting();
    m_day.Stop();
  }
  // Every 1154 the proxy posted, handed to the query as the window would.
  void Pump() {
    ASSERT_TRUE(OrloSimWait(10000));
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }

  reporttest::BrokerDay m_day;
  std::shared_ptr<sim::Broker>& m_broker = m_day.broker;
  COrderHelper m_helper;
  std::unique_ptr<CReportTdfQuery> m_query = std::make_unique<CReportTdfQuery>(FALSE);
  std::vector<int> m_errors;
  std::vector<int> m_results;
  BOOL m_rows = FALSE;
  zephtest::HandlerWindow m_notify{[this](UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_ORLO_NOTIFY) return false;
    const int r = m_query->OnNotify(wp, lp, &m_helper, [this](int status) { m_errors.push_back(status); }, &m_rows);
    if (r >= 0) m_results.push_back(r);
    return true;
  }};
};

TEST_F(ReportTdfQueryTest, AnswersFillTheHelperAndOnlyTheOwnHandleCounts) {
  m_broker->AdvanceTo(Tw(kDay, 93000));
  m_query->SetParams("9A95", "9A95", "0012345", {"F022", "F011", "Q030"});
  EXPECT_STREQ(m_query->GetParams().szCodes, "F022,F011,Q030");
  EXPECT_EQ(m_query->GetParams().nRequery, 0);

  // A request replaced before its answer is cancelled: only the second answers.
  ASSERT_TRUE(m_query->Start());
  const LPARAM first = m_query->GetHandle();
  ASSERT_TRUE(m_query->Start());
  const LPARAM second = m_query->GetHandle();
  ASSERT_NE(second, first);
  EXPECT_EQ(m_query->OnNotify(ORLO_NOTIFY_READY, first, &m_helper, nullptr), -1) << "not the query's handle";
  Pump();
  ASSERT_EQ(m_results, std::vector<int>{1});
  EXPECT_TRUE(m_errors.empty());
  EXPECT_TRUE(m_rows);
  EXPECT_EQ(m_query->GetHandle(), 0) << "released once read";
  EXPECT_EQ(m_helper.ViewLayoutHolding().size(), m_broker->Positions("0012345").size());
  TDFHeader head{};
  EXPECT_TRUE(m_helper.GetHeaderTDF(1, head)) << "F022 kept as header type 1";
  EXPECT_FALSE(m_helper.GetHeaderTDF(3, head));
  ASSERT_NE(m_helper.ViewLayoutOISummary(), nullptr) << "an empty block is an empty layout";
  EXPECT_TRUE(m_helper.ViewLayoutOISummary()->empty());

  // A reload asks again with the re-query flag; the holdings are replaced, not added to.
  const size_t held = m_helper.ViewLayoutHolding().size();
  ASSERT_TRUE(m_query->Requery());
  EXPECT_EQ(m_query->GetParams().nRequery, 1);
  Pump();
  EXPECT_EQ(m_results.size(), 2u);
  EXPECT_EQ(m_helper.ViewLayoutHolding().size(), held);
}

TEST_F(ReportTdfQueryTest, AFailedRequestShowsItsStatusAndIsReleased) {
  m_broker->AdvanceTo(Tw(kDay, 101100));  // the routing server fails the next two requests with 599
  m_query->SetParams("9A95", "9A95", "0012345", {"F011"});
  ASSERT_TRUE(m_query->Start());
  Pump();
  ASSERT_EQ(m_results, std::vector<int>{0});
  EXPECT_EQ(m_errors, std::vector<int>{599});
  EXPECT_EQ(m_query->GetHandle(), 0);
  EXPECT_TRUE(m_helper.ViewLayoutHolding().empty());

  // Cleared: nothing runs and the record is empty.
  ASSERT_TRUE(m_query->Start());
  m_query->Clear();
  Pump();
  EXPECT_EQ(m_results.size(), 1u) << "a cleared query hears no answer";
  EXPECT_STREQ(m_query->GetParams().szAccount, "");
}

}  // namespace
