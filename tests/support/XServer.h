#pragma once
// An X server for desktop tests: $DISPLAY when set, else a private Xvfb for
// this test process (stopped at exit).
#include <string>

namespace zephtest {

// The display name now in $DISPLAY; empty when no X server can be had.
std::string EnsureDisplay();

}  // namespace zephtest
