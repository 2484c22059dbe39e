// The option board's column paging: the page buttons 1102-1105 and the left
// and right keys. The call grid mirrors the put grid (its columns read toward
// the strike), so both show the fields from a first one on, next to the
// strike column; "next" drops the field nearest the strike. Without the
// arbitrage columns both grids page together, with them each alone.
#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "OptionModeData.h"
#include "OptionPaneWnd.h"
#include "SpreadQuoteGrid.h"

// Pages the option columns by moving one field index per grid, or one shared index when both grids
// page together. A button or arrow key ends in PageColumns, which asks CanPageColumns, steps the
// index through FirstFieldOf, lets ApplyColumnPaging correct it and hand it to the grids, and then
// has LayoutPageButtons show the buttons that still have somewhere to go. That order matters,
// because the buttons are judged by the corrected index. Show type 4 bypasses the index: there the
// spread grid scrolls itself and the visibility of its end columns decides the buttons.
BEGIN_MESSAGE_MAP(COptionPageButton, CSignalArrowButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void COptionPageButton::DrawFrame(BOOL bPressed) {
  CClientDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  const COLORREF light = pScheme ? pScheme->GetColor(52) : RGB(255, 255, 255);
  const COLORREF dark = pScheme ? pScheme->GetColor(53) : RGB(64, 64, 64);
  dc.Draw3dRect(&rc, bPressed ? dark : light, bPressed ? light : dark);
}

void COptionPageButton::OnLButtonDown(UINT nFlags, CPoint point) {
  CSignalArrowButton::OnLButtonDown(nFlags, point);
  DrawFrame(TRUE);
}

void COptionPageButton::OnLButtonUp(UINT nFlags, CPoint point) {
  CSignalArrowButton::OnLButtonUp(nFlags, point);
  // The base handler runs first and the window may be gone when it returns; the frame and
  // GetParent need a live handle.
  if (!m_hWnd) return;
  DrawFrame(FALSE);
  if (CWnd* pParent = GetParent()) pParent->SetFocus();
}

// ---- the pane

// Turned, both grids hold the same months: they page together.
BOOL COptionPaneWnd::PagesTogether() const { return IsMultiMonth() || !ShowsArbitrage(); }

// Returns a reference, so PageColumns and ApplyColumnPaging write the member itself. The call grid
// has its own index just while the grids page apart; otherwise both sides read and change
// m_nFirstCol.
int& COptionPaneWnd::FirstFieldOf(BOOL bCall) { return bCall && !PagesTogether() ? m_nCallFirstCol : m_nFirstCol; }

// Adds up the widths of the fields from nFirst to the last one; an exact fit counts as fitting.
// The call grid holds its fields in reverse, so with 8 columns field 2 is its column 5. A grid
// without a window counts as fitting.
BOOL COptionPaneWnd::FitsFrom(const COptionQuoteGrid& grid, int nFirst) {
  if (!grid.GetSafeHwnd()) return TRUE;
  CRect rc;
  grid.GetClientRect(&rc);
  int sum = 0;
  for (int i = nFirst; i < grid.GetColumnCount(); i++) {
    GRIDCOLUMNINFO info;
    if (grid.GetColumnInfo(grid.IsCallGrid() ? grid.GetColumnCount() - 1 - i : i, &info)) sum += info.nWidth;
  }
  return sum <= rc.Width();
}

BOOL COptionPaneWnd::CanPageColumns(BOOL bCall, BOOL bNext) {
  const COptionQuoteGrid& grid = bCall ? m_gridCall : m_gridPut;
  if (!grid.GetSafeHwnd() || !grid.IsWindowVisible() || grid.GetColumnCount() == 0) return FALSE;
  const int first = FirstFieldOf(bCall);
  // Next needs a further field and a rest that does not fit from the current one; back needs a
  // field already dropped.
  return bNext ? first + 1 < grid.GetColumnCount() && !FitsFrom(grid, first) : first > 0;
}

void COptionPaneWnd::ApplyColumnPaging() {
  for (COptionQuoteGrid* g : {&m_gridCall, &m_gridPut}) {
    if (!g->GetSafeHwnd()) continue;
    const int n = g->GetColumnCount();
    int& first = FirstFieldOf(g->IsCallGrid());
    // Fields that all fit from an earlier one show from there.
    while (first > 0 && FitsFrom(*g, first - 1)) first--;
    // The column count may have shrunk since the index was set. With no columns the upper bound is
    // held at 0, since std::clamp needs its low bound not above its high one.
    first = std::clamp(first, 0, std::max(n - 1, 0));
    if (g->IsCallGrid()) {
      // Right-aligned: the field nearest the strike is the grid's last column.
      g->SetScrollMode(2);
      // With 10 columns and first field 3, the call grid ends at column 6 and the put grid below
      // starts at column 3.
      g->SetLastColumn(n - 1 - first);
      g->SetFirstColumn(0);
    } else {
      g->SetScrollMode(1);
      g->SetFirstColumn(first);
    }
  }
}

void COptionPaneWnd::LayoutPageButtons() {
  CRect shown[4];
  BOOL enabled[4] = {TRUE, TRUE, TRUE, TRUE};
  auto at = [](const CRect& label, BOOL bRight) {
    if (label.Width() < 48) return CRect();
    return bRight ? CRect(label.right - 16, label.top, label.right, label.bottom)
                  : CRect(label.left, label.top, label.left + 16, label.bottom);
  };
  if (m_nShowType == 4) {
    if (m_pSpreadGrid && m_pSpreadGrid->GetSafeHwnd() && m_pSpreadGrid->GetColumnCount() > 0) {
      CRect head;
      m_pSpreadGrid->GetHeaderRect(&head);
      const int headWidth = head.Width();
      m_pSpreadGrid->ClientToScreen(&head);
      ScreenToClient(&head);
      // The first and the last column each shown whole.
      auto whole = [this, headWidth](int nCol) -> BOOL {
        GRIDCOLUMNINFO info;
        if (!m_pSpreadGrid->GetColumnInfo(nCol, &info) || !info.bVisible) return FALSE;
        const CRect h(info.rcHeader);
        // Header rectangles are in the grid's own coordinates, so they are tested against 0 and
        // the header width; a column cut at either side comes out narrower than nWidth or outside
        // those bounds.
        return h.Width() >= info.nWidth && h.left >= 0 && h.right <= headWidth;
      };
      const BOOL allLast = whole(m_pSpreadGrid->GetColumnCount() - 1), allFirst = whole(0);
      if (!allLast || !allFirst) {
        // The two buttons stack at the header's right end, next above back. Both show as soon as
        // one end is cut off, and the one with nothing to reach is disabled instead of hidden.
        const int half = head.Height() / 2;
        shown[0] = CRect(head.right - 16, head.top, head.right, head.top + half);
        shown[2] = CRect(head.right - 16, head.top + half, head.right, head.top + 2 * half);
        enabled[0] = !allLast;
        enabled[2] = !allFirst;
        if (allFirst) m_pSpreadGrid->SetScrollMode(1);
      }
    }
  } else {
    const CRect callLabel(m_rcBar.left, m_rcBar.top, m_rcStrikeColumn.left, m_rcBar.bottom);
    const CRect putLabel(m_rcStrikeColumn.right, m_rcBar.top, m_rcBar.right, m_rcBar.bottom);
    for (BOOL call : {TRUE, FALSE}) {
      if ((call && m_nShowType == 3) || (!call && m_nShowType == 2)) continue;
      const CRect& label = call ? callLabel : putLabel;
      // Paged together, one side's buttons serve both grids.
      const BOOL next = CanPageColumns(call, TRUE) || (PagesTogether() && CanPageColumns(!call, TRUE));
      const BOOL prev = CanPageColumns(call, FALSE) || (PagesTogether() && CanPageColumns(!call, FALSE));
      if (next) shown[call ? 0 : 1] = at(label, TRUE);
      if (prev) shown[call ? 2 : 3] = at(label, FALSE);
    }
    if (COptionModeData* p = GetOptionModeData()) {
      if (shown[2].IsRectEmpty() && shown[3].IsRectEmpty()) p->SetGridAlign(1);
      p->SetFirstCol(FirstFieldOf(TRUE));
    }
  }
  for (int i = 0; i < 4; i++) {
    COptionPageButton& b = m_btnArrow[i];
    if (!b.GetSafeHwnd()) continue;
    b.EnableWindow(enabled[i]);
    // A button that goes leaves the pane's surface to repaint under it.
    if (b.IsWindowVisible() && shown[i].IsRectEmpty()) {
      CRect old;
      b.GetWindowRect(&old);
      ScreenToClient(&old);
      InvalidateRect(&old, FALSE);
    }
    b.MoveWindow(&shown[i], FALSE);
    b.ShowWindow(shown[i].IsRectEmpty() ? SW_HIDE : SW_SHOW);
    if (!shown[i].IsRectEmpty()) b.Invalidate(FALSE);
  }
}

BOOL COptionPaneWnd::PageColumns(UINT nID) {
  const BOOL next = nID == COptionPageButton::kCallNext || nID == COptionPageButton::kPutNext;
  if (m_nShowType == 4) {
    if (!m_pSpreadGrid || !m_pSpreadGrid->GetSafeHwnd() || nID == COptionPageButton::kPutNext ||
        nID == COptionPageButton::kPutPrev)
      return FALSE;
    // The spread board has one pair of buttons, 1102 and 1104: next moves a page to the right,
    // back a single step to the left.
    m_pSpreadGrid->SetScrollMode(next ? 2 : 1);
    m_pSpreadGrid->Scroll(next ? GRID_SCROLL_PAGERIGHT : GRID_SCROLL_STEPLEFT);
    LayoutPageButtons();
    NotifyPageModified(2);
    m_pSpreadGrid->Invalidate(TRUE);
    return TRUE;
  }
  const BOOL call = nID == COptionPageButton::kCallNext || nID == COptionPageButton::kCallPrev;
  if (PagesTogether() ? !CanPageColumns(TRUE, next) && !CanPageColumns(FALSE, next) : !CanPageColumns(call, next))
    return FALSE;
  FirstFieldOf(call) += next ? 1 : -1;
  // This may take back or clamp the step, so the buttons and the stored first column are taken
  // from the index after this call.
  ApplyColumnPaging();
  LayoutPageButtons();
  if (COptionModeData* p = GetOptionModeData()) {
    p->SetGridAlign(next ? 2 : 1);
    p->SetFirstCol(FirstFieldOf(TRUE));
  }
  NotifyPageModified(2);
  if (IsMultiMonth()) {
    RefreshAfterColumnScroll();
    return TRUE;
  }
  for (COptionQuoteGrid* g : {&m_gridCall, &m_gridPut})
    if (g->GetSafeHwnd()) g->Invalidate(FALSE);
  return TRUE;
}

void COptionPaneWnd::OnPageButton(UINT nID) { PageColumns(nID); }

BOOL COptionPaneWnd::PageColumnsByKey(UINT nChar) {
  if (nChar != VK_LEFT && nChar != VK_RIGHT) return FALSE;
  // Just the put-only view uses the put buttons' numbers. Elsewhere the keys act as the call
  // buttons, which are also the ones the spread board accepts; where both grids page apart, the
  // keys move the call side.
  const BOOL put = m_nShowType == 3;
  const UINT id = nChar == VK_RIGHT ? (put ? COptionPageButton::kPutNext : COptionPageButton::kCallNext)
                                    : (put ? COptionPageButton::kPutPrev : COptionPageButton::kCallPrev);
  return PageColumns(id);
}

void COptionPaneWnd::DrawPageButtonsTo(CDC* pDC) {
  for (COptionPageButton& b : m_btnArrow) {
    if (!b.GetSafeHwnd() || !b.IsWindowVisible()) continue;
    CRect r;
    b.GetWindowRect(&r);
    ScreenToClient(&r);
    b.DrawFace(pDC, r, b.IsWindowEnabled());
  }
}
