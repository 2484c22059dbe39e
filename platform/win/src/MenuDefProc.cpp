// DefWindowProc's menu share: a press on the bar, Alt and F10 on their release,
// Alt+mnemonic, Alt+Space, SC_KEYMENU, and the menus that go with a destroyed window.
#include "MenuObject.h"
#include "MenuTrack.h"
#include "zwin/MenuBar.h"

namespace zwin {

void ForgetWindowMenus(HWND hwnd);

namespace {

// Alt or F10 went down with no other key since: its release opens the bar.
thread_local bool t_altAlone = false;
thread_local bool t_f10Alone = false;

HWND MenuWindowOf(HWND hwnd) {
  // Keys reach the focus, often a child: the bar belongs to its top-level window.
  HWND top = hwnd;
  while (top && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
  return top;
}

void KeyMenu(HWND hwnd, unsigned char ch) {
  HWND top = MenuWindowOf(hwnd);
  if (!top) return;
  if (ch == ' ') {
    if (GetWindowLongA(top, GWL_STYLE) & WS_SYSMENU) TrackSystemMenu(top, true);
    return;
  }
  HMENU bar = GetMenu(top);
  if (!bar || !IsMenu(bar)) {
    if (ch) MessageBeep(0);
    return;
  }
  if (!ch) {
    TrackMenuBar(top, -1, false, true);
    return;
  }
  char key = char(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  std::vector<MenuItem> items = MenuItemsOf(bar);
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].Separator() && MnemonicOf(items[i].text) == key) {
      TrackMenuBar(top, int(i), true, true);
      return;
    }
  LRESULT r = SendMessageA(top, WM_MENUCHAR, MAKEWPARAM(ch, 0), reinterpret_cast<LPARAM>(bar));
  if (HIWORD(r) == MNC_EXECUTE)
    TrackMenuBar(top, LOWORD(r), true, true);
  else if (HIWORD(r) == MNC_SELECT)
    TrackMenuBar(top, LOWORD(r), false, true);
  else if (HIWORD(r) != MNC_CLOSE)
    MessageBeep(0);
}

}  // namespace

bool MenuDefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  *result = 0;
  switch (msg) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      return wp == HTMENU && MenuBarMouse(hwnd, msg, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_SYSKEYDOWN:
      if (!(lp & (1 << 30))) {
        t_altAlone = wp == VK_MENU;
        t_f10Alone = wp == VK_F10;
      } else if (wp != VK_MENU && wp != VK_F10) {
        t_altAlone = t_f10Alone = false;
      }
      return false;
    case WM_KEYDOWN:
      t_altAlone = t_f10Alone = false;
      return false;
    case WM_SYSKEYUP:
    case WM_KEYUP: {
      bool open = (wp == VK_MENU && t_altAlone) || (wp == VK_F10 && t_f10Alone);
      t_altAlone = t_f10Alone = false;
      if (!open) return false;
      SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      return true;
    }
    case WM_SYSCHAR:
      t_altAlone = false;
      if (!(lp & (1 << 29)) || wp == VK_RETURN || wp == VK_ESCAPE || wp == '\t') return false;
      SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, wp);
      return true;
    case WM_SYSCOMMAND:
      switch (wp & 0xFFF0) {
        case SC_KEYMENU: KeyMenu(hwnd, static_cast<unsigned char>(lp)); return true;
        case SC_MOUSEMENU: TrackSystemMenu(MenuWindowOf(hwnd), false); return true;
      }
      return false;
    case WM_NCDESTROY:
      if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) ForgetWindowMenus(hwnd);
      return false;
  }
  return false;
}

}  // namespace zwin
