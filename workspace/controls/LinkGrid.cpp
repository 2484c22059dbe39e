/*
 * Shows a list of names as a grid of clickable cells under a title, with a scroll bar when the
 * rows do not fit, and hosts and prints it in a view. A pick by mouse or Return travels upwards as
 * WM_NOTIFY, from grid to panel to view, which hands the index to OnPick. Sizes travel downwards:
 * the panel's Layout resizes the grid, whose OnSize refits the font and with it the row height, so
 * rows are counted after each resize. The panel's scroll position and the grid's first row are two
 * copies of one number and have to change together. The column-by-column grid replaces the mapping
 * between index and cell, and the drawing and hit testing follow it.
 */
#include "LinkGrid.h"

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "FontMgr2.h"
#include "FontRef.h"

namespace {

CFont* FontOf(CFontRef* pRef) { return pRef ? pRef->GetFont() : nullptr; }

// Width and height of a text in a font, as DrawText measures it.
CSize MeasureText(CDC* pDC, CFont* pFont, LPCSTR lpszText) {
  // With a null font the text is measured in whatever font the device context already holds, which
  // DrawPanel relies on.
  CFont* old = pFont ? pDC->SelectObject(pFont) : nullptr;
  CRect rc(0, 0, 0, 0);
  pDC->DrawText(lpszText, -1, &rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  if (old) pDC->SelectObject(old);
  return rc.Size();
}

int WidestName(CDC* pDC, CFont* pFont, const CStringArray& names) {
  int widest = 0;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) widest = std::max<int>(widest, MeasureText(pDC, pFont, names[i]).cx);
  return widest;
}

// The row height's sample: one full-width character of the region.
const char kSample[] = "國";

}  // namespace

IColorScheme* GetColorScheme(CWnd* pWnd);

// ---------------------------------------------------------------- the grid

BEGIN_MESSAGE_MAP(CLinkGridWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CLinkGridWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct); }

void CLinkGridWnd::UpdateRows() {
  const int n = GetCount();
  // Rounds up so that a part-filled last row counts: 10 names in 3 columns give (10 + 2) / 3 = 4
  // rows.
  m_nRows = n > 0 && m_nWantCols > 0 ? (n + m_nWantCols - 1) / m_nWantCols : 0;
}

int CLinkGridWnd::GetCellWidth() const {
  if (m_nCols <= 0) return 1;
  CRect rc(0, 0, 0, 0);
  if (::IsWindow(GetSafeHwnd())) GetClientRect(&rc);
  // The division drops the remainder: a width of 200 with margins of 2 and 3 columns gives cells
  // of 65, and one pixel stays unused at the right.
  return (rc.Width() - 2 * m_nMargin) / m_nCols;
}

void CLinkGridWnd::SetColors(COLORREF clrBack, COLORREF clrText, COLORREF clrCurText) {
  m_clrBack = clrBack;
  m_clrText = clrText;
  m_clrCurText = clrCurText;
  if (::IsWindow(GetSafeHwnd())) Invalidate(FALSE);
}

void CLinkGridWnd::Measure() {
  if (!::IsWindow(GetSafeHwnd())) return;
  CClientDC dc(this);
  CFont* font = FontOf(m_fontSet.GetFontRef(FONTKIND_TEXT));
  // Draw takes 4 pixels off each side of a cell, so the 12 added here leave the widest name 4 to
  // spare.
  m_nCellNeed = WidestName(&dc, font, m_names) + 12;
  m_nRowHeight = MeasureText(&dc, font, kSample).cy + 20;
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), need = m_nWantCols * m_nCellNeed;
  int margin = 2;
  if (m_nCellNeed > 0 && w > 0 && need > 0 && need < w) {
    // Spare width goes to the margins, as if there were two more columns. At width 600 with 2
    // columns needing 100 each, the margin is 600 / 4 = 150. At width 300 that would be 75, too
    // narrow for a cell, so the margin becomes (300 - 200) / 2 = 50.
    int m = w / (m_nWantCols + 2);
    if (m < m_nCellNeed) m = (w - need) / 2;
    margin = m > 1 ? m : 2;
  }
  m_nMargin = margin;
}

void CLinkGridWnd::SetGridFontSize(int nSize) {
  m_fontSet.SetFontSize(nSize);
  Measure();
  // Cells are laid out only from here on: Draw and HandleKey do nothing with the names while
  // m_nCols is 0.
  m_nCols = m_nWantCols;
  if (::IsWindow(GetSafeHwnd())) Invalidate(TRUE);
}

void CLinkGridWnd::FitFont() {
  const int size = m_fontSet.GetFontSize();
  if (size == 0 || !::IsWindow(GetSafeHwnd())) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width();
  CClientDC dc(this);
  // Sizes are tried on a copy, so the grid's own font set changes once, at the end, through
  // SetGridFontSize.
  CFontSet probe(m_fontSet);
  // The 4 is the two smallest margins of 2. With a widest name of 88 pixels and 3 columns the need
  // is 3 * 100 + 4 = 304, and the window has to be wider than that.
  auto need = [&](CFontRef* ref) { return m_nWantCols * (WidestName(&dc, FontOf(ref), m_names) + 12) + 4; };
  while (probe.CanDecreaseFontSize()) {
    if (need(probe.GetFontRef(FONTKIND_TEXT)) < w) break;
    probe.DecreaseFontSize();
  }
  while (probe.CanIncreaseFontSize()) {
    // Looks one step ahead before growing, so the size never passes the last one that fits. After
    // shrinking, this loop normally stops at once, because the next larger size has just failed.
    if (need(probe.GetFontRefStepped(1, FONTKIND_TEXT)) >= w) break;
    probe.IncreaseFontSize();
  }
  SetGridFontSize(probe.GetFontSize());
}

void CLinkGridWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  FitFont();
}

int CLinkGridWnd::VisibleRows(int nHeight) const {
  if (m_nRowHeight <= 0) return 0;
  // Counts whole rows between top and bottom edges of 2 pixels, never more than there are: with
  // rows of 36 and a height of 150, four rows end at 146, within 148, and a fifth does not fit.
  int k = 0;
  while (k < m_nRows && 2 + (k + 1) * m_nRowHeight <= nHeight - 2) ++k;
  return k;
}

int CLinkGridWnd::VisibleRows() const {
  CRect rc(0, 0, 0, 0);
  if (::IsWindow(GetSafeHwnd())) GetClientRect(&rc);
  return VisibleRows(rc.Height());
}

int CLinkGridWnd::RowOf(int nIndex) const { return m_nWantCols > 0 ? nIndex / m_nWantCols : 0; }
int CLinkGridWnd::ColumnOf(int nIndex) const { return m_nWantCols > 0 ? nIndex % m_nWantCols : 0; }

int CLinkGridWnd::IndexAt(int nRow, int nColumn) const {
  const int index = nColumn + nRow * m_nWantCols;
  // The last row may have cells without a name; they give -1, which HitTest passes on as a miss.
  return index < GetCount() ? index : -1;
}

CRect CLinkGridWnd::GetEntryRect(int nIndex) const {
  const int cell = GetCellWidth();
  if (nIndex < 0 || nIndex >= GetCount() || cell <= 0 || m_nRowHeight <= 0 || m_nWantCols <= 0) return CRect(0, 0, 0, 0);
  const int left = m_nMargin + cell * ColumnOf(nIndex);
  // Rows are placed relative to the first one shown, so a rectangle is valid only until the next
  // scroll. A row above it gets a negative top.
  const int top = 2 + m_nRowHeight * (RowOf(nIndex) - m_nFirstRow);
  return CRect(left, top, left + cell, top + m_nRowHeight);
}

int CLinkGridWnd::HitTest(CPoint pt, CRect* pRect) const {
  const int cell = GetCellWidth();
  if (m_nWantCols <= 0 || cell <= 0 || m_nRowHeight <= 0 || IsMessageMode()) return -1;
  CRect rc(0, 0, 0, 0);
  if (::IsWindow(GetSafeHwnd())) GetClientRect(&rc);
  rc.DeflateRect(m_nMargin, 2);
  if (!rc.PtInRect(pt)) return -1;
  const int column = (pt.x - rc.left) / cell, row = (pt.y - rc.top) / m_nRowHeight;
  // Pixels left over from the cell division would count as one more column, and the space below
  // the last row as further rows; both are misses.
  if (column >= m_nWantCols || row >= m_nRows) return -1;
  const int index = IndexAt(row + m_nFirstRow, column);
  if (index < 0) return -1;
  if (pRect) *pRect = GetEntryRect(index);
  return index;
}

int CLinkGridWnd::LinesToShow(int nIndex, int nVisible) const {
  // Gives the smallest scroll that shows the row, negative for upwards. With first row 2 and 4
  // visible rows, row 7 needs 2 lines and row 1 needs -1.
  const int row = RowOf(nIndex), first = m_nFirstRow, last = first + nVisible - 1;
  if (row < first) return row - first;
  if (row > last) return row - last;
  return 0;
}

namespace {
// The largest index below n with the remainder of a modulo c.
int LastOfColumn(int a, int n, int c) {
  const int col = a < 0 ? 0 : a % c;
  // With 10 names in 3 columns, index 1 gives 1 + ((9 - 1) / 3) * 3 = 7, the lowest name of its
  // column.
  return col > n - 1 ? n - 1 : col + ((n - 1 - col) / c) * c;
}
}  // namespace

BOOL CLinkGridWnd::KeyTarget(UINT nChar, int a, int nVisible, int& t) const {
  // The caller has to make sure that there are names and columns, as the remainders below divide
  // by c. An index of -1 means that no name is current; FALSE means that the key moves nothing.
  const int n = GetCount(), c = m_nWantCols;
  switch (nChar) {
    case VK_SPACE:
    case VK_RIGHT:
      if (a >= n) return FALSE;
      t = a + 1 >= n ? 0 : a + 1;
      return TRUE;
    case VK_LEFT:
      if (a < 0) return FALSE;
      t = a == 0 ? n - 1 : a - 1;
      return TRUE;
    case VK_UP:
      if (a < 0) return FALSE;
      t = a >= c ? a - c : LastOfColumn(a, n, c);
      return TRUE;
    case VK_DOWN:
      if (a >= n) return FALSE;
      // Below the last name the selection returns to the top of its column: with 10 names in 3
      // columns, Down from 8 goes to 8 % 3 = 2.
      t = a + c < n ? a + c : (a < 0 ? 0 : a % c);
      return TRUE;
    case VK_PRIOR:
      if (a < 0) return FALSE;
      // A page that would pass the top stops in the first row of the same column: with 3 columns
      // and 2 visible rows, 7 goes to 1, and so does 4.
      t = a - c * nVisible >= 0 ? a - c * nVisible : a % c;
      return t != a;
    case VK_NEXT:
      if (a >= n) return FALSE;
      t = a + c * nVisible < n ? a + c * nVisible : LastOfColumn(a, n, c);
      return t != a;
  }
  return FALSE;
}

CLinkGridPanel* CLinkGridWnd::GetPanel() const { return dynamic_cast<CLinkGridPanel*>(GetParent()); }

void CLinkGridWnd::SendPick(int nIndex) {
  CWnd* parent = GetParent();
  if (!parent) return;
  NMLINKGRID nm{};
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = 0;
  nm.nIndex = nIndex;
  // Sent, not posted, so the structure on the stack is still there while the parent reads it.
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
}

void CLinkGridWnd::HandleKey(UINT nChar) {
  if (m_nCols <= 0 || m_nWantCols <= 0 || IsMessageMode()) return;
  const int n = GetCount(), a = m_nCur;
  if (nChar == VK_RETURN) {
    if (a >= 0) SendPick(a);
    return;
  }
  int t = 0;
  if (n <= 0 || !KeyTarget(nChar, a, VisibleRows(), t)) return;
  // The current index may stem from a longer list: Left from 20 with only 5 names gives 19, which
  // becomes 4 here.
  t = std::clamp(t, 0, n - 1);
  if (::IsWindow(GetSafeHwnd()) && !m_rcCur.IsRectEmpty()) {
    InvalidateRect(&m_rcCur, TRUE);
    UpdateWindow();
  }
  m_nCur = t;
  if (CLinkGridPanel* panel = GetPanel()) panel->EnsureVisible(t);
  // Taken after EnsureVisible, because scrolling changes the first row and with it the cell's
  // place.
  m_rcCur = GetEntryRect(t);
  if (::IsWindow(GetSafeHwnd())) {
    InvalidateRect(&m_rcCur, TRUE);
    UpdateWindow();
  }
}

void CLinkGridWnd::Draw(CDC* pDC) {
  CRect rc(0, 0, 0, 0);
  if (::IsWindow(GetSafeHwnd())) GetClientRect(&rc);
  CFont* font = FontOf(m_fontSet.GetFontRef(FONTKIND_TEXT));
  CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
  pDC->FillSolidRect(&rc, m_clrBack);
  const COLORREF oldBk = pDC->SetBkColor(m_clrBack);
  const COLORREF oldText = pDC->SetTextColor(m_clrText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  if (m_nCols > 0 && m_nWantCols > 0) {
    for (int k = 0; k < GetCount(); ++k) {
      // Skips on instead of ending the loop, here and below: in the column-by-column grid a later
      // index can lie in a higher row.
      if (RowOf(k) < m_nFirstRow) continue;
      CRect cell = GetEntryRect(k);
      // Leaves out a row that is cut off at the bottom, by the same limit that VisibleRows counts
      // with.
      if (cell.IsRectEmpty() || cell.bottom > rc.bottom - 2) continue;
      CRect text = cell;
      text.DeflateRect(4, 4);
      const bool current = k == m_nCur;
      // Painting also records where the current cell is, for the next key or mouse move to
      // invalidate.
      if (current) m_rcCur = cell;
      pDC->SetTextColor(current ? m_clrCurText : m_clrText);
      pDC->DrawText(m_names[k], -1, &text,
                    TextFormat() | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBk);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CLinkGridWnd::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

void CLinkGridWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows also sends mouse moves when the pointer has not moved, for instance after a window
  // changes beneath it. Without this test they could take the selection back from the keyboard.
  if (point != m_ptLast) {
    m_ptLast = point;
    CRect cell;
    const int hit = HitTest(point, &cell);
    if (hit >= 0 && hit != m_nCur) {
      if (!m_rcCur.IsRectEmpty()) {
        InvalidateRect(&m_rcCur, TRUE);
        UpdateWindow();
      }
      m_nCur = hit;
      m_rcCur = cell;
      InvalidateRect(&m_rcCur, TRUE);
      UpdateWindow();
    }
  }
  CWnd::OnMouseMove(nFlags, point);
}

void CLinkGridWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CRect cell;
  const int hit = HitTest(point, &cell);
  if (hit >= 0) {
    m_nCur = hit;
    m_rcCur = cell;
    SendPick(hit);
  }
  CWnd::OnLButtonDown(nFlags, point);
}

// ------------------------------------------------- the column-by-column grid

int CNavGridWnd::RowOf(int nIndex) const { return m_nRows > 0 ? nIndex % m_nRows : 0; }
int CNavGridWnd::ColumnOf(int nIndex) const { return m_nRows > 0 ? nIndex / m_nRows : 0; }

int CNavGridWnd::IndexAt(int nRow, int nColumn) const {
  if (nRow >= m_nRows) return -1;  // below the column's last row is not the next column
  const int index = nRow + nColumn * m_nRows;
  return index < GetCount() ? index : -1;
}

int CNavGridWnd::LinesToShow(int nIndex, int nVisible) const {
  const int r = RowOf(nIndex), f = m_nFirstRow;
  if (r < f) return r - f;
  // A row below the view is brought to the top, not just into sight: with first row 0 and 4
  // visible rows, row 5 asks for 5 lines. The scroll range may end the movement sooner.
  if (r > f + nVisible - 1) return r - f;
  return 0;
}

BOOL CNavGridWnd::KeyTarget(UINT nChar, int a, int nVisible, int& t) const {
  const int n = GetCount(), c = m_nWantCols, R = m_nRows;
  if (m_bMessage || R <= 0) return FALSE;
  // The first index of the current column, which keeps the page keys within that column.
  const int top = a < 0 ? 0 : (a / R) * R;
  switch (nChar) {
    case VK_SPACE:
    case VK_DOWN:
      t = a + 1 >= n ? 0 : a + 1;
      return TRUE;
    case VK_UP:
      t = a <= 0 ? n - 1 : a - 1;
      return TRUE;
    case VK_RIGHT:
      // With 10 names in 4 rows, Right from 6 would reach 10, which does not exist, so it wraps to
      // 6 % 4 = 2 in the first column.
      t = a + R < n ? a + R : (a < 0 ? 0 : a % R);
      return t != a;
    case VK_LEFT:
      if (a >= R) {
        t = a - R;
      } else {
        // Wraps to the same row of the last column, then steps back a column if there is no name:
        // with 10 names in 4 rows and 3 columns, Left from 2 tries 10 and settles on 6.
        t = a + R * (c - 1);
        while (t >= n && t >= R) t -= R;  // the last column may be short
      }
      return t != a;
    case VK_PRIOR:
      t = std::max(a - nVisible, top);
      return t != a;
    case VK_NEXT:
      // Stops at the page, the column's end or the last name, whichever comes first: with those 10
      // names and 3 visible rows, 8 goes to 9.
      t = std::min({a + nVisible, top + R - 1, n - 1});
      return t != a;
  }
  return FALSE;
}

// ---------------------------------------------------------------- the panel

BEGIN_MESSAGE_MAP(CLinkGridPanel, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

CLinkGridWnd& CLinkGridPanel::Grid() {
  // Made on first use, so names, colours and font size can be set before the panel has a window.
  if (!m_pGrid) m_pGrid = NewGrid();
  return *m_pGrid;
}

int CLinkGridPanel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The children start with no size; Layout places them when the panel gets its own.
  if (!Grid().Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kGridId)) return -1;
  IColorScheme* scheme = GetColorScheme(this);
  const int style = scheme ? scheme->GetStyle() : 0;
  if (!m_scroll.Create(WS_CHILD | WS_VISIBLE | FSB_VERT | FSB_FLAT, CRect(0, 0, 0, 0), this, kScrollId, style))
    return -1;
  m_strTitle.LoadString(kTitleText);
  return 0;
}

void CLinkGridPanel::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  if (::IsWindow(GetSafeHwnd())) Invalidate(FALSE);
}

BOOL CLinkGridPanel::AddItem(LPCSTR lpszName) {
  // Names and targets are paired by index alone. When a name is refused here, its target has to be
  // left out too, or the later pairs shift.
  if (!lpszName || !*lpszName) return FALSE;
  Grid().Names().Add(lpszName);
  return TRUE;
}

BOOL CLinkGridPanel::AddTarget(LPCSTR lpszTarget) {
  // An empty target is kept, so that every target stays beside its name.
  if (!lpszTarget) return FALSE;
  Grid().Targets().Add(lpszTarget);
  return TRUE;
}

void CLinkGridPanel::RemoveAll() {
  Grid().Names().RemoveAll();
  Grid().Targets().RemoveAll();
}

BOOL CLinkGridPanel::GetItem(int nIndex, CString& strName, CString& strTarget) {
  CLinkGridWnd& grid = Grid();
  if (nIndex < 0 || nIndex >= grid.GetCount()) return FALSE;
  strName = grid.Names()[nIndex];
  strTarget.Empty();
  // A name without a target still succeeds and gives an empty target.
  if (nIndex < grid.Targets().GetSize()) strTarget = grid.Targets()[nIndex];
  return TRUE;
}

BOOL CLinkGridPanel::SetCurSel(int nIndex) {
  if (nIndex < 0 || nIndex >= Grid().GetCount()) return FALSE;
  Grid().SetCurrent(nIndex);
  return TRUE;
}

void CLinkGridPanel::SetColors(int nStyle, COLORREF clrBack, COLORREF clrTitleText, COLORREF clrTitleFrame,
                               COLORREF clrText, COLORREF clr1, COLORREF clr2, COLORREF clr3, COLORREF clr4,
                               COLORREF clr5, COLORREF clrCurText) {
  m_clrBack = clrBack;
  m_clrTitleText = clrTitleText;
  m_clrTitleFrame = clrTitleFrame;
  const COLORREF more[5] = {clr1, clr2, clr3, clr4, clr5};
  std::copy(more, more + 5, m_clrMore);
  Grid().SetColors(clrBack, clrText, clrCurText);
  if (::IsWindow(m_scroll.GetSafeHwnd())) m_scroll.ColorSetChange(nStyle);
  if (::IsWindow(GetSafeHwnd())) Invalidate(TRUE);
}

void CLinkGridPanel::SetFontSize(int nGridSize, int nTitleSize) {
  // Both fonts are set before Layout, which works from the title height and the row height. The
  // grid size is only a starting point, as a resize of the grid refits it to the width.
  m_fontSet.SetFontSize(nTitleSize);
  Grid().SetGridFontSize(nGridSize);
  if (!::IsWindow(GetSafeHwnd())) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() > 0 && rc.Height() > 0) Layout(rc.Width(), rc.Height());
  Invalidate(TRUE);
  if (::IsWindow(Grid().GetSafeHwnd())) Grid().Invalidate(TRUE);
}

int CLinkGridPanel::GetTitleHeight() {
  if (!::IsWindow(GetSafeHwnd())) return 16;
  CClientDC dc(this);
  // An empty title is measured by the sample character, so the title box keeps its height.
  return MeasureText(&dc, FontOf(m_fontSet.GetFontRef(FONTKIND_TEXT)), m_strTitle.IsEmpty() ? kSample : (LPCSTR)m_strTitle)
             .cy +
         16;
}

BOOL CLinkGridPanel::IsScrollShown() const {
  // Reads the bar's own style bit, which stays set while a parent window is hidden;
  // IsWindowVisible would report such a bar as not shown.
  return ::IsWindow(m_scroll.GetSafeHwnd()) && (m_scroll.GetStyle() & WS_VISIBLE) != 0;
}

void CLinkGridPanel::Layout(int w, int h) {
  CLinkGridWnd& grid = Grid();
  if (grid.GetWantedColumns() == 0 || !::IsWindow(grid.GetSafeHwnd())) return;
  // The title box starts at 24 and leaves another 24 below it: with a title height of 36 it ends
  // at 60 and the grid starts at 84.
  const int top = GetTitleHeight() + 48;
  const int gh = std::max(0, h - top);
  // Full width is tried first. This resize reaches the grid's OnSize, so the row height is already
  // the refitted one when the visible rows are counted.
  grid.SetWindowPos(nullptr, 0, top, w, gh, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  const int rows = grid.GetRows();
  const BOOL wasShown = IsScrollShown();
  if (rows > 0 && grid.VisibleRows(gh) < rows) {
    if (!wasShown) grid.SetFirstRow(0);
    grid.SetWindowPos(nullptr, 0, top, std::max(0, w - kScrollWidth), gh, SWP_NOZORDER | SWP_NOACTIVATE);
    // Counted again, because the narrower grid may have chosen a smaller font. If all its rows fit
    // now, the bar is hidden after all.
    const int visible = grid.VisibleRows(gh);
    if (visible < rows) {
      m_scroll.SetWindowPos(nullptr, w - kScrollWidth, top, kScrollWidth, gh,
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      ApplyScrollInfo(rows - 1, grid.GetFirstRow(), visible);
      return;
    }
  }
  // Without the bar there is no way to scroll back, so the first row has to be 0 again.
  if (wasShown) grid.SetFirstRow(0);
  m_scroll.ShowWindow(SW_HIDE);
}

void CLinkGridPanel::ApplyScrollInfo(int nMax, int nPos, int nPage) {
  m_si.cbSize = sizeof(m_si);
  m_si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  m_si.nMin = 0;
  m_si.nMax = nMax;
  m_si.nPage = static_cast<UINT>(std::max(nPage, 0));
  m_si.nPos = nPos;
  // Pulls back a position that would leave empty rows at the end, and moves the grid with it: with
  // 10 rows nMax is 9, and with a page of 4 a position of 8 becomes 6.
  if (m_si.nMax >= nPage && m_si.nPos + nPage > m_si.nMax + 1) {
    m_si.nPos = m_si.nMax - nPage + 1;
    Grid().SetFirstRow(m_si.nPos);
  }
  if (::IsWindow(m_scroll.GetSafeHwnd())) m_scroll.SetScrollInfo(&m_si, TRUE);
}

void CLinkGridPanel::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const int page = static_cast<int>(m_si.nPage);
  if (m_si.nMax < page || !IsScrollShown()) return;
  int pos = m_si.nPos;
  switch (nSBCode) {
    case SB_LINEUP:
    case SB_TOP:
      pos = std::max(pos - 1, 0);
      break;
    case SB_LINEDOWN:
    case SB_BOTTOM:
      // Stops where the last page is full: with nMax 9 and a page of 4, position 5 may still go to
      // 6, but 6 stays.
      if (m_si.nMax >= page + pos) ++pos;
      break;
    case SB_PAGEUP:
      pos = std::max(pos - page, 0);
      break;
    case SB_PAGEDOWN:
      // A page that would overrun lands on the last full page: with nMax 9 and a page of 4,
      // position 1 goes to 5, while 2 goes to 6 instead of 7.
      pos = m_si.nMax < pos + 2 * page ? m_si.nMax - page + 1 : pos + page;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The tracking position in full; the message carries only 16 bits.
      SCROLLINFO si{};
      pos = m_scroll.GetScrollInfo(&si, SIF_TRACKPOS) ? si.nTrackPos : static_cast<int>(nPos);
      break;
    }
    default:
      break;
  }
  const int old = m_si.nPos;
  m_si.nPos = pos;
  m_scroll.SetScrollInfo(&m_si, TRUE);
  if (pos != old) {
    Grid().SetFirstRow(pos);
    Invalidate(FALSE);
    Grid().Invalidate(TRUE);
  }
}

void CLinkGridPanel::EnsureVisible(int nIndex) {
  const int lines = Grid().LinesToShow(nIndex, Grid().VisibleRows());
  // Goes line by line through OnVScroll, which keeps the bar and the grid in step, stops at the
  // ends and does nothing while no bar is shown.
  for (int i = 0; i < std::abs(lines); ++i) OnVScroll(lines < 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
}

void CLinkGridPanel::OnKeyDown(UINT nChar, UINT, UINT) {
  // The page is scrolled before the selection moves. In mid-list both go by the same number of
  // rows, so the current cell keeps its place on the screen.
  if (nChar == VK_PRIOR || nChar == VK_NEXT) OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
  Grid().HandleKey(nChar);
}

void CLinkGridPanel::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized window reports a size of 0; the last layout is then kept.
  if (cx > 0 && cy > 0) Layout(cx, cy);
}

void CLinkGridPanel::DrawPanel(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_clrBack);
  CFont* font = FontOf(m_fontSet.GetFontRef(FONTKIND_TEXT));
  CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
  const CSize text = MeasureText(pDC, nullptr, m_strTitle);
  // The box normally lines up with the outer edges of the grid's cells by sharing their margin.
  const int inset = text.cx > rc.Width() + 8 ? 4 : Grid().GetMargin();
  CRect box(rc.left + inset, 24, rc.right - inset, 24 + GetTitleHeight());
  pDC->Draw3dRect(&box, m_clrTitleFrame, m_clrTitleFrame);
  const COLORREF oldText = pDC->SetTextColor(m_clrTitleText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(m_strTitle, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CLinkGridPanel::OnPaint() {
  CPaintDC dc(this);
  DrawPanel(&dc);
}

void CLinkGridPanel::Print(CDC* pDC, int nScale) {
  if (!pDC || !::IsWindow(GetSafeHwnd())) return;
  DrawPanel(pDC);
  auto at = [&](CWnd& child, auto draw) {
    CRect rc;
    child.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The viewport origin counts in device units, so the child's offset is multiplied by the
    // scale: a grid at 84 printed at scale 4 moves by 336. nScale has to match the mapping set by
    // the caller.
    const CPoint old = pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    draw(CRect(0, 0, rc.Width(), rc.Height()));
    pDC->SetViewportOrg(old);
  };
  CLinkGridWnd& grid = Grid();
  if (::IsWindow(grid.GetSafeHwnd())) at(grid, [&](const CRect&) { grid.Draw(pDC); });
  if (IsScrollShown()) at(m_scroll, [&](const CRect& rc) { m_scroll.Printing(pDC, rc); });
}

BOOL CLinkGridPanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<const NMLINKGRID*>(lParam);
  if (nm && nm->hdr.idFrom == kGridId && nm->hdr.code == 0) {
    // The pick is sent on under the panel's own handle and ID, so the parent deals with the panel
    // and need not know the grid inside it.
    NMLINKGRID out{};
    out.hdr.hwndFrom = m_hWnd;
    out.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    out.hdr.code = 0;
    out.nIndex = nm->nIndex;
    CWnd* parent = GetParent();
    *pResult = parent ? parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                                            reinterpret_cast<LPARAM>(&out))
                      : 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

// ------------------------------------------------------------ the nav panel

void CNavGridPanel::ShowMessage(LPCSTR lpszText) {
  RemoveAll();
  CString text = lpszText ? lpszText : "";
  if (text.IsEmpty()) text.LoadString(kMessageText);
  // The text is stored as the only name, and message mode keeps the mouse and the keys from
  // picking it. There is no target beside it, so IsSameContent does not take a list with targets
  // for the one shown.
  Grid().Names().Add(text);
  NavGrid().SetMessageMode();
}

void CNavGridPanel::SetCenterText() { NavGrid().SetCenterText(); }

BOOL CNavGridPanel::IsSameContent(const CStringArray* pNames, const CStringArray* pTargets) {
  if (!pNames || !pTargets) return FALSE;
  const CStringArray& a = Grid().Names();
  const CStringArray& b = Grid().Targets();
  // The sizes are compared first, so the loops below stay within both lists. Order and letter case
  // count as differences.
  if (pNames->GetSize() != a.GetSize() || pTargets->GetSize() != b.GetSize()) return FALSE;
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (std::strcmp((*pNames)[i], a[i]) != 0) return FALSE;
  for (INT_PTR i = 0; i < b.GetSize(); ++i)
    if (std::strcmp((*pTargets)[i], b[i]) != 0) return FALSE;
  return TRUE;
}

// ------------------------------------------------------- the grid views

#include <afxdlgs.h>

#include "PrintFit.h"
#include "XTPControl.h"
#include "XTPControlComboBox.h"

GridViewHooks& GetGridViewHooks() {
  // One set of hooks is shared by the views. A hook may be left null, and each use below tests for
  // that.
  static GridViewHooks hooks;
  return hooks;
}

namespace {
constexpr UINT WM_QUOTE_DATA = WM_USER + 100;     // 1124
constexpr UINT WM_VIEW_DATA_RESET = WM_USER + 517;  // 1541
constexpr UINT WM_VIEW_1545 = WM_USER + 521;      // 1545
constexpr UINT kPageOfPages = 47021;
}  // namespace

BEGIN_MESSAGE_MAP(CGridViewWnd, CChildViewWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_QUOTE_DATA, OnQuoteData)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnSchemeChanged)
  ON_MESSAGE(WM_VIEW_DATA_RESET, OnIgnored)
  ON_MESSAGE(WM_VIEW_1545, OnIgnored)
  ON_COMMAND(6105, OnFontLarger)
  ON_COMMAND(6106, OnFontSmaller)
  ON_COMMAND(6107, OnFontDefault)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6107, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI(6203, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI_RANGE(5022, 5023, OnUpdateListCombo)
END_MESSAGE_MAP()

int CGridViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const GridViewHooks& hooks = GetGridViewHooks();
  // A result other than 1 from the registration stops the creation. If the panel then cannot be
  // made, the registration is taken back.
  if (hooks.fnAddNotifyWnd && hooks.fnAddNotifyWnd(m_hWnd) != 1) return -1;
  if (!Panel().Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kPanelId)) {
    if (hooks.fnRemoveNotifyWnd) hooks.fnRemoveNotifyWnd(m_hWnd);
    return -1;
  }
  m_fontSet.ResetFontSize();
  if (hooks.fnClearBarSymbolList) hooks.fnClearBarSymbolList(this);
  // Comes before the font size is applied, because the cell width is measured from the names
  // present at that moment.
  Refresh();
  ApplyFontSize();
  ApplyColors();
  return 0;
}

void CGridViewWnd::OnDestroy() {
  if (GetGridViewHooks().fnRemoveNotifyWnd) GetGridViewHooks().fnRemoveNotifyWnd(m_hWnd);
  CChildViewWnd::OnDestroy();
}

void CGridViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  // A size message can arrive before the panel has a window, hence the test.
  if (cx && cy && ::IsWindow(Panel().GetSafeHwnd())) ShowAndMove(&Panel(), 0, 0, cx, cy);
}

void CGridViewWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Panel().OnKeyDown(nChar, nRepCnt, nFlags); }

LRESULT CGridViewWnd::OnQuoteData(WPARAM wParam, LPARAM) {
  if (wParam == 13 || wParam == 14) Refresh();
  return 0;
}

LRESULT CGridViewWnd::OnSchemeChanged(WPARAM, LPARAM) {
  ApplyColors();
  return 0;
}

void CGridViewWnd::ApplyFontSize() {
  CFontMgr2* mgr = GetFontMgr2();
  // The font manager's largest size is used for title and grid alike; the view's own font set
  // serves only when there is no manager.
  const int size = mgr ? mgr->GetMaxFontSize() : m_fontSet.GetFontSize();
  Panel().SetFontSize(size, size);
}

void CGridViewWnd::ApplyColors() {
  IColorScheme* scheme = GetColorScheme(this);
  if (!scheme) return;
  auto c = [scheme](int n) { return scheme->GetColor(n); };
  // The order is that of SetColors: 335 colours the names and 334 the current one. The plain 255
  // is red as a COLORREF and goes to the first of the five extra colours.
  Panel().SetColors(scheme->GetStyle(), c(20), c(336), c(337), c(335), 255, c(331), c(330), c(333), c(332), c(334));
}

void CGridViewWnd::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CGridViewWnd::OnUpdateListCombo(CCmdUI* pCmdUI) {
  if (auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(pCmdUI))) combo->SetCurSel(-1);
  pCmdUI->Enable(FALSE);
}

BOOL CGridViewWnd::PreTranslateMessage(MSG* pMsg) {
  // A space goes to the panel's keys, not to the command entry.
  if (pMsg->message == WM_CHAR && pMsg->wParam == VK_SPACE) return FALSE;
  return CChildViewWnd::PreTranslateMessage(pMsg);
}

BOOL CGridViewWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<const NMLINKGRID*>(lParam);
  if (nm && nm->hdr.idFrom == kPanelId) {
    // Return sends the current index without comparing it with the count, so an index left from a
    // longer list is dropped here.
    if (nm->nIndex >= 0 && nm->nIndex < Panel().GetCount()) OnPick(nm->nIndex);
    *pResult = 0;
    return TRUE;
  }
  return CChildViewWnd::OnNotify(wParam, lParam, pResult);
}

void CGridViewWnd::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  const int horz = pDC->GetDeviceCaps(HORZRES), vert = pDC->GetDeviceCaps(VERTRES);
  const int scale = PrintFitScale(horz, vert, w, h);
  const CPoint offset = PrintFitOffset(horz, w, scale, nOrientation);
  const UINT last = pInfo && pInfo->m_pPD ? pInfo->m_pPD->m_pd.nMaxPage : 0;
  // Without a known last page the header and footer are left out and only the panel is printed.
  if (last) {
    const GridViewHooks& hooks = GetGridViewHooks();
    const CString title = hooks.fnMainFrameTitle ? hooks.fnMainFrameTitle(this) : CString();
    CString format, pages;
    if (format.LoadString(kPageOfPages)) pages.Format(format, (int)pInfo->m_nCurPage, (int)last);
    IColorScheme* scheme = GetColorScheme(this);
    CFontRef* ref = nullptr;
    CFontMgr2* mgr = GetFontMgr2();
    if (mgr) mgr->GetTextFontRef(mgr->GetMaxFontSize(), &ref);
    // Drawn before the mapping changes below, so it works in the mapping the device context came
    // with.
    DrawPrintHeaderFooter(pDC, CSize(w, h), title, pages, FontOf(ref), scheme ? scheme->GetColor(46) : RGB(0, 0, 0));
  }
  const int saved = pDC->SaveDC();
  // The mode has to come first, as the extents below are ignored in the default text mode. At
  // scale 4 a view 800 wide maps to 3200 device units; the lower limit of 1 keeps an empty view
  // from giving extents of zero, which Windows refuses.
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(std::max(w, 1), std::max(h, 1));
  pDC->SetViewportExt(scale * std::max(w, 1), scale * std::max(h, 1));
  pDC->OffsetViewportOrg(offset.x, offset.y);
  Panel().Print(pDC, scale);
  pDC->RestoreDC(saved);
}
