// Lines, shapes and fills with GDI's pixel rules: one-pixel pens are walked
// pixel by pixel (end point excluded, styles one bit per pixel), wide pens are
// stroked by cairo without antialiasing, fills exclude right and bottom edges.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <climits>
#include <deque>
#include <string>
#include <tuple>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "GdiRender.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "winuser_paint.h"
#include "zwin/GdiDC.h"
#include "zwin/GdiLines.h"

using namespace zwin;

namespace {
constexpr double kPi = 3.14159265358979323846;

// A pen already turned into device terms. The defaults describe no pen at all (null set, width 1,
// thin), so callers test null before they use the colour, and code that looks only at width treats
// a missing pen as a thin one.
struct Pen {
  bool null = true;
  uint32_t color = 0;
  int width = 1;  // device pixels
  bool thin = true;  // walked pixel by pixel
  bool inside = false;
  DWORD cap = PS_ENDCAP_ROUND, join = PS_JOIN_ROUND;
  std::vector<int> dashes;  // on/off runs in device pixels; empty = solid
};

// Resolves the DC's current pen into device pixels. An unknown handle and PS_NULL both return the
// default Pen with null still set. Widths follow the horizontal scale alone, rounded and never
// below one: width 3 at a scale of 1.5 is 4.5 and becomes 5.
Pen ResolvePen(GdiDC& dc) {
  Pen p;
  HGDIOBJ h = dc.st.pen;
  auto gp = LookupGdiAs<GdiPen>(h);
  if (!gp) return p;
  DWORD kind = gp->style & PS_STYLE_MASK;
  if (kind == PS_NULL) return p;
  p.null = false;
  p.color = ToPixel(ResolveColor(dc, IsDCPen(h) ? dc.st.dcPenColor : gp->color));
  bool geometric = gp->extended && (gp->style & PS_TYPE_MASK) == PS_GEOMETRIC;
  // An extended pen that is not geometric is left out here and keeps the default width of one,
  // whatever width it was created with.
  if (!gp->extended || geometric) {
    double w = gp->width * std::fabs(ScaleX(dc.st));
    p.width = std::max(1, static_cast<int>(std::lround(w)));
  }
  // Has to come after the scaling, which it overrides: a plain pen of width 0 or 1 stays one pixel
  // at a scale of 4, while a geometric pen of width 1 becomes 4 pixels wide.
  if (gp->width <= 1 && !geometric) p.width = 1;
  p.thin = p.width <= 1;
  p.inside = kind == PS_INSIDEFRAME;
  if (geometric) {
    p.cap = gp->style & PS_ENDCAP_MASK;
    p.join = gp->style & PS_JOIN_MASK;
  }
  // Run lengths are multiplied by this, so patterns grow with a wide pen: PS_DASHDOT with a
  // 4-pixel pen gives runs of 12, 4, 4 and 4.
  int unit = p.thin ? 1 : p.width;
  switch (kind) {
    case PS_DOT:
    case PS_ALTERNATE: p.dashes = {1 * unit, 1 * unit}; break;
    // Cosmetic runs in pixels; geometric ones in multiples of the pen width.
    case PS_DASH: p.dashes = p.thin ? std::vector<int>{18, 6} : std::vector<int>{3 * unit, unit}; break;
    case PS_DASHDOT:
      p.dashes = p.thin ? std::vector<int>{9, 6, 3, 6} : std::vector<int>{3 * unit, unit, unit, unit};
      break;
    case PS_DASHDOTDOT:
      p.dashes = p.thin ? std::vector<int>{9, 3, 3, 3, 3, 3} : std::vector<int>{3 * unit, unit, unit, unit, unit, unit};
      break;
    case PS_USERSTYLE:
      // A run of zero is raised to one. Styler::Next emits at least one pixel per run and
      // Styler::Skip divides by the sum of the runs, so zero entries would put the two out of step
      // or make the divisor zero.
      for (DWORD d : gp->userStyle) p.dashes.push_back(static_cast<int>(std::max<DWORD>(1, d)) * (p.thin ? 1 : unit));
      // The count must be even, because a run's index parity says whether it is a dash or a gap.
      // {5, 2, 3} becomes {5, 2, 3, 3}; left odd, the wrap from index 2 to index 0 would join two
      // dashes together.
      if (p.dashes.size() % 2) p.dashes.push_back(p.dashes.back());
      break;
    default: break;
  }
  return p;
}

// Steps through a dash pattern one pixel at a time: 1 = dash, 2 = gap.
struct Styler {
  // Points at the caller's vector and does not copy it, so the Pen that holds the pattern has to
  // outlive the Styler.
  const std::vector<int>* dashes;
  size_t idx = 0;
  // Pixels still to come in run idx, the current one included.
  int left = 0;
  explicit Styler(const std::vector<int>& d) : dashes(&d) { left = d.empty() ? 0 : d[0]; }
  // Advances the pattern as if n pixels had been drawn. The state repeats after one period, so
  // fewer than a period of steps are taken: runs 9, 6, 3, 6 add up to 24, and skipping 100 pixels
  // takes 4 steps.
  void Skip(long long n) {
    if (dashes->empty() || n <= 0) return;
    long long period = 0;
    for (int d : *dashes) period += d;
    n %= period;
    while (n-- > 0) Next();
  }
  // Returns the value for the current pixel and then moves on, loading the next run as soon as
  // this one is used up. Runs {2, 1} yield 1, 1, 2, 1, 1, 2. An empty pattern is solid and keeps
  // no state.
  uint8_t Next() {
    if (dashes->empty()) return 1;
    uint8_t v = (idx % 2) == 0 ? 1 : 2;
    if (--left <= 0) {
      if (++idx == dashes->size()) idx = 0;
      left = (*dashes)[idx];
    }
    return v;
  }
};

// Bresenham from a to b, b excluded. Only the steps whose major coordinate
// falls inside the mask are walked, so far-away end points cost nothing.
template <class Sink>
void WalkLine(Sink& m, POINT a, POINT b, Styler& s) {
  // Widened before subtracting, since two int coordinates can lie further apart than an int can
  // hold.
  long long dx = std::llabs(static_cast<long long>(b.x) - a.x), dy = std::llabs(static_cast<long long>(b.y) - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  bool xMajor = dx >= dy;
  long long n = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  // A segment of no length lights nothing and leaves the dash state alone. Callers that want a dot
  // for a one-point figure put it themselves.
  if (n == 0) return;
  long long major0 = xMajor ? a.x : a.y;
  int dir = xMajor ? sx : sy;
  // Limits are taken on the major axis alone. The minor coordinate is not tested here, so the
  // sink's Put can be handed points above, below or beside its rectangle.
  long long lo = xMajor ? m.x0 : m.y0, hi = lo + (xMajor ? m.w : m.h) - 1;
  // Steps i with lo <= major0 + dir * i <= hi.
  long long i0, i1;
  // Turns the range of coordinates into a range of step numbers. Walking down from 50 towards a
  // mask covering 0 to 9 gives steps 41 to 50, which the next lines then cut to the steps that
  // exist, 0 to n - 1.
  if (dir > 0) {
    i0 = lo - major0;
    i1 = hi - major0;
  } else {
    i0 = major0 - hi;
    i1 = major0 - lo;
  }
  i0 = std::max<long long>(i0, 0);
  i1 = std::min<long long>(i1, n - 1);
  // The segment misses the mask, yet its n pixels still use up the pattern; without the skip the
  // next segment of the polyline would start in the wrong dash.
  if (i0 > i1) {
    s.Skip(n);
    return;
  }
  s.Skip(i0);
  // A line passing half-way between two pixels takes the one nearer its upper end,
  // whichever way it is drawn, so that a line and its mirror image light mirrored pixels.
  const bool towardStart = a.y < b.y;
  for (long long i = i0; i <= i1; ++i) {
    // Minor steps taken after i major steps: i * minor / n rounded to the nearest.
    long long k;
    // Ties round down when the line runs downwards and up otherwise. With n = 4 and minor = 2,
    // step 1 is exactly one half: downwards num is 0 and k is 0, upwards (2 + 2) / 4 gives 1.
    if (towardStart) {
      long long num = i * minor - n / 2;
      k = num <= 0 ? 0 : (num + n - 1) / n;
    } else {
      k = (i * minor + n / 2) / n;
    }
    long long x = xMajor ? a.x + sx * i : a.x + sx * k;
    long long y = xMajor ? a.y + sy * k : a.y + sy * i;
    m.Put(static_cast<int>(x), static_cast<int>(y), s.Next());
  }
  // Skipped before, walked and skipped after add up to n, so the dash phase at the end of the
  // segment does not depend on the clip.
  s.Skip(n - 1 - i1);
}

// One row of a solid fill, eight pixels a round: a strip repaint fills a
// thousand short rows, where a general fill's set-up outweighs the stores;
// a level line is one such row.
void FillRow(uint32_t* out, int n, uint32_t px) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(px));
  // Rows start at any x, so the stores are the unaligned kind. For n = 14 this loop writes 8
  // pixels, the next one 4 and the last one 2; n of zero or less writes nothing.
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), v);
  }
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
#endif
  for (; i < n; ++i) out[i] = px;
}

// Switches one-rectangle thin lines between the direct writer and the point list. Relaxed order is
// enough, as the flag guards no other data and either route draws the line by itself.
std::atomic<bool> g_directLines{true};

// The common case of a one-pixel pen: one clip rectangle. The pixels WalkLine
// would list are written as the line is walked, in the same order and with the
// same dash state, the minor coordinate stepped by its remainder instead of
// divided out. put(offset in pixels from the view's row 0, 1 = dash / 2 = gap).
template <bool Dashed, class Write, class Run>
void WalkLineDirect(const PixelView& v, int ox, int oy, const RECT& box, POINT a, POINT b, Styler& s, Write& put,
                    Run& run) {
  long long dx = std::llabs(static_cast<long long>(b.x) - a.x), dy = std::llabs(static_cast<long long>(b.y) - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  bool xMajor = dx >= dy;
  long long n = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  if (n == 0) return;
  long long major0 = xMajor ? a.x : a.y;
  int dir = xMajor ? sx : sy;
  // The box excludes its right and bottom edges, hence the - 1 for an inclusive upper limit.
  long long lo = xMajor ? box.left : box.top, hi = (xMajor ? box.right : box.bottom) - 1;
  long long i0 = dir > 0 ? lo - major0 : major0 - hi, i1 = dir > 0 ? hi - major0 : major0 - lo;
  i0 = std::max<long long>(i0, 0);
  i1 = std::min<long long>(i1, n - 1);
  if (i0 > i1) {
    if (Dashed) s.Skip(n);
    return;
  }
  if (Dashed) s.Skip(i0);
  // k(i) = floor((i * minor + c) / n): rounded to the nearest, ties as WalkLine breaks them.
  const long long half = n / 2, c = a.y < b.y ? n - 1 - half : half;
  // Both factors can approach 2^32, so their product may not fit a signed 64-bit integer; 128 bits
  // hold it.
  __int128 q = static_cast<__int128>(i0) * minor + c;
  // r stays within 0 to n - 1. As minor is at most n, one step passes n at most once, which is why
  // the loops below subtract n a single time and never loop.
  long long k = static_cast<long long>(q / n), r = static_cast<long long>(q % n);
  const long long mlo = xMajor ? box.top : box.left, mhi = (xMajor ? box.bottom : box.right) - 1;
  const int mdir = xMajor ? sy : sx;
  long long mn = (xMajor ? a.y : a.x) + mdir * k;
  long long maj = major0 + dir * i0;
  // Offsets in pixels: one major step, one minor step.
  const ptrdiff_t rowStep = v.stride / static_cast<ptrdiff_t>(sizeof(uint32_t));
  const ptrdiff_t majStep = xMajor ? dir : dir * rowStep, minStep = xMajor ? mdir * rowStep : mdir;
  long long x = xMajor ? maj : mn, y = xMajor ? mn : maj;
  // The box and end points are in device coordinates; adding the DC's origin here makes the offset
  // one into the surface.
  ptrdiff_t off = (y + oy) * rowStep + (x + ox);
  if (!Dashed && minor == 0) {
    // Level and upright lines (the figure tools' time zones, levels, boxes): one row or column.
    if (mn < mlo || mn > mhi) return;
    if (xMajor) {
      // A level line's pixels are one run of its row, each written once: in any order.
      const long long count = i1 - i0 + 1;
      // The run is handed over by its leftmost pixel. Five pixels drawn leftwards from x = 10 end
      // at 6, so the offset is moved back by 4.
      run(dir > 0 ? off : off - static_cast<ptrdiff_t>(count - 1), count);
      return;
    }
    for (long long i = i0; i <= i1; ++i, off += majStep) put(off, 1);
    return;
  }
  if (!Dashed) {
    // Both ends inside the box's minor range: every pixel between is, with no test per pixel.
    const long long kEnd = static_cast<long long>((static_cast<__int128>(i1) * minor + c) / n);
    const long long mnEnd = (xMajor ? a.y : a.x) + mdir * kEnd;
    if (mn >= mlo && mn <= mhi && mnEnd >= mlo && mnEnd <= mhi) {
      for (long long i = i0; i <= i1; ++i) {
        put(off, 1);
        off += majStep;
        r += minor;
        if (r >= n) {
          r -= n;
          off += minStep;
        }
      }
      return;
    }
  }
  // Counts the pixels taken from the Styler, including the one on which the loop breaks off, so
  // that the closing Skip can bring the total to n: with n = 100, i0 = 10 and a break after 25, 65
  // remain.
  long long done = 0;
  for (long long i = i0; i <= i1; ++i) {
    uint8_t cov = Dashed ? s.Next() : 1;
    ++done;
    // A pixel outside the minor range ends the walk only if the line is moving away from the box.
    // One that has not reached the box yet keeps stepping, and its dashes are consumed on the way.
    if (mn >= mlo && mn <= mhi) put(off, cov);
    else if (mdir > 0 ? mn > mhi : mn < mlo) break;  // past the box for good
    off += majStep;
    r += minor;
    if (r >= n) {
      r -= n;
      mn += mdir;
      off += minStep;
    }
  }
  if (Dashed) s.Skip(n - i0 - done);
}

// Walks the polylines with the given pixel writers. It reads rectangle 0 of the clip and no other,
// so the caller must have checked that the clip is a single rectangle. The box is also cut to the
// pixel store, and this is what keeps the writers, which test nothing, inside the buffer.
template <bool Dashed, class Write, class Run>
void DirectLines(PixelScope& ps, const std::vector<std::vector<POINT>>& lines, bool closed, const Pen& pen,
                 Write put, Run run) {
  cairo_rectangle_int_t rc;
  cairo_region_get_rectangle(ps.clip, 0, &rc);
  int ox = ps.dc.originX, oy = ps.dc.originY;
  // The clip rectangle and the pixel store, in device coordinates.
  RECT box{std::max(rc.x, 0) - ox, std::max(rc.y, 0) - oy, std::min(rc.x + rc.width, ps.view.width) - ox,
           std::min(rc.y + rc.height, ps.view.height) - oy};
  if (box.left >= box.right || box.top >= box.bottom) return;
  const ptrdiff_t rowStep = ps.view.stride / static_cast<ptrdiff_t>(sizeof(uint32_t));
  for (const auto& l : lines) {
    if (l.empty()) continue;
    // One Styler for a whole polyline: the pattern runs on around its corners and starts afresh
    // with the next polyline.
    Styler s(pen.dashes);
    for (size_t i = 0; i + 1 < l.size(); ++i) WalkLineDirect<Dashed>(ps.view, ox, oy, box, l[i], l[i + 1], s, put, run);
    // Each segment leaves out its end point, which the next segment then lights as its start. The
    // closing segment lights the last vertex, so no vertex is written twice by the joins, which
    // matters for XOR modes.
    if (closed && l.size() > 1) WalkLineDirect<Dashed>(ps.view, ox, oy, box, l.back(), l.front(), s, put, run);
    // A closed figure of one point has no segment with any length, so its pixel is written here
    // after its own box test.
    if (closed && l.size() == 1 && l[0].x >= box.left && l[0].x < box.right && l[0].y >= box.top &&
        l[0].y < box.bottom)
      put((l[0].y + oy) * rowStep + l[0].x + ox, 1);
  }
}

// Thin lines through one clip rectangle; false when the general path must draw them.
bool StrokeThinDirect(GdiDC& dc, const std::vector<std::vector<POINT>>& lines, bool closed, const Pen& pen) {
  if (!g_directLines.load(std::memory_order_relaxed)) return false;
  PixelScope ps(dc);
  // Returning false means nothing has been drawn. True means the work is finished, even if no
  // pixel was inside the clip; the caller must stop then, because a second pass would undo an
  // inverting mode.
  if (!ps.ok() || cairo_region_num_rectangles(ps.clip) != 1) return false;
  uint32_t* base = ps.view.Row(0);
  const uint32_t alpha = ps.view.alpha, color = pen.color;
  const int rop = dc.st.rop2;
  if (pen.dashes.empty()) {
    if (rop == R2_COPYPEN) {
      const uint32_t px = color | alpha;
      DirectLines<false>(
          ps, lines, closed, pen, [base, px](ptrdiff_t o, uint8_t) { base[o] = px; },
          [base, px](ptrdiff_t o, long long n) { FillRow(base + o, static_cast<int>(n), px); });
    } else {
      // Modes other than copy combine the pen with the pixel already there. Its top byte is masked
      // off before mixing and the view's alpha is put back afterwards.
      auto put = [base, rop, color, alpha](ptrdiff_t o, uint8_t) {
        base[o] = Rop2(rop, color, base[o] & 0xFFFFFF) | alpha;
      };
      DirectLines<false>(ps, lines, closed, pen, put, [put](ptrdiff_t o, long long n) {
        for (long long i = 0; i < n; ++i) put(o + static_cast<ptrdiff_t>(i), 1);
      });
    }
    return true;
  }
  // Gaps take the background colour in OPAQUE mode and are left untouched otherwise.
  const bool opaque = dc.st.bkMode == OPAQUE;
  const uint32_t bk = ToPixel(ResolveColor(dc, dc.st.bkColor));
  if (rop == R2_COPYPEN) {
    // The charts' dotted grid: the dashes' colour as it stands.
    const uint32_t on = color | alpha, off = bk | alpha;
    // The run writer is empty because the whole-row shortcut in WalkLineDirect is taken by solid
    // lines alone; dashed ones go pixel by pixel.
    DirectLines<true>(
        ps, lines, closed, pen,
        [=](ptrdiff_t o, uint8_t cov) {
          if (cov == 1) base[o] = on;
          else if (opaque) base[o] = off;
        },
        [](ptrdiff_t, long long) {});
    return true;
  }
  // Gaps go through the same mix mode as the dashes, only with the background colour as the
  // source.
  DirectLines<true>(
      ps, lines, closed, pen,
      [=](ptrdiff_t o, uint8_t cov) {
        if (cov == 2 && !opaque) return;
        base[o] = Rop2(rop, cov == 1 ? color : bk, base[o] & 0xFFFFFF) | alpha;
      },
      [](ptrdiff_t, long long) {});
  return true;
}

// Turns the per-thread store of wide stroke coverage in StrokeWide on or off.
std::atomic<bool> g_reuseWide{true};

// What cairo is given for a wide stroke, relative to the mask's corner: the
// same input gives the same coverage, so charts drawing thousands of short
// segments of a few shapes stroke each shape once. Small masks and few points only.
bool WideStrokeKey(const Mask& m, const std::vector<std::vector<POINT>>& lines, bool closed, const Pen& pen,
                   std::string* key) {
  constexpr int kMaxArea = 1 << 14, kMaxPoints = 16;
  // Larger masks are stroked anew each time; 128 by 128 pixels is exactly at the limit and still
  // kept.
  if (!g_reuseWide.load(std::memory_order_relaxed) || m.w * m.h > kMaxArea) return false;
  size_t points = 0;
  for (const auto& l : lines) points += l.size();
  if (points > kMaxPoints) return false;
  // Holds what StrokeWideNew reads apart from position. Colour and mix mode are missing on
  // purpose, as they are applied later from the mask. Anything new that affects the stroke has to
  // be added here, or strokes that differ would share coverage.
  std::vector<int32_t> k{m.w, m.h, pen.width, static_cast<int32_t>(pen.cap), static_cast<int32_t>(pen.join), closed,
                         static_cast<int32_t>(pen.dashes.size()), static_cast<int32_t>(lines.size())};
  k.insert(k.end(), pen.dashes.begin(), pen.dashes.end());
  for (const auto& l : lines) {
    // The length goes before the points, so two lines of two points and one line of four points
    // cannot give the same key.
    k.push_back(static_cast<int32_t>(l.size()));
    for (POINT p : l) {
      // Far points (clipped strokes of long lines) are left to cairo.
      const long long x = static_cast<long long>(p.x) - m.x0, y = static_cast<long long>(p.y) - m.y0;
      if (x < -kMaxArea || y < -kMaxArea || x > kMaxArea || y > kMaxArea) return false;
      k.push_back(static_cast<int32_t>(x));
      k.push_back(static_cast<int32_t>(y));
    }
  }
  key->assign(reinterpret_cast<const char*>(k.data()), k.size() * sizeof(int32_t));
  return true;
}

// Wide strokes: cairo into an A8 coverage surface, then into the mask.
void StrokeWideNew(Mask& m, const std::vector<std::vector<POINT>>& lines, bool closed, const Pen& pen) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, m.w, m.h);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Moves the mask's corner to the surface's (0, 0), so the surface and the mask can be read side
  // by side.
  cairo_translate(cr, -m.x0, -m.y0);
  cairo_set_line_width(cr, pen.width);
  cairo_set_line_cap(cr, pen.cap == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                         : pen.cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                       : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, pen.join == PS_JOIN_MITER   ? CAIRO_LINE_JOIN_MITER
                          : pen.join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                      : CAIRO_LINE_JOIN_ROUND);
  if (!pen.dashes.empty()) {
    std::vector<double> d(pen.dashes.begin(), pen.dashes.end());
    cairo_set_dash(cr, d.data(), static_cast<int>(d.size()), 0);
  }
  for (const auto& l : lines) {
    if (l.empty()) continue;
    // A device coordinate names a pixel, while cairo's whole numbers are the lines between pixels;
    // the half moves the path to the pixel's centre. A 3-pixel pen down column 10 then covers 9 to
    // 12, that is columns 9, 10 and 11.
    cairo_move_to(cr, l[0].x + 0.5, l[0].y + 0.5);
    for (size_t i = 1; i < l.size(); ++i) cairo_line_to(cr, l[i].x + 0.5, l[i].y + 0.5);
    // Closing the path gives the first vertex a join; drawing a line back to it would leave two
    // caps there.
    if (closed) cairo_close_path(cr);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  // cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  // Rows of the surface may be padded, so it is indexed by its stride and the mask by its width.
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (data[y * stride + x]) m.v[y * m.w + x] = 1;
  cairo_surface_destroy(s);
}

// Marks the stroke's pixels in the mask, from kept coverage where the same shape was stroked
// before on this thread. Pixels are set and never cleared, so whatever the mask already holds
// stays.
void StrokeWide(Mask& m, const std::vector<std::vector<POINT>>& lines, bool closed, const Pen& pen) {
  if (m.Empty()) return;
  std::string key;
  if (!WideStrokeKey(m, lines, closed, pen, &key)) {
    StrokeWideNew(m, lines, closed, pen);
    return;
  }
  // Per thread, dropped whole when full: no lock, and a bound on what it holds.
  struct Kept {
    std::unordered_map<std::string, std::vector<uint8_t>> masks;
    size_t bytes = 0;
  };
  thread_local Kept kept;
  auto it = kept.masks.find(key);
  if (it == kept.masks.end()) {
    constexpr size_t kMaxBytes = 4u << 20;
    // Tested before an entry is added, so the total can pass 4 MiB by one entry before everything
    // is dropped on the next miss.
    if (kept.bytes > kMaxBytes) {
      kept.masks.clear();
      kept.bytes = 0;
    }
    // Stroked into a mask of its own, so that what is kept is the stroke alone and not other marks
    // the caller's mask may carry.
    Mask fresh;
    fresh.Reset(m.x0, m.y0, m.w, m.h);
    StrokeWideNew(fresh, lines, closed, pen);
    // Has to stand before the emplace, which moves both the key and the coverage away and leaves
    // their sizes meaningless.
    kept.bytes += key.size() + fresh.v.size();
    it = kept.masks.emplace(std::move(key), std::move(fresh.v)).first;
  }
  // The key contains the mask's width and height, so kept coverage matches this mask index for
  // index.
  const std::vector<uint8_t>& cover = it->second;
  for (size_t i = 0; i < cover.size(); ++i)
    if (cover[i]) m.v[i] = 1;
}

// Paints a mask of pen coverage in the DC's mix mode, handing over the background colour as well
// for masks that carry dash gaps.
void DrawPenMask(GdiDC& dc, const Mask& m, const Pen& pen) {
  PixelScope ps(dc);
  Composite(ps, m, SolidPaint(pen.color), dc.st.rop2, dc.st.bkMode == OPAQUE,
            ToPixel(ResolveColor(dc, dc.st.bkColor)));
}

void FillSpans(GdiDC& dc, const std::vector<Span>& spans, const Paint& paint, int rop2) {
  // Besides saving work, this keeps the bounds below from being left at their inverted starting
  // values.
  if (spans.empty() || paint.kind == Paint::None) return;
  int l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
  for (const Span& s : spans) {
    l = std::min(l, s.x0);
    r = std::max(r, s.x1);
    t = std::min(t, s.y);
    b = std::max(b, s.y + 1);
  }
  RECT bounds{l, t, r, b};
  Mask m;
  if (!StartMask(dc, m, &bounds)) return;
  // The spans are gathered in a mask first, so a pixel named by two spans is mixed once.
  for (const Span& s : spans) m.Span(s.y, s.x0, s.x1, 1);
  PixelScope ps(dc);
  Composite(ps, m, paint, rop2);
}

// Polylines (device coordinates) with the current pen; closed figures draw every vertex.
void StrokePolylines(GdiDC& dc, const std::vector<std::vector<POINT>>& lines, bool closed) {
  // Thin pens go to StrokeThinDirect and, if it declines, to a point list; wide pens go through a
  // mask and cairo. A null pen draws nothing.
  Pen pen = ResolvePen(dc);
  if (pen.null) return;
  long l = LONG_MAX, t = LONG_MAX, r = LONG_MIN, b = LONG_MIN;
  for (const auto& line : lines)
    for (POINT p : line) {
      l = std::min<long>(l, p.x);
      t = std::min<long>(t, p.y);
      r = std::max<long>(r, p.x);
      b = std::max<long>(b, p.y);
    }
  // No line had a point, so the bounds were never set.
  if (l > r) return;
  // A wide pen reaches half its width to each side, and further at square caps, so a full width
  // plus one leaves room: a 5-pixel pen gets 6.
  int pad = pen.thin ? 1 : pen.width + 1;
  // Held to half the int range so that a width still fits an int: 1073741823 - (-1073741824) is
  // 2147483647, the largest one.
  RECT bounds{static_cast<LONG>(std::max<long>(l - pad, INT32_MIN / 2)), static_cast<LONG>(std::max<long>(t - pad, INT32_MIN / 2)),
              static_cast<LONG>(std::min<long>(r + pad, INT32_MAX / 2)), static_cast<LONG>(std::min<long>(b + pad, INT32_MAX / 2))};
  if (pen.thin) {
    if (StrokeThinDirect(dc, lines, closed, pen)) return;
    // Thin lines touch few pixels: keep a list rather than a mask of their bounds.
    RECT clip;
    if (!DeviceClipBox(dc, &clip)) return;
    PointSink sink;
    sink.x0 = clip.left;
    sink.y0 = clip.top;
    sink.w = clip.right - clip.left;
    sink.h = clip.bottom - clip.top;
    // The same sequence of segments, closing line and single dots as in DirectLines. The two have
    // to stay alike, or a line would change its pixels when the clip goes from one rectangle to
    // two.
    for (const auto& l : lines) {
      if (l.empty()) continue;
      Styler s(pen.dashes);
      for (size_t i = 0; i + 1 < l.size(); ++i) WalkLine(sink, l[i], l[i + 1], s);
      if (closed && l.size() > 1) WalkLine(sink, l.back(), l.front(), s);
      if (closed && l.size() == 1) sink.Put(l[0].x, l[0].y, 1);
    }
    PixelScope ps(dc);
    CompositePoints(ps, sink, SolidPaint(pen.color), dc.st.rop2, dc.st.bkMode == OPAQUE,
                    ToPixel(ResolveColor(dc, dc.st.bkColor)));
    return;
  }
  Mask m;
  if (!StartMask(dc, m, &bounds)) return;
  StrokeWide(m, lines, closed, pen);
  DrawPenMask(dc, m, pen);
}

std::vector<POINT> ToDevicePoints(GdiDC& dc, const POINT* pts, size_t n) {
  std::vector<POINT> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = LogicalToDevice(dc.st, pts[i].x, pts[i].y);
  return out;
}

// Looks up the DC for a drawing call and sets the last error when the handle is not one. The
// shared pointer keeps the DC alive until the call returns.
std::shared_ptr<GdiDC> DrawDC(HDC hdc) {
  auto dc = LookupDC(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

// One span per row for convex shapes: rows indexed from top.
struct Rows {
  int top = 0;
  std::vector<std::pair<int, int>> r;  // [x0, x1); x0 >= x1 = empty
  bool In(int x, int y) const {
    int i = y - top;
    return i >= 0 && i < static_cast<int>(r.size()) && x >= r[i].first && x < r[i].second;
  }
};

// Lays spans out by row for the band from t up to but excluding b; rows without a span stay empty
// and spans outside are dropped. A second span on a row replaces the first, so this suits only
// shapes with one span per row.
Rows RowsOf(const std::vector<Span>& spans, int t, int b) {
  Rows rows;
  rows.top = t;
  rows.r.assign(std::max(0, b - t), {0, 0});
  for (const Span& s : spans)
    if (s.y >= t && s.y < b) rows.r[s.y - t] = {s.x0, s.x1};
  return rows;
}

// The shape's pixels that have all four neighbours inside: what a one-pixel outline leaves.
Rows Erode(const Rows& o) {
  Rows e;
  e.top = o.top;
  int n = static_cast<int>(o.r.size());
  e.r.assign(n, {0, 0});
  // The first and last rows stay empty because they have no row beyond them to compare with.
  // Callers therefore pass a band one row larger on each side than they mean to draw.
  for (int i = 1; i + 1 < n; ++i) {
    auto [a, b] = o.r[i];
    auto [pa, pb] = o.r[i - 1];
    auto [na, nb] = o.r[i + 1];
    if (a >= b || pa >= pb || na >= nb) continue;
    // The row's own ends move in by one and are then cut to the rows above and below. Row [4, 12)
    // under [6, 10) and over [3, 13) leaves [6, 10).
    int x0 = std::max({a + 1, pa, na});
    int x1 = std::min({b - 1, pb, nb});
    if (x0 < x1) e.r[i] = {x0, x1};
  }
  return e;
}

std::vector<Span> SpansOf(const Rows& rows) {
  std::vector<Span> out;
  for (size_t i = 0; i < rows.r.size(); ++i)
    if (rows.r[i].first < rows.r[i].second) out.push_back({rows.top + static_cast<int>(i), rows.r[i].first, rows.r[i].second});
  return out;
}

// Outline = outer minus inner, as spans.
std::vector<Span> RingOf(const Rows& outer, const Rows& inner) {
  std::vector<Span> out;
  for (size_t i = 0; i < outer.r.size(); ++i) {
    int y = outer.top + static_cast<int>(i);
    auto [a, b] = outer.r[i];
    if (a >= b) continue;
    int ii = y - inner.top;
    int ia = 0, ib = 0;
    // A row that the inner shape does not have, or has empty, leaves ia and ib equal, and the
    // whole outer row becomes outline.
    if (ii >= 0 && ii < static_cast<int>(inner.r.size())) std::tie(ia, ib) = inner.r[ii];
    if (ia >= ib) {
      out.push_back({y, a, b});
      continue;
    }
    // Up to two pieces remain: outer [2, 20) around inner [5, 17) gives [2, 5) and [17, 20). The
    // min and max keep the pieces inside the outer row should the inner one reach past it.
    if (a < ia) out.push_back({y, a, std::min(b, ia)});
    if (ib < b) out.push_back({y, std::max(a, ib), b});
  }
  return out;
}

RECT DeviceRect(GdiDC& dc, int l, int t, int r, int b) { return LogicalRectToDevice(dc.st, {l, t, r, b}); }

// Chooses whether outlines of round figures are composited as spans or through a mask of their
// bounds. ArcFigure also reads it to choose its quicker sweep test.
std::atomic<bool> g_outlineSpans{true};

// Ellipse-like figures (Ellipse, RoundRect): brush inside, pen ring inside the bounds.
void RoundFigure(GdiDC& dc, RECT d, int ew, int eh) {
  Pen pen = ResolvePen(dc);
  Paint brush = BrushPaint(dc, nullptr);
  std::vector<Span> outer;
  RECT clip;
  if (!DeviceClipBox(dc, &clip)) return;
  // Only the rows near the clip box matter (one more each side for the outline).
  int y0 = std::max<int>(d.top, clip.top - 1), y1 = std::min<int>(d.bottom, clip.bottom + 1);
  if (y0 >= y1) return;
  // With no outline the brush covers the whole figure, on bounds one pixel smaller at the right
  // and bottom, as in Rectangle.
  if (pen.null) {
    RoundRectSpans(d.left, d.top, d.right - 1, d.bottom - 1, ew, eh, outer, y0, y1);
    FillSpans(dc, outer, brush, dc.st.rop2);
    return;
  }
  // One extra row each side so the outline's rows at the band's edges see their neighbours.
  RoundRectSpans(d.left, d.top, d.right, d.bottom, ew, eh, outer, y0 - 1, y1 + 1);
  Rows o = RowsOf(outer, y0 - 1, y1 + 1);
  Rows inner;
  if (pen.width <= 1) {
    inner = Erode(o);
  } else {
    int w = pen.width;
    std::vector<Span> in;
    // If the pen's two sides meet, no inner shape is made and the ring is the whole figure: a
    // figure 10 pixels across with a 5-pixel pen is all pen and no brush. Otherwise the corner
    // sizes shrink by twice the width, along with the bounds.
    if (d.right - d.left > 2 * w && d.bottom - d.top > 2 * w)
      RoundRectSpans(d.left + w, d.top + w, d.right - w, d.bottom - w, std::max(0, ew - 2 * w), std::max(0, eh - 2 * w), in,
                     y0 - 1, y1 + 1);
    inner = RowsOf(in, y0 - 1, y1 + 1);
  }
  // Brush and ring share no pixel, since the ring is the outer shape minus this inner one. A mix
  // mode that reads the destination is thus applied once per pixel.
  FillSpans(dc, SpansOf(inner), brush, dc.st.rop2);
  const std::vector<Span> ring = RingOf(o, inner);
  if (g_outlineSpans.load(std::memory_order_relaxed)) {
    // The ring's spans only: a mask of the bounds costs a large figure's whole box.
    PixelScope pixels(dc);
    CompositeSpans(pixels, ring, d, SolidPaint(pen.color), dc.st.rop2);
    return;
  }
  Mask m;
  if (!StartMask(dc, m, &d)) return;
  for (const Span& s : ring) m.Span(s.y, s.x0, s.x1, 1);
  DrawPenMask(dc, m, pen);
}

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -90 degrees
// becomes 270.
double Mod2Pi(double a) {
  double r = std::fmod(a, 2 * kPi);
  return r < 0 ? r + 2 * kPi : r;
}

enum class ArcKind { Arc, Chord, Pie };

// The point where the ray from the centre through p meets the ellipse.
POINT OnEllipse(double cx, double cy, double a, double b, double angle) {
  // Angles count with y upwards and device rows count downwards, hence the minus. t stretches the
  // unit direction until it satisfies the ellipse's equation: with a = 10 and b = 5, straight up
  // gives t = 5. The floor names the pixel that contains the point.
  double dx = std::cos(angle), dy = -std::sin(angle);
  double t = 1.0 / std::sqrt((dx / a) * (dx / a) + (dy / b) * (dy / b));
  return {static_cast<LONG>(std::floor(cx + t * dx)), static_cast<LONG>(std::floor(cy + t * dy))};
}

// Arc, Chord and Pie on device bounds; sweep in radians, positive = counter-clockwise.
void ArcFigure(GdiDC& dc, RECT d, double start, double sweep, ArcKind kind) {
  // Keeps both half axes above zero, as OnEllipse divides by them.
  if (d.right - d.left < 1 || d.bottom - d.top < 1) return;
  double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
  double a = (d.right - d.left) / 2.0, b = (d.bottom - d.top) / 2.0;
  bool full = std::fabs(sweep) >= 2 * kPi - 1e-9;
  double end = start + sweep;
  // The sweep counter-clockwise from 'from' to 'to' (unit directions, y up).
  const double from = sweep >= 0 ? start : end, to = sweep >= 0 ? end : start;
  const double fx = std::cos(from), fy = std::sin(from), tx = std::cos(to), ty = std::sin(to);
  const bool wide = std::fabs(sweep) > kPi;
  const bool sides = g_outlineSpans.load(std::memory_order_relaxed);
  // Tells whether a pixel's centre lies within the sweep, measured from the ellipse's centre with
  // y upwards.
  auto inSweep = [&](int x, int y) {
    if (full) return true;
    const double vx = x + 0.5 - cx, vy = -(y + 0.5 - cy);
    if (sides) {
      // Clear of both ends' rays, the sides of the two ends decide as the angle
      // would, without an arc tangent per pixel; near a ray the angle decides.
      const double cf = fx * vy - fy * vx, ct = tx * vy - ty * vx, margin = 1e-9 * (std::fabs(vx) + std::fabs(vy));
      // Up to half a turn a pixel must pass both tests. Beyond that, the rest of the circle is the
      // narrower part, so a pixel is inside unless it lies past the end and before the start.
      if (std::fabs(cf) > margin && std::fabs(ct) > margin) return wide ? !(ct > 0 && cf < 0) : cf > 0 && ct < 0;
    }
    double ang = std::atan2(vy, vx);
    return sweep >= 0 ? Mod2Pi(ang - start) <= sweep : Mod2Pi(start - ang) <= -sweep;
  };
  POINT ps = OnEllipse(cx, cy, a, b, start), pe = OnEllipse(cx, cy, a, b, end);
  Pen pen = ResolvePen(dc);
  RECT clip;
  if (!DeviceClipBox(dc, &clip)) return;
  // Rows beyond the clip box (plus one for the outline's neighbours) are left out.
  int y0 = std::max<int>(d.top, clip.top - 1), y1 = std::min<int>(d.bottom, clip.bottom + 1);
  if (y0 >= y1) return;
  std::vector<Span> outer;
  RoundRectSpans(d.left, d.top, d.right, d.bottom, d.right - d.left, d.bottom - d.top, outer, y0 - 1, y1 + 1);
  Rows o = RowsOf(outer, y0 - 1, y1 + 1);
  // Without a pen the fill reaches the outer edge. A null pen keeps its default width of 1, so the
  // wide branch below is passed over.
  Rows inner = pen.null ? o : Erode(o);
  if (pen.width > 1) {
    std::vector<Span> in;
    int w = pen.width;
    RoundRectSpans(d.left + w, d.top + w, d.right - w, d.bottom - w, d.right - d.left - 2 * w, d.bottom - d.top - 2 * w, in,
                   y0 - 1, y1 + 1);
    inner = RowsOf(in, y0 - 1, y1 + 1);
  }
  // Fill: the sector (pie) or the part cut by the chord.
  if (kind != ArcKind::Arc) {
    std::vector<Span> fill;
    // The chord is taken between the centres of the two end pixels, like the pixels tested against
    // it.
    double sx = ps.x + 0.5, sy = ps.y + 0.5, ex = pe.x + 0.5, ey = pe.y + 0.5;
    for (size_t i = 0; i < inner.r.size(); ++i) {
      int y = inner.top + static_cast<int>(i);
      for (int x = inner.r[i].first; x < inner.r[i].second; ++x) {
        bool in;
        if (full) {
          in = true;
        } else if (kind == ArcKind::Pie) {
          in = inSweep(x, y);
        } else {
          // y grows downwards: the arc side of S->E has a positive cross product here.
          double cross = (ex - sx) * (y + 0.5 - sy) - (ey - sy) * (x + 0.5 - sx);
          in = sweep >= 0 ? cross >= 0 : cross <= 0;
        }
        if (in) fill.push_back({y, x, x + 1});
      }
    }
    FillSpans(dc, fill, BrushPaint(dc, nullptr), dc.st.rop2);
  }
  if (pen.null) return;
  RECT bounds{d.left - 1, d.top - 1, d.right + 1, d.bottom + 1};
  // A partial Chord or Pie goes on to the mask, because its straight edges meet the ring there.
  // Mixed in two passes, the shared pixels would be changed twice and could cancel under XOR.
  if ((full || kind == ArcKind::Arc) && g_outlineSpans.load(std::memory_order_relaxed)) {
    // The ring's pixels in the sweep as runs, without a mask of the whole box.
    std::vector<Span> runs;
    for (const Span& s : RingOf(o, inner))
      for (int x = s.x0; x < s.x1; ++x) {
        if (!inSweep(x, s.y)) continue;
        // Joins neighbouring pixels into one run. This relies on RingOf giving its pieces row by
        // row and from left to right.
        if (!runs.empty() && runs.back().y == s.y && runs.back().x1 == x) ++runs.back().x1;
        else runs.push_back({s.y, x, x + 1});
      }
    PixelScope pixels(dc);
    CompositeSpans(pixels, runs, bounds, SolidPaint(pen.color), dc.st.rop2);
    return;
  }
  Mask m;
  if (!StartMask(dc, m, &bounds)) return;
  for (const Span& s : RingOf(o, inner))
    for (int x = s.x0; x < s.x1; ++x)
      if (inSweep(x, s.y)) m.Put(x, s.y, 1);
  if (!full && kind != ArcKind::Arc) {
    Styler st(pen.dashes);
    POINT c{static_cast<LONG>(std::floor(cx)), static_cast<LONG>(std::floor(cy))};
    // WalkLine leaves out its end point. The first radius lights the centre and the second one the
    // arc's end, so the centre is not walked twice.
    if (kind == ArcKind::Pie) {
      WalkLine(m, c, ps, st);
      WalkLine(m, pe, c, st);
    } else {
      WalkLine(m, pe, ps, st);
    }
  }
  DrawPenMask(dc, m, pen);
}

bool ArcCall(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye, ArcKind kind, bool moveTo) {
  auto dc = DrawDC(hdc);
  if (!dc) return false;
  RECT d = DeviceRect(*dc, l, t, r, b);
  POINT s = LogicalToDevice(dc->st, xs, ys), e = LogicalToDevice(dc->st, xe, ye);
  double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
  double a0 = std::atan2(-(s.y - cy), s.x - cx), a1 = std::atan2(-(e.y - cy), e.x - cx);
  double sweep;
  // The sign of the sweep carries the direction. From 0 to 90 degrees, counter-clockwise gives 90
  // and clockwise gives -270.
  if (dc->st.arcDirection == AD_COUNTERCLOCKWISE) {
    sweep = Mod2Pi(a1 - a0);
    if (sweep < 1e-12) sweep = 2 * kPi;  // start = end: the whole ellipse
  } else {
    sweep = -Mod2Pi(a0 - a1);
    if (sweep > -1e-12) sweep = -2 * kPi;
  }
  // With a path open the arc is recorded and nothing is painted. For ArcTo the current position
  // still moves to the arc's end, converted back because it is kept in logical units.
  if (dc->path.open) {
    PathAddArc(*dc, d, a0, sweep, kind == ArcKind::Arc ? 0 : kind == ArcKind::Chord ? 1 : 2, moveTo);
    if (moveTo) {
      POINT p1 = OnEllipse(cx, cy, (d.right - d.left) / 2.0, (d.bottom - d.top) / 2.0, a0 + sweep);
      dc->st.curPos = DeviceToLogical(dc->st, p1.x, p1.y);
    }
    return true;
  }
  // ArcTo first joins the current position to the arc's start with the pen, then leaves the
  // position at the arc's end.
  if (moveTo) {
    double ax = (d.right - d.left) / 2.0, by = (d.bottom - d.top) / 2.0;
    POINT p0 = OnEllipse(cx, cy, ax, by, a0);
    POINT cur = LogicalToDevice(dc->st, dc->st.curPos.x, dc->st.curPos.y);
    StrokePolylines(*dc, {{cur, p0}}, false);
    POINT p1 = OnEllipse(cx, cy, ax, by, a0 + sweep);
    dc->st.curPos = DeviceToLogical(dc->st, p1.x, p1.y);
  }
  ArcFigure(*dc, d, a0, sweep, kind);
  return true;
}

// System colour indices passed as brushes ((HBRUSH)(COLOR_WINDOW + 1)): the
// classic default colours.
bool BrushFromArg(GdiDC& dc, HBRUSH brush, Paint* out) {
  uintptr_t v = reinterpret_cast<uintptr_t>(brush);
  // Small values are a colour index plus one, so that index 0 differs from a null brush:
  // COLOR_WINDOW is 5, arrives as 6 and is looked up as 5 again.
  if (v >= 1 && v <= 31) {
    *out = SolidPaint(ToPixel(ResolveColor(dc, GetSysColor(static_cast<int>(v) - 1))));
    return true;
  }
  // A handle that is no brush is refused before the output is touched; callers turn this into
  // ERROR_INVALID_PARAMETER.
  if (!IsDCBrush(brush) && !LookupGdiAs<GdiBrush>(brush)) return false;
  *out = BrushPaint(dc, brush);
  return true;
}

// Whole rows of one pixel under the clip, no mask and no per-pixel ROP: the
// view's alpha ORed in, or full alpha as cairo's opaque fills write it.
void FillSolidBox(GdiDC& dc, const RECT& d, uint32_t color, bool fullAlpha) {
  RECT box;
  if (!DeviceClipBox(dc, &box)) return;
  // The edges are cut in device coordinates here; the DC's origin is added further down, where
  // surface rectangles are compared.
  box = {std::max(box.left, d.left), std::max(box.top, d.top), std::min(box.right, d.right), std::min(box.bottom, d.bottom)};
  if (box.left >= box.right || box.top >= box.bottom) return;
  PixelScope ps(dc);
  if (!ps.ok()) return;
  int ox = dc.originX, oy = dc.originY;
  const uint32_t px = color | (fullAlpha ? 0xFF000000u : ps.view.alpha);
  for (int i = 0, n = cairo_region_num_rectangles(ps.clip); i < n; ++i) {
    cairo_rectangle_int_t rc;
    cairo_region_get_rectangle(ps.clip, i, &rc);
    // The limits from the view matter as much as those from the clip: FillRow tests nothing, so
    // this intersection is what keeps it within the buffer's rows.
    int xa = std::max({rc.x, box.left + ox, 0}), xb = std::min({rc.x + rc.width, box.right + ox, ps.view.width});
    int ya = std::max({rc.y, box.top + oy, 0}), yb = std::min({rc.y + rc.height, box.bottom + oy, ps.view.height});
    if (xa >= xb) continue;
    uint32_t* row = ps.view.Row(ya) + xa;
    const ptrdiff_t step = ps.view.stride / static_cast<ptrdiff_t>(sizeof(uint32_t));
    for (int y = ya; y < yb; ++y, row += step) FillRow(row, xb - xa, px);
  }
}

void FillDeviceRect(GdiDC& dc, const RECT& d, const Paint& paint, int rop2) {
  // A hollow brush leaves every pixel alone, whatever the mix mode: no mask to build.
  if (d.left >= d.right || d.top >= d.bottom || paint.kind == Paint::None) return;
  if (paint.kind == Paint::Solid && rop2 == R2_COPYPEN) {
    // The common erase/fill.
    FillSolidBox(dc, d, paint.color, false);
    return;
  }
  // Patterned brushes and modes that read the destination need Composite, so the rectangle becomes
  // a fully set mask.
  Mask m;
  if (!StartMask(dc, m, &d)) return;
  std::fill(m.v.begin(), m.v.end(), 1);
  PixelScope ps(dc);
  Composite(ps, m, paint, rop2);
}

// Orders the edges, which come out reversed for negative sizes or a mirrored mapping: left 10 and
// right 6 become 6 and 10.
RECT Normal(RECT d) {
  if (d.left > d.right) std::swap(d.left, d.right);
  if (d.top > d.bottom) std::swap(d.top, d.bottom);
  return d;
}
}  // namespace

BOOL LineTo(HDC hdc, int x, int y) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  // Converted before the current position is replaced at the end of the call; the new one is
  // stored in logical units as given.
  POINT a = LogicalToDevice(dc->st, dc->st.curPos.x, dc->st.curPos.y);
  POINT b = LogicalToDevice(dc->st, x, y);
  if (dc->path.open) {
    PathAddPoints(*dc, {b}, true, false);
  } else {
    // Charts draw their figures as thousands of single segments: each goes
    // through a list kept for the thread rather than lists made and freed per call.
    thread_local std::vector<std::vector<POINT>> segment(1, std::vector<POINT>(2));
    segment[0][0] = a;
    segment[0][1] = b;
    StrokePolylines(*dc, segment, false);
  }
  dc->st.curPos = {x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto dev = ToDevicePoints(*dc, points, count);
  // A true result means an open path took the points, and nothing is painted. The current position
  // is neither used nor moved, unlike in PolylineTo.
  if (!PathAddPoints(*dc, dev, false, false)) StrokePolylines(*dc, {dev}, false);
  return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  if (!points || count < 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<POINT> pts{LogicalToDevice(dc->st, dc->st.curPos.x, dc->st.curPos.y)};
  auto rest = ToDevicePoints(*dc, points, count);
  pts.insert(pts.end(), rest.begin(), rest.end());
  // The path receives the new points without the current position, whereas painting needs it as
  // the first vertex.
  if (!PathAddPoints(*dc, rest, true, false)) StrokePolylines(*dc, {pts}, false);
  dc->st.curPos = points[count - 1];
  return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polyCount) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  if (!points || !counts || polyCount == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::vector<POINT>> lines;
  const POINT* p = points;
  for (DWORD i = 0; i < polyCount; ++i) {
    // Counts are checked while the points are converted and before anything is drawn, so one bad
    // count leaves the picture unchanged.
    if (counts[i] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    lines.push_back(ToDevicePoints(*dc, p, counts[i]));
    p += counts[i];
  }
  for (const auto& l : lines) StrokePolylines(*dc, {l}, false);
  return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polyCount) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  if (!points || !counts || polyCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The total is needed up front because the points of all polygons are converted as one array and
  // later cut up by the counts.
  int total = 0;
  for (int i = 0; i < polyCount; ++i) {
    if (counts[i] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    total += counts[i];
  }
  std::vector<POINT> dev = ToDevicePoints(*dc, points, total);
  if (dc->path.open) {
    // Each polygon is a closed figure of the path.
    for (int i = 0, at = 0; i < polyCount; at += counts[i++])
      PathAddPoints(*dc, std::vector<POINT>(dev.begin() + at, dev.begin() + at + counts[i]), false, true);
    return TRUE;
  }
  RECT clip;
  // Having nothing visible to draw on is success, not an error.
  if (!DeviceClipBox(*dc, &clip)) return TRUE;
  std::vector<Span> spans;
  // All polygons go into one call so that the fill mode sees them together: under ALTERNATE a
  // polygon inside another becomes a hole, which filling them one by one would paint over.
  PolygonSpans(dev.data(), counts, polyCount, dc->st.polyFillMode, clip.top, clip.bottom, spans);
  FillSpans(*dc, spans, BrushPaint(*dc, nullptr), dc->st.rop2);
  std::vector<std::vector<POINT>> lines;
  const POINT* p = dev.data();
  for (int i = 0; i < polyCount; ++i) {
    lines.emplace_back(p, p + counts[i]);
    p += counts[i];
  }
  StrokePolylines(*dc, lines, true);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) { return PolyPolygon(hdc, points, &count, 1); }

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  RECT d = DeviceRect(*dc, left, top, right, bottom);
  Pen pen = ResolvePen(*dc);
  Paint brush = BrushPaint(*dc, nullptr);
  if (pen.null) {
    // Without a pen the filled area is one pixel smaller, as in GDI.
    FillDeviceRect(*dc, {d.left, d.top, d.right - 1, d.bottom - 1}, brush, dc->st.rop2);
    return TRUE;
  }
  if (d.right - d.left < 1 || d.bottom - d.top < 1) return TRUE;
  int w = pen.width;
  // How far the fill stays clear of the outline. A centred pen runs along the centre of the edge
  // pixels, so with w = 5 it covers two pixels outside, the edge and two inside, and the fill
  // starts 3 in. PS_INSIDEFRAME lies wholly inside and takes the full width.
  int inset = pen.thin ? 1 : (pen.inside ? w : (w + 1) / 2);
  FillDeviceRect(*dc, {d.left + inset, d.top + inset, d.right - inset, d.bottom - inset}, brush, dc->st.rop2);
  if (pen.thin) {
    // The vertices are pixels to be lit, so the right and bottom ones step back by one from the
    // excluded edges.
    std::vector<POINT> box{{d.left, d.top}, {d.right - 1, d.top}, {d.right - 1, d.bottom - 1}, {d.left, d.bottom - 1}};
    StrokePolylines(*dc, {box}, true);
  } else if (pen.inside) {
    // PS_INSIDEFRAME: a band of the pen's width inside the bounds.
    Mask m;
    if (!StartMask(*dc, m, &d)) return TRUE;
    for (int y = d.top; y < d.bottom; ++y) {
      if (y < d.top + w || y >= d.bottom - w) {
        m.Span(y, d.left, d.right, 1);
      } else {
        // The limits keep each side band within the rectangle when the pen is wider than the
        // figure. Where the bands overlap, the mask still holds each pixel once.
        m.Span(y, d.left, std::min<int>(d.left + w, d.right), 1);
        m.Span(y, std::max<int>(d.right - w, d.left), d.right, 1);
      }
    }
    DrawPenMask(*dc, m, pen);
  } else {
    Pen square = pen;
    // Forces square corners on a copy of the pen; its other properties are kept.
    square.join = PS_JOIN_MITER;
    Mask m;
    RECT bounds{d.left - w, d.top - w, d.right + w, d.bottom + w};
    if (!StartMask(*dc, m, &bounds)) return TRUE;
    std::vector<POINT> box{{d.left, d.top}, {d.right - 1, d.top}, {d.right - 1, d.bottom - 1}, {d.left, d.bottom - 1}};
    StrokeWide(m, {box}, true, square);
    DrawPenMask(*dc, m, square);
  }
  return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int w, int h) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  RECT d = DeviceRect(*dc, left, top, right, bottom);
  // The scale is negative under a mirrored mapping, while a corner size has to be positive.
  int ew = static_cast<int>(std::lround(std::fabs(w * ScaleX(dc->st))));
  int eh = static_cast<int>(std::lround(std::fabs(h * ScaleY(dc->st))));
  RoundFigure(*dc, d, ew, eh);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  RECT d = DeviceRect(*dc, left, top, right, bottom);
  // An ellipse is a rounded rectangle whose corners take up its whole width and height.
  RoundFigure(*dc, d, d.right - d.left, d.bottom - d.top);
  return TRUE;
}

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcCall(hdc, l, t, r, b, xs, ys, xe, ye, ArcKind::Arc, false) ? TRUE : FALSE;
}
BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcCall(hdc, l, t, r, b, xs, ys, xe, ye, ArcKind::Arc, true) ? TRUE : FALSE;
}
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcCall(hdc, l, t, r, b, xs, ys, xe, ye, ArcKind::Chord, false) ? TRUE : FALSE;
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcCall(hdc, l, t, r, b, xs, ys, xe, ye, ArcKind::Pie, false) ? TRUE : FALSE;
}

BOOL AngleArc(HDC hdc, int x, int y, DWORD r, FLOAT startAngle, FLOAT sweepAngle) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  // The radius is unsigned but is used as an int below, so values beyond the int range are
  // refused.
  if (static_cast<LONG>(r) < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  double a0 = startAngle * kPi / 180, sw = sweepAngle * kPi / 180;
  RECT d = DeviceRect(*dc, x - static_cast<int>(r), y - static_cast<int>(r), x + static_cast<int>(r),
                      y + static_cast<int>(r));
  double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
  double ax = (d.right - d.left) / 2.0, by = (d.bottom - d.top) / 2.0;
  POINT cur = LogicalToDevice(dc->st, dc->st.curPos.x, dc->st.curPos.y);
  // A circle that maps to no size draws nothing, yet the current position is still moved at the
  // end.
  if (ax > 0 && by > 0) {
    POINT p0 = OnEllipse(cx, cy, ax, by, a0);
    StrokePolylines(*dc, {{cur, p0}}, false);
    if (std::fabs(sw) > 2 * kPi) sw = sw > 0 ? 2 * kPi : -2 * kPi;
    ArcFigure(*dc, d, a0, sw, ArcKind::Arc);
  }
  // Worked out in logical units directly, which avoids a round trip through device pixels; y is
  // subtracted because angles count upwards.
  double ex = x + r * std::cos(a0 + sw), ey = y - r * std::sin(a0 + sw);
  dc->st.curPos = {static_cast<LONG>(std::lround(ex)), static_cast<LONG>(std::lround(ey))};
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  Paint paint;
  if (!rect || !BrushFromArg(*dc, brush, &paint)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Always a plain copy: the DC's own mix mode is not consulted, unlike in Rectangle.
  FillDeviceRect(*dc, LogicalRectToDevice(dc->st, *rect), paint, R2_COPYPEN);
  return TRUE;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  Paint paint;
  if (!rect || !BrushFromArg(*dc, brush, &paint)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The logical rectangle is tested before mapping, and an empty one counts as success.
  if (rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
  RECT d = LogicalRectToDevice(dc->st, *rect);
  Mask m;
  if (!StartMask(*dc, m, &d)) return TRUE;
  // The frame is one device pixel thick at any scale, as it is built after the mapping.
  for (int y = d.top; y < d.bottom; ++y) {
    if (y == d.top || y == d.bottom - 1) {
      m.Span(y, d.left, d.right, 1);
    } else {
      m.Put(d.left, y, 1);
      m.Put(d.right - 1, y, 1);
    }
  }
  PixelScope ps(*dc);
  Composite(ps, m, paint, R2_COPYPEN);
  return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // R2_NOT ignores the source colour, so the 0 has no effect, and a second call restores the
  // pixels.
  FillDeviceRect(*dc, Normal(LogicalRectToDevice(dc->st, *rect)), SolidPaint(0), R2_NOT);
  return TRUE;
}

// A one-pixel border of alternate pixels, XORed: drawing it again removes it.
BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RECT d = LogicalRectToDevice(dc->st, *rect);
  if (d.right <= d.left || d.bottom <= d.top) return TRUE;
  // The corners are visited by both loops below. The mask records them once; XORing them directly
  // would flip them twice and lose them.
  Mask m;
  if (!StartMask(*dc, m, &d)) return TRUE;
  auto dot = [&](int x, int y) {
    // The pattern is tied to device coordinates and not to the rectangle's corner, so drawing the
    // same rectangle again hits the same pixels. For a corner at (3, 4) the sum is 7 and it stays
    // dark, while (4, 4) is lit.
    if (((x + y) & 1) == 0) m.Put(x, y, 1);
  };
  for (int x = d.left; x < d.right; ++x) {
    dot(x, d.top);
    dot(x, d.bottom - 1);
  }
  for (int y = d.top; y < d.bottom; ++y) {
    dot(d.left, y);
    dot(d.right - 1, y);
  }
  PixelScope ps(*dc);
  Composite(ps, m, SolidPaint(0xFFFFFF), R2_XORPEN);
  return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  // Negative sizes are allowed: x = 10 with w = -4 covers 6 up to 10.
  RECT d = Normal(LogicalRectToDevice(dc->st, {x, y, x + w, y + h}));
  Paint pat = BrushPaint(*dc, nullptr);
  // Serves here for its position and size alone; the loop below does not read its coverage.
  Mask m;
  if (d.left >= d.right || d.top >= d.bottom || !StartMask(*dc, m, &d)) return TRUE;
  // The high four bits of the ROP code are the results with the pattern bit set, the low four
  // those with it clear; if they agree, the brush has no influence. PATCOPY's F0 differs,
  // DSTINVERT's 55 does not, so that one works even where the brush yields no pixel.
  bool usesPattern = (((rop >> 16) ^ (rop >> 20)) & 0x0F) != 0;
  PixelScope ps(*dc);
  if (!ps.ok()) return TRUE;
  for (int i = 0, n = cairo_region_num_rectangles(ps.clip); i < n; ++i) {
    cairo_rectangle_int_t rc;
    cairo_region_get_rectangle(ps.clip, i, &rc);
    int xa = std::max(rc.x, m.x0 + dc->originX), xb = std::min(rc.x + rc.width, m.x0 + m.w + dc->originX);
    int ya = std::max(rc.y, m.y0 + dc->originY), yb = std::min(rc.y + rc.height, m.y0 + m.h + dc->originY);
    for (int py = ya; py < yb; ++py) {
      uint32_t* row = ps.view.Row(py);
      for (int px = xa; px < xb; ++px) {
        uint32_t p = 0;
        if (usesPattern && !pat.At(px, py, &p)) continue;
        row[px] = Rop3(rop, p, 0, row[px] & 0xFFFFFF) | ps.view.alpha;
      }
    }
  }
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  auto dc = DrawDC(hdc);
  if (!dc) return static_cast<COLORREF>(-1);
  POINT d = LogicalToDevice(dc->st, x, y);
  COLORREF c = ResolveColor(*dc, color);
  PixelScope ps(*dc);
  int sx = d.x + dc->originX, sy = d.y + dc->originY;
  // The clip test must come before the write, since the row is indexed directly. A point outside
  // returns the failure value, which SetPixelV turns into FALSE.
  if (!ps.ok() || !cairo_region_contains_point(ps.clip, sx, sy)) return static_cast<COLORREF>(-1);
  ps.view.Row(sy)[sx] = ToPixel(c) | ps.view.alpha;
  return c;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
  return SetPixel(hdc, x, y, color) != static_cast<COLORREF>(-1) ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  auto dc = DrawDC(hdc);
  if (!dc) return CLR_INVALID;
  POINT d = LogicalToDevice(dc->st, x, y);
  PixelScope ps(*dc, false);
  int sx = d.x + dc->originX, sy = d.y + dc->originY;
  if (!ps.ok() || !cairo_region_contains_point(ps.clip, sx, sy)) return CLR_INVALID;
  return FromPixel(ps.view.Get(sx, sy));
}

BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  POINT d = LogicalToDevice(dc->st, x, y);
  RECT box;
  if (!DeviceClipBox(*dc, &box)) return FALSE;
  Mask m;
  m.Reset(box.left, box.top, box.right - box.left, box.bottom - box.top);
  uint32_t ref = ToPixel(ResolveColor(*dc, color));
  {
    // The search finishes and closes its scope before painting begins. Painting along the way
    // would change the very pixels that fillable compares.
    PixelScope ps(*dc, false);
    if (!ps.ok()) return FALSE;
    auto fillable = [&](int px, int py) {
      int sx = px + dc->originX, sy = py + dc->originY;
      if (!cairo_region_contains_point(ps.clip, sx, sy)) return false;
      uint32_t c = ps.view.Get(sx, sy);
      // A surface fill spreads over pixels equal to the colour; a border fill spreads over
      // everything else and stops at that colour.
      return type == FLOODFILLSURFACE ? c == ref : c != ref;
    };
    if (!fillable(d.x, d.y)) return FALSE;
    std::deque<POINT> todo{d};
    // Pixels are marked when queued and not when taken out, so none enters the queue twice. The
    // search steps to the four direct neighbours, so it does not slip through diagonal gaps.
    m.Put(d.x, d.y, 1);
    while (!todo.empty()) {
      POINT p = todo.front();
      todo.pop_front();
      const POINT next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
      for (POINT q : next) {
        if (q.x < box.left || q.y < box.top || q.x >= box.right || q.y >= box.bottom) continue;
        if (m.At(q.x, q.y) || !fillable(q.x, q.y)) continue;
        m.Put(q.x, q.y, 1);
        todo.push_back(q);
      }
    }
  }
  PixelScope ps(*dc);
  Composite(ps, m, BrushPaint(*dc, nullptr), dc->st.rop2);
  return TRUE;
}

BOOL FloodFill(HDC hdc, int x, int y, COLORREF color) { return ExtFloodFill(hdc, x, y, color, FLOODFILLBORDER); }

BOOL GradientFill(HDC hdc, PTRIVERTEX v, ULONG nv, PVOID mesh, ULONG nMesh, ULONG mode) {
  auto dc = DrawDC(hdc);
  if (!dc) return FALSE;
  if (!v || !mesh || mode > GRADIENT_FILL_TRIANGLE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Keeps the high byte of a 16-bit channel: 0xFF00 becomes 255.
  auto channel = [](COLOR16 c) { return static_cast<double>(c >> 8); };
  auto pix = [](double r, double g, double b) {
    // Rounding can push an interpolated value slightly outside the range at an edge; unclamped, it
    // would spill into the neighbouring channel or wrap.
    auto c = [](double x) { return static_cast<uint32_t>(std::clamp(x, 0.0, 255.0)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
  };
  RECT clip;
  if (!DeviceClipBox(*dc, &clip)) return TRUE;
  PixelScope ps(*dc);
  if (!ps.ok()) return TRUE;
  auto put = [&](int x, int y, uint32_t p) {
    int sx = x + dc->originX, sy = y + dc->originY;
    if (cairo_region_contains_point(ps.clip, sx, sy)) ps.view.Row(sy)[sx] = p | ps.view.alpha;
  };
  for (ULONG i = 0; i < nMesh; ++i) {
    if (mode == GRADIENT_FILL_TRIANGLE) {
      auto& tri = static_cast<GRADIENT_TRIANGLE*>(mesh)[i];
      if (tri.Vertex1 >= nv || tri.Vertex2 >= nv || tri.Vertex3 >= nv) return FALSE;
      const TRIVERTEX* t[3] = {&v[tri.Vertex1], &v[tri.Vertex2], &v[tri.Vertex3]};
      POINT p[3];
      for (int k = 0; k < 3; ++k) p[k] = LogicalToDevice(dc->st, t[k]->x, t[k]->y);
      // Twice the triangle's signed area. Zero means the three corners lie on one line, and
      // skipping it avoids the division below.
      double den = double(p[1].y - p[2].y) * (p[0].x - p[2].x) + double(p[2].x - p[1].x) * (p[0].y - p[2].y);
      if (den == 0) continue;
      std::vector<Span> spans;
      int three = 3;
      PolygonSpans(p, &three, 1, ALTERNATE, clip.top, clip.bottom, spans);
      for (const Span& s : spans)
        for (int x = std::max<int>(s.x0, clip.left); x < std::min<int>(s.x1, clip.right); ++x) {
          double px = x, py = s.y;  // the pixel's centre, as the triangle's cover takes it
          // The weights are each corner's share and add up to 1. For corners (0, 0), (10, 0) and
          // (0, 10), den is 100 and pixel (2, 3) gets 0.5, 0.2 and 0.3.
          double w0 = ((p[1].y - p[2].y) * (px - p[2].x) + (p[2].x - p[1].x) * (py - p[2].y)) / den;
          double w1 = ((p[2].y - p[0].y) * (px - p[2].x) + (p[0].x - p[2].x) * (py - p[2].y)) / den;
          double w2 = 1 - w0 - w1;
          put(x, s.y,
              pix(w0 * channel(t[0]->Red) + w1 * channel(t[1]->Red) + w2 * channel(t[2]->Red),
                  w0 * channel(t[0]->Green) + w1 * channel(t[1]->Green) + w2 * channel(t[2]->Green),
                  w0 * channel(t[0]->Blue) + w1 * channel(t[1]->Blue) + w2 * channel(t[2]->Blue)));
        }
    } else {
      auto& gr = static_cast<GRADIENT_RECT*>(mesh)[i];
      if (gr.UpperLeft >= nv || gr.LowerRight >= nv) return FALSE;
      const TRIVERTEX& a = v[gr.UpperLeft];
      const TRIVERTEX& b = v[gr.LowerRight];
      POINT pa = LogicalToDevice(dc->st, a.x, a.y), pb = LogicalToDevice(dc->st, b.x, b.y);
      bool horizontal = mode == GRADIENT_FILL_RECT_H;
      // Colours run from the first vertex's side to the second's.
      int l = std::min(pa.x, pb.x), r = std::max(pa.x, pb.x), t = std::min(pa.y, pb.y), bt = std::max(pa.y, pb.y);
      int from = horizontal ? pa.x : pa.y, to = horizontal ? pb.x : pb.y;
      // Signed, so a gradient whose first vertex lies to the right still starts from it. From 14
      // to 10, pixel 13 gets -1 / -4 = 0.25 and pixel 10 gets 1.
      int span = to - from;
      for (int y = std::max<int>(t, clip.top); y < std::min<int>(bt, clip.bottom); ++y)
        for (int x = std::max<int>(l, clip.left); x < std::min<int>(r, clip.right); ++x) {
          double f = span == 0 ? 0 : static_cast<double>((horizontal ? x : y) - from) / span;
          put(x, y,
              pix(channel(a.Red) + f * (channel(b.Red) - channel(a.Red)),
                  channel(a.Green) + f * (channel(b.Green) - channel(a.Green)),
                  channel(a.Blue) + f * (channel(b.Blue) - channel(a.Blue))));
        }
    }
  }
  return TRUE;
}

void zwin::SetDirectThinLines(bool on) { g_directLines.store(on, std::memory_order_relaxed); }
void zwin::SetReuseWideStrokes(bool on) { g_reuseWide.store(on, std::memory_order_relaxed); }
void zwin::SetOutlineSpans(bool on) { g_outlineSpans.store(on, std::memory_order_relaxed); }

namespace {
std::atomic<bool> g_directOpaque{true};
}  // namespace
void zwin::SetDirectOpaqueText(bool on) { g_directOpaque.store(on, std::memory_order_relaxed); }

bool zwin::FillOpaqueTextBox(GdiDC& dc, const RECT& logical, COLORREF color) {
  // A monochrome bitmap's snapping stays with the cairo path.
  if (!g_directOpaque.load(std::memory_order_relaxed) || dc.bitsPixel == 1 || !dc.cr) return false;
  {
    // Only pixels it can reach: a printer's or a recording surface stays with cairo.
    PixelScope probe(dc, false);
    if (!probe.ok()) return false;
  }
  const RECT d = Normal(LogicalRectToDevice(dc.st, logical));
  // The colour is converted as it stands, without ResolveColor, so it has to arrive already
  // resolved.
  if (d.left < d.right && d.top < d.bottom) FillSolidBox(dc, d, ToPixel(color), true);
  return true;
}
