// Bitmaps, icons and cursors loaded from the test program's resources
// (fixture/Window.rc) and from the fixture files, checked by their pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "fixture/WindowIds.h"

namespace {

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

std::string Fixture(const char* name) { return std::string(RES_FIXTURE_DIR) + "/images/" + name; }

// A memory DC on a fresh 32-bit bitmap filled with one colour.
class Canvas {
 public:
  Canvas(int w, int h, COLORREF ground) {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bmp_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bmp_);
    RECT r{0, 0, w, h};
    HBRUSH b = CreateSolidBrush(ground);
    FillRect(dc_, &r, b);
    DeleteObject(b);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bmp_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bmp_;
  HGDIOBJ old_;
};

// The pixels of a bitmap, read through a memory DC.
COLORREF PixelOf(HBITMAP bmp, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

SIZE SizeOf(HBITMAP bmp) {
  BITMAP bm{};
  GetObjectA(bmp, sizeof bm, &bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

struct IconFacts {
  BOOL icon;
  POINT hot;
  SIZE size;
};

IconFacts FactsOf(HICON h) {
  ICONINFO ii{};
  IconFacts f{};
  if (!GetIconInfo(h, &ii)) return f;
  f.icon = ii.fIcon;
  f.hot = POINT{LONG(ii.xHotspot), LONG(ii.yHotspot)};
  f.size = SizeOf(ii.hbmColor);
  DeleteObject(ii.hbmColor);
  DeleteObject(ii.hbmMask);
  return f;
}

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255),
               kBlack = RGB(0, 0, 0), kGray = RGB(128, 128, 128);

TEST(ResourceImages, BitmapsGiveTheirPixels) {
  // rgb3x2.bmp: top row red, green, blue; bottom row white, black, gray.
  struct Source {
    const char* what;
    HBITMAP bmp;
  } sources[] = {
      {"LoadBitmap", LoadBitmapA(Self(), MAKEINTRESOURCEA(IDB_RGB))},
      {"DIB section",
       static_cast<HBITMAP>(LoadImageA(Self(), MAKEINTRESOURCEA(IDB_RGB), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))},
      {"from file",
       static_cast<HBITMAP>(LoadImageA(nullptr, Fixture("rgb3x2.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.what);
    ASSERT_NE(s.bmp, nullptr);
    EXPECT_EQ(SizeOf(s.bmp).cx, 3);
    EXPECT_EQ(SizeOf(s.bmp).cy, 2);
    const COLORREF want[2][3] = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGray}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelOf(s.bmp, x, y), want[y][x]) << x << "," << y;
    DeleteObject(s.bmp);
  }

  DIBSECTION ds{};
  HBITMAP dib =
      static_cast<HBITMAP>(LoadImageA(Self(), MAKEINTRESOURCEA(IDB_PAL), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_EQ(GetObjectA(dib, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);  // the resource's own depth
  DeleteObject(dib);
}

TEST(ResourceImages, PngBitmapKeepsItsAlphaInADibSection) {
  // rgba2x2.png: red (opaque), blue (alpha 128) / green (alpha 0), white.
  HBITMAP bmp =
      static_cast<HBITMAP>(LoadImageA(Self(), MAKEINTRESOURCEA(IDB_PNG), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(bmp, nullptr);
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectA(bmp, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
  const auto* bits = static_cast<const DWORD*>(ds.dsBm.bmBits);
  ASSERT_NE(bits, nullptr);
  // Bottom-up: the second stored row is the top row.
  EXPECT_EQ(bits[2], 0xFFFF0000u);
  EXPECT_EQ(bits[3], 0x800000FFu);
  EXPECT_EQ(bits[0], 0x0000FF00u);
  EXPECT_EQ(PixelOf(bmp, 1, 1), kWhite);
  DeleteObject(bmp);
}

TEST(ResourceImages, BitmapOptions) {
  // pal2x2.bmp: top row colour 2 (10, 20, 30), colour 0 (192 gray); bottom row 0, 1 (128 gray).
  HBITMAP plain = LoadBitmapA(Self(), MAKEINTRESOURCEA(IDB_PAL));
  HBITMAP mapped =
      static_cast<HBITMAP>(LoadImageA(Self(), MAKEINTRESOURCEA(IDB_PAL), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(PixelOf(plain, 1, 0), RGB(192, 192, 192));
  EXPECT_EQ(PixelOf(mapped, 0, 0), RGB(10, 20, 30));
  EXPECT_EQ(PixelOf(mapped, 1, 0), GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(PixelOf(mapped, 1, 1), GetSysColor(COLOR_3DSHADOW));
  DeleteObject(plain);
  DeleteObject(mapped);

  // A size stretches; each source pixel becomes a 2 x 2 block.
  HBITMAP big = static_cast<HBITMAP>(LoadImageA(Self(), MAKEINTRESOURCEA(IDB_RGB), IMAGE_BITMAP, 6, 4, 0));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(SizeOf(big).cx, 6);
  EXPECT_EQ(PixelOf(big, 1, 1), kRed);
  EXPECT_EQ(PixelOf(big, 5, 0), kBlue);
  EXPECT_EQ(PixelOf(big, 5, 3), kGray);
  DeleteObject(big);

  HBITMAP mono = static_cast<HBITMAP>(LoadImageA(Self(), MAKEINTRESOURCEA(IDB_RGB), IMAGE_BITMAP, 0, 0, LR_MONOCHROME));
  ASSERT_NE(mono, nullptr);
  BITMAP bm{};
  GetObjectA(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(PixelOf(mono, 0, 1), kWhite);
  EXPECT_EQ(PixelOf(mono, 1, 1), kBlack);
  DeleteObject(mono);
}

TEST(ResourceImages, MissingImagesFail) {
  SetLastError(0);
  EXPECT_EQ(LoadBitmapA(Self(), MAKEINTRESOURCEA(9999)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LoadImageA(nullptr, Fixture("none.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  // A PNG file is no bitmap file.
  EXPECT_EQ(LoadImageA(nullptr, Fixture("rgba2x2.png").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadIconA(Self(), MAKEINTRESOURCEA(9999)), nullptr);
  EXPECT_EQ(LoadCursorA(Self(), MAKEINTRESOURCEA(9999)), nullptr);
  // Without a module only the system's own icons exist.
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_TWO)), nullptr);
  EXPECT_EQ(LoadImageA(Self(), MAKEINTRESOURCEA(IDB_RGB), 7, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(ResourceImages, IconsPickTheNearestImage) {
  // two.ico: a red 4 x 4 and a blue 8 x 8 image, both 32-bit with the top-left pixel transparent.
  struct Case {
    int cx;
    COLORREF color;
    int size;
  } cases[] = {{4, kRed, 4}, {5, kRed, 5}, {8, kBlue, 8}, {16, kBlue, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    HICON h = static_cast<HICON>(LoadImageA(Self(), MAKEINTRESOURCEA(IDI_TWO), IMAGE_ICON, c.cx, c.cx, 0));
    ASSERT_NE(h, nullptr);
    IconFacts f = FactsOf(h);
    EXPECT_TRUE(f.icon);
    EXPECT_EQ(f.size.cx, c.size);
    Canvas canvas(20, 20, kWhite);
    ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, h, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(canvas.dc(), c.size - 1, c.size - 1), c.color);
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), kWhite);  // alpha 0 shows the ground
    EXPECT_EQ(GetPixel(canvas.dc(), c.size, c.size), kWhite);
    DestroyIcon(h);
  }

  // LoadIcon: the system size, shared, and never destroyed by DestroyIcon.
  HICON a = LoadIconA(Self(), MAKEINTRESOURCEA(IDI_TWO));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(FactsOf(a).size.cx, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(LoadIconA(Self(), MAKEINTRESOURCEA(IDI_TWO)), a);
  EXPECT_TRUE(DestroyIcon(a));
  EXPECT_EQ(FactsOf(a).size.cx, GetSystemMetrics(SM_CXICON));

  // The directory look-up and building an icon from one image by hand.
  HRSRC group = FindResourceA(nullptr, MAKEINTRESOURCEA(IDI_TWO), RT_GROUP_ICON);
  auto* dir = static_cast<PBYTE>(LockResource(LoadResource(nullptr, group)));
  int small = LookupIconIdFromDirectoryEx(dir, TRUE, 4, 4, 0);
  int large = LookupIconIdFromDirectoryEx(dir, TRUE, 16, 16, 0);
  EXPECT_NE(small, 0);
  EXPECT_NE(large, 0);
  EXPECT_NE(small, large);
  HRSRC image = FindResourceA(nullptr, MAKEINTRESOURCEA(small), RT_ICON);
  auto* bits = static_cast<PBYTE>(LockResource(LoadResource(nullptr, image)));
  DWORD size = SizeofResource(nullptr, image);
  HICON made = CreateIconFromResourceEx(bits, size, TRUE, 0x00030000, 0, 0, 0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(FactsOf(made).size.cx, 4);
  DestroyIcon(made);
  EXPECT_EQ(CreateIconFromResourceEx(bits, size, TRUE, 0x00010000, 0, 0, 0), nullptr);
  EXPECT_EQ(CreateIconFromResourceEx(bits, 20, TRUE, 0x00030000, 0, 0, 0), nullptr);  // cut short

  HICON file = static_cast<HICON>(LoadImageA(nullptr, Fixture("two.ico").c_str(), IMAGE_ICON, 8, 8, LR_LOADFROMFILE));
  ASSERT_NE(file, nullptr);
  Canvas canvas(8, 8, kWhite);
  DrawIconEx(canvas.dc(), 0, 0, file, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(GetPixel(canvas.dc(), 4, 4), kBlue);
  DestroyIcon(file);

  // The system icons at another size.
  HICON warning = static_cast<HICON>(LoadImageA(nullptr, IDI_WARNING, IMAGE_ICON, 15, 15, LR_SHARED));
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(FactsOf(warning).size.cx, 15);
  DestroyIcon(warning);
}

TEST(ResourceImages, CursorsKeepHotSpotAndMask) {
  // arrow.cur: 4 x 4, hot spot (1, 2); XOR white in columns 0-1, black in 2; column 3 masked out.
  HCURSOR own = static_cast<HCURSOR>(LoadImageA(Self(), MAKEINTRESOURCEA(IDC_ARROW_RES), IMAGE_CURSOR, 0, 0, 0));
  ASSERT_NE(own, nullptr);
  IconFacts f = FactsOf(own);
  EXPECT_FALSE(f.icon);
  EXPECT_EQ(f.size.cx, 4);
  EXPECT_EQ(f.hot.x, 1);
  EXPECT_EQ(f.hot.y, 2);
  Canvas canvas(4, 4, kGray);
  ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, own, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), kWhite);
  EXPECT_EQ(GetPixel(canvas.dc(), 2, 0), kBlack);
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 0), kGray);
  DestroyCursor(own);

  // LoadCursor: the system cursor size, the hot spot scaled with it; a cursor SetCursor takes.
  HCURSOR loaded = LoadCursorA(Self(), MAKEINTRESOURCEA(IDC_ARROW_RES));
  ASSERT_NE(loaded, nullptr);
  f = FactsOf(loaded);
  int size = GetSystemMetrics(SM_CXCURSOR);
  EXPECT_EQ(f.size.cx, size);
  EXPECT_EQ(f.hot.x, 1 * size / 4);
  EXPECT_EQ(f.hot.y, 2 * size / 4);
  HCURSOR before = SetCursor(loaded);
  EXPECT_EQ(GetCursor(), loaded);
  SetCursor(before);

  // A PNG cursor with its hot spot from the resource statement.
  HCURSOR drag = static_cast<HCURSOR>(LoadImageA(Self(), MAKEINTRESOURCEA(IDC_DRAG), IMAGE_CURSOR, 0, 0, 0));
  ASSERT_NE(drag, nullptr);
  f = FactsOf(drag);
  EXPECT_EQ(f.size.cx, 4);
  EXPECT_EQ(f.hot.x, 3);
  EXPECT_EQ(f.hot.y, 1);
  DestroyCursor(drag);

  HCURSOR file =
      static_cast<HCURSOR>(LoadImageA(nullptr, Fixture("arrow.cur").c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(FactsOf(file).hot.y, 2);
  DestroyCursor(file);
  // An icon file is no cursor file.
  EXPECT_EQ(LoadImageA(nullptr, Fixture("two.ico").c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE), nullptr);
}

}  // namespace
