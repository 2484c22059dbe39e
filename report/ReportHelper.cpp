/*
 * Turns credit figures and the stored overall ratio into eight texts and hands them to a summary
 * table. CalcCreditRatio has to run first, as formatting reads the value it leaves in m_dSummary.
 */
#include "ReportHelper.h"

#include <vector>

#include "ReportShared.h"
#include "ReportSummaryTable.h"
#include "ReportText.h"

namespace {
CString Grouped(double v) {
  CString s;
  s.Format("%.0f", v);
  return GroupNumber(s);
}
}  // namespace

double CReportHelper::CalcCreditRatio(COrderHelper* pHelper, CStockkeyPoolMgr* pPool) {
  // The :: is needed: without it the name would find this member function.
  return ::CalcCreditRatio(pHelper, pPool, m_dSummary);
}

void CReportHelper::FormatFinanceSummary(const CString& strLoginItem, const CString& strAccount, int nState,
                                         const double d[7], CString cells[8]) const {
  cells[0] = strLoginItem + " - " + strAccount;
  cells[1] = Grouped(d[5]) + " (" + Grouped(d[6]) + ")";
  // The stored ratio is a fraction, d[4] already a percentage: 150.5 and 1.66 give "150.50%
  // (166.00%)".
  cells[2].Format("%.2f%s%.2f%s", d[4], "% (", m_dSummary * 100.0, "%)");
  cells[3] = Grouped(d[0]);
  cells[4] = Grouped(d[1]);
  static const UINT kStates[4] = {50357, 50358, 50359, 50360};
  cells[5] = reporttext::Load(kStates[nState >= 0 && nState <= 2 ? nState : 3]);
  cells[6] = Grouped(d[2]);
  cells[7] = Grouped(d[3]);
  // Without credit figures cells 0 and 1 stay, and the state text loaded above is cleared.
  if (nState < 0) {
    for (int i : {2, 3, 4, 6, 7}) cells[i] = "--";
    cells[5].Empty();
  }
}

void CReportHelper::DrawFinanceSummary(CDC* pDC, CReportSummaryTable& table, const CRect& rc, CFont* pLabelFont,
                                       CFont* pValueFont, const CString& strLoginItem, const CString& strAccount,
                                       int nState, const double d[7], COLORREF color) const {
  CString cells[8];
  FormatFinanceSummary(strLoginItem, strAccount, nState, d, cells);
  CStringArray values;
  for (const CString& c : cells) values.Add(c);
  const std::vector<COLORREF> colors(8, color);
  table.SetSize(3, 8, 1);
  table.SetData(&values, nullptr, &colors);
  // The table was given pointers to locals, so Measure must run before this returns.
  table.Measure(pDC, rc, pLabelFont, pValueFont, 50020);
}
