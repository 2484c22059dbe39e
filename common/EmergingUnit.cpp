/*
 * Both functions answer for symbol type 12 only, and with an empty string otherwise.
 */
#include "EmergingUnit.h"

#include "zephStock.h"

CString GetEmergingUnitText(CStockAttr* pAttr) {
  if (!pAttr || pAttr->GetSymbolType() != 12) return CString();
  return CStockKey::GetEMGStockTitleUnit(pAttr);
}

void GetEmergingValueFormat(CString& strFormat, int nSymbolType, int nSubType, int nField, double /*dValue*/) {
  strFormat.Empty();
  if (nSymbolType != 12 || (nField != 51 && nField != 52)) return;
  // The doubled percent sign leaves one behind, so sub-type 602 gives "%.0f".
  strFormat.Format("%%.%df", nSubType == 602 ? 0 : 3);
}
