// Bitmaps and blits: compatible and DIB section bitmaps, raster operations,
// monochrome <-> colour conversion, stretching, transparency and alpha.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "DibSurface.h"

namespace {

// A memory DC on a 32-bpp DIB section, with pixel access.
struct Dib : DibSurface {
  using DibSurface::DibSurface;
  uint32_t& Px(int x, int y) { return bits[(topDown ? y : h - 1 - y) * w + x]; }
  uint32_t Rgb(int x, int y) { return Px(x, y) & 0xFFFFFF; }
  void Fill(uint32_t p) {
    for (int i = 0; i < w * h; ++i) bits[i] = p;
  }
};

int BitsPixelOf(HBITMAP b) {
  BITMAP bm{};
  GetObjectA(b, sizeof bm, &bm);
  return bm.bmBitsPixel;
}

}  // namespace

TEST(GdiBitmap, CompatibleBitmapOfAFreshMemoryDCIsMonochrome) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP mono = CreateCompatibleBitmap(mem, 8, 8);
  EXPECT_EQ(BitsPixelOf(mono), 1);
  HBITMAP colour = CreateCompatibleBitmap(screen, 8, 8);
  EXPECT_EQ(BitsPixelOf(colour), 32);
  HGDIOBJ old = SelectObject(mem, colour);
  HBITMAP colour2 = CreateCompatibleBitmap(mem, 4, 4);
  EXPECT_EQ(BitsPixelOf(colour2), 32);
  // A bitmap lives in one DC at a time.
  HDC other = CreateCompatibleDC(screen);
  EXPECT_EQ(SelectObject(other, colour), nullptr);
  EXPECT_FALSE(DeleteObject(colour));  // still selected
  SelectObject(mem, old);
  EXPECT_NE(SelectObject(other, colour), nullptr);
  DeleteDC(other);
  EXPECT_TRUE(DeleteObject(colour));
  DeleteObject(colour2);
  DeleteObject(mono);
  DeleteDC(mem);
  DeleteDC(screen);
}

// A 32-bpp device bitmap keeps all four bytes it was made with; a pixel drawn over
// reads back with 0 in the top byte, as GDI writes it.
TEST(GdiBitmap, ThirtyTwoBitBitmapReadsBackEveryByte) {
  const uint32_t px[4] = {0x11223344u, 0xFF000000u, 0x80FFFFFFu, 0x00ABCDEFu};
  HBITMAP b = CreateBitmap(2, 2, 1, 32, px);
  ASSERT_NE(b, nullptr);
  uint32_t back[4] = {};
  ASSERT_EQ(GetBitmapBits(b, sizeof back, back), LONG(sizeof back));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back[i], px[i]) << i;
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, b);
  SetPixel(mem, 0, 0, RGB(0x10, 0x20, 0x30));
  SelectObject(mem, old);
  GetBitmapBits(b, sizeof back, back);
  EXPECT_EQ(back[0], 0x00102030u);
  EXPECT_EQ(back[1], px[1]);
  DeleteDC(mem);
  DeleteDC(screen);
  DeleteObject(b);
}

TEST(GdiBitmap, BitBltRasterOperations) {
  const uint32_t S = 0x0F0F0F, D = 0x335533, P = 0x00FF00;
  struct Case {
    DWORD rop;
    uint32_t expect;
  };
  const Case cases[] = {
      {SRCCOPY, S},
      {SRCPAINT, S | D},
      {SRCAND, S & D},
      {SRCINVERT, S ^ D},
      {SRCERASE, S & ~D & 0xFFFFFF},
      {NOTSRCCOPY, ~S & 0xFFFFFF},
      {NOTSRCERASE, ~(S | D) & 0xFFFFFF},
      {MERGECOPY, P & S},
      {MERGEPAINT, (~S | D) & 0xFFFFFF},
      {PATCOPY, P},
      {PATPAINT, (P | ~S | D) & 0xFFFFFF},
      {PATINVERT, P ^ D},
      {DSTINVERT, ~D & 0xFFFFFF},
      {BLACKNESS, 0},
      {WHITENESS, 0xFFFFFF},
      {0x00B8074A, (((P ^ D) & S) ^ P)},  // a general ternary code: PSDPxax
  };
  Dib src(2, 2), dst(2, 2);
  src.Fill(S);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ old = SelectObject(dst.dc, green);
  for (const Case& k : cases) {
    dst.Fill(D);
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 2, src.dc, 0, 0, k.rop));
    EXPECT_EQ(dst.Rgb(0, 1), k.expect) << std::hex << k.rop;
    EXPECT_EQ(dst.Rgb(1, 1), D) << std::hex << k.rop;
  }
  SelectObject(dst.dc, old);
  DeleteObject(green);
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

// A same-size copy moves rows as they are: only inside the clip, with both DCs' origins,
// and what lies outside the source surface leaves the destination as it was.
TEST(GdiBitmap, StraightCopyKeepsClipOriginsAndSourceEdges) {
  Dib src(4, 4), dst(6, 6);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.Px(x, y) = static_cast<uint32_t>(0x100000 * (y + 1) + x + 1);
  const uint32_t D = 0x777777;
  dst.Fill(D);
  HRGN clip = CreateRectRgn(0, 0, 5, 6);  // column 5 stays out
  SelectClipRgn(dst.dc, clip);
  DeleteObject(clip);
  SetViewportOrgEx(dst.dc, 1, 0, nullptr);  // logical x 0 is device column 1
  SetViewportOrgEx(src.dc, 0, -1, nullptr);  // logical y 1 is source row 0
  // Source logical (2..7, 1..6) = source rows 0.., columns 2..; columns 4+ and rows 4+ lie outside.
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 6, 6, src.dc, 2, 1, SRCCOPY));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const int sx = x - 1 + 2, sy = y;
      const bool inside = x >= 1 && x < 5 && sx < 4 && sy < 4;
      const uint32_t want = inside ? static_cast<uint32_t>(0x100000 * (sy + 1) + sx + 1) : D;
      EXPECT_EQ(dst.Rgb(x, y), want) << x << "," << y;
    }
}

TEST(GdiBitmap, MonochromeAndColourConversions) {
  // Monochrome -> colour: 0 bits take the text colour, 1 bits the background colour.
  HDC mono = CreateCompatibleDC(nullptr);
  const BYTE pattern[2][2] = {{0xA0, 0}, {0x50, 0}};  // word-aligned rows: 1010, 0101
  HBITMAP mb = CreateBitmap(4, 2, 1, 1, pattern);
  HGDIOBJ oldMono = SelectObject(mono, mb);
  Dib dst(4, 2);
  SetTextColor(dst.dc, RGB(255, 0, 0));
  SetBkColor(dst.dc, RGB(0, 0, 255));
  BitBlt(dst.dc, 0, 0, 4, 2, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.Rgb(0, 0), 0x0000FFu);  // 1 -> background (blue)
  EXPECT_EQ(dst.Rgb(1, 0), 0xFF0000u);  // 0 -> text (red)
  EXPECT_EQ(dst.Rgb(0, 1), 0xFF0000u);
  EXPECT_EQ(dst.Rgb(1, 1), 0x0000FFu);

  // Colour -> monochrome: pixels equal to the source's background colour become 1 (white).
  Dib src(4, 1);
  src.Fill(0x00FF00);
  src.Px(2, 0) = 0x123456;
  SetBkColor(src.dc, RGB(0, 255, 0));
  BitBlt(mono, 0, 0, 4, 1, src.dc, 0, 0, SRCCOPY);
  BYTE got[4] = {};
  EXPECT_EQ(GetBitmapBits(mb, sizeof got, got), 4);
  EXPECT_EQ(got[0] & 0xF0, 0xD0);  // 1101
  EXPECT_EQ(GetPixel(mono, 2, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
  SelectObject(mono, oldMono);
  DeleteObject(mb);
  DeleteDC(mono);
}

TEST(GdiBitmap, DibSectionRowsAndGetDIBits) {
  for (bool topDown : {true, false}) {
    Dib d(3, 2, topDown);
    d.Fill(0xFFFFFF);
    // Writing through the bits pointer shows up in GDI and vice versa.
    d.Px(0, 0) = 0x00FF0000;
    EXPECT_EQ(GetPixel(d.dc, 0, 0), RGB(255, 0, 0)) << topDown;
    SetPixel(d.dc, 2, 1, RGB(0, 0, 255));
    EXPECT_EQ(d.Rgb(2, 1), 0x0000FFu) << topDown;
    // Storage order: the first stored row is the top only for top-down DIBs.
    EXPECT_EQ(d.bits[0] & 0xFFFFFF, topDown ? 0xFF0000u : 0xFFFFFFu);

    DIBSECTION ds{};
    EXPECT_EQ(GetObjectA(d.bmp, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, d.bits);
    EXPECT_EQ(ds.dsBmih.biHeight, topDown ? -2 : 2);

    BITMAPINFO q{};
    q.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_EQ(GetDIBits(d.dc, d.bmp, 0, 0, nullptr, &q, DIB_RGB_COLORS), 2);
    EXPECT_EQ(q.bmiHeader.biWidth, 3);
    EXPECT_EQ(q.bmiHeader.biBitCount, 32);

    // Read back as a bottom-up 24-bpp DIB: rows padded to four bytes, bottom row first.
    BITMAPINFO out{};
    out.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB};
    BYTE rows[2][12] = {};
    EXPECT_EQ(GetDIBits(d.dc, d.bmp, 0, 2, rows, &out, DIB_RGB_COLORS), 2);
    EXPECT_EQ(out.bmiHeader.biSizeImage, 24u);
    EXPECT_EQ(rows[0][6], 0xFF);  // (2,1) blue
    EXPECT_EQ(rows[0][8], 0x00);
    EXPECT_EQ(rows[1][2], 0xFF);  // (0,0) red
    EXPECT_EQ(rows[1][0], 0x00);

    // Read as a top-down 32-bpp DIB wider than the bitmap: black past its edge.
    BITMAPINFO wide{};
    wide.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, -2, 1, 32, BI_RGB};
    DWORD px[2][5];
    std::fill(&px[0][0], &px[0][0] + 10, 0xAB123456u);
    EXPECT_EQ(GetDIBits(d.dc, d.bmp, 0, 2, px, &wide, DIB_RGB_COLORS), 2);
    EXPECT_EQ(px[0][0] & 0xFFFFFF, 0xFF0000u) << topDown;
    EXPECT_EQ(px[0][1] & 0xFFFFFF, 0xFFFFFFu) << topDown;
    EXPECT_EQ(px[1][2] & 0xFFFFFF, 0x0000FFu) << topDown;
    EXPECT_EQ(px[0][3], 0u) << topDown;
    EXPECT_EQ(px[1][4], 0u) << topDown;
  }
}

TEST(GdiBitmap, PaletteDibSectionKeepsIndices) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } bi{{sizeof(BITMAPINFOHEADER), 8, 2, 1, 1, BI_RGB}, {{0, 0, 255, 0}, {255, 0, 0, 0}}};
  HDC dc = CreateCompatibleDC(nullptr);
  BYTE* bits = nullptr;
  HBITMAP b = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS,
                               reinterpret_cast<void**>(&bits), nullptr, 0);
  ASSERT_NE(b, nullptr);
  HGDIOBJ old = SelectObject(dc, b);
  bits[4] = 0x80;  // stored row 1 = top row: pixel 0 is index 1
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
  SetPixel(dc, 7, 1, RGB(0, 0, 250));  // nearest: index 1
  EXPECT_EQ(bits[0], 0x01);
  SelectObject(dc, old);
  DeleteObject(b);
  DeleteDC(dc);
}

TEST(GdiBitmap, StretchMirrorAndDibsToDevice) {
  Dib src(2, 1), dst(4, 2);
  src.Px(0, 0) = 0x111111;
  src.Px(1, 0) = 0x222222;
  StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.Rgb(1, 1), 0x111111u);
  EXPECT_EQ(dst.Rgb(2, 0), 0x222222u);
  // A negative destination width mirrors.
  dst.Fill(0);
  StretchBlt(dst.dc, 2, 0, -2, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.Rgb(0, 0), 0x222222u);
  EXPECT_EQ(dst.Rgb(1, 0), 0x111111u);

  // A bottom-up DIB: its first stored row is the bottom one.
  struct {
    BITMAPINFOHEADER h;
  } bi{{sizeof(BITMAPINFOHEADER), 1, 2, 1, 32, BI_RGB}};
  const uint32_t pixels[2] = {0xAAAAAA, 0xBBBBBB};
  dst.Fill(0);
  EXPECT_EQ(StretchDIBits(dst.dc, 0, 0, 1, 2, 0, 0, 1, 2, pixels, reinterpret_cast<BITMAPINFO*>(&bi),
                          DIB_RGB_COLORS, SRCCOPY),
            2);
  EXPECT_EQ(dst.Rgb(0, 0), 0xBBBBBBu);
  EXPECT_EQ(dst.Rgb(0, 1), 0xAAAAAAu);
  dst.Fill(0);
  EXPECT_EQ(SetDIBitsToDevice(dst.dc, 1, 0, 1, 2, 0, 0, 0, 2, pixels, reinterpret_cast<BITMAPINFO*>(&bi),
                              DIB_RGB_COLORS),
            2);
  EXPECT_EQ(dst.Rgb(1, 0), 0xBBBBBBu);
  EXPECT_EQ(dst.Rgb(1, 1), 0xAAAAAAu);
}

TEST(GdiBitmap, TransparentAndAlphaBlends) {
  Dib src(2, 1), dst(2, 1);
  src.Px(0, 0) = 0xFF00FF;  // the key colour
  src.Px(1, 0) = 0x123456;
  dst.Fill(0x000000);
  EXPECT_TRUE(TransparentBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
  EXPECT_EQ(dst.Rgb(0, 0), 0u);
  EXPECT_EQ(dst.Rgb(1, 0), 0x123456u);

  // Premultiplied per-pixel alpha: half-transparent white (0x80808080) over black,
  // and a fully transparent pixel that leaves the destination alone.
  src.Px(0, 0) = 0x80808080;
  src.Px(1, 0) = 0x00000000;
  dst.Fill(0xFF0000);
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  EXPECT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 2, 1, bf));
  EXPECT_EQ(dst.Rgb(0, 0), 0xFF8080u);  // red: 128 + 255 * 127 / 255
  EXPECT_EQ(dst.Rgb(1, 0), 0xFF0000u);

  // Constant alpha only.
  src.Px(0, 0) = 0x00FFFFFF;
  dst.Fill(0x000000);
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  EXPECT_TRUE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, half));
  EXPECT_EQ(dst.Rgb(0, 0), 0x808080u);
  // A source rectangle outside the source fails.
  EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 1, 0, 2, 1, half));
}

TEST(GdiBitmap, DeviceDependentBitsAndErrors) {
  const BYTE rows[4] = {0xF0, 0x00, 0x0F, 0x00};  // 8x2 monochrome, word-aligned rows
  HBITMAP b = CreateBitmap(8, 2, 1, 1, rows);
  BITMAP bm{};
  GetObjectA(b, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidthBytes, 2);
  EXPECT_EQ(GetBitmapBits(b, 0, nullptr), 4);
  BYTE back[4] = {};
  EXPECT_EQ(GetBitmapBits(b, 4, back), 4);
  EXPECT_EQ(std::memcmp(back, rows, 4), 0);
  SIZE dim{};
  EXPECT_TRUE(SetBitmapDimensionEx(b, 10, 20, nullptr));
  EXPECT_TRUE(GetBitmapDimensionEx(b, &dim));
  EXPECT_EQ(dim.cy, 20);
  DeleteObject(b);

  EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  BITMAPINFO bad{};
  bad.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 13, BI_RGB};
  EXPECT_EQ(CreateDIBSection(nullptr, &bad, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(GetObjectType(CreateBitmap(0, 0, 1, 1, nullptr)), static_cast<DWORD>(OBJ_BITMAP));
}

TEST(GdiBitmap, MaskBltPicksTheRopByMaskBit) {
  Dib src(4, 1), dst(4, 1);
  src.Fill(0x00FF00);
  dst.Fill(0x0000FF);
  const BYTE maskBits[2] = {0xA0, 0};  // 1010
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, maskBits);
  const DWORD keepDest = 0x00AA0029;
  EXPECT_TRUE(MaskBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, keepDest)));
  EXPECT_EQ(dst.Rgb(0, 0), 0x00FF00u);
  EXPECT_EQ(dst.Rgb(1, 0), 0x0000FFu);
  EXPECT_EQ(dst.Rgb(2, 0), 0x00FF00u);
  EXPECT_EQ(dst.Rgb(3, 0), 0x0000FFu);
  DeleteObject(mask);
}

TEST(GdiBitmap, FloodFillStopsAtTheBorderColour) {
  Dib d(8, 8);
  d.Fill(0xFFFFFF);
  SelectObject(d.dc, GetStockObject(NULL_BRUSH));
  Rectangle(d.dc, 1, 1, 7, 7);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(d.dc, red);
  EXPECT_TRUE(FloodFill(d.dc, 3, 3, RGB(0, 0, 0)));
  EXPECT_EQ(d.Rgb(2, 2), 0xFF0000u);
  EXPECT_EQ(d.Rgb(5, 5), 0xFF0000u);
  EXPECT_EQ(d.Rgb(1, 1), 0u);         // the border
  EXPECT_EQ(d.Rgb(0, 0), 0xFFFFFFu);  // outside
  // Starting on the border colour fills nothing.
  EXPECT_FALSE(FloodFill(d.dc, 1, 1, RGB(0, 0, 0)));
  // FLOODFILLSURFACE: the area of the given colour.
  EXPECT_TRUE(ExtFloodFill(d.dc, 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
  EXPECT_EQ(d.Rgb(7, 7), 0xFF0000u);
  EXPECT_EQ(d.Rgb(1, 1), 0u);
  SelectObject(d.dc, old);
  DeleteObject(red);
}
