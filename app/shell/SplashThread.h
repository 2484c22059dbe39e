#pragma once
// The user-interface thread that shows the splash window while the main thread
// loads (or closes). The setters may be called from any thread before and while
// it runs; they forward to the splash window, made at the first call.
#include <afxwin.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "SplashWnd.h"

class CSplashThread : public CWinThread {
  DECLARE_DYNCREATE(CSplashThread)

 public:
  CSplashThread();
  ~CSplashThread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  void SetBitmapFile(LPCSTR lpszFile, COLORREF clrTransparent = CLR_INVALID);
  void SetBitmap(UINT nResourceID, COLORREF clrTransparent = CLR_INVALID);
  void SetBitmapHandle(UINT nResourceID, COLORREF clrTransparent = CLR_INVALID);
  void SetIcon(UINT nResourceID) { GetSplashWnd()->SetIcon(MAKEINTRESOURCE(nResourceID)); }
  void SetIcon(LPCSTR lpszResource) { GetSplashWnd()->SetIcon(lpszResource); }
  void SetTextColor(COLORREF clr) { GetSplashWnd()->SetTextColor(clr); }
  void SetTextRect(int left, int top, int right, int bottom) { GetSplashWnd()->SetTextRect(left, top, right, bottom); }
  void SetSplashText(LPCSTR lpszText) { GetSplashWnd()->SetSplashText(lpszText); }
  void SetShowProgress(BOOL bShow) { GetSplashWnd()->SetShowProgress(bShow); }
  void SetTimeoutCallback(PFN_SPLASHTIMEOUT pfn) { GetSplashWnd()->SetTimeoutCallback(pfn); }
  void SetMinimizeAfter(int nSeconds) { GetSplashWnd()->SetMinimizeAfter(nSeconds); }

  // Lets the splash window close and asks it to, without waiting for the splash
  // thread: a window not made yet is not made at all. The caller waits for the
  // thread to end when it must.
  void StopSplash();

  CSplashWnd* GetSplashWnd();
  // The window is up, or its creation failed.
  BOOL IsSplashReady() const { return m_bReady; }

 private:
  std::mutex m_mutex;
  std::unique_ptr<CSplashWnd> m_pSplash;
  std::atomic<BOOL> m_bReady{FALSE};
  BOOL m_bStopped = FALSE;  // under m_mutex: StopSplash came
};
