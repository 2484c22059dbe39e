#pragma once
// Icons and cursors made from pixels (the resource loader, the stock icons), and what the
// cursor code needs to show them.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "windows.h"

namespace zwin {

// A new icon (or cursor, with its hot spot) from straight (not premultiplied) ARGB pixels,
// top row first. Pixels with alpha 0 are transparent in the mask. NULL on bad arguments.
HICON CreateIconFromArgb(int width, int height, const uint32_t* argb, bool cursor, POINT hot);
// Whether `h` is a live icon or cursor made by this module.
bool IsIconHandle(HICON h);
// The image as a new ARGB32 cairo surface (caller destroys it) and its hot spot; null if not an icon.
cairo_surface_t* IconSurface(HICON h, POINT* hot);

// A bitmap's pixels as 32-bit ARGB, top row first; *alpha tells whether the alpha bytes carry
// anything (only a 32-bpp DIB section's can), else they are 0.
bool ReadBitmapPixels(HBITMAP bmp, int* w, int* h, std::vector<uint32_t>* px, bool* alpha);

}  // namespace zwin
