// The command bars of a site: adding, docking and floating bars, the menu
// bar, the dock bars' layout, pop-ups made from menus, the context and expand
// pop-ups, the frame's messages and the saved bar state.
#include "XTPCommandBars.h"

#include <cctype>

#include <afxext.h>

#include <algorithm>
#include <cstdio>

#include "XTPControlButton.h"
#include "XTPControlPopup.h"
#include "XTPDockBar.h"
#include "XTPImageManager.h"
#include "XTPPaintManager.h"
#include "XTPPopupBar.h"
#include "XTPShortcutManager.h"
#include "XTPToolBar.h"
#include "XTPToolTipContext.h"
#include "XtpDiag.h"

namespace {

// Gives the slot of a side in m_pDocks. Floating and other positions give -1, which callers use as
// the test for "not a docking side". The ids in CXTPDockBar::Create follow the same order.
int DockIndex(XTPBarPosition pos) {
  switch (pos) {
    case xtpBarTop: return 0;
    case xtpBarBottom: return 1;
    case xtpBarLeft: return 2;
    case xtpBarRight: return 3;
    default: return -1;
  }
}

}  // namespace

CXTPCommandBars::CXTPCommandBars()
    : m_pToolTipContext(new CXTPToolTipContext), m_pShortcutManager(new CXTPShortcutManager(this)) {}

CXTPCommandBars::~CXTPCommandBars() {
  // The list and the menu bar pointer are emptied before the first delete, so code reached from a
  // bar's destructor can't find a deleted bar through them.
  std::vector<CXTPToolBar*> bars;
  bars.swap(m_arrBars);
  m_pMenuBar = nullptr;
  for (CXTPToolBar* p : bars) {
    // The frame is reached through the bar, so it is fetched before the bar is deleted. The bar
    // goes first because its window is a child of the frame's.
    CWnd* pFloat = p->GetFloatingFrame();
    delete p;
    if (pFloat) {
      if (pFloat->m_hWnd) pFloat->DestroyWindow();
      delete pFloat;
    }
  }
  // The dock bars go after the toolbars, whose windows are their children.
  for (CXTPDockBar*& d : m_pDocks) {
    if (d && d->m_hWnd) d->DestroyWindow();
    delete d;
    d = nullptr;
  }
  delete m_pShortcutManager;
  delete m_pToolTipContext;
}

// A null class gives a plain CXTPCommandBars. A class that can't be created or isn't derived from
// it gives null. The caller owns the result.
CXTPCommandBars* CXTPCommandBars::CreateCommandBars(CRuntimeClass* pCommandBarsClass) {
  if (!pCommandBarsClass) return new CXTPCommandBars;
  CObject* pObject = pCommandBarsClass->CreateObject();
  auto* p = dynamic_cast<CXTPCommandBars*>(pObject);
  if (!p) {
    zxtp::diag::kCommandBar.Error("CreateCommandBars: %s is not a command bars class",
                                  pCommandBarsClass->m_lpszClassName);
    delete pObject;
  }
  return p;
}

CXTPImageManager* CXTPCommandBars::GetImageManager() const { return XTPImageManager(); }

// Makes the dock bars that don't exist yet, so it can be called before each use. A side that
// failed stays null and is tried again at the next call.
void CXTPCommandBars::EnsureDockBars() {
  if (!m_pSite || !m_pSite->m_hWnd) return;
  const XTPBarPosition order[4] = {xtpBarTop, xtpBarBottom, xtpBarLeft, xtpBarRight};
  for (XTPBarPosition pos : order) {
    CXTPDockBar*& d = m_pDocks[DockIndex(pos)];
    if (d) continue;
    d = new CXTPDockBar(this, pos);
    if (!d->Create(m_pSite)) {
      zxtp::diag::kCommandBar.Error("CXTPCommandBars: the dock bar of side %d could not be made", int(pos));
      delete d;
      d = nullptr;
    }
  }
}

BOOL CXTPCommandBars::EnableDocking() {
  if (!m_pSite || !m_pSite->m_hWnd) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::EnableDocking: no site window");
    return FALSE;
  }
  EnsureDockBars();
  m_bDockingEnabled = TRUE;
  // The answer speaks for the top dock bar, the one AddBar uses as the first parent; a failure at
  // another side is logged by EnsureDockBars.
  return m_pDocks[0] != nullptr;
}

CXTPDockBar* CXTPCommandBars::GetDockBar(XTPBarPosition barPosition) const {
  int i = DockIndex(barPosition);
  return i < 0 ? nullptr : m_pDocks[i];
}

CXTPToolBar* CXTPCommandBars::Add(LPCSTR lpszName, UINT nBarID, CRuntimeClass* pToolBarClass) {
  return AddBar(lpszName, nBarID, xtpBarTop, pToolBarClass);
}

CXTPToolBar* CXTPCommandBars::Add(LPCSTR lpszName, XTPBarPosition barPosition, CRuntimeClass* pToolBarClass) {
  return AddBar(lpszName, 0, barPosition, pToolBarClass);
}

// Both Add forms end here. The bar is made, given its id and title, given a window, listed in
// m_arrBars and then docked or floated. Once it is listed, this object owns it; on the failures
// before that it is deleted here and null is returned.
CXTPToolBar* CXTPCommandBars::AddBar(LPCSTR lpszName, UINT nBarID, XTPBarPosition barPosition,
                                     CRuntimeClass* pToolBarClass) {
  if (!m_pSite || !m_pSite->m_hWnd) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::Add: toolbar %u has no site window", nBarID);
    return nullptr;
  }
  // Floating has no dock slot, so it must be let through before DockIndex is asked.
  if (barPosition != xtpBarFloating && DockIndex(barPosition) < 0) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::Add: position %d is no place for a toolbar", int(barPosition));
    return nullptr;
  }
  EnsureDockBars();
  CXTPToolBar* pBar = nullptr;
  if (pToolBarClass) {
    CObject* pObject = pToolBarClass->CreateObject();
    pBar = dynamic_cast<CXTPToolBar*>(pObject);
    if (!pBar) {
      delete pObject;
      zxtp::diag::kCommandBar.Error("CXTPCommandBars::Add: %s is not a toolbar class",
                                    pToolBarClass->m_lpszClassName);
      return nullptr;
    }
  } else {
    pBar = new CXTPToolBar;
  }
  pBar->SetCommandBars(this);
  pBar->SetBarID(nBarID);
  pBar->SetTitle(lpszName);
  // This parent is provisional: docking or floating below moves the window to its dock bar or
  // frame.
  CWnd* pParent = m_pDocks[0] ? static_cast<CWnd*>(m_pDocks[0]) : m_pSite;
  if (!pBar->CreateToolBar(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, pParent, nBarID)) {
    delete pBar;
    return nullptr;
  }
  m_arrBars.push_back(pBar);
  if (barPosition == xtpBarFloating) {
    CPoint pt(100, 100);
    // FloatCommandBar takes screen coordinates, so the point 100, 100 of the site's client area is
    // converted first.
    m_pSite->ClientToScreen(&pt);
    FloatCommandBar(pBar, pt);
  } else {
    DockCommandBar(pBar, barPosition, NULL);
  }
  return pBar;
}

// The first call makes the menu bar; later calls keep it and change its title. With a zero nID the
// controls it has stay as they are.
CXTPMenuBar* CXTPCommandBars::SetMenu(LPCSTR lpszName, UINT nID) {
  if (m_pMenuBar) {
    m_pMenuBar->SetTitle(lpszName);
  } else {
    auto* pBar = static_cast<CXTPMenuBar*>(AddBar(lpszName, 0xE81A, xtpBarTop, RUNTIME_CLASS(CXTPMenuBar)));
    if (!pBar) return nullptr;
    m_pMenuBar = pBar;
    // The menu bar lies outermost, in row 0 of the top, alone.
    if (CXTPDockBar* pTop = m_pDocks[0]) {
      // AddBar has put the bar in the last row. With row -1 it sorts before the others, and
      // compacting then numbers it 0: toolbars in rows 0 and 1 end up in 1 and 2.
      pBar->SetDockRow(-1);
      pTop->DockBar(pBar, -1);
    }
  }
  if (nID) {
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID));
    if (!hMenu) {
      zxtp::diag::kCommandBar.Error("CXTPCommandBars::SetMenu: menu resource %u is missing", nID);
    } else {
      // hMenu is destroyed right after this call, so LoadMenu must take all it needs before it
      // returns.
      m_pMenuBar->LoadMenu(CMenu::FromHandle(hMenu));
      ::DestroyMenu(hMenu);
    }
    m_pMenuBar->SetMenuID(nID);
  }
  // The menu bar takes the window's own menu's place.
  if (::GetMenu(m_pSite->m_hWnd)) ::SetMenu(m_pSite->m_hWnd, NULL);
  RecalcFrameLayout();
  return m_pMenuBar;
}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[size_t(nIndex)] : nullptr;
}

// Gives the first match in the order of adding. Bars added by position all have id 0, so an id of
// 0 finds just the first of them.
CXTPToolBar* CXTPCommandBars::GetToolBar(UINT nBarID) const {
  for (CXTPToolBar* p : m_arrBars)
    if (p->GetBarID() == nBarID) return p;
  return nullptr;
}

// Takes the bar out of the dock's rows only. Its window keeps its parent until the bar is docked
// or floated again or deleted.
void CXTPCommandBars::DetachFromDock(CXTPToolBar* pBar) {
  for (CXTPDockBar* d : m_pDocks)
    if (d && d->HasBar(pBar)) d->RemoveBar(pBar);
}

void CXTPCommandBars::Remove(CXTPToolBar* pToolBar) {
  auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pToolBar);
  if (it == m_arrBars.end()) return;
  m_arrBars.erase(it);
  // Pointers to the bar are cleared before it is deleted, as ClosePopups, the key handling and
  // SetMenu use them later.
  if (m_pTracking == pToolBar) m_pTracking = nullptr;
  if (m_pMenuBar == pToolBar) m_pMenuBar = nullptr;
  DetachFromDock(pToolBar);
  // Fetched now because the bar that knows the frame is deleted on the next line.
  CWnd* pFloat = pToolBar->GetFloatingFrame();
  delete pToolBar;
  if (pFloat) {
    if (pFloat->m_hWnd) pFloat->DestroyWindow();
    delete pFloat;
  }
  RecalcFrameLayout();
}

// lpRect is in the site's client coordinates, and just its top left corner counts: it picks the
// row it falls in. Without a rectangle, or with a point outside the rows, the bar gets a new row
// after the last one. A bar that may not dock at the side is left where it is.
BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* pBar, XTPBarPosition barPosition, LPCRECT lpRect) {
  if (!pBar || !pBar->m_hWnd) return FALSE;
  EnsureDockBars();
  CXTPDockBar* pDock = GetDockBar(barPosition);
  if (!pDock) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::DockCommandBar: no dock bar at side %d", int(barPosition));
    return FALSE;
  }
  if (!pBar->CanDock(barPosition)) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::DockCommandBar: bar %u may not dock at side %d",
                                 pBar->GetBarID(), int(barPosition));
    return FALSE;
  }
  int nRow = -1;
  if (lpRect) {
    CPoint pt(lpRect->left, lpRect->top);
    m_pSite->ClientToScreen(&pt);
    // RowFromPoint works in the dock bar's client coordinates, so the point goes from the site
    // through the screen to the dock bar.
    pDock->ScreenToClient(&pt);
    nRow = pDock->RowFromPoint(pt);
  }
  BOOL bVisible = pBar->IsVisible();
  DetachFromDock(pBar);
  CWnd* pFloat = pBar->GetFloatingFrame();
  pBar->SetPosition(barPosition);
  pDock->DockBar(pBar, nRow);
  // The frame may go only after DockBar has moved the bar's window to the dock. Destroying a
  // window destroys its children, so the other order would take the bar's window along.
  if (pFloat) {
    pBar->SetFloatingFrame(nullptr);
    if (pFloat->m_hWnd) pFloat->DestroyWindow();
    delete pFloat;
    if (bVisible) pBar->ShowWindow(SW_SHOWNA);
  }
  m_options.bDirtyState = TRUE;
  RecalcFrameLayout();
  return TRUE;
}

// Moves the bar into a floating frame at ptScreen. A bar that floats already keeps its frame,
// which is just moved. TRUE means the bar floats.
BOOL CXTPCommandBars::FloatCommandBar(CXTPToolBar* pBar, CPoint ptScreen) {
  if (!pBar || !pBar->m_hWnd || !m_pSite || !m_pSite->m_hWnd) return FALSE;
  // Docking sides given without floating: the bar stays docked.
  if ((pBar->GetFlags() & xtpFlagAlignAny) && !(pBar->GetFlags() & xtpFlagFloating)) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::FloatCommandBar: bar %u may not float", pBar->GetBarID());
    return FALSE;
  }
  BOOL bVisible = pBar->IsVisible();
  DetachFromDock(pBar);
  auto* pFrame = dynamic_cast<CXTPFloatingFrame*>(pBar->GetFloatingFrame());
  if (!pFrame) {
    pFrame = new CXTPFloatingFrame(pBar);
    if (!pFrame->Create(m_pSite, ptScreen)) {
      delete pFrame;
      // The bar has left its dock by now, so a failed frame sends it back to the top rather than
      // leaving it in no dock.
      DockCommandBar(pBar, xtpBarTop);
      return FALSE;
    }
    pBar->SetFloatingFrame(pFrame);
  } else {
    pFrame->SetWindowPos(NULL, ptScreen.x, ptScreen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  pBar->SetPosition(xtpBarFloating);
  // The bar must be the frame's child before FitToBar, which places it at 0, 0 of the frame's
  // client area.
  pBar->SetParent(pFrame);
  pFrame->FitToBar();
  // The frame is created hidden and shown here after it has its final size. A hidden bar keeps its
  // frame hidden too.
  if (bVisible) {
    pBar->ShowWindow(SW_SHOWNA);
    pFrame->ShowWindow(SW_SHOWNA);
  }
  m_options.bDirtyState = TRUE;
  RecalcFrameLayout();
  return TRUE;
}

// A frame's layout lets its children take space in window order. The status bar must come before
// the dock bars to get the full width at the bottom. Without a status bar there is nothing to
// order.
void CXTPCommandBars::OrderDockBars() {
  if (!m_pSite || !m_pSite->m_hWnd || !m_pDocks[0] || !m_pDocks[0]->m_hWnd) return;
  HWND hStatus = ::GetDlgItem(m_pSite->m_hWnd, AFX_IDW_STATUS_BAR);
  if (!hStatus) return;
  // Already later than the status bar?
  for (HWND h = ::GetWindow(hStatus, GW_HWNDNEXT); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (h == m_pDocks[0]->m_hWnd) return;
  // Each dock bar goes behind the one before, which gives status bar, top, bottom, left, right.
  HWND after = hStatus;
  for (CXTPDockBar* d : m_pDocks) {
    if (!d || !d->m_hWnd) continue;
    ::SetWindowPos(d->m_hWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = d->m_hWnd;
  }
}

// Lays out the dock bars, and with them the toolbars inside, then returns the height of the top
// dock bar, or 0 if there is none. Call it after a change to rows, sides or visibility.
int CXTPCommandBars::RecalcFrameLayout() {
  if (!m_pSite || !m_pSite->m_hWnd) return 0;
  OrderDockBars();
  if (m_pSite->IsFrameWnd()) {
    static_cast<CFrameWnd*>(m_pSite)->RecalcLayout();
  } else {
    // A plain window: the dock bars share its client area, sides in order.
    AFX_SIZEPARENTPARAMS layout{};
    ::GetClientRect(m_pSite->m_hWnd, &layout.rect);
    layout.bStretch = TRUE;
    // Four is the number of dock bars; each adds one move to the batch when it handles
    // WM_SIZEPARENT.
    layout.hDWP = ::BeginDeferWindowPos(4);
    // Each dock bar cuts its strip off layout.rect before the next one sees it. Top and bottom
    // therefore span the full width, and left and right fill the height between them.
    for (CXTPDockBar* d : m_pDocks)
      if (d && d->m_hWnd) d->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
  }
  CXTPDockBar* pTop = m_pDocks[0];
  if (!pTop || !pTop->m_hWnd) return 0;
  CRect rc;
  pTop->GetWindowRect(&rc);
  return rc.Height();
}

// Bars are searched in the order they were added and the first match wins. With bVisible, a bar
// whose window is hidden is passed over whole.
CXTPControl* CXTPCommandBars::FindControl(XTPControlType type, UINT nId, BOOL bVisible, BOOL bRecursive) const {
  for (CXTPToolBar* p : m_arrBars) {
    if (bVisible && p->m_hWnd && !p->IsVisible()) continue;
    if (CXTPControl* pFound = p->GetControls()->FindControl(type, int(nId), bVisible, bRecursive)) return pFound;
  }
  return nullptr;
}

// Offers the site the chance to supply its own control. The site sets cs.pControl and answers
// nonzero; with a zero answer the pointer is dropped, and the caller makes a default control on
// null.
CXTPControl* CXTPCommandBars::CreateControlFromSite(XTP_COMMANDBARS_CREATECONTROL& cs) const {
  cs.pControl = nullptr;
  if (!m_pSite || !m_pSite->m_hWnd) return nullptr;
  cs.hWnd = m_pSite->m_hWnd;
  if (!m_pSite->SendMessage(WM_XTP_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&cs))) cs.pControl = nullptr;
  return cs.pControl;
}

void CXTPCommandBars::NotifyInitPopup(CXTPCommandBar* pPopupBar) const {
  if (!pPopupBar || !m_pSite || !m_pSite->m_hWnd) return;
  m_pSite->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(pPopupBar));
}

// Builds a pop-up with one control per menu item and calls itself for sub-menus. A null menu gives
// an empty pop-up, not null. TrackPopupMenu deletes the bar it gets from here; a sub-menu's bar is
// handed to its pop-up control.
CXTPPopupBar* CXTPCommandBars::PopupBarFromMenu(CMenu* pMenu, CWnd* pWndOwner) {
  CXTPPopupBar* pBar = CXTPPopupBar::CreatePopupBar(this);
  pBar->SetOwnerWnd(pWndOwner);
  if (!pMenu || !pMenu->GetSafeHmenu()) return pBar;
  HMENU hMenu = pMenu->GetSafeHmenu();
  const int n = ::GetMenuItemCount(hMenu);
  BOOL bGroup = FALSE;
  for (int i = 0; i < n; i++) {
    char text[256] = {0};
    // Set up anew for each item because the call overwrites cch with the length of the text it
    // found.
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    mii.dwTypeData = text;
    mii.cch = sizeof(text) - 1;
    if (!::GetMenuItemInfoA(hMenu, UINT(i), TRUE, &mii)) continue;
    if (mii.fType & MFT_SEPARATOR) {
      // A separator makes no control; it marks the next item as the start of a group. Two in a row
      // therefore count as one, and one at the end has no effect.
      bGroup = TRUE;
      continue;
    }
    XTP_COMMANDBARS_CREATECONTROL cs;
    cs.lpszCaption = text;
    cs.pMenu = pMenu;
    // A pop-up of an extended menu carries an id of its own; a classic one's
    // item id is its sub-menu handle.
    const BOOL bPopupId = mii.hSubMenu && mii.wID != UINT(reinterpret_cast<UINT_PTR>(mii.hSubMenu));
    // A plain command keeps its id. A sub-menu whose item id equals its handle gets 0, since a
    // handle is no command id.
    cs.nID = !mii.hSubMenu || bPopupId ? mii.wID : 0;
    // The count before adding is the index the control will get.
    cs.nIndex = pBar->GetControls()->GetCount();
    cs.controlType = mii.hSubMenu ? xtpControlPopup : xtpControlButton;
    cs.pCommandBar = pBar;
    CXTPControl* pControl = CreateControlFromSite(cs);
    if (!pControl) {
      pControl = mii.hSubMenu ? static_cast<CXTPControl*>(CXTPControlPopup::CreateControlPopup(xtpControlPopup))
                              : new CXTPControlButton;
      pControl->SetID(int(cs.nID));
      pControl->SetCaption(text);
    }
    // A pop-up control from the site that has a bar of its own keeps it, and the sub-menu isn't
    // read. Otherwise the sub-menu is built by recursion.
    if (auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl); pPopup && mii.hSubMenu && !pPopup->GetCommandBar())
      pPopup->SetCommandBar(PopupBarFromMenu(CMenu::FromHandle(mii.hSubMenu), pWndOwner));
    // MFS_DISABLED has the same bits as MFS_GRAYED, so a greyed item is disabled here as well.
    pControl->SetEnabled(!(mii.fState & MFS_DISABLED));
    pControl->SetChecked((mii.fState & MFS_CHECKED) != 0);
    pControl->SetBeginGroup(bGroup);
    bGroup = FALSE;
    pBar->GetControls()->Add(pControl);
  }
  return pBar;
}

int CXTPCommandBars::ContextMenu(CXTPCommandBar*, CPoint ptScreen) {
  return ToolBarContextMenu(ptScreen) ? 1 : 0;
}

// Shows a menu with one checkable entry per closeable bar, flips the visibility of the chosen one
// and returns it. Null means nothing was chosen.
CXTPToolBar* CXTPCommandBars::ToolBarContextMenu(CPoint ptScreen) {
  if (m_arrBars.empty()) return nullptr;
  CXTPPopupBar* pMenu = CXTPPopupBar::CreatePopupBar(this);
  // Items are numbered from 1 by bar; the menu only returns the choice. Bars
  // that may not close are left out.
  for (size_t i = 0; i < m_arrBars.size(); i++) {
    if (!m_arrBars[i]->IsCloseable()) continue;
    CXTPControl* p = pMenu->GetControls()->Add(xtpControlButton, int(i + 1));
    CString title = m_arrBars[i]->GetTitle();
    p->SetCaption(title.IsEmpty() ? CString("(untitled)") : title);
    p->SetChecked(m_arrBars[i]->IsVisible());
  }
  UINT nChosen = pMenu->Popup(ptScreen.x, ptScreen.y, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD);
  delete pMenu;
  // Choosing entry 3 gives m_arrBars[2] even if bar 2 was left out, because ids follow the list
  // and not the menu. Zero is a cancelled menu.
  if (nChosen == 0 || nChosen > m_arrBars.size()) return nullptr;
  CXTPToolBar* pBar = m_arrBars[nChosen - 1];
  pBar->SetVisible(!pBar->IsVisible());
  return pBar;
}

// Fills pExpandBar with copies of the controls that don't fit on the toolbar. The originals stay
// where they are; controls hidden for other reasons alone are not copied.
void CXTPCommandBars::GetHiddenControls(CXTPToolBar* pToolBar, CXTPCommandBar* pExpandBar) {
  if (!pToolBar || !pExpandBar) return;
  CXTPControls* pControls = pToolBar->GetControls();
  for (int i = 0; i < pControls->GetCount(); i++) {
    CXTPControl* p = pControls->GetAt(i);
    if (!(p->GetHideFlags() & xtpHideWrap)) continue;
    CXTPControl* pClone = p->Clone(TRUE);
    if (!pClone) continue;
    pClone->SetBeginGroup(FALSE);
    // A copied xtpHideWrap would hide the control in the expand bar too.
    pClone->SetHideFlags(xtpNoHide);
    pExpandBar->GetControls()->Add(pClone);
  }
}

UINT CXTPCommandBars::TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner) {
  if (!pMenu || !pMenu->GetSafeHmenu()) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::TrackPopupMenu: no menu");
    return 0;
  }
  CXTPPopupBar* pBar = PopupBarFromMenu(pMenu, pWndOwner);
  // The site hears of the pop-up when it is full but not yet shown, so it can still change the
  // controls.
  NotifyInitPopup(pBar);
  UINT nCmd = pBar->Popup(x, y, nFlags);
  delete pBar;
  return nCmd;
}

BOOL CXTPCommandBars::ClosePopups() {
  BOOL bClosed = FALSE;
  // The pop-up's menu loop ends at its next message; its owner hears nothing chosen.
  CXTPPopupBar* pOpen = CXTPPopupBar::GetOpenPopup();
  // Just a pop-up that belongs to these command bars is closed; one of another site stays open.
  if (pOpen && pOpen->GetCommandBars() == this) bClosed = ::EndMenu();
  if (m_pTracking) {
    m_pTracking->SetTrackingMode(FALSE);
    bClosed = TRUE;
  }
  return bClosed;
}

// Setting 1 never shows the cues and 2 shows them while Alt is down or a bar is tracking. Other
// values show them at all times.
BOOL CXTPCommandBars::IsKeyboardCuesVisible() const {
  switch (m_options.nKeyboardCues) {
    case 1: return FALSE;
    case 2: return m_bAltDown || (m_pTracking != nullptr);
    default: return TRUE;
  }
}

namespace {

// The index of the first visible control whose caption marks the key as its
// mnemonic ("檔案(&F)" for F), -1 for none.
int FindMnemonic(CXTPCommandBar* pBar, WPARAM key) {
  // Virtual key codes of letters and digits equal their upper-case characters, so key can be
  // compared with the caption directly. Other keys have no mnemonic.
  if (!pBar || !((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return -1;
  CXTPControls* pControls = pBar->GetControls();
  for (int i = 0; i < pControls->GetCount(); i++) {
    CXTPControl* c = pControls->GetAt(i);
    if (!c || !c->IsVisible()) continue;
    const CString caption = c->GetCaption();
    // Going on at + 2 skips both signs of "&&". In "A&&B&C" the pair at 1 is passed over, the
    // search resumes at 3, finds the mark at 4 and compares C. A sign at the very end marks
    // nothing.
    for (int at = caption.Find('&'); at >= 0 && at + 1 < caption.GetLength(); at = caption.Find('&', at + 2)) {
      const char m = caption[at + 1];
      if (m == '&') continue;
      if (std::toupper(static_cast<unsigned char>(m)) == static_cast<int>(key)) return i;
      break;  // only the first mark is the control's mnemonic
    }
  }
  return -1;
}

}  // namespace

BOOL CXTPCommandBars::OpenMenuByMnemonic(WPARAM key) {
  const int i = m_pMenuBar && m_pMenuBar->IsVisible() ? FindMnemonic(m_pMenuBar, key) : -1;
  if (i < 0) return FALSE;
  // Cleared so that letting go of Alt afterwards isn't taken for Alt pressed alone, which would
  // switch the tracking off again.
  m_bAltDown = FALSE;
  if (!m_pMenuBar->IsTrackingMode()) m_pMenuBar->SetTrackingMode(TRUE, FALSE, TRUE);
  // The control is selected first because the Return key that follows acts on the selection and
  // opens its menu.
  m_pMenuBar->SetSelected(i, TRUE);
  m_pMenuBar->ProcessSpecialKey(xtpKeyReturn);
  return TRUE;
}

// Sees key messages before the frame does; TRUE means the message is used up. The order is Alt
// with a mnemonic, Alt alone, the keys of a tracking menu bar, then the shortcuts. A tracking menu
// bar thus gets its keys before the shortcut manager can claim them.
BOOL CXTPCommandBars::PreTranslateFrameMessage(MSG* pMsg) {
  if (!pMsg) return FALSE;
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    // Alt with a menu's mnemonic opens that menu.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam != VK_MENU && (pMsg->lParam & (1 << 29)) &&
        OpenMenuByMnemonic(pMsg->wParam))
      return TRUE;
    // Alt alone shows the cues and puts the menu bar in keyboard tracking.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_MENU) {
      // A held key repeats its message, so the flag keeps the menu bar from being redrawn each
      // time.
      if (!m_bAltDown) {
        m_bAltDown = TRUE;
        if (m_options.nKeyboardCues == 2 && m_pMenuBar) m_pMenuBar->Redraw();
      }
      return FALSE;
    }
    if (pMsg->message == WM_SYSKEYUP && pMsg->wParam == VK_MENU) {
      // Still set only if no other key went down since Alt did, because the WM_KEYDOWN test below
      // clears it. Alt, then F, then releasing both does not toggle the menu bar.
      BOOL bWasAlone = m_bAltDown;
      m_bAltDown = FALSE;
      if (bWasAlone && m_pMenuBar && m_pMenuBar->IsVisible()) {
        // A second press of Alt alone leaves the tracking again. Answering TRUE keeps the key from
        // the default handling, which would start the window's own menu mode.
        m_pMenuBar->SetTrackingMode(!m_pMenuBar->IsTrackingMode(), TRUE, TRUE);
        m_pMenuBar->Redraw();
        return TRUE;
      }
      return FALSE;
    }
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) m_bAltDown = FALSE;
    // The menu bar's keyboard tracking has the arrows, Enter and Esc.
    if (pMsg->message == WM_KEYDOWN && m_pMenuBar && m_pMenuBar->IsTrackingMode() && m_pTracking == m_pMenuBar) {
      XTPSpecialKey key;
      switch (pMsg->wParam) {
        case VK_RIGHT: key = xtpKeyNext; break;
        case VK_LEFT: key = xtpKeyPrev; break;
        case VK_ESCAPE: key = xtpKeyEscape; break;
        case VK_RETURN:
        case VK_DOWN: key = xtpKeyReturn; break;
        case VK_HOME: key = xtpKeyHome; break;
        case VK_END: key = xtpKeyEnd; break;
        default:
          // While the menu bar tracks, a bare letter is enough to open a menu.
          OpenMenuByMnemonic(pMsg->wParam);
          return TRUE;  // eaten while the menu bar tracks
      }
      m_pMenuBar->ProcessSpecialKey(key);
      return TRUE;
    }
    if (m_pShortcutManager && m_pShortcutManager->TranslateAccelerator(pMsg)) return TRUE;
  }
  return FALSE;
}

namespace {

// The resource id of the active document's template of a frame (the active
// MDI child's document for an MDI frame); 0 without one.
UINT ActiveDocTemplateOf(CWnd* pSite) {
  CDocument* pDoc = nullptr;
  // The MDI frame must be tested first: it is a CFrameWnd as well and would match the second
  // branch.
  if (auto* pMDI = dynamic_cast<CMDIFrameWnd*>(pSite)) {
    if (pMDI->m_hWnd)
      if (CMDIChildWnd* pChild = pMDI->MDIGetActive()) pDoc = pChild->GetActiveDocument();
  } else if (auto* pFrame = dynamic_cast<CFrameWnd*>(pSite)) {
    pDoc = pFrame->GetActiveDocument();
  }
  CDocTemplate* pTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
  return pTemplate ? pTemplate->GetResourceId() : 0;
}

}  // namespace

// Hides the controls that don't belong to the given document template and shows the others. It
// runs at each idle update of a frame site, so it lays out again only when some control has really
// changed.
void CXTPCommandBars::SetActiveDocTemplate(UINT nIDResource) {
  m_nActiveDocTemplate = nIDResource;
  BOOL bChanged = FALSE;
  for (CXTPToolBar* p : m_arrBars) {
    CXTPControls* pControls = p->GetControls();
    BOOL bBar = FALSE;
    for (int i = 0; i < pControls->GetCount(); i++) {
      CXTPControl* c = pControls->GetAt(i);
      const BOOL bHide = !c->IsShownForDocTemplate(nIDResource);
      // Passes over a control whose flag already has the wanted state. This is what keeps repeated
      // calls with the same template cheap.
      if (((c->GetHideFlags() & xtpHideDocTemplate) != 0) == bHide) continue;
      // Sets one flag and leaves the other reasons for hiding, such as xtpHideWrap, to their own
      // code.
      c->SetHideFlag(xtpHideDocTemplate, bHide);
      bBar = TRUE;
    }
    if (bBar) {
      bChanged = TRUE;
      p->DelayLayout();
      if (p->m_hWnd) p->Invalidate();
    }
  }
  if (bChanged) RecalcFrameLayout();
}

// Watches the site's messages and reacts to some. Each branch answers FALSE, so the site's own
// handling still follows.
BOOL CXTPCommandBars::OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM, LRESULT* pResult) {
  switch (message) {
    case WM_IDLEUPDATECMDUI:
      // A dialog site (bars sited in a dialog) has no document templates.
      if (m_pSite && m_pSite->IsFrameWnd()) SetActiveDocTemplate(ActiveDocTemplateOf(m_pSite));
      // The bars' controls follow the site's update handlers.
      for (CXTPToolBar* p : m_arrBars)
        if (p->IsVisible()) p->OnUpdateCmdUI();
      return FALSE;
    case WM_ACTIVATE:
      // Keyboard tracking ends when the window loses activation; otherwise the menu bar would go
      // on claiming keys on return.
      if (LOWORD(wParam) == WA_INACTIVE && m_pTracking) m_pTracking->SetTrackingMode(FALSE);
      return FALSE;
    case WM_NCCALCSIZE:
      // A menu given to the window (an MDI child's activation sets its
      // template's) goes to the menu bar: the window never shows one of its
      // own, and the controls follow the newly active document at once.
      if (m_pMenuBar && m_pSite && m_pSite->m_hWnd)
        if (HMENU hMenu = ::GetMenu(m_pSite->m_hWnd)) {
          m_pMenuBar->OnSiteSetMenu(hMenu);
          ::SetMenu(m_pSite->m_hWnd, NULL);
          SetActiveDocTemplate(ActiveDocTemplateOf(m_pSite));
        }
      return FALSE;
    case WM_SIZE:
      // A frame lays its bars out in RecalcLayout; any other site has them
      // over its client area, laid out again at each size.
      if (m_pSite && m_pSite->m_hWnd && !m_pSite->IsFrameWnd()) RecalcFrameLayout();
      return FALSE;
    // Colours, fonts and sizes may have changed, so each bar is told to measure again before the
    // frame is laid out.
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      for (CXTPToolBar* p : m_arrBars) p->DelayLayout();
      RecalcFrameLayout();
      if (pResult) *pResult = 0;
      return FALSE;
    default:
      return FALSE;
  }
}

// ---- saved state

void CXTPCommandBars::SaveBarState(LPCSTR lpszProfileName, BOOL) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszProfileName) {
    zxtp::diag::kCommandBar.Error("CXTPCommandBars::SaveBarState: no application profile");
    return;
  }
  CString section = lpszProfileName;
  // Written with the entries so that LoadBarState knows how many to read. Entries left from an
  // earlier, longer list lie beyond the count and are ignored.
  pApp->WriteProfileInt(section, "BarCount", GetCount());
  for (int i = 0; i < GetCount(); i++) {
    CXTPToolBar* p = m_arrBars[size_t(i)];
    // A docked bar saves an empty rectangle; the rectangle of a floating one is its frame's, in
    // screen coordinates.
    CRect rc(0, 0, 0, 0);
    if (CWnd* pFloat = p->GetFloatingFrame(); pFloat && pFloat->m_hWnd) pFloat->GetWindowRect(&rc);
    char entry[32], value[160];
    std::snprintf(entry, sizeof(entry), "Bar%d", i);
    // The fields are id, position, row, visible, left, top, right, bottom; LoadBarState scans the
    // same eight, so the two must change together. Eight numbers of at most 11 characters and
    // seven commas make 95, which fits in value.
    std::snprintf(value, sizeof(value), "%u,%d,%d,%d,%ld,%ld,%ld,%ld", p->GetBarID(), int(p->GetPosition()),
                  p->GetDockRow(), p->IsVisible() ? 1 : 0, long(rc.left), long(rc.top), long(rc.right),
                  long(rc.bottom));
    pApp->WriteProfileString(section, entry, value);
  }
  m_options.bDirtyState = FALSE;
}

// Applies the saved places to bars that exist already, found by id, so the bars must be added
// first. An entry that can't be read is skipped and the rest still load.
void CXTPCommandBars::LoadBarState(LPCSTR lpszProfileName, BOOL bSilent) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszProfileName) return;
  CString section = lpszProfileName;
  int n = int(pApp->GetProfileInt(section, "BarCount", 0));
  for (int i = 0; i < n; i++) {
    char entry[32];
    std::snprintf(entry, sizeof(entry), "Bar%d", i);
    CString value = pApp->GetProfileString(section, entry, "");
    unsigned id = 0;
    int pos = 0, row = 0, visible = 1;
    long l = 0, t = 0, r = 0, b = 0;
    // A missing entry comes back as an empty text and fails this test too. All eight fields are
    // required, so a bar is never placed from half an entry.
    if (std::sscanf(value, "%u,%d,%d,%d,%ld,%ld,%ld,%ld", &id, &pos, &row, &visible, &l, &t, &r, &b) != 8) {
      if (!bSilent) zxtp::diag::kCommandBar.Error("LoadBarState: entry %s of %s is unreadable", entry, lpszProfileName);
      continue;
    }
    CXTPToolBar* p = GetToolBar(id);
    if (!p || !p->m_hWnd) continue;  // a bar saved that is not made now
    if (pos == xtpBarFloating) {
      // Just the corner is used; the frame's size is worked out afresh from the bar in FitToBar.
      FloatCommandBar(p, CPoint(int(l), int(t)));
    } else if (DockIndex(XTPBarPosition(pos)) >= 0) {
      // A bar that may no longer dock at its saved side keeps its present place, but its
      // visibility is still restored below.
      if (GetDockBar(XTPBarPosition(pos)) && p->CanDock(XTPBarPosition(pos))) {
        p->SetPosition(XTPBarPosition(pos));
        // A floating bar comes back first; then it takes its saved row.
        if (p->GetFloatingFrame()) DockCommandBar(p, XTPBarPosition(pos));
        // Taken out first so that DockBar treats it as a new bar and puts it at the saved row.
        DetachFromDock(p);
        p->SetDockRow(row);
        GetDockBar(XTPBarPosition(pos))->DockBar(p, row);
      }
    }
    // Comes after the placing, which works with the visibility the bar had before.
    p->SetVisible(visible != 0);
  }
  // Docking and floating above set the flag, though the layout now matches what was saved.
  m_options.bDirtyState = FALSE;
  RecalcFrameLayout();
}

void CXTPCommandBars::SaveOptions(LPCSTR lpszProfileName) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszProfileName) return;
  // Options have a section of their own beside the bars: for the profile "Main" it is
  // "Main-Options".
  CString section = CString(lpszProfileName) + "-Options";
  pApp->WriteProfileInt(section, "ScreenTips", m_options.bToolBarScreenTips);
  pApp->WriteProfileInt(section, "AccelTips", m_options.bToolBarAccelTips);
  pApp->WriteProfileInt(section, "LargeIcons", m_options.bLargeIcons);
  pApp->WriteProfileInt(section, "FullMenus", m_options.bAlwaysShowFullMenus);
  pApp->WriteProfileInt(section, "KeyboardCues", m_options.nKeyboardCues);
}

void CXTPCommandBars::LoadOptions(LPCSTR lpszProfileName) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszProfileName) return;
  CString section = CString(lpszProfileName) + "-Options";
  // The present value serves as the default, so an option that was never saved stays as it is. The
  // same holds for the others below.
  m_options.bToolBarScreenTips = pApp->GetProfileInt(section, "ScreenTips", m_options.bToolBarScreenTips) != 0;
  m_options.bToolBarAccelTips = pApp->GetProfileInt(section, "AccelTips", m_options.bToolBarAccelTips) != 0;
  m_options.bLargeIcons = pApp->GetProfileInt(section, "LargeIcons", m_options.bLargeIcons) != 0;
  m_options.bAlwaysShowFullMenus = pApp->GetProfileInt(section, "FullMenus", m_options.bAlwaysShowFullMenus) != 0;
  int cues = int(pApp->GetProfileInt(section, "KeyboardCues", m_options.nKeyboardCues));
  // Values other than 0, 1 and 2 are ignored and the present setting stays.
  if (cues >= 0 && cues <= 2) m_options.nKeyboardCues = cues;
}

// ---- dock bars

BOOL CXTPDockBar::Create(CWnd* pSite) {
  // Indexed by DockIndex, so the order must be top, bottom, left, right.
  static const UINT ids[4] = {XTP_IDW_DOCKBAR_TOP, XTP_IDW_DOCKBAR_BOTTOM, XTP_IDW_DOCKBAR_LEFT,
                              XTP_IDW_DOCKBAR_RIGHT};
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW));
  // Starts with no size. The first WM_SIZEPARENT gives the dock bar its place.
  return CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pSite,
                  ids[DockIndex(m_barPosition)]);
}

BOOL CXTPDockBar::HasBar(const CXTPToolBar* pBar) const {
  return std::find(m_arrBars.begin(), m_arrBars.end(), pBar) != m_arrBars.end();
}

// Sorts the bars by row and numbers the rows from 0 without gaps: rows 0, 2, 2, 5 become 0, 1, 1,
// 2. The sort is stable, so bars that share a row keep their order along it.
void CXTPDockBar::CompactRows() {
  std::stable_sort(m_arrBars.begin(), m_arrBars.end(),
                   [](const CXTPToolBar* a, const CXTPToolBar* b) { return a->GetDockRow() < b->GetDockRow(); });
  // INT_MIN differs from the rows in use, so the first bar opens row 0 even when its own row is
  // -1.
  int last = INT_MIN, next = -1;
  for (CXTPToolBar* p : m_arrBars) {
    if (p->GetDockRow() != last) {
      last = p->GetDockRow();
      next++;
    }
    p->SetDockRow(next);
  }
}

// Puts a bar in a row, or moves one that is here already. A negative nRow means a new last row for
// a new bar and the present row for one already here. Rows may be renumbered at the end, so nRow
// need not be the row the bar ends up with.
void CXTPDockBar::DockBar(CXTPToolBar* pBar, int nRow) {
  if (!pBar) return;
  if (!HasBar(pBar)) {
    if (nRow < 0) {
      int maxRow = -1;
      for (CXTPToolBar* p : m_arrBars) maxRow = std::max(maxRow, p->GetDockRow());
      nRow = maxRow + 1;
    }
    m_arrBars.push_back(pBar);
  } else if (nRow < 0) {
    nRow = pBar->GetDockRow();
  }
  // A stretched bar lies alone: the others of that row move in a row.
  BOOL bStretchedRow = pBar->IsStretched();
  for (CXTPToolBar* p : m_arrBars)
    if (p != pBar && p->GetDockRow() == nRow && p->IsStretched()) bStretchedRow = TRUE;
  if (bStretchedRow) {
    // With A in row 0 and B in row 1, docking a stretched C at row 1 moves B to 2 and gives C row
    // 1.
    for (CXTPToolBar* p : m_arrBars)
      if (p != pBar && p->GetDockRow() >= nRow) p->SetDockRow(p->GetDockRow() + 1);
  }
  pBar->SetDockRow(nRow);
  pBar->SetPosition(m_barPosition);
  if (pBar->m_hWnd && ::GetParent(pBar->m_hWnd) != m_hWnd) pBar->SetParent(this);
  CompactRows();
}

void CXTPDockBar::RemoveBar(CXTPToolBar* pBar) {
  m_arrBars.erase(std::remove(m_arrBars.begin(), m_arrBars.end(), pBar), m_arrBars.end());
  CompactRows();
}

// Takes a point in the dock bar's client coordinates and answers from the rows of the last
// CalcLayout; -1 is a point outside them. The end is exclusive: with rows from 0 to 26 and 26 to
// 50, the value 26 belongs to the second.
int CXTPDockBar::RowFromPoint(CPoint pt) const {
  for (const RowPlace& r : m_arrRows) {
    int v = IsVertical() ? pt.x : pt.y;
    if (v >= r.nStart && v < r.nStart + r.nThickness) return r.nRow;
  }
  return -1;
}

// Works out the rows for a dock bar of length nLength and returns their total thickness. Without
// bCommit the bars are just measured and m_arrRows is refreshed; with it they are moved as well.
// It relies on m_arrBars being sorted by row, as CompactRows leaves it.
int CXTPDockBar::CalcLayout(int nLength, BOOL bCommit) {
  const BOOL bVert = IsVertical();
  const DWORD mode = bVert ? (LM_VERTDOCK | LM_STRETCH) : (LM_HORZ | LM_HORZDOCK | LM_STRETCH);
  m_arrRows.clear();
  // Rows in order from the site's edge; thickness the largest bar's.
  struct Placed {
    CXTPToolBar* pBar;
    int nStart, nLength;
  };
  std::vector<std::vector<Placed>> rows;
  std::vector<int> thick;
  int curRow = INT_MIN;
  for (CXTPToolBar* p : m_arrBars) {
    // Tests the bar's own style bit, so bars still count while the site itself is hidden. Hidden
    // bars take no room, and a row of hidden bars gets no entry.
    if (!p->m_hWnd || !(p->GetStyle() & WS_VISIBLE)) continue;
    if (p->GetDockRow() != curRow) {
      curRow = p->GetDockRow();
      rows.emplace_back();
      thick.push_back(0);
      // rows, thick and m_arrRows grow together, so one index r serves all three below.
      m_arrRows.push_back({curRow, 0, 0});
    }
    rows.back().push_back({p, 0, 0});
  }
  for (size_t r = 0; r < rows.size(); r++) {
    int pos = 0;
    for (size_t i = 0; i < rows[r].size(); i++) {
      Placed& pl = rows[r][i];
      int left = std::max(0, nLength - pos);
      BOOL bLast = i + 1 == rows[r].size();
      int len = left;
      // Bars before the last get their natural length, as far as there is room, and the last one
      // takes the rest. In a length of 300, natural lengths of 120 and 90 leave 90 for the third
      // bar.
      if (!bLast) {
        CSize nat = pl.pBar->CalcDynamicLayout(-1, mode & ~LM_STRETCH);
        len = std::min(left, int(bVert ? nat.cy : nat.cx));
      }
      // Measured again at the length really given, since the thickness may depend on it.
      CSize sz = pl.pBar->CalcDynamicLayout(len, mode);
      pl.nStart = pos;
      pl.nLength = len;
      thick[r] = std::max(thick[r], int(bVert ? sz.cx : sz.cy));
      pos += len;
    }
  }
  int total = 0;
  for (int t : thick) total += t;
  // Row 0 at the site's edge: the top and left from 0, the bottom and right from the far side.
  int edge = 0;
  for (size_t r = 0; r < rows.size(); r++) {
    // At the bottom, rows 26 and 24 thick give a total of 50. Row 0 starts at 50 - 0 - 26 = 24,
    // against the site's edge, and row 1 at 50 - 26 - 24 = 0.
    int start = (m_barPosition == xtpBarBottom || m_barPosition == xtpBarRight) ? total - edge - thick[r] : edge;
    m_arrRows[r].nStart = start;
    m_arrRows[r].nThickness = thick[r];
    if (bCommit) {
      for (Placed& pl : rows[r]) {
        CRect rc = bVert ? CRect(start, pl.nStart, start + thick[r], pl.nStart + pl.nLength)
                         : CRect(pl.nStart, start, pl.nStart + pl.nLength, start + thick[r]);
        pl.pBar->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        // The window has its new size by now; LM_COMMIT then arranges the controls for it.
        pl.pBar->CalcDynamicLayout(bVert ? rc.Height() : rc.Width(), mode | LM_COMMIT);
        pl.pBar->Invalidate();
      }
    }
    edge += thick[r];
  }
  return total;
}

LRESULT CXTPDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZEPARENT: {
      auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
      if (!pLayout) return 0;
      CRect rc(pLayout->rect);
      const BOOL bVert = IsVertical();
      // Measures first, because the thickness decides the strip. The bars are moved by the second
      // call below.
      int thickness = CalcLayout(bVert ? rc.Height() : rc.Width(), FALSE);
      CRect place;
      switch (m_barPosition) {
        case xtpBarTop:
          place = CRect(rc.left, rc.top, rc.right, rc.top + thickness);
          // Takes the strip out of the rectangle passed on to the next window: with a thickness of
          // 50, a rectangle from 0 to 600 goes on as 50 to 600.
          pLayout->rect.top += thickness;
          break;
        case xtpBarBottom:
          place = CRect(rc.left, rc.bottom - thickness, rc.right, rc.bottom);
          pLayout->rect.bottom -= thickness;
          break;
        case xtpBarLeft:
          place = CRect(rc.left, rc.top, rc.left + thickness, rc.bottom);
          pLayout->rect.left += thickness;
          break;
        default:
          place = CRect(rc.right - thickness, rc.top, rc.right, rc.bottom);
          pLayout->rect.right -= thickness;
          break;
      }
      if (bVert) pLayout->sizeTotal.cx += thickness;
      else pLayout->sizeTotal.cy += thickness;
      // Without a batch handle the sender asks only for the space needed, so no window is moved.
      if (pLayout->hDWP) {
        // The bars inside take their places now; the dock bar moves with the others.
        pLayout->hDWP = ::DeferWindowPos(pLayout->hDWP, m_hWnd, NULL, place.left, place.top, place.Width(),
                                         place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        CalcLayout(bVert ? rc.Height() : rc.Width(), TRUE);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background is done, because WM_PAINT fills the whole client area; erasing first
      // would flicker.
      return 1;
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      dc.FillSolidRect(&rc, GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
      return 0;
    }
    case WM_CONTEXTMENU:
      if (m_pCommandBars && !m_pCommandBars->IsCustomizeMode()) {
        // The message carries screen coordinates, which is what the menu takes.
        m_pCommandBars->ContextMenu(nullptr, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- floating frames

BOOL CXTPFloatingFrame::Create(CWnd* pSite, CPoint ptScreen) {
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW));
  // The owner is the site's top-level window, which keeps the frame above it. The size of 100 by
  // 40 is provisional until FitToBar.
  HWND hOwner = pSite ? ::GetAncestor(pSite->m_hWnd, GA_ROOT) : NULL;
  return CreateEx(WS_EX_TOOLWINDOW, cls, m_pBar->GetTitle(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                  ptScreen.x, ptScreen.y, 100, 40, hOwner, NULL);
}

// Sizes the frame so that its client area just holds the bar at its natural size, then lays the
// bar out in it. The frame's position doesn't change.
void CXTPFloatingFrame::FitToBar() {
  if (!m_hWnd || !m_pBar) return;
  CSize sz = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
  CRect rc(0, 0, sz.cx, sz.cy);
  ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
  // This can send WM_SIZE, whose handler stretches the bar to the client area. The final place and
  // layout of the bar are therefore set after it.
  SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_pBar->SetWindowPos(NULL, 0, 0, sz.cx, sz.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  m_pBar->CalcDynamicLayout(sz.cx, LM_HORZ | LM_COMMIT);
}

LRESULT CXTPFloatingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // Closing a floating bar hides it.
      if (m_pBar) m_pBar->SetVisible(FALSE);
      // The base class isn't called, as the default handling of WM_CLOSE would destroy the window;
      // the frame stays for the next time the bar is shown.
      return 0;
    case WM_SIZE:
      // The frame also gets sizes while the bar is still a child of another window, and then the
      // bar must not be touched.
      if (m_pBar && m_pBar->m_hWnd && ::GetParent(m_pBar->m_hWnd) == m_hWnd) {
        m_pBar->SetWindowPos(NULL, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        m_pBar->CalcDynamicLayout(LOWORD(lParam), LM_HORZ | LM_STRETCH | LM_COMMIT);
      }
      break;
    case WM_MOUSEACTIVATE:
      // A click reaches the bar without activating the frame, so the site's window stays active.
      return MA_NOACTIVATE;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
