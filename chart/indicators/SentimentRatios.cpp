#include "SentimentRatios.h"

#include <algorithm>

namespace {

// bPrevClose: each bar against the close before it (bar 0 never counts).
bool Ratio(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p, int nFirst,
           int nEnd, bool bPrevClose) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  const int n = p.empty() ? 0 : p[0];
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  for (int a = nFirst; a < nEnd; a++) {
    if (b[a].GetDate() == 0) continue;
    double v;
    if (a < n - 1) {
      v = kTANoValue;
    } else if (b[a].GetClose() == 0) {
      v = -1.0;
    } else {
      double up = 0, down = 0;
      const int from = bPrevClose ? std::max(a - n + 1, 1) : a - n + 1;
      for (int j = a; j >= from; j--) {
        const double ref = bPrevClose ? double(b[j - 1].GetClose()) : double(b[j].GetOpen());
        up += b[j].GetHigh() - ref;
        down += ref - b[j].GetLow();
      }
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
