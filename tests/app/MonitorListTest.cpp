// The monitor list on headless monitors: the monitor of a window, the choice
// of a free monitor for a new main frame, the fit of a saved place, and the
// list following a monitor that goes away.
#include <gtest/gtest.h>
#include <windows.h>

#include <zdisplay/Backend.h>
#include <zdisplay/HeadlessBackend.h>

#include <MultiMonitor.h>

#include "MessagePump.h"
#include "TempDir.h"

namespace {

// RECT has no equality operator, so the four edges are compared one by one.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Top-level windows of the main frames' class with a frame index.
class FakeFrame {
 public:
  FakeFrame(int nIndex, RECT rc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "PeloMainWnd";
    // Room for the frame index, a 4-byte value stored at offset 0 of the window's extra bytes by
    // SetWindowLongA below.
    wc.cbWndExtra = 4;
    // Runs for each frame made. Once the class exists, a further registration fails without harm,
    // so the result is not checked.
    RegisterClassA(&wc);
    m_hWnd = CreateWindowExA(0, "PeloMainWnd", "", WS_OVERLAPPEDWINDOW, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, NULL, NULL, NULL, NULL);
    SetWindowLongA(m_hWnd, 0, nIndex);
    ShowWindow(m_hWnd, SW_SHOWNA);
  }
  // Frames vanish at the end of their scope, so none is left to hold a monitor in the next test.
  ~FakeFrame() { DestroyWindow(m_hWnd); }
  HWND m_hWnd;
};

class MonitorListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The monitor layout comes from the environment value in m_monitors. As a member it is set
    // before SetUp runs, so it is in place for this call.
    ASSERT_NE(zdisplay::Select("headless"), nullptr);
    ASSERT_TRUE(m_list.Refresh());
    ASSERT_EQ(m_list.GetCount(), 2);
  }
  // Primary 1920x1080 (work area above its 40-pixel taskbar), a 1280x1024 to its right.
  zephtest::ScopedEnv m_monitors{"ZEPH_HEADLESS_MONITORS", "1920x1080,1280x1024+1920+0"};
  CMonitorList m_list;
};

TEST_F(MonitorListTest, AWindowBelongsToTheMonitorHoldingMostOfIt) {
  RECT work;
  ASSERT_TRUE(m_list.GetWorkArea(0, &work));
  // The work area ends at 1080 - 40 = 1040.
  EXPECT_TRUE(Same(work, RECT{0, 0, 1920, 1040}));
  RECT whole;
  ASSERT_TRUE(m_list.GetMonitorRect(1, &whole));
  EXPECT_TRUE(Same(whole, RECT{1920, 0, 3200, 1024}));
  EXPECT_FALSE(m_list.GetWorkArea(2, &work));

  // Of its 800 pixels of width, 220 lie left of x = 1920 and 580 right of it, so the second
  // monitor wins.
  FakeFrame mostlyRight(1, RECT{1700, 100, 2500, 600});
  EXPECT_EQ(m_list.MonitorOfWindow(mostlyRight.m_hWnd), 1);
  // Here 920 pixels lie on the first monitor and 80 on the second.
  FakeFrame mostlyLeft(2, RECT{1000, 100, 2000, 600});
  EXPECT_EQ(m_list.MonitorOfWindow(mostlyLeft.m_hWnd), 0);
  ShowWindow(mostlyLeft.m_hWnd, SW_MINIMIZE);
  EXPECT_EQ(m_list.MonitorOfWindow(mostlyLeft.m_hWnd), -1);
  // A frame not shown yet (being made) holds no monitor.
  ShowWindow(mostlyRight.m_hWnd, SW_HIDE);
  EXPECT_EQ(m_list.MonitorOfWindow(mostlyRight.m_hWnd), -1);
  FakeFrame offScreen(3, RECT{5000, 3000, 5200, 3200});
  EXPECT_EQ(m_list.MonitorOfWindow(offScreen.m_hWnd), -1);
}

TEST_F(MonitorListTest, AFrameGoesToAMonitorWithoutAnother) {
  m_list.CollectFrames();
  // With no frame about, the wanted monitor is given as asked, and -1, which names none, gives the
  // first.
  EXPECT_EQ(m_list.ChooseMonitor(1), 1);
  EXPECT_EQ(m_list.ChooseMonitor(-1), 0);
  FakeFrame onFirst(1, RECT{100, 100, 900, 700});
  // Not the frames' class: not listed.
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 2000, 100, 300, 300, NULL, NULL, NULL, NULL);
  ASSERT_EQ(m_list.CollectFrames(), 1);
  // The saved monitor holds a frame: the free one.
  EXPECT_EQ(m_list.ChooseMonitor(0), 1);
  EXPECT_EQ(m_list.ChooseMonitor(1), 1);
  // Picking skips a monitor held by another frame, not the frame's own.
  EXPECT_EQ(m_list.PickMonitor(2, RECT{100, 100, 500, 500}), 1);
  EXPECT_EQ(m_list.PickMonitor(1, RECT{100, 100, 500, 500}), 0);
  FakeFrame onSecond(2, RECT{2000, 100, 2600, 700});
  m_list.CollectFrames();
  // Both monitors now hold a frame, so there is no free one to offer and the answer is -1.
  EXPECT_EQ(m_list.ChooseMonitor(0), -1);
  EXPECT_EQ(m_list.PickMonitor(3, RECT{100, 100, 500, 500}), -1);
  // A bare handle, unlike the FakeFrame objects, so it must be destroyed by hand.
  DestroyWindow(other);
}

TEST_F(MonitorListTest, ASavedPlaceIsFittedIntoTheWorkArea) {
  // A rectangle that fits in size is moved, not cut: 800 by 500 with its bottom at 1300 moves up
  // until the bottom is 1040 and the top 540. One that had to be narrowed is clipped instead: -100
  // to 2000 is cut to 1920 wide, ending at 1820, and then loses the part left of 0.
  struct Case {
    const char* name;
    int monitor;
    RECT rect;
    RECT expected;
  } const cases[] = {
      {"inside stays", 0, {100, 100, 900, 700}, {100, 100, 900, 700}},
      {"same size shifted in from the left", 1, {1800, 100, 2400, 600}, {1920, 100, 2520, 600}},
      {"same size shifted up", 0, {100, 800, 900, 1300}, {100, 540, 900, 1040}},
      {"too large is cut to the work area", 0, {-50, -50, 2500, 1400}, {0, 0, 1920, 1040}},
      {"wider only is cut, then lies inside", 1, {1920, 0, 3500, 500}, {1920, 0, 3200, 500}},
      {"shrunk and outside: the part inside", 0, {-100, 500, 2000, 1200}, {0, 500, 1820, 1040}},
      {"same size far off: shifted onto it", 0, {5000, 5000, 6000, 6000}, {920, 40, 1920, 1040}},
      {"shrunk and off it: the work area", 0, {5000, 5000, 7000, 7000}, {0, 0, 1920, 1040}},
  };
  for (const Case& c : cases) {
    RECT r = c.rect;
    m_list.FitRect(c.monitor, c.rect, &r);
    EXPECT_TRUE(Same(r, c.expected)) << c.name << ": " << r.left << "," << r.top << "," << r.right << ","
                                     << r.bottom;
  }
  RECT r = {1, 2, 3, 4};
  // Monitor 5 does not exist, so the rectangle is left as it was. Input and output are the same
  // variable here.
  m_list.FitRect(5, r, &r);
  EXPECT_TRUE(Same(r, RECT{1, 2, 3, 4}));
}

TEST_F(MonitorListTest, TheListFollowsAMonitorThatGoes) {
  auto* headless = dynamic_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
  ASSERT_NE(headless, nullptr);
  UINT heard = 0;
  WNDCLASSA wc{};
  wc.lpszClassName = "MonitorListListener";
  // A lambda can become a window procedure only if it captures nothing, so it reaches the list and
  // the counter through statics. They must be set before the window is created.
  static CMonitorList* s_list = nullptr;
  static UINT* s_heard = nullptr;
  s_list = &m_list;
  s_heard = &heard;
  wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg == WM_DISPLAYCHANGE) {
      ++*s_heard;
      s_list->Refresh();
    }
    return DefWindowProcA(h, msg, w, l);
  };
  RegisterClassA(&wc);
  // WM_DISPLAYCHANGE goes to top-level windows, so the listener has no parent.
  HWND listener = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  std::vector<zdisplay::Monitor> one = headless->Monitors();
  // Keeps the first monitor and drops the one to its right.
  one.resize(1);
  headless->SetMonitors(one);
  // The notice reaches the listener through the message loop, so messages are pumped until it has
  // been heard, for 5000 ms at most.
  EXPECT_TRUE(zephtest::PumpUntil([&] { return heard > 0; }, 5000));
  EXPECT_EQ(m_list.GetCount(), 1);
  m_list.CollectFrames();
  // The wanted monitor 1 is gone, so the choice falls to the remaining one.
  EXPECT_EQ(m_list.ChooseMonitor(1), 0);
  DestroyWindow(listener);
}

}  // namespace
