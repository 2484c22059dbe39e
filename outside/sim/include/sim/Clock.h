#pragma once
// The market's clock: real time, real time sped up from a start instant, or
// stepped by hand (tests). Times are milliseconds since 1970-01-01 UTC.
#include <cstdint>
#include <mutex>

namespace sim {

class Clock {
 public:
  enum class Mode { Real, Accelerated, Stepped };

  Clock() = default;  // real time
  void SetReal();
  // From startMs on, the clock runs factor times faster than real time.
  void SetAccelerated(int64_t startMs, double factor);
  void SetStepped(int64_t startMs);
  Mode GetMode() const;

  int64_t NowMs() const;
  // Stepped mode only; false (nothing changes) in the other modes or when the
  // step would go backwards.
  bool Advance(int64_t ms);
  bool SetTime(int64_t ms);

  // UTC instant of a local wall-clock time at a fixed offset from UTC.
  static int64_t LocalToMs(int yyyymmdd, int hhmmss, int utcOffsetMinutes);
  static int LocalDate(int64_t ms, int utcOffsetMinutes);
  static int LocalTime(int64_t ms, int utcOffsetMinutes);  // hhmmss

 private:
  static int64_t RealNowMs();
  static int64_t MonotonicMs();
  mutable std::mutex m_lock;
  Mode m_mode = Mode::Real;
  int64_t m_baseMs = 0;   // stepped: the time; accelerated: the start
  int64_t m_monoBase = 0;
  double m_factor = 1.0;
};

}  // namespace sim
