/*
 * Paints the headers, rows and cells of one tile and keeps its cursor, column maps and pending
 * redraws. Row numbers given to the drawing and cursor methods count from the top of the view;
 * adding m_nFirstRow gives the index into m_rows. A change reaches the screen in two ways: an
 * invalidated row comes back through DrawRow, while single cells are drawn at once by RedrawCells,
 * and both end in DrawCell. RowScope tells DrawCell whether the row is already filled and lets its
 * cells share one lookup. Create, SetColumnSet and SetRows supply the owner, columns and records
 * that drawing reads.
 */
#include "QuoteGridWnd.h"

#include <KBar.h>

#include <StockList.h>
#include <commctrl.h>
#include <zephStock.h>

#include <algorithm>
#include <memory>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "QuoteCell.h"
#include "QuoteCellText.h"
#include "QuoteColor.h"
#include "QuoteDataBuf.h"
#include "TitleRef.h"
#include "ZephTitleMgr.h"

// Tip ids are made from column and row numbers, so the tip entries take a whole id range. Both the
// ANSI and the Unicode request are mapped to one handler, which tells them apart by the
// notification code.
BEGIN_MESSAGE_MAP(CQuoteGridWnd, CGridWndBase)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_CONTEXTMENU()
  ON_WM_SETCURSOR()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

BOOL CQuoteGridWnd::Create(CWnd* pOwner, UINT nID, IQuoteGridOwner* pOwnerIf) {
  // Stored before the window exists, because messages sent during creation can already reach
  // methods that ask the owner for fonts or styles.
  m_pOwnerIf = pOwnerIf;
  if (!CreateGrid(pOwner, CRect(0, 0, 0, 0), nID)) return FALSE;
  EnableToolTips(TRUE);
  // Column 0 is fixed, so scrolling starts at the column right after it.
  m_nFirstColumn = 1;
  m_nFixedColumns = 1;
  return TRUE;
}

COLORREF CQuoteGridWnd::C(int n) const { return m_pColorScheme ? m_pColorScheme->GetColor(n) : RGB(0, 0, 0); }

// The records must be copied before the count is set, since SetRowCount limits the count by their
// number. Nothing is repainted here.
void CQuoteGridWnd::SetRows(const std::vector<CQuoteRowRec>& rows, int nCount) {
  m_rows = rows;
  SetRowCount(nCount);
}

// Limits the count to the records held, as rows below it index m_rows: 30 asked for with 12
// records gives 12. A negative count leaves the old one.
void CQuoteGridWnd::SetRowCount(int nCount) {
  if (nCount < 0) return;
  m_nRowCount = std::min(nCount, static_cast<int>(m_rows.size()));
}

// A null title is allowed and leaves the tile without columns, the message column included.
void CQuoteGridWnd::SetColumnSet(CTitleRef* pTitle, const CUIntArray& widths, BOOL bMessageColumn) {
  m_pTitle = pTitle;
  m_widths.Copy(widths);
  m_bMessageColumn = bMessageColumn;
  RebuildColumns();
}

void CQuoteGridWnd::RebuildColumns() {
  ClearColumns();
  const int n = m_pTitle ? m_pTitle->GetColumnCount() : 0;
  // The message column comes last and only beside real columns: five title columns give six in
  // all, none give none.
  for (int c = 0; c < n + (m_bMessageColumn && n ? 1 : 0); c++) {
    // A width that is missing or zero becomes 60 pixels. The message column reads its width from
    // the entry after the title's last one.
    const int w = c < m_widths.GetSize() && m_widths[c] > 0 ? static_cast<int>(m_widths[c]) : 60;
    AddColumn("", w, TRUE);
  }
  // Has to follow the AddColumn calls, because the field maps are sized by the grid's column
  // count.
  RebuildFieldColumns();
  if (GetSafeHwnd()) {
    UpdateLayout();
    Invalidate(FALSE);
  }
}

// Only the value 2 freezes two columns; any other value freezes one.
void CQuoteGridWnd::SetFrozenColumns(int nValue) {
  SetFixedColumns(nValue == 2 ? 2 : 1);
  if (GetSafeHwnd()) {
    UpdateLayout();
    Invalidate(FALSE);
  }
}

// State 1 draws the mark down, 2 up, and 0 draws none. The header shows the change at its next
// paint, as nothing is invalidated here.
void CQuoteGridWnd::SetSortState(int nField, int nState) {
  m_nSortField = nField;
  m_nSortState = nState;
}

// Builds the maps in both directions. A field shown twice maps back to its leftmost column: for
// fields 1, 48, 48 the column of 48 is 1, and RedrawCells searches on to the right from there.
void CQuoteGridWnd::RebuildFieldColumns() {
  const int n = m_pTitle ? m_pTitle->GetColumnCount() : 0;
  m_fieldOfColumn.assign(static_cast<size_t>(m_nColumnCount), -1);
  m_columnOfField.assign(static_cast<size_t>(kMessageField + 1), -1);
  for (int c = 0; c < m_nColumnCount; c++) {
    const int f = c < n ? m_pTitle->GetField(c, m_nColumnPage) : (m_bMessageColumn ? kMessageField : -1);
    m_fieldOfColumn[static_cast<size_t>(c)] = f;
    // The range test keeps the write inside the table, which ends at kMessageField. A field beyond
    // it still has its column entry but cannot be found by field number.
    if (f >= 0 && f <= kMessageField && m_columnOfField[static_cast<size_t>(f)] < 0)
      m_columnOfField[static_cast<size_t>(f)] = c;
  }
}

// A page changes which field each column shows, not the columns or their widths, so only the maps
// are rebuilt and no layout is run.
void CQuoteGridWnd::SetColumnPage(int nPage) {
  m_nColumnPage = nPage < 0 ? 0 : nPage;
  RebuildFieldColumns();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CQuoteGridWnd::SetFixedRowHeight(int nHeight) { m_nFixedTextHeight = nHeight > 0 ? nHeight : -1; }

// The cursor row's fill and mark show only while this is set. The caller has to repaint, as the
// flag is merely stored.
void CQuoteGridWnd::SetActive(BOOL bActive) { m_bActive = bActive; }

// With 20 rows to a page, 50 rows in all and the first at 40, this gives 10. A first row past the
// end gives 0, not a negative count.
int CQuoteGridWnd::GetShownRowCount() {
  const int page = GetRowsPerPage(0);
  return std::max(0, std::min(page, m_nRowCount - m_nFirstRow));
}

// The cursor is a row of the view, not of m_rows, so it stays at its height when the rows scroll.
// A row out of range is brought back: 15 with ten rows shown becomes 9. With no rows it is -1.
void CQuoteGridWnd::SetCursorRow(int nRow, BOOL bRedraw) {
  const int shown = GetShownRowCount();
  const int old = m_nCursorRow;
  m_nCursorRow = shown <= 0 ? -1 : std::clamp(nRow, 0, shown - 1);
  if (bRedraw && GetSafeHwnd()) {
    // The old row needs a repaint as well, since it must get back its stripe colour and lose the
    // mark.
    if (old >= 0) InvalidateRow(old, TRUE);
    if (m_nCursorRow >= 0) InvalidateRow(m_nCursorRow, TRUE);
  }
}

// Gives FALSE at either end of the view and leaves the cursor there; it does not scroll. From -1,
// a move down lands on row 0.
BOOL CQuoteGridWnd::MoveCursor(BOOL bDown) {
  const int shown = GetShownRowCount();
  const int next = m_nCursorRow + (bDown ? 1 : -1);
  if (next < 0 || next >= shown) return FALSE;
  SetCursorRow(next, TRUE);
  return TRUE;
}

BOOL CQuoteGridWnd::HasRows() { return GetShownRowCount() > 0; }

BOOL CQuoteGridWnd::HasSymbolRows() {
  const int shown = GetShownRowCount();
  for (int j = 0; j < shown; j++)
    if (m_rows[static_cast<size_t>(m_nFirstRow + j)].IsSymbolRow()) return TRUE;
  return FALSE;
}

// Goes by the shown page and knows the message column, unlike ColumnSetField. Outside the columns
// it gives -1.
int CQuoteGridWnd::GetFieldOfColumn(int nCol) const {
  return nCol >= 0 && nCol < static_cast<int>(m_fieldOfColumn.size()) ? m_fieldOfColumn[static_cast<size_t>(nCol)] : -1;
}

int CQuoteGridWnd::GetColumnOfField(int nField) const {
  return nField >= 0 && nField < static_cast<int>(m_columnOfField.size()) ? m_columnOfField[static_cast<size_t>(nField)]
                                                                          : -1;
}

void CQuoteGridWnd::RedrawCell(int nRow, int nField) { RedrawCells(nRow, std::vector<int>{nField}); }

// Draws straight to the window without waiting for a paint message, and does nothing for a hidden
// window or a row without a rectangle.
void CQuoteGridWnd::RedrawCells(int nRow, const std::vector<int>& fields) {
  if (fields.empty() || !GetSafeHwnd() || !IsWindowVisible()) return;
  CRect rcRow;
  if (!GetRowRect(nRow, &rcRow)) return;
  std::unique_ptr<CClientDC> dc;  // made for the first cell shown: a device context is dear on some displays
  // FALSE says that no row fill went before, so every cell fills its own background. The scope
  // still lets the cells share one key and buffer lookup.
  RowScope scope(*this, nRow, FALSE);
  for (int nField : fields) {
    // Every column of the field: a set may show one field twice.
    for (int col = GetColumnOfField(nField); col >= 0 && col < m_nColumnCount &&
                                            col < static_cast<int>(m_fieldOfColumn.size());
         col++) {
      if (m_fieldOfColumn[static_cast<size_t>(col)] != nField) continue;
      const Column& c = m_aColumns[col];
      // Columns between the fixed ones and the first scrolled one are out of view: with one fixed
      // column and m_nFirstColumn at 4, columns 1 to 3 are passed over.
      if (!c.bVisible || (col >= m_nFixedColumns && col < m_nFirstColumn)) continue;
      if (!dc) dc = std::make_unique<CClientDC>(this);
      CRect rcCell(c.rcHeader.left, rcRow.top, c.rcHeader.right, rcRow.bottom);
      DrawCell(nRow, col, &rcCell, dc.get());
    }
  }
}

// Field -1 stands for the whole row. The set drops repeats, so a cell marked many times between
// two flushes is drawn once.
void CQuoteGridWnd::MarkRowRedraw(int nRow) { m_marked.insert({nRow, -1}); }

void CQuoteGridWnd::MarkCellRedraw(int nRow, int nField) { m_marked.insert({nRow, nField}); }

void CQuoteGridWnd::FlushMarked() {
  std::set<std::pair<int, int>> marked;
  // The swap empties m_marked before any drawing, so a mark made meanwhile waits for the next
  // flush and does not disturb this loop.
  marked.swap(m_marked);
  for (const auto& [row, field] : marked) {
    if (field < 0) {
      // A whole row is left to the next paint message, while a single cell is drawn at once.
      if (GetSafeHwnd()) InvalidateRow(row, TRUE);
    } else {
      RedrawCell(row, field);
    }
  }
}

void CQuoteGridWnd::OnFrameTick() {
  FlushMarked();
  // In this state change marks are left as they are, though the marked redraws above have been
  // done.
  if (m_pOwnerIf && m_pOwnerIf->GetGridSplitState()) return;
  ExpireChangeMarks(CTime::GetCurrentTime() - CTimeSpan(0, 0, 0, 1));
}

// Redraws just the fields whose marks ran out, in the symbol rows in view. TRUE means that at
// least one row lost a mark. Nothing expires during a resize.
BOOL CQuoteGridWnd::ExpireChangeMarks(CTime cutoff) {
  if (!m_pBuf || m_rows.empty() || m_nFirstRow < 0 || IsResizing()) return FALSE;
  BOOL cleared = FALSE;
  std::vector<int> fields;
  const int shown = GetShownRowCount();
  for (int j = 0; j < shown && m_nFirstRow + j < static_cast<int>(m_rows.size()); j++) {
    const CQuoteRowRec& rec = m_rows[static_cast<size_t>(m_nFirstRow + j)];
    if (!rec.IsSymbolRow()) continue;
    fields.clear();
    if (!m_pBuf->ExpireRowMarks(m_pBuf->FindRow(rec.nIndex), cutoff, &fields)) continue;
    cleared = TRUE;
    RedrawCells(j, fields);
  }
  return cleared;
}

// Setting a timer id that is already running restarts it, so repeated calls do not add timers.
void CQuoteGridWnd::StartRedrawTimer() {
  if (GetSafeHwnd() && SetTimer(kRedrawTimer, kRedrawPeriod, nullptr)) m_bTimer = TRUE;
}

void CQuoteGridWnd::StopRedrawTimer() {
  if (GetSafeHwnd()) KillTimer(kRedrawTimer);
  m_bTimer = FALSE;
}

void CQuoteGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int nRow = -1, nCol = -1;
  CRect rc;
  // A border or caption of the header keeps the grid's own meaning.
  if (IsPointInHeader(point.x, point.y) || !HitTest(point.x, point.y, &nRow, &nCol, &rc) || nRow < 0) {
    CGridWndBase::OnLButtonDblClk(nFlags, point);
    return;
  }
  // A price the trade docking pane takes goes there; other cells open the symbol.
  if (m_pOwnerIf && m_pOwnerIf->HandleGridTradeField(this, nRow, GetFieldOfColumn(nCol), 0)) return;
  // Reached when the trade call did not take the cell, so one double click never does both. Both
  // calls get the row of the view.
  if (m_pOwnerIf) m_pOwnerIf->OnGridRowDoubleClick(this, nRow);
}

BOOL CQuoteGridWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  int nRow = -1, nCol = -1;
  CRect rc;
  // Over a field the trade pane takes the trading cursor stays.
  if (m_pOwnerIf && !IsPointInHeader(pt.x, pt.y) && HitTest(pt.x, pt.y, &nRow, &nCol, &rc) && nRow >= 0 &&
      m_pOwnerIf->HandleGridTradeField(this, nRow, GetFieldOfColumn(nCol), 1))
    return TRUE;
  // The base class would set its own cursor, so the branch above returns TRUE before this call.
  return CGridWndBase::OnSetCursor(pWnd, nHitTest, message);
}

void CQuoteGridWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kRedrawTimer) FlushMarked();
}

void CQuoteGridWnd::RecalcLayout() {
  // With a single scrolling column there is nothing to scroll to, so outside modes 2 and 3 the
  // view is pinned to it before the base class lays out: three columns with two fixed give first
  // column 2.
  if (!m_pTitle) return;
  if (m_nScrollMode != 2 && m_nScrollMode != 3 && m_nColumnCount - m_nFixedColumns == 1)
    m_nFirstColumn = m_nFixedColumns;
  CGridWndBase::RecalcLayout();
}

// The font of field 48 sets the height for all rows. Without an owner, a font or a usable height
// it is 14 pixels.
int CQuoteGridWnd::GetTextHeight() {
  CFontRef* f = m_pOwnerIf ? m_pOwnerIf->GetGridFont(48) : nullptr;
  return f && f->GetHeight() > 0 ? f->GetHeight() : 14;
}

void CQuoteGridWnd::DrawBackground(CDC* pDC, RECT* pRect) {
  if (!pDC || !pRect) return;
  pDC->FillSolidRect(pRect, C(20));
}

void CQuoteGridWnd::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  if (!pRect || !pDC) return;
  const CRect rect(*pRect);
  pDC->FillSolidRect(&rect, C(50));
  CRect work(rect);
  work.DeflateRect(1, 1);
  const int field = GetFieldOfColumn(nCol);
  CString caption;
  CZephTitleMgr* names = m_pTitle ? m_pTitle->GetTitleMgr() : nullptr;
  if (field == kMessageField)
    caption.LoadString(42058);  // the message column
  else if (field > 0 && names)
    caption = names->GetFieldName(field);
  // A field without a name shows its number, so field 300 would read 300. A column with no field
  // stays blank.
  if (caption.IsEmpty() && field > 0 && field != kMessageField) caption.Format("%d", field);
  CFontRef* f = m_pOwnerIf ? m_pOwnerIf->GetGridHeaderFont() : nullptr;
  CFont* old = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
  // The least width at which a caption is worth drawing. It is measured after the header font is
  // selected, since the extent depends on the font.
  const int sample = pDC->GetTextExtent(field == 253 ? CString("K棒") : CString("國...")).cx;
  const bool hover = nCol == m_nHoverHeaderColumn;
  if (hover) pDC->FillSolidRect(&work, C(51));
  pDC->SetTextColor(C(56));
  pDC->SetBkMode(TRANSPARENT);
  const int digit = f && f->GetDigitWidth() > 0 ? f->GetDigitWidth() : 8;
  const bool sorted = field >= 0 && field == m_nSortField && m_nSortState > 0;
  const bool pressed = nCol >= 0 && nCol < m_nColumnCount && m_aColumns[nCol].bPressed;
  if (pressed) {
    if (nCol == m_nPressedColumn) pDC->Draw3dRect(&rect, C(53), C(52));  // sunken
    if (sorted) {
      // The mark's width comes off the caption's right end, so the two do not overlap.
      work.right -= DrawCaptionSortMark(pDC, m_nSortState, work, digit, TRUE);
      work.bottom += 1;
    }
  } else {
    if (hover) {
      // The hovered caption shifts up and left by one pixel, which lifts it from the header.
      work.OffsetRect(-1, -1);
      work.bottom += 1;
      pDC->Draw3dRect(&rect, C(54), C(55));
    } else {
      pDC->Draw3dRect(&rect, C(52), C(53));  // raised
    }
    if (sorted) {
      // The sort direction at the right end, a digit wide: down for 1, up for 2.
      work.right -= DrawCaptionSortMark(pDC, m_nSortState, work, digit, FALSE);
      work.top += 2;
      work.bottom -= 1;
    }
  }
  // Tested after the sort mark has taken its room: with a sample of 40, an inner width of 46 and a
  // mark of 8, only 38 are left and the caption becomes dots.
  if (work.Width() < sample) caption = "...";
  const UINT align = IsSpecialFieldKind(field) || field == kMessageField ? DT_LEFT : DT_RIGHT;
  if (work.right > work.left)
    pDC->DrawText(caption, &work, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetTextColor(C(20));
  pDC->SetBkMode(OPAQUE);
  if (old) pDC->SelectObject(old);
}

// The fixed colour of the lines between cells.
static constexpr COLORREF kGridLineColor = RGB(119, 120, 123);

CQuoteGridWnd::RowData CQuoteGridWnd::LookUpRow(const CQuoteRowRec& rec) {
  RowData d;
  // Marks the lookup as done even for a caption row or a symbol without a key, so that a null key
  // is not looked up again for each cell.
  d.known = true;
  if (!rec.IsSymbolRow()) return d;
  d.key = m_pOwnerIf ? m_pOwnerIf->GetGridKey(rec.strID) : nullptr;
  d.bufRow = m_pBuf ? m_pBuf->FindRow(rec.nIndex) : -1;
  return d;
}

// Saves the outer row's state and starts with an empty memo, which the first cell that needs it
// fills. A row without a record gets memo row -1, so no cell can match it.
CQuoteGridWnd::RowScope::RowScope(CQuoteGridWnd& tile, int nRow, BOOL bOnFill)
    : m_tile(tile), m_nOldRow(tile.m_nMemoRow), m_oldMemo(tile.m_memo), m_bOldOnFilled(tile.m_bOnFilled) {
  const int r = tile.m_nFirstRow + nRow;
  const bool has = r >= 0 && r < tile.m_nRowCount;
  const CQuoteRowRec* rec = has ? &tile.m_rows[static_cast<size_t>(r)] : nullptr;
  tile.m_memo = RowData();
  tile.m_nMemoRow = rec ? r : -1;
  tile.m_bOnFilled = bOnFill && rec;
}

// Restores what was saved, so a scope opened while another row is being drawn leaves that row's
// lookup and fill flag intact.
CQuoteGridWnd::RowScope::~RowScope() {
  m_tile.m_nMemoRow = m_nOldRow;
  m_tile.m_memo = m_oldMemo;
  m_tile.m_bOnFilled = m_bOldOnFilled;
}

// Paints from back to front: row fill, horizontal lines, cells, then the line at the right end.
void CQuoteGridWnd::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (!pRowRect || !pDC) return;
  const int r = m_nFirstRow + nRow;
  if (r < 0 || r >= m_nRowCount || m_rows.empty() || !m_pColorScheme) return;
  const GridCellStyle style = m_pOwnerIf ? m_pOwnerIf->GetGridCellStyle() : GridCellStyle();
  const CRect rc(*pRowRect);
  // The row's fill first, so that a caption's band and the lines between the
  // cells are not cut by the next cell's fill: the cells then fill nothing.
  pDC->FillSolidRect(&rc, RowFillColor(nRow));
  DrawRowLines(pDC, rc, nRow, style.nGridLineType);
  {
    RowScope scope(*this, nRow, TRUE);
    CGridWndBase::DrawRow(nRow, pRowRect, pDC);
  }
  // Drawn after the cells so that no cell covers it. Any line type except 0 gets it.
  if (style.nGridLineType != 0 && rc.right - 1 >= rc.left)
    pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), kGridLineColor);
}

COLORREF CQuoteGridWnd::RowFillColor(int nRow) const {
  if (m_bActive && nRow == m_nCursorRow) return C(35);
  // Stripes follow the place in the view: scrolling by one row swaps the colour of each record.
  return C(nRow % 2 == 0 ? 58 : 20);
}

void CQuoteGridWnd::DrawRowLines(CDC* pDC, const CRect& rc, int nRow, int nGridLineType) {
  if (nGridLineType != 1) return;
  // The first row draws its own top line; lower rows rely on the bottom line of the row above. A
  // row from 20 to 40 has its bottom line at 39.
  if (nRow == 0) pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, kGridLineColor);
  pDC->FillSolidRect(rc.left, std::max(0, static_cast<int>(rc.bottom) - 1), rc.Width(), 1, kGridLineColor);
}

void CQuoteGridWnd::DrawMessageCell(CDC* pDC, const CQuoteRowRec& rec, const CRect& rc) {
  CString text;
  int color = 20;
  if (!m_pOwnerIf || !m_pOwnerIf->GetGridSignal(rec.strID, text, color) || text.IsEmpty()) return;
  CFontRef* f = m_pOwnerIf->GetGridFont(kMessageField);
  CFont* old = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
  // Fitted as a text field (field 1): left, emptied below the width of "1".
  int align = 0;
  FitTextInRect(pDC, f, &text, &align, rc, 1);
  // Fitting can empty the text in a narrow cell, and the old font must go back on this way out
  // too.
  if (text.IsEmpty()) {
    if (old) pDC->SelectObject(old);
    return;
  }
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(C(color));
  CRect r(rc);
  pDC->DrawText(text, &r, static_cast<UINT>(align) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetBkMode(mode);
  if (old) pDC->SelectObject(old);
}

void CQuoteGridWnd::DrawMiniKBar(CDC* pDC, CStockKey* pKey, const CRect& rc) {
  if (!pKey) return;
  CRect bar(rc);
  bar.DeflateRect(0, 1);
  int m = (bar.left + bar.right) / 2;
  // An odd middle with six pixels on either side: a cell from 10 to 42 has its middle at 26, which
  // becomes 25, and the bar runs from 19 to 31. A narrower cell limits it at its edges.
  if (m % 2 == 0) m--;
  bar.left = std::max(bar.left, m - 6);
  bar.right = std::min(bar.right, m + 6);
  const int open = pKey->GetField(7), close = pKey->GetField(48);
  // An open equal to the close takes the second colour, the same as a fall.
  const COLORREF color = open < close ? C(257) : C(277);
  CKBar::DrawKBar(pDC, bar, open, pKey->GetField(8), pKey->GetField(9), close, pKey->GetField(10), pKey->GetField(11),
                  color, C(0));
}

bool CQuoteGridWnd::HasLaterColumnInView(int nCol) const {
  for (int i = nCol + 1; i < m_nColumnCount; i++) {
    if (i >= m_nFixedColumns && i < m_nFirstColumn) continue;
    if (m_aColumns[i].bVisible) return true;
  }
  return false;
}

void CQuoteGridWnd::DrawCellGridLines(CDC* pDC, const CRect& rcCell, int nCol, bool bSymbolRow) {
  auto line = [&](int x) { pDC->FillSolidRect(x, rcCell.top, 1, rcCell.Height(), kGridLineColor); };
  if (nCol == 0) line(rcCell.left);
  // A caption row gets no lines between columns, since its band runs across them.
  if (!bSymbolRow) return;
  // The last column in view closes inside its cell; the others draw on the
  // next cell's first pixel, which that cell's text rectangle leaves free.
  if (HasLaterColumnInView(nCol))
    line(rcCell.right);
  else
    line(rcCell.right - 1);
}

// Called for column 0 alone. The band starts at that cell and runs to the header's right end, over
// the other columns.
void CQuoteGridWnd::DrawHeadingRow(CDC* pDC, const CQuoteRowRec& rec, int nRow, const CRect& rcCell,
                                   int nGridLineType) {
  CRect header;
  GetHeaderRect(&header);
  CRect band(rcCell);
  band.DeflateRect(1, 1);
  band.right = std::max(band.left, static_cast<int>(header.right));
  if (nGridLineType == 1 || nGridLineType == 2) {
    // Leaves the last pixel to the row's right line. Below the first row the band also takes back
    // the pixel cut from its top, as the line there belongs to the row above: a cell from 20 to 40
    // gives a band from 20 to 39.
    band.right = std::max(band.left, band.right - 1);
    if (nRow != 0) band.top = std::max(0, static_cast<int>(band.top) - 1);
  }
  pDC->FillSolidRect(&band, C(66));
  CFontRef* f = m_pOwnerIf ? m_pOwnerIf->GetGridFont(155) : nullptr;
  CFont* old = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(C(62));
  pDC->DrawText(rec.strText, &band, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetBkMode(mode);
  if (old) pDC->SelectObject(old);
}

// If a column has field 51 on page 0 and field 48 on the shown page, it gives 51 during an update
// and 48 otherwise.
int CQuoteGridWnd::GetCellField(int nCol) {
  // A cell a quote notice repaints shows field 51 where a set of several
  // pages has it on its first page, whatever page is shown.
  if (m_pOwnerIf && m_pOwnerIf->IsGridInUpdate() && m_pTitle && m_pTitle->GetPageCount() > 1 &&
      nCol < m_pTitle->GetColumnCount() && m_pTitle->GetField(nCol, 0) == 51)
    return 51;
  return GetFieldOfColumn(nCol);
}

// Serves both DrawRow and RedrawCells. The order matters: fill, grid lines, change cue, cursor
// mark, badge and alert icon, then the text in the room they leave, and the link underline last.
void CQuoteGridWnd::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  if (!pCellRect || !pDC) return;
  m_nCellsDrawn++;
  const int r = m_nFirstRow + nRow;
  const bool known = r >= 0 && r < m_nRowCount && m_pColorScheme;
  // A caption row paints across the grid from column 0: its other cells keep that band.
  if (known && nCol != 0 && !m_rows[static_cast<size_t>(r)].IsSymbolRow()) return;
  const bool cursor = m_bActive && nRow == m_nCursorRow;
  const GridCellStyle style = m_pOwnerIf ? m_pOwnerIf->GetGridCellStyle() : GridCellStyle();
  const bool lines = style.nGridLineType == 1 || style.nGridLineType == 2;
  // A cell drawn on its own (not inside DrawRow, which filled the row) fills itself.
  if (!(m_bOnFilled && m_nMemoRow == r)) {
    // The line the cell before drew on this cell's first pixel stays.
    CRect own(*pCellRect);
    // With lines on, a cell from 60 to 120 is filled from 61, which spares the line at 60.
    if (lines && nCol > 0) own.left += 1;
    pDC->FillSolidRect(&own, known ? RowFillColor(nRow) : C(20));
    // The fill has just covered the horizontal lines, so they are drawn again for this cell.
    if (known) DrawRowLines(pDC, own, nRow, style.nGridLineType);
  }
  if (!known) return;
  const CQuoteRowRec& rec = m_rows[static_cast<size_t>(r)];
  if (lines) DrawCellGridLines(pDC, *pCellRect, nCol, rec.IsSymbolRow());
  if (!rec.IsSymbolRow()) {
    DrawHeadingRow(pDC, rec, nRow, *pCellRect, style.nGridLineType);
    return;
  }
  CRect rc(*pCellRect);
  rc.DeflateRect(2, 0);
  // The cue's background: one pixel in from the left and the bottom, and from
  // the top too unless a type-1 line above already closes the row; the last
  // column in view keeps its right line.
  CRect fill(*pCellRect);
  fill.left += 1;
  fill.bottom -= 1;
  if (nRow == 0 || style.nGridLineType != 1) fill.top += 1;
  if (!HasLaterColumnInView(nCol)) fill.right -= 1;
  const int field = GetCellField(nCol);
  if (field == kMessageField) {
    DrawMessageCell(pDC, rec, rc);
    return;
  }
  if (field <= 0) return;
  CFontRef* font = m_pOwnerIf ? m_pOwnerIf->GetGridFont(field) : nullptr;
  if (!font) return;
  // The first cell that gets here fills the memo and the rest of the row reuses it. Outside a
  // scope for this row, each cell does its own lookup.
  if (m_nMemoRow == r && !m_memo.known) m_memo = LookUpRow(rec);
  const RowData row = m_nMemoRow == r ? m_memo : LookUpRow(rec);
  CStockKey* key = row.key;
  const int bufRow = row.bufRow;
  if (field == 253) {
    DrawMiniKBar(pDC, key, rc);
    return;
  }
  // The change cue fills the cell behind its value.
  if (m_pOwnerIf) {
    const int cue = m_pOwnerIf->GetGridCueColor(rec.nIndex, field);
    // Cue 20 stands for no change, so the row's own fill stays visible.
    if (cue != 20 && fill.right > fill.left && fill.bottom > fill.top) pDC->FillSolidRect(&fill, C(cue));
  }
  // Column 0 keeps room for the selection marker: the cursor row always, the
  // other rows only what their value leaves free, so a long name stays whole
  // there (widening the column would push the other columns off the tile).
  if (nCol == 0 && m_pOwnerIf) {
    CString mark;
    m_pOwnerIf->GetGridCursorMark(mark);
    if (!mark.IsEmpty()) {
      CString text;
      COLORREF colour = C(21);
      int value = 0;
      // A row missing from the buffer is drawn from its key alone, with a one-entry symbol list
      // read at row 0. The text is fetched here only to measure it.
      if (bufRow >= 0) {
        GetQuoteCellText(this, pDC, rc.Width(), key, m_pBuf, &m_pBuf->GetRowSymbolIDs(), font, bufRow, field, &text,
                         &colour, &value, m_pColorScheme, 1, 0, 0, 0);
      } else {
        const std::vector<CString> one{rec.strID};
        GetQuoteCellText(this, pDC, rc.Width(), key, nullptr, &one, font, 0, field, &text, &colour, &value,
                         m_pColorScheme, 1, 0, 0, 0);
      }
      CFont* old = font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
      const int w = font->CalcTextSizeCached(pDC, mark).cx;
      const int free = rc.Width() - (text.IsEmpty() ? 0 : font->CalcTextSizeCached(pDC, text).cx) - 2;
      // In a cell 100 wide with a mark of 10, a text of 85 leaves 13 and gets the full 10, a text
      // of 95 gets 3 and one of 99 gets 0. The cursor row gives up 10 in each case.
      const int room = cursor ? w : std::max(0, std::min(w, free));
      if (cursor) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(C(57));
        CRect rm(rc.left, rc.top, rc.left + w, rc.bottom);
        pDC->DrawText(mark, &rm, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
      }
      if (old) pDC->SelectObject(old);
      rc.left = std::min(rc.right, rc.left + room);
    }
  }
  // The underlying's fields paint with the underlying's key.
  CString spotID;
  // Only the key changes; the buffer row stays that of the listed symbol. If the owner has no key
  // for the underlying, key becomes null.
  if ((field == 268 || field == 269 || field == 270) && key && m_pOwnerIf && key->GetSpotID(spotID))
    key = m_pOwnerIf->GetGridKey(spotID);
  // The status badge leads a symbol field's text.
  if ((field == 1 || field == 2 || (field >= 155 && field <= 157) || field == 164) && HasSignalKind(key))
    DrawAlertBadge(pDC, rc, key, nCol);
  // The user's alert icon at the right end of the name; the name keeps clear of it.
  if (field == 2) {
    CRect area(*pCellRect);
    area.DeflateRect(1, 1);
    // The icon area is as wide as it is high: a cell from 60 to 160 and 20 pixels high gives an
    // area from 141 to 159, and the name then ends at 139. The text's room shrinks only when an
    // icon was drawn.
    area.left = std::max(rc.left, area.right - area.Height());
    if (DrawAlertIcons(rec.nIndex, area, pDC)) rc.right = area.left - 2 > rc.left ? area.left - 2 : area.left;
  }
  pDC->SetBkMode(TRANSPARENT);
  // The hovered row's link keeps the text drawn for its underline.
  CString drawn;
  // The underline must be as long as the text really drawn, so that text is asked for in the
  // hovered row and nowhere else.
  CString* pDrawn = r == m_nHoverRow && m_nHoverColumn >= 0 ? &drawn : nullptr;
  if (bufRow >= 0) {
    DrawQuoteCell(this, pDC, m_pColorScheme, field, bufRow, key, &m_pBuf->GetRowSymbolIDs(), rc, font, fill, 0, 0, 0,
                  0, 0, pDrawn, m_pBuf, 0, nullptr, style.bUpDownSymbol, style.bSuttle, 0, 0, style.bChangeFrame);
  } else {
    const std::vector<CString> one{rec.strID};
    DrawQuoteCell(this, pDC, m_pColorScheme, field, 0, key, &one, rc, font, fill, 0, 0, 0, 0, 0, pDrawn, nullptr, 0,
                  nullptr, style.bUpDownSymbol, style.bSuttle, 0, 0, style.bChangeFrame);
  }
  // DrawHoverUnderline picks the column itself, so each cell of the hovered row that gets this far
  // may call it.
  if (pDrawn) DrawHoverUnderline(pDC, rec, r, nCol, field, key, font, rc, *pCellRect, drawn);
}
