#include "PercentOscillators.h"

#include <algorithm>

namespace {

void Clip(int nCount, const CTAOutputSeries& out, int& nFirst, int& nEnd) {
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
}

}  // namespace

bool TAFormulaPSY(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                  int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  Clip(nCount, out, nFirst, nEnd);
  for (int i = nFirst; i < nEnd; i++) {
    if (b[i].GetDate() == 0) continue;
    for (int k = 0; k < 2; k++) {
      const int n = k < int(p.size()) ? p[size_t(k)] : 0;
      double v = kTANoValue;
      if (n >= 1 && i >= n) {
        int rises = 0;
        for (int j = i - n + 1; j <= i; j++)
          if (b[j].GetClose() != 0 && b[j - 1].GetClose() != 0 && b[j].GetClose() > b[j - 1].GetClose()) rises++;
        v = rises * 100.0 / n;
      }
      out[size_t(i)].v[k] = v;
    }
  }
  return true;
}

bool TAFormulaADOsc(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                    int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  const int n = p.empty() ? 0 : p[0];
  if (n == 0) return true;
  Clip(nCount, out, nFirst, nEnd);
  for (int i = std::max(nFirst, n - 1); i < nEnd; i++) {
    if (b[i].GetDate() == 0 || b[i].GetClose() == 0) continue;
    const int64_t o = b[i].GetOpen(), h = b[i].GetHigh(), l = b[i].GetLow(), c = b[i].GetClose();
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = h == l ? 50.0 : static_cast<double>(c + h - l - o) / static_cast<double>(2 * (h - l)) * 100;
    r.v[1] = r.v[2] = 0.0;
  }
  return true;
}

bool TAFormulaHighToTR(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                       int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  const int n = p.empty() ? 0 : p[0];
  Clip(nCount, out, nFirst, nEnd);
  for (int i = std::max({nFirst, n - 1, 1}); i < nEnd; i++) {
    if (b[i].GetDate() == 0) continue;
    const double h = b[i].GetHigh(), l = b[i].GetLow(), prev = b[i - 1].GetClose();
    const double a = h - prev;
    const double t = std::max({a, h - l, prev - l});
    out[size_t(i)].v[0] = t == 0 ? 0.0 : a / t * 100;
  }
  return true;
}
