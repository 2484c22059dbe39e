// The program from a copy of the install image, run headless: the start-up and
// exit order, the second instance and what the start-up log shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppRegistryNames.h"
#include "ChildProcess.h"
#include "ProgramRun.h"
#include "RecentSymbols.h"
#include "StoredSecret.h"
#include "StringUtil.h"
#include "FileText.h"
#include "InstallImage.h"
#include "TempDir.h"
#include "XServer.h"
#include "sim/Accounts.h"


namespace fs = std::filesystem;

namespace {

using zephtest::ReadAll;

using programrun::NowMs;

// The last line of a start: the steps that wait for the first paint are done.
constexpr char kStartDone[] = "CFrameMgr - the start after the first paint is done";

class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    m_image = m_dir.file("image");
    fs::create_directories(m_image);
    zephtest::PlaceInstallFiles(m_image, {"peloWend", "zephVersion.so", "zephVersionTWCN.so"});
    programrun::CopySimFiles(m_image);
    // The exit lines are level 256.
    WriteIni("[Log]\nLogLevel=511\nLogEncrypt=0\n");
  }

  void WriteIni(const std::string& text) {
    std::ofstream(m_image + "/zeph.ini", std::ios::binary | std::ios::trunc) << text;
  }

  std::string Log() const {
    return zephtest::ReadTree(m_image + "/Log");
  }

  bool WaitForLog(const std::string& text, long ms) const {
    const long end = NowMs() + ms;
    while (Log().find(text) == std::string::npos) {
      if (NowMs() > end) return false;
      usleep(20000);
    }
    return true;
  }

  pid_t Start(const std::vector<std::string>& args) { return programrun::Start(m_image, args); }

  // The program's starts with a library preloaded that reports into the file
  // the variable names; the sanitizer runtime is loaded after that library.
  struct Preload {
    Preload(const char* lib, const char* reportVariable, const std::string& report)
        : lib{"LD_PRELOAD", lib}, reportTo{reportVariable, report}, asanOrder{"ASAN_OPTIONS", AsanAfter()} {}
    static std::string AsanAfter() {
      const char* asan = getenv("ASAN_OPTIONS");
      return std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    }
    zephtest::ScopedEnv lib, reportTo, asanOrder;
  };

  // The simulated services' one user u1 with this password.
  void WriteAccount(const char* password) {
    std::ofstream(m_image + "/Sim/Accounts.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Accounts>\n<User id=\"u1\" name=\"U\" fullId=\"u1@sim\" "
           "folder=\"u1\" rights=\"RT,NEWS\" exchanges=\"TW,HK\" password=\""
        << sim::Accounts::HashPassword(password, 1000) << "\"/>\n</Accounts>\n";
  }

  // Generous: a loaded machine (sanitizers, parallel tests) can take seconds to exit.
  static constexpr long kExitWaitMs = programrun::kLimitMs;
  // The first instance takes a handed-over command and may make a main frame for
  // it: as slow as a start on such a machine.
  static constexpr long kHandOverWaitMs = programrun::kLimitMs;
  static int Wait(pid_t pid, long ms) { return programrun::Wait(pid, ms); }

  // Each line's position in the log, in the order given; false when one is missing
  // or out of order.
  ::testing::AssertionResult InOrder(const std::vector<std::string>& lines) const {
    const std::string log = Log();
    size_t at = 0;
    for (const std::string& l : lines) {
      size_t p = log.find(l, at);
      if (p == std::string::npos) return ::testing::AssertionFailure() << "missing or out of order: " << l;
      at = p + l.size();
    }
    return ::testing::AssertionSuccess();
  }

  // Every registry text of the program's per-user hive files.
  std::string UserRegistry() const {
    return zephtest::ReadTree(m_dir.file("user"));
  }

  zephtest::TempDir m_dir;
  std::string m_image;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  zephtest::ScopedEnv m_machine{"ZEPH_MACHINE_DIR", m_dir.file("machine")};
  zephtest::ScopedEnv m_lsan{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZEPH_LSAN_SUPP};
};

}  // namespace

TEST_F(StartupTest, StartsToTheMainFrameAndExitsInOrder) {
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(kStartDone, programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  EXPECT_TRUE(InOrder({"ZEPH App InitInstance", "ZEPH Version: PELOWEND CHT 3.2.1.108 CHT", "argc : 1",
                       "CFrameMgr::Init - 0 additional main windows", "CMainFrame - first paint",
                       "CFrameMgr::CreateMainWindow - main window 1 created", "CFrameMgr::FinishStart",
                       "CzephApp::InitInstance - started", kStartDone, "CFrameMgr::OnClose - closing",
                       "CFrameMgr::OnClose - main windows closed", "ZEPH App: ExitInstance"}));
}

// The web service's servers come from the image's own zephSimHttp.so, opened
// by the program: with it the trading start's web service listens; an image
// without it says so in the log, and its trading start fails.
TEST_F(StartupTest, TheWebServiceServersComeFromTheImagesOwnLibrary) {
  WriteIni("[Log]\nLogLevel=511\nLogEncrypt=0\n[Trade]\nCarrier=tsWend\n");
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(kStartDone, programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  EXPECT_TRUE(InOrder({"the tsWend carrier: the web service listens on 127.0.0.1:", kStartDone})) << Log();

  fs::remove_all(m_image + "/Log");
  fs::remove(m_image + "/zephSimHttp.so");
  pid = Start({});
  ASSERT_GT(pid, 0);
  const bool failed = WaitForLog("QuillPInit: the tsWend carrier cannot start", programrun::kLimitMs);
  kill(pid, SIGKILL);  // the failed start waits on its message box
  Wait(pid, kExitWaitMs);
  ASSERT_TRUE(failed) << Log();
  const std::string log = Log();
  const size_t named = log.find("the web service cannot start: cannot open ");
  ASSERT_NE(named, std::string::npos) << log;
  EXPECT_NE(log.find("/zephSimHttp.so: cannot open shared object file", named), std::string::npos) << log;
}

// A start records the glyphs it shaped up to its first frame's draw, by
// face, in the install's settings folder, for the next start's font thread.
TEST_F(StartupTest, AStartRecordsTheGlyphsItShapedForTheNext) {
  fs::create_directories(m_image + "/Config");  // as the install image has it
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(kStartDone, programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  const std::string record = ReadAll(m_image + "/Config/StartGlyphs.txt");
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.back(), '\n');
  size_t lines = 0;
  for (size_t at = 0; at < record.size(); ++lines) {
    const size_t eol = record.find('\n', at);
    const std::string line = record.substr(at, eol - at);
    const size_t tab = line.find('\t');
    EXPECT_TRUE(tab != std::string::npos && tab > 0 && tab + 1 < line.size()) << line;
    at = eol + 1;
  }
  EXPECT_GE(lines, 2u) << record;
  EXPECT_FALSE(fs::exists(m_image + "/Config/StartGlyphs.txt.new"));
}

// A library that starts a thread while it loads, before main (the web engine's
// allocator does, outside sanitized builds): the close signals are blocked for
// that thread too, so SIGTERM still closes the program through the frame manager.
TEST_F(StartupTest, AThreadStartedBeforeMainLeavesTheCloseSignalsToTheProgram) {
  const std::string report = m_dir.file("early-thread");
  Preload preload(ZEPH_EARLY_THREAD_LIB, "ZEPH_EARLY_THREAD_REPORT", report);
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(kStartDone, programrun::kLimitMs)) << Log();
  EXPECT_EQ(ReadAll(report), "blocked");
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  EXPECT_TRUE(InOrder({"CzephApp::InitInstance - started", "CFrameMgr::OnClose - closing", "ZEPH App: ExitInstance"}))
      << Log();
}

// Opening the GTK display may fork a helper (the accessibility bridge starting
// a session bus) whose child allocates before it runs anything: a thread of the
// program allocating at that moment would leave the child locked for good. So
// the fonts measured ahead start only once the display is open.
TEST_F(StartupTest, NoFontIsMeasuredAheadWhileTheDisplayOpens) {
  if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
  const std::string report = m_dir.file("display-open-threads");
  zephtest::ScopedEnv gtk{"ZEPH_DISPLAY", "gtk"};
  Preload preload(ZEPH_DISPLAY_OPEN_THREADS_LIB, "ZEPH_DISPLAY_OPEN_REPORT", report);
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(kStartDone, programrun::kLimitMs)) << Log();
  const std::string threads = ReadAll(report);
  EXPECT_NE(threads.find("peloWend\n"), std::string::npos) << threads;
  EXPECT_EQ(threads.find("zeph fonts"), std::string::npos) << threads;
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
}

TEST_F(StartupTest, MissingSettingsFileStartsWithTheDefaults) {
  fs::remove(m_image + "/zeph.ini");
  const std::string png = m_dir.file("shot.png");
  pid_t pid = Start({"--screenshot", png});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Wait(pid, programrun::kLimitMs), 0);
  EXPECT_TRUE(fs::exists(png));
  // LogLevel 255: start-up lines (64) are written, the exit lines (256) are not.
  EXPECT_NE(Log().find("CzephApp::InitInstance - started"), std::string::npos);
  EXPECT_EQ(Log().find("ZEPH App: ExitInstance"), std::string::npos);
}

// The sanitized program's own leak check: the system libraries' caches kept to
// the end (fontconfig's) are no failure of a run with no leak settings from
// outside, and a leak of the project's own code still is.
#if defined(__SANITIZE_ADDRESS__)
static __attribute__((noinline)) void LeakBlocks() {
  for (int i = 0; i < 8; ++i) {
    char* volatile p = new char[512];
    p[0] = static_cast<char>(i);
    p = nullptr;
  }
}
ZEPH_CHILD_ROUTINE(LeakingChild) {
  LeakBlocks();
  return 0;
}
#endif

TEST_F(StartupTest, TheSanitizedLeakCheckPassesTheSystemCachesButNotOwnLeaks) {
  zephtest::ScopedEnv noOutsideSettings{"LSAN_OPTIONS", ""};
  const std::string png = m_dir.file("shot.png");
  pid_t pid = Start({"--screenshot", png});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Wait(pid, programrun::kLimitMs), 0);
  EXPECT_TRUE(fs::exists(png));
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_NE(zephtest::RunChild("LeakingChild"), 0);
#endif
}

TEST_F(StartupTest, SecondStartForwardsItsArgumentsOrBringsTheFirstToTheFront) {
  pid_t first = Start({});
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLog(kStartDone, programrun::kLimitMs)) << Log();

  pid_t second = Start({"k", "x", "2330.TW"});
  ASSERT_GT(second, 0);
  EXPECT_EQ(Wait(second, programrun::kLimitMs), 0);
  EXPECT_TRUE(WaitForLog("CFrameMgr::OnCopyData - ShellCmd:k,x,2330.TW,", kHandOverWaitMs)) << Log();

  pid_t third = Start({});
  ASSERT_GT(third, 0);
  EXPECT_EQ(Wait(third, programrun::kLimitMs), 0);
  EXPECT_NE(Log().find("ZEPH another instance running"), std::string::npos);
  // A start with nothing to hand over asks for one more main frame.
  EXPECT_TRUE(WaitForLog("CFrameMgr::CreateMainWindow - main window 2 created", kHandOverWaitMs)) << Log();

  // The launcher login's value shows in no log line, neither the sender's nor the receiver's.
  pid_t fourth = Start({"/launchKrell", "s3cr3t-value"});
  ASSERT_GT(fourth, 0);
  EXPECT_EQ(Wait(fourth, programrun::kLimitMs), 0);
  EXPECT_TRUE(WaitForLog("CFrameMgr::OnCopyData - ShellCmd:/launchKrell,***,", kHandOverWaitMs)) << Log();
  EXPECT_NE(Log().find("argv[2] : ***"), std::string::npos);
  EXPECT_EQ(Log().find("s3cr3t-value"), std::string::npos);

  // The forwarded command lines made no frame of their own.
  ASSERT_EQ(kill(first, SIGTERM), 0);
  EXPECT_EQ(Wait(first, programrun::kLimitMs), 0);
  const std::string log = Log();
  EXPECT_EQ(log.find("main window 3 created"), std::string::npos);
  EXPECT_EQ(log.find("CFrameMgr::CreateMainWindow - main window 2 created"),
            log.rfind("CFrameMgr::CreateMainWindow - main window 2 created"));
}

// The program through its real parts: the component manager's phases around the
// settings step, the start-up splash up from the first phase to the post-init one,
// the page store of the last run deleted, the configuration document read into the
// maps, and the closing splash around the managers' termination.
TEST_F(StartupTest, StartsThroughTheComponentManagerWithSplashMapsAndPageStore) {
  zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML"});
  fs::create_directories(m_image + "/Config");
  const std::string store = m_image + "/Config/ZephTempFileSQLiteTW.db";
  std::ofstream(store, std::ios::binary) << "left by the last run";
  fs::permissions(store, fs::perms::owner_read);

  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(kStartDone, programrun::kLimitMs)) << Log();
  EXPECT_FALSE(fs::exists(store));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);

  EXPECT_TRUE(InOrder({"SorrelInitPre\t\tTimeCost: ", "Sorrel: start-up splash thread started",
                       "ZephTempFileSQLiteTW.db of the last run deleted",
                       "CzephApp::DoInitApp - configuration maps loaded (4 top menus)",
                       "CFrameMgr::Init - 0 additional main windows", "SorrelInitPos\t\tTimeCost: ",
                       "Sorrel: start-up splash stopped", "CFrameMgr::CreateMainWindow - main window 1 created",
                       "CzephApp::InitInstance - started", "CFrameMgr::OnClose - closing",
                       "Sorrel: closing splash thread started", "SorrelTerm\t\tTimeCost: ", "Sorrel: splash stopped",
                       "ZEPH App: ExitInstance"}))
      << Log();
  const std::string log = Log();
  EXPECT_EQ(log.find("configuration maps not loaded"), std::string::npos);
}

// What start-up hands its parts, seen from outside the program: the owners still on
// their null implementations (this list shrinks as subsystems land), the registry
// key of the version record, the data-server list of the install image and the
// resource package.
TEST_F(StartupTest, StartUpHandsItsPartsWhatTheyNeed) {
  zephtest::PlaceInstallFiles(m_image, {"Korr.cfg"});
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(kStartDone, programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  const std::string log = Log();

  const char* const nullOwners[] = {"spreadsheet server", "Internet layer", "exchange entitlement map", "partner site"};
  std::string list;
  for (const char* owner : nullOwners) list += (list.empty() ? "" : ", ") + std::string(owner);
  const std::string line = "owners on null implementations: " + list;
  const size_t at = log.find(line);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_TRUE(log[at + line.size()] == '\r' || log[at + line.size()] == '\n') << log.substr(at, 200);
  // A null owner says so once, however often it is asked.
  const std::string once = "spreadsheet server - not available in this build";
  EXPECT_EQ(log.find(once), log.rfind(once));
  EXPECT_NE(log.find(once), std::string::npos);

  EXPECT_NE(log.find("CKorrServerList::Load - 1 data server(s)"), std::string::npos) << log;
  EXPECT_EQ(log.find("no data-server list"), std::string::npos);
  // The data manager runs its four phases, in order.
  const size_t pre = log.find("MgrKorr InitPre\t\tTimeCost: "), pos = log.find("MgrKorr Serialize login data from Registry"),
               termPre = log.find("MgrKorr TermPre\t\tTimeCost: "), termPos = log.find("MgrKorr TermPos\t\tTimeCost: ");
  ASSERT_NE(pre, std::string::npos) << log;
  EXPECT_LT(pre, pos);
  EXPECT_LT(pos, termPre);
  EXPECT_LT(termPre, termPos);
  EXPECT_NE(termPos, std::string::npos) << log;
  // The quote manager, second in the list, runs its phases after the data manager's.
  const size_t veltPre = log.find("MgrVelt InitPre\t\tTimeCost: "), veltPos = log.find("MgrVelt InitPos\t\tTimeCost: "),
               veltTermPre = log.find("MgrVelt TermPre\t\tTimeCost: "), veltTermPos = log.find("MgrVelt TermPos\t\tTimeCost: ");
  ASSERT_NE(veltPre, std::string::npos) << log;
  EXPECT_LT(pre, veltPre);
  EXPECT_LT(pos, veltPos);
  EXPECT_LT(veltPos, veltTermPre);
  EXPECT_LT(veltTermPre, veltTermPos);
  EXPECT_NE(veltTermPos, std::string::npos) << log;
  EXPECT_NE(log.find("resource package for region TW ready"), std::string::npos);
  // The frame manager's application list holds the program the start registered.
  const size_t apps = log.find("CFrameMgr::ReloadAppList - ");
  ASSERT_NE(apps, std::string::npos) << log;
  EXPECT_NE(log.compare(apps, 29, "CFrameMgr::ReloadAppList - 0 "), 0) << log.substr(apps, 60);

  // The registry configurations opened under the version record's key: the monitor
  // of the last main window and the priority class were kept at exit.
  const std::string reg = UserRegistry();
  const size_t key = reg.find("PELOWEND");
  ASSERT_NE(key, std::string::npos) << reg;
  EXPECT_NE(reg.find("LastMonitorOpened", key), std::string::npos) << reg;
  EXPECT_NE(reg.find("ProcessPriority", key), std::string::npos) << reg;
}

TEST_F(StartupTest, AMaintenanceSwitchEndsTheProgramBeforeTheMainFrame) {
  pid_t pid = Start({"/GetKorr"});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Wait(pid, programrun::kLimitMs), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("ZEPH Process Installer Command"), std::string::npos) << log;
  EXPECT_EQ(log.find("CzephApp::InitInstance - started"), std::string::npos) << log;
}

// The installer's connection limit and keep-alive time, kept by the maintenance
// commands, reach the HTTP layer at the next start.
TEST_F(StartupTest, InstallerLimitsReachTheHttpLayer) {
  pid_t pid = Start({"/SetConnLimit", "1", "/SetTimeOut", "1"});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Wait(pid, programrun::kLimitMs), 0);
  ASSERT_NE(Log().find("ZEPH Process Installer Command"), std::string::npos) << Log();
  pid = Start({"--screenshot", m_dir.file("shot.png")});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Wait(pid, programrun::kLimitMs), 0);
  EXPECT_NE(Log().find("HTTP limits: 12 connections per server, keep-alive 120000 ms"), std::string::npos) << Log();
}

// ---- the data login at the start with a remembered password

// Keeps a user id and a remembered password as the program's profile does (the
// password sealed with this user's key), in the hive of ZEPH_CONFIG_DIR.
ZEPH_CHILD_ROUTINE(SeedRememberedLogin) {
  CString sealed;
  if (!ProtectStoredString(args.at(1).c_str(), sealed)) return 2;
  HKEY key = NULL;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Zeph\\peloWend\\PELOWEND\\Settings", 0, NULL, 0, KEY_WRITE,
                      NULL, &key, NULL) != ERROR_SUCCESS)
    return 3;
  const DWORD one = 1;
  const CString name = EncodeStoredString(args.at(0).c_str());  // the profile's texts are encoded
  RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.GetString()),
                 DWORD(name.GetLength() + 1));
  RegSetValueExA(key, "Password", 0, REG_SZ, reinterpret_cast<const BYTE*>(sealed.GetString()),
                 DWORD(sealed.GetLength() + 1));
  RegSetValueExA(key, "AutoPro", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
  RegCloseKey(key);
  return 0;
}

TEST_F(StartupTest, ARememberedPasswordLogsInAtTheStartAndLinksTheQuotes) {
  const char kPassword[] = "Rem3mbered-pw";
  WriteAccount(kPassword);
  ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"u1", kPassword}), 0);
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  // Nobody touches the dialog: the data login goes through and the quote link comes up.
  EXPECT_TRUE(WaitForLog("KorrLogin: user u1 logged in", programrun::kLimitMs)) << Log();
  EXPECT_TRUE(WaitForLog("## RT Connect: 100 ##", programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  EXPECT_TRUE(InOrder({"CzephApp::InitInstance - started", "** Login ** Korr HandleConn: UserAction Mode",
                       "KorrLogin: user u1 logged in", "## RT Connect: 100 ##"}));
  // The password stays out of the log and is kept sealed only.
  EXPECT_EQ(Log().find(kPassword), std::string::npos);
  const std::string reg = UserRegistry();
  EXPECT_EQ(reg.find(kPassword), std::string::npos);
  EXPECT_NE(reg.find("~1~"), std::string::npos) << reg;
}

// The recent-symbol list of the program's profile through the list itself
// ("write" then the symbols, most recent first, or "read" and the symbols the
// list must hold); an application object named as the program's start-up
// names it. Read without a stock manager: nothing is dropped.
ZEPH_CHILD_ROUTINE(RecentSymbolsOfTheProfile) {
  CzephApp app;
  zephtest::AppRegistryNames names{app};
  CRecentSymbols list;
  if (args.at(0) == "write") {
    for (size_t i = args.size() - 1; i >= 1; i--) list.Add(args[i].c_str());
    list.Save();
    return 0;
  }
  list.Reload();
  bool same = list.GetCount() == int(args.size()) - 1;
  for (int i = 0; same && i < list.GetCount(); i++) same = args[i + 1] == (LPCSTR)list.GetAt(i);
  for (int i = 0; !same && i < list.GetCount(); i++) fprintf(stderr, "recent %d: %s\n", i, (LPCSTR)list.GetAt(i));
  return same ? 0 : 1;
}

// Symbols opened in an earlier run are read back when the login connects, for
// the symbol boxes; one the symbol tables no longer know is dropped, and the
// exit keeps what was read.
TEST_F(StartupTest, TheLoginReadsBackTheRecentSymbolsOfTheLastRun) {
  const char kPassword[] = "Rec3nt-syms";
  WriteAccount(kPassword);
  ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"u1", kPassword}), 0);
  ASSERT_EQ(zephtest::RunChild("RecentSymbolsOfTheProfile", {"write", "2330.TW", "ZZZZ.TW", "2317.TW"}), 0);
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(WaitForLog("CRecentSymbols::Reload - 2 symbol(s)", programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  EXPECT_TRUE(InOrder({"KorrLogin: user u1 logged in", "CRecentSymbols::Reload - 2 symbol(s)"}));
  EXPECT_EQ(zephtest::RunChild("RecentSymbolsOfTheProfile", {"read", "2330.TW", "2317.TW"}), 0);
}

// The login at the start opens page tab 0's configured start page in place of
// the empty page the tab showed before it.
TEST_F(StartupTest, TheLoginOpensTheStartPageInPageTabZero) {
  const char kPassword[] = "St4rt-page-pw";
  WriteAccount(kPassword);
  zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML", "zephCommon.dll"});
  ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"u1", kPassword}), 0);
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  const std::string opened = "CMainFrame::OpenTab0StartPage - page://[PELO.RCFILE]\\Index.zep?FitMonitor";
  EXPECT_TRUE(WaitForLog(opened, programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  EXPECT_TRUE(InOrder({"CzephApp::InitInstance - started", "KorrLogin: user u1 logged in", opened}));
}

// A newcomer's first start: the shipped demo user with the password the README
// gives (remembered, so nobody needs to touch the dialog) logs in, the quote
// link comes up, and the market runs the session the image's clock file asks
// for, whatever the hour.
TEST_F(StartupTest, TheDemoUserLogsInWithTheDocumentedPasswordOnAMovingSession) {
  zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML", "zephCommon.dll"});
  ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"demo", zephtest::kDemoPassword}), 0);
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(WaitForLog("KorrLogin: user demo logged in", programrun::kLimitMs)) << Log();
  EXPECT_TRUE(WaitForLog("## RT Connect: 100 ##", programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  EXPECT_TRUE(InOrder({"VeltProxy: market clock session from ", " 090000 at speed 1", "CzephApp::InitInstance - started",
                       "KorrLogin: user demo logged in", "## RT Connect: 100 ##"}))
      << Log();
  EXPECT_EQ(Log().find(zephtest::kDemoPassword), std::string::npos);
}

// Every hook member and source the running program reads is set by its
// start-up and login, or named on the later owners' list with its subsystem.
TEST_F(StartupTest, NoHookIsLeftUnsetOutsideTheLaterOwnersList) {
  const char kPassword[] = "H00ks-set-pw";
  WriteAccount(kPassword);
  ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"u1", kPassword}), 0);
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  const std::string line = "CzephApp - unset hooks outside the later owners' list ";
  EXPECT_TRUE(WaitForLog(line + "after the login: ", programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  const std::string log = Log();
  EXPECT_NE(log.find(line + "at start-up: none"), std::string::npos) << log.substr(log.find(line));
  EXPECT_NE(log.find(line + "after the login: none"), std::string::npos) << log.substr(log.rfind(line));
  EXPECT_TRUE(InOrder({line + "at start-up", "KorrLogin: user u1 logged in", line + "after the login"}));
}

// The simulated service's own server messages reach the logged-in program: a
// system notice and a server-group change at their times.
TEST_F(StartupTest, TheSimulatedServiceSendsItsServerMessagesAfterTheLogin) {
  const char kPassword[] = "Srv-msg-pw1";
  WriteAccount(kPassword);
  std::ofstream(m_image + "/Sim/ServerMessages.xml", std::ios::binary | std::ios::trunc)
      << "<ServerMessages><Message after=\"1\" type=\"3\" title=\"T\" text=\"notice\"/>"
         "<Message after=\"2\" type=\"4\" group=\"B\"/></ServerMessages>";
  ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"u1", kPassword}), 0);
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(WaitForLog("RT Message Force Change Server Group: FrameTime [", programrun::kLimitMs)) << Log();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Wait(pid, kExitWaitMs), 0);
  EXPECT_TRUE(InOrder({"KorrLogin: user u1 logged in", "RT Message: Instance Message Seq(",
                       "RT Message Force Change Server Group: FrameTime ["}));
  EXPECT_NE(Log().find("ServerGroup [B]"), std::string::npos);
}
