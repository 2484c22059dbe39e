// The login state helpers that the rest of the program asks (order routing,
// password change, trading connections) and the data service's update
// notices: the version dialog, the upgrade step of a login refused with code
// 17, the control request that continues an upgrade and the system-message
// popup replacing an open one; and the exchanges handed to the quote
// component once the login is answered. On the simulated service.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <KorrProxy.h>
#include <LoginDlg.h>

#include "DialogDriver.h"
#include "KorrFixture.h"

namespace {

using namespace korrtest;

// Order routing for the test user: the securities service with two branches.
constexpr const char* kBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="SIMS" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Branch id="9A96" code="9A96" name="C" market="S"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="SIMS" user="u1" name="A"/>
  <Account kind="1" id="0099999" branch="9A96" service="SIMS" user="u1" name="T"/>
</Broker>
)";

class UpdateNoticeTest : public KorrFixture {
 protected:
  void TearDown() override {
    KorrSimSetServiceFile(nullptr);
    KorrSimSetBrokerFile(nullptr);
    KorrFixture::TearDown();
  }
  // This program as the version check asks about it.
  static BOOL ThisProgram(LPCSTR name, CString& version, CString& lang, CString& key, CString& cfg) {
    if (CString(name) != "PELOTEST") return FALSE;
    version = "3.2.1.108";
    lang = "TW";
    key = "PELOTEST";
    cfg.Empty();
    return TRUE;
  }
  void Serve(const std::string& body) {
    const std::string service = m_dir.file("Service.xml");
    std::ofstream(service) << "<Service>" << body << "</Service>";
    KorrSimSetServiceFile(service.c_str());
  }
};

TEST_F(UpdateNoticeTest, TheOrderRoutingTypeFollowsTheRecordsKind) {
  const struct {
    const char* routing;
    int kind;
    int type;
  } cases[] = {{"SIMS", 0, 0}, {"SIMS", 1, 4}, {"SIMS", 2, 1}, {"SIMS", 3, 2}, {"SIMS", 7, 1}, {"", 1, 0}};
  for (const auto& c : cases) {
    KORR_ORLOINFO info{};
    std::strncpy(info.szRouting, c.routing, sizeof info.szRouting - 1);
    info.nKind = c.kind;
    EXPECT_EQ(OrloServiceTypeOf(info), c.type) << c.routing << " kind " << c.kind;
  }
  // The login's own record, from the data component.
  Start();
  EXPECT_EQ(GetOrloServiceType(), 0) << "nobody logged in";
  EXPECT_FALSE(HasOrloService());
  ASSERT_EQ(LogIn(), 0);
  EXPECT_EQ(GetOrloServiceType(), 0) << "the login has no order-routing service";
  const std::string broker = m_dir.file("Broker.xml");
  std::ofstream(broker) << kBroker;
  KorrSimSetBrokerFile(broker.c_str());
  EXPECT_EQ(GetOrloServiceType(), 4) << "the simulated service's kind 1";
  EXPECT_TRUE(HasOrloService());
}

// A user's order-routing kind (2 sales, 3 VIP) gives its service type.
TEST_F(UpdateNoticeTest, TheUsersOrderRoutingKindGivesTheServiceType) {
  UseSimUser(m_dir.file("Accounts.xml"), "<Extra key=\"OrloKind\" value=\"3\"/>");
  const std::string broker = m_dir.file("Broker.xml");
  std::ofstream(broker) << kBroker;
  KorrSimSetBrokerFile(broker.c_str());
  Start();
  ASSERT_EQ(LogIn(), 0);
  KORR_ORLOINFO info{};
  ASSERT_TRUE(KorrGetOrloInfo(&info));
  EXPECT_EQ(info.nKind, 3);
  if (info.pszIds) KorrFreeBuffer(info.pszIds);
  if (info.pItems) KorrFreeBuffer(info.pItems);
  EXPECT_EQ(GetOrloServiceType(), 2);
}

TEST_F(UpdateNoticeTest, ThePasswordChangeAndTradeStateGoToTheirManagers) {
  Start();
  int runs = 0;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.runChangePassword = [&](CWnd*, LPCSTR, LPCSTR, CString& strNew) {
    ++runs;
    strNew = "N3w-pw";
    return IDOK;
  };
  CMgrKorr::SetServices(s);
  EXPECT_TRUE(ChangeLoginPassword());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(g_UserProfile.GetSetPassword(), CString("N3w-pw"));
  // The trade-login edition's manager is not in the program: nothing is changed or connected.
  SetTradeLoginEdition(TRUE);
  EXPECT_FALSE(ChangeLoginPassword());
  SetTradeLoginEdition(FALSE);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(IsTradeConnected(0));
}

TEST_F(UpdateNoticeTest, ANewerVersionOpensTheVersionDialog) {
  Serve(R"(<Version App="PELOTEST" Version="3.2.1.110" File="p.zip" Time="20260105090000" Address="up/p.zip"/>)");
  std::vector<std::pair<CString, CString>> opened;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.findAppInfo = ThisProgram;
  s.openVersionDialog = [&](LPCSTR version, LPCSTR address) { opened.push_back({version, address}); };
  CMgrKorr::SetServices(s);
  CMgrKorr& mgr = Start();
  mgr.OnVersionNotice();
  EXPECT_TRUE(opened.empty()) << "no list and no check asked for";
  ASSERT_EQ(LogIn(), 0);
  // The check after the log-in finds the newer version (kind 5).
  ASSERT_TRUE(PumpUntil([&] { return !opened.empty(); })) << m_log.Text();
  EXPECT_EQ(opened[0].first, CString("3.2.1.110"));
  EXPECT_EQ(opened[0].second, CString("up/p.zip"));

  // Up to date: the check the user asked for still opens the dialog, without an offer.
  Serve(R"(<Version App="PELOTEST" Version="3.2.1.108" File="p.zip" Time="20260105090000" Address="up/p.zip"/>)");
  opened.clear();
  ASSERT_TRUE(mgr.VersionCheck());
  ASSERT_TRUE(PumpUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, CString()) << "no offer, still the dialog that was asked for";
}

TEST_F(UpdateNoticeTest, ALoginRefusedForAnUpgradeStartsTheUpgradeStep) {
  CMgrKorr& mgr = Start();
  int notices = 0, runs = 0;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.findAppInfo = ThisProgram;
  s.runModal = [&](CDialog* pDlg) {
    ++runs;
    dlgtest::Driver d({});  // the remembered password sends the login at once
    return pDlg->DoModal();
  };
  s.showUpgradeNotice = [&] { ++notices; };
  CMgrKorr::SetServices(s);
  KorrSimSetNextLoginCode(KORR_LOGIN_UPDATE);
  EXPECT_FALSE(mgr.DoConnect(TRUE, 0));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(m_log.Text().find("no version notice"), std::string::npos);
  // A login that goes through shows no upgrade notice.
  EXPECT_TRUE(mgr.DoConnect(TRUE, 0));
  EXPECT_EQ(notices, 1);
}

TEST_F(UpdateNoticeTest, RequestTwentyOneChecksForNewVersions) {
  CMgrKorr& mgr = Start();
  std::vector<int> options;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.upgradeContinue = [&](int option) { options.push_back(option); };
  CMgrKorr::SetServices(s);
  KORR_NOTIFY record{};
  record.nKind = KORR_NOTIFY_CALL;
  record.nCode = 21;
  mgr.OnUpdateRequest(record);
  EXPECT_EQ(options, std::vector<int>{2});
}

TEST_F(UpdateNoticeTest, ASystemMessageReplacesAnOpenPopup) {
  Serve(R"(<Message Seq="1" Time="20260105090000" Text="first" Address="http://msg-a.sim/m/1"/>)"
        R"(<Message Seq="2" Time="20260106101500" Text="second" Address=""/>)");
  bool open = true;
  int closed = 0;
  std::vector<std::vector<CString>> shown;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.isPopupOpen = [&] { return open ? TRUE : FALSE; };
  s.closePopup = [&] {
    ++closed;
    open = false;
  };
  s.showSysMsgPopup = [&](LPCSTR time, LPCSTR address, LPCSTR lines) { shown.push_back({time, address, lines}); };
  CMgrKorr::SetServices(s);
  Start();
  ASSERT_EQ(LogIn(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(closed, 1);
  EXPECT_NE(m_log.Text().find("DiffMessage: Another popup is not closed"), std::string::npos);
  EXPECT_EQ(shown[0], (std::vector<CString>{"20260105090000", "http://msg-a.sim/m/1",
                                            "01/05 09:00 first\n01/06 10:15 second\n"}));
}

TEST_F(UpdateNoticeTest, TheAnsweredLoginHandsTheExchangesToTheQuoteComponent) {
  g_UserProfile.GetSetExchList("TW, HK,SH");
  std::vector<CString> handed;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.setQuoteExchanges = [&](LPCSTR exchanges) { handed.push_back(exchanges); };
  CMgrKorr::SetServices(s);
  CMgrKorr& mgr = Start();
  // The request goes out before the service answers: only the answer knows the rights.
  ASSERT_EQ(LogIn(), 0);
  ASSERT_FALSE(handed.empty());
  EXPECT_EQ(handed.back(), CString("TW:1;HK:7")) << "SH is not the user's";
  handed.clear();
  EXPECT_EQ(mgr.ApplyLoginReply(FALSE), 0);
  EXPECT_EQ(handed, std::vector<CString>{"TW:1;HK:7"}) << "taking over the answer hands them over";
}

}  // namespace
