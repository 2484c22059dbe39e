// Settings files written beside and renamed: what an interrupted write left
// (an old temporary of a process that has ended) goes at the next write of
// that file; a live writer's temporary, a fresh one, and every other file stay.
#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "zwin/AtomicFile.h"
#include "zwin/Path.h"

namespace fs = std::filesystem;

namespace {

// A partly written file, last written an hour ago or just now.
void Touch(const std::string& path, bool old = true) {
  std::ofstream(path, std::ios::binary) << "partial";
  if (!old) return;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(AtomicFileTest, StaleTemporariesGoAtTheNextWriteOthersStay) {
  struct Writer {
    const char* name;
    const char* file;  // below the folder
    std::function<bool(const std::string& posix)> write;
  } writers[] = {
      {"INI file", "settings.ini",
       [](const std::string& posix) {
         return WritePrivateProfileStringA("App", "Key", "v", zwin::ToWinPath(posix).c_str()) != FALSE;
       }},
      {"registry hive", "registry/user.reg",
       [](const std::string&) {
         DWORD v = 1;
         return RegSetValueExA(HKEY_CURRENT_USER, "Key", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4) == 0 &&
                RegFlushKey(HKEY_CURRENT_USER) == 0;  // the hive file is written when its journal is folded
       }},
  };
  // No process has a pid past the system's limit (at most 2^22): its writer has ended.
  const std::string dead = "2147483646", self = std::to_string(getpid()),
                    parent = std::to_string(getppid());
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    zephtest::TempDir dir;
    zephtest::ScopedEnv user("ZEPH_CONFIG_DIR", dir.path());
    const std::string path = dir.file(w.file);
    fs::create_directories(fs::path(path).parent_path());
    const std::vector<std::string> stale = {path + ".tmp-" + dead + "-1", path + ".tmp-" + dead + "-27",
                                            path + "." + dead + "-3.tmp"};
    const std::vector<std::string> kept = {path + ".tmp-" + self + "-900", path + ".tmp-" + parent + "-1",
                                           path + ".tmp-" + dead + "-1x", path + ".tmp-" + dead,
                                           path + "x.tmp-" + dead + "-1", path + ".tmp-abc-1"};
    const std::string fresh = path + ".tmp-" + dead + "-2";  // its writer may live where we cannot see it
    for (const auto& f : stale) Touch(f);
    for (const auto& f : kept) Touch(f);
    Touch(fresh, false);
    ASSERT_TRUE(w.write(path));
    for (const auto& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(path));
  }
}

// Files written together, in two folders: each is whole with its mode, one
// that cannot be written is reported and leaves the others, and no
// temporary stays.
TEST(AtomicFileTest, FilesWrittenTogetherAreEachWholeAndAFailureLeavesTheOthers) {
  zephtest::TempDir dir;
  fs::create_directories(dir.file("a"));
  fs::create_directories(dir.file("b"));
  std::ofstream(dir.file("a/one"), std::ios::binary) << "old";
  const std::string big(200000, 'x');
  std::vector<zwin::FileBeside> files = {{dir.file("a/one"), "first", 0600},
                                         {dir.file("none/two"), "lost", 0600},
                                         {dir.file("a/three"), big, 0644},
                                         {dir.file("b/four"), "fourth", 0600}};
  const mode_t mask = umask(022);
  zwin::WriteFilesBeside(files);
  umask(mask);
  const struct {
    int file;
    int error;
    std::string text;
    mode_t mode;
  } cases[] = {{0, 0, "first", 0600}, {1, ENOENT, "", 0}, {2, 0, big, 0644}, {3, 0, "fourth", 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(files[c.file].path);
    EXPECT_EQ(files[c.file].error, c.error);
    if (c.error) {
      EXPECT_FALSE(fs::exists(files[c.file].path));
      continue;
    }
    std::ifstream in(files[c.file].path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), c.text);
    struct stat st;
    ASSERT_EQ(stat(files[c.file].path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode);
  }
  for (const char* folder : {"a", "b"})
    for (const auto& e : fs::directory_iterator(dir.file(folder)))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

}  // namespace
