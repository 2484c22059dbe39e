// The frame manager's switch of a trading window to another user id of its
// service: the main frames hear 1458 before and 1459 after, a user id not
// logged in is logged in first, and a switch to the user id already shown
// does nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include <FrameMgr.h>
#include <MainFrame.h>
#include <MgrQuill.h>
#include <UserIDListDlg.h>
#include <UserIDStore.h>

#include "DialogDriver.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

std::vector<UINT> g_heard;
HWND g_frame = NULL;

LRESULT CALLBACK Heard(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code >= 0 && msg->hwnd == g_frame &&
      (msg->message == WM_TRADE_USER_SWITCHING || msg->message == WM_TRADE_USER_SWITCHED))
    g_heard.push_back(msg->message);
  return CallNextHookEx(NULL, code, wParam, lParam);
}

class FrameUserIDTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("UIDTEST");
    // No trade manager: the store alone takes the switch. The program's wiring,
    // which other tests of this program leave set, installs the program's one.
    m_oldQuill = GetMgrQuill();
    SetMgrQuill(nullptr);
    ASSERT_TRUE(m_mgr.CreateMgr());
    ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
    g_frame = m_mgr.GetMainFrameAt(0)->GetSafeHwnd();
    g_heard.clear();
    m_hook = SetWindowsHookExA(WH_CALLWNDPROC, Heard, nullptr, GetCurrentThreadId());
    m_store = GetTradeSvcList()->AddStore("SIMS", "模擬證券");
    m_store->SetMainUID("OWNER");
    m_store->AddUID("OWNER");
    m_store->MarkLoggedIn("OWNER", TRUE);
    m_store->SetSelectedUID("OWNER");
    m_store->AddUID("U1");
  }
  void TearDown() override {
    UnhookWindowsHookEx(m_hook);
    GetTradeSvcList()->RemoveAll();
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    g_frame = NULL;
    CFrameMgr::SetAppId("");
    SetMgrQuill(m_oldQuill);
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameMgr m_mgr;
  HHOOK m_hook = NULL;
  CUserIDStore* m_store = nullptr;
  CMgrQuill* m_oldQuill = nullptr;
};

TEST_F(FrameUserIDTest, TheMainFramesHearTheSwitchAroundIt) {
  // U1 is not logged in: its login dialog comes first, and giving up stops the switch.
  bool asked = false;
  {
    dlgtest::Driver d({[&](HWND h) {
      asked = GetDlgItem(h, CUserIDLoginDlg::kIdStatus) != NULL;
      dlgtest::Cancel(h);
    }});
    EXPECT_FALSE(CFrameMgr::SwitchTradeUser(&m_mgr, "SIMS", "U1", nullptr));
  }
  EXPECT_TRUE(asked);
  EXPECT_TRUE(g_heard.empty());
  EXPECT_EQ(m_store->GetSelectedUID(), CString("OWNER"));

  m_store->MarkLoggedIn("U1", TRUE);
  EXPECT_TRUE(CFrameMgr::SwitchTradeUser(&m_mgr, "SIMS", "U1", nullptr));
  EXPECT_EQ(g_heard, (std::vector<UINT>{1458, 1459}));
  EXPECT_EQ(m_store->GetSelectedUID(), CString("U1"));

  // The window shows U1 already (the case does not matter); an unknown user id or service does nothing.
  g_heard.clear();
  EXPECT_FALSE(CFrameMgr::SwitchTradeUser(&m_mgr, "SIMS", "u1", nullptr));
  EXPECT_FALSE(CFrameMgr::SwitchTradeUser(&m_mgr, "SIMS", "NOBODY", nullptr));
  EXPECT_FALSE(CFrameMgr::SwitchTradeUser(&m_mgr, "SIMF", "U1", nullptr));
  EXPECT_TRUE(g_heard.empty());
}

}  // namespace
