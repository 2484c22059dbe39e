/*
 * Drives a toolbar inside a real frame window on the headless display, using mouse messages and
 * idle calls as a user session would. The fixture builds the frame, a view and the bar, and makes
 * the frame the application's main window. Clicks on buttons come back as commands that the frame
 * records in a vector, while OnIdle carries state the other way, from the frame's handlers to the
 * buttons. The docking test compares window rectangles after converting them to the frame's client
 * coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../support/TempDir.h"
#include <commctrl.h>

#include "afxext.h"

namespace {

// These must equal the ids in toolbar resource 3000, because the tests look up its buttons by
// them.
constexpr UINT ID_TOOL_BOLD = 33536, ID_TOOL_ITALIC = 33537;

// Records each handled command in order of arrival. The italic id has an update handler but no
// command handler, so its button shows m_bItalic without adding to the list.
class CToolFrame : public CFrameWnd {
 public:
  CToolBar m_wndToolBar;
  CWnd m_wndView;
  std::vector<UINT> commands;
  BOOL m_bItalic = TRUE;

 protected:
  afx_msg void OnNew() { commands.push_back(ID_FILE_NEW); }
  afx_msg void OnBold() { commands.push_back(ID_TOOL_BOLD); }
  afx_msg void OnUpdateItalic(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bItalic); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CToolFrame, CFrameWnd)
  ON_COMMAND(ID_FILE_NEW, OnNew)
  ON_COMMAND(ID_TOOL_BOLD, OnBold)
  ON_UPDATE_COMMAND_UI(ID_TOOL_ITALIC, OnUpdateItalic)
END_MESSAGE_MAP()

class ToolBarTest : public ::testing::Test {
 protected:
  // Declared before app and frame, so the display is chosen before either of them is constructed.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWinApp app{"ToolBarTest"};
  CToolFrame frame;

  void SetUp() override {
    ASSERT_TRUE(frame.Create(NULL, "tools", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    // The frame's layout recognises the view by the id AFX_IDW_PANE_FIRST and gives it the room
    // the bars leave, so the empty rectangle does not matter.
    ASSERT_TRUE(frame.m_wndView.Create(AfxRegisterWndClass(0), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &frame,
                                       AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(frame.m_wndToolBar.Create(&frame));
    frame.ShowWindow(SW_SHOW);
    // OnIdle finds the frame, and through it the toolbar, by this pointer.
    app.m_pMainWnd = &frame;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
  }
  // Presses and releases at the centre of the item, in the bar's client coordinates. SendMessage
  // returns after the message is handled, so the effect can be checked straight after the call.
  void Click(CToolBar& bar, int nIndex) {
    CRect rc;
    bar.GetItemRect(nIndex, &rc);
    LPARAM pt = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
    bar.SendMessage(WM_LBUTTONUP, 0, pt);
  }
};

TEST_F(ToolBarTest, LoadedFromTheResourceItsButtonsSendCommandsAndFollowIdleUpdates) {
  CToolBar& bar = frame.m_wndToolBar;
  ASSERT_TRUE(bar.LoadToolBar(3000));
  ASSERT_EQ(bar.GetCount(), 4);
  EXPECT_EQ(bar.GetItemID(0), (UINT)ID_FILE_NEW);
  EXPECT_EQ(bar.GetButtonStyle(1), (UINT)TBBS_SEPARATOR);
  EXPECT_EQ(bar.CommandToIndex(ID_TOOL_ITALIC), 3);
  UINT nID, nStyle;
  int iImage;
  bar.GetButtonInfo(3, nID, nStyle, iImage);
  // Index 3 has image 2 because the separator at index 1 is skipped: new is 0, bold 1 and italic
  // 2.
  EXPECT_EQ(iImage, 2);  // separators take no image

  // Buttons are the image size plus 7; a separator is narrower.
  CRect rc0, rc1, rc2;
  bar.GetItemRect(0, &rc0);
  bar.GetItemRect(1, &rc1);
  bar.GetItemRect(2, &rc2);
  // By the rule above, an image of 16 by 15 gives 23 by 22.
  EXPECT_EQ(rc0.Size(), CSize(23, 22));
  EXPECT_EQ(rc1.left, rc0.right);
  EXPECT_EQ(rc2.left, rc1.right);
  EXPECT_LT(rc1.Width(), rc0.Width());

  // The frame puts the bar at the top and the view below it.
  frame.RecalcLayout();
  CRect rcBar, rcView;
  bar.GetWindowRect(&rcBar);
  frame.ScreenToClient(&rcBar);
  frame.m_wndView.GetWindowRect(&rcView);
  frame.ScreenToClient(&rcView);
  EXPECT_EQ(rcBar.top, 0);
  EXPECT_EQ(rcView.top, rcBar.bottom);

  Click(bar, 0);
  Click(bar, 2);
  EXPECT_EQ(frame.commands, (std::vector<UINT>{ID_FILE_NEW, ID_TOOL_BOLD}));
  EXPECT_EQ(bar.OnToolHitTest(rc2.CenterPoint(), nullptr), (INT_PTR)ID_TOOL_BOLD);
  // The separator belongs to no command, so a hit on it counts as no tool.
  EXPECT_EQ(bar.OnToolHitTest(rc1.CenterPoint(), nullptr), -1);
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  bar.OnToolHitTest(rc2.CenterPoint(), &ti);  // the button's tool, text asked by callback
  EXPECT_EQ(ti.hwnd, bar.m_hWnd);
  EXPECT_EQ(ti.uId, (UINT_PTR)ID_TOOL_BOLD);
  EXPECT_EQ(CRect(ti.rect), rc2);
  EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACKA);

  // Idle update: a handler checks its button; a button nobody handles is disabled.
  app.OnIdle(0);
  EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_CHECKED);
  EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
  // Gives the first button an id that has no handler in the frame; the change shows after the next
  // OnIdle.
  bar.SetButtonInfo(0, 0x9999, TBBS_BUTTON, 0);
  app.OnIdle(0);
  EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_DISABLED);
  frame.commands.clear();
  Click(bar, 0);  // disabled: no command
  EXPECT_TRUE(frame.commands.empty());
  // Changing the member alone does nothing to the button; the update handler copies it there
  // during OnIdle.
  frame.m_bItalic = FALSE;
  app.OnIdle(0);
  EXPECT_FALSE(bar.GetButtonStyle(3) & TBBS_CHECKED);
  // Painting every state runs through (images, checked, disabled).
  bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

TEST_F(ToolBarTest, CheckGroupKeepsOneButtonCheckedAndAMissingResourceFails) {
  CToolBar& bar = frame.m_wndToolBar;
  static const UINT ids[] = {0x9001, 0x9002, 0x9003, ID_SEPARATOR, 0x9004};
  ASSERT_TRUE(bar.SetButtons(ids, 5));
  // Index 3 is the separator and is left out. It divides the check buttons into two groups, 0 to 2
  // and 4 alone, so clicking 2 releases 1 but leaves 4 checked. No OnIdle runs in this test, since
  // it would disable these buttons, whose ids have no handler.
  for (int i : {0, 1, 2, 4}) bar.SetButtonStyle(i, TBBS_CHECKGROUP);
  Click(bar, 1);
  Click(bar, 4);
  EXPECT_TRUE(bar.GetButtonStyle(1) & TBBS_CHECKED);
  EXPECT_TRUE(bar.GetButtonStyle(4) & TBBS_CHECKED);  // another group
  Click(bar, 2);
  EXPECT_FALSE(bar.GetButtonStyle(1) & TBBS_CHECKED);
  EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_CHECKED);
  EXPECT_TRUE(bar.GetButtonStyle(4) & TBBS_CHECKED);
  // A check box toggles by itself, so two clicks end where they began.
  bar.SetButtonStyle(0, TBBS_CHECKBOX);
  Click(bar, 0);
  Click(bar, 0);
  EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_CHECKED);

  EXPECT_FALSE(bar.LoadToolBar(3999));
}

TEST_F(ToolBarTest, BarsDockAtAllowedSidesAndFloatInAMiniFrame) {
  CToolBar& bar = frame.m_wndToolBar;
  ASSERT_TRUE(bar.LoadToolBar(3000));
  frame.EnableDocking(CBRS_ALIGN_ANY);
  // A bar can dock where both masks agree, here top and bottom, even though the frame accepts all
  // four sides.
  bar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  // GetWindowRect answers in screen coordinates; converting them lets bars, view and client area
  // be compared directly.
  auto rectIn = [&](CWnd& wnd) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    frame.ScreenToClient(&rc);
    return rc;
  };
  CRect rcClient;
  frame.GetClientRect(&rcClient);

  frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
  EXPECT_EQ(rectIn(bar).bottom, rcClient.bottom);
  EXPECT_EQ(rectIn(frame.m_wndView).bottom, rectIn(bar).top);
  frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);  // not allowed for this bar: it stays
  EXPECT_EQ(rectIn(bar).bottom, rcClient.bottom);

  // Floating parks it in a mini frame (off-screen here, as the terminal does).
  frame.FloatControlBar(&bar, CPoint(3000, 3000));
  EXPECT_TRUE(bar.IsFloating());
  CWnd* pMini = bar.GetParent();
  ASSERT_NE(pMini, nullptr);
  EXPECT_TRUE(pMini->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)));
  CRect rcMini;
  pMini->GetWindowRect(&rcMini);
  EXPECT_EQ(rcMini.TopLeft(), CPoint(3000, 3000));
  EXPECT_EQ(rectIn(frame.m_wndView), rcClient);  // the view got the room back
  EXPECT_EQ(bar.GetDockingFrame(), &frame);
  Click(bar, 0);
  EXPECT_EQ(frame.commands, (std::vector<UINT>{ID_FILE_NEW}));  // commands still reach the frame

  // Docked again: the first side both allow, and the mini frame is gone.
  HWND hMini = pMini->m_hWnd;
  // Without a side the first common one is taken, which is the top. The mini frame's handle was
  // saved beforehand because pMini must not be used once that window is gone.
  frame.DockControlBar(&bar);
  EXPECT_FALSE(bar.IsFloating());
  EXPECT_EQ(bar.GetParent(), &frame);
  EXPECT_FALSE(::IsWindow(hMini));
  EXPECT_EQ(rectIn(bar).top, 0);
  EXPECT_EQ(rectIn(frame.m_wndView).top, rectIn(bar).bottom);

  // Dragged by its background out of the frame, it floats where it was dropped.
  CRect rcBarScreen;
  bar.GetWindowRect(&rcBarScreen);
  // The press has to land on bare background, since on a button it would start a click instead of
  // a drag.
  CPoint inBar(rcBarScreen.Width() - 5, 5);  // right of the buttons
  bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inBar.x, inBar.y));
  CPoint drop(rcClient.Width() + 50, rcClient.Height() + 50);  // frame client coordinates
  frame.ClientToScreen(&drop);
  // Mouse messages carry coordinates relative to the window that receives them, so the drop point
  // goes from frame to screen to bar. It lies 50 beyond the client area's corner, away from any
  // docking side.
  CPoint dropInBar = drop;
  bar.ScreenToClient(&dropInBar);
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(dropInBar.x, dropInBar.y));
  EXPECT_TRUE(bar.IsFloating());
  bar.GetParent()->GetWindowRect(&rcMini);
  EXPECT_EQ(rcMini.TopLeft(), drop);
  frame.DockControlBar(&bar);

  // The last FALSE asks for no delay, so the layout is already redone when the view is measured.
  frame.ShowControlBar(&bar, FALSE, FALSE);
  EXPECT_EQ(rectIn(frame.m_wndView), rcClient);
}

}  // namespace
