/*
 * Turns closes into coloured boxes: the calculation stores the close before, the close and a
 * breakout state per bar, and the other methods read these. The state picks the box colour and,
 * compared with the state of the bar before, the text of title and inspector. The vertical range
 * comes from the two closes, which the drawing maps into the plot.
 */
#include "BreakoutIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TAObj.h"

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}

CString CTAIndicator1020::Text(int nID) {
  CString s;
  if (!s.LoadString(UINT(nID))) s.Empty();
  return s;
}

bool TAFormulaBreakout(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int n) {
  if (bars.GetCount() < nCount || nCount <= 0 || int(out.size()) < nCount) return false;
  // A look-back below 1 has no bars before to compare with.
  if (n < 1) return true;
  for (int i = 0; i < nCount; i++) {
    if (bars[i].GetDate() == 0) continue;
    CTAOutputBar& r = out[size_t(i)];
    // Without n bars before it, a bar gets a box of no height and state 3.
    if (i < n) {
      r.v[0] = r.v[1] = bars[i].GetClose();
      r.v[2] = 3;
      continue;
    }
    // The channel's trackers start beyond any price, so none is missed.
    double hh = -kInf, ll = kInf;
    for (int j = 1; j <= n; j++) {
      hh = std::max(hh, double(bars[i - j].GetHigh()));
      ll = std::min(ll, double(bars[i - j].GetLow()));
    }
    const double c = bars[i].GetClose();
    r.v[0] = bars[i - 1].GetClose();
    r.v[1] = c;
    // With n = 2, highs 10 and 12 and lows 8 and 9, a close of 12 gives 1, 8 gives 2 and 10 keeps
    // the state before. That can be 3, so bars after the first n may stay in state 3 until a close
    // reaches an edge of the channel.
    r.v[2] = c >= hh ? 1.0 : c > ll ? out[size_t(i - 1)].v[2] : 2.0;
  }
  return true;
}

CString CTAIndicator1020::GetOutputName(int) const {
  CString s;
  s.Format("%s%d", LPCSTR(GetName()), GetParam(0));
  return s;
}

int CTAIndicator1020::GetBarColor(int nBar) const {
  const CTAOutputBar* p = GetOutputBar(nBar);
  if (!p) return 21;
  const double c = p->v[2];
  return c == 1 ? 28 : c == 2 ? 29 : c == 3 ? 259 : 21;
}

CString CTAIndicator1020::GetStateText(int nBar) const {
  if (nBar < 0 || nBar >= GetOutputBarCount()) return CString();
  const double c = GetValue(nBar, 2), p = nBar > 0 ? GetValue(nBar - 1, 2) : 0;
  if (c == 3) return Text(41169);
  // State 3 must be handled before the comparisons below, where 3 to 2 would read as a turn up, as
  // 2 to 1 does.
  if (p == 3) return Text(c == 1 ? 41192 : c == 2 ? 41193 : 41191);
  if (c < p) return Text(41192);
  if (c > p) return Text(41193);
  return Text(c == 1 ? 41190 : 41191);
}

CString CTAIndicator1020::GetTitle(const CTAObj* pObj) const {
  const int bar = GetTitleBar(pObj);
  return GetOutputName(0) + " " + GetStateText(bar);
}

int CTAIndicator1020::DrawTitle(CDC* pDC, const CTAObj* pObj, int x, int y, int nBar, BOOL bFit) const {
  const CString name = GetOutputName(0), state = GetStateText(nBar);
  const int gap = pDC->GetTextExtent("9", 1).cx / 2;
  if (bFit) {
    pDC->SetTextColor(pObj->GetColor(GetBarColor(nBar)));
    pDC->TextOut(x, y, name);
  }
  x += pDC->GetTextExtent(name, name.GetLength()).cx + gap;
  if (bFit) pDC->TextOut(x, y, state);
  // With bFit off nothing is drawn, but the end position is still measured and returned.
  return x + pDC->GetTextExtent(state, state.GetLength()).cx;
}

BOOL CTAIndicator1020::GetRange(int nFirst, int nLast, double* pMax, double* pMin) const {
  double hi = 0, lo = 0;
  bool any = false;
  for (int i = std::max(0, nFirst); i <= nLast && i < GetOutputBarCount(); i++)
    for (int k = 0; k < 2; k++) {
      // Outputs 0 and 1 only: the state in output 2 is no price.
      const double v = m_out[size_t(i)].v[k];
      if (!IsValidValue(v)) continue;
      if (!any || v > hi) hi = v;
      if (!any || v < lo) lo = v;
      any = true;
    }
  if (!any) return FALSE;
  // A margin the way the price chart widens its range.
  const double span = hi - lo;
  // Closes from 100 to 120 have a span of 20 and a margin of 2, so the range is 98 to 122. A low
  // of 1 with a span of 5 stays 1, as 1 - 2.5 would take the scale below 0 without a negative
  // value to show.
  const double margin = span <= 0 ? std::max(1.0, std::fabs(hi) / 100) : span < 10 ? span * 0.5 : span < 40 ? span * 0.1 : span * 0.03;
  *pMax = std::ceil(hi + margin);
  *pMin = lo - margin >= 0 || lo < 0 ? std::floor(lo - margin) : std::floor(lo);
  return TRUE;
}

void CTAIndicator1020::Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax,
                            double dMin, int nBodyWidth) {
  if (rcPlot.Height() <= 0 || dMax <= dMin) return;
  CRect rc = rcPlot;
  rc.bottom -= 1;
  const COLORREF back = pObj->GetColor(0);
  const int last = std::min(nLast, GetOutputBarCount() - 1);
  // Both edges then map to value 0, and each box becomes one pixel high.
  const bool flat = GetID() == 1031 && dMax - dMin <= 2;
  for (int b = std::max(0, nFirst); b <= last; b++) {
    const double u = m_out[size_t(b)].v[0], w = m_out[size_t(b)].v[1];
    const ZephHistData* bar = pObj->GetBar(b);
    if (!IsValidValue(u) || !IsValidValue(w) || !bar || bar->close <= 0 || bar->open <= 0 || bar->high <= 0 ||
        bar->low <= 0)
      continue;
    const int x = CTAObj::MapBarToX(rc, b, nFirst, nLast);
    const int left = x - nBodyWidth / 2, right = left + std::max(1, nBodyWidth);
    int top = CTAObj::MapValueToY(flat ? 0 : u, rc, dMax, dMin, FALSE);
    int bottom = CTAObj::MapValueToY(flat ? 0 : w, rc, dMax, dMin, FALSE);
    if (top > bottom) std::swap(top, bottom);
    if (top == bottom) bottom++;
    const COLORREF k = pObj->GetColor(GetBarColor(b));
    pDC->FillSolidRect(left, top, right - left, bottom - top, k);
    if (bottom - top > 2 && right - left > 2) {
      // Halfway to the background; the inset of one pixel leaves a border in the full colour.
      const COLORREF mix = RGB((GetRValue(k) + GetRValue(back)) / 2, (GetGValue(k) + GetGValue(back)) / 2,
                               (GetBValue(k) + GetBValue(back)) / 2);
      pDC->FillSolidRect(left + 1, top + 1, right - left - 2, bottom - top - 2, mix);
    }
  }
}
