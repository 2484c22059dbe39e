// The frame manager's owned dialogs and helpers on the headless display: the
// text input dialog, the user pane from command 1921 and an upgrade's
// continuation, the history schedule following the connection, the symbol
// alerts started after a login and ended with the manager, and the font
// provider the alert libraries get.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <zwin/PaintHooks.h>
#include <AppInfo.h>
#include <FontMgr2.h>
#include <FontRef.h>
#include <FrameMgr.h>
#include <HistScheduler.h>
#include <HistorySchedule.h>
#include <HostFontProvider.h>
#include <InputTextDlg.h>
#include <LumoAppHost.h>
#include <LumoSymbolAlertData.h>
#include <MainFrame.h>
#include <MgrAlert.h>
#include <ServiceWiring.h>
#include <StockMgr.h>
#include <VeltProxy.h>
#include <MiniTradeDlg.h>
#include <NewsBarModeData.h>
#include <NewsFilterDlg.h>
#include <SysMsgHistory.h>
#include <Order.h>
#include <UserInfoDlg.h>
#include <UserProfile.h>

#include "DialogDriver.h"
#include "FrameMgrFakes.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "ServiceWiringScope.h"

namespace {

// From the second call on mkdir fails because the folder is there, and its result is not looked
// at, so each caller can ask for the path without checking. It makes one level only: the test
// binary folder has to exist already.
std::string Shots() {
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  return shots;
}

// A shown window drawn now, with its children, then pictured.
bool Shot(HWND h, const char* name) {
  ::RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return zwin::WriteWindowPng(h, (Shots() + "/" + name).c_str());
}

// The buffer starts as an empty string, so a control that yields nothing reads as "". A text
// longer than 511 characters comes back cut, which matters for comparisons with long texts.
CString ItemText(HWND h, int id) {
  char text[512] = "";
  ::GetDlgItemTextA(h, id, text, sizeof text);
  return text;
}

// ---- the text input dialog

TEST(InputTextDlgTest, ShowsThePromptAndEndsOnlyWithAText) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  CString prompt, focusClass, shownAfterEmptyOk;
  BOOL stayed = FALSE;
  // DoModal blocks, so both steps have to be handed over before it is called. The second step gets
  // its turn only if the first step's OK left the dialog open, and the Ran() count of 2 at the end
  // confirms that both were run.
  dlgtest::Driver d({[&](HWND h) {
                       prompt = ItemText(h, CInputTextDlg::kIdPrompt);
                       char cls[64] = "";
                       ::GetClassNameA(::GetFocus(), cls, sizeof cls);
                       // The class name is kept only when the focused control has the text field's
                       // id. Focus on another control leaves "", so the one comparison with "Edit"
                       // below checks both which control has the focus and what class it is.
                       focusClass = ::GetDlgCtrlID(::GetFocus()) == CInputTextDlg::kIdText ? cls : "";
                       ::SetDlgItemTextA(h, CInputTextDlg::kIdText, "Sub-account 7");
                       EXPECT_TRUE(zwin::WriteWindowPng(h, (Shots() + "/input-text.png").c_str()));
                       ::SetDlgItemTextA(h, CInputTextDlg::kIdText, "");
                       dlgtest::Ok(h);  // nothing entered: it stays
                     },
                     [&](HWND h) {
                       // Read before this step presses OK, so it tells how the refused OK of the
                       // first step left the window.
                       stayed = ::IsWindowVisible(h);
                       ::SetDlgItemTextA(h, CInputTextDlg::kIdText, "Sub-account 7");
                       dlgtest::Ok(h);
                     }});
  CInputTextDlg dlg;
  dlg.SetPrompt("The name of the new account:");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(prompt, "The name of the new account:");
  EXPECT_EQ(focusClass, "Edit") << "the edit has the focus";
  EXPECT_TRUE(stayed) << "OK without a text does not end it";
  EXPECT_EQ(dlg.GetText(), "Sub-account 7");
  EXPECT_EQ(d.Ran(), 2u);
}

TEST(InputTextDlgTest, CancelEndsItWithoutAText) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  // A text is in the field when Cancel arrives, so the empty GetText() below shows that cancelling
  // does not take the field over, not merely that nothing was typed.
  dlgtest::Driver d({[](HWND h) {
    ::SetDlgItemTextA(h, CInputTextDlg::kIdText, "typed, then cancelled");
    dlgtest::Cancel(h);
  }});
  CInputTextDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(dlg.GetText().IsEmpty());
}

// ---- the manager's owned dialogs

class FrameMgrRestTest : public framemgrtest::StartedFrameMgr {
 protected:
  // The hooks have to be complete before Start, which takes them by move. The install folder given
  // here comes back in the symbol alert test, as the second of the login values.
  void SetUp() override {
    FrameMgrHooks h;
    h.monitorCount = [] { return 1; };
    h.instanceCount = [] { return 1; };
    h.installFolder = [] { return CString("Z:\\peloWend"); };
    Start("RESTTEST", std::move(h));
  }
};

TEST_F(FrameMgrRestTest, Command1921ShowsTheUserPaneWithTheUserOfNow) {
  ASSERT_NE(m_mgr.GetUserInfoDlg(), nullptr) << "made with the manager's objects";
  EXPECT_FALSE(::IsWindow(m_mgr.GetUserInfoDlg()->m_hWnd)) << "its window comes at the first showing";
  // g_UserProfile is global and outlives this fixture, so the user id is kept here and put back at
  // the end. GetSetUserID reads when called without an argument and stores the text it is given.
  const CString before = g_UserProfile.GetSetUserID();
  g_UserProfile.GetSetUserID("first");
  m_mgr.SendMessage(WM_COMMAND, 1921);
  EXPECT_FALSE(::IsWindow(m_mgr.GetUserInfoDlg()->m_hWnd)) << "not while nobody is logged in";
  // The same command is sent before and after this change: without state 2 the pane gets no
  // window, with it the window is made and shown.
  m_login.state = 2;
  m_mgr.SendMessage(WM_COMMAND, 1921);
  CUserInfoDlg* info = m_mgr.GetUserInfoDlg();
  ASSERT_TRUE(::IsWindow(info->m_hWnd));
  EXPECT_TRUE(info->IsWindowVisible());
  // An owned window stays above its owner and is destroyed together with it, so the pane cannot
  // outlive the manager's window.
  EXPECT_EQ(::GetWindow(info->m_hWnd, GW_OWNER), m_mgr.m_hWnd);
  EXPECT_EQ(ItemText(info->m_hWnd, CUserInfoDlg::kIdUserName), "first");
  EXPECT_TRUE(Shot(info->m_hWnd, "user-pane-1921.png"));

  // Hidden and shown again: the user name is read again.
  info->ShowWindow(SW_HIDE);
  // The window exists already at this point, so filling the name field only at creation would
  // still show "first" after the next command.
  g_UserProfile.GetSetUserID("second");
  m_mgr.SendMessage(WM_COMMAND, 1921);
  EXPECT_TRUE(info->IsWindowVisible());
  EXPECT_EQ(ItemText(info->m_hWnd, CUserInfoDlg::kIdUserName), "second");
  g_UserProfile.GetSetUserID(before.IsEmpty() ? "" : (LPCSTR)before);
}

TEST_F(FrameMgrRestTest, AnUpgradesContinuationOpensTheVersionPage) {
  // No login state is set before this call: unlike command 1921, the continuation opens the pane
  // while nobody is logged in.
  m_mgr.UpgradeContinue(0);
  CUserInfoDlg* info = m_mgr.GetUserInfoDlg();
  ASSERT_TRUE(::IsWindow(info->m_hWnd));
  EXPECT_TRUE(info->IsWindowVisible());
  EXPECT_EQ(info->GetTabs().GetCurSel(), CUserInfoDlg::kPageVersions);
}

// "Check now" on the version page: the answer goes to the page that asked,
// once, and the upgrade popup shows only while that page is not on screen.
TEST_F(FrameMgrRestTest, ACheckNowAnswerGoesToTheOpenVersionPageOnceWithoutAPopupOverIt) {
  CAppInfo* app = new CAppInfo;
  app->m_strName = "peloWend";
  // This key name, not the shown name, is what the offers below carry as their first field. The
  // installed 3.2.1 is lower than both offered versions, 3.2.2 and 3.2.3.
  app->m_strKeyName = "RESTTEST";
  app->m_strVersion = "3.2.1";
  app->m_nAvailable = 1;
  ASSERT_TRUE(m_mgr.GetAppList()->AddApp(1900, app));
  m_mgr.UpgradeContinue(0);
  CUserInfoDlg* info = m_mgr.GetUserInfoDlg();
  ASSERT_TRUE(::IsWindow(info->m_hWnd) && info->IsWindowVisible());
  // Takes one service notice of the pane's window off the queue and tells whether there was one.
  // PM_REMOVE matters: a notice left in place would be found again by the later check that no
  // second answer came.
  auto answer = [&](MSG& msg) {
    return ::PeekMessageA(&msg, info->m_hWnd, WM_SERVICE_NOTIFY, WM_SERVICE_NOTIFY, PM_REMOVE) != FALSE;
  };
  MSG msg;
  // Discards notices that opening the pane may have left, so that the next one found can only come
  // from the steps after this.
  while (answer(msg)) {
  }
  m_login.VersionCheck();  // asked; the simulated service is not logged in here
  // The request is still open after VersionCheck() returns, so it is the UpgradeInfoUpdate call
  // below that closes it.
  ASSERT_TRUE(m_login.IsVersionCheckRequested());
  EXPECT_EQ(m_mgr.UpgradeInfoUpdate({{"RESTTEST", "3.2.2", "CHT", "https://up.example/p.zip", ""}}), 1);
  EXPECT_FALSE(m_login.IsVersionCheckRequested()) << "the request is answered";
  EXPECT_TRUE(m_mgr.IsMessagePopupClosed()) << "no popup over the open version page";
  ASSERT_TRUE(answer(msg));
  EXPECT_EQ(msg.wParam, WPARAM(KORR_NOTIFY_VERSION));
  EXPECT_EQ(msg.lParam, 1);

  // An offer nobody asked for, with the page hidden: the popup, no answer.
  info->ShowWindow(SW_HIDE);
  EXPECT_EQ(m_mgr.UpgradeInfoUpdate({{"RESTTEST", "3.2.3", "CHT", "https://up.example/p.zip", ""}}), 1);
  EXPECT_FALSE(m_mgr.IsMessagePopupClosed());
  // Covers two things: the requested update posted a single answer, since the first was removed
  // above, and this unrequested one posted none.
  EXPECT_FALSE(answer(msg));
  m_mgr.CloseMessagePopup();
}

TEST_F(FrameMgrRestTest, TheHistoryScheduleRunsWhileTheQuoteLinkIsUp) {
  CHistScheduleDlg* sched = m_mgr.GetHistScheduleDlg();
  ASSERT_NE(sched, nullptr);
  m_login.state = 2;
  // The command creates and shows the window, yet no scheduler exists until the connection state
  // reaches 3. Window and scheduler therefore have separate lifetimes, and code using
  // GetScheduler() has to expect null.
  m_mgr.SendMessage(WM_COMMAND, 1933);
  ASSERT_TRUE(::IsWindow(sched->m_hWnd));
  EXPECT_TRUE(sched->IsWindowVisible());
  EXPECT_EQ(sched->GetScheduler(), nullptr) << "nothing runs before the quote link";

  m_mgr.ShowConnState(2, "");
  EXPECT_EQ(sched->GetScheduler(), nullptr) << "the data login alone starts nothing";
  m_mgr.ShowConnState(3, "");
  ASSERT_NE(sched->GetScheduler(), nullptr);
  EXPECT_TRUE(sched->GetScheduler()->IsRunning());
  EXPECT_TRUE(Shot(sched->m_hWnd, "history-schedule.png"));
  sched->ReloadSchedule();  // a schedule change of the data service
  // The scheduler is fetched anew for each check instead of being kept in a local, so the check
  // also holds if a reload replaces the object.
  EXPECT_TRUE(sched->GetScheduler()->IsRunning());

  m_mgr.ShowConnState(0, "");
  // After state 0 the scheduler object is still there and only stopped, so a null test alone does
  // not tell whether the schedule runs.
  EXPECT_FALSE(sched->GetScheduler()->IsRunning());
  EXPECT_FALSE(sched->IsWindowVisible()) << "the logout cancels its window";
}

TEST_F(FrameMgrRestTest, TheNewsBarSettingsComeBackOnlyWithOK) {
  CNewsBarModeData settings;
  ASSERT_EQ(settings.m_nRows, CNewsBarModeData::kMinRows);
  {
    // The inner block ends this driver before the next one is made, so each dialog run meets only
    // its own step.
    dlgtest::Driver d({[](HWND h) {
      // Rows count from 0 and row 0 stands for kMinRows, so choosing index 2 has to give kMinRows
      // + 2 once OK is pressed. The cancelled run makes the same choice, which leaves the closing
      // button as the only difference.
      dlgtest::SelectRow(h, CNewsFilterDlg::kIdRows, 2, true);
      dlgtest::Cancel(h);
    }});
    EXPECT_EQ(m_mgr.RunNewsFilterDialog(settings, nullptr), IDCANCEL);
  }
  EXPECT_EQ(settings.m_nRows, CNewsBarModeData::kMinRows) << "a cancelled dialog leaves the copy";
  {
    dlgtest::Driver d({[](HWND h) {
      dlgtest::SelectRow(h, CNewsFilterDlg::kIdRows, 2, true);
      dlgtest::Ok(h);
    }});
    EXPECT_EQ(m_mgr.RunNewsFilterDialog(settings, nullptr), IDOK);
  }
  EXPECT_EQ(settings.m_nRows, CNewsBarModeData::kMinRows + 2);
}

TEST_F(FrameMgrRestTest, TheTrayMenuListsTheInstalledProgramsAndTheirHelp) {
  // The higher command comes first on purpose of the order check: 1902 is added before 1900, and
  // the menu below has to list 1900 first. One program is available and one is not, to cover both
  // the usable and the greyed entry.
  const struct {
    int id;
    const char* name;
    int available;
  } programs[] = {{1902, "Charts", 0}, {1900, "Orders", 1}};
  for (const auto& p : programs) {
    auto* info = new CAppInfo;
    info->m_nCommandID = p.id;
    info->m_strName = p.name;
    info->m_nAvailable = p.available;
    ASSERT_TRUE(m_mgr.GetAppList()->AddApp(p.id, info));
  }
  HMENU popup = ::CreatePopupMenu();
  ::AppendMenuA(popup, MF_STRING, 1940, "Log in");
  ::AppendMenuA(popup, MF_STRING, 1934, "Help");
  ::AppendMenuA(popup, MF_STRING, 1900, "Programs");
  ::AppendMenuA(popup, MF_STRING, 1942, "Exit");
  // Returns the number of programs, not of menu entries. The four entries appended above plus one
  // help entry for each of the two programs make the six counted below, while the "Programs" entry
  // is turned into a popup in place.
  EXPECT_EQ(m_mgr.FillAppMenu(popup), 2);
  auto text = [](HMENU m, int pos) {
    char t[128] = "";
    ::GetMenuStringA(m, pos, t, sizeof t, MF_BYPOSITION);
    return std::string(t);
  };
  ASSERT_EQ(::GetMenuItemCount(popup), 6);
  EXPECT_EQ(::GetMenuItemID(popup, 2), 1800u) << "in command order, the program's command less 100";
  EXPECT_EQ(text(popup, 2), "Help Orders");
  EXPECT_EQ(::GetMenuItemID(popup, 3), 1802u);
  EXPECT_EQ(text(popup, 3), "Help Charts");
  // GetSubMenu gives null for an ordinary entry, so a handle proves the conversion. The submenu
  // belongs to popup and goes with it in DestroyMenu, so it needs no call of its own.
  HMENU sub = ::GetSubMenu(popup, 4);
  ASSERT_NE(sub, nullptr) << "1900 became the programs' popup";
  EXPECT_EQ(text(popup, 4), "Programs");
  ASSERT_EQ(::GetMenuItemCount(sub), 2);
  EXPECT_EQ(::GetMenuItemID(sub, 0), 1900u);
  // GetMenuState returns several flags together, so the grey bit is masked out before comparing.
  EXPECT_EQ(::GetMenuState(sub, 1902, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED)) << "not usable";
  EXPECT_EQ(::GetMenuState(sub, 1900, MF_BYCOMMAND) & MF_GRAYED, 0u);
  ::DestroyMenu(popup);
}

TEST_F(FrameMgrRestTest, AnActReportOpensInTheFirstFrameRestored) {
  COrder order;
  order.m_strOrderID = "A0001";
  EXPECT_FALSE(m_mgr.OpenInFirstFrame(&order)) << "no main frame";
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  CMainFrame* first = m_mgr.GetMainFrameAt(0);
  // Minimised first, so that the IsIconic check after the call shows the manager restoring the
  // frame.
  first->ShowWindow(SW_MINIMIZE);
  EXPECT_TRUE(m_mgr.OpenInFirstFrame(&order)) << "the first frame's trade tab takes it";
  EXPECT_FALSE(first->IsIconic());
  EXPECT_TRUE(first->GetTradeView() && first->GetTradeView()->GetSafeHwnd());
  // Minimised once more, so that the word "restored" in the recorded step shows the frame was
  // restored before the order was handed over, not after.
  first->ShowWindow(SW_MINIMIZE);
  std::vector<std::string> steps;
  CFrameMgr::ActReportHooks hooks;
  // The added "*" marks the order object the formatter worked on. The hand-over step then records
  // "A0001*" while the caller's order keeps "A0001", so both hooks share one copy made by the
  // manager.
  hooks.formatText = [&](COrder& o) {
    steps.push_back("text " + std::string(o.m_strOrderID));
    o.m_strOrderID += "*";
  };
  hooks.handToFrame = [&](CMainFrame* frame, COrder& o) {
    steps.push_back(std::string(frame == first ? "first " : "other ") + (frame->IsIconic() ? "minimised " : "restored ") +
                    std::string(o.m_strOrderID));
    return TRUE;
  };
  // The hooks hold references to this test's locals, so reports may be sent only while the test
  // body runs.
  m_mgr.SetActReportHooks(std::move(hooks));
  // The order popups' and the message popup's way in.
  EXPECT_EQ(m_mgr.SendMessage(WM_USER + 459, 1, reinterpret_cast<LPARAM>(&order)), 1);
  EXPECT_EQ(steps, (std::vector<std::string>{"text A0001", "first restored A0001*"}));
  EXPECT_EQ(order.m_strOrderID, "A0001") << "the caller's order is not changed";
  m_mgr.SendMessage(WM_USER + 459, 0, reinterpret_cast<LPARAM>(&order));
  EXPECT_EQ(steps.size(), 2u) << "wParam 0 opens nothing";
}

TEST_F(FrameMgrRestTest, TheCompactTradeDialogShowsOverItsFrameWithoutTabsBeforeATradeLogin) {
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  CMainFrame* frame = m_mgr.GetMainFrameAt(0);
  COrder order;
  order.m_strSymbolID = "2330.TW";
  order.m_cBS = 'S';
  order.m_nVol = 3;
  order.m_dPrice = 612.5;
  order.m_nPriceDecimal = 1;
  order.m_strTSID = "SIMS";
  ASSERT_TRUE(m_mgr.OpenMiniTradeWithOrder(&order, frame));
  CMiniTradeDlg* dlg = m_mgr.GetMiniTradeDlg();
  ASSERT_TRUE(::IsWindow(dlg->m_hWnd));
  EXPECT_TRUE(dlg->IsWindowVisible());
  // The target frame is stored in the dialog at opening, so it has to be set again whenever the
  // dialog is shown for another frame.
  EXPECT_EQ(dlg->m_pTargetFrame, frame) << "its sends go to the frame it is shown over";
  EXPECT_FALSE(dlg->GetMiniDlgs().empty()) << "one order window per kind a form serves";
  EXPECT_EQ(dlg->GetTab().GetItemCount(), 0) << "no tab while no account trades";
  CRect f, d;
  frame->GetWindowRect(&f);
  dlg->GetWindowRect(&d);
  // One pixel is allowed because halves are rounded down. With a frame from 0 to 800 and a dialog
  // 401 wide, the left edge is 399 / 2 = 199 and the right 600, which puts the centres at 400 and
  // 399.
  EXPECT_LE(std::abs(f.CenterPoint().x - d.CenterPoint().x), 1) << "centred over its frame";
  EXPECT_TRUE(Shot(dlg->m_hWnd, "compact-trade.png"));
  // The call returns true both when it hides the dialog and when it shows it, so the visibility
  // has to be checked on its own. Showing it again works without a frame.
  EXPECT_TRUE(m_mgr.ToggleMiniTrade(frame));
  EXPECT_FALSE(dlg->IsWindowVisible());
  EXPECT_TRUE(m_mgr.ToggleMiniTrade(nullptr));
  EXPECT_TRUE(dlg->IsWindowVisible());
  EXPECT_FALSE(m_mgr.OpenMiniTradeWithOrder(nullptr, frame));
}

// ---- the symbol alerts

TEST_F(FrameMgrRestTest, TheSymbolAlertsStartAfterALoginAndEndWithTheManager) {
  // The store and the engine pointer are process-wide, so anything an earlier test left is cleared
  // before the case without an engine is tried.
  LumoSymbolAlertDataFini();  // as a start finds it
  SetAlertMgr(nullptr);
  EXPECT_FALSE(m_mgr.InitAlertPlugins()) << "no alert engine";
  EXPECT_EQ(GetILumoSymbolAlertData(), nullptr);

  CMgrAlert engine;
  // The engine is a local registered by address. FiniAlerts has to run while it still exists, to
  // take the history owner out of it, and the global pointer is cleared before the function ends.
  SetAlertMgr(&engine);
  ASSERT_TRUE(m_mgr.InitAlertPlugins());
  ILumoSymbolAlertData* data = GetILumoSymbolAlertData();
  ASSERT_NE(data, nullptr) << "the store started with the engine";
  EXPECT_EQ(data->GetActive(), 1);
  EXPECT_EQ(engine.GetAlertHistOwnerCount(), 1) << "the host owns the alert history";
  ASSERT_NE(GetILumoSymbolAlertMgr(), nullptr);
  EXPECT_EQ(GetILumoSymbolAlertMgr()->GetApp(), m_mgr.GetAppHost());
  const std::vector<CString> values = LumoSymbolAlertLoginValues();
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(values[1], "Z:\\peloWend") << "the install folder is the second text";

  // A logout empties the store; the next login starts it again.
  m_mgr.LogoutAlerts();
  // The store object survives a logout and only becomes inactive, so the pointer taken above is
  // still good here. It is FiniAlerts that removes the store, after which data must not be used.
  EXPECT_EQ(data->GetActive(), 0);
  EXPECT_TRUE(LumoSymbolAlertLoginValues().empty());
  ASSERT_TRUE(m_mgr.InitAlertPlugins());
  // Starting again after a logout must not add a second owner: the count stays 1, and a single
  // FiniAlerts brings it to 0.
  EXPECT_EQ(engine.GetAlertHistOwnerCount(), 1) << "the owner is there once";

  m_mgr.FiniAlerts();
  EXPECT_EQ(engine.GetAlertHistOwnerCount(), 0);
  EXPECT_EQ(GetILumoSymbolAlertMgr(), nullptr);
  EXPECT_EQ(GetILumoSymbolAlertData(), nullptr);
  SetAlertMgr(nullptr);
}

// The market-data service's message notice (1124 kind 48) reaches the store
// through the stock manager, with the hooks the program's start-up sets; a
// notice without its record hands nothing on.
TEST_F(FrameMgrRestTest, TheMarketsMessageNoticeReachesTheSymbolAlertStore) {
  // The hooks belong to the class, not to one stock manager. The copy is taken before the wiring
  // scope is made, so the last line of the test puts back the state from before it.
  const StockMgrHooks savedStockHooks = CStockMgr::GetHooks();
  zephtest::ServiceWiringScope wiring;
  CMgrAlert engine;
  SetAlertMgr(&engine);
  ASSERT_TRUE(m_mgr.InitAlertPlugins());
  ILumoSymbolAlertData* data = GetILumoSymbolAlertData();
  ASSERT_NE(data, nullptr);
  CStockMgr stock;
  ASSERT_TRUE(stock.CreateWnd(&m_mgr, 1001));
  // The repeated 7 shows that notices are counted and not just flagged: 7, 7, 8 has to give 2 for
  // kind 7 and 1 for kind 8.
  for (short kind : {7, 7, 8}) {
    BYTE record[kVeltNotifySize] = {};
    // The kind is a short in the record's first two bytes, and the rest of the record stays zero.
    // Copying the bytes avoids reading or writing a BYTE array through a short pointer.
    std::memcpy(record, &kind, sizeof kind);
    ::SendMessageA(stock.GetSafeHwnd(), WM_DATA_NOTIFY, 48, reinterpret_cast<LPARAM>(record));
  }
  ::SendMessageA(stock.GetSafeHwnd(), WM_DATA_NOTIFY, 48, 0);
  EXPECT_EQ(data->GetMsgNoticeCount(7), 2);
  EXPECT_EQ(data->GetMsgNoticeCount(8), 1);
  // A notice without a record that was wrongly treated as a zeroed one would be counted under kind
  // 0, so this count has to stay 0.
  EXPECT_EQ(data->GetMsgNoticeCount(0), 0);
  // The order undoes the setup from the outside in: first the sender of notices, then the alerts
  // that receive them, then the pointer to the local engine, and last the class-wide hooks.
  stock.Fini();
  m_mgr.FiniAlerts();
  SetAlertMgr(nullptr);
  CStockMgr::SetHooks(savedStockHooks);
}

// The engine made before the manager's start is given the manager's
// application object, and loses it when the manager goes.
class FrameMgrAlertAppTest : public framemgrtest::StartedFrameMgr {
 protected:
  void SetUp() override {
    // Has to come before Start, because it is during the start that the engine is given the
    // application object.
    SetAlertMgr(&m_engine);
    FrameMgrHooks h;
    h.monitorCount = [] { return 1; };
    h.instanceCount = [] { return 1; };
    Start("ALERTAPPTEST", std::move(h));
  }
  void TearDown() override {
    // The base part runs while the engine is still registered, so the manager's end can reach it.
    // Only then is the global pointer cleared, before the engine itself is destroyed.
    StartedFrameMgr::TearDown();
    SetAlertMgr(nullptr);
  }
  // As a member of the derived fixture it is destroyed before the base's members, so TearDown has
  // to have cut the links between engine and manager by then.
  CMgrAlert m_engine;
};

TEST_F(FrameMgrAlertAppTest, TheStartGivesTheEngineTheApplicationObjectAndTheEndTakesItBack) {
  ASSERT_NE(m_mgr.GetAppHost(), nullptr);
  EXPECT_EQ(m_engine.GetLumoApp(), static_cast<ILumoApp*>(m_mgr.GetAppHost()));
  // Ended inside the test body so that the engine can still be asked afterwards.
  m_mgr.DestroyWindow();
  EXPECT_EQ(m_engine.GetLumoApp(), nullptr) << "no pointer to an object about to go";
}

// ---- the font provider

TEST(HostFontProviderTest, AnswersFromTheFontManagerAndZeroWithoutOne) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  CFontMgr2 fonts;
  ASSERT_TRUE(fonts.Init());
  CHostFontProvider* provider = CHostFontProvider::Of(&fonts);
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(CHostFontProvider::Of(&fonts), provider) << "one per font manager, kept by it";
  EXPECT_EQ(CHostFontProvider::Of(nullptr), nullptr);

  const CString face = fonts.GetTextFace();
  ASSERT_FALSE(face.IsEmpty());
  // Set to null again before each request below, so a non-null value proves that this very call
  // supplied the font.
  CFontRef* ref = nullptr;
  EXPECT_TRUE(provider->GetFontByFace(face, 16, FALSE, &ref));
  EXPECT_NE(ref, nullptr);
  ref = nullptr;
  EXPECT_TRUE(provider->GetFontByKindFace(0, "", 0, &ref)) << "the kind's face at the default size";
  EXPECT_NE(ref, nullptr);
  ref = nullptr;
  EXPECT_TRUE(provider->GetFontByKind(1, 18, &ref));
  EXPECT_NE(ref, nullptr);
  ref = nullptr;
  EXPECT_TRUE(provider->GetTextFont(20, &ref));
  EXPECT_NE(ref, nullptr);
  // Counted after the requests above, which may have filled the cache, so that only
  // CreateFontByFace can change the number.
  const int cached = fonts.GetCachedFontCount();
  CFontRef* own = provider->CreateFontByFace(face, 16, TRUE);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(fonts.GetCachedFontCount(), cached) << "a created font is outside the cache";
  // Fonts from the Create calls belong to the caller and are deleted here, while those from the
  // Get calls are left alone.
  delete own;
  own = provider->CreateFontByKindFace(2, "", 12);
  EXPECT_NE(own, nullptr);
  delete own;

  // Steps move along a fixed ladder of sizes, not by points: 15 goes up to 16, and two steps from
  // 16 reach 20. Moves past either end stay there, 10 at the bottom and 32 at the top. A start
  // that is not on the ladder, such as 17, gives 0.
  const struct {
    int size, steps, expected;
  } steps[] = {{15, 1, 16}, {16, 2, 20}, {10, -1, 10}, {32, 3, 32}, {17, 1, 0}};
  for (const auto& c : steps) EXPECT_EQ(provider->StepFontSize(c.size, c.steps), c.expected) << c.size;
  EXPECT_TRUE(provider->IsLadderSize(24));
  EXPECT_FALSE(provider->IsLadderSize(17));
  EXPECT_FALSE(provider->IsFaceInstalled("No Such Face"));
  EXPECT_FALSE(provider->IsFaceInstalled(""));
  EXPECT_EQ(provider->GetSysParamLink(), nullptr);

  CHostFontProvider orphan(nullptr);
  ref = nullptr;
  EXPECT_FALSE(orphan.GetFontByFace(face, 16, FALSE, &ref));
  EXPECT_FALSE(orphan.GetTextFont(16, &ref));
  EXPECT_EQ(orphan.CreateFontByFace(face, 16, FALSE), nullptr);
  // Without a font manager the answer is -1, which stays distinct from the 0 given for a size off
  // the ladder.
  EXPECT_EQ(orphan.StepFontSize(15, 1), -1);
}

TEST(HostFontProviderTest, TheAlertHostHandsOutTheProgramsFontManagersProvider) {
  // The host is made without a manager, so the provider has to come from the program-wide font
  // manager.
  CLumoAppHost host(nullptr);
  EXPECT_EQ(host.GetFontProvider(), CHostFontProvider::Of(GetFontMgr2()));
  // Needed beside the comparison above: Of() returns null for a null font manager, so two nulls
  // would compare equal there.
  EXPECT_NE(host.GetFontProvider(), nullptr);
}

}  // namespace

// A system message that is a page opens the history dialog modally with that
// page as its message page; without an address, or over another modal
// dialog, nothing opens and the caller shows its popup instead.
TEST_F(FrameMgrRestTest, APageMessageRunsTheHistoryDialogOnItsAddress) {
  EXPECT_FALSE(m_mgr.OpenMessageDialog(""));
  EXPECT_FALSE(m_mgr.OpenMessageDialog(nullptr));
  CString more;
  // Starts as TRUE so that the check below fails if the dialog step never ran.
  BOOL nested = TRUE;
  {
    dlgtest::Driver d({[&](HWND h) {
      // FromHandlePermanent finds only objects already attached to a window handle. If the dialog
      // is of another class or has no object, the address stays empty and the comparison below
      // fails.
      if (auto* dlg = dynamic_cast<CMsgHistoryDlg*>(CWnd::FromHandlePermanent(h))) more = dlg->GetMoreUrl();
      nested = m_mgr.OpenMessageDialog("http://sim/msg/2");  // a modal dialog runs: refused
      dlgtest::Cancel(h);
    }});
    // Returns once the dialog has ended, and gives TRUE although it was cancelled: the result says
    // that the page was opened, not how the dialog was closed.
    EXPECT_TRUE(m_mgr.OpenMessageDialog("http://sim/msg/1"));
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_STREQ(more, "http://sim/msg/1");
  EXPECT_FALSE(nested);
  // The manager no longer names a modal dialog after the run, so the refused nested call left
  // nothing behind either.
  EXPECT_EQ(m_mgr.GetModalDialog(), nullptr);
}
