// Menu bars of top-level windows (drawn in the non-client area on the backing surface)
// and the windows' system menus.
#include <map>

#include "CommonDialogDetail.h"
#include "LockOrder.h"
#include "MenuObject.h"
#include "MenuTrack.h"
#include "WindowObject.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/MenuBar.h"

namespace zwin {
namespace {

// Per window: its system menu copy and the bar height last laid out.
struct BarRecord {
  // Null until GetSystemMenu first makes a copy, and again after a revert. The record owns the
  // menu: ForgetWindowMenus destroys it with the window.
  HMENU system = nullptr;
  // No laid-out bar has a negative height, so -1 makes DrawMenuBar see a difference and request a
  // frame change for a window that MenuBarHeight has not recorded yet.
  int height = -1;
};
// Guards Records(). It is not recursive, so code holding it must not call anything that takes it
// again; DrawMenuBar, for one, lets go of it before SetWindowPos.
std::mutex g_barLock;
[[maybe_unused]] const bool g_barLockListed = zwin::ListLock(zwin::LockRank::kMenuBars, g_barLock);
std::map<HWND, BarRecord>& Records() {
  // Allocated once and never deleted, so the map stays usable while static objects are being
  // destroyed at exit.
  static auto* map = new std::map<HWND, BarRecord>;
  return *map;
}

// The window's menu when it is a live menu of a top-level window.
HMENU BarMenuOf(HWND hwnd) {
  HMENU menu;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hwnd);
    if (!w || !HasMenuBar(w)) return nullptr;
    // For a top-level window the id field holds the menu handle that SetMenu stored, hence the
    // HasMenuBar test before the cast.
    menu = reinterpret_cast<HMENU>(w->id);
  }
  // The window keeps only a raw handle, so a menu destroyed after SetMenu is filtered out here and
  // counts as no bar.
  return IsMenu(menu) ? menu : nullptr;
}

HMENU MakeSystemMenu() {
  HMENU m = CreatePopupMenu();
  AppendMenuA(m, MF_STRING, SC_RESTORE, zwin::SystemTextA(u8"還原(&R)", u8"还原(&R)").c_str());
  AppendMenuA(m, MF_STRING, SC_MOVE, zwin::SystemTextA(u8"移動(&M)", u8"移动(&M)").c_str());
  AppendMenuA(m, MF_STRING, SC_SIZE, zwin::SystemTextA(u8"大小(&S)", u8"大小(&S)").c_str());
  AppendMenuA(m, MF_STRING, SC_MINIMIZE, zwin::SystemTextA(u8"最小化(&N)", u8"最小化(&N)").c_str());
  AppendMenuA(m, MF_STRING, SC_MAXIMIZE, zwin::SystemTextA(u8"最大化(&X)", u8"最大化(&X)").c_str());
  AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(m, MF_STRING, SC_CLOSE, zwin::SystemTextA(u8"關閉(&C)\tAlt+F4", u8"关闭(&C)\tAlt+F4").c_str());
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  // FindMenu's pointer is valid only under the menu lock, so the flag is set before the lock is
  // released.
  if (Menu* menu = FindMenu(m)) menu->system = true;
  return m;
}

}  // namespace

// Lays the bar out afresh on each call and reports it in window and screen coordinates; each
// output may be null. With a window at (100,50), 300 wide, a frame of 4 left and right and 23 on
// top, and one 20-pixel line, the bar is {4,23,296,43} in the window and {104,73,396,93} on
// screen. On false the outputs are untouched.
bool BarGeometry(HWND hwnd, HMENU* menu, RECT* inWindow, RECT* onScreen, MenuLayout* layout) {
  HMENU m = BarMenuOf(hwnd);
  if (!m) return false;
  RECT wr, frame;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hwnd);
    if (!w) return false;
    wr = ScreenWindowRect(w);
    frame = FrameThickness(w->style, w->exStyle, false);
  }
  int width = (wr.right - wr.left) - frame.left - frame.right;
  // Runs after the window lock is released, because measuring owner-drawn items sends
  // WM_MEASUREITEM to the window.
  MenuLayout l = LayoutBar(m, hwnd, width);
  RECT in{frame.left, frame.top, frame.left + width, frame.top + l.size.cy};
  if (menu) *menu = m;
  if (inWindow) *inWindow = in;
  if (onScreen) *onScreen = RECT{wr.left + in.left, wr.top + in.top, wr.left + in.right, wr.top + in.bottom};
  if (layout) *layout = std::move(l);
  return true;
}

bool MenuBarRect(HWND hwnd, RECT* inWindow) { return BarGeometry(hwnd, nullptr, inWindow, nullptr, nullptr); }

void RedrawMenuBar(HWND hwnd) {
  RECT bar;
  if (!BarGeometry(hwnd, nullptr, &bar, nullptr, nullptr)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  PaintMenuBar(hwnd, dc, bar);
  ReleaseDC(hwnd, dc);
}

// Returns the height that the menu needs at this width and records it, so that DrawMenuBar can
// later tell whether the line count changed. Without a live menu the result is 0 and the record
// keeps its old value.
int MenuBarHeight(HWND hwnd, int width) {
  HMENU menu = BarMenuOf(hwnd);
  int h = menu ? int(LayoutBar(menu, hwnd, width).size.cy) : 0;
  std::lock_guard<std::mutex> lock(g_barLock);
  if (menu) Records()[hwnd].height = h;
  return h;
}

void PaintMenuBar(HWND hwnd, HDC windowDC, const RECT& barRect) {
  HMENU menu = BarMenuOf(hwnd);
  if (!menu) return;
  // The width must be the one used for the geometry, or the items would wrap at other places than
  // hit testing expects.
  MenuLayout layout = LayoutBar(menu, hwnd, barRect.right - barRect.left);
  int hot = -1;
  bool open = false, cues = false;
  TrackedBarState(hwnd, &hot, &open, &cues);
  DrawBar(windowDC, menu, layout, barRect, hot, open, hwnd, cues);
}

// Takes a press anywhere inside the bar, even right of the last item, where ItemAt gives -1 and no
// tracking starts. The right and bottom edges are outside.
bool MenuBarMouse(HWND hwnd, UINT msg, POINT screenPt) {
  if (msg != WM_NCLBUTTONDOWN && msg != WM_NCLBUTTONDBLCLK) return false;
  RECT screen;
  MenuLayout layout;
  if (!BarGeometry(hwnd, nullptr, nullptr, &screen, &layout)) return false;
  if (screenPt.x < screen.left || screenPt.x >= screen.right || screenPt.y < screen.top ||
      screenPt.y >= screen.bottom)
    return false;
  int item = ItemAt(layout, POINT{screenPt.x - screen.left, screenPt.y - screen.top});
  if (item >= 0) TrackMenuBar(hwnd, item, true, false);
  return true;
}

// The window is gone: its bar menu and system menu go with it, as on Windows.
void ForgetWindowMenus(HWND hwnd) {
  // Looked up first, since BarMenuOf needs the window object to be still there.
  HMENU bar = BarMenuOf(hwnd);
  HMENU system = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_barLock);
    auto it = Records().find(hwnd);
    if (it != Records().end()) {
      system = it->second.system;
      // Erasing the record keeps a later window with the same handle value from inheriting this
      // one's system menu and height.
      Records().erase(it);
    }
  }
  if (bar) DestroyMenu(bar);
  if (system) DestroyMenu(system);
}

}  // namespace zwin

using namespace zwin;

// A child window's id field is not a menu handle, so children get null.
HMENU WINAPI GetMenu(HWND hWnd) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = CheckWindow(hWnd);
  if (!w || (w->style & WS_CHILD)) return nullptr;
  return reinterpret_cast<HMENU>(w->id);
}

// Null removes the bar. The previous menu is only detached, not destroyed, and stays with the
// caller.
BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu) {
  if (hMenu && !IsMenu(hMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = CheckWindow(hWnd);
    if (!w) return FALSE;
    if (w->style & WS_CHILD) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    w->id = reinterpret_cast<LONG_PTR>(hMenu);
  }
  // The client area gives up or takes back the bar's lines.
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  RedrawMenuBar(hWnd);
  return TRUE;
}

BOOL WINAPI DrawMenuBar(HWND hWnd) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  RECT bar;
  if (!BarGeometry(hWnd, nullptr, &bar, nullptr, nullptr)) return TRUE;  // nothing to draw
  int before;
  {
    std::lock_guard<std::mutex> lock(g_barLock);
    // Indexing creates a missing record with height -1, which then differs from the bar's real
    // height.
    before = Records()[hWnd].height;
  }
  // Items added or removed may change the number of lines: the frame follows.
  if (before != bar.bottom - bar.top)
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Needed even at an unchanged height, as item texts or states may differ.
  RedrawMenuBar(hWnd);
  return TRUE;
}

BOOL WINAPI HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite) {
  {
    std::lock_guard<std::recursive_mutex> lock(MenuLock());
    // FindItem moves this copy to the sub-menu that holds the item; hMenu must stay as passed for
    // the comparison with the window's bar below.
    HMENU holder = hMenu;
    MenuItem* it = FindMenu(hMenu) ? FindItem(&holder, uIDHiliteItem, uHilite & MF_BYPOSITION) : nullptr;
    if (!it) return FALSE;
    if (uHilite & MF_HILITE)
      it->state |= MFS_HILITE;
    else
      it->state &= ~UINT(MFS_HILITE);
  }
  // Done after the menu lock is released, because drawing can send WM_DRAWITEM. An item of a menu
  // that is not this window's bar only has its state changed.
  if (hWnd && GetMenu(hWnd) == hMenu) RedrawMenuBar(hWnd);
  return TRUE;
}

BOOL WINAPI GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem) {
  if (!lprcItem) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RECT origin;
  MenuLayout layout;
  HMENU bar = nullptr;
  // The empty branch means that origin and layout already describe the bar. Otherwise TrackedPopup
  // fills both again, so nothing of a different bar is left in them.
  if (hWnd && BarGeometry(hWnd, &bar, nullptr, &origin, &layout) && bar == hMenu) {
  } else if (!TrackedPopup(hMenu, &origin, &layout, nullptr)) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  if (uItem >= layout.items.size()) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  *lprcItem = layout.items[uItem];
  // Layout rectangles are relative to the menu's origin: an item at {40,0,90,20} in a bar at
  // (104,73) becomes {144,73,194,93}.
  OffsetRect(lprcItem, origin.left, origin.top);
  return TRUE;
}

int WINAPI MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen) {
  RECT origin;
  MenuLayout layout;
  HMENU bar = nullptr;
  if (hWnd && BarGeometry(hWnd, &bar, nullptr, &origin, &layout) && bar == hMenu) {
  } else if (!TrackedPopup(hMenu, &origin, &layout, nullptr)) {
    return -1;
  }
  // The reverse of GetMenuItemRect: the screen point is moved into layout coordinates. -1 means no
  // item there.
  return ItemAt(layout, POINT{ptScreen.x - origin.left, ptScreen.y - origin.top});
}

BOOL WINAPI GetMenuBarInfo(HWND hwnd, LONG idObject, LONG idItem, PMENUBARINFO pmbi) {
  if (!pmbi || pmbi->cbSize != sizeof(MENUBARINFO) || idItem < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RECT origin;
  MenuLayout layout;
  HMENU menu = nullptr;
  HWND window = nullptr;
  bool barFocused = false;
  int hot = -1;
  if (idObject == OBJID_MENU) {
    if (!BarGeometry(hwnd, &menu, nullptr, &origin, &layout)) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
    bool open = false, cues = false;
    barFocused = TrackedBarState(hwnd, &hot, &open, &cues);
  } else if (idObject == OBJID_CLIENT) {
    // A pop-up window of the loop.
    menu = reinterpret_cast<HMENU>(SendMessageA(hwnd, MN_GETHMENU, 0, 0));
    // The window's answer counts only if the tracking loop knows that menu as an open pop-up.
    if (!menu || !TrackedPopup(menu, &origin, &layout, &window)) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // idItem is 1-based with 0 for the whole menu, so a value equal to the item count is still
  // valid.
  if (idItem > LONG(layout.items.size())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // With idItem 3 this takes items[2].
  RECT r = idItem == 0 ? RECT{0, 0, layout.size.cx, layout.size.cy} : layout.items[size_t(idItem - 1)];
  OffsetRect(&r, origin.left, origin.top);
  pmbi->rcBar = r;
  pmbi->hMenu = menu;
  pmbi->hwndMenu = window;
  pmbi->fBarFocused = barFocused;
  // hot is zero-based, so idItem 3 is focused when hot is 2; the whole menu (0) reports only
  // fBarFocused.
  pmbi->fFocused = barFocused && idItem > 0 && hot == idItem - 1;
  return TRUE;
}

// Makes the copy on first request and hands out the same one until it is reverted or destroyed. A
// revert returns null, and the next plain call builds a new default menu.
HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL bRevert) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  HMENU drop = nullptr, made = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_barLock);
    BarRecord& r = Records()[hWnd];
    if (bRevert) {
      // Taken out of the record under the lock but destroyed after it, so no other caller can pick
      // up the dying handle.
      drop = r.system;
      r.system = nullptr;
    } else if (r.system && IsMenu(r.system)) {
      return r.system;
    }
  }
  if (drop) DestroyMenu(drop);
  if (bRevert) return nullptr;
  made = MakeSystemMenu();
  std::lock_guard<std::mutex> lock(g_barLock);
  Records()[hWnd].system = made;
  return made;
}
