// The frame manager's part of the trade services on the headless display: the
// password prompt (its user id, its masked box, an empty entry refused), the
// trade login counted as a login dialog, and the trade connection states.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <string>

#include <FrameMgr.h>
#include <PasswordPromptDlg.h>
#include <zwin/PaintHooks.h>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

// The result of mkdir is ignored, so a shots folder left by an earlier run is no problem. It makes
// one level only, so the binary directory itself must exist.
std::string ShotPath(const char* name) {
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  return dir + "/" + name;
}

class FrameTradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("TRADETEST");
    ASSERT_TRUE(m_mgr.CreateMgr());
  }
  void TearDown() override {
    // TearDown also runs when CreateMgr failed in SetUp, and then there may be no window to
    // destroy.
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  // Members are built in declaration order and destroyed in reverse, so the display is chosen
  // before the manager exists and stays chosen until it has gone.
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  CFrameMgr m_mgr;
};

TEST_F(FrameTradeTest, ThePasswordPromptShowsTheUserAndMasksThePassword) {
  std::string user;
  LONG style = 0;
  bool stayedOpen = false, emptied = false;
  // The driver is set up before PromptPassword because that call returns only when the dialog
  // closes. Its first step leaves the dialog open by pressing OK on an empty box, and the second
  // finishes it.
  dlgtest::Driver d({[&](HWND h) {
                       user = dlgtest::Text(h, CPasswordPromptDlg::kIdUser);
                       // The style is copied out here, since the control can no longer be asked
                       // once the prompt has returned.
                       style = GetWindowLongA(GetDlgItem(h, CPasswordPromptDlg::kIdPassword), GWL_STYLE);
                       dlgtest::Ok(h);  // nothing entered: refused
                     },
                     [&](HWND h) {
                       stayedOpen = IsWindow(h) && IsWindowVisible(h);
                       dlgtest::Type(h, CPasswordPromptDlg::kIdPassword, "pw-123");
                       RedrawWindow(h, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath("password-prompt.png").c_str()));
                       dlgtest::Ok(h);
                       emptied = dlgtest::Text(h, CPasswordPromptDlg::kIdPassword).empty();
                     }});
  CString password;
  EXPECT_EQ(m_mgr.PromptPassword(nullptr, "A123456789A", password), IDOK);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_EQ(user, "A123456789A");
  EXPECT_TRUE(style & ES_PASSWORD) << "the password is masked";
  EXPECT_TRUE(stayedOpen) << "an empty password is not taken";
  EXPECT_EQ(password, "pw-123");
  EXPECT_TRUE(emptied) << "the box keeps no copy";

  dlgtest::Driver cancel({[](HWND h) { dlgtest::Cancel(h); }});
  CString none;
  EXPECT_EQ(m_mgr.PromptPassword(nullptr, "A123456789A", none), IDCANCEL);
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(FrameTradeTest, TheTradeLoginCountsAsALoginDialogAndStatesAreKept) {
  // Both flags start at the opposite of what is expected, so a step that never runs fails the
  // test.
  BOOL duringLogin = FALSE, duringOther = TRUE;
  {
    dlgtest::Driver d({[&](HWND h) {
      duringLogin = m_mgr.IsLoginDialogOpen(FALSE);
      dlgtest::Cancel(h);
    }});
    CString password;
    CPasswordPromptDlg dlg(nullptr, "u", password);
    // The same dialog class goes through DoLoginModal here and DoModal below, so only the way it
    // is opened can make the difference in IsLoginDialogOpen.
    m_mgr.DoLoginModal(&dlg);
  }
  {
    dlgtest::Driver d({[&](HWND h) {
      duringOther = m_mgr.IsLoginDialogOpen(FALSE);
      dlgtest::Cancel(h);
    }});
    CString password;
    CPasswordPromptDlg dlg(nullptr, "u", password);
    m_mgr.DoModal(&dlg);
  }
  EXPECT_TRUE(duringLogin);
  EXPECT_FALSE(duringOther);
  EXPECT_FALSE(m_mgr.IsLoginDialogOpen(FALSE));

  // States are kept by service id: SIMS reads 2 while SIMF, never reported, reads 0. Reporting 0
  // brings SIMS back to that same value.
  m_mgr.OnTradeConnState(2, "SIMS");
  EXPECT_EQ(m_mgr.GetTradeConnState("SIMS"), 2);
  EXPECT_EQ(m_mgr.GetTradeConnState("SIMF"), 0);
  m_mgr.OnTradeConnState(0, "SIMS");
  EXPECT_EQ(m_mgr.GetTradeConnState("SIMS"), 0);
  // The trade commands without a trade manager do nothing.
  m_mgr.SendMessage(WM_COMMAND, 1950, 0);
  // SendMessage returns after the handler has run, so a crash in either command would show inside
  // this test. No other result is checked.
  m_mgr.SendMessage(WM_COMMAND, 1999, 0);
}

}  // namespace
