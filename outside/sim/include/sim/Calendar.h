#pragma once
// Dates as YYYYMMDD ints, days counted from 1970-01-01, and the trading-day
// calendar of a scenario (weekdays that are not holidays).
#include <cstdint>
#include <set>

namespace sim {

int64_t DaysFromDate(int yyyymmdd);  // 19700101 -> 0
int DateFromDays(int64_t days);
int WeekdayOf(int yyyymmdd);         // 0 = Sunday .. 6 = Saturday
bool IsValidDate(int yyyymmdd);
int AddDays(int yyyymmdd, int n);

class Calendar {
 public:
  void AddHoliday(int yyyymmdd) { m_holidays.insert(yyyymmdd); }
  // A weekend day listed here trades (a make-up day).
  void AddTradingDay(int yyyymmdd) { m_extraDays.insert(yyyymmdd); }
  bool IsHoliday(int yyyymmdd) const { return m_holidays.count(yyyymmdd) != 0; }
  bool IsTradingDay(int yyyymmdd) const;
  bool IsTradingDay(int yyyymmdd, int64_t days) const { return TradesOn(yyyymmdd, days); }  // days: DaysFromDate
  // The first trading day after / before the date (the date itself excluded).
  int NextTradingDay(int yyyymmdd) const;
  int PrevTradingDay(int yyyymmdd) const;
  // The date itself when it trades, else the next trading day.
  int TradingDayOnOrAfter(int yyyymmdd) const;
  const std::set<int>& Holidays() const { return m_holidays; }

 private:
  bool TradesOn(int yyyymmdd, int64_t days) const;  // days: DaysFromDate(yyyymmdd)
  std::set<int> m_holidays;
  std::set<int> m_extraDays;
};

}  // namespace sim
