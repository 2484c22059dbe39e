#pragma once
// The region libraries of the install image, loaded once for the whole test
// program by their full path (as "X.dll", which finds X.so).
#include <windows.h>

#include <string>

#include "RegionLibrary.h"

namespace restest {

inline std::string InstallFile(const char* name) { return zephtest::InstallPath(name); }
inline HMODULE TraditionalLibrary() { return zephtest::RegionLibrary(false); }
inline HMODULE SimplifiedLibrary() { return zephtest::RegionLibrary(true); }

// Code-page bytes of a UTF-8 text.
std::string Bytes(const char8_t* utf8, unsigned codePage);

}  // namespace restest
