// The program itself on the GTK back end, under the test's own X server: the
// start-up splash, the main window and the closing splash reach the screen.
// The test watches the root window's children, so every window the program
// maps is reported in order, however short it lives.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef None
#undef Bool
#undef Status
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TempDir.h"
#include "XServer.h"

namespace fs = std::filesystem;

namespace {

using programrun::NowMs;

// As the frame manager places the first main window.
const int kMainWidth = 640, kMainHeight = 480;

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
        if (XImage* img = XGetImage(m_dpy, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap)) {
          std::set<unsigned long> colours;
          for (int y = 0; y < a.height && colours.size() < 2; y += 3)
            for (int x = 0; x < a.width && colours.size() < 2; x += 3) colours.insert(XGetPixel(img, x, y));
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
  EXPECT_EQ(main.width, kMainWidth);
  EXPECT_EQ(main.height, kMainHeight);
  EXPECT_TRUE(m_gone.count(splash.id)) << "the start-up splash is still there";
  EXPECT_TRUE(ShowsPixels(main.id, 10000));

  // The start-up's data login opens its dialog over it.
  Mapped login = NextMapped(60000);
  EXPECT_NE(login.id, 0u) << "no login dialog";
  EXPECT_FALSE(login.popup);

  // Closing the main window ends the dialog, shows the closing splash, then the program ends.
  AskToClose(main.id);
  Mapped closing = NextMapped(30000);
  EXPECT_NE(closing.id, 0u) << "no closing splash";
  EXPECT_TRUE(closing.popup);
  EXPECT_EQ(programrun::Wait(m_pid, 30000), 0);
  m_pid = -1;
}
