// The menu bar before menus are drawn: a window with a menu keeps one line of bar height,
// nothing is painted and the mouse is not taken.
#include "WindowObject.h"
#include "zwin/MenuBar.h"

namespace zwin {

int MenuBarHeight(HWND hwnd, int) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = FindWindowObject(hwnd);
  return w && HasMenuBar(w) ? Metric(kCyMenu) : 0;
}

void PaintMenuBar(HWND, HDC, const RECT&) {}

bool MenuBarMouse(HWND, UINT, POINT) { return false; }

}  // namespace zwin
