/*
 * Holds the caller in Wait until the event is signalled, time runs out or the wait is aborted, and
 * dispatches window messages meanwhile. Init must have made the event. Wait returns 0 if it could
 * not run, otherwise 1 with the outcome in *pCode.
 */
#include "RequestTracker.h"

#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

BOOL CRequestTracker::Init(HWND hWnd, int) {
  m_hWnd = hWnd;
  if (!m_hEvent) m_hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);  // auto-reset: one answer per wait
  if (!m_hEvent) Log()(8).Write("CRequestTracker: no event (%lu)", GetLastError());
  return m_hEvent != nullptr;
}

void CRequestTracker::Fini() {
  // A message handler may call this while Wait is still on the stack; the flag makes Wait leave
  // before it uses the closed event.
  if (m_bWaiting) m_bAbort = TRUE;
  if (m_hEvent) CloseHandle(m_hEvent);
  m_hEvent = nullptr;
  m_hWnd = nullptr;
}

void CRequestTracker::Abort(int) {
  if (m_bWaiting) m_bAbort = TRUE;
}

int CRequestTracker::Wait(const void* pRequest, int nSeconds, int* pCode) {
  // Handlers dispatched by a running wait can call back in, so a nested wait is refused.
  if (!m_hEvent || !pRequest || m_bWaiting) {
    Log()(8).Write("CRequestTracker: the wait cannot run (%s)",
                   !m_hEvent ? "not initialised" : !pRequest ? "no request" : "a wait is running");
    return 0;
  }
  m_bWaiting = TRUE;
  m_bAbort = FALSE;
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(nSeconds > 0 ? nSeconds : 0) * 1000;
  int code = REQUEST_TRACK_TIMEDOUT;
  HANDLE ev = m_hEvent;
  for (;;) {
    if (m_bAbort) {
      code = REQUEST_TRACK_ABORTED;
      break;
    }
    const ULONGLONG now = GetTickCount64();
    // Zero or negative seconds time out here at once.
    if (now >= end) break;
    const DWORD r = MsgWaitForMultipleObjects(1, &ev, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) {
      code = REQUEST_TRACK_ANSWERED;
      break;
    }
    if (r != WAIT_OBJECT_0 + 1) {
      if (r != WAIT_TIMEOUT) Log()(8).Write("CRequestTracker: the wait failed (%lu)", GetLastError());
      break;
    }
    MSG msg;
    bool quit = false;
    // The queue is emptied fully, because MsgWaitForMultipleObjects does not wake for messages
    // that were already seen but left in it.
    while (!m_bAbort && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Kept for the outer loop; the request is given up.
        PostQuitMessage(static_cast<int>(msg.wParam));
        quit = true;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (quit) {
      code = REQUEST_TRACK_ABORTED;
      break;
    }
  }
  m_bWaiting = FALSE;
  m_bAbort = FALSE;
  if (pCode) *pCode = code;
  return 1;
}
