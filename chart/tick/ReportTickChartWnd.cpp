#include "ReportTickChartWnd.h"

IMPLEMENT_DYNCREATE(CReportTickChartWnd, CTickChartWnd)

BEGIN_MESSAGE_MAP(CReportTickChartWnd, CTickChartWnd)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CReportTickChartWnd::Register() { (void)CRuntimeClass::FromName(RUNTIME_CLASS(CReportTickChartWnd)->m_lpszClassName); }

void CReportTickChartWnd::ToPane(UINT nMessage) {
  CWnd* pane = GetOwnerPane();
  if (pane && pane->GetSafeHwnd()) pane->SendMessage(nMessage, 0, 0);
}

BOOL CReportTickChartWnd::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}
