#include "zwin/Wait.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include "ProcessObject.h"
#include "ThreadObject.h"
#include "errhandlingapi.h"
#include "synchapi.h"
#include "winerror.h"

namespace zwin {

std::mutex& WaitLock() {
  static auto* lock = new std::mutex;  // threads may still wait while the program exits
  return *lock;
}

// One thread's wait, alive on its stack while it waits.
struct WaitBlock {
  WaitBlock(DWORD t, const std::vector<std::shared_ptr<Waitable>>& o, bool all) : tid(t), objects(o), waitAll(all) {}

  DWORD tid;
  const std::vector<std::shared_ptr<Waitable>>& objects;
  bool waitAll;
  bool done = false;
  DWORD result = WAIT_TIMEOUT;
  std::condition_variable wake;

  // Under WaitLock: completes the wait when it is satisfied now.
  bool TryComplete() {
    if (waitAll) {
      bool all = std::all_of(objects.begin(), objects.end(), [&](auto& o) { return o->IsSignaledFor(tid); });
      if (all) {
        int abandoned = -1;
        for (size_t i = 0; i < objects.size(); ++i)
          if (objects[i]->Acquire(tid) && abandoned < 0) abandoned = int(i);
        result = abandoned >= 0 ? WAIT_ABANDONED_0 + DWORD(abandoned) : WAIT_OBJECT_0;
        done = true;
      }
    } else {
      for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->IsSignaledFor(tid)) {
          result = (objects[i]->Acquire(tid) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + DWORD(i);
          done = true;
          break;
        }
      }
    }
    for (auto& o : objects) o->Settle();
    return done;
  }

  void Register() {
    for (auto& o : objects) o->m_waiters.push_back(this);
  }
  void Unregister() {
    for (auto& o : objects) {
      auto& w = o->m_waiters;
      w.erase(std::remove(w.begin(), w.end(), this), w.end());
    }
  }
};

Waitable::~Waitable() = default;

void Waitable::WakeWaiters() {
  if (m_waiters.empty()) return;
  std::vector<WaitBlock*> waiting = m_waiters;  // completing a wait unregisters it
  for (WaitBlock* w : waiting) {
    if (w->done) continue;  // listed twice (the same handle twice in one wait)
    if (w->TryComplete()) {
      w->Unregister();
      w->wake.notify_one();
    }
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

DWORD WaitForObjects(const std::vector<std::shared_ptr<Waitable>>& objects, bool waitAll, DWORD milliseconds) {
  WatchThreadExit();
  WaitBlock block(CurrentThreadId(), objects, waitAll);
  std::unique_lock<std::mutex> lock(WaitLock());
  if (!objects.empty() && block.TryComplete()) return block.result;
  if (milliseconds == 0) return WAIT_TIMEOUT;
  block.Register();
  if (milliseconds == INFINITE) {
    block.wake.wait(lock, [&] { return block.done; });
  } else {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    block.wake.wait_until(lock, deadline, [&] { return block.done; });
  }
  if (!block.done) block.Unregister();
  return block.done ? block.result : DWORD(WAIT_TIMEOUT);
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
