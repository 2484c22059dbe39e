#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A list of zero-terminated items as one string, for comparisons.
std::string List(std::initializer_list<const char*> items) {
  std::string s;
  for (const char* i : items) s += std::string(i) + '\0';
  return s + '\0';
}

const char kSample[] =
    "; settings of the terminal\r\n"
    "[App]\r\n"
    "ShowSplash = 1\r\n"
    "  Title=\"  quoted  \"  \r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Inline=a ; not a comment\r\n"
    "; a comment line\r\n"
    "Empty=\r\n"
    "\r\n"
    "[ Log ]\r\n"
    "LogLevel=255\r\n"
    "[許功蓋]\r\n"
    "鍵=值\r\n"
    "[\xA4\x41]\r\n"
    "k=upper\r\n"
    "[App]\r\n"
    "ShowSplash=2\r\n";

class IniTest : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
  std::string path = dir.file("zeph.ini");

  void SetUp() override { WriteFile(path, kSample); }

  std::string Get(const char* app, const char* key, const char* def = "<default>", DWORD size = 256) {
    std::string buf(size, '\x7F');
    DWORD n = GetPrivateProfileStringA(app, key, def, buf.data(), size, path.c_str());
    return buf.substr(0, n);
  }
};

TEST_F(IniTest, ReadsValuesWithTheWindowsRules) {
  struct Case {
    const char* app;
    const char* key;
    const char* expected;
  } cases[] = {
      {"App", "ShowSplash", "1"},      // blanks around '=' do not count; the first section wins
      {"app", "SHOWSPLASH", "1"},      // sections and keys ignore case
      {"  App ", " ShowSplash ", "1"},  // so do blanks around the names asked for
      {"App", "Title", "  quoted  "},  // one pair of quotes goes, what they hold stays
      {"App", "Single", "x"},
      {"App", "Half", "\"open"},
      {"App", "Inline", "a ; not a comment"},
      {"App", "Empty", ""},
      {"Log", "LogLevel", "255"},  // "[ Log ]" names the section "Log"
      {"許功蓋", "鍵", "值"},
      {"\xA4\x41", "K", "upper"},
      {"\xA4\x61", "k", "<default>"},  // trail bytes 'A' and 'a': two different characters
      {"App", "LogLevel", "<default>"},
      {"Missing", "Key", "<default>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Get(c.app, c.key), c.expected) << c.app << "/" << c.key;

  // Default: NULL is empty; trailing blanks are dropped.
  EXPECT_EQ(Get("App", "Nope", nullptr), "");
  EXPECT_EQ(Get("App", "Nope", "def  "), "def");
}

TEST_F(IniTest, MissingFileGivesDefaults) {
  std::string missing = dir.file("none.ini");
  char buf[16] = "x";
  EXPECT_EQ(GetPrivateProfileStringA("App", "Key", "dflt", buf, sizeof(buf), missing.c_str()), 4u);
  EXPECT_STREQ(buf, "dflt");
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetPrivateProfileIntA("App", "Key", -5, missing.c_str()), UINT(-5));
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buf, sizeof(buf), missing.c_str()), 0u);
  EXPECT_EQ(std::string(buf, 2), std::string(2, '\0'));
  EXPECT_FALSE(Exists(missing));
}

TEST_F(IniTest, IntParsingFollowsWindows) {
  struct Case {
    const char* text;
    UINT expected;
  } cases[] = {
      {"42", 42},        {"  42", 42},      {"+7", 7},          {"-3", UINT(-3)},
      {"12abc", 12},     {"abc", 0},        {"0x1F", 0},        {"3.9", 3},
      {"\"15\"", 15},    {"", 99},          {"- 5", 0},         {"4294967297", 1},
  };
  std::string text = "[N]\r\n";
  for (size_t i = 0; i < std::size(cases); ++i) text += "k" + std::to_string(i) + "=" + cases[i].text + "\r\n";
  WriteFile(path, text);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(GetPrivateProfileIntA("N", ("k" + std::to_string(i)).c_str(), 99, path.c_str()), cases[i].expected)
        << "'" << cases[i].text << "'";
  EXPECT_EQ(GetPrivateProfileIntA("N", "absent", 99, path.c_str()), 99u);
}

TEST_F(IniTest, ListsOfSectionsKeysAndLines) {
  char buf[128];
  DWORD n = GetPrivateProfileSectionNamesA(buf, sizeof(buf), path.c_str());
  EXPECT_EQ(std::string(buf, n + 1), List({"App", "Log", "許功蓋", "\xA4\x41"}));
  n = GetPrivateProfileStringA("APP", nullptr, "", buf, sizeof(buf), path.c_str());
  EXPECT_EQ(std::string(buf, n + 1), List({"ShowSplash", "Title", "Single", "Half", "Inline", "Empty"}));
  n = GetPrivateProfileSectionA("Log", buf, sizeof(buf), path.c_str());
  EXPECT_EQ(std::string(buf, n + 1), List({"LogLevel=255"}));
  n = GetPrivateProfileSectionA("app", buf, sizeof(buf), path.c_str());  // lines as written, quotes kept
  EXPECT_EQ(std::string(buf, n + 1), List({"ShowSplash=1", "Title=\"  quoted  \"", "Single='x'", "Half=\"open",
                                           "Inline=a ; not a comment", "Empty="}));
  n = GetPrivateProfileSectionA("Missing", buf, sizeof(buf), path.c_str());
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(std::string(buf, 2), std::string(2, '\0'));
}

// Start-up lists zeph.ini's sections: a long file takes time in proportion
// to its size, and names equal but for case still count once.
TEST_F(IniTest, ALongSectionListIsLinear) {
  const int kSections = 40000;
  std::string text;
  for (int i = 0; i < kSections; ++i) text += "[Section" + std::to_string(i) + "]\r\nk=v\r\n";
  text += "[section7]\r\n[\xA4\x41]\r\n[\xA4\x61]\r\n[\xA4\x41]\r\n";  // a repeat in another case; two DBCS names
  WriteFile(path, text);
  std::vector<char> buf(text.size() + 2);
  const auto start = std::chrono::steady_clock::now();
  const DWORD n = GetPrivateProfileSectionNamesA(buf.data(), DWORD(buf.size()), path.c_str());
  const auto took = std::chrono::steady_clock::now() - start;
  // Comparing each name with all before it took minutes here.
  EXPECT_LT(took, std::chrono::seconds(5));
  int count = 0;
  for (DWORD i = 0; i < n; ++i) count += buf[i] == '\0';
  EXPECT_EQ(count, kSections + 2);
  EXPECT_EQ(std::string(buf.data() + n - 6, 6), std::string("\xA4\x41\0\xA4\x61\0", 6));
}

TEST_F(IniTest, TruncationKeepsTheBufferTerminated) {
  struct Case {
    const char* app;  // NULL: the section list
    const char* key;  // NULL: the key list
    DWORD size;
    DWORD returned;
    std::string contents;
  } cases[] = {
      {"Log", "LogLevel", 3, 2, std::string("25\0", 3)},  // a value: nSize - 1
      {"Log", "LogLevel", 4, 3, std::string("255\0", 4)},
      {"Log", "LogLevel", 1, 0, std::string("\0", 1)},
      {"App", "Missing", 3, 2, std::string("<d\0", 3)},  // the default is cut the same way
      {nullptr, nullptr, 6, 4, std::string("App\0\0\0", 6)},  // a list: nSize - 2, two zeros
      {nullptr, nullptr, 9, 7, std::string("App\0Log\0\0", 9)},
      {nullptr, nullptr, 8, 6, std::string("App\0Lo\0\0", 8)},
      {"App", nullptr, 7, 5, std::string("ShowS\0\0", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " " + (c.key ? c.key : "<list>"));
    std::string buf(c.size + 4, '\x7F');
    EXPECT_EQ(GetPrivateProfileStringA(c.app, c.key, "<default>", buf.data(), c.size, path.c_str()), c.returned);
    EXPECT_EQ(buf.substr(0, c.size), c.contents);
    EXPECT_EQ(buf.substr(c.size), std::string(4, '\x7F'));  // nothing past nSize
  }
  char sect[10];
  EXPECT_EQ(GetPrivateProfileSectionA("App", sect, sizeof(sect), path.c_str()), 8u);
  EXPECT_EQ(std::string(sect, 10), std::string("ShowSpla\0\0", 10));
}

TEST_F(IniTest, WritesKeepEveryOtherLineAsItIs) {
  const std::string original = kSample;
  ASSERT_TRUE(WritePrivateProfileStringA("app", "showsplash", "0", path.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Log", "LogPeriod", "30", path.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("RT", "Echo", "1", path.c_str()));
  std::string expected = original;
  expected.replace(expected.find("ShowSplash = 1"), 14, "ShowSplash=0");  // the file's spelling of the key stays
  expected.insert(expected.find("[許功蓋]"), "LogPeriod=30\r\n");        // after the section's last key
  expected += "[RT]\r\nEcho=1\r\n";
  EXPECT_EQ(ReadFile(path), expected);
  EXPECT_EQ(Get("App", "ShowSplash"), "0");

  // Deleting: a key, then a whole section with its comment lines.
  ASSERT_TRUE(WritePrivateProfileStringA("Log", "LogPeriod", nullptr, path.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("App", nullptr, nullptr, path.c_str()));
  EXPECT_EQ(ReadFile(path),
            "; settings of the terminal\r\n"
            "[ Log ]\r\n"
            "LogLevel=255\r\n"
            "[許功蓋]\r\n"
            "鍵=值\r\n"
            "[\xA4\x41]\r\n"
            "k=upper\r\n"
            "[RT]\r\n"
            "Echo=1\r\n");  // both [App] sections went, or the second would show through
  EXPECT_EQ(Get("App", "ShowSplash"), "<default>");
  // Deleting what is not there succeeds and leaves the file alone.
  std::string before = ReadFile(path);
  EXPECT_TRUE(WritePrivateProfileStringA("Nope", "k", nullptr, path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Nope", nullptr, nullptr, path.c_str()));
  EXPECT_EQ(ReadFile(path), before);
}

TEST_F(IniTest, LineEndsFollowTheFile) {
  WriteFile(path, "[A]\nx=1\n# not a section\n[B]\ny=2");  // LF, no final line end
  ASSERT_TRUE(WritePrivateProfileStringA("B", "z", "3", path.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "\xA4\x5D", path.c_str()));  // a trail byte ']' in the value
  EXPECT_EQ(ReadFile(path), "[A]\nx=\xA4\x5D\n# not a section\n[B]\ny=2\nz=3\n");
  EXPECT_EQ(Get("A", "x"), "\xA4\x5D");

  std::string fresh = dir.file("new.ini");
  // A section name whose trail byte is ']' (0x5D) is still one name.
  ASSERT_TRUE(WritePrivateProfileStringA("\xA4\x5D", "k", "v", fresh.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", fresh.c_str()));
  EXPECT_EQ(ReadFile(fresh), "[\xA4\x5D]\r\nk=v\r\n[S]\r\nk=v\r\n");  // new files use CRLF
  char buf[16];
  EXPECT_EQ(GetPrivateProfileStringA("\xA4\x5D", "k", "", buf, sizeof(buf), fresh.c_str()), 1u);
}

TEST_F(IniTest, WriteSectionReplacesItsEntries) {
  WriteFile(path, "[S]\r\n; keep me\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n");
  ASSERT_TRUE(WritePrivateProfileSectionA("s", "x=9\0y=8\0", path.c_str()));
  ASSERT_TRUE(WritePrivateProfileSectionA("U", "u=1\0", path.c_str()));
  EXPECT_EQ(ReadFile(path), "[S]\r\n; keep me\r\nx=9\r\ny=8\r\n[T]\r\nc=3\r\n[U]\r\nu=1\r\n");
  ASSERT_TRUE(WritePrivateProfileSectionA("T", nullptr, path.c_str()));
  EXPECT_EQ(ReadFile(path), "[S]\r\n; keep me\r\nx=9\r\ny=8\r\n[U]\r\nu=1\r\n");
}

TEST_F(IniTest, StructsCarryAChecksum) {
  uint8_t in[7] = {0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0xAB}, out[7] = {};
  ASSERT_TRUE(WritePrivateProfileStructA("Win", "Place", &in, sizeof(in), path.c_str()));
  EXPECT_TRUE(GetPrivateProfileStructA("Win", "Place", &out, sizeof(out), path.c_str()));
  EXPECT_EQ(std::memcmp(&in, &out, sizeof(in)), 0);

  WritePrivateProfileStringA("Win", "Tiny", "0102", path.c_str());
  uint8_t two[2] = {};
  EXPECT_FALSE(GetPrivateProfileStructA("Win", "Tiny", two, 2, path.c_str()));  // too short for 2 bytes
  WritePrivateProfileStringA("Win", "Tiny", "010203", path.c_str());
  uint8_t one[2] = {};
  EXPECT_TRUE(GetPrivateProfileStructA("Win", "Tiny", one, 2, path.c_str()));
  EXPECT_EQ(one[0], 1);
  WritePrivateProfileStringA("Win", "Tiny", "010204", path.c_str());  // checksum off by one
  EXPECT_FALSE(GetPrivateProfileStructA("Win", "Tiny", one, 2, path.c_str()));
  EXPECT_FALSE(GetPrivateProfileStructA("Win", "None", one, 2, path.c_str()));
  uint8_t b[2] = {0xFF, 0x01};
  WritePrivateProfileStructA("Win", "Sum", b, 2, path.c_str());
  EXPECT_EQ(Get("Win", "Sum"), "FF0100");
}

TEST_F(IniTest, PathsAreWindowsPaths) {
  // A Windows path to our folder, with backslashes.
  std::string winPath = zwin::ToWinPath(dir.path()) + "\\Sub.INI";
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", winPath.c_str()));
  EXPECT_EQ(ReadFile(dir.file("Sub.INI")), "[S]\r\nk=v\r\n");
  char buf[8];
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buf, sizeof(buf), dir.file("Sub.INI").c_str()), 1u);

  // A bare name lies in the program folder (there is no Windows folder).
  std::string bare = "zephtest-" + std::to_string(getpid()) + ".ini";
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "bare", bare.c_str()));
  std::string inProgramDir = zwin::ProgramDir() + "/" + bare;
  EXPECT_EQ(ReadFile(inProgramDir), "[S]\r\nk=bare\r\n");
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buf, sizeof(buf), bare.c_str()), 4u);
  unlink(inProgramDir.c_str());
  unlink((inProgramDir + ".lock").c_str());

  // A folder that does not exist: nothing is written, and Windows' error.
  std::string lost = dir.file("no/such/dir/x.ini");
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", lost.c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(Exists(dir.file("no")));
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "v", path.c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

ZEPH_CHILD_ROUTINE(IniWriteMany) {
  for (int i = 0; i < 20; ++i) {
    std::string key = args.at(1) + std::to_string(i);
    if (!WritePrivateProfileStringA("S", key.c_str(), std::to_string(i).c_str(), args.at(0).c_str())) return 1;
  }
  return 0;
}

TEST_F(IniTest, ConcurrentWritersLoseNothing) {
  std::vector<int> pids = {zephtest::StartChild("IniWriteMany", {path, "p"}),
                           zephtest::StartChild("IniWriteMany", {path, "q"})};
  std::thread t([&] { ZephChild_IniWriteMany({path, "t"}); });
  ZephChild_IniWriteMany({path, "m"});
  t.join();
  for (int pid : pids) EXPECT_EQ(zephtest::WaitChild(pid), 0);
  for (const char* prefix : {"p", "q", "t", "m"})
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(GetPrivateProfileIntA("S", (prefix + std::to_string(i)).c_str(), -1, path.c_str()), UINT(i));
  EXPECT_EQ(Get("Log", "LogLevel"), "255");  // the rest of the file is still there
}

}  // namespace
