// The quote automation server: four exports found by name. Its class
// ("VeltQuoteObj.Application") is registered with this process's COM runtime
// only; there is no cross-process automation here, so no other program can
// reach it, and a registration run of the command line has nothing to do.
#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <string>

#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The automation object: it serves no interface of its own yet.
class Application : public IUnknown {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = IsEqualGUID(riid, IID_IUnknown) ? static_cast<IUnknown*>(this) : nullptr;
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

 private:
  virtual ~Application() = default;
  std::atomic<ULONG> m_refs{1};
};

class Factory : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IClassFactory) ? static_cast<IClassFactory*>(this)
                                                                                    : nullptr;
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
  STDMETHODIMP_(ULONG) Release() override { return --m_refs; }  // static: lives with the library
  STDMETHODIMP CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    Application* app = new Application;
    const HRESULT hr = app->QueryInterface(riid, ppv);
    app->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

 private:
  std::atomic<ULONG> m_refs{0};
};

struct Server {
  bool inited = false;
  CLSID clsid{};
  std::string progId;
  DWORD cookie = 0;
  Factory factory;
};
Server g_server;

bool IsRegistrationRun(const std::string& c) {
  for (const char* flag : {"/RegServer", "-RegServer", "/UnregServer", "-UnregServer"})
    if (c.find(flag) != std::string::npos) return true;
  return false;
}

}  // namespace

#define VELTQUOTE_EXPORT extern "C" __attribute__((visibility("default")))

VELTQUOTE_EXPORT BOOL VeltQuoteInit(HINSTANCE, LPCSTR, LPCSTR lpszClassID, LPCSTR lpszProgID) {
  if (!lpszClassID || !lpszProgID || !*lpszProgID) return FALSE;
  std::wstring text = L"{";
  for (const char* p = lpszClassID; *p; ++p) text += static_cast<wchar_t>(*p);
  text += L"}";
  if (FAILED(CLSIDFromString(text.c_str(), &g_server.clsid))) {
    Log()(8).Write("VeltQuoteObj: '%s' is no class id", lpszClassID);
    return FALSE;
  }
  g_server.progId = lpszProgID;
  g_server.inited = true;
  return TRUE;
}

// 0 when the command line was a registration run (handled: there is nothing to register here).
VELTQUOTE_EXPORT BOOL VeltQuoteProcessCmdLine(LPCSTR lpszCmdLine, int* pKeepWaiting, int) {
  if (!IsRegistrationRun(lpszCmdLine ? lpszCmdLine : "")) return TRUE;
  Log()(16).Write("VeltQuoteObj: no cross-process automation here; %s is not registered for other programs",
                  g_server.progId.c_str());
  if (pKeepWaiting) *pKeepWaiting = 0;
  return FALSE;
}

VELTQUOTE_EXPORT BOOL VeltQuoteRegisterClassFactory() {
  if (!g_server.inited) return FALSE;
  if (g_server.cookie) return TRUE;
  const HRESULT hr = CoRegisterClassObject(g_server.clsid, &g_server.factory, CLSCTX_LOCAL_SERVER,
                                           REGCLS_MULTIPLEUSE, &g_server.cookie);
  if (FAILED(hr)) Log()(8).Write("VeltQuoteObj: the class factory was not registered (0x%08lX)", (unsigned long)hr);
  return SUCCEEDED(hr);
}

VELTQUOTE_EXPORT void VeltQuoteFini() {
  if (g_server.cookie) CoRevokeClassObject(g_server.cookie);
  g_server.cookie = 0;
  g_server.inited = false;
}
