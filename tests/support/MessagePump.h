#pragma once
// Runs the thread's queued messages until none is left; waits for an object
// while answering what other threads send to this thread's windows.
#include <windows.h>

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

}  // namespace zephtest
