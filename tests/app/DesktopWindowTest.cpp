// The program itself on the GTK back end, under the test's own X server: the
// start-up splash, the main window and the closing splash reach the screen, and
// the close question answers before and after a data login through the dialog.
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
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FileText.h"
#include "InstallImage.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "XServer.h"
#include "sim/Accounts.h"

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
    StartWindowManager();
    XSelectInput(m_dpy, DefaultRootWindow(m_dpy), SubstructureNotifyMask);
    XSync(m_dpy, False);
    m_image = m_dir.file("image");
    fs::create_directories(m_image);
    zephtest::PlaceInstallFiles(m_image, {"peloWend", "zephVersion.so", "zephVersionTWCN.so", "zeph.ini"});
    programrun::CopySimFiles(m_image);
  }

  void TearDown() override {
    if (m_pid > 0) programrun::Wait(m_pid, 0);  // kills it when a check failed early
    if (m_wm > 0) {
      kill(m_wm, SIGTERM);
      programrun::Wait(m_wm, 5000);
    }
    if (m_dpy) XCloseDisplay(m_dpy);
  }

  // A desktop as users have it: a window manager places, stacks and focuses
  // the program's windows (openbox, when installed and none runs yet).
  void StartWindowManager() {
    const Atom check = XInternAtom(m_dpy, "_NET_SUPPORTING_WM_CHECK", False);
    auto running = [&] {
      Atom type;
      int format;
      unsigned long n = 0, after;
      unsigned char* data = nullptr;
      XGetWindowProperty(m_dpy, DefaultRootWindow(m_dpy), check, 0, 1, False, AnyPropertyType, &type, &format, &n,
                         &after, &data);
      if (data) XFree(data);
      return n > 0;
    };
    if (running()) return;
    char prog[] = "openbox";
    char* argv[] = {prog, nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&m_wm, prog, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) {
      m_wm = -1;
      return;
    }
    const long end = NowMs() + 10000;
    while (!running() && NowMs() < end) usleep(20000);
  }

  // Reparented by the window manager: its frame is what the root window sees.
  bool IsWmFrame(Window w) {
    XClassHint hint{};
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const bool named = XGetClassHint(m_dpy, w, &hint) != 0;
    XSync(m_dpy, False);
    XSetErrorHandler(old);
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return !named;
  }

  // Where the desktop's keyboard focus is: the top-level window holding it.
  bool HasInputFocus(Window top, long ms) {
    const long end = NowMs() + ms;
    do {
      Window focus = 0;
      int revert;
      XGetInputFocus(m_dpy, &focus, &revert);
      for (Window w = focus; w && w != DefaultRootWindow(m_dpy);) {
        if (w == top) return true;
        Window root, parent, *children = nullptr;
        unsigned n;
        if (!XQueryTree(m_dpy, w, &root, &parent, &children, &n)) break;
        if (children) XFree(children);
        w = parent;
      }
      usleep(20000);
    } while (NowMs() < end);
    return false;
  }

  // The root window's child that holds the window (the window itself on the root).
  Window TopLevelOf(Window w) {
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    for (;;) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned n = 0;
      const bool ok = XQueryTree(m_dpy, w, &root, &parent, &children, &n) != 0;
      if (children) XFree(children);
      if (!ok || !parent || parent == root) break;
      w = parent;
    }
    XSync(m_dpy, False);
    XSetErrorHandler(old);
    return w;
  }

  // The next window the program maps (after those already seen), within ms; id 0 when none.
  // Only what the root window reports counts, since that report cannot be
  // missed: an unframed window's map, and a window manager's frame's map as
  // its client's (the client known from the root's report of its reparenting).
  Mapped NextMapped(long ms) {
    const long end = NowMs() + ms;
    for (;;) {
      while (XPending(m_dpy)) {
        XEvent e;
        XNextEvent(m_dpy, &e);
        const Window top = DefaultRootWindow(m_dpy);
        if (e.type == DestroyNotify) {
          m_gone.insert(e.xdestroywindow.window);
          // A frame goes with its client: the client is gone too.
          if (auto it = m_clientOf.find(e.xdestroywindow.window); it != m_clientOf.end()) m_gone.insert(it->second);
        }
        // Every new top-level window is watched itself, so its own destruction
        // is seen inside a window manager's frame too.
        if (e.type == CreateNotify && e.xcreatewindow.parent == top) {
          XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
          XSelectInput(m_dpy, e.xcreatewindow.window, StructureNotifyMask);
          XSync(m_dpy, False);
          XSetErrorHandler(old);
        }
        if (e.type == ReparentNotify && e.xreparent.event == top && e.xreparent.parent != top)
          m_clientOf[TopLevelOf(e.xreparent.parent)] = e.xreparent.window;
        if (e.type != MapNotify || e.xmap.event != top) continue;
        Window shown = e.xmap.window;
        if (!e.xmap.override_redirect) {
          if (auto it = m_clientOf.find(shown); it != m_clientOf.end())
            shown = it->second;
          else if (IsWmFrame(shown))
            continue;  // a frame of the window manager's own
        }
        Mapped m;
        m.id = shown;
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
    PressKey(XK_Return);
  }
  // A key goes where the keyboard focus is.
  void PressKey(KeySym sym) {
    const KeyCode key = XKeysymToKeycode(m_dpy, sym);
    XTestFakeKeyEvent(m_dpy, key, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, key, False, CurrentTime);
    XFlush(m_dpy);
  }

  // The user types plain ASCII text (letters, digits) and named keys, at a
  // typist's pace, where the keyboard focus is.
  void Type(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
      const KeySym sym = XStringToKeysym(k.c_str());
      const KeyCode code = XKeysymToKeycode(m_dpy, sym);
      ASSERT_NE(code, 0) << k;
      XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
      XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
      XSync(m_dpy, False);
      usleep(30000);
    }
  }
  static std::vector<std::string> Letters(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    return keys;
  }

  std::string Log() { return zephtest::ReadTree(m_image + "/Log"); }

  bool WaitForLog(const std::string& text, long ms) {
    const long end = NowMs() + ms;
    while (Log().find(text) == std::string::npos) {
      if (NowMs() > end) return false;
      usleep(20000);
    }
    return true;
  }

  // The end of the program's log, for a failure's report.
  std::string LogTail() {
    const std::string all = Log();
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
  }

  // Starts the program: the start-up splash comes first, then the main window,
  // which stays, then the start-up's data login opens its dialog over it.
  void StartToLoginDialog(Mapped* main, Mapped* login) {
    m_pid = programrun::Start(m_image, {});
    ASSERT_GT(m_pid, 0);
    Mapped splash = NextMapped(60000);
    ASSERT_NE(splash.id, 0u) << "nothing mapped";
    EXPECT_TRUE(splash.popup);
    do {
      *main = NextMapped(60000);
    } while (main->id && main->popup);
    ASSERT_NE(main->id, 0u) << "the main window was never mapped";
    EXPECT_TRUE(m_gone.count(splash.id)) << "the start-up splash is still there";
    do {
      *login = NextMapped(60000);
    } while (login->id && login->popup);
    ASSERT_NE(login->id, 0u) << "no login dialog";
  }

  // Closing the last main window by its close button asks first; Yes (the
  // default button) ends the dialog, shows the closing splash, then the
  // program ends with exit code 0. Popups the services show meanwhile are
  // passed over.
  void CloseThroughTheQuestion(Window main) {
    AskToClose(main);
    Mapped question;
    do {
      question = NextMapped(30000);
    } while (question.id && question.popup);
    ASSERT_NE(question.id, 0u) << "no close question\n" << LogTail();
    ASSERT_TRUE(ShowsPixels(question.id, programrun::kLimitMs)) << LogTail();
    // The desktop gave it the focus (over the main window), so the user's
    // Return goes to it.
    if (m_wm > 0) {
      EXPECT_TRUE(HasInputFocus(question.id, programrun::kLimitMs)) << "the close question has not the focus";
      PressKey(XK_Return);
    } else {
      PressReturn(question.id);
    }
    Mapped closing = NextMapped(30000);
    EXPECT_NE(closing.id, 0u) << "no closing splash";
    EXPECT_TRUE(closing.popup);
    const int rc = programrun::Wait(m_pid);
    m_pid = -1;
    EXPECT_EQ(rc, 0) << LogTail();
  }

  zephtest::TempDir m_dir;
  // The program's own settings: no account remembered by an earlier run.
  zephtest::ScopedEnv m_config{"ZEPH_CONFIG_DIR", m_dir.file("config")};
  std::string m_image;
  zephtest::ScopedEnv m_gtk{"ZEPH_DISPLAY", "gtk"};
  // The program is a sanitizer build too: it gets the tests' suppressions of
  // system-library leaks.
  zephtest::ScopedEnv m_lsan{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZEPH_LSAN_SUPP};
  Display* m_dpy = nullptr;
  pid_t m_pid = -1;
  pid_t m_wm = -1;               // the window manager this test started
  std::set<Window> m_gone;
  std::map<Window, Window> m_clientOf;  // a window manager's frame: the window it holds
};

}  // namespace

TEST_F(DesktopWindowTest, SplashMainWindowAndClosingSplashReachTheScreen) {
  Mapped main, login;
  ASSERT_NO_FATAL_FAILURE(StartToLoginDialog(&main, &login));
  // Maximised on the screen (its borders just outside it).
  const int screenW = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), screenH = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
  EXPECT_GE(main.width, screenW - 16);
  EXPECT_LE(main.width, screenW + 16);
  EXPECT_GE(main.height, screenH * 3 / 4);
  EXPECT_LE(main.height, screenH + 16);
  EXPECT_TRUE(ShowsPixels(main.id, programrun::kLimitMs));
  // Closed while the login dialog is still open.
  CloseThroughTheQuestion(main.id);
}

// The user logs in through the dialog (account, Tab, password, Enter), then
// closes: the question is painted, takes the keys and ends the program.
TEST_F(DesktopWindowTest, TheCloseQuestionAnswersAfterADataLogin) {
  const char kPassword[] = "desk70pw";  // letters and digits: typed without Shift
  std::string error;
  ASSERT_TRUE(sim::Accounts::SetPassword(m_image + "/Sim/Accounts.xml", "demo", kPassword, error)) << error;
  Mapped main, login;
  ASSERT_NO_FATAL_FAILURE(StartToLoginDialog(&main, &login));
  ASSERT_TRUE(ShowsPixels(login.id, programrun::kLimitMs));
  if (m_wm > 0) {
    ASSERT_TRUE(HasInputFocus(login.id, programrun::kLimitMs)) << "the login dialog has not the focus";
  } else {
    XSetInputFocus(m_dpy, login.id, RevertToParent, CurrentTime);
  }
  usleep(300000);  // the dialog's own focus settles on the account field
  ASSERT_NO_FATAL_FAILURE(Type(Letters("demo")));
  ASSERT_NO_FATAL_FAILURE(Type({"Tab"}));
  usleep(300000);
  ASSERT_NO_FATAL_FAILURE(Type(Letters(kPassword)));
  ASSERT_NO_FATAL_FAILURE(Type({"Return"}));
  ASSERT_TRUE(WaitForLog("KorrLogin: user demo logged in", programrun::kLimitMs)) << LogTail();
  // The dialog is gone once the login went through.
  const long end = NowMs() + 30000;
  while (!m_gone.count(login.id) && NowMs() < end) NextMapped(100);
  ASSERT_TRUE(m_gone.count(login.id)) << "the login dialog stayed";
  CloseThroughTheQuestion(main.id);
}
