#pragma once
// Calendar arithmetic shared by the month calendar and the date-time picker (Gregorian, the
// years SYSTEMTIME can carry: 1601-30827).
#include <string>

#include "../CommonDialogDetail.h"
#include "commctrl.h"

namespace zwin::dt {

inline bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
inline int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[(m - 1) % 12];
}
// Days since 1601-01-01 (a Monday).
inline long DayNumber(int y, int m, int d) {
  // Shift so the year starts in March; then the leap day is the year's last day.
  int yy = y - (m <= 2);
  int mm = m <= 2 ? m + 9 : m - 3;
  long era = yy / 400;
  long yoe = yy - era * 400;
  long doy = (153 * mm + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 584694;  // 584694 = the number of 1601-01-01 in this count
}
inline long DayNumber(const SYSTEMTIME& st) { return DayNumber(st.wYear, st.wMonth, st.wDay); }
// 0 = Sunday, as SYSTEMTIME's wDayOfWeek.
inline int DayOfWeek(long dayNumber) { return int((dayNumber % 7 + 7 + 1) % 7); }
inline int DayOfWeek(int y, int m, int d) { return DayOfWeek(DayNumber(y, m, d)); }

inline bool ValidDate(const SYSTEMTIME& st) {
  return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
         st.wDay <= DaysInMonth(st.wYear, st.wMonth);
}
inline bool ValidTime(const SYSTEMTIME& st) {
  return st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

// A date only (time fields zero), with its day of the week filled.
inline SYSTEMTIME FromDayNumber(long n) {
  // Walk from an estimate; the loop runs at most a couple of times.
  int y = int(1601 + n / 366);
  while (DayNumber(y + 1, 1, 1) <= n) ++y;
  int m = 1;
  while (m < 12 && DayNumber(y, m + 1, 1) <= n) ++m;
  SYSTEMTIME st{};
  st.wYear = WORD(y);
  st.wMonth = WORD(m);
  st.wDay = WORD(n - DayNumber(y, m, 1) + 1);
  st.wDayOfWeek = WORD(DayOfWeek(n));
  return st;
}
inline SYSTEMTIME DateOnly(const SYSTEMTIME& st) { return FromDayNumber(DayNumber(st)); }
inline SYSTEMTIME Today() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return DateOnly(st);
}

// Compares date and time (day of the week ignored).
inline long long Key(const SYSTEMTIME& st) {
  return (((DayNumber(st) * 24LL + st.wHour) * 60 + st.wMinute) * 60 + st.wSecond) * 1000 + st.wMilliseconds;
}

// Moves the month by delta, keeping the day inside the new month.
inline SYSTEMTIME AddMonths(const SYSTEMTIME& st, int delta) {
  int idx = st.wYear * 12 + (st.wMonth - 1) + delta;
  SYSTEMTIME r = st;
  r.wYear = WORD(idx / 12);
  r.wMonth = WORD(idx % 12 + 1);
  if (r.wDay > DaysInMonth(r.wYear, r.wMonth)) r.wDay = WORD(DaysInMonth(r.wYear, r.wMonth));
  r.wDayOfWeek = WORD(DayOfWeek(r.wYear, r.wMonth, r.wDay));
  return r;
}

// Month and weekday names of the Chinese locales, in the program's code page.
inline std::string MonthName(int m) {
  static const char8_t* kNames[] = {u8"一月", u8"二月", u8"三月", u8"四月",   u8"五月",   u8"六月",
                                    u8"七月", u8"八月", u8"九月", u8"十月", u8"十一月", u8"十二月"};
  return zwin::SystemTextA(kNames[(m - 1) % 12]);
}
inline std::string ShortDayName(int dow) {
  static const char8_t* kNames[] = {u8"日", u8"一", u8"二", u8"三", u8"四", u8"五", u8"六"};
  return zwin::SystemTextA(kNames[dow % 7]);
}
inline std::string DayName(int dow) { return zwin::SystemTextA(u8"星期") + ShortDayName(dow); }
// The week's short name: 週 of Taiwan, 周 of the simplified edition.
inline std::string AbbrevDayName(int dow) { return zwin::SystemTextA(u8"週", u8"周") + ShortDayName(dow); }

// Set on the calendar a date-time picker drops, holding the picker: the picker keeps the
// capture and forwards the mouse, and the calendar's notifications go to it.
inline constexpr char kDropOwnerProp[] = "ZephMonthCalDropOwner";

}  // namespace zwin::dt

namespace zwin {
void RegisterMonthCalClass();  // MonthCal.cpp
}
