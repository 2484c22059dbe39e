#include "ForwardInput.h"

int ForwardInputToParent(CWnd* pParent, MSG* pMsg) {
  if (!pMsg || !pParent || !pParent->GetSafeHwnd()) return -1;
  switch (pMsg->message) {
    case WM_KEYDOWN:
      if (pMsg->wParam == VK_F5) {
        pParent->SendMessage(WM_PANE_RELOAD, pMsg->wParam, pMsg->lParam);
        return -1;
      }
      pParent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return 0;
    case WM_KEYUP:
    case WM_CHAR:
      pParent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (pMsg->wParam == VK_F10) {
        pParent->SendMessage(WM_COMMAND, 6206, 0);
        return 1;
      }
      return -1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      pParent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return -1;
    case WM_RBUTTONUP:
      pParent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return 1;
    default: return -1;
  }
}
