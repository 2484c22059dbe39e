// Removal of old daily files: at start and at the first line of a new day,
// by age and by the size of the folder.
#include <sys/stat.h>

#include "LogTestSupport.h"

using namespace logtest;

namespace {

// Each test plants dated files in the folder by hand, lets ZephLogInit purge it, and judges only
// by which files still exist. Ages are counted from the fake clock, so adding a day to g_nowMs and
// writing one line sets off the next purge.
class ZephLogPurge : public LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    // WriteAll makes no folders, so the folder has to exist before the first file is planted.
    mkdir(logDir.c_str(), 0755);
  }
  // A file dated daysAgo days before the clock's day.
  std::string Dated(const std::string& name, int daysAgo, size_t size = 10) {
    // The LL matters: 30 days are 2,592,000,000 ms, more than a 32-bit int holds.
    const std::string path = logDir + "/" + name +
                             std::to_string(zephlog::LocalDay(g_nowMs - daysAgo * 86400000LL)) + ".log";
    WriteAll(path, std::string(size, 'x'));
    return path;
  }
};

TEST_F(ZephLogPurge, FilesOlderThanTheDaysKeptGoAtStartAndOnANewDay) {
  const std::string d10 = Dated("ZEPH", 10), d8 = Dated("TS", 8), d7 = Dated("ZEPH", 7),
                    d1 = Dated("TS", 1), d0 = Dated("ZEPH", 0);
  // None of these names has the eight-digit day before .log, so the purge must leave them alone.
  const std::string others[] = {logDir + "/notes.txt", logDir + "/ZEPH.log", logDir + "/ZEPH2024.log"};
  for (const std::string& p : others) WriteAll(p, "keep");

  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, FALSE, TRUE, 7, 200, TRUE));
  EXPECT_FALSE(Exists(d10));
  EXPECT_FALSE(Exists(d8));
  EXPECT_TRUE(Exists(d7));
  EXPECT_TRUE(Exists(d1));
  EXPECT_TRUE(Exists(d0));
  for (const std::string& p : others) EXPECT_TRUE(Exists(p)) << p;

  CZephLog main;
  main.storage(logDir.c_str(), "ZEPH", "Zeph", TRUE, FALSE);
  main(64).Write("today");
  EXPECT_TRUE(Exists(d7));
  g_nowMs += 86400000LL;  // d7 is now eight days old
  main(64).Write("tomorrow");
  EXPECT_FALSE(Exists(d7));
  EXPECT_TRUE(Exists(d1));
  EXPECT_TRUE(Exists(d0));
}

TEST_F(ZephLogPurge, NothingGoesWhenRemovalIsOff) {
  const std::string d30 = Dated("ZEPH", 30);
  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, FALSE, FALSE, 7, 200, TRUE));
  CZephLog main;
  main.storage(logDir.c_str(), "ZEPH", "Zeph", TRUE, FALSE);
  g_nowMs += 86400000LL;
  main(64).Write("next day");
  EXPECT_TRUE(Exists(d30));
}

TEST_F(ZephLogPurge, OldestDaysGoWhileTheFolderIsOverItsSize) {
  constexpr size_t k400K = 400 * 1024;
  const std::string d3 = Dated("ZEPH", 3, k400K), d2 = Dated("ZEPH", 2, k400K),
                    d1 = Dated("ZEPH", 1, k400K), d0 = Dated("ZEPH", 0, k400K);
  // Days kept is 0 and age removes nothing here; the limit of 1 does. Four files make 1600 KB;
  // without d3 1200 KB are left, still too much, and without d2 800 KB, which fits.
  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, FALSE, TRUE, 0, 1, TRUE));
  EXPECT_FALSE(Exists(d3));
  EXPECT_FALSE(Exists(d2));
  EXPECT_TRUE(Exists(d1));  // 800 KB left
  EXPECT_TRUE(Exists(d0));
}

TEST_F(ZephLogPurge, TodaysFilesStayEvenOverTheSize) {
  // d0 alone exceeds the limit, so removing the 10 bytes of d1 cannot help, yet d1 still goes.
  const std::string d1 = Dated("TS", 1), d0 = Dated("ZEPH", 0, 1536 * 1024);
  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, FALSE, TRUE, 0, 1, TRUE));
  EXPECT_FALSE(Exists(d1));
  EXPECT_TRUE(Exists(d0));
}

}  // namespace
