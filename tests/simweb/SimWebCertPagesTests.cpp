// The certificate pages (the sign check, the status check) and the account
// text pages, and the margin, short and payment lists.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "WebRows.h"
#include "sim/Broker.h"
#include "sim/BrokerCertMake.h"
#include "sim/BrokerCertCheck.h"
#include "sim/BrokerCertSign.h"
#include "sim/Universe.h"

namespace {

using namespace simwebtest;

// Checks that signatures decide what the certificate pages, order pages and subscription pages
// accept, and what the status, account text and position pages show. The Signed fixture makes a CA
// and two certificates in a temporary folder and rebuilds the logins and the service on them.
// Tests sign a text with sim::SignText, send it as a form field and compare the code that comes
// back: 1017 for no signature, 1018 for one that doesn't verify, 0 when it is taken. Order tests
// must also attach a CertOrderCheck to the broker, or the signatures of orders aren't looked at
// there.
constexpr int64_t kDayMs = 24 * 3600 * 1000;

// The fixture's broker with a CA and the demo user's kind 1 (securities)
// and kind 2 (futures) certificates.
struct Signed {
  // Declared before env, so it is destroyed after it: the logins in env are given this folder as
  // the place of their certificate files.
  zephtest::TempDir folder;
  WebEnv env;
  sim::MadeCert ca, demo, futures;

  Signed() {
    // The CA starts ten days back and lasts ten years, so the certificates it issues, valid from
    // one day back for a year, lie within its own time. Their serials are 7 and 8, and the status
    // page is checked for the first of them.
    ca = sim::MakeCertificate("Web CA", kNow - 10 * kDayMs, kNow + 3650 * kDayMs, 1);
    demo = sim::MakeCertificate("demo 1", kNow - kDayMs, kNow + 365 * kDayMs, 7, ca.certPem, ca.keyPem);
    futures = sim::MakeCertificate("demo 2", kNow - kDayMs, kNow + 365 * kDayMs, 8, ca.certPem, ca.keyPem);
    // Each stream is a temporary that is closed at the end of its statement, so the files are
    // complete before the logins are built on the folder.
    std::ofstream(folder.file("ca.pem")) << ca.certPem;
    std::ofstream(folder.file("demo1.pem")) << demo.certPem;
    std::ofstream(folder.file("demo2.pem")) << futures.certPem;
    std::string text = kBroker;
    // The elements go in just before the closing tag, so the rest of the fixture's broker stays as
    // it is. Only kind 1 is marked as required; kind 2 is there to sign with the wrong
    // certificate.
    text.insert(text.find("</Broker>"),
                "<CA file=\"ca.pem\"/><Certificate user=\"demo\" kind=\"1\" file=\"demo1.pem\" required=\"1\"/>"
                "<Certificate user=\"demo\" kind=\"2\" file=\"demo2.pem\"/>");
    sim::BrokerLoginSetup setup;
    sim::LoadProblems problems;
    EXPECT_TRUE(sim::LoadLoginSetup(text, "broker.xml", setup, problems));
    // The service holds a reference to the logins, so it goes before they are replaced and is
    // built again at the end on the new ones.
    env.service.reset();
    env.logins = std::make_unique<sim::BrokerLogins>(env.setup, std::move(setup), env.users, 7, "", folder.path());
    EXPECT_TRUE(env.logins->LoadPasswords(env.logins_text, "accounts.xml", problems));
    for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
    env.service = std::make_unique<simweb::WebService>(*env.broker, *env.logins, env.secrets);
  }
  // The text is made from the state of the kind 1 certificate at kNow, so it can be asked for only
  // once the logins have loaded the certificates.
  std::string SignString() const {
    return sim::InitialSignString("demo", env.logins->Certs().Status("demo", 1, kNow));
  }
};

// The same message in a PEM armour, which the service also takes.
std::string PemOf(const std::string& base64) {
  // Cuts the Base64 into lines of 64 characters; 130 characters give lines of 64, 64 and 2.
  std::string pem = "-----BEGIN CMS-----\n";
  for (size_t at = 0; at < base64.size(); at += 64) pem += base64.substr(at, 64) + "\n";
  return pem + "-----END CMS-----\n";
}

TEST(SimWebCertPages, TheSignCheckVerifiesTheInitialSignStringOnly) {
  Signed t;
  const std::string text = t.SignString();
  // The plug-in's form: the Base64 of the DER message, on one line.
  const std::string signature = sim::SignText(text, t.demo.certPem, t.demo.keyPem);
  WebClient c = t.env.Client("M2");
  struct Case {
    const char* what;
    std::string text, signature, signer;
    const char* code;
  };
  // Each refused case differs from the first in one respect. The signature over the text with an
  // "x" is valid for that text, but the text isn't the initial sign string. The tampered one has
  // four Base64 characters from position 40 replaced, which changes bytes 30 to 32 of the message
  // and keeps its length.
  const Case cases[] = {
      {"the plug-in's form", text, signature, "A123456789", "0"},
      {"PEM", text, PemOf(signature), "A123456789", "0"},
      {"another text", text + "x", sim::SignText(text + "x", t.demo.certPem, t.demo.keyPem), "A123456789", "1018"},
      {"another signer", text, signature, "B123456789", "1018"},
      {"tampered", text, std::string(signature).replace(40, 4, "AAAA"), "A123456789", "1018"},
      {"unsigned", text, "", "A123456789", "1017"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Only the four signature texts: no account or time check.
    simweb::WebHeaders h;
    // Base64 may hold "+", which a form reads as a space, so the values are escaped before they
    // are joined.
    const std::string form = "p0=" + simweb::UrlEncode(k.text) + "&p1=" + simweb::UrlEncode(k.signature) + "&p2=" +
                             simweb::UrlEncode(k.signer) + "&p3=";
    simweb::WebReply r = t.env.service->Handle("eCASignCheck.aspx", h, c.Seal(form, h, *t.env.service));
    const std::string xml = c.Open(r);
    EXPECT_EQ(ErrorCodeOf(xml), k.code) << xml;
    // The Data element comes with a verified signature and is left out of a refusal.
    EXPECT_EQ(RowsOf(xml, "Data").size(), std::string(k.code) == "0" ? 1u : 0u);
  }
}

TEST(SimWebCertPages, AnAccountThatSignsHasItsOrdersRefusedUnlessTheSignatureVerifies) {
  Signed t;
  sim::CertOrderCheck check(t.env.logins->Certs());
  t.env.broker->SetOrderCheck(&check);
  t.env.market.GetClock().SetStepped(kNow - 6 * 3600 * 1000);  // 10:00
  t.env.broker->Step();
  const sim::Symbol* s = t.env.market.GetUniverse().FindSymbol("2330.TW");
  sim::OrderRequest r;
  r.account = "0012345";
  r.symbol = s->id;
  // The fifth bid level is below the best price, so a buy that is accepted rests and can be
  // counted as working at the end.
  r.price = t.env.market.QuoteAt(s->index, t.env.broker->Now()).bid[4].price;
  r.quantity = s->lotSize;
  char price[32];
  // The page takes the price as text with the symbol's decimals: with two decimals a price of
  // 58000 is sent as "580.00".
  snprintf(price, sizeof price, "%.*f", s->decimals, r.price / std::pow(10.0, s->decimals));
  // The order's sign text with its client id, changed by how.
  auto signed_ = [&](const std::string& cid, const sim::MadeCert& by, void (*how)(sim::OrderRequest&)) {
    // Works on a copy, so that a changed quantity or client id doesn't leak into the next
    // signature.
    sim::OrderRequest o = r;
    o.clientId = cid;
    if (how) how(o);
    return sim::SignText(sim::OrderSignText(o), by.certPem, by.keyPem);
  };
  WebClient c = t.env.Client("M2");
  auto order = [&](const std::string& cid, const std::string& signature) {
    // These fields describe the same order as r: one lot for r.quantity, the code for the symbol
    // and the same price. The signature is checked against the order built from them, so a change
    // here must be made in r as well.
    std::vector<XmlRow> rows = RowsOf(Ask(t.env, c, "eOrder.aspx",
                                          {{"p1", "0"}, {"p3", "B"}, {"p4", "2330"}, {"p5", "1"}, {"p6", "0"},
                                           {"p7", price}, {"p9", cid}, {"p12", "R"}, {"ca1", signature}}));
    return rows.size() == 1 ? rows[0]["Code"] : "no row";
  };
  struct Case {
    const char* what;
    std::string cid, signature, code;
  };
  const std::string good = signed_("C6", t.demo, nullptr);
  // The client ids differ from row to row, so that a refusal can't come from an id used before.
  // With an empty id the signature does match the text sent, and the order is refused all the
  // same: a signed order needs a client id.
  const Case cases[] = {
      {"unsigned", "C1", "", "1017"},
      {"another order's", "C2", signed_("C2", t.demo, [](sim::OrderRequest& o) { o.quantity *= 2; }), "1018"},
      {"by the futures certificate", "C3", signed_("C3", t.futures, nullptr), "1018"},
      {"over the text without its client id", "C4", signed_("", t.demo, nullptr), "1018"},
      {"signed without a client id", "", signed_("", t.demo, nullptr), "1018"},
      {"signed", "C6", good, "0"},
  };
  for (const Case& k : cases) EXPECT_EQ(order(k.cid, k.signature), k.code) << k.what;
  // The signed order again a minute on, in a request of its own: not a new order.
  t.env.market.GetClock().SetStepped(kNow - 6 * 3600 * 1000 + 60000);
  // The minute's step makes this a new request rather than a repeat of the last one, so it is the
  // client id C6, already used by the accepted order, that has it refused.
  EXPECT_EQ(order("C6", good), "1021");
  int working = 0;
  for (const sim::BrokerOrder& o : t.env.broker->Orders("0012345")) working += !sim::IsFinal(o.state);
  EXPECT_EQ(working, 1);  // the refused ones stay, refused
}

// A signed conditional order run now is the order its signature signed: it
// works from now, nothing is cancelled or signed again.
TEST(SimWebCertPages, ASignedConditionalOrderRunsNowAsItWasSigned) {
  Signed t;
  sim::CertOrderCheck check(t.env.logins->Certs());
  t.env.broker->SetOrderCheck(&check);
  t.env.market.GetClock().SetStepped(kNow - 6 * 3600 * 1000);  // 10:00
  t.env.broker->Step();
  const sim::Symbol* s = t.env.market.GetUniverse().FindSymbol("2330.TW");
  const sim::Quote q = t.env.market.QuoteAt(s->index, t.env.broker->Now());
  auto text = [&](int32_t p) {
    char b[32];
    snprintf(b, sizeof b, "%.*f", s->decimals, p / std::pow(10.0, s->decimals));
    return std::string(b);
  };
  sim::OrderRequest r;
  r.account = "0012345";
  r.symbol = s->id;
  // The limit is at the fifth bid and the touch price at the tenth, so the condition isn't met
  // when the order comes in, and the order still rests once it is run.
  r.price = q.bid[4].price;
  r.quantity = s->lotSize;
  r.touchWay = '<';
  r.touchPrice = q.bid[9].price;  // far below: it waits
  r.clientId = "T1";
  // The signature is made with the touch condition and the client id already in r. It is sent once
  // with eIOrderSet; the eIExecute request below carries none.
  const std::string signature = sim::SignText(sim::OrderSignText(r), t.demo.certPem, t.demo.keyPem);
  WebClient c = t.env.Client("M2");
  std::vector<XmlRow> rows = RowsOf(Ask(t.env, c, "eIOrderSet.aspx",
                                        {{"p2", "0"}, {"p3", "0"}, {"p4", "B"}, {"p5", "2330"}, {"p6", "1"}, {"p7", "0"},
                                         {"p8", text(r.price)}, {"p9", "T1"}, {"p13", "2"}, {"p14", text(r.touchPrice)},
                                         {"ca1", signature}}));
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0]["Mode"], "1") << rows[0]["CodeMsg"];
  const std::string ioid = rows[0]["IOID"];
  rows = RowsOf(Ask(t.env, c, "eIExecute.aspx", {{"p2", "S"}, {"p3", ioid}}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["Mode"], "1") << rows[0]["Code"] << " " << rows[0]["CodeMsg"];
  // The order is looked up by the id the conditional page gave, so this also shows that running it
  // kept its number.
  sim::BrokerOrder o;
  ASSERT_TRUE(t.env.broker->FindOrder(ioid, o));
  EXPECT_EQ(o.state, sim::OrderState::Working);
  EXPECT_EQ(t.env.broker->Orders("0012345").size(), 1u) << "no copy was entered";
}

// Subscriptions and their cancels are signed as orders are.
TEST(SimWebCertPages, AnAccountThatSignsHasItsSubscriptionsRefusedUnlessTheSignatureVerifies) {
  Signed t;
  t.env.market.GetClock().SetStepped(kNow - 6 * 3600 * 1000);  // Monday 10:00: the offer is open
  t.env.broker->Step();
  WebClient c = t.env.Client("M2");
  auto sign = [&](const std::string& text) { return sim::SignText(text, t.demo.certPem, t.demo.keyPem); };
  // A subscription has a sign text of its own, over the account, the symbol and the quantity. No
  // CertOrderCheck is attached in this test: the pages check these signatures without it.
  const std::string good = sign(sim::SubscriptionSignText("0012345", "9101.EM", 1));
  // The accepted case comes last, so the refusals before it are made while nothing has been
  // subscribed. The second signature is a good one for a quantity of 2, which isn't what the page
  // asks for.
  for (const auto& [signature, code] : std::vector<std::pair<std::string, std::string>>{
           {"", "1017"}, {sign(sim::SubscriptionSignText("0012345", "9101.EM", 2)), "1018"}, {PemOf(good), "0"}})
    EXPECT_EQ(ErrorCodeOf(Ask(t.env, c, "eOrderUnderwriting.aspx", {{"p0", "9101"}, {"ca1", signature}})), code);
  std::vector<XmlRow> taken = RowsOf(Ask(t.env, c, "eQueryUnderwriting.aspx", {}));
  ASSERT_EQ(taken.size(), 1u) << "only the signed one was taken";
  const std::string id = taken[0]["OID"];
  // A cancel signs another text, which names the subscription by its id. The signature that
  // entered the subscription is therefore refused here.
  for (const auto& [signature, code] : std::vector<std::pair<std::string, std::string>>{
           {"", "1017"},
           {good, "1018"},
           {sign(sim::SubscriptionCancelSignText("0012345", atoll(id.c_str()))), "0"}})
    EXPECT_EQ(ErrorCodeOf(Ask(t.env, c, "eCancelUnderwriting.aspx", {{"p1", id}, {"ca1", signature}})), code);
}

TEST(SimWebCertPages, StatusAndAccountTexts) {
  Signed t;
  WebClient c = t.env.Client("");
  std::vector<XmlRow> ca = RowsOf(Ask(t.env, c, "eCAStatusCheck.aspx", {}), "CA");
  ASSERT_EQ(ca.size(), 3u);  // each kind, those without a certificate "20"
  EXPECT_EQ(ca[1]["Status"], "30");  // the futures certificate
  EXPECT_EQ(ca[2]["Status"], "20");
  EXPECT_EQ(ca[0]["Type"], "1");
  EXPECT_EQ(ca[0]["Status"], "30");
  EXPECT_EQ(ca[0]["Required"], "Y");
  // The serial 7 given to MakeCertificate is shown as two digits.
  EXPECT_EQ(ca[0]["Serial"], "07");
  const std::string html = Ask(t.env, c, "eAccountStatusHtm.aspx", {});
  // The page carries its HTML as escaped text inside the XML, hence the search for &lt;td&gt;
  // rather than for a tag.
  EXPECT_NE(html.find("&lt;td&gt;9A95-0012345&lt;/td&gt;"), std::string::npos) << html;
  EXPECT_NE(Ask(t.env, c, "eQueryAccountHtm.aspx", {}).find("0012345"), std::string::npos);
}

TEST(SimWebCertPages, MarginShortAndPaymentLists) {
  WebEnv env(kNow - 6 * 3600 * 1000);
  env.broker->Step();
  env.broker->SetHolding("0012345", "2317.TW", sim::HoldingKind::Margin, 2000, 100LL * 10000);
  env.broker->SetHolding("0012345", "2330.TW", sim::HoldingKind::Short, 1000, 500LL * 10000);
  env.broker->SetHolding("0012345", "2454.TW", sim::HoldingKind::Cash, 1000, 900LL * 10000);
  WebClient c = env.Client("M1");
  std::vector<XmlRow> rows = RowsOf(Ask(env, c, "ePositionList.aspx", {}));
  ASSERT_EQ(rows.size(), 2u);  // no cash holding
  EXPECT_EQ(rows[0]["Type"], "1");
  EXPECT_EQ(rows[0]["StockID"], "2317");
  EXPECT_EQ(rows[0]["Qty"], "2000");
  // 2000 shares at 100 cost 200000: 60% of it, 120000, is lent, and the other 80000 is the
  // DepositValue.
  EXPECT_EQ(rows[0]["CRAmount"], "120000");  // 60% of the cost lent
  EXPECT_EQ(rows[0]["DepositValue"], "80000");
  EXPECT_EQ(rows[1]["Type"], "2");
  EXPECT_EQ(rows[1]["DBAmount"], "500000");
  // For 1000 shares sold short at 500 the sale is 500000, the guarantee 90% of it, 450000, and the
  // rent 0.08%, 400.
  EXPECT_EQ(rows[1]["DBGuarantee"], "450000");
  EXPECT_EQ(rows[1]["Rent"], "400");
  // Six months on from 20260105 is a Sunday, 5 July; the date expected is the Monday after it.
  EXPECT_EQ(rows[1]["ExpireDate"], "20260706");
  // The other spelling is the same page.
  EXPECT_EQ(RowsOf(Ask(env, c, "ePositionlist.aspx", {})).size(), 2u);

  const sim::Symbol* s = env.market.GetUniverse().FindSymbol("2330.TW");
  sim::OrderRequest r;
  r.account = "0012345";
  r.symbol = s->id;
  r.price = env.market.QuoteAt(s->index, env.broker->Now()).bid[4].price;
  r.quantity = s->lotSize;
  sim::BrokerReply a = env.broker->NewOrder(r);
  ASSERT_TRUE(a.ok);
  ASSERT_TRUE(env.broker->ForceFill(a.order.number, s->lotSize, r.price));
  const sim::BrokerFill f = env.broker->Fills("0012345").back();
  std::vector<XmlRow> pay = RowsOf(Ask(env, c, "ePayMoney.aspx", {}));
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(pay[0]["TDate"], "20260105");
  EXPECT_EQ(pay[0]["PayDate"], "20260107");
  // NetPay is in whole units with a minus sign for money to be paid; the integer division drops
  // any fraction.
  EXPECT_EQ(pay[0]["NetPay"], "-" + std::to_string((f.amount + f.fee) / 10000));
}

}  // namespace
