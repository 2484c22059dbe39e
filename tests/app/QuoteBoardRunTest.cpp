// The quote board through the program's start-up: the shipped board page,
// with the message column and the Taiwan alerts chosen, shows its rows and
// marks a row's message cell when the simulated market raises an alert; on
// the desktop back end 檔案 → 列印... prints the board's rows to a PDF, and
// the board's settings sheet applies its second tab with OK, not with Cancel.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FileText.h"
#include "PageSet.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "ScenarioUniverse.h"
#include "ShippedPage.h"
#include "sim/ClockSetting.h"
#include "sim/Market.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include "DesktopRun.h"
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

class QuoteBoardRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("Qu0te-board");
  }

  static int64_t RealNowMs() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  }

  static int Seconds(int hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }
  static int HhMmSs(int seconds) { return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60; }

  // The groups a board may list, 權值股 first, then the industries: the
  // simulated market's alerts change with the day, and on some days none of
  // 權值股's fifty stocks has one of the lists the board shows.
  static std::vector<std::string> BoardGroups() {
    std::vector<std::string> ids{"LumoSYSLIST1"};
    if (auto u = zephtest::InstallUniverse())
      for (const sim::SymbolGroup& g : u->Groups())
        if (g.category == 12 && !g.members.empty()) ids.push_back(g.id);
    return ids;
  }

  static size_t MembersOf(const std::string& group) {
    auto u = zephtest::InstallUniverse();
    if (!u) return 0;
    for (const sim::SymbolGroup& g : u->Groups())
      if (g.id == group) return g.members.size();
    return 0;
  }

  // Fewer rows than the board shows on its first page at the program's size.
  static constexpr long kRowsInView = 12;

  // The day (its number) a session clock starting at `start` runs.
  static int64_t DayOf(const sim::Universe& u, int start, int64_t nowMs) {
    const int off = u.Exchanges().empty() ? 480 : u.Exchanges().front().utcOffsetMinutes;
    return (sim::SessionStartMs(u.GetCalendar(), off, start, nowMs) + off * 60000LL) / 86400000LL;
  }

  // An alert, from 09:05 on, of Taiwan's first five lists on a member of the
  // first of the groups that has one, that a session clock started three
  // market minutes before it runs on the alert's own day: the market the
  // program will run, made here over the same scenario and day. A start that
  // has not come yet today runs on the trading day before, so both days are
  // looked at: today's (from 09:05) and the day before's (from 13:20). Its
  // time of day (0 without one) and its group.
  static int FirstAlertOn(const std::vector<std::string>& groups, std::string* group, std::string* symbol) {
    auto u = zephtest::InstallUniverse();
    if (!u) return 0;
    const int64_t now = RealNowMs();
    const int off = u->Exchanges().empty() ? 480 : u->Exchanges().front().utcOffsetMinutes;
    struct Day {
      int64_t day = 0;
      std::vector<sim::Alert> alerts;  // from 09:05, in time order
    };
    std::vector<Day> days;
    for (int start : {90500, 132000}) {
      Day d;
      d.day = DayOf(*u, start, now);
      sim::Market market(u);
      sim::ClockSetting setting;
      setting.mode = sim::ClockSetting::Mode::Session;
      setting.start = start;
      const int64_t at = sim::ApplyClockSetting(market, setting, now);
      const int64_t from = at - (Seconds(start) - Seconds(90500)) * 1000LL;
      market.GetClock().SetStepped(at + 4 * 3600 * 1000LL);
      market.Step();
      for (const sim::Alert& a : market.GetAlerts())
        if (a.timeMs >= from) d.alerts.push_back(a);
      std::stable_sort(d.alerts.begin(), d.alerts.end(),
                       [](const sim::Alert& a, const sim::Alert& b) { return a.timeMs < b.timeMs; });
      days.push_back(std::move(d));
    }
    for (const std::string& id : groups) {
      const auto g = std::find_if(u->Groups().begin(), u->Groups().end(),
                                  [&](const sim::SymbolGroup& x) { return x.id == id; });
      if (g == u->Groups().end()) continue;
      for (const Day& d : days)
        for (const sim::Alert& a : d.alerts) {
          if (a.symbol < 0 || static_cast<size_t>(a.symbol) >= u->Symbols().size()) continue;
          const sim::Symbol& s = u->Symbols()[static_cast<size_t>(a.symbol)];
          if (s.exchange != "TW") continue;  // lists 1 to 5 are Taiwan's kinds 1 to 5
          if (static_cast<int>(a.code) > 5) continue;  // the big trades and new highs and lows are other lists'
          // A row the board's first page shows: marks are made on the rows in view.
          const auto member = std::find(g->members.begin(), g->members.end(), s.id);
          if (member == g->members.end() || member - g->members.begin() >= kRowsInView) continue;
          const int when = sim::Clock::LocalTime(a.timeMs, off);
          if (DayOf(*u, HhMmSs(Seconds(when) - 180), now) != d.day) continue;
          *group = id;
          *symbol = s.id;
          return when;
        }
    }
    return 0;
  }

  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      programrun::Wait(m_pid);
    }
  }

  // The shipped board page with the board's settings replaced where the
  // edit names them, written by the page set itself (its check sum).
  std::string WriteBoardPage(const std::string& boardAttrs) {
    return programrun::WriteShippedPage(m_image, WindowsImagePath(), "QuoteBoard.zep",
                                        {{"<Mode Index=\"4\" Init=\"1\" ListID=\"2,G03240\"",
                                          "<Mode Index=\"4\" Init=\"1\" " + boardAttrs}},
                                        "Board.zep");
  }

  pid_t m_pid = -1;
};

}  // namespace

TEST_F(QuoteBoardRunTest, TheBoardShowsItsRowsAndAnAlertMarksARowsMessageCell) {
  // The session starts three market minutes before the first alert on one of
  // the group's stocks (權值股's fifty, unless none has one that day), at four
  // times the pace.
  std::string group, alerted;
  const int when = FirstAlertOn(BoardGroups(), &group, &alerted);
  ASSERT_GT(when, 0) << "no alert on any group's stocks today";
  const size_t members = MembersOf(group);
  const int start = Seconds(when) - 180;
  char clock[160];
  std::snprintf(clock, sizeof clock,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Clock mode=\"session\" start=\"%02d:%02d:%02d\" "
                "speed=\"4\"/>\n",
                start / 3600, start / 60 % 60, start % 60);
  std::ofstream(m_image + "/Sim/Clock.xml", std::ios::binary | std::ios::trunc) << clock;
  // The group, the message column, Taiwan's first five alerts.
  const std::string address = WriteBoardPage(
      "ListID=\"2," + group + "\" ShowMessageField=\"1\" "
      "CheckedAlertID=\"AL000001.TW,AL000002.TW,AL000003.TW,AL000004.TW,AL000005.TW\"");
  ASSERT_FALSE(address.empty());
  SetTab0StartPage(address);
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  // Each load holds the group's rows; one made before the pane has its size
  // loads none of them, and the load at the first size must follow.
  const std::string rows = "CQuotePaneWnd::InitQuoteBuf - list 2," + group + ": ";
  for (size_t from = 0;;) {
    ASSERT_TRUE(WaitForLog(rows, programrun::kLimitMs, from)) << "the window's rows are never loaded\n" << Log();
    const std::string log = Log();
    const size_t at = log.find(rows, from) + rows.size();
    const size_t end = log.find('\n', at);
    if (end == std::string::npos) {  // the entry is still being written
      usleep(20000);
      continue;
    }
    const size_t loaded = log.find("rows, ", at);
    ASSERT_LT(loaded, end) << log.substr(at, end - at);
    EXPECT_EQ(static_cast<size_t>(std::atoi(log.c_str() + at)), members) << log.substr(at, 40);
    if (std::atoi(log.c_str() + loaded + 6) > 0) break;
    from = end;
  }
  // The mark names the row's symbol and the alert's text in the cell.
  const std::string mark = "CQuotePaneWnd - alert mark on row ";
  ASSERT_TRUE(WaitForLog(mark, programrun::kLimitMs)) << Log();
  const std::string log = Log();
  const size_t at = log.find(mark) + mark.size();
  const std::string entry = log.substr(at, log.find('\n', at) - at);
  EXPECT_EQ(entry.find(": " + alerted + " "), entry.find(": ")) << entry;
  EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos);
}

// ---- printing and the pane menu on the desktop back end

namespace {

// A point on the shipped board's rows, right of the name column (one tile
// across), from the frame's corner.
constexpr int kPriceCellX = 420;
constexpr int kPriceCellY = 320;

class QuoteBoardPrintRunTest : public DesktopRunTest {
 protected:
  void SetUp() override {
    DesktopRunTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RememberUser("Qu0te-print");
    SetTab0StartPage("page://[PELO.RCFILE]\\QuoteBoard.zep");
  }

  // The main frame's top-left corner on the screen (its title is its own):
  // the named window, below a window manager's frame when there is one.
  bool FrameOrigin(int* x, int* y) { return FindNamed(DefaultRootWindow(m_dpy), 2, x, y); }
  // The corner of the window that has the keyboard focus (an open dialog's).
  bool FocusOrigin(int* x, int* y, int* w = nullptr, int* h = nullptr) {
    Window focus = 0, child = 0;
    int revert = 0;
    XGetInputFocus(m_dpy, &focus, &revert);
    if (focus == 0 || focus == PointerRoot) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(m_dpy, focus, &a)) return false;
    if (w) *w = a.width;
    if (h) *h = a.height;
    return XTranslateCoordinates(m_dpy, focus, DefaultRootWindow(m_dpy), 0, 0, x, y, &child) != 0;
  }
  bool FindNamed(Window w, int depth, int* x, int* y, const char* title = "peloWend", int minWidth = 600) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (depth == 0 || !XQueryTree(m_dpy, w, &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned i = n; i-- > 0 && !found;) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(m_dpy, children[i], &a) || a.map_state != IsViewable || a.width < minWidth) continue;
      XTextProperty name{};
      if (XGetWMName(m_dpy, children[i], &name) && name.value) {
        found = std::string(reinterpret_cast<const char*>(name.value)).find(title) != std::string::npos;
        XFree(name.value);
      }
      Window child = 0;
      if (found) found = XTranslateCoordinates(m_dpy, children[i], root, 0, 0, x, y, &child) != 0;
      else found = FindNamed(children[i], depth - 1, x, y, title, minWidth);
    }
    if (children) XFree(children);
    return found;
  }
  // The program on the shipped board, its first paint done; the frame's corner.
  void StartOnTheBoard(int* x, int* y) {
    std::filesystem::create_directories(m_dir.file("home/config"));
    m_pid = programrun::Start(m_image, {});
    ASSERT_GT(m_pid, 0);
    ASSERT_TRUE(WaitForLog("CQuotePaneWnd::InitQuoteBuf - list 2,G03240: ", programrun::kLimitMs)) << Log();
    usleep(2000000);  // the page's first paint
    ASSERT_TRUE(FrameOrigin(x, y));
  }
  void RightClick(int x, int y) {
    XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(m_dpy, 3, True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, 3, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(100000);
  }
  // The screen's 9 x 9 pixels around a point.
  std::vector<unsigned long> Pixels(int cx, int cy) {
    std::vector<unsigned long> v;
    XImage* im = XGetImage(m_dpy, DefaultRootWindow(m_dpy), cx - 4, cy - 4, 9, 9, AllPlanes, ZPixmap);
    if (!im) return v;
    for (int j = 0; j < 9; j++)
      for (int i = 0; i < 9; i++) v.push_back(XGetPixel(im, i, j));
    XDestroyImage(im);
    return v;
  }
};

}  // namespace

// 檔案 → 列印... on the shipped board page, the desktop's file printer: the
// page's picture draws the board's rows into the PDF.
TEST_F(QuoteBoardPrintRunTest, FilePrintDrawsTheBoardsRowsIntoThePdf) {
  ASSERT_NO_FATAL_FAILURE(StartInImage());
  ASSERT_TRUE(WaitForLog("CQuotePaneWnd::InitQuoteBuf - list 2,G03240: ", programrun::kLimitMs)) << Log();
  usleep(2000000);  // the page's first paint
  int x = 0, y = 0;
  ASSERT_TRUE(FrameOrigin(&x, &y));
  const size_t mark = Log().size();
  PrintToFile(x, y);
  const std::string line = "CQuotePaneWnd::DrawToDC - ";
  ASSERT_TRUE(WaitForLog(line, programrun::kLimitMs, mark)) << Log().substr(mark);
  const std::string log = Log();
  const size_t at = log.find(line, mark) + line.size();
  EXPECT_GT(std::atoi(log.c_str() + at), 10) << "the board's rows: " << log.substr(at, 40);
  const std::string text = FinishedPdf();
  ASSERT_FALSE(text.empty()) << "the PDF was not finished";
  EXPECT_NE(text.find("/Type /Page"), std::string::npos) << "a page printed";
}

// A close asked by signal while the desktop's print dialog is open: the
// dialog ends as cancelled and the program closes, not waiting behind it.
TEST_F(QuoteBoardPrintRunTest, ASignalClosesTheProgramBehindAnOpenPrintDialog) {
  ASSERT_NO_FATAL_FAILURE(StartInImage());
  ASSERT_TRUE(WaitForLog("CQuotePaneWnd::InitQuoteBuf - list 2,G03240: ", programrun::kLimitMs)) << Log();
  int x = 0, y = 0;
  ASSERT_TRUE(FrameOrigin(&x, &y));
  ASSERT_TRUE(OpenPrintDialog(x, y)) << "no print dialog";
  ASSERT_EQ(kill(m_pid, SIGTERM), 0);
  EXPECT_EQ(programrun::Wait(m_pid), 0) << "the program did not close: " << Log().substr(Log().size() > 3000 ? Log().size() - 3000 : 0);
  m_pid = -1;
}

// A right click on a row's price cells opens the pane menu; its first entry,
// 顯示標題列, switches the board's title bar and marks the page's settings
// changed, so the page keeps them.
TEST_F(QuoteBoardPrintRunTest, PaneMenuTitleBarCommandMarksThePageChanged) {
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(StartOnTheBoard(&x, &y));
  const std::string changed = "CQuotePaneWnd - the page's settings changed";
  ASSERT_EQ(Log().find(changed), std::string::npos);
  const size_t mark = Log().size();
  RightClick(x + kPriceCellX, y + kPriceCellY);
  usleep(1000000);
  Key(XK_Down);  // 顯示標題列
  Key(XK_Return);
  EXPECT_TRUE(WaitForLog(changed, programrun::kLimitMs, mark)) << Log().substr(mark);
}

// Right click → 設定... opens the board's sheet (the menu's last entry) with
// the list button focused, so the sheet is driven by clicks at its own
// layout's places, from the corner of the window holding the focus.
namespace {
constexpr int kSecondTab[2] = {95, 40};
constexpr int kMessageBox[2] = {41, 552};  // 1184, 顯示訊息欄
constexpr int kListedGroup[2] = {62, 147};  // 上市類股 among the groups offered
constexpr int kAddGroup[2] = {304, 151};
constexpr int kOkButton[2] = {446, 624};
constexpr int kCancelButton[2] = {554, 624};
}  // namespace

TEST_F(QuoteBoardPrintRunTest, TheSheetsSecondTabAppliesWithOkAndNotWithCancel) {
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(StartOnTheBoard(&x, &y));
  // The sheet opened on its second tab: its corner.
  auto openSecondTab = [&](int* sx, int* sy) {
    RightClick(x + kPriceCellX, y + kPriceCellY);
    usleep(1000000);
    Key(XK_Up);  // from the bottom: 設定...
    Key(XK_Return);
    const long end = programrun::NowMs() + 10000;
    int w = 0, h = 0;
    while (!(FocusOrigin(sx, sy, &w, &h) && w > 400 && w < 900 && h > 400 && h < 900) && programrun::NowMs() < end)
      usleep(100000);
    if (!(w > 400 && w < 900)) return false;
    usleep(500000);
    Click(*sx + kSecondTab[0], *sy + kSecondTab[1]);
    usleep(500000);
    return true;
  };
  const std::string changed = "CQuotePaneWnd - the page's settings changed";
  const std::string shown = "CQuotePaneWnd - the message column shown";
  // The box's pixels once two reads agree (the sheet has painted), or once
  // they answer the wish, whichever the step needs; a loaded machine paints late.
  auto boxPixels = [&](int sx, int sy, const std::function<bool(const std::vector<unsigned long>&)>& wish) {
    const long end = programrun::NowMs() + 8000;
    std::vector<unsigned long> last = Pixels(sx + kMessageBox[0], sy + kMessageBox[1]);
    while (programrun::NowMs() < end) {
      usleep(200000);
      std::vector<unsigned long> now = Pixels(sx + kMessageBox[0], sy + kMessageBox[1]);
      if (now == last && !now.empty() && (!wish || wish(now))) return now;
      last = now;
    }
    return last;
  };
  auto is = [](const std::vector<unsigned long>& want) {
    return [want](const std::vector<unsigned long>& v) { return v == want; };
  };
  auto isNot = [](const std::vector<unsigned long>& want) {
    return [want](const std::vector<unsigned long>& v) { return v != want; };
  };

  // Cancel: the tick stays in the sheet.
  int sx = 0, sy = 0;
  ASSERT_TRUE(openSecondTab(&sx, &sy)) << "the sheet did not open";
  const std::vector<unsigned long> unticked = boxPixels(sx, sy, nullptr);
  Click(sx + kMessageBox[0], sy + kMessageBox[1]);
  EXPECT_NE(boxPixels(sx, sy, isNot(unticked)), unticked) << "the box took the tick";
  size_t mark = Log().size();
  Click(sx + kCancelButton[0], sy + kCancelButton[1]);
  usleep(1500000);
  EXPECT_EQ(Log().find(changed, mark), std::string::npos) << "Cancel changed the board";

  // OK: the board shows the message column and the page is changed.
  ASSERT_TRUE(openSecondTab(&sx, &sy));
  EXPECT_EQ(boxPixels(sx, sy, is(unticked)), unticked) << "the cancelled tick is gone";
  Click(sx + kListedGroup[0], sy + kListedGroup[1]);
  Click(sx + kAddGroup[0], sy + kAddGroup[1]);
  Click(sx + kMessageBox[0], sy + kMessageBox[1]);
  const std::vector<unsigned long> ticked = boxPixels(sx, sy, isNot(unticked));
  mark = Log().size();
  Click(sx + kOkButton[0], sy + kOkButton[1]);
  EXPECT_TRUE(WaitForLog(changed, programrun::kLimitMs, mark)) << Log().substr(mark);
  EXPECT_TRUE(WaitForLog(shown, programrun::kLimitMs, mark)) << Log().substr(mark);

  // Reopened, the sheet shows the board's new settings.
  ASSERT_TRUE(openSecondTab(&sx, &sy));
  EXPECT_EQ(boxPixels(sx, sy, is(ticked)), ticked) << "the tick holds";
  Click(sx + kCancelButton[0], sy + kCancelButton[1]);
}
