// The worker thread pool.
#include "ThreadPool.h"

#include <condition_variable>
#include <cstring>
#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

#include "WorkerLog.h"

namespace {

const std::chrono::milliseconds kLockWait(120000);
const DWORD kStopWaitMs = 60000;
const DWORD kStartWaitMs = 5000;
const UINT kFreeMark = static_cast<UINT>(-1);
const int kGrowSlots = 64;

}  // namespace

struct CThreadPool::State {
  // Guarded by m_queueMutex.
  std::deque<UINT> m_queue;  // slots of the tasks waiting, oldest first
  std::vector<DWORD> m_idle;  // workers waiting for a task: a new task wakes one of them
  std::timed_mutex m_queueMutex;

  // Guarded by m_stateMutex.
  std::timed_mutex m_stateMutex;
  ThreadEntry* m_pThreads = nullptr;
  int m_nThreads = -1;
  UINT* m_pFreeSlots = nullptr;
  ThreadTask* m_pTasks = nullptr;
  int m_nRetire = 0;
  int m_nMaxThreads = 24;
  int m_nTaskSlots = 1024;
  int m_nFreeHint = 0;  // no free slot below this one
  bool m_bQueueOpen = false;
  unsigned m_nGeneration = 0;  // tables freed by Stop; a late worker must not touch newer ones

  // Workers report that their message queue exists.
  std::mutex m_readyMutex;
  std::condition_variable m_readyCond;
  int m_nReady = 0;

  ThreadEntry* FindThreadSlot(DWORD id) {
    for (int i = 0; m_pThreads && i < m_nMaxThreads; ++i)
      if (m_pThreads[i].dwThreadId == id) return &m_pThreads[i];
    return nullptr;
  }
  static void ClearThreadSlot(ThreadEntry* e) {
    if (e->hThread) CloseHandle(e->hThread);
    *e = ThreadEntry{};
  }
  void PostToAllThreads(UINT msg, WPARAM wParam, LPARAM lParam) {
    for (int i = 0; m_pThreads && i < m_nMaxThreads; ++i)
      if (m_pThreads[i].dwThreadId) PostThreadMessageA(m_pThreads[i].dwThreadId, msg, wParam, lParam);
  }
  int LiveCount() const { return m_nThreads < 0 ? 0 : m_nThreads; }
  void StartThreads(const std::shared_ptr<State>& self, int k);
  void RetireThreads(int k);
  void WorkerLoop();
  bool ShouldExit(DWORD id) {
    ThreadEntry* e = FindThreadSlot(id);
    return m_nRetire > 0 && e && e->bExit;
  }
  bool RunQueued();
};

namespace {

DWORD WINAPI WorkerProc(LPVOID param) {
  std::shared_ptr<CThreadPool::State> state(std::move(*static_cast<std::shared_ptr<CThreadPool::State>*>(param)));
  delete static_cast<std::shared_ptr<CThreadPool::State>*>(param);
  state->WorkerLoop();
  return 0;
}

}  // namespace

// Under the state lock.
void CThreadPool::State::StartThreads(const std::shared_ptr<State>& self, int k) {
  for (int i = 0; i < m_nMaxThreads && k > 0; ++i) {
    ThreadEntry& e = m_pThreads[i];
    if (e.dwThreadId) continue;
    auto* param = new std::shared_ptr<State>(self);
    int readyBefore;
    {
      std::lock_guard<std::mutex> lock(m_readyMutex);
      readyBefore = m_nReady;
    }
    DWORD id = 0;
    HANDLE h = CreateThread(NULL, 0, WorkerProc, param, 0, &id);
    if (!h) {
      delete param;
      zcommon::LogWorkerLine("CThreadPool: a worker thread could not be created (error %lu)\n",
                             static_cast<unsigned long>(GetLastError()));
      break;
    }
    e.hThread = h;
    e.dwThreadId = id;
    e.bExit = FALSE;
    m_nThreads = LiveCount() + 1;
    --k;
    // Messages posted before the worker's queue exists would be lost.
    std::unique_lock<std::mutex> lock(m_readyMutex);
    m_readyCond.wait_for(lock, std::chrono::milliseconds(kStartWaitMs), [&] { return m_nReady > readyBefore; });
  }
}

// Under the state lock.
void CThreadPool::State::RetireThreads(int k) {
  int marked = 0;
  for (int i = m_nMaxThreads - 1; i >= 0 && marked < k; --i) {
    if (!m_pThreads[i].dwThreadId || m_pThreads[i].bExit) continue;
    m_pThreads[i].bExit = TRUE;
    ++marked;
  }
  m_nRetire += marked;
}

// Under the queue lock: the worker is (or is no longer) waiting for a task.
void SetIdle(std::vector<DWORD>& idle, DWORD id, bool bIdle) {
  auto it = std::find(idle.begin(), idle.end(), id);
  if (bIdle && it == idle.end()) idle.push_back(id);
  if (!bIdle && it != idle.end()) idle.erase(it);
}

// Runs the queued tasks, oldest first, until none is left; the worker then
// counts as idle. Answers false when the worker must leave.
bool CThreadPool::State::RunQueued() {
  const DWORD me = GetCurrentThreadId();
  for (;;) {
    UINT slot = kFreeMark;
    {
      std::unique_lock<std::timed_mutex> lock(m_queueMutex, kLockWait);
      if (!lock.owns_lock()) return true;
      if (m_queue.empty()) {
        SetIdle(m_idle, me, true);
        return true;
      }
      SetIdle(m_idle, me, false);
      slot = m_queue.front();
      m_queue.pop_front();
    }
    // The table may grow meanwhile: work on a copy of the task.
    ThreadTask task{};
    unsigned generation;
    {
      std::unique_lock<std::timed_mutex> lock(m_stateMutex, kLockWait);
      if (!lock.owns_lock()) return true;
      if (!m_pTasks || slot >= static_cast<UINT>(m_nTaskSlots)) continue;
      task = m_pTasks[slot];
      generation = m_nGeneration;
    }
    if (task.pfnCallback) {
      try {
        task.pfnCallback(task.pUserData, task.nArg);
      } catch (const std::exception& e) {
        zcommon::LogWorkerLine("CThreadPool task exception %s\n", e.what());
      } catch (...) {
        zcommon::LogWorkerLine("CThreadPool task unknown exception\n");
      }
    }
    bool leave;
    {
      std::unique_lock<std::timed_mutex> lock(m_stateMutex, kLockWait);
      if (!lock.owns_lock()) return true;
      if (generation == m_nGeneration && m_pTasks && slot < static_cast<UINT>(m_nTaskSlots)) {
        m_pTasks[slot] = ThreadTask{};
        m_pFreeSlots[slot] = slot;
        if (static_cast<int>(slot) < m_nFreeHint) m_nFreeHint = static_cast<int>(slot);
      }
      leave = ShouldExit(me);
    }
    if (leave) return false;
  }
}

void CThreadPool::State::WorkerLoop() {
  const DWORD me = GetCurrentThreadId();
  MSG msg;
  PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);  // makes this thread's queue
  {
    std::lock_guard<std::mutex> lock(m_readyMutex);
    ++m_nReady;
  }
  m_readyCond.notify_all();
  RunQueued();  // takes what was queued before this worker existed, then waits

  for (;;) {
    BOOL got = GetMessageA(&msg, NULL, 0, 0);
    if (got == 0 || got == -1 || msg.message == WM_QUIT) break;
    if (msg.message == WM_THREADPOOL_TASK && !RunQueued()) break;
    std::unique_lock<std::timed_mutex> lock(m_stateMutex, kLockWait);
    if (lock.owns_lock() && ShouldExit(me)) break;
  }
  // Tasks left behind (or one whose wake-up this worker took) go to a worker that waits.
  DWORD wake = 0;
  {
    std::unique_lock<std::timed_mutex> lock(m_queueMutex, kLockWait);
    if (lock.owns_lock()) {
      SetIdle(m_idle, me, false);
      if (!m_queue.empty() && !m_idle.empty()) {
        wake = m_idle.back();
        m_idle.pop_back();
      }
    }
  }
  if (wake) PostThreadMessageA(wake, WM_THREADPOOL_TASK, 0, 0);

  std::unique_lock<std::timed_mutex> lock(m_stateMutex, kLockWait);
  if (!lock.owns_lock()) return;
  // A worker that Stop gave up on finds its entry gone: nothing to count.
  if (ThreadEntry* e = FindThreadSlot(me)) {
    const bool retiring = e->bExit && m_nRetire > 0;
    ClearThreadSlot(e);
    if (m_nThreads > 0) --m_nThreads;
    if (retiring) --m_nRetire;
  }
}

CThreadPool::CThreadPool() : m_state(std::make_shared<State>()) {}

CThreadPool::~CThreadPool() { Stop(); }

BOOL CThreadPool::SetThreadCount(int nThreads, int nMaxThreads, int nTaskSlots) {
  if (nThreads <= 0 || nMaxThreads < nThreads) return FALSE;
  State& s = *m_state;
  std::unique_lock<std::timed_mutex> lock(s.m_stateMutex, kLockWait);
  if (!lock.owns_lock()) return FALSE;
  if (!s.m_pTasks && nTaskSlots > 0) s.m_nTaskSlots = nTaskSlots;

  // Never cut the table below an entry that still has a worker.
  int size = nMaxThreads;
  for (int i = 0; s.m_pThreads && i < s.m_nMaxThreads; ++i)
    if (s.m_pThreads[i].dwThreadId && i + 1 > size) size = i + 1;
  if (!s.m_pThreads || size != s.m_nMaxThreads) {
    auto* table = new ThreadEntry[size]();
    for (int i = 0; s.m_pThreads && i < s.m_nMaxThreads && i < size; ++i) table[i] = s.m_pThreads[i];
    delete[] s.m_pThreads;
    s.m_pThreads = table;
    s.m_nMaxThreads = size;
  }
  if (s.m_nThreads == -1) s.m_nThreads = 0;

  const int live = s.m_nThreads - s.m_nRetire;
  if (live < nThreads)
    s.StartThreads(m_state, nThreads - live);
  else if (live > nThreads)
    s.RetireThreads(live - nThreads);
  else if (s.m_pTasks)
    return TRUE;

  if (!s.m_pTasks) {
    s.m_pFreeSlots = new UINT[s.m_nTaskSlots];
    for (int i = 0; i < s.m_nTaskSlots; ++i) s.m_pFreeSlots[i] = static_cast<UINT>(i);
    s.m_pTasks = new ThreadTask[s.m_nTaskSlots]();
    s.m_nFreeHint = 0;
  }
  s.m_bQueueOpen = true;
  s.PostToAllThreads(WM_THREADPOOL_WAKE, 0, 0);
  return TRUE;
}

void CThreadPool::SetThreadCountAtFirstTask(int nThreads, int nMaxThreads, int nTaskSlots) {
  std::lock_guard<std::mutex> lock(m_laterLock);
  m_nLater[0] = nThreads;
  m_nLater[1] = nMaxThreads;
  m_nLater[2] = nTaskSlots;
  m_bSizeLater.store(true);
}

BOOL CThreadPool::StartSized() {
  std::lock_guard<std::mutex> lock(m_laterLock);
  if (!m_bSizeLater.load()) return TRUE;
  const BOOL ok = SetThreadCount(m_nLater[0], m_nLater[1], m_nLater[2]);
  m_bSizeLater.store(false);
  return ok;
}

BOOL CThreadPool::QueueTask(const ThreadTask* pTask) {
  if (!pTask) return FALSE;
  if (m_bSizeLater.load()) StartSized();
  State& s = *m_state;
  UINT slot = kFreeMark;
  DWORD wake = 0;
  {
    std::unique_lock<std::timed_mutex> lock(s.m_stateMutex, kLockWait);
    if (!lock.owns_lock() || !s.m_pTasks) return FALSE;
    int i = s.m_nFreeHint;
    while (i < s.m_nTaskSlots && s.m_pFreeSlots[i] == kFreeMark) ++i;
    if (i == s.m_nTaskSlots) {
      // Every slot taken: grow both tables; queued tasks keep their slots.
      const int grown = s.m_nTaskSlots + kGrowSlots;
      auto* tasks = new ThreadTask[grown]();
      auto* free = new UINT[grown];
      memcpy(tasks, s.m_pTasks, sizeof(ThreadTask) * s.m_nTaskSlots);
      memcpy(free, s.m_pFreeSlots, sizeof(UINT) * s.m_nTaskSlots);
      for (int j = s.m_nTaskSlots; j < grown; ++j) free[j] = static_cast<UINT>(j);
      delete[] s.m_pTasks;
      delete[] s.m_pFreeSlots;
      s.m_pTasks = tasks;
      s.m_pFreeSlots = free;
      s.m_nTaskSlots = grown;
    }
    ThreadTask& t = s.m_pTasks[i];
    t.pUserData = pTask->pUserData;
    t.pfnCallback = pTask->pfnCallback;
    t.nArg = pTask->nArg;
    t.nSlot = static_cast<UINT>(i);
    s.m_pFreeSlots[i] = kFreeMark;
    s.m_nFreeHint = i + 1;
    slot = static_cast<UINT>(i);
  }
  {
    std::unique_lock<std::timed_mutex> lock(s.m_queueMutex, kLockWait);
    if (!lock.owns_lock()) {
      // Not queued: give the slot back.
      std::unique_lock<std::timed_mutex> state(s.m_stateMutex, kLockWait);
      if (state.owns_lock() && s.m_pTasks && slot < static_cast<UINT>(s.m_nTaskSlots)) {
        s.m_pTasks[slot] = ThreadTask{};
        s.m_pFreeSlots[slot] = slot;
        if (static_cast<int>(slot) < s.m_nFreeHint) s.m_nFreeHint = static_cast<int>(slot);
      }
      return FALSE;
    }
    s.m_queue.push_back(slot);
    // One waiting worker is woken; when none waits, every worker is in a task
    // and takes this one from the queue when it is done.
    if (!s.m_idle.empty()) {
      wake = s.m_idle.back();
      s.m_idle.pop_back();
    }
  }
  if (wake) PostThreadMessageA(wake, WM_THREADPOOL_TASK, 0, 0);
  return TRUE;
}

void CThreadPool::Reset() {
  State& s = *m_state;
  std::deque<UINT> dropped;
  {
    std::unique_lock<std::timed_mutex> lock(s.m_queueMutex, kLockWait);
    if (!lock.owns_lock()) return;
    dropped.swap(s.m_queue);
  }
  std::unique_lock<std::timed_mutex> lock(s.m_stateMutex, kLockWait);
  if (!lock.owns_lock() || !s.m_pTasks) return;
  for (UINT slot : dropped) {
    if (slot >= static_cast<UINT>(s.m_nTaskSlots)) continue;
    s.m_pTasks[slot] = ThreadTask{};
    s.m_pFreeSlots[slot] = slot;
    if (static_cast<int>(slot) < s.m_nFreeHint) s.m_nFreeHint = static_cast<int>(slot);
  }
}

void CThreadPool::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_laterLock);
    m_bSizeLater.store(false);  // a pool never used starts no worker now
  }
  State& s = *m_state;
  {
    std::unique_lock<std::timed_mutex> lock(s.m_stateMutex, kLockWait);
    if (!lock.owns_lock() || !s.m_bQueueOpen) return;
  }
  Reset();

  // Every worker is asked at once and then joined: Stop takes over each one's
  // handle, which is signalled when the worker has left its loop and entry.
  struct Quitting {
    int slot;
    DWORD id;
    HANDLE thread;
  };
  std::vector<Quitting> quitting;
  {
    std::unique_lock<std::timed_mutex> lock(s.m_stateMutex, kLockWait);
    if (!lock.owns_lock()) return;
    for (int i = 0; s.m_pThreads && i < s.m_nMaxThreads; ++i) {
      ThreadEntry& e = s.m_pThreads[i];
      if (!e.dwThreadId) continue;
      PostThreadMessageA(e.dwThreadId, WM_QUIT, 1, 0);
      quitting.push_back({i, e.dwThreadId, e.hThread});
      e.hThread = NULL;
    }
  }
  const ULONGLONG deadline = GetTickCount64() + kStopWaitMs;
  for (const Quitting& q : quitting) {
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    if (q.thread && WaitForSingleObject(q.thread, left) == WAIT_OBJECT_0) {
      CloseHandle(q.thread);
      continue;
    }
    // Still in a task: not killed; it ends by itself and finds its entry gone.
    zcommon::LogWorkerLine("CThreadPool::Stop() worker %lu still busy after %lu ms, left to end\n",
                           static_cast<unsigned long>(q.id), static_cast<unsigned long>(kStopWaitMs));
    if (q.thread) CloseHandle(q.thread);
    std::unique_lock<std::timed_mutex> lock(s.m_stateMutex, kLockWait);
    if (!lock.owns_lock()) return;
    if (s.m_pThreads && s.m_pThreads[q.slot].dwThreadId == q.id) s.m_pThreads[q.slot] = ThreadEntry{};
  }

  std::unique_lock<std::timed_mutex> lock(s.m_stateMutex, kLockWait);
  if (!lock.owns_lock()) return;
  s.m_nThreads = -1;
  s.m_nRetire = 0;
  delete[] s.m_pFreeSlots;
  delete[] s.m_pTasks;
  delete[] s.m_pThreads;
  s.m_pFreeSlots = nullptr;
  s.m_pTasks = nullptr;
  s.m_pThreads = nullptr;
  s.m_bQueueOpen = false;
  ++s.m_nGeneration;
}

int CThreadPool::GetThreadCount() const {
  std::unique_lock<std::timed_mutex> lock(m_state->m_stateMutex, kLockWait);
  return m_state->m_nThreads;
}

int CThreadPool::GetTaskSlotCount() const {
  std::unique_lock<std::timed_mutex> lock(m_state->m_stateMutex, kLockWait);
  return m_state->m_pTasks ? m_state->m_nTaskSlots : 0;
}

int CThreadPool::GetQueuedCount() const {
  std::unique_lock<std::timed_mutex> lock(m_state->m_queueMutex, kLockWait);
  return static_cast<int>(m_state->m_queue.size());
}

CThreadPool* GetThreadPool() {
  static CThreadPool s_pool;
  return &s_pool;
}
