// The tick chart's variants and module pages through the program's start-up
// on the desktop back end: the past-day chart picked as a user picks it (the
// pane's settings sheet, its 副視窗 combo), and module page 20 as tab 0's
// start page, each read from the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FileText.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "XServer.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "XPopups.h"

namespace {

using programrun::NowMs;

class TickVariantRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    m_dpy = XOpenDisplay(nullptr);
    ASSERT_NE(m_dpy, nullptr);
    MakeImage();
    RememberUser("TickVariant-run1");
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      programrun::Wait(m_pid);
    }
    if (m_dpy) XCloseDisplay(m_dpy);
  }

  int Width() { return DisplayWidth(m_dpy, DefaultScreen(m_dpy)); }
  int Height() { return DisplayHeight(m_dpy, DefaultScreen(m_dpy)); }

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

  void Key(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(m_dpy, sym);
    XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(80000);
  }
  void Click(int x, int y, unsigned button) {
    XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(m_dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, button, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(150000);
  }

  // The screen position of a window's client area by its title (UTF-8), found
  // among the root's children and theirs (a window manager's frames).
  bool FindWindow(const char* title, int* px, int* py) {
    // A window may go (a dialog or the splash closing) between the tree's
    // read and the questions about it: its errors are not the test's.
    struct QuietErrors {
      Display* dpy;
      XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
      ~QuietErrors() {
        XSync(dpy, False);
        XSetErrorHandler(old);
      }
    } quiet{m_dpy};
    const Atom name = XInternAtom(m_dpy, "_NET_WM_NAME", False), utf8 = XInternAtom(m_dpy, "UTF8_STRING", False);
    auto matches = [&](Window w) {
      Atom type;
      int format;
      unsigned long n = 0, left = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(m_dpy, w, name, 0, 256, False, utf8, &type, &format, &n, &left, &data) != Success)
        return false;
      const bool ok = data && std::string(reinterpret_cast<char*>(data), n) == title;
      if (data) XFree(data);
      return ok;
    };
    std::vector<Window> todo{DefaultRootWindow(m_dpy)};
    for (int depth = 0; depth < 3 && !todo.empty(); depth++) {
      std::vector<Window> next;
      for (Window w : todo) {
        Window root, parent, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(m_dpy, w, &root, &parent, &kids, &n)) continue;
        for (unsigned i = 0; i < n; i++) {
          XWindowAttributes a;
          if (XGetWindowAttributes(m_dpy, kids[i], &a) && a.map_state == IsViewable && matches(kids[i])) {
            Window child;
            XTranslateCoordinates(m_dpy, kids[i], DefaultRootWindow(m_dpy), 0, 0, px, py, &child);
            XFree(kids);
            return true;
          }
          next.push_back(kids[i]);
        }
        if (kids) XFree(kids);
      }
      todo.swap(next);
    }
    return false;
  }
  bool WaitForWindow(const char* title, int* px, int* py, long ms) {
    const long end = NowMs() + ms;
    while (!FindWindow(title, px, py)) {
      if (NowMs() > end) return false;
      usleep(100000);
    }
    return true;
  }

  // Opens 2330.TW's tick page and picks, in its sheet's 一般(D) page, layout 1
  // with the 副視窗 combo's kind nUps entries above the last one; the log's
  // mark before the sheet closes comes back.
  size_t Pick(int nUps) {
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Tick.xml?2330.TW");
    m_pid = programrun::Start(m_image, {});
    if (m_pid <= 0) {
      ADD_FAILURE() << "the program did not start";
      return 0;
    }
    if (!WaitForLog("CTickChartWnd::OnDraw - [2330.TW]", programrun::kLimitMs)) {
      ADD_FAILURE() << Log();
      return 0;
    }
    const size_t mark = Log().size();
    // Right click in the intraday chart; the menu's first item is 設定(S)...
    // The keys go to the menu once it is up.
    const int popups = zephtest::PopupsShown(m_dpy);
    Click(Width() / 4, Height() / 3, 3);
    if (!programrun::WaitUntil([&] { return zephtest::PopupsShown(m_dpy) > popups; }, programrun::kLimitMs)) {
      ADD_FAILURE() << "the chart's menu";
      return mark;
    }
    Key(XK_Down);
    Key(XK_Return);
    int x = 0, y = 0;
    if (!WaitForWindow(reinterpret_cast<const char*>(u8"個股走勢設定"), &x, &y, programrun::kLimitMs)) {
      ADD_FAILURE() << "the settings sheet";
      return mark;
    }
    usleep(500000);
    Click(x + 82, y + 205, 1);
    // The combo's list, once open, takes the keys.
    const int lists = zephtest::PopupsShown(m_dpy);
    Click(x + 194, y + 283, 1);
    if (!programrun::WaitUntil([&] { return zephtest::PopupsShown(m_dpy) > lists; }, programrun::kLimitMs)) {
      ADD_FAILURE() << "the sub-window combo's list";
      return mark;
    }
    Key(XK_End);
    for (int i = 0; i < nUps; i++) Key(XK_Up);
    Key(XK_Return);
    Click(x + 445, y + 623, 1);
    return mark;
  }

  zephtest::ScopedEnv m_gtk{"ZEPH_DISPLAY", "gtk"};
  Display* m_dpy = nullptr;
  pid_t m_pid = -1;
};

}  // namespace

TEST_F(TickVariantRunTest, ThePastDayChartIsPickedInTheSheetsSubWindowCombo) {
  const size_t mark = Pick(2);  // 歷史走勢
  if (HasFailure()) return;
  EXPECT_TRUE(WaitForLog("CTickPaneWnd::ShowLayout - layout 1: kinds 43 0 0", programrun::kLimitMs, mark)) << Log().substr(mark);
  EXPECT_TRUE(WaitForLog("CHistTickChartWnd - [2330.TW] day ", programrun::kLimitMs, mark)) << Log().substr(mark);
  // The day's chart is on the screen: its title row and price line.
  EXPECT_TRUE(programrun::WaitUntil([&] { return Colours(0, Height() / 8, Width() / 2, Height() / 2).size() > 4u; },
                                    programrun::kLimitMs));
}

TEST_F(TickVariantRunTest, TheOddLotChartIsPickedInTheSheetsSubWindowCombo) {
  const size_t mark = Pick(1);  // 零股走勢
  if (HasFailure()) return;
  EXPECT_TRUE(WaitForLog("CTickPaneWnd::ShowLayout - layout 1: kinds 44 0 0", programrun::kLimitMs, mark)) << Log().substr(mark);
  // Its title line of odd-lot quote items over the chart's scale and grid.
  EXPECT_TRUE(programrun::WaitUntil([&] { return Colours(0, Height() / 8, Width() / 2, Height() / 2).size() > 4u; },
                                    programrun::kLimitMs));
}

TEST_F(TickVariantRunTest, ModulePageTwentyShowsTheSymbolRateChartWithItsStrip) {
  SetTab0StartPage("module://20");
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  ASSERT_TRUE(WaitForLog("CTickChartWnd::OnDraw - [rit01.TW]", programrun::kLimitMs)) << Log();
  // The strip's texts and buttons above, the chart's scale and grid below.
  EXPECT_TRUE(programrun::WaitUntil(
      [&] {
        return Colours(0, Height() / 10, Width(), Height() / 8).size() > 2u &&
               Colours(0, Height() / 4, Width(), Height() / 3).size() > 3u;
      },
      programrun::kLimitMs));
}
