// The program itself on the GTK back end, under the test's own X server: the
// start-up splash, the main window and the closing splash reach the screen.
// The test watches the root window's children, so every window the program
// maps is reported in order, however short it lives.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef None
#undef Bool
#undef Status
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TempDir.h"
#include "XServer.h"

namespace fs = std::filesystem;

namespace {

using programrun::NowMs;

struct Mapped {
  Window id = 0;
  int width = 0, height = 0;
  bool popup = false;  // override-redirect: the splash screens
};

class DesktopWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // The program starts on this display: our own Xvfb unless a desktop is given.
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    m_dpy = XOpenDisplay(nullptr);
    ASSERT_NE(m_dpy, nullptr);
    XSelectInput(m_dpy, DefaultRootWindow(m_dpy), SubstructureNotifyMask);
    XSync(m_dpy, False);
    m_image = m_dir.file("image");
    fs::create_directories(m_image);
    for (const char* f : {"peloWend", "zephVersion.so", "zephVersionTWCN.so", "zeph.ini"})
      fs::copy_file(std::string(ZEPH_TEST_INSTALL_DIR) + "/" + f, m_image + "/" + f);
    programrun::CopySimFiles(m_image);
  }

  void TearDown() override {
    if (m_pid > 0) programrun::Wait(m_pid, 0);  // kills it when a check failed early
    if (m_dpy) XCloseDisplay(m_dpy);
  }

  // The next window the program maps (after those already seen), within ms; id 0 when none.
  Mapped NextMapped(long ms) {
    const long end = NowMs() + ms;
    for (;;) {
      while (XPending(m_dpy)) {
        XEvent e;
        XNextEvent(m_dpy, &e);
        if (e.type == DestroyNotify) m_gone.insert(e.xdestroywindow.window);
        if (e.type != MapNotify) continue;
        Mapped m;
        m.id = e.xmap.window;
        m.popup = e.xmap.override_redirect;
        Window root;
        int x, y;
        unsigned w, h, border, depth;
        // The window may be gone again already; its map still counts.
        XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (XGetGeometry(m_dpy, m.id, &root, &x, &y, &w, &h, &border, &depth)) {
          m.width = int(w);
          m.height = int(h);
        }
        XSync(m_dpy, False);
        XSetErrorHandler(old);
        return m;
      }
      const long left = end - NowMs();
      if (left <= 0) return {};
      pollfd p{ConnectionNumber(m_dpy), POLLIN, 0};
      poll(&p, 1, int(std::min(left, 100L)));
    }
  }

  // Waits for the window to be viewable with more than one colour in it.
  ::testing::AssertionResult ShowsPixels(Window w, long ms) {
    const long end = NowMs() + ms;
    std::string last = "never viewable";
    do {
      XWindowAttributes a;
      if (XGetWindowAttributes(m_dpy, w, &a) && a.map_state == IsViewable) {
        last = "all one colour";
        // Only the part on the screen can be read (a maximised frame's borders lie outside it).
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(m_dpy, w, DefaultRootWindow(m_dpy), 0, 0, &rx, &ry, &child);
        const int x0 = std::max(0, -rx), y0 = std::max(0, -ry);
        const int x1 = std::min(a.width, DisplayWidth(m_dpy, DefaultScreen(m_dpy)) - rx);
        const int y1 = std::min(a.height, DisplayHeight(m_dpy, DefaultScreen(m_dpy)) - ry);
        XImage* img = x1 > x0 && y1 > y0 ? XGetImage(m_dpy, w, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap) : nullptr;
        if (img) {
          std::set<unsigned long> colours;
          for (int y = 0; y < y1 - y0 && colours.size() < 2; y += 3)
            for (int x = 0; x < x1 - x0 && colours.size() < 2; x += 3) colours.insert(XGetPixel(img, x, y));
          XDestroyImage(img);
          if (colours.size() > 1) return ::testing::AssertionSuccess();
        }
      }
      usleep(20000);
    } while (NowMs() < end);
    return ::testing::AssertionFailure() << "window " << w << ": " << last;
  }

  // What a window manager sends when the user clicks the close button.
  void AskToClose(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(m_dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(m_dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_dpy, w, False, NoEventMask, &e);
    XFlush(m_dpy);
  }

  // The user presses Return in the window (focused first).
  void PressReturn(Window w) {
    XSetInputFocus(m_dpy, w, RevertToParent, CurrentTime);
    const KeyCode key = XKeysymToKeycode(m_dpy, XK_Return);
    XTestFakeKeyEvent(m_dpy, key, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, key, False, CurrentTime);
    XFlush(m_dpy);
  }

  // The end of the program's log, for a failure's report.
  std::string LogTail() {
    std::string all;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(m_image + "/Log", ec))
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), {});
      }
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
  }

  zephtest::TempDir m_dir;
  std::string m_image;
  zephtest::ScopedEnv m_gtk{"ZEPH_DISPLAY", "gtk"};
  // The program is a sanitizer build too: it gets the tests' suppressions of
  // system-library leaks.
  zephtest::ScopedEnv m_lsan{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZEPH_LSAN_SUPP};
  Display* m_dpy = nullptr;
  pid_t m_pid = -1;
  std::set<Window> m_gone;
};

}  // namespace

TEST_F(DesktopWindowTest, SplashMainWindowAndClosingSplashReachTheScreen) {
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  // The start-up splash comes first, then the main window, which stays.
  Mapped splash = NextMapped(60000);
  ASSERT_NE(splash.id, 0u) << "nothing mapped";
  EXPECT_TRUE(splash.popup);
  Mapped main;
  do {
    main = NextMapped(60000);
  } while (main.id && main.popup);
  ASSERT_NE(main.id, 0u) << "the main window was never mapped";
  // Maximised on the screen (its borders just outside it).
  const int screenW = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), screenH = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
  EXPECT_GE(main.width, screenW - 16);
  EXPECT_LE(main.width, screenW + 16);
  EXPECT_GE(main.height, screenH * 3 / 4);
  EXPECT_LE(main.height, screenH + 16);
  EXPECT_TRUE(m_gone.count(splash.id)) << "the start-up splash is still there";
  EXPECT_TRUE(ShowsPixels(main.id, 10000));

  // The start-up's data login opens its dialog over it.
  Mapped login = NextMapped(60000);
  EXPECT_NE(login.id, 0u) << "no login dialog";
  EXPECT_FALSE(login.popup);

  // Closing the last main window by its close button asks first; Yes (the
  // default button) ends the dialog, shows the closing splash, then the
  // program ends.
  AskToClose(main.id);
  Mapped question = NextMapped(30000);
  ASSERT_NE(question.id, 0u) << "no close question";
  EXPECT_FALSE(question.popup);
  ASSERT_TRUE(ShowsPixels(question.id, 10000));
  PressReturn(question.id);
  Mapped closing = NextMapped(30000);
  EXPECT_NE(closing.id, 0u) << "no closing splash";
  EXPECT_TRUE(closing.popup);
  const int rc = programrun::Wait(m_pid, 30000);
  m_pid = -1;
  EXPECT_EQ(rc, 0) << LogTail();
}
