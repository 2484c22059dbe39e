// The K-chart page through the program's start-up on the desktop back end:
// keys scroll the chart, the right-click menu switches the frequency and the
// export says that there is no spreadsheet link.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FileText.h"
#include "KChartDesktopRun.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "XServer.h"
#include "sim/Accounts.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "XPopups.h"

namespace fs = std::filesystem;

namespace {

using programrun::NowMs;

class KChartRunTest : public KChartDesktopRun {
 protected:
  KChartRunTest() : KChartDesktopRun("KChart-run1") {}

  // The pixels of the main chart's band of the screen.
  std::vector<unsigned long> Chart() {
    const int w = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), h = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
    std::vector<unsigned long> px;
    XImage* img = XGetImage(m_dpy, DefaultRootWindow(m_dpy), 0, h / 6, w, h / 4, AllPlanes, ZPixmap);
    if (!img) return px;
    for (int y = 0; y < h / 4; y += 2)
      for (int x = 0; x < w; x += 2) px.push_back(XGetPixel(img, x, y));
    XDestroyImage(img);
    return px;
  }

  // The chart once it stops changing (two reads 300 ms apart agree).
  std::vector<unsigned long> SettledChart(long ms) {
    const long end = NowMs() + ms;
    std::vector<unsigned long> last = Chart();
    while (NowMs() < end) {
      usleep(300000);
      std::vector<unsigned long> now = Chart();
      if (now == last) return now;
      last = now;
    }
    return last;
  }

  // Whether the chart differs from before within the time.
  bool ChartChangesFrom(const std::vector<unsigned long>& before, long ms) {
    const long end = NowMs() + ms;
    do {
      if (Chart() != before) return true;
      usleep(50000);
    } while (NowMs() < end);
    return false;
  }

  // A key, then the chart's paint after it of other bars than `was`.
  Bars KeyPainted(KeySym sym, const Bars& was) {
    const size_t from = Log().size();
    Key(sym);
    return PaintedOtherThan(was, from);
  }

  void Key(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(m_dpy, sym);
    XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(60000);
  }
  // A right click that opens the chart's menu; the keys after it go to the
  // menu only once it is up (a loaded program may take its time).
  bool OpenMenuAt(int x, int y) {
    const int before = zephtest::PopupsShown(m_dpy);
    Click(x, y, 3);
    const long end = NowMs() + 30000;
    while (zephtest::PopupsShown(m_dpy) <= before) {
      if (NowMs() > end) return false;
      usleep(50000);
    }
    return true;
  }
  // A left click on the chart, once the program's window under it holds the
  // X focus (no window manager hands it over), and until the program says
  // that the pane took the keys: the keys after it reach the chart.
  bool TakeKeys(int x, int y) {
    Window root = 0, top = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
    XSync(m_dpy, False);
    if (!XQueryPointer(m_dpy, DefaultRootWindow(m_dpy), &root, &top, &rx, &ry, &wx, &wy, &mask) || !top) return false;
    XSetInputFocus(m_dpy, top, RevertToParent, CurrentTime);
    // A click the program takes while still opening the page may be lost:
    // click again until the pane has the keys.
    const long end = NowMs() + 30000;
    do {
      const size_t mark = Log().size();
      Click(x, y, 1);
      if (WaitForLog("CTAChartWnd::OnLButtonDown - the pane holds the keys", 5000, mark)) return true;
    } while (NowMs() < end);
    return false;
  }
  void Click(int x, int y, unsigned button) {
    XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(m_dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, button, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(100000);
  }

};

}  // namespace

TEST_F(KChartRunTest, KeysScrollTheMenuSwitchesTheFrequencyAndTheExportSaysThereIsNoLink) {
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  ASSERT_TRUE(WaitForLog("CTAChartWnd::LoadData - 2330.TW frequency 8: ", programrun::kLimitMs)) << Log();
  // The start page is open (the frame says so after it loaded the chart).
  ASSERT_TRUE(WaitForLog("CMainFrame::OpenTab0StartPage - ", programrun::kLimitMs)) << Log();
  const int w = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), h = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
  const int cx = w / 2, cy = h / 4;  // inside the main chart
  // A click gives the pane the keys; the newest bars are shown. The pointer
  // then leaves the chart, so no bar tooltip comes and goes over it.
  ASSERT_TRUE(TakeKeys(cx, cy)) << "the pane holds the keys\n" << Log();
  XTestFakeMotionEvent(m_dpy, -1, w - 2, h - 2, CurrentTime);
  XSync(m_dpy, False);
  // The newest bars as painted: the picture has settled, so the chart's last
  // paint is the one on screen.
  std::vector<unsigned long> before = SettledChart(20000);
  ASSERT_FALSE(before.empty());
  const Bars newest = Painted();
  ASSERT_TRUE(newest.freq == 8 && newest.HoldsNewest()) << Log();
  // Left, a bar back each, until the newest bar has left the view: the quote
  // link's reset of the day reloads the chart at a time of its own, and a
  // view that still holds the newest bar goes back to the newest bars then.
  // Each key is seen through the chart's paint of the bars it asked for.
  Bars scrolled = newest;
  for (int keys = 0; scrolled.HoldsNewest(); keys++) {
    ASSERT_LT(keys, 20) << Log();
    const Bars was = scrolled;
    scrolled = KeyPainted(XK_Left, was);
    ASSERT_GE(scrolled.freq, 0) << "Left scrolls one bar back\n" << Log();
    // One bar back, unless the reload brought the newest bars back around the key.
    EXPECT_TRUE(scrolled.first == was.first - 1 || scrolled.first == newest.first ||
                scrolled.first == newest.first - 1)
        << was.first << " to " << scrolled.first;
  }
  EXPECT_TRUE(ChartChangesFrom(before, programrun::kLimitMs)) << "the scrolled chart is on screen";
  before = SettledChart(20000);
  const Bars back = KeyPainted(XK_Home, scrolled);
  EXPECT_EQ(back.first, newest.first) << "Home (keyboard type 0) brings the newest bars back\n" << Log();
  EXPECT_TRUE(ChartChangesFrom(before, programrun::kLimitMs)) << "the newest bars are on screen";

  // Right click, the frequency pop-up, its first item (1 minute; no 分時 here).
  const size_t mark = Log().size();
  ASSERT_TRUE(OpenMenuAt(cx, cy)) << "the chart's menu opens";
  Key(XK_Down);
  Key(XK_Right);
  Key(XK_Return);
  EXPECT_TRUE(WaitForLog("CTAChartWnd::LoadData - 2330.TW frequency 2: ", programrun::kLimitMs, mark)) << Log().substr(mark);

  // The export, the menu's last item: the user is told there is no spreadsheet link.
  const size_t mark2 = Log().size();
  ASSERT_TRUE(OpenMenuAt(cx, cy)) << "the chart's menu opens again";
  Key(XK_Up);
  Key(XK_Return);
  EXPECT_TRUE(WaitForLog("zephExcelAp: there is no spreadsheet link here", programrun::kLimitMs, mark2)) << Log().substr(mark2);
  Key(XK_Return);  // the message box
}

// The chart type menu's comparison chart (position 1, its fifth item): the
// pane makes the comparison window, which reads the symbol's bars and draws.
TEST_F(KChartRunTest, TheChartTypeMenuOpensTheComparisonChart) {
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  ASSERT_TRUE(WaitForLog("CTAChartWnd::LoadData - 2330.TW frequency 8: ", programrun::kLimitMs)) << Log();
  const int w = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), h = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
  const int cx = w / 2, cy = h / 4;
  Click(cx, cy, 1);
  XTestFakeMotionEvent(m_dpy, -1, w - 2, h - 2, CurrentTime);
  XSync(m_dpy, False);
  const std::vector<unsigned long> before = SettledChart(20000);
  const size_t mark = Log().size();
  ASSERT_TRUE(OpenMenuAt(cx, cy)) << "the chart's menu opens";
  for (int i = 0; i < 2; i++) Key(XK_Down);
  Key(XK_Right);
  for (int i = 0; i < 4; i++) Key(XK_Down);
  Key(XK_Return);
  EXPECT_TRUE(WaitForLog("CDuelChartWnd::LoadData - 2330.TW ", programrun::kLimitMs, mark)) << Log().substr(mark);
  XTestFakeMotionEvent(m_dpy, -1, w - 2, h - 2, CurrentTime);
  XSync(m_dpy, False);
  EXPECT_TRUE(ChartChangesFrom(before, programrun::kLimitMs)) << "the comparison chart replaces the candles";
}
