// Regions (y-x banded rectangles on cairo_region_t) and the DC clip.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "GdiRender.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"

namespace zwin {

// The object owns its cairo region. Code that replaces rgn must destroy the old one itself, as
// CombineRgn and SetRectRgn do.
GdiRegion::~GdiRegion() {
  if (rgn) cairo_region_destroy(rgn);
}

// Appends at most one span per row, testing pixel centres against a rectangle with elliptic
// corners. Corners may come in any order, and rows outside [yMin, yMax) are skipped.
void RoundRectSpans(int l, int t, int r, int b, int ew, int eh, std::vector<Span>& out, int yMin, int yMax) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // Corner sizes are capped at the box. At the full box size the straight parts vanish and the
  // shape is an ellipse, which CreateEllipticRgn relies on.
  ew = std::min(std::abs(ew), r - l);
  eh = std::min(std::abs(eh), b - t);
  double rx = ew / 2.0, ry = eh / 2.0;
  // The straight part between the corner ellipses' centres.
  double innerTop = t + ry, innerBottom = b - ry;
  double innerLeft = l + rx, innerRight = r - rx;
  for (int y = std::max(t, yMin); y < std::min(b, yMax); ++y) {
    // Rows are sampled at their middle. For a 10 by 10 circle at 0,0, row 0 has yc 0.5, yy 0.9 and
    // dx about 2.18, which gives the span [3, 7).
    double yc = y + 0.5;
    double dx;
    // Between the corner centres the row has its full width, since dx = rx reaches the left and
    // right sides.
    if (yc >= innerTop && yc <= innerBottom) {
      dx = rx;
    } else if (ry <= 0) {
      dx = rx;
    } else {
      double yy = (yc < innerTop ? innerTop - yc : yc - innerBottom) / ry;
      if (yy >= 1) continue;
      dx = rx * std::sqrt(1 - yy * yy);
    }
    // Pixels whose centre lies within [innerLeft - dx, innerRight + dx].
    int x0 = static_cast<int>(std::ceil(innerLeft - dx - 0.5));
    int x1 = static_cast<int>(std::floor(innerRight + dx - 0.5)) + 1;
    // Keeps rounding from pushing a span outside the box.
    x0 = std::max(x0, l);
    x1 = std::min(x1, r);
    if (x0 < x1) out.push_back({y, x0, x1});
  }
}

// Scanline fill of several closed polygons laid end to end in pts, counts[k] points each. All
// their edges go into one list, so overlapping polygons interact through the fill mode.
void PolygonSpans(const POINT* pts, const int* counts, int polys, int fillMode, int yMin, int yMax,
                  std::vector<Span>& out) {
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  int top = INT32_MAX, bottom = INT32_MIN;
  const POINT* p = pts;
  for (int k = 0; k < polys; ++k) {
    int n = counts[k];
    for (int i = 0; i < n; ++i) {
      // The modulo joins the last point to the first, so callers need not repeat the starting
      // point.
      POINT a = p[i], b = p[(i + 1) % n];
      top = std::min<int>(top, a.y);
      bottom = std::max<int>(bottom, a.y);
      // Horizontal edges cross no row and would divide by zero in the interpolation below. Their y
      // has already been counted in top and bottom.
      if (a.y == b.y) continue;
      // Edges are stored running downwards, with dir remembering the direction they were drawn in
      // for the WINDING count.
      if (a.y < b.y) edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), 1});
      else edges.push_back({double(b.x), double(b.y), double(a.x), double(a.y), -1});
    }
    p += n;
  }
  if (edges.empty()) return;
  top = std::max(top, yMin);
  bottom = std::min(bottom, yMax);
  std::vector<std::pair<double, int>> xs;
  // The row at bottom is left out, as is the right end of each span: a square from 0,0 to 4,4
  // fills rows 0 to 3 and columns 0 to 3.
  for (int y = top; y < bottom; ++y) {
    const double yc = y;
    xs.clear();
    for (const Edge& e : edges)
      if (yc >= e.y0 && yc < e.y1) xs.push_back({e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
    // Crossings must run from left to right, because each neighbouring pair bounds one stretch of
    // the row.
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      // ALTERNATE counts crossings and fills after odd ones; WINDING sums directions and fills
      // while the sum is not 0. Two nested squares drawn the same way round leave a hole in
      // ALTERNATE but are solid in WINDING.
      wind += fillMode == WINDING ? xs[i].second : 1;
      bool inside = fillMode == WINDING ? wind != 0 : (wind & 1);
      if (!inside) continue;
      // Both ends round up, so shapes sharing an edge neither overlap nor leave a gap there. For
      // the triangle 0,0 4,0 0,4 row 1 crosses at 0 and 3 and gives [0, 3).
      int x0 = static_cast<int>(std::ceil(xs[i].first));
      int x1 = static_cast<int>(std::ceil(xs[i + 1].first));
      if (x0 < x1) out.push_back({y, x0, x1});
    }
  }
}

}  // namespace zwin

using namespace zwin;

namespace {
// The complexity code that the region and clip calls return; it depends on cairo keeping the
// region as merged, non-overlapping rectangles.
int RegionType(const cairo_region_t* r) {
  if (cairo_region_is_empty(r)) return NULLREGION;
  return cairo_region_num_rectangles(r) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Takes over r: the new GdiRegion destroys it, so callers must not.
HRGN Wrap(cairo_region_t* r) {
  auto g = std::make_shared<GdiRegion>();
  g->rgn = r;
  return static_cast<HRGN>(AllocGdiHandle(g));
}

// Each span becomes a rectangle one row high and cairo merges equal neighbouring rows. No spans
// make an empty region, not a failure.
cairo_region_t* FromSpans(const std::vector<Span>& spans) {
  std::vector<cairo_rectangle_int_t> rects;
  rects.reserve(spans.size());
  for (const Span& s : spans) rects.push_back({s.x0, s.y, s.x1 - s.x0, 1});
  return cairo_region_create_rectangles(rects.data(), static_cast<int>(rects.size()));
}

// Puts swapped corners in order so that width and height are not negative: left 30 and right 10
// give x 10 and width 20.
cairo_rectangle_int_t Rect(int l, int t, int r, int b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return {l, t, r - l, b - t};
}

std::shared_ptr<GdiRegion> LookupRgn(HRGN h) {
  auto r = LookupGdiAs<GdiRegion>(h);
  if (!r) SetLastError(ERROR_INVALID_HANDLE);
  return r;
}

// The DC's device area (relative to its origin) as a region: the base of clip
// operations on a DC without a clip of its own.
cairo_region_t* DeviceBounds(GdiDC& dc) {
  cairo_region_t* r = EffectiveClip(dc);
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r, &e);
  cairo_region_destroy(r);
  int w = 0, h = 0;
  // Image surfaces tell their own size; for anything else the DC's physical size is used.
  if (dc.surface && cairo_surface_get_type(dc.surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    w = cairo_image_surface_get_width(dc.surface);
    h = cairo_image_surface_get_height(dc.surface);
  } else {
    w = dc.physWidth;
    h = dc.physHeight;
  }
  // Shifted by the negative origin because clips are kept relative to the DC origin: with the
  // origin at 10,20 the surface's corner is -10,-20. The caller owns the result.
  cairo_rectangle_int_t all{-dc.originX, -dc.originY, w, h};
  return cairo_region_create_rectangle(&all);
}

// Changes dst in place and returns its new type. RGN_COPY is not handled here and gives ERROR with
// dst untouched, so callers deal with copies first.
int Combine(cairo_region_t* dst, const cairo_region_t* src, int mode) {
  switch (mode) {
    case RGN_AND: cairo_region_intersect(dst, src); break;
    case RGN_OR: cairo_region_union(dst, src); break;
    case RGN_XOR: cairo_region_xor(dst, src); break;
    case RGN_DIFF: cairo_region_subtract(dst, src); break;
    default: return ERROR;
  }
  return RegionType(dst);
}

// Region coordinates are logical: only the origins move them.
void ToDevice(const GdiDC& dc, cairo_region_t* r) {
  POINT o = LogicalToDevice(dc.st, 0, 0);
  cairo_region_translate(r, o.x, o.y);
}

// EffectiveClip hands over a region that must be destroyed here, unlike DeviceClip, whose result
// the callers below only borrow.
int ClipType(GdiDC& dc) {
  cairo_region_t* r = EffectiveClip(dc);
  int t = RegionType(r);
  cairo_region_destroy(r);
  return t;
}

// Paints a region already in device coordinates: its rectangles are written into a mask no larger
// than its extents, then composited with the given ROP. Expects ToDevice to have been applied.
void FillRegionWith(GdiDC& dc, const cairo_region_t* devRgn, const Paint& paint, int rop2) {
  cairo_rectangle_int_t e;
  cairo_region_get_extents(devRgn, &e);
  RECT bounds{e.x, e.y, e.x + e.width, e.y + e.height};
  Mask m;
  if (!StartMask(dc, m, &bounds)) return;
  for (int i = 0, n = cairo_region_num_rectangles(devRgn); i < n; ++i) {
    cairo_rectangle_int_t rc;
    cairo_region_get_rectangle(devRgn, i, &rc);
    // Mask value 1 marks pixels for the brush.
    for (int y = rc.y; y < rc.y + rc.height; ++y) m.Span(y, rc.x, rc.x + rc.width, 1);
  }
  PixelScope ps(dc);
  Composite(ps, m, paint, rop2);
}
}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  cairo_rectangle_int_t r = Rect(left, top, right, bottom);
  return Wrap(cairo_region_create_rectangle(&r));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
  std::vector<Span> spans;
  RoundRectSpans(left, top, right, bottom, w, h, spans);
  return Wrap(FromSpans(spans));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return CreateRoundRectRgn(left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Every polygon needs at least two points, a rule PathToRegion meets by dropping shorter figures.
// Two points enclose nothing and add no pixels.
HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polyCount, int fillMode) {
  if (!points || !counts || polyCount <= 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  for (int i = 0; i < polyCount; ++i)
    if (counts[i] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  std::vector<Span> spans;
  // The widest possible row limits, as a region is not cut to any DC.
  PolygonSpans(points, counts, polyCount, fillMode, INT32_MIN, INT32_MAX, spans);
  return Wrap(FromSpans(spans));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

// The result is built in a separate copy before dest's old region is destroyed, so dest may be the
// same handle as either source.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  auto d = LookupRgn(dest);
  auto a = LookupRgn(src1);
  if (!d || !a || mode < RGN_MIN || mode > RGN_MAX) {
    // For a bad handle LookupRgn has already set the error; only a bad mode is reported here.
    if (d && a) SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  // A copy does not look at src2, so that handle may be null or invalid in this mode.
  if (mode == RGN_COPY) {
    cairo_region_t* c = cairo_region_copy(a->rgn);
    cairo_region_destroy(d->rgn);
    d->rgn = c;
    return RegionType(c);
  }
  auto b = LookupRgn(src2);
  if (!b) return ERROR;
  cairo_region_t* c = cairo_region_copy(a->rgn);
  int type = Combine(c, b->rgn, mode);
  cairo_region_destroy(d->rgn);
  d->rgn = c;
  return type;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = LookupRgn(a);
  auto rb = LookupRgn(b);
  if (!ra || !rb) return ERROR;
  return cairo_region_equal(ra->rgn, rb->rgn) ? TRUE : FALSE;
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  auto r = LookupRgn(rgn);
  if (!r) return ERROR;
  cairo_region_translate(r->rgn, dx, dy);
  return RegionType(r->rgn);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  auto r = LookupRgn(rgn);
  return r && cairo_region_contains_point(r->rgn, x, y) ? TRUE : FALSE;
}

// True as soon as one pixel is shared; the rectangle need not lie wholly inside. A rectangle
// without area touches nothing.
BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  auto r = LookupRgn(rgn);
  if (!r || !rect) return FALSE;
  cairo_rectangle_int_t rc = Rect(rect->left, rect->top, rect->right, rect->bottom);
  if (rc.width == 0 || rc.height == 0) return FALSE;
  return cairo_region_contains_rectangle(r->rgn, &rc) != CAIRO_REGION_OVERLAP_OUT ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, LPRECT rect) {
  auto r = LookupRgn(rgn);
  if (!r || !rect) return ERROR;
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r->rgn, &e);
  // An empty region always reports an all-zero box, whatever extents cairo gives.
  if (cairo_region_is_empty(r->rgn)) e = {0, 0, 0, 0};
  *rect = {e.x, e.y, e.x + e.width, e.y + e.height};
  return RegionType(r->rgn);
}

// Swaps the contents under the existing handle, so whoever holds it sees the new rectangle.
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  auto r = LookupRgn(rgn);
  if (!r) return FALSE;
  cairo_rectangle_int_t rc = Rect(left, top, right, bottom);
  cairo_region_destroy(r->rgn);
  r->rgn = cairo_region_create_rectangle(&rc);
  return TRUE;
}

// Called with null data it returns the bytes needed, so a caller can ask, allocate and call again.
// With a 32-byte header and 16-byte rectangles, three rectangles need 80 bytes.
DWORD GetRegionData(HRGN rgn, DWORD count, LPRGNDATA data) {
  auto r = LookupRgn(rgn);
  if (!r) return 0;
  int n = cairo_region_num_rectangles(r->rgn);
  DWORD size = sizeof(RGNDATAHEADER) + n * sizeof(RECT);
  if (!data) return size;
  // Nothing is written to a buffer that is too small; there is no partial result.
  if (count < size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = n;
  data->rdh.nRgnSize = n * sizeof(RECT);
  GetRgnBox(rgn, &data->rdh.rcBound);
  auto* out = reinterpret_cast<RECT*>(data->Buffer);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t rc;
    cairo_region_get_rectangle(r->rgn, i, &rc);
    RECT x{rc.x, rc.y, rc.x + rc.width, rc.y + rc.height};
    // Copied bytewise because Buffer is a plain byte array with no promise of RECT alignment.
    std::memcpy(out + i, &x, sizeof x);
  }
  return size;
}

// Rebuilds a region from the layout GetRegionData writes. The rectangles may overlap or come in
// any order, since cairo unites them.
HRGN ExtCreateRegion(const XFORM* xform, DWORD count, const RGNDATA* data) {
  if (!data || count < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES ||
      count < sizeof(RGNDATAHEADER) + data->rdh.nCount * sizeof(RECT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only translations and scalings are honoured; rotations would need a polygon.
  if (xform && (xform->eM12 != 0 || xform->eM21 != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<cairo_rectangle_int_t> rects;
  const auto* in = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    RECT x;
    std::memcpy(&x, in + i, sizeof x);
    if (xform) {
      // Scales, then shifts, then rounds each edge on its own, so rectangles that share an edge
      // still share it afterwards.
      auto map = [&](LONG v, float m, float d) { return static_cast<int>(std::lround(v * m + d)); };
      x = {map(x.left, xform->eM11, xform->eDx), map(x.top, xform->eM22, xform->eDy),
           map(x.right, xform->eM11, xform->eDx), map(x.bottom, xform->eM22, xform->eDy)};
    }
    // A negative scale swaps the edges: 10 to 30 with scale -1 and shift 100 becomes 90 to 70,
    // which Rect turns back into 70 to 90.
    cairo_rectangle_int_t rc = Rect(x.left, x.top, x.right, x.bottom);
    if (rc.width > 0 && rc.height > 0) rects.push_back(rc);
  }
  return Wrap(cairo_region_create_rectangles(rects.data(), static_cast<int>(rects.size())));
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
  auto dc = LookupDC(hdc);
  auto r = LookupRgn(rgn);
  if (!dc || !r || !LookupGdiAs<GdiBrush>(brush)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The caller's region stays in logical coordinates; only this copy is moved to the device.
  cairo_region_t* d = cairo_region_copy(r->rgn);
  ToDevice(*dc, d);
  FillRegionWith(*dc, d, BrushPaint(*dc, brush), dc->st.rop2);
  cairo_region_destroy(d);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  return FillRgn(hdc, rgn, static_cast<HBRUSH>(dc->st.brush));
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
  auto dc = LookupDC(hdc);
  auto r = LookupRgn(rgn);
  if (!dc || !r) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  cairo_region_t* d = cairo_region_copy(r->rgn);
  ToDevice(*dc, d);
  // R2_NOT inverts the destination and ignores the paint, so the colour given here has no effect.
  FillRegionWith(*dc, d, SolidPaint(0), R2_NOT);
  cairo_region_destroy(d);
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int w, int h) {
  auto dc = LookupDC(hdc);
  auto r = LookupRgn(rgn);
  if (!dc || !r || !LookupGdiAs<GdiBrush>(brush)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The frame is the region minus itself shrunk by w and h on every side.
  cairo_region_t* inner = cairo_region_copy(r->rgn);
  // Each pass keeps the pixels that are also in a copy moved by w or h. For a 10 by 10 square with
  // w 1 and h 2, [1, 9) by [2, 8) remains, so the frame is 1 wide at the sides and 2 high above
  // and below.
  const int shifts[4][2] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}};
  for (auto& s : shifts) {
    cairo_region_t* t = cairo_region_copy(r->rgn);
    cairo_region_translate(t, s[0], s[1]);
    cairo_region_intersect(inner, t);
    cairo_region_destroy(t);
  }
  cairo_region_t* frame = cairo_region_copy(r->rgn);
  cairo_region_subtract(frame, inner);
  cairo_region_destroy(inner);
  ToDevice(*dc, frame);
  FillRegionWith(*dc, frame, BrushPaint(*dc, brush), dc->st.rop2);
  cairo_region_destroy(frame);
  return TRUE;
}

// --- clipping --------------------------------------------------------------------------

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  // Takes the region as device coordinates relative to the DC origin, without the ToDevice step
  // the fill calls use.
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return ERROR;
  // A null region means no clip at all, which makes sense only for RGN_COPY.
  if (!rgn) {
    if (mode != RGN_COPY) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return ERROR;
    }
    if (dc->st.clip) cairo_region_destroy(dc->st.clip);
    dc->st.clip = nullptr;
    return ClipType(*dc);
  }
  auto r = LookupRgn(rgn);
  if (!r) return ERROR;
  if (mode == RGN_COPY) {
    if (dc->st.clip) cairo_region_destroy(dc->st.clip);
    dc->st.clip = cairo_region_copy(r->rgn);  // the caller keeps its region
    return ClipType(*dc);
  }
  if (mode < RGN_MIN || mode > RGN_MAX) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  // Either the DC's own clip, changed in place, or a new region that the DC then owns. The mode
  // was checked above, so Combine cannot refuse it.
  cairo_region_t* base = dc->st.clip ? dc->st.clip : DeviceBounds(*dc);
  Combine(base, r->rgn, mode);
  dc->st.clip = base;
  return ClipType(*dc);
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return ERROR;
  RECT d = LogicalRectToDevice(dc->st, {left, top, right, bottom});
  cairo_rectangle_int_t rc = Rect(d.left, d.top, d.right, d.bottom);
  // Without a clip the rectangle by itself is the intersection, so the device area is not needed.
  if (!dc->st.clip) {
    dc->st.clip = cairo_region_create_rectangle(&rc);
  } else {
    cairo_region_intersect_rectangle(dc->st.clip, &rc);
  }
  return ClipType(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return ERROR;
  RECT d = LogicalRectToDevice(dc->st, {left, top, right, bottom});
  cairo_rectangle_int_t rc = Rect(d.left, d.top, d.right, d.bottom);
  // Something must exist to cut from, so a DC without a clip starts from its whole device area.
  if (!dc->st.clip) dc->st.clip = DeviceBounds(*dc);
  cairo_region_subtract_rectangle(dc->st.clip, &rc);
  return ClipType(*dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return ERROR;
  if (dc->st.clip) {
    // A distance is only scaled; adding the origins would shift the clip twice. At a scale of 2 a
    // dx of 5 moves it 10 pixels. Without a clip there is nothing to move.
    int ddx = static_cast<int>(std::lround(dx * ScaleX(dc->st)));
    int ddy = static_cast<int>(std::lround(dy * ScaleY(dc->st)));
    cairo_region_translate(dc->st.clip, ddx, ddy);
  }
  return ClipType(*dc);
}

int GetClipBox(HDC hdc, LPRECT rect) {
  auto dc = LookupDC(hdc);
  if (!dc || !rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  // Borrowed from the DC and not to be destroyed. It is in surface coordinates, hence the origin
  // is subtracted below before mapping to logical units.
  const cairo_region_t* r = DeviceClip(*dc);
  int type = RegionType(r);
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r, &e);
  if (type == NULLREGION) {
    *rect = {0, 0, 0, 0};
    return type;
  }
  POINT a = DeviceToLogical(dc->st, e.x - dc->originX, e.y - dc->originY);
  // A mapping with a flipped axis can make this corner the smaller one, so the box is put in order
  // with min and max.
  POINT b = DeviceToLogical(dc->st, e.x + e.width - dc->originX, e.y + e.height - dc->originY);
  *rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return type;
}

// Returns 1 with a copy of the clip, 0 when the DC has none, leaving rgn as it was, and -1 for a
// bad handle. The copy stays in device coordinates, ready for SelectClipRgn.
int GetClipRgn(HDC hdc, HRGN rgn) {
  auto dc = LookupDC(hdc);
  auto r = LookupRgn(rgn);
  if (!dc || !r) return -1;
  if (!dc->st.clip) return 0;
  cairo_region_destroy(r->rgn);
  r->rgn = cairo_region_copy(dc->st.clip);
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  auto dc = LookupDC(hdc);
  if (!dc) return -1;
  POINT p = LogicalToDevice(dc->st, x, y);
  // The clip is in surface coordinates, so the DC origin is added after the logical mapping.
  bool in = cairo_region_contains_point(DeviceClip(*dc), p.x + dc->originX, p.y + dc->originY);
  return in ? TRUE : FALSE;
}

// Partial overlap with the clip is enough; an empty rectangle is never visible.
BOOL RectVisible(HDC hdc, const RECT* rect) {
  auto dc = LookupDC(hdc);
  if (!dc || !rect) return FALSE;
  RECT d = LogicalRectToDevice(dc->st, *rect);
  cairo_rectangle_int_t rc = Rect(d.left + dc->originX, d.top + dc->originY, d.right + dc->originX,
                                  d.bottom + dc->originY);
  if (rc.width == 0 || rc.height == 0) return FALSE;
  bool vis = cairo_region_contains_rectangle(DeviceClip(*dc), &rc) != CAIRO_REGION_OVERLAP_OUT;
  return vis ? TRUE : FALSE;
}
