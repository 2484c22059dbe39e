/*
 * Packs the two FILETIME halves into one 64-bit tick count, and shifts that by the epoch offset to
 * convert to and from timespec.
 */
#pragma once
// FILETIME (100 ns ticks since 1601-01-01 UTC) to and from Unix time.
#include <cstdint>
#include <ctime>

#include "../windef.h"

namespace zwin {

constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;  // 1970-01-01 in FILETIME ticks

inline uint64_t ToUint64(const FILETIME& ft) {
  // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
  return (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
inline FILETIME FromUint64(uint64_t v) {
  FILETIME ft;
  ft.dwLowDateTime = DWORD(v & 0xFFFFFFFFu);
  ft.dwHighDateTime = DWORD(v >> 32);
  return ft;
}
inline FILETIME UnixToFileTime(const timespec& ts) {
  return FromUint64(uint64_t(int64_t(ts.tv_sec) * 10000000LL + ts.tv_nsec / 100 + kFileTimeUnixEpoch));
}
inline timespec FileTimeToUnix(const FILETIME& ft) {
  int64_t t = int64_t(ToUint64(ft)) - kFileTimeUnixEpoch;
  timespec ts;
  ts.tv_sec = time_t(t / 10000000LL);
  ts.tv_nsec = long((t % 10000000LL) * 100);
  // Division truncates toward zero, so times before 1970 can leave a negative remainder: t = -1
  // gives 0 s and -100 ns, which becomes -1 s and 999999900 ns.
  if (ts.tv_nsec < 0) {
    ts.tv_nsec += 1000000000L;
    ts.tv_sec -= 1;
  }
  return ts;
}

}  // namespace zwin
