#pragma once
// Waits for the answer of a trading request while the window's messages keep
// flowing, so dialogs stay usable: the request's call takes GetEvent() and
// signals it when answered. Main thread only.
#include <windows.h>

#define REQUEST_TRACK_ANSWERED 0
#define REQUEST_TRACK_TIMEDOUT 1
#define REQUEST_TRACK_ABORTED (-2)

class CRequestTracker {
 public:
  CRequestTracker() = default;
  ~CRequestTracker() { Fini(); }
  CRequestTracker(const CRequestTracker&) = delete;
  CRequestTracker& operator=(const CRequestTracker&) = delete;

  BOOL Init(HWND hWnd, int nFlag);
  void Fini();
  // The record a request's call takes; null before Init.
  HANDLE GetEvent() const { return m_hEvent; }
  // Dispatches sent and posted messages until the request is answered, the
  // seconds pass or Abort is called; *pCode is 0, 1 or -2. 0 when the wait
  // could not run (no Init, no request, or a wait of this tracker running).
  int Wait(const void* pRequest, int nSeconds, int* pCode);
  // Ends the running wait as aborted (from a message handled inside it).
  void Abort(int nFlag);
  BOOL IsWaiting() const { return m_bWaiting; }

 private:
  HWND m_hWnd = nullptr;
  HANDLE m_hEvent = nullptr;
  BOOL m_bWaiting = FALSE;
  BOOL m_bAbort = FALSE;
};
