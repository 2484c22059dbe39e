// The version, configuration and system-message checks, the command line and
// the trading register of the proxy.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>

#include "KorrProxy.h"
#include "KorrSim.h"
#include "TempDir.h"
#include "sim/Accounts.h"
#include "sim/Service.h"
#include "InstallImage.h"

namespace {

// The password is empty here; SetUp writes a random one into the copy on disk before anyone logs
// in.
const char kAccounts[] = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="alice" name="A" fullId="alice@sim" folder="alice" password="" exchanges="TW"/>
</Accounts>
)";

// The messages stand as 5, 3, 4, so a list sorted by sequence cannot come from file order. The
// second application and the older PageNo.xml are entries that the checks have to leave out for
// this program.
const char kService[] = R"(<?xml version="1.0" encoding="Big5"?>
<Service>
  <Version App="PELOWEND" Version="3.2.1.110" Lang="TW" File="peloWend.zip" Time="20260105090000" Address="up/p.zip"/>
  <Version App="OTHERAPP" Version="9.0" File="o.zip" Time="20260105090000" Address="up/o.zip"/>
  <Config Name="PELOWEND" File="User\SysParam.xml" Time="20260105090000" Address="cfg/SysParam.xml"/>
  <Config Name="PELOWEND" File="User\PageNo.xml" Time="20260101000000" Address="cfg/PageNo.xml"/>
  <Message Seq="5" Time="20260105093000" Text="系統公告五" Address="msg/5.htm"/>
  <Message Seq="3" Time="20260103093000" Text="三" Address="msg/3.htm"/>
  <Message Seq="4" Time="20260104093000" Text="四" Address="msg/4.htm"/>
</Service>
)";

// Filled by NoteProc while the test thread dispatches its messages, so no lock is needed. It
// outlives a single test, which is why SetUp clears it.
std::vector<std::pair<WPARAM, LPARAM>> g_notes;

LRESULT CALLBACK NoteProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SERVICE_NOTIFY) g_notes.emplace_back(w, l);
  return DefWindowProcA(h, m, w, l);
}

// What the program answers about itself.
struct Program {
  // The defaults are one step behind the published service: version 108 against 110, a
  // configuration time between those of PageNo.xml and SysParam.xml, and message 3 read, with 4
  // and 5 still open.
  std::string version = "3.2.1.108,TW,PELOWEND";
  std::string configTime = "20260102000000";
  unsigned readSeq = 3;
  int versionAsked = 0;
  bool sawLogin = false;
};

BOOL VersionProc(void* ctx, LPCSTR name, LPSTR answer) {
  auto* p = static_cast<Program*>(ctx);
  // Counted before the name is compared, so applications that this program does not answer for are
  // included.
  ++p->versionAsked;
  p->sawLogin = KorrIsLogin() != FALSE;  // calling back in must not dead-lock
  if (strcmp(name, "PELOWEND") != 0) return FALSE;
  strcpy(answer, p->version.c_str());
  return TRUE;
}

BOOL ConfigProc(void* ctx, LPCSTR name, LPSTR answer) {
  if (strcmp(name, "PELOWEND") != 0) return FALSE;
  // One file and one time answer for the whole application. With 20260102 the published
  // SysParam.xml of 20260105 counts as newer and PageNo.xml of 20260101 does not.
  sprintf(answer, "User\\SysParam.xml,%s", static_cast<Program*>(ctx)->configTime.c_str());
  return TRUE;
}

BOOL SysMsgProc(void* ctx, LPSTR answer) {
  sprintf(answer, "%u", static_cast<Program*>(ctx)->readSeq);
  return TRUE;
}

struct Update {
  std::string name;
  std::vector<KORR_UPDATEITEM> items;
};

// Copies the entries and gives the proxy's list back before returning, so callers have nothing to
// free. A failed KorrGetUpdateInfo looks the same as an empty list.
std::vector<Update> Updates() {
  KORR_UPDATELIST list;
  std::vector<Update> r;
  if (!KorrGetUpdateInfo(&list)) return r;
  for (int i = 0; i < list.nCount; ++i)
    r.push_back({list.pEntries[i].szName,
                 std::vector<KORR_UPDATEITEM>(list.pEntries[i].pItems, list.pEntries[i].pItems + list.pEntries[i].nCount)});
  KorrFreeUpdateInfo(&list);
  return r;
}

// The result points into the vector passed in, so that vector must be kept in a variable for as
// long as the result is read.
const Update* FindUpdate(const std::vector<Update>& u, const char* name) {
  for (const Update& x : u)
    if (x.name == name) return &x;
  return nullptr;
}

class KorrProxyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_accounts = m_dir.file("Accounts.xml");
    std::ofstream(m_accounts) << kAccounts;
    std::random_device rd;
    // The alphabet has exactly 32 characters, so the remainder reaches all of them and stays
    // inside the literal.
    for (int i = 0; i < 16; ++i) m_password += "abcdefghijkmnpqrstuvwxyz23456789"[rd() % 32];
    std::string error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "alice", m_password, error)) << error;
    // The simulator gets its files before KorrInit. The service file follows after it, but still
    // before a test logs in, when the automatic checks compare against it.
    KorrSimSetFiles(m_accounts.c_str(), zephtest::ScenarioPath().c_str());
    WNDCLASSA wc{};
    wc.lpfnWndProc = NoteProc;
    wc.lpszClassName = "KorrChecksTest";
    // From the second test on the class name is already registered and this call fails; the window
    // below then uses the class that exists, so the result is not checked.
    RegisterClassA(&wc);
    m_wnd = CreateWindowExA(0, "KorrChecksTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_wnd, nullptr);
    g_notes.clear();
    ASSERT_TRUE(KorrInit(nullptr, "peloWend", "KorrKey"));
    KorrSetNotify(m_wnd);
    m_service = m_dir.file("Service.xml");
    std::ofstream(m_service) << kService;
    KorrSimSetServiceFile(m_service.c_str());
  }

  // The window goes last, because the proxy posts its notices to it until it has been shut down.
  void TearDown() override {
    KorrLogout(nullptr);
    KorrPFini();
    KorrFini();
    KorrSimSetFiles(nullptr, nullptr);
    DestroyWindow(m_wnd);
  }

  // Takes what is waiting and returns at once. Notices reach g_notes only through this dispatch,
  // so a loop that waits for one has to call it.
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  // Waits until everything the proxy queued so far was posted (a broadcast
  // goes behind it), then hands back the kinds that came, in order.
  std::vector<std::pair<WPARAM, LPARAM>> Drain() {
    EXPECT_EQ(KorrCall("", -1, 999, "mark"), 1);
    // Up to 3000 rounds with 5 ms of sleep, so a proxy that stays silent fails the test after 15
    // seconds or a little more instead of hanging it.
    for (int i = 0; i < 3000; ++i) {
      Pump();
      for (size_t k = 0; k < g_notes.size(); ++k) {
        if (g_notes[k].first != KORR_NOTIFY_CALL) continue;
        KORR_NOTIFY rec;
        // The notice carries only a handle; the record behind it tells the 999 marker from other
        // broadcasts, which are skipped here and stay in the result.
        if (!KorrGetNotify(g_notes[k].second, &rec, nullptr) || rec.nCode != 999) continue;
        std::vector<std::pair<WPARAM, LPARAM>> r(g_notes.begin(), g_notes.begin() + static_cast<std::ptrdiff_t>(k));
        // Drops the marker and anything that arrived behind it, so the next Drain starts from
        // nothing.
        g_notes.clear();
        return r;
      }
      Sleep(5);
    }
    ADD_FAILURE() << "the proxy posted nothing";
    return {};
  }

  static std::vector<WPARAM> Kinds(const std::vector<std::pair<WPARAM, LPARAM>>& notes) {
    std::vector<WPARAM> r;
    for (const auto& n : notes) r.push_back(n.first);
    return r;
  }

  // The log-in result must be the first notice; the kinds behind it are kept in m_afterLogin. A
  // failed ASSERT in here leaves this helper only, and the calling test goes on.
  void Login() {
    ASSERT_TRUE(KorrLogin(m_wnd, "alice", m_password.c_str(), "sim", "korrsvr", "", ""));
    const auto notes = Drain();
    ASSERT_FALSE(notes.empty());
    ASSERT_EQ(notes[0].first, static_cast<WPARAM>(KORR_NOTIFY_LOGIN));
    ASSERT_EQ(notes[0].second, KORR_LOGIN_OK);
    m_afterLogin = Kinds(std::vector<std::pair<WPARAM, LPARAM>>(notes.begin() + 1, notes.end()));
  }

  // Call it before Login, as the automatic checks ask through these callbacks. They get a pointer
  // to m_program, so later changes to its fields are seen without installing them again.
  void InstallCallbacks() {
    KorrSetVersionInfoCallback(VersionProc, &m_program);
    KorrSetConfigInfoCallback(ConfigProc, &m_program);
    KorrSetSysMsgInfoCallback(SysMsgProc, &m_program);
  }

  zephtest::TempDir m_dir;
  std::string m_accounts, m_service, m_password;
  HWND m_wnd = nullptr;
  Program m_program;
  std::vector<WPARAM> m_afterLogin;
};

using KorrChecksTest = KorrProxyFixture;

TEST_F(KorrChecksTest, LoginReportsWhatDiffersFromThePublishedService) {
  InstallCallbacks();
  Login();
  // The order is part of the check: configuration, version, then messages.
  EXPECT_EQ(m_afterLogin, (std::vector<WPARAM>{KORR_NOTIFY_CONFIG, KORR_NOTIFY_VERSION, KORR_NOTIFY_MESSAGE}));
  EXPECT_TRUE(m_program.sawLogin);
  EXPECT_EQ(m_program.versionAsked, 2);  // both published applications were asked about

  const auto u = Updates();
  const Update* v = FindUpdate(u, KORR_UPDATE_VERSION);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->items.size(), 1u);  // the other application is not this program's
  EXPECT_STREQ(v->items[0].szExtra, "3.2.1.110");
  EXPECT_STREQ(v->items[0].szAddress, "up/p.zip");

  const Update* c = FindUpdate(u, "PELOWEND");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->items.size(), 1u);  // PageNo.xml is older than what the program has
  EXPECT_STREQ(c->items[0].szFile, "User\\SysParam.xml");
  EXPECT_STREQ(c->items[0].szTime, "20260105090000");

  const Update* m = FindUpdate(u, KORR_UPDATE_SYSMSG);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->items.size(), 2u);  // 3 was read; by sequence
  EXPECT_STREQ(m->items[0].szFile, "四");
  EXPECT_STREQ(m->items[1].szExtra, "5");
}

TEST_F(KorrChecksTest, NothingNewPostsNothingAfterLogin) {
  // All three answers equal the newest published values, and equal must count as nothing new.
  m_program.version = "3.2.1.110,TW,PELOWEND";
  m_program.configTime = "20260105090000";
  m_program.readSeq = 5;
  InstallCallbacks();
  Login();
  EXPECT_TRUE(m_afterLogin.empty());
  EXPECT_TRUE(Updates().empty());
}

TEST_F(KorrChecksTest, RequestedChecksAlwaysAnswerAndConfirmedMessagesStayRead) {
  EXPECT_FALSE(KorrVersionCheck());  // nobody logged in
  m_program.version = "3.2.1.110,TW,PELOWEND";
  InstallCallbacks();
  // Turns off only the check made at log-in; the explicit KorrVersionCheck below still asks and
  // still answers.
  KorrSetVersionCheck(FALSE);
  Login();
  const int askedAtLogin = m_program.versionAsked;
  EXPECT_EQ(askedAtLogin, 0);  // the automatic version check is off

  ASSERT_TRUE(KorrVersionCheck());
  EXPECT_EQ(Kinds(Drain()), (std::vector<WPARAM>{KORR_NOTIFY_VERSION}));  // up to date, still answered
  EXPECT_EQ(FindUpdate(Updates(), KORR_UPDATE_VERSION), nullptr);

  // The program keeps answering that 3 was the last message read, so finding just message 5
  // afterwards shows that the confirmation counts beside that answer.
  ASSERT_TRUE(KorrMessageConfirm(4));
  ASSERT_TRUE(KorrMessageCheck());
  EXPECT_EQ(Kinds(Drain()), (std::vector<WPARAM>{KORR_NOTIFY_MESSAGE}));
  const Update* m = nullptr;
  // Kept in a variable because m points into it.
  const auto u = Updates();
  m = FindUpdate(u, KORR_UPDATE_SYSMSG);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->items.size(), 1u);
  EXPECT_STREQ(m->items[0].szExtra, "5");
  // The configuration found at log-in stays listed beside the newer checks.
  EXPECT_NE(FindUpdate(u, "PELOWEND"), nullptr);
}

TEST(KorrServiceFile, KeepsGoodElementsAndRefusesBadOnes) {
  const char* text = R"(<Service>
  <Version App="A" Version="1.2" Time="20260101000000"/>
  <Version App="B" Time="20260101000000"/>
  <Config Name="A" File="..\..\etc\passwd" Time="20260101000000"/>
  <Config Name="A" File="User\x.xml" Time="2026"/>
  <Message Seq="-1" Time="20260101000000" Text="x"/>
  <Message Seq="7" Time="20260101000000" Text="ok"/>
  <Surprise/>
</Service>)";
  sim::ServiceNotices n;
  sim::LoadProblems problems;
  ASSERT_TRUE(n.LoadText(text, "Service.xml", problems));
  EXPECT_EQ(n.versions.size(), 1u);
  EXPECT_TRUE(n.configs.empty());
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].seq, 7u);
  // The five are the version without a number, the path that climbs out with "..", the time that
  // is too short, the negative sequence and the unknown element. They are reported one by one, and
  // the load still succeeds.
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[0].line, 3);

  problems.clear();
  // Text that is not well formed fails as a whole, and what the earlier load put into n is gone
  // too.
  EXPECT_FALSE(n.LoadText("<Service><Version", "cut.xml", problems));
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_TRUE(n.versions.empty());

  // Parts are compared as numbers and a missing part counts as 0: 3.10 is above 3.9.9 because 10
  // is greater than 9, where comparing characters would say the opposite.
  EXPECT_EQ(sim::CompareVersions("3.2.1.110", "3.2.1.108"), 1);
  EXPECT_EQ(sim::CompareVersions("3.2", "3.2.0"), 0);
  EXPECT_EQ(sim::CompareVersions("3.10", "3.9.9"), 1);
  EXPECT_EQ(sim::CompareVersions("2.9", "3"), -1);
}

TEST(KorrCmdLine, ConsumesOnlyRegistrationRuns) {
  struct Case {
    // A result of 0 with keepWaiting 0 marks a run that was consumed by registration; the others
    // go on as a normal start. Switches are taken with a slash or a dash and in either case.
    const char* line;
    int result, keepWaiting, word;
  } cases[] = {
      {"", 1, 1, 0},
      {"\"Z:\\app\\peloWend\" 1101.TW", 1, 1, 0},
      {"peloWend /Embedding", 1, 1, KORR_CMD_EMBEDDING},
      {"peloWend -automation", 1, 1, KORR_CMD_EMBEDDING},
      {"peloWend /RegServer", 0, 0, KORR_CMD_REGSERVER},
      {"peloWend -unregserver", 0, 0, KORR_CMD_UNREGSERVER},
      {"\"Z:\\dir -RegServer\\peloWend\" x", 1, 1, 0},  // inside a quoted path: no switch
  };
  for (const Case& c : cases) {
    // Both start with values that some rows must change, so an output left unwritten is noticed.
    int keep = 1, word = -1;
    EXPECT_EQ(KorrProcessCmdLine(c.line, &keep, &word), c.result) << c.line;
    EXPECT_EQ(keep, c.keepWaiting) << c.line;
    EXPECT_EQ(word, c.word) << c.line;
  }
}

using KorrTradeRegisterTest = KorrProxyFixture;

KORR_TSACCOUNT Account(int kind, const char* id) {
  KORR_TSACCOUNT a;
  memset(&a, 'z', sizeof a);  // the caller's texts need not be terminated
  a.nKind = kind;
  memset(a.szAccount, 0, sizeof a.szAccount);
  strcpy(a.szAccount, id);
  return a;
}

TEST_F(KorrTradeRegisterTest, KeepsServicesAccountsAndTells) {
  KORR_TSINFO info{};
  strcpy(info.szTSID, "TS1");
  strcpy(info.szTSName, "模擬券商");
  ASSERT_TRUE(KorrAddTS(&info));
  EXPECT_EQ(KorrGetTSCount(), 1);
  const KORR_TSACCOUNT stray = Account(1, "X");
  EXPECT_FALSE(KorrAddTSAccount("TS2", &stray));  // not a registered service

  // a1b has the kind and id of a1 and differs in its UID. The count therefore stays at 2, and "U"
  // in the first entry shows that the new record took the old one's place.
  KORR_TSACCOUNT a1 = Account(1, "9A95-001"), a2 = Account(2, "F021-002"), a1b = Account(1, "9A95-001");
  a1b.szUID[0] = 'U';
  a1b.szUID[1] = 0;
  ASSERT_TRUE(KorrAddTSAccount("TS1", &a1));
  ASSERT_TRUE(KorrAddTSAccount("TS1", &a2));
  ASSERT_TRUE(KorrAddTSAccount("TS1", &a1b));  // the same account again replaces it
  KORR_TSACCOUNT* accounts = nullptr;
  int n = 0;
  ASSERT_TRUE(KorrGetTSAccounts("TS1", &accounts, &n));
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(accounts[0].szUID, "U");
  EXPECT_EQ(strlen(accounts[1].szText), sizeof accounts[1].szText - 1);  // cut inside its field
  // The array belongs to the caller and goes back through the proxy's own function.
  KorrFreeBuffer(accounts);

  ASSERT_TRUE(KorrSetTSStatus("TS1", 1));
  ASSERT_TRUE(KorrSetAccountHolding("TS1", "9A95-001", 1, "2330.TW,2317.TW"));
  ASSERT_TRUE(KorrSetAccountHolding("TS1", "9A95-001", 1, "2330.TW,2317.TW"));  // unchanged: no notice
  const auto notes = Drain();
  // Three calls but two notices: the repeated holding changed nothing. Adding the service and its
  // accounts posted nothing either.
  ASSERT_EQ(Kinds(notes), (std::vector<WPARAM>{KORR_NOTIFY_TSLOGIN, KORR_NOTIFY_TSHOLDING}));
  KORR_NOTIFY raw;
  int kind = -1;
  // The record's layout depends on its kind, so the kind is checked before the cast below.
  ASSERT_TRUE(KorrGetNotify(notes[0].second, &raw, &kind));
  EXPECT_EQ(kind, KORR_NOTIFY_TSLOGIN);
  const auto* login = reinterpret_cast<const KORR_TSLOGIN_NOTIFY*>(&raw);
  EXPECT_STREQ(login->szTSID, "TS1");
  EXPECT_EQ(login->nLogin, 1);
  ASSERT_TRUE(KorrGetNotify(notes[1].second, &raw, &kind));
  EXPECT_EQ(kind, KORR_NOTIFY_TSHOLDING);
  const auto* holding = reinterpret_cast<const KORR_TSHOLDING_NOTIFY*>(&raw);
  EXPECT_STREQ(holding->szAccount, "9A95-001");
  EXPECT_EQ(holding->nKind, 1);

  // Room for 11 characters and the terminator. A plain cut would give "2330.TW,231", so the list
  // has to stop after the first id.
  char buf[12];
  EXPECT_EQ(KorrGetAccountHolding("TS1", "9A95-001", 1, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "2330.TW");  // whole ids only
  char big[64];
  KorrGetAccountHolding("TS1", "9A95-001", 1, big, sizeof big);
  EXPECT_STREQ(big, "2330.TW,2317.TW");
  // Same id but another kind: holdings are kept by both together, so nothing is found.
  EXPECT_EQ(KorrGetAccountHolding("TS1", "9A95-001", 2, big, sizeof big), 0);

  // Clears the accounts together with their holdings, while the service itself stays registered
  // and answers with an empty list.
  ASSERT_TRUE(KorrClearTSAccount("TS1"));
  ASSERT_TRUE(KorrGetTSAccounts("TS1", &accounts, &n));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(KorrGetAccountHolding("TS1", "9A95-001", 1, big, sizeof big), 0);
}

TEST_F(KorrTradeRegisterTest, TradingDatesAsTheTradingSideSendsThem) {
  KORR_TSINFO info{};
  strcpy(info.szTSID, "TS1");
  ASSERT_TRUE(KorrAddTS(&info));
  struct tm day{};
  day.tm_year = 2026 - 1900;
  day.tm_mon = 0;
  day.tm_mday = 6;
  // Lets mktime work out daylight saving itself, so midnight is right in whatever local zone the
  // test runs.
  day.tm_isdst = -1;
  const long long midnight = mktime(&day);
  KORR_TDATEINFO d{midnight, 3, midnight - 3 * 86400};
  ASSERT_TRUE(KorrSetTDate("TS1", 4, &d));
  KORR_TDATE out{};
  ASSERT_TRUE(KorrGetTDate("TS1", 4, &out));
  // The calendar number is derived from the time in local terms: local midnight of 6 January 2026
  // gives 20260106.
  EXPECT_EQ(out.nDate, 20260106);
  EXPECT_EQ(out.tDate, midnight);
  EXPECT_EQ(out.nAttr, 3) << "the record is kept whole";
  EXPECT_EQ(out.tLastDate, midnight - 3 * 86400);
  KORR_TDATEINFO bad{0, 0, 0};
  EXPECT_FALSE(KorrSetTDate("TS1", 4, &bad));
  // This overload takes the calendar number itself. It replaces the whole record, so the attribute
  // 3 and the last date from before are back to 0.
  ASSERT_TRUE(KorrSetTDate("TS1", 4, 20260107));
  ASSERT_TRUE(KorrGetTDate("TS1", 4, &out));
  EXPECT_EQ(out.nDate, 20260107);
  EXPECT_EQ(out.nAttr, 0);
  EXPECT_EQ(out.tLastDate, 0);

  // The dates set above through KorrSetTDate do not answer here; this table is kept apart and is
  // still empty.
  EXPECT_FALSE(KorrGetAccTDate("TS1", 1, &out));
  ASSERT_TRUE(KorrSetAccTDate("TS1", 1, midnight));
  ASSERT_TRUE(KorrGetAccTDate("TS1", 1, &out));
  EXPECT_EQ(out.nDate, 20260106);
  EXPECT_FALSE(KorrSetAccTDate("NOPE", 1, midnight));
}

}  // namespace
