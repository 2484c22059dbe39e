/*
 * Shows a list of symbols as a grid of quote cells that can be sorted, with names that act as
 * links, alert marks and row tips. The symbols keep their data order; once m_rows is filled, it
 * maps each list position to a data index, and GetRowDataIndex and FindDataIndex convert between
 * the two. Cells take their values from the quote buffer by data index and from the pool's key by
 * symbol. A sort refills the records from the buffer, orders them and then moves the cursor to its
 * symbol's new position. Scrolling and keys belong to the parent, which is asked by messages.
 */
#include "SymbolListGrid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "ModeData.h"
#include "NumFormat.h"
#include "PageView.h"
#include "PaneWnd.h"
#include "QuoteCell.h"
#include "QuoteColor.h"
#include "QuoteDataBuf.h"
#include "RankBase.h"
#include "SysParam.h"
#include "TickChildWnd.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TipText.h"

// The tip text is mapped in both its ANSI and its wide form, since the tip control asks for one or
// the other by the window's notify format.
BEGIN_MESSAGE_MAP(CSymbolListGrid, CGridWndBase)
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_SIZE()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_DESTROY()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

SymbolListGridHooks& GetSymbolListGridHooks() {
  // A function's static is built at the first call, so a hook can be set from another unit's
  // static initialiser whatever order those run in.
  static SymbolListGridHooks hooks;
  return hooks;
}

namespace {
// Both are the same number, -2147483648, as an integer field and as a sort value. A row holding
// kMissing therefore sorts below real values: last when descending, first when ascending.
constexpr int kNone = static_cast<int>(0x80000000u);
constexpr double kMissing = -2147483648.0;
}  // namespace

// OnDestroy has normally switched the listener off already, and the second call then does nothing;
// this one serves a grid that goes without that message.
CSymbolListGrid::~CSymbolListGrid() { EnableFrameListener(FALSE); }

BOOL CSymbolListGrid::Create(CWnd* pParent, const RECT& rc, UINT nID, int nColumns) {
  // Field 0 ends the column list when RefreshRowValues counts it. The fields are cleared even if
  // the window then fails, so they have to be filled in after Create.
  for (int i = 0; i < kMaxFields; i++) m_anField[i] = 0;
  if (!CreateGrid(pParent, rc, nID)) return FALSE;
  (void)nColumns;
  EnableToolTips(TRUE);
  m_alertTip.Create(this);
  EnableFrameListener(TRUE);
  return TRUE;
}

// Both forms are kept: the quote cell painter takes the font references, while the measuring and
// the plain text here take the fonts. The fonts are fetched only now, so a changed font needs
// another call, and the references must stay alive while the grid uses them.
void CSymbolListGrid::SetFonts(CFontRef* pText, CFontRef* pDigit) {
  m_pTextRef = pText;
  m_pDigitRef = pDigit;
  m_pTextFont = pText ? pText->GetFont() : nullptr;
  m_pDigitFont = pDigit ? pDigit->GetFont() : nullptr;
}

// The buffer is borrowed. Dropping the records returns the list to data order, because
// GetRowDataIndex then gives the position itself; with bSort they are refilled from the new buffer
// at once.
void CSymbolListGrid::SetDataBuffer(CQuoteDataBuf* pBuf, int nKind, BOOL bSort) {
  m_pBuf = pBuf;
  m_nGridKind = nKind;
  m_rows.clear();
  if (bSort) Resort();
}

void CSymbolListGrid::EnableFrameListener(BOOL bOn) {
  // The negations make any nonzero BOOL equal TRUE, so a repeated switch never reaches the hook
  // twice.
  if (!bOn == !m_bListening) return;
  m_bListening = bOn;
  if (auto& fn = GetSymbolListGridHooks().fnFrameListener) fn(this, bOn);
}

// Looks only at the rows in view and needs filled records. The changed rows are joined into one
// rectangle for a single repaint, and the walk ends at the first position past the list or without
// a buffer row.
BOOL CSymbolListGrid::ExpireMarks(CTime cutoff) {
  if (!m_pBuf || m_rows.empty() || !m_hWnd) return FALSE;
  const int page = GetRowsPerPage(0);
  CRect dirty;
  for (int r = 0; r < page; r++) {
    const int pos = m_nTopRow + r;
    if (pos >= static_cast<int>(m_rows.size())) break;
    const int row = m_pBuf->FindRow(m_rows[static_cast<size_t>(pos)].nIndex);
    if (row < 0) break;
    if (!m_pBuf->ExpireRowMarks(row, cutoff, nullptr)) continue;
    RECT rc{};
    if (GetRowRect(r, &rc)) dirty.UnionRect(dirty, &rc);
  }
  if (dirty.IsRectEmpty()) return FALSE;
  // While the page is in its split state nothing is invalidated here, yet TRUE still tells the
  // caller that marks have gone.
  auto* pChild = dynamic_cast<CTickChildWnd*>(GetParent());
  if (!pChild || !pChild->GetPageSplitState()) InvalidateRect(dirty, FALSE);
  return TRUE;
}

// Unlike ExpireMarks this takes the data index from GetRowDataIndex, so it also works on a list
// without records, and a row the buffer lacks does not end the walk.
void CSymbolListGrid::ClearShownMarks() {
  if (!m_pBuf || !m_hWnd) return;
  const int page = GetRowsPerPage(0);
  // Far past any mark's end: every mark of the rows shown goes.
  const CTime all = CTime::GetCurrentTime() + CTimeSpan(1, 0, 0, 0);
  for (int r = 0; r < page; r++) {
    const int row = m_pBuf->FindRow(GetRowDataIndex(m_nTopRow + r));
    if (row >= 0 && m_pBuf->ExpireRowMarks(row, all, nullptr)) InvalidateRow(r, TRUE);
  }
}

// Below 0 the value is raised to 0, but there is no upper limit here: the caller has to keep n
// within the list.
void CSymbolListGrid::SetTopRow(int n) {
  n = std::max(0, n);
  if (n == m_nTopRow) return;
  if (HasAlertMarks()) ResetAlertMarkRects();
  m_nTopRow = n;
  // This must follow the new top row, since it clears the marks of the rows now in view. Rows
  // scrolled in would otherwise show changes that happened while they were out of sight.
  ClearShownMarks();
  if (m_hWnd) Invalidate(FALSE);
}

void CSymbolListGrid::OnSize(UINT nType, int cx, int cy) {
  CGridWndBase::OnSize(nType, cx, cy);
  // A minimized or empty window keeps its marks. After a real change of size the alert marks are
  // dropped altogether, and the next painting registers them at their new places.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  ClearShownMarks();
  if (HasAlertMarks()) ClearAlertMarks();
}

void CSymbolListGrid::OnDestroy() {
  EnableFrameListener(FALSE);
  // The marks are given back while the window handle still exists: the manager knows their owner
  // by it, and HasAlertMarks is FALSE without it.
  if (HasAlertMarks()) ClearAlertMarks();
  CGridWndBase::OnDestroy();
}

// The width a column needs for a text, or 0 for a field that has no rule here. With a digit 7 wide
// and a text 40 wide, field 48 gives 40 + 14 = 54 and field 79 gives 45.6, cut to 45. Field 47
// ignores the text and measures a fixed pattern, so its column does not change with each time. The
// name also gets room for the expand mark and, when there is an alert manager, four digits for the
// alert mark.
int CSymbolListGrid::GetFieldTextWidth(int nField, const CString& strText) {
  if (!m_hWnd) return 0;
  CClientDC dc(this);
  CDCFontGuard font(&dc, m_pDigitFont);
  const int d = dc.GetTextExtent("0").cx;
  const int w = dc.GetTextExtent(strText).cx;
  switch (nField) {
    case 2: return w + dc.GetTextExtent(GetExpandMark(this)).cx + d + (GetILumoSymbolAlertMgr() ? 4 * d : 0);
    case 47: return dc.GetTextExtent("00:00:000").cx;
    case 48: case 78: return w + 2 * d;
    case 51: case 52: case 121: return w + d;
    case 79: return static_cast<int>(w + 0.8 * d);
    default: return 0;
  }
}

// ---- alert marks

BOOL CSymbolListGrid::HasAlertMarks() {
  // Marks need the manager, a window and an icon bar that is enabled, so disabling the bar
  // switches them off. The answer can change between two calls, which is why each use asks again.
  if (!GetILumoSymbolAlertMgr() || !m_hWnd) return FALSE;
  const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
  CWnd* pBar = fnBar ? fnBar(this) : nullptr;
  return pBar && pBar->GetSafeHwnd() && pBar->IsWindowEnabled();
}

CRect CSymbolListGrid::GetAlertMarkRect(const CString& strSymbol) const {
  for (const AlertMark& m : m_alertMarks)
    if (m.strSymbol == strSymbol) return m.rc;
  return CRect();
}

// Puts the symbol's mark in a square at the cell's right end and returns whether one was drawn, so
// that DrawCell can shorten the name. m_alertShown holds the symbols registered with the manager,
// m_alertMarks the last rectangle of each; an emptied rectangle means registered but hidden.
BOOL CSymbolListGrid::DrawAlertMarks(const CString& strSymbol, const CRect& rcCell, CDC* pDC) {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (!mgr || strSymbol.IsEmpty() || !pDC) return FALSE;
  mgr->SetFont(m_pTextFont, m_hWnd);
  // The side is the cell's height: a cell from 100 to 180 that is 18 high gets its square from 162
  // to 180. A cell narrower than it is high has no room.
  const CRect square(rcCell.right - rcCell.Height(), rcCell.top, rcCell.right, rcCell.bottom);
  SymbolAlertIconItems items(1);
  items[0].strSymbolID = strSymbol;
  auto it = std::find_if(m_alertMarks.begin(), m_alertMarks.end(),
                         [&](const AlertMark& m) { return m.strSymbol == strSymbol; });
  if (square.left < rcCell.left || rcCell.Height() <= 0) {
    // No room: a registered mark is hidden until it fits again.
    if (m_alertShown.count(strSymbol) && it != m_alertMarks.end() && !it->rc.IsRectEmpty()) {
      mgr->MoveAlertIcons(m_hWnd, items, 0, 0);
      it->rc.SetRectEmpty();
    }
    return FALSE;
  }
  items[0].rcIcon = square;
  // Each symbol is registered once until ClearAlertMarks forgets it. Later paintings only move the
  // mark, and only when its square differs from the last one, which an emptied rectangle does.
  if (!m_alertShown.count(strSymbol)) {
    const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
    CWnd* pBar = fnBar ? fnBar(this) : nullptr;
    mgr->RegisterAlertIcons(m_hWnd, items, 0, pBar, m_alertTip.GetSafeHwnd() ? &m_alertTip : nullptr);
    m_alertShown.insert(strSymbol);
  } else if (it == m_alertMarks.end() || it->rc != square) {
    mgr->MoveAlertIcons(m_hWnd, items, 1, 0);
  }
  if (it == m_alertMarks.end())
    m_alertMarks.push_back({strSymbol, square});
  else
    it->rc = square;
  return mgr->DrawAlertIcons(m_hWnd, pDC, items, 0);
}

// Forgets the registrations as well as the places, so the next painting registers every mark
// afresh. ResetAlertMarkRects is the lighter form for scrolling.
void CSymbolListGrid::ClearAlertMarks() {
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr(); mgr && m_hWnd) mgr->ResetAlertIconOwner(m_hWnd, nullptr);
  m_alertMarks.clear();
  m_alertShown.clear();
}

// The symbols stay in m_alertShown, so a mark whose row is painted again is moved back into view
// and not registered a second time.
void CSymbolListGrid::ResetAlertMarkRects() {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  SymbolAlertIconItems items;
  for (AlertMark& m : m_alertMarks) {
    m.rc.SetRectEmpty();
    SymbolAlertIconItem item;
    item.strSymbolID = m.strSymbol;
    items.push_back(item);
  }
  if (mgr && m_hWnd && !items.empty()) mgr->MoveAlertIcons(m_hWnd, items, 0, 0);
}

BOOL CSymbolListGrid::IsPointOnAlertMark(CPoint point, CString& strSymbol) const {
  // An empty rectangle contains no point, so hidden marks are passed over. strSymbol is left as it
  // was when nothing is hit.
  for (const AlertMark& m : m_alertMarks)
    if (m.rc.PtInRect(point)) {
      strSymbol = m.strSymbol;
      return TRUE;
    }
  return FALSE;
}

LRESULT CSymbolListGrid::OnMouseLeave(WPARAM, LPARAM) {
  // Windows ends the tracking when it sends this message; with the flag cleared the next mouse
  // move asks for it again.
  m_bTrackingLeave = FALSE;
  ClearHover();
  if (ILumoSymbolAlertMgr* mgr = HasAlertMarks() ? GetILumoSymbolAlertMgr() : nullptr) mgr->OnAlertIconMouseLeave(m_hWnd);
  return 0;
}

void CSymbolListGrid::SetCursorRow(int n) {
  // Taken before the early return, because after a sort the same position can hold another symbol.
  // RelocateCursor later follows this index. A position outside the list becomes the cursor row
  // but leaves the index alone.
  if (n >= 0 && n < static_cast<int>(m_symbols.size())) m_nCursorIndex = GetRowDataIndex(n);
  if (n == m_nCursorRow) return;
  if (m_hWnd) InvalidateRow(m_nCursorRow, TRUE);
  m_nCursorRow = n;
  if (m_hWnd) InvalidateRow(m_nCursorRow, TRUE);
}

// nRow counts from the top of the page, so with top row 20 the row 3 is list position 23. Rows
// past the list give an empty text; a symbol without a key gives itself in the name column and
// "--" in the others. The colour is a number of the colour scheme, 21 unless a value decides
// otherwise.
CString CSymbolListGrid::GetCellText(int nRow, int nCol, int* pColour) {
  const int field = GetColumnField(nCol);
  if (pColour) *pColour = 21;
  const int pos = m_nTopRow + nRow;
  if (pos < 0 || pos >= m_nRowCount) return CString();
  const int index = GetRowDataIndex(pos);
  if (index < 0 || index >= static_cast<int>(m_symbols.size())) return CString();
  CStockKey* pKey = m_pPool ? m_pPool->GetPoolStockKey(m_symbols[static_cast<size_t>(index)]) : nullptr;
  if (!pKey) return field == 2 ? m_symbols[static_cast<size_t>(index)] : CString("--");
  if (field == 121) {
    // The record's text: the buffer has no source for it.
    const int c = FindColumnByField(121);
    return pos < static_cast<int>(m_rows.size()) && c >= 0 && !m_rows[static_cast<size_t>(pos)].astrText[c].IsEmpty()
               ? m_rows[static_cast<size_t>(pos)].astrText[c]
               : CString("--");
  }
  CString text;
  if (field == 2) {
    // The name is the key's, not a quote field.
    if (!pKey->GetName(text) || text.IsEmpty()) text = m_symbols[static_cast<size_t>(index)];
    return text;
  }
  // The buffer's text, as the cells show it.
  const int row = m_pBuf ? m_pBuf->FindRow(index) : -1;
  const LONG v = row >= 0 ? m_pBuf->GetCellText(row, field, text) : CQuoteDataBuf::kNoValue;
  if (text.IsEmpty()) return "--";
  if (pColour && v != CQuoteDataBuf::kNoValue) {
    // A price is coloured by its key's own rule, the two change fields by sign alone: 28 above
    // zero, 29 below and 27 at zero.
    if (field == 48)
      *pColour = GetPriceColorNumber(pKey, v);
    else if (field == 78 || field == 79)
      *pColour = v > 0 ? 28 : v < 0 ? 29 : 27;
    else
      *pColour = 27;
  }
  return text;
}

// The result is also the column's index in the sort records, since RefreshRowValues fills them in
// the order of m_anField.
int CSymbolListGrid::FindColumnByField(int nField) const {
  for (int i = 0; i < kMaxFields; i++)
    if (m_anField[i] == nField) return i;
  return -1;
}

// FALSE means that the buffer or the list does not have the symbol. TRUE says only that it is
// known here, even when its row is out of view or has no change to paint.
BOOL CSymbolListGrid::RepaintSymbolRow(int nIndex) {
  const int bufRow = m_pBuf ? m_pBuf->FindRow(nIndex) : -1;
  if (bufRow < 0 || nIndex < 0 || nIndex >= static_cast<int>(m_symbols.size())) return FALSE;
  const int row = FindDataIndex(nIndex) - m_nTopRow;
  if (!m_hWnd || row < 0 || row >= GetRowsPerPage(0)) return TRUE;
  // Only a row one of whose cells just changed.
  const CQuoteDataRow* pRow = m_pBuf->GetRow(bufRow);
  BOOL marked = FALSE;
  for (int c = 0; pRow && c < pRow->GetCellCount() && !marked; c++)
    marked = pRow->GetCell(c)->IsChanged() || pRow->GetCell(c)->GetMark();
  if (marked) InvalidateRow(row, TRUE);
  return TRUE;
}

void CSymbolListGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  GRIDCOLUMNINFO info;
  // Without a colour scheme the fixed colours given beside each number are used, so the caption
  // can be painted before a scheme is there.
  if (!pRect || !pDC || !GetColumnInfo(nCol, &info)) return;
  CColorScheme* pScheme = GetColorScheme();
  auto colour = [&](int n, COLORREF c) { return pScheme ? pScheme->GetColor(n) : c; };
  const BOOL hover = nCol == m_nHoverCaption;
  const BOOL pressed = IsHeaderPressed() && GetPressedColumn() == nCol;
  CRect cell(*pRect);
  CRect fill(cell);
  fill.DeflateRect(1, 1);
  pDC->FillSolidRect(fill, colour(hover ? 51 : 50, RGB(212, 208, 200)));
  // Sunken while pressed, lit under the pointer, raised otherwise.
  if (pressed)
    pDC->Draw3dRect(cell, colour(53, RGB(64, 64, 64)), colour(52, RGB(255, 255, 255)));
  else if (hover)
    pDC->Draw3dRect(cell, colour(54, RGB(255, 255, 255)), colour(55, RGB(64, 64, 64)));
  else
    pDC->Draw3dRect(cell, colour(52, RGB(255, 255, 255)), colour(53, RGB(64, 64, 64)));
  CDCFontGuard font(pDC, m_pTextFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(colour(56, RGB(0, 0, 0)));
  CRect r(fill);
  // The lit caption is lifted by one pixel up and left. The sort mark is placed from the cell
  // itself, so it stays where it is.
  if (hover && !pressed) r.OffsetRect(-1, -1);
  // The sort's mark at the cell's right end, a digit wide (down descending,
  // up ascending), where the pointer's lift does not move it; the caption
  // keeps clear of it.
  if (nCol == m_nSortColumn)
    r.right -= DrawCaptionSortMark(pDC, m_nSortState, cell, pDC->GetTextExtent("0").cx, pressed);
  r.DeflateRect(1, 0);
  // Too narrow for one character: "..."; text fields' captions to the left.
  const BOOL narrow = cell.Width() < pDC->GetTextExtent("國").cx;
  const int field = GetColumnField(nCol);
  const BOOL text = field == 1 || field == 2 || field == 81 || field == 99 || field == 100 || field == 134 ||
                    field == 135 || (field >= 155 && field <= 157) || field == 164 || field == 207 || field == 208 ||
                    field == 393;
  pDC->DrawText(narrow ? CString("...") : info.strCaption, r,
                (text ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CSymbolListGrid::ClearHover() {
  SetHoverName(-1);
  SetHoverCaption(-1);
}

void CSymbolListGrid::SetHoverCaption(int nCol) {
  if (nCol == m_nHoverCaption) return;
  m_nHoverCaption = nCol;
  if (m_hWnd) InvalidateHeader(FALSE);
}

void CSymbolListGrid::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (!pRowRect || !pDC) return;
  // The shade goes by the row on the page, not by the symbol, so it stays in place when the list
  // scrolls. The fill has to come before the base draws the cells, or it would cover them.
  CColorScheme* pScheme = GetColorScheme();
  // Rows in two shades by turn; the cursor's row is marked in its first cell.
  if (pScheme) pDC->FillSolidRect(pRowRect, pScheme->GetColor(nRow % 2 ? 59 : 58));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

// Has to agree with where DrawCell puts the name, or the link would not lie under its text. With
// the cell's left at 0, a mark 10 wide and a name 50 wide the result runs from 12 to 62. It is not
// clipped to the cell, and it is empty for any other column.
CRect CSymbolListGrid::GetNameTextRect(int nRow, int nCol, const RECT& rcCell) {
  int colour = 0;
  const CString text = GetCellText(nRow, nCol, &colour);
  if (text.IsEmpty() || !m_hWnd || GetColumnField(nCol) != 2) return CRect();
  CClientDC dc(this);
  CDCFontGuard font(&dc, m_pTextFont);
  // Names are drawn from the cell's left, two pixels in, after the first column's expand mark.
  const CString mark = nCol == 0 ? GetExpandMark(this) : CString();
  const int left = rcCell.left + 2 + (mark.IsEmpty() ? 0 : dc.GetTextExtent(mark).cx);
  return CRect(left, rcCell.top, left + dc.GetTextExtent(text).cx, rcCell.bottom);
}

BOOL CSymbolListGrid::IsPointOnName(int x, int y, const RECT& rcCell, int nRow) {
  int col = -1, row = -1;
  RECT hit{};
  if (!HitTest(x, y, &row, &col, &hit) || row != nRow) return FALSE;
  const CRect name = GetNameTextRect(nRow, col, rcCell);
  // The strict test at the bottom also rejects the empty rectangle of a cell that is not a name,
  // since y cannot be both at least 0 and below 0.
  return x >= name.left && x <= name.right && y >= name.top && y < name.bottom;
}

// Takes a position in the whole list, -1 for none, not a row of the page. The old and the new row
// are both repainted, because the underline leaves one and appears in the other.
void CSymbolListGrid::SetHoverName(int nPos) {
  if (nPos == m_nHoverName) return;
  const int old = m_nHoverName;
  m_nHoverName = nPos;
  for (int p : {old, nPos})
    if (p >= 0 && m_hWnd) InvalidateRow(p - m_nTopRow, TRUE);
}

// Inside a page view the view opens the link and bSecondStep plays no part. Elsewhere a single
// click opens the link page, and a double click, which passes TRUE, opens the symbol after it.
void CSymbolListGrid::OpenModuleSymbol(CTickPaneWnd* pPane, const CString& strSymbol, BOOL bSecondStep) {
  if (strSymbol.IsEmpty()) return;
  if (CPageViewWnd* pView = pPane ? pPane->GetPageView() : nullptr) {
    pView->OpenSymbolLink(strSymbol, pPane, FALSE, 0, TRUE, CString(), -1);
    return;
  }
  // Outside a page view: the main frame's link page, then, with the second step, the symbol itself.
  CWnd* pMain = AfxGetMainWnd();
  const auto& hooks = CPageViewWnd::GetSymbolHooks();
  if (!pMain) return;
  if (hooks.fnOpenLinkPage) hooks.fnOpenLinkPage(pMain, strSymbol, -1);
  if (bSecondStep && hooks.fnOpenSymbol) hooks.fnOpenSymbol(pMain, strSymbol);
}

BOOL CSymbolListGrid::IsModuleLayout() {
  auto* pChild = dynamic_cast<CTickChildWnd*>(GetParent());
  CTickModeData* pData = pChild ? pChild->GetModeData() : nullptr;
  return pData && pData->GetCurrentLayout() == 6;
}

void CSymbolListGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  // A click on the hovered name opens its symbol where the pane links; in the
  // module layout (6) as a module window does; in display mode 2 only there.
  int row = -1, col = -1;
  RECT cell{};
  const BOOL hit = HitTest(point.x, point.y, &row, &col, &cell);
  // The alert manager hears of the press before the link is handled: 1 stands for a press here, 0
  // for a move in OnMouseMove.
  if (hit && GetColumnField(col) == 2 && HasAlertMarks())
    if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) mgr->OnAlertIconMouse(1, m_hWnd, point, 0);
  // The link depends on the hover that OnMouseMove recorded, so the press must fall on that same
  // row's name cell. The base gets the press in every case.
  if (m_nHoverName >= 0 && hit && m_nTopRow + row == m_nHoverName && GetColumnField(col) == 2) {
    const int index = GetRowDataIndex(m_nHoverName);
    if (index >= 0 && index < static_cast<int>(m_symbols.size())) {
      // Remembered by data index, so that a later sort moves the cursor to the clicked symbol.
      m_nCursorIndex = index;
      auto* pChild = dynamic_cast<CTickChildWnd*>(GetParent());
      const CString& symbol = m_symbols[static_cast<size_t>(index)];
      const BOOL module = IsModuleLayout();
      if (module)
        OpenModuleSymbol(pChild ? pChild->GetTickPane(nullptr) : nullptr, symbol, FALSE);
      else if (!IsMainFrameDisplayMode2(this))
        if (auto* pPane = pChild ? dynamic_cast<CPaneWnd*>(pChild->GetOwnerPane()) : nullptr)
          pPane->SendSymbolLink(symbol, nullptr, "");
    }
  }
  CGridWndBase::OnLButtonDown(nFlags, point);
}

void CSymbolListGrid::OnContextMenu(CWnd* pWnd, CPoint point) {
  CPoint client = point;
  ScreenToClient(&client);
  int row = -1, col = -1;
  RECT cell{};
  if (!HitTest(client.x, client.y, &row, &col, &cell)) return;
  const int index = m_nHoverName >= 0 ? GetRowDataIndex(m_nHoverName) : -1;
  // With no name hovered the index is -1 and the base handles the click.
  if (index < 0 || index >= static_cast<int>(m_symbols.size())) {
    CGridWndBase::OnContextMenu(pWnd, point);
    return;
  }
  // Only the hovered name itself; elsewhere in its row nothing happens.
  if (m_nTopRow + row != m_nHoverName || GetColumnField(col) != 2) return;
  auto* pChild = dynamic_cast<CTickChildWnd*>(GetParent());
  if (!pChild) return;
  // The menu opens at the lower left corner of the name cell, not at the pointer.
  CPoint corner(cell.left, cell.bottom);
  ClientToScreen(&corner);
  CRankBase::TrackRowMenu(pChild, m_symbols[static_cast<size_t>(index)], corner);
}

// The key of the symbol under a client point, and the field of its column. nField is set only when
// the point lies on a row of the list, and the key can still be null then, so callers test the key
// before using the field.
CStockKey* CSymbolListGrid::GetCellKey(CPoint point, int& nField) {
  int row = -1, col = -1;
  RECT cell{};
  if (!m_pPool || !HitTest(point.x, point.y, &row, &col, &cell)) return nullptr;
  const int pos = m_nTopRow + row, index = GetRowDataIndex(pos);
  if (pos < 0 || pos >= m_nRowCount || index < 0 || index >= static_cast<int>(m_symbols.size())) return nullptr;
  nField = GetColumnField(col);
  return m_pPool->GetPoolStockKey(m_symbols[static_cast<size_t>(index)]);
}

BOOL CSymbolListGrid::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The message carries no position, so the pointer's own is read. When the trade hook answers
  // TRUE the handling ends here, and the base does not put its cursor in place.
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  int field = 0;
  CStockKey* pKey = GetCellKey(point, field);
  auto& fnCan = GetTickChildHooks().fnCanTradeField;
  if (pKey && fnCan && fnCan(this, pKey, field)) return TRUE;
  return CGridWndBase::OnSetCursor(pWnd, nHitTest, message);
}

void CSymbolListGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The name opens its symbol on the first click; other cells give their field to the trade pane.
  int row = -1, col = -1;
  RECT cell{};
  const BOOL onName = m_nHoverName >= 0 && HitTest(point.x, point.y, &row, &col, &cell) &&
                      m_nTopRow + row == m_nHoverName && GetColumnField(col) == 2;
  // Off the name the index stays -1 and the link is skipped; on the name the trade hook below is
  // skipped. A double click therefore does one of the two at most.
  const int index = onName ? GetRowDataIndex(m_nHoverName) : -1;
  auto* pChild = dynamic_cast<CTickChildWnd*>(GetParent());
  CTickPaneWnd* pPane = pChild ? pChild->GetTickPane(nullptr) : nullptr;
  if (pPane && index >= 0 && index < static_cast<int>(m_symbols.size()) && !IsMainFrameDisplayMode2(this)) {
    // With other frames on the page the symbol goes with the pane's list to
    // the frames that follow lists; else to the pane's link alone; in the
    // module layout as a module window opens it, with the second step.
    const CString& symbol = m_symbols[static_cast<size_t>(index)];
    CTickModeData* pData = pPane->GetTickModeData();
    if (IsModuleLayout())
      OpenModuleSymbol(pPane, symbol, TRUE);
    else if (pData && pPane->HasSeveralFrames())
      pPane->PostListLink(symbol, pData->GetSymbolList(1));
    else
      pPane->SendSymbolLink(symbol, nullptr, "");
  }
  int field = 0;
  if (CStockKey* pKey = onName ? nullptr : GetCellKey(point, field))
    if (auto& fnTrade = GetTickChildHooks().fnTradeField) fnTrade(this, pKey, field, -1);
  CGridWndBase::OnLButtonDblClk(nFlags, point);
}

// Paints in a fixed order: the column rules, the expand mark, the alert mark, then the text in the
// room they leave, and last the link's underline.
void CSymbolListGrid::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  if (!pCellRect || !pDC) return;
  const int lines = g_pSysParam ? g_pSysParam->GetGridLineType() : 0;
  if (lines == 1 || lines == 2) {
    // Column rules: the first column's left edge and every cell's right edge.
    const COLORREF rule = RGB(119, 120, 123);
    const CRect c(*pCellRect);
    if (nCol == 0) pDC->FillSolidRect(CRect(c.left, c.top, c.left + 1, c.bottom), rule);
    // A rule lies on the first pixel of the next cell, so a cell from 100 to 180 has it at 180;
    // the last column has no neighbour and keeps it inside, at 179. The later fill stays one pixel
    // inside the cell, so both survive it.
    const int x = nCol == GetColumnCount() - 1 ? c.right - 1 : c.right;
    pDC->FillSolidRect(CRect(x, c.top, x + 1, c.bottom), rule);
  }
  CColorScheme* pScheme = GetColorScheme();
  const int field = GetColumnField(nCol), pos = m_nTopRow + nRow;
  const BOOL name = field == 2;
  const int index = GetRowDataIndex(pos);
  if (pos < 0 || pos >= m_nRowCount || index < 0 || index >= static_cast<int>(m_symbols.size())) return;
  const CString& symbol = m_symbols[static_cast<size_t>(index)];
  CStockKey* pKey = m_pPool ? m_pPool->GetPoolStockKey(symbol) : nullptr;
  const int bufRow = m_pBuf ? m_pBuf->FindRow(index) : -1;
  CRect r(*pCellRect);
  r.DeflateRect(2, 0);
  if (nCol == 0) {
    // The expand mark before the cursor row's first text; the others leave its room.
    const CString mark = GetExpandMark(this);
    CDCFontGuard font(pDC, name ? m_pTextFont : m_pDigitFont);
    // The width is taken from r.left even when the mark is not drawn, so the first column's texts
    // stay aligned and GetNameTextRect can add the same width for each row.
    const int w = mark.IsEmpty() ? 0 : pDC->GetTextExtent(mark).cx;
    if (pos == m_nCursorRow && w && !IsMainFrameDisplayMode2(this)) {
      pDC->SetBkMode(TRANSPARENT);
      pDC->SetTextColor(pScheme ? pScheme->GetColor(57) : RGB(255, 255, 0));
      CRect m(r.left, r.top, r.left + w, r.bottom);
      pDC->DrawText(mark, m, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    r.left += w;
  }
  if (name && HasAlertMarks() && !IsMainFrameDisplayMode2(this)) {
    // The mark at the name cell's right end; the name stops short of it.
    CRect cell(*pCellRect);
    cell.DeflateRect(1, 1);
    if (DrawAlertMarks(symbol, cell, pDC)) {
      const CRect mark = GetAlertMarkRect(symbol);
      // Two pixels stay free before the mark: with the mark at 162 the name ends at 160. If that
      // leaves no room, the name may reach the mark itself.
      r.right = mark.left - 2 > r.left ? mark.left - 2 : mark.left;
    }
  }
  CString text;
  // The painter also hands back the text through its argument, which the underline below needs for
  // its width. Field 121 has no source in the buffer and goes the plain way, as do rows without a
  // key or a buffer row.
  if (pKey && bufRow >= 0 && field != 121) {
    // The quote cells: the shared painter, from the buffer's texts and marks.
    CRect fill(*pCellRect);
    fill.DeflateRect(1, 1);
    DrawQuoteCell(this, pDC, pScheme, field, bufRow, pKey, &m_pBuf->GetRowSymbolIDs(), r,
                  name ? m_pTextRef : m_pDigitRef, fill, 0, 0, 0, 0, 0, &text, m_pBuf, 0, nullptr, 1, 1, 0,
                  IsMainFrameDisplayMode2(this), !(g_pSysParam && g_pSysParam->GetShowDataUpdateBkClr()));
  } else {
    int colour = 21;
    text = GetCellText(nRow, nCol, &colour);
    if (text.IsEmpty()) return;
    CDCFontGuard font(pDC, name ? m_pTextFont : m_pDigitFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(pScheme ? pScheme->GetColor(colour) : RGB(0, 0, 0));
    pDC->DrawText(text, r, (name ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if (name && pos == m_nHoverName && pScheme && !text.IsEmpty()) {
    // The link's underline, as wide as the name, in the name's colour.
    CDCFontGuard font(pDC, m_pTextFont);
    const CSize size = pDC->GetTextExtent(text);
    // Just under the centred text: in a cell from 20 to 38 a text 14 high ends at 36, and (20 + 38
    // + 14) / 2 is 36. The limit keeps the line inside a low cell.
    const int y = std::min<int>(r.bottom - 1, (r.top + r.bottom + size.cy) / 2);
    pDC->FillSolidRect(CRect(r.left, y, std::min<int>(r.right, r.left + size.cx), y + 1), GetSymbolNameColor(symbol, pScheme));
  }
}

// ---- sorting

int CSymbolListGrid::GetRowDataIndex(int nPos) const {
  // Without records the position is returned unchecked, and with records a position outside them
  // gives 0, which is also a real index. Callers therefore have to check the position and the
  // index themselves.
  if (m_rows.empty()) return nPos;
  return nPos >= 0 && nPos < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(nPos)].nIndex : 0;
}

// The reverse of GetRowDataIndex, found by a walk through the records; -1 when the index is not in
// the list.
int CSymbolListGrid::FindDataIndex(int nIndex) const {
  if (m_rows.empty()) return nIndex >= 0 && nIndex < static_cast<int>(m_symbols.size()) ? nIndex : -1;
  for (size_t p = 0; p < m_rows.size(); p++)
    if (m_rows[p].nIndex == nIndex) return static_cast<int>(p);
  return -1;
}

BOOL CSymbolListGrid::AdjustSortValue(int nField, double& dValue, const CString& strText) {
  if (nField <= 0) return FALSE;
  // Prices and field 158 sort by the number in their shown text, so "12.50" counts as 12.5 and
  // "--" as 0. For field 121 values below zero are raised to 0 and tie with it.
  if (nField == 48 || nField == 158) dValue = std::atof(strText);
  if (nField == 121 && dValue <= 0.0) dValue = 0.0;
  return TRUE;
}

// Fills one record for each buffer row with the sort values of the columns, up to the first field
// 0 or kSortColumns. It leaves the records in data order, so a caller that wants the sorted list
// has to call SortRows afterwards. An empty buffer or no columns leaves the records as they are.
void CSymbolListGrid::RefreshRowValues() {
  const int n = m_pBuf ? m_pBuf->GetRowCount() : 0;
  int columns = 0;
  while (columns < kSortColumns && m_anField[columns]) columns++;
  if (n <= 0 || columns == 0) return;
  if (static_cast<int>(m_rows.size()) != n) m_rows.assign(static_cast<size_t>(n), SymbolListRow());
  // A refill restores the data order: record b stands for buffer row b's symbol.
  for (int b = 0; b < n; b++) {
    SymbolListRow& r = m_rows[static_cast<size_t>(b)];
    r.nIndex = b;
    CStockKey* pKey =
        m_pPool && b < static_cast<int>(m_symbols.size()) ? m_pPool->GetPoolStockKey(m_symbols[static_cast<size_t>(b)]) : nullptr;
    if (!pKey) continue;  // keeps what it had
    const int divisor = GetPriceDivisor(pKey);
    for (int i = 0; i < columns; i++) {
      const int f = m_anField[i];
      r.anField[i] = f;
      if (pKey->GetSymbolType() == 12 && (f == 51 || f == 52)) {
        // An emerging stock's volume in lots with its odd shares.
        const int v = pKey->GetField(f), odd = pKey->GetField(f == 52 ? 1001 : 229);
        const int ref = GetRefPrice(pKey);
        // With v 12, odd 500 and ref 1000 the value is 12.5; the cast keeps the fraction. When one
        // of the three is missing, or ref is 0 and cannot divide, the row gets kMissing.
        r.adValue[i] = v != kNone && odd != kNone && ref != kNone && ref != 0 ? v + static_cast<double>(odd) / ref : kMissing;
        continue;
      }
      CString text;
      if (f == 2) {
        pKey->GetName(text);
        // The name sorts by its text, which SortRows chooses for field 2; the number is only a
        // filler.
        r.adValue[i] = 0;
        r.astrText[i] = text;
        continue;
      }
      double value = m_pBuf->GetCellDouble(b, f, divisor == kNone ? 0 : divisor, &text);
      AdjustSortValue(f, value, text);
      r.adValue[i] = value;
      r.astrText[i] = text;
    }
  }
}

// State 1 is descending, 2 ascending, and any other restores the data order. Descending swaps the
// arguments and does not negate the result, because negation would put two equal rows each before
// the other, which std::sort does not allow. Equal rows may come out in any order.
bool CSymbolListGrid::CompareRows(const SymbolListRow& a, const SymbolListRow& b, int nColumn, BOOL bNumeric,
                                  int nState) {
  if (nColumn < 0 || nColumn >= kSortColumns) return false;
  const size_t c = static_cast<size_t>(nColumn);
  // Names compare as the bytes of their double-byte text.
  auto textLess = [&](const CString& x, const CString& y) {
    return std::strcmp(static_cast<LPCSTR>(x), static_cast<LPCSTR>(y)) < 0;
  };
  auto before = [&](const SymbolListRow& x, const SymbolListRow& y) {
    return bNumeric ? x.adValue[c] < y.adValue[c] : textLess(x.astrText[c], y.astrText[c]);
  };
  if (nState == 1) return before(b, a);
  if (nState == 2) return before(a, b);
  return a.nIndex < b.nIndex;
}

// Repeated clicks on one column go through descending, ascending and data order, as the states 1,
// 2 and 0. Another column starts at descending whatever state it was left in. On the first click
// of all the column counts as the last sorted one, so its state moves from 0 to 1.
void CSymbolListGrid::ToggleSortState() {
  if (m_nSortColumn < 0 || m_nSortColumn >= kSortColumns) return;
  if (m_nLastSorted < 0) m_nLastSorted = m_nSortColumn;
  int& state = m_anColumnState[m_nSortColumn];
  if (m_nSortColumn == m_nLastSorted) {
    state = (state + 1) % 3;
  } else {
    m_nLastSorted = m_nSortColumn;
    state = 1;
  }
  m_nSortState = state;
}

// Only the click cycle starts over; the column and the state of the present sort are kept.
void CSymbolListGrid::ResetSortStates() {
  for (int& s : m_anColumnState) s = 0;
  m_nLastSorted = -1;
}

void CSymbolListGrid::SaveSort(int nKind) {
  auto* pChild = dynamic_cast<CTickChildWnd*>(GetParent());
  if (CTickModeData* pData = pChild ? pChild->GetModeData() : nullptr) pData->SetGridSort(m_nSortColumn, m_nSortState, nKind);
}

// Only reports the saved sort and does not apply it. Without mode data the answer is column -1 and
// state 0, which means no sort.
void CSymbolListGrid::LoadSort(int* pColumn, int* pState, int nKind) {
  auto* pChild = dynamic_cast<CTickChildWnd*>(GetParent());
  CTickModeData* pData = pChild ? pChild->GetModeData() : nullptr;
  int column = -1, state = 0;
  if (pData) pData->GetGridSort(column, state, nKind);
  if (pColumn) *pColumn = column;
  if (pState) *pState = state;
}

void CSymbolListGrid::SortRows() {
  if (m_rows.empty() || m_nSortColumn < 0 || m_nSortColumn >= kSortColumns) return;
  const int c = m_nSortColumn, state = m_nSortState;
  // The first record decides for the whole column, since a column holds the same field in each
  // record. State 0 is sorted too: that is how the data order comes back.
  const BOOL numeric = m_rows[0].anField[c] != 2;
  std::sort(m_rows.begin(), m_rows.end(),
            [&](const SymbolListRow& a, const SymbolListRow& b) { return CompareRows(a, b, c, numeric, state); });
  // The sort moves symbols to other positions, so the cursor has to be found again from its data
  // index.
  RelocateCursor();
  if (m_hWnd) Invalidate(FALSE);
}

// The values are refreshed first, so that the order matches the present quotes. The state moves on
// before it is saved, so the mode data holds what is then shown.
void CSymbolListGrid::SortByClickedColumn() {
  RefreshRowValues();
  ToggleSortState();
  SaveSort(m_nGridKind);
  SortRows();
}

// Sorts again with the present column and state, without moving the click cycle. SortRows returns
// early when no column is chosen, so the repaint is asked for here as well.
void CSymbolListGrid::Resort() {
  RefreshRowValues();
  SortRows();
  if (m_hWnd) Invalidate(FALSE);
}

// Moves the cursor row to where its symbol now stands and, when that is off the page, has the
// parent scroll there.
void CSymbolListGrid::RelocateCursor() {
  const int n = static_cast<int>(m_rows.size());
  if (n == 0 || m_nCursorIndex < 0 || m_nCursorIndex >= n) return;
  const int pos = FindDataIndex(m_nCursorIndex);
  if (pos < 0) return;
  const int page = std::max(1, m_hWnd ? GetRowsPerPage(0) : 1);
  // The cursor row counts from the list's start here, as the parent keeps it.
  m_nCursorRow = pos;
  if (pos >= m_nTopRow && pos <= m_nTopRow + page - 1) return;
  if (HasAlertMarks()) ClearAlertMarks();
  // Scrolls as little as needed: with 10 rows from top 0, position 14 gives top 5 and becomes the
  // last row; above the page, the position itself becomes the top.
  const int top = pos > m_nTopRow ? std::max(0, pos - page + 1) : pos;
  CWnd* pParent = GetParent();
  if (!pParent) return;
  NMHDR hdr{};
  hdr.hwndFrom = m_hWnd;
  hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  // The new position travels in the header's code field, and the parent knows the message by its
  // wParam. It hears of the cursor before it is asked to scroll.
  hdr.code = static_cast<UINT>(pos);
  pParent->SendMessage(WM_NOTIFY, kCursorMovedNotify, reinterpret_cast<LPARAM>(&hdr));
  pParent->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top), 0);
}

void CSymbolListGrid::OnLButtonUp(UINT nFlags, CPoint point) {
  // A caption let go over chooses the column the parent's sort takes.
  int col = -1;
  RECT rc;
  // The release counts only over the caption that was pressed, so sliding off it before letting go
  // changes nothing.
  if (m_bHeaderPressed && HitTestColumn(point.x, point.y, &col, &rc) && col == m_nPressedColumn) m_nSortColumn = col;
  CGridWndBase::OnLButtonUp(nFlags, point);
}

// The repeat count and the flags are packed back into the two words they came from, so the parent
// sees the message as Windows sent it. The base is not called, so the grid does not act on the key
// too.
void CSymbolListGrid::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The owner keeps the cursor and the page: the keys are its.
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

BOOL CSymbolListGrid::OnMouseWheel(UINT, short zDelta, CPoint) {
  CWnd* pParent = GetParent();
  if (!pParent) return FALSE;
  // One message scrolls one page whatever the size of the turn.
  pParent->SendMessage(WM_VSCROLL, zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP, 0);
  return TRUE;
}

CString CSymbolListGrid::BuildSymbolTip(int nPos) {
  CString tip;
  const int index = GetRowDataIndex(nPos);
  if (nPos < 0 || nPos >= m_nRowCount || index < 0 || index >= static_cast<int>(m_symbols.size())) return tip;
  CStockKey* pKey = m_pPool ? m_pPool->GetPoolStockKey(m_symbols[static_cast<size_t>(index)]) : nullptr;
  if (!pKey || !pKey->IsQuoteValid()) return tip;
  // The captions are the texts from 40102 on in this same order, so field 48, the fifth, takes
  // 40106. A field added or moved here needs its caption at the matching place.
  static const int kFields[9] = {1, 2, 3, 47, 48, 78, 79, 8, 9};
  for (int i = 0; i < 9; i++) {
    const int f = kFields[i];
    CString value;
    if (f == 1)
      value = m_symbols[static_cast<size_t>(index)];
    else if (f == 2)
      pKey->GetName(value);
    else
      pKey->GetFieldString(f, value);
    // The changes stay empty without a text; the others say there is none.
    if (value.IsEmpty() && f != 78 && f != 79) value = "--";
    tip.AppendFormat(LoadTickText(48200), LPCSTR(LoadTickText(40102 + static_cast<UINT>(i))), LPCSTR(value));
  }
  return tip;
}

void CSymbolListGrid::OnMouseMove(UINT nFlags, CPoint point) {
  int row = -1, col = -1;
  RECT cell{};
  // Stays empty unless the pointer is on a cell of field 1 or 2 in a filled row; the alert marks
  // and the link below accept only field 2.
  CRect want;
  if (HitTest(point.x, point.y, &row, &col, &cell) && row >= 0 &&
      (GetColumnField(col) == 1 || GetColumnField(col) == 2) && m_nTopRow + row < m_nRowCount)
    want = cell;
  // Over the caption row the caption under the pointer is lit; a name under it takes that away.
  int caption = -1;
  RECT rcCaption{};
  SetHoverCaption(HitTestColumn(point.x, point.y, &caption, &rcCaption) ? caption : -1);
  // Leave tracking is asked for once and then runs until OnMouseLeave. Without it a name or
  // caption would stay lit after the pointer has left the window.
  if (!m_bTrackingLeave) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    m_bTrackingLeave = ::TrackMouseEvent(&tme);
  }
  const BOOL nameCell = !want.IsRectEmpty() && GetColumnField(col) == 2;
  ILumoSymbolAlertMgr* mgr = nameCell && HasAlertMarks() && !IsMainFrameDisplayMode2(this) ? GetILumoSymbolAlertMgr() : nullptr;
  if (mgr) mgr->OnAlertIconMouse(0, m_hWnd, point, 0);
  // The name under the pointer is a link.
  SetHoverName(nameCell && IsPointOnName(point.x, point.y, cell, row) ? m_nTopRow + row : -1);
  CGridWndBase::OnMouseMove(nFlags, point);
}

// Each row gets its own id, 100 plus the row, so the tip changes when the pointer moves to another
// row. The text is left to the callback, so it is built only when a tip is really to be shown.
INT_PTR CSymbolListGrid::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  auto* self = const_cast<CSymbolListGrid*>(this);
  int row = -1, col = -1;
  RECT cell{};
  if (m_symbols.empty() || point.y < self->GetHeaderHeight() || self->GetRowsPerPage(0) < 1 ||
      !self->HitTest(point.x, point.y, &row, &col, &cell) || row < 0)
    return -1;
  const int field = self->GetColumnField(col);
  if ((field != 1 && field != 2) || m_nTopRow + row >= static_cast<int>(m_symbols.size())) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(100 + row);
    pTI->rect = cell;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return 100 + row;
}

BOOL CSymbolListGrid::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR || m_symbols.empty()) return FALSE;
  WidenTip(pNMHDR->hwndFrom);
  CString text;
  if (pNMHDR->idFrom >= 100) {
    // Turns the id back into a list position: with top row 20, id 103 is position 23.
    text = BuildSymbolTip(m_nTopRow + static_cast<int>(pNMHDR->idFrom) - 100);
    if (text.IsEmpty()) return FALSE;
    // On a mark of a symbol with alerts the manager's tip speaks, not the row's.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CString marked;
    ILumoSymbolAlertMgr* mgr = HasAlertMarks() ? GetILumoSymbolAlertMgr() : nullptr;
    if (mgr && IsPointOnAlertMark(point, marked) && mgr->HasSymbolAlerts(marked)) text.Empty();
  }
  // The text is handed over in members because the tip control reads it after this handler has
  // returned.
  FillTipText(pNMHDR, text, m_strTipA, m_strTipW, pResult);
  return TRUE;
}
