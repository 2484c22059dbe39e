#pragma once
// Runs the thread's queued messages until none is left.
#include <windows.h>

namespace zephtest {

inline void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

}  // namespace zephtest
