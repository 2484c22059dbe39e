// The futures and options match window over the broker's servers, the
// futures service routed through the securities routing server: fills by
// the identity of key 2, the header query "Q011" answered after the ready
// notice of key 3, a reload's re-query, and without ShowFutureFin no header
// query and the link to the account's transaction report.
#include <gtest/gtest.h>
#include <windows.h>

#include <OrloProxy.h>
#include <VeltSim.h>

#include <memory>
#include <string>
#include <vector>

#include "MgrMsg.h"
#include "ReportBrokerDay.h"
#include "ReportHooks.h"
#include "ReportMatchFutOptWnd.h"
#include "ReportMessages.h"
#include "RegionResources.h"
#include "Tamrow.h"
#include "TamrowSim.h"
#include "sim/BrokerServers.h"

namespace {

using simtest::Tw;

// The window with the account texts its view would give.
using FutOptWnd = reporttest::RoutedFuturesWnd<CReportMatchFutOptWnd>;

class ReportMatchFutOptTest : public reporttest::ReportDayTest<FutOptWnd> {
 protected:
  ReportMatchFutOptTest()
      : ReportDayTest({.xml = reporttest::RoutedBrokerXml(),
                       .routing = true,
                       .msgName = "F021000",
                       .msgHost = "msg.simf.sim",
                       .msgPort = 7101,
                       .nID = 9691}) {}
  void AddHooks(ReportHooks& h) override {
    h.showFutureFin = [this](CWnd*) { return m_fin; };
    h.openUrl = [this](CWnd*, const CString& url) {
      m_opened.push_back((LPCSTR)url);
      return TRUE;
    };
  }
  LRESULT Notice(int kind, LPCSTR id, std::vector<CString> rows = {}) {
    CMsgSymbol s;
    s.strMsgID = id;
    s.strMsgKey = "7654321";
    s.rows = std::move(rows);
    return m_wnd->SendMessage(WM_MSG_NOTIFY, WPARAM(kind), reinterpret_cast<LPARAM>(&s));
  }
  double Equity() {
    double h[8];
    CReportMatchFutOptWnd::HeaderFigures(m_wnd->GetHelper(), h);
    return h[0];
  }

  BOOL m_fin = TRUE;
  std::vector<std::string> m_opened;
};

TEST_F(ReportMatchFutOptTest, FillsByKeyTwoAndTheHeaderAfterTheReadyNoticeOfKeyThree) {
  m_broker->AdvanceTo(Tw(kDay, 100500));  // the futures fill, before the routing server's failures
  Open();
  m_wnd->InitReport();
  const CReportTdfQuery& header = m_wnd->GetHeaderQuery();
  ASSERT_NE(header.GetHandle(), 0) << "ShowFutureFin: the header query is sent";
  EXPECT_STREQ(header.GetParams().szCodes, "Q011");
  EXPECT_STREQ(header.GetParams().szLoginItem, "SIMS");
  EXPECT_STREQ(header.GetParams().szAccount, "7654321");
  EXPECT_EQ(header.GetParams().nRequery, 0);
  EXPECT_STREQ(m_wnd->GetQuery().MsgID, "F021000");
  EXPECT_STREQ(m_wnd->GetReadyIdentity().MsgID, "TDFR");
  Pump();
  EXPECT_EQ(Rows(), 1) << "the futures order of the morning";
  CMsgStatus status;
  m_wnd->GetHelper().GetMsgStatus(status, 1);
  EXPECT_GT(status.m_nStatus2, 0) << "the futures status holds what was read";
  EXPECT_EQ(Equity(), 0.0) << "no header before the ready notice";

  EXPECT_EQ(m_wnd->SendMessage(WM_MSG_NOTIFY, 0, 0x64), 0) << "a kind without a subscription record";
  // The ready notice: only a newest text of "12" and its id is handed on.
  const sim::MsgAnswer ready = m_day.servers->Query("MSG_SIMF", "TDFR", "7654321", 0, 0, 0);
  ASSERT_FALSE(ready.rows.empty());
  const CString text = ready.rows.back().c_str();
  ASSERT_EQ(text.Left(2), CString("12"));
  EXPECT_EQ(Notice(2, "TDFR", {text, "13" + text.Mid(2)}), 0) << "the newest text is not a ready text";
  EXPECT_EQ(Notice(2, "TDFR"), 0) << "no text";
  EXPECT_EQ(Notice(2, "TDFR", {text}), 1);
  Pump();
  EXPECT_EQ(header.GetHandle(), 0) << "answered and released";
  double h[8];
  ASSERT_TRUE(m_wnd->GetHelper().GetFutOptFigures(h));
  EXPECT_NEAR(Equity(), 100000000.0 + h[7], 1000.0) << "cash less the fill's fees, and the gains, in the currency";
  EXPECT_GT(h[3], 0.0) << "the two contracts bought hold margin";
  EXPECT_EQ(Rows(), 1) << "the header answer leaves the grid";

  // A reload re-queries the header with the flag set and reads the fills again.
  EXPECT_EQ(m_wnd->SendMessage(WM_PANE_RELOAD), 1);
  EXPECT_EQ(header.GetParams().nRequery, 1);
  EXPECT_NE(header.GetHandle(), 0);
  EXPECT_EQ(Equity(), 0.0) << "the header is cleared on a reload";
  Pump();
  EXPECT_EQ(Rows(), 1);

  EXPECT_TRUE(m_wnd->ClearReport());
  EXPECT_EQ(header.GetHandle(), 0);
  EXPECT_EQ(Rows(), 0);
}

TEST_F(ReportMatchFutOptTest, WithoutFutureFinNoHeaderQueryAndTheLinkOpensTheTransactionReport) {
  m_fin = FALSE;
  zephtest::RegionResourceScope region;  // the link's text gives its width
  Open();
  m_wnd->InitReport();
  EXPECT_EQ(m_wnd->GetHeaderQuery().GetHandle(), 0);
  const CRect link = m_wnd->GetLinkRect();
  ASSERT_FALSE(link.IsRectEmpty());
  EXPECT_TRUE(m_wnd->GetSummaryRect().IsRectEmpty()) << "no figure area";
  EXPECT_GE(link.top, m_wnd->GetAccountRect().top);
  EXPECT_EQ(link.right, m_wnd->GetAccountRect().right);
  m_wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.CenterPoint().x, link.CenterPoint().y));
  EXPECT_TRUE(m_wnd->IsLinkHover());
  m_wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.left - 5, link.CenterPoint().y));
  EXPECT_FALSE(m_wnd->IsLinkHover());
  m_wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(link.CenterPoint().x, link.CenterPoint().y));
  EXPECT_EQ(m_opened, std::vector<std::string>{"module://13?7654321"});

  // Only a plain token goes into the address.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"7654321", "module://13?7654321"}, {"F-0012", "module://13?F-0012"}, {"76 54", "module://13"},
      {"a&b=c", "module://13"},           {"", "module://13"}};
  for (const auto& [account, url] : cases) EXPECT_EQ(CReportMatchFutOptWnd::LinkUrl(account), CString(url)) << account;
}

}  // namespace
