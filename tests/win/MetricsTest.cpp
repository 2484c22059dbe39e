// System metrics, system parameters and monitors on a two-monitor headless screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "../support/TempDir.h"
#include "zdisplay/Backend.h"
#include "zwin/SysInfo.h"

namespace {

// RECT is a plain C struct with no equality operator, so the four edges are compared one by one.
// Callers wrap it in EXPECT_TRUE, which means a failure reports only false and not the differing
// edges.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class MetricsTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs its checks without the
  // headless backend.
  void SetUp() override {
    // Primary 1920x1080 at the origin, a 1280x1024 monitor to its right.
    ASSERT_NE(zdisplay::Select("headless"), nullptr);
  }
  // Member initializers run when the fixture is constructed, before SetUp, so the layout is
  // already in the environment when the backend is selected. Moving this into the test bodies
  // would be too late. The +1920+0 suffix is the second monitor's left and top, which puts it
  // flush against the primary's right edge.
  zephtest::ScopedEnv monitors_{"ZEPH_HEADLESS_MONITORS", "1920x1080,1280x1024+1920+0"};
};

TEST_F(MetricsTest, ScreensFollowTheMonitors) {
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(zwin::MonitorCount(), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
  EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), 0);
  // The virtual screen is the bounding box of both monitors: widths add up side by side, 1920 +
  // 1280 = 3200, while the height is the taller one, 1080, and not a sum.
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
  EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1080);
  RECT desk;
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desk));
  EXPECT_TRUE(Same(desk, RECT{0, 0, 3200, 1080}));

  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_TRUE(Same(work, RECT{0, 0, 1920, 1040}));  // the taskbar is off the primary's work area
}

TEST_F(MetricsTest, MonitorLookupsAndInfo) {
  // MONITOR_DEFAULTTONULL gives no fallback, so a non-null handle proves the point really lies on
  // a monitor. Both handles serve as expected values for the rest of the test, hence the fatal
  // checks.
  HMONITOR primary = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL);
  HMONITOR second = MonitorFromPoint(POINT{2000, 10}, MONITOR_DEFAULTTONULL);
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(primary, second);
  // The flag matters only when the point misses every monitor. For example, (2500, 1100) is below
  // both screens; the second is 76 pixels up from it, while the primary is over 500 pixels to the
  // left, so the second is nearest.
  struct Case {
    POINT pt;
    DWORD flags;
    HMONITOR expected;
  } const cases[] = {
      {{5000, 500}, MONITOR_DEFAULTTONEAREST, second},   // right of the second
      {{-300, 500}, MONITOR_DEFAULTTONEAREST, primary},  // left of the primary
      {{2500, 1100}, MONITOR_DEFAULTTONEAREST, second},  // below the second
      {{5000, 500}, MONITOR_DEFAULTTOPRIMARY, primary},
      {{5000, 500}, MONITOR_DEFAULTTONULL, nullptr},
      {{1919, 0}, MONITOR_DEFAULTTONULL, primary},       // right edge is exclusive
      {{1920, 0}, MONITOR_DEFAULTTONULL, second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y << " flags " << c.flags);
    EXPECT_EQ(MonitorFromPoint(c.pt, c.flags), c.expected);
  }
  // The monitor with the largest overlap wins: 120 of the 400 columns fall on the primary and 280
  // on the second, over the same 200 rows.
  RECT straddle{1800, 100, 2200, 300};  // mostly on the second
  EXPECT_EQ(MonitorFromRect(&straddle, MONITOR_DEFAULTTONULL), second);
  RECT away{4000, 2000, 4100, 2100};
  EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTONEAREST), second);

  MONITORINFOEXA info{};
  // cbSize tells the call which of the two structures it was given. With the larger size it also
  // fills szDevice; the plain MONITORINFO below has no such field.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfoA(second, &info));
  EXPECT_TRUE(Same(info.rcMonitor, RECT{1920, 0, 3200, 1024}));
  EXPECT_TRUE(Same(info.rcWork, info.rcMonitor));
  EXPECT_EQ(info.dwFlags, 0u);
  EXPECT_STREQ(info.szDevice, "\\\\.\\DISPLAY2");
  MONITORINFO plain{};
  plain.cbSize = sizeof(plain);
  ASSERT_TRUE(GetMonitorInfoA(primary, &plain));
  EXPECT_EQ(plain.dwFlags, DWORD(MONITORINFOF_PRIMARY));
  EXPECT_EQ(plain.rcWork.bottom, 1040);

  // Matches neither accepted structure size. The last error is cleared first so that a stale code
  // cannot satisfy the check.
  plain.cbSize = 12;
  SetLastError(0);
  EXPECT_FALSE(GetMonitorInfoA(primary, &plain));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // Restores a valid size so that the handle is the only thing wrong in the next call.
  plain.cbSize = sizeof(plain);
  EXPECT_FALSE(GetMonitorInfoA(reinterpret_cast<HMONITOR>(99), &plain));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_MONITOR_HANDLE));

  // A window on the second monitor.
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ZephMetricsTest";
  ASSERT_NE(RegisterClassA(&wc), 0);
  // WS_POPUP has no frame, and the window spans x 2100 to 2300, wholly inside the second monitor's
  // 1920 to 3200.
  HWND w = CreateWindowExA(0, "ZephMetricsTest", "", WS_POPUP, 2100, 50, 200, 100, nullptr, nullptr, nullptr,
                           nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), second);
  DestroyWindow(w);
}

TEST_F(MetricsTest, EnumDisplayMonitorsClipsAndStops) {
  struct Seen {
    std::vector<RECT> rects;
    bool stopAfterFirst = false;
  };
  // The lambda captures nothing, so it converts to the plain function pointer the API takes; its
  // state travels through the LPARAM instead. Returning FALSE ends the enumeration.
  auto proc = [](HMONITOR, HDC, LPRECT r, LPARAM p) -> BOOL {
    auto* seen = reinterpret_cast<Seen*>(p);
    seen->rects.push_back(*r);
    return !seen->stopAfterFirst;
  };
  Seen all;
  ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, proc, reinterpret_cast<LPARAM>(&all)));
  ASSERT_EQ(all.rects.size(), 2u);
  EXPECT_TRUE(Same(all.rects[0], RECT{0, 0, 1920, 1080}));  // the primary first
  Seen clipped;
  // With a clip, the callback gets the overlap of clip and monitor. This one lies wholly on the
  // second monitor, so the primary is skipped and the clip comes back unchanged.
  RECT clip{2000, 10, 2100, 20};
  ASSERT_TRUE(EnumDisplayMonitors(nullptr, &clip, proc, reinterpret_cast<LPARAM>(&clipped)));
  ASSERT_EQ(clipped.rects.size(), 1u);
  EXPECT_TRUE(Same(clipped.rects[0], clip));
  Seen first;
  first.stopAfterFirst = true;
  ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, proc, reinterpret_cast<LPARAM>(&first)));
  EXPECT_EQ(first.rects.size(), 1u);
}

TEST_F(MetricsTest, FrameMetricsAgreeWithWindowLayout) {
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CXSIZEFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CXFIXEDFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 23);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 20);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CMOUSEBUTTONS), 3);
  EXPECT_EQ(GetSystemMetrics(SM_SERVERR2), 0);
  EXPECT_EQ(GetSystemMetrics(SM_REMOTESESSION), 0);

  // What the window table lays out is what the metrics say.
  struct Case {
    DWORD style, exStyle;
    int side, top;
  } const cases[] = {
      {WS_OVERLAPPEDWINDOW, 0, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)},
      {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, GetSystemMetrics(SM_CXDLGFRAME),
       GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION)},
      {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXEDGE),
       GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYEDGE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    RECT r{100, 100, 200, 200};
    // The rectangle goes in as the client area and comes back grown to the whole window, so 100
    // minus the new edge is the frame's thickness. FALSE means no menu bar adds to the top.
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle));
    EXPECT_EQ(100 - r.left, c.side);
    EXPECT_EQ(100 - r.top, c.top);
  }
  // Placement uses the same numbers: the default smallest tracking size, and a minimized child's size.
  static POINT minTrack;
  WNDCLASSA wc{};
  wc.lpszClassName = "ZephMetricsProbe";
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // Read before DefWindowProcA runs, so this is the default the system proposes. The message
    // arrives while the top window is being created, so no resize is needed.
    if (m == WM_GETMINMAXINFO) minTrack = reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize;
    return DefWindowProcA(h, m, w, l);
  };
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND top = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                             nullptr);
  HWND child = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && child);
  EXPECT_EQ(minTrack.x, GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(minTrack.y, GetSystemMetrics(SM_CYMINTRACK));
  ShowWindow(child, SW_MINIMIZE);
  RECT r{};
  GetWindowRect(child, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINIMIZED));
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINIMIZED));
  // Destroying the parent destroys the child too. Both must be gone before the class can be
  // unregistered.
  DestroyWindow(top);
  UnregisterClassA(wc.lpszClassName, nullptr);

  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
  SwapMouseButton(TRUE);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
  // Put back because the swap is not tied to the fixture and would outlast this test.
  SwapMouseButton(FALSE);
}

TEST_F(MetricsTest, SystemParameters) {
  NONCLIENTMETRICSA ncm{};
  ncm.cbSize = sizeof(ncm);
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
  EXPECT_EQ(ncm.cbSize, sizeof(ncm));
  EXPECT_STREQ(ncm.lfMessageFont.lfFaceName, "Tahoma");
  // A negative height asks for character height and not cell height.
  EXPECT_EQ(ncm.lfMessageFont.lfHeight, -12);
  EXPECT_EQ(ncm.lfCaptionFont.lfWeight, 700);
  EXPECT_EQ(ncm.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(ncm.iMenuHeight, GetSystemMetrics(SM_CYMENUSIZE));
  // The size older programs pass, without the last field, is accepted and not overrun.
  struct {
    NONCLIENTMETRICSA m;
    char guard[8];
  } old{};
  std::memset(old.guard, 0x5A, sizeof(old.guard));
  // Declares the structure one int shorter, leaving out iPaddedBorderWidth. That field is preset
  // to a pattern, so any write past the declared size would change it. The size argument is 0 in
  // the call, leaving cbSize to state the length.
  old.m.cbSize = sizeof(NONCLIENTMETRICSA) - sizeof(int);
  old.m.iPaddedBorderWidth = 0x5A5A5A5A;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &old.m, 0));
  EXPECT_EQ(old.m.iPaddedBorderWidth, 0x5A5A5A5A);
  ncm.cbSize = 10;
  SetLastError(0);
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

  LOGFONTA lf{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0));
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");
  // Starts at a value other than the expected one, as does the flag below, so a call that succeeds
  // without writing is caught.
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
  BOOL on = FALSE;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &on, 0));
  EXPECT_TRUE(on);
  // Starts with the low eight flag bits set, HCF_HIGHCONTRASTON among them, so the check passes
  // only if the call clears it.
  HIGHCONTRASTA hc{sizeof(hc), 0xFF, nullptr};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0));
  EXPECT_EQ(hc.dwFlags & HCF_HIGHCONTRASTON, 0u);

  SetLastError(0);
  EXPECT_FALSE(SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, nullptr, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

}  // namespace
