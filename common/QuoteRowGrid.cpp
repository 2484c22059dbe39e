/*
 * Paints quote rows and turns the pointer over symbol text into an underline, symbol links and
 * menus. Painting and hit testing take the same path: SlotOfRow turns a visible row into a ring
 * slot, the ring gives the row and its text, and the pane gives the column's kind, which picks
 * colour, font and alignment. Without a ring, an index array or a pane no cell is painted and no
 * link is hit. MeasureFonts fetches the fonts both paths measure with, so it has to run again when
 * the pane's fonts change.
 */
#include "QuoteRowGrid.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "NumFormat.h"
#include "QuoteColor.h"
#include "QuoteRow.h"
#include "TradeUtil.h"

namespace {

constexpr UINT kLeftFormat = DT_VCENTER | DT_END_ELLIPSIS;
constexpr UINT kRightFormat = DT_RIGHT | DT_VCENTER | DT_END_ELLIPSIS;

bool IsLinkKind(int nKind) { return nKind == 1 || nKind == 2 || nKind == 164 || (nKind >= 155 && nKind <= 157); }
// Not the same set as the link kinds: kind 1 is a link drawn in the digit font, and 112 takes the
// text font without being a link.
bool IsTextFontKind(int nKind) { return nKind == 2 || nKind == 112 || nKind == 164 || (nKind >= 155 && nKind <= 157); }

// Without a font a text measures 0, so HitTestLink then finds no link under the pointer.
int Measure(CFontRef* pFont, CDC* pDC, const CString& strText) {
  return pFont ? pFont->CalcTextSizeCached(pDC, strText).cx : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQuoteRowGrid, CGridWndBase)
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CQuoteRowGrid::~CQuoteRowGrid() { ReleaseFonts(); }

int CQuoteRowGrid::Create(CWnd* pParent, RECT rect, UINT nID) {
  if (!CreateGrid(pParent, rect, nID)) return -1;
  // Mouse moves stop arriving once the pointer is outside the window, so a timer has to clear the
  // underline left behind.
  SetTimer(kHoverTimer, kHoverPeriod, NULL);
  SetHeaderStyle(0);
  return 0;
}

// Null before the window exists or when the parent does not implement the interface, so callers
// test the result each time.
IQuoteRowPane* CQuoteRowGrid::GetPane() {
  if (!GetSafeHwnd()) return nullptr;
  return dynamic_cast<IQuoteRowPane*>(GetParent());
}

void CQuoteRowGrid::ReleaseFonts() {
  if (m_pTextFont) m_pTextFont->Release();
  if (m_pDigitFont) m_pDigitFont->Release();
  // Cleared so that a later call, such as the destructor's, does not release the same reference
  // twice.
  m_pTextFont = m_pDigitFont = nullptr;
}

void CQuoteRowGrid::MeasureFonts() {
  // Each GetFontMetrics call takes a new reference, so the old pair is given back first. If the
  // pane has no settings yet, the grid is left with no fonts and zero widths.
  ReleaseFonts();
  m_cyText = m_cxDigit = m_cxDigitEllipsis = m_cxWideEllipsis = 0;
  IQuoteRowPane* pPane = GetPane();
  if (!pPane || !pPane->HasModeData()) return;
  m_pTextFont = pPane->GetFontMetrics(0);
  m_pDigitFont = pPane->GetFontMetrics(1);
  CClientDC dc(this);
  if (m_pTextFont) m_cyText = m_pTextFont->CalcTextSize(&dc, "國").cy;
  if (m_pDigitFont) {
    m_cxDigit = m_pDigitFont->CalcTextSize(&dc, "8").cx;
    m_cxDigitEllipsis = m_pDigitFont->CalcTextSize(&dc, "8...").cx;
    m_cxWideEllipsis = m_pDigitFont->CalcTextSize(&dc, "國8...").cx;
  }
}

void CQuoteRowGrid::ResetColumns() {
  for (Column& col : m_aColumns) {
    col.strCaption.Empty();
    col.nWidth = 0;
    col.bVisible = col.bFullyVisible = col.bPressed = col.bShown = FALSE;
    ::SetRectEmpty(&col.rcHeader);
  }
  ClearColumns();
}

void CQuoteRowGrid::ApplyColumnWidths(const CUIntArray& widths) {
  // The shorter of the two lists decides: with 5 widths for 8 columns the last 3 keep theirs. The
  // layout is updated once, after the loop.
  const int n = std::min(static_cast<int>(widths.GetSize()), GetColumnCount());
  for (int i = 0; i < n; i++) SetColumnWidth(i, static_cast<int>(widths[i]), FALSE);
  UpdateLayout();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CQuoteRowGrid::SetColumnWidthIfPresent(int nCol, int nWidth) {
  if (nCol < 0 || nCol >= GetColumnCount()) return;
  SetColumnWidth(nCol, nWidth, FALSE);
  UpdateLayout();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CQuoteRowGrid::MarkRow(int nRow, BOOL bRepaint) {
  // The old row is repainted without its mark before the new one is stored, so at most one row
  // looks marked.
  UnmarkRow(TRUE);
  m_bMarked = TRUE;
  m_nMarkedRow = nRow;
  if (bRepaint) InvalidateRow(nRow, TRUE);
}

void CQuoteRowGrid::UnmarkRow(BOOL bRepaint) {
  const BOOL bWas = m_bMarked;
  const int nOld = m_nMarkedRow;
  // Cleared before the repaint, because InvalidateRow draws at once and DrawRow reads these two
  // fields; the other way round the row would be painted marked again.
  m_bMarked = FALSE;
  m_nMarkedRow = -1;
  if (bWas && bRepaint) InvalidateRow(nOld, TRUE);
}

COLORREF CQuoteRowGrid::C(int n) const { return m_pColorScheme ? m_pColorScheme->GetColor(n) : RGB(0, 0, 0); }

int CQuoteRowGrid::SlotOfRow(int nRow) {
  if (!m_pIndex || m_pIndex->empty()) return -2;
  int R = m_nRowsPerPage > 0 ? m_nRowsPerPage : GetRowsPerPage(0);
  // With grid index 2, 20 rows per page and row 3 this is 2 * 20 + 3 = 43. A negative row gives a
  // meaningless index here, but the next test turns it away before the array is read.
  const size_t i = static_cast<size_t>(m_nGridIndex) * static_cast<size_t>(std::max(R, 0)) + static_cast<size_t>(nRow);
  if (nRow < 0 || i >= m_pIndex->size()) return -2;
  return (*m_pIndex)[i];
}

// ---- painting

void CQuoteRowGrid::InvalidateRow(int nRow, BOOL /*bWhole*/) {
  RECT rc;
  if (!GetSafeHwnd() || !GetRowRect(nRow, &rc)) return;
  // Painted at once: the mark follows the owner's clicks without a paint round.
  CClientDC dc(this);
  // DrawRow fills only marked and even rows, so without this an odd row would keep the colour of a
  // mark just removed.
  dc.FillSolidRect(&rc, C(20));
  DrawRow(nRow, &rc, &dc);
}

void CQuoteRowGrid::DrawBackground(CDC* pDC, RECT* pRect) {
  if (!pDC || !pRect) return;
  CRect rcHeader, rcClip(*pRect), rcPart;
  GetHeaderRect(&rcHeader);
  if (rcPart.IntersectRect(&rcClip, &rcHeader)) pDC->FillSolidRect(&rcPart, C(50));
  CRect rcBody(rcClip);
  // The body starts below the header even when the clip covers both: header 0 to 20 and clip 10 to
  // 50 fill 10 to 20 as header and 20 to 50 as body.
  rcBody.top = std::max(rcClip.top, rcHeader.bottom);
  if (rcBody.top < rcBody.bottom) pDC->FillSolidRect(&rcBody, C(20));
}

int CQuoteRowGrid::GetTextHeight() { return m_pTextFont ? m_cyText : 16; }

void CQuoteRowGrid::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (!pRowRect || !pDC || !m_pIndex || m_pIndex->empty()) return;
  const int nSlot = SlotOfRow(nRow);
  if (nSlot == -2) {
    pDC->FillSolidRect(pRowRect, C(20));
    return;
  }
  // The mark is tested first, so it also wins on even rows. Odd rows get no fill and show the
  // background already there.
  if (m_bMarked && nRow == m_nMarkedRow)
    pDC->FillSolidRect(pRowRect, C(35));
  else if (nRow % 2 == 0)
    pDC->FillSolidRect(pRowRect, C(58));
  // A blank slot (-1) keeps its stripe or mark but has no cells to draw.
  if (nSlot >= 0) CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CQuoteRowGrid::ApplyPriceColor(CDC* pDC, int nValue, const CQuoteRow& row) {
  if (nValue == kQuoteNoValue) return;
  // The limits are tested before the reference, since a limit price is usually above or below it
  // too. With reference 100 and upper 110, 110 gets the filled limit colours, 105 gets colour 28
  // and 100 gets 27. Without a reference the caller's text colour stays.
  if (nValue > 0 && row.nUpper > 0 && nValue == row.nUpper) {
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(C(31));
    pDC->SetTextColor(C(347));
  } else if (nValue > 0 && row.nLower > 0 && nValue == row.nLower) {
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(C(33));
    pDC->SetTextColor(C(348));
  } else if (nValue > 0 && row.nRef > 0) {
    pDC->SetTextColor(C(nValue > row.nRef ? 28 : nValue < row.nRef ? 29 : 27));
  }
}

void CQuoteRowGrid::FormatVolumeText(int nKind, int nValue, const CQuoteRow& row, CString& strText) {
  if (nValue == kQuoteNoValue || nValue < 0) {
    strText = "--";
  } else if (nValue == 0) {
    strText = "0";
  } else {
    strText.Empty();
    FormatQuoteValue(row.strID, row.nType, row.nSubValue, &strText, nValue, nKind, 30000, row.nUnit, nullptr, FALSE);
  }
}

// Runs in a fixed order: fetch the ring's text, choose colours by kind, replace texts that have no
// value or do not fit, then draw. Later steps rely on the colour and text the earlier ones left.
void CQuoteRowGrid::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  if (!pCellRect || !pDC || !m_pRing) return;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(C(21));
  IQuoteRowPane* pPane = GetPane();
  if (!pPane || !pPane->HasModeData() || !pPane->GetStockList()) return;
  const int nSlot = SlotOfRow(nRow);
  const CQuoteRow* pRow = nSlot >= 0 ? m_pRing->GetRow(nSlot) : nullptr;
  const int nKind = pPane->GetColumnKind(nCol);
  if (!pRow || nKind == kQuoteNoValue) return;
  const CQuoteRow& row = *pRow;

  CRect rc(*pCellRect);
  rc.DeflateRect(1, 1);
  const bool bTextFont = IsTextFontKind(nKind);
  CFontRef* pFont = bTextFont ? m_pTextFont : m_pDigitFont;
  const int nMinWidth = bTextFont ? m_cxWideEllipsis : m_cxDigitEllipsis;
  CString text;
  const int nValue = m_pRing->GetCellText(nSlot, nKind, text, 0);
  // Selected only after the last early return, so no path leaves the grid's font in the device
  // context.
  CFont* pOldFont = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;

  switch (nKind) {
    case 1:
    case 2:
    case 155:
    case 156:
    case 157:
    case 164:
      // A symbol column without a text of its own shows the text of kind 1; HitTestLink falls back
      // the same way, so the link covers what is shown.
      if (text.IsEmpty()) m_pRing->GetCellText(nSlot, 1, text, 0);
      pDC->SetTextColor(GetSymbolColor(row.strID, m_pColorScheme));
      break;
    case 47:
    case 52:
      pDC->SetTextColor(C(27));
      break;
    case 48:
    case 49:
    case 50:
    case 150:
      ApplyPriceColor(pDC, nValue, row);
      // Kind 48 leaves it to the symbol's type whether a value is valid, so a zero or negative one
      // may stand; the other three must be above zero.
      if (nKind == 48 ? !CTradeUtil::IsValidFieldValue(nValue, row.nType, row.nSubValue) : nValue <= 0) text = "--";
      break;
    case 79:
      // Coloured by the row's change, not by this column's own value.
      if (row.nChange > 0 && row.nChange != kQuoteNoValue)
        pDC->SetTextColor(C(28));
      else if (row.nChange < 0 && row.nChange != kQuoteNoValue)
        pDC->SetTextColor(C(29));
      if (nValue == kQuoteNoValue) text = "--";
      break;
    case 112:
      if (nValue == kQuoteNoValue) text = "--";
      break;
    default: break;
  }

  // For type 12 the text from the ring is kept as it is.
  if ((nKind == 51 || nKind == 52) && row.nType != 12) FormatVolumeText(nKind, nValue, row, text);
  if (nKind == 51 && nValue != kQuoteNoValue) {
    // These types are coloured against nCompare: with 500 there, 600 gets 28, 400 gets 29 and 500
    // gets 27, as does any value when nCompare is not above zero. Other types go by the direction
    // character, and an unknown or empty one keeps the default colour.
    if (row.nType == 2 || row.nType == 3 || row.nType == 4 || row.nType == 11) {
      const bool bBoth = nValue > 0 && row.nCompare > 0;
      pDC->SetTextColor(C(bBoth && nValue > row.nCompare ? 28 : bBoth && nValue < row.nCompare ? 29 : 27));
    } else {
      const CString& flag = row.strDirection;
      const char c = flag.IsEmpty() ? 0 : flag[0];
      if (c == '0') pDC->SetTextColor(C(27));
      else if (c == '1') pDC->SetTextColor(C(29));
      else if (c == '2') pDC->SetTextColor(C(28));
    }
  }

  if (nKind == 78) {
    if (nValue == kQuoteNoValue) {
      text = "--";
    } else {
      const int nTextWidth = Measure(pFont, pDC, text);
      const int nFontHeight = pFont ? pFont->GetHeight() : 0;
      CRect box(0, rc.top + nFontHeight / 5, 0, rc.top + nFontHeight - 2);
      // Room for the triangle left of the right-aligned text. With a cell from 0 to 60, text 30
      // wide and a digit 8 wide, the box runs from 60 - 44 = 16 to 16 + 12 = 28, and the text
      // starts at 30. In a narrow cell the box stops at the left edge.
      box.left = std::max<int>(rc.left, rc.right - static_cast<int>(nTextWidth + 1.8 * m_cxDigit));
      box.right = box.left + static_cast<int>(1.5 * m_cxDigit);
      const bool bBox = box.right <= rc.right;
      if (nValue != 0) {
        const COLORREF clr = C(nValue > 0 ? 28 : 29);
        pDC->SetTextColor(clr);
        if (bBox && pPane->GetShowUpDownSymbol()) DrawTriangleMark(pDC, box, clr, nValue > 0);
      }
      // The room is taken even when no triangle is drawn, for a zero change or with the symbol
      // switched off.
      if (bBox) rc.left = box.right;
      // Beside its triangle a short change still fits: "..." only when it does not.
      if (rc.Width() < std::min(nMinWidth, nTextWidth)) text = "...";
    }
  }

  // A cell no wider than the minimum cannot show even one character before the dots, so a longer
  // text becomes dots alone. In wider cells DrawText shortens it.
  if (Measure(pFont, pDC, text) > nMinWidth && rc.Width() <= nMinWidth) text = "...";

  const bool bLeft = IsLinkKind(nKind) || nKind == 112;
  pDC->DrawText(text, &rc, bLeft ? kLeftFormat : kRightFormat);
  if (IsLinkKind(nKind) && nRow == m_nHoverRow && nCol == m_nHoverCol) {
    // The underline is as long as the text but stops at the cell's edge, and takes the text colour
    // still set in the device context.
    const int nWidth = std::min<int>(Measure(pFont, pDC, text), rc.Width());
    pDC->FillSolidRect(rc.left, rc.bottom - 1, nWidth, 1, pDC->GetTextColor());
  }
  // Undoes the opaque mode ApplyPriceColor sets for limit prices, so that it does not reach the
  // next text drawn.
  pDC->SetBkMode(TRANSPARENT);
  if (pOldFont) pDC->SelectObject(pOldFont);
}

void CQuoteRowGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  if (!pRect || !pDC) return;
  IQuoteRowPane* pPane = GetPane();
  const int nField = pPane ? pPane->GetColumnFieldID(nCol) : kQuoteNoValue;
  if (nField == kQuoteNoValue) return;
  CRect rc(*pRect);
  // Leaves one pixel around the frame; the second deflate keeps the caption off the frame itself.
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, C(50));
  pDC->Draw3dRect(&rc, C(52), C(53));
  rc.DeflateRect(1, 1);
  CString caption = nCol >= 0 && nCol < m_nColumnCount ? m_aColumns[nCol].strCaption : CString();
  CFont* pOldFont = m_pTextFont && m_pTextFont->GetFont() ? pDC->SelectObject(m_pTextFont->GetFont()) : nullptr;
  if (rc.Width() <= Measure(m_pTextFont, pDC, "國...")) caption = "...";
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(C(56));
  const bool bLeft = nField == 0 || nField == 1 || nField == 11;
  pDC->DrawText(caption, &rc,
                bLeft ? DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS
                      : DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  if (pOldFont) pDC->SelectObject(pOldFont);
}

// ---- pointer

BOOL CQuoteRowGrid::HitTestLink(CPoint pt, int* pRow, int* pCol, RECT* pCell, CString& strSymbol) {
  // Emptied first, so a miss leaves no old symbol; the other outputs are written only on a hit.
  strSymbol.Empty();
  int nRow = -1, nCol = -1;
  CRect cell;
  if (!HitTest(pt.x, pt.y, &nRow, &nCol, &cell)) return FALSE;
  IQuoteRowPane* pPane = GetPane();
  if (!pPane || !m_pRing) return FALSE;
  const int nKind = pPane->GetColumnKind(nCol);
  if (!IsLinkKind(nKind)) return FALSE;
  const int nSlot = SlotOfRow(nRow);
  const CQuoteRow* pData = nSlot >= 0 ? m_pRing->GetRow(nSlot) : nullptr;
  if (!pData) return FALSE;
  CString text;
  m_pRing->GetCellText(nSlot, nKind, text, 0);
  if (text.IsEmpty()) m_pRing->GetCellText(nSlot, 1, text, 0);
  CClientDC dc(this);
  CFont* pOld = m_pTextFont && m_pTextFont->GetFont() ? dc.SelectObject(m_pTextFont->GetFont()) : nullptr;
  const int nWidth = Measure(m_pTextFont, &dc, text);
  if (pOld) dc.SelectObject(pOld);
  // Only the text counts as the link, not the rest of the cell: with the cell at 100 and text 40
  // wide, x = 139 hits and 140 does not.
  if (pt.x >= cell.left + nWidth) return FALSE;
  if (pRow) *pRow = nRow;
  if (pCol) *pCol = nCol;
  if (pCell) *pCell = cell;
  strSymbol = pData->strID;
  return TRUE;
}

void CQuoteRowGrid::SetHover(int nRow, int nCol) {
  // Mouse moves within one cell end here and cause no repaint.
  if (nRow == m_nHoverRow && nCol == m_nHoverCol) return;
  if (m_nHoverRow >= 0 && m_nHoverCol >= 0) InvalidateCell(m_nHoverRow, m_nHoverCol);
  m_nHoverRow = nRow;
  m_nHoverCol = nCol;
  if (nRow >= 0 && nCol >= 0) InvalidateCell(nRow, nCol);
}

void CQuoteRowGrid::OnMouseMove(UINT nFlags, CPoint point) {
  int nRow = -1, nCol = -1;
  CString symbol;
  IQuoteRowPane* pPane = GetPane();
  if (pPane && HitTestLink(point, &nRow, &nCol, nullptr, symbol)) {
    pPane->SetTextSetting(symbol);
    SetHover(nRow, nCol);
  } else {
    SetHover(-1, -1);
  }
  CGridWndBase::OnMouseMove(nFlags, point);
}

void CQuoteRowGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  int nRow = -1, nCol = -1;
  CString symbol;
  IQuoteRowPane* pPane = GetPane();
  if (pPane && HitTestLink(point, &nRow, &nCol, nullptr, symbol)) {
    pPane->SetTextSetting(symbol);
    pPane->SyncSymbol("");
    pPane->SendSymbolLink(symbol, 0, 1, "", -1);
  }
  // On a miss both are still -1, so a click outside a link also clears the underline.
  SetHover(nRow, nCol);
  CGridWndBase::OnLButtonDown(nFlags, point);
}

// Windows sends a button-down before the double-click, so the pane has already had the click's
// link (0) when this one (1) arrives.
void CQuoteRowGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int nRow = -1, nCol = -1;
  CString symbol;
  IQuoteRowPane* pPane = GetPane();
  if (pPane && HitTestLink(point, &nRow, &nCol, nullptr, symbol)) {
    pPane->SetTextSetting(symbol);
    pPane->SendSymbolLink(symbol, 1, 1, "", -1);
  }
  CGridWndBase::OnLButtonDblClk(nFlags, point);
}

void CQuoteRowGrid::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
  IQuoteRowPane* pPane = GetPane();
  if (!pPane) return;
  CPoint client(point);
  // The message brings screen coordinates, while hit testing works in client ones; the original
  // point is kept for the pane menu.
  ScreenToClient(&client);
  int nRow = -1, nCol = -1;
  CRect cell;
  CString symbol;
  if (HitTestLink(client, &nRow, &nCol, &cell, symbol)) {
    pPane->SetTextSetting(symbol);
    SetHover(nRow, nCol);
    const int nSlot = SlotOfRow(nRow);
    if (m_pRing && m_pRing->GetRowType(nSlot) >= 0) {
      CPoint corner(cell.left, cell.bottom);
      ClientToScreen(&corner);
      pPane->ShowSymbolMenu(corner.x, corner.y, m_pRing->GetRowKey(nSlot));
    }
    // A link never leads to the pane menu, even when its row type is negative and no symbol menu
    // was shown.
    return;
  }
  SetHover(-1, -1);
  pPane->ShowPaneMenu(this, point.x, point.y);
}

void CQuoteRowGrid::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer || m_nHoverRow < 0 || m_nHoverCol < 0) return;
  IQuoteRowPane* pPane = GetPane();
  // While the pane is paused the underline stays, even with the pointer elsewhere.
  if (pPane && pPane->IsPaused()) return;
  POINT pt;
  ::GetCursorPos(&pt);
  if (::WindowFromPoint(pt) == m_hWnd) return;
  SetHover(-1, -1);
}

BOOL CQuoteRowGrid::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CQuoteRowGrid::OnSize(UINT nType, int cx, int cy) {
  // Set before the base handles the size, so SlotOfRow already maps rows by the new height. While
  // it is 0, SlotOfRow asks the base for the count instead.
  m_nRowsPerPage = GetRowsPerPage(cy);
  CGridWndBase::OnSize(nType, cx, cy);
}
