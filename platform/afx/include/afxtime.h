#pragma once
// CTime and CTimeSpan: seconds on a 64-bit time_t, broken down in local time
// (or UTC for the *Gmt forms) by the C library.
#include <windows.h>

#include <ctime>

#include "afxstr.h"

// <windows.h> on Windows defines GetCurrentTime() as GetTickCount(); the class
// library's classes have a member of that name.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class CTimeSpan {
 public:
  CTimeSpan() noexcept = default;
  CTimeSpan(time_t time) noexcept : m_timeSpan(time) {}
  CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept { SetTimeSpan(lDays, nHours, nMins, nSecs); }

  void SetTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept {
    m_timeSpan = nSecs + 60 * (nMins + 60 * (nHours + time_t(24) * lDays));
  }

  LONGLONG GetDays() const noexcept { return m_timeSpan / (24 * 3600); }
  LONGLONG GetTotalHours() const noexcept { return m_timeSpan / 3600; }
  LONG GetHours() const noexcept { return LONG(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const noexcept { return m_timeSpan / 60; }
  LONG GetMinutes() const noexcept { return LONG(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const noexcept { return m_timeSpan; }
  LONG GetSeconds() const noexcept { return LONG(GetTotalSeconds() - GetTotalMinutes() * 60); }
  time_t GetTimeSpan() const noexcept { return m_timeSpan; }

  CTimeSpan operator+(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
  CTimeSpan operator-(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
  CTimeSpan& operator+=(CTimeSpan span) noexcept { m_timeSpan += span.m_timeSpan; return *this; }
  CTimeSpan& operator-=(CTimeSpan span) noexcept { m_timeSpan -= span.m_timeSpan; return *this; }
  bool operator==(CTimeSpan span) const noexcept { return m_timeSpan == span.m_timeSpan; }
  bool operator!=(CTimeSpan span) const noexcept { return m_timeSpan != span.m_timeSpan; }
  bool operator<(CTimeSpan span) const noexcept { return m_timeSpan < span.m_timeSpan; }
  bool operator>(CTimeSpan span) const noexcept { return m_timeSpan > span.m_timeSpan; }
  bool operator<=(CTimeSpan span) const noexcept { return m_timeSpan <= span.m_timeSpan; }
  bool operator>=(CTimeSpan span) const noexcept { return m_timeSpan >= span.m_timeSpan; }

  // %D total days, %H hours (00-23), %M minutes, %S seconds, %% a percent sign.
  CString Format(LPCSTR pszFormat) const;
  CString Format(UINT nFormatID) const;

 private:
  time_t m_timeSpan = 0;
};

class CTime {
 public:
  static CTime GetCurrentTime() noexcept;
  // TRUE when the FILETIME can be shown as a local date.
  static BOOL IsValidFILETIME(const FILETIME& ft) noexcept;

  CTime() noexcept = default;
  CTime(time_t time) noexcept : m_time(time) {}
  // Local time; nDST < 0 lets the C library decide daylight saving. Fields out
  // of range carry over as mktime carries them; an unrepresentable time is -1.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1) noexcept;
  CTime(WORD wDosDate, WORD wDosTime, int nDST = -1) noexcept;
  // A local SYSTEMTIME; years before 1900 give the time 0.
  CTime(const SYSTEMTIME& st, int nDST = -1) noexcept;
  // A FILETIME (UTC), shown in local time; years before 1900 give the time 0.
  CTime(const FILETIME& ft, int nDST = -1) noexcept;

  CTime& operator=(time_t time) noexcept { m_time = time; return *this; }
  CTime& operator+=(CTimeSpan span) noexcept { m_time += span.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan span) noexcept { m_time -= span.GetTimeSpan(); return *this; }
  CTimeSpan operator-(CTime time) const noexcept { return CTimeSpan(m_time - time.m_time); }
  CTime operator-(CTimeSpan span) const noexcept { return CTime(m_time - span.GetTimeSpan()); }
  CTime operator+(CTimeSpan span) const noexcept { return CTime(m_time + span.GetTimeSpan()); }
  bool operator==(CTime time) const noexcept { return m_time == time.m_time; }
  bool operator!=(CTime time) const noexcept { return m_time != time.m_time; }
  bool operator<(CTime time) const noexcept { return m_time < time.m_time; }
  bool operator>(CTime time) const noexcept { return m_time > time.m_time; }
  bool operator<=(CTime time) const noexcept { return m_time <= time.m_time; }
  bool operator>=(CTime time) const noexcept { return m_time >= time.m_time; }

  // Broken-down time into *ptm (a per-thread buffer when ptm is NULL); NULL
  // when the time cannot be broken down.
  struct tm* GetGmtTm(struct tm* ptm = NULL) const noexcept;
  struct tm* GetLocalTm(struct tm* ptm = NULL) const noexcept;
  bool GetAsSystemTime(SYSTEMTIME& st) const noexcept;

  time_t GetTime() const noexcept { return m_time; }
  // Local fields; 0 when the time cannot be broken down.
  int GetYear() const noexcept;
  int GetMonth() const noexcept;
  int GetDay() const noexcept;
  int GetHour() const noexcept;
  int GetMinute() const noexcept;
  int GetSecond() const noexcept;
  int GetDayOfWeek() const noexcept;  // 1 = Sunday

  // strftime codes with the Microsoft C library's forms: '#' drops leading
  // zeros (%#d) or picks the long form (%#c, %#x); %c, %x, %X are the "C"
  // locale's 12/18/26 13:30:05.
  CString Format(LPCSTR pszFormat) const;
  CString FormatGmt(LPCSTR pszFormat) const;
  CString Format(UINT nFormatID) const;
  CString FormatGmt(UINT nFormatID) const;

 private:
  time_t m_time = 0;
};

namespace zafx {
// strftime with the Microsoft C library's format dialect (see CTime::Format).
CString FormatTm(LPCSTR pszFormat, const struct tm& tmValue);
}  // namespace zafx
