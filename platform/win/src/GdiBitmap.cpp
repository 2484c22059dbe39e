// Bitmaps: device-dependent bitmaps (1 and 32 bpp), DIB sections with a real
// pixel store, and the DIB <-> bitmap conversions.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "GdiRender.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"

namespace zwin {
namespace {
// DIB rows are padded to whole 32-bit units: 3 pixels at 24 bpp take 72 bits, so (72 + 31) / 32 =
// 3 units and 12 bytes.
int DibStride(int w, int bpp) { return ((w * bpp + 31) / 32) * 4; }
// Device-dependent rows are padded to 16 bits instead, so the two strides differ for monochrome:
// 10 pixels take 2 bytes here but 4 in DibStride. A depth other than 1 is laid out as 32 bpp.
int DdbStride(int w, int bpp) { return bpp == 1 ? ((w + 15) / 16) * 2 : w * 4; }

// Depths above 8 bpp have no colour table. At 4 bpp a biClrUsed of 5 gives 5 entries, while 0 or
// 300 gives the full 16.
int ColorCount(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  int max = 1 << h.biBitCount;
  return h.biClrUsed && static_cast<int>(h.biClrUsed) < max ? static_cast<int>(h.biClrUsed) : max;
}

// Callers size buffers and step through rows from a header that passed here, so width must be
// positive and height non-zero. A negative height is accepted and means the rows are stored top
// first. Run-length compression and 16 bpp are refused, since the row converters have no case for
// them.
bool ValidHeader(const BITMAPINFOHEADER& h) {
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0) return false;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32)))
    return false;
  switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32: return true;
    default: return false;
  }
}

// Pixels are handled as 0xRRGGBB with the top byte clear; rgbReserved is dropped, so red 255,
// green 128, blue 0 becomes 0xFF8000.
uint32_t QuadPixel(const RGBQUAD& q) { return (q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue; }

// Picks the entry with the smallest squared RGB distance. The strict comparison lets the lowest
// index win a tie, an exact match ends the search early, and an empty table yields index 0.
int Nearest(const std::vector<RGBQUAD>& colors, uint32_t p) {
  int best = 0;
  long bestD = -1;
  for (size_t i = 0; i < colors.size(); ++i) {
    long dr = static_cast<long>((p >> 16) & 0xFF) - colors[i].rgbRed;
    long dg = static_cast<long>((p >> 8) & 0xFF) - colors[i].rgbGreen;
    long db = static_cast<long>(p & 0xFF) - colors[i].rgbBlue;
    long d = dr * dr + dg * dg + db * db;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = static_cast<int>(i);
      if (d == 0) break;
    }
  }
  return best;
}

// One DIB row (storage order) to pixels / pixels to one DIB row. The depth is
// settled once a row, not once a pixel: pictures are read and written whole.
void ReadDibRow(const uint8_t* src, int bpp, int w, const std::vector<RGBQUAD>& colors, uint32_t* out) {
  switch (bpp) {
    case 24:
      for (int x = 0; x < w; ++x, src += 3) out[x] = (src[2] << 16) | (src[1] << 8) | src[0];
      return;
    case 1:
    case 4:
    case 8: {
      // The colour of every index the depth can hold (0 beyond the table).
      uint32_t table[256] = {};
      // The table may hold more colours than the depth can index, so the count is capped at 2, 16
      // or 256.
      const int n = std::min(static_cast<int>(colors.size()), 1 << bpp);
      for (int i = 0; i < n; ++i) table[i] = QuadPixel(colors[i]);
      if (bpp == 8) {
        for (int x = 0; x < w; ++x) out[x] = table[src[x]];
      } else if (bpp == 4) {
        // The high nibble is the left pixel: byte 0xA3 gives index 0xA for even x and 3 for odd x.
        for (int x = 0; x < w; ++x) out[x] = table[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
      } else {
        // Bit 7 is the leftmost pixel: x = 10 reads byte 1, bit 7 - 2 = 5.
        for (int x = 0; x < w; ++x) out[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1];
      }
      return;
    }
    default:
      // The copy through memcpy keeps this valid when the source is not 4-byte aligned. The top
      // byte is masked off because the pixels carry colour only.
      for (int x = 0; x < w; ++x) {
        uint32_t v;
        std::memcpy(&v, src + x * 4, 4);
        out[x] = v & 0xFFFFFF;
      }
  }
}

// The inverse of ReadDibRow. Indexed depths search the table for every pixel, so colours missing
// from it are replaced by their nearest entry and do not survive a round trip.
void WriteDibRow(uint8_t* dst, int bpp, int w, const std::vector<RGBQUAD>& colors, const uint32_t* in) {
  switch (bpp) {
    case 24:
      for (int x = 0; x < w; ++x, dst += 3) {
        const uint32_t p = in[x];
        dst[0] = p & 0xFF;
        dst[1] = (p >> 8) & 0xFF;
        dst[2] = (p >> 16) & 0xFF;
      }
      return;
    case 1:
    case 4:
    case 8:
      // The 1 and 4 bpp cases OR their indices into shared bytes, so old contents must be cleared
      // first. This clears the whole padded stride, so dst needs room for that and not just for
      // the visible pixels.
      std::memset(dst, 0, DibStride(w, bpp));
      for (int x = 0; x < w; ++x) {
        const uint32_t p = in[x] & 0xFFFFFF;
        if (bpp == 8)
          dst[x] = static_cast<uint8_t>(Nearest(colors, p));
        else if (bpp == 4)
          dst[x >> 1] |= Nearest(colors, p) << ((x & 1) ? 0 : 4);
        else if (Nearest(colors, p))
          dst[x >> 3] |= 0x80 >> (x & 7);
      }
      return;
    default:
      // Pixels left alone keep their alpha byte; drawn ones get 0, as GDI writes them.
      for (int x = 0; x < w; ++x, dst += 4) {
        const uint32_t p = in[x] & 0xFFFFFF;
        uint32_t old;
        std::memcpy(&old, dst, 4);
        // With 0x80FF0000 stored, writing 0xFF0000 leaves the word as it is, while writing
        // 0x00FF00 stores 0x0000FF00.
        const uint32_t out = (old & 0xFFFFFF) == p ? old : p;
        std::memcpy(dst, &out, 4);
      }
  }
}

// Index 0 must be black and index 1 white, so that a set bit reads back as white.
std::vector<RGBQUAD> MonoColors() { return {{0, 0, 0, 0}, {255, 255, 255, 0}}; }

// Colour tables GetDIBits hands out for 4 and 8 bpp reads of a true-colour
// bitmap: the 16 VGA colours, then (8 bpp) a 6x6x6 colour cube and a grey ramp.
std::vector<RGBQUAD> DefaultTable(int bpp) {
  static const BYTE kVga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                   {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                   {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  std::vector<RGBQUAD> t;
  // kVga lists red, green, blue, while RGBQUAD begins with blue, hence the reversed order.
  for (auto& c : kVga) t.push_back({c[2], c[1], c[0], 0});
  if (bpp == 8) {
    // The cube fills indices 16 to 231 at 16 + 36r + 6g + b, with levels 0, 51, up to 5 * 51 =
    // 255. The 24 greys after it bring the table to exactly 256 entries.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          t.push_back({static_cast<BYTE>(b * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(r * 51), 0});
    for (int i = 0; i < 24; ++i) {
      // The greys run from 8 to 8 + 23 * 10 = 238; black and white are already among the first 16.
      BYTE v = static_cast<BYTE>(8 + i * 10);
      t.push_back({v, v, v, 0});
    }
  }
  return t;
}

// Builds the colour table that follows a header; it stays empty above 8 bpp. The caller's memory
// must hold ColorCount entries, each 2 bytes for DIB_PAL_COLORS and 4 otherwise.
std::vector<RGBQUAD> TableOf(const BITMAPINFO* info, UINT usage) {
  std::vector<RGBQUAD> t;
  int n = ColorCount(info->bmiHeader);
  // The table starts after biSize bytes, not after sizeof(BITMAPINFOHEADER), so longer header
  // versions are stepped over too.
  const auto* base = reinterpret_cast<const uint8_t*>(info) + info->bmiHeader.biSize;
  for (int i = 0; i < n; ++i) {
    if (usage == DIB_PAL_COLORS) {
      // Indices into the palette: selected palettes have no effect here, so the default one.
      WORD idx;
      std::memcpy(&idx, base + i * 2, 2);
      PALETTEENTRY pe[20];
      UINT n = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, pe);
      // An index past the palette wraps round, so 25 picks entry 5 when there are 20. A palette
      // with no entries gives black instead of dividing by zero.
      PALETTEENTRY e = n ? pe[idx % n] : PALETTEENTRY{0, 0, 0, 0};
      t.push_back({e.peBlue, e.peGreen, e.peRed, 0});
    } else {
      RGBQUAD q;
      std::memcpy(&q, base + i * sizeof(RGBQUAD), sizeof q);
      t.push_back(q);
    }
  }
  return t;
}

// The pixels of one image row y (top = 0) within DIB bits of the given header.
const uint8_t* DibRowPtr(const uint8_t* bits, const BITMAPINFOHEADER& h, int y) {
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  int stride = DibStride(h.biWidth, h.biBitCount);
  // Bottom-up DIBs store the last image row first: with height 10, image row 0 is stored row 9, or
  // row 0 when the height is negative.
  int r = h.biHeight < 0 ? y : height - 1 - y;
  return bits + static_cast<size_t>(r) * stride;
}

// Sets the last error for a bad handle, so callers just return on null. The shared pointer keeps
// the bitmap alive while a caller works on it.
std::shared_ptr<GdiBitmap> LookupBitmap(HBITMAP h) {
  auto bm = LookupGdiAs<GdiBitmap>(h);
  if (!bm) SetLastError(ERROR_INVALID_HANDLE);
  return bm;
}

HBITMAP StockEmptyBitmap() {
  // CreateBitmap with no size hands out the 1x1 monochrome default bitmap.
  auto dc = CreateCompatibleDC(nullptr);
  // A new memory DC has the default bitmap selected, so the handle has to be read before the DC is
  // deleted.
  HBITMAP h = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  DeleteDC(dc);
  return h;
}
}  // namespace

// The surface goes first because a direct DIB section's surface draws straight into bits. Those
// bits come from calloc in CreateDIBSection, hence free.
GdiBitmap::~GdiBitmap() {
  if (surface) cairo_surface_destroy(surface);
  if (bitsOwned) std::free(bits);
}

int GdiBitmap::GetObjectData(int cb, void* buf) const {
  BITMAP b{};
  b.bmType = 0;
  b.bmWidth = width;
  b.bmHeight = height;
  b.bmPlanes = 1;
  b.bmBitsPixel = static_cast<WORD>(bpp);
  b.bmWidthBytes = dibSection ? DibStride(width, bpp) : DdbStride(width, bpp);
  b.bmBits = dibSection ? bits : nullptr;
  // A DIB section answers with the larger DIBSECTION only when the buffer can hold all of it; with
  // less room it falls through to the plain BITMAP. A null buffer asks for the size needed.
  if (dibSection && (!buf || cb >= static_cast<int>(sizeof(DIBSECTION)))) {
    if (!buf) return sizeof(DIBSECTION);
    DIBSECTION ds{};
    ds.dsBm = b;
    ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
    ds.dsBmih.biWidth = width;
    ds.dsBmih.biHeight = topDown ? -height : height;
    ds.dsBmih.biPlanes = 1;
    ds.dsBmih.biBitCount = static_cast<WORD>(bpp);
    ds.dsBmih.biCompression = BI_RGB;
    ds.dsBmih.biSizeImage = DibStride(width, bpp) * height;
    ds.dsBmih.biClrUsed = static_cast<DWORD>(colors.size());
    std::memcpy(buf, &ds, sizeof ds);
    return sizeof ds;
  }
  if (!buf) return sizeof(BITMAP);
  // A short buffer gets the leading part of the BITMAP, and a zero or negative size copies
  // nothing.
  int n = cb < static_cast<int>(sizeof b) ? cb : static_cast<int>(sizeof b);
  if (n <= 0) return 0;
  std::memcpy(buf, &b, n);
  return n;
}

// Refreshes the surface from the DIB bits, which the application can write at any time through the
// pointer it was given. It must run before the surface is read or drawn on. Direct sections skip
// it because surface and bits are the same memory.
void GdiBitmap::PullBits() {
  if (!dibSection || direct || !bits) return;
  cairo_surface_flush(surface);
  PixelView v = SurfaceView(surface);
  // This header exists only so that DibRowPtr can find rows; the sign of the height carries the
  // storage order.
  BITMAPINFOHEADER h{sizeof h, width, topDown ? -height : height, 1, static_cast<WORD>(bpp), BI_RGB};
  for (int y = 0; y < height; ++y)
    ReadDibRow(DibRowPtr(static_cast<uint8_t*>(bits), h, y), bpp, width, colors, v.Row(y));
  // Cairo must be told that the pixels changed behind its back, or it may go on using cached
  // content.
  cairo_surface_mark_dirty(surface);
}

// Carries surface pixels back to the DIB bits, so the application sees what was drawn. The surface
// is only read here, so flushing it is enough and it is not marked dirty.
void GdiBitmap::PushBits() {
  if (!dibSection || direct || !bits) return;
  cairo_surface_flush(surface);
  PixelView v = SurfaceView(surface);
  BITMAPINFOHEADER h{sizeof h, width, topDown ? -height : height, 1, static_cast<WORD>(bpp), BI_RGB};
  for (int y = 0; y < height; ++y)
    WriteDibRow(const_cast<uint8_t*>(DibRowPtr(static_cast<uint8_t*>(bits), h, y)), bpp, width, colors, v.Row(y));
}

void GdiBitmap::SnapMonochrome() {
  // Monochrome DIB sections are left out: their colours come from their own table, and PushBits
  // does the reduction to two.
  if (bpp != 1 || dibSection) return;
  cairo_surface_flush(surface);
  PixelView v = SurfaceView(surface);
  for (int y = 0; y < height; ++y) {
    uint32_t* row = v.Row(y);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      int sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      // The threshold is the middle of the 0 to 765 range: grey 128 sums to 384 and turns white,
      // grey 127 sums to 381 and turns black.
      row[x] = sum >= 384 ? 0xFFFFFF : 0;
    }
  }
  cairo_surface_mark_dirty(surface);
}

// Gives direct access to an image surface's memory; a null or other kind of surface yields the
// default view. The view owns nothing, so it must not outlive the surface, and whoever writes
// through it has to mark the surface dirty afterwards.
PixelView SurfaceView(cairo_surface_t* s) {
  PixelView v;
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return v;
  cairo_surface_flush(s);
  v.base = cairo_image_surface_get_data(s);
  v.stride = cairo_image_surface_get_stride(s);
  v.width = cairo_image_surface_get_width(s);
  v.height = cairo_image_surface_get_height(s);
  v.alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 ? 0xFF000000u : 0;
  return v;
}

// Opens a bitmap's pixels with row 0 at the top, whatever the storage order. Pair it with
// EndPixels, which carries writes back to the bits where the view is on the surface.
PixelView BeginPixels(GdiBitmap& bm) {
  if (bm.dibSection && !bm.direct && bm.bpp == 32) {
    PixelView v;
    int stride = DibStride(bm.width, 32);
    auto* b = static_cast<uint8_t*>(bm.bits);
    // For bottom-up storage the base is the last stored row and the stride is negative. At 2x3
    // pixels the stride is 8, so row 0 lies at bits + 16 and row 1 at bits + 8.
    v.base = bm.topDown ? b : b + static_cast<ptrdiff_t>(bm.height - 1) * stride;
    v.stride = bm.topDown ? stride : -stride;
    v.width = bm.width;
    v.height = bm.height;
    return v;
  }
  bm.PullBits();
  return SurfaceView(bm.surface);
}

void EndPixels(GdiBitmap& bm, bool wrote) {
  // After a pure read nothing is pushed, which spares the conversion and leaves the stored indices
  // exactly as they were.
  if (!wrote) return;
  if (bm.dibSection && !bm.direct && bm.bpp == 32) return;  // the bits are the store
  cairo_surface_mark_dirty(bm.surface);
  bm.PushBits();
}

std::shared_ptr<GdiBitmap> NewBitmap(int w, int h, int bpp) {
  auto bm = std::make_shared<GdiBitmap>();
  bm->width = w;
  bm->height = h;
  // Depth collapses to 1 or 32, and both use an RGB24 surface. A monochrome bitmap differs only in
  // its bpp mark, so code that writes to it must keep the pixels black or white itself.
  bm->bpp = bpp == 1 ? 1 : 32;
  bm->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  // On failure the shared pointer's release runs the destructor, which also destroys the failed
  // surface.
  if (cairo_surface_status(bm->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  return bm;
}

std::shared_ptr<GdiBitmap> CopyBitmap(const GdiBitmap& src) {
  auto& s = const_cast<GdiBitmap&>(src);
  // A 1 bpp DIB section is copied as 32 bpp because its two table colours need not be black and
  // white.
  auto bm = NewBitmap(src.width, src.height, src.bpp == 1 && !src.dibSection ? 1 : 32);
  if (!bm) return nullptr;
  PixelView from = BeginPixels(s);
  PixelView to = SurfaceView(bm->surface);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) to.Row(y)[x] = from.Get(x, y);
  EndPixels(s, false);
  cairo_surface_mark_dirty(bm->surface);
  return bm;
}

// A packed DIB is header, colour table and bits in one block, so the bits are found by adding up
// sizes: a 40-byte header with a full 4 bpp table puts them at 40 + 16 * 4 = 104. The block
// carries no length to check, so the caller must supply it complete.
std::shared_ptr<GdiBitmap> BitmapFromPackedDib(const void* packed, UINT usage) {
  auto* info = static_cast<const BITMAPINFO*>(packed);
  const auto& h = info->bmiHeader;
  if (!ValidHeader(h)) return nullptr;
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  auto bm = NewBitmap(h.biWidth, height, 32);
  if (!bm) return nullptr;
  std::vector<RGBQUAD> table = TableOf(info, usage);
  int tableBytes = usage == DIB_PAL_COLORS ? ColorCount(h) * 2 : ColorCount(h) * 4;
  if (h.biCompression == BI_BITFIELDS) tableBytes = 12;
  auto* bits = reinterpret_cast<const uint8_t*>(info) + h.biSize + tableBytes;
  PixelView v = SurfaceView(bm->surface);
  for (int y = 0; y < height; ++y) ReadDibRow(DibRowPtr(bits, h, y), h.biBitCount, h.biWidth, table, v.Row(y));
  cairo_surface_mark_dirty(bm->surface);
  return bm;
}

// Reads DIB rows [start, start + lines) (in storage order, as GDI counts them)
// into the bitmap's pixels. Returns the rows copied.
int WriteDibIntoBitmap(GdiBitmap& bm, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  const auto& h = info->bmiHeader;
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  std::vector<RGBQUAD> table = TableOf(info, usage);
  // The buffer is as wide as the DIB, which may be wider than the bitmap; clipping happens when
  // pixels are stored.
  std::vector<uint32_t> row(h.biWidth);
  int stride = DibStride(h.biWidth, h.biBitCount);
  PixelView v = BeginPixels(bm);
  int done = 0;
  for (UINT r = start; r < start + lines && static_cast<int>(r) < height; ++r) {
    // With a bottom-up DIB of height 10 and start = 2, the first row supplied lands on image row
    // 7.
    int y = h.biHeight < 0 ? static_cast<int>(r) : height - 1 - static_cast<int>(r);
    // bits points at row start, not at row 0 of the whole image, so the offset counts from start.
    ReadDibRow(static_cast<const uint8_t*>(bits) + static_cast<size_t>(r - start) * stride, h.biBitCount, h.biWidth,
               table, row.data());
    // Rows below the bitmap's edge are dropped but still counted in the result.
    if (y < bm.height) {
      for (int x = 0; x < h.biWidth && x < bm.width; ++x) {
        uint32_t p = row[x];
        // Device-dependent monochrome bitmaps must hold pure black or white, so the threshold of
        // SnapMonochrome is applied here too.
        if (bm.bpp == 1 && !bm.dibSection) {
          int sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
          p = sum >= 384 ? 0xFFFFFF : 0;
        }
        v.Row(y)[x] = p;
      }
    }
    ++done;
  }
  EndPixels(bm, true);
  return done;
}

}  // namespace zwin

using namespace zwin;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32 && bitsPerPixel != 24 &&
                                                 bitsPerPixel != 16 && bitsPerPixel != 8 && bitsPerPixel != 4)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // This comes before the depth restriction below, so an empty 8 bpp request still gets the
  // default bitmap and not an error.
  if (width == 0 || height == 0) return StockEmptyBitmap();
  if (bitsPerPixel != 1 && bitsPerPixel != 32) {
    SetLastError(ERROR_INVALID_PARAMETER);  // only the two formats devices here use
    return nullptr;
  }
  auto bm = NewBitmap(width, height, static_cast<int>(bitsPerPixel));
  if (!bm) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HBITMAP h = static_cast<HBITMAP>(AllocGdiHandle(bm));
  // The initial bits must use the 16-bit aligned rows of DdbStride. Without them the bitmap stays
  // black, as Cairo clears new image surfaces.
  if (bits) SetBitmapBits(h, DdbStride(width, bm->bpp) * height, bits);
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* b) {
  if (!b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // bmWidthBytes is not consulted: the rows behind bmBits are read with the stride CreateBitmap
  // works out.
  return CreateBitmap(b->bmWidth, b->bmHeight, b->bmPlanes, b->bmBitsPixel, b->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return nullptr;
  if (width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (width == 0 || height == 0) return StockEmptyBitmap();
  // A memory DC still holding its default bitmap is monochrome, so is the result.
  auto bm = NewBitmap(width, height, dc->bitsPixel == 1 ? 1 : 32);
  if (!bm) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return static_cast<HBITMAP>(AllocGdiHandle(bm));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bitsOut, HANDLE section, DWORD offset) {
  // Cleared first, so every failure below leaves the caller with a null pointer.
  if (bitsOut) *bitsOut = nullptr;
  // File mapping sections are refused, so the pixel store is always allocated here and offset has
  // no effect.
  if (!info || !ValidHeader(info->bmiHeader) || info->bmiHeader.biCompression != BI_RGB || section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto& h = info->bmiHeader;
  int w = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  auto bm = std::make_shared<GdiBitmap>();
  bm->width = w;
  bm->height = height;
  bm->bpp = h.biBitCount;
  bm->dibSection = true;
  bm->topDown = h.biHeight < 0;
  bm->dibStride = DibStride(w, h.biBitCount);
  bm->colors = TableOf(info, usage);
  if (h.biBitCount == 1 && bm->colors.empty()) bm->colors = MonoColors();
  size_t size = static_cast<size_t>(bm->dibStride) * height;
  bm->bits = std::calloc(size ? size : 1, 1);
  if (!bm->bits) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Set before the surface is created, so that the destructor frees the bits if that fails.
  bm->bitsOwned = true;
  // Only 32 bpp stored top first matches Cairo's RGB24 row layout, so only then can the surface
  // sit on the bits themselves. Other forms get a separate surface, kept in step by PullBits and
  // PushBits.
  if (h.biBitCount == 32 && bm->topDown) {
    bm->direct = true;
    bm->surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(bm->bits), CAIRO_FORMAT_RGB24, w,
                                                      height, bm->dibStride);
  } else {
    bm->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, height);
  }
  if (cairo_surface_status(bm->surface) != CAIRO_STATUS_SUCCESS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Zeroed bits mean index 0, which need not be black in the caller's table, so the surface has to
  // be filled from them.
  bm->PullBits();
  // The pointer goes into memory the bitmap owns, so it is valid only as long as the bitmap lives.
  if (bitsOut) *bitsOut = bm->bits;
  return static_cast<HBITMAP>(AllocGdiHandle(bm));
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header || header->biWidth <= 0 || header->biHeight == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  // The result is compatible with the DC (colour unless the DC is monochrome).
  auto dc = LookupDC(hdc);
  // Without a usable DC the header's own depth decides: 1 bpp gives a monochrome bitmap, anything
  // else colour.
  int bpp = (dc && dc->bitsPixel == 1) || (!dc && header->biBitCount == 1) ? 1 : 32;
  auto bm = NewBitmap(header->biWidth, height, bpp);
  if (!bm) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HBITMAP hb = static_cast<HBITMAP>(AllocGdiHandle(bm));
  // header gives the size of the new bitmap while info describes the supplied bits. The result of
  // the copy is not checked, so the handle is returned even when the bits are refused.
  if ((init & CBM_INIT) && bits && info) SetDIBits(hdc, hb, 0, height, bits, info, usage);
  return hb;
}

// Works in three ways: a zero biBitCount fills in the header, null bits fill in the image size and
// colour table, and otherwise rows are converted too. The first two return the bitmap's height,
// the last the number of rows written.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  auto bm = LookupBitmap(bitmap);
  if (!bm || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
    if (bm) SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& h = info->bmiHeader;
  if (h.biBitCount == 0) {
    // Size query: describe the bitmap as it is.
    h.biWidth = bm->width;
    h.biHeight = bm->topDown ? -bm->height : bm->height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bm->bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = DibStride(bm->width, bm->bpp) * bm->height;
    h.biClrUsed = 0;
    return bm->height;
  }
  if (!ValidHeader(h) || h.biCompression != BI_RGB) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  int stride = DibStride(h.biWidth, h.biBitCount);
  h.biSizeImage = stride * height;
  std::vector<RGBQUAD> table;
  if (h.biBitCount <= 8) {
    // A DIB section read at its own depth hands out its own colours, so pixels match their entries
    // exactly.
    if (bm->dibSection && bm->bpp == h.biBitCount) table = bm->colors;
    else if (h.biBitCount == 1) table = MonoColors();
    else table = DefaultTable(h.biBitCount);
    // Padded to full size with black because the copy below writes the whole table: bmiColors
    // needs room for 256 entries, or 1024 bytes, at 8 bpp.
    table.resize(1 << h.biBitCount);
    if (usage == DIB_RGB_COLORS) std::memcpy(info->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
  }
  if (!bits) return bm->height;
  PixelView v = BeginPixels(*bm);
  std::vector<uint32_t> row(h.biWidth);
  int done = 0;
  for (UINT r = start; r < start + lines && static_cast<int>(r) < height; ++r) {
    int y = h.biHeight < 0 ? static_cast<int>(r) : height - 1 - static_cast<int>(r);
    // The bitmap's part of the row, then black beyond its edge.
    const int inside = y < bm->height ? std::min(h.biWidth, bm->width) : 0;
    if (inside > 0) {
      const uint32_t* from = v.Row(y);
      for (int x = 0; x < inside; ++x) row[x] = from[x] & 0xFFFFFF;
    }
    // The row buffer is reused, so without this fill the previous row's pixels would show beyond
    // the edge.
    std::fill(row.begin() + std::max(inside, 0), row.end(), 0u);
    WriteDibRow(static_cast<uint8_t*>(bits) + static_cast<size_t>(r - start) * stride, h.biBitCount, h.biWidth,
                table, row.data());
    ++done;
  }
  EndPixels(*bm, false);
  return done;
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  auto bm = LookupBitmap(bitmap);
  if (!bm) return 0;
  if (!bits || !info || !ValidHeader(info->bmiHeader) || info->bmiHeader.biCompression != BI_RGB) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return WriteDibIntoBitmap(*bm, start, lines, bits, info, usage);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG cb, LPVOID bits) {
  auto bm = LookupBitmap(bitmap);
  if (!bm) return 0;
  // Anything but 1 bpp is handed out as 32 bpp, including DIB sections of 4, 8 or 24 bpp.
  int bpp = bm->bpp == 1 ? 1 : 32;
  int stride = DdbStride(bm->width, bpp);
  LONG total = stride * bm->height;
  if (!bits) return total;
  LONG n = cb < total ? cb : total;
  std::vector<uint8_t> out(total, 0);
  PixelView v = BeginPixels(*bm);
  const bool whole = !bm->setPixels.empty();
  for (int y = 0; y < bm->height; ++y) {
    uint8_t* row = out.data() + static_cast<size_t>(y) * stride;
    for (int x = 0; x < bm->width; ++x) {
      uint32_t p = v.Get(x, y);
      if (bpp == 1) {
        if (p) row[x >> 3] |= 0x80 >> (x & 7);
      } else {
        if (whole) {
          uint32_t set = bm->setPixels[static_cast<size_t>(y) * bm->width + x];
          // The surface keeps colour only, so the top byte comes from what SetBitmapBits saved,
          // and only while the colour is unchanged. If 0x80112233 was set and the pixel is still
          // 0x112233, the full value returns; once drawn over, the saved one is ignored.
          if ((set & 0xFFFFFF) == p) p = set;
        }
        std::memcpy(row + x * 4, &p, 4);
      }
    }
  }
  EndPixels(*bm, false);
  std::memcpy(bits, out.data(), n);
  return n;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD cb, const void* bits) {
  auto bm = LookupBitmap(bitmap);
  if (!bm) return 0;
  if (!bits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int bpp = bm->bpp == 1 ? 1 : 32;
  int stride = DdbStride(bm->width, bpp);
  DWORD total = static_cast<DWORD>(stride) * bm->height;
  DWORD n = cb < total ? cb : total;
  const auto* in = static_cast<const uint8_t*>(bits);
  // DIB sections are excluded, as setPixels serves only bitmaps without bits of their own.
  const bool keepTop = bpp == 32 && !bm->dibSection;
  if (keepTop) bm->setPixels.resize(static_cast<size_t>(bm->width) * bm->height);
  PixelView v = BeginPixels(*bm);
  for (int y = 0; y < bm->height; ++y) {
    for (int x = 0; x < bm->width; ++x) {
      size_t off = static_cast<size_t>(y) * stride + (bpp == 1 ? (x >> 3) : x * 4);
      // A pixel is written only if all its bytes were supplied: with n = 6 at 32 bpp, pixel 0 ends
      // at byte 4 and is set, pixel 1 would end at 8 and keeps its old value.
      if (off + (bpp == 1 ? 1 : 4) > n) continue;
      uint32_t p;
      if (bpp == 1) {
        p = (in[off] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
      } else {
        std::memcpy(&p, in + off, 4);
        if (keepTop) bm->setPixels[static_cast<size_t>(y) * bm->width + x] = p;
        p &= 0xFFFFFF;
      }
      v.Row(y)[x] = p;
    }
  }
  EndPixels(*bm, true);
  return static_cast<LONG>(n);
}

// The dimension is a pair of numbers kept for the application; it is separate from width and
// height and affects no pixels.
BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size) {
  auto bm = LookupBitmap(bitmap);
  if (!bm || !size) return FALSE;
  *size = bm->dimension;
  return TRUE;
}

BOOL SetBitmapDimensionEx(HBITMAP bitmap, int w, int h, LPSIZE old) {
  auto bm = LookupBitmap(bitmap);
  if (!bm) return FALSE;
  // The old value has to be handed out before the next line overwrites it.
  if (old) *old = bm->dimension;
  bm->dimension = {w, h};
  return TRUE;
}
