// The frame manager's second-instance side on the headless display: the three
// record forms (verb records, "ShellCmd:" page commands, plain typed commands),
// page commands held until a login, the verbs' launch values (kept in memory,
// the box showing the verb alone, nothing logged of them) and a bring-to-front
// request answered with one more main frame, even while the login dialog runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include <FrameMgr.h>
#include <LoginDlg.h>
#include <MainFrame.h>
#include <ShellCmd.h>
#include <ShellCmdAction.h>
#include <UserProfile.h>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

class FrameMgrShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("SHELLTEST");
    FrameMgrHooks h;
    h.monitorCount = [] { return 1; };
    h.instanceCount = [] { return 1; };
    h.isLoggedIn = [this] { return m_loggedIn; };
    h.shellCommand = [this](LPCSTR c) { m_ran.push_back(c); };
    h.setTypedCommand = [this](CMainFrame* f, LPCSTR t) {
      m_typedFrame = f;
      m_typed = t;
    };
    h.reloadTradeLogin = [this](LPCSTR, int nFlag) { m_reloads.push_back(nFlag); };
    m_mgr.SetHooks(std::move(h));
    ASSERT_TRUE(m_mgr.Init(0));
  }
  void TearDown() override {
    ClearPendingShellCmd();
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
    g_UserProfile.ForgetTradeSecrets();
  }
  // A record as another program sends it: the bytes without a terminating zero.
  void Send(const std::string& text) {
    COPYDATASTRUCT cds{0, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
    EXPECT_EQ(::SendMessageA(m_mgr.m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);
    zephtest::PumpMessages();
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameMgr m_mgr;
  BOOL m_loggedIn = FALSE;
  std::vector<std::string> m_ran;
  std::vector<int> m_reloads;  // the reload routine's flags
  CMainFrame* m_typedFrame = nullptr;
  std::string m_typed;
};

TEST_F(FrameMgrShellTest, ShellCommandsWaitForALoginOthersAreDropped) {
  Send("ShellCmd:k,x,2330.TW,");
  Send("ShellCmd:tick,x,2317.TW,");  // replaces the first
  Send("ShellCmd:");                 // an empty command line
  Send("ShellCmd:nothing,x,2330.TW,");
  Send("ShellCmd:k,,2330.TW,");  // the empty field drops out: two fields
  EXPECT_TRUE(m_ran.empty()) << "nobody is logged in";
  ASSERT_EQ(m_mgr.GetQueuedShellCommandCount(), 1);
  EXPECT_EQ(GetPendingShellCmd()->m_nAction, kShellActTick);
  EXPECT_EQ(std::string(GetPendingShellCmd()->m_strSymbol), "2317.TW");
  m_mgr.ShowConnState(2, "");  // a login runs it once (no frame here) and clears it
  EXPECT_EQ(m_mgr.GetQueuedShellCommandCount(), 0);
  m_loggedIn = TRUE;
  Send("ShellCmd:K,x,2317.TW,");
  EXPECT_EQ(m_ran, std::vector<std::string>{"K,x,2317.TW,"}) << "at once while logged in";
  // A logout drops a request that waited.
  m_loggedIn = FALSE;
  Send("ShellCmd:k,x,2330.TW,");
  ASSERT_EQ(m_mgr.GetQueuedShellCommandCount(), 1);
  m_mgr.ShowConnState(0, "");
  EXPECT_EQ(m_mgr.GetQueuedShellCommandCount(), 0);
}

TEST(ShellCmdTest, ParseTable) {
  const struct {
    const char* text;
    BOOL ok;
    int action;
    const char* symbol;
  } cases[] = {
      {"tick,x,2330.TW,", TRUE, kShellActTick, "2330.TW"},
      {"TICK,x,2330.TW", TRUE, kShellActTick, "2330.TW"},
      {"k,x,2330.TW,more,", TRUE, kShellActChart, "2330.TW"},
      {"BaseInfo,,,x,,2330.TW", TRUE, kShellActBaseInfo, "2330.TW"},  // empty fields drop out
      {"industry,x,1101.TW,", TRUE, kShellActIndustry, "1101.TW"},
      {"tick,,2330.TW,", FALSE, 0, ""},
      {"tick,2330.TW,", FALSE, 0, ""},
      {"kk,x,2330.TW,", FALSE, 0, ""},
      {"", FALSE, 0, ""},
  };
  for (const auto& c : cases) {
    CShellCmdData cmd;
    cmd.m_strSymbol = "old";
    EXPECT_EQ(ParseShellCmd(c.text, &cmd), c.ok) << c.text;
    EXPECT_EQ(cmd.m_nKind, c.ok ? 1 : 0) << c.text;
    EXPECT_EQ(cmd.m_nCategory, c.ok ? 2 : 0) << c.text;
    EXPECT_EQ(cmd.m_nAction, c.action) << c.text;
    EXPECT_EQ(std::string(cmd.m_strSymbol), c.ok ? c.symbol : "old") << "a refused text leaves the request";
  }
}

TEST(ShellCmdTest, DispatchRefusesWhatCannotRun) {
  CShellCmdAction& table = CShellCmdAction::GetInstance();
  CShellCmdData cmd;
  ASSERT_TRUE(ParseShellCmd("tick,x,2330.TW", &cmd));
  EXPECT_FALSE(table.Dispatch(nullptr, nullptr));
  EXPECT_FALSE(table.Dispatch(&cmd, nullptr)) << "no main frame";
  CShellCmdData other = cmd;
  other.m_nAction = 13;
  EXPECT_FALSE(table.Dispatch(&other, nullptr));
  other = cmd;
  other.m_nCategory = 3;
  EXPECT_FALSE(table.Dispatch(&other, nullptr));
  // Symbols: plain codes of up to 16 bytes only.
  for (const char* s : {"2330.TW", "AL000001.TW", "ES-F_1", "1234567890123456"})
    EXPECT_TRUE(CShellCmdAction::IsPlainSymbol(s)) << s;
  for (const char* s : {"", "2330 TW", "a/b", "x%s", "12345678901234567", "a;rm"})
    EXPECT_FALSE(CShellCmdAction::IsPlainSymbol(s)) << s;
  // Templates: the basic-information one loses "&c=%s" and must then hold two "%s" and no other "%".
  EXPECT_EQ(std::string(CShellCmdAction::CheckedTemplate("http://h/a?co=%s&amp;c=%s&amp;id=%s", 2, TRUE)),
            "http://h/a?co=%s&amp;id=%s");
  EXPECT_EQ(std::string(CShellCmdAction::CheckedTemplate("http://h/a?co=%s&c=%s&id=%s", 2, TRUE)),
            "http://h/a?co=%s&id=%s");
  EXPECT_TRUE(CShellCmdAction::CheckedTemplate("http://h/a?co=%s&id=%s&m=%s", 2, TRUE).IsEmpty());
  EXPECT_TRUE(CShellCmdAction::CheckedTemplate("http://h/a?id=%s&n=%d", 1, FALSE).IsEmpty());
  EXPECT_TRUE(CShellCmdAction::CheckedTemplate("http://h/a?id=%20%s", 1, FALSE).IsEmpty());
  EXPECT_EQ(std::string(CShellCmdAction::CheckedTemplate("http://h/i?id=%s", 1, FALSE)), "http://h/i?id=%s");
}

TEST_F(FrameMgrShellTest, PlainTextIsTheFirstFramesTypedCommand) {
  Send("2330");  // no main frame: ignored
  EXPECT_EQ(m_typedFrame, nullptr);
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  CMainFrame* first = m_mgr.GetMainFrameAt(0);
  // "ShellCmd" without its colon and an unknown verb are plain text too.
  for (const char* text : {"2330", "ShellCmd", "openKrell,a=1"}) {
    SCOPED_TRACE(text);
    m_typedFrame = nullptr;
    COPYDATASTRUCT cds{0, static_cast<DWORD>(strlen(text)), const_cast<char*>(text)};
    ::SendMessageA(m_mgr.m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    EXPECT_EQ(m_typedFrame, first);
    EXPECT_EQ(m_typed, text);
    // Among the frame's posted commands (its deferred start comes first).
    MSG msg;
    bool posted = false;
    while (!posted && ::PeekMessageA(&msg, first->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      posted = LOWORD(msg.wParam) == 6479;
    EXPECT_TRUE(posted) << "posted to run it";
  }
  EXPECT_TRUE(m_mgr.GetQueuedShellCommandCount() == 0 && m_ran.empty());
}

TEST_F(FrameMgrShellTest, VerbRecordsKeepTheLaunchValuesAndShowTheVerbAlone) {
  zephtest::LogCapture log;
  // "a" the user, "b" the second text, "c" the token; the argument is URL-encoded.
  Send("loginKrell,a%3Duser1%26b%3Dfut-secret%26c%3Dtok-secret,ignored");
  EXPECT_EQ(m_mgr.GetLaunchValues().strPendingLogin, "loginKrell,a%3Duser1%26b%3Dfut-secret%26c%3Dtok-secret,ignored");
  EXPECT_FALSE(m_mgr.GetLaunchValues().bFlag) << "code 1 needs a running web trade login";
  // The re-login verb while logged out is a login with the launch values.
  Send("reloginKrell,a%3Duser1%26b%3Dfut-secret%26c%3Dtok-secret");
  const auto& v = m_mgr.GetLaunchValues();
  EXPECT_TRUE(v.bFlag);
  EXPECT_EQ(v.strUser, "user1");
  EXPECT_EQ(v.strSecond, "fut-secret");
  EXPECT_EQ(v.strToken, "tok-secret");
  EXPECT_EQ(g_UserProfile.TradeBID, "6523");
  EXPECT_EQ(g_UserProfile.TradePID, "user1");
  EXPECT_EQ(g_UserProfile.TradeFutOptPass(), "fut-secret");
  // An empty value keeps the old one.
  Send("reloginKrell,a%3D%26b%3D");
  EXPECT_EQ(v.strUser, "user1");
  EXPECT_EQ(v.strSecond, "fut-secret");
  Send("logoutKrell");  // alone: a verb with an empty argument
  EXPECT_TRUE(v.strPendingLogin.IsEmpty());
  const std::string text = log.Text();
  // The box (logged on the headless display) shows the verb and nothing after it.
  for (const std::string verb : {"] loginKrell", "] reloginKrell", "] logoutKrell"}) {
    const size_t at = text.find(verb);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_TRUE(text[at + verb.size()] == '\n' || text[at + verb.size()] == '\r') << text.substr(at, 80);
  }
  for (const char* secret : {"user1", "fut-secret", "tok-secret"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " logged";
}

// A reload takes the launch values first, then the trade login's reload: the
// futures password's flag for the second verb.
TEST_F(FrameMgrShellTest, ReloadVerbsStoreTheLaunchValuesThenReloadTheTradeLogin) {
  Send("reloadKrell,a%3Duser2%26c%3Dtok-2");
  EXPECT_EQ(m_reloads, std::vector<int>{0});
  EXPECT_EQ(m_mgr.GetLaunchValues().strToken, "tok-2");
  EXPECT_EQ(g_UserProfile.TradePID, "user2");
  Send("reloadKrell2,a%3Duser2%26b%3Dfut-2");
  EXPECT_EQ(m_reloads, (std::vector<int>{0, 1}));
  EXPECT_EQ(g_UserProfile.TradeFutOptPass(), "fut-2");
}

TEST_F(FrameMgrShellTest, ABringToFrontRequestOpensOneMoreFrame) {
  ASSERT_EQ(m_mgr.GetMainFrameCount(), 0);
  ASSERT_TRUE(CFrameMgr::ActivateRunningInstance());
  zephtest::PumpMessages();
  EXPECT_EQ(m_mgr.GetMainFrameCount(), 1);

  // While the login dialog runs and holds the activation: the manager brought to
  // the front asks for nothing, the request still opens a frame.
  CLoginDlg login(NULL, "u1", "", "");
  BOOL sent = FALSE;
  dlgtest::Driver d({[&](HWND h) {
    ::SetForegroundWindow(m_mgr.m_hWnd);
    sent = CFrameMgr::ActivateRunningInstance();
    dlgtest::Cancel(h);
  }});
  EXPECT_EQ(m_mgr.DoModal(&login), IDCANCEL);
  zephtest::PumpMessages();
  EXPECT_TRUE(sent);
  EXPECT_EQ(m_mgr.GetMainFrameCount(), 2);

  // A modal run's own activation, a box of the manager's ending and an empty
  // record of another kind ask for nothing.
  EXPECT_EQ(m_mgr.DoModal(nullptr), 1);
  CWnd owned;
  ASSERT_TRUE(owned.CreateEx(0, AfxRegisterWndClass(0), "owned", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, m_mgr.m_hWnd,
                             NULL));
  ::SetActiveWindow(owned.m_hWnd);
  owned.DestroyWindow();
  COPYDATASTRUCT empty{0, 0, nullptr};
  ::SendMessageA(m_mgr.m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty));
  zephtest::PumpMessages();
  EXPECT_EQ(m_mgr.GetMainFrameCount(), 2);
}

}  // namespace
