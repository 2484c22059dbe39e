// A main frame made by its frame manager reaches the windows around it: the
// news bars by their ids, the news notice bar and the trade service dialog
// through the links the manager fills, the news bar settings through the
// manager's dialog, and the frame actions the manager sends.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include <BarHosts.h>
#include <DealMgr.h>
#include <FrameMgr.h>
#include <MainFrame.h>
#include <NewsFilterDlg.h>
#include <NewsNoticeBar.h>
#include <NoticeBars.h>
#include <StockMgr.h>
#include <ZephToolBar.h>
#include <UserProfile.h>
#include <KorrProxy.h>
#include <MgrKorr.h>
#include <zwin/HtmlView.h>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

std::vector<WPARAM> g_actions;
HWND g_watched = NULL;

LRESULT CALLBACK HeardAction(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code >= 0 && msg->hwnd == g_watched && msg->message == WM_FRAME_MODE_FLAG) g_actions.push_back(msg->wParam);
  return CallNextHookEx(NULL, code, wParam, lParam);
}

class FrameWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("WIRETEST");
    FrameMgrHooks hooks;
    hooks.instanceCount = [] { return 1; };
    hooks.monitorCount = [] { return 1; };
    m_mgr.SetHooks(std::move(hooks));
    ASSERT_TRUE(m_mgr.CreateMgr());
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
    ASSERT_NE(Frame(), nullptr);
  }
  void TearDown() override {
    GetNewsNoticeHooks() = {};
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    g_pStockMgr = nullptr;
    if (m_stock.m_hWnd) m_stock.DestroyWindow();
    DealMgr()->SetDataSvcState(-1);
    DealMgr()->SetMsgSvcState(-1);
    CFrameMgr::SetAppId("");
  }
  CMainFrame* Frame() { return m_mgr.GetMainFrameAt(0); }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameMgr m_mgr;
  CStockMgr m_stock;
};

bool g_menuOnAWindow = false;
HMENU g_listedAtCreate = NULL;

LRESULT CALLBACK NoteCreatedMenus(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    if (!(cs->style & WS_CHILD) && cs->hMenu) g_menuOnAWindow = true;
  }
  return CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK NoteListedMenu(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code >= 0 && msg->message == WM_CREATE)
    if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(msg->hwnd)))
      g_listedAtCreate = frame->m_hWindowMenu;
  return CallNextHookEx(NULL, code, wParam, lParam);
}

// The menu bar takes the resource menu's place: a frame is never made with
// the menu (it would be laid out for nothing), and its MDI client still lists
// the children in the menu's third pop-up from the end.
TEST_F(FrameWiringTest, AFrameIsMadeWithoutItsMenuAndListsItsChildrenInThatMenusPopup) {
  g_menuOnAWindow = false;
  g_listedAtCreate = NULL;
  HHOOK cbt = SetWindowsHookExA(WH_CBT, NoteCreatedMenus, nullptr, GetCurrentThreadId());
  HHOOK ret = SetWindowsHookExA(WH_CALLWNDPROCRET, NoteListedMenu, nullptr, GetCurrentThreadId());
  ASSERT_NE(cbt, nullptr);
  ASSERT_NE(ret, nullptr);
  const BOOL made = m_mgr.CreateMainWindow(1, 0);
  UnhookWindowsHookEx(cbt);
  UnhookWindowsHookEx(ret);
  ASSERT_TRUE(made);
  ASSERT_NE(m_mgr.GetMainFrameAt(1), nullptr);
  EXPECT_FALSE(g_menuOnAWindow);
  HMENU resource = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CMainFrame::kResource));
  ASSERT_NE(resource, nullptr);
  const int n = ::GetMenuItemCount(resource);
  ASSERT_GE(n, 3);
  HMENU listed = ::GetSubMenu(resource, n - 3);
  ASSERT_NE(g_listedAtCreate, nullptr);
  ASSERT_EQ(::GetMenuItemCount(g_listedAtCreate), ::GetMenuItemCount(listed));
  for (int i = 0; i < ::GetMenuItemCount(listed); i++)
    EXPECT_EQ(::GetMenuItemID(g_listedAtCreate, i), ::GetMenuItemID(listed, i)) << i;
  ::DestroyMenu(resource);
}

TEST_F(FrameWiringTest, TheBottomBarsAreFoundByTheIdsTheirCommandsUse) {
  CMainFrame* frame = Frame();
  ASSERT_NE(frame->GetNewsBarHost(), nullptr);
  EXPECT_EQ(GetDlgItem(frame->m_hWnd, CNewsBarHost::kBarId), frame->GetNewsBarHost()->m_hWnd);
  EXPECT_EQ(GetDlgItem(frame->m_hWnd, CMatchReportBarHost::kBarId), frame->GetMatchReportBarHost()->m_hWnd);
  EXPECT_NE(UINT(CNewsBarHost::kBarId), UINT(CMatchReportBarHost::kBarId));
  // The news bar command shows and hides this bar, not another.
  ASSERT_FALSE(IsWindowVisible(frame->GetNewsBarHost()->m_hWnd));
  frame->RouteFrameCommand(6253, CN_COMMAND, nullptr);
  EXPECT_TRUE(IsWindowVisible(frame->GetNewsBarHost()->m_hWnd));
  // Shown with the height of its rows, whether the start refreshed it yet or not.
  CNewsBarHost* news = frame->GetNewsBarHost();
  EXPECT_TRUE(news->IsActive());
  EXPECT_EQ(news->GetDockedSize().cy, news->GetNewsBar().GetHeightForLines(frame->GetNewsBarSettings().m_nRows) + 6);
  frame->RouteFrameCommand(6253, CN_COMMAND, nullptr);
  EXPECT_FALSE(IsWindowVisible(frame->GetNewsBarHost()->m_hWnd));
}

TEST_F(FrameWiringTest, NewsBarSettingsGoThroughTheManagersDialogToTheBar) {
  CMainFrame* frame = Frame();
  CNewsBarHost* bar = frame->GetNewsBarHost();
  const int rows = frame->GetNewsBarSettings().m_nRows;
  const LONG height = bar->GetDockedSize().cy;
  {
    dlgtest::Driver d({[](HWND h) {
      dlgtest::SelectRow(h, CNewsFilterDlg::kIdRows, 2, true);
      dlgtest::Cancel(h);
    }});
    frame->RouteFrameCommand(6254, CN_COMMAND, nullptr);
  }
  EXPECT_EQ(frame->GetNewsBarSettings().m_nRows, rows) << "cancelled";
  EXPECT_EQ(bar->GetDockedSize().cy, height);
  {
    dlgtest::Driver d({[](HWND h) {
      dlgtest::SelectRow(h, CNewsFilterDlg::kIdRows, 2, true);
      dlgtest::Ok(h);
    }});
    frame->RouteFrameCommand(6254, CN_COMMAND, nullptr);
  }
  EXPECT_EQ(frame->GetNewsBarSettings().m_nRows, rows + 2);
  EXPECT_EQ(bar->GetDockedSize().cy, bar->GetNewsBar().GetHeightForLines(rows + 2) + 6)
      << "the bar takes the rows asked for";
}

TEST_F(FrameWiringTest, TheManagersRequestsReachTheNoticeBarAndTheTradeDialog) {
  CMainFrame* frame = Frame();
  CNewsNoticeBar* notice = frame->GetNewsNoticeBar();
  ASSERT_NE(notice, nullptr);
  GetNewsNoticeHooks().newsArticle = [](const NewsHeadlineRec&, CString& text) {
    text = "the article";
    return TRUE;
  };
  NewsHeadlineRec rec{};
  std::strcpy(rec.title, "headline");
  EXPECT_EQ(frame->SendMessage(WM_FRAMEMGR_REQUEST, 2, reinterpret_cast<LPARAM>(&rec)), 1);
  EXPECT_EQ(notice->GetArticle(), "the article");
  ASSERT_NE(notice->GetDockFrame(), nullptr);
  EXPECT_TRUE(IsWindowVisible(notice->GetDockFrame()->m_hWnd));
  EXPECT_EQ(frame->SendMessage(WM_FRAMEMGR_REQUEST, 3, 0), 1);
  EXPECT_FALSE(IsWindowVisible(notice->GetDockFrame()->m_hWnd)) << "the bar's close";
  // Without an active trading service the manager's dialog says why it does not open.
  zephtest::LogCapture log;
  frame->RouteFrameCommand(6699, CN_COMMAND, nullptr);
  EXPECT_GE(log.Count("CFrameMgr::ShowTradeServiceDialog - no trading service"), 1);
}

TEST_F(FrameWiringTest, TheLoginsWebNoticeOpensInTheFramesOwnNoticeWindowMadeOnFirstUse) {
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};  // no notice closed before
  CMainFrame* frame = Frame();
  EXPECT_EQ(frame->GetWebNoticeBar(FALSE), nullptr) << "a login without a notice makes no window";
  // Only the address: nothing shown, nothing made.
  ASSERT_TRUE(KorrSetUserExtraValue("", "Notice", "https://broker.example/notice"));
  frame->SendMessage(WM_FRAME_ACTION, 0, 0);
  EXPECT_EQ(frame->GetWebNoticeBar(FALSE), nullptr);

  ASSERT_TRUE(KorrSetUserExtraValue("", "NoticeCookie", "c1"));
  frame->SendMessage(WM_FRAME_ACTION, 0, 0);
  CWebNoticeBar* bar = frame->GetWebNoticeBar(FALSE);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(::GetDlgCtrlID(bar->m_hWnd), CMainFrame::kWebNoticeBarId);
  ASSERT_NE(bar->GetDockFrame(), nullptr);
  EXPECT_TRUE(IsWindowVisible(bar->GetDockFrame()->m_hWnd));
  EXPECT_EQ(zwin::HtmlViewUri(bar->GetHtmlView()), "https://broker.example/notice");

  // The next notice goes to the same window.
  bar->GetDockFrame()->SendMessage(WM_CLOSE);
  ASSERT_TRUE(KorrSetUserExtraValue("", "Notice", "https://broker.example/next"));
  frame->SendMessage(WM_FRAME_ACTION, 0, 0);
  EXPECT_EQ(frame->GetWebNoticeBar(TRUE), bar);
  EXPECT_TRUE(IsWindowVisible(bar->GetDockFrame()->m_hWnd));
  EXPECT_EQ(zwin::HtmlViewUri(bar->GetHtmlView()), "https://broker.example/next");
  KorrSetUserExtraValue("", "Notice", "");
  KorrSetUserExtraValue("", "NoticeCookie", "");
}

TEST_F(FrameWiringTest, FrameActionsOfTheManager) {
  CMainFrame* frame = Frame();
  // The mode flag changed: the menus are built again.
  const int rebuilds = frame->GetMenuRebuildCount();
  frame->SendMessage(WM_FRAME_MODE_FLAG, 2, 0);
  EXPECT_EQ(frame->GetMenuRebuildCount(), rebuilds + 1);
  // A login tells every frame made before it to load its bookmark bar, once.
  g_actions.clear();
  g_watched = frame->m_hWnd;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, HeardAction, NULL, GetCurrentThreadId());
  m_mgr.ShowConnState(2, "");
  m_mgr.ShowConnState(3, "");
  UnhookWindowsHookEx(hook);
  g_watched = NULL;
  EXPECT_EQ(g_actions, std::vector<WPARAM>{4});
}

TEST_F(FrameWiringTest, TheSymbolBoxIsTheVisibleOneOrTheEntryBarIsShown) {
  CMainFrame* frame = Frame();
  frame->ShowWindow(SW_SHOW);
  auto* program = dynamic_cast<CZephToolBar*>(frame->GetToolBar(0));
  ASSERT_TRUE(program && program->GetSearchEdit());
  CXTPToolBar* entry = frame->GetToolBar(6);
  ASSERT_TRUE(entry && entry->m_hWnd);
  EXPECT_EQ(frame->FindSymbolBox(FALSE), program->GetSearchEdit());
  // A visible entry bar without a box of its own does not hide the program bar's.
  entry->SetVisible(TRUE);
  EXPECT_EQ(frame->FindSymbolBox(FALSE), program->GetSearchEdit());
  entry->SetVisible(FALSE);
  program->SetVisible(FALSE);
  EXPECT_EQ(frame->FindSymbolBox(FALSE), nullptr);
  // Asked to show one: the entry bar floats at the frame's top right.
  frame->FindSymbolBox(TRUE);
  EXPECT_TRUE(IsWindowVisible(entry->m_hWnd));
  EXPECT_EQ(entry->GetPosition(), xtpBarFloating);
}

}  // namespace
