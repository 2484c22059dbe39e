#pragma once
// The log's clock: which day a line belongs to decides its file. Tests put a
// clock of their own here to cross midnight and age files.
namespace zephlog {

// Milliseconds since the Unix epoch.
using ClockFn = long long (*)();

long long NowMs();
// Replaces the clock; nullptr brings the system clock back.
void SetClockForTest(ClockFn fn);

// The local calendar day of a time as yyyymmdd.
int LocalDay(long long ms);
// Days from 1970-01-01 to a yyyymmdd day (no time zone involved); days can be
// subtracted to count the days between two dates.
long DayNumber(int yyyymmdd);

}  // namespace zephlog
