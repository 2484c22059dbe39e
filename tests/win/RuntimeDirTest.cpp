// The runtime folder (locks and window sockets) is used only when it is the user's
// own and closed to everyone else; otherwise one in the user's cache folder stands
// in, the same for every start, and only when that is refused too a fresh one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "TempDir.h"
#include "zwin/Folders.h"

namespace {

const uid_t kStranger = 12345;

bool PrivateFolder(const std::string& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 0777) == 0700;
}

enum class Where { Zeph, Xdg, Tmp };

struct Case {
  const char* what;
  Where where;          // which variables are set
  const char* planted;  // the folder made before the call, relative to the test folder; "" for none
  mode_t mode;
  bool stranger;        // owned by another user
  bool symlink;         // the folder is a link to a private folder of ours
  const char* expected; // the folder answered, relative to the test folder; nullptr: the cache folder's
};

}  // namespace

TEST(RuntimeDir, OnlyAPrivateFolderOfTheUserIsUsed) {
  const std::string uid = std::to_string(getuid());
  const std::string tmpName = "tmp/peloWend-" + uid;
  const Case cases[] = {
      {"own runtime folder", Where::Xdg, "", 0, false, false, "xdg/peloWend"},
      {"own folder of the program", Where::Xdg, "xdg/peloWend", 0700, false, false, "xdg/peloWend"},
      {"folder of the program open to others", Where::Xdg, "xdg/peloWend", 0755, false, false, nullptr},
      {"folder of the program of another user", Where::Xdg, "xdg/peloWend", 0700, true, false, nullptr},
      {"runtime folder open to all: the temporary folder", Where::Xdg, "xdg", 0777, false, false,
       tmpName.c_str()},
      {"runtime folder of another user: the temporary folder", Where::Xdg, "xdg", 0700, true, false,
       tmpName.c_str()},
      {"temporary folder", Where::Tmp, "", 0, false, false, tmpName.c_str()},
      {"temporary folder made first by another user", Where::Tmp, tmpName.c_str(), 0700, true, false, nullptr},
      {"temporary folder open to others", Where::Tmp, tmpName.c_str(), 0777, false, false, nullptr},
      {"temporary folder is a link", Where::Tmp, tmpName.c_str(), 0700, false, true, nullptr},
      {"folder named for tests open to others", Where::Zeph, "zeph", 0750, false, false, nullptr},
      {"folder named for tests", Where::Zeph, "zeph", 0700, false, false, "zeph"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stranger && geteuid() != 0) continue;  // only root can give a folder away
    zephtest::TempDir dir;
    ASSERT_EQ(mkdir(dir.file("tmp").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(dir.file("xdg").c_str(), 0700), 0);
    zephtest::ScopedEnv tmp("TMPDIR", dir.file("tmp"));
    zephtest::ScopedEnv cache("XDG_CACHE_HOME", dir.file("cache"));
    zephtest::ScopedEnv zeph("ZEPH_RUNTIME_DIR", c.where == Where::Zeph ? dir.file("zeph") : "");
    zephtest::ScopedEnv xdg("XDG_RUNTIME_DIR", c.where == Where::Xdg ? dir.file("xdg") : "");
    std::string planted = *c.planted ? dir.file(c.planted) : "";
    if (!planted.empty()) {
      if (c.symlink) {
        ASSERT_EQ(mkdir(dir.file("mine").c_str(), 0700), 0);
        ASSERT_EQ(symlink(dir.file("mine").c_str(), planted.c_str()), 0);
      } else {
        if (access(planted.c_str(), F_OK) != 0) { ASSERT_EQ(mkdir(planted.c_str(), 0700), 0); }
        ASSERT_EQ(chmod(planted.c_str(), c.mode), 0);
        if (c.stranger) { ASSERT_EQ(chown(planted.c_str(), kStranger, kStranger), 0); }
      }
    }

    testing::internal::CaptureStderr();
    const std::string got = zwin::RuntimeDir();
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    const std::string again = zwin::RuntimeDir();
    const std::string errAgain = testing::internal::GetCapturedStderr();

    EXPECT_EQ(got, again) << "one folder for the whole process";
    EXPECT_TRUE(PrivateFolder(got)) << got;
    if (c.expected) {
      EXPECT_EQ(got, dir.file(c.expected));
    } else {
      EXPECT_NE(got, planted);
      EXPECT_EQ(got, dir.file("cache/peloWend/runtime")) << "the same folder at every start";
      // Why the folder was passed over is said once.
      EXPECT_NE(err.find(planted), std::string::npos) << err;
      EXPECT_EQ(errAgain, "");
    }
    // A planted folder is never made ours.
    if (!planted.empty() && !c.symlink) {
      struct stat st{};
      ASSERT_EQ(lstat(planted.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, c.mode);
      EXPECT_EQ(st.st_uid, c.stranger ? kStranger : geteuid());
    }
  }
}

// Writes the runtime folder this process uses to args[0].
ZEPH_CHILD_ROUTINE(RuntimeDirOfAStart) {
  std::ofstream(args.at(0)) << zwin::RuntimeDir();
  std::ofstream(zwin::RuntimeDir() + "/made-by-this-start") << "x";
  return 0;
}

TEST(RuntimeDir, AFolderMadeForOneStartGoesWithIt) {
  zephtest::TempDir dir;
  ASSERT_EQ(mkdir(dir.file("tmp").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(dir.file("cache").c_str(), 0777), 0);
  ASSERT_EQ(chmod(dir.file("cache").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(dir.file("cache/peloWend").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(dir.file("cache/peloWend/runtime").c_str(), 0777), 0);
  ASSERT_EQ(chmod(dir.file("cache/peloWend/runtime").c_str(), 0777), 0);  // refused: open to all
  zephtest::ScopedEnv tmp("TMPDIR", dir.file("tmp"));
  zephtest::ScopedEnv cache("XDG_CACHE_HOME", dir.file("cache"));
  zephtest::ScopedEnv zeph("ZEPH_RUNTIME_DIR", dir.file("open"));
  ASSERT_EQ(mkdir(dir.file("open").c_str(), 0777), 0);
  ASSERT_EQ(chmod(dir.file("open").c_str(), 0777), 0);
  ASSERT_EQ(zephtest::RunChild("RuntimeDirOfAStart", {dir.file("used")}), 0);
  std::ifstream in(dir.file("used"));
  std::stringstream used;
  used << in.rdbuf();
  ASSERT_EQ(used.str().rfind(dir.file("tmp") + "/peloWend-", 0), 0u) << used.str();
  struct stat st{};
  EXPECT_NE(lstat(used.str().c_str(), &st), 0) << used.str() << " is left behind";
}
