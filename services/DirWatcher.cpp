#include "DirWatcher.h"

BOOL CDirWatcher::Start() {
  if (m_bRunning) return TRUE;
  m_watch.SetPath(m_strFolder);
  m_watch.SetCallback(this);
  m_watch.SetOneFolder(TRUE);
  m_watch.SetRetry(TRUE);
  m_bRunning = m_watch.Start();
  return m_bRunning;
}

void CDirWatcher::Stop() {
  m_watch.Stop();
  m_bRunning = FALSE;
}

void CDirWatcher::Restart() {
  if (!m_bRunning) return;
  Stop();
  Start();
}

// On the watch thread: only posts.
void CDirWatcher::OnFolderChanges(UINT nKinds) {
  const HWND target = m_hTarget;
  if (!target || !::IsWindow(target)) return;
  if (nKinds & FOLDER_CHANGE_WRITE) ::PostMessageA(target, WM_DIR_CHANGED, kChangeWrite, 0);
  if (nKinds & FOLDER_CHANGE_FILE_NAME) ::PostMessageA(target, WM_DIR_CHANGED, kChangeFileName, 0);
  if (nKinds & FOLDER_CHANGE_FOLDER_NAME) ::PostMessageA(target, WM_DIR_CHANGED, kChangeFolderName, 0);
}
