// GDI drawing: DCs and their state, pens, brushes, ROP2, shapes and mapping
// modes, checked pixel by pixel through a 32-bpp DIB section's bits.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "TempDir.h"
#include "zwin/GdiSurface.h"

namespace {

// A COLORREF keeps red in its low byte (kRed is 0x0000FF) while a 32-bpp DIB pixel keeps it in
// bits 16 to 23 (0xFF0000). Compare these constants with what At() returns, not with raw pixel
// values.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC on a bottom-up 32-bpp DIB section, cleared to white.
class Canvas {
 public:
  Canvas(int w, int h, bool topDown = false) : w_(w), h_(h), topDown_(topDown) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height asks for a top-down DIB. Row() makes up for the difference, so y = 0 is
    // the top row for callers in both layouts.
    bi.bmiHeader.biHeight = topDown ? -h : h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(nullptr);
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc, bmp);
    // Needs bits_, which CreateDIBSection has just filled in, so it has to come after the
    // creation.
    Clear(kWhite);
  }
  ~Canvas() {
    // A bitmap cannot be deleted while it is selected into a DC, so the DC's first bitmap goes
    // back in before the two are destroyed.
    SelectObject(dc, old_);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  // Writes the pixels in memory instead of drawing, so the DC's clip, ROP2 and mapping mode have
  // no effect on it. Tests rely on that to wipe the whole canvas while a clip is set. The top byte
  // of each pixel becomes 0.
  void Clear(COLORREF c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Row(y)[x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  // Reads the pixel from memory and reorders its channels to a COLORREF, dropping the top byte:
  // 0x00FF0000 comes back as kRed. Nothing checks the range, so x and y must lie on the canvas.
  COLORREF At(int x, int y) const {
    uint32_t p = Row(y)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // The pixels of one row as a string: '#' where the colour is c, '.' elsewhere.
  std::string Line(int y, COLORREF c = kBlack) const {
    std::string s;
    for (int x = 0; x < w_; ++x) s += At(x, y) == c ? '#' : '.';
    return s;
  }
  std::string Column(int x, COLORREF c = kBlack) const {
    std::string s;
    for (int y = 0; y < h_; ++y) s += At(x, y) == c ? '#' : '.';
    return s;
  }
  // Collects rows from the top down whatever the DIB's layout. The top byte is masked off because
  // it is no part of the colour, so two snapshots are equal exactly when the colours are.
  std::vector<uint32_t> Snapshot() const {
    std::vector<uint32_t> v;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) v.push_back(Row(y)[x] & 0xFFFFFF);
    return v;
  }
  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) n += At(x, y) == c;
    return n;
  }
  // Bounding box of the pixels of colour c.
  RECT Extent(COLORREF c) const {
    // Starts as an inside-out box so that the first match sets all four edges. Right and bottom
    // are one past the last match, as in GDI: matches in columns 1 to 5 give left 1, right 6. With
    // no match the result stays {w, h, -1, -1}.
    RECT r{w_, h_, -1, -1};
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (At(x, y) == c) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
  }

  HDC dc = nullptr;
  HBITMAP bmp = nullptr;

 private:
  // A bottom-up DIB stores its last row first: with h_ = 8, y = 0 is stored row 7. Rows of 32-bit
  // pixels need no padding to reach DWORD alignment, so w_ is also the stride in pixels.
  uint32_t* Row(int y) const { return bits_ + static_cast<size_t>(topDown_ ? y : h_ - 1 - y) * w_; }
  int w_, h_;
  bool topDown_;
  uint32_t* bits_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// Ordinary lookup finds this operator in the test bodies, but templates such as EXPECT_EQ would
// not find it in an unnamed namespace. That is why rectangles are compared inside EXPECT_TRUE(a ==
// b).
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// --- DCs and objects ----------------------------------------------------------------

TEST(GdiDC, MemoryAndScreenDCs) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  // These are fixed expectations: the test passes only where the display DC reports 1920x1080 at
  // 96 dpi with 32 bits per pixel.
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1080);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(screen, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), -1);
  EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_BITBLT);
  EXPECT_EQ(GetObjectType(screen), static_cast<DWORD>(OBJ_DC));

  HDC mem = CreateCompatibleDC(screen);
  EXPECT_EQ(GetObjectType(mem), static_cast<DWORD>(OBJ_MEMDC));
  // A new memory DC holds a 1x1 monochrome bitmap.
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(GetCurrentObject(mem, OBJ_BITMAP), sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_TRUE(DeleteDC(mem));
  // The first call already ended the handle, so a second delete must answer FALSE.
  EXPECT_FALSE(DeleteDC(mem));
  EXPECT_TRUE(DeleteDC(screen));
  EXPECT_EQ(CreateDCA("NoSuchDevice", nullptr, nullptr, nullptr), nullptr);
}

TEST(GdiDC, SurfaceDCDrawsAtItsOriginInsideItsVisibleArea) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
  HRGN vis = CreateRectRgn(10, 0, 30, 20);  // the window system's visible area
  HDC dc = zwin::CreateSurfaceDC(s, 5, 2, vis);
  DeleteObject(vis);  // copied
  ASSERT_NE(dc, nullptr);
  POINT org{};
  EXPECT_TRUE(GetDCOrgEx(dc, &org));
  EXPECT_EQ(org.x, 5);
  RECT r{0, 0, 40, 4};
  // In surface coordinates this covers columns 5 to 44 and rows 2 to 5; the visible region cuts
  // the columns to 10 to 29, the 20 marks expected below. It must run before the clip is narrowed,
  // or fewer columns would be painted.
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The DC's own clip narrows further.
  IntersectClipRect(dc, 0, 0, 15, 20);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // In DC coordinates the visible region is (5,-2)-(25,18). Cut by (0,0)-(15,20) and by the
  // surface's top edge at device y = -2, that leaves (5,0)-(15,18).
  EXPECT_TRUE(box == (RECT{5, 0, 15, 18}));
  zwin::DeleteSurfaceDC(dc);
  // Cairo requires a flush before the pixels of an image surface are read directly.
  cairo_surface_flush(s);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // Cairo gives the stride in bytes; dividing by 4 lets it index 32-bit pixels.
  int stride = cairo_image_surface_get_stride(s) / 4;
  std::string row;
  for (int x = 0; x < 40; ++x) row += data[3 * stride + x] == 0xFF000000u ? '#' : '.';
  EXPECT_EQ(row, "..........####################..........");
  EXPECT_EQ(data[1 * stride + 15], 0u);  // above the DC's origin
  // The fill's four rows are surface rows 2 to 5, so row 6 is the first one that has to stay
  // clear.
  EXPECT_EQ(data[6 * stride + 15], 0u);  // below its 4 rows
  cairo_surface_destroy(s);
}

TEST(GdiObjects, SelectDeleteAndGetObject) {
  Canvas c(4, 4);
  HPEN pen = CreatePen(PS_DASH, 1, kRed);
  HGDIOBJ oldPen = SelectObject(c.dc, pen);
  EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), pen);
  LOGPEN lp{};
  EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(lp.lopnColor, kRed);
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));

  // Deleting a selected pen is deferred until it is deselected.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  SelectObject(c.dc, oldPen);
  EXPECT_EQ(GetObjectType(pen), 0u);

  // Stock objects survive DeleteObject.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));

  LOGBRUSH lb{};
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, kBlue);
  EXPECT_EQ(GetObjectA(hatch, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
  EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
  DeleteObject(hatch);

  DWORD dashes[2] = {2, 1};
  LOGBRUSH solid{BS_SOLID, kRed, 0};
  HPEN ext = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &solid, 2, dashes);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(GetObjectType(ext), static_cast<DWORD>(OBJ_EXTPEN));
  // EXTLOGPEN ends in a style array of varying length, so the first call, without a buffer, asks
  // for the size. elpStyleEntry is declared with one element; reading entry 1 below depends on
  // this larger buffer.
  std::vector<unsigned char> buf(GetObjectA(ext, 0, nullptr));
  GetObjectA(ext, static_cast<int>(buf.size()), buf.data());
  auto* elp = reinterpret_cast<EXTLOGPEN*>(buf.data());
  EXPECT_EQ(elp->elpWidth, 3u);
  EXPECT_EQ(elp->elpNumEntries, 2u);
  EXPECT_EQ(elp->elpStyleEntry[1], 1u);
  DeleteObject(ext);
  // A cosmetic ExtCreatePen must be one pixel wide.
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 2, &solid, 0, nullptr), nullptr);

  // Selecting a region sets the clip and answers its type.
  HRGN rgn = CreateRectRgn(0, 0, 2, 2);
  // For a region SelectObject returns the region type cast to a handle, not the previous object,
  // so there is nothing to select back afterwards.
  EXPECT_EQ(reinterpret_cast<intptr_t>(SelectObject(c.dc, rgn)), SIMPLEREGION);
  DeleteObject(rgn);
  EXPECT_EQ(SelectObject(c.dc, nullptr), nullptr);
}

TEST(GdiDC, SaveAndRestoreKeepObjectsAndState) {
  Canvas c(8, 8);
  HBRUSH red = CreateSolidBrush(kRed);
  int level = SaveDC(c.dc);
  EXPECT_EQ(level, 1);
  SelectObject(c.dc, red);
  SetTextColor(c.dc, kBlue);
  SetROP2(c.dc, R2_XORPEN);
  SetMapMode(c.dc, MM_LOMETRIC);
  // MM_LOMETRIC has y pointing up, so a bottom of -1 lies below the origin on the canvas.
  IntersectClipRect(c.dc, 0, 0, 1, -1);
  // The second level stores the state with the red brush, XOR mode and clip already set. Popping
  // it with -1 undoes only the later SetBkMode, which is why the brush is still red after that.
  EXPECT_EQ(SaveDC(c.dc), 2);
  SetBkMode(c.dc, TRANSPARENT);
  EXPECT_TRUE(RestoreDC(c.dc, -1));
  EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), red);
  // A positive argument names a level from SaveDC. Level 1 was saved before any change, so the
  // defaults come back and the stack is empty afterwards.
  EXPECT_TRUE(RestoreDC(c.dc, level));
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetTextColor(c.dc), kBlack);
  EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
  EXPECT_EQ(GetMapMode(c.dc), MM_TEXT);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_TRUE(box == (RECT{0, 0, 8, 8}));
  EXPECT_FALSE(RestoreDC(c.dc, -1));  // nothing saved any more
  // The red brush was only held by the popped states and is free again.
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(GetObjectType(red), 0u);
}

// --- lines and shapes -----------------------------------------------------------------

TEST(GdiDraw, OnePixelLinesExcludeTheirEndPoint) {
  struct Case {
    POINT from, to;
    std::vector<POINT> expect;
  };
  const Case cases[] = {
      {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
      {{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
      {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
      {{3, 3}, {3, 3}, {}},
  };
  for (const Case& k : cases) {
    Canvas c(8, 8);
    MoveToEx(c.dc, k.from.x, k.from.y, nullptr);
    EXPECT_TRUE(LineTo(c.dc, k.to.x, k.to.y));
    POINT cur;
    GetCurrentPositionEx(c.dc, &cur);
    // The current position moves to the end point even though that pixel is not drawn.
    EXPECT_EQ(cur.x, k.to.x);
    EXPECT_EQ(c.Count(kBlack), static_cast<int>(k.expect.size())) << k.from.x << "," << k.from.y;
    for (POINT p : k.expect) EXPECT_EQ(c.At(p.x, p.y), kBlack) << p.x << "," << p.y;
  }
}

TEST(GdiDraw, FarAwayCoordinatesOnlyCostTheVisiblePixels) {
  Canvas c(8, 8);
  MoveToEx(c.dc, -1000000000, -1000000000, nullptr);
  // The span of 2,000,000,000 still fits a 32-bit int, but walking it pixel by pixel would take
  // two billion steps. The diagonal passes through (0,0), so just the canvas's eight diagonal
  // pixels turn black.
  LineTo(c.dc, 1000000000, 1000000000);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.At(i, i), kBlack) << i;
  EXPECT_EQ(c.Count(kBlack), 8);
  c.Clear(kWhite);
  // A huge ellipse: only its rows across the canvas are worked out.
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  Ellipse(c.dc, -1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_EQ(c.Count(kBlack), 64);
  Canvas src(2, 2);
  // The source rectangle reaches far beyond the 2x2 bitmap; the call must still succeed. The
  // resulting pixels are not checked.
  EXPECT_TRUE(StretchBlt(c.dc, 0, 0, 8, 8, src.dc, 0, 0, 1000000000, 1000000000, SRCCOPY));
}

TEST(GdiDraw, RectangleFillAndFrameEdges) {
  Canvas c(10, 8);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(c.dc, red);
  Rectangle(c.dc, 1, 1, 7, 6);
  // Outline on the bounds' inside (right and bottom edges excluded), brush within.
  EXPECT_EQ(c.Line(0), "..........");
  // Bounds (1,1)-(7,6) put the outline on columns 1 and 6 and rows 1 and 5, which leaves columns 2
  // to 5 for the brush on the rows between.
  EXPECT_EQ(c.Line(1), ".######...");
  EXPECT_EQ(c.Line(3, kRed), "..####....");
  EXPECT_EQ(c.Line(3), ".#....#...");
  EXPECT_EQ(c.Line(5), ".######...");
  EXPECT_EQ(c.Line(6), "..........");

  // Without a pen, Rectangle fills one pixel less on the right and bottom.
  c.Clear(kWhite);
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  Rectangle(c.dc, 1, 1, 7, 6);
  EXPECT_TRUE(c.Extent(kRed) == (RECT{1, 1, 6, 5}));

  c.Clear(kWhite);
  RECT r{2, 1, 6, 4};
  // FillRect uses no pen and covers the rectangle up to its excluded right and bottom edges: 4
  // columns by 3 rows, 12 pixels.
  FillRect(c.dc, &r, red);
  EXPECT_TRUE(c.Extent(kRed) == r);
  EXPECT_EQ(c.Count(kRed), 12);

  c.Clear(kWhite);
  FrameRect(c.dc, &r, red);
  EXPECT_EQ(c.Line(1, kRed), "..####....");
  EXPECT_EQ(c.Line(2, kRed), "..#..#....");
  EXPECT_EQ(c.Line(3, kRed), "..####....");
  SelectObject(c.dc, old);
  DeleteObject(red);
}

TEST(GdiDraw, EllipseStaysInsideItsBounds) {
  Canvas c(24, 20);
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  Ellipse(c.dc, 2, 3, 20, 15);
  EXPECT_TRUE(c.Extent(kBlack) == (RECT{2, 3, 20, 15}));
  // Symmetric outline, interior untouched.
  for (int y = 3; y < 15; ++y) EXPECT_EQ(c.At(19, y), c.At(2, y)) << y;
  EXPECT_EQ(c.At(11, 9), kWhite);
  EXPECT_EQ(c.At(2, 3), kWhite);  // corners are outside the ellipse

  c.Clear(kWhite);
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  Ellipse(c.dc, 0, 0, 10, 10);
  // With no pen the ellipse loses a column and a row, as Rectangle does: bounds of 10 give an
  // extent of 9.
  EXPECT_TRUE(c.Extent(kBlack) == (RECT{0, 0, 9, 9}));
}

TEST(GdiDraw, DottedPenAndPatternBrushAlternatePixels) {
  Canvas c(12, 4);
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  SelectObject(c.dc, dot);
  SetBkColor(c.dc, kRed);
  SetBkMode(c.dc, TRANSPARENT);
  MoveToEx(c.dc, 0, 0, nullptr);
  LineTo(c.dc, 10, 0);
  EXPECT_EQ(c.Line(0), "#.#.#.#.#...");
  EXPECT_EQ(c.Line(0, kWhite), ".#.#.#.#.###");
  // OPAQUE fills the gaps with the background colour.
  SetBkMode(c.dc, OPAQUE);
  MoveToEx(c.dc, 0, 1, nullptr);
  LineTo(c.dc, 10, 1);
  EXPECT_EQ(c.Line(1, kRed), ".#.#.#.#.#..");
  // The pen is still selected; putting a stock pen back first lets DeleteObject free it at once.
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(dot);

  // The classic dotted line: an 8x8 0xAA/0x55 monochrome pattern brush takes
  // the text colour for 0 bits and the background colour for 1 bits.
  WORD rows[8];
  // Rows of a monochrome bitmap are WORD-aligned, hence one WORD per row with the eight pixels in
  // its low byte. The highest bit is the leftmost pixel: 0xAA starts with a 1 bit, so even rows
  // start with the background colour.
  for (int i = 0; i < 8; ++i) rows[i] = i % 2 ? 0x55 : 0xAA;
  HBITMAP pat = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(pat);
  DeleteObject(pat);  // the brush keeps its own copy
  // The brush stores bits, not colours. The colours are set after it was created and still apply,
  // because they are looked up at the time of the fill.
  SetTextColor(c.dc, kBlue);
  SetBkColor(c.dc, kWhite);
  RECT line{0, 2, 12, 3};
  FillRect(c.dc, &line, brush);
  EXPECT_EQ(c.Line(2, kBlue), ".#.#.#.#.#.#");
  EXPECT_EQ(c.Line(2, kWhite), "#.#.#.#.#.#.");
  RECT next{0, 3, 12, 4};
  FillRect(c.dc, &next, brush);
  EXPECT_EQ(c.Line(3, kBlue), "#.#.#.#.#.#.");
  DeleteObject(brush);
}

TEST(GdiDraw, HatchBrushGapsFollowTheBackgroundMode) {
  Canvas c(8, 8);
  HBRUSH h = CreateHatchBrush(HS_HORIZONTAL, kBlue);
  SetBkColor(c.dc, kRed);
  SetBkMode(c.dc, TRANSPARENT);
  RECT r{0, 0, 8, 8};
  FillRect(c.dc, &r, h);
  // HS_HORIZONTAL paints one row in every eight, so an 8x8 area has 8 line pixels and 56 gap
  // pixels.
  EXPECT_EQ(c.Count(kBlue), 8);
  EXPECT_EQ(c.Count(kWhite), 56);
  SetBkMode(c.dc, OPAQUE);
  FillRect(c.dc, &r, h);
  EXPECT_EQ(c.Count(kRed), 56);
  DeleteObject(h);
}

TEST(GdiDraw, Rop2TruthTable) {
  // Pen 0x0F0F0F over destination 0x330033 for each of the 16 modes.
  const uint32_t P = 0x0F0F0F, D = 0x330033;
  // Ordered by the R2_ constants, which run from 1 to 16, hence the index rop - 1. R2_XORPEN is 7
  // and picks P ^ D = 0x3C0F3C. The complements also set the top byte, which is masked off before
  // comparing.
  const uint32_t expect[16] = {0,           ~(P | D),  ~P & D, ~P,     P & ~D,  ~D,     P ^ D,   ~(P & D),
                               P & D,       ~(P ^ D),  D,      ~P | D, P,       P | ~D, P | D,   0xFFFFFF};
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    Canvas c(4, 1);
    c.Clear(RGB(0x33, 0x00, 0x33));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x0F, 0x0F, 0x0F));
    SelectObject(c.dc, pen);
    SetROP2(c.dc, rop);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 2, 0);
    uint32_t e = expect[rop - 1] & 0xFFFFFF;
    EXPECT_EQ(c.At(0, 0), RGB((e >> 16) & 0xFF, (e >> 8) & 0xFF, e & 0xFF)) << "rop " << rop;
    // The end point is excluded, so this pixel keeps the destination colour in every mode.
    EXPECT_EQ(c.At(2, 0), RGB(0x33, 0x00, 0x33)) << "rop " << rop;
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}

TEST(GdiDraw, XorFiguresDrawnTwiceLeaveNoTrace) {
  Canvas c(20, 16);
  RECT stripe{0, 0, 10, 16};
  // Half gray, half white: the figures straddle x = 10, so restoring them is proved over two
  // different backgrounds.
  FillRect(c.dc, &stripe, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  auto before = c.Snapshot();
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));

  struct Case {
    int rop;
    COLORREF pen;
  };
  for (Case k : {Case{R2_NOT, kBlack}, Case{R2_XORPEN, RGB(0x12, 0x80, 0xF0)}}) {
    HPEN pen = CreatePen(PS_SOLID, 1, k.pen);
    SelectObject(c.dc, pen);
    SetROP2(c.dc, k.rop);
    Rectangle(c.dc, 3, 2, 15, 12);
    EXPECT_NE(c.Snapshot(), before) << k.rop;
    Rectangle(c.dc, 3, 2, 15, 12);
    EXPECT_EQ(c.Snapshot(), before) << k.rop;
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
  // The loop leaves an XOR mode set; the focus rectangle is tested with the DC back in the default
  // mode.
  SetROP2(c.dc, R2_COPYPEN);

  RECT focus{2, 2, 17, 13};
  DrawFocusRect(c.dc, &focus);
  auto once = c.Snapshot();
  EXPECT_NE(once, before);
  EXPECT_EQ(c.At(12, 2), kBlack);  // inverted white
  EXPECT_EQ(c.At(13, 2), kWhite);  // every other pixel
  EXPECT_EQ(c.At(12, 8), kWhite);  // inside untouched
  // The focus rectangle is drawn by XOR, so the same call again removes it.
  DrawFocusRect(c.dc, &focus);
  EXPECT_EQ(c.Snapshot(), before);
}

TEST(GdiDraw, ClipRegionCutsDrawing) {
  Canvas c(12, 6);
  HRGN a = CreateRectRgn(0, 0, 4, 6);
  HRGN b = CreateRectRgn(8, 0, 12, 6);
  CombineRgn(a, a, b, RGN_OR);
  EXPECT_EQ(SelectClipRgn(c.dc, a), COMPLEXREGION);
  DeleteObject(b);
  RECT all{0, 0, 12, 6};
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(c.Line(2), "####....####");
  // The DC keeps its own copy of the region.
  OffsetRgn(a, 2, 0);
  HRGN got = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn copies into a region that already exists, so one has to be created first. It
  // answers 1 when a clip is set and 0 when there is none.
  EXPECT_EQ(GetClipRgn(c.dc, got), 1);
  EXPECT_TRUE(PtInRegion(got, 0, 0));
  // Column 5 is in the gap between the two parts. Had the DC shared the region that was moved by
  // 2, columns 2 to 5 would now be visible.
  EXPECT_FALSE(PtVisible(c.dc, 5, 0));
  // Takes columns 0 and 1 out of the clip, leaving 2 to 3 and 8 to 11 for the line below.
  ExcludeClipRect(c.dc, 0, 0, 2, 6);
  c.Clear(kWhite);
  MoveToEx(c.dc, 0, 3, nullptr);
  LineTo(c.dc, 12, 3);
  EXPECT_EQ(c.Line(3), "..##....####");
  SelectClipRgn(c.dc, nullptr);
  EXPECT_EQ(GetClipRgn(c.dc, got), 0);
  DeleteObject(got);
  DeleteObject(a);
}

TEST(GdiDraw, PatBltAndPixels) {
  Canvas c(6, 2);
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  PatBlt(c.dc, 0, 0, 3, 1, PATCOPY);
  EXPECT_EQ(c.Line(0), "###...");
  PatBlt(c.dc, 1, 0, 4, 1, DSTINVERT);
  // Columns 1 to 4 were inverted: 1 and 2 were black and turn white, 3 and 4 were white and turn
  // black.
  EXPECT_EQ(c.Line(0), "#..##.");
  PatBlt(c.dc, 0, 0, 6, 1, PATINVERT);  // black pattern XOR: no change
  EXPECT_EQ(c.Line(0), "#..##.");
  PatBlt(c.dc, 0, 1, 2, 1, BLACKNESS);
  EXPECT_EQ(c.Line(1), "##....");
  SelectObject(c.dc, GetStockObject(DC_BRUSH));
  // DC_BRUSH takes its colour from the DC when it paints, so setting the colour after selecting
  // the brush works.
  SetDCBrushColor(c.dc, kBlue);
  PatBlt(c.dc, 2, 1, 1, 1, PATCOPY);
  EXPECT_EQ(c.At(2, 1), kBlue);
  EXPECT_EQ(SetPixel(c.dc, 5, 1, kRed), kRed);
  EXPECT_EQ(GetPixel(c.dc, 5, 1), kRed);
  // Column 6 is just past the 6-pixel canvas. Reading outside answers CLR_INVALID, and writing
  // outside answers -1.
  EXPECT_EQ(GetPixel(c.dc, 6, 1), CLR_INVALID);
  EXPECT_EQ(SetPixel(c.dc, -1, 0, kRed), static_cast<COLORREF>(-1));
}

TEST(GdiDraw, PolygonFillModes) {
  // A pentagram: ALTERNATE leaves its centre empty, WINDING fills it.
  const POINT star[5] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  for (int mode : {ALTERNATE, WINDING}) {
    Canvas c(21, 20);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SetPolyFillMode(c.dc, mode);
    Polygon(c.dc, star, 5);
    // The outline winds round the centre twice: an even count is outside for ALTERNATE, a non-zero
    // one inside for WINDING. The point (10,3) lies in the top arm, wound once, so both modes fill
    // it.
    EXPECT_EQ(c.At(10, 11) == kBlack, mode == WINDING) << mode;
    EXPECT_EQ(c.At(10, 3), kBlack);
  }
}

TEST(GdiDraw, PieAndArcKeepToTheirSweep) {
  Canvas c(21, 21);
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  // Counter-clockwise from 3 o'clock to 12 o'clock: the upper right quarter.
  Pie(c.dc, 0, 0, 21, 21, 21, 10, 10, 0);
  EXPECT_EQ(c.At(15, 5), kBlack);
  // A clockwise sweep between the same two radials would fill the other three quarters, so this
  // point and the next catch a reversed direction.
  EXPECT_EQ(c.At(5, 5), kWhite);
  EXPECT_EQ(c.At(15, 15), kWhite);
  c.Clear(kWhite);
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  // Start = end: the whole ellipse.
  Arc(c.dc, 0, 0, 21, 21, 21, 10, 21, 10);
  EXPECT_TRUE(c.Extent(kBlack) == (RECT{0, 0, 21, 21}));
}

TEST(GdiDraw, GradientFillRunsBetweenVertexColours) {
  Canvas c(5, 2);
  // Vertex colours have 16 bits per channel, so 0xFF00 stands for 255. Halfway across, at x = 2 of
  // 4, red is 0x7F80, whose high byte is 127.
  TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {4, 2, 0xFF00, 0, 0, 0}};
  // Holds indexes into the vertex array, not coordinates: vertex 0 is the upper left corner and
  // vertex 1 the lower right.
  GRADIENT_RECT r{0, 1};
  EXPECT_TRUE(GradientFill(c.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(c.At(2, 1), RGB(127, 0, 0));
  EXPECT_EQ(c.At(4, 0), kWhite);  // right edge excluded
}

// --- mapping modes ----------------------------------------------------------------------

TEST(GdiMapping, AnisotropicScalesAndMovesOrigins) {
  Canvas c(40, 40);
  // The mode comes first because the extent calls have no effect in the fixed modes, MM_TEXT
  // included.
  SetMapMode(c.dc, MM_ANISOTROPIC);
  SetWindowExtEx(c.dc, 100, 100, nullptr);
  SetViewportExtEx(c.dc, 20, -10, nullptr);  // y flipped, scaled 1/5 and 1/10
  SetWindowOrgEx(c.dc, 50, 0, nullptr);
  SetViewportOrgEx(c.dc, 10, 30, nullptr);
  RECT r{50, 100, 100, 0};  // logical (50,0)-(100,100) -> device (10,30)-(20,20)
  FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(c.Extent(kBlack) == (RECT{10, 20, 20, 30}));
  POINT p{100, 100};
  // x: (100 - 50) * 20 / 100 + 10 = 20. y: 100 * -10 / 100 + 30 = 20.
  LPtoDP(c.dc, &p, 1);
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 20);
  DPtoLP(c.dc, &p, 1);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 100);
}

TEST(GdiMapping, IsotropicAndFixedModes) {
  Canvas c(4, 4);
  SetMapMode(c.dc, MM_ISOTROPIC);
  SetWindowExtEx(c.dc, 100, 100, nullptr);
  // The requested scales are 200/100 = 2 across and 50/100 = 0.5 down. The smaller one wins for
  // both axes, so the viewport extent becomes 50 by 50.
  SetViewportExtEx(c.dc, 200, 50, nullptr);  // x shrinks to keep square units
  SIZE vp;
  GetViewportExtEx(c.dc, &vp);
  EXPECT_EQ(vp.cx, 50);
  EXPECT_EQ(vp.cy, 50);

  SetMapMode(c.dc, MM_LOMETRIC);  // 0.1 mm, y up: 254 units = one inch = 96 pixels
  POINT p{254, -254};
  LPtoDP(c.dc, &p, 1);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 96);
  EXPECT_TRUE(SetWindowExtEx(c.dc, 1, 1, nullptr));  // ignored in fixed modes
  SIZE we;
  GetWindowExtEx(c.dc, &we);
  // The call above answered TRUE, yet the mode's own extent is still in place.
  EXPECT_EQ(we.cx, 254);
  SetMapMode(c.dc, MM_TEXT);
  p = {3, 3};
  LPtoDP(c.dc, &p, 1);
  EXPECT_EQ(p.x, 3);
}

// --- printing -----------------------------------------------------------------------------

TEST(GdiPrint, PdfDocumentWithTwoPages) {
  zephtest::TempDir dir;
  std::string out = dir.file("report.pdf");
  HDC dc = CreateDCA(nullptr, "PDF", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  // 210 mm / 25.4 * 600 = 4960.6, rounded up.
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 4961);  // A4 at 600 dpi
  // The printable width leaves out the same unprintable margin on the left and on the right.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, PHYSICALWIDTH) - 2 * GetDeviceCaps(dc, PHYSICALOFFSETX));
  EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document yet

  // A title in the process code page (as documents have them) goes into the PDF as UTF-8.
  DOCINFOA doc{sizeof doc, "報表", out.c_str(), nullptr, 0};
  // The calls must nest: StartDoc, then StartPage, drawing and EndPage for each page, then EndDoc.
  // The file is read only after EndDoc has finished the job.
  ASSERT_GT(StartDocA(dc, &doc), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    Rectangle(dc, 600, 600, 1800, 1200 + page * 600);
    // The outline's corner must be readable on the printer DC while the page is still open.
    EXPECT_EQ(GetPixel(dc, 600, 600), RGB(0, 0, 0));
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  EXPECT_TRUE(DeleteDC(dc));

  FILE* f = fopen(out.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string body;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) body.append(buf, n);
  fclose(f);
  EXPECT_EQ(body.compare(0, 5, "%PDF-"), 0);
  // The page tree's count is searched for as plain text, so this check needs that object to be
  // written uncompressed.
  EXPECT_NE(body.find("/Count 2"), std::string::npos);

  // No output named anywhere: the job cannot start.
  HDC nowhere = CreateDCA(nullptr, "PDF", nullptr, nullptr);
  DOCINFOA none{sizeof none, "x", nullptr, nullptr, 0};
  // Neither the third argument of CreateDCA nor lpszOutput names a file here, whereas the first
  // job had one in its DOCINFOA.
  EXPECT_EQ(StartDocA(nowhere, &none), SP_ERROR);
  DeleteDC(nowhere);
}

namespace {

// A 32-bpp top-down DIB section selected into a fresh memory DC.
struct DibCanvas {
  HDC dc = CreateCompatibleDC(nullptr);
  uint32_t* bits = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  DibCanvas(int w, int h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // Top-down, so tests can address pixel (x, y) directly as bits[y * w + x].
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    // Unlike Canvas, nothing is painted here: the bits stay as the new section has them, and the
    // test below expects 0 wherever no fill arrived.
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    old = SelectObject(dc, bmp);
  }
  ~DibCanvas() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
};

}  // namespace

// FillRect's solid copy path and FillRgn's general path must give the same pixels
// under a clip made of several rectangles and a moved viewport.
TEST(GdiDraw, SolidFillRectMatchesTheGeneralFillUnderAComplexClip) {
  const int w = 40, h = 30;
  DibCanvas a(w, h), b(w, h);
  HRGN clip = CreateRectRgn(2, 2, 20, 12);
  HRGN second = CreateRectRgn(15, 8, 38, 29);
  CombineRgn(clip, clip, second, RGN_OR);
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  for (DibCanvas* c : {&a, &b}) {
    // A clip region is in device coordinates, so moving the viewport afterwards shifts the fills
    // but not the clip.
    SelectClipRgn(c->dc, clip);
    SetViewportOrgEx(c->dc, 3, -2, nullptr);
  }
  // The whole area, a single pixel, a negative origin, a rectangle running past the right and
  // bottom edges, and an empty one of zero width.
  const RECT cases[] = {{0, 0, 40, 30}, {5, 5, 6, 6}, {-10, -10, 17, 9}, {18, 10, 50, 50}, {10, 10, 10, 20}};
  for (const RECT& r : cases) {
    FillRect(a.dc, &r, brush);
    HRGN rgn = CreateRectRgnIndirect(&r);
    FillRgn(b.dc, rgn, brush);
    DeleteObject(rgn);
    // The canvases are not cleared between cases, so the fills pile up and a mismatch would carry
    // into later cases; ASSERT stops at the first one. memcmp also compares the top byte of each
    // pixel.
    ASSERT_EQ(0, memcmp(a.bits, b.bits, sizeof(uint32_t) * w * h)) << r.left << "," << r.top;
  }
  // The clip let the first case through in both parts and nothing outside them.
  EXPECT_NE(a.bits[5 * w + 8], 0u);
  EXPECT_NE(a.bits[20 * w + 30], 0u);
  // With the viewport at (3,-2) the first case covers device (3,-2)-(43,28), which includes
  // (5,25). That point is in neither clip rectangle, so the clip alone keeps it at 0.
  EXPECT_EQ(a.bits[25 * w + 5], 0u);
  DeleteObject(brush);
  DeleteObject(second);
  DeleteObject(clip);
}
