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

}  // namespace
