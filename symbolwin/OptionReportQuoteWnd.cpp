#include "OptionReportQuoteWnd.h"

IMPLEMENT_DYNCREATE(CCallReportTickQuoteWnd, CTickQuoteWnd)
IMPLEMENT_DYNCREATE(CPutReportTickQuoteWnd, CCallReportTickQuoteWnd)

BEGIN_MESSAGE_MAP(CCallReportTickQuoteWnd, CTickQuoteWnd)
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CCallReportTickQuoteWnd::Register() {
  (void)CRuntimeClass::FromName(RUNTIME_CLASS(CCallReportTickQuoteWnd)->m_lpszClassName);
  (void)CRuntimeClass::FromName(RUNTIME_CLASS(CPutReportTickQuoteWnd)->m_lpszClassName);
}

BOOL CCallReportTickQuoteWnd::OnSetCursor(CWnd*, UINT, UINT) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // Outside every item the cursor stays as it is. Over one the main frame's
  // quick action of the field keeps its cursor; without one, the arrow.
  int item = 0;
  if (HitTestItem(pt, &item) && !CanHandleTradeField(this, GetStockKey(), item))
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}
