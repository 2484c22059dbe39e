// A tooltip shown and hidden over a window that repaints its text: every DC
// the two paint through gives back what its text calls made, also when the
// tip (a maximum width of 0x7FFF) is wider than a backing surface can be.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define ZEPH_LEAK_CHECK() __lsan_do_recoverable_leak_check()
#else
#define ZEPH_LEAK_CHECK() 0  // without the sanitizer only the paints are checked
#endif

namespace {

int gPaints = 0;

LRESULT CALLBACK UnderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc{0, 0, 200, 40};
    // Two colours so the DC's text colour memo is replaced within one paint.
    SetTextColor(dc, RGB(200, 0, 0));
    DrawTextA(dc, "2330.TW", -1, &rc, DT_SINGLELINE);
    SetTextColor(dc, RGB(0, 0, 200));
    TextOutA(dc, 0, 20, "1101.TW", 7);
    EndPaint(h, &ps);
    ++gPaints;
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

TEST(GdiTipRepaint, ShowingATipOverARepaintedWindowLeavesNothingBehind) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = UnderProc;
  wc.lpszClassName = "ZephTipUnder";
  RegisterClassA(&wc);
  HWND under = CreateWindowExA(0, "ZephTipUnder", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(under, nullptr);
  UpdateWindow(under);

  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  const int kShows = 8;
  for (int i = 0; i < kShows; ++i) {
    HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, under, nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = under;
    ti.uId = 1;
    ti.lpszText = const_cast<LPSTR>("A tip over the rows");
    SendMessageA(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 0x7FFF);
    ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(120, 110));
    SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    ASSERT_TRUE(GetWindowLongA(tip, GWL_STYLE) & WS_VISIBLE);
    UpdateWindow(tip);
    Pump();
    int before = gPaints;
    HDC tdc = GetDC(tip);
    RECT box{0, 0, 40, 16};
    SetTextColor(tdc, RGB(0, 0, 0));
    DrawTextA(tdc, "tip", 3, &box, DT_SINGLELINE);
    SetBkColor(tdc, RGB(255, 255, 225));
    ExtTextOutA(tdc, 0, 0, ETO_OPAQUE, &box, "", 0, nullptr);
    ReleaseDC(tip, tdc);
    SendMessageA(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    if (i % 2) DestroyWindow(tip);  // hidden, then also destroyed
    InvalidateRect(under, nullptr, TRUE);
    UpdateWindow(under);
    Pump();
    EXPECT_GT(gPaints, before) << "the window under the tip repaints where it was";
    if (!(i % 2)) DestroyWindow(tip);
  }
  Pump();
  DestroyWindow(under);
  DeleteObject(font);
  EXPECT_EQ(ZEPH_LEAK_CHECK(), 0) << "memory left unreachable: see the leak report above";
}

}  // namespace
