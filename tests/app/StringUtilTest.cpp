/*
 * Small helpers for stored text, time stamps, versions, files and network addresses are checked
 * here, mostly by tables of inputs with the results they must give. Flags and output values are
 * often preset to an odd number, so a check can tell a value that was written from one left alone.
 * The file helpers take Windows paths, so the tests create files by their POSIX names and convert
 * those names before the call.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "StringUtil.h"
#include "TempDir.h"
#include "zwin/Path.h"

namespace {

std::string Win(const std::string& posix) { return zwin::ToWinPath(posix); }

TEST(StoredStringTest, EncodedLengthsAndAlphabet) {
  EXPECT_STREQ(EncodeStoredString(""), "");
  const CString one = EncodeStoredString("a"), two = EncodeStoredString("ab"), three = EncodeStoredString("abc");
  EXPECT_EQ(one.GetLength(), 4);
  EXPECT_STREQ(one.Right(2), "==");
  EXPECT_EQ(two.GetLength(), 4);
  // The first '=' in the last two characters is at index 1, so two bytes give exactly one padding
  // character, while one byte gives two.
  EXPECT_EQ(two.Right(2).Find('='), 1);
  EXPECT_EQ(three.GetLength(), 4);
  EXPECT_EQ(three.Find('='), -1);
  std::string all;
  // Zero is left out because it would end the C string; the other 255 byte values make 85 full
  // groups, so 340 characters and no padding.
  for (int b = 1; b < 256; b++) all += char(b);
  const CString enc = EncodeStoredString(all.c_str());
  EXPECT_EQ(enc.GetLength(), 4 * ((255 + 2) / 3));
  // Nothing the account list or the drawing-tool records give a meaning.
  EXPECT_EQ(enc.FindOneOf("'&<;#?|\" \r\n"), -1);
  EXPECT_EQ(std::string(DecodeStoredString(enc).GetString()), all);
}

TEST(StoredStringTest, RoundTripsTexts) {
  for (const char* text : {"x", "pw", "Password1", "許功蓋 台積電", "密碼;#?|'&<", "1234567890123"}) {
    EXPECT_STREQ(DecodeStoredString(EncodeStoredString(text)), text) << text;
  }
}

TEST(StoredStringTest, DecodingFaults) {
  const CString group = EncodeStoredString("abc");  // four alphabet characters
  EXPECT_STREQ(DecodeStoredString(""), "");
  EXPECT_STREQ(DecodeStoredString(group + "ab"), "");  // 6 characters: nothing, whole group or not
  // The '!' spoils only the first group of four; decoding goes on with the next one.
  EXPECT_STREQ(DecodeStoredString(CString("!") + group.Mid(1) + group), "abc");  // a bad group gives nothing
  EXPECT_STREQ(DecodeStoredString(EncodeStoredString("ab") + group), "ab");      // a padded group ends the text
  EXPECT_STREQ(DecodeStoredString("AAAA"), "");                                  // a zero byte ends it too
  EXPECT_STREQ(DecodeStoredString("=AAA"), "");
}

TEST(TimeStampTest, ParseTimeStamp) {
  CTime t(5);
  EXPECT_TRUE(ParseTimeStamp("20240131235959", &t));
  EXPECT_EQ(t, CTime(2024, 1, 31, 23, 59, 59));
  EXPECT_TRUE(ParseTimeStamp("20241301000000", &t));  // month 13 carries over
  EXPECT_EQ(t, CTime(2025, 1, 1, 0, 0, 0));
  CTime kept(5);
  // Exactly fourteen digits are accepted: these have thirteen, a dash among them, and fifteen. The
  // output keeps its 5 after all three.
  EXPECT_FALSE(ParseTimeStamp("2024013123595", &kept));
  EXPECT_FALSE(ParseTimeStamp("2024-131235959", &kept));
  EXPECT_FALSE(ParseTimeStamp("202401312359590", &kept));
  EXPECT_EQ(kept.GetTime(), 5);
}

// The return value says whether both texts could be compared, and the flag whether the first is
// strictly later. Only the first 15 characters count, so a tail such as "xyz" changes nothing,
// while a text of 14 gives FALSE.
TEST(TimeStampTest, CompareTimeStamps) {
  struct Case {
    const char* first;
    const char* second;
    BOOL result;
    BOOL later;  // the flag after the call (starts at 7 to show it untouched)
  } cases[] = {
      {"20240101-120000", "20231231-235959", TRUE, TRUE},
      {"20231231-235959", "20240101-120000", TRUE, FALSE},
      {"20240101-120000", "20240101 115959", TRUE, TRUE},  // the separator is not looked at
      {"20240101-120000", "20240101-120000", TRUE, FALSE},
      {"20240101-120000xyz", "20240101-120000", TRUE, FALSE},
      {"20240101-12000", "20240101-120000", FALSE, 7},
      {"20240101-120000", "", FALSE, 7},
  };
  for (const Case& c : cases) {
    BOOL later = 7;
    EXPECT_EQ(CompareTimeStamps(c.first, c.second, &later), c.result) << c.first << " " << c.second;
    EXPECT_EQ(later, c.later) << c.first << " " << c.second;
  }
}

TEST(TimeStampTest, IsSameDay) {
  EXPECT_TRUE(IsSameDay(CTime(2024, 3, 5, 0, 0, 1), CTime(2024, 3, 5, 23, 59, 59)));
  EXPECT_FALSE(IsSameDay(CTime(2024, 3, 5, 23, 59, 59), CTime(2024, 3, 6, 0, 0, 0)));
  EXPECT_FALSE(IsSameDay(CTime(2024, 3, 5, 12, 0, 0), CTime(2023, 3, 5, 12, 0, 0)));
  // Two equal values of -1 still do not count as the same day.
  EXPECT_FALSE(IsSameDay(CTime(time_t(-1)), CTime(time_t(-1))));
}

// Missing parts count as 0, so "1.2" equals "1.2.0", and leading zeros are ignored. A text after
// the last number makes that version the newer one. The twenty-digit part is beyond a signed
// 64-bit number and must still compare as larger than 2.
TEST(VersionTest, ComponentsCompareAsNumbers) {
  struct Case {
    const char* first;
    const char* second;
    BOOL newer;
    BOOL equal;
  } cases[] = {
      {"1.2.4", "1.2.3", TRUE, FALSE},  {"1.2.3", "1.2.3", FALSE, TRUE},   {"1.10", "1.9", TRUE, FALSE},
      {"1.9", "1.10", FALSE, FALSE},    {"10.0", "9.0", TRUE, FALSE},     {"1.2", "1.2.0", FALSE, TRUE},
      {"1.2.0.1", "1.2", TRUE, FALSE},  {"01.2", "1.2", FALSE, TRUE},      {"3.2.1.108", "3.2.1.99", TRUE, FALSE},
      {"3.2.1.108 CHT", "3.2.1.108", TRUE, FALSE}, {"", "0", FALSE, TRUE}, {"2", "12345678901234567890", FALSE, FALSE},
  };
  for (const Case& c : cases) {
    BOOL equal = 7;
    EXPECT_EQ(CompareVersion(c.first, c.second, &equal), c.newer) << c.first << " vs " << c.second;
    EXPECT_EQ(equal, c.equal) << c.first << " vs " << c.second;
  }
  EXPECT_TRUE(CompareVersion("2.0", "1.0"));  // the equal flag is optional
}

TEST(FileTestsTest, NamesFilesAndFolders) {
  zephtest::TempDir dir;
  std::ofstream(dir.file("a.txt")) << "x";
  EXPECT_TRUE(IsFile(Win(dir.file("a.txt")).c_str()));
  EXPECT_FALSE(IsDirectory(Win(dir.file("a.txt")).c_str()));
  EXPECT_TRUE(IsDirectory(Win(dir.path()).c_str()));
  EXPECT_FALSE(IsFile(Win(dir.path()).c_str()));
  EXPECT_FALSE(IsFile(Win(dir.file("missing")).c_str()));
  EXPECT_FALSE(IsDirectory(Win(dir.file("missing")).c_str()));
  EXPECT_FALSE(IsFile(nullptr));
  // Only the last three letters are looked at, in either case and with no dot needed, so "fooexe"
  // passes and a trailing blank fails.
  struct Case {
    const char* name;
    BOOL exe;
  } names[] = {{"setup.EXE", TRUE}, {"fooexe", TRUE}, {"exe", TRUE}, {"setup.exe ", FALSE},
               {"xe", FALSE},       {"a.ex", FALSE},  {"", FALSE}};
  for (const Case& c : names) EXPECT_EQ(IsExeFileName(c.name), c.exe) << "[" << c.name << "]";
}

TEST(FileTestsTest, DeleteMatchingFilesRemovesOnlyMatchingFiles) {
  zephtest::TempDir dir;
  for (const char* f : {"a.exe", "b.EXE", "c.txt", "setup.exe.bak"}) std::ofstream(dir.file(f)) << "x";
  // A folder whose name matches the pattern must survive, as only files are deleted.
  std::filesystem::create_directory(dir.file("sub.exe"));
  DeleteMatchingFiles(Win(dir.path()).c_str(), "*.exe");  // no trailing backslash: one is added
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.exe")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("b.EXE")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("c.txt")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("setup.exe.bak")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub.exe")));
  DeleteMatchingFiles((Win(dir.path()) + "\\").c_str(), "c.*");
  EXPECT_FALSE(std::filesystem::exists(dir.file("c.txt")));
  DeleteMatchingFiles(Win(dir.file("missing")).c_str(), "*");  // nothing to do, nothing reported
}

TEST(FileTestsTest, CanOpenForExecute) {
  // The running test program itself is held by this process's image.
  char exe[4096] = {0};
  // readlink adds no terminating zero; the zeroed buffer and the size less one provide it.
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof(exe) - 1), 0);
  EXPECT_FALSE(CanOpenForExecute(Win(exe).c_str()));
  zephtest::TempDir dir;
  std::ofstream(dir.file("tool.exe")) << "MZ";
  EXPECT_TRUE(CanOpenForExecute(Win(dir.file("tool.exe")).c_str()));
  EXPECT_FALSE(CanOpenForExecute(Win(dir.file("absent.exe")).c_str()));
  // Another open of the file holds it.
  {
    // The stream stays open to the end of this block, and that alone makes the call fail: the same
    // file passed just before.
    std::ifstream held(dir.file("tool.exe"));
    EXPECT_FALSE(CanOpenForExecute(Win(dir.file("tool.exe")).c_str()));
  }
  // A bare name is a file of the program folder.
  const std::string folder = std::filesystem::path(exe).parent_path().string();
  // The process id keeps test programs running at the same time from using the same file in their
  // common folder.
  const std::string name = "CanOpenForExecute-" + std::to_string(getpid()) + ".exe";
  std::ofstream(folder + "/" + name) << "MZ";
  EXPECT_TRUE(CanOpenForExecute(name.c_str()));
  std::filesystem::remove(folder + "/" + name);
  EXPECT_FALSE(CanOpenForExecute(name.c_str()));
}

TEST(ModuleFolderTest, IsTheProgramFolderWithoutTrailingBackslash) {
  char exe[4096] = {0};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof(exe) - 1), 0);
  const CString folder = GetModuleFolder();
  EXPECT_STREQ(folder, Win(std::filesystem::path(exe).parent_path().string()).c_str());
  EXPECT_NE(folder.Right(1), "\\");
  // Worked out once: a module given later is not looked at.
  EXPECT_STREQ(GetModuleFolder(reinterpret_cast<HMODULE>(0x1234)), folder);
}

TEST(IPAddressTest, FormatKeepsTheRoomRule) {
  auto addr = [](int a, int b, int c, int d) {
    DWORD v = 0;
    unsigned char* p = reinterpret_cast<unsigned char*>(&v);
    // The bytes are set in memory order, the first part of the address at the lowest byte,
    // whatever the byte order of the machine.
    p[0] = BYTE(a), p[1] = BYTE(b), p[2] = BYTE(c), p[3] = BYTE(d);
    return v;
  };
  const DWORD list[] = {addr(0, 0, 0, 0), addr(127, 0, 0, 1), addr(192, 168, 100, 200), addr(10, 0, 0, 1),
                        addr(127, 0, 1, 1)};
  char buf[128];
  FormatIPAddressList(list, 5, buf, sizeof(buf));
  EXPECT_STREQ(buf, "192.168.100.200 10.0.0.1 127.0.1.1 ");
  // "192.168.100.200 " (16) does not fit in 16; the shorter one after it does.
  FormatIPAddressList(list, 4, buf, 16);
  EXPECT_STREQ(buf, "10.0.0.1 ");
  // Both entries are ones that are left out, so the buffer becomes an empty text and does not keep
  // the earlier list.
  FormatIPAddressList(list, 2, buf, sizeof(buf));
  EXPECT_STREQ(buf, "");
  // If the later call reported success without writing, this text would remain and fail the last
  // check, as it does not end in a blank.
  strcpy(buf, "untouched");
  EXPECT_FALSE(GetLocalIPAddresses(nullptr, 128));
  // The addresses differ from machine to machine, so only the form of the list is checked.
  ASSERT_TRUE(GetLocalIPAddresses(buf, sizeof(buf)));
  const std::string text = buf;
  EXPECT_LT(text.size(), 128u);
  EXPECT_EQ(text.find("127.0.0.1 "), std::string::npos);
  EXPECT_TRUE(text.empty() || text.back() == ' ');
}

}  // namespace
