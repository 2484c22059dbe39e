/*
 * Carries late-bound calls between a caller and an object. The caller turns a name into a DISPID
 * with GetIDsOfNames, packs its arguments as VARIANTs into a DISPPARAMS and passes both to Invoke.
 * Results come back in another VARIANT, and failure details in an EXCEPINFO.
 */
#pragma once
// Automation: VARIANT, the call parameters of IDispatch and IDispatch itself.
#include "unknwn.h"
#include "wtypes.h"

struct IDispatch;
struct ITypeInfo;
struct tagVARIANT;

// One-dimensional arrays are what callers pass (post data as VT_UI1 bytes).
typedef struct tagSAFEARRAYBOUND {
  ULONG cElements;
  // The highest valid index is lLbound + cElements - 1: lower bound 0 with 10 elements ends at 9.
  LONG lLbound;
} SAFEARRAYBOUND;

typedef struct tagSAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  PVOID pvData;
  SAFEARRAYBOUND rgsabound[1];
} SAFEARRAY, *LPSAFEARRAY;
#define FADF_BSTR 0x0100  // type libraries are not provided: GetTypeInfo fails

typedef struct tagVARIANT {
  // Tells which union member holds the value; the V_ macros pick a member without checking this.
  VARTYPE vt;
  WORD wReserved1, wReserved2, wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    HRESULT scode;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    CHAR cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    BYTE* pbVal;
    LONG* plVal;
    BSTR* pbstrVal;
    SAFEARRAY* parray;
    struct tagVARIANT* pvarVal;
    void* byref;
  };
} VARIANT, VARIANTARG, *LPVARIANT, *LPVARIANTARG;

#define V_VT(v) ((v)->vt)
#define V_BSTR(v) ((v)->bstrVal)
#define V_I4(v) ((v)->lVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_DISPATCH(v) ((v)->pdispVal)
#define V_UNKNOWN(v) ((v)->punkVal)

typedef struct tagDISPPARAMS {
  // Arguments stand last first: for f(a, b), rgvarg[0] is b and rgvarg[1] is a.
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
} DISPPARAMS;

typedef struct tagEXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  PVOID pvReserved;
  HRESULT(STDAPICALLTYPE* pfnDeferredFillIn)(struct tagEXCEPINFO*);
  HRESULT scode;
} EXCEPINFO;

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPID_UNKNOWN (-1)
// A property put passes the new value as a named argument with this id.
#define DISPID_PROPERTYPUT (-3)

extern "C" const IID IID_IDispatch;

struct IDispatch : public IUnknown {
  STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) PURE;
  STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) PURE;
  STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) PURE;
  STDMETHOD(Invoke)(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                    VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) PURE;

 protected:
  // Protected and not virtual, so deleting through an IDispatch pointer does not compile; lifetime
  // goes through Release.
  ~IDispatch() = default;
};
typedef IDispatch* LPDISPATCH;
