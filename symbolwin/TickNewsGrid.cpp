/*
 * Shows the window's merged news store as scrolling rows and turns mouse input and commands into
 * scrolling, selecting and opening. News is read through Store() at each use; the grid itself
 * keeps item indexes for the top, selected and hot items, and row r shows item m_nTop + r. Because
 * indexes shift when the store changes, copies of the top and selected entries are remembered, and
 * Refind looks them up again. Painting and hit-testing are tied together: DrawCell records the
 * areas it painted, and OnMouseMove finds the hot item in them.
 */
#include "TickNewsGrid.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DbcsText.h"
#include "NewsCage.h"
#include "StockNewsList.h"
#include "TickNewsWnd.h"

// One set for the whole program, built on the first call. The reference is writable, so the
// functions are installed through it; OpenItem skips one that is empty.
TickNewsHooks& GetTickNewsHooks() {
  static TickNewsHooks hooks;
  return hooks;
}

BEGIN_MESSAGE_MAP(CTickNewsGrid, CGridWndBase)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// Stops at a terminator or after n bytes, so a field filled to its last byte needs no terminator.
CString FieldText(const char* p, size_t n) {
  CString s(p, static_cast<int>(strnlen(p, n)));
  s.TrimRight(' ');
  return s;
}

}  // namespace

// ---- the store through the window

const CSymbolNewsList* CTickNewsGrid::Store() const { return m_pOwner ? m_pOwner->GetStore() : nullptr; }

int CTickNewsGrid::Count() const {
  const CSymbolNewsList* p = Store();
  return p ? p->GetCount() : 0;
}

int CTickNewsGrid::ItemsFromTop() const { return Store() ? std::max(0, Count() - m_nTop) : 0; }

CFont* CTickNewsGrid::Font() const { return m_pOwner ? m_pOwner->GetGridFont() : nullptr; }

COLORREF CTickNewsGrid::Color(int n) const {
  return m_pColorScheme ? m_pColorScheme->GetColor(n) : (n == 21 || n == 202 ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

// At least 1, so that paging still moves when no whole row fits.
int CTickNewsGrid::Page() { return std::max(1, GetRowsPerPage(0)); }

// ---- texts

CString CTickNewsGrid::TimeText(LPCSTR lpszDate, LPCSTR lpszTime) {
  char text[] = "--/-- --:--";
  const CString d = lpszDate ? lpszDate : "", t = lpszTime ? lpszTime : "";
  auto put = [&text](const CString& from, int at, int to) {
    if (at < from.GetLength() && from[at] >= '0' && from[at] <= '9') text[to] = from[at];
  };
  // Characters 4-7 of the date are month and day, 0-3 of the time hour and minute: 20240305 and
  // 0930 give "03/05 09:30".
  put(d, 4, 0);
  put(d, 5, 1);
  put(d, 6, 3);
  put(d, 7, 4);
  put(t, 0, 6);
  put(t, 1, 7);
  put(t, 2, 9);
  put(t, 3, 10);
  return text;
}

CString CTickNewsGrid::GetTipText(int nItem) const {
  const CSymbolNewsList* pStore = Store();
  const SymbolNewsEntry* e = pStore ? pStore->GetAt(nItem) : nullptr;
  if (!e) return CString();
  CString tip = TimeText(FieldText(e->date, sizeof e->date), FieldText(e->time, sizeof e->time)) + " " +
                FieldText(e->title, sizeof e->title);
  tip.TrimRight(' ');
  return LeftWholeChars(tip, kTipBytes);
}

// ---- state

void CTickNewsGrid::Reset() {
  m_nTop = 0;
  m_nSelected = 0;
  m_nHot = -1;
  ForgetRemembered();
}

void CTickNewsGrid::RememberTop() {
  const CSymbolNewsList* p = Store();
  // At the top nothing is kept: items arriving above show at once.
  m_bHasTopKey = p && m_nTop > 0 && p->GetEntry(m_nTop, &m_topKey);
}

// Unlike the top, the selection is remembered at item 0 as well: when two items arrive above it,
// Refind moves the selection to 2 while the view stays at the top.
void CTickNewsGrid::RememberSelected() {
  const CSymbolNewsList* p = Store();
  m_bHasSelKey = p && p->GetEntry(m_nSelected, &m_selKey);
}

// Neither clamps nor repaints; Relayout does both.
void CTickNewsGrid::Refind() {
  const CSymbolNewsList* p = Store();
  const int sel = p && m_bHasSelKey ? p->FindEntry(&m_selKey) : -1;
  const int top = p && m_bHasTopKey ? p->FindEntry(&m_topKey) : -1;
  m_nSelected = std::max(0, sel);
  m_nTop = std::max(0, top);
}

void CTickNewsGrid::ClampTop() {
  // 50 items on 20 rows allow a top of at most 30; fewer items than rows allow only 0.
  const int maxTop = std::max(0, Count() - GetRowsPerPage(0));
  if (m_nTop > maxTop) m_nTop = maxTop;
  if (m_nTop < 0) m_nTop = 0;
}

void CTickNewsGrid::MeasureRowHeight() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  CFont* pFont = Font();
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  m_nFixedTextHeight = dc.GetTextExtent("國", 2).cy;
  if (pOld) dc.SelectObject(pOld);
}

// Leaves one empty rectangle per visible row. An empty one contains no point, so a row cannot
// become hot until it is painted again.
void CTickNewsGrid::ClearRowRects() {
  const size_t rows = m_hWnd ? static_cast<size_t>(std::max(0, GetRowsPerPage(0))) : 0;
  for (auto* v : {&m_rcMark, &m_rcTime, &m_rcTitle}) v->assign(rows, CRect());
}

void CTickNewsGrid::Relayout() {
  // The height is measured before the two steps that ask for the rows per page.
  MeasureRowHeight();
  ClampTop();
  ClearRowRects();
  if (m_hWnd) Invalidate(FALSE);
}

void CTickNewsGrid::InvalidateItem(int nItem) {
  CRect rc;
  // Items above the view are skipped, and so is -1, which stands for no hot item.
  if (m_hWnd && nItem >= m_nTop && GetRowRect(nItem - m_nTop, &rc)) {
    CRect client;
    GetClientRect(&client);
    rc.left = client.left;
    rc.right = client.right;
    InvalidateRect(&rc, FALSE);
  }
}

void CTickNewsGrid::SetTopAndSelection(int nTop, int nSelected) {
  // A new top shifts every row, so the whole window is repainted; a new selection alone touches
  // just its old and new rows.
  if (nTop != m_nTop) {
    m_nTop = nTop;
    m_nSelected = nSelected;
    RememberTop();
    RememberSelected();
    if (m_hWnd) Invalidate(FALSE);
    return;
  }
  if (nSelected != m_nSelected) {
    InvalidateItem(m_nSelected);
    m_nSelected = nSelected;
    RememberSelected();
    InvalidateItem(m_nSelected);
  }
}

// ---- navigation

BOOL CTickNewsGrid::Navigate(int nCommand, int nValue) {
  // The commands work on copies of top and selection, which are applied together at the end. The
  // select commands move the selection; the plain scroll commands leave it even where it goes out
  // of view.
  const int count = Count(), page = Page();
  const int maxTop = std::max(0, count - page);
  const int last = std::max(0, count - 1);
  int top = m_nTop, sel = m_nSelected;
  switch (nCommand) {
    case kCmdUp:
      if (sel > 0) sel--;
      if (sel < top) top = sel;
      break;
    case kCmdDown:
      if (sel < last) sel++;
      // With 10 rows, top 0 and selection 9, one step down selects 10 and moves the top to 1.
      if (sel >= top + page) top = sel - page + 1;
      break;
    case kCmdPageUpSelect:
      top = std::max(0, top - page);
      sel = std::max(0, sel - page);
      break;
    case kCmdPageDownSelect:
      // With 25 items and 10 rows maxTop is 15: from top 0 the first page goes to 10, the next one
      // ends at 15 with item 24 selected.
      if (top + page >= maxTop) {
        top = maxTop;
        sel = last;
      } else {
        top += page;
        sel = std::min(last, sel + page);
      }
      break;
    case kCmdPageUp:
      top = std::max(0, top - page);
      break;
    case kCmdPageDown:
      top = std::min(maxTop, top + page);
      break;
    case kCmdLineUp:
      top = std::max(0, top - 1);
      break;
    case kCmdLineDown:
      top = std::min(maxTop, top + 1);
      break;
    case kCmdScrollTo:
      if (nValue >= 0) top = std::min(maxTop, nValue);
      break;
    case kCmdTop:
      top = 0;
      break;
    case kCmdEnd:
      top = maxTop;
      break;
    case kCmdOpen:
      // The selection is checked against the count, as the store may have become shorter since it
      // was made.
      if (count > 0 && m_nSelected < count) OpenItem(m_nSelected);
      return TRUE;
    default:
      return TRUE;
  }
  SetTopAndSelection(top, sel);
  return TRUE;
}

// ---- opening

BOOL CTickNewsGrid::OpenItem(int nItem) {
  // TRUE means that the item's record was found, even if no hook is set to show it.
  const CSymbolNewsList* pStore = Store();
  const SymbolNewsEntry* e = pStore ? pStore->GetAt(nItem) : nullptr;
  if (!e || !m_pOwner) return FALSE;
  const TickNewsHooks& hooks = GetTickNewsHooks();
  if (e->source == 0) {
    CNewsHeadlineList* pList = m_pOwner->GetHeadlineList();
    if (!pList) return FALSE;
    // The headlines lead the store in the list's order; an item whose place
    // moved is found by its provider, date, time and title.
    auto same = [&](int i) {
      const NewsHeadlineRec* r = pList->GetAt(i);
      return r && SymbolNewsEntry::FromHeadline(*r).IsSame(*e);
    };
    // The same index is tried first; only if another headline stands there is the whole list
    // searched.
    int at = same(nItem) ? nItem : -1;
    for (int i = 0; at < 0 && i < pList->GetCount(); i++)
      if (same(i)) at = i;
    NewsHeadlineRec rec{};
    if (at < 0 || !pList->GetHeadline(at, rec)) return FALSE;
    // rec is a local copy, so a hook that needs it after the call has to copy it.
    if (hooks.fnShowNotice) hooks.fnShowNotice(this, rec);
    return TRUE;
  }
  if (e->source == 1) {
    CStockNewsList* pList = m_pOwner->GetStockNewsList();
    StockNewsRec rec{};
    const int offset = pStore->GetListOffset();
    // The stock news follow the headlines in the store: with offset 12, item 15 is entry 3 of
    // their own list.
    if (!pList || offset < 0 || !pList->GetHeadline(nItem - offset, rec)) return FALSE;
    if (hooks.fnShowNewsNotice) hooks.fnShowNewsNotice(this, rec);
    return TRUE;
  }
  return FALSE;
}

// ---- drawing

void CTickNewsGrid::DrawBackground(CDC* pDC, RECT* pRect) {
  if (pDC && pRect) pDC->FillSolidRect(pRect, Color(20));
}

void CTickNewsGrid::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (nRow < 0 || !pRowRect || !pDC) return;
  // A row beyond those counted by ClearRowRects can be drawn too, so the areas grow as needed.
  if (static_cast<int>(m_rcTime.size()) <= nRow)
    for (auto* v : {&m_rcMark, &m_rcTime, &m_rcTitle}) v->resize(size_t(nRow + 1));
  const size_t r = static_cast<size_t>(nRow);
  m_rcMark[r].SetRectEmpty();
  m_rcTime[r].SetRectEmpty();
  m_rcTitle[r].SetRectEmpty();
  const int item = m_nTop + nRow;
  if (item >= Count()) {
    pDC->FillSolidRect(pRowRect, Color(20));
    return;
  }
  // Stripes go by item, not by row, so they move along when the list scrolls. The fill comes
  // before the cells, whose text is drawn transparent.
  pDC->FillSolidRect(pRowRect, Color(item == m_nSelected ? 35 : item % 2 ? 59 : 58));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CTickNewsGrid::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  const CSymbolNewsList* pStore = Store();
  const int item = m_nTop + nRow;
  const SymbolNewsEntry* e = pStore ? pStore->GetAt(item) : nullptr;
  if (!pCellRect || !pDC || !e || nRow < 0 || size_t(nRow) >= m_rcTime.size()) return;
  const bool hot = item == m_nHot;
  CFont* pFont = Font();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(hot ? 202 : 21));
  CRect rc(*pCellRect);
  const CString title = FieldText(e->title, sizeof e->title);
  switch (nCol) {
    case kColMark:
      if (item == m_nSelected) pDC->DrawText(">>", 2, &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      // Kept empty, so the marker column does not make an item hot.
      m_rcMark[size_t(nRow)].SetRectEmpty();
      break;
    case kColTime: {
      const CString text = TimeText(FieldText(e->date, sizeof e->date), FieldText(e->time, sizeof e->time));
      pDC->DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      if (hot && !title.IsEmpty()) pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, Color(21));
      m_rcTime[size_t(nRow)] = rc;
      break;
    }
    case kColTitle: {
      pDC->DrawText(title, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      // The title's area is only as wide as its text, at most the cell: 120 pixels of text in a
      // cell of 200 give 120. The font must still be selected here, as the extent depends on it.
      const int w = std::min<int>(rc.Width(), pDC->GetTextExtent(title).cx);
      if (hot && w > 0) pDC->FillSolidRect(rc.left, rc.bottom - 1, w, 1, Color(21));
      m_rcTitle[size_t(nRow)] = CRect(rc.left, rc.top, rc.left + w, rc.bottom);
      break;
    }
    default:
      break;
  }
  if (pOld) pDC->SelectObject(pOld);
}

// ---- window

int CTickNewsGrid::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CGridWndBase::OnCreate(lpCreateStruct) == -1) return -1;
  EnableToolTips(TRUE);
  return 0;
}

void CTickNewsGrid::OnSize(UINT nType, int cx, int cy) {
  CGridWndBase::OnSize(nType, cx, cy);
  // A minimised or empty window keeps its top and hit areas.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  ClearRowRects();
  ClampTop();
}

void CTickNewsGrid::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows reports a leave once per request, so the flag cleared in OnMouseLeave makes the next
  // move ask again.
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    m_bTracking = ::TrackMouseEvent(&tme);
  }
  int hot = -1;
  for (size_t r = 0; hot < 0 && r < m_rcTime.size(); r++)
    if (m_rcMark[r].PtInRect(point) || m_rcTime[r].PtInRect(point) || m_rcTitle[r].PtInRect(point))
      hot = m_nTop + static_cast<int>(r);
  if (hot != m_nHot) {
    InvalidateItem(m_nHot);
    m_nHot = hot;
    InvalidateItem(m_nHot);
    UpdateWindow();
  }
  CGridWndBase::OnMouseMove(nFlags, point);
}

void CTickNewsGrid::OnMouseLeave() {
  m_bTracking = FALSE;
  if (m_nHot < 0) return;
  InvalidateItem(m_nHot);
  m_nHot = -1;
}

void CTickNewsGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  const int rowH = GetRowHeight();
  CRect header;
  GetHeaderRect(&header);
  const int left = m_aColumns[kColMark].rcHeader.left, right = m_aColumns[m_nColumnCount - 1].rcHeader.right;
  // With the header ending at 20 and rows of 18, y = 60 falls in row 2; a click in the header
  // gives -1.
  const int row = rowH > 0 && point.y >= header.bottom ? (point.y - header.bottom) / rowH : -1;
  if (m_nColumnCount > 0 && row >= 0 && row < GetRowsPerPage(0) && point.x >= left && point.x < right &&
      row < Count() - m_nTop) {
    InvalidateItem(m_nSelected);
    m_nSelected = m_nTop + row;
    InvalidateItem(m_nSelected);
    // Paints the new selection before OpenItem hands control to a hook.
    UpdateWindow();
    RememberSelected();
    OpenItem(m_nSelected);
  }
  CGridWndBase::OnLButtonDown(nFlags, point);
}

INT_PTR CTickNewsGrid::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  auto* self = const_cast<CTickNewsGrid*>(this);
  if (!pTI) return -1;
  for (int r = 0; r < static_cast<int>(m_rcTime.size()); r++) {
    CRect rc;
    if (!self->GetRowRect(r, &rc) || !rc.PtInRect(point)) continue;
    const CString tip = GetTipText(m_nTop + r);
    if (tip.IsEmpty()) return -1;
    pTI->hwnd = m_hWnd;
    // Item index plus 1 keeps the id above 0 and different for each item, so the tip changes from
    // row to row.
    pTI->uId = static_cast<UINT_PTR>(m_nTop + r + 1);
    pTI->rect = rc;
    // MFC releases this text with free, so it has to come from malloc; the local string would be
    // gone by then.
    pTI->lpszText = static_cast<LPSTR>(malloc(size_t(tip.GetLength()) + 1));
    if (pTI->lpszText) memcpy(pTI->lpszText, static_cast<LPCSTR>(tip), size_t(tip.GetLength()) + 1);
    return static_cast<INT_PTR>(pTI->uId);
  }
  return -1;
}
