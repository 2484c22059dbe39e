// A private INI file is read and parsed once per change: a file that stays
// the same file is not read again, any change to it (in place, by rename, or
// our own write) is seen at the next read. What the process reads is counted
// by the kernel (/proc/self/io), so the test does not depend on timing.
#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "zwin/Path.h"

namespace {

// Bytes this process has read so far.
long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A megabyte of settings with [App] Value=<value> at the end.
std::string BigIni(const std::string& value) {
  std::string text = "[Filler]\r\n";
  for (int i = 0; text.size() < (1u << 20); ++i) text += "Key" + std::to_string(i) + "=some filler text\r\n";
  return text + "[App]\r\nValue=" + value + "\r\n";
}

class IniCacheTest : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
  std::string posix = dir.file("zeph.ini");
  std::string win = zwin::ToWinPath(posix);

  std::string Value() {
    char buf[64] = {0};
    GetPrivateProfileStringA("App", "Value", "none", buf, sizeof(buf), win.c_str());
    return buf;
  }
  // The value, and how much was read to get it.
  std::string ValueReading(long long* read) {
    const long long before = BytesRead();
    std::string v = Value();
    *read = BytesRead() - before;
    return v;
  }
};

constexpr long long kWholeFile = 1 << 20;

TEST_F(IniCacheTest, AnUnchangedFileIsReadOnce) {
  WriteFile(posix, BigIni("one"));
  long long read = 0;
  EXPECT_EQ(ValueReading(&read), "one");
  EXPECT_GE(read, kWholeFile);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ValueReading(&read), "one");
    EXPECT_LT(read, kWholeFile / 16) << "read again though unchanged";
  }
}

TEST_F(IniCacheTest, EveryChangeIsSeenAtTheNextRead) {
  struct Case {
    const char* how;
    std::string value;
  } cases[] = {{"in place, same size", "two"}, {"in place, longer", "three"}, {"renamed over", "four"},
               {"flushed", "four"}};
  WriteFile(posix, BigIni("one"));
  ASSERT_EQ(Value(), "one");
  int step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string how = c.how;
    if (how == "renamed over") {
      WriteFile(posix + ".new", BigIni(c.value));
      ASSERT_EQ(std::rename((posix + ".new").c_str(), posix.c_str()), 0);
    } else if (how == "flushed") {
      // All NULL drops what is kept of the file: it is read afresh.
      EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, win.c_str()));
    } else {
      // A rewrite within one tick of the clock keeps the time stamp: each step
      // stamps its own time, as a later edit would have.
      WriteFile(posix, BigIni(c.value));
      const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000 + ++step, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, posix.c_str(), times, 0), 0);
    }
    long long read = 0;
    EXPECT_EQ(ValueReading(&read), c.value);
    EXPECT_GE(read, kWholeFile);
  }
}

TEST_F(IniCacheTest, OurOwnWriteIsNotReadBack) {
  WriteFile(posix, BigIni("one"));
  ASSERT_EQ(Value(), "one");
  ASSERT_TRUE(WritePrivateProfileStringA("App", "Value", "written", win.c_str()));
  long long read = 0;
  EXPECT_EQ(ValueReading(&read), "written");
  EXPECT_LT(read, kWholeFile / 16);
  // The file holds it too, for another reader.
  std::ifstream in(posix, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("Value=written\r\n"), std::string::npos);
}

}  // namespace
