#include "XTPPopupBar.h"

#include <algorithm>
#include <cstdio>

#include "DeletionWatch.h"
#include "XTPCommandBars.h"
#include "XTPControlGallery.h"
#include "XTPControlPopup.h"
#include "XTPImageManager.h"
#include "XTPPaintManager.h"
#include "XTPToolBar.h"
#include "XtpDiag.h"

IMPLEMENT_DYNCREATE(CXTPPopupBar, CXTPCommandBar)

namespace {
thread_local CXTPPopupBar* t_openPopup = nullptr;
}

CXTPPopupBar::~CXTPPopupBar() {
  FreeItemBitmaps();
  if (m_pDeleted) *m_pDeleted = true;
  // Deleted while its menu is open: the entries' controls are gone, so the menu ends.
  if (t_openPopup == this) {
    t_openPopup = nullptr;
    ::EndMenu();
  }
}

void CXTPPopupBar::FreeItemBitmaps() {
  for (HBITMAP h : m_arrItemBitmaps) ::DeleteObject(h);
  m_arrItemBitmaps.clear();
}

// The control's icon drawn on the menu's background, for the item's check area.
HBITMAP CXTPPopupBar::ItemBitmapOf(CXTPControl* pControl) {
  if (!m_bShowIcons) return NULL;
  CXTPImageManagerIcon* pIcon = GetImageManager()->GetImage(UINT(pControl->GetIconId()), 16);
  if (!pIcon) return NULL;
  HDC screen = ::GetDC(NULL);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP hbm = ::CreateCompatibleBitmap(screen, 16, 16);
  ::ReleaseDC(NULL, screen);
  HGDIOBJ old = ::SelectObject(mem, hbm);
  RECT rc{0, 0, 16, 16};
  ::FillRect(mem, &rc, ::GetSysColorBrush(COLOR_MENU));
  GetPaintManager()->DrawImage(CDC::FromHandle(mem), CPoint(0, 0), CSize(16, 16), pIcon, FALSE, FALSE,
                               pControl->GetEnabled(), FALSE, FALSE);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  m_arrItemBitmaps.push_back(hbm);
  return hbm;
}

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars) {
  auto* pBar = new CXTPPopupBar;
  pBar->SetCommandBars(pCommandBars);
  pBar->SetPosition(xtpBarPopup);
  return pBar;
}

BOOL CXTPPopupBar::EnsureWindow() {
  if (m_hWnd) return TRUE;
  CWnd* pSite = GetSite();
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW));
  // Never shown: the owner of the tracked menu, owned by the site so that the
  // site's window chain is reachable from the bar.
  if (!CreateEx(WS_EX_TOOLWINDOW, cls, GetTitle(), WS_POPUP, 0, 0, 0, 0, pSite ? pSite->m_hWnd : NULL, NULL)) {
    zxtp::diag::kCommandBar.Error("CXTPPopupBar: the bar's window could not be made");
    return FALSE;
  }
  return TRUE;
}

void CXTPPopupBar::ForgetSubMenus(HMENU hMenu) {
  const int n = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < n; i++) {
    HMENU hSub = ::GetSubMenu(hMenu, i);
    if (!hSub) continue;
    ForgetSubMenus(hSub);
    m_mapSubMenus.erase(hSub);
  }
}

void CXTPPopupBar::FillMenu(HMENU hMenu, CXTPControls* pControls) {
  ForgetSubMenus(hMenu);
  while (::GetMenuItemCount(hMenu) > 0) ::DeleteMenu(hMenu, 0, MF_BYPOSITION);
  if (!pControls) return;
  for (int i = 0; i < pControls->GetCount(); i++) {
    CXTPControl* pControl = pControls->GetAt(i);
    if (!pControl->IsVisible()) continue;
    if (pControl->GetBeginGroup() && ::GetMenuItemCount(hMenu) > 0) ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    UINT flags = pControl->GetEnabled() ? MF_ENABLED : MF_GRAYED;
    if (auto* pGallery = dynamic_cast<CXTPControlGallery*>(pControl)) {
      // A menu shows a gallery's items as entries, its labels greyed.
      CXTPControlGalleryItems* items = pGallery->GetItems();
      for (int k = 0; k < items->GetItemCount(); k++) {
        CXTPControlGalleryItem* it = items->GetItem(k);
        if (it->IsLabel()) ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, 0, it->GetCaption());
        else ::AppendMenuA(hMenu, MF_STRING | flags, UINT_PTR(UINT(it->GetID())), it->GetCaption());
      }
      continue;
    }
    if (auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl)) {
      HMENU hSub = ::CreatePopupMenu();
      ::AppendMenuA(hMenu, MF_POPUP | flags, reinterpret_cast<UINT_PTR>(hSub), pControl->GetCaption());
      m_mapSubMenus[hSub] = pPopup;
    } else {
      if (pControl->GetChecked()) flags |= MF_CHECKED;
      ::AppendMenuA(hMenu, MF_STRING | flags, UINT_PTR(UINT(pControl->GetID())), pControl->GetCaption());
      if (HBITMAP hbm = ItemBitmapOf(pControl)) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_BITMAP;
        mii.hbmpItem = hbm;
        ::SetMenuItemInfoA(hMenu, UINT(::GetMenuItemCount(hMenu) - 1), TRUE, &mii);
      }
    }
  }
}

CXTPPopupBar* CXTPPopupBar::GetOpenPopup() { return t_openPopup; }

namespace {
// The menu bar of the control that opened the bar; null for any other pop-up.
CXTPToolBar* MenuBarOf(const CXTPCommandBar* pPopup) {
  CXTPControl* pControl = pPopup->GetControlPopup();
  auto* pBar = pControl ? dynamic_cast<CXTPToolBar*>(pControl->GetParent()) : nullptr;
  return pBar && pBar->GetType() == xtpBarTypeMenuBar && pBar->m_hWnd ? pBar : nullptr;
}
}  // namespace

int CXTPPopupBar::TakeMenuBarSwitch() {
  const int n = m_nSwitchTo;
  m_nSwitchTo = -1;
  return n;
}

// A menu bar's menu runs in the menu loop of one pop-up; moving to the next
// menu (Left and Right where the menu has no use for them, the pointer over
// another menu of the bar) ends this loop, and the bar opens that one.
BOOL CXTPPopupBar::SwitchOnMessage(const MSG& msg) {
  CXTPToolBar* pBar = MenuBarOf(this);
  if (!pBar) return FALSE;
  const int self = pBar->GetControls()->IndexOf(GetControlPopup());
  int to = -1;
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT)) {
    // Left closes an open sub-menu and Right opens the selected one: the loop's own.
    if (msg.wParam == VK_LEFT ? !m_arrOpen.empty() : (m_nSelectedFlags & MF_POPUP) != 0) return FALSE;
    to = pBar->NextControl(self, msg.wParam == VK_RIGHT ? 1 : -1, [](CXTPControl* c) {
      return dynamic_cast<CXTPControlPopup*>(c) && c->IsVisible() && c->GetEnabled();
    });
  } else if (msg.message == WM_MOUSEMOVE) {
    CPoint pt = msg.pt;
    pBar->ScreenToClient(&pt);
    CRect rc;
    pBar->GetClientRect(&rc);
    CXTPControl* p = rc.PtInRect(pt) ? pBar->HitTest(pt) : nullptr;
    if (!dynamic_cast<CXTPControlPopup*>(p) || !p->GetEnabled()) return FALSE;
    to = pBar->GetControls()->IndexOf(p);
  } else {
    return FALSE;
  }
  if (to < 0 || to == self) return FALSE;
  m_nSwitchTo = to;
  ::EndMenu();
  return TRUE;
}

LRESULT CALLBACK CXTPPopupBar::MenuBarFilter(int nCode, WPARAM wParam, LPARAM lParam) {
  MSG* pMsg = reinterpret_cast<MSG*>(lParam);
  if (nCode == MSGF_MENU && pMsg && t_openPopup && t_openPopup->SwitchOnMessage(*pMsg)) return TRUE;
  return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

UINT CXTPPopupBar::Popup(int x, int y, UINT nFlags) {
  if (!EnsureWindow()) return 0;
  struct Open {
    CXTPPopupBar* outer;
    explicit Open(CXTPPopupBar* p) : outer(t_openPopup) { t_openPopup = p; }
    ~Open() { t_openPopup = outer; }
  } open(this);
  HMENU hMenu = ::CreatePopupMenu();
  m_mapSubMenus.clear();
  m_arrOpen.clear();
  // The site's update handlers set the entries' states, as for a menu.
  OnUpdateCmdUI();
  FillMenu(hMenu, GetControls());
  UINT nCmd = 0;
  CDeletionWatch watch(m_pDeleted);
  m_nSelectedFlags = 0;
  m_nSwitchTo = -1;
  HHOOK hFilter = MenuBarOf(this) ? ::SetWindowsHookExA(WH_MSGFILTER, MenuBarFilter, NULL, ::GetCurrentThreadId()) : NULL;
  if (::GetMenuItemCount(hMenu) > 0)
    nCmd = UINT(::TrackPopupMenuEx(hMenu, (nFlags & ~TPM_NONOTIFY) | TPM_RETURNCMD, x, y, m_hWnd, NULL));
  if (hFilter) ::UnhookWindowsHookEx(hFilter);
  if (watch.Deleted()) {
    // Its controls went with it: nothing is left to close or to run.
    ::DestroyMenu(hMenu);
    return 0;
  }
  // Sub-menus the loop left open (it ended without closing them) close now, deepest first.
  while (!m_arrOpen.empty()) {
    CXTPControlPopup* pOpen = m_arrOpen.back();
    m_arrOpen.pop_back();
    pOpen->OnSetPopup(FALSE);
  }
  m_mapSubMenus.clear();
  ::DestroyMenu(hMenu);
  FreeItemBitmaps();
  if (nCmd && !(nFlags & TPM_RETURNCMD)) {
    if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd)
      m_pOwnerWnd->PostMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
    else if (CXTPControl* pChosen = FindTracked(nCmd))
      pChosen->OnExecute();
    else if (CWnd* pSite = GetSite(); pSite && pSite->m_hWnd)
      pSite->PostMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);  // a gallery item
  }
  return nCmd;
}

// The chosen control, searched through this bar and the bars of its pop-ups.
CXTPControl* CXTPPopupBar::FindTracked(UINT nId) const {
  std::vector<const CXTPControls*> pending{GetControls()};
  while (!pending.empty()) {
    const CXTPControls* pControls = pending.back();
    pending.pop_back();
    for (int i = 0; i < pControls->GetCount(); i++) {
      CXTPControl* p = pControls->GetAt(i);
      auto* pPopup = dynamic_cast<CXTPControlPopup*>(p);
      if (pPopup) {
        if (pPopup->GetCommandBar()) pending.push_back(pPopup->GetCommandBar()->GetControls());
      } else if (UINT(p->GetID()) == nId) {
        return p;
      }
    }
  }
  return nullptr;
}

LRESULT CXTPPopupBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MENUSELECT) m_nSelectedFlags = HIWORD(wParam) == 0xFFFF ? 0 : HIWORD(wParam);
  if (message == WM_INITMENUPOPUP) {
    HMENU hMenu = reinterpret_cast<HMENU>(wParam);
    auto it = m_mapSubMenus.find(hMenu);
    if (it == m_mapSubMenus.end()) return 0;
    CXTPControlPopup* pPopup = it->second;
    BOOL bOpen = pPopup->OnSetPopup(TRUE);
    m_arrOpen.push_back(pPopup);
    CXTPCommandBar* pBar = pPopup->GetCommandBar();
    if (bOpen && pBar) pBar->OnUpdateCmdUI();
    FillMenu(hMenu, bOpen && pBar ? pBar->GetControls() : nullptr);
    // An empty sub-menu is not shown, so it will not be closed either.
    if (::GetMenuItemCount(hMenu) == 0) {
      m_arrOpen.pop_back();
      pPopup->OnSetPopup(FALSE);
    }
    return 0;
  }
  if (message == WM_UNINITMENUPOPUP) {
    auto it = m_mapSubMenus.find(reinterpret_cast<HMENU>(wParam));
    if (it == m_mapSubMenus.end()) return 0;
    auto open = std::find(m_arrOpen.begin(), m_arrOpen.end(), it->second);
    if (open != m_arrOpen.end()) {
      m_arrOpen.erase(open);
      it->second->OnSetPopup(FALSE);
    }
    return 0;
  }
  return CXTPCommandBar::WindowProc(message, wParam, lParam);
}
