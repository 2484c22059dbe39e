#include "VolumeText.h"

#include <zephStock.h>

#include <algorithm>
#include <cmath>

#include "NumFormat.h"
#include "QuoteColor.h"

namespace {

double Unit(double dUnit) { return dUnit > 0 && std::isfinite(dUnit) ? dUnit : 1.0; }

// Mirrors the thousands word (41062) of GetSymbolTypeText2: lots of a
// thousand shares once the largest volume reaches ten thousand.
bool InThousands(CStockAttr* pAttr, double dLargest) {
  if (!pAttr) return false;
  switch (pAttr->GetSymbolType()) {
    case 2: case 3: case 4: case 11: return dLargest >= 10000;
    case 15: {
      const int sub = pAttr->GetSubType();
      return (sub == 1 || sub == 2) && dLargest > 10000;
    }
    default: return false;
  }
}

}  // namespace

CString FormatDouble(double dValue) {
  CString text;
  if (!std::isfinite(dValue)) text = "--";
  else if (dValue == std::trunc(dValue)) text.Format("%.0f", dValue);
  else if (std::fabs(dValue) >= 1) text.Format("%.2f", dValue);
  else text.Format("%f", dValue);
  return text;
}

void FormatVolumeText(CStockAttr* pAttr, double dVolume, double dLargest, double dUnit, CString* pOut) {
  if (!pOut) return;
  pOut->Empty();
  const double u = Unit(dUnit);
  const double v = dVolume * u, largest = std::max(dLargest * u, v);
  FormatStockVolume(v, InThousands(pAttr, largest) ? 1000.0 : 1.0, pOut, FALSE);
}

void GetVolumeUnitText(CStockAttr* pAttr, double dLargest, CString* pOut) {
  GetSymbolTypeText2(pAttr, dLargest, pOut);
}

void ScalePriceRange(CStockAttr* pAttr, double dVolume, double dLargest, double dUnit, CString* pOut) {
  if (!pOut) return;
  FormatVolumeText(pAttr, dVolume, dLargest, dUnit, pOut);
  const double u = Unit(dUnit);
  CString unit;
  GetVolumeUnitText(pAttr, std::max(dLargest, dVolume) * u, &unit);
  *pOut += unit;
}
