#pragma once
// Waits for files or folders to be added, removed or renamed anywhere below
// one folder and then calls its owner, on the watch thread. SetPath, Start
// and Stop run on the owner's thread.
#include <afx.h>

#include <memory>

// The owner's side of a folder watch.
class IFolderChangeCallback {
 public:
  virtual ~IFolderChangeCallback() = default;
  // A change below the folder; runs on the watch thread.
  virtual void OnFolderChanged() = 0;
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
  // FALSE for an empty path or when the thread cannot be made.
  BOOL Start();
  // Asks the watch thread to end and waits up to 5 s.
  void Stop();
  BOOL IsRunning() const { return m_pShared != nullptr; }

  struct Shared;

 private:
  CString m_strPath;
  IFolderChangeCallback* m_pCallback = nullptr;  // not owned
  std::shared_ptr<Shared> m_pShared;  // the running watch, shared with its thread
};
