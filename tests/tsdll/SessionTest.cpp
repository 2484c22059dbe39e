// The session and its transport against a local HTTPS server: methods and
// headers, gzip, client errors for each failure, TLS refusals, time-outs and
// the masked log.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "Brisel.h"
#include "Halvane.h"
#include "HttpClient.h"
#include "TradeCrypto.h"
#include "TsFixture.h"
#include "TsModule.h"
#include "ZEVObject.h"
#include "ZEVSession.h"
#include "simweb/WebCrypto.h"
#include "zwin/Utf8.h"

namespace {

using tstest::Reply;
using tstest::Request;

const char kSeed[] = "a seed for the test user";

std::string Gzip(const std::string& s) {
  unsigned char* out = nullptr;
  int n = 0;
  A2Gzip(int(s.size()), reinterpret_cast<const unsigned char*>(s.data()), &out, &n);
  std::string r(reinterpret_cast<char*>(out), size_t(n));
  free(out);
  return r;
}

std::string Header(const Request& r, const char* name) {
  auto it = r.headers.find(name);
  return it == r.headers.end() ? std::string() : it->second;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(tsw::CTradeCrypto::AcquireProvider(), 0);
    ASSERT_TRUE(tsw::LoadSecrets(nullptr));
    ASSERT_EQ(obj.Init("<TSInitData><EncryptMethod>M2</EncryptMethod></TSInitData>"), 1);
    session = obj.Session();
    ASSERT_TRUE(session->SetAesSeed("U1", kSeed));
    session->SetUserCheckKey("U1", "CHECK");
    session->SetLoginInfoText("LOGIN");
  }
  tsw::CRequestItem Item(const tstest::HttpsServer& s, const std::string& params = "u0=1&u4=SECRETPW&t1=CHECKV") {
    tsw::CRequestItem it;
    it.url = s.Url("/svc/eOrder.aspx");
    it.params = params;
    it.userId = "U1";
    it.accountText = "1234567";
    it.timeoutSeconds = 5;
    return it;
  }
  tstest::ModuleFolder folder;
  tsw::ZEVObject obj;
  tsw::ZEVSession* session = nullptr;
  tstest::M2Keys keys{kSeed};
};

TEST_F(SessionTest, M2GoesOutEncipheredAndItsGzipReplyOpens) {
  Request seen;
  tstest::HttpsServer server([&](const Request& r) {
    seen = r;
    Reply a;
    a.headers = {{"X-Dovek-EncMethod", "M2"}, {"Content-Encoding", "GZIP"}};
    a.body = Gzip(keys.Seal("<Result>ok</Result>"));
    return a;
  });
  tsw::CRequestItem it = Item(server);
  ASSERT_EQ(session->Post(it), 1) << it.errorMsg;
  EXPECT_EQ(it.reply, "<Result>ok</Result>");
  EXPECT_EQ(keys.Open(seen.body), it.params + "&Enc=M2");
  EXPECT_EQ(Header(seen, "x-dovek-encmethod"), "M2");
  EXPECT_EQ(Header(seen, "x-dovek-sschkkey"), "CHECK");
  EXPECT_EQ(Header(seen, "accept-encoding"), "gzip");
  EXPECT_EQ(Header(seen, "content-type"), "application/x-www-form-urlencoded");
  std::vector<unsigned char> info;
  ASSERT_TRUE(halvane::Engine().TextToList(Header(seen, "x-dovek-sslogininfo"), info));
  EXPECT_EQ(keys.Open(std::string(info.begin(), info.end())), ",,LOGIN,U1");
  EXPECT_EQ(Header(seen, "x-dovek-enckey"), Header(seen, "x-dovek-sslogininfo"));
  // The log names the page, masks the secrets of the form, and holds no key.
  const std::string log = folder.LogText("Zeph");
  EXPECT_NE(log.find("u4=*8&t1=*6"), std::string::npos) << log;
  EXPECT_EQ(log.find("SECRETPW"), std::string::npos);
  EXPECT_EQ(log.find(kSeed), std::string::npos);
  EXPECT_EQ(log.find("LOGIN"), std::string::npos);
}

TEST_F(SessionTest, RepliesThatMustNotOpen) {
  struct Case {
    const char* name;
    std::function<Reply()> reply;
    bool ok;
    const char* error;
  };
  Case cases[] = {
      {"tampered M2", [&] { Reply a; a.headers = {{"X-Dovek-EncMethod", "M2"}}; a.body = keys.Seal("<R/>"); a.body[20] ^= 1; return a; }, false, "(E008)"},
      {"plain reply to M2", [] { Reply a; a.body = "<R/>"; return a; }, false, "(E008)"},
      {"M1 reply to M2", [] { Reply a; a.headers = {{"X-Dovek-EncMethod", "M1"}, {"X-Dovek-EncKey", "20261214-3"}}; a.body = "x"; return a; }, false, "(E008)"},
      {"bad gzip", [] { Reply a; a.headers = {{"X-Dovek-EncMethod", "M2"}, {"Content-Encoding", "gzip"}}; a.body = "not gzip"; return a; }, false, "(E007)"},
      {"status 500", [] { Reply a; a.status = 500; a.body = "oops"; return a; }, false, "(E002)"},
      {"redirect", [] { Reply a; a.status = 302; a.headers = {{"Location", "https://127.0.0.1:1/x"}}; return a; }, false, "[302]"},
      {"64 KB of headers", [] { Reply a; a.headers = {{"X-Big", std::string(70000, 'h')}}; return a; }, false, "(E009)"},
  };
  for (Case& c : cases) {
    tstest::HttpsServer server([&](const Request&) { return c.reply(); });
    tsw::CRequestItem it = Item(server);
    EXPECT_EQ(session->Post(it), c.ok ? 1 : 0) << c.name;
    EXPECT_EQ(it.errorCode, 8200) << c.name;
    EXPECT_NE(it.errorMsg.find(c.error), std::string::npos) << c.name << ": " << it.errorMsg;
    EXPECT_EQ(it.reply, "") << c.name;
  }
}

TEST_F(SessionTest, PlainAndM1Requests) {
  Request seen;
  std::string replyMethod = "M1";
  tstest::HttpsServer server([&](const Request& r) {
    seen = r;
    Reply a;
    a.headers = {{"X-Dovek-EncMethod", "M1"}, {"X-Dovek-EncKey", "20261214-35"}};
    a.body = simweb::EncryptWithPassword(simweb::M1KeyPassword(folder.secrets, 20261214, 35), "<R>m1</R>");
    a.headers.push_back({"X-Big", std::string(5000, 'h')});  // a long header block is kept
    return a;
  });
  // No key material for the user: the request goes out in "M1", naming its
  // session by the user id and check key as every method does.
  session->SetUserCheckKey("NOKEY", "0123456789abcdef");
  tsw::CRequestItem it = Item(server);
  it.userId = "NOKEY";
  ASSERT_EQ(session->Post(it), 1) << it.errorMsg;
  EXPECT_EQ(it.reply, "<R>m1</R>");
  EXPECT_EQ(Header(seen, "x-dovek-encmethod"), "M1");
  EXPECT_EQ(Header(seen, "x-dovek-sschkkey"), "0123456789abcdef");
  EXPECT_EQ(Header(seen, "x-dovek-ssuidlist"), "NOKEY");
  int d = 0, n = 0;
  ASSERT_EQ(sscanf(Header(seen, "x-dovek-enckey").c_str(), "%d-%d", &d, &n), 2);
  std::string back;
  ASSERT_TRUE(simweb::DecryptWithPassword(simweb::M1KeyPassword(folder.secrets, d, n), seen.body, back));
  EXPECT_EQ(back, it.params + "&Enc=M1");
  // A page that is not encryptable goes plain, and the reply still opens by its own method.
  it = Item(server);
  it.userId = "NOKEY";
  it.encryptable = false;
  ASSERT_EQ(session->Post(it), 1) << it.errorMsg;
  EXPECT_EQ(seen.body, it.params);
  EXPECT_EQ(Header(seen, "x-dovek-encmethod"), "");
  EXPECT_EQ(Header(seen, "x-dovek-sschkkey"), "0123456789abcdef");
  EXPECT_EQ(it.reply, "<R>m1</R>");
}

TEST_F(SessionTest, TransportFailuresAreNetworkErrorsWithWinInetNumbers) {
  auto fine = [](const Request&) { Reply a; a.body = "<R/>"; return a; };
  struct Case {
    const char* name;
    int validDays;
    const char* host;
    const char* url;  // over the server's own when null
    bool ownTrust;
    unsigned long error;
  } cases[] = {
      {"expired", -2, "127.0.0.1", nullptr, true, tsw::kInetCertDateInvalid},
      {"other host", 3650, "127.0.0.2", nullptr, true, tsw::kInetCertCnInvalid},
      {"unknown CA", 3650, "127.0.0.1", nullptr, false, tsw::kInetInvalidCa},
      {"refused", 3650, "127.0.0.1", "https://127.0.0.1:1/x.aspx", true, tsw::kInetCannotConnect},
      // The address only as the common name: TLS clients name a server by its alternative names.
      {"common name only", 0, "127.0.0.1", nullptr, true, tsw::kInetCertCnInvalid},
  };
  for (const Case& c : cases) {
    const bool cnOnly = std::string(c.name) == "common name only";
    tstest::HttpsServer server(fine, c.validDays, c.host, true,
                               cnOnly ? tstest::ServerName::kCommonNameOnly : tstest::ServerName::kAltNames);
    if (!c.ownTrust) tsw::CHttpClient::SetTrustFile(folder.dir.file("none.pem"));
    tsw::CRequestItem it = Item(server);
    if (c.url) it.url = c.url;
    EXPECT_EQ(session->Post(it), 0) << c.name;
    char expect[32];
    snprintf(expect, sizeof expect, "[%lu]", c.error);
    EXPECT_NE(it.errorMsg.find("(E001)"), std::string::npos) << c.name << ": " << it.errorMsg;
    EXPECT_NE(it.errorMsg.find(expect), std::string::npos) << c.name << ": " << it.errorMsg;
  }
}

// tsWend's own texts leave it in Big5 in either edition, as the service's
// do: the proxy's one conversion of the error text shows the edition's script.
TEST_F(SessionTest, ItsOwnErrorTextsAreBig5InEitherEdition) {
  auto fine = [](const Request&) { Reply a; a.body = "<R/>"; return a; };
  tstest::HttpsServer server(fine);
  const struct {
    unsigned codePage;
    const char8_t* shown;
  } cases[] = {
      {950, u8"(E001)網路錯誤：代碼=[12029]。"},
      {936, u8"(E001)网路错误：代码=[12029]。"},
  };
  struct Restore {
    ~Restore() { zwin::SetAnsiCodePage(950); }
  } restore;
  for (const auto& c : cases) {
    zwin::SetAnsiCodePage(c.codePage);
    tsw::CRequestItem it = Item(server);
    it.url = "https://127.0.0.1:1/x.aspx";
    EXPECT_EQ(session->Post(it), 0) << c.codePage;
    EXPECT_EQ(zwin::ToUtf8(zwin::ServerTextToAnsi(it.errorMsg, 950)), reinterpret_cast<const char*>(c.shown))
        << c.codePage;
  }
}

// A later post resumes the TLS session of an earlier one, but never past
// the anchors: a session verified under one trust file is not taken under
// another, and a file that does not trust the server refuses it outright.
TEST_F(SessionTest, TlsSessionsResumeOnlyUnderTheAnchorsThatVerifiedThem) {
  tstest::HttpsServer server([](const Request&) { Reply a; a.body = "<R/>"; return a; });
  const std::string url = server.Url("/svc/eOrder.aspx");
  tsw::CHttpClient first, second;
  ASSERT_TRUE(first.Open("", "") && second.Open("", ""));
  auto post = [&](tsw::CHttpClient& c) { return c.Post(url, "a", 1, nullptr, nullptr, 5000); };
  EXPECT_EQ(post(first), 200);
  EXPECT_FALSE(first.SessionResumed());
  EXPECT_EQ(post(first), 200);
  EXPECT_TRUE(first.SessionResumed());
  EXPECT_EQ(post(second), 200);  // sessions are the process's, not one client's
  EXPECT_TRUE(second.SessionResumed());

  tsw::CHttpClient::SetTrustFile(folder.dir.file("none.pem"));
  EXPECT_EQ(post(first), 0);
  EXPECT_EQ(first.GetLastErrorCode(), tsw::kInetInvalidCa);

  const std::string copy = folder.dir.file("copy-ca.pem");
  std::filesystem::copy_file(server.CaFile(), copy);
  tsw::CHttpClient::SetTrustFile(copy);
  EXPECT_EQ(post(first), 200);
  EXPECT_FALSE(first.SessionResumed());
  EXPECT_EQ(post(first), 200);
  EXPECT_TRUE(first.SessionResumed());
}

TEST_F(SessionTest, TimeOutAndSchemes) {
  tstest::HttpsServer slow([](const Request&) { Reply a; a.delayMs = 2500; return a; });
  tsw::CRequestItem it = Item(slow);
  it.timeoutSeconds = 1;
  EXPECT_EQ(session->Post(it), 0);
  EXPECT_NE(it.errorMsg.find("[12002]"), std::string::npos) << it.errorMsg;
  // A byte every 100 ms for up to 30 s: the time-out bounds the whole post, not the pauses.
  tstest::HttpsServer drip([](const Request&) {
    Reply a;
    a.headers = {{"X-Dovek-EncMethod", "M2"}};
    auto sent = std::make_shared<int>(0);
    a.stream = [sent](std::string& piece) {
      if (++*sent > 300) return false;
      usleep(100 * 1000);
      piece = "x";
      return true;
    };
    return a;
  });
  it = Item(drip);
  it.timeoutSeconds = 1;
  EXPECT_EQ(session->Post(it), 0);
  EXPECT_NE(it.errorMsg.find("[12002]"), std::string::npos) << it.errorMsg;
  // Trading servers speak https only.
  for (const char* url : {"http://127.0.0.1/x", "ftp://127.0.0.1/x", "file:///etc/passwd"}) {
    tsw::CHttpClient c;
    ASSERT_TRUE(c.Open("", ""));
    EXPECT_EQ(c.Post(url, "a", 1, nullptr, nullptr, 1000), 0) << url;
    EXPECT_EQ(c.GetLastErrorCode(), 0u) << url;  // refused before any connection
  }
  EXPECT_NE(folder.LogText("Zeph").find("CrackUrl not http protocol"), std::string::npos);
}

TEST_F(SessionTest, AReplyPastTheLimitEndsWhileItIsReceived) {
  std::atomic<int> pieces{0};
  const int total = int(tsw::kMaxReplyBody >> 20) + 40;  // 1 MB pieces
  tstest::HttpsServer server([&](const Request&) {
    Reply a;
    a.headers = {{"X-Dovek-EncMethod", "M2"}};
    a.stream = [&](std::string& piece) {
      if (pieces >= total) return false;
      ++pieces;
      piece.assign(1 << 20, 'x');
      return true;
    };
    return a;
  });
  tsw::CRequestItem it = Item(server);
  it.timeoutSeconds = 120;
  EXPECT_EQ(session->Post(it), 0);
  EXPECT_NE(it.errorMsg.find("(E009)"), std::string::npos) << it.errorMsg;
  EXPECT_LT(pieces.load(), total) << "the client hung up before the end";
}

TEST(SessionHeaders, ReplacedInPlaceAndMaskedForTheLog) {
  tsw::CHttpClient c;
  c.AddHeader("A", "1");
  c.AddHeader("B", "2");
  c.AddHeader("A", "3");
  c.AddHeader("", "x");
  EXPECT_EQ(c.RequestHeaders(), (std::vector<std::string>{"A", "3", "B", "2"}));
  EXPECT_EQ(tsw::MaskForLog("u0=1&u4=abc&t1=xy&ca0=&ca5=12345&cax=9"), "u0=1&u4=*3&t1=*2&ca0=*0&ca5=*5&cax=9");
}

}  // namespace

namespace {

time_t g_checkNow = 0;
time_t CheckClock() { return g_checkNow; }

// The trade-connection check posts once its period has passed since the last
// trade or check of the slot; a failed check counts as one.
TEST_F(SessionTest, TradeConnectionCheckFollowsItsPeriod) {
  int posts = 0;
  tstest::HttpsServer server([&](const Request& r) {
    ++posts;
    Reply a;
    a.status = r.path.find("check.aspx") != std::string::npos ? 200 : 404;
    return a;
  });
  g_checkNow = 1000000;
  tsw::SetClockForTest(&CheckClock);
  const std::string base = server.Url("/SIMS");
  tsw::ZEVObject o;
  ASSERT_EQ(o.Init(("<TSInitData><StockServerForTrade>" + base + "</StockServerForTrade></TSInitData>").c_str()), 1);
  o.CheckTradeConnection(2);
  EXPECT_EQ(posts, 0) << "period 0 never checks";
  ASSERT_EQ(o.Init(("<TSInitData><StockServerForTrade>" + base + "</StockServerForTrade>"
                    "<StockTradeCheckPeriod>60</StockTradeCheckPeriod></TSInitData>").c_str()),
            1);
  o.MarkTradeTime(4);  // classes 2 and 4 share a slot
  g_checkNow += 60;
  o.CheckTradeConnection(2);
  EXPECT_EQ(posts, 0);
  g_checkNow += 1;
  o.CheckTradeConnection(2);
  EXPECT_EQ(posts, 1);
  o.CheckTradeConnection(2);
  EXPECT_EQ(posts, 1) << "the check itself counts";
  o.CheckTradeConnection(1);
  EXPECT_EQ(posts, 1) << "class 1 has no slot";
  // A failing check is logged and still counts.
  ASSERT_EQ(o.Init("<TSInitData><StockServerForTrade>https://127.0.0.1:1</StockServerForTrade>"
                   "<StockTradeCheckPeriod>60</StockTradeCheckPeriod></TSInitData>"),
            1);
  g_checkNow += 61;
  o.CheckTradeConnection(2);
  EXPECT_FALSE(o.IsTradeCheckDue(2, 60));
  EXPECT_NE(folder.LogText("TS").find("CheckTradeConnection Fail Cmd=[2] Url=[https://127.0.0.1:1/check.aspx]"),
            std::string::npos);
  tsw::SetClockForTest(nullptr);
}

}  // namespace

namespace {

// Posts on eight threads read the user's key material while SetAesSeed
// replaces it (with the same seed, so every post must open its reply).
TEST_F(SessionTest, PostsWhileTheKeyMaterialIsReplaced) {
  tstest::HttpsServer server([&](const Request& r) {
    Reply a;
    a.headers = {{"X-Dovek-EncMethod", "M2"}};
    a.body = keys.Seal(keys.Open(r.body));
    return a;
  });
  std::atomic<int> opened{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 3; ++i) {
        tsw::CRequestItem it = Item(server, "u0=" + std::to_string(t) + "&n=" + std::to_string(i));
        if (session->Post(it) && it.reply == it.params + "&Enc=M2") ++opened;
      }
    });
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(session->SetAesSeed("U1", kSeed));
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(opened.load(), 24);
}

}  // namespace
