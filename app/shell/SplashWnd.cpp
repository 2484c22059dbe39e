/*
 * Builds, paints and ends a borderless picture window. The setters store what to show;
 * CreateSplash then loads the picture, takes the window's size from it, makes, shapes and shows
 * the window, and starts the bar and timers that were asked for. From then on the messages of the
 * creating thread drive it: painting, two one-shot timers, dragging and closing. Text and
 * rectangle changes from another thread are sent to that thread first. An ordinary close is
 * ignored until AllowClose has been called.
 */
#include "SplashWnd.h"

#include <zwin/WindowRegion.h>

#include "BitmapRegion.h"

#include <unistd.h>

#include "ProgressCtrlEx.h"
#include "ZephLog.h"

IMPLEMENT_DYNAMIC(CSplashWnd, CWnd)

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Setters called from another thread run on the window's own thread.
const UINT kMsgSetText = WM_APP + 1;
const UINT kMsgSetRect = WM_APP + 2;
const UINT kAppTitleString = 57344;

}  // namespace

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_SYSCOMMAND()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_MESSAGE(kMsgSetText, OnSetTextFromThread)
  ON_MESSAGE(kMsgSetRect, OnSetRectFromThread)
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd() : m_clrText(::GetSysColor(COLOR_WINDOWTEXT)) {
  LOGFONTA lf{};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  lf.lfWeight = FW_MEDIUM;
  lf.lfQuality = ANTIALIASED_QUALITY;
  m_font.CreateFontIndirect(&lf);
}

// The bar goes before its parent window, and the bitmap last, since painting uses it while the
// window lives.
CSplashWnd::~CSplashWnd() {
  DestroyProgress();
  if (m_hWnd) DestroyWindow();
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

// False while there is no window, so setters called before CreateSplash write the members
// directly, whatever thread they run on.
bool CSplashWnd::OnOtherThread() const {
  return m_hWnd && ::GetWindowThreadProcessId(m_hWnd, NULL) != ::GetCurrentThreadId();
}

void CSplashWnd::SetBitmapFile(LPCSTR lpszFile, COLORREF clrTransparent) {
  m_strBitmapFile = lpszFile ? lpszFile : "";
  m_bFromFile = TRUE;
  m_clrTransparent = clrTransparent;
}

void CSplashWnd::SetBitmap(UINT nResourceID, COLORREF clrTransparent) {
  m_nBitmapID = nResourceID;
  m_bFromFile = FALSE;
  m_clrTransparent = clrTransparent;
}

void CSplashWnd::SetBitmapHandle(UINT nResourceID, COLORREF clrTransparent) {
  SetBitmap(nResourceID, clrTransparent);
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  // Loaded at once rather than in CreateSplash; LoadPicture keeps a handle that is already there
  // unless a file was chosen.
  m_hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(nResourceID));
}

void CSplashWnd::SetIcon(LPCSTR lpszResource) {
  // A numeric resource is carried in the pointer value itself and must not be read as text. A name
  // is copied, so the caller's buffer need not outlive this call.
  if (IS_INTRESOURCE(lpszResource)) {
    m_lpszIcon = lpszResource;
  } else {
    m_strIconName = lpszResource;
    m_lpszIcon = m_strIconName;
  }
}

void CSplashWnd::InvalidateText(const RECT& rc) {
  if (m_hWnd) InvalidateRect(&rc, TRUE);
}

void CSplashWnd::SetTextRect(int left, int top, int right, int bottom) {
  RECT rc{left, top, right, bottom};
  if (OnOtherThread()) {
    // SendMessage returns only after the handler has run, so the address of the local rectangle
    // stays valid. The handler calls this setter again on the window's thread, where it takes the
    // direct path.
    SendMessage(kMsgSetRect, 0, reinterpret_cast<LPARAM>(&rc));
    return;
  }
  // Both the old and the new rectangle are invalidated: the first removes the text from its former
  // place, the second draws it in the new one.
  InvalidateText(m_rcText);
  m_rcText = rc;
  InvalidateText(m_rcText);
}

void CSplashWnd::SetSplashText(LPCSTR lpszText) {
  if (OnOtherThread()) {
    SendMessage(kMsgSetText, 0, reinterpret_cast<LPARAM>(lpszText));
    return;
  }
  m_strText = lpszText ? lpszText : "";
  InvalidateText(m_rcText);
}

LRESULT CSplashWnd::OnSetTextFromThread(WPARAM, LPARAM lParam) {
  SetSplashText(reinterpret_cast<LPCSTR>(lParam));
  return 0;
}

LRESULT CSplashWnd::OnSetRectFromThread(WPARAM, LPARAM lParam) {
  const RECT* pRect = reinterpret_cast<const RECT*>(lParam);
  SetTextRect(pRect->left, pRect->top, pRect->right, pRect->bottom);
  return 0;
}

BOOL CSplashWnd::LoadPicture() {
  if (m_bFromFile) {
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = static_cast<HBITMAP>(
        ::LoadImageA(NULL, m_strBitmapFile, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  } else if (!m_hBitmap) {
    m_hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_nBitmapID));
  }
  if (!m_hBitmap) return FALSE;
  BITMAP bm{};
  if (!::GetObjectA(m_hBitmap, sizeof bm, &bm)) return FALSE;
  m_nWidth = bm.bmWidth;
  m_nHeight = bm.bmHeight;
  return m_nWidth > 0 && m_nHeight > 0;
}

BOOL CSplashWnd::CreateSplash() {
  if (!LoadPicture()) {
    Log()(8).Write("CSplashWnd::CreateSplash - the splash picture cannot be loaded");
    return FALSE;
  }
  // Loaded before the window classes are registered, because both take this icon.
  m_hIcon = ::LoadIconA(AfxGetResourceHandle(), m_lpszIcon);

  HWND hOwner = NULL;
  // A splash that is to be minimized gets no hidden owner, so it has a taskbar button to shrink
  // to.
  if (m_nMinimizeAfter <= 0) {
    // An invisible owner keeps the splash off the taskbar.
    if (m_wndOwner.CreateEx(0, AfxRegisterWndClass(0, 0, 0, m_hIcon), "", WS_POPUP, 0, 0, 0, 0, NULL, 0))
      hOwner = m_wndOwner.m_hWnd;
  }
  LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), 0, m_hIcon);
  // Made hidden and shown once placed and shaped: the desktop's window is made
  // once, where it stays and in its shape, not shown at the corner and then moved.
  if (!CreateEx(WS_EX_TOPMOST, lpszClass, "", WS_POPUP, 0, 0, m_nWidth, m_nHeight, hOwner, 0)) {
    Log()(8).Write("CSplashWnd::CreateSplash - the window cannot be created");
    return FALSE;
  }
  CenterWindow();
  // The surfaces here are 32-bit, so the picture needs no palette; with a
  // transparent colour the window takes the shape of the picture.
  if (m_clrTransparent != CLR_INVALID) {
    if (HRGN hRgn = MakeBitmapRegion(this, m_hBitmap, m_clrTransparent)) {
      // After a successful SetWindowRgn the system owns the region, so it is deleted here only on
      // failure.
      if (!::SetWindowRgn(m_hWnd, hRgn, TRUE)) ::DeleteObject(hRgn);
    }
  }

  if (m_bShowProgress) {
    CRect rc;
    GetClientRect(&rc);
    // The bar is 10 pixels high with 36 free at each side: a 400 x 300 picture gives left 36, top
    // 280, right 364, bottom 290.
    CRect rcBar(rc.left + 36, rc.bottom - 20, rc.right - 36, rc.bottom - 10);
    m_pProgress = std::make_unique<CProgressCtrlEx>(20, 0);
    if (m_pProgress->Create(WS_CHILD | WS_VISIBLE, rcBar, this, IDC_SPLASH_PROGRESS)) {
      m_pProgress->SendMessage(PCE_SETINTERVAL, 120);
      m_pProgress->SendMessage(PCE_SETRANGE, static_cast<WPARAM>(-100), 100);
      m_pProgress->StartAnimation();
    } else {
      m_pProgress.reset();
    }
    // The watchdog runs only when progress was asked for, even if the bar itself could not be
    // made.
    SetTimer(TIMER_WATCHDOG, kWatchdogMs, NULL);
  }
  if (m_nMinimizeAfter > 0) {
    CString strCaption;
    if (!strCaption.LoadString(kAppTitleString)) strCaption = m_strText;
    SetWindowText(strCaption);
    SetTimer(TIMER_MINIMIZE, static_cast<UINT>(m_nMinimizeAfter) * 1000u, NULL);
  }
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CSplashWnd::DrawBeforeClose() {
  // A close can come before the first paint (the exit goes on while the
  // window appears): the picture is drawn first, so the user still sees it.
  if (m_hWnd && ::IsWindowVisible(m_hWnd) && ::GetUpdateRect(m_hWnd, NULL, FALSE)) UpdateWindow();
}

// May be called repeatedly: the time-out, the close, the destroy and the destructor all come here,
// and later calls find no bar. The animation stops while the bar's window still exists.
void CSplashWnd::DestroyProgress() {
  if (!m_pProgress) return;
  m_pProgress->StopAnimation();
  if (m_pProgress->m_hWnd) m_pProgress->DestroyWindow();
  m_pProgress.reset();
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == TIMER_WATCHDOG) {
    // Windows timers repeat, so each is killed at its first tick to act once.
    KillTimer(TIMER_WATCHDOG);
    DestroyProgress();
    if (m_pfnTimeout) {
      m_pfnTimeout();
      return;
    }
    // Nobody to ask: the program ends here, with its logs on disk. The main thread is
    // not touched; the process simply goes.
    Log()(8).Write("CSplashWnd::OnTimer - no answer within %u seconds; the program ends", kWatchdogMs / 1000);
    // _exit runs no exit handlers or static destructors, so the log has to be ended explicitly
    // before it.
    ZephLogFini();
    _exit(-1);
  }
  if (nIDEvent == TIMER_MINIMIZE) {
    KillTimer(TIMER_MINIMIZE);
    ShowWindow(SW_SHOWMINIMIZED);
    return;
  }
  CWnd::OnTimer(nIDEvent);
}

void CSplashWnd::OnLButtonDown(UINT, CPoint) {
  // The button-up comes first so the press counts as finished before the system's move loop takes
  // the mouse.
  SendMessage(WM_LBUTTONUP);
  SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION);  // 61458: drag by the body
}

void CSplashWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  // The system uses the low four bits itself: the drag's 0xF012 becomes 0xF010 (SC_MOVE) and
  // passes on to the base class.
  UINT nCmd = nID & 0xFFF0;
  if (nCmd == SC_RESTORE || nCmd == SC_CLOSE) return;
  CWnd::OnSysCommand(nID, lParam);
}

void CSplashWnd::OnClose() {
  // A stray close must leave the splash, its watchdog and its bar as they are.
  if (!m_bAllowClose) return;
  DrawBeforeClose();
  KillTimer(TIMER_WATCHDOG);
  KillTimer(TIMER_MINIMIZE);
  DestroyProgress();
  // The default handling destroys the window, which leads to OnDestroy.
  CWnd::OnClose();
}

void CSplashWnd::OnDestroy() {
  DestroyProgress();
  CWnd::OnDestroy();
  if (m_wndOwner.m_hWnd) m_wndOwner.DestroyWindow();
}

BOOL CSplashWnd::OnEraseBkgnd(CDC* pDC) {
  if (IsIconic()) return CWnd::OnEraseBkgnd(pDC);
  return TRUE;  // the picture covers everything
}

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (IsIconic()) {
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    if (m_hIcon) {
      // The icon is centred, rounding up: a client width of 160 and an icon of 32 give x = (160 -
      // 32 + 1) / 2 = 64.
      int cx = ::GetSystemMetrics(SM_CXICON);
      int cy = ::GetSystemMetrics(SM_CYICON);
      ::DrawIcon(dc.m_hDC, (rc.Width() - cx + 1) / 2, (rc.Height() - cy + 1) / 2, m_hIcon);
    }
    return;
  }
  CDC memDC;
  if (m_hBitmap && memDC.CreateCompatibleDC(&dc)) {
    // The former bitmap is selected back after the copy, so the picture is not left selected in a
    // device context that is about to be deleted.
    HGDIOBJ hOld = ::SelectObject(memDC.m_hDC, m_hBitmap);
    dc.BitBlt(0, 0, m_nWidth, m_nHeight, &memDC, 0, 0, SRCCOPY);
    ::SelectObject(memDC.m_hDC, hOld);
  }
  CFont* pOldFont = dc.SelectObject(&m_font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_clrText);
  RECT rcText = m_rcText;
  dc.DrawText(m_strText, &rcText, m_nFormat);
  dc.SelectObject(pOldFont);
}
