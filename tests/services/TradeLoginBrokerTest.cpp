// The trade login on the simulated broker: the trade manager opens the trade
// login dialog, the user logs in with the personal id and the password, the
// accounts are there; a refused password is told in the dialog; a further
// user id is logged in and out through the list dialog.
#include <LoginNabbTradeDlg.h>
#include <TradeLoginWiring.h>
#include <UserIDListDlg.h>

#include <HtmlMessageWnd.h>
#include <sys/stat.h>
#include <zwin/HtmlView.h>
#include <zwin/PaintHooks.h>

#include "DialogDriver.h"
#include "QuillFixture.h"

namespace {

using namespace quilltest;
using D = CLoginNabbTradeDlg;
using L = CUserIDListDlg;

class TradeLoginBrokerTest : public QuillFixture {
 protected:
  void SetUp() override {
    QuillFixture::SetUp();
    SetMgrQuill(m_mgr.get());
    TradeLoginServices frame;
    frame.showMessage = [this](CWnd*, LPCSTR text, UINT style) {
      m_shown.push_back(text);
      return (style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    };
    frame.showAppMessage = [this](LPCSTR text, CWnd*, UINT) {
      m_shown.push_back(text);
      return IDOK;
    };
    WireTradeLoginDialogs(std::move(frame));
    g_UserProfile.TradePID = "";
    g_UserProfile.ForgetTradeSecrets();
  }
  void TearDown() override {
    SetTradeLoginServices(TradeLoginServices());
    SetMgrQuill(nullptr);
    QuillFixture::TearDown();
  }
  // The user's own login through the dialog: id, password, OK; the log box when it stays open.
  BOOL LoginByHand(const std::string& password, std::string* logBox = nullptr, std::string* message = nullptr) {
    dlgtest::Driver d({[&, password](HWND h) {
      if (message) {
        // The message area is the HTML view of the service's message.
        auto* area = dynamic_cast<CHtmlMessageWnd*>(CWnd::FromHandlePermanent(GetDlgItem(h, D::kIdMessageWnd)));
        EXPECT_NE(area, nullptr) << "an HTML message window";
        *message = area ? zwin::HtmlViewText(area->GetViewWnd()) : std::string();
        RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
        mkdir(shots.c_str(), 0755);
        EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/trade-login-broker.png").c_str()));
      }
      dlgtest::Type(h, D::kIdLoginId, "A123456789");
      dlgtest::Type(h, D::kIdPassword, password.c_str());
      dlgtest::Ok(h);
      if (!IsWindowVisible(h)) return;
      char text[4096] = {};
      GetDlgItemTextA(h, D::kIdLog, text, sizeof text);
      if (logBox) *logBox = text;
      dlgtest::Cancel(h);
    }});
    const BOOL ok = m_mgr->DoConnect(TRUE, 0);
    EXPECT_FALSE(d.TimedOut());
    return ok;
  }
  std::vector<CString> m_shown;
};

TEST_F(TradeLoginBrokerTest, TheUserLogsInThroughTheDialog) {
  std::string message;
  EXPECT_TRUE(LoginByHand(m_password, nullptr, &message));
  EXPECT_NE(message.find("模擬證券為模擬交易服務，委託不會送往交易所。"), std::string::npos) << message;
  EXPECT_NE(message.find('<'), std::string::npos) << "the service's login message with its markup";
  EXPECT_EQ(m_mgr->TradeConnState(0), 2);
  EXPECT_GT(AccountCount(0), 0);
  EXPECT_EQ(m_accountLists, std::vector<CString>{"SIMS"}) << "the account list shown once connected";
  EXPECT_EQ(g_UserProfile.TradePID, CString("A123456789"));
  const std::vector<CString>& stocks = D::GetLoginAccounts(FALSE);
  EXPECT_NE(std::find(stocks.begin(), stocks.end(), CString("9A95-0012345")), stocks.end());
  EXPECT_EQ(m_log.Text().find(m_password), std::string::npos);
  // Connected: no second dialog.
  EXPECT_FALSE(m_mgr->DoConnect(TRUE, 0));
  // The logo's address is the service's web information block; the futures service has none.
  EXPECT_EQ(GetTradeLoginServices().webAddress("SIMS"), CString("http://broker.sim/SIMS/"));
  EXPECT_EQ(GetTradeLoginServices().webAddress("SIMF"), CString(""));
}

TEST_F(TradeLoginBrokerTest, AWrongPasswordIsToldAndTheDialogStays) {
  std::string logBox;
  EXPECT_FALSE(LoginByHand("wrong-password", &logBox));
  EXPECT_EQ(m_mgr->TradeConnState(0), 0);
  ASSERT_FALSE(m_shown.empty());
  const CString refusal = m_mgr->GetLastErrorMsg();
  EXPECT_FALSE(refusal.IsEmpty());
  EXPECT_EQ(m_shown.back(), refusal);
  EXPECT_NE(logBox.find(std::string(refusal)), std::string::npos) << logBox;
  EXPECT_EQ(m_log.Text().find("wrong-password"), std::string::npos);
}

// A second try in the same dialog starts without the first one's error text.
TEST_F(TradeLoginBrokerTest, ASecondTryStartsWithoutTheFirstOnesError) {
  std::vector<CString> errorsAtSend;
  TradeLoginServices s = GetTradeLoginServices();
  auto send = s.handleConn;
  s.handleConn = [&, send](int nIndex, CWnd* pDlg) {
    errorsAtSend.push_back(m_mgr->GetLastErrorMsg());
    return send(nIndex, pDlg);
  };
  SetTradeLoginServices(s);
  dlgtest::Driver d({[&](HWND h) {
    dlgtest::Type(h, D::kIdLoginId, "A123456789");
    dlgtest::Type(h, D::kIdPassword, "wrong-password");
    dlgtest::Ok(h);
    EXPECT_FALSE(m_mgr->GetLastErrorMsg().IsEmpty()) << "the refusal is kept";
    dlgtest::Type(h, D::kIdPassword, m_password.c_str());
    dlgtest::Ok(h);
  }});
  EXPECT_TRUE(m_mgr->DoConnect(TRUE, 0));
  EXPECT_FALSE(d.TimedOut());
  EXPECT_EQ(errorsAtSend, std::vector<CString>({"", ""}));
}

TEST_F(TradeLoginBrokerTest, AFurtherUserIdLogsInAndOutThroughTheList) {
  ASSERT_TRUE(LoginByHand(m_password));
  CUserIDStore* store = Store();
  ASSERT_NE(store, nullptr);
  std::string added, afterLogout;
  CUserIDListDlg dlg(NULL, store);
  dlgtest::Driver d({[&](HWND h) {
    dlgtest::Type(h, L::kIdUser, "a123456789a");
    dlgtest::Type(h, L::kIdPassword, m_furtherPassword.c_str());
    dlgtest::Click(h, L::kIdAdd);
    added = dlgtest::Rows(h, L::kIdList) ? dlgtest::Row(h, L::kIdList, 0) : "";
    dlgtest::Click(h, L::kIdLogout);
    afterLogout = dlgtest::Rows(h, L::kIdList) ? dlgtest::Row(h, L::kIdList, 0) : "";
    dlgtest::Click(h, L::kIdClose);
  }});
  dlg.DoModal();
  EXPECT_FALSE(d.TimedOut());
  EXPECT_EQ(added, "A123456789A (已登入)");
  EXPECT_EQ(afterLogout, "A123456789A (未登入)");
  EXPECT_FALSE(store->IsEntryLoggedIn("A123456789A"));
  EXPECT_TRUE(store->IsEntryLoggedIn(store->GetMainUID())) << "the service's own login stays";
  EXPECT_EQ(m_log.Text().find(m_furtherPassword), std::string::npos);
}

// The account settings' further user id logs in without a dialog: the
// service's record, or null with the reason kept.
TEST_F(TradeLoginBrokerTest, LoginFurtherUIDAnswersTheServiceOrNullWithTheReason) {
  ASSERT_TRUE(LoginByHand(m_password));
  struct Case {
    const char* name;
    const char* tsid;
    std::string password;
    bool in;
  };
  const Case cases[] = {
      {"unknown service", "NOSUCH", m_furtherPassword, false},
      {"wrong password", "SIMS", m_furtherPassword + "x", false},
      {"logged in", "SIMS", m_furtherPassword, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTradeSvcSorrel2* got = m_mgr->LoginFurtherUID(c.tsid, "A123456789A", c.password.c_str(), nullptr);
    if (c.in) {
      EXPECT_EQ(got, m_mgr->GetTradeServiceByName("SIMS"));
      EXPECT_TRUE(Store()->IsEntryLoggedIn("A123456789A"));
    } else {
      EXPECT_EQ(got, nullptr);
      EXPECT_FALSE(m_mgr->GetLastErrorMsg().IsEmpty());
      EXPECT_FALSE(Store()->IsEntryLoggedIn("A123456789A"));
    }
  }
  EXPECT_EQ(m_log.Text().find(m_furtherPassword), std::string::npos);
}

}  // namespace
