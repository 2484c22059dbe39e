// Sealed logs: read back to exactly what was written, by the decoding function
// and by the reader tool; cut and tampered records are found and reported; the
// key is made once and shared by processes.
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include "ChildProcess.h"
#include "LogKey.h"
#include "LogRecord.h"
#include "LogTestSupport.h"
#include "zwin/Utf8.h"

using namespace logtest;

namespace {

// Seals lines through the library, then opens the day file twice: in process with OpenLog and the
// key on disk, and as a user would, by running the reader program and looking at its exit code,
// output and error text. The fixture starts the library with sealing on, which also makes the key
// in the test's own settings folder, so every later step depends on that init. The damage tests
// change bytes of a copy and expect the intact records around the damage to be read. The last test
// leaves the fixture aside and uses real processes.
struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

// The command goes through the shell, so paths are put in single quotes; args is inserted as it
// stands and callers quote their own paths. Both output files are overwritten by each run and are
// read back before returning. The exit code stays -1 when the command did not exit normally.
ToolRun RunReader(const zephtest::TempDir& tmp, const std::string& args) {
  const std::string out = tmp.file("reader.out"), err = tmp.file("reader.err");
  const std::string cmd = std::string("'") + ZEPHLOGREAD_PATH + "' " + args + " >'" + out + "' 2>'" + err + "'";
  ToolRun run;
  const int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

// The two loggers share one init with sealing on and differ in the last argument of storage: FALSE
// keeps ZEPH plain, TRUE seals TS.
class ZephLogSeal : public LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, TRUE, TRUE, 7, 200, TRUE));
    main.storage(logDir.c_str(), "ZEPH", "Zeph", TRUE, FALSE);
    trade.storage(logDir.c_str(), "TS", "Zeph", TRUE, TRUE);
  }
  // A failed read is reported with EXPECT_TRUE because the ASSERT macros return without a value
  // and cannot stand in a function that returns a key.
  zephlog::Key Key() {
    zephlog::Key key{};
    std::string error;
    EXPECT_TRUE(zephlog::ReadKeyFile(zephlog::KeyFilePath(), &key, &error)) << error;
    return key;
  }
  // Three records of one size; returns the text they hold.
  std::string WriteThree() {
    std::string expected;
    // Words of equal length give records of equal size, so the callers find the start of a record
    // by dividing the file size by three. The fake clock stands still, so Line gives the same time
    // as the line just written.
    for (const char* text : {"one", "two", "six"}) {
      trade(64).Write("CTrade::Send - %s", text);
      expected += Line("Zeph", "info", std::string("CTrade::Send - ") + text);
    }
    return expected;
  }
  CZephLog main, trade;
};

TEST_F(ZephLogSeal, SealedLogReadsBackExactly) {
  trade(64).Write("CTrade::Login - %s", "許功蓋");
  trade(8).Content("<Reply>\n  <Msg>許功蓋</Msg>\n</Reply>\n", "Dur=[    31] API=[Order?id=1] Err=[0]");
  main(64).Write("CTheApp::InitInstance - plain");
  // The Big5 form of the text. The second byte of each of the three characters is 0x5C, the
  // backslash, so any step that treats the bytes as ASCII escapes or path separators would spoil
  // them.
  const std::string big5 = "\xB3\x5C\xA5\x5C\xBB\x5C";
  // Content puts its second argument first, as an ordinary log line, and then the block without a
  // head of its own. Level 8 shows as "error".
  const std::string expected = Line("Zeph", "info", "CTrade::Login - " + big5) +
                               Line("Zeph", "error", "Dur=[    31] API=[Order?id=1] Err=[0]") +
                               "<Reply>\n  <Msg>" + big5 + "</Msg>\n</Reply>\n";

  const std::string sealed = ReadAll(DayFile("TS"));
  ASSERT_TRUE(zephlog::HasRecords(sealed));
  // Finding no readable piece of the text shows that the line really was sealed and not just
  // framed.
  EXPECT_EQ(sealed.find("CTrade"), std::string::npos);
  const zephlog::OpenedLog opened = zephlog::OpenLog(sealed, Key());
  EXPECT_TRUE(opened.faults.empty());
  EXPECT_EQ(opened.text, expected);

  // The main log stays plain so the program's log viewer can read it.
  const std::string plain = ReadAll(DayFile("ZEPH"));
  EXPECT_EQ(plain, Line("Zeph", "info", "CTheApp::InitInstance - plain"));

  ToolRun run = RunReader(tmp, "--key '" + zephlog::KeyFilePath() + "' '" + DayFile("TS") + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // OpenLog returns the bytes as logged, in Big5, while the reader prints UTF-8, so the expected
  // text is converted for the tool only.
  EXPECT_EQ(run.out, zwin::ToUtf8(expected));
  EXPECT_NE(run.out.find(reinterpret_cast<const char*>(u8"許功蓋")), std::string::npos);
  EXPECT_EQ(run.err, "");

  // The key of the settings folder by default; plain files as they are.
  run = RunReader(tmp, "'" + DayFile("TS") + "' '" + DayFile("ZEPH") + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Several files are printed one after another in the order of the arguments.
  EXPECT_EQ(run.out, zwin::ToUtf8(expected + plain));
}

// A day's log of two starts, the simplified edition's then the traditional
// one's, reads in each start's own characters.
TEST_F(ZephLogSeal, TheReaderReadsEachStartInItsEditionsCodePage) {
  // The cast is needed where u8 literals are of type char8_t, as in C++20, which does not convert
  // to const char*.
  const std::string cn = reinterpret_cast<const char*>(
      u8"\xE8\xA1\x8C\xE6\x83\x85\xE4\xBA\xA4\xE6\x98\x93\xE7\xB3\xBB\xE7\xBB\x9F");  // 行情交易系统
  const std::string tw = reinterpret_cast<const char*>(u8"行情交易系統");
  const std::string cnStart = "Zeph 09:00:00.000 info [1] CzephApp::InitInstance - resource package for region CN ready\n";
  const std::string twStart = "Zeph 10:00:00.000 info [1] CzephApp::InitInstance - resource package for region TW ready\n";
  const std::string file = tmp.file("ZEPH20270104.log");
  // The file is mixed on purpose: the text after the CN start is in code page 936 and the text
  // after the TW start in 950. One code page for the whole file would garble one half, so the
  // reader has to switch at the region named in the start line.
  WriteAll(file, cnStart + zwin::FromUtf8(cn, 936) + "\n" + twStart + zwin::FromUtf8(tw, 950) + "\n");
  const ToolRun run = RunReader(tmp, "'" + file + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, cnStart + cn + "\n" + twStart + tw + "\n");
}

TEST_F(ZephLogSeal, KeyIsPrivateAndMadeOnce) {
  struct stat st;
  ASSERT_EQ(stat(zephlog::KeyFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  const zephlog::Key first = Key();
  // The second init must find the key file and keep it. A fresh key would leave the records sealed
  // before the restart unreadable.
  ZephLogFini();
  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, TRUE, TRUE, 7, 200, TRUE));
  EXPECT_EQ(Key(), first);
}

TEST_F(ZephLogSeal, ACutLastRecordIsSkippedAndReported) {
  const std::vector<std::string> lines = Lines(WriteThree());
  const std::string whole = ReadAll(DayFile("TS"));
  // The three records are equally long, so a third of the file is the size of the last one.
  const size_t last = whole.size() / 3;
  // The cuts run from one missing byte to one remaining byte. With last - 3 and last - 1 only 3
  // bytes and 1 byte of the record are left, less than a header, and even such a stub must be
  // reported as a cut record and not passed over.
  for (size_t cut : {size_t(1), size_t(16), last - 3, last - 1}) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    const std::string path = tmp.file("cut.log");
    WriteAll(path, whole.substr(0, whole.size() - cut));
    const zephlog::OpenedLog opened = zephlog::OpenLog(ReadAll(path), Key());
    EXPECT_EQ(opened.text, lines[0] + "\n" + lines[1] + "\n");
    ASSERT_EQ(opened.faults.size(), 1u);
    EXPECT_NE(opened.faults[0].find("cut record"), std::string::npos) << opened.faults[0];

    ToolRun run = RunReader(tmp, "'" + path + "'");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, opened.text);
    EXPECT_NE(run.err.find("cut record"), std::string::npos) << run.err;
  }
}

TEST_F(ZephLogSeal, AChangedByteFailsTheTag) {
  const std::vector<std::string> lines = Lines(WriteThree());
  const std::string whole = ReadAll(DayFile("TS"));
  const size_t size = whole.size() / 3;
  struct Case {
    // Each offset lands in a different part of the record: 10 in the nonce, 5 bytes past the
    // header in the ciphertext, and size - 2 in the tag at the end.
    const char* what;
    size_t offset;  // into the second record
  } cases[] = {{"nonce", 10}, {"ciphertext", zephlog::kRecordHeaderSize + 5}, {"tag", size - 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = whole;
    // One flipped bit is enough. The copy is made anew for each case, so only one part is damaged
    // at a time.
    bytes[size + c.offset] ^= 0x01;
    const std::string path = tmp.file("bad.log");
    WriteAll(path, bytes);
    const zephlog::OpenedLog opened = zephlog::OpenLog(bytes, Key());
    // The length is intact here, so reading steps over the bad record and the third one still
    // opens.
    EXPECT_EQ(opened.text, lines[0] + "\n" + lines[2] + "\n");
    ASSERT_EQ(opened.faults.size(), 1u);
    EXPECT_NE(opened.faults[0].find("fails its check"), std::string::npos) << opened.faults[0];

    ToolRun run = RunReader(tmp, "'" + path + "'");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, opened.text);
    EXPECT_NE(run.err.find("fails its check"), std::string::npos);
  }

  // A changed length is caught too: the length is checked with the text.
  std::string bytes = whole;
  // The length field starts 4 bytes into the record. A wrong length also moves the place where the
  // next record is looked for, so the checks below ask only that the first line opens, that "two"
  // does not appear and that some fault is reported.
  bytes[size + 4] ^= 0x01;
  const zephlog::OpenedLog opened = zephlog::OpenLog(bytes, Key());
  EXPECT_EQ(opened.text.rfind(lines[0] + "\n", 0), 0u);
  EXPECT_EQ(opened.text.find("two"), std::string::npos);
  EXPECT_FALSE(opened.faults.empty());

  // Another installation's key opens nothing.
  zephlog::Key other{};
  const zephlog::OpenedLog foreign = zephlog::OpenLog(whole, other);
  EXPECT_EQ(foreign.text, "");
  // Records are told apart without the key, so each of the three gives its own fault.
  EXPECT_EQ(foreign.faults.size(), 3u);
}

TEST_F(ZephLogSeal, AFileWrittenPlainForAWhileReadsWhole) {
  // LogEncrypt turned off and on again by restarts on one day.
  trade(64).Write("sealed 1");
  std::string expected = Line("Zeph", "info", "sealed 1");
  ZephLogFini();
  // Sealing switched off at init overrides the TRUE that trade passes to storage, so the same day
  // file goes on with plain lines behind the sealed record.
  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, FALSE, TRUE, 7, 200, TRUE));
  trade.storage(logDir.c_str(), "TS", "Zeph", TRUE, TRUE);
  trade(64).Write("plain 2");
  trade(64).Content("block\n", "plain 3");
  expected += Line("Zeph", "info", "plain 2") + Line("Zeph", "info", "plain 3") + "block\n";
  ZephLogFini();
  ASSERT_TRUE(ZephLogInit(logDir.c_str(), 15, 255, TRUE, TRUE, 7, 200, TRUE));
  trade.storage(logDir.c_str(), "TS", "Zeph", TRUE, TRUE);
  trade(64).Write("sealed 4");
  expected += Line("Zeph", "info", "sealed 4");

  const zephlog::OpenedLog opened = zephlog::OpenLog(ReadAll(DayFile("TS")), Key());
  EXPECT_TRUE(opened.faults.empty());
  EXPECT_EQ(opened.text, expected);
  ToolRun run = RunReader(tmp, "'" + DayFile("TS") + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, expected);

  // Damage at the start of a record is found; reading goes on at the next record.
  std::string bytes = ReadAll(DayFile("TS"));
  bytes[0] = 'x';
  const zephlog::OpenedLog damaged = zephlog::OpenLog(bytes, Key());
  ASSERT_EQ(damaged.faults.size(), 1u);
  EXPECT_NE(damaged.faults[0].find("damaged bytes"), std::string::npos) << damaged.faults[0];
  EXPECT_EQ(damaged.text, Line("Zeph", "info", "sealed 4"));
}

TEST_F(ZephLogSeal, ReaderWithoutAKeyFailsCleanly) {
  WriteThree();
  ToolRun run = RunReader(tmp, "--key '" + tmp.file("none.key") + "' '" + DayFile("TS") + "'");
  EXPECT_NE(run.exitCode, 0);
  // Nothing may reach the output without the key; the error names the key file that was looked
  // for.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("none.key"), std::string::npos);
  // A call with no file and a call with a missing file must both fail by exit code.
  EXPECT_NE(RunReader(tmp, "").exitCode, 0);
  EXPECT_NE(RunReader(tmp, "'" + tmp.file("missing.log") + "'").exitCode, 0);
}

TEST_F(ZephLogSeal, RecordsOfManyThreadsAllOpen) {
  constexpr int kThreads = 6, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // All threads use the one logger, so level choice, sealing and appending run at once; an
      // interleaved record would show up as a fault.
      for (int i = 0; i < kLines; ++i) trade(64).Write("T%d L%d", t, i);
    });
  for (auto& th : threads) th.join();
  const zephlog::OpenedLog opened = zephlog::OpenLog(ReadAll(DayFile("TS")), Key());
  EXPECT_TRUE(opened.faults.empty());
  const std::vector<std::string> lines = Lines(opened.text);
  EXPECT_EQ(lines.size(), size_t(kThreads * kLines));
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kLines; i += 37)
      EXPECT_NE(opened.text.find("T" + std::to_string(t) + " L" + std::to_string(i) + "\n"), std::string::npos);
}

// Starts the library with a fresh settings folder and writes one sealed line.
ZEPH_CHILD_ROUTINE(write_sealed) {
  // The return values tell the parent what went wrong: 2 for wrong arguments, 3 for a failed init,
  // 0 for success.
  if (args.size() != 2) return 2;
  if (!ZephLogInit(args[0].c_str(), 15, 255, TRUE, FALSE, 7, 200, TRUE)) return 3;
  CZephLog trade;
  trade.storage(args[0].c_str(), "TS", "Zeph", TRUE, TRUE);
  trade(64).Write("child %s", args[1].c_str());
  ZephLogFini();
  return 0;
}

TEST(ZephLogKey, ProcessesStartingTogetherShareOneKey) {
  zephtest::TempDir tmp;
  // Set before the children start, so that they inherit it and all look for the key in the same
  // empty folder.
  zephtest::ScopedEnv config("ZEPH_CONFIG_DIR", tmp.file("config"));
  const std::string logDir = tmp.file("Log");
  constexpr int kChildren = 4;
  std::vector<int> pids;
  for (int i = 0; i < kChildren; ++i) pids.push_back(zephtest::StartChild("write_sealed", {logDir, std::to_string(i)}));
  // All children must have ended before the folder is read, or lines could still be missing.
  for (int pid : pids) EXPECT_EQ(zephtest::WaitChild(pid), 0);

  zephlog::Key key{};
  std::string error;
  ASSERT_TRUE(zephlog::ReadKeyFile(zephlog::KeyFilePath(), &key, &error)) << error;
  std::string text;
  DIR* dir = opendir(logDir.c_str());
  ASSERT_NE(dir, nullptr);
  while (dirent* e = readdir(dir)) {
    // The fake clock is not set here, so the day in the file name is the real one and may change
    // during the run. Every file that starts with TS is read.
    if (std::string(e->d_name).rfind("TS", 0) != 0) continue;
    const zephlog::OpenedLog opened = zephlog::OpenLog(ReadAll(logDir + "/" + e->d_name), key);
    // Had two children sealed with different keys, the records of one would fail with the key left
    // on disk.
    EXPECT_TRUE(opened.faults.empty());
    text += opened.text;
  }
  closedir(dir);
  for (int i = 0; i < kChildren; ++i)
    EXPECT_NE(text.find("child " + std::to_string(i) + "\n"), std::string::npos) << text;
  // Only the key itself is left in the settings folder.
  dir = opendir(tmp.file("config").c_str());
  ASSERT_NE(dir, nullptr);
  int entries = 0;
  while (dirent* e = readdir(dir)) entries += e->d_name[0] != '.';
  closedir(dir);
  EXPECT_EQ(entries, 1);
}

}  // namespace
