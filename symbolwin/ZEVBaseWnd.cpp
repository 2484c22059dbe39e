#include "ZEVBaseWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "TickModeData.h"
#include "TickTSWnd.h"

IMPLEMENT_DYNCREATE(ZEVBaseWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(ZEVBaseWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
// Column sets by number (tick fields, left to right) and how many each uses.
constexpr int kSets[7][9] = {
    {47, 49, 50, 48, 51, 52}, {47, 48, 51, 52}, {47, 48}, {47, 49, 50, 99}, {47, 49, 50, 51, 52},
    {47, 221, 222, 223, 51, 48, 224}, {},
};
constexpr int kCounts[7] = {6, 4, 2, 4, 5, 7, 0};
}  // namespace

ZEVBaseWnd::ZEVBaseWnd() : m_arWidths(kWidthSlots, 0) {
  std::copy(&kSets[0][0], &kSets[0][0] + 7 * 9, &m_aColumnSets[0][0]);
  std::copy(kCounts, kCounts + 7, m_aColumnCounts);
}

int ZEVBaseWnd::GetEntryCount() {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetTickCurrentIndex(1) : 0;
}

int ZEVBaseWnd::SymbolType() {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetSymbolType() : 0;
}

int ZEVBaseWnd::GetColumnSet(int nSymbolType) {
  switch (nSymbolType) {
    case 1: case 6: case 9: case 12: case 13: case 16: case 18: case 27: return 0;
    case 2: case 3: case 4: case 11: case 15: case 26: return 1;
    case 7: case 10: case 14: case 19: return 2;
    case 17: return 3;
    case 32: return 5;
    default: return 4;
  }
}

int ZEVBaseWnd::GetColumnCount() {
  if (!GetStockKey()) return 0;
  const int set = GetColumnSet(SymbolType());
  return set >= 0 && set < 7 ? std::min(m_aColumnCounts[set], kWidthSlots) : 0;
}

int ZEVBaseWnd::GetColumnField(int nColumn) {
  const int set = GetColumnSet(SymbolType());
  if (set < 0 || set >= 7 || nColumn < 0 || nColumn >= GetColumnCount()) return 0;
  return m_aColumnSets[set][nColumn];
}

CString ZEVBaseWnd::GetColumnTitle(int nField) {
  switch (nField) {
    case 47: return LoadTickText(39003);
    case 48: return LoadTickText(39001);
    case 49: return LoadTickText(39007);
    case 50: return LoadTickText(39008);
    case 51: return LoadTickText(39005);
    case 52: return LoadTickText(39006);
    default: return CString();
  }
}

int ZEVBaseWnd::GetTickField(int nEntry, int nField) {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetTickField(1, nEntry, nField) : kStockNoValue;
}

int ZEVBaseWnd::GetTickFieldString(int nEntry, int nField, CString& strText, int nFlag) {
  strText.Empty();
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetTickFieldString(1, nEntry, nField, strText, nFlag) : kStockNoValue;
}

void ZEVBaseWnd::MergeTicksByPrice() {
  m_arShown.clear();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int n = GetEntryCount();
  m_arShown.reserve(static_cast<size_t>(std::max(0, n)));
  for (int e = 0; e < n; e++) m_arShown.push_back(e);
}

// ---- geometry

CRect ZEVBaseWnd::GetHeaderRect(CDC* pDC, BOOL bLeaveRoom) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.bottom = rc.top + std::max(0, GetLineHeight(pDC));
  if (bLeaveRoom) rc.right -= kScrollBarWidth;
  return rc;
}

CRect ZEVBaseWnd::GetListRect(CDC* pDC, BOOL bLeaveRoom) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.top = GetHeaderRect(pDC, bLeaveRoom).bottom;
  if (bLeaveRoom) rc.right -= kScrollBarWidth;
  return rc;
}

int ZEVBaseWnd::GetRowHeight(CDC* pDC) { return std::max(1, GetLineHeight(pDC)); }

int ZEVBaseWnd::GetVisibleRowCount(CDC* pDC) {
  const CRect rc = GetListRect(pDC, FALSE);
  return std::max(0, rc.Height() / GetRowHeight(pDC));
}

int ZEVBaseWnd::GetColumnGap(int nHeaderWidth) {
  int sum = 0;
  const int k = GetColumnCount();
  for (int c = 0; c < k; c++) sum += m_arWidths[static_cast<size_t>(c)];
  return k > 0 ? std::clamp((nHeaderWidth - sum) / k, 4, 70) : 0;
}

void ZEVBaseWnd::MeasureHeaderWidths(CDC* pDC, std::vector<int>& widths) {
  widths.clear();
  for (int c = 0; c < GetColumnCount(); c++) widths.push_back(GetTextWidth(pDC, 0, GetColumnTitle(GetColumnField(c)), FALSE));
}

void ZEVBaseWnd::MeasureRowWidths(CDC* pDC, std::vector<int>& widths) {
  widths.assign(static_cast<size_t>(GetColumnCount()), 0);
  int first = -1, last = -1;
  GetVisibleRange(FALSE, first, last);
  for (int i = first; i >= 0 && i <= last; i++)
    for (int c = 0; c < GetColumnCount(); c++) {
      CString text;
      GetTickFieldString(m_arShown[static_cast<size_t>(i)], GetColumnField(c), text);
      widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], GetTextWidthCached(pDC, 1, text, TRUE));
    }
}

BOOL ZEVBaseWnd::UpdateColumnWidths(CDC* pDC, BOOL bMeasureRows) {
  std::vector<int> head, rows;
  MeasureHeaderWidths(pDC, head);
  if (bMeasureRows) MeasureRowWidths(pDC, rows);
  std::vector<int> kept(m_arWidths.begin(), m_arWidths.begin() + std::min<size_t>(head.size(), m_arWidths.size()));
  const BOOL changed = head != kept || (bMeasureRows && rows != kept);
  for (size_t c = 0; c < kept.size(); c++)
    m_arWidths[c] = std::max(head[c], c < rows.size() ? rows[c] : 0);
  return changed;
}

// ---- scrolling

void ZEVBaseWnd::GetVisibleRange(BOOL, int& nFirst, int& nLast) {
  nFirst = nLast = -1;
  if (!m_hWnd || m_arShown.empty()) return;
  CClientDC dc(this);
  const int count = static_cast<int>(m_arShown.size()), visible = GetVisibleRowCount(&dc);
  if (visible <= 0) return;
  nFirst = CTickTSWnd::ClampFirstRow(count, visible, m_nFirst);
  nLast = std::min(count, nFirst + visible) - 1;
}

void ZEVBaseWnd::UpdateScrollBar(int nMode) {
  if (nMode == 1) m_nFirst = -1;
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  CClientDC dc(this);
  const int count = static_cast<int>(m_arShown.size()), visible = GetVisibleRowCount(&dc);
  if (visible <= 0 || count <= visible) {
    if (m_wndScrollBar.GetStyle() & WS_VISIBLE) m_wndScrollBar.ShowWindow(SW_HIDE);
    return;
  }
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = count - 1;
  si.nPage = static_cast<UINT>(visible);
  si.nPos = CTickTSWnd::ClampFirstRow(count, visible, m_nFirst);
  m_wndScrollBar.SetScrollInfo(&si, TRUE);
  CRect client;
  GetClientRect(&client);
  const CRect list = GetListRect(&dc, FALSE);
  const CRect bar(client.right - kScrollBarWidth, list.top, client.right, list.bottom);
  CRect now;
  m_wndScrollBar.GetWindowRect(&now);
  ScreenToClient(&now);
  if (now != bar) m_wndScrollBar.MoveWindow(bar);
  if (!(m_wndScrollBar.GetStyle() & WS_VISIBLE)) m_wndScrollBar.ShowWindow(SW_SHOWNA);
}

void ZEVBaseWnd::ScrollRows(int nDelta) {
  if (!m_hWnd) return;
  CClientDC dc(this);
  const int count = static_cast<int>(m_arShown.size()), visible = GetVisibleRowCount(&dc);
  const int first = CTickTSWnd::ClampFirstRow(count, visible, m_nFirst);
  const int last = CTickTSWnd::ClampFirstRow(count, visible, -1);
  const int next = std::clamp(first + nDelta, 0, last);
  m_nFirst = next >= last ? -1 : next;
  UpdateScrollBar(0);
  Invalidate(FALSE);
}

void ZEVBaseWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  CClientDC dc(this);
  const int page = std::max(1, GetVisibleRowCount(&dc));
  const int first = CTickTSWnd::ClampFirstRow(static_cast<int>(m_arShown.size()), page, m_nFirst);
  if (const int rows = CTickTSWnd::BarScrollRows(nSBCode, nPos, first, page)) ScrollRows(rows);
}

BOOL ZEVBaseWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  ScrollRows(zDelta > 0 ? -3 : 3);
  return TRUE;
}

void ZEVBaseWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CClientDC dc(this);
  if (const int rows = CTickTSWnd::KeyScrollRows(nChar, std::max(1, GetVisibleRowCount(&dc))))
    ScrollRows(rows);
  else
    CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

int ZEVBaseWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  if (!m_wndScrollBar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID, style)) return -1;
  MergeTicksByPrice();
  UpdateScrollBar(1);
  return 0;
}

// ---- the pane's calls

void ZEVBaseWnd::OnSymbolChange() {
  MergeTicksByPrice();
  UpdateScrollBar(1);
  CTickChildWnd::OnSymbolChange();
}

void ZEVBaseWnd::OnVeltDataNotify(int nKind, const void*, BOOL bMatched) {
  if (!bMatched || !m_hWnd) return;
  // A list scrolled back stays where it is; one at its end follows.
  MergeTicksByPrice();
  UpdateScrollBar(m_nFirst < 0 || nKind == 1 || nKind == 2 ? 1 : 0);
  RepaintForData();
}

// ---- drawing

void ZEVBaseWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetModeData() || !GetStockKey()) return;
  const BOOL bRoom = m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE);
  UpdateColumnWidths(pDC, TRUE);
  DrawRows(pDC, GetHeaderRect(pDC, bRoom), GetListRect(pDC, bRoom));
}

void ZEVBaseWnd::DrawRows(CDC* pDC, const CRect& rcHeader, const CRect& rcList) {
  LayoutColumns(pDC, rcHeader, rcList);
}

void ZEVBaseWnd::LayoutColumns(CDC* pDC, CRect rcHeader, CRect rcList) {
  const int gap = GetColumnGap(rcHeader.Width());
  DrawHeader(pDC, rcHeader, gap);
  DrawRowCells(pDC, rcList, gap);
}

void ZEVBaseWnd::DrawHeader(CDC* pDC, const CRect& rcHeader, int nGap) {
  int x = rcHeader.left;
  for (int c = 0; c < GetColumnCount(); c++) {
    CRect cell(x, rcHeader.top, x + m_arWidths[static_cast<size_t>(c)] + nGap, rcHeader.bottom);
    DrawHeaderCell(pDC, cell, GetColumnField(c));
    x = cell.right;
  }
}

void ZEVBaseWnd::DrawHeaderCell(CDC* pDC, const CRect& rcCell, int nField) {
  DrawCellText(pDC, rcCell, GetColumnTitle(nField), GetRoleFont(0, FALSE), SchemeColor(20), SchemeColor(91),
               DT_CENTER);
}

void ZEVBaseWnd::DrawRowCells(CDC* pDC, const CRect& rcList, int nGap) {
  int first = -1, last = -1;
  GetVisibleRange(FALSE, first, last);
  if (first < 0 || last < 0) return;
  const int rowH = GetRowHeight(pDC);
  for (int i = first; i <= last; i++) {
    const int top = rcList.top + (i - first) * rowH;
    int x = rcList.left;
    for (int c = 0; c < GetColumnCount(); c++) {
      CRect cell(x, top, x + m_arWidths[static_cast<size_t>(c)] + nGap, top + rowH);
      if (cell.left >= rcList.right) break;
      DrawCell(pDC, cell, m_arShown[static_cast<size_t>(i)], GetColumnField(c), i);
      x = cell.right;
    }
  }
}

void ZEVBaseWnd::DrawCell(CDC* pDC, CRect rcCell, int nEntry, int nField, int) {
  switch (nField) {
    case 47: DrawTimeCell(pDC, rcCell, nEntry); break;
    case 48: DrawPriceCell(pDC, rcCell, nEntry); break;
    case 49:
    case 50: {
      CStockKey* pKey = GetStockKey();
      const int v = GetTickField(nEntry, nField);
      CString text = "--";
      if (pKey && v != kStockNoValue) pKey->GetPriceString(v, text);
      const int colour = pKey && v != kStockNoValue ? GetPriceColorNumber(pKey, v) : 27;
      DrawCellText(pDC, rcCell, text, GetRoleFont(1, TRUE), SchemeColor(20), SchemeColor(colour), DT_RIGHT);
      break;
    }
    case 51: DrawVolumeCell(pDC, rcCell, nEntry); break;
    default: {
      CString text;
      GetTickFieldString(nEntry, nField, text);
      DrawCellText(pDC, rcCell, text.IsEmpty() ? CString("--") : text, GetRoleFont(1, TRUE), SchemeColor(20),
                   SchemeColor(27), DT_RIGHT);
      break;
    }
  }
}

void ZEVBaseWnd::DrawTimeCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  CString text;
  GetTickFieldString(nEntry, 47, text);
  DrawCellText(pDC, rcCell, text, GetRoleFont(1, TRUE), SchemeColor(20), SchemeColor(21), DT_LEFT);
}

void ZEVBaseWnd::DrawPriceCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  CStockKey* pKey = GetStockKey();
  const int v = GetTickField(nEntry, 48);
  CString text = "--";
  if (pKey && v != kStockNoValue) pKey->GetPriceString(v, text);
  const int colour = pKey && v != kStockNoValue ? GetPriceColorNumber(pKey, v) : 27;
  DrawCellText(pDC, rcCell, text, GetRoleFont(1, TRUE), SchemeColor(20), SchemeColor(colour), DT_RIGHT);
}

void ZEVBaseWnd::DrawVolumeCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  const int v = GetTickField(nEntry, 51);
  CString text = "--";
  if (v != kStockNoValue) text.Format("%d", v);
  DrawCellText(pDC, rcCell, text, GetRoleFont(1, TRUE), SchemeColor(20),
               SchemeColor(CTickTSWnd::SideColorNumber(GetTickField(nEntry, 53))), DT_RIGHT);
}

void ZEVBaseWnd::FitCellText(CDC* pDC, CString& strText, const CRect& rc, int) {
  const int room = rc.Width();
  if (strText.IsEmpty() || pDC->GetTextExtent(strText).cx <= room) return;
  const CString dots = "...";
  // Cuts whole characters (a lead byte takes its trail byte along).
  while (!strText.IsEmpty() && pDC->GetTextExtent(strText + dots).cx > room) {
    int n = 0, last = 0;
    while (n < strText.GetLength()) {
      last = n;
      n += ::IsDBCSLeadByte(static_cast<BYTE>(strText[n])) && n + 1 < strText.GetLength() ? 2 : 1;
    }
    strText = strText.Left(last);
  }
  strText += dots;
}

void ZEVBaseWnd::DrawCellText(CDC* pDC, const CRect& rc, CString strText, CFont* pFont, COLORREF clrBack,
                              COLORREF clrText, UINT nAlign) {
  CDCFontGuard guard(pDC, pFont);
  CRect inner(rc);
  inner.DeflateRect(2, 0);
  FitCellText(pDC, strText, inner, 0);
  const COLORREF oldBk = pDC->SetBkColor(clrBack), oldText = pDC->SetTextColor(clrText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(strText, inner, nAlign | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
}
