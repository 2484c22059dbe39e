// Windows paths to POSIX paths and back, and the shell's path helpers.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "zwin/Path.h"

namespace {

// Narrow literals are CP950; on-disk names are UTF-8.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The temporary stream is destroyed at the end of the statement, so the byte is flushed and the
// file closed before the function returns. It creates no folders: the parent must already exist.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// Gives each test its own small tree with mixed-case ASCII names, so a lookup by other case has a
// real spelling to find, and a folder whose CP950 name contains 0x5C trail bytes.
class PathMapping : public ::testing::Test {
 protected:
  // mkdir makes one level at a time, so Data must come before Data/Sub. A failed ASSERT here keeps
  // the test body from running against half a tree.
  void SetUp() override {
    ASSERT_EQ(mkdir(tmp.file("Data").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(tmp.file("Data/Sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(tmp.file(U8(u8"許功蓋")).c_str(), 0755), 0);
    Touch(tmp.file("Data/Sub/File.txt"));
  }
  // Only the temp root is converted; rel is appended untouched. It must therefore already be CP950
  // with backslashes, and its odd case, dots and trailing separators reach the function under test
  // unchanged.
  std::string Win(const std::string& rel) const { return zwin::ToWinPath(tmp.path()) + "\\" + rel; }
  zephtest::TempDir tmp;
};

// Each existing component is matched on its own, and the rest is kept as typed: "data\SUB\New.TXT"
// becomes Data, then Sub, then New.TXT because no such file exists. A ".." at the root stays at
// the root, so "Z:\..\..\x" gives "/x".
TEST_F(PathMapping, MapsWindowsFormsToPosix) {
  struct Case {
    std::string win, posix;
  } cases[] = {
      {"Z:\\", "/"},
      {"\\", "/"},
      {"C:\\no\\such", "/no/such"},  // every drive is the one root
      {"Z:\\..\\..\\x", "/x"},
      {"/a//b\\c", "/a/b/c"},
      // A trail byte 0x5C inside a name is part of its character.
      {Win("許功蓋\\new.txt"), tmp.file(U8(u8"許功蓋/new.txt"))},
      {Win("Data\\.\\Sub\\..\\Sub\\File.txt"), tmp.file("Data/Sub/File.txt")},
      // An existing entry is found whatever the ASCII case; missing names stay as given.
      {Win("DATA\\sub\\FILE.TXT"), tmp.file("Data/Sub/File.txt")},
      {Win("data\\SUB\\New.TXT"), tmp.file("Data/Sub/New.TXT")},
      {Win("dAtA\\NEW\\deeper\\x"), tmp.file("Data/NEW/deeper/x")},
      {Win("Data\\"), tmp.file("Data/")},  // a trailing separator names a folder
      {Win("許功蓋\\"), tmp.file(U8(u8"許功蓋/"))},
      {Win("Data. \\sub."), tmp.file("Data/Sub")},  // Windows drops trailing dots and spaces
  };
  for (const auto& c : cases) EXPECT_EQ(zwin::ToPosixPath(c.win), c.posix) << c.win;
}

// The base is a POSIX path while the relative part is in Windows form, so only the second argument
// needs its separators and case resolved.
TEST_F(PathMapping, RelativePathsStartFromTheirBase) {
  EXPECT_EQ(zwin::ToPosixPathFrom(tmp.path(), "data\\sub\\file.txt"), tmp.file("Data/Sub/File.txt"));
  // "Data\.." cancels out, which leaves "..\x"; both calls must climb exactly one level above the
  // base.
  EXPECT_EQ(zwin::ToPosixPathFrom(tmp.path(), "Data\\..\\..\\x"), zwin::ToPosixPathFrom(tmp.path(), "..\\x"));

  // The current directory belongs to the whole process, so it is saved here and put back at the
  // end for the tests that follow.
  char old[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, old), 0u);
  // Entered as "DATA" on purpose: the checks below expect the directory to be reported back in its
  // on-disk spelling, "Data".
  ASSERT_TRUE(SetCurrentDirectoryA(Win("DATA").c_str()));
  EXPECT_EQ(zwin::ToPosixPath("sub\\FILE.txt"), tmp.file("Data/Sub/File.txt"));
  // A drive letter without a backslash after it means relative to that drive's current directory,
  // so this resolves to Data/Sub and not to /sub.
  EXPECT_EQ(zwin::ToPosixPath("C:sub"), tmp.file("Data/Sub"));
  char cwd[MAX_PATH];
  // On success the count leaves out the terminating zero; the short-buffer call below counts it,
  // hence the + 1 there.
  EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, cwd), Win("Data").size());
  EXPECT_EQ(std::string(cwd), Win("Data"));
  EXPECT_EQ(GetCurrentDirectoryA(3, cwd), Win("Data").size() + 1);  // too small: the size needed
  // The path exists but is a file, which is reported as ERROR_DIRECTORY. The error code is read
  // straight away, before another call can replace it.
  EXPECT_FALSE(SetCurrentDirectoryA(Win("Data\\Sub\\File.txt").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIRECTORY);
  ASSERT_TRUE(SetCurrentDirectoryA(old));
}

// The conversion works on the text: doubled slashes collapse, a trailing one is kept, and a
// relative path gets no drive. The names used here need not exist.
TEST(PathToWin, GivesDriveZAndCodePageBytes) {
  EXPECT_EQ(zwin::ToWinPath("/"), "Z:\\");
  EXPECT_EQ(zwin::ToWinPath("/opt//zeph/"), "Z:\\opt\\zeph\\");
  EXPECT_EQ(zwin::ToWinPath(U8(u8"/a/許功蓋")), "Z:\\a\\許功蓋");
  EXPECT_EQ(zwin::ToWinPath("rel/x"), "rel\\x");
  // The round trip goes from UTF-8 to CP950 and back, so a trail byte 0x5C mistaken for a
  // separator would show up as an extra slash.
  EXPECT_EQ(zwin::ToPosixPath(zwin::ToWinPath(U8(u8"/tmp/許功蓋/b"))), U8(u8"/tmp/許功蓋/b"));
}

TEST(FullPathName, FoldsTextWithoutTouchingDisk) {
  char buf[MAX_PATH];
  char* part = nullptr;
  const std::string expected = "Z:\\a\\許功蓋\\c.txt";
  // "\." vanishes and "b\.." cancels, leaving 5 + 6 + 6 = 17 bytes, as each of the three Chinese
  // characters takes two.
  DWORD n = GetFullPathNameA("Z:\\a\\.\\b\\..\\許功蓋\\c.txt", MAX_PATH, buf, &part);
  EXPECT_EQ(n, expected.size());
  EXPECT_EQ(std::string(buf), expected);
  // part points into buf, so it is checked before the buffer is used again.
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part, "c.txt");
  // Five bytes cannot hold the path, so the result is the size needed with the zero: 18 for these
  // 17 bytes.
  EXPECT_EQ(GetFullPathNameA("Z:\\a\\許功蓋\\c.txt", 5, buf, nullptr), expected.size() + 1);

  char cwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwd);
  GetFullPathNameA("x\\y\\", MAX_PATH, buf, &part);
  // A root such as "Z:\" already ends in a backslash, while other directories do not, so the
  // separator is added only when it is lacking.
  EXPECT_EQ(std::string(buf), std::string(cwd) + (std::string(cwd).back() == '\\' ? "" : "\\") + "x\\y\\");
  EXPECT_EQ(part, nullptr);  // a folder path has no file part
}

// Each case: the helper, its input, an argument, the text after and the answer.
struct ShellCase {
  const char* op;
  const char* in;
  const char* arg;
  // For helpers that only answer a question this equals the input, since the buffer starts as a
  // copy of it.
  const char* out;
  // Compared only as zero or nonzero. Helpers that return nothing, or a pointer into their input,
  // are given 1.
  int ret;
};

// Runs one row and leaves the resulting text in buf, which must hold MAX_PATH bytes because
// helpers such as PathAppendA and PathCombineA may write that much.
int RunShell(const ShellCase& c, char* buf) {
  std::strcpy(buf, c.in);
  std::string op = c.op;
  if (op == "RemoveFileSpec") return PathRemoveFileSpecA(buf);
  // The helper returns a pointer into the string it is given. Searching c.in and not buf keeps the
  // source and target of strcpy from overlapping.
  if (op == "FindFileName") return std::strcpy(buf, PathFindFileNameA(c.in)), 1;
  if (op == "FindExtension") return std::strcpy(buf, PathFindExtensionA(c.in)), 1;
  if (op == "AddBackslash") return PathAddBackslashA(buf) != nullptr;
  // A non-null result does not mean that something was removed: "C:\" and "C:\許" both expect 1
  // with their text unchanged, so the text check carries the meaning.
  if (op == "RemoveBackslash") return PathRemoveBackslashA(buf) != nullptr;
  if (op == "Append") return PathAppendA(buf, c.arg);
  if (op == "Combine") return PathCombineA(buf, c.in, c.arg) != nullptr;
  if (op == "Canonicalize") return PathCanonicalizeA(buf, c.in);
  if (op == "StripToRoot") return PathStripToRootA(buf);
  if (op == "StripPath") return PathStripPathA(buf), 1;
  if (op == "RenameExtension") return PathRenameExtensionA(buf, c.arg);
  if (op == "AddExtension") return PathAddExtensionA(buf, c.arg);
  if (op == "RemoveExtension") return PathRemoveExtensionA(buf), 1;
  if (op == "MatchSpec") return PathMatchSpecA(c.in, c.arg);
  // The limit counts the terminating zero: 18 leaves room for the 17 characters of
  // "C:\...\sample.txt", and 10 for the 9 of "verylo...".
  if (op == "CompactPathEx") return PathCompactPathExA(buf, c.in, UINT(std::atoi(c.arg)), 0);
  if (op == "QuoteSpaces") return PathQuoteSpacesA(buf);
  if (op == "UnquoteSpaces") return PathUnquoteSpacesA(buf);
  if (op == "GetArgs") return std::strcpy(buf, PathGetArgsA(c.in)), 1;
  if (op == "RemoveArgs") return PathRemoveArgsA(buf), 1;
  if (op == "RemoveBlanks") return PathRemoveBlanksA(buf), 1;
  if (op == "IsRelative") return PathIsRelativeA(c.in);
  if (op == "IsRoot") return PathIsRootA(c.in);
  if (op == "IsFileSpec") return PathIsFileSpecA(c.in);
  // -1 is nonzero and would pass for a true answer, so the recorded failure is what exposes a
  // misspelt op.
  ADD_FAILURE() << "unknown helper " << op;
  return -1;
}

// Neighbouring rows show where similar helpers part ways: Append drops the leading backslash of
// "\b" and gives "C:\a\b", while Combine takes it as rooted and gives "C:\b". RemoveFileSpec keeps
// the backslash of a root, so "C:\許功蓋" becomes "C:\".
TEST(ShellPathHelpers, StepByCharacterOnBig5Paths) {
  // "許" and "功" end in the byte 0x5C: a byte-wise helper would take it for a backslash.
  const ShellCase cases[] = {
      {"RemoveFileSpec", "C:\\許功蓋\\a.txt", "", "C:\\許功蓋", 1},
      {"RemoveFileSpec", "C:\\dir\\許", "", "C:\\dir", 1},
      {"RemoveFileSpec", "C:\\許功蓋", "", "C:\\", 1},
      {"RemoveFileSpec", "C:\\", "", "C:\\", 0},
      {"RemoveFileSpec", "許功蓋", "", "", 1},
      {"RemoveFileSpec", "C:\\a\\b\\", "", "C:\\a\\b", 1},
      {"FindFileName", "C:\\a\\許功蓋", "", "許功蓋", 1},
      {"FindFileName", "C:\\a\\b\\", "", "b\\", 1},
      {"FindExtension", "C:\\許功蓋.txt", "", ".txt", 1},
      {"FindExtension", "C:\\a.d\\許", "", "", 1},
      {"FindExtension", "a.b c", "", "", 1},
      {"AddBackslash", "C:\\許", "", "C:\\許\\", 1},
      {"AddBackslash", "C:\\a\\", "", "C:\\a\\", 1},
      {"RemoveBackslash", "C:\\許", "", "C:\\許", 1},
      {"RemoveBackslash", "C:\\a\\", "", "C:\\a", 1},
      {"RemoveBackslash", "C:\\", "", "C:\\", 1},
      {"Append", "C:\\許功蓋", "b.txt", "C:\\許功蓋\\b.txt", 1},
      {"Append", "C:\\a", "\\b", "C:\\a\\b", 1},
      {"Append", "C:\\a\\許", "..\\b", "C:\\a\\b", 1},
      {"Combine", "C:\\a", "\\b", "C:\\b", 1},
      {"Combine", "C:\\a", "D:\\x", "D:\\x", 1},
      {"Canonicalize", "C:\\a\\.\\b\\..\\許功蓋", "", "C:\\a\\許功蓋", 1},
      {"Canonicalize", "C:\\..\\x\\", "", "C:\\x\\", 1},
      {"Canonicalize", "", "", "\\", 1},
      {"StripToRoot", "C:\\許\\x", "", "C:\\", 1},
      {"StripToRoot", "a\\b", "", "", 0},
      {"StripPath", "C:\\a\\許功蓋", "", "許功蓋", 1},
      {"RenameExtension", "C:\\許功蓋.txt", ".bak", "C:\\許功蓋.bak", 1},
      {"AddExtension", "C:\\許功蓋", ".ini", "C:\\許功蓋.ini", 1},
      {"AddExtension", "C:\\a.txt", ".ini", "C:\\a.txt", 0},
      {"RemoveExtension", "C:\\x.y\\許功蓋.txt", "", "C:\\x.y\\許功蓋", 1},
      {"MatchSpec", "許功蓋.TXT", "*.txt", "許功蓋.TXT", 1},
      {"MatchSpec", "許.txt", "?.txt", "許.txt", 1},  // one character, two bytes
      {"MatchSpec", "a.csv", "*.txt; *.csv", "a.csv", 1},
      {"MatchSpec", "noext", "*.*", "noext", 1},
      {"MatchSpec", "ab", "?", "ab", 0},
      {"CompactPathEx", "C:\\path1\\path2\\sample.txt", "18", "C:\\...\\sample.txt", 1},
      {"CompactPathEx", "C:\\a\\verylongfilename.txt", "10", "verylo...", 1},
      {"QuoteSpaces", "C:\\a b\\c", "", "\"C:\\a b\\c\"", 1},
      {"QuoteSpaces", "C:\\ab", "", "C:\\ab", 0},
      {"UnquoteSpaces", "\"C:\\a b\"", "", "C:\\a b", 1},
      {"GetArgs", "\"C:\\a b\\x.exe\" -s 1", "", "-s 1", 1},
      {"RemoveArgs", "\"C:\\a b\\x.exe\" -s", "", "\"C:\\a b\\x.exe\"", 1},
      {"RemoveBlanks", "  a b  ", "", "a b", 1},
      {"IsRelative", "許功蓋\\a", "", "許功蓋\\a", 1},
      {"IsRelative", "C:\\a", "", "C:\\a", 0},
      {"IsRelative", "\\a", "", "\\a", 0},
      {"IsRoot", "C:\\", "", "C:\\", 1},
      {"IsRoot", "C:\\a", "", "C:\\a", 0},
      {"IsRoot", "\\\\server\\share", "", "\\\\server\\share", 1},
      {"IsFileSpec", "許功蓋.txt", "", "許功蓋.txt", 1},
      {"IsFileSpec", "a\\b", "", "a\\b", 0},
  };
  for (const auto& c : cases) {
    char buf[MAX_PATH];
    int ret = RunShell(c, buf);
    // A true BOOL may be any nonzero value, so both sides are reduced to a truth value. The op and
    // input in the message tell which row failed.
    EXPECT_EQ(ret != 0, c.ret != 0) << c.op << " " << c.in;
    EXPECT_STREQ(buf, c.out) << c.op << " " << c.in;
  }
}

TEST(ShellPathHelpers, AskTheDiskForExistence) {
  zephtest::TempDir tmp;
  Touch(tmp.file("f.txt"));
  const std::string dir = zwin::ToWinPath(tmp.path());
  EXPECT_TRUE(PathFileExistsA((dir + "\\F.TXT").c_str()));
  EXPECT_FALSE(PathFileExistsA((dir + "\\nope").c_str()));
  // The helper returns the attribute bit itself and not 1, so a comparison with TRUE would fail.
  EXPECT_EQ(PathIsDirectoryA(dir.c_str()), (BOOL)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(PathIsDirectoryA((dir + "\\f.txt").c_str()));
}

TEST(ShellCreateDirectory, MakesParentsAndTellsWhatWasThere) {
  zephtest::TempDir tmp;
  const std::string deep = zwin::ToWinPath(tmp.path()) + "\\許功蓋\\b\\c";
  // None of the three levels exists yet, so one call has to create them all; stat then looks for
  // the UTF-8 name on disk.
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, deep.c_str(), nullptr), ERROR_SUCCESS);
  struct stat st;
  EXPECT_EQ(stat(tmp.file(U8(u8"許功蓋/b/c")).c_str(), &st), 0);
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, deep.c_str(), nullptr), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, "relative\\dir", nullptr), ERROR_BAD_PATHNAME);
  Touch(tmp.file("file"));
  // A regular file stands where a parent folder is needed, so no folder can be made beneath it.
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, (zwin::ToWinPath(tmp.path()) + "\\file\\x").c_str(), nullptr),
            ERROR_PATH_NOT_FOUND);
}

TEST(ShellFolders, MapToXdgFoldersAsWindowsPaths) {
  zephtest::TempDir tmp;
  // Both variables point into the temp folder, so the calls below that create folders stay out of
  // the user's real home.
  zephtest::ScopedEnv config("XDG_CONFIG_HOME", tmp.file("cfg"));
  zephtest::ScopedEnv home("HOME", tmp.path());
  // With this unset, the documents folder falls back to "Documents" under HOME, which the check
  // below relies on.
  unsetenv("XDG_DOCUMENTS_DIR");
  char buf[MAX_PATH];
  // Missing and not asked to create: the path, and S_FALSE.
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buf), S_FALSE);
  EXPECT_EQ(std::string(buf), zwin::ToWinPath(tmp.file("cfg")));
  // The create flag is combined with the folder id in one argument. The answer changes from
  // S_FALSE to S_OK because cfg now exists, as stat confirms.
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, buf), S_OK);
  struct stat st;
  EXPECT_EQ(stat(tmp.file("cfg").c_str(), &st), 0);
  EXPECT_TRUE(SHGetSpecialFolderPathA(nullptr, buf, CSIDL_PERSONAL, TRUE));
  EXPECT_EQ(std::string(buf), zwin::ToWinPath(tmp.file("Documents")));
  EXPECT_EQ(SHGetFolderPathA(nullptr, 0x7F, nullptr, 0, buf), E_INVALIDARG);

  char windows[MAX_PATH];
  ASSERT_GT(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_WINDOWS, nullptr, 0, buf), S_OK);
  EXPECT_STREQ(buf, windows);
}

TEST(Environment, VariablesByAnyCaseInCodePageBytes) {
  ASSERT_TRUE(SetEnvironmentVariableA("ZEPH_PathTest_Var", "許功蓋\\x"));
  EXPECT_STREQ(getenv("ZEPH_PathTest_Var"), U8(u8"許功蓋\\x").c_str());  // UTF-8 outside
  char buf[64];
  // Three two-byte characters, a backslash and "x" make 8 bytes, without the zero.
  EXPECT_EQ(GetEnvironmentVariableA("zeph_pathtest_var", buf, sizeof(buf)), 8u);
  EXPECT_STREQ(buf, "許功蓋\\x");
  EXPECT_EQ(GetEnvironmentVariableA("ZEPH_PATHTEST_VAR", buf, 4), 9u);  // too small: size with the zero

  // The unknown name keeps its percent signs and the lone "%" stays as it is. Unlike
  // GetEnvironmentVariableA on success, the count includes the zero: 25 bytes of text give 26.
  EXPECT_EQ(ExpandEnvironmentStringsA("%Zeph_PathTest_Var%\\y %ZEPH_NOPE% 5%", buf, sizeof(buf)),
            std::strlen("許功蓋\\x\\y %ZEPH_NOPE% 5%") + 1);
  EXPECT_STREQ(buf, "許功蓋\\x\\y %ZEPH_NOPE% 5%");

  // A null value deletes the variable, and the name matches in any case, so the entry stored under
  // the other spelling is the one that goes.
  ASSERT_TRUE(SetEnvironmentVariableA("ZEPH_PATHTEST_VAR", nullptr));
  EXPECT_EQ(getenv("ZEPH_PathTest_Var"), nullptr);
  EXPECT_EQ(GetEnvironmentVariableA("ZEPH_PathTest_Var", buf, sizeof(buf)), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ENVVAR_NOT_FOUND);
  // "=" separates name from value in the environment, so it is refused within a name.
  EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));
}

TEST(Environment, WindowsFolderVariablesHaveDefaults) {
  zephtest::TempDir tmp;
  zephtest::ScopedEnv home("HOME", tmp.path());
  zephtest::ScopedEnv temp("TMPDIR", tmp.file("t"));
  // With USERPROFILE and TEMP absent, the values must be derived from HOME and TMPDIR, and they
  // come back as Windows paths.
  unsetenv("USERPROFILE");
  unsetenv("TEMP");
  char buf[MAX_PATH];
  ASSERT_GT(GetEnvironmentVariableA("USERPROFILE", buf, MAX_PATH), 0u);
  EXPECT_EQ(std::string(buf), zwin::ToWinPath(tmp.path()));
  ASSERT_GT(ExpandEnvironmentStringsA("%TEMP%\\x", buf, MAX_PATH), 0u);
  EXPECT_EQ(std::string(buf), zwin::ToWinPath(tmp.file("t")) + "\\x");
  zephtest::ScopedEnv set("USERPROFILE", "/elsewhere");  // the real environment wins
  GetEnvironmentVariableA("UserProfile", buf, MAX_PATH);
  // A value that is really set comes back as it stands, without conversion to a drive Z path.
  EXPECT_STREQ(buf, "/elsewhere");
}

}  // namespace
