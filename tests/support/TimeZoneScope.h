#pragma once
// The machine's time zone for one test (TZ), put back at the scope's end:
// what shows a market's time must not follow it.
#include <cstdlib>
#include <ctime>
#include <string>

namespace zephtest {

class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone) {
    const char* old = std::getenv("TZ");
    m_had = old != nullptr;
    if (old) m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneScope() {
    if (m_had)
      setenv("TZ", m_old.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZoneScope(const TimeZoneScope&) = delete;
  TimeZoneScope& operator=(const TimeZoneScope&) = delete;

 private:
  bool m_had = false;
  std::string m_old;
};

}  // namespace zephtest
