/*
 * Fills the outputs of two overlays from the bars' prices. The Alligator runs one smoothing per
 * line over all the bars and writes it ahead of the bars it comes from. The CDP takes a bar's
 * levels from the bar before alone, so it can work on a part of the range.
 */
#include "AlligatorCDPOverlays.h"

#include <algorithm>

namespace {

struct AlligatorLine {
  int a, b;  // smoothing length, bars shown ahead
};
constexpr AlligatorLine kLines[3] = {{13, 8}, {8, 5}, {5, 3}};

CString Text(int nID) {
  CString s;
  if (!s.LoadString(UINT(nID))) s.Empty();
  return s;
}

}  // namespace

bool TAFormulaAlligator(const CTABarArray& b, int nCount, CTAOutputSeries& out) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  const int n = std::min(nCount, int(out.size()));
  std::vector<double> d(static_cast<size_t>(n));
  for (int k = 0; k < 3; k++) {
    const AlligatorLine& line = kLines[k];
    std::fill(d.begin(), d.end(), kTANoValue);
    // The smoothing continues from the nearest dated bar before.
    double last = kTANoValue;
    for (int i = 0; i < n; i++) {
      if (b[i].GetDate() == 0) continue;
      if (i < line.b || !IsUsableBar(&b[i - line.b])) {
        d[size_t(i)] = last;
        continue;
      }
      const double mid = static_cast<double>(int64_t(b[i - line.b].GetHigh()) + b[i - line.b].GetLow()) * 0.5;
      // The first usable median seeds the line; with a = 5, a line at 100 and a median of 110 give
      // 102.
      d[size_t(i)] = last == kTANoValue ? mid : last + (mid - last) / line.a;
      last = d[size_t(i)];
    }
    // A line shows from bar a + b - 1, bar 20 for 13 and 8; earlier dated bars get the sentinel
    // though the smoothing already runs.
    for (int i = 0; i < n; i++)
      if (b[i].GetDate() != 0) out[size_t(i)].v[k] = i >= line.a + line.b - 1 ? d[size_t(i)] : kTANoValue;
  }
  return true;
}

bool TAFormulaCDP(const CTABarArray& b, int nCount, CTAOutputSeries& out, int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  nFirst = std::max(1, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  for (int i = nFirst; i < nEnd; i++) {
    if (!IsUsableBar(&b[i]) || !IsUsableBar(&b[i - 1])) continue;
    const int64_t h = b[i - 1].GetHigh(), l = b[i - 1].GetLow(), c = b[i - 1].GetClose();
    // H 110, L 100 and C 104 give p = 104.5 and r = 10, so the levels are 114.5, 109, 104.5, 99
    // and 94.5.
    const double p = static_cast<double>(h + l + 2 * c) * 0.25;
    const double r = static_cast<double>(h - l);
    double* v = out[size_t(i)].v;
    v[0] = p + r;
    v[1] = 2 * p - static_cast<double>(l);
    v[2] = p;
    v[3] = 2 * p - static_cast<double>(h);
    v[4] = p - r;
  }
  return true;
}

CString CTAIndicator3007::GetOutputName(int k) const { return k >= 0 && k < 3 ? Text(41174 + k) : CString(); }

CString CTAIndicator3011::GetOutputName(int k) const { return k >= 0 && k < 5 ? Text(41180 + k) : CString(); }
