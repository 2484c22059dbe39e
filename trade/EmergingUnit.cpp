#include "EmergingUnit.h"

#include "zephStock.h"

CString GetEmergingUnitText(CStockAttr* pAttr) {
  if (!pAttr || pAttr->GetSymbolType() != 12) return CString();
  return CStockKey::GetEMGStockTitleUnit(pAttr);
}
