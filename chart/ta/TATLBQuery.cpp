// The three-line-break model's answers to the window: the point of the line
// under the mouse, the anchors of the drawing tools, the tooltip and the
// rows of the data inspector.
#include <FrequencyUtility.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "KChartModeData.h"
#include "NumFormat.h"
#include "QuoteColor.h"
#include "TATLBObj.h"
#include "DCFontGuard.h"
#include "FontRef.h"
#include "ToolDrawAttr.h"
#include "ToolPaneBase.h"

namespace {

// Returns an empty string when the resource is missing, so callers can pass the result straight to
// Format or append it without a check.
CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

// Splits a date packed as year * 10000 + month * 100 + day: 20240315 gives 20240315 / 10000 =
// 2024, then 3 and 15, printed "2024/03/15". The width of 2 is only a minimum, so a four-digit
// year is not cut.
CString Ymd(int d) {
  CString s;
  s.Format("%02d/%02d/%02d", d / 10000, d / 100 % 100, d % 100);
  return s;
}

// Splits a time packed as hour * 10000 + minute * 100 + second: 93005 gives "09:30:05".
CString Hms(int t) {
  CString s;
  s.Format("%02d:%02d:%02d", t / 10000, t / 100 % 100, t % 100);
  return s;
}

bool IsMinute(int nFreq) { return CFrequencyUtility::IsMin(nFreq); }

}  // namespace

// Yields 0 on any chart that is not a minute chart, and for an index without a line. The searches
// below compare this time with the stored one, so outside minute charts an anchor must carry time
// 0 and is in effect matched by its date alone.
int CTATLBObj::GetLineTime(CStockKey* pKey, int nIndex) const {
  const CTLBLine* l = GetLine(nIndex);
  return l && IsMinute(GetEffectiveFreq(pKey)) ? l->nEndTime : 0;
}

void CTATLBObj::FillLinePoint(CStockKey* pKey, int nIndex, CChartPoint* pOut) const {
  const CTLBLine& l = m_lines[size_t(nIndex)];
  pOut->nXIndex = nIndex - m_nFirstVisible;
  pOut->nDate = l.nEndDate;
  pOut->nTickIndex = GetLineTime(pKey, nIndex);
  pOut->anValue[0] = l.nOpen;
  pOut->anValue[1] = int(l.GetValue(0));
  pOut->anValue[2] = int(l.GetValue(1));
  pOut->anValue[3] = l.nClose;
}

// The overload taking only x finds the line and handles pPastEnd; this one adds the line's data
// and the value under the mouse. On a miss pOut is untouched.
BOOL CTATLBObj::HitTestLine(CStockKey* pKey, int nChart, const CRect& rcChart, int nReserve, BOOL bLog, CPoint pt,
                            CChartPoint* pOut, BOOL* pPastEnd) const {
  const int index = HitTestLine(rcChart, nReserve, pt.x, pPastEnd);
  if (index < 0 || !pOut) return FALSE;
  const CTLBLine& l = m_lines[size_t(index)];
  FillLinePoint(pKey, index, pOut);
  if (nChart != 0) return TRUE;  // the panes hold no indicator: no value
  const CRect plot = GetPlotRect(rcChart, nReserve);
  double upper = GetMaxValue(0), lower = GetMinValue(0);
  // On an inverted chart the bounds trade places, so the same conversions between value and pixel
  // serve both directions.
  if (m_bInverted) std::swap(upper, lower);
  // The values one pixel above and below the mouse form a catch zone for the close. At 10 units a
  // pixel with the mouse on 1000, the zone is 990 to 1010, and a close of 1007 is reported as
  // exactly 1007.
  const double above = YToValue(plot, pt.y - 1, upper, lower, bLog);
  const double below = YToValue(plot, pt.y + 1, upper, lower, bLog);
  double v = YToValue(plot, pt.y, upper, lower, bLog);
  // The second test covers an inverted scale, where the value below the mouse is the larger one.
  if ((l.nClose >= below && l.nClose <= above) || (l.nClose <= below && l.nClose >= above)) v = l.nClose;
  v = std::clamp(v, std::min(upper, lower), std::max(upper, lower));
  // Done after the clamp, so that a bound of this size which the clamp has put into v is turned
  // into 0 too.
  if (std::fabs(std::trunc(v)) == 1e9) v = 0;
  pOut->dValue = v;
  return TRUE;
}

// Places an anchor of the main chart, pulling an index outside the window to its nearest used
// line. x is written on success, but y only if it falls inside the plot; otherwise the caller's y
// stays while the result is still 1, so y has to be preset.
int CTATLBObj::AnchorToPoint(int nChart, const CRect& rcChart, int nReserve, CPoint* pOut, const CChartPoint& pt,
                             BOOL bLog) const {
  const int used = GetUsedCount();
  if (used == 0 || m_nTotal == 0 || nChart != 0 || !pOut) return 0;
  const CRect plot = GetPlotRect(rcChart, nReserve);
  const int e = std::clamp(pt.nXIndex, 0, used - 1);
  // The range spans m_nTotal places rather than the used ones, so lines keep their spacing when
  // they do not fill the window.
  pOut->x = XOfLine(plot, m_nFirstVisible + e, m_nFirstVisible, m_nFirstVisible + m_nTotal - 1);
  double upper = GetMaxValue(0), lower = GetMinValue(0);
  if (m_bInverted) std::swap(upper, lower);
  const int y = ValueToY(pt.dValue, plot, upper, lower, bLog);
  if (y >= plot.top && y <= plot.bottom) pOut->y = y;
  return 1;
}

// Unlike AnchorToPoint, this accepts lines scrolled off to the left and clamps only on request,
// with bNoClamp overriding bClamp. The result tells whether the index was in range before
// clamping, so a clamped anchor gets a position and still returns FALSE.
BOOL CTATLBObj::AnchorToPointClamped(int nChart, const CRect& rcChart, int nReserve, CPoint* pOut,
                                     const CChartPoint& pt, BOOL bLog, BOOL bClamp, BOOL bNoClamp) const {
  const int used = GetUsedCount();
  if (!pOut || used == 0 || m_nTotal == 0) return FALSE;
  const BOOL inside = pt.nXIndex >= -m_nFirstVisible && pt.nXIndex < used;
  const bool clamped = !inside && bClamp && !bNoClamp;
  if (!inside && !clamped) {
    *pOut = CPoint(0, 0);
    return FALSE;
  }
  const int e = inside ? pt.nXIndex : std::clamp(pt.nXIndex, -m_nFirstVisible, used - 1);
  const CRect plot = GetPlotRect(rcChart, nReserve);
  pOut->x = XOfLine(plot, m_nFirstVisible + e, m_nFirstVisible, m_nFirstVisible + m_nTotal - 1);
  // The other panes get only x; y keeps the caller's value.
  if (nChart != 0) return inside;
  double upper = GetMaxValue(0), lower = GetMinValue(0);
  if (m_bInverted) std::swap(upper, lower);
  const int y = ValueToY(pt.dValue, plot, upper, lower, bLog);
  // INT_MIN means the value has no point on this scale. A clamped anchor may lie above or below
  // the plot, while one inside the range gets its y only within it.
  if (y != INT_MIN && (clamped || (y >= plot.top && y <= plot.bottom))) pOut->y = y;
  return inside;
}

// Here m_nBar is an absolute line index, and the caller supplies the range nFirst to nLast that
// maps it to x, so the current window plays no part. A bar of -1 marks an unset anchor. When the
// result is 0, pOut may already hold an x, so go by the result or pPlaced.
int CTATLBObj::AnchorIndexToPoint(int nChart, const CRect& rcChart, int nReserve, int nFirst, int nLast,
                                  const CToolAnchor& anchor, CPoint* pOut, BOOL* pPlaced, BOOL bLog) const {
  if (pPlaced) *pPlaced = FALSE;
  if (!pOut || anchor.m_nBar == -1) return 0;
  const CRect plot = GetPlotRect(rcChart, nReserve);
  pOut->x = XOfLine(plot, anchor.m_nBar, nFirst, nLast);
  pOut->y = 0;
  if (nChart == 0) {
    double upper = GetMaxValue(0), lower = GetMinValue(0);
    if (m_bInverted) std::swap(upper, lower);
    pOut->y = ValueToY(anchor.m_dValue, plot, upper, lower, bLog);
    if (pOut->y == INT_MIN) return 0;  // no point on this scale
  }
  if (pPlaced) *pPlaced = TRUE;
  return 1;
}

BOOL CTATLBObj::ResolveAnchorKey(CStockKey* pKey, int nBase, CToolAnchor* pAnchor) const {
  if (!pAnchor || GetUsedCount() == 0) return FALSE;
  const int index = nBase + pAnchor->m_nBar;
  if (index < m_nFirstVisible || index > GetLastVisibleLine()) return FALSE;
  pAnchor->m_nDate = m_lines[size_t(index)].nEndDate;
  pAnchor->m_nTime = GetLineTime(pKey, index);
  return TRUE;
}

// Moves an anchor by the mouse path from ptStart to pEnd. The result is 1 when the line under the
// new position could be taken, and 0 when it was clipped or nothing could be done; on clipping,
// pEnd->x is moved onto the line used. The flags are only ever set to TRUE and pNextChart is
// written only at an edge, so the caller must initialise them.
int CTATLBObj::DragAnchor(CStockKey* pKey, int nChart, int nLimit, const CRect& rcChart, int nReserve,
                          const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptStart, CPoint* pEnd, BOOL* pAtEnd,
                          int* pState, int* pNextChart, BOOL* pBottomEdge, BOOL* pTopEdge, BOOL bLog) const {
  const int used = GetUsedCount();
  if (!pOut || !pEnd || used == 0 || m_nTotal == 0) return 0;
  *pOut = anchor;
  const int dx = pEnd->x - ptStart.x, dy = pEnd->y - ptStart.y;
  const CRect plot = GetPlotRect(rcChart, nReserve);
  double upper = GetMaxValue(nChart), lower = GetMinValue(nChart);
  if (m_bInverted) std::swap(upper, lower);
  // The difference of two converted pixels, not the value at pEnd, so an anchor grabbed slightly
  // off its point does not jump.
  const double delta = YToValue(plot, pEnd->y, upper, lower, bLog) - YToValue(plot, ptStart.y, upper, lower, bLog);
  const int o1 = XToOffset(plot, ptStart.x, m_nTotal), o2 = XToOffset(plot, pEnd->x, m_nTotal);
  // F is the anchor's offset in the window and G the offset of the last used line.
  const int F = anchor.m_nBar - m_nFirstVisible, G = used - 1;
  // State 2 is an ordinary drag; 0 is an anchor on the last used line pulled further right, 1 one
  // on the first visible line pulled further left.
  int state = 2;
  if (F == G && dx > 0) {
    state = 0;
    if (pAtEnd) *pAtEnd = TRUE;
  } else if (F == 0 && dx < 0) {
    state = 1;
  }
  // Keeps the distance between grab point and anchor: an anchor at offset 10, grabbed over 12 and
  // released over 15, goes to 13.
  const int target = o2 + F - o1;
  if (pAtEnd && std::clamp(target, 0, G) == G) *pAtEnd = TRUE;
  double value = anchor.m_dValue + delta;
  if (nChart == 0) value = std::max(0.0, value);
  // nLimit can stop the anchor before the last used line but cannot carry it beyond.
  const int limit = std::min(nLimit, G);
  int offset = target, result = 1;
  if (target > limit) {
    offset = limit;
    pEnd->x = XOfLine(plot, m_nFirstVisible + limit, m_nFirstVisible, m_nFirstVisible + m_nTotal - 1);
    result = 0;
  } else if (target < 0) {
    offset = 0;
    pEnd->x = XOfLine(plot, m_nFirstVisible, m_nFirstVisible, m_nFirstVisible + m_nTotal - 1);
    result = 0;
  }
  // On a log scale the value follows the pixels, not the linear difference.
  int y = pEnd->y;
  // Equal pixel steps are unequal value steps on a log scale, so the anchor's own pixel is moved
  // and converted back. An upward drag counts one pixel more: from 200, a dy of -10 gives 189 and
  // +10 gives 210. The moved y also feeds the edge tests below, in every pane.
  if (bLog && dy != 0) {
    const int from = ValueToY(anchor.m_dValue, plot, upper, lower, bLog);
    if (from != INT_MIN) {
      y = from + dy - (dy < 0 ? 1 : 0);
      if (nChart == 0) value = YToValue(plot, y, upper, lower, bLog);
    }
  }
  // An edge counts only when the drag heads towards it, so an anchor resting at the bottom can be
  // dragged up without changing pane.
  if (dy > 0 && y + 1 >= plot.bottom) {
    if (pBottomEdge) *pBottomEdge = TRUE;
    if (pNextChart) *pNextChart = nChart + 1;
  } else if (dy < 0 && y <= plot.top) {
    if (pTopEdge) *pTopEdge = TRUE;
    if (pNextChart && nChart > 0) *pNextChart = nChart - 1;
  }
  pOut->m_nBar = m_nFirstVisible + offset;
  pOut->m_dValue = value;
  // Date and time must follow the new bar, since they identify the line later on. Without a line
  // there, the values copied from anchor remain.
  if (const CTLBLine* l = GetLine(pOut->m_nBar)) {
    pOut->m_nDate = l->nEndDate;
    pOut->m_nTime = GetLineTime(pKey, pOut->m_nBar);
  }
  if (pState) *pState = state;
  return result;
}

// Looks through all lines, not just the visible ones, for the first whose end date and time match.
// pOut receives that line's data with the caller's dValue, and its nXIndex is negative if the line
// lies left of the window.
int CTATLBObj::FindAnchorLine(CStockKey* pKey, BOOL bInRange, int nDate, int nTime, double dValue, CChartPoint* pOut,
                              BOOL* pVisible) const {
  if (m_lines.empty()) return 0;
  if (pVisible) *pVisible = FALSE;
  for (int i = 0; i < GetLineCount(); i++) {
    const CTLBLine& l = m_lines[size_t(i)];
    if (l.nEndDate != nDate || GetLineTime(pKey, i) != nTime) continue;
    const int offset = i - m_nFirstVisible;
    if (pOut) {
      FillLinePoint(pKey, i, pOut);
      pOut->dValue = dValue;
    }
    if (pVisible) {
      const double hi = GetMaxValue(0), lo = GetMinValue(0);
      // Bounds that are both 0 count as no scale at all, so no value is inside them. bInRange
      // makes this value test irrelevant.
      const bool inside = !(hi == 0 && lo == 0) && dValue >= std::min(hi, lo) && dValue <= std::max(hi, lo);
      *pVisible = offset >= 0 && (bInRange || inside);
    }
    return 1;
  }
  return 1;
}

// Steps an anchor by whole lines and by pixels. A step beyond either end returns at once with an
// unchanged copy, so pixel steps in the same call are dropped. Otherwise the result tells whether
// the new point differs from the old. As in DragAnchor, the edge flags are never cleared here.
BOOL CTATLBObj::MoveAnchor(CStockKey* pKey, int nChart, int nChartCount, const CRect& rcChart,
                           const CChartPoint& anchor, CChartPoint* pOut, int nLineSteps, int nPixelSteps,
                           BOOL* pAtEnd, int* pState, int* pNextChart, BOOL* pBottomEdge, BOOL* pTopEdge,
                           BOOL bLog) const {
  if (!pOut || m_lines.empty()) return FALSE;
  *pOut = anchor;
  const int used = GetUsedCount(), count = GetLineCount();
  const int last = used - 1 - std::max(used + m_nFirstVisible - count, 0);
  if (anchor.nXIndex == last && nLineSteps > 0) {
    if (pState) *pState = 1;
    if (pAtEnd) *pAtEnd = TRUE;
    return TRUE;
  }
  if (anchor.nXIndex == 0 && nLineSteps < 0) {
    if (pState) *pState = 0;
    return TRUE;
  }
  if (m_nFirstVisible + anchor.nXIndex < 0 || last < 0) return FALSE;
  const int offset = std::clamp(anchor.nXIndex + nLineSteps, 0, last);
  const int index = std::min(m_nFirstVisible + offset, count - 1);
  const CTLBLine& l = m_lines[size_t(index)];
  FillLinePoint(pKey, index, pOut);
  pOut->nXIndex = offset;
  if (pAtEnd) *pAtEnd = offset == last;
  double upper = GetMaxValue(nChart), lower = GetMinValue(nChart);
  if (m_bInverted) std::swap(upper, lower);
  // The bottom edge test further down relies on this shrinking. For a chart bottom of 200,
  // rc.bottom is 199 and the clamp stops y at 198, which is rcChart.bottom - 2. Change one and the
  // other must follow.
  CRect rc = rcChart;
  rc.left += 1;
  rc.right -= 1;
  rc.bottom -= 1;
  int y = 0;
  double v;
  if (nPixelSteps != 0) {
    y = std::clamp(ValueToY(anchor.dValue, rc, upper, lower, bLog) + nPixelSteps, int(rc.top), int(rc.bottom) - 1);
    v = YToValue(rc, y, upper, lower, bLog);
  } else {
    v = nChart != 0 ? anchor.dValue : l.nClose;
  }
  // In the main chart a line step puts the anchor on the new line's close, even if pixel steps
  // came with it; a close of 0 keeps the old value. Pure pixel steps and the other panes use v,
  // held within the scale.
  if (nLineSteps == 0 || nChart != 0) pOut->dValue = std::clamp(v, std::min(upper, lower), std::max(upper, lower));
  else pOut->dValue = l.nClose != 0 ? l.nClose : anchor.dValue;
  if (nPixelSteps > 0 && y == rcChart.bottom - 2) {
    if (pBottomEdge) *pBottomEdge = TRUE;
    if (pNextChart && nChart + 1 < nChartCount) *pNextChart = nChart + 1;
  } else if (nPixelSteps < 0 && y == rcChart.top) {
    if (pTopEdge) *pTopEdge = TRUE;
    if (pNextChart && nChart > 0) *pNextChart = nChart - 1;
  }
  if (pState) *pState = 2;
  return !(*pOut == anchor);
}

// Searches the visible lines only and goes by date and time; pt.nXIndex is ignored, as it may date
// from another scroll position.
BOOL CTATLBObj::HasAnchorLine(CStockKey* pKey, const CChartPoint& pt) const {
  for (int i = m_nFirstVisible; i <= GetLastVisibleLine(); i++)
    if (m_lines[size_t(i)].nEndDate == pt.nDate && GetLineTime(pKey, i) == pt.nTickIndex) return TRUE;
  return FALSE;
}

// The result tells whether the line exists, pLast whether it is the last of the whole model,
// visible or not.
BOOL CTATLBObj::IsAnchorOnLastLine(CStockKey* pKey, int nDate, int nTime, BOOL* pLast) const {
  for (int i = 0; i < GetLineCount(); i++) {
    if (m_lines[size_t(i)].nEndDate != nDate || GetLineTime(pKey, i) != nTime) continue;
    if (pLast) *pLast = i == GetLineCount() - 1;
    return TRUE;
  }
  if (pLast) *pLast = FALSE;
  return FALSE;
}

// Reads the rightmost visible line. On FALSE the outputs are left as they were.
BOOL CTATLBObj::GetVisibleEdgeLine(CStockKey* pKey, int* pClose, int* pDate, int* pTime) const {
  const CTLBLine* l = GetUsedCount() > 0 ? GetLine(GetLastVisibleLine()) : nullptr;
  if (!l) return FALSE;
  if (pClose) *pClose = l->nClose;
  if (pDate) *pDate = l->nEndDate;
  if (pTime) *pTime = GetLineTime(pKey, GetLastVisibleLine());
  return TRUE;
}

// Prices are whole numbers scaled by a power of ten: with 2 decimals and a display precision of 3,
// 12345 becomes "123.45". Without a key the model's own decimals apply. The floor of 0 matters
// because printf treats a negative precision as none given and would print six decimals.
CString CTATLBObj::FormatChartValue(CStockKey* pKey, int nChart, double dValue) const {
  if (nChart != 0) return CString();  // the panes hold no indicator
  CString s;
  const int decimals = pKey ? pKey->GetDecimalPt() : m_nDecimals;
  // The axis labels' decimals (the precision counts one more).
  s.Format("%.*f", std::max(0, GetDisplayPrecision(0) - 1), dValue / std::pow(10.0, decimals));
  return s;
}

CString CTATLBObj::GetLineTipText(CStockKey* pKey, const CChartPoint& pt) const {
  if (!pKey || GetUsedCount() == 0) return CString();
  // An offset right of the last visible line shows that line's tip.
  const CTLBLine* l = GetLine(std::min(m_nFirstVisible + pt.nXIndex, GetLastVisibleLine()));
  if (!l) return CString();
  // The trade date is preferred where it is set; 0 falls back to the line's end date.
  const int d = l->nEndTradeDate > 0 ? l->nEndTradeDate : l->nEndDate, t = l->nEndTime;
  const int freq = GetEffectiveFreq(pKey);
  CString date;
  // The resource strings are formats, so their placeholders must match these integer arguments in
  // number and order: day, hour, minute and second for ticks, no second for minutes, and year,
  // month and day otherwise.
  if (CFrequencyUtility::IsTick(freq)) date.Format(LoadText(41201), d % 100, t / 10000, t / 100 % 100, t % 100);
  else if (IsMinute(freq)) date.Format(LoadText(41200), d % 100, t / 10000, t / 100 % 100);
  else date.Format(LoadText(43760), d / 10000, d / 100 % 100, d % 100);
  CString name, price[4], volume;
  pKey->GetName(name);
  // The prices come from the point, not from the line, so pt must have been filled by
  // FillLinePoint.
  for (int i = 0; i < 4; i++) pKey->GetPriceString(pt.anValue[i], price[i]);
  // A lot size of 0 counts as 1, so the volume does not vanish from the tip.
  volume.Format("%.0f", double(std::max(1, pKey->GetLotSize())) * l->dVolume);
  CString s;
  s.Format(LoadText(43754), LPCSTR(name), LPCSTR(date), LPCSTR(price[0]), LPCSTR(price[1]), LPCSTR(price[2]),
           LPCSTR(price[3]), LPCSTR(volume));
  return s;
}

namespace {

// An id of 0 leaves the label empty, as for a time row that continues the date row above it.
void AddRow(std::vector<InspectRow>* p, UINT id, const CString& value, COLORREF cr) {
  InspectRow r;
  if (id) r.strLabel = LoadText(id);
  r.strValue = value;
  r.clr = cr;
  p->push_back(r);
}

// Shows text 41169 in place of a price that is zero, negative or cannot be formatted. Callers rely
// on this and pass 0 when there is no line.
CString Price(CStockKey* pKey, double v) {
  CString s;
  if (v <= 0 || v == -2147483648.0 || !pKey || !pKey->GetPriceString(int(v), s, 1)) s = LoadText(41169);
  return s;
}

}  // namespace

// Appends its rows to whatever pOut holds and returns how many were added. The set of rows is the
// same whether or not a line is found, with text 41169 standing in for the missing figures.
int CTATLBObj::GetInspectLines(CStockKey* pKey, int nChart, const CChartPoint& pt, std::vector<InspectRow>* pOut) {
  (void)nChart;
  if (!pOut || pt.nXIndex < 0) return 0;
  // Remembered before the search, so it follows the pointer even when no line matches.
  m_nInspected = m_nFirstVisible + pt.nXIndex;
  const int freq = GetEffectiveFreq(pKey);
  // The line is looked up by date and time, not by nXIndex. The index may match no line, hence the
  // null checks on l and prev below.
  const int index = FindLineByDateTime(freq, pt.nDate, pt.nTickIndex, 5);
  const CTLBLine* l = GetLine(index);
  const COLORREF cr = GetColor(21);
  const size_t before = pOut->size();
  AddRow(pOut, 39003, IsMinute(freq) ? Hms(l ? l->nEndTime : pt.nTickIndex) : Ymd(pt.nDate), cr);
  AddRow(pOut, 41051, Price(pKey, l ? l->nOpen : 0), cr);
  AddRow(pOut, 41052, Price(pKey, l ? l->nHigh : 0), cr);
  AddRow(pOut, 41053, Price(pKey, l ? l->nLow : 0), cr);
  AddRow(pOut, 41054, Price(pKey, l ? l->nClose : 0), cr);
  const CTLBLine* prev = GetLine(index - 1);
  CString change = LoadText(41169);
  // The change is taken against the previous line's close, so the first line has none and keeps
  // text 41169.
  if (l && prev && l->nClose > 0 && prev->nClose > 0 && l->nClose != INT_MIN && prev->nClose != INT_MIN && pKey)
    pKey->GetPriceChangeString(l->nClose - prev->nClose, change);
  AddRow(pOut, 41064, change, cr);
  CString volume = LoadText(41169);
  if (l && pKey && l->dVolume >= 0 && l->dVolume != -2147483648.0) {
    const double reference = std::max(l->dVolume, m_dVolMax);
    CString unit;
    FormatStockVolume(l->dVolume, 1.0, &volume, FALSE);
    GetSymbolTypeText2(pKey, reference, &unit);
    volume += unit;
  }
  AddRow(pOut, 41058, volume, cr);
  AddRow(pOut, 47375, GetLineStatusText(index), l ? GetLineColor(index) : cr);
  return int(pOut->size() - before);
}

// The longer list for the drawing tools: the caller picks the search mode, and nMode 4 also
// switches the text colour by bColor. The number of rows varies with chart, frequency and whether
// a line was found, so use the returned count.
int CTATLBObj::GetToolInspectLines(CStockKey* pKey, int nChart, const CChartPoint& pt,
                                   std::vector<InspectRow>* pOut, BOOL bColor, int nMode) {
  if (!pOut || pt.nXIndex < 0) return 0;
  m_nInspected = m_nFirstVisible + pt.nXIndex;
  const int freq = GetEffectiveFreq(pKey);
  const bool minute = IsMinute(freq);
  const int index = FindLineByDateTime(freq, pt.nDate, pt.nTickIndex, nMode);
  const CTLBLine* l = GetLine(index);
  const COLORREF cr = nMode == 4 ? GetColor(bColor ? 223 : 222) : GetColor(21);
  const size_t before = pOut->size();
  AddRow(pOut, 39003, Ymd(l ? (l->nEndTradeDate > 0 ? l->nEndTradeDate : l->nEndDate) : pt.nDate), cr);
  // Must directly follow the date row, since its empty label makes it readable only as a
  // continuation.
  if (minute) AddRow(pOut, 0, Hms(l ? l->nEndTime : pt.nTickIndex), cr);
  CString name;
  if (pKey) pKey->GetName(name);
  AddRow(pOut, 39016, name, cr);
  AddRow(pOut, 41051, Price(pKey, l ? l->nOpen : 0), cr);
  AddRow(pOut, 41052, Price(pKey, l ? l->nHigh : 0), cr);
  AddRow(pOut, 41053, Price(pKey, l ? l->nLow : 0), cr);
  AddRow(pOut, 41054, Price(pKey, l ? l->nClose : 0), cr);
  if (nChart == 0) {
    CString v;
    v.Format("%.*f", GetDisplayPrecision(0), pt.dValue);
    AddRow(pOut, 39018, v, cr);
  }
  // Without model data the break count falls back to 3; the number is appended to the status
  // label.
  const int tlb = m_pData ? m_pData->GetTLBParam() : 3;
  InspectRow status;
  status.strLabel.Format("%s%d", LPCSTR(LoadText(47375)), tlb);
  status.strValue = GetLineStatusText(index);
  status.clr = l ? GetLineColor(index) : cr;
  pOut->push_back(status);
  // Start and end have no substitute text, so these rows are left out when no line is found.
  if (l) {
    AddRow(pOut, 41230, Ymd(l->nStartTradeDate > 0 ? l->nStartTradeDate : l->nStartDate), cr);
    if (minute) AddRow(pOut, 0, Hms(l->nStartTime), cr);
    AddRow(pOut, 41231, Ymd(l->nEndTradeDate > 0 ? l->nEndTradeDate : l->nEndDate), cr);
    if (minute) AddRow(pOut, 0, Hms(l->nEndTime), cr);
  }
  AddRow(pOut, 44094, Price(pKey, l ? l->GetValue(0) : 0), cr);
  AddRow(pOut, 44095, Price(pKey, l ? l->GetValue(1) : 0), cr);
  return int(pOut->size() - before);
}

// Works out the texts, positions and common size of the value and date tags. Chart, value and
// rectangle are remembered before the checks, so they change even when the result is FALSE.
BOOL CTATLBObj::CalcCursorTags(CDC* pDC, CStockKey* pKey, int nChart, const CRect& rcChart, int nReserve,
                               const CChartPoint& pt, int x, int y, CursorTags* pOut) {
  m_nTagChart = nChart;
  m_dTagValue = pt.dValue;
  m_rcTagChart = rcChart;
  const int used = GetUsedCount();
  if (!pOut || pt.nXIndex < 0 || pt.nXIndex >= used) return FALSE;
  const int index = std::min(m_nFirstVisible + pt.nXIndex, GetLineCount() - 1);
  const CTLBLine& l = m_lines[size_t(index)];
  const int d = l.nEndTradeDate > 0 ? l.nEndTradeDate : l.nEndDate;
  const int freq = GetEffectiveFreq(pKey);
  const CRect plot = GetPlotRect(rcChart, nReserve);
  double upper = GetMaxValue(nChart), lower = GetMinValue(nChart);
  if (m_bInverted) std::swap(upper, lower);
  pOut->strValue = nChart == 0 ? FormatChartValue(pKey, 0, pt.dValue) : CString();
  const int vy = ValueToY(pt.dValue, plot, upper, lower, m_bLogScale);
  // A value without a point on the scale leaves the tag at the mouse's own height.
  pOut->ptValue = CPoint(x, vy == INT_MIN ? y : vy);
  // A date of 0 shows text 41169. Intraday charts drop the year and the seconds: 20240315 and
  // 93000 give "03/15 09:30".
  if (d == 0) pOut->strDate = LoadText(41169);
  else if (IsMinute(freq) || CFrequencyUtility::IsTick(freq))
    pOut->strDate.Format("%02d/%02d %02d:%02d", d / 100 % 100, d % 100, l.nEndTime / 10000, l.nEndTime / 100 % 100);
  else
    pOut->strDate.Format("%d/%02d/%02d", d / 10000, d / 100 % 100, d % 100);
  pOut->ptDate = CPoint(XOfLine(plot, index, m_nFirstVisible, m_nFirstVisible + m_nTotal - 1), y + 2);
  // Both tags in the tag font, at least "9999.99" wide.
  pOut->size = CSize(0, 0);
  // Without a device context nothing can be measured and the size stays 0 by 0.
  if (pDC) {
    CFontRef* pRef = GetFontRef(1);
    CDCFontGuard font(pDC, pRef ? pRef->GetFont() : nullptr);
    // Width and height are maxima taken over all three strings, so one size fits both tags.
    for (const CString& s : {CString("9999.99"), pOut->strValue, pOut->strDate}) {
      const CSize e = pDC->GetTextExtent(s, s.GetLength());
      pOut->size.cx = std::max(pOut->size.cx, e.cx);
      pOut->size.cy = std::max(pOut->size.cy, e.cy);
    }
  }
  return TRUE;
}

// Widens pRect by one text row at the top of the chart and keeps the result as title rectangle 0.
// pRect is input as well, so the caller must pass an empty or valid rectangle.
void CTATLBObj::CalcMainChartTitleRect(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart,
                                       CRect* pRect) {
  if (!pDC || !pKey || !pData || !pRect || m_lines.empty()) return;
  CFontRef* pRef = pData->GetFont(1);
  CDCFontGuard font(pDC, pRef ? pRef->GetFont() : nullptr);
  CRect row = rcChart;
  row.DeflateRect(2, 2);
  // One line of text high, but never below the chart's deflated bottom: a chart from 0 to 300 with
  // 14-pixel text gives a row from 2 to 16.
  row.bottom = std::min(row.bottom, row.top + int(pDC->GetTextExtent("9", 1).cy));
  // This chart has no overlays: the row alone is the title.
  if (pRect->IsRectEmpty()) *pRect = row;
  else pRect->UnionRect(pRect, &row);
  m_rcChartTitle[0] = *pRect;
}

// Leaves the rectangle as passed, since panes without an indicator have no title.
void CTATLBObj::CalcSubChartTATitleRect(CDC*, CStockKey*, CKChartModeData*, const CRect&, int, CRect*) const {}
