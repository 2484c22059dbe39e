/*
 * Does date arithmetic by turning eight-digit texts into day numbers and back, and on top of it
 * divides a window of 31 days between headlines and history. SplitDate guards each public
 * function, so a text that is no date never reaches the arithmetic. Nothing is kept between calls.
 */
#include "TickNewsDates.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kWindowDays = 31;

BOOL SplitDate(const CString& strDate, int& y, int& m, int& d) {
  // 20240305 splits into 2024, 3 and 5; "0" or an empty text gives year 0 and fails.
  const long n = std::strtol(strDate, nullptr, 10);
  y = static_cast<int>(n / 10000);
  m = static_cast<int>(n / 100 % 100);
  d = static_cast<int>(n % 100);
  return y > 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Days since 1970-01-01 of a civil date (the calendar's own count, no time zone).
long DaysOf(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysOf: both use the same shift of 719468, so day 0 gives 19700101.
CString DateOfDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  CString text;
  text.Format("%.4d%.2d%.2d", y, m, d);
  return text;
}
}  // namespace

CString TickNewsPreviousDay(const CString& strDate) {
  int y, m, d;
  if (!SplitDate(strDate, y, m, d)) return strDate;
  return DateOfDays(DaysOf(y, m, d) - 1);
}

int TickNewsDaysBetween(const CString& strFrom, const CString& strTo) {
  int y1, m1, d1, y2, m2, d2;
  if (!SplitDate(strFrom, y1, m1, d1) || !SplitDate(strTo, y2, m2, d2)) return -1;
  return static_cast<int>(DaysOf(y2, m2, d2) - DaysOf(y1, m1, d1));
}

BOOL ComputeTickNewsRange(CTickNewsRange& range, const CString& strEnd, const CString& strNewsStart) {
  range.strEnd = range.strHeadStart = range.strHeadEnd = range.strHistStart = strEnd;
  range.nHistDays = kWindowDays;
  int y, m, d;
  if (!SplitDate(strEnd, y, m, d)) return FALSE;
  CString start = strNewsStart;
  int h = TickNewsDaysBetween(start, strEnd);
  // A start after the end is no start either.
  if (h < 0) start = strEnd, h = 0;
  range.strHeadEnd = strEnd;
  // With the end 20240331 and the start 20240325, h is 6: the headlines cover 7 days, and the
  // history gets the other 24, ending on 20240324.
  if (h < kWindowDays) {
    range.strHistStart = TickNewsPreviousDay(start);
    range.nHistDays = kWindowDays - 1 - h;
    range.strHeadStart = start == strEnd ? strEnd : start;
    return TRUE;
  }
  if (h == kWindowDays) {
    range.strHeadStart = start;
  } else {
    CString from = strEnd;
    // 30 steps back, since the end date itself is the 31st day.
    for (int i = 0; i < kWindowDays - 1; i++) from = TickNewsPreviousDay(from);
    range.strHeadStart = from;
  }
  range.nHistDays = 0;
  range.strHistStart.Empty();
  return TRUE;
}
