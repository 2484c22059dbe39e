#include "CumulativeVolumeLines.h"

#include <algorithm>

CTAIndicator2002::CTAIndicator2002(int nID, const std::vector<int>& p) : CTAIndicator(nID, p) {
  if (nID == 2009) return;
  if (m_params.empty()) m_params.resize(1);
  m_params[0] = nID == 2002 ? 300 : 420;
}

BOOL CTAIndicator2002::Calculate(CStockKey* pKey, const CTABarArray& bars, int nAll, int nStart, int) {
  const int nCount = CalcCount(nAll);
  const int start = nStart >= 0 && nStart < nCount ? nStart : nCount - 1;
  switch (GetID()) {
    case 2002: return TAFormulaOBV(bars, nCount, m_out, GetParam(0), start, GetBarOrigin());
    case 1018:
      // Output 0 in prices; output 1 keeps the scaled total.
      if (!TAFormulaWAD(bars, nCount, m_out, GetParam(0), start, GetBarOrigin())) return FALSE;
      ScaleOutputToPrices(pKey, bars);
      return TRUE;
    default: return TAFormulaPriceVolumeSum(bars, nCount, m_out, FindYearStartBar(bars, nCount));
  }
}

int FindAnchorBar(int nCount, int nStart, int m) {
  if (m <= 0 || nCount <= 0) return 0;
  const int s0 = nStart + 1 - nCount;
  int a = nStart;
  while (a % m != 0 && a > s0) a--;
  return a - s0;
}

namespace {
// Bar i is bar number nOrigin + i: the anchor is the last multiple of m at or
// before the last shown bar's number, 0 when the block holds none.
int AnchorOf(int nCount, int nStart, int m, int nOrigin) {
  const int last = std::clamp(nStart, 0, nCount - 1);
  return std::max(0, FindAnchorBar(nOrigin + last + 1, nOrigin + last, m) - nOrigin);
}

// Every total from bar 1 on less the anchor bar's, into outputs k.
void Shift(CTAOutputSeries& out, int nCount, int anchor, std::initializer_list<int> ks, int from) {
  const double shift = anchor > 0 ? -out[size_t(anchor)].v[from] : 0;
  for (int i = 1; i < nCount; i++) {
    const double v = out[size_t(i)].v[from] + shift;
    for (int k : ks) out[size_t(i)].v[k] = v;
  }
}
}  // namespace

bool TAFormulaOBV(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int m, int nStart, int nOrigin) {
  if (bars.GetCount() < nCount || nCount <= 0 || int(out.size()) < nCount) return false;
  const int anchor = AnchorOf(nCount, nStart, m, nOrigin);
  out[0].v[0] = 0;
  for (int i = 1; i < nCount; i++) {
    const double before = out[size_t(i - 1)].v[0];
    const double t = before == kTANoValue ? 0 : before;
    const int c = bars[i].GetClose(), p = bars[i - 1].GetClose();
    out[size_t(i)].v[0] = c > p ? t + bars[i].GetVolume() : c < p ? t - bars[i].GetVolume() : t;
  }
  Shift(out, nCount, anchor, {0}, 0);
  for (int i = 1; i < nCount; i++) out[size_t(i)].v[1] = out[size_t(i)].v[2] = 0;
  return true;
}

bool TAFormulaWAD(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int m, int nStart, int nOrigin) {
  if (bars.GetCount() < nCount || nCount <= 0 || int(out.size()) < nCount) return false;
  const int anchor = AnchorOf(nCount, nStart, m, nOrigin);
  out[0].v[0] = out[0].v[1] = 0;
  for (int i = 1; i < nCount; i++) {
    // Scaled prices in 64 bits: a sum of many moves stays exact.
    const int64_t c = bars[i].GetClose(), p = bars[i - 1].GetClose();
    const int64_t lo = std::min<int64_t>(bars[i].GetLow(), p), hi = std::max<int64_t>(bars[i].GetHigh(), p);
    const double t = out[size_t(i - 1)].v[1];
    out[size_t(i)].v[1] = c > p ? t + double(c - lo) : c < p ? t - double(hi - c) : t;
  }
  Shift(out, nCount, anchor, {0, 1}, 1);
  for (int i = 1; i < nCount; i++) out[size_t(i)].v[2] = 0;
  return true;
}

bool TAFormulaPriceVolumeSum(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int s) {
  if (bars.GetCount() < nCount || nCount <= 0 || int(out.size()) < nCount) return false;
  double total = kTANoValue;
  bool started = false;
  for (int i = s; i < nCount; i++) {
    if (bars[i].GetDate() == 0) continue;
    // A start bar without a date starts the walk at the next dated one.
    if (!started) {
      total = double(bars[i].GetClose()) * bars[i].GetVolume();
      started = true;
    } else {
      total += double(int64_t(bars[i].GetClose()) - bars[i - 1].GetClose()) * bars[i].GetVolume();
    }
    out[size_t(i)].v[0] = total;
  }
  return true;
}
