// The market clock of the install image's clock file: reading it, and where a
// session clock starts for the real time it is started at.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "InstallImage.h"
#include "SimTestSupport.h"
#include "sim/ClockSetting.h"

namespace {

using simtest::Tw;

// The result and the problem count are separate: a Clock element with three bad values still
// returns true with three problems. False comes back when there is no complete Clock element, and
// then even a readable mode="real" is not applied.
TEST(SimClockSetting, ReadsTheModeStartAndSpeedAndReportsBadValues) {
  struct Case {
    const char* text;
    bool read;
    sim::ClockSetting::Mode mode;
    // Local time as an hhmmss integer: "10:15:30" is 101530, and "13:00" without seconds is
    // 130000.
    int start;
    double speed;
    size_t problems;
  };
  using M = sim::ClockSetting::Mode;
  const Case cases[] = {
      {R"(<Clock mode="real"/>)", true, M::Real, 90000, 1, 0},
      {R"(<Clock mode="Session" start="10:15:30" speed="60"/>)", true, M::Session, 101530, 60, 0},
      {R"(<Clock start="13:00"/>)", true, M::Session, 130000, 1, 0},
      // A bad value is reported and keeps its default; the others are read.
      {R"(<Clock mode="fast" start="25:00:00" speed="0" />)", true, M::Session, 90000, 1, 3},
      {R"(<Clock mode="real" speed="2x"/>)", true, M::Real, 90000, 1, 1},
      {R"(<Other/>)", false, M::Session, 90000, 1, 1},
      {R"(<Clock mode="real")", false, M::Session, 90000, 1, 1},
  };
  for (const Case& c : cases) {
    // A fresh setting for each row, so a field the text leaves out or gets wrong must show its
    // default: Session, 90000, speed 1.
    sim::ClockSetting s;
    sim::LoadProblems problems;
    EXPECT_EQ(sim::LoadClockSettingText(c.text, "Clock.xml", s, problems), c.read) << c.text;
    EXPECT_EQ(s.mode, c.mode) << c.text;
    EXPECT_EQ(s.start, c.start) << c.text;
    EXPECT_EQ(s.speed, c.speed) << c.text;
    EXPECT_EQ(problems.size(), c.problems) << c.text;
  }
  sim::ClockSetting s;
  sim::LoadProblems problems;
  EXPECT_FALSE(sim::LoadClockSetting("/nonexistent/Clock.xml", s, problems));
}

// The small scenario: 2026-01-05 is a Monday, 01-01 and 01-07 are holidays.
TEST(SimClockSetting, ASessionStartsOnTheLastTradingDayWhoseStartHasCome) {
  const auto u = simtest::SmallUniverse();
  // Stops here if the scenario did not load, since u is dereferenced below.
  ASSERT_TRUE(u);
  struct Case {
    int date, time, startDate;
    const char* why;
  };
  const Case cases[] = {
      {20260108, 100000, 20260108, "a trading day after its start"},
      {20260108, 90000, 20260108, "at the start itself"},
      {20260108, 85959, 20260106, "before the start: the trading day before (the 7th is a holiday)"},
      {20260107, 120000, 20260106, "a holiday"},
      {20260110, 200000, 20260109, "a Saturday evening"},
      {20260105, 30000, 20260102, "a Monday night: Friday"},
  };
  // The start counts as come at its exact second: on the 8th, 09:00:00 gives that day and 08:59:59
  // falls back to the 6th.
  for (const Case& c : cases)
    EXPECT_EQ(sim::SessionStartMs(u->GetCalendar(), 480, 90000, Tw(c.date, c.time)), Tw(c.startDate, 90000)) << c.why;
}

TEST(SimClockSetting, SetsTheMarketsClock) {
  sim::Market m(simtest::SmallUniverse());
  sim::ClockSetting s;
  s.start = 100000;
  // Saturday evening, so the session goes back to Friday the 9th at the 10:00 set above.
  const int64_t realNow = Tw(20260110, 200000);
  const int64_t from = sim::ApplyClockSetting(m, s, realNow);
  EXPECT_EQ(from, Tw(20260109, 100000));
  // A session uses the accelerated clock even at the default speed of 1.
  EXPECT_EQ(m.GetClock().GetMode(), sim::Clock::Mode::Accelerated);
  const int64_t now = m.GetClock().NowMs();
  EXPECT_GE(now, from);
  // At speed 1 this leaves ten real minutes for a slow machine.
  EXPECT_LT(now, from + 600000) << "it runs from the start at the speed asked";
  m.Step();
  EXPECT_EQ(m.PhaseAt("TW", m.Now()), sim::DayPhase::Trading);

  s.mode = sim::ClockSetting::Mode::Real;
  // The same market goes back from a session to real time; with no session start to report, the
  // result is 0.
  EXPECT_EQ(sim::ApplyClockSetting(m, s, realNow), 0);
  EXPECT_EQ(m.GetClock().GetMode(), sim::Clock::Mode::Real);
}

// The install image asks for a session, so the market moves at any hour.
TEST(SimClockSetting, TheInstallImageRunsASession) {
  sim::ClockSetting s;
  // Session is also the default mode, so starting from Real keeps a mode that was not read from
  // passing for one that was.
  s.mode = sim::ClockSetting::Mode::Real;
  sim::LoadProblems problems;
  ASSERT_TRUE(sim::LoadClockSetting(zephtest::InstallPath("Sim/Clock.xml"), s, problems));
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  EXPECT_EQ(s.mode, sim::ClockSetting::Mode::Session);
  EXPECT_EQ(s.start, 90000);
}

}  // namespace
