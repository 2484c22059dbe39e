#include "StochasticIndicator.h"

#include <algorithm>
#include <cfloat>
#include <limits>

namespace {
constexpr double kThird = 0.3333333333333333;

// The highest high and the lowest low of the dated bars of each n-bar
// window ending in bars nFirst..nEnd-1 (what GetHighestPrice and
// GetLowestPrice give over it), at [a - base] for the window ending at a.
struct HighLowWindows {
  int base = 0;
  std::vector<double> high, low;
};
void CalcHighLowWindows(const CTABarArray& b, int n, int nFirst, int nEnd, HighLowWindows* w) {
  // The scratch stays between calls: a tick reuses what the full pass grew.
  static thread_local std::vector<double> values, scratch;
  w->base = std::max(0, nFirst - n + 1);
  const size_t count = size_t(std::max(0, nEnd - w->base));
  constexpr double kInf = std::numeric_limits<double>::infinity();
  values.resize(count);
  for (size_t j = 0; j < count; j++) {
    const CTABar& bar = b[w->base + int(j)];
    values[j] = IsUsableBar(&bar) ? bar.Price(1) : -kInf;
  }
  CalcSlidingExtreme<true>(values, n, w->high, scratch);
  for (size_t j = 0; j < count; j++) {
    const CTABar& bar = b[w->base + int(j)];
    values[j] = IsUsableBar(&bar) ? bar.Price(2) : kInf;
  }
  CalcSlidingExtreme<false>(values, n, w->low, scratch);
  // None dated: the smallest positive / the largest double.
  for (double& h : w->high) h = std::max(DBL_MIN, h);
  for (double& l : w->low) l = std::min(DBL_MAX, l);
}
}  // namespace

bool TAFormulaStochastic(int nForm, const CTABarArray& b, int nCount, CTAOutputSeries& out,
                         const std::vector<int>& p, int nFirst, int nEnd) {
  const int n = p.size() > 0 ? p[0] : 0;
  const int jMode = p.size() > 1 ? p[1] : 0;
  if (b.GetCount() < nCount || nCount <= 0 || n < 2) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  static thread_local HighLowWindows window;
  CalcHighLowWindows(b, n, nFirst, nEnd, &window);
  for (int a = nFirst; a < nEnd; a++) {
    if (!IsUsableBar(&b[a])) continue;
    double rsv = 50.0;
    if (a >= n - 1) {
      const double hh = window.high[size_t(a - window.base)], ll = window.low[size_t(a - window.base)];
      if (hh != ll) rsv = (b[a].Price(0) - ll) / (hh - ll) * 100;
    }
    double pK = 50.0, pD = 50.0;
    if (a >= n - 1) {
      // The nearest earlier bar with K and D; none: the start of 50.
      int j = a - 1;
      while (j >= 0 && (out[size_t(j)].v[0] == kTANoValue || out[size_t(j)].v[1] == kTANoValue)) j--;
      if (j >= 0) {
        pK = out[size_t(j)].v[0];
        pD = out[size_t(j)].v[1];
      }
    }
    CTAOutputBar& r = out[size_t(a)];
    if (a < n - 2) {
      r.v[0] = r.v[1] = r.v[2] = kTANoValue;
      continue;
    }
    if (nForm == kFastKD) {
      r.v[0] = rsv;
      r.v[1] = (2 * pD + rsv) * kThird;
      r.v[2] = kTANoValue;
      continue;
    }
    const double k = (2 * pK + rsv) * kThird;
    const double d = (2 * pD + k) * kThird;
    r.v[0] = k;
    r.v[1] = d;
    r.v[2] = nForm == kKDJ && jMode == 1 ? 3 * k - 2 * d : nForm == kKDJ && jMode == 2 ? 3 * d - 2 * k : kTANoValue;
  }
  return true;
}

bool TAFormulaWR(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                 int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  // Every bar of the window counts, dated or not; the extremes of the
  // scaled prices are those of the prices. The bars are read once for the
  // longest window: windows end at [i - base].
  static thread_local std::vector<int> highs, lows, scratch, hh[3], ll[3];
  int n[3], longest = 1;
  for (int k = 0; k < 3; k++) longest = std::max(longest, n[k] = k < int(p.size()) ? p[size_t(k)] : 0);
  const int base = std::max(0, nFirst - longest + 1);
  if (nEnd <= base) return true;
  highs.resize(size_t(nEnd - base));
  lows.resize(size_t(nEnd - base));
  for (int j = base; j < nEnd; j++) highs[size_t(j - base)] = b[j].GetHigh(), lows[size_t(j - base)] = b[j].GetLow();
  for (int k = 0; k < 3; k++)
    if (n[k] > 0) {
      CalcSlidingExtreme<true>(highs, n[k], hh[k], scratch);
      CalcSlidingExtreme<false>(lows, n[k], ll[k], scratch);
    }
  for (int i = nFirst; i < nEnd; i++) {
    if (b[i].GetDate() == 0) continue;
    const double c = b[i].GetClose() * 0.01;
    for (int k = 0; k < 3; k++) {
      double v = kTANoValue;
      if (n[k] > 0 && i >= n[k] - 1) {
        const double h = hh[k][size_t(i - base)] * 0.01, l = ll[k][size_t(i - base)] * 0.01;
        v = h == l ? -50.0 : (h - c) * (-100) / (h - l);
      }
      out[size_t(i)].v[k] = v;
    }
  }
  return true;
}

double CTAIndicator1002::CalcAxisStep(int nPlotHeight, int nTextHeight, double*, double*) const {
  const int rows = nPlotHeight / (nTextHeight + 2) + 2;
  static constexpr struct {
    int count;
    double step;
  } kLabels[] = {{21, 5}, {11, 10}, {6, 20}, {5, 25}, {3, 50}, {2, 100}};
  for (const auto& l : kLabels)
    if (l.count <= rows) return l.step;
  return 100;
}

CString CTAIndicator1002::GetOutputName(int k) const {
  CString name, s;
  const int base = GetID() == 1003 ? 41136 : 41133;
  const int last = GetID() == 1030 ? 2 : 1;
  if (k < 0 || k > last || !name.LoadString(UINT(base + k))) return s;
  s.Format("%s%d", LPCSTR(name), GetParam(0));
  return s;
}
