#pragma once
// Icons and cursors made from pixels (the resource loader, the stock icons), and what the
// cursor code needs to show them.
#include <cairo.h>

#include <cstdint>

#include "windows.h"

namespace zwin {

// A new icon (or cursor, with its hot spot) from straight (not premultiplied) ARGB pixels,
// top row first. Pixels with alpha 0 are transparent in the mask. NULL on bad arguments.
HICON CreateIconFromArgb(int width, int height, const uint32_t* argb, bool cursor, POINT hot);
// Whether `h` is a live icon or cursor made by this module.
bool IsIconHandle(HICON h);
// The image as a new ARGB32 cairo surface (caller destroys it) and its hot spot; null if not an icon.
cairo_surface_t* IconSurface(HICON h, POINT* hot);

}  // namespace zwin
