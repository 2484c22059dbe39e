#pragma once
// The window of a class-library object made from a dialog template (a
// dialog, a property sheet): the object waiting for its window is held while
// the window is made, and the dialog procedure's first message attaches it;
// a modal one's owner.
#include <afxwin.h>

#include <set>

namespace zafx {

// The creation an object attached after its window was made still owes it:
// WM_CREATE with the window's own values, as the class library's creation
// hook would have let it hear. FALSE when the object refuses it (-1).
inline BOOL HearCreation(CWnd* pWnd) {
  HWND hWnd = pWnd->m_hWnd;
  RECT rc{};
  ::GetWindowRect(hWnd, &rc);
  const HWND hParent = ::GetParent(hWnd);
  if (hParent && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) ::MapWindowPoints(NULL, hParent, (POINT*)&rc, 2);
  CREATESTRUCTA cs{};
  cs.hInstance = AfxGetResourceHandle();
  cs.hwndParent = hParent;
  cs.hMenu = reinterpret_cast<HMENU>(::GetWindowLongPtrA(hWnd, GWLP_ID));
  cs.x = rc.left;
  cs.y = rc.top;
  cs.cx = rc.right - rc.left;
  cs.cy = rc.bottom - rc.top;
  cs.style = ::GetWindowLongA(hWnd, GWL_STYLE);
  cs.dwExStyle = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_EXSTYLE));
  return pWnd->SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) != -1;
}

// In the dialog procedure: the object of hWnd, the waiting one attached at
// the window's first message (before the controls of a template with a font,
// and before WM_INITDIALOG); it hears WM_CREATE then. One whose OnCreate
// answered -1 is destroyed at WM_INITDIALOG (*pEnded), as a window that
// cannot be made: the caller then does nothing more with it.
template <class T>
CWnd* AttachWaiting(HWND hWnd, UINT nMsg, T*& waiting, bool* pEnded) {
  thread_local std::set<HWND> refused;
  *pEnded = false;
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd && waiting) {
    T* p = waiting;
    waiting = nullptr;
    if (p->SubclassWindow(hWnd)) {
      pWnd = p;
      if (!HearCreation(p)) refused.insert(hWnd);
    }
  }
  if (nMsg == WM_INITDIALOG && refused.erase(hWnd)) {
    ::DestroyWindow(hWnd);
    *pEnded = true;
  }
  return pWnd;
}

// Makes p's window from a template through proc; one the procedure did not
// attach is subclassed. FALSE when none was made or it cannot be attached.
template <class T>
BOOL CreateAttached(T* p, T*& waiting, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC proc) {
  T* pPrev = waiting;
  waiting = p;
  HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpTemplate, hWndParent, proc, 0);
  const bool bAttached = waiting != p;
  waiting = pPrev;
  if (!hWnd) {
    // Destroyed during WM_INITDIALOG, or never made.
    if (bAttached && p->m_hWnd) p->Detach();
    return FALSE;
  }
  if (!bAttached && !p->SubclassWindow(hWnd)) {
    ::DestroyWindow(hWnd);
    return FALSE;
  }
  return TRUE;
}

// A modal window's owner: the top-level window of the parent (or of the main
// window's last active pop-up), disabled when it was enabled (bDisabled: the
// caller enables it again).
inline HWND DisableModalOwner(CWnd* pParent, BOOL& bDisabled) {
  HWND hWndParent = pParent ? pParent->m_hWnd : NULL;
  if (!hWndParent) {
    CWnd* pMain = AfxGetMainWnd();
    hWndParent = pMain ? pMain->m_hWnd : NULL;
    if (hWndParent) hWndParent = ::GetLastActivePopup(hWndParent);
  }
  while (hWndParent && (::GetWindowLongA(hWndParent, GWL_STYLE) & WS_CHILD)) hWndParent = ::GetParent(hWndParent);
  bDisabled = FALSE;
  if (hWndParent && ::IsWindowEnabled(hWndParent)) {
    ::EnableWindow(hWndParent, FALSE);
    bDisabled = TRUE;
  }
  return hWndParent;
}

}  // namespace zafx
