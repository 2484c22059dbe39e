// Threads: creation, suspension, exit codes, the C runtime starters, priorities,
// affinity, thread-local storage, thread times.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <sys/syscall.h>
#include <unistd.h>
#include <thread>

namespace {

// Filled in by the new thread and read by its creator, partly while that thread may still be
// running, so both fields are atomic. It must outlive the thread, which holds a bare pointer to
// it.
struct Probe {
  std::atomic<int> ran{0};
  std::atomic<DWORD> tid{0};
};

// Records the id the thread sees for itself, to be compared with the one its creator was given.
DWORD WINAPI Routine(LPVOID p) {
  auto* probe = static_cast<Probe*>(p);
  probe->tid = GetCurrentThreadId();
  ++probe->ran;
  return 42;
}

}  // namespace

TEST(Threads, SuspendedUntilResumedThenSignalledWithExitCode) {
  Probe probe;
  DWORD tid = 0;
  HANDLE t = CreateThread(nullptr, 0, Routine, &probe, CREATE_SUSPENDED, &tid);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(tid, 0u);
  EXPECT_EQ(GetThreadId(t), tid);
  EXPECT_EQ(WaitForSingleObject(t, 50), DWORD(WAIT_TIMEOUT));
  EXPECT_EQ(probe.ran.load(), 0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, DWORD(STILL_ACTIVE));
  // The return value is the suspend count before the call: 1 for a thread created suspended, and 0
  // below, where there is nothing left to resume.
  EXPECT_EQ(ResumeThread(t), 1u);
  ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(probe.ran.load(), 1);
  EXPECT_EQ(probe.tid.load(), tid) << "the id given out is the thread's own";
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(ResumeThread(t), 0u);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0) << "stays signalled";
  EXPECT_TRUE(CloseHandle(t));
}

// The creator has the id before the new thread runs: a thread that ends at
// once, or one still suspended, has the id it sees itself, and can be found by it.
TEST(Threads, TheIdGivenOutIsTheThreadsOwnBeforeItRuns) {
  // A mismatch would depend on timing, so a single start proves little; many short threads give it
  // a chance to show.
  for (int i = 0; i < 200; ++i) {
    Probe probe;
    DWORD tid = 0;
    HANDLE t = CreateThread(nullptr, 0, Routine, &probe, 0, &tid);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(GetThreadId(t), tid);
    // Also keeps the probe alive: it is local to this pass, and the thread writes to it.
    ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    ASSERT_EQ(probe.tid.load(), tid) << "start " << i;
    CloseHandle(t);
  }
  Probe probe;
  DWORD tid = 0;
  HANDLE t = CreateThread(nullptr, 0, Routine, &probe, CREATE_SUSPENDED, &tid);
  ASSERT_NE(t, nullptr);
  HANDLE opened = OpenThread(THREAD_ALL_ACCESS, FALSE, tid);
  ASSERT_NE(opened, nullptr) << "a suspended thread is found by the id it was given";
  EXPECT_EQ(GetThreadId(opened), tid);
  ResumeThread(t);
  ASSERT_EQ(WaitForSingleObject(opened, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(probe.tid.load(), tid);
  CloseHandle(opened);
  CloseHandle(t);
}

TEST(Threads, RuntimeStarters) {
  Probe probe;
  unsigned tid = 0;
  // The runtime's starter wants a different signature, so a lambda wraps the routine. Adding 1
  // gives 43, which shows that the wrapper's own result becomes the exit code.
  auto h = reinterpret_cast<HANDLE>(_beginthreadex(
      nullptr, 0, [](void* p) -> unsigned { return Routine(p) + 1; }, &probe, 0, &tid));
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(h, &code));
  EXPECT_EQ(code, 43u);
  EXPECT_EQ(probe.tid.load(), DWORD(tid));
  CloseHandle(h);

  // _beginthread's handle closes itself when the thread ends.
  static HANDLE done;
  done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  uintptr_t r = _beginthread([](void*) { SetEvent(done); }, 0, nullptr);
  ASSERT_NE(r, uintptr_t(-1));
  ASSERT_EQ(WaitForSingleObject(done, 5000), WAIT_OBJECT_0);
  bool closed = false;
  // The event is set before the thread has ended, so its handle may stay open a little longer.
  // This polls up to 500 times, 10 ms apart, until the wait fails because the handle is gone.
  for (int i = 0; i < 500 && !closed; ++i, Sleep(10))
    closed = WaitForSingleObject(reinterpret_cast<HANDLE>(r), 0) == WAIT_FAILED;
  EXPECT_TRUE(closed);
  CloseHandle(done);
}

TEST(Threads, TerminateIsRefused) {
  HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE t = CreateThread(
      nullptr, 0, [](LPVOID e) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(e), INFINITE); }, go, 0,
      nullptr);
  // The thread must survive the refused call, so it is ended the regular way below, by setting the
  // event it waits for.
  EXPECT_FALSE(TerminateThread(t, 1));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(WaitForSingleObject(t, 20), DWORD(WAIT_TIMEOUT)) << "still running";
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  CloseHandle(t);
  CloseHandle(go);
}

TEST(Threads, PseudoHandlesAndOpenThread) {
  EXPECT_EQ(WaitForSingleObject(GetCurrentThread(), 0), DWORD(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForSingleObject(GetCurrentProcess(), 0), DWORD(WAIT_TIMEOUT));
  EXPECT_EQ(GetThreadId(GetCurrentThread()), GetCurrentThreadId());
  // The process id is the one the POSIX side uses.
  EXPECT_EQ(GetCurrentProcessId(), DWORD(getpid()));
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(GetCurrentThread(), &code));
  EXPECT_EQ(code, DWORD(STILL_ACTIVE));

  HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD tid = 0;
  // WAIT_OBJECT_0 is 0, so an exit code of 7 also shows that the wait inside the thread succeeded.
  HANDLE t = CreateThread(
      nullptr, 0, [](LPVOID e) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(e), INFINITE) + 7; }, go,
      0, &tid);
  // Opened while the thread is still blocked, so the id surely belongs to a live thread.
  HANDLE opened = OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, tid);
  ASSERT_NE(opened, nullptr);
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(opened, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(opened, &code));
  EXPECT_EQ(code, 7u);
  CloseHandle(opened);
  CloseHandle(t);
  CloseHandle(go);
  EXPECT_EQ(OpenThread(SYNCHRONIZE, FALSE, 0x7FFFFFF0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(Threads, PrioritiesAndAffinityAreRecordedPerThread) {
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_ABOVE_NORMAL);
  // 99 is not a priority, so the value checked must have been written by the thread.
  int other = 99;
  std::thread([&] { other = GetThreadPriority(GetCurrentThread()); }).join();
  EXPECT_EQ(other, THREAD_PRIORITY_NORMAL) << "the pseudo handle means the calling thread";
  EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 7));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetThreadPriority(reinterpret_cast<HANDLE>(0x7770)), THREAD_PRIORITY_ERROR_RETURN);

  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), DWORD(NORMAL_PRIORITY_CLASS));
  EXPECT_TRUE(SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS));
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), DWORD(HIGH_PRIORITY_CLASS));
  EXPECT_FALSE(SetPriorityClass(GetCurrentProcess(), 0x1234));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

  SYSTEM_INFO si;
  GetSystemInfo(&si);
  // Each call returns the mask it replaces: first all active processors, then the 1 set here. A
  // mask of 0 is refused, and the 0 returned then means failure.
  EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), 1), si.dwActiveProcessorMask);
  EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), si.dwActiveProcessorMask), DWORD_PTR(1));
  EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), 0), DWORD_PTR(0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(ThreadLocalStorage, PerThreadValuesAndReuseStartsEmpty) {
  DWORD index = TlsAlloc();
  ASSERT_NE(index, TLS_OUT_OF_INDEXES);
  int mine = 1, theirs = 2;
  EXPECT_TRUE(TlsSetValue(index, &mine));
  // Starts non-null, as does afterReuse, so the null expected at the end has to come from
  // TlsGetValue.
  void* seen = &theirs;
  std::thread worker;
  HANDLE stored = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE freed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  void* afterReuse = &theirs;
  DWORD reused = TLS_OUT_OF_INDEXES;
  worker = std::thread([&] {
    seen = TlsGetValue(index);
    // This value belongs to the index before it is freed; it must not show up again when the same
    // index is handed out anew.
    TlsSetValue(index, &theirs);
    SetEvent(stored);
    WaitForSingleObject(freed, INFINITE);
    afterReuse = TlsGetValue(reused);
  });
  WaitForSingleObject(stored, INFINITE);
  EXPECT_EQ(TlsGetValue(index), &mine);
  EXPECT_TRUE(TlsFree(index));
  // Written before the event is set and read by the worker after its wait, so the event orders the
  // two accesses.
  reused = TlsAlloc();
  EXPECT_EQ(reused, index) << "the lowest free index comes back";
  SetEvent(freed);
  worker.join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(afterReuse, nullptr) << "a reallocated index reads NULL in every thread";
  // A null result is ambiguous, since null may be the stored value. A successful read therefore
  // clears the last error, and the 5 planted here must be gone.
  SetLastError(5);
  EXPECT_EQ(TlsGetValue(reused), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
  EXPECT_TRUE(TlsFree(reused));
  EXPECT_FALSE(TlsFree(reused));
  EXPECT_FALSE(TlsSetValue(100000, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  CloseHandle(stored);
  CloseHandle(freed);
}

TEST(Threads, TimesCountWork) {
  FILETIME before;
  GetSystemTimeAsFileTime(&before);
  HANDLE t = CreateThread(
      nullptr, 0,
      [](LPVOID) -> DWORD {
        // Spins until the thread itself has used 30 ms of processor time, however loaded
        // the machine is (a wall-clock spin may get far less).
        auto cpuMs = [] {
          timespec ts{};
          clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
          return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
        };
        ULONGLONG giveUp = GetTickCount64() + 5000;
        // Volatile keeps the compiler from dropping the additions.
        volatile unsigned long spin = 0;
        while (cpuMs() < 30 && GetTickCount64() < giveUp) spin = spin + 1;
        return 0;
      },
      nullptr, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  FILETIME created, exited, kernel, user;
  ASSERT_TRUE(GetThreadTimes(t, &created, &exited, &kernel, &user));
  EXPECT_LE(CompareFileTime(&before, &created), 0);
  EXPECT_GT(CompareFileTime(&exited, &created), 0);
  // Each time is split into two 32-bit halves and counts units of 100 ns, so 200000 is 20 ms.
  ULONGLONG busy = (ULONGLONG(kernel.dwHighDateTime) << 32 | kernel.dwLowDateTime) +
                   (ULONGLONG(user.dwHighDateTime) << 32 | user.dwLowDateTime);
  EXPECT_GE(busy, 200000u) << "at least 20 ms of the 30 ms spin";
  CloseHandle(t);
}

namespace {

// The slice the kernel reports for a thread (0 where it reports none).
uint64_t KernelSlice(long tid) {
  // Laid out as the kernel's scheduling attributes, because the call fills it by position; the
  // size passed along tells the kernel how much room there is.
  struct {
    uint32_t size, policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtime, deadline, period;
    uint32_t utilMin, utilMax;
  } a{};
  if (syscall(SYS_sched_getattr, tid, &a, sizeof a, 0) != 0) return 0;
  return a.runtime;
}

}  // namespace

TEST(Threads, AHighPriorityClassGivesEveryThreadOfTheProcessShortTurns) {
  // The class is process-wide and an earlier test may have changed it, so the baseline is taken
  // from a known state.
  ASSERT_TRUE(SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS));
  // Thread id 0 means the calling thread.
  const uint64_t usual = KernelSlice(0);
  if (usual == 0) GTEST_SKIP() << "this kernel reports no slice for a normal thread";
  // A thread started before the change, waiting to be let go.
  std::promise<long> started;
  std::promise<void> release;
  std::thread before([&] {
    started.set_value(syscall(SYS_gettid));
    release.get_future().wait();
  });
  // Blocks until the thread runs and has sent its kernel id, so it is certain to exist before the
  // class changes.
  const long beforeTid = started.get_future().get();

  ASSERT_TRUE(SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS));
  const uint64_t shortTurn = KernelSlice(0);
  EXPECT_LT(shortTurn, usual);
  EXPECT_EQ(KernelSlice(beforeTid), shortTurn) << "a thread that was running";
  uint64_t later = 0;
  std::thread([&] { later = KernelSlice(0); }).join();
  EXPECT_EQ(later, shortTurn) << "a thread started after";

  ASSERT_TRUE(SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS));
  // Going back to the normal class must restore the slice both for this thread and for the one
  // started before the change.
  EXPECT_EQ(KernelSlice(0), usual);
  EXPECT_EQ(KernelSlice(beforeTid), usual);
  // The other thread is blocked on this promise; without it the join would never return.
  release.set_value();
  before.join();
}
