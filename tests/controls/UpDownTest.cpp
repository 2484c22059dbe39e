// The up-down control: the parent is asked before each step, the buddy shows and feeds the
// position, ranges run either way and wrap when asked.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "CommonControlsFixture.h"

namespace {

using cctest::Parent;

// A buddy with a plain text (DefWindowProc keeps it).
HWND Buddy(Parent& p) {
  static ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ZephCcTestBuddy";
    return RegisterClassA(&wc);
  }();
  (void)atom;
  return p.Child("ZephCcTestBuddy", 0, 10, 10, 80, 20, 99);
}

std::string Text(HWND h) {
  char buf[64] = {};
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

TEST(UpDown, ClickAsksTheParentThenMovesAndTellsIt) {
  Parent p;
  HWND buddy = Buddy(p);
  HWND ud = p.Child(UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 0, 0, 16, 20);
  ASSERT_TRUE(ud);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(ud, UDM_GETBUDDY, 0, 0)), buddy);
  // Aligned inside the buddy's old rectangle, which lost the control's width.
  RECT br, ur;
  GetWindowRect(buddy, &br);
  GetWindowRect(ud, &ur);
  EXPECT_EQ(br.right, ur.left);
  EXPECT_EQ(br.right - br.left, 64);
  SendMessageA(ud, UDM_SETRANGE32, 0, 10);
  SendMessageA(ud, UDM_SETPOS32, 0, 5);
  EXPECT_EQ(Text(buddy), "5");
  SendMessageA(ud, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(8, 2));  // upper half
  SendMessageA(ud, WM_LBUTTONUP, 0, cctest::At(8, 2));
  ASSERT_EQ(p.heard.size(), 3u);
  EXPECT_EQ(p.heard[0].code, UDN_DELTAPOS);
  EXPECT_EQ(p.heard[0].iPos, 5);
  EXPECT_EQ(p.heard[0].iDelta, 1);
  EXPECT_EQ(p.heard[1].message, UINT(WM_VSCROLL));
  EXPECT_EQ(LOWORD(p.heard[1].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(p.heard[1].wParam), 6);
  EXPECT_EQ(reinterpret_cast<HWND>(p.heard[1].lParam), ud);
  EXPECT_EQ(LOWORD(p.heard[2].wParam), SB_ENDSCROLL);
  EXPECT_EQ(Text(buddy), "6");
  // A non-zero answer to UDN_DELTAPOS cancels the step.
  p.onNotify = [](NMHDR*) -> LRESULT { return 1; };
  SendMessageA(ud, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(8, 15));
  SendMessageA(ud, WM_LBUTTONUP, 0, cctest::At(8, 15));
  EXPECT_EQ(SendMessageA(ud, UDM_GETPOS32, 0, 0), 6);
}

TEST(UpDown, DefaultRangeRunsDownAndEndsClampOrWrap) {
  Parent p;
  HWND ud = p.Child(UPDOWN_CLASS, UDS_ARROWKEYS, 0, 0, 16, 20);
  EXPECT_EQ(SendMessageA(ud, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));  // upper 0, lower 100
  SendMessageA(ud, UDM_SETPOS, 0, MAKELONG(50, 0));
  SendMessageA(ud, WM_KEYDOWN, VK_UP, 0);  // up goes toward the upper end, 0
  EXPECT_EQ(LOWORD(SendMessageA(ud, UDM_GETPOS, 0, 0)), 49);
  HWND wrap = p.Child(UPDOWN_CLASS, UDS_ARROWKEYS | UDS_WRAP, 0, 30, 16, 20, 101);
  SendMessageA(wrap, UDM_SETRANGE32, 1, 3);
  SendMessageA(wrap, UDM_SETPOS32, 0, 3);
  SendMessageA(wrap, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(SendMessageA(wrap, UDM_GETPOS32, 0, 0), 1);
  HWND clamp = p.Child(UPDOWN_CLASS, UDS_ARROWKEYS, 0, 60, 16, 20, 102);
  SendMessageA(clamp, UDM_SETRANGE32, 1, 3);
  SendMessageA(clamp, UDM_SETPOS32, 0, 3);
  p.heard.clear();
  SendMessageA(clamp, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(SendMessageA(clamp, UDM_GETPOS32, 0, 0), 3);
  EXPECT_EQ(p.heard.size(), 1u);  // asked, but nothing moved, so no scroll message
}

TEST(UpDown, BuddyTextFeedsThePositionAndShowsThousands) {
  Parent p;
  HWND buddy = Buddy(p);
  HWND ud = p.Child(UPDOWN_CLASS, UDS_SETBUDDYINT, 0, 0, 16, 20);
  SendMessageA(ud, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
  SendMessageA(ud, UDM_SETRANGE32, 0, 100000);
  SendMessageA(ud, UDM_SETPOS32, 0, 12345);
  EXPECT_EQ(Text(buddy), "12,345");
  SetWindowTextA(buddy, "777");
  BOOL error = TRUE;
  EXPECT_EQ(SendMessageA(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 777);
  EXPECT_FALSE(error);
  SetWindowTextA(buddy, "abc");
  SendMessageA(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error));
  EXPECT_TRUE(error);
  EXPECT_EQ(HIWORD(SendMessageA(ud, UDM_GETPOS, 0, 0)), 1);
  UDACCEL acc[2] = {{2, 10}, {0, 1}};
  EXPECT_TRUE(SendMessageA(ud, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(acc)));
  UDACCEL back[2] = {};
  EXPECT_EQ(SendMessageA(ud, UDM_GETACCEL, 2, reinterpret_cast<LPARAM>(back)), 2);
  EXPECT_EQ(back[0].nSec, 0u);  // kept in order of seconds

  // Groups of three from the right, a sign before them, the lowest int too.
  SendMessageA(ud, UDM_SETRANGE32, static_cast<WPARAM>(INT_MIN), INT_MAX);
  const struct {
    int pos;
    const char* shown;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {-123456, "-123,456"},
               {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"}};
  for (const auto& c : cases) {
    SendMessageA(ud, UDM_SETPOS32, 0, c.pos);
    EXPECT_EQ(Text(buddy), c.shown) << c.pos;
  }
}

}  // namespace
