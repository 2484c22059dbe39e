// The frame manager's window modes and hot keys on the headless display: the
// two hot keys' cycle, nothing while the quotes are not connected, the
// compact window bound again when its frame closes, hot keys read from and
// saved to the compact mode's file (the headless hook library refusing the
// keys), the toasts and notice bar closed on leaving the main windows, the
// plug-ins' message filters in table order, the compact window's symbol
// requests opening the chart popup beside it, and the system settings sheet's
// host calls as the main frame runs it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <FinloHOOK.h>
#include <FrameMgr.h>
#include <MainFrame.h>
#include <miniLumoApp.h>
#include <MiniChartPopupDlg.h>
#include <MiniLumoChartWnd.h>
#include <MiniQuoteSearchWnd.h>
#include <MiniTradeDlg.h>
#include <MiniTradeQuoteWnd.h>
#include <NewsNoticeBar.h>
#include <Order.h>
#include <VeltInfoSim.h>
#include <VeltSim.h>
#include <sim/Market.h>
#include <ZephSymbolListMgr.h>
#include <zephStock.h>
#include <zwin/LayeredWindow.h>
#include <zwin/WindowRegion.h>
#include <sys/stat.h>
#include <zwin/PaintHooks.h>

#include "../VeltProxy/VeltTestSupport.h"
#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "AppPath.h"
#include "AppWiring.h"
#include "DialogDriver.h"
#include "FrameMgrFakes.h"
#include "LoginState.h"
#include "AlertMarkHost.h"
#include "MgrAlert.h"
#include "ModuleMap.h"
#include "RecentSymbols.h"
#include "SysParam.h"
#include "SysparamDlg.h"
#include "XmlDoc.h"
#include "zephApp.h"
#include "NullLumoApp.h"
#include "ServiceWiring.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"

namespace {

class FrameMgrModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("MODETEST");
    FrameMgrHooks h;
    h.monitorCount = [] { return 2; };
    h.instanceCount = [] { return 2; };
    h.quoteConnState = [this] { return m_quoteState; };
    // The hot keys' file is the path helper's, under the install folder.
    zephtest::MakeDirs(m_dir.path(), "User/Data");
    m_paths.SetInstallFolderPath(m_dir.path().c_str());
    g_pAppPath = &m_paths;
    WireFrameModes(h, &m_mgr);  // as the program's start-up does
    m_mgr.SetHooks(std::move(h));
  }
  void TearDown() override {
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
    g_pAppPath = m_oldPaths;
  }
  CString HotkeyFile() const { return m_paths.GetCompactSettingsFile(); }
  void Key(int vk) {
    m_mgr.PostMessage(WM_FINLO_HOTKEY, vk, 0);
    zephtest::PumpMessages();
  }
  bool FramesShown() {
    for (int i = 0; i < m_mgr.GetMainFrameCount(); ++i)
      if (!::IsWindowVisible(m_mgr.GetMainFrameAt(i)->m_hWnd)) return false;
    return m_mgr.GetMainFrameCount() > 0;
  }
  bool CompactShown() { return m_mgr.GetCompanion() && m_mgr.GetCompanion()->IsShown(); }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::TempDir m_dir;
  CAppPath m_paths;
  CAppPath* m_oldPaths = g_pAppPath;
  CFrameMgr m_mgr;
  int m_quoteState = 2;
};

TEST_F(FrameMgrModesTest, TheHotKeysCycleTheModes) {
  CMgrAlert engine;
  SetAlertMgr(&engine);
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  ASSERT_TRUE(m_mgr.CreateTrayIcon());
  const int f1 = m_mgr.GetSavedValue(0), f2 = m_mgr.GetSavedValue(1);
  EXPECT_EQ(f1, 112);
  EXPECT_EQ(f2, 113);
  const struct {
    int key;
    int mode;
    bool frames, compact, messages;  // messages: the alert engine's
  } steps[] = {
      {f2, 2, false, false, false},  // hot key 1 three times: hidden, back, hidden
      {f2, 0, true, false, true},    {f2, 2, false, false, false},
      {f1, 2, false, false, false},  // hot key 0 in mode 2: ignored
      {f2, 0, true, false, true},    {f1, 1, false, true, false},  // hot key 0: the compact window and back
      {f2, 2, false, false, false},  {f2, 1, false, true, false},  {f1, 0, true, false, true},
      {'X', 0, true, false, true},  // another key
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.key << " -> " << s.mode);
    Key(s.key);
    EXPECT_EQ(m_mgr.GetWindowMode(), s.mode);
    EXPECT_EQ(FramesShown(), s.frames);
    EXPECT_EQ(CompactShown(), s.compact);
    EXPECT_EQ(engine.GetAlertMessages() != FALSE, s.messages);
    EXPECT_EQ(m_mgr.GetTrayIcon()->IsIconShown() != FALSE, s.mode != 2) << "the tray icon goes with mode 2 only";
  }
  SetAlertMgr(nullptr);
}

// Leaving the main windows closes the shown toasts (a system message's) and
// each frame's notice bar; both stay closed on the way back.
TEST_F(FrameMgrModesTest, LeavingTheMainWindowsClosesTheToastsAndTheNoticeBar) {
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  CMainFrame* frame = m_mgr.GetMainFrameAt(0);
  const int f1 = m_mgr.GetSavedValue(0), f2 = m_mgr.GetSavedValue(1);
  for (const int key : {f1, f2}) {
    SCOPED_TRACE(key);
    ASSERT_EQ(m_mgr.ShowSysMsgPopup("SYS,42,公告", "https://msg.example/m/1", "01/05 09:00 維護\n"), 1);
    ASSERT_FALSE(m_mgr.IsMessagePopupClosed());
    CNewsNoticeBar* bar = frame->GetNewsNoticeBar();
    ASSERT_TRUE(bar);
    bar->GetDockFrame()->ShowWindow(SW_SHOW);
    Key(key);
    ASSERT_NE(m_mgr.GetWindowMode(), 0);
    EXPECT_TRUE(m_mgr.IsMessagePopupClosed());
    EXPECT_FALSE(bar->GetDockFrame()->IsWindowVisible());
    Key(key);  // each hot key brings the main windows back
    ASSERT_EQ(m_mgr.GetWindowMode(), 0);
    EXPECT_TRUE(m_mgr.IsMessagePopupClosed());
  }
}

// An activation of the manager opens no frame, whether a window of its own that
// is shown left it (as when a box ends during the login) or one that hid or went
// handed it back; only another start's request does.
TEST_F(FrameMgrModesTest, OnlyARequestOpensAFrameNoActivationDoes) {
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  const int n = m_mgr.GetMainFrameCount();
  ASSERT_GT(n, 0);
  CWnd tool;  // a window of the manager's own, as its bars and popups are
  ASSERT_TRUE(tool.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "tool", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                            m_mgr.m_hWnd, NULL));
  CWnd hidden;
  ASSERT_TRUE(hidden.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "hidden", WS_POPUP, 0, 0, 50, 50,
                              m_mgr.m_hWnd, NULL));
  for (HWND from : {m_mgr.GetMainFrameAt(0)->m_hWnd, tool.m_hWnd, hidden.m_hWnd, HWND(NULL)}) {
    m_mgr.SendMessage(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(from));
    zephtest::PumpMessages();
    EXPECT_EQ(m_mgr.GetMainFrameCount(), n) << "an activation from " << from;
  }
  ASSERT_TRUE(CFrameMgr::ActivateRunningInstance());
  zephtest::PumpMessages();
  EXPECT_EQ(m_mgr.GetMainFrameCount(), n + 1);
  hidden.DestroyWindow();
  tool.DestroyWindow();
}

TEST_F(FrameMgrModesTest, NothingChangesWhileTheQuotesAreNotConnected) {
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  for (int state : {0, 1, 4}) {
    m_quoteState = state;
    Key(m_mgr.GetSavedValue(1));
    Key(m_mgr.GetSavedValue(0));
    EXPECT_EQ(m_mgr.GetWindowMode(), 0) << state;
    EXPECT_TRUE(FramesShown());
  }
  m_quoteState = 3;
  Key(m_mgr.GetSavedValue(1));
  EXPECT_EQ(m_mgr.GetWindowMode(), 2) << "state 3 is connected too";
}

TEST_F(FrameMgrModesTest, TheCompactWindowIsBoundAgainWhenItsFrameCloses) {
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  ASSERT_EQ(m_mgr.GetMainFrameCount(), 2);
  Key(m_mgr.GetSavedValue(0));
  ASSERT_TRUE(CompactShown());
  const HWND second = m_mgr.GetMainFrameAt(1)->m_hWnd;
  EXPECT_EQ(m_mgr.GetCompanion()->GetBoundFrame(), m_mgr.GetMainFrameAt(0)->m_hWnd);
  m_mgr.GetMainFrameAt(0)->DestroyWindow();
  EXPECT_EQ(m_mgr.GetCompanion()->GetBoundFrame(), second);
}

// Closing the compact window (its X, or Close in its window menu) is the way
// back to the main windows, as hot key 0 is; the window stays for next time.
TEST_F(FrameMgrModesTest, ClosingTheCompactWindowGoesBackToTheMainWindows) {
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  const struct {
    UINT msg;
    WPARAM wp;
  } closes[] = {{WM_CLOSE, 0}, {WM_SYSCOMMAND, SC_CLOSE}};
  for (const auto& c : closes) {
    SCOPED_TRACE(c.msg);
    Key(m_mgr.GetSavedValue(0));
    ASSERT_EQ(m_mgr.GetWindowMode(), 1);
    const HWND mini = m_mgr.GetCompanion()->GetSafeHwnd();
    ::SendMessageA(mini, c.msg, c.wp, 0);
    zephtest::PumpMessages();
    EXPECT_EQ(m_mgr.GetWindowMode(), 0);
    EXPECT_TRUE(FramesShown());
    EXPECT_FALSE(CompactShown());
    EXPECT_EQ(m_mgr.GetCompanion()->GetSafeHwnd(), mini) << "kept, not made again";
  }
}

TEST_F(FrameMgrModesTest, HotKeysComeFromTheCompactModesFileAndGoBackToIt) {
  const CString file = HotkeyFile();
  ASSERT_TRUE(SetHotkey(0, 120, file, true));
  ASSERT_TRUE(SetHotkey(1, 121, file, true));
  zephtest::LogCapture log;
  ASSERT_TRUE(m_mgr.Init(0));
  EXPECT_EQ(m_mgr.GetSavedValue(0), 120);
  EXPECT_EQ(m_mgr.GetSavedValue(1), 121);
  EXPECT_EQ(m_mgr.GetSavedValue(2), 0);
  EXPECT_EQ(log.Text().find("FinloHOOK"), std::string::npos) << "the hook waits for the first paint: " << log.Text();
  // A login before the first paint reads its keys at once; the start's step hooks those.
  ASSERT_TRUE(SetHotkey(0, 119, file, true));
  m_mgr.ReloadHotkeys();
  EXPECT_EQ(m_mgr.GetSavedValue(0), 119);
  EXPECT_EQ(log.Text().find("FinloHOOK"), std::string::npos) << log.Text();
  m_mgr.FinishStartAfterPaint();  // as the first frame's paint runs it
  // The headless display has no key grab: the hook refuses and says so.
  EXPECT_NE(log.Text().find("FinloHOOK - no X11 display: key 119 is not hooked"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("FinloHOOK - no X11 display: key 121 is not hooked"), std::string::npos) << log.Text();
  EXPECT_EQ(log.Text().find("key 120 is not hooked"), std::string::npos) << "the key read before is gone";
  EXPECT_TRUE(m_mgr.ChangeHotkey(1, 118));
  int key = 0;
  EXPECT_TRUE(GetHotkey(&key, 1, file, true));
  EXPECT_EQ(key, 118);
  EXPECT_TRUE(GetHotkey(&key, 0, file, true));
  EXPECT_EQ(key, 119) << "the other key kept";
  EXPECT_FALSE(m_mgr.ChangeHotkey(2, 100));
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  Key(118);
  EXPECT_EQ(m_mgr.GetWindowMode(), 2) << "the new key is hot key 1";
  Key(118);

  // A login that keeps the settings per account: its user's own file, read
  // again and written from then on; the common file stays as it was.
  m_paths.SetUserId("A1");
  zephtest::MakeDirs(m_dir.path(), "User/A1/Data");
  ASSERT_TRUE(SetHotkey(0, VK_F5, HotkeyFile(), true));
  m_mgr.ReloadHotkeys();
  EXPECT_EQ(m_mgr.GetSavedValue(0), VK_F5);
  EXPECT_NE(log.Text().find("no X11 display: key 116 is not hooked"), std::string::npos) << "hooked at once after the start";
  EXPECT_EQ(m_mgr.GetSavedValue(1), 118) << "a key the user's file lacks stays";
  EXPECT_TRUE(m_mgr.ChangeHotkey(1, VK_F6));
  EXPECT_TRUE(GetHotkey(&key, 1, HotkeyFile(), true));
  EXPECT_EQ(key, VK_F6);
  EXPECT_TRUE(GetHotkey(&key, 1, file, true));
  EXPECT_EQ(key, 118) << "the common file";
}

// The system settings sheet as the main frame runs it (工具 → 系統參數設定,
// command 6418): its hot keys are the frame manager's, two swapped keys are
// hooked, saved and read by the next start; its home page is the frame's
// start page; 清除 empties the recent symbols and 說明 opens the
// application's help.
TEST_F(FrameMgrModesTest, TheSettingsSheetWorksOnTheProgramsKeysPagesSymbolsAndHelp) {
  ASSERT_TRUE(SetHotkey(0, VK_F9, HotkeyFile(), true));
  ASSERT_TRUE(SetHotkey(1, VK_F10, HotkeyFile(), true));
  CzephApp app;
  WireAppHooks();  // the help's address and browser, as the start-up
  struct Browser : IBrowserLaunch {
    std::vector<std::string> opened;
    BOOL OpenExternalUrl(LPCSTR lpszUrl) override { return opened.emplace_back(lpszUrl), TRUE; }
  } browser;
  ScopedAppOwner<IBrowserLaunch> launch(GetAppOwners().browser, &browser);
  AppConfigServices config;
  config.loadConfigDoc = [](CXmlDoc& doc) {
    return doc.LoadStringA("<Configuration><Module><Map ID='1700' Name='Start' Col='2'>"
                           "<Node Name='大盤首頁' Url='page://first'/></Map></Module></Configuration>");
  };
  InstallModuleMaps(config);
  CAppConfigMaps maps;
  maps.SetServices(config);
  ASSERT_TRUE(maps.Load());
  CAppConfigMaps* oldMaps = g_pAppConfigMaps;
  g_pAppConfigMaps = &maps;
  CSysParam param;
  CSysParam* oldParam = g_pSysParam;
  g_pSysParam = &param;
  framemgrtest::LoggedIn login;  // the frame takes commands while the data login is up
  SetServiceManagers(&login, nullptr);
  zephtest::LogCapture log;
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  GetRecentSymbols().Add("2330.TW");
  GetRecentSymbols().Add("2317.TW");

  int shown[2] = {-1, -1};
  std::string homeName, homeTitle;
  dlgtest::Driver driver({[&](HWND h) {
                            auto* sheet = dynamic_cast<CSysparamDlg*>(CWnd::FromHandlePermanent(h));
                            ASSERT_NE(sheet, nullptr);
                            HWND p1 = sheet->GetTab1().GetSafeHwnd();
                            shown[0] = dlgtest::Selected(p1, 1245, true);
                            shown[1] = dlgtest::Selected(p1, 1246, true);
                            dlgtest::SelectRow(p1, 1245, 9, true);  // F10 and F9: the two swapped
                            dlgtest::SelectRow(p1, 1246, 8, true);
                          },
                          [&](HWND h) {
                            auto* sheet = dynamic_cast<CSysparamDlg*>(CWnd::FromHandlePermanent(h));
                            ASSERT_NE(sheet, nullptr);
                            sheet->SetActivePage(sheet->GetSecondPageIndex());
                            HWND p2 = sheet->GetTab2().GetSafeHwnd();
                            homeName = dlgtest::Text(p2, 1121);
                            homeTitle = dlgtest::Text(p2, 1122);
                            dlgtest::Click(p2, 1102);
                            dlgtest::Click(p2, 1104);
                            dlgtest::Ok(h);
                          }});
  m_mgr.GetMainFrameAt(0)->SendMessage(WM_COMMAND, 6418, 0);
  EXPECT_EQ(driver.Ran(), 2u);
  EXPECT_FALSE(driver.TimedOut());
  EXPECT_EQ(shown[0], 8) << "F9, the manager's hot key 0";
  EXPECT_EQ(shown[1], 9);
  EXPECT_EQ(homeName, "大盤首頁") << "the frame's start page, not the default text";
  EXPECT_EQ(homeTitle, "大盤首頁");
  EXPECT_EQ(GetRecentSymbols().GetCount(), 0);
  EXPECT_NE(log.Text().find(std::string(zephtest::LoadText(62504))), std::string::npos) << "the cleared message";
  EXPECT_TRUE(browser.opened.empty()) << "the login gave no help address";
  EXPECT_NE(log.Text().find("CzephApp::WinHelp - no help address"), std::string::npos) << "the application's help";

  EXPECT_EQ(m_mgr.GetSavedValue(0), VK_F10);
  EXPECT_EQ(m_mgr.GetSavedValue(1), VK_F9);
  Key(VK_F9);
  EXPECT_EQ(m_mgr.GetWindowMode(), 2) << "F9 is hot key 1 now";
  Key(VK_F9);
  EXPECT_EQ(m_mgr.GetWindowMode(), 0);
  // The next start reads the swapped keys.
  m_mgr.DestroyWindow();
  CFrameMgr next;
  FrameMgrHooks h;
  WireFrameModes(h, &next);
  next.SetHooks(std::move(h));
  ASSERT_TRUE(next.Init(0));
  EXPECT_EQ(next.GetSavedValue(0), VK_F10);
  EXPECT_EQ(next.GetSavedValue(1), VK_F9);
  next.DestroyWindow();

  SetServiceManagers(nullptr, nullptr);
  g_pSysParam = oldParam;
  g_pAppConfigMaps = oldMaps;
  GetRecentSymbols().Clear();
  ResetAppOwners();
}

TEST_F(FrameMgrModesTest, APluginsFilterThatTakesAMessageStopsTheOnesAfterIt) {
  ASSERT_TRUE(m_mgr.Init(0));
  const std::string dir = ZEPH_TEST_BINARY_DIR;
  HMODULE taking = ::LoadLibraryA((dir + "/TakingPlugin.dll").c_str());
  HMODULE passing = ::LoadLibraryA((dir + "/PassingPlugin.dll").c_str());
  ASSERT_NE(taking, nullptr);
  ASSERT_NE(passing, nullptr);
  typedef int (*Seen)();
  auto seen = [](HMODULE h) { return reinterpret_cast<Seen>(::GetProcAddress(h, "FilterPluginSeen"))(); };
  // In table order (by name): "a..." before "b...".
  m_mgr.AddPlugin("a.dll", passing, nullptr, nullptr);
  m_mgr.AddPlugin("b.dll", taking, nullptr, nullptr);
  MSG msg{m_mgr.m_hWnd, WM_USER + 1, 0, 0};
  EXPECT_TRUE(m_mgr.PluginPreTranslateMessage(&msg));
  EXPECT_EQ(seen(passing), 1);
  EXPECT_EQ(seen(taking), 1);
  msg.message = WM_USER + 2;
  EXPECT_FALSE(m_mgr.PluginPreTranslateMessage(&msg)) << "nobody takes it";
  // The taking one first: the other is not asked.
  m_mgr.AddPlugin("0.dll", taking, nullptr, nullptr);
  msg.message = WM_USER + 1;
  EXPECT_TRUE(m_mgr.PluginPreTranslateMessage(&msg));
  EXPECT_EQ(seen(passing), 2);
  EXPECT_EQ(seen(taking), 3);
  EXPECT_TRUE(m_mgr.PluginUIAction(1, 2));
  EXPECT_EQ(seen(passing), 3);
  // The table frees each library once it goes (here: the three entries, one of them loaded twice).
  ::LoadLibraryA((dir + "/TakingPlugin.dll").c_str());
  m_mgr.FiniAllPlugins();
  EXPECT_TRUE(m_mgr.GetPlugins().empty());
}

TEST_F(FrameMgrModesTest, TheCompactWindowShowsItsModeOnItsFace) {
  IMiniLumo* mini = mCreateMiniLumo(NULL, "", "peloWend", NULL, nullptr, nullptr, nullptr, 3, "", 0);
  ASSERT_NE(mini, nullptr);
  EXPECT_FALSE(mini->IsShown()) << "made hidden";
  mini->Show(TRUE);
  ASSERT_TRUE(mini->IsShown());
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  ::RedrawWindow(mini->GetSafeHwnd(), NULL, NULL, RDW_UPDATENOW | RDW_INVALIDATE);
  EXPECT_TRUE(zwin::WriteWindowPng(mini->GetSafeHwnd(), (shots + "/compact-window.png").c_str()));
  // Bound to no frame, a close only hides it: it is never destroyed by itself.
  ::SendMessageA(mini->GetSafeHwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(mini->IsShown());
  EXPECT_TRUE(::IsWindow(mini->GetSafeHwnd()));
  mDestroyMiniLumo(mini);
}

// A double click (or Enter) on a row of the compact window asks for its symbol.
TEST_F(FrameMgrModesTest, TheCompactWindowAsksForTheSymbolOfTheRowDoubleClicked) {
  CZephSymbolListMgr lists;
  CStringArray ids;
  ids.Add("2330.TW");
  ids.Add("2317.TW");
  ASSERT_TRUE(lists.AddSymbolList("U1", "L1", ids));
  IMiniLumo* mini = mCreateMiniLumo(NULL, "", "peloWend", NULL, nullptr, nullptr, &lists, 3, "", 0);
  ASSERT_NE(mini, nullptr);
  std::vector<std::pair<std::string, int>> asked;
  mini->SetSymbolRequestHandler([&](LPCSTR s, int n) { asked.emplace_back(s, n); });
  const HWND h = mini->GetSafeHwnd();
  constexpr int kRow = 18, kFirst = 2 * kRow;  // the mode's name takes two rows
  ::SendMessageA(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, kFirst + kRow + 5));
  ::SendMessageA(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 5));  // the name: no row
  ::SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, kFirst + 5));
  ::SendMessageA(h, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"2317.TW", 1}, {"2330.TW", 0}}));
  EXPECT_EQ(mini->GetListID(), "1,U1") << "the list's id as text";
  mDestroyMiniLumo(mini);
}

// Each row shows code, name, price and change and follows the quote notices
// the stock manager hands the window; a symbol the market lacks keeps its id.
TEST_F(FrameMgrModesTest, TheCompactWindowsRowsFollowTheirSymbolsQuotes) {
  auto market = std::make_shared<sim::Market>(zephtest::InstallUniverse());
  market->GetClock().SetStepped(velttest::Tw(20260105, 90000));
  market->Step();
  VeltAttachMarket(market);
  IMiniLumo* mini = nullptr;
  velttest::NotifyWindow hub([&](int kind, const unsigned char* rec) {
    if (mini) ::SendMessageA(mini->GetNotifyWnd(), WM_DATA_NOTIFY, kind, reinterpret_cast<LPARAM>(rec));
  });
  ASSERT_TRUE(VeltSInit(hub.hwnd(), 1, "app", "", 3));
  struct End {
    ~End() {
      VeltSFini();
      VeltAttachMarket(nullptr);
    }
  } end;
  CZephSymbolListMgr lists;
  CStringArray ids;
  ids.Add("2330.TW");
  ids.Add("NOSUCH.TW");
  ASSERT_TRUE(lists.AddSymbolList("U1", "L1", ids));
  mini = mCreateMiniLumo(NULL, "", "peloWend", NULL, nullptr, nullptr, &lists, 3, "", 0);
  ASSERT_NE(mini, nullptr);
  // What a key of its own reads of the cache now: the row must say the same.
  auto expected = [] {
    CStockKey key;
    EXPECT_TRUE(key.Setup("2330.TW"));
    CString code, name, price, change;
    key.GetReadID(code);
    key.GetName(name);
    key.GetPriceString(key.GetField(48), price);
    key.GetPriceChangeString(key.GetField(78), change);
    return code + "\t" + name + "\t" + price + "\t" + change;
  };
  EXPECT_EQ(mini->GetRowText(0), expected()) << "as opened";
  EXPECT_EQ(mini->GetRowText(1), "NOSUCH.TW\t\t--\t--");
  EXPECT_EQ(mini->GetRowText(2), "");
  const CString opened = mini->GetRowText(0);
  for (int step = 0; step < 3; step++) {
    for (int t = 0; t < 60; t += 10) {
      market->GetClock().Advance(10 * 1000);
      market->Step();
    }
    ASSERT_TRUE(VeltSimFlush(5000));
    zephtest::PumpMessages();
    SCOPED_TRACE(step);
    EXPECT_EQ(mini->GetRowText(0), expected());
  }
  EXPECT_NE(mini->GetRowText(0), opened) << "the market traded it in three minutes";
  mDestroyMiniLumo(mini);
  mini = nullptr;
}

// The popup opens beside the compact window with the symbol's caption; the
// orders of its quote table open the first frame's compact trade dialog.
TEST_F(FrameMgrModesTest, ASymbolRequestOpensTheChartPopupBesideTheCompactWindow) {
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  Key(m_mgr.GetSavedValue(0));
  ASSERT_TRUE(CompactShown());
  m_mgr.ShowChartPopup("A&B.TW", 3);
  CMiniChartPopupDlg* popup = m_mgr.GetChartPopup();
  ASSERT_TRUE(popup && popup->m_hWnd && popup->IsWindowVisible());
  EXPECT_EQ(popup->GetTitle(), "A&&B.TW(A&&B)") << "no name: the id; each & shown as it is";
  ASSERT_TRUE(popup->GetChartWnd() && popup->GetChartWnd()->m_hWnd);
  EXPECT_EQ(popup->GetChartWnd()->m_nOwnerValue, 3);
  CRect compact, placed;
  ::GetWindowRect(m_mgr.GetCompanion()->GetSafeHwnd(), &compact);
  popup->GetWindowRect(&placed);
  EXPECT_EQ(placed.left, compact.right + 4);
  EXPECT_EQ(placed.top, compact.top);
  // A second request reuses the popup.
  m_mgr.ShowChartPopup("1101.TW", 0);
  EXPECT_EQ(m_mgr.GetChartPopup(), popup);
  EXPECT_EQ(popup->GetTitle(), "1101.TW(1101)");
  COrder order;
  order.m_strSymbolID = "1101";
  order.m_cBS = 'S';
  order.m_nVol = 1000;
  order.m_dPrice = 45.5;
  EXPECT_EQ(popup->SendMessage(CMiniChartPopupDlg::kMsgOrder, static_cast<WPARAM>(-11), reinterpret_cast<LPARAM>(&order)), 1);
  CMiniTradeDlg* trade = m_mgr.GetMiniTradeDlg();
  ASSERT_TRUE(trade && trade->m_hWnd && trade->IsWindowVisible());
  EXPECT_EQ(trade->m_pTargetFrame, m_mgr.GetMainFrameAt(0));
  EXPECT_EQ(popup->SendMessage(CMiniChartPopupDlg::kMsgOrder, static_cast<WPARAM>(-11), 0), 0) << "no order";
}

TEST_F(FrameMgrModesTest, ThePopupsStripFollowsItsSymbolWhileItShowsIt) {
  auto universe = zephtest::InstallUniverse();
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  struct Detach {
    ~Detach() { VeltAttachMarket(nullptr); }
  } detach;
  auto followed = [&](const char* id) {
    const std::vector<int> subs = VeltSimSubscribed();
    return std::find(subs.begin(), subs.end(), universe->IndexOf(id)) != subs.end();
  };
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  Key(m_mgr.GetSavedValue(0));
  ASSERT_TRUE(CompactShown());
  ASSERT_FALSE(followed("1101.TW")) << "no other window shows it";
  m_mgr.ShowChartPopup("1101.TW", 0);
  ASSERT_NE(m_mgr.GetChartPopup(), nullptr);
  EXPECT_TRUE(followed("1101.TW")) << "else the market never tells the strip of its trades";
  m_mgr.ShowChartPopup("1216.TW", 0);
  EXPECT_TRUE(followed("1216.TW"));
  EXPECT_FALSE(followed("1101.TW")) << "the old symbol's key went with its subscription";
}

TEST_F(FrameMgrModesTest, TheCompactStripHonoursItsOrderFlags) {
  CMiniTradeQuoteWnd strip;
  ASSERT_TRUE(strip.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  ASSERT_NE(strip.GetContainerWnd(), nullptr) << "the container is made by its class name";
  COrder order;
  order.m_strSymbolID = "NOSUCH.TW";
  const LPARAM l = reinterpret_cast<LPARAM>(&order);
  strip.m_bSkipNextOrder = 1;
  EXPECT_EQ(strip.SendMessage(CMiniTradeQuoteWnd::kMsgOrderSymbol, 0, l), 1) << "swallowed once";
  EXPECT_EQ(strip.m_bSkipNextOrder, 0);
  EXPECT_EQ(strip.SendMessage(CMiniTradeQuoteWnd::kMsgOrderSymbol, 0, l), 0) << "an unknown symbol";
  strip.m_bAcceptOrders = 0;
  order.m_strSymbolID = "2330.TW";
  EXPECT_EQ(strip.SendMessage(CMiniTradeQuoteWnd::kMsgOrderSymbol, 0, l), 0);
  EXPECT_EQ(strip.SendMessage(CMiniTradeQuoteWnd::kMsgOrderSymbol, 0, 0), 0);
  strip.DestroyWindow();
}

TEST_F(FrameMgrModesTest, AnOptionCombinationsStripShowsTheSymbolItRelatesTo) {
  VeltAttachMarket(std::make_shared<sim::Market>(zephtest::InstallUniverse()));
  struct Detach {
    ~Detach() { VeltAttachMarket(nullptr); }
  } detach;
  CMiniTradeQuoteWnd strip;
  ASSERT_TRUE(strip.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  COrder order;
  order.m_nDealKind = 3;
  const LPARAM l = reinterpret_cast<LPARAM>(&order);
  // An index with options: the first of its relation list, its nearest futures contract.
  order.m_strSymbolID = "TSE.TW";
  ASSERT_EQ(strip.SendMessage(CMiniTradeQuoteWnd::kMsgOrderSymbol, 0, l), 1);
  ASSERT_NE(strip.GetStockKey(), nullptr);
  EXPECT_EQ(strip.GetStockKey()->GetSymbolType(), 6) << LPCSTR(strip.m_strSymbol);
  CString spot;
  EXPECT_TRUE(strip.GetStockKey()->GetSpotID(spot));
  EXPECT_EQ(spot, "TSE.TW");
  // An option leg: its product (TXO00), the futures that links to, and their underlying.
  order.m_strSymbolID = "TXO202701C22000.TF";
  ASSERT_EQ(strip.SendMessage(CMiniTradeQuoteWnd::kMsgOrderSymbol, 0, l), 1);
  EXPECT_EQ(strip.m_strSymbol, "TSE.TW");
  EXPECT_EQ(strip.m_strLastSymbol, "TSE.TW");
  // A stock relates to nothing of the kind: the strip stays as it was.
  order.m_strSymbolID = "1101.TW";
  EXPECT_EQ(strip.SendMessage(CMiniTradeQuoteWnd::kMsgOrderSymbol, 0, l), 0);
  EXPECT_EQ(strip.m_strSymbol, "TSE.TW");
  strip.DestroyWindow();
}

TEST_F(FrameMgrModesTest, ThePopupFadesWhileTheMouseIsAwayFromItAndTheCompactWindow) {
  struct Step {
    int step, steps;
    BOOL overPopup, overCompact;
    int next;
  };
  const Step table[] = {{0, 10, FALSE, FALSE, 1}, {9, 10, FALSE, FALSE, 10}, {10, 10, FALSE, FALSE, -1},
                        {5, 10, FALSE, TRUE, -1}, {5, 10, TRUE, TRUE, 4},    {0, 10, TRUE, FALSE, -1},
                        {0, 0, FALSE, FALSE, -1}};
  for (const Step& t : table)
    EXPECT_EQ(CMiniChartPopupDlg::NextFadeStep(t.step, t.steps, t.overPopup, t.overCompact), t.next)
        << t.step << "/" << t.steps << " " << t.overPopup << t.overCompact;
  EXPECT_EQ(CMiniChartPopupDlg::FadeAlpha(0), 255);
  EXPECT_EQ(CMiniChartPopupDlg::FadeAlpha(1), 229);
  EXPECT_EQ(CMiniChartPopupDlg::FadeAlpha(10), 0);

  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  Key(m_mgr.GetSavedValue(0));
  m_mgr.ShowChartPopup("2330.TW", 0);
  CMiniChartPopupDlg* popup = m_mgr.GetChartPopup();
  IMiniLumo* compact = m_mgr.GetCompanion();
  ASSERT_TRUE(popup && compact);
  EXPECT_EQ(popup->m_nFadeSteps, 10);
  CRect rcPopup, rcCompact;
  popup->GetWindowRect(&rcPopup);
  ::GetWindowRect(compact->GetSafeHwnd(), &rcCompact);
  const CPoint away(rcPopup.right + 50, rcPopup.bottom + 50);
  BYTE alpha = 255;
  // Ten ticks away: fully clear; more change nothing.
  for (int i = 0; i < 12; i++) popup->FadeTick(away);
  EXPECT_EQ(popup->m_nFadeStep, 10);
  ASSERT_TRUE(::GetLayeredWindowAttributes(popup->m_hWnd, nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 0);
  EXPECT_FALSE(compact->IsPopupMouseOver());
  // Over the compact window it keeps its alpha.
  popup->FadeTick(rcCompact.CenterPoint());
  EXPECT_EQ(popup->m_nFadeStep, 10);
  // Back over the popup: one step a tick, opaque after ten.
  popup->FadeTick(rcPopup.CenterPoint());
  EXPECT_EQ(popup->m_nFadeStep, 9);
  EXPECT_TRUE(compact->IsPopupMouseOver());
  for (int i = 0; i < 10; i++) popup->FadeTick(rcPopup.CenterPoint());
  EXPECT_EQ(popup->m_nFadeStep, 0);
  ASSERT_TRUE(::GetLayeredWindowAttributes(popup->m_hWnd, nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 255);
  // Fading off: the mouse away changes nothing.
  popup->SetFadeSteps(0);
  popup->FadeTick(away);
  EXPECT_EQ(popup->m_nFadeStep, 0);
  // The close button hides it and tells the compact window the mouse left.
  popup->SendMessage(WM_CLOSE);
  EXPECT_FALSE(popup->IsWindowVisible());
  EXPECT_TRUE(::IsWindow(popup->m_hWnd));
  EXPECT_FALSE(compact->IsPopupMouseOver());
}

TEST_F(FrameMgrModesTest, ThePopupsOutlineCutsTwoPixelsAndBevelsTheCorners) {
  POINT pts[8];
  CMiniChartPopupDlg::RegionPoints(340, 420, pts);
  const POINT expect[8] = {{3, 2}, {337, 2}, {338, 3}, {338, 417}, {337, 418}, {3, 418}, {2, 417}, {2, 3}};
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(pts[i].x, expect[i].x) << i;
    EXPECT_EQ(pts[i].y, expect[i].y) << i;
  }
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  m_mgr.ShowChartPopup("NOSUCH.TW", 0);
  CMiniChartPopupDlg* popup = m_mgr.GetChartPopup();
  ASSERT_TRUE(popup && popup->m_hWnd);
  HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(::GetWindowRgn(popup->m_hWnd, rgn), ERROR) << "the window has its outline";
  ::DeleteObject(rgn);
  // Without a symbol's key a quote notice is not the popup's.
  EXPECT_EQ(popup->OnQuoteNotice(4, reinterpret_cast<LPARAM>("NOSUCH.TW")), 0);
  EXPECT_EQ(popup->m_nCaptionPaints, 0);
}

}  // namespace

// The quote line's status mark after the price: the exchange's day first
// while the symbol follows it, then the symbol's state, then the direction
// against field 82.
TEST_F(FrameMgrModesTest, TheQuoteLinesPriceMarkFollowsTheDayThenTheStateThenTheDirection) {
  constexpr int kTrading = 2, kDayOver = 4, kNoSession = 5, kDelayed = 2 | (5 << 8);
  const struct {
    int state, n82, state714;
    BOOL listed;
    char mark;
    int colour;
  } cases[] = {
      {'0', 90, kDayOver, FALSE, 'e', 546},   {'0', 90, kDelayed, FALSE, 'd', 545},
      {'0', 90, kNoSession, FALSE, 'c', 547}, {'1', 90, kDayOver, FALSE, 'e', 546},
      {'1', 90, kTrading, FALSE, 's', 27},    {'2', 90, kTrading, FALSE, '!', 470},
      {'4', 90, kDayOver, FALSE, '*', 474},   {'7', 90, kTrading, TRUE, '*', 474},
      {'9', 90, kTrading, TRUE, '#', 474},    {'5', 90, kTrading, FALSE, '#', 474},
      {'0', 90, kTrading, FALSE, '^', 28},    {'0', 110, kTrading, FALSE, 'v', 29},
      {'0', 100, kTrading, FALSE, '=', 27},   {'0', 0, kTrading, FALSE, 0, 0},
  };
  for (const auto& c : cases) {
    const CMiniQuoteSearchWnd::StatusMark m = CMiniQuoteSearchWnd::PickStatusMark(100, c.state, c.n82, c.listed, 1, c.state714);
    EXPECT_EQ(m.cMark, c.mark) << "state " << c.state << " 82 " << c.n82 << " 714 " << c.state714;
    EXPECT_EQ(m.nColour, c.colour) << "state " << c.state << " 82 " << c.n82 << " 714 " << c.state714;
  }
}

// The quote line's volume: its number, then the unit word in the other font.
TEST_F(FrameMgrModesTest, TheQuoteLinesVolumeUnitFollowsItsNumber) {
  const struct {
    const char *text, *number, *unit;
  } cases[] = {{"1.5萬", "1.5", "萬"}, {"979", "979", ""}, {"12.3K", "12.3", "K"}, {"--", "--", ""}, {"", "", ""}};
  for (const auto& c : cases) {
    CString number, unit;
    CMiniQuoteSearchWnd::SplitUnit(c.text, number, unit);
    EXPECT_EQ(number, c.number) << c.text;
    EXPECT_EQ(unit, c.unit) << c.text;
  }
}

// The popup's caption drags it, and a dragged popup stays where the user put
// it on the next request; the badge of a special state.
TEST_F(FrameMgrModesTest, ADraggedPopupStaysWhereTheUserPutIt) {
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  Key(m_mgr.GetSavedValue(0));
  m_mgr.ShowChartPopup("2330.TW", 0);
  CMiniChartPopupDlg* popup = m_mgr.GetChartPopup();
  ASSERT_TRUE(popup && popup->m_hWnd);
  CRect before;
  popup->GetWindowRect(&before);
  popup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 10));
  EXPECT_EQ(popup->m_bMoved, 0) << "a press alone moves nothing";
  popup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 30));
  popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(70, 30));
  CRect moved;
  popup->GetWindowRect(&moved);
  EXPECT_EQ(moved.TopLeft(), before.TopLeft() + CPoint(30, 20));
  EXPECT_EQ(popup->m_bMoved, 1);
  m_mgr.ShowChartPopup("2317.TW", 0);
  CRect again;
  popup->GetWindowRect(&again);
  EXPECT_EQ(again.TopLeft(), moved.TopLeft()) << "the next request keeps the user's place";
  popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  popup->GetWindowRect(&again);
  EXPECT_EQ(again.TopLeft(), moved.TopLeft()) << "no drag after the button is up";

  // The close button's two faces come from the region library.
  for (UINT id : {CMiniChartPopupDlg::kBmpClose, CMiniChartPopupDlg::kBmpCloseHot}) {
    CBitmap face;
    EXPECT_TRUE(face.LoadBitmap(id)) << id;
  }
  IColorScheme* scheme = m_mgr.GetMainFrameAt(0)->GetColorSchemeMember();
  CString caption;
  COLORREF text = 0, box = 0;
  EXPECT_TRUE(CMiniChartPopupDlg::GetStatusBadge('2', 0, scheme, caption, text, box)) << "suspended";
  EXPECT_FALSE(caption.IsEmpty());
  EXPECT_FALSE(CMiniChartPopupDlg::GetStatusBadge('0', 0, scheme, caption, text, box)) << "ordinary trading";
  // A stock locked at a limit, by field 12: the same caption, up or down.
  for (int side : {'1', '2'}) {
    caption.Empty();
    EXPECT_TRUE(CMiniChartPopupDlg::GetStatusBadge('0', side, scheme, caption, text, box)) << side;
    EXPECT_EQ(caption, "停") << side;
  }
  EXPECT_FALSE(CMiniChartPopupDlg::GetStatusBadge('2', 0, nullptr, caption, text, box)) << "no scheme";
}

// The caption repaints when the last trade reaches or leaves a limit (field
// 12), so the badge of a locked stock comes and goes with it.
TEST_F(FrameMgrModesTest, ThePopupsCaptionRepaintsAsTheLastTradeReachesAndLeavesALimit) {
  VeltAttachMarket(std::make_shared<sim::Market>(zephtest::InstallUniverse()));
  struct Detach {
    ~Detach() { VeltAttachMarket(nullptr); }
  } detach;
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  m_mgr.ShowChartPopup("2330.TW", 0);
  CMiniChartPopupDlg* popup = m_mgr.GetChartPopup();
  ASSERT_TRUE(popup && popup->GetChartWnd() && popup->GetChartWnd()->GetStockKey());
  const LPARAM id = reinterpret_cast<LPARAM>("2330.TW");
  popup->OnQuoteNotice(5, id);
  const struct {
    int side, paints;  // field 12 now, caption repaints asked
  } steps[] = {{'1', 1}, {'1', 0}, {'2', 1}, {static_cast<int>(0x80000000u), 1}};
  for (const auto& st : steps) {
    const int32_t pairs[] = {12, st.side};
    zstock::ApplyFields("2330.TW", pairs, 1);
    popup->GetChartWnd()->GetStockKey()->UpdateQuote();
    const int before = popup->m_nCaptionPaints;
    EXPECT_EQ(popup->OnQuoteNotice(5, id), 1);
    EXPECT_EQ(popup->m_nCaptionPaints - before, st.paints) << st.side;
  }
}

// The host as far as the symbol-alert manager asks it: the alert engine.
class AlertEngineHost final : public zephtest::NullLumoApp {
 public:
  void* GetInterface(int nID) override { return nID == LUMO_IF_ALERTMGR ? &engine : nullptr; }
  CMgrAlert engine;
};

// The caption's alert mark: registered after the text with the popup's tip
// (which also explains the close button, also right after the mark's tip),
// replaced once for another symbol; a click on a symbol without alerts stays
// in compact mode, one the manager confirms leaves it for the symbol with
// the compact window's list, the popup going with the compact window.
TEST_F(FrameMgrModesTest, ThePopupsAlertMarkFollowsItsSymbolAndItsClickLeavesCompactMode) {
  ASSERT_TRUE(m_mgr.Init(0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  Key(m_mgr.GetSavedValue(0));
  ASSERT_TRUE(CompactShown());
  const int compactMode = m_mgr.GetWindowMode();
  VeltAttachMarket(std::make_shared<sim::Market>(zephtest::InstallUniverse()));
  CZephAlertMgr::SetChangeNotifier([] {});
  AlertEngineHost host;
  ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
  ASSERT_TRUE(host.engine.AddPriceAlert("2330.TW", "9999"));
  CZephSymbolListMgr lists;
  CStringArray ids;
  ids.Add("2330.TW");
  ASSERT_TRUE(lists.AddSymbolList("U7", "L7", ids));
  IMiniLumo* mini = mCreateMiniLumo(NULL, "", "peloWend", NULL, nullptr, nullptr, &lists, 3, "", 0);
  ASSERT_NE(mini, nullptr);
  CMiniChartPopupDlg* popup = nullptr;
  // Each request hands the popup the frame manager's compact window: this test's goes in after it.
  auto show = [&](const char* symbol) {
    m_mgr.ShowChartPopup(symbol, 0);
    popup = m_mgr.GetChartPopup();
    popup->SetCompanion(mini);
    popup->Invalidate(FALSE);
    popup->UpdateWindow();
  };
  auto click = [&] {
    const CPoint on = CRect(popup->GetAlertItem().rcIcon).CenterPoint();
    popup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
    popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(on.x, on.y));
  };
  show("2330.TW");
  ASSERT_TRUE(popup && popup->m_hWnd && popup->GetChartWnd()->GetStockKey());
  const SymbolAlertIconItem first = popup->GetAlertItem();
  EXPECT_EQ(first.strSymbolID, "2330.TW");
  const CRect mark(first.rcIcon), close = popup->GetCloseRect();
  EXPECT_EQ(mark.Size(), CSize(16, 16));
  EXPECT_GT(mark.left, 6 + 20) << "after the caption's text";
  EXPECT_LE(mark.right, close.left);
  EXPECT_EQ(zephtest::AlertMarkHost::Registered(popup->m_hWnd, "2330.TW", mark), 1);
  CZephToolTip* tip = popup->GetToolTip();
  ASSERT_TRUE(tip);
  ASSERT_EQ(tip->GetRectToolCount(), 1);
  EXPECT_EQ(tip->GetRectToolRect(0), close);
  EXPECT_EQ(tip->GetRectToolText(popup, close.CenterPoint()), "關閉");
  popup->Invalidate(FALSE);
  popup->UpdateWindow();
  EXPECT_EQ(tip->GetRectToolCount(), 1) << "a repaint keeps one close tip";
  // From the mark's tip straight to the close button: its tip shows.
  for (int dx : {0, 1})  // the first move gives the manager the mark's tool, the next one is over it
    popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(mark.CenterPoint().x + dx, mark.CenterPoint().y));
  EXPECT_TRUE(zephtest::PumpUntil([&] { return tip->IsWindowVisible() != FALSE; }, 3000)) << "the mark's tip";
  popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(close.CenterPoint().x, close.CenterPoint().y));
  EXPECT_TRUE(zephtest::PumpUntil(
      [&] {
        TOOLINFOA ti{};
        ti.cbSize = sizeof(ti);
        return tip->IsWindowVisible() && tip->SendMessage(TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) &&
               ti.uId != 0x5A41;
      },
      3000))
      << "the close button's tip";

  show("2317.TW");
  EXPECT_EQ(popup->GetAlertItem().strSymbolID, "2317.TW");
  EXPECT_EQ(zephtest::AlertMarkHost::Registered(popup->m_hWnd, "2330.TW", mark), 0) << "the old mark went";
  EXPECT_EQ(zephtest::AlertMarkHost::Registered(popup->m_hWnd, "2317.TW", popup->GetAlertItem().rcIcon), 1);
  click();
  EXPECT_EQ(m_mgr.GetWindowMode(), compactMode) << "no alerts: the manager keeps the click";
  EXPECT_EQ(popup->m_bMoved, 0) << "the mark is no drag handle";

  show("2330.TW");
  click();
  EXPECT_EQ(m_mgr.GetWindowMode(), 0);
  EXPECT_FALSE(popup->IsWindowVisible()) << "the popup leaves with the compact window";
  CMainFrame* frame = m_mgr.GetMainFrameAt(0);
  EXPECT_EQ(frame->GetTypedCode(), 51);
  EXPECT_EQ(frame->GetTypedCommandText(), "2330.TW|1,U7");
  EXPECT_TRUE(frame->IsOpenedByRequest());
  popup->SetCompanion(nullptr);
  mDestroyMiniLumo(mini);
  FiniLumoSymbolAlertMgr();
  CZephAlertMgr::SetChangeNotifier(nullptr);
  VeltAttachMarket(nullptr);
}
