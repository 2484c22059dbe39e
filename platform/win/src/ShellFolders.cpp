// The shell's special folders on the XDG base and user folders.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "PathDetail.h"
#include "errhandlingapi.h"
#include "shlobj.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v == '/' ? std::string(v) : std::string();  // XDG ignores relative values
}

std::string Home() {
  std::string h = Env("HOME");
  return h.empty() ? std::string("/tmp") : h;
}

std::string XdgOr(const char* var, const char* underHome) {
  std::string v = Env(var);
  return v.empty() ? Home() + underHome : v;
}

// The POSIX folder for a CSIDL; empty when it has none here.
std::string FolderFor(int id) {
  switch (id) {
    case CSIDL_PROFILE: return Home();
    case CSIDL_APPDATA: return XdgOr("XDG_CONFIG_HOME", "/.config");
    case CSIDL_LOCAL_APPDATA: return XdgOr("XDG_DATA_HOME", "/.local/share");
    case CSIDL_COMMON_APPDATA: return zwin::MachineConfigDir();
    case CSIDL_PERSONAL: return XdgOr("XDG_DOCUMENTS_DIR", "/Documents");
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return XdgOr("XDG_DESKTOP_DIR", "/Desktop");
    case CSIDL_PROGRAM_FILES: return zwin::detail::PosixDirName(zwin::ProgramDir());
    case CSIDL_WINDOWS:
    case CSIDL_SYSTEM: return zwin::ProgramDir();
    default: return std::string();
  }
}

}  // namespace

HRESULT SHGetFolderPathA(HWND, int csidl, HANDLE, DWORD, LPSTR pszPath) {
  if (!pszPath) return E_INVALIDARG;
  pszPath[0] = 0;
  std::string dir = FolderFor(csidl & ~CSIDL_FLAG_MASK);
  if (dir.empty()) return E_INVALIDARG;
  struct stat st;
  bool exists = stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (!exists && (csidl & CSIDL_FLAG_CREATE)) exists = zwin::MakeDirs(dir, 0700);
  std::string win = zwin::ToWinPath(dir);
  if (win.size() >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
  std::memcpy(pszPath, win.c_str(), win.size() + 1);
  return exists ? S_OK : S_FALSE;
}

BOOL SHGetSpecialFolderPathA(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate) {
  return SHGetFolderPathA(hwnd, csidl | (fCreate ? CSIDL_FLAG_CREATE : 0), nullptr, 0, pszPath) == S_OK;
}
