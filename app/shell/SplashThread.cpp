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
  BOOL bOk = pSplash->CreateSplash();
  if (bOk) m_pMainWnd = pSplash;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bReady = TRUE;
  }
  m_readyCv.notify_all();
  return bOk;
}

int CSplashThread::ExitInstance() {
  if (m_pSplash && m_pSplash->m_hWnd) {
    m_pSplash->AllowClose();
    m_pSplash->DestroyWindow();
  }
  return CWinThread::ExitInstance();
}

void CSplashThread::StopSplash() {
  // A splash whose window could not be made has nothing to close; without this the
  // wait below would never end.
  // Woken the moment the window is up; the period only looks again for a
  // thread that ended before it got there.
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      if (m_readyCv.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_bReady.load() != FALSE; }))
        break;
    }
    if (m_hThread && ::WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0) return;
  }
  CSplashWnd* pSplash = GetSplashWnd();
  HWND hWnd = pSplash->m_hWnd;
  if (!hWnd || !::IsWindow(hWnd)) return;
  pSplash->AllowClose();
  ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
}
