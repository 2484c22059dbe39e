#pragma once
// Seam between the window frame and the menu bar of top-level windows
// (MenuBarDefault.cpp until menus land).
#include "windows.h"

namespace zwin {

// Height of the menu bar of `hwnd` laid out in `width` pixels; 0 when it has no menu.
int MenuBarHeight(HWND hwnd, int width);
// Draws the bar on the window DC; barRect in window coordinates.
void PaintMenuBar(HWND hwnd, HDC windowDC, const RECT& barRect);
// A mouse message over the bar (non-client); true when the bar handled it.
bool MenuBarMouse(HWND hwnd, UINT msg, POINT screenPt);

}  // namespace zwin
