// The frame manager's small helpers: the scope timer's line (the wrap of the
// tick count included), the mutex-guarded value, the application message box
// (topmost, the icon added when none is given) and the modeless
// dialog shown on demand.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include <FrameMgr.h>
#include <MutexValue.h>
#include <TimeCostLog.h>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

DWORD g_ticks = 0;
DWORD FakeTicks() { return g_ticks; }

TEST(FrameMgrHelpers, TheScopeTimerWritesItsTextAndTheTicksItTook) {
  zephtest::LogCapture log;
  CTimeCostLog::SetTickSourceForTest(&FakeTicks);
  const struct {
    DWORD start, end;
    const char* line;
  } cases[] = {
      {1000, 2234, "CFrameMgr::Init\t\tTimeCost: 1234"},
      {0xFFFFFF00u, 0x10u, "CFrameMgr::Init\t\tTimeCost: 272"},  // across the wrap
  };
  for (const auto& c : cases) {
    g_ticks = c.start;
    {
      std::string name = "CFrameMgr::Init";
      CTimeCostLog timer(name.c_str());
      name = "changed";  // the timer keeps its own copy
      g_ticks = c.end;
    }
    EXPECT_NE(log.Text().find(c.line), std::string::npos) << log.Text();
  }
  CTimeCostLog::SetTickSourceForTest(nullptr);
}

TEST(FrameMgrHelpers, TheMutexValueIsReadAndWrittenUnderItsMutex) {
  HANDLE h = ::CreateMutexA(nullptr, FALSE, nullptr);
  ASSERT_NE(h, nullptr);
  CMutexValue value(h, 3);
  EXPECT_EQ(value.Get(), 3);
  value.Set(7);
  EXPECT_EQ(value.Get(), 7);
  // Free again after each access: another holder takes it at once.
  EXPECT_EQ(::WaitForSingleObject(h, 0), WAIT_OBJECT_0);
  ::ReleaseMutex(h);
}

class FrameMgrWindowHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("HELPERTEST");
    ASSERT_TRUE(m_mgr.CreateMgr());
  }
  void TearDown() override {
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameMgr m_mgr;
};

// The headless display shows no box: the message library logs it with its flags.
TEST_F(FrameMgrWindowHelpers, AnAppMessageIsTopmostWithItsIconAdded) {
  ASSERT_EQ(GetFrameMgr(), &m_mgr);
  zephtest::LogCapture log;
  const struct {
    UINT flags;
    const char* logged;
  } cases[] = {
      {292, "flags 0x40124"},  // MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2: its own icon
      {MB_OK, "flags 0x40030"},  // no icon: the exclamation one
  };
  for (const auto& c : cases) {
    ShowAppMessage("Exit?", nullptr, c.flags);
    EXPECT_NE(log.Text().find(std::string(c.logged) + "): [") , std::string::npos) << log.Text();
  }
}

TEST_F(FrameMgrWindowHelpers, AModelessDialogIsMadeOnceAndShown) {
  EXPECT_FALSE(m_mgr.ShowModelessDialog(nullptr, 374));
  CDialog missing;
  EXPECT_FALSE(m_mgr.ShowModelessDialog(&missing, 1)) << "no such template";
  // The program's own dialog template of the password prompt (26695).
  CDialog dlg;
  ASSERT_TRUE(m_mgr.ShowModelessDialog(&dlg, 26695));
  const HWND first = dlg.m_hWnd;
  EXPECT_TRUE(::IsWindowVisible(first));
  EXPECT_EQ(::GetWindow(first, GW_OWNER), m_mgr.m_hWnd);
  dlg.ShowWindow(SW_HIDE);
  ASSERT_TRUE(m_mgr.ShowModelessDialog(&dlg, 26695));
  EXPECT_EQ(dlg.m_hWnd, first) << "not made again";
  EXPECT_TRUE(::IsWindowVisible(first));
  dlg.DestroyWindow();
}

}  // namespace
