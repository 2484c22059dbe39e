#include "QueryDateTime.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The digits of a text without its blanks and points; false for any other
// character or none at all. point: where the first point stood (npos: none).
bool Digits(LPCSTR text, std::string& out, size_t& point) {
  out.clear();
  point = std::string::npos;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == ' ' || *p == '\t') continue;
    if (*p == '.') {
      if (point == std::string::npos) point = out.size();
      continue;
    }
    if (*p < '0' || *p > '9') return false;
    out += *p;
  }
  return !out.empty();
}

long long Number(const std::string& digits) {
  long long v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

// The local time of a date's minute (mktime of its second 0; -1 when it
// has none). Reports come by the thousand a second and mktime reads the
// time zone each time: the last minute is kept per thread, with the zone
// it was worked out in.
time_t MinuteStart(long long date, long long hhmm) {
  struct Last {
    long long date = -1, hhmm = -1;
    std::string zone;
    time_t at = -1;
  };
  thread_local Last last;
  const char* tz = std::getenv("TZ");
  const std::string zone = tz ? std::string("=") + tz : std::string();
  if (date == last.date && hhmm == last.hhmm && zone == last.zone) return last.at;
  std::tm tm{};
  tm.tm_year = static_cast<int>(date / 10000) - 1900;
  tm.tm_mon = static_cast<int>(date / 100 % 100) - 1;
  tm.tm_mday = static_cast<int>(date % 100);
  tm.tm_hour = static_cast<int>(hhmm / 100);
  tm.tm_min = static_cast<int>(hhmm % 100);
  tm.tm_isdst = -1;
  const time_t at = std::mktime(&tm);
  last = Last{date, hhmm, zone, at};
  return at;
}

}  // namespace

QueryTimeStamp ParseQueryDateTime(LPCSTR lpszDate, LPCSTR lpszTime) {
  std::string date, time;
  size_t datePoint = 0, point = 0;
  if (!Digits(lpszDate, date, datePoint) || datePoint != std::string::npos || date.size() > 8) return {};
  if (!Digits(lpszTime, time, point)) return {};
  if (point == std::string::npos && time.size() > 6) point = 6;
  const std::string whole = time.substr(0, point), fraction = point == std::string::npos ? "" : time.substr(point);
  if (whole.empty() || whole.size() > 6 || fraction.size() > 9) return {};
  const long long d = Number(date), hms = Number(whole);
  long long ms = Number(fraction);
  for (size_t n = fraction.size(); n < 3; ++n) ms *= 10;  // .5 is 500 ms
  const long long year = d / 10000, month = d / 100 % 100, day = d % 100;
  const long long hour = hms / 10000, minute = hms / 100 % 100, second = hms % 100;
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 60 || second > 60 ||
      ms > 1000)
    return {};
  const time_t base = MinuteStart(d, hour * 100 + minute);
  if (base == static_cast<time_t>(-1)) return {};
  const time_t t = base + static_cast<time_t>(second);
  if (t == static_cast<time_t>(-1) || t == 0) return {};
  QueryTimeStamp stamp;
  stamp.seconds = static_cast<long long>(t);
  stamp.milliseconds = static_cast<int>(ms);
  return stamp;
}
