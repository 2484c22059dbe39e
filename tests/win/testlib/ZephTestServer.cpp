// A small in-process COM server beside the test program: one class whose
// objects count themselves, activated through the registry by the COM tests.
#include <objbase.h>
#include <winreg.h>

#include <atomic>
#include <cstring>
#include <string>

// Hands out COM objects that raise a shared counter when constructed and lower it when destroyed,
// so a test can read how many are alive. DllGetClassObject gives out one static factory, whose
// CreateInstance makes the counted objects. The register and unregister functions write and remove
// the class's registry key.
#define ZEPH_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" const CLSID CLSID_ZephTestObject = {0x5A455048, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};

namespace {

const char kKey[] = "CLSID\\{5A455048-0001-4000-8000-000000000001}";
std::atomic<int> g_live{0};

class Object final : public IUnknown {
 public:
  Object() { ++g_live; }
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid != IID_IUnknown) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = this;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
  STDMETHODIMP_(ULONG) Release() override {
    // The count is kept in a local because the member is gone once the object deletes itself.
    const ULONG left = --m_refs;
    if (!left) delete this;
    return left;
  }

 private:
  ~Object() { --g_live; }
  std::atomic<ULONG> m_refs{0};
};

class Factory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (riid != IID_IUnknown && riid != IID_IClassFactory) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = this;
    return S_OK;
  }
  // The factory is a static object, so its count is a constant and no Release destroys it.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    Object* o = new Object;
    // The count starts at 0, so this reference holds the object during the query. For IID_IUnknown
    // it goes 1, 2 and back to 1, the caller's; for another interface it goes 1, then 0, and the
    // Release deletes the object.
    o->AddRef();
    const HRESULT hr = o->QueryInterface(riid, ppv);
    o->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

}  // namespace

ZEPH_EXPORT int ZephTestLiveObjects() { return g_live.load(); }

ZEPH_EXPORT HRESULT DllGetClassObject(const CLSID& rclsid, const IID& riid, LPVOID* ppv) {
  *ppv = nullptr;
  if (rclsid != CLSID_ZephTestObject) return CLASS_E_CLASSNOTAVAILABLE;
  static Factory factory;
  return factory.QueryInterface(riid, ppv);
}

ZEPH_EXPORT HRESULT DllRegisterServer() {
  HKEY h = nullptr;
  const std::string sub = std::string(kKey) + "\\InprocServer32";
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, sub.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) != ERROR_SUCCESS)
    return E_ACCESSDENIED;
  const char module[] = "ZephTestServer.dll";
  // The null name sets the key's default value; sizeof counts the terminating zero that REG_SZ
  // data needs, 19 bytes here.
  const LSTATUS r = RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(module), sizeof(module));
  RegCloseKey(h);
  return r == ERROR_SUCCESS ? S_OK : E_FAIL;
}

ZEPH_EXPORT HRESULT DllUnregisterServer() {
  const LSTATUS r = RegDeleteTreeA(HKEY_CLASSES_ROOT, kKey);
  // A key already absent counts as success, so unregistering twice is no error.
  return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND ? S_OK : E_FAIL;
}
