#pragma once
// Runs queued messages as the class library's thread loop does: PreTranslateMessage of
// the window and its parents first. Input from the display back end turns into messages
// at an empty queue, so two empty peeks in a row end it.
#include <afxwin.h>

namespace zephtest {

inline void PumpThreadLoop() {
  MSG m;
  for (int idle = 0; idle < 2;) {
    if (!::PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
      ++idle;
      continue;
    }
    idle = 0;
    if (CWnd::WalkPreTranslateTree(NULL, &m)) continue;
    ::TranslateMessage(&m);
    ::DispatchMessageA(&m);
  }
}

}  // namespace zephtest
