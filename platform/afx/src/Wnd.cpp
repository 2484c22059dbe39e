/*
 * Ties CWnd objects to their windows: registering classes, creating, subclassing and destroying,
 * plus thin wrappers over the Win32 window calls. CreateEx leaves the object in zafx::t_pWndInit,
 * where AfxWndProc picks it up at the first creation message; a class with another procedure is
 * subclassed after creation instead. The end of a window comes through OnNcDestroy, which detaches
 * the handle and calls PostNcDestroy last, since that may delete the object. Lookups such as
 * GetTopLevelParent return objects from FromHandle, which may be temporaries that last only until
 * idle time.
 */
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "afxwin.h"
#include "AfxDiag.h"

namespace zafx {
extern thread_local CWnd* t_pWndInit;
}  // namespace zafx

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
  ON_WM_CTLCOLOR()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

namespace {

// Held from the lookup through registration to the insert, so two threads cannot register the same
// name at once.
std::mutex g_classMutex;
// A std::set never moves its elements, so the c_str() pointers handed out stay valid while later
// names are added.
std::set<std::string>& ClassNames() {
  static std::set<std::string> names;  // registered once, kept for the process
  return names;
}

}  // namespace

// The name is built from the arguments, so equal arguments share one class. CS_DBLCLKS alone
// (style 8) gives "Afx:", the instance, then ":8"; with a cursor, brush or icon all three handles
// are appended.
LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  char name[128];
  HINSTANCE hInst = AfxGetInstanceHandle();
  if (!hCursor && !hbrBackground && !hIcon)
    snprintf(name, sizeof(name), "Afx:%p:%x", (void*)hInst, nClassStyle);
  else
    snprintf(name, sizeof(name), "Afx:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor,
             (void*)hbrBackground, (void*)hIcon);
  std::lock_guard<std::mutex> lock(g_classMutex);
  auto& names = ClassNames();
  auto it = names.find(name);
  if (it != names.end()) return it->c_str();
  WNDCLASSA wc{};
  wc.style = nClassStyle;
  wc.lpfnWndProc = &AfxWndProc;
  wc.hInstance = hInst;
  wc.hIcon = hIcon;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.lpszClassName = name;
  // An existing class of this name counts as success, because the name already fixes its style,
  // cursor, brush and icon.
  if (!::RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return NULL;
  return names.insert(name).first->c_str();
}

// These four hold HWND_ constants instead of real windows. They exist to be passed to SetWindowPos
// and are never entered in the handle map.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd() {
  // The z-order places are no windows (and outlive the handle maps).
  if (this == &wndTop || this == &wndBottom || this == &wndTopMost || this == &wndNoTopMost) return;
  // Only the object in the permanent map takes its window along. The derived parts are already
  // destroyed here, so a class whose own handlers must see WM_DESTROY has to destroy the window in
  // its own destructor.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // As the class library does: the window goes with its object (a member
    // tool tip, which its owner frame would otherwise keep). Only traced: no
    // fault the user could act on.
    if (zafx::diag::kWnd.TraceOn()) {
      char cls[64] = "";
      ::GetClassNameA(m_hWnd, cls, sizeof cls);
      zafx::diag::kWnd.Trace("CWnd: destroying the window %p (%s) with its object", (void*)m_hWnd, cls);
    }
    DestroyWindow();
  }
  // Normally OnNcDestroy has detached by now; this covers a handle that is still held, for example
  // when the window could not be destroyed.
  if (m_hWnd) Detach();
}

// An override may change cs before the window is made; returning FALSE stops the creation. A null
// class gets a default one that reports double clicks.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    if (!cs.lpszClass) return FALSE;
  }
  return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

// Turns the rectangle into position and size: (10, 20, 110, 70) becomes x 10, y 20, width 100,
// height 50. The control id travels in the menu parameter, as Win32 expects for child windows.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : NULL, (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd) {  // one window per object
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CREATESTRUCT cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = (LONG)dwStyle;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    // Runs on failure too, so that an object which deletes itself in PostNcDestroy is freed. No
    // member may be touched afterwards.
    PostNcDestroy();
    return FALSE;
  }
  // Creations can nest, so the outer pending object is put back afterwards.
  CWnd* pPrevInit = zafx::t_pWndInit;
  zafx::t_pWndInit = this;
  HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // AfxWndProc clears the pointer when it attaches. If it still equals this, no creation message
  // reached AfxWndProc. Only the pointer value is compared, as the object itself may be deleted
  // already.
  bool bAttached = zafx::t_pWndInit != this;
  zafx::t_pWndInit = pPrevInit;
  if (!hWnd) {
    // Attached and destroyed already (WM_NCDESTROY ran PostNcDestroy), or never seen.
    if (!bAttached) {
      // PostNcDestroy may overwrite the last error or delete the object, so the code is held in a
      // local.
      DWORD error = GetLastError();
      PostNcDestroy();
      SetLastError(error);
    }
    return FALSE;
  }
  if (!bAttached) {
    // A class with its own window procedure: subclass it now that it exists.
    if (!SubclassWindow(hWnd)) return FALSE;
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND hWnd = m_hWnd;
  // Must be asked first: during ::DestroyWindow, OnNcDestroy removes the map entry.
  bool bPermanent = FromHandlePermanent(hWnd) == this;
  // A permanent object may be deleted by its PostNcDestroy: nothing is touched after.
  BOOL bResult = ::DestroyWindow(hWnd);
  // A temporary gets no WM_NCDESTROY of its own, so its handle is cleared by hand.
  if (!bPermanent) m_hWnd = NULL;
  return bResult;
}

// The order matters: Default() still needs m_hWnd and m_pfnSuper, Detach() comes after the
// procedure is restored, and PostNcDestroy() is last because it may delete the object.
void CWnd::OnNcDestroy() {
  CWinThread* pThread = AfxGetThread();
  if (pThread && pThread->m_pMainWnd == this) {
    // The thread's loop ends with its main window.
    ::PostQuitMessage(0);
    pThread->m_pMainWnd = nullptr;
  }
  if (pThread && pThread->m_pActiveWnd == this) pThread->m_pActiveWnd = nullptr;
  ForgetToolTip();
  // Remembered before Default() so that a procedure changed meanwhile, or put on top by someone
  // else, can be told apart and is not overwritten.
  WNDPROC pfnWndProc = (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
  Default();
  // Give the window back its previous procedure if nobody subclassed it after us.
  if (m_pfnSuper && (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == pfnWndProc)
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
  m_pfnSuper = nullptr;
  Detach();
  PostNcDestroy();
}

// Attaching comes before the procedure is swapped; otherwise AfxWndProc would find no object for
// the window and pass its messages to DefWindowProcA.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!::IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  WNDPROC pfnOld = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
  // A window already run by AfxWndProc gets no m_pfnSuper. With one, DefWindowProc would call
  // AfxWndProc again without end.
  if (pfnOld != &AfxWndProc) m_pfnSuper = pfnOld;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND hWndControl = pParent ? ::GetDlgItem(pParent->m_hWnd, (int)nID) : NULL;
  return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

// The old procedure goes back before the object lets go, so no message of the control falls to
// DefWindowProcA in between. The window lives on, and its handle is returned.
HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return NULL;
  if (m_pfnSuper) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
  m_pfnSuper = nullptr;
  return Detach();
}

// With bOnlyPerm the objects are called directly, past the window procedure. Children without a
// permanent object are skipped, but their own children are still visited when bDeep is set.
void PASCAL CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                           BOOL bOnlyPerm) {
  for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    if (bOnlyPerm) {
      if (CWnd* pWnd = FromHandlePermanent(hWndChild)) AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
    } else {
      ::SendMessageA(hWndChild, message, wParam, lParam);
    }
    // The handler may have destroyed the child, hence the IsWindow test before going deeper.
    if (bDeep && ::IsWindow(hWndChild) && ::GetTopWindow(hWndChild))
      SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// Stops at the first window without WS_CHILD. For a button in a dialog owned by a frame this gives
// the dialog, while GetTopLevelOwner goes on to the frame.
CWnd* CWnd::GetTopLevelParent() const {
  if (!m_hWnd) return nullptr;
  HWND hWnd = m_hWnd;
  HWND hWndParent;
  while ((::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && (hWndParent = ::GetParent(hWnd)) != NULL) hWnd = hWndParent;
  return FromHandle(hWnd);
}

// ::GetParent returns the owner of a popup window, so this climb crosses owners as well as
// parents.
CWnd* CWnd::GetTopLevelOwner() const {
  if (!m_hWnd) return nullptr;
  HWND hWnd = m_hWnd;
  HWND hWndOwner;
  while ((hWndOwner = ::GetParent(hWnd)) != NULL) hWnd = hWndOwner;
  return FromHandle(hWnd);
}

// The search starts at the parent, so a frame does not find itself; GetTopLevelFrame does begin
// with the window itself.
CFrameWnd* CWnd::GetParentFrame() const {
  if (!m_hWnd) return nullptr;
  for (CWnd* pParent = GetParent(); pParent; pParent = pParent->GetParent()) {
    if (pParent->IsFrameWnd()) return static_cast<CFrameWnd*>(pParent);
  }
  return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
  if (!m_hWnd) return nullptr;
  CFrameWnd* pFrame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
  while (pFrame) {
    CFrameWnd* pNext = pFrame->GetParentFrame();
    if (!pNext) break;
    pFrame = pNext;
  }
  return pFrame;
}

void CWnd::GetWindowText(CString& rString) const {
  ASSERT_HWND();
  // The reported length can be larger than the text really copied; ReleaseBuffer then cuts the
  // string at its terminator.
  int nLen = ::GetWindowTextLengthA(m_hWnd);
  ::GetWindowTextA(m_hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
  rString.ReleaseBuffer();
}

// Only the handle is sent. The control does not take the font over, so pFont must outlive its use
// there.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, (WPARAM)AfxGdiHandle(pFont), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle((HFONT)SendMessage(WM_GETFONT)); }

// Reads the RECT as two adjacent points, left/top and right/bottom, and converts each.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ASSERT_HWND();
  ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
  ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ASSERT_HWND();
  ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
  ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  ASSERT_HWND();
  // The HWND_ places come as &wndTop, &wndTopMost...: their m_hWnd is the HWND_ value.
  HWND hWndAfter = pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP;
  return ::SetWindowPos(m_hWnd, hWndAfter, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  ASSERT_HWND();
  HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : NULL;
  DWORD style = GetStyle();
  // Without an alternate owner a child is centred on its parent, any other window on its owner.
  if (!hWndCenter) hWndCenter = (style & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
  // A hidden or minimized owner is no place to centre on (a splash keeps an invisible
  // owner off the taskbar): the screen is.
  if (hWndCenter && !(style & WS_CHILD)) {
    const DWORD centerStyle = ::GetWindowLongA(hWndCenter, GWL_STYLE);
    if (!(centerStyle & WS_VISIBLE) || (centerStyle & WS_MINIMIZE)) hWndCenter = NULL;
  }
  CRect rcDlg;
  GetWindowRect(&rcDlg);
  CRect rcCenter;
  CRect rcArea;
  ::GetWindowRect(::GetDesktopWindow(), &rcArea);
  // A child is positioned in its parent's client coordinates, so both the area and the centre are
  // brought into them.
  if (style & WS_CHILD) {
    HWND hWndParent = ::GetParent(m_hWnd);
    ::GetClientRect(hWndParent, &rcArea);
    if (hWndCenter == hWndParent || !hWndCenter) {
      rcCenter = rcArea;
    } else {
      ::GetWindowRect(hWndCenter, &rcCenter);
      ::MapWindowPoints(NULL, hWndParent, (LPPOINT)&rcCenter, 2);
    }
  } else if (hWndCenter) {
    ::GetWindowRect(hWndCenter, &rcCenter);
  } else {
    rcCenter = rcArea;
  }
  // A centre from 100 to 500 and a width of 200 give x = 300 - 100 = 200.
  int x = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
  int y = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
  // Keep it inside the area it may use.
  if (!rcArea.IsRectEmpty()) {
    // The left and top tests come last, so they win when the window is too big. In an area from 0
    // to 800 a width of 1000 gives x = -100, then -200, and finally 0, which keeps the caption's
    // start visible.
    if (x + rcDlg.Width() > rcArea.right) x = rcArea.right - rcDlg.Width();
    if (x < rcArea.left) x = rcArea.left;
    if (y + rcDlg.Height() > rcArea.bottom) y = rcArea.bottom - rcDlg.Height();
    if (y < rcArea.top) y = rcArea.top;
  }
  ::SetWindowPos(m_hWnd, NULL, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
// Removes first and adds second, so a bit in both masks ends up set. FALSE also means that nothing
// had to change. Non-zero nFlags, such as SWP_FRAMECHANGED, make the window apply the new style at
// once.
BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, nIndex);
  DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
  if (dwStyle == dwNewStyle) return FALSE;
  ::SetWindowLongA(hWnd, nIndex, (LONG)dwNewStyle);
  if (nFlags) ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}
}  // namespace

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// ---- painting, focus and capture (the window system's parts that are landing now) ----

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
  ASSERT_HWND();
  ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
  ASSERT_HWND();
  ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow() {
  ASSERT_HWND();
  ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  ASSERT_HWND();
  return ::RedrawWindow(m_hWnd, lpRectUpdate, (HRGN)AfxGdiHandle(prgnUpdate), flags);
}

// Pair each call with ReleaseDC. The returned object may be a temporary, so it should not be kept
// beyond the current message.
CDC* CWnd::GetDC() {
  ASSERT_HWND();
  return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC() {
  ASSERT_HWND();
  return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
  ASSERT_HWND();
  if (!pDC) return 0;
  return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

// Returns the window that had the focus before, or NULL if there was none. SetCapture and
// SetActiveWindow likewise return the previous window.
CWnd* CWnd::SetFocus() {
  ASSERT_HWND();
  return FromHandle(::SetFocus(m_hWnd));
}
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() {
  ASSERT_HWND();
  return FromHandle(::SetCapture(m_hWnd));
}
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() {
  ASSERT_HWND();
  return FromHandle(::SetActiveWindow(m_hWnd));
}
CWnd* PASCAL CWnd::GetActiveWindow() {
  return FromHandle(::GetActiveWindow());
}
