#include "SpreadQuoteGrid.h"

#include <Order.h>
#include <OrderUtil.h>

#include "DrawHelpers.h"

#include <algorithm>
#include <cmath>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "ZephAppBase.h"

BEGIN_MESSAGE_MAP(CSpreadQuoteGrid, COptionQuoteGrid)
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_PRINT, OnPrint)
  ON_MESSAGE(WM_PRINTCLIENT, OnPrint)
END_MESSAGE_MAP()

void CSpreadQuoteGrid::UpdateRow(int nIndex, const CSpreadQuoteRow& row) {
  if (nIndex >= 0 && nIndex < static_cast<int>(m_vecRows.size())) m_vecRows[static_cast<size_t>(nIndex)] = row;
}

void CSpreadQuoteGrid::SetCell(int nRow, int nCol, const CSpreadQuoteCell& cell) {
  if (nRow < 0 || nRow >= static_cast<int>(m_vecRows.size())) return;
  auto& cells = m_vecRows[static_cast<size_t>(nRow)].m_arrCell;
  if (nCol >= 0 && nCol < static_cast<int>(cells.size())) cells[static_cast<size_t>(nCol)] = cell;
}

void CSpreadQuoteGrid::ResetColumnScroll() {
  if (m_bInitialized) return;
  m_bInitialized = TRUE;
  SetFixedColumns(0);
  SetFirstColumn(0);
  m_nHeaderStyle = 0;
}

COLORREF CSpreadQuoteGrid::SchemeColor(int nIndex) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = m_pColorScheme ? m_pColorScheme : fn ? fn(this) : nullptr;
  if (p) return p->GetColor(nIndex);
  return SourceColor(nIndex);
}

// ---- layout

int CSpreadQuoteGrid::GetHeaderHeight() {
  int h = GetTextHeight() + 6;
  for (const CSpreadQuoteColumn& g : m_vecHeaderGroups) h = std::max(h, g.m_nChildHeight);
  return h * m_nHeaderRows;
}

int CSpreadQuoteGrid::HeaderUnit() { return (GetHeaderHeight() - m_nHeaderRows + 1) / m_nHeaderRows; }

void CSpreadQuoteGrid::RecalcLayout() {
  // A group hosting a child narrower than the child widens its members by equal shares.
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  for (const CSpreadQuoteColumn& g : m_vecHeaderGroups) {
    if (g.m_nKind != 2 || g.m_arrMembers.empty()) continue;
    int span = 0, members = 0;
    for (int c : g.m_arrMembers)
      if (c >= 0 && c < m_nColumnCount && m_aColumns[c].bShown) span += m_aColumns[c].nWidth, members++;
    const int share = members ? (g.m_nChildWidth - span) / members : 0;
    if (share >= 1)
      for (int c : g.m_arrMembers)
        if (c >= 0 && c < m_nColumnCount && m_aColumns[c].bShown) m_aColumns[c].nWidth += share;
  }
  CGridWndBase::RecalcLayout();
  LayoutHeaderGroups();
}

void CSpreadQuoteGrid::LayoutHeaderGroups() {
  if (m_nHeaderRows < 2) return;
  const int unit = HeaderUnit();
  for (int i = 0; i < m_nColumnCount; i++) {
    RECT& r = m_aColumns[i].rcHeader;
    if (!::IsRectEmpty(&r)) r.top = std::max(0L, static_cast<long>(r.bottom - unit));
  }
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  for (CSpreadQuoteColumn& g : m_vecHeaderGroups) {
    g.m_rcTitle.SetRectEmpty();
    int left = -1, right = -1;
    for (int c : g.m_arrMembers) {
      if (c < 0 || c >= m_nColumnCount || !m_aColumns[c].bVisible) continue;
      if (left < 0) left = m_aColumns[c].rcHeader.left;
      right = m_aColumns[c].rcHeader.right;
    }
    if (left < 0) {
      if (g.m_pChild && g.m_pChild->GetSafeHwnd()) g.m_pChild->ShowWindow(SW_HIDE);
      continue;
    }
    right = std::min(right, static_cast<int>(client.right));
    CRect span(left, 0, right, unit);
    if (g.m_nKind == 2 && g.m_nChildWidth > 0 && span.Width() > g.m_nChildWidth) {
      const int cut = (span.Width() - g.m_nChildWidth) / 2;
      span.left += cut;
      span.right = span.left + g.m_nChildWidth;
    }
    g.m_rcTitle = span;
    if (g.m_pChild && g.m_pChild->GetSafeHwnd()) {
      const int h = g.m_nChildHeight > 0 ? g.m_nChildHeight : unit;
      g.m_pChild->MoveWindow(span.left, span.top, span.Width(), h, TRUE);
      g.m_pChild->ShowWindow(SW_SHOW);
    }
  }
}

// ---- painting

void CSpreadQuoteGrid::DrawHeader(RECT* pHeaderRect, CDC* pDC, RECT rcClip) {
  if (!pHeaderRect || !pDC) return;
  pDC->FillSolidRect(pHeaderRect, SourceColor(30));
  CGridWndBase::DrawHeader(pHeaderRect, pDC, rcClip);
  CFont* pFont = GetSourceFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SourceColor(56));
  for (const CSpreadQuoteColumn& g : m_vecHeaderGroups) {
    if (g.m_rcTitle.IsRectEmpty() || g.m_nKind == 2 || g.m_nTitleID < 0) continue;
    CString caption;
    caption.LoadString(static_cast<UINT>(g.m_nTitleID));
    if (pDC->GetTextExtent("國...").cx > g.m_rcTitle.Width()) caption = "...";
    CRect r = g.m_rcTitle;
    r.DeflateRect(1, 1);
    const UINT align = g.m_nAlign == 1 ? DT_CENTER : DT_RIGHT;
    pDC->DrawText(caption, &r, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if (pOld) pDC->SelectObject(pOld);
}

void CSpreadQuoteGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  if (!pRect || !pDC || nCol < 0 || nCol >= m_nColumnCount) return;
  CRect rc(*pRect);
  CPen pen(PS_SOLID, 1, SourceColor(31));
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->MoveTo(rc.left, rc.bottom - 1);
  pDC->LineTo(rc.right, rc.bottom - 1);
  pDC->SelectObject(pOldPen);
  CFont* pFont = GetSourceFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SourceColor(56));
  CString caption = m_aColumns[nCol].strCaption;
  if (pDC->GetTextExtent("國...").cx > rc.Width()) caption = "...";
  rc.DeflateRect(2, 0);
  pDC->DrawText(caption, &rc, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (pOld) pDC->SelectObject(pOld);
}

void CSpreadQuoteGrid::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (!pRowRect || !pDC) return;
  const int at = nRow + m_nRowOffset;
  if (at >= 0 && at < static_cast<int>(m_vecRows.size()))
    pDC->FillSolidRect(pRowRect, SourceColor(nRow % 2 == 0 ? 22 : 20));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CSpreadQuoteGrid::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  const int at = nRow + m_nRowOffset;
  if (!pCellRect || !pDC || at < 0 || at >= static_cast<int>(m_vecRows.size())) return;
  const auto& cells = m_vecRows[static_cast<size_t>(at)].m_arrCell;
  if (nCol < 0 || nCol >= static_cast<int>(cells.size()) || ::IsRectEmpty(pCellRect)) return;
  const CSpreadQuoteCell& cell = cells[static_cast<size_t>(nCol)];
  CRect rc(*pCellRect);
  rc.DeflateRect(1, 1);
  CFont* pFont = GetSourceFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  rc.right -= 2;
  const CSize sz = pDC->GetTextExtent(cell.m_strText);
  if (cell.m_bChanged) {
    // The change mark: the text boxed until it expires.
    CRect box(std::max(rc.left, static_cast<int>(rc.right - sz.cx - 2)), rc.top, rc.right + 2, rc.bottom);
    pDC->FillSolidRect(&box, SourceColor(25));
  }
  pDC->SetTextColor(cell.m_bChanged ? SourceColor(26) : SchemeColor(cell.m_nTextColor));
  if ((nCol == 6 || nCol == 10) && cell.m_nBackColor != 20 && !cell.m_bChanged) {
    // A price at its limit stands on its own background.
    const int top = rc.top + (rc.Height() - sz.cy) / 2;
    CRect text(std::max(rc.left, static_cast<int>(rc.right - sz.cx)), top, rc.right, top + sz.cy);
    pDC->SetBkMode(cell.m_nBackMode == 2 ? OPAQUE : TRANSPARENT);
    pDC->SetBkColor(SchemeColor(cell.m_nBackColor));
    if (cell.m_nBackMode == 2) pDC->FillSolidRect(&text, SchemeColor(cell.m_nBackColor));
    pDC->DrawText(cell.m_strText, &text, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetBkMode(TRANSPARENT);
  } else {
    pDC->DrawText(cell.m_strText, &rc,
                  DrawTextInRect(pDC, cell.m_strText, rc, nullptr, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
  }
  if (pOld) pDC->SelectObject(pOld);
}

LRESULT CSpreadQuoteGrid::OnPrint(WPARAM wParam, LPARAM) {
  CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  if (!wParam || !pDC) return 0;
  PaintAll(pDC);
  return 1;
}

// ---- the order

BOOL CSpreadQuoteGrid::HitOrderCell(CPoint point, int* pRow) {
  int row = -1, col = -1;
  if (!HitTest(point.x, point.y, &row, &col, nullptr) || row < 0 || col < 0) return FALSE;
  if (col >= static_cast<int>(m_vecColumns.size()) || m_vecColumns[static_cast<size_t>(col)].m_nTitleID != kOrderTitleID)
    return FALSE;
  const int at = row + m_nRowOffset;
  if (at < 0 || at >= static_cast<int>(m_vecRows.size())) return FALSE;
  if (pRow) *pRow = at;
  return TRUE;
}

void CSpreadQuoteGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int at = -1;
  if (HitOrderCell(point, &at)) {
    const CSpreadQuoteRow& row = m_vecRows[static_cast<size_t>(at)];
    if (row.m_arrLeg.size() >= 4) SendSpreadOrder(row.m_arrLeg[0], row.m_arrLeg[1]);
  }
  CGridWndBase::OnLButtonDblClk(nFlags, point);
}

// The hosted month combo box tells the pane.
BOOL CSpreadQuoteGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd* pParent = GetParent()) {
    pParent->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return COptionQuoteGrid::OnCommand(wParam, lParam);
}

void CSpreadQuoteGrid::OnContextMenu(CWnd*, CPoint point) {
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
}

double CSpreadQuoteGrid::CalcSpreadPrice(long nPrice1, int nDec1, char cSide1, long nPrice2, int nDec2, char cSide2) {
  double p1 = static_cast<double>(nPrice1), p2 = static_cast<double>(nPrice2);
  // The price with fewer decimals is brought to the other's scale.
  if (nDec1 < nDec2) p1 *= std::pow(10.0, nDec2 - nDec1);
  else if (nDec2 < nDec1) p2 *= std::pow(10.0, nDec1 - nDec2);
  const double v = cSide1 == cSide2 ? p1 + p2 : p2 - p1;
  return v / std::pow(10.0, std::max(nDec1, nDec2));
}

BOOL CSpreadQuoteGrid::BuildSpreadOrder(const CString& strLeg1, const CString& strLeg2, COrder& order) {
  CStockKey* k1 = m_pPool ? m_pPool->GetPoolStockKey(strLeg1) : nullptr;
  CStockKey* k2 = m_pPool ? m_pPool->GetPoolStockKey(strLeg2) : nullptr;
  if (!k1 || !k2) return FALSE;
  const BOOL buyFirst = m_nSpreadType == 1 || m_nSpreadType == 3;
  const char s1 = buyFirst ? 'B' : 'S', s2 = buyFirst ? 'S' : 'B';
  // A bought leg takes the best ask, a sold leg the best bid (the letter names the book's side).
  int d1 = 0, d2 = 0;
  const long p1 = COrderUtil::GetFitPriceLong2(k1, s1 == 'B' ? 'S' : 'B', d1);
  const long p2 = COrderUtil::GetFitPriceLong2(k2, s2 == 'B' ? 'S' : 'B', d2);
  order = COrder();
  order.m_strSymbolID = strLeg1;
  order.m_strSymbolID2 = strLeg2;
  order.m_nDealKind = 3;
  // Two option legs: the trade pane opens its combination form for them.
  order.m_nTradeType = 8;
  order.m_cBS = s2;
  order.m_cBS1 = s1;
  order.m_cBS2 = s2;
  order.m_nVol = 1;
  order.m_dPrice = CalcSpreadPrice(p1, d1, s1, p2, d2, s2);
  order.m_nPriceDecimal = std::max(d1, d2);
  return TRUE;
}

BOOL CSpreadQuoteGrid::SendSpreadOrder(const CString& strLeg1, const CString& strLeg2) {
  COrder order;
  if (!BuildSpreadOrder(strLeg1, strLeg2, order)) return FALSE;
  if (!fnSend || !fnSend(order)) {
    g_ZephLog(8).Write("CSpreadQuoteGrid::SendSpreadOrder - no trade pane took %s/%s", static_cast<LPCSTR>(strLeg1),
                       static_cast<LPCSTR>(strLeg2));
    return FALSE;
  }
  g_ZephLog(256).Write("CSpreadQuoteGrid::SendSpreadOrder - %c %s, %c %s at %.2f to the trade pane", order.m_cBS1,
                       static_cast<LPCSTR>(strLeg1), order.m_cBS2, static_cast<LPCSTR>(strLeg2), order.m_dPrice);
  return TRUE;
}
