#include "CCIIndicator.h"

#include <algorithm>
#include <cmath>

bool TAFormulaCCI(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                  int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  if (nEnd <= nFirst) return true;
  int L = 0;
  for (int k = 0; k < 3 && k < int(p.size()); k++) L = std::max(L, p[size_t(k)]);
  std::vector<double> tp(size_t(nEnd), 0.0), avg(size_t(nEnd), 0.0);
  // Undated bars count with a typical price of 0.
  for (int i = std::max(0, nFirst - 2 * L + 1); i < nEnd; i++)
    if (b[i].GetDate() != 0) tp[size_t(i)] = static_cast<double>(int64_t(b[i].GetClose()) + b[i].GetLow() + b[i].GetHigh()) * 0.3333333333333333;
  for (int k = 0; k < 3 && k < int(p.size()); k++) {
    const int n = p[size_t(k)];
    if (n <= 0) continue;
    const int f = std::max(0, nFirst - 2 * n + 1);
    CalcSimpleAverage(tp, avg, f, nEnd, n);
    for (int j = std::max(f, nFirst); j < nEnd; j++) {
      if (b[j].GetDate() == 0) continue;
      double v = kTANoValue;
      if (j >= 2 * n - 2 && j - f + 1 >= 2 * n - 1) {
        double d = 0;
        for (int q = j - n + 1; q <= j; q++) d += std::fabs(avg[size_t(q)] - tp[size_t(q)]);
        d /= n;
        v = d != 0 ? (tp[size_t(j)] - avg[size_t(j)]) / (d * 0.015) : 0.0;
      }
      out[size_t(j)].v[k] = v;
    }
  }
  return true;
}
