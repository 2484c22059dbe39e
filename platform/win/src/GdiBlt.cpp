// Block transfers: BitBlt/StretchBlt with ternary raster operations, MaskBlt,
// TransparentBlt, AlphaBlend, and DIBs drawn straight to a device.
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "GdiRender.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"

namespace zwin {
// Copies pixels between device contexts, and from DIBs to a device, through a shared per-pixel
// stretch loop. The public calls look up their DCs, map logical corners to device pixels and put
// the source into a SourceCopy already converted to the destination's colours. ForEachPixel then
// walks the clipped destination and hands each pixel its nearest source position, where a lambda
// applies the raster operation, colour key or blend. Source copies are finished before the
// destination's PixelScope opens, so a blit within one surface reads unchanged pixels. Plain
// same-size copies between two different colour surfaces skip the copy and go row by row.
int WriteDibIntoBitmap(GdiBitmap& bm, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
}

using namespace zwin;

namespace {
// A copy of the source rectangle, taken first so overlapping blits read the old pixels.
struct SourceCopy {
  int x0 = 0, y0 = 0, w = 0, h = 0;  // source device rectangle
  std::vector<uint32_t> px;          // converted to the destination's colours; bit 31 = outside
  // Parallel to px, one byte per pixel. TakeSource fills it only when keepAlpha is set, so other
  // copies leave it empty and it must not be indexed there.
  std::vector<uint8_t> alpha;
  // Takes source device coordinates, not offsets into the copy. On false, *p is left as it was and
  // the callers leave the destination pixel alone, which is how source areas outside the surface
  // draw nothing.
  bool Get(int x, int y, uint32_t* p) const {
    if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return false;
    uint32_t v = px[(y - y0) * w + (x - x0)];
    if (v & 0x80000000u) return false;
    *p = v;
    return true;
  }
};

// Asks the selected bitmap rather than bitsPixel, and a 1-bpp DIB section does not count, because
// it keeps its own colour table and must not be recoloured from the DC's text and background
// colours.
bool IsMonoDDB(GdiDC& dc) {
  if (dc.kind != DCKind::Memory) return false;
  auto bm = LookupGdiAs<GdiBitmap>(dc.st.bitmap);
  return bm && bm->bpp == 1 && !bm->dibSection;
}

// Reads src's device rectangle; colours are converted as GDI does between
// monochrome and colour: mono -> colour uses the destination's text (0) and
// background (1) colours; colour -> mono gives 1 where the source matches its background colour.
SourceCopy TakeSource(GdiDC& src, int x, int y, int w, int h, GdiDC& dst, bool keepAlpha = false) {
  SourceCopy c;
  // Only the part inside the source surface can be read.
  if (src.surface && cairo_surface_get_type(src.surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    long long sw = cairo_image_surface_get_width(src.surface), sh = cairo_image_surface_get_height(src.surface);
    // Surface column = device x + originX, so the readable device range starts at -originX. With
    // origin 0, x = -5, w = 20 and a surface 10 wide, l = 0 and r = min(15, 10) = 10, leaving 10
    // columns. The sums are done in 64 bits so that x + w cannot overflow an int.
    long long l = std::max<long long>(x, -src.originX), t = std::max<long long>(y, -src.originY);
    long long r = std::min<long long>(static_cast<long long>(x) + w, sw - src.originX);
    long long b = std::min<long long>(static_cast<long long>(y) + h, sh - src.originY);
    // An empty overlap returns a copy of size 0 by 0, for which Get fails at every position.
    if (r <= l || b <= t) return c;
    x = static_cast<int>(l);
    y = static_cast<int>(t);
    w = static_cast<int>(r - l);
    h = static_cast<int>(b - t);
  } else {
    return c;
  }
  c.x0 = x;
  c.y0 = y;
  c.w = w;
  c.h = h;
  // Pixels start marked as outside, and the loop below clears the mark by storing 24-bit colours.
  // If the source pixels cannot be opened, the whole copy stays marked and nothing is drawn from
  // it.
  c.px.assign(static_cast<size_t>(w) * h, 0x80000000u);
  if (keepAlpha) c.alpha.assign(c.px.size(), 255);
  bool srcMono = IsMonoDDB(src), dstMono = dst.bitsPixel == 1;
  uint32_t fg = ToPixel(ResolveColor(dst, dst.st.textColor)), bg = ToPixel(ResolveColor(dst, dst.st.bkColor));
  // The match against the background is made on the source's unresolved 24-bit colour, with the
  // palette flag byte masked off, because p is also bare RGB.
  uint32_t srcBk = ToPixel(src.st.bkColor & 0xFFFFFF);
  bool srcAlpha = false;
  if (src.kind == DCKind::Memory) {
    auto bm = LookupGdiAs<GdiBitmap>(src.st.bitmap);
    // Only a 32-bit DIB section has a meaningful top byte. Other sources are treated as opaque, so
    // whatever their fourth byte holds cannot make them vanish in AlphaBlend.
    srcAlpha = bm && bm->dibSection && bm->bpp == 32;
  }
  PixelScope ps(src, false);
  if (!ps.ok()) return c;
  for (int yy = 0; yy < h; ++yy) {
    int sy = y + yy + src.originY;
    if (sy < 0 || sy >= ps.view.height) continue;
    const uint32_t* row = ps.view.Row(sy);
    for (int xx = 0; xx < w; ++xx) {
      int sx = x + xx + src.originX;
      if (sx < 0 || sx >= ps.view.width) continue;
      uint32_t raw = row[sx];
      uint32_t p = raw & 0xFFFFFF;
      // When both sides are monochrome, or neither is, the pixel passes through unchanged.
      // TransparentBlt relies on this by naming the source as its own destination to get raw
      // pixels.
      if (srcMono && !dstMono) p = p ? bg : fg;
      else if (!srcMono && dstMono) p = p == srcBk ? 0xFFFFFF : 0;
      c.px[yy * w + xx] = p;
      if (keepAlpha) c.alpha[yy * w + xx] = srcAlpha ? static_cast<uint8_t>(raw >> 24) : 255;
    }
  }
  return c;
}

// The operation's index byte is a truth table, and the source matters if swapping its bit changes
// a result. For SRCCOPY, 0xCC ^ 0x33 = 0xFF, and & 0x33 is nonzero. For PATCOPY, 0xF0 ^ 0x3C =
// 0xCC, and & 0x33 is 0. Bits above the index byte fall outside the mask.
bool RopUsesSource(DWORD rop) { return ((((rop >> 16) >> 2) ^ (rop >> 16)) & 0x33) != 0; }
// The same test for the pattern bit, four places apart: PATCOPY gives 0xF0 ^ 0x0F = 0xFF, masked
// to 0x0F, while SRCCOPY gives 0xCC ^ 0x0C = 0xC0, masked to 0.
bool RopUsesPattern(DWORD rop) { return ((((rop >> 16) >> 4) ^ (rop >> 16)) & 0x0F) != 0; }

struct Geometry {
  RECT dst;           // device, possibly mirrored (right < left)
  int sx, sy, sw, sh;  // source device rectangle (sw/sh may be negative = mirrored)
};

// Runs the per-pixel loop of a stretch: dst pixel -> nearest source pixel.
template <class F>
void ForEachPixel(GdiDC& dst, PixelScope& ps, const RECT& d0, int sx, int sy, int sw, int sh, F&& f) {
  // Mirrored rectangles are put in order first and the mirroring is remembered as a flag, so the
  // clipping below works with left < right and top < bottom.
  RECT d = d0;
  bool flipX = d.right < d.left, flipY = d.bottom < d.top;
  if (flipX) std::swap(d.left, d.right);
  if (flipY) std::swap(d.top, d.bottom);
  int dw = d.right - d.left, dh = d.bottom - d.top;
  // Guards the divisions by dw and dh below.
  if (dw == 0 || dh == 0) return;
  // A negative source extent toggles the flag instead of setting it, so mirroring both source and
  // destination cancels out. sx = 8 with sw = -8 becomes sx = 0, sw = 8, the same pixels read from
  // the other end.
  if (sw < 0) {
    flipX = !flipX;
    sx += sw;
    sw = -sw;
  }
  if (sh < 0) {
    flipY = !flipY;
    sy += sh;
    sh = -sh;
  }
  for (int i = 0, n = cairo_region_num_rectangles(ps.clip); i < n; ++i) {
    cairo_rectangle_int_t rc;
    cairo_region_get_rectangle(ps.clip, i, &rc);
    // Clip rectangles are in surface pixels while d is in device pixels, hence the origin added
    // here and taken off again in rx and ry. f gets x and y as surface positions, but srcX and
    // srcY as source device positions.
    int xa = std::max(rc.x, d.left + dst.originX), xb = std::min(rc.x + rc.width, d.right + dst.originX);
    int ya = std::max(rc.y, d.top + dst.originY), yb = std::min(rc.y + rc.height, d.bottom + dst.originY);
    for (int y = ya; y < yb; ++y) {
      int ry = y - dst.originY - d.top;
      if (flipY) ry = dh - 1 - ry;
      // The scale is taken from the unclipped height, so a partly clipped blit picks the same
      // source rows as a full one. With sh = 8 and dh = 4, ry = 3 reads row 6. The 64-bit product
      // keeps large sizes from overflowing.
      int srcY = sy + static_cast<int>((static_cast<long long>(ry) * sh) / dh);
      uint32_t* row = ps.view.Row(y);
      for (int x = xa; x < xb; ++x) {
        int rx = x - dst.originX - d.left;
        if (flipX) rx = dw - 1 - rx;
        int srcX = sx + static_cast<int>((static_cast<long long>(rx) * sw) / dw);
        f(x, y, row[x], srcX, srcY);
      }
    }
  }
}

// SRCCOPY at the same size between two colour surfaces: rows are copied as they are
// (what the per-pixel path computes for this case, without the source copy).
bool CanCopyUnscaled(GdiDC& dst, GdiDC& src, const RECT& d, int sw, int sh) {
  // Different surfaces are required because CopyUnscaled reads and writes directly, with no copy
  // to protect overlapping rows. Monochrome on either side needs colour conversion, and mirrored
  // extents need the flips of ForEachPixel, so both take the slower path.
  return sw > 0 && sh > 0 && sw == d.right - d.left && sh == d.bottom - d.top && src.surface &&
         src.surface != dst.surface && cairo_surface_get_type(src.surface) == CAIRO_SURFACE_TYPE_IMAGE &&
         !IsMonoDDB(src) && dst.bitsPixel != 1;
}

// One row of pixels with the destination's alpha, four at a time where the
// processor can: a full window's repaint copies millions of them.
void CopyRowWithAlpha(uint32_t* out, const uint32_t* in, int n, uint32_t alpha) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF), a = _mm_set1_epi32(static_cast<int>(alpha));
  // Unaligned loads and stores are used because a clipped row can begin at any pixel. A row of 15
  // is done as 8, then 4, then 3 in the scalar loop, so nothing past n is read or written.
  for (; i + 8 <= n; i += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_and_si128(p, rgb), a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_or_si128(_mm_and_si128(q, rgb), a));
  }
  for (; i + 4 <= n; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_and_si128(p, rgb), a));
  }
#endif
  // Finishes the last pixels after the vector loops, and does the whole row where SSE2 is not
  // available.
  for (; i < n; ++i) out[i] = (in[i] & 0xFFFFFF) | alpha;
}

void CopyUnscaled(GdiDC& dst, GdiDC& src, const RECT& d, int sx, int sy) {
  PixelScope from(src, false);
  if (!from.ok()) return;
  PixelScope to(dst);
  if (!to.ok()) return;
  const uint32_t alpha = to.view.alpha;
  // Source surface column/row = destination surface column/row + shift.
  const int dx = sx + src.originX - d.left - dst.originX, dy = sy + src.originY - d.top - dst.originY;
  for (int i = 0, n = cairo_region_num_rectangles(to.clip); i < n; ++i) {
    cairo_rectangle_int_t rc;
    cairo_region_get_rectangle(to.clip, i, &rc);
    // Besides the clip and the target rectangle, the range is limited so that x + dx stays within
    // the source's columns. With dx = -115, columns below 115 are skipped, as they would read left
    // of column 0. Destination pixels with no source keep their old value.
    int xa = std::max({rc.x, d.left + dst.originX, -dx}), xb = std::min({rc.x + rc.width, d.right + dst.originX, from.view.width - dx});
    int ya = std::max({rc.y, d.top + dst.originY, -dy}), yb = std::min({rc.y + rc.height, d.bottom + dst.originY, from.view.height - dy});
    if (xa >= xb) continue;
    // Row pointers stepped by the strides: a strip repaint copies a thousand short rows.
    uint32_t* out = to.view.Row(ya) + xa;
    const uint32_t* in = from.view.Row(ya + dy) + dx + xa;
    // The strides are in bytes, while the row pointers step in 32-bit pixels.
    const ptrdiff_t outStep = to.view.stride / static_cast<ptrdiff_t>(sizeof(uint32_t));
    const ptrdiff_t inStep = from.view.stride / static_cast<ptrdiff_t>(sizeof(uint32_t));
    for (int yy = ya; yy < yb; ++yy, out += outStep, in += inStep) CopyRowWithAlpha(out, in, xb - xa, alpha);

  }
}

// With given set, xs to hs are already positions in that copy and are not mapped through any
// source DC; this is how DIBs are drawn. Otherwise they are logical coordinates of src. It returns
// false only when the operation needs a source and there is none.
bool DoStretch(GdiDC& dst, GdiDC* src, int x, int y, int w, int h, int xs, int ys, int ws, int hs, DWORD rop,
               const SourceCopy* given = nullptr) {
  bool useSrc = RopUsesSource(rop);
  if (useSrc && !src && !given) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  // Both corners are mapped, rather than one corner and a size, so scaling and axis direction come
  // out of the difference. A flipped axis simply gives right < left or bottom < top, which
  // ForEachPixel handles.
  POINT a = LogicalToDevice(dst.st, x, y), b = LogicalToDevice(dst.st, x + w, y + h);
  RECT d{a.x, a.y, b.x, b.y};
  int sx = xs, sy = ys, sw = ws, sh = hs;
  if (src && !given) {
    POINT sa = LogicalToDevice(src->st, xs, ys), sb = LogicalToDevice(src->st, xs + ws, ys + hs);
    sx = sa.x;
    sy = sa.y;
    sw = sb.x - sa.x;
    sh = sb.y - sa.y;
  }
  if (rop == SRCCOPY && src && !given && CanCopyUnscaled(dst, *src, d, sw, sh)) {
    CopyUnscaled(dst, *src, d, sx, sy);
    return true;
  }
  SourceCopy copy;
  const SourceCopy* s = given;
  if (useSrc && !given) {
    // TakeSource wants a top-left corner and positive sizes. sx = 10 with sw = -4 is read from cx
    // = 6, 4 wide, and ForEachPixel later normalises the signed values to the same rectangle.
    int cx = sw < 0 ? sx + sw : sx, cy = sh < 0 ? sy + sh : sy;
    copy = TakeSource(*src, cx, cy, std::abs(sw), std::abs(sh), dst);
    s = &copy;
  }
  Paint pat = RopUsesPattern(rop) ? BrushPaint(dst, nullptr) : Paint{};
  PixelScope ps(dst);
  // A destination without reachable pixels counts as drawn, so the caller sees success.
  if (!ps.ok()) return true;
  uint32_t alpha = ps.view.alpha;
  // HALFTONE shrinks by averaging each pixel's block of source pixels, so a
  // one-pixel line stays visible where the nearest pixel would skip it.
  const int bw = std::abs(d.right - d.left), bh = std::abs(d.bottom - d.top);
  // Whole source pixels per destination pixel: 100 columns into 30 gives 3. Enlarging gives 0,
  // which the loops raise to 1, so an image can shrink on one axis and grow on the other. Only
  // SRCCOPY averages, since mixing colours before another raster operation would change its
  // bitwise result.
  const int blockX = dst.st.stretchMode == HALFTONE && bw > 0 ? std::abs(sw) / bw : 1;
  const int blockY = dst.st.stretchMode == HALFTONE && bh > 0 ? std::abs(sh) / bh : 1;
  const bool average = useSrc && rop == SRCCOPY && dst.bitsPixel != 1 && (blockX > 1 || blockY > 1);
  ForEachPixel(dst, ps, d, sx, sy, sw, sh, [&](int px, int py, uint32_t& out, int srcX, int srcY) {
    uint32_t sp = 0, pp = 0;
    if (average) {
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int j = 0; j < std::max(1, blockY); ++j)
        for (int i = 0; i < std::max(1, blockX); ++i)
          if (s->Get(srcX + i, srcY + j, &sp)) {
            r += (sp >> 16) & 0xFF;
            g += (sp >> 8) & 0xFF;
            b += sp & 0xFF;
            ++n;
          }
      // n counts only the samples that exist, so a block hanging over the source's edge is
      // averaged over its real pixels, and a block wholly outside leaves the destination alone
      // instead of dividing by zero.
      if (!n) return;
      out = ((r / n) << 16 | (g / n) << 8 | (b / n)) | alpha;
      return;
    }
    if (useSrc && !s->Get(srcX, srcY, &sp)) return;
    if (RopUsesPattern(rop) && !pat.At(px, py, &pp)) return;
    // The operation works on bare RGB, because an inverting one would otherwise flip the alpha
    // byte too. The view's alpha bits are put back afterwards.
    out = Rop3(rop, pp, sp, out & 0xFFFFFF) | alpha;
  });
  return true;
}

// The callers hold the returned shared_ptr for the whole call, which keeps the DC object alive
// while its surface is in use.
std::shared_ptr<GdiDC> DCOf(HDC hdc) {
  auto dc = LookupDC(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

// A DIB (bits + header) as a source copy in image coordinates (top row = 0).
bool DibSource(const void* bits, const BITMAPINFO* info, UINT usage, GdiDC& dst, SourceCopy* out, int* height) {
  // Rejects a null pointer, an empty width or a zero height before the header is used for sizes. A
  // negative height is valid and means the rows are stored top-down.
  if (!bits || !info || info->bmiHeader.biWidth <= 0 || info->bmiHeader.biHeight == 0) return false;
  int w = info->bmiHeader.biWidth;
  int h = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  auto bm = NewBitmap(w, h, 32);
  if (!bm) return false;
  if (WriteDibIntoBitmap(*bm, 0, h, bits, info, usage) <= 0) return false;
  PixelView v = BeginPixels(*bm);
  out->x0 = 0;
  out->y0 = 0;
  out->w = w;
  out->h = h;
  out->px.resize(static_cast<size_t>(w) * h);
  bool dstMono = dst.bitsPixel == 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = v.Get(x, y);
      // On a monochrome destination the colours are resolved here, once per image pixel, because
      // DoStretch uses a given copy as it stands.
      if (dstMono) p = ToPixel(ResolveColor(dst, FromPixel(p)));
      out->px[y * w + x] = p;
    }
  *height = h;
  return true;
}
}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, DWORD rop) {
  auto d = DCOf(dest);
  if (!d) return FALSE;
  std::shared_ptr<GdiDC> s;
  // The source DC is looked up only if the operation reads it, so a pattern fill such as PATCOPY
  // works with a null src.
  if (RopUsesSource(rop)) {
    s = DCOf(src);
    if (!s) return FALSE;
  }
  return DoStretch(*d, s.get(), x, y, w, h, xSrc, ySrc, w, h, rop & 0x00FFFFFF) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop) {
  auto d = DCOf(dest);
  if (!d) return FALSE;
  std::shared_ptr<GdiDC> s;
  if (RopUsesSource(rop)) {
    s = DCOf(src);
    if (!s) return FALSE;
  }
  // Differs from BitBlt only in passing the source's own size. Equal device sizes can still take
  // the direct row copy in DoStretch.
  return DoStretch(*d, s.get(), x, y, w, h, xSrc, ySrc, wSrc, hSrc, rop & 0x00FFFFFF) ? TRUE : FALSE;
}

BOOL MaskBlt(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, HBITMAP mask, int xMask, int yMask,
             DWORD rop) {
  auto d = DCOf(dest);
  if (!d) return FALSE;
  // Without a mask every pixel uses the foreground operation, so the background one in the top
  // byte is dropped.
  if (!mask) return BitBlt(dest, x, y, w, h, src, xSrc, ySrc, rop & 0x00FFFFFF);
  auto mb = LookupGdiAs<GdiBitmap>(mask);
  if (!mb || mb->bpp != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD fore = rop & 0x00FFFFFF;
  // The background operation's index sits in the top byte and is moved down to where Rop3 and the
  // tests expect it. For 0xAACC0020, fore is 0x00CC0020 (copy the source) and back is 0x00AA0000
  // (keep the destination).
  DWORD back = ((rop >> 8) & 0x00FF0000);
  std::shared_ptr<GdiDC> s;
  if (RopUsesSource(fore) || RopUsesSource(back)) {
    s = DCOf(src);
    if (!s) return FALSE;
  }
  POINT a = LogicalToDevice(d->st, x, y), b = LogicalToDevice(d->st, x + w, y + h);
  RECT dr{a.x, a.y, b.x, b.y};
  int sx = xSrc, sy = ySrc;
  SourceCopy copy;
  if (s) {
    POINT sa = LogicalToDevice(s->st, xSrc, ySrc);
    sx = sa.x;
    sy = sa.y;
    // There is no stretching here: the source size is the destination's device size, and the same
    // extents go to ForEachPixel, so pixels map one to one.
    copy = TakeSource(*s, sx, sy, std::abs(b.x - a.x), std::abs(b.y - a.y), *d);
  }
  // The mask is unpacked to one byte per pixel and closed again before the destination is opened,
  // so the loop below does not touch the mask bitmap's pixels.
  std::vector<uint8_t> bits(static_cast<size_t>(mb->width) * mb->height);
  {
    PixelView mv = BeginPixels(*mb);
    for (int yy = 0; yy < mb->height; ++yy)
      for (int xx = 0; xx < mb->width; ++xx) bits[yy * mb->width + xx] = mv.Get(xx, yy) ? 1 : 0;
    EndPixels(*mb, false);
  }
  Paint pat = BrushPaint(*d, nullptr);
  PixelScope ps(*d);
  if (!ps.ok()) return TRUE;
  uint32_t alpha = ps.view.alpha;
  ForEachPixel(*d, ps, dr, sx, sy, b.x - a.x, b.y - a.y, [&](int px, int py, uint32_t& out, int srcX, int srcY) {
    // The mask moves with the source offset: with xMask = 8 and sx = 10, source column 15 tests
    // mask column 13. Positions outside the mask count as 0 and get the background operation.
    int mx = xMask + (srcX - sx), my = yMask + (srcY - sy);
    bool fg = mx >= 0 && my >= 0 && mx < mb->width && my < mb->height && bits[my * mb->width + mx];
    DWORD r = fg ? fore : back;
    uint32_t sp = 0, pp = 0;
    // Tested per pixel, because one operation may need the source or brush and the other not. A
    // missing source then blocks only the pixels whose own operation reads it.
    if (RopUsesSource(r) && !copy.Get(srcX, srcY, &sp)) return;
    if (RopUsesPattern(r) && !pat.At(px, py, &pp)) return;
    out = Rop3(r, pp, sp, out & 0xFFFFFF) | alpha;
  });
  return TRUE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                    UINT transparent) {
  auto d = DCOf(dest);
  auto s = DCOf(src);
  if (!d || !s) return FALSE;
  if (w < 0 || h < 0 || wSrc < 0 || hSrc < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  POINT a = LogicalToDevice(d->st, x, y), b = LogicalToDevice(d->st, x + w, y + h);
  POINT sa = LogicalToDevice(s->st, xSrc, ySrc), sb = LogicalToDevice(s->st, xSrc + wSrc, ySrc + hSrc);
  // The transparent colour is compared with the source's own pixels.
  SourceCopy raw = TakeSource(*s, sa.x, sa.y, sb.x - sa.x, sb.y - sa.y, *s);
  // A second copy of the same rectangle, in the destination's colours. Comparing the key with this
  // one could fail or match wrongly, since conversion to monochrome leaves only two colours.
  SourceCopy conv = TakeSource(*s, sa.x, sa.y, sb.x - sa.x, sb.y - sa.y, *d);
  uint32_t key = ToPixel(ResolveColor(*s, transparent));
  PixelScope ps(*d);
  if (!ps.ok()) return TRUE;
  uint32_t alpha = ps.view.alpha;
  ForEachPixel(*d, ps, {a.x, a.y, b.x, b.y}, sa.x, sa.y, sb.x - sa.x, sb.y - sa.y,
               [&](int, int, uint32_t& out, int srcX, int srcY) {
                 uint32_t k, p;
                 // Pixels equal to the key, or outside the source, return before out is written,
                 // which is what makes them transparent.
                 if (!raw.Get(srcX, srcY, &k) || k == key || !conv.Get(srcX, srcY, &p)) return;
                 out = p | alpha;
               });
  return TRUE;
}

BOOL AlphaBlend(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                BLENDFUNCTION blend) {
  auto d = DCOf(dest);
  auto s = DCOf(src);
  if (!d || !s) return FALSE;
  if (w < 0 || h < 0 || wSrc < 0 || hSrc < 0 || blend.BlendOp != AC_SRC_OVER) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  POINT a = LogicalToDevice(d->st, x, y), b = LogicalToDevice(d->st, x + w, y + h);
  POINT sa = LogicalToDevice(s->st, xSrc, ySrc), sb = LogicalToDevice(s->st, xSrc + wSrc, ySrc + hSrc);
  // The source rectangle must lie inside the source surface, as Windows insists.
  if (s->surface && cairo_surface_get_type(s->surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    int sw = cairo_image_surface_get_width(s->surface), sh = cairo_image_surface_get_height(s->surface);
    // The right and bottom edges are exclusive, so a rectangle ending exactly at the surface's
    // width or height passes.
    if (sa.x + s->originX < 0 || sa.y + s->originY < 0 || sb.x + s->originX > sw || sb.y + s->originY > sh) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  SourceCopy copy = TakeSource(*s, sa.x, sa.y, sb.x - sa.x, sb.y - sa.y, *d, true);
  unsigned sca = blend.SourceConstantAlpha;
  bool perPixel = blend.AlphaFormat & AC_SRC_ALPHA;
  PixelScope ps(*d);
  if (!ps.ok()) return TRUE;
  uint32_t forced = ps.view.alpha;
  ForEachPixel(*d, ps, {a.x, a.y, b.x, b.y}, sa.x, sa.y, sb.x - sa.x, sb.y - sa.y,
               [&](int, int, uint32_t& out, int srcX, int srcY) {
                 uint32_t sp;
                 if (!copy.Get(srcX, srcY, &sp)) return;
                 // The index needs no check of its own, because Get has just succeeded for this
                 // position and alpha has the same layout as px.
                 unsigned srcA = perPixel ? copy.alpha[(srcY - copy.y0) * copy.w + (srcX - copy.x0)] : 255;
                 // Premultiplied source: dst = src * sca + dst * (1 - srcA * sca).
                 unsigned fa = srcA * sca / 255;
                 uint32_t dp = out;
                 auto ch = [&](int shift) {
                   unsigned sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                   // Per pixel, sc is already multiplied by its alpha: sc = 128, srcA = 128, sca =
                   // 255 over dc = 200 gives 128 + 200 * 127 / 255 = 227. With constant alpha
                   // only, sc = 200, sca = 128 over dc = 100 gives 38300 / 255 = 150.
                   unsigned v = perPixel ? (sc * sca) / 255 + dc * (255 - fa) / 255 : (sc * sca + dc * (255 - sca)) / 255;
                   // A source colour larger than its alpha can push the sum past 255, and without
                   // the cap it would spill into the neighbouring channel.
                   return std::min(v, 255u);
                 };
                 unsigned da = (dp >> 24) & 0xFF;
                 unsigned na = std::min(255u, fa + da * (255 - fa) / 255);
                 out = (na << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0) | forced;
               });
  return TRUE;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  auto d = DCOf(hdc);
  if (!d) return 0;
  SourceCopy copy;
  int height = 0;
  if (!DibSource(bits, info, usage, *d, &copy, &height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Bottom-up DIBs count the source y from their bottom row.
  int sy = info->bmiHeader.biHeight > 0 ? height - ySrc - hSrc : ySrc;
  // The copy's rows run from the top, so a bottom-up DIB 100 rows high with ySrc = 10 and hSrc =
  // 20 starts at row 70. The null source DC is fine because the copy is given.
  DoStretch(*d, nullptr, xDest, yDest, wDest, hDest, xSrc, sy, wSrc, hSrc, rop & 0x00FFFFFF, &copy);
  return height;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  auto d = DCOf(hdc);
  if (!d) return 0;
  if (!bits || !info || info->bmiHeader.biWidth <= 0 || info->bmiHeader.biHeight == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int fullH = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  bool bottomUp = info->bmiHeader.biHeight > 0;
  // The bits hold scans [startScan, startScan + lines) counted from the DIB's first stored row.
  int have = std::min<int>(static_cast<int>(lines), fullH - static_cast<int>(startScan));
  // No scan lies within the image, so nothing is drawn and no error is set.
  if (have <= 0) return 0;
  BITMAPINFOHEADER part = info->bmiHeader;
  // The height covers only the rows supplied, so the DIB reader does not run past the caller's
  // buffer, and its sign keeps the row order.
  part.biHeight = bottomUp ? have : -have;
  // A header for just the rows given, with the caller's colour table (only as many entries as it has).
  const auto& ih = info->bmiHeader;
  size_t colors = 0;
  // A biClrUsed of 0, or one not below the maximum, means a full table: 256 entries at 8 bits. A
  // smaller count such as 16 is taken as given, so the copy below does not read past the caller's
  // table.
  if (ih.biBitCount <= 8) colors = ih.biClrUsed && ih.biClrUsed < (1u << ih.biBitCount) ? ih.biClrUsed : (1u << ih.biBitCount);
  // With DIB_PAL_COLORS the table holds 16-bit palette indices instead of 4-byte colours.
  size_t tableBytes = colors * (usage == DIB_PAL_COLORS ? 2 : 4);
  // Must come before the copies, because writing part needs room for a full BITMAPINFOHEADER in
  // packed.
  if (ih.biSize < sizeof(BITMAPINFOHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::vector<uint8_t> packed(ih.biSize + tableBytes);
  std::memcpy(packed.data(), info, packed.size());
  // Goes after the copy of the caller's header and table, overwriting just the leading fields so
  // that the shortened height takes effect.
  std::memcpy(packed.data(), &part, sizeof part);
  SourceCopy copy;
  int height = 0;
  if (!DibSource(bits, reinterpret_cast<BITMAPINFO*>(packed.data()), usage, *d, &copy, &height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Source rows in image order: bottom-up scans start from the bottom of the image.
  int topOfPart = bottomUp ? fullH - static_cast<int>(startScan) - have : static_cast<int>(startScan);
  // Places the strip at its real rows in the full image. For 100 rows bottom-up, startScan = 20
  // and 10 lines cover rows 70 to 79. Source rows outside the strip then fail in Get, so an image
  // sent in bands draws only the band at hand.
  copy.y0 = topOfPart;
  int sy = bottomUp ? fullH - ySrc - static_cast<int>(h) : ySrc;
  DoStretch(*d, nullptr, xDest, yDest, static_cast<int>(w), static_cast<int>(h), xSrc, sy, static_cast<int>(w),
            static_cast<int>(h), SRCCOPY, &copy);
  return have;
}
