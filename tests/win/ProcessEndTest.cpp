// The program's quick end keeps what an orderly exit keeps: the registry's
// changes folded into their hives, no window server socket left behind, and
// what stdio still buffered written.
#include <gtest/gtest.h>
#include <windows.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "TempDir.h"
#include "zwin/ProcessEnd.h"

namespace {

const HKEY kRoots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT};

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Changes every root, opens a top-level window (so the window server runs),
// leaves a line in a stdio buffer, and ends through EndProcess with code 5.
ZEPH_CHILD_ROUTINE(ProcessEndChild) {
  for (HKEY root : kRoots) {
    DWORD v = 9;
    if (RegSetValueExA(root, "AtEnd", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v) != ERROR_SUCCESS)
      return 2;
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ZephProcessEndTest";
  RegisterClassA(&wc);
  if (!CreateWindowExA(0, "ZephProcessEndTest", "t", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                       nullptr))
    return 3;
  FILE* f = std::fopen(args.at(0).c_str(), "w");
  if (!f) return 4;
  std::fputs("buffered, never closed", f);
  zwin::EndProcess(5);
}

TEST(ProcessEndTest, EndsWithTheCodeAndKeepsWhatAnOrderlyExitKeeps) {
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};
  const std::string runtime = dir.file("runtime");
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  zephtest::ScopedEnv run{"ZEPH_RUNTIME_DIR", runtime};

  ASSERT_EQ(zephtest::RunChild("ProcessEndChild", {dir.file("stdio.txt")}), 5);

  for (const std::string& hive : {dir.file("user/registry/user.reg"), dir.file("machine/registry/machine.reg"),
                                  dir.file("machine/registry/classes.reg")}) {
    SCOPED_TRACE(hive);
    struct stat st;
    EXPECT_NE(stat((hive + ".journal").c_str(), &st), 0) << "the journal is folded";
    EXPECT_NE(Read(hive).find("AtEnd"), std::string::npos);
  }
  for (HKEY root : kRoots) {
    DWORD v = 0, size = sizeof v;
    EXPECT_EQ(RegGetValueA(root, nullptr, "AtEnd", RRF_RT_REG_DWORD, nullptr, &v, &size), ERROR_SUCCESS);
    EXPECT_EQ(v, 9u);
  }
  EXPECT_EQ(Read(dir.file("stdio.txt")), "buffered, never closed");
  DIR* d = opendir(runtime.c_str());
  ASSERT_NE(d, nullptr);
  while (dirent* e = readdir(d)) EXPECT_EQ(std::string(e->d_name).find(".sock"), std::string::npos) << e->d_name;
  closedir(d);
}

}  // namespace
