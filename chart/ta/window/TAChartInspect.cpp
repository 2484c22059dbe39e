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

BOOL CTAChartWnd::AcceptsTool(int nID) { return nID == kTrendLineTool || nID == CToolMgr::kInspectorTool; }

BOOL CTAChartWnd::AllowsInspector() { return m_obj.GetCount() > 0 && CanShowData(); }

int CTAChartWnd::GetChartAreaCount() { return 1 + static_cast<int>(m_rcSubs.size()); }

BOOL CTAChartWnd::GetToolRect(RECT* pOut) {
  if (!pOut || !GetModeData()) return FALSE;
  CRect rc = m_rcMain;
  for (const CRect& sub : m_rcSubs) rc.UnionRect(&rc, &sub);
  if (rc.IsRectEmpty()) return FALSE;
  *pOut = rc;
  return TRUE;
}

BOOL CTAChartWnd::AreaScale(int nArea, CRect* pPlot, double* pTop, double* pBottom) {
  if (nArea == 0) return MainScale(nullptr, pPlot, pTop, pBottom);
  if (nArea < 1 || nArea > static_cast<int>(m_rcSubs.size()) || !m_hWnd) return FALSE;
  CClientDC dc(this);
  return m_obj.CalcSubScale(&dc, nArea - 1, m_rcSubs[size_t(nArea - 1)], GetChartFont(), pPlot, pTop, pBottom);
}

BOOL CTAChartWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (!GetModeData() || nArea < 0 || nArea >= GetChartAreaCount()) return FALSE;
  const CRect rc = PaneRect(nArea);
  if (rc.IsRectEmpty()) return FALSE;
  if (pInfo) {
    pInfo->rcArea = rc;
    const CRect plot = CTAObj::GetPlotRect(rc, 0);
    pInfo->rcData.SetRect(plot.left, rc.top, plot.right, rc.bottom);
    pInfo->nValid = 1;
  }
  return TRUE;
}

int CTAChartWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  if (!pt) return -1;
  const int n = GetChartAreaCount();
  int area = -1;
  for (int i = 0; i < n && area < 0; i++) {
    const CRect rc = PaneRect(i);
    if (!rc.IsRectEmpty() && (bNearest ? pt->y >= rc.top && pt->y <= rc.bottom : rc.PtInRect(*pt) != FALSE)) area = i;
  }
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
  const ZephHistData* pBar = m_obj.GetBar(nBar);
  if (!pOut || !pBar) return FALSE;
  *pOut = CChartPoint();
  pOut->nXIndex = nBar;
  pOut->nTickIndex = nBar;
  pOut->nDate = pBar->date;
  // A sub chart's value is its indicator's; the main chart's a price.
  pOut->dValue = dValue;
  const int v = static_cast<int>(std::clamp(dValue, double(INT_MIN), double(INT_MAX)));
  for (int& a : pOut->anValue) a = nArea == 0 ? v : 0;
  return TRUE;
}

BOOL CTAChartWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  CRect plot;
  double top = 0, bottom = 0;
  const int base = m_obj.GetFirst();
  const int used = std::min(m_obj.GetWindowSize(), m_obj.GetCount() - base);
  if (!pt || !pOut || used <= 0 || !GetAreaInfo(nArea, nullptr) || !AreaScale(nArea, &plot, &top, &bottom))
    return FALSE;
  // Right of the last bar the last one, left of the plot the first.
  int offset = pt->x >= plot.right ? used - 1 : pt->x < plot.left ? 0 : CTAObj::MapXToSlot(plot, pt->x, m_obj.GetWindowSize());
  offset = std::clamp(offset, 0, used - 1);
  const bool log = nArea == 0 && m_obj.IsLogScale();
  double value = CTAObj::MapYToValue(plot, pt->y, top, bottom, log);
  value = std::clamp(value, std::min(top, bottom), std::max(top, bottom));
  return FillChartPoint(nArea, base + offset, value, pOut);
}

BOOL CTAChartWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  CRect plot;
  double top = 0, bottom = 0;
  if (!pt || !pOut || pt->nTickIndex < 0 || pt->nTickIndex >= m_obj.GetCount() || m_obj.GetWindowSize() <= 0 ||
      !AreaScale(nArea, &plot, &top, &bottom))
    return FALSE;
  pOut->x = CTAObj::MapBarToX(plot, pt->nTickIndex, m_obj.GetFirst(), m_obj.GetLast());
  pOut->y = CTAObj::MapValueToY(pt->dValue, plot, top, bottom, nArea == 0 && m_obj.IsLogScale());
  return TRUE;
}

BOOL CTAChartWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) {
  if (!pt || !pOut) return FALSE;
  CChartPoint p = *pt;
  const BOOL inside = p.nTickIndex >= m_obj.GetFirst() && p.nTickIndex <= std::min(m_obj.GetLast(), m_obj.GetCount() - 1);
  if (!inside && bClamp)
    p.nTickIndex = std::clamp(p.nTickIndex, m_obj.GetFirst(), std::min(m_obj.GetLast(), m_obj.GetCount() - 1));
  const BOOL placed = (inside || bClamp) && ChartToScreen(nArea, &p, pOut);
  if (pbBoth) *pbBoth = placed;
  return inside && placed;
}

BOOL CTAChartWnd::ResolvePoint(int nArea, int, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                               BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  if (!pOut) return FALSE;
  *pOut = CChartPoint();
  // The bar the point names when it still has the point's date, else the
  // first bar of that date (the bars moved under it).
  int bar = -1;
  if (const ZephHistData* p = m_obj.GetBar(nIndex); p && p->date == nDate) bar = nIndex;
  for (int i = 0; bar < 0 && i < m_obj.GetCount(); i++)
    if (m_obj.GetBar(i)->date == nDate) bar = i;
  if (bar < 0 || !FillChartPoint(nArea, bar, dValue, pOut)) return FALSE;
  if (pbBoth) *pbBoth = IsPointShown(pOut, 0, nArea);
  return TRUE;
}

BOOL CTAChartWnd::IsPointShown(CChartPoint* pt, int, int) {
  return pt && pt->nTickIndex >= m_obj.GetFirst() && pt->nTickIndex <= std::min(m_obj.GetLast(), m_obj.GetCount() - 1);
}

bool CTAChartWnd::IsViewAtEnd() const { return m_obj.GetLast() >= m_obj.GetCount() - 1; }

BOOL CTAChartWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                            BYTE* pMovedDown, BYTE* pMovedUp) {
  if (!pFrom || !pTo || !pNewArea || !pMovedDown || !pMovedUp) return FALSE;
  *pTo = *pFrom;
  *pNewArea = nArea;
  *pMovedDown = *pMovedUp = 0;
  const int count = m_obj.GetCount();
  if (count <= 0 || !GetPaneWnd() || !GetAreaInfo(nArea, nullptr)) return FALSE;
  int bar = std::clamp(pFrom->nTickIndex, 0, count - 1);
  if (dx != 0) {
    bar = std::clamp(bar + dx, 0, count - 1);
    // Past the window's edge the bars scroll to keep the anchor in view.
    const int last = std::min(m_obj.GetLast(), count - 1);
    if (bar > last) ScrollBars(bar - last);
    else if (bar < m_obj.GetFirst()) ScrollBars(bar - m_obj.GetFirst());
  }
  CRect plot;
  double top = 0, bottom = 0;
  if (!AreaScale(nArea, &plot, &top, &bottom)) return FALSE;
  const bool log = nArea == 0 && m_obj.IsLogScale();
  double value = pFrom->dValue;
  int area = nArea;
  if (dy != 0) {
    // The value's row moves by the pixels; at an edge the neighbouring chart takes it.
    const int from = CTAObj::MapValueToY(value, plot, top, bottom, log);
    const int y = std::clamp(from + dy, static_cast<int>(plot.top), static_cast<int>(plot.bottom) - 2);
    value = CTAObj::MapYToValue(plot, y, top, bottom, log);
    if (dy > 0 && from + dy > plot.bottom - 2 && nArea + 1 < GetChartAreaCount() && GetAreaInfo(nArea + 1, nullptr)) {
      *pMovedDown = 1;
      area = nArea + 1;
    } else if (dy < 0 && from + dy < plot.top && nArea > 0 && GetAreaInfo(nArea - 1, nullptr)) {
      *pMovedUp = 1;
      area = nArea - 1;
    }
    if (area != nArea) {
      if (!AreaScale(area, &plot, &top, &bottom)) return FALSE;
      value = *pMovedDown ? top : bottom;
    }
  } else if (dx != 0 && nArea == 0) {
    value = m_obj.GetBar(bar)->close;  // a step along the bars follows the close
  }
  *pNewArea = area;
  FillChartPoint(area, bar, value, pTo);
  // The inspector stays on the newest bar while it reached it in a view that shows it.
  SetHasInspectValue(bar == count - 1 && IsViewAtEnd());
  return !(*pTo == *pFrom) || area != nArea;
}

void CTAChartWnd::UpdateHasInspectValue(int, int, int nIndex, double) {
  SetHasInspectValue(nIndex == m_obj.GetCount() - 1 && IsViewAtEnd());
}

std::vector<CInspectWnd::Group> CTAChartWnd::BuildInspectGroups(int nBar) {
  std::vector<CInspectWnd::Group> groups(1);
  const ZephHistData* pBar = m_obj.GetBar(nBar);
  auto text = [](UINT nID) { return CStrUtil::LoadResourceString(nID); };
  if (pBar) {
    const COLORREF normal = m_obj.GetColor(21);
    const COLORREF move = pBar->close >= pBar->open ? m_obj.GetColor(257) : m_obj.GetColor(277);
    const BarCellTexts cells = FormatBarCells(*pBar, m_obj.GetFreq(), m_obj.GetDecimals(), true);
    for (size_t k = 0; k < cells.values.size(); k++)
      groups[0].push_back({text(cells.labels[k]), cells.values[k], cells.labels[k] == 47375 ? move : normal});
  }
  // The overlays' values follow the bar's lines (the panel draws group i at
  // pane i, so they share the main chart's group).
  for (int i = 0; pBar && i < m_obj.GetMainIndicatorCount(); i++)
    if (const CTAIndicator* pInd = m_obj.GetMainIndicator(i))
      for (int k = 0; k < pInd->GetShownOutputCount(); k++)
        groups[0].push_back({pInd->GetOutputName(k), pInd->FormatValue(&m_obj, pInd->GetValue(nBar, k)),
                             m_obj.GetColor(pInd->GetLineColor(k))});
  // Each sub chart: its name, then each output's name and value at the bar in its colour.
  for (int i = 0; i < m_obj.GetSubChartCount(); i++) {
    std::vector<COLORREF> colors;
    const auto lines = m_obj.GetSubChartInspectLines(i, nBar, &colors);
    CInspectWnd::Group group;
    for (size_t k = 0; k < lines.size(); k++) group.push_back({lines[k].first, lines[k].second, colors[k]});
    groups.push_back(group);
  }
  return groups;
}

int CTAChartWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  if (!pt || !pRows || !m_obj.GetBar(pt->nTickIndex)) return 0;
  // The bar's own rows and the overlays, then the area's sub chart.
  const std::vector<CInspectWnd::Group> groups = BuildInspectGroups(pt->nTickIndex);
  int n = 0;
  auto add = [&](const CInspectWnd::Group& g) {
    for (const CInspectWnd::Line& l : g) {
      if (n >= kMaxInspectRows) return;
      pRows[n].strLabel = l.label;
      pRows[n].strValue = l.value;
      pRows[n].clr = l.color;
      n++;
    }
  };
  add(groups[0]);
  if (nArea > 0 && nArea < static_cast<int>(groups.size())) add(groups[size_t(nArea)]);
  return n;
}

COLORREF CTAChartWnd::GetCrossLineColor() { return m_obj.GetColor(21); }

void CTAChartWnd::GetStatusText(int, CChartPoint* pt, CString* pOut) {
  if (pt && pOut && GetStockKey()) *pOut = GetBarTipText(pt->nTickIndex);
}

BOOL CTAChartWnd::UpdateToolInfo(int nArea, double* pValue, int* pDate, int* pIndex, bool bLast) {
  const int count = m_obj.GetCount();
  if (!GetModeData() || !pValue || !pDate || !pIndex || count <= 0 || nArea < 0 || nArea >= GetChartAreaCount())
    return FALSE;
  const int bar = bLast ? count - 1 : std::clamp(m_obj.GetFirst(), 0, count - 1);
  const ZephHistData* pBar = m_obj.GetBar(bar);
  *pDate = pBar->date;
  *pIndex = bar;
  *pValue = pBar->close;
  if (nArea > 0) {
    // A sub chart: its indicator's first output at the bar or the nearest before it with a value.
    const CTAIndicator* pInd = m_obj.GetSubIndicator(nArea - 1);
    *pValue = 0;
    for (int i = bar; pInd && i >= 0; i--) {
      const double v = pInd->GetValue(i, 0);
      if (v != CTAObj::kNoValue) {
        *pValue = v;
        break;
      }
    }
  }
  return TRUE;
}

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
  if (!UpdateToolInfo(GetToolAreaIndex(), &value, &date, &index, true) &&
      !UpdateToolInfo(0, &value, &date, &index, true))
    return;
  AttachActiveTool();
  SetInspectValue(1, TRUE, value, date, index);
  RefreshInspector(1, TRUE);
  SetHasInspectValue(TRUE);  // it starts on the newest bar, which ticks move along
}

void CTAChartWnd::ResetCursor() {
  m_nHoverBar = -1;
  FeedInspector();
  UpdateNewsSource(true);
}

void CTAChartWnd::RefreshToolState() {
  CToolMgr* pMgr = Tools();
  if (!pMgr || !m_hWnd) return;
  ShowInspector(pMgr->GetActiveToolID() == CToolMgr::kInspectorTool);
}

void CTAChartWnd::FollowNewestBar() {
  if (!HasInspectValue() || !InspectorHere() || !IsViewAtEnd()) return;
  double value = 0;
  int date = 0, index = 0;
  if (UpdateToolInfo(GetToolAreaIndex(), &value, &date, &index, true)) SetInspectValue(1, FALSE, value, date, index);
}

BOOL CTAChartWnd::GetCursorLabelTexts(int nArea, const CChartPoint& pt, CString* pValue, CString* pDate) {
  const ZephHistData* pBar = m_obj.GetBar(pt.nTickIndex);
  if (!pBar || !pValue || !pDate || nArea < 0 || nArea >= GetChartAreaCount()) return FALSE;
  if (nArea == 0) {
    const int dec = m_obj.GetDecimals();
    pValue->Format("%.*f", dec, pt.dValue / std::pow(10.0, dec));
  } else if (const CTAIndicator* pInd = m_obj.GetSubIndicator(nArea - 1)) {
    *pValue = pInd->FormatValue(&m_obj, pt.dValue);
  } else {
    return FALSE;
  }
  // The date, and the time where the bars have one.
  const BarCellTexts cells = FormatBarCells(*pBar, m_obj.GetFreq(), m_obj.GetDecimals(), false);
  *pDate = cells.values[0];
  if (cells.labels.size() > 1 && cells.labels[1] == 47371) *pDate += " " + cells.values[1];
  return TRUE;
}

void CTAChartWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  if (!m_hWnd) return;
  if (!m_wndToolValue1.m_hWnd && (!bShow || !m_wndToolValue1.Create(this, 1))) return;
  if (!m_wndToolValue2.m_hWnd && !m_wndToolValue2.Create(this, 2)) return;
  CString value, date;
  POINT at = {0, 0};
  CChartPoint cp = pt;
  const bool axis = nArea == 0 ? !m_rcMainAxis.IsRectEmpty()
                               : nArea > 0 && nArea <= static_cast<int>(m_rcSubAxes.size()) &&
                                     !m_rcSubAxes[size_t(nArea - 1)].IsRectEmpty();
  CFont* pFont = GetChartFont();
  if (!bShow || !axis || !pFont || !CanShowData() || !GetCursorLabelTexts(nArea, pt, &value, &date) ||
      !ChartToScreen(nArea, &cp, &at)) {
    if (m_wndToolValue1.IsWindowVisible()) m_wndToolValue1.ShowWindow(SW_HIDE);
    if (m_wndToolValue2.IsWindowVisible()) m_wndToolValue2.ShowWindow(SW_HIDE);
    return;
  }
  const CRect& rcAxis = nArea == 0 ? m_rcMainAxis : m_rcSubAxes[size_t(nArea - 1)];
  auto place = [&](CToolYValueWnd& w, const CString& text, bool bDate) {
    const bool changed = w.GetLabelText() != text || !w.IsWindowVisible();
    w.SetLabelText(text);
    w.SetColors(m_obj.GetColor(20), m_obj.GetColor(22));
    const CRect rc = w.CalcTextRect(pFont);
    CPoint to(rcAxis.left, at.y - rc.Height() / 2);
    if (bDate) {
      // Centred under the bar, kept left of the value axis's right edge and
      // right of the chart's left edge.
      to = CPoint(at.x - rc.Width() / 2, m_rcTimeAxis.top);
      if (at.x + rc.Width() / 2 > rcAxis.right) to.x = rcAxis.right - rc.Width();
      to.x = std::max(to.x, static_cast<int>(m_rcTimeAxis.left));
    }
    CRect now;
    w.GetWindowRect(&now);
    ScreenToClient(&now);
    if (changed || now.TopLeft() != to || now.Size() != rc.Size()) {
      w.SetWindowPos(NULL, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER);
      w.FitToText(pFont);
      if (!now.IsRectEmpty()) InvalidateRect(&now, FALSE);
    }
  };
  place(m_wndToolValue1, value, false);
  place(m_wndToolValue2, date, true);
}
