/*
 * Stands in for the trade manager and the trading proxy, so that the trade login dialogs can run
 * to their end without either. SetUp installs the hooks that the dialogs call; the login hook
 * copies g_UserProfile, where the dialog has put its input, and lets the test's onLogin decide.
 * Run opens the dialog with the fake configuration and a driver for the test's steps. A test sets
 * the profile and the scripted answers before Run and reads the records after it. TearDown takes
 * out the hooks and resets the profile, as both outlast the test.
 */
#pragma once
// The trade login dialogs on the headless display with a scripted trade
// manager: a service configuration of two securities branches and one
// futures branch, the dialogs' services recording what the dialogs ask, the
// message boxes they show and the passwords the trade manager received.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <LoginNabbTradeDlg.h>
#include <MgrKorr.h>
#include <QuillProxy2.h>
#include <TradeLoginServices.h>
#include <UserProfile.h>
#include <zwin/PaintHooks.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"

namespace tradelogintest {

// The tests search the captured log for this very text, so it must be something that no ordinary
// log line contains.
inline const char kTradePassword[] = "Tr4de-Secret";

inline CWinApp& TestApp() {
  // MFC allows one application object per process. The local static is made on the first call and
  // shared by later tests.
  static CWinApp app("services_tests");
  return app;
}

// A service configuration as the trading proxy gives it.
class FakeConfig : public ITSConfig {
 public:
  struct Branch {
    const char *id, *code, *name, *market;
  };
  // The third record has a code but no id, to show that such a branch is neither listed nor found
  // by an empty id.
  std::vector<Branch> branches = {{"9A95", "C9A95", "台北", "S"},
                                  {"9A96", "C9A96", "台中", "S"},
                                  {"", "CX", "無效", "S"},
                                  {"F021", "CF021", "期貨總公司", "F"}};
  bool valid = true;
  long refs = 1;

  long AddRef() override { return ++refs; }
  long Release() override { return --refs; }  // owned by the test
  int GetServiceInfo(QUILLP_SERVICE_INFO* out) override {
    std::memset(out, 0, sizeof *out);
    out->cValid = valid ? 1 : 0;
    std::strcpy(out->name, "模擬證券");
    return 1;
  }
  int GetBranchCount() override { return static_cast<int>(branches.size()); }
  int GetBranch(int index, QUILLP_BRANCH_INFO* out) override {
    // An index outside the list returns 0 and leaves the caller's record untouched.
    if (index < 0 || index >= GetBranchCount()) return 0;
    std::memset(out, 0, sizeof *out);
    std::strcpy(out->id, branches[index].id);
    std::strcpy(out->code, branches[index].code);
    std::strcpy(out->name, branches[index].name);
    out->cMarket = branches[index].market[0];
    return 1;
  }
  int GetValue(const char*, char* out, int size) override {
    if (size > 0) out[0] = 0;
    return 0;
  }
  int GetLastServer(char* server32, char* path32) override {
    server32[0] = path32[0] = 0;
    return 0;
  }
  int GetWebInfo(char* out, int size) override {
    if (size > 0) out[0] = 0;
    return 0;
  }
};

struct Message {
  CString text;
  UINT style;
};

// What the trade manager saw of a login request.
struct LoginCall {
  int index, method;
  CString pid, ivacno, foid, bid, password;
};

class TradeLoginFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    ResetProfile();
    TradeLoginServices s;
    // The profile is copied before onLogin runs, so the record keeps what was there when the login
    // was asked for, whatever changes later. Without an onLogin the login is refused.
    s.handleConn = [this](int nIndex, CWnd* pDlg) {
      CUserProfile& p = g_UserProfile;
      logins.push_back({nIndex, p.TradeMethod, p.TradePID, p.TradeIVACNO, p.TradeFOID, p.TradeBID,
                        p.TradePassword()});
      return onLogin ? onLogin(pDlg) : FALSE;
    };
    s.connState = [this](int) { return state; };
    // state holds the latest value and states the sequence, so a test can still see a busy state
    // that has passed.
    s.setConnState = [this](int, int nState) {
      state = nState;
      states.push_back(nState);
    };
    s.logout = [this](int) { ++logouts; };
    s.lastError = [this] { return lastError; };
    s.clearLastError = [this] { lastError.Empty(); };
    s.lastLoginCode = [this] { return loginCode; };
    s.lastLoginErr = [this] { return loginErr; };
    s.abortPending = [this] {
      ++aborts;
      return pending;
    };
    s.serviceId = [](int) { return CString("SIMS"); };
    s.findService = [](LPCSTR lpszTSID) { return CString(lpszTSID) == "SIMS" ? 0 : -1; };
    s.tradeUserId = [](int) { return CString("demo"); };
    s.setupAccount = [this](int, const QUILLP_ACCINFO*) { ++accountSetups; };
    s.setupCA = [this](int) { ++caSetups; };
    s.setTradeSimType = [this](int nType) { simTypes.push_back(nType); };
    s.showMessage = [this](CWnd*, LPCSTR text, UINT style) {
      messages.push_back({text, style});
      return answer;
    };
    s.showAppMessage = [this](LPCSTR text, CWnd*, UINT style) {
      messages.push_back({text, style});
      return IDOK;
    };
    // Other broadcasts are passed over. Of a frame action the WPARAM is kept, in the order sent.
    s.broadcastToMainFrames = [this](UINT msg, WPARAM w, LPARAM) {
      if (msg == WM_FRAME_ACTION) frameActions.push_back(int(w));
    };
    SetTradeLoginServices(std::move(s));
  }
  void TearDown() override {
    SetTradeLoginServices(TradeLoginServices());
    ResetProfile();
  }
  static void ResetProfile() {
    CUserProfile& p = g_UserProfile;
    p.TradeMethod = 1;
    p.TradePID = p.TradeIVACNO = p.TradeFOID = p.TradeBID = "";
    p.TradeRemPID = p.TradeRemAcc = 0;
    p.ForgetTradeSecrets();
  }

  // Runs the trade login dialog with the steps; its end code.
  INT_PTR Run(std::vector<dlgtest::Step> steps, int nIndex = 0, ITSConfig* pConfig = nullptr) {
    CLoginNabbTradeDlg dlg(NULL);
    dlg.SetServiceInfo(nIndex, pConfig ? pConfig : &config);
    // DoModal does not return until the dialog ends, so the driver with the steps must exist
    // before it.
    dlgtest::Driver d(std::move(steps));
    const INT_PTR end = dlg.DoModal();
    EXPECT_FALSE(d.TimedOut());
    return end;
  }
  static bool Visible(HWND h, int id) { return ::IsWindowVisible(::GetDlgItem(h, id)) != FALSE; }
  static bool Enabled(HWND h, int id) { return ::IsWindowEnabled(::GetDlgItem(h, id)) != FALSE; }
  static RECT Rect(HWND h, int id) {
    // GetWindowRect gives screen positions. Mapping both corners to h makes them fit mouse points
    // and the client area.
    RECT rc;
    ::GetWindowRect(::GetDlgItem(h, id), &rc);
    ::MapWindowPoints(NULL, h, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
  }
  static std::string LogBox(HWND h) {
    char buf[4096] = {};
    ::GetDlgItemTextA(h, CLoginNabbTradeDlg::kIdLog, buf, sizeof buf);
    return buf;
  }
  static bool LogHas(HWND h, UINT nText) {
    return LogBox(h).find(std::string(zephtest::LoadText(nText))) != std::string::npos;
  }
  // Repaints the window and its controls at once, so that the picture does not miss drawing that
  // was still waiting.
  static void Shot(HWND h, const char* name) {
    ::RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
    mkdir(shots.c_str(), 0755);
    EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/" + name).c_str()));
  }
  bool Shown(UINT nText) const {
    for (const Message& m : messages)
      if (m.text == zephtest::LoadText(nText)) return true;
    return false;
  }

  zephtest::LogCapture log;
  zephtest::RegionResourceScope region;
  FakeConfig config;
  std::vector<LoginCall> logins;
  // Runs inside the dialog's OK handling, so it can press buttons as a user would during the
  // request. TRUE accepts the login.
  std::function<BOOL(CWnd*)> onLogin;
  int state = 0;
  std::vector<int> states;
  int logouts = 0, aborts = 0, accountSetups = 0, caSetups = 0;
  BOOL pending = FALSE;
  CString lastError;
  int loginCode = 0, loginErr = 0;
  std::vector<int> simTypes, frameActions;
  std::vector<Message> messages;
  // Returned by showMessage; showAppMessage answers IDOK whatever stands here.
  int answer = IDOK;
};

}  // namespace tradelogintest
