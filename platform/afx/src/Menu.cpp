// CMenu and its handle maps, CWnd's menu calls, and the frame's menu updates
// through ON_UPDATE_COMMAND_UI.
#include <cstdio>
#include <unordered_map>

#include "afxwin.h"
#include "AfxDiag.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// Per thread, as the class library keeps them.
thread_local std::unordered_map<HMENU, CMenu*>* t_pPermanent = nullptr;
// Objects that FromHandle made for handles without an attached CMenu. This map owns its objects;
// t_pPermanent merely points at objects owned elsewhere.
thread_local std::unordered_map<HMENU, CMenu*>* t_pTemporary = nullptr;
thread_local HMENU t_hTrackingMenu = NULL;

// The map is created on first use, so a null pointer means nothing was ever attached on this
// thread, and lookups can stop there without allocating.
std::unordered_map<HMENU, CMenu*>& Permanent() {
  if (!t_pPermanent) t_pPermanent = new std::unordered_map<HMENU, CMenu*>;
  return *t_pPermanent;
}
std::unordered_map<HMENU, CMenu*>& Temporary() {
  if (!t_pTemporary) t_pTemporary = new std::unordered_map<HMENU, CMenu*>;
  return *t_pTemporary;
}

}  // namespace

HMENU AfxTrackingMenu() { return t_hTrackingMenu; }

// A CMenu destroys the menu it still holds, so code that borrows a handle has to call Detach or
// clear m_hMenu before the object goes away.
CMenu::~CMenu() { DestroyMenu(); }

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu) {
  if (!hMenu || !t_pPermanent) return nullptr;
  auto it = t_pPermanent->find(hMenu);
  return it == t_pPermanent->end() ? nullptr : it->second;
}

// An attached object wins over a temporary one. A temporary is reused for the same handle until
// DeleteTempMap deletes it, so callers must not keep the pointer longer than that.
CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  if (CMenu* p = FromHandlePermanent(hMenu)) return p;
  auto& temp = Temporary();
  auto it = temp.find(hMenu);
  if (it != temp.end()) return it->second;
  CMenu* p = new CMenu;
  p->m_hMenu = hMenu;
  temp.emplace(hMenu, p);
  return p;
}

void PASCAL CMenu::DeleteTempMap() {
  if (!t_pTemporary) return;
  // The entries move to a local map first, so t_pTemporary is already empty while the objects are
  // being deleted.
  auto temp = std::move(*t_pTemporary);
  t_pTemporary->clear();
  for (auto& [h, p] : temp) {
    p->m_hMenu = NULL;  // a temporary object never owns its menu
    delete p;
  }
}

BOOL CMenu::Attach(HMENU hMenu) {
  // An object that already holds a menu refuses a second one, since overwriting m_hMenu would lose
  // the first. The error code tells this case from a null handle.
  if (!hMenu || m_hMenu) {
    SetLastError(hMenu ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  m_hMenu = hMenu;
  Permanent()[hMenu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU hMenu = m_hMenu;
  if (hMenu && t_pPermanent) {
    auto it = t_pPermanent->find(hMenu);
    // A later Attach of the same handle replaces the map entry, so the entry is erased only if it
    // still points at this object.
    if (it != t_pPermanent->end() && it->second == this) t_pPermanent->erase(it);
  }
  m_hMenu = NULL;
  return hMenu;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detach runs first, so the handle has left the map before the system can give the same value to
  // a new menu.
  return ::DestroyMenu(Detach());
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszResourceName);
  if (!hMenu) return FALSE;
  // Attach fails if this object already has a menu. The menu just loaded would then have no owner,
  // so it is destroyed here.
  if (!Attach(hMenu)) {
    ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // A null buffer asks for the text length, which excludes the terminator; hence the + 1 in the
  // second call.
  int nLen = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
  if (nLen <= 0) {
    rString.Empty();
    return 0;
  }
  ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(nLen + 1), nLen + 1, nFlags);
  rString.ReleaseBuffer();
  return rString.GetLength();
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked) {
  return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, pBmpUnchecked ? (HBITMAP)pBmpUnchecked->GetSafeHandle() : NULL,
                              pBmpChecked ? (HBITMAP)pBmpChecked->GetSafeHandle() : NULL);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  // The earlier value is put back after the call, so a pop-up opened while another is being
  // tracked leaves AfxTrackingMenu reporting the outer one again.
  HMENU hPrev = t_hTrackingMenu;
  t_hTrackingMenu = m_hMenu;
  BOOL bResult = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : NULL, lpRect);
  t_hTrackingMenu = hPrev;
  return bResult;
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
  HMENU hPrev = t_hTrackingMenu;
  t_hTrackingMenu = m_hMenu;
  BOOL bResult = ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd ? pWnd->m_hWnd : NULL, lptpm);
  t_hTrackingMenu = hPrev;
  return bResult;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {
  // MF_OWNERDRAW items need a class that draws them.
  zafx::diag::kWnd.Error("CMenu: owner-drawn menu item without DrawItem");
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

// ---- CWnd ----

CMenu* CWnd::GetMenu() const {
  ASSERT_HWND();
  // The result may be a temporary object, or null if the window has no menu.
  return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
  ASSERT_HWND();
  return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : NULL);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
  ASSERT_HWND();
  return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// ---- the frame's pop-ups ----

void AFXAPI AfxUpdateMenuPopup(CCmdTarget* pTarget, CMenu* pMenu, BOOL bAutoMenuEnable) {
  if (!pTarget || !pMenu) return;
  CCmdUI state;
  state.m_pMenu = pMenu;
  state.m_nIndexMax = (UINT)pMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
    state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
    if (state.m_nID == 0) continue;  // a separator
    if (state.m_nID == (UINT)-1) {
      // A pop-up item follows its first command; it is never disabled for want of a handler.
      state.m_pSubMenu = pMenu->GetSubMenu((int)state.m_nIndex);
      if (!state.m_pSubMenu) continue;
      // The pop-up borrows the id of its first item so that this command's handler sets its state.
      // If that item is a separator or another pop-up, there is no command to ask.
      state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
      if (state.m_nID == 0 || state.m_nID == (UINT)-1) continue;
      state.DoUpdate(pTarget, FALSE);
    } else {
      state.m_pSubMenu = nullptr;
      // Auto-disabling is limited to ids below 0xF000; higher ones still reach their handlers but
      // are not disabled for lacking one.
      state.DoUpdate(pTarget, bAutoMenuEnable && state.m_nID < 0xF000);
    }
    // A handler may have removed or added items.
    UINT nCount = (UINT)pMenu->GetMenuItemCount();
    if (nCount < state.m_nIndexMax) {
      // Steps back by the number of removed items so that those that slid down are not skipped.
      // With 5 items, a removal at index 3 gives index 2, and the loop's increment returns to 3.
      // At index 0 the unsigned value wraps and the increment brings it back to 0.
      state.m_nIndex -= (state.m_nIndexMax - nCount);
      while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID) state.m_nIndex++;
    }
    state.m_nIndexMax = nCount;
  }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
  // The system menu is left out, so its items are not sent through the update handlers.
  if (bSysMenu || !pMenu) return;
  AfxUpdateMenuPopup(this, pMenu, m_bAutoMenuEnable);
}
