#pragma once
// Scaled integer prices as text.
#include <afx.h>

// value / 10^nScale (nScale 0-9, else 1) with min(nPrecision, 4) decimals
// ("%.*f"); a radix mark other than 10 prints "*" for the decimal point.
void FormatFixedNumber(int nValue, int nRadixMark, int nScale, int nPrecision, CString& strText);
