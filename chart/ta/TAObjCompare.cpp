// The comparison chart's grid, axes and crosshair tags: a second symbol's
// values over the (date, time) slots of a reference symbol.
#include <FrequencyUtility.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "TAObj.h"

namespace {

// Turns prices held as whole numbers scaled by their decimals into axis labels, crosshair tags and
// high and low labels, positioned through MapYToValue, MapValueToY and MapBarToX. MatchCompareBars
// supplies the (slot, bar) pairs. DrawCompareLabels chains the label work: FindCompareHighLowBars
// picks the bars, PrepareCompareLabels places their text, then it paints. The value range has to
// be known first; CalcCompareValueRange can build it up over several calls. EnsureWindowSeries
// stands apart: it resizes or refills the model's own bar block.
CString FormatPrice(double dValue, int nDecimals) {
  CString text;
  const int d = std::max(0, nDecimals);
  text.Format("%.*f", d, dValue / std::pow(10.0, d));
  return text;
}

bool IsIntraday(int nFreq) { return CFrequencyUtility::IsMin(nFreq) || CFrequencyUtility::IsTick(nFreq); }

}  // namespace

void CTAObj::DrawTimeMarks(CDC* pDC, const std::vector<TimeMark>& marks, const CRect& rcAxis,
                                 CFont* pFont) const {
  if (!pDC || rcAxis.Height() <= 0) return;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  // FillSolidRect leaves its colour behind as the background colour, so the mode must be
  // transparent or each text would sit on a box of the tick's colour.
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetColor(21));
  for (const TimeMark& m : marks) {
    pDC->FillSolidRect(m.x, rcAxis.top, 1, 3, GetColor(21));
    pDC->TextOut(m.x + 2, rcAxis.top + 1, m.text);
  }
  if (pOld) pDC->SelectObject(pOld);
}

std::vector<int> CTAObj::GetValueLabelRows(const CRect& rcPlot, double dMax, double dMin, BOOL bLog) const {
  std::vector<int> rows;
  // Only the pixel row of each step is kept; DrawCompareAxisLabels works the value out again from
  // the row, so rows taken from another scale can be labelled too.
  for (const auto& step : CalcValueSteps(rcPlot, dMax, dMin, bLog, m_bInverted, nullptr)) rows.push_back(step.second);
  return rows;
}

void CTAObj::DrawCompareValueAxis(CDC* pDC, const CRect& rcPlot, const CRect& rcAxis, BOOL bGrid, CFont* pFont,
                                  double dMax, double dMin, int nDecimals, BOOL bLog) const {
  // Rows come from this range's own steps, unlike DrawCompareValueAxisAt, which labels the rows it
  // is handed and uses another colour.
  DrawCompareAxisLabels(pDC, rcPlot, rcAxis, bGrid, pFont, GetValueLabelRows(rcPlot, dMax, dMin, bLog), dMax, dMin,
                        nDecimals, bLog, GetColor(223));
}

void CTAObj::DrawCompareValueAxisAt(CDC* pDC, const CRect& rcPlot, const CRect& rcAxis, BOOL bGrid, CFont* pFont,
                                    const std::vector<int>& rows, double dMax, double dMin, int nDecimals,
                                    BOOL bLog) const {
  DrawCompareAxisLabels(pDC, rcPlot, rcAxis, bGrid, pFont, rows, dMax, dMin, nDecimals, bLog, GetColor(222));
}

void CTAObj::DrawCompareAxisLabels(CDC* pDC, const CRect& rcPlot, const CRect& rcAxis, BOOL bGrid, CFont* pFont,
                                   const std::vector<int>& rows, double dMax, double dMin, int nDecimals, BOOL bLog,
                                   COLORREF color) const {
  // Written as !(dMax > dMin) so that a NaN bound is turned away along with an empty or reversed
  // range.
  if (!pDC || rcPlot.Height() <= 0 || !(dMax > dMin)) return;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int line = pDC->GetTextExtent("9", 1).cy;
  if (rcPlot.Height() >= line && line > 0) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(color);
    // The top of the plot shows the larger value unless the chart is upside down.
    const double top = m_bInverted ? dMin : dMax, bottom = m_bInverted ? dMax : dMin;
    // INT_MIN means that no label has been drawn yet, so the first one skips the overlap test.
    int lastTop = INT_MIN, lastBottom = INT_MIN;
    for (int y : rows) {
      // The grid line comes before the label tests: a row whose label is dropped still gets its
      // line.
      if (bGrid) DrawPatternFill(pDC, rcPlot.left, y, rcPlot.right, y, 0xAA, GetColor(73), GetColor(20));
      // One text line centred on the row: with a line of 13 pixels, row 100 gives 94 to 107.
      CRect rc(rcAxis.left, y - line / 2, rcAxis.right, y - line / 2 + line);
      if (rc.top < rcAxis.top || rc.bottom > rcAxis.bottom) continue;  // past the axis
      // Compared with the last label drawn, not the last row. After 94 to 107, row 108 (102 to
      // 115) is dropped, while row 113 (107 to 120) only touches and is drawn.
      if (lastTop != INT_MIN && rc.top < lastBottom && rc.bottom > lastTop) continue;
      lastTop = rc.top;
      lastBottom = rc.bottom;
      const double v = MapYToValue(rcPlot, y, top, bottom, bLog);
      const CString text = FormatPrice(v, nDecimals);
      // Right-aligns the text by moving the left edge; text wider than the axis starts at the
      // axis's left edge instead of running out over the plot.
      rc.left = std::max(static_cast<int>(rcAxis.left), static_cast<int>(rc.right) - pDC->GetTextExtent(text).cx);
      pDC->DrawText(text, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  if (pOld) pDC->SelectObject(pOld);
}

CString CTAObj::FormatCursorValue(const CRect& rcPlot, int y, double dMax, double dMin, int nDecimals,
                                  BOOL bLog) const {
  // The same swap as in DrawCompareAxisLabels, so the crosshair reads the value the axis shows at
  // that row.
  const double top = m_bInverted ? dMin : dMax, bottom = m_bInverted ? dMax : dMin;
  return FormatPrice(MapYToValue(rcPlot, y, top, bottom, bLog), nDecimals);
}

BOOL CTAObj::CalcCompareCursorTags(const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                                   const CRect& rcPlot, int nFirst, int nLast, int nFreq, CPoint pt, double dMax,
                                   double dMin, int nDecimals, BOOL bLog, const CRect& rcValueAxis,
                                   const CRect& rcTimeAxis, CompareTags* pOut) const {
  // Every refusal comes before the first write to pOut, so on FALSE the caller's tags keep their
  // old contents.
  if (!pOut || nFirst < 0 || nLast < nFirst || !rcPlot.PtInRect(pt) || !(dMax > dMin)) return FALSE;
  const int slot = nFirst + MapXToSlot(rcPlot, pt.x, nLast - nFirst + 1);
  // The slot count comes from the window, which may reach past the reference's last record; such
  // slots have no date to show.
  if (slot < nFirst || slot > nLast || slot >= static_cast<int>(ref.size())) return FALSE;
  const DateTime& at = ref[size_t(slot)];
  if (at.date <= 0) return FALSE;
  pOut->nSlot = slot;
  pOut->strValue = FormatCursorValue(rcPlot, pt.y, dMax, dMin, nDecimals, bLog);
  // Dates are packed as yyyymmdd: 20240315 / 10000 is 2024, / 100 % 100 is 3 and % 100 is 15,
  // giving 2024/03/15.
  pOut->strDate.Format("%04d/%02d/%02d", at.date / 10000, at.date / 100 % 100, at.date % 100);
  if (IsIntraday(nFreq)) {
    CString time;
    // Times are packed as hhmmss: 93000 gives 9 and 30, shown as 09:30; the seconds are dropped.
    time.Format(" %02d:%02d", at.time / 10000, at.time / 100 % 100);
    pOut->strDate += time;
  }
  pOut->ptValue = CPoint(rcValueAxis.left, pt.y);
  // The date tag takes its x from the slot and not from the pointer, so it snaps to the bar; the
  // value tag follows the pointer's y.
  pOut->ptDate = CPoint(MapBarToX(rcPlot, slot, nFirst, nLast), rcTimeAxis.top);
  // The compared bar of that slot's period, found by its date and time.
  pOut->nBar = -1;
  // nBar stays -1 when the compared symbol has no bar for this slot; the tags are still valid and
  // the result is TRUE.
  for (const auto& [s, b] : MatchCompareBars(bars, ref, slot, slot, nFreq))
    if (s == slot) pOut->nBar = b;
  return TRUE;
}

BOOL CTAObj::FindCompareHighLowBars(const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                                    int nFirst, int nLast, int nFreq, int* pHigh, int* pLow) {
  int hi = -1, lo = -1;
  for (const auto& [slot, b] : MatchCompareBars(bars, ref, nFirst, nLast, nFreq)) {
    const int close = bars[size_t(b)].close;
    // Works on closes, not on the bars' highs and lows. With >= and <= a tie goes to the later
    // match: closes 10, 12, 12 pick the third bar as the high.
    if (hi < 0 || close >= bars[size_t(hi)].close) hi = b;
    if (lo < 0 || close <= bars[size_t(lo)].close) lo = b;
  }
  // Both outputs are written even when nothing matched; they are then -1 and the result is FALSE.
  if (pHigh) *pHigh = hi;
  if (pLow) *pLow = lo;
  return hi >= 0;
}

BOOL CTAObj::PrepareCompareLabels(CDC* pDC, const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                                  const CRect& rc, int nMargin, int nFirst, int nLast, int nFreq, int nHighBar,
                                  int nLowBar, double dMax, double dMin, BOOL bLog, int nDecimals, CFont* pFont,
                                  CRect* pHigh, CRect* pLow) const {
  if (!pDC || !pHigh || !pLow) return FALSE;
  pHigh->SetRectEmpty();
  pLow->SetRectEmpty();
  // The plot the line is drawn in (DrawCompareLine's).
  CRect plot = rc;
  // An odd margin puts its extra pixel on the right: 5 takes 1 + 2 = 3 from the left and 1 + 3 = 4
  // from the right.
  plot.left += 1 + nMargin / 2;
  plot.right -= 1 + (nMargin - nMargin / 2);
  int slots[2] = {-1, -1};
  for (const auto& [slot, b] : MatchCompareBars(bars, ref, nFirst, nLast, nFreq)) {
    // Two separate tests, because one bar can be both high and low, as when a single bar matches.
    if (b == nHighBar) slots[0] = slot;
    if (b == nLowBar) slots[1] = slot;
  }
  if (slots[0] < 0 || slots[1] < 0) return FALSE;
  CDCFontGuard font(pDC, pFont);
  for (int k = 0; k < 2; k++) {
    const ZephHistData& bar = bars[size_t(k == 0 ? nHighBar : nLowBar)];
    const CString text = FormatPrice(bar.close, nDecimals);
    const CSize sz = pDC->GetTextExtent(text);
    // Also guards the clamps below: std::clamp needs its lower bound not above its upper one,
    // which fails for text larger than the plot.
    if (sz.cx > plot.Width() || sz.cy > plot.Height()) return FALSE;
    const int x = MapBarToX(plot, slots[k], nFirst, nLast);
    // dMax and dMin are here the values at the plot's top and bottom; DrawCompareLabels has
    // already swapped them for an inverted chart, so they must not be swapped again.
    const int y = MapValueToY(bar.close, plot, dMax, dMin, bLog);
    // The high's label goes above its point and the low's below; inverted, the two sides change
    // places.
    const bool above = (k == 0) != m_bInverted;
    const int left = std::clamp(x - static_cast<int>(sz.cx) / 2, static_cast<int>(plot.left),
                                static_cast<int>(plot.right - sz.cx));
    const int top = std::clamp(above ? y - 2 - static_cast<int>(sz.cy) : y + 2, static_cast<int>(plot.top),
                               static_cast<int>(plot.bottom - sz.cy));
    (k == 0 ? pHigh : pLow)->SetRect(left, top, left + sz.cx, top + sz.cy);
  }
  return TRUE;
}

BOOL CTAObj::DrawCompareLabels(CDC* pDC, const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                               const CRect& rc, int nMargin, int nFirst, int nLast, int nFreq, double dMax,
                               double dMin, int nDecimals, CFont* pFont, BOOL bSecond,
                               const std::vector<CRect>* pAvoid, CRect* pHigh, CRect* pLow, int* pHidden) const {
  if (pHidden) *pHidden = 0;
  int hi = -1, lo = -1;
  CRect rcHigh, rcLow;
  // Upside down the top of the plot is the lowest value.
  const double top = m_bInverted ? dMin : dMax, bottom = m_bInverted ? dMax : dMin;
  if (!FindCompareHighLowBars(bars, ref, nFirst, nLast, nFreq, &hi, &lo) ||
      !PrepareCompareLabels(pDC, bars, ref, rc, nMargin, nFirst, nLast, nFreq, hi, lo, top, bottom, m_bLogScale,
                            nDecimals, pFont, &rcHigh, &rcLow))
    return FALSE;
  // The rectangles are handed out before the overlap test, so a label that ends up hidden still
  // reports its place.
  if (pHigh) *pHigh = rcHigh;
  if (pLow) *pLow = rcLow;
  CDCFontGuard font(pDC, pFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetColor(bSecond ? 222 : 223));
  // Bit 1 stands for the high and bit 2 for the low, so *pHidden is 3 when both are covered; the
  // result is TRUE even then.
  int bit = 1;
  for (const auto& [rcText, b] : {std::pair{rcHigh, hi}, std::pair{rcLow, lo}}) {
    CRect r = rcText, meet;
    const bool covered = pAvoid && std::any_of(pAvoid->begin(), pAvoid->end(), [&](const CRect& a) {
                           return meet.IntersectRect(&a, &rcText) != FALSE;
                         });
    if (covered && pHidden) *pHidden |= bit;
    bit <<= 1;
    if (covered) continue;
    pDC->DrawText(FormatPrice(bars[size_t(b)].close, nDecimals), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  return TRUE;
}

BOOL CTAObj::CalcCompareValueRange(const std::vector<ZephHistData>& bars, CStockKey* pKey, int nFreq,
                                   BOOL bNewestShown, BOOL bReset, double* pMax, double* pMin) {
  if (!pMax || !pMin) return FALSE;
  // The pair -1e8 and 1e8 marks an empty range. Without bReset, pMax and pMin are inputs as well,
  // carrying the range of earlier calls.
  if (bReset) *pMax = -1e8, *pMin = 1e8;
  double hi = -1e8, lo = 1e8;
  const BOOL ranged = CalcCompareValueRange(bars, &hi, &lo);
  const int up = pKey ? pKey->GetField(10) : 0, down = pKey ? pKey->GetField(11) : 0;
  const bool dwm = CFrequencyUtility::IsDWM(nFreq) || CFrequencyUtility::IsAdjustDWM(nFreq);
  const bool limits = pKey && up > 0 && down > 0 && up != kStockNoValue && down != kStockNoValue;
  // The limits widen the range only when the newest bar is in view and belongs to the current
  // trading day or later.
  if (ranged && limits && bNewestShown && dwm && pKey->GetSymbolType() == 1 && !bars.empty() &&
      bars.back().date >= pKey->GetTradingDate()) {
    hi = std::max(hi, static_cast<double>(up));
    lo = std::min(lo, static_cast<double>(down));
  }
  // A kept 100 to 120 and a new 110 to 130 become 100 to 130.
  if (ranged) {
    // Widened to hold the new range, never narrowed: a kept range that only
    // partly holds it (one bound equal or inside) must not lose that side.
    const bool kept = *pMax != -1e8 || *pMin != 1e8;
    *pMax = kept ? std::max(*pMax, hi) : hi;
    *pMin = kept ? std::min(*pMin, lo) : lo;
    return TRUE;
  }
  // No bars: the kept range, else the day's limits.
  if (*pMax != -1e8 && *pMin != 1e8) return TRUE;
  if (!limits) return FALSE;
  *pMax = up;
  *pMin = down;
  return TRUE;
}

BOOL CTAObj::EnsureWindowSeries(CStockKey* pKey, int n, int nUsed, int nBaseOffset, BOOL bRefill, BOOL bRefillNewDay,
                                int nDate, int nTime) {
  if (!pKey || n <= 0) return FALSE;
  // With n = 100, nUsed = 250 and nBaseOffset = -20 the window is 200 slots, used is cut to 200
  // and base is 80.
  const int window = 2 * n, used = std::clamp(nUsed, 0, window), base = std::max(0, n + nBaseOffset);
  if (!m_pBars || m_pBars->GetWindowSize() != window || m_pBars->GetUsedCount() != used ||
      m_pBars->GetBasePos() != base) {
    if (!ReloadData(pKey, window, used, base, bRefill ? 1 : 0, bRefillNewDay)) return FALSE;
  }
  if (bRefill || (bRefillNewDay && m_nHistLastDate != nDate)) {
    // Refilled in place: the block keeps its size, its used part is read
    // again up to the anchor and the slots after it are empty.
    const int size = m_pBars->GetSize(), want = std::min(size, used + m_pBars->GetBasePos());
    // Has to run before FillHistWindow, which zeroes the records first.
    if (m_nInstPos >= 0 && !IsIntradayFreq()) {
      // Today's merged bar is kept for the way back to the newest bars.
      m_todayBar = Bars()[m_nInstPos];
      m_bTodayKept = true;
    }
    if (want <= 0 || !FillHistWindow(pKey, Bars(), want, nDate, nTime, TRUE, TRUE)) return FALSE;
    if (want < size) std::memset(static_cast<void*>(Bars() + want), 0, sizeof(ZephHistData) * size_t(size - want));
    int filled = 0;
    while (filled < want && Bars()[filled].date > 0) filled++;
    // Short history feeds the warm-up first: with a base of 80, 150 filled records leave 70 for
    // the window, and 50 leave none.
    const int b = std::min(m_pBars->GetBasePos(), filled);
    // Set before LocateInstantBars, which gives up at once when the newest bars are not held.
    m_bHeldNewest = nDate == -1;
    LocateInstantBars(pKey);
    return SetWindowData(window, std::min(filled - b, window), b);
  }
  return TRUE;
}
