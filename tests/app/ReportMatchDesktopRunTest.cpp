// 帳務 → 成交回報 (module 8) on the desktop back end through the program's
// start-up: the demo user's remembered login, the verification panel filled
// in with 0012345 and its routing password, the morning's fills reported,
// and '-' stepping through the five display types back to the first.
#include <string>

#include "DesktopRun.h"

namespace {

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
  // The program on the verification panel; the main frame found.
  void StartOnPanel() {
    ASSERT_NO_FATAL_FAILURE(StartInImage());
    ASSERT_TRUE(WaitForLog("CReportView::OnInitialUpdate - the verification panel", 120000)) << Log();
    for (const long end = programrun::NowMs() + 30000; !m_main.found && programrun::NowMs() < end; usleep(100000))
      m_main = Find(DefaultRootWindow(m_dpy), 3);
    ASSERT_TRUE(m_main.found);
    usleep(1500000);  // the panel's first paint
  }
  void Type(const char* text) {
    for (const char* p = text; *p; ++p) Key(static_cast<KeySym>(*p));
  }
  // The panel at the view's top-left corner, under the menu and the tool rows:
  // account, password, 送出.
  void Verify(const char* account, const char* password) {
    Click(m_main.x + 163, m_main.y + 170);
    Type(account);
    Click(m_main.x + 163, m_main.y + 200);
    Type(password);
    Click(m_main.x + 42, m_main.y + 229);
  }

  Shown m_main;
};

TEST_F(ReportMatchDesktopRunTest, TheMinusKeyStepsThroughTheFiveDisplayTypes) {
  ASSERT_NO_FATAL_FAILURE(StartOnPanel());
  Verify("0012345", "demo1234");
  ASSERT_TRUE(WaitForLog("CReportMatchWnd - 9A95 0012345: ", 60000)) << Log();
  // The keys go to the report: a click on its rows, clear of the symbol links.
  Click(m_main.x + m_main.width * 3 / 5, m_main.y + 260);
  size_t from = Log().size();
  for (int type : {2, 3, 4, 5, 0}) {
    Key(XK_minus);
    const std::string line = "CReportMatchWnd::NextReportKind - display type " + std::to_string(type);
    ASSERT_TRUE(WaitForLog(line, 30000, from)) << "display type " << type << "\n" << Log().substr(from);
    from = Log().find(line, from) + line.size();
  }
}

}  // namespace
