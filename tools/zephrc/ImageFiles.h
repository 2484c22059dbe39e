#pragma once
// The image files resource statements name: .bmp and .png bitmaps, .ico and
// .cur files, and .png icons and cursors. Errors are reported at `where`.
#include <cstdint>
#include <string>
#include <vector>

#include "Diagnostic.h"

namespace zephrc {

// A bitmap resource as Windows keeps it: a packed DIB (the file without its
// 14-byte file header). A PNG becomes a 32-bpp BI_RGB DIB, bottom-up, with the
// PNG's straight (not premultiplied) alpha in the fourth byte.
std::string BitmapResource(const std::string& file, const SourceLocation& where);

// One image of an icon or cursor file, with what its group entry says of it.
struct IconImage {
  int width = 0;
  int height = 0;
  int colorCount = 0;
  int planes = 1;
  int bitCount = 0;
  uint16_t hotX = 0, hotY = 0;  // cursors
  std::string bytes;            // the DIB (XOR image and AND mask) or PNG
};

// The images of a .ico (cursor false) or .cur (cursor true) file, or of a
// .png (one image, *isPng set: it carries no hot spot).
std::vector<IconImage> IconImages(const std::string& file, bool cursor, const SourceLocation& where, bool* isPng);

}  // namespace zephrc
