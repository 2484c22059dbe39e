#include "PageView.h"

IMPLEMENT_DYNCREATE(CChildViewWnd, CWnd)

BEGIN_MESSAGE_MAP(CChildViewWnd, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CChildViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct); }

BOOL CPageSplitWnd::MovePaneRight(CWnd* pPane, const CRect& rcNew) {
  if (!pPane || !pPane->GetSafeHwnd()) return FALSE;
  pPane->MoveWindow(rcNew);
  return TRUE;
}
