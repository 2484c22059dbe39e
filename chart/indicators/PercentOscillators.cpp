/*
 * Computes three percentage oscillators over a range of bars, each formula matching the signature
 * that the shared indicator class calls through a pointer. Clip first cuts the range to the bars
 * and the output slots that exist. Undated bars are passed over and keep their earlier output.
 */
#include "PercentOscillators.h"

#include <algorithm>
#include <vector>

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
  // The rises counted up to each bar (from the first bar a window of the
  // longest length reaches): a window's count is a difference.
  int longest = 1;
  for (int k = 0; k < 2 && k < int(p.size()); k++) longest = std::max(longest, p[size_t(k)]);
  // Base is at least 1 because each rise compares a bar with the one before it.
  const int base = std::max(1, nFirst - longest + 1);
  // One buffer per thread keeps its capacity between calls; assign resets the counts, so nothing
  // carries over.
  static thread_local std::vector<int> rises;
  rises.assign(size_t(std::max(0, nEnd - base + 1)), 0);
  for (int j = base; j < nEnd; j++) {
    const int c = b[j].GetClose(), before = b[j - 1].GetClose();
    rises[size_t(j - base + 1)] = rises[size_t(j - base)] + (c != 0 && before != 0 && c > before ? 1 : 0);
  }
  for (int i = nFirst; i < nEnd; i++) {
    if (b[i].GetDate() == 0) continue;
    for (int k = 0; k < 2; k++) {
      const int n = k < int(p.size()) ? p[size_t(k)] : 0;
      double v = kTANoValue;
      // The difference counts the rises at bars i - n + 1 to i. Seven rises among n = 12 give
      // 58.33.
      if (n >= 1 && i >= n) v = (rises[size_t(i - base + 1)] - rises[size_t(i - n + 1 - base)]) * 100.0 / n;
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
  // The length only delays the first value; each value reads bar i alone.
  for (int i = std::max(nFirst, n - 1); i < nEnd; i++) {
    if (b[i].GetDate() == 0 || b[i].GetClose() == 0) continue;
    const int64_t o = b[i].GetOpen(), h = b[i].GetHigh(), l = b[i].GetLow(), c = b[i].GetClose();
    CTAOutputBar& r = out[size_t(i)];
    // Open 10, high 12, low 8 and close 11 give 5 / 8 * 100 = 62.5. A bar without a range takes
    // the middle, which also avoids dividing by 0.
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
    // A close of 10 followed by high 12 and low 9 gives 2 / 3, or 66.67. A gap down to high 8 and
    // low 7 gives -2 / 3, or -66.67.
    const double t = std::max({a, h - l, prev - l});
    out[size_t(i)].v[0] = t == 0 ? 0.0 : a / t * 100;
  }
  return true;
}
