// Names of files and the one drive: full, long and short names, temp files,
// free space, drive types.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "PathDetail.h"
#include "PosixError.h"
#include "errhandlingapi.h"
#include "fileapi.h"
#include "winerror.h"
#include "zwin/Dbcs.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"

using zwin::detail::IsPathSep;

namespace {

// Byte length of the character at i. A lead byte that ends the string counts as one, so stepping
// by this never passes the end.
size_t CharAt(std::string_view s, size_t i) {
  return zwin::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

bool HasDrive(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z'));
}

// Falls back to the root when getcwd fails, for instance because the current folder was deleted.
std::string CurrentWinDir() {
  char buf[PATH_MAX];
  return zwin::ToWinPath(getcwd(buf, sizeof(buf)) ? buf : "/");
}

// The full path as Windows forms it: on the text alone, nothing looked up.
std::string FullPath(std::string_view in) {
  std::string root;
  std::string rest;
  if (in.size() >= 2 && IsPathSep(in[0]) && IsPathSep(in[1])) {  // \\server\share\...
    root = "\\\\";
    rest = in.substr(2);
  } else if (HasDrive(in) && in.size() > 2 && IsPathSep(in[2])) {
    root = std::string(in.substr(0, 2)) + "\\";
    rest = in.substr(3);
  } else if (!in.empty() && IsPathSep(in[0])) {
    // A leading separator alone means the root of the current drive, so only the "Z:\" part of the
    // current folder is kept.
    root = CurrentWinDir().substr(0, 3);
    rest = in.substr(1);
  } else {
    std::string cwd = CurrentWinDir();  // "Z:\..."
    root = cwd.substr(0, 3);
    // With the current folder at the root, substr(3) is empty and rest begins with a separator;
    // the empty component this makes is dropped below.
    rest = cwd.substr(3) + "\\" + std::string(HasDrive(in) ? in.substr(2) : in);
  }
  std::vector<std::string> comps;
  bool lastSep = false;
  size_t start = 0;
  // Splits rest at separators and resolves it in one pass. With root "Z:\" and rest
  // "work\sub\..\a. \", "sub" is pushed and popped again, "a. " is trimmed to "a", and the result
  // is "Z:\work\a\". The end of the text is handled like a separator so that the last component is
  // stored too.
  for (size_t i = 0;;) {
    bool end = i >= rest.size();
    if (end || IsPathSep(rest[i])) {
      std::string_view c = std::string_view(rest).substr(start, i - start);
      // "." and ".." must escape the trimming, which would reduce them to nothing. A name of three
      // or more dots is not exempt, becomes empty and is dropped.
      if (c != "." && c != "..")
        while (!c.empty() && (c.back() == '.' || c.back() == ' ')) c.remove_suffix(1);
      if (c == "..") {
        // A ".." with nothing left to pop is ignored, so the path cannot climb above its root.
        if (!comps.empty()) comps.pop_back();
      } else if (!c.empty() && c != ".") {
        comps.emplace_back(c);
      }
      if (end) break;
      lastSep = true;
      start = ++i;
      continue;
    }
    lastSep = false;
    // Steps by whole characters, because the trail byte of a double-byte character can have the
    // value of a backslash and must not split the name.
    i += CharAt(rest, i);
  }
  std::string out = root;
  for (size_t i = 0; i < comps.size(); ++i) {
    if (i) out += '\\';
    out += comps[i];
  }
  // A closing separator survives only when components remain, since a drive root already ends in
  // one.
  if (lastSep && !comps.empty()) out += '\\';
  return out;
}

DWORD SameName(LPCSTR in, LPSTR out, DWORD size) {
  if (!in) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The lookup is there for its failure: a missing file returns 0 with the last error that
  // GetFileAttributesA set.
  if (GetFileAttributesA(in) == INVALID_FILE_ATTRIBUTES) return 0;
  return zwin::detail::CopyOut(in, out, size);
}

}  // namespace

DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
  // Cleared first, so it stays null on failure, when the buffer is too small and when the path
  // ends in a separator.
  if (lpFilePart) *lpFilePart = nullptr;
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::string full = FullPath(lpFileName);
  DWORD n = zwin::detail::CopyOut(full, lpBuffer, nBufferLength);
  // The pointer goes into the caller's buffer, so it is set only if the text fitted. For
  // "Z:\a\b.txt" the last separator is at 4 and the file part starts at offset 5.
  if (n < nBufferLength && lpFilePart && !full.empty() && !IsPathSep(full.back())) {
    size_t sep = zwin::detail::LastSeparator(full);
    *lpFilePart = lpBuffer + (sep == std::string::npos ? 0 : sep + 1);
  }
  return n;
}

// There are no 8.3 names: both are the name itself, once it is known to exist.
DWORD GetLongPathNameA(LPCSTR lpszShortPath, LPSTR lpszLongPath, DWORD cchBuffer) {
  return SameName(lpszShortPath, lpszLongPath, cchBuffer);
}

DWORD GetShortPathNameA(LPCSTR lpszLongPath, LPSTR lpszShortPath, DWORD cchBuffer) {
  return SameName(lpszLongPath, lpszShortPath, cchBuffer);
}

DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer) {
  const char* tmp = std::getenv("TMPDIR");
  // A TMPDIR that is unset, empty or relative is ignored in favour of /tmp.
  std::string dir = zwin::ToWinPath(tmp && *tmp == '/' ? tmp : "/tmp");
  if (zwin::detail::LastSeparator(dir) != dir.size() - 1) dir += '\\';
  return zwin::detail::CopyOut(dir, lpBuffer, nBufferLength);
}

UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string base = lpPathName;
  // The empty case needs its own test: size() - 1 would wrap to npos, the very value LastSeparator
  // gives when it finds nothing.
  if (base.empty() || zwin::detail::LastSeparator(base) != base.size() - 1) base += '\\';
  // At most three characters of the prefix, a lead byte never without its trail.
  std::string_view prefix = lpPrefixString ? lpPrefixString : "";
  size_t cut = 0;
  for (int chars = 0; chars < 3 && cut < prefix.size(); ++chars) cut += CharAt(prefix, cut);
  base.append(prefix.substr(0, cut));

  std::string dir = zwin::ToPosixPath(lpPathName);
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  // The name is built twice: base keeps the caller's code page for the result, while leafPrefix is
  // UTF-8 for the file system.
  std::string leafPrefix = zwin::ToUtf8(prefix.substr(0, cut));
  // Only the low 16 bits enter the name: 0x1234A gives "234A.TMP". The longest result, "FFFF.TMP",
  // is the 8 characters allowed for in the length check below.
  auto hexFor = [](UINT n) {
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%X.TMP", n & 0xFFFFu);
    return std::string(hex);
  };
  // A base of 251 bytes is the longest accepted: 251 + 8 + the terminating null fills MAX_PATH,
  // 260, exactly.
  if (base.size() + 8 >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  if (uUnique) {  // the caller picks the number: the name is only formed
    std::string name = base + hexFor(uUnique);
    std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return uUnique;
  }
  // Dropping the closing slash, and turning "/" into an empty string below, leaves exactly one
  // slash before the name.
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // Mixes process id and clocks so that different processes tend to begin at different numbers;
  // uniqueness itself comes from O_EXCL.
  UINT start = UINT((unsigned(getpid()) * 2654435761u) ^ unsigned(time(nullptr)) ^ unsigned(clock()));
  for (UINT k = 0; k < 0xFFFFu; ++k) {
    // Keeps n within 1 to 0xFFFF, because 0 is the return value for failure.
    UINT n = (start + k) % 0xFFFFu + 1;
    std::string posix = (dir == "/" ? "" : dir) + "/" + leafPrefix + hexFor(n);
    // O_EXCL makes the test and the creation one step, so two processes cannot both get the same
    // name. The empty file stays behind to hold the name for the caller.
    int fd = open(posix.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      std::string name = base + hexFor(n);
      std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
      SetLastError(ERROR_SUCCESS);
      return n;
    }
    // Only a taken name is worth another try; an error such as a missing permission would repeat
    // for every number.
    if (errno != EEXIST) {
      zwin::detail::FailErrno(posix);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

BOOL GetDiskFreeSpaceExA(LPCSTR lpDirectoryName, PULARGE_INTEGER lpFreeBytesAvailableToCaller,
                         PULARGE_INTEGER lpTotalNumberOfBytes, PULARGE_INTEGER lpTotalNumberOfFreeBytes) {
  std::string dir = zwin::ToPosixPath(lpDirectoryName && *lpDirectoryName ? lpDirectoryName : ".");
  struct statvfs vs;
  if (statvfs(dir.c_str(), &vs) != 0) return zwin::detail::FailErrno(dir);
  // f_bavail leaves out the blocks reserved for privileged users, while f_bfree below includes
  // them. Widening before the multiplication keeps large volumes from overflowing.
  if (lpFreeBytesAvailableToCaller) lpFreeBytesAvailableToCaller->QuadPart = uint64_t(vs.f_bavail) * vs.f_frsize;
  if (lpTotalNumberOfBytes) lpTotalNumberOfBytes->QuadPart = uint64_t(vs.f_blocks) * vs.f_frsize;
  if (lpTotalNumberOfFreeBytes) lpTotalNumberOfFreeBytes->QuadPart = uint64_t(vs.f_bfree) * vs.f_frsize;
  return TRUE;
}

// One drive, Z:, is the whole file system.
DWORD GetLogicalDrives() { return 1u << ('Z' - 'A'); }

UINT GetDriveTypeA(LPCSTR lpRootPathName) {
  if (!lpRootPathName) return DRIVE_FIXED;  // the current drive
  std::string_view p = lpRootPathName;
  if (p.size() == 1 && IsPathSep(p[0])) return DRIVE_FIXED;
  // Only a bare root qualifies: "Z:" and "Z:\" are fixed, while "Z:\dir" gets DRIVE_NO_ROOT_DIR.
  if (HasDrive(p) && (p.size() == 2 || (p.size() == 3 && IsPathSep(p[2]))))
    return p[0] == 'Z' || p[0] == 'z' ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
  return DRIVE_NO_ROOT_DIR;
}
