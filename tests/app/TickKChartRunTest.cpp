// The small candlestick chart in the running program on the desktop back
// end: a tick page in layout 1 with kind 8 below the intraday chart loads
// the block of the day bars it shows and paints candles, read from the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <set>
#include <string>

#include "FileText.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "XServer.h"
// Last: X11's macros would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class TickKChartRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    m_dpy = XOpenDisplay(nullptr);
    ASSERT_NE(m_dpy, nullptr);
    MakeImage();
    RememberUser("TickK-run1");
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      programrun::Wait(m_pid, 30000);
    }
    if (m_dpy) XCloseDisplay(m_dpy);
  }
  // The shipped tick page with the pane's layout and sub-window replaced, its sum renewed.
  void WritePage(const char* name, const std::string& mode) {
    std::string xml = zephtest::ReadAll(m_image + "/System/Page/Tick.xml");
    const std::string from = "Layout=\"4\" Subchart=\"3\"";
    const size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, from.size(), mode);
    const size_t sum = xml.find(" CheckSum=\"");
    ASSERT_NE(sum, std::string::npos);
    xml.erase(sum, xml.find('"', sum + 11) + 1 - sum);
    SaveSystemPage(name, xml);
  }
  // The distinct colours of a band of the screen (every second pixel).
  std::set<unsigned long> Colours(int x, int y, int w, int h) {
    std::set<unsigned long> out;
    XImage* img = XGetImage(m_dpy, DefaultRootWindow(m_dpy), x, y, w, h, AllPlanes, ZPixmap);
    if (!img) return out;
    for (int j = 0; j < h; j += 2)
      for (int i = 0; i < w; i += 2) out.insert(XGetPixel(img, i, j));
    XDestroyImage(img);
    return out;
  }

  zephtest::ScopedEnv m_gtk{"ZEPH_DISPLAY", "gtk"};
  Display* m_dpy = nullptr;
  pid_t m_pid = -1;
};

}  // namespace

TEST_F(TickKChartRunTest, TheSubWindowOfKindEightShowsTheDayCandles) {
  WritePage("TickK.xml", "Layout=\"1\" Subchart=\"8\"");
  if (HasFailure()) return;
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\TickK.xml?2330.TW");
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  ASSERT_TRUE(WaitForLog("CTickPaneWnd::ShowLayout - layout 1: kinds 8", 90000)) << Log();
  // Bars and the slots they take: the block holds the window's bars, not every day bar.
  ASSERT_TRUE(WaitForLog("CTickKWnd::ReloadKChart - 2330.TW frequency 8: ", 30000)) << Log();
  EXPECT_EQ(Log().find("CTickKWnd::ReloadKChart - 2330.TW frequency 8: no bars"), std::string::npos) << Log();
  usleep(1500000);
  // Layout 1 puts the sub-window under the intraday chart: candles in their
  // two colours, the volume columns, the grid and the labels.
  const int w = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), h = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
  EXPECT_GT(Colours(0, h * 3 / 5, w / 2, h / 4).size(), 4u);
}
