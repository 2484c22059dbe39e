// Dates, the clock's modes, and which trading date and state an instant has.
#include <unistd.h>

#include "SimTestSupport.h"

using namespace simtest;

// Each row is checked both ways, so the two conversions must be exact inverses. Days count from
// 1970-01-01 as 0, which makes the day before it -1; that Thursday has weekday 4.
TEST(SimCalendar, DateArithmeticAndWeekdays) {
  struct Case { int date; int64_t days; int weekday; } cases[] = {
      {19700101, 0, 4}, {20000229, 11016, 2}, {20260102, 20455, 5}, {20261231, 20818, 4}, {19691231, -1, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(sim::DaysFromDate(c.date), c.days) << c.date;
    EXPECT_EQ(sim::DateFromDays(c.days), c.date) << c.date;
    EXPECT_EQ(sim::WeekdayOf(c.date), c.weekday) << c.date;
  }
  EXPECT_FALSE(sim::IsValidDate(20260230));
  // Seven digits read as yyyymmdd give year 202, month 60, day 10.
  EXPECT_FALSE(sim::IsValidDate(2026010));
  // Crosses a year end, where adding 1 to the integer would give 20261232.
  EXPECT_EQ(sim::AddDays(20261231, 1), 20270101);
}

TEST(SimCalendar, HolidaysAndWeekendsAreSkipped) {
  sim::Calendar cal;
  cal.AddHoliday(20260101);
  cal.AddHoliday(20260105);
  cal.AddTradingDay(20260110);  // a Saturday make-up day
  EXPECT_FALSE(cal.IsTradingDay(20260101));
  EXPECT_FALSE(cal.IsTradingDay(20260103));
  EXPECT_TRUE(cal.IsTradingDay(20260110));
  // From Friday the 2nd the search passes the weekend and the holiday on Monday the 5th, so it
  // lands on Tuesday the 6th.
  EXPECT_EQ(cal.NextTradingDay(20260102), 20260106);
  EXPECT_EQ(cal.PrevTradingDay(20260106), 20260102);
  EXPECT_EQ(cal.PrevTradingDay(20260102), 20251231);
  EXPECT_EQ(cal.TradingDayOnOrAfter(20260103), 20260106);
}

TEST(SimClock, SteppedMovesOnlyWhenToldAndNeverBack) {
  sim::Clock c;
  EXPECT_FALSE(c.Advance(1000)) << "a real clock cannot be stepped";
  c.SetStepped(Tw(20260105, 90000));
  EXPECT_EQ(c.NowMs(), Tw(20260105, 90000));
  EXPECT_TRUE(c.Advance(1500));
  // Tw has whole seconds only, so the half second of 09:00:01.500 is added in milliseconds.
  EXPECT_EQ(c.NowMs(), Tw(20260105, 90001) + 500);
  EXPECT_FALSE(c.SetTime(Tw(20260105, 85959)));
  // Still 90001, so the refused SetTime left the clock alone. 480 is the offset from UTC in
  // minutes, and the 500 ms drop out of hhmmss.
  EXPECT_EQ(sim::Clock::LocalTime(c.NowMs(), 480), 90001);
  EXPECT_EQ(sim::Clock::LocalDate(Tw(20260105, 235959), 480), 20260105);
  EXPECT_EQ(sim::Clock::LocalDate(Tw(20260106, 70000), 0), 20260105) << "23:00 UTC the day before";
}

TEST(SimClock, AcceleratedRunsFasterThanRealTime) {
  sim::Clock c;
  const int64_t start = Tw(20260105, 90000);
  c.SetAccelerated(start, 600.0);
  usleep(20000);
  const int64_t elapsed = c.NowMs() - start;
  // 20 ms of sleep at 600 times is 12000 ms; the bound of 11400 allows one real millisecond of
  // rounding.
  EXPECT_GE(elapsed, 20 * 600 - 600);
  EXPECT_LT(elapsed, 60 * 60 * 1000) << "not wildly off";
}

// A session's end second still belongs to it: TW is OddLot at 14:30:00 and Closed at 14:30:01. A
// closed instant has a trading date too. TF is Closed at both 14:00 and 14:30 on Friday the 2nd,
// but by 14:30 the date has already moved to Monday the 5th, ahead of the night session at 15:00.
TEST(SimSessions, TradingDateAndStateThroughADayAndANight) {
  sim::Market m(SmallUniverse());
  using S = sim::MarketState;
  // 2026-01-02 Fri, 01-05 Mon, 01-06 Tue, 01-07 Wed is a holiday, 01-08 Thu.
  struct Case { const char* exch; int date; int time; int tradingDate; S state; } cases[] = {
      {"TW", 20260105, 80000, 20260105, S::Closed},  {"TW", 20260105, 83000, 20260105, S::PreOpen},
      {"TW", 20260105, 90000, 20260105, S::Open},    {"TW", 20260105, 133000, 20260105, S::Open},
      {"TW", 20260105, 133500, 20260105, S::Closed}, {"TW", 20260105, 140000, 20260105, S::OddLot},
      {"TW", 20260105, 143000, 20260105, S::OddLot}, {"TW", 20260105, 143001, 20260105, S::Closed},
      {"TW", 20260103, 120000, 20260102, S::Closed},
      {"TW", 20260107, 100000, 20260106, S::Closed},
      // Futures: the Friday night session belongs to Monday's trading date.
      {"TF", 20260102, 134500, 20260102, S::Open},   {"TF", 20260102, 140000, 20260102, S::Closed},
      {"TF", 20260102, 143000, 20260105, S::Closed}, {"TF", 20260102, 150000, 20260105, S::Open},
      {"TF", 20260103, 30000, 20260105, S::Open},    {"TF", 20260103, 50001, 20260105, S::Closed},
      {"TF", 20260105, 84500, 20260105, S::Open},    {"TF", 20260106, 160000, 20260108, S::Open},
  };
  for (const Case& c : cases) {
    const int64_t t = Tw(c.date, c.time);
    EXPECT_EQ(m.TradingDateAt(c.exch, t), c.tradingDate) << c.exch << " " << c.date << " " << c.time;
    EXPECT_EQ(m.StateAt(c.exch, t), c.state) << c.exch << " " << c.date << " " << c.time;
  }
}
