/*
 * Keeps one flat array of texts and turns it into a drawn table in a single Draw call. Draw first
 * fills m_measured and m_nRowHeight, then calls PlaceColumns, and finally paints from m_columns,
 * so a replacement placement must leave its rectangles there. SetSize comes before the other
 * setters, because it resets fonts, alignments and texts. Fonts are held as bare pointers and must
 * outlive the drawing.
 */
#include "TextTable.h"

#include <algorithm>

void CTextTable::SetSize(int nRows, int nCols) {
  m_nRows = std::max(nRows, 0);
  m_nCols = std::max(nCols, 0);
  m_fonts.assign(static_cast<size_t>(m_nCols), nullptr);
  m_aligns.assign(static_cast<size_t>(m_nCols), DT_LEFT);
  m_texts.RemoveAll();
}

void CTextTable::SetColumnFont(int nCol, CFont* pFont) {
  if (nCol >= 0 && nCol < m_nCols) m_fonts[static_cast<size_t>(nCol)] = pFont;
}

void CTextTable::SetColumnAlign(int nCol, UINT uFormat) {
  if (nCol >= 0 && nCol < m_nCols) m_aligns[static_cast<size_t>(nCol)] = uFormat;
}

void CTextTable::SetTexts(const CStringArray& texts) { m_texts.Copy(texts); }

CFont* CTextTable::ColumnFont(int nCol) const {
  return nCol >= 0 && nCol < m_nCols ? m_fonts[static_cast<size_t>(nCol)] : nullptr;
}

// A null pFont measures in whatever font the DC holds; otherwise the previous font is put back.
int CTextTable::TextWidth(CDC* pDC, CFont* pFont, const CString& strText) const {
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int w = pDC->GetTextExtent(strText).cx;
  if (pOld) pDC->SelectObject(pOld);
  return w;
}

void CTextTable::PlaceCellsEqually(CDC*, const CRect& rc) {
  m_columns.assign(static_cast<size_t>(m_nCols), CRect());
  if (m_nCols <= 0) return;
  // Integer division leaves the remainder unused at the right: 100 pixels over 3 columns give 33
  // each.
  const int w = rc.Width() / m_nCols;
  const int h = m_nRowHeight * m_nRows;
  for (int c = 0; c < m_nCols; c++) m_columns[static_cast<size_t>(c)] = CRect(rc.left + c * w, rc.top, rc.left + (c + 1) * w, rc.top + h);
}

void CTextTable::PlaceColumns(CDC*, const CRect& rc) {
  m_columns.assign(static_cast<size_t>(m_nCols), CRect());
  int total = 0, measured = 0;
  for (int w : m_measured) {
    total += w;
    if (w > 0) measured++;
  }
  // Measured widths 40, 0 and 60 in a 130 pixel rectangle leave 30 spare, 15 for each non-empty
  // column, so the columns become 55, 0 and 75. When the texts are too wide, spare stays 0 and
  // Draw's clipping cuts the excess.
  const int spare = measured > 0 ? std::max(rc.Width() - total, 0) / measured : 0;
  int x = rc.left;
  for (int c = 0; c < m_nCols; c++) {
    const int w = m_measured[static_cast<size_t>(c)];
    const int cw = w > 0 ? w + spare : 0;
    m_columns[static_cast<size_t>(c)] = CRect(x, rc.top, x + cw, rc.top + m_nRowHeight * m_nRows);
    x += cw;
  }
}

void CTextTable::Draw(CDC* pDC, const CRect& rc) {
  if (!pDC || m_nRows <= 0 || m_nCols <= 0 || rc.IsRectEmpty()) return;
  // Each column: its widest text in its font, plus one "國" of the first measuring font.
  const int gap = TextWidth(pDC, m_pMeasure[0], "國");
  m_measured.assign(static_cast<size_t>(m_nCols), 0);
  int tallest = 0;
  for (int c = 0; c < m_nCols; c++) {
    CFont* pFont = ColumnFont(c);
    CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
    int widest = 0;
    for (int r = 0; r < m_nRows; r++) {
      const INT_PTR i = static_cast<INT_PTR>(c) * m_nRows + r;
      // A short text array is allowed: the cells past its end stay blank.
      if (i >= m_texts.GetSize()) break;
      const CSize sz = pDC->GetTextExtent(m_texts[i]);
      widest = std::max(widest, static_cast<int>(sz.cx));
      tallest = std::max(tallest, static_cast<int>(sz.cy));
    }
    if (pOld) pDC->SelectObject(pOld);
    // A column without text gets no gap either, so PlaceColumns gives it no width.
    m_measured[static_cast<size_t>(c)] = widest > 0 ? widest + gap : 0;
  }
  m_nRowHeight = tallest + 4;
  PlaceColumns(pDC, rc);
  // RestoreDC undoes the clipping, colour, background mode and the fonts selected in the loop
  // below.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rc);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrText);
  for (int c = 0; c < m_nCols && c < static_cast<int>(m_columns.size()); c++) {
    const CRect& col = m_columns[static_cast<size_t>(c)];
    if (col.IsRectEmpty()) continue;
    if (CFont* pFont = ColumnFont(c)) pDC->SelectObject(pFont);
    for (int r = 0; r < m_nRows; r++) {
      const INT_PTR i = static_cast<INT_PTR>(c) * m_nRows + r;
      if (i >= m_texts.GetSize()) break;
      CRect cell(col.left, col.top + r * m_nRowHeight, col.right, col.top + (r + 1) * m_nRowHeight);
      if (cell.top >= rc.bottom) break;
      cell.DeflateRect(2, 0);
      pDC->DrawText(m_texts[i], &cell,
                    m_aligns[static_cast<size_t>(c)] | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
  pDC->RestoreDC(saved);
}
