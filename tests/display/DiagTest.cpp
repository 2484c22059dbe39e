// The platform layers' diagnostics: which channels ZEPH_TRACE turns on, and
// that errors always show while "not supported" warnings show once. The switch
// is read once per process, so each case runs in a second process.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../support/ChildProcess.h"
#include "../support/TempDir.h"
#include "zdiag/Diag.h"

namespace {

constexpr zdiag::Channel kDialog{"win.dialog"};
constexpr zdiag::Channel kShell{"win.shell"};
constexpr zdiag::Channel kDdx{"afx.ddx"};
constexpr zdiag::Channel kWindows{"windows.x"};  // shares "win" only as a prefix of its name

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ZEPH_CHILD_ROUTINE(diag_channels) {
  if (std::freopen(args.at(0).c_str(), "w", stderr) == nullptr) return 2;
  kDialog.Trace("dialog %d", 1);
  kShell.Trace("shell");
  kDdx.Trace("ddx\n");
  kWindows.Trace("windows");
  kShell.Error("shell failed: %s", "why");
  return 0;
}

TEST(Diagnostics, TraceShowsTheChannelsZephTraceNamesAndErrorsAlwaysShow) {
  const std::string kError = "win.shell: shell failed: why\n";
  struct Case {
    const char* trace;  // nullptr: unset
    std::string want;
  } cases[] = {
      {nullptr, kError},
      {"", kError},
      {"win.dialog", "win.dialog: dialog 1\n" + kError},
      // A layer turns on its channels, and only its own: "win" is not "windows".
      {"win", "win.dialog: dialog 1\nwin.shell: shell\n" + kError},
      {" afx.ddx , win.shell", "win.shell: shell\nafx.ddx: ddx\n" + kError},
      {"win.dia", kError},  // no partial names
      {"all", "win.dialog: dialog 1\nwin.shell: shell\nafx.ddx: ddx\nwindows.x: windows\n" + kError},
  };
  zephtest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace ? c.trace : "(unset)");
    std::string out = dir.file("out.txt");
    if (c.trace) {
      zephtest::ScopedEnv env("ZEPH_TRACE", c.trace);
      ASSERT_EQ(zephtest::RunChild("diag_channels", {out}), 0);
    } else {
      unsetenv("ZEPH_TRACE");
      ASSERT_EQ(zephtest::RunChild("diag_channels", {out}), 0);
    }
    EXPECT_EQ(ReadAll(out), c.want);
  }
}

ZEPH_CHILD_ROUTINE(diag_unsupported) {
  if (std::freopen(args.at(0).c_str(), "w", stderr) == nullptr) return 2;
  // Many threads hitting the same gap at once still print it once.
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; i++)
    threads.emplace_back([] {
      for (int j = 0; j < 50; j++) kDialog.Unsupported("menus in dialogs are not supported");
    });
  for (auto& t : threads) t.join();
  kDialog.Unsupported("control class %u is not supported", 7u);
  kDialog.Unsupported("control class %u is not supported", 8u);
  kDialog.Unsupported("control class %u is not supported", 7u);
  kShell.Unsupported("menus in dialogs are not supported");  // another channel's own warning
  return 0;
}

TEST(Diagnostics, NotSupportedWarningsShowOncePerProcessWithoutAnySwitch) {
  unsetenv("ZEPH_TRACE");
  zephtest::TempDir dir;
  ASSERT_EQ(zephtest::RunChild("diag_unsupported", {dir.file("out.txt")}), 0);
  EXPECT_EQ(ReadAll(dir.file("out.txt")),
            "win.dialog: menus in dialogs are not supported\n"
            "win.dialog: control class 7 is not supported\n"
            "win.dialog: control class 8 is not supported\n"
            "win.shell: menus in dialogs are not supported\n");
  // A later process warns again.
  ASSERT_EQ(zephtest::RunChild("diag_unsupported", {dir.file("again.txt")}), 0);
  EXPECT_EQ(ReadAll(dir.file("again.txt")), ReadAll(dir.file("out.txt")));
}

}  // namespace
