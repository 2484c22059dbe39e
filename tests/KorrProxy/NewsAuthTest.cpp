// The news authorisation of a log-in: the user's own list, else every
// provider of the simulated desk for a user with the NEWS right, else none.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "KorrProxy.h"
#include "KorrSim.h"
#include "TempDir.h"
#include "sim/Accounts.h"
#include "InstallImage.h"

namespace {

const char kAccounts[] = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="reader" name="R" fullId="reader@sim" folder="reader" password="" rights="RT,NEWS" exchanges="TW"/>
  <User id="picked" name="P" fullId="picked@sim" folder="picked" password="" rights="RT,NEWS" exchanges="TW">
    <Extra key="NewsAuth" value="SIM,MKT"/>
  </User>
  <User id="plain" name="N" fullId="plain@sim" folder="plain" password="" rights="RT" exchanges="TW"/>
</Accounts>
)";
const char kPassword[] = "newsauth-test-pw";

bool g_login = false;
LPARAM g_code = -1;
LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SERVICE_NOTIFY && w == KORR_NOTIFY_LOGIN) {
    g_login = true;
    g_code = l;
  }
  return DefWindowProcA(h, m, w, l);
}

class KorrNewsAuthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("Accounts.xml");
    std::ofstream(path_) << kAccounts;
    std::string error;
    for (const char* u : {"reader", "picked", "plain"})
      ASSERT_TRUE(sim::Accounts::SetPassword(path_, u, kPassword, error)) << error;
    KorrSimSetFiles(path_.c_str(), zephtest::ScenarioPath().c_str());
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "KorrNewsAuthTest";
    RegisterClassA(&wc);
    wnd_ = CreateWindowExA(0, "KorrNewsAuthTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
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
  static std::vector<std::string> NewsCodes() {
    BYTE* b = nullptr;
    int n = 0;
    std::vector<std::string> out;
    if (!KorrGetLoginInfoAuth(1, &b, &n)) return {"(failed)"};
    for (int i = 0; i < n; ++i) {
      const KORR_AUTH* a = reinterpret_cast<const KORR_AUTH*>(b + i * sizeof(KORR_AUTH));
      if (a->nValid) out.emplace_back(a->szID);
    }
    KorrFreeBuffer(b);
    return out;
  }
  zephtest::TempDir dir_;
  std::string path_;
  HWND wnd_ = nullptr;
};

TEST_F(KorrNewsAuthTest, ProvidersByUser) {
  struct Case {
    const char* user;
    std::vector<std::string> codes;
  };
  const Case cases[] = {{"reader", {"CNA", "SIM", "MKT"}}, {"picked", {"SIM", "MKT"}}, {"plain", {}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Login(c.user)) << c.user;
    EXPECT_EQ(NewsCodes(), c.codes) << c.user;
    char buf[KORR_USERINFO_SIZE];
    KorrGetUserInfo(1, buf, "");
    std::string joined;
    for (const std::string& s : c.codes) joined += (joined.empty() ? "" : ",") + s;
    EXPECT_EQ(std::string(buf), joined) << c.user;
    KorrLogout(nullptr);
  }
}

}  // namespace
