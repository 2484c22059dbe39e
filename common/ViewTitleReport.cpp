#include "ViewTitleReport.h"

IMPLEMENT_DYNAMIC(CViewTitleReport, CWnd)

BOOL CViewTitleReport::CreateView(CWnd* pParent, const RECT& rect, UINT nID) {
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), NULL);
  return Create(cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, nID);
}
