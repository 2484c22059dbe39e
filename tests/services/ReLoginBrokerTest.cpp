// The trading re-login on the simulated broker through the program's wiring:
// a securities account of a branch logs in again through the trade manager,
// the choice stays in the profile, and no password reaches the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <windows.h>

#include <DealMgr.h>
#include <MgrQuill.h>
#include <QuillProxy2.h>
#include <QuillSim.h>
#include <ReLoginDlg.h>
#include <TradeDialogServices.h>
#include <TradeDialogsWiring.h>
#include <TradeSvcSorrel2.h>
#include <UserIDStore.h>
#include <UserProfile.h>
#include <VeltSim.h>
#include <sim/Accounts.h>
#include <sim/Market.h>

#include "DialogDriver.h"
#include "InstallImage.h"
#include "DemoSigner.h"
#include "KorrFixture.h"
#include "LogCapture.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"

namespace {

std::string RandomPassword() {
  std::random_device rd;
  std::string r;
  for (int i = 0; i < 14; ++i) r += "abcdefghijkmnpqrstuvwxyz23456789"[rd() % 32];
  return r;
}

class ReLoginBrokerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    korrtest::TestApp();
    m_accounts = m_dir.file("Accounts.xml");
    std::ofstream(m_accounts) << "<?xml version=\"1.0\" encoding=\"Big5\"?>\n<Accounts>\n"
                                 "  <User id=\"demo\" name=\"D\" fullId=\"demo@sim\" folder=\"demo\" password=\"\" "
                                 "exchanges=\"TW,TF\"/>\n</Accounts>\n";
    m_password = RandomPassword();
    std::string error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "demo", m_password, error)) << error;
    // The broker's certificates beside the accounts, the certificate plug-in from the install image.
    std::error_code ec;
    std::filesystem::create_directory_symlink(zephtest::InstallPath("Sim/Certs"), m_dir.file("Certs"), ec);
    m_market = std::make_shared<sim::Market>(zephtest::InstallUniverse());
    m_market->Step();
    VeltAttachMarket(m_market);
    // The install image's broker as it is shipped: its account logins belong to the personal id's trade user.
    m_broker = zephtest::InstallPath("Sim/Broker.xml");
    QuillSimSetFiles(m_accounts.c_str(), m_broker.c_str());
    QuillSimSetLibraryDir(ZEPH_TEST_INSTALL_DIR);
    // The demo user's certificate signs unasked; COM open where the plug-in creates the component.
    ASSERT_EQ(zephtest::PrepareDemoSigner(), 0);
    m_com = SUCCEEDED(CoInitialize(nullptr));
    int keep = 1;
    ASSERT_TRUE(m_mgr.InitPre(&keep));
    ASSERT_TRUE(m_mgr.InitPos(static_cast<LPCSTR>("")));
    SetMgrQuill(&m_mgr);
    WireTradeDialogs();
    m_index = m_mgr.FindTradeService("SIMS");
    ASSERT_GE(m_index, 0);
    // The service's object, as the trade manager's first connection makes it.
    ASSERT_TRUE(m_mgr.GetTradeService(m_index)->InitTSObject(&m_mgr, 1));
    // The trade user of the service's first login, which a re-login must keep.
    m_mgr.GetTradeService(m_index)->TradeUID("A123456789");
    g_UserProfile.TradeMethod = 1;
    CDealMgr::SetActServiceTSID("SIMS", TRUE);
    // The account query wait the manager opens after a login: seen, then left to run.
    MgrQuillDialogs d = CMgrQuill::GetDialogs();
    auto list = d.accountList;
    d.accountList = [this, list](CWnd* pParent, LPCSTR lpszTSID) {
      m_accountLists.push_back(lpszTSID);
      return list(pParent, lpszTSID);
    };
    CMgrQuill::SetDialogs(d);
  }
  void TearDown() override {
    if (m_com) CoUninitialize();
    SetTradeDialogServices(TradeDialogServices());
    CDealMgr::SetActServiceTSID("");
    CMgrQuill::SetDialogs(MgrQuillDialogs());
    CMgrKorr::SetServices(MgrKorrServices());
    m_mgr.TermPre();
    m_mgr.TermPos();
    SetMgrQuill(nullptr);
    g_UserProfile.ForgetTradeSecrets();
    GetTradeSvcList()->RemoveAll();
    QuillSimSetFiles(nullptr, nullptr);
    QuillSimSetLibraryDir(nullptr);
    VeltAttachMarket(nullptr);
  }

  zephtest::RegionResourceScope m_region;
  zephtest::TempDir m_dir;
  std::string m_accounts, m_broker, m_password;
  std::shared_ptr<sim::Market> m_market;
  CMgrQuill m_mgr;
  int m_index = -1;
  std::vector<std::string> m_accountLists;
  bool m_com = false;
};

TEST_F(ReLoginBrokerTest, ASecuritiesAccountLogsInAgain) {
  zephtest::LogCapture log;
  ITSObject* obj = m_mgr.GetTSObject(m_index);
  ASSERT_TRUE(obj);
  ITSConfig* config = nullptr;
  ASSERT_TRUE(obj->GetConfig(&config) && config);
  std::vector<CString> messages;
  std::string branch;
  {
    TradeDialogServices s = GetTradeDialogServices();
    s.showMessage = [&](CWnd*, LPCSTR text, UINT) {
      messages.push_back(text);
      return IDOK;
    };
    SetTradeDialogServices(s);
  }
  ZEVReLoginDlg dlg;
  dlg.SetConfig(m_index, config, "SIMS");
  config->Release();
  dlgtest::Driver d({[&](HWND h) {
    dlgtest::SelectRow(h, ZEVReLoginDlg::kIdKind, 0, true);  // securities
    char buf[300] = {};
    GetDlgItemTextA(h, ZEVReLoginDlg::kIdBranch, buf, sizeof buf);
    branch = buf;
    dlgtest::Type(h, ZEVReLoginDlg::kIdAccount, "12345");
    dlgtest::Type(h, ZEVReLoginDlg::kIdPassword, m_password.c_str());
    dlgtest::Ok(h);
  }});
  const INT_PTR end = dlg.DoModal();
  EXPECT_FALSE(d.TimedOut());
  for (const CString& m : messages) ADD_FAILURE() << "message: " << (LPCSTR)m;
  EXPECT_EQ(end, IDOK) << (LPCSTR)m_mgr.GetLastErrorMsg();
  EXPECT_EQ(branch, "模擬證券台北分公司-9A95");
  EXPECT_EQ(m_mgr.TradeConnState(m_index), 2);
  EXPECT_EQ(g_UserProfile.TradeMethod, 2);
  EXPECT_EQ(g_UserProfile.TradeBID, "9A95");
  EXPECT_EQ(g_UserProfile.TradeIVACNO, "0012345");
  EXPECT_EQ(m_accountLists, std::vector<std::string>({"SIMS"}));
  // The account is the store's now: a second re-login of it is refused before any request.
  CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), "SIMS");
  ASSERT_TRUE(store);
  EXPECT_TRUE(GetTradeDialogServices().hasCurrentUserAccount("SIMS", "9A95-0012345"));
  EXPECT_EQ(log.Text().find(m_password), std::string::npos);
}

TEST_F(ReLoginBrokerTest, AWrongPasswordShowsTheManagersTextAndKeepsTheChoice) {
  ITSObject* obj = m_mgr.GetTSObject(m_index);
  ASSERT_TRUE(obj);
  ITSConfig* config = nullptr;
  ASSERT_TRUE(obj->GetConfig(&config) && config);
  std::vector<CString> messages;
  {
    TradeDialogServices s = GetTradeDialogServices();
    s.showMessage = [&](CWnd*, LPCSTR text, UINT) {
      messages.push_back(text);
      return IDOK;
    };
    SetTradeDialogServices(s);
  }
  ZEVReLoginDlg dlg;
  dlg.SetConfig(m_index, config, "SIMS");
  config->Release();
  dlgtest::Driver d({[&](HWND h) {
    dlgtest::SelectRow(h, ZEVReLoginDlg::kIdKind, 0, true);
    dlgtest::Type(h, ZEVReLoginDlg::kIdAccount, "0012345");
    dlgtest::Type(h, ZEVReLoginDlg::kIdPassword, "not-the-password");
    dlgtest::Ok(h);
    if (IsWindowVisible(h)) dlgtest::Cancel(h);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_FALSE(messages[0].IsEmpty());
  EXPECT_EQ(messages[0], m_mgr.GetLastErrorMsg());
  EXPECT_EQ(g_UserProfile.TradeMethod, 2);
  EXPECT_EQ(g_UserProfile.TradeIVACNO, "0012345");
}

}  // namespace
