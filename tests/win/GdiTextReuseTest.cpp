// What the text calls reuse from one call to the next (the DC's clip, its
// font, DrawText's skipped clip) must never change what is drawn.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DibSurface.h"

namespace {

constexpr int kW = 320, kH = 120;

class ReuseDC : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surface.bmp);
    dc = surface.dc;
    bits = surface.bits;
    oldFont = GetCurrentObject(dc, OBJ_FONT);
    Clear();
  }
  void TearDown() override {
    SelectObject(dc, oldFont);
    for (HFONT f : fonts) DeleteObject(f);
  }
  void Clear() { std::fill(bits, bits + kW * kH, 0xFFFFFFu); }
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> v(bits, bits + kW * kH);
    for (uint32_t& x : v) x &= 0xFFFFFF;
    return v;
  }
  HFONT Font(int height, const char* face) {
    HFONT f = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, face);
    EXPECT_TRUE(f);
    fonts.push_back(f);
    return f;
  }
  int InkPixels(const RECT& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += (bits[y * kW + x] & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }

  DibSurface surface{kW, kH};
  HDC dc = nullptr;
  HGDIOBJ oldFont = nullptr;
  uint32_t* bits = nullptr;
  std::vector<HFONT> fonts;
};

// DrawText clipped to its rectangle draws exactly what the unclipped text
// puts inside it, whether or not the text fits.
TEST_F(ReuseDC, DrawTextClipsExactlyToItsRectangle) {
  struct Case {
    const char* text;
    int height;
    RECT rc;
    UINT fmt;
    int bkMode;
  } cases[] = {
      {"台積電1234", -13, {10, 10, 190, 30}, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, TRANSPARENT},  // fits
      {"1234.50", -13, {10, 10, 190, 30}, DT_SINGLELINE | DT_VCENTER | DT_CENTER, OPAQUE},
      {"鴻海 123.45", -22, {10, 10, 190, 24}, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, TRANSPARENT},  // too low
      {"聯發科聯發科聯發科", -16, {10, 10, 60, 40}, DT_SINGLELINE | DT_LEFT, OPAQUE},                // too narrow
      {"gjpqy|", -20, {10, 10, 190, 28}, DT_SINGLELINE | DT_BOTTOM | DT_LEFT, TRANSPARENT},          // descenders cut
  };
  SetTextColor(dc, RGB(0, 0, 160));
  SetBkColor(dc, RGB(255, 220, 220));
  for (const Case& c : cases) {
    SelectObject(dc, Font(c.height, "新細明體"));
    SetBkMode(dc, c.bkMode);
    int n = static_cast<int>(std::strlen(c.text));
    Clear();
    RECT r = c.rc;
    DrawTextA(dc, c.text, n, &r, c.fmt | DT_NOCLIP);
    std::vector<uint32_t> want = Pixels();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (x < c.rc.left || x >= c.rc.right || y < c.rc.top || y >= c.rc.bottom) want[y * kW + x] = 0xFFFFFF;
    Clear();
    r = c.rc;
    DrawTextA(dc, c.text, n, &r, c.fmt);
    EXPECT_EQ(Pixels(), want) << c.text;
    EXPECT_GT(InkPixels(c.rc), 0) << c.text;
  }
}

// The DC's clip is changed in place by IntersectClipRect and friends; each
// change holds for the very next call.
TEST_F(ReuseDC, ClipChangesBetweenCallsTakeEffect) {
  SelectObject(dc, Font(-16, "Arial"));
  SetBkMode(dc, TRANSPARENT);
  const RECT left{0, 0, 100, kH}, right{100, 0, kW, kH};
  auto draw = [&] {
    Clear();
    TextOutA(dc, 20, 40, "8888888888888888", 16);
  };
  draw();
  ASSERT_GT(InkPixels(left), 0);
  ASSERT_GT(InkPixels(right), 0);
  IntersectClipRect(dc, 0, 0, 100, kH);
  draw();
  EXPECT_GT(InkPixels(left), 0);
  EXPECT_EQ(InkPixels(right), 0);
  int saved = SaveDC(dc);
  ExcludeClipRect(dc, 0, 0, 60, kH);
  draw();
  EXPECT_EQ(InkPixels(RECT{0, 0, 60, kH}), 0);
  EXPECT_GT(InkPixels(RECT{60, 0, 100, kH}), 0);
  RestoreDC(dc, saved);
  draw();
  EXPECT_GT(InkPixels(RECT{0, 0, 60, kH}), 0);
  SelectClipRgn(dc, nullptr);
  draw();
  EXPECT_GT(InkPixels(right), 0);
}

// A font deleted after it was deselected may leave its handle to a new font:
// the text calls must measure and draw with whatever is selected now.
TEST_F(ReuseDC, TextFollowsTheFontSelectedNow) {
  auto width = [&] {
    SIZE sz{};
    GetTextExtentPoint32A(dc, "許功蓋", 6, &sz);
    return sz.cx;
  };
  HFONT small = Font(-12, "新細明體");
  SelectObject(dc, small);
  int w12 = width();
  HFONT big = Font(-24, "新細明體");
  SelectObject(dc, big);
  int w24 = width();
  EXPECT_GT(w24, w12);
  for (int i = 0; i < 8; ++i) {
    // Around and around: deselect, delete, make another size, select.
    SelectObject(dc, oldFont);
    DeleteObject(fonts.back());
    fonts.pop_back();
    int h = i % 2 ? -12 : -24;
    SelectObject(dc, Font(h, "新細明體"));
    EXPECT_EQ(width(), h == -12 ? w12 : w24) << i;
  }
}

}  // namespace
