// Real-time rights by exchange over the data login: the login's exchanges
// and its RT right, nothing without a login.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "ExchAuthUtil.h"
#include "InstallImage.h"
#include "KorrProxy.h"
#include "KorrSim.h"
#include "TempDir.h"
#include "sim/Accounts.h"

namespace {

const char kAccounts[] = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="live" name="L" fullId="live@sim" folder="live" password="" rights="RT,NEWS" exchanges="TW"/>
  <User id="late" name="D" fullId="late@sim" folder="late" password="" rights="NEWS" exchanges="TW"/>
</Accounts>
)";
const char kPassword[] = "exchauth-test-pw";

bool g_login = false;
LPARAM g_code = -1;
LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SERVICE_NOTIFY && w == KORR_NOTIFY_LOGIN) {
    g_login = true;
    g_code = l;
  }
  return DefWindowProcA(h, m, w, l);
}

class DirectoryExchAuthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("Accounts.xml");
    std::ofstream(path_) << kAccounts;
    std::string error;
    for (const char* u : {"live", "late"}) ASSERT_TRUE(sim::Accounts::SetPassword(path_, u, kPassword, error)) << error;
    KorrSimSetFiles(path_.c_str(), zephtest::ScenarioPath().c_str());
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "DirectoryExchAuthTest";
    RegisterClassA(&wc);
    wnd_ = CreateWindowExA(0, "DirectoryExchAuthTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(KorrInit(nullptr, "peloWend", "KorrKey"));
    ASSERT_TRUE(KorrAddIP("sim/korrsvr", "sim", "", TRUE));
    KorrSetNotify(wnd_);
  }
  void TearDown() override {
    KorrLogout(nullptr);
    KorrFini();
    KorrSimSetFiles(nullptr, nullptr);
    DestroyWindow(wnd_);
  }
  // Logs in and waits for the login's answer.
  bool Login(const char* user) {
    g_login = false;
    if (!KorrLogin(wnd_, user, kPassword, "sim", "korrsvr", "", "")) return false;
    for (int i = 0; i < 3000 && !g_login; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(5);
    }
    return g_login && g_code == KORR_LOGIN_OK;
  }
  // The number of the login's first exchange.
  static int FirstExchange() {
    BYTE* b = nullptr;
    int n = 0;
    if (!KorrGetLoginInfoAuth(0, &b, &n) || n < 1) return -1;
    const int id = std::atoi(reinterpret_cast<const KORR_AUTH*>(b)->szID);
    KorrFreeBuffer(b);
    return id;
  }
  zephtest::TempDir dir_;
  std::string path_;
  HWND wnd_ = nullptr;
};

TEST_F(DirectoryExchAuthTest, RealTimeNeedsTheExchangeAndTheRight) {
  EXPECT_FALSE(CDirectoryExchAuthUtil::IsRT(1)) << "no login";
  ASSERT_TRUE(Login("live"));
  const int tw = FirstExchange();
  ASSERT_GT(tw, 0);
  EXPECT_TRUE(CDirectoryExchAuthUtil::IsRT(tw));
  EXPECT_FALSE(CDirectoryExchAuthUtil::IsRT(tw + 1000)) << "an exchange the login does not list";
  KorrLogout(nullptr);
  ASSERT_TRUE(Login("late"));
  EXPECT_FALSE(CDirectoryExchAuthUtil::IsRT(tw)) << "listed, without the RT right";
}

}  // namespace
