// The frame manager's part of the login on the headless display: the modal
// dialog it runs (kept while it runs, a login dialog told apart, ended first
// when the manager closes), the connection texts by state and bringing a
// minimised window to the front.
#include <gtest/gtest.h>
#include <windows.h>

#include <ConnSettingsDlg.h>
#include <DealMgr.h>
#include <FrameMgr.h>
#include <LoginDlg.h>

#include <functional>

#include "DialogDriver.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

class FrameMgrLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("LOGINTEST");
    ASSERT_TRUE(m_mgr.CreateMgr());
  }
  void TearDown() override {
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  void CloseAbove(const std::function<INT_PTR(CDialog*)>& open);

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameMgr m_mgr;
};

TEST_F(FrameMgrLoginTest, TheRunningDialogIsKnownWhileItRuns) {
  EXPECT_EQ(m_mgr.DoModal(nullptr), 1);
  EXPECT_EQ(m_mgr.GetModalDialog(), nullptr);

  const struct {
    bool login;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    CConnSettingsDlg other(NULL);
    CLoginDlg login(NULL, "u1", "", "");
    CDialog* dlg = c.login ? static_cast<CDialog*>(&login) : static_cast<CDialog*>(&other);
    CDialog* running = nullptr;
    BOOL open = FALSE, openBrought = FALSE;
    HWND front = NULL, shown = NULL;
    dlgtest::Driver d({[&](HWND h) {
      shown = h;
      running = m_mgr.GetModalDialog();
      open = m_mgr.IsLoginDialogOpen(FALSE);
      ::SetForegroundWindow(m_mgr.m_hWnd);
      openBrought = m_mgr.IsLoginDialogOpen(TRUE);
      front = ::GetForegroundWindow();
      dlgtest::Cancel(h);
    }});
    EXPECT_EQ(m_mgr.DoModal(dlg), IDCANCEL);
    EXPECT_EQ(running, dlg);
    EXPECT_EQ(open, c.login ? TRUE : FALSE);
    EXPECT_EQ(openBrought, open);
    if (c.login) { EXPECT_EQ(front, shown) << "brought to the front"; }
    EXPECT_EQ(m_mgr.GetModalDialog(), nullptr);
    EXPECT_FALSE(m_mgr.IsLoginDialogOpen(FALSE));
  }
}

TEST_F(FrameMgrLoginTest, ClosingEndsTheRunningDialogFirst) {
  CLoginDlg login(NULL, "u1", "", "");
  bool stillThere = false;
  dlgtest::Driver d({[&](HWND h) {
    m_mgr.SendMessage(WM_CLOSE);
    stillThere = ::IsWindow(m_mgr.m_hWnd);
  }});
  EXPECT_EQ(m_mgr.DoModal(&login), IDCANCEL);
  EXPECT_TRUE(stillThere) << "the manager waits for the dialog's loop";
  // The close comes again and goes through now.
  for (int i = 0; i < 200 && ::IsWindow(m_mgr.m_hWnd); ++i) {
    zephtest::PumpMessages();
    ::Sleep(5);
  }
  EXPECT_FALSE(::IsWindow(m_mgr.m_hWnd));
}

// A close while a dialog with its own loop runs above the login dialog: both
// end and the close goes through. Ending only the login dialog left its loop
// below the other one, and each close came again without end.
void FrameMgrLoginTest::CloseAbove(const std::function<INT_PTR(CDialog*)>& open) {
  CLoginDlg login(NULL, "u1", "", "");
  INT_PTR above = 0;
  bool closed = false, endedByClose = false;
  dlgtest::Driver d({[&](HWND h) {
                       if (h != login.m_hWnd) return;
                       above = open(&login);  // runs the next steps in its loop
                     },
                     [&](HWND h) {
                       if (dlgtest::Driver::Waiting(h != login.m_hWnd)) return;
                       m_mgr.SendMessage(WM_CLOSE);
                       closed = true;
                       endedByClose = !::IsWindowVisible(h);
                       // Else the close, posted again each time, keeps its loop busy for good.
                       if (!endedByClose) ::EndDialog(h, IDCANCEL);
                     }});
  EXPECT_EQ(m_mgr.DoModal(&login), IDCANCEL);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(endedByClose) << "the close ends the dialog above";
  EXPECT_EQ(above, IDCANCEL);
  EXPECT_FALSE(d.TimedOut()) << "the dialog above stayed until the driver cancelled it";
  for (int i = 0; i < 200 && ::IsWindow(m_mgr.m_hWnd); ++i) {
    zephtest::PumpMessages();
    ::Sleep(5);
  }
  EXPECT_FALSE(::IsWindow(m_mgr.m_hWnd));
}

TEST_F(FrameMgrLoginTest, ClosingEndsADialogOpenedAboveTheRunningDialog) {
  CloseAbove([](CDialog* login) { return RunConnSettingsDlg(login); });
}

// The trade login's warning that the certificate cannot be used is a message
// box of no owner: a close (SIGTERM) while it showed never ended the program.
TEST_F(FrameMgrLoginTest, ClosingEndsAMessageBoxOfNoOwnerAboveTheRunningDialog) {
  CloseAbove([](CDialog*) { return INT_PTR(::MessageBoxA(NULL, "certificate", "login", MB_OK | MB_ICONERROR)); });
}

TEST_F(FrameMgrLoginTest, ConnectionStatesHaveTheirTexts) {
  const CString title = zephtest::LoadText(57344);
  const UINT ids[6] = {37374, 37375, 37376, 37379, 37378, 37377};
  for (int state = 0; state < 6; ++state) {
    m_mgr.ShowConnState(state, "");
    EXPECT_EQ(m_mgr.GetConnectionState(), state);
    EXPECT_EQ(DealMgr()->GetDataSvcState(), state) << "the captions' data-service state";
    EXPECT_EQ(m_mgr.GetConnectionText(state), title + " - " + zephtest::LoadText(ids[state])) << state;
    EXPECT_FALSE(zephtest::LoadText(ids[state]).IsEmpty()) << state;
  }
  m_mgr.ShowConnState(6, "");
  EXPECT_EQ(m_mgr.GetConnectionState(), 5) << "no state 6";
  EXPECT_EQ(DealMgr()->GetDataSvcState(), 5);
  DealMgr()->SetDataSvcState(-1);
  EXPECT_TRUE(m_mgr.GetConnectionText(-1).IsEmpty());
}

TEST_F(FrameMgrLoginTest, AMinimisedWindowComesBackMaximised) {
  CWnd w;
  ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, NULL,
                         NULL));
  w.ShowWindow(SW_MINIMIZE);
  ASSERT_TRUE(w.IsIconic());
  EXPECT_TRUE(BringWindowToFront(&w));
  EXPECT_TRUE(w.IsZoomed());
  EXPECT_EQ(::GetForegroundWindow(), w.m_hWnd);
  EXPECT_FALSE(BringWindowToFront(nullptr));
  w.DestroyWindow();
}

}  // namespace
