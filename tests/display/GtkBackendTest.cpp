#include "zdisplay/GtkBackend.h"

#include <gdk/gdkkeysyms.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include "XServer.h"
#include <gtk/gtk.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>

#include "../../platform/display/src/X11Stack.h"
#include "RecordingSink.h"
#include "zdisplay/Desktop.h"
#include "TempDir.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include <gdk/gdkx.h>

extern char** environ;

using namespace zdisplay;

namespace {

using zephtest::EnsureDisplay;

long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000;
}

class GtkBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("ZEPH_DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    // GDK's simulated clicks and keys are core X events, which GDK only
    // reads with XInput 2 off.
    setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
    m_backend = Select("gtk");
    ASSERT_NE(m_backend, nullptr);
    ASSERT_STREQ(m_backend->Name(), "gtk");
    m_backend->SetSink(&m_sink);
  }
  void TearDown() override {
    if (!m_backend) return;
    m_backend->SetSink(nullptr);
    // Close every native window while the X server still runs.
    Select("headless");
  }

  // Waits on the event fd alone: if it missed GLib work, this times out.
  bool PumpUntil(const std::function<bool()>& done, long ms = 5000) {
    long end = NowMs() + ms;
    while (!done()) {
      long left = end - NowMs();
      if (left <= 0) return false;
      pollfd p{m_backend->EventFd(), POLLIN, 0};
      if (poll(&p, 1, int(left)) == 1) m_backend->Pump(0);
    }
    return true;
  }

  NativeWindow ShowRedWindow(const RECT& r) {
    NativeWindow w = m_backend->CreateSurfaceWindow(42, WindowKind::TopLevel, r, "測試", 0, 0);
    EXPECT_NE(w, 0u);
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.right - r.left, r.bottom - r.top);
    cairo_t* cr = cairo_create(m_surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_TRUE(m_backend->Present(w, m_surface, {0, 0, r.right - r.left, r.bottom - r.top}));
    EXPECT_TRUE(m_backend->Show(w, true, true));
    EXPECT_TRUE(PumpUntil([&] { return m_exposed; }));
    return w;
  }

  static void ExpectRedOnScreenAt(int x, int y) {
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
    ASSERT_NE(shot, nullptr);
    const guchar* px = gdk_pixbuf_get_pixels(shot);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 0);
    g_object_unref(shot);
  }

  // A shown window of one colour; its surface stays with the test.
  NativeWindow ShowFilled(const RECT& r, unsigned flags, double red, double green, cairo_surface_t** surface) {
    NativeWindow w = m_backend->CreateSurfaceWindow(43, WindowKind::TopLevel, r, "", 0, flags);
    EXPECT_NE(w, 0u);
    *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.right - r.left, r.bottom - r.top);
    cairo_t* cr = cairo_create(*surface);
    cairo_set_source_rgb(cr, red, green, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_TRUE(m_backend->Present(w, *surface, {0, 0, r.right - r.left, r.bottom - r.top}));
    EXPECT_TRUE(m_backend->Show(w, true, !(flags & Flags::NoActivate)));
    return w;
  }
  // Whether the X server stacks window a above window b, once it has done what was asked.
  bool StackedAbove(NativeWindow a, NativeWindow b) {
    GdkDisplay* display = gdk_display_get_default();
    gdk_display_sync(display);
    const ::Window xa = gdk_x11_window_get_xid(gtk_widget_get_window(GtkWidgetOf(m_backend, a)));
    const ::Window xb = gdk_x11_window_get_xid(gtk_widget_get_window(GtkWidgetOf(m_backend, b)));
    ::Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(gdk_x11_display_get_xdisplay(display), gdk_x11_get_default_root_xwindow(), &root, &parent,
                    &children, &n))
      return false;
    int ia = -1, ib = -1;  // bottom first
    for (unsigned i = 0; i < n; ++i) {
      if (children[i] == xa) ia = static_cast<int>(i);
      if (children[i] == xb) ib = static_cast<int>(i);
    }
    if (children) XFree(children);
    return ia >= 0 && ib >= 0 && ia > ib;
  }

  ~GtkBackendTest() override {
    if (m_surface) cairo_surface_destroy(m_surface);
  }

  struct Sink : RecordingSink {
    bool* exposed = nullptr;
    void OnExpose(WindowId, const RECT&) override { *exposed = true; }
  };
  bool m_exposed = false;
  Sink m_sink = [this] {
    Sink s;
    s.exposed = &m_exposed;
    return s;
  }();
  Backend* m_backend = nullptr;
  cairo_surface_t* m_surface = nullptr;
};

// Closes window w on the first key press, as a dialog closes on Escape or Enter.
struct ClosingSink : RecordingSink {
  Backend* b = nullptr;
  NativeWindow w = 0;
  void OnKey(WindowId id, const KeyEvent& e) override {
    RecordingSink::OnKey(id, e);
    if (e.down && w) {
      b->DestroyWindow(w);
      w = 0;
    }
  }
};

}  // namespace

TEST_F(GtkBackendTest, PresentedSurfaceAppearsOnTheScreen) {
  ASSERT_FALSE(m_backend->Monitors().empty());
  EXPECT_TRUE(m_backend->Monitors()[0].primary);
  NativeWindow w = ShowRedWindow({100, 120, 300, 270});
  GtkWidget* widget = GtkWidgetOf(m_backend, w);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(gtk_widget_get_mapped(widget));
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(widget)), "\xE6\xB8\xAC\xE8\xA9\xA6");

  ExpectRedOnScreenAt(150, 150);
  EXPECT_TRUE(m_backend->DestroyWindow(w));
}

// The theme loads on a thread of its own; a window made meanwhile waits for it
// under the toolkit's lock and shows as any other, and the back end's end
// waits for that thread.
TEST_F(GtkBackendTest, AWindowMadeWhileTheThemeLoadsAheadShowsItsSurface) {
  m_backend->PrepareFirstWindow();
  m_backend->PrepareFirstWindow();  // once only
  NativeWindow w = ShowRedWindow({100, 120, 300, 270});
  ExpectRedOnScreenAt(150, 150);
  EXPECT_TRUE(m_backend->DestroyWindow(w));
}

// The map request of a window shown goes to the X server with its first
// picture, not when the loop next pumps: the window manager maps the window
// while the system goes on painting, so its first draw follows the paint. A
// second client of the server sees the window mapped while this one never pumps.
TEST_F(GtkBackendTest, AShownWindowReachesTheServerWithItsFirstPicture) {
  const RECT r{100, 120, 300, 270};
  NativeWindow w = m_backend->CreateSurfaceWindow(42, WindowKind::TopLevel, r, "測試", 0, 0);
  ASSERT_NE(w, 0u);
  // Shown, then painted, as the window system does. Not activated: asking the
  // desktop for the focus may make a round trip of its own.
  ASSERT_TRUE(m_backend->Show(w, true, false));
  m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.right - r.left, r.bottom - r.top);
  ASSERT_TRUE(m_backend->Present(w, m_surface, {0, 0, r.right - r.left, r.bottom - r.top}));
  const ::Window xid = gdk_x11_window_get_xid(gtk_widget_get_window(GtkWidgetOf(m_backend, w)));
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  // The server maps it once it has read the request; without it sent, never.
  int state = IsUnmapped;
  for (long end = NowMs() + 5000; state == IsUnmapped && NowMs() < end;) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(other, xid, &a)) state = a.map_state;
    if (state == IsUnmapped) usleep(10000);
  }
  XCloseDisplay(other);
  EXPECT_NE(state, IsUnmapped);
  EXPECT_TRUE(m_backend->DestroyWindow(w));
}

TEST_F(GtkBackendTest, SimulatedClickAndKeyReachTheSink) {
  NativeWindow w = ShowRedWindow({200, 100, 400, 300});
  GdkWindow* gdk = gtk_widget_get_window(GtkWidgetOf(m_backend, w));
  ASSERT_TRUE(gdk_test_simulate_button(gdk, 30, 40, 1, GdkModifierType(0), GDK_BUTTON_PRESS));
  ASSERT_TRUE(gdk_test_simulate_button(gdk, 30, 40, 1, GdkModifierType(0), GDK_BUTTON_RELEASE));
  std::vector<MouseEvent> clicks;
  ASSERT_TRUE(PumpUntil([&] {
    clicks.clear();
    for (const MouseEvent& m : m_sink.mice)
      if (m.kind == MouseKind::Down || m.kind == MouseKind::Up) clicks.push_back(m);
    return clicks.size() >= 2;
  })) << testing::PrintToString(m_sink.events);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].kind, MouseKind::Down);
  EXPECT_EQ(clicks[1].kind, MouseKind::Up);
  for (const MouseEvent& m : clicks) {
    EXPECT_EQ(m.button, MouseButton::Left);
    EXPECT_EQ(m.x, 30);
    EXPECT_EQ(m.y, 40);
    EXPECT_EQ(m.screenX, 230);
    EXPECT_EQ(m.screenY, 140);
  }

  ASSERT_TRUE(gdk_test_simulate_key(gdk, 30, 40, GDK_KEY_a, GdkModifierType(0), GDK_KEY_PRESS));
  ASSERT_TRUE(gdk_test_simulate_key(gdk, 30, 40, GDK_KEY_a, GdkModifierType(0), GDK_KEY_RELEASE));
  ASSERT_TRUE(PumpUntil([&] { return m_sink.keys.size() >= 2; }));
  EXPECT_TRUE(m_sink.keys[0].down);
  EXPECT_EQ(m_sink.keys[0].vk, unsigned('A'));
  EXPECT_EQ(m_sink.keys[0].scanCode, 0x1Eu);
  EXPECT_FALSE(m_sink.keys[1].down);
  bool sawText = false;
  for (const std::string& e : m_sink.events) sawText = sawText || e == "42 text a";
  EXPECT_TRUE(sawText);
}

TEST_F(GtkBackendTest, CloseRequestLeavesTheWindowToTheWindowSystem) {
  NativeWindow w = ShowRedWindow({10, 10, 110, 110});
  GtkWidget* widget = GtkWidgetOf(m_backend, w);
  GdkEvent* del = gdk_event_new(GDK_DELETE);
  del->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
  gdk_event_put(del);
  gdk_event_free(del);
  auto closed = [&] {
    for (const std::string& e : m_sink.events)
      if (e == "42 close") return true;
    return false;
  };
  ASSERT_TRUE(PumpUntil(closed));
  EXPECT_TRUE(gtk_widget_get_mapped(widget));  // still there

  EXPECT_TRUE(m_backend->DestroyWindow(w));
  EXPECT_FALSE(m_backend->DestroyWindow(w));
  EXPECT_EQ(GtkWidgetOf(m_backend, w), nullptr);
  EXPECT_FALSE(m_backend->Show(w, true, true));
  m_backend->Pump(0);
}

// Once a web view exists, GLib's loop runs on the back end's own thread
// only: a pump on another thread (a splash thread while the program closes)
// dispatches nothing, not even an idle callback, which the next pump on the
// back end's thread runs.
TEST_F(GtkBackendTest, AfterAWebViewOnlyTheBackEndsThreadRunsTheLoop) {
  GtkNoteWebEngine();
  bool ran = false;
  g_idle_add(
      [](gpointer p) -> gboolean {
        *static_cast<bool*>(p) = true;
        return G_SOURCE_REMOVE;
      },
      &ran);
  bool pumped = true;
  std::thread other([&] { pumped = m_backend->Pump(0); });
  other.join();
  EXPECT_FALSE(pumped);
  EXPECT_FALSE(ran) << "nothing ran on the other thread";
  EXPECT_TRUE(PumpUntil([&] { return ran; }));
}

TEST_F(GtkBackendTest, WakeEndsAPumpWithoutEvents) {
  m_backend->Wake();
  EXPECT_TRUE(m_backend->Pump(-1));
  long start = NowMs();
  while (m_backend->Pump(0)) {}
  EXPECT_FALSE(m_backend->Pump(50));
  EXPECT_GE(NowMs() - start, 45);
}

// The composer (the tests' stub xdg-email, first on PATH) gets private
// copies of the attachments, which stay until it ends; the send waits for its
// answer: its exit status, or "taken" while it is still open after the grace.
TEST_F(GtkBackendTest, ComposingAMailWaitsForTheComposerAndTellsWhyItFailed) {
  zephtest::TempDir dir;
  const std::string log = dir.file("composer.log"), page = dir.file("test.htm");
  std::ofstream(page) << "<p>article</p>";
  zephtest::ScopedEnv logEnv{"ZEPH_TEST_MAIL_LOG", log};
  MailRequest request;
  request.subjectUtf8 = "\xe5\x8f\xb0\xe7\xa9\x8d\xe9\x9b\xbb";
  request.bodyUtf8 = "<html><body>x</body></html>";
  request.attachments = {page};
  auto seen = [&] {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The copy's path, the line after "--attach".
  auto copy = [&] {
    const std::string text = seen();
    const size_t at = text.find("--attach\n");
    return at == std::string::npos ? std::string() : text.substr(at + 9, text.find('\n', at + 9) - at - 9);
  };
  {
    // The answers of a composer that ends at once (a grace no busy machine outlasts).
    zephtest::ScopedEnv grace{"ZEPH_MAIL_GRACE_MS", "120000"};
    const struct {
      const char* exit;
      bool ok;
      const char* reason;
    } cases[] = {{"0", true, ""}, {"3", false, "no mail program"}, {"5", false, "ended with 5"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.exit);
      zephtest::ScopedEnv exitEnv{"ZEPH_TEST_MAIL_EXIT", c.exit};
      std::remove(log.c_str());
      std::string error;
      EXPECT_EQ(ComposeMail(m_backend, request, &error), c.ok);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      const std::string path = copy();
      EXPECT_NE(path, page);
      EXPECT_EQ(std::filesystem::path(path).filename(), "test.htm");
      EXPECT_EQ(seen(), "--utf8\n--subject\n" + request.subjectUtf8 + "\n--body\n" + request.bodyUtf8 +
                            "\n--attach\n" + path + "\n<p>article</p>\n");
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path())) << "gone with the composer";
    }
  }
  // A composer still open after the grace has taken the mail; its copy stays
  // (the caller's own file may go) until it ends.
  zephtest::ScopedEnv grace{"ZEPH_MAIL_GRACE_MS", "50"};
  zephtest::ScopedEnv exitEnv{"ZEPH_TEST_MAIL_EXIT", "0"};
  const std::string go = dir.file("go");
  zephtest::ScopedEnv waitEnv{"ZEPH_TEST_MAIL_WAIT", go};
  std::remove(log.c_str());
  std::string error;
  EXPECT_TRUE(ComposeMail(m_backend, request, &error)) << error;
  std::remove(page.c_str());
  ASSERT_TRUE(PumpUntil([&] { return !copy().empty(); }));
  const std::string path = copy();
  EXPECT_TRUE(std::filesystem::exists(path));
  std::ofstream(go) << "";
  EXPECT_TRUE(PumpUntil([&] { return !std::filesystem::exists(std::filesystem::path(path).parent_path()); }, 20000));
  EXPECT_NE(seen().find("<p>article</p>"), std::string::npos) << "the composer read its copy";
}

TEST_F(GtkBackendTest, ClipboardTextRoundTrips) {
  const std::string text = "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB 2330";
  ASSERT_TRUE(m_backend->SetClipboardText(text));
  std::string back;
  ASSERT_TRUE(m_backend->GetClipboardText(&back));
  EXPECT_EQ(back, text);
}

// A registered format is a target of its own name, its bytes unchanged (NULs
// and padding included), offered beside the text.
TEST_F(GtkBackendTest, RegisteredFormatsGoToTheDesktopClipboardBesideTheText) {
  const std::string bytes("\x07<Page/>\0\0\xff", 11);
  const std::string text = "2330";
  ASSERT_TRUE(m_backend->SetClipboardContents(&text, {{"PELO 1.0 Clip board Data", bytes}}));
  std::string back, plain;
  ASSERT_TRUE(m_backend->GetClipboardFormat("PELO 1.0 Clip board Data", &back));
  EXPECT_EQ(back, bytes);
  EXPECT_FALSE(m_backend->GetClipboardFormat("Another Format", &back));
  ASSERT_TRUE(m_backend->GetClipboardText(&plain));
  EXPECT_EQ(plain, text);
  EXPECT_FALSE(m_backend->ClipboardTakenElsewhere());
  // Plain text of our own replaces the formats without counting as taken.
  ASSERT_TRUE(m_backend->SetClipboardText("x"));
  EXPECT_FALSE(m_backend->ClipboardTakenElsewhere());
  EXPECT_FALSE(m_backend->GetClipboardFormat("PELO 1.0 Clip board Data", &back));
}

TEST_F(GtkBackendTest, SinkMayDestroyTheWindowFromAKey) {
  // Escape closing a dialog: the window goes inside the key handler.
  ClosingSink sink;
  sink.b = m_backend;
  NativeWindow w = ShowRedWindow({300, 300, 400, 400});
  GdkWindow* gdk = gtk_widget_get_window(GtkWidgetOf(m_backend, w));
  sink.w = w;
  m_backend->SetSink(&sink);
  ASSERT_TRUE(gdk_test_simulate_key(gdk, 5, 5, GDK_KEY_q, GdkModifierType(0), GDK_KEY_PRESS));
  ASSERT_TRUE(PumpUntil([&] { return !sink.keys.empty(); }));
  EXPECT_EQ(sink.w, 0u);
  EXPECT_EQ(GtkWidgetOf(m_backend, w), nullptr);
  for (const std::string& e : sink.events) EXPECT_EQ(e.find("text"), std::string::npos) << e;
}

TEST_F(GtkBackendTest, AKeyReleasedWhileNoWindowHadTheFocusIsToldUpAtTheNextFocus) {
  // Enter closing a dialog on its press: the release reaches no window of
  // ours, so the key would count as held (its next press a repeat).
  ClosingSink sink;
  sink.b = m_backend;
  NativeWindow main = ShowRedWindow({20, 20, 220, 220});
  cairo_surface_destroy(m_surface);  // presented; the second window makes its own
  m_surface = nullptr;
  m_exposed = false;
  NativeWindow dialog = ShowRedWindow({300, 300, 400, 400});
  GdkWindow* gdk = gtk_widget_get_window(GtkWidgetOf(m_backend, dialog));
  sink.w = dialog;
  m_backend->SetSink(&sink);
  ASSERT_TRUE(gdk_test_simulate_key(gdk, 5, 5, GDK_KEY_Return, GdkModifierType(0), GDK_KEY_PRESS));
  ASSERT_TRUE(PumpUntil([&] { return !sink.keys.empty(); }));
  ASSERT_TRUE(sink.keys[0].down);
  EXPECT_EQ(sink.keys[0].vk, unsigned(0x0D));
  ASSERT_TRUE(m_backend->Focus(main));
  ASSERT_TRUE(PumpUntil([&] { return sink.keys.size() >= 2; })) << testing::PrintToString(sink.events);
  EXPECT_FALSE(sink.keys[1].down);
  EXPECT_EQ(sink.keys[1].vk, unsigned(0x0D));
  EXPECT_FALSE(sink.keys[1].repeat);
  EXPECT_TRUE(m_backend->DestroyWindow(main));
}

// A window manager may keep a window elsewhere than the system put it (a
// maximised frame asked at -4,-4 kept at 0,0): the pointer is told relative to
// where the system put it, which is where it drew, so hit tests agree with
// the picture.
TEST_F(GtkBackendTest, ThePointerFollowsWhereTheSystemPutTheWindow) {
  NativeWindow w = ShowRedWindow({600, 500, 800, 700});
  GtkWidget* widget = GtkWidgetOf(m_backend, w);
  gtk_window_move(GTK_WINDOW(widget), 604, 504);  // moved by the desktop, not by the system
  ASSERT_TRUE(PumpUntil([&] {
    for (const std::string& e : m_sink.events)
      if (e.find("configure 604,504,") != std::string::npos) return true;
    return false;
  })) << testing::PrintToString(m_sink.events);
  GdkWindow* gdk = gtk_widget_get_window(widget);
  gdk_display_sync(gdk_window_get_display(gdk));
  int ox = 0, oy = 0;
  gdk_window_get_origin(gdk, &ox, &oy);
  ASSERT_EQ(ox, 604);
  ASSERT_TRUE(gdk_test_simulate_button(gdk, 30, 40, 1, GdkModifierType(0), GDK_BUTTON_PRESS));
  ASSERT_TRUE(gdk_test_simulate_button(gdk, 30, 40, 1, GdkModifierType(0), GDK_BUTTON_RELEASE));
  ASSERT_TRUE(PumpUntil([&] {
    int n = 0;
    for (const MouseEvent& m : m_sink.mice) n += m.kind == MouseKind::Down || m.kind == MouseKind::Up;
    return n >= 2;
  }));
  for (const MouseEvent& m : m_sink.mice) {
    if (m.kind != MouseKind::Down && m.kind != MouseKind::Up) continue;
    EXPECT_EQ(m.x, 30);
    EXPECT_EQ(m.screenX, 630) << "600 + 30, not the desktop's 634";
    EXPECT_EQ(m.screenY, 540);
  }
  EXPECT_TRUE(m_backend->DestroyWindow(w));
}

// A pop-up the system opens at a pointer position it was told in its own
// terms shows under that pointer, where the desktop keeps its owner.
TEST_F(GtkBackendTest, PopUpsOpenUnderThePointerOfAWindowTheDesktopMoved) {
  NativeWindow w = ShowRedWindow({600, 500, 800, 700});
  GtkWidget* widget = GtkWidgetOf(m_backend, w);
  gtk_window_move(GTK_WINDOW(widget), 604, 504);  // moved by the desktop, not by the system
  ASSERT_TRUE(PumpUntil([&] {
    for (const std::string& e : m_sink.events)
      if (e.find("configure 604,504,") != std::string::npos) return true;
    return false;
  }));
  GdkWindow* gdk = gtk_widget_get_window(widget);
  ASSERT_TRUE(gdk_test_simulate_button(gdk, 30, 40, 1, GdkModifierType(0), GDK_BUTTON_PRESS));
  ASSERT_TRUE(gdk_test_simulate_button(gdk, 30, 40, 1, GdkModifierType(0), GDK_BUTTON_RELEASE));
  ASSERT_TRUE(PumpUntil([&] { return !m_sink.mice.empty(); }));
  const int sx = m_sink.mice.back().screenX, sy = m_sink.mice.back().screenY;
  ASSERT_EQ(sx, 630);
  // Owned and ownerless: both at the pointer's real place (634, 544).
  for (NativeWindow owner : {w, NativeWindow(0)}) {
    NativeWindow menu = m_backend->CreateSurfaceWindow(43, WindowKind::Menu, {sx, sy, sx + 80, sy + 60}, "", owner, 0);
    ASSERT_NE(menu, 0u);
    ASSERT_TRUE(m_backend->Show(menu, true, false));
    GtkWidget* mw = GtkWidgetOf(m_backend, menu);
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(mw); }));
    GdkWindow* mg = gtk_widget_get_window(mw);
    gdk_display_sync(gdk_window_get_display(mg));
    int ox = 0, oy = 0;
    gdk_window_get_origin(mg, &ox, &oy);
    EXPECT_EQ(ox, 634) << "owner " << owner;
    EXPECT_EQ(oy, 544) << "owner " << owner;
    // Moved again by the system, it keeps to the desktop's terms.
    ASSERT_TRUE(m_backend->Move(menu, {sx + 10, sy, sx + 90, sy + 60}));
    ASSERT_TRUE(PumpUntil([&] {
      gdk_display_sync(gdk_window_get_display(mg));
      gdk_window_get_origin(mg, &ox, &oy);
      return ox == 644;
    }));
    EXPECT_TRUE(m_backend->DestroyWindow(menu));
  }
  EXPECT_TRUE(m_backend->DestroyWindow(w));
}

// A bare X server keeps no window above the others: the back end puts the
// topmost ones back over a window shown, raised or activated after them.
TEST_F(GtkBackendTest, TopmostWindowsStayAboveAWindowRaisedOrShownLater) {
  cairo_surface_t* topSurface = nullptr;
  cairo_surface_t* plainSurface = nullptr;
  const NativeWindow top = ShowFilled({400, 400, 500, 500}, Flags::Topmost | Flags::NoActivate, 0, 1, &topSurface);
  const NativeWindow plain = ShowFilled({350, 350, 600, 600}, 0, 1, 0, &plainSurface);
  EXPECT_TRUE(StackedAbove(top, plain)) << "shown";
  EXPECT_TRUE(m_backend->Raise(plain));
  EXPECT_TRUE(StackedAbove(top, plain)) << "raised";
  EXPECT_TRUE(m_backend->Focus(plain));
  EXPECT_TRUE(StackedAbove(top, plain)) << "activated";
  EXPECT_TRUE(m_backend->DestroyWindow(plain));
  EXPECT_TRUE(m_backend->DestroyWindow(top));
  cairo_surface_destroy(plainSurface);
  cairo_surface_destroy(topSurface);
}

// The manager's frame may leave the pop-up's parent before the server reads
// the order (here: a window that never was a sibling of it): the server's
// refusal must not reach GDK's handler, which ends the program.
TEST_F(GtkBackendTest, AStackingTheServerRefusesLeavesTheProgramRunning) {
  cairo_surface_t* topSurface = nullptr;
  cairo_surface_t* plainSurface = nullptr;
  const NativeWindow top = ShowFilled({400, 400, 500, 500}, Flags::Topmost | Flags::NoActivate, 0, 1, &topSurface);
  const NativeWindow plain = ShowFilled({350, 350, 600, 600}, 0, 1, 0, &plainSurface);
  GdkWindow* managed = gtk_widget_get_window(GtkWidgetOf(m_backend, top));
  GdkWindowAttr attr{};
  attr.window_type = GDK_WINDOW_CHILD;
  attr.wclass = GDK_INPUT_OUTPUT;
  attr.width = attr.height = 10;
  GdkWindow* inner = gdk_window_new(gtk_widget_get_window(GtkWidgetOf(m_backend, plain)), &attr, 0);
  ASSERT_NE(inner, nullptr);
  ASSERT_TRUE(gdk_window_ensure_native(inner));
  gdk_window_show(inner);
  detail::X11StackUnder(inner, managed);
  // The refusal arrives by this round trip at the latest.
  gdk_display_sync(gdk_display_get_default());
  EXPECT_TRUE(m_backend->Raise(top)) << "the back end goes on";
  gdk_window_destroy(inner);
  EXPECT_TRUE(m_backend->DestroyWindow(plain));
  EXPECT_TRUE(m_backend->DestroyWindow(top));
  cairo_surface_destroy(plainSurface);
  cairo_surface_destroy(topSurface);
}
