// COleSafeArray over the platform's SAFEARRAY calls.
#include <afxdisp.h>

#include <cstdint>
#include <vector>

#include "oleauto.h"

// The old contents are cleared before the arguments are checked, so a call that returns FALSE
// gives them up as well. Lower bounds are zero: rgElements {3, 4} makes indices 0 to 2 and 0 to 3.
BOOL COleSafeArray::Create(VARTYPE vtSrc, DWORD dwDims, DWORD* rgElements) {
  Destroy();
  if (!dwDims || !rgElements) return FALSE;
  std::vector<SAFEARRAYBOUND> bounds(dwDims);
  for (DWORD i = 0; i < dwDims; i++) bounds[i] = {rgElements[i], 0};
  SAFEARRAY* sa = SafeArrayCreate(vtSrc, UINT(dwDims), bounds.data());
  if (!sa) return FALSE;
  vt = VARTYPE(VT_ARRAY | vtSrc);
  parray = sa;
  return TRUE;
}

namespace {

// long is wider than the platform's LONG: the indices are copied, and one
// that does not fit is out of every bound.
bool Indices(const SAFEARRAY* sa, const long* rgIndices, std::vector<LONG>& out) {
  if (!sa || !rgIndices) return false;
  // One index is read for each dimension, so rgIndices must hold at least cDims entries.
  out.resize(sa->cDims);
  for (USHORT i = 0; i < sa->cDims; i++) {
    if (rgIndices[i] < INT32_MIN || rgIndices[i] > INT32_MAX) return false;
    out[i] = LONG(rgIndices[i]);
  }
  return true;
}

}  // namespace

BOOL COleSafeArray::PutElement(long* rgIndices, void* pvData) {
  std::vector<LONG> idx;
  return Indices(GetArray(), rgIndices, idx) && SUCCEEDED(SafeArrayPutElement(GetArray(), idx.data(), pvData));
}

BOOL COleSafeArray::GetElement(long* rgIndices, void* pvData) const {
  std::vector<LONG> idx;
  return Indices(GetArray(), rgIndices, idx) && SUCCEEDED(SafeArrayGetElement(GetArray(), idx.data(), pvData));
}

DWORD COleSafeArray::GetDim() const { return SafeArrayGetDim(GetArray()); }

BOOL COleSafeArray::GetLBound(DWORD dwDim, long* pLBound) const {
  LONG v = 0;
  // dwDim counts from 1, as in the platform call, so 0 fails. The bound goes through a LONG
  // because the caller's long may be wider, and *pLBound is untouched on failure.
  if (!GetArray() || !pLBound || FAILED(SafeArrayGetLBound(GetArray(), UINT(dwDim), &v))) return FALSE;
  *pLBound = v;
  return TRUE;
}

BOOL COleSafeArray::GetUBound(DWORD dwDim, long* pUBound) const {
  LONG v = 0;
  if (!GetArray() || !pUBound || FAILED(SafeArrayGetUBound(GetArray(), UINT(dwDim), &v))) return FALSE;
  *pUBound = v;
  return TRUE;
}

// VariantClear frees the array and leaves the variant VT_EMPTY, so a second call finds nothing to
// free.
void COleSafeArray::Destroy() { VariantClear(this); }
