// Crash handling: the report and the dump of the exception logger, the
// unhandled-exception log of the crash filter, and real crashes in a second
// process (a fault, a stack overflow, a filter and a handler set after start-up).
#include <gtest/gtest.h>
#include <windows.h>

#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CrashHandler.h"
#include "FileText.h"
#include "TempDir.h"
#include "zwin/Path.h"

namespace fs = std::filesystem;

// Exported (the program links with -rdynamic), so the walk can name it.
extern "C" __attribute__((noinline, no_sanitize("address", "undefined"))) void ZephCrashTestFault(uintptr_t where) {
  *reinterpret_cast<volatile int*>(where) = 1;
}

volatile bool g_neverStop = true;

extern "C" __attribute__((noinline)) int ZephCrashTestRecurse(int depth) {
  volatile char frame[512];
  frame[0] = char(depth);
  if (!g_neverStop) return 0;
  return ZephCrashTestRecurse(depth + 1) + frame[0];
}

namespace {

using zephtest::ReadAll;

std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& ext) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ext) out.push_back(e.path().string());
  return out;
}

unsigned Mode(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

// The child's crash settings: reports into args[0], the current directory args[0] too.
void Prepare(const std::vector<std::string>& args) {
  SetCrashFolder(zwin::ToWinPath(args[0]).c_str());
  SetCrashFilePrefix("zeph");
  if (chdir(args[0].c_str()) != 0) _exit(3);
}

ZEPH_CHILD_ROUTINE(CrashFault) {
  Prepare(args);
  InstallCrashFilter();
  ZephCrashTestFault(16);
  return 0;
}

ZEPH_CHILD_ROUTINE(CrashStackOverflow) {
  Prepare(args);
  InstallCrashFilter();
  return ZephCrashTestRecurse(0);
}

// Another filter and another handler after start-up: neither takes over.
void OtherHandler(int) { _exit(4); }
LONG OtherFilter(const ZEPH_CRASH_INFO*) { _exit(5); }

ZEPH_CHILD_ROUTINE(CrashAfterOthers) {
  Prepare(args);
  InstallCrashFilter();
  if (SetUnhandledCrashFilter(OtherFilter) != nullptr) return 6;
  signal(SIGSEGV, OtherHandler);
  if (!LoadLibraryA(zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/zephVersion.so").c_str())) return 7;
  ZephCrashTestFault(16);
  return 0;
}

// Without the crash filter the exception logger still reports, and the
// signal then ends the process as it would have.
ZEPH_CHILD_ROUTINE(CrashLoggerOnly) {
  Prepare(args);
  raise(SIGFPE);
  return 0;
}

class CrashHandlerTest : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
};

TEST_F(CrashHandlerTest, FaultLeavesReportDumpAndLog) {
  EXPECT_EQ(zephtest::RunChild("CrashFault", {dir.path()}), 255);  // exit code -1
  const auto rpts = FilesEndingIn(dir.path(), ".rpt"), dmps = FilesEndingIn(dir.path(), ".dmp");
  ASSERT_EQ(rpts.size(), 1u);
  ASSERT_EQ(dmps.size(), 1u);
  EXPECT_EQ(fs::path(rpts[0]).filename().string().rfind("zeph", 0), 0u);
  EXPECT_EQ(Mode(rpts[0]), 0600u);
  EXPECT_EQ(Mode(dmps[0]), 0600u);
  const std::string report = ReadAll(rpts[0]);
  EXPECT_NE(report.find("Exception from [ExceptionLogger]\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Exception code: C0000005 ACCESS_VIOLATION\r\n"), std::string::npos);
  EXPECT_NE(report.find("Signal: 11 SIGSEGV"), std::string::npos);
  EXPECT_NE(report.find("\r\nRegisters:\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\nCall stack:\r\n"), std::string::npos);
  // The walk starts at the fault: the first frame is the faulting function.
  const size_t stack = report.find("SourceFile\r\n");
  ASSERT_NE(stack, std::string::npos);
  const std::string firstFrame = report.substr(stack + 12, report.find("\r\n", stack + 12) - stack - 12);
  EXPECT_NE(firstFrame.find("ZephCrashTestFault+"), std::string::npos) << firstFrame;

  const std::string dump = ReadAll(dmps[0]);
  EXPECT_EQ(dump.rfind("ZEPHDUMP 1\n", 0), 0u);
  EXPECT_NE(dump.find("signal 11 SIGSEGV"), std::string::npos);
  EXPECT_NE(dump.find("access 0000000000000010\n"), std::string::npos);
  EXPECT_NE(dump.find("\nframe "), std::string::npos);
  EXPECT_NE(dump.find("\nmodule "), std::string::npos);
  EXPECT_NE(dump.find("\nend\n"), std::string::npos);

  const auto logs = FilesEndingIn(dir.path() + "/LOG/unhanded_exception_logs", ".log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(fs::path(logs[0]).filename().string().rfind("UnhandledException_", 0), 0u);
  const std::string log = ReadAll(logs[0]);
  EXPECT_NE(log.find("Unhandled signal 11"), std::string::npos) << log;
  EXPECT_NE(log.find("ZephCrashTestFault+"), std::string::npos) << log;
}

TEST_F(CrashHandlerTest, StackOverflowStillReports) {
  EXPECT_EQ(zephtest::RunChild("CrashStackOverflow", {dir.path()}), 255);
  const auto rpts = FilesEndingIn(dir.path(), ".rpt");
  ASSERT_EQ(rpts.size(), 1u);
  const std::string report = ReadAll(rpts[0]);
  EXPECT_NE(report.find("Exception code: C00000FD STACK_OVERFLOW"), std::string::npos) << report;
  EXPECT_NE(report.find("ZephCrashTestRecurse+"), std::string::npos);
  EXPECT_EQ(FilesEndingIn(dir.path(), ".dmp").size(), 1u);
  EXPECT_EQ(FilesEndingIn(dir.path() + "/LOG/unhanded_exception_logs", ".log").size(), 1u);
}

TEST_F(CrashHandlerTest, LaterFiltersAndHandlersHaveNoEffect) {
  EXPECT_EQ(zephtest::RunChild("CrashAfterOthers", {dir.path()}), 255);
  ASSERT_EQ(FilesEndingIn(dir.path(), ".rpt").size(), 1u);
  EXPECT_NE(ReadAll(FilesEndingIn(dir.path(), ".rpt")[0]).find("ZephCrashTestFault+"), std::string::npos);
}

TEST_F(CrashHandlerTest, ExceptionLoggerAloneReportsAndTheSignalEnds) {
  // Killed by the signal, or ended by the handler that was there before (a sanitizer's).
  const int code = zephtest::RunChild("CrashLoggerOnly", {dir.path()});
  EXPECT_NE(code, 0);
  EXPECT_NE(code, 255);
  const auto rpts = FilesEndingIn(dir.path(), ".rpt");
  ASSERT_EQ(rpts.size(), 1u);
  const std::string report = ReadAll(rpts[0]);
  // raise() sends no hardware code: the float table's catch-all names it.
  EXPECT_NE(report.find("Signal: 8 SIGFPE"), std::string::npos) << report;
  EXPECT_FALSE(fs::exists(dir.path() + "/LOG/unhanded_exception_logs"));
}

// In-process: the report of the same day is appended to, each dump is its own.
TEST_F(CrashHandlerTest, SameDayAppendsTheReportEachCrashItsOwnDump) {
  SetCrashFolder(zwin::ToWinPath(dir.path()).c_str());
  SetCrashFilePrefix("zeph");
  ucontext_t uc;
  getcontext(&uc);
  siginfo_t si{};
  si.si_signo = SIGBUS;
  si.si_code = BUS_ADRALN;
  const ZEPH_CRASH_INFO crash{SIGBUS, &si, &uc};
  EXPECT_EQ(WriteCrashReport("First", &crash), 1);
  const time_t first = time(nullptr);
  while (time(nullptr) == first) usleep(20000);
  EXPECT_EQ(WriteCrashReport(nullptr, &crash), 1);
  SetCrashFolder("");
  const auto rpts = FilesEndingIn(dir.path(), ".rpt");
  ASSERT_EQ(rpts.size(), 1u);  // unless the run crossed midnight
  const std::string report = ReadAll(rpts[0]);
  EXPECT_EQ(Count(report, "--------------------------------\r\n"), 2u);
  EXPECT_NE(report.find("Exception from [First]"), std::string::npos);
  EXPECT_NE(report.find("Exception from [?]"), std::string::npos);
  EXPECT_NE(report.find("Exception code: 80000002 DATATYPE_MISALIGNMENT"), std::string::npos);
  EXPECT_EQ(FilesEndingIn(dir.path(), ".dmp").size(), 2u);
}

TEST(CrashCodeTest, SignalsMapToExceptionCodesAndNames) {
  ucontext_t uc{};
#if defined(__x86_64__)
  uc.uc_mcontext.gregs[REG_RSP] = 0x7ffd00010000;
#endif
  struct Case {
    int signal, code;
    uintptr_t address;
    DWORD expected;
    const char* name;
  } cases[] = {
      {SIGSEGV, SEGV_MAPERR, 0, 0xC0000005, "ACCESS_VIOLATION"},
#if defined(__x86_64__)
      {SIGSEGV, SEGV_ACCERR, 0x7ffd0000fff8, 0xC00000FD, "STACK_OVERFLOW"},
#endif
      {SIGBUS, BUS_OBJERR, 0, 0xC0000006, "IN_PAGE_ERROR"},
      {SIGFPE, FPE_INTDIV, 0, 0xC0000094, "INT_DIVIDE_BY_ZERO"},
      {SIGFPE, FPE_FLTOVF, 0, 0xC0000091, "FLT_OVERFLOW"},
      {SIGILL, ILL_ILLOPC, 0, 0xC000001D, "ILLEGAL_INSTRUCTION"},
      {SIGILL, ILL_PRVOPC, 0, 0xC0000096, "PRIV_INSTRUCTION"},
      {SIGABRT, SI_TKILL, 0, 0x40000015, "Aborted"},  // no name in the table: the signal's own text
  };
  for (const Case& c : cases) {
    siginfo_t si{};
    si.si_signo = c.signal;
    si.si_code = c.code;
    si.si_addr = reinterpret_cast<void*>(c.address);
    const ZEPH_CRASH_INFO crash{c.signal, &si, &uc};
    EXPECT_EQ(CrashExceptionCode(&crash), c.expected) << c.name;
    EXPECT_STREQ(CrashExceptionName(CrashExceptionCode(&crash), c.signal), c.name);
  }
}

TEST_F(CrashHandlerTest, InitLogFolderMakesTheLogFolder) {
  ASSERT_TRUE(InitLogFolder((zwin::ToWinPath(dir.path()) + "\\install//app").c_str()));
  EXPECT_TRUE(fs::is_directory(dir.path() + "/install/app/LOG"));
  SetCrashFolder("");
}

}  // namespace
