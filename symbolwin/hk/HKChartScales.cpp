#include "HKChartScales.h"

#include <algorithm>

#include "TickModeData.h"
#include "zephStock.h"

int CHKChartPeriods::AllowanceMinutes(int nShowBenchmark, int nSymbolType) {
  switch (nSymbolType) {
    case 2: case 3: case 4: case 11: case 15: return 10;
    default: return nShowBenchmark ? 10 : 7;
  }
}

HKChartPeriods CHKChartPeriods::FromPacked(int nPacked1, int nPacked2, int nAllowance) {
  HKChartPeriods p;
  const int packed[2] = {nPacked1, nPacked2};
  int* starts[2] = {&p.start1, &p.start2};
  int* ends[2] = {&p.end1, &p.end2};
  int read = 0;
  for (int i = 0; i < 2 && packed[i] > 0; i++, read++) {
    const int from = packed[i] / 10000, to = packed[i] % 10000;
    *starts[i] = from / 100 * 3600 + from % 100 * 60;
    *ends[i] = (to / 100 * 60 + to % 100 + nAllowance) * 60;
  }
  // Only the last period runs on.
  if (read == 2) p.end1 -= nAllowance * 60;
  return p;
}

BOOL CHKChartPeriods::ReadPeriods(HKChartPeriods* pOut) {
  if (!pOut || !IsBound()) return FALSE;
  const int allowance = AllowanceMinutes(m_pData->GetShowBenchmark(), m_pKey->GetSymbolType());
  *pOut = FromPacked(m_pKey->GetTradeTime(0), m_pKey->GetTradeTime(1), allowance);
  return TRUE;
}

int CHKChartTimeAxis::TimeToX(int nLeft, int nRight, int t) const {
  const HKChartPeriods& p = m_periods;
  if (p.start1 < 0 || p.end1 < 0) return nLeft;
  const int len1 = p.end1 - p.start1, len2 = p.end2 - p.start2, total = len1 + len2;
  if (total <= 0) return nLeft;
  int h;
  if (p.start2 == 0 && p.end2 == 0) {
    h = std::clamp(t, p.start1, std::max(p.start1, p.end1)) - p.start1;
  } else if (t >= p.start1 && t <= p.end1) {
    h = t - p.start1;
  } else if (t >= p.start2 && t <= p.end2) {
    h = len1 + t - p.start2;
  } else if (p.start1 < p.start2) {
    h = t < p.start1 ? 0 : t < p.start2 ? len1 : total;
  } else if (p.end1 == 86400 && p.start2 == 0) {
    // Across midnight: before the evening opening the axis starts.
    if (t < p.start1 && t > p.end2) return nLeft;
    h = total;
  } else {
    h = t > p.end1 ? len1 : total;
  }
  return nLeft + static_cast<int>(static_cast<long long>(nRight - 1 - nLeft) * h / total);
}

int CHKChartTimeAxis::XToTime(int nLeft, int nRight, int x) const {
  const HKChartPeriods& p = m_periods;
  const int len1 = p.end1 - p.start1, len2 = p.end2 - p.start2, total = len1 + len2;
  if (x <= nLeft || p.start1 < 0 || total <= 0 || nRight - 1 <= nLeft) return p.start1;
  const int h = static_cast<int>(static_cast<long long>(std::min(x, nRight - 1) - nLeft) * total / (nRight - 1 - nLeft));
  return h <= len1 ? p.start1 + h : p.start2 + (h - len1);
}

int CHKChartPriceScale::GetScaleKind(const HKPriceRange& r, int nClass) {
  if (nClass == 4) return 3;
  if (r.top - r.ref == r.ref - r.bottom) return 1;
  return r.bottom < r.ref && r.ref < r.top ? 2 : 3;
}

int CHKChartPriceScale::GetAreaSplit(int nTop, int nBottom, const HKPriceRange& r, int nSymbolType) {
  // No room below the reference: the upper part takes the area.
  if (r.ref - r.bottom <= 0) return nBottom - 1;
  double ratio = std::max(r.top - r.ref, 0.0) / (r.ref - r.bottom);
  if (nSymbolType == 9) ratio = std::min(ratio, 5.0);
  return nTop + static_cast<int>((nBottom - nTop - 1) * ratio / (ratio + 1));
}

namespace {

// One part of the price area: [top, bottom) between the low and high value.
struct PricePart {
  int top, bottom;
  double low, high;
};

PricePart PartOf(int nTop, int nBottom, BOOL bUpper, const HKPriceRange& r, int nKind, int nSymbolType) {
  if (nKind == 3) return {nTop, nBottom, r.bottom, r.top};
  const int split = CHKChartPriceScale::GetAreaSplit(nTop, nBottom, r, nSymbolType);
  return bUpper ? PricePart{nTop, split + 1, r.ref, r.top} : PricePart{split, nBottom, r.bottom, r.ref};
}

}  // namespace

int CHKChartTimeAxis::PriceToY(int nTop, int nBottom, double dPrice, const HKPriceRange& r, int nKind,
                               int nSymbolType) {
  const PricePart p = PartOf(nTop, nBottom, dPrice >= r.ref, r, nKind, nSymbolType);
  if (r.top == r.bottom || p.high == p.low) return p.top;
  const double y = (p.bottom - 1) - (p.bottom - 1 - p.top) * (dPrice - p.low) / (p.high - p.low);
  return std::clamp(static_cast<int>(y), p.top, std::max(p.top, p.bottom - 1));
}

double CHKChartTimeAxis::YToPrice(int nTop, int nBottom, int y, const HKPriceRange& r, int nKind, int nSymbolType) {
  const BOOL upper = nKind == 3 || y <= CHKChartPriceScale::GetAreaSplit(nTop, nBottom, r, nSymbolType);
  const PricePart p = PartOf(nTop, nBottom, upper, r, nKind, nSymbolType);
  if (p.bottom - 1 <= p.top) return p.high;
  return p.low + (p.high - p.low) * (p.bottom - 1 - y) / (p.bottom - 1 - p.top);
}
