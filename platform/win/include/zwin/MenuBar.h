#pragma once
// Seam between the window frame and the menu bar of top-level windows (MenuBar.cpp).
#include "windows.h"

namespace zwin {

// Height of the menu bar of `hwnd` laid out in `width` pixels; 0 when it has no menu.
int MenuBarHeight(HWND hwnd, int width);
// Where the bar lies in window coordinates (below the caption, inside the frame); false
// when the window shows no bar. The default WM_NCPAINT draws it there with PaintMenuBar.
bool MenuBarRect(HWND hwnd, RECT* inWindow);
// Draws the bar on the window DC; barRect in window coordinates.
void PaintMenuBar(HWND hwnd, HDC windowDC, const RECT& barRect);
// A mouse message over the bar (non-client); true when the bar handled it.
bool MenuBarMouse(HWND hwnd, UINT msg, POINT screenPt);
// DefWindowProc's menu cases (MenuDefProc.cpp); true when it handled the message.
bool MenuDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // namespace zwin
