// What the log files and the log key may be: the key is used only when it is the
// user's own and closed to others, log files are private, and a log that cannot be
// written says so once.
#include <sys/stat.h>

#include "LogKey.h"
#include "LogTestSupport.h"

using namespace logtest;

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ZephLogFileSafety : public LogTest {
 protected:
  CZephLog main, trade;
};

TEST_F(ZephLogFileSafety, KeyOthersCouldReadIsRefused) {
  const struct {
    const char* what;
    mode_t mode;
    bool stranger;
  } cases[] = {
      {"readable by everyone", 0644, false},
      {"readable by the group", 0640, false},
      {"of another user", 0600, true},
  };
  const std::string key(32, 'k');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stranger && geteuid() != 0) continue;  // only root can give a file away
    const std::string path = zephlog::KeyFilePath();
    unlink(path.c_str());
    WriteAll(path, key);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if (c.stranger) { ASSERT_EQ(chown(path.c_str(), 12345, 12345), 0); }

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ZephLogInit(logDir.c_str(), 15, 255, TRUE, TRUE, 7, 200, TRUE)) << "sealing is off";
    trade.storage(logDir.c_str(), "TS", "Zeph", TRUE, TRUE);
    trade(64).Write("CTrade::Login - secret");
    const std::string err = testing::internal::GetCapturedStderr();
    ZephLogFini();

    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_EQ(ReadAll(DayFile("TS")), "") << "sealed with a key others can read";
    // The key is left as it was: neither replaced nor made private behind the user's back.
    EXPECT_EQ(ReadAll(path), key);
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode);
  }
}

TEST_F(ZephLogFileSafety, LogFilesAreMadePrivate) {
  const mode_t old = umask(022);
  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, TRUE, TRUE, 7, 200, TRUE));
  main.storage(logDir.c_str(), "ZEPH", "Zeph", TRUE, FALSE);
  trade.storage(logDir.c_str(), "TS", "Zeph", TRUE, TRUE);
  main(64).Write("CTheApp::InitInstance - plain");
  trade(64).Write("CTrade::Login - sealed");
  umask(old);
  for (const char* name : {"ZEPH", "TS"}) {
    SCOPED_TRACE(name);
    struct stat st{};
    ASSERT_EQ(stat(DayFile(name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}

TEST_F(ZephLogFileSafety, ALogThatCannotBeWrittenSaysSoOnce) {
  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, FALSE, FALSE, 7, 200, TRUE));
  main.storage(logDir.c_str(), "ZEPH", "Zeph", TRUE, FALSE);
  // Today's file is a device that is always full.
  ASSERT_EQ(symlink("/dev/full", DayFile("ZEPH").c_str()), 0);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) main(64).Write("CTheApp::InitInstance - line %d", i);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(err, "cannot write"), 1u) << err;
  EXPECT_NE(err.find(DayFile("ZEPH")), std::string::npos) << err;
}

}  // namespace
