// Modules on the dynamic loader: an HMODULE is a dlopen handle (a link map).
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "PathDetail.h"
#include "ResourceDetail.h"
#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "winerror.h"
#include "zwin/Folders.h"
#include "zwin/LoadHooks.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"
#include "WinDiag.h"

namespace {

struct Registry {
  std::mutex lock;
  std::set<void*> handed;  // handles this layer has given out
};
Registry& Modules() {
  static Registry* r = new Registry;
  return *r;
}

void* MainHandle() {
  static void* h = dlopen(nullptr, RTLD_NOW);  // the program; never closed
  return h;
}

link_map* MapOf(void* h) {
  link_map* lm = nullptr;
  return dlinfo(h, RTLD_DI_LINKMAP, &lm) == 0 ? lm : nullptr;
}

bool Loaded(void* h) {
  for (link_map* l = MapOf(MainHandle()); l; l = l->l_next)
    if (l == h) return true;
  return false;
}

// A handle is only passed to the loader once known to be one: a stray value
// would crash it, where Windows fails the call.
bool IsModule(void* h) {
  if (!h) return false;
  if (h == MainHandle()) return true;
  std::lock_guard<std::mutex> g(Modules().lock);
  return Modules().handed.count(h) || Loaded(h);
}

HMODULE Remember(void* h) {
  if (h) {
    std::lock_guard<std::mutex> g(Modules().lock);
    Modules().handed.insert(h);
  }
  return static_cast<HMODULE>(h);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string ProgramFile() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

bool FileExists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Where a module name may be, in search order. The last entry, when there is
// one, is a bare file name for the loader's own search of the system paths.
struct Candidates {
  std::vector<std::string> files;
  std::string bare;
  bool isProgram = false;  // "peloWend.exe" or "peloWend" names the program itself
};

Candidates Find(std::string_view name) {
  std::string n(name);
  size_t sep = zwin::detail::LastSeparator(n);
  size_t leafAt = sep == std::string::npos ? (n.size() >= 2 && n[1] == ':' ? 2 : 0) : sep + 1;
  std::string leaf = n.substr(leafAt);
  size_t dot = leaf.rfind('.');  // 0x2E is never a trail byte
  std::string stem = leaf.substr(0, dot);
  std::string ext = dot == std::string::npos ? std::string() : leaf.substr(dot);
  if (ext.empty())
    n += ".so";  // no extension means ".dll" on Windows
  else if (EqualsNoCase(ext, ".dll"))
    n.replace(leafAt + dot, std::string::npos, ".so");

  Candidates c;
  std::string program = zwin::detail::PosixBaseName(ProgramFile());
  c.isProgram = sep == std::string::npos && (ext.empty() || EqualsNoCase(ext, ".exe")) && EqualsNoCase(stem, program);
  bool absolute = (n.size() > 2 && n[1] == ':' && zwin::detail::IsPathSep(n[2])) || zwin::detail::IsPathSep(n[0]);
  if (absolute) {
    c.files.push_back(zwin::ToPosixPath(n));
    return c;
  }
  c.files.push_back(zwin::ToPosixPathFrom(zwin::ProgramDir(), n));
  c.files.push_back(zwin::ToPosixPath(n));
  if (leafAt == 0) c.bare = zwin::ToUtf8(n);
  return c;
}

void LogLoadError(const char* what, LPCSTR name) {
  const char* err = dlerror();
  // Probing several places fails by design: only a trace.
  zwin::diag::kModule.Trace("%s(%s): %s", what, name, err ? err : "not found");
}

// Opens (or, with RTLD_NOLOAD, finds) a module by its Windows name.
void* Open(LPCSTR name, int mode, const char* what) {
  Candidates c = Find(name);
  if ((mode & RTLD_NOLOAD) && c.isProgram) return MainHandle();
  for (const std::string& f : c.files) {
    if (!FileExists(f)) continue;
    // The first file found is the module, as on Windows; a bad one fails the call.
    void* h = dlopen(f.c_str(), mode);
    if (!h && !(mode & RTLD_NOLOAD)) LogLoadError(what, name);
    if (h || !(mode & RTLD_NOLOAD)) return h;
  }
  if (!c.bare.empty())
    if (void* h = dlopen(c.bare.c_str(), mode)) return h;
  if (!(mode & RTLD_NOLOAD)) LogLoadError(what, name);
  return nullptr;
}

HMODULE Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

namespace {
std::atomic<zwin::LibraryLoadedHook> g_loadedHook{nullptr};
}  // namespace

void zwin::SetLibraryLoadedHook(LibraryLoadedHook hook) { g_loadedHook.store(hook); }

HMODULE LoadLibraryA(LPCSTR lpLibFileName) { return LoadLibraryExA(lpLibFileName, nullptr, 0); }

HMODULE LoadLibraryExA(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags) {
  if (!lpLibFileName || !*lpLibFileName || hFile) return Fail(ERROR_INVALID_PARAMETER);
  // A library opened for its resources or unresolved need not bind its symbols now.
  const DWORD lazy = DONT_RESOLVE_DLL_REFERENCES | LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE |
                     LOAD_LIBRARY_AS_IMAGE_RESOURCE;
  void* h = Open(lpLibFileName, ((dwFlags & lazy) ? RTLD_LAZY : RTLD_NOW) | RTLD_LOCAL, "LoadLibrary");
  if (!h) return Fail(ERROR_MOD_NOT_FOUND);
  if (zwin::LibraryLoadedHook hook = g_loadedHook.load()) hook();
  SetLastError(ERROR_SUCCESS);
  return Remember(h);
}

BOOL FreeLibrary(HMODULE hLibModule) {
  void* h = hLibModule;
  if (!IsModule(h)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  if (h == MainHandle()) return TRUE;
  // Not under the lock: the library's destructors may ask for module handles.
  if (dlclose(h) != 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  zwin::ForgetResourceDirectories();
  std::lock_guard<std::mutex> g(Modules().lock);
  if (!Loaded(h)) Modules().handed.erase(h);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  void* h = hModule ? static_cast<void*>(hModule) : MainHandle();
  if (!lpProcName || IS_INTRESOURCE(lpProcName)) {  // an ordinal: nothing is exported by number here
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (!IsModule(h)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  dlerror();
  void* sym = dlsym(h, lpProcName);
  if (!sym) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  FARPROC proc;  // a data pointer to a function pointer, without the conditionally-supported cast
  static_assert(sizeof(proc) == sizeof(sym));
  std::memcpy(&proc, &sym, sizeof(proc));
  return proc;
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return Remember(MainHandle());
  void* h = Open(lpModuleName, RTLD_LAZY | RTLD_NOLOAD, "GetModuleHandle");
  if (!h) return Fail(ERROR_MOD_NOT_FOUND);
  if (h != MainHandle()) dlclose(h);  // the lookup took a reference: Windows takes none
  return Remember(h);
}

BOOL GetModuleHandleExA(DWORD dwFlags, LPCSTR lpModuleName, HMODULE* phModule) {
  if (phModule) *phModule = nullptr;
  if (!phModule || ((dwFlags & GET_MODULE_HANDLE_EX_FLAG_PIN) && (dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  void* h = nullptr;
  if (dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
    Dl_info info;
    link_map* lm = nullptr;
    if (dladdr1(lpModuleName, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP) && lm) h = lm;
  } else {
    h = lpModuleName ? static_cast<void*>(GetModuleHandleA(lpModuleName)) : MainHandle();
  }
  if (!h) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  if (h != MainHandle() && !(dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT)) {
    // Windows counts this reference (FreeLibrary gives it back); a pin keeps the module for good.
    link_map* lm = MapOf(h);
    int mode = RTLD_LAZY | RTLD_NOLOAD | ((dwFlags & GET_MODULE_HANDLE_EX_FLAG_PIN) ? RTLD_NODELETE : 0);
    if (!lm || !dlopen(lm->l_name, mode)) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return FALSE;
    }
  }
  *phModule = Remember(h);
  return TRUE;
}

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  void* h = hModule ? static_cast<void*>(hModule) : MainHandle();
  if (!IsModule(h)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::string path;
  if (h != MainHandle()) {
    link_map* lm = MapOf(h);
    if (lm && lm->l_name) path = lm->l_name;
    if (!path.empty() && path[0] != '/') {
      char buf[PATH_MAX];
      if (realpath(path.c_str(), buf)) path = buf;
    }
  }
  if (path.empty()) path = ProgramFile();
  std::string win = zwin::ToWinPath(path);
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (win.size() < nSize) {
    std::memcpy(lpFilename, win.c_str(), win.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return DWORD(win.size());
  }
  // Too long: cut to the buffer, still terminated, as Windows does.
  std::memcpy(lpFilename, win.data(), nSize - 1);
  lpFilename[nSize - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return nSize;
}

BOOL DisableThreadLibraryCalls(HMODULE) { return TRUE; }
