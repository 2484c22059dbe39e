/*
 * Row indexes, column widths and the scroll bar's stored position together decide what a table
 * shows, and the methods here keep the three in step. Layout sets the rectangles, UpdateScrollInfo
 * turns row count and body height into range and position, and UpdateColumnWidths measures the
 * rows that GetVisibleRange reads back from the bar, so the steps run in that order. Appended rows
 * take the same path through RepaintAppended, which then tries to paint as little as possible.
 * Derived classes supply texts, columns, row order and the final drawing through virtual methods.
 */
#include "TickHTTable.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "ModeData.h"
#include "PaneWnd.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TickScrollStep.h"
#include "ZephLog.h"

IMPLEMENT_DYNAMIC(CTickHTTableBase, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickHTTableBase, CTickChildWnd)
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CTickHTTableBase::~CTickHTTableBase() {
  // The tip may exist without a window when its creation failed, so the handle is tested before
  // the window is destroyed; the object itself is owned here and deleted either way.
  if (m_pTip) {
    if (m_pTip->GetSafeHwnd()) m_pTip->DestroyWindow();
    delete m_pTip;
    m_pTip = nullptr;
  }
}

BOOL CTickHTTableBase::IsEditingSystemPages() {
  // An unset hook counts as not editing.
  const auto& fn = GetPaneHooks().fnEditSystemPage;
  return fn && fn();
}

void CTickHTTableBase::DrawSystemPageNotice(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, SchemeColor(20));
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  pDC->DrawText(LoadTickText(40125), client, DT_CENTER | DT_NOPREFIX);
}

void CTickHTTableBase::LogRows(LPCSTR lpszClass, const CString& strDetail) {
  static CZephLog log;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  CString id;
  pKey->GetID(id);
  log(64).Write("%s - %s: %s, %d rows", lpszClass, LPCSTR(id), LPCSTR(strDetail), static_cast<int>(m_rows.size()));
}

int CTickHTTableBase::GetVisibleCount() const {
  // Row height is 0 until MeasureHeights has run; returning 0 avoids the division. A partly
  // visible row is not counted: a body of 105 pixels with rows of 20 gives 5.
  if (m_nRowH <= 0) return 0;
  return std::max(0, m_rcBody.Height() / m_nRowH);
}

// Zeroing the widths lets the next UpdateColumnWidths start afresh, so wide texts of the former
// rows no longer hold columns open. m_nLastRow keeps its old value until UpdateScrollInfo runs.
void CTickHTTableBase::ClearRows() {
  m_rows.clear();
  std::fill(std::begin(m_anWidth), std::end(m_anWidth), 0);
}

void CTickHTTableBase::MeasureHeights(CDC* pDC) {
  m_nHeaderH = GetCharHeight(pDC, 0, FALSE, TRUE);
  m_nRowH = std::max(GetCharHeight(pDC, 0, FALSE, FALSE), GetCharHeight(pDC, 1, FALSE, FALSE)) + 1;
}

BOOL CTickHTTableBase::GetScrollInfoNow(SCROLLINFO& si) {
  // Cleared first, so a caller that ignores the result reads zeros when there is no bar, the same
  // as a bar without a range.
  si = SCROLLINFO{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (!m_wndScrollBar.GetSafeHwnd()) return FALSE;
  m_wndScrollBar.GetScrollInfo(&si, SIF_ALL);
  return TRUE;
}

BOOL CTickHTTableBase::CreateTableControls(UINT nScrollBarID, UINT nOrderButtonID, BOOL bOrderVisible) {
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  const CRect none(0, 0, 0, 0);
  if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, nScrollBarID, style)) return FALSE;
  if (!m_btnOrder.Create("", WS_CHILD | (bOrderVisible ? WS_VISIBLE : 0) | WS_CLIPSIBLINGS | BS_CENTER, none, this,
                         nOrderButtonID))
    return FALSE;
  m_btnOrder.InitBitmap(kOrderBitmap, 16, 16);
  // Made last: if the bar or button fails, m_pTip stays null, which the destructor and
  // SyncOrderToggle both test for.
  m_pTip = new CZephToolTip;
  return m_pTip->Create(this);
}

void CTickHTTableBase::ResizeTable(UINT nType, int cx, int cy) {
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) {
    ShowScrollBar(FALSE);
    return;
  }
  // The order matters: RecalcLayout sets the body height that the scroll page is counted from, and
  // the widths are measured on the rows the new scroll position shows. Reason 4 takes the default
  // branch of UpdateScrollInfo.
  LayoutControls();
  RecalcLayout();
  UpdateScrollInfo(4);
  UpdateColumnWidths();
  InvalidateIfAlive();
}

void CTickHTTableBase::DrawHeaderTitles(CDC* pDC) {
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(OPAQUE);
  pDC->SetBkColor(SchemeColor(20));
  pDC->SetTextColor(SchemeColor(92));
  for (int i = 0, c = GetColumnCount(); i < c; i++) {
    CRect cell = GetCellRect(i, -1);
    // A column starting beyond the header's edge is skipped and one crossing it is cut there,
    // which keeps titles off the scroll bar.
    if (cell.left >= m_rcHeader.right) continue;
    cell.right = std::min(cell.right, m_rcHeader.right);
    const int field = GetColumnField(i);
    pDC->DrawText(FitCellText(pDC, GetColumnTitle(field), cell, FALSE), cell,
                  GetHeaderAlign(field) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}

void CTickHTTableBase::ShowScrollBar(BOOL bShow) {
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  const BOOL shown = (m_wndScrollBar.GetStyle() & WS_VISIBLE) != 0;
  if (shown != bShow) m_wndScrollBar.ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

// The body must be set before IsScrollNeeded is asked, since the visible count comes from its
// height. Narrowing for the bar changes widths only, so it cannot alter that answer. Both
// rectangles are rebuilt from rcTable on each call, so the 16 pixels are not taken off twice. A
// table lower than the header gets an empty body, and an empty rcOrder hides the order button.
void CTickHTTableBase::PlaceHeaderAndBody(const CRect& rcTable, int nBarTop, int nBarBottom, const CRect& rcOrder) {
  m_rcTable = rcTable;
  m_rcHeader.SetRect(rcTable.left, rcTable.top, rcTable.right, std::min(rcTable.bottom, rcTable.top + m_nHeaderH));
  m_rcBody.SetRect(rcTable.left, m_rcHeader.bottom, rcTable.right, std::max<int>(rcTable.bottom, m_rcHeader.bottom));
  if (m_wndScrollBar.GetSafeHwnd())
    m_wndScrollBar.MoveWindow(rcTable.right - 16, nBarTop, 16, std::max(0, nBarBottom - nBarTop), FALSE);
  if (m_btnOrder.GetSafeHwnd()) {
    if (rcOrder.IsRectEmpty()) {
      m_btnOrder.MoveWindow(0, 0, 0, 0, FALSE);
      m_btnOrder.ShowWindow(SW_HIDE);
    } else {
      m_btnOrder.MoveWindow(rcOrder, FALSE);
      m_btnOrder.ShowWindow(SW_SHOWNA);
    }
  }
  const BOOL show = CanShowScrollBar() && IsScrollNeeded() && !IsMainFrameDisplayMode2(this);
  ShowScrollBar(show);
  if (show) {
    m_rcHeader.right = std::max(m_rcHeader.left, m_rcHeader.right - 16);
    m_rcBody.right = std::max(m_rcBody.left, m_rcBody.right - 16);
  }
}

// Positions count rows from the top of the view, whichever way the ticks are ordered. With 100
// rows and a page of 20, last is 99 and end is 80, the position showing the final page. Reasons 1
// and 5 jump to the newest tick; 6 keeps the place unless the view was at either end, then does
// the same; other reasons keep the place, but a view at the end stays at the end.
void CTickHTTableBase::UpdateScrollInfo(int nReason) {
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  const int last = static_cast<int>(m_rows.size()) - 1, page = GetVisibleCount(), end = last - page + 1;
  const BOOL newest = IsNewestFirst();
  SCROLLINFO old;
  GetScrollInfoNow(old);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (IsScrollNeeded() && page > 0) {
    // A bar without a range has maximum and page both 0; this tells a first fill from a view the
    // user has placed.
    const BOOL hadRange = old.nMax > 0 || old.nPage > 0;
    const BOOL atEnd = old.nPos + static_cast<int>(old.nPage) == old.nMax + 1;
    int pos = 0;
    switch (nReason) {
      case 1:
      case 5: pos = newest ? 0 : end; break;
      case 6:
        if (old.nPos == 0 || atEnd)
          pos = newest || end < 0 ? 0 : end;
        else
          pos = std::min(old.nPos, end);
        break;
      default:
        if (hadRange && !atEnd)
          pos = std::min(old.nPos, end);
        else if (!hadRange && newest)
          pos = 0;
        else
          pos = std::max(end, 0);
        break;
    }
    si.nMin = 0;
    si.nMax = std::max(last, 0);
    si.nPage = static_cast<UINT>(page);
    si.nPos = std::max(0, pos);
  }
  // When no scrolling is needed si still holds zeros, which clears range and page; GetVisibleRange
  // and RepaintAppended recognise that state.
  m_wndScrollBar.SetScrollInfo(&si, TRUE);
  ShowScrollBar(CanShowScrollBar() && IsScrollNeeded() && !IsMainFrameDisplayMode2(this));
  // RepaintAppended compares against this value, so it must copy it before calling here.
  m_nLastRow = last;
}

// Results are indexes into m_rows, and nFirst is the larger one when newest comes first. With 100
// rows and a page of 20, position 0 gives 99 to 80 newest first, but 0 to 19 oldest first. Without
// bScroll the whole list is returned.
void CTickHTTableBase::GetVisibleRange(BOOL bScroll, int& nFirst, int& nLast) const {
  nFirst = nLast = -1;
  const int last = static_cast<int>(m_rows.size()) - 1;
  if (last < 0) return;
  const BOOL newest = IsNewestFirst();
  if (!bScroll) {
    nFirst = newest ? last : 0;
    nLast = newest ? 0 : last;
    return;
  }
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  const_cast<CFlatScrollbar&>(m_wndScrollBar).GetScrollInfo(&si, SIF_ALL);
  const int page = static_cast<int>(si.nPage);
  if (si.nMax == 0 && page == 0) return;
  if (newest) {
    nFirst = page <= 1 ? 0 : std::max(last - si.nPos, page - 1);
    nFirst = std::min(nFirst, last);
    nLast = std::max(nFirst - page + 1, 0);
  } else {
    nFirst = std::max(si.nPos, 0);
    nLast = std::min(si.nPos + page - 1, last);
  }
}

// Measures titles and visible cells, and returns TRUE when a stored width changed, which means
// header and body must both be repainted. The column count is capped to fit the local arrays.
BOOL CTickHTTableBase::UpdateColumnWidths() {
  const int c = std::min(GetColumnCount(), static_cast<int>(kMaxColumns));
  if (c <= 0 || !m_hWnd || !GetModeData()) return FALSE;
  CClientDC dc(this);
  const int share = UsesMinimumShare() ? std::max(0, m_rcBody.Width() / c) : 0;
  int h[kMaxColumns] = {}, d[kMaxColumns] = {};
  for (int i = 0; i < c; i++) {
    h[i] = std::max(GetTextWidth(&dc, 0, GetColumnTitle(GetColumnField(i)), FALSE), share);
    d[i] = share;
  }
  int first = -1, last = -1;
  GetVisibleRange(IsScrollNeeded(), first, last);
  if (first >= 0) {
    // The range may run downwards, so the loop steps either way and leaves after handling the last
    // row.
    const int step = first <= last ? 1 : -1;
    for (int r = first;; r += step) {
      for (int i = 0; i < c; i++) {
        int role = 1;
        const CString text = GetCellText(r, GetColumnField(i), role);
        if (!text.IsEmpty()) d[i] = std::max(d[i], GetTextWidthCached(&dc, role, text, FALSE));
      }
      if (r == last) break;
    }
  }
  // The flags cover the whole set of columns, not one. If titles and cells both differ from the
  // stored widths, each width becomes the larger of the two; if one side differs, stored widths
  // can only grow. For a single column stored at 60 with title 40 and cells 60, it stays 60; cells
  // of 66 make it 66.
  BOOL hDiff = FALSE, dDiff = FALSE;
  for (int i = 0; i < c; i++) {
    hDiff = hDiff || h[i] != m_anWidth[i];
    dDiff = dDiff || d[i] != m_anWidth[i];
  }
  BOOL changed = FALSE;
  for (int i = 0; i < c; i++) {
    int w = m_anWidth[i];
    if (hDiff && dDiff)
      w = std::max(h[i], d[i]);
    else if (hDiff)
      w = std::max(w, h[i]);
    else if (dDiff)
      w = std::max(w, d[i]);
    changed = changed || w != m_anWidth[i];
    m_anWidth[i] = w;
  }
  return changed;
}

int CTickHTTableBase::GetColumnGap() const {
  const int c = std::min(GetColumnCount(), static_cast<int>(kMaxColumns));
  if (c < 2) return 0;
  int sum = 0;
  for (int i = 0; i < c; i++) sum += m_anWidth[i];
  // Spare width is shared between the columns: a body of 400 with five columns totalling 300 gives
  // gaps of 25. With ClampsGapToTen the gap stays at least 10 even if the columns then run past
  // the body.
  const int g = (m_rcBody.Width() - sum) / (c - 1);
  if (ClampsGapToTen()) return std::clamp(g, 10, 70);
  return g <= 0 ? 0 : std::min(g, 70);
}

CRect CTickHTTableBase::GetCellRect(int i, int r) const {
  const int c = std::min(GetColumnCount(), static_cast<int>(kMaxColumns));
  if (i < 0 || i >= c) return CRect();
  if (r >= GetVisibleCount()) return CRect();
  const int gap = GetColumnGap();
  int sum = 0;
  for (int k = 0; k < c; k++) sum += m_anWidth[k];
  // Capped gaps can leave space over, and the columns are then centred: three columns totalling
  // 100 in a body of 400 get gaps of 70, total 240, and start 80 pixels in. A total that doesn't
  // fit starts at the left edge.
  const int total = sum + (c - 1) * gap, width = m_rcBody.Width();
  int x = m_rcBody.left + (total < width ? (width - total) / 2 : 0);
  for (int k = 0; k < i; k++) x += m_anWidth[k] + gap;
  if (r < 0) return CRect(x, m_rcHeader.top, x + m_anWidth[i], m_rcHeader.bottom);
  const int y = m_rcBody.top + r * m_nRowH;
  return CRect(x, y + 1, x + m_anWidth[i], y + m_nRowH - 1);
}

// Measures with the font selected in pDC, so the caller must select it first. For a text of 50 and
// a sample of 20, a cell of 30 returns the text unchanged, leaving the ellipsis to DrawText, while
// a cell of 15 gets the replacement text.
CString CTickHTTableBase::FitCellText(CDC* pDC, const CString& strText, const CRect& rc, BOOL bNumeric) {
  if (strText.IsEmpty()) return strText;
  const int tw = pDC->GetTextExtent(strText).cx;
  if (tw <= rc.Width()) return strText;
  const int sample = pDC->GetTextExtent(CString(bNumeric ? "9..." : "國...")).cx;
  return NeedsShortText(rc.Width(), tw, sample) ? LoadTickText(39123) : strText;
}

void CTickHTTableBase::PaintNow(const CRect& rc) {
  if (!m_hWnd || rc.IsRectEmpty()) return;
  m_rcLastBand = rc;
  // UpdateWindow paints before returning, so the rows must already be in their final state.
  InvalidateRect(rc, FALSE);
  UpdateWindow();
}

void CTickHTTableBase::RepaintAppended() {
  if (!m_hWnd) return;
  const int before = m_nLastRow;
  m_nLastShift = 0;
  m_rcLastBand.SetRectEmpty();
  const BOOL newest = IsNewestFirst();
  if (IsScrollNeeded()) {
    SCROLLINFO old;
    // Read before UpdateScrollInfo overwrites it; whether the view was following the newest tick
    // can be told only from the old position. With last row 99, page 20 and position 80, 80 + 20
    // equals 99 + 1, so it was.
    GetScrollInfoNow(old);
    const int oldPage = static_cast<int>(old.nPage);
    const BOOL followed = old.nPos + oldPage == before + 1 || (newest && old.nPos == 0);
    const BOOL empty = old.nPos == 0 && oldPage == 0;
    UpdateScrollInfo(3);
    RecalcLayout();
    if (ChecksSplitOnAppend() && GetPageSplitState()) {
      SetPaneUpdatePending(TRUE);
      return;
    }
    CRect client;
    GetClientRect(&client);
    // New widths move the header too, and a bar that had no range before has just appeared, so the
    // whole client area is painted.
    if (UpdateColumnWidths() || empty) {
      PaintNow(client);
      return;
    }
    if (!followed) return;
    const int k = m_nLastRow - before;
    const int page = GetVisibleCount();
    // Nearly the whole page is new, so moving the old pixels would save little.
    if (k >= oldPage - 1) {
      InvalidateRect(m_rcBody, FALSE);
      return;
    }
    const CRect rows(m_rcBody.left, m_rcBody.top, m_rcBody.right, m_rcBody.top + page * m_nRowH);
    if (k <= 0) {
      // The row at the end of the view changed.
      const int r = newest ? 0 : page - 1;
      PaintNow(CRect(rows.left, rows.top + r * m_nRowH, rows.right, rows.top + (r + 1) * m_nRowH));
      return;
    }
    // The existing pixels move first, then the uncovered part is painted: two new rows of 18
    // pixels shift the body by 36, down for newest first and up otherwise.
    m_nLastShift = k * m_nRowH;
    ::ScrollWindow(m_hWnd, 0, newest ? m_nLastShift : -m_nLastShift, &rows, &rows);
    if (newest)
      PaintNow(rows);
    else
      PaintNow(CRect(rows.left, rows.bottom - m_nLastShift, rows.right, rows.bottom));
    return;
  }
  UpdateScrollInfo(3);
  if (ChecksSplitOnAppend() && GetPageSplitState()) {
    SetPaneUpdatePending(TRUE);
    return;
  }
  if (UpdateColumnWidths()) {
    InvalidateIfAlive();
    return;
  }
  CRect band = m_rcBody;
  // Starts at the former last row, not after it, so a change to that row is painted as well. With
  // before at 4 and rows of 18, the band begins 72 pixels into the body.
  if (!newest && before >= 0) band.top = std::min<int>(band.bottom, m_rcBody.top + before * m_nRowH);
  PaintNow(band);
}

// The stored setting is the source and m_bNewestFirst a copy of it; the pane's data is preferred
// to the window's own. The button is checked for oldest first. Scroll range and rows are not
// touched here, so a caller that flips the order has to refresh them.
void CTickHTTableBase::SyncOrderToggle(BOOL bFlip, BOOL bMarkPage, UINT nTipOldest, UINT nTipNewest) {
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  CTickModeData* pData = pPane ? pPane->GetTickModeData() : GetModeData();
  if (!pData) return;
  if (bFlip) pData->SetHTToggle(pData->GetHTToggle() ? 0 : 1);
  m_bNewestFirst = pData->GetHTToggle() != 0;
  if (m_btnOrder.GetSafeHwnd()) {
    m_btnOrder.SetCheck(m_bNewestFirst ? 0 : 1);
    m_btnOrder.Invalidate(FALSE);
  }
  if (m_pTip && m_pTip->GetSafeHwnd() && m_btnOrder.GetSafeHwnd())
    m_pTip->AddWindowTool(&m_btnOrder, LoadTickText(m_bNewestFirst ? nTipNewest : nTipOldest));
  if (bMarkPage && pPane) pPane->SetDocModified(1, 0, 0);
}

void CTickHTTableBase::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!CanShowScrollBar()) return;
  // A page keeps its edge row in view; the thumb's place is the track position.
  TickScrollRule rule;
  rule.bPageLessOne = rule.bThumbFromTrack = TRUE;
  if (!StepScrollBar(m_wndScrollBar, nSBCode, nPos, rule)) return;
  // Rows scrolled into view may hold wider texts, so widths are measured again before painting; if
  // none changed, the body alone is enough.
  if (UpdateColumnWidths())
    InvalidateIfAlive();
  else
    PaintNow(m_rcBody);
}

void CTickHTTableBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!SendScrollKey(this, m_wndScrollBar, nChar)) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTickHTTableBase::PrintControls(CDC* pDC, int nScale) {
  const int scale = std::max(1, nScale);
  if (m_btnOrder.GetSafeHwnd() && (m_btnOrder.GetStyle() & WS_VISIBLE)) {
    CRect r;
    m_btnOrder.GetWindowRect(&r);
    ScreenToClient(&r);
    if (!r.IsRectEmpty()) m_btnOrder.Printing(pDC);
  }
  if (!m_wndScrollBar.GetSafeHwnd() || !IsScrollNeeded() || !CanShowScrollBar()) return;
  CClientDC dc(this);
  // No bar is printed when the body cannot hold even one line of text.
  if (m_rcBody.Height() < GetCharHeight(&dc, 1, FALSE, FALSE)) return;
  CRect bar;
  m_wndScrollBar.GetWindowRect(&bar);
  ScreenToClient(&bar);
  const int x = std::max(bar.right - 16, bar.left);
  // Window coordinates are multiplied into the printing scale: a bar ending at 400 with scale 2 is
  // printed from 768 to 800.
  m_wndScrollBar.Printing(pDC, CRect(x * scale, bar.top * scale, (x + 16) * scale, bar.bottom * scale));
}
