#include "ReportTickQuoteWnd.h"

IMPLEMENT_DYNCREATE(CReportTickQuoteWnd, CTickQuoteWnd)

BEGIN_MESSAGE_MAP(CReportTickQuoteWnd, CTickQuoteWnd)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CReportTickQuoteWnd::Register() { (void)CRuntimeClass::FromName(RUNTIME_CLASS(CReportTickQuoteWnd)->m_lpszClassName); }

void CReportTickQuoteWnd::ToPane(UINT nMessage) {
  CWnd* pane = GetOwnerPane();
  if (pane && pane->GetSafeHwnd()) pane->SendMessage(nMessage, 0, 0);
}

BOOL CReportTickQuoteWnd::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}
