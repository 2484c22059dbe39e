#pragma once
// A symbol's traded value against the summed total volume of its base
// stocks, in ten-thousandths of a percent (truncated): index and ETF types
// (3, 4) by the sum alone, type 16 by the sum times its lot (field 128, 0
// read as 1), others by the sum in units of 10,000. 0x80000000 when the value
// or the sum is not above 0 or the lot is missing.
#include <cmath>
#include <climits>

inline int BaseVolumeRatio(double dValue, int nSymbolType, long long nSum, int nField128) {
  if (!(dValue > 0) || nSum <= 0 || nSum == INT_MIN) return INT_MIN;
  double divisor = static_cast<double>(nSum);
  if (nSymbolType == 16) {
    if (nField128 == INT_MIN) return INT_MIN;
    divisor *= nField128 == 0 ? 1 : nField128;
  } else if (nSymbolType != 4 && nSymbolType != 3) {
    divisor *= 10000.0;
  }
  return static_cast<int>(std::trunc(dValue / divisor * 1000000.0));
}
