// Scroll bar data of windows: clamping, visibility, frame changes, SB_CTL forwarding.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

// Drives the window scroll bar calls and compares what they store, return and do to the window,
// without looking at pixels. Each test gets a fresh borderless popup from the fixture and works on
// that handle, reading results back through the getters, the style bits or the client rectangle.
// The control test sends SB_CTL calls to a child whose procedure logs messages here, so the list
// has to be cleared before the calls under test.
std::vector<UINT> g_sbm;  // SBM_ messages the control saw

// Catches the whole SBM_ range before the default procedure sees it. The two answers differ, 42
// for SBM_GETPOS and 7 for the rest, so a caller getting one of them back shows that the control's
// own result was passed through.
LRESULT CALLBACK ControlProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m >= SBM_SETPOS && m <= SBM_GETSCROLLBARINFO) {
    g_sbm.push_back(m);
    return m == SBM_GETPOS ? 42 : 7;
  }
  return DefWindowProcA(h, m, w, l);
}

class ScrollDataTest : public ::testing::Test {
 protected:
  // Runs for every test, while the classes stay registered in the process. A repeated
  // RegisterClassA fails and its result is ignored, because the class from the first test still
  // serves.
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ScrollDataHost";
    RegisterClassA(&wc);
    wc.lpfnWndProc = ControlProc;
    wc.lpszClassName = "ScrollDataCtl";
    RegisterClassA(&wc);
    // WS_POPUP without a border makes the client area equal to the window, 200x100; the client
    // size checks rely on that.
    hwnd = CreateWindowExA(0, "ScrollDataHost", "", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
  }
  void TearDown() override { DestroyWindow(hwnd); }
  HWND hwnd = nullptr;
};

TEST_F(ScrollDataTest, ClampsPageAndPositionAsWindowsDoes) {
  struct Case {
    int nMin, nMax;
    UINT nPage;
    int nPos;
    UINT wantPage;
    int wantPos;
  };
  // With a page the highest position is max - page + 1: 99 - 10 + 1 = 90, and 50 - 20 + 1 = 31 in
  // the last row. A page of 500 is first cut to the 100 values of the range, which leaves 99 - 100
  // + 1 = 0.
  const Case cases[] = {
      {0, 99, 10, 50, 10, 50},    // inside
      {0, 99, 10, 95, 10, 90},    // the page must fit: max - page + 1
      {0, 99, 0, 120, 0, 99},     // no page: up to max
      {0, 99, 500, 10, 100, 0},   // page clamped to range + 1
      {10, 20, 5, -3, 5, 10},     // below min
      {5, 5, 1, 9, 1, 5},         // empty range
      {-50, 50, 20, 40, 20, 31},  // negative minimum
  };
  for (const Case& k : cases) {
    // SIF_ALL replaces range, page and position together, so no row depends on what the row before
    // it left in the shared window.
    SCROLLINFO si{sizeof(si), SIF_ALL, k.nMin, k.nMax, k.nPage, k.nPos, 0};
    int pos = SetScrollInfo(hwnd, SB_VERT, &si, FALSE);
    SCROLLINFO got{sizeof(got), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &got));
    EXPECT_EQ(pos, k.wantPos) << k.nMin << ".." << k.nMax << " page " << k.nPage << " pos " << k.nPos;
    EXPECT_EQ(got.nPos, k.wantPos);
    EXPECT_EQ(got.nPage, k.wantPage);
    EXPECT_EQ(got.nMin, k.nMin);
    EXPECT_EQ(got.nMax, k.nMax);
    // With no thumb being dragged, the track position equals the clamped position.
    EXPECT_EQ(got.nTrackPos, k.wantPos);
  }
}

TEST_F(ScrollDataTest, SetScrollPosReturnsTheOldPositionAndClamps) {
  SetScrollRange(hwnd, SB_HORZ, 0, 30, FALSE);
  EXPECT_EQ(SetScrollPos(hwnd, SB_HORZ, 12, FALSE), 0);
  // The return value is the position before the call, 12; the clamped 99 shows up only in the read
  // below, as 30, since no page was set.
  EXPECT_EQ(SetScrollPos(hwnd, SB_HORZ, 99, FALSE), 12);
  EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), 30);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(hwnd, SB_HORZ, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 30);
}

TEST_F(ScrollDataTest, BadArgumentsFail) {
  SCROLLINFO si{sizeof(si) + 4, SIF_ALL, 0, 10, 0, 0, 0};
  EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &si, FALSE), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // The size is right again, so the reversed range, 10 down to 0, is the only thing left to
  // refuse.
  si = SCROLLINFO{sizeof(si), SIF_RANGE, 10, 0, 0, 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, FALSE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_SCROLLBAR_RANGE));
  // A window that never had a bar has nothing to answer.
  si = SCROLLINFO{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  // Asks for the horizontal bar because the calls above already named the vertical one.
  EXPECT_FALSE(GetScrollInfo(hwnd, SB_HORZ, &si));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_SCROLLBARS));
  EXPECT_EQ(SetScrollPos(reinterpret_cast<HWND>(0x7777), SB_VERT, 1, FALSE), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(ScrollDataTest, ShowScrollBarShrinksTheClientArea) {
  RECT c;
  GetClientRect(hwnd, &c);
  EXPECT_EQ(c.right, 200);
  ASSERT_TRUE(ShowScrollBar(hwnd, SB_VERT, TRUE));
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL);
  GetClientRect(hwnd, &c);
  EXPECT_EQ(c.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(c.bottom, 100);
  // The vertical bar is already there, so this adds the horizontal one and only the height is left
  // to check.
  ASSERT_TRUE(ShowScrollBar(hwnd, SB_BOTH, TRUE));
  GetClientRect(hwnd, &c);
  EXPECT_EQ(c.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
  ASSERT_TRUE(ShowScrollBar(hwnd, SB_BOTH, FALSE));
  GetClientRect(hwnd, &c);
  EXPECT_EQ(c.right, 200);
  EXPECT_EQ(c.bottom, 100);
}

TEST_F(ScrollDataTest, RangeDecidesVisibilityUnlessDisableNoScroll) {
  // The page of 20 is smaller than the 100 values of 0..99, so there is something to scroll and
  // the style bit appears.
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 99, 20, 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, FALSE);
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL);
  si.nPage = 100;  // the page covers everything: the bar goes
  SetScrollInfo(hwnd, SB_VERT, &si, FALSE);
  EXPECT_FALSE(GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL);
  si.fMask |= SIF_DISABLENOSCROLL;  // ... or stays, disabled
  SetScrollInfo(hwnd, SB_VERT, &si, FALSE);
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL);
  SCROLLBARINFO sbi{};
  sbi.cbSize = sizeof(sbi);
  ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
  EXPECT_TRUE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  si.nPage = 10;
  // The mask still holds SIF_DISABLENOSCROLL from above; a page that fits inside the range enables
  // the bar again and gives it a thumb.
  SetScrollInfo(hwnd, SB_VERT, &si, FALSE);
  ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
  EXPECT_FALSE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_LT(sbi.xyThumbTop, sbi.xyThumbBottom);
}

TEST_F(ScrollDataTest, ControlBarsGoToTheControlAsMessages) {
  HWND ctl = CreateWindowExA(0, "ScrollDataCtl", "", WS_CHILD, 0, 0, 100, 17, hwnd, nullptr, nullptr, nullptr);
  ASSERT_NE(ctl, nullptr);
  g_sbm.clear();
  SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 3, 0};
  EXPECT_EQ(SetScrollInfo(ctl, SB_CTL, &si, TRUE), 7);
  EXPECT_EQ(GetScrollPos(ctl, SB_CTL), 42);
  SetScrollRange(ctl, SB_CTL, 0, 10, TRUE);
  EnableScrollBar(ctl, SB_CTL, ESB_DISABLE_BOTH);
  // The order matters as well as the content. SetScrollRange arrives as SBM_SETRANGEREDRAW because
  // its redraw argument was TRUE.
  EXPECT_EQ(g_sbm, (std::vector<UINT>{SBM_SETSCROLLINFO, SBM_GETPOS, SBM_SETRANGEREDRAW, SBM_ENABLE_ARROWS}));
  DestroyWindow(ctl);
}

}  // namespace
