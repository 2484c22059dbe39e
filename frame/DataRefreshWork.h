#pragma once
// The work of the data re-download dialog on a thread of its own: a refresh
// session with the quote service running one page's choice (the settings
// flags, the exchanges' symbols or the groups), its result posted as 1447 to
// a window. The state is shared with the thread, so a worker that outlives
// an abort touches nothing freed.
#include <windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#define WM_DATA_REFRESH_RESULT (WM_USER + 423)  // 1447: wParam 1 done, 0 failed, 2 progress

struct DataRefreshJob {
  enum Kind { kSettings = 0, kExchanges = 1, kGroups = 2 };
  int nKind = kSettings;
  int nFlags = 0;               // settings and groups: the flag mask
  std::vector<int> exchanges;   // exchanges: the chosen ids
  HWND hNotify = NULL;          // where 1447 goes

  // Set from the window's thread; the worker reads it between exchanges.
  void SetAborted(bool b) {
    std::lock_guard<std::mutex> g(lock);
    aborted = b;
  }
  bool IsAborted() {
    std::lock_guard<std::mutex> g(lock);
    return aborted;
  }

  std::mutex lock;
  bool aborted = false;
  bool finished = false;
  BOOL result = FALSE;
  std::condition_variable ended;
};

// The page's work inside an open refresh session; TRUE when all of it was done.
BOOL RunDataRefreshWork(DataRefreshJob& job);

class CDataRefreshWorker {
 public:
  CDataRefreshWorker() = default;
  ~CDataRefreshWorker();
  CDataRefreshWorker(const CDataRefreshWorker&) = delete;
  CDataRefreshWorker& operator=(const CDataRefreshWorker&) = delete;

  // Starts the thread: session begin, the work, session end, 1447 posted.
  BOOL Start(std::shared_ptr<DataRefreshJob> job);
  BOOL IsRunning() const { return m_thread.joinable(); }
  // Sets the abort flag, tells the quote service and waits up to nWaitMs.
  // FALSE when the worker still runs: it is then failed (its own result is
  // never posted), and joined by a thread of its own once it ends.
  BOOL Abort(DWORD nWaitMs = 30000);
  // After 1447: the finished thread joined.
  void Join();

 private:
  std::shared_ptr<DataRefreshJob> m_job;
  std::thread m_thread;
};
