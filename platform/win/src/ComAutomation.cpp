// Automation's values: BSTR blocks, VARIANT lifetime and one-dimensional
// SAFEARRAYs.
#include <cstdlib>
#include <cstring>
#include <new>

#include "oleauto.h"

namespace {

// A BSTR block: the byte length, the text, two zero bytes (a zero OLECHAR here).
BSTR AllocBytes(const void* data, UINT bytes) {
  const size_t total = sizeof(UINT32) + size_t(bytes) + sizeof(OLECHAR);
  auto* block = static_cast<unsigned char*>(std::malloc(total));
  if (!block) return nullptr;
  const UINT32 len = bytes;
  std::memcpy(block, &len, sizeof(len));
  if (data && bytes) std::memcpy(block + sizeof(UINT32), data, bytes);
  else std::memset(block + sizeof(UINT32), 0, bytes);
  std::memset(block + sizeof(UINT32) + bytes, 0, sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(block + sizeof(UINT32));
}

unsigned char* BlockOf(BSTR b) { return reinterpret_cast<unsigned char*>(b) - sizeof(UINT32); }

ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_DATE: return 8;
    default: return 0;  // BSTR, interfaces and variants are not kept in arrays here
  }
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) {
  if (!psz) return nullptr;
  size_t n = 0;
  while (psz[n]) ++n;
  return SysAllocStringLen(psz, UINT(n));
}

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
  if (ui > (0xFFFFFFF0u - sizeof(UINT32)) / sizeof(OLECHAR)) return nullptr;
  return AllocBytes(strIn, ui * UINT(sizeof(OLECHAR)));
}

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) {
  if (len > 0xFFFFFFF0u - sizeof(UINT32)) return nullptr;
  return AllocBytes(psz, len);
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (!pbstr) return FALSE;
  BSTR fresh = SysAllocString(psz);
  if (psz && !fresh) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

void SysFreeString(BSTR bstrString) {
  if (bstrString) std::free(BlockOf(bstrString));
}

UINT SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  UINT32 len;
  std::memcpy(&len, BlockOf(bstr), sizeof(len));
  return len;
}

UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / UINT(sizeof(OLECHAR)); }

void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  std::memset(pvarg, 0, sizeof(*pvarg));
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  const VARTYPE vt = pvarg->vt;
  if (!(vt & VT_BYREF)) {
    if (vt & VT_ARRAY) {
      HRESULT hr = SafeArrayDestroy(pvarg->parray);
      if (FAILED(hr)) return hr;
    } else {
      switch (vt) {
        case VT_BSTR: SysFreeString(pvarg->bstrVal); break;
        case VT_UNKNOWN:
          if (pvarg->punkVal) pvarg->punkVal->Release();
          break;
        case VT_DISPATCH:
          if (pvarg->pdispVal) pvarg->pdispVal->Release();
          break;
        default:
          if (vt > VT_UINT) return DISP_E_BADVARTYPE;
      }
    }
  }
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  VARIANT copy = *pvargSrc;
  const VARTYPE vt = pvargSrc->vt;
  if (!(vt & VT_BYREF)) {
    if (vt & VT_ARRAY) {
      HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
      if (FAILED(hr)) return hr;
    } else if (vt == VT_BSTR) {
      if (pvargSrc->bstrVal) {
        copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(pvargSrc->bstrVal), SysStringByteLen(pvargSrc->bstrVal));
        if (!copy.bstrVal) return E_OUTOFMEMORY;
      }
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
      if (copy.punkVal) copy.punkVal->AddRef();
    } else if (vt > VT_UINT) {
      return DISP_E_BADVARTYPE;
    }
  }
  HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

namespace {

// The bounds are kept in dimension order after the header (one is part of it).
SAFEARRAY* AllocHeader(UINT cDims) {
  const size_t bytes = sizeof(SAFEARRAY) + (cDims > 1 ? cDims - 1 : 0) * sizeof(SAFEARRAYBOUND);
  auto* sa = static_cast<SAFEARRAY*>(std::calloc(1, bytes));
  if (sa) sa->cDims = USHORT(cDims);
  return sa;
}

ULONG CountOf(const SAFEARRAY* psa) {
  ULONG n = 1;
  for (UINT i = 0; i < psa->cDims; i++) n *= psa->rgsabound[i].cElements;
  return n;
}

// The element's byte offset; the first index varies fastest.
bool OffsetOf(SAFEARRAY* psa, const LONG* rgIndices, size_t& offset) {
  size_t pos = 0, stride = 1;
  for (UINT i = 0; i < psa->cDims; i++) {
    const SAFEARRAYBOUND& b = psa->rgsabound[i];
    const long long k = static_cast<long long>(rgIndices[i]) - b.lLbound;
    if (k < 0 || k >= static_cast<long long>(b.cElements)) return false;
    pos += size_t(k) * stride;
    stride *= b.cElements;
  }
  offset = pos * psa->cbElements;
  return true;
}

BSTR CopyBstr(BSTR b) {
  return b ? SysAllocStringByteLen(reinterpret_cast<LPCSTR>(b), SysStringByteLen(b)) : nullptr;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  const ULONG size = vt == VT_BSTR ? ULONG(sizeof(BSTR)) : ElementSize(vt);
  if (cDims < 1 || cDims > 8 || !rgsabound || !size) return nullptr;
  unsigned long long count = 1;
  for (UINT i = 0; i < cDims; i++) {
    count *= rgsabound[i].cElements;
    if (count > 0x7FFFFFFFu / size) return nullptr;
  }
  SAFEARRAY* sa = AllocHeader(cDims);
  if (!sa) return nullptr;
  sa->fFeatures = vt == VT_BSTR ? FADF_BSTR : 0;
  sa->cbElements = size;
  for (UINT i = 0; i < cDims; i++) sa->rgsabound[i] = rgsabound[i];
  sa->pvData = std::calloc(count ? size_t(count) : 1, size);
  if (!sa->pvData) {
    std::free(sa);
    return nullptr;
  }
  return sa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  SAFEARRAYBOUND bound{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
  if (psa->fFeatures & FADF_BSTR) {
    BSTR* p = static_cast<BSTR*>(psa->pvData);
    for (ULONG i = 0, n = CountOf(psa); i < n; i++) SysFreeString(p[i]);
  }
  std::free(psa->pvData);
  std::free(psa);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (!psa || !ppvData) return E_INVALIDARG;
  ++psa->cLocks;
  *ppvData = psa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (!psa->cLocks) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (!psa || !plLbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plLbound = psa->rgsabound[nDim - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (!psa || !plUbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plUbound = psa->rgsabound[nDim - 1].lLbound + LONG(psa->rgsabound[nDim - 1].cElements) - 1;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices) return E_INVALIDARG;
  size_t offset = 0;
  if (!OffsetOf(psa, rgIndices, offset)) return DISP_E_BADINDEX;
  char* at = static_cast<char*>(psa->pvData) + offset;
  if (psa->fFeatures & FADF_BSTR) {
    // The array keeps its own copy; the old text goes.
    BSTR copy = CopyBstr(static_cast<BSTR>(pv));
    if (pv && !copy) return E_OUTOFMEMORY;
    SysFreeString(*reinterpret_cast<BSTR*>(at));
    *reinterpret_cast<BSTR*>(at) = copy;
  } else {
    if (!pv) return E_INVALIDARG;
    std::memcpy(at, pv, psa->cbElements);
  }
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv) return E_INVALIDARG;
  size_t offset = 0;
  if (!OffsetOf(psa, rgIndices, offset)) return DISP_E_BADINDEX;
  const char* at = static_cast<const char*>(psa->pvData) + offset;
  if (psa->fFeatures & FADF_BSTR) {
    // The caller gets a copy to free.
    BSTR b = *reinterpret_cast<BSTR const*>(at);
    BSTR copy = CopyBstr(b);
    if (b && !copy) return E_OUTOFMEMORY;
    *static_cast<BSTR*>(pv) = copy;
  } else {
    std::memcpy(pv, at, psa->cbElements);
  }
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (!ppsaOut) return E_INVALIDARG;
  *ppsaOut = nullptr;
  if (!psa) return S_OK;
  SAFEARRAY* copy = AllocHeader(psa->cDims);
  if (!copy) return E_OUTOFMEMORY;
  copy->fFeatures = psa->fFeatures;
  copy->cbElements = psa->cbElements;
  for (UINT i = 0; i < psa->cDims; i++) copy->rgsabound[i] = psa->rgsabound[i];
  const ULONG n = CountOf(psa);
  const size_t bytes = size_t(n) * psa->cbElements;
  copy->pvData = std::calloc(bytes ? bytes : 1, 1);
  if (!copy->pvData) {
    std::free(copy);
    return E_OUTOFMEMORY;
  }
  if (psa->fFeatures & FADF_BSTR) {
    const BSTR* from = static_cast<const BSTR*>(psa->pvData);
    BSTR* to = static_cast<BSTR*>(copy->pvData);
    for (ULONG i = 0; i < n; i++) {
      to[i] = CopyBstr(from[i]);
      if (from[i] && !to[i]) {
        SafeArrayDestroy(copy);
        return E_OUTOFMEMORY;
      }
    }
  } else if (bytes) {
    std::memcpy(copy->pvData, psa->pvData, bytes);
  }
  *ppsaOut = copy;
  return S_OK;
}
