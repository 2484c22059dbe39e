#pragma once
// The frame manager's tray icons: the toolkit's tray icon that remembers
// whether its animation runs, and where the program's icon is on the screen.
#include <afxwin.h>

#include <XTTrayIcon.h>

class CFrameTrayIcon : public CXTTrayIcon {
 public:
  void StartAnimation(UINT uElapse);
  void StopAnimation();
  BOOL IsAnimating() const { return m_bAnimating; }
  LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam) override;
  // The screen rectangle of this icon; FALSE (and the notification area) when it is not known.
  BOOL GetIconRect(CRect& rc) const;

 private:
  BOOL m_bAnimating = FALSE;
};

// The window that holds the tray buttons; none on a desktop without a taskbar of that kind.
HWND FindTrayToolbar();
// The notification area on the screen: the tray window's rectangle, else the
// 40 x 20 corner at the lower right of the primary screen.
void GetTrayAreaRect(CRect& rc);
// The icon's button (owner window, icon id). No other process's memory is
// read: the shell's own answer (the icon's last click) or FALSE with the
// notification area.
BOOL FindTrayButtonRect(HWND hOwner, UINT nID, CRect& rc);
