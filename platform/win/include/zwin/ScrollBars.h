#pragma once
// Seam between the scroll data of a window (ScrollData.cpp) and the drawing and mouse
// tracking of its SB_HORZ/SB_VERT bars (ScrollBarWindow.cpp).
#include "windows.h"

namespace zwin {

// Draws the window's visible bars (and the size box where both show) on its window DC.
void PaintWindowScrollBars(HWND hwnd, HDC windowDC);
// The data of `bar` (SB_HORZ or SB_VERT) changed; repaint it when `redraw`.
void OnScrollBarsChanged(HWND hwnd, int bar, BOOL redraw);

// A copy of the stored state of a window bar; false when the window is gone or bar is not SB_HORZ/SB_VERT.
struct ScrollBarState {
  int nMin = 0, nMax = 0, nPos = 0, nTrackPos = 0;
  UINT nPage = 0;
  UINT arrowsDisabled = 0;  // ESB_DISABLE_* bits
  bool shown = false;       // the window style has WS_HSCROLL / WS_VSCROLL
  bool tracking = false;
};
bool GetWindowScrollBarState(HWND hwnd, int bar, ScrollBarState* out);
// The bar code sets the thumb position while it is dragged (SIF_TRACKPOS answers it).
void SetWindowScrollTracking(HWND hwnd, int bar, bool tracking, int trackPos);

}  // namespace zwin
