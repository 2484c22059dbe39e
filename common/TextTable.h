#pragma once
// CTextTable: draws a table of texts into a DC (no window). Its rows share
// one height (the tallest text plus 4); each column is as wide as its widest
// text in the column's font plus one "國", laid out by PlaceColumns, which
// subclasses replace; the texts are drawn top-down in their columns, cut at
// the table's right and bottom edges.
#include <afxwin.h>

#include <vector>

class CTextTable {
 public:
  CTextTable() = default;
  virtual ~CTextTable() = default;

  void SetSize(int nRows, int nCols);
  int GetRows() const { return m_nRows; }
  int GetCols() const { return m_nCols; }
  // pFirst measures "國" (the spacing), pSecond "0".
  void SetMeasureFonts(CFont* pFirst, CFont* pSecond) {
    m_pMeasure[0] = pFirst;
    m_pMeasure[1] = pSecond;
  }
  void SetColumnFont(int nCol, CFont* pFont);
  void SetColumnAlign(int nCol, UINT uFormat);
  void SetTextColor(COLORREF clr) { m_clrText = clr; }
  // The texts column by column: nRows of column 0, then of column 1, ...
  void SetTexts(const CStringArray& texts);
  void Draw(CDC* pDC, const CRect& rc);

  // The columns' measured widths and the rectangles of the last drawing.
  const std::vector<int>& GetMeasured() const { return m_measured; }
  const std::vector<CRect>& GetColumnRects() const { return m_columns; }
  int GetRowHeight() const { return m_nRowHeight; }

 protected:
  // Equal widths (the rectangle's width over the columns), as high as the first column's text.
  virtual void PlaceCellsEqually(CDC* pDC, const CRect& rc);
  // The table's own placement: the spare width spread evenly over the measured columns.
  virtual void PlaceColumns(CDC* pDC, const CRect& rc);
  CFont* MeasureFont(int i) const { return m_pMeasure[i]; }
  CFont* ColumnFont(int nCol) const;
  int TextWidth(CDC* pDC, CFont* pFont, const CString& strText) const;

  std::vector<int> m_measured;
  std::vector<CRect> m_columns;
  int m_nRowHeight = 0;

 private:
  int m_nRows = 0, m_nCols = 0;
  CFont* m_pMeasure[2] = {nullptr, nullptr};
  std::vector<CFont*> m_fonts;
  std::vector<UINT> m_aligns;
  CStringArray m_texts;
  COLORREF m_clrText = RGB(0, 0, 0);
};
