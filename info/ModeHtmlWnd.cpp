/*
 * Sorts mouse input before the browser sees it. Right-button messages are sent to the parent and
 * stop here by returning TRUE, while a left press is sent to the parent and still goes on to the
 * base class.
 */
#include "ModeHtmlWnd.h"

BOOL CModeHtmlWnd::PreTranslateMessage(MSG* pMsg) {
  CWnd* parent = GetParent();
  switch (pMsg->message) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      // With Ctrl held the page keeps the click (its own menu rules).
      if (::GetKeyState(VK_LCONTROL) < 0 || ::GetKeyState(VK_RCONTROL) < 0) break;
      if (parent) parent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return TRUE;
    case WM_LBUTTONDOWN:
      if (parent) parent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      break;
    default:
      break;
  }
  return CZephHtmlCtrl::PreTranslateMessage(pMsg);
}
