/*
 * Relates the values of a record to each other, over a window or within one bar, and shows id 24
 * on a logarithmic scale centred on 1. Compute chooses the calculation by id; the window, share
 * and average helpers gather their results in local vectors before they write the output. GetRange
 * and Draw belong together for id 24, since Draw relies on the bounds being M and 1/M.
 */
#include "WindowRatioIndicators.h"

#include <algorithm>
#include <cmath>

#include "TAObj.h"

namespace {
constexpr double S = kTANoValue;

// Gives S when the record is undated or either value is missing. Values of 30 and 10 give 75.
double Share(const CTARecord& r) {
  if (!r.date || r.e(0) == S || r.e(1) == S) return S;
  const double sum = r.e(0) + r.e(1);
  return sum == 0 ? 50 : r.e(0) / sum * 100;
}
}  // namespace

CString CTAIndicator24::GetOutputName(int k) const {
  CString s;
  switch (GetID()) {
    case 105:
      if (k == 0) return LoadText(44187);
      if (k == 1) s.Format("%s%d", LPCSTR(LoadText(44217)), GetParam(0));
      return s;
    case 107:
      s.Format("%s%d", LPCSTR(LoadText(44189)), GetParam(k));
      return s;
    default: return CTARecordIndicator::GetOutputName(k);
  }
}

BOOL CTAIndicator24::GetRange(int nFirst, int nLast, double* pMax, double* pMin) const {
  if (!IsLogScale()) return CTARecordIndicator::GetRange(nFirst, nLast, pMax, pMin);
  if (!pMax || !pMin) return FALSE;
  double hi = 0, lo = 0;
  const int last = std::min(nLast, GetOutputBarCount() - 1);
  for (int i = std::max(0, nFirst); i <= last; i++) {
    const double v = m_out[size_t(i)].v[0];
    // Only positive ratios pass, which lets lo == 0 stand for "no point so far" in the next lines.
    if (!IsValidValue(v) || v == S || v <= 0) continue;
    hi = lo == 0 ? v : std::max(hi, v);
    lo = lo == 0 ? v : std::min(lo, v);
  }
  if (lo <= 0) return FALSE;
  // Ratios from 0.3 to 2 give ceil(3.33 + 0.5) = 4, so the range is 0.25 to 4. The added 0.5 keeps
  // M above 1 even when every ratio is 1, where it becomes 2.
  const double m = hi > 1 / lo ? std::ceil(hi) : std::ceil(1 / lo + 0.5);
  if (!std::isfinite(m) || m <= 1) return FALSE;
  *pMax = m;
  *pMin = 1 / m;
  return TRUE;
}

void CTAIndicator24::Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax,
                          double dMin, int nBodyWidth) {
  if (!IsLogScale()) return CTARecordIndicator::Draw(pDC, pObj, rcPlot, nFirst, nLast, dMax, dMin, nBodyWidth);
  if (rcPlot.Height() <= 0 || !(dMax > dMin) || dMin <= 0) return;
  std::vector<int> bars;
  std::vector<double> values;
  CollectPoints(0, nFirst, nLast, &bars, &values);
  // The chart's log mapping starts at 1 (prices): times M the range is 1..M².
  for (double& v : values) v = v == S ? 0 : v * dMax;  // 0: no point
  // The bounds must be multiplied by the same M as the points. For M = 4 the range becomes 1 to 16
  // and a ratio of 1 lies at 4, the middle of the logarithmic scale.
  DrawPolyline(pDC, rcPlot, bars, values, nFirst, nLast, dMax * dMax, dMin * dMax, pObj->GetColor(GetLineColor(0)), 1,
               true);
}

BOOL CTAIndicator24::Compute(const CTABarArray&, int nCount) {
  const int n = GetParam(0);
  switch (GetID()) {
    case 103:
      for (int i = 0; i < nCount; i++) {
        const CTARecord& r = Rec(i);
        double v = S;
        if (r.date) {
          // The zero test comes first, so a zero divisor gives 1 even if another value is missing.
          // Otherwise values 6, 3, 4, 8 give (6 / 3) * (8 / 4) = 4.
          if (r.e(1) == 0 || r.e(2) == 0) v = 1;
          else if (r.e(0) != S && r.e(1) != S && r.e(2) != S && r.e(3) != S) v = (r.e(0) / r.e(1)) * (r.e(3) / r.e(2));
        }
        WriteDirect(i, v, S, S);
      }
      return TRUE;
    case 105: ComputeShare(nCount, n); return TRUE;
    case 107: ComputeShareEMA(nCount, n); return TRUE;
    default: ComputeWindow(nCount, n); return TRUE;
  }
}

void CTAIndicator24::ComputeWindow(int nCount, int n) {
  // Each record read once (a read builds the whole record): the sums still
  // add the same values in the same order.
  const size_t count = static_cast<size_t>(nCount);
  std::vector<double> e0(count), e1(count);
  std::vector<char> dated(count);
  for (int i = 0; i < nCount; i++) {
    const CTARecord r = Rec(i);
    e0[size_t(i)] = r.e(0);
    e1[size_t(i)] = r.e(1);
    dated[size_t(i)] = r.date != 0;
  }
  std::vector<double> v(size_t(nCount), S);
  int first = -1;
  for (int i = 0; i < nCount; i++) {
    // An undated bar gets no result of its own, but the sums of later bars still take in its e0
    // and e1.
    if (!dated[size_t(i)]) continue;
    if (first < 0) first = i;
    // A length below 1 has no window.
    if (n < 1 || i < n - 1) continue;
    double a = 0, b = 0;
    for (int j = i - n + 1; j <= i; j++) a += e0[size_t(j)], b += e1[size_t(j)];
    if (GetID() == 25) v[size_t(i)] = a - b;
    else if (b != 0) v[size_t(i)] = a / b;
  }
  // Blanks windows that reach back before the first dated bar: with n = 10 and a first dated bar
  // 4, bars 4 to 12 are cleared and bar 13 is the first with a window of 4 to 13.
  for (int i = std::max(first, 0), k = 0; first >= 0 && i < nCount && k < n - 1; i++, k++) v[size_t(i)] = S;
  for (int i = 0; i < nCount; i++) WriteDirect(i, v[size_t(i)], 0, 0);
}

void CTAIndicator24::ComputeShare(int nCount, int n) {
  std::vector<double> share(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; i++) share[size_t(i)] = Share(Rec(i));
  for (int i = 0; i < nCount; i++) {
    double avg = S;
    if (n >= 1 && i >= n - 1 && Rec(i).date && share[size_t(i - n + 1)] != S) {
      double sum = 0;
      for (int j = i - n + 1; j <= i; j++) {
        // One missing share spoils the whole window: the sum goes back to 0, and a sum of 0 is
        // written as S after the loop.
        if (share[size_t(j)] == S) {
          sum = 0;
          break;
        }
        sum += share[size_t(j)];
      }
      avg = sum == 0 ? S : sum / n;
    }
    WriteDirect(i, share[size_t(i)], avg, S);
  }
}

// Runs an exponential average that starts over after a gap. lastGap is the latest undated bar, and
// restart the bar at which the average may begin again.
void CTAIndicator24::ComputeShareEMA(int nCount, int n) {
  std::vector<double> q(size_t(nCount), S);
  int restart = 0, lastGap = 0, first = -1;
  for (int i = 0; i < nCount; i++) {
    if (!Rec(i).date) {
      lastGap = i;
      continue;
    }
    if (first < 0) first = restart = i;
    if (n < 1) continue;
    const double r = Share(Rec(i));
    // The first test holds for the run that directly follows the leading gap, which starts at
    // once. After a later gap the second test imposes a wait: with n = 10 and a gap at bar 10,
    // restart moves along through bars 11 to 19, and bar 20 begins from its own share.
    if (lastGap == restart - 1 || i >= n + lastGap) {
      // Without an average on the bar before, the share itself is the seed. Otherwise, for n = 9,
      // an average of 50 and a share of 60 give (8 * 50 + 2 * 60) / 10 = 52.
      if (i == restart || q[size_t(i - 1)] == S) q[size_t(i)] = r;
      else q[size_t(i)] = ((n - 1) * q[size_t(i - 1)] + 2 * r) / (n + 1);
    } else {
      restart = i + 1;
    }
  }
  // Hides the first n bars from the first dated one, while the average settles: for n = 10 and a
  // first dated bar 4, bar 14 is the first shown.
  for (int i = 0; i < nCount; i++) WriteValues(i, first >= 0 && i < first + n ? S : q[size_t(i)], S, S);
}
