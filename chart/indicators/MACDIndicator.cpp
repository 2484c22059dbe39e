/*
 * Runs two averages and a signal forward bar by bar, keeping their state in each output record so
 * that a range can resume from an earlier bar. GetRange makes the span symmetric, and CalcAxisStep
 * fits it to whole steps around zero.
 */
#include "MACDIndicator.h"

#include <algorithm>
#include <cmath>

bool TAFormulaMACD(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                   int nFirst, int nEnd) {
  const int f = p.size() > 0 ? p[0] : 0, s = p.size() > 1 ? p[1] : 0, g = p.size() > 2 ? p[2] : 0;
  if (b.GetCount() < nCount || nCount <= 0 || f <= 0 || s <= 0 || g <= 0) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  for (int a = nFirst; a < nEnd; a++) {
    if (!IsUsableBar(&b[a])) continue;
    const double price = GetPriceByType(&b[a], 4);
    // The state of the nearest earlier bar that has one; none: bar 0's start.
    int j = a - 1;
    while (j >= 0 && out[size_t(j)].v[3] == kTANoValue) j--;
    double e1 = price, e2 = price, dif = 0, sig = 0;
    if (j >= 0) {
      const CTAOutputBar& q = out[size_t(j)];
      // The weight is 2 / (f + 1): with f = 12, a held 100 and a price of 113 give 2 * 13 / 13 +
      // 100 = 102.
      e1 = 2 * (price - q.v[3]) / (f + 1) + q.v[3];
      e2 = 2 * (price - q.v[4]) / (s + 1) + q.v[4];
      dif = e1 - e2;
      sig = 2 * (dif - q.v[5]) / (g + 1) + q.v[5];
    }
    CTAOutputBar& r = out[size_t(a)];
    // Holds back the shown values only; the state is stored for early bars too, so the averages
    // are already running when the lines appear.
    const bool shown = a >= std::max(f, s);
    r.v[0] = shown ? dif : kTANoValue;
    r.v[1] = shown ? sig : kTANoValue;
    r.v[2] = shown ? dif - sig : kTANoValue;
    r.v[3] = e1;
    r.v[4] = e2;
    r.v[5] = sig;
  }
  return true;
}

CString CTAIndicator1004::GetOutputName(int k) const {
  CString name, s;
  if (k < 0 || k > 2) return s;
  if (!name.LoadString(UINT(41138 + k))) name.Empty();
  if (k == 0)
    s.Format("%s%d-%d", LPCSTR(name), GetParam(0), GetParam(1));
  else if (k == 1)
    s.Format("%s%d", LPCSTR(name), GetParam(2));
  else
    s = name;
  return s;
}

double CTAIndicator1004::CalcAxisStep(int nPlotHeight, int nTextHeight, double* pMax, double* pMin) const {
  const double m = std::max(std::fabs(*pMax), std::fabs(*pMin));
  int rows = nPlotHeight / (nTextHeight + 2);
  // Makes a positive row count odd: 9 and 10 both become 11, which leaves 11 / 2 + 1 = 6 steps
  // from zero to either end.
  rows += rows <= 0 || rows % 2 != 0 ? 2 : 1;
  const double step = CalcNiceStep(rows / 2 + 1, m, 0);
  *pMax = step * (rows - rows / 2);
  *pMin = -*pMax;
  return step;
}

BOOL CTAIndicator1004::GetRange(int nFirst, int nLast, double* pMax, double* pMin) const {
  if (!CTAIndicator::GetRange(nFirst, nLast, pMax, pMin)) return FALSE;
  double m = std::max(std::fabs(*pMax), std::fabs(*pMin));
  // When all values are zero the range would otherwise have no height.
  if (m <= 0) m = 1;
  *pMax = m;
  *pMin = -m;
  return TRUE;
}
