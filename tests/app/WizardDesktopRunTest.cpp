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
    // The menu's loop runs from its showing on and takes the keys queued to it.
    WaitUntil([&] { return ShownCount(true, "") > popups; }, programrun::kLimitMs);
    Key(XK_Down);  // 新增版面...
    Key(XK_Return);
    WaitUntil([&] { return ShownCount(false, kChooser) > 0 && DialogFocused(); }, programrun::kLimitMs);
    ASSERT_GT(ShownCount(false, kChooser), 0) << "no chooser";
    ASSERT_TRUE(DialogFocused()) << "the chooser has no keys";
    if (!bStepSource) return;
    AltKey(XK_i);  // its keys are queued in order: the next one finds the source changed
  }

  // How many viewable windows under the root are not menus.
  int TopLevels() {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(m_dpy, DefaultRootWindow(m_dpy), &root, &parent, &children, &n)) return 0;
    int count = 0;
    for (unsigned i = 0; i < n; i++) {
      XWindowAttributes a;
      if (XGetWindowAttributes(m_dpy, children[i], &a) && a.map_state == IsViewable && !a.override_redirect) count++;
    }
    if (children) XFree(children);
    return count;
  }
  // Whether the keys go to a window smaller than the main frame: a dialog.
  bool DialogFocused() {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(m_dpy, &w, &revert);
    if (w == 0 || w == PointerRoot) return false;
    for (;;) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned n = 0;
      if (!XQueryTree(m_dpy, w, &root, &parent, &children, &n)) return false;
      if (children) XFree(children);
      if (parent == root || parent == 0) break;
      w = parent;
    }
    XWindowAttributes a;
    return XGetWindowAttributes(m_dpy, w, &a) && a.map_state == IsViewable && a.width < m_main.width;
  }
  // 確定 on the chooser: it closes and the wizard shows in its place, with the keys.
  void OpenWizard(int nTopLevels) {
    Key(XK_Return);
    WaitUntil([&] { return ShownCount(false, kChooser) == 0 && TopLevels() > nTopLevels && DialogFocused(); }, programrun::kLimitMs);
    ASSERT_GT(TopLevels(), nTopLevels) << "no wizard";
    ASSERT_TRUE(DialogFocused()) << "the wizard has no keys";
  }

  static constexpr const char* kChooser = "\xe6\x96\xb0\xe5\xa2\x9e\xe9\xa0\x81\xe9\x9d\xa2";  // 新增頁面
  Shown m_main;
};

}  // namespace

TEST_F(WizardDesktopRunTest, TheChoosersWindowKindOpensTheWizardAndFinishMakesThePane) {
  ASSERT_NO_FATAL_FAILURE(StartInImage());
  ASSERT_TRUE(WaitForLog("KorrLogin: user demo logged in", programrun::kLimitMs)) << Log();
  for (const long end = programrun::NowMs() + 30000; !m_main.found && programrun::NowMs() < end; usleep(100000))
    m_main = Find(DefaultRootWindow(m_dpy), 3);
  ASSERT_TRUE(m_main.found);
  ASSERT_TRUE(WaitForLog("CFrameMgr - the start after the first paint is done", programrun::kLimitMs)) << Log();
  const int frameOnly = TopLevels();

  // Cancel on the wizard: no pane changes its kind.
  size_t from = Log().size();
  ASSERT_NO_FATAL_FAILURE(OpenKindChooser(true));
  ASSERT_NO_FATAL_FAILURE(OpenWizard(frameOnly));  // on 個股走勢, the first kind
  Key(XK_Escape);
  WaitUntil([&] { return TopLevels() == frameOnly; }, programrun::kLimitMs);
  ASSERT_EQ(TopLevels(), frameOnly) << "the wizard stays";
  EXPECT_EQ(Log().find("CPaneFrame::SetActiveMode - 1", from), std::string::npos) << Log().substr(from);

  from = Log().size();
  ASSERT_NO_FATAL_FAILURE(OpenKindChooser(false));
  ASSERT_NO_FATAL_FAILURE(OpenWizard(frameOnly));
  AltKey(XK_k);  // 完成(K)
  EXPECT_TRUE(WaitForLog("CPaneFrame::SetActiveMode - 1", programrun::kLimitMs, from)) << Log().substr(from);
  kill(m_pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(m_pid), 0);
  m_pid = -1;
}
