// The component manager: the phase order and threads, the quiet and the loud
// start-up failures, old-file housekeeping, the splash position and switch,
// the pending installer's checks and the closing watchdog's answer.
#include <gtest/gtest.h>
#include <windows.h>


#include <AppPath.h>
#include <SorrelMgr.h>
#include <zwin/Path.h>

#include <sys/stat.h>

#include <filesystem>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "RegionResources.h"
#include "TempDir.h"
#include "TestSigner.h"

namespace fs = std::filesystem;

namespace {

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every phase call of every fake component, in order, with the thread it ran on.
struct Journal {
  std::mutex lock;
  std::condition_variable added;
  std::vector<std::string> calls;
  std::vector<DWORD> threads;
  void Add(const std::string& s) {
    std::lock_guard<std::mutex> g(lock);
    calls.push_back(s);
    threads.push_back(::GetCurrentThreadId());
    added.notify_all();
  }
  void WaitForCalls(size_t n) {
    std::unique_lock<std::mutex> g(lock);
    added.wait(g, [&] { return calls.size() >= n; });
  }
};

class FakeComponent : public ISorrelComponent {
 public:
  FakeComponent(const char* name, Journal& journal) : m_name(name), m_journal(journal) {}
  BOOL InitPre(int* pContinue) override {
    m_journal.Add(m_name + ".InitPre" + (*pContinue ? "" : "(stopped)"));
    if (clearContinue) *pContinue = 0;
    return !failInitPre;
  }
  BOOL InitPos(LPCSTR text) override {
    m_journal.Add(m_name + ".InitPos:" + text);
    return !failInitPos;
  }
  void TermAsk() override { m_journal.Add(m_name + ".TermAsk"); }
  BOOL TermPre() override {
    m_journal.Add(m_name + ".TermPre");
    return TRUE;
  }
  BOOL TermPos() override {
    m_journal.Add(m_name + ".TermPos");
    if (throwTermPos) throw 1;
    return TRUE;
  }
  CString GetName() const override { return m_name.c_str(); }

  bool clearContinue = false;
  bool failInitPre = false;
  bool failInitPos = false;
  bool throwTermPos = false;

 private:
  std::string m_name;
  Journal& m_journal;
};

class SorrelMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldInstall = g_pAppPath->GetInstallFolder();
    g_pAppPath->SetInstallFolderPath(zwin::ToWinPath(m_dir.path()).c_str());
    SorrelComponents c;
    c.pKorr = &korr;
    c.pVelt = &velt;
    c.pQuill = &quill;
    c.pAlert = &alert;
    c.pMsg = &msg;
    m_mgr.SetComponents(c);
    SorrelServices s;
    s.messageBox = [this](LPCSTR text, UINT flags) {
      m_messages.push_back(text);
      m_flags = flags;
      return 0;
    };
    s.getIdentity = [] {
      SorrelIdentity id;
      id.strCompany = "Zeph";
      id.strProduct = "Pelo";
      id.strAppId = "peloWend";
      id.strLongVersion = "1.2.3";
      id.strLanguage = "CHT";
      id.strRegion = "TW";
      return id;
    };
    s.veltServerOK = [this] { m_serverOK++; };
    m_mgr.SetServices(s);
  }
  void TearDown() override { g_pAppPath->SetInstallFolderPath(m_oldInstall); }

  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> g(journal.lock);
    return journal.calls;
  }

  zephtest::TempDir m_dir;
  CString m_oldInstall;
  Journal journal;
  FakeComponent korr{"Korr", journal}, velt{"Velt", journal}, quill{"Quill", journal}, alert{"Alert", journal},
      msg{"Msg", journal};
  CSorrelMgr m_mgr;
  std::vector<std::string> m_messages;
  UINT m_flags = 0;
  int m_serverOK = 0;
};

// The early phase runs on whichever thread takes it first: the caller's when
// the worker has not begun (the usual case), else the worker's, and the
// caller waits for it; the late termination is always the worker's.
TEST_F(SorrelMgrTest, PhasesRunInOrderOnTheirThreads) {
  for (const bool workerFirst : {false, true}) {
    SCOPED_TRACE(workerFirst ? "the worker takes the early phase" : "the caller takes the early phase");
    journal.calls.clear();
    journal.threads.clear();
    std::promise<void> callerDone;
    std::shared_future<void> callerDoneSeen = callerDone.get_future().share();
    m_mgr.SetInitPreClaimGate([&, callerDoneSeen](BOOL bWorker) {
      if (workerFirst && !bWorker) journal.WaitForCalls(1);  // the worker has it
      if (!workerFirst && bWorker) callerDoneSeen.wait();   // the caller ran it
    });
    const bool started = m_mgr.InitPre();
    callerDone.set_value();
    ASSERT_TRUE(started);
    EXPECT_EQ(m_mgr.m_strKorrRegKey, "Software\\Zeph\\Pelo\\peloWend\\Korr");
    EXPECT_EQ(m_mgr.m_strVersionLang, "1.2.3,CHT,peloWend");
    EXPECT_EQ(m_mgr.m_strVersionRegion, "1.2.3,TW,peloWend");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Korr.InitPre", "Velt.InitPre", "Quill.InitPre", "Alert.InitPre",
                                                 "Msg.InitPre"}))
        << "the alert manager comes before the message manager";

    ASSERT_TRUE(m_mgr.InitPos("go"));
    quill.throwTermPos = true;  // swallowed
    m_mgr.Term();
    quill.throwTermPos = false;
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 25u);
    EXPECT_EQ(calls[5], "Korr.InitPos:go");
    // Every component is asked to stop before the first is terminated.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 10, calls.begin() + 20),
              (std::vector<std::string>{"Korr.TermAsk", "Velt.TermAsk", "Quill.TermAsk", "Alert.TermAsk",
                                        "Msg.TermAsk", "Korr.TermPre", "Velt.TermPre", "Quill.TermPre",
                                        "Alert.TermPre", "Msg.TermPre"}));
    EXPECT_EQ(calls[20], "Korr.TermPos");
    EXPECT_EQ(calls[24], "Msg.TermPos");
    const DWORD main = ::GetCurrentThreadId();
    for (size_t i = 0; i < calls.size(); ++i) {
      const bool worker = i >= 20 || (i < 5 && workerFirst);
      EXPECT_EQ(journal.threads[i] != main, worker) << calls[i];
    }
    if (workerFirst) {
      EXPECT_EQ(journal.threads[0], journal.threads[24]) << "one worker for both";
    }
    EXPECT_TRUE(m_mgr.GetComponentList().empty());
    EXPECT_TRUE(m_messages.empty());
  }
  EXPECT_EQ(m_serverOK, 2);
}

// A start that fails in the early phase, on either thread, ends the worker
// without waiting for the go-ahead that never comes.
TEST_F(SorrelMgrTest, EarlyPhaseFailureOnEitherThreadEndsTheWorker) {
  quill.failInitPre = true;
  for (const bool workerFirst : {false, true}) {
    SCOPED_TRACE(workerFirst ? "on the worker" : "on the caller");
    journal.calls.clear();
    m_messages.clear();
    std::promise<void> callerDone;
    std::shared_future<void> callerDoneSeen = callerDone.get_future().share();
    m_mgr.SetInitPreClaimGate([&, callerDoneSeen](BOOL bWorker) {
      if (workerFirst && !bWorker) journal.WaitForCalls(1);
      if (!workerFirst && bWorker) callerDoneSeen.wait();
    });
    const bool started = m_mgr.InitPre();
    callerDone.set_value();
    EXPECT_FALSE(started);
    EXPECT_EQ(m_messages.size(), 1u);
    // Three early calls, then every late termination, before any Term: the
    // worker ran them without the go-ahead (a wait for it would hang here).
    journal.WaitForCalls(8);
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(calls[2], "Quill.InitPre");
    EXPECT_EQ(calls[7], "Msg.TermPos");
    m_mgr.Term();
  }
}

TEST_F(SorrelMgrTest, ClearedContinueFlagEndsStartUpQuietly) {
  velt.clearContinue = true;
  EXPECT_FALSE(m_mgr.InitPre());
  EXPECT_TRUE(m_messages.empty());
  m_mgr.Term();
  const std::vector<std::string> calls = Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[2], "Quill.InitPre(stopped)") << "the flag stays cleared for the managers after it";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Msg.TermPos"), 1);
}

TEST_F(SorrelMgrTest, FailingManagerStopsTheLoopWithAMessage) {
  quill.failInitPre = true;
  EXPECT_FALSE(m_mgr.InitPre());
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_FALSE(m_messages[0].empty());
  EXPECT_EQ(m_flags, UINT(MB_SYSTEMMODAL | MB_ICONSTOP));
  m_mgr.Term();
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Alert.InitPre"), 0);

  journal.calls.clear();
  m_messages.clear();
  quill.failInitPre = false;
  velt.failInitPos = true;
  ASSERT_TRUE(m_mgr.InitPre());
  EXPECT_FALSE(m_mgr.InitPos(""));
  EXPECT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_serverOK, 0);
  m_mgr.Term();
  const std::vector<std::string> after = Calls();
  EXPECT_EQ(std::count(after.begin(), after.end(), "Quill.InitPos:"), 0);
}

TEST_F(SorrelMgrTest, SplashSwitchAndPosition) {
  const struct {
    const char* text;
    BOOL ok;
    int x, y;
  } cases[] = {{"24,285", TRUE, 24, 285}, {"-3, 7", TRUE, -3, 7}, {"x", FALSE, 1, 1}, {"12", FALSE, 1, 1},
               {"", FALSE, 1, 1}};
  for (const auto& c : cases) {
    int x = 1, y = 1;
    EXPECT_EQ(CSorrelMgr::ParseSplashPosition(c.text, x, y), c.ok) << c.text;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }

  EXPECT_FALSE(m_mgr.StopSplash()) << "no splash to stop";
  for (BOOL closing : {FALSE, TRUE}) {
    ASSERT_TRUE(m_mgr.StartSplash(closing));
    EXPECT_NE(m_mgr.GetSplashThread(), nullptr);
    EXPECT_TRUE(m_mgr.StopSplash());
    EXPECT_EQ(m_mgr.GetSplashThread(), nullptr);
  }
  WriteAll(m_dir.file("zeph.ini"), "[App]\r\nShowSplash=0\r\n");
  int prepared = 0;
  SorrelServices s = m_mgr.GetServices();
  s.hasFrameMgr = [] { return TRUE; };
  s.framePrepare = [&] { ++prepared; };
  m_mgr.SetServices(s);
  ASSERT_TRUE(m_mgr.SorrelInitPre(NULL));
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(m_mgr.GetSplashThread(), nullptr) << "ShowSplash=0 starts none";
  m_mgr.SorrelTerm();
}

TEST_F(SorrelMgrTest, OldFilesGoAndEmptyFoldersWithThem) {
  const std::string log = m_dir.path() + "/Log";
  fs::create_directories(log + "/sub/empty");
  fs::create_directories(log + "/keep");
  WriteAll(log + "/a.log", "a");
  WriteAll(log + "/sub/b.log", "b");
  WriteAll(log + "/keep/c.txt", "c");
  const CString folder = (zwin::ToWinPath(log) + "\\").c_str();

  // Files made just now are younger than seven days.
  m_mgr.DeleteOldFiles(folder, "", TRUE);
  EXPECT_TRUE(fs::exists(log + "/a.log"));
  EXPECT_TRUE(fs::exists(log + "/sub/b.log"));

  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER later;
  later.LowPart = now.dwLowDateTime;
  later.HighPart = now.dwHighDateTime;
  later.QuadPart += 60ull * 10000000ull;
  const FILETIME limit = {later.LowPart, later.HighPart};

  CSorrelMgr::DeleteFilesCreatedBefore(folder, "*.log", FALSE, limit);
  EXPECT_FALSE(fs::exists(log + "/a.log"));
  EXPECT_TRUE(fs::exists(log + "/sub/b.log")) << "not recursive";

  CSorrelMgr::DeleteFilesCreatedBefore(folder, "", TRUE, limit);
  EXPECT_FALSE(fs::exists(log + "/sub")) << "emptied folders are removed";
  EXPECT_FALSE(fs::exists(log + "/keep"));
  EXPECT_TRUE(fs::exists(log));

  EXPECT_TRUE(CSorrelMgr::IsFolderEmpty(folder));
  EXPECT_FALSE(CSorrelMgr::IsFolderEmpty((zwin::ToWinPath(log) + "\\none\\").c_str()));
  WriteAll(log + "/x", "x");
  EXPECT_FALSE(CSorrelMgr::IsFolderEmpty(folder));
}

TEST_F(SorrelMgrTest, ComponentCheckPassesWithTheXmlLibraryAndStopsWithoutIt) {
  EXPECT_TRUE(m_mgr.CheckComponent());
  EXPECT_TRUE(m_messages.empty());

  zephtest::RegionResourceScope region;
  SorrelServices s = m_mgr.GetServices();
  int made = 0;
  s.createXmlDocument = [&made] { return ++made, FALSE; };
  m_mgr.SetServices(s);
  EXPECT_FALSE(m_mgr.CheckComponent());
  EXPECT_EQ(made, 1);
  ASSERT_EQ(m_messages.size(), 1u);
  CString expected;
  expected.Format(zephtest::LoadText(38970), "C001", "MSXML2 error");
  ASSERT_NE(zephtest::LoadText(38970), CString());
  EXPECT_EQ(CString(m_messages[0].c_str()), expected);
  EXPECT_EQ(m_flags, UINT(MB_OK | MB_ICONSTOP));
}

using zephtest::TestSigner;

TEST_F(SorrelMgrTest, PendingInstallerRunsOnlyWhenNativeAndSigned) {
  TestSigner publisher, stranger;
  WriteAll(m_dir.file("Publisher.pem"), publisher.CertPem());
  const std::string script = "#!/bin/sh\nexit 0\n";
  WriteAll(m_dir.file("setup.sh"), script);
  WriteAll(m_dir.file("setup.sh.p7s"), publisher.Sign(script));
  WriteAll(m_dir.file("other.sh"), script);
  WriteAll(m_dir.file("other.sh.p7s"), stranger.Sign(script));
  WriteAll(m_dir.file("changed.sh"), script + "rm -rf /tmp/x\n");
  WriteAll(m_dir.file("changed.sh.p7s"), publisher.Sign(script));
  WriteAll(m_dir.file("nosig.sh"), script);
  WriteAll(m_dir.file("setup.exe"), "MZ....");
  WriteAll(m_dir.file("setup.exe.p7s"), publisher.Sign("MZ...."));
  WriteAll(m_dir.file("setup.msi"), "msi");
  WriteAll(m_dir.file("notes.txt"), "text");

  std::string pending;
  std::vector<std::string> started;
  SorrelServices s = m_mgr.GetServices();
  s.getPendingInstaller = [&] { return pending.empty() ? CString() : CString(zwin::ToWinPath(pending).c_str()); };
  s.startInstaller = [&](LPCSTR image) {
    started.push_back(image);
    return TRUE;
  };
  s.strPublisherCertificate = zwin::ToWinPath(m_dir.file("Publisher.pem")).c_str();
  m_mgr.SetServices(s);

  EXPECT_FALSE(m_mgr.RunPendingInstaller()) << "nothing pending";
  const struct {
    const char* file;
    BOOL runs;
  } cases[] = {{"setup.exe", FALSE}, {"setup.msi", FALSE}, {"notes.txt", FALSE}, {"nosig.sh", FALSE},
               {"other.sh", FALSE},  {"changed.sh", FALSE}, {"setup.sh", TRUE}};
  for (const auto& c : cases) {
    pending = m_dir.file(c.file);
    started.clear();
    EXPECT_EQ(m_mgr.RunPendingInstaller(), c.runs) << c.file;
    EXPECT_EQ(started.size(), c.runs ? 1u : 0u) << c.file;
    EXPECT_TRUE(fs::exists(pending)) << "kept: " << c.file;
  }
}

TEST(SorrelWatchdogTest, TimeOutEndsTheProgramThroughItsHookEvenWithoutAProcessList) {
  CSorrelMgr* mgr = GetSorrelMgr();
  const SorrelServices saved = mgr->GetServices();
  int ended = 0;
  SorrelServices s;
  s.endProcess = [&] { ++ended; };
  s.getProcessIdsByName = [](LPCSTR, CDWordArray&) { return FALSE; };
  mgr->SetServices(s);
  EXPECT_EQ(CSorrelMgr::SplashTimeoutProc(), 1);
  EXPECT_EQ(ended, 1);
  mgr->SetServices(saved);
}

}  // namespace
