#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

#include "ChildProcess.h"
// Defined beside main so every test program links them.
#include "SanitizerDefaults.h"

int main(int argc, char** argv) {
  // Settings and runtime folders under the build tree, never the user's own;
  // second processes inherit them.
  setenv("XDG_CONFIG_HOME", ZEPH_TEST_HOME "/config", 1);
  setenv("XDG_RUNTIME_DIR", ZEPH_TEST_HOME "/run", 1);
  // Windows appear on the virtual screen unless a test asks for the desktop itself.
  setenv("ZEPH_DISPLAY", "headless", 1);
  int code = 0;
  if (zephtest::RunChildFromArgs(argc, argv, &code)) return code;
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
