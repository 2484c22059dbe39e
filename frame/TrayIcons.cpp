#include "TrayIcons.h"

#include <shellapi.h>

void CFrameTrayIcon::StartAnimation(UINT uElapse) {
  m_bAnimating = TRUE;
  CXTTrayIcon::StartAnimation(uElapse);
}

void CFrameTrayIcon::StopAnimation() {
  m_bAnimating = FALSE;
  CXTTrayIcon::StopAnimation();
}

LRESULT CFrameTrayIcon::OnTrayNotification(WPARAM wParam, LPARAM lParam) {
  return CXTTrayIcon::OnTrayNotification(wParam, lParam);
}

BOOL CFrameTrayIcon::GetIconRect(CRect& rc) const {
  return FindTrayButtonRect(GetNotifyData().hWnd, GetNotifyData().uID, rc);
}

namespace {

HWND FindChildOfClass(HWND parent, LPCSTR lpszClass) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char name[256] = {};
    if (::GetClassNameA(child, name, 255) && strcmp(name, lpszClass) == 0) return child;
  }
  return NULL;
}

}  // namespace

HWND FindTrayToolbar() {
  HWND tray = ::FindWindowA("Shell_TrayWnd", NULL);
  if (!tray) return NULL;
  HWND notify = FindChildOfClass(tray, "TrayNotifyWnd");
  if (!notify) return NULL;
  HWND toolbar = FindChildOfClass(notify, "ToolbarWindow32");
  return toolbar ? toolbar : notify;
}

void GetTrayAreaRect(CRect& rc) {
  if (HWND toolbar = FindTrayToolbar()) {
    ::GetWindowRect(toolbar, &rc);
    return;
  }
  const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
  rc.SetRect(cx - 40, cy - 20, cx, cy);
}

BOOL FindTrayButtonRect(HWND hOwner, UINT nID, CRect& rc) {
  NOTIFYICONIDENTIFIER id{};
  id.cbSize = sizeof id;
  id.hWnd = hOwner;
  id.uID = nID;
  RECT found{};
  if (hOwner && ::Shell_NotifyIconGetRect(&id, &found) == S_OK) {
    rc = found;
    return TRUE;
  }
  GetTrayAreaRect(rc);
  return FALSE;
}
