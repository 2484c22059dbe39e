/*
 * Supplies the simulation's time in milliseconds, either real, running from a chosen start at some
 * speed, or moved by hand. The mode and its base values change together under m_lock, so NowMs
 * sees a consistent set. The static helpers convert between such times and local dates, with the
 * offset in minutes east of UTC.
 */
#include "sim/Clock.h"

#include <time.h>

#include "sim/Calendar.h"

namespace sim {

int64_t Clock::RealNowMs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t Clock::MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void Clock::SetReal() {
  std::lock_guard<std::mutex> g(m_lock);
  m_mode = Mode::Real;
}

void Clock::SetAccelerated(int64_t startMs, double factor) {
  std::lock_guard<std::mutex> g(m_lock);
  m_mode = Mode::Accelerated;
  m_baseMs = startMs;
  // The monotonic clock is the base, so setting the system's time does not make simulated time
  // jump.
  m_monoBase = MonotonicMs();
  m_factor = factor > 0 ? factor : 1.0;
}

void Clock::SetStepped(int64_t startMs) {
  std::lock_guard<std::mutex> g(m_lock);
  m_mode = Mode::Stepped;
  m_baseMs = startMs;
}

Clock::Mode Clock::GetMode() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_mode;
}

int64_t Clock::NowMs() const {
  std::lock_guard<std::mutex> g(m_lock);
  switch (m_mode) {
    case Mode::Real: return RealNowMs();
    case Mode::Accelerated:
      // At factor 10, 1500 ms of elapsed time move the clock 15000 ms past its base.
      return m_baseMs + static_cast<int64_t>(static_cast<double>(MonotonicMs() - m_monoBase) * m_factor);
    case Mode::Stepped: return m_baseMs;
  }
  return 0;
}

bool Clock::Advance(int64_t ms) {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_mode != Mode::Stepped || ms < 0) return false;
  m_baseMs += ms;
  return true;
}

bool Clock::SetTime(int64_t ms) {
  std::lock_guard<std::mutex> g(m_lock);
  // Stepped time does not run backwards; setting the present time again succeeds.
  if (m_mode != Mode::Stepped || ms < m_baseMs) return false;
  m_baseMs = ms;
  return true;
}

int64_t Clock::LocalToMs(int yyyymmdd, int hhmmss, int off) {
  // 20240102 at 90000 with offset 480 is 01:00 UTC, which gives 1704157200000.
  const int64_t secs = DaysFromDate(yyyymmdd) * 86400 + (hhmmss / 10000) * 3600 + (hhmmss / 100 % 100) * 60 +
                       hhmmss % 100 - static_cast<int64_t>(off) * 60;
  return secs * 1000;
}

// Rounds towards minus infinity, where plain division rounds to zero: one millisecond before 1970
// must fall on day -1, not day 0.
static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int Clock::LocalDate(int64_t ms, int off) {
  return DateFromDays(FloorDiv(ms + static_cast<int64_t>(off) * 60000, 86400000));
}

int Clock::LocalTime(int64_t ms, int off) {
  const int64_t local = ms + static_cast<int64_t>(off) * 60000;
  const int64_t s = FloorDiv(local, 1000) - FloorDiv(local, 86400000) * 86400;
  return static_cast<int>(s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60);
}

}  // namespace sim
