// Calling an IDispatch by dispatch id with typed arguments.
#include <afxdisp.h>

#include <cstring>
#include <vector>

#include "oleauto.h"
#include "stringapiset.h"
#include "winnls.h"

IMPLEMENT_DYNAMIC(COleException, CException)

BOOL COleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT*) const {
  if (!lpszError || !nMaxError) return FALSE;
  snprintf(lpszError, nMaxError, "The automation call failed (0x%08lx).", (unsigned long)m_sc);
  return TRUE;
}

void COleDispatchDriver::AttachDispatch(IDispatch* pDispatch, BOOL bAutoRelease) {
  // The object held before is given up first. No AddRef is made on the new one, so with
  // bAutoRelease the caller's reference passes to this driver.
  ReleaseDispatch();
  m_lpDispatch = pDispatch;
  m_bAutoRelease = bAutoRelease;
}

// No Release is made, so a reference the driver held becomes the caller's to release.
IDispatch* COleDispatchDriver::DetachDispatch() {
  IDispatch* p = m_lpDispatch;
  m_lpDispatch = nullptr;
  return p;
}

void COleDispatchDriver::ReleaseDispatch() {
  if (m_lpDispatch && m_bAutoRelease) m_lpDispatch->Release();
  // The pointer is cleared even without auto-release, so a second call does nothing.
  m_lpDispatch = nullptr;
}

namespace {

BSTR BstrOfAnsi(LPCSTR text) {
  // A null text becomes an empty string instead of a null BSTR.
  if (!text) return SysAllocStringLen(nullptr, 0);
  const int len = int(std::strlen(text));
  // The first call measures and the second converts. The length is passed explicitly, so the count
  // has no terminator; SysAllocStringLen adds its own.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, len, nullptr, 0);
  BSTR out = SysAllocStringLen(nullptr, UINT(n > 0 ? n : 0));
  if (out && n > 0) MultiByteToWideChar(CP_ACP, 0, text, len, out, n);
  return out;
}

CString AnsiOfBstr(BSTR b) {
  const int len = int(SysStringLen(b));
  if (!b || !len) return CString();
  const int n = WideCharToMultiByte(CP_ACP, 0, b, len, nullptr, 0, nullptr, nullptr);
  CString out;
  if (n > 0) {
    WideCharToMultiByte(CP_ACP, 0, b, len, out.GetBuffer(n), n, nullptr, nullptr);
    out.ReleaseBuffer(n);
  }
  return out;
}

}  // namespace

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...) {
  va_list args;
  va_start(args, pbParamInfo);
  try {
    InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
  } catch (...) {
    va_end(args);
    // va_end must run on this path too, so the exception is caught, the list closed and the same
    // exception passed on.
    throw;
  }
  va_end(args);
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList) {
  // Exceptions are thrown as pointers here, so handlers must catch COleException* and dispose of
  // the object.
  if (!m_lpDispatch) throw new COleException(E_POINTER);
  // The arguments in call order, then reversed as IDispatch takes them.
  std::vector<VARIANT> args;
  // Each byte of pbParamInfo names the type of one argument and a zero byte ends the list. It must
  // match the arguments passed, since va_arg cannot check them.
  for (const BYTE* p = pbParamInfo; p && *p; ++p) {
    VARIANT v;
    VariantInit(&v);
    switch (*p) {
      case 0x03:
        v.vt = VT_I4;
        // Read as long, so callers must pass a long where it is wider than int.
        v.lVal = va_arg(argList, long);
        break;
      case 0x08:
        v.vt = VT_BSTR;
        v.bstrVal = BstrOfAnsi(va_arg(argList, LPCSTR));
        break;
      case 0x0B:
        v.vt = VT_BOOL;
        v.boolVal = va_arg(argList, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case 0x0C:
        // This is a full copy, so clearing it after the call leaves the caller's VARIANT alone.
        VariantCopy(&v, va_arg(argList, const VARIANT*));
        break;
      case 0x4C:
        // By reference, the called object can write to the caller's VARIANT. VariantClear does not
        // free what a by-reference value points at.
        v.vt = VT_BYREF | VT_VARIANT;
        v.pvarVal = va_arg(argList, VARIANT*);
        break;
      default:
        // Strings and copies made for earlier arguments are freed before the throw.
        for (VARIANT& a : args) VariantClear(&a);
        throw new COleException(DISP_E_BADVARTYPE);
    }
    args.push_back(v);
  }
  // The elements are copied bit by bit and share their strings with args, so only this vector is
  // cleared later; clearing both would free them twice.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, UINT(reversed.size()), 0};
  // A property put must name its new value with DISPID_PROPERTYPUT. Named arguments come first in
  // the array, and after the reversal that is the last one the caller passed.
  if (wFlags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  VARIANT result;
  VariantInit(&result);
  UINT argErr = 0;
  const HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, 0, wFlags, &params,
                                          vtRet == VT_EMPTY ? nullptr : &result, nullptr, &argErr);
  // Clearing before the check of hr releases the arguments on success and failure alike.
  for (VARIANT& a : reversed) VariantClear(&a);
  if (FAILED(hr)) {
    VariantClear(&result);
    throw new COleException(hr);
  }
  if (vtRet == VT_EMPTY || !pvRet) {
    VariantClear(&result);
    return;
  }
  HRESULT bad = S_OK;
  switch (vtRet) {
    case VT_BSTR:
      // The result type must match what was asked for; nothing is converted, except that a VT_I8
      // request also accepts VT_I4.
      if (result.vt == VT_BSTR) *static_cast<CString*>(pvRet) = AnsiOfBstr(result.bstrVal);
      else bad = DISP_E_TYPEMISMATCH;
      break;
    case VT_BOOL:
      if (result.vt == VT_BOOL) *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE;
      else bad = DISP_E_TYPEMISMATCH;
      break;
    case VT_I4:
      if (result.vt == VT_I4) *static_cast<long*>(pvRet) = result.lVal;
      else bad = DISP_E_TYPEMISMATCH;
      break;
    case VT_I8:
      if (result.vt == VT_I8) *static_cast<LONGLONG*>(pvRet) = result.llVal;
      else if (result.vt == VT_I4) *static_cast<LONGLONG*>(pvRet) = result.lVal;
      else bad = DISP_E_TYPEMISMATCH;
      break;
    case VT_VARIANT:
      // VariantCopy clears its target first, so pvRet must point to an initialised VARIANT.
      VariantCopy(static_cast<VARIANT*>(pvRet), &result);
      break;
    default:
      bad = DISP_E_BADVARTYPE;
  }
  // A type mismatch is held in bad until here, so the result is freed before the exception leaves.
  VariantClear(&result);
  if (FAILED(bad)) throw new COleException(bad);
}
