// The broker's web service without a transport: reading plain, "M1" and
// "M2" requests, authenticating them, and replying in their method.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <cmath>

#include "TempDir.h"
#include "WebRows.h"
#include "sim/Broker.h"

namespace {

using namespace simwebtest;
using simweb::WebError;
using simweb::WebHeaders;
using simweb::WebReply;

// A page that answers one row naming who asked: shows a call got through.
simweb::WebService::PageAnswer EchoPage(const simweb::WebCall& c) {
  // p4 is optional: a request without it is echoed with an empty attribute, where a bare at()
  // would throw. An account is not optional here, since at(0) on the next line throws when the
  // call carries none.
  std::string p4 = c.params.count("p4") ? c.params.at("p4") : "";
  return {WebError::None, "<Row user=\"" + c.userId + "\" account=\"" + c.accounts.at(0) + "\" p4=\"" + p4 + "\"/>"};
}

// The code of the reply's Error element, or "0" when there is none. The marker is 13 characters
// long, so the four characters after it are the code: <Error Code="9004" gives 9004. A Code
// attribute on a Row is not seen by this.
std::string CodeOf(const std::string& xml) {
  size_t at = xml.find("<Error Code=\"");
  return at == std::string::npos ? "0" : xml.substr(at + 13, 4);
}

// Both views of one answer: the reply as the service gave it, for status and headers, and the XML
// after the client opened it.
struct Post {
  WebReply reply;
  std::string xml;
};

// Seal fills the headers as well as returning the body, so it has to run before Handle is given
// either. The same client opens the reply, because the method and keys are its own.
Post Send(WebEnv& env, const WebClient& c, const std::string& page, const std::string& form) {
  WebHeaders h;
  std::string body = c.Seal(form, h, *env.service);
  Post p;
  p.reply = env.service->Handle(page, h, body);
  p.xml = c.Open(p.reply);
  return p;
}

}  // namespace

TEST(SimWebService, CheckPageAnswersAnyoneAndUnknownPagesAreRefused) {
  WebEnv env;
  WebReply r = env.service->Handle("check.aspx", {}, "");
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(r.body.empty());
  // An unlisted name, a path that climbs out of the directory and a listed name without its
  // extension all end in 404, with no look at the form or a login.
  for (const char* page : {"eNoSuch.aspx", "eGeneric.aspx", "../eOrder.aspx", "eOrder"}) {
    WebReply u = env.service->Handle(page, {}, "u1=x");
    EXPECT_EQ(u.status, 404) << page;
  }
  // SetPage gives a service to a page the table already has; it cannot add a page, and says so by
  // returning false.
  EXPECT_FALSE(env.service->SetPage("eNoSuch.aspx", EchoPage));
}

// Three methods with and without gzip make six runs, each with its own environment and login, so
// no run can lean on a session left by another.
TEST(SimWebService, EveryMethodWithAndWithoutGzipReachesThePage) {
  for (const char* method : {"", "M1", "M2"}) {
    for (bool gzip : {false, true}) {
      SCOPED_TRACE(std::string(method) + (gzip ? " gzip" : ""));
      WebEnv env;
      ASSERT_TRUE(env.service->SetPage("eOrder.aspx", EchoPage));
      WebClient c = env.Client(method);
      c.gzip = gzip;
      // The value holds characters outside ASCII on purpose. The reply declares big5, yet the row
      // is compared with this file's own literal below, so the text must survive the trip both
      // ways. The null password also shows that a request without one is served.
      Post p = Send(env, c, "eOrder.aspx", c.Form(env.service->TimeStamp(), {{"p4", "2330 台積電"}}, nullptr));
      EXPECT_EQ(p.reply.status, 200);
      auto m = p.reply.headers.find("X-Dovek-EncMethod");
      // A missing header reads as an empty string, which is just what the plain method "" expects.
      EXPECT_EQ(m == p.reply.headers.end() ? "" : m->second, method);  // the reply in the request's method
      EXPECT_EQ(p.reply.headers.find("Content-Type")->second, "application/octet-stream");
      // rfind with position 0 matches only at the very start, so nothing may stand before the
      // declaration.
      EXPECT_EQ(p.xml.rfind("<?xml version=\"1.0\" encoding=\"big5\"?>", 0), 0u) << p.xml;
      EXPECT_NE(p.xml.find("<Result ServerTime=\"20260105 160000\"><Data ResetTime=\"020000-013000\"><Row"),
                std::string::npos) << p.xml;
      EXPECT_NE(p.xml.find("<Row user=\"A123456789\" account=\"0012345\" p4=\"2330 台積電\"/>"), std::string::npos)
          << p.xml;
    }
  }
}

// Each case starts from a request that would be served and spoils one thing, so the code in the
// reply can be put down to that one change.
TEST(SimWebService, RefusesRequestsThatDoNotAuthenticate) {
  struct Case {
    const char* what;
    const char* method;
    WebError code;
  };
  // The text in the first column selects the change made in the loop, so it must match the string
  // compared there letter for letter. A text that matches nothing sends the untouched request,
  // which is served.
  const Case cases[] = {
      {"tampered t1", "", WebError::TimeCheck},        {"stale t0", "M1", WebError::TimeCheck},
      {"future t0", "M2", WebError::TimeCheck},        {"no t1", "", WebError::TimeCheck},
      {"wrong u4", "M2", WebError::TradePassword},     {"right u4", "M1", WebError::None},
      {"unknown u1", "", WebError::NoSession},         {"logged out", "M1", WebError::NoSession},
      {"wrong check key", "M2", WebError::NoSession},  {"wrong login text", "M2", WebError::NoSession},
      {"another user's u1", "M2", WebError::NoSession}, {"another's account", "", WebError::AccountRefused},
      {"not a form", "", WebError::BadRequest},        {"M1 garbage", "M1", WebError::BadRequest},
      {"M2 tampered body", "M2", WebError::BadRequest}, {"method not closed", "M1", WebError::BadRequest},
      {"oversize body", "", WebError::BadRequest},
      // Every method is taken for the session whose key it carries, never for the one u1 names.
      {"demo's u1 from another login", "", WebError::NoSession},
      {"demo's u1 from another login", "M1", WebError::NoSession},
      {"no session headers", "", WebError::NoSession},
      {"no session headers", "M1", WebError::NoSession},
      {"wrong check key", "", WebError::NoSession},
      {"wrong check key", "M1", WebError::NoSession},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.what) + " " + k.method);
    const std::string what = k.what;
    // A fresh environment for each case: a logout or a second login would otherwise carry over
    // into the cases that follow.
    WebEnv env;
    ASSERT_TRUE(env.service->SetPage("eOrder.aspx", EchoPage));
    const bool otherLogin = what == "demo's u1 from another login";
    // Demo must have a live session of its own here. Otherwise the refusal could come from u1
    // naming nobody, and not from the key belonging to another login.
    if (otherLogin) env.Login("A123456789", kDemoPw);
    WebClient c = otherLogin ? env.Client(k.method, "B123456789", kOtherPw, "0012345") : env.Client(k.method);
    const std::string now = env.service->TimeStamp();
    std::string form = c.Form(now);
    WebHeaders h;
    std::string body;
    // This t1 is well formed and made with the right secrets and time, but for account 0012346
    // where the form names 0012345. It shows that the value is bound to the account.
    if (what == "tampered t1") form = c.Form(now, {{"t1", simweb::CheckValue(env.secrets, "0012346", now)}});
    if (what == "stale t0") form = c.Form("202601051553");  // seven minutes ago
    // Seven minutes ahead of the clock's 16:00, the mirror of the stale case: the window is
    // bounded on both sides.
    if (what == "future t0") form = c.Form("202601051607");
    if (what == "no t1") form = c.Form(now, {{"t1", ""}});
    std::string pw = what == "wrong u4" ? "demo124" : kDemoPw;
    // The password goes in by pointer, and only for these two cases; the others send none and must
    // be judged on the rest of the request.
    if (what == "wrong u4" || what == "right u4") form = c.Form(now, {}, &pw);
    if (what == "unknown u1") form = c.Form(now, {{"u1", "Z999"}});
    // Only the server side ends here. The client keeps its keys and goes on to seal a request that
    // was good a moment ago.
    if (what == "logged out") env.logins->Logout(c.session.id, kNow);
    // Flipping one bit keeps the key's length, so it is the value that is refused and not its
    // shape. It has to happen before Seal, which reads the session.
    if (what == "wrong check key") c.session.checkKey[0] ^= 1;
    if (what == "wrong login text") c.session.loginText[0] ^= 1;
    if (what == "another user's u1") form = c.Form(now, {{"u1", "B123456789"}});
    if (what == "another's account") {
      // The owner of 0099999 is logged in first, so the refusal cannot be blamed on an account
      // nobody is using.
      env.Login("B123456789", kOtherPw);
      c.account = "0099999";
      form = c.Form(now);
    }
    if (otherLogin) form = c.Form(now, {{"u1", "A123456789"}});
    if (what == "not a form") form = "u0=1&&=2";
    // The order matters: the changes above are to the form or the session and must be sealed in,
    // while those below damage the headers or the sealed body itself.
    body = c.Seal(form, h, *env.service);
    if (what == "no session headers") {
      h.erase("X-Dovek-SSChkKey");
      h.erase("X-Dovek-SSUidList");
    }
    if (what == "M1 garbage") body = std::string(40, '\x7f');
    if (what == "M2 tampered body") body[body.size() / 2] ^= 1;
    if (what == "method not closed") {
      // Encrypted under the current M1 key, so the body does decrypt; the refusal comes from the
      // text ending in the name of another method.
      auto [date, count] = env.service->M1Key();
      body = simweb::EncryptWithPassword(simweb::M1KeyPassword(env.secrets, date, count), form + "&Enc=M2");
    }
    // The padding alone is 1024 * 1024 characters, so with the form in front the body is just over
    // one mebibyte.
    if (what == "oversize body") body = form + "&p9=" + std::string(1024 * 1024, 'x');
    WebReply r = env.service->Handle("eOrder.aspx", h, body);
    // Refusals on a known page still travel as status 200; the error is told inside the XML. Only
    // an unknown page gives 404.
    EXPECT_EQ(r.status, 200);
    std::string xml = c.Open(r);
    EXPECT_EQ(CodeOf(xml), k.code == WebError::None ? "0" : std::to_string(static_cast<int>(k.code))) << xml;
    // A refusal carries the text that belongs to its code and no row from EchoPage, which shows
    // that the page was not reached.
    if (k.code != WebError::None) {
      EXPECT_NE(xml.find(std::string("Msg=\"") + simweb::WebErrorText(k.code) + "\""), std::string::npos) << xml;
      EXPECT_EQ(xml.find("<Row"), std::string::npos);
    }
  }
}

TEST(SimWebService, AFurtherUserIdSpeaksWithTheLoginsText) {
  WebEnv env;
  ASSERT_TRUE(env.service->SetPage("eOrder.aspx", EchoPage));
  WebClient main = env.Client("M2");
  WebClient further = env.Client("M2", "A123456789B", kFurtherPw);
  const std::string now = env.service->TimeStamp();
  // The client holds one login text: the main session's.
  further.session.loginText = main.session.loginText;
  // Everything but the login text is the further user's own: u1, the account and the check key.
  // The row must therefore name the further user, not the main one.
  Post p = Send(env, further, "eOrder.aspx", further.Form(now));
  EXPECT_NE(p.xml.find("<Row user=\"A123456789B\""), std::string::npos) << p.xml;
  // Its own text speaks for it too; another login's does not.
  WebClient other = env.Client("", "B123456789", kOtherPw, "0099999");
  further.session.loginText = other.session.loginText;
  // The form is the one served above and only the login text differs, so 9003 is the answer to
  // that text alone.
  EXPECT_EQ(CodeOf(Send(env, further, "eOrder.aspx", further.Form(now)).xml), "9003");
}

// Forms and keys both hang on the market's clock, so the test moves that clock and never waits for
// real time.
TEST(SimWebService, AStepOfTheMarketClockMovesTheTimeCheckAndTheM1Key) {
  WebEnv env;
  ASSERT_TRUE(env.service->SetPage("eOrder.aspx", EchoPage));
  WebClient c = env.Client("M1");
  const std::string before = env.service->TimeStamp();
  env.market.GetClock().Advance(4 * 60 * 1000 + 59 * 1000);  // 16:04:59: N = 4 + 59
  // The key is the date and a count of minutes plus seconds: at 16:04:59 that is 4 + 59 = 63.
  EXPECT_EQ(env.service->M1Key(), std::make_pair(20260105, 63));
  // The stamp says 16:00 and the clock 16:04:59, so the form is nearly five minutes old and still
  // accepted.
  EXPECT_EQ(CodeOf(Send(env, c, "eOrder.aspx", c.Form(before)).xml), "0");
  env.market.GetClock().Advance(2 * 60 * 1000);
  // At 16:06:59 the same stamp is nearly seven minutes old and refused. The next line sends a new
  // stamp in the same session and is served, so it was the form that aged and not the login.
  EXPECT_EQ(CodeOf(Send(env, c, "eOrder.aspx", c.Form(before)).xml), "9004");
  EXPECT_EQ(CodeOf(Send(env, c, "eOrder.aspx", c.Form(env.service->TimeStamp())).xml), "0");
}

TEST(SimWebService, NoSecretReachesTheLog) {
  WebEnv env;
  ASSERT_TRUE(env.service->SetPage("eOrder.aspx", EchoPage));
  std::vector<WebClient> clients = {env.Client(""), env.Client("M1"), env.Client("M2")};
  std::string pw = kDemoPw, wrong = "demo124";
  for (WebClient& c : clients) {
    Send(env, c, "eOrder.aspx", c.Form(env.service->TimeStamp(), {}, &pw));
    Send(env, c, "eOrder.aspx", c.Form(env.service->TimeStamp(), {}, &wrong));
  }
  // Three clients with two calls each give six lines, so the logins themselves wrote none. The
  // client at index i has its good call at 2i and its failed one at 2i + 1, which is why the first
  // line is plain and the last is M2.
  ASSERT_EQ(env.log.size(), 6u);
  // A call served is a routine line; a failed one a problem.
  EXPECT_EQ(env.log[0], "trace: eOrder.aspx user=A123456789 method=plain code=0");
  EXPECT_EQ(env.log[5], "eOrder.aspx user=A123456789 method=M2 code=9005");
  std::vector<std::string> secrets = {kDemoPw, wrong, env.secrets.checkText, env.secrets.keySeed};
  // The session's own secrets count too, for all three logins. An empty string among them would be
  // found at position 0 of each line, so a secret that was not filled in fails the test and does
  // not slip by.
  for (const WebClient& c : clients)
    for (const std::string& s : {c.session.seed, c.session.checkKey, c.session.loginText, c.session.keyMaterial})
      secrets.push_back(s);
  for (const std::string& l : env.secrets.keyLines) secrets.push_back(l);
  for (const std::string& line : env.log)
    for (const std::string& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
}

// The order page on the broker: each row of the request as the broker took it.
TEST(SimWebService, TheOrderPageEntersTheOrderAtTheBroker) {

  WebEnv env(kTen);
  env.broker->Step();
  const sim::Symbol* s = env.market.GetUniverse().FindSymbol("2330.TW");
  ASSERT_NE(s, nullptr);
  const sim::Quote q = env.market.QuoteAt(s->index, kTen);
  char bid[32];
  // Prices are whole numbers scaled by the symbol's decimals: with 2 decimals, 95050 is sent as
  // 950.50. The fifth bid level lies below the best bid, so a buy there rests and does not trade
  // at once.
  snprintf(bid, sizeof bid, "%.*f", s->decimals, q.bid[4].price / std::pow(10.0, s->decimals));
  struct Case {
    const char* what;
    std::map<std::string, std::string> row;
    const char* code;
    int64_t shares;  // at the broker; 0: no order
  };
  // p1 sets the unit of p5: with "0" a quantity of 2 becomes two lots at the broker, with "1" a
  // quantity of 15 stays 15 shares.
  const Case cases[] = {
      {"two lots resting", {{"p1", "0"}, {"p3", "B"}, {"p4", "2330"}, {"p5", "2"}, {"p6", "0"}, {"p7", bid}, {"p12", "R"}},
       "0", 2 * s->lotSize},
      {"odd lot in shares", {{"p1", "1"}, {"p3", "B"}, {"p4", "2330"}, {"p5", "15"}, {"p6", "0"}, {"p7", bid}}, "0", 15},
      {"unknown symbol", {{"p1", "0"}, {"p3", "B"}, {"p4", "0000"}, {"p5", "1"}, {"p6", "0"}, {"p7", "10"}}, "1003", 0},
      {"bad side", {{"p1", "0"}, {"p3", "X"}, {"p4", "2330"}, {"p5", "1"}, {"p6", "0"}, {"p7", bid}}, "1015", 0},
      {"no price", {{"p1", "0"}, {"p3", "B"}, {"p4", "2330"}, {"p5", "1"}, {"p6", "0"}, {"p7", ""}}, "1015", 0},
      {"bad time in force", {{"p1", "0"}, {"p3", "B"}, {"p4", "2330"}, {"p5", "1"}, {"p6", "0"}, {"p7", bid}, {"p12", "Q"}},
       "1015", 0},
  };
  WebClient c = env.Client("M2");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The cases share one broker, so its orders add up. Each case is measured against the count
    // just before it: one more if taken, the same if refused.
    const size_t before = env.broker->Orders("0012345").size();
    Post p = Send(env, c, "eOrder.aspx", c.Form(env.service->TimeStamp(), k.row));
    EXPECT_NE(p.xml.find(std::string("Code=\"") + k.code + "\""), std::string::npos) << p.xml;
    const std::vector<sim::BrokerOrder> orders = env.broker->Orders("0012345");
    ASSERT_EQ(orders.size(), before + (k.shares ? 1 : 0));
    if (!k.shares) {
      EXPECT_NE(p.xml.find("Mode=\"0\""), std::string::npos) << p.xml;
      continue;
    }
    const sim::BrokerOrder& o = orders.back();
    EXPECT_EQ(o.request.quantity, k.shares);
    // The row names the order as the broker holds it, quantities in the request's units.
    EXPECT_NE(p.xml.find("Mode=\"1\""), std::string::npos) << p.xml;
    EXPECT_NE(p.xml.find("OrderNo=\"" + o.number + "\""), std::string::npos) << p.xml;
    EXPECT_NE(p.xml.find("OID=\"" + std::to_string(o.id) + "\""), std::string::npos) << p.xml;
    EXPECT_NE(p.xml.find("TDate=\"20260105\""), std::string::npos) << p.xml;
    // The broker holds shares but the row answers in the unit asked for: an order of two lots
    // reads "2", not the number of shares.
    EXPECT_NE(p.xml.find("Qoriginal=\"" + k.row.at("p5") + "\""), std::string::npos) << p.xml;
    EXPECT_NE(p.xml.find("State=\"" + std::to_string(static_cast<int>(o.state)) + "\""), std::string::npos) << p.xml;
    EXPECT_NE(p.xml.find("CanCancel=\"Y\""), std::string::npos) << p.xml;
    EXPECT_NE(p.xml.find("CreateTime=\"20260105 100000000\""), std::string::npos) << p.xml;
  }
}

// A request that changes orders is taken once: the same body again is
// refused while its t0 holds; another order (its own client id) and a
// repeated query are served.
TEST(SimWebService, TheSameOrderRequestAgainIsRefusedInEveryMethod) {
  for (const char* method : {"", "M1", "M2"}) {
    SCOPED_TRACE(std::string("method ") + method);
    WebEnv env(kTen);
    env.broker->Step();
    const sim::Symbol* s = env.market.GetUniverse().FindSymbol("2330.TW");
    char bid[32];
    snprintf(bid, sizeof bid, "%.*f", s->decimals, env.market.QuoteAt(s->index, kTen).bid[4].price / std::pow(10.0, s->decimals));
    WebClient c = env.Client(method);
    // Counts what the broker really took. An order that it recorded but rejected is left out, so a
    // refused repeat cannot look like a second order.
    auto taken = [&] {
      size_t n = 0;
      for (const sim::BrokerOrder& o : env.broker->Orders("0012345")) n += o.state != sim::OrderState::RejectedBroker;
      return n;
    };
    // The time stamp is read at each call, so the same client id gives the same form within a
    // minute and a different one after the clock moves.
    auto row = [&](const char* cid) {
      return c.Form(env.service->TimeStamp(), {{"p1", "0"}, {"p3", "B"}, {"p4", "2330"}, {"p5", "1"}, {"p6", "0"},
                                                {"p7", bid}, {"p9", cid}, {"p12", "R"}});
    };
    WebHeaders h;
    const std::string body = c.Seal(row("A1"), h, *env.service);
    std::vector<std::string> codes;
    // Handle is called directly with the same headers and body three times. Send would seal anew
    // on each round, and this is about the identical request arriving again.
    for (int i = 0; i < 3; ++i) codes.push_back(CodeOf(c.Open(env.service->Handle("eOrder.aspx", h, body))));
    EXPECT_EQ(codes, (std::vector<std::string>{"0", "9008", "9008"}));
    EXPECT_EQ(taken(), 1u);
    // Only the client id differs from the first request, in the same minute; that is enough to
    // make it another order.
    EXPECT_EQ(CodeOf(Send(env, c, "eOrder.aspx", row("A2")).xml), "0");
    EXPECT_EQ(taken(), 2u);
    // The same client id in a new body (another minute's t0) is not a new order either.
    env.market.GetClock().SetStepped(kTen + 60000);
    // With a new t0 the text is new, so it is no longer turned away as a repeat. The broker's own
    // check of the client id stops it, with 1021 in place of 9008.
    EXPECT_NE(Send(env, c, "eOrder.aspx", row("A2")).xml.find("Code=\"1021\""), std::string::npos);
    EXPECT_EQ(taken(), 2u);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(CodeOf(Send(env, c, "eCredit.aspx", c.Form(env.service->TimeStamp())).xml), "0");
  }
}

// A broker torn down without a word and started again on its journal answers
// the same orders and fills through its pages.
TEST(SimWebService, ABrokerStartedAgainOnItsJournalAnswersTheSameOrdersAndFills) {
  zephtest::TempDir dir;
  const std::string journal = dir.file("broker.journal");
  // The three answers are joined into one text, so a single comparison covers them all. Each reply
  // carries ServerTime, so two runs can be equal only if their clocks show the same moment.
  auto pages = [](WebEnv& env, WebClient& c) {
    std::string out;
    for (const char* page : {"eQueryAll.aspx", "eMatch.aspx", "eCredit.aspx"})
      out += Send(env, c, page, c.Form(env.service->TimeStamp())).xml + "\n";
    return out;
  };
  std::string before;
  {
    auto env = std::make_unique<WebEnv>(kTen);
    ASSERT_TRUE(env->broker->OpenJournal(journal));
    env->broker->Step();
    const sim::Symbol* s = env->market.GetUniverse().FindSymbol("2330.TW");
    const sim::Quote q = env->market.QuoteAt(s->index, kTen);
    auto price = [&](int32_t p) {
      char b[32];
      snprintf(b, sizeof b, "%.*f", s->decimals, p / std::pow(10.0, s->decimals));
      return std::string(b);
    };
    WebClient c = env->Client("M2");
    // Three buys at different depths: one at the best ask, which can trade at once, and two at
    // lower bids that have to wait. The journal then has orders in more than one condition to
    // bring back.
    for (const auto& [cid, p] : std::vector<std::pair<std::string, int32_t>>{
             {"J1", q.ask[0].price}, {"J2", q.bid[4].price}, {"J3", q.bid[1].price}})
      ASSERT_EQ(CodeOf(Send(*env, c, "eOrder.aspx",
                            c.Form(env->service->TimeStamp(), {{"p1", "0"}, {"p3", "B"}, {"p4", "2330"}, {"p5", "1"},
                                                               {"p6", "0"}, {"p7", price(p)}, {"p9", cid}, {"p12", "R"}}))
                           .xml),
                "0");
    env->market.GetClock().SetStepped(kTen + 3600 * 1000);  // an hour of fills
    before = pages(*env, c);
    // Without any row, two empty answers would compare equal below and prove nothing.
    ASSERT_NE(before.find("<Row"), std::string::npos) << before;
    // Torn down as a kill leaves it: nothing is saved on the way out.
  }
  WebEnv again(kTen + 3600 * 1000);
  std::string why;
  ASSERT_TRUE(again.broker->OpenJournal(journal, true, &why)) << why;
  WebClient c = again.Client("M2");
  EXPECT_EQ(pages(again, c), before);
}

// The replay memory is kept in the journal, in the line of the order it
// answered: a broker killed and started again refuses the same request
// resent through a new login while its t0 holds, and takes it when the kill
// came before that line was whole (it was never answered). No client id here:
// only the memory stands between the request and a second order.
TEST(SimWebService, ARequestAnsweredBeforeAKillIsRefusedWhenResentAfterIt) {
  zephtest::TempDir dir;
  const std::string journal = dir.file("broker.journal");
  std::string text;
  halvane::TradeSecrets keys;
  {
    WebEnv env(kTen, kBroker, journal);
    // The secrets are copied out before this environment is gone. The form's t1 is made from them,
    // so a later run with other secrets would refuse the form for its t1 and the replay memory
    // would not be tested.
    keys.keyLines = env.secrets.keyLines;
    keys.checkText = env.secrets.checkText;
    keys.keySeed = env.secrets.keySeed;
    env.broker->Step();
    const sim::Symbol* s = env.market.GetUniverse().FindSymbol("2330.TW");
    char price[32];
    snprintf(price, sizeof price, "%.*f", s->decimals,
             env.market.QuoteAt(s->index, kTen).bid[4].price / std::pow(10.0, s->decimals));
    WebClient c = env.Client("M2");
    // The form is kept before sealing. Each later login seals the same text with its own keys, so
    // what repeats is the request and not its bytes.
    text = c.Form(env.service->TimeStamp(),
                  {{"p1", "0"}, {"p3", "B"}, {"p4", "2330"}, {"p5", "1"}, {"p6", "0"}, {"p7", price}, {"p12", "R"}});
    ASSERT_EQ(CodeOf(Send(env, c, "eOrder.aspx", text).xml), "0");
    ASSERT_EQ(CodeOf(Send(env, c, "eOrder.aspx", text).xml), "9008");
    ASSERT_EQ(env.broker->Orders().size(), 1u);
  }
  std::ifstream in(journal);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
  ASSERT_FALSE(lines.empty());
  // The first word after the one starting with '@' must be "order" in the last line. The cut below
  // relies on this: the order's line is the journal's end, and the refused repeat wrote nothing
  // after it.
  ASSERT_EQ(lines.back().find(" order "), lines.back().find(' ', lines.back().find('@')));
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "killed after the order's line" : "killed while writing it");
    const std::string path = dir.file(answered ? "after" : "while");
    std::ofstream out(path);
    for (size_t i = 0; i + 1 < lines.size(); ++i) out << lines[i];
    // Dropping nine characters takes the newline and the end of the text, leaving a torn last
    // line; all the lines before it stay whole.
    out << (answered ? lines.back() : lines.back().substr(0, lines.back().size() - 9));
    // Closing flushes the file; the environment on the next line reads it by path.
    out.close();
    WebEnv again(kTen + 60000, kBroker, path, &keys);  // a minute on: the t0 holds
    for (const char* method : {"", "M1", "M2"}) {
      WebClient c = again.Client(method);  // a new login: the old session ended with the run
      const std::string xml = Send(again, c, "eOrder.aspx", text).xml;
      // With the whole line on disk all three methods get 9008. With the torn line the plain
      // request comes first and is taken, giving "0"; M1 and M2 then repeat that one and get 9008.
      // Either way the broker ends with one order.
      EXPECT_EQ(CodeOf(xml), answered || *method ? "9008" : "0") << method << "\n" << xml;
      EXPECT_EQ(again.broker->Orders().size(), 1u) << method;
    }
  }
}

// Every page of the table has its service.
TEST(SimWebService, EveryPageOfTheTableIsServed) {
  WebEnv env;
  WebClient c = env.Client("M2");
  for (const std::string& page : env.service->Pages()) {
    // This page answers with an empty body and asks for no login, so there is no code to read from
    // it.
    if (page == "check.aspx") continue;
    // The form has no parameters of the page's own, so other errors are allowed; only 9001, the
    // answer of a page without a service, is ruled out.
    EXPECT_NE(CodeOf(Send(env, c, page, c.Form(env.service->TimeStamp())).xml), "9001") << page;
  }
  // A page whose service is taken away says so after authenticating.
  ASSERT_TRUE(env.service->SetPage("eQuota.aspx", nullptr));
  EXPECT_EQ(CodeOf(Send(env, c, "eQuota.aspx", c.Form(env.service->TimeStamp())).xml), "9001");
}
