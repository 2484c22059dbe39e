/*
 * Shows a scrolling grid of button-like cells and tells the parent window about clicks. Cells lie
 * in one array, row by row, so a cell's index is row * columns + column; painting and hit testing
 * both use this and the same width and row height. m_nTopRow is the first visible row, and scroll
 * bar and wheel input change it through SetTopRow. Init sets the number of cells and has to come
 * before SetGridInfo, which refuses an index outside the grid.
 */
#include "GridButtonCtrl.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CGridButtonCtrl, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CGridButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // CS_DBLCLKS is needed for the window to receive double clicks at all.
  return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", dwStyle | WS_VSCROLL, rect,
                      pParentWnd, nID);
}

void CGridButtonCtrl::Init(int nCols, int nCells) {
  // At least one column, since the column count is used as a divisor.
  m_nCols = std::max(1, nCols);
  m_cells.assign(std::max(0, nCells), Cell());
  m_nSelected = -1;
  m_nTopRow = 0;
  UpdateScroll();
  if (m_hWnd) Invalidate(FALSE);
}

void CGridButtonCtrl::Term() {
  m_cells.clear();
  m_nSelected = -1;
  m_nTopRow = 0;
  UpdateScroll();
  if (m_hWnd) Invalidate(FALSE);
}

BOOL CGridButtonCtrl::SetGridInfo(int nCell, LPCSTR lpszText, void*, int) {
  if (!IsValidGrid(nCell)) return FALSE;
  m_cells[nCell].text = lpszText ? lpszText : "";
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

int CGridButtonCtrl::GetStringLineCount(LPCSTR lpszText) {
  // Null or empty text still counts as one line, and a trailing newline counts as one more, so
  // "a\n" gives 2.
  if (!lpszText || !*lpszText) return 1;
  int n = 1;
  for (const char* p = lpszText; *p; ++p)
    if (*p == '\n') ++n;
  return n;
}

int CGridButtonCtrl::GetRowHeight() {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  // SelectObject gives null when the window has no font to select, and then there is nothing to
  // put back.
  if (old) dc.SelectObject(old);
  // The added 1 makes up for the fraction that the cast cuts off. A font height of 16 with a ratio
  // of 1.5 gives 25; a ratio of zero or less counts as 1 and gives 17. The result is never below
  // 1, so callers may divide by it.
  return std::max(1, (int)((tm.tmHeight + tm.tmExternalLeading) * (m_fHeiRatio > 0 ? m_fHeiRatio : 1.0f) + 1.0f));
}

void CGridButtonCtrl::UpdateScroll() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int page = std::max(1, rc.Height() / GetRowHeight());
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // Windows stops the thumb at nMax - nPage + 1, which matches the limit in SetTopRow: 10 rows
  // with a page of 4 give 9 - 4 + 1 = 6.
  si.nMax = std::max(0, RowCount() - 1);
  si.nPage = page;
  si.nPos = m_nTopRow;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CGridButtonCtrl::SetTopRow(int nRow) {
  CRect rc;
  GetClientRect(&rc);
  const int page = std::max(1, rc.Height() / GetRowHeight());
  // The outer max matters when all the rows fit: 3 rows with a page of 4 would give -1 and are
  // held at 0.
  nRow = std::max(0, std::min(nRow, RowCount() - page));
  if (nRow == m_nTopRow) return;
  m_nTopRow = nRow;
  UpdateScroll();
  Invalidate(FALSE);
}

void CGridButtonCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  UpdateScroll();
}

void CGridButtonCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_clrBack);
  const int h = GetRowHeight();
  const int w = client.Width() / std::max(1, m_nCols);
  CFont* old = dc.SelectObject(GetFont());
  // A row that is only partly visible at the bottom is drawn too.
  for (int row = m_nTopRow; row < RowCount() && (row - m_nTopRow) * h < client.Height(); ++row)
    for (int col = 0; col < m_nCols; ++col) {
      const int y = (row - m_nTopRow) * h;
      DrawGridCell(row, col, CRect(col * w, y, (col + 1) * w, y + h), &dc);
    }
  if (old) dc.SelectObject(old);
}

void CGridButtonCtrl::DrawGridCell(int nRow, int nCol, const CRect& rc, CDC* pDC) {
  const int cell = nRow * m_nCols + nCol;
  // The last row may be short: 10 cells in 4 columns leave places 10 and 11 without a cell, and
  // they stay background.
  if (!IsValidGrid(cell)) return;
  CRect r = rc;
  r.DeflateRect(1, 1);
  ::DrawEdge(pDC->GetSafeHdc(), &r, cell == m_nSelected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_cells[cell].marked ? m_clrMark : m_clrText);
  pDC->DrawText(m_cells[cell].text, &r, m_nTextFormat | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

int CGridButtonCtrl::CellAt(CPoint pt) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width() / std::max(1, m_nCols);
  if (w <= 0) return -1;
  const int row = m_nTopRow + pt.y / GetRowHeight(), col = pt.x / w;
  const int cell = row * m_nCols + col;
  // Rounding leaves a strip at the right edge: 100 pixels in 3 columns make cells of 33, so x = 99
  // gives column 3. Without the column check that click would land on the first cell of the next
  // row.
  return col < m_nCols && IsValidGrid(cell) ? cell : -1;
}

void CGridButtonCtrl::Notify(int nEvent, int nCell) {
  // The event goes in the low word and the cell in the high word. SendMessage returns only after
  // the parent has handled it.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_GRIDBUTTON_NOTIFY, MAKEWPARAM(nEvent, nCell), reinterpret_cast<LPARAM>(m_hWnd));
}

void CGridButtonCtrl::OnLButtonDown(UINT, CPoint pt) {
  const int cell = CellAt(pt);
  if (cell < 0) return;
  // Selected before the parent is told, so its handler already finds the new selection.
  m_nSelected = cell;
  Invalidate(FALSE);
  Notify(0, cell);
}

void CGridButtonCtrl::OnLButtonDblClk(UINT, CPoint pt) {
  const int cell = CellAt(pt);
  // The first press of a double click has already sent event 0 and selected the cell, so the
  // parent sees 0 and then 2.
  if (cell >= 0) Notify(2, cell);
}

void CGridButtonCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  switch (nSBCode) {
    case SB_LINEUP: SetTopRow(m_nTopRow - 1); break;
    case SB_LINEDOWN: SetTopRow(m_nTopRow + 1); break;
    case SB_PAGEUP: SetTopRow(m_nTopRow - 5); break;
    case SB_PAGEDOWN: SetTopRow(m_nTopRow + 5); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopRow((int)nPos); break;
    default: break;
  }
}

BOOL CGridButtonCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // One row per wheel message, whatever the size of zDelta; a positive value means away from the
  // user and scrolls up.
  SetTopRow(m_nTopRow + (zDelta > 0 ? -1 : 1));
  return TRUE;
}
