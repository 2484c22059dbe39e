/*
 * Paints a grid of option quotes and turns mouse input into cell actions and messages to the
 * parent window. Texts, colours, the font and row counts come from m_pSource, with m_bCall passed
 * along to pick the side; without a source no cell is hit and headers and cells are not drawn.
 * Mouse points go through HitTest: DataCellAt yields a row and column for cell actions, CellIdAt a
 * single number for the parent. The hovered column is shared by the mouse handlers and the header
 * painting, so it is changed through SetHoverColumn, which also requests the repaint.
 */
#include "OptionQuoteGrid.h"

#include <algorithm>
#include <cstring>

#include "DrawHelpers.h"

BEGIN_MESSAGE_MAP(COptionQuoteGrid, CGridWndBase)
  ON_WM_CONTEXTMENU()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void COptionQuoteGrid::SetHoverColumn(int nCol) {
  // Mouse moves arrive constantly; leaving early avoids repainting the header for each of them.
  if (nCol == m_nHoverColumn) return;
  // Both the header losing the highlight and the one gaining it need repainting. The range test
  // drops -1, which stands for no column. No erase is requested, since DrawColumnHeader fills its
  // whole rectangle.
  for (int c : {m_nHoverColumn, nCol})
    if (c >= 0 && c < m_nColumnCount && GetSafeHwnd()) InvalidateRect(&m_aColumns[c].rcHeader, FALSE);
  m_nHoverColumn = nCol;
}

void COptionQuoteGrid::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows ends leave tracking once it has sent WM_MOUSELEAVE, so it is requested again on each
  // move. Without it the last header would stay highlighted after the mouse left.
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);
  int col = -1;
  // During a resize the column stays -1, which removes the highlight.
  if (!IsResizing() && IsPointInHeader(point.x, point.y))
    for (int i = 0; i < m_nColumnCount && col < 0; i++)
      if (m_aColumns[i].bVisible && ::PtInRect(&m_aColumns[i].rcHeader, point)) col = i;
  SetHoverColumn(col);
  CGridWndBase::OnMouseMove(nFlags, point);
}

void COptionQuoteGrid::OnMouseLeave() { SetHoverColumn(-1); }

// Packs side and position into one number: row 7 gives 107 on the call side and 207 on the other.
// In a transposed grid the column is counted instead of the row. The two ranges stay apart only
// for indexes below 100; -1 means no data cell.
int COptionQuoteGrid::CellIdAt(CPoint point) {
  int row = -1, col = -1;
  if (!m_pSource || !HitTest(point.x, point.y, &row, &col, nullptr)) return -1;
  if (row < 0 || row >= m_pSource->GetGridRowCount(m_bCall)) return -1;
  if (m_bTransposed) return col >= 0 && col < m_nColumnCount ? (m_bCall ? 100 : 200) + col : -1;
  return (m_bCall ? 100 : 200) + row;
}

void COptionQuoteGrid::OnContextMenu(CWnd*, CPoint point) {
  CWnd* pParent = GetParent();
  if (!pParent) return;
  CPoint client = point;
  ScreenToClient(&client);
  const int id = CellIdAt(client);
  if (id < 0) {
    // Outside the data cells the parent gets the ordinary message with screen coordinates, while
    // the cell message below carries the parent's client coordinates. MAKELPARAM keeps 16 bits of
    // each, so a receiver must sign-extend them: x = -5 travels as 0xFFFB.
    pParent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
    return;
  }
  CPoint inPane = point;
  pParent->ScreenToClient(&inPane);
  pParent->SendMessage(WM_USER + 427, static_cast<WPARAM>(id), MAKELPARAM(inPane.x, inPane.y));
}

BOOL COptionQuoteGrid::DataCellAt(CPoint point, int* pRow, int* pCol) {
  int row = -1, col = -1;
  if (!m_pSource || !HitTest(point.x, point.y, &row, &col, nullptr)) return FALSE;
  // Drawn rows can reach below the data, so the row is checked against the source's count. The
  // outputs are written only when TRUE is returned.
  if (row < 0 || row >= m_pSource->GetGridRowCount(m_bCall) || col < 0 || col >= m_nColumnCount) return FALSE;
  *pRow = row;
  *pCol = col;
  return TRUE;
}

BOOL COptionQuoteGrid::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // WM_SETCURSOR carries no position, so the cursor's is fetched and converted.
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  int row = -1, col = -1;
  // Returning TRUE ends the message here, so the base class does not replace the cursor.
  if (DataCellAt(point, &row, &col) && DoCellAction(row, col, 1)) return TRUE;
  return CGridWndBase::OnSetCursor(pWnd, nHitTest, message);
}

void COptionQuoteGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A cell's quick action (its order, an arbitrage's legs) goes first; the row opens as well.
  int row = -1, col = -1;
  if (DataCellAt(point, &row, &col)) DoCellAction(row, col, 0);
  const int id = CellIdAt(point);
  if (id >= 0 && GetParent()) GetParent()->SendMessage(WM_USER + 428, static_cast<WPARAM>(id), 0);
  CGridWndBase::OnLButtonDblClk(nFlags, point);
}

int COptionQuoteGrid::GetFirstVisibleColumn() const {
  for (int i = 0; i < m_nColumnCount; i++)
    if (m_aColumns[i].bVisible) return i;
  return -1;
}

// Tests bFullyVisible where GetFirstVisibleColumn tests bVisible, so the two ends are judged by
// different flags. Gives -1 when no column qualifies.
int COptionQuoteGrid::GetLastVisibleColumn() const {
  for (int i = m_nColumnCount - 1; i >= 0; i--)
    if (m_aColumns[i].bFullyVisible) return i;
  return -1;
}

int COptionQuoteGrid::GetTextHeight() {
  CFont* pFont = m_pSource ? m_pSource->GetGridFont() : nullptr;
  if (!pFont || !GetSafeHwnd()) return 16;
  // Asked for every row and cell: measured once per font.
  LOGFONT lf{};
  pFont->GetLogFont(&lf);
  // The stored font means nothing until a height has been measured, hence the first test. The
  // structure starts zeroed so that bytes GetLogFont leaves unwritten compare equal.
  if (m_nMeasuredHeight > 0 && std::memcmp(&lf, &m_measuredFont, sizeof lf) == 0) return m_nMeasuredHeight;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pFont);
  const CSize sz = dc.GetTextExtent("8");
  // The old font goes back before the device context is released; the grid font belongs to the
  // source.
  dc.SelectObject(pOld);
  m_measuredFont = lf;
  m_nMeasuredHeight = std::max(static_cast<int>(sz.cy), 8);
  return m_nMeasuredHeight;
}

void COptionQuoteGrid::DrawBackground(CDC* pDC, RECT* pRect) {
  if (pDC && pRect) pDC->FillSolidRect(pRect, m_pSource ? m_pSource->GetGridColor(20) : RGB(0, 0, 0));
}

void COptionQuoteGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  if (!m_pSource || !pRect || !pDC) return;
  CRect rc(*pRect);
  const BOOL hover = nCol == m_nHoverColumn;
  pDC->FillSolidRect(&rc, m_pSource->GetGridColor(hover ? 51 : 30));
  if (hover) pDC->Draw3dRect(&rc, m_pSource->GetGridColor(54), m_pSource->GetGridColor(55));
  CPen pen(PS_SOLID, 1, m_pSource->GetGridColor(31));
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->MoveTo(rc.right - 1, rc.top);
  pDC->LineTo(rc.right - 1, rc.bottom);
  pDC->MoveTo(rc.left, rc.bottom - 1);
  pDC->LineTo(rc.right, rc.bottom - 1);
  // The pen must be deselected before its destructor runs, because GDI does not delete a pen that
  // is still selected.
  pDC->SelectObject(pOldPen);
  CFont* pOld = m_pSource->GetGridFont() ? pDC->SelectObject(m_pSource->GetGridFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_pSource->GetGridColor(21));
  const int arrow = m_pSource->GetGridSortArrow(m_bCall, nCol);
  CRect text = rc;
  if (arrow) {
    // The sort mark at the right end: up for one direction, down for the other.
    const int y = rc.top + rc.Height() / 2;
    DrawSortArrow(pDC, arrow == 1, rc.right - 9, y - 3, rc.right - 3, y + 3);
    // Keeps the caption clear of the mark: with a right edge of 100 the mark spans 91 to 97 and
    // the text area ends at 91.
    text.right -= 9;
  }
  // A cell narrower than one character and "..." shows only the dots.
  CString caption = m_pSource->GetGridCaption(m_bCall, nCol);
  // Measured after the mark took its space, so a sorted column switches to dots at a larger width
  // than an unsorted one.
  if (text.Width() < pDC->GetTextExtent("國...").cx) caption = "...";
  pDC->DrawText(caption, &text,
                DrawTextInRect(pDC, caption, text, nullptr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));
  if (pOld) pDC->SelectObject(pOld);
}

void COptionQuoteGrid::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  if (!m_pSource || !pCellRect || !pDC) return;
  CRect rc(*pCellRect);
  const BOOL has = nRow < m_pSource->GetGridRowCount(m_bCall);
  // Banded rows; the chosen row and the at-the-money row stand out.
  COLORREF back = m_pSource->GetGridColor(nRow % 2 ? 22 : 20);
  if (has && m_pSource->IsGridRowAtTheMoney(m_bCall, nRow)) back = m_pSource->GetGridColor(23);
  // The later assignment wins: selection over at-the-money, and at-the-money over banding.
  if (has && m_pSource->GetGridSelectedRow(m_bCall) == nRow) back = m_pSource->GetGridColor(24);
  pDC->FillSolidRect(&rc, back);
  // The row's bottom line, filled: no pen made for every cell.
  pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_pSource->GetGridColor(31));
  // Rows past the data still get their band and bottom line, so the empty part of the grid looks
  // continuous.
  if (!has) return;
  CString text;
  COLORREF clr = m_pSource->GetGridColor(21);
  BOOL marked = FALSE;
  // Leaves before the font is selected, so there is nothing to restore.
  if (!m_pSource->GetGridCell(m_bCall, nRow, nCol, text, clr, marked)) return;
  CFont* pOld = m_pSource->GetGridFont() ? pDC->SelectObject(m_pSource->GetGridFont()) : nullptr;
  // FillSolidRect changes the context's background colour; transparent mode keeps the text from
  // painting it behind the glyphs.
  pDC->SetBkMode(TRANSPARENT);
  CRect inner = rc;
  inner.DeflateRect(3, 0);
  if (marked) {
    // The change mark: the cell's text boxed in the mark colour until it expires.
    const CSize sz = pDC->GetTextExtent(text);
    // For a cell from 0 to 100 and a text 30 wide, the inner area is 3 to 97 and the box 65 to 99,
    // two pixels beyond the text on each side. A longer text is clamped at 3. Ending at bottom - 2
    // leaves the row's bottom line uncovered.
    CRect box(std::max(inner.left, static_cast<int>(inner.right - sz.cx - 2)), rc.top + 1, inner.right + 2, rc.bottom - 2);
    pDC->FillSolidRect(&box, m_pSource->GetGridColor(25));
  }
  pDC->SetTextColor(marked ? m_pSource->GetGridColor(26) : clr);
  pDC->DrawText(text, &inner, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (pOld) pDC->SelectObject(pOld);
}
