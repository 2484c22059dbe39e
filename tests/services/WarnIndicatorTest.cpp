// The warning indicator's states, timer and pixels, the one-folder watcher
// that posts 1445, and the exchange list of the login's authorisation texts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <DirWatcher.h>
#include <ExchAuthListDlg.h>
#include <VeltSim.h>
#include <WarnIndicator.h>
#include <XTPControl.h>
#include <sim/Market.h>
#include <sim/Universe.h>
#include <zwin/PaintHooks.h>
#include <zwin/Path.h>

#include <fstream>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "KorrFixture.h"
#include "RegionResources.h"

namespace {

using namespace korrtest;

// The fixture puts the indicator on a visible host window and feeds it messages directly. The
// tests change warnings, send timer and mouse messages by hand, then read back the state and the
// painted pixels, so nothing waits for real time to pass.
class WarnIndicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
    ASSERT_TRUE(m_ind.Create("", WS_CHILD | SS_NOTIFY, CRect(10, 10, 42, 42), &m_host));
    // The click handler is shared by the class, not held by m_ind, and it captures this fixture.
    // TearDown has to clear it, or a later click would count into a destroyed object.
    CWarnIndicator::SetClickHandler([this] { ++m_clicks; });
  }
  void TearDown() override {
    CWarnIndicator::SetClickHandler(nullptr);
    // One test installs a source that answers FALSE. Left in place, it would keep the warnings of
    // later tests from lighting.
    CWarnIndicator::SetAllowedSource(nullptr);
    m_host.DestroyWindow();
  }
  // SendMessage runs the timer handler before it returns, so the state can be checked on the very
  // next line.
  void Tick() { m_ind.SendMessage(WM_TIMER, CWarnIndicator::kTimerBlink); }
  // The share of the indicator's pixels of a colour, after painting it.
  int Count(COLORREF want) {
    // RDW_UPDATENOW paints before the call returns. Without it GetPixel could still read the
    // picture of the previous state.
    m_ind.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(&m_ind);
    CRect rc;
    m_ind.GetClientRect(&rc);
    int n = 0;
    for (int y = 0; y < rc.bottom; ++y)
      for (int x = 0; x < rc.right; ++x) n += dc.GetPixel(x, y) == want;
    return n;
  }

  // Members are built in the order they are declared, so the display variable is set before any
  // window object exists and is restored after they are gone.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;  // the mark is the region's
  CWnd m_host;
  CWarnIndicator m_ind;
  int m_clicks = 0;
};

// Count compares colours exactly, so a blended edge pixel would match none of these. The tests
// therefore ask for lower bounds, such as more than 600 of the 32 x 32 = 1024 pixels.
const COLORREF kTeal = RGB(0x16, 0xA1, 0x9B), kRed = RGB(0xD4, 0x14, 0x14), kAmber = RGB(0xFF, 0xCA, 0x13),
               kBrown = RGB(0xA4, 0x71, 0x0D), kWhite = RGB(255, 255, 255);

TEST_F(WarnIndicatorTest, AWarningBlinksTenTimesThenStaysLit) {
  m_ind.SetWarning(3, TRUE);
  EXPECT_EQ(m_ind.GetState(), CWarnIndicator::kLit);
  EXPECT_EQ(m_ind.GetCountdown(), 10);
  EXPECT_TRUE(m_ind.IsWindowVisible());
  EXPECT_GT(Count(kRed), 600);
  EXPECT_GT(Count(kWhite), 6) << "the mark is drawn";
  std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the folder may remain from an earlier run. If it really cannot
  // be made, writing the picture fails on the next line.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_host.m_hWnd, (shots + "/warn-indicator.png").c_str()));

  Tick();  // lit -> the first phase, the countdown untouched
  EXPECT_EQ(m_ind.GetState(), CWarnIndicator::kBlinkA);
  EXPECT_EQ(m_ind.GetCountdown(), 10);
  EXPECT_GT(Count(kTeal), 600);
  std::vector<int> states;
  // The tick above already entered the first phase, so these ten begin with 2 and alternate. The
  // countdown goes from 10 to 0, and the tick that ends it lands on kLit instead of 1: eleven
  // ticks in all from lighting to steady.
  for (int i = 0; i < 10; ++i) {
    Tick();
    states.push_back(m_ind.GetState());
  }
  const std::vector<int> want = {2, 1, 2, 1, 2, 1, 2, 1, 2, CWarnIndicator::kLit};
  EXPECT_EQ(states, want);
  EXPECT_EQ(m_ind.GetCountdown(), 0);
  EXPECT_GT(Count(kRed), 600);

  // Hovering lights it amber with a brown mark; leaving goes back.
  m_ind.SendMessage(WM_MOUSEHOVER, 0, 0);
  EXPECT_EQ(m_ind.GetState(), CWarnIndicator::kHovered);
  EXPECT_GT(Count(kAmber), 500);
  EXPECT_GT(Count(kBrown), 6);
  m_ind.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(m_ind.GetState(), CWarnIndicator::kLit);
  // The button's release alone counts as the click; no press is sent first.
  m_ind.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(m_clicks, 1);
}

TEST_F(WarnIndicatorTest, TheLastWarningLiftedClearsItAndSwitchesAreKept) {
  CXTPControl control;
  m_ind.SetControl(&control);
  m_ind.SetControl(nullptr);  // ignored: the control stays
  // Hidden beforehand, so that finding it visible below proves that SetWarning showed it.
  control.SetVisible(FALSE);
  m_ind.SetWarning(1, TRUE);
  m_ind.SetWarning(2, TRUE);
  EXPECT_TRUE(control.IsVisible());
  m_ind.SetWarning(1, FALSE);
  EXPECT_EQ(m_ind.GetState(), CWarnIndicator::kLit) << "another is in force";
  EXPECT_TRUE(m_ind.HasWarning(2));
  m_ind.SetWarning(2, FALSE);
  EXPECT_EQ(m_ind.GetState(), CWarnIndicator::kHidden);
  EXPECT_EQ(m_ind.GetCountdown(), 0);
  EXPECT_FALSE(m_ind.IsWindowVisible());
  EXPECT_FALSE(control.IsVisible());
  m_ind.ShowWindow(SW_SHOWNA);  // shown by hand, a cleared indicator is only its idle colour
  // All 1024 pixels must match here, unlike the lower bounds elsewhere: a single pixel left of the
  // mark would fail this.
  EXPECT_EQ(Count(RGB(0xD7, 0xD7, 0xE5)), 32 * 32);
  m_ind.ShowWindow(SW_HIDE);
  m_ind.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(m_clicks, 0) << "a hidden indicator opens nothing";
  // Not wanted by the system parameters: a warning does not light it.
  CWarnIndicator::SetAllowedSource([] { return FALSE; });
  // The warning is not even recorded, as HasWarning shows, so it cannot light later when warnings
  // are allowed again.
  m_ind.SetWarning(4, TRUE);
  EXPECT_EQ(m_ind.GetState(), CWarnIndicator::kHidden);
  EXPECT_FALSE(m_ind.HasWarning(4));
}

// ---- the folder watcher

class Collector : public CWnd {
 public:
  std::vector<WPARAM> posts;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // The change kind travels in wParam. The message is handled on the thread that created the
    // window, while the test pumps, so posts needs no lock.
    if (msg == WM_DIR_CHANGED) {
      posts.push_back(wParam);
      return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

bool Has(const std::vector<WPARAM>& v, WPARAM w) { return std::find(v.begin(), v.end(), w) != v.end(); }

TEST(DirWatcherTest, OneFolderIsWatchedForWritesFileAndFolderNames) {
  zephtest::TempDir dir;
  const std::string folder = dir.file("Log");
  Collector target;
  ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), "t", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL));
  CDirWatcher watcher;
  // The target and folder are set before Start, so the worker has both from its first attempt.
  watcher.SetTarget(target.m_hWnd);
  watcher.SetFolder(zwin::ToWinPath(folder).c_str());
  // The folder does not exist yet: the watch is tried again until it does.
  ASSERT_TRUE(watcher.Start());
  EXPECT_TRUE(watcher.Start()) << "a second start does nothing";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // Once a probe's write is reported the watch is in place.
  int probes = 0;
  // The condition itself writes, once per evaluation. A single write could fall before the watch
  // is in place and never be reported, so probes are appended until one gets through.
  ASSERT_TRUE(PumpUntil([&] {
    std::ofstream(folder + "/probe.log", std::ios::app) << probes++;
    return Has(target.posts, CDirWatcher::kChangeWrite);
  }));
  target.posts.clear();

  ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0700), 0);
  ASSERT_TRUE(PumpUntil([&] { return Has(target.posts, CDirWatcher::kChangeFolderName); }));
  // Inside the sub-folder nothing is watched: the marker written after it is the first file name reported.
  std::ofstream(folder + "/sub/inner.log") << "x";
  target.posts.clear();
  std::ofstream(folder + "/marker.log") << "x";
  ASSERT_TRUE(PumpUntil([&] { return Has(target.posts, CDirWatcher::kChangeFileName); }));
  EXPECT_FALSE(Has(target.posts, CDirWatcher::kChangeFolderName));

  watcher.Stop();
  EXPECT_FALSE(watcher.IsRunning());
  target.posts.clear();
  // Written after Stop has returned, so one pass over the message queue is enough and no waiting
  // time is needed.
  std::ofstream(folder + "/after.log") << "x";
  zephtest::PumpMessages();
  EXPECT_TRUE(target.posts.empty()) << "a stopped watcher has joined its worker: nothing more comes";
  target.DestroyWindow();
}

// ---- the exchange list

class ExchAuthListTest : public KorrFixture {
 protected:
  void SetUp() override {
    KorrFixture::SetUp();
    sim::LoadProblems problems;
    m_universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(m_universe);
    // The market is attached after the base set-up and detached before the base tear-down. The
    // fixture keeps its own pointer to the universe so that the test can look up the expected
    // names.
    VeltAttachMarket(std::make_shared<sim::Market>(m_universe));
    ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "o", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
  }
  void TearDown() override {
    m_owner.DestroyWindow();
    VeltAttachMarket(nullptr);
    KorrFixture::TearDown();
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  std::shared_ptr<const sim::Universe> m_universe;
  CWnd m_owner;
};

TEST_F(ExchAuthListTest, TheLoginsExchangesWithTextsAreListedAndNoneEndsAtOnce) {
  {
    // No driver is there to press OK, so DoModal returning at all shows that an empty list closes
    // the dialog by itself.
    CExchAuthListDlg empty(&m_owner);  // nobody logged in: no authorisation entries
    EXPECT_EQ(empty.DoModal(), IDOK);
    EXPECT_EQ(empty.GetRowCount(), 0);
  }
  Start();
  ASSERT_EQ(LogIn(), 0);
  std::vector<CString> names;
  // DoModal blocks until the dialog ends, so the steps are handed over beforehand. The rows must
  // be read while the window is open, and the OK at the end is what lets DoModal return.
  dlgtest::Driver d({[&](HWND h) {
    HWND list = GetDlgItem(h, CExchAuthListDlg::kIdList);
    const int n = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buf[128] = {};
      LVITEMA it{};
      it.iSubItem = 0;
      // The buffer is zeroed for each row, so a row whose text cannot be read yields an empty name
      // and fails the comparison.
      it.pszText = buf;
      it.cchTextMax = sizeof buf;
      SendMessageA(list, LVM_GETITEMTEXTA, i, LPARAM(&it));
      names.push_back(buf);
    }
    char notice[256] = {};
    GetDlgItemTextA(h, CExchAuthListDlg::kIdNotice, notice, sizeof notice);
    EXPECT_NE(std::string(notice).find("\r\n"), std::string::npos);
    dlgtest::Ok(h);
  }});
  CExchAuthListDlg dlg(&m_owner);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(d.TimedOut());
  // Comparing whole vectors checks the order, TW before HK, and also that no other exchange is
  // listed.
  const std::vector<CString> want = {m_universe->FindExchange("TW")->name.c_str(),
                                     m_universe->FindExchange("HK")->name.c_str()};
  EXPECT_EQ(names, want);
}

}  // namespace
