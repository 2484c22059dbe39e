#pragma once
// The data server's clock without asking the quote service at every request:
// the difference to the local clock, re-read at most every 300 seconds (and
// whenever the local clock went back before the last reading). While the
// server's time is unknown (before the data login) every request asks again,
// and the server's own second ticks set it, so one server time is shown.
#include <afxwin.h>

#include <ctime>
#include <functional>

class CServerClock {
 public:
  // Where the times come from (unset: the local clock and the quote service's
  // server date yyyymmdd and time hhmmss).
  struct Sources {
    std::function<time_t()> localNow;
    std::function<int()> serverDate;
    std::function<int()> serverTime;
  };
  CServerClock();
  explicit CServerClock(Sources sources);

  // Update, then the server time, or the local time while the server's is unknown.
  time_t GetServerTime(BOOL bForce);
  void Update(BOOL bForce);
  void Synchronise();
  // The server's time told by its tick (date yyyymmdd, time hhmmss); returns it.
  time_t Tell(int nDate, int nTime);

  time_t GetLocalNow() const { return m_localNow; }
  time_t GetOffset() const { return m_offset; }
  time_t GetServerNow() const { return m_serverNow; }
  time_t GetLastSync() const { return m_lastSync; }

  static const int kSyncSeconds = 300;
  // The local time of a date yyyymmdd and a time hhmmss (daylight saving as the system has it).
  static time_t TimeOf(int nDate, int nTime);

 private:
  time_t LocalNow() const;
  Sources m_src;
  time_t m_localNow = 0;
  time_t m_offset = 0;
  time_t m_serverNow = 0;  // 0: unknown
  time_t m_lastSync = 0;
};

// The period dialog of the page windows' timer: 3 to 180 seconds and one of two modes.
class CIntervalDlg : public CDialog {
 public:
  enum { IDD = 25183 };
  static const int kMin = 3, kMax = 180;
  CIntervalDlg(CWnd* pParent, int nMode, int nPeriod);

  int m_nMode;
  int m_nPeriod;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
