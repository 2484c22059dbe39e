// The frame manager's host objects on the headless display: the auxiliary
// host's number rules, the application host's listeners, menu routing and
// interfaces, the service address hosts, the sensor messages in JSON and the
// bar control.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include <BarWindowControl.h>
#include <HtmlMessageDlg.h>
#include <sys/stat.h>
#include <zwin/HtmlView.h>
#include <zwin/PaintHooks.h>
#include <FrameMgr.h>
#include <HobbMsgJson.h>
#include <LumoAppHost.h>
#include <LumoAuxHost.h>
#include <MainFrame.h>
#include <ModalGuard.h>
#include <ServiceAddressHost.h>
#include <SysParam.h>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

// Joins the name onto the shots folder under the test build folder. The folder is made on each
// call and mkdir's result is ignored, so one left by an earlier run is no failure.
std::string ShotPath(const char* name) {
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  return dir + "/" + name;
}

// ---- the auxiliary host

TEST(LumoAuxHostTest, NumbersAsTheAlertLibrariesReadThem) {
  CLumoAuxHost aux;
  // At most four decimals, rounded, with trailing zeros dropped: 1234.56789 gives 1234.5679 and
  // 12.0 gives 12. A value that rounds to nothing gives a plain 0, without the minus sign of
  // -0.00004.
  const struct {
    double value;
    const char* text;
  } formats[] = {{12.5, "12.5"}, {12.0, "12"}, {0.00004, "0"}, {-3.25, "-3.25"}, {-0.00004, "0"}, {1234.56789, "1234.5679"}};
  for (const auto& f : formats) EXPECT_STREQ(aux.FormatNumber(f.value), f.text) << f.value;

  // A leading number is enough, so letters after it pass (1a), but a second sign or a second point
  // fails, and so does a text with no digit at all.
  const struct {
    const char* text;
    BOOL numeric;
  } texts[] = {{"-1.5", TRUE}, {"1a", TRUE}, {"--1", FALSE}, {"1.2.3", FALSE}, {"abc", FALSE}, {"", FALSE},
               {"-", FALSE}, {".", FALSE}};
  for (const auto& t : texts) EXPECT_EQ(aux.IsNumericText(t.text), t.numeric) << t.text;
  EXPECT_FALSE(aux.IsNumericText(nullptr));

  // 1.00005 and 1.0001 differ by 0.00005 and count as equal, so both ordered tests hold although a
  // is the smaller; 1.0 and 1.0002 differ by 0.0002 and are told apart.
  const struct {
    double a, b;
    BOOL eq, ge, le;
  } pairs[] = {{1.00005, 1.0001, TRUE, TRUE, TRUE},  // equal within the tolerance
               {1.0, 1.0002, FALSE, FALSE, TRUE},
               {2.0, 1.0, FALSE, TRUE, FALSE},
               {1.0, 1.0, TRUE, TRUE, TRUE}};
  for (const auto& p : pairs) {
    EXPECT_EQ(aux.IsEqual(p.a, p.b), p.eq) << p.a << " " << p.b;
    EXPECT_EQ(aux.IsGreaterOrEqual(p.a, p.b), p.ge) << p.a << " " << p.b;
    EXPECT_EQ(aux.IsLessOrEqual(p.a, p.b), p.le) << p.a << " " << p.b;
  }
  EXPECT_EQ(aux.Reserved0(), 0);
  EXPECT_EQ(aux.Reserved1(), 0);
  EXPECT_EQ(aux.EnterModuleState(nullptr, nullptr), 1);
}

// The HTML message box on the headless display: its text, two buttons, OK or Cancel.
TEST(LumoAuxHostTest, HtmlMessageEndsWithTheButtonPressed) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  CLumoAuxHost aux;
  for (const bool ok : {true, false}) {
    std::string shown;
    BOOL twoButtons = FALSE;
    // The driver must exist before ShowHtmlMessage, which returns only when the box has ended; the
    // step runs while it is open. What it reads goes into locals, because the window is no longer
    // there for the checks after the call.
    dlgtest::Driver d({[&](HWND h) {
      // The cast is unchecked: it holds only while the box ShowHtmlMessage opens is a
      // CHtmlMessageDlg.
      auto* dlg = static_cast<CHtmlMessageDlg*>(CWnd::FromHandle(h));
      shown = zwin::HtmlViewText(dlg->GetView().GetViewWnd());
      twoButtons = GetDlgItem(h, IDOK) && GetDlgItem(h, IDCANCEL);
      char title[64] = {};
      GetWindowTextA(h, title, sizeof title);
      EXPECT_STREQ(title, zephtest::LoadText(57344)) << "the application's title";
      // Both passes would write the same file name, so only the OK pass takes the picture. It has
      // to come before the button press, which ends the box.
      if (ok) { EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath("html-message.png").c_str())); }
      ok ? dlgtest::Ok(h) : dlgtest::Cancel(h);
    }});
    EXPECT_EQ(aux.ShowHtmlMessage("", "<p>警示已設定</p>", NULL), ok ? TRUE : FALSE);
    EXPECT_EQ(shown, "<p>警示已設定</p>");
    EXPECT_TRUE(twoButtons);
  }
}

// ---- the application host

class Listener : public ILumoListener {
 public:
  void OnLumoNotify(int nValue) override { got.push_back(nValue); }
  std::vector<int> got;
};

// What reaches a main frame's window procedure, in order with the host's hooks.
std::vector<std::string>* g_events = nullptr;
// The procedure that RecordingProc hands every message on to. There is one slot, so only one
// window at a time can be recorded.
WNDPROC g_frameProc = nullptr;

// Notes the command's id and then passes the message on unchanged, so the frame still acts on it.
// Once TearDown has cleared g_events it only passes on.
LRESULT CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND && g_events) g_events->push_back("frame " + std::to_string(LOWORD(w)));
  return CallWindowProcA(g_frameProc, h, m, w, l);
}

// Runs a real frame manager with the host's full-screen and popup calls replaced by hooks. A test
// sets m_chosen to the command the user would pick and m_fullScreen to the current mode, then
// reads m_events for what happened, in order.
class AppHostTest : public ::testing::Test {
 protected:
  // The application id is set before CreateMgr because it becomes part of the manager's window
  // class name.
  void SetUp() override {
    CFrameMgr::SetAppId("HOSTTEST");
    ASSERT_TRUE(m_mgr.CreateMgr());
    g_events = &m_events;
    LumoAppHostHooks hooks;
    hooks.getFullScreenMode = [this](CMainFrame*) { return m_fullScreen; };
    // Stores the mode as well as noting it, so the next getFullScreenMode sees the change. The
    // note goes into the same list as RecordingProc's, which lets a test check that the mode
    // changed before the command arrived.
    hooks.setFullScreenMode = [this](CMainFrame*, int mode) {
      m_fullScreen = mode;
      m_events.push_back("mode " + std::to_string(mode));
    };
    // No menu is shown and no input is awaited: the choice is whatever m_chosen holds at the call,
    // with 0 for a menu closed without a choice.
    hooks.trackPopup = [this](HMENU, int, int, HWND) { return m_chosen; };
    CLumoAppHost::SetHooks(hooks);
  }
  // The hooks hold this fixture's address, so they are replaced by empty ones before it goes.
  // g_events is cleared before the windows are destroyed, so a command sent during their end is
  // not recorded.
  void TearDown() override {
    CLumoAppHost::SetHooks(LumoAppHostHooks());
    FiniLumoSymbolAlertMgr();
    g_events = nullptr;
    if (m_target.m_hWnd) m_target.DestroyWindow();
    m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  // The manager's first main frame, its commands recorded.
  CMainFrame* OpenMainFrame() {
    // Call this once per test. A second call would take frame 0 again and save RecordingProc as
    // the procedure to pass on to, and it would then call itself without end.
    if (!m_mgr.CreateMainWindow(1, 0)) return nullptr;
    CMainFrame* frame = m_mgr.GetMainFrameAt(0);
    // The swap comes after the frame is made, so commands sent during its creation are not in
    // m_events.
    g_frameProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(frame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    return frame;
  }
  // A window of a library that shows the menu.
  class Target : public CWnd {
   public:
    std::vector<UINT> commands;
    // TRUE marks the command as handled; the base class never sees it.
    BOOL OnCommand(WPARAM w, LPARAM) override {
      commands.push_back(LOWORD(w));
      return TRUE;
    }
  };
  // The window has no parent and is never shown; it only needs a handle to receive commands.
  // m_target owns it and TearDown destroys it. A failed creation comes back as null, which the
  // tests assert on.
  HWND MakeTarget() {
    m_target.CreateEx(0, AfxRegisterWndClass(0), "t", WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    return m_target.m_hWnd;
  }

  // Members are made in this order and destroyed in reverse: the headless display and the region's
  // resources must be there before m_mgr and outlast it.
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  CFrameMgr m_mgr;
  Target m_target;
  std::vector<std::string> m_events;
  int m_fullScreen = 0;
  UINT m_chosen = 0;
};

TEST_F(AppHostTest, ListenersAreKeptOnceAndToldOfLogins) {
  CLumoAppHost* host = m_mgr.GetAppHost();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host, m_mgr.GetAppHost()) << "one host for the manager";
  Listener a, b;
  // 1 means the listener was added; 0 means the list stayed as it was, for a duplicate or a null.
  EXPECT_EQ(host->AddListener(&a), 1);
  EXPECT_EQ(host->AddListener(&a), 0) << "the same listener once";
  EXPECT_EQ(host->AddListener(nullptr), 0);
  EXPECT_EQ(host->AddListener(&b), 1);
  EXPECT_EQ(host->GetListenerCount(), 2);
  // A data login (kind 0) tells 1, an authority change (2) tells 0, others nothing.
  for (WPARAM kind : {0, 1, 2, 11}) m_mgr.NotifyAppHost(kind);
  // Four notices leave two entries: 1 from kind 0, then 0 from kind 2. Kinds 1 and 11 add none.
  EXPECT_EQ(a.got, (std::vector<int>{1, 0}));
  EXPECT_EQ(b.got, a.got);
  EXPECT_EQ(host->RemoveListener(nullptr), 0);
  EXPECT_EQ(host->RemoveListener(&a), 1);
  EXPECT_EQ(host->RemoveListener(&a), 1) << "removing one not there is no failure";
  m_mgr.NotifyAppHost(0);
  // The removed listener stays at two entries while the other goes from two to three, so the login
  // was announced but no longer reached the first.
  EXPECT_EQ(a.got.size(), 2u);
  EXPECT_EQ(b.got.size(), 3u);
}

TEST_F(AppHostTest, TrackMenuRoutesMainFrameCommandsAfterLeavingFullScreen) {
  CLumoAppHost* host = m_mgr.GetAppHost();
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 3600, "x");
  const HWND target = MakeTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(host->GetLoginState(), 2) << "no main frame yet";
  // Without a main frame a main-frame command comes back unsent.
  m_chosen = 3600;
  // The choice is handed back to the caller, and the window that showed the menu does not get it
  // either.
  EXPECT_EQ(host->TrackMenu(menu, 0, 10, 10, target), 3600);
  EXPECT_TRUE(m_target.commands.empty());

  ASSERT_NE(OpenMainFrame(), nullptr);
  // Any mode but 0 would have to be left first. The hook then sets m_fullScreen to 0, which is why
  // the next TrackMenu below finds nothing to leave.
  m_fullScreen = 2;
  host->TrackMenu(menu, 0, 10, 10, target);
  EXPECT_EQ(m_events, (std::vector<std::string>{"mode 0", "frame 3600"})) << "normal first, then the command";
  m_events.clear();
  m_chosen = 8070;
  host->TrackMenu(menu, 0, 10, 10, target);
  EXPECT_EQ(m_events, (std::vector<std::string>{"frame 8070"})) << "not full-screen: no mode change";
  // Other commands go to the window that showed the menu; nothing chosen sends nothing.
  m_events.clear();
  // 4001 is not one of the main frame's commands, so it goes to the target although a frame is
  // open.
  m_chosen = 4001;
  host->TrackMenu(menu, 0, 10, 10, target);
  m_chosen = 0;
  EXPECT_EQ(host->TrackMenu(menu, 0, 10, 10, target), 0);
  EXPECT_EQ(m_target.commands, std::vector<UINT>{4001});
  EXPECT_TRUE(m_events.empty());
  EXPECT_EQ(host->TrackMenu(nullptr, 0, 0, 0, target), 0);
  // The menu was never attached to a window, so no window frees it and the test has to.
  DestroyMenu(menu);
}

// With one modal dialog open, the host opens no second one and sends or
// posts no command that could; the refusal is told once per ask.
TEST_F(AppHostTest, OneOpenDialogRefusesTheHostsDialogsAndCommands) {
  CLumoAppHost* host = m_mgr.GetAppHost();
  ASSERT_NE(OpenMainFrame(), nullptr);
  std::vector<UINT> refusals;
  // The function holds a reference to the local refusals and is kept beyond this test's scope, so
  // it must be taken out again before the test ends.
  CModalGuard::SetMessageFunction([&](CWnd*, UINT nID) { refusals.push_back(nID); });
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 3600, "x");
  const HWND target = MakeTarget();
  m_chosen = 3600;
  {
    // This guard plays the open dialog: it counts as one for as long as the block lasts, and its
    // end frees the count.
    CModalGuard other;
    EXPECT_FALSE(host->CanOpenDialog());
    // 3600 is set as the choice, yet 0 comes back: to the caller a refusal looks like a menu
    // closed without a choice.
    EXPECT_EQ(host->TrackMenu(menu, 0, 10, 10, target), 0);
    EXPECT_FALSE(host->RunSymbolCommand("2330", 0));
    EXPECT_EQ(host->NotifyListsChanged(1, "list"), 0);
    EXPECT_TRUE(m_events.empty()) << "no command reached the frame";
    // One refusal for each of the four asks above: CanOpenDialog, TrackMenu, RunSymbolCommand and
    // NotifyListsChanged.
    EXPECT_EQ(refusals, std::vector<UINT>(4, 35077u));
    // Still the one of the guard above: a refused ask must not leave a count behind, or dialogs
    // would stay blocked after the open one closed.
    EXPECT_EQ(CModalGuard::GetModalCount(), 1);
  }
  refusals.clear();
  EXPECT_TRUE(host->CanOpenDialog());
  host->TrackMenu(menu, 0, 10, 10, target);
  EXPECT_EQ(m_events, std::vector<std::string>{"frame 3600"});
  EXPECT_TRUE(refusals.empty());
  EXPECT_EQ(CModalGuard::GetModalCount(), 0) << "the checks keep no count";
  CModalGuard::SetMessageFunction(nullptr);
  DestroyMenu(menu);
}

TEST_F(AppHostTest, InterfacesAndSettings) {
  CLumoAppHost* host = m_mgr.GetAppHost();
  EXPECT_EQ(host->GetInterface(17), nullptr) << "before the alert manager is initialised";
  EXPECT_EQ(m_log.Count("Get ILumoSymbolAlertMgr fail!"), 1);
  // Interface 17 exists only from here on; the fixture's TearDown ends the alert manager again.
  ASSERT_TRUE(InitLumoSymbolAlertMgr(host));
  auto* mgr = static_cast<ILumoSymbolAlertMgr*>(host->GetInterface(17));
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->GetApp(), host) << "the library reaches the program through the host";
  EXPECT_EQ(host->GetInterface(99), nullptr);
  EXPECT_NE(host->GetAuxHost(), nullptr);

  auto* settings = static_cast<ILumoSettingsProvider*>(host->GetInterface(20));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings, host->GetInterface(20)) << "made once";
  CSysParam param;
  // The global points at a local until the end of the test, so the old pointer has to be put back.
  // Use EXPECT and not ASSERT in between: an ASSERT that fails returns at once and would leave the
  // global pointing at a dead object.
  CSysParam* kept = g_pSysParam;
  g_pSysParam = &param;
  CString value;
  EXPECT_EQ(settings->SetSetting("m_bShowAlertHistDlg", "1"), 1);
  settings->GetSetting(value, "m_bShowAlertHistDlg");
  // The setting is kept as a flag and not as the text given: 1 reads back as TRUE and 0 as FALSE.
  EXPECT_STREQ(value, "TRUE");
  settings->SetSetting("m_bShowAlertHistDlg", "0");
  settings->GetSetting(value, "m_bShowAlertHistDlg");
  EXPECT_STREQ(value, "FALSE");
  EXPECT_EQ(settings->SetSetting("other", "1"), 0);
  settings->GetSetting(value, "other");
  // The string still held FALSE from the read before, so an unknown name empties it rather than
  // leaving it alone.
  EXPECT_TRUE(value.IsEmpty());
  settings->GetServiceValue(value, nullptr);
  EXPECT_TRUE(value.IsEmpty());
  g_pSysParam = kept;
}

// ---- the service address hosts

TEST(ServiceAddressHostTest, ValuesAreMappedOnlyWhenTheCountsAgree) {
  EXPECT_EQ(CreateServiceAddressHost(3), nullptr);
  auto store = CreateServiceAddressHost(9);
  auto service = CreateServiceAddressHost(14);
  ASSERT_TRUE(store && service);
  CString name;
  store->GetName(name);
  EXPECT_STREQ(name, "StrategyStore");
  service->GetName(name);
  EXPECT_STREQ(name, "LumoServiceHost");

  std::vector<int> announced;
  // The announce function is shared by the whole program and refers to the local list, so it is
  // cleared at the end of the test.
  SetStrategyStoreAnnounce([&](int a, int b) { announced.insert(announced.end(), {a, b}); });
  const std::vector<CString> names = {"A", "B", "C"};
  store->SetParams(names, "a.sim;b.sim");
  CString value;
  EXPECT_FALSE(store->Lookup("A", value)) << "three names, two values: nothing mapped";
  store->ApplyValue("A");
  EXPECT_TRUE(announced.empty());
  // Names and values are paired by position: B is the second name and gets the second value,
  // b.sim.
  store->SetParams(names, "a.sim;b.sim;c.sim");
  store->ApplyValue("B");
  store->GetValue(value);
  EXPECT_STREQ(value, "b.sim");
  // Exactly one announcement, the pair 1 and 8, from applying B; the earlier call for A found no
  // mapping and announced nothing.
  EXPECT_EQ(announced, (std::vector<int>{1, 8}));
  store->ApplyValue("Z");
  store->GetValue(value);
  EXPECT_STREQ(value, "b.sim") << "a name not mapped changes nothing";
  SetStrategyStoreAnnounce(nullptr);
  SetStrategyStoreHostText("");
}

// ---- sensor messages in JSON

TEST(HobbMsgJsonTest, RecordsFromJsonMembers) {
  zephtest::RegionResourceScope region;
  // The two raw strings join into one JSON object.
  auto msg = ParseHobbMsgJson(
      R"({"Symbol":"2330.TW","SensorID":"S1","Time":" 93000 - 93500 ","Price":612.5,"Vol":"12",)"
      R"("Msg":"up","BSType":1,"WS":0,"TriggerTime_ms":"93010-5000","GIndex":7})");
  ASSERT_TRUE(msg);
  const StrategyStoreData& r = *msg->GetRecord();
  EXPECT_STREQ(r.strSymbol, "2330.TW");
  EXPECT_STREQ(r.strSensorID, "S1");
  // The range is split at the dash and the blanks around both halves are dropped.
  EXPECT_EQ(r.nTime[0], 93000);
  EXPECT_EQ(r.nTime[1], 93500);
  EXPECT_EQ(r.dPrice, 612.5);
  EXPECT_EQ(r.dVol, StrategyStoreData::kNoValue) << "a number given as text is no number";
  EXPECT_EQ(r.dBid, StrategyStoreData::kNoValue) << "missing";
  EXPECT_STREQ(r.strMsg, "up");
  // Checked on its own first: if the resource text were missing, both sides of the next comparison
  // would be empty and it would pass.
  EXPECT_FALSE(r.strBSType.IsEmpty());
  EXPECT_EQ(r.strBSType, zephtest::LoadText(64132));
  EXPECT_EQ(r.strLabel, zephtest::LoadText(64119));
  EXPECT_EQ(r.nTriggerTime[0], 93010);
  // The two halves are treated differently: 93010 is kept as it stands, while 5000 is divided by
  // 1000 and gives 5.
  EXPECT_EQ(r.nTriggerTime[1], 5);
  EXPECT_EQ(r.nGIndex, 7);

  // The bs column holds a resource id as text so that null can stand for no text. Type 3 has
  // neither text nor label, and a WS that is not a number counts as 0.
  const struct {
    const char* json;
    const char* bs;  // null: empty
    UINT label;      // 0: empty
    int ws;
  } cases[] = {{R"({"BSType":2,"WS":3})", "64131", 62999, 3},
               {R"({"BSType":3})", nullptr, 0, 0},
               {R"({"WS":"x"})", nullptr, 0, 0}};
  for (const auto& c : cases) {
    const auto parsed = ParseHobbMsgJson(c.json);
    const StrategyStoreData& s = *parsed->GetRecord();
    EXPECT_EQ(s.strBSType, c.bs ? zephtest::LoadText(atoi(c.bs)) : CString()) << c.json;
    EXPECT_EQ(s.strLabel, c.label ? zephtest::LoadText(c.label) : CString()) << c.json;
    EXPECT_EQ(s.nWS, c.ws) << c.json;
    EXPECT_EQ(s.dPrice, StrategyStoreData::kNoValue) << c.json;
  }
  // Not JSON: still a message, with an empty record.
  for (const char* text : {"<HobbMsg/>", "", "[1,2]"}) {
    // [1,2] is valid JSON but no object, and ends like the other two. The price stays 0 here,
    // whereas an object without a price gives kNoValue.
    auto bad = ParseHobbMsgJson(text);
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->GetRecord()->strSymbol.IsEmpty());
    EXPECT_EQ(bad->GetRecord()->dPrice, 0) << "untouched";
  }
}

// ---- the bar control

TEST(BarWindowControlTest, ClicksAndHoverGoToTheHostedWindow) {
  // Notes the three messages the control may send, then lets the base class handle them as usual.
  struct Hosted : CWnd {
    std::vector<UINT> got;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      if (m == WM_LBUTTONDOWN || m == WM_MOUSEHOVER || m == WM_MOUSELEAVE) got.push_back(m);
      return CWnd::WindowProc(m, w, l);
    }
  } hosted;
  ASSERT_TRUE(hosted.CreateEx(0, AfxRegisterWndClass(0), "h", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  CBarWindowControl control(hosted.m_hWnd);
  EXPECT_EQ(control.GetType(), xtpControlCustom);
  control.OnClick();
  EXPECT_EQ(control.OnHover(TRUE), 1);
  EXPECT_EQ(control.OnHover(FALSE), 0);
  // No messages are pumped before this check, so the control has to deliver them directly and not
  // post them.
  EXPECT_EQ(hosted.got, (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEHOVER, WM_MOUSELEAVE}));
  hosted.DestroyWindow();
  control.OnClick();  // a window gone: nothing to send to
  // The answer follows the argument alone, whether or not the hosted window still exists.
  EXPECT_EQ(control.OnHover(TRUE), 1);
}

}  // namespace
