/*
 * Sets up what the data manager needs for a login and takes it down again after each test. A test
 * calls Start, which creates the manager and runs both of its initialisation steps, and only then
 * LogIn, which uses that manager. The answer reaches the watching window registered with the stock
 * manager, and LogIn pumps messages until it finds it among the recorded calls. The server list,
 * profile, services, window source and simulation files are shared by the whole process, so
 * TearDown resets them before the fixture's members are destroyed.
 */
#pragma once
// The data manager on the simulated service, for the manager's and the login
// dialog's tests: a test account (1,000 hash rounds), the scenario market, a
// stock manager with a watching window, a recording stand-in of the frame
// manager and the manager's services pointing at them.
#include <gtest/gtest.h>
#include <windows.h>

#include <KorrServerList.h>
#include <KorrSim.h>
#include <LoginState.h>
#include <MgrKorr.h>
#include <StockMgr.h>
#include <UserProfile.h>
#include <sim/Accounts.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "InstallImage.h"
#include "TempDir.h"

namespace korrtest {


// Used both for the hash in the accounts file and for the profile's password, so the two agree.
inline const char kPassword[] = "S3cret-pw!";

// Records what reaches it: the message, the kind and the record's first word.
class Recorder : public CWnd {
 public:
  struct Call {
    UINT msg;
    int kind;
    int code;
  };
  // A message-only window: it is never shown, but messages sent or posted to its handle arrive.
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "rec", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL); }
  std::vector<Call> calls;
  // Kinds come in order of arrival, with repeats kept.
  std::vector<int> Kinds(UINT msg) const {
    std::vector<int> r;
    for (const Call& c : calls)
      if (c.msg == msg) r.push_back(c.kind);
    return r;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SERVICE_NOTIFY) {
      // The first word is copied now, as the record need not outlive the call; a null lParam is
      // noted as 0.
      calls.push_back({message, static_cast<int>(wParam), lParam ? *reinterpret_cast<const int*>(lParam) : 0});
      return 0;
    }
    // WM_CLOSE is recorded and goes no further, so it does not destroy the window.
    if (message == WM_KORR_OFFLINE || message == WM_CLOSE) {
      calls.push_back({message, 0, 0});
      return 0;
    }
    if (message == WM_COMMAND || message == WM_FRAME_ACTION) {
      calls.push_back({message, static_cast<int>(wParam), 0});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

inline bool PumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    zephtest::PumpMessages();
    ::Sleep(5);
  }
  // One more round handles messages still queued when the condition came true.
  zephtest::PumpMessages();
  return done();
}

inline CWinApp& TestApp() {
  // One application object for the process, built on the first call and reused by later tests.
  static CWinApp app("services_tests");
  return app;
}

// The simulated accounts file of one user u1 (password kPassword, rights RT
// and NEWS on TW and HK) with its extra values, and the Korr simulation on it.
inline void UseSimUser(const std::string& accounts, const std::string& extras) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // simulation is given its name. The extras go in as they are and must be well-formed XML.
  std::ofstream(accounts, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Accounts>\n"
         "<User id=\"u1\" name=\"U\" fullId=\"u1@sim\" folder=\"u1\" rights=\"RT,NEWS\" exchanges=\"TW,HK\" "
         "password=\""
      << sim::Accounts::HashPassword(kPassword, 1000) << "\">\n" << extras << "</User>\n</Accounts>\n";
  KorrSimSetFiles(accounts.c_str(), zephtest::ScenarioPath().c_str());
}

// The program's profile logs in as u1 through the simulated Korr server.
inline void LogInAsSimUser() {
  GetKorrServerList().Clear();
  GetKorrServerList().AddEntry("sim/korrsvr", TRUE);
  g_UserProfile.GetSetUserID("u1");
  g_UserProfile.GetSetPassword(kPassword);
}

class KorrFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    m_root = "Software\\ZephTest\\MgrKorr" + std::to_string(getpid());
    // The process id keeps parallel runs apart; a key left under a reused id is cleared first.
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    UseSimUser(m_dir.file("Accounts.xml"),
               "<Extra key=\"MsgWebUrl\" value=\"http://msg-a.sim/m\"/><Extra key=\"RTVer\" value=\"2\"/>");

    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_watcher.Make() && m_frame.Make());
    m_stock.AddNotifyWnd(m_watcher.m_hWnd);
    MgrWindowSource windows;
    windows.frameMgr = [this]() -> CWnd* { return &m_frame; };
    CMgrBase::SetWindowSource(windows);

    MgrKorrServices s;
    s.appId = [] { return CString("PELOTEST"); };
    s.registryRoot = [this] { return CString(m_root.c_str()); };
    s.settingsText = [] { return CString("10.1.2.3 "); };
    s.productText = [] { return CString("3.2.1,CHT,PELOTEST"); };
    s.showPopupLogout = [this](LPCSTR text) {
      m_popups.push_back(text);
      return 0;
    };
    s.loginErrorText = [] { return CString("code ten"); };
    // Reads m_answer at each question, so a test can change the reply after SetUp.
    s.ask = [this](LPCSTR, UINT) { return m_answer; };
    CMgrKorr::SetServices(s);

    LogInAsSimUser();
    g_UserProfile.SetRememberPassword(1);
  }
  void TearDown() override {
    // The manager ends first, while its services, windows and stock manager still exist. It is
    // null if the test never called Start.
    if (m_mgr) {
      m_mgr->TermPre();
      m_mgr->TermPos();
      m_mgr.reset();
    }
    SetServiceManagers(nullptr, nullptr);
    CMgrKorr::SetServices(MgrKorrServices());
    CMgrBase::SetWindowSource(MgrWindowSource());
    g_pStockMgr = nullptr;
    for (CWnd* w : {static_cast<CWnd*>(&m_watcher), static_cast<CWnd*>(&m_frame)})
      if (w->m_hWnd) w->DestroyWindow();
    GetKorrServerList().Clear();
    g_UserProfile.ForgetSecrets();
    KorrSimSetFiles(nullptr, nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, m_root.c_str());
  }

  CMgrKorr& Start() {
    // Call this once per test: a second call would destroy the first manager without TermPre and
    // TermPos.
    m_mgr = std::make_unique<CMgrKorr>();
    int keep = 1;
    EXPECT_TRUE(m_mgr->InitPre(&keep));
    EXPECT_EQ(keep, 1);
    EXPECT_TRUE(m_mgr->InitPos(static_cast<LPCSTR>("")));
    return *m_mgr;
  }
  // Logs in silently and waits for the answer to be re-sent.
  int LogIn() {
    // Calls recorded earlier are skipped, so the answer to a previous login is not taken for this
    // one. Without an answer the result is -1 and the test is marked failed.
    const size_t before = m_watcher.calls.size();
    EXPECT_TRUE(m_mgr->DoConnect(TRUE, 1));
    int code = -1;
    EXPECT_TRUE(PumpUntil([&] {
      for (size_t i = before; i < m_watcher.calls.size(); ++i)
        if (m_watcher.calls[i].msg == WM_SERVICE_NOTIFY && m_watcher.calls[i].kind == KORR_NOTIFY_LOGIN) {
          code = m_watcher.calls[i].code;
          return true;
        }
      return false;
    }));
    return code;
  }
  void SetHostIdx(DWORD idx) {
    HKEY key = NULL;
    // Creates the key if it is missing, under the same root that the registryRoot service returns.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (m_root + "\\Setting").c_str(), 0, NULL, 0, KEY_WRITE, NULL, &key,
                              NULL),
              ERROR_SUCCESS);
    RegSetValueExA(key, "LastHostIdx", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&idx), sizeof idx);
    RegCloseKey(key);
  }

  zephtest::LogCapture m_log;
  zephtest::TempDir m_dir;
  zephtest::RegionResourceScope m_region;
  std::string m_root;
  CStockMgr m_stock;
  Recorder m_watcher, m_frame;
  std::unique_ptr<CMgrKorr> m_mgr;
  std::vector<CString> m_popups;
  int m_answer = IDYES;
};

}  // namespace korrtest
