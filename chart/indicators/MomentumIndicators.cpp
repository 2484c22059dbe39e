/*
 * Computes three close-difference formulas over an array of bars and builds the labels for their
 * outputs. The momentum and acceleration formulas fill just the bars from nFirst up to nEnd,
 * clamped to the data, while the detrended price is computed from bar 0. Bars with date 0 keep
 * whatever their output held before. A return of false means nothing was written.
 */
#include "MomentumIndicators.h"

#include <algorithm>

namespace {

int Length(const std::vector<int>& p) { return p.empty() ? 0 : p[0]; }

}  // namespace

bool TAFormulaMTM(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                  int nFirst, int nEnd) {
  const int n = Length(p);
  if (b.GetCount() < nCount || nCount <= 0 || n <= 0) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  // Momenta from 2n - 1 bars before the range: its averages are those of a full pass.
  const int s = std::max(0, nFirst - 2 * n + 1);
  // Undated bars stay at 0.0 here, so they add nothing to an average, which is still divided by n.
  std::vector<double> m(size_t(std::max(0, nEnd - s)), 0.0);
  auto at = [&](int j) -> double& { return m[size_t(j - s)]; };
  for (int j = s; j < nEnd; j++)
    if (b[j].GetDate() != 0) at(j) = j >= n ? static_cast<double>(int64_t(b[j].GetClose()) - b[j - n].GetClose()) : kTANoValue;
  for (int a = nFirst; a < nEnd; a++) {
    if (b[a].GetDate() == 0) continue;
    CTAOutputBar& r = out[size_t(a)];
    r.v[0] = at(a);
    r.v[1] = r.v[2] = kTANoValue;
    // The first average needs n momenta, and the first of those is at bar n. With n = 10 it falls
    // on bar 19, over the momenta of bars 10 to 19.
    if (a >= 2 * n - 1) {
      double sum = 0;
      for (int j = a - n + 1; j <= a; j++) sum += at(j) == kTANoValue ? 0.0 : at(j);
      r.v[1] = sum / n;
    }
  }
  return true;
}

bool TAFormulaAccel(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                    int nFirst, int nEnd) {
  const int n = Length(p);
  if (b.GetCount() < nCount || nCount <= 0) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  for (int i = nFirst; i < nEnd; i++) {
    if (b[i].GetDate() == 0) continue;
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = r.v[1] = r.v[2] = kTANoValue;
    if (i >= 2 * n && n >= 0)
      r.v[0] = static_cast<double>(int64_t(b[i].GetClose()) - 2 * int64_t(b[i - n].GetClose()) + b[i - 2 * n].GetClose());
  }
  return true;
}

bool TAFormulaDPO(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int n = Length(p);
  if (b.GetCount() < nCount || nCount <= 0 || n <= 0) return false;
  // With n = 20 the shift is 11 bars, so the first value is at bar 30 and reads avg[19], the first
  // full average.
  const int s = n / 2 + 1;
  const int count = std::min(nCount, int(out.size()));
  // Undated bars add nothing; the running sum carries across them (integers: exact).
  auto price = [&](int j) { return b[j].GetDate() != 0 ? GetPriceByType(&b[j], 0) : 0.0; };
  std::vector<double> avg(size_t(count), kTANoValue);
  double sum = 0;
  for (int i = 0; i < count; i++) {
    sum += price(i) - (i >= n ? price(i - n) : 0.0);
    if (i >= n - 1) avg[size_t(i)] = sum / n;
  }
  for (int i = 0; i < count; i++) {
    if (b[i].GetDate() == 0) continue;
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = i < s + n - 1 ? kTANoValue : price(i) - avg[size_t(i - s)];
    r.v[1] = r.v[2] = kTANoValue;
  }
  return true;
}

CString CTACloseChangeIndicator::GetOutputName(int k) const {
  CString s;
  s.Format("%s%d", LPCSTR(GetName()), GetParam(k));
  return s;
}

// Both outputs carry parameter 0, unlike the base naming, which takes parameter k. If the string
// fails to load, the number stands alone.
CString CTAIndicator1010::GetOutputName(int k) const {
  CString prefix;
  if (k == 0)
    prefix = GetName();
  else if (k == 1 && !prefix.LoadString(41172))
    prefix.Empty();
  CString s;
  s.Format("%s%d", LPCSTR(prefix), GetParam(0));
  return s;
}
