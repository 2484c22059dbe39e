// Events, mutexes, semaphores, waits, critical sections, SRW locks, interlocked
// operations, and named mutexes shared between processes.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"

namespace {

// True for anything stat can reach, folders as well as files; any stat error counts as absent.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Test-side only: waits for a file another process creates.
bool WaitForFile(const std::string& path, int ms = 20000) {
  // Adds up the sleeps, not the clock, so on a loaded machine the real limit can be longer than
  // ms.
  for (int waited = 0; waited < ms; waited += 5) {
    if (Exists(path)) return true;
    Sleep(5);
  }
  return false;
}

// The zero timeout makes this a poll, but it is still a wait: a set auto-reset event is consumed
// by it. A second call on such an event would report WAIT_TIMEOUT.
DWORD StateOf(HANDLE event) { return WaitForSingleObject(event, 0); }

}  // namespace

// --- Waits on events -------------------------------------------------------

TEST(Events, WaitForMultipleObjectsTable) {
  // One row per rule: how the two events are made, how they are waited for, what the wait returns
  // and what state it leaves behind. In the row with both auto-reset events set and waitAll false,
  // index 0 is returned and reset, so after is {false, true}.
  struct Case {
    const char* what;
    bool manual[2];
    bool initial[2];
    bool waitAll;
    DWORD expected;
    bool after[2];  // signalled afterwards
  } cases[] = {
      {"nothing set", {true, false}, {false, false}, false, WAIT_TIMEOUT, {false, false}},
      {"second set", {true, false}, {false, true}, false, WAIT_OBJECT_0 + 1, {false, false}},
      {"both set: lowest index wins, only it is consumed", {false, false}, {true, true}, false, WAIT_OBJECT_0,
       {false, true}},
      {"manual stays set", {true, false}, {true, false}, false, WAIT_OBJECT_0, {true, false}},
      {"wait all, one missing: nothing consumed", {false, false}, {true, false}, true, WAIT_TIMEOUT, {true, false}},
      {"wait all satisfied: every auto event consumed", {false, true}, {true, true}, true, WAIT_OBJECT_0,
       {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE h[2];
    // New events for each row, so no signal left over from the row before can satisfy the wait.
    for (int i = 0; i < 2; ++i) h[i] = CreateEventA(nullptr, c.manual[i], c.initial[i], nullptr);
    EXPECT_EQ(WaitForMultipleObjects(2, h, c.waitAll, 0), c.expected);
    for (int i = 0; i < 2; ++i) {
      // Each event is polled exactly once, since the poll itself resets an auto-reset event.
      EXPECT_EQ(StateOf(h[i]), c.after[i] ? WAIT_OBJECT_0 : DWORD(WAIT_TIMEOUT)) << "event " << i;
      CloseHandle(h[i]);
    }
  }
}

TEST(Events, TimeoutIsHonoured) {
  HANDLE e = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ULONGLONG start = GetTickCount64();
  EXPECT_EQ(WaitForSingleObject(e, 120), DWORD(WAIT_TIMEOUT));
  ULONGLONG took = GetTickCount64() - start;
  // The lower bound is 5 ms under the timeout to leave room for coarse ticks; the upper one is
  // wide so that a busy machine does not fail the test.
  EXPECT_GE(took, 115u);
  EXPECT_LT(took, 5000u);
  CloseHandle(e);
}

TEST(Events, AutoResetReleasesOneWaiterManualReleasesAll) {
  for (BOOL manual : {FALSE, TRUE}) {
    SCOPED_TRACE(manual ? "manual" : "auto");
    HANDLE e = CreateEventA(nullptr, manual, FALSE, nullptr);
    std::atomic<int> released{0}, waiting{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
      threads.emplace_back([&] {
        ++waiting;
        // With an auto-reset event two of the three threads are never released. Their 1500 ms
        // timeout ends them, so the joins below return and the count stays at 1.
        if (WaitForSingleObject(e, 1500) == WAIT_OBJECT_0) ++released;
      });
    while (waiting < 3) Sleep(1);
    // The counter rises just before the wait starts, so reaching 3 does not yet prove that the
    // threads are blocked.
    Sleep(50);  // let them block
    SetEvent(e);
    for (auto& t : threads) t.join();
    EXPECT_EQ(released.load(), manual ? 3 : 1);
    CloseHandle(e);
  }
}

TEST(Events, PulseReleasesOnlyCurrentWaitersAndLeavesReset) {
  HANDLE e = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  EXPECT_TRUE(PulseEvent(e));
  EXPECT_EQ(StateOf(e), DWORD(WAIT_TIMEOUT));  // nobody waited: nothing remembered
  std::atomic<bool> waiting{false};
  DWORD result = 0;
  std::thread t([&] {
    waiting = true;
    // A plain DWORD is enough for the result, because the main thread reads it after join.
    result = WaitForSingleObject(e, 5000);
  });
  while (!waiting) Sleep(1);
  // A pulse leaves nothing behind. If the thread had not yet reached its wait, it would miss the
  // pulse and time out after 5 seconds.
  Sleep(50);
  PulseEvent(e);
  t.join();
  EXPECT_EQ(result, WAIT_OBJECT_0);
  EXPECT_EQ(StateOf(e), DWORD(WAIT_TIMEOUT));
  CloseHandle(e);
}

TEST(Events, BlockedWaitAllCompletesOnlyWhenEveryObjectIsSet) {
  HANDLE h[2] = {CreateEventA(nullptr, FALSE, FALSE, nullptr), CreateEventA(nullptr, FALSE, FALSE, nullptr)};
  // 0xDEAD marks a wait that has not returned yet; it is none of the results expected here.
  std::atomic<DWORD> result{0xDEAD};
  std::thread t([&] { result = WaitForMultipleObjects(2, h, TRUE, 5000); });
  Sleep(50);
  SetEvent(h[0]);
  Sleep(50);
  // With just the first event set, the wait for all must still be blocked.
  EXPECT_EQ(result.load(), 0xDEADu);
  SetEvent(h[1]);
  t.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);
  // Both auto-reset events are consumed together when the wait completes, the first one included,
  // although it was set earlier.
  EXPECT_EQ(StateOf(h[0]), DWORD(WAIT_TIMEOUT));
  EXPECT_EQ(StateOf(h[1]), DWORD(WAIT_TIMEOUT));
  CloseHandle(h[0]);
  CloseHandle(h[1]);
}

TEST(Waits, BadArgumentsFail) {
  HANDLE e = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  HANDLE many[65];
  // Every slot holds the same manual event, which is already set. A call with an acceptable count
  // therefore succeeds at once, and a failure can come only from the arguments.
  for (auto& h : many) h = e;
  SetLastError(0);
  EXPECT_EQ(WaitForMultipleObjects(0, many, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(WaitForMultipleObjects(65, many, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // The same duplicates are accepted in the wait for any below, where 64 handles are also the
  // largest count allowed.
  EXPECT_EQ(WaitForMultipleObjects(2, many, TRUE, 0), WAIT_FAILED);  // one object twice in a wait for all
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(WaitForMultipleObjects(64, many, FALSE, 0), WAIT_OBJECT_0);
  // The first handle is valid and signalled, yet the call must fail: a bad handle anywhere in the
  // array spoils the whole wait.
  HANDLE bad[2] = {e, reinterpret_cast<HANDLE>(0x7770)};
  EXPECT_EQ(WaitForMultipleObjects(2, bad, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  CloseHandle(e);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(Waits, SixtyFourthObjectIsReported) {
  std::vector<HANDLE> h(64);
  for (auto& e : h) e = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // Only the last slot is set, so the result has to carry the highest possible index, 63.
  SetEvent(h[63]);
  EXPECT_EQ(WaitForMultipleObjects(64, h.data(), FALSE, 0), WAIT_OBJECT_0 + 63);
  for (auto e : h) CloseHandle(e);
}

// --- Mutexes and semaphores -------------------------------------------------

TEST(Mutexes, RecursionOwnershipAndNotOwner) {
  HANDLE m = CreateMutexA(nullptr, TRUE, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // recursive: owned twice now
  DWORD other = 0;
  BOOL otherRelease = TRUE;
  DWORD otherError = 0;
  // The thread is joined in the same statement, so the locals it captures by reference are final
  // before they are checked.
  std::thread([&] {
    other = WaitForSingleObject(m, 30);
    otherRelease = ReleaseMutex(m);
    // The last error is kept per thread, so it has to be read here, inside the thread whose
    // release failed.
    otherError = GetLastError();
  }).join();
  EXPECT_EQ(other, DWORD(WAIT_TIMEOUT));
  EXPECT_FALSE(otherRelease);
  EXPECT_EQ(otherError, DWORD(ERROR_NOT_OWNER));
  // The mutex was taken twice, at creation and by the wait, so this release brings the count from
  // 2 to 1 and other threads stay locked out.
  EXPECT_TRUE(ReleaseMutex(m));
  std::thread([&] { other = WaitForSingleObject(m, 30); }).join();
  EXPECT_EQ(other, DWORD(WAIT_TIMEOUT)) << "still owned once";
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_FALSE(ReleaseMutex(m));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_OWNER));
  std::thread([&] {
    other = WaitForSingleObject(m, 30);
    // Without this release the thread would end as the owner and leave the mutex abandoned.
    ReleaseMutex(m);
  }).join();
  EXPECT_EQ(other, WAIT_OBJECT_0);
  CloseHandle(m);
}

TEST(Mutexes, OwnerThatEndsLeavesItAbandoned) {
  HANDLE m = CreateMutexA(nullptr, FALSE, nullptr);
  HANDLE e = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // Once through CreateThread, once through a thread the platform did not start.
  HANDLE t = CreateThread(
      nullptr, 0, [](LPVOID p) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(p), 0); }, m, 0, nullptr);
  // The thread takes the mutex and returns without releasing it. Waiting for its end first makes
  // sure that the mutex is already abandoned when it is waited for below.
  ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  HANDLE both[2] = {e, m};
  // The event at index 0 is never set, so the abandoned mutex at index 1 gives WAIT_ABANDONED_0 +
  // 1. The caller owns it all the same and has to release it.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 1000), WAIT_ABANDONED_0 + 1);
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0) << "reported once";
  EXPECT_TRUE(ReleaseMutex(m));

  std::thread([&] { WaitForSingleObject(m, 0); }).join();
  EXPECT_EQ(WaitForSingleObject(m, 1000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(m));
  CloseHandle(t);
  CloseHandle(e);
  CloseHandle(m);
}

TEST(Semaphores, CountsAndLimits) {
  HANDLE s = CreateSemaphoreA(nullptr, 2, 3, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), DWORD(WAIT_TIMEOUT));
  LONG previous = -1;
  // The two waits took the count from 2 to 0, so adding 3 reaches the maximum exactly and the
  // previous count reported is 0.
  EXPECT_TRUE(ReleaseSemaphore(s, 3, &previous));
  EXPECT_EQ(previous, 0);
  // 3 + 1 would pass the maximum of 3, so the release is refused as a whole.
  EXPECT_FALSE(ReleaseSemaphore(s, 1, &previous));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_TOO_MANY_POSTS));
  EXPECT_FALSE(ReleaseSemaphore(s, 0, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), DWORD(WAIT_TIMEOUT)) << "a refused release adds nothing";
  CloseHandle(s);

  struct Bad {
    // In order: initial count above the maximum, a maximum of zero, and a negative initial count.
    LONG initial, maximum;
  } bad[] = {{3, 2}, {0, 0}, {-1, 2}};
  for (auto b : bad) {
    EXPECT_EQ(CreateSemaphoreA(nullptr, b.initial, b.maximum, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
}

TEST(Semaphores, ReleaseWakesBlockedWaiters) {
  HANDLE s = CreateSemaphoreA(nullptr, 0, 10, nullptr);
  std::atomic<int> got{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      // Four threads compete for three releases, so one of them runs into the timeout and is not
      // counted.
      if (WaitForSingleObject(s, 2000) == WAIT_OBJECT_0) ++got;
    });
  // The sleep gives the threads time to block, but the total does not depend on it: a semaphore
  // keeps its count for a thread that arrives late.
  Sleep(50);
  ReleaseSemaphore(s, 3, nullptr);
  for (auto& t : threads) t.join();
  EXPECT_EQ(got.load(), 3);
  CloseHandle(s);
}

// --- Named objects in one process ---------------------------------------------

class NamedObjects : public ::testing::Test {
 protected:
  // Must be declared before env, whose initialiser reads the path. Members are destroyed in
  // reverse order, so the folder outlives the setting that points to it.
  zephtest::TempDir run;
  zephtest::ScopedEnv env{"ZEPH_RUNTIME_DIR", run.path()};
};

TEST_F(NamedObjects, SecondCreateGivesTheSameObjectAnd183) {
  // Plants the very error that the test looks for, so the creation below has to reset it to pass.
  SetLastError(ERROR_ALREADY_EXISTS);
  HANDLE a = CreateMutexA(nullptr, TRUE, "ZephTest_Single");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS)) << "a stale 183 must not survive a new creation";
  HANDLE b = CreateMutexA(nullptr, TRUE, "Global\\ZephTest_Single");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  // The release through b gives up the ownership taken through a, so the release through a then
  // finds nothing left to release.
  EXPECT_TRUE(ReleaseMutex(b)) << "the same mutex, owned once by the first create";
  EXPECT_FALSE(ReleaseMutex(a));
  HANDLE c = OpenMutexA(SYNCHRONIZE, FALSE, "Local\\ZephTest_Single");
  EXPECT_NE(c, nullptr);
  // One namespace for all kinds.
  EXPECT_EQ(CreateEventA(nullptr, TRUE, FALSE, "ZephTest_Single"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  CloseHandle(a);
  CloseHandle(b);
  CloseHandle(c);
  // The name lives as long as a handle to it is open; all three are closed now, so it is gone.
  EXPECT_EQ(OpenMutexA(SYNCHRONIZE, FALSE, "ZephTest_Single"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(NamedObjects, EventsAndSemaphoresByName) {
  HANDLE e = CreateEventA(nullptr, TRUE, FALSE, "ZephTest_Event");
  HANDLE e2 = OpenEventA(EVENT_ALL_ACCESS, FALSE, "ZephTest_Event");
  ASSERT_NE(e2, nullptr);
  SetEvent(e2);
  EXPECT_EQ(StateOf(e), WAIT_OBJECT_0);
  HANDLE s = CreateSemaphoreA(nullptr, 1, 1, "ZephTest_Sem");
  // The initial count of 0 and the maximum of 5 are ignored, because the semaphore exists with a
  // count of 1. That is why the wait through s2 succeeds.
  HANDLE s2 = CreateSemaphoreA(nullptr, 0, 5, "ZephTest_Sem");
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(WaitForSingleObject(s2, 0), WAIT_OBJECT_0) << "the existing semaphore keeps its count";
  EXPECT_EQ(OpenSemaphoreA(SYNCHRONIZE, FALSE, "ZephTest_Nothing"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  for (HANDLE h : {e, e2, s, s2}) CloseHandle(h);
}

TEST_F(NamedObjects, NamesNeverReachOutsideTheRuntimeFolder) {
  // After an optional prefix a name may not contain a backslash, so this one is refused outright.
  EXPECT_EQ(CreateMutexA(nullptr, FALSE, "a\\..\\b"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
  // Slashes and dots are allowed in a name, but they are escaped in the file name: "." becomes %2E
  // and "/" becomes %2F. The name is thus a single path component and cannot climb out of the
  // folder.
  HANDLE m = CreateMutexA(nullptr, FALSE, "../escape/..");
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(Exists(run.path() + "/../escape"));
  EXPECT_TRUE(Exists(run.file("mutex-%2E%2E%2Fescape%2F%2E%2E.lock")));
  CloseHandle(m);
}

// --- Named mutexes across processes ---------------------------------------------

// Exit codes of the child routines below.
enum { kNew = 10, kExisted = 11, kGot = 20, kTimedOut = 21, kAbandoned = 22, kFailed = 30 };

ZEPH_CHILD_ROUTINE(mutex_create) {
  HANDLE m = CreateMutexA(nullptr, FALSE, args.at(0).c_str());
  if (!m) return kFailed;
  // The last error is the only sign that the mutex existed before, since the handle is valid
  // either way. It must be read before another call can change it.
  return GetLastError() == ERROR_ALREADY_EXISTS ? kExisted : kNew;
}

// Waits args[1] ms for the mutex; with args[2] set, holds it for that many ms
// (after creating the file args[3]) and releases it, else ends owning it.
ZEPH_CHILD_ROUTINE(mutex_wait) {
  // Created without asking for ownership, so the wait below is the only way this process gets to
  // own the mutex.
  HANDLE m = CreateMutexA(nullptr, FALSE, args.at(0).c_str());
  if (!m) return kFailed;
  DWORD r = WaitForSingleObject(m, DWORD(std::atoi(args.at(1).c_str())));
  // The hold time and the file name go together: callers pass both or neither, and at() throws if
  // the file name is missing.
  if (args.size() > 2 && (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED)) {
    // Written after the wait has succeeded, so a parent that sees the file knows the mutex is
    // held.
    std::ofstream(args.at(3)) << "held";
    Sleep(DWORD(std::atoi(args.at(2).c_str())));
    ReleaseMutex(m);
  }
  return r == WAIT_OBJECT_0 ? kGot : r == WAIT_TIMEOUT ? kTimedOut : r == WAIT_ABANDONED ? kAbandoned : kFailed;
}

// Says it is ready (file args[2]), then creates the mutex once file args[1] appears.
ZEPH_CHILD_ROUTINE(mutex_race) {
  std::ofstream(args.at(2)) << "ready";
  if (!WaitForFile(args.at(1))) return kFailed;
  HANDLE m = CreateMutexA(nullptr, FALSE, args.at(0).c_str());
  if (!m) return kFailed;
  // Taken before the sleep, so that no later call can disturb the last error.
  int result = GetLastError() == ERROR_ALREADY_EXISTS ? kExisted : kNew;
  Sleep(1500);  // everyone has created it before anyone lets go
  return result;
}

TEST_F(NamedObjects, OtherProcessSeesTheNameWhileHeldOnly) {
  HANDLE m = CreateMutexA(nullptr, FALSE, "ZephTest_Cross");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
  // The parent's open handle keeps the name alive, so the child finds the mutex although nobody
  // owns it.
  EXPECT_EQ(zephtest::RunChild("mutex_create", {"ZephTest_Cross"}), kExisted);
  CloseHandle(m);
  // The parent's handle is closed and the first child has ended, so no process holds the name any
  // more and the creation is new again.
  EXPECT_EQ(zephtest::RunChild("mutex_create", {"ZephTest_Cross"}), kNew);
}

TEST_F(NamedObjects, OwnershipIsSharedAcrossProcesses) {
  HANDLE m = CreateMutexA(nullptr, TRUE, "ZephTest_Owner");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(zephtest::RunChild("mutex_wait", {"ZephTest_Owner", "50"}), kTimedOut);
  ASSERT_TRUE(ReleaseMutex(m));
  // With two arguments the child takes the mutex and exits without a release, which sets up the
  // abandoned result below.
  EXPECT_EQ(zephtest::RunChild("mutex_wait", {"ZephTest_Owner", "0"}), kGot);
  EXPECT_EQ(WaitForSingleObject(m, 2000), WAIT_ABANDONED) << "the child ended owning it";
  ASSERT_TRUE(ReleaseMutex(m));
  // A hold time of 0 makes the child release before it exits, so the mutex is left free and not
  // abandoned. Nobody waits for the file it writes.
  EXPECT_EQ(zephtest::RunChild("mutex_wait", {"ZephTest_Owner", "0", "0", run.file("unused")}), kGot);

  // A waiter here sleeps until the other process releases it.
  std::string held = run.file("held");
  int pid = zephtest::StartChild("mutex_wait", {"ZephTest_Owner", "0", "300", held});
  ASSERT_TRUE(WaitForFile(held));
  // The child holds the mutex for 300 ms after creating the file, so a poll right now finds it
  // taken.
  EXPECT_EQ(WaitForSingleObject(m, 0), DWORD(WAIT_TIMEOUT));
  ULONGLONG start = GetTickCount64();
  EXPECT_EQ(WaitForSingleObject(m, 10000), WAIT_OBJECT_0);
  // Far below the 10 second timeout: the waiter has to be woken by the release itself.
  EXPECT_LT(GetTickCount64() - start, 5000u);
  EXPECT_EQ(zephtest::WaitChild(pid), kGot);
  EXPECT_TRUE(ReleaseMutex(m));
  CloseHandle(m);
}

TEST_F(NamedObjects, ProcessesCreatingTogetherNeverBothSeeNew) {
  std::string go = run.file("go");
  std::vector<int> pids;
  for (int i = 0; i < 6; ++i) {
    std::string ready = run.file("ready" + std::to_string(i));
    pids.push_back(zephtest::StartChild("mutex_race", {"ZephTest_Race", go, ready}));
  }
  // No child may start creating until all six are up; otherwise slow process starts would spread
  // them out and there would be no race.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(WaitForFile(run.file("ready" + std::to_string(i))));
  std::ofstream(go) << "go";
  int created = 0, existed = 0;
  for (int pid : pids) {
    int code = zephtest::WaitChild(pid);
    // Each comparison adds 0 or 1. A child that failed counts in neither sum, so 1 and 5 also
    // prove that all six succeeded.
    created += code == kNew;
    existed += code == kExisted;
  }
  EXPECT_EQ(created, 1);
  EXPECT_EQ(existed, 5);
}

// --- Critical sections, SRW locks, interlocked --------------------------------

TEST(CriticalSections, ExcludeUnderContentionAndRecurse) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        EnterCriticalSection(&cs);
        // Entered a second time on purpose: the owner must not block itself, and the section is
        // free again only after both leaves.
        EnterCriticalSection(&cs);
        // Reading and writing in separate steps means that two threads inside at once would lose
        // an update, and the total would fall short of 40000.
        long v = counter;
        counter = v + 1;
        LeaveCriticalSection(&cs);
        LeaveCriticalSection(&cs);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 8 * 5000);

  EnterCriticalSection(&cs);
  // Entered once, the count reads 1. OwningThread holds the thread's id in a handle-typed field,
  // not a handle that could be waited on.
  EXPECT_EQ(cs.RecursionCount, 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(cs.OwningThread), uintptr_t(GetCurrentThreadId()));
  BOOL otherGot = TRUE;
  std::thread([&] { otherGot = TryEnterCriticalSection(&cs); }).join();
  EXPECT_FALSE(otherGot);
  // Succeeds for the owner and counts as another entry, hence the two leaves that follow.
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  std::thread([&] {
    otherGot = TryEnterCriticalSection(&cs);
    if (otherGot) LeaveCriticalSection(&cs);
  }).join();
  EXPECT_TRUE(otherGot);
  DeleteCriticalSection(&cs);
}

TEST(SrwLocks, ReadersShareWritersExclude) {
  SRWLOCK lock = SRWLOCK_INIT;
  EXPECT_TRUE(TryAcquireSRWLockShared(&lock));
  EXPECT_TRUE(TryAcquireSRWLockShared(&lock));
  // Two shared holds are open, so a writer is refused; both must be released before the exclusive
  // try below can succeed.
  EXPECT_FALSE(TryAcquireSRWLockExclusive(&lock));
  ReleaseSRWLockShared(&lock);
  ReleaseSRWLockShared(&lock);
  EXPECT_TRUE(TryAcquireSRWLockExclusive(&lock));
  EXPECT_FALSE(TryAcquireSRWLockShared(&lock));
  ReleaseSRWLockExclusive(&lock);

  // Two fields a writer keeps equal; readers must never see them apart.
  long a = 0, b = 0;
  std::atomic<int> torn{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 3000; ++i) {
        AcquireSRWLockExclusive(&lock);
        ++a;
        // Gives up the processor while a is one ahead of b, so a reader let in too early would
        // have a good chance of seeing them differ.
        std::this_thread::yield();
        ++b;
        ReleaseSRWLockExclusive(&lock);
      }
    });
    threads.emplace_back([&] {
      for (int i = 0; i < 3000; ++i) {
        AcquireSRWLockShared(&lock);
        if (a != b) ++torn;
        ReleaseSRWLockShared(&lock);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(a, 4 * 3000);
  // Once every holder has let go, the lock word must be back at its initial zero.
  EXPECT_EQ(lock.State, 0u);
}

TEST(Interlocked, ReturnValuesAndAtomicity) {
  LONG v = 5;
  // Increment and decrement return the new value; the exchange calls return the old one. So v goes
  // 5, 6, 5, 15, 1 while the calls return 6, 5, 5 and 15.
  EXPECT_EQ(InterlockedIncrement(&v), 6);
  EXPECT_EQ(InterlockedDecrement(&v), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 5);
  EXPECT_EQ(InterlockedExchange(&v, 1), 15);
  EXPECT_EQ(InterlockedCompareExchange(&v, 9, 2), 1);  // no match: unchanged
  EXPECT_EQ(v, 1);
  EXPECT_EQ(InterlockedCompareExchange(&v, 9, 1), 1);
  EXPECT_EQ(v, 9);
  // A value above 32 bits, so an operation that worked on the lower half alone would show.
  LONGLONG w = 1LL << 40;
  EXPECT_EQ(InterlockedIncrement64(&w), (1LL << 40) + 1);
  EXPECT_EQ(InterlockedCompareExchange64(&w, 7, (1LL << 40) + 1), (1LL << 40) + 1);
  EXPECT_EQ(w, 7);
  int x = 0, y = 0;
  PVOID p = &x;
  // p moves from &x to &y and then to null, and each call returns the pointer it replaced.
  EXPECT_EQ(InterlockedCompareExchangePointer(&p, &y, &x), &x);
  EXPECT_EQ(InterlockedExchangePointer(&p, nullptr), &y);

  LONG shared = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      // A plain increment could lose updates between threads; the total is exact only if each step
      // is atomic.
      for (int i = 0; i < 10000; ++i) InterlockedIncrement(&shared);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(shared, 80000);
}
