/*
 * Gives the formulas bar prices that tolerate a null bar, scans for the high and low of a window,
 * two averages, the bar a year starts at and bounds-checked reads from raw record blocks. The
 * scans take prices through GetPriceByType, which hands over to CTABar's inline methods. The two
 * field readers share RecordBytes as their stride, so a change of record size belongs there.
 */
#include "TAFormula.h"

#include "TABarSeries.h"
#include "TADataSeries.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

int64_t GetPriceSumByType(const CTABar* b, int nType, double* pFactor) {
  // The factor is set without a bar too, so the caller can multiply regardless.
  if (!b) {
    *pFactor = 1.0;
    return 0;
  }
  return b->PriceSum(nType, pFactor);
}

double GetPriceByType(const CTABar* b, int nType) { return b ? b->Price(nType) : 0.0; }

double GetHighestPrice(const CTABarArray& p, int nCount, int nFrom, int nTo, int nType) {
  // A window reaching past the bars is refused, not shortened.
  if (nCount < nTo) return kTANoValue;
  double h = DBL_MIN;
  for (int i = nFrom < 0 ? 0 : nFrom; i < nTo; i++) {
    if (!IsUsableBar(&p[i])) continue;
    const double v = GetPriceByType(&p[i], nType);
    if (v >= h) h = v;
  }
  return h;
}

double GetLowestPrice(const CTABarArray& p, int nCount, int nFrom, int nTo, int nType) {
  if (nCount < nTo) return kTANoValue;
  double l = DBL_MAX;
  for (int i = nFrom < 0 ? 0 : nFrom; i < nTo; i++) {
    if (!IsUsableBar(&p[i])) continue;
    const double v = GetPriceByType(&p[i], nType);
    if (v <= l) l = v;
  }
  return l;
}

void CalcSimpleAverage(const std::vector<double>& src, std::vector<double>& dst, int nFrom, int nTo, int n) {
  if (n < 1 || nTo - nFrom < n) {
    for (int i = nFrom; i < nTo; i++) dst[size_t(i)] = kTANoValue;
    return;
  }
  // The first index with a full window. For 3, 6, 9, 12 and n = 3 that is index 2 with 18 / 3 = 6,
  // then (18 + 12 - 3) / 3 = 9.
  const int f = nFrom + n - 1;
  double sum = 0;
  for (int i = nFrom; i < f; i++) {
    sum += src[size_t(i)];
    dst[size_t(i)] = kTANoValue;
  }
  for (int i = f; i < nTo; i++) {
    sum += src[size_t(i)];
    // At f nothing leaves the sum yet, and i - n would lie before the range.
    if (i > f) sum -= src[size_t(i - n)];
    dst[size_t(i)] = sum / n;
  }
}

// With n = 3, the values 10 and 20 give 10 and (2 * 20 + 2 * 10) / 4 = 15. Entries already in dst
// do not enter the average. The two vectors must differ, as dst grows while src's size is tested.
bool CalcExpAverage(const std::vector<double>& src, std::vector<double>& dst, int n) {
  if (src.empty()) return false;
  for (size_t i = 0; i < src.size(); i++)
    dst.push_back(i == 0 ? src[0] : (2 * src[i] + (n - 1) * dst[dst.size() - 1]) / (n + 1));
  return true;
}

int FindYearStartBar(const CTABarArray& bars, int nCount) {
  nCount = std::min(nCount, bars.GetCount());
  const int base = bars.GetBasePos();
  if (nCount <= 0 || base >= nCount) return 0;
  // The year is the base bar's (the first dated one from it): the look-back
  // bars before it may reach into the year before.
  int found = base;
  while (found < nCount && !IsUsableBar(&bars[found])) found++;
  if (found == nCount) return 0;
  // A date of 20240315 gives 20240101.
  const int jan1 = bars[found].GetDate() / 10000 * 10000 + 101;
  for (int i = 0; i < found; i++)
    if (IsUsableBar(&bars[i]) && bars[i].GetDate() >= jan1) return i;
  return found;
}

namespace {
// Bytes of a record: the series' own sizes for kinds 2-5 (1-4 doubles after two ints).
size_t RecordBytes(int nKind) {
  return nKind >= CTADataSeries::kTA1 && nKind <= CTADataSeries::kTA4 ? size_t(CTADataSeries::RecordSizeOf(nKind))
                                                                       : sizeof(ZephHistData);
}
}  // namespace

int GetBarFieldInt(const void* pRecords, int i, int nCount, int nKind) {
  if (!pRecords || i < 0 || i >= nCount) return 0;
  int d = 0;
  // Copied bytewise, so the block needs no particular alignment.
  std::memcpy(&d, static_cast<const unsigned char*>(pRecords) + size_t(i) * RecordBytes(nKind), sizeof d);
  return d;
}

double GetBarFieldDouble(const void* pValues, int i, int nCount, int nKind, int nField) {
  // A kind holds one double fewer than its number: kind 3 has fields 0 and 1, at byte offsets 8
  // and 16 of the record.
  if (!pValues || i < 0 || i >= nCount || nKind < 2 || nKind > 5 || nField < 0 || nField >= nKind - 1) return 0.0;
  double v = 0;
  std::memcpy(&v, static_cast<const unsigned char*>(pValues) + size_t(i) * RecordBytes(nKind) + 8 + 8 * size_t(nField),
              sizeof v);
  return v;
}
