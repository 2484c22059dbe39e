/*
 * Keeps each window's region in its table entry and copies it out on request, both under the paint
 * guard.
 */
#include "zwin/WindowRegion.h"

#include "PaintDetail.h"

int WINAPI SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw) {
  bool visible = false;
  {
    zwin::PaintGuard g;
    zwin::Window* w = zwin::CheckWindow(hWnd);
    if (!w || w->isDesktop) return 0;
    // The window owns the region from here on, as the system does.
    if (w->windowRgn && w->windowRgn != hRgn) DeleteObject(w->windowRgn);
    w->windowRgn = hRgn;
    // With a null region this clears the native shape.
    if (zwin::IsTopLevel(w)) zwin::ApplyWindowShape(w);
    visible = (w->style & WS_VISIBLE) != 0;
  }
  // The guard is already released here.
  if (bRedraw && visible) RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  return 1;
}

int WINAPI GetWindowRgn(HWND hWnd, HRGN hRgn) {
  zwin::PaintGuard g;
  zwin::Window* w = zwin::CheckWindow(hWnd);
  // ERROR also means no region is set; an empty one gives NULLREGION.
  if (!w || !w->windowRgn || !hRgn) return ERROR;
  return CombineRgn(hRgn, w->windowRgn, nullptr, RGN_COPY);
}
