#pragma once
// The performance switch and counter the chart model times its slow steps by.
// The model sits below the application that keeps them: the chart window
// installs the application's (LogPerformance, its counter and the counter's
// ticks per millisecond); unset, nothing is timed.
#include <afxwin.h>

#include <functional>
#include "HookMembers.h"

struct TAPerfClock {
  std::function<BOOL()> fnLogging;
  std::function<LONGLONG()> fnNow;
  std::function<double()> fnTicksPerMs;

  BOOL IsOn() const { return fnLogging && fnNow && fnTicksPerMs && fnLogging(); }
  // Milliseconds since the reading from (0 while off or without a rate).
  int ElapsedMs(LONGLONG from) const {
    const double perMs = fnTicksPerMs ? fnTicksPerMs() : 0.0;
    return perMs > 0 ? static_cast<int>(static_cast<double>(fnNow() - from) / perMs) : 0;
  }
};
ZEPH_HOOKS(TAPerfClock, fnLogging, fnNow, fnTicksPerMs)
TAPerfClock& GetTAPerfClock();
