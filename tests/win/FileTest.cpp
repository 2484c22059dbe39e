// Files, folders and finding them through the Windows calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "zwin/CrtFile.h"
#include "zwin/FileObject.h"
#include "zwin/Path.h"

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool OnDisk(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

class Files : public ::testing::Test {
 protected:
  std::string Win(const std::string& rel) const { return zwin::ToWinPath(tmp.path()) + "\\" + rel; }
  HANDLE Open(const std::string& rel, DWORD access, DWORD disposition, DWORD share = 0, DWORD flags = 0) {
    return CreateFileA(Win(rel).c_str(), access, share, nullptr, disposition, flags, nullptr);
  }
  zephtest::TempDir tmp;
};

TEST_F(Files, Big5NameWithBackslashTrailKeepsItsCharacter) {
  // Each character of the name has 0x5C as its second byte.
  ASSERT_TRUE(CreateDirectoryA(Win("許功蓋").c_str(), nullptr));
  HANDLE h = Open("許功蓋\\許功蓋.txt", GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(h, "abc", 3, &written, nullptr));
  CloseHandle(h);
  EXPECT_EQ(Get(tmp.file(U8(u8"許功蓋/許功蓋.txt"))), "abc");

  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA(Win("許功蓋\\*.txt").c_str(), &fd);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(fd.cFileName, "許功蓋.txt");
  EXPECT_EQ(fd.nFileSizeLow, 3u);
  FindClose(find);
  find = FindFirstFileA(Win("許功蓋\\許功蓋.txt").c_str(), &fd);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(fd.cFileName, "許功蓋.txt");
  FindClose(find);
  EXPECT_TRUE(DeleteFileA(Win("許功蓋\\許功蓋.txt").c_str()));
  EXPECT_TRUE(RemoveDirectoryA(Win("許功蓋").c_str()));
  EXPECT_FALSE(OnDisk(tmp.file(U8(u8"許功蓋"))));
}

TEST_F(Files, NamesDifferingOnlyInCaseFindTheExistingEntry) {
  ASSERT_EQ(mkdir(tmp.file("Sub").c_str(), 0755), 0);
  Put(tmp.file("Sub/Report.TXT"), "data");
  EXPECT_EQ(GetFileAttributesA(Win("SUB\\report.txt").c_str()), (DWORD)FILE_ATTRIBUTE_ARCHIVE);

  HANDLE h = Open("sub\\REPORT.txt", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buf[8] = {};
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(h, buf, sizeof(buf), &got, nullptr));
  EXPECT_EQ(std::string(buf, got), "data");
  CloseHandle(h);

  h = Open("sub\\report.txt", GENERIC_WRITE, CREATE_ALWAYS);  // rewrites the same file
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  CloseHandle(h);
  EXPECT_EQ(Get(tmp.file("Sub/Report.TXT")), "");
  EXPECT_FALSE(OnDisk(tmp.file("Sub/report.txt")));

  EXPECT_TRUE(DeleteFileA(Win("sUb\\rEpOrT.tXt").c_str()));
  EXPECT_FALSE(OnDisk(tmp.file("Sub/Report.TXT")));
  EXPECT_FALSE(CreateDirectoryA(Win("SUB").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
}

TEST_F(Files, ReadWriteSeekTruncateRoundTrip) {
  HANDLE h = Open("rw.bin", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
  EXPECT_EQ(n, 11u);
  EXPECT_EQ(GetFileType(h), (DWORD)FILE_TYPE_DISK);

  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  char buf[16] = {};
  ASSERT_TRUE(ReadFile(h, buf, sizeof(buf), &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "world");
  ASSERT_TRUE(ReadFile(h, buf, sizeof(buf), &n, nullptr));  // at the end: success, nothing read
  EXPECT_EQ(n, 0u);

  LARGE_INTEGER to, pos;
  to.QuadPart = 5;
  ASSERT_TRUE(SetFilePointerEx(h, to, &pos, FILE_BEGIN));
  EXPECT_EQ(pos.QuadPart, 5);
  ASSERT_TRUE(SetEndOfFile(h));
  DWORD high = 1;
  EXPECT_EQ(GetFileSize(h, &high), 5u);
  EXPECT_EQ(high, 0u);

  LONG farHigh = 1;  // 4 GiB + 3: a sparse seek past the end is allowed
  EXPECT_EQ(SetFilePointer(h, 3, &farHigh, FILE_BEGIN), 3u);
  EXPECT_EQ(farHigh, 1);
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);

  OVERLAPPED ov = {};
  EXPECT_FALSE(ReadFile(h, buf, 1, &n, &ov));  // only synchronous I/O exists
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(Get(tmp.file("rw.bin")), "hello");

  EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
}

TEST_F(Files, DispositionsAndTheirErrors) {
  struct Case {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;
    const char* contentAfter;  // null: no file
  } cases[] = {
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
  };
  for (const auto& c : cases) {
    const std::string name = "d" + std::to_string(c.disposition) + (c.exists ? "e" : "n");
    if (c.exists) Put(tmp.file(name), "old");
    SetLastError(12345);
    HANDLE h = Open(name, GENERIC_WRITE, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << name;
    EXPECT_EQ(GetLastError(), c.error) << name;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    EXPECT_EQ(OnDisk(tmp.file(name)), c.contentAfter != nullptr) << name;
    if (c.contentAfter) {
      EXPECT_EQ(Get(tmp.file(name)), c.contentAfter) << name;
    }
  }
  EXPECT_EQ(Open("no\\such\\file", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  ASSERT_EQ(mkdir(tmp.file("dir").c_str(), 0755), 0);
  EXPECT_EQ(Open("dir", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  HANDLE dir = Open("dir", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ, FILE_FLAG_BACKUP_SEMANTICS);
  EXPECT_NE(dir, INVALID_HANDLE_VALUE);
  CloseHandle(dir);
}

TEST_F(Files, ShareModesAndDeleteOnClose) {
  HANDLE a = Open("s.txt", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, FILE_SHARE_READ);
  ASSERT_NE(a, INVALID_HANDLE_VALUE);
  HANDLE reader = Open("S.TXT", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);  // the first open shares reading, and this one shares its writing
  EXPECT_EQ(Open("s.txt", GENERIC_WRITE, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_EQ(Open("s.txt", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ), INVALID_HANDLE_VALUE);  // a writer is open
  EXPECT_FALSE(DeleteFileA(Win("s.txt").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  CloseHandle(reader);
  CloseHandle(a);
  EXPECT_TRUE(DeleteFileA(Win("s.txt").c_str()));

  HANDLE t = Open("temp.tmp", GENERIC_WRITE, CREATE_NEW, FILE_SHARE_DELETE, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(t, INVALID_HANDLE_VALUE);
  HANDLE dup = nullptr;
  ASSERT_TRUE(DuplicateHandle(nullptr, t, nullptr, &dup, 0, FALSE, DUPLICATE_SAME_ACCESS));
  CloseHandle(t);
  EXPECT_TRUE(OnDisk(tmp.file("temp.tmp")));  // a handle is still open
  CloseHandle(dup);
  EXPECT_FALSE(OnDisk(tmp.file("temp.tmp")));
}

TEST(FileHandles, WrappedPipeReadsWhatIsThereThenBreaks) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  HANDLE r = zwin::AllocHandle(std::make_shared<zwin::FileObject>(fds[0]));
  HANDLE w = zwin::AllocHandle(std::make_shared<zwin::FileObject>(fds[1]));
  EXPECT_EQ(GetFileType(r), (DWORD)FILE_TYPE_PIPE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(w, "ab", 2, &n, nullptr));
  char buf[16];
  ASSERT_TRUE(ReadFile(r, buf, sizeof(buf), &n, nullptr));  // returns what is there, not a full buffer
  EXPECT_EQ(std::string(buf, n), "ab");
  CloseHandle(w);
  EXPECT_FALSE(ReadFile(r, buf, sizeof(buf), &n, nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_BROKEN_PIPE);
  CloseHandle(r);
}

TEST_F(Files, AttributesFollowTheDisk) {
  ASSERT_EQ(mkdir(tmp.file("dir").c_str(), 0755), 0);
  Put(tmp.file(".hidden"), "h");
  Put(tmp.file("ro.txt"), "keep");
  EXPECT_EQ(GetFileAttributesA(Win("dir").c_str()), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(GetFileAttributesA(Win(".hidden").c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(GetFileAttributesA(Win("none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA(Win("none\\x").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExA(Win("ro.txt").c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 4u);

  // Read-only holds as on Windows, whoever runs the test.
  ASSERT_TRUE(SetFileAttributesA(Win("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA(Win("ro.txt").c_str()), DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(Open("ro.txt", GENERIC_WRITE, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFileA(Win("ro.txt").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(_access(Win("ro.txt").c_str(), 2), -1);
  EXPECT_EQ(_access(Win("RO.TXT").c_str(), 4), 0);
  ASSERT_TRUE(SetFileAttributesA(Win("ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileA(Win("ro.txt").c_str()));
  EXPECT_FALSE(SetFileAttributesA(Win("dir").c_str(), FILE_ATTRIBUTE_HIDDEN));  // no dot, no way to hide it

  EXPECT_FALSE(DeleteFileA(Win("dir").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  Put(tmp.file("dir/f"), "");
  EXPECT_FALSE(RemoveDirectoryA(Win("dir").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(RemoveDirectoryA(Win("dir\\f").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIRECTORY);
}

TEST_F(Files, MoveAndCopyRespectExistingTargets) {
  Put(tmp.file("a.txt"), "A");
  Put(tmp.file("b.txt"), "B");
  EXPECT_FALSE(MoveFileExA(Win("a.txt").c_str(), Win("B.TXT").c_str(), 0));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(MoveFileA(Win("a.txt").c_str(), Win("b.txt").c_str()));
  EXPECT_EQ(Get(tmp.file("b.txt")), "B");
  EXPECT_TRUE(MoveFileExA(Win("a.txt").c_str(), Win("B.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Get(tmp.file("b.txt")), "A");
  EXPECT_FALSE(OnDisk(tmp.file("a.txt")));

  // A rename that changes only the case takes the new spelling.
  EXPECT_TRUE(MoveFileA(Win("b.txt").c_str(), Win("B.TXT").c_str()));
  EXPECT_TRUE(OnDisk(tmp.file("B.TXT")));
  EXPECT_FALSE(OnDisk(tmp.file("b.txt")));
  EXPECT_FALSE(MoveFileA(Win("missing").c_str(), Win("x").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);

  EXPECT_TRUE(CopyFileA(Win("b.txt").c_str(), Win("許功蓋.txt").c_str(), TRUE));
  EXPECT_EQ(Get(tmp.file(U8(u8"許功蓋.txt"))), "A");
  EXPECT_FALSE(CopyFileA(Win("B.TXT").c_str(), Win("許功蓋.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
  Put(tmp.file("B.TXT"), "new");
  EXPECT_TRUE(CopyFileA(Win("B.TXT").c_str(), Win("許功蓋.txt").c_str(), FALSE));
  EXPECT_EQ(Get(tmp.file(U8(u8"許功蓋.txt"))), "new");
  EXPECT_FALSE(CopyFileA(Win("B.TXT").c_str(), Win("b.txt").c_str(), FALSE));  // onto itself
  EXPECT_EQ(Get(tmp.file("B.TXT")), "new");
}

class FindFiles : public Files {
 protected:
  void SetUp() override {
    for (const char* f : {"a.txt", "B.TXT", "c.txt.bak", "noext", "data.csv", "ab"}) Put(tmp.file(f), "12");
    ASSERT_EQ(mkdir(tmp.file("sub").c_str(), 0755), 0);
  }
  // The names found for a pattern, in order; "!" and the error when none.
  std::string Names(const std::string& pattern) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(Win(pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return "!" + std::to_string(GetLastError());
    std::string out = fd.cFileName;
    while (FindNextFileA(h, &fd)) out += std::string(" ") + fd.cFileName;
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    return out;
  }
};

TEST_F(FindFiles, WildcardsMatchAsWindowsDoes) {
  const struct {
    const char* pattern;
    const char* names;
  } cases[] = {
      {"*", ". .. a.txt ab B.TXT c.txt.bak data.csv noext sub"},
      {"*.*", ". .. a.txt ab B.TXT c.txt.bak data.csv noext sub"},
      {"*.txt", "a.txt B.TXT"},
      {"*.TXT", "a.txt B.TXT"},
      {"*.", ". .. ab noext sub"},  // names without a dot
      {"a?", "ab"},
      {"?.txt", "a.txt B.TXT"},
      {"a*", "a.txt ab"},
      {"data.???", "data.csv"},
      {"noext.*", "noext"},  // ".*" may match no extension
      {"c.txt", "!2"},
      {"C.TXT.BAK", "c.txt.bak"},
      {"zz*", "!2"},
      {"nosuchdir\\*", "!3"},
      {"sub\\", "!2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(c.pattern), c.names) << c.pattern;
}

TEST_F(FindFiles, EntriesCarryAttributesAndSizes) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(Win("SUB").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(fd.cFileName, "sub");
  EXPECT_EQ(fd.dwFileAttributes, (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  h = FindFirstFileA(Win("data.csv").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(fd.nFileSizeLow, 2u);
  EXPECT_NE(fd.ftLastWriteTime.dwHighDateTime, 0u);
  EXPECT_TRUE(FindClose(h));
  EXPECT_FALSE(FindClose(h));
  HANDLE file = Open("ab", GENERIC_READ, OPEN_EXISTING);
  EXPECT_FALSE(FindClose(file));  // not a find handle
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(Files, TempPathAndTempFileNames) {
  zephtest::ScopedEnv env("TMPDIR", tmp.path());
  char dir[MAX_PATH];
  DWORD n = GetTempPathA(MAX_PATH, dir);
  EXPECT_EQ(std::string(dir), zwin::ToWinPath(tmp.path()) + "\\");
  EXPECT_EQ(n, std::strlen(dir));

  char a[MAX_PATH], b[MAX_PATH];
  UINT ua = GetTempFileNameA(dir, "zephyr", 0, a);
  UINT ub = GetTempFileNameA(dir, "zephyr", 0, b);
  ASSERT_NE(ua, 0u);
  ASSERT_NE(ub, 0u);
  EXPECT_NE(std::string(a), std::string(b));
  EXPECT_EQ(std::string(a).rfind(std::string(dir) + "zep", 0), 0u);
  EXPECT_NE(GetFileAttributesA(a), INVALID_FILE_ATTRIBUTES);  // made, empty
  EXPECT_EQ(GetTempFileNameA(dir, "x", 0x1A2B, a), 0x1A2Bu);
  EXPECT_EQ(std::string(a), std::string(dir) + "x1A2B.TMP");
  EXPECT_FALSE(OnDisk(tmp.file("x1A2B.TMP")));  // a number given is only a name
  EXPECT_EQ(GetTempFileNameA(Win("none").c_str(), "x", 0, a), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIRECTORY);
}

TEST_F(Files, DriveAndFreeSpace) {
  EXPECT_EQ(GetDriveTypeA("Z:\\"), (UINT)DRIVE_FIXED);
  EXPECT_EQ(GetDriveTypeA("Q:\\"), (UINT)DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(GetLogicalDrives(), 1u << 25);
  ULARGE_INTEGER avail, total, free;
  ASSERT_TRUE(GetDiskFreeSpaceExA(Win("").c_str(), &avail, &total, &free));
  EXPECT_GT(total.QuadPart, 0u);
  EXPECT_LE(avail.QuadPart, total.QuadPart);
  char buf[MAX_PATH];
  Put(tmp.file("Long.txt"), "");
  EXPECT_EQ(GetLongPathNameA(Win("Long.txt").c_str(), buf, MAX_PATH), Win("Long.txt").size());
  EXPECT_EQ(GetShortPathNameA(Win("nope").c_str(), buf, MAX_PATH), 0u);
}

}  // namespace
