// The data manager on the simulated service: its set-up from the server list,
// the login answers and notifications (acted on, re-sent to the stock manager
// windows or not), the login document, the login toggles and the secrets that
// never reach the log.
#include <dirent.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <KorrServerList.h>
#include <KorrSim.h>
#include <LoginState.h>
#include <MgrKorr.h>
#include <StockMgr.h>
#include <UserProfile.h>
#include <sim/Accounts.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <zwin/Path.h>
#include <functional>
#include <mutex>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "InstallImage.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

#include "KorrFixture.h"
#include "ModalGuard.h"

namespace {

using namespace korrtest;

// Drives one data manager end to end against a simulated service and checks what comes out:
// connection state, popups, registry texts, log lines, and the records that reach a watcher window
// and a frame window. A test that needs its own callback copies the current services, replaces
// members and sets the copy back, before or after Start(). Answers arrive through the message
// loop, so a test pumps until the expected effect shows before it checks anything else. The
// simulator's settings, the services and g_UserProfile are shared by the whole process, so what a
// test changes there has to be put back.
class MgrKorrTest : public KorrFixture {};

// A code without a text of its own falls back to 37047 and sets the second result to 1. The
// fallback covers 0 as well as unknown codes such as 7 and 17; a code with its own text sets the
// flag to 0.
TEST_F(MgrKorrTest, ErrorCodesHaveTheirTexts) {
  const struct {
    int code;
    UINT id;
    int other;
  } cases[] = {{1, 37048, 0}, {3, 37050, 0}, {6, 37053, 0}, {50, 37210, 0}, {98, 37026, 0},
               {99, 37054, 0}, {100, 37046, 0}, {0, 37047, 1},  {7, 37047, 1},  {17, 37047, 1}};
  for (const auto& c : cases) {
    // Starts at -1, a value no row expects, so a call that leaves the output unwritten fails the
    // check.
    int other = -1;
    EXPECT_EQ(CMgrKorr::ErrorCodeToStringId(c.code, &other), c.id) << c.code;
    EXPECT_EQ(other, c.other) << c.code;
  }
}

TEST_F(MgrKorrTest, EachLoginAnswerIsActedOnAndReSent) {
  CMgrKorr& mgr = Start();
  // A success connects; the re-sent record carries the code.
  EXPECT_EQ(LogIn(), 0);
  // State 2 is logged in and 0 is logged out; the other tests rely on the same two values.
  EXPECT_EQ(mgr.GetConnState(), 2);
  EXPECT_EQ(mgr.GetMsgWebUrl(), CString("http://msg-a.sim/m"));
  EXPECT_EQ(m_stock.GetHtmlServer(), CString("html-a.sim"));
  EXPECT_TRUE(m_popups.empty());

  // Code 17 has no text of its own and shows the shared fallback 37047, while code 10 shows a
  // literal text instead of a string resource.
  const struct {
    int code;
    CString popup;
  } refusals[] = {{5, zephtest::LoadText(37052)}, {6, zephtest::LoadText(37053)},  {10, "code ten"},
                  {17, zephtest::LoadText(37047)}, {50, zephtest::LoadText(37210)}, {99, zephtest::LoadText(37054)},
                  {100, zephtest::LoadText(37046)}};
  for (const auto& r : refusals) {
    m_popups.clear();
    // The forced code is spent by a single login: after the loop the wrong password is answered
    // with 2, not with the 100 of the last row.
    KorrSimSetNextLoginCode(r.code);
    EXPECT_EQ(LogIn(), r.code);
    EXPECT_EQ(mgr.GetConnState(), 0) << r.code;
    ASSERT_EQ(m_popups.size(), 1u) << r.code;
    EXPECT_EQ(m_popups[0], r.popup) << r.code;
    EXPECT_EQ(mgr.TakePendingLoginError(), r.code);
  }
  // A wrong password, from the accounts file.
  m_popups.clear();
  g_UserProfile.GetSetPassword("wrong");
  EXPECT_EQ(LogIn(), 2);
  EXPECT_EQ(m_popups.size(), 1u);

  // An abandoned request changes nothing but is still re-sent.
  g_UserProfile.GetSetPassword(kPassword);
  // Logs in with the right password first, so the popup of the wrong password is behind us and the
  // list can be emptied before the abort.
  ASSERT_EQ(LogIn(), 0);
  m_popups.clear();
  // Held: the abort always comes before any answer.
  KorrSimHoldLogins(TRUE);
  ASSERT_TRUE(KorrLogin(mgr.GetSafeHwnd(), "u1", kPassword, "sim", "korrsvr", "", ""));
  // The result is kept and asserted only after the hold is lifted. An assertion that left the test
  // here would leave logins held for the tests that follow.
  const BOOL aborted = KorrAbort();
  KorrSimHoldLogins(FALSE);
  ASSERT_TRUE(aborted);
  // An abandoned request is re-sent with code 999. The last record is the one checked, since
  // earlier login answers may still be in the list.
  ASSERT_TRUE(PumpUntil([&] { return !m_watcher.calls.empty() && m_watcher.calls.back().code == 999; }));
  EXPECT_TRUE(m_popups.empty());
}

// The component takes the login's state itself before the manager hears the
// answer: the program is still told the login, once, and the refusal after it.
TEST_F(MgrKorrTest, TheProgramHearsTheLoginTheComponentAlreadyTook) {
  std::vector<int> told;
  MgrKorrServices s = CMgrKorr::GetServices();
  // Set before Start(), so that no state change of the first login is missed.
  s.onLoginStateChanged = [&](int nState) { told.push_back(nState); };
  CMgrKorr::SetServices(s);
  CMgrKorr& mgr = Start();
  ASSERT_EQ(LogIn(), 0);
  EXPECT_EQ(mgr.GetConnState(), 2);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), 2);
  // Exactly one 2 is allowed: the component and the manager both learn of the same login, and
  // telling the program from both places would count 2.
  EXPECT_EQ(std::count(told.begin(), told.end(), 2), 1);
  told.clear();
  KorrSimSetNextLoginCode(5);
  EXPECT_EQ(LogIn(), 5);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), 0);
  // After the clear only the refusal's states are in the list, so a 2 here would mean that the
  // refused login was announced as a success.
  EXPECT_EQ(std::count(told.begin(), told.end(), 2), 0);
}

// The server entry is split at its slash, \"nowhere.test/svr\" into address \"nowhere.test\" and
// path \"svr\", and both are stored even though the login ends with 98.
TEST_F(MgrKorrTest, AnUnreachableServerIsStillRemembered) {
  GetKorrServerList().Clear();
  GetKorrServerList().AddEntry("nowhere.test/svr", TRUE);
  Start();
  EXPECT_EQ(LogIn(), 98);
  EXPECT_EQ(CMgrKorr::ReadRegText("Settings", "LastServer"), CString("nowhere.test"));
  EXPECT_EQ(CMgrKorr::ReadRegText("Settings", "LastPath"), CString("svr"));
  EXPECT_EQ(m_popups.size(), 1u);
}

TEST_F(MgrKorrTest, WithoutAServerNothingIsSent) {
  GetKorrServerList().Clear();
  CMgrKorr& mgr = Start();
  CString address, path;
  EXPECT_FALSE(GetActiveServerText(address, path));
  // With an empty server list the connect is refused at once and leaves a log line; no answer has
  // to be pumped for.
  EXPECT_FALSE(mgr.DoConnect(TRUE, 1));
  EXPECT_NE(m_log.Text().find("HandleConn: Active Korr Server Error"), std::string::npos);
  KORR_INFO info;
  EXPECT_FALSE(mgr.GetActiveServer(info));
  // A fallback address counts once it is set.
  mgr.SetFallbackServer("10.0.0.1");
  // The fallback is an address alone, so the path is filled in with \"korrsvr\". The server list
  // itself is still empty at this point.
  ASSERT_TRUE(mgr.GetActiveServer(info));
  EXPECT_STREQ(info.szIP, "10.0.0.1");
  EXPECT_STREQ(info.szPath, "korrsvr");
}

TEST_F(MgrKorrTest, NotificationsAreReSentOrNotByKind) {
  CMgrKorr& mgr = Start();
  ASSERT_EQ(LogIn(), 0);
  // Drops the login's own answer, so that the kinds collected below come from the notifications
  // alone.
  m_watcher.calls.clear();
  m_popups.clear();
  for (int kind : {4, 5, 6}) EXPECT_EQ(mgr.OnNotify(kind, 0), 0);
  // Offline: the frame manager hears 1455.
  ASSERT_TRUE(KorrSimPostNotify(11));
  ASSERT_TRUE(PumpUntil([&] { return !m_frame.calls.empty(); }));
  EXPECT_EQ(m_frame.calls[0].msg, (UINT)WM_KORR_OFFLINE);
  // A broadcast (kind 3) is fetched and re-sent with its record.
  ASSERT_EQ(KorrCall("", -1, 12, "x"), 1);
  ASSERT_TRUE(PumpUntil([&] { return !m_watcher.calls.empty(); }));
  // The whole list is compared, not just its last entry, so the kind 11 notification sent before
  // would show here if it had been re-sent too.
  EXPECT_EQ(m_watcher.Kinds(WM_SERVICE_NOTIFY), std::vector<int>{3});
  EXPECT_EQ(m_watcher.calls[0].code, KORR_NOTIFY_CALL);
  // Another session of the user: logged out, the popup of code 3, nothing re-sent.
  ASSERT_TRUE(KorrSimPostNotify(1));
  // Waits for both effects, because the state may change before the popup is recorded.
  ASSERT_TRUE(PumpUntil([&] { return mgr.GetConnState() == 0 && !m_popups.empty(); }));
  EXPECT_EQ(m_popups[0], zephtest::LoadText(37050));
  EXPECT_EQ(m_watcher.Kinds(WM_SERVICE_NOTIFY), std::vector<int>{3});
  // Other rights and a key error log in again (silently): the login answer is re-sent.
  for (int kind : {2, 7}) {
    m_watcher.calls.clear();
    ASSERT_TRUE(KorrSimPostNotify(kind));
    ASSERT_TRUE(PumpUntil([&] { return !m_watcher.calls.empty(); })) << kind;
    // The only record is kind 0, the answer of the new login; the notification that caused it (2
    // or 7) is not passed on. For kind 2 the manager starts logged out by the kind 1 above and
    // still ends in state 2.
    EXPECT_EQ(m_watcher.Kinds(WM_SERVICE_NOTIFY), std::vector<int>{0}) << kind;
    EXPECT_EQ(mgr.GetConnState(), 2) << kind;
  }
}

// The stored index counts from 0 and is used only if it names a primary entry. Of the three
// entries, 2 is primary and is taken; 1 is not primary and 3 is past the end, so both fall back to
// 0.
TEST_F(MgrKorrTest, LastHostIndexPicksOnlyAPrimaryWithinTheList) {
  GetKorrServerList().Clear();
  GetKorrServerList().AddEntry("sim/a", TRUE);
  GetKorrServerList().AddEntry("sim/b", FALSE);
  GetKorrServerList().AddEntry("sim/c", TRUE);
  const struct {
    DWORD idx;
    int active;
  } cases[] = {{2, 2}, {1, 0}, {3, 0}, {0, 0}};
  for (const auto& c : cases) {
    // Has to be stored before Start(), which picks the active server.
    SetHostIdx(c.idx);
    CMgrKorr& mgr = Start();
    EXPECT_EQ(mgr.GetServerCount(), 3);
    EXPECT_EQ(mgr.GetActiveServerIndex(), c.active) << c.idx;
    // Each round needs a fresh manager: it is ended in its two steps, TermPre then TermPos, and
    // only then destroyed, so the next Start() reads the next index.
    mgr.TermPre();
    mgr.TermPos();
    m_mgr.reset();
  }
}

// The document is built without a login, from the profile's texts and the tables stored in the
// registry.
TEST_F(MgrKorrTest, LoginDocumentCarriesTheProfileAndTheStoredTables) {
  CMgrKorr& mgr = Start();
  g_UserProfile.GetSetLoginText(CUserProfile::kVeltKey, "vk");
  g_UserProfile.GetSetLoginText(CUserProfile::kAutoLogoutTime, "0930");
  // Entries are split at \"#\" and fields at \"&\". The first has six fields: ID, two dates, the
  // valid flag, an empty one and the title. The second, \"short&x&y\", has only three and is
  // dropped, which is why a single App is expected.
  ASSERT_TRUE(CMgrKorr::WriteRegText("Settings", "AppAuth", "RT&20200101&20991231&Y&&實時#short&x&y"));
  ASSERT_TRUE(CMgrKorr::WriteRegText("HelpPath", "Main", "http://help.sim/"));
  pugi::xml_document doc;
  const CString xml = mgr.SerializeLoginData();
  ASSERT_TRUE(doc.load_string(xml));
  const pugi::xml_node data = doc.child("Result").child("Data");
  EXPECT_STREQ(data.attribute("Code").value(), "0");
  EXPECT_STREQ(data.child_value("VeltKey"), "vk");
  EXPECT_STREQ(data.child_value("AutoLogoutTime"), "0930");
  EXPECT_STREQ(data.child_value("RTPort"), "0");
  // The order of the profile's texts is the reply's.
  EXPECT_STREQ(data.first_child().name(), "VeltKey");
  const pugi::xml_node app = data.child("AppAuth");
  ASSERT_TRUE(app);
  EXPECT_EQ(std::distance(app.children("App").begin(), app.children("App").end()), 1);
  EXPECT_STREQ(app.child("App").attribute("ID").value(), "RT");
  EXPECT_STREQ(app.child("App").attribute("Valid").value(), "Y");
  EXPECT_STREQ(app.child("App").attribute("ExchTitle").value(), "實時");
  // No exchange table was stored, so its element is left out altogether rather than written empty.
  EXPECT_FALSE(data.child("ExchAuth"));
  EXPECT_STREQ(data.child("HelpSite").child("Help").child_value(), "http://help.sim/");
  // The profile outlives the test, so the key text is set away from \"vk\" before the next test
  // runs.
  g_UserProfile.GetSetLoginText(CUserProfile::kVeltKey, "-");
}

TEST_F(MgrKorrTest, TermPreStoresTheTablesOfTheLogin) {
  CMgrKorr& mgr = Start();
  ASSERT_EQ(LogIn(), 0);
  mgr.TermPre();
  // TermPre writes the same form that the login document reads back: fields joined by \"&\",
  // entries by \"#\", and no \"#\" after the last one.
  EXPECT_EQ(CMgrKorr::ReadRegText("Settings", "AppAuth"), CString("RT&20000101&20991231&Y&&RT#NEWS&20000101&20991231&Y&&NEWS"));
  // Exchanges by number: the name stands last.
  EXPECT_NE(CMgrKorr::ReadRegText("Settings", "ExchAuth").Find("&Y&&"), -1);
  // An empty table writes nothing.
  EXPECT_FALSE(mgr.SaveAuthSettings("Empty", nullptr, 0));
  // The value's name is the given prefix plus \"Auth\". Reading a value that does not exist gives
  // an empty text.
  EXPECT_EQ(CMgrKorr::ReadRegText("Settings", "EmptyAuth"), CString());
}

TEST_F(MgrKorrTest, LoggingOutByHandForgetsThePasswordAndTheSecretsStayOutOfTheLog) {
  CMgrKorr& mgr = Start();
  ASSERT_EQ(LogIn(), 0);
  // Zeroed so that the check of key[0] tells whether a key was really delivered. An empty key
  // would be found at position 0 of any log and spoil the last check of this test.
  char key[KORR_USERINFO_SIZE] = {0};
  KorrGetUserInfo(4, key, "");
  ASSERT_TRUE(key[0]);
  // A silent toggle (mode 1) keeps what the profile remembers.
  ToggleLogin(1);
  EXPECT_EQ(mgr.GetConnState(), 0);
  EXPECT_EQ(g_UserProfile.GetRememberPassword(), 1);
  EXPECT_EQ(g_UserProfile.GetSetPassword(), CString(kPassword));
  ASSERT_EQ(LogIn(), 0);
  // The user's own log-out, refused at the question: nothing changes.
  m_answer = IDNO;
  ToggleLogin(0);
  EXPECT_EQ(mgr.GetConnState(), 2);
  m_answer = IDYES;
  ToggleLogin(0);
  EXPECT_EQ(mgr.GetConnState(), 0);
  // A confirmed log-out by hand clears both the remember flag and the password itself, in contrast
  // to the silent toggle above.
  EXPECT_EQ(g_UserProfile.GetRememberPassword(), 0);
  EXPECT_EQ(g_UserProfile.GetSetPassword(), CString());

  const std::string log = m_log.Text();
  // Also shows that the log was captured at all; without it the two absence checks below would
  // pass on an empty log.
  EXPECT_NE(log.find("** Login ** Korr HandleConn: Silence Mode"), std::string::npos) << log;
  EXPECT_EQ(log.find(kPassword), std::string::npos);
  EXPECT_EQ(log.find(key), std::string::npos);
}

// Several requests may share a command (11 and 32 both give 1927), and a request without one, such
// as 4 or 99, sends the frame nothing.
TEST_F(MgrKorrTest, ControlRequestsBecomeFrameCommands) {
  CMgrKorr& mgr = Start();
  const struct {
    int request;
    int command;  // 0: none
  } cases[] = {{3, 1940}, {6, 1930}, {7, 1931}, {8, 1922}, {9, 1920}, {10, 1921},
               {11, 1927}, {32, 1927}, {31, 1911}, {4, 0},    {99, 0}};
  for (const auto& c : cases) {
    m_frame.calls.clear();
    KORR_NOTIFY record{};
    record.nKind = KORR_NOTIFY_CALL;
    record.nCode = c.request;
    mgr.OnUpdateRequest(record);
    // Delivers whatever was posted to the frame; for the rows with command 0 this is what gives
    // the empty list its meaning.
    zephtest::PumpMessages();
    EXPECT_EQ(m_frame.Kinds(WM_COMMAND), c.command ? std::vector<int>{c.command} : std::vector<int>{}) << c.request;
  }
  // A schedule change reloads the history schedule.
  int reloads = 0;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.reloadHistSchedule = [&] { ++reloads; };
  CMgrKorr::SetServices(s);
  KORR_NOTIFY schedule{};
  schedule.nKind = KORR_NOTIFY_CALL;
  schedule.nCode = 19;
  mgr.OnUpdateRequest(schedule);
  // Checked without pumping: the reload runs inside OnUpdateRequest.
  EXPECT_EQ(reloads, 1);
  // The login command only while nobody is logged in.
  ASSERT_EQ(LogIn(), 0);
  m_frame.calls.clear();
  ASSERT_EQ(KorrCall("", -1, 3, ""), 1);
  // Request 3 gave command 1940 in the table above. The re-sent record shows that the request has
  // arrived, so only from here on does an empty command list prove that it was held back by the
  // login.
  ASSERT_TRUE(PumpUntil([&] { return m_watcher.Kinds(WM_SERVICE_NOTIFY).back() == 3; }));
  EXPECT_TRUE(m_frame.Kinds(WM_COMMAND).empty());
}

TEST_F(MgrKorrTest, AnUpdateWaitsForTheOtherInstances) {
  CMgrKorr& mgr = Start();
  // The instance count is read on the update worker's thread while the test changes it, so both
  // sides take this lock.
  std::mutex lock;
  int instances = 2;
  int cleared = 0;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.instanceCount = [&] {
    std::lock_guard<std::mutex> g(lock);
    return instances;
  };
  s.clearPendingInstaller = [&] { ++cleared; };
  CMgrKorr::SetServices(s);

  // Refused at the question: nothing waits.
  m_answer = IDNO;
  KORR_NOTIFY record{};
  record.nCode = 2;
  mgr.OnUpdateRequest(record);
  EXPECT_FALSE(mgr.IsUpdateWorkerRunning());
  // Accepted: the wait runs until the service calls it off (request 1).
  m_answer = IDYES;
  mgr.OnUpdateRequest(record);
  // Request 2, once accepted, marks the update as pending and starts the worker. With 2 instances
  // the wait cannot end by itself.
  EXPECT_TRUE(mgr.IsUpdatePending());
  record.nCode = 1;
  mgr.OnUpdateRequest(record);
  // Joined before the checks, so that the running flag and the cleared count are final.
  mgr.JoinUpdateWorker();
  EXPECT_FALSE(mgr.IsUpdateWorkerRunning());
  EXPECT_FALSE(mgr.IsUpdatePending());
  EXPECT_EQ(cleared, 1);
  zephtest::PumpMessages();
  // A wait that was called off must not close the program, so nothing may have reached the frame
  // even after pumping.
  EXPECT_TRUE(m_frame.calls.empty());

  // The last instance: the frame manager is asked to close, the installer kept.
  {
    std::lock_guard<std::mutex> g(lock);
    instances = 1;
  }
  // Started directly, without the question. With the count at 1 only this instance is left and the
  // wait can end at once.
  mgr.StartUpdateWait();
  mgr.JoinUpdateWorker();
  ASSERT_TRUE(PumpUntil([&] { return !m_frame.Kinds(WM_CLOSE).empty(); }));
  // The update stays pending and the cleared count stays at 1 from the first round: closing the
  // program must not discard the installer it is closing for.
  EXPECT_TRUE(mgr.IsUpdatePending());
  EXPECT_EQ(cleared, 1);
}

// One leading backslash is accepted and joined to the folder, two make a network path and are
// refused. Any parent step is refused, even behind a space as in \"Data/ ../x\", and so are drive
// paths, rooted paths, an empty name and a name ending in a backslash.
TEST_F(MgrKorrTest, ConfigurationTargetsStayInTheInstallFolder) {
  const struct {
    const char* file;
    const char* target;  // null: refused
  } cases[] = {{"User\\SysParam.xml", "Z:\\pelo\\User\\SysParam.xml"},
               {"\\Data\\a.cfg", "Z:\\pelo\\Data\\a.cfg"},
               {"..\\evil.cfg", nullptr},
               {"Data\\..\\..\\evil.cfg", nullptr},
               {"Data/ ../x", nullptr},
               {"\\\\host\\share\\x", nullptr},
               {"C:\\x.cfg", nullptr},
               {"/etc/passwd", nullptr},
               {"", nullptr},
               {"Data\\", nullptr}};
  for (const auto& c : cases) {
    CString target;
    EXPECT_EQ(CMgrKorr::ConfigTarget("Z:\\pelo", c.file, target), c.target ? TRUE : FALSE) << c.file;
    if (c.target) { EXPECT_EQ(target, CString(c.target)) << c.file; }
  }
}

TEST_F(MgrKorrTest, ChangedConfigurationFilesAreFetchedIntoTheInstallFolder) {
  zephtest::LocalHttpServer server;
  // Only a.cfg is served; the address of b.cfg leads to nothing, so one run covers both a fetch
  // that works and one that fails.
  server.Put("/cfg/a.cfg", "new settings");
  const std::string install = m_dir.file("install");
  ASSERT_EQ(mkdir(install.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((install + "/Data").c_str(), 0700), 0);
  std::ofstream(install + "/Data/b.cfg") << "old b";
  std::ofstream(install + "/Data/a.cfg") << "old a";
  const std::string service = m_dir.file("Service.xml");
  std::ofstream(service) << "<Service>"
                            "<Config Name=\"PELOTEST\" File=\"Data\\a.cfg\" Time=\"20260105090000\" Address=\""
                         << server.Url("/cfg/a.cfg")
                         << "\"/><Config Name=\"PELOTEST\" File=\"Data\\b.cfg\" Time=\"20260105090000\" Address=\""
                         << server.Url("/cfg/missing.cfg") << "\"/></Service>";
  KorrSimSetServiceFile(service.c_str());
  std::vector<CString> notices;
  std::vector<int> calls;
  MgrKorrServices s = CMgrKorr::GetServices();
  // The manager works with Windows paths while the test reads the same folder by its POSIX path,
  // hence the conversion here and in the expected notices.
  s.installFolder = [&] { return CString(zwin::ToWinPath(install).c_str()); };
  s.showNotice = [&](int, LPCSTR text) { notices.push_back(text); };
  s.findAppInfo = [&](LPCSTR name, CString& version, CString& lang, CString& key, CString& cfg) {
    if (CString(name) != "PELOTEST") return FALSE;
    version = "3.2.1";
    lang = "TW";
    key = "PELOTEST";
    cfg = zwin::ToWinPath(install + "/zeph.ini").c_str();
    return TRUE;
  };
  CMgrKorr::SetServices(s);
  CMgrKorr& mgr = Start();
  ASSERT_EQ(LogIn(), 0);
  // The check after the log-in finds the newer files.
  ASSERT_TRUE(PumpUntil([&] { return notices.size() == 2 && !mgr.IsDownloading(); })) << m_log.Text();
  KorrSimSetServiceFile(nullptr);
  // The notices follow the order of the service document, each with the full target path and the
  // outcome: 37037 for the replaced file, 37031 for the failed one.
  EXPECT_EQ(notices[0], CString(zwin::ToWinPath(install + "/Data/a.cfg").c_str()) + "\n" + zephtest::LoadText(37037));
  EXPECT_EQ(notices[1], CString(zwin::ToWinPath(install + "/Data/b.cfg").c_str()) + "\n" + zephtest::LoadText(37031));
  std::ifstream in(install + "/Data/a.cfg");
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, "new settings");
  std::ifstream old(install + "/Data/b.cfg");
  std::string kept((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "old b");  // a failed fetch leaves the old file
  struct stat st;
  ASSERT_EQ(stat((install + "/Data/a.cfg").c_str(), &st), 0);
  // The new file gets the Time of its Config entry, not the time of the download. 09:00 at UTC+8
  // is 01:00 UTC.
  EXPECT_EQ(st.st_mtime, 1767574800);  // 2026-01-05 09:00 at UTC+8
  // The test made only the install folder and Data, so Backup was created by the manager.
  EXPECT_EQ(stat((install + "/Backup").c_str(), &st), 0);
  // The replaced file was kept there under its date.
  std::vector<std::string> backups;
  if (DIR* dir = opendir((install + "/Backup").c_str())) {
    while (dirent* e = readdir(dir))
      if (e->d_name[0] != '.') backups.push_back(e->d_name);
    closedir(dir);
  }
  // One backup only: b.cfg, whose fetch failed, was not copied.
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].size(), std::string("a20260105090000.cfg").size());
  // The name is \"a\", 14 digits and \".cfg\", 19 characters. Taking the first character and
  // everything from position 15 removes the digits, which depend on the old file's date.
  EXPECT_EQ(backups[0].substr(0, 1) + backups[0].substr(15), "a.cfg");
  std::ifstream backupFile(install + "/Backup/" + backups[0]);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(backupFile)), std::istreambuf_iterator<char>()), "old a");
}

// The time keeps month, day, hour and minute, so 20260105093000 becomes \"01/05 09:30\". A text of
// exactly 24 bytes stays whole without dots, 25 bytes are cut and get \"...\", and an empty time
// leaves just the separating space.
TEST_F(MgrKorrTest, SystemMessageLinesAreCutAfter24Bytes) {
  const struct {
    const char* time;
    const char* text;
    const char* line;
  } cases[] = {
      {"20260105093000", "short", "01/05 09:30 short\n"},
      {"20260105093000", "123456789012345678901234", "01/05 09:30 123456789012345678901234\n"},
      {"20260105093000", "1234567890123456789012345", "01/05 09:30 123456789012345678901234...\n"},
      // The 24th byte starts a double-byte character: it is kept whole (25 bytes).
      {"20260105093000", "12345678901234567890123許功蓋", "01/05 09:30 12345678901234567890123許...\n"},
      {"", "x", " x\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CMgrKorr::SysMsgLine(c.time, c.text), CString(c.line)) << c.text;
}

TEST_F(MgrKorrTest, NewSystemMessagesShowInThePopup) {
  const std::string service = m_dir.file("Service.xml");
  std::ofstream(service) << "<Service><Message Seq=\"1\" Time=\"20260105090000\" Text=\"first\" Address=\"\"/>"
                            "<Message Seq=\"2\" Time=\"20260106101500\" Text=\"second\" Address=\"\"/></Service>";
  KorrSimSetServiceFile(service.c_str());
  std::vector<CString> notices;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.showNotice = [&](int kind, LPCSTR text) {
    // Other kinds of notice go through the same callback; only kind 2 carries the system messages.
    if (kind == 2) notices.push_back(text);
  };
  CMgrKorr::SetServices(s);
  Start();
  ASSERT_EQ(LogIn(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !notices.empty(); }));
  KorrSimSetServiceFile(nullptr);
  // Both messages come in one notice, a line each, in the order of their sequence numbers.
  EXPECT_EQ(notices[0], CString("01/05 09:00 first\n01/06 10:15 second\n"));
}

TEST_F(MgrKorrTest, HeaderLinesInTheirOrder) {
  CMgrKorr& mgr = Start();
  g_UserProfile.GetSetCookie("ck");
  CString headers;
  mgr.BuildHttpHeaders(headers);
  // The space after the IP address and the empty line at the end belong to the expected text; the
  // comparison is exact to the byte.
  EXPECT_EQ(headers, CString("SORREL-VER: 3.2.1,CHT,PELOTEST\r\nSORREL-IP: 10.1.2.3 \r\nSORREL-USER: u1\r\n"
                             "VELT-COOKIE: ck\r\n\r\n"));
}

}  // namespace

namespace {

using namespace korrtest;

class MgrKorrRequestsTest : public KorrFixture {
 protected:
  // Cleans up here and not in the test bodies, because TearDown also runs when an assertion ends a
  // test early. The message function must go because it captures a test's local variables by
  // reference, and the sequence mark because the profile is shared with later tests.
  void TearDown() override {
    CModalGuard::SetMessageFunction(nullptr);
    KorrSimSetServiceFile(nullptr);
    g_UserProfile.m_nSysMsgSeq = 0;
    KorrFixture::TearDown();
  }
};

TEST_F(MgrKorrRequestsTest, ChangePasswordKeepsOnlyAnAcceptedNewPassword) {
  CMgrKorr& mgr = Start();
  // Without a dialog in the program it says so and changes nothing.
  EXPECT_TRUE(mgr.ChangePassword(TRUE));
  EXPECT_FALSE(mgr.ChangePassword(FALSE));
  EXPECT_NE(m_log.Text().find("no password-change dialog"), std::string::npos);

  CString seenUser, seenPassword, fresh;
  INT_PTR end = IDOK;
  int runs = 0;
  MgrKorrServices s = CMgrKorr::GetServices();
  // Stands in for the dialog: it records what it was given and returns the text and end code that
  // the current row has put into the captured variables.
  s.runChangePassword = [&](CWnd*, LPCSTR user, LPCSTR password, CString& strNew) {
    ++runs;
    seenUser = user;
    seenPassword = password;
    strNew = fresh;
    return end;
  };
  CMgrKorr::SetServices(s);
  // A new password counts only with IDOK and a text that is not empty. The accepted row stands
  // last, since the rows before it expect the old password to be still in place.
  const struct {
    INT_PTR end;
    const char* fresh;
    BOOL result;
    const char* kept;
  } cases[] = {{IDCANCEL, "N3w-pw", FALSE, kPassword}, {IDOK, "", FALSE, kPassword}, {IDOK, "N3w-pw", TRUE, "N3w-pw"}};
  for (const auto& c : cases) {
    end = c.end;
    fresh = c.fresh;
    EXPECT_EQ(mgr.ChangePassword(FALSE), c.result) << c.end << c.fresh;
    EXPECT_EQ(g_UserProfile.GetSetPassword(), CString(c.kept)) << c.end << c.fresh;
  }
  EXPECT_EQ(seenUser, CString("u1"));
  // The dialog was handed the old password even in the accepted run; the profile changes only
  // after it returns.
  EXPECT_EQ(seenPassword, CString(kPassword));
  // Another modal dialog open: refused with the one-at-a-time message, no dialog.
  std::vector<UINT> refusals;
  CModalGuard::SetMessageFunction([&](CWnd*, UINT nID) { refusals.push_back(nID); });
  runs = 0;
  {
    // Its lifetime plays the other open dialog, and the closing brace ends it.
    CModalGuard other;
    EXPECT_FALSE(mgr.ChangePassword(FALSE));
  }
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(refusals, (std::vector<UINT>{35077}));
  // Checked after a run that accepted the new password, so a log line written on success would be
  // caught as well.
  EXPECT_EQ(m_log.Text().find("N3w-pw"), std::string::npos);
}

TEST_F(MgrKorrRequestsTest, VersionCheckAsksTheServiceOnlyWhileLoggedIn) {
  CMgrKorr& mgr = Start();
  // Without a login the call fails, yet the request is remembered, as the next check shows.
  EXPECT_FALSE(mgr.VersionCheck());
  EXPECT_TRUE(mgr.IsVersionCheckRequested());
  ASSERT_EQ(LogIn(), 0);
  // The search below starts at this position, so the same line from a check made at log-in cannot
  // satisfy it.
  const size_t before = m_log.Text().size();
  EXPECT_TRUE(mgr.VersionCheck());
  // A requested check always answers with its kind; the manager logs it.
  EXPECT_TRUE(
      PumpUntil([&] { return m_log.Text().find("Korr Notify: Different Version", before) != std::string::npos; }));
}

TEST_F(MgrKorrRequestsTest, MessageConfirmHidesTheMessagesUpToTheSequence) {
  const std::string service = m_dir.file("Service.xml");
  std::ofstream(service) << "<Service><Message Seq=\"1\" Time=\"20260105090000\" Text=\"first\" Address=\"\"/>"
                            "<Message Seq=\"2\" Time=\"20260106101500\" Text=\"second\" Address=\"\"/></Service>";
  KorrSimSetServiceFile(service.c_str());
  std::vector<CString> notices;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.showNotice = [&](int kind, LPCSTR text) {
    if (kind == 2) notices.push_back(text);
  };
  CMgrKorr::SetServices(s);
  CMgrKorr& mgr = Start();
  EXPECT_FALSE(mgr.MessageConfirm()) << "nobody logged in";
  ASSERT_EQ(LogIn(), 0);
  ASSERT_TRUE(PumpUntil([&] { return notices.size() == 1; }));
  // The first was read; the service is told, and the profile's own mark goes back.
  g_UserProfile.m_nSysMsgSeq = 1;
  EXPECT_TRUE(mgr.MessageConfirm());
  // With the profile's mark back at 0, only the service can still know that message 1 was read.
  g_UserProfile.m_nSysMsgSeq = 0;
  ASSERT_TRUE(mgr.MessageCheck());
  ASSERT_TRUE(PumpUntil([&] { return notices.size() == 2; }));
  // The first notice held both messages; now just number 2, above the confirmed 1, is left.
  EXPECT_EQ(notices[1], CString("01/06 10:15 second\n"));
}

}  // namespace
