// The shell's special folders on the XDG base and user folders.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>

#include "CommonDialogDetail.h"
#include "PathDetail.h"
#include "ShellDetail.h"
#include "winuser.h"
#include "zdisplay/Desktop.h"
#include "zwin/Utf8.h"
#include "InputDetail.h"
#include "errhandlingapi.h"
#include "shlobj.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"
#include "WinDiag.h"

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

// A user folder: the environment, then user-dirs.dirs (XDG_X_DIR="$HOME/..."), then the default.
std::string UserDir(const char* var, const char* underHome) {
  std::string v = Env(var);
  if (!v.empty()) return v;
  std::FILE* f = std::fopen((XdgOr("XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs").c_str(), "r");
  if (f) {
    char line[1024];
    std::string key = std::string(var) + "=\"";
    while (std::fgets(line, sizeof line, f)) {
      std::string l(line);
      if (l.compare(0, key.size(), key) != 0) continue;
      size_t end = l.find('"', key.size());
      if (end == std::string::npos) continue;
      std::string val = l.substr(key.size(), end - key.size());
      if (val.compare(0, 5, "$HOME") == 0) val = Home() + val.substr(5);
      if (!val.empty() && val[0] == '/') v = val;
    }
    std::fclose(f);
  }
  return v.empty() ? Home() + underHome : v;
}

// The POSIX folder for a CSIDL; empty when it has none here.
std::string FolderFor(int id) {
  switch (id) {
    case CSIDL_PROFILE: return Home();
    case CSIDL_APPDATA: return XdgOr("XDG_CONFIG_HOME", "/.config");
    case CSIDL_LOCAL_APPDATA: return XdgOr("XDG_DATA_HOME", "/.local/share");
    case CSIDL_COMMON_APPDATA: return zwin::MachineConfigDir();
    case CSIDL_PERSONAL: return UserDir("XDG_DOCUMENTS_DIR", "/Documents");
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return UserDir("XDG_DESKTOP_DIR", "/Desktop");
    case CSIDL_TEMPLATES: return UserDir("XDG_TEMPLATES_DIR", "/Templates");
    case CSIDL_MYMUSIC: return UserDir("XDG_MUSIC_DIR", "/Music");
    case CSIDL_MYPICTURES: return UserDir("XDG_PICTURES_DIR", "/Pictures");
    case CSIDL_MYVIDEO: return UserDir("XDG_VIDEOS_DIR", "/Videos");
    case CSIDL_COMMON_DOCUMENTS: return UserDir("XDG_PUBLICSHARE_DIR", "/Public");
    case CSIDL_INTERNET_CACHE: return XdgOr("XDG_CACHE_HOME", "/.cache");
    case CSIDL_FONTS: return XdgOr("XDG_DATA_HOME", "/.local/share") + "/fonts";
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

// --- item lists -----------------------------------------------------------------------

void* CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb ? cb : 1); }
void CoTaskMemFree(void* pv) { std::free(pv); }
void ILFree(LPITEMIDLIST pidl) { CoTaskMemFree(pidl); }

namespace zwin {

LPITEMIDLIST MakeIdList(const std::string& winPath) {
  size_t item = sizeof(USHORT) + winPath.size() + 1;
  if (item > 0xFFFF) return nullptr;
  auto* p = static_cast<BYTE*>(CoTaskMemAlloc(item + sizeof(USHORT)));
  if (!p) return nullptr;
  USHORT cb = USHORT(item), end = 0;
  std::memcpy(p, &cb, sizeof cb);
  std::memcpy(p + sizeof cb, winPath.c_str(), winPath.size() + 1);
  std::memcpy(p + item, &end, sizeof end);
  return reinterpret_cast<LPITEMIDLIST>(p);
}

bool PathFromIdList(PCIDLIST_ABSOLUTE pidl, std::string* winPath) {
  if (!pidl) return false;
  const BYTE* p = reinterpret_cast<const BYTE*>(pidl);
  USHORT cb;
  std::memcpy(&cb, p, sizeof cb);
  if (cb <= sizeof(USHORT) + 1 || p[cb - 1] != 0) return false;
  *winPath = reinterpret_cast<const char*>(p + sizeof(USHORT));
  return true;
}

std::string FileUri(const std::string& posixPath) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : posixPath) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 std::strchr("/-._~!$&'()*+,;=:@", c);
    if (plain && c) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace zwin

BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE pidl, LPSTR pszPath) {
  if (!pszPath) return FALSE;
  pszPath[0] = 0;
  std::string path;
  if (!zwin::PathFromIdList(pidl, &path) || path.size() >= MAX_PATH) return FALSE;
  std::memcpy(pszPath, path.c_str(), path.size() + 1);
  return TRUE;
}

HRESULT SHILCreateFromPath(LPCSTR pszPath, PIDLIST_ABSOLUTE* ppidl, DWORD* rgfInOut) {
  if (!ppidl) return E_INVALIDARG;
  *ppidl = nullptr;
  if (rgfInOut) *rgfInOut = 0;
  if (!pszPath || !*pszPath) return E_INVALIDARG;
  std::string posix = zwin::ToPosixPath(pszPath);
  struct stat st;
  if (stat(posix.c_str(), &st) != 0) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  *ppidl = zwin::MakeIdList(zwin::ToWinPath(posix));
  return *ppidl ? S_OK : E_OUTOFMEMORY;
}

HRESULT SHGetSpecialFolderLocation(HWND hwnd, int csidl, PIDLIST_ABSOLUTE* ppidl) {
  if (!ppidl) return E_INVALIDARG;
  *ppidl = nullptr;
  char path[MAX_PATH];
  HRESULT hr = SHGetFolderPathA(hwnd, csidl, nullptr, 0, path);
  if (hr != S_OK) return hr == S_FALSE ? HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) : hr;
  *ppidl = zwin::MakeIdList(path);
  return *ppidl ? S_OK : E_OUTOFMEMORY;
}

// --- the folder browser ---------------------------------------------------------------

namespace {

// The window the callback talks to before the chooser shows: it keeps the
// selection and status the callback asks for.
struct BrowseState {
  std::string selection;  // Windows path
};

LRESULT CALLBACK BrowseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = reinterpret_cast<BrowseState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (st && msg == BFFM_SETSELECTIONA && lParam) {
    std::string path;
    if (wParam) path = reinterpret_cast<LPCSTR>(lParam);
    else zwin::PathFromIdList(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), &path);
    st->selection = path;
    return TRUE;
  }
  if (msg == BFFM_SETSTATUSTEXTA || msg == BFFM_ENABLEOK || msg == BFFM_SETOKTEXT ||
      msg == BFFM_SETEXPANDED)
    return TRUE;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Registered on each use: the window system may have been started afresh since.
const char* BrowseClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = BrowseProc;
  wc.lpszClassName = "ZephFolderBrowser";
  if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  return wc.lpszClassName;
}

}  // namespace

PIDLIST_ABSOLUTE SHBrowseForFolderA(LPBROWSEINFOA bi) {
  if (!bi) return nullptr;
  BrowseState st;
  if (bi->pidlRoot) zwin::PathFromIdList(bi->pidlRoot, &st.selection);
  HWND host = nullptr;
  if (bi->lpfn && BrowseClass()) {
    host = CreateWindowExA(0, BrowseClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (host) {
      SetWindowLongPtrA(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&st));
      bi->lpfn(host, BFFM_INITIALIZED, 0, bi->lParam);
    }
  }
  zdisplay::FolderDialogRequest req;
  HWND owner = bi->hwndOwner ? GetAncestor(bi->hwndOwner, GA_ROOT) : nullptr;
  req.owner = owner ? zwin::NativeOf(owner) : 0;
  // Without an instruction the window is named as the system names it.
  req.titleUtf8 = bi->lpszTitle && *bi->lpszTitle ? zwin::ToUtf8(bi->lpszTitle)
                                                   : std::string(zwin::SystemText(u8"瀏覽資料夾", u8"浏览文件夹"));
  req.folder = st.selection.empty() ? std::string() : zwin::ToPosixPath(st.selection);
  req.includeFiles = (bi->ulFlags & BIF_BROWSEINCLUDEFILES) != 0;
  zdisplay::FolderDialogAnswer answer;
  bool ran;
  {
    zwin::DialogLanguage language;
    ran = zdisplay::RunFolderDialog(zdisplay::Current(), req, &answer);
  }
  if (host) {
    if (ran && answer.ok) {
      std::string win = zwin::ToWinPath(answer.path);
      LPITEMIDLIST sel = zwin::MakeIdList(win);
      bi->lpfn(host, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(sel), bi->lParam);
      ILFree(sel);
    }
    DestroyWindow(host);
  }
  if (!ran) zwin::diag::kShell.Unsupported("SHBrowseForFolder: no folder chooser on this display");
  if (!ran || !answer.ok) return nullptr;
  std::string win = zwin::ToWinPath(answer.path);
  if (bi->pszDisplayName) {
    std::string name = win.substr(win.find_last_of('\\') + 1);
    if (name.empty()) name = win;
    name.resize(std::min<size_t>(name.size(), MAX_PATH - 1));
    std::memcpy(bi->pszDisplayName, name.c_str(), name.size() + 1);
  }
  return zwin::MakeIdList(win);
}
