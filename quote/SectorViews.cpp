/*
 * Draws the sector pane's member grid and bar chart, fills its Type tabs, and turns mouse, key and
 * timer input on them into selections, symbol links and menus. Each window looks up the pane
 * through its parent when it needs it and reads rows, stock keys, fonts and settings from there,
 * so the pane's row order is shared without a copy. The grid keeps per-row arrays of volumes,
 * keys, computed values, shown texts and update marks that must match the row count. The chart
 * works out its values and range again on each draw and leaves behind the slot and label
 * rectangles that its hit tests, tooltips and menus use, so these find nothing before the first
 * draw.
 */
#include "SectorViews.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "PageView.h"
#include "QuotePaneWnd.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "SectorSort.h"
#include "zephStock.h"
#include "StrUtil.h"

namespace {

constexpr UINT kIdsFirstCaption = 44040;
constexpr UINT kIdsChartCaption = 44049;
// The smallest int marks a field without a value. It has to be tested before any arithmetic, or a
// missing quote would count as a huge negative price.
constexpr int kNoValue = static_cast<int>(0x80000000u);
// The quote field of logical columns 1-5: time, price, change, change %, volume.
constexpr int kFields[] = {0, 47, 48, 78, 79, 52};
// Indexed by logical column, so the order has to follow the column numbers 0 to 8. Setup measures
// each sample to get that column's width; the chart column has a fixed width and needs no sample.
constexpr const char* kSamples[] = {"國國國國國", "99:99:99", "99999.99", "-9999.99", "-99.99%",
                                    "99999999", "100.00", "100.00", "-100.00"};
// m_shown is one flat array with this many texts per row, so text t of row r sits at r * 6 + t.
// The computed columns 6 to 8 are not stored there.
constexpr int kTexts = 6;  // name and the five fields, as a row shows them

// Null before the window exists or when the parent is of another class, so callers have to test
// the result. The handle is checked first because GetParent needs one.
CSectorPaneWnd* PaneOf(const CWnd* w) {
  return w && w->m_hWnd ? dynamic_cast<CSectorPaneWnd*>(w->GetParent()) : nullptr;
}

// Null as soon as the pane, its settings or the font is missing; the drawing code then keeps the
// font already selected in the DC.
CFont* PaneFont(const CWnd* w, int nRole) {
  CSectorPaneWnd* p = PaneOf(w);
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  CFontRef* f = d ? d->GetFont(nRole) : nullptr;
  return f ? f->GetFont() : nullptr;
}

// The page view's link-mode cursor wins; else the hand where the point is a
// link (in client coordinates); FALSE: the window's own cursor.
BOOL SetLinkCursor(CWnd* pWnd, CSectorPaneWnd* pPane, const std::function<bool(CPoint)>& isLink) {
  HCURSOR hLink = nullptr;
  if (pPane && pPane->GetPageView() && pPane->GetPageView()->GetModeCursor(&hLink) && hLink) {
    ::SetCursor(hLink);
    return TRUE;
  }
  CPoint pt;
  ::GetCursorPos(&pt);
  pWnd->ScreenToClient(&pt);
  if (!isLink(pt)) return FALSE;
  ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  return TRUE;
}

// Returns an index for SectorColor, not a colour. A missing change gets the same index as a change
// of 0, so a row without a quote looks unchanged rather than falling.
int TrendColor(CStockKey* k) {
  if (!k) return 21;
  const int chg = k->GetField(78);
  return chg == kNoValue || chg == 0 ? 27 : chg > 0 ? 28 : 29;
}

}  // namespace

// Without a colour scheme a small built-in set applies: black for the two row backgrounds, red for
// a rise, green for a fall, and one light grey for any other index.
COLORREF SectorColor(CWnd* pWnd, int n) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn && pWnd ? fn(pWnd) : nullptr;
  if (p) return p->GetColor(n);
  return n == 20 || n == 58 ? RGB(0, 0, 0) : n == 28 ? RGB(255, 0, 0) : n == 29 ? RGB(0, 192, 0) : RGB(192, 192, 192);
}

// Draws into the off-screen surface and copies the result over in one step, which avoids flicker.
// With an empty client area, or when the surface gives no DC, fnDraw paints straight on pDC and no
// copy follows.
void DrawThroughSurface(CWnd* pWnd, COffscreenDC& surface, CDC* pDC, const std::function<void(CDC*)>& fnDraw) {
  if (!pDC || !pWnd || !pWnd->m_hWnd) return;
  CRect client;
  pWnd->GetClientRect(&client);
  const auto& fnPreview = GetPageViewHooks().fnIsPreviewing;
  const BOOL bPreview = fnPreview && fnPreview(pWnd);
  CDC* pMem = client.IsRectEmpty() ? nullptr : surface.GetDC(client.Width(), client.Height(), !bPreview);
  fnDraw(pMem ? pMem : pDC);
  if (pMem) BlitBackBuffer(pDC, pMem, 0, 0, client.Width(), client.Height(), bPreview);
}

// Type 1 is the change in percent, type 2 the volume, and any other type volume times last price.
// *pValue is written only when TRUE is returned, so callers set it to 0 beforehand.
BOOL SectorMeasure(CStockKey* pKey, int nType, double* pValue) {
  if (!pKey || !pValue) return FALSE;
  if (nType == 1) {
    const int last = pKey->GetField(48), ref = pKey->GetField(6);
    // A reference of 0 would divide by zero. With last 10500 and reference 10000 the result is 500
    // * 100 / 10000 = 5 percent.
    if (last == kNoValue || ref == kNoValue || ref <= 0) return FALSE;
    *pValue = (last - ref) * 100.0 / ref;
    return TRUE;
  }
  const int vol = pKey->GetField(52);
  if (vol == kNoValue) return FALSE;
  if (nType == 2) {
    *pValue = vol;
    return TRUE;
  }
  // The product is formed in double, as volume times price can go far beyond the int range.
  const int last = pKey->GetField(48);
  if (last == kNoValue) return FALSE;
  *pValue = static_cast<double>(vol) * last;
  return TRUE;
}

// ---- CSectorGrid

BEGIN_MESSAGE_MAP(CSectorGrid, CGridWndBase)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_BN_CLICKED(kCycleButtonID, OnCycleButton)
END_MESSAGE_MAP()

namespace {
constexpr UINT_PTR kMarkTimer = 1;
constexpr UINT_PTR kCycleTimer = 2;
constexpr UINT_PTR kHoverTimer = 3;  // ends the name's hover once the cursor left it
constexpr int kBarWidth = 16;
}  // namespace

CSectorPaneWnd* CSectorGrid::Pane() const { return PaneOf(this); }
CFont* CSectorGrid::Font(int nRole) const { return PaneFont(this, nRole); }

// Translates a column's position on screen into its logical number, which differ once a field is
// hidden. With logical columns 0, 2 and 3 shown, position 1 gives 2; a position outside the list
// gives -1.
int CSectorGrid::LogicalColumn(int nCol) const {
  return nCol >= 0 && nCol < static_cast<int>(m_cols.size()) ? m_cols[static_cast<size_t>(nCol)] : -1;
}

// Returns 0 for columns that do not show a plain quote field; RowText turns that into "--".
int CSectorGrid::Field(int nLogical) const { return nLogical >= 1 && nLogical <= 5 ? kFields[nLogical] : 0; }

// Rebuilds m_cols and then the grid's own columns in the same order, because LogicalColumn relies
// on position i of the grid being m_cols[i]. The name column is always kept, and without settings
// no field is hidden.
void CSectorGrid::Setup(int nColumns) {
  m_cols.clear();
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  for (int c = 0; c < kColumns; c++)
    if (c == 0 || !d || d->GetShowField(c - 1)) m_cols.push_back(c);
  if (nColumns == 10) m_cols.push_back(kChartColumn);
  // m_cols is already filled here, so the column mapping works even before the window exists; only
  // the real columns need it.
  if (!m_hWnd) return;
  ClearColumns();
  CClientDC dc(this);
  for (int c : m_cols) {
    CString caption;
    caption.LoadString(c == kChartColumn ? kIdsChartCaption : kIdsFirstCaption + static_cast<UINT>(c));
    // The width is measured in the font the cells are drawn with, the name column having its own;
    // 8 pixels are added as margin.
    CFont* pFont = Font(c == 0 ? 0 : 1);
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    const int w = c == kChartColumn ? 80 : static_cast<int>(dc.GetTextExtent(kSamples[c]).cx) + 8;
    if (pOld) dc.SelectObject(pOld);
    AddColumn(caption, w);
  }
  SetFixedColumns(1);
  SetFirstColumn(1);
}

// Only stores what the header shows and does not reorder any row. nColumn is a logical column, so
// the mark stays with its field when other columns are hidden.
void CSectorGrid::SetSortColumn(int nColumn, int nDirection) {
  m_nSortColumn = nColumn;
  m_nSortDirection = nDirection;
  if (m_hWnd) Invalidate(FALSE);
}

void CSectorGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  if (!pDC || !pRect) return;
  CRect rc(*pRect);
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, SectorColor(this, 50));
  pDC->Draw3dRect(&rc, SectorColor(this, 52), SectorColor(this, 53));
  GRIDCOLUMNINFO info;
  // Leaves before the font, text colour and background mode are changed, so nothing has to be
  // restored on this path.
  if (!GetColumnInfo(nCol, &info)) return;
  CFont* pOld = Font(0) ? pDC->SelectObject(Font(0)) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF old = pDC->SetTextColor(SectorColor(this, 21));
  rc.DeflateRect(3, 0);
  // The mark spans the last 8 pixels and the caption gives up 12, which leaves a gap of 4 between
  // them. In a column too narrow for both, the caption alone is drawn.
  if (m_nSortDirection > 0 && LogicalColumn(nCol) == m_nSortColumn && rc.Width() > 16) {
    // The sort mark: pointing down while descending.
    const int x = rc.right - 4, y = rc.CenterPoint().y;
    CBrush brush(SectorColor(this, 21));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    const POINT down[3] = {{x - 4, y - 2}, {x + 4, y - 2}, {x, y + 3}};
    const POINT up[3] = {{x - 4, y + 3}, {x + 4, y + 3}, {x, y - 2}};
    pDC->Polygon(m_nSortDirection == 1 ? down : up, 3);
    // The local brush has to be out of the DC before its destructor deletes it.
    pDC->SelectObject(pOldBrush);
    rc.right -= 12;
  }
  pDC->DrawText(info.strCaption, &rc,
                (nCol == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetTextColor(old);
  pDC->SetBkMode(mode);
  if (pOld) pDC->SelectObject(pOld);
}

// The scroll bar and the cycle button start hidden and without size; LayoutScrollBar places and
// shows them once there are more rows than fit. A failed tooltip does not make creation fail,
// whereas a failed bar or button does.
BOOL CSectorGrid::Create(CWnd* pParent, const RECT& rc, UINT nID) {
  if (!CreateGrid(pParent, rc, nID)) return FALSE;
  const CRect none(0, 0, 0, 0);
  if (!m_wndScroll.Create(WS_CHILD | FSB_VERT | FSB_FLAT | SBS_VERT, none, this, kScrollID, 0)) return FALSE;
  if (!m_btnCycle.Create("", WS_CHILD | BS_CHECKBOX | BS_CENTER, none, this, kCycleButtonID)) return FALSE;
  m_btnCycle.InitBitmap(57, 16, 16);
  if (m_tip.Create(this)) {
    CString tip;
    tip.LoadString(kIdsCycleTip);
    m_tip.AddWindowTool(&m_btnCycle, tip);
  }
  SetTimer(kMarkTimer, 100, nullptr);
  return TRUE;
}

// The bar and the cycle button appear together, only when the rows exceed one page. The button
// takes the bottom 16 pixels of the bar's strip: with a client height of 200 the bar is 184 high
// and the button starts at 184.
void CSectorGrid::LayoutScrollBar() {
  if (!m_hWnd || !m_wndScroll.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const BOOL need = m_nRows > std::max(1, GetRowsPerPage());
  if (need) {
    m_wndScroll.MoveWindow(rc.Width() - kBarWidth, 0, kBarWidth, std::max(0, rc.Height() - kBarWidth), FALSE);
    m_btnCycle.MoveWindow(rc.Width() - kBarWidth, std::max(0, rc.Height() - kBarWidth), kBarWidth, kBarWidth, FALSE);
  } else {
    // All rows fit, so an offset left from a longer list would hide the first ones with no bar to
    // bring them back.
    m_nTop = 0;
  }
  m_wndScroll.ShowWindow(need ? SW_SHOW : SW_HIDE);
  m_btnCycle.ShowWindow(need ? SW_SHOW : SW_HIDE);
  UpdateScrollInfo();
}

void CSectorGrid::UpdateScrollInfo() {
  if (!m_wndScroll.m_hWnd) return;
  const int page = std::max(1, GetRowsPerPage());
  const int end = std::max(m_nRows - 1, 0);
  // Pulls the top back so that the last page is full. With 20 rows, a page of 8 and a top of 15,
  // end is 19 and 15 + 8 exceeds 20, so the top becomes 12.
  if (end >= page && m_nTop + page > end + 1) m_nTop = end - page + 1;
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, end, static_cast<UINT>(page),
                m_nTop, 0};
  m_wndScroll.SetScrollInfo(&si, TRUE);
}

void CSectorGrid::ToggleCycle() {
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  // Starts or stops the page timer first and then stores the new state in the settings, so both
  // hold the same value. Without settings the interval is 5 seconds.
  SetCycle(!m_bCycle, d ? d->GetCycleSec() : 5);
  if (d) d->SetCycleMode(m_bCycle);
  // A click leaves the focus on the button; giving it to the pane lets the pane's own keys work
  // again.
  if (p) p->SetFocus();
}

void CSectorGrid::OnCycleButton() { ToggleCycle(); }

void CSectorGrid::OnSize(UINT nType, int cx, int cy) {
  CGridWndBase::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) LayoutScrollBar();
}

// Resets everything kept per row: marks go out, computed values become kNone and show as "--", and
// stored texts become empty. m_volumes and m_keys are not touched here; RefreshAll fills them
// again.
void CSectorGrid::SetRowCount(int n) {
  m_nRows = std::max(0, n);
  m_marks.assign(static_cast<size_t>(m_nRows), {});
  for (auto& v : m_values) v.assign(static_cast<size_t>(m_nRows), kNone);
  m_shown.assign(static_cast<size_t>(m_nRows) * kTexts, CString());
  LayoutScrollBar();
}

// Limits the top twice: here to an existing row, then in UpdateScrollInfo to the last full page.
// Callers may therefore pass a negative or too large row.
void CSectorGrid::SetTopRow(int n) {
  m_nTop = std::max(0, std::min(n, std::max(0, m_nRows - 1)));
  UpdateScrollInfo();
  if (m_hWnd) Invalidate(FALSE);
}

int CSectorGrid::GetTextHeight() { return m_textHeight.Get(this, Font(0), 8, 12); }

int CSectorGrid::GetRowHeight() { return GetTextHeight() + 4; }
int CSectorGrid::GetMinHeight() { return (IsHeaderShown() ? GetHeaderHeight() : 0) + 2 * GetRowHeight(); }
int CSectorGrid::GetFullHeight() { return (IsHeaderShown() ? GetHeaderHeight() : 0) + m_nRows * GetRowHeight(); }

BOOL CSectorGrid::CanScroll() { return m_hWnd && m_nRows > GetRowsPerPage(); }

// Finds the row by symbol, ignoring case, and highlights it without scrolling; ShowSelectedRow
// does that. An empty ID skips the search and so falls through to the first row. With no rows the
// selection stays -1.
void CSectorGrid::SelectSymbol(const CString& strID) {
  m_nSel = -1;
  CSectorPaneWnd* p = Pane();
  if (!p) return;
  for (int r = 0; r < m_nRows && !strID.IsEmpty(); r++) {
    char id[64] = "";
    p->GetRowSymbolID(r, id);
    if (strID.CompareNoCase(id) == 0) {
      m_nSel = r;
      break;
    }
  }
  // Without the symbol the first member becomes the active one.
  if (m_nSel < 0 && m_nRows > 0) {
    m_nSel = 0;
    char id[64] = "";
    p->GetRowSymbolID(0, id);
    // The settings have to follow this fallback, or they would still name a symbol other than the
    // highlighted one.
    if (CSectorModeData* d = p->GetSectorModeData()) d->SetActiveSymbolID(0, id);
  }
  if (m_hWnd) Invalidate(FALSE);
}

// Scrolls by the least amount that shows the selection. With a page of 8, a top of 0 and row 10
// selected, the top becomes 10 - 8 + 1 = 3 and the row is the last one visible.
void CSectorGrid::ShowSelectedRow() {
  if (m_nSel < 0 || !m_hWnd) return;
  const int page = std::max(1, GetRowsPerPage());
  if (m_nSel < m_nTop) SetTopRow(m_nSel);
  else if (m_nSel >= m_nTop + page) SetTopRow(m_nSel - page + 1);
}

void CSectorGrid::SetCycle(BOOL bOn, int nSec) {
  m_bCycle = bOn;
  if (m_btnCycle.m_hWnd) m_btnCycle.SetCheck(bOn ? 1 : 0);
  if (!m_hWnd) return;
  // The old timer is dropped first so that switching off takes effect and a new interval counts
  // from now. The interval is at least 3 seconds, so a setting of 1 still gives 3000 ms.
  KillTimer(kCycleTimer);
  if (bOn) SetTimer(kCycleTimer, static_cast<UINT>(std::max(3, nSec)) * 1000, nullptr);
}

// The next page, and the first again after the last.
void CSectorGrid::NextCyclePage() {
  const int page = std::max(1, GetRowsPerPage());
  if (!m_bCycle || m_nRows <= page) return;
  // With 20 rows and a page of 8 the top goes 0, 8, then 16, which SetTopRow pulls back to 12;
  // from there 12 + 8 reaches 20 and the cycle returns to 0.
  SetTopRow(m_nTop + page >= m_nRows ? 0 : m_nTop + page);
}

void CSectorGrid::OnTimer(UINT_PTR nID) {
  if (nID == kCycleTimer) NextCyclePage();
  else if (nID == kHoverTimer) {
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (!m_rcHover.PtInRect(pt)) SetHoverRow(-1, CRect());
  } else if (nID == kMarkTimer) {
    // Marks are left alone while a column is being resized, and a later tick clears those that ran
    // out meanwhile.
    if (!IsResizing()) ExpireMarks(time(nullptr));
  } else CGridWndBase::OnTimer(nID);
}

// The one source of cell texts, used for drawing, for m_shown and for the check in IsRowCurrent,
// so all three agree on the format. nRow counts from the start of the list. k may be null: the
// name and the computed columns do not use it, the quote columns give "--".
CString CSectorGrid::RowText(CStockKey* k, int nRow, int nLogical) {
  CString text;
  CSectorPaneWnd* p = Pane();
  if (nLogical == 0) {
    if (p) p->GetRowDisplayName(nRow, text);
    return text;
  }
  if (nLogical >= 6 && nLogical <= 8) {
    const double v = GetComputedValue(nLogical - 6, nRow);
    // GetComputedValue returns 0 for a missing value too, so the stored kNone is checked here to
    // tell "--" from a real 0.00.
    const bool none = nRow < 0 || nRow >= m_nRows || m_values[nLogical - 6][static_cast<size_t>(nRow)] == kNone;
    if (none) text = "--";
    else text.Format("%.2f", v);
    return text;
  }
  const int f = Field(nLogical);
  if (!k || !f || k->GetFieldString(f, text, f == 78 ? 1 : f == 79 ? 2 : 0) == kNoValue) text = "--";
  return text;
}

// Updates one row after a quote without walking the whole list. Its texts are stored first, then
// its volume replaces the old one in the running total, and the shares follow.
void CSectorGrid::RefreshRow(int nRow) {
  CSectorPaneWnd* p = Pane();
  if (!p || nRow < 0 || nRow >= m_nRows) return;
  CStockKey* k = p->GetRowStockKey(nRow);
  const size_t i = static_cast<size_t>(nRow);
  for (int t = 0; t < kTexts; t++) m_shown[i * kTexts + t] = RowText(k, nRow, t);
  // The short way is valid only if m_volumes[i] is what this same key added to m_dTotal. After a
  // new row count, a reorder or a missing key that no longer holds, so the totals are built from
  // scratch.
  if (m_volumes.size() != static_cast<size_t>(m_nRows) || !k || m_keys[i] != k) {
    RefreshAll(FALSE);
    return;
  }
  // Only this row's volume moves the total; the other rows' shares follow only when it did.
  const double volume = sectorsort::ShareValue(k->GetField(52));
  const double before = m_dTotal;
  // If the total is 1000 and this row goes from 100 to 150, the total becomes 1050, and with it
  // every row's share changes.
  m_dTotal += volume - m_volumes[i];
  m_volumes[i] = volume;
  CStockKey* idx = p->GetIndexKey(0);
  CString t;
  const double w = idx && idx->IsQuoteValid() ? k->GetDoubleFieldString(159, t, 0) : -2147483648.0;
  m_values[1][i] = w == -2147483648.0 ? kNone : w;
  // Volumes come from ints, so these sums are whole numbers that a double holds exactly, and an
  // unchanged volume leaves the total equal to the last bit.
  if (m_dTotal == before) {
    SetShares(i);
  } else {
    for (size_t r = 0; r < m_volumes.size(); r++) SetShares(r);
  }
}

// Sets the share of the total volume and its distance from the index weight. A volume of 50 in a
// total of 200 is 25 percent; with a weight of 20 the difference is 5. m_values[1] has to be set
// before the call, and a total of 0 gives kNone instead of a division by zero.
void CSectorGrid::SetShares(size_t nRow) {
  m_values[0][nRow] = m_keys[nRow] && m_dTotal > 0 ? m_volumes[nRow] * 100 / m_dTotal : kNone;
  m_values[2][nRow] =
      m_values[0][nRow] != kNone && m_values[1][nRow] != kNone ? m_values[0][nRow] - m_values[1][nRow] : kNone;
}

// Tells whether a repaint can be skipped: TRUE when all six stored texts still match the key's. A
// row outside the list has nothing to repaint and counts as current, while a missing key or an
// empty list does not.
BOOL CSectorGrid::IsRowCurrent(CStockKey* pKey, int nRow) {
  if (!pKey || m_nRows == 0) return FALSE;
  if (nRow < 0 || nRow >= m_nRows) return TRUE;
  for (int t = 0; t < kTexts; t++)
    if (m_shown[static_cast<size_t>(nRow) * kTexts + t] != RowText(pKey, nRow, t)) return FALSE;
  return TRUE;
}

// Needs two passes, because a share can only be worked out once every volume is in the total. With
// bQuotes FALSE the stored texts stay as they were, so IsRowCurrent can still detect rows whose
// quote has changed.
void CSectorGrid::RefreshAll(BOOL bQuotes) {
  CSectorPaneWnd* p = Pane();
  if (!p) return;
  if (static_cast<int>(m_values[0].size()) != m_nRows) SetRowCount(m_nRows);
  m_dTotal = 0;
  m_volumes.assign(static_cast<size_t>(m_nRows), 0);
  m_keys.assign(static_cast<size_t>(m_nRows), nullptr);
  std::vector<CStockKey*>& keys = m_keys;
  for (int r = 0; r < m_nRows; r++) {
    const size_t i = static_cast<size_t>(r);
    keys[i] = p->GetRowStockKey(r);
    if (!keys[i]) continue;
    m_volumes[i] = sectorsort::ShareValue(keys[i]->GetField(52));
    m_dTotal += m_volumes[i];
  }
  // The weight in the index counts only while the index quote is there.
  CStockKey* idx = p->GetIndexKey(0);
  const bool weights = idx && idx->IsQuoteValid();
  for (int r = 0; r < m_nRows; r++) {
    CStockKey* k = keys[static_cast<size_t>(r)];
    const size_t i = static_cast<size_t>(r);
    CString t;
    // The double call reports a missing weight as the int marker in double form. It becomes kNone
    // here so that SetShares does not subtract it.
    const double w = k && weights ? k->GetDoubleFieldString(159, t, 0) : -2147483648.0;
    m_values[1][i] = w == -2147483648.0 ? kNone : w;
    SetShares(i);
    if (bQuotes)
      for (int c = 0; c < kTexts; c++) m_shown[i * kTexts + c] = RowText(k, r, c);
  }
}

double CSectorGrid::GetComputedValue(int nKind, int nRow) const {
  if (nKind < 0 || nKind > 2 || nRow < 0 || nRow >= static_cast<int>(m_values[nKind].size())) return 0;
  const double v = m_values[nKind][static_cast<size_t>(nRow)];
  return v == kNone ? 0 : v;
}

void CSectorGrid::RedrawRow(int nRow) {
  // nRow counts from the start of the list, while InvalidateRow takes a position on screen, so
  // rows scrolled off above are dropped before the subtraction.
  if (!m_hWnd || nRow < m_nTop) return;
  InvalidateRow(nRow - m_nTop, TRUE);
}

// nRow is a position on screen and m_nTop is added to get the list row. The chart column has no
// text and gives an empty string.
CString CSectorGrid::CellText(int nRow, int nCol) {
  CSectorPaneWnd* p = Pane();
  const int row = m_nTop + nRow;
  const int c = LogicalColumn(nCol);
  if (!p || c < 0 || c == kChartColumn) return CString();
  return RowText(c == 0 ? nullptr : p->GetRowStockKey(row), row, c);
}

// The background has to be filled before the base class draws the row, or it would cover the
// cells.
void CSectorGrid::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (pDC && pRowRect)
    pDC->FillSolidRect(pRowRect, SectorColor(this, m_nTop + nRow == m_nSel ? 58 : 20));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CSectorGrid::DrawCell(int nRow, int nCol, RECT* pRect, CDC* pDC) {
  CSectorPaneWnd* p = Pane();
  if (!pDC || !pRect || !p || m_nTop + nRow >= m_nRows) return;
  CRect rc(*pRect);
  const int c = LogicalColumn(nCol);
  CStockKey* k = p->GetRowStockKey(m_nTop + nRow);
  if (c == kChartColumn) {
    // The chart column: the change as a bar from the middle.
    double v = 0;
    if (SectorMeasure(k, 1, &v)) {
      const int mid = rc.CenterPoint().x;
      // The bar grows with the change up to 10 percent and then stays at full length. In a cell 80
      // wide, half less the margin is 38 pixels, so a change of 5 percent gives 19.
      const int len = static_cast<int>(std::min(1.0, std::fabs(v) / 10.0) * (rc.Width() / 2 - 2));
      CRect bar(v >= 0 ? mid : mid - len, rc.top + 3, v >= 0 ? mid + len : mid, rc.bottom - 3);
      pDC->FillSolidRect(&bar, SectorColor(this, v >= 0 ? 28 : 29));
    }
    return;
  }
  CString text = CellText(nRow, nCol);
  CSectorModeData* d = p->GetSectorModeData();
  if (c == 3 && d && d->GetShowUpDownSymbol() && k && text != "--") {
    const int chg = k->GetField(78);
    // The symbol takes the place of the sign, so a leading plus or minus is removed first. A
    // change of 0 or a missing one keeps its plain text.
    if (chg != kNoValue && chg != 0) text = CStrUtil::LoadResourceString(chg > 0 ? 48201 : 48202) + text.TrimLeft("+-");
  }
  // Marks are stored for ten columns but drawn only for 2 to 8; the name, the time and the chart
  // column never show one.
  const bool marked = c >= 2 && c <= 8 && IsMarked(m_nTop + nRow, c);
  const auto& bk = GetQuoteScreenHooks().fnShowDataUpdateBkClr;
  const bool markBack = marked && bk && bk();
  if (markBack) pDC->FillSolidRect(&rc, SectorColor(this, 35));
  CFont* pFont = Font(c == 0 ? 0 : 1);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  if (marked && !markBack) {
    // A frame from two pixels left of the text to the cell's right edge.
    CRect frame(rc);
    // Measured after the cell's font is selected, or the width would be wrong. With a right edge
    // of 100 and a text 40 wide, the frame starts at 56 and the text at 58.
    frame.left = std::max(frame.left, frame.right - 2 - static_cast<LONG>(pDC->GetTextExtent(text).cx) - 2);
    CBrush brush(SectorColor(this, 60));
    pDC->FrameRect(&frame, &brush);
  }
  const int mode = pDC->SetBkMode(TRANSPARENT);
  // Name, time, volume and the computed columns use the neutral text colour; price, change and
  // percent follow the direction of the change.
  const int color = c == 0 || c == 1 || c == 5 || c >= 6 ? 21 : TrendColor(k);
  const COLORREF old = pDC->SetTextColor(SectorColor(this, color));
  rc.DeflateRect(2, 0);
  pDC->DrawText(text, &rc, (c == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (c == 0 && m_nTop + nRow == m_nHover) {
    // The hovered name is a link: underlined on the cell's bottom row.
    const int right = std::min<int>(rc.right, rc.left + static_cast<int>(pDC->GetTextExtent(text).cx));
    pDC->FillSolidRect(rc.left, rc.bottom - 1, right - rc.left, 1, SectorColor(this, color));
  }
  pDC->SetTextColor(old);
  pDC->SetBkMode(mode);
  if (pOld) pDC->SelectObject(pOld);
}

// nRow is a list row, and nLogical -1 means all shown columns. A hidden column is not in m_cols
// and invalidates nothing.
void CSectorGrid::InvalidateCell(int nRow, int nLogical) {
  if (!m_hWnd) return;
  const int visible = nRow - m_nTop;
  for (size_t i = 0; i < m_cols.size(); i++)
    if (nLogical < 0 || m_cols[i] == nLogical) {
      RECT rc{};
      if (GetCellRect(visible, static_cast<int>(i), &rc)) InvalidateRect(&rc, FALSE);
    }
}

void CSectorGrid::MarkUpdated(int nRow, int nLogical) {
  if (m_nRows == 0 || nRow < 0 || nRow >= m_nRows || nLogical < -1 || nLogical > 9) return;
  const int page = std::max(1, GetRowsPerPage());
  // A row off the page gets no mark, so scrolling does not reveal highlights for changes the user
  // could not have seen.
  if (nRow < m_nTop || nRow >= m_nTop + page) return;
  if (nLogical >= 1 && std::find(m_cols.begin(), m_cols.end(), nLogical) == m_cols.end()) return;
  // ExpireMarks clears a mark once the clock is past this second. One set at second 100 holds 101
  // and goes out at 102, so it stays between one and two seconds, plus up to one timer tick.
  const time_t until = time(nullptr) + 1;
  auto& marks = m_marks[static_cast<size_t>(nRow)];
  for (int c = 0; c < 10; c++)
    if (nLogical < 0 || c == nLogical) marks[static_cast<size_t>(c)] = {until, true};
  InvalidateCell(nRow, nLogical);
}

BOOL CSectorGrid::IsMarked(int nRow, int nLogical) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_marks.size()) || nLogical < 0 || nLogical > 9) return FALSE;
  return m_marks[static_cast<size_t>(nRow)][static_cast<size_t>(nLogical)].on;
}

void CSectorGrid::ExpireMarks(time_t now) {
  CSectorPaneWnd* p = Pane();
  for (int r = 0; r < static_cast<int>(m_marks.size()); r++)
    for (int c = 0; c < 10; c++) {
      CellMark& m = m_marks[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (!m.on || m.expiry >= now) continue;
      m.on = false;
      // While the page splits, the pane repaints afterwards.
      if (p && p->IsPageSplitting())
        p->SetUpdatePending(TRUE);
      else
        InvalidateCell(r, c);
    }
}

void CSectorGrid::DrawToDC(CDC* pDC, int) {
  if (pDC && m_hWnd) PaintAll(pDC);
}

// Turns a client point into a list row, or -1 for the header and for the empty space below the
// last row. The two outputs are written only on a hit, so callers preset them.
int CSectorGrid::HitDataCell(CPoint pt, int* pLogical, CRect* pCell) {
  int row = -1, col = -1;
  CRect cell;
  if (IsPointInHeader(pt.x, pt.y) || !HitTest(pt.x, pt.y, &row, &col, &cell) || row < 0 || m_nTop + row >= m_nRows)
    return -1;
  if (pLogical) *pLogical = LogicalColumn(col);
  if (pCell) *pCell = cell;
  return m_nTop + row;
}

int CSectorGrid::HitName(CPoint pt, CRect* pName) {
  int logical = -1;
  CRect cell;
  const int row = HitDataCell(pt, &logical, &cell);
  if (row < 0 || logical != 0) return -1;
  // Only the name text itself links, not the cell's empty rest.
  CClientDC dc(this);
  CFont* pFont = Font(0);
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int w = static_cast<int>(dc.GetTextExtent(RowText(nullptr, row, 0)).cx);
  if (pOld) dc.SelectObject(pOld);
  const CRect name(cell.left + 2, cell.top, std::min<int>(cell.left + 2 + w, cell.right), cell.bottom);
  if (pt.x <= name.left || pt.x >= name.right) return -1;
  // Hands back the whole cell rather than the text's rectangle, so that invalidating it also
  // repaints the underline on the cell's bottom row.
  if (pName) *pName = cell;
  return row;
}

void CSectorGrid::SetHoverRow(int nRow, const CRect& rcCell) {
  if (nRow == m_nHover && rcCell == m_rcHover) return;
  // The old cell has to be invalidated before m_rcHover is overwritten, or its underline would
  // stay on screen.
  if (m_nHover >= 0 && m_hWnd) InvalidateRect(&m_rcHover, FALSE);
  m_nHover = nRow;
  m_rcHover = nRow >= 0 ? rcCell : CRect();
  if (!m_hWnd) return;
  if (nRow >= 0) {
    InvalidateRect(&m_rcHover, FALSE);
    SetTimer(kHoverTimer, 500, nullptr);
  } else {
    KillTimer(kHoverTimer);
  }
}

void CSectorGrid::OnMouseMove(UINT nFlags, CPoint point) {
  CRect cell;
  // On a miss cell stays empty and equals the cleared hover state, so SetHoverRow returns at once
  // and moving over other cells costs no repaint.
  const int row = IsResizing() ? -1 : HitName(point, &cell);
  SetHoverRow(row, cell);
  CGridWndBase::OnMouseMove(nFlags, point);
}

BOOL CSectorGrid::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  const auto onChart = [this](CPoint pt) {
    int logical = -1;
    return HitDataCell(pt, &logical, nullptr) >= 0 && logical == kChartColumn;
  };
  return SetLinkCursor(this, Pane(), onChart) || CGridWndBase::OnSetCursor(pWnd, nHitTest, message);
}

// A click on a name or on the chart column selects the row and links its
// symbol to the page's other panes.
void CSectorGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  int logical = -1;
  const int row = HitDataCell(point, &logical, nullptr);
  if (row >= 0) {
    m_nSel = row;
    CSectorPaneWnd* p = Pane();
    if (p) p->SelectRow(m_nSel);
    // Any data cell selects its row, but a link is sent only from the chart column or from a name
    // under hover, which means the pointer was on the text itself.
    const BOOL link = logical == kChartColumn || (logical == 0 && row == m_nHover);
    char id[64] = "";
    if (p && link && p->GetRowSymbolID(row, id) && *id) p->CPaneWnd::SendSymbolLink(id, nullptr, "");
    Invalidate(FALSE);
  }
  CGridWndBase::OnLButtonDown(nFlags, point);
}

// A double click on a hovered name opens the member's page.
void CSectorGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int row = HitName(point, nullptr);
  CSectorPaneWnd* p = Pane();
  if (p && row >= 0 && row == m_nHover)
    if (CStockKey* k = p->GetRowStockKey(row)) p->OpenSymbol(k, nullptr, nullptr);
  CGridWndBase::OnLButtonDblClk(nFlags, point);
}

void CSectorGrid::OnRButtonDown(UINT nFlags, CPoint point) {
  CGridWndBase::OnRButtonDown(nFlags, point);
  CSectorPaneWnd* p = Pane();
  if (!p) return;
  int row = -1, col = -1;
  CRect cell;
  // A click outside the rows is passed on as row and column -1. The point is converted to screen
  // coordinates while the cell stays in client ones, which is why the window goes along.
  const BOOL hit = HitTest(point.x, point.y, &row, &col, &cell) && row >= 0 && m_nTop + row < m_nRows;
  CPoint screen(point);
  ClientToScreen(&screen);
  p->ShowGridSymbolMenu(this, screen, hit ? m_nTop + row : -1, hit ? LogicalColumn(col) : -1, cell);
}

BOOL CSectorGrid::OnMouseWheel(UINT, short zDelta, CPoint) {
  // Moves one row per wheel message, whatever the size of zDelta; 120 and 240 have the same
  // effect.
  SetTopRow(m_nTop + (zDelta > 0 ? -1 : 1));
  return TRUE;
}

void CSectorGrid::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const int page = std::max(1, GetRowsPerPage());
  // The top row of the last full page: 12 for 20 rows and a page of 8. Downward moves stop there;
  // upward ones rely on the limits here or in SetTopRow.
  const int last = std::max(0, m_nRows - page);
  if (nSBCode == SB_PAGEUP) SetTopRow(std::max(0, m_nTop - page));
  else if (nSBCode == SB_PAGEDOWN) SetTopRow(std::min(last, m_nTop + page));
  else if (nSBCode == SB_LINEUP) SetTopRow(m_nTop - 1);
  else if (nSBCode == SB_LINEDOWN) SetTopRow(std::min(last, m_nTop + 1));
  else if (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK) SetTopRow(std::min(last, static_cast<int>(nPos)));
}

// Maps the paging and line keys to scroll codes, so keyboard and scroll bar share the same limits.
void CSectorGrid::OnKeyDown(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case VK_PRIOR: OnVScroll(SB_PAGEUP, 0, nullptr); break;
    case VK_NEXT: OnVScroll(SB_PAGEDOWN, 0, nullptr); break;
    case VK_UP: OnVScroll(SB_LINEUP, 0, nullptr); break;
    case VK_DOWN: OnVScroll(SB_LINEDOWN, 0, nullptr); break;
    case VK_SCROLL: ToggleCycle(); break;
    default: break;
  }
}

// ---- CSectorBarChartWnd

namespace {
constexpr UINT_PTR kLabelHoverTimer = 3;
constexpr int kGap = 6;  // between bars, and below the plot to a label
}  // namespace

BEGIN_MESSAGE_MAP(CSectorBarChartWnd, CWnd)
  ON_WM_PAINT()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CSectorPaneWnd* CSectorBarChartWnd::Pane() const { return PaneOf(this); }

BOOL CSectorBarChartWnd::Create(CWnd* pParent, UINT nID) {
  // Windows sends double-click messages only to classes with CS_DBLCLKS; without it
  // OnLButtonDblClk would never run.
  const LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
  if (!CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID)) return FALSE;
  EnableToolTips(TRUE);
  return TRUE;
}

// Splits the title into single characters, which DrawTitle stacks downwards. A title of two
// double-byte characters gives, with the added percent sign, cells of 2, 2 and 1 bytes.
std::vector<CString> CSectorBarChartWnd::TitleCells(int nType) {
  CString text;
  if (nType < 1 || nType > 3 || !text.LoadString(40310 + static_cast<UINT>(nType))) return {};
  if (nType == 1) text += "%";
  std::vector<CString> cells;
  for (int i = 0; i < text.GetLength();) {
    // A lead byte at the very end has no partner and is taken as one byte, so the loop still stops
    // at the end of the text.
    const int n = ::IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.GetLength() ? 2 : 1;
    cells.push_back(text.Mid(i, n));
    i += n;
  }
  return cells;
}

void CSectorBarChartWnd::DrawTitle(CDC* pDC, int nType, int nTextHeight) {
  const std::vector<CString> cells = TitleCells(nType);
  CRect rc;
  GetClientRect(&rc);
  if (cells.empty()) return;
  // Spreads the cells evenly from the plot's top to the window's bottom, so m_rcPlot has to be set
  // first. If a step is lower than a line of text, the title is left out rather than drawn over
  // itself.
  const int step = (rc.bottom - m_rcPlot.top) / static_cast<int>(cells.size());
  if (step < nTextHeight) return;
  const int w = static_cast<int>(pDC->GetTextExtent("國").cx);
  pDC->SetTextColor(SectorColor(this, 21));
  for (size_t i = 0; i < cells.size(); i++) {
    CRect cell(5, m_rcPlot.top + static_cast<int>(i) * step, 5 + w, m_rcPlot.top + static_cast<int>(i) * step + nTextHeight);
    pDC->DrawText(cells[i], &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

CString CSectorBarChartWnd::GetTipText(int nRow) {
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (!d || nRow < 0 || nRow >= static_cast<int>(m_values.size())) return CString();
  const int type = d->GetType();
  if (type < 1 || type > 3) return CString();
  CString first, name, title, text;
  first.LoadString(d->GetNationalIndex() ? 62697 : 40302);
  p->GetRowDisplayName(nRow, name);
  title.LoadString(40310 + static_cast<UINT>(type));
  const double v = m_values[static_cast<size_t>(nRow)];
  // Both resource formats receive three strings and then a double, so any change to their text has
  // to keep that order and those types.
  if (type == 1)
    text.Format(CStrUtil::LoadResourceString(48203), static_cast<LPCSTR>(first), static_cast<LPCSTR>(name),
                static_cast<LPCSTR>(title), v);
  else
    text.Format(CStrUtil::LoadResourceString(48204), static_cast<LPCSTR>(first), static_cast<LPCSTR>(name),
                static_cast<LPCSTR>(title), v);
  return text;
}

INT_PTR CSectorBarChartWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  // The row number doubles as the tool's ID and comes back in OnToolTipText as idFrom. A slot has
  // the plot's full height, so the tip also shows above a short bar; rows from 100 on have none.
  for (size_t i = 0; i < m_slots.size() && i < 100; i++) {
    if (!m_slots[i].PtInRect(point)) continue;
    if (pTI) {
      pTI->hwnd = m_hWnd;
      pTI->uId = i;
      pTI->rect = m_slots[i];
      pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return static_cast<INT_PTR>(i);
  }
  return -1;
}

// The text goes into the notice's own 80-character buffer.
BOOL CSectorBarChartWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 500);
  const CString text = GetTipText(static_cast<int>(pNMHDR->idFrom));
  if (pNMHDR->code == UINT(TTN_NEEDTEXTA)) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    // Cuts the text to the buffer and always ends it with a zero.
    lstrcpynA(info->szText, text, static_cast<int>(sizeof info->szText));
    info->lpszText = info->szText;
  } else {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    const int n = static_cast<int>(sizeof info->szText / sizeof info->szText[0]);
    // On a text too long for the buffer the conversion returns 0 and may leave no terminator, so
    // the last character is set to zero by hand.
    if (::MultiByteToWideChar(CP_ACP, 0, text, -1, info->szText, n) == 0) info->szText[n - 1] = 0;
    info->lpszText = info->szText;
  }
  if (pResult) *pResult = 0;
  return TRUE;
}

void CSectorBarChartWnd::Reset() {
  m_dMax = m_dMin = 0;
  m_values.clear();
  m_slots.clear();
  m_labels.clear();
  // The labels are gone by now, so this only clears the hover and its timer and invalidates
  // nothing; the repaint is left to the caller.
  SetHover(-1);
}

// Measures all rows again and returns TRUE when the range grew, so that the existing drawing no
// longer fits. Both limits start from 0, so the zero line always lies within the range. Rows
// without a quote keep the value 0.
BOOL CSectorBarChartWnd::RecalcScale() {
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (!d) return FALSE;
  const double oldMax = m_dMax, oldMin = m_dMin;
  m_dMax = m_dMin = 0;
  m_values.assign(static_cast<size_t>(std::max(0, p->GetSymbolCount())), 0.0);
  for (size_t r = 0; r < m_values.size(); r++) {
    double v = 0;
    if (!SectorMeasure(p->GetRowStockKey(static_cast<int>(r)), d->GetType(), &v)) continue;
    // A change beyond a thousandfold is no price: it counts as none.
    if (d->GetType() == 1 && std::fabs(v) > 100000) v = 0;
    m_values[r] = v;
    m_dMax = std::max(m_dMax, v);
    m_dMin = std::min(m_dMin, v);
  }
  return m_dMax > oldMax || m_dMin < oldMin;
}

BOOL CSectorBarChartWnd::RecalcRow(int nRow) {
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (!d) return FALSE;
  // The values no longer match the rows one to one, so a single row cannot be updated and all are
  // measured.
  if (m_values.size() != static_cast<size_t>(std::max(0, p->GetSymbolCount()))) return RecalcScale();
  if (nRow < 0 || nRow >= static_cast<int>(m_values.size())) return FALSE;
  double v = 0;
  if (SectorMeasure(p->GetRowStockKey(nRow), d->GetType(), &v) && d->GetType() == 1 && std::fabs(v) > 100000) v = 0;
  m_values[static_cast<size_t>(nRow)] = v;
  // A range that shrank is drawn tighter at the next whole repaint.
  const BOOL grew = v > m_dMax || v < m_dMin;
  m_dMax = std::max(m_dMax, v);
  m_dMin = std::min(m_dMin, v);
  return grew;
}

// Allows two text heights per line and rounds down to 11, 5 or 3: a height of 200 with text 12
// high gives 8 and so 5 lines. The counts are odd, so a symmetric range has its middle line at 0.
// A result of 0 means too low for a scale.
int CSectorBarChartWnd::ScaleLines(int nPlotHeight, int nTextHeight) {
  if (nTextHeight <= 0) return 0;
  const int c = nPlotHeight / (2 * nTextHeight);
  return c >= 11 ? 11 : c >= 5 ? 5 : c >= 3 ? 3 : 0;
}

// Tries full names first (3), then names cut to 2 and 1 characters, and reports the longest form
// that fits. With 10 names 60 wide in 500 pixels the pitch is 50: neighbours collide, so they are
// staggered, and 60 is below the 100 between every second one, so the full names stay.
BOOL CSectorBarChartWnd::FitLabels(const std::vector<int>& widths, const std::vector<int>& lengths, int nAreaWidth,
                                   int nByteWidth, BOOL* pStaggered, int* pChars) {
  const size_t n = std::min(widths.size(), lengths.size());
  if (!n || nAreaWidth <= 0) return FALSE;
  const double pitch = static_cast<double>(nAreaWidth) / static_cast<double>(n);
  // Labels centred on their slots: neighbours (or, staggered, every second one) must not meet.
  auto fits = [&](const std::vector<int>& w, size_t step) {
    for (size_t i = 0; i + step < n; i++)
      if ((w[i] + w[i + step]) / 2.0 >= pitch * static_cast<double>(step)) return false;
    return true;
  };
  std::vector<int> w(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(n));
  // Decided once from the full widths and kept, so names that collide are put on two rows before
  // any are cut.
  const BOOL staggered = !fits(w, 1);
  for (int c = 3; c >= 1; c--) {
    if (c < 3)
      for (size_t i = 0; i < n; i++) w[i] = std::min(widths[i], std::min(lengths[i], 2 * c) * nByteWidth);
    if (fits(w, staggered ? 2 : 1)) {
      *pStaggered = staggered;
      *pChars = c;
      return TRUE;
    }
  }
  *pStaggered = staggered;
  *pChars = 0;
  return FALSE;
}

CRect CSectorBarChartWnd::GetItemRect(int nRow) {
  if (nRow < 0 || nRow >= static_cast<int>(m_slots.size())) return CRect();
  return m_slots[static_cast<size_t>(nRow)];
}

CRect CSectorBarChartWnd::GetLabelRect(int nRow) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_labels.size())) return CRect();
  return m_labels[static_cast<size_t>(nRow)];
}

int CSectorBarChartWnd::ValueToY(double v) const {
  const int t = m_rcPlot.top, b = m_rcPlot.bottom;
  // These two limits keep bars off the frame and also cover a range of zero height, so the
  // division below cannot meet a zero. For a plot from 10 to 110 and a range of -5 to 5, the value
  // 0 lands at 109 - 50 = 59.
  if (v <= m_dMin) return b - 1;
  if (v >= m_dMax) return t + 1;
  return static_cast<int>(b - 1 - (b - t) * (v - m_dMin) / (m_dMax - m_dMin));
}

int CSectorBarChartWnd::HitRow(CPoint pt) {
  for (size_t r = 0; r < m_slots.size(); r++) {
    CRect bar = m_slots[r];
    // Cuts the slot by the same quarter on each side as Draw does for the bar. The strip keeps the
    // plot's full height, so a click above a short bar still hits it.
    bar.DeflateRect(bar.Width() / 4, 0);
    if (bar.PtInRect(pt)) return static_cast<int>(r);
  }
  return -1;
}

int CSectorBarChartWnd::HitLabel(CPoint pt) const {
  for (size_t r = 0; r < m_labels.size(); r++)
    if (!m_labels[r].IsRectEmpty() && m_labels[r].PtInRect(pt)) return static_cast<int>(r);
  return -1;
}

void CSectorBarChartWnd::SetHover(int nRow) {
  if (nRow == m_nHover) return;
  // The old label's rectangle has to be fetched while m_nHover still names it.
  const CRect old = GetLabelRect(m_nHover);
  m_nHover = nRow;
  if (!m_hWnd) return;
  if (!old.IsRectEmpty()) InvalidateRect(&old, FALSE);
  if (nRow >= 0) {
    const CRect now = GetLabelRect(nRow);
    InvalidateRect(&now, FALSE);
    SetTimer(kLabelHoverTimer, 500, nullptr);
  } else {
    KillTimer(kLabelHoverTimer);
  }
}

// The scale: n lines from min to max, the zero line solid, the others dotted.
void CSectorBarChartWnd::DrawScale(CDC* pDC, int nLines, BOOL bSigned) {
  // Fewer than two lines would make the step below divide by zero.
  if (nLines < 2 || m_rcPlot.Width() <= 11) return;
  CFont* pSmall = PaneFont(this, 1);
  CFont* pOld = pSmall ? pDC->SelectObject(pSmall) : nullptr;
  CPen pen(PS_SOLID, 1, SectorColor(this, 21)), dots(PS_DOT, 1, SectorColor(this, 73));
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->SetTextColor(SectorColor(this, 21));
  const int h1 = static_cast<int>(pDC->GetTextExtent("0").cy);
  const double step = (m_dMax - m_dMin) / (nLines - 1);
  for (int k = 0; k < nLines; k++) {
    const double v = k == nLines - 1 ? m_dMax : m_dMin + k * step;
    // The outer lines sit exactly on the plot's edges, whereas ValueToY would move them one pixel
    // inwards.
    const int y = k == 0 ? m_rcPlot.bottom - 1 : k == nLines - 1 ? m_rcPlot.top : ValueToY(v);
    CString text;
    if (bSigned) text.Format("%.1f", v);
    else text.Format("%.0f", v);
    if (k > 0 && k < nLines - 1) {
      // The value nearest 0 is recognised within half a step, as rounding may keep it from being
      // exactly 0. For 5 lines from -4 to 4 the step is 2 and the third line is solid.
      pDC->SelectObject(std::fabs(v) < step / 2 ? &pen : &dots);
      pDC->MoveTo(m_rcPlot.left + 1, y);
      pDC->LineTo(m_rcPlot.right - 1, y);
      pDC->SelectObject(&pen);
    }
    pDC->MoveTo(m_rcPlot.left - 6, y);
    pDC->LineTo(m_rcPlot.left + 6, y);
    const int w = static_cast<int>(pDC->GetTextExtent(text).cx);
    pDC->TextOut(m_rcPlot.left - w - 6, y - h1 / 2, text);
  }
  // Both local pens have to be out of the DC before they are destroyed.
  pDC->SelectObject(pOldPen);
  if (pOld) pDC->SelectObject(pOld);
}

// The names under their bars, each centred, none over an earlier one; the
// hovered one underlined.
void CSectorBarChartWnd::DrawLabels(CDC* pDC, int nCount) {
  CSectorPaneWnd* p = Pane();
  // Emptied before any early return, so HitLabel cannot find names from an earlier drawing.
  m_labels.assign(static_cast<size_t>(nCount), CRect());
  if (!p || m_slots.empty()) return;
  const int h = static_cast<int>(pDC->GetTextExtent("國").cy) + kGap;
  const int byte = std::max(1, static_cast<int>(pDC->GetTextExtent("國").cx) / 2);
  std::vector<CString> names(static_cast<size_t>(nCount));
  std::vector<int> widths, lengths;
  for (int i = 0; i < nCount; i++) {
    p->GetRowDisplayName(i, names[static_cast<size_t>(i)]);
    widths.push_back(static_cast<int>(pDC->GetTextExtent(names[static_cast<size_t>(i)]).cx));
    lengths.push_back(names[static_cast<size_t>(i)].GetLength() / 2);
  }
  BOOL staggered = FALSE;
  int chars = 0;
  if (!FitLabels(widths, lengths, m_rcPlot.Width(), byte, &staggered, &chars)) return;
  const CString active = p->GetSectorModeData() ? p->GetSectorModeData()->GetActiveSymbolID(0) : CString();
  for (int i = 0; i < nCount; i++) {
    CString text = names[static_cast<size_t>(i)];
    if (chars < 3 && text.GetLength() > 2 * chars) text = text.Left(2 * chars);
    const int w = std::max(text.GetLength() * byte, static_cast<int>(pDC->GetTextExtent(text).cx));
    const int cx = m_slots[static_cast<size_t>(i)].CenterPoint().x;
    // When staggered, rows 1, 3, 5 and so on go one text row lower; Draw has kept space for two.
    const int top = m_rcPlot.bottom + (staggered && i % 2 ? h : 0);
    const CRect rc(cx - w / 2, top, cx - w / 2 + w, top + h);
    bool overlaps = false;
    for (int j = 0; j < i && !overlaps; j++) {
      CRect both;
      overlaps = !m_labels[static_cast<size_t>(j)].IsRectEmpty() && both.IntersectRect(&rc, &m_labels[static_cast<size_t>(j)]);
    }
    // A skipped name keeps its empty rectangle, which HitLabel ignores, so it cannot be hovered or
    // clicked.
    if (overlaps) continue;
    m_labels[static_cast<size_t>(i)] = rc;
    char id[64] = "";
    p->GetRowSymbolID(i, id);
    const COLORREF color = SectorColor(this, active.CompareNoCase(id) == 0 ? 23 : 21);
    pDC->SetTextColor(color);
    CRect box = rc;
    pDC->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (i == m_nHover) pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, color);
  }
}

// Measures the rows, rounds the range, takes the margins off the plot and then draws title, scale,
// bars and names in that order. ValueToY depends on m_rcPlot, m_dMax and m_dMin, so these have to
// be final before anything is placed.
void CSectorBarChartWnd::Draw(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, SectorColor(this, 20));
  // Cleared before the early return, so the bars take no hits while a splitter is being dragged.
  m_slots.clear();
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (!d || p->IsSplitterDragging()) return;
  // The rows' order and the Type may have changed since the last quote.
  RecalcScale();
  const int n = std::min(p->GetSymbolCount(), static_cast<int>(m_values.size()));
  CFont* pFont = PaneFont(this, 0);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const int h = static_cast<int>(pDC->GetTextExtent("國").cy);
  const BOOL bSigned = d->GetType() == 1;
  // The drawn range: whole numbers, symmetric around 0 for the change.
  const double savedMax = m_dMax, savedMin = m_dMin;
  m_dMax = std::ceil(m_dMax);
  m_dMin = std::floor(m_dMin);
  if (bSigned) {
    // A range of -1.7 to 3.2 is first widened to -2 and 4 and then to -4 and 4, which puts 0 in
    // the middle.
    const double m = std::max(std::fabs(m_dMax), std::fabs(m_dMin));
    m_dMax = m;
    m_dMin = -m;
  }
  const int lines = ScaleLines(rc.Height(), h);
  if (m_dMax == m_dMin) {
    // With no values the range would be empty, so one is made up from the line count: 5 lines give
    // -2 to 2 for the change, one unit per line, and 0 to 2 otherwise.
    m_dMax = std::max(1, (lines - 1) / 2);
    m_dMin = bSigned ? -m_dMax : 0;
  }
  m_rcPlot = rc;
  if (n > 0 && lines >= 3 && rc.Height() / std::max(1, h) >= 2) {
    CFont* pSmall = PaneFont(this, 1);
    CFont* pPrev = pSmall ? pDC->SelectObject(pSmall) : nullptr;
    CString a, b;
    a.Format(bSigned ? "%.1f" : "%.0f", m_dMax);
    b.Format(bSigned ? "%.1f" : "%.0f", m_dMin);
    const int scaleW = static_cast<int>(std::max(pDC->GetTextExtent(a).cx, pDC->GetTextExtent(b).cx));
    // The small font was needed only for the width of the scale's texts; the margins that follow
    // are measured in the title's font again.
    if (pPrev) pDC->SelectObject(pPrev);
    m_rcPlot.top += h / 2 + kGap;
    // The title column, then the scale's texts.
    m_rcPlot.left += static_cast<int>(pDC->GetTextExtent("國").cx) + 5 + scaleW + 11;
    m_rcPlot.right -= static_cast<int>(pDC->GetTextExtent("國").cx);
    m_rcPlot.bottom -= 2 * (h + kGap);  // room for two label rows
  }
  if (n > 0 && lines >= 3 && m_rcPlot.Width() >= 6 && m_rcPlot.Height() >= 6) {
    pDC->FillSolidRect(&m_rcPlot, SectorColor(this, 41));
    CBrush frame(SectorColor(this, 70));
    pDC->FrameRect(&m_rcPlot, &frame);
    DrawTitle(pDC, d->GetType(), h);
    DrawScale(pDC, lines, bSigned);
    // With 20 rows in a plot 500 wide, 120 pixels go to the gaps and each slot gets 19. If the
    // rows outnumber the space, the width stays at 1 and the slots run past the right edge.
    const int w = std::max(1, (m_rcPlot.Width() - kGap * n) / n);
    const int y0 = ValueToY(0);
    for (int i = 0; i < n; i++) {
      const CRect slot(m_rcPlot.left + i * (w + kGap) + kGap / 2, m_rcPlot.top, m_rcPlot.left + i * (w + kGap) + kGap / 2 + w,
                       m_rcPlot.bottom);
      // Stored even when no bar follows, because the index in m_slots has to be the row number for
      // hit tests, tips and labels.
      m_slots.push_back(slot);
      const double v = m_values[static_cast<size_t>(i)];
      if (v == 0 || slot.right >= m_rcPlot.right) continue;
      CRect bar = slot;
      bar.DeflateRect(slot.Width() / 4, 0);
      const int y = ValueToY(v);
      if (v > 0) bar.SetRect(bar.left, std::max(y, static_cast<int>(m_rcPlot.top) + 1), bar.right, y0);
      else bar.SetRect(bar.left, y0, bar.right, y == y0 ? y0 + 1 : y);
      pDC->FillSolidRect(&bar, SectorColor(this, !bSigned ? 34 : v > 0 ? 28 : 29));
    }
    DrawLabels(pDC, n);
  } else {
    m_labels.clear();
  }
  // The rounded range was only for drawing. RecalcScale and RecalcRow judge growth against the
  // exact one, and with the rounded limits they would miss smaller increases.
  m_dMax = savedMax;
  m_dMin = savedMin;
  pDC->SetBkMode(mode);
  if (pOld) pDC->SelectObject(pOld);
}

void CSectorBarChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

void CSectorBarChartWnd::DrawToDC(CDC* pDC, int) {
  // One surface serves all charts of this class and lives on between calls, so it does not belong
  // to a single window.
  static COffscreenDC s_surface;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  DrawThroughSurface(this, s_surface, pDC, [&](CDC* pTarget) { Draw(pTarget, rc); });
}

void CSectorBarChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  SetHover(HitLabel(point));
  CWnd::OnMouseMove(nFlags, point);
}

void CSectorBarChartWnd::OnTimer(UINT_PTR nID) {
  if (nID != kLabelHoverTimer) {
    CWnd::OnTimer(nID);
    return;
  }
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // Ends the hover when the cursor has left the window, since no mouse move arrives here after
  // that.
  if (!GetLabelRect(m_nHover).PtInRect(pt)) SetHover(-1);
}

BOOL CSectorBarChartWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  return SetLinkCursor(this, Pane(), [this](CPoint pt) { return HitRow(pt) >= 0; }) ||
         CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// A click on a bar or a hovered name selects the member and links it.
void CSectorBarChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CSectorPaneWnd* p = Pane();
  const int label = HitLabel(point);
  // A name counts only while it is hovered; otherwise the point is tested against the bars.
  const int r = label >= 0 && label == m_nHover ? label : HitRow(point);
  char id[64] = "";
  if (p && r >= 0 && p->GetRowSymbolID(r, id) && *id) {
    p->SetChartActiveSymbol(id);
    p->CPaneWnd::SendSymbolLink(id, nullptr, "");
    Invalidate(FALSE);
  }
  CWnd::OnLButtonDown(nFlags, point);
}

// A double click on a hovered name opens the member.
void CSectorBarChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CSectorPaneWnd* p = Pane();
  const int label = HitLabel(point);
  if (p && label >= 0 && label == m_nHover)
    if (CStockKey* k = p->GetRowStockKey(label)) p->OpenSymbol(k, nullptr, nullptr);
  CWnd::OnLButtonDblClk(nFlags, point);
}

void CSectorBarChartWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnRButtonDown(nFlags, point);
  CSectorPaneWnd* p = Pane();
  if (!p) return;
  const int label = HitLabel(point);
  // Unlike the left button, a right click on a name needs no hover. The label's or slot's
  // rectangle goes along for the menu; with r at -1 it is empty.
  const int r = label >= 0 ? label : HitRow(point);
  CPoint screen(point);
  ClientToScreen(&screen);
  p->ShowChartSymbolMenu(this, screen, r, label >= 0 ? GetLabelRect(label) : GetItemRect(r));
}

// ---- CSectorTypeTabCtrl

void CSectorTypeTabCtrl::FillTabs(BOOL bNationalIndex) {
  // The old tabs go first, so repeated calls do not add up. A national index has only the first
  // type and no menu button. The selection comes last, because SelectTypeTab checks against the
  // new number of tabs.
  DeleteAllItems();
  const int n = bNationalIndex ? 1 : 3;
  for (int i = 0; i < n; i++) {
    CString s;
    s.LoadString(40311 + static_cast<UINT>(i));
    InsertItem(-1, s);
  }
  ShowMenuButton(!bNationalIndex);
  if (m_hWnd) RecalcLayout();
  CSectorPaneWnd* p = PaneOf(this);
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  SelectTypeTab(d ? d->GetType() : 1);
}

void CSectorTypeTabCtrl::SelectTypeTab(int nType) {
  // Types count from 1 and tabs from 0, so type 2 selects tab 1. A type without a tab, such as 3
  // when only one is shown, leaves the selection as it is.
  if (nType - 1 >= 0 && nType - 1 < GetItemCount() && GetCurSel() != nType - 1) SetCurSel(nType - 1, FALSE);
}

