// The quote manager on the simulated services, after a data login: the link
// it connects, the order in which each notification kind reaches the two
// stock managers, the link's status notices and the exchange subscriptions.
#include <gtest/gtest.h>
#include <windows.h>

#include <KorrServerList.h>
#include <KorrSim.h>
#include <LoginState.h>
#include <MgrKorr.h>
#include <MgrVelt.h>
#include <StockMgr.h>
#include <UserProfile.h>
#include <VeltInfoSim.h>
#include <MsgVeltSim.h>
#include <VeltSim.h>
#include <sim/Accounts.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InstallImage.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

const char kPassword[] = "S3cret-pw!";

// Writes "<name>:<kind>" into a shared journal for every quote notification.
class Receiver : public CWnd {
 public:
  Receiver(const char* name, std::vector<std::string>& journal) : m_name(name), m_journal(journal) {}
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "rcv", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL); }
  std::vector<int> korrKinds;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DATA_NOTIFY) {
      m_journal.push_back(m_name + ":" + std::to_string(static_cast<int>(wParam)));
      return 0;
    }
    if (message == WM_SERVICE_NOTIFY) {
      korrKinds.push_back(static_cast<int>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::string m_name;
  std::vector<std::string>& m_journal;
};

bool PumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    VeltSimFlush(50);
    VeltMsgFlush(50);
    zephtest::PumpMessages();
    ::Sleep(2);
  }
  zephtest::PumpMessages();
  return done();
}

// Everything the proxy's threads have queued so far, handled, and what that
// handling asked of them in turn.
void Drain() {
  for (int i = 0; i < 3; ++i) {
    VeltSimFlush(2000);
    VeltMsgFlush(2000);
    zephtest::PumpMessages();
  }
}

CWinApp& TestApp() {
  static CWinApp app("services_tests");
  return app;
}

class MgrVeltTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    m_root = "Software\\ZephTest\\MgrVelt" + std::to_string(getpid());
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    const std::string accounts = m_dir.file("Accounts.xml");
    std::ofstream(accounts, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Accounts>\n"
           "<User id=\"u1\" name=\"U\" fullId=\"u1@sim\" folder=\"u1\" rights=\"RT,NEWS\" exchanges=\"TW,HK\" "
           "password=\""
        << sim::Accounts::HashPassword(kPassword, 1000) << "\">\n<Extra key=\"RTVer\" value=\"2\"/></User>\n</Accounts>\n";
    KorrSimSetFiles(accounts.c_str(), zephtest::ScenarioPath().c_str());
    VeltSimResetSettings();

    ASSERT_TRUE(m_stock.CreateMgr());
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_stockSide.Make() && m_tradeSide.Make());
    m_stock.RegisterWindow(m_stockSide.m_hWnd);
    CMgrBase::SetWindowSource(MgrWindowSource());

    MgrKorrServices k;
    k.appId = [] { return CString("PELOTEST"); };
    k.registryRoot = [this] { return CString(m_root.c_str()); };
    k.productText = [] { return CString("3.2.1,CHT,PELOTEST"); };
    k.showPopupLogout = [](LPCSTR) { return 0; };
    k.setQuoteExchanges = [this](LPCSTR text) {
      if (m_velt) m_velt->SetExchangeRights(text);
    };
    CMgrKorr::SetServices(k);

    MgrVeltServices v;
    v.appId = [this] { return m_appId; };
    v.appVersion = [] { return CString("3.2.1.77"); };
    v.moduleFolder = [] { return CString(ZEPH_TEST_INSTALL_DIR); };
    v.showConnState = [this](int state) { m_shown.push_back(state); };
    v.addNotification = [this](LPCSTR text) { m_notes.push_back(text); };
    v.showMessage = [this](LPCSTR text) { m_messages.push_back(text); };
    v.tradeStockMgrWnd = [this] { return m_tradeSide.m_hWnd; };
    v.getDataMode = [this] { return m_dataMode; };
    v.setDataMode = [this](int mode) { m_dataMode = mode; };
    v.getHttpKind = [this] { return m_httpKind; };
    v.rtVersionSetting = [this] { return m_rtVersionSetting; };
    v.rtEcho = [] { return 1; };
    v.rtNoDelay = [] { return 0; };
    v.rtMonitor = [] { return CString("2330"); };
    CMgrVelt::SetServices(v);

    GetKorrServerList().Clear();
    GetKorrServerList().AddEntry("sim/korrsvr", TRUE);
    g_UserProfile.GetSetUserID("u1");
    g_UserProfile.GetSetPassword(kPassword);
    g_UserProfile.GetSetExchList("TW,HK");
  }
  void TearDown() override {
    if (m_velt) {
      m_velt->TermPre();
      m_velt->TermPos();
    }
    if (m_korr) {
      m_korr->TermPre();
      m_korr->TermPos();
    }
    m_velt.reset();
    m_korr.reset();
    SetServiceManagers(nullptr, nullptr);
    CMgrKorr::SetServices(MgrKorrServices());
    CMgrVelt::SetServices(MgrVeltServices());
    g_pStockMgr = nullptr;
    for (CWnd* w : {static_cast<CWnd*>(&m_stockSide), static_cast<CWnd*>(&m_tradeSide)})
      if (w->m_hWnd) w->DestroyWindow();
    GetKorrServerList().Clear();
    g_UserProfile.ForgetSecrets();
    g_UserProfile.GetSetLoginText(CUserProfile::kDefExchPush, " ");
    KorrSimSetFiles(nullptr, nullptr);
    VeltSimResetSettings();
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, m_root.c_str());
  }

  // Both managers started in the component manager's order, then the data
  // login, which connects the quote link; waits for status 100.
  CMgrVelt& StartAndLogIn() {
    m_korr = std::make_unique<CMgrKorr>();
    m_velt = std::make_unique<CMgrVelt>();
    int keep = 1;
    EXPECT_TRUE(m_korr->InitPre(&keep));
    EXPECT_TRUE(m_velt->InitPre(&keep));
    EXPECT_EQ(keep, 1);
    EXPECT_TRUE(m_korr->InitPos(static_cast<LPCSTR>("")));
    EXPECT_TRUE(m_velt->InitPos(static_cast<LPCSTR>("")));
    EXPECT_EQ(GetMgrVelt(), m_velt.get());
    EXPECT_EQ(m_velt->GetConnState(), 5);
    EXPECT_TRUE(m_korr->DoConnect(TRUE, 1));
    EXPECT_TRUE(PumpUntil([&] { return m_velt->GetConnState() == 3; }));
    return *m_velt;
  }

  std::vector<std::string> TakeJournal() {
    std::vector<std::string> j;
    j.swap(m_journal);
    return j;
  }

  zephtest::LogCapture m_log;
  zephtest::TempDir m_dir;
  zephtest::RegionResourceScope m_region;
  std::string m_root;
  std::vector<std::string> m_journal;
  CStockMgr m_stock;
  Receiver m_stockSide{"stock", m_journal}, m_tradeSide{"trade", m_journal};
  std::unique_ptr<CMgrKorr> m_korr;
  std::unique_ptr<CMgrVelt> m_velt;
  CString m_appId = "PELOTEST";
  std::vector<int> m_shown;
  std::vector<CString> m_notes, m_messages;
  int m_dataMode = 0, m_httpKind = 0, m_rtVersionSetting = -1;
};

TEST_F(MgrVeltTest, TheLoginConnectsTheLinkAndTheServiceOrderIsSet) {
  CMgrVelt& velt = StartAndLogIn();
  EXPECT_EQ(velt.GetRTVersion(), 2);  // from the login reply
  const VeltSimLinkSettings s = VeltSimSettings();
  EXPECT_EQ(s.connects, 1);
  EXPECT_EQ(s.lastMode, 0);
  EXPECT_EQ(s.exchRights, "TW:1;HK:7") << "the data manager's exchanges reach the quote component";
  EXPECT_EQ(s.echo, 1);
  EXPECT_EQ(s.noDelay, 0);
  EXPECT_EQ(s.monitor, "2330");
  EXPECT_EQ(velt.IsAlive(), 1);
  // 4 while connecting, then 3 on status 100.
  ASSERT_GE(m_shown.size(), 2u);
  EXPECT_EQ(m_shown[m_shown.size() - 2], 4);
  EXPECT_EQ(m_shown.back(), 3);
  const std::string log = m_log.Text();
  EXPECT_NE(log.find("RT Connect: [DataMode-Auto] [Push-rt-a.sim:80] [Pull-pull-a.sim] [RTVer-2] [DetectTime-30] "
                     "[Version-PELOTEST]"),
            std::string::npos);
  EXPECT_NE(log.find("## RT Connect: 100 ##"), std::string::npos);
  EXPECT_EQ(log.find(kPassword), std::string::npos);

  // The ini setting overrides the login's RT version.
  m_rtVersionSetting = 5;
  velt.DoConnect(FALSE, 1);
  Drain();
  EXPECT_EQ(velt.GetConnState(), 5);
  velt.DoConnect(TRUE, 1);
  EXPECT_TRUE(PumpUntil([&] { return velt.GetConnState() == 3; }));
  EXPECT_NE(m_log.Text().find("RTVersion Change : 2 to 5"), std::string::npos);
}

TEST_F(MgrVeltTest, EachKindReachesTheStockManagersInItsOrder) {
  StartAndLogIn();
  Drain();
  TakeJournal();
  // 11 goes to the program's stock manager first; 8 and the link's own notices
  // to the trading library's first.
  ASSERT_TRUE(VeltSimNotifyInfoTable(3));
  ASSERT_TRUE(VeltSimNotifyDBData("2330.TW", 1));
  VeltSimLink().Warn(7, 9, true);
  VeltSimLinkChanged();
  Drain();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"stock:11", "trade:11", "trade:8", "stock:8", "trade:46",
                                                     "stock:46"}));
  // A warning shows a notification line (type 7 has no text of its own) ...
  ASSERT_EQ(m_notes.size(), 1u);
  EXPECT_EQ(m_notes[0], zephtest::LoadText(64960));
  VeltSimLink().Warn(2, 0, false);
  VeltSimLinkChanged();
  Drain();
  ASSERT_EQ(m_notes.size(), 2u);
  EXPECT_EQ(m_notes[1], zephtest::LoadText(64967) + zephtest::LoadText(64991));
  // ... except for the US edition, which only forwards it.
  m_appId = "PeloUS";
  VeltSimLink().Warn(1, 0, true);
  VeltSimLinkChanged();
  Drain();
  EXPECT_EQ(m_notes.size(), 2u);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"trade:46", "stock:46", "trade:46", "stock:46"}));

  // A relogin order is the manager's own: nobody else hears it.
  VeltSimLink().Relogin(20260105, 93000);
  VeltSimLinkChanged();
  Drain();
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_NE(m_log.Text().find("Command $VeltS_Relogin 20260105 093000"), std::string::npos);
}

TEST_F(MgrVeltTest, StatusNoticesActOnTheLink) {
  CMgrVelt& velt = StartAndLogIn();
  Drain();

  // 102 while alive: the link stays, the state waits.
  VeltSimLink().Drop();
  VeltSimLinkChanged();
  Drain();
  EXPECT_EQ(velt.GetConnState(), 4);
  EXPECT_EQ(VeltSimSettings().connects, 1);
  EXPECT_NE(m_log.Text().find("## RT Connect: 102 Silence mode ##"), std::string::npos);
  // 105 (after 101 and 100): counted for the recovery time and shown.
  VeltSimLink().Reconnect();
  VeltSimLinkChanged();
  Drain();
  EXPECT_EQ(velt.GetConnState(), 3);
  EXPECT_EQ(velt.GetRecoverySeconds(), 30);
  ASSERT_EQ(m_notes.size(), 1u);
  EXPECT_EQ(m_notes[0], zephtest::LoadText(38987));

  // 102 from a server never heard alive: reconnect over HTTP, pulling or
  // streaming as the HTTP kind says.
  const struct {
    int httpKind, mode;
    const char* text;
  } fallbacks[] = {{0, 2, "[DataMode-Http Pulling]"}, {1, 1, "[DataMode-Http Streamming]"}};
  for (const auto& f : fallbacks) {
    m_dataMode = 0;
    m_httpKind = f.httpKind;
    velt.SetAlive(0);
    const int connects = VeltSimSettings().connects;
    VeltSimLink().Drop();
    VeltSimLinkChanged();
    EXPECT_TRUE(PumpUntil([&] { return VeltSimSettings().connects == connects + 1 && velt.GetConnState() == 3; }))
        << f.text;
    EXPECT_EQ(m_dataMode, 1) << f.text;
    EXPECT_EQ(VeltSimSettings().lastMode, f.mode) << f.text;
    EXPECT_NE(m_log.Text().find(f.text), std::string::npos);
    EXPECT_NE(m_log.Text().find("## RT Connect: Change DataMode to Pull ##"), std::string::npos);
  }
  EXPECT_EQ(velt.GetRecoverySeconds(), 0) << "status 100 starts the count again";

  // 104: the named group, then "0" for the default one; each reconnects the link there.
  const struct {
    const char* group;
    const char* host;
  } swaps[] = {{"B", "RT[rt-b.sim:443]"}, {"", "RT[rt-a.sim:80]"}};
  for (const auto& w : swaps) {
    const int connects = VeltSimSettings().connects;
    VeltSimLink().SwapGroup(w.group);
    VeltSimLinkChanged();
    EXPECT_TRUE(PumpUntil([&] { return VeltSimSettings().connects == connects + 1 && velt.GetConnState() == 3; }))
        << w.group;
    const std::string log = m_log.Text();
    EXPECT_NE(log.find(std::string("MgrVelt SystemStatus 104 Swap Server Group=") + (*w.group ? w.group : "0")),
              std::string::npos);
    EXPECT_NE(log.find(std::string("New Server: ") + (*w.group ? w.group : "A") + " - "), std::string::npos)
        << log;
    EXPECT_NE(log.find(w.host), std::string::npos) << w.group;
  }
}

TEST_F(MgrVeltTest, ExchangesFollowThePushList) {
  CMgrVelt& velt = StartAndLogIn();
  auto subscribed = [] { return VeltSimSettings().exchanges; };
  velt.UpdateExchanges(0);
  g_UserProfile.GetSetLoginText(CUserProfile::kDefExchPush, "1,2");
  velt.UpdateExchanges(1);
  EXPECT_EQ(subscribed(), (std::vector<int>{1, 2}));
  // "2,7" after "1,2": 7 added, 2 kept, 1 dropped.
  g_UserProfile.GetSetLoginText(CUserProfile::kDefExchPush, "2,7");
  velt.UpdateExchanges(1);
  EXPECT_EQ(subscribed(), (std::vector<int>{2, 7}));
  const CStringArray& table = velt.GetExchangeTable();
  ASSERT_GE(table.GetSize(), 7);
  EXPECT_EQ(table[0], CString(""));
  EXPECT_EQ(table[1], CString("2"));
  EXPECT_EQ(table[6], CString("7"));
  // An exchange the service does not serve is not kept as subscribed.
  g_UserProfile.GetSetLoginText(CUserProfile::kDefExchPush, "2,30");
  velt.UpdateExchanges(1);
  EXPECT_EQ(subscribed(), (std::vector<int>{2}));
  EXPECT_EQ(velt.GetExchangeTable()[29], CString(""));
  // Dropping all at the end of the link.
  velt.UpdateExchanges(0);
  EXPECT_TRUE(subscribed().empty());
}

TEST_F(MgrVeltTest, PullFrequenciesAndDefaultExchanges) {
  CMgrVelt velt;
  EXPECT_EQ(velt.SetPullFreq("", "5"), 0);
  EXPECT_EQ(velt.SetPullFreq("1,2,7,0", "5,,3,4,9"), 1);
  const std::map<int, int> expected{{1, 5}, {7, 3}};
  EXPECT_EQ(VeltSimSettings().pullFreq, expected);

  // DefExch.xml in the program folder; without it every exchange.
  EXPECT_EQ(velt.LoadDefExch(), CString("1,2,3,4,5,6,7,8,9"));
  std::ofstream(m_dir.file("DefExch.xml"))
      << "<Result><Exchange><Type ID=\" 1 \"/><Type ID=\"\"/><Type ID=\"7\"/></Exchange></Result>";
  const std::string folder = m_dir.path();
  MgrVeltServices v = CMgrVelt::GetServices();
  v.moduleFolder = [folder] { return CString(folder.c_str()); };
  CMgrVelt::SetServices(v);
  EXPECT_EQ(velt.LoadDefExch(), CString("1,7"));

  velt.SetRegion("cn");
  EXPECT_EQ(velt.GetRegion(), CString("CN"));
  velt.SetRegion("");
  EXPECT_EQ(velt.GetRegion(), CString("TW"));
}

}  // namespace
