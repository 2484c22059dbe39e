// The strategy store's addresses: the templates a URL setting gives, how
// each address is finished, which token answers are taken, and the user
// token the simulated store opens.
#include <gtest/gtest.h>
#include <windows.h>

#include <EncryptEngine.h>
#include <LoginState.h>
#include <LumoSymbolAlertData.h>
#include <MgrKorr.h>
#include <StockMgr.h>
#include <StrategyStore.h>
#include <UrlEncoder.h>
#include <simweb/StorePages.h>
#include <zwin/Path.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"

namespace {

// Tests how the strategy store's addresses are built from a setting text, how a token answer
// changes them, and how a user token opens under the shared seed. The fixture writes this seed to
// a settings file, installs the managers as process-wide pointers and builds a URL object on a
// store whose setting the test chooses. Tests of the token answer first call LoadUrls, then
// install a fetch function in place of the network, then call DoParserJson. TearDown takes the
// process-wide state back out.
const char kSeed[] = "6F0C2A9E-41B7-4D3A-8E55-0B9D7C1E2F48";

// A store whose URL setting and host the test sets.
class CFixedStore : public CStrategyStore {
 public:
  CString GetUrlSetting() const override { return m_strSetting; }
  CString m_strSetting;
};

// A query value as the store's web server hands it over.
std::string Decoded(LPCSTR lpszText) {
  // Decode hands back a buffer allocated with new[], or null; the text is copied before the buffer
  // is freed, and null becomes an empty string.
  char* plain = CUrlEncoder::Decode(lpszText);
  const std::string out = plain ? plain : "";
  delete[] plain;
  return out;
}

class StrategyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the encrypt engine is pointed at it.
    std::ofstream(m_dir.file("WebParam.ini")) << "[WebParam]\nStrategyStoreSeed=" << kSeed << "\n";
    CEncryptEngine::SetSettingsFile(zwin::ToWinPath(m_dir.file("WebParam.ini")).c_str());
    m_stock.SetUserFolderName("demo@sim");
    g_pStockMgr = &m_stock;
    SetServiceManagers(&m_korr, nullptr);
    m_store = std::make_shared<CFixedStore>();
    m_store->SetHost(" store.sim ");
    m_url = std::make_shared<CLumoStrategyStoreURL>(m_store);
  }
  // The managers installed here are fixture members, and a fetch function may hold references to a
  // test's locals, so leaving either in place would give the next test dangling pointers.
  void TearDown() override {
    CLumoStrategyStoreURL::SetFetch(nullptr);
    SetServiceManagers(nullptr, nullptr);
    g_pStockMgr = nullptr;
    CEncryptEngine::SetSettingsFile(nullptr);
    SetStrategyStoreHostText("");
  }
  // The token request answers the text given.
  void Answer(const std::string& text) {
    // The text is captured by value because the function stays installed after Answer returns.
    CLumoStrategyStoreURL::SetFetch([text](LPCSTR, CString& resp, CString& error) {
      resp = text.c_str();
      error.Empty();
      return TRUE;
    });
  }

  zephtest::TempDir m_dir;
  CStockMgr m_stock;
  CMgrKorr m_korr;
  std::shared_ptr<CFixedStore> m_store;
  std::shared_ptr<CLumoStrategyStoreURL> m_url;
};

// A setting is either JSON with named members or texts split at semicolons in the order token,
// home, my, strategy. A leading kind name goes away, so "Home:h" gives "h", and a kind the setting
// leaves out gives an empty address.
TEST_F(StrategyStoreTest, TheUrlSettingFillsTheKindsItNames) {
  const struct {
    const char* name;
    const char* setting;
    const char* home;
    const char* my;
    const char* strategy;
  } cases[] = {
      {"json, every member", R"({"Token":"t", "Home":"Home:h", /* the store's */ "My":"My:m", "strategy":"strategy:s"})",
       "h", "m", "s"},
      {"json without strategy", R"({"Token":"t","Home":"h","My":"m"})", "h", "m", ""},
      {"two texts", "t;h", "h", "", ""},
      {"four texts", "t;h;m;s", "h", "m", "s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_store->m_strSetting = c.setting;
    // A new URL object for each case, so an address from the case before can't pass for one the
    // setting left out.
    auto url = std::make_shared<CLumoStrategyStoreURL>(m_store);
    EXPECT_TRUE(url->LoadUrls());
    EXPECT_EQ(url->GetHomeUrl(), c.home);
    EXPECT_EQ(url->GetMyUrl(), c.my);
    EXPECT_EQ(url->GetStrategyUrl(), c.strategy);
  }
  m_store->m_strSetting.Empty();
  EXPECT_FALSE(m_url->LoadUrls());
  EXPECT_FALSE(std::make_shared<CLumoStrategyStoreURL>(nullptr)->LoadUrls());
}

TEST_F(StrategyStoreTest, TheTokenAddressNamesTheHostTheKeyAndTheUserToken) {
  EXPECT_EQ(m_store->GetHost(), "store.sim") << "trimmed";
  EXPECT_EQ(GetStrategyStoreHostText(), " store.sim ") << "the process-wide text as given";
  m_store->m_strSetting = "Token:http://[PELO.STRATEGYSTORE]/T?k={0}&u={1}&a={2};Home:http://h/?t={0}";
  ASSERT_TRUE(m_url->LoadUrls());
  const std::string token(m_url->GetTokenUrl());
  const std::string head = "http://store.sim/T?k=[PELO.VELTKEY]&u=", tail = "&a=[ZEPH.PELOAPPID]";
  // The substr calls below cut off the head and the tail by length, so the address must be longer
  // than both together: 38 + 19 = 57 characters.
  ASSERT_GT(token.size(), head.size() + tail.size());
  EXPECT_EQ(token.substr(0, head.size()), head) << token;
  EXPECT_EQ(token.substr(token.size() - tail.size()), tail) << token;
  std::string opened;
  EXPECT_TRUE(simweb::StrategyStorePages(kSeed).OpenUserToken(
      Decoded(token.substr(head.size(), token.size() - head.size() - tail.size()).c_str()), opened));
  EXPECT_EQ(opened, "demo@sim") << "the user token opens under the shared seed";

  SetServiceManagers(nullptr, nullptr);
  EXPECT_TRUE(m_url->GetTokenUrl().IsEmpty()) << "no data manager";
}

TEST_F(StrategyStoreTest, AnAcceptedTokenAnswerGivesTheTokenAndTheHomeAndLogoutAddresses) {
  m_store->m_strSetting = "t;Home:http://h/old?t={0}";
  ASSERT_TRUE(m_url->LoadUrls());
  EXPECT_EQ(m_url->GetHomeUrl(), "http://h/old?t=") << "no token yet";

  // An answer without a Success member is accepted here; one with Success true must also contain
  // the word logout. A refused answer leaves the token empty and the old home address in force,
  // with nothing in the place of {0}.
  const struct {
    const char* name;
    const char* answer;
    bool accepted;
  } cases[] = {
      {"no Success member", R"({"Result":{"token":"T1","home":"http://h/new?t={0}","logout":"http://h/out"}})", true},
      {"Success and every word", R"({"Success":true,"Result":{"token":"T1","home":"http://h/new?t={0}","logout":"x"}})",
       true},
      {"Success without the word logout", R"({"Success":true,"Result":{"token":"T1","home":"http://h/new?t={0}"}})",
       false},
      {"Success false", R"({"Success":false,"Result":{"token":"T1","home":"h","logout":"x"}})", false},
      {"not JSON", "<html>busy</html>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto url = std::make_shared<CLumoStrategyStoreURL>(m_store);
    ASSERT_TRUE(url->LoadUrls());
    Answer(c.answer);
    EXPECT_EQ(url->DoParserJson(), c.accepted ? TRUE : FALSE);
    EXPECT_EQ(url->GetToken(), c.accepted ? "T1" : "");
    EXPECT_EQ(url->GetHomeUrl(), c.accepted ? "http://h/new?t=T1" : "http://h/old?t=");
  }
  // A transfer error is no answer.
  CLumoStrategyStoreURL::SetFetch([](LPCSTR, CString& resp, CString& error) {
    resp = R"({"Result":{"token":"T1"}})";
    error = "timed out";
    return FALSE;
  });
  EXPECT_FALSE(m_url->DoParserJson());
}

TEST_F(StrategyStoreTest, ARefusedAnswerIsLoggedWithoutItsToken) {
  zephtest::LogCapture log;
  m_store->m_strSetting = "t;h";
  ASSERT_TRUE(m_url->LoadUrls());
  // One token lies at the top level and one inside Result; both start with SECRET, so the single
  // search below finds either.
  Answer(R"({"Success":false,"token":"SECRET-A","Result":{"token":"SECRET-B"}})");
  EXPECT_FALSE(m_url->DoParserJson());
  const std::string text = log.Text();
  EXPECT_NE(text.find("DoParserJson() - Success: 0"), std::string::npos) << text;
  EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
}

TEST_F(StrategyStoreTest, TheSimulatedStoreOpensTheUserTokenAndServesItsToken) {
  simweb::StrategyStorePages pages(kSeed);
  const std::string user = Decoded(CStrategyStoreURLMgr::GetInstance().MakeStrategyStoreToken());
  std::string opened;
  ASSERT_TRUE(pages.OpenUserToken(user, opened));
  EXPECT_EQ(opened, "demo@sim");
  EXPECT_FALSE(simweb::StrategyStorePages("another seed").OpenUserToken(user, opened));
  EXPECT_FALSE(pages.OpenUserToken("__FinloC__AAAA", opened));

  // The whole exchange: the program's request to the store, its answer taken.
  m_store->m_strSetting = "http://[PELO.STRATEGYSTORE]/Store/Token.aspx;http://[PELO.STRATEGYSTORE]/none";
  ASSERT_TRUE(m_url->LoadUrls());
  std::map<std::string, std::string> params = {{"key", "K"}, {"user", user}, {"app", "peloWend"}};
  // The address argument is ignored: the pages are served from params, held by reference, so a
  // later change to params reaches the next DoParserJson call.
  CLumoStrategyStoreURL::SetFetch([&](LPCSTR, CString& resp, CString&) {
    simweb::StoreReply reply;
    pages.Serve("/Store/Token.aspx", params, reply);
    resp = reply.body.c_str();
    return TRUE;
  });
  ASSERT_TRUE(m_url->DoParserJson());
  // GetHomeUrl leaves the host mark as it stands, unlike GetTokenUrl, which puts the host in.
  const CString home = m_url->GetHomeUrl();
  EXPECT_EQ(home, "http://[PELO.STRATEGYSTORE]/Store/Home.aspx?token=" + m_url->GetToken());

  simweb::StoreReply reply;
  ASSERT_TRUE(pages.Serve("/Store/Home.aspx", {{"token", std::string(m_url->GetToken())}}, reply));
  EXPECT_EQ(reply.status, 200);
  ASSERT_TRUE(pages.Serve("/Store/Logout.aspx", {{"token", std::string(m_url->GetToken())}}, reply));
  ASSERT_TRUE(pages.Serve("/Store/Home.aspx", {{"token", std::string(m_url->GetToken())}}, reply));
  EXPECT_EQ(reply.status, 403) << "the token ended with the logout";

  // Overwriting four characters from index 12 damages the token while its length stays the same,
  // and the fetch function picks it up from params.
  params["user"] = Decoded(std::string(user).replace(12, 4, "AAAA").c_str());
  EXPECT_FALSE(m_url->DoParserJson()) << "a user token that does not open";
}

TEST_F(StrategyStoreTest, TheAlertStoreMarksTheAddressesValidWhileItWorksForTheUser) {
  ASSERT_TRUE(LumoSymbolAlertDataInit());
  ILumoSymbolAlertData* data = GetILumoSymbolAlertData();
  ASSERT_NE(data, nullptr);
  m_store->m_strSetting = "t;h";
  data->SetStrategyStore(nullptr, m_store, m_url);
  EXPECT_FALSE(m_url->IsValid()) << "not active yet";
  // The addresses become valid at this call, though the test runs no LoadUrls itself; handing over
  // the store and the URL object is not enough.
  data->SetActive(1);
  EXPECT_TRUE(m_url->IsValid());
  LogoutLumoSymbolAlertData();
  EXPECT_FALSE(m_url->IsValid()) << "the logout";
  // Both objects are handed over again after the logout, this time with an empty setting; m_url
  // was valid before, so its earlier addresses must not count.
  data->SetStrategyStore(nullptr, m_store, m_url);
  m_store->m_strSetting.Empty();
  data->SetActive(1);
  EXPECT_FALSE(m_url->IsValid()) << "no addresses";
  LumoSymbolAlertDataFini();

  // The facade without the stock manager.
  g_pStockMgr = nullptr;
  // The user name in the token comes from the stock manager, so without one Init fails and the
  // token is empty.
  CStrategyStoreURLMgr& mgr = CStrategyStoreURLMgr::GetInstance();
  EXPECT_FALSE(mgr.Init());
  EXPECT_TRUE(mgr.MakeStrategyStoreToken().IsEmpty());
}

}  // namespace
