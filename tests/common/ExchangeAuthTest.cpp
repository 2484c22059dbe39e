// Exchange entitlements from a simulated log-in's answer, and the quote-state checks.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "ExchangeAuth.h"
#include "KorrProxy.h"
#include "KorrSim.h"
#include "TempDir.h"
#include "VeltSim.h"
#include "sim/Accounts.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "InstallImage.h"

namespace {

// Runs a log-in against a simulated service and checks how two inputs decide exchange rights: the
// numbers in the account's LoginInfo.28 entries and the comma-separated EXCHAUTH list. The fixture
// writes this account file, starts the service and logs in through a window that receives the
// result as a message. The list is supplied by a callback and takes effect when
// LoadExchangeAuthSet runs. A separate test covers field mappings and symbol kinds without logging
// in.
const char kAccounts[] = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="alice" name="A" fullId="alice@sim" folder="alice" password="" exchanges="TW,TF">
    <Extra key="LoginInfo.28.1" value="0"/>
    <Extra key="LoginInfo.28.2" value="5"/>
    <Extra key="LoginInfo.28.12" value="3"/>
  </User>
</Accounts>
)";

// A window procedure gets no fixture pointer, so the result is kept in a global, which LogIn
// resets before each attempt.
bool g_loggedIn = false;
LRESULT CALLBACK NoteProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SERVICE_NOTIFY && w == KORR_NOTIFY_LOGIN && l == KORR_LOGIN_OK) g_loggedIn = true;
  return DefWindowProcA(h, m, w, l);
}

class ExchangeAuth : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string accounts = m_dir.file("Accounts.xml");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // SetPassword opens it.
    std::ofstream(accounts) << kAccounts;
    std::random_device rd;
    for (int i = 0; i < 16; ++i) m_password += "abcdefghijkmnpqrstuvwxyz23456789"[rd() % 32];
    std::string error;
    ASSERT_TRUE(sim::Accounts::SetPassword(accounts, "alice", m_password, error)) << error;
    KorrSimSetFiles(accounts.c_str(), zephtest::ScenarioPath().c_str());
    WNDCLASSA wc{};
    wc.lpfnWndProc = NoteProc;
    wc.lpszClassName = "ExchAuthNotes";
    RegisterClassA(&wc);
    m_wnd = CreateWindowExA(0, "ExchAuthNotes", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_wnd, nullptr);
    ASSERT_TRUE(KorrInit(nullptr, "peloWend", "KorrKey"));
    ASSERT_TRUE(KorrAddIP("sim/korrsvr", "sim", "", TRUE));
    KorrSetNotify(m_wnd);
    ASSERT_TRUE(KorrPInit(m_wnd, 1, "KorrKey"));
    SetUserInfoValueSource([this](LPCSTR key) { return std::string(key) == "EXCHAUTH" ? m_exchAuth : CString(); });
  }
  void TearDown() override {
    // The callback captures the fixture, so it is removed before the fixture is destroyed.
    SetUserInfoValueSource(nullptr);
    KorrLogout(nullptr);
    KorrPFini();
    KorrFini();
    KorrSimSetFiles(nullptr, nullptr);
    DestroyWindow(m_wnd);
  }
  bool LogIn() {
    g_loggedIn = false;
    if (!KorrLogin(m_wnd, "alice", m_password.c_str(), "sim", "korrsvr", "", "")) return false;
    // KorrLogin returning true is not yet a log-in: the result arrives as a window message, so
    // this loop must dispatch messages. It gives up after 3000 waits of 5 ms, about 15 seconds.
    for (int i = 0; i < 3000 && !g_loggedIn; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(5);
    }
    return g_loggedIn;
  }

  zephtest::TempDir m_dir;
  std::string m_password;
  HWND m_wnd = nullptr;
  CString m_exchAuth;
};

TEST_F(ExchangeAuth, TwelveOnlyWithANumberAndTheOthersOnlyWithout) {
  ASSERT_TRUE(LogIn());
  int value = -1;
  EXPECT_EQ(GetLoginInfoNumber("2", value), 5);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(GetLoginInfoNumber("99", value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(GetLoginInfoNumber("", value), 0);

  // Exchange 1 passes because its number is 0, 2 fails because its number is 5, and 12, the
  // reverse case, passes because its number is 3.
  m_exchAuth = "1,2,,12";
  LoadExchangeAuthSet();
  EXPECT_TRUE(IsExchangeAuthorised(1));
  EXPECT_FALSE(IsExchangeAuthorised(2));
  EXPECT_TRUE(IsExchangeAuthorised(12));
  EXPECT_FALSE(IsExchangeAuthorised(0));  // the empty part was dropped

  // A second log-in's list starts afresh.
  m_exchAuth = "5,x";
  LoadExchangeAuthSet();
  EXPECT_FALSE(IsExchangeAuthorised(1));
  EXPECT_FALSE(IsExchangeAuthorised(12));
  EXPECT_TRUE(IsExchangeAuthorised(5));
  EXPECT_TRUE(IsExchangeAuthorised(0));  // "x" reads as 0
  m_exchAuth = "";
  LoadExchangeAuthSet();
  EXPECT_FALSE(IsExchangeAuthorised(5));
}

TEST(QuoteState, MarksAndAttributeKinds) {
  const struct {
    int field, alt;
  } alts[] = {{47, 467}, {48, 468}, {51, 469}, {52, 470}, {53, 473}, {78, 479}, {79, 480}, {65, 65}, {49, 49}};
  for (auto& m : alts) EXPECT_EQ(GetAltPeriodField(m.field), m.alt) << m.field;
  // By a title's field codes: each code's character is its field number.
  const struct {
    char code;
    int alt;
  } codes[] = {{'/', 467}, {'0', 468}, {'3', 469}, {'4', 470}, {'5', 473}, {'N', 479}, {'O', 480}, {'1', '1'}};
  // For example '/' is character 47, so it gives 467 as field 47 does above; '1' is 49 and maps to
  // itself.
  for (auto& c : codes) EXPECT_EQ(GetMarkStringID(c.code), c.alt) << c.code;

  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(u);
  VeltAttachMarket(std::make_shared<sim::Market>(u));
  EXPECT_EQ(GetBaseAttrKind("2330.TW"), 1);   // the block's first number: exchange 1
  EXPECT_EQ(GetBaseAttrKind("2330F202601.TF"), 2);
  EXPECT_EQ(GetBaseAttrKind("NOSUCH.TW"), 0);
  EXPECT_EQ(GetBaseAttrKind(NULL), 0);
  EXPECT_FALSE(IsSimQuoteState(nullptr));
  // Detaches the market so that later tests do not see this one.
  VeltAttachMarket(nullptr);
}

}  // namespace
