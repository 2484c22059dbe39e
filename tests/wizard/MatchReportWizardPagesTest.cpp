// The match report pane's wizard pages over the order-routing library's
// hooks: the display page's radios and display types; the account page
// listing only the accounts the pane may show and taking a verified one,
// which Finish stores under the routing login.
#include <OrloProxy.h>

#include <cstring>

#include "LoginChannel.h"
#include "MatchReportModeData.h"
#include "MatchReportPaneWnd.h"
#include "MatchReportWizardPages.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

// Replaces the login-channel and pane hooks with local lambdas, then drives the wizard's pages
// through their controls. Both hook sets are global to the tests, so SetUp copies them before
// overwriting them and TearDown puts the copies back once the sheet messages are stopped. A
// verification goes from a button click through the verify hook into m_sent; its reply comes when
// the test fills m_answer and sends the notify message itself. What Finish stored is read from the
// pane's record after Run returns.
class MatchReportWizardPagesTest : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    // This copy has to come before the writes through h below, which change the same hook set in
    // place.
    m_savedLogin = CLoginChPanel::Hooks();
    LoginChHooks& h = CLoginChPanel::Hooks();
    h.loginInfo = [](CString& item, CString& branch) {
      item = "R001";
      branch = "BR01";
      return TRUE;
    };
    h.userId = [] { return CString("demo"); };
    // The request is copied because the test reads it after the call has returned. The handle uses
    // the size after the push, so the first request gets 100 + 1 = 101.
    h.verify = [this](const OrloParamVerify* p, LPARAM* ph) {
      m_sent.push_back(*p);
      *ph = 100 + static_cast<LPARAM>(m_sent.size());
      return TRUE;
    };
    // Both arguments are ignored and m_answer is handed out each time, so its result must be set
    // before the notify message is sent.
    h.answer = [this](int, LPARAM) -> const OrloVerifyAnswer* { return &m_answer; };
    h.release = [](LPARAM) {};
    m_savedPane = GetMatchReportPaneHooks();
    GetMatchReportPaneHooks().fnIsLogin = [] { return TRUE; };
    GetMatchReportPaneHooks().fnKindAllowed = [] { return TRUE; };
    GetMatchReportPaneHooks().fnIsMatchAccount = [](LPCSTR a) { return CString(a) != "0099999"; };
    m_sheet.Start();
  }
  void TearDown() override {
    m_sheet.Stop();
    GetMatchReportPaneHooks() = m_savedPane;
    CLoginChPanel::Hooks() = m_savedLogin;
    WizardFixture::TearDown();
  }
  static CMatchReportModeData* Of(CModeData* p) { return dynamic_cast<CMatchReportModeData*>(p); }
  // Writes the code at byte 11 of the answer; memcpy is used because an int at that offset need
  // not be aligned.
  void SetResult(int code) { std::memcpy(reinterpret_cast<char*>(&m_answer) + 11, &code, sizeof code); }

  LoginChHooks m_savedLogin;
  MatchReportPaneHooks m_savedPane;
  SheetMessages m_sheet;
  std::vector<OrloParamVerify> m_sent;
  OrloVerifyAnswer m_answer{};
};

TEST_F(MatchReportWizardPagesTest, DisplayAndVerifiedAccountsReachThePane) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CMatchReportModeData* def = Of(GetDefaultPaneRecord().GetModeDataOfKind(14));
  ASSERT_NE(def, nullptr);
  def->SetShowType(0);
  def->SetSpeed(2);
  // One account passes fnIsMatchAccount and the other does not, so the page should show one row
  // for these two.
  def->SetAccountList({"0054321", "0099999"});
  def->SetOwner("R001");
  Run(14, 0, {[&](HWND h) {
        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1245)) << "the display page";
        EXPECT_EQ(IsDlgButtonChecked(page, 1161), BST_CHECKED);
        EXPECT_FALSE(Enabled(page, 1242)) << "a list has no speed";
        EXPECT_EQ(IsDlgButtonChecked(page, 1182), BST_CHECKED) << "no stored types: both";
        EXPECT_EQ(IsDlgButtonChecked(page, 1183), BST_CHECKED);
        // CheckDlgButton changes the state without notifying the page, hence the click that
        // follows.
        CheckDlgButton(page, 1162, BST_CHECKED);
        dlgtest::Click(page, 1162);
        EXPECT_EQ(IsDlgButtonChecked(page, 1161), BST_UNCHECKED);
        EXPECT_TRUE(Enabled(page, 1242));
        // Rows count from 0 and row 2 is stored as speed 3, which differs from the default's 2, so
        // the final check proves the pick was taken.
        dlgtest::SelectRow(page, 1242, 2, true);
        CheckDlgButton(page, 1182, BST_UNCHECKED);
        dlgtest::Click(page, 1182);
        dlgtest::Click(h, ID_WIZNEXT);

        HWND accounts = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(accounts, 1202)) << "the account page";
        EXPECT_FALSE(Visible(h, ID_WIZNEXT)) << "the kind's last page";
        auto* p = dynamic_cast<CMatchReportWizardAccountPage*>(CWnd::FromHandlePermanent(accounts));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->GetList().GetItemCount(), 1) << "an account the pane may not show is left out";
        EXPECT_EQ(p->GetList().GetItemText(0, 0), "0054321");
        SetDlgItemTextA(accounts, 1121, "123");
        SetDlgItemTextA(accounts, 1122, "pw");
        dlgtest::Click(accounts, 1101);
        ASSERT_EQ(m_sent.size(), 1u);
        EXPECT_STREQ(m_sent[0].szAccount, "0000123");
        EXPECT_FALSE(Enabled(accounts, 1101)) << "one request at a time";
        // The result is set first because SendMessage runs the page's handler before it returns;
        // 101 is the handle the verify hook gave out.
        SetResult(ORLO_VERIFY_OK);
        SendMessageA(accounts, WM_ORLO_NOTIFY, ORLO_NOTIFY_READY, 101);
        EXPECT_TRUE(Enabled(accounts, 1101));
        EXPECT_EQ(p->GetList().GetItemCount(), 2);
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  CMatchReportModeData* b = Of(Record()->GetModeDataOfKind(14));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetShowType(), 1);
  EXPECT_EQ(b->GetSpeed(), 3);
  EXPECT_EQ(b->GetDisTypeList(), std::vector<UINT>{2});
  EXPECT_EQ(b->GetOwner(), "R001");
  // The verified account follows the one already listed, and 0099999 is absent although the
  // default record held it.
  EXPECT_EQ(b->GetAccountList("R001"), (std::vector<CString>{"0054321", "0000123"}));
  EXPECT_TRUE(m_sheet.ids.empty());
}

}  // namespace
