// The toolkit's status bar, tab control and docking-pane look-ups on the
// headless display: pane order and layout, child controls kept in their
// panes, the update of panes through CCmdUI, tab selection and its
// notifications, and the shown, collapsed and closed states of panes.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTPDockingPaneManager.h>
#include <XTPStatusBar.h>
#include <XTPTabControl.h>
#include <afxwin.h>

#include <vector>

#include "TempDir.h"

namespace {

// Each test starts with a bar that has a window inside the frame but no panes set yet; the test
// body chooses them.
class StatusBarFixture : public ::testing::Test {
 protected:
  // Declared before the bar, so it is in force before the bar is constructed and outlives it,
  // since members are destroyed in reverse order.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CFrameWnd* frame = nullptr;
  CXTPStatusBar bar;

  void SetUp() override {
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "bar", WS_OVERLAPPED | WS_CAPTION, CRect(0, 0, 600, 200)));
    ASSERT_TRUE(bar.Create(frame));
  }
  void TearDown() override {
    bar.DestroyWindow();
    frame->DestroyWindow();
    delete frame;
  }
  // Tests that compare rectangles call this after setting up the panes, because the bar gets its
  // place in the frame from RecalcLayout.
  void Layout() {
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
  }
  // Reads by index, so the result is the order from left to right; a separator shows up as 0.
  std::vector<UINT> Ids() {
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetPaneCount(); i++) ids.push_back(bar.GetItemID(i));
    return ids;
  }
};

TEST_F(StatusBarFixture, PanesByIdInFrontOfOthers) {
  const UINT ids[] = {100, ID_SEPARATOR, 200};
  ASSERT_TRUE(bar.SetIndicators(ids, 3));  // no strings: the panes start empty
  // The separator at index 1 has become the borderless pane that stretches.
  EXPECT_EQ(bar.GetPaneStyle(1), (UINT)(SBPS_NOBORDERS | SBPS_STRETCH));
  // The second argument is the index to insert in front of: 200 stands at 2, so 150 takes index 2
  // and 200 moves to 3. Without that argument a pane goes to the end, as 300 does below.
  ASSERT_NE(bar.AddIndicator(150, bar.CommandToIndex(200)), nullptr);
  EXPECT_EQ(bar.AddIndicator(150), nullptr);  // id taken
  bar.AddIndicator(300);
  EXPECT_EQ(Ids(), (std::vector<UINT>{100, 0, 150, 200, 300}));
  EXPECT_EQ(bar.FindPane(150)->GetIndex(), 2);
  EXPECT_TRUE(bar.RemoveIndicator(150));
  EXPECT_FALSE(bar.RemoveIndicator(150));
  EXPECT_EQ(bar.FindPane(150), nullptr);
  // 300 stood at index 4 and moved down when 150 went, so an index must not be kept across a
  // removal.
  EXPECT_EQ(bar.CommandToIndex(300), 3);
}

TEST_F(StatusBarFixture, StretchPaneTakesWhatFixedPanesLeave) {
  const UINT ids[] = {100, ID_SEPARATOR, 200};
  bar.SetIndicators(ids, 3);
  bar.FindPane(100)->SetWidth(50);
  bar.FindPane(200)->SetText("abc");
  Layout();
  CRect client, first, middle, last;
  bar.GetClientRect(&client);
  bar.GetItemRect(0, &first);
  bar.GetItemRect(1, &middle);
  bar.GetItemRect(2, &last);
  // A pane's rectangle is 4 wider than its set width, and neighbours stand 2 apart: 50 gives 54,
  // and the next pane starts 2 after that.
  EXPECT_EQ(first.Width(), 50 + 4);
  // Pane 200 never had its width set, so setting the text alone has to size it.
  EXPECT_EQ(last.Width(), bar.GetTextWidth("abc") + 4);
  EXPECT_EQ(middle.left, first.right + 2);
  EXPECT_EQ(last.left, middle.right + 2);
  EXPECT_GT(middle.Width(), client.Width() / 2);
  // A hidden pane takes no room.
  bar.FindPane(100)->SetVisible(FALSE);
  // If pane 100 still took room, the middle pane would start 56 right of first.left (54 and the
  // gap of 2); less than 10 means it moved up, with no call to Layout() in between.
  bar.GetItemRect(1, &middle);
  EXPECT_LT(middle.left, first.left + 10);
  // Best fit: text plus icon.
  HICON icon = LoadIconA(NULL, IDI_INFORMATION);
  bar.FindPane(200)->SetIcon(icon);
  bar.FindPane(200)->BestFit();
  // The icon adds 16 + 2 to the text's width; the 4 extra of the pane's rectangle are not part of
  // GetWidth.
  EXPECT_EQ(bar.FindPane(200)->GetWidth(), bar.GetTextWidth("abc") + 16 + 2);
}

TEST_F(StatusBarFixture, ControlsFollowTheirPanes) {
  const UINT ids[] = {100, ID_SEPARATOR, 200};
  bar.SetIndicators(ids, 3);
  bar.FindPane(100)->SetWidth(40);
  bar.FindPane(100)->SetStyle(SBPS_NOBORDERS);
  auto* button = new CButton;
  ASSERT_TRUE(button->Create("b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &bar, 100));
  // A refused control must stay the caller's, since the same button is handed over again on the
  // next line.
  EXPECT_FALSE(bar.AddControl(button, 999));  // no such pane
  ASSERT_TRUE(bar.AddControl(button, 100));   // the bar deletes it
  Layout();
  CRect pane, wnd;
  bar.GetItemRect(0, &pane);
  // GetWindowRect answers in screen coordinates and GetItemRect in the bar's own, so the rectangle
  // is converted before the two are compared.
  button->GetWindowRect(&wnd);
  bar.ScreenToClient(&wnd);
  EXPECT_EQ(wnd, pane);
  bar.FindPane(100)->SetWidth(80);
  button->GetWindowRect(&wnd);
  // 80 and the 4 of the pane's rectangle, which a pane without borders has too. Layout() is not
  // called again, so SetWidth itself must move the control.
  EXPECT_EQ(wnd.Width(), 84);
}

// Updates: the bar's own handlers, then the frame's; unhandled panes stay.
class CUpdatingFrame : public CFrameWnd {
 public:
  afx_msg void OnUpdate200(CCmdUI* p) { p->Enable(FALSE); }
  afx_msg void OnUpdate300(CCmdUI* p) { p->SetText("frame"); }
  DECLARE_MESSAGE_MAP()
};
// There is no entry for 100, so the update of that pane finds no handler in this frame.
BEGIN_MESSAGE_MAP(CUpdatingFrame, CFrameWnd)
  ON_UPDATE_COMMAND_UI(200, OnUpdate200)
  ON_UPDATE_COMMAND_UI(300, OnUpdate300)
END_MESSAGE_MAP()

TEST_F(StatusBarFixture, PanesUpdateThroughTheFrame) {
  // This frame never gets a window: the update only needs its message map.
  CUpdatingFrame target;
  const UINT ids[] = {100, 200, 300};
  bar.SetIndicators(ids, 3);
  // Disabled beforehand, so that an update which enabled a pane without a handler would be
  // noticed.
  bar.FindPane(100)->SetEnabled(FALSE);
  auto* button = new CButton;
  ASSERT_TRUE(button->Create("b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &bar, 200));
  ASSERT_TRUE(bar.AddControl(button, 200));
  bar.OnUpdateCmdUI(&target, TRUE);
  EXPECT_FALSE(bar.FindPane(100)->IsEnabled());  // nobody handles it
  EXPECT_FALSE(bar.FindPane(200)->IsEnabled());
  EXPECT_FALSE(button->IsWindowEnabled());  // a pane's control follows it
  EXPECT_EQ(bar.FindPane(300)->GetText(), "frame");
}

TEST_F(StatusBarFixture, WindowTextIsTheMessagePane) {
  const UINT ids[] = {100, ID_SEPARATOR};
  bar.SetIndicators(ids, 2);
  bar.SetWindowText("就緒");
  // Index 1 is the separator pane, which is where the window text goes.
  EXPECT_EQ(bar.GetPaneText(1), "就緒");
  char buf[16];
  // Two characters give a length of 4: the count is in bytes, two to a character here, without the
  // closing zero.
  EXPECT_EQ(bar.GetWindowText(buf, sizeof(buf)), 4);
  const UINT none[] = {100};
  bar.SetIndicators(none, 1);
  // With no separator pane the text has nowhere to go. The message is sent directly because
  // CWnd::SetWindowText returns nothing to check.
  EXPECT_FALSE(bar.SendMessage(WM_SETTEXT, 0, (LPARAM) "x"));
}

TEST_F(StatusBarFixture, PaneTooltipsFollowTheirTexts) {
  const UINT ids[] = {100, ID_SEPARATOR};
  bar.SetIndicators(ids, 2);
  // The text is set before tooltips are enabled, so EnableToolTips has to pick up texts that are
  // already there.
  bar.FindPane(100)->SetTooltip("first");
  ASSERT_TRUE(bar.EnableToolTips(TRUE));
  CString tip;
  bar.GetToolTipCtrl()->GetText(tip, &bar, 100);
  EXPECT_EQ(tip, "first");
  bar.FindPane(100)->SetTooltip("second");
  bar.GetToolTipCtrl()->GetText(tip, &bar, 100);
  EXPECT_EQ(tip, "second");
  // Still one tool: a new text replaces the old one instead of adding a tool, and the separator,
  // which has no text, has none.
  EXPECT_EQ(bar.GetToolTipCtrl()->GetToolCount(), 1);
  bar.FindPane(100)->SetTooltip("");
  // An empty text takes the tool away rather than leaving one with nothing to show.
  EXPECT_EQ(bar.GetToolTipCtrl()->GetToolCount(), 0);
}

// ---- tab control

class CTabParent : public CWnd {
 public:
  std::vector<UINT> codes;
  BOOL refuse = FALSE;
  // Records the code, then answers: a nonzero result to TCN_SELCHANGING stops the change, so
  // refuse acts as the parent's veto. TRUE says the message was handled, so that *pResult counts.
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    codes.push_back(nm->code);
    *pResult = nm->code == (UINT)TCN_SELCHANGING ? refuse : 0;
    return TRUE;
  }
};

TEST(XtpTabControl, ClicksSelectAndTellTheParent) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CTabParent parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 300, 40), nullptr, 0));
  CXTPTabControl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 24), &parent, 7));
  // Left 1, top 1, right 2, bottom 0. Hence the first tab starts at 1, and the second after the
  // first one's right margin of 2 and its own left margin of 1.
  tabs.GetPaintManager()->SetButtonMargin(CRect(1, 1, 2, 0));
  tabs.InsertItem(0, "甲");
  tabs.InsertItem(1, "乙乙乙");
  // Index 1 is taken, so the item already there moves to 2.
  tabs.InsertItem(1, "丙", NULL, -1, new CXTPRibbonTabItem);
  ASSERT_EQ(tabs.GetItemCount(), 3);
  EXPECT_TRUE(tabs.GetItem(1)->IsRibbonStyle());
  EXPECT_EQ(tabs.GetItem(2)->GetCaption(), "乙乙乙");
  EXPECT_EQ(tabs.GetItem(2)->GetIndex(), 2);
  CRect a = tabs.GetItem(0)->GetRect(), b = tabs.GetItem(1)->GetRect(), c = tabs.GetItem(2)->GetRect();
  EXPECT_EQ(a.left, 1);
  EXPECT_EQ(b.left, a.right + 2 + 1);
  EXPECT_GT(c.Width(), b.Width());
  // Adding items selects none of them.
  EXPECT_EQ(tabs.GetCurSel(), -1);

  CPoint pt = c.CenterPoint();
  tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(tabs.GetCurSel(), 2);
  EXPECT_EQ(parent.codes, (std::vector<UINT>{(UINT)TCN_SELCHANGING, (UINT)TCN_SELCHANGE}));
  parent.refuse = TRUE;
  parent.codes.clear();
  tabs.SetCurSel(0);
  EXPECT_EQ(tabs.GetCurSel(), 2);
  // A change made by code asks the parent as well; once it is refused, no TCN_SELCHANGE follows.
  EXPECT_EQ(parent.codes, (std::vector<UINT>{(UINT)TCN_SELCHANGING}));
  // Removing the selected item leaves no selection.
  tabs.DeleteItem(2);
  // The parent still refuses changes here, yet that does not keep a deleted item selected.
  EXPECT_EQ(tabs.GetCurSel(), -1);
  EXPECT_TRUE(tabs.ShowNavigateButton(xtpTabNavigateButtonLeft, FALSE));
  EXPECT_FALSE(tabs.ShowNavigateButton(xtpTabNavigateButtonLeft, TRUE));
  tabs.DestroyWindow();
  parent.DestroyWindow();
}

TEST(XtpTabControl, WithAClientAreaTheSelectedItemsWindowFillsItBelowTheStrip) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CTabParent parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  CXTPTabControl tabs;
  tabs.SetClientArea(TRUE);
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 7));
  // Both windows start hidden and 1 by 1, so any size or visibility seen later comes from the tab
  // control.
  CWnd a, b;
  ASSERT_TRUE(a.CreateEx(0, AfxRegisterWndClass(0), "a", WS_CHILD, CRect(0, 0, 1, 1), &tabs, 1));
  ASSERT_TRUE(b.CreateEx(0, AfxRegisterWndClass(0), "b", WS_CHILD, CRect(0, 0, 1, 1), &tabs, 2));
  tabs.InsertItem(0, "A", a.m_hWnd);
  tabs.InsertItem(1, "B");
  tabs.SetCurSel(0);
  const CRect strip = tabs.GetItem(0)->GetRect();
  EXPECT_LT(strip.Height(), 40) << "the strip is as high as its font needs";
  const CRect client = tabs.GetClientItemRect();
  EXPECT_EQ(client, CRect(0, strip.bottom, 300, 200));
  // Gives a window's place in the tab control's own coordinates, to compare with its client
  // rectangle.
  auto placed = [&](CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    tabs.ScreenToClient(&rc);
    return rc;
  };
  EXPECT_EQ(placed(a), client);
  EXPECT_TRUE(a.GetStyle() & WS_VISIBLE);
  // A window attached to the selected item later, and a new size.
  tabs.SetCurSel(1);
  // Item 1 is already selected and no selection change follows, so SetHandle itself has to place
  // and show the window.
  tabs.GetItem(1)->SetHandle(b.m_hWnd);
  EXPECT_FALSE(a.GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(b.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(placed(b), client);
  tabs.MoveWindow(0, 0, 200, 150);
  EXPECT_EQ(placed(b), CRect(0, strip.bottom, 200, 150));
  tabs.DestroyWindow();
  parent.DestroyWindow();
}

TEST(XtpTabControl, CustomColourSetFallsBackToTheTheme) {
  CXTPTabPaintManager paint;
  XTP_BUTTON_THEME_COLORS theme = XTPPaintManager()->GetButtonThemeColors();
  EXPECT_EQ(paint.GetItemBackColor(TRUE, FALSE, FALSE), theme.clrChecked);
  paint.SetColor(xtpTabColorCustom);
  paint.GetColorSet()->m_clrButtonSelected = RGB(1, 2, 3);
  EXPECT_EQ(paint.GetItemBackColor(TRUE, FALSE, FALSE), RGB(1, 2, 3));
  // Just the selected colour was set, so the unselected one still comes from the theme.
  EXPECT_EQ(paint.GetItemBackColor(FALSE, FALSE, FALSE), theme.clrBackground);
}

// ---- docking panes

TEST(XtpDockingPanes, ShownHiddenAndClosed) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CXTPDockingPaneManager manager;
  CXTPDockingPane* pane = manager.CreatePane(6600, CRect(0, 0, 200, 100), xtpPaneDockRight);
  ASSERT_NE(pane, nullptr);
  // The id is taken, so no second pane is made, whatever side is asked for.
  EXPECT_EQ(manager.CreatePane(6600, CRect(), xtpPaneDockLeft), nullptr);
  EXPECT_EQ(manager.FindPane(6600), pane);
  EXPECT_EQ(manager.FindPane(6703), nullptr);
  EXPECT_TRUE(manager.IsPaneClosed(6703));  // a missing pane counts as closed
  CWnd child;
  ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "c", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  pane->Attach(&child);
  // The child was created hidden; attaching it to a shown pane makes it visible.
  EXPECT_TRUE(child.IsWindowVisible());
  manager.HidePane(pane);
  EXPECT_TRUE(pane->IsHidden());
  EXPECT_FALSE(pane->IsShown());
  EXPECT_FALSE(child.IsWindowVisible());
  manager.ClosePane(6600);
  EXPECT_TRUE(manager.IsPaneClosed(6600));
  manager.HidePane(pane);  // a closed pane does not collapse
  // Closing also ended the collapsed state left by the first HidePane, so a pane is not hidden and
  // closed at once.
  EXPECT_FALSE(pane->IsHidden());
  manager.ShowPane(6600);
  EXPECT_TRUE(pane->IsShown());
  // The child stayed attached while the pane was closed and comes back with it.
  EXPECT_TRUE(child.IsWindowVisible());
  child.DestroyWindow();
}

}  // namespace
