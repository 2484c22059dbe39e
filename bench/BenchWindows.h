#pragma once
// What the window benches share: a monotonic clock in nanoseconds, the
// thread's message pump, and the install image's region library (its texts,
// templates and pictures) as the resource handle.
#include <afxwin.h>

#include <ctime>

#include "BenchScenario.h"
#include "zwin/Path.h"

namespace benchwin {

inline long long NowNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

inline void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Loaded once, made the resource handle at every call; null when the image has none.
inline HMODULE UseRegionLibrary() {
  static HMODULE region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
  if (region) AfxSetResourceHandle(region);
  return region;
}

}  // namespace benchwin
