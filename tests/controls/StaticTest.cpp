// Statics: colours from the parent, transparency, alignment and wrapping, images, frames,
// click notifications and owner draw.
#include "BtnEditFixture.h"
#include "zwin/ControlLook.h"
#include "zwin/Icons.h"

namespace btnedit {
namespace {

using StaticTest = BtnEditTest;

// Paints static controls onto canvases and reads back pixels, rows and columns, next to checks of
// their message answers and of what the parent hears. This colour must match the one a Canvas is
// filled with before painting, because the tests take a pixel of this value as one the control
// left alone. `ctlColor_` stands in for the parent's answer to colour requests, while `colorAsks_`
// and `draws_` hold the requests that arrived.
constexpr COLORREF kPrefill = RGB(1, 2, 3);

// Rows [top, bottom) of the canvas holding anything but `bg`.
std::pair<int, int> InkRows(const BtnEditTest::Canvas& c, COLORREF bg) {
  // A canvas without ink gives {-1, -1}, which callers can tell by a negative top.
  int top = -1, bottom = -1;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.At(x, y) != bg) {
        // The top is set once and the bottom moves on with each inked row, so gaps between lines
        // of text count as part of the span. The break leaves just the column loop.
        if (top < 0) top = y;
        bottom = y + 1;
        break;
      }
  return {top, bottom};
}

TEST_F(StaticTest, BackgroundComesFromTheParentOrStaysTransparent) {
  HWND s = Make("Static", "Label", SS_LEFT);
  {
    Canvas c(s);
    // The short label starts at the left, so the bottom right pixel shows background and not text.
    EXPECT_EQ(c.At(c.w - 1, c.h - 1), GetSysColor(COLOR_BTNFACE)) << "no answer: the dialog face";
  }
  HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
  // The brush stays with the test: it must outlive the painting that uses it and is deleted at the
  // end.
  ctlColor_ = [&](UINT m, HDC, HWND) { return m == WM_CTLCOLORSTATIC ? teal : nullptr; };
  {
    Canvas c(s);
    EXPECT_EQ(c.At(c.w - 1, c.h - 1), RGB(0, 128, 128));
  }
  ctlColor_ = [&](UINT, HDC dc, HWND) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  };
  {
    Canvas c(s);
    EXPECT_EQ(c.At(c.w - 1, c.h - 1), kPrefill) << "a hollow brush leaves what lies behind";
    EXPECT_EQ(c.At(c.w - 1, 0), kPrefill);
    int light = 0;  // glyph edges blend with what is behind
    // The prefill has a red value of 1 and the text is white, so a red value above 128 can come
    // from glyphs alone.
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) light += GetRValue(c.At(x, y)) > 128;
    EXPECT_GT(light, 0) << "the text is still drawn";
  }
  EXPECT_EQ(colorAsks_.back(), UINT(WM_CTLCOLORSTATIC));
  DeleteObject(teal);
}

TEST_F(StaticTest, AlignmentWrappingAndEllipsis) {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  HWND left = Make("Static", "abc", SS_LEFT, 1, {10, 10, 210, 30});
  HWND center = Make("Static", "abc", SS_CENTER, 2, {10, 40, 210, 60});
  HWND right = Make("Static", "abc", SS_RIGHT, 3, {10, 70, 210, 90});
  int l = Canvas(left).FirstInkColumn(face), c = Canvas(center).FirstInkColumn(face),
      r = Canvas(right).FirstInkColumn(face);
  // Each box is 200 pixels wide. The margins of 50 tell left, centre and right apart without
  // relying on exact glyph widths.
  EXPECT_GE(l, 0);
  EXPECT_LT(l, 5);
  EXPECT_GT(c, l + 50);
  EXPECT_GT(r, c + 50);

  const char* longText = "several words that cannot fit on one line here";
  struct Case {
    DWORD style;
    bool wraps;
  } cases[] = {{SS_LEFT, true}, {SS_LEFTNOWORDWRAP, false}, {SS_LEFT | SS_ENDELLIPSIS, false},
               {SS_LEFT | SS_PATHELLIPSIS, false}, {SS_SIMPLE, false}};
  for (const Case& k : cases) {
    HWND s = Make("Static", longText, k.style, 9, {10, 100, 110, 160});
    Canvas cv(s);
    auto [top, bottom] = InkRows(cv, face);
    ASSERT_GE(top, 0) << k.style;
    // The box has room for 60 rows; ink spanning more than 20 is taken as more than one line.
    EXPECT_EQ(bottom - top > 20, k.wraps) << "style " << std::hex << k.style << " rows " << top << ".." << bottom;
    DestroyWindow(s);
  }
}

TEST_F(StaticTest, NotifyStyleDecidesHitTestingAndClicks) {
  HWND quiet = Make("Static", "q", SS_LEFT, 1);
  HWND loud = Make("Static", "l", SS_LEFT | SS_NOTIFY, 2, {10, 40, 110, 64});
  EXPECT_EQ(SendMessageA(quiet, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  EXPECT_EQ(SendMessageA(loud, WM_NCHITTEST, 0, 0), HTCLIENT);
  // Sent straight to the window, past hit testing, so the quiet static has to ignore the click by
  // itself.
  SendMessageA(quiet, WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
  SendMessageA(loud, WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
  SendMessageA(loud, WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(2, 2));
  // Disabling the control notifies the parent too, which gives the third code below.
  EnableWindow(loud, FALSE);
  EXPECT_TRUE(Codes(quiet).empty());
  EXPECT_EQ(Codes(loud), (std::vector<UINT>{STN_CLICKED, STN_DBLCLK, STN_DISABLE}));
  EXPECT_EQ(SendMessageA(loud, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, IconsResizeTheControlUnlessCentred) {
  // The pixels are opaque red in ARGB order, read back below as RGB(255, 0, 0).
  std::vector<uint32_t> red(16 * 16, 0xFFFF0000u);
  HICON icon = zwin::CreateIconFromArgb(16, 16, red.data(), false, POINT{0, 0});
  ASSERT_NE(icon, nullptr);
  HWND s = Make("Static", "", SS_ICON, 1, {10, 10, 60, 60});
  // The answer is the previous icon, and there was none.
  EXPECT_EQ(SendMessageA(s, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
  RECT rc;
  GetClientRect(s, &rc);
  // The control was made 50 by 50 and shrinks to the icon.
  EXPECT_EQ(rc.right, 16);
  EXPECT_EQ(rc.bottom, 16);
  EXPECT_EQ(SendMessageA(s, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(SendMessageA(s, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
  {
    Canvas c(s);
    EXPECT_EQ(c.At(8, 8), RGB(255, 0, 0));
  }
  HWND centred = Make("Static", "", SS_ICON | SS_CENTERIMAGE, 2, {10, 70, 60, 120});
  SendMessageA(centred, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  GetClientRect(centred, &rc);
  EXPECT_EQ(rc.right, 50);
  {
    Canvas c(centred);
    // The size stays 50, so the 16 pixel icon covers 17 to 32: 25 lies inside it and 5 outside.
    EXPECT_EQ(c.At(25, 25), RGB(255, 0, 0));
    EXPECT_NE(c.At(5, 5), RGB(255, 0, 0));
  }
  HWND text = Make("Static", "t", SS_LEFT, 3, {70, 10, 120, 30});
  EXPECT_EQ(SendMessageA(text, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
  EXPECT_EQ(SendMessageA(text, STM_GETICON, 0, 0), 0) << "a text static takes no icon";
  // The controls showing the icon go first, then the icon, which the test owns.
  DestroyWindow(s);
  DestroyWindow(centred);
  DestroyIcon(icon);
}

TEST_F(StaticTest, FramesRectanglesAndEtchedLines) {
  zwin::LookColors look = zwin::CurrentLook();
  struct Case {
    DWORD style;
    COLORREF edge, middle;
  } cases[] = {
      {SS_BLACKRECT, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)},
      {SS_GRAYRECT, look.border, look.border},
      {SS_WHITERECT, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT)},
      {SS_BLACKFRAME, GetSysColor(COLOR_WINDOWFRAME), kPrefill},
      {SS_GRAYFRAME, look.border, kPrefill},
      {SS_ETCHEDFRAME, look.border, kPrefill},
      {SS_ETCHEDHORZ, look.border, kPrefill},
  };
  for (const Case& k : cases) {
    HWND s = Make("Static", "", k.style, 1, {10, 10, 50, 40});
    Canvas c(s);
    // Samples the middle of the top edge, which the horizontal etched line also covers. The second
    // sample tells a filled rectangle from a frame, whose inside keeps the prefill.
    EXPECT_EQ(c.At(c.w / 2, 0), k.edge) << "style " << k.style;
    EXPECT_EQ(c.At(c.w / 2, c.h / 2), k.middle) << "style " << k.style;
    DestroyWindow(s);
  }
  HWND vert = Make("Static", "", SS_ETCHEDVERT, 1, {10, 10, 12, 40});
  Canvas c(vert);
  EXPECT_EQ(c.At(0, c.h / 2), look.border);
}

TEST_F(StaticTest, OwnerDrawAsksTheParent) {
  HWND s = Make("Static", "", SS_OWNERDRAW, 77);
  // Drops requests from the creation, so the count below belongs to one painting.
  draws_.clear();
  { Canvas c(s); }
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].ctlType, UINT(ODT_STATIC));
  EXPECT_EQ(draws_[0].ctlId, 77u);
  EXPECT_EQ(draws_[0].action, UINT(ODA_DRAWENTIRE));
  EXPECT_EQ(draws_[0].item, s);
}

}  // namespace
}  // namespace btnedit
