#pragma once
// The start-up and closing splash picture: a topmost pop-up at the picture's size
// with a text and, when asked, a segmented progress bar and a 60-second watchdog.
// Lives on the splash thread; it closes only after StopSplash allowed it.
#include <afxwin.h>

#include <atomic>
#include <memory>

class CProgressCtrlEx;

typedef int (*PFN_SPLASHTIMEOUT)();

class CSplashWnd : public CWnd {
  DECLARE_DYNAMIC(CSplashWnd)

 public:
  enum { IDC_SPLASH_PROGRESS = 6700, TIMER_WATCHDOG = 1, TIMER_MINIMIZE = 2 };
  static const UINT kWatchdogMs = 60000;

  CSplashWnd();
  ~CSplashWnd() override;

  // Makes the window (on the calling thread); FALSE when the picture cannot be had.
  BOOL CreateSplash();

  void SetBitmapFile(LPCSTR lpszFile, COLORREF clrTransparent);
  void SetBitmap(UINT nResourceID, COLORREF clrTransparent);
  void SetBitmapHandle(UINT nResourceID, COLORREF clrTransparent);
  void SetIcon(LPCSTR lpszResource);
  void SetTextColor(COLORREF clr) { m_clrText = clr; }
  void SetTextRect(int left, int top, int right, int bottom);
  void SetSplashText(LPCSTR lpszText);
  void SetShowProgress(BOOL bShow) { m_bShowProgress = bShow; }
  void SetTimeoutCallback(PFN_SPLASHTIMEOUT pfn) { m_pfnTimeout = pfn; }
  void SetMinimizeAfter(int nSeconds) { m_nMinimizeAfter = nSeconds; }
  void AllowClose() { m_bAllowClose = TRUE; }
  // On the splash thread: a shown window not drawn yet is drawn now.
  void DrawBeforeClose();

  CProgressCtrlEx* GetProgressCtrl() const { return m_pProgress.get(); }
  const CString& GetSplashText() const { return m_strText; }
  BOOL IsCloseAllowed() const { return m_bAllowClose; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSetTextFromThread(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetRectFromThread(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL LoadPicture();
  void DestroyProgress();
  void InvalidateText(const RECT& rc);
  bool OnOtherThread() const;

  HBITMAP m_hBitmap = NULL;
  UINT m_nBitmapID = 0;
  CString m_strBitmapFile;
  BOOL m_bFromFile = FALSE;
  int m_nWidth = 0;
  int m_nHeight = 0;
  COLORREF m_clrTransparent = CLR_INVALID;  // none
  HICON m_hIcon = NULL;
  LPCSTR m_lpszIcon = MAKEINTRESOURCE(2);
  CString m_strIconName;
  CString m_strText{"Lumo2005"};
  RECT m_rcText{10, 280, 160, 310};
  COLORREF m_clrText;
  UINT m_nFormat = DT_WORDBREAK | DT_VCENTER;
  CFont m_font;
  BOOL m_bShowProgress = FALSE;
  PFN_SPLASHTIMEOUT m_pfnTimeout = nullptr;
  int m_nMinimizeAfter = 0;
  std::atomic<BOOL> m_bAllowClose{FALSE};
  std::unique_ptr<CProgressCtrlEx> m_pProgress;
  CWnd m_wndOwner;  // hidden owner, so that the splash has no taskbar entry
};
