#pragma once
// Watches one folder (not its sub-folders) on a worker thread and posts
// WM_DIR_CHANGED to a window when something in it changes: wParam 24 for a
// write or size change, 1 for a file name, 2 for a folder name (lParam 0).
// A folder that cannot be watched is tried again once a second. Start, Stop
// and Restart run on the window's thread.
#include <afxwin.h>

#include "FolderWatcher.h"

#define WM_DIR_CHANGED (WM_USER + 421)  // 1445

class CDirWatcher : private IFolderChangeCallback {
 public:
  enum { kChangeWrite = 24, kChangeFileName = 1, kChangeFolderName = 2 };

  CDirWatcher() = default;
  ~CDirWatcher() override { Stop(); }
  CDirWatcher(const CDirWatcher&) = delete;
  CDirWatcher& operator=(const CDirWatcher&) = delete;

  // Set before Start; a target that is no window gets nothing posted.
  void SetTarget(HWND hWnd) { m_hTarget = hWnd; }
  void SetFolder(LPCSTR lpszFolder) { m_strFolder = lpszFolder ? lpszFolder : ""; }
  CString GetFolder() const { return m_strFolder; }
  // Does nothing while running; FALSE when the worker cannot be started.
  BOOL Start();
  // Ends the worker and waits for it.
  void Stop();
  // Watches anew (after the folder changed) while running.
  void Restart();
  BOOL IsRunning() const { return m_bRunning; }

 private:
  void OnFolderChanges(UINT nKinds) override;

  HWND m_hTarget = NULL;
  CString m_strFolder;
  CFolderWatcher m_watch;
  BOOL m_bRunning = FALSE;
};
