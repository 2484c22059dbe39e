// Crash reports where the crashing thread is worst off: its stack ran out on a
// thread the platform started, or it crashed inside the allocator, so the
// handler may neither use that stack nor allocate before the files are written.
#include <gtest/gtest.h>
#include <windows.h>
#include <afxwin.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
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

// Defined by the crash handler tests: a fault at an address, and a recursion without end.
extern "C" void ZephCrashTestFault(uintptr_t where);
extern "C" int ZephCrashTestRecurse(int depth);

// The sanitizer's allocation hook, when the runtime has one.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                          void (*)(const volatile void*)) __attribute__((weak));

// Exported, so the reports can name them.
DWORD WINAPI ZephCrashTestThread(LPVOID) {
  volatile int r = ZephCrashTestRecurse(0);
  return DWORD(r);
}
unsigned WINAPI ZephCrashTestCrtThread(void*) {
  volatile int r = ZephCrashTestRecurse(0);
  return unsigned(r);
}
UINT ZephCrashTestAfxThread(LPVOID) {
  volatile int r = ZephCrashTestRecurse(0);
  return UINT(r);
}

// A crash from inside the allocator: armed, the next allocation faults in the
// allocator's hook, where the allocator's own state is held, so one more
// allocation on the crashing path waits for ever (or, should it come back to
// the hook, ends the process at once).
static std::atomic<int> g_allocator{0};  // 0: idle, 1: armed, 2: crashed inside
static constexpr int kAllocatedInCrash = 9;

void ZephCrashTestAllocationHook(const volatile void*, size_t) {
  const int state = g_allocator.load();
  if (state == 1 && g_allocator.exchange(2) == 1) ZephCrashTestFault(16);
  if (state == 2) _exit(kAllocatedInCrash);
}
void ZephCrashTestFreeHook(const volatile void*) {}

namespace {

using zephtest::ReadAll;

constexpr int kNoAllocatorHook = 77;

std::string OnlyFileEndingIn(const std::string& folder, const std::string& ext) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ext) found.push_back(e.path().string());
  return found.size() == 1 ? ReadAll(found[0]) : std::string();
}

void Prepare(const std::string& folder) {
  SetCrashFolder(zwin::ToWinPath(folder).c_str());
  SetCrashFilePrefix("zeph");
  if (chdir(folder.c_str()) != 0) _exit(3);
  InstallCrashFilter();
}


// args: the folder, then how the thread is started.
ZEPH_CHILD_ROUTINE(CrashOverflowOnThread) {
  Prepare(args[0]);
  HANDLE thread = nullptr;
  if (args[1] == "CreateThread") {
    thread = CreateThread(nullptr, 0, ZephCrashTestThread, nullptr, 0, nullptr);
  } else if (args[1] == "_beginthreadex") {
    thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ZephCrashTestCrtThread, nullptr, 0, nullptr));
  } else {
    CWinThread* t = AfxBeginThread(ZephCrashTestAfxThread, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!t) return 6;
    t->m_bAutoDelete = FALSE;
    thread = t->m_hThread;
    t->ResumeThread();
  }
  if (!thread) return 5;
  WaitForSingleObject(thread, INFINITE);
  return 4;  // the thread came back: it cannot
}

ZEPH_CHILD_ROUTINE(CrashInsideAllocator) {
  if (!__sanitizer_install_malloc_and_free_hooks) return kNoAllocatorHook;
  Prepare(args[0]);
  if (!__sanitizer_install_malloc_and_free_hooks(ZephCrashTestAllocationHook, ZephCrashTestFreeHook)) return 5;
  g_allocator.store(1);
  void* volatile p = std::malloc(64);
  std::free(p);
  return 4;
}

class CrashReportTest : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
};

TEST_F(CrashReportTest, StackOverflowOnAPlatformThreadLeavesItsReport) {
  // A sanitizer gives every thread a small alternate stack of its own; the
  // program as shipped has none but what the platform gives it.
  const char* options = getenv("ASAN_OPTIONS");
  zephtest::ScopedEnv asan("ASAN_OPTIONS", std::string(options ? options : "") + ":use_sigaltstack=0");
  for (const char* start : {"CreateThread", "_beginthreadex", "AfxBeginThread"}) {
    SCOPED_TRACE(start);
    zephtest::TempDir folder;
    EXPECT_EQ(zephtest::RunChild("CrashOverflowOnThread", {folder.path(), start}), 255);  // exit code -1
    const std::string report = OnlyFileEndingIn(folder.path(), ".rpt");
    EXPECT_NE(report.find("Exception code: C00000FD STACK_OVERFLOW"), std::string::npos) << report;
    EXPECT_NE(report.find("ZephCrashTestRecurse+"), std::string::npos);
    EXPECT_NE(OnlyFileEndingIn(folder.path(), ".dmp").find("\nend\n"), std::string::npos);
    EXPECT_NE(OnlyFileEndingIn(folder.path() + "/LOG/unhanded_exception_logs", ".log").find("Unhandled signal 11"),
              std::string::npos);
  }
}

TEST_F(CrashReportTest, CrashInsideTheAllocatorLeavesEveryFileBeforeAnyAllocation) {
  const int code = zephtest::RunChild("CrashInsideAllocator", {dir.path()});
  if (code == kNoAllocatorHook) GTEST_SKIP() << "the allocator has no hook in this build";
  // Only the names, written last, may allocate; their wait is cut short.
  EXPECT_TRUE(code == 255 || code == kAllocatedInCrash) << code;
  const std::string report = OnlyFileEndingIn(dir.path(), ".rpt");
  EXPECT_NE(report.find("Exception code: C0000005 ACCESS_VIOLATION"), std::string::npos) << report;
  EXPECT_NE(report.find("ZephCrashTestFault+"), std::string::npos);
  EXPECT_NE(report.find("ZephCrashTestAllocationHook"), std::string::npos);
  EXPECT_NE(OnlyFileEndingIn(dir.path(), ".dmp").find("\nend\n"), std::string::npos);
  const std::string log = OnlyFileEndingIn(dir.path() + "/LOG/unhanded_exception_logs", ".log");
  EXPECT_NE(log.find("ZephCrashTestFault+"), std::string::npos) << log;
}

}  // namespace
