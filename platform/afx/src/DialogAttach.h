#pragma once
// The window of a class-library object made from a dialog template (a
// dialog, a property sheet): the object waiting for its window is held while
// the window is made, and the dialog procedure's first message attaches it;
// a modal one's owner.
#include <afxwin.h>

namespace zafx {

// In the dialog procedure: the object of hWnd, the waiting one attached at
// the window's first message.
template <class T>
CWnd* AttachWaiting(HWND hWnd, T*& waiting) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd && waiting) {
    T* p = waiting;
    waiting = nullptr;
    if (p->SubclassWindow(hWnd)) pWnd = p;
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
