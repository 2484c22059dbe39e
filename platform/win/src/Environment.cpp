// The process environment: variables, the current folder, the system folders.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "PathDetail.h"
#include "PosixError.h"
#include "errhandlingapi.h"
#include "fileapi.h"
#include "processenv.h"
#include "shlobj.h"
#include "winerror.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"

extern char** environ;

namespace {

// getenv and setenv do not guard each other; Windows' calls are thread-safe.
std::mutex& EnvLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

bool SameNameNoCase(const char* entry, size_t len, const std::string& name) {
  if (len != name.size()) return false;
  for (size_t i = 0; i < len; ++i) {
    char a = entry[i], b = name[i];
    if (a >= 'a' && a <= 'z') a = char(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = char(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// The name as the environment spells it: exact first, else regardless of case.
bool FindName(const std::string& name, std::string* spelt) {
  if (std::getenv(name.c_str())) {
    *spelt = name;
    return true;
  }
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq && SameNameNoCase(*e, size_t(eq - *e), name)) {
      spelt->assign(*e, size_t(eq - *e));
      return true;
    }
  }
  return false;
}

// Windows always sets these; code builds folders on them. When the real
// environment lacks one, the folder Windows would name answers.
bool WindowsDefault(const std::string& name, std::string* value) {
  auto is = [&](const char* n) { return SameNameNoCase(n, std::strlen(n), name); };
  char buf[MAX_PATH];
  int csidl = is("USERPROFILE") ? CSIDL_PROFILE : is("APPDATA") ? CSIDL_APPDATA
            : is("LOCALAPPDATA") ? CSIDL_LOCAL_APPDATA : -1;
  if (csidl >= 0 && SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, 0, buf))) {
    *value = buf;
    return true;
  }
  if ((is("TEMP") || is("TMP")) && GetTempPathA(MAX_PATH, buf) > 0) {
    *value = buf;
    if (value->size() > 3) value->pop_back();  // the variable has no trailing backslash
    return true;
  }
  return false;
}

// The value in code-page bytes; false when the variable is not set.
bool Lookup(const std::string& name, std::string* value) {
  std::string spelt;
  if (!FindName(zwin::ToUtf8(name), &spelt)) return WindowsDefault(name, value);
  *value = zwin::FromUtf8(std::getenv(spelt.c_str()));
  return true;
}

UINT ProgramFolder(LPSTR lpBuffer, UINT uSize) {
  return zwin::detail::CopyOut(zwin::ToWinPath(zwin::ProgramDir()), lpBuffer, uSize);
}

}  // namespace

DWORD GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize) {
  std::string value;
  {
    std::lock_guard<std::mutex> g(EnvLock());
    if (!lpName || !*lpName || !Lookup(lpName, &value)) {
      SetLastError(ERROR_ENVVAR_NOT_FOUND);
      return 0;
    }
  }
  SetLastError(ERROR_SUCCESS);  // an empty value also answers 0
  return zwin::detail::CopyOut(value, lpBuffer, nSize);
}

BOOL SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue) {
  if (!lpName || !*lpName || std::strchr(lpName, '=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(EnvLock());
  std::string name = zwin::ToUtf8(lpName);
  std::string spelt;
  if (!FindName(name, &spelt)) spelt = name;
  if (!lpValue) {
    unsetenv(spelt.c_str());
    return TRUE;
  }
  if (setenv(spelt.c_str(), zwin::ToUtf8(lpValue).c_str(), 1) != 0) return zwin::detail::FailErrno();
  return TRUE;
}

// %NAME% becomes the variable's value; names that are not set stay as written.
DWORD ExpandEnvironmentStringsA(LPCSTR lpSrc, LPSTR lpDst, DWORD nSize) {
  if (!lpSrc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string out;
  {
    std::lock_guard<std::mutex> g(EnvLock());
    for (const char* p = lpSrc; *p;) {
      const char* close = *p == '%' ? std::strchr(p + 1, '%') : nullptr;
      std::string value;
      if (close && close > p + 1 && Lookup(std::string(p + 1, close), &value)) {
        out += value;
        p = close + 1;
      } else if (close) {
        out.append(p, close);  // not a variable: the text stays, the closing % may open the next
        p = close;
      } else {
        out += *p++;
      }
    }
  }
  DWORD needed = DWORD(out.size() + 1);
  if (lpDst && nSize >= needed) std::memcpy(lpDst, out.c_str(), needed);
  return needed;
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  char buf[PATH_MAX];
  if (!getcwd(buf, sizeof(buf))) {
    zwin::detail::FailErrno();
    return 0;
  }
  return zwin::detail::CopyOut(zwin::ToWinPath(buf), lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectoryA(LPCSTR lpPathName) {
  if (!lpPathName || !*lpPathName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path = zwin::ToPosixPath(lpPathName);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return zwin::detail::FailErrno(path);
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  if (chdir(path.c_str()) != 0) return zwin::detail::FailErrno(path);
  return TRUE;
}

// There is no Windows folder here. Code looks there for shared files that on
// this system ship beside the program, so both calls answer the program folder.
UINT GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize) { return ProgramFolder(lpBuffer, uSize); }
UINT GetSystemDirectoryA(LPSTR lpBuffer, UINT uSize) { return ProgramFolder(lpBuffer, uSize); }
