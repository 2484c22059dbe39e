#pragma once
// The pixel engine under GDI: shapes are rasterised into coverage masks in
// device pixels with GDI's rules, then combined with the destination pixel by
// pixel (ROP2 / ROP3), so XOR, NOT and friends work on real pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "zwin/GdiDC.h"

namespace zwin {

// An open path (BeginPath) takes the drawing calls' points, in device
// coordinates, and nothing is drawn; false when no path is open (GdiPath.cpp).
bool PathMoveTo(GdiDC& dc, POINT dev);
bool PathAddPoints(GdiDC& dc, const std::vector<POINT>& dev, bool fromCurrent, bool close);
// An arc of the ellipse in the device box d as straight segments, from the
// angle start by sweep (radians, positive counter-clockwise, y up): kind 0 an
// open arc (continuing the current figure with fromCurrent), 1 a chord, 2 a
// pie, both closed figures. False when no path is open.
bool PathAddArc(GdiDC& dc, RECT d, double start, double sweep, int kind, bool fromCurrent);

// 32-bit pixels 0x00RRGGBB (cairo's native RGB24/ARGB32 order, which is also
// the byte order of a 32-bpp DIB).
struct PixelView {
  uint8_t* base = nullptr;  // row 0
  ptrdiff_t stride = 0;     // negative for bottom-up DIB bits
  int width = 0, height = 0;
  uint32_t alpha = 0;       // ORed into written pixels (0xFF000000 on ARGB32 surfaces)
  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(base + y * stride); }
  uint32_t Get(int x, int y) const { return Row(y)[x] & 0xFFFFFF; }
};

// Raw pixel access to a bitmap: Begin gives the view of its real pixel store,
// End (wrote = true) publishes the change to the other store.
PixelView BeginPixels(GdiBitmap& bm);
void EndPixels(GdiBitmap& bm, bool wrote);
PixelView SurfaceView(cairo_surface_t* s);

// Brackets raw pixel work on a DC: view in surface coordinates plus the clip.
class PixelScope {
 public:
  explicit PixelScope(GdiDC& dc, bool writes = true);
  ~PixelScope();
  PixelScope(const PixelScope&) = delete;
  PixelScope& operator=(const PixelScope&) = delete;
  bool ok() const { return view.base != nullptr; }

  GdiDC& dc;
  PixelView view;
  const cairo_region_t* clip = nullptr;  // surface coordinates (the DC's, see DeviceClip)

 private:
  std::shared_ptr<GdiBitmap> bitmap_;
  bool writes_;
};

// What a pen or brush puts on a pixel.
struct Paint {
  enum Kind { None, Solid, Hatch, Tile } kind = None;
  uint32_t color = 0;        // Solid; Hatch lines
  uint32_t bk = 0;           // Hatch gaps when opaque
  bool opaque = false;
  int hatch = 0;
  std::vector<uint32_t> tile;  // Tile: pattern pixels
  int tw = 0, th = 0;
  int orgX = 0, orgY = 0;    // brush origin, surface coordinates
  // False when the pixel (surface coordinates) is left alone.
  bool At(int x, int y, uint32_t* c) const;
};

uint32_t ToPixel(COLORREF c);      // COLORREF -> 0x00RRGGBB
COLORREF FromPixel(uint32_t p);
Paint SolidPaint(uint32_t pixel);
Paint BrushPaint(GdiDC& dc, HBRUSH brush);        // the DC's selected brush when NULL
bool IsDCBrush(HGDIOBJ h);
bool IsDCPen(HGDIOBJ h);

// Coverage in device coordinates (relative to the DC origin): 0 = none,
// 1 = pen/brush, 2 = gap of a styled line (painted with the background colour in OPAQUE mode).
struct Mask {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<uint8_t> v;
  void Reset(int x, int y, int width, int height);
  bool Empty() const { return w <= 0 || h <= 0; }
  void Put(int x, int y, uint8_t c) {
    x -= x0;
    y -= y0;
    if (x >= 0 && y >= 0 && x < w && y < h) v[y * w + x] = c;
  }
  uint8_t At(int x, int y) const {
    x -= x0;
    y -= y0;
    return (x >= 0 && y >= 0 && x < w && y < h) ? v[y * w + x] : 0;
  }
  void Span(int y, int xa, int xb, uint8_t c);  // [xa, xb)
};

// One-pixel lines: the pixels they touch, in drawing order (device coordinates).
struct PointSink {
  int x0 = 0, y0 = 0, w = 0, h = 0;  // only pixels inside this box are kept
  std::vector<std::pair<POINT, uint8_t>> pts;
  void Put(int x, int y, uint8_t c) {
    if (x >= x0 && y >= y0 && x < x0 + w && y < y0 + h) pts.push_back({{x, y}, c});
  }
};

// The clip box in device coordinates (relative to the DC origin); false when empty.
bool DeviceClipBox(GdiDC& dc, RECT* r);
// Mask covering the clip box (intersected with bounds when given).
bool StartMask(GdiDC& dc, Mask& m, const RECT* bounds);

uint32_t Rop2(int rop, uint32_t p, uint32_t d);
uint32_t Rop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d);
// Writes paint through the mask (value 1) with ROP2; value 2 gets bkPixel when bkOpaque.
void Composite(PixelScope& ps, const Mask& m, const Paint& fg, int rop2, bool bkOpaque = false,
               uint32_t bkPixel = 0);

void CompositePoints(PixelScope& ps, const PointSink& pts, const Paint& fg, int rop2, bool bkOpaque,
                     uint32_t bkPixel);

// ExtTextOut's opaque rectangle without text, straight into the pixels with
// cairo's full alpha; false when cairo must fill it (a monochrome bitmap, or switched off).
bool FillOpaqueTextBox(GdiDC& dc, const RECT& logical, COLORREF color);

struct Span;
// Writes paint over disjoint spans (device coordinates) inside bounds, as
// Composite does through a mask of those spans, without a mask of the bounds.
void CompositeSpans(PixelScope& ps, const std::vector<Span>& spans, const RECT& bounds, const Paint& fg, int rop2);

// Span shapes shared by drawing and regions (device coordinates, pixel rules of GDI).
struct Span {
  int y, x0, x1;  // [x0, x1)
};
// Rows outside [yMin, yMax) are skipped.
void RoundRectSpans(int l, int t, int r, int b, int ew, int eh, std::vector<Span>& out, int yMin = INT32_MIN,
                    int yMax = INT32_MAX);
void PolygonSpans(const POINT* pts, const int* counts, int polys, int fillMode, int yMin, int yMax,
                  std::vector<Span>& out);

// Bitmaps.
std::shared_ptr<GdiBitmap> NewBitmap(int w, int h, int bpp);
std::shared_ptr<GdiBitmap> CopyBitmap(const GdiBitmap& src);
std::shared_ptr<GdiBitmap> BitmapFromPackedDib(const void* packed, UINT usage);
void AttachBitmap(GdiDC& dc);  // the memory DC's selected bitmap becomes its surface
void SetDCSurface(GdiDC& dc, cairo_surface_t* s);

}  // namespace zwin
