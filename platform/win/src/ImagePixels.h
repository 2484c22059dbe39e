#pragma once
// Pixel stores of cairo image surfaces.
#include <cairo.h>

namespace zwin {

// A cleared image surface, as cairo_image_surface_create makes; a large one
// (a frame's picture, a whole-view bitmap) lies on huge pages where the
// system has them, so that its first paint does not fault it in 4 KB at a
// time.
cairo_surface_t* NewImageSurface(cairo_format_t format, int width, int height);

}  // namespace zwin
