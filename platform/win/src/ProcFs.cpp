/*
 * Parses the one-line stat files of /proc and converts clock ticks, microseconds and moments after
 * boot to FILETIME units of 100 ns. The raw tick counts from the parser are meant to go through
 * the conversions here, which share one cached tick rate.
 */
#include "ProcFs.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "zwin/FileTime.h"

namespace zwin {

// On false, out may already hold some of the fields, so a caller that goes on must reset it.
bool ReadProcStat(const std::string& path, ProcStat* out) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return false;
  // The command name is in parentheses and may itself hold spaces and ')'.
  size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  out->comm = line.substr(open + 1, close - open - 1);
  std::istringstream fields(line.substr(close + 1));
  std::string f;
  // Fields from 3 (state) on; we need 4 ppid, 14 utime, 15 stime, 20 num_threads, 22 starttime.
  for (int n = 3; n <= 22 && (fields >> f); ++n) {
    if (n == 4) out->ppid = int(std::strtol(f.c_str(), nullptr, 10));
    else if (n == 14) out->userTicks = std::strtoull(f.c_str(), nullptr, 10);
    else if (n == 15) out->kernelTicks = std::strtoull(f.c_str(), nullptr, 10);
    else if (n == 20) out->threads = std::strtol(f.c_str(), nullptr, 10);
    else if (n == 22) {
      out->startTicks = std::strtoull(f.c_str(), nullptr, 10);
      return true;
    }
  }
  return false;
}

FILETIME FileTimeNow() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return UnixToFileTime(ts);
}

namespace {
unsigned long long TicksPerSecond() {
  static const long hz = sysconf(_SC_CLK_TCK);
  return hz > 0 ? (unsigned long long)hz : 100;
}
}  // namespace

// At 100 ticks per second, 250 ticks become 25,000,000 units, or 2.5 seconds.
FILETIME TicksToSpan(unsigned long long ticks) { return FromUint64(ticks * 10000000ull / TicksPerSecond()); }

FILETIME MicrosToSpan(long long seconds, long long micros) {
  return FromUint64(uint64_t(seconds) * 10000000ull + uint64_t(micros) * 10ull);
}

FILETIME BootTicksToFileTime(unsigned long long ticks) {
  timespec real, boot;
  clock_gettime(CLOCK_REALTIME, &real);
  clock_gettime(CLOCK_BOOTTIME, &boot);
  // Boot time is now minus the time since boot; adding the ticks gives the moment. CLOCK_BOOTTIME
  // also counts time spent suspended, which CLOCK_MONOTONIC would leave out.
  uint64_t now = ToUint64(UnixToFileTime(real));
  uint64_t sinceBoot = uint64_t(boot.tv_sec) * 10000000ull + uint64_t(boot.tv_nsec) / 100;
  return FromUint64(now - sinceBoot + ToUint64(TicksToSpan(ticks)));
}

}  // namespace zwin
