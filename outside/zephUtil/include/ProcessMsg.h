#pragma once
// Sends a command through a registered window message to the windows of this
// process that answer it. The message number is the process's own: a window
// registers itself for it, and a request reaches only registered windows of
// this process, so nothing outside the process can close or suppress one.
// User-interface thread only.
#include <windows.h>

#include <functional>

class CProcessMsg {
 public:
  explicit CProcessMsg(UINT nRegisteredMsg) : m_nMsg(nRegisteredMsg) {}

  // A window answers nMsg from now on (until RemoveWindow or its end). FALSE
  // for a zero message, a window that is not there or one of another process.
  static BOOL AddWindow(UINT nMsg, HWND hWnd);
  static void RemoveWindow(UINT nMsg, HWND hWnd);

  // Sends the registered message, carrying a command's wParam and lParam, to
  // every window registered for it that is still there and of this process;
  // pResult takes the last answer. The number of windows reached.
  int SendCommand(WPARAM wParam, LPARAM lParam, LRESULT* pResult = nullptr) const;

  // TRUE while SendCommand is delivering nMsg on this thread: a window acts
  // on the message only then, so a message sent by anybody else is ignored.
  static BOOL IsDelivering(UINT nMsg);

  UINT GetRegisteredMsg() const { return m_nMsg; }

  // Which process a window belongs to; the platform's answer unless a test
  // sets another (an empty function restores it).
  static void SetWindowProcessSource(std::function<DWORD(HWND)> fn);

 private:
  UINT m_nMsg;
};
