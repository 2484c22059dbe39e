#include "PageView.h"

BOOL CPageSplitWnd::MovePaneRight(CWnd* pPane, const CRect& rcNew) {
  if (!pPane || !pPane->GetSafeHwnd()) return FALSE;
  pPane->MoveWindow(rcNew);
  return TRUE;
}
