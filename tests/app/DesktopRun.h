#pragma once
// The program through its start-up on the desktop back end, with an X
// connection for the test's clicks and keys, and the desktop's print to a
// file: 檔案 → 列印... with the print dialog's first printer writes
// 輸出.pdf (GTK's own name for it, in the region's language) into the
// program's working folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FileText.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "XServer.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct Shown {
  int x = 0, y = 0, width = 0, height = 0;
  bool found = false;
};

class DesktopRunTest : public programrun::ImageTest {
 protected:
  static constexpr const char* kOutputPdf = "/\xe8\xbc\xb8\xe5\x87\xba.pdf";  // 輸出.pdf

  void SetUp() override {
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    m_dpy = XOpenDisplay(nullptr);
    ASSERT_NE(m_dpy, nullptr);
    // A window of the program can go between listing the tree and asking of
    // it; Xlib's own handler would end the test there.
    s_xDefault = XSetErrorHandler(IgnoreVanishedWindow);
    MakeImage();
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      programrun::Wait(m_pid);
    }
    if (m_dpy) XCloseDisplay(m_dpy);
    XSetErrorHandler(s_xDefault);
  }
  static int IgnoreVanishedWindow(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable) return 0;
    return s_xDefault ? s_xDefault(d, e) : 0;
  }
  static inline XErrorHandler s_xDefault = nullptr;
  // The program started in the image's folder, where the file printer writes.
  void StartInImage() {
    std::filesystem::create_directories(m_dir.file("home/config"));
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(m_image.c_str()), 0);
    m_pid = programrun::Start(m_image, {});
    ASSERT_EQ(chdir(here), 0);
    ASSERT_GT(m_pid, 0);
  }
  void Click(int x, int y, int nTimes = 1) {
    XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
    for (int i = 0; i < nTimes; i++) {
      XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
      XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
    }
    XSync(m_dpy, False);
    usleep(100000);
  }
  void Key(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(m_dpy, sym);
    XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(100000);
  }
  // 檔案 → 列印... from the frame's corner, the dialog's first printer (the file).
  // Each key waits for the window it is meant for: a busy machine may be
  // slow to open the menu or the dialog.
  void PrintToFile(int xFrame, int yFrame) {
    ASSERT_TRUE(OpenPrintDialog(xFrame, yFrame)) << "no print dialog";
    usleep(1500000);  // its printer list
    Key(XK_Down);     // its first printer: the file
    Key(XK_Return);
  }
  // 檔案 → 列印...; true once the dialog's window is shown.
  bool OpenPrintDialog(int xFrame, int yFrame) {
    const int popups = ShownCount(true, "");
    Click(xFrame + 28, yFrame + 36);  // 檔案
    WaitUntil([&] { return ShownCount(true, "") > popups; }, programrun::kLimitMs);
    usleep(300000);
    Key(XK_Down);  // 新增版面...
    Key(XK_Down);  // past the separator: 列印...
    Key(XK_Return);
    auto shown = [&] { return ShownCount(false, "\xe5\x88\x97\xe5\x8d\xb0") + ShownCount(false, "Print") > 0; };  // 列印
    WaitUntil(shown, programrun::kLimitMs);
    return shown();
  }
  template <class Done>
  static void WaitUntil(Done done, long ms) {
    programrun::WaitUntil(done, ms);
  }
  // How many viewable windows under the root are menus (override-redirect)
  // or, of the others, have the title: their own, or under a window manager
  // their client window's (the frame it puts around a window has none).
  int ShownCount(bool menus, const char* title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(m_dpy, DefaultRootWindow(m_dpy), &root, &parent, &children, &n)) return 0;
    int count = 0;
    for (unsigned i = 0; i < n; i++) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(m_dpy, children[i], &a) || a.map_state != IsViewable) continue;
      if (menus)
        count += a.override_redirect ? 1 : 0;
      else
        count += HasTitle(children[i], title, 3) ? 1 : 0;
    }
    if (children) XFree(children);
    return count;
  }
  bool HasTitle(Window w, const char* title, int depth) {
    const Atom netName = XInternAtom(m_dpy, "_NET_WM_NAME", False), utf8 = XInternAtom(m_dpy, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* name = nullptr;
    if (XGetWindowProperty(m_dpy, w, netName, 0, 256, False, utf8, &type, &format, &items, &after, &name) == Success &&
        name) {
      const bool same = std::string(reinterpret_cast<const char*>(name), items) == title;
      XFree(name);
      return same;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (depth <= 1 || !XQueryTree(m_dpy, w, &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned i = 0; i < n && !found; i++) found = HasTitle(children[i], title, depth - 1);
    if (children) XFree(children);
    return found;
  }
  // The main frame: the widest named "peloWend" window.
  Shown Find(Window w, int depth) {
    Shown best;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (depth == 0 || !XQueryTree(m_dpy, w, &root, &parent, &children, &n)) return best;
    for (unsigned i = 0; i < n; i++) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(m_dpy, children[i], &a) || a.map_state != IsViewable || a.width < 600) continue;
      XTextProperty name{};
      bool named = false;
      if (XGetWMName(m_dpy, children[i], &name) && name.value) {
        named = std::string(reinterpret_cast<const char*>(name.value)).find("peloWend") != std::string::npos;
        XFree(name.value);
      }
      Shown s = named ? Shown{0, 0, a.width, a.height, true} : Find(children[i], depth - 1);
      if (named) {
        Window child = 0;
        XTranslateCoordinates(m_dpy, children[i], root, 0, 0, &s.x, &s.y, &child);
      }
      if (s.found && s.width > best.width) best = s;
    }
    if (children) XFree(children);
    return best;
  }

  // The printed file once the job closed it with its trailer; "" after 30 s.
  std::string FinishedPdf() {
    const std::string pdf = m_image + kOutputPdf;
    const long end = programrun::NowMs() + 30000;
    std::string text;
    while ((text = std::filesystem::exists(pdf) ? zephtest::ReadAll(pdf) : "").find("%%EOF") == std::string::npos &&
           programrun::NowMs() < end)
      usleep(100000);
    return text.find("%%EOF") == std::string::npos ? std::string() : text;
  }

  zephtest::ScopedEnv m_gtk{"ZEPH_DISPLAY", "gtk"};
  zephtest::ScopedEnv m_home{"HOME", m_dir.file("home")};
  zephtest::ScopedEnv m_config{"XDG_CONFIG_HOME", m_dir.file("home/config")};
  Display* m_dpy = nullptr;
  pid_t m_pid = -1;
};
