// An HTML view inside a window on the GTK back end under an X server of its
// own: a child window's HTML text is drawn by WebKitGTK over the child's area
// of its top-level window, and follows the child when it moves.
#include <gtk/gtk.h>
// After GTK: both define TRUE/FALSE the same way.
#include <gtest/gtest.h>
#include <time.h>
#include <windows.h>
#include <zwin/HtmlView.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GtkToplevels.h"
#include "MessagePump.h"
#include "TempDir.h"
#include "XServer.h"
#include "zdisplay/Backend.h"
#include "zdisplay/WebView.h"

extern char** environ;

namespace {

using zephtest::PumpUntil;

// The colour at a point of the top-level window's surface.
bool ColourAt(GdkWindow* gdk, int x, int y, guchar r, guchar g, guchar b) {
  GdkPixbuf* px = gdk_pixbuf_get_from_window(gdk, x, y, 1, 1);
  if (!px) return false;
  const guchar* p = gdk_pixbuf_get_pixels(px);
  const bool same = p[0] == r && p[1] == g && p[2] == b;
  g_object_unref(px);
  return same;
}

bool EngineMapped() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libwebkit2gtk") != std::string::npos;
}

// The browser engine's libraries are opened with the first web view, not
// with the display: run in a process of its own, where no view came first.
TEST(HtmlViewGtkEngineTest, DISABLED_TheEngineOpensWithTheFirstView) {
  unsetenv("ZEPH_DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  ASSERT_FALSE(zephtest::EnsureDisplay().empty());
  ASSERT_TRUE(zdisplay::Select("gtk"));
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "HtmlViewGtkTestLate";
  RegisterClassA(&wc);
  HWND top = CreateWindowExA(0, wc.lpszClassName, "late engine", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(top);
  ShowWindow(top, SW_SHOW);
  EXPECT_FALSE(EngineMapped()) << "a window without a web view";
  HWND view = zwin::CreateHtmlView(top, WS_VISIBLE, RECT{0, 0, 100, 100}, 236);
  ASSERT_TRUE(view);
  EXPECT_TRUE(zwin::HtmlViewSetHtml(view, "<p>x</p>"));
  EXPECT_TRUE(EngineMapped());
  DestroyWindow(top);
  zdisplay::Select("headless");
}

TEST(HtmlViewGtkEngineTest, TheBrowserEngineIsOpenedWithTheFirstWebViewOnly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitized build links the engine (its leak check cannot walk a library opened later)";
#endif
  unsetenv("WAYLAND_DISPLAY");
  if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
  std::string self = "/proc/self/exe", filter = "--gtest_filter=HtmlViewGtkEngineTest.DISABLED_TheEngineOpensWithTheFirstView",
              disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  // The engine's threads outlive the child's end: no leak check there.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the engine was loaded before its first view";
}

// The GTK display under an X server of its own, top-level windows on it and
// their surfaces; every window made is destroyed with the test, and the
// display goes back to headless.
class HtmlViewGtkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("ZEPH_DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    if (!zdisplay::Select("gtk")) GTEST_SKIP() << "the GTK display cannot be opened";
    m_bGtk = true;
  }
  void TearDown() override {
    if (m_top && IsWindow(m_top)) DestroyWindow(m_top);
    if (m_bGtk) zdisplay::Select("headless");
  }
  // A shown top-level window of its own class and title (client size about cx x cy).
  HWND MakeTop(const char* lpszClass, const char* lpszTitle, int cx, int cy) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = lpszClass;
    RegisterClassA(&wc);
    m_top = CreateWindowExA(0, lpszClass, lpszTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, cx, cy, nullptr,
                            nullptr, nullptr, nullptr);
    if (m_top) ShowWindow(m_top, SW_SHOW);
    m_strTitle = lpszTitle;
    return m_top;
  }
  // An HTML view in the parent; null without a browser engine.
  static HWND MakeView(HWND hParent, const RECT& rc, int nId) {
    return zwin::CreateHtmlView(hParent, WS_VISIBLE, rc, nId);
  }
  // The top-level window's surface, once GTK shows it.
  GdkWindow* Surface() {
    GtkWidget* widget = nullptr;
    if (!PumpUntil([&] { return (widget = zephtest::ToplevelTitled(m_strTitle.c_str())) != nullptr; }, 10000))
      return nullptr;
    return gtk_widget_get_window(widget);
  }
  // A client point of the top-level window in its surface's coordinates.
  POINT SurfacePoint(int x, int y) const {
    RECT wr;
    GetWindowRect(m_top, &wr);
    POINT origin{0, 0};
    ClientToScreen(m_top, &origin);
    return POINT{origin.x - wr.left + x, origin.y - wr.top + y};
  }

  HWND m_top = nullptr;
  std::string m_strTitle;
  bool m_bGtk = false;
};

TEST_F(HtmlViewGtkTest, AChildShowsItsTextWhereItIs) {
  ASSERT_TRUE(MakeTop("HtmlViewGtkTestTop", "HTML view test", 520, 360));
  const RECT at{100, 60, 420, 260};
  HWND view = MakeView(m_top, at, 236);
  if (!view) GTEST_SKIP() << "no browser engine in this build";
  const std::string page =
      "<html><body style=\"margin:0;background:#1e7b34;color:#fff;"
      "font:bold 28px sans-serif\"><p style=\"margin:20px\">憑證通知</p></body></html>";
  ASSERT_TRUE(zwin::HtmlViewSetHtml(view, page.c_str()));
  GdkWindow* gdk = Surface();
  ASSERT_NE(gdk, nullptr);
  const POINT inside = SurfacePoint(at.right - 10, at.bottom - 10), outside = SurfacePoint(at.left - 10, at.top + 10);
  EXPECT_TRUE(PumpUntil([&] { return ColourAt(gdk, inside.x, inside.y, 0x1e, 0x7b, 0x34); }, 20000))
      << "the text's page never reached the child's area";
  EXPECT_FALSE(ColourAt(gdk, outside.x, outside.y, 0x1e, 0x7b, 0x34)) << "the page is outside the child";
  if (GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk, 0, 0, gdk_window_get_width(gdk), gdk_window_get_height(gdk))) {
    gdk_pixbuf_save(shot, ZEPH_TEST_BINARY_DIR "/HtmlViewGtkTest.png", "png", nullptr, nullptr);
    g_object_unref(shot);
  }
  // Moved left: the page follows.
  MoveWindow(view, 20, 60, at.right - at.left, at.bottom - at.top, TRUE);
  const POINT moved = SurfacePoint(30, 70);
  EXPECT_TRUE(PumpUntil([&] { return ColourAt(gdk, moved.x, moved.y, 0x1e, 0x7b, 0x34); }, 10000));
  EXPECT_EQ(zwin::HtmlViewText(view), page);
  DestroyWindow(m_top);
  EXPECT_FALSE(zwin::IsHtmlView(view));
}

// A view inside a child window goes with it: the child hidden takes the page
// off the top-level window, shown again brings it back (a tick pane's page
// hidden for a drawn tab once left its web page over the tab).
TEST_F(HtmlViewGtkTest, AViewGoesAndComesWithTheWindowItIsIn) {
  ASSERT_TRUE(MakeTop("HtmlViewGtkTestHost", "HTML view host test", 520, 360));
  HWND page = CreateWindowExA(0, "HtmlViewGtkTestHost", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 50, 40, 360, 240,
                              m_top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(page);
  HWND view = MakeView(page, RECT{0, 0, 360, 240}, 237);
  if (!view) GTEST_SKIP() << "no browser engine in this build";
  ASSERT_TRUE(zwin::HtmlViewSetHtml(view, "<html><body style=\"margin:0;background:#1e7b34\"></body></html>"));
  GdkWindow* gdk = Surface();
  ASSERT_NE(gdk, nullptr);
  const POINT inside = SurfacePoint(50 + 180, 40 + 120);
  auto green = [&] { return ColourAt(gdk, inside.x, inside.y, 0x1e, 0x7b, 0x34); };
  ASSERT_TRUE(PumpUntil(green, 20000)) << "the page never showed";
  ShowWindow(page, SW_HIDE);
  EXPECT_TRUE(PumpUntil([&] { return !green(); }, 10000)) << "the page stayed over the hidden window's place";
  ShowWindow(page, SW_SHOW);
  EXPECT_TRUE(PumpUntil(green, 10000)) << "the page did not come back with its window";
}

// The engine keeps the keyboard it took (a press, a focus call) until the
// program's focus goes to a window that is neither the view nor around it.
TEST_F(HtmlViewGtkTest, APageGivesBackTheKeyboardWhenTheFocusGoesElsewhere) {
  ASSERT_TRUE(MakeTop("HtmlViewGtkTestFocus", "HTML view focus test", 520, 360));
  HWND page = CreateWindowExA(0, "HtmlViewGtkTestFocus", "", WS_CHILD | WS_VISIBLE, 0, 0, 360, 240, m_top, nullptr,
                              nullptr, nullptr);
  HWND other = CreateWindowExA(0, "HtmlViewGtkTestFocus", "", WS_CHILD | WS_VISIBLE, 360, 0, 100, 240, m_top, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(page && other);
  HWND view = MakeView(page, RECT{0, 0, 360, 240}, 238);
  if (!view) GTEST_SKIP() << "no browser engine in this build";
  ASSERT_TRUE(zwin::HtmlViewSetHtml(view, "<html><body>page</body></html>"));
  ASSERT_NE(Surface(), nullptr);
  struct Step {
    HWND focus;
    bool kept;
  } steps[] = {{page, true}, {view, true}, {other, false}, {nullptr, false}};
  for (const Step& st : steps) {
    SetFocus(m_top);
    zwin::HtmlViewFocus(view);
    ASSERT_TRUE(PumpUntil([&] { return zwin::HtmlViewHasFocus(view) != FALSE; }, 5000));
    SetFocus(st.focus);
    EXPECT_EQ(zwin::HtmlViewHasFocus(view) != FALSE, st.kept) << (st.focus == page ? "its window" : "another");
  }
}

// The page's window.external on WebKitGTK: an offered call reaches the
// listener with its texts and its answer comes back to the page; a post to
// the handler without the view's token never reaches it.
class EchoListener : public zwin::HtmlViewListener {
 public:
  void OnPageCall(const std::string& name, const std::vector<std::string>& args, std::string* answer) override {
    ++calls;
    lastName = name;
    lastArgs = args;
    *answer = args.empty() ? "" : args[0] + "!";
  }
  void OnPageLoaded(const std::string&, const std::string&) override {}
  int calls = 0;
  std::string lastName;
  std::vector<std::string> lastArgs;
};

TEST_F(HtmlViewGtkTest, APageCallsTheBridgeAndGetsItsAnswer) {
  ASSERT_TRUE(MakeTop("HtmlViewGtkBridgeTop", "HTML bridge test", 320, 200));
  HWND view = MakeView(m_top, RECT{0, 0, 300, 160}, 237);
  if (!view) GTEST_SKIP() << "no browser engine in this build";
  EchoListener listener;
  ASSERT_TRUE(zwin::HtmlViewSetListener(view, &listener));
  ASSERT_TRUE(zwin::HtmlViewOfferBridge(view, {"Echo"}));
  // The forged post comes first: had it gone through, the page's own call
  // would be the second one the listener heard.
  ASSERT_TRUE(zwin::HtmlViewSetHtml(
      view,
      "<html><body style=\"margin:0;background:#ff0000\"><script>"
      "window.webkit.messageHandlers.zephExternal.postMessage({t:'forged',op:'Echo',args:['x']}).catch(function(){});"
      "window.external.Echo('abc',7).catch(function(){document.body.style.background='#0000ff';});"
      "window.external.Echo('abc').then(function(v){document.body.style.background=v=='abc!'?'#00ff00':'#0000ff';});"
      "</script></body></html>"));
  GdkWindow* gdk = Surface();
  ASSERT_NE(gdk, nullptr);
  const POINT pt = SurfacePoint(150, 80);
  EXPECT_TRUE(PumpUntil([&] { return ColourAt(gdk, pt.x, pt.y, 0, 0xff, 0); }, 20000)) << "the answer never reached the page";
  // Both real calls came (a number argument is made a text by the page's object).
  EXPECT_EQ(listener.calls, 2);
  EXPECT_EQ(listener.lastName, "Echo");
  EXPECT_EQ(listener.lastArgs, std::vector<std::string>{"abc"});
  zwin::HtmlViewSetListener(view, nullptr);
}

// Counts the finished loads of its view's page.
struct LoadCounter : zwin::HtmlViewListener {
  void OnPageCall(const std::string&, const std::vector<std::string>&, std::string*) override {}
  void OnPageLoaded(const std::string&, const std::string&) override { ++loaded; }
  int loaded = 0;
};

// A sealed text page (the news article's) on WebKitGTK: the policy put ahead
// of the text stops its inline script, which would have turned the page blue
// while it was parsed, before its load finished; the program's own questions
// (the article menu's selection check) still get their answers.
TEST_F(HtmlViewGtkTest, ASealedPagesScriptDoesNotRun) {
  ASSERT_TRUE(MakeTop("HtmlViewGtkSealedTop", "HTML sealed test", 320, 200));
  HWND view = MakeView(m_top, RECT{0, 0, 300, 160}, 238);
  if (!view) GTEST_SKIP() << "no browser engine in this build";
  LoadCounter listener;
  ASSERT_TRUE(zwin::HtmlViewSetListener(view, &listener));
  ASSERT_TRUE(zwin::HtmlViewKeepTextPages(view, TRUE));
  ASSERT_TRUE(zwin::HtmlViewSetHtml(
      view,
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'none'; "
      "style-src 'unsafe-inline'\"><html><head></head><body style=\"margin:0;background:#ff0000\">新聞"
      "<script>document.body.style.background='#0000ff';</script>"
      "<img src=x onerror=\"document.body.style.background='#0000ff'\"></body></html>"));
  GdkWindow* gdk = Surface();
  ASSERT_NE(gdk, nullptr);
  const POINT pt = SurfacePoint(150, 80);
  EXPECT_TRUE(PumpUntil([&] { return listener.loaded > 0 && ColourAt(gdk, pt.x, pt.y, 0xff, 0, 0); }, 20000))
      << "the page never showed as written";
  EXPECT_FALSE(ColourAt(gdk, pt.x, pt.y, 0, 0, 0xff)) << "its script ran";
  const char* selected = "String(!window.getSelection().isCollapsed)";
  std::string text;
  ASSERT_TRUE(zwin::HtmlViewEvaluateText(view, selected, &text, 5000));
  EXPECT_EQ(text, "false");
  ASSERT_TRUE(zwin::HtmlViewEditCommand(view, "SelectAll"));
  EXPECT_TRUE(PumpUntil([&] { return zwin::HtmlViewEvaluateText(view, selected, &text, 1000) && text == "true"; },
                        10000));
  zwin::HtmlViewSetListener(view, nullptr);
}

}  // namespace

// A script's text comes back from WebKitGTK: the page's height and, after
// the engine's select-all command, its selection; a value that is no text
// answers nothing.
TEST_F(HtmlViewGtkTest, AScriptsTextValueComesBackFromThePage) {
  ASSERT_TRUE(MakeTop("HtmlViewGtkEvalTop", "HTML script value test", 320, 200));
  HWND view = MakeView(m_top, RECT{0, 0, 300, 160}, 239);
  if (!view) GTEST_SKIP() << "no browser engine in this build";
  LoadCounter listener;
  ASSERT_TRUE(zwin::HtmlViewSetListener(view, &listener));
  ASSERT_TRUE(zwin::HtmlViewSetHtml(view, "<html><body style=\"margin:0\"><div style=\"height:900px\">新聞</div>"
                                          "</body></html>"));
  ASSERT_NE(Surface(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return listener.loaded > 0; }, 20000));
  std::string text;
  ASSERT_TRUE(zwin::HtmlViewEvaluateText(view, "String(document.documentElement.scrollHeight)", &text, 5000));
  EXPECT_GE(atoi(text.c_str()), 900) << text;
  const char* selected = "String(!window.getSelection().isCollapsed)";
  ASSERT_TRUE(zwin::HtmlViewEvaluateText(view, selected, &text, 5000));
  EXPECT_EQ(text, "false");
  ASSERT_TRUE(zwin::HtmlViewEditCommand(view, "SelectAll"));
  EXPECT_TRUE(PumpUntil([&] { return zwin::HtmlViewEvaluateText(view, selected, &text, 1000) && text == "true"; },
                        10000));
  EXPECT_FALSE(zwin::HtmlViewEvaluateText(view, "42", &text, 5000)) << "a number is no text";
  zwin::HtmlViewSetListener(view, nullptr);
}


namespace {

// A certificate authority and a server certificate it issued for 127.0.0.1,
// and an authority that issued nothing, made by the openssl tool; a server
// answering every https request with its status page on a free port.
struct LoopbackTls {
  zephtest::TempDir dir;
  pid_t server = -1;
  int port = 0;
  bool Make() {
    const std::string d = dir.path();
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
    std::ofstream(d + "/ext.cnf") << "subjectAltName=IP:127.0.0.1\n";
    const std::string script =
        "cd '" + d + "' && openssl req -x509" + ec + " -keyout ca.key -out ca.pem -days 2 -subj /CN=TestCA &&"
        " openssl req -x509" + ec + " -keyout other.key -out other.pem -days 2 -subj /CN=OtherCA &&"
        " openssl req" + ec + " -keyout srv.key -out srv.csr -subj /CN=127.0.0.1 &&"
        " openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out srv.pem -days 2"
        " -extfile ext.cnf";
    if (system(("(" + script + ") >/dev/null 2>&1").c_str()) != 0) return false;
    // A port the system gives now; the server takes it right after.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return close(fd), false;
    port = ntohs(a.sin_port);
    close(fd);
    const std::string accept = "127.0.0.1:" + std::to_string(port), cert = d + "/srv.pem", key = d + "/srv.key";
    std::string tool = "openssl", cmd = "s_server", a1 = "-accept", a2 = "-cert", a3 = "-key", a4 = "-www", a5 = "-quiet";
    char* argv[] = {tool.data(), cmd.data(), a1.data(), const_cast<char*>(accept.c_str()), a2.data(),
                    const_cast<char*>(cert.c_str()), a3.data(), const_cast<char*>(key.c_str()), a4.data(),
                    a5.data(), nullptr};
    if (posix_spawnp(&server, "openssl", nullptr, nullptr, argv, environ) != 0) return false;
    for (int i = 0; i < 500; i++) {
      const int c = socket(AF_INET, SOCK_STREAM, 0);
      a.sin_port = htons(static_cast<uint16_t>(port));
      const bool up = connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      close(c);
      if (up) return true;
      usleep(10000);
    }
    return false;
  }
  ~LoopbackTls() {
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
  }
};

}  // namespace

// An https page of the loopback host loads only when the trusted authority
// issued its certificate; one of another authority stays refused.
// Off until the page comes from a server that takes several connections at
// once: the one-connection openssl server can leave the engine's reload
// waiting behind a connection it opened ahead (seen on a loaded machine).
TEST_F(HtmlViewGtkTest, DISABLED_ALoopbackPageLoadsOnlyUnderTheAuthorityTrustedForItsHost) {
  LoopbackTls tls;
  if (!tls.Make()) GTEST_SKIP() << "no openssl tool to make the certificates and the server";
  ASSERT_TRUE(MakeTop("HtmlViewGtkTlsTop", "HTML trusted authority test", 320, 200));
  HWND view = MakeView(m_top, RECT{0, 0, 300, 160}, 240);
  if (!view) GTEST_SKIP() << "no browser engine in this build";
  ASSERT_NE(Surface(), nullptr);
  const std::string url = "https://127.0.0.1:" + std::to_string(tls.port) + "/";
  // The status page of the server names its ciphers.
  auto shows = [&](int timeoutMs) {
    std::string text;
    return PumpUntil(
        [&] {
          return zwin::HtmlViewEvaluateText(view, "document.body ? document.body.innerText : ''", &text, 1000) &&
                 text.find("Ciphers") != std::string::npos;
        },
        timeoutMs);
  };
  struct Case {
    const char* what;
    std::string host, ca;
    bool loads;
  } cases[] = {
      {"another host trusted", "127.0.0.2", tls.dir.path() + "/ca.pem", false},
      {"another authority", "127.0.0.1", tls.dir.path() + "/other.pem", false},
      {"its authority for its host", "127.0.0.1", tls.dir.path() + "/ca.pem", true},
  };
  for (const Case& c : cases) {
    zdisplay::SetWebTrustedAuthority(c.host, c.ca);
    // A page of its own each time: the engine does not load again the address its error page shows.
    const std::string page = url + "?" + std::to_string(&c - cases);
    ASSERT_EQ(zwin::HtmlViewNavigate(view, page.c_str()), S_OK) << c.what;
    if (c.loads) {
      EXPECT_TRUE(shows(20000)) << c.what;
    } else {
      // Refused: the load of this address ends, on the engine's error page.
      EXPECT_TRUE(PumpUntil([&] { return zwin::HtmlViewUri(view) == page && !zwin::HtmlViewLoading(view); }, 20000))
          << c.what;
      EXPECT_FALSE(shows(300)) << c.what;
    }
  }
  zdisplay::SetWebTrustedAuthority("", "");
}
