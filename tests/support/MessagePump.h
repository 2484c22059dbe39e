#pragma once
// Runs the thread's queued messages until none is left; waits for an object
// while answering what other threads send to this thread's windows.
#include <time.h>
#include <windows.h>

#include <functional>

namespace zephtest {

inline void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Waits for `h` (a thread, an event) to be signalled, meanwhile answering sent
// messages and running posted ones. False after about five seconds.
inline bool WaitPumping(HANDLE h) {
  for (int i = 0; i < 500; ++i) {
    if (::MsgWaitForMultipleObjects(1, &h, FALSE, 10, QS_ALLINPUT) == WAIT_OBJECT_0) return true;
    PumpMessages();
  }
  return false;
}

// Runs the thread's messages until done() holds (waiting for the display's
// input meanwhile); false when `ms` milliseconds pass first.
inline bool PumpUntil(const std::function<bool()>& done, long ms) {
  auto now = [] {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000;
  };
  const long end = now() + ms;
  while (!done()) {
    if (now() > end) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    PumpMessages();
  }
  return true;
}

}  // namespace zephtest
