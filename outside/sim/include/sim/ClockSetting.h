#pragma once
// The market clock a run asks for, from Sim/Clock.xml of the install image:
//   <Clock mode="session" start="09:00:00" speed="1"/>
// "real" runs the market on the real clock (no trades outside the sessions:
// evenings, weekends and holidays show the last prices); "session" starts it
// at the local time `start` (the first exchange's) of the last trading day on
// which that time has come, running `speed` times faster than real time, so
// a session moves at any hour. Either way the quotes stay those of
// (seed, symbol, date): the clock only decides which date and instant show.
#include <cstdint>
#include <string>

#include "sim/Problems.h"

namespace sim {

class Calendar;
class Market;

struct ClockSetting {
  enum class Mode { Real, Session };
  Mode mode = Mode::Session;
  int start = 90000;   // hhmmss, local time of the first exchange
  double speed = 1.0;  // 0.1 .. 1000
};

// A missing or unreadable file gives false (and the caller's choice); a bad
// attribute is reported and keeps its default.
bool LoadClockSetting(const std::string& path, ClockSetting& out, LoadProblems& problems);
bool LoadClockSettingText(const std::string& text, const std::string& name, ClockSetting& out,
                          LoadProblems& problems);

// The instant a session clock starts at for a real time: `start` on the last
// trading day, at or before the real local date, whose `start` is not later
// than the real time.
int64_t SessionStartMs(const Calendar& calendar, int utcOffsetMinutes, int start, int64_t realNowMs);

// Sets the market's clock (before its first step); the first exchange's
// calendar and offset place a session start. The session's first instant,
// 0 for the real clock.
int64_t ApplyClockSetting(Market& market, const ClockSetting& setting, int64_t realNowMs);

}  // namespace sim
