// The trackbar: keys, dragging the thumb and paging in the channel give the TB_ codes in
// Windows order; ranges, ticks and the page size.
#include <gtest/gtest.h>

#include "CommonControlsFixture.h"

namespace {

using cctest::Parent;

// Keeps the order of arrival and drops the position that some codes carry in the high word.
std::vector<int> Codes(const Parent& p) {
  std::vector<int> out;
  for (const auto& h : p.heard)
    if (h.message == WM_HSCROLL || h.message == WM_VSCROLL) out.push_back(LOWORD(h.wParam));
  return out;
}

TEST(Trackbar, KeysMoveByLineAndPageThenEndTrack) {
  Parent p;
  HWND tb = p.Child(TRACKBAR_CLASS, 0, 0, 0, 216, 30);
  ASSERT_TRUE(tb);
  SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELONG(0, 50));
  EXPECT_EQ(SendMessageA(tb, TBM_GETPAGESIZE, 0, 0), 10);  // a fifth of the range
  SendMessageA(tb, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(tb, WM_KEYDOWN, VK_NEXT, 0);
  SendMessageA(tb, WM_KEYUP, VK_NEXT, 0);
  // One line step and one page from 0: 0 + 1 + 10 = 11.
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 11);
  SendMessageA(tb, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 50);
  // One WM_KEYUP was sent, after the page key, so there is one TB_ENDTRACK and the list ends with
  // the TB_BOTTOM of the End key.
  EXPECT_EQ(Codes(p), (std::vector<int>{TB_LINEDOWN, TB_PAGEDOWN, TB_ENDTRACK, TB_BOTTOM}));
  EXPECT_EQ(reinterpret_cast<HWND>(p.heard[0].lParam), tb);
}

TEST(Trackbar, DraggingTheThumbTracksThenSetsThePosition) {
  Parent p;
  HWND tb = p.Child(TRACKBAR_CLASS, 0, 0, 0, 216, 30);  // channel from 8 to 208: 2 pixels a step
  RECT thumb;
  SendMessageA(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  int cx = (thumb.left + thumb.right) / 2, cy = (thumb.top + thumb.bottom) / 2;
  SendMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(cx, cy));
  // 100 pixels at 2 pixels a step move the thumb from 0 to 50. Grabbing it at its centre keeps the
  // distance exact.
  SendMessageA(tb, WM_MOUSEMOVE, MK_LBUTTON, cctest::At(cx + 100, cy));
  SendMessageA(tb, WM_LBUTTONUP, 0, cctest::At(cx + 100, cy));
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 50);
  EXPECT_EQ(Codes(p), (std::vector<int>{TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
  // Entry 1 is the TB_THUMBPOSITION, whose high word carries the position.
  EXPECT_EQ(HIWORD(p.heard[1].wParam), 50);
  // A click in the channel to the left pages toward it.
  p.heard.clear();
  // The thumb now stands near x = 108, so x = 10 is channel. A page is a fifth of the default 0 to
  // 100, and 50 - 20 = 30.
  SendMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(10, cy));
  SendMessageA(tb, WM_LBUTTONUP, 0, cctest::At(10, cy));
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 30);
  EXPECT_EQ(Codes(p), (std::vector<int>{TB_PAGEUP, TB_ENDTRACK}));
}

TEST(Trackbar, TicksAndRangeClamping) {
  Parent p;
  HWND tb = p.Child(TRACKBAR_CLASS, TBS_AUTOTICKS, 0, 0, 216, 30);
  SendMessageA(tb, TBM_SETTICFREQ, 25, 0);
  EXPECT_EQ(SendMessageA(tb, TBM_GETNUMTICS, 0, 0), 5);  // 0, 25, 50, 75, 100
  EXPECT_FALSE(SendMessageA(tb, TBM_SETTIC, 0, 100));  // the ends carry ticks already
  EXPECT_TRUE(SendMessageA(tb, TBM_SETTIC, 0, 10));
  // Index 0 is the first tick between the ends: the new one at 10 comes before the automatic one
  // at 25.
  EXPECT_EQ(SendMessageA(tb, TBM_GETTIC, 0, 0), 10);
  SendMessageA(tb, TBM_SETPOS, TRUE, 500);
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 100);
  SendMessageA(tb, TBM_SETRANGEMAX, TRUE, 40);
  // Shrinking the range pulls the position along, from 100 to 40.
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 40);
  RECT ch;
  SendMessageA(tb, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&ch));
  // The channel leaves 8 pixels at either side of the 216 wide control, whatever the range.
  EXPECT_EQ(ch.left, 8);
  EXPECT_EQ(ch.right, 208);
}

}  // namespace
