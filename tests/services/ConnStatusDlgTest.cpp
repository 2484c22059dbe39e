// The connection status window on the headless display: which connection
// states it takes, the servers and the server group it shows, the quote
// link's frame counters, a diagnosis that completes and one that is stopped
// (its child process ended, its late answer dropped), the group chooser with
// equal and unequal lists, and the wait window closed by a one-shot timer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ConnStatusDlg.h>
#include <zwin/PaintHooks.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "RegionResources.h"

namespace {

using zephtest::LoadText;

// Empties this thread's queue and returns at once when nothing is waiting, so a caller can test
// its condition between rounds.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Pumps until the condition holds (the worker's message is posted, so it comes).
template <class F>
bool PumpUntil(F ready) {
  // Up to 2000 rounds of 5 ms give the worker about ten seconds. The condition is evaluated again
  // for the return value, so it must bear being asked repeatedly.
  for (int i = 0; i < 2000 && !ready(); i++) {
    Pump();
    Sleep(5);
  }
  return ready();
}

// The length leaves out the closing zero, and none is copied: "NEW\n#" yields five bytes. The
// buffer comes from new[] and goes out through the hook's buf; the tests keep no pointer to it.
BYTE* Bytes(const char* text, int* len) {
  *len = static_cast<int>(std::strlen(text));
  BYTE* b = new BYTE[*len];
  std::memcpy(b, text, *len);
  return b;
}

// A group service whose id and name lists are filled separately, so a test can make their lengths
// differ. A change is only recorded: the current group stays G1, Taipei.
struct FakeGroups : CServerGroupChangeSvcImpl {
  std::vector<CString> ids, names;
  std::vector<CString> changes;
  BOOL CurrentServerGroupName(CString& s) override {
    s = "Taipei";
    return TRUE;
  }
  BOOL GetServerGroupIDs(CStringArray& out) override {
    for (auto& i : ids) out.Add(i);
    return TRUE;
  }
  BOOL GetServerGroupNames(CStringArray& out) override {
    for (auto& n : names) out.Add(n);
    return TRUE;
  }
  BOOL CurrentServerGroupID(CString& s) override {
    s = "G1";
    return TRUE;
  }
  BOOL ChangeServerGroup(int, LPCSTR id) override {
    changes.push_back(id);
    return TRUE;
  }
};

// Most hooks read the fixture's members when they are called, so a test can alter rtServer, pull,
// sysStatus or answer in mid-run. After replacing a hook itself, the tests call Apply to hand the
// set over again.
class CommStatusDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slot decides the field: 0 is the web server, 1 the database, 2 the real-time server and
    // 3 the pull server, as the first test checks.
    hooks.veltSInfo = [this](KORR_VELTSINFO& info) {
      std::strcpy(info.szText[0], "web.example");
      std::strcpy(info.szText[1], "db.example");
      std::strcpy(info.szText[2], rtServer.c_str());
      std::strcpy(info.szText[3], "pull.example");
      return TRUE;
    };
    // Items other than 29 and 30 come back empty, which is why the trade server shows as " - ".
    hooks.loginInfo = [this](int item) { return item == 29 ? groupId : item == 30 ? groupName : CString(); };
    hooks.isPullMode = [this] { return pull; };
    hooks.localIpList = [](CString& s) {
      s = "10.0.0.5 192.168.1.9 ";
      return TRUE;
    };
    hooks.hasFrameMgr = [] { return TRUE; };
    hooks.lastQuoteSysStatus = [this] { return sysStatus; };
    // Stands in for the message box: the text is kept for the test and the preset answer is
    // returned at once, so nothing waits for a user.
    hooks.showMessage = [this](LPCSTR text, CWnd*, UINT) {
      messages.push_back(text);
      return answer;
    };
    // A short pause, so the last wait-window test sees the close long before PumpUntil gives up.
    hooks.nWaitCloseMs = 20;
    Apply();
  }
  void TearDown() override {
    // The window goes first, while the hooks still lead to a live fixture. The empty set then
    // replaces lambdas that hold this fixture's address.
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    SetCommStatusHooks(CommStatusHooks());
  }
  void Apply() { SetCommStatusHooks(hooks); }
  void Open() {
    // A failed ASSERT leaves only Open, not the test that called it. Hooks that must be in force
    // while the window is created are applied before this call.
    ASSERT_TRUE(dlg.CreateStatus());
    dlg.ShowWindow(SW_SHOW);
  }
  std::string Item(int id) { return dlgtest::Text(dlg.GetSafeHwnd(), id); }
  // SendMessage returns after the handler has run, so a test can check the effect of the click on
  // its next line.
  void Press(int id) { SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  zephtest::RegionResourceScope region;
  CommStatusHooks hooks;
  std::string rtServer = "rt1.example";
  CString groupId = "G1", groupName = "Taipei";
  BOOL pull = FALSE;
  int sysStatus = 100;
  int answer = IDOK;
  std::vector<std::string> messages;
  // Declared last and so destroyed first, while the region's resources and the hooks' data still
  // exist.
  CCommStatusDlg dlg;
};

TEST_F(CommStatusDlgTest, TakesOnlyStatesThreeToFive) {
  Open();
  EXPECT_EQ(Item(CCommStatusDlg::kIdLocalIp), "10.0.0.5 192.168.1.9 ");
  EXPECT_EQ(Item(CCommStatusDlg::kIdGroup), "G1[Taipei]");
  EXPECT_EQ(Item(CCommStatusDlg::kIdTradeServer), " - ") << "no trade login: both parts empty";
  EXPECT_EQ(Item(CCommStatusDlg::kIdRTServer), "rt1.example");
  EXPECT_EQ(Item(CCommStatusDlg::kIdPullServer), "pull.example");
  EXPECT_EQ(Item(CCommStatusDlg::kIdDBServer), "db.example");
  EXPECT_EQ(Item(CCommStatusDlg::kIdWebServer), "web.example");

  // Changed ahead of state 4, so that the old name still on show proves this state does not fetch
  // the servers.
  rtServer = "rt2.example";
  dlg.OnConnStateChanged(4, "connecting");
  EXPECT_EQ(Item(CCommStatusDlg::kIdState), "connecting");
  EXPECT_EQ(Item(CCommStatusDlg::kIdStamp), "");
  EXPECT_EQ(Item(CCommStatusDlg::kIdRTServer), "rt1.example") << "only state 3 reads the servers again";
  // Both values change before state 3 is reported: pull mode adds "(HTTP)" to the state text, and
  // the empty name drops the brackets from "G1[Taipei]".
  pull = TRUE;
  groupName = "";
  dlg.OnConnStateChanged(3, "connected");
  EXPECT_EQ(Item(CCommStatusDlg::kIdState), "connected(HTTP)");
  const std::string stamp = Item(CCommStatusDlg::kIdStamp);
  // The stamp comes from the clock, so its length is checked here and the text itself is kept for
  // the comparison after state 5.
  EXPECT_EQ(stamp.size(), 19u) << stamp;
  EXPECT_EQ(Item(CCommStatusDlg::kIdRTServer), "rt2.example");
  EXPECT_EQ(Item(CCommStatusDlg::kIdGroup), "G1") << "the id alone without a name";
  for (int state : {0, 1, 2, 6}) {
    dlg.OnConnStateChanged(state, "ignored");
    EXPECT_EQ(Item(CCommStatusDlg::kIdState), "connected(HTTP)") << state;
  }
  dlg.OnConnStateChanged(5, "down");
  EXPECT_EQ(Item(CCommStatusDlg::kIdState), "down");
  EXPECT_EQ(Item(CCommStatusDlg::kIdStamp), stamp) << "the stamp is the time state 3 was reached";
}

TEST_F(CommStatusDlgTest, FrameTimeOnlyWhenNewCountersEveryTick) {
  struct Tick {
    int a, b, c, t;
  };
  // One entry per tick. The first has no time, the second brings one, and the third repeats that
  // time with new counters, so the time field must stay while A goes from 4 to 7.
  std::vector<Tick> ticks = {{1, 2, 3, 0}, {4, 5, -6, 1700000000}, {7, 8, 9, 1700000000}};
  size_t next = 0;
  hooks.frameSummary = [&](int& a, int& b, int& c, int& t) {
    // There is no bounds check: a fourth call would read past the three entries. The test sends
    // its ticks directly and never pumps, so no queued timer message can use one up.
    const Tick& k = ticks[next++];
    a = k.a, b = k.b, c = k.c, t = k.t;
    return TRUE;
  };
  Apply();
  Open();
  SendMessageA(dlg.GetSafeHwnd(), WM_TIMER, CCommStatusDlg::kTimerFrames, 0);
  EXPECT_EQ(Item(CCommStatusDlg::kIdFrameTime), "") << "a frame time of 0 is no time";
  EXPECT_EQ(Item(CCommStatusDlg::kIdFrameB), "2");
  EXPECT_EQ(Item(CCommStatusDlg::kIdFrameA), "1");
  SendMessageA(dlg.GetSafeHwnd(), WM_TIMER, CCommStatusDlg::kTimerFrames, 0);
  EXPECT_EQ(Item(CCommStatusDlg::kIdFrameTime).size(), 8u);
  EXPECT_EQ(Item(CCommStatusDlg::kIdFrameC), "-6");
  // Writing the same time again would look no different, so a marker text is planted to reveal any
  // rewrite.
  SetDlgItemTextA(dlg.GetSafeHwnd(), CCommStatusDlg::kIdFrameTime, "kept");
  SendMessageA(dlg.GetSafeHwnd(), WM_TIMER, CCommStatusDlg::kTimerFrames, 0);
  EXPECT_EQ(Item(CCommStatusDlg::kIdFrameTime), "kept") << "the same frame time again is left";
  EXPECT_EQ(Item(CCommStatusDlg::kIdFrameA), "7") << "the counters are written every tick";
}

TEST_F(CommStatusDlgTest, ADiagnosisShowsBothOutputsWithoutTheirLastByte) {
  hooks.currentServer = [](CString& host, CString& path) {
    // The blanks around the host are there to be trimmed; the ping hook must receive
    // "korr.example".
    host = "  korr.example ";
    path = "korrsvr";
    return TRUE;
  };
  std::string pinged;
  hooks.runPing = [&](LPCSTR host, BYTE** buf, int* len, CDiagStop*) {
    pinged = host;
    *buf = Bytes("PING OK\n#", len);
    return 1;
  };
  hooks.runTraceRoute = [](LPCSTR, BYTE** buf, int* len, CDiagStop*) {
    *buf = Bytes("1 10.0.0.1\n#", len);
    return 1;
  };
  Apply();
  Open();
  CString caption;
  // The text is written straight into the string's own buffer, so ReleaseBuffer has to follow to
  // set the length again.
  GetDlgItemTextA(dlg.GetSafeHwnd(), CCommStatusDlg::kIdDiagnose, caption.GetBuffer(64), 64);
  caption.ReleaseBuffer();
  Press(CCommStatusDlg::kIdDiagnose);
  ASSERT_TRUE(PumpUntil([&] { return !dlg.IsDiagnosing(); }));
  EXPECT_EQ(pinged, "korr.example") << "entry 4 is the data manager's server, trimmed";
  const std::string out = Item(CCommStatusDlg::kIdOutput);
  const std::string head = std::string(LoadText(37185)) + "\r\n" + std::string(LoadText(37180)) + "\r\n";
  // The nine bytes "PING OK\n#" lose their last one, and the line feed becomes CR LF. The trace
  // output is treated alike, and one more line break ends the run.
  EXPECT_EQ(out, head + "PING OK\r\n1 10.0.0.1\r\n\r\n");
  EXPECT_EQ(Item(CCommStatusDlg::kIdDiagnose), std::string(caption)) << "the caption comes back";

  // Without this hook the same entry yields no server, so the press must end in a message instead
  // of a worker.
  hooks.currentServer = nullptr;
  Apply();
  Press(CCommStatusDlg::kIdDiagnose);
  EXPECT_FALSE(dlg.IsDiagnosing());
  EXPECT_EQ(messages, std::vector<std::string>{std::string(LoadText(37179))}) << "no target: a message, no run";
}

TEST_F(CommStatusDlgTest, StoppingADiagnosisEndsItsChildAndDropsItsAnswer) {
  hooks.currentServer = [](CString& host, CString&) {
    host = "korr.example";
    return TRUE;
  };
  // Atomic, because the worker writes them while the test's thread reads them. The start value -1
  // tells a ping that never ran from one that returned 0.
  std::atomic<int> pingResult{-1}, traceRuns{0};
  hooks.runPing = [&](LPCSTR, BYTE** buf, int* len, CDiagStop* stop) {
    CStringArray argv;
    argv.Add("sleep");
    // Thirty seconds is far longer than PumpUntil would wait, so a prompt end can come only from
    // the stop.
    argv.Add("30");
    pingResult = RunCommandCapture(argv, buf, len, stop);
    return pingResult.load();
  };
  // The trace is still called once after the stopped ping, with a stop object of its own
  // parameter, and hands that on to the command it runs.
  hooks.runTraceRoute = [&](LPCSTR, BYTE** buf, int* len, CDiagStop* stop) {
    traceRuns++;
    CStringArray argv;
    argv.Add("echo");
    argv.Add("late");
    return RunCommandCapture(argv, buf, len, stop);
  };
  Apply();
  Open();
  Press(CCommStatusDlg::kIdDiagnose);
  ASSERT_TRUE(dlg.IsDiagnosing());
  EXPECT_EQ(Item(CCommStatusDlg::kIdDiagnose), std::string(LoadText(37075)));
  // At this point the output holds just the headings. The second run writes the same ones, so they
  // serve as the start of its expected text.
  const std::string head = Item(CCommStatusDlg::kIdOutput);
  Press(CCommStatusDlg::kIdDiagnose);  // waits for the worker, whose child is ended
  EXPECT_FALSE(dlg.IsDiagnosing());
  EXPECT_EQ(pingResult.load(), 0) << "the child was ended, its output dropped";
  EXPECT_EQ(traceRuns.load(), 1);
  EXPECT_NE(Item(CCommStatusDlg::kIdDiagnose), std::string(LoadText(37075))) << "the caption is back";
  // The stopped run's answer was posted before its worker ended; a new run
  // starts before it is handled and must not take it for its own.
  hooks.runPing = [](LPCSTR, BYTE** buf, int* len, CDiagStop*) {
    *buf = Bytes("NEW\n#", len);
    return 1;
  };
  // Success with buf and len left untouched stands for a trace without output: the expected text
  // has only the closing line break after "NEW".
  hooks.runTraceRoute = [](LPCSTR, BYTE**, int*, CDiagStop*) { return 1; };
  Apply();
  Press(CCommStatusDlg::kIdDiagnose);
  ASSERT_TRUE(PumpUntil([&] { return !dlg.IsDiagnosing(); }));
  EXPECT_EQ(Item(CCommStatusDlg::kIdOutput), head + "NEW\r\n\r\n") << "nothing of the stopped run is shown";
}

TEST_F(CommStatusDlgTest, TheGroupChooserPairsOnlyEqualLists) {
  // Lists of unequal length give no rows, and OK then closes the chooser without a question. With
  // equal lists the answer to the confirmation decides: IDCANCEL ends the dialog unchanged, IDOK
  // passes on "N1", the id of the preselected first row.
  struct Case {
    std::vector<CString> ids, names;
    int answer;  // to the confirmation
    int rows;
    INT_PTR end;
    std::vector<CString> changes;
  } cases[] = {
      {{"G1", "G2"}, {"north"}, IDOK, 0, IDOK, {}},
      {{"G1"}, {"north", "south"}, IDOK, 0, IDOK, {}},
      {{"N1", "S1"}, {"north", "south"}, IDCANCEL, 2, IDCANCEL, {}},
      {{"N1", "S1"}, {"north", "south"}, IDOK, 2, IDOK, {"N1"}},
  };
  for (const Case& c : cases) {
    // A new service for each case, so that changes starts empty; the messages belong to the
    // fixture and are cleared by hand.
    auto svc = std::make_shared<FakeGroups>();
    svc->ids = c.ids;
    svc->names = c.names;
    answer = c.answer;
    messages.clear();
    CChangeServerGroupDlg chooser(nullptr, svc);
    // Start values no case expects: -1 is a valid result for "no selection", so selected begins at
    // -2.
    int rows = -1, selected = -2;
    std::string current;
    // Set up before DoModal, which does not return until the dialog ends. The first step reads the
    // open chooser, the second presses OK.
    dlgtest::Driver driver({[&](HWND h) {
                              rows = dlgtest::Rows(h, CChangeServerGroupDlg::kIdGroups, true);
                              selected = dlgtest::Selected(h, CChangeServerGroupDlg::kIdGroups, true);
                              current = dlgtest::Text(h, CChangeServerGroupDlg::kIdCurrent);
                            },
                            dlgtest::Ok});
    EXPECT_EQ(chooser.DoModal(), c.end) << c.rows;
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(selected, c.rows ? 0 : -1);
    EXPECT_EQ(current, "Taipei");
    EXPECT_EQ(svc->changes, c.changes);
    EXPECT_EQ(messages.size(), c.rows ? 1u : 0u) << "unequal lists: nothing to choose, nothing asked";
    EXPECT_EQ(chooser.GetChosenGroupID(), c.changes.empty() ? CString() : c.changes[0]);
  }
}

TEST_F(CommStatusDlgTest, ASubstringPicksTheFirstGroupAndTheWaitWindowClosesOnce) {
  auto svc = std::make_shared<FakeGroups>();
  svc->ids = {"N2", "N1"};
  svc->names = {"tw-north-2", "tw-north"};
  Open();
  dlg.SetServerGroupService(svc);
  dlg.ShowWindow(SW_HIDE);
  CChangeServerGroupDlg chooser(nullptr, svc);
  dlgtest::Driver driver({[&](HWND h) {
                            HWND list = GetDlgItem(h, CChangeServerGroupDlg::kIdGroups);
                            // CB_SETCURSEL sends the parent no notification, so the CBN_SELENDOK
                            // of a user's pick is sent by hand.
                            SendMessageA(list, CB_SETCURSEL, 1, 0);
                            SendMessageA(h, WM_COMMAND, MAKEWPARAM(CChangeServerGroupDlg::kIdGroups, CBN_SELENDOK),
                                         (LPARAM)list);
                          },
                          dlgtest::Ok});
  ASSERT_EQ(chooser.DoModal(), IDOK);
  // "tw-north" picked: part of both names, the first pair in list order wins.
  EXPECT_EQ(svc->changes, std::vector<CString>{"N2"});
  CString confirm;
  confirm.Format(LoadText(64972), "G1", "N2");
  EXPECT_EQ(messages, std::vector<std::string>{std::string(confirm)});

  // The status is read through the hook at the time of the call, so changing the member is enough
  // to have the window refused and then allowed.
  sysStatus = 104;
  dlg.ShowServerGroupWait("N2");
  EXPECT_EQ(dlg.GetWaitDlg(), nullptr) << "a server-driven swap refuses the wait window";
  sysStatus = 100;
  dlg.ShowServerGroupWait("N2");
  ASSERT_NE(dlg.GetWaitDlg(), nullptr);
  CString waiting;
  waiting.Format(LoadText(64970), "N2");
  EXPECT_EQ(dlgtest::Text(dlg.GetWaitDlg()->GetSafeHwnd(), CServerGroupWaitDlg::kIdText), std::string(waiting));

  KORR_NOTIFY rec{};
  // Two near misses come first: code 18 with a text starting with 4, then code 17 with one
  // starting with 3. Neither may change the waiting text; only 18 together with "3 up" completes
  // the change.
  rec.nCode = 18;
  std::strcpy(rec.szText, "4 reconnecting");
  EXPECT_EQ(SendMessageA(dlg.GetSafeHwnd(), WM_SERVICE_NOTIFY, 3, (LPARAM)&rec), 0);
  rec.nCode = 17;
  std::strcpy(rec.szText, "3 up");
  SendMessageA(dlg.GetSafeHwnd(), WM_SERVICE_NOTIFY, 3, (LPARAM)&rec);
  EXPECT_EQ(dlgtest::Text(dlg.GetWaitDlg()->GetSafeHwnd(), CServerGroupWaitDlg::kIdText), std::string(waiting));
  // The record still holds "3 up", so the code is the only difference from the message before.
  rec.nCode = 18;
  SendMessageA(dlg.GetSafeHwnd(), WM_SERVICE_NOTIFY, 3, (LPARAM)&rec);
  CString done;
  done.Format(LoadText(64971), "N2");
  ASSERT_NE(dlg.GetWaitDlg(), nullptr) << "the window stays for its pause";
  EXPECT_EQ(dlgtest::Text(dlg.GetWaitDlg()->GetSafeHwnd(), CServerGroupWaitDlg::kIdText), std::string(done));
  ASSERT_TRUE(PumpUntil([&] { return dlg.GetWaitDlg() == nullptr; })) << "the one-shot timer closes it";
}

TEST_F(CommStatusDlgTest, Picture) {
  Open();
  dlg.OnConnStateChanged(3, "已連線");
  SetDlgItemTextA(dlg.GetSafeHwnd(), CCommStatusDlg::kIdOutput, "ping korr.example\r\n64 bytes from 10.0.0.1");
  // Has pending painting done now, so the picture includes the texts just set.
  dlg.UpdateWindow();
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is not checked, since the directory may exist already; if it cannot be made,
  // writing the picture fails the test.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(dlg.GetSafeHwnd(), (shots + "/conn-status.png").c_str()));
}

}  // namespace
