// The raster operations and the compositing of coverage masks onto pixels.
#include <algorithm>

#include "GdiRender.h"

namespace zwin {

// Decides which colour each device pixel gets and mixes it with what is there. A Paint answers the
// source colour at a pixel, a Mask, point list or span list says which pixels are touched, and the
// Composite functions join the two through Rop2. Shapes are in DC coordinates and gain the DC's
// origin on the way, while clip rectangles and Paint::At use device coordinates. A PixelScope must
// live around the compositing: it opens the pixels and the clip, and its destructor closes them.
// Pixels hold red in bits 16 to 23, COLORREF in its low byte, hence the swap here.
uint32_t ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
COLORREF FromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// R2 codes minus one are the truth table of (pen, dest): bit (P*2 + D).
uint32_t Rop2(int rop, uint32_t p, uint32_t d) {
  // Shortcuts for frequent codes; the general path below gives the same low 24 bits. Inversions
  // are masked because ~ also sets the high byte, which the compositors fill with the view's
  // alpha.
  switch (rop) {
    case R2_COPYPEN: return p;
    case R2_XORPEN: return (p ^ d) & 0xFFFFFF;
    case R2_NOT: return ~d & 0xFFFFFF;
    case R2_NOP: return d;
    default: break;
  }
  // Each set bit adds one (pen, dest) combination. R2_MERGEPEN is 15, so t is 14 (binary 1110):
  // all but the ~p & ~d term, which amounts to p | d.
  unsigned t = static_cast<unsigned>(rop - 1) & 0xF;
  uint32_t r = 0;
  if (t & 1) r |= ~p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 4) r |= p & ~d;
  if (t & 8) r |= p & d;
  return r & 0xFFFFFF;
}

// The ROP3 code's high byte is the truth table of (pattern, source, dest): bit (P*4 + S*2 + D).
uint32_t Rop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d) {
  unsigned t = (rop >> 16) & 0xFF;
  switch (t) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xAA: return d;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x66: return (s ^ d) & 0xFFFFFF;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x5A: return (p ^ d) & 0xFFFFFF;
    default: break;
  }
  // ORs together one term per set bit of t. For 0xBB the bits 0, 1, 3, 4, 5 and 7 are set; p drops
  // out and ~s | d remains.
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((t >> i) & 1)) continue;
    uint32_t a = (i & 4) ? p : ~p;
    uint32_t b = (i & 2) ? s : ~s;
    uint32_t c = (i & 1) ? d : ~d;
    r |= a & b & c;
  }
  return r & 0xFFFFFF;
}

namespace {
// Expects x and y already reduced to 0..7, the cell of the 8 by 8 pattern; y grows downwards, so x
// == y falls to the right.
bool HatchBit(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}
// C++ gives the remainder the sign of a, so pixels left of or above the brush origin would index
// before the cell: -3 % 8 is -3 and becomes 5. m must be positive.
int Mod(int a, int m) {
  int r = a % m;
  return r < 0 ? r + m : r;
}
}  // namespace

// Takes device coordinates, as orgX and orgY are. False means the pixel is to be left alone, and
// *c is then not written.
bool Paint::At(int x, int y, uint32_t* c) const {
  switch (kind) {
    case None: return false;
    case Solid: *c = color; return true;
    case Hatch:
      if (HatchBit(hatch, Mod(x - orgX, 8), Mod(y - orgY, 8))) {
        *c = color;
        return true;
      }
      if (!opaque) return false;
      *c = bk;
      return true;
    case Tile:
      *c = tile[Mod(y - orgY, th) * tw + Mod(x - orgX, tw)];
      return true;
  }
  return false;
}

Paint SolidPaint(uint32_t pixel) {
  Paint p;
  p.kind = Paint::Solid;
  p.color = pixel;
  return p;
}

// A null h stands for the brush selected in the DC. A handle that resolves to no brush gives a
// Paint as constructed.
Paint BrushPaint(GdiDC& dc, HBRUSH h) {
  HGDIOBJ handle = h ? static_cast<HGDIOBJ>(h) : dc.st.brush;
  Paint p;
  // Tested before the look-up because this brush's colour is kept in the DC state, not in a brush
  // object.
  if (IsDCBrush(handle)) return SolidPaint(ToPixel(ResolveColor(dc, dc.st.dcBrushColor)));
  auto b = LookupGdiAs<GdiBrush>(handle);
  if (!b) return p;
  p.orgX = dc.originX + dc.st.brushOrg.x;
  p.orgY = dc.originY + dc.st.brushOrg.y;
  switch (b->style) {
    case BS_SOLID: return SolidPaint(ToPixel(ResolveColor(dc, b->color)));
    case BS_HATCHED:
      p.kind = Paint::Hatch;
      p.hatch = static_cast<int>(b->hatch);
      p.color = ToPixel(ResolveColor(dc, b->color));
      p.bk = ToPixel(ResolveColor(dc, dc.st.bkColor));
      p.opaque = dc.st.bkMode == OPAQUE;
      return p;
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT: {
      // Also keeps zero sizes away from Mod, which divides by tw and th in Paint::At.
      if (!b->pattern || b->pattern->width <= 0 || b->pattern->height <= 0) return p;
      GdiBitmap& bm = *b->pattern;
      p.kind = Paint::Tile;
      p.tw = bm.width;
      p.th = bm.height;
      // The pattern is copied with its colours resolved, so At reads the Paint's own tile and the
      // bitmap's pixels can be closed again before returning.
      p.tile.resize(static_cast<size_t>(p.tw) * p.th);
      PixelView v = BeginPixels(bm);
      // A monochrome pattern takes the DC's text (0 bits) and background (1 bits) colours.
      uint32_t fg = ToPixel(ResolveColor(dc, dc.st.textColor));
      uint32_t bg = ToPixel(ResolveColor(dc, dc.st.bkColor));
      for (int y = 0; y < p.th; ++y)
        for (int x = 0; x < p.tw; ++x) {
          uint32_t px = v.Get(x, y);
          if (bm.bpp == 1) px = px ? bg : fg;
          else px = ToPixel(ResolveColor(dc, FromPixel(px)));
          p.tile[y * p.tw + x] = px;
        }
      EndPixels(bm, false);
      return p;
    }
    default: return p;
  }
}

// Negative sizes become 0, giving an empty mask. Coverage starts at 0 (leave the pixel); 1 means
// foreground, and other values mean a gap that only an opaque background fills.
void Mask::Reset(int x, int y, int width, int height) {
  x0 = x;
  y0 = y;
  w = width > 0 ? width : 0;
  h = height > 0 ? height : 0;
  v.assign(static_cast<size_t>(w) * h, 0);
}

// xb is exclusive. With x0 = 10 and w = 5, a span from 8 to 12 is cut to 10..12 and sets columns 0
// and 1. A later span overwrites an earlier one.
void Mask::Span(int y, int xa, int xb, uint8_t c) {
  if (y < y0 || y >= y0 + h) return;
  xa = std::max(xa, x0);
  xb = std::min(xb, x0 + w);
  // A span wholly outside would otherwise hand std::fill a reversed range.
  if (xa >= xb) return;
  std::fill(v.begin() + (y - y0) * w + (xa - x0), v.begin() + (y - y0) * w + (xb - x0), c);
}

// Moves the clip's extents from device to DC coordinates. For an empty clip *r is left unwritten.
bool DeviceClipBox(GdiDC& dc, RECT* r) {
  const cairo_region_t* clip = DeviceClip(dc);
  if (cairo_region_is_empty(clip)) return false;
  cairo_rectangle_int_t e;
  cairo_region_get_extents(clip, &e);
  *r = {e.x - dc.originX, e.y - dc.originY, e.x + e.width - dc.originX, e.y + e.height - dc.originY};
  return true;
}

// Sizes the mask to the clip box, cut to bounds if given, so no coverage is stored for pixels
// beyond it. False means nothing can show, and m is left as it was.
bool StartMask(GdiDC& dc, Mask& m, const RECT* bounds) {
  RECT box;
  if (!DeviceClipBox(dc, &box)) return false;
  if (bounds) {
    box.left = std::max(box.left, bounds->left);
    box.top = std::max(box.top, bounds->top);
    box.right = std::min(box.right, bounds->right);
    box.bottom = std::min(box.bottom, bounds->bottom);
    if (box.left >= box.right || box.top >= box.bottom) return false;
  }
  m.Reset(box.left, box.top, box.right - box.left, box.bottom - box.top);
  return true;
}

void Composite(PixelScope& ps, const Mask& m, const Paint& fg, int rop2, bool bkOpaque, uint32_t bkPixel) {
  if (!ps.ok() || m.Empty()) return;
  int ox = ps.dc.originX, oy = ps.dc.originY;
  // The rectangles of a cairo region do not overlap, so each pixel is mixed at most once; a second
  // R2_XORPEN would undo the first.
  for (int i = 0, n = cairo_region_num_rectangles(ps.clip); i < n; ++i) {
    cairo_rectangle_int_t rc;
    cairo_region_get_rectangle(ps.clip, i, &rc);
    // Mask edges in device space: with ox = 10, x0 = 5 and w = 40 the mask covers 15..55, and a
    // clip rectangle covering 20..50 leaves 20..50.
    int xa = std::max(rc.x, m.x0 + ox), xb = std::min(rc.x + rc.width, m.x0 + ox + m.w);
    int ya = std::max(rc.y, m.y0 + oy), yb = std::min(rc.y + rc.height, m.y0 + oy + m.h);
    // The clip may reach past the pixel buffer, so the view's size bounds the writes too.
    xa = std::max(xa, 0);
    ya = std::max(ya, 0);
    xb = std::min(xb, ps.view.width);
    yb = std::min(yb, ps.view.height);
    // A solid copy, the common fill, needs no per-pixel paint or mix.
    if (fg.kind == Paint::Solid && rop2 == R2_COPYPEN) {
      const uint32_t pen = fg.color | ps.view.alpha, gap = bkPixel | ps.view.alpha;
      for (int y = ya; y < yb; ++y) {
        uint32_t* row = ps.view.Row(y);
        const uint8_t* mrow = m.v.data() + static_cast<size_t>(y - oy - m.y0) * m.w;
        const int shift = ox + m.x0;
        for (int x = xa; x < xb; ++x) {
          const uint8_t c = mrow[x - shift];
          if (c == 1) row[x] = pen;
          else if (c && bkOpaque) row[x] = gap;
        }
      }
      continue;
    }
    for (int y = ya; y < yb; ++y) {
      uint32_t* row = ps.view.Row(y);
      const uint8_t* mrow = m.v.data() + static_cast<size_t>(y - oy - m.y0) * m.w;
      for (int x = xa; x < xb; ++x) {
        uint8_t c = mrow[x - ox - m.x0];
        if (!c) continue;
        uint32_t src;
        if (c == 1) {
          if (!fg.At(x, y, &src)) continue;
        } else {
          if (!bkOpaque) continue;
          src = bkPixel;
        }
        // The old alpha byte is kept out of the mix and the view's own is put back afterwards.
        row[x] = Rop2(rop2, src, row[x] & 0xFFFFFF) | ps.view.alpha;
      }
    }
  }
}

void CompositePoints(PixelScope& ps, const PointSink& sink, const Paint& fg, int rop2, bool bkOpaque,
                     uint32_t bkPixel) {
  if (!ps.ok() || sink.pts.empty()) return;
  int ox = ps.dc.originX, oy = ps.dc.originY;
  // With one clip rectangle the test is inlined; otherwise the region is asked for every point.
  bool simple = cairo_region_num_rectangles(ps.clip) == 1;
  cairo_rectangle_int_t box{0, 0, 0, 0};
  if (simple) cairo_region_get_rectangle(ps.clip, 0, &box);
  // Points are mixed in list order and duplicates are not removed: the same point twice under
  // R2_XORPEN restores the pixel.
  for (const auto& [p, c] : sink.pts) {
    int x = p.x + ox, y = p.y + oy;
    bool in = simple ? (x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height)
                     : cairo_region_contains_point(ps.clip, x, y);
    if (!in || x < 0 || y < 0 || x >= ps.view.width || y >= ps.view.height) continue;
    uint32_t src;
    if (c == 1) {
      if (!fg.At(x, y, &src)) continue;
    } else {
      if (!bkOpaque) continue;
      src = bkPixel;
    }
    uint32_t* px = ps.view.Row(y) + x;
    *px = Rop2(rop2, src, *px & 0xFFFFFF) | ps.view.alpha;
  }
}

// Spans have an exclusive x1 and, like bounds, are in DC coordinates. There is no gap colour here:
// where the paint answers false the pixel stays.
void CompositeSpans(PixelScope& ps, const std::vector<Span>& spans, const RECT& bounds, const Paint& fg, int rop2) {
  if (!ps.ok() || spans.empty()) return;
  const int ox = ps.dc.originX, oy = ps.dc.originY;
  const int n = cairo_region_num_rectangles(ps.clip);
  for (const Span& s : spans) {
    if (s.y < bounds.top || s.y >= bounds.bottom) continue;
    const int y = s.y + oy;
    if (y < 0 || y >= ps.view.height) continue;
    const int sa = std::max<int>(s.x0, bounds.left) + ox, sb = std::min<int>(s.x1, bounds.right) + ox;
    if (sa >= sb) continue;
    uint32_t* row = ps.view.Row(y);
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t rc;
      cairo_region_get_rectangle(ps.clip, i, &rc);
      if (y < rc.y || y >= rc.y + rc.height) continue;
      const int xa = std::max({sa, rc.x, 0}), xb = std::min({sb, rc.x + rc.width, ps.view.width});
      for (int x = xa; x < xb; ++x) {
        uint32_t src;
        if (fg.At(x, y, &src)) row[x] = Rop2(rop2, src, row[x] & 0xFFFFFF) | ps.view.alpha;
      }
    }
  }
}

// A memory DC draws on its selected bitmap, another DC on its surface if that is a cairo image.
// Otherwise view stays as constructed; clip is fetched in every case.
PixelScope::PixelScope(GdiDC& d, bool writes) : dc(d), writes_(writes) {
  if (dc.kind == DCKind::Memory) {
    bitmap_ = LookupGdiAs<GdiBitmap>(dc.st.bitmap);
    if (bitmap_) view = BeginPixels(*bitmap_);
  } else if (dc.surface && cairo_surface_get_type(dc.surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    view = SurfaceView(dc.surface);
  }
  clip = DeviceClip(dc);
}

PixelScope::~PixelScope() {
  if (bitmap_) {
    EndPixels(*bitmap_, writes_);
  } else if (view.base && writes_) {
    // Cairo must be told when pixels were changed without going through it; a read-only scope
    // skips this.
    cairo_surface_mark_dirty(dc.surface);
  }
}

}  // namespace zwin
