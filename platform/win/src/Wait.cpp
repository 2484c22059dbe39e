#include "zwin/Wait.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "ProcessObject.h"
#include "ThreadObject.h"
#include "errhandlingapi.h"
#include "synchapi.h"
#include "winerror.h"

namespace zwin {

std::mutex& WaitLock() {
  // Adaptive: the lock is held for short stretches, so a thread that finds it
  // taken spins briefly before sleeping.
  static auto* lock = [] {
    auto* m = new std::mutex;  // threads may still wait while the program exits
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ADAPTIVE_NP);
    pthread_mutex_init(m->native_handle(), &attr);
    pthread_mutexattr_destroy(&attr);
    return m;
  }();
  return *lock;
}

namespace {

// A waiter's futex word.
enum : uint32_t { kWaiting, kSleeping, kDone };

long Futex(std::atomic<uint32_t>* word, int op, uint32_t value, const timespec* deadline) {
  return syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), op | FUTEX_PRIVATE_FLAG, value, deadline, nullptr,
                 FUTEX_BITSET_MATCH_ANY);
}

// A reply that comes within a few microseconds is caught without sleeping;
// on one processor spinning only delays the thread that would answer.
bool SpinWorthwhile() {
  static const bool many = sysconf(_SC_NPROCESSORS_ONLN) > 1;
  return many;
}

constexpr uint64_t kSpinNs = 40000;
constexpr int kYields = 4;

uint64_t MonoNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace

// One thread's wait, alive on its stack while it waits.
struct WaitBlock {
  WaitBlock(DWORD t, const std::shared_ptr<Waitable>* o, size_t n, bool all) : tid(t), objects(o), count(n), waitAll(all) {}

  DWORD tid;
  const std::shared_ptr<Waitable>* objects;
  size_t count;
  bool waitAll;
  bool done = false;  // under WaitLock
  DWORD result = WAIT_TIMEOUT;
  // kDone is stored (after `result`) when the wait completes; the waiter reads
  // it without the lock. Once it is kDone the block may be gone at any moment.
  std::atomic<uint32_t> state{kWaiting};

  // Under WaitLock: completes the wait when it is satisfied now.
  bool TryComplete() {
    if (waitAll) {
      bool all = std::all_of(objects, objects + count, [&](auto& o) { return o->IsSignaledFor(tid); });
      if (all) {
        int abandoned = -1;
        for (size_t i = 0; i < count; ++i)
          if (objects[i]->Acquire(tid) && abandoned < 0) abandoned = int(i);
        result = abandoned >= 0 ? WAIT_ABANDONED_0 + DWORD(abandoned) : WAIT_OBJECT_0;
        done = true;
      }
    } else {
      for (size_t i = 0; i < count; ++i) {
        if (objects[i]->IsSignaledFor(tid)) {
          result = (objects[i]->Acquire(tid) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + DWORD(i);
          done = true;
          break;
        }
      }
    }
    for (size_t i = 0; i < count; ++i) objects[i]->Settle();
    return done;
  }

  void Register() {
    for (size_t i = 0; i < count; ++i) objects[i]->m_waiters.push_back(this);
  }
  void Unregister() {
    for (size_t i = 0; i < count; ++i) {
      auto& w = objects[i]->m_waiters;
      w.erase(std::remove(w.begin(), w.end(), this), w.end());
    }
  }

  // Under WaitLock, after the wait completed and unregistered: the block is
  // not touched after the store; a futex wake on a stale address is harmless.
  void Wake() {
    if (state.exchange(kDone, std::memory_order_acq_rel) == kSleeping) Futex(&state, FUTEX_WAKE, 1, nullptr);
  }

  // Without WaitLock: until completed (true) or `deadlineNs` (0: none) passes.
  bool Block(uint64_t deadlineNs) {
    if (SpinWorthwhile()) {
      uint64_t start = MonoNs();
      uint64_t spinEnd = start + kSpinNs;
      if (deadlineNs && deadlineNs < spinEnd) spinEnd = deadlineNs;
      for (unsigned n = 0;; ++n) {
        if (state.load(std::memory_order_acquire) == kDone) return true;
        if ((n & 63) == 63 && MonoNs() >= spinEnd) break;
        CpuRelax();
      }
      for (int i = 0; i < kYields; ++i) {
        sched_yield();
        if (state.load(std::memory_order_acquire) == kDone) return true;
      }
    }
    uint32_t expected = kWaiting;
    if (!state.compare_exchange_strong(expected, kSleeping, std::memory_order_acq_rel)) return true;
    timespec at{};
    if (deadlineNs) at = {time_t(deadlineNs / 1000000000ull), long(deadlineNs % 1000000000ull)};
    for (;;) {
      long r = Futex(&state, FUTEX_WAIT_BITSET, kSleeping, deadlineNs ? &at : nullptr);
      if (state.load(std::memory_order_acquire) == kDone) return true;
      if (r == -1 && errno == ETIMEDOUT) return false;
      if (deadlineNs && MonoNs() >= deadlineNs) return false;
    }
  }
};

Waitable::~Waitable() = default;

void Waitable::WakeWaiters() {
  // In the order the waits began. A completed wait leaves every list it was
  // on (and may be gone once woken), so the scan starts over after each one.
  size_t i = 0;
  while (i < m_waiters.size()) {
    WaitBlock* w = m_waiters[i];
    if (!w->TryComplete()) {
      ++i;
      continue;
    }
    w->Unregister();
    w->Wake();
    i = 0;
  }
}

namespace {

thread_local DWORD t_tid = 0;

// Abandons the mutexes a thread still owns when it ends, however it was started.
struct ThreadExitHook {
  DWORD tid;
  ~ThreadExitHook() { AbandonMutexesOf(tid); }
};

}  // namespace

DWORD CurrentThreadId() {
  if (!t_tid) t_tid = DWORD(gettid());
  return t_tid;
}

void WatchThreadExit() {
  thread_local ThreadExitHook hook{CurrentThreadId()};
  (void)hook;
}

DWORD WaitForObjects(const std::shared_ptr<Waitable>* objects, size_t count, bool waitAll, DWORD milliseconds) {
  WatchThreadExit();
  WaitBlock block(CurrentThreadId(), objects, count, waitAll);
  std::unique_lock<std::mutex> lock(WaitLock());
  if (count && block.TryComplete()) return block.result;
  if (milliseconds == 0) return WAIT_TIMEOUT;
  block.Register();
  lock.unlock();
  uint64_t deadline = milliseconds == INFINITE ? 0 : MonoNs() + uint64_t(milliseconds) * 1000000ull;
  if (block.Block(deadline)) return block.result;
  lock.lock();
  if (block.done) return block.result;  // completed as the time ran out
  block.Unregister();
  return WAIT_TIMEOUT;
}

DWORD WaitForObjects(const std::vector<std::shared_ptr<Waitable>>& objects, bool waitAll, DWORD milliseconds) {
  return WaitForObjects(objects.data(), objects.size(), waitAll, milliseconds);
}

std::shared_ptr<KernelObject> LookupObject(HANDLE handle) {
  if (handle == GetCurrentProcess()) return CurrentProcessObject();
  if (handle == GetCurrentThread()) return CurrentThreadObject();
  return LookupHandle(handle);
}

std::shared_ptr<Waitable> LookupWaitable(HANDLE handle) {
  return std::dynamic_pointer_cast<Waitable>(LookupObject(handle));
}

}  // namespace zwin

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  auto object = zwin::LookupWaitable(hHandle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return zwin::WaitForObjects({object}, false, dwMilliseconds);
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
  if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<zwin::Waitable>> objects;
  objects.reserve(nCount);
  for (DWORD i = 0; i < nCount; ++i) {
    auto object = zwin::LookupWaitable(lpHandles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    // Waiting for all of one object twice cannot be satisfied as Windows defines it.
    if (bWaitAll && std::find(objects.begin(), objects.end(), object) != objects.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  return zwin::WaitForObjects(objects, bWaitAll != FALSE, dwMilliseconds);
}

DWORD WaitForSingleObjectEx(HANDLE hHandle, DWORD dwMilliseconds, BOOL) {
  return WaitForSingleObject(hHandle, dwMilliseconds);
}

DWORD WaitForMultipleObjectsEx(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds, BOOL) {
  return WaitForMultipleObjects(nCount, lpHandles, bWaitAll, dwMilliseconds);
}

void Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0) {
    sched_yield();
    return;
  }
  if (dwMilliseconds == INFINITE) {
    for (;;) pause();
  }
  timespec left{time_t(dwMilliseconds / 1000), long(dwMilliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
  }
}

DWORD SleepEx(DWORD dwMilliseconds, BOOL) {
  Sleep(dwMilliseconds);
  return 0;
}

BOOL SwitchToThread() { return sched_yield() == 0; }
