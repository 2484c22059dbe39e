// The main frame on the headless display, made by its frame manager: what
// creation builds, the caption, the commands that run while logged out and
// the close in order (the close dialog, the question of the last frame, a
// refused save).
#include <gtest/gtest.h>
#include <windows.h>

#include <FrameMgr.h>
#include <DealMgr.h>
#include <LoginState.h>
#include <AlertInspectBar.h>
#include <BarHosts.h>
#include <LoginDlg.h>
#include <LumoPane.h>
#include <MainFrame.h>
#include <MatchReportBarWnd.h>
#include <PageDoc.h>
#include <PageSet.h>
#include <RegConfig.h>
#include <PaneWnd.h>
#include <MgrKorr.h>
#include <StockMgr.h>
#include <SysParam.h>
#include <TradeUtil.h>
#include <UserProfile.h>

#include "DialogDriver.h"
#include "FrameMgrFakes.h"
#include "InstallImage.h"
#include "zephRcFile.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

std::vector<UINT> g_heard;
HWND g_watched = NULL;
int g_framePaints = 0;  // WM_NCPAINT sent to g_watched

LRESULT CALLBACK FramePaints(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code >= 0 && msg->hwnd == g_watched && msg->message == WM_NCPAINT) ++g_framePaints;
  return CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK Heard(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code >= 0 && msg->hwnd == g_watched && msg->message == WM_USER + 100) g_heard.push_back(msg->message);
  return CallNextHookEx(NULL, code, wParam, lParam);
}

// Records the state an update handler gives a command.
class CStateUI : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override {
    m_bEnabled = bOn;
    m_bSet = TRUE;
  }
  BOOL m_bEnabled = FALSE, m_bSet = FALSE;
};

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("MFTEST");
    // This program alone: the manager's last frame ends it.
    FrameMgrHooks hooks;
    hooks.instanceCount = [] { return 1; };
    hooks.monitorCount = [] { return 1; };
    m_mgr.SetHooks(std::move(hooks));
    ASSERT_TRUE(m_mgr.CreateMgr());
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    m_mgr.SetVersionText("3.2");
    ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  }
  void TearDown() override {
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    g_pStockMgr = nullptr;
    if (m_stock.m_hWnd) m_stock.DestroyWindow();
    DealMgr()->SetDataSvcState(-1);
    DealMgr()->SetMsgSvcState(-1);
    CFrameMgr::SetAppId("");
  }
  CMainFrame* Frame(int n = 0) { return m_mgr.GetMainFrameAt(n); }
  // The 1461 the frame manager got, its wParam; -1 when none came.
  int TakeClosedNotice() {
    MSG msg;
    if (!PeekMessageA(&msg, m_mgr.m_hWnd, WM_MAINFRAME_CLOSED, WM_MAINFRAME_CLOSED, PM_REMOVE)) return -1;
    return static_cast<int>(msg.wParam);
  }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameMgr m_mgr;
  CStockMgr m_stock;
};

// A dialog over the frame gives activation back to it as it ends; once the
// program's close was asked (it ends such a dialog first), the frame keeps
// the state without repainting its frame, since it goes right after.
TEST_F(MainFrameTest, ActivationRepaintsTheFrameUnlessTheProgramCloses) {
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  frame->ShowWindow(SW_SHOW);
  ASSERT_TRUE(frame->IsWindowVisible());
  g_watched = frame->m_hWnd;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, FramePaints, nullptr, GetCurrentThreadId());
  int paints[2] = {-1, -1};
  for (bool closing : {false, true}) {
    CLoginDlg login(frame, "u1", "", "");
    dlgtest::Driver d({[&](HWND h) {
      if (closing) m_mgr.SendMessage(WM_CLOSE);  // ends the dialog; the close comes again
      g_framePaints = 0;
      frame->SendMessage(WM_NCACTIVATE, FALSE);
      frame->SendMessage(WM_NCACTIVATE, TRUE);
      paints[closing] = g_framePaints;
      if (!closing) dlgtest::Cancel(h);
    }});
    EXPECT_EQ(m_mgr.DoModal(&login), IDCANCEL);
  }
  UnhookWindowsHookEx(hook);
  g_watched = NULL;
  EXPECT_GT(paints[0], 0) << "a change of state repaints the frame";
  EXPECT_EQ(paints[1], 0) << "the program closes";
  for (int i = 0; i < 200 && ::IsWindow(m_mgr.m_hWnd); ++i) {
    zephtest::PumpMessages();
    ::Sleep(5);
  }
  EXPECT_FALSE(::IsWindow(m_mgr.m_hWnd)) << "the close went through";
}

TEST_F(MainFrameTest, CreationBuildsTheFrameAndRegistersIt) {
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  char cls[64] = "";
  GetClassNameA(frame->m_hWnd, cls, sizeof cls);
  EXPECT_STREQ(cls, "PeloMainWnd");
  EXPECT_EQ(GetWindowLongA(frame->m_hWnd, 0), 1);
  EXPECT_EQ(CMainFrame::FrameIndexOfWindow(frame->m_hWnd), 1);
  EXPECT_EQ(CMainFrame::FrameIndexOfWindow(m_mgr.m_hWnd), 0);
  EXPECT_FALSE(GetWindowLongA(frame->m_hWnd, GWL_STYLE) & FWS_ADDTOTITLE);
  EXPECT_TRUE(GetWindowLongA(frame->m_hWnd, GWL_STYLE) & WS_CLIPCHILDREN);
  // Page tab 0 has its child frame with an empty page.
  auto* tab0 = frame->GetPageTemplate()->FindTabFrame(0);
  ASSERT_NE(tab0, nullptr);
  auto* doc = dynamic_cast<CzephDoc*>(frame->GetActiveChildDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->IsUntitledPage());
  EXPECT_NE(dynamic_cast<CzephView*>(frame->GetCurrentView()), nullptr);
  // The browser control is there, hidden, on an empty page.
  HWND browser = GetDlgItem(frame->m_hWnd, CMainFrame::kBrowserId);
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(IsWindowVisible(browser));
  EXPECT_EQ(frame->GetBrowserCtrl().GetLocationURL(), CString("about:blank"));
  EXPECT_EQ(frame->GetBrowserCtrl().GetViewWnd(), nullptr);  // no engine started for the empty page
  // The first real address makes the view; one the view refuses opens nothing.
  EXPECT_TRUE(frame->GetBrowserCtrl().Navigate("https://broker.example/notice"));
  EXPECT_NE(frame->GetBrowserCtrl().GetViewWnd(), nullptr);
  EXPECT_FALSE(frame->GetBrowserCtrl().Navigate("ftp://broker.example/file"));
  // The status bar with the page tabs; the dialog bars made hidden.
  EXPECT_NE(GetDlgItem(frame->m_hWnd, 59393), nullptr);
  // The data inspector floats in a frame of its own, hidden until the tool shows it.
  CInspectBar* inspect = frame->GetInspectorBar();
  ASSERT_NE(inspect->m_hWnd, nullptr);
  EXPECT_EQ(inspect->GetDlgCtrlID(), 59425);
  EXPECT_NE(dynamic_cast<CInspectFrame*>(inspect->GetParent()), nullptr);
  EXPECT_EQ(inspect->GetOwner(), frame);
  EXPECT_FALSE(inspect->GetParent()->IsWindowVisible());
  // Its id is its own: the toolkit's dock bars take none of the program's bar ids.
  ASSERT_NE(frame->GetAlertInspectBar(), nullptr);
  ASSERT_NE(frame->GetAlertInspectBar()->m_hWnd, nullptr);
  // The alert-inspection bar floats hidden in a frame of its own.
  EXPECT_NE(dynamic_cast<CAlertInspectFrame*>(frame->GetAlertInspectBar()->GetParent()), nullptr);
  EXPECT_EQ(frame->GetAlertInspectBar()->GetOwner(), frame);
  EXPECT_EQ(frame->GetAlertInspectBar()->GetDlgCtrlID(), 59441);
  EXPECT_FALSE(frame->GetAlertInspectBar()->IsWindowVisible());
  EXPECT_TRUE(IsZoomed(frame->m_hWnd));

  // Registered with the stock manager: its notifications reach the frame, until the frame is gone.
  g_watched = frame->m_hWnd;
  g_heard.clear();
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, Heard, nullptr, GetCurrentThreadId());
  m_stock.SendMessage(WM_USER + 100, 1, 0);
  EXPECT_EQ(g_heard.size(), 1u);
  // A second frame takes the next free index.
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  EXPECT_EQ(Frame(1)->GetFrameIndex(), 2);
  frame->DestroyWindow();
  m_stock.SendMessage(WM_USER + 100, 1, 0);
  EXPECT_EQ(g_heard.size(), 1u);
  UnhookWindowsHookEx(hook);
  g_watched = NULL;
}

// The hidden inspector bars are not made for the first paint but by the
// steps after it (a caller before those has them made at once, above).
TEST_F(MainFrameTest, TheHiddenInspectorBarsAreMadeAfterTheFirstPaint) {
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  // The bar of the id in a floating frame of its own, owned by the main frame.
  auto bar = [&](int id) {
    struct Find {
      CWnd* owner;
      int id;
      HWND found;
    } f{frame, id, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM p) -> BOOL {
          auto* f = reinterpret_cast<Find*>(p);
          HWND child = ::GetDlgItem(h, f->id);
          CWnd* w = child ? CWnd::FromHandlePermanent(child) : nullptr;
          if (w && w->GetOwner() == f->owner) f->found = child;
          return f->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
  };
  ASSERT_FALSE(m_mgr.IsStartAfterPaintDone());
  EXPECT_EQ(bar(59425), nullptr);
  EXPECT_EQ(bar(59441), nullptr);
  m_mgr.FinishStartAfterPaint();
  EXPECT_NE(bar(59425), nullptr);
  EXPECT_EQ(bar(59425), frame->GetInspectorBar()->m_hWnd);
  EXPECT_EQ(bar(59441), frame->GetAlertInspectBar()->m_hWnd);
}

// A hidden match-report bar lays out its columns in the steps after the first
// paint; then it has its height.
TEST_F(MainFrameTest, AHiddenMatchReportBarLaysOutItsColumnsAfterTheFirstPaint) {
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_FALSE(frame->IsMatchBarShown());
  CMatchReportBarHost* host = frame->GetMatchReportBarHost();
  ASSERT_NE(host, nullptr);
  ASSERT_FALSE(m_mgr.IsStartAfterPaintDone());
  EXPECT_FALSE(host->GetReportBar()->IsReady());
  m_mgr.FinishStartAfterPaint();
  EXPECT_TRUE(host->GetReportBar()->IsReady());
  EXPECT_GT(host->GetDockedSize().cy, host->GetReportBar()->GetHeaderHeight());
  EXPECT_FALSE(IsWindowVisible(host->m_hWnd));
}

// A hidden bar used before the steps after the first paint lays out its
// columns first, so a notice or new settings are not lost on a bar without
// them; the step after the paint then finds it laid out.
struct EarlyMatchBarUse {
  const char* use;
  void (*run)(CMainFrame*, CMatchReportBarHost*);
};
const EarlyMatchBarUse kEarlyMatchBarUses[] = {
    {"report", [](CMainFrame*, CMatchReportBarHost* h) { h->GetReportBar()->SendMessage(WM_USER + 120, 0, 0); }},
    {"service", [](CMainFrame*, CMatchReportBarHost* h) { h->GetReportBar()->SendMessage(WM_USER + 110, 0, 0); }},
    {"quote", [](CMainFrame*, CMatchReportBarHost* h) { h->GetReportBar()->SendMessage(WM_USER + 100, 1, 0); }},
    {"settings", [](CMainFrame* f, CMatchReportBarHost* h) { h->ApplySettings(*f->GetMatchReportBarData(), FALSE); }},
    // 檢視's command, logged in to a trade service that has match reports.
    {"shown",
     [](CMainFrame* f, CMatchReportBarHost* h) {
       framemgrtest::LoggedIn login;
       SetServiceManagers(&login, nullptr);
       CTradeUtil::SetOrloServiceTypeSource([] { return 2; });
       f->SendMessage(WM_COMMAND, 6262, 0);
       CTradeUtil::SetOrloServiceTypeSource(nullptr);
       SetServiceManagers(nullptr, nullptr);
       EXPECT_TRUE(IsWindowVisible(h->m_hWnd));
     }},
};

class MainFrameEarlyMatchBarTest : public MainFrameTest, public ::testing::WithParamInterface<EarlyMatchBarUse> {};

TEST_P(MainFrameEarlyMatchBarTest, AHiddenMatchReportBarUsedBeforeTheFirstPaintsStepsIsLaidOutFirst) {
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  CMatchReportBarHost* host = frame->GetMatchReportBarHost();
  ASSERT_NE(host, nullptr);
  ASSERT_FALSE(m_mgr.IsStartAfterPaintDone());
  ASSERT_FALSE(host->GetReportBar()->IsReady());
  GetParam().run(frame, host);
  EXPECT_TRUE(host->GetReportBar()->IsReady());
  const CSize size = host->GetDockedSize();
  EXPECT_GT(size.cy, host->GetReportBar()->GetHeaderHeight());
  m_mgr.FinishStartAfterPaint();
  EXPECT_TRUE(host->GetReportBar()->IsReady());
  EXPECT_EQ(host->GetDockedSize(), size);
}

INSTANTIATE_TEST_SUITE_P(Uses, MainFrameEarlyMatchBarTest, ::testing::ValuesIn(kEarlyMatchBarUses),
                         [](const ::testing::TestParamInfo<EarlyMatchBarUse>& i) { return std::string(i.param.use); });

// The hidden help pane's dialog is made in the steps after the first paint,
// with the state the frame's settings gave it before; shown before them by
// its command, the pane makes it first.
class MainFrameHelpPaneTest : public MainFrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MainFrameHelpPaneTest, TheHiddenHelpPanesDialogIsMadeAfterTheFirstPaintWithTheStateLoadedBefore) {
  const bool shownFirst = GetParam();
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  CLumoPane* pane = frame->GetHelpPaneMgr()->GetHelpPane();
  ASSERT_NE(pane, nullptr);
  ASSERT_FALSE(m_mgr.IsStartAfterPaintDone());
  EXPECT_EQ(pane->m_dlg.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(pane->IsHidden());
  // A saved state: the indicators' tab current, of four kinds.
  const char kKey[] = "Software\\ZephTest\\MainFrameHelp";
  ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
  CRegConfig reg;
  ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, kKey));
  reg.Save("Setting", "szLumoHelpState", "1:0,1,2,3:2");
  pane->m_dlg.LoadState(&reg);
  if (shownFirst) {
    // As the help pane's command shows it (the command waits for the login).
    frame->GetHelpPaneMgr()->ShowPane(CLumoPaneMgr::kHelpPaneId);
    ASSERT_NE(pane->m_dlg.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(pane->IsShown());
    EXPECT_TRUE(pane->m_dlg.GetStyle() & WS_VISIBLE);
  }
  m_mgr.FinishStartAfterPaint();
  ASSERT_NE(pane->m_dlg.GetSafeHwnd(), nullptr);
  EXPECT_EQ(pane->GetChild(), &pane->m_dlg);
  EXPECT_EQ((pane->m_dlg.GetStyle() & WS_VISIBLE) != 0, shownFirst) << "a hidden pane's dialog stays hidden";
  EXPECT_EQ(pane->m_dlg.GetTabCtrl().GetItemCount(), 4);
  EXPECT_EQ(pane->m_dlg.GetTabCtrl().GetCurSel(), 2);
  EXPECT_EQ(pane->m_dlg.GetTree().m_nKind, 2);
  EXPECT_GT(pane->m_dlg.GetTree().GetCount(), 0u) << "the indicators page filled the tree";
  ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
}

INSTANTIATE_TEST_SUITE_P(HiddenOrShown, MainFrameHelpPaneTest, ::testing::Bool());

// A frame that goes before the steps after the first paint leaves them nothing to make.
TEST_F(MainFrameTest, AFrameClosedBeforeTheFirstPaintsStepsGetsNoInspectorBars) {
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_FALSE(m_mgr.IsStartAfterPaintDone());
  frame->DestroyWindow();
  m_mgr.FinishStartAfterPaint();
  int bars = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM p) -> BOOL {
        if (::GetDlgItem(h, 59425) || ::GetDlgItem(h, 59441)) ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&bars));
  EXPECT_EQ(bars, 0);
}

TEST_F(MainFrameTest, CaptionForms) {
  CMainFrame* frame = Frame();
  // One page tab: four parts; no application, so the program is not started
  // yet; the deal manager's two services, not told any state yet.
  const CString services = " [資料服務 : ] [訊息服務 : 未連線]";
  // A user id stays once set (an earlier test in this process may have set one).
  const CString user = g_UserProfile.GetSetUserID();
  EXPECT_EQ(frame->BuildCaption(),
            "peloWend 行情交易系統 [版本 3.2][尚未登入]" + services + (user.IsEmpty() ? CString() : " [" + user + "]"));
  DealMgr()->SetDataSvcState(3);
  DealMgr()->SetMsgSvcState(1);
  g_UserProfile.GetSetUserID("A123");
  const CString on = " [資料服務 : 已連線] [訊息服務 : 已連線]";
  EXPECT_EQ(frame->BuildCaption(), "peloWend 行情交易系統 [版本 3.2][尚未登入]" + on + " [A123]");
  // The second page tab active: its text is the fifth part.
  auto hooks = CMainStatusBar::Hooks();
  CMainStatusBar::Hooks().hasSecondPage = [] { return TRUE; };
  const BOOL added = frame->GetStatusBar().AddSecondPageTabs();
  CMainStatusBar::SetHooks(hooks);
  ASSERT_TRUE(added);
  frame->GetStatusBar().SelectTabByKey(1);
  ASSERT_EQ(frame->GetStatusBar().GetTabMode(frame->GetStatusBar().GetCurTabKey()), 2);
  EXPECT_EQ(frame->BuildCaption(), "peloWend 行情交易系統 [版本 3.2][尚未登入][第二頁]" + on + " [A123]");
  frame->OnUpdateFrameTitle(TRUE);
  CString shown;
  frame->GetWindowText(shown);
  EXPECT_EQ(shown, frame->BuildCaption());
}

TEST_F(MainFrameTest, WhileLoggedOutOnlyTheAllowedCommandsRun) {
  CMainFrame* frame = Frame();
  ASSERT_FALSE(IsLoginConnected());
  struct Case {
    UINT id;
    BOOL enabled;
  } const updates[] = {
      {2000, FALSE},  // Tools -> Controls: disabled
      {6258, TRUE},   // enabled while logged out
      {7007, TRUE},
      {6300, FALSE},
  };
  for (const Case& c : updates) {
    CStateUI ui;
    ui.m_nID = c.id;
    frame->OnCmdMsg(c.id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_TRUE(ui.m_bSet) << c.id;
    EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id;
  }
  // A swallowed command does nothing: the status bar stays.
  CWnd* status = frame->GetDlgItem(59393);
  ASSERT_TRUE(status && status->IsWindowVisible());
  frame->SendMessage(WM_COMMAND, 59393, 0);
  EXPECT_TRUE(status->IsWindowVisible());
  // Exit runs: the frame is asked to close.
  frame->SendMessage(WM_COMMAND, 57665, 0);
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, frame->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  for (UINT id : {6460u, 6468u, 6203u, 6469u, 6470u, 57665u, 1940u, 1912u})
    EXPECT_TRUE(CMainFrame::IsAllowedLoggedOut(id)) << id;
  for (UINT id : {6459u, 6471u, 2000u, 1941u}) EXPECT_FALSE(CMainFrame::IsAllowedLoggedOut(id)) << id;
}

TEST_F(MainFrameTest, ClosingWithTwoFramesThenTheLast) {
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  ASSERT_EQ(m_mgr.GetMainFrameCount(), 2);
  HWND first = Frame(0)->m_hWnd;
  // Two frames: the close dialog, "close this window" preselected; cancel keeps the frame.
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
    Frame(0)->SendMessage(WM_CLOSE);
  }
  EXPECT_TRUE(IsWindow(first));
  EXPECT_EQ(TakeClosedNotice(), -1);
  int preselected = 0;
  {
    dlgtest::Driver d({[&](HWND h) {
      preselected = IsDlgButtonChecked(h, 1161);
      dlgtest::Ok(h);
    }});
    Frame(0)->SendMessage(WM_CLOSE);
  }
  EXPECT_EQ(preselected, BST_CHECKED);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(TakeClosedNotice(), 1);
  ASSERT_EQ(m_mgr.GetMainFrameCount(), 1);

  // The last frame asks Yes/No: No keeps it, Yes closes the program.
  CString asked;
  {
    dlgtest::Driver d({[&](HWND h) {
      char text[256] = "";
      GetWindowTextA(GetDlgItem(h, 0xFFFF), text, sizeof text);
      asked = text;
      dlgtest::Click(h, IDNO);
    }});
    Frame(0)->SendMessage(WM_CLOSE);
  }
  EXPECT_EQ(asked, CString("確定要結束 peloWend 行情交易系統 嗎？"));
  EXPECT_EQ(m_mgr.GetMainFrameCount(), 1);
  EXPECT_FALSE(m_mgr.IsClosingAll());
  EXPECT_FALSE(m_mgr.IsClosing());
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Click(h, IDYES); }});
    Frame(0)->SendMessage(WM_CLOSE);
  }
  // The program's close of all frames takes it, without asking again, and the
  // manager goes with its last frame.
  EXPECT_TRUE(zephtest::PumpUntil([&] { return m_mgr.GetMainFrameCount() == 0; }, 5000));
  EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
  EXPECT_TRUE(m_mgr.IsClosing());
}

// The program is asked to close (a signal, another start) while the last
// frame's question is open: the question ends first, and the frame it was
// asked over outlives it, then everything closes without asking again.
TEST_F(MainFrameTest, AProgramCloseWhileTheQuestionIsOpenEndsItFirst) {
  HWND frame = Frame(0)->m_hWnd;
  HWND mgr = m_mgr.m_hWnd;
  bool asked = false;
  {
    dlgtest::Driver d({[&](HWND h) {
      asked = true;
      ::PostMessageA(mgr, WM_CLOSE, 0, 0);
    }});
    Frame(0)->SendMessage(WM_CLOSE);
  }
  EXPECT_TRUE(asked);
  EXPECT_TRUE(zephtest::PumpUntil([&] { return m_mgr.GetMainFrameCount() == 0; }, 5000));
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
}

// The program is asked to close while a dialog over a frame runs its own loop
// (a pane's settings sheet): the dialog ends first, so its caller returns into
// a frame that still stands, and then everything closes.
TEST_F(MainFrameTest, AProgramCloseWhileAFramesDialogRunsEndsTheDialogFirst) {
  HWND frame = Frame(0)->m_hWnd;
  HWND mgr = m_mgr.m_hWnd;
  CDialog dlg(26695, Frame(0));  // the program's password prompt
  INT_PTR result = 0;
  bool frameStood = false;
  {
    dlgtest::Driver d({[&](HWND) { ::PostMessageA(mgr, WM_CLOSE, 0, 0); }});
    result = dlg.DoModal();
    frameStood = ::IsWindow(frame);
    EXPECT_FALSE(d.TimedOut());
  }
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(frameStood) << "the frame went while its dialog's caller still ran";
  EXPECT_TRUE(zephtest::PumpUntil([&] { return m_mgr.GetMainFrameCount() == 0; }, 5000));
  EXPECT_FALSE(IsWindow(frame));
}

// The shipped system pages open through the frame's address dispatch in its
// page tab, before any login made the user's package database.
TEST_F(MainFrameTest, TheShippedStartPagesOpenInThePageTab) {
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  zephRcSetShippedPackage(zephtest::InstallPath("zephCommon.dll").c_str());
  ASSERT_TRUE(zephRCFileInit("TW"));
  CzephDoc* first = dynamic_cast<CzephDoc*>(frame->GetActiveChildDocument());
  ASSERT_TRUE(frame->OpenUrl("page://[PELO.RCFILE]\\QuoteBoard.zep", 0));
  auto* doc = dynamic_cast<CzephDoc*>(frame->GetActiveChildDocument());
  EXPECT_EQ(doc, first) << "the tab's document is re-opened";
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->IsSystemPage());
  ASSERT_NE(doc->GetActivePageLayout(), nullptr);
  EXPECT_EQ(doc->GetActivePageLayout()->m_nPaneNo, 2);
  EXPECT_EQ(doc->GetActivePageLayout()->GetActiveRecordOf(0)->GetMode(), 4);
  ASSERT_TRUE(frame->OpenUrl("page://[PELO.RCFILE]\\Index.zep?FitMonitor", 0));
  EXPECT_EQ(doc->GetActivePageLayout()->GetName(), CString("Index"));
  EXPECT_TRUE(doc->GetPageUrl().GetQuery().IsEmpty());
  zephRCFileInit("");
  zephRcSetShippedPackage(nullptr);
}

// A pane's reference price command reaches the manager's window (1445).
TEST_F(MainFrameTest, TheManagerTakesThePanesReferencePrice) {
  PaneRefPrice price;
  price.strSymbolID = "2330.TW";
  price.dPrice = 612.5;
  EXPECT_EQ(m_mgr.SendMessage(WM_PANE_REF_PRICE, 0, reinterpret_cast<LPARAM>(&price)), 1);
  double taken = 0;
  ASSERT_TRUE(m_mgr.GetRefPrice("2330.TW", taken));
  EXPECT_EQ(taken, 612.5);
  EXPECT_FALSE(m_mgr.GetRefPrice("2317.TW", taken));
}

TEST_F(MainFrameTest, ARefusedSaveKeepsTheFrameAndTellsTheManager) {
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  CMainFrame* frame = Frame(0);
  // An untitled page with a pane, changed: closing asks, and a question that
  // cannot be shown answers as Cancel.
  auto* doc = dynamic_cast<CzephDoc*>(frame->GetActiveChildDocument());
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetActivePageLayout(), nullptr);
  doc->GetActivePageLayout()->GetActiveRecordOf(0)->SetMode(4);
  doc->SetModifiedLevel(2);
  {
    // The close dialog, then the document's save question, cancelled.
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }, [](HWND h) { dlgtest::Cancel(h); }});
    frame->SendMessage(WM_CLOSE);
  }
  EXPECT_TRUE(IsWindow(frame->m_hWnd));
  EXPECT_TRUE(frame->IsClosing());
  EXPECT_EQ(TakeClosedNotice(), 0);
  EXPECT_EQ(m_mgr.GetMainFrameCount(), 2);
}

}  // namespace

namespace {

TEST_F(MainFrameTest, TheManagersCloseRequestWaitsForAnOpenModalDialog) {
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  CMainFrame* first = Frame(0);
  HWND firstWnd = first->m_hWnd;
  // A modal dialog over the second frame (it is disabled): request 0 warns and keeps the frame.
  Frame(1)->EnableWindow(FALSE);
  {
    zephtest::LogCapture log;
    EXPECT_EQ(first->SendMessage(WM_FRAMEMGR_REQUEST, 0, 0), 1);
    EXPECT_EQ(log.Count("請先關閉"), 1) << log.Text();
  }
  EXPECT_TRUE(IsWindow(firstWnd));
  Frame(1)->EnableWindow(TRUE);
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});  // the close dialog: close this window
    EXPECT_EQ(first->SendMessage(WM_FRAMEMGR_REQUEST, 0, 0), 1);
  }
  EXPECT_FALSE(IsWindow(firstWnd));
  // Requests that need a record answer 0 without one.
  for (WPARAM request : {2, 4, 6, 7, 8, 10}) EXPECT_EQ(Frame(0)->SendMessage(WM_FRAMEMGR_REQUEST, request, 0), 0);
  EXPECT_EQ(Frame(0)->SendMessage(WM_FRAMEMGR_REQUEST, 3, 0), 1);
}

TEST_F(MainFrameTest, ActionThreeRestoresTheDisplayModeOnlyWhenAsked) {
  CSysParam params;
  g_pSysParam = &params;
  CMainFrame* frame = Frame();
  CRegConfigEx::SetKeyNames("Zeph", "peloWendMF", "MFTEST");
  ASSERT_TRUE(frame->SetFrameIndex(1));
  frame->SetDispMode(2);
  frame->SaveDispMode();
  frame->SetDispMode(0);
  params.SetLastTVMode(FALSE);
  frame->SendMessage(WM_FRAME_ACTION, 3, 0);
  EXPECT_EQ(frame->GetDispMode(), 0) << "LastTVMode off";
  params.SetLastTVMode(TRUE);
  frame->SendMessage(WM_FRAME_ACTION, 3, 0);
  EXPECT_EQ(frame->GetDispMode(), 2);
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zeph\\peloWendMF");
  CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
  g_pSysParam = nullptr;
}

}  // namespace
