/*
 * Starts worker and user-interface threads and pumps messages for them. AfxBeginThread builds a
 * CWinThread, creates its Win32 thread suspended, sets the priority and then lets it run; the new
 * thread enters CWinThreadEntry::Run, which calls either the thread procedure or InitInstance and
 * Run. Run alternates idle work with PumpMessage, which offers messages to PreTranslateMessage
 * before dispatching them. The thread-local t_pCurrentThread links a running thread to its object,
 * and an object with m_bAutoDelete set is deleted by its own thread at the end.
 */
#include "afxcmn.h"
#include "afxwin.h"

namespace {
thread_local CWinThread* t_pCurrentThread = nullptr;
}  // namespace

namespace zafx {
// Gives a thread that did not come through CWinThreadEntry::Run its object for AfxGetThread;
// ownership stays with the caller.
void SetCurrentThread(CWinThread* pThread) { t_pCurrentThread = pThread; }
}  // namespace zafx

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

struct CWinThreadEntry {
  static DWORD WINAPI Run(LPVOID pParam) {
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    // Set before any thread code runs, so AfxGetThread already works in the thread procedure and
    // in InitInstance.
    t_pCurrentThread = pThread;
    DWORD nResult;
    // With a thread procedure, InitInstance, Run and ExitInstance are skipped. Otherwise a FALSE
    // from InitInstance goes straight to ExitInstance without a message loop.
    if (pThread->m_pfnThreadProc)
      nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    else if (!pThread->InitInstance())
      nResult = DWORD(pThread->ExitInstance());
    else
      nResult = DWORD(pThread->Run());
    t_pCurrentThread = nullptr;
    // pThread may be gone after this call, which is why the exit code is kept in a local.
    pThread->Delete();
    return nResult;
  }
};

CWinThread::~CWinThread() {
  if (m_hThread) CloseHandle(m_hThread);
  m_hThread = NULL;
  if (t_pCurrentThread == this) t_pCurrentThread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (m_hThread) {  // one thread per object
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Always made suspended, so m_hThread is stored before the thread can end
  // and delete this object.
  m_bStarted = FALSE;
  m_nPendingSuspends = 0;
  m_hThread = ::CreateThread(lpSecurityAttrs, nStackSize, &CWinThreadEntry::Run, this, CREATE_SUSPENDED,
                             &m_nThreadID);
  if (!m_hThread) return FALSE;
  // With m_bAutoDelete set the object may be gone once the thread runs, so no member is read after
  // this.
  if (!(dwCreateFlags & CREATE_SUSPENDED)) ResumeThread();
  return TRUE;
}

int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

// Before the start a suspend is only counted, on top of the real one from creation. The result is
// the previous count, as in Win32: the first call returns 1, the second 2.
DWORD CWinThread::SuspendThread() {
  if (m_hThread && !m_bStarted) return 1 + m_nPendingSuspends++;
  SetLastError(m_hThread ? ERROR_NOT_SUPPORTED : ERROR_INVALID_HANDLE);
  return DWORD(-1);
}

// After two counted suspends, the first two calls return 3 and 2 and only lower the counter; the
// third really starts the thread and returns 1.
DWORD CWinThread::ResumeThread() {
  if (m_hThread && !m_bStarted) {
    if (m_nPendingSuspends > 0) return 1 + m_nPendingSuspends--;
    // The thread may end and delete this object as soon as it runs.
    m_bStarted = TRUE;
    return ::ResumeThread(m_hThread);
  }
  return ::ResumeThread(m_hThread);
}

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

BOOL CWinThread::InitInstance() { return FALSE; }
// After WM_QUIT, wParam is the value given to PostQuitMessage, so that becomes the exit code.
int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }

// With the base OnIdle an idle period takes two calls: count 0 returns TRUE, count 1 returns
// FALSE. Then PumpMessage blocks in GetMessage until something arrives.
int CWinThread::Run() {
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  for (;;) {
    while (bIdle && !::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(lIdleCount++)) bIdle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessageA(&m_msgCur, NULL, 0, 0)) return FALSE;  // WM_QUIT (or an error)
  // WM_KICKIDLE is dispatched to nobody; it only wakes the loop, and IsIdleMessage then starts a
  // new idle cycle.
  if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

// Searches from the most derived map to the base, and the first match wins. From 0xC000 up, an
// entry's nSig is the address of the registered number instead of a signature.
BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg) {
  for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
      bool match = pMsg->message < 0xC000
                       ? (e->nMessage == pMsg->message && e->nSig == AfxSig_v_w_l)
                       : (e->nMessage == 0xC000 && *reinterpret_cast<const UINT*>(e->nSig) == pMsg->message);
      if (!match) continue;
      (this->*AfxMsgAs<void (CWinThread::*)(WPARAM, LPARAM)>(e->pfn))(pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg->hwnd && DispatchThreadMessageEx(pMsg)) return TRUE;
  CWnd* pMainWnd = AfxGetMainWnd();
  if (CWnd::WalkPreTranslateTree(pMainWnd ? pMainWnd->m_hWnd : NULL, pMsg)) return TRUE;
  // A message of a window outside the main window still sees the main window's
  // accelerators.
  if (pMainWnd && pMainWnd->m_hWnd && pMsg->hwnd && pMsg->hwnd != pMainWnd->m_hWnd &&
      !::IsChild(pMainWnd->m_hWnd, pMsg->hwnd))
    return pMainWnd->PreTranslateMessage(pMsg);
  return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  // Mouse moves that do not move, and paints, do not start another idle cycle.
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    if (m_nMsgLast == pMsg->message && m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y)
      return FALSE;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return TRUE;
  }
  // Any other message in between makes the next mouse move count again, even at the same position.
  m_nMsgLast = pMsg->message;
  return pMsg->message != WM_PAINT && pMsg->message != 0x0118;  // WM_SYSTIMER
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd && pMainWnd->m_hWnd && ::IsWindow(pMainWnd->m_hWnd)) {
      AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
      pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    return TRUE;
  }
  // The temporary handle-map objects live until the thread is idle.
  CWnd::DeleteTempMap();
  CMenu::DeleteTempMap();
  CImageList::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  return FALSE;
}

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

void CWinThread::Delete() {
  if (m_bAutoDelete) delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (!pfnThreadProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
  if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    // Deleting the object may change the last error, so the failure code is carried across it.
    DWORD error = GetLastError();
    pThread->Delete();
    SetLastError(error);
    return NULL;
  }
  pThread->SetThreadPriority(nPriority);
  // From here an auto-delete thread may end and free pThread. A caller that needs the pointer
  // passes CREATE_SUSPENDED and resumes the thread itself.
  if (!(dwCreateFlags & CREATE_SUSPENDED)) pThread->ResumeThread();
  return pThread;
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  CWinThread* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
  // A failed creation leaves by exception here, not by a NULL return.
  if (!pThread) AfxThrowMemoryException();
  if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    DWORD error = GetLastError();
    pThread->Delete();
    SetLastError(error);
    return NULL;
  }
  pThread->SetThreadPriority(nPriority);
  if (!(dwCreateFlags & CREATE_SUSPENDED)) pThread->ResumeThread();
  return pThread;
}

CWinThread* AfxGetThread() { return t_pCurrentThread; }
