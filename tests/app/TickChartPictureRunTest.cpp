// The tick page's chart on the desktop back end, read off the screen: 2330.TW
// in trading hours (the market's clock runs 30 times real time), the minute
// line and the volume bars in their colours inside the chart's background,
// and a few market minutes later the line reaching further right.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "ColorScheme.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "XServer.h"
#include "zwin/Path.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class TickChartPictureRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    m_dpy = XOpenDisplay(nullptr);
    ASSERT_NE(m_dpy, nullptr);
    MakeImage();
    RememberUser("T1ck-picture");
    std::ofstream(m_image + "/Sim/Clock.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Clock mode=\"session\" start=\"10:00:00\" speed=\"30\"/>\n";
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Tick.xml?2330.TW");
    // The chart's colours as the program's scheme gives them.
    HMODULE region = LoadLibraryA((zwin::ToWinPath(m_image) + "\\zephVersion.dll").c_str());
    ASSERT_TRUE(region);
    ASSERT_TRUE(CColorScheme::LoadColorSet(141, region));
    ASSERT_TRUE(m_scheme.LoadStyle(0));
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      programrun::Wait(m_pid);
    }
    if (m_dpy) XCloseDisplay(m_dpy);
  }
  // The screen as COLORREF values, row by row.
  struct Shot {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  };
  Shot Capture() {
    Shot s;
    const Window root = DefaultRootWindow(m_dpy);
    XWindowAttributes a;
    XGetWindowAttributes(m_dpy, root, &a);
    XImage* img = XGetImage(m_dpy, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return s;
    s.w = a.width;
    s.h = a.height;
    s.px.resize(size_t(s.w) * size_t(s.h));
    for (int y = 0; y < s.h; y++)
      for (int x = 0; x < s.w; x++) {
        const unsigned long p = XGetPixel(img, x, y);
        s.px[size_t(y) * size_t(s.w) + size_t(x)] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      }
    XDestroyImage(img);
    return s;
  }
  // The box of the chart's background (colour 41) and, inside it, the count
  // and the rightmost x of a colour.
  static CRect Box(const Shot& s, COLORREF c) {
    CRect r(s.w, s.h, -1, -1);
    for (int y = 0; y < s.h; y++)
      for (int x = 0; x < s.w; x++)
        if (s.at(x, y) == c) r = CRect(std::min<int>(r.left, x), std::min<int>(r.top, y), std::max<int>(r.right, x + 1),
                                       std::max<int>(r.bottom, y + 1));
    return r;
  }
  static int Count(const Shot& s, const CRect& r, COLORREF c, int* pRight) {
    int n = 0;
    *pRight = -1;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, s.h); y++)
      for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, s.w); x++)
        if (s.at(x, y) == c) {
          n++;
          *pRight = std::max(*pRight, x);
        }
    return n;
  }

  zephtest::ScopedEnv m_gtk{"ZEPH_DISPLAY", "gtk"};
  zephtest::ScopedEnv m_home{"HOME", m_dir.file("home")};
  zephtest::ScopedEnv m_xdg{"XDG_CONFIG_HOME", m_dir.file("home/config")};
  Display* m_dpy = nullptr;
  pid_t m_pid = -1;
  CColorScheme m_scheme;
};

}  // namespace

TEST_F(TickChartPictureRunTest, TheMinuteLineAndVolumeShowInTheChartAndMoveRight) {
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  ASSERT_TRUE(WaitForLog("CTickChartWnd::OnDraw - [2330.TW] ", programrun::kLimitMs)) << Log();
  const COLORREF back = m_scheme.GetColor(41), line = m_scheme.GetColor(78), volume = m_scheme.GetColor(75);
  // The line and the bars, read until they show (the first paints may precede the day's data).
  auto read = [&](int* pLine, int* pRight, int* pBars) {
    const Shot s = Capture();
    const CRect chart = Box(s, back);
    int right = -1;
    *pLine = chart.IsRectEmpty() ? 0 : Count(s, chart, line, pRight);
    *pBars = chart.IsRectEmpty() ? 0 : Count(s, chart, volume, &right);
    return chart;
  };
  int lineN = 0, right1 = -1, bars = 0;
  CRect chart;
  for (const long end = programrun::NowMs() + 60000; programrun::NowMs() < end && (lineN < 20 || bars < 5);) {
    chart = read(&lineN, &right1, &bars);
    if (lineN < 20 || bars < 5) usleep(500000);
  }
  ASSERT_FALSE(chart.IsRectEmpty()) << "no chart background on the screen";
  EXPECT_GE(chart.Width(), 200);
  EXPECT_GE(lineN, 20) << "the minute line";
  EXPECT_GE(bars, 5) << "the volume bars";
  // Thirty market minutes later (a minute of real time) the line reaches further right.
  int right2 = right1;
  for (const long end = programrun::NowMs() + 90000; programrun::NowMs() < end && right2 <= right1 + 5;) {
    usleep(1000000);
    int n = 0, b = 0;
    read(&n, &right2, &b);
  }
  EXPECT_GT(right2, right1 + 5) << right1;
}
