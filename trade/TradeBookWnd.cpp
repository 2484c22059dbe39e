#include "TradeBookWnd.h"

BEGIN_MESSAGE_MAP(CTradeBookWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CTradeBookWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1));
  return CWnd::Create(cls, "", dwStyle | WS_CHILD, rect, pParent, nID);
}

void CTradeBookWnd::SetLoginState(int nState, LPARAM) {
  m_nLoginState = nState;
  ++m_nStates;
}

void CTradeBookWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
}
