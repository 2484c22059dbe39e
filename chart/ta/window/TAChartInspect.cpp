// The chart window as the data inspector's host (tool 13): its chart areas
// (the main chart and the shown sub charts; the news panel is none), points
// of bars and values in them, the inspector's rows, and an anchor moved by
// the arrow keys, which scrolls the bars when it passes the window's edge.
#include <StrUtil.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "KChartPaneWnd.h"
#include "TAChartExport.h"
#include "TAChartWnd.h"
#include "TAIndicator.h"
#include "ToolMgr.h"

// Answers the inspector's questions about areas, points and values, and keeps its point on a bar
// as the chart scrolls and ticks. Area 0 is the main chart and area n the sub chart n - 1;
// AreaScale gives each its plot and range, on which both directions of the screen mapping rest.
// ShowInspector starts the inspector on the newest bar, and FollowNewestBar moves it along for as
// long as the flag set by SetHasInspectValue holds. MovePoint and UpdateHasInspectValue decide
// that flag again whenever the point changes. The tool ids taken here are 1 to 19.
BOOL CTAChartWnd::AcceptsTool(int nID) { return nID >= 1 && nID <= 19; }

BOOL CTAChartWnd::AllowsInspector() { return m_obj.GetDataCount() > 0 && CanShowData(); }

// The main chart counts even while its pane is empty, so sub chart numbers don't shift;
// GetAreaInfo is what turns an empty area down.
int CTAChartWnd::GetChartAreaCount() { return 1 + GetSubPaneCount(); }

BOOL CTAChartWnd::GetToolRect(RECT* pOut) {
  if (!pOut || !GetModeData()) return FALSE;
  CRect rc = m_rcPane[0];
  // UnionRect ignores empty rectangles, so a hidden main chart does not stretch the result to the
  // origin.
  for (int i = 1; i <= GetSubPaneCount() && i < CTAObj::kPanes; i++) rc.UnionRect(&rc, &m_rcPane[i]);
  if (rc.IsRectEmpty()) return FALSE;
  *pOut = rc;
  return TRUE;
}

// Area 2, for example, uses pane rectangle 2 but the model's sub chart 1. Sub charts need a
// window, as their titles are measured with its DC.
BOOL CTAChartWnd::AreaScale(int nArea, CRect* pPlot, double* pTop, double* pBottom) {
  if (nArea == 0) return MainScale(nullptr, pPlot, pTop, pBottom);
  if (nArea < 1 || nArea > GetSubPaneCount() || nArea >= CTAObj::kPanes || !m_hWnd) return FALSE;
  CClientDC dc(this);
  return m_obj.CalcSubScale(&dc, nArea - 1, m_rcPane[nArea], GetChartFont(), pPlot, pTop, pBottom);
}

// With a null pInfo this is just the test for "area exists and is shown", and it is used so by
// ScreenToChart and the move methods.
BOOL CTAChartWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (!GetModeData() || nArea < 0 || nArea >= GetChartAreaCount()) return FALSE;
  const CRect rc = PaneRect(nArea);
  if (rc.IsRectEmpty()) return FALSE;
  if (pInfo) {
    pInfo->rcArea = rc;
    const CRect plot = CTAObj::GetPlotRect(rc, m_nReserveWidth);
    // The data rectangle takes its sides from the plot but its height from the whole pane.
    pInfo->rcData.SetRect(plot.left, rc.top, plot.right, rc.bottom);
    pInfo->nValid = 1;
    pInfo->nFreq = GetEffectiveFreq(GetStockKey(), GetModeData());
  }
  return TRUE;
}

// Returns the area under the point, or -1. With bNearest only y counts, so a point beside the
// charts still belongs to the area at its height.
int CTAChartWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  if (!pt) return -1;
  const int n = GetChartAreaCount();
  int area = -1;
  for (int i = 0; i < n && area < 0; i++) {
    const CRect rc = PaneRect(i);
    if (!rc.IsRectEmpty() && (bNearest ? pt->y >= rc.top && pt->y <= rc.bottom : rc.PtInRect(*pt) != FALSE)) area = i;
  }
  // With panes at 0-200 and 202-300, y = -5 gives area 0 and y = 350 gives area 1, while 201, in
  // the gap between them, gives -1.
  if (area < 0 && bNearest) {
    // Above the charts the first shown area, below them the last.
    for (int i = 0; i < n; i++) {
      const CRect rc = PaneRect(i);
      if (rc.IsRectEmpty()) continue;
      if (area < 0 && pt->y < rc.top) return i;
      area = i;
    }
    return area >= 0 && pt->y > PaneRect(area).bottom ? area : -1;
  }
  if (area >= 0 && pInfo && !GetAreaInfo(area, pInfo)) return -1;
  return area;
}

BOOL CTAChartWnd::FillChartPoint(int nArea, int nBar, double dValue, CChartPoint* pOut) {
  return m_obj.FillChartPoint(nArea, nBar, dValue, pOut);
}

// Finds the bar and value under a point; fails where the model finds no bar. The value is held
// within the area's scale, so a point above the plot reads as its upper limit.
BOOL CTAChartWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  CRect plot;
  double top = 0, bottom = 0;
  if (!pt || !pOut || !GetAreaInfo(nArea, nullptr) || !AreaScale(nArea, &plot, &top, &bottom)) return FALSE;
  const int bar = m_obj.HitTestBar(plot, pt->x);
  if (bar < 0) return FALSE;
  // Only the main chart can be logarithmic. ChartToScreen applies the same rule, without which a
  // point would not map back to where it came from.
  const bool log = nArea == 0 && m_obj.IsLogScale();
  double value = CTAObj::MapYToValue(plot, pt->y, top, bottom, log);
  value = std::clamp(value, std::min(top, bottom), std::max(top, bottom));
  return FillChartPoint(nArea, bar, value, pOut);
}

BOOL CTAChartWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  CRect plot;
  double top = 0, bottom = 0;
  if (!pt || !AreaScale(nArea, &plot, &top, &bottom)) return FALSE;
  return m_obj.AnchorToPoint(plot, top, bottom, nArea == 0 && m_obj.IsLogScale(), *pt, pOut);
}

// The result says whether the point's own bar is in view and placed; *pbBoth says whether pOut was
// filled at all. With bars 100 to 199 shown, bar 250 and bClamp set, pOut gets a position at a
// shown bar, *pbBoth is TRUE and the result FALSE.
BOOL CTAChartWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) {
  if (!pt || !pOut) return FALSE;
  // A copy, so clamping doesn't change the bar in the caller's point.
  CChartPoint p = *pt;
  const BOOL inside = m_obj.IsBarShown(p.nTickIndex);
  if (!inside && bClamp) p.nTickIndex = m_obj.ClampToShown(p.nTickIndex);
  const BOOL placed = (inside || bClamp) && ChartToScreen(nArea, &p, pOut);
  if (pbBoth) *pbBoth = placed;
  return inside && placed;
}

// Finds a stored point's bar again. TRUE means the bar is held; whether it is also in view goes to
// *pbBoth. On failure pOut is left as an empty point.
BOOL CTAChartWnd::ResolvePoint(int nArea, int, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                               BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  if (!pOut) return FALSE;
  *pOut = CChartPoint();
  // The bar the point names when it still has the point's date, else the
  // first bar of that date (the bars moved under it).
  const int bar = m_obj.FindAnchorBar(nDate, nIndex);
  if (bar < 0 || !FillChartPoint(nArea, bar, dValue, pOut)) return FALSE;
  if (pbBoth) *pbBoth = IsPointShown(pOut, 0, nArea);
  return TRUE;
}

BOOL CTAChartWnd::IsPointShown(CChartPoint* pt, int, int) {
  return pt && m_obj.IsBarShown(pt->nTickIndex);
}

// Both tests are needed: a fixed window holds only a block of the bars, so reaching the last held
// bar does not mean reaching the newest.
bool CTAChartWnd::IsViewAtEnd() const {
  return m_obj.HoldsNewestBar() && m_obj.GetLast() >= m_obj.GetDataCount() - 1;
}

// Moves a point by dx bars and dy vertically, perhaps into another area. The outputs are set to
// "not moved" before the checks that can fail, so after those the caller still has a usable point.
BOOL CTAChartWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                            BYTE* pMovedDown, BYTE* pMovedUp) {
  if (!pFrom || !pTo || !pNewArea || !pMovedDown || !pMovedUp) return FALSE;
  *pTo = *pFrom;
  *pNewArea = nArea;
  *pMovedDown = *pMovedUp = 0;
  const int count = m_obj.GetDataCount();
  if (count <= 0 || !GetPaneWnd() || !GetAreaInfo(nArea, nullptr)) return FALSE;
  if (m_obj.IsFixedWindow() && m_nScrollRange > 0) return MoveWindowPoint(nArea, pFrom, pTo, dx, dy, pNewArea, pMovedDown, pMovedUp);
  // Kept among the held bars: from bar 2 a step of -5 stops at bar 0, and the model below is given
  // the step really taken, -2.
  const int bar = std::clamp(pFrom->nTickIndex + dx, 0, count - 1);
  if (dx != 0) {
    // Past the window's edge the bars scroll to keep the anchor in view.
    const int last = std::min(m_obj.GetLast(), count - 1);
    if (bar > last) ScrollBars(bar - last);
    else if (bar < m_obj.GetFirst()) ScrollBars(bar - m_obj.GetFirst());
  }
  // Lets the model ask for the scale of whichever area it needs; hidden areas fail. It runs after
  // the scroll, so the scales are those of the bars now shown.
  auto scale = [this](int nAt, CRect* pPlot, double* pTop, double* pBottom) {
    return GetAreaInfo(nAt, nullptr) && AreaScale(nAt, pPlot, pTop, pBottom);
  };
  const BOOL moved = m_obj.MoveAnchor(nArea, GetChartAreaCount(), *pFrom, bar - pFrom->nTickIndex, dy, scale, pTo,
                                      pNewArea, pMovedDown, pMovedUp);
  // The inspector stays on the newest bar while it reached it in a view that shows it.
  SetHasInspectValue(bar == count - 1 && IsViewAtEnd());
  return moved;
}

// In the window's slots, which count from the oldest bar that exists: past the
// block's edge the block moves, and the point's index moves with it.
BOOL CTAChartWnd::MoveWindowPoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                                  BYTE* pMovedDown, BYTE* pMovedUp) {
  // Example: the window starts at slot 1000, held at index 20, and ends at slot 1099. From index
  // 119 (slot 1099) a step of 1 leads to slot 1100, so the block scrolls by one. If the first
  // shown bar keeps index 20, the old bar is now at 118 and the new one at 119.
  const int existing = m_obj.GetExistingBarCount();
  // Worked out before scrolling, because ScrollBars changes both the window's first slot and the
  // block's indexes.
  const int fromSlot = pFrom->nTickIndex - m_obj.GetFirst() + m_nFirstBar;
  const int slot = std::clamp(fromSlot + dx, 0, std::max(0, existing - 1));
  if (slot > m_nLastBar) ScrollBars(slot - m_nLastBar);
  else if (slot < m_nFirstBar) ScrollBars(slot - m_nFirstBar);
  CChartPoint from = *pFrom;
  // The starting point is translated into the moved block; with its old index the model would
  // start from another bar.
  from.nTickIndex = fromSlot - m_nFirstBar + m_obj.GetFirst();
  const int bar = slot - m_nFirstBar + m_obj.GetFirst();
  auto scale = [this](int nAt, CRect* pPlot, double* pTop, double* pBottom) {
    return GetAreaInfo(nAt, nullptr) && AreaScale(nAt, pPlot, pTop, pBottom);
  };
  const BOOL moved = m_obj.MoveAnchor(nArea, GetChartAreaCount(), from, bar - from.nTickIndex, dy, scale, pTo,
                                      pNewArea, pMovedDown, pMovedUp);
  // The newest bar is recognised by its slot, as an index only counts within the block.
  SetHasInspectValue(slot == existing - 1 && IsViewAtEnd());
  return moved;
}

void CTAChartWnd::UpdateHasInspectValue(int, int nDate, int nIndex, double) {
  // By the point's date and time: older bars read since may have moved its index.
  const ZephHistData* pBar = m_obj.GetBar(nIndex);
  // The bar at the index is used if its date still matches, else the date is searched.
  const ZephHistData* pAt = pBar && pBar->date == nDate ? pBar : m_obj.GetBar(m_obj.FindAnchorBar(nDate, nIndex));
  BOOL last = FALSE;
  // At frequency 1 bars are told apart by their sequence number, at others by time. Following
  // needs the point on the last bar and a view that shows it.
  SetHasInspectValue(pAt && m_obj.IsAnchorOnLastBar(nDate, m_obj.GetFreq() == 1 ? pAt->sequence : pAt->time, &last) &&
                     last && IsViewAtEnd());
}

std::vector<CInspectWnd::Group> CTAChartWnd::BuildInspectGroups(int nBar) { return m_obj.GetInspectGroups(nBar, GetStockKey()); }

// Returns the number of rows written, 0 for a bar not held. pRows must have room for
// kMaxInspectRows.
int CTAChartWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  if (!pt || !pRows || !m_obj.GetBar(pt->nTickIndex)) return 0;
  // The bar's own rows and the overlays, then the area's sub chart.
  return CTAObj::GetInspectRows(BuildInspectGroups(pt->nTickIndex), nArea, pRows, kMaxInspectRows);
}

COLORREF CTAChartWnd::GetCrossLineColor() { return m_obj.GetColor(21); }

void CTAChartWnd::GetStatusText(int, CChartPoint* pt, CString* pOut) {
  if (pt && pOut && GetStockKey()) *pOut = GetBarTipText(pt->nTickIndex);
}

// Supplies the inspector's starting value, date and index: at the newest held bar with bLast, else
// at the first shown one. The value is the close, or an indicator's value in a sub chart.
BOOL CTAChartWnd::UpdateToolInfo(int nArea, double* pValue, int* pDate, int* pIndex, bool bLast) {
  const int count = m_obj.GetDataCount();
  if (!GetModeData() || !pValue || !pDate || !pIndex || count <= 0 || nArea < 0 || nArea >= GetChartAreaCount())
    return FALSE;
  // Clamped to 0 to count - 1, which the use of pBar below relies on.
  const int bar = bLast ? count - 1 : std::clamp(m_obj.GetFirst(), 0, count - 1);
  const ZephHistData* pBar = m_obj.GetBar(bar);
  *pDate = pBar->date;
  *pIndex = bar;
  *pValue = pBar->close;
  if (nArea > 0) {
    // A sub chart: its indicator's first output at the bar or the nearest before it with a value.
    CRect plot;
    double top = 0, bottom = 0;
    // The height of the area's scale, or 0 when it has none.
    const double range = AreaScale(nArea, &plot, &top, &bottom) ? std::fabs(top - bottom) : 0;
    *pValue = m_obj.GetEdgeIndicatorValue(nArea - 1, bar, range);
  }
  return TRUE;
}

// Hiding clears the follow flag, so later ticks leave the inspector alone. Showing cancels the
// tool's current action, places the point and only then sets the flag.
void CTAChartWnd::ShowInspector(bool bShow) {
  ResetCursor();
  if (!bShow) {
    SetHasInspectValue(FALSE);
    if (m_hWnd) Invalidate(FALSE);
    return;
  }
  double value = 0;
  int date = 0, index = 0;
  CancelTool();
  // The tool's last area may be gone, for example area 3 when only two are left; the main chart is
  // tried then, and with no data there either the inspector is not started.
  if (!UpdateToolInfo(GetToolAreaIndex(), &value, &date, &index, true) &&
      !UpdateToolInfo(0, &value, &date, &index, true))
    return;
  AttachActiveTool();
  SetInspectValue(1, TRUE, value, date, index);
  RefreshInspector(1, TRUE);
  SetHasInspectValue(TRUE);  // it starts on the newest bar, which ticks move along
}

void CTAChartWnd::ResetCursor() {
  // Cleared before FeedInspector, which then falls back to the window's newest bar instead of the
  // one last under the mouse.
  m_nHoverBar = -1;
  FeedInspector();
  UpdateNewsSource(true);
}

void CTAChartWnd::RefreshToolState() {
  CToolMgr* pMgr = Tools();
  if (!pMgr || !m_hWnd) return;
  ShowInspector(pMgr->GetActiveToolID() == CToolMgr::kInspectorTool);
}

// Run after each tick update. A point the user moved off the newest bar, or a view scrolled back,
// stays where it is.
void CTAChartWnd::FollowNewestBar() {
  if (!HasInspectValue() || !InspectorHere() || !IsViewAtEnd()) return;
  double value = 0;
  int date = 0, index = 0;
  if (UpdateToolInfo(GetToolAreaIndex(), &value, &date, &index, true)) SetInspectValue(1, FALSE, value, date, index);
}

BOOL CTAChartWnd::GetCursorLabelTexts(int nArea, const CChartPoint& pt, CString* pValue, CString* pDate) {
  if (nArea >= GetChartAreaCount()) return FALSE;
  return m_obj.GetCursorLabelTexts(nArea, pt.nTickIndex, pt.dValue, pValue, pDate);
}

// Formats a value as the cursor's label does and drops the date that comes with it. Figures get
// their value texts through this too, so both read alike.
BOOL CTAChartWnd::FormatAxisValue(int nArea, double dValue, CString* pOut) {
  CString date;
  if (!pOut || !GetStockKey() || nArea < 0 || nArea >= GetChartAreaCount()) return FALSE;
  return m_obj.GetCursorLabelTexts(nArea, GetInspectBar(), dValue, pOut, &date);
}

// Places the value label on the value axis and the date label on the time axis, or hides both when
// one of them can't be worked out.
void CTAChartWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  if (!m_hWnd) return;
  // The label windows are made at the first show; a request to hide labels that don't exist yet
  // ends here.
  if (!m_wndToolValue1.m_hWnd && (!bShow || !m_wndToolValue1.Create(this, 1))) return;
  if (!m_wndToolValue2.m_hWnd && !m_wndToolValue2.Create(this, 2)) return;
  CString value, date;
  POINT at = {0, 0};
  CChartPoint cp = pt;
  const bool axis = nArea >= 0 && nArea <= GetSubPaneCount() && !PaneAxisRect(nArea).IsRectEmpty();
  CFont* pFont = GetChartFont();
  // The last two calls also fill value, date and at, so the code below may use them only once the
  // whole condition has passed.
  if (!bShow || !axis || !pFont || !CanShowData() || !GetCursorLabelTexts(nArea, pt, &value, &date) ||
      !ChartToScreen(nArea, &cp, &at)) {
    if (m_wndToolValue1.IsWindowVisible()) m_wndToolValue1.ShowWindow(SW_HIDE);
    if (m_wndToolValue2.IsWindowVisible()) m_wndToolValue2.ShowWindow(SW_HIDE);
    return;
  }
  const CRect rcAxis = PaneAxisRect(nArea);
  auto place = [&](CToolYValueWnd& w, const CString& text, bool bDate) {
    // Text comes before measuring, since the label's size depends on it.
    w.SetLabelText(text);
    w.SetColors(m_obj.GetColor(20), m_obj.GetColor(22));
    const CRect rc = w.CalcTextRect(pFont);
    CPoint to(rcAxis.left, at.y - rc.Height() / 2);
    if (bDate) {
      // Centred under the bar, kept left of the value axis's right edge and
      // right of the chart's left edge.
      to = CPoint(at.x - rc.Width() / 2, m_rcTimeAxis.top);
      // The right limit is applied first, so the left one wins for a label too wide for both. With
      // the axis ending at 800 and a label 60 wide under x = 790, the label moves from 760 to 740.
      if (at.x + rc.Width() / 2 > rcAxis.right) to.x = rcAxis.right - rc.Width();
      to.x = std::max(to.x, static_cast<int>(m_rcTimeAxis.left));
    }
    const CRect was = w.PlaceAt(to, pFont);
    // Repaints the part of the chart that the label covered before it moved.
    if (!was.IsRectEmpty()) InvalidateRect(&was, FALSE);
  };
  place(m_wndToolValue1, value, false);
  place(m_wndToolValue2, date, true);
}
