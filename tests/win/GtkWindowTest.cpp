// A top-level window through the window system on the GTK back end, under an
// X server of its own: shown, painted, clicked and closed from the desktop side.
#include <gtk/gtk.h>
// After GTK: both define TRUE/FALSE the same way.
#include <fcntl.h>
#include <gtest/gtest.h>

#include "GtkToplevels.h"
#include "XServer.h"
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "zdisplay/Backend.h"

extern char** environ;

namespace {

using zephtest::EnsureDisplay;
using zephtest::ToplevelTitled;

long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000;
}

struct Seen {
  std::vector<UINT> messages;
  std::vector<POINT> clicks;  // WM_LBUTTONDOWN/UP, client coordinates
  int paints = 0;
  bool quit = false;
};
Seen* g_seen = nullptr;

LRESULT CALLBACK RedProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_seen) g_seen->messages.push_back(msg);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc;
      GetClientRect(hwnd, &rc);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dc, &rc, red);
      DeleteObject(red);
      EndPaint(hwnd, &ps);
      if (g_seen) g_seen->paints++;
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (g_seen) g_seen->clicks.push_back({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_DESTROY:
      PostQuitMessage(7);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Runs the message loop until done() or the time is up.
bool PumpUntil(Seen& seen, const std::function<bool()>& done, long ms = 5000) {
  long end = NowMs() + ms;
  while (!done()) {
    if (NowMs() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        seen.quit = m.wParam == 7;
        continue;
      }
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  return true;
}

bool Contains(const std::vector<UINT>& v, UINT m) {
  for (UINT x : v)
    if (x == m) return true;
  return false;
}

}  // namespace

TEST(GtkWindowTest, WindowIsShownPaintedClickedAndClosedOnTheDesktop) {
  unsetenv("ZEPH_DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  if (EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
  // GDK's simulated clicks are core X events, which GDK reads only with XInput 2 off.
  setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
  zdisplay::Backend* backend = zdisplay::Select("gtk");
  ASSERT_NE(backend, nullptr);
  ASSERT_STREQ(backend->Name(), "gtk");

  Seen seen;
  g_seen = &seen;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = RedProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "GtkWindowTestRed";
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND hwnd = CreateWindowExA(0, "GtkWindowTestRed", "紅色視窗", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320,
                              240, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(hwnd, nullptr);
  // A failed step leaves no window behind that still logs into this frame.
  struct Cleanup {
    HWND hwnd;
    ~Cleanup() {
      g_seen = nullptr;
      if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
  } cleanup{hwnd};

  // Mapped on the desktop and painted there.
  GtkWidget* widget = nullptr;
  ASSERT_TRUE(PumpUntil(seen, [&] {
    widget = ToplevelTitled("\xE7\xB4\x85\xE8\x89\xB2\xE8\xA6\x96\xE7\xAA\x97");
    return widget && gtk_widget_get_mapped(widget) && seen.paints > 0;
  })) << "mapped " << (widget != nullptr) << " paints " << seen.paints;
  GdkWindow* gdk = gtk_widget_get_window(widget);
  ASSERT_NE(gdk, nullptr);

  // The surface covers the whole window: the client sits inside the frame.
  RECT wr;
  GetWindowRect(hwnd, &wr);
  POINT origin = {0, 0};
  ClientToScreen(hwnd, &origin);
  const int ox = origin.x - wr.left, oy = origin.y - wr.top;
  const int cx = 40, cy = 30;  // client point
  bool red = false;
  ASSERT_TRUE(PumpUntil(seen, [&] {
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk, ox + cx, oy + cy, 1, 1);
    if (shot) {
      const guchar* px = gdk_pixbuf_get_pixels(shot);
      red = px[0] == 255 && px[1] == 0 && px[2] == 0;
      g_object_unref(shot);
    }
    return red;
  })) << "the painted client never reached the screen";

  ASSERT_TRUE(gdk_test_simulate_button(gdk, ox + cx, oy + cy, 1, GdkModifierType(0), GDK_BUTTON_PRESS));
  ASSERT_TRUE(gdk_test_simulate_button(gdk, ox + cx, oy + cy, 1, GdkModifierType(0), GDK_BUTTON_RELEASE));
  ASSERT_TRUE(PumpUntil(seen, [&] { return seen.clicks.size() >= 2; })) << seen.clicks.size();
  std::vector<UINT> order;
  for (UINT m : seen.messages)
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP) order.push_back(m);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], UINT(WM_LBUTTONDOWN));
  EXPECT_EQ(order[1], UINT(WM_LBUTTONUP));
  for (const POINT& p : seen.clicks) {
    EXPECT_EQ(p.x, cx);
    EXPECT_EQ(p.y, cy);
  }

  // The desktop's close button: WM_CLOSE, and DefWindowProc destroys the window.
  GdkEvent* del = gdk_event_new(GDK_DELETE);
  del->any.window = GDK_WINDOW(g_object_ref(gdk));
  gdk_event_put(del);
  gdk_event_free(del);
  ASSERT_TRUE(PumpUntil(seen, [&] { return seen.quit; })) << "no WM_QUIT from WM_DESTROY";
  EXPECT_TRUE(Contains(seen.messages, WM_CLOSE));
  EXPECT_TRUE(Contains(seen.messages, WM_DESTROY));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(ToplevelTitled("\xE7\xB4\x85\xE8\x89\xB2\xE8\xA6\x96\xE7\xAA\x97"), nullptr);
  g_seen = nullptr;
  UnregisterClassA("GtkWindowTestRed", wc.hInstance);
  // The GTK back end goes while its X server still runs (the server stops at exit).
  zdisplay::Select("headless");
}
