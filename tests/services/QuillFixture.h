#pragma once
// The trade manager on the simulated broker (the proxy's direct carrier):
// the install image's broker with the logins these tests need, the demo
// user with a random password, the scenario market, and recording stand-ins
// of the frame manager's part and of every dialog the manager opens.
#include <gtest/gtest.h>
#include <windows.h>

#include <KorrProxy.h>
#include <MgrQuill.h>
#include <QuillSim.h>
#include <TradeSvcSorrel2.h>
#include <UserIDStore.h>
#include <UserProfile.h>
#include <VeltSim.h>
#include <sim/Accounts.h>
#include <sim/Market.h>
#include <zephStock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../sim/SimTestSupport.h"
#include "DemoSigner.h"
#include "InstallImage.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace quilltest {

constexpr int kDay = 20260105;

inline std::string RandomPassword() {
  std::random_device rd;
  std::string r;
  for (int i = 0; i < 16; ++i) r += "abcdefghijkmnpqrstuvwxyz23456789"[rd() % 32];
  return r;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The further user id A123456789A has a password of its own; the bench user
// has the demo user's.
// The demo user's exchanges and further elements (its extra values) can be given.
inline std::string AccountsXml(const std::string& furtherHash, const std::string& exchanges = "TW,TF",
                               const std::string& demoExtras = "") {
  return R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="demo" name="D" fullId="demo@sim" folder="demo" password="" exchanges=")" +
         exchanges + R"(">)" + demoExtras + R"(
    <TradeLogin kind="1" id="A123456789A" password=")" +
         furtherHash + R"("/>
  </User>
  <User id="bench" name="B" fullId="bench@sim" folder="bench" password="" exchanges="TW"/>
</Accounts>
)";
}

// The install image's broker with: a login refused for an update, one that
// must change its password, one with a password alert, a test login, and a
// user with 20 securities accounts.
inline std::string BrokerXml(int benchAccounts) {
  std::string broker = ReadAll(zephtest::InstallPath("Sim/Broker.xml"));
  std::string more = R"(
  <Login user="demo" kind="1" id="OLD0000001" minVersion="300" updateUrl="http://update.sim/peloWend"/>
  <Login user="demo" kind="1" id="MUST000001" mustChange="1"/>
  <Login user="demo" kind="1" id="ALRT000001" alert="1"/>
  <Login user="bench" kind="1" id="BENCH00001"/>
)";
  for (int i = 0; i < benchAccounts; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "%07d", 3000000 + i);
    more += std::string("  <Account kind=\"1\" id=\"") + id +
            "\" branch=\"9A95\" service=\"SIMS\" user=\"bench\" name=\"B\"><Money cash=\"100000\"/></Account>\n";
  }
  broker.replace(broker.rfind("</Broker>"), 9, more + "</Broker>");
  return broker;
}

// The program's one application object. Another test's own one, come and
// gone since, leaves the process with none: a new one takes its place.
inline CWinApp& TestApp() {
  static std::unique_ptr<CWinApp> app;
  if (!app || AfxGetApp() == nullptr) {
    app.reset();
    app = std::make_unique<CWinApp>("services_tests");
  }
  return *app;
}

// A window that records the 1174 notices it is sent (the kind and the record's service).
class NoticeWnd : public CWnd {
 public:
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "n", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL); }
  std::vector<std::pair<int, std::string>> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TRADE_NOTIFY) {
      const auto* rec = reinterpret_cast<const QUILL_NOTIFY_RECORD*>(lParam);
      got.emplace_back(static_cast<int>(wParam), rec ? std::string(rec->serviceId) : std::string());
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class QuillFixture : public ::testing::Test {
 protected:
  virtual int BenchAccounts() const { return 0; }
  virtual std::string DemoExchanges() const { return "TW,TF"; }
  virtual std::string DemoExtras() const { return ""; }

  void SetUp() override {
    TestApp();
    m_password = RandomPassword();
    m_furtherPassword = RandomPassword();
    m_accounts = m_dir.file("Accounts.xml");
    std::ofstream(m_accounts) << AccountsXml(sim::Accounts::HashPassword(m_furtherPassword, 1000), DemoExchanges(), DemoExtras());
    std::string error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "demo", m_password, error)) << error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "bench", m_password, error)) << error;
    m_broker = m_dir.file("Broker.xml");
    std::ofstream(m_broker, std::ios::binary) << BrokerXml(BenchAccounts());
    std::error_code ec;
    std::filesystem::create_directory_symlink(zephtest::InstallPath("Sim/Certs"), m_dir.file("Certs"), ec);
    m_market = std::make_shared<sim::Market>(zephtest::InstallUniverse());
    m_market->GetClock().SetStepped(simtest::Tw(kDay, 100000));
    zephStockFini();  // no quote entry of an earlier test's market (an entry keeps its market)
    VeltAttachMarket(m_market);
    QuillSimSetFiles(m_accounts.c_str(), m_broker.c_str());
    QuillSimSetLibraryDir(ZEPH_TEST_INSTALL_DIR);

    ASSERT_TRUE(m_frame.Make());
    MgrWindowSource windows;
    windows.frameMgr = [this]() -> CWnd* { return &m_frame; };
    CMgrBase::SetWindowSource(windows);

    MgrQuillServices s;
    s.messageBox = [this](CWnd*, LPCSTR text, UINT) {
      m_boxes.push_back(text);
      return m_answer;
    };
    s.tradeConnNotice = [this](int state, LPCSTR tsid) { m_notices.emplace_back(state, tsid); };
    s.forcedUpdate = [this](LPCSTR info) { m_updates.push_back(info); };
    CMgrQuill::SetServices(s);

    MgrQuillDialogs d;
    d.accountList = [this](CWnd*, LPCSTR tsid) {
      m_accountLists.push_back(tsid);
      return IDOK;
    };
    d.signCheck = [this](CWnd*, int index) {
      m_signChecks.push_back(index);
      return IDOK;
    };
    d.passwordPrompt = [this](CWnd*, LPCSTR user, CString& password) -> INT_PTR {
      m_prompts.push_back(user);
      if (m_promptAnswers.empty()) return IDCANCEL;
      password = m_promptAnswers.front().c_str();
      m_promptAnswers.erase(m_promptAnswers.begin());
      return IDOK;
    };
    CMgrQuill::SetDialogs(d);

    g_UserProfile.TradeMethod = 1;
    g_UserProfile.TradePID = "A123456789";
    g_UserProfile.TradeBID = "";
    g_UserProfile.TradePassword(m_password.c_str());
    g_UserProfile.m_nTestAccount = 0;

    ASSERT_EQ(zephtest::PrepareDemoSigner(), 0) << "the demo user's signing certificate";
    m_com = SUCCEEDED(CoInitialize(nullptr));  // the plug-in creates the component here, as under AfxOleInit
    m_mgr = std::make_unique<CMgrQuill>();
    int keep = 0;
    ASSERT_TRUE(m_mgr->InitPre(&keep));
    ASSERT_EQ(keep, 1) << "the start goes on";
    ASSERT_TRUE(m_mgr->InitPos(static_cast<LPCSTR>("")));
  }

  void TearDown() override {
    if (m_mgr) {
      m_mgr->TermPre();
      m_mgr->TermPos();
      m_mgr.reset();
    }
    if (m_com) CoUninitialize();
    m_com = false;
    CMgrQuill::SetServices(MgrQuillServices());
    CMgrQuill::SetDialogs(MgrQuillDialogs());
    CMgrBase::SetWindowSource(MgrWindowSource());
    if (m_frame.m_hWnd) m_frame.DestroyWindow();
    GetTradeSvcList()->RemoveAll();
    g_UserProfile.ForgetTradeSecrets();
    g_UserProfile.TradeFutOptPass("");
    QuillSimSetFiles(nullptr, nullptr);
    QuillSimSetLibraryDir(nullptr);
    QuillSimClearConfigValues();
    // Detached with the quote cache it filled, as the program's exit ends
    // both: an entry keeps the market it was made from, so a later test
    // would read this one's (an unstepped market: no limits, no book).
    VeltAttachMarket(nullptr);
    zephStockFini();
  }
  bool m_com = false;  // COM opened by SetUp


  // Logs in to service 0 with the kept credentials.
  BOOL SilentLogin(int index = 0) { return m_mgr->ConnectTradeService(index, TRUE, 1); }
  CUserIDStore* Store(const char* tsid = "SIMS") { return CTradeSvcList::FindByTSID(GetTradeSvcList(), tsid); }
  int AccountCount(int index = 0) {
    ITSObject* obj = m_mgr->GetTSObject(index);
    return obj ? obj->GetAccountCount() : -1;
  }

  zephtest::LogCapture m_log;
  zephtest::TempDir m_dir;
  zephtest::RegionResourceScope m_region;
  std::string m_accounts, m_broker, m_password, m_furtherPassword;
  std::shared_ptr<sim::Market> m_market;
  NoticeWnd m_frame;
  std::unique_ptr<CMgrQuill> m_mgr;
  std::vector<CString> m_boxes;
  int m_answer = IDOK;
  std::vector<std::pair<int, CString>> m_notices;
  std::vector<CString> m_updates;
  std::vector<CString> m_accountLists;
  std::vector<int> m_signChecks;
  std::vector<CString> m_prompts;
  std::vector<std::string> m_promptAnswers;
};

}  // namespace quilltest
