// 帳務 → 成交回報 (module 8) on the desktop back end through the program's
// start-up: the demo user's remembered login, the verification panel filled
// in with 0012345 and its routing password, the morning's fills reported,
// and '-' stepping through the five display types back to the first; a
// column hidden from the header menu and the symbol a fill's link put in the
// focused tick pane are there again at the next start; 字型放大 on the user's
// toolbar steps the report's font size up.
#include <signal.h>
#include <windows.h>

#include <string>

#include "DesktopRun.h"

namespace {

// The first user toolbar holding 字型放大 (6105) with its caption, as the
// toolbar sheet (檢視 → 自訂工具列...) keeps the user's choice for the first
// main frame (index 1).
ZEPH_CHILD_ROUTINE(SeedFontButtonBar) {
  HKEY key = NULL;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Zeph\\peloWend\\PELOWEND\\1\\CustomBar0", 0, NULL, 0,
                      KEY_WRITE, NULL, &key, NULL) != ERROR_SUCCESS)
    return 3;
  const char ids[] = "6105";
  const DWORD caption = 1;
  RegSetValueExA(key, "Data", 0, REG_SZ, reinterpret_cast<const BYTE*>(ids), sizeof ids);
  RegSetValueExA(key, "TextOpt", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&caption), sizeof caption);
  RegCloseKey(key);
  return 0;
}

class ReportMatchDesktopRunTest : public DesktopRunTest {
 protected:
  void SetUp() override {
    DesktopRunTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The broker's scripted morning brings 0012345 its fills.
    std::ofstream(m_image + "/zeph.ini", std::ios::binary | std::ios::app) << "[Trade]\nBrokerScript=1\n";
    ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"demo", "demo1234"}), 0);
    SetTab0StartPage("module://8");
  }
  // The program on the verification panel of the start page's view, this
  // start's lines only (a restart appends to the same log): the frame painted
  // at its place, the main frame found, and the panel's caret in its field.
  void StartOnPanel(const std::string& view = "CReportView") {
    const size_t from = Log().size();
    ASSERT_NO_FATAL_FAILURE(StartInImage());
    ASSERT_TRUE(WaitForLog(view + "::OnInitialUpdate - the verification panel", programrun::kLimitMs, from)) << Log();
    ASSERT_TRUE(WaitForLog("CFrameMgr - the start after the first paint is done", programrun::kLimitMs, from)) << Log();
    for (const long end = programrun::NowMs() + 30000; !m_main.found && programrun::NowMs() < end; usleep(100000))
      m_main = Find(DefaultRootWindow(m_dpy), 3);
    ASSERT_TRUE(m_main.found);
    ASSERT_TRUE(WaitForLog("CLoginChPanel - the caret in field ", programrun::kLimitMs, from)) << Log().substr(from);
  }
  void Type(const char* text) {
    for (const char* p = text; *p; ++p) Key(static_cast<KeySym>(*p));
  }
  // The panel at the view's top-left corner, under the menu and the tool rows:
  // account, password, 送出.
  void Verify(const char* account, const char* password) {
    Click(m_main.x + 163, m_main.y + m_dy + 170);
    Type(account);
    Click(m_main.x + 163, m_main.y + m_dy + 200);
    Type(password);
    Click(m_main.x + 42, m_main.y + m_dy + 229);
  }

  // The morning's first fills shown, the keys going to the report (a click on
  // its rows, clear of the symbol links).
  void ShowReport() {
    Verify("0012345", "demo1234");
    ASSERT_TRUE(WaitForLog("CReportMatchWnd - 9A95 0012345: ", programrun::kLimitMs)) << Log();
    Click(m_main.x + m_main.width * 3 / 5, m_main.y + m_dy + 260);
  }
  void Stop() {
    kill(m_pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(m_pid), 0);
    m_pid = -1;
    m_main = Shown();
  }

  Shown m_main;
  int m_dy = 0;  // the rows a user toolbar adds above the page
};

TEST_F(ReportMatchDesktopRunTest, TheMinusKeyStepsThroughTheFiveDisplayTypes) {
  ASSERT_NO_FATAL_FAILURE(StartOnPanel());
  ASSERT_NO_FATAL_FAILURE(ShowReport());
  size_t from = Log().size();
  for (int type : {2, 3, 4, 5, 0}) {
    Key(XK_minus);
    const std::string line = "CReportMatchWnd::NextReportKind - display type " + std::to_string(type);
    ASSERT_TRUE(WaitForLog(line, programrun::kLimitMs, from)) << "display type " << type << "\n" << Log().substr(from);
    from = Log().find(line, from) + line.size();
  }
}

TEST_F(ReportMatchDesktopRunTest, AHiddenColumnAndTheFocusedPanesSymbolStayOverARestart) {
  ASSERT_NO_FATAL_FAILURE(StartOnPanel());
  ASSERT_NO_FATAL_FAILURE(ShowReport());
  size_t from = Log().size();
  // The first row's symbol link: the focused pane shows it.
  Click(m_main.x + m_main.width * 185 / 1000, m_main.y + 251);
  const std::string shows = "CReportViewBase::OnSetSymbol - pane ";
  ASSERT_TRUE(WaitForLog(shows, programrun::kLimitMs, from)) << Log().substr(from);
  std::string log = Log();
  const size_t q = log.find('\'', log.find(shows, from));
  const std::string symbol = log.substr(q + 1, log.find('\'', q + 1) - q - 1);
  ASSERT_FALSE(symbol.empty());
  // The header's menu (on 類別): past 全部 and the separator, the first column off.
  XTestFakeMotionEvent(m_dpy, -1, m_main.x + m_main.width * 27 / 100, m_main.y + 218, CurrentTime);
  XTestFakeButtonEvent(m_dpy, 3, True, CurrentTime);
  XTestFakeButtonEvent(m_dpy, 3, False, CurrentTime);
  XSync(m_dpy, False);
  // The menu's loop runs from its showing on and takes the keys queued to it.
  WaitUntil([&] { return ShownCount(true, "") > 0; }, programrun::kLimitMs);
  Key(XK_Down);
  Key(XK_Down);
  Key(XK_Return);
  ASSERT_TRUE(WaitForLog("CReportMatchWnd::OnHeaderMenu - hidden columns: 0", programrun::kLimitMs, from)) << Log().substr(from);
  Stop();

  from = Log().size();
  ASSERT_NO_FATAL_FAILURE(StartOnPanel());
  // The panes' symbols as this start read them.
  log = Log();
  const size_t init = log.rfind("CReportViewBase::InitView - pane symbols ");
  ASSERT_NE(init, std::string::npos) << log.substr(from);
  const std::string line = log.substr(init, log.find('\n', init) - init);
  EXPECT_NE(line.find("'" + symbol + "'"), std::string::npos) << "the focused pane's symbol " << symbol << ": " << line;
  ASSERT_NO_FATAL_FAILURE(ShowReport());
  EXPECT_TRUE(WaitForLog("CReportMatchWnd::BuildReport - display type 0, hidden columns: 0", programrun::kLimitMs, from))
      << Log().substr(from);
}

// 字型放大 on the user's toolbar reaches the report: each press steps its font
// size up.
TEST_F(ReportMatchDesktopRunTest, TheUsersFontButtonEnlargesTheReport) {
  ASSERT_EQ(zephtest::RunChild("SeedFontButtonBar", {}), 0);
  m_dy = 26;  // the toolbar's own row, under the tool rows
  ASSERT_NO_FATAL_FAILURE(StartOnPanel());
  ASSERT_NO_FATAL_FAILURE(ShowReport());
  const std::string step = "CReportViewBase::FontCommand - 6105: font size ";
  int sizes[2] = {0, 0};
  size_t from = Log().size();
  int presses = 0;
  for (int& size : sizes) {
    // 字型放大, alone on its row: the bar takes a press on the button the mouse
    // is over, and the server hands the move over before the press. Each press
    // lands a few pixels from the last, else the two would be a double click.
    // A press the report's view is not yet there to take (a busy machine
    // builds it late) steps nothing: the button is pressed again. A press
    // that was only slow steps the size once more, which the test allows.
    bool stepped = false;
    for (const long end = programrun::NowMs() + 30000; !stepped && programrun::NowMs() < end;) {
      const int x = m_main.x + 43 + 6 * (presses++ % 2);
      XTestFakeMotionEvent(m_dpy, -1, x, m_main.y + 114, CurrentTime);
      XSync(m_dpy, False);
      Click(x, m_main.y + 114);
      stepped = WaitForLog(step, 5000, from);
    }
    ASSERT_TRUE(stepped) << Log().substr(from);
    const std::string log = Log();
    const size_t at = log.find(step, from) + step.size();
    size = std::atoi(log.c_str() + at);
    from = at;
  }
  EXPECT_GT(sizes[0], 0);
  EXPECT_GT(sizes[1], sizes[0]);
}

}  // namespace

// 帳務 → 交易明細 (module 13) verified with 0012345's routing password shows
// the routing server's statement without any trade login: its ready notice
// comes over the order-routing message servers of the data login.
TEST_F(ReportMatchDesktopRunTest, TheStatementIsShownAfterTheRoutingPasswordWithoutATradeLogin) {
  SetTab0StartPage("module://13");
  ASSERT_NO_FATAL_FAILURE(StartOnPanel("CReportTransQuery"));
  const size_t from = Log().size();
  Verify("0012345", "demo1234");
  EXPECT_TRUE(WaitForLog("CReportQueryTransWnd - 0012345: the statement, ", programrun::kLimitMs, from)) << Log().substr(from);
  EXPECT_EQ(Log().find("QuillMsgConnect SIMSMSG"), std::string::npos) << "no trade login's message connection";
}
