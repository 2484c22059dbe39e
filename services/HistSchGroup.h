#pragma once
// The history-download schedule's tree: an exchange (its rest days and
// holidays) holds symbol types, a type holds schedule groups (one daily
// window of downloads of that type), a group holds its TA items (a data set
// of the service and the frequency types fetched for it). The shape changes
// only on the main thread while the scheduler thread is stopped; what the
// threads share (window, policy, worker, last duties, queue link) is guarded.
#include <afxwin.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "MutexValue.h"

class CHistExch;
class CHistSymType;
class CHistSchGroup;
class CHistScheduler;
class CHistDownloadThread;
class CHistExeQueue;

class CHistSchTA {
 public:
  virtual ~CHistSchTA() = default;
  int m_nID = 0;
  std::vector<BYTE> m_freqTypes;
  CHistSchGroup* m_pGroup = nullptr;  // the owner
  CMutexValue m_lastDuty{-1};         // completion of its last download; -1 never
  // "exchange,type,group,TA,<frequency types without separator>" ("HistLastDuty").
  CString GetEntryName() const;
};

class CHistSchGroup : public CPtrArray {
 public:
  CHistSchGroup() = default;
  // Leaves the queue, stops its worker and waits for its thread, deletes the items.
  ~CHistSchGroup() override;
  CHistSchGroup(const CHistSchGroup&) = delete;
  CHistSchGroup& operator=(const CHistSchGroup&) = delete;

  CString m_strName;
  int m_nID = 0;
  int m_nOrder = 0;
  int m_nDefault = 0;
  time_t m_tDefaultStart = -1;
  int m_nDefaultDuration = 0;
  CHistSymType* m_pParent = nullptr;     // not owned
  CHistScheduler* m_pScheduler = nullptr;  // the schedule it was loaded into; null alone
  int m_nRow = -1;                        // the schedule window's row
  std::atomic<int> m_nProgressTotal{0};   // written by the worker before it posts
  std::atomic<int> m_nProgressDone{0};
  std::atomic<CHistExeQueue*> m_pQueue{nullptr};  // set under the queue's lock

  // Owned items.
  void AddItem(CHistSchTA* pItem);
  CHistSchTA* GetItem(int i) const { return static_cast<CHistSchTA*>(GetAt(i)); }
  void ClearItems();

  // 0 the queue's download runs, 4 queued, 3 off, 2 done today, 1 waiting.
  int GetState() const;
  time_t GetNextRun() const;
  int GetDuration() const;
  int GetPolicy() const;
  // The latest completion of the items; -1 when one never completed or there are none.
  time_t GetLastDuty() const;
  int IsManualRunning() const;
  // Stores the window and writes it ("HistSchTime", "%H:%M-%H:%M").
  void SetWindow(time_t tStart, int nDuration);
  // Stores 1 or 0 and writes it ("HistPolicy"); 1.
  int SetPolicy(int nPolicy);
  // The window and policy as loaded, nothing written.
  void LoadWindow(time_t tStart, int nDuration);
  void LoadPolicy(int nPolicy);
  // "HH:MM-HH:MM" from today (an end before the start ends the next day),
  // moved on to the first day the exchange fetches whose window has not
  // ended; 0 when the text holds no two times.
  int ParseWindow(LPCSTR lpszText, time_t& tStart, int& nDuration) const;
  // The next run a day later, past holidays and rest days.
  void AdvanceNextRun();
  // A periodic (1) or stopping (0) tick of the scheduler thread.
  void Tick(int nPeriodic);

  // A new worker for the group's download, started with pOwner; 0 when the
  // group has no symbol type with an exchange or the thread did not start.
  int StartDownload(CWnd* pOwner, int nManual);
  void CancelDownload();
  std::shared_ptr<CHistDownloadThread> GetDownload() const;
  // The worker of that serial (its done notice): the group forgets it; null
  // when the group's worker is another.
  std::shared_ptr<CHistDownloadThread> TakeDownload(int nSerial);

  // "exchange,type,group": the group's registry entry name.
  CString GetEntryName() const;
  // The ids of exchange, type and group in one value: the lParam of the notices.
  LPARAM GetKey() const;
  static LPARAM MakeKey(int nExch, int nType, int nGroup);
  CHistExch* GetExch() const;

  // The clock the schedule runs on (tests step their own; null: time()).
  static void SetClock(std::function<time_t()> clock);
  static time_t Now();

 private:
  mutable std::mutex m_lock;
  time_t m_tNextRun = -1;
  int m_nDuration = 0;
  int m_nPolicy = 0;
  std::shared_ptr<CHistDownloadThread> m_pDownload;
};

class CHistSymType {
 public:
  CString m_strName;
  CString m_strText;  // the sub-type handed to the service
  int m_nID = 0;
  int m_nOrder = 0;
  CHistExch* m_pParent = nullptr;  // not owned
  std::map<WORD, std::unique_ptr<CHistSchGroup>> m_groups;

  void Clear() { m_groups.clear(); }
  void Tick(int nPeriodic);
  void Collect(CPtrArray* pArray) const;
};

class CHistExch {
 public:
  CString m_strName;
  int m_nID = 0;
  int m_nOrder = 0;
  std::vector<int> m_restDays;     // 1 = Sunday .. 7 = Saturday
  std::vector<time_t> m_holidays;  // local dates (any time of the day); -1 ignored
  std::map<WORD, std::unique_ptr<CHistSymType>> m_types;

  BOOL IsHoliday(time_t t) const;
  BOOL IsRestDay(time_t t) const;
  // "1,7": appended as rest days.
  void ParseWeekDays(LPCSTR lpszText);
  // "20270101,20270128": appended as local dates at 00:00 (-1 for a bad date).
  void ParseHolidays(LPCSTR lpszText);
  void Clear() { m_types.clear(); }
  // Periodic ticks skip the exchange's rest days and holidays; stopping ones never.
  void Tick(int nPeriodic);
  void Collect(CPtrArray* pArray) const;
};

class CHistExchMap {
 public:
  std::map<WORD, std::unique_ptr<CHistExch>> m_exchanges;
  void Clear() { m_exchanges.clear(); }
  void Tick(int nPeriodic);
  void Collect(CPtrArray* pArray) const;
};

// The children of a node (exchange map, exchange, symbol type) by their display order, stable.
template <class T, class Node>
std::vector<T*> SortedHistChildren(const Node& node) {
  CPtrArray all;
  node.Collect(&all);
  std::vector<T*> out;
  for (INT_PTR i = 0; i < all.GetSize(); i++) out.push_back(static_cast<T*>(all[i]));
  std::stable_sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->m_nOrder < b->m_nOrder; });
  return out;
}
