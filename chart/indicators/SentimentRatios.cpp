#include "SentimentRatios.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// bPrevClose: each bar against the close before it (bar 0 never counts).
bool Ratio(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p, int nFirst,
           int nEnd, bool bPrevClose) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  const int n = p.empty() ? 0 : p[0];
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  // The moves above and below the reference summed up to each bar in
  // integers (exact): a window's sums are differences.
  const int base = std::max(bPrevClose ? 1 : 0, nFirst - n + 1);
  static thread_local std::vector<int64_t> ups, downs;
  ups.assign(size_t(std::max(0, nEnd - base + 1)), 0);
  downs.assign(ups.size(), 0);
  for (int j = base; j < nEnd; j++) {
    const int64_t ref = bPrevClose ? b[j - 1].GetClose() : b[j].GetOpen();
    ups[size_t(j - base + 1)] = ups[size_t(j - base)] + (b[j].GetHigh() - ref);
    downs[size_t(j - base + 1)] = downs[size_t(j - base)] + (ref - b[j].GetLow());
  }
  for (int a = nFirst; a < nEnd; a++) {
    if (b[a].GetDate() == 0) continue;
    double v;
    if (a < n - 1) {
      v = kTANoValue;
    } else if (b[a].GetClose() == 0) {
      v = -1.0;
    } else {
      const int from = bPrevClose ? std::max(a - n + 1, 1) : a - n + 1;
      const double up = from > a ? 0.0 : double(ups[size_t(a - base + 1)] - ups[size_t(from - base)]);
      const double down = from > a ? 0.0 : double(downs[size_t(a - base + 1)] - downs[size_t(from - base)]);
      v = from > a || down == 0 ? 1000.0 : up * 100 / down;
    }
    double* r = out[size_t(a)].v;
    r[0] = v;
    r[1] = r[2] = 0.0;
  }
  return true;
}

}  // namespace

bool TAFormulaAR(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                 int nFirst, int nEnd) {
  return Ratio(b, nCount, out, p, nFirst, nEnd, false);
}

bool TAFormulaBR(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                 int nFirst, int nEnd) {
  return Ratio(b, nCount, out, p, nFirst, nEnd, true);
}
