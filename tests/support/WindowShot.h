#pragma once
// A window's picture under the test binary's "shots" folder, painted first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <string>

#include "zwin/PaintHooks.h"

namespace zephtest {

inline void Shot(HWND h, const char* name) {
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/" + name).c_str())) << name;
}

}  // namespace zephtest
