#pragma once
// What /proc tells about a process or thread, and the time conversions for it.
#include <string>

#include "windef.h"

namespace zwin {

struct ProcStat {
  int ppid = 0;
  long threads = 0;
  unsigned long long userTicks = 0;    // clock ticks
  unsigned long long kernelTicks = 0;
  unsigned long long startTicks = 0;   // clock ticks after boot
  std::string comm;
};

// Reads a /proc/<pid>/stat or /proc/self/task/<tid>/stat file.
bool ReadProcStat(const std::string& path, ProcStat* out);

// The current time as a FILETIME.
FILETIME FileTimeNow();
// A span of clock ticks, or of seconds and microseconds, as a FILETIME duration.
FILETIME TicksToSpan(unsigned long long ticks);
FILETIME MicrosToSpan(long long seconds, long long micros);
// A moment given in clock ticks after boot.
FILETIME BootTicksToFileTime(unsigned long long ticks);

}  // namespace zwin
