#pragma once
// The seam between GDI and the window system: a DC on a surface the window
// system owns (a window's backing surface), for BeginPaint/GetDC.
#include <cairo.h>

#include "../wingdi.h"

namespace zwin {

// A DC drawing on surface with its device (0,0) at (originX, originY) of the
// surface and everything outside clipInSurface (surface coordinates; copied;
// NULL = the whole surface) cut away. The DC's own clip always intersects it.
// The DC holds a reference to the surface until DeleteSurfaceDC.
HDC CreateSurfaceDC(cairo_surface_t* surface, int originX, int originY, HRGN clipInSurface);
void DeleteSurfaceDC(HDC hdc);
// The window the DC belongs to, for WindowFromDC.
void SetSurfaceDCWindow(HDC hdc, HWND hwnd);

}  // namespace zwin
