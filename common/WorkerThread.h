#pragma once
// The base of a one-shot background job that reports to a window: Start runs
// Run on a thread of its own, the job polls the stop flag between its steps,
// and the owner learns of the end through WM_WORKER_DONE (wParam 1 ended by
// itself, 0 stopped). No thread is killed: a job that outlives Stop's wait is
// left to return, and posts its own stop notice then. The owner deletes the
// object on the notice; the destructor joins the (ended) thread.
#include <afxwin.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "MutexValue.h"

constexpr UINT WM_WORKER_DONE = WM_USER + 423;

class CWorkerThread {
 public:
  CWorkerThread() = default;
  virtual ~CWorkerThread();
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;

  // pOwner may be null (nothing is posted then). Nonzero when the thread started.
  virtual int Start(CWnd* pOwner);
  // Sets the stop flag and waits for the thread up to the bound; posts
  // WM_WORKER_DONE (0, StopParam()) now, or when a late job returns.
  virtual void Stop();

  int IsStopRequested() const { return m_stop.Get(); }
  // TRUE once Run returned, or when no thread was started.
  BOOL HasEnded() const;
  // Joins the thread (a derived job's destructor, before its members go; an owner that must outlive it).
  void WaitForEnd();
  HWND GetOwnerWnd() const { return m_hOwner; }
  // The wait of Stop (15 s).
  void SetStopWaitMs(DWORD nMs) { m_nStopWaitMs = nMs; }

 protected:
  // The job, on its thread. The base posts WM_WORKER_DONE (1, 0).
  virtual void Run();
  // lParam of the stop notice.
  virtual LPARAM StopParam() { return 0; }
  void PostToOwner(WPARAM wParam, LPARAM lParam) const;

  CMutexValue m_stop{0};

 private:
  void ThreadMain();

  std::thread m_thread;
  std::mutex m_joinLock;
  HWND m_hOwner = nullptr;
  DWORD m_nStopWaitMs = 15000;
  mutable std::mutex m_lock;  // guards the flags below
  std::condition_variable m_endedCv;
  bool m_bStarted = false;
  bool m_bEnded = false;
  bool m_bLeft = false;  // Stop gave up waiting: the thread posts the stop notice
  LPARAM m_leftParam = 0;
};
