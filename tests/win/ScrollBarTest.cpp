// Scroll bars: window bars drawn in the frame and tracked by injected input (page clicks,
// auto-repeat, thumb drags with SIF_TRACKPOS and the snap back), their hit codes, and the
// "ScrollBar" control with its messages, keyboard, colours and alignment styles.
#include "NonClientFixture.h"

namespace {

using nctest::Fixture;
using nctest::Sys;

class ScrollBarTest : public Fixture {
 protected:
  // A 100x200 child with a vertical bar at x 83..100: arrows of 17, a track of 166.
  // Range 0..99 with a page of 10: a 16-pixel thumb with 150 pixels to travel over 90 positions.
  HWND Scrolled() {
    HWND h = Child(WS_VSCROLL, 0, 10, 10, 100, 200);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    Pump();
    nctest::Log().clear();
    return h;
  }
  static int Pos(HWND h) { return GetScrollPos(h, SB_VERT); }
};

TEST_F(ScrollBarTest, HitCodesOfBarsAndSizeBox) {
  struct Case {
    DWORD style;
    int x, y;
    LRESULT hit;
  } cases[] = {
      {WS_VSCROLL | WS_HSCROLL, 90, 40, HTVSCROLL},     {WS_VSCROLL | WS_HSCROLL, 40, 90, HTHSCROLL},
      {WS_VSCROLL | WS_HSCROLL, 90, 90, HTSIZE},        {WS_VSCROLL | WS_HSCROLL, 40, 40, HTCLIENT},
      {WS_VSCROLL | WS_HSCROLL | WS_THICKFRAME, 88, 88, HTBOTTOMRIGHT},
      {WS_HSCROLL, 90, 90, HTHSCROLL},
  };
  for (const Case& c : cases) {
    HWND h = Child(c.style, 0, 10, 10, 100, 100);
    POINT p = At(h, c.x, c.y);
    EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.hit) << std::hex << c.style;
    DestroyWindow(h);
  }
}

TEST_F(ScrollBarTest, BarIsDrawnAtOnceWhenItsDataChanges) {
  HWND h = Scrolled();
  COLORREF track = Sys(COLOR_SCROLLBAR), face = Sys(COLOR_BTNFACE);
  EXPECT_EQ(Pixel(h, 91, 25), face);    // thumb at 17..33
  EXPECT_EQ(Pixel(h, 91, 100), track);  // track
  EXPECT_EQ(Pixel(h, 91, 175), track);
  EXPECT_NE(Pixel(h, 91, 8), track);  // the up arrow
  // No message loop in between: SetScrollPos with redraw paints the bar itself.
  SetScrollPos(h, SB_VERT, 90, TRUE);
  EXPECT_EQ(Pixel(h, 91, 25), track);
  EXPECT_EQ(Pixel(h, 91, 175), face);  // thumb at 167..183
  // Without redraw nothing changes on screen.
  SetScrollPos(h, SB_VERT, 0, FALSE);
  EXPECT_EQ(Pixel(h, 91, 175), face);
  // Both arrows disabled: no thumb.
  EnableScrollBar(h, SB_VERT, ESB_DISABLE_BOTH);
  EXPECT_EQ(Pixel(h, 91, 175), track);
  EXPECT_EQ(Pixel(h, 91, 25), track);
}

TEST_F(ScrollBarTest, PageClickAndDisabledArrow) {
  HWND h = Scrolled();
  Drag(At(h, 91, 150), {});
  Pump();
  EXPECT_EQ(Codes(h, WM_VSCROLL), (std::vector<WORD>{SB_PAGEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(Of(h, WM_SYSCOMMAND).at(0).wParam, WPARAM(SC_VSCROLL | HTVSCROLL));
  EXPECT_EQ(GetCapture(), nullptr);

  nctest::Log().clear();
  EnableScrollBar(h, SB_VERT, ESB_DISABLE_DOWN);
  Drag(At(h, 91, 190), {});  // the down arrow
  Drag(At(h, 91, 8), {});    // the up arrow still works
  Pump();
  EXPECT_EQ(Codes(h, WM_VSCROLL), (std::vector<WORD>{SB_LINEUP, SB_ENDSCROLL}));

  // The horizontal bar: y 83..100 under a 200x100 child, the page right of the thumb.
  HWND wide = Child(WS_HSCROLL, 0, 150, 10, 200, 100);
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  SetScrollInfo(wide, SB_HORZ, &si, TRUE);
  Pump();
  nctest::Log().clear();
  Drag(At(wide, 150, 90), {});
  Pump();
  EXPECT_EQ(Codes(wide, WM_HSCROLL), (std::vector<WORD>{SB_PAGEDOWN, SB_ENDSCROLL}));
  EXPECT_TRUE(Of(wide, WM_VSCROLL).empty());
}

TEST_F(ScrollBarTest, HeldArrowRepeatsUntilReleased) {
  HWND h = Scrolled();
  POINT arrow = At(h, 91, 190);
  int lines = 0;
  nctest::Handler() = [&](HWND w, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (w == h && m == WM_VSCROLL && LOWORD(wp) == SB_LINEDOWN && ++lines == 3) Mouse(arrow, zdisplay::MouseKind::Up);
    return std::nullopt;
  };
  Mouse(arrow, zdisplay::MouseKind::Down);
  Pump();
  EXPECT_EQ(Codes(h, WM_VSCROLL), (std::vector<WORD>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, HeldPageRepeatsUntilTheThumbReachesThePointer) {
  HWND h = Scrolled();
  POINT at = At(h, 91, 100);
  nctest::Handler() = [&](HWND w, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (w == h && m == WM_VSCROLL && LOWORD(wp) == SB_PAGEDOWN) SetScrollPos(h, SB_VERT, Pos(h) + 10, TRUE);
    return std::nullopt;
  };
  // The release comes from a timer of the application, dispatched by the tracking loop.
  static POINT s_at;
  static Fixture* s_self;
  s_at = at;
  s_self = this;
  UINT_PTR timer = SetTimer(nullptr, 0, 1200, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    static_cast<ScrollBarTest*>(s_self)->Mouse(s_at, zdisplay::MouseKind::Up);
  });
  ASSERT_NE(timer, 0u);
  Mouse(at, zdisplay::MouseKind::Down);
  Pump();
  // Pages at 0, 10, 20, 30, 40; at 50 the thumb (100..116) is under the pointer.
  EXPECT_EQ(Codes(h, WM_VSCROLL), (std::vector<WORD>{SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN,
                                                      SB_ENDSCROLL}));
  EXPECT_EQ(Pos(h), 50);
}

TEST_F(ScrollBarTest, ThumbDragTracksThenSetsAndSnapsBackWhenFarAway) {
  HWND h = Scrolled();
  POINT grab = At(h, 91, 25);  // 8 pixels into the thumb
  Drag(grab, {POINT{grab.x, grab.y + 50}});
  Pump();
  // 50 pixels of 150 over 90 positions, rounded.
  auto got = Of(h, WM_VSCROLL);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(LOWORD(got[0].wParam), SB_THUMBTRACK);
  EXPECT_EQ(HIWORD(got[0].wParam), 30);
  EXPECT_EQ(got[0].trackPos, 30);
  EXPECT_EQ(got[0].pos, 0);  // the position waits for the application
  EXPECT_EQ(LOWORD(got[1].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(got[1].wParam), 30);
  EXPECT_EQ(LOWORD(got[2].wParam), SB_ENDSCROLL);
  SCROLLINFO si{sizeof(si), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &si));
  EXPECT_EQ(si.nTrackPos, si.nPos);  // tracking is over

  // Far to the side the thumb goes back to where it started.
  nctest::Log().clear();
  SetScrollPos(h, SB_VERT, 20, TRUE);  // thumb at 50..66
  grab = At(h, 91, 55);
  // Queued moves are merged, so the next ones go in once the first has been seen.
  nctest::Handler() = [&](HWND w, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (w == h && m == WM_VSCROLL && LOWORD(wp) == SB_THUMBTRACK && HIWORD(wp) == 38) {
      Mouse(POINT{grab.x + 300, grab.y + 30}, zdisplay::MouseKind::Move);
      Mouse(POINT{grab.x + 300, grab.y + 30}, zdisplay::MouseKind::Up);
    }
    return std::nullopt;
  };
  Mouse(grab, zdisplay::MouseKind::Down);
  Mouse(POINT{grab.x, grab.y + 30}, zdisplay::MouseKind::Move);
  Pump();
  got = Of(h, WM_VSCROLL);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(HIWORD(got[0].wParam), 38);
  EXPECT_EQ(LOWORD(got[1].wParam), SB_THUMBTRACK);
  EXPECT_EQ(HIWORD(got[1].wParam), 20);
  EXPECT_EQ(LOWORD(got[2].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(got[2].wParam), 20);
}

TEST_F(ScrollBarTest, TopLevelBarsSitWhereTheSurfaceShowsTheFrame) {
  // The backing surface spans the window rectangle: our frame and caption, then our bars.
  HWND h = CreateWindowExA(0, nctest::kClass, "t", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 50, 50, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 50, 0, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  Pump();
  RECT wr, cr;
  GetWindowRect(h, &wr);
  GetClientRect(h, &cr);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  int barX = origin.x - wr.left + cr.right + 8, thumbY = origin.y - wr.top + 17 + 10;
  POINT at = At(h, barX, thumbY);
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTVSCROLL);
  EXPECT_EQ(Pixel(h, barX, thumbY), Sys(COLOR_BTNFACE));  // the thumb
  EXPECT_EQ(Pixel(h, barX, origin.y - wr.top + cr.bottom - 17 - 10), Sys(COLOR_SCROLLBAR));
  COLORREF caption = Pixel(h, 40, 10);
  EXPECT_TRUE(caption == Sys(COLOR_ACTIVECAPTION) || caption == Sys(COLOR_INACTIVECAPTION)) << caption;
  EXPECT_EQ(Pixel(h, origin.x - wr.left + 5, origin.y - wr.top + 5), nctest::kClientColor);
  DestroyWindow(h);
}

class ScrollBarControlTest : public Fixture {
 protected:
  HWND Control(DWORD style, int x, int y, int w, int h) {
    return Child(style, 0, x, y, w, h, "ScrollBar", "");
  }
};

TEST_F(ScrollBarControlTest, MessagesClampAsWindowBarsDo) {
  HWND c = Control(SBS_VERT, 300, 10, 17, 150);
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 11, 45, 0};
  EXPECT_EQ(SetScrollInfo(c, SB_CTL, &si, TRUE), 40);
  SCROLLINFO got{sizeof(got), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(c, SB_CTL, &got));
  EXPECT_EQ(got.nMax, 50);
  EXPECT_EQ(got.nPage, 11u);
  EXPECT_EQ(got.nPos, 40);
  EXPECT_EQ(got.nTrackPos, 40);
  EXPECT_TRUE(SetScrollRange(c, SB_CTL, 0, 20, TRUE));
  EXPECT_EQ(GetScrollPos(c, SB_CTL), 10);
  EXPECT_EQ(SetScrollPos(c, SB_CTL, 3, TRUE), 10);
  EXPECT_EQ(SendMessageA(c, SBM_GETPOS, 0, 0), 3);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(c, SB_CTL, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 20);
  EXPECT_TRUE(EnableScrollBar(c, SB_CTL, ESB_DISABLE_UP));
  EXPECT_FALSE(EnableScrollBar(c, SB_CTL, ESB_DISABLE_UP));  // already so
  SCROLLBARINFO bi{sizeof(bi)};
  ASSERT_TRUE(GetScrollBarInfo(c, OBJID_CLIENT, &bi));
  EXPECT_EQ(bi.dxyLineButton, 17);
  EXPECT_EQ(bi.rgstate[1], DWORD(STATE_SYSTEM_UNAVAILABLE));
  EXPECT_EQ(bi.rgstate[5], 0u);
  si = SCROLLINFO{sizeof(si), SIF_RANGE, 10, 5, 0, 0, 0};
  EXPECT_EQ(SetScrollInfo(c, SB_CTL, &si, TRUE), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_SCROLLBAR_RANGE));
}

TEST_F(ScrollBarControlTest, KeysAndClicksNotifyTheParentWithTheControl) {
  HWND c = Control(SBS_VERT | WS_TABSTOP, 300, 10, 17, 150);
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 50, 0};
  SetScrollInfo(c, SB_CTL, &si, TRUE);
  Pump();
  nctest::Log().clear();
  struct Key {
    WPARAM vk;
    WORD code;
  } keys[] = {{VK_UP, SB_LINEUP},     {VK_RIGHT, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
              {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},       {VK_END, SB_BOTTOM}};
  for (const Key& k : keys) {
    nctest::Log().clear();
    SendMessageA(c, WM_KEYDOWN, k.vk, 0);
    SendMessageA(c, WM_KEYUP, k.vk, 0);
    EXPECT_EQ(Codes(top_, WM_VSCROLL), (std::vector<WORD>{k.code, SB_ENDSCROLL})) << k.vk;
    for (const auto& l : Of(top_, WM_VSCROLL)) EXPECT_EQ(l.lParam, LPARAM(c));
  }
  EXPECT_EQ(SendMessageA(c, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);

  // A click in the page above the thumb; the click takes the focus for a tab stop.
  nctest::Log().clear();
  RECT r;
  GetWindowRect(c, &r);
  Drag(POINT{r.left + 8, r.top + 25}, {});
  Pump();
  EXPECT_EQ(Codes(top_, WM_VSCROLL), (std::vector<WORD>{SB_PAGEUP, SB_ENDSCROLL}));
  EXPECT_EQ(Of(top_, WM_VSCROLL).at(0).lParam, LPARAM(c));
  EXPECT_EQ(GetFocus(), c);
}

TEST_F(ScrollBarControlTest, ParentsBrushFillsTheTrack) {
  const COLORREF blue = RGB(1, 2, 250);
  HBRUSH brush = CreateSolidBrush(blue);
  HWND c = nullptr;
  nctest::Handler() = [&](HWND w, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (w == top_ && m == WM_CTLCOLORSCROLLBAR && reinterpret_cast<HWND>(l) == c) return LRESULT(brush);
    return std::nullopt;
  };
  c = Control(SBS_HORZ, 20, 250, 200, 17);
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 9, 2, 0, 0};
  SetScrollInfo(c, SB_CTL, &si, TRUE);
  Pump();
  EXPECT_FALSE(Of(top_, WM_CTLCOLORSCROLLBAR).empty());
  EXPECT_EQ(Pixel(c, 150, 8), blue);                  // track
  EXPECT_EQ(Pixel(c, 25, 8), Sys(COLOR_BTNFACE));     // thumb at 17..50
  nctest::Handler() = nullptr;
  DestroyWindow(c);
  DeleteObject(brush);
}

TEST_F(ScrollBarControlTest, AlignmentStylesTakeTheStandardThickness) {
  struct Case {
    DWORD style;
    RECT want;  // in the parent's client area
  } cases[] = {
      {SBS_HORZ | SBS_TOPALIGN, {10, 10, 210, 27}},
      {SBS_HORZ | SBS_BOTTOMALIGN, {10, 93, 210, 110}},
      {SBS_VERT | SBS_LEFTALIGN, {10, 10, 27, 110}},
      {SBS_VERT | SBS_RIGHTALIGN, {193, 10, 210, 110}},
      {SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, {193, 93, 210, 110}},
      {SBS_VERT, {10, 10, 210, 110}},
  };
  for (const Case& k : cases) {
    HWND c = Control(k.style, 10, 10, 200, 100);
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, top_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, k.want.left) << std::hex << k.style;
    EXPECT_EQ(r.top, k.want.top) << std::hex << k.style;
    EXPECT_EQ(r.right, k.want.right) << std::hex << k.style;
    EXPECT_EQ(r.bottom, k.want.bottom) << std::hex << k.style;
    DestroyWindow(c);
  }
}

}  // namespace
