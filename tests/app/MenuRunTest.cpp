// Menus through the program's start-up on the desktop back end, typed as a
// user types them once the quote link is up: 工具 → 歷史資料下載排程...
// (Alt+T, H) opens the schedule window on the exchanges, symbol types and
// groups of the shipped configuration; 報價 → 匯率表 (a click on 報價, then its
// last item) opens the FX rate table on the shipped currencies; on the board
// page the toolbar's list boxes give the board 即時排行 → 成交量排行.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "ProgramRun.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include "DesktopRun.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

class MenuRunTest : public DesktopRunTest {
 protected:
  void SetUp() override {
    DesktopRunTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML"});
    RememberUser("M3nu-run");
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
  // The program logged in with its quote link up (the scheduler loads the
  // schedule then), the pointer over the frame that takes the keys.
  void StartLinked(const std::string& startPage = std::string()) {
    if (!startPage.empty()) SetTab0StartPage(startPage);
    ASSERT_NO_FATAL_FAILURE(StartInImage());
    ASSERT_TRUE(WaitForLog("## RT Connect: 100 ##", programrun::kLimitMs)) << Log();
    usleep(2000000);  // the start page's first paint
    const Screen* screen = DefaultScreenOfDisplay(m_dpy);
    XTestFakeMotionEvent(m_dpy, -1, WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2, CurrentTime);
    XSync(m_dpy, False);
    usleep(300000);
  }
  // The line that begins with `head` once `keys` typed it; a busy desktop may
  // map the frame late: the keys again, menus closed first. Empty when none came.
  std::string TypeUntilLogged(const std::function<void()>& keys, const std::string& head) {
    const size_t mark = Log().size();
    bool logged = false;
    for (int attempt = 0; attempt < 3 && !logged; attempt++) {
      if (attempt > 0) {
        Key(XK_Escape);
        Key(XK_Escape);
      }
      keys();
      logged = WaitForLog(head, programrun::kLimitMs, mark);
    }
    if (!logged) return {};
    const std::string log = Log().substr(mark);
    const size_t at = log.find(head);
    return log.substr(at, log.find('\n', at) - at);
  }
};

TEST_F(MenuRunTest, TheToolsMenuShowsTheConfiguredExchangesAndGroups) {
  ASSERT_NO_FATAL_FAILURE(StartLinked());
  const std::string line = TypeUntilLogged(
      [this] {
        AltKey(XK_t);  // 工具(T)
        usleep(700000);
        Key(XK_h);  // 歷史資料下載排程(H)...
      },
      "CHistScheduleDlg - shown: ");
  ASSERT_FALSE(line.empty()) << Log();
  // The shipped HistData: the listed market's stocks and indexes, the
  // futures; the first type's one group listed.
  EXPECT_NE(line.find("台灣股市: 上市股票, 指數; 台灣期貨: 期貨 | 股票日週月線"), std::string::npos) << line;
}

TEST_F(MenuRunTest, TheQuoteMenusLastItemOpensTheFXTableOnTheShippedCurrencies) {
  ASSERT_NO_FATAL_FAILURE(StartLinked());
  const std::string line = TypeUntilLogged(
      [this] {
        Click(72, 36);  // 報價 on the menu bar (no mnemonic) of the frame filling the screen
        usleep(700000);
        Key(XK_Up);  // round to its last item: 匯率表 [08]
        Key(XK_Return);
      },
      "CFXTableWnd::LoadCurrencies - ");
  ASSERT_FALSE(line.empty()) << Log();
  EXPECT_NE(line.find("6 currencies: USDTWD.TW,JPYTWD.TW,EURTWD.TW,CNYTWD.TW,HKDTWD.TW,TWDKRW.TW"), std::string::npos)
      << line;
}

// The toolbar's boxes lie where the frame filling the screen puts them: box 1
// at 148, its fifth row (即時排行) at 158, the apply button (5005) at 283.
TEST_F(MenuRunTest, TheListBoxesGiveTheBoardTheVolumeRanking) {
  ASSERT_NO_FATAL_FAILURE(StartLinked("page://[PELO.RCFILE]\\QuoteBoard.zep"));
  const std::string line = TypeUntilLogged(
      [this] {
        const Screen* screen = DefaultScreenOfDisplay(m_dpy);
        Click(WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2);  // the board becomes the active pane
        usleep(700000);
        Click(148, 66);  // box 1
        usleep(900000);
        Click(70, 158);  // 即時排行: box 2 takes its first group, 成交量排行
        usleep(900000);
        Click(283, 66);  // apply
      },
      "CQuotePaneWnd::InitQuoteBuf - list 3,RK,RK1: ");
  ASSERT_FALSE(line.empty()) << Log();
  EXPECT_NE(line.find(": 20 rows"), std::string::npos) << "the twenty ranked stocks: " << line;
}

}  // namespace
