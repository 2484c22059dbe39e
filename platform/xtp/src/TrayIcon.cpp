// The toolkit's notification-area icon.
#include <cstring>

#include "XTTrayIcon.h"
#include "XtpDiag.h"

namespace {

const char kTrayClass[] = "XTTrayIconWnd";

HICON LoadSmallIcon(UINT nID) {
  return static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID), IMAGE_ICON, 16, 16, 0));
}

}  // namespace

CXTTrayIcon::CXTTrayIcon() {
  m_nid.cbSize = sizeof m_nid;
  m_nid.uCallbackMessage = WM_XT_TRAYICONNOTIFY;
}

CXTTrayIcon::~CXTTrayIcon() {
  if (::IsWindow(m_hWnd)) {
    StopAnimation();
    RemoveIcon();
    DestroyWindow();
  }
  for (HICON h : m_frames) ::DestroyIcon(h);
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

BOOL CXTTrayIcon::Create(LPCSTR lpszToolTip, CWnd* pParentWnd, UINT uIcon, UINT uMenuID, UINT uDefMenuItemID,
                         bool bDefMenuItemByPos) {
  m_hNotify = pParentWnd ? pParentWnd->GetSafeHwnd() : NULL;
  m_uMenuID = uMenuID;
  m_uDefMenuItem = uDefMenuItemID;
  m_bDefMenuItemByPos = bDefMenuItemByPos;
  if (!::IsWindow(m_hWnd)) {
    WNDCLASSA wc{};
    if (!::GetClassInfoA(AfxGetInstanceHandle(), kTrayClass, &wc)) {
      wc.lpfnWndProc = ::DefWindowProcA;
      wc.hInstance = AfxGetInstanceHandle();
      wc.lpszClassName = kTrayClass;
      ::RegisterClassA(&wc);
    }
    // Hidden and never shown: it only hears the icon.
    if (!CreateEx(0, kTrayClass, "", WS_POPUP, 0, 0, 0, 0, NULL, NULL)) {
      zxtp::diag::kTray.Error("CXTTrayIcon::Create: the window was not made (%lu)", (unsigned long)::GetLastError());
      return FALSE;
    }
  }
  m_nid.hWnd = m_hWnd;
  m_nid.uID = uIcon;
  SetTooltipText(lpszToolTip);
  HICON hIcon = LoadSmallIcon(uIcon);
  if (!hIcon) zxtp::diag::kTray.Error("CXTTrayIcon::Create: no icon %u", uIcon);
  if (m_hIcon) ::DestroyIcon(m_hIcon);
  m_hIcon = hIcon;
  m_nid.hIcon = m_hIcon;
  return AddIcon();
}

BOOL CXTTrayIcon::Notify(DWORD dwMessage, UINT uFlags) {
  if (!::IsWindow(m_hWnd)) return FALSE;
  NOTIFYICONDATAA nid = m_nid;
  nid.uFlags = uFlags;
  if (!::Shell_NotifyIconA(dwMessage, &nid)) {
    zxtp::diag::kTray.Error("CXTTrayIcon: the shell refused the icon %u (%lu)", m_nid.uID,
                            (unsigned long)::GetLastError());
    return FALSE;
  }
  return TRUE;
}

BOOL CXTTrayIcon::AddIcon() {
  if (m_bAdded) return TRUE;
  UINT flags = NIF_MESSAGE | NIF_TIP | (m_nid.hIcon ? NIF_ICON : 0);
  if (m_bHidden) {
    m_nid.dwState = m_nid.dwStateMask = NIS_HIDDEN;
    flags |= NIF_STATE;
  }
  m_bAdded = Notify(NIM_ADD, flags);
  return m_bAdded;
}

BOOL CXTTrayIcon::RemoveIcon() {
  if (!m_bAdded) return TRUE;
  m_bAdded = FALSE;
  return Notify(NIM_DELETE, 0);
}

BOOL CXTTrayIcon::HideIcon() {
  m_bHidden = TRUE;
  m_nid.dwState = m_nid.dwStateMask = NIS_HIDDEN;
  return !m_bAdded || Notify(NIM_MODIFY, NIF_STATE);
}

BOOL CXTTrayIcon::ShowIcon() {
  m_bHidden = FALSE;
  m_nid.dwState = 0;
  m_nid.dwStateMask = NIS_HIDDEN;
  return !m_bAdded || Notify(NIM_MODIFY, NIF_STATE);
}

BOOL CXTTrayIcon::SetIcon(HICON hIcon) {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
  m_hIcon = hIcon ? ::CopyIcon(hIcon) : NULL;
  // A running animation keeps its frame; the icon comes back when it stops.
  if (m_nFrame >= 0) return TRUE;
  m_nid.hIcon = m_hIcon;
  return !m_bAdded || Notify(NIM_MODIFY, NIF_ICON);
}

BOOL CXTTrayIcon::SetIcon(UINT nIDResource) {
  HICON hIcon = LoadSmallIcon(nIDResource);
  if (!hIcon) {
    zxtp::diag::kTray.Error("CXTTrayIcon::SetIcon: no icon %u", nIDResource);
    return FALSE;
  }
  const BOOL ok = SetIcon(hIcon);
  ::DestroyIcon(hIcon);
  return ok;
}

BOOL CXTTrayIcon::SetTooltipText(LPCSTR lpszText) {
  strncpy(m_nid.szTip, lpszText ? lpszText : "", sizeof m_nid.szTip - 1);
  m_nid.szTip[sizeof m_nid.szTip - 1] = 0;
  return !m_bAdded || Notify(NIM_MODIFY, NIF_TIP);
}

BOOL CXTTrayIcon::ShowBalloonTip(LPCSTR lpszInfo, LPCSTR lpszInfoTitle, DWORD dwInfoFlags, UINT uTimeout) {
  NOTIFYICONDATAA saved = m_nid;
  strncpy(m_nid.szInfo, lpszInfo ? lpszInfo : "", sizeof m_nid.szInfo - 1);
  strncpy(m_nid.szInfoTitle, lpszInfoTitle ? lpszInfoTitle : "", sizeof m_nid.szInfoTitle - 1);
  m_nid.dwInfoFlags = dwInfoFlags;
  m_nid.uTimeout = uTimeout * 1000;
  const BOOL ok = m_bAdded && Notify(NIM_MODIFY, NIF_INFO);
  // The balloon is shown once; later changes of the icon do not repeat it.
  saved.hIcon = m_nid.hIcon;
  m_nid = saved;
  return ok;
}

void CXTTrayIcon::SetDefaultMenuItem(UINT uItem, bool bByPos) {
  m_uDefMenuItem = uItem;
  m_bDefMenuItemByPos = bByPos;
}

BOOL CXTTrayIcon::SetAnimationIcons(const UINT* lpIDArray, int nIDCount) {
  for (HICON h : m_frames) ::DestroyIcon(h);
  m_frames.clear();
  BOOL ok = TRUE;
  for (int i = 0; lpIDArray && i < nIDCount; ++i) {
    if (HICON h = LoadSmallIcon(lpIDArray[i])) {
      m_frames.push_back(h);
    } else {
      zxtp::diag::kTray.Error("CXTTrayIcon::SetAnimationIcons: no icon %u", lpIDArray[i]);
      ok = FALSE;
    }
  }
  return ok;
}

void CXTTrayIcon::StartAnimation(UINT uElapse) {
  if (!::IsWindow(m_hWnd) || m_frames.empty()) return;
  m_nFrame = -1;
  m_bAnimating = TRUE;
  SetTimer(kTimerAnimation, uElapse ? uElapse : 500, nullptr);
}

void CXTTrayIcon::StopAnimation() {
  if (!::IsWindow(m_hWnd)) return;
  KillTimer(kTimerAnimation);
  m_bAnimating = FALSE;
  if (m_nFrame < 0) return;
  m_nFrame = -1;
  m_nid.hIcon = m_hIcon;
  if (m_bAdded) Notify(NIM_MODIFY, NIF_ICON);
}

LRESULT CXTTrayIcon::OnTrayNotification(WPARAM wParam, LPARAM lParam) {
  if (wParam != m_nid.uID) return 0;
  if (m_hNotify && ::IsWindow(m_hNotify))
    if (LRESULT handled = ::SendMessageA(m_hNotify, WM_XT_TRAYICONNOTIFY, wParam, lParam)) return handled;
  switch (LOWORD(lParam)) {
    case WM_RBUTTONUP:
      ShowMenu();
      return 1;
    case WM_LBUTTONDBLCLK:
      if (m_uMenuID && m_hNotify && !m_bDefMenuItemByPos && m_uDefMenuItem)
        ::PostMessageA(m_hNotify, WM_COMMAND, m_uDefMenuItem, 0);
      return 1;
    default:
      return 0;
  }
}

void CXTTrayIcon::ShowMenu() {
  if (!m_uMenuID || !m_hNotify) return;
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_uMenuID));
  if (!menu) {
    zxtp::diag::kTray.Error("CXTTrayIcon: no menu %u", m_uMenuID);
    return;
  }
  if (HMENU popup = ::GetSubMenu(menu, 0)) {
    if (m_uDefMenuItem) ::SetMenuDefaultItem(popup, m_uDefMenuItem, m_bDefMenuItemByPos);
    POINT pt{};
    ::GetCursorPos(&pt);
    // The menu closes when the user clicks elsewhere only when its owner is in front.
    ::SetForegroundWindow(m_hNotify);
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hNotify, nullptr);
    ::PostMessageA(m_hNotify, WM_NULL, 0, 0);
  }
  ::DestroyMenu(menu);
}

LRESULT CXTTrayIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_XT_TRAYICONNOTIFY) return OnTrayNotification(wParam, lParam);
  if (message == WM_TIMER && wParam == kTimerAnimation) {
    // A tick queued before the stop shows nothing.
    if (!m_bAnimating || m_frames.empty()) return 0;
    m_nFrame = (m_nFrame + 1) % static_cast<int>(m_frames.size());
    m_nid.hIcon = m_frames[m_nFrame];
    if (m_bAdded) Notify(NIM_MODIFY, NIF_ICON);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
