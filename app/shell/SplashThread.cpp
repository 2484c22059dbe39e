#include "SplashThread.h"

IMPLEMENT_DYNCREATE(CSplashThread, CWinThread)

CSplashThread::CSplashThread() = default;

CSplashThread::~CSplashThread() {
  // The window belongs to the splash thread; by now that thread has ended.
  if (m_pSplash && m_pSplash->m_hWnd) m_pSplash->Detach();
}

CSplashWnd* CSplashThread::GetSplashWnd() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_pSplash) m_pSplash = std::make_unique<CSplashWnd>();
  return m_pSplash.get();
}

void CSplashThread::SetBitmapFile(LPCSTR lpszFile, COLORREF clrTransparent) {
  GetSplashWnd()->SetBitmapFile(lpszFile, clrTransparent);
}

void CSplashThread::SetBitmap(UINT nResourceID, COLORREF clrTransparent) {
  GetSplashWnd()->SetBitmap(nResourceID, clrTransparent);
}

void CSplashThread::SetBitmapHandle(UINT nResourceID, COLORREF clrTransparent) {
  GetSplashWnd()->SetBitmapHandle(nResourceID, clrTransparent);
}

BOOL CSplashThread::InitInstance() {
  CSplashWnd* pSplash = GetSplashWnd();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bStopped) {
      m_bReady = TRUE;
      return FALSE;  // stopped before it showed: no window at all
    }
  }
  BOOL bOk = pSplash->CreateSplash();
  if (bOk) m_pMainWnd = pSplash;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bReady = TRUE;
  // Stopped while the window was being made: ExitInstance closes it.
  return bOk && !m_bStopped;
}

int CSplashThread::ExitInstance() {
  if (m_pSplash && m_pSplash->m_hWnd) {
    m_pSplash->AllowClose();
    m_pSplash->DrawBeforeClose();
    m_pSplash->DestroyWindow();
  }
  return CWinThread::ExitInstance();
}

void CSplashThread::StopSplash() {
  {
    // A thread that has not made its window yet sees this and makes none.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStopped = TRUE;
    if (!m_bReady) return;
  }
  CSplashWnd* pSplash = GetSplashWnd();
  HWND hWnd = pSplash->m_hWnd;
  if (!hWnd || !::IsWindow(hWnd)) return;
  pSplash->AllowClose();
  // Posted: the splash thread closes its window when it runs next, and the
  // caller (the start-up or the exit) goes on meanwhile.
  ::PostMessageA(hWnd, WM_CLOSE, 0, 0);
}
