// Tick counts, clocks, FILETIME/SYSTEMTIME conversions and time zones (from the
// C library's zone, re-read on every call so a changed TZ is seen).
#include <cstring>
#include <ctime>
#include <string>

#include "errhandlingapi.h"
#include "sysinfoapi.h"
#include "winerror.h"
#include "zwin/FileTime.h"

namespace {

// Everything here goes through one unit, 100-nanosecond ticks since 1601 in a uint64_t: calendar
// fields enter through ToTicks and leave through FromTicks, both built on a pair of day-count
// functions. Local-time calls add a signed number of seconds with ShiftTicks, taken from the C
// library zone by OffsetAt or from a caller's rules by BiasAt. GetTimeZoneInformation goes the
// other way and searches the C library zone for this year's changes to write them as rules.
// Callers run tzset before OffsetAt, since localtime_r need not re-read TZ itself. The tick
// counters stand apart and read the monotonic clock.
constexpr uint64_t kTicksPerSecond = 10000000ull;
constexpr uint64_t kTicksPerDay = 86400ull * kTicksPerSecond;
// 369 years of 365 days plus 89 leap days (92 multiples of four less 1700, 1800 and 1900).
constexpr int64_t kDays1601To1970 = 134774;
constexpr uint64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFull;

// Days since 1970-01-01 of a Gregorian date, and back (valid far beyond 1601..30827).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day comes last. For 1970-01-01 that gives y 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
  // 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same March-based years and 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // The corrections take out leap days, so the last day of a cycle stays in its own year: doe
  // 146096 gives (146096 - 100 + 4 - 1) / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = int64_t(yoe) + era * 400 + (*m <= 2);
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked.
unsigned DaysInMonth(int64_t y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The + 7 keeps the sum positive for days before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3, a
// Wednesday.
int WeekDay(int64_t unixDays) { return int(((unixDays % 7) + 7 + 4) % 7); }  // 1970-01-01 was a Thursday

// The month is tested before DaysInMonth uses it, so the order of the conditions matters.
// wDayOfWeek is not looked at, and ToTicks ignores it too.
bool ValidSystemTime(const SYSTEMTIME& st) {
  return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
         st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
         st.wMilliseconds < 1000;
}

// Needs a date from 1601 on, or the day count would be negative and wrap in the cast. 1970-01-01
// 00:00 gives 134774 days, 116444736000000000 ticks.
uint64_t ToTicks(const SYSTEMTIME& st) {
  uint64_t days = uint64_t(DaysFromCivil(st.wYear, st.wMonth, st.wDay) + kDays1601To1970);
  return days * kTicksPerDay + (uint64_t(st.wHour) * 3600 + st.wMinute * 60 + st.wSecond) * kTicksPerSecond +
         uint64_t(st.wMilliseconds) * 10000;
}

// Ticks below a millisecond are cut off, so a trip through SYSTEMTIME can lose up to 9999 ticks.
SYSTEMTIME FromTicks(uint64_t v) {
  int64_t days = int64_t(v / kTicksPerDay) - kDays1601To1970;
  uint64_t rem = v % kTicksPerDay;
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, &y, &m, &d);
  SYSTEMTIME st;
  st.wYear = WORD(y);
  st.wMonth = WORD(m);
  st.wDay = WORD(d);
  st.wDayOfWeek = WORD(WeekDay(days));
  st.wHour = WORD(rem / (3600 * kTicksPerSecond));
  st.wMinute = WORD(rem / (60 * kTicksPerSecond) % 60);
  st.wSecond = WORD(rem / kTicksPerSecond % 60);
  st.wMilliseconds = WORD(rem % kTicksPerSecond / 10000);
  return st;
}

// The C library zone's offset east of UTC (seconds) at a moment, and whether it is daylight time.
long OffsetAt(time_t t, bool* dst = nullptr, std::string* name = nullptr) {
  if (dst) *dst = false;  // a moment the C library cannot place is standard time
  tm lt;
  if (!localtime_r(&t, &lt)) return 0;
  // A negative tm_isdst means the library does not know, which counts as standard time.
  if (dst) *dst = lt.tm_isdst > 0;
  if (name && lt.tm_zone) *name = lt.tm_zone;
  return lt.tm_gmtoff;
}

// Dividing while the value is still unsigned rounds down for moments before 1970 as well.
int64_t UnixSeconds(uint64_t fileTicks) { return int64_t(fileTicks / kTicksPerSecond) - kDays1601To1970 * 86400; }

// On failure *out is left untouched. A negative delta is added as its unsigned wrap-around, which
// amounts to a subtraction; the check has already made sure that the result does not pass below
// zero.
bool ShiftTicks(uint64_t v, int64_t seconds, uint64_t* out) {
  int64_t delta = seconds * int64_t(kTicksPerSecond);
  if ((delta < 0 && v < uint64_t(-delta)) || (delta > 0 && v + uint64_t(delta) > kMaxFileTime)) return false;
  *out = v + uint64_t(delta);
  return true;
}

// Lets a BOOL function set the error and return FALSE in one statement.
bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

// Writes at most 31 characters and a terminator, which fills the 32-element name arrays. Each byte
// outside ASCII becomes its own question mark.
void CopyName(WCHAR* dst, const std::string& name) {
  size_t i = 0;
  for (; i < name.size() && i < 31; ++i) dst[i] = (unsigned char)name[i] < 0x80 ? WCHAR(name[i]) : WCHAR('?');
  dst[i] = 0;
}

// The moment (file time ticks, in the zone's local clock) of a transition rule in a year.
uint64_t RuleTicks(const SYSTEMTIME& rule, int year) {
  SYSTEMTIME at = rule;
  at.wYear = WORD(year);
  if (rule.wYear == 0) {
    // The wDay'th wDayOfWeek of the month, 5 meaning the last one.
    int first = WeekDay(DaysFromCivil(year, rule.wMonth, 1));
    // Second Sunday of March 2024: the 1st is a Friday, so 1 + (0 - 5 + 7) % 7 + 7 = 10. With wDay
    // 5 in November 2024 the sum is 31, past the month's 30 days, and the loop below steps back to
    // the 24th.
    int day = 1 + (rule.wDayOfWeek - first + 7) % 7 + 7 * (rule.wDay - 1);
    while (day > int(DaysInMonth(year, rule.wMonth))) day -= 7;
    at.wDay = WORD(day);
  }
  // A fixed date can miss in some years: 29 February becomes the 28th in a common year.
  if (at.wDay > DaysInMonth(year, at.wMonth)) at.wDay = WORD(DaysInMonth(year, at.wMonth));
  at.wSecond = at.wSecond % 60;
  at.wMilliseconds = 0;
  return ToTicks(at);
}

// The bias (minutes, UTC = local + bias) that a zone applies at a UTC moment.
LONG BiasAt(const TIME_ZONE_INFORMATION& tz, uint64_t utc) {
  // Month 0 marks a zone without changes, which is how GetTimeZoneInformation leaves one that
  // keeps no daylight time.
  if (tz.StandardDate.wMonth == 0 || tz.DaylightDate.wMonth == 0) return tz.Bias;
  int year = FromTicks(utc).wYear;
  const uint64_t minute = 60 * kTicksPerSecond;
  // Daylight time starts at a local standard time and ends at a local daylight time.
  uint64_t start = RuleTicks(tz.DaylightDate, year) + uint64_t(int64_t(tz.Bias + tz.StandardBias) * int64_t(minute));
  // With Bias 300 and DaylightBias -60, a change at 02:00 local ends daylight time at 06:00 UTC,
  // while a start at 02:00 falls at 07:00 UTC.
  uint64_t end = RuleTicks(tz.StandardDate, year) + uint64_t(int64_t(tz.Bias + tz.DaylightBias) * int64_t(minute));
  // South of the equator the start lies later in the year than the end, so daylight time covers
  // both ends of the year.
  bool daylight = start < end ? (utc >= start && utc < end) : (utc >= start || utc < end);
  return tz.Bias + (daylight ? tz.DaylightBias : tz.StandardBias);
}

// A transition of the C library zone between two moments with different
// daylight flags: the first second of the new period.
time_t FindTransition(time_t lo, time_t hi) {
  bool loDst = false;
  OffsetAt(lo, &loDst);
  // Bisection: lo keeps the old flag and hi the new one until they are a second apart. Half a year
  // takes about 24 steps. It relies on a single change between the two moments.
  while (hi - lo > 1) {
    time_t mid = lo + (hi - lo) / 2;
    bool d = false;
    OffsetAt(mid, &d);
    (d == loDst ? lo : hi) = mid;
  }
  return hi;
}

// A transition as a Windows rule: the day in the month, in the local time before it.
SYSTEMTIME TransitionRule(time_t t) {
  long before = OffsetAt(t - 1);
  // The old offset is applied at the moment of change itself, so a spring change reads 02:00 and
  // not 03:00.
  SYSTEMTIME local = FromTicks(uint64_t((int64_t(t) + before + kDays1601To1970 * 86400) * int64_t(kTicksPerSecond)));
  SYSTEMTIME rule{};
  rule.wMonth = local.wMonth;
  rule.wDayOfWeek = local.wDayOfWeek;
  // A day with no same weekday after it in the month is written as 5, the last. 10 March gives (10
  // - 1) / 7 + 1 = 2; 27 October gives 5, as 34 is past 31. The year stays 0, which RuleTicks
  // reads as this form.
  rule.wDay = WORD(unsigned(local.wDay) + 7 > DaysInMonth(local.wYear, local.wMonth) ? 5 : (local.wDay - 1) / 7 + 1);
  rule.wHour = local.wHour;
  rule.wMinute = local.wMinute;
  rule.wSecond = local.wSecond;
  return rule;
}

}  // namespace

// Wraps to 0 after 2^32 milliseconds, about 49.7 days; unsigned differences stay right across one
// wrap.
DWORD GetTickCount() { return DWORD(GetTickCount64()); }

ULONGLONG GetTickCount64() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ULONGLONG(ts.tv_sec) * 1000 + ULONGLONG(ts.tv_nsec) / 1000000;
}

DWORD timeGetTime() { return GetTickCount(); }

// Counts nanoseconds, so it must stay in step with the fixed rate that QueryPerformanceFrequency
// reports.
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  if (!lpPerformanceCount) return Fail(ERROR_INVALID_PARAMETER);
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  lpPerformanceCount->QuadPart = LONGLONG(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  if (!lpFrequency) return Fail(ERROR_INVALID_PARAMETER);
  lpFrequency->QuadPart = 1000000000LL;
  return TRUE;
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  *lpSystemTimeAsFileTime = zwin::UnixToFileTime(ts);
}

void GetSystemTimePreciseAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
  GetSystemTimeAsFileTime(lpSystemTimeAsFileTime);  // the real-time clock is precise already
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  *lpSystemTime = FromTicks(zwin::ToUint64(ft));
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  tzset();
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  // Stays 0, giving 1601-01-01, if the shift is out of range.
  uint64_t local = 0;
  ShiftTicks(zwin::ToUint64(zwin::UnixToFileTime(ts)), OffsetAt(ts.tv_sec), &local);
  *lpSystemTime = FromTicks(local);
}

BOOL SetLocalTime(const SYSTEMTIME*) { return Fail(ERROR_ACCESS_DENIED); }

BOOL SetSystemTime(const SYSTEMTIME*) { return Fail(ERROR_ACCESS_DENIED); }

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
  if (!lpFileTime || !lpSystemTime) return Fail(ERROR_INVALID_PARAMETER);
  uint64_t v = zwin::ToUint64(*lpFileTime);
  // The top bit must be clear.
  if (v > kMaxFileTime) return Fail(ERROR_INVALID_PARAMETER);
  *lpSystemTime = FromTicks(v);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
  if (!lpSystemTime || !lpFileTime || !ValidSystemTime(*lpSystemTime)) return Fail(ERROR_INVALID_PARAMETER);
  *lpFileTime = zwin::FromUint64(ToTicks(*lpSystemTime));
  return TRUE;
}

// Uses the offset in force now, not the one at the converted moment: a January time converted in
// summer gets the summer offset. SystemTimeToTzSpecificLocalTime takes the moment's own.
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
  if (!lpFileTime || !lpLocalFileTime) return Fail(ERROR_INVALID_PARAMETER);
  tzset();
  uint64_t out;
  if (!ShiftTicks(zwin::ToUint64(*lpFileTime), OffsetAt(time(nullptr)), &out)) return Fail(ERROR_INVALID_PARAMETER);
  *lpLocalFileTime = zwin::FromUint64(out);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime) {
  if (!lpLocalFileTime || !lpFileTime) return Fail(ERROR_INVALID_PARAMETER);
  tzset();
  uint64_t out;
  if (!ShiftTicks(zwin::ToUint64(*lpLocalFileTime), -OffsetAt(time(nullptr)), &out))
    return Fail(ERROR_INVALID_PARAMETER);
  *lpFileTime = zwin::FromUint64(out);
  return TRUE;
}

LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2) {
  uint64_t a = zwin::ToUint64(*lpFileTime1), b = zwin::ToUint64(*lpFileTime2);
  return a < b ? -1 : a > b ? 1 : 0;
}

DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION lpTimeZoneInformation) {
  if (!lpTimeZoneInformation) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return TIME_ZONE_ID_INVALID;
  }
  tzset();
  TIME_ZONE_INFORMATION& tz = *lpTimeZoneInformation;
  // Zeroed rule months tell BiasAt that there are no changes, which the early return below depends
  // on.
  std::memset(&tz, 0, sizeof(tz));
  time_t now = time(nullptr);
  bool dstNow = false;
  std::string nameNow;
  long offsetNow = OffsetAt(now, &dstNow, &nameNow);

  // This year's two halves tell whether the zone keeps daylight time.
  tm utc;
  gmtime_r(&now, &utc);
  time_t jan = time_t(DaysFromCivil(utc.tm_year + 1900, 1, 1) * 86400);
  time_t jul = time_t(DaysFromCivil(utc.tm_year + 1900, 7, 1) * 86400);
  time_t nextJan = time_t(DaysFromCivil(utc.tm_year + 1901, 1, 1) * 86400);
  bool janDst = false, julDst = false;
  std::string janName, julName;
  long janOffset = OffsetAt(jan, &janDst, &janName), julOffset = OffsetAt(jul, &julDst, &julName);
  if (janDst == julDst) {
    // Windows counts minutes west, the C library seconds east: 7200 becomes -120.
    tz.Bias = LONG(-offsetNow / 60);
    CopyName(tz.StandardName, nameNow);
    CopyName(tz.DaylightName, nameNow);
    return TIME_ZONE_ID_UNKNOWN;
  }
  // In the southern half of the world January is the daylight side.
  long stdOffset = janDst ? julOffset : janOffset, dstOffset = janDst ? janOffset : julOffset;
  tz.Bias = LONG(-stdOffset / 60);
  tz.StandardBias = 0;
  tz.DaylightBias = LONG(-(dstOffset - stdOffset) / 60);
  CopyName(tz.StandardName, janDst ? julName : janName);
  CopyName(tz.DaylightName, janDst ? janName : julName);
  time_t first = FindTransition(jan, jul), second = FindTransition(jul, nextJan);
  // The first half's transition leads into July's period.
  tz.DaylightDate = TransitionRule(julDst ? first : second);
  tz.StandardDate = TransitionRule(julDst ? second : first);
  return dstNow ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* lpTimeZoneInformation,
                                     const SYSTEMTIME* lpUniversalTime, LPSYSTEMTIME lpLocalTime) {
  if (!lpUniversalTime || !lpLocalTime || !ValidSystemTime(*lpUniversalTime)) return Fail(ERROR_INVALID_PARAMETER);
  uint64_t utc = ToTicks(*lpUniversalTime), local;
  long offset;
  if (lpTimeZoneInformation) {
    // Back from minutes west to seconds east: a bias of 300 becomes -18000.
    offset = -long(BiasAt(*lpTimeZoneInformation, utc)) * 60;
  } else {
    tzset();
    offset = OffsetAt(time_t(UnixSeconds(utc)));
  }
  if (!ShiftTicks(utc, offset, &local)) return Fail(ERROR_INVALID_PARAMETER);
  *lpLocalTime = FromTicks(local);
  return TRUE;
}

BOOL TzSpecificLocalTimeToSystemTime(const TIME_ZONE_INFORMATION* lpTimeZoneInformation,
                                     const SYSTEMTIME* lpLocalTime, LPSYSTEMTIME lpUniversalTime) {
  if (!lpLocalTime || !lpUniversalTime || !ValidSystemTime(*lpLocalTime)) return Fail(ERROR_INVALID_PARAMETER);
  uint64_t local = ToTicks(*lpLocalTime), utc;
  // Take the offset at the moment the local time would have in standard time,
  // then once more at the moment that gives (which settles daylight time).
  long offset;
  if (lpTimeZoneInformation) {
    const TIME_ZONE_INFORMATION& tz = *lpTimeZoneInformation;
    uint64_t guess;
    // With Bias 300 and DaylightBias -60, noon in July guesses 17:00 UTC, where the bias is 240,
    // so the result is 16:00 UTC.
    if (!ShiftTicks(local, int64_t(tz.Bias + tz.StandardBias) * 60, &guess)) return Fail(ERROR_INVALID_PARAMETER);
    offset = -long(BiasAt(tz, guess)) * 60;
  } else {
    tzset();
    int64_t l = UnixSeconds(local);
    // Take a zone at +1 that goes to +2 at 01:00 UTC, and local 01:30 that day. Read as UTC it
    // gets +2, a guess of 23:30 the day before, which gives +1; the next line checks 00:30, still
    // +1, so the result is 00:30 UTC.
    offset = OffsetAt(time_t(l - OffsetAt(time_t(l))));
    offset = OffsetAt(time_t(l - offset));
  }
  if (!ShiftTicks(local, -offset, &utc)) return Fail(ERROR_INVALID_PARAMETER);
  *lpUniversalTime = FromTicks(utc);
  return TRUE;
}
