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
#include <LumoSymbolAlertData.h>
#include <TradeLoginAccounts.h>
#include <sim/ServerMsg.h>
#include <VeltSim.h>
#include <sim/Accounts.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InstallImage.h"
#include "KorrFixture.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "zwin/Utf8.h"

namespace {

using korrtest::kPassword;
using korrtest::LogInAsSimUser;
using korrtest::TestApp;
using korrtest::UseSimUser;

// Writes "<name>:<kind>" into a shared journal for every quote notification.
class Receiver : public CWnd {
 public:
  // The journal is held by reference, so it must outlive the receiver. Two receivers write to the
  // same one, which is what makes the order between two windows visible.
  Receiver(const char* name, std::vector<std::string>& journal) : m_name(name), m_journal(journal) {}
  // A message-only window: it is never shown and gets no broadcasts, but messages sent or posted
  // to its handle reach WindowProc.
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "rcv", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL); }
  std::vector<int> korrKinds;

 protected:
  // Turns a quote notification into a journal line, so kind 11 at the receiver named "stock" gives
  // "stock:11". lParam is ignored for both notification kinds.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DATA_NOTIFY) {
      m_journal.push_back(m_name + ":" + std::to_string(static_cast<int>(wParam)));
      return 0;
    }
    // Service notices go into the receiver's own list and not the journal, so they cannot upset
    // the exact order lists the tests compare.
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

// Waits for a condition that depends on other threads. Each round flushes both simulator threads,
// dispatches what they posted to this thread's windows and sleeps briefly. A timeout returns false
// instead of failing, so callers wrap the call in an expectation.
bool PumpUntil(const std::function<bool()>& done) {
  // Up to 30 s: a loaded machine runs the proxy's threads late.
  const ULONGLONG end = ::GetTickCount64() + 30000;
  while (!done() && ::GetTickCount64() < end) {
    // The flushes come before the pump, so that messages posted by the work they wait for are
    // dispatched in the same round.
    VeltSimFlush(50);
    VeltMsgFlush(50);
    zephtest::PumpMessages();
    ::Sleep(2);
  }
  // One last pump and a fresh look at the condition: something that arrived just at the deadline
  // still counts as done.
  zephtest::PumpMessages();
  return done();
}

// Everything the proxy's threads have queued so far, handled, and what that
// handling asked of them in turn.
void Drain() {
  // Three rounds are a fixed depth: handling in one round may queue work that the next one picks
  // up. A longer chain, such as a reconnect, needs PumpUntil with a condition of its own.
  for (int i = 0; i < 3; ++i) {
    // On a loaded machine a flush can time out: wait until both threads are idle.
    for (int t = 0; t < 100 && !(VeltSimFlush(500) && VeltMsgFlush(500)); ++t) zephtest::PumpMessages();
    // The inner loop pumps only after a flush that timed out, so what a successful flush left in
    // the queue is dispatched here.
    zephtest::PumpMessages();
  }
}

// Runs both managers against the simulators and replaces their services with lambdas that write
// into the fixture's members. A test triggers something on the simulated link, drains, and then
// reads those members, the journal, the log or the simulator's settings.
class MgrVeltTest : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, but TearDown still runs; that is why TearDown checks
  // pointers and window handles before using them.
  void SetUp() override {
    TestApp();
    // The process id keeps test processes running side by side out of each other's registry
    // values. The delete that follows clears what an earlier process with the same id may have
    // left.
    m_root = "Software\\ZephTest\\MgrVelt" + std::to_string(getpid());
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    // This RTVer of 2 is what the login reply carries and what GetRTVersion returns, unless
    // rtVersionSetting overrides it.
    UseSimUser(m_dir.file("Accounts.xml"), "<Extra key=\"RTVer\" value=\"2\"/>");
    VeltSimResetSettings();

    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_stockSide.Make() && m_tradeSide.Make());
    // The stock side hears notifications through m_stock, while the trade side is named directly
    // by the tradeStockMgrWnd service below. A "stock:" entry therefore also shows that m_stock
    // passed the notification on.
    m_stock.AddNotifyWnd(m_stockSide.m_hWnd);
    CMgrBase::SetWindowSource(MgrWindowSource());

    MgrKorrServices k;
    k.appId = [] { return CString("PELOTEST"); };
    k.registryRoot = [this] { return CString(m_root.c_str()); };
    k.productText = [] { return CString("3.2.1,CHT,PELOTEST"); };
    k.showPopupLogout = [](LPCSTR) { return 0; };
    k.isLoginDialogOpen = [this] { return m_loginDialogOpen; };
    // The data manager hands its exchange rights to the quote manager through this hook. m_velt is
    // looked up at the time of the call, since the hook is installed before either manager exists.
    k.setQuoteExchanges = [this](LPCSTR text) {
      if (m_velt) m_velt->SetExchangeRights(text);
    };
    CMgrKorr::SetServices(k);

    MgrVeltServices v;
    // Read at each call, so a test can switch the edition in mid-run by assigning m_appId.
    v.appId = [this] { return m_appId; };
    v.appVersion = [] { return CString("3.2.1.77"); };
    v.moduleFolder = [] { return CString(ZEPH_TEST_INSTALL_DIR); };
    v.showConnState = [this](int state) { m_shown.push_back(state); };
    v.addNotification = [this](LPCSTR text) { m_notes.push_back(text); };
    v.showMessage = [this](LPCSTR text) { m_messages.push_back(text); };
    v.tradeStockMgrWnd = [this] { return m_tradeSide.m_hWnd; };
    // Calls without a record leave no trace in the journal, so the order lists hold just the
    // notifications that carry one. The alert hook below does the same.
    v.notifyDDE = [this](WPARAM kind, LPARAM record) {
      if (record) m_journal.push_back("dde:" + std::to_string(static_cast<int>(kind)));
    };
    v.notifyAlert = [this](WPARAM kind, LPARAM record) {
      if (record) m_journal.push_back("alert:" + std::to_string(static_cast<int>(kind)));
    };
    // Getter and setter share m_dataMode, so a mode the manager stores during a fallback is the
    // one it reads at its next connect.
    v.getDataMode = [this] { return m_dataMode; };
    v.setDataMode = [this](int mode) { m_dataMode = mode; };
    v.getHttpKind = [this] { return m_httpKind; };
    v.rtVersionSetting = [this] { return m_rtVersionSetting; };
    v.rtEcho = [] { return 1; };
    v.rtNoDelay = [] { return 0; };
    v.rtMonitor = [] { return CString("2330"); };
    v.showPopupLogout = [this](LPCSTR text) {
      m_logoutPopups.push_back(text);
      return 1;
    };
    v.showMessagePopup = [this](const RTPopupFields& f) { m_popups.push_back(f); };
    // Takes ownership: the records are moved out, leaving null pointers in the caller's vector,
    // and stay alive in m_records for the test to inspect later.
    v.saveMessageRecords = [this](std::vector<std::unique_ptr<CSysMsgRecord>>& records, LPCSTR region) {
      for (auto& r : records) m_records.push_back(std::move(r));
      m_recordRegion = region;
    };
    v.setWarningFields = [this](LPCSTR type, LPCSTR param, LPCSTR flag) {
      m_warningFields = std::string(type) + "," + param + "," + flag;
    };
    // Packs both values into one number: type 7 with flag 1 becomes 71, type 2 with flag 0 becomes
    // 20.
    v.setNoticeWarning = [this](int type, int flag) { m_noticeWarnings.push_back(type * 10 + flag); };
    v.showWarningPopup = [this](BOOL ex) { m_warningPopups.push_back(ex ? "ex" : "plain"); };
    CMgrVelt::SetServices(v);

    LogInAsSimUser();
    g_UserProfile.GetSetExchList("TW,HK");
  }
  // Takes everything down in the reverse of the start: the quote manager before the data manager,
  // and each one's TermPre before its TermPos. Much of the state here is global or static and
  // would otherwise carry over into the next test.
  void TearDown() override {
    // Null in the tests that build a local CMgrVelt and never call StartAndLogIn.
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
    // The installed lambdas capture this fixture, which is about to be destroyed, so empty service
    // sets replace them.
    CMgrKorr::SetServices(MgrKorrServices());
    CMgrVelt::SetServices(MgrVeltServices());
    g_pStockMgr = nullptr;
    // The handle is null if SetUp stopped before creating the window.
    for (CWnd* w : {static_cast<CWnd*>(&m_stockSide), static_cast<CWnd*>(&m_tradeSide)})
      if (w->m_hWnd) w->DestroyWindow();
    GetKorrServerList().Clear();
    g_UserProfile.ForgetSecrets();
    g_UserProfile.GetSetLoginText(CUserProfile::kDefExchPush, " ");
    KorrSimSetFiles(nullptr, nullptr);
    VeltSimResetSettings();
    // The clock and tick sources are static. Left in place, a test's fixed time would decide ages
    // and timer delays in the tests after it.
    CMgrVelt::SetNowSource(nullptr);
    CMgrVelt::SetTickSource(nullptr);
    LumoSymbolAlertDataFini();
    ClearTradeLoginAccounts();
    SetTradeLoginEdition(FALSE);
    g_UserProfile.m_nRTMsgSeq = 0;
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
    // The states these tests meet: 5 without a connection, 4 while connecting or while the link is
    // silent, 3 once status 100 has arrived.
    EXPECT_EQ(m_velt->GetConnState(), 5);
    // Only the data manager is told to connect. That the quote link reaches state 3 afterwards
    // shows that the login itself started it.
    EXPECT_TRUE(m_korr->DoConnect(TRUE, 1));
    EXPECT_TRUE(PumpUntil([&] { return m_velt->GetConnState() == 3; }));
    return *m_velt;
  }

  // Returns what was heard since the last call and leaves the journal empty, so a comparison
  // covers only the step just made. Calling it without using the result discards the noise of the
  // login.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> j;
    j.swap(m_journal);
    return j;
  }

  zephtest::LogCapture m_log;
  zephtest::TempDir m_dir;
  zephtest::RegionResourceScope m_region;
  std::string m_root;
  // Declared before the two receivers, which bind a reference to it: members are built in this
  // order and destroyed in reverse.
  std::vector<std::string> m_journal;
  CStockMgr m_stock;
  Receiver m_stockSide{"stock", m_journal}, m_tradeSide{"trade", m_journal};
  std::unique_ptr<CMgrKorr> m_korr;
  std::unique_ptr<CMgrVelt> m_velt;
  CString m_appId = "PELOTEST";
  std::vector<int> m_shown;
  std::vector<CString> m_notes, m_messages;
  // Data mode 0 is logged as Auto, and the HTTP fallback sets it to 1. HTTP kind 0 pulls and 1
  // streams. With the version setting at -1 the login's RT version stays in force.
  int m_dataMode = 0, m_httpKind = 0, m_rtVersionSetting = -1;
  std::vector<CString> m_logoutPopups;
  BOOL m_loginDialogOpen = FALSE;
  std::vector<RTPopupFields> m_popups;
  std::vector<std::unique_ptr<CSysMsgRecord>> m_records;
  CString m_recordRegion;
  std::string m_warningFields;
  std::vector<int> m_noticeWarnings;
  std::vector<std::string> m_warningPopups;
};

TEST_F(MgrVeltTest, TheLoginConnectsTheLinkAndTheServiceOrderIsSet) {
  CMgrVelt& velt = StartAndLogIn();
  EXPECT_EQ(velt.GetRTVersion(), 2);  // from the login reply
  // A copy taken now, so the reconnect at the end of the test does not change the values checked
  // here.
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
  // Counted from the end, because earlier states may have been shown before these two.
  EXPECT_EQ(m_shown[m_shown.size() - 2], 4);
  EXPECT_EQ(m_shown.back(), 3);
  const std::string log = m_log.Text();
  EXPECT_NE(log.find("RT Connect: [DataMode-Auto] [Push-rt-a.sim:80] [Pull-pull-a.sim] [RTVer-2] [DetectTime-30] "
                     "[Version-PELOTEST]"),
            std::string::npos);
  EXPECT_NE(log.find("## RT Connect: 100 ##"), std::string::npos);
  // The connect line logs many login values; the password must not be among them.
  EXPECT_EQ(log.find(kPassword), std::string::npos);

  // The ini setting overrides the login's RT version.
  m_rtVersionSetting = 5;
  // The link is taken down first because the version is chosen on connecting: the new setting
  // shows in the log only after the second DoConnect.
  velt.DoConnect(FALSE, 1);
  Drain();
  EXPECT_EQ(velt.GetConnState(), 5);
  velt.DoConnect(TRUE, 1);
  EXPECT_TRUE(PumpUntil([&] { return velt.GetConnState() == 3; }));
  EXPECT_NE(m_log.Text().find("RTVersion Change : 2 to 5"), std::string::npos);
}

TEST_F(MgrVeltTest, EachKindReachesTheStockManagersInItsOrder) {
  // The login produces notifications of its own. Draining and then emptying the journal makes the
  // list below start with the first simulated one.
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
  // The spreadsheet data server and the alert engine hear each one first.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"dde:11", "alert:11", "stock:11", "trade:11", "dde:8", "alert:8",
                                                     "trade:8", "stock:8", "dde:46", "alert:46", "trade:46",
                                                     "stock:46"}));
  // A warning shows a notification line (type 7 has no text of its own) ...
  ASSERT_EQ(m_notes.size(), 1u);
  // This warning came as type 7 with its flag set, so the line is the general text alone, with
  // nothing appended.
  EXPECT_EQ(m_notes[0], zephtest::LoadText(64960));
  VeltSimLink().Warn(2, 0, false);
  VeltSimLinkChanged();
  Drain();
  ASSERT_EQ(m_notes.size(), 2u);
  // Type 2 does have a text of its own, and the line is two resource strings joined without a
  // separator.
  EXPECT_EQ(m_notes[1], zephtest::LoadText(64967) + zephtest::LoadText(64991));
  EXPECT_EQ(m_warningFields, "2,0,0");
  // Type 4 has its own popup and leaves the notice windows alone.
  VeltSimLink().Warn(4, 3, true);
  VeltSimLinkChanged();
  Drain();
  EXPECT_EQ(m_warningFields, "4,3,1");
  // Just the first two warnings are here, as 7 * 10 + 1 and 2 * 10 + 0; type 4 added nothing. It
  // shows in the popup list instead, as the one "ex" entry.
  EXPECT_EQ(m_noticeWarnings, (std::vector<int>{71, 20}));
  EXPECT_EQ(m_warningPopups, (std::vector<std::string>{"plain", "plain", "ex"}));
  TakeJournal();
  // ... except for the US edition, which only forwards it.
  m_appId = "PeloUS";
  VeltSimLink().Warn(1, 0, true);
  VeltSimLinkChanged();
  Drain();
  // Still the three lines of types 7, 2 and 4: the warning sent under the US application id added
  // neither a line nor a popup, though all four listeners heard it.
  EXPECT_EQ(m_notes.size(), 3u);
  EXPECT_EQ(m_warningPopups.size(), 3u);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"dde:46", "alert:46", "trade:46", "stock:46"}));

  // A relogin order is the manager's own: the stock managers never hear it.
  VeltSimLink().Relogin(20260105, 93000);
  VeltSimLinkChanged();
  Drain();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"dde:30", "alert:30"}));
  // The link gives the time as a number, which loses its leading zero: 93000 has to be padded to
  // six digits to be logged as 093000.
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
  // Still the single connect of the login: a drop on a link that was alive must not open a second
  // one.
  EXPECT_EQ(VeltSimSettings().connects, 1);
  EXPECT_NE(m_log.Text().find("## RT Connect: 102 Silence mode ##"), std::string::npos);
  EXPECT_EQ(velt.GetLastSysStatus(), 102) << "the status dialog refuses a group change while silent";
  // 105 (after 101 and 100): counted for the recovery time and shown.
  VeltSimLink().Reconnect();
  VeltSimLinkChanged();
  Drain();
  EXPECT_EQ(velt.GetConnState(), 3);
  // One recovery brings the count to 30; the fallback reconnects below set it back to 0.
  EXPECT_EQ(velt.GetRecoverySeconds(), 30);
  EXPECT_EQ(velt.GetLastSysStatus(), 105);
  ASSERT_EQ(m_notes.size(), 1u);
  EXPECT_EQ(m_notes[0], zephtest::LoadText(38987));

  // 102 from a server never heard alive: reconnect over HTTP, pulling or
  // streaming as the HTTP kind says.
  const struct {
    int httpKind, mode;
    const char* text;
  } fallbacks[] = {{0, 2, "[DataMode-Http Pulling]"}, {1, 1, "[DataMode-Http Streamming]"}};
  for (const auto& f : fallbacks) {
    // The previous pass left the mode at 1, so it is put back to Auto. SetAlive(0) then makes the
    // server count as never heard; otherwise the drop would only put the state to waiting, as
    // above.
    m_dataMode = 0;
    m_httpKind = f.httpKind;
    velt.SetAlive(0);
    // Taken before the drop. State 3 alone proves nothing, since the link is already in it; one
    // connect more together with state 3 means that the new link is up.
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
    // As in the fallbacks, the count from before the order tells the new link from the one still
    // standing.
    const int connects = VeltSimSettings().connects;
    VeltSimLink().SwapGroup(w.group);
    VeltSimLinkChanged();
    EXPECT_TRUE(PumpUntil([&] { return VeltSimSettings().connects == connects + 1 && velt.GetConnState() == 3; }))
        << w.group;
    const std::string log = m_log.Text();
    // The empty group is logged as "0" in the order but as "A" once resolved, so the second swap
    // expects "Group=0", then "New Server: A" and the host rt-a.sim:80.
    EXPECT_NE(log.find(std::string("MgrVelt SystemStatus 104 Swap Server Group=") + (*w.group ? w.group : "0")),
              std::string::npos);
    EXPECT_NE(log.find(std::string("New Server: ") + (*w.group ? w.group : "A") + " - "), std::string::npos)
        << log;
    EXPECT_NE(log.find(w.host), std::string::npos) << w.group;
  }
}

TEST_F(MgrVeltTest, ExchangesFollowThePushList) {
  CMgrVelt& velt = StartAndLogIn();
  // Fetches the settings anew on each call, so every check sees the subscriptions as they are at
  // that moment.
  auto subscribed = [] { return VeltSimSettings().exchanges; };
  // Drops whatever the login subscribed, so that the list built next starts from nothing. The
  // argument 1 then subscribes by the user's push list.
  velt.UpdateExchanges(0);
  g_UserProfile.GetSetLoginText(CUserProfile::kDefExchPush, "1,2");
  velt.UpdateExchanges(1);
  EXPECT_EQ(subscribed(), (std::vector<int>{1, 2}));
  // "2,7" after "1,2": 7 added, 2 kept, 1 dropped.
  g_UserProfile.GetSetLoginText(CUserProfile::kDefExchPush, "2,7");
  velt.UpdateExchanges(1);
  EXPECT_EQ(subscribed(), (std::vector<int>{2, 7}));
  const CStringArray& table = velt.GetExchangeTable();
  // An exchange sits at its number minus one: 2 at index 1, 7 at index 6. An unsubscribed one
  // leaves an empty string, as 1 does at index 0, and the others do not move up.
  ASSERT_GE(table.GetSize(), 7);
  EXPECT_EQ(table[0], CString(""));
  EXPECT_EQ(table[1], CString("2"));
  EXPECT_EQ(table[6], CString("7"));
  // An exchange the service does not serve is not kept as subscribed.
  g_UserProfile.GetSetLoginText(CUserProfile::kDefExchPush, "2,30");
  velt.UpdateExchanges(1);
  // 7 is gone because the new list no longer names it, and 30 because the service refused it.
  EXPECT_EQ(subscribed(), (std::vector<int>{2}));
  // Index 29 belongs to exchange 30. Had the refused one been entered here, the manager would take
  // it for subscribed.
  EXPECT_EQ(velt.GetExchangeTable()[29], CString(""));
  // Dropping all at the end of the link.
  velt.UpdateExchanges(0);
  EXPECT_TRUE(subscribed().empty());
}

TEST_F(MgrVeltTest, PullFrequenciesAndDefaultExchanges) {
  // A bare manager, never initialised or connected: what this test calls needs only the static
  // services and the simulator's settings.
  CMgrVelt velt;
  EXPECT_EQ(velt.SetPullFreq("", "5"), 0);
  // The lists are paired by position: 1 gets 5, 2 has an empty frequency and is skipped, 7 gets 3,
  // 0 is not accepted as an exchange, and the trailing 9 has no partner. That leaves 1 with 5 and
  // 7 with 3.
  EXPECT_EQ(velt.SetPullFreq("1,2,7,0", "5,,3,4,9"), 1);
  const std::map<int, int> expected{{1, 5}, {7, 3}};
  EXPECT_EQ(VeltSimSettings().pullFreq, expected);

  // DefExch.xml in the program folder; without it every exchange.
  EXPECT_EQ(velt.LoadDefExch(), CString("1,2,3,4,5,6,7,8,9"));
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before LoadDefExch reads it. The ids cover one to be trimmed, an empty one to be skipped and a
  // plain one.
  std::ofstream(m_dir.file("DefExch.xml"))
      << "<Result><Exchange><Type ID=\" 1 \"/><Type ID=\"\"/><Type ID=\"7\"/></Exchange></Result>";
  const std::string folder = m_dir.path();
  // Starts from a copy of the installed services, so replacing the folder leaves the other hooks
  // working.
  MgrVeltServices v = CMgrVelt::GetServices();
  v.moduleFolder = [folder] { return CString(folder.c_str()); };
  CMgrVelt::SetServices(v);
  EXPECT_EQ(velt.LoadDefExch(), CString("1,7"));

  // The region is stored in upper case, and an empty one falls back to TW.
  velt.SetRegion("cn");
  EXPECT_EQ(velt.GetRegion(), CString("CN"));
  velt.SetRegion("");
  EXPECT_EQ(velt.GetRegion(), CString("TW"));
}

// ---- server messages

sim::ServerMsg ToApp(int type, const char* frameTime = "") {
  // A message addressed to the whole application, which passes the target check. Tests then change
  // just the fields they are about.
  sim::ServerMsg m;
  m.type = type;
  m.appId = "PELOTEST";
  m.idType = sim::ServerMsg::App;
  m.id = "PELOTEST";
  m.frameTime = frameTime;
  return m;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
  // twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The id types as the cases show them: 1 is the whole application, 2 the full user id in any case,
// 3 the beginning of the user id, 4 a full "broker,account" pair and 5 the beginning of an
// account. Type 6 matches nobody. An empty account after the comma is refused, although as a
// prefix it would fit every account of that broker.
TEST_F(MgrVeltTest, TargetsByIDType) {
  CMgrVelt velt;
  g_UserProfile.GetSetLoginText(CUserProfile::kUserIDFull, "Alice@Sim");
  AddTradeLoginAccount(9, "AC123");
  const struct {
    const char* app;
    int idType;
    const char* id;
    BOOL tradeEdition;
    BOOL forMe;
  } cases[] = {
      {"PELOTEST", 1, "", FALSE, TRUE},
      {"pelotest", 1, "", FALSE, FALSE},  // the application id is compared exactly first
      {"OTHER", 2, "alice@sim", FALSE, FALSE},
      {"PELOTEST", 2, "ALICE@SIM", FALSE, TRUE},
      {"PELOTEST", 2, "alice", FALSE, FALSE},
      {"PELOTEST", 3, "ali", FALSE, TRUE},
      {"PELOTEST", 3, "bob", FALSE, FALSE},
      {"PELOTEST", 3, "Alice@Sim.tw", FALSE, FALSE},
      {"PELOTEST", 4, "9,ac123", FALSE, FALSE},  // accounts only in the trade-login edition
      {"PELOTEST", 4, "9,ac123", TRUE, TRUE},
      {"PELOTEST", 4, "9,AC12", TRUE, FALSE},
      {"PELOTEST", 5, "9,ac12", TRUE, TRUE},
      {"PELOTEST", 5, "8,AC12", TRUE, FALSE},  // another broker
      {"PELOTEST", 4, "x9,AC123", TRUE, FALSE},
      {"PELOTEST", 4, "AC123", TRUE, FALSE},
      {"PELOTEST", 5, "9,", TRUE, FALSE},
      {"PELOTEST", 6, "Alice@Sim", TRUE, FALSE},
  };
  for (const auto& c : cases) {
    // The edition is a global switch, so it is set for each case and stays as the last one left
    // it.
    SetTradeLoginEdition(c.tradeEdition);
    EXPECT_EQ(velt.IsMessageForMe(c.app, c.idType, c.id), c.forMe) << c.app << " " << c.idType << " " << c.id;
  }
  ClearTradeLoginAccounts();
  // The last case left the trade-login edition on, so the refusal here comes from the emptied
  // account list and not from the edition.
  EXPECT_FALSE(velt.IsMessageForMe("PELOTEST", 4, "9,AC123")) << "empty until a trade login fills it";
}

TEST_F(MgrVeltTest, ForcedLogoutWaitsForItsTimerOnceAndKeepsTheFirstText) {
  CMgrVelt& velt = StartAndLogIn();
  // The logged delay agrees with the remainder of the tick count by 60000: 179999 leaves 59999.
  // Nearly a minute leaves time to send the other orders while the timer is armed.
  CMgrVelt::SetTickSource([] { return DWORD(120000 + 59999); });
  // The years 2000 and 2099 stand safely before and after the time of the login, whenever the test
  // runs.
  sim::ServerMsg m = ToApp(1, "20000101-000000");
  m.text = "before";
  ASSERT_TRUE(VeltSimSendServerMsg(m, false));
  Drain();
  EXPECT_EQ(velt.GetLogoutTimer(), 0u) << "a frame time before the login";
  m.appId = "OTHER";
  m.frameTime = "20990101-000000";
  ASSERT_TRUE(VeltSimSendServerMsg(m, false));
  Drain();
  EXPECT_EQ(velt.GetLogoutTimer(), 0u) << "another application's";
  EXPECT_EQ(m_log.Text().find("RT Message: MsgType(1)"), std::string::npos);

  m.appId = "PELOTEST";
  m.text = "下線通知 first";
  ASSERT_TRUE(VeltSimSendServerMsg(m, false));
  Drain();
  EXPECT_NE(velt.GetLogoutTimer(), 0u);
  // Used here to read back the last handled frame time, which is now that of the accepted order.
  EXPECT_EQ(g_UserProfile.SaveForceLogout(""), CString("20990101-000000"));
  EXPECT_NE(m_log.Text().find("RT Message ForceLogout Before-Perform: Exec After 59999"), std::string::npos);
  // A later one while armed only moves the last handled time; the same one again is dropped.
  m.frameTime = "20990101-000001";
  m.text = "second";
  ASSERT_TRUE(VeltSimSendServerMsg(m, true));
  m.frameTime = "20990101-000000";
  ASSERT_TRUE(VeltSimSendServerMsg(m, false));
  Drain();
  EXPECT_EQ(g_UserProfile.SaveForceLogout(""), CString("20990101-000001"));
  EXPECT_EQ(Count(m_log.Text(), "ForceLogout Before-Perform"), 1u);
  // Arming alone must not log out: the login stays in state 2 until the timer message.
  EXPECT_EQ(GetLoginConnState(), 2);

  // Timer 2 is the forced logout, timer 1 the relogin. SendMessage runs the handler before it
  // returns, so the checks need no Drain.
  velt.SendMessage(WM_TIMER, 2, 0);
  EXPECT_EQ(velt.GetLogoutTimer(), 0u);
  EXPECT_EQ(GetLoginConnState(), 0);
  ASSERT_EQ(m_logoutPopups.size(), 1u);
  // The text of the order that armed the timer, not "second", although that one moved the stored
  // time.
  EXPECT_EQ(m_logoutPopups[0], CString("下線通知 first"));
  EXPECT_NE(m_log.Text().find("RT Message ForceLogout After-Perform: 下線通知 first"), std::string::npos);
}

TEST_F(MgrVeltTest, ReloginOrdersAfterTheLoginArmOneTimer) {
  CMgrVelt& velt = StartAndLogIn();
  CMgrVelt::SetTickSource([] { return DWORD(59999); });
  // An order arriving while the login dialog is open is refused even with a frame time after the
  // login; the same order is taken further down, once the dialog is closed.
  m_loginDialogOpen = TRUE;
  ASSERT_TRUE(VeltSimSendServerMsg(ToApp(2, "20990101-000000"), false));
  Drain();
  EXPECT_EQ(velt.GetReloginTimer(), 0u);
  EXPECT_NE(m_log.Text().find("RT Message Relogin: User is in login dialog"), std::string::npos);
  m_loginDialogOpen = FALSE;
  ASSERT_TRUE(VeltSimSendServerMsg(ToApp(2, "20000101-000000"), false));
  Drain();
  EXPECT_EQ(velt.GetReloginTimer(), 0u) << "the login is newer";
  ASSERT_TRUE(VeltSimSendServerMsg(ToApp(2, "20990101-000000"), false));
  Drain();
  EXPECT_NE(velt.GetReloginTimer(), 0u);
  EXPECT_NE(m_log.Text().find("RT Message Relogin Before-Perform: Exec After 59999 (FrameTime: 20990101 000000)"),
            std::string::npos);
  // The link's own order (kind 30) while armed: one timer.
  VeltSimLink().Relogin(20990102, 10000);
  VeltSimLinkChanged();
  Drain();
  EXPECT_EQ(Count(m_log.Text(), "Relogin Before-Perform"), 1u);

  // The timer handler only starts the new login. Its reply comes through other threads, hence the
  // PumpUntil below for state 2.
  velt.SendMessage(WM_TIMER, 1, 0);
  EXPECT_EQ(velt.GetReloginTimer(), 0u);
  EXPECT_NE(m_log.Text().find("RT Message Relogin After-Perform"), std::string::npos);
  EXPECT_NE(m_log.Text().find("Korr Do ReLogin"), std::string::npos);
  EXPECT_TRUE(PumpUntil([] { return GetLoginConnState() == 2; })) << "logged in again";

  // After a logout by hand an order with a valid frame time must not log the user in again.
  Logout(1);
  ASSERT_TRUE(VeltSimSendServerMsg(ToApp(2, "20990101-000000"), false));
  Drain();
  EXPECT_EQ(velt.GetReloginTimer(), 0u);
  EXPECT_NE(m_log.Text().find("RT Message Relogin: User is logout-status"), std::string::npos);
}

TEST_F(MgrVeltTest, GroupChangeOrdersAreTakenOncePerFrameTime) {
  CMgrVelt& velt = StartAndLogIn();
  // A stored time that cannot be read as one must not block an order. The check at the end shows
  // that the handled order's time has replaced it.
  CMgrKorr::WriteRegText("Settings", "GroupServerFrameTime", "damaged");
  sim::ServerMsg m = ToApp(4, "20990101-000000");
  m.serverGroup = "B";
  const int connects = VeltSimSettings().connects;
  ASSERT_TRUE(VeltSimSendServerMsg(m, false));
  EXPECT_TRUE(PumpUntil([&] { return VeltSimSettings().connects == connects + 1 && velt.GetConnState() == 3; }));
  EXPECT_NE(m_log.Text().find("RT Message Force Change Server Group: FrameTime [20990101-000000] ServerGroup [B]"),
            std::string::npos);
  EXPECT_NE(m_log.Text().find("New Server: B - "), std::string::npos);
  // The same order again, or one before the login, changes nothing.
  ASSERT_TRUE(VeltSimSendServerMsg(m, false));
  m.frameTime = "20000101-000000";
  ASSERT_TRUE(VeltSimSendServerMsg(m, false));
  Drain();
  // Counted over the whole log: one line for the first order, none for its repeat and none for the
  // older one.
  EXPECT_EQ(Count(m_log.Text(), "Force Change Server Group"), 1u);
  EXPECT_EQ(CMgrKorr::ReadRegText("Settings", "GroupServerFrameTime"), CString("20990101-000000"));
}

TEST_F(MgrVeltTest, InstantMessagesShowOnceAndNotAfterFiveDays) {
  CMgrVelt& velt = StartAndLogIn();
  time_t now = 0;
  ASSERT_TRUE(CMgrVelt::ParseFrameTime("20261219-120000", now));
  // The clock stands at 12:00 on 19 December 2026, so the ages of the messages below do not depend
  // on the day the test runs.
  CMgrVelt::SetNowSource([now] { return now; });
  sim::ServerMsg m = ToApp(3);
  m.date = "20261219-110000";
  m.sourceId = "NEWS";
  m.seqNo = 5;
  m.url = "https://html-a.sim/msg?id=5";
  m.title = "系統公告";
  // Mixed line ends on purpose: the lone line feed becomes CR LF, while the existing CR LF must
  // not be doubled.
  m.text = "line1\nline2\r\nline3";
  ASSERT_TRUE(VeltSimSendServerMsg(m, true));
  Drain();
  ASSERT_EQ(m_popups.size(), 1u);
  EXPECT_EQ(m_popups[0].strText, CString("line1\r\nline2\r\nline3"));
  EXPECT_EQ(m_popups[0].strTitle, CString("系統公告"));
  // The popup's link packs source, date and address, separated by commas; the stored record keeps
  // the address alone.
  EXPECT_EQ(m_popups[0].strLink, CString("NEWS,20261219-110000,https://html-a.sim/msg?id=5"));
  EXPECT_EQ(m_popups[0].nKind, 0);
  EXPECT_EQ(m_popups[0].nStyle, 2);
  EXPECT_EQ(m_popups[0].nCommand, 6541u);
  ASSERT_EQ(m_records.size(), 1u);
  const CSysMsgRecord& r = *m_records[0];
  EXPECT_EQ(r.Title, CString("系統公告"));
  EXPECT_EQ(r.Content, CString("line1\r\nline2\r\nline3"));
  EXPECT_EQ(r.Link, CString(m.url.c_str()));
  EXPECT_EQ(r.Source, CString("NEWS"));
  EXPECT_EQ(r.SeqNo, CString("5"));
  EXPECT_EQ(r.Time.Format("%Y%m%d-%H%M%S"), CString("20261219-110000"));
  EXPECT_EQ(r.ID, CString("PELOTEST"));
  EXPECT_EQ(r.IDType, CString("1"));
  EXPECT_EQ(r.AppID, CString("PELOTEST"));
  EXPECT_EQ(m_recordRegion, CString("TW"));
  // The highest sequence number is kept per source; -1 serves here to read the one for NEWS.
  EXPECT_EQ(g_UserProfile.SaveRTMsgState("NEWS", -1), 5);
  // The handled list is in the registry for the next start.
  CStringList saved;
  ASSERT_TRUE(g_UserProfile.SaveRTMsgReaded(saved, TRUE));
  ASSERT_EQ(saved.GetCount(), 1);
  // The registry copy and the list in memory must hold the same key, or a message shown already
  // would come up again after a restart.
  EXPECT_EQ(saved.GetHead(), velt.GetHandledMessages().GetHead());

  const struct {
    const char* why;
    bool utf8;
    const char* date;
    long long seq;
    const char* lang;
  } dropped[] = {
      {"the same message again", true, "20261219-110000", 5, ""},
      {"six days old", true, "20261213-110000", 6, ""},
      {"the local form", false, "20261219-110000", 7, ""},
      {"another region", true, "20261219-110000", 8, "CN"},
      {"a date without a dash", true, "20261219110000", 9, ""},
  };
  for (const auto& d : dropped) {
    // Every case starts from the message already shown and changes what its reason names. All but
    // the first also carry a new sequence number, so they cannot be dropped merely as repeats.
    sim::ServerMsg x = m;
    x.date = d.date;
    x.seqNo = d.seq;
    x.lang = d.lang;
    ASSERT_TRUE(VeltSimSendServerMsg(x, d.utf8));
    Drain();
    EXPECT_EQ(m_popups.size(), 1u) << d.why;
  }

  // A simplified-Chinese message in the CN region is read as GB2312; without a
  // source it raises the general sequence number.
  velt.SetRegion("CN");
  m.lang = "CN";
  m.sourceId = "";
  m.seqNo = 11;
  m.date = "20261219-115000";
  m.text = "中文";
  ASSERT_TRUE(VeltSimSendServerMsg(m, true));
  Drain();
  ASSERT_EQ(m_popups.size(), 2u);
  // The expected text is the UTF-8 literal converted to code page 936, so the comparison is on
  // GB2312 bytes.
  EXPECT_EQ(std::string(m_popups[1].strText), zwin::FromUtf8(reinterpret_cast<const char*>(u8"中文"), 936));
  // With no source given, this fixed name takes its place at the front of the link.
  EXPECT_EQ(m_popups[1].strLink.Left(9), CString("FinloMSG,"));
  EXPECT_EQ(g_UserProfile.m_nRTMsgSeq, 11);
  EXPECT_EQ(m_recordRegion, CString("CN"));

  // A date that is no whole date-time keeps no record, but the message is shown.
  velt.SetRegion("TW");
  m.lang = "";
  m.date = "20261219-1155";
  m.seqNo = 12;
  m.text = "short date";
  ASSERT_TRUE(VeltSimSendServerMsg(m, true));
  Drain();
  ASSERT_EQ(m_popups.size(), 3u);
  EXPECT_EQ(m_popups[2].strText, CString("short date"));
  // Three popups but two records: the short date adds none.
  EXPECT_EQ(m_records.size(), 2u);

  // Five days after 11:30, the key of 11:00 is pruned, those of 11:50 and 11:55 stay.
  CMgrVelt::SetNowSource([now] { return now + 5 * 24 * 3600 - 1800; });
  velt.PruneHandledMessages();
  EXPECT_EQ(velt.GetHandledMessages().GetCount(), 2);
}

TEST_F(MgrVeltTest, SensorMarketAndAlertMessagesReachTheAlertStore) {
  CMgrVelt& velt = StartAndLogIn();
  // Without the store the hand-overs do nothing (the text is freed all the same).
  char* orphan = new char[8];
  std::strcpy(orphan, "<x/>");
  // The pointer in wParam goes over to the window, which frees the buffer; the test must not
  // delete it again.
  velt.SendMessage(WM_MSG_NOTIFY, reinterpret_cast<WPARAM>(orphan), 3);
  velt.SendMessage(WM_ALERT_MARKET_EVENT, 1, 0);
  velt.SendMessage(WM_ALERT_RECORD_READY, 2, 0);

  ASSERT_TRUE(LumoSymbolAlertDataInit());
  sim::SensorMsg text{3, {}};
  sim::SensorMsg sensor{1, {{"SensorID", "S1"},
                           {"SensorName", reinterpret_cast<const char*>(u8"急漲")},  // the message's UTF-8
                           {"Symbol", "2330.TW"},
                           {"Price", "101"},
                           {"PreClose", "100"}}};
  // A sensor's alert of a symbol the login is not entitled to stays out.
  sim::SensorMsg foreign{1, {{"SensorID", "S2"}, {"Symbol", "NOSUCH.XX"}, {"Price", "1"}}};
  ASSERT_TRUE(VeltSimSendMsgEvent(1, sim::RTMessageBuffer(2, text.ToXml())));
  // The three arguments of this pattern matter in turn: event 1 carries server messages, where
  // buffer kind 2 holds a sensor message and 3 a market message. Event 2 carries symbol alerts.
  ASSERT_TRUE(VeltSimSendMsgEvent(1, sim::RTMessageBuffer(2, sensor.ToXml())));
  ASSERT_TRUE(VeltSimSendMsgEvent(1, sim::RTMessageBuffer(2, foreign.ToXml())));
  ASSERT_TRUE(VeltSimSendMsgEvent(1, sim::RTMessageBuffer(3, sim::MarketMsgXml(1))));
  ASSERT_TRUE(VeltSimSendMsgEvent(1, sim::RTMessageBuffer(3, sim::MarketMsgXml(2))));
  ASSERT_TRUE(VeltSimSendMsgEvent(2, sim::AlertBuffer("2330.TW", "漲停")));
  ASSERT_TRUE(VeltSimSendMsgEvent(2, sim::AlertBuffer("NOSUCH.XX", "not entitled")));
  // An alert with an empty text leaves no record; the exact count of three below would show it.
  ASSERT_TRUE(VeltSimSendMsgEvent(2, sim::AlertBuffer("2330.TW", "")));
  // The jobs run in order, and so do their posted hand-overs: the last one tells that all are done.
  ASSERT_TRUE(VeltSimSendMsgEvent(2, sim::AlertBuffer("2330.TW", "last")));
  ASSERT_TRUE(PumpUntil([] { return LumoSymbolAlertRecords().size() >= 3; }));
  EXPECT_EQ(LumoSymbolAlertTexts(), (std::vector<CString>{CString(text.ToXml().c_str())}))
      << "only a type-3 sensor message is a text message";
  // Two market messages were sent and one arrived, in line with the entitlement checks at the end:
  // exchange 1 is entitled, 2 is not.
  EXPECT_EQ(LumoSymbolAlertMarketEvents(), 1);
  const auto records = LumoSymbolAlertRecords();
  ASSERT_EQ(records.size(), 3u);
  // A type-1 sensor message is a record of the strategy source, its sensor's name the condition.
  EXPECT_EQ(records[0]->strSensorID, CString("S1"));
  EXPECT_EQ(records[0]->strSymbol, CString("2330.TW"));
  EXPECT_EQ(records[0]->strCondition, CString("急漲"));
  // The price of 101 against a previous close of 100 makes this a rise.
  EXPECT_EQ(records[0]->nKind, 1) << "above the previous close";
  EXPECT_EQ(records[0]->strSource, zephtest::LoadText(CMgrVelt::kIdsStrategyAlerts));
  EXPECT_FALSE(records[0]->strDisplay.IsEmpty());
  EXPECT_EQ(records[2]->strMsg, CString("last"));
  EXPECT_EQ(records[1]->strSymbol, CString("2330.TW"));
  EXPECT_EQ(records[1]->strMsg, CString("漲停"));
  // The display line is the symbol, a space and the message.
  EXPECT_EQ(records[1]->strDisplay, CString("2330.TW 漲停"));
  EXPECT_TRUE(velt.IsExchangeEntitled(1));
  EXPECT_FALSE(velt.IsExchangeEntitled(2));
  EXPECT_TRUE(velt.IsSymbolEntitled("2330.TW"));
  EXPECT_FALSE(velt.IsSymbolEntitled("NOSUCH.XX"));
}

TEST_F(MgrVeltTest, ASecondSessionLogsOutAndAVoidNoticeIsDropped) {
  StartAndLogIn();
  Drain();
  TakeJournal();
  VeltSimLink().Invalid();
  VeltSimLinkChanged();
  Drain();
  // The void notice stops before anyone is told: not even the spreadsheet server and the alert
  // engine, which otherwise hear a kind first, have an entry.
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_NE(m_log.Text().find("VeltGetNotify VeltS_Invalid."), std::string::npos);
  VeltSimLink().SecondSession();
  VeltSimLinkChanged();
  Drain();
  EXPECT_EQ(GetLoginConnState(), 0);
  ASSERT_EQ(m_logoutPopups.size(), 1u);
  EXPECT_EQ(m_logoutPopups[0], zephtest::LoadText(37050));
  EXPECT_NE(m_log.Text().find("DiffSession ShowPopupLogout"), std::string::npos);
  const std::vector<std::string> heard = TakeJournal();
  ASSERT_GE(heard.size(), 4u);
  // Only the first four entries are compared, since the logout that follows may bring further
  // notifications.
  EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4),
            (std::vector<std::string>{"dde:40", "alert:40", "trade:40", "stock:40"}));
}

TEST_F(MgrVeltTest, AServerMessageStillQueuedAtTheEndIsFreed) {
  CMgrVelt& velt = StartAndLogIn();
  // Settles the login's own traffic first, so that the message sent next is the one left in the
  // queue.
  Drain();
  ASSERT_TRUE(VeltSimSendServerMsg(ToApp(3), false));
  // Posted, never handled: the push thread has run the job, the window's queue is not pumped.
  for (int t = 0; t < 100 && !VeltMsgFlush(500); ++t) {
  }
  MSG msg;
  // Looks without removing, which proves the message is still waiting and leaves it there for
  // TermPre to find.
  ASSERT_TRUE(::PeekMessageA(&msg, velt.m_hWnd, WM_RT_MESSAGE, WM_RT_MESSAGE, PM_NOREMOVE));
  // TearDown calls TermPre again on the same manager, so it has to bear a second call.
  velt.TermPre();
  // Taken from the queue and freed (the leak check of the test build sees the text otherwise).
  EXPECT_FALSE(::PeekMessageA(&msg, velt.m_hWnd, WM_RT_MESSAGE, WM_RT_MESSAGE, PM_NOREMOVE));
}

}  // namespace
