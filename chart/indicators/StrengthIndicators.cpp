/*
 * Computes the relative strength lines for two periods and the money flow line. TAFormulaRSI seeds
 * the averages at bar 0 and runs forward, while TAFormulaRSIInstant redoes a range from the state
 * stored in the record before it. Both step through StepRSI, so the full and the partial pass use
 * the same arithmetic. TAFormulaMFI keeps no state and can compute a range without earlier output.
 */
#include "StrengthIndicators.h"

#include <algorithm>

namespace {

// One bar of both lines from the state before it (g[j], l[j]).
void StepRSI(const CTABarArray& b, int i, const int p[2], double g[2], double l[2], CTAOutputBar& r) {
  // Widened first, since the difference of two ints may not fit an int.
  const int64_t ch = int64_t(b[i].GetClose()) - int64_t(b[i - 1].GetClose());
  for (int j = 0; j < 2; j++) {
    // With both averages at 10, a period of 5 and a rise of 20, the gain becomes 12 and the loss
    // 8, which gives 100 * 12 / 20 = 60.
    g[j] += (static_cast<double>(std::max<int64_t>(ch, 0)) - g[j]) / p[j];
    l[j] += (static_cast<double>(std::max<int64_t>(-ch, 0)) - l[j]) / p[j];
  }
  // Bars before index p show no value although their state already runs. Two zero averages give 0
  // instead of a division by zero.
  for (int j = 0; j < 2; j++) r.v[j] = i < p[j] ? kTANoValue : g[j] + l[j] == 0 ? 0.0 : 100 * g[j] / (g[j] + l[j]);
  r.v[2] = kTANoValue;
  r.v[3] = g[0];
  r.v[4] = g[1];
  r.v[5] = l[0];
  r.v[6] = l[1];
}

// A missing period counts as 0 and fails; the callers divide by p and index bar p - 1.
bool Periods(const std::vector<int>& params, int p[2]) {
  p[0] = params.size() > 0 ? params[0] : 0;
  p[1] = params.size() > 1 ? params[1] : 0;
  return p[0] >= 1 && p[1] >= 1;
}

// The marker taken as a number would swamp the averages.
double StateOr0(double v) { return v == kTANoValue ? 0.0 : v; }

}  // namespace

bool TAFormulaRSI(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& params) {
  int p[2];
  if (b.GetCount() < nCount || nCount <= 0 || !Periods(params, p)) return false;
  // Succeeds without writing values; it also keeps the seed's index p - 1 inside the bars.
  if (nCount < std::max(p[0], p[1])) return true;
  nCount = std::min(nCount, int(out.size()));
  double g[2] = {0, 0}, l[2] = {0, 0};
  for (int i = 0; i < nCount; i++) {
    if (!IsUsableBar(&b[i])) {
      g[0] = g[1] = l[0] = l[1] = 0;  // a skipped bar's state is 0
      continue;
    }
    if (i == 0) {
      // Equal seeds start the ratio at its middle: a close of 10000 gives 25 and 25.
      for (int j = 0; j < 2; j++) g[j] = l[j] = b[p[j] - 1].GetClose() * 0.0025;
      CTAOutputBar& r = out[0];
      r.v[0] = r.v[1] = r.v[2] = kTANoValue;
      r.v[3] = g[0];
      r.v[4] = g[1];
      r.v[5] = l[0];
      r.v[6] = l[1];
      continue;
    }
    StepRSI(b, i, p, g, l, out[size_t(i)]);
  }
  return true;
}

bool TAFormulaRSIInstant(const CTABarArray& b, int nCount, CTAOutputSeries& out,
                         const std::vector<int>& params, int nFirst, int nEnd) {
  int p[2];
  // Bar 0 has no record before it to continue from, so a range starting there is refused.
  if (b.GetCount() < nCount || nCount <= 0 || !Periods(params, p) || nCount < std::max(p[0], p[1]) || nFirst <= 0) return false;
  nEnd = std::min({nEnd, nCount, int(out.size())});
  for (int i = nFirst; i < nEnd; i++) {
    if (!IsUsableBar(&b[i])) continue;
    // The turn before may just have written this record, so the range must run upward.
    const CTAOutputBar& q = out[size_t(i - 1)];
    // An undated bar before holds no state: 0, as the full pass takes it.
    const bool usable = IsUsableBar(&b[i - 1]);
    double g[2] = {usable ? StateOr0(q.v[3]) : 0, usable ? StateOr0(q.v[4]) : 0};
    double l[2] = {usable ? StateOr0(q.v[5]) : 0, usable ? StateOr0(q.v[6]) : 0};
    StepRSI(b, i, p, g, l, out[size_t(i)]);
  }
  return true;
}

bool TAFormulaMFI(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& params,
                  int nFirst, int nEnd) {
  const int n = params.empty() ? 0 : params[0];
  if (b.GetCount() < nCount || nCount <= 0 || n < 1) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  auto typical = [&](int i) { return (int64_t(b[i].GetClose()) + b[i].GetLow() + b[i].GetHigh()) * 0.3333333333333333; };
  for (int i = nFirst; i < nEnd; i++) {
    if (b[i].GetDate() == 0) continue;
    double v = kTANoValue;
    // A flow needs the bar before it, so with n = 14 the first window is bars 1 to 14, shown at
    // bar 14.
    if (i >= n) {
      // The window's flows summed afresh: no drift however long the series.
      double pos = 0, neg = 0;
      for (int j = i - n + 1; j <= i; j++) {
        if (j < 1 || b[j].GetDate() == 0) continue;
        const double tp = typical(j), m = b[j].GetVolume() * tp;
        // An undated bar before has no typical price.
        (tp > (b[j - 1].GetDate() == 0 ? 0.0 : typical(j - 1)) ? pos : neg) += m;
      }
      // No flow at all reads as the neutral 50; flows of 300 in and 100 out give 75.
      v = pos + neg == 0 ? 50.0 : pos / (pos + neg) * 100;
    }
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = v;
    r.v[1] = r.v[2] = kTANoValue;
  }
  return true;
}

CString CTAIndicator1001::GetOutputName(int k) const {
  CString s;
  if (k < 0 || k > 1) return s;
  s.Format("%s %d", LPCSTR(GetName()), GetParam(k));
  return s;
}
