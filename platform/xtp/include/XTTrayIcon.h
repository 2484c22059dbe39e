#pragma once
// The toolkit's notification-area icon over Shell_NotifyIcon: an icon with a
// tool tip, balloon tips, a cycle of animation frames and a context menu.
// A hidden window of its own receives the icon's callback message
// (WM_XT_TRAYICONNOTIFY, wParam the icon id, lParam the mouse message) and
// offers it to the notification window first (the same message); an answer
// of 0 leaves it to the default handling: the menu's first popup at the
// cursor on a right click, its default item on a left double click.
#include <afxwin.h>
#include <shellapi.h>

#include <vector>

#define WM_XT_TRAYICONNOTIFY 10045

class CXTTrayIcon : public CWnd {
 public:
  static constexpr UINT_PTR kTimerAnimation = 1;

  CXTTrayIcon();
  ~CXTTrayIcon() override;

  // Makes the hidden window and adds the icon (resource uIcon, 16 x 16) with
  // the tool tip; uMenuID 0: no menu. FALSE when the icon cannot be shown.
  virtual BOOL Create(LPCSTR lpszToolTip, CWnd* pParentWnd, UINT uIcon, UINT uMenuID = 0, UINT uDefMenuItemID = 0,
                      bool bDefMenuItemByPos = false);
  void SetNotificationWnd(CWnd* pWnd) { m_hNotify = pWnd ? pWnd->GetSafeHwnd() : NULL; }
  CWnd* GetNotificationWnd() const { return CWnd::FromHandle(m_hNotify); }
  // The owner window and the icon id the shell knows the icon by.
  const NOTIFYICONDATAA& GetNotifyData() const { return m_nid; }

  BOOL AddIcon();
  BOOL RemoveIcon();
  BOOL HideIcon();
  BOOL ShowIcon();
  BOOL IsIconShown() const { return m_bAdded && !m_bHidden; }

  // The icon shown when no animation runs.
  BOOL SetIcon(HICON hIcon);
  BOOL SetIcon(UINT nIDResource);
  HICON GetIcon() const { return m_hIcon; }
  BOOL SetTooltipText(LPCSTR lpszText);
  CString GetTooltipText() const { return m_nid.szTip; }
  // A balloon over the icon: text, title, NIIF_* flags, seconds shown.
  BOOL ShowBalloonTip(LPCSTR lpszInfo, LPCSTR lpszInfoTitle, DWORD dwInfoFlags = NIIF_NONE, UINT uTimeout = 10);
  void SetDefaultMenuItem(UINT uItem, bool bByPos);

  // The frames (icon resources) shown one after the other while the animation runs.
  BOOL SetAnimationIcons(const UINT* lpIDArray, int nIDCount);
  int GetAnimationFrameCount() const { return static_cast<int>(m_frames.size()); }
  // Each period shows the next frame; stopping shows the icon again.
  void StartAnimation(UINT uElapse = 500);
  void StopAnimation();
  // The frame shown (-1: the icon).
  int GetAnimationFrame() const { return m_nFrame; }

  virtual LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL Notify(DWORD dwMessage, UINT uFlags);
  void ShowMenu();

 private:
  NOTIFYICONDATAA m_nid{};
  HWND m_hNotify = NULL;
  HICON m_hIcon = NULL;  // owned
  std::vector<HICON> m_frames;  // owned
  int m_nFrame = -1;
  UINT m_uMenuID = 0;
  UINT m_uDefMenuItem = 0;
  bool m_bDefMenuItemByPos = false;
  BOOL m_bAdded = FALSE;
  BOOL m_bHidden = FALSE;
  BOOL m_bAnimating = FALSE;
};
