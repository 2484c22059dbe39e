// The history download schedule through the program's start-up on the
// desktop back end: once the quote link is up, 工具 → 歷史資料下載排程...
// (Alt+T, H) opens the schedule window on the exchanges, symbol types and
// groups of the shipped configuration.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "ProgramRun.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include "DesktopRun.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

class HistScheduleRunTest : public DesktopRunTest {
 protected:
  void SetUp() override {
    DesktopRunTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML"});
    RememberUser("H1st-schedule");
  }
  // A key with Alt held, as a menu's mnemonic is typed.
  void AltKey(KeySym sym) {
    const KeyCode alt = XKeysymToKeycode(m_dpy, XK_Alt_L), key = XKeysymToKeycode(m_dpy, sym);
    XTestFakeKeyEvent(m_dpy, alt, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, key, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, key, False, CurrentTime);
    XTestFakeKeyEvent(m_dpy, alt, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(100000);
  }
};

TEST_F(HistScheduleRunTest, TheToolsMenuShowsTheConfiguredExchangesAndGroups) {
  ASSERT_NO_FATAL_FAILURE(StartInImage());
  // The quote link starts the scheduler, which loads the schedule.
  ASSERT_TRUE(WaitForLog("## RT Connect: 100 ##", 120000)) << Log();
  usleep(2000000);  // the start page's first paint
  // The keys go to the frame under the pointer: the middle of the screen.
  const Screen* screen = DefaultScreenOfDisplay(m_dpy);
  XTestFakeMotionEvent(m_dpy, -1, WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2, CurrentTime);
  XSync(m_dpy, False);
  usleep(300000);
  const size_t mark = Log().size();
  // A busy desktop may map the frame late: the keys again, menus closed first.
  bool shown = false;
  for (int attempt = 0; attempt < 3 && !shown; attempt++) {
    if (attempt > 0) {
      Key(XK_Escape);
      Key(XK_Escape);
    }
    AltKey(XK_t);  // 工具(T)
    usleep(700000);
    Key(XK_h);  // 歷史資料下載排程(H)...
    shown = WaitForLog("CHistScheduleDlg - shown: ", 15000, mark);
  }
  ASSERT_TRUE(shown) << Log().substr(mark);
  const std::string log = Log().substr(mark);
  const size_t at = log.find("CHistScheduleDlg - shown: ");
  const std::string line = log.substr(at, log.find('\n', at) - at);
  // The shipped HistData: the listed market's stocks and indexes, the
  // futures; the first type's one group listed.
  EXPECT_NE(line.find("台灣股市: 上市股票, 指數; 台灣期貨: 期貨 | 股票日週月線"), std::string::npos) << line;
}

}  // namespace
