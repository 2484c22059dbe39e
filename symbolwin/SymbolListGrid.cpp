#include "SymbolListGrid.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "TickChildWnd.h"

BOOL CSymbolListGrid::Create(CWnd* pParent, const RECT& rc, UINT nID, int nColumns) {
  for (int i = 0; i < kMaxFields; i++) m_anField[i] = 0;
  if (!CreateGrid(pParent, rc, nID)) return FALSE;
  (void)nColumns;
  return TRUE;
}

void CSymbolListGrid::SetTopRow(int n) {
  n = std::max(0, n);
  if (n == m_nTopRow) return;
  m_nTopRow = n;
  if (m_hWnd) Invalidate(FALSE);
}

void CSymbolListGrid::SetCursorRow(int n) {
  if (n == m_nCursorRow) return;
  if (m_hWnd) InvalidateRow(m_nCursorRow, TRUE);
  m_nCursorRow = n;
  if (m_hWnd) InvalidateRow(m_nCursorRow, TRUE);
}

CString CSymbolListGrid::GetCellText(int nRow, int nCol, int* pColour) {
  const int field = GetColumnField(nCol);
  const int index = m_nTopRow + nRow;
  if (pColour) *pColour = 21;
  if (index < 0 || index >= static_cast<int>(m_symbols.size()) || index >= m_nRowCount) return CString();
  CStockKey* pKey = m_pPool ? m_pPool->GetPoolStockKey(m_symbols[static_cast<size_t>(index)]) : nullptr;
  if (field == 121 || !pKey) return field == 2 && !pKey ? m_symbols[static_cast<size_t>(index)] : CString("--");
  CString text;
  if (field == 2) {
    // The name is the key's, not a quote field.
    if (!pKey->GetName(text) || text.IsEmpty()) text = m_symbols[static_cast<size_t>(index)];
    return text;
  }
  const int v = pKey->GetFieldString(field, text);
  if (v == static_cast<int>(0x80000000u) || text.IsEmpty()) return "--";
  if (pColour) {
    if (field == 48)
      *pColour = GetPriceColorNumber(pKey, v);
    else if (field == 78 || field == 79)
      *pColour = v > 0 ? 28 : v < 0 ? 29 : 27;
    else if (field == 2)
      *pColour = 21;
    else
      *pColour = 27;
  }
  return text;
}

void CSymbolListGrid::RepaintSymbolRow(int nIndex) {
  const int row = nIndex - m_nTopRow;
  if (!m_hWnd || row < 0 || row >= GetRowsPerPage(0)) return;
  InvalidateRow(row, TRUE);
}

void CSymbolListGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  GRIDCOLUMNINFO info;
  if (!pRect || !pDC || !GetColumnInfo(nCol, &info)) return;
  CColorScheme* pScheme = GetColorScheme();
  CDCFontGuard font(pDC, m_pTextFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pScheme ? pScheme->GetColor(56) : RGB(0, 0, 0));
  CRect r(*pRect);
  r.DeflateRect(2, 0);
  pDC->DrawText(info.strCaption, r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CSymbolListGrid::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (!pRowRect || !pDC) return;
  CColorScheme* pScheme = GetColorScheme();
  const BOOL cursor = m_nTopRow + nRow == m_nCursorRow;
  if (pScheme) pDC->FillSolidRect(pRowRect, pScheme->GetColor(cursor ? 35 : 20));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CSymbolListGrid::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  if (!pCellRect || !pDC) return;
  CColorScheme* pScheme = GetColorScheme();
  int colour = 21;
  const CString text = GetCellText(nRow, nCol, &colour);
  if (text.IsEmpty()) return;
  const BOOL name = GetColumnField(nCol) == 2;
  CDCFontGuard font(pDC, name ? m_pTextFont : m_pDigitFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pScheme ? pScheme->GetColor(colour) : RGB(0, 0, 0));
  CRect r(*pCellRect);
  r.DeflateRect(2, 0);
  pDC->DrawText(text, r, (name ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}
