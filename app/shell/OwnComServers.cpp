/*
 * Makes a COM class point at the DLL in the given install folder. The folder of the module now
 * registered is compared with the install folder, and only when they differ is that folder's DLL
 * loaded to register itself. The registry is then read again, and that second reading decides the
 * result together with the HRESULT.
 */
#include "OwnComServers.h"

#include <ZephLog.h>

#include <algorithm>
#include <cstring>

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The certificate component (CertkeepATL's class CertkeepCapi).
const char kCertkeepModule[] = "CertkeepATL.dll";
const char kCertkeepClsid[] = "{3D782763-B688-4F91-9E1E-7F7D04000103}";

// The text before the last slash of either kind, without the slash: "C:\App\x.dll" gives "C:\App".
// A bare file name gives an empty string.
CString FolderOf(const CString& path) {
  const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return slash < 0 ? CString() : path.Left(slash);
}

CString RegisteredModule(LPCSTR lpszClsid) {
  const CString key = CString("CLSID\\") + lpszClsid + "\\InprocServer32";
  HKEY h = nullptr;
  if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return CString();
  char buf[MAX_PATH * 2] = {};
  // One byte less than the zero-filled buffer, because a registry string may be stored without its
  // terminator.
  DWORD type = 0, size = sizeof buf - 1;
  const LSTATUS r = ::RegQueryValueExA(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  ::RegCloseKey(h);
  return r == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? CString(buf) : CString();
}

// As regsvr32 does: the library's own DllRegisterServer writes its keys.
HRESULT CallRegisterServer(LPCSTR lpszPath) {
  HMODULE h = ::LoadLibraryA(lpszPath);
  if (!h) return HRESULT_FROM_WIN32(::GetLastError());
  using RegisterFn = HRESULT (*)();
  FARPROC proc = ::GetProcAddress(h, "DllRegisterServer");
  RegisterFn fn = nullptr;
  static_assert(sizeof(fn) == sizeof(proc));
  // The bytes are copied because the two function pointer types differ; the static_assert guards
  // that they have the same size. A missing export leaves fn null and becomes
  // ERROR_PROC_NOT_FOUND.
  if (proc) std::memcpy(&fn, &proc, sizeof fn);
  const HRESULT hr = fn ? fn() : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
  ::FreeLibrary(h);
  return hr;
}

}  // namespace

BOOL RegisterOwnComServer(LPCSTR lpszInstallFolder, LPCSTR lpszModule, LPCSTR lpszClsid) {
  if (!lpszInstallFolder || !*lpszInstallFolder || !lpszModule || !lpszClsid) return FALSE;
  CString folder = lpszInstallFolder;
  // FolderOf returns no trailing slash, so "C:\App\" must become "C:\App" here or the comparisons
  // below would not match.
  folder.TrimRight("\\/");
  const CString own = folder + "\\" + lpszModule;
  const CString registered = RegisteredModule(lpszClsid);
  if (!registered.IsEmpty() && FolderOf(registered).CompareNoCase(folder) == 0) return TRUE;
  // The file on disk may carry the platform's extension; LoadLibrary finds it by this name.
  const HRESULT hr = CallRegisterServer(own);
  if (hr == HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)) {
    Log()(16).Write("RegisterOwnComServer - %s is not in the install folder", lpszModule);
    return FALSE;
  }
  // A successful HRESULT alone is not enough: the class must now name a module in the install
  // folder.
  const CString now = RegisteredModule(lpszClsid);
  if (FAILED(hr) || FolderOf(now).CompareNoCase(folder) != 0) {
    Log()(8).Write("RegisterOwnComServer - %s not registered (0x%08X)", lpszModule, static_cast<unsigned>(hr));
    return FALSE;
  }
  Log()(64).Write("RegisterOwnComServer - %s registered from the install folder (it named %s)", lpszModule,
                  registered.IsEmpty() ? "nothing" : (LPCSTR)registered);
  return TRUE;
}

void RegisterOwnComServers(LPCSTR lpszInstallFolder) {
  RegisterOwnComServer(lpszInstallFolder, kCertkeepModule, kCertkeepClsid);
}
