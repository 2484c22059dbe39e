/*
 * Works out the vertical scale of an indicator pane: which symbols and kinds qualify, the value
 * range, the label grid, value-to-pixel mapping, and the format and unit ids for labels and
 * cursor. The functions keep no state and pass results through arguments. CalcIndicatorRange sets
 * the high and low, CalcIndicatorGrid reads that pair and may widen it, and only then should
 * IndValueToY and YToIndValue use it, or labels and plotted values disagree. Behaviour hangs on
 * bare kind numbers, so a new kind has to be considered in each table.
 */
#include "TickChartIndScale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace tickchart {

namespace {

bool In(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }
bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Whole number of a bound, saturated at the long range.
double WholeBound(double v) {
  // Infinities and NaN become 0, since clamping alone would not give a usable bound for them.
  if (!std::isfinite(v)) return 0;
  const double r = std::round(v);
  return std::max(static_cast<double>(LONG_MIN), std::min(static_cast<double>(LONG_MAX), r));
}

}  // namespace

bool CanShowIndicatorFor(int nSymbolType, int nSubType) {
  if (In(nSymbolType, {1, 2, 3, 4, 6, 9, 11, 12, 13})) return true;
  // The sub type matters for symbol type 15 alone.
  return nSymbolType == 15 && (nSubType == 1 || nSubType == 2);
}

bool IsFixedRangeKind(int nKind) {
  return In(nKind, {2, 4, 6, 8, 10, 12, 14, 18, 20, 21, 22, 24, 26, 28, 30, 32, 35, 36, 39, 43, 46, 48, 50});
}

// A kind gives a nonzero result here exactly when IsFixedRangeKind accepts it, so the two lists
// must change together. For example, 10 pairs with 9, while 21, 22 and 36 pair with themselves.
int PairedIndicatorKind(int nKind) {
  if (In(nKind, {2, 4, 6, 8, 10, 12, 14, 18, 20, 24, 26, 28, 30, 32, 35, 39, 43, 46, 48, 50})) return nKind - 1;
  if (In(nKind, {21, 22, 36})) return nKind;
  return 0;
}

int IndicatorSeriesClass(int nKind, int nSymbolType) {
  // Rejected kinds and 64 to 73 leave early with 0; otherwise they would reach the default of 1 at
  // the end.
  if (!IsIndKind(nKind) || Between(nKind, 64, 73)) return 0;
  if (In(nKind, {1, 3, 5, 7, 9, 11, 19, 23, 25, 27, 29, 31, 33, 34, 38, 41, 42, 47, 49})) return 2;
  if (nKind == 17) return nSymbolType == 2 || nSymbolType == 11 ? 3 : 2;
  if (nKind == 13 || nKind == 45) return 3;
  if (Between(nKind, 74, 78)) return 18;
  return 1;
}

std::vector<int> IndicatorTickLists(int nKind, int nSymbolType, int nOwnList) {
  const bool t2 = nSymbolType == 2;
  // A kind that is not an indicator reads its own list, as do 64 to 66 further down.
  if (!IsIndKind(nKind)) return {nOwnList};
  if (In(nKind, {5, 6, 19, 20, 49, 50, 69})) return {8};
  if (nKind == 9 || nKind == 10) return {t2 ? 46 : 4};
  if (nKind == 11 || nKind == 12) return {t2 ? 44 : 5};
  if (Between(nKind, 13, 18)) return t2 ? std::vector<int>{33, 36, 37} : std::vector<int>{2};
  if (nKind == 21 || nKind == 22) return {8, 2};
  if (Between(nKind, 23, 26) || nKind == 70) return {19};
  if (Between(nKind, 27, 30) || nKind == 71) return {20};
  if (Between(nKind, 31, 33)) return {t2 ? 45 : 6};
  if (nKind == 34 || nKind == 35) return {t2 ? 47 : 7};
  if (nKind == 36) return {51};
  if (Between(nKind, 38, 43) || nKind == 45 || nKind == 46) return {2};
  if (nKind == 44) return {50};
  if (Between(nKind, 51, 54) || Between(nKind, 56, 58) || Between(nKind, 60, 62)) return {21};
  if (nKind == 55 || nKind == 59) return {22};
  if (Between(nKind, 64, 66)) return {nOwnList};
  if (In(nKind, {67, 68, 72})) return {55, 51};
  return {55};  // 1-4, 7, 8, 37, 47, 48, 63, 73-78
}

int IndStepForRange(double dHigh, double dLow) {
  const double s = (dHigh - dLow) / 0.95;
  // The first limit above s wins, so rows must stay in ascending order. A range of 60 gives s of
  // about 63.2, which passes 20 and 50 and stops at 100, for a step of 10.
  static const struct {
    double below;
    int step;
  } kSteps[] = {{20, 1},        {50, 5},       {100, 10},     {1000, 40},       {20000, 100},      {40000, 200},
                {80000, 400},   {100000, 800}, {400000, 1000}, {1000000, 2000}, {2000000, 100000}};
  for (const auto& r : kSteps)
    if (s < r.below) return r.step;
  return 200000;
}

int IndLabelCount(int nAreaHeight, int th, int* pRows) {
  // A text height of zero or less counts as no rows. pRows receives the unclamped number: height
  // 100 with text 15 stores 6 but returns 5.
  const int rows = th > 0 ? nAreaHeight / th : 0;
  if (pRows) *pRows = rows;
  return std::max(2, std::min(5, rows));
}

bool CalcIndicatorRange(int nKind, bool bOption, double dHigh, double dLow, int nCount, int nRows, double* pHigh,
                        double* pLow) {
  // The option scale is fixed at 0 to 100 and is chosen before the kind and bounds are checked, so
  // it succeeds even when those are unusable.
  if (bOption) {
    *pHigh = 100;
    *pLow = 0;
    return true;
  }
  // On failure the outputs are left untouched, so the caller must test the result before using
  // them.
  if (!IsIndKind(nKind) || dHigh < dLow) return false;
  const double span = (dHigh - dLow) / 0.95;
  const double step = IndStepForRange(dHigh, dLow);
  double hi = 0, lo = 0;
  if (nKind == 78) {
    // Pads both ends by a third of the range, but at least one step. Values 10 to 30 give a pad of
    // 6.67 and a scale of 3 to 37.
    const double third = std::max((dHigh - dLow) / 3, step);
    hi = std::ceil(dHigh + third);
    lo = std::floor(dLow - third);
    if (lo <= 0) lo = 0;
  } else if (nKind != 44 && nKind != 62 && dHigh - dLow < nRows) {
    // With fewer units than text rows, the scale is stretched to about one unit per row, so
    // neighbouring labels do not repeat a whole number.
    lo = std::trunc(dLow);
    hi = dLow + nRows;
  } else {
    const int c = std::min(nCount, 4);
    const double w = step * c;
    // A count of zero or less makes w zero or negative, which must not reach the divisions below.
    if (w <= 0) {
      hi = std::trunc(dHigh);
      lo = std::trunc(dLow);
    } else {
      // The height r covers the values in whole label steps of w.
      auto height = [&](double top, double bottom) {
        const double d = std::trunc(top - bottom);
        const double k = std::trunc(d / w);
        // With w at 40, a distance of 60 has k of 1 and takes 3 steps, 120. An exact 80 also takes
        // 3, leaving headroom instead of touching the edge.
        double r = w * (k + (std::fmod(d, w) == 0 ? 1 : 2));
        if (nKind != 9 && nKind != 31 && nKind != 33 && std::fmod(r / c, step) != 0 && r < span * 1.6667)
          r = step * (std::trunc(r / c / step) + 1) * c;
        return r;
      };
      if (dLow >= 0) {
        // Non-negative data anchors the low on a multiple of w and grows upward. Values 0 to 60
        // with count 4 have step 10 and w 40, giving 0 to 120.
        lo = w * std::trunc(dLow / w);
        hi = lo + height(dHigh, lo);
      } else {
        // Data reaching below zero anchors the high instead and grows downward: -20 to 30 with w
        // 40 gives 40 and -80.
        hi = w * (std::trunc(dHigh / w) + 1);
        lo = hi - height(hi, dLow);
      }
      hi = WholeBound(hi);
      lo = WholeBound(lo);
    }
  }
  *pHigh = hi;
  *pLow = lo;
  return true;
}

int CalcIndicatorGrid(int nKind, bool bOption, int nCount, int nRows, double* pHigh, double* pLow, double* pGrid) {
  // pGrid must have room for five values; entries past the returned count stay 0.
  std::fill(pGrid, pGrid + 5, 0.0);
  if (nCount < 1) return 0;
  nCount = std::min(nCount, 5);
  if (bOption) {
    if (nRows >= 5) {
      // The marks are multiples of the span without the low added, which relies on the option
      // scale starting at 0. A 0 to 100 scale yields 0, 25, 50, 75 and 100.
      const double q = std::trunc((*pHigh - *pLow) * 0.25);
      for (int k = 0; k < 5; k++) pGrid[k] = k * q;
      return 5;
    }
    if (nRows >= 3) {
      const double h = std::trunc((*pHigh - *pLow) * 0.5);
      for (int k = 0; k < 3; k++) pGrid[k] = k * h;
      return 3;
    }
    pGrid[0] = 50;
    return 1;
  }
  double a = (*pHigh - *pLow) / nCount;
  // This kind rewrites the caller's range to round numbers. With 3 to 37 and four labels, a is
  // 8.5, so the range becomes 0 to 45 and the spacing 10.
  if (nKind == 78) {
    if (a < 3) {
      *pHigh = std::floor(*pHigh / 2) * 2 + 2;
      *pLow = std::floor(*pLow / 2) * 2;
      a = 2;
    } else {
      *pHigh = std::ceil(*pHigh / 5) * 5 + 5;
      *pLow = std::floor(*pLow / 10) * 10;
      a = std::ceil(a / 5) * 5;
    }
    *pLow = std::max(*pLow, 0.0);
  }
  for (int k = 0; k < nCount; k++) pGrid[k] = *pLow + k * a;
  return nCount;
}

int IndValueToY(double v, int nTop, int nBottom, double dHigh, double dLow) {
  if (dHigh == dLow) return nTop;
  // The high lands on nTop and the low on nBottom - 1, the last row inside the area. For 0 to 100
  // on rows 0 to 100 (nBottom 101), 25 maps to 75.
  const double y = (nBottom - 1) - (nBottom - 1 - nTop) * (v - dLow) / (dHigh - dLow);
  const double clamped = std::max(static_cast<double>(nTop), std::min(static_cast<double>(nBottom - 1), y));
  return static_cast<int>(clamped);
}

double YToIndValue(double y, int nTop, int nBottom, double dHigh, double dLow) {
  // Both tests guard the division and the flat scale. Unlike IndValueToY, the result is not
  // clamped, so a y outside the area extrapolates.
  if (dHigh == dLow || nBottom - 1 == nTop) return dLow;
  return dLow + (nBottom - 1 - y) * (dHigh - dLow) / (nBottom - 1 - nTop);
}

namespace {

// The kind's row of the format table (the scale's form; the cursor maps the ids).
IndFormat KindFormat(int nKind, int nSymbolType) {
  IndFormat f;
  const bool scaled = Between(nSymbolType, 2, 4);
  if (nKind == 1 || nKind == 7 || nKind == 36) {
    f.bSigned = nKind != 36;
    f.code = In(nSymbolType, {1, 6, 9, 11, 12, 13}) ? 2 : 3;
  } else if (In(nKind, {3, 17, 42, 47})) {
    f.formatID = 39161;
  } else if (In(nKind, {5, 13, 15, 16, 23, 27, 38, 40, 41, 45, 49})) {
    f.code = 1;
    f.formatID = scaled ? 39161 : 39162;
  } else if (In(nKind, {9, 21, 22, 31, 33}) || Between(nKind, 74, 78)) {
    f.formatID = 39162;
  } else if (In(nKind, {11, 19, 25, 29, 34})) {
    f.code = 4;
  } else if (nKind == 37 || nKind == 63) {
    f.code = 7;
  } else if (nKind == 44 || nKind == 62) {
    f.code = 8;
  } else if (Between(nKind, 51, 54) || nKind == 58 || nKind == 59) {
    f.code = 5;
  } else if (In(nKind, {55, 56, 60, 61})) {
    f.code = 6;
  } else if (nKind == 57) {
    f.code = 9;
  }
  return f;
}

IndFormat Finish(IndFormat f) {
  // Code 1 survives next to a format id; any other code is replaced by 10 once an id is set.
  if (f.formatID != 0 && f.code != 1) f.code = 10;
  return f;
}

}  // namespace

IndFormat IndValueFormat(int nKind, int nSymbolType, bool bOption) {
  if (bOption) {
    IndFormat f;
    f.formatID = 39162;
    return Finish(f);
  }
  return Finish(KindFormat(nKind, nSymbolType));
}

IndFormat IndCursorFormat(int nKind, int nSymbolType, bool bOption, bool bKeepCode) {
  if (bOption) {
    IndFormat f;
    f.formatID = bKeepCode ? 39161 : 39172;
    return Finish(f);
  }
  IndFormat f = KindFormat(nKind, nSymbolType);
  if (f.formatID == 39161) f.formatID = 39171;
  if (f.formatID == 39162) f.formatID = 39172;
  // Must follow the two mappings above, which have already turned this kind's id into 39172.
  if (nKind == 78) f.formatID = 39183;
  // Clearing the id before Finish keeps the code from becoming 10.
  if (nKind == 21 || nKind == 22) f.formatID = 0;
  if ((nKind == 1 || nKind == 7 || nKind == 36) && bKeepCode) f.code = 3;
  return Finish(f);
}

unsigned IndUnitID(int nKind, int nSymbolType, bool bOption) {
  const bool scaled = Between(nSymbolType, 2, 4);
  // The option scale is decided first, so the kind has no influence on its unit.
  if (bOption) return nSymbolType == 21 || nSymbolType == 22 ? 0 : 39182;
  if (In(nKind, {3, 17}) || Between(nKind, 74, 77)) return 39176;
  if (nKind == 78) return 37273;
  if (In(nKind, {55, 56, 60, 61})) return 39182;
  if (nKind == 42 || nKind == 47) return 39177;
  if (In(nKind, {16, 41, 45})) return scaled ? 39180 : 39179;
  if (In(nKind, {9, 31, 33})) return 39181;
  if (nKind == 36) return 39174;
  if (In(nKind, {1, 5, 7, 13, 15, 23, 27, 38, 40, 49})) return scaled ? 39178 : nSymbolType == 6 || nSymbolType == 9 ? 39177 : 39176;
  return 0;
}

// Accepts text with exactly one %f conversion, so a single double satisfies it. "%-8.2f%%" passes,
// while "%d", "%.2lf", "%*f" and two conversions fail.
bool IsNumberFormat(const char* psz) {
  if (!psz) return false;
  int conversions = 0;
  for (const char* p = psz; *p; p++) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      p++;
      continue;
    }
    // The end-of-string test must precede strchr, which also matches the terminator and would let
    // the scan run past the end after a lone percent sign.
    p++;
    while (*p && std::strchr("-+ #0", *p)) p++;
    while (*p >= '0' && *p <= '9') p++;
    if (*p == '.') {
      p++;
      while (*p >= '0' && *p <= '9') p++;
    }
    if (*p != 'f') return false;
    conversions++;
  }
  return conversions == 1;
}

}  // namespace tickchart
