/*
 * Declares the COM base interfaces as pure virtual structs, with macros that spell their methods
 * and a field-by-field GUID comparison. A caller creates an object through a class factory and
 * asks it for further interfaces by IID. Each reference obtained is given back with Release.
 */
#pragma once
// IUnknown and IClassFactory, the two interfaces every COM object and class
// server starts from.
#include "windef.h"
#include "winerror.h"

typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef GUID* LPGUID;
typedef CLSID* LPCLSID;
typedef IID* LPIID;

#define STDMETHODCALLTYPE
#define STDAPICALLTYPE
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define STDAPI extern "C" HRESULT STDAPICALLTYPE
#define PURE = 0

inline bool IsEqualGUID(REFGUID a, REFGUID b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
inline bool operator!=(REFGUID a, REFGUID b) { return !IsEqualGUID(a, b); }

extern "C" const IID IID_IUnknown;
extern "C" const GUID GUID_NULL;  // all zero
#define IID_NULL GUID_NULL
extern "C" const IID IID_IClassFactory;

struct IUnknown {
  // The declaration order fixes the vtable slots, so these three stay first and in this order.
  STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) PURE;
  STDMETHOD_(ULONG, AddRef)() PURE;
  STDMETHOD_(ULONG, Release)() PURE;

 protected:
  // Protected and non-virtual: delete through an IUnknown* doesn't compile, and the destructor
  // takes no vtable slot.
  ~IUnknown() = default;  // objects go by Release
};
typedef IUnknown* LPUNKNOWN;

struct IClassFactory : public IUnknown {
  // A non-null pUnkOuter asks for the new object to be aggregated into that outer one.
  STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) PURE;
  STDMETHOD(LockServer)(BOOL fLock) PURE;

 protected:
  ~IClassFactory() = default;
};
typedef IClassFactory* LPCLASSFACTORY;
