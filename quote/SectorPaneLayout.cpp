// The sector pane's layout, splitters, painting and printing.
#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "ModeData.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"

namespace {

constexpr int kTabHeight = 18;

// A child not yet created is skipped, so layout can run early. Negative sizes, as cy - title gives
// in a very low pane, become 0, and SW_SHOWNA shows the child without activating it.
template <class W>
void Place(W& w, int x, int y, int cx, int cy, bool show) {
  if (!w.m_hWnd) return;
  w.SetWindowPos(nullptr, x, y, std::max(0, cx), std::max(0, cy), SWP_NOZORDER | SWP_NOACTIVATE);
  w.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

// Gives the child's rectangle in the parent's client coordinates, the system in which the
// splitters and the painting work.
CRect ChildRect(CWnd& parent, CWnd& child) {
  CRect rc;
  child.GetWindowRect(&rc);
  parent.ScreenToClient(&rc);
  return rc;
}

}  // namespace

// One and a half times the height of a sample character: 14 pixels give 14 + 7 = 21. A hidden
// title or a missing font or window gives 0, so callers can use the result without a test.
int CSectorPaneWnd::GetTitleHeight() {
  CSectorModeData* p = GetSectorModeData();
  if (!p || !p->GetShowTitle()) return 0;
  CFontRef* f = p->GetFont(0);
  if (!f || !m_hWnd) return 0;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(f->GetFont());
  const int h = dc.GetTextExtent("國").cy;
  dc.SelectObject(pOld);
  return h + h / 2;
}

// Turns the ratios into bars two pixels thick around the computed position. With cx 800 and
// m_dRatioV 0.5, x is 400 and the vertical bar covers 399 to 401. Horizontal ratios apply to the
// height below the title: cy 620, title 20 and ratio 0.5 give y1 = 320.
void CSectorPaneWnd::CalcSplitters(int cx, int cy) {
  CSectorModeData* p = GetSectorModeData();
  const BOOL scatter = p && p->GetShowScatter();
  if (!m_bShowIdxInfo && !scatter) {
    // With no side column there is no bar. The drawn copies are emptied too, so that DrawSplitters
    // cannot paint lines from the former layout.
    m_rcSplitV.SetRectEmpty();
    m_rcSplitH1.SetRectEmpty();
    m_rcSplitH2.SetRectEmpty();
    m_rcDrawnV.SetRectEmpty();
    m_rcDrawnH1.SetRectEmpty();
    m_rcDrawnH2.SetRectEmpty();
    return;
  }
  const int top = GetTitleHeight();
  // The scatter chart alone fills the right column from the very top, beside the title, so its bar
  // starts at 0; with the info windows it starts below the title.
  const int y0 = !scatter || m_bShowIdxInfo ? top : 0;
  const int x = static_cast<int>(m_dRatioV * cx);
  m_rcSplitV.SetRect(x - 1, y0, x + 1, cy);
  const int h = cy - top;
  const int y1 = top + static_cast<int>(h * m_dRatioH1);
  m_rcSplitH1.SetRect(x, y1 - 1, cx, y1 + 1);
  const int y2 = top + static_cast<int>(h * m_dRatioH2);
  m_rcSplitH2.SetRect(x, y2 - 1, cx, y2 + 1);
  // The first horizontal bar divides the two info windows, the second sets the scatter chart off
  // below them. So the first needs the info windows, and the second needs both.
  if (!m_bShowIdxInfo) {
    m_rcSplitH1.SetRectEmpty();
    m_rcSplitH2.SetRectEmpty();
  }
  if (!scatter) m_rcSplitH2.SetRectEmpty();
}

// Works inwards: the right column is placed first, then the tab strip takes its band from the
// bottom, and the grid and chart share what is left. Children not wanted are hidden at size 0, so
// a change of settings leaves no old window behind.
void CSectorPaneWnd::LayoutChildren(int cx, int cy) {
  CSectorModeData* p = GetSectorModeData();
  if (!p || !m_hWnd) return;
  const int gridMin = m_wndGrid.GetMinHeight();
  const int gridFull = m_wndGrid.GetFullHeight();
  // Text line height used when there is no font to measure; the minimum chart heights below are
  // multiples of it.
  int line = 12;
  if (CFontRef* f = p->GetFont(0)) {
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(f->GetFont());
    line = dc.GetTextExtent("國").cy;
    dc.SelectObject(pOld);
  }
  const int title = GetTitleHeight();
  CalcSplitters(cx, cy);
  const BOOL scatter = p->GetShowScatter();
  // The width left for the grid, chart and tab strip; it shrinks to the left edge of the vertical
  // bar when there is a right column.
  int w = cx;
  if (m_bShowIdxInfo) {
    const int x = m_rcSplitV.right, rw = cx - m_rcSplitV.right;
    Place(m_wndInfoFI, x, title, rw, m_rcSplitH1.top - title, true);
    if (scatter) {
      Place(m_wndInfo, x, m_rcSplitH1.bottom, rw, m_rcSplitH2.top - m_rcSplitH1.bottom, true);
      Place(m_wndScatter, x, m_rcSplitH2.bottom, rw, cy - m_rcSplitH2.bottom, true);
    } else {
      Place(m_wndInfo, x, m_rcSplitH1.bottom, rw, cy - m_rcSplitH1.bottom, true);
      Place(m_wndScatter, 0, 0, 0, 0, false);
    }
    w = m_rcSplitV.left;
  } else {
    if (scatter) {
      Place(m_wndScatter, m_rcSplitV.right, 0, cx - m_rcSplitV.right, cy, true);
      w = m_rcSplitV.left;
    } else {
      Place(m_wndScatter, 0, 0, 0, 0, false);
    }
    Place(m_wndInfoFI, 0, 0, 0, 0, false);
    Place(m_wndInfo, 0, 0, 0, 0, false);
  }
  const BOOL table = p->GetShowTable(), chart = p->GetShowChart();
  // Lowering cy here reserves the strip's band for all that follows. The right column is already
  // placed with the full height, so the strip runs under the left part only.
  if (chart && p->GetShowTab() && !IsMainFrameDisplayMode2(this)) {
    cy -= kTabHeight;
    Place(m_wndTab, 0, cy, w, kTabHeight, true);
  } else {
    Place(m_wndTab, 0, 0, 0, 0, false);
  }
  if (table && chart) {
    if (p->GetLayout() == 1) {
      Place(m_wndGrid, 0, title, w, cy - title, true);
      Place(m_wndChart, 0, 0, 0, 0, false);
    } else {
      int l = gridFull + 2 * title;
      // A grid without a height of its own gets about two thirds: cy 600 gives 400.
      if (l <= 0) l = 4 * (cy / 6);
      if (cy - l < 12 * line) l = std::max(cy - 12 * line, title + gridMin);
      const int chartH = cy - l;
      // The chart needs more than six text lines. With less, it is hidden along with the tabs that
      // choose its Type, and the grid is shown alone.
      if (chartH > 6 * line) {
        Place(m_wndGrid, 0, title, w, l - title, true);
        Place(m_wndChart, 0, l, w, chartH, true);
      } else {
        Place(m_wndGrid, 0, title, w, cy - title, true);
        Place(m_wndChart, 0, 0, 0, 0, false);
        Place(m_wndTab, 0, 0, 0, 0, false);
      }
    }
  } else if (chart) {
    // In Layout 1 the chart is a column of the grid, so the grid stays visible even with the table
    // switched off.
    if (p->GetLayout() == 1) {
      Place(m_wndGrid, 0, title, w, cy - title, true);
      Place(m_wndChart, 0, 0, 0, 0, false);
    } else {
      Place(m_wndChart, 0, title, w, cy - title, true);
      Place(m_wndGrid, 0, 0, 0, 0, false);
    }
  } else if (table) {
    Place(m_wndChart, 0, 0, 0, 0, false);
    Place(m_wndTab, 0, 0, 0, 0, false);
    Place(m_wndGrid, 0, title, w, cy - title, true);
  }
  // Done after placing, so that the grid computes its columns for its new size.
  m_wndGrid.Setup(chart && p->GetLayout() == 1 ? 10 : 9);
  m_wndGrid.RecalcLayout();
}

// ---- splitter proportions

void CSectorPaneWnd::ResetSplitRatios() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  p->SetSeparateRate(CUIntArray());
  if (p->GetShowIdxInfo() && p->GetShowScatter()) {
    m_dRatioH1 = 0.33;
    m_dRatioH2 = 0.66;
  } else if (p->GetShowIdxInfo()) {
    m_dRatioH1 = 0.5;
    m_dRatioH2 = 0.66;
  }
}

// The stored numbers are pairs of part and whole: [0]/[1] for the vertical bar, [2]/[3] for the
// first horizontal one. Fewer entries than the current windows need lead to the defaults, and a
// zero whole gives a fixed ratio instead of a division by zero.
void CSectorPaneWnd::LoadSplitRatios() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  const CUIntArray& r = p->GetSeparateRate();
  if (r.GetSize() < 2) {
    ResetSplitRatios();
    return;
  }
  m_dRatioV = r[1] ? static_cast<double>(r[0]) / r[1] : 0.5;
  if (p->GetShowIdxInfo() && p->GetShowScatter()) {
    if (r.GetSize() < 4) {
      ResetSplitRatios();
    } else {
      m_dRatioH2 = 0.66;
      // The pair measures the first info window against both info windows, which together fill the
      // upper 0.66 of the column when the scatter chart lies below. So 200 of 400 becomes 0.5 *
      // 0.66 = 0.33 of the full height.
      m_dRatioH1 = r[3] ? static_cast<double>(r[2]) / r[3] * 0.66 : 0.33;
    }
  } else if (p->GetShowIdxInfo()) {
    if (r.GetSize() > 3) {
      m_dRatioH1 = r[3] ? static_cast<double>(r[2]) / r[3] : 0.33;
      m_dRatioH2 = 0.66;
    } else {
      ResetSplitRatios();
    }
  }
}

// Measures the children as they stand, so LayoutChildren has to run before it. Without a right
// column nothing is stored and the former rates stay.
void CSectorPaneWnd::SaveSplitRatios() {
  CSectorModeData* p = GetSectorModeData();
  if (!p || !m_hWnd || (!m_bShowIdxInfo && !p->GetShowScatter())) return;
  CRect client;
  GetClientRect(&client);
  CUIntArray r;
  // Adding 1 moves from the edge of the child to the middle of the two pixel bar: a grid 399 wide
  // in a client 800 wide is stored as 400 and 800, which loads as 0.5.
  r.Add(static_cast<UINT>(ChildRect(*this, m_wndGrid).Width() + 1));
  r.Add(static_cast<UINT>(client.Width()));
  if (m_bShowIdxInfo) {
    const int h1 = ChildRect(*this, m_wndInfoFI).Height(), h2 = ChildRect(*this, m_wndInfo).Height();
    // Heights 199 and 199 are stored as 200 and 400; the 2 in the second sum accounts for the bar
    // between the windows.
    r.Add(static_cast<UINT>(h1 + 1));
    r.Add(static_cast<UINT>(h1 + h2 + 2));
  }
  p->SetSeparateRate(r);
}

// ---- splitter dragging

void CSectorPaneWnd::DrawDragBar() {
  // Inverted on the pane's own DC: the screen DC of the stand-in shows nothing.
  const CRect& rc = m_nDragSplitter == 1 ? m_rcSplitV : m_rcSplitH1;
  if (rc.IsRectEmpty() || !m_hWnd) return;
  CClientDC dc(this);
  // Inverting the same pixels twice restores them, so this call both draws and erases. A drawn bar
  // must be erased with its rectangle unchanged, before that rectangle is moved.
  dc.PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), DSTINVERT);
}

// Once a drag has moved, the cursor goes by the bar being dragged, even where the mouse has run
// past it; otherwise it goes by the bar under the point. The second horizontal bar cannot be
// dragged and keeps the arrow.
void CSectorPaneWnd::UpdateCursor(CPoint pt) {
  LPCSTR cursor = IDC_ARROW;
  if (m_bSplitPressed && m_bSplitMoved)
    cursor = m_nDragSplitter == 1 ? IDC_SIZEWE : m_nDragSplitter == 2 ? IDC_SIZENS : IDC_ARROW;
  else if (!m_rcSplitV.IsRectEmpty() && m_rcSplitV.PtInRect(pt))
    cursor = IDC_SIZEWE;
  else if (!m_rcSplitH1.IsRectEmpty() && m_rcSplitH1.PtInRect(pt))
    cursor = IDC_SIZENS;
  ::SetCursor(::LoadCursor(nullptr, cursor));
}

void CSectorPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CSectorModeData* p = GetSectorModeData();
  if (p && (m_bShowIdxInfo || p->GetShowScatter())) {
    // 1 is the vertical bar, 2 the first horizontal one, 0 no drag.
    m_nDragSplitter = m_rcSplitV.PtInRect(point) ? 1 : m_bShowIdxInfo && m_rcSplitH1.PtInRect(point) ? 2 : 0;
    if (m_nDragSplitter) {
      // With the capture, moves and the release arrive here even when the mouse is over a child or
      // outside the pane.
      SetCapture();
      DrawDragBar();
      m_bSplitPressed = TRUE;
    }
  }
  UpdateCursor(point);
  CPaneWnd::OnLButtonDown(nFlags, point);
}

// The bar follows the mouse while the children stay where they are; they are placed anew on
// release. Positions out of range are ignored, so the bar waits at its last valid place.
void CSectorPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CSectorModeData* p = GetSectorModeData();
  if (m_bSplitPressed) m_bSplitMoved = TRUE;
  if (p && m_bSplitPressed && m_bSplitMoved) {
    CRect client;
    GetClientRect(&client);
    // Both sides keep at least 50 pixels: in a client 800 wide, x may run from 50 to 750.
    if (m_nDragSplitter == 1 && point.x >= 50 && point.x <= client.right - 50) {
      // The order matters: erase at the old place, move the rectangle, draw at the new one.
      DrawDragBar();
      InvalidateRect(&m_rcSplitV, FALSE);
      m_rcSplitV.left = point.x - 1;
      m_rcSplitV.right = point.x + 1;
      DrawDragBar();
    } else if (m_nDragSplitter == 2) {
      // The lower limit lies 20 pixels above the second bar, which stays put during the drag, or
      // 50 above the bottom if there is no scatter chart.
      const int u = p->GetShowScatter() ? m_rcSplitH2.top - 20 : client.bottom - 50;
      if (point.y >= 50 && point.y <= u) {
        DrawDragBar();
        InvalidateRect(&m_rcSplitH1, FALSE);
        m_rcSplitH1.top = point.y - 1;
        m_rcSplitH1.bottom = point.y + 1;
        DrawDragBar();
      }
    }
  }
  UpdateCursor(point);
  CPaneWnd::OnMouseMove(nFlags, point);
}

// A press without a move only erases the bar. After a move the bar's position becomes a ratio, the
// children are placed by it, and their sizes are then stored.
void CSectorPaneWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (GetCapture() == this) ReleaseCapture();
  if (!m_bSplitMoved) {
    if (m_bSplitPressed) DrawDragBar();
  } else if (m_nDragSplitter) {
    CRect client;
    GetClientRect(&client);
    const int title = GetTitleHeight();
    // The reverse of CalcSplitters: a bar with left edge 399 has its middle at 400, and 400 / 800
    // gives 0.5. The ratio below is taken from the height under the title in the same way.
    if (client.Width() > 0) m_dRatioV = (m_rcSplitV.left + 1) / static_cast<double>(client.Width());
    if (m_bShowIdxInfo && client.Height() - title > 0)
      m_dRatioH1 = (m_rcSplitH1.top + 1 - title) / static_cast<double>(client.Height() - title);
    LayoutChildren(client.Width(), client.Height());
    SaveSplitRatios();
    Invalidate(FALSE);
  }
  m_bSplitPressed = m_bSplitMoved = FALSE;
  m_nDragSplitter = 0;
  CPaneWnd::OnLButtonUp(nFlags, point);
}

// Gives a drag up without touching the ratios, so CalcSplitters puts the bars back where they
// were.
void CSectorPaneWnd::CancelSplitterDrag() {
  if (m_hWnd && GetCapture() == this) ReleaseCapture();
  // Read before the flags are cleared. The bar must also be erased first, since DrawDragBar picks
  // its rectangle by m_nDragSplitter.
  const bool dragging = m_bSplitPressed != FALSE;
  if (dragging) DrawDragBar();
  m_bSplitPressed = m_bSplitMoved = FALSE;
  m_nDragSplitter = 0;
  if (dragging && m_hWnd) {
    CRect client;
    GetClientRect(&client);
    CalcSplitters(client.Width(), client.Height());
    InvalidateRect(&m_rcSplitV, FALSE);
    InvalidateRect(&m_rcSplitH1, FALSE);
    InvalidateRect(&m_rcSplitH2, FALSE);
  }
}

// ---- painting and printing

void CSectorPaneWnd::DrawTitle(CDC* pDC) {
  CSectorModeData* p = GetSectorModeData();
  CFontRef* f = p ? p->GetFont(0) : nullptr;
  if (!f || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  rc.left += 2;
  rc.bottom = rc.top + GetTitleHeight();
  CFont* pOld = pDC->SelectObject(f->GetFont());
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF old = pDC->SetTextColor(SectorColor(this, 21));
  pDC->DrawText(m_strTitle, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SetTextColor(old);
  pDC->SetBkMode(mode);
  pDC->SelectObject(pOld);
}

// During a drag m_rcSplitV or m_rcSplitH1 moves with the mouse, while the m_rcDrawn copies keep
// the last settled position. A repaint in mid-drag therefore draws the lines at their old place
// and leaves the moving bar to DrawDragBar.
void CSectorPaneWnd::DrawSplitters(CDC* pDC) {
  const bool dragging = IsSplitterDragging() != FALSE;
  if (!dragging) {
    m_rcDrawnV = m_rcSplitV;
    m_rcDrawnH1 = m_rcSplitH1;
    m_rcDrawnH2 = m_rcSplitH2;
  }
  CPen pen(PS_SOLID, 1, SectorColor(this, 2));
  CPen* pOld = pDC->SelectObject(&pen);
  if (!m_rcDrawnV.IsRectEmpty()) {
    // One pixel inside the two pixel bar, its middle: a bar from 399 to 401 gets its line at 400.
    pDC->MoveTo(m_rcDrawnV.left + 1, m_rcDrawnV.top);
    pDC->LineTo(m_rcDrawnV.left + 1, m_rcDrawnV.bottom);
  }
  for (const CRect* r : {&m_rcDrawnH1, &m_rcDrawnH2})
    if (!r->IsRectEmpty()) {
      pDC->MoveTo(r->left, r->top + 1);
      pDC->LineTo(r->right, r->top + 1);
    }
  pDC->SelectObject(pOld);
}

void CSectorPaneWnd::DrawPane(CDC* pDC) {
  CSectorModeData* p = GetSectorModeData();
  if (!p || !pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, SectorColor(this, 20));
  CFontRef* f = p->GetFont(0);
  CFont* pOld = f ? pDC->SelectObject(f->GetFont()) : nullptr;
  if (p->GetShowTitle()) DrawTitle(pDC);
  if (m_bShowIdxInfo || p->GetShowScatter()) DrawSplitters(pDC);
  if (pOld) pDC->SelectObject(pOld);
  // Brings the tab strip back in step with the stored Type whenever the pane is painted.
  m_wndTab.SelectTypeTab(p->GetType());
}

// Moves the viewport origin to the child's corner, so the child can draw from its own (0,0): a
// child at (0,20) with scale 1 starts 20 units below the old origin. The origin is restored for
// the next child, and hidden children are left out.
void CSectorPaneWnd::DrawChildAt(CDC* pDC, CWnd& wnd, int nScale, void (*draw)(CWnd&, CDC*, int)) {
  if (!wnd.m_hWnd || !wnd.IsWindowVisible()) return;
  const CRect rc = ChildRect(*this, wnd);
  const CPoint old = pDC->GetViewportOrg();
  pDC->SetViewportOrg(old.x + nScale * rc.left, old.y + nScale * rc.top);
  draw(wnd, pDC, nScale);
  pDC->SetViewportOrg(old);
}

void CSectorPaneWnd::DrawToDC(CDC* pDC, BOOL) {
  CSectorModeData* p = GetSectorModeData();
  if (!p || !pDC) return;
  // Must come before the children, because DrawPane fills the whole client area with the
  // background and would cover them.
  if (p->GetShowTitle() || m_bShowIdxInfo || p->GetShowScatter()) DrawPane(pDC);
  const int s = 1;
  if (m_bShowIdxInfo) {
    // The cast in each lambda has to match the member passed beside it; DrawChildAt sees only a
    // CWnd.
    DrawChildAt(pDC, m_wndInfoFI, s, [](CWnd& w, CDC* dc, int n) { static_cast<CSectorIdxInfo&>(w).DrawToDC(dc, n); });
    DrawChildAt(pDC, m_wndInfo, s, [](CWnd& w, CDC* dc, int n) { static_cast<CSectorIdxInfo&>(w).DrawToDC(dc, n); });
  }
  if (p->GetShowScatter())
    DrawChildAt(pDC, m_wndScatter, s,
                [](CWnd& w, CDC* dc, int n) { static_cast<CSectorDynamicChartWnd&>(w).DrawToDC(dc, n); });
  auto grid = [](CWnd& w, CDC* dc, int n) { static_cast<CSectorGrid&>(w).DrawToDC(dc, n); };
  auto chart = [](CWnd& w, CDC* dc, int n) { static_cast<CSectorBarChartWnd&>(w).DrawToDC(dc, n); };
  if (p->GetShowChart() && p->GetLayout() == 1) {
    DrawChildAt(pDC, m_wndGrid, s, grid);
  } else {
    if (p->GetShowTable()) DrawChildAt(pDC, m_wndGrid, s, grid);
    if (p->GetShowChart()) DrawChildAt(pDC, m_wndChart, s, chart);
  }
  if (p->GetShowTab() && p->GetShowChart())
    DrawChildAt(pDC, m_wndTab, s, [](CWnd& w, CDC* dc, int n) { static_cast<CSectorTypeTabCtrl&>(w).DrawToDC(dc, n); });
}
