// Frame drawing: DrawEdge pixels and adjust, DrawFrameControl check boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "zwin/Icons.h"
#include "DibSurface.h"

namespace {

// A 32-bpp memory canvas filled with a colour no system colour uses.
struct Canvas : DibSurface {
  static constexpr COLORREF kBack = RGB(1, 2, 3);
  Canvas(int cx, int cy) : DibSurface(cx, cy) {
    RECT all{0, 0, w, h};
    HBRUSH br = CreateSolidBrush(kBack);
    FillRect(dc, &all, br);
    DeleteObject(br);
  }
  // A row of pixels as letters from the legend, '.' for the background, '?' for anything else.
  std::string Row(int y, int x0, int x1, const std::pair<char, COLORREF>* legend, int n) const {
    std::string s;
    for (int x = x0; x < x1; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      char ch = c == kBack ? '.' : '?';
      for (int i = 0; i < n; ++i)
        if (legend[i].second == c) ch = legend[i].first;
      s += ch;
    }
    return s;
  }
};

TEST(DrawEdgeTest, SunkenRingsOwnTheirCornersAsWindowsDraws) {
  Canvas c(8, 6);
  const std::pair<char, COLORREF> legend[] = {
      {'S', GetSysColor(COLOR_BTNSHADOW)}, {'H', GetSysColor(COLOR_BTNHIGHLIGHT)},
      {'D', GetSysColor(COLOR_3DDKSHADOW)}, {'L', GetSysColor(COLOR_3DLIGHT)}};
  ASSERT_NE(legend[0].second, legend[1].second);
  RECT r{1, 0, 7, 6};
  ASSERT_TRUE(DrawEdge(c.dc, &r, EDGE_SUNKEN, BF_RECT));
  // Outer: shadow top-left, highlight bottom-right (owning the top-right and bottom-left
  // corners); inner: dark shadow top-left, light bottom-right.
  EXPECT_EQ(c.Row(0, 0, 8, legend, 4), ".SSSSSH.");
  EXPECT_EQ(c.Row(1, 0, 8, legend, 4), ".SDDDLH.");
  EXPECT_EQ(c.Row(2, 0, 8, legend, 4), ".SD..LH.");
  EXPECT_EQ(c.Row(4, 0, 8, legend, 4), ".SLLLLH.");
  EXPECT_EQ(c.Row(5, 0, 8, legend, 4), ".HHHHHH.");
  // Without BF_ADJUST the rectangle is left alone.
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.bottom, 6);
}

TEST(DrawEdgeTest, AdjustShrinksByTheRingsOnTheSidesDrawn) {
  struct Case {
    UINT edge, flags;
    RECT expect;
  };
  const Case cases[] = {
      {EDGE_SUNKEN, BF_RECT | BF_ADJUST, {2, 2, 18, 18}},
      {EDGE_RAISED, BF_LEFT | BF_TOP | BF_ADJUST, {2, 2, 20, 20}},
      {BDR_SUNKENOUTER, BF_RECT | BF_ADJUST, {1, 1, 19, 19}},
      {EDGE_ETCHED, BF_BOTTOM | BF_ADJUST, {0, 0, 20, 18}},
      {EDGE_BUMP, BF_RECT | BF_FLAT | BF_ADJUST, {2, 2, 18, 18}},
  };
  for (const Case& k : cases) {
    Canvas c(20, 20);
    RECT r{0, 0, 20, 20};
    ASSERT_TRUE(DrawEdge(c.dc, &r, k.edge, k.flags));
    EXPECT_TRUE(EqualRect(&r, &k.expect)) << k.edge << "/" << k.flags << ": " << r.left << "," << r.top << ","
                                          << r.right << "," << r.bottom;
  }
}

TEST(DrawEdgeTest, MiddleFillsTheInsideWithTheFace) {
  Canvas c(10, 10);
  RECT r{0, 0, 10, 10};
  DrawEdge(c.dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  EXPECT_EQ(GetPixel(c.dc, 5, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(GetPixel(c.dc, 9, 9), GetSysColor(COLOR_3DDKSHADOW));
}

// Counts pixels that differ between two canvases, and pixels drawn outside `inside`.
int Differ(const Canvas& a, const Canvas& b, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += GetPixel(a.dc, x, y) != GetPixel(b.dc, x, y);
  return n;
}
int Outside(const Canvas& a, const RECT& inside, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      POINT p{x, y};
      if (!PtInRect(&inside, p) && GetPixel(a.dc, x, y) != Canvas::kBack) ++n;
    }
  return n;
}

TEST(DrawFrameControlTest, CheckedAndUncheckedBoxesDifferAndStayInside) {
  const UINT looks[] = {DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_FLAT, DFCS_BUTTONRADIO,
                        DFCS_BUTTONRADIO | DFCS_FLAT, DFCS_BUTTON3STATE};
  for (UINT look : looks) {
    Canvas off(24, 24), on(24, 24);
    RECT r{4, 4, 17, 17};
    RECT r2 = r;
    ASSERT_TRUE(DrawFrameControl(off.dc, &r, DFC_BUTTON, look));
    ASSERT_TRUE(DrawFrameControl(on.dc, &r2, DFC_BUTTON, look | DFCS_CHECKED));
    EXPECT_GT(Differ(off, on, 24, 24), 4) << look;
    EXPECT_EQ(Outside(off, r, 24, 24), 0) << look;
    EXPECT_EQ(Outside(on, r, 24, 24), 0) << look;
  }
}

TEST(DrawFrameControlTest, EveryPieceStaysInsideAndUnknownOnesFail) {
  const std::pair<UINT, UINT> pieces[] = {
      {DFC_BUTTON, DFCS_BUTTONPUSH},          {DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED},
      {DFC_SCROLL, DFCS_SCROLLUP},             {DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_INACTIVE},
      {DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT}, {DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
      {DFC_CAPTION, DFCS_CAPTIONCLOSE},        {DFC_CAPTION, DFCS_CAPTIONRESTORE | DFCS_PUSHED},
      {DFC_MENU, DFCS_MENUCHECK},              {DFC_POPUPMENU, DFCS_MENUARROW},
  };
  for (auto [type, state] : pieces) {
    Canvas c(24, 24);
    RECT r{3, 3, 19, 19};
    ASSERT_TRUE(DrawFrameControl(c.dc, &r, type, state)) << type << "/" << state;
    EXPECT_EQ(Outside(c, r, 24, 24), 0) << type << "/" << state;
  }
  Canvas c(8, 8);
  RECT r{0, 0, 8, 8};
  EXPECT_FALSE(DrawFrameControl(c.dc, &r, 99, 0));
  EXPECT_FALSE(DrawFrameControl(c.dc, &r, DFC_CAPTION, 0x77));
}

// A sub-menu's arrow in the 9-pixel box a menu gives it is a menu's arrow,
// four columns wide and seven rows tall, not a dot; right to left it points left.
TEST(DrawFrameControlTest, APopupMenuArrowIsAFullTriangle) {
  const std::pair<char, COLORREF> legend[] = {{'#', RGB(0, 0, 0)}};
  const struct {
    UINT state;
    const char* rows[9];
  } cases[] = {
      {DFCS_MENUARROW,
       {".........", "..#......", "..##.....", "..###....", "..####...", "..###....", "..##.....", "..#......",
        "........."}},
      {DFCS_MENUARROWRIGHT,
       {".........", ".....#...", "....##...", "...###...", "..####...", "...###...", "....##...", ".....#...",
        "........."}},
  };
  for (const auto& k : cases) {
    Canvas c(9, 9);
    SetTextColor(c.dc, RGB(0, 0, 0));
    RECT r{0, 0, 9, 9};
    ASSERT_TRUE(DrawFrameControl(c.dc, &r, DFC_POPUPMENU, k.state));
    for (int y = 0; y < 9; ++y) EXPECT_EQ(c.Row(y, 0, 9, legend, 1), k.rows[y]) << k.state << " row " << y;
  }
}

TEST(DrawFrameControlTest, AdjustRectGivesTheInsideOfAPushButton) {
  Canvas c(20, 20);
  RECT r{0, 0, 20, 20};
  DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
  RECT want{2, 2, 18, 18};
  EXPECT_TRUE(EqualRect(&r, &want));
}

}  // namespace

namespace {

// An 8x8 icon: red everywhere, the left half transparent in the mask.
HICON MaskedRedIcon() {
  std::vector<uint32_t> red(64, 0x00FF0000u);
  uint8_t mask[16] = {};  // rows of 16 bits
  for (int y = 0; y < 8; ++y) mask[y * 2] = 0xF0;
  ICONINFO ii{TRUE, 0, 0, CreateBitmap(8, 8, 1, 1, mask), CreateBitmap(8, 8, 1, 32, red.data())};
  HICON icon = CreateIconIndirect(&ii);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  return icon;
}

TEST(IconTest, DrawIconExAndsTheMaskThenXorsTheImage) {
  HICON icon = MaskedRedIcon();
  ASSERT_NE(icon, nullptr);
  struct Case {
    UINT flags;
    COLORREF left, right;  // expected at (1,1) and (6,1)
  };
  const COLORREF back = Canvas::kBack;
  const Case cases[] = {
      {DI_NORMAL, COLORREF(back ^ RGB(255, 0, 0)), RGB(255, 0, 0)},
      {DI_MASK, back, RGB(0, 0, 0)},
      {DI_IMAGE, RGB(255, 0, 0), RGB(255, 0, 0)},
  };
  for (const Case& k : cases) {
    Canvas c(10, 10);
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, k.flags));
    EXPECT_EQ(GetPixel(c.dc, 1, 1), k.left) << k.flags;
    EXPECT_EQ(GetPixel(c.dc, 6, 1), k.right) << k.flags;
    EXPECT_EQ(GetPixel(c.dc, 9, 9), back) << "drawn outside the icon";
  }
  // Stretched to 16x16 the transparent half doubles too.
  Canvas big(20, 20);
  ASSERT_TRUE(DrawIconEx(big.dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetPixel(big.dc, 14, 14), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(big.dc, 17, 17), back);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ICON_HANDLE));
}

TEST(IconTest, AlphaIconsBlendAndRoundTripThroughGetIconInfo) {
  std::vector<uint32_t> px(4 * 4, 0xFF0000FFu);  // opaque blue
  px[0] = 0x00000000u;                            // one transparent pixel
  HCURSOR cur = zwin::CreateIconFromArgb(4, 4, px.data(), true, POINT{1, 2});
  ASSERT_NE(cur, nullptr);
  Canvas c(6, 6);
  ASSERT_TRUE(DrawIconEx(c.dc, 1, 1, cur, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetPixel(c.dc, 1, 1), Canvas::kBack);
  EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(0, 0, 255));
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(cur, &ii));
  EXPECT_FALSE(ii.fIcon);
  EXPECT_EQ(ii.xHotspot, 1u);
  EXPECT_EQ(ii.yHotspot, 2u);
  HICON again = CreateIconIndirect(&ii);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  Canvas d(6, 6);
  ASSERT_TRUE(DrawIconEx(d.dc, 1, 1, again, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetPixel(d.dc, 1, 1), Canvas::kBack);
  EXPECT_EQ(GetPixel(d.dc, 2, 2), RGB(0, 0, 255));
  // A created cursor is a cursor SetCursor takes.
  HCURSOR before = SetCursor(cur);
  EXPECT_EQ(GetCursor(), cur);
  SetCursor(before);
  DestroyIcon(again);
  DestroyCursor(cur);
}

TEST(IconTest, StockIconsAreSharedAndDrawn) {
  const LPCSTR ids[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
  for (LPCSTR id : ids) {
    HICON h = LoadIconA(nullptr, id);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(LoadIconA(nullptr, id), h);
    EXPECT_TRUE(DestroyIcon(h));  // stock: still usable afterwards
    Canvas c(32, 32);
    ASSERT_TRUE(DrawIcon(c.dc, 0, 0, h));
    EXPECT_NE(GetPixel(c.dc, 16, 16), Canvas::kBack);
  }
  EXPECT_EQ(LoadIconA(nullptr, IDI_ERROR), LoadIconA(nullptr, IDI_HAND));
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(5)), nullptr);
}

TEST(DrawStateTest, DisabledTextIsEmbossedAndMonoUsesTheBrush) {
  Canvas plain(60, 20), disabled(60, 20);
  ASSERT_TRUE(DrawStateA(plain.dc, nullptr, nullptr, LPARAM("Ab"), 0, 2, 2, 0, 0, DST_TEXT | DSS_NORMAL));
  ASSERT_TRUE(DrawStateA(disabled.dc, nullptr, nullptr, LPARAM("Ab"), 0, 2, 2, 0, 0, DST_TEXT | DSS_DISABLED));
  int shadow = 0, lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      shadow += GetPixel(disabled.dc, x, y) == GetSysColor(COLOR_BTNSHADOW);
      lit += GetPixel(disabled.dc, x, y) == GetSysColor(COLOR_BTNHIGHLIGHT);
    }
  EXPECT_GT(shadow, 0);
  EXPECT_GT(lit, 0);
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  Canvas mono(60, 20);
  ASSERT_TRUE(DrawStateA(mono.dc, green, nullptr, LPARAM("Ab"), 0, 2, 2, 0, 0, DST_TEXT | DSS_MONO));
  int inked = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) inked += GetPixel(mono.dc, x, y) == RGB(0, 200, 0);
  EXPECT_GT(inked, 0);
  DeleteObject(green);
  // A complex image needs its callback and its size.
  EXPECT_FALSE(DrawStateA(mono.dc, nullptr, nullptr, 0, 0, 0, 0, 10, 10, DST_COMPLEX));
  static int calls;
  calls = 0;
  auto proc = [](HDC, LPARAM, WPARAM, int cx, int cy) -> BOOL {
    ++calls;
    return cx == 10 && cy == 8;
  };
  EXPECT_TRUE(DrawStateA(mono.dc, nullptr, proc, 0, 0, 1, 1, 10, 8, DST_COMPLEX | DSS_DISABLED));
  EXPECT_EQ(calls, 1);
}

}  // namespace
