// Sizes a window's own limits impose, as Windows applies them: the tracking sizes of
// WM_GETMINMAXINFO on a programmatic resize, a child created maximized, and the drop
// height of a drop-down combo box moved with its field's height.
#include <gtest/gtest.h>
#include <windows.h>

#include "MessageLog.h"

namespace {

using zephtest::MessageLog;
using zephtest::Sent;

// The window and hook procedures are plain functions with no access to the fixture, so they reach
// its log through this pointer. While it is null, nothing is recorded.
MessageLog* g_log = nullptr;
POINT g_minTrack{0, 0}, g_maxTrack{0, 0};  // 0: leave the default
POINT g_maxSizeAsked{0, 0};                 // the last WM_GETMINMAXINFO's maximized size

// The system fills MINMAXINFO with defaults before sending it, so the maximized size is copied as
// proposed and only the limits a test has set are overwritten. The x member alone decides whether
// a limit applies, so a limit needs a nonzero x.
LRESULT CALLBACK LimitedProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (g_log) g_log->Sent(h, m, w, l);
  if (m == WM_GETMINMAXINFO) {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
    g_maxSizeAsked = mmi->ptMaxSize;
    if (g_minTrack.x) mmi->ptMinTrackSize = g_minTrack;
    if (g_maxTrack.x) mmi->ptMaxTrackSize = g_maxTrack;
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

// For HCBT_MINMAX, w is the window about to change. Every code is passed on, so the hook observes
// without blocking the operation.
LRESULT CALLBACK CbtLog(int code, WPARAM w, LPARAM l) {
  // Logged apart from message numbers.
  if (g_log && code == HCBT_MINMAX) g_log->Hooked(WH_CBT, 0, reinterpret_cast<HWND>(w), WM_APP + 0x100, w, l);
  return CallNextHookEx(nullptr, code, w, l);
}

class PlacementLimitTest : public ::testing::Test {
 protected:
  // The limits are globals that outlive a test, so they are reset here; the class must be
  // registered before Make can use it.
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = LimitedProc;
    wc.lpszClassName = "ZephPlacementLimit";
    RegisterClassA(&wc);
    g_log = &log_;
    g_minTrack = g_maxTrack = POINT{0, 0};
  }
  void TearDown() override {
    // Cleared first, so that messages sent during destruction do not reach the log.
    g_log = nullptr;
    // Windows go in creation order, so destroying a parent takes its children along; IsWindow
    // skips those handles. The class can be unregistered only once its windows are gone.
    for (HWND h : windows_)
      if (IsWindow(h)) DestroyWindow(h);
    UnregisterClassA("ZephPlacementLimit", nullptr);
  }
  // Records the window for TearDown. EXPECT is used because a fatal ASSERT cannot stand in a
  // function that returns a value.
  HWND Make(DWORD style, int cx, int cy, HWND parent = nullptr, const char* cls = "ZephPlacementLimit") {
    HWND h = CreateWindowExA(0, cls, "", style, 10, 10, cx, cy, parent, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    windows_.push_back(h);
    return h;
  }
  static SIZE SizeOf(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  MessageLog log_;
  std::vector<HWND> windows_;
};

TEST_F(PlacementLimitTest, SetWindowPosKeepsAnOverlappedWindowInsideItsTrackingSizes) {
  g_minTrack = POINT{200, 150};
  g_maxTrack = POINT{500, 400};
  HWND h = Make(WS_OVERLAPPEDWINDOW, 300, 200);
  // Set after creation, which sends size messages of its own; the log is cleared again before each
  // resize.
  log_.Only({WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED});
  struct Case {
    int cx, cy;
    SIZE expect;
  } const cases[] = {{50, 40, {200, 150}}, {900, 800, {500, 400}}, {320, 260, {320, 260}}};
  // One request lies below the limits, one above and one between: 50x40 grows to 200x150, 900x800
  // shrinks to 500x400, and 320x260 is kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    log_.Clear();
    EXPECT_TRUE(SetWindowPos(h, nullptr, 0, 0, c.cx, c.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_TRUE(log_.Matches({Sent(WM_WINDOWPOSCHANGING), Sent(WM_GETMINMAXINFO), Sent(WM_WINDOWPOSCHANGED)}));
    EXPECT_EQ(SizeOf(h).cx, c.expect.cx);
    EXPECT_EQ(SizeOf(h).cy, c.expect.cy);
  }
  // A move alone asks nothing.
  log_.Clear();
  SetWindowPos(h, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(log_.Matches({Sent(WM_WINDOWPOSCHANGING), Sent(WM_WINDOWPOSCHANGED)}));
  // Nor is a plain pop-up or child held to them.
  HWND popup = Make(WS_POPUP, 300, 200);
  EXPECT_TRUE(SetWindowPos(popup, nullptr, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  // The 200x150 minimum is still in force and the procedure is the same, so a width of 50 shows
  // that the window's style exempts it.
  EXPECT_EQ(SizeOf(popup).cx, 50);
}

TEST_F(PlacementLimitTest, ChildCreatedMaximizedFillsItsParentsClientArea) {
  HWND parent = Make(WS_OVERLAPPEDWINDOW, 400, 300);
  RECT pc;
  GetClientRect(parent, &pc);
  // Installed after the parent exists and for this thread only, so the log starts with the child.
  HHOOK hook = SetWindowsHookExA(WH_CBT, CbtLog, nullptr, GetCurrentThreadId());
  log_.Only({WM_APP + 0x100, WM_GETMINMAXINFO});
  for (DWORD visible : {DWORD(0), DWORD(WS_VISIBLE)}) {
    SCOPED_TRACE(visible);
    log_.Clear();
    g_maxSizeAsked = POINT{0, 0};
    HWND child = Make(WS_CHILD | WS_MAXIMIZE | visible, 100, 80, parent);
    EXPECT_TRUE(log_.Matches({zephtest::Hooked(WH_CBT, WM_APP + 0x100).To(child), Sent(WM_GETMINMAXINFO).To(child)}));
    // A client rectangle starts at 0,0, so its right and bottom are also its width and height.
    EXPECT_EQ(g_maxSizeAsked.x, pc.right);
    EXPECT_EQ(g_maxSizeAsked.y, pc.bottom);
    EXPECT_TRUE(IsZoomed(child));
    // Creating a child maximized must not show it: the visible bit has to match what was asked.
    EXPECT_EQ(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE, LONG(visible));
    RECT cr;
    GetWindowRect(child, &cr);
    // GetWindowRect answers in screen coordinates; the RECT is converted as two points to compare
    // it with the parent's client area.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&cr), 2);
    EXPECT_EQ(cr.left, 0);
    EXPECT_EQ(cr.top, 0);
    EXPECT_EQ(cr.right, pc.right);
    EXPECT_EQ(cr.bottom, pc.bottom);
  }
  UnhookWindowsHookEx(hook);
}

TEST_F(PlacementLimitTest, DropDownComboKeepsItsDropHeightWhenMovedWithItsFieldHeight) {
  HWND parent = Make(WS_POPUP, 400, 300);
  for (DWORD type : {DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWNLIST)}) {
    SCOPED_TRACE(type);
    // For a drop-down combo the creation height of 100 covers the dropped list, while the window
    // itself is only as tall as its field.
    HWND cb = Make(WS_CHILD | WS_VISIBLE | type, 120, 100, parent, "ComboBox");
    RECT drop;
    ASSERT_TRUE(SendMessageA(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop)));
    EXPECT_EQ(drop.bottom - drop.top, 100);
    const int field = SizeOf(cb).cy;
    // Were the field as tall as 100, the checks below could not tell the field's height from the
    // drop height.
    ASSERT_LT(field, 100);
    // Moved with the field's height or less: only the width follows.
    for (int cy : {field, field - 4}) {
      MoveWindow(cb, 20, 20, 150, cy, TRUE);
      SendMessageA(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop));
      EXPECT_EQ(drop.bottom - drop.top, 100);
      EXPECT_EQ(drop.right - drop.left, 150);
      EXPECT_EQ(SizeOf(cb).cy, field);
    }
    // A taller height is the new drop height.
    MoveWindow(cb, 20, 20, 150, 180, TRUE);
    SendMessageA(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop));
    EXPECT_EQ(drop.bottom - drop.top, 180);
  }
}

}  // namespace
