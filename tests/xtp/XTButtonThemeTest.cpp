// A toolkit button theme: the desktop's face by default, its own colours by
// look once set (face, border, under the pointer, pressed), and a toolkit
// button painting its face through the theme it is given.
#include <gtest/gtest.h>

#include <zwin/ControlLook.h>

#include "../support/TempDir.h"
#include "XTButton.h"
#include "XTButtonTheme.h"

namespace {

// An off-screen picture to paint on and read back with GetPixel. The bitmap is made from the
// screen's DC because a new memory DC starts out monochrome and would lose the colours. Members
// initialise in the order written, so old must stay last, and the destructor selects it back
// before deleting the bitmap.
struct Canvas {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP bmp = ::CreateCompatibleBitmap(::GetDC(nullptr), 40, 20);
  HGDIOBJ old = ::SelectObject(dc, bmp);
  ~Canvas() {
    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
  }
};

TEST(XTButtonTheme, ColoursByLook) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CXTButtonTheme theme;
  theme.SetColors(RGB(10, 20, 30), RGB(200, 0, 0), RGB(0, 90, 0), RGB(0, 0, 120));
  Canvas c;
  const CRect rc(0, 0, 40, 20);
  // The last case sets both bits: pressed wins over the pointer being there, so the face is the
  // pressed colour.
  struct Case {
    UINT look;
    COLORREF face;
  } cases[] = {{zwin::kLookNormal, RGB(10, 20, 30)}, {zwin::kLookHot, RGB(0, 90, 0)},
               {zwin::kLookPressed, RGB(0, 0, 120)}, {zwin::kLookPressed | zwin::kLookHot, RGB(0, 0, 120)}};
  for (const Case& k : cases) {
    theme.DrawButtonBackground(c.dc, rc, k.look);
    EXPECT_EQ(::GetPixel(c.dc, 20, 10), k.face) << k.look;
    // The corner pixel belongs to the border, which keeps one colour in each look; (20, 10) is the
    // middle of the face.
    EXPECT_EQ(::GetPixel(c.dc, 0, 0), RGB(200, 0, 0)) << "the border, look " << k.look;
  }
}

TEST(XTButtonTheme, TheDefaultThemeIsTheDesktopsFace) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CXTButtonTheme theme;
  Canvas a, b;
  const CRect rc(0, 0, 40, 20);
  theme.DrawButtonBackground(a.dc, rc, zwin::kLookNormal);
  zwin::DrawFlatButtonFace(b.dc, rc, zwin::kLookNormal);
  EXPECT_EQ(::GetPixel(a.dc, 20, 10), ::GetPixel(b.dc, 20, 10));
}

TEST(XTButtonTheme, AButtonPaintsItsFaceThroughItsTheme) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, NULL, NULL));
  CXTButton button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &parent, 100));
  ASSERT_TRUE(button.SetXButtonStyle(xtButtonFlatLook));
  CXTButtonTheme theme;
  theme.SetColors(RGB(10, 20, 30), CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT);
  button.SetTheme(&theme);
  EXPECT_EQ(button.GetTheme(), &theme);
  Canvas c;
  // Zeroed, so itemState has no selected or focus bit and the normal face colour is the one
  // expected.
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.hwndItem = button.m_hWnd;
  dis.hDC = c.dc;
  dis.rcItem = CRect(0, 0, 40, 20);
  button.DrawItem(&dis);
  EXPECT_EQ(::GetPixel(c.dc, 3, 10), RGB(10, 20, 30));
  // Destroyed while the theme still exists: locals go in reverse order, so theme ends before
  // button, which holds a pointer to it.
  button.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
