// A fill through the whole program on the desktop back end: after the
// remembered data login, the trade pane's 登入 logs the demo user in to the
// simulated broker (the sign check takes the certificate's password), a buy
// of 2330 typed into the pane's form is confirmed and filled, and the fill's
// pop-up shows its report above the order's, for a data login with order
// routing (demo) and one without (demo3). A second user's match report
// pane, its account saved before this run, lists that account's fill once the
// trade login serves it. Each step waits on the window or the log line it
// brings, never on a delay.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FileText.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "RegConfig.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"
#include "XServer.h"
#include "sim/ClockSetting.h"
#include "sim/Market.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace {

using programrun::NowMs;

// Window titles reach X in UTF-8; the program's own texts are Big5.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct Shown {
  Window id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // on the screen
};

// What a report pop-up draws: its title's dark text, and the lines in the
// buy side's red (headline, number, detail) with the headline's width.
struct PopupText {
  bool titled = false;
  int redLines = 0;
  int headlineWidth = 0;
};

// A user of the shipped accounts: the data login, the trade login's personal
// id and password, the signing certificate of the install image.
struct Trader {
  const char* user;
  const char* password;
  const char* personalId;
  const char* pfx;
  const char* tradePassword = nullptr;  // the broker's, when not the data login's
};

class TradeFillRunTest : public programrun::ImageTest {
 protected:
  explicit TradeFillRunTest(Trader who = {"demo", "demo1234", "A123456789", "demo1.pfx"}) : m_who(who) {}

  void SetUp() override {
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    m_dpy = XOpenDisplay(nullptr);
    ASSERT_NE(m_dpy, nullptr);
    MakeImage();
    // The signer's library and the certificate plug-in the broker's sign check uses.
    zephtest::PlaceInstallFiles(m_image, {"caWend.so", "CertkeepATL.so"});
    // No timed server messages: the system notice, 30 s after the login, shows
    // where the order's pop-up does and would cover it on a slow run.
    std::ofstream(m_image + "/Sim/ServerMessages.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ServerMessages/>\n";
    std::ofstream(m_image + "/Sim/Clock.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Clock mode=\"session\" start=\"09:00:00\" speed=\"1\"/>\n";
    // The user's data login remembered.
    ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {m_who.user, m_who.password}), 0);
    // The sign check offers the certificate file of the user's folder.
    fs::create_directories(m_homeDir.file("Wend"));
    fs::copy_file(m_image + "/Sim/Certs/" + m_who.pfx, m_homeDir.file("Wend/" + std::string(m_who.personalId) + ".pfx"));
    const std::string ini = zephtest::ReadAll(m_image + "/Sim/Certs/Certs.ini");
    const size_t at = ini.find("Password=");
    ASSERT_NE(at, std::string::npos);
    m_pfxPassword = ini.substr(at + 9, ini.find_first_of("\r\n", at) - at - 9);
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      if (programrun::Wait(m_pid) == -2) ADD_FAILURE() << "the program did not end";
    }
    if (m_dpy) XCloseDisplay(m_dpy);
  }

  // The day's limit up of a symbol on the day the program's session clock
  // runs: a buy there meets the asks whatever the market does meanwhile.
  static std::string LimitUp(const char* symbol) {
    auto u = zephtest::InstallUniverse();
    if (!u) return "";
    const sim::Symbol* s = u->FindSymbol(symbol);
    if (!s) return "";
    sim::Market market(u);
    sim::ClockSetting setting;
    setting.mode = sim::ClockSetting::Mode::Session;
    setting.start = 90000;
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    const int64_t at = sim::ApplyClockSetting(market, setting, static_cast<int64_t>(t.tv_sec) * 1000);
    market.GetClock().SetStepped(at);
    market.Step();
    const sim::Quote q = market.QuoteAt(s->index, at);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", s->decimals, q.limitUp / std::pow(10.0, s->decimals));
    return text;
  }

  std::string Name(Window w) {
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(m_dpy, w, XInternAtom(m_dpy, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(m_dpy, "UTF8_STRING", False), &type, &format, &n, &after, &data) == Success &&
        data)
      name.assign(reinterpret_cast<char*>(data), strnlen(reinterpret_cast<char*>(data), n));  // a NUL may end it
    if (data) XFree(data);
    return name;
  }

  // The viewable windows of the tree (a window manager's frames too) that pass the test.
  void Collect(Window w, const std::function<bool(Window, const XWindowAttributes&)>& pick, std::vector<Shown>* out) {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(m_dpy, w, &root, &parent, &children, &n)) return;
    for (unsigned i = 0; i < n; i++) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(m_dpy, children[i], &a) || a.map_state != IsViewable) continue;
      if (pick(children[i], a)) {
        Shown s{children[i], 0, 0, a.width, a.height};
        Window child;
        XTranslateCoordinates(m_dpy, children[i], DefaultRootWindow(m_dpy), 0, 0, &s.x, &s.y, &child);
        out->push_back(s);
      }
      Collect(children[i], pick, out);
    }
    if (children) XFree(children);
  }
  std::vector<Shown> Windows(const std::function<bool(Window, const XWindowAttributes&)>& pick) {
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a window may go meanwhile
    std::vector<Shown> out;
    Collect(DefaultRootWindow(m_dpy), pick, &out);
    XSync(m_dpy, False);
    XSetErrorHandler(old);
    return out;
  }
  std::vector<Shown> Named(const std::string& name) {

    return Windows([&](Window w, const XWindowAttributes&) { return Name(w) == name; });
  }
  // The program's window of that title once shown; id 0 when it did not come within the time.
  Shown WaitForWindow(const std::string& name, long ms) {
    const long end = NowMs() + ms;
    do {
      std::vector<Shown> found = Named(name);
      if (!found.empty()) return found.front();
      usleep(50000);
    } while (NowMs() < end);
    return {};
  }
  bool WaitGone(const std::string& name, long ms) {
    const long end = NowMs() + ms;
    while (!Named(name).empty()) {
      if (NowMs() > end) return false;
      usleep(50000);
    }
    return true;
  }
  // The main window: the one whose title carries the user's name.
  Shown MainWindow() {
    const std::string tag = "[" + std::string(m_who.user) + "]";
    std::vector<Shown> found =
        Windows([&](Window w, const XWindowAttributes&) { return Name(w).find(tag) != std::string::npos; });
    return found.empty() ? Shown{} : found.front();
  }

  void Click(int x, int y) {
    XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(100000);
  }
  void Key(KeySym sym, bool shift = false, bool control = false) {
    const KeyCode code = XKeysymToKeycode(m_dpy, sym);
    const KeyCode sh = XKeysymToKeycode(m_dpy, XK_Shift_L), ctl = XKeysymToKeycode(m_dpy, XK_Control_L);
    if (shift) XTestFakeKeyEvent(m_dpy, sh, True, CurrentTime);
    if (control) XTestFakeKeyEvent(m_dpy, ctl, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
    if (control) XTestFakeKeyEvent(m_dpy, ctl, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(m_dpy, sh, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(40000);
  }
  void Type(const std::string& text) {
    for (char c : text) {
      const char lower[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(c))), 0};
      Key(c == '.' ? XK_period : XStringToKeysym(lower), std::isupper(static_cast<unsigned char>(c)) != 0);
    }
  }

  std::string FocusedName() {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(m_dpy, &w, &revert);
    char id[32];
    snprintf(id, sizeof id, "0x%lx ", static_cast<unsigned long>(w));
    return id + (w > 1 ? Name(w) : std::string());
  }

  std::vector<unsigned long> Grab(const Shown& s) {
    std::vector<unsigned long> px;
    XImage* img = XGetImage(m_dpy, DefaultRootWindow(m_dpy), s.x, s.y, s.width, s.height, AllPlanes, ZPixmap);
    if (!img) return px;
    for (int y = 0; y < s.height; y++)
      for (int x = 0; x < s.width; x++) px.push_back(XGetPixel(img, x, y));
    XDestroyImage(img);
    return px;
  }
  // What the pop-up shows once the program has painted it: a mapped window
  // shows what lay beneath it until its first paint, which a busy program
  // may hold back for seconds. The paint copies the whole picture at once.
  PopupText Painted(const Shown& s, long ms) {
    PopupText t;
    for (const long end = NowMs() + ms; NowMs() < end; usleep(50000)) {
      t = Read(Grab(s), s.width, s.height);
      if (t.redLines > 0) break;
    }
    return t;
  }
  static PopupText Read(const std::vector<unsigned long>& px, int width, int height) {
    PopupText t;
    if (px.size() != static_cast<size_t>(width) * height) return t;
    auto at = [&](int x, int y) {
      const unsigned long p = px[static_cast<size_t>(y) * width + x];
      return std::array<int, 3>{static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff),
                                static_cast<int>(p & 0xff)};
    };
    for (int y = 2; y < 23 && !t.titled; y++)
      for (int x = 5; x < 190; x++) {
        const auto c = at(x, y);
        if (c[0] < 90 && c[1] < 90 && c[2] < 90) t.titled = true;
      }
    // Rows with the side's red below the time line, grouped into lines.
    bool inLine = false;
    for (int y = 66; y < height - 5; y++) {
      int left = width, right = -1;
      for (int x = 6; x < width - 6; x++) {
        const auto c = at(x, y);
        if (c[0] > 200 && c[1] < 150 && c[2] < 150) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
      if (right >= 0 && !inLine) t.redLines++;
      if (right >= 0 && t.redLines == 1) t.headlineWidth = std::max(t.headlineWidth, right - left + 1);
      inLine = right >= 0;
    }
    return t;
  }

  // The data login remembered, the main window once it shows.
  Shown StartLoggedIn() {
    m_pid = programrun::Start(m_image, {});
    if (m_pid <= 0) return {};
    if (!WaitForLog("KorrLogin: user " + std::string(m_who.user) + " logged in", programrun::kLimitMs)) return {};
    Shown main;
    for (const long end = NowMs() + 30000; !main.id && NowMs() < end; usleep(100000)) main = MainWindow();
    return main;
  }

  // The trade pane's 登入, the service's login and the sign check, until the
  // service's message link is connected.
  void TradeLogIn(const Shown& main) {
    const int bottom = main.y + main.height;
    const size_t loginMark = Log().size();
    const std::string loginTitle = Utf8(u8"模擬證券 交易登入");
    Shown login;
    for (int i = 0; i < 6 && !login.id; i++) {
      Click(main.x + 364, bottom - 50);
      login = WaitForWindow(loginTitle, 5000);
    }
    ASSERT_NE(login.id, 0u) << "the trade login dialog";
    Click(login.x + 304, login.y + 157);
    Type(m_who.personalId);
    Click(login.x + 286, login.y + 201);
    Type(m_who.tradePassword ? m_who.tradePassword : m_who.password);
    Key(XK_Return);
    // The first login of this machine: the sign check asks for the certificate's password.
    const Shown sign = WaitForWindow(Utf8(u8"請輸入簽章的憑證檔案資訊"), programrun::kLimitMs);
    ASSERT_NE(sign.id, 0u) << Log();
    Click(sign.x + 180, sign.y + 216);
    Type(m_pfxPassword);
    Key(XK_Return);
    ASSERT_TRUE(WaitForLog("CFrameMgr - trade service SIMS state 2", programrun::kLimitMs)) << Log();
    ASSERT_TRUE(WaitGone(loginTitle, programrun::kLimitMs));
    // The login dialog goes and the state is told while its modal loop still
    // runs (the account query, the panes' accounts), the main window disabled:
    // a click then is dropped. The service's message link is connected once the
    // loop has ended and the main window takes input again.
    ASSERT_TRUE(WaitForLog("QuillMsgConnect SIMSMSG", programrun::kLimitMs, loginMark)) << Log().substr(loginMark);
    // The sign check the login posts shows its dialog on its own and takes the
    // keyboard; with no window manager nobody gives it back when the dialog
    // ends, so the keys typed next wait until it has come and gone.
    ASSERT_TRUE(WaitForLog("OnTradeServiceNotice - sign check of service", programrun::kLimitMs, loginMark)) << Log().substr(loginMark);
    EXPECT_EQ(Log().find("CDealMgr::LoadSetting - no folder", loginMark), std::string::npos)
        << "the trade settings are read from the user's data folder\n"
        << Log().substr(loginMark);
  }

  // A buy of one lot typed into the pane's form (its side) at the price,
  // Enter, and the confirmation's 送出, until the order is sent.
  void Buy(const Shown& main, const std::string& code, const std::string& price) {
    const int bottom = main.y + main.height;
    // The keyboard goes to the main window again (without a window manager
    // nobody gives it back when the dialog goes); X delivers that focus before the click.
    XSetInputFocus(m_dpy, main.id, RevertToParent, CurrentTime);
    XSync(m_dpy, False);
    const std::string focusSet = FocusedName();
    const size_t mark = Log().size();
    Click(main.x + 211, bottom - 77);
    // Where the keys go, told when the order never comes (a window that took
    // the keyboard once left the code empty on a loaded machine).
    const std::string focusBefore = FocusedName();
    Type(code);
    const std::string focusAfter = FocusedName();
    Key(XK_Tab);
    Click(main.x + 112, bottom - 50);
    Key(XK_a, false, true);
    Type(price);
    Key(XK_Return);
    const Shown confirm = WaitForWindow(Utf8(u8"委託確認"), programrun::kLimitMs);
    char mainId[32];
    snprintf(mainId, sizeof mainId, "0x%lx", static_cast<unsigned long>(main.id));
    ASSERT_NE(confirm.id, 0u) << "main " << mainId << ", keyboard set to [" << focusSet << "], before the code [" << focusBefore << "], after [" << focusAfter << "]\n"
                              << Log().substr(mark);
    Click(confirm.x + 386, confirm.y + 331);
    ASSERT_TRUE(WaitForLog("CDealMgr::SendOrder - " + code + ".TW sent as ", programrun::kLimitMs, mark)) << Log().substr(mark);
  }

  Trader m_who;
  zephtest::TempDir m_homeDir;
  zephtest::ScopedEnv m_homeEnv{"HOME", m_homeDir.path()};
  zephtest::ScopedEnv m_gtk{"ZEPH_DISPLAY", "gtk"};
  std::string m_pfxPassword;
  Display* m_dpy = nullptr;
  pid_t m_pid = -1;

  // A buy typed into the trade pane is confirmed and filled: both report pop-ups.
  void OrderFillsWithPopups();
};

// demo3's data login has no order routing: the order's notices reach the
// program's stock manager through the trade login's own registration. The
// trade login is demo's personal id, with its password at the broker.
class NoRoutingTradeFillRunTest : public TradeFillRunTest {
 protected:
  NoRoutingTradeFillRunTest() : TradeFillRunTest({"demo3", "demo9012", "A123456789", "demo1.pfx", "demo1234"}) {}
};

}  // namespace

TEST_F(TradeFillRunTest, AnOrderTypedIntoThePaneFillsAndTheFillsPopupShowsItsReport) { OrderFillsWithPopups(); }
TEST_F(NoRoutingTradeFillRunTest, AnOrderTypedIntoThePaneFillsAndTheFillsPopupShowsItsReport) {
  OrderFillsWithPopups();
}

void TradeFillRunTest::OrderFillsWithPopups() {
  const std::string price = LimitUp("2330.TW");
  ASSERT_FALSE(price.empty());
  const Shown main = StartLoggedIn();
  ASSERT_NE(main.id, 0u) << "the main window after the data login\n" << Log();
  const size_t loginMark = Log().size();
  TradeLogIn(main);
  if (HasFatalFailure()) return;
  // The service's start message came once with the login, on top at the screen's corner.
  const Shown start = WaitForWindow(Utf8(u8"系統訊息"), programrun::kLimitMs);
  EXPECT_NE(start.id, 0u) << Log().substr(loginMark);
  const std::string since = Log().substr(loginMark);
  const std::string shown = "CFrameMgr::ShowStartMessage - shown (420x260)";
  ASSERT_NE(since.find(shown), std::string::npos) << since;
  EXPECT_EQ(since.find(shown, since.find(shown) + 1), std::string::npos) << "once";
  const size_t mark = Log().size();
  Buy(main, "2330", price);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForLog("ShowActWarnning show msn!! - 0012345,2330.TW,,1", programrun::kLimitMs, mark)) << Log().substr(mark);
  ASSERT_TRUE(WaitForLog("ShowActWarnning show msn!! - 0012345,2330.TW,,4", programrun::kLimitMs, mark)) << Log().substr(mark);

  // Two report pop-ups: the order's, and above it the fill's.
  std::vector<Shown> popups;
  for (const long end = NowMs() + 10000; popups.size() < 2 && NowMs() < end; usleep(50000))
    popups = Windows([](Window, const XWindowAttributes& a) { return a.width == 282 && a.height == 168; });
  ASSERT_EQ(popups.size(), 2u);
  if (popups[0].y > popups[1].y) std::swap(popups[0], popups[1]);
  const Shown& fill = popups[0];
  const Shown& order = popups[1];
  EXPECT_EQ(fill.x, order.x);
  EXPECT_LE(fill.y + fill.height, order.y) << "the fill's pop-up stands above the order's";
  EXPECT_LE(order.y + order.height, DisplayHeight(m_dpy, DefaultScreen(m_dpy)));
  const PopupText f = Painted(fill, programrun::kLimitMs);
  const PopupText o = Painted(order, programrun::kLimitMs);
  EXPECT_TRUE(f.titled);
  EXPECT_TRUE(o.titled);
  // Headline, order number and detail in the buy side's red; the fill's
  // headline (成交) is two characters, the order's (委託成功) four.
  EXPECT_EQ(f.redLines, 3);
  EXPECT_EQ(o.redLines, 3);
  EXPECT_GT(f.headlineWidth, 20);
  EXPECT_LT(f.headlineWidth * 3, o.headlineWidth * 2) << f.headlineWidth << " " << o.headlineWidth;
}

namespace {

// demo2's page with a match report pane that holds its account from an
// earlier run: nothing verifies it in this one.
class MatchReportFillRunTest : public TradeFillRunTest {
 protected:
  MatchReportFillRunTest() : TradeFillRunTest({"demo2", "demo5678", "B223456789", "second1.pfx"}) {}
  void SetUp() override {
    TradeFillRunTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    std::ofstream(m_image + "/System/Page/Reports.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Page Version=\"102\" PageNo=\"1\" Active=\"0\" ShowTab=\"0\">"
           "<Pages Index=\"0\"><SymbolList Index=\"0\"/><TitleList Index=\"0\"/><Param Size=\"1000,1000\" Active=\"0\" "
           "PaneNo=\"1\" Zoom=\"0\" Name=\"Reports\"/><PageRule Content=\"\"/>"
           "<Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" ShowTab=\"1\"><Modes Index=\"0\"><Param Rect=\"1,1,999,999\" "
           "Mode=\"14\" SyncID=\"-1\"/><Mode Index=\"14\" Init=\"1\" ShowType=\"0\" ShowTitle=\"1\" "
           "Accounts=\"0054321\"/></Modes></Pane></Pages></Page>\n";
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Reports.xml");
  }
};

}  // namespace

TEST_F(MatchReportFillRunTest, TheSavedAccountsFillReachesThePaneAfterTheTradeLogin) {
  const std::string price = LimitUp("2303.TW");
  ASSERT_FALSE(price.empty());
  const Shown main = StartLoggedIn();
  ASSERT_NE(main.id, 0u) << "the main window after the data login\n" << Log();
  ASSERT_TRUE(WaitForLog("CMatchReportPaneWnd::InitPane - show type 0", programrun::kLimitMs)) << Log();
  TradeLogIn(main);
  if (HasFatalFailure()) return;
  const size_t mark = Log().size();
  Buy(main, "2303", price);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForLog("ShowActWarnning show msn!! - 0054321,2303.TW,,4", programrun::kLimitMs, mark)) << Log().substr(mark);
  EXPECT_TRUE(WaitForLog("CMatchReportPaneWnd - 1 executions of 9A95 0054321 listed", programrun::kLimitMs, mark))
      << Log().substr(mark);
  // The pane's subscription hears the order's reports too: they are not told
  // again as reports of no kind (交易通知 委託成功 0 張).
  EXPECT_EQ(Log().find("ShowActWarnning show msn!! - 0054321,2303.TW,,0", mark), std::string::npos)
      << Log().substr(mark);
}

namespace {

// demo2 with the match report bar shown and its account kept in the
// registry from an earlier run (the broker id of the simulated routing).
class MatchReportBarFillRunTest : public TradeFillRunTest {
 protected:
  MatchReportBarFillRunTest() : TradeFillRunTest({"demo2", "demo5678", "B223456789", "second1.pfx"}) {}
  void SetUp() override {
    TradeFillRunTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CRegConfig reg;
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, "Software\\Zeph\\peloWend\\PELOWEND\\1"));
    reg.Save("Setting", "ShowMatchReporBar", 1);
    reg.Save("Setting", "BID", "SIMS");
    reg.Save("Setting", "Accounts", "SIMS0054321");
    reg.Save("Setting", "MatchRows", 4);
  }
};

}  // namespace

TEST_F(MatchReportBarFillRunTest, AFillOfTheKeptAccountReachesTheBarAfterTheTradeLogin) {
  const std::string price = LimitUp("2303.TW");
  ASSERT_FALSE(price.empty());
  const Shown main = StartLoggedIn();
  ASSERT_NE(main.id, 0u) << "the main window after the data login\n" << Log();
  TradeLogIn(main);
  if (HasFatalFailure()) return;
  const size_t mark = Log().size();
  Buy(main, "2303", price);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitForLog("CMatchReportBarWnd - 1 executions of 9A95 0054321 listed", programrun::kLimitMs, mark))
      << Log().substr(mark);
  EXPECT_EQ(Log().find("CMatchReportBarWnd::AddNotify:!IsMyID, ID=9A95", mark), std::string::npos)
      << Log().substr(mark);
}
