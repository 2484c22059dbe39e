// The option chain board's own mouse and keys: the splitter, the strike
// column's cells (ShowQuote: a click sends the row's series to the lower
// area), the quote lines' names (a click links the symbol, a double click
// opens its page), and the scroll keys.
#include <algorithm>

#include "OptionModeData.h"
#include "OptionPaneWnd.h"

// Gives the cell's place on the visible page, counted from 0, not the chain row: callers add
// m_pChain->topRow. One grid's header and row heights serve for the column too, so the column's
// cells line up with the grid's rows.
int COptionPaneWnd::HitTestStrikeCell(CPoint point) const {
  // Turned, the column names fields: no series behind a cell.
  if (m_rcStrikeColumn.IsRectEmpty() || !m_rcStrikeColumn.PtInRect(point) || !m_pChain || IsMultiMonth()) return -1;
  const COptionQuoteGrid& grid = m_nShowType == 3 ? m_gridPut : m_gridCall;
  if (!grid.GetSafeHwnd()) return -1;
  auto& g = const_cast<COptionQuoteGrid&>(grid);
  const int head = g.GetHeaderHeight(), rh = std::max(g.GetRowHeight(), 1);
  // Integer division rounds toward zero, so without this test a point in the header just above the
  // first cell would count as cell 0. With the column's top at 100, a header of 40 and rows of 20,
  // y = 185 gives (185 - 100 - 40) / 20 = 2.
  if (point.y < m_rcStrikeColumn.top + head) return -1;
  const int i = (point.y - m_rcStrikeColumn.top - head) / rh;
  return i < const_cast<COptionPaneWnd*>(this)->GetGridRowCount(m_nShowType != 3) ? i : -1;
}

// 1 on the spot line's name, 2 on the linked line's; 0 elsewhere.
int COptionPaneWnd::HitTestQuoteNames(CPoint point, CString* pID) {
  for (int line : {1, 2}) {
    const CRect& rc = line == 1 ? m_rcSpotLine : m_rcLinkedLine;
    const CString& id = line == 1 ? m_strSpotID : m_strSelSymbol;
    // A line whose symbol has no key in m_poolKeys takes no click, even when its rectangle holds
    // the point.
    if (!rc.PtInRect(point) || id.IsEmpty() || !m_poolKeys.GetPoolStockKey(id)) continue;
    CString name;
    if (!CStaticKey::GetFieldString(id, 2, name) || name.IsEmpty()) name = id;
    CClientDC dc(this);
    CFont* pFont = GetGridFont();
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    const int w = dc.GetTextExtent(name).cx;
    if (pOld) dc.SelectObject(pOld);
    // The line spans the pane's width, but just the measured text and its 4 pixel indent react.
    // The grid font must be selected for this, or the width would be that of the default font.
    if (point.x > rc.left + 4 + w) return 0;
    if (pID) *pID = id;
    return line;
  }
  return 0;
}

void COptionPaneWnd::OpenStrikeSeries(int nCell) {
  if (!m_pChain) return;
  const int total = static_cast<int>(m_pChain->callRows.GetSize());
  // The visible cell becomes a chain row and is held inside the chain: with topRow 10, cell 3 and
  // 12 rows, 13 becomes 11. A negative cell counts as 0.
  const int row = std::clamp(m_pChain->topRow + std::max(nCell, 0), 0, std::max(total - 1, 0));
  CString c = m_nShowType == 1 || m_nShowType == 2 ? RowSeriesID(TRUE, row) : CString();
  CString p = m_nShowType == 1 || m_nShowType == 3 ? RowSeriesID(FALSE, row) : CString();
  // With one side shown its series is sent to the linked panes; with both shown neither is, and
  // the pair goes to the settings and the lower area alone.
  if (m_nShowType == 2 && !c.IsEmpty()) SendSymbolLink(c, nullptr, nullptr);
  if (m_nShowType == 3 && !p.IsEmpty()) SendSymbolLink(p, nullptr, nullptr);
  if (COptionModeData* pData = GetOptionModeData()) {
    pData->SetCallProdID(c);
    pData->SetPutProdID(p);
  }
  m_nSelRow = row;
  SetLowerPaneSymbols(c, p);
  RefreshAll();
  if (m_hWnd) SetFocus();
}

BOOL COptionPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (ShowsLowerPanes() && (m_bSplitDrag || m_rcSplitter.PtInRect(pt))) {
    ::SetCursor(::LoadCursorA(nullptr, IDC_SIZENS));
    return TRUE;
  }
  return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

void COptionPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CRect hit = m_rcSplitter;
  // The bar can be grabbed from two pixels above or below it.
  hit.InflateRect(0, 2);
  if (ShowsLowerPanes() && hit.PtInRect(point)) {
    m_bSplitPressed = m_bSplitDrag = TRUE;
    // Capture keeps the move and release messages coming when the pointer leaves the pane during
    // the drag.
    SetCapture();
    return;
  }
  // A quote line's name: linked panes follow its symbol.
  CString id;
  if (HitTestQuoteNames(point, &id)) SendSymbolLink(id, nullptr, nullptr);
  m_nStrikePressed = HitTestStrikeCell(point);
  if (m_nStrikePressed >= 0) SetCapture();
  CPaneWnd::OnLButtonDown(nFlags, point);
}

void COptionPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bSplitDrag) {
    TrackSplitter(point.y);
    return;
  }
  // Windows drops the request once WM_MOUSELEAVE has been sent, so it is made again at each move;
  // otherwise the hot cell would stay lit after a later exit.
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);
  SetStrikeHot(HitTestStrikeCell(point));
  CPaneWnd::OnMouseMove(nFlags, point);
}

void COptionPaneWnd::OnMouseLeave() { SetStrikeHot(-1); }

CRect COptionPaneWnd::GetStrikeCellRect(int nCell) {
  COptionQuoteGrid& grid = m_nShowType == 3 ? m_gridPut : m_gridCall;
  if (nCell < 0 || !grid.GetSafeHwnd() || m_rcStrikeColumn.IsRectEmpty()) return CRect();
  const int top = m_rcStrikeColumn.top + grid.GetHeaderHeight() + nCell * std::max(grid.GetRowHeight(), 1);
  return CRect(m_rcStrikeColumn.left, top, m_rcStrikeColumn.right, top + grid.GetRowHeight());
}

void COptionPaneWnd::SetStrikeHot(int nCell) {
  if (nCell == m_nStrikeHot) return;
  // Both the cell losing the highlight and the one gaining it are repainted; -1 stands for no cell
  // and is skipped.
  for (int c : {m_nStrikeHot, nCell})
    if (c >= 0 && m_hWnd) {
      const CRect rc = GetStrikeCellRect(c);
      InvalidateRect(&rc, FALSE);
    }
  m_nStrikeHot = nCell;
}

void COptionPaneWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bSplitDrag) {
    if (GetCapture() == this) ReleaseCapture();
    // A strike cell released where it was pressed (on any strike cell) opens its row with ShowQuote.
    const int pressed = m_nStrikePressed;
    // Cleared before the row opens, so a press is used up by one release.
    m_nStrikePressed = -1;
    if (pressed >= 0 && m_bShowQuote && HitTestStrikeCell(point) >= 0) OpenStrikeSeries(pressed);
    CPaneWnd::OnLButtonUp(nFlags, point);
    return;
  }
  m_bSplitPressed = m_bSplitDrag = FALSE;
  m_bMenuOpen = FALSE;
  if (GetCapture() == this) ReleaseCapture();
  // The layout comes first: it settles the splitter's place that is stored and the count of
  // visible rows that the subscription and the buffers go by.
  RecalcLayout(TRUE);
  if (COptionModeData* p = GetOptionModeData()) p->SetSeparator(m_rcSplitter);
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, FALSE);
  RefreshAll();
  NotifyPageModified(2);
}

void COptionPaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CString id;
  // A quote line's name opens the symbol's page.
  if (HitTestQuoteNames(point, &id))
    if (const auto& fn = GetOptionPaneHooks().fnPostTypedCommand) fn(this, 51, BuildSymbolLink(id, nullptr));
  CPaneWnd::OnLButtonDblClk(nFlags, point);
}

void COptionPaneWnd::ToggleCycle() {
  COptionModeData* p = GetOptionModeData();
  if (!p) return;
  p->SetCycleMode(p->GetCycleMode() ? 0 : 1);
  m_bCycle = p->GetCycleMode() != 0;
  if (!m_bCycle && m_hWnd) KillTimer(kCycleTimer);
  // UpdateScrollBar starts the cycle timer when cycling is on and the rows do not fit; it also
  // sets the button's check.
  UpdateScrollBar(FALSE);
  NotifyPageModified(2);
}

void COptionPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  COptionModeData* p = GetOptionModeData();
  if (nChar == VK_SCROLL && p) {
    ToggleCycle();
  } else if (nChar == VK_LEFT || nChar == VK_RIGHT) {
    PageColumnsByKey(nChar);
  } else if (m_pChain && m_nVisibleRows < GetRowTotal()) {
    const int code = nChar == VK_UP ? SB_LINEUP : nChar == VK_DOWN ? SB_LINEDOWN : nChar == VK_PRIOR ? SB_PAGEUP
                     : nChar == VK_NEXT ? SB_PAGEDOWN : -1;
    // Keys go through WM_VSCROLL like the wheel, so OnVScroll's rules hold for them as well.
    if (code >= 0) SendMessage(WM_VSCROLL, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(m_scrollV.GetSafeHwnd()));
  }
  CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
