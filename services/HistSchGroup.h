#pragma once
// The history-download schedule's tree, the least the time-range dialog
// uses of it: an exchange (its rest days and holidays), a symbol type under
// it, and the schedule group (one scheduled download of that type) with its
// window (next run and duration), default window, on/off policy and state.
// The window and policy are read and written from the schedule's worker and
// the dialogs, so they are guarded.
#include <afxcoll.h>

#include <ctime>
#include <mutex>
#include <vector>

class CHistExch {
 public:
  CString m_strName;
  int m_nID = 0;
  std::vector<int> m_restDays;  // 1 = Sunday .. 7 = Saturday
  std::vector<time_t> m_holidays;  // local dates (any time of the day); -1 ignored
  BOOL IsHoliday(time_t t) const;
  BOOL IsRestDay(time_t t) const;
};

class CHistSymType {
 public:
  CString m_strName;
  int m_nID = 0;
  CHistExch* m_pParent = nullptr;  // not owned
};

class CHistSchGroup : public CPtrArray {
 public:
  CString m_strName;
  int m_nID = 0;
  int m_nOrder = 0;
  int m_nDefault = 0;
  time_t m_tDefaultStart = -1;
  int m_nDefaultDuration = 0;
  CHistSymType* m_pParent = nullptr;  // not owned

  // 0 the queue's download runs, 4 queued, 3 off, 2 done today, 1 waiting.
  int GetState() const;
  time_t GetNextRun() const;
  int GetDuration() const;
  int GetPolicy() const;
  // The latest completion of the group's downloads; -1 when none completed.
  time_t GetLastDuty() const;
  void SetLastDuty(time_t t);
  // Stores the window and writes it ("HistSchTime", "%H:%M-%H:%M").
  void SetWindow(time_t tStart, int nDuration);
  // Stores 1 or 0 and writes it ("HistPolicy"); 1.
  int SetPolicy(int nPolicy);
  // "HH:MM-HH:MM" from today (an end before the start ends the next day),
  // moved on to the first day the exchange fetches whose window has not
  // ended; 0 when the text holds no time.
  int ParseWindow(LPCSTR lpszText, time_t& tStart, int& nDuration) const;
  // The next run a day later, past holidays and rest days.
  void AdvanceNextRun();
  // "exchange,type,group": the group's registry entry name.
  CString GetEntryName() const;
  CHistExch* GetExch() const { return m_pParent ? m_pParent->m_pParent : nullptr; }

 private:
  mutable std::mutex m_lock;
  time_t m_tNextRun = -1;
  int m_nDuration = 0;
  int m_nPolicy = 0;
  time_t m_tLastDuty = -1;
};
