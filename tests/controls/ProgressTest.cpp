// The progress bar: range, position and step arithmetic as callers see it, and the fill drawn.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

namespace {

struct ProgressBar {
  explicit ProgressBar(DWORD style = 0) {
    hwnd = CreateWindowExA(0, PROGRESS_CLASS, "", WS_POPUP | style, 0, 0, 102, 12, nullptr, nullptr, nullptr, nullptr);
  }
  ~ProgressBar() { DestroyWindow(hwnd); }
  LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(hwnd, m, w, l); }
  HWND hwnd;
};

// Paints through WM_PRINTCLIENT into a white memory bitmap and reads one pixel.
COLORREF PaintedAt(HWND hwnd, int x, int y) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 102, 12);
  HGDIOBJ old = SelectObject(dc, bmp);
  SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return c;
}

TEST(ProgressBar, RangePositionAndStepAnswerTheOldValues) {
  ProgressBar p;
  ASSERT_TRUE(p.hwnd);
  EXPECT_EQ(p.Send(PBM_SETRANGE, 0, MAKELPARAM(10, 20)), MAKELONG(0, 100));
  EXPECT_EQ(p.Send(PBM_GETPOS), 10);  // the position moved into the new range
  PBRANGE r{};
  EXPECT_EQ(p.Send(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r)), 10);
  EXPECT_EQ(r.iHigh, 20);
  EXPECT_EQ(p.Send(PBM_SETPOS, 50), 10);
  EXPECT_EQ(p.Send(PBM_GETPOS), 20);  // clamped to the top
  EXPECT_EQ(p.Send(PBM_DELTAPOS, static_cast<WPARAM>(-3)), 20);
  EXPECT_EQ(p.Send(PBM_GETPOS), 17);
  EXPECT_EQ(p.Send(PBM_SETRANGE32, 0, 100000), MAKELONG(10, 20));
  EXPECT_EQ(p.Send(PBM_GETRANGE, FALSE, 0), 100000);
}

TEST(ProgressBar, StepItStartsOverPastTheEnd) {
  ProgressBar p;
  p.Send(PBM_SETSTEP, 40);
  EXPECT_EQ(p.Send(PBM_STEPIT), 0);
  EXPECT_EQ(p.Send(PBM_STEPIT), 40);
  EXPECT_EQ(p.Send(PBM_GETPOS), 80);
  p.Send(PBM_STEPIT);
  EXPECT_EQ(p.Send(PBM_GETPOS), 20);
}

TEST(ProgressBar, FillCoversThePositionShare) {
  ProgressBar p;
  p.Send(PBM_SETBARCOLOR, 0, RGB(0, 0, 255));
  p.Send(PBM_SETBKCOLOR, 0, RGB(255, 255, 255));
  p.Send(PBM_SETPOS, 50);
  // Inside the 1-pixel border the bar is 100 pixels long: half of it is filled.
  EXPECT_EQ(PaintedAt(p.hwnd, 10, 6), RGB(0, 0, 255));
  EXPECT_EQ(PaintedAt(p.hwnd, 50, 6), RGB(0, 0, 255));
  EXPECT_EQ(PaintedAt(p.hwnd, 51, 6), RGB(255, 255, 255));
  EXPECT_EQ(p.Send(PBM_SETSTATE, PBST_ERROR), PBST_NORMAL);
  EXPECT_NE(PaintedAt(p.hwnd, 10, 6), RGB(0, 0, 255));
}

TEST(ProgressBar, MarqueeNeedsTheStyle) {
  ProgressBar plain;
  EXPECT_FALSE(plain.Send(PBM_SETMARQUEE, TRUE, 10));
  ProgressBar marquee(PBS_MARQUEE);
  EXPECT_TRUE(marquee.Send(PBM_SETMARQUEE, TRUE, 10));
  EXPECT_TRUE(marquee.Send(PBM_SETMARQUEE, FALSE, 0));
}

}  // namespace
