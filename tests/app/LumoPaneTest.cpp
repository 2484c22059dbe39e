// The main frame's help pane (headless): installing it, the pages that show
// or hide it by help mode, the tabs and kinds per mode, collapsing and
// restoring its width, its close button, the floating window and the side
// panel that takes no room.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <afxext.h>

#include <string>
#include <vector>

#include "LumoPane.h"
#include "RegionResources.h"

namespace {

class CHelpFrame : public CFrameWnd {
 public:
  std::vector<int> actions;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == XTPWM_DOCKINGPANE_NOTIFY && wParam == XTP_DPN_ACTION) {
      actions.push_back(int(reinterpret_cast<XTP_DOCKINGPANE_ACTION*>(lParam)->action));
      return 1;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

class LumoPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    ASSERT_NE(be, nullptr);
    zwin::EnsureInputSink();
    frame = new CHelpFrame;
    ASSERT_TRUE(frame->Create(NULL, "help", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600)));
    LPCSTR cls = AfxRegisterWndClass(0);
    ASSERT_TRUE(view.Create(cls, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
    ASSERT_EQ(mgr.InstallPanes(frame, 62917), 1);
    pane = mgr.GetHelpPane();
    ASSERT_NE(pane, nullptr);
  }
  void TearDown() override {
    if (frame->m_hWnd) frame->DestroyWindow();
    delete frame;
  }
  CRect InFrame(CWnd* w) const {
    CRect rc;
    w->GetWindowRect(&rc);
    frame->ScreenToClient(&rc);
    return rc;
  }
  int Width() const { return pane->GetContainer() ? pane->GetContainer()->GetDockedSize() : -1; }

  zephtest::RegionResourceScope region;
  CHelpFrame* frame = nullptr;
  CWnd view;
  CLumoPaneMgr mgr;
  CLumoPane* pane = nullptr;
};

TEST_F(LumoPaneTest, InstallMakesAHiddenLeftPaneWithItsDialog) {
  EXPECT_EQ(pane->GetID(), 6704);
  EXPECT_EQ(pane->GetTitle(), zephtest::LoadText(62917));
  EXPECT_TRUE(pane->IsHidden());
  EXPECT_EQ(pane->GetDirection(), xtpPaneDockLeft);
  EXPECT_EQ(pane->GetOptions(), DWORD(xtpPaneNoFloatable));
  EXPECT_EQ(pane->m_nExpandedWidth, 260);
  EXPECT_EQ(pane->GetDockingSize(), CSize(260, 600 - 96));
  EXPECT_EQ(pane->m_dlg.GetPaneManager(), &mgr);
  // Its dialog is made when needed first (or by the frame after its first paint), hidden with the pane.
  EXPECT_EQ(pane->m_dlg.GetSafeHwnd(), nullptr);
  ASSERT_TRUE(mgr.MakeHelpDialog());
  ASSERT_NE(pane->m_dlg.GetSafeHwnd(), nullptr) << "template 335";
  EXPECT_EQ(pane->GetChild(), &pane->m_dlg);
  EXPECT_FALSE(pane->m_dlg.IsWindowVisible());
  EXPECT_TRUE(pane->IsHidden());
  EXPECT_EQ(mgr.GetPaintManager()->GetCurrentTheme(), xtpPaneThemeOffice2003);
  // Hidden to a side panel that takes no room: the view keeps the whole width.
  CXTPDockingPaneAutoHidePanel* panel = mgr.GetAutoHidePanel(xtpPaneDockLeft);
  ASSERT_NE(dynamic_cast<CLumoAutoHidePanel*>(panel), nullptr);
  EXPECT_EQ(InFrame(&view).left, 0);
  EXPECT_FALSE(mgr.HasSlidOutWindow());
}

TEST_F(LumoPaneTest, PagesShowOrHideThePaneByHelpModeAndShownFlag) {
  // A web page without the help mark: mode 2, help-menu kind, pane stays hidden.
  mgr.OpenDockingPaneUrl("http://www.example.com/a.htm");
  EXPECT_EQ(mgr.GetHelpMode(), 2);
  EXPECT_EQ(pane->m_dlg.GetCurrentKind(), 4);
  EXPECT_EQ(pane->m_dlg.GetTabKinds(), (std::vector<int>{0, 4}));
  EXPECT_TRUE(pane->IsHidden());
  // With it: docked.
  mgr.OpenDockingPaneUrl("http://www.example.com/b.htm;LUMOHELP");
  EXPECT_TRUE(pane->IsShown());
  EXPECT_EQ(InFrame(&view).left, InFrame(pane->GetContainer()).right);

  // A page document: mode 1, kind 0 remembered, tabs [0, 1, 2, 3]; no shown flag hides it.
  mgr.OpenDockingPaneUrl("page://Quote/Main.zel");
  EXPECT_EQ(mgr.GetHelpMode(), 1);
  int kind = -1;
  EXPECT_TRUE(mgr.GetRememberedKind(1, &kind));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(pane->m_dlg.GetTabKinds(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(pane->IsHidden());
  // The user shows it and picks a kind: the next page document shows it with that kind.
  mgr.SetPaneShownFlag(TRUE);
  mgr.RememberHelpKind(2);  // the user's tab
  mgr.OpenDockingPaneUrl("page://Quote/Other.zel");
  EXPECT_TRUE(pane->IsShown());
  EXPECT_EQ(pane->m_dlg.GetCurrentKind(), 2);
  EXPECT_EQ(pane->m_bDocked, 1);
  // Closed in mode 1: the flag is cleared and the next page keeps it hidden.
  mgr.SetPaneShownFlag(FALSE);
  mgr.OpenDockingPaneUrl("page://Quote/Third.zel");
  EXPECT_TRUE(pane->IsHidden());
  BOOL shown = TRUE;
  EXPECT_TRUE(mgr.GetShownFlag(1, &shown));
  EXPECT_FALSE(shown);
  EXPECT_FALSE(mgr.GetShownFlag(2, &shown)) << "mode 2 never got a flag";

  // The help menu of a page document is refused; of a web page it selects the menu kind.
  pane->m_dlg.SelectKind(1);
  EXPECT_EQ(mgr.HandleHelpMenu(6400, "x"), 0);
  EXPECT_EQ(pane->m_dlg.GetCurrentKind(), 1);
  mgr.OpenDockingPaneUrl("http://www.example.com/b.htm;LUMOHELP");
  pane->m_dlg.SelectKind(0);
  EXPECT_EQ(mgr.HandleHelpMenu(0, "<Menu><broken"), 0) << "a menu that does not read";
  EXPECT_EQ(pane->m_dlg.GetCurrentKind(), 4);
  EXPECT_TRUE(pane->IsHidden()) << "a refused command hides a visible pane";
}

TEST_F(LumoPaneTest, CollapsingAndRestoringTheWidth) {
  mgr.ShowPane(pane);
  ASSERT_EQ(Width(), 260);
  // Not smaller: nothing changes.
  mgr.CollapsePane(6704, 0, 300);
  EXPECT_EQ(Width(), 260);
  mgr.CollapsePane(6703, 0, 100);
  EXPECT_EQ(Width(), 260) << "only the help pane";
  mgr.CollapsePane(6704, 0, 100);
  EXPECT_EQ(Width(), 100);
  EXPECT_EQ(pane->GetMinTrackSize().cx, 100);
  EXPECT_EQ(pane->GetMaxTrackSize().cx, 100);
  EXPECT_EQ(pane->m_nMinTitleWidth, 100);
  EXPECT_EQ(mgr.GetCollapsedWidth(), 100);
  EXPECT_EQ(InFrame(pane->GetContainer()).Width(), 100 + mgr.GetPaintManager()->GetSplitterSize());
  // Restored: the width saved before the collapse; the remembered width back to 22.
  mgr.CollapsePane(6704, 1, 0);
  EXPECT_EQ(Width(), 260);
  EXPECT_EQ(mgr.GetCollapsedWidth(), 22);
  // -1: the remembered width.
  mgr.CollapsePane(6704, 0, -1);
  EXPECT_EQ(Width(), 22);
  EXPECT_FALSE(pane->GetContainer()->IsTitleVisible()) << "no wider than the title width";
  // The arrow button does the same through the dialog.
  pane->m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(741, BN_CLICKED), 0);
  pane->m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(741, BN_CLICKED), 0);
  EXPECT_EQ(Width(), 260);
  // RestorePaneWidth takes the expanded width when it is at least the stored one.
  pane->GetContainer()->SetDockedSize(200);
  mgr.RestorePaneWidth(6704);
  EXPECT_EQ(Width(), 260);
  EXPECT_EQ(pane->GetMinTrackSize().cx, 260);
}

TEST_F(LumoPaneTest, TheCloseButtonHidesOrCollapsesAndTellsTheFrame) {
  mgr.ShowPane(pane);
  auto* c = dynamic_cast<CLumoPaneTabbedContainer*>(pane->GetContainer());
  ASSERT_NE(c, nullptr);
  CXTPDockingPaneCaptionButton* close = c->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE);
  CXTPDockingPaneCaptionButton* pin = c->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE);
  EXPECT_TRUE(close->IsVisible());
  EXPECT_FALSE(pin->IsVisible()) << "the pin only while its state bit is set";
  pin->SetState(1);
  c->RecalcLayout();
  EXPECT_TRUE(pin->IsVisible());
  EXPECT_EQ(c->GetToolTipText(close->GetRect().CenterPoint()), zephtest::LoadText(62918));

  // Hide-on-close clear: the pane stays, the frame hears closing, the tip changes.
  mgr.SetHideOnClose(FALSE);
  c->RecalcLayout();
  EXPECT_FALSE(pin->IsVisible());
  EXPECT_EQ(c->GetToolTipText(close->GetRect().CenterPoint()), zephtest::LoadText(62919));
  c->OnCaptionButtonClick(close);
  EXPECT_TRUE(pane->IsShown());
  EXPECT_EQ(frame->actions, std::vector<int>{int(xtpPaneActionClosing)});
  // The frame's close handling then collapses it through the arrow button.
  mgr.OnHelpPaneClosed();
  EXPECT_EQ(Width(), 22);
  // Hide-on-close set: the button hides it.
  mgr.SetHideOnClose(TRUE);
  c->OnCaptionButtonClick(close);
  EXPECT_TRUE(pane->IsHidden());
  EXPECT_EQ(frame->actions.size(), 2u);
}

TEST_F(LumoPaneTest, TheFloatingWindowTogglesOnCloseAndHasNoSizingBorder) {
  CXTPDockingPane* other = mgr.CreatePane(6703, CRect(0, 0, 200, 200), xtpPaneDockBottom);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(mgr.FloatPane(pane, CRect(100, 100, 300, 300))) << "the help pane does not float";
  ASSERT_TRUE(mgr.FloatPane(other, CRect(100, 100, 400, 300)));
  auto* mini = dynamic_cast<CLumoPaneMiniWnd*>(other->GetContainer()->GetMiniWnd());
  ASSERT_NE(mini, nullptr);
  EXPECT_FALSE(mini->GetStyle() & WS_THICKFRAME);
  EXPECT_TRUE(mini->IsWindowVisible());
  CXTPDockingPaneCaptionButton* close = other->GetContainer()->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE);
  other->GetContainer()->OnCaptionButtonClick(close);
  EXPECT_FALSE(mini->IsWindowVisible());
  EXPECT_FALSE(other->IsClosed()) << "only the window hides";
  other->GetContainer()->OnCaptionButtonClick(close);
  EXPECT_TRUE(mini->IsWindowVisible());
}

}  // namespace
