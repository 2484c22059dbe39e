#pragma once
// What the compact windows ask of the first ITickChildOwner above them (the
// tick pane or a compact strip): null without one.
#include "TickChild.h"

inline CStockKey* OwnerStockKeyOf(CWnd* pFrom) {
  ITickChildOwner* pOwner = FindTickChildOwner(pFrom);
  return pOwner ? pOwner->GetOwnerStockKey() : nullptr;
}

inline CDC* OwnerMemDCOf(CWnd* pFrom, int cx, int cy, BOOL bRecreate) {
  ITickChildOwner* pOwner = FindTickChildOwner(pFrom);
  return pOwner ? pOwner->GetOwnerMemDC(cx, cy, bRecreate) : nullptr;
}

inline CTickModeData* OwnerModeDataOf(CWnd* pFrom) {
  ITickChildOwner* pOwner = FindTickChildOwner(pFrom);
  return pOwner ? pOwner->GetOwnerModeData() : nullptr;
}
