/*
 * Converts yyyymmdd dates to day counts from 1970-01-01 and back, and finds trading days on top of
 * that. Date arithmetic goes through the day count, where adding a day needs no month or leap-year
 * rules.
 */
#include "sim/Calendar.h"

namespace sim {

// Days from civil date (proleptic Gregorian), after H. Hinnant's algorithm.
int64_t DaysFromDate(int yyyymmdd) {
  int64_t y = yyyymmdd / 10000;
  const unsigned m = static_cast<unsigned>(yyyymmdd / 100 % 100);
  const unsigned d = static_cast<unsigned>(yyyymmdd % 100);
  // Years run from March, so January and February count to the year before and the leap day falls
  // at the year's end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the days in 400 years. 1970-01-01 gives era 4 and doe 135080, so 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

int DateFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
  return static_cast<int>(y * 10000 + m * 100 + d);
}

namespace {
// 0 is Sunday and 6 Saturday. Day 0, a Thursday, gives 4; the second branch keeps earlier days
// non-negative, so -5 gives 6.
int WeekdayOfDays(int64_t z) { return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6); }
}  // namespace

int WeekdayOf(int yyyymmdd) { return WeekdayOfDays(DaysFromDate(yyyymmdd)); }

bool IsValidDate(int yyyymmdd) {
  if (yyyymmdd < 19000101 || yyyymmdd > 29991231) return false;
  // A date that does not exist comes back changed: 20230230 returns as 20230302 and is refused.
  return DateFromDays(DaysFromDate(yyyymmdd)) == yyyymmdd;
}

int AddDays(int yyyymmdd, int n) { return DateFromDays(DaysFromDate(yyyymmdd) + n); }

bool Calendar::IsTradingDay(int d) const { return TradesOn(d, DaysFromDate(d)); }

bool Calendar::TradesOn(int d, int64_t days) const {
  // Extra days win over both weekends and holidays.
  if (!m_extraDays.empty() && m_extraDays.count(d)) return true;
  const int wd = WeekdayOfDays(days);
  return wd != 0 && wd != 6 && !IsHoliday(d);
}

// The walks count days, so a date is converted once, not at every step.
int Calendar::NextTradingDay(int d) const {
  // Holidays are finite, so a weekday is always found within a few weeks.
  int64_t z = DaysFromDate(d);
  // Steps before testing, so the result is strictly after d even when d itself trades.
  do d = DateFromDays(++z); while (!TradesOn(d, z));
  return d;
}

int Calendar::PrevTradingDay(int d) const {
  int64_t z = DaysFromDate(d);
  do d = DateFromDays(--z); while (!TradesOn(d, z));
  return d;
}

int Calendar::TradingDayOnOrAfter(int d) const { return IsTradingDay(d) ? d : NextTradingDay(d); }

}  // namespace sim
