// The small candlestick chart as a drawing-tool pane: its two areas (the
// candles, the volume), points of bars and values on the plots the chart
// model paints, the inspector's rows and status text from the model, and the
// two cursor labels (the value beside the price labels, the date on the time
// axis). Clicks, moves and show/hide reach the tool as in the tick chart.
#include <algorithm>

#include "InspectorTool.h"
#include "TAObj.h"
#include "TickKWnd.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ToolMgr.h"

BOOL CTickKWnd::ToolHere() const {
  CToolMgr* pMgr = GetToolMgr();
  return pMgr && pMgr->IsActiveToolHost(const_cast<CTickKWnd*>(this));
}

// The layout is run again before m_rcChart is read, so the answer fits the present client size
// even when no paint has followed a resize.
BOOL CTickKWnd::GetToolRect(RECT* pOut) {
  if (!pOut || !GetModeData() || !m_hWnd) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  CalcKLayout(rc);
  *pOut = m_rcChart;
  return TRUE;
}

// Area 0 takes the main scale and area 1 the sub scale at index 0. The scale is worked out afresh
// on each call and fails while the area's rectangle is still empty, so a caller must check the
// result before using the plot or its limits.
BOOL CTickKWnd::GetAreaPlot(int nArea, CRect* pPlot, double* pTop, double* pBottom) {
  if (!m_pTAObj || nArea < 0 || nArea > 1 || m_rcArea[nArea].IsRectEmpty() || !m_hWnd) return FALSE;
  CClientDC dc(this);
  CFont* pFont = GetRoleFont(1, FALSE);
  const CRect bars = BarsRect(m_rcArea[nArea]);
  return nArea == 0 ? m_pTAObj->CalcMainScale(&dc, bars, pFont, pPlot, pTop, pBottom)
                    : m_pTAObj->CalcSubScale(&dc, 0, bars, pFont, pPlot, pTop, pBottom);
}

int CTickKWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  if (!pt) return -1;
  int area = HitTestArea(CPoint(*pt));
  // With bNearest a point outside both areas goes to the candles if it lies above the volume's
  // top, otherwise to the volume. With the volume at 200..260, y = 190 gives 0 and y = 300 gives
  // 1. Without a volume area the answer stays -1.
  if (area < 0 && bNearest && !m_rcArea[1].IsRectEmpty())
    area = pt->y < m_rcArea[1].top && !m_rcArea[0].IsRectEmpty() ? 0 : 1;
  // An area that was hit still becomes -1 when the caller wants its details and they cannot be
  // had.
  if (area >= 0 && pInfo && !GetAreaInfo(area, pInfo)) return -1;
  return area;
}

BOOL CTickKWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (!GetStockKey() || !GetModeData() || nArea < 0 || nArea > 1) return FALSE;
  const CRect& rc = m_rcArea[nArea];
  if (rc.Width() <= 0 || rc.Height() <= 0) return FALSE;
  if (pInfo) {
    CRect plot;
    double top = 0, bottom = 0;
    // Without a scale the area still counts as present and its bars' rectangle stands in for the
    // plot. ScreenToChart asks for the plot itself and fails in that case.
    if (!GetAreaPlot(nArea, &plot, &top, &bottom)) plot = BarsRect(rc);
    pInfo->rcArea = rc;
    // The data rectangle is as wide as the plot but as high as the whole area, and never reaches
    // past the area's right edge.
    pInfo->rcData.SetRect(plot.left, rc.top, std::min(plot.right, rc.right), rc.bottom);
    pInfo->nValid = 1;
  }
  return TRUE;
}

BOOL CTickKWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  CRect plot;
  double top = 0, bottom = 0;
  if (!pt || !pOut || !GetAreaInfo(nArea, nullptr) || !GetAreaPlot(nArea, &plot, &top, &bottom)) return FALSE;
  const int bar = m_pTAObj->HitTestBar(plot, pt->x);
  if (bar < 0) return FALSE;
  const BOOL log = nArea == 0 && m_pTAObj->IsLogScale();
  // A cursor above or below the plot is held at the scale's limit: with 110 at the top and 90 at
  // the bottom, a mapped 113 becomes 110. std::clamp needs its lower bound first, hence the min
  // and max of the two ends.
  const double value = std::clamp(CTAObj::MapYToValue(plot, pt->y, top, bottom, log), std::min(top, bottom),
                                  std::max(top, bottom));
  return m_pTAObj->FillChartPoint(nArea, bar, value, pOut);
}

BOOL CTickKWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  CRect plot;
  double top = 0, bottom = 0;
  if (!pt || !GetAreaPlot(nArea, &plot, &top, &bottom)) return FALSE;
  return m_pTAObj->AnchorToPoint(plot, top, bottom, nArea == 0 && m_pTAObj->IsLogScale(), *pt, pOut);
}

// The result and pbBoth answer different questions. The result is TRUE only if the point's own bar
// is shown and was placed; pbBoth is TRUE whenever pOut was filled, also for a bar that bClamp
// moved onto the shown ones. The move is made on a copy, so the caller's point keeps its index.
BOOL CTickKWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  if (!pt || !pOut || !m_pTAObj) return FALSE;
  CChartPoint p = *pt;
  const BOOL inside = m_pTAObj->IsBarShown(p.nTickIndex);
  if (!inside && bClamp) p.nTickIndex = m_pTAObj->ClampToShown(p.nTickIndex);
  const BOOL placed = (inside || bClamp) && ChartToScreen(nArea, &p, pOut);
  if (pbBoth) *pbBoth = placed;
  return inside && placed;
}

// Succeeds for a bar that exists but is not shown; pbBoth then stays FALSE. When no bar matches
// the date and index, pOut is left as a default point.
BOOL CTickKWnd::ResolvePoint(int nArea, int, int nDate, int nIndex, double dValue, CChartPoint* pOut, BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  if (!pOut || !m_pTAObj) return FALSE;
  *pOut = CChartPoint();
  const int bar = m_pTAObj->FindAnchorBar(nDate, nIndex);
  if (bar < 0 || !m_pTAObj->FillChartPoint(nArea, bar, dValue, pOut)) return FALSE;
  if (pbBoth) *pbBoth = m_pTAObj->IsBarShown(bar);
  return TRUE;
}

BOOL CTickKWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                          BYTE* pMovedDown, BYTE* pMovedUp) {
  if (!pFrom || !pTo || !pNewArea || !pMovedDown || !pMovedUp || !m_pTAObj || !GetAreaInfo(nArea, nullptr)) return FALSE;
  // The bar window does not scroll here: the point stays on the shown bars.
  const int bar = m_pTAObj->ClampToShown(pFrom->nTickIndex + dx);
  // Lets MoveAnchor fetch the scale of whichever area it asks about, as the point may end in
  // another area than nArea.
  auto scale = [this](int nAt, CRect* pPlot, double* pTop, double* pBottom) {
    return GetAreaInfo(nAt, nullptr) && GetAreaPlot(nAt, pPlot, pTop, pBottom);
  };
  // The step handed on is the clamped one: from bar 58 with dx = 5 and 60 as the last shown bar it
  // is 2, not 5. A point that starts off the shown bars is pulled onto them even with dx = 0.
  const BOOL moved = m_pTAObj->MoveAnchor(nArea, 2, *pFrom, bar - pFrom->nTickIndex, dy, scale, pTo, pNewArea,
                                          pMovedDown, pMovedUp);
  SetHasInspectValue(bar == m_pTAObj->GetVisibleEdgeBar(TRUE) && IsNewestBar(bar));
  return moved;
}

// pRows must have room for kMaxInspectRows entries, the limit passed on here. An index without a
// bar gives no rows.
int CTickKWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  if (!pt || !pRows || !GetStockKey() || !GetModeData() || !m_pTAObj || !m_pTAObj->GetBar(pt->nTickIndex)) return 0;
  return CTAObj::GetInspectRows(m_pTAObj->GetInspectGroups(pt->nTickIndex, GetStockKey()), nArea, pRows, kMaxInspectRows);
}

BOOL CTickKWnd::IsPointShown(CChartPoint* pt, int, int) { return pt && m_pTAObj && m_pTAObj->IsBarShown(pt->nTickIndex); }

void CTickKWnd::GetStatusText(int, CChartPoint* pt, CString* pOut) {
  if (pt && pOut && m_pTAObj && GetStockKey()) *pOut = m_pTAObj->GetBarTipText(GetStockKey(), pt->nTickIndex);
}

BOOL CTickKWnd::AllowsInspector() { return m_pTAObj && m_pTAObj->GetDataCount() > 0 && CanShowKChart(); }

void CTickKWnd::UpdateHasInspectValue(int, int nDate, int nIndex, double) {
  // The date must agree as well as the index, because after the list has shifted the same index
  // can hold another bar.
  const ZephHistData* pBar = m_pTAObj ? m_pTAObj->GetBar(nIndex) : nullptr;
  SetHasInspectValue(pBar && pBar->date == nDate && IsNewestBar(nIndex) && m_pTAObj->IsBarShown(nIndex));
}

// The last loaded bar counts as newest only if the model says that it holds the newest one. The
// test for nBar >= 0 matters with an empty list, where the count less one is -1 and would equal a
// "no bar" index.
BOOL CTickKWnd::IsNewestBar(int nBar) const {
  return m_pTAObj && m_pTAObj->HoldsNewestBar() && nBar >= 0 && nBar == m_pTAObj->GetDataCount() - 1;
}

// Points keep their bar by index, so when the list shifts the index must shift with it: with
// nMoved = 200, bar 37 becomes 237. Date and value pass through unchanged.
void CTickKWnd::KeepInspectorBar(int nMoved) {
  auto* pTool = dynamic_cast<CInspectorTool*>(InspectorHere());
  if (!pTool || nMoved == 0) return;
  const CChartPoint pt = pTool->GetPoint();
  SetInspectValue(1, FALSE, pt.dValue, pt.nDate, pt.nTickIndex + nMoved);
}

// The arguments are kept in members so that PlaceCursorLabels can run again on its own, without a
// new cursor position.
void CTickKWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  m_dCursorValue = pt.dValue;
  m_nCursorArea = nArea;
  m_ptCursor = pt;
  m_bShowCursorLabels = bShow;
  PlaceCursorLabels();
}

void CTickKWnd::PlaceCursorLabels() {
  if (!m_wndValueLabel.m_hWnd || !m_wndTimeLabel.m_hWnd) return;
  CFont* pFont = GetRoleFont(1, FALSE);
  CString value, date;
  CChartPoint cp = m_ptCursor;
  POINT at = {0, 0};
  BOOL both = FALSE;
  // ChartToScreenEx returns FALSE for a bar that is not shown, even with clamping on, so the
  // labels hide rather than stick to the nearest bar. Any failed condition hides both labels
  // together.
  const BOOL ready = m_bShowCursorLabels && m_nCursorArea >= 0 && pFont && m_pTAObj && CanShowKChart() &&
                     m_pTAObj->GetCursorLabelTexts(m_nCursorArea, m_ptCursor.nTickIndex, m_dCursorValue, &value,
                                                   &date) &&
                     ChartToScreenEx(m_nCursorArea, &at, &cp, TRUE, &both) && both;
  if (!ready) {
    if (m_wndValueLabel.IsWindowVisible()) m_wndValueLabel.ShowWindow(SW_HIDE);
    if (m_wndTimeLabel.IsWindowVisible()) m_wndTimeLabel.ShowWindow(SW_HIDE);
    return;
  }
  auto place = [&](CToolYValueWnd& w, const CString& text, BOOL bTime) {
    w.SetLabelText(text);
    w.SetColors(SchemeColor(20), SchemeColor(22));
    // Measured after the text is set, since the size depends on it.
    const CRect rc = w.CalcTextRect(pFont);
    // The value beside the price labels at the cursor's row; the date on the
    // time axis under the bar, kept left of the price labels' right edge.
    CPoint to(m_rcPriceLabels.left, at.y - rc.Height() / 2);
    if (bTime) {
      to = CPoint(at.x - rc.Width() / 2, m_rcTimeAxis.top);
      if (to.x + rc.Width() > m_rcPriceLabels.right) to.x = m_rcPriceLabels.right - rc.Width();
      // The left limit comes last and wins when the text is wider than the room. Normally only the
      // right one acts: at x = 480, width 80 and right edge 500, the left side goes from 440 to
      // 420.
      to.x = std::max(to.x, static_cast<int>(m_rcTimeAxis.left));
    }
    w.PlaceAt(to, pFont);
  };
  place(m_wndValueLabel, value, FALSE);
  place(m_wndTimeLabel, date, TRUE);
  UpdateWindow();
}

// With no bar shown it returns before attaching, so the tool is neither attached nor given a
// value.
void CTickKWnd::InspectLastBar(BOOL bAttach) {
  const int bar = m_pTAObj ? m_pTAObj->GetVisibleEdgeBar(TRUE) : -1;
  const ZephHistData* pBar = bar >= 0 ? m_pTAObj->GetBar(bar) : nullptr;
  if (!pBar) return;
  if (bAttach) AttachActiveTool();
  SetInspectValue(1, bAttach, pBar->close, pBar->date, bar);
  RefreshInspector(1, bAttach);
  SetHasInspectValue(TRUE);
}

void CTickKWnd::OnActivateTools(BOOL bActivate) {
  if (!bActivate || !GetModeData()) return;
  CancelTool();
  // Only the candles' area has a newest bar to start on.
  if (GetToolAreaIndex() == 0) InspectLastBar(TRUE);
}

void CTickKWnd::RefreshToolState() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !m_hWnd) return;
  if (pMgr->GetActiveToolID() == CToolMgr::kInspectorTool && AcceptsTool(CToolMgr::kInspectorTool)) {
    OnActivateTools(TRUE);
  } else {
    // Only the show flag is dropped; area and point are passed back as they were.
    ShowCursorLabels(m_nCursorArea, m_ptCursor, FALSE);
    SetHasInspectValue(FALSE);
    Invalidate(FALSE);
  }
}

void CTickKWnd::OnLButtonDown(UINT nFlags, CPoint point) { TakeToolsOnClick(nFlags, point); }

void CTickKWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!CanShowKChart()) return;
  CTickChildWnd::OnMouseMove(nFlags, point);  // the attached tool (the inspector) follows
}

BOOL CTickKWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  CRect rc;
  GetWindowRect(&rc);
  if (::GetCursorPos(&pt) && rc.PtInRect(pt)) {
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    return TRUE;
  }
  return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickKWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane())) pPane->OnChildShowTools(this, bShow);
  if (!bShow) {
    // The flag m_bShowCursorLabels is left alone, so a later PlaceCursorLabels can bring the
    // labels back.
    if (m_wndValueLabel.m_hWnd) m_wndValueLabel.ShowWindow(SW_HIDE);
    if (m_wndTimeLabel.m_hWnd) m_wndTimeLabel.ShowWindow(SW_HIDE);
  }
  CTickChildWnd::OnShowWindow(bShow, nStatus);
}
