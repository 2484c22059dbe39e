#pragma once
// DefWindowProc's non-client defaults: frame layout, painting, hit testing and the mouse loops
// (caption buttons, moving, sizing). Called with no locks held.
#include "windows.h"

namespace zwin {

// Where the parts of the frame sit, in window coordinates (0,0 = the window's top left).
struct NonClientLayout {
  RECT window{};
  RECT client{};
  bool topLevel = false;
  int outer = 0;  // border, dialog frame or sizing frame
  RECT caption{};
  RECT closeButton{}, maxButton{}, minButton{};
  RECT menu{};
  RECT edges{};  // inside the caption and menu: where client and static edges are drawn
};
bool GetNonClientLayout(HWND hwnd, NonClientLayout* out);

LRESULT NonClientHitTest(HWND hwnd, POINT screenPt);
void NonClientPaint(HWND hwnd);
LRESULT NonClientActivate(HWND hwnd, WPARAM active, LPARAM lParam);
LRESULT NonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM screenPt);
LRESULT NonClientDoubleClick(HWND hwnd, WPARAM hit, LPARAM screenPt);
// SC_MOVE, SC_SIZE, SC_VSCROLL, SC_HSCROLL; false for other commands.
bool NonClientSysCommand(HWND hwnd, WPARAM cmd, LPARAM screenPt);
// Draws a caption button pressed (hit: HTCLOSE, HTMINBUTTON, HTMAXBUTTON) or none (0).
void SetPressedCaptionButton(HWND hwnd, LRESULT hit);
// WM_NCDESTROY: forgets the window's caption state.
void NonClientForget(HWND hwnd);

}  // namespace zwin
