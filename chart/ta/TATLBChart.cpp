// The three-line-break chart's painting: coordinates, the main chart with its
// price axis and boxes, the sub-chart panes, the time grid and axis.
#include <FrequencyUtility.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "NumFormat.h"
#include "TATLBObj.h"

namespace {

// Maps the held lines to pixels and paints them with their axes. CalcMainChartRange must run
// before DrawMainChart: it leaves the value bounds in m_dMax[0] and m_dMin[0] and, through
// CalcPriceAxisLabels, the labels that DrawPriceAxis prints. Both chart painters refill the grid
// lists through CalcTimeGrid, and DrawTimeAxis prints what the last of them left there.
// CalcTimeAxisLabels builds a separate list, m_timeLabels. Painting and hit testing use the same
// slot arithmetic, so that a mouse position can be matched to a drawn line.
constexpr double kNone = -2147483648.0;
// Returned in place of a row when a value has no position; callers test for it before they draw.
constexpr int kNoY = INT_MIN;

CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

int LineDate(const CTLBLine& l) { return l.nEndTradeDate > 0 ? l.nEndTradeDate : l.nEndDate; }

void DottedVLine(CDC* pDC, int x, int y1, int y2, COLORREF fore, COLORREF back) {
  DrawPatternFill(pDC, x, y1, x, y2, 170, fore, back);
}

}  // namespace

// ---- coordinates

CRect CTATLBObj::GetPlotRect(const CRect& rc, int nReserve) {
  // One pixel on the left, right and bottom stays free for the frame. The reserve is split over
  // both sides with the odd pixel on the right: 5 gives 2 and 3.
  CRect r(rc.left + 1, rc.top, rc.right - 1, rc.bottom - 1);
  if (nReserve > 0) {
    r.left += nReserve / 2;
    r.right -= nReserve - nReserve / 2;
  }
  return r;
}

int CTATLBObj::CalcLineWidth(int nWidth, int nCount) {
  static const int kWidths[] = {3, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41};
  // Runs from the widest down to the first width that fits with 2 pixels of gap per line. For 50
  // lines in 400 pixels, 7 needs 450 and fails, 5 needs 350 and is taken. If none fits, the result
  // is still 3.
  for (int k = int(std::size(kWidths)) - 1; k >= 0; k--)
    if (double(nCount) * (kWidths[k] + 2) < nWidth) return kWidths[k];
  return 3;
}

int CTATLBObj::XOfLine(const CRect& rc, int nIndex, int nFirst, int nLast) {
  if (nFirst < 0 || nLast < 0 || nLast < nFirst) return 0;
  // Whole-pixel slots space the lines evenly and leave the remainder at the right edge. With 400
  // pixels and 50 lines a slot is 8, so the third line is centred 8 * 2.5 = 20 pixels from the
  // left.
  const int slot = (rc.right - rc.left) / (nLast - nFirst + 1);
  return int(slot * (nIndex - nFirst + 0.5) + rc.left);
}

// Upper maps to the top edge and lower to the bottom, so passing them swapped turns the chart
// upside down. With rows 0 to 100 and bounds 200 and 100, the value 150 gives 100 * 50 / 100 +
// 0.5, cut to row 50.
int CTATLBObj::ValueToY(double v, const CRect& rc, double upper, double lower, BOOL bLog) {
  if (bLog) {
    // No point for a value or bound the logarithm cannot take.
    if (v <= 0 || upper <= 0 || lower <= 0) return kNoY;
    v = std::log(v);
    upper = std::log(upper);
    lower = std::log(lower);
  }
  if (upper == lower || !std::isfinite(v)) return kNoY;
  const double y = (rc.bottom - rc.top) * (upper - v) / (upper - lower) + 0.5 + rc.top;
  // The negated comparison catches NaN as well, and the limit keeps the cast to int in range.
  if (!(std::fabs(y) < 1e9)) return kNoY;
  return int(y);
}

// Inverse of ValueToY apart from the rounding: rows 0 to 100 with bounds 200 and 100 turn row 50
// back into 150. Where no value can be computed, the lower bound is returned.
double CTATLBObj::YToValue(const CRect& rc, int y, double upper, double lower, BOOL bLog) {
  if (rc.bottom == rc.top) return lower;
  if (bLog) {
    if (upper <= 0 || lower <= 0) return lower;
    const double l = std::log(lower), u = std::log(upper);
    return std::exp(l + (rc.bottom - y) * (u - l) / (rc.bottom - rc.top));
  }
  return lower + (rc.bottom - y) * (upper - lower) / (rc.bottom - rc.top);
}

int CTATLBObj::XToOffset(const CRect& rc, int x, int nCount) {
  if (nCount <= 0) return 0;
  // Must divide the width as XOfLine does, or hits drift away from the lines. A point 20 pixels
  // in, with slots of 8, gives offset 2; clamping is left to HitTestLine.
  const int slot = (rc.right - rc.left) / nCount;
  return slot > 0 ? int((x - rc.left) / double(slot)) : 0;
}

// ---- fonts

CFontRef* CTATLBObj::GetFontRef(int nRole) const { return m_pData ? m_pData->GetFont(nRole) : nullptr; }

int CTATLBObj::MeasureWidth(CDC* pDC, int nRole, const CString& s) const {
  if (s.IsEmpty()) return 0;
  CFontRef* pFont = GetFontRef(nRole);
  // The role's own font decides the width, whatever is selected in the device context; the
  // context's current font counts only without it.
  if (pFont) return pFont->CalcTextSizeCached(pDC, s).cx;
  return pDC ? pDC->GetTextExtent(s, s.GetLength()).cx : 0;
}

// ---- value range and price axis

CString CTATLBObj::FormatPriceValue(CStockKey* pKey, double dValue, int nDecimals) const {
  const int d = pKey ? pKey->GetDecimalPt() : m_nDecimals;
  CString s;
  s.Format("%f", dValue / std::pow(10.0, d));
  const int dot = s.Find('.');
  // Surplus digits are cut, not rounded: 12345 with 2 decimal places is 123.450000, and asking for
  // 1 decimal gives 123.4.
  if (dot >= 0) s = s.Left(nDecimals > 0 ? std::min(s.GetLength(), dot + 1 + nDecimals) : dot);
  return s;
}

void CTATLBObj::CalcMainChartRange(CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart, int nLast,
                                   double* pUpper, double* pLower, BOOL bReset, BOOL bLog) {
  if (m_lines.empty() || GetHeldCount() == 0 || !pKey || !pKey->IsQuoteValid() || rcChart.IsRectEmpty()) return;
  // Bounds turned inside out cannot contain the lines, so the test further down takes a fresh
  // range.
  if (bReset) {
    m_dMax[0] = -1e8;
    m_dMin[0] = 1e9;
  }
  const int from = m_nFirstVisible, to = std::min(m_nFirstVisible + m_nTotal - 1, GetLineCount() - 1);
  m_dVolMax = -1;
  for (int i = from; i <= to; i++) {
    const CTLBLine& l = m_lines[size_t(i)];
    if (l.nHigh >= 1 && l.nLow >= 1) m_dVolMax = std::max(m_dVolMax, l.dVolume);
    const double top = l.GetValue(0), bottom = l.GetValue(1);
    if (top != kNone) *pUpper = std::max(*pUpper, top);
    // kNone marks a value the line does not have; taken as a number it would drag the lower bound
    // far down.
    if (bottom != kNone) *pLower = std::min(*pLower, bottom);
  }
  const int freq = GetEffectiveFreq(pKey);
  const bool dwm = CFrequencyUtility::IsDWM(freq) || CFrequencyUtility::IsAdjustDWM(freq);
  const int newest = m_instant.empty() ? (m_hist.empty() ? 0 : m_hist.back().date) : m_instant.back().date;
  const int histLast = m_hist.empty() ? 0 : m_hist.back().date;
  // For symbol type 1 on daily, weekly and monthly frequencies, and only when nLast reaches the
  // held count, the range also takes in fields 10 and 11; both must be at least 1 to count.
  if (pKey->GetSymbolType() == 1 && dwm && newest >= histLast && nLast >= GetHeldCount()) {
    const int up = pKey->GetField(10), down = pKey->GetField(11);
    if (up >= 1 && down >= 1) {
      *pUpper = std::max(*pUpper, double(up));
      *pLower = std::min(*pLower, double(down));
    }
  }
  if (*pUpper == -1e8 || *pLower == 1e8) return;
  // The axis stays while the visible lines stay inside it.
  if (!(m_dMax[0] > *pUpper && m_dMin[0] < *pLower)) {
    m_dSavedMax[0] = *pUpper;
    m_dSavedMin[0] = *pLower;
  }
  // The saved bounds have no margin, and CalcPriceAxisLabels adds it on each call; starting from
  // m_dMax and m_dMin instead would widen the axis with every pass. Lines from 1000 to 1100 get an
  // axis of 997 to 1103; a later high of 1102 stays inside, so 1100 is padded to 1103 again.
  double u = m_dSavedMax[0], l = m_dSavedMin[0];
  m_dMax[0] = u;
  m_dMin[0] = l;
  CalcPriceAxisLabels(pKey, pData, rcChart, &u, &l, bLog);
  m_dMax[0] = u;
  m_dMin[0] = l;
  *pUpper = u;
  *pLower = l;
}

void CTATLBObj::CalcPriceAxisLabels(CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart, double* pUpper,
                                    double* pLower, BOOL bLog) {
  m_priceLabels.clear();
  if (!pKey || !pKey->IsQuoteValid()) return;
  CFontRef* pFont = pData ? pData->GetFont(1) : nullptr;
  int H = pFont ? pFont->GetHeight() : 0;
  if (pFont && H <= 0) H = pFont->CalcTextSizeCached(nullptr, "9").cy;
  if (!pFont) {
    // Settings without their fonts: the stock font the chart then draws with.
    CDC dc;
    if (dc.CreateCompatibleDC(nullptr)) {
      CDCFontGuard font(&dc, CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
      H = dc.GetTextExtent("9", 1).cy;
    }
  }
  const int D = pKey->GetDecimalPt();
  const double unit = std::pow(10.0, D);
  const int type = pKey->GetSymbolType();
  double upper = *pUpper, lower = *pLower;
  // The spread at the upper price is the unit of the label step. The clamp comes first because
  // casting a double outside the int range is undefined.
  double T = type == 17 ? pKey->FindSpread(1) : pKey->FindSpread(int(std::max(-2e9, std::min(2e9, upper))));
  // No labels for a font without height (the step would be empty).
  if (H <= 0 || (rcChart.bottom - rcChart.top) / H < 1 || upper == 0 || lower == 0) return;
  if (type == 17 && std::fmod(std::trunc(upper), 10.0) != 0) upper += 10;
  const double S = upper - lower;
  // Narrow ranges get relatively more room: a span of 8 gets a margin of 4, 20 gets 2, 100 gets 3.
  // A span of 0 takes one spread, which keeps the bounds apart for the divisions that follow.
  const double margin = S > 0 ? S * (S < 10 ? 0.5 : S < 40 ? 0.1 : 0.03) : pKey->FindSpread(1);
  upper += margin;
  if (lower - margin >= 0) lower -= margin;
  if (type != 17 && type != 6 && lower / T >= 10000 && lower / unit > 1000) T *= unit;
  // Finds the fewest spreads that leave a text height plus 4 pixels between labels. With a height
  // of 12, a chart 201 pixels high, a spread of 1 and a range of 100, one spread covers 2 pixels,
  // so 16 pixels need a step of 8.
  double step = T * std::ceil((H + 4) / ((rcChart.bottom - rcChart.top - 1) * T / (upper - lower)));
  if (type == 17) step = std::ceil(step / 10) * 10;
  if (!std::isfinite(step)) step = -1;  // a chart one pixel high: no labels
  if (step >= 0) {
    CString t;
    t.Format("%f", step / unit);
    TrimTrailingZeros(&t);
    const int decimals = CountDecimals(t);
    // Kept one higher than the decimals in use; DrawPriceAxis takes the one off again. A step of
    // 50 at 2 decimal places reads 0.5, so its 1 decimal is stored as 2.
    m_nPrecision[0] = decimals + 1;
    if (step > 0) {
      CRect rc = rcChart;
      rc.bottom -= 1;
      const double a = m_bInverted ? lower : upper, b = m_bInverted ? upper : lower;
      // Labels sit on multiples of the step, from the highest one within the upper bound
      // downwards: 1103 with a step of 8 starts at 8 * 137 = 1096.
      for (double v = step * std::trunc(upper / step); v > lower; v -= step) {
        const int y = ValueToY(v, rc, a, b, bLog);
        if (y != kNoY) m_priceLabels.push_back({y, FormatPriceValue(pKey, v, decimals)});
        if (v - step == v || m_priceLabels.size() > 4096) break;  // a step lost in the value's rounding
      }
    }
    m_dMax[0] = upper;
    m_dMin[0] = lower;
  }
  *pUpper = upper;
  *pLower = lower;
}

void CTATLBObj::DrawPriceAxis(CDC* pDC, CStockKey* pKey, const CRect& rcChart, const CRect& rcAxis, BOOL bGrid,
                              double dUpper, double dLower, COLORREF crText, CFont* pFont) {
  if (!pDC || !pKey) return;
  CDCFontGuard font(pDC, pFont);
  const int h = pDC->GetTextExtent("9", 1).cy;
  if (rcChart.Height() < h) return;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(crText);
  CRect prev(0, 0, 0, 0);
  for (const AxisLabel& label : m_priceLabels) {
    // The grid line is drawn before the overlap test, so a label whose text is skipped for overlap
    // keeps its line.
    if (bGrid) DrawPatternFill(pDC, rcChart.left, label.y, rcChart.right, label.y, 170, GetColor(73), GetColor(20));
    CRect rc(rcAxis.left, label.y - h / 2, rcAxis.right, label.y - h / 2 + h);
    CRect meet;
    if (!prev.IsRectEmpty() && meet.IntersectRect(&rc, &prev)) continue;
    prev = rc;
    // Upside down, the labels climb from the bottom, so the first one above the axis ends the
    // pass. Upright, a text reaching below the axis is only skipped.
    if (m_bInverted ? rc.top < rcAxis.top : rcAxis.bottom < rc.bottom) {
      if (m_bInverted) break;
      continue;
    }
    CString text = label.text;
    if (m_bLogScale) {
      // On the log scale the text is worked out from the pixel row, so it states the value where
      // the label stands.
      const double v = YToValue(rcChart, label.y, m_bInverted ? dLower : dUpper, m_bInverted ? dUpper : dLower, TRUE);
      text = FormatPriceValue(pKey, v, m_nPrecision[0] >= 2 ? m_nPrecision[0] - 1 : 0);
    }
    CRect rcText = rc;
    rcText.left += 2;
    pDC->DrawText(text, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
}

// ---- the main chart

void CTATLBObj::DrawChartFrame(CDC* pDC, const CRect& rc, COLORREF cr) {
  if (pDC) pDC->Draw3dRect(&rc, cr, cr);
}

void CTATLBObj::DrawLines(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast, double dUpper, double dLower,
                          int nWidth, BOOL bLog) {
  const COLORREF base = GetColor(0);
  for (int i = std::max(nFirst, 0); i <= nLast && i < GetLineCount(); i++) {
    const CTLBLine& l = m_lines[size_t(i)];
    const double top = l.GetValue(0), bottom = l.GetValue(1), kind = l.GetValue(2);
    // Lines without values and those of kind 3 keep their slot but draw nothing.
    if (top == kNone || bottom == kNone || kind == kNone || int(kind) == 3) continue;
    const int x = XOfLine(rcPlot, i, nFirst, nLast);
    const int y1 = ValueToY(top, rcPlot, dUpper, dLower, bLog), y2 = ValueToY(bottom, rcPlot, dUpper, dLower, bLog);
    if (y1 == kNoY || y2 == kNoY) continue;
    CRect box(x - nWidth / 2, y1, x - nWidth / 2 + nWidth, y2);
    // The inverted chart puts y1 below y2, and the height tests that follow need an ordered box.
    box.NormalizeRect();
    if (box.top == box.bottom) box.bottom += 1;
    const COLORREF c = GetLineColor(i);
    pDC->FillSolidRect(&box, c);
    if (box.Height() > 2 && box.Width() > 2) {
      // The inside in the blend of the scheme's base and the line colour.
      const COLORREF in = RGB((GetRValue(base) + GetRValue(c)) >> 1, (GetGValue(base) + GetGValue(c)) >> 1,
                              (GetBValue(base) + GetBValue(c)) >> 1);
      CRect inner = box;
      inner.DeflateRect(1, 1);
      pDC->FillSolidRect(&inner, in);
    }
  }
}

void CTATLBObj::DrawTLBTitle(CDC* pDC, const CRect& rcChart, int nLast, CFont* pFont) {
  if (!pDC || !m_pData) return;
  CDCFontGuard font(pDC, pFont);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const int h = pDC->GetTextExtent("9", 1).cy;
  CString a;
  a.Format("%s%d", LPCSTR(LoadText(47375)), m_pData->GetTLBParam());
  const COLORREF oldColor = pDC->SetTextColor(GetLineColor(nLast));
  CRect band(rcChart.left, rcChart.top, rcChart.right, rcChart.top + h + 2);
  pDC->DrawText(a, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  band.left += pDC->GetTextExtent(a, a.GetLength()).cx + pDC->GetTextExtent("9", 1).cx;
  const CString status = GetLineStatusText(nLast);
  pDC->DrawText(status, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
}

void CTATLBObj::DrawMainChart(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart,
                              const CRect& rcAxis, const CRect& rcClip, BOOL bVGrid, BOOL bHGrid, int nReserve,
                              int nFirst, int nLast, COLORREF crFrame, CFont* pFont, BOOL bLog) {
  if (!pDC) return;
  const int freq = GetEffectiveFreq(pKey);
  // Cleared ahead of the early return, so DrawTimeAxis finds no labels left from an earlier
  // picture.
  m_gridX.clear();
  m_gridTexts.clear();
  m_gridRects.clear();
  if (!rcChart.IsRectEmpty()) DrawChartFrame(pDC, rcChart, crFrame);
  if (!pKey || !pData || nLast < nFirst || GetHeldCount() == 0) return;
  const CRect plot = GetPlotRect(rcChart, nReserve);
  const int w = CalcLineWidth(plot.Width(), nLast - nFirst + 1);
  // The grid spreads over m_nTotal slots, the lines over nFirst to nLast; they line up when nLast
  // is nFirst + m_nTotal - 1. This runs even when the clip misses the plot, because DrawTimeAxis
  // needs the lists.
  CalcTimeGrid(pDC, pData, plot, freq, nFirst, nFirst + m_nTotal - 1);
  CDCFontGuard font(pDC, pFont);
  CRect meet;
  if (meet.IntersectRect(&plot, &rcClip) && bVGrid)
    for (int x : m_gridX) DottedVLine(pDC, x, plot.top + 1, plot.bottom, GetColor(73), GetColor(20));
  // DrawLines is flipped by these swapped bounds, while DrawPriceAxis takes them unswapped and
  // reads m_bInverted itself.
  const double upper = m_bInverted ? m_dMin[0] : m_dMax[0], lower = m_bInverted ? m_dMax[0] : m_dMin[0];
  if (meet.IntersectRect(&rcChart, &rcClip) || meet.IntersectRect(&rcAxis, &rcClip))
    DrawPriceAxis(pDC, pKey, rcChart, rcAxis, bHGrid, m_dMax[0], m_dMin[0], GetColor(21), pFont);
  if (meet.IntersectRect(&plot, &rcClip)) {
    DrawLines(pDC, plot, nFirst, nLast, upper, lower, w, bLog);
    DrawTLBTitle(pDC, rcChart, std::min(nLast, GetLineCount() - 1), pFont);
  }
}

void CTATLBObj::DrawSubChart(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart,
                             const CRect& rcClip, BOOL bGrid, int nReserve, int nFirst, int nLast, COLORREF crFrame) {
  if (!pDC) return;
  const int freq = GetEffectiveFreq(pKey);
  m_gridX.clear();
  m_gridTexts.clear();
  m_gridRects.clear();
  CRect plot = GetPlotRect(rcChart, nReserve);
  plot.bottom = rcChart.bottom;
  DrawChartFrame(pDC, rcChart, crFrame);
  if (!pKey || nLast < nFirst || GetHeldCount() == 0) return;
  CFontRef* pFont = pData ? pData->GetFont(1) : nullptr;
  CDCFontGuard font(pDC, pFont ? pFont->GetFont() : nullptr);
  // Besides the frame, this pane paints only the vertical grid; the call also refills the lists
  // for DrawTimeAxis.
  CalcTimeGrid(pDC, pData, plot, freq, nFirst, nFirst + m_nTotal - 1);
  CRect meet;
  if (!rcChart.IsRectEmpty() && meet.IntersectRect(&plot, &rcClip) && bGrid)
    for (int x : m_gridX) DottedVLine(pDC, x, plot.top + 1, plot.bottom, GetColor(73), GetColor(20));
}

// ---- the time grid

BOOL CTATLBObj::IsLabelFree(const CRect& rc, const std::vector<CRect>& placed) {
  CRect meet;
  for (const CRect& r : placed)
    if (meet.IntersectRect(&rc, &r)) return FALSE;
  return TRUE;
}

// Tells two refusals apart: *pFits is FALSE when the label would run past the right edge, while
// TRUE with a FALSE return means that another label covers the spot. The callers use this to
// decide whether to try the same period again.
BOOL CTATLBObj::PlaceGridLabel(CDC* pDC, const CRect& rcPlot, int i, int nFirst, int nLast, const CString& text,
                               BOOL* pFits) {
  const int x = XOfLine(rcPlot, i, nFirst, nLast);
  const CRect rc(x, rcPlot.top, x + MeasureWidth(pDC, 1, "99") + MeasureWidth(pDC, 1, text), rcPlot.bottom);
  *pFits = rcPlot.right >= rc.right;
  if (!*pFits || !IsLabelFree(rc, m_gridRects)) return FALSE;
  // The three lists grow together, so one index reaches the position, text and rectangle of a
  // label.
  m_gridX.push_back(x);
  m_gridTexts.push_back(text);
  m_gridRects.push_back(rc);
  return TRUE;
}

void CTATLBObj::AddYearLabels(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast) {
  const int from = std::min(nFirst, GetLineCount() - 1), to = std::min(nLast, GetLineCount() - 1);
  int remembered = 0;
  for (int i = std::max(from, 0); i < to; i++) {
    const int d = m_lines[size_t(i)].nEndDate;
    if (d == 0 || d / 10000 == remembered / 10000) continue;
    CString text;
    text.Format(LoadText(41204), d / 10000, d / 100 % 100);
    BOOL fits = FALSE;
    PlaceGridLabel(pDC, rcPlot, i, nFirst, nLast, text, &fits);
    // A year whose label was covered by another counts as done; one that did not fit is tried
    // again at the next line.
    if (fits) remembered = d;
  }
}

// Walks like AddYearLabels, but by month number. The year labels are already in m_gridRects, so a
// month label that overlaps one is dropped.
void CTATLBObj::AddMonthLabels(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast) {
  const int from = std::min(nFirst, GetLineCount() - 1), to = std::min(nLast, GetLineCount() - 1);
  int remembered = 0;
  for (int i = std::max(from, 0); i < to; i++) {
    const int d = m_lines[size_t(i)].nEndDate;
    if (d == 0 || d / 100 % 100 == remembered / 100 % 100) continue;
    CString text;
    text.Format("%02d/%02d", d / 100 % 100, d % 100);
    BOOL fits = FALSE;
    PlaceGridLabel(pDC, rcPlot, i, nFirst, nLast, text, &fits);
    if (fits) remembered = d;
  }
}

void CTATLBObj::AddMinuteLabels(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast) {
  if (nLast < nFirst && !m_lines.empty()) {
    nFirst = m_nFirstVisible;
    nLast = GetLastVisibleLine();
  }
  int rememberedDate = -1, rememberedTime = -1;
  for (int i = std::max(nFirst, 0); i < nLast && i < GetLineCount(); i++) {
    const CTLBLine& l = m_lines[size_t(i)];
    const int d = l.nEndDate, t = l.nEndTime;
    if (d == 0) continue;
    CString text;
    BOOL fits = FALSE;
    if (d != rememberedDate) {
      text.Format(LoadText(41202), d / 100 % 100, d % 100, t / 10000, t / 100 % 100);
      // The date is remembered only when its label was placed, so later lines of the same day try
      // again. An end time of 93500 prints as 09:35.
      if (PlaceGridLabel(pDC, rcPlot, i, nFirst, nLast, text, &fits)) rememberedDate = d;
    } else if (t / 100 != rememberedTime / 100) {
      text.Format("%02d:%02d", t / 10000, t / 100 % 100);
      PlaceGridLabel(pDC, rcPlot, i, nFirst, nLast, text, &fits);
      if (fits) rememberedTime = t;
    }
  }
}

void CTATLBObj::CalcTimeGrid(CDC* pDC, CKChartModeData*, const CRect& rcPlot, int nFreq, int nFirst, int nLast) {
  m_gridX.clear();
  m_gridTexts.clear();
  m_gridRects.clear();
  if (CFrequencyUtility::IsMin(nFreq)) {
    AddMinuteLabels(pDC, rcPlot, nFirst, nLast);
  } else if (nFreq == 8 || nFreq == 9 || nFreq == 11 || nFreq == 12) {
    // Year labels take their places first.
    AddYearLabels(pDC, rcPlot, nFirst, nLast);
    AddMonthLabels(pDC, rcPlot, nFirst, nLast);
  } else if (nFreq == 10 || nFreq == 13) {
    AddYearLabels(pDC, rcPlot, nFirst, nLast);
  }
}

void CTATLBObj::DrawTimeAxis(CDC* pDC, const CRect& rcAxis, int nReserve, int nFirst, int nLast, COLORREF crText,
                             CFont* pFont) {
  if (!pDC || nLast < nFirst || GetHeldCount() == 0) return;
  CDCFontGuard font(pDC, pFont);
  const int w9 = pDC->GetTextExtent("9", 1).cx;
  const COLORREF oldColor = pDC->SetTextColor(crText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const int right = GetPlotRect(rcAxis, nReserve).right;
  for (size_t i = 0; i < m_gridTexts.size() && i < m_gridX.size(); i++) {
    const CString& text = m_gridTexts[i];
    const int h = pDC->GetTextExtent(text, text.GetLength()).cy;
    const int x = m_gridX[i];
    pDC->FillSolidRect(x, rcAxis.top, 1, h / 2, crText);
    // The text starts half a digit left of its tick and 2 pixels below it.
    CRect rc(x - w9 / 2, rcAxis.top + h / 2 + 2, right, rcAxis.top + h / 2 + 2 + h);
    pDC->DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
}

// ---- the time labels of the layout pass

int CTATLBObj::CountTimeBreaks(int nFreq) const {
  // Counts the changes per level: months, days, hours, then half hours, quarters, five-minute
  // marks and minutes. The result is the coarsest level with more than 2 changes. Four days within
  // one month give 1 month and 4 days, so mode 1.
  int c[7] = {};
  int prev = -1, hour = -1, m30 = -1, m15 = -1, m5 = -1, minute = -1;
  for (int i = std::max(m_nFirstVisible, 0); i < GetLineCount(); i++) {
    const CTLBLine& l = m_lines[size_t(i)];
    const int d = LineDate(l), t = l.nEndTime;
    if (d <= 0) continue;
    const int m = t / 100 % 100;
    if (d != prev) {
      c[1]++;
      if (d / 100 != prev / 100) c[0]++;
      prev = d;
      // A new date restarts the time trackers, so its first time is not counted as a change.
      hour = t / 10000;
      m30 = m15 = m5 = minute = m;
      continue;
    }
    if (t == -1) continue;
    if (t / 10000 != hour) {
      hour = t / 10000;
      c[2]++;
    }
    if (m % 30 == 0 && m != m30) {
      m30 = m;
      c[3]++;
    }
    if (m % 15 == 0 && m != m15) {
      m15 = m;
      c[4]++;
    }
    if (m % 5 == 0 && m != m5) {
      m5 = m;
      c[5]++;
    }
    if (m != minute) {
      minute = m;
      c[6]++;
    }
  }
  for (int k = 0; k < 7; k++)
    if (c[k] > 2) return k;
  const bool days = CFrequencyUtility::IsDWM(nFreq) || CFrequencyUtility::IsAdjustDWM(nFreq) ||
                    CFrequencyUtility::IsOther(nFreq);
  return days ? 1 : 6;
}

CString CTATLBObj::FormatTimeLabel(const CTLBLine& line, BOOL bNewDate, int nMode) {
  const int d = LineDate(line), t = line.nEndTime;
  CString s;
  // For 20240305 and 93500, mode 0 gives 2024/03, mode 1 gives 3/05, and modes 2 to 6 give 09:35,
  // with 3/05 in front on a new date.
  if (nMode == 0) s.Format("%d/%02d", d / 10000, d / 100 % 100);
  else if (nMode == 1) s.Format("%d/%02d", d / 100 % 100, d % 100);
  else if (nMode >= 2 && nMode <= 6) {
    if (bNewDate) s.Format("%d/%02d  %02d:%02d", d / 100 % 100, d % 100, t / 10000, t / 100 % 100);
    else s.Format("%02d:%02d", t / 10000, t / 100 % 100);
  }
  return s;
}

int CTATLBObj::CalcTimeAxisLabels(CDC* pDC, CStockKey* pKey, CKChartModeData*, const CRect& rcChart,
                                  const CRect& rcTimeAxis, int nReserve, BOOL bRecount) {
  if (GetHeldCount() == 0) return 0;
  m_timeLabels.clear();
  const CRect plot = GetPlotRect(rcChart, nReserve);
  if (m_lines.empty()) return 0;
  const int first = m_nFirstVisible, last = first + m_nTotal - 1;
  // The level is kept between calls unless a recount is asked for, so the labels keep their form
  // while the view moves.
  if (bRecount || m_nTimeLabelMode < 0) m_nTimeLabelMode = CountTimeBreaks(GetEffectiveFreq(pKey));
  const int mode = m_nTimeLabelMode;
  const int w9 = MeasureWidth(pDC, 1, "9");
  int D = -1, T = -1, prevWidth = 0;
  BOOL seenNewDate = FALSE;
  for (int i = std::max(first, 0); i <= last && i < GetLineCount(); i++) {
    const CTLBLine& l = m_lines[size_t(i)];
    const int d = LineDate(l), t = l.nEndTime;
    if (d == 0 || d == INT_MIN) continue;
    bool label = false, newDate = false;
    const bool sameDate = d == D;
    switch (mode) {
      case 0: label = d / 100 != D / 100; D = d; break;
      case 1: label = d % 100 != D % 100; D = d; break;
      case 2:
        if (sameDate) {
          label = t / 10000 != T / 10000;
          T = t;
        } else {
          D = d;
          T = t;
          label = newDate = true;
        }
        break;
      case 3:
        if (sameDate) {
          label = t / 100 % 100 % 30 == 0;
          T = t;
        } else if (t != 0) {
          // Reached only with a time other than 0; a line at 0 is passed over, and the next line
          // of that day may open the date.
          D = d;
          T = t;
          label = newDate = true;
        }
        break;
      case 4:
      case 5:
      case 6:
        if (sameDate) {
          const int m = t / 100 % 100;
          label = (mode == 6 || m % (mode == 4 ? 15 : 5) == 0) && m != T / 100 % 100;
          // T holds the last labelled time, not that of the last line, so several lines within one
          // minute give one label.
          if (label) T = t;
        } else {
          D = d;
          T = t;
          label = newDate = true;
        }
        break;
      default: break;
    }
    if (!label) continue;
    // The first label carries the date; the pass turns new-date at the first real one.
    if (newDate) seenNewDate = TRUE;
    const int x = XOfLine(plot, i, first, last);
    const CString text = FormatTimeLabel(l, newDate || m_timeLabels.empty(), mode);
    const int width = MeasureWidth(pDC, 1, text);
    if (x + width > rcTimeAxis.right) break;
    // A label needs a digit's gap after the one before: with that one at 100, 40 wide, and a digit
    // of 6, the next must lie beyond 146.
    if (m_timeLabels.empty() || m_timeLabels.back().x + w9 + prevWidth < x) {
      m_timeLabels.push_back({x, text, seenNewDate});
      prevWidth = width;
    } else if (seenNewDate && !m_timeLabels.back().bNewDate) {
      // When two collide, a label from a new date onwards replaces one set before any new date was
      // seen.
      m_timeLabels.back() = {x, text, seenNewDate};
      prevWidth = width;
    }
  }
  return 1;
}

// ---- queries of the window

int CTATLBObj::HitTestLine(const CRect& rcChart, int nReserve, int x, BOOL* pPastEnd) const {
  const int used = GetUsedCount();
  if (pPastEnd) *pPastEnd = FALSE;
  if (m_lines.empty() || used == 0 || m_nTotal == 0) return -1;
  const CRect plot = GetPlotRect(rcChart, nReserve);
  // Slots are counted over m_nTotal, though only the first GetUsedCount() of them hold lines. With
  // 30 of 50 in use, offset 35 is pulled back to 29 and reported as past the end.
  int offset = x > plot.right ? used : x < plot.left ? 0 : XToOffset(plot, x, m_nTotal);
  if (offset > used - 1) {
    offset = used - 1;
    if (pPastEnd) *pPastEnd = TRUE;
  }
  offset = std::max(offset, 0);
  return std::min(m_nFirstVisible + offset, GetLineCount() - 1);
}

CRect CTATLBObj::CalcLastLineRect(const CRect& rcChart, int nReserve) const {
  const CRect plot = GetPlotRect(rcChart, nReserve);
  const int used = GetUsedCount();
  const int w = CalcLineWidth(plot.Width(), std::max(1, used));
  CRect out = rcChart;
  // Runs from the third used slot from the end to the right edge of the chart: with 10 in use it
  // starts at slot 7. With fewer than 2 the whole chart is returned.
  if (used >= 2 && m_nTotal > 0) out.left = XOfLine(plot, used == 2 ? 0 : used - 3, 0, m_nTotal - 1) - w / 2;
  return out;
}

BOOL CTATLBObj::GetLinesRect(const CRect& rcChart, int nReserve, CRect* pOut) const {
  if (GetHeldCount() == 0 || m_nTotal == 0 || !pOut) return FALSE;
  const CRect plot = GetPlotRect(rcChart, nReserve);
  *pOut = rcChart;
  // Left and right are the centres of the first and last used lines, not their outer edges; top
  // and bottom stay the chart's.
  pOut->left = XOfLine(plot, 0, 0, m_nTotal - 1);
  pOut->right = XOfLine(plot, GetUsedCount() - 1, 0, m_nTotal - 1);
  return TRUE;
}
