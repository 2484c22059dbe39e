// Log-in through the proxy against a small accounts file whose password the
// test sets at run time, the 1134 answers, broadcasts and the answer's items.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

#include "KorrProxy.h"
#include "KorrSim.h"
#include "TempDir.h"
#include "sim/Accounts.h"
#include "sim/Universe.h"
#include "InstallImage.h"
#include "LogCapture.h"
#include "TempDir.h"

namespace {

// Drives the proxy's public calls from a hidden window's message loop and checks what they return,
// report and store. The fixture writes an accounts file, starts the service and then the proxy,
// and registers the window for notices. A log-in only starts work: its outcome comes later as a
// WM_SERVICE_NOTIFY message, which NoteProc puts into g_notes and Wait takes out again by kind.
// The window's messages are handled only while Wait pumps, so a test sees no notice until it calls
// Wait. Tests that set a broker file or a program folder clear it themselves at the end, as
// TearDown resets only the accounts and scenario files.
const char kAccounts[] = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="alice" name="測試用戶" fullId="alice@sim" folder="alice" password="" rights="RT,TRADE" exchanges="TW,TF">
    <Extra key="FullMenuKey" value="MENU-A"/>
    <Extra key="FeeRate" value="0.001425"/>
    <Extra key="LoginInfo.72" value="host-72"/>
    <Account kind="1" id="9A95-001" branch="9A95" name="證券&amp;一"/>
    <Account kind="2" id="F021-002" branch="F021" name="期貨"/>
  </User>
  <User id="bob" name="B" fullId="bob@sim" folder="bob" password="" disabled="1" exchanges="TW"/>
  <User id="carol" name="C" fullId="carol@sim" folder="carol" password="" exchanges="TW"/>
</Accounts>
)";

std::string RandomPassword() {
  // The alphabet has exactly 32 characters (24 letters without l and o, and the digits 2 to 9), so
  // the remainder 0 to 31 reaches each of them and stops short of the string's terminating zero.
  // Changing the alphabet means changing the 32 as well.
  std::random_device rd;
  std::string r;
  for (int i = 0; i < 16; ++i) r += "abcdefghijkmnpqrstuvwxyz23456789"[rd() % 32];
  return r;
}

// Notices received but not yet taken by Wait, oldest first, as pairs of kind and value. It is
// global because a window procedure has no fixture to store into, so SetUp must empty it between
// tests.
std::vector<std::pair<WPARAM, LPARAM>> g_notes;

// Runs inside DispatchMessageA, on the thread that pumps in Wait, so g_notes needs no lock.
LRESULT CALLBACK NoteProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SERVICE_NOTIFY) g_notes.emplace_back(w, l);
  return DefWindowProcA(h, m, w, l);
}

class KorrLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_accounts = m_dir.file("Accounts.xml");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before SetPassword opens it.
    std::ofstream(m_accounts) << kAccounts;
    m_password = RandomPassword();
    std::string error;
    // Only alice and bob get a password. Bob's is set so that his refusal must come from
    // disabled="1" and not from a missing password; carol keeps her empty one for the no-password
    // answer.
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "alice", m_password, error)) << error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "bob", m_password, error)) << error;
    KorrSimSetFiles(m_accounts.c_str(), zephtest::ScenarioPath().c_str());

    WNDCLASSA wc{};
    wc.lpfnWndProc = NoteProc;
    wc.lpszClassName = "KorrNoteTest";
    // The class stays registered after a test, so in a later test of the same process this call
    // fails and the existing class serves. The result is therefore not checked; the window handle
    // below is the real test.
    RegisterClassA(&wc);
    m_wnd = CreateWindowExA(0, "KorrNoteTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_wnd, nullptr);
    g_notes.clear();
    // The service is started first, then given its one address and the window to notify, and only
    // then is the proxy started on top. TearDown undoes this in reverse and destroys the window
    // last, after both have ended.
    ASSERT_TRUE(KorrInit(nullptr, "peloWend", "KorrKey"));
    ASSERT_TRUE(KorrAddIP("sim/korrsvr", "模擬", "", TRUE));
    KorrSetNotify(m_wnd);
    ASSERT_TRUE(KorrPInit(m_wnd, 1, "KorrKey"));
    const int id = KorrGetNewID("peloWend");
    ASSERT_TRUE(KorrRegister("peloWend", id));
  }

  void TearDown() override {
    KorrLogout(nullptr);
    KorrPFini();
    KorrFini();
    KorrSimSetFiles(nullptr, nullptr);
    DestroyWindow(m_wnd);
  }

  // Pumps until a notification of that kind arrives; its value, or -12345 on time-out.
  LPARAM Wait(WPARAM kind, int ms = 15000) {
    // Each round empties the message queue before searching, then sleeps 5 ms, so the default
    // allows 3000 rounds. A wait of 5 ms is a single round: it finds only what has already been
    // posted. Below 5 there would be no round at all.
    for (int i = 0; i < ms / 5; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      // Takes the oldest notice of the wanted kind and leaves the others in place for a later
      // Wait. A second Wait for the same kind therefore proves whether a second notice came.
      for (size_t k = 0; k < g_notes.size(); ++k) {
        if (g_notes[k].first != kind) continue;
        const LPARAM v = g_notes[k].second;
        g_notes.erase(g_notes.begin() + static_cast<std::ptrdiff_t>(k));
        return v;
      }
      Sleep(5);
    }
    return -12345;
  }

  // Returns -1 when the log-in could not even be started, otherwise the code from the notice. It
  // blocks until that notice arrives or Wait gives up with -12345.
  LPARAM LoginAs(const char* user, const std::string& password, const char* addr = "sim") {
    if (!KorrLogin(m_wnd, user, password.c_str(), addr, "korrsvr", "", "")) return -1;
    return Wait(KORR_NOTIFY_LOGIN);
  }

  std::string UserInfo(int item, const char* key = "") {
    char buf[KORR_SOURCE_SIZE];
    // The buffer starts full of 'x', so an empty result can only come from a terminator the call
    // wrote itself. The call has to write one in every case, also when it has no value to give.
    memset(buf, 'x', sizeof buf);
    KorrGetUserInfo(item, buf, key);
    return buf;
  }

  zephtest::TempDir m_dir;
  std::string m_accounts, m_password;
  HWND m_wnd = nullptr;
};

TEST_F(KorrLoginTest, AnswersEachOutcomeAsKindZero) {
  struct Case {
    const char* user;
    bool rightPassword;
    const char* addr;
    LPARAM code;
  } cases[] = {
      {"alice", true, "sim", KORR_LOGIN_OK},
      {"ALICE", true, "sim", KORR_LOGIN_OK},  // ids ignore case
      {"alice", false, "sim", KORR_LOGIN_BADPWD},
      {"nobody", true, "sim", KORR_LOGIN_NOUSER},
      {"bob", true, "sim", KORR_LOGIN_DISABLED},
      {"carol", true, "sim", KORR_LOGIN_NOPWD},
      {"alice", true, "10.0.0.1", KORR_LOGIN_NOSERVER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + "@" + c.addr);
    // A wrong password is the right one with an "x" added, so it can never match by chance.
    const LPARAM code = LoginAs(c.user, c.rightPassword ? m_password : m_password + "x", c.addr);
    EXPECT_EQ(code, c.code);
    int state = -1;
    // The same outcome has to show in four places: the notice, the log-in flag, the connection
    // state and the last error. After bob's attempt, for example, the flag is off, the state is
    // KORR_CONN_NONE and the last error is KORR_LOGIN_DISABLED.
    ASSERT_TRUE(KorrGetConnState(&state));
    EXPECT_EQ(KorrIsLogin() != FALSE, c.code == KORR_LOGIN_OK);
    EXPECT_EQ(state, c.code == KORR_LOGIN_OK ? KORR_CONN_CONNECTED : KORR_CONN_NONE);
    EXPECT_EQ(KorrLastError(), static_cast<int>(c.code));
    // Logging out also after a refused attempt must do no harm, and it gives the next case a clean
    // start.
    KorrLogout(m_wnd);
    EXPECT_FALSE(KorrIsLogin());
  }
}

TEST_F(KorrLoginTest, AbortDropsThePendingAnswer) {
  ASSERT_TRUE(KorrLogin(m_wnd, "alice", m_password.c_str(), "sim", "korrsvr", "", ""));
  ASSERT_TRUE(KorrAbort());
  EXPECT_EQ(Wait(KORR_NOTIFY_LOGIN), KORR_LOGIN_ABORTED);
  // The first Wait has already removed the abort notice, so anything found in this second of
  // waiting would be a late answer from the abandoned log-in.
  EXPECT_EQ(Wait(KORR_NOTIFY_LOGIN, 1000), -12345) << "the abandoned log-in answered too";
  EXPECT_FALSE(KorrIsLogin());
}

// The proxy's thread ends once its queue is empty: a notice asked for just
// before the end is still told, by the time the end returns.
TEST_F(KorrLoginTest, ANoticeAskedJustBeforeTheEndIsToldByTheEnd) {
  ASSERT_TRUE(KorrLogin(m_wnd, "alice", m_password.c_str(), "sim", "korrsvr", "", ""));
  ASSERT_TRUE(KorrAbort());
  KorrPFini();
  // Five milliseconds mean one look at the queue with no time to catch up, so this passes only if
  // the notice was posted before KorrPFini returned.
  EXPECT_EQ(Wait(KORR_NOTIFY_LOGIN, 5), KORR_LOGIN_ABORTED);
  // Work asked for after the end (the close's later steps) is still done, by a
  // thread that then ends on its own.
  ASSERT_TRUE(KorrLogin(m_wnd, "alice", m_password.c_str(), "sim", "korrsvr", "", ""));
  EXPECT_EQ(Wait(KORR_NOTIFY_LOGIN), KORR_LOGIN_OK);
  KorrLogout(NULL);
  KorrPFini();
  // The proxy takes work again after a new start.
  ASSERT_TRUE(KorrPInit(m_wnd, 1, "KorrKey"));
  ASSERT_TRUE(KorrLogin(m_wnd, "alice", m_password.c_str(), "sim", "korrsvr", "", ""));
  EXPECT_EQ(Wait(KORR_NOTIFY_LOGIN), KORR_LOGIN_OK);
}

TEST_F(KorrLoginTest, UserInformationItems) {
  // The temporary string lives until the whole comparison is done, so the call has a valid buffer
  // to write to.
  EXPECT_EQ(KorrGetUserInfo(9, std::string(64, 'x').data(), ""), 0) << "items before a log-in";
  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);

  // The scenario is loaded a second time here to learn the exchange numbers, so the expected
  // values follow the scenario file instead of being written into the test.
  sim::LoadProblems problems;
  auto uni = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(uni);
  const std::string tw = std::to_string(uni->FindExchange("TW")->number);
  const std::string tf = std::to_string(uni->FindExchange("TF")->number);

  // The user's exchanges="TW,TF" come back as numbers, in the order of the accounts file.
  EXPECT_EQ(UserInfo(0), tw + "," + tf);
  EXPECT_EQ(UserInfo(9), "alice@sim");
  EXPECT_EQ(UserInfo(16), "alice");
  EXPECT_EQ(UserInfo(12).size(), 14u);
  const std::string key = UserInfo(4);
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(UserInfo(24, "FeeRate"), "0.001425");
  // The list is built from the user's Account elements: kind 1 goes under Stock and kind 2 under
  // Future. The name was read from XML as "&" and must be escaped again as "&amp;", or the result
  // would not be valid XML.
  EXPECT_EQ(UserInfo(24, "Source"),
            "<Source><Stock><Acc TradeID=\"9A95-001\" TradeName=\"證券&amp;一\"/></Stock>"
            "<Future><Acc TradeID=\"F021-002\" TradeName=\"期貨\"/></Future></Source>");
  EXPECT_EQ(UserInfo(23), "");

  char buf[1024];
  EXPECT_EQ(KorrGetUserExtraValue("", "FullMenuKey", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "MENU-A");
  // Features is not among alice's Extra elements but still has a value, while HtmlKey has none. A
  // missing key returns 0 and also empties the buffer, which still held "@LUMO@" from the call
  // before.
  EXPECT_EQ(KorrGetUserExtraValue("", "Features", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "@LUMO@");
  EXPECT_EQ(KorrGetUserExtraValue("", "HtmlKey", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");

  // Item 28 by exchange: entitled ones give their number, others are missing.
  EXPECT_EQ(KorrGetLoginInfo(28, buf, 15, "TW"), 1);
  EXPECT_EQ(std::string(buf), tw);
  // HK exists in the scenario, as the number lookup below shows, but is not in alice's exchanges.
  // Both directions must treat it as missing and not as unknown text.
  EXPECT_EQ(KorrGetLoginInfo(28, buf, 15, "HK"), 0);
  // And back: an entitled exchange's number gives its code.
  EXPECT_EQ(KorrGetLoginInfo(28, buf, 15, tw.c_str()), 1);
  EXPECT_STREQ(buf, "TW");
  const std::string hk = std::to_string(uni->FindExchange("HK")->number);
  EXPECT_EQ(KorrGetLoginInfo(28, buf, 15, hk.c_str()), 0);
  // The value comes from the user's Extra element with the key "LoginInfo.72", so an accounts file
  // can supply a numbered item this way.
  EXPECT_EQ(KorrGetLoginInfo(72, buf, 128), 1);
  EXPECT_STREQ(buf, "host-72");
  // A short buffer cuts on a character boundary (the group name "北區主機" is
  // four Big5 characters).
  EXPECT_EQ(KorrGetLoginInfo(30, buf, 4), 1);
  EXPECT_STREQ(buf, "北");
  // Profile options are kept; other items are the server's.
  EXPECT_TRUE(KorrSetUserInfo(18, "1", ""));
  EXPECT_EQ(KorrGetLoginInfo(18, buf, 32), 1);
  EXPECT_STREQ(buf, "1");
  EXPECT_FALSE(KorrSetLoginInfo(9, "x"));

  // A new log-in gives a new quote key; a log-out empties the items.
  KorrLogout(m_wnd);
  EXPECT_EQ(UserInfo(16), "");
  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);
  EXPECT_NE(UserInfo(4), key);
}

// The scenario's server groups: the items name the current one and the
// quote-server record gives its hosts, which is where the caller moves its
// quote link after a switch.
TEST_F(KorrLoginTest, ServerGroupsGiveTheQuoteHosts) {
  EXPECT_FALSE(KorrServerGroupDefault()) << "before a log-in";
  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);
  char buf[256];
  auto item = [&](int n) {
    // The buffer is shared by successive calls, so it is emptied first; otherwise a call that
    // wrote nothing would seem to return the previous item.
    buf[0] = 0;
    KorrGetLoginInfo(n, buf, sizeof buf);
    return std::string(buf);
  };
  struct Hosts {
    std::string group, name, html, rt, pull;
    int port;
  };
  // Copies the current group's items and host record into strings of their own, so a snapshot
  // taken before a switch can be compared with one taken after it.
  auto now = [&] {
    KORR_VELTSINFO info;
    EXPECT_TRUE(KorrGetVeltSInfo(&info));
    return Hosts{item(29), item(30), info.szText[0], info.szText[2], info.szText[3], info.nRTPort};
  };
  EXPECT_EQ(item(46), "A,B");
  EXPECT_EQ(item(47), "北區主機,南區主機");
  Hosts a = now();
  EXPECT_EQ(a.group, "A");
  EXPECT_EQ(a.name, "北區主機");
  EXPECT_EQ(a.html, "html-a.sim");
  EXPECT_EQ(a.rt, "rt-a.sim");
  EXPECT_EQ(a.pull, "pull-a.sim");
  EXPECT_EQ(a.port, 80);

  // Lower case on purpose: group ids are matched without regard to case.
  ASSERT_TRUE(KorrServerGroupNext("b"));
  Hosts b = now();
  EXPECT_EQ(b.group, "B");
  EXPECT_EQ(b.rt, "rt-b.sim");
  EXPECT_EQ(b.port, 443);
  EXPECT_FALSE(KorrServerGroupNext("Z"));
  EXPECT_EQ(now().rt, "rt-b.sim") << "a refused switch changes nothing";
  // With the groups "A,B" and B current, the next one wraps round to A.
  ASSERT_TRUE(KorrServerGroupNext(""));  // the next one, round
  EXPECT_EQ(now().group, "A");
  // Moves away from A first, since going back to the default would prove nothing while A is still
  // current.
  ASSERT_TRUE(KorrServerGroupNext("B"));
  ASSERT_TRUE(KorrServerGroupDefault());
  EXPECT_EQ(now().rt, "rt-a.sim");
  KorrLogout(m_wnd);
  EXPECT_FALSE(KorrServerGroupNext("B"));
}

TEST_F(KorrLoginTest, WebHostLoginTimeAndScriptedAnswers) {
  char host[260] = {0};
  KorrGetHtmlHost(host);
  EXPECT_STREQ(host, "html-a.sim") << "known before a log-in";
  // The next log-in answers what the test asks for, once.
  KorrSimSetNextLoginCode(17);
  // The password is right, so 17 can only be the scripted code. It counts as a failed log-in, and
  // the same call straight after succeeds because the script is used up.
  EXPECT_EQ(LoginAs("alice", m_password), 17);
  EXPECT_FALSE(KorrIsLogin());
  EXPECT_EQ(KorrLastError(), 17);
  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);
  char buf[64] = {0};
  KorrGetLoginInfo(13, buf, sizeof buf);
  const std::string stamp = UserInfo(12);
  // Item 12 is 14 characters without a separator; item 13 is the same stamp with a dash after the
  // eighth, as in 20260105093000 and 20260105-093000.
  EXPECT_EQ(std::string(buf), stamp.substr(0, 8) + "-" + stamp.substr(8)) << "the login time";
  KorrGetLoginInfo(27, buf, sizeof buf);
  EXPECT_STREQ(buf, "0");
  ASSERT_TRUE(KorrServerGroupNext("B"));
  KorrGetHtmlHost(host);
  EXPECT_STREQ(host, "html-b.sim");
  // Notices the service sends by itself; other kinds are refused.
  EXPECT_FALSE(KorrSimPostNotify(3));
  ASSERT_TRUE(KorrSimPostNotify(KORR_NOTIFY_OFFLINE));
  EXPECT_EQ(Wait(KORR_NOTIFY_OFFLINE), 0);
  // This test program is one running instance of itself.
  EXPECT_GE(KorrApCount(""), 1);
  EXPECT_EQ(KorrApCount("other"), 0);
}

TEST_F(KorrLoginTest, ExchangeAuthorisationRecords) {
  BYTE* bytes = nullptr;
  int count = -1;
  EXPECT_FALSE(KorrGetLoginInfoAuth(0, &bytes, &count)) << "no table before a log-in";
  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);
  // Table 0 lists the user's exchanges and table 2 the rights. The call allocates the records and
  // the caller must release them with KorrFreeBuffer.
  ASSERT_TRUE(KorrGetLoginInfoAuth(0, &bytes, &count));
  ASSERT_EQ(count, 2);
  // key @0: the exchange number as digits
  sim::LoadProblems problems;
  auto uni = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(uni);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes)), std::to_string(uni->FindExchange("TW")->number));
  // Records follow each other without gaps, 284 bytes each, so the second begins at byte 284.
  // Callers read this table by offset, which makes the size and the field positions part of the
  // contract.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 284)), std::to_string(uni->FindExchange("TF")->number));
  int valid = 0;
  memcpy(&valid, bytes + 84, 4);                                         // flag @84
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(strlen(reinterpret_cast<char*>(bytes + 65)), 8u);            // start date @65
  KorrFreeBuffer(bytes);
  ASSERT_TRUE(KorrGetLoginInfoAuth(2, &bytes, &count));
  EXPECT_EQ(count, 2);  // RT, TRADE
  KorrFreeBuffer(bytes);
  EXPECT_FALSE(KorrGetLoginInfoAuth(3, &bytes, &count));
}

// The trade-login edition: the trade login stands for the data login, which
// has no session of the service's own, and brings the right lists.
TEST_F(KorrLoginTest, TradeLoginStandsForTheDataLogin) {
  KORR_AUTH right{};
  // HK is an exchange that alice does not have in the accounts file. If it appears after her
  // log-in, it can only have come from the trade login.
  strcpy(right.szID, "HK");
  right.nValid = 1;
  BYTE* bytes = nullptr;
  int count = -1;
  // The third argument selects the edition. With FALSE the three calls below are refused; after
  // the same start with TRUE they are accepted.
  ASSERT_TRUE(KorrInitData2("p", "", FALSE, ""));
  EXPECT_FALSE(KorrSetTradeLogin("A123456789")) << "not the edition";
  EXPECT_FALSE(KorrSetLoginInfoAuth(0, &right, 1));
  EXPECT_FALSE(KorrSetConnState(KORR_CONN_CONNECTED)) << "nobody stands for the login";

  ASSERT_TRUE(KorrInitData2("p", "", TRUE, ""));
  ASSERT_TRUE(KorrSetLoginInfoAuth(0, &right, 1));
  EXPECT_FALSE(KorrSetLoginInfoAuth(3, &right, 1));
  ASSERT_TRUE(KorrSetTradeLogin("A123456789"));
  EXPECT_TRUE(KorrIsLogin());
  EXPECT_TRUE(KorrSetConnState(KORR_CONN_CONNECTED));
  // The data login that follows keeps the trade login's lists.
  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);
  ASSERT_TRUE(KorrGetLoginInfoAuth(0, &bytes, &count));
  // One record instead of alice's own two shows that the list set by the trade login wins over the
  // session's. Table 2 was never set, so it still comes from the session.
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(reinterpret_cast<char*>(bytes), "HK");
  KorrFreeBuffer(bytes);
  ASSERT_TRUE(KorrGetLoginInfoAuth(2, &bytes, &count)) << "a list the trade login did not bring is the session's";
  EXPECT_EQ(count, 2);
  KorrFreeBuffer(bytes);

  KorrLogout(nullptr);
  EXPECT_FALSE(KorrIsLogin());
  EXPECT_FALSE(KorrGetLoginInfoAuth(0, &bytes, &count)) << "the lists end with the login";
  EXPECT_FALSE(KorrSetConnState(KORR_CONN_CONNECTED));
  // An empty user ends the stand as well.
  ASSERT_TRUE(KorrSetTradeLogin("A123456789"));
  // Clearing the user returns success, like setting one; the effect shows only in the log-in flag.
  ASSERT_TRUE(KorrSetTradeLogin(""));
  EXPECT_FALSE(KorrIsLogin());
}

TEST_F(KorrLoginTest, CallIsEchoedWithItsRecord) {
  ASSERT_EQ(KorrCall("", -1, 25, "1,2,3"), 1);
  // The notice's value is not the data itself but the number under which KorrGetNotify finds the
  // record. No log-in is needed for this.
  const LPARAM v = Wait(KORR_NOTIFY_CALL);
  ASSERT_NE(v, -12345);
  KORR_NOTIFY rec;
  int kind = -1;
  ASSERT_TRUE(KorrGetNotify(v, &rec, &kind));
  EXPECT_EQ(kind, KORR_NOTIFY_CALL);
  const char* raw = reinterpret_cast<const char*>(&rec);
  int code = 0;
  // Reads the record by byte offset, the code at 72 and the text at 76, to pin the layout as well
  // as the values.
  memcpy(&code, raw + 72, 4);
  EXPECT_EQ(code, 25);
  EXPECT_STREQ(raw + 76, "1,2,3");
  EXPECT_EQ(Wait(KORR_NOTIFY_CALL, 200), -12345) << "one window hears it once";
  // A number that was never given out is refused.
  EXPECT_FALSE(KorrGetNotify(v + 1000, &rec, &kind));
}

TEST_F(KorrLoginTest, ChangePasswordReplacesTheHash) {
  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);
  const std::string next = RandomPassword();
  EXPECT_FALSE(KorrChangePwd((m_password + "x").c_str(), next.c_str()));
  ASSERT_TRUE(KorrChangePwd(m_password.c_str(), next.c_str()));
  KorrLogout(m_wnd);
  // Both passwords are tried after the change: the old one failing shows that it was replaced and
  // not merely joined by a second one.
  EXPECT_EQ(LoginAs("alice", m_password), KORR_LOGIN_BADPWD);
  EXPECT_EQ(LoginAs("alice", next), KORR_LOGIN_OK);
  std::ifstream in(m_accounts);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find(next), std::string::npos) << "the password is stored in the clear";

  // As the trade manager calls it after a trade password change: new password, 0.
  const std::string third = RandomPassword();
  // A literal 0 selects the overload with an int, where the open session stands in for the old
  // password. An empty new password is still refused, and so is the call once the session has
  // ended.
  ASSERT_TRUE(KorrChangePwd(third.c_str(), 0));
  EXPECT_FALSE(KorrChangePwd("", 0));
  KorrLogout(m_wnd);
  EXPECT_FALSE(KorrChangePwd(next.c_str(), 1)) << "not without a session";
  // The refused call above must have changed nothing, so the password is still the third one.
  EXPECT_EQ(LoginAs("alice", next), KORR_LOGIN_BADPWD);
  EXPECT_EQ(LoginAs("alice", third), KORR_LOGIN_OK);
}

TEST_F(KorrLoginTest, TradingDates) {
  KORR_TDATE d;
  EXPECT_FALSE(KorrGetTDate("TS1", 4, &d)) << "no date before a log-in";
  ASSERT_TRUE(KorrSetTDate("TS1", 4, 20260105));
  EXPECT_FALSE(KorrSetTDate("TS1", 4, 123));
  // A type of -1 accepts whichever type is stored and reports it, here 4. The date is still the
  // first one, so the refused 123 did not overwrite it.
  ASSERT_TRUE(KorrGetTDate("TS1", -1, &d));
  EXPECT_EQ(d.nDate, 20260105);
  EXPECT_EQ(d.nType, 4);
  const char* raw = reinterpret_cast<const char*>(&d);
  long long t = 0;
  memcpy(&t, raw + 8, sizeof t);  // the time value @8
  const time_t tt = static_cast<time_t>(t);
  struct tm local;
  localtime_r(&tt, &local);
  // Turns the time value back into a local date: year 126 + 1900, month 0 + 1 and day 5 give
  // 20260105. A value computed in another time zone could land on the day before or after.
  EXPECT_EQ((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday, 20260105);

  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);
  // TS2 was never set by the test, so after a log-in the service supplies a date itself, which
  // must be a trading day in the scenario's calendar.
  ASSERT_TRUE(KorrGetTDate("TS2", 4, &d));
  sim::LoadProblems problems;
  auto uni = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(uni);
  EXPECT_TRUE(uni->GetCalendar().IsTradingDay(d.nDate));
}

// ---- order routing, extra values and programs ------------------------------

constexpr const char* kBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="SIMF" name="F" type="2" markets="2" brokerId="F021" routing="SIMS">
    <Branch id="F021000" code="F021000" name="F" market="F"/>
  </Service>
  <Service id="SIMS" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Branch id="9A96" code="9A96" name="C" market="S"/>
  </Service>
  <Account kind="2" id="7654321" branch="F021000" service="SIMF" user="alice" name="F"/>
  <Account kind="1" id="0012345" branch="9A95" service="SIMS" user="alice" name="A"/>
  <Account kind="1" id="0099999" branch="9A96" service="SIMS" user="ALICE" name="T" test="1"/>
  <Account kind="1" id="0055555" branch="9A95" service="SIMS" user="carol" name="C"/>
</Broker>
)";

// The broker file is arranged so that file order and expected order differ: the futures service
// comes first but the securities one must lead. One account is written for "ALICE" to show that
// case is ignored, and one belongs to carol and must not appear.
TEST_F(KorrLoginTest, OrderRoutingInformationOfTheLogin) {
  const std::string broker = m_dir.file("Broker.xml");
  std::ofstream(broker) << kBroker;
  KorrSimSetBrokerFile(broker.c_str());
  KORR_ORLOINFO info;
  EXPECT_FALSE(KorrGetOrloInfo(&info)) << "nobody logged in";
  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);
  ASSERT_TRUE(KorrGetOrloInfo(&info));
  // Securities first; the accounts, one item per branch of the login (key 1)
  // and the routed futures service's branch (key 2) and ready notices (key 3).
  EXPECT_STREQ(info.szRouting, "SIMS");
  EXPECT_STREQ(info.szBranch, "9A95");
  EXPECT_EQ(info.nKind, 1);
  EXPECT_STREQ(info.szAddress, "orlo.sims.sim:7201/TDS") << "the second service's routing server";
  ASSERT_NE(info.pszIds, nullptr);
  // Only the login's securities accounts, in file order: the futures account 7654321 and carol's
  // 0055555 are left out.
  EXPECT_STREQ(info.pszIds, "0012345,0099999");
  ASSERT_EQ(info.nCount, 4);
  const std::vector<std::tuple<std::string, int, std::string, int>> want = {
      {"9A95", 1, "msg.sims.sim", 7101},
      {"9A96", 1, "msg.sims.sim", 7101},
      {"F021000", 2, "msg.simf.sim", 7100},
      {"TDFR", 3, "msg.simf.sim", 7100}};
  // The message ports follow the services' places in the file: SIMF is first and has 7100, SIMS is
  // second and has 7101.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(info.pItems[i].szName, std::get<0>(want[i])) << i;
    EXPECT_EQ(info.pItems[i].nKey, std::get<1>(want[i])) << i;
    EXPECT_EQ(info.pItems[i].szAddress, std::get<2>(want[i])) << i;
    EXPECT_EQ(info.pItems[i].nPort, std::get<3>(want[i])) << i;
  }
  const auto* raw = reinterpret_cast<const unsigned char*>(&info.pItems[1]);
  EXPECT_EQ(*reinterpret_cast<const unsigned short*>(raw + 260), 7101) << "the port at byte 260";
  // The identifier list and the item array are two separate allocations, and the caller must
  // release both.
  KorrFreeBuffer(info.pszIds);
  KorrFreeBuffer(info.pItems);
  // The service's rates unless the user's values say otherwise.
  EXPECT_EQ(UserInfo(24, "TaxRate"), "<TaxRate>0.003</TaxRate>");
  EXPECT_EQ(UserInfo(24, "FeeRate"), "0.001425") << "the user's own value";
  KorrSimSetBrokerFile(nullptr);
}

TEST_F(KorrLoginTest, TradeExtraValuesAndTheNullFormOfThePasswordChange) {
  // Trade values and plain values are kept apart: each key is also looked up on the other side
  // below, where it must be missing. Entities are decoded on reading, so "&lt;b&gt;" becomes
  // "<b>".
  ASSERT_TRUE(KorrSetTradeExtra("<MultiUID>2</MultiUID><ClientIP>10.1.2.3</ClientIP><Note>a &lt;b&gt; &amp; c</Note>"));
  ASSERT_TRUE(KorrSetExtra("<Greeting>hi</Greeting>"));
  char buf[64];
  struct Case {
    bool trade;
    const char* key;
    const char* want;
  } cases[] = {{true, "MultiUID", "2"}, {true, "ClientIP", "10.1.2.3"}, {true, "Note", "a <b> & c"},
               {true, "Missing", ""},   {true, "Greeting", ""},         {false, "Greeting", "hi"},
               {false, "MultiUID", ""}};
  for (const Case& c : cases) {
    // Refilled for every case, so an empty answer must have been written by this call and cannot
    // be left over from the last one.
    std::memset(buf, 'x', sizeof buf);
    const int got = c.trade ? KorrGetTradeExtraValue(c.key, buf, sizeof buf) : KorrGetExtraValue(c.key, buf, sizeof buf);
    EXPECT_STREQ(buf, c.want) << c.key;
    EXPECT_EQ(got, *c.want ? 1 : 0) << c.key;
  }

  ASSERT_EQ(LoginAs("alice", m_password), KORR_LOGIN_OK);
  // A null second text is (new password, 0): the session is the proof, as for the int form.
  const std::string next = RandomPassword();
  // nullptr selects the overload with a text, unlike the literal 0, so this form needs its own
  // check that it follows the same rules.
  EXPECT_FALSE(KorrChangePwd("", nullptr));
  EXPECT_TRUE(KorrChangePwd(next.c_str(), nullptr));
  KorrLogout(m_wnd);
  EXPECT_FALSE(KorrChangePwd(m_password.c_str(), nullptr)) << "not without a session";
  EXPECT_EQ(LoginAs("alice", m_password), KORR_LOGIN_BADPWD);
  EXPECT_EQ(LoginAs("alice", next), KORR_LOGIN_OK);
}

// Programs of the install folder only, by argument vector.
TEST_F(KorrLoginTest, WinExecRunsOnlyProgramsOfTheInstallFolder) {
  zephtest::TempDir outside;
  const std::string root = m_dir.file("install"), out = m_dir.file("args.txt");
  ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root + "/bin").c_str(), 0700), 0);
  auto script = [](const std::string& path, const std::string& body, mode_t mode) {
    // The stream has closed before chmod runs, and the mode is set explicitly because a newly
    // written file is not executable by itself.
    std::ofstream(path) << body;
    chmod(path.c_str(), mode);
  };
  // Writes each argument on a line of its own.
  script(root + "/bin/echoargs", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$1\"\n", 0700);
  script(root + "/bin/plain.txt", "not a program\n", 0600);
  script(outside.file("evil"), "#!/bin/sh\ntouch \"$1\"\n", 0700);
  // The link lies inside the folder but leads outside, so a check of the path's text alone would
  // accept it; the refusal has to come from where the link ends.
  ASSERT_EQ(symlink(outside.file("evil").c_str(), (root + "/bin/link").c_str()), 0);
  KorrSimSetExecFolder(root.c_str());
  zephtest::LogCapture log;

  // Five words, two of them quoted. The unquoted ones hold characters that a shell would act on,
  // so they arrive unchanged only if no shell reads the line.
  const std::string args = "\"" + out + "\" \"two words\" ;rm$(x) `id` |&";
  ASSERT_TRUE(KorrWinExec("peloWend", "bin\\echoargs", args.c_str()));
  std::string text;
  // The only "|" is in the last word, so seeing it means the script has reached its end. The loop
  // gives it up to about ten seconds.
  for (int i = 0; i < 1000 && text.find('|') == std::string::npos; ++i) {  // the program runs on its own
    std::ifstream in(out);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (text.find('|') == std::string::npos) Sleep(10);
  }
  EXPECT_EQ(text, out + "\ntwo words\n;rm$(x)\n`id`\n|&\n") << "each word as it was, read by no shell";

  const std::string evilMark = outside.file("ran");
  struct Case {
    std::string exe;
    const char* why;
  } cases[] = {
      {"", "no program named"},
      {"bin/../../evil", "no such file"},
      {outside.file("evil"), "not a program of the install folder"},
      {"bin/link", "not a program of the install folder"},
      {"bin/../bin/../../" + outside.path().substr(outside.path().rfind('/') + 1) + "/evil", ""},
      {"/bin/sh", "not a program of the install folder"},
      {"bin", "not an executable program"},
      {"bin/plain.txt", "not an executable program"},
      {"bin/none", "no such file"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(KorrWinExec("peloWend", c.exe.c_str(), evilMark.c_str())) << c.exe;
    // A case with an empty reason checks only that the call is refused, not which message is
    // logged.
    if (*c.why) { EXPECT_GE(log.Count(c.why), 1) << c.exe; }
  }
  // Nine cases, so at least one log entry for each refusal.
  EXPECT_GE(log.Count("KorrWinExec: '"), 9);
  // The outside script creates the file named by its first argument, so the missing file shows
  // that it was not started by any of the paths leading to it.
  EXPECT_NE(access(evilMark.c_str(), F_OK), 0) << "nothing outside the folder ran";
  KorrSimSetExecFolder(nullptr);
}

}  // namespace

