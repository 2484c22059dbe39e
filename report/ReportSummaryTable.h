#pragma once
// The label-value lines of a report window's account row and summary area:
// each row a label (from consecutive string ids), a value and a second
// value, in the row's colour, the rows spread over a number of groups
// (columns), drawn inside the rectangle given.
#include <afxwin.h>

#include <vector>

class CReportSummaryTable : public CObject {
 public:
  CReportSummaryTable() = default;

  BOOL SetSize(int nGroups, int nRows, int nKind);
  // Each may be null; missing entries are empty (colours: black).
  BOOL SetData(const CStringArray* pValues, const CStringArray* pSeconds, const std::vector<COLORREF>* pColors);
  // Lays the rows out in rc and draws them: labels in the label font, values in the value font.
  virtual BOOL Measure(CDC* pDC, const CRect& rc, CFont* pLabelFont, CFont* pValueFont, UINT nFirstLabelID);
  virtual void Draw(CDC* pDC);

  // After Measure: the rectangles of row i's label, value and second value.
  CRect GetLabelRect(int i) const { return Get(m_label, i); }
  CRect GetValueRect(int i) const { return Get(m_value, i); }
  CRect GetSecondRect(int i) const { return Get(m_second, i); }
  int GetRowCount() const { return int(m_labels.size()); }
  const CString& GetLabel(int i) const { return m_labels[size_t(i)]; }
  const CString& GetValue(int i) const { return m_values[size_t(i)]; }
  const CString& GetSecond(int i) const { return m_seconds[size_t(i)]; }

 private:
  static CRect Get(const std::vector<CRect>& v, int i) { return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : CRect(); }
  int m_nGroups = 0, m_nRows = 0, m_nKind = 0;
  BOOL m_bNoValues = TRUE, m_bNoSeconds = TRUE;
  std::vector<CString> m_labels, m_values, m_seconds;
  std::vector<COLORREF> m_colors;
  std::vector<CRect> m_label, m_value, m_second;
  CFont* m_pLabelFont = nullptr;
  CFont* m_pValueFont = nullptr;
};
