/*
 * Computes a stop level that trails the trend and changes sides once the price touches it, then
 * marks the levels on the chart. TAFormulaSAR walks forward from bar 0 and reads each bar's
 * starting state back from the output record of an earlier bar. Value 4 must therefore hold the
 * no-value marker before the pass, or a skipped bar would be taken for state. Draw reads value 0
 * alone.
 */
#include "StopReverseOverlay.h"

#include <algorithm>

#include "DCPenGuard.h"
#include "TAObj.h"

bool TAFormulaSAR(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  // All three end up in thousandths: parameters 2, 2 and 2 give 20, 20 and 200, that is 0.020,
  // 0.020 and 0.200.
  const int af0 = (p.size() > 0 ? p[0] : 0) * 10, step = (p.size() > 1 ? p[1] : 0) * 10,
            afMax = (p.size() > 2 ? p[2] : 0) * 100;
  const int n = std::min(nCount, int(out.size()));
  for (int i = 0; i < n; i++) {
    if (!IsUsableBar(&b[i])) continue;
    const double h = b[i].GetHigh(), l = b[i].GetLow();
    double level, base, af, ep, dir;
    if (i == 0) {
      if (n < 2 || !IsUsableBar(&b[1])) continue;
      // Equal highs count as a falling start, with the stop at bar 0's high.
      dir = b[1].GetHigh() > b[0].GetHigh() ? 1.0 : -1.0;
      level = dir > 0 ? l : h;
      ep = dir > 0 ? h : l;
      base = level;
      af = af0;
    } else {
      // The state carries across an undated bar from the nearest bar with one.
      int j = i - 1;
      while (j >= 0 && out[size_t(j)].v[4] == kTANoValue) j--;
      if (j < 0) continue;
      const CTAOutputBar& s = out[size_t(j)];
      base = s.v[1];
      af = s.v[2];
      ep = s.v[3];
      dir = s.v[4];
      // With base 1000, extreme 1100 and af 20 the level is 100 * 20 * 0.001 + 1000 = 1002.
      level = (ep - base) * af * 0.001 + base;
      auto advance = [&] { af = af < afMax ? af + step : afMax; };
      if (dir > 0) {
        if (h > ep) {
          ep = h;
          advance();
        }
        base = level;
        // A touch is enough to turn. The touched level is still this bar's output; the next one
        // starts from the old extreme, which may be this bar's own high.
        if (l <= level) {
          base = ep;
          ep = l;
          af = af0;
          dir = -1;
        }
      } else {
        if (l < ep) {
          ep = l;
          advance();
        }
        base = level;
        if (h >= level) {
          base = ep;
          ep = h;
          af = af0;
          dir = 1;
        }
      }
    }
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = level;
    r.v[1] = base;
    r.v[2] = af;
    r.v[3] = ep;
    r.v[4] = dir;
  }
  return true;
}

CString CTAIndicator3010::GetOutputName(int) const {
  CString name, s;
  if (!name.LoadString(41179)) name.Empty();
  s.Format("%s(%.3f, %.3f, %.3f)", LPCSTR(name), GetParam(0) * double(0.01f), GetParam(1) * double(0.01f),
           GetParam(2) * double(0.1f));
  return s;
}

void CTAIndicator3010::Draw(CDC* pDC, const CTAObj* pObj, const CRect& rc, int nFirst, int nLast, double dMax,
                            double dMin, int) {
  if (rc.Height() <= 0 || dMax <= dMin) return;
  const bool log = pObj->IsLogScale();
  // Swapped bounds turn the axis over without a second mapping.
  const double yMax = pObj->IsInverted() ? dMin : dMax, yMin = pObj->IsInverted() ? dMax : dMin;
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, pObj->GetColor(GetLineColor(0)));
  CDCPenGuard guard(pDC, &pen);
  for (int i = std::max(0, nFirst); i <= nLast && i < GetOutputBarCount(); i++) {
    const double v = GetValue(i, 0);
    if (!IsValidValue(v) || (log && v <= 0)) continue;
    const int x = CTAObj::MapBarToX(rc, i, nFirst, nLast);
    const int y = CTAObj::MapValueToY(v, rc, yMax, yMin, log);
    if (y < rc.top || y >= rc.bottom) continue;
    pDC->MoveTo(x - 1, y);
    // LineTo leaves out its end point, so each arm covers three pixels.
    pDC->LineTo(x + 2, y);
    pDC->MoveTo(x, y - 1);
    pDC->LineTo(x, y + 2);
  }
}
