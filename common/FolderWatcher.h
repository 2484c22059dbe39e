#pragma once
// Waits for files or folders to be added, removed or renamed anywhere below
// one folder and then calls its owner, on the watch thread. SetPath, Start
// and Stop run on the owner's thread.
#include <afx.h>

#include <memory>

// What changed, as the watch tells it (bits).
enum {
  FOLDER_CHANGE_WRITE = 1,        // a file's contents, size or attributes (one-folder watches)
  FOLDER_CHANGE_FILE_NAME = 2,    // a file added, removed or renamed
  FOLDER_CHANGE_FOLDER_NAME = 4,  // a folder added, removed or renamed
};

// The owner's side of a folder watch.
class IFolderChangeCallback {
 public:
  virtual ~IFolderChangeCallback() = default;
  // A change below the folder; runs on the watch thread.
  virtual void OnFolderChanged() {}
  // The same with what changed (FOLDER_CHANGE_*); by default OnFolderChanged.
  virtual void OnFolderChanges(UINT nKinds) { OnFolderChanged(); }
};

class CFolderWatcher {
 public:
  CFolderWatcher() = default;
  ~CFolderWatcher();  // Stop
  CFolderWatcher(const CFolderWatcher&) = delete;
  CFolderWatcher& operator=(const CFolderWatcher&) = delete;

  // Stops a running watch, then keeps the folder (a Windows path).
  void SetPath(LPCSTR lpszPath);
  void SetCallback(IFolderChangeCallback* pCallback) { m_pCallback = pCallback; }
  // Taken at the next Start. One folder: only the folder itself, writes and
  // attribute changes of its files included. Retry: a folder that cannot be
  // watched (missing, removed while watched) is tried again once a second.
  void SetOneFolder(BOOL bOneFolder) { m_bOneFolder = bOneFolder; }
  void SetRetry(BOOL bRetry) { m_bRetry = bRetry; }
  // FALSE for an empty path or when the thread cannot be made.
  BOOL Start();
  // Asks the watch thread to end and waits up to 5 s.
  void Stop();
  BOOL IsRunning() const { return m_pShared != nullptr; }

  struct Shared;

 private:
  CString m_strPath;
  IFolderChangeCallback* m_pCallback = nullptr;  // not owned
  BOOL m_bOneFolder = FALSE;
  BOOL m_bRetry = FALSE;
  std::shared_ptr<Shared> m_pShared;  // the running watch, shared with its thread
};
