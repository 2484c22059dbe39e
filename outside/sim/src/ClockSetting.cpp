/*
 * Reads the <Clock> element of an XML setting and puts it into effect on a market's clock. Loading
 * fills a ClockSetting and gathers problems with their place in the text; ApplyClockSetting later
 * either selects real time or replays from the latest session start at the given speed.
 */
#include "sim/ClockSetting.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>

#include "SimText.h"
#include "XmlRead.h"
#include "sim/Calendar.h"
#include "sim/Clock.h"
#include "sim/Market.h"

namespace sim {

namespace {

// The speed message below spells these bounds out, so change them together.
constexpr double kMinSpeed = 0.1, kMaxSpeed = 1000;

// "hh:mm:ss" or "hh:mm" of a time of day.
bool ParseTimeOfDay(const char* s, int& out) {
  int h = 0, m = 0, sec = 0;
  char tail = 0;
  // With hh:mm, n is 2 and sec stays 0, so 09:30 gives 93000. A character after the seconds is
  // read into tail, making n 4, which is refused.
  const int n = std::sscanf(s, "%2d:%2d:%2d%c", &h, &m, &sec, &tail);
  if (n != 2 && n != 3) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return false;
  out = h * 10000 + m * 100 + sec;
  return true;
}

}  // namespace

bool LoadClockSetting(const std::string& path, ClockSetting& out, LoadProblems& problems) {
  std::string text;
  if (!detail::ReadFile(path, text)) return false;
  return LoadClockSettingText(text, path, out, problems);
}

// Returns false only when the text is not XML or has no <Clock>. A bad attribute is reported but
// leaves that field of out as the caller set it, and the rest is still read.
bool LoadClockSettingText(const std::string& text, const std::string& name, ClockSetting& out,
                          LoadProblems& problems) {
  pugi::xml_document doc;
  const pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
  if (!res) {
    problems.push_back({name, detail::LineOf(text, res.offset), std::string("not well-formed XML: ") + res.description()});
    return false;
  }
  const pugi::xml_node clock = doc.child("Clock");
  detail::XmlReader r{text, name, problems};
  if (!clock) {
    problems.push_back({name, 0, "no <Clock> element"});
    return false;
  }
  if (const pugi::xml_attribute a = clock.attribute("mode")) {
    const std::string mode = detail::Lower(a.value());
    if (mode == "real")
      out.mode = ClockSetting::Mode::Real;
    else if (mode == "session")
      out.mode = ClockSetting::Mode::Session;
    else
      r.Bad(clock, "<Clock> mode is neither real nor session");
  }
  if (const pugi::xml_attribute a = clock.attribute("start")) {
    int t = 0;
    if (ParseTimeOfDay(a.value(), t))
      out.start = t;
    else
      r.Bad(clock, "<Clock> start is not a time hh:mm:ss");
  }
  if (const pugi::xml_attribute a = clock.attribute("speed")) {
    char* end = nullptr;
    const double v = std::strtod(a.value(), &end);
    // end must have moved and reached the text's end, which refuses an empty value and "10x"; NaN
    // fails the range comparisons.
    if (end != a.value() && *end == 0 && v >= kMinSpeed && v <= kMaxSpeed)
      out.speed = v;
    else
      r.Bad(clock, "<Clock> speed is not a number from 0.1 to 1000");
  }
  return true;
}

int64_t SessionStartMs(const Calendar& calendar, int utcOffsetMinutes, int start, int64_t realNowMs) {
  int day = Clock::LocalDate(realNowMs, utcOffsetMinutes);
  // With start 90000, a Monday at 08:00 goes back to the previous trading day's 09:00, while
  // Monday at 10:00 gives that same morning. The start is thus not later than the real time.
  if (!calendar.IsTradingDay(day) || Clock::LocalTime(realNowMs, utcOffsetMinutes) < start)
    day = calendar.PrevTradingDay(day);
  return Clock::LocalToMs(day, start, utcOffsetMinutes);
}

int64_t ApplyClockSetting(Market& market, const ClockSetting& setting, int64_t realNowMs) {
  if (setting.mode == ClockSetting::Mode::Real) {
    market.GetClock().SetReal();
    return 0;
  }
  const auto& ex = market.GetUniverse().Exchanges();
  // The first exchange's offset serves the whole market; without exchanges it is 480 minutes,
  // UTC+8.
  const int off = ex.empty() ? 480 : ex.front().utcOffsetMinutes;
  const int64_t from = SessionStartMs(market.GetUniverse().GetCalendar(), off, setting.start, realNowMs);
  market.GetClock().SetAccelerated(from, setting.speed);
  // The caller gets the simulated start, or 0 in real mode, where there is none.
  return from;
}

}  // namespace sim
