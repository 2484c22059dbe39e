#include "FixedNumber.h"

#include <algorithm>

void FormatFixedNumber(int nValue, int nRadixMark, int nScale, int nPrecision, CString& strText) {
  static const double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (nScale < 0 || nScale > 9) nScale = 1;
  const int nDecimals = std::max(0, std::min(nPrecision, 4));
  strText.Format("%.*f", nDecimals, static_cast<double>(nValue) / kPowers[nScale]);
  if (nRadixMark != 10) strText.Replace('.', '*');
}
