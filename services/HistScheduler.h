#pragma once
// The history download scheduler: the schedule loaded from the configuration
// document and the registry, a thread that ticks the groups every 5 seconds,
// the execution queue that runs one group's download at a time, and the
// download worker. The workers report to the schedule's window with
// WM_WORKER_DONE (wParam 1 ended, 0 stopped; lParam the group's key and the
// worker's serial) and
// WM_HISTSCH_PROGRESS (wParam the key; lParam 1 total set, 0 one more step).
// Row refreshes asked from the scheduler thread are posted as
// WM_HISTSCH_REFRESH (wParam the key, lParam the mode): the thread never
// sends to a window.
#include <afxwin.h>

#include <list>
#include <mutex>
#include <thread>

#include "HistSchGroup.h"
#include "WorkerThread.h"

class CXmlDoc;

constexpr UINT WM_HISTSCH_PROGRESS = WM_USER + 425;
constexpr UINT WM_HISTSCH_REFRESH = WM_USER + 426;

// First in, first out: Add puts a group at the head, RunNext starts the tail's download.
class CHistExeQueue {
 public:
  explicit CHistExeQueue(CHistScheduler* pScheduler) : m_pScheduler(pScheduler) {}
  void Add(CHistSchGroup* pGroup);
  // Only a queued group; then the next one runs.
  void Remove(CHistSchGroup* pGroup);
  void RunNext();
  // Unlinks a group without running the next (its destruction).
  void Drop(CHistSchGroup* pGroup);
  // Unlinks every group (a reload).
  void Clear();
  int GetCount() const;

 private:
  CHistScheduler* m_pScheduler;
  mutable std::recursive_mutex m_lock;  // the list and the groups' links; held while a download starts
  std::list<CHistSchGroup*> m_list;
};

class CHistDownloadThread : public CWorkerThread {
 public:
  // The market-data service's back-history calls; tests put their own.
  class Service {
   public:
    virtual ~Service() = default;
    virtual BOOL Create(int nExch, int nType, int nTA, int nFreq, const char* lpszText, void** ppObj, int& nSteps,
                        const char* lpszSubType);
    virtual BOOL Exec(void* pObj, int nStep);
    virtual BOOL Abort(void* pObj);
    virtual void Release(void* pObj);
  };
  // Not owned; null puts the service's back.
  static void SetService(Service* pService);

  ~CHistDownloadThread() override;
  // Sets the flag, aborts the service's current object, then the bounded wait.
  void Stop() override;

  CMutexValue m_manual{0};
  // Tells this worker's done notice from an earlier worker's of the same group.
  const int m_nSerial = NextSerial();
  // The done notice's lParam: the group's key with the serial in bits 48-63.
  LPARAM DoneParam() const;
  CString m_strSubType;
  int m_nExchID = -1;
  int m_nTypeID = -1;
  CHistSchGroup* m_pGroup = nullptr;

 protected:
  void Run() override;
  LPARAM StopParam() override { return DoneParam(); }

 private:
  static int NextSerial();
  void SetObject(void* pObj);
  void Post(UINT nMsg, WPARAM wParam, LPARAM lParam) const;

  std::mutex m_objLock;  // the service object, aborted from the stopping thread
  void* m_pObj = nullptr;
};

class CHistScheduler {
 public:
  CHistScheduler();
  virtual ~CHistScheduler();
  CHistScheduler(const CHistScheduler&) = delete;
  CHistScheduler& operator=(const CHistScheduler&) = delete;

  // The window the workers report to and whose rows are refreshed; null: none.
  void SetView(CWnd* pView) { m_pView = pView; }
  CWnd* GetView() const { return m_pView; }
  // The file read when the configuration document is not available (the
  // installed-applications record's CfgFile, in the install folder).
  void SetCfgFileName(const CString& strName) { m_strCfgFile = strName; }

  // Rebuilds the tree from the configuration document and the registry; the
  // thread must be stopped. A named file that cannot be read gives an empty
  // schedule (logged).
  BOOL Load();
  BOOL LoadFrom(const CXmlDoc& doc);
  BOOL Start();
  // A stopping tick (cancels the running downloads), then ends the thread.
  void Stop();
  BOOL IsRunning() const { return m_thread.joinable(); }

  CHistExchMap& GetExchMap() { return m_exchMap; }
  CHistExeQueue& GetQueue() { return m_queue; }
  CHistSchGroup* FindGroup(LPARAM key) const;
  // Posts WM_HISTSCH_REFRESH to the view.
  void RefreshGroup(CHistSchGroup* pGroup, int nMode) const;
  // One tick of the exchange map (the thread's; tests call it on their clock).
  void Tick(int nPeriodic) { m_exchMap.Tick(nPeriodic); }
  // The done notice of a group's worker, on the main thread: a scheduled
  // download leaves the queue (the next runs) and moves the next run on;
  // the worker is deleted and the progress cleared. The group (and whether
  // the download was the user's), or null when dropped (no such group now,
  // or the notice is not its worker's).
  CHistSchGroup* OnWorkerDone(LPARAM lParam, int* pManual = nullptr);

  // The wait between ticks (5 s).
  void SetTickMs(DWORD nMs) { m_nTickMs = nMs; }

 private:
  void ThreadMain();
  void Clear();

  CHistExeQueue m_queue;
  CHistExchMap m_exchMap;
  CWnd* m_pView = nullptr;
  CString m_strCfgFile;
  HANDLE m_hTermEvent = nullptr;
  std::thread m_thread;
  DWORD m_nTickMs = 5000;
};
