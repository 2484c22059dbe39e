/*
 * Paints one row of quote fields under their titles for a symbol of type 6, and a bare background
 * for other types. LoadColumns picks the field list from the key; Remeasure then raises the widths
 * in m_anWidth to fit titles and values, and GetColumnRect turns them into rectangles afresh at
 * paint time. GetValueCell supplies both the measured and the drawn text, so the two agree. A data
 * notice is first matched to the symbol, then measured and repainted. Since measuring can only
 * widen a column, the symbol, font and reload handlers zero the widths first.
 */
#include "TickDerivedOrdersWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "NotifySymbol.h"
#include "NumFormat.h"
#include "QuoteCellText.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTickDerivedOrdersWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickDerivedOrdersWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// Row 0: every symbol type but 6 (no columns); row 1: a future.
struct ColumnRow {
  int fields[CTickDerivedOrdersWnd::kMaxColumns];
  int count;
};
constexpr ColumnRow kColumnRows[2] = {{{0, 0, 0, 0, 0, 0, 0}, 0}, {{194, 193, 195, 196, 0, 0, 0}, 4}};

bool IsPriceField(int field) { return field == 193 || field == 195; }

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

BOOL CTickDerivedOrdersWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickDerivedOrdersWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_nStyle = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  // The bar starts with no size and ResetScrollBar hides it at once; if it cannot be made, -1
  // makes the window's own creation fail.
  if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID, m_nStyle))
    return -1;
  ResetScrollBar(0);
  return 0;
}

int CTickDerivedOrdersWnd::GetColumnField(int i) const {
  return i >= 0 && i < m_nColumns ? kColumnRows[m_nRow].fields[i] : 0;
}

// Without a key row 0 is chosen, so the column count is 0 and the measuring and drawing loops have
// nothing to do. Call it before Remeasure, which depends on the count.
void CTickDerivedOrdersWnd::LoadColumns() {
  CStockKey* pKey = GetStockKey();
  m_nRow = pKey && pKey->GetSymbolType() == 6 ? 1 : 0;
  m_nColumns = kColumnRows[m_nRow].count;
}

CString CTickDerivedOrdersWnd::GetColumnTitle(int nField) {
  switch (nField) {
    case 194: return LoadTickText(39142);
    case 193: return LoadTickText(39143);
    case 195: return LoadTickText(39144);
    case 196: return LoadTickText(39145);
    default: return CString();
  }
}

// Both 0 and kNoValue leave "--", so a field whose value is 0 reads as empty.
void CTickDerivedOrdersWnd::GetValueCell(int nField, CString& strText, int& nText, int& nBack) {
  strText = "--";
  nText = 27;
  nBack = 20;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  CString raw;
  const int v = pKey->GetFieldString(nField, raw);
  const bool none = v == 0 || v == kNoValue;
  if (!none) {
    if (IsPriceField(nField)) {
      strText = raw;
    } else {
      // Emptied so that a formatter that writes nothing can be noticed, and the key's raw string
      // takes its place.
      strText.Empty();
      FormatKeyFieldValue(pKey, &strText, v, nField);
      if (strText.IsEmpty()) strText = raw;
    }
  }
  if (IsPriceField(nField))
    GetPriceColors(v, pKey->GetField(6), pKey->GetField(10), pKey->GetField(11), nText, nBack);
}

// With reference 100 and limits 110 and 90: 110 gives 347 on 31, 90 gives 348 on 33, 105 gives 28,
// 95 gives 29 and 100 gives 27, the last three on 20. The limits are tested first, or a limit
// price would pass for a plain rise or fall. Without a positive reference even a limit price stays
// neutral.
void CTickDerivedOrdersWnd::GetPriceColors(int nValue, int nRef, int nUp, int nDown, int& nText, int& nBack) {
  nText = 27;
  nBack = 20;
  if (nValue == 0 || nValue == kNoValue || nRef == kNoValue || nRef <= 0) return;
  if (nValue == nUp) {
    nBack = 31;
    nText = 347;
  } else if (nValue == nDown) {
    nBack = 33;
    nText = 348;
  } else {
    nText = nRef < nValue ? 28 : nRef > nValue ? 29 : 27;
  }
}

// For a text 50 wide and a sample 24 wide, a width of 20 gives "..." but a width of 30 gives the
// whole text, which the caller's DrawText then cuts with its own ellipsis.
CString CTickDerivedOrdersWnd::Shorten(int nWidth, int nTextWidth, int nSampleWidth, const CString& strText) {
  if (nTextWidth <= nWidth) return strText;
  return nWidth < std::min(nTextWidth, nSampleWidth) ? CString("...") : strText;
}

BOOL CTickDerivedOrdersWnd::IsRecordForSymbol(int nKind, const void* pRecord) {
  return nKind >= 3 && nKind <= 6 && IsNotifyRecordForKey(GetStockKey(), pRecord);
}

void CTickDerivedOrdersWnd::ResetScrollBar(int) {
  // The row never scrolls: the bar stays empty and hidden.
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  m_wndScrollBar.SetScrollInfo(&si, FALSE);
  m_wndScrollBar.ShowWindow(SW_HIDE);
}

// ---- measuring and layout

void CTickDerivedOrdersWnd::MeasureTitles(CDC* pDC) {
  for (int i = 0; i < m_nColumns; i++) {
    const CString t = GetColumnTitle(GetColumnField(i));
    if (!t.IsEmpty()) m_anWidth[i] = std::max(m_anWidth[i], GetTextWidth(pDC, 0, t, FALSE));
  }
}

// Widths grow but do not shrink here, so a column does not jump about when a long number gives way
// to a shorter one.
void CTickDerivedOrdersWnd::MeasureValues(CDC* pDC) {
  CString text;
  int nText = 0, nBack = 0;
  for (int i = 0; i < m_nColumns; i++) {
    GetValueCell(GetColumnField(i), text, nText, nBack);
    if (!text.IsEmpty()) m_anWidth[i] = std::max(m_anWidth[i], GetTextWidth(pDC, 1, text, FALSE));
  }
}

BOOL CTickDerivedOrdersWnd::Remeasure(BOOL bTitles, BOOL bValues) {
  // Leaves the widths as they are when there is no window to take a DC from, no key, no column or
  // no mode data.
  if (!m_hWnd || !GetStockKey() || m_nColumns < 1 || !GetModeData()) return FALSE;
  CClientDC dc(this);
  if (bTitles) MeasureTitles(&dc);
  if (bValues) MeasureValues(&dc);
  return bTitles || bValues;
}

void CTickDerivedOrdersWnd::GetBands(CDC* pDC, CRect& rcTitle, CRect& rcBody) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  const int h = GetCharHeight(pDC, 0, FALSE, TRUE);
  rcTitle.SetRect(rc.left, rc.top, rc.right, std::min(rc.bottom, rc.top + h));
  rcBody.SetRect(rc.left, rcTitle.bottom, rc.right, rc.bottom);
}

// Widths of 60, 50, 50 and 60 add up to 220. In a band 400 wide the gap is 180 / 3 = 60 and the
// row fills it; at 600 the gap is held at 70, the row takes 430 and starts 85 in; at 200 the gap
// is held at 10, and the row of 250 starts at the left edge and runs past the right.
CRect CTickDerivedOrdersWnd::GetColumnRect(CDC* pDC, int i, BOOL bValue) {
  CRect title, body;
  GetBands(pDC, title, body);
  if (i < 0 || i >= m_nColumns) return CRect();
  int sum = 0;
  for (int c = 0; c < m_nColumns; c++) sum += m_anWidth[c];
  int gap = m_nColumns > 1 ? (title.Width() - sum) / (m_nColumns - 1) : 0;
  gap = std::clamp(gap, 10, 70);
  const int total = sum + (m_nColumns - 1) * gap;
  int x = title.left + (total < title.Width() ? (title.Width() - total) / 2 : 0);
  for (int c = 0; c < i; c++) x += m_anWidth[c] + gap;
  if (!bValue) return CRect(x, title.top, x + m_anWidth[i], title.bottom);
  return CRect(x, body.top, x + m_anWidth[i], std::min(body.bottom, body.top + GetCharHeight(pDC, 1, FALSE, TRUE)));
}

// ---- painting

void CTickDerivedOrdersWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickDerivedOrdersWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetModeData()) return;
  CRect inner;
  GetClientRect(&inner);
  inner.DeflateRect(1, 1);
  CRect meet;
  if (meet.IntersectRect(rc, inner)) DrawTable(pDC, rc);
}

void CTickDerivedOrdersWnd::DrawTable(CDC* pDC, const CRect& rc) {
  if (!GetStockKey() || m_nColumns < 1) return;
  CRect title, body, meet;
  GetBands(pDC, title, body);
  const int old = pDC->SetBkMode(OPAQUE);
  if (meet.IntersectRect(rc, title)) {
    CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
    pDC->SetBkColor(SchemeColor(20));
    pDC->SetTextColor(SchemeColor(92));
    const int sample = pDC->GetTextExtent(CString("國...")).cx;
    for (int i = 0; i < m_nColumns; i++) {
      CRect cell = GetColumnRect(pDC, i, FALSE);
      if (cell.left >= title.right) continue;
      CString t = GetColumnTitle(GetColumnField(i));
      const int tw = pDC->GetTextExtent(t).cx;
      UINT align = DT_RIGHT;
      if (cell.right > title.right) {
        // Ends where the cell would end; the band's edge cuts it.
        cell.left = cell.right - tw;
        // Cut after the left edge was taken from the full right edge; the other way round the text
        // would slide left into the band.
        cell.right = title.right;
        align = DT_LEFT;
      }
      t = Shorten(cell.Width(), tw, sample, t);
      pDC->DrawText(t, cell, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
  }
  if (meet.IntersectRect(rc, body)) {
    for (int i = 0; i < m_nColumns; i++) {
      const CRect cell = GetColumnRect(pDC, i, TRUE);
      if (meet.IntersectRect(rc, cell)) DrawValueCell(pDC, cell, body, GetColumnField(i));
    }
  }
  pDC->SetBkMode(old);
}

void CTickDerivedOrdersWnd::DrawValueCell(CDC* pDC, const CRect& rcCell, const CRect& rcBody, int nField) {
  CString text;
  int nText = 27, nBack = 20;
  GetValueCell(nField, text, nText, nBack);
  CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
  const int tw = pDC->GetTextExtent(text).cx;
  // The coloured cell hugs the text: in a column from 100 to 160 a text 40 wide fills 120 to 160.
  // A wider text is held at the column's left edge.
  CRect cell(rcCell.right - tw, rcCell.top, std::min(rcCell.right, rcBody.right), rcCell.bottom);
  if (cell.left < rcCell.left) cell.left = rcCell.left;
  // Catches a column that begins at or past the body's right edge.
  if (cell.right <= cell.left) return;
  text = Shorten(cell.Width(), tw, pDC->GetTextExtent(CString("9...")).cx, text);
  pDC->FillSolidRect(cell, SchemeColor(nBack));
  pDC->SetBkColor(SchemeColor(nBack));
  pDC->SetTextColor(SchemeColor(nText));
  pDC->DrawText(text, cell, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CTickDerivedOrdersWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetModeData()) return;
  DrawTable(pDC, rc);
  CStockKey* pKey = GetStockKey();
  CRect title, body;
  GetBands(pDC, title, body);
  const int row = GetCharHeight(pDC, 1, FALSE, FALSE);
  if (!pKey || row <= 0 || body.Height() < row || !m_wndScrollBar.GetSafeHwnd()) return;
  // A body 200 high with rows of 16 holds 12, so the bar is printed from a tick index of 13 on.
  if (pKey->GetTickCurrentIndex(1) <= body.Height() / row) return;
  CRect bar;
  m_wndScrollBar.GetWindowRect(&bar);
  ScreenToClient(&bar);
  const int scale = std::max(1, nScale);
  const int x = std::max(bar.right - 16, bar.left);
  m_wndScrollBar.Printing(pDC, CRect(x * scale, bar.top * scale, (x + 16) * scale, bar.bottom * scale));
}

// ---- events

void CTickDerivedOrdersWnd::RepaintTable() {
  if (!m_hWnd) return;
  // While the page is split the window is not invalidated; the pane is marked as pending instead.
  if (GetPageSplitState()) {
    SetPaneUpdatePending(TRUE);
    return;
  }
  Invalidate(FALSE);
}

void CTickDerivedOrdersWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  if (!GetStockKey()) {
    RepaintTable();
    return;
  }
  if (!IsRecordForSymbol(nKind, pRecord)) return;
  ResetScrollBar(3);
  Remeasure(nKind == 3, TRUE);
  RepaintTable();
}

void CTickDerivedOrdersWnd::OnShowChild(BOOL bShown) {
  LoadColumns();
  if (bShown) OnSymbolChange();
}

void CTickDerivedOrdersWnd::OnSymbolChange() {
  // The columns come first since Remeasure loops over them, and the widths are zeroed or the
  // former symbol's wider values would hold them open.
  LoadColumns();
  std::fill(std::begin(m_anWidth), std::end(m_anWidth), 0);
  ResetScrollBar(1);
  Remeasure(TRUE, TRUE);
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.ColorSetChange(m_nStyle);
  if (CStockKey* pKey = GetStockKey()) {
    CString id;
    pKey->GetID(id);
    Log()(64).Write("CTickDerivedOrdersWnd - %s: %d columns", LPCSTR(id), m_nColumns);
  }
  InvalidateIfAlive();
}

void CTickDerivedOrdersWnd::OnFontChange() {
  ResetScrollBar(2);
  std::fill(std::begin(m_anWidth), std::end(m_anWidth), 0);
  Remeasure(TRUE, TRUE);
  InvalidateIfAlive();
}

void CTickDerivedOrdersWnd::OnColorChange() {
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.ColorSetChange(m_nStyle);
  InvalidateIfAlive();
}

void CTickDerivedOrdersWnd::OnReload() {
  std::fill(std::begin(m_anWidth), std::end(m_anWidth), 0);
  ResetScrollBar(5);
  Remeasure(TRUE, TRUE);
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

void CTickDerivedOrdersWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) {
    if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.ShowWindow(SW_HIDE);
    return;
  }
  ResetScrollBar(4);
  // Titles do not depend on the window's size, and the column places are worked out at paint time
  // from the new client area.
  Remeasure(FALSE, TRUE);
}

void CTickDerivedOrdersWnd::OnVScroll(UINT, UINT, CScrollBar*) {
  // Nothing to scroll: a re-measure and a repaint of the row.
  Remeasure(FALSE, TRUE);
  InvalidateIfAlive();
}

void CTickDerivedOrdersWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // 0xFFFF marks a key that does not scroll and goes to the base. The others are sent on as
  // WM_VSCROLL as if from the bar, and OnVScroll treats them alike.
  UINT code = 0xFFFF;
  if (nChar == VK_PRIOR) code = SB_PAGEUP;
  else if (nChar == VK_NEXT) code = SB_PAGEDOWN;
  else if (nChar == VK_UP) code = SB_LINEUP;
  else if (nChar == VK_DOWN) code = SB_LINEDOWN;
  if (code == 0xFFFF) {
    CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(m_wndScrollBar.GetSafeHwnd()));
}
