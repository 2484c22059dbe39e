#include "afxwin.h"

namespace {
thread_local CWinThread* t_pCurrentThread = nullptr;
}  // namespace

namespace zafx {
void SetCurrentThread(CWinThread* pThread) { t_pCurrentThread = pThread; }
}  // namespace zafx

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

struct CWinThreadEntry {
  static DWORD WINAPI Run(LPVOID pParam) {
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    t_pCurrentThread = pThread;
    DWORD nResult;
    if (pThread->m_pfnThreadProc)
      nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    else if (!pThread->InitInstance())
      nResult = DWORD(pThread->ExitInstance());
    else
      nResult = DWORD(pThread->Run());
    t_pCurrentThread = nullptr;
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
  if (!(dwCreateFlags & CREATE_SUSPENDED)) ResumeThread();
  return TRUE;
}

int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

DWORD CWinThread::SuspendThread() {
  if (m_hThread && !m_bStarted) return 1 + m_nPendingSuspends++;
  SetLastError(m_hThread ? ERROR_NOT_SUPPORTED : ERROR_INVALID_HANDLE);
  return DWORD(-1);
}

DWORD CWinThread::ResumeThread() {
  if (m_hThread && !m_bStarted) {
    if (m_nPendingSuspends > 0) return 1 + m_nPendingSuspends--;
    // The thread may end and delete this object as soon as it runs.
    m_bStarted = TRUE;
    return ::ResumeThread(m_hThread);
  }
  return ::ResumeThread(m_hThread);
}

BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }
int CWinThread::Run() { return ExitInstance(); }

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
    DWORD error = GetLastError();
    pThread->Delete();
    SetLastError(error);
    return NULL;
  }
  pThread->SetThreadPriority(nPriority);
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
