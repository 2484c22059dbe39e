#pragma once
// The program-wide pool of worker threads, each with a thread message loop,
// that run C-style callbacks from one shared queue in the order queued.
//
// Both locks are private to the process (another process of the program must
// not stall this one), and every wait on them is bounded to 120 s; a call
// that times out touches none of the data the lock guards. No worker is ever
// killed: Stop asks every worker to quit and joins them, up to 60 s in all;
// one still busy then is left to end by itself (it holds its own reference
// to the pool's state).
#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>

// Thread messages of the pool.
#define WM_THREADPOOL_WAKE (WM_USER + 200)  // 1224: a change of the thread count
#define WM_THREADPOOL_TASK (WM_USER + 201)  // 1225: a task was queued

// Plain C calling convention (the only one on this platform).
typedef void (*PFN_THREADTASK)(ULONG_PTR pUserData, ULONG_PTR nArg);

struct ThreadTask {
  ULONG_PTR pUserData;         // first argument of the callback
  PFN_THREADTASK pfnCallback;  // may be null: the task does nothing
  ULONG_PTR nArg;              // second argument
  UINT nSlot;                  // written by the pool
};

struct ThreadEntry {
  HANDLE hThread;
  DWORD dwThreadId;
  BOOL bExit;  // this worker must leave
};

class CThreadPool {
 public:
  CThreadPool();
  ~CThreadPool();  // Stop
  CThreadPool(const CThreadPool&) = delete;
  CThreadPool& operator=(const CThreadPool&) = delete;

  // Sizes the pool: nThreads workers of at most nMaxThreads, nTaskSlots task
  // slots (used when the tables are first made). FALSE when nThreads is not
  // positive or above the maximum, or when the state lock cannot be had.
  BOOL SetThreadCount(int nThreads, int nMaxThreads, int nTaskSlots);
  // The same sizes, taken at the first task queued or at StartSized,
  // whichever comes first: a start that needs no worker yet does not wait for
  // the first one to run.
  void SetThreadCountAtFirstTask(int nThreads, int nMaxThreads, int nTaskSlots);
  // The sizes given for later, now; TRUE when none were waiting.
  BOOL StartSized();
  // Copies the task's first three fields and queues it. FALSE for a null
  // task or before SetThreadCount.
  BOOL QueueTask(const ThreadTask* pTask);
  // Ends the workers (after their current tasks), returns once they have
  // ended, and frees the tables.
  void Stop();
  // Drops the tasks not yet started.
  void Reset();

  int GetThreadCount() const;  // live workers; -1 never started or stopped
  int GetTaskSlotCount() const;
  int GetQueuedCount() const;

  struct State;

 private:
  std::shared_ptr<State> m_state;  // shared with the workers
  // The sizes for later; cleared only once they are taken, so a task queued
  // meanwhile waits for them.
  std::mutex m_laterLock;
  std::atomic<bool> m_bSizeLater{false};
  int m_nLater[3] = {};
};

// The program's pool; the application sizes it at start-up and stops it at exit.
CThreadPool* GetThreadPool();
