// The transaction report: the body of a "Q040" answer, the page head's
// font-size macros, and the window over the broker's routing server (the
// answer after its ready notice of key 3 becomes the page's body).
#include <gtest/gtest.h>
#include <windows.h>

#include <FontMgr2.h>
#include <OrloProxy.h>
#include <zwin/Utf8.h>

#include <memory>
#include <string>

#include "MgrMsg.h"
#include "ReportBrokerDay.h"
#include "ReportHooks.h"
#include "ReportMessages.h"
#include "ReportQueryTransWnd.h"
#include "sim/BrokerServers.h"

namespace {

using simtest::Tw;

TEST(ReportTransBody, TheTextUpToItsZeroWithoutTrailingBlanks) {
  const char withZero[] = "<p>a</p> \r\n\0<p>b</p>";
  EXPECT_EQ(CReportQueryTransWnd::BodyOf(withZero, sizeof withZero), "<p>a</p>");
  const char full[4] = {'<', 'p', '>', 'x'};  // no zero byte: the whole buffer, nothing beyond it
  EXPECT_EQ(CReportQueryTransWnd::BodyOf(full, 4), "<p>x");
  EXPECT_EQ(CReportQueryTransWnd::BodyOf(nullptr, 4), "");
  EXPECT_EQ(CReportQueryTransWnd::BodyOf(full, 0), "");
}

// The routing server's Big5 page reads in the simplified edition's GBK in
// simplified characters, and as it came in the traditional one.
TEST(ReportTransBody, TheServersBig5PageIsInTheProgramsCodePage) {
  const auto in = [](const char8_t* s, unsigned cp) { return zwin::FromUtf8(reinterpret_cast<const char*>(s), cp); };
  const std::string page = in(u8"<tr><th>委託書號</th><th>買賣</th><th>淨收付</th></tr>", 950);
  for (const unsigned cp : {950u, 936u}) {
    zwin::SetAnsiCodePage(cp);
    const CString body = CReportQueryTransWnd::BodyOf(page.data(), static_cast<int>(page.size()));
    zwin::SetAnsiCodePage(950);
    const char8_t* shown = cp == 936 ? u8"<tr><th>\xE5\xA7\x94\xE6\x89\x98\xE4\xB9\xA6\xE5\x8F\xB7</th><th>\xE4\xB9\xB0\xE5\x8D\x96</th><th>\xE5\x87\x80\xE6\x94\xB6\xE4\xBB\x98</th></tr>"
                                     : u8"<tr><th>委託書號</th><th>買賣</th><th>淨收付</th></tr>";  // 委托书号 买卖 净收付
    EXPECT_EQ(std::string(body), in(shown, cp)) << cp;
  }
}

TEST(ReportTransHead, TheFontSizeMacrosTakeTheLaddersNeighbours) {
  const CString style = "s[FONTSIZE_SMALL] n[FONTSIZE_NORMAL] l[FONTSIZE_LARGE]";
  CFontMgr2* fonts = GetFontMgr2();
  ASSERT_NE(fonts, nullptr);
  CString want;
  want.Format("s%d n12 l%d", fonts->StepFontSize(12, -1), fonts->StepFontSize(12, 1));
  EXPECT_EQ(CReportQueryTransWnd::BuildPageHead(style, 12), want);
  EXPECT_NE(fonts->StepFontSize(12, -1), 0);
  EXPECT_EQ(CReportQueryTransWnd::BuildPageHead(style, 7777), "s0 n7777 l0") << "a size off the ladder";
}

// The window with the account texts of the futures account routed through
// the securities routing server, or of another account of that login.
class TransWnd : public reporttest::RoutedFuturesWnd<CReportQueryTransWnd> {
 public:
  CString account;

 protected:
  BOOL GetAccountTexts(int nKey, CString& strBranch, CString& strItem, CString& strAccount) override {
    if (!RoutedFuturesWnd::GetAccountTexts(nKey, strBranch, strItem, strAccount)) return FALSE;
    if (!account.IsEmpty()) strAccount = account;
    return TRUE;
  }
};

class ReportQueryTransTest : public reporttest::ReportDayTest<TransWnd> {
 protected:
  ReportQueryTransTest() : ReportDayTest({.xml = reporttest::RoutedBrokerXml(), .routing = true}) {}
  LRESULT Notice(int kind, std::vector<CString> rows) {
    CMsgSymbol s;
    s.strMsgID = "TDFR";
    s.strMsgKey = "7654321";
    s.rows = std::move(rows);
    return m_wnd->SendMessage(WM_MSG_NOTIFY, WPARAM(kind), reinterpret_cast<LPARAM>(&s));
  }
};

TEST_F(ReportQueryTransTest, TheReadyAnswerBecomesThePageAndAReloadAsksAgain) {
  m_day.broker->AdvanceTo(Tw(kDay, 100500));
  m_wnd = std::make_unique<TransWnd>();
  ASSERT_TRUE(m_wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 500), &m_parent, 9712));
  m_wnd->InitReport();
  const CReportTdfQuery& q = m_wnd->GetQuery();
  EXPECT_STREQ(q.GetParams().szCodes, "Q040");
  ASSERT_NE(q.GetHandle(), 0);
  Pump();
  EXPECT_EQ(m_wnd->GetBody(), "<body></body>") << "nothing before the ready notice";
  const sim::MsgAnswer ready = m_day.servers->Query("MSG_SIMF", "TDFR", "7654321", 0, 0, 0);
  ASSERT_FALSE(ready.rows.empty());
  EXPECT_EQ(Notice(2, {ready.rows.back().c_str()}), 1);
  Pump();
  EXPECT_EQ(q.GetHandle(), 0);
  EXPECT_EQ(m_wnd->GetBody().Find("<h3>7654321"), 0) << m_wnd->GetBody();
  EXPECT_EQ(m_wnd->GetBody().Right(8), "</table>") << "the NUL padding is not part of the page";
  EXPECT_NE(m_wnd->GetBody().Find("<td class=\"Number\">"), -1) << "the day's fills";
  EXPECT_EQ(m_wnd->GetBody().Find("settlement"), -1) << "futures fills settle no amounts at T+2";
  EXPECT_NE(m_wnd->GetHtmlCtrl().GetHTML().Find("7654321"), -1) << "the page shows it";
  EXPECT_EQ(m_wnd->GetHtmlCtrl().GetHTML().Find(CZephHtmlCtrl::SealedHtml("", nullptr)), 0)
      << "the server's text runs no script and loads nothing";
  // A notice of kind 1 reloads: the empty page, the query again with its flag.
  EXPECT_EQ(Notice(1, {}), 1);
  EXPECT_EQ(q.GetParams().nRequery, 1);
  EXPECT_NE(q.GetHandle(), 0);
  EXPECT_EQ(m_wnd->GetHtmlCtrl().GetHTML().Find("7654321"), -1);
  EXPECT_TRUE(m_wnd->ClearReport());
  EXPECT_EQ(q.GetHandle(), 0);
}

// The login's ready identity (key 3) is at the futures message server; the
// securities account's page is ready there too, not only at its own server.
TEST_F(ReportQueryTransTest, TheSecuritiesAccountsPageIsReadyWhereTheLoginsReadyIdentityIs) {
  m_day.broker->AdvanceTo(Tw(kDay, 100500));
  m_wnd = std::make_unique<TransWnd>();
  m_wnd->account = "0012345";
  ASSERT_TRUE(m_wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 500), &m_parent, 9712));
  m_wnd->InitReport();
  ASSERT_NE(m_wnd->GetQuery().GetHandle(), 0);
  Pump();
  const sim::MsgAnswer ready = m_day.servers->Query("MSG_SIMF", "TDFR", "0012345", 0, 0, 0);
  ASSERT_FALSE(ready.rows.empty()) << "the ready notice at the server of the identity";
  EXPECT_EQ(m_day.servers->Query("MSG_SIMS", "TDFR", "0012345", 0, 0, 0).rows, ready.rows) << "and at its own";
  CMsgSymbol s;
  s.strMsgID = "TDFR";
  s.strMsgKey = "0012345";
  s.rows = {ready.rows.back().c_str()};
  EXPECT_EQ(m_wnd->SendMessage(WM_MSG_NOTIFY, 2, reinterpret_cast<LPARAM>(&s)), 1);
  Pump();
  EXPECT_EQ(m_wnd->GetBody().Find("<h3>0012345"), 0) << m_wnd->GetBody();
  EXPECT_NE(m_wnd->GetBody().Find("class=\"settlement\""), -1) << "the securities fills settle at T+2";
}

}  // namespace
