#pragma once
// The user-interface thread that shows the splash window while the main thread
// loads (or closes). The setters may be called from any thread before and while
// it runs; they forward to the splash window, made at the first call.
#include <afxwin.h>

#include <atomic>
#include <condition_variable>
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

  // Waits until the splash window exists (or could not be made), lets it close and
  // closes it. The caller then waits for the thread to end.
  void StopSplash();

  CSplashWnd* GetSplashWnd();
  // The window is up, or its creation failed.
  BOOL IsSplashReady() const { return m_bReady; }

 private:
  std::mutex m_mutex;
  std::unique_ptr<CSplashWnd> m_pSplash;
  std::atomic<BOOL> m_bReady{FALSE};
  std::condition_variable m_readyCv;  // under m_mutex: m_bReady became TRUE
};
