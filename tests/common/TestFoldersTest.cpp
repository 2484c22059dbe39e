// The test programs' own folders: a run removes the folders that killed runs
// left (each pins an old build's program through its links), and leaves
// those of runs still going.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"

namespace {

// The mark of a process that has ended: read while it is a zombie.
std::string EndedProcessMark() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  siginfo_t info{};
  waitid(P_PID, child, &info, WEXITED | WNOWAIT);
  const std::string mark = zephtest::ProcessMark(child);
  waitpid(child, nullptr, 0);
  return mark;
}

TEST(TestFoldersTest, AFolderGoesWhenItsProcessHasEndedOnly) {
  zephtest::TempDir base;
  const std::string own = zephtest::ProcessMark(getpid());
  const std::string ended = EndedProcessMark();
  ASSERT_FALSE(own.empty());
  ASSERT_FALSE(ended.empty());
  ASSERT_TRUE(zephtest::ProcessMark(std::stoi(ended.substr(ended.find('.') + 1))).empty()) << "reaped";
  const std::string ns = own.substr(0, own.find('.'));
  const std::string pidAndStart = own.substr(ns.size() + 1);
  const struct {
    std::string name;
    bool stays;
  } cases[] = {
      {"zephtest-" + own + "-aB3xYz", true},                                         // this process
      {"zephtest-" + ended + "-aB3xYz", false},                                      // ended
      {"zephtest-" + own.substr(0, own.rfind('.')) + ".1-aB3xYz", false},            // pid now another process's
      {"zephtest-1" + ns + "." + pidAndStart + "-aB3xYz", true},                     // another pid namespace
      {"zephtest-" + ns + ".x-aB3xYz", true},                                        // no pid and start time
      {"zephtest-Old1ab", true},                                                     // unmarked, new
      {"zephtest-Old2ab", false},                                                    // unmarked, two days old
      {"zephtest-" + ended + "-file", true},                                         // a file
      {"other-" + ended + "-aB3xYz", true},                                          // not a test folder
  };
  for (const auto& c : cases) {
    const std::string path = base.file(c.name);
    if (c.name.find("-file") != std::string::npos) {
      std::ofstream(path) << "x";
    } else {
      ASSERT_TRUE(std::filesystem::create_directories(path + "/image")) << c.name;
      std::ofstream(path + "/image/peloWend") << "x";
    }
  }
  const utimbuf old{time(nullptr) - 2 * 24 * 3600, time(nullptr) - 2 * 24 * 3600};
  ASSERT_EQ(utime(base.file("zephtest-Old2ab").c_str(), &old), 0);

  zephtest::RemoveDeadProcessesFolders(base.path());

  for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(base.file(c.name)), c.stays) << c.name;
}

TEST(TestFoldersTest, AFolderCarriesItsProcesssMark) {
  zephtest::TempDir dir;
  const std::string name = std::filesystem::path(dir.path()).filename();
  EXPECT_EQ(name.rfind("zephtest-" + zephtest::ProcessMark(getpid()) + "-", 0), 0u) << name;
}

}  // namespace
