#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

#include "ChildProcess.h"
// Defined beside main so every test program links them.
#include "SanitizerDefaults.h"

int main(int argc, char** argv) {
  // Settings and runtime folders under the build tree, never the user's own;
  // second processes inherit them.
  setenv("XDG_CONFIG_HOME", ZEPH_TEST_HOME "/config", 1);
  // Each test process gets its own runtime folder (locks, window sockets), so
  // tests running side by side never find each other's windows; the second
  // processes a test starts inherit it.
  if (!getenv("ZEPH_TEST_RUNTIME")) {
    std::string run = ZEPH_TEST_HOME "/run/" + std::to_string(getpid());
    mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("ZEPH_TEST_RUNTIME", run.c_str(), 1);
  }
  // The stub mail composer before the machine's: no test opens a real mail program.
  const char* path = getenv("PATH");
  const std::string bin = ZEPH_TEST_HOME "/bin";
  const std::string old = path ? path : "";
  if (old.rfind(bin + ":", 0) != 0) setenv("PATH", (old.empty() ? bin : bin + ":" + old).c_str(), 1);
  // Windows appear on the virtual screen unless a test asks for the desktop itself.
  setenv("ZEPH_DISPLAY", "headless", 1);
  int code = 0;
  if (zephtest::RunChildFromArgs(argc, argv, &code)) return code;
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
