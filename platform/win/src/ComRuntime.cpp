// The COM runtime: apartments per thread, activation through the registry's
// class entries, class ids as text and task memory.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "ComServers.h"
#include "BrowserDetail.h"
#include "WinDiag.h"
#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "objbase.h"
#include "ocidl.h"
#include "winreg.h"

extern "C" {
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IConnectionPointContainer = {0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
}

namespace {

enum class Apartment { kNone, kSingle, kMulti };

// Threads in the multithreaded apartment; while there are any, a thread that
// never initialised COM belongs to it implicitly, as on Windows.
std::atomic<int> g_multiThreads{0};

struct ThreadCom {
  int count = 0;
  Apartment apartment = Apartment::kNone;
  ~ThreadCom() {
    if (count > 0 && apartment == Apartment::kMulti) g_multiThreads.fetch_sub(1);
  }
};
thread_local ThreadCom t_com;

bool ComReady() { return t_com.count > 0 || g_multiThreads.load() > 0; }

bool EqualsNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return *a == *b;
}

const char* LeafOf(const char* path) {
  const char* leaf = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') leaf = p + 1;
  return leaf;
}

const zwin::SystemServer kSystemServers[] = {
    {"ieframe.dll", zwin::browser::DllGetClassObject, zwin::browser::DllRegisterServer,
     zwin::browser::DllUnregisterServer},
};

// The module named by CLSID\{...}\InprocServer32; false when the class has none.
bool InprocServerOf(REFCLSID rclsid, std::string* module) {
  const std::string key = "CLSID\\" + zwin::GuidText(rclsid) + "\\InprocServer32";
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  char buf[1024] = {0};
  DWORD type = 0, size = sizeof(buf) - 1;
  const LSTATUS r = RegQueryValueExA(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(h);
  if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || !buf[0]) return false;
  *module = buf;
  return true;
}

template <typename Fn>
Fn Export(HMODULE h, const char* name) {
  FARPROC p = GetProcAddress(h, name);
  Fn fn = nullptr;
  static_assert(sizeof(fn) == sizeof(p));
  if (p) std::memcpy(&fn, &p, sizeof(fn));
  return fn;
}

using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, LPVOID*);
using RegisterFn = HRESULT (*)();

HRESULT CallRegistration(LPCSTR module, bool doRegister) {
  if (!module || !*module) return E_INVALIDARG;
  if (const zwin::SystemServer* s = zwin::FindSystemServer(module))
    return doRegister ? s->registerServer() : s->unregisterServer();
  HMODULE h = LoadLibraryA(module);
  if (!h) return HRESULT_FROM_WIN32(GetLastError());
  const char* name = doRegister ? "DllRegisterServer" : "DllUnregisterServer";
  RegisterFn fn = Export<RegisterFn>(h, name);
  if (!fn) {
    zwin::diag::kCom.Error("%s has no %s", module, name);
    FreeLibrary(h);
    return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
  }
  const HRESULT hr = fn();
  FreeLibrary(h);
  return hr;
}

}  // namespace

namespace zwin {

const SystemServer* FindSystemServer(const char* module) {
  if (!module) return nullptr;
  const char* leaf = LeafOf(module);
  for (const SystemServer& s : kSystemServers)
    if (EqualsNoCase(leaf, s.module)) return &s;
  return nullptr;
}

std::string GuidText(REFGUID g) {
  char buf[40];
  std::snprintf(buf, sizeof(buf), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.Data1),
                unsigned(g.Data2), unsigned(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                g.Data4[5], g.Data4[6], g.Data4[7]);
  return buf;
}

HRESULT RegisterServer(LPCSTR module) { return CallRegistration(module, true); }
HRESULT UnregisterServer(LPCSTR module) { return CallRegistration(module, false); }

}  // namespace zwin

HRESULT CoInitializeEx(LPVOID, DWORD dwCoInit) {
  const Apartment wanted = (dwCoInit & COINIT_APARTMENTTHREADED) ? Apartment::kSingle : Apartment::kMulti;
  if (t_com.count > 0) {
    if (t_com.apartment != wanted) return RPC_E_CHANGED_MODE;  // not counted: no CoUninitialize for it
    ++t_com.count;
    return S_FALSE;
  }
  t_com.count = 1;
  t_com.apartment = wanted;
  if (wanted == Apartment::kMulti) g_multiThreads.fetch_add(1);
  return S_OK;
}

HRESULT CoInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize(void) {
  if (t_com.count == 0) return;
  if (--t_com.count > 0) return;
  if (t_com.apartment == Apartment::kMulti) g_multiThreads.fetch_sub(1);
  t_com.apartment = Apartment::kNone;
}

HRESULT OleInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }
void OleUninitialize(void) { CoUninitialize(); }

namespace {

// The class objects of CoRegisterClassObject, by cookie; each holds a reference.
struct ClassTable {
  std::mutex lock;
  DWORD next = 1;
  std::map<DWORD, std::pair<std::string, IUnknown*>> entries;
};
ClassTable& Classes() {
  static ClassTable* t = new ClassTable;
  return *t;
}

// A class object this process registered, with a reference; null when none.
IUnknown* RegisteredClass(const std::string& clsid) {
  ClassTable& t = Classes();
  std::lock_guard<std::mutex> g(t.lock);
  for (auto& [cookie, e] : t.entries)
    if (e.first == clsid) {
      e.second->AddRef();
      return e.second;
    }
  return nullptr;
}

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD, DWORD, LPDWORD lpdwRegister) {
  if (!pUnk || !lpdwRegister) return E_INVALIDARG;
  *lpdwRegister = 0;
  if (!ComReady()) return CO_E_NOTINITIALIZED;
  pUnk->AddRef();
  ClassTable& t = Classes();
  std::lock_guard<std::mutex> g(t.lock);
  *lpdwRegister = t.next++;
  t.entries[*lpdwRegister] = {zwin::GuidText(rclsid), pUnk};
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister) {
  IUnknown* unk = nullptr;
  {
    ClassTable& t = Classes();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.entries.find(dwRegister);
    if (it == t.entries.end()) return CO_E_OBJNOTREG;
    unk = it->second.second;
    t.entries.erase(it);
  }
  unk->Release();  // outside the lock: the object may revoke others as it goes
  return S_OK;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  if (!ComReady()) return CO_E_NOTINITIALIZED;
  const std::string clsid = zwin::GuidText(rclsid);
  // This process's own classes, whatever context they were registered for.
  if (dwClsContext & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER))
    if (IUnknown* own = RegisteredClass(clsid)) {
      const HRESULT hr = own->QueryInterface(riid, ppv);
      own->Release();
      return hr;
    }
  std::string module;
  // Only in-process servers are run here; a class served elsewhere is not registered for us.
  if (!(dwClsContext & CLSCTX_INPROC_SERVER) || !InprocServerOf(rclsid, &module)) {
    zwin::diag::kCom.Trace("class %s has no in-process server", clsid.c_str());
    return REGDB_E_CLASSNOTREG;
  }
  if (const zwin::SystemServer* s = zwin::FindSystemServer(module.c_str())) return s->getClassObject(rclsid, riid, ppv);
  // The library stays loaded: there is no CoFreeUnusedLibraries here.
  HMODULE h = LoadLibraryA(module.c_str());
  if (!h) {
    const DWORD err = GetLastError();
    zwin::diag::kCom.Error("class %s: its server %s cannot be loaded", clsid.c_str(), module.c_str());
    return HRESULT_FROM_WIN32(err);
  }
  GetClassObjectFn fn = Export<GetClassObjectFn>(h, "DllGetClassObject");
  if (!fn) {
    zwin::diag::kCom.Error("class %s: %s has no DllGetClassObject", clsid.c_str(), module.c_str());
    return CO_E_ERRORINDLL;
  }
  return fn(rclsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, reinterpret_cast<LPVOID*>(&factory));
  if (FAILED(hr)) return hr;
  if (!factory) return E_NOINTERFACE;
  hr = factory->CreateInstance(pUnkOuter, riid, ppv);
  factory->Release();
  return hr;
}

namespace {

int HexDigit(OLECHAR c) {
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
  return -1;
}

// Reads `digits` hex digits at p; false on anything else.
bool ReadHex(const OLECHAR*& p, int digits, unsigned long long* out) {
  unsigned long long v = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = HexDigit(p[i]);
    if (d < 0) return false;
    v = v * 16 + unsigned(d);
  }
  p += digits;
  *out = v;
  return true;
}

bool ParseGuid(LPCOLESTR s, GUID* g) {
  if (!s || *s != '{') return false;
  const OLECHAR* p = s + 1;
  unsigned long long v;
  if (!ReadHex(p, 8, &v) || *p++ != '-') return false;
  g->Data1 = DWORD(v);
  if (!ReadHex(p, 4, &v) || *p++ != '-') return false;
  g->Data2 = WORD(v);
  if (!ReadHex(p, 4, &v) || *p++ != '-') return false;
  g->Data3 = WORD(v);
  for (int i = 0; i < 8; ++i) {
    if (i == 2 && *p++ != '-') return false;
    if (!ReadHex(p, 2, &v)) return false;
    g->Data4[i] = BYTE(v);
  }
  return p[0] == '}' && p[1] == 0;
}

}  // namespace

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
  if (!pclsid) return E_INVALIDARG;
  GUID g{};
  if (!ParseGuid(lpsz, &g)) {
    *pclsid = GUID{};
    return CO_E_CLASSSTRING;
  }
  *pclsid = g;
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid) {
  if (!lpiid) return E_INVALIDARG;
  GUID g{};
  if (!ParseGuid(lpsz, &g)) return E_INVALIDARG;
  *lpiid = g;
  return S_OK;
}

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
  const std::string text = zwin::GuidText(rguid);
  const int need = int(text.size()) + 1;
  if (!lpsz || cchMax < need) return 0;
  for (int i = 0; i < need - 1; ++i) lpsz[i] = OLECHAR(text[size_t(i)]);
  lpsz[need - 1] = 0;
  return need;
}
