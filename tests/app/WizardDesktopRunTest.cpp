// The new-window wizard through the program's start-up on the desktop back
// end: 檔案 → 新增版面..., Alt+I to the chooser's window kinds, the first
// kind (個股走勢) taken with Return, and 完成(K) on the wizard's first page
// make the new page's pane that kind; Cancel on the wizard leaves the page
// as it was.
#include <signal.h>

#include <string>

#include "DesktopRun.h"

namespace {

class WizardDesktopRunTest : public DesktopRunTest {
 protected:
  void SetUp() override {
    DesktopRunTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"demo", "demo1234"}), 0);
  }
  void AltKey(KeySym sym) {
    const KeyCode alt = XKeysymToKeycode(m_dpy, XK_Alt_L);
    XTestFakeKeyEvent(m_dpy, alt, True, CurrentTime);
    Key(sym);
    XTestFakeKeyEvent(m_dpy, alt, False, CurrentTime);
    XSync(m_dpy, False);
    usleep(100000);
  }
  // 檔案 → 新增版面... and the chooser on its window kinds: the program starts
  // it on the system layouts, Alt+I steps to the next source, and it reopens
  // on the source last used.
  void OpenKindChooser(bool bStepSource) {
    const int popups = ShownCount(true, "");
    Click(m_main.x + 28, m_main.y + 36);  // 檔案
    WaitUntil([&] { return ShownCount(true, "") > popups; }, 10000);
    usleep(300000);
    Key(XK_Down);  // 新增版面...
    Key(XK_Return);
    const char* title = "\xe6\x96\xb0\xe5\xa2\x9e\xe9\xa0\x81\xe9\x9d\xa2";  // 新增頁面
    WaitUntil([&] { return ShownCount(false, title) > 0; }, 30000);
    ASSERT_GT(ShownCount(false, title), 0) << "no chooser";
    usleep(500000);
    if (!bStepSource) return;
    AltKey(XK_i);
    usleep(500000);
  }

  Shown m_main;
};

}  // namespace

TEST_F(WizardDesktopRunTest, TheChoosersWindowKindOpensTheWizardAndFinishMakesThePane) {
  ASSERT_NO_FATAL_FAILURE(StartInImage());
  ASSERT_TRUE(WaitForLog("KorrLogin: user demo logged in", 120000)) << Log();
  for (const long end = programrun::NowMs() + 30000; !m_main.found && programrun::NowMs() < end; usleep(100000))
    m_main = Find(DefaultRootWindow(m_dpy), 3);
  ASSERT_TRUE(m_main.found);
  usleep(3000000);  // the start page

  // Cancel on the wizard: no pane changes its kind.
  size_t from = Log().size();
  ASSERT_NO_FATAL_FAILURE(OpenKindChooser(true));
  Key(XK_Return);  // 確定 on 個股走勢, the first kind
  usleep(3000000);
  Key(XK_Escape);
  usleep(1500000);
  EXPECT_EQ(Log().find("CPaneFrame::SetActiveMode - 1", from), std::string::npos) << Log().substr(from);

  from = Log().size();
  ASSERT_NO_FATAL_FAILURE(OpenKindChooser(false));
  Key(XK_Return);
  usleep(3000000);
  AltKey(XK_k);  // 完成(K)
  EXPECT_TRUE(WaitForLog("CPaneFrame::SetActiveMode - 1", 30000, from)) << Log().substr(from);
  kill(m_pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(m_pid, 30000), 0);
  m_pid = -1;
}
