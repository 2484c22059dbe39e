// One-pixel lines through one clip rectangle are written straight into the
// pixels; wide pens and other clips take the general path. Both must light
// exactly the same pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "zwin/GdiLines.h"
#include "zwin/GdiSurface.h"

namespace {

constexpr int kW = 120, kH = 90;

// A canvas of seeded noise: a memory DC on a DIB, or a window-style surface DC
// with its origin inside an ARGB32 surface (where every written pixel gets alpha).
struct Canvas {
  bool surfaceDC;
  cairo_surface_t* surface = nullptr;
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  uint8_t* bits = nullptr;
  int stride = 0, rows = 0;

  Canvas(bool onSurface, unsigned seed) : surfaceDC(onSurface) {
    if (surfaceDC) {
      surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW + 10, kH + 8);
      HRGN vis = CreateRectRgn(3, 2, kW + 9, kH + 7);
      dc = zwin::CreateSurfaceDC(surface, 7, 5, vis);
      DeleteObject(vis);
      bits = cairo_image_surface_get_data(surface);
      stride = cairo_image_surface_get_stride(surface);
      rows = kH + 8;
    } else {
      BITMAPINFO bi{};
      bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB};
      void* p = nullptr;
      dc = CreateCompatibleDC(nullptr);
      bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
      old = SelectObject(dc, bmp);
      bits = static_cast<uint8_t*>(p);
      stride = kW * 4;
      rows = kH;
    }
    std::mt19937 rng(seed);
    for (int y = 0; y < rows; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(bits + y * stride);
      for (int x = 0; x < stride / 4; ++x) row[x] = (rng() & 0xFFFFFF) | (surfaceDC ? 0xFF000000u : 0);
    }
    if (surface) cairo_surface_mark_dirty(surface);
  }
  ~Canvas() {
    if (surfaceDC) {
      zwin::DeleteSurfaceDC(dc);
      cairo_surface_destroy(surface);
    } else {
      SelectObject(dc, old);
      DeleteObject(bmp);
      DeleteDC(dc);
    }
  }
  std::vector<uint8_t> Bytes() {
    GdiFlush();
    if (surface) cairo_surface_flush(surface);
    return {bits, bits + static_cast<size_t>(stride) * rows};
  }
};

enum class Clip { None, Rect, TwoRects };

void SetClip(HDC dc, Clip clip) {
  if (clip == Clip::Rect) IntersectClipRect(dc, 13, 9, 101, 71);
  if (clip == Clip::TwoRects) {
    HRGN a = CreateRectRgn(5, 4, 60, 50), b = CreateRectRgn(70, 30, 115, 85);
    CombineRgn(a, a, b, RGN_OR);
    SelectClipRgn(dc, a);
    DeleteObject(a);
    DeleteObject(b);
  }
}

// Lines from one point into all eight octants, with slopes that fall half-way
// between pixels, axis lines, a point, far end points and seeded ones, drawn as
// single lines, an open polyline and a closed outline.
void DrawTable(HDC dc, unsigned seed) {
  std::mt19937 rng(seed);
  auto coord = [&](int span) { return static_cast<int>(rng() % (span + 80)) - 40; };
  const int cx = kW / 2, cy = kH / 2;
  const POINT fixed[][2] = {
      {{cx, cy}, {cx + 30, cy + 15}}, {{cx, cy}, {cx + 15, cy + 30}}, {{cx, cy}, {cx - 15, cy + 30}},
      {{cx, cy}, {cx - 30, cy + 15}}, {{cx, cy}, {cx - 30, cy - 15}}, {{cx, cy}, {cx - 15, cy - 30}},
      {{cx, cy}, {cx + 15, cy - 30}}, {{cx, cy}, {cx + 30, cy - 15}}, {{cx + 30, cy + 15}, {cx, cy}},
      {{cx, cy}, {cx + 40, cy + 40}}, {{cx, cy}, {cx + 4, cy + 1}},   {{cx + 4, cy + 1}, {cx, cy}},
      {{2, 3}, {kW - 2, 3}},          {{5, kH - 1}, {5, 0}},          {{cx, cy}, {cx, cy}},
      {{-100000, -50000}, {100000, 50003}}, {{kW + 9000, 7}, {-9000, kH - 7}}, {{-3, -3}, {kW + 3, kH + 3}},
  };
  const int rops[] = {R2_BLACK,   R2_NOTMERGEPEN, R2_MASKNOTPEN, R2_NOTCOPYPEN, R2_MASKPENNOT, R2_NOT,
                      R2_XORPEN,  R2_NOTMASKPEN,  R2_MASKPEN,    R2_NOTXORPEN,  R2_NOP,        R2_MERGENOTPEN,
                      R2_COPYPEN, R2_MERGEPENNOT, R2_MERGEPEN,   R2_WHITE};
  const DWORD user[] = {2, 1, 4};
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (int pass = 0; pass < 6; ++pass) {
    COLORREF color = RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF);
    HPEN pen;
    switch (pass) {
      case 0:
      case 1: pen = CreatePen(PS_SOLID, pass, color); break;  // widths 0 and 1: one pixel
      case 2: pen = CreatePen(PS_SOLID, 3, color); break;
      case 3: pen = CreatePen(PS_DASHDOT, 1, color); break;
      case 4: pen = CreatePen(PS_DOT, 2, color); break;
      default: {
        LOGBRUSH lb{BS_SOLID, color, 0};
        pen = ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &lb, 3, user);
      }
    }
    HGDIOBJ was = SelectObject(dc, pen);
    SetBkColor(dc, RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF));
    for (int rop : rops) {
      SetROP2(dc, rop);
      SetBkMode(dc, (pass + rop) % 2 ? OPAQUE : TRANSPARENT);  // dash gaps painted or left
      for (const auto& l : fixed) {
        MoveToEx(dc, l[0].x, l[0].y, nullptr);
        LineTo(dc, l[1].x, l[1].y);
      }
      POINT poly[7];
      for (POINT& p : poly) p = {coord(kW), coord(kH)};
      Polyline(dc, poly, 7);
      for (POINT& p : poly) p = {coord(kW), coord(kH)};
      Polygon(dc, poly, 5);  // closed: the last side and every vertex
      for (int i = 0; i < 6; ++i) {
        MoveToEx(dc, coord(kW), coord(kH), nullptr);
        LineTo(dc, coord(kW), coord(kH));
      }
    }
    SelectObject(dc, was);
    DeleteObject(pen);
  }
}

std::vector<uint8_t> Draw(bool onSurface, Clip clip, unsigned seed, bool direct, bool* drew) {
  zwin::SetDirectThinLines(direct);
  Canvas c(onSurface, seed);
  std::vector<uint8_t> before = c.Bytes();
  SetClip(c.dc, clip);
  DrawTable(c.dc, seed);
  std::vector<uint8_t> after = c.Bytes();
  zwin::SetDirectThinLines(true);
  *drew = after != before;
  return after;
}

TEST(GdiLineTest, DirectOnePixelLinesLightTheSamePixelsAsTheGeneralPath) {
  struct Case {
    bool onSurface;
    Clip clip;
  };
  const Case cases[] = {{false, Clip::None}, {false, Clip::Rect}, {false, Clip::TwoRects},
                        {true, Clip::None},  {true, Clip::Rect},  {true, Clip::TwoRects}};
  for (const Case& k : cases)
    for (unsigned seed : {1u, 77u, 2027u}) {
      SCOPED_TRACE(testing::Message() << "surface DC " << k.onSurface << ", clip " << static_cast<int>(k.clip)
                                      << ", seed " << seed);
      bool drewGeneral = false, drewDirect = false;
      std::vector<uint8_t> general = Draw(k.onSurface, k.clip, seed, false, &drewGeneral);
      std::vector<uint8_t> direct = Draw(k.onSurface, k.clip, seed, true, &drewDirect);
      ASSERT_TRUE(drewGeneral);
      ASSERT_EQ(general.size(), direct.size());
      size_t diff = 0;
      while (diff < general.size() && general[diff] == direct[diff]) ++diff;
      EXPECT_EQ(diff, general.size()) << "first differing byte " << diff;
    }
}

// Wide strokes of a few shapes, each drawn at many places: inside the canvas,
// across its edges and the clip's, with each cap and join, solid and dashed.
std::vector<uint8_t> DrawWide(Clip clip, bool reuse) {
  zwin::SetReuseWideStrokes(reuse);
  Canvas c(false, 5);
  const std::vector<uint8_t> before = c.Bytes();
  SetClip(c.dc, clip);
  const POINT shapes[][3] = {{{0, 0}, {1, 0}, {1, 0}}, {{0, 0}, {0, 7}, {0, 7}}, {{0, 0}, {9, 4}, {9, 4}},
                             {{0, 0}, {3, -11}, {3, -11}}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {6, 0}, {6, 5}}};
  const DWORD caps[] = {PS_ENDCAP_ROUND | PS_JOIN_ROUND, PS_ENDCAP_SQUARE | PS_JOIN_ROUND, PS_ENDCAP_FLAT | PS_JOIN_ROUND,
                        PS_ENDCAP_ROUND | PS_JOIN_MITER, PS_ENDCAP_ROUND | PS_JOIN_BEVEL};
  int n = 0;
  for (int width : {2, 3, 5})
    for (DWORD cap : caps)
      for (DWORD style : {PS_SOLID, PS_DASH}) {
        // A colour of its own: a pen's pixels show where later pens draw over them.
        ++n;
        LOGBRUSH lb{BS_SOLID, RGB(40 * width, 7 * n, 255 - 5 * n), 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | style | cap, width, &lb, 0, nullptr);
        HGDIOBJ was = SelectObject(c.dc, pen);
        for (const auto& sh : shapes)
          for (int y = -4 + n % 3; y < kH + 4; y += 19)
            for (int x = -6 + n % 5; x < kW + 6; x += 23) {
              MoveToEx(c.dc, x + sh[0].x, y + sh[0].y, nullptr);
              if (sh[2].x == sh[1].x && sh[2].y == sh[1].y) {
                LineTo(c.dc, x + sh[1].x, y + sh[1].y);
              } else {
                const POINT poly[] = {{x, y}, {x + sh[1].x, y + sh[1].y}, {x + sh[2].x, y + sh[2].y}};
                Polyline(c.dc, poly, 3);  // a join
              }
            }
        SelectObject(c.dc, was);
        DeleteObject(pen);
      }
  std::vector<uint8_t> out = c.Bytes();
  zwin::SetReuseWideStrokes(true);
  EXPECT_NE(out, before) << "nothing drawn";
  return out;
}

TEST(GdiLineTest, ReusedWideStrokesLightTheSamePixelsAsStrokesMadeAnew) {
  for (Clip clip : {Clip::None, Clip::Rect, Clip::TwoRects}) {
    SCOPED_TRACE(testing::Message() << "clip " << static_cast<int>(clip));
    const std::vector<uint8_t> anew = DrawWide(clip, false), reused = DrawWide(clip, true);
    ASSERT_EQ(anew.size(), reused.size());
    size_t diff = 0;
    while (diff < anew.size() && anew[diff] == reused[diff]) ++diff;
    EXPECT_EQ(diff, anew.size()) << "first differing byte " << diff;
  }
}

// Ellipses, round rectangles, arcs (part and whole, both directions, ends on
// pixel rows and columns) and pies with one-pixel and wide pens, under a
// mixing and a copying mode, some reaching past the canvas. Off, the arcs'
// sweep is decided by the angle of every pixel.
std::vector<uint8_t> DrawOutlines(bool onSurface, Clip clip, bool spans) {
  zwin::SetOutlineSpans(spans);
  Canvas c(onSurface, 9);
  SetClip(c.dc, clip);
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  int n = 0;
  for (int rop : {R2_COPYPEN, R2_XORPEN})
    for (int width : {1, 3}) {
      SetROP2(c.dc, rop);
      HPEN pen = CreatePen(PS_SOLID, width, RGB(200, 20 * ++n, 90));
      HGDIOBJ was = SelectObject(c.dc, pen);
      Ellipse(c.dc, 4 + n, 3, 70 + n, 60);
      Ellipse(c.dc, -30, -20, 40 + 3 * n, 30);
      RoundRect(c.dc, 20, 10 + n, 110, 85, 30, 24);
      SetArcDirection(c.dc, n % 2 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE);
      Arc(c.dc, 10, 5, 100 + n, 80, 100, 40, 10 + n, 10);
      Arc(c.dc, 50, 30, 150, 120, 0, 0, 0, 0);  // start = end: the whole ellipse
      AngleArc(c.dc, 60, 45, 25 + n, 30.0f * n, 200.0f);
      AngleArc(c.dc, 40, 40, 30, 90.0f * n, -45.0f * n);
      SelectObject(c.dc, GetStockObject(GRAY_BRUSH));
      Pie(c.dc, 5, 50, 61, 106, 61, 78, 33, 50);  // from 3 to 12 o'clock, the ends on pixel rows
      Pie(c.dc, 70, 5, 118, 53, 70 + 4 * n, 53, 118, 5 + 9 * n);
      SelectObject(c.dc, GetStockObject(NULL_BRUSH));
      SelectObject(c.dc, was);
      DeleteObject(pen);
    }
  SetArcDirection(c.dc, AD_COUNTERCLOCKWISE);
  std::vector<uint8_t> out = c.Bytes();
  zwin::SetOutlineSpans(true);
  return out;
}

TEST(GdiLineTest, OutlinesWrittenBySpansMatchTheMaskOfTheirBox) {
  for (bool onSurface : {false, true})
    for (Clip clip : {Clip::None, Clip::Rect, Clip::TwoRects}) {
      SCOPED_TRACE(testing::Message() << "surface DC " << onSurface << ", clip " << static_cast<int>(clip));
      const std::vector<uint8_t> masked = DrawOutlines(onSurface, clip, false), spans = DrawOutlines(onSurface, clip, true);
      ASSERT_EQ(masked.size(), spans.size());
      size_t diff = 0;
      while (diff < masked.size() && masked[diff] == spans[diff]) ++diff;
      EXPECT_EQ(diff, masked.size()) << "first differing byte " << diff;
    }
}

// An opaque text rectangle without text (the class library's solid fill),
// written straight or filled by cairo.
std::vector<uint8_t> FillBoxes(bool onSurface, Clip clip, bool direct) {
  zwin::SetDirectOpaqueText(direct);
  Canvas c(onSurface, 13);
  SetClip(c.dc, clip);
  const RECT boxes[] = {{3, 2, 50, 40}, {-20, 30, 200, 31}, {40, -5, 41, 200}, {60, 20, 60, 80}, {90, 70, 20, 10},
                        {0, 0, kW, kH}};
  int n = 0;
  for (const RECT& r : boxes) {
    ++n;
    const COLORREF color = RGB(37 * n, 255 - 20 * n, 9 * n);
    SetBkColor(c.dc, color);
    ExtTextOutA(c.dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    if (n == 5) SetViewportOrgEx(c.dc, 7, -3, nullptr);  // the last box through a moved origin
  }
  std::vector<uint8_t> out = c.Bytes();
  zwin::SetDirectOpaqueText(true);
  return out;
}

TEST(GdiLineTest, AnOpaqueTextRectangleWrittenStraightMatchesCairosFill) {
  for (bool onSurface : {false, true})
    for (Clip clip : {Clip::None, Clip::Rect, Clip::TwoRects}) {
      SCOPED_TRACE(testing::Message() << "surface DC " << onSurface << ", clip " << static_cast<int>(clip));
      const std::vector<uint8_t> cairo = FillBoxes(onSurface, clip, false), direct = FillBoxes(onSurface, clip, true);
      ASSERT_EQ(cairo.size(), direct.size());
      size_t diff = 0;
      while (diff < cairo.size() && cairo[diff] == direct[diff]) ++diff;
      EXPECT_EQ(diff, cairo.size()) << "first differing byte " << diff;
    }
}

}  // namespace

// The clip a shape obeys is the one in force when it is drawn: a clip set,
// moved in place, removed, cut, saved and restored between shapes. Each step
// is checked against the same shape drawn unclipped on a copy of the canvas,
// whose pixels inside the step's clip must be the ones drawn.
void DrawStep(HDC dc, int step) {
  const int d = step * 7;
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(40 * step, 200, 90));
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(220, 30 * step, 10));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(10, 90, 30 * step));
  HGDIOBJ oldPen = SelectObject(dc, thin), oldBrush = SelectObject(dc, hatch);
  SetROP2(dc, R2_XORPEN);
  for (int i = 0; i < 9; ++i) {
    MoveToEx(dc, 2 + d, 3, nullptr);
    LineTo(dc, kW - 1 - i * 13, kH - 2 - d);
  }
  SetROP2(dc, R2_COPYPEN);
  SelectObject(dc, wide);
  Rectangle(dc, 8 + d, 6, 80 + d, 50 + d);
  Ellipse(dc, 30, 20 + d, 110 - d, 88);
  PatBlt(dc, 20 + d, 40, 60, 25, DSTINVERT);
  RECT fill{5, 60 - d, 100, 70};
  FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (int i = 0; i < 20; ++i) SetPixel(dc, (i * 17 + d) % kW, (i * 11) % kH, RGB(i * 12, 0, 255));
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(thin);
  DeleteObject(wide);
  DeleteObject(hatch);
}

TEST(GdiLineTest, EachShapeObeysTheClipInForceWhenItIsDrawn) {
  using Inside = bool (*)(int, int);
  auto in = [](int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; };
  static auto cut = [](int x, int y) { return !(x >= 40 && x < 70 && y >= 30 && y < 60); };
  struct Step {
    void (*set)(HDC);
    Inside inside;  // DC device coordinates
  };
  const Step steps[] = {
      {[](HDC dc) { IntersectClipRect(dc, 13, 9, 101, 71); },
       [](int x, int y) { return x >= 13 && x < 101 && y >= 9 && y < 71; }},
      {[](HDC dc) { OffsetClipRgn(dc, 5, 3); }, [](int x, int y) { return x >= 18 && x < 106 && y >= 12 && y < 74; }},
      {[](HDC dc) { SelectClipRgn(dc, nullptr); }, [](int, int) { return true; }},
      {[](HDC dc) { ExcludeClipRect(dc, 40, 30, 70, 60); }, [](int x, int y) { return cut(x, y); }},
      {[](HDC dc) {
         SaveDC(dc);
         IntersectClipRect(dc, 0, 0, 50, 40);
       },
       [](int x, int y) { return cut(x, y) && x >= 0 && y >= 0 && x < 50 && y < 40; }},
      {[](HDC dc) { RestoreDC(dc, -1); }, [](int x, int y) { return cut(x, y); }},
  };
  for (bool onSurface : {false, true}) {
    SCOPED_TRACE(testing::Message() << "surface DC " << onSurface);
    Canvas c(onSurface, 5), scratch(onSurface, 5);
    const int ox = onSurface ? 7 : 0, oy = onSurface ? 5 : 0;
    auto visible = [&](int bx, int by) { return !onSurface || in(bx, by, 3, 2, kW + 9, kH + 7); };
    std::vector<uint8_t> want = c.Bytes();
    for (size_t s = 0; s < sizeof steps / sizeof steps[0]; ++s) {
      SCOPED_TRACE(testing::Message() << "step " << s);
      steps[s].set(c.dc);
      // The same shape unclipped, from the pixels the step starts on.
      std::memcpy(scratch.bits, want.data(), want.size());
      if (scratch.surface) cairo_surface_mark_dirty(scratch.surface);
      DrawStep(scratch.dc, static_cast<int>(s));
      std::vector<uint8_t> unclipped = scratch.Bytes();
      RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
      for (int by = 0; by < c.rows; ++by)
        for (int bx = 0; bx < c.stride / 4; ++bx) {
          if (!visible(bx, by) || !steps[s].inside(bx - ox, by - oy)) continue;
          std::memcpy(&want[by * c.stride + bx * 4], &unclipped[by * c.stride + bx * 4], 4);
          box = {std::min<LONG>(box.left, bx - ox), std::min<LONG>(box.top, by - oy),
                 std::max<LONG>(box.right, bx - ox + 1), std::max<LONG>(box.bottom, by - oy + 1)};
        }
      RECT got;
      GetClipBox(c.dc, &got);
      EXPECT_TRUE(EqualRect(&got, &box)) << got.left << "," << got.top << "," << got.right << "," << got.bottom << " against "
                                         << box.left << "," << box.top << "," << box.right << "," << box.bottom;
      DrawStep(c.dc, static_cast<int>(s));
      std::vector<uint8_t> have = c.Bytes();
      ASSERT_EQ(have.size(), want.size());
      size_t diff = 0;
      while (diff < want.size() && want[diff] == have[diff]) ++diff;
      EXPECT_EQ(diff, want.size()) << "first differing byte " << diff;
      want = have;
    }
  }
}
