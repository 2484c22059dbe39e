// Threads: CreateThread and the C runtime's starters on pthreads, thread
// objects, priorities and affinity (recorded), thread times.
#include <algorithm>
#include <cerrno>
#include <functional>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#include <unordered_map>

#include "MessageQueue.h"
#include "MessageRoot.h"
#include "ProcFs.h"
#include "ProcessObject.h"
#include "ThreadObject.h"
#include "errhandlingapi.h"
#include "processthreadsapi.h"
#include "sysinfoapi.h"
#include "winerror.h"
#include "zwin/FileTime.h"
#include "zwin/SignalStack.h"

namespace zwin {
namespace {

// Threads of this process by id, under WaitLock.
std::unordered_map<DWORD, std::weak_ptr<ThreadObject>>& Threads() {
  static auto* threads = new std::unordered_map<DWORD, std::weak_ptr<ThreadObject>>;
  return *threads;
}

FILETIME OwnThreadTime(bool kernel) {
  rusage ru{};
  getrusage(RUSAGE_THREAD, &ru);
  const timeval& tv = kernel ? ru.ru_stime : ru.ru_utime;
  return MicrosToSpan(tv.tv_sec, tv.tv_usec);
}

// The calling thread's object. A thread started here is signalled when its
// routine returns; any other thread when it ends.
struct CurrentThread {
  std::shared_ptr<ThreadObject> object;
  bool started = false;
  ~CurrentThread() {
    if (!object || started) return;
    AbandonMutexesOf(object->tid);
    FILETIME kernel = OwnThreadTime(true), user = OwnThreadTime(false);
    std::lock_guard<std::mutex> g(WaitLock());
    object->kernelTime = kernel;
    object->userTime = user;
    object->ended = true;
    object->exitCode = 0;
    object->exited = FileTimeNow();
    object->WakeWaiters();
  }
};
thread_local CurrentThread t_current;

DWORD_PTR AllProcessorsMask() {
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  return si.dwActiveProcessorMask;
}

struct StartInfo {
  std::shared_ptr<ThreadObject> self;
  std::function<DWORD()> routine;
  HANDLE closeAtEnd = nullptr;  // _beginthread's handle closes itself
};

void* ThreadMain(void* p) {
  ReserveSignalStack();  // a stack overflow here still reaches the crash handler
  std::unique_ptr<StartInfo> info(static_cast<StartInfo*>(p));
  std::shared_ptr<ThreadObject> self = info->self;
  t_current.object = self;
  t_current.started = true;
  WatchThreadExit();
  {
    std::unique_lock<std::mutex> lock(WaitLock());
    // Until the creator has read the id from this thread's descriptor, the thread must not end.
    self->resumed.wait(lock, [&] { return self->published; });
    const DWORD own = CurrentThreadId();
    if (self->tid != own) {
      // The creator could not read it: the thread records its id, which the creator waits for.
      auto it = Threads().find(self->tid);
      if (self->tid && it != Threads().end() && it->second.lock() == self) Threads().erase(it);
      self->tid = own;
      self->created = FileTimeNow();
      Threads()[own] = self;
      self->resumed.notify_all();
    }
    self->resumed.wait(lock, [&] { return self->suspendCount == 0; });
  }
  DWORD code = info->routine();
  // As on Windows, what the thread leaves of the window system goes with it, on this thread.
  if (HasThreadQueue()) {
    DestroyThreadWindows();
    EndThreadQueue();
  }
  // Before the handle is signalled: whoever waits for the thread may take its mutexes next.
  AbandonMutexesOf(self->tid);
  FILETIME kernel = OwnThreadTime(true), user = OwnThreadTime(false);
  {
    std::lock_guard<std::mutex> g(WaitLock());
    self->kernelTime = kernel;
    self->userTime = user;
    self->exited = FileTimeNow();
    self->exitCode = code;
    self->ended = true;
    self->WakeWaiters();
  }
  if (info->closeAtEnd) FreeHandle(info->closeAtEnd);
  return nullptr;
}

// The kernel's id of a thread pthread_create just made, 0 when it cannot be
// read. The kernel writes the id into the thread's descriptor before
// pthread_create returns, and the thread's CPU clock names it (the id
// inverted, above three bits of clock kind), so the creator need not wait for
// the new thread to run: on a busy machine that wait is a time slice or more.
// The descriptor is read while the thread waits for `published`, so it
// cannot have ended and left it to another thread.
DWORD CreatedThreadId(pthread_t thread) {
  clockid_t clock;
  if (pthread_getcpuclockid(thread, &clock) != 0) return 0;
  const pid_t id = ~(clock >> 3);
  return id > 0 ? DWORD(id) : 0;
}

// Starts a thread; returns its handle (null on failure, with *error set).
HANDLE StartThread(SIZE_T stackSize, bool suspended, std::function<DWORD()> routine, bool closeAtEnd, DWORD* tid,
                   int* error) {
  auto self = std::make_shared<ThreadObject>();
  self->suspendCount = suspended ? 1 : 0;
  HANDLE h = AllocHandle(self);
  auto* info = new StartInfo{self, std::move(routine), closeAtEnd ? h : nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  // Windows takes the size as what to commit, or to reserve; never go below the default here.
  size_t defaultSize = 0;
  pthread_attr_getstacksize(&attr, &defaultSize);
  if (stackSize > defaultSize) pthread_attr_setstacksize(&attr, stackSize);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, ThreadMain, info);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete info;
    FreeHandle(h);
    *error = rc;
    return nullptr;
  }
  std::unique_lock<std::mutex> lock(WaitLock());
  if (const DWORD known = CreatedThreadId(thread)) {
    self->tid = known;
    self->created = FileTimeNow();
    Threads()[known] = self;
  }
  self->published = true;
  self->resumed.notify_all();
  // At once when the id was read; else the new thread has to run first.
  self->resumed.wait(lock, [&] { return self->tid != 0; });
  if (tid) *tid = self->tid;
  return h;
}

std::shared_ptr<ThreadObject> LookupThread(HANDLE h) {
  auto thread = std::dynamic_pointer_cast<ThreadObject>(LookupObject(h));
  if (!thread) SetLastError(ERROR_INVALID_HANDLE);
  return thread;
}

bool ValidPriority(int n) {
  return n == THREAD_PRIORITY_IDLE || n == THREAD_PRIORITY_TIME_CRITICAL ||
         (n >= THREAD_PRIORITY_LOWEST && n <= THREAD_PRIORITY_HIGHEST);
}

}  // namespace

ThreadObject::~ThreadObject() {
  std::lock_guard<std::mutex> g(WaitLock());
  auto it = Threads().find(tid);
  if (it != Threads().end() && it->second.expired()) Threads().erase(it);
}

std::shared_ptr<ThreadObject> CurrentThreadObject() {
  if (!t_current.object) {
    auto self = std::make_shared<ThreadObject>();
    self->tid = CurrentThreadId();
    ProcStat st;
    self->created = ReadProcStat("/proc/self/task/" + std::to_string(self->tid) + "/stat", &st)
                        ? BootTicksToFileTime(st.startTicks)
                        : FileTimeNow();
    {
      std::lock_guard<std::mutex> g(WaitLock());
      Threads()[self->tid] = self;
    }
    t_current.object = self;
  }
  return t_current.object;
}

std::shared_ptr<ThreadObject> FindThreadObject(DWORD tid) {
  auto it = Threads().find(tid);
  return it == Threads().end() ? nullptr : it->second.lock();
}

}  // namespace zwin

HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(LONG_PTR(-2)); }

DWORD GetCurrentThreadId() { return zwin::CurrentThreadId(); }

DWORD GetThreadId(HANDLE Thread) {
  auto object = zwin::LookupObject(Thread);
  if (auto thread = std::dynamic_pointer_cast<zwin::ThreadObject>(object)) return thread->tid;
  // A created process's thread handle stands for its main thread, whose id is the pid.
  if (auto process = std::dynamic_pointer_cast<zwin::ProcessObject>(object)) return DWORD(process->pid);
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
  if (!lpStartAddress) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  int error = 0;
  HANDLE h = zwin::StartThread(
      dwStackSize, (dwCreationFlags & CREATE_SUSPENDED) != 0, [=] { return lpStartAddress(lpParameter); }, false,
      lpThreadId, &error);
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

uintptr_t _beginthreadex(void*, unsigned stack_size, unsigned(WINAPI* start_address)(void*), void* arglist,
                         unsigned initflag, unsigned* thrdaddr) {
  if (!start_address) {
    errno = EINVAL;
    return 0;
  }
  int error = 0;
  DWORD tid = 0;
  HANDLE h = zwin::StartThread(
      stack_size, (initflag & CREATE_SUSPENDED) != 0, [=] { return DWORD(start_address(arglist)); }, false, &tid,
      &error);
  if (!h) {
    errno = error;
    return 0;
  }
  if (thrdaddr) *thrdaddr = tid;
  return reinterpret_cast<uintptr_t>(h);
}

uintptr_t _beginthread(void (*start_address)(void*), unsigned stack_size, void* arglist) {
  if (!start_address) {
    errno = EINVAL;
    return uintptr_t(-1);
  }
  int error = 0;
  HANDLE h = zwin::StartThread(
      stack_size, false,
      [=] {
        start_address(arglist);
        return DWORD(0);
      },
      true, nullptr, &error);
  if (!h) {
    errno = error;
    return uintptr_t(-1);
  }
  return reinterpret_cast<uintptr_t>(h);
}

HANDLE OpenThread(DWORD, BOOL, DWORD dwThreadId) {
  std::shared_ptr<zwin::ThreadObject> thread;  // released outside WaitLock: its destructor takes it
  bool live = false;
  {
    std::lock_guard<std::mutex> g(zwin::WaitLock());
    thread = zwin::FindThreadObject(dwThreadId);
    live = thread && !thread->ended;  // an ended thread's id may be another thread's now
  }
  if (!live) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return zwin::AllocHandle(thread);
}

DWORD ResumeThread(HANDLE hThread) {
  auto object = zwin::LookupObject(hThread);
  if (std::dynamic_pointer_cast<zwin::ProcessObject>(object)) return 0;  // processes start running
  auto thread = std::dynamic_pointer_cast<zwin::ThreadObject>(object);
  if (!thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return DWORD(-1);
  }
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  DWORD previous = thread->suspendCount;
  if (previous > 0 && --thread->suspendCount == 0) thread->resumed.notify_all();
  return previous;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  auto object = zwin::LookupObject(hThread);
  if (!lpExitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (std::dynamic_pointer_cast<zwin::ProcessObject>(object)) return GetExitCodeProcess(hThread, lpExitCode);
  auto thread = std::dynamic_pointer_cast<zwin::ThreadObject>(object);
  if (!thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  *lpExitCode = thread->ended ? thread->exitCode : DWORD(STILL_ACTIVE);
  return TRUE;
}

BOOL TerminateThread(HANDLE hThread, DWORD) {
  if (!zwin::LookupObject(hThread)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority) {
  auto thread = zwin::LookupThread(hThread);
  if (!thread) return FALSE;
  if (!zwin::ValidPriority(nPriority)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  thread->priority = nPriority;
  return TRUE;
}

int GetThreadPriority(HANDLE hThread) {
  auto thread = zwin::LookupThread(hThread);
  if (!thread) return THREAD_PRIORITY_ERROR_RETURN;
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  return thread->priority;
}

DWORD_PTR SetThreadAffinityMask(HANDLE hThread, DWORD_PTR dwThreadAffinityMask) {
  auto thread = zwin::LookupThread(hThread);
  if (!thread) return 0;
  DWORD_PTR all = zwin::AllProcessorsMask();
  if (dwThreadAffinityMask == 0 || (dwThreadAffinityMask & ~all) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  DWORD_PTR previous = thread->affinity ? thread->affinity : all;
  thread->affinity = dwThreadAffinityMask;
  return previous;
}

BOOL GetThreadTimes(HANDLE hThread, LPFILETIME lpCreationTime, LPFILETIME lpExitTime, LPFILETIME lpKernelTime,
                    LPFILETIME lpUserTime) {
  auto thread = zwin::LookupThread(hThread);
  if (!thread) return FALSE;
  if (!lpCreationTime || !lpExitTime || !lpKernelTime || !lpUserTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD tid;
  {
    std::lock_guard<std::mutex> g(zwin::WaitLock());
    *lpCreationTime = thread->created;
    if (thread->ended) {
      *lpExitTime = thread->exited;
      *lpKernelTime = thread->kernelTime;
      *lpUserTime = thread->userTime;
      return TRUE;
    }
    tid = thread->tid;
  }
  *lpExitTime = FILETIME{};
  if (tid == zwin::CurrentThreadId()) {
    *lpKernelTime = zwin::OwnThreadTime(true);
    *lpUserTime = zwin::OwnThreadTime(false);
    return TRUE;
  }
  zwin::ProcStat st;
  if (!zwin::ReadProcStat("/proc/self/task/" + std::to_string(tid) + "/stat", &st)) {
    // Ended since the check: its end recorded the times.
    std::lock_guard<std::mutex> g(zwin::WaitLock());
    *lpExitTime = thread->exited;
    *lpKernelTime = thread->kernelTime;
    *lpUserTime = thread->userTime;
    return TRUE;
  }
  *lpKernelTime = zwin::TicksToSpan(st.kernelTicks);
  *lpUserTime = zwin::TicksToSpan(st.userTicks);
  return TRUE;
}
