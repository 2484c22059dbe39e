// The window region of a picture: the pixels that are not of the
// transparent colour, one rectangle per run in each row.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "BitmapRegion.h"

namespace {

constexpr COLORREF kClear = RGB(255, 0, 255), kInk = RGB(10, 40, 90);

// A picture from rows of '#' (ink) and '.' (transparent).
HBITMAP Picture(const std::vector<std::string>& rows) {
  HDC screen = ::GetDC(NULL);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, int(rows[0].size()), int(rows.size()));
  HDC mem = ::CreateCompatibleDC(screen);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  for (size_t y = 0; y < rows.size(); y++)
    for (size_t x = 0; x < rows[y].size(); x++) ::SetPixel(mem, int(x), int(y), rows[y][x] == '#' ? kInk : kClear);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::ReleaseDC(NULL, screen);
  return bmp;
}

// The region drawn back as rows of '#' and '.'.
std::vector<std::string> Rows(HRGN rgn, int cx, int cy) {
  std::vector<std::string> rows(size_t(cy), std::string(size_t(cx), '.'));
  for (int y = 0; y < cy; y++)
    for (int x = 0; x < cx; x++)
      if (::PtInRegion(rgn, x, y)) rows[size_t(y)][size_t(x)] = '#';
  return rows;
}

TEST(BitmapRegion, TheRegionHoldsEveryPixelNotOfTheTransparentColour) {
  const std::vector<std::vector<std::string>> cases = {
      {"..##.#", "#....#", "######"},  // runs, one ending at the last column
      {"....#.", "#.....", "......"},  // a lone pixel at the end and at the start of a row
      {"......", "......"},            // wholly transparent: empty
  };
  for (const auto& rows : cases) {
    HBITMAP bmp = Picture(rows);
    HRGN rgn = MakeBitmapRegion(nullptr, bmp, kClear);
    ASSERT_NE(rgn, nullptr);
    EXPECT_EQ(Rows(rgn, int(rows[0].size()), int(rows.size())), rows) << rows[0];
    RECT box;
    const bool empty = rows[0].find('#') == std::string::npos && rows[1].find('#') == std::string::npos;
    if (empty) {
      EXPECT_EQ(::GetRgnBox(rgn, &box), NULLREGION);
    }
    ::DeleteObject(rgn);
    ::DeleteObject(bmp);
  }
  EXPECT_EQ(MakeBitmapRegion(nullptr, NULL, kClear), nullptr);
}

}  // namespace
