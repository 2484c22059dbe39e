/*
 * Checks a status bar's panes, its place in the frame and its refresh in idle time. The fixture
 * builds a frame holding a plain child window and the bar, then names the frame the app's main
 * window. Through that link app.OnIdle reaches the frame, whose message map fills two panes from
 * members that a test changes. SetIndicators must come before the pane calls, and RecalcLayout
 * after a change of visibility, for the positions to be current.
 */
#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "afxext.h"

namespace {

constexpr UINT ID_INDICATOR_CLOCK = 2200;

class CBarFrame : public CFrameWnd {
 public:
  CStatusBar m_wndStatusBar;
  CWnd m_wndView;
  CString m_strClock = "09:15:00";
  BOOL m_bCaps = FALSE;

 protected:
  // Called for the pane with this id during the idle update; the text set here lands in the pane.
  afx_msg void OnUpdateClock(CCmdUI* pCmdUI) { pCmdUI->SetText(m_strClock); }
  // For a pane, Enable sets or clears SBPS_DISABLED.
  afx_msg void OnUpdateCaps(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCaps); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_CLOCK, OnUpdateClock)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateCaps)
END_MESSAGE_MAP()

class StatusBarTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWinApp app{"StatusBarTest"};
  CBarFrame frame;

  void SetUp() override {
    ASSERT_TRUE(frame.Create(NULL, "bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    LPCSTR cls = AfxRegisterWndClass(0);
    // AFX_IDW_PANE_FIRST marks the child that the frame's layout stretches over the room the bars
    // leave.
    ASSERT_TRUE(frame.m_wndView.Create(cls, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &frame, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(frame.m_wndStatusBar.Create(&frame));
    frame.ShowWindow(SW_SHOW);
    app.m_pMainWnd = &frame;
  }
  void TearDown() override {
    // Unhooked first, so the app holds no pointer to a frame being destroyed.
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
  }
};

TEST_F(StatusBarTest, PanesByIdIdleUpdateAndLayoutAtTheBottom) {
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_CLOCK};
  CStatusBar& bar = frame.m_wndStatusBar;
  ASSERT_TRUE(bar.SetIndicators(indicators, 3));
  EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_CLOCK), 2);
  EXPECT_EQ(bar.CommandToIndex(0x1234), -1);
  EXPECT_STREQ(bar.GetPaneText(1), "CAP");
  EXPECT_TRUE(bar.GetPaneStyle(0) & SBPS_STRETCH);

  // The frame's layout puts the bar at the bottom and the view above it.
  frame.RecalcLayout();
  CRect rcClient, rcBar, rcView;
  frame.GetClientRect(&rcClient);
  bar.GetWindowRect(&rcBar);
  // GetWindowRect gives screen coordinates; the frame's client area is the common ground for the
  // checks.
  frame.ScreenToClient(&rcBar);
  frame.m_wndView.GetWindowRect(&rcView);
  frame.ScreenToClient(&rcView);
  EXPECT_EQ(rcBar.bottom, rcClient.bottom);
  EXPECT_EQ(rcBar.Width(), rcClient.Width());
  EXPECT_GT(rcBar.Height(), 10);
  EXPECT_EQ(rcView.bottom, rcBar.top);
  EXPECT_EQ(rcView.top, 0);

  // Fixed panes keep their text's width at the right; the first takes the rest.
  CRect rc0, rc1, rc2;
  bar.GetItemRect(0, &rc0);
  bar.GetItemRect(1, &rc1);
  bar.GetItemRect(2, &rc2);
  EXPECT_LT(rc0.right, rc1.left);
  EXPECT_LT(rc1.right, rc2.left);
  EXPECT_GT(rc0.Width(), rc2.Width() * 3);
  EXPECT_TRUE(bar.HasSizeGrip());
  // The last pane stops at least 14 pixels short of the edge, leaving room for the size grip.
  EXPECT_LE(rc2.right, rcBar.Width() - 14);

  // Idle time asks the frame's update handlers.
  app.OnIdle(0);
  EXPECT_STREQ(bar.GetPaneText(2), "09:15:00");
  EXPECT_TRUE(bar.GetPaneStyle(1) & SBPS_DISABLED);
  frame.m_strClock = "09:15:01";
  frame.m_bCaps = TRUE;
  app.OnIdle(0);
  EXPECT_STREQ(bar.GetPaneText(2), "09:15:01");
  EXPECT_FALSE(bar.GetPaneStyle(1) & SBPS_DISABLED);

  // The message line is the window text of the bar.
  bar.SetWindowText("Ready");
  EXPECT_STREQ(bar.GetPaneText(0), "Ready");
  bar.SetPaneInfo(2, ID_INDICATOR_CLOCK, SBPS_POPOUT, 80);
  UINT nID, nStyle;
  int cx;
  bar.GetPaneInfo(2, nID, nStyle, cx);
  EXPECT_EQ(nStyle, (UINT)SBPS_POPOUT);
  EXPECT_EQ(cx, 80);
  bar.GetItemRect(2, &rc2);
  // The outer rectangle is 4 pixels wider than the 80 asked for.
  EXPECT_EQ(rc2.Width(), 84);

  // A hidden bar gives its room back to the view.
  bar.ShowWindow(SW_HIDE);
  frame.RecalcLayout();
  frame.m_wndView.GetWindowRect(&rcView);
  frame.ScreenToClient(&rcView);
  EXPECT_EQ(rcView.bottom, rcClient.bottom);
}

TEST_F(StatusBarTest, TheCapsIndicatorFollowsTheKeyWithoutAHandlerOfItsOwn) {
  // A frame that does not handle the indicator: the frame's default does.
  CFrameWnd plain;
  ASSERT_TRUE(plain.Create(NULL, "plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(&plain));
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
  ASSERT_TRUE(bar.SetIndicators(indicators, 2));
  BYTE keys[256];
  // The other keys are read first and written back unchanged; only Caps Lock varies. The low bit
  // of its byte is the toggle state.
  ASSERT_TRUE(::GetKeyboardState(keys));
  BYTE saved = keys[VK_CAPITAL];
  for (BYTE toggled : {BYTE(1), BYTE(0)}) {
    keys[VK_CAPITAL] = toggled;
    ASSERT_TRUE(::SetKeyboardState(keys));
    // Called directly with the frame as target, so the test needs no idle pass.
    bar.OnUpdateCmdUI(&plain, FALSE);
    EXPECT_EQ((bar.GetPaneStyle(1) & SBPS_DISABLED) != 0, toggled == 0) << "toggle " << int(toggled);
  }
  keys[VK_CAPITAL] = saved;
  ::SetKeyboardState(keys);
  bar.DestroyWindow();
  plain.DestroyWindow();
}

TEST_F(StatusBarTest, AnIndicatorWithoutItsStringFailsSetIndicators) {
  static const UINT indicators[] = {ID_SEPARATOR, 0x7777};
  EXPECT_FALSE(frame.m_wndStatusBar.SetIndicators(indicators, 2));
  // The failure comes while the texts are loaded: the two panes already exist.
  EXPECT_EQ(frame.m_wndStatusBar.GetCount(), 2);
}

}  // namespace

// A frame lays out its bars before it is first shown (bars made in OnCreate).
TEST_F(StatusBarTest, LayoutBeforeTheFrameIsShownStillPlacesTheBar) {
  // SetUp has shown the frame, so it is hidden again. IsWindowVisible is FALSE for a child of a
  // hidden parent, so the layout must not judge the bar by that.
  frame.ShowWindow(SW_HIDE);
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
  ASSERT_TRUE(frame.m_wndStatusBar.SetIndicators(indicators, 2));
  frame.RecalcLayout();
  CRect rcClient, rcBar;
  frame.GetClientRect(&rcClient);
  frame.m_wndStatusBar.GetWindowRect(&rcBar);
  frame.ScreenToClient(&rcBar);
  EXPECT_GT(rcBar.Height(), 0);
  EXPECT_EQ(rcBar.bottom, rcClient.bottom);
}
