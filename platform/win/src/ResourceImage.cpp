// Bitmaps, icons and cursors from module resources and files: LoadBitmap,
// LoadImage, CreateIconFromResource(Ex), LookupIconIdFromDirectory(Ex), and
// the module half of LoadIcon/LoadCursor.
//
// Resources are in Windows' layouts (tools/zephrc writes them): RT_BITMAP is a
// packed DIB; an icon or cursor is a group directory (RT_GROUP_ICON /
// RT_GROUP_CURSOR) naming RT_ICON / RT_CURSOR images, each a DIB (XOR image
// then AND mask, twice the height) or a PNG; a cursor image starts with its
// hot spot.
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "errhandlingapi.h"
#include "resourceapi.h"
#include "winerror.h"
#include "wingdi.h"
#include "winuser.h"
#include "zwin/GdiDC.h"
#include "zwin/Icons.h"
#include "zwin/Path.h"
#include "zwin/ResourceImages.h"
#include "WinDiag.h"

#ifndef ERROR_BAD_FORMAT
#define ERROR_BAD_FORMAT 11L
#endif

namespace zwin {
namespace {

// One of the two dwVer values CreateIconFromResourceEx accepts; the other, 0x00020000, is written
// out there.
constexpr DWORD kIconVersion = 0x00030000;
const BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Put together byte by byte, so p may have any alignment: the bytes 34 12 give 0x1234. The caller
// has already checked that they lie inside the data.
WORD Le16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
DWORD Le32(const BYTE* p) { return DWORD(Le16(p)) | (DWORD(Le16(p + 2)) << 16); }

bool IsPng(const BYTE* p, size_t size) { return size >= 8 && std::memcmp(p, kPngSignature, 8) == 0; }

// --- DIBs ----------------------------------------------------------------------

// What a packed DIB holds, checked against its size.
struct Dib {
  // info and bits point into the bytes given to ParseDib, which must outlive the Dib.
  const BITMAPINFO* info = nullptr;
  int width = 0, height = 0;  // height as stored (an icon's is twice its own)
  bool topDown = false;
  int bpp = 0;
  // 0 above 8 bits per pixel, where a pixel holds its colour itself.
  int colors = 0;  // colour table entries
  const BYTE* bits = nullptr;
  // All the bytes after the colour table, which may be more or fewer than the picture needs; the
  // pixel rows are checked against it separately.
  size_t bitsSize = 0;
  size_t stride = 0;

  // Pixel (x, row) as 0xAARRGGBB; row counts in storage order from the first row stored.
  uint32_t Pixel(int x, int row) const {
    // Nothing is checked here: x must be below width, and the caller must have made sure that the
    // row lies within bitsSize.
    const BYTE* r = bits + size_t(row) * stride;
    auto table = [&](int i) -> uint32_t {
      // A table may be shorter than the depth allows, so a pixel can name a colour past its end;
      // it reads as black.
      if (i >= colors) return 0;
      const RGBQUAD& q = info->bmiColors[i];
      return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
    };
    switch (bpp) {
      // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 7 - 2 = 5.
      case 1: return table((r[x >> 3] >> (7 - (x & 7))) & 1);
      // Two pixels to a byte, the even x in the high half.
      case 4: return table((r[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
      case 8: return table(r[x]);
      case 24: return (uint32_t(r[x * 3 + 2]) << 16) | (uint32_t(r[x * 3 + 1]) << 8) | r[x * 3];
      // At 32 bits the top byte comes along as stored; ReadIconImage decides whether it counts as
      // alpha.
      default: return Le32(r + x * 4);
    }
  }
  // Row y of the picture (top row 0) in storage order.
  int StoredRow(int y, int pictureHeight) const { return topDown ? y : pictureHeight - 1 - y; }
};

// Checks the header and colour table and fills *d. It does not check that the pixels are all
// there, since an icon needs room for its mask as well: callers do that before reading any. The
// header is read in place, so p must be aligned for it.
bool ParseDib(const BYTE* p, size_t size, Dib* d) {
  if (size < sizeof(BITMAPINFOHEADER)) return false;
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(p);
  // The limits also keep the arithmetic below in range: a height under -32767 is refused before it
  // is negated, and the width times 32 bits stays small. A biSize above that of BITMAPINFOHEADER
  // is accepted, and the colour table is then looked for after the longer header.
  if (h->biSize < sizeof(BITMAPINFOHEADER) || h->biSize > size || h->biWidth <= 0 || h->biHeight == 0 ||
      h->biWidth > 32767 || h->biHeight > 32767 || h->biHeight < -32767 || h->biPlanes != 1)
    return false;
  // Pixel and the stride below assume uncompressed rows, so run-length and bit-field DIBs are
  // refused.
  if (h->biCompression != BI_RGB) return false;
  switch (h->biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32: break;
    default: return false;
  }
  d->info = reinterpret_cast<const BITMAPINFO*>(p);
  d->width = h->biWidth;
  d->topDown = h->biHeight < 0;
  d->height = d->topDown ? -h->biHeight : h->biHeight;
  d->bpp = h->biBitCount;
  // A biClrUsed of 0, or one not below the full count, means a full table: at 8 bits, 16 gives 16
  // entries, while 0 and 300 both give 256.
  d->colors = d->bpp <= 8 ? (h->biClrUsed && h->biClrUsed < (1u << d->bpp) ? int(h->biClrUsed) : 1 << d->bpp) : 0;
  size_t tableEnd = h->biSize + size_t(d->colors) * 4;
  // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 units,
  // so 32 bytes.
  d->stride = ((size_t(d->width) * size_t(d->bpp) + 31) / 32) * 4;
  // Must come before bitsSize is worked out: the subtraction is unsigned and would wrap round.
  if (tableEnd > size) return false;
  d->bits = p + tableEnd;
  d->bitsSize = size - tableEnd;
  return true;
}

bool HasBits(const Dib& d, int rows) { return d.stride * size_t(rows) <= d.bitsSize; }

// --- PNG -------------------------------------------------------------------------

struct MemoryRead {
  const BYTE* p;
  size_t left;
};

// The source cairo reads the PNG from. It gives the whole length asked for or an error, so data
// that ends early shows up as a failed surface status in DecodePng.
cairo_status_t ReadMemory(void* closure, unsigned char* data, unsigned int length) {
  auto* m = static_cast<MemoryRead*>(closure);
  if (length > m->left) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, m->p, length);
  m->p += length;
  m->left -= length;
  return CAIRO_STATUS_SUCCESS;
}

// Straight ARGB pixels, top row first.
bool DecodePng(const BYTE* p, size_t size, int* w, int* h, std::vector<uint32_t>* px) {
  MemoryRead m{p, size};
  // On failure cairo returns a surface in an error state, not null, so the status query and the
  // destroy below are valid either way.
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadMemory, &m);
  bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(s);
    *w = cairo_image_surface_get_width(s);
    *h = cairo_image_surface_get_height(s);
    // Without ARGB32 the top byte carries no alpha, so such pixels are taken as opaque.
    bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    px->resize(size_t(*w) * size_t(*h));
    for (int y = 0; y < *h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
      for (int x = 0; x < *w; ++x) {
        uint32_t v = row[x];
        uint32_t a = alpha ? v >> 24 : 255;
        // Cairo stores colours multiplied by alpha; this divides it out again, rounding to
        // nearest. With alpha 128 a stored 64 gives (64 * 255 + 64) / 128 = 128. Alpha 0 gives 0
        // and avoids the division.
        auto un = [&](int sh) { return a ? ((((v >> sh) & 0xFF) * 255 + a / 2) / a) & 0xFF : 0u; };
        (*px)[size_t(y) * size_t(*w) + size_t(x)] = (a << 24) | (un(16) << 16) | (un(8) << 8) | un(0);
      }
    }
  }
  cairo_surface_destroy(s);
  // The size is set only on success, so ok has to be tested first.
  return ok && *w > 0 && *h > 0;
}

// --- icons -----------------------------------------------------------------------

// The pixels of one icon or cursor image at its own size.
struct IconPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // straight alpha when hasAlpha, else 0x00RRGGBB
  std::vector<uint8_t> mask;   // 1: the screen shows through (AND mask)
  // Chooses the way MakeIcon builds the handle: from argb alone when set, from mask and colours
  // when not.
  bool hasAlpha = false;
};

// Reads either image form into top-row-first pixels and a mask of the same size. For a cursor the
// caller has already removed the hot spot in front. False leaves *out unfit for use.
bool ReadIconImage(const BYTE* p, size_t size, IconPixels* out) {
  if (IsPng(p, size)) {
    if (!DecodePng(p, size, &out->width, &out->height, &out->argb)) return false;
    out->hasAlpha = true;
    out->mask.resize(out->argb.size());
    // A PNG has no AND mask of its own; its fully transparent pixels stand in for one.
    for (size_t i = 0; i < out->argb.size(); ++i) out->mask[i] = (out->argb[i] >> 24) == 0;
    return true;
  }
  Dib d;
  // The stored height covers the colour image and the mask, so it must be even, and the row
  // arithmetic below counts on bottom-up storage.
  if (!ParseDib(p, size, &d) || d.topDown || d.height % 2) return false;
  const int w = d.width, h = d.height / 2;
  // The mask has one bit per pixel and rows padded to four bytes: a width of 48 gives (48 + 31) /
  // 32 = 2 units, so 8 bytes.
  const size_t maskStride = ((size_t(w) + 31) / 32) * 4;
  // Covers both halves at once; the loops below read colours and mask with no further check.
  if (d.stride * size_t(h) + maskStride * size_t(h) > d.bitsSize) return false;
  const BYTE* maskBits = d.bits + d.stride * size_t(h);
  out->width = w;
  out->height = h;
  out->argb.resize(size_t(w) * size_t(h));
  out->mask.resize(out->argb.size());
  for (int y = 0; y < h; ++y) {
    // Both halves are stored bottom row first, so the picture's top row is stored row h - 1.
    int row = h - 1 - y;
    for (int x = 0; x < w; ++x) {
      size_t i = size_t(y) * size_t(w) + size_t(x);
      out->argb[i] = d.Pixel(x, row);
      out->mask[i] = (maskBits[size_t(row) * maskStride + size_t(x >> 3)] >> (7 - (x & 7))) & 1;
      // One pixel with a non-zero top byte makes the whole image an alpha image. If all are zero,
      // the alpha is taken as not filled in and the AND mask gives the shape; otherwise such an
      // icon would be wholly invisible.
      if (d.bpp == 32 && (out->argb[i] >> 24)) out->hasAlpha = true;
    }
  }
  if (d.bpp == 32 && !out->hasAlpha)
    for (uint32_t& v : out->argb) v &= 0xFFFFFFu;
  return true;
}

// Nearest-pixel scaling of the image and its mask.
void Scale(IconPixels& img, int cx, int cy, POINT* hot) {
  // The target size must already be settled: a 0 here is not a request for the image's own size,
  // which TargetSize deals with.
  if (cx == img.width && cy == img.height) return;
  std::vector<uint32_t> argb(size_t(cx) * size_t(cy));
  std::vector<uint8_t> mask(argb.size());
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      // Going from 32 to 16 wide, column 5 reads column 10; going from 16 to 32, it reads column
      // 2. Rounding down keeps the source index inside the image.
      size_t from = size_t(y * img.height / cy) * size_t(img.width) + size_t(x * img.width / cx);
      argb[size_t(y) * size_t(cx) + size_t(x)] = img.argb[from];
      mask[size_t(y) * size_t(cx) + size_t(x)] = img.mask[from];
    }
  // Done while img still has its old size, which is the divisor: a hot spot at x = 8 in a 32 wide
  // cursor moves to 4 at 16 wide.
  if (hot) {
    hot->x = hot->x * cx / img.width;
    hot->y = hot->y * cy / img.height;
  }
  img.argb = std::move(argb);
  img.mask = std::move(mask);
  img.width = cx;
  img.height = cy;
}

// The last step for each icon and cursor built here from its pixels. It takes the image by value
// because Scale changes it; hot is given in the image's original pixels and is scaled with it.
HICON MakeIcon(IconPixels img, bool icon, POINT hot, int cx, int cy) {
  Scale(img, cx, cy, &hot);
  if (img.hasAlpha) return CreateIconFromArgb(img.width, img.height, img.argb.data(), !icon, hot);
  // No alpha: keep the AND mask and XOR image apart, so that a cursor's
  // inverting pixels still invert.
  const int w = img.width, h = img.height;
  // CreateBitmap wants rows padded to two bytes, not four as in a DIB: a 16 pixel row takes 2
  // bytes here and 4 in the resource's mask.
  const size_t maskStride = ((size_t(w) + 15) / 16) * 2;
  std::vector<BYTE> maskBits(maskStride * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (img.mask[size_t(y) * size_t(w) + size_t(x)])
        maskBits[size_t(y) * maskStride + size_t(x >> 3)] |= BYTE(0x80 >> (x & 7));
  ICONINFO ii{};
  ii.fIcon = icon;
  ii.xHotspot = DWORD(hot.x);
  ii.yHotspot = DWORD(hot.y);
  ii.hbmMask = CreateBitmap(w, h, 1, 1, maskBits.data());
  ii.hbmColor = CreateBitmap(w, h, 1, 32, img.argb.data());
  // CreateIconIndirect makes its own copies of the bitmaps, so both are deleted below whether or
  // not it succeeded, including when just one could be made.
  HICON result = ii.hbmMask && ii.hbmColor ? CreateIconIndirect(&ii) : nullptr;
  if (ii.hbmMask) DeleteObject(ii.hbmMask);
  if (ii.hbmColor) DeleteObject(ii.hbmColor);
  return result;
}

int SystemSize(bool icon, bool vertical) {
  return GetSystemMetrics(icon ? (vertical ? SM_CYICON : SM_CXICON) : (vertical ? SM_CYCURSOR : SM_CXCURSOR));
}

// One directory entry, whichever the directory's form.
struct DirEntry {
  // Fields that a directory's form does not have stay 0, as both readers start from an empty
  // entry.
  int width, height, bitCount;
  DWORD bytes;
  WORD id;       // resource directories: the image's number
  DWORD offset;  // files: where the image lies
  POINT hot;     // .cur files
};

// Picks the entry nearest the size; on a tie the larger image, then more colours.
int BestEntry(const std::vector<DirEntry>& entries, int cx, int cy) {
  int best = -1;
  long bestDist = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const DirEntry& e = entries[i];
    // The distance is the width and height differences added up. Asked for 32x32, a 16x16 and a
    // 48x48 entry are both 32 away, which is the tie settled below.
    long dist = labs(long(e.width) - cx) + labs(long(e.height) - cy);
    if (best >= 0) {
      const DirEntry& b = entries[size_t(best)];
      if (dist > bestDist) continue;
      if (dist == bestDist) {
        // Larger and smaller go by width alone: of 16 and 48 for a wanted 32, the 48 wins in
        // either order, since shrinking loses less than enlarging.
        bool larger = e.width >= cx && b.width < cx;
        bool smaller = e.width < cx && b.width >= cx;
        // With both on the same side of the wanted width the deeper entry wins, and at equal depth
        // the earlier one stays.
        if (smaller || (!larger && e.bitCount <= b.bitCount)) continue;
      }
    }
    best = int(i);
    bestDist = dist;
  }
  return best;
}

// A resource group directory (GRPICONDIR / cursor directory); count entries of 14 bytes.
std::vector<DirEntry> GroupEntries(const BYTE* dir, size_t size, bool icon) {
  std::vector<DirEntry> out;
  if (size < 6 || Le16(dir) != 0 || Le16(dir + 2) != (icon ? 1 : 2)) return out;
  size_t count = Le16(dir + 4);
  // The count is at most 65535, so the product cannot overflow. With this check done, the loop
  // needs none of its own.
  if (6 + count * 14 > size) return out;
  for (size_t i = 0; i < count; ++i) {
    const BYTE* e = dir + 6 + i * 14;
    DirEntry d{};
    if (icon) {
      // The size is a single byte, which cannot hold 256; 0 stands for it.
      d.width = e[0] ? e[0] : 256;
      d.height = e[1] ? e[1] : 256;
    } else {
      // Cursor entries hold their size in 16-bit words, so 0 has no special meaning here.
      d.width = Le16(e);
      d.height = Le16(e + 2) / 2;  // the DIB's height: image and mask
    }
    d.bitCount = Le16(e + 6);
    d.bytes = Le32(e + 8);
    d.id = Le16(e + 12);
    out.push_back(d);
  }
  return out;
}

// An .ico or .cur file's directory; entries of 16 bytes.
std::vector<DirEntry> FileEntries(const BYTE* file, size_t size, bool icon) {
  std::vector<DirEntry> out;
  if (size < 6 || Le16(file) != 0 || Le16(file + 2) != (icon ? 1 : 2)) return out;
  size_t count = Le16(file + 4);
  if (6 + count * 16 > size) return out;
  for (size_t i = 0; i < count; ++i) {
    const BYTE* e = file + 6 + i * 16;
    DirEntry d{};
    d.width = e[0] ? e[0] : 256;
    d.height = e[1] ? e[1] : 256;
    // In a .cur entry the words at 4 and 6 are the hot spot, not planes and depth. The depth is
    // left 0, so between cursors equally near on the same side the first listed is chosen.
    d.bitCount = icon ? Le16(e + 6) : 0;
    d.hot = icon ? POINT{0, 0} : POINT{LONG(Le16(e + 4)), LONG(Le16(e + 6))};
    d.bytes = Le32(e + 8);
    d.offset = Le32(e + 12);
    // The offset is tested first so that size - d.offset cannot wrap round. One entry pointing
    // outside the file rejects the whole file, which lets IconFromFile cut out the chosen image
    // without a check.
    if (d.offset > size || d.bytes > size - d.offset) return {};
    out.push_back(d);
  }
  return out;
}

// Replaces a 0 by the system size under LR_DEFAULTSIZE, else by the image's own; the two
// directions are settled separately. It needs the decoded image's size, so it runs after
// ReadIconImage and before MakeIcon.
void TargetSize(int* cx, int* cy, UINT flags, bool icon, int nativeW, int nativeH) {
  if (*cx == 0) *cx = (flags & LR_DEFAULTSIZE) ? SystemSize(icon, false) : nativeW;
  if (*cy == 0) *cy = (flags & LR_DEFAULTSIZE) ? SystemSize(icon, true) : nativeH;
}

// False means the file could not be opened. An empty file gives true and no bytes, which the
// callers' size checks then refuse.
bool ReadWholeFile(LPCSTR winPath, std::string* bytes) {
  std::ifstream in(ToPosixPath(winPath), std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

// --- bitmaps ---------------------------------------------------------------------

HBITMAP BitmapFromDib(const BYTE* p, size_t size, int cx, int cy, UINT flags) {
  Dib d;
  if (!ParseDib(p, size, &d) || !HasBits(d, d.height)) {
    zwin::diag::kResource.Unsupported("a bitmap resource is not a DIB this loader reads");
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // A private copy of the header and colour table, which the colour options change.
  std::vector<BYTE> infoBytes(p, d.bits);
  auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
  // Both options work by changing table entries, so they do nothing to 24 and 32 bit images.
  if (d.colors > 0 && (flags & (LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT))) {
    auto setColor = [&](int i, COLORREF c) {
      info->bmiColors[i].rgbRed = GetRValue(c);
      info->bmiColors[i].rgbGreen = GetGValue(c);
      info->bmiColors[i].rgbBlue = GetBValue(c);
    };
    if (flags & LR_LOADMAP3DCOLORS) {
      for (int i = 0; i < d.colors; ++i) {
        // A copy taken before any change, so a grey replaced by a system colour is not matched
        // again by the next test.
        const RGBQUAD q = info->bmiColors[i];
        if (q.rgbRed != q.rgbGreen || q.rgbGreen != q.rgbBlue) continue;
        if (q.rgbRed == 128) setColor(i, GetSysColor(COLOR_3DSHADOW));
        if (q.rgbRed == 192) setColor(i, GetSysColor(COLOR_3DFACE));
        if (q.rgbRed == 223) setColor(i, GetSysColor(COLOR_3DLIGHT));
      }
    }
    if (flags & LR_LOADTRANSPARENT) {
      // The first pixel stored names the colour that becomes the window colour.
      const BYTE first = d.bits[0];
      // The first pixel is in the high bits of the byte: at 4 bits, 0xA3 gives index 10.
      int index = d.bpp == 8 ? first : d.bpp == 4 ? first >> 4 : first >> 7;
      // Runs after the 3D mapping, so with both flags the window colour wins for this entry.
      if (index < d.colors) setColor(index, GetSysColor(COLOR_WINDOW));
    }
  }
  const int w = d.width, h = d.height;
  const int tw = cx ? cx : w, th = cy ? cy : h;
  if (tw <= 0 || th <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HBITMAP target = nullptr;
  // Tested first, so LR_MONOCHROME wins when LR_CREATEDIBSECTION is set as well.
  if (flags & LR_MONOCHROME) {
    target = CreateBitmap(tw, th, 1, 1, nullptr);
  } else if (flags & LR_CREATEDIBSECTION) {
    // Same depth and colours as the resource, at the size asked for.
    std::vector<BYTE> header(infoBytes);
    auto* hi = reinterpret_cast<BITMAPINFO*>(header.data());
    hi->bmiHeader.biWidth = tw;
    // Keeps the resource's row order, which the direct copy below depends on.
    hi->bmiHeader.biHeight = d.topDown ? -th : th;
    // The stored byte count would belong to the old size; 0 is allowed for uncompressed DIBs.
    hi->bmiHeader.biSizeImage = 0;
    void* bits = nullptr;
    target = CreateDIBSection(nullptr, hi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Same size, depth and row order mean the same stride, so the pixels are copied as they are.
    // The new colours are already in the section's table, because header was copied after the
    // mapping.
    if (target && tw == w && th == h) {
      std::memcpy(bits, d.bits, d.stride * size_t(h));
      return target;
    }
  } else {
    HDC screen = GetDC(nullptr);
    target = CreateCompatibleBitmap(screen, tw, th);
    ReleaseDC(nullptr, screen);
  }
  if (!target) return nullptr;
  if (tw == w && th == h) {
    // SetDIBits returns the number of rows set; anything but all of them counts as failure and the
    // half-filled bitmap is dropped.
    if (SetDIBits(nullptr, target, 0, UINT(h), d.bits, info, DIB_RGB_COLORS) != h) {
      DeleteObject(target);
      SetLastError(ERROR_INVALID_DATA);
      return nullptr;
    }
    return target;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  // Leaves out or repeats pixels when stretching; the default mode would combine the colours of
  // neighbouring ones.
  SetStretchBltMode(dc, COLORONCOLOR);
  int lines = StretchDIBits(dc, 0, 0, tw, th, 0, 0, w, h, d.bits, info, DIB_RGB_COLORS, SRCCOPY);
  // The target must be out of the DC before it is deleted or handed to the caller.
  SelectObject(dc, old);
  DeleteDC(dc);
  if (lines == 0) {
    DeleteObject(target);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return target;
}

HBITMAP LoadBitmapImage(HINSTANCE module, LPCSTR name, int cx, int cy, UINT flags) {
  if (flags & LR_LOADFROMFILE) {
    std::string file;
    if (!name || !ReadWholeFile(name, &file)) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    // 14 bytes is the size of the file header, which has to be there before the offset at byte 10
    // is read.
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') {
      SetLastError(ERROR_BAD_FORMAT);
      return nullptr;
    }
    // The pixels lie where the file header says; make the DIB packed.
    DWORD offBits = Le32(reinterpret_cast<const BYTE*>(file.data()) + 10);
    std::string dib = file.substr(14);  // a copy: the header must be aligned
    const BYTE* start = reinterpret_cast<const BYTE*>(dib.data());
    Dib d;
    // offBits counts from the start of the file, d.bits from after the 14-byte header. With a
    // 40-byte header and 256 colours the pixels can start at 14 + 40 + 1024 = 1078 at the
    // earliest. The upper limit keeps substr below from throwing.
    if (!ParseDib(start, dib.size(), &d) || offBits < 14 + size_t(d.bits - start) || offBits > file.size()) {
      SetLastError(ERROR_BAD_FORMAT);
      return nullptr;
    }
    // Leaves out any gap between colour table and pixels, since ParseDib takes the pixels to start
    // right after the table.
    std::string packed = dib.substr(0, size_t(d.bits - start)) + file.substr(offBits);
    return BitmapFromDib(reinterpret_cast<const BYTE*>(packed.data()), packed.size(), cx, cy, flags);
  }
  if (!module) {
    zwin::diag::kResource.Unsupported("the system's own bitmaps (OBM_*) are not provided");
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HRSRC res = FindResourceA(module, name, RT_BITMAP);
  if (!res) return nullptr;
  const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
  return BitmapFromDib(p, SizeofResource(module, res), cx, cy, flags);
}

// --- icons and cursors from modules and files --------------------------------------

HICON IconFromResourceImage(const BYTE* p, size_t size, bool icon, int cx, int cy, UINT flags) {
  POINT hot{0, 0};
  if (!icon) {
    // The hot spot's two words are read before ReadIconImage checks anything, so their presence is
    // checked here.
    if (size < 4) {
      SetLastError(ERROR_INVALID_DATA);
      return nullptr;
    }
    hot = POINT{LONG(Le16(p)), LONG(Le16(p + 2))};
    p += 4;
    size -= 4;
  }
  IconPixels img;
  if (!ReadIconImage(p, size, &img)) {
    zwin::diag::kResource.Unsupported("an icon or cursor image is neither a DIB this loader reads nor a PNG");
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  TargetSize(&cx, &cy, flags, icon, img.width, img.height);
  return MakeIcon(std::move(img), icon, hot, cx, cy);
}

HICON IconFromFile(LPCSTR name, bool icon, int cx, int cy, UINT flags) {
  std::string file;
  if (!name || !ReadWholeFile(name, &file)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  const BYTE* p = reinterpret_cast<const BYTE*>(file.data());
  std::vector<DirEntry> entries = FileEntries(p, file.size(), icon);
  if (entries.empty()) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  // A size not given is still matched against the system size to choose an entry. It does not fix
  // the result's size: without LR_DEFAULTSIZE, TargetSize then keeps the chosen image's own.
  int want = cx ? cx : SystemSize(icon, false), wantY = cy ? cy : SystemSize(icon, true);
  const DirEntry& e = entries[size_t(BestEntry(entries, want, wantY))];
  IconPixels img;
  std::string image = file.substr(e.offset, e.bytes);  // a copy: images may lie unaligned in the file
  if (!ReadIconImage(reinterpret_cast<const BYTE*>(image.data()), image.size(), &img)) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  TargetSize(&cx, &cy, flags, icon, img.width, img.height);
  // The hot spot comes from the directory entry; a .cur file's images do not start with one as
  // cursor resources do.
  return MakeIcon(std::move(img), icon, e.hot, cx, cy);
}

// Two look-ups in the same module: the group by name, then the image whose number the best entry
// gives. Each one that fails returns null with the error FindResourceA set.
HICON IconFromModule(HINSTANCE module, LPCSTR name, bool icon, int cx, int cy, UINT flags) {
  HRSRC group = FindResourceA(module, name, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
  if (!group) return nullptr;
  const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
  std::vector<DirEntry> entries = GroupEntries(dir, SizeofResource(module, group), icon);
  if (entries.empty()) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  int want = cx ? cx : SystemSize(icon, false), wantY = cy ? cy : SystemSize(icon, true);
  WORD id = entries[size_t(BestEntry(entries, want, wantY))].id;
  HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), icon ? RT_ICON : RT_CURSOR);
  if (!image) return nullptr;
  const auto* bits = static_cast<const BYTE*>(LockResource(LoadResource(module, image)));
  return IconFromResourceImage(bits, SizeofResource(module, image), icon, cx, cy, flags);
}

// A stock icon at another size: its pixels, scaled.
HICON ScaledStockIcon(HICON stock, int cx, int cy) {
  POINT hot{0, 0};
  cairo_surface_t* s = IconSurface(stock, &hot);
  if (!s) return nullptr;
  IconPixels img;
  img.width = cairo_image_surface_get_width(s);
  img.height = cairo_image_surface_get_height(s);
  // Sends MakeIcon down the alpha path; the mask filled below is scaled along but not used for the
  // handle.
  img.hasAlpha = true;
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint32_t v = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride))[x];
      uint32_t a = v >> 24;
      // The surface's colours are multiplied by alpha, so they are divided out as in DecodePng.
      auto un = [&](int sh) { return a ? ((((v >> sh) & 0xFF) * 255 + a / 2) / a) & 0xFF : 0u; };
      img.argb.push_back((a << 24) | (un(16) << 16) | (un(8) << 8) | un(0));
      img.mask.push_back(a == 0);
    }
  cairo_surface_destroy(s);
  return MakeIcon(std::move(img), true, hot, cx, cy);
}

// Icons and cursors loaded with LR_SHARED: one handle per module, name and size.
struct SharedKey {
  HINSTANCE module;
  UINT type;
  std::string name;
  int cx, cy;
  bool operator<(const SharedKey& o) const {
    return std::tie(module, type, name, cx, cy) < std::tie(o.module, o.type, o.name, o.cx, o.cy);
  }
};

// Upper-cased because the resource look-up ignores case, so "Main" and "MAIN" share one handle.
// Number 5 becomes "#5", the same key as the text "#5", which the look-up also reads as a number.
std::string NameKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
  std::string s = name;
  for (char& c : s) c = char(toupper(static_cast<unsigned char>(c)));
  return s;
}

HANDLE LoadIconImage(HINSTANCE module, LPCSTR name, bool icon, int cx, int cy, UINT flags) {
  // Comes before the name check, as IconFromFile reports a null name itself. LR_SHARED has no
  // effect on files.
  if (flags & LR_LOADFROMFILE) return IconFromFile(name, icon, cx, cy, flags);
  if (!name) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  if (!module) {
    // The system's icons and cursors.
    if (!icon) return LoadCursorA(nullptr, name);
    HICON stock = LoadIconA(nullptr, name);
    if (!stock) return nullptr;
    int w = cx ? cx : ((flags & LR_DEFAULTSIZE) ? SystemSize(true, false) : 0);
    int h = cy ? cy : ((flags & LR_DEFAULTSIZE) ? SystemSize(true, true) : 0);
    ICONINFO ii{};
    BITMAP bm{};
    // With no size asked for, the stock handle is returned as it is and GetIconInfo is not called,
    // so there are no bitmaps to free.
    if ((w == 0 && h == 0) || !GetIconInfo(stock, &ii)) return stock;
    GetObjectA(ii.hbmColor, sizeof bm, &bm);
    // GetIconInfo hands out new bitmaps that belong to the caller; both must go before any of the
    // returns below.
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    if ((w == 0 || w == bm.bmWidth) && (h == 0 || h == bm.bmHeight)) return stock;
    return ScaledStockIcon(stock, w ? w : bm.bmWidth, h ? h : bm.bmHeight);
  }
  static std::mutex lock;
  static std::map<SharedKey, HANDLE>* shared = new std::map<SharedKey, HANDLE>;  // lives as long as the process
  SharedKey key{module, icon ? UINT(IMAGE_ICON) : UINT(IMAGE_CURSOR), NameKey(name), cx, cy};
  if (flags & LR_SHARED) {
    std::lock_guard<std::mutex> guard(lock);
    auto it = shared->find(key);
    if (it != shared->end() && IsIconHandle(static_cast<HICON>(it->second))) return it->second;
  }
  // Runs without the lock, so two threads may load the same image at once; the emplace below
  // settles which handle is kept.
  HICON h = IconFromModule(module, name, icon, cx, cy, flags);
  // The stock mark is set before the handle goes into the map, so another thread cannot get it
  // from there unmarked.
  if (h && (flags & LR_SHARED)) {
    // A shared image outlives DestroyIcon, as on Windows.
    if (auto object = LookupGdi(reinterpret_cast<HGDIOBJ>(h))) object->stock = true;
    std::lock_guard<std::mutex> guard(lock);
    auto [it, inserted] = shared->emplace(key, h);
    if (!inserted) {
      // Another thread loaded it meanwhile: keep one.
      if (auto object = LookupGdi(reinterpret_cast<HGDIOBJ>(h))) object->stock = false;
      // The mark was taken off just above; with it still set the surplus icon would outlive this
      // call.
      DestroyIcon(h);
      return it->second;
    }
  }
  return h;
}

}  // namespace

// Without a module only the system's own images exist, and those were looked
// for already: there is nothing else to find.
HICON LoadIconResource(HINSTANCE module, LPCSTR name) {
  if (!module) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Size 0x0 with LR_DEFAULTSIZE gives the system's icon size, and LR_SHARED makes repeated loads
  // return one handle.
  return static_cast<HICON>(LoadIconImage(module, name, true, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR LoadCursorResource(HINSTANCE module, LPCSTR name) {
  if (!module) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return static_cast<HCURSOR>(LoadIconImage(module, name, false, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

}  // namespace zwin

using namespace zwin;

HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  if (!lpBitmapName) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // No sizes and no flags: the bitmap keeps its own size and is made compatible with the screen.
  return LoadBitmapImage(hInstance, lpBitmapName, 0, 0, 0);
}

HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  // The helpers take 0 as not given and do not expect negative sizes, so those stop here.
  if (cx < 0 || cy < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  switch (type) {
    case IMAGE_BITMAP:
      if (!name) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
      }
      return LoadBitmapImage(hInst, name, cx, cy, fuLoad);
    case IMAGE_ICON:
    case IMAGE_CURSOR: return LoadIconImage(hInst, name, type == IMAGE_ICON, cx, cy, fuLoad);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HICON WINAPI CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer, int cxDesired,
                                      int cyDesired, UINT Flags) {
  if (!presbits || dwResSize == 0 || (dwVer != kIconVersion && dwVer != 0x00020000) || cxDesired < 0 || cyDesired < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // For a cursor, presbits must start with the hot spot, as in an RT_CURSOR resource.
  return IconFromResourceImage(presbits, dwResSize, fIcon != FALSE, cxDesired, cyDesired, Flags);
}

HICON WINAPI CreateIconFromResource(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer) {
  return CreateIconFromResourceEx(presbits, dwResSize, fIcon, dwVer, 0, 0, LR_DEFAULTSIZE);
}

int WINAPI LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT) {
  if (!presbits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The caller vouches for the directory's size, as on Windows: the count says it.
  size_t count = Le16(presbits + 4);
  // The size is worked out from the count, so the length check in GroupEntries passes by itself;
  // what it still refuses is a wrong type word or a count of 0.
  std::vector<DirEntry> entries = GroupEntries(presbits, 6 + count * 14, fIcon != FALSE);
  if (entries.empty()) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  int cx = cxDesired ? cxDesired : SystemSize(fIcon != FALSE, false);
  int cy = cyDesired ? cyDesired : SystemSize(fIcon != FALSE, true);
  // The number of the RT_ICON or RT_CURSOR resource to load next; 0 is the failure value.
  return entries[size_t(BestEntry(entries, cx, cy))].id;
}

int WINAPI LookupIconIdFromDirectory(PBYTE presbits, BOOL fIcon) {
  return LookupIconIdFromDirectoryEx(presbits, fIcon, 0, 0, 0);
}
