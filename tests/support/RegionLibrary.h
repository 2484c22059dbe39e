#pragma once
// The region resource library of the install image, traditional or simplified,
// loaded once per test program and kept.
#include <windows.h>

#include "InstallImage.h"

namespace zephtest {

inline HMODULE RegionLibrary(bool bSimplified = false) {
  static HMODULE traditional = LoadLibraryA(InstallPath("zephVersion.dll").c_str());
  static HMODULE simplified = LoadLibraryA(InstallPath("zephVersionTWCN.dll").c_str());
  return bSimplified ? simplified : traditional;
}

}  // namespace zephtest
