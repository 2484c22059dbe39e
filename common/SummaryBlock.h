#pragma once
// A block of eight labelled values in three columns (items 0-2, 3-4, 5-7),
// each drawn as label, separator and value, shortened, reduced to "." or left
// out where the block is too narrow; without values only the labels and the
// separators are drawn. The finance report's summary above its grid.
#include <afxcoll.h>
#include <afxwin.h>

#include <vector>

class CSummaryBlock : public CObject {
 public:
  CSummaryBlock() = default;
  int SetLayout(int nColumns, int nItems, int nFlag);
  // Either array may be null; without colours every item is pure blue. 0 when memory runs out.
  int SetValues(const CStringArray* pValues, const CDWordArray* pColors);
  // Labels are the texts nFirstLabelID + item; with nFlag 0 item 5's value is red.
  virtual int Draw(const RECT& rcBlock, CDC* pDC, CFont* pLabelFont, CFont* pValueFont, UINT nFirstLabelID,
                   int nFlag);
  BOOL HasValues() const { return !m_bNoValues; }

 private:
  void DrawItem(int nItem, CDC* pDC, CFont* pLabelFont, CFont* pValueFont, CRect rcLabel, CRect rcSep, CRect rcValue,
                const CRect& rcBlock, int nFlag, int nBracket);
  void PlaceColumn(int nColumn, const CRect& rcBlock, CRect& rcA, CRect& rcP, const int* L, const int* V, int c,
                   int p, int f);

  CStringArray m_labels;
  CStringArray m_values;
  std::vector<CRect> m_labelWidths;
  std::vector<CRect> m_valueWidths;
  std::vector<COLORREF> m_colors;
  int m_nFlag = 0;
  int m_nColumns = 0;
  int m_nItems = 0;
  int m_nGap2 = 0, m_nGap3 = 0;
  BOOL m_bNoValues = TRUE;
};
