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
  // The typical prices as their integer sums (exact window sums) and as
  // prices; undated bars count with a typical price of 0.
  std::vector<double> sum3(size_t(nEnd), 0.0), tp(size_t(nEnd), 0.0), avg(size_t(nEnd), 0.0);
  for (int i = std::max(0, nFirst - 3 * L + 1); i < nEnd; i++)
    if (b[i].GetDate() != 0) {
      sum3[size_t(i)] = static_cast<double>(int64_t(b[i].GetClose()) + b[i].GetLow() + b[i].GetHigh());
      tp[size_t(i)] = sum3[size_t(i)] * 0.3333333333333333;
    }
  for (int k = 0; k < 3 && k < int(p.size()); k++) {
    const int n = p[size_t(k)];
    if (n <= 0) continue;
    const int f = std::max(0, nFirst - 2 * n + 1);
    const int from = std::max(nFirst, f + 2 * n - 2);  // the first bar with a full window
    // Each bar's distance from its own average, summed over the window as it
    // slides and afresh at bar 2n - 2 and every n-th bar after it, so that
    // rounding cannot build up and a range sums as the full pass does: it
    // starts at the last of those bars before it.
    const int first = 2 * n - 2;
    const int start = std::max(first, from - from % n);
    // The average of the sums, then a third of it: a window of equal bars
    // averages to their typical price exactly.
    const int fa = std::max(0, start - 2 * n + 2);
    CalcSimpleAverage(sum3, avg, fa, nEnd, n);
    for (int j = fa + n - 1; j < nEnd; j++) avg[size_t(j)] *= 0.3333333333333333;
    auto dev = [&](int q) { return std::fabs(avg[size_t(q)] - tp[size_t(q)]); };
    double d = 0;
    for (int j = start; j < nEnd; j++) {
      if (j == start || j == first || j % n == 0) {
        d = 0;
        for (int q = j - n + 1; q <= j; q++) d += dev(q);
      } else {
        d += dev(j) - dev(j - n);
      }
      if (j < from || b[j].GetDate() == 0) continue;
      const double mean = d / n;
      out[size_t(j)].v[k] = mean != 0 ? (tp[size_t(j)] - avg[size_t(j)]) / (mean * 0.015) : 0.0;
    }
    // Bars before the first full window keep no value.
    for (int j = nFirst; j < std::min(nEnd, from); j++)
      if (b[j].GetDate() != 0) out[size_t(j)].v[k] = kTANoValue;
  }
  return true;
}
