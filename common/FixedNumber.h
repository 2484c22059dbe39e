#pragma once
// Scaled integer prices as text, and tidying of number texts.
#include <afx.h>

// value / 10^nDecimals (nDecimals 0-9; any other count divides by 1) with
// min(nPrecision, 4) decimals ("%.*f"); a price type other than 10 (decimal)
// is a fractional quotation, shown with "*" where the point would stand.
// out holds at least 128 characters.
void FormatScaledValue(int nValue, int nPriceType, int nDecimals, int nPrecision, char* out);
void FormatFixedNumber(int nValue, int nPriceType, int nDecimals, int nPrecision, CString& strText);
// Drops a trailing "00" (else one trailing "0") when more than two characters
// follow the decimal point; other texts are left as they are.
void TrimTrailingDecimalZeros(CString& strText);
