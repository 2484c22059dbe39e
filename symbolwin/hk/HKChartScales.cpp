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
