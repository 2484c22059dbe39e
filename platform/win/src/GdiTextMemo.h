#pragma once
// What ExtTextOut and DrawText share beyond the font layer: the DC's selected
// font without a handle lookup, and drawing a text already shaped (DrawText
// measures it first and draws it once).
#include "GdiFontDetail.h"

namespace zwin::text {

// The DC's font, good while it stays selected; null when the DC has no font
// (nor a stock one to fall back on).
GdiFont* SelectedFont(GdiDC& dc);

// Shape without a reference of its own, for the draw calls: valid under
// TextLock until the next Shape or ShapedRef (which may evict it).
const ShapedText& ShapedRef(const GdiFont& font, std::string_view bytes);

// PaintLine for bytes already shaped into `shaped`.
int PaintShaped(GdiDC& dc, const GdiFont& font, const ShapedText& shaped, double x, double y, UINT align,
                std::string_view bytes, const INT* byteDx, int underlineChar, bool glyphs);

}  // namespace zwin::text
