// Image lists: slicing a strip, masks and mask colours becoming transparency, drawing styles,
// overlays, icons and the bookkeeping calls.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <vector>

namespace {

// A 32-bpp top-down DIB section filled by f(x, y) -> 0xAARRGGBB.
template <class F>
HBITMAP Dib(int w, int h, F f) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  // A negative height stores the top row first, so row y starts at p[y * w].
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* p = static_cast<uint32_t*>(bits);
  // Rows of 32-bit pixels need no padding, so the stride is exactly w. The bits belong to the
  // bitmap and go with it on DeleteObject.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[y * w + x] = f(x, y);
  return b;
}

// A memory DC over a grey 16x16 bitmap.
struct Canvas {
  // The bitmap is made from the screen DC because a new memory DC holds a monochrome one, and a
  // bitmap compatible with that would have no colours.
  Canvas() {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bmp = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bmp);
    RECT r{0, 0, 16, 16};
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &r, grey);
    DeleteObject(grey);
  }
  // The old bitmap goes back first, since one still selected into a DC cannot be deleted.
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) { return GetPixel(dc, x, y); }
  HDC dc;
  HBITMAP bmp;
  HGDIOBJ old;
};

const COLORREF kGrey = RGB(128, 128, 128);

TEST(ImageList, AddSlicesAStripAndRemoveShifts) {
  HIMAGELIST l = ImageList_Create(4, 4, ILC_COLOR32, 0, 4);
  ASSERT_TRUE(l);
  // Three 4x4 images: red, green, blue.
  HBITMAP strip = Dib(12, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : x < 8 ? 0xFF00FF00u : 0xFF0000FFu; });
  // The strip is 12 wide and the images are 4, so one call adds 12 / 4 = 3 images and answers the
  // index of the first.
  EXPECT_EQ(ImageList_Add(l, strip, nullptr), 0);
  EXPECT_EQ(ImageList_GetImageCount(l), 3);
  // Without red, green moves to index 0 and blue to 1. That is why drawing index 0 shows green and
  // index 2 is refused further down.
  EXPECT_TRUE(ImageList_Remove(l, 0));
  Canvas c;
  EXPECT_TRUE(ImageList_Draw(l, 0, c.dc, 2, 2, ILD_NORMAL));
  EXPECT_EQ(c.At(3, 3), RGB(0, 255, 0));
  // The image covers 2 to 5 in both directions, so (1, 1) must keep the background.
  EXPECT_EQ(c.At(1, 1), kGrey);
  EXPECT_FALSE(ImageList_Draw(l, 2, c.dc, 0, 0, ILD_NORMAL));
  EXPECT_TRUE(ImageList_RemoveAll(l));
  EXPECT_EQ(ImageList_GetImageCount(l), 0);
  DeleteObject(strip);
  EXPECT_TRUE(ImageList_Destroy(l));
  // A handle already destroyed answers FALSE, and its image count reads 0.
  EXPECT_FALSE(ImageList_Destroy(l));
  EXPECT_EQ(ImageList_GetImageCount(l), 0);
}

TEST(ImageList, MaskColourIsTransparentOnlyWithAMaskedList) {
  // Left half magenta (the mask colour), right half blue; no alpha in the bitmap.
  HBITMAP img = Dib(4, 4, [](int x, int) { return x < 2 ? 0x00FF00FFu : 0x000000FFu; });
  HIMAGELIST masked = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 1, 1);
  HIMAGELIST plain = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
  ASSERT_EQ(ImageList_AddMasked(masked, img, RGB(255, 0, 255)), 0);
  // The call succeeds on the plain list too, but without ILC_MASK there is nowhere to keep the
  // transparency, so magenta is drawn as an ordinary colour.
  ASSERT_EQ(ImageList_AddMasked(plain, img, RGB(255, 0, 255)), 0);
  Canvas a, b;
  ImageList_Draw(masked, 0, a.dc, 0, 0, ILD_TRANSPARENT);
  ImageList_Draw(plain, 0, b.dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(a.At(0, 0), kGrey);
  EXPECT_EQ(a.At(3, 0), RGB(0, 0, 255));
  EXPECT_EQ(b.At(0, 0), RGB(255, 0, 255));
  // With a background colour and ILD_NORMAL the transparent part shows that colour.
  ImageList_SetBkColor(masked, RGB(255, 255, 0));
  Canvas c;
  ImageList_Draw(masked, 0, c.dc, 0, 0, ILD_NORMAL);
  EXPECT_EQ(c.At(0, 0), RGB(255, 255, 0));
  // ILD_MASK draws the mask itself, white where transparent and black where opaque. Drawn at x =
  // 8, the magenta half covers 8 and 9 and the blue half 10 and 11.
  ImageList_Draw(masked, 0, c.dc, 8, 0, ILD_MASK);
  EXPECT_EQ(c.At(8, 0), RGB(255, 255, 255));
  EXPECT_EQ(c.At(11, 0), RGB(0, 0, 0));
  DeleteObject(img);
  ImageList_Destroy(masked);
  ImageList_Destroy(plain);
}

TEST(ImageList, SelectedBlendsWithTheHighlightAndOverlaysDrawOnTop) {
  HIMAGELIST l = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 1);
  HBITMAP white = Dib(4, 4, [](int, int) { return 0xFFFFFFFFu; });
  // Only the top left pixel is opaque. The others have zero alpha and let the base image through.
  HBITMAP dot = Dib(4, 4, [](int x, int y) { return x == 0 && y == 0 ? 0xFF000000u : 0u; });
  ImageList_Add(l, white, nullptr);
  ImageList_Add(l, dot, nullptr);
  // Image 1 becomes overlay number 1. Overlay numbers start at 1 and are separate from image
  // indexes.
  ASSERT_TRUE(ImageList_SetOverlayImage(l, 1, 1));
  Canvas c;
  // The blend colour is passed as black, so the result does not depend on the system highlight.
  // White mixed half and half with black gives about 128, and the bounds 50 and 200 leave room for
  // another ratio.
  ImageList_DrawEx(l, 0, c.dc, 0, 0, 0, 0, CLR_NONE, RGB(0, 0, 0), ILD_SELECTED);
  COLORREF blended = c.At(1, 1);
  EXPECT_LT(GetRValue(blended), 200);
  EXPECT_GT(GetRValue(blended), 50);
  // The macro shifts the overlay number into bits 8 to 11 of the style, here 0x100, so it combines
  // with the drawing flags. Image 0 is drawn first and the dot over it.
  ImageList_Draw(l, 0, c.dc, 8, 8, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1));
  EXPECT_EQ(c.At(8, 8), RGB(0, 0, 0));
  EXPECT_EQ(c.At(9, 9), RGB(255, 255, 255));
  DeleteObject(white);
  DeleteObject(dot);
  ImageList_Destroy(l);
}

TEST(ImageList, IconsInAndOutAndDuplicates) {
  HIMAGELIST l = ImageList_Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1);
  HICON app = LoadIconA(nullptr, IDI_APPLICATION);
  ASSERT_TRUE(app);
  EXPECT_EQ(ImageList_AddIcon(l, app), 0);  // 32x32 scaled into 8x8
  HICON out = ImageList_GetIcon(l, 0, ILD_NORMAL);
  ASSERT_TRUE(out);
  ICONINFO ii{};
  // GetIconInfo hands out copies of both bitmaps, which the caller must delete besides destroying
  // the icon.
  ASSERT_TRUE(GetIconInfo(out, &ii));
  BITMAP bm{};
  GetObjectA(ii.hbmColor, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 8);
  DeleteObject(ii.hbmColor);
  DeleteObject(ii.hbmMask);
  DestroyIcon(out);
  // The duplicate is a list of its own, so both handles are destroyed at the end. The bitmaps that
  // ImageList_GetImageInfo reports still belong to the list and are not deleted here.
  HIMAGELIST dup = ImageList_Duplicate(l);
  EXPECT_EQ(ImageList_GetImageCount(dup), 1);
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(dup, 0, &info));
  EXPECT_TRUE(info.hbmImage);
  EXPECT_TRUE(info.hbmMask);
  EXPECT_EQ(info.rcImage.right, 8);
  EXPECT_TRUE(ImageList_SetIconSize(dup, 16, 16));  // a new size empties the list
  EXPECT_EQ(ImageList_GetImageCount(dup), 0);
  ImageList_Destroy(dup);
  ImageList_Destroy(l);
}

}  // namespace
