/*
 * Turns scaled integers into price text and shortens number text.
 */
#include "FixedNumber.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr size_t kTextSize = 128;
}

void FormatScaledValue(int nValue, int nPriceType, int nDecimals, int nPrecision, char* out) {
  static const double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  // Value 12345 with 2 decimals and precision 3 becomes "123.450", or "123*450" for a price type
  // other than 10.
  const double divisor = (nDecimals >= 0 && nDecimals <= 9) ? kPowers[nDecimals] : 1.0;
  const int nDigits = std::min(nPrecision, 4);
  // A negative precision counts as 0, which prints no point, so nothing is there to replace below.
  snprintf(out, kTextSize, "%.*f", std::max(nDigits, 0), static_cast<double>(nValue) / divisor);
  if (nPriceType != 10) {
    if (char* point = strchr(out, '.')) *point = '*';
  }
}

void FormatFixedNumber(int nValue, int nPriceType, int nDecimals, int nPrecision, CString& strText) {
  char buffer[kTextSize];
  FormatScaledValue(nValue, nPriceType, nDecimals, nPrecision, buffer);
  strText = buffer;
}

void TrimTrailingDecimalZeros(CString& strText) {
  const int point = strText.Find('.');
  if (point < 0 || strText.GetLength() - point - 1 <= 2) return;
  // One cut per call: "1.2500" becomes "1.25" and "1.000" becomes "1.0". Texts with "*" have no
  // point and never get here.
  if (strText.Right(2) == "00")
    strText.Truncate(strText.GetLength() - 2);
  else if (strText.Right(1) == "0")
    strText.Truncate(strText.GetLength() - 1);
}
