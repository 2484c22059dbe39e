#pragma once
// The report grids' look: column headers as a vertical gradient with a
// divider, rows in two alternating colours; and the text cell of the report
// rows, with a text colour per report colour set and a number it sorts by.
#include <ZephtReportCtrl.h>

#include <utility>
#include <vector>

class CPeloReportPaintManager : public CZephtRepPaintMgr {
  DECLARE_DYNCREATE(CPeloReportPaintManager)

 public:
  CPeloReportPaintManager();

  // Both row colours (-1: the toolkit's standard row colour); returns the previous pair.
  std::pair<COLORREF, COLORREF> SetRowColors(COLORREF clrEven, COLORREF clrOdd);
  std::pair<COLORREF, COLORREF> GetRowColors() const { return {m_clrEvenRow, m_clrOddRow}; }
  // The row background of a row index (the colour FillRow paints, but for a
  // chosen row, which takes the selection's colours).
  COLORREF RowColorOf(int nIndex) const;

  void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                  BOOL bDrawExternal = FALSE) override;
  void FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow) override;

 private:
  COLORREF m_clrEvenRow = 0;
  COLORREF m_clrOddRow = 0;
};

class CAuthMatchReportRecordItemText : public CXTPReportRecordItemText {
  DECLARE_DYNAMIC(CAuthMatchReportRecordItemText)

 public:
  CAuthMatchReportRecordItemText(LPCSTR lpszText, double dValue);

  void SetColorIndex(int nIndex) { m_nColorIndex = nIndex < 0 ? 0 : nIndex; }
  int GetColorIndex() const { return m_nColorIndex; }
  // The text colour of the current colour set; the list grows with zeros as needed.
  void SetColor(COLORREF clr);
  COLORREF GetColor() const;
  const std::vector<COLORREF>& GetColors() const { return m_colors; }
  double GetValue() const { return m_dValue; }
  void SetValue(double dValue) { m_dValue = dValue; }
  // A tooltip holding a '.' is the cell's symbol id.
  CString GetSymbolLink() const;

  // Sorts by its number.
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  BOOL GetSortKey(CXTPReportColumn* pColumn, XTP_REPORTRECORDITEM_SORTKEY* pKey) override;
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  // A click on a cell whose tooltip is a symbol sends it to the report view (1537).
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;

 private:
  int m_nColorIndex = 0;
  std::vector<COLORREF> m_colors = {0, 0};
  double m_dValue;
};
