#include "CertkeepATL.h"

#define ZEPH_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
constexpr HRESULT kClassNotAvailable = (HRESULT)0x80040111L;  // CLASS_E_CLASSNOTAVAILABLE
}

// No class is served yet: activation fails as COM reports an unknown class.
ZEPH_EXPORT HRESULT DllGetClassObject(const CLSID&, const IID&, LPVOID* ppv) {
  if (ppv) *ppv = nullptr;
  return kClassNotAvailable;
}

ZEPH_EXPORT HRESULT DllRegisterServer() { return E_NOTIMPL; }
ZEPH_EXPORT HRESULT DllUnregisterServer() { return E_NOTIMPL; }
ZEPH_EXPORT HRESULT DllCanUnloadNow() { return S_OK; }
