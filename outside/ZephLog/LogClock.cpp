/*
 * Reads the time through one swappable function pointer and turns milliseconds into a local
 * yyyymmdd day, and such a day into a serial number whose differences count days.
 */
#include "LogClock.h"

#include <atomic>
#include <ctime>

namespace zephlog {

namespace {
long long SystemNowMs() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
std::atomic<ClockFn> g_clock{&SystemNowMs};
}  // namespace

long long NowMs() { return g_clock.load()(); }

void SetClockForTest(ClockFn fn) { g_clock.store(fn ? fn : &SystemNowMs); }

int LocalDay(long long ms) {
  time_t t = static_cast<time_t>(ms / 1000);
  tm local{};
  localtime_r(&t, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

long DayNumber(int yyyymmdd) {
  // Days from civil date, proleptic Gregorian calendar.
  long y = yyyymmdd / 10000;
  const long m = yyyymmdd / 100 % 100;
  const long d = yyyymmdd % 100;
  // January and February count as the last months of the year before, which puts the leap day at
  // the year's end: 19700101 gives y 1969, doy 306 and the result 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace zephlog
