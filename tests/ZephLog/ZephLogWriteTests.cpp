// Plain log files: which lines are written, their layout, which file they go
// to, and that nothing is lost or torn when threads write at once.
#include <algorithm>
#include <map>
#include <cstdio>
#include <thread>

#include "LogTestSupport.h"

using namespace logtest;

namespace {

// Writes through CZephLog under the fake clock and compares the day file byte for byte with what
// Line builds from the same clock and thread id. Most tests call Start, which opens the library
// with a chosen level mask, no sealing and no purge, and gives main its storage. Expected lines
// have to be built before the clock is moved, as Line and DayFile both read it.
class ZephLogWrite : public LogTest {
 protected:
  void Start(int mask) {
    ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, mask, FALSE, FALSE, 7, 200, TRUE));
    main.storage(logDir.c_str(), "ZEPH", "Zeph", TRUE, FALSE);
  }
  CZephLog main;
};

TEST_F(ZephLogWrite, LevelsAreSelectedThroughTheMask) {
  struct Case {
    int mask, level;
    const char* name;  // nullptr: not written
  };
  // A level is written when its bit is in the mask. 255 covers the bits up to 128, so 256 is
  // dropped, and 0x1ff adds that bit and lets it through as "debug".
  const Case cases[] = {
      {255, 8, "error"}, {255, 16, "warn"}, {255, 64, "info"}, {255, 128, "info"},
      {255, 256, nullptr}, {8, 64, nullptr}, {8, 8, "error"}, {0x1ff, 256, "debug"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mask " + std::to_string(c.mask) + " level " + std::to_string(c.level));
    Start(c.mask);
    // The cases share one day file and each appends to it, so only the part added since this point
    // is compared.
    const std::string before = ReadAll(DayFile("ZEPH"));
    main(c.level).Write("CTheApp::InitInstance - %s", "started");
    const std::string added = ReadAll(DayFile("ZEPH")).substr(before.size());
    EXPECT_EQ(added, c.name ? Line("Zeph", c.name, "CTheApp::InitInstance - started") : "");
    ZephLogFini();
  }
}

TEST_F(ZephLogWrite, LevelAppliesToTheNextLineOnly) {
  Start(8);
  // The call only picks the level; the next Write uses it up. With mask 8 a level that stuck would
  // let the second line through.
  main(8);
  main.Write("chosen");      // level 8
  main.Write("not chosen");  // back to the default 64, outside the mask
  EXPECT_EQ(ReadAll(DayFile("ZEPH")), Line("Zeph", "error", "chosen"));
}

TEST_F(ZephLogWrite, TextsAreWrittenAsTheyAre) {
  Start(255);
  main(64).Write("100% of %s done");  // a finished text is no format
  main(64).Write("%s=%d", "a", 5);
  // A newline at the end of the text is not doubled: the line ends with one.
  main(64).Write("LockButton\n");
  main(64).Write("許功蓋");
  main(64).Content("<Reply>\r\n<a/>\n", "Dur=[    12]");
  const std::string big5 = "\xB3\x5C\xA5\x5C\xBB\x5C";
  EXPECT_EQ(ReadAll(DayFile("ZEPH")),
            Line("Zeph", "info", "100% of %s done") + Line("Zeph", "info", "a=5") +
                Line("Zeph", "info", "LockButton") + Line("Zeph", "info", big5) +
                Line("Zeph", "info", "Dur=[    12]") + "<Reply>\r\n<a/>\n");
}

TEST_F(ZephLogWrite, LongLinesAreWhole) {
  Start(255);
  // With the "|7" the text has 5002 characters, enough to show a cut by a small fixed buffer.
  const std::string text(5000, 'x');
  main(8).Write("%s|%d", text.c_str(), 7);
  EXPECT_EQ(ReadAll(DayFile("ZEPH")), Line("Zeph", "error", text + "|7"));
}

TEST_F(ZephLogWrite, LoggersWithoutStorageWriteToTheMainLogAndNamesIgnoreCase) {
  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, FALSE, FALSE, 7, 200, TRUE));
  CZephLog fileLog;  // as every source file has
  // This line turns up in neither file below: there is no main log yet to take it.
  fileLog(64).Write("before any storage");
  main.storage(logDir.c_str(), "ZEPH", "Zeph", TRUE, FALSE);
  CZephLog trade, broker;
  trade.storage(logDir.c_str(), "TS", "Zeph", TRUE, FALSE);
  // "Zeph" is the same log as "ZEPH", so both write to the file opened first and no second file
  // appears. The space in the source name is written as an underscore.
  broker.storage(logDir.c_str(), "Zeph", "Sim Broker", TRUE, FALSE);
  fileLog(64).Write("from a file");
  broker(8).Write("from the broker");
  trade(64).Write("a request");
  EXPECT_EQ(ReadAll(DayFile("ZEPH")),
            Line("Zeph", "info", "from a file") + Line("Sim_Broker", "error", "from the broker"));
  EXPECT_EQ(ReadAll(DayFile("TS")), Line("Zeph", "info", "a request"));
  EXPECT_FALSE(Exists(DayFile("Zeph")));
}

TEST_F(ZephLogWrite, NothingIsWrittenBeforeInitOrAfterFini) {
  CZephLog early;
  early(8).Write("too early %d", 1);
  early.Content("block", "line");
  // Not even the folder may be created by calls made before init.
  EXPECT_FALSE(Exists(logDir));

  Start(255);
  main(8).Write("kept");
  ZephLogFini();
  main(8).Write("too late");
  early(8).Write("too late");
  EXPECT_EQ(ReadAll(DayFile("ZEPH")), Line("Zeph", "error", "kept"));
}

TEST_F(ZephLogWrite, MissingFolderFailsInitUnlessItMayBeCreated) {
  // The last argument says whether a missing folder may be created.
  EXPECT_FALSE(ZephLogInit(logDir.c_str(), 15, 255, FALSE, FALSE, 7, 200, FALSE));
  main.storage(logDir.c_str(), "ZEPH", "Zeph", TRUE, FALSE);
  main(8).Write("nowhere");
  EXPECT_FALSE(Exists(logDir));
  ZephLogFini();

  // The backslash works as a folder separator, and since logDir does not exist yet either, both
  // levels are created.
  EXPECT_TRUE(ZephLogInit((logDir + "\\sub").c_str(), 15, 255, FALSE, FALSE, 7, 200, TRUE));
  CZephLog sub;
  sub.storage("", "ZEPH", "Zeph", TRUE, FALSE);  // the folder given to init
  sub(8).Write("made");
  EXPECT_EQ(ReadAll(logDir + "/sub/ZEPH" + std::to_string(zephlog::LocalDay(g_nowMs)) + ".log"),
            Line("Zeph", "error", "made"));
}

TEST_F(ZephLogWrite, ANewDayStartsANewFile) {
  Start(255);
  g_nowMs = LocalMs(2024, 3, 10, 23, 59, 59, 999);
  main(64).Write("last of the day");
  // Taken now because the clock is about to move; the two writes are only 2 ms apart but on
  // different local days.
  const std::string first = Line("Zeph", "info", "last of the day");
  const std::string firstFile = DayFile("ZEPH");
  g_nowMs = LocalMs(2024, 3, 11, 0, 0, 0, 1);
  main(64).Write("first of the next");
  EXPECT_EQ(firstFile, logDir + "/ZEPH20240310.log");
  EXPECT_EQ(ReadAll(firstFile), first);
  EXPECT_EQ(ReadAll(logDir + "/ZEPH20240311.log"), Line("Zeph", "info", "first of the next"));
}

TEST_F(ZephLogWrite, LogWithoutDaysKeepsOneFile) {
  Start(255);
  CZephLog one;
  // FALSE for the fourth argument leaves the day out of the file name, so the line written three
  // days later joins the first in Single.log.
  one.storage(logDir.c_str(), "Single", "Zeph", FALSE, FALSE);
  one(64).Write("one");
  g_nowMs += 86400000LL * 3;
  one(64).Write("two");
  EXPECT_EQ(Lines(ReadAll(logDir + "/Single.log")).size(), 2u);
}

TEST_F(ZephLogWrite, LinesOfManyThreadsAreAllThereAndWhole) {
  Start(255);
  constexpr int kThreads = 8, kLines = 400;
  const std::string pad(150, 'p');
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      CZephLog fileLog;  // default loggers of several files at once
      // Odd lines go through the thread's own logger and even ones through the shared main, so
      // both kinds compete for the same file.
      for (int i = 0; i < kLines; ++i) (i % 2 ? fileLog : main)(64).Write("T%d L%d %s", t, i, pad.c_str());
    });
  for (auto& th : threads) th.join();

  std::map<std::pair<int, int>, int> seen;
  for (const std::string& line : Lines(ReadAll(DayFile("ZEPH")))) {
    int t = -1, i = -1, end = 0;
    // sscanf counts neither %*d nor %n, so 2 means both numbers were read. The time can be fixed
    // text because the fake clock stands still; end marks where the padding begins, and a torn or
    // mixed line fails there.
    ASSERT_EQ(std::sscanf(line.c_str(), "Zeph 12:00:00.250 info [%*d] T%d L%d %n", &t, &i, &end), 2) << line;
    ASSERT_EQ(line.substr(static_cast<size_t>(end)), pad) << line;
    ++seen[{t, i}];
  }
  // 8 threads of 400 lines give 3200 different pairs, and the next check rules out doubles.
  EXPECT_EQ(seen.size(), size_t(kThreads * kLines));
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](auto& e) { return e.second == 1; }));
}

}  // namespace
