/*
 * Answers a child's mouse messages for its pane: moves and presses are sent on with zero
 * parameters, so the pane learns that they happened but not where.
 */
#include "ClicksToPane.h"

BOOL ClicksToPane(CWnd* pPane, UINT message, LRESULT* pResult) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      if (pPane && pPane->GetSafeHwnd()) pPane->SendMessage(message, 0, 0);
      *pResult = 0;
      return TRUE;
    case WM_CONTEXTMENU:
      *pResult = 0;
      return TRUE;
    case WM_SETCURSOR:
      ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
      *pResult = TRUE;
      return TRUE;
    default:
      return FALSE;
  }
}
