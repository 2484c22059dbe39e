// Loading shared libraries by their Windows names.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "zwin/Path.h"

namespace {

std::string Real(const std::string& p) {
  char buf[PATH_MAX];
  return realpath(p.c_str(), buf) ? std::string(buf) : p;
}

std::string ProgramWinPath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  return zwin::ToWinPath(std::string(buf, n > 0 ? size_t(n) : 0));
}

typedef int (*AddFn)(int, int);

int g_programMarker = 0;

// The address GetProcAddress gives, as the data pointer it is for a variable.
LPCSTR AsAddress(FARPROC p) {
  LPCSTR a;
  std::memcpy(&a, &p, sizeof(a));
  return a;
}

TEST(Modules, LoadsTheSharedLibraryForADllName) {
  // Any case of the name finds ZephTestLib.so beside the test program.
  HMODULE lib = LoadLibraryA("zephtestlib.DLL");
  ASSERT_NE(lib, nullptr) << GetLastError();
  auto add = reinterpret_cast<AddFn>(GetProcAddress(lib, "ZephTestAdd"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(GetProcAddress(lib, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCEA(1)), nullptr);  // no ordinals here
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PROC_NOT_FOUND);

  char name[MAX_PATH];
  DWORD n = GetModuleFileNameA(lib, name, MAX_PATH);
  const std::string expected = zwin::ToWinPath(Real(ZEPH_TEST_BINARY_DIR "/ZephTestLib.so"));
  EXPECT_EQ(n, expected.size());
  EXPECT_EQ(std::string(name), expected);

  EXPECT_EQ(GetModuleHandleA("ZephTestLib.dll"), lib);
  HMODULE byAddress = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 AsAddress(GetProcAddress(lib, "ZephTestMarker")), &byAddress));
  EXPECT_EQ(byAddress, lib);

  // The full Windows path of the file gives the same module.
  HMODULE again = LoadLibraryA(expected.c_str());
  EXPECT_EQ(again, lib);
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_TRUE(FreeLibrary(lib));
}

TEST(Modules, UnknownLibrariesAndHandlesFail) {
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("NoSuchZephLibrary.dll"), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(GetModuleHandleA("NoSuchZephLibrary.dll"), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);

  // A value that is no module is refused, not handed to the loader.
  int notAModule = 0;
  HMODULE bogus = reinterpret_cast<HMODULE>(&notAModule);
  char name[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameA(bogus, name, MAX_PATH), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
  EXPECT_FALSE(FreeLibrary(bogus));
  EXPECT_EQ(GetProcAddress(bogus, "x"), nullptr);
}

TEST(Modules, TheProgramItself) {
  HMODULE self = GetModuleHandleA(nullptr);
  ASSERT_NE(self, nullptr);
  HMODULE fromCode = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                 reinterpret_cast<LPCSTR>(&g_programMarker), &fromCode));
  EXPECT_EQ(fromCode, self);

  const std::string program = ProgramWinPath();
  char name[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameA(nullptr, name, MAX_PATH), program.size());
  EXPECT_EQ(std::string(name), program);
  EXPECT_EQ(GetModuleFileNameA(self, name, MAX_PATH), program.size());
  EXPECT_EQ(name[0], 'Z');

  // Too small: cut and terminated, the buffer size answered.
  char small[6];
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof(small)), (DWORD)sizeof(small));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(small), program.substr(0, 5));
}

}  // namespace
