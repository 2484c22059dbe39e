/*
 * Turns the bytes of image files into resource data, checking sizes and offsets against the file
 * before pixels are copied. Both entry points first look for the PNG signature. A PNG bitmap is
 * decoded by libpng and rebuilt as a DIB, whereas a PNG icon has its header read and its bytes
 * kept unchanged. Other files go through their little-endian headers, with DibInfo checking the
 * bitmap header inside. The helpers return false with a message, which the entry points turn into
 * a CompileError at the statement's location.
 */
#include "ImageFiles.h"

#include <png.h>

#include <cstring>

#include "ByteWriter.h"

namespace zephrc {

namespace {

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// The count of 8 keeps the literal's terminating zero out of the comparison.
bool IsPng(const std::string& f) { return f.size() >= 8 && f.compare(0, 8, kPngSignature, 8) == 0; }

// Callers check the length first. The casts to uint8_t keep bytes from 0x80 up from being
// sign-extended into the higher bits.
uint32_t Le16(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8);
}
uint32_t Le32(const std::string& s, size_t at) { return Le16(s, at) | (Le16(s, at + 2) << 16); }
// PNG stores its numbers with the high byte first. The first byte is widened to unsigned because
// shifting it by 24 could overflow an int.
uint32_t Be32(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) | (static_cast<uint8_t>(s[at + 1]) << 16) |
         (static_cast<uint8_t>(s[at + 2]) << 8) | static_cast<uint8_t>(s[at + 3]);
}

// A read position in a file held in memory. It borrows the string, which must outlive the
// decoding.
struct PngReader {
  const std::string* bytes;
  size_t pos;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below runs only when n bytes are left.
  if (r->pos + n > r->bytes->size()) png_error(png, "the file ends early");
  std::memcpy(out, r->bytes->data() + r->pos, n);
  r->pos += n;
}

// libpng requires that its error handler never returns. The message goes into the string given to
// png_create_read_struct, and the jump lands at the setjmp in DecodePng.
void PngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// RGBA rows, top row first, or an error message.
bool DecodePng(const std::string& file, int* w, int* h, std::vector<uint8_t>* rgba, std::string* error) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, PngError, PngWarning);
  if (!png) {
    *error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // The reader and the row vector are declared ahead of setjmp, so a jump back does not leave
  // their scope and rows is still destroyed on return.
  PngReader reader{&file, 0};
  std::vector<png_bytep> rows;
  // setjmp returns 0 at first and nonzero when PngError jumps here, so this branch cleans up after
  // any later libpng error as well as a failed allocation.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (error->empty()) *error = "out of memory";
    return false;
  }
  png_set_read_fn(png, &reader, ReadPngBytes);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // The limit caps the pixels at 4096 * 4096 * 4 = 67108864 bytes, which also keeps the int
  // product w * h * 4 in BitmapResource from overflowing.
  if (width == 0 || height == 0 || width > 4096 || height > 4096) png_error(png, "image size out of range");
  // Together these settings bring palette, grey, 16-bit and alpha-less images to four 8-bit
  // channels; a white 1-bit grey pixel becomes FF FF FF FF. They must precede
  // png_read_update_info, which puts them into effect, as the buffer size below counts on 4 bytes
  // per pixel.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  rgba->assign(size_t(width) * height * 4, 0);
  rows.resize(height);
  // The rows point into rgba, so it must not be resized from here on. At width 3, row 2 starts at
  // byte 24.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba->data() + size_t(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  *w = static_cast<int>(width);
  *h = static_cast<int>(height);
  return true;
}

// The header size, colour table and bit count of a DIB; false when it is no
// DIB this loader reads.
bool DibInfo(const std::string& dib, size_t* headerSize, int* bitCount, size_t* tableBytes, std::string* why) {
  // The fields read below end at byte 36, so this check covers them.
  if (dib.size() < 40) {
    *why = "the bitmap header is cut short";
    return false;
  }
  uint32_t size = Le32(dib, 0);
  if (size == 12) {
    *why = "OS/2 bitmaps are not supported (save it as a Windows bitmap)";
    return false;
  }
  if (size < 40 || size > dib.size()) {
    *why = "the bitmap header is damaged";
    return false;
  }
  int32_t width = static_cast<int32_t>(Le32(dib, 4));
  int32_t height = static_cast<int32_t>(Le32(dib, 8));
  int bits = static_cast<int>(Le16(dib, 14));
  uint32_t compression = Le32(dib, 16);
  uint32_t used = Le32(dib, 32);
  // A negative height is valid and means the top row comes first; a negative width has no meaning.
  if (width <= 0 || height == 0 || width > 32767 || height > 32767 || height < -32767) {
    *why = "the bitmap size is out of range";
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    *why = "unsupported bit count " + std::to_string(bits);
    return false;
  }
  // 0 is BI_RGB and 3 is BI_BITFIELDS, whose pixels are also uncompressed but come with colour
  // masks.
  if (compression != 0 && compression != 3) {
    *why = "compressed bitmaps are not supported (save it uncompressed)";
    return false;
  }
  // A count of 0 means a full table: 256 entries, or 1024 bytes, at 8 bits. With a 40-byte header,
  // BI_BITFIELDS adds 12 bytes for three masks after it; larger headers contain the masks
  // themselves.
  size_t colors = bits <= 8 ? (used ? used : (1u << bits)) : 0;
  if (bits <= 8 && used > (1u << bits)) {
    *why = "the colour table is too large";
    return false;
  }
  *tableBytes = colors * 4 + (compression == 3 && size == 40 ? 12 : 0);
  *headerSize = size;
  *bitCount = bits;
  return true;
}

// Always throws despite its return type, so code after a failed check is never reached.
std::string Fail(const SourceLocation& where, const std::string& what) { throw CompileError(where, what); }

}  // namespace

std::string BitmapResource(const std::string& file, const SourceLocation& where) {
  if (IsPng(file)) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (!DecodePng(file, &w, &h, &rgba, &error)) Fail(where, "cannot read the PNG image: " + error);
    ByteWriter out;
    out.Dword(40);
    out.Dword(static_cast<uint32_t>(w));
    out.Dword(static_cast<uint32_t>(h));  // bottom-up, as bitmap files are
    out.Word(1);
    out.Word(32);
    out.Dword(0);  // BI_RGB
    out.Dword(static_cast<uint32_t>(w * h * 4));
    out.Dword(2835);  // 72 dpi
    out.Dword(2835);
    out.Dword(0);
    out.Dword(0);
    // The positive height promises the bottom row first, hence the backward loop. RGBA 10 20 30 FF
    // is written as 30 20 10 FF, and 32-bit rows need no padding.
    for (int y = h - 1; y >= 0; --y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        out.Byte(p[2]);
        out.Byte(p[1]);
        out.Byte(p[0]);
        out.Byte(p[3]);
      }
    return out.data();
  }
  if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') Fail(where, "not a .bmp or .png file");
  std::string dib = file.substr(14);
  size_t headerSize = 0, tableBytes = 0;
  int bits = 0;
  std::string why;
  if (!DibInfo(dib, &headerSize, &bits, &tableBytes, &why)) Fail(where, why);
  int32_t width = static_cast<int32_t>(Le32(dib, 4));
  int32_t height = static_cast<int32_t>(Le32(dib, 8));
  // Rows are padded to whole 4-byte units: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 *
  // 4 gives 16 bytes.
  size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
  size_t bitsBytes = stride * size_t(height < 0 ? -height : height);
  // This offset counts from the start of the file, but packedStart counts from the DIB, which is
  // why 14 is added in the comparisons.
  size_t offBits = Le32(file, 10);
  size_t packedStart = headerSize + tableBytes;
  if (14 + packedStart > file.size()) Fail(where, "the colour table is cut short");
  // The pixels must follow the colour table directly; a file with a gap is packed.
  if (offBits < 14 + packedStart || offBits + bitsBytes > file.size()) Fail(where, "the bitmap's pixels are cut short");
  // Bytes after the last pixel row are dropped as well.
  return dib.substr(0, packedStart) + file.substr(offBits, bitsBytes);
}

std::vector<IconImage> IconImages(const std::string& file, bool cursor, const SourceLocation& where, bool* isPng) {
  std::vector<IconImage> images;
  *isPng = IsPng(file);
  // The flag describes the whole file: an .ico that holds PNG images still leaves it false.
  if (*isPng) {
    // The signature and the chunk length take 12 bytes, then come the chunk name, the width at 16
    // and the height at 20, so 24 bytes are needed.
    if (file.size() < 24 || file.compare(12, 4, "IHDR") != 0) Fail(where, "the PNG image has no header");
    IconImage img;
    img.width = static_cast<int>(Be32(file, 16));
    img.height = static_cast<int>(Be32(file, 20));
    // Sizes above 0x7FFFFFFF became negative in the cast and are caught by the lower bound.
    if (img.width <= 0 || img.height <= 0 || img.width > 256 || img.height > 256)
      Fail(where, "icons and cursors are at most 256 by 256 pixels");
    img.bitCount = 32;
    img.bytes = file;
    images.push_back(std::move(img));
    return images;
  }
  const char* kind = cursor ? ".cur" : ".ico";
  if (file.size() < 6 || Le16(file, 0) != 0 || (Le16(file, 2) != 1 && Le16(file, 2) != 2))
    Fail(where, std::string("not a ") + kind + " or .png file");
  if (Le16(file, 2) != (cursor ? 2u : 1u))
    Fail(where, cursor ? "an icon file given for a CURSOR" : "a cursor file given for an ICON");
  uint32_t count = Le16(file, 4);
  if (count == 0) Fail(where, std::string("the ") + kind + " file holds no image");
  // The directory is a 6-byte header and 16 bytes per image: 3 images need 54 bytes.
  if (6 + size_t(count) * 16 > file.size()) Fail(where, std::string("the ") + kind + " file's directory is cut short");
  for (uint32_t i = 0; i < count; ++i) {
    size_t e = 6 + size_t(i) * 16;
    IconImage img;
    // A single byte cannot hold 256, so the format writes it as 0.
    img.width = static_cast<uint8_t>(file[e]) ? static_cast<uint8_t>(file[e]) : 256;
    img.height = static_cast<uint8_t>(file[e + 1]) ? static_cast<uint8_t>(file[e + 1]) : 256;
    img.colorCount = static_cast<uint8_t>(file[e + 2]);
    uint32_t size = Le32(file, e + 8), offset = Le32(file, e + 12);
    // Comparing with the space left avoids the sum offset + size, which could wrap in 32 bits.
    // Testing offset first keeps the subtraction from going below zero.
    if (size == 0 || offset > file.size() || size > file.size() - offset)
      Fail(where, "image " + std::to_string(i + 1) + " of the " + kind + " file lies outside it");
    img.bytes = file.substr(offset, size);
    // The same two words of an entry hold the hot spot in a .cur file, but the planes and bit
    // count in an .ico file.
    if (cursor) {
      img.hotX = static_cast<uint16_t>(Le16(file, e + 4));
      img.hotY = static_cast<uint16_t>(Le16(file, e + 6));
    } else {
      img.planes = static_cast<int>(Le16(file, e + 4));
      img.bitCount = static_cast<int>(Le16(file, e + 6));
    }
    if (!IsPng(img.bytes)) {
      size_t headerSize = 0, tableBytes = 0;
      int bits = 0;
      std::string why;
      if (!DibInfo(img.bytes, &headerSize, &bits, &tableBytes, &why))
        Fail(where, "image " + std::to_string(i + 1) + ": " + why);
      // Cursor entries have no bit count and icon entries may leave it 0; the DIB's own header
      // then supplies it.
      if (cursor || img.bitCount == 0) img.bitCount = bits;
      if (cursor || img.planes == 0) img.planes = 1;
    } else {
      if (cursor || img.bitCount == 0) img.bitCount = 32;
      img.planes = 1;
    }
    images.push_back(std::move(img));
  }
  return images;
}

}  // namespace zephrc
