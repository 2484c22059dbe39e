// The trade manager on the simulated broker: its services, the connection
// states, logins of every kept kind and their refusals, re-logins, password
// changes, certificates, further user ids, trade notices to the registered
// windows, and the secrets that never reach the log.
#include <gtest/gtest.h>
#include <windows.h>

#include <DealMgr.h>
#include <MgrQuill.h>
#include <ResText.h>

#include <cstring>
#include <string>
#include <vector>

#include "QuillFixture.h"

namespace {

using namespace quilltest;

// Adds nothing to the fixture but a suite name of its own. GoogleTest builds a new fixture object
// for each test, while static state such as CDealMgr's active service is not part of that object,
// so tests that depend on it set it themselves.
class MgrQuillTest : public QuillFixture {};

TEST_F(MgrQuillTest, StartsOneObjectAndStorePerServiceAndBuildsTheMenu) {
  ASSERT_EQ(m_mgr->GetTradeServiceCount(), 4);
  EXPECT_EQ(m_mgr->GetTradeServiceName(0), "SIMS");
  EXPECT_EQ(m_mgr->GetTradeServiceName(1), "SIMF");
  EXPECT_EQ(m_mgr->GetTradeServiceName(2), "SIMH");
  EXPECT_EQ(m_mgr->GetTradeServiceName(3), "SIMW") << "the securities accounts' web channel";
  // Index 4 is one past the last of the four services. The lookup answers with an empty name
  // there, so a caller can walk the names without knowing the count.
  EXPECT_EQ(m_mgr->GetTradeServiceName(4), "");
  EXPECT_EQ(m_mgr->FindTradeService("SIMF"), 1);
  EXPECT_EQ(m_mgr->FindTradeService("NOPE"), -1);
  EXPECT_EQ(m_mgr->GetTSObject(-1), nullptr);
  // Out of range, and a service whose object is not got yet: 0, nothing logged.
  EXPECT_EQ(m_mgr->TradeConnState(7), 0);
  EXPECT_EQ(m_mgr->TradeConnState(0), 0);
  ASSERT_NE(Store("SIMS"), nullptr);
  ASSERT_NE(Store("SIMF"), nullptr);
  EXPECT_FALSE(Store("SIMS")->GetName().IsEmpty());
  EXPECT_GE(KorrGetTSCount(), 4);

  CMenu menu;
  ASSERT_TRUE(menu.CreateMenu());
  ASSERT_TRUE(m_mgr->BuildTradeMenu(&menu));
  // The menu has one entry per service in service order, so position 1 below is the submenu of
  // SIMF, the service at index 1.
  ASSERT_EQ(menu.GetMenuItemCount(), 4);
  CMenu* second = menu.GetSubMenu(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetMenuItemID(0), 1951u);
  EXPECT_EQ(second->GetMenuItemID(1), 1976u);
  // The disconnect command id kept in the service must be the one its menu item carries. A chosen
  // command that matches no service's stored id could not be traced back to it.
  EXPECT_EQ(m_mgr->GetTradeService(1)->m_nCmdDisconnect, 1976u);
  EXPECT_EQ(m_log.Count("GetState fail"), 0);
}

TEST_F(MgrQuillTest, ConnectionStatesWithAndWithoutForce) {
  // No login runs in this test, so the service's object is got here by hand. The loop calls
  // SetConnState on GetTSObject(0) without a null check and depends on this line.
  ASSERT_TRUE(m_mgr->GetTradeService(0)->InitTSObject(m_mgr.get(), 1));
  // The two counts tell the effects of a state change apart. A real change gives one notice, an
  // unforced repeat gives nothing, and force makes a repeat count as a change. The account list
  // goes with state 2 alone and is left out for a test account, so the last row expects 0 lists
  // but still 1 notice.
  struct Case {
    const char* name;
    int from, to;
    BOOL force;
    int test;  // the profile's test-account flag
    int lists, notices;
  } cases[] = {
      {"0 to 2", 0, 2, FALSE, 0, 1, 1},
      {"2 again", 2, 2, FALSE, 0, 0, 0},
      {"2 again forced", 2, 2, TRUE, 0, 1, 1},
      {"0 again", 0, 0, FALSE, 0, 0, 0},
      {"2 to 0", 2, 0, FALSE, 0, 0, 1},
      {"0 to 2, a test account", 0, 2, FALSE, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // Puts the starting state straight into the object, bypassing the manager. The recorders are
    // cleared after this and before the call under test, so they hold just what SetTradeConnState
    // causes.
    m_mgr->GetTSObject(0)->SetConnState(c.from);
    g_UserProfile.m_nTestAccount = c.test;
    m_accountLists.clear();
    m_notices.clear();
    m_mgr->SetTradeConnState(0, c.to, c.force);
    EXPECT_EQ(m_mgr->TradeConnState(0), c.to) << c.name;
    EXPECT_EQ(static_cast<int>(m_accountLists.size()), c.lists) << c.name;
    ASSERT_EQ(static_cast<int>(m_notices.size()), c.notices) << c.name;
    if (c.notices) {
      EXPECT_EQ(m_notices[0], std::make_pair(c.to, CString("SIMS"))) << c.name;
    }
  }
  m_mgr->SetTradeConnState(9, 2, TRUE);  // out of range: nothing
  // The loop clears the notices at the start of a row and not at its end, so the one notice of the
  // last row is still here. A size of 1 therefore means that the call for index 9 added none.
  EXPECT_EQ(m_notices.size(), 1u);
}

TEST_F(MgrQuillTest, SilentLoginsOfEveryKindAndTheirRefusals) {
  // A row picks the login method, the id that goes with it and the service index. Methods 1, 2, 4
  // and 8 each read another id field of the profile, and the futures row runs on service 1 instead
  // of 0.
  struct Case {
    const char* name;
    int method;
    const char* id;
    const char* branch;
    int index;
    bool wrongPassword, futuresPassword;
    BOOL ok;
    int code;  // the login code kept
    bool test;
  } cases[] = {
      {"personal id", 1, "A123456789", "", 0, false, false, TRUE, 0, false},
      {"securities account", 2, "0012345", "9A95", 0, false, false, TRUE, 0, false},
      {"futures account with its own password", 4, "7654321", "F021000", 1, true, true, TRUE, 0, false},
      {"general id", 8, "demo", "", 0, false, false, TRUE, 0, false},
      {"test login", 1, "TEST000001", "", 0, false, false, TRUE, 0, true},
      {"wrong password", 1, "A123456789", "", 0, true, false, FALSE, QUILL_LOGIN_BADPWD, false},
      {"update first", 1, "OLD0000001", "", 0, false, false, FALSE, QUILL_LOGIN_UPDATE, false},
  };
  for (const Case& c : cases) {
    g_UserProfile.TradeMethod = c.method;
    // All four ids are emptied first and then just the one of the row's method is filled. A login
    // that read the wrong field would find it empty and fail, instead of passing on an id left by
    // an earlier row.
    g_UserProfile.TradePID = g_UserProfile.TradeIVACNO = g_UserProfile.TradeFOID = g_UserProfile.TradeGenID = "";
    (c.method == 1 ? g_UserProfile.TradePID
                   : c.method == 2 ? g_UserProfile.TradeIVACNO
                                   : c.method == 4 ? g_UserProfile.TradeFOID : g_UserProfile.TradeGenID) = c.id;
    g_UserProfile.TradeBID = c.branch;
    // Set again for every row because the logout that ends a successful row empties the profile's
    // trade password. Without this the following row would log in with an empty one.
    g_UserProfile.TradePassword(c.wrongPassword ? "not-the-password" : m_password.c_str());
    // The two passwords are crossed on purpose. The futures row has a wrong trade password and the
    // right futures password, so it succeeds only if method 4 uses the latter. The other
    // successful rows have a wrong futures password, which must not matter to them.
    g_UserProfile.TradeFutOptPass(c.futuresPassword ? m_password.c_str() : "not-the-password");
    m_accountLists.clear();
    m_updates.clear();
    // Cleared before the login, so a value of 1 afterwards was set by this login and not by the
    // test account of an earlier row.
    g_UserProfile.m_nTestAccount = 0;
    const BOOL ok = SilentLogin(c.index);
    EXPECT_EQ(ok, c.ok) << c.name << ": " << (LPCSTR)m_mgr->GetLastErrorMsg();
    EXPECT_EQ(m_mgr->GetLoginCode(), c.code) << c.name;
    // The connection state must agree with the return value in both directions: a successful login
    // ends in state 2, and a refused one must not leave the service there.
    EXPECT_EQ(m_mgr->TradeConnState(c.index) == 2, ok == TRUE) << c.name;
    EXPECT_EQ(g_UserProfile.m_nTestAccount, c.test ? 1 : 0) << c.name;
    if (ok) {
      // A test login connects like the others but brings no accounts, so it refreshes no account
      // list and the count checked next is 0 for it.
      EXPECT_EQ(m_accountLists.size(), c.test ? 0u : 1u) << c.name << ": the account list, not for a test account";
      EXPECT_EQ(AccountCount(c.index) > 0, !c.test) << c.name;
      EXPECT_TRUE(m_mgr->GetTradeService(c.index)->IsProcTradeData()) << c.name;
      EXPECT_TRUE(m_mgr->DisconnectTradeService(c.index, TRUE)) << c.name;
      // Several rows use service 0. Clearing the mark here keeps the next row's IsProcTradeData
      // check from passing on a value left by this one.
      m_mgr->SetProcTradeData(c.index, FALSE);
    } else {
      EXPECT_FALSE(m_mgr->GetLastErrorMsg().IsEmpty()) << c.name;
    }
    EXPECT_EQ(m_updates.size(), c.code == QUILL_LOGIN_UPDATE ? 1u : 0u) << c.name;
    if (c.code == QUILL_LOGIN_UPDATE && !m_updates.empty()) {
      EXPECT_EQ(m_updates[0], "http://update.sim/peloWend") << c.name;
    }
  }
  // A kind the profile cannot have fails with a text and sends nothing.
  g_UserProfile.TradeMethod = 3;
  // The log already holds the proxy lines of the rows above, so the count is taken now and
  // compared after the call. An equal count shows that the login ended before anything reached the
  // proxy.
  const int logins = m_log.Count("QuillProxy2: ");
  EXPECT_FALSE(SilentLogin(0));
  EXPECT_FALSE(m_mgr->GetLastErrorMsg().IsEmpty());
  EXPECT_EQ(m_log.Count("QuillProxy2: "), logins);
}

TEST_F(MgrQuillTest, ALoginKeepsAccountsUserIdsAndCertificates) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  EXPECT_EQ(m_mgr->GetTradeUID(0), "A123456789");
  ITSObject* obj = m_mgr->GetTSObject(0);
  ASSERT_GT(obj->GetAccountCount(), 0);
  QUILLP_ACCINFO acc{};
  ASSERT_TRUE(obj->GetAccount(0, &acc));
  EXPECT_STREQ(acc.password, m_password.c_str()) << "the kept trade password goes into the records";
  EXPECT_STREQ(obj->GetUserID(), "A123456789");
  CUserIDStore* store = Store();
  EXPECT_EQ(store->GetMainUID(), "A123456789");
  EXPECT_EQ(store->GetSelectedUID(), "A123456789");
  EXPECT_TRUE(store->IsEntryLoggedIn("A123456789"));
  EXPECT_TRUE(store->IsMultiUIDMarked());
  CUserIDEntry* entry = store->FindEntry("A123456789");
  ASSERT_NE(entry, nullptr);
  // The login's accounts are held twice, in the proxy object and in the user id's entry of the
  // store. Both must have the same number, since later steps change the two copies separately.
  EXPECT_EQ(entry->GetAccountCount(), obj->GetAccountCount());
  EXPECT_FALSE(entry->GetAuthKey().IsEmpty());
  QUILLP_CERT_INFO cert{};
  EXPECT_TRUE(obj->GetCertInfo(1, &cert)) << "the login's certificate of kind 1";
  EXPECT_NE(entry->FindCert(1), nullptr);
  EXPECT_EQ(entry->GetLoginKind(), 1);
  EXPECT_NE(store->GetFlag(), 0) << "the primary user id is taken";
  EXPECT_GT(m_mgr->GetAccTDate("SIMS", acc.keyText), 20000000);
  // The log names the accounts and certificates without their keys.
  EXPECT_EQ(m_log.Count("[Account] UserID:A123456789"), obj->GetAccountCount());
  EXPECT_GE(m_log.Count("[CA] Type:1"), 1);
  const std::string log = m_log.Text();
  // The search compares a position with npos, so a failure prints a number and does not put the
  // password itself into the test output.
  EXPECT_EQ(log.find(m_password), std::string::npos);
  EXPECT_EQ(log.find((LPCSTR)entry->GetAuthKey()), std::string::npos);
  // A second login's records replace the first's: none is kept twice.
  const int records = entry->GetLoginRecordCount();
  // With no records at all, the comparison after the second login would be 0 against 0 and prove
  // nothing about replacement.
  ASSERT_GT(records, 0);
  // There is no logout before this second login, so the records of the first one are still in
  // place. The entry pointer is used again afterwards, which relies on the store reusing the entry
  // of a known user id and not making a new one.
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  EXPECT_EQ(entry->GetLoginRecordCount(), records);
  EXPECT_EQ(store->GetEntryCount(), 1);
}

// A trade logout leaves no copy of the trade password: not the profile's, not
// the proxy's account records, not the user id store's.
TEST_F(MgrQuillTest, ATradeLogoutWipesTheTradePassword) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  ITSObject* obj = m_mgr->GetTSObject(0);
  ASSERT_GT(obj->GetAccountCount(), 0);
  CUserIDEntry* entry = Store()->FindEntry("A123456789");
  ASSERT_NE(entry, nullptr);
  ASSERT_GT(entry->GetAccountCount(), 0);
  // Shows that the store really held the password before the logout. Without this, the empty
  // strings found later could simply mean that it was never copied there.
  ASSERT_STREQ(entry->GetAccount(0)->password, m_password.c_str());

  ASSERT_TRUE(m_mgr->DisconnectTradeService(0, TRUE));
  EXPECT_TRUE(g_UserProfile.TradePassword().IsEmpty());
  for (int i = 0; i < obj->GetAccountCount(); i++) {
    QUILLP_ACCINFO acc{};
    ASSERT_TRUE(obj->GetAccount(i, &acc));
    EXPECT_STREQ(acc.password, "") << i;
  }
  for (int i = 0; i < entry->GetAccountCount(); i++) EXPECT_STREQ(entry->GetAccount(i)->password, "") << i;
  EXPECT_STREQ(obj->GetUserID(), "A123456789") << "the user id stays for the next login";
}

// The service that connects becomes the active one; when it goes, another connected one or none.
TEST_F(MgrQuillTest, TheConnectedServiceIsTheActiveOne) {
  // The active service is static and can outlive a test, so it is emptied first. SIMS can then
  // come only from the login that follows.
  CDealMgr::SetActServiceTSID("");
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), "SIMS");
  EXPECT_TRUE(CDealMgr::IsTradeSimType(0)) << "the broker's services are simulated ones";
  // Drops the state directly, without a logout, to show that the state change itself picks the
  // next active service. With none connected the id becomes empty, and IsTradeSimType then has no
  // service to judge by and answers false.
  m_mgr->SetTradeConnState(0, 0, FALSE);
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), "") << "no other service is connected";
  EXPECT_FALSE(CDealMgr::IsTradeSimType(0));
}

// The refresh after a login names the service that logged in: while
// 模擬網路下單's login runs, 模擬證券 (logged in before) is still the active one.
TEST_F(MgrQuillTest, TheRefreshAfterALoginNamesTheServiceLoggedIn) {
  std::vector<std::string> refreshed;
  CString active;
  // Takes a copy of the current services, replaces one hook and sets the whole back. Starting from
  // an empty structure instead would drop the hooks that the fixture installed.
  MgrQuillServices s = CMgrQuill::GetServices();
  s.refreshAfterLogin = [&](LPCSTR lpszTSID) {
    refreshed.push_back(lpszTSID ? lpszTSID : "");
    // Read inside the hook because the question is which service is active during the refresh.
    // Read after the login, it could already have changed. The second login overwrites the value
    // of the first, so the check below sees the one from SIMW's login.
    active = CDealMgr::GetActServiceTSID();
  };
  CMgrQuill::SetServices(s);
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  const int web = m_mgr->FindTradeService("SIMW");
  ASSERT_GE(web, 0);
  ASSERT_TRUE(SilentLogin(web)) << (LPCSTR)m_mgr->GetLastErrorMsg();
  EXPECT_EQ(refreshed, (std::vector<std::string>{"SIMS", "SIMW"}));
  EXPECT_EQ(active, "SIMS");
  CDealMgr::SetActServiceTSID("");
}

// The sign check of the login's certificate: signed by the certificate
// plug-in (the program's signer), verified by the broker.
TEST_F(MgrQuillTest, SignCheckSignsThroughThePluginAndTheBrokerVerifies) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  ITSObject* obj = m_mgr->GetTSObject(0);
  QUILLP_CERT_INFO cert{};
  ASSERT_TRUE(obj->GetCertInfo(1, &cert));
  ASSERT_TRUE(cert.signString[0]) << "the broker asks for a signature";
  // Without the sign hook the check cannot produce a signature, so it returns false with a text of
  // its own before the broker has anything to verify.
  EXPECT_FALSE(m_mgr->SignCheck(obj, &cert)) << "no signer";
  EXPECT_EQ(m_mgr->GetLastErrorMsg(), LoadText(37214));

  MgrQuillServices s = CMgrQuill::GetServices();
  s.sign = SignWithCAPlugin;
  CMgrQuill::SetServices(s);
  EXPECT_TRUE(m_mgr->SignCheck(obj, &cert)) << (LPCSTR)m_mgr->GetLastErrorMsg();
  // The failed check above left its text as the last error. An empty text here also proves that a
  // successful check clears the old one.
  EXPECT_EQ(m_mgr->GetLastErrorMsg(), "") << "verified: the broker tells nothing";

  // The broker's refusal is its answer's status: the check went through and keeps its text.
  QUILLP_CERT_INFO other = cert;
  // Only the text to be signed differs from the certificate that just passed, so the refusal can
  // have no other cause. The call still returns TRUE: a caller has to look at the last error text
  // as well to learn that the broker refused.
  std::strcpy(other.signString, "not the broker's text");
  EXPECT_TRUE(m_mgr->SignCheck(obj, &other));
  EXPECT_FALSE(m_mgr->GetLastErrorMsg().IsEmpty()) << "a signature of another text is refused";
}

// The trade logout's question names the service and asks about its connection:
// the same text serves the data login's logout, so it names no service itself.
TEST_F(MgrQuillTest, TheTradeLogoutAsksAboutTheServicesConnection) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  CString asked;
  MgrQuillServices s = CMgrQuill::GetServices();
  // Replaces the box with one that keeps the question and answers No. The refusal therefore also
  // shows that the answer is obeyed, and the state checked at the end must still be 2.
  s.messageBox = [&asked](CWnd*, LPCSTR lpszText, UINT) {
    asked = lpszText;
    return IDNO;
  };
  CMgrQuill::SetServices(s);
  EXPECT_FALSE(m_mgr->DisconnectTradeService(0, FALSE)) << "No keeps the login";
  const CString name = m_mgr->GetTradeService(0)->GetDispName();
  // The text must start with the display name followed by a line break. One character more than
  // the name's length is compared, so a longer name that merely begins the same way does not pass.
  EXPECT_EQ(asked.Left(name.GetLength() + 1), name + "\n");
  EXPECT_EQ(asked.Find("資料服務"), -1) << (LPCSTR)asked;
  EXPECT_EQ(m_mgr->TradeConnState(0), 2);
}

// The login needs the user's certificate: without a key from the broker, or
// with one the plug-in cannot use, the user is told and no login goes out.
TEST_F(MgrQuillTest, TheLoginFailsWithoutAUsableCertificate) {
  const CString notice = LoadText(38235) + ":\n\n" + LoadText(38242);
  // Counts requests and successes together from the log. The log grows through the whole test, so
  // the sum has a meaning only as a difference between two moments, which is why each row takes it
  // again.
  auto loginsSent = [this] {
    return m_log.Count("QuillProxy2: login of") + m_log.Count(" logged in to ");
  };
  zephtest::TempDir noPlugins;
  struct Case {
    const char* name;
    const char* id;
    const char* libraryDir;
  } cases[] = {
      {"the broker has no certificate of the user", "BENCH00001", ZEPH_TEST_INSTALL_DIR},
      {"the plug-in of the class id cannot be had", "A123456789", noPlugins.path().c_str()},
  };
  for (const Case& c : cases) {
    g_UserProfile.TradePID = c.id;
    // The library directory is a setting of the simulator and not of the manager, so it stays as
    // the last row left it. Each row sets its own, and the successful login after the loop needs
    // the install directory put back.
    QuillSimSetLibraryDir(c.libraryDir);
    m_boxes.clear();
    const int sent = loginsSent();
    EXPECT_FALSE(SilentLogin()) << c.name;
    ASSERT_EQ(m_boxes.size(), 1u) << c.name;
    EXPECT_EQ(m_boxes[0], notice) << c.name;
    EXPECT_FALSE(m_mgr->GetLastErrorMsg().IsEmpty()) << c.name;
    // The box has already been shown once by the manager. This error value tells the login dialog
    // so, and any other failure value here would bring the user a second box for the same cause.
    EXPECT_EQ(m_mgr->GetLoginErr(), -1002) << c.name << ": told once, the login dialog shows no second box";
    EXPECT_EQ(loginsSent(), sent) << c.name << ": no login request";
    EXPECT_NE(m_mgr->TradeConnState(0), 2) << c.name;
    EXPECT_EQ(AccountCount(), 0) << c.name;
  }
  // The demo user's certificate is in the store: its login goes on, unasked.
  QuillSimSetLibraryDir(ZEPH_TEST_INSTALL_DIR);
  g_UserProfile.TradePID = "A123456789";
  m_boxes.clear();
  const int sent = loginsSent();
  EXPECT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(m_mgr->GetLoginErr(), 0) << "the earlier failure says nothing of this login";
  // One more than before, which also confirms that the counter does see a login. Otherwise the
  // unchanged counts in the loop would say nothing.
  EXPECT_EQ(loginsSent(), sent + 1);
  EXPECT_EQ(m_mgr->TradeConnState(0), 2);
}

TEST_F(MgrQuillTest, ReLoginKeepsTheUserIdAndRefusesAnother) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  const int accounts = AccountCount();
  const int starts = m_mgr->GetTradeService(0)->GetProcStartCount();
  m_accountLists.clear();
  // Runs while the service is still connected, so the state goes from 2 to 2. Without force that
  // would refresh nothing, as the connection state test shows.
  EXPECT_TRUE(m_mgr->ReLogin("SIMS", 0, nullptr, -1)) << (LPCSTR)m_mgr->GetLastErrorMsg();
  EXPECT_EQ(AccountCount(), accounts) << "the same accounts, none twice";
  EXPECT_EQ(m_accountLists.size(), 1u) << "state 2 forced: the account list again";
  EXPECT_EQ(m_mgr->GetTradeService(0)->GetProcStartCount(), starts + 1);
  // Index 0 is SIMS, so the pair contradicts itself. The call is refused rather than following one
  // of the two and logging in to a service the caller did not mean.
  EXPECT_FALSE(m_mgr->ReLogin("SIMF", 0, nullptr, -1)) << "the id and the index name one service";

  // Another trade user id: refused before any account is touched.
  g_UserProfile.TradePID = "TEST000001";
  m_boxes.clear();
  EXPECT_FALSE(m_mgr->ReLogin("SIMS", 0, nullptr, -1));
  EXPECT_EQ(m_mgr->GetLastErrorMsg(), LoadText(38971));
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0], LoadText(38971));
  EXPECT_EQ(AccountCount(), accounts);
  // The profile now names another user, but the service keeps the id it logged in with. The
  // refusal compares the two, so the kept id must not be overwritten before that comparison.
  EXPECT_EQ(m_mgr->GetTradeUID(0), "A123456789");
}

TEST_F(MgrQuillTest, PasswordChangeCasesAndTheNewPasswordWorks) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  const std::string fresh = RandomPassword();
  // A refused change: the kept old password is wrong; the request itself succeeded.
  g_UserProfile.TradePassword("not-the-password");
  // The change sends the profile's kept trade password as the old one, so spoiling the profile is
  // enough to have the broker refuse. The result must follow the broker's answer and not just the
  // delivery of the request.
  EXPECT_FALSE(m_mgr->ChangePwd(0, fresh.c_str(), nullptr, 0, nullptr));
  EXPECT_FALSE(m_mgr->GetLastErrorMsg().IsEmpty());
  EXPECT_FALSE(m_mgr->ChangePwd(5, fresh.c_str(), nullptr, 0, nullptr)) << "no such service";
  EXPECT_FALSE(m_mgr->GetLastErrorMsg().IsEmpty());

  g_UserProfile.TradePassword(m_password.c_str());
  // Branch and account number together form the account key, here 9A95-0012345. The loop below
  // looks for that key in the proxy's records, and the store's copy is checked after it.
  ASSERT_TRUE(m_mgr->ChangePwd(0, fresh.c_str(), "9A95", 1, "0012345")) << (LPCSTR)m_mgr->GetLastErrorMsg();
  ITSObject* obj = m_mgr->GetTSObject(0);
  bool updated = false;
  for (int i = 0; i < obj->GetAccountCount(); i++) {
    QUILLP_ACCINFO acc{};
    obj->GetAccount(i, &acc);
    // The records of other accounts leave the flag alone. It becomes true only if the account of
    // the key is found and carries the new password, so a missing account fails the test too.
    if (std::string(acc.keyText) == "9A95-0012345") updated = fresh == acc.password;
  }
  EXPECT_TRUE(updated) << "the account of the key takes the new password";
  EXPECT_STREQ(Store()->FindEntry("A123456789")->FindAccount("9A95-0012345")->password, fresh.c_str());

  // The broker took it: a re-login with the new password succeeds, the old one no more.
  g_UserProfile.TradePassword(fresh.c_str());
  EXPECT_TRUE(m_mgr->ReLogin("SIMS", 0, nullptr, -1)) << (LPCSTR)m_mgr->GetLastErrorMsg();
  g_UserProfile.TradePassword(m_password.c_str());
  EXPECT_FALSE(m_mgr->ReLogin("SIMS", 0, nullptr, -1));
  // Taken at the very end, so the text covers the refused change, the successful one and both
  // re-logins.
  const std::string log = m_log.Text();
  EXPECT_EQ(log.find(fresh), std::string::npos);
  EXPECT_EQ(log.find(m_password), std::string::npos);
}

TEST_F(MgrQuillTest, FurtherUserIdAsksUntilItLogsInOrIsCancelled) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  const int accounts = AccountCount();
  // The prompt is shown once for each answer and once more for a cancel when the answers run out.
  // Two wrong passwords thus give 3 prompts but 2 boxes, as cancelling is no error. A right
  // password ends the loop, so wrong then right gives 2 prompts and 1 box.
  struct Case {
    const char* name;
    std::vector<std::string> answers;  // the prompt's passwords, then cancelled
    BOOL ok;
    size_t prompts, boxes;
  } cases[] = {
      {"cancelled at once", {}, FALSE, 1, 0},
      {"wrong, then right", {"wrong-one", "@further"}, TRUE, 2, 1},
      {"wrong twice, then cancelled", {"wrong-one", "wrong-two"}, FALSE, 3, 2},
  };
  for (const Case& c : cases) {
    m_promptAnswers.clear();
    // The right password is known only at run time, so the table holds the marker @further and the
    // real value is put in here.
    for (const std::string& a : c.answers) m_promptAnswers.push_back(a == "@further" ? m_furtherPassword : a);
    m_prompts.clear();
    m_boxes.clear();
    EXPECT_EQ(m_mgr->ConnectUID("SIMS", "A123456789A", nullptr, TRUE, nullptr), c.ok) << c.name;
    EXPECT_EQ(m_prompts.size(), c.prompts) << c.name;
    EXPECT_EQ(m_boxes.size(), c.boxes) << c.name << ": each failure shows the error";
    EXPECT_EQ(Store()->IsEntryLoggedIn("A123456789A") != 0, c.ok == TRUE) << c.name;
    // A successful row logs the further user id out again, so that every row ends logged out and
    // the next one starts from the same state.
    if (c.ok) {
      EXPECT_TRUE(m_mgr->ConnectUID("SIMS", "A123456789A", nullptr, FALSE, nullptr)) << c.name;
    }
    EXPECT_FALSE(Store()->IsEntryLoggedIn("A123456789A")) << c.name;
  }
  EXPECT_TRUE(m_mgr->ConnectUID("SIMS", "A123456789A", m_furtherPassword.c_str(), TRUE, nullptr));
  EXPECT_EQ(AccountCount(), accounts) << "a further user id's accounts stay in its store";
  CUserIDEntry* further = Store()->FindEntry("A123456789A");
  ASSERT_NE(further, nullptr);
  EXPECT_GT(further->GetAccountCount(), 0);

  m_accountLists.clear();
  // Selecting the further user id moves its accounts into the service. The account count now
  // equals that user's, whereas after the login alone it had stayed at the main user's.
  EXPECT_TRUE(m_mgr->ShowUIDAccounts("SIMS", "A123456789A"));
  EXPECT_EQ(m_accountLists.size(), 1u);
  EXPECT_EQ(Store()->GetSelectedUID(), "A123456789A");
  EXPECT_EQ(AccountCount(), further->GetAccountCount());
  EXPECT_TRUE(m_mgr->GetTradeService(0)->IsProcTradeData());
  EXPECT_FALSE(m_mgr->ShowUIDAccounts("SIMS", "NOBODY"));
  EXPECT_EQ(m_log.Text().find(m_furtherPassword), std::string::npos);
}

TEST_F(MgrQuillTest, CertificateSetUpOncePerKindAndStatusTexts) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  // ShowCAStatus takes just a certificate kind and looks it up in the active service, so this
  // service has to be named first. The static value is emptied again at the end of the test.
  CDealMgr::SetActServiceTSID("SIMS");
  ITSObject* obj = m_mgr->GetTSObject(0);
  // Every account of kind 1 shares the certificate of kind 1: one sign check.
  int kind1 = 0;
  for (int i = 0; i < obj->GetAccountCount(); i++) {
    QUILLP_ACCINFO acc{};
    obj->GetAccount(i, &acc);
    // The comparison adds 1 or 0. At least two matches are needed, because with a single account
    // one sign check would be expected with or without sharing.
    kind1 += acc.nCertKind == 1;
  }
  ASSERT_GE(kind1, 2) << "the case needs two accounts of one certificate kind";
  m_signChecks.clear();
  EXPECT_EQ(m_mgr->SetupCA(0), 1);
  // Lets posted messages run before the recorded checks are read.
  zephtest::PumpMessages();
  EXPECT_EQ(m_signChecks, std::vector<int>{0});

  // The certificate status of the active service: the number before "_".
  struct Case {
    const char* status;
    UINT text;  // 0: nothing shown
  } cases[] = {{"20_a", 38237}, {"30_b", 38238}, {"31_c", 38239}, {"99_d", 38240}, {"32_e", 0}, {"no-number", 0}};
  // The number before the underscore chooses the text. 20, 30, 31 and 99 each have their own,
  // while 32 and a status without a number show no box. The call returns TRUE in those cases too,
  // so its result does not tell whether something was shown.
  for (const Case& c : cases) {
    QUILLP_CERT_INFO cert{};
    cert.nKind = 3;
    std::strcpy(cert.status, c.status);
    obj->SetCertInfo(3, &cert);  // no class id: no plug-in is asked
    m_boxes.clear();
    EXPECT_TRUE(m_mgr->ShowCAStatus(3)) << c.status;
    ASSERT_EQ(m_boxes.size(), c.text ? 1u : 0u) << c.status;
    if (c.text) {
      EXPECT_NE(m_boxes[0].Find(LoadText(c.text)), -1) << c.status;
      EXPECT_EQ(m_boxes[0].Find(LoadText(37499)), 0) << c.status << ": the kind's label first";
    }
  }
  EXPECT_FALSE(m_mgr->ShowCANotice("x", 0));
  EXPECT_FALSE(m_mgr->ShowCANotice("x", 4));
  EXPECT_FALSE(m_mgr->StoreCertificateId(7001, "id"));
  CDealMgr::SetActServiceTSID("");
}

TEST_F(MgrQuillTest, NoticesReachEachRegisteredWindowOnce) {
  NoticeWnd a, b, gone;
  ASSERT_TRUE(a.Make() && b.Make() && gone.Make());
  m_mgr->RegisterNotifyWnd(WM_TRADE_NOTIFY, a.m_hWnd);
  m_mgr->RegisterNotifyWnd(WM_TRADE_NOTIFY, a.m_hWnd);
  m_mgr->RegisterNotifyWnd(WM_TRADE_NOTIFY, gone.m_hWnd);
  m_mgr->RegisterNotifyWnd(WM_TRADE_NOTIFY + 1, b.m_hWnd);  // only 1174 registers
  // Four registrations leave two windows: the second one of a is a duplicate, and b asked for
  // another message.
  EXPECT_EQ(m_mgr->GetNotifyWndCount(), 2);
  gone.DestroyWindow();

  // The login's notice, taken off the queue: a kind that differs from wParam is dropped.
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  MSG msg{};
  // Takes the login's own notice out of the queue, so the manager never handles it in its genuine
  // form. Its lParam is then sent back with a wrong wParam. SendMessage returns after the handler
  // has run, so the result can be checked at once.
  ASSERT_TRUE(PeekMessage(&msg, m_mgr->m_hWnd, WM_TRADE_NOTIFY, WM_TRADE_NOTIFY, PM_REMOVE));
  m_mgr->SendMessage(WM_TRADE_NOTIFY, msg.wParam + 1, msg.lParam);
  EXPECT_TRUE(a.got.empty());
  // The next one reaches the window that is there, once.
  m_mgr->UnregisterNotifyWnd(WM_TRADE_NOTIFY, b.m_hWnd);  // never registered: nothing
  EXPECT_TRUE(m_mgr->ReLogin("SIMS", 0, nullptr, -1));
  zephtest::PumpMessages();
  ASSERT_EQ(a.got.size(), 1u);
  EXPECT_EQ(a.got[0], std::make_pair(static_cast<int>(QUILL_NOTIFY_LOGIN), std::string("SIMS")));
  EXPECT_TRUE(b.got.empty());
  m_mgr->UnregisterNotifyWnd(WM_TRADE_NOTIFY, a.m_hWnd);
  // What remains is the destroyed window, which never unregistered. Dead handles stay in the list,
  // so delivery has to cope with them, as it did in the re-login above.
  EXPECT_EQ(m_mgr->GetNotifyWndCount(), 1);
  a.DestroyWindow();
  b.DestroyWindow();
}

TEST_F(MgrQuillTest, UserLoginRunsTheDialogAndLogoutAsksFirst) {
  // Without the trade login dialog's hook: logged, taken as cancelled.
  EXPECT_FALSE(m_mgr->ConnectTradeService(0, TRUE, 0));
  EXPECT_EQ(m_log.Count("no trade login dialog"), 1);

  MgrQuillDialogs d = CMgrQuill::GetDialogs();
  int runs = 0;
  // Stands in for the dialog and does its part of the work: it logs in through HandleConn and sets
  // state 2 itself before returning IDOK. The comma expression keeps both steps in the success
  // branch, so a refused login returns IDCANCEL with the state untouched.
  d.tradeLogin = [&](CWnd*, int index, ITSConfig* config) -> INT_PTR {
    ++runs;
    EXPECT_NE(config, nullptr);
    return m_mgr->HandleConn(index, nullptr, 1) ? (m_mgr->SetTradeConnState(index, 2, FALSE), IDOK) : IDCANCEL;
  };
  CMgrQuill::SetDialogs(d);
  MgrQuillServices s = CMgrQuill::GetServices();
  bool loginOpen = true;
  s.isLoginDialogOpen = [&] { return loginOpen ? TRUE : FALSE; };
  CMgrQuill::SetServices(s);
  // The open dialog is checked before a new one is started, hence no run is counted. Two login
  // dialogs at once would work on the same profile.
  EXPECT_FALSE(m_mgr->ConnectTradeService(0, TRUE, 0)) << "another login dialog is open";
  EXPECT_EQ(runs, 0);
  loginOpen = false;

  g_UserProfile.TradePID = "OLD0000001";
  EXPECT_FALSE(m_mgr->ConnectTradeService(0, TRUE, 0));
  EXPECT_EQ(m_updates.size(), 1u) << "code 17: the forced update, once";
  g_UserProfile.TradePID = "A123456789";
  EXPECT_TRUE(m_mgr->ConnectTradeService(0, TRUE, 0)) << (LPCSTR)m_mgr->GetLastErrorMsg();
  // One run for the refused user and one for the good login. The attempt while another dialog was
  // open did not add to it.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(m_mgr->TradeConnState(0), 2);
  EXPECT_FALSE(m_mgr->ConnectTradeService(0, TRUE, 0)) << "already connected";

  // Log-out asks while connected: No keeps the login.
  m_answer = IDNO;
  EXPECT_FALSE(m_mgr->ConnectTradeService(0, FALSE, 0));
  EXPECT_EQ(m_mgr->TradeConnState(0), 2);
  m_answer = IDYES;
  EXPECT_TRUE(m_mgr->ConnectTradeService(0, FALSE, 0));
  EXPECT_EQ(m_mgr->TradeConnState(0), 0);
  EXPECT_EQ(AccountCount(), 0);
  EXPECT_FALSE(Store()->IsEntryLoggedIn("A123456789"));
  EXPECT_FALSE(m_mgr->GetTradeService(0)->IsProcTradeData());
}

TEST_F(MgrQuillTest, WebLoginPathAndExtraValues) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  QUILLP_ACCINFO first{};
  ASSERT_TRUE(m_mgr->GetTSObject(0)->GetAccount(0, &first));
  CString args;
  // Fills the resource text with the user id and the key of the first account. The result is what
  // the manager is expected to append to every path.
  args.Format(LoadText(47450), "A123456789", first.keyText);
  // The surrounding tag is removed and the scheme rewritten: https becomes ohttps/cappac and http
  // becomes ohttp/cappac, with the rest of the address kept. A value without the tag and with
  // another scheme passes through unchanged.
  struct Case {
    const char* value;
    CString expect;
  } cases[] = {
      {"<WebLoginPath>https://web.sim/login</WebLoginPath>", "ohttps/cappac://web.sim/login" + args},
      {"<WebLoginPath>http://web.sim/login</WebLoginPath>", "ohttp/cappac://web.sim/login" + args},
      {"ftp://web.sim/login", "ftp://web.sim/login" + args},
  };
  for (const Case& c : cases) {
    QuillSimSetConfigValue("SIMS", "WebLoginPath", c.value);
    CString path;
    EXPECT_TRUE(m_mgr->GetWebLoginPath(path)) << c.value;
    EXPECT_EQ(path, c.expect) << c.value;
  }
  CString value;
  EXPECT_TRUE(m_mgr->GetExtraXmlValue("MultiUID", value));
  EXPECT_EQ(value, "A123456789,A123456789A");
  EXPECT_FALSE(m_mgr->GetExtraXmlValue("NoSuchKey", value));
}

}  // namespace

namespace {

using namespace quilltest;

class MgrQuillReminderTest : public QuillFixture {};

TEST_F(MgrQuillReminderTest, ForcedChangeAndPasswordAlertReachTheUser) {
  MgrQuillDialogs d = CMgrQuill::GetDialogs();
  std::vector<CString> changes;
  std::string fresh = RandomPassword();
  // The new password goes back through the reference parameter. The manager reads it after IDOK,
  // so a dialog that returned IDOK without filling it would hand over an empty one.
  d.changePassword = [&](CWnd*, int, LPCSTR user, LPCSTR, CString& strNew) -> INT_PTR {
    changes.push_back(user);
    strNew = fresh.c_str();
    return IDOK;
  };
  // Captured by reference, so each row further down can choose how the alert ends without
  // installing the hooks again.
  INT_PTR alertEnd = IDCANCEL;
  int alerts = 0;
  d.passwordAlert = [&](CWnd*, const QUILLP_ACCINFO& acc) -> INT_PTR {
    ++alerts;
    EXPECT_EQ(acc.nPwdAlert, 1);
    return alertEnd;
  };
  CMgrQuill::SetDialogs(d);

  // Must change: the login goes on; the change comes through 1454 and the dialog.
  g_UserProfile.TradePID = "MUST000001";
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  EXPECT_EQ(alerts, 0);
  EXPECT_TRUE(m_mgr->CheckPwdChangeAccounts(0, FALSE, nullptr));
  EXPECT_TRUE(changes.empty()) << "posted, not run at once";
  zephtest::PumpMessages();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], "MUST000001");
  EXPECT_EQ(g_UserProfile.TradePassword(), fresh.c_str()) << "the dialog's new password is kept";
  // The next login starts from a disconnected service. This logout also empties the profile's
  // trade password, which is why the loop sets it again.
  m_mgr->DisconnectTradeService(0, TRUE);

  // A password alert: going on without a change fails the login with 59397.
  struct Case {
    INT_PTR end;
    BOOL ok;
    size_t changes;
  } cases[] = {{IDCANCEL, FALSE, 0}, {IDOK, TRUE, 1}};
  for (const Case& c : cases) {
    g_UserProfile.TradePID = "ALRT000001";
    g_UserProfile.TradePassword(m_password.c_str());
    changes.clear();
    alerts = 0;
    alertEnd = c.end;
    EXPECT_EQ(SilentLogin(), c.ok) << c.end;
    EXPECT_EQ(alerts, 1) << c.end;
    EXPECT_EQ(changes.size(), c.changes) << c.end;
    if (!c.ok) {
      EXPECT_EQ(m_mgr->GetLastErrorMsg(), LoadText(59397));
    }
    m_mgr->DisconnectTradeService(0, TRUE);
  }
  EXPECT_EQ(m_log.Text().find(fresh), std::string::npos);
}

}  // namespace
