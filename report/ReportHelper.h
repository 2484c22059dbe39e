#pragma once
// The report windows' shared helper: the window's summary value (the
// finance and holdings windows' overall maintenance ratio) and the drawing
// of the finance account area from it.
#include <afxwin.h>

class COrderHelper;
class CStockkeyPoolMgr;
class CReportSummaryTable;

class CReportHelper {
 public:
  double GetSummaryValue() const { return m_dSummary; }
  // The credit positions' overall ratio into the summary value (kept when
  // the base is 0); the value, 0 without positions.
  double CalcCreditRatio(COrderHelper* pHelper, CStockkeyPoolMgr* pPool);
  // The finance area's eight value texts: login item and account, the
  // credit figures d1 to d7 by the credit state (negative: none) and the
  // summary value as the overall ratio.
  void FormatFinanceSummary(const CString& strLoginItem, const CString& strAccount, int nState, const double d[7],
                            CString cells[8]) const;
  // The eight texts through the summary table (three groups, eight rows,
  // labels from 50020) in the area, in one colour.
  void DrawFinanceSummary(CDC* pDC, CReportSummaryTable& table, const CRect& rc, CFont* pLabelFont,
                          CFont* pValueFont, const CString& strLoginItem, const CString& strAccount, int nState,
                          const double d[7], COLORREF color) const;

 private:
  double m_dSummary = 0.0;
};
