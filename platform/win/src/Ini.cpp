// GetPrivateProfile*/WritePrivateProfile* on real files. A file is read and
// parsed once and kept while it stays the same file (its identity, size and
// times); our own writes keep the copy they wrote. A write replaces the file
// atomically under a lock file beside it, so readers in any process see the
// old or the new file whole, and writers never lose each other's changes.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "IniFile.h"
#include "PosixError.h"
#include "errhandlingapi.h"
#include "iniapi.h"
#include "winerror.h"
#include "zwin/AtomicFile.h"
#include "zwin/Dbcs.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

using zwin::ini::IniFile;

namespace {

bool HasFolder(const char* name) {
  if (name[0] && name[1] == ':') return true;
  for (const char* p = name; *p; p += zwin::CharLen(p))
    if (*p == '\\' || *p == '/') return true;
  return false;
}

std::string PosixFor(const char* fileName) {
  // On Windows a bare file name lies in the Windows folder. There is no
  // Windows folder here: the program's own folder takes its place.
  if (!HasFolder(fileName)) return zwin::ToPosixPathFrom(zwin::ProgramDir(), fileName);
  return zwin::ToPosixPath(fileName);
}

using SharedIni = std::shared_ptr<const IniFile>;

// The parsed files by path, each with the identity of the file it was read from.
struct CachedIni {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{}, ctime{};
  SharedIni file;
};
constexpr size_t kCachedFiles = 64;
std::mutex g_cacheMutex;
std::unordered_map<std::string, CachedIni>& Cache() {
  static auto* cache = new std::unordered_map<std::string, CachedIni>;  // outlives static destructors that read
  return *cache;
}

bool SameFile(const struct stat& st, const CachedIni& c) {
  return st.st_dev == c.dev && st.st_ino == c.ino && st.st_size == c.size && st.st_mtim.tv_sec == c.mtime.tv_sec &&
         st.st_mtim.tv_nsec == c.mtime.tv_nsec && st.st_ctim.tv_sec == c.ctime.tv_sec &&
         st.st_ctim.tv_nsec == c.ctime.tv_nsec;
}

void Remember(const std::string& path, const struct stat& st, SharedIni file) {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  if (Cache().size() >= kCachedFiles && !Cache().count(path)) Cache().clear();
  CachedIni& c = Cache()[path];
  c.dev = st.st_dev;
  c.ino = st.st_ino;
  c.size = st.st_size;
  c.mtime = st.st_mtim;
  c.ctime = st.st_ctim;
  c.file = std::move(file);
}

void Forget(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  Cache().erase(path);
}

// The parsed file; null when it cannot be read (errno tells why).
SharedIni LoadPosix(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    const int err = errno;
    Forget(path);
    errno = err;
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    auto it = Cache().find(path);
    if (it != Cache().end() && SameFile(st, it->second)) return it->second.file;
  }
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // What was read is judged by the descriptor's own identity: a writer
  // renames a new file in, never changes this one.
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    errno = err;
    return nullptr;
  }
  std::string bytes;
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof(buf))) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      close(fd);
      errno = err;
      return nullptr;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  auto file = std::make_shared<IniFile>();
  file->Parse(bytes);
  Remember(path, st, file);
  return file;
}

const IniFile& NoFile() {
  static const IniFile* none = new IniFile;
  return *none;
}

SharedIni Load(const char* fileName) {
  if (!fileName || !*fileName) return nullptr;
  return LoadPosix(PosixFor(fileName));
}

std::string Param(const char* s) { return std::string(zwin::ini::Trim(s ? s : "")); }

// A double-zero-terminated list in nSize chars. When it does not fit, the
// list is cut, ends with two zeros, and nSize - 2 comes back, as on Windows.
DWORD CopyList(const std::vector<std::string>& items, LPSTR out, DWORD nSize) {
  if (!out || nSize == 0) return 0;
  if (nSize == 1) {
    out[0] = '\0';
    return 0;
  }
  std::string all;
  for (const std::string& s : items) {
    all += s;
    all += '\0';
  }
  if (all.size() + 1 <= nSize) {
    std::memcpy(out, all.data(), all.size());
    out[all.size()] = '\0';
    if (all.empty()) out[1] = '\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(all.size());
  }
  std::memcpy(out, all.data(), nSize - 2);
  out[nSize - 2] = '\0';
  out[nSize - 1] = '\0';
  SetLastError(ERROR_MORE_DATA);
  return nSize - 2;
}

DWORD CopyText(std::string_view text, LPSTR out, DWORD nSize) {
  if (!out || nSize == 0) return 0;
  size_t n = std::min<size_t>(text.size(), nSize - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  if (n < text.size()) SetLastError(ERROR_MORE_DATA);
  return static_cast<DWORD>(n);
}

// One pair of quotes around a value is not part of it.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool FindValue(LPCSTR app, LPCSTR key, LPCSTR fileName, std::string* value) {
  SharedIni file = Load(fileName);
  if (!file || !file->Find(Param(app), Param(key), value)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  *value = std::string(Unquote(*value));
  SetLastError(ERROR_SUCCESS);
  return true;
}

BOOL Fail(int err, const std::string& path) {
  SetLastError(zwin::detail::ErrorForPath(err, path));
  return FALSE;
}

// Reads, edits and replaces the file under its lock. edit() returns false
// when nothing changed; then the file is left as it is (or not created).
BOOL Edit(LPCSTR fileName, const std::function<bool(IniFile&)>& edit) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path = PosixFor(fileName);
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Replace the file the link points to, not the link.
    if (char* real = realpath(path.c_str(), nullptr)) {
      path = real;
      std::free(real);
    }
  }
  std::string lockPath = path + ".lock";
  int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd < 0) lockFd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (lockFd < 0) return Fail(errno, lockPath);
  while (flock(lockFd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      int err = errno;
      close(lockFd);
      return Fail(err, path);
    }
  }
  auto finish = [&](BOOL ok) {
    flock(lockFd, LOCK_UN);
    close(lockFd);
    return ok;
  };

  auto file = std::make_shared<IniFile>();
  bool exists = stat(path.c_str(), &st) == 0;
  mode_t mode = exists ? (st.st_mode & 07777) : 0666;
  if (exists) {
    SharedIni now = LoadPosix(path);
    if (!now) return finish(Fail(errno, path));
    *file = *now;
  }
  if (!edit(*file)) {
    SetLastError(ERROR_SUCCESS);
    return finish(TRUE);
  }
  if (int err = zwin::WriteFileBeside(path, file->Text(), mode, exists)) return finish(Fail(err, path));
  // Our own write: the next read takes what was written, without reading it.
  if (stat(path.c_str(), &st) == 0) {
    Remember(path, st, file);
  } else {
    Forget(path);
  }
  SetLastError(ERROR_SUCCESS);
  return finish(TRUE);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName) {
  if (!lpReturnedString || nSize == 0) return 0;
  if (!lpAppName || !lpKeyName) {
    SharedIni loaded = Load(lpFileName);
    const IniFile& file = loaded ? *loaded : NoFile();
    SetLastError(loaded ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    return CopyList(!lpAppName ? file.SectionNames() : file.KeyNames(Param(lpAppName)), lpReturnedString, nSize);
  }
  std::string value;
  if (!FindValue(lpAppName, lpKeyName, lpFileName, &value)) {
    // Trailing blanks of the default are dropped, as Windows does.
    std::string_view def = lpDefault ? lpDefault : "";
    while (!def.empty() && (def.back() == ' ' || def.back() == '\t')) def.remove_suffix(1);
    DWORD n = CopyText(def, lpReturnedString, nSize);
    if (n == def.size()) SetLastError(ERROR_FILE_NOT_FOUND);
    return n;
  }
  return CopyText(value, lpReturnedString, nSize);
}

UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  std::string value;
  if (!FindValue(lpAppName, lpKeyName, lpFileName, &value) || value.empty()) return static_cast<UINT>(nDefault);
  // Leading blanks, a sign, then decimal digits up to the first other char.
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  UINT result = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
    result = result * 10u + static_cast<UINT>(value[i] - '0');
  return negative ? 0u - result : result;
}

DWORD GetPrivateProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  SharedIni loaded = Load(lpFileName);
  const IniFile& file = loaded ? *loaded : NoFile();
  SetLastError(loaded ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  return CopyList(file.SectionLines(Param(lpAppName)), lpReturnedString, nSize);
}

DWORD GetPrivateProfileSectionNamesA(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName) {
  return GetPrivateProfileStringA(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName) {
    // All NULL flushes the cache: the file is read afresh next time.
    if (!lpKeyName && !lpString) {
      if (lpFileName && *lpFileName) Forget(PosixFor(lpFileName));
      return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string app = Param(lpAppName), key = Param(lpKeyName);
  return Edit(lpFileName, [&](IniFile& file) {
    if (!lpKeyName) return file.DeleteSection(app);
    if (!lpString) return file.DeleteKey(app, key);
    return file.Set(app, key, lpString);
  });
}

BOOL WritePrivateProfileSectionA(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string app = Param(lpAppName);
  std::vector<std::string> lines;
  for (const char* p = lpString; p && *p; p += std::strlen(p) + 1) lines.emplace_back(p);
  return Edit(lpFileName, [&](IniFile& file) {
    if (!lpString) return file.DeleteSection(app);
    return file.ReplaceSection(app, lines);
  });
}

BOOL GetPrivateProfileStructA(LPCSTR lpszSection, LPCSTR lpszKey, LPVOID lpStruct, UINT uSizeStruct,
                              LPCSTR szFile) {
  std::string value;
  if (!lpStruct || !FindValue(lpszSection, lpszKey, szFile, &value)) {
    if (!lpStruct) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Two hex digits per byte, then one more byte: the sum of the bytes.
  if (value.size() != 2 * static_cast<size_t>(uSizeStruct) + 2) {
    SetLastError(ERROR_BAD_LENGTH);
    return FALSE;
  }
  std::string bytes;
  unsigned sum = 0;
  for (size_t i = 0; i < value.size(); i += 2) {
    int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
    if (hi < 0 || lo < 0) {
      SetLastError(ERROR_INVALID_DATA);
      return FALSE;
    }
    bytes += static_cast<char>(hi * 16 + lo);
  }
  for (size_t i = 0; i < uSizeStruct; ++i) sum += static_cast<unsigned char>(bytes[i]);
  if ((sum & 0xFF) != static_cast<unsigned char>(bytes[uSizeStruct])) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  std::memcpy(lpStruct, bytes.data(), uSizeStruct);
  return TRUE;
}

BOOL WritePrivateProfileStructA(LPCSTR lpszSection, LPCSTR lpszKey, LPVOID lpStruct, UINT uSizeStruct,
                                LPCSTR szFile) {
  if (!lpszSection || !lpszKey) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!lpStruct) return WritePrivateProfileStringA(lpszSection, lpszKey, nullptr, szFile);
  static const char hex[] = "0123456789ABCDEF";
  std::string text;
  unsigned sum = 0;
  const auto* p = static_cast<const unsigned char*>(lpStruct);
  for (UINT i = 0; i < uSizeStruct; ++i) {
    text += hex[p[i] >> 4];
    text += hex[p[i] & 15];
    sum += p[i];
  }
  text += hex[(sum >> 4) & 15];
  text += hex[sum & 15];
  return WritePrivateProfileStringA(lpszSection, lpszKey, text.c_str(), szFile);
}
