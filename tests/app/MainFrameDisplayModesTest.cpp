// The display modes of a main frame on the headless display: full screen
// entered from a maximised frame and left again, mode 1 to mode 2 keeping the
// normal window's state, the commands' guards, the tab modes' bar sets and
// print preview's panes.
#include <gtest/gtest.h>
#include <windows.h>
#include <sys/stat.h>
#include <zwin/PaintHooks.h>

#include <XTPCommandBars.h>
#include <XTPToolBar.h>

#include <string>

#include <FrameMgr.h>
#include <MainFrame.h>
#include <PageDoc.h>
#include <StockMgr.h>

#include "RegionResources.h"
#include "TempDir.h"

namespace {

class MainFrameDisplayModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("MFDMTEST");
    FrameMgrHooks hooks;
    hooks.instanceCount = [] { return 1; };
    hooks.monitorCount = [] { return 1; };
    m_mgr.SetHooks(std::move(hooks));
    ASSERT_TRUE(m_mgr.CreateMgr());
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
    frame = m_mgr.GetMainFrameAt(0);
    ASSERT_NE(frame, nullptr);
    bars = frame->GetCommandBars();
    ASSERT_NE(bars, nullptr);
    menu = static_cast<CXTPToolBar*>(bars->SetMenu("PELO Menu", 0));
    ASSERT_NE(menu, nullptr);
    menu->GetControls()->Add(xtpControlPopup, 0)->SetCaption("檔案(&F)");
    program = frame->GetToolBar(0);
    ASSERT_NE(program, nullptr);
    frame->RecalcLayout();
  }
  void TearDown() override {
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    g_pStockMgr = nullptr;
    if (m_stock.m_hWnd) m_stock.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  BOOL Command(UINT nID) { return frame->RouteDisplayModeCommand(nID, CN_COMMAND, nullptr); }
  DWORD Style() const { return GetWindowLongA(frame->m_hWnd, GWL_STYLE); }
  DWORD ExStyle() const { return GetWindowLongA(frame->m_hWnd, GWL_EXSTYLE); }
  BOOL StatusShown() { return frame->GetStatusBar().IsWindowVisible(); }
  BOOL ViewHasEdge() {
    CView* view = frame->GetCurrentView();
    return view && (GetWindowLongA(view->m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
  }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameMgr m_mgr;
  CStockMgr m_stock;
  CMainFrame* frame = nullptr;
  CXTPCommandBars* bars = nullptr;
  CXTPToolBar* menu = nullptr;
  CXTPToolBar* program = nullptr;
};

TEST_F(MainFrameDisplayModesTest, FullScreenFromAMaximisedFrameAndBack) {
  ASSERT_TRUE(frame->IsZoomed());
  ASSERT_TRUE(menu->IsVisible() && program->IsVisible() && StatusShown());
  ASSERT_TRUE(Style() & WS_CAPTION);
  frame->SetClientEdge(TRUE);
  ASSERT_TRUE(ViewHasEdge());

  ASSERT_TRUE(Command(6207));
  EXPECT_EQ(frame->GetFullScreenMode(), 1);
  EXPECT_TRUE(frame->IsFullScreenMode1());
  EXPECT_FALSE(frame->IsFullScreenMode2());
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_FALSE(program->IsVisible());
  EXPECT_FALSE(StatusShown());
  EXPECT_EQ(Style() & (WS_CAPTION | WS_THICKFRAME), 0u);
  EXPECT_TRUE(ExStyle() & 0x40);
  EXPECT_FALSE(ViewHasEdge());
  EXPECT_TRUE(frame->IsZoomed());
  // The frame fills the monitor without its caption.
  CRect rc, screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  frame->GetWindowRect(&rc);
  EXPECT_TRUE(rc.left <= screen.left && rc.top <= screen.top && rc.right >= screen.right &&
              rc.bottom >= screen.bottom)
      << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;

  // Look at it: the page alone, no bars.
  frame->UpdateWindow();
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(frame->m_hWnd, (dir + "/full-screen.png").c_str()));

  // The full-screen bar's "leave" button: everything as it was, maximised again.
  ASSERT_TRUE(Command(6441));
  EXPECT_EQ(frame->GetFullScreenMode(), 0);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_TRUE(program->IsVisible());
  EXPECT_TRUE(StatusShown());
  EXPECT_EQ(Style() & (WS_CAPTION | WS_THICKFRAME), DWORD(WS_CAPTION | WS_THICKFRAME));
  EXPECT_FALSE(ExStyle() & 0x40);
  EXPECT_TRUE(ViewHasEdge());
  EXPECT_TRUE(frame->IsZoomed());
}

TEST_F(MainFrameDisplayModesTest, ModeOneToModeTwoKeepsTheNormalWindow) {
  // A restored frame at a place of its own, with the program bar hidden.
  frame->ShowWindow(SW_RESTORE);
  frame->MoveWindow(40, 30, 700, 500);
  program->SetVisible(FALSE);
  ASSERT_TRUE(Command(6207));
  ASSERT_EQ(frame->GetFullScreenMode(), 1);
  // The user showed a bar while full screen: mode 2 must not take it as the normal state.
  program->SetVisible(TRUE);
  ASSERT_TRUE(Command(6251));
  EXPECT_EQ(frame->GetFullScreenMode(), 2);
  EXPECT_TRUE(frame->IsFullScreenMode2());
  EXPECT_FALSE(program->IsVisible());
  // 6251 again leaves to the normal window of before mode 1.
  ASSERT_TRUE(Command(6251));
  EXPECT_EQ(frame->GetFullScreenMode(), 0);
  EXPECT_FALSE(frame->IsZoomed());
  CRect rc;
  frame->GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(40, 30, 740, 530));
  EXPECT_FALSE(program->IsVisible());
  EXPECT_TRUE(menu->IsVisible());
}

TEST_F(MainFrameDisplayModesTest, CommandGuards) {
  // The full-screen bar's buttons work only in mode 1.
  for (UINT id : {6440u, 6441u, 6442u}) {
    EXPECT_TRUE(Command(id)) << id;
    EXPECT_EQ(frame->GetFullScreenMode(), 0) << id;
  }
  EXPECT_FALSE(frame->IsIconic());
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, frame->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  // Other ids and updates are not this router's.
  EXPECT_FALSE(Command(6208));
  EXPECT_FALSE(frame->RouteDisplayModeCommand(6207, CN_UPDATE_COMMAND_UI, nullptr));
  // Mode 2 has no bar: 6441 does not leave it.
  ASSERT_TRUE(Command(6251));
  EXPECT_TRUE(Command(6441));
  EXPECT_EQ(frame->GetFullScreenMode(), 2);
  frame->SetFullScreenMode(0);
  // In mode 1: minimise, close.
  ASSERT_TRUE(Command(6207));
  EXPECT_TRUE(Command(6440));
  EXPECT_TRUE(frame->IsIconic());
  EXPECT_TRUE(Command(6442));
  EXPECT_TRUE(PeekMessageA(&msg, frame->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

TEST_F(MainFrameDisplayModesTest, TabModesHideAndRestoreTheBars) {
  CMainStatusBar& status = frame->GetStatusBar();
  auto hooks = CMainStatusBar::Hooks();
  CMainStatusBar::Hooks().hasSecondPage = [] { return TRUE; };
  ASSERT_TRUE(status.AddSecondPageTabs());
  CMainStatusBar::SetHooks(hooks);
  ASSERT_TRUE(status.AddExtraViewTab(3));
  ASSERT_EQ(status.GetTabMode(1), 2);
  ASSERT_EQ(status.GetTabMode(3), 4);
  frame->SetActiveTabId(0);

  // A trade or module tab active: no full screen.
  frame->SetFullScreenMode(1);
  ASSERT_EQ(frame->GetFullScreenMode(), 1);
  // Switching tab mode leaves full screen first, then hides the page bars.
  frame->SwitchTabMode(1, TRUE);
  EXPECT_EQ(frame->GetFullScreenMode(), 0);
  EXPECT_TRUE(frame->GetStyle() & WS_CAPTION);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_FALSE(program->IsVisible());
  status.SelectTabByKey(1);
  frame->SetActiveTabId(1);
  EXPECT_TRUE(Command(6207));
  EXPECT_EQ(frame->GetFullScreenMode(), 0);

  // Sales to module: the bars stay hidden, the status bar's trade buttons go.
  frame->SwitchTabMode(3, TRUE);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_FALSE(program->IsVisible());
  status.SelectTabByKey(3);
  frame->SetActiveTabId(3);
  // Back to the page tab: the bars the user had.
  frame->SwitchTabMode(0, TRUE);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_TRUE(program->IsVisible());
  status.SelectTabByKey(0);
  frame->SetActiveTabId(0);
  // Two tabs of the same mode change no bar.
  program->SetVisible(FALSE);
  frame->SwitchTabMode(0, TRUE);
  EXPECT_FALSE(program->IsVisible());
}

TEST_F(MainFrameDisplayModesTest, TheTabSwitchRunsTheTabModes) {
  CMainStatusBar& status = frame->GetStatusBar();
  auto hooks = CMainStatusBar::Hooks();
  CMainStatusBar::Hooks().hasSecondPage = [] { return TRUE; };
  ASSERT_TRUE(status.AddSecondPageTabs());
  CMainStatusBar::SetHooks(hooks);
  ASSERT_TRUE(Command(6207));
  // A tab without its page changes nothing.
  frame->SwitchTab(1, FALSE, FALSE);
  EXPECT_EQ(frame->GetFullScreenMode(), 1);
  ASSERT_NE(frame->GetPageTemplate()->OpenInTab("page://", 1, 0), nullptr);
  frame->ActivateTab(0, FALSE, FALSE);
  ASSERT_EQ(frame->GetActiveTabId(), 0);
  // The sales tab: out of full screen, its bar set.
  ASSERT_TRUE(frame->SwitchTab(1, FALSE, FALSE));
  EXPECT_EQ(frame->GetActiveTabId(), 1);
  EXPECT_EQ(frame->GetFullScreenMode(), 0);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_FALSE(program->IsVisible());
  ASSERT_TRUE(frame->SwitchTab(0, FALSE, FALSE));
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_TRUE(program->IsVisible());
}

TEST_F(MainFrameDisplayModesTest, PrintPreviewBringsBackOnlyThePanesShownBefore) {
  CTradePaneMgr* panes = frame->GetTradePaneMgr();
  if (!panes->GetSite()) { ASSERT_TRUE(panes->InstallDockingPanes(frame)); }
  ASSERT_NE(panes->CreatePane(IDP_TRADE_PANE_ACTIVE, CRect(0, 0, 200, 200), xtpPaneDockRight), nullptr);
  ASSERT_NE(panes->CreatePane(IDP_TRADE_PANE_REPORT, CRect(0, 0, 200, 200), xtpPaneDockBottom), nullptr);
  ASSERT_TRUE(frame->CreateTradeButtons());
  panes->ClosePane(IDP_TRADE_PANE_REPORT);
  ASSERT_TRUE(panes->GetActiveDockingPane()->IsShown());
  ASSERT_FALSE(panes->GetTradeReportPane()->IsShown());

  frame->SetPrintPreviewBars(FALSE);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_FALSE(program->IsVisible());
  EXPECT_FALSE(StatusShown());
  EXPECT_FALSE(panes->GetActiveDockingPane()->IsShown());
  EXPECT_FALSE(panes->GetTradeReportPane()->IsShown());
  frame->SetPrintPreviewBars(TRUE);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_TRUE(program->IsVisible());
  EXPECT_TRUE(StatusShown());
  EXPECT_TRUE(panes->GetActiveDockingPane()->IsShown());
  EXPECT_FALSE(panes->GetTradeReportPane()->IsShown());
  // A second end (the memories are back to unknown) switches no pane.
  frame->SetPrintPreviewBars(TRUE);
  EXPECT_TRUE(panes->GetActiveDockingPane()->IsShown());
  EXPECT_FALSE(panes->GetTradeReportPane()->IsShown());
}

}  // namespace
