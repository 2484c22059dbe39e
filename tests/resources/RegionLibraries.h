#pragma once
// The region libraries of the install image, loaded once for the whole test
// program by their full path (as "X.dll", which finds X.so).
#include <windows.h>

#include <string>

namespace restest {

inline std::string InstallFile(const char* name) { return std::string(ZEPH_TEST_INSTALL_DIR) + "/" + name; }

inline HMODULE TraditionalLibrary() {
  static HMODULE h = LoadLibraryA(InstallFile("zephVersion.dll").c_str());
  return h;
}

inline HMODULE SimplifiedLibrary() {
  static HMODULE h = LoadLibraryA(InstallFile("zephVersionTWCN.dll").c_str());
  return h;
}

// Code-page bytes of a UTF-8 text.
std::string Bytes(const char8_t* utf8, unsigned codePage);

}  // namespace restest
