/*
 * Keeps one chart point and brings the bar, status text, cursor labels and cross line into step
 * with it. Mouse moves, arrow keys and values handed in through SetInspectValue all lead to
 * Inspect, which stores the point first and then refreshes the outputs from it. Inspect only marks
 * the cross strips for repaint; DrawTracking paints the lines from the stored point when it is
 * called. Clear takes the outputs away again through the stored pane pointer, once Alive has
 * confirmed its window.
 */
#include "InspectorTool.h"

#include <climits>

#include "DataInspectBar.h"

// One instance, made on the first call and shared through the reference, so a hook set later is
// seen at the next use. A hook may be unset, which is why the tool tests it before calling.
InspectorToolHooks& GetInspectorToolHooks() {
  static InspectorToolHooks hooks;
  return hooks;
}

void RegisterInspectorTool(CToolMgr& mgr) { mgr.RegisterTool(CInspectorTool::kID, std::make_shared<CInspectorTool>()); }

namespace {

// The pane still lives: a destroyed chart leaves no window behind its pointer.
BOOL Alive(CToolPaneBase* pPane, HWND hWnd) {
  // IsWindow alone would accept a handle the system has since given to another window, so the
  // permanent map must still lead to this very object. The pointer is compared here, not followed,
  // because it may be stale.
  return pPane && hWnd && ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == pPane;
}

}  // namespace

void CInspectorTool::OnActivate(BOOL bEnter) {
  if (!bEnter) Clear();
}

int CInspectorTool::OnMouseMsg(CWnd* pWnd, UINT nMsg, UINT, int x, int y) {
  auto* pPane = dynamic_cast<CToolPaneBase*>(pWnd);
  if (!pPane || !pPane->AllowsInspector()) return FALSE;
  if (nMsg != WM_MOUSEMOVE && nMsg != WM_LBUTTONDOWN) return FALSE;
  POINT p{x, y};
  const int area = pPane->HitTestArea(&p, nullptr, FALSE);
  if (area < 0) return FALSE;
  CChartPoint cp;
  pPane->ScreenToChart(area, &p, &cp);
  if (cp.nDate == 0) return FALSE;
  Inspect(pPane, area, cp);
  pPane->UpdateHasInspectValue(area, cp.nDate, cp.nTickIndex, cp.dValue);
  return TRUE;
}

int CInspectorTool::OnKeyMsg(CWnd* pHost, UINT nMsg, UINT nKey, UINT, UINT) {
  auto* pPane = dynamic_cast<CToolPaneBase*>(pHost);
  // Arrow keys need a point to start from: without an earlier Inspect on this same pane the key is
  // left to others.
  if (nMsg != WM_KEYDOWN || !pPane || pPane != m_pPane || m_pt.nDate == 0) return FALSE;
  int dx = 0, dy = 0;
  const int step = CToolMgr::ArrowStep(::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_SHIFT) < 0);
  if (!CToolMgr::ArrowMove(nKey, step, &dx, &dy)) return FALSE;
  CChartPoint to;
  int newArea = m_nArea;
  BYTE down = 0, up = 0;
  // A set down or up flag means the step crossed into another area, and only then is newArea used.
  // A step that MovePoint refuses changes nothing, yet the arrow key still counts as handled.
  if (pPane->MovePoint(m_nArea, &m_pt, &to, dx, dy, &newArea, &down, &up))
    Inspect(pPane, (down || up) ? newArea : m_nArea, to);
  return TRUE;
}

void CInspectorTool::DrawTracking(CWnd* pWnd, CDC* pDC, BOOL bErase) {
  auto* pPane = dynamic_cast<CToolPaneBase*>(pWnd);
  if (pPane != m_pPane || !m_bCross || !pDC) return;
  // The cross is drawn solid: taking it away is a repaint of its strips.
  if (bErase) {
    InvalidateCross(pPane, m_ptCross);
    return;
  }
  RECT tool;
  if (!pPane->GetToolRect(&tool)) return;
  // INT_MIN marks "not placed": if ChartToScreen leaves it standing, the point has no spot on the
  // screen and no cross is drawn.
  POINT sp = {INT_MIN, INT_MIN};
  pPane->ChartToScreen(m_nArea, &m_pt, &sp);
  if (sp.x == INT_MIN) return;
  const COLORREF clr = pPane->GetCrossLineColor();
  if (sp.x >= tool.left && sp.x < tool.right) pDC->FillSolidRect(sp.x, tool.top, 1, tool.bottom - tool.top, clr);
  if (sp.y >= tool.top && sp.y < tool.bottom) pDC->FillSolidRect(tool.left, sp.y, tool.right - tool.left, 1, clr);
}

void CInspectorTool::InvalidateCross(CToolPaneBase* pPane, CPoint pt) {
  RECT tool;
  if (!pPane->GetToolRect(&tool)) return;
  // Each strip is the one-pixel line with a pixel of margin on both sides: for x = 100 it spans 99
  // up to but not including 102.
  pPane->InvalidateRect(CRect(pt.x - 1, tool.top, pt.x + 2, tool.bottom), FALSE);
  pPane->InvalidateRect(CRect(tool.left, pt.y - 1, tool.right, pt.y + 2), FALSE);
}

void CInspectorTool::Inspect(CToolPaneBase* pPane, int nArea, const CChartPoint& pt) {
  if (!pPane || !pPane->m_hWnd) return;
  // Must run before the members are overwritten, since Clear reads the old pane, area and point to
  // hide that pane's labels and cross.
  if (m_pPane && m_pPane != pPane) Clear();
  m_pPane = pPane;
  m_hPane = pPane->m_hWnd;
  m_nArea = nArea;
  m_pt = pt;
  pPane->GetAreaKeyText(nArea, m_strKey);
  // GetInspectRows fills a raw array, so the vector is given its full capacity first and cut to
  // the returned count afterwards; zero or a negative count leaves it empty.
  m_rows.resize(CToolPaneBase::kMaxInspectRows);
  const int n = pPane->GetInspectRows(nArea, &m_pt, m_rows.data());
  m_rows.resize(static_cast<size_t>(n > 0 ? n : 0));
  m_strStatus.Empty();
  pPane->GetStatusText(nArea, &m_pt, &m_strStatus);
  const InspectorToolHooks& hooks = GetInspectorToolHooks();
  if (hooks.fnStatusText && !m_strStatus.IsEmpty()) hooks.fnStatusText(pPane, m_strStatus);
  ShowRows(pPane);
  POINT sp = {INT_MIN, INT_MIN};
  pPane->ChartToScreen(nArea, &m_pt, &sp);
  const BOOL bCross = sp.x != INT_MIN;
  // The old strips and the new ones are marked only when the cross moved, appeared or vanished.
  // From (100,50) to (101,50) both places are marked; a new value on the same pixel marks neither.
  if (m_bCross && (!bCross || CPoint(sp) != m_ptCross)) InvalidateCross(pPane, m_ptCross);
  if (bCross && (!m_bCross || CPoint(sp) != m_ptCross)) InvalidateCross(pPane, CPoint(sp));
  m_bCross = bCross;
  if (bCross) m_ptCross = sp;
  pPane->ShowCursorLabels(nArea, m_pt, TRUE);
  pPane->UpdateWindow();
}

void CInspectorTool::ShowRows(CToolPaneBase* pPane) {
  const InspectorToolHooks& hooks = GetInspectorToolHooks();
  CInspectBar* pBar = hooks.fnInspectorBar ? hooks.fnInspectorBar(pPane) : nullptr;
  if (!pBar || !pBar->m_hWnd) return;
  // The bar follows the pointer while it is over the frame's columns.
  pBar->ShowValues(pPane, m_pt, kID, m_nArea, static_cast<int>(m_rows.size()), m_rows.data(), TRUE, !m_rows.empty());
}

void CInspectorTool::SetInspectValue(CToolPaneBase* pPane, int nFlag, BOOL, double dValue, int nDate, int nIndex) {
  if (!pPane) return;
  if (nFlag == 0) {
    if (pPane == m_pPane) Clear();
    return;
  }
  // The key of the last inspected area outlives Clear, so a value handed in for another pane lands
  // in the area with that key, or in the default area if the pane has none.
  int area = pPane->ParseAreaKeyText(m_strKey, 1);
  if (area < 0) area = pPane->GetDefaultArea();
  CChartPoint pt;
  BOOL both = FALSE;
  pPane->ResolvePoint(area, 0, nDate, nIndex, dValue, &pt, &both);
  if (pt.nDate != 0) Inspect(pPane, area, pt);
}

void CInspectorTool::EndTracking(CToolPaneBase* pPane, int, BOOL) {
  if (pPane && pPane == m_pPane) ShowRows(pPane);
}

void CInspectorTool::Clear() {
  CToolPaneBase* pPane = m_pPane;
  if (Alive(pPane, m_hPane)) {
    pPane->ShowCursorLabels(m_nArea, m_pt, FALSE);
    if (m_bCross) InvalidateCross(pPane, m_ptCross);
    // Emptied before ShowRows, so that the bar receives zero rows and FALSE as its last argument.
    // The members below are reset even when the pane is gone.
    m_rows.clear();
    ShowRows(pPane);
  }
  m_rows.clear();
  m_pPane = nullptr;
  m_hPane = nullptr;
  m_bCross = FALSE;
  m_pt = CChartPoint();
  m_nArea = -1;
}
