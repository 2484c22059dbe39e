/*
 * Implements date-times and spans on top of the DATE format, a count of days from 1899-12-30 with
 * the time as a fraction. Setters and the parser go through Join, which checks the fields and
 * builds the DATE; getters and formatting go through Split, which takes it apart again. Arithmetic
 * and comparison first convert to a linear scale, because a DATE before day zero carries its time
 * fraction with the wrong sign for adding. A status of valid, invalid or null travels with each
 * value and passes into results.
 */
#include "afxdisp.h"

#include <cctype>
#include <cmath>

#include "afxtime.h"
#include "zwin/FileTime.h"

namespace {

constexpr long kDay1970 = 25569;          // 1970-01-01 as a DATE day
constexpr double kMinDate = -657434.0;    // 100-01-01
constexpr double kMaxDate = 2958466.0;    // 10000-01-01, excluded
constexpr double kMaxDaysInSpan = 3615897.0;

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day last and keeps the month lengths in
  // one formula. January and February thus belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. The adjustment for negative years makes the division
  // round down instead of towards zero.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1899-12-30 the era is 4, yoe
  // 299, doy 304 and doe 109511, giving -25569; adding kDay1970 makes it DATE day 0.
  return era * 146097 + long(doe) - 719468;
}

// The inverse of DaysFromCivil: -25569 becomes 1899-12-30 again.
void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // Takes out the leap days counted so far, so that the division by 365 cannot land in the wrong
  // year at the end of a cycle.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  // mp is 0 for March and 11 for February; the last two months carry over into the next calendar
  // year, which the following line adds.
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// DATE values are not continuous below zero; arithmetic runs on a linear scale.
double DoubleFromDate(DATE dt) {
  if (dt >= 0) return dt;
  // Below zero the whole part counts days backwards while the fraction still counts time forwards.
  // 1899-12-29 06:00 is stored as -1.25 and becomes -0.75 here.
  double day = std::ceil(dt);
  return day - (dt - day);
}

DATE DateFromDouble(double value) {
  if (value >= 0) return value;
  // The inverse of DoubleFromDate: -0.75 rounds down to day -1 with 0.25 of a day left, which
  // gives -1.25.
  double day = std::floor(value);
  return day + (day - value);
}

bool InRange(DATE dt) { return dt >= kMinDate && dt < kMaxDate && !std::isnan(dt); }

struct Parts {
  int year, month, day, hour, minute, second;
  int dayOfWeek;  // 0 = Sunday
  int dayOfYear;  // 1 = January 1st
  long oleDay;    // days since 1899-12-30
  long secondOfDay;
};

// Breaks a DATE down, rounded to the nearest second.
bool Split(DATE dt, Parts& p) {
  if (!InRange(dt)) return false;
  // Rounding the whole value, not the fields, lets a carry run through: 23:59:59.6 becomes
  // 00:00:00 of the next day.
  double total = std::floor(DoubleFromDate(dt) * 86400.0 + 0.5);
  long day = long(std::floor(total / 86400.0));
  p.secondOfDay = long(total - double(day) * 86400.0);
  p.oleDay = day;
  CivilFromDays(day - kDay1970, p.year, p.month, p.day);
  // Rounding up can push the last instant of 9999 into year 10000, after InRange has accepted it.
  if (p.year < 100 || p.year > 9999) return false;
  p.hour = int(p.secondOfDay / 3600);
  p.minute = int(p.secondOfDay / 60 % 60);
  p.second = int(p.secondOfDay % 60);
  // The + 7 keeps the remainder positive for days before 1899-12-30. Day 0 gives 6, Saturday, and
  // day -1 gives 5, Friday.
  p.dayOfWeek = int(((day % 7) + 7 + 6) % 7);  // 1899-12-30 was a Saturday
  p.dayOfYear = int(day - (DaysFromCivil(p.year, 1, 1) + kDay1970)) + 1;
  return true;
}

bool Join(int y, int mo, int d, int h, int mi, int s, DATE& dt) {
  // The month is checked before DaysInMonth is called, because that function uses it as an array
  // index.
  if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 ||
      mi < 0 || mi > 59 || s < 0 || s > 59)
    return false;
  long day = DaysFromCivil(y, unsigned(mo), unsigned(d)) + kDay1970;
  double time = (h * 3600.0 + mi * 60.0 + s) / 86400.0;
  // Before day zero the time is subtracted, so day -1 at 06:00 becomes -1.25, the form
  // DoubleFromDate expects.
  dt = double(day) + (day >= 0 ? time : -time);
  return true;
}

struct tm ToTm(const Parts& p) {
  struct tm t = {};
  t.tm_year = p.year - 1900;
  t.tm_mon = p.month - 1;
  t.tm_mday = p.day;
  t.tm_hour = p.hour;
  t.tm_min = p.minute;
  t.tm_sec = p.second;
  t.tm_wday = p.dayOfWeek;
  t.tm_yday = p.dayOfYear - 1;
  t.tm_isdst = 0;
  return t;
}

const char kInvalid[] = "Invalid DateTime";

// Reads 1..maxDigits decimal digits; *digits gets how many were read.
bool ReadNumber(const char*& p, int maxDigits, int& value, int* digits = nullptr) {
  int n = 0;
  value = 0;
  while (isdigit((unsigned char)*p) && n < maxDigits) {
    value = value * 10 + (*p++ - '0');
    ++n;
  }
  if (digits) *digits = n;
  // A digit left over means the number was too long: "12345" with a limit of 4 fails. The pointer
  // has moved by then, so a caller that wants another try must restore it.
  return n > 0 && !isdigit((unsigned char)*p);
}

bool ParseTime(const char*& p, int& h, int& mi, int& s) {
  // Seconds are optional, so "7:05" reads as 7:05:00. Ranges are left to Join.
  s = 0;
  if (!ReadNumber(p, 2, h) || *p != ':') return false;
  ++p;
  if (!ReadNumber(p, 2, mi)) return false;
  if (*p == ':') {
    ++p;
    if (!ReadNumber(p, 2, s)) return false;
  }
  return true;
}

bool ParseDate(const char*& p, int& y, int& mo, int& d) {
  int digits = 0;
  // At least three year digits are required, so a two-digit first number is not taken as a year.
  // "12:30" fails here and can then be read as a time.
  if (!ReadNumber(p, 4, y, &digits) || digits < 3) return false;
  char sep = *p;
  if (sep != '/' && sep != '-') return false;
  ++p;
  if (!ReadNumber(p, 2, mo) || *p != sep) return false;
  ++p;
  return ReadNumber(p, 2, d);
}

void SkipSpaces(const char*& p) {
  while (*p == ' ' || *p == '\t') ++p;
}

}  // namespace

// --- COleDateTimeSpan ---

long long COleDateTimeSpan::TotalSeconds() const noexcept { return std::llround(m_span * 86400.0); }

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept {
  // The parts are simply added up and need not stay within their usual range: 36 hours makes 1.5
  // days.
  m_span = lDays + nHours / 24.0 + nMins / 1440.0 + nSecs / 86400.0;
  m_status = valid;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& s) const noexcept {
  COleDateTimeSpan r;
  // Null is tested before invalid, so null plus invalid gives null.
  if (m_status == null || s.m_status == null) {
    r.m_status = null;
  } else if (m_status != valid || s.m_status != valid) {
    r.m_status = invalid;
  } else {
    r.m_span = m_span + s.m_span;
    if (std::fabs(r.m_span) > kMaxDaysInSpan) r.m_status = invalid;
  }
  return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& s) const noexcept { return *this + (-s); }

CString COleDateTimeSpan::Format(LPCSTR pFormat) const {
  if (m_status == null) return CString();
  return CTimeSpan(GetDays(), GetHours(), GetMinutes(), GetSeconds()).Format(pFormat);
}

CString COleDateTimeSpan::Format(UINT nID) const {
  CString format;
  format.LoadString(nID);
  return Format(static_cast<LPCSTR>(format));
}

// --- COleDateTime ---

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(::time(nullptr)); }

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) noexcept {
  // The date word holds years since 1980, month and day in 7, 4 and 5 bits; the time word holds
  // hour, minute and two-second units in 5, 6 and 5. 0x5821 gives 44, 1 and 1, thus 2024-01-01. A
  // zero date has month 0 and comes out invalid.
  SetDateTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0x0F, wDosDate & 0x1F, wDosTime >> 11,
              (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2);
}

COleDateTime& COleDateTime::operator=(time_t timeSrc) noexcept {
  struct tm t;
  if (!localtime_r(&timeSrc, &t)) {
    m_status = invalid;
    return *this;
  }
  // The fields are local time, so the same time_t gives different values in different time zones.
  SetDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return *this;
}

// Milliseconds are dropped, as the OLE conversion does.
COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st) noexcept {
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& ft) noexcept {
  // Fractions of a second are dropped, and the result is local time because the time_t assignment
  // does the rest.
  return *this = time_t(zwin::FileTimeToUnix(ft).tv_sec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept {
  DATE dt = 0;
  if (Join(nYear, nMonth, nDay, nHour, nMin, nSec, dt)) {
    m_dt = dt;
    m_status = valid;
  } else {
    // m_dt keeps its former value here; only the status shows the failure.
    m_status = invalid;
  }
  return m_status;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const noexcept {
  Parts p;
  // On failure st is left untouched.
  if (m_status != valid || !Split(m_dt, p)) return false;
  st.wYear = WORD(p.year);
  st.wMonth = WORD(p.month);
  st.wDayOfWeek = WORD(p.dayOfWeek);
  st.wDay = WORD(p.day);
  st.wHour = WORD(p.hour);
  st.wMinute = WORD(p.minute);
  st.wSecond = WORD(p.second);
  st.wMilliseconds = 0;
  return true;
}

// Each getter splits the DATE again, so all fields come from the same rounding. A value that is
// not valid gives AFX_OLE_DATETIME_ERROR.
#define ZAFX_OLE_FIELD(name, expr)                                          \
  int COleDateTime::name() const noexcept {                                 \
    Parts p;                                                                \
    return m_status == valid && Split(m_dt, p) ? (expr) : AFX_OLE_DATETIME_ERROR; \
  }
ZAFX_OLE_FIELD(GetYear, p.year)
ZAFX_OLE_FIELD(GetMonth, p.month)
ZAFX_OLE_FIELD(GetDay, p.day)
ZAFX_OLE_FIELD(GetHour, p.hour)
ZAFX_OLE_FIELD(GetMinute, p.minute)
ZAFX_OLE_FIELD(GetSecond, p.second)
ZAFX_OLE_FIELD(GetDayOfWeek, p.dayOfWeek + 1)
ZAFX_OLE_FIELD(GetDayOfYear, p.dayOfYear)
#undef ZAFX_OLE_FIELD

bool COleDateTime::operator<(const COleDateTime& d) const noexcept {
  // Raw DATE values would sort the times within a day backwards before day zero: -1.75 is 18:00
  // and later than -1.25, 06:00 on the same day.
  return DoubleFromDate(m_dt) < DoubleFromDate(d.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const noexcept {
  COleDateTime r;
  if (m_status == null || span.m_status == COleDateTimeSpan::null) {
    r.m_status = null;
  } else if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
    r.m_status = invalid;
  } else {
    // Example across day zero: 0.25 minus half a day is -0.25 on the linear scale, which is stored
    // as -1.75, or 1899-12-29 18:00.
    r.m_dt = DateFromDouble(DoubleFromDate(m_dt) + span.m_span);
    if (!InRange(r.m_dt)) r.m_status = invalid;
  }
  return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const noexcept { return *this + (-span); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const noexcept {
  COleDateTimeSpan r;
  if (m_status == null || date.m_status == null) {
    r.m_status = COleDateTimeSpan::null;
  } else if (m_status != valid || date.m_status != valid) {
    r.m_status = COleDateTimeSpan::invalid;
  } else {
    r.m_span = DoubleFromDate(m_dt) - DoubleFromDate(date.m_dt);
  }
  return r;
}

bool COleDateTime::ParseDateTime(LPCSTR lpszDate, DWORD dwFlags, LCID) {
  // These defaults are DATE day zero, so a lone time such as "06:00" gives 0.25.
  int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
  bool ok = lpszDate != nullptr;
  if (ok) {
    const char* p = lpszDate;
    SkipSpaces(p);
    const char* start = p;
    if (ParseDate(p, y, mo, d)) {
      const char* afterDate = p;
      SkipSpaces(p);
      // A time must be separated from the date by blanks. Other text directly after the date stays
      // unread and fails the end check below.
      if (p != afterDate && *p && !ParseTime(p, h, mi, s)) ok = false;
    } else {
      // The failed ParseDate may have overwritten the date fields and moved p, so both are reset
      // before the text is tried as a time.
      y = 1899, mo = 12, d = 30;
      p = start;
      ok = ParseTime(p, h, mi, s);
    }
    SkipSpaces(p);
    ok = ok && *p == '\0';
  }
  if (ok) {
    if (dwFlags & VAR_DATEVALUEONLY) h = mi = s = 0;
    if (dwFlags & VAR_TIMEVALUEONLY) y = 1899, mo = 12, d = 30;
    ok = SetDateTime(y, mo, d, h, mi, s) == valid;
  }
  if (!ok) {
    m_dt = 0;
    m_status = invalid;
  }
  return ok;
}

CString COleDateTime::Format(DWORD dwFlags, LCID) const {
  Parts p;
  if (m_status == null) return CString();
  if (m_status != valid || !Split(m_dt, p)) return CString(kInvalid);
  // Day zero stands for "no date" and midnight for "no time", so each part is left out when empty.
  // If both are, 00:00:00 is shown. With both flags set, the time-only flag wins.
  bool showDate = p.oleDay != 0;
  bool showTime = p.secondOfDay != 0 || !showDate;
  if (dwFlags & VAR_DATEVALUEONLY) showDate = true, showTime = false;
  if (dwFlags & VAR_TIMEVALUEONLY) showDate = false, showTime = true;
  const char* format = showDate && showTime ? "%Y/%m/%d %H:%M:%S" : showDate ? "%Y/%m/%d" : "%H:%M:%S";
  return zafx::FormatTm(format, ToTm(p));
}

CString COleDateTime::Format(LPCSTR lpszFormat) const {
  Parts p;
  if (m_status == null) return CString();
  if (m_status != valid || !Split(m_dt, p)) return CString(kInvalid);
  return zafx::FormatTm(lpszFormat, ToTm(p));
}
