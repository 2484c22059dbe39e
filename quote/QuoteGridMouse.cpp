// The tile under the mouse: symbol texts behave as links (underlined while
// the pointer rests on them), and a right click on the hovered link asks the
// board for the row's symbol menu. Any other right click goes on to the
// board, which shows its header or pane menu.
#include <LumoApp.h>
#include <StockList.h>
#include <zephStock.h>

#include "DrawHelpers.h"
#include "FontRef.h"
#include "ModeData.h"
#include "QuoteColor.h"
#include "QuoteFieldClass.h"
#include "QuoteGridWnd.h"
#include "QuotePaneWnd.h"
#include "StockMgr.h"
#include "TitleRef.h"

namespace {

// The one field whose cell shows a second symbol, taken from the row's key by GetSpotSymbol, so
// its text, link and underline follow that symbol and not the row's own.
constexpr int kSpotField = 208;

bool IsSymbolField(int nField) { return IsNameQuoteField(nField); }

// The grid links only symbols of the stock manager's symbol table 110.
bool IsLinkedSymbol(const CString& strID) {
  // A missing manager or an empty id counts as not linked. The type that the lookup writes to
  // nType is not used.
  IStockMgr* pStock = CQuotePaneWnd::ScreenStockMgr();
  int nType = 0;
  return pStock && !strID.IsEmpty() && pStock->LookUpSymbolInt(110, strID, "", nType);
}

}  // namespace

// Gives -1 for the message column too, since that column lies past the title's own: with five
// title columns, column 5 yields -1 here while GetFieldOfColumn yields kMessageField.
int CQuoteGridWnd::ColumnSetField(int nCol) const {
  return m_pTitle && nCol >= 0 && nCol < m_pTitle->GetColumnCount() ? GetFieldOfColumn(nCol) : -1;
}

// A symbol field is a link only among the fixed columns: with one fixed column, a name in column 0
// is a link and the same name in column 3 is not. The spot field is a link wherever it stands.
BOOL CQuoteGridWnd::IsLinkColumn(int nCol) const {
  const int f = ColumnSetField(nCol);
  return f == kSpotField || (IsSymbolField(f) && nCol < m_nFixedColumns);
}

// Succeeds only when the owner also holds a key for the spot symbol.
BOOL CQuoteGridWnd::GetSpotSymbol(CStockKey* pKey, CString& strSpot) {
  strSpot.Empty();
  if (!pKey || !m_pOwnerIf || !pKey->GetSpotID(strSpot) || strSpot.IsEmpty()) return FALSE;
  if (m_pOwnerIf->GetGridKey(strSpot)) return TRUE;
  // Emptied again because GetToolTipText ignores the result and takes an empty symbol to mean no
  // tip.
  strSpot.Empty();
  return FALSE;
}

// Rebuilds the text of the cell and measures it, so that blank space beside a short name does not
// count as the link. nRow counts from the top of the view. Fields without a branch below leave the
// text empty and so give FALSE.
BOOL CQuoteGridWnd::IsOverLinkText(CPoint point, int nCol, int nRow) {
  auto* pPane = dynamic_cast<CQuotePaneWnd*>(GetParent());
  if (!m_pList || !pPane || !pPane->GetQuoteModeData() || !m_pTitle || m_rows.empty() || !m_pOwnerIf) return FALSE;
  CRect rc;
  if (!GetCellRect(nRow, nCol, &rc)) return FALSE;
  const int f = ColumnSetField(nCol);
  const int a = m_nFirstRow + nRow;
  if (a < 0 || a >= m_nRowCount) return FALSE;
  const int i = m_rows[static_cast<size_t>(a)].nIndex;
  if (i < 0 || i >= m_pList->GetCount()) return FALSE;
  CString id;
  m_pList->GetSymbolID(i, id);

  CString text;
  if (f == 1) {
    text = id;
  } else if (f == 2) {
    FormatNameWithSymbol(text, id, CString(), FALSE);
  } else if (f == kSpotField) {
    CString spot;
    if (!GetSpotSymbol(m_pOwnerIf->GetGridKey(id), spot)) return FALSE;
    FormatNameWithSymbol(text, spot, CString(), FALSE);
    text += "(";
    text += spot;
  } else if (f == 155 || f == 156 || f == 157 || f == 164) {
    if (CStockKey* pKey = m_pOwnerIf->GetGridKey(id)) pKey->GetFieldString(f, text);
  }
  if (text.IsEmpty()) return FALSE;

  CFontRef* pFont = m_pOwnerIf->GetGridFont(f);
  if (!pFont) return FALSE;
  // Where the tile draws the text: inside the cell's two-pixel margins (the
  // tiles draw no cursor mark before the first column's text).
  rc.left += 2;
  // Half of the spare height goes above the text: a 20-pixel cell with a 14-pixel font moves the
  // top down by 3. The bottom stays at the cell's edge.
  rc.top += (rc.Height() - pFont->GetHeight()) / 2;
  rc.right = rc.left + pFont->CalcTextSize(nullptr, text).cx;
  return rc.PtInRect(point);
}

// The hover row is an index into all rows, so m_nFirstRow is taken off to get the row in view.
// Call it before changing the hover members to clear the old underline, and after to show the new
// one.
void CQuoteGridWnd::InvalidateHoverCell(BOOL bErase) {
  CRect rc;
  if (m_nHoverRow >= 0 && m_nHoverColumn >= 0 && GetCellRect(m_nHoverRow - m_nFirstRow, m_nHoverColumn, &rc))
    InvalidateRect(&rc, bErase);
}

void CQuoteGridWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows drops the leave request once it has sent WM_MOUSELEAVE, so it is asked for again at
  // every move.
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);

  int r = -1, c = -1;
  CRect rcCell;
  if (HitTest(point.x, point.y, &r, &c, &rcCell) && IsOverLinkText(point, c, r)) {
    if (IsLinkColumn(c)) {
      const int row = m_nFirstRow + r < m_nRowCount ? m_nFirstRow + r : -1;
      // Moves within the same link repaint nothing, which avoids flicker.
      if (row != m_nHoverRow || c != m_nHoverColumn) {
        InvalidateHoverCell(TRUE);
        m_nHoverRow = row;
        m_nHoverColumn = c;
        InvalidateHoverCell(FALSE);
      }
    } else {
      // Symbol text in a scrolling column passes the text test but is no link, so it ends the
      // hover.
      InvalidateHoverCell(TRUE);
      m_nHoverRow = m_nHoverColumn = -1;
    }
    if (m_nHoverHeaderColumn >= 0) {
      InvalidateColumnHeader(m_nHoverHeaderColumn, TRUE);
      m_nHoverHeaderColumn = -1;
    }
  } else {
    InvalidateHoverCell(TRUE);
    m_nHoverRow = m_nHoverColumn = -1;
    if (IsPointInHeader(point.x, point.y)) {
      int col = -1;
      // During a column resize col stays -1, which takes the highlight off the header.
      if (!m_bResizing) HitTestColumn(point.x, point.y, &col, nullptr);
      const int old = m_nHoverHeaderColumn;
      if (col != old) {
        if (old >= 0) InvalidateColumnHeader(old, TRUE);
        m_nHoverHeaderColumn = col;
        InvalidateColumnHeader(col, TRUE);
      }
    }
  }
  // The symbol-alert manager explains its icons.
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
      mgr && !IsPointInHeader(point.x, point.y) && HitTest(point.x, point.y, &r, &c, &rcCell) && r >= 0 &&
      !IsMainFrameDisplayMode2(this))
    mgr->OnAlertIconMouse(0, m_hWnd, point, 0);
  CGridWndBase::OnMouseMove(nFlags, point);
}

void CQuoteGridWnd::OnMouseLeave() {
  if (m_nHoverRow >= 0 && m_nRowCount > 0) {
    InvalidateHoverCell(TRUE);
    // Cleared after the invalidation, which needs the old row. The column keeps its value, as
    // painting and the context menu test the row as well.
    m_nHoverRow = -1;
  }
  if (m_nHoverHeaderColumn >= 0) {
    InvalidateColumnHeader(m_nHoverHeaderColumn, FALSE);
    m_nHoverHeaderColumn = -1;
  }
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) mgr->OnAlertIconMouseLeave(m_hWnd);
}

// The point arrives in screen coordinates, while the hit tests need client ones. The menu members
// are set before the parent gets its message, because SendMessage runs the parent's handler before
// it returns.
void CQuoteGridWnd::OnContextMenu(CWnd*, CPoint point) {
  if (!m_pTitle) return;
  CPoint client = point;
  ScreenToClient(&client);
  int r = -1, c = -1;
  CRect rcCell;
  if (HitTest(client.x, client.y, &r, &c, &rcCell)) {
    m_bMenuOnHeader = false;
    m_nMenuHeaderColumn = -1;
    if (m_nHoverRow >= 0 && m_nFirstRow + r == m_nHoverRow && c == m_nHoverColumn) {
      if (auto* pPane = dynamic_cast<CQuotePaneWnd*>(GetParent())) {
        CPoint corner(rcCell.left, rcCell.bottom);
        ClientToScreen(&corner);
        CQuoteRowMenuReq req;
        req.nRow = m_nFirstRow + r;
        req.x = corner.x;
        req.y = corner.y;
        req.nField = ColumnSetField(c);
        pPane->ShowRowMenu(&req);
      }
      // A click on the hovered link ends here even when the parent is no quote pane, so no board
      // menu opens over a link.
      return;
    }
  } else if (IsPointInHeader(client.x, client.y)) {
    m_bMenuOnHeader = true;
    m_nMenuHeaderColumn = -1;
    if (!m_bResizing) HitTestColumn(client.x, client.y, &m_nMenuHeaderColumn, nullptr);
  } else {
    m_bMenuOnHeader = false;
    m_nMenuHeaderColumn = -1;
  }
  // The board's own menus: the header menu for the column found above, else the pane menu.
  CPoint screen = client;
  ClientToScreen(&screen);
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(screen.x, screen.y));
}

void CQuoteGridWnd::DrawHoverUnderline(CDC* pDC, const CQuoteRowRec& rec, int nAbsRow, int nCol, int nField,
                                       CStockKey* pKey, CFontRef* pFont, const RECT& rcText, const RECT& rcCell,
                                       const CString& strDrawn) {
  if (!pDC || !pFont || m_nHoverColumn < 0 || nAbsRow != m_nHoverRow || !rec.IsSymbolRow()) return;
  const int hovered = ColumnSetField(m_nHoverColumn);
  // Other link columns of the hovered row stay plain unless they show the hovered field.
  if (hovered >= 0 && hovered != nField) return;
  if (!IsLinkColumn(nCol)) return;
  CString id = rec.strID;
  CString spot;
  if (nField == kSpotField && GetSpotSymbol(pKey, spot)) {
    // When the spot field fills several columns, only the one under the pointer is underlined.
    if (nCol != m_nHoverColumn) return;
    id = spot;
  }
  if (!IsLinkedSymbol(id)) return;

  const int x0 = rcText.left;
  int x1 = x0 + pFont->CalcTextSizeCached(pDC, strDrawn).cx;
  // Text that was cut ends the line two pixels inside: with a rectangle from 10 to 60 and a text
  // 80 wide, x1 goes from 90 to 58.
  if (x1 > rcText.right) x1 = rcText.right - 2;
  if (x1 <= x0) return;
  // The cell's last pixel row: the next row's fill would cover the line below it.
  const int y = rcCell.bottom - 1;
  CPen pen(PS_SOLID, 1, GetSymbolNameColor(id, m_pColorScheme));
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(x0, y);
  pDC->LineTo(x1, y);
  // GDI cannot delete a pen that is still selected, so the old one goes back before pen is
  // destroyed.
  pDC->SelectObject(pOld);
}
