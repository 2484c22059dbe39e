/*
 * Computes the volume and two moving averages, then draws them as columns and lines on a scale
 * that starts at zero. TAFormulaVolumeMA stores the window sums beside the averages in each output
 * bar, so a later call for a range of bars can continue from the bar before it. GetRange and Draw
 * only read these stored values.
 */
#include "VolumeIndicator.h"

#include <algorithm>

#include "TAObj.h"

// Works on bars nFirst up to but not including nEnd, clipped to the bars and the output. An
// unusable bar is skipped and keeps what its output held.
bool TAFormulaVolumeMA(const CTABarArray& b, int nCount, CTAOutputSeries& out,
                       const std::vector<int>& p, int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  for (int i = nFirst; i < nEnd; i++) {
    if (!IsUsableBar(&b[i])) continue;
    CTAOutputBar& r = out[size_t(i)];
    for (int k = 0; k < 3; k++) {
      const int L = k < int(p.size()) ? p[size_t(k)] : 0;
      if (L == 0) {
        r.v[k] = r.v[k + 3] = 0.0;  // that average is left out
        continue;
      }
      if (L < 0) continue;
      const double prev = i > 0 ? out[size_t(i - 1)].v[k + 3] : kTANoValue;
      double sum;
      if (i > 0 && prev != kTANoValue) {
        // With L = 3 and volumes 10, 20, 30, 40, bar 3 takes the 60 of bar 2, adds 40 and drops
        // 10, so the sum is 90 and the average 30. While i < L nothing has left the window.
        sum = prev + b[i].GetVolume() - (i >= L ? b[i - L].GetVolume() : 0.0);
      } else {
        // No state before: the window summed afresh.
        sum = 0;
        for (int j = std::max(0, i - L + 1); j <= i; j++) sum += b[j].GetVolume();
      }
      // The average waits for a full window, but the sum is stored from the start because the next
      // bar builds on it.
      r.v[k] = i >= L - 1 ? sum / L : kTANoValue;
      r.v[k + 3] = sum;
    }
  }
  return true;
}

// The leading 1 makes slot 0 a one-bar average, which is the volume itself, so the formula needs
// no special case for it.
CTAIndicator2001::CTAIndicator2001(const std::vector<int>& params)
    : CTAIndicator(2001, {1, params.size() > 0 ? params[0] : 0, params.size() > 1 ? params[1] : 0}) {}

CString CTAIndicator2001::GetOutputName(int k) const {
  CString s;
  if (k == 0) {
    if (!s.LoadString(44122)) s.Empty();
  } else if (k < 3 && GetParam(k) != 0) {
    CString prefix;
    if (!prefix.LoadString(41172)) prefix.Empty();
    s.Format("%s%d", LPCSTR(prefix), GetParam(k));
  }
  return s;
}

int CTAIndicator2001::GetColumnColor(const ZephHistData* b, int nCount, int i) const {
  if (!b || i <= 0 || i >= nCount) return 21;
  const int c = b[i].close, p = b[i - 1].close;
  if (c == INT32_MIN || p == INT32_MIN) return 21;
  return c < p ? 29 : c > p ? 28 : 21;
}

BOOL CTAIndicator2001::GetRange(int nFirst, int nLast, double* pMax, double* pMin) const {
  if (!CTAIndicator::GetRange(nFirst, nLast, pMax, pMin)) return FALSE;
  *pMin = 0;  // every column rises from zero
  // Without any volume the maximum would equal the minimum, and Draw returns early on such an
  // empty scale.
  if (*pMax <= 0) *pMax = 1;
  return TRUE;
}

void CTAIndicator2001::Draw(CDC* pDC, const CTAObj* pObj, const CRect& rc, int nFirst, int nLast, double dMax,
                            double dMin, int w) {
  if (rc.Height() <= 0 || dMax <= dMin) return;
  const int last = std::min(nLast, GetOutputBarCount() - 1);
  double largest = 0;
  for (int i = std::max(0, nFirst); i <= last; i++) {
    // An output bar without a date ends the columns; bars after it are not drawn.
    if (m_out[size_t(i)].GetDate() == 0) break;
    const double v = m_out[size_t(i)].v[0];
    if (!IsValidValue(v) || v <= 0) continue;
    largest = std::max(largest, v);
    const int x = CTAObj::MapBarToX(rc, i, nFirst, nLast);
    const int y = std::max(int(rc.top), CTAObj::MapValueToY(v, rc, dMax, dMin, FALSE));
    // A column of a nonzero volume is a pixel high at least.
    const int top = std::min(y, int(rc.bottom) - 1);
    pDC->FillSolidRect(x - w / 2, top, w, rc.bottom - top, pObj->GetColor(GetColumnColor(pObj->GetBar(0), pObj->GetDataCount(), i)));
  }
  if (largest <= 0) return;
  for (int k = 1; k < 3; k++) {
    std::vector<int> bars;
    std::vector<double> values;
    for (int i = std::max(0, nFirst); i <= last; i++) {
      const double v = m_out[size_t(i)].v[k];
      // A left-out average is stored as 0, which IsValidValue accepts, so the parameter must be
      // tested too or a line would run along the bottom.
      if (!IsValidValue(v) || GetParam(k) == 0) continue;
      bars.push_back(i);
      values.push_back(v);
    }
    DrawPolyline(pDC, rc, bars, values, nFirst, nLast, dMax, dMin, pObj->GetColor(GetLineColor(k)), 1, false);
  }
}

CString CTAIndicator2001::FormatValue(const CTAObj*, double v) const {
  if (!IsValidValue(v)) return "--";
  CString s;
  s.Format("%.0f", v);
  return s;
}

double CTAIndicator2001::GetAxisUnit(const CTAObj*, double dMax) const {
  // A maximum of 250,000 gives a unit of 1,000, while 99,999 still gives 1.
  return dMax >= 1e8 ? 1e6 : dMax >= 1e5 ? 1e3 : 1.0;
}
