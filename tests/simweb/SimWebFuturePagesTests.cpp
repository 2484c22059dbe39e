// The futures and options pages: a futures account's orders, spreads,
// changes and cancels over the service, each row answered in its place, its
// queries, and its signature checks.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "WebRows.h"
#include "sim/Broker.h"
#include "sim/BrokerCertCheck.h"
#include "sim/BrokerCertMake.h"
#include "sim/BrokerCertSign.h"
#include "sim/Universe.h"

namespace {

using namespace simwebtest;

// Runs a futures account through the service's pages and compares the rows with the broker's own
// orders, fills and money. FuturesDay opens the demo user's futures session on a broker built from
// this XML, picks two index future months and helps to build orders at known book levels. Tests
// send a page with Ask and read it with RowsOf; pages that answer with a text are searched
// instead. Time passes only when a test advances the clock, and a new trading day also needs a
// broker Step. Amounts are units of 1/10000 in the broker and plain numbers on the pages. Account
// 7654399 belongs to another user, for the refusal of foreign accounts.
constexpr const char* kFuturesBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Service id="F" name="F" type="2" markets="6" brokerId="F021">
    <Branch id="F021000" code="F021000" name="FB" market="F"/>
    <Fees futuresFee="50" futuresTaxRate="0.00002" marginRate="0.1" maxContracts="100"/>
    <Window market="F" tradeType="0" open="0845" close="1345"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A"><Money cash="100000000"/></Account>
  <Account kind="2" id="7654321" branch="F021000" service="F" user="demo" name="FA"><Money cash="5000000"/></Account>
  <Account kind="2" id="7654399" branch="F021000" service="F" user="other" name="FO"><Money cash="5000000"/></Account>
  <Login user="demo" kind="1" id="A123456789"/>
  <Login user="demo" kind="4" id="7654321" branch="F021000" tradeUser="A123456789" services="F"/>
  <Login user="other" kind="1" id="B123456789"/>
</Broker>
)";

// The order of the members matters: c is initialised by logging in through env, so env has to be
// declared before it. near and next are null until the constructor's body has looked through the
// universe, so tests assert them before use.
struct FuturesDay {
  WebEnv env;
  const sim::Symbol* near = nullptr;
  const sim::Symbol* next = nullptr;
  WebClient c{{env.secrets, FuturesSession(), "7654321"}};

  // Given the same journal path, a second FuturesDay takes up the state the first one left, which
  // is how a restart is tested. The broker is stepped once before any page is asked.
  explicit FuturesDay(const std::string& journal = "") : env(kTen, kFuturesBroker, journal) {
    c.method = "M2";
    c.branch = "F021000";
    env.broker->Step();
    // Takes the first two TXF symbols in the universe's order and passes over the later ones.
    for (const sim::Symbol& s : env.market.GetUniverse().Symbols())
      if (s.code.rfind("TXF", 0) == 0) {
        if (!near)
          near = &s;
        else if (!next)
          next = &s;
      }
  }
  // Opens the futures session that signs and addresses the requests of c. It runs while the
  // members are being initialised, so it may use env but not near, next or c.
  sim::BrokerSession FuturesSession() {
    // The owner's main login first: the futures session is opened beside it.
    env.Login("A123456789", kDemoPw);
    sim::LoginRequest r;
    r.service = "F";
    r.kind = 4;
    r.id = "7654321";
    r.branch = "F021000";
    r.password = kDemoPw;
    r.clientVersion = 400;
    sim::LoginAnswer a = env.logins->Login(r, kTen);
    // An ASSERT can't be used here, since it returns without a value and this function has to
    // return a session.
    EXPECT_EQ(a.code, sim::LoginCode::Ok) << a.text;
    return a.session;
  }
  // The text of a price that decides how a buy behaves: with bid true it is the fifth bid, where a
  // buy rests, otherwise the best ask, where it fills at once. The quote is the one at kTen,
  // whatever the clock says.
  std::string Level(const sim::Symbol& s, bool bid) {
    const int32_t p = bid ? env.market.QuoteAt(s.index, kTen).bid[4].price : env.market.QuoteAt(s.index, kTen).ask[0].price;
    char t[32];
    snprintf(t, sizeof t, "%.*f", s.decimals, p / std::pow(10.0, s.decimals));
    return t;
  }
  // The first call and put of a product that have quotes at ten.
  std::pair<const sim::Symbol*, const sim::Symbol*> QuotedCallAndPut(const char* product) {
    const sim::Symbol* call = nullptr;
    const sim::Symbol* put = nullptr;
    for (const sim::Symbol& s : env.market.GetUniverse().Symbols()) {
      if (s.type != sim::SymbolType::Option || s.code.rfind(product, 0) != 0) continue;
      const sim::Quote q = env.market.QuoteAt(s.index, kTen);
      // Fill trades at the third level, so an option counts as quoted only when that level has a
      // price on both sides.
      if (!q.ask[2].price || !q.bid[2].price) continue;
      // A reference to one of the two pointers, so that the assignment below fills the right slot
      // and a later option doesn't replace the first. Either can still be null at the end, which
      // callers assert.
      const sim::Symbol*& pick = s.callPut == 'C' ? call : put;
      if (!pick) pick = &s;
    }
    return {call, put};
  }
  // An order of the account that fills at once, three levels into the book.
  sim::BrokerReply Fill(const sim::Symbol& s, char side, int64_t qty, sim::OrderKind kind = sim::OrderKind::FuturesOpen,
                        int64_t at = kTen) {
    // The quote must belong to the moment the broker sees: the default kTen suits the first day,
    // and a test that has moved on to another day passes the clock's time.
    const sim::Quote q = env.market.QuoteAt(s.index, at);
    sim::OrderRequest r;
    r.account = "7654321";
    r.symbol = s.id;
    r.side = side;
    r.quantity = qty;
    r.price = side == 'B' ? q.ask[2].price : q.bid[2].price;
    // Immediate-or-cancel: what doesn't fill at once is dropped, so no rest of the order is left
    // to hold margin or to fill later in the test.
    r.tif = sim::TimeInForce::Ioc;
    r.kind = kind;
    return env.broker->NewOrder(r);
  }
  // The fields of a new order in the near month. It returns a map, so a test can change one field
  // before sending, as the market order test does with p4.
  std::map<std::string, std::string> Order(const std::string& side, const std::string& price, const std::string& qty,
                                           const std::string& cid) {
    return {{"p0", "F"}, {"p1", "1"}, {"p2", near->code}, {"p3", side}, {"p4", "0"}, {"p5", price}, {"p6", qty},
            {"p7", "0"}, {"p8", "R"}, {"p9", ""}, {"p10", ""}, {"p11", ""}, {"p12", cid}};
  }
};

TEST(SimWebFuturePages, OrderChangeAndCancelOfTheFuturesAccount) {
  FuturesDay t;
  ASSERT_TRUE(t.near && t.next) << "the universe has two TXF months";
  // At the fifth bid the order rests, which the price change, the quantity change and the cancel
  // below all need.
  std::vector<XmlRow> rows = RowsOf(Ask(t.env, t.c, "efOrder.aspx", t.Order("B", t.Level(*t.near, true), "2", "C1")));
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0]["Mode"], "1") << rows[0]["CodeMsg"] << rows[0]["Code"];
  EXPECT_EQ(rows[0]["CommID"], t.near->code);
  EXPECT_EQ(rows[0]["BS"], "B");
  EXPECT_EQ(rows[0]["Qoriginal"], "2") << "contracts, not lots";
  EXPECT_EQ(rows[0]["CID"], "C1");
  // Kept now, because rows is overwritten by each later answer.
  const std::string number = rows[0]["OrderNo"], oid = rows[0]["OID"];
  sim::BrokerOrder o;
  ASSERT_TRUE(t.env.broker->FindOrder(number, o));
  EXPECT_EQ(o.request.account, "7654321");
  EXPECT_EQ(o.request.quantity, 2);

  // The same request again is a replay; the same client id a duplicate.
  const std::string again = Ask(t.env, t.c, "efOrder.aspx", t.Order("B", t.Level(*t.near, true), "1", "C1"));
  // The quantity is 1 this time, so it isn't the same request as before; the client id C1 alone is
  // what repeats.
  EXPECT_NE(RowsOf(again)[0]["Code"], "0") << again;

  // A price change, then a quantity change to one contract, then the cancel.
  std::map<std::string, std::string> price = {{"p0", "2"}, {"p2", oid}, {"p3", number}, {"p11", "0"},
                                              {"p12", t.Level(*t.near, true)}, {"p13", "R"}};
  // With p0 at 2 the page changes the price, here to the level the order already has; with p0 at 1
  // below it changes the quantity, and the order's number is enough to find it.
  rows = RowsOf(Ask(t.env, t.c, "efModifyOrder.aspx", price));
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0]["Mode"], "1") << rows[0]["CodeMsg"] << rows[0]["Code"];
  rows = RowsOf(Ask(t.env, t.c, "efModifyOrder.aspx", {{"p0", "1"}, {"p3", number}, {"p9", "1"}}));
  EXPECT_EQ(rows[0]["Qcurrent"], "1");
  // Each cancel row is account, date, OID and number, joined by bars. The second names a number
  // that doesn't exist: it gets 1013 in its own place and doesn't keep the first from being
  // cancelled.
  rows = RowsOf(Ask(t.env, t.c, "efMultiCancelOrder.aspx",
                    {{"p0", "2"}, {"p1", "7654321|" + rows[0]["TDate"] + "|" + oid + "|" + number}, {"p2", "7654321|||ZZZZZ"}}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["ErrCode"], "");
  EXPECT_EQ(rows[0]["CanCancel"], "N");
  EXPECT_EQ(rows[1]["ErrCode"], "1013");
}

TEST(SimWebFuturePages, MultiOrderAnswersEachRowAndRefusesOthersAccounts) {
  FuturesDay t;
  ASSERT_TRUE(t.near && t.next);
  // Joins one order's fields with bars. A second contract code makes it a spread, whose other leg
  // is then sold; without one both fields stay empty but keep their bars, so the client id stays
  // in its place.
  auto row = [&](const std::string& account, const std::string& code, const std::string& code2, const std::string& price,
                 const std::string& cid) {
    return account + "|F|1|" + code + "|B|0|" + price + "|1|0|R|" + code2 + "|" + (code2.empty() ? "" : "S") + "||" + cid;
  };
  const std::string xml = Ask(t.env, t.c, "efMultiOrder.aspx",
                              {{"p0", "4"},
                               {"p1", row("7654321", t.near->code, "", t.Level(*t.near, true), "M1")},
                               {"p2", row("7654399", t.near->code, "", t.Level(*t.near, true), "M2")},
                               {"p3", row("7654321", "NOPE", "", "1", "M3")},
                               {"p4", row("7654321", t.near->code, t.next->code, "-20", "M4")}});
  // The four rows are an accepted order, an account of another user, an unknown contract and a
  // spread. They come back in that order, so a refused row must still have its answer.
  std::vector<XmlRow> rows = RowsOf(xml);
  ASSERT_EQ(rows.size(), 4u) << xml;
  EXPECT_EQ(rows[0]["ErrCode"], "");
  EXPECT_EQ(rows[1]["ErrCode"], "9006") << "another owner's account";
  EXPECT_EQ(rows[2]["ErrCode"], "1003");
  // A spread's price is a difference between two months, so -20 is a price like any other here.
  EXPECT_EQ(rows[3]["CommID2"], t.next->code) << rows[3]["ErrMsg"];
  EXPECT_EQ(rows[3]["BS2"], "S");
  // The refusal comes before the order is entered: the other user's account has no order, not even
  // a refused one.
  EXPECT_TRUE(t.env.broker->Orders("7654399").empty());
}

}  // namespace

namespace {

TEST(SimWebFuturePages, QueriesListTheOrdersFillsAndPositionsOfTheAccount) {
  FuturesDay t;
  ASSERT_TRUE(t.near);
  // One order that fills at once (at the ask) and one that waits.
  std::vector<XmlRow> a = RowsOf(Ask(t.env, t.c, "efOrder.aspx", t.Order("B", t.Level(*t.near, false), "2", "Q1")));
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(a[0]["Mode"], "1") << a[0]["CodeMsg"];
  RowsOf(Ask(t.env, t.c, "efOrder.aspx", t.Order("B", t.Level(*t.near, true), "1", "Q2")));
  // A minute passes between the orders and the queries, still within the same trading day.
  t.env.market.GetClock().Advance(60 * 1000);

  const std::string all = Ask(t.env, t.c, "efQueryAll.aspx", {{"p0", ""}});
  std::vector<XmlRow> orders = RowsOf(all);
  ASSERT_EQ(orders.size(), 2u) << all;
  EXPECT_EQ(orders[0]["CID"], "Q2") << "newest first";
  // Q1 was entered first and so is the second row. It bought two at the best ask and both are
  // filled; Q2 waits at the fifth bid and is the one left when p0 asks for the open orders.
  EXPECT_EQ(orders[1]["Qmatched"], "2");
  EXPECT_EQ(orders[1]["AvgPrice"], t.Level(*t.near, false)) << "the fill's price, not times the multiplier";
  std::vector<XmlRow> subs = RowsOf(all, "Subrow");
  // One entry for each of the two orders and one or more fills of Q1, since two contracts may be
  // filled in parts.
  EXPECT_GE(subs.size(), 3u) << "two entries and at least one fill";
  EXPECT_EQ(RowsOf(Ask(t.env, t.c, "efQueryAll.aspx", {{"p0", "1"}})).size(), 1u) << "the open ones";

  std::vector<XmlRow> fills = RowsOf(Ask(t.env, t.c, "efMatch.aspx", {}));
  ASSERT_FALSE(fills.empty());
  int64_t qty = 0;
  // Adds up the fills rather than expecting one, for the same reason.
  for (XmlRow& f : fills) qty += atoll(f["QtyMatch"].c_str());
  EXPECT_EQ(qty, 2);
  EXPECT_EQ(fills[0]["CommID"], t.near->code);
  EXPECT_EQ(fills[0]["AID"], "7654321");

  std::vector<XmlRow> pos = RowsOf(Ask(t.env, t.c, "efPosition.aspx", {}));
  ASSERT_EQ(pos.size(), 1u);
  EXPECT_EQ(pos[0]["BS"], "B");
  EXPECT_EQ(pos[0]["Qty"], "2");
  EXPECT_NE(pos[0]["Deposit"], "0") << "the margin it holds";
  EXPECT_EQ(pos[0]["Deposit"], pos[0]["Deposit1"]);
}

}  // namespace

namespace {

// A futures account whose certificate is required: its orders are refused
// unless the signature verifies over the order's sign text.
TEST(SimWebFuturePages, ASigningFuturesAccountHasUnsignedOrdersRefused) {
  constexpr int64_t kDay = 24 * 3600 * 1000;
  zephtest::TempDir folder;
  WebEnv env{kTen, kFuturesBroker};
  const sim::MadeCert ca = sim::MakeCertificate("Web CA", kNow - 10 * kDay, kNow + 3650 * kDay, 1);
  const sim::MadeCert fut = sim::MakeCertificate("demo 2", kNow - kDay, kNow + 365 * kDay, 8, ca.certPem, ca.keyPem);
  // Issued by the same CA as the account's certificate but not registered for the user, so a
  // refusal shows that a good chain isn't enough.
  const sim::MadeCert other = sim::MakeCertificate("demo 3", kNow - kDay, kNow + 365 * kDay, 9, ca.certPem, ca.keyPem);
  std::ofstream(folder.file("ca.pem")) << ca.certPem;
  std::ofstream(folder.file("demo2.pem")) << fut.certPem;
  std::string text = kFuturesBroker;
  // The certificate is marked as required, which is what turns an unsigned order into a refusal
  // with 1017.
  text.insert(text.find("</Broker>"),
              "<CA file=\"ca.pem\"/><Certificate user=\"demo\" kind=\"2\" file=\"demo2.pem\" required=\"1\"/>");
  sim::BrokerLoginSetup setup;
  sim::LoadProblems problems;
  ASSERT_TRUE(sim::LoadLoginSetup(text, "broker.xml", setup, problems));
  // The service refers to the logins about to be replaced, so it is taken down first and built
  // again on the new ones.
  env.service.reset();
  env.logins = std::make_unique<sim::BrokerLogins>(env.setup, std::move(setup), env.users, 7, "", folder.path());
  ASSERT_TRUE(env.logins->LoadPasswords(env.logins_text, "accounts.xml", problems));
  env.service = std::make_unique<simweb::WebService>(*env.broker, *env.logins, env.secrets);
  sim::CertOrderCheck check(env.logins->Certs());
  env.broker->SetOrderCheck(&check);
  env.broker->Step();

  // The user's main login comes before the futures one, as in FuturesDay. It must be made on the
  // new logins, since a session of the old ones went with them.
  env.Login("A123456789", kDemoPw);
  sim::LoginRequest lr;
  lr.service = "F";
  lr.kind = 4;
  lr.id = "7654321";
  lr.branch = "F021000";
  lr.password = kDemoPw;
  lr.clientVersion = 400;
  const sim::LoginAnswer la = env.logins->Login(lr, kTen);
  ASSERT_EQ(la.code, sim::LoginCode::Ok) << la.text;
  WebClient c{{env.secrets, la.session, "7654321"}};
  c.method = "M2";
  c.branch = "F021000";

  const sim::Symbol* s = nullptr;
  for (const sim::Symbol& x : env.market.GetUniverse().Symbols())
    if (!s && x.code.rfind("TXF", 0) == 0) s = &x;
  ASSERT_NE(s, nullptr);
  // The order the signatures are made for. It has to agree with the fields the order lambda sends:
  // the contract, the price, one contract to open and the side.
  sim::OrderRequest r;
  r.account = "7654321";
  r.symbol = s->id;
  r.kind = sim::OrderKind::FuturesOpen;
  r.price = env.market.QuoteAt(s->index, kTen).bid[4].price;
  r.quantity = 1;
  char price[32];
  snprintf(price, sizeof price, "%.*f", s->decimals, r.price / std::pow(10.0, s->decimals));
  auto sign = [&](const std::string& cid, const sim::MadeCert& by) {
    // A copy takes the client id, which is part of the signed text; r itself stays without one.
    sim::OrderRequest o = r;
    o.clientId = cid;
    return sim::SignText(sim::OrderSignText(o), by.certPem, by.keyPem);
  };
  auto order = [&](const std::string& cid, const std::string& signature) {
    std::vector<XmlRow> rows =
        RowsOf(Ask(env, c, "efOrder.aspx",
                   {{"p1", "1"}, {"p2", s->code}, {"p3", "B"}, {"p4", "0"}, {"p5", price}, {"p6", "1"}, {"p7", "0"},
                    {"p8", "R"}, {"p12", cid}, {"ca1", signature}}));
    return rows.size() == 1 ? rows[0]["Code"] : "no row";
  };
  EXPECT_EQ(order("S1", ""), "1017") << "unsigned";
  EXPECT_EQ(order("S2", sign("S2", other)), "1018") << "by a certificate not the account's";
  // The certificate is right and the order is the same but for the client id, S4 instead of S3,
  // and that is enough to refuse it.
  EXPECT_EQ(order("S3", sign("S4", fut)), "1018") << "another order's text";
  EXPECT_EQ(order("S5", sign("S5", fut)), "0") << "signed";
  // Several rows: each row's signature is the request's one, checked row by row.
  const std::string xml =
      Ask(env, c, "efMultiOrder.aspx",
          {{"p0", "1"}, {"p1", std::string("7654321|0|1|") + s->code + "|B|0|" + price + "|1|0|R||||M1"}});
  // The request has no ca1, so its one row is refused as unsigned, in ErrCode rather than in Code
  // as on the single order page.
  EXPECT_EQ(RowsOf(xml)[0]["ErrCode"], "1017") << xml;
  // Detaches the check before it goes out of scope: it is declared after env and so is destroyed
  // before the broker that points to it.
  env.broker->SetOrderCheck(nullptr);
}

}  // namespace

namespace {

TEST(SimWebFuturePages, PastFillsPastOrdersAndTheEquityStatementOfTheAccount) {
  FuturesDay t;
  ASSERT_TRUE(t.near);
  ASSERT_EQ(RowsOf(Ask(t.env, t.c, "efOrder.aspx", t.Order("B", t.Level(*t.near, false), "1", "H1")))[0]["Mode"], "1");
  t.env.market.GetClock().Advance(60 * 1000);
  // The day is taken from the fill's own row, so the queries below ask in the form in which the
  // page writes dates.
  const std::string day = RowsOf(Ask(t.env, t.c, "efMatch.aspx", {}))[0]["TDate"];
  ASSERT_FALSE(day.empty());

  const std::string equity = Ask(t.env, t.c, "efEquity.aspx", {});
  EXPECT_NE(equity.find("權益數"), std::string::npos) << equity;
  EXPECT_NE(equity.find("原始保證金"), std::string::npos) << "the open contract holds margin";

  // The past pages are asked one day later, after a Step, when the fill and its order no longer
  // belong to the current day.
  t.env.market.GetClock().Advance(24 * 3600 * 1000);
  t.env.broker->Step();
  std::vector<XmlRow> past = RowsOf(Ask(t.env, t.c, "efHisMatch.aspx", {{"p0", day}, {"p1", day}}));
  ASSERT_EQ(past.size(), 1u) << "yesterday's fill";
  EXPECT_EQ(past[0]["CommID"], t.near->code);
  EXPECT_EQ(past[0]["QtyMatch"], "1");
  // Good dates without a fill give an empty list. A malformed date below gives no row either, but
  // because the request is refused.
  EXPECT_TRUE(RowsOf(Ask(t.env, t.c, "efHisMatch.aspx", {{"p0", "20200101"}, {"p1", "20200102"}})).empty());
  EXPECT_EQ(Ask(t.env, t.c, "efHisMatch.aspx", {{"p0", "2026x"}}).find("<Row"), std::string::npos)
      << "a date that is none is refused";
  // The day's order is a past order, with its average fill price.
  std::vector<XmlRow> orders = RowsOf(Ask(t.env, t.c, "efQueryHisOrder.aspx", {{"p0", day}, {"p1", day}}));
  ASSERT_EQ(orders.size(), 1u) << "yesterday's order";
  EXPECT_EQ(orders[0]["CommID"], t.near->code);
  EXPECT_EQ(orders[0]["Qmatched"], "1");
  EXPECT_FALSE(orders[0]["MatchPrice"].empty());
  EXPECT_TRUE(RowsOf(Ask(t.env, t.c, "efQueryHisOrder.aspx", {{"p0", "20200101"}, {"p1", "20200102"}})).empty());
}

}  // namespace

namespace {

// The margin table, and a withdrawal's life: held from the cash at once,
// cancelled back, paid at the cut-off and then no longer cancelled.
TEST(SimWebFuturePages, MarginsAndWithdrawalsOfTheFuturesAccount) {
  FuturesDay t;
  bool txf = false;
  for (XmlRow& r : RowsOf(Ask(t.env, t.c, "efQueryMargin.aspx", {}))) {
    // A contract's initial margin has to be above the margin to keep, and both above zero; an
    // account could otherwise be called the moment it opened a position.
    EXPECT_GT(atof(r["Deposit"].c_str()), atof(r["KeepDeposit"].c_str())) << r["CommID"];
    EXPECT_GT(atof(r["KeepDeposit"].c_str()), 0) << r["CommID"];
    txf = txf || r["CommID"] == "TXF";
  }
  EXPECT_TRUE(txf) << "the index future is in the table once, by its product";

  // Reads the amount free to withdraw anew at each call, so it can be compared before and after a
  // step.
  auto amount = [&] { return atoll(RowsOf(Ask(t.env, t.c, "efWithdrawAmount.aspx", {}))[0]["Amount"].c_str()); };
  // The lambda returns a copy of the row, so the answer outlives the vector it was taken from.
  auto apply = [&](const std::string& a) { return RowsOf(Ask(t.env, t.c, "efWithdrawApply.aspx", {{"p0", a}}))[0]; };
  const long long free = amount();
  ASSERT_EQ(free, 5000000) << "no position yet: the whole cash";
  std::vector<XmlRow> bank = RowsOf(Ask(t.env, t.c, "efWithdrawBankAccount.aspx", {}));
  ASSERT_EQ(bank.size(), 1u);
  EXPECT_FALSE(bank[0]["BankAccount"].empty());

  // The two edges: zero is refused with 1402 and one more than the whole cash with 1403.
  struct Case {
    const char* amount;
    const char* code;
  } refused[] = {{"0", "1402"}, {"5000001", "1403"}};
  for (const Case& k : refused) EXPECT_EQ(apply(k.amount)["Code"], k.code) << k.amount;
  EXPECT_EQ(Ask(t.env, t.c, "efWithdrawApply.aspx", {{"p0", "-5"}}).find("<Row"), std::string::npos)
      << "not a number: refused as a bad request";

  XmlRow first = apply("100000");
  ASSERT_EQ(first["Code"], "0") << first["Msg"];
  // 5000000 - 100000 leaves 4900000 while the withdrawal is still waiting to be paid.
  EXPECT_EQ(amount(), free - 100000) << "held at once";
  std::vector<XmlRow> today = RowsOf(Ask(t.env, t.c, "efQueryWithdraw.aspx", {}));
  ASSERT_EQ(today.size(), 1u);
  EXPECT_EQ(today[0]["OID"], first["OID"]);
  EXPECT_EQ(today[0]["CanModify"], "Y");
  EXPECT_EQ(RowsOf(Ask(t.env, t.c, "efWithdrawCancel.aspx", {{"p0", first["OID"]}}))[0]["Code"], "0");
  EXPECT_EQ(amount(), free) << "a cancel returns the amount";
  EXPECT_EQ(RowsOf(Ask(t.env, t.c, "efWithdrawCancel.aspx", {{"p0", first["OID"]}}))[0]["Code"], "1405")
      << "cancelled once";

  XmlRow second = apply("200000");
  ASSERT_EQ(second["Code"], "0");
  // No Step follows the advance: asking the page is enough for the broker to apply the cut-off to
  // the withdrawal.
  t.env.market.GetClock().Advance(6 * 3600 * 1000);  // 10:00 -> 16:00, past the cut-off
  EXPECT_EQ(RowsOf(Ask(t.env, t.c, "efWithdrawCancel.aspx", {{"p0", second["OID"]}}))[0]["Code"], "1405")
      << "paid: no longer cancelled";
  // The first withdrawal came back with its cancel, so only the second counts: 5000000 - 200000 =
  // 4800000.
  EXPECT_EQ(amount(), free - 200000) << "paid out of the account";
  today = RowsOf(Ask(t.env, t.c, "efQueryWithdraw.aspx", {}));
  ASSERT_EQ(today.size(), 2u) << "both asked today, newest first";
  EXPECT_EQ(today[0]["OID"], second["OID"]);
  EXPECT_EQ(today[0]["CanModify"], "N");
  EXPECT_NE(today[0]["Status"], today[1]["Status"]) << "paid and cancelled";
  const std::string day = today[0]["TDate"];
  EXPECT_EQ(RowsOf(Ask(t.env, t.c, "efQueryHisWithdraw.aspx", {{"p0", day}, {"p1", day}})).size(), 2u);
  EXPECT_TRUE(RowsOf(Ask(t.env, t.c, "efQueryHisWithdraw.aspx", {{"p0", "20200101"}, {"p1", "20200102"}})).empty());
}

// A sell of three against two long lots closes both, oldest first, and
// opens one short; each closing fill is a row with the lots it closed.
TEST(SimWebFuturePages, ClosedPositionsListTheLotsTheyClosedAndTheRiskFollows) {
  FuturesDay t;
  ASSERT_TRUE(t.near);
  // Market orders: they fill whatever the book did in between.
  auto market = [&](const char* side, const char* qty, const char* cid) {
    // An order from the usual fields with an empty price and p4 at 1, which makes it a market
    // order. The answer's Mode is returned, "1" when it was accepted.
    std::map<std::string, std::string> o = t.Order(side, "", qty, cid);
    o["p4"] = "1";
    return RowsOf(Ask(t.env, t.c, "efOrder.aspx", o))[0]["Mode"];
  };
  std::vector<std::string> buys;
  // The minute between the two buys gives the lots a clear order in time, which the check on the
  // oldest lot needs.
  for (const char* cid : {"O1", "O2"}) {
    ASSERT_EQ(market("B", "1", cid), "1");
    t.env.market.GetClock().Advance(60 * 1000);
  }
  // The fills come newest first; putting each at the front turns them round, so buys[0] is the
  // older lot.
  for (XmlRow& f : RowsOf(Ask(t.env, t.c, "efMatch.aspx", {}))) buys.insert(buys.begin(), f["OMID"]);
  ASSERT_EQ(buys.size(), 2u);
  EXPECT_TRUE(RowsOf(Ask(t.env, t.c, "efClosedPosition.aspx", {})).empty()) << "nothing closed yet";
  ASSERT_EQ(market("S", "3", "C3"), "1");
  t.env.market.GetClock().Advance(60 * 1000);

  const std::string xml = Ask(t.env, t.c, "efClosedPosition.aspx", {});
  // The page nests the lots in the closing fills: Row elements are the fills that closed
  // something, Subrow elements the lots they closed.
  std::vector<XmlRow> rows = RowsOf(xml), lots = RowsOf(xml, "Subrow");
  ASSERT_FALSE(rows.empty()) << xml;
  int64_t closed = 0, lotQty = 0;
  double gain = 0, expected = 0;
  for (XmlRow& r : rows) {
    EXPECT_EQ(r["BS"], "S");
    closed += atoll(r["Qty"].c_str());
    gain += atof(r["Gain"].c_str());
  }
  for (XmlRow& l : lots) lotQty += atoll(l["OrgQty"].c_str());
  EXPECT_EQ(closed, 2) << "the third contract opens a short";
  EXPECT_EQ(lotQty, 2);
  ASSERT_EQ(lots.size(), 2u) << "one row closed both lots: " << xml;
  EXPECT_EQ(lots[0]["OrgTransNo"], buys[0]) << "oldest first";
  EXPECT_EQ(lots[1]["OrgTransNo"], buys[1]);
  // Uses the price of rows[0] for both lots, which holds because the assertion above found them
  // closed together. With a multiplier of 200, a lot bought at 23000 and closed at 23010 adds
  // 2000.
  for (XmlRow& l : lots) expected += (atof(rows[0]["AvgPrice"].c_str()) - atof(l["OrgPrice"].c_str())) * 200;
  EXPECT_DOUBLE_EQ(gain, expected) << "a long lot gains what the price rose, times the multiplier";

  XmlRow risk = RowsOf(Ask(t.env, t.c, "efMarginpress.aspx", {}))[0];
  EXPECT_GT(atof(risk["F2"].c_str()), 0) << "the short contract holds margin";
  // F3 is 77% of the margin in F2, cut to a whole number.
  EXPECT_EQ(atoll(risk["F3"].c_str()), static_cast<long long>(atof(risk["F2"].c_str()) * 0.77));
  // F7 is 0 and the amount is 0 while no margin call is due; the payment test below brings F7 to
  // 1.
  EXPECT_EQ(risk["F7"], "0");
  EXPECT_EQ(risk["Amount"], "0");
}

// A broker started again on its journal keeps a waiting withdrawal and the
// money it holds.
TEST(SimWebFuturePages, AWaitingWithdrawalOutlivesARestart) {
  zephtest::TempDir folder;
  const std::string journal = folder.file("broker.journal");
  std::string oid;
  {
    // The block ends the first broker before the second opens the same journal. Both at once would
    // not be a restart.
    FuturesDay t(journal);
    XmlRow r = RowsOf(Ask(t.env, t.c, "efWithdrawApply.aspx", {{"p0", "300000"}}))[0];
    ASSERT_EQ(r["Code"], "0");
    oid = r["OID"];
  }
  FuturesDay t(journal);
  // The new broker starts from the XML's 5000000 again and takes the 300000 from the journal off
  // it.
  EXPECT_EQ(atoll(RowsOf(Ask(t.env, t.c, "efWithdrawAmount.aspx", {}))[0]["Amount"].c_str()), 4700000);
  std::vector<XmlRow> today = RowsOf(Ask(t.env, t.c, "efQueryWithdraw.aspx", {}));
  ASSERT_EQ(today.size(), 1u);
  EXPECT_EQ(today[0]["OID"], oid);
  EXPECT_EQ(today[0]["CanModify"], "Y");
  EXPECT_EQ(RowsOf(Ask(t.env, t.c, "efWithdrawApply.aspx", {{"p0", "100000"}}))[0]["OID"], std::to_string(atoll(oid.c_str()) + 1))
      << "ids go on from the journal's";
}

}  // namespace

namespace {

// The figure after a label of the equity statement's text.
double Figure(const std::string& text, const std::string& label) {
  // Looks for the label, goes on to the next "td" and reads the first number after it, with its
  // sign. A label that isn't there gives NAN, which equals nothing, so the comparison fails
  // instead of passing on a zero.
  size_t at = text.find(label);
  if (at == std::string::npos) return NAN;
  at = text.find("td", at + label.size());
  while (at < text.size() && !(isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-')) ++at;
  return atof(text.c_str() + at);
}

// A bought call and a sold put: each page reads the same money. The call
// holds no margin, the put its premium and the A/B margin; equity counts
// the call's value in and the put's out.
TEST(SimWebFuturePages, OptionsReadTheSameEquityAndMarginOnEveryPage) {
  FuturesDay t;
  const auto [call, put] = t.QuotedCallAndPut("TXO");
  ASSERT_TRUE(call && put);
  // Sells or buys one contract and checks that it filled completely; the page totals below count
  // on one of each.
  auto order = [&](const sim::Symbol& s, char side) {
    const sim::BrokerReply a = t.Fill(s, side, 1);
    EXPECT_EQ(a.order.state, sim::OrderState::Filled) << s.id << " " << a.text;
  };
  order(*call, 'B');
  order(*put, 'S');

  double deposits = 0, values = 0;
  std::vector<XmlRow> pos = RowsOf(Ask(t.env, t.c, "efPosition.aspx", {}));
  ASSERT_EQ(pos.size(), 2u);
  // Adds up what the position page says, to compare with the other pages. The value is the current
  // price times 50, counted in for the bought call and out for the sold put.
  for (XmlRow& p : pos) {
    const bool bought = p["BS"] == "B";
    if (bought) EXPECT_EQ(p["Deposit"], "0") << "a bought option is paid for";
    else EXPECT_GE(atof(p["Deposit"].c_str()), 29000) << "at least the B value";
    EXPECT_EQ(p["ProductType"], "2");
    deposits += atof(p["Deposit"].c_str());
    values += (bought ? 1 : -1) * atof(p["CurPrice"].c_str()) * 50;
  }
  const std::string text = Ask(t.env, t.c, "efEquity.aspx", {});
  XmlRow risk = RowsOf(Ask(t.env, t.c, "efMarginpress.aspx", {}))[0];
  sim::AccountMoney m;
  ASSERT_TRUE(t.env.broker->Money("7654321", m));
  EXPECT_DOUBLE_EQ(Figure(text, "原始保證金"), deposits);
  EXPECT_DOUBLE_EQ(atof(risk["F2"].c_str()), deposits);
  // Equity is the broker's cash, converted from 1/10000 units, plus the net value of the options.
  // The premiums already paid and received are in the cash.
  EXPECT_NEAR(Figure(text, "權益數"), m.cash / 10000.0 + values, 0.01);
  EXPECT_DOUBLE_EQ(atof(risk["F1"].c_str()), Figure(text, "權益數"));
  EXPECT_DOUBLE_EQ(Figure(text, "未平倉損益"), 0) << "no futures";
  // What is free is the equity less the margin of the positions and less the margin held for open
  // orders.
  EXPECT_NEAR(Figure(text, "可用保證金"), Figure(text, "權益數") - deposits - Figure(text, "委託保證金"), 0.01);
}

// The bank the margin is paid in from owes nothing until the equity falls
// below the maintenance margin, then the call's amount as the risk page
// gives it; a sold stock-option call is listed with the user's shares of its
// stock (a bought call and a sold put are not).
TEST(SimWebFuturePages, PaymentBankOwesTheCallAndSoldCallsListTheirCoveringShares) {
  FuturesDay t;
  auto pay = [&] { return RowsOf(Ask(t.env, t.c, "efPayBankAccount.aspx", {})); };
  std::vector<XmlRow> bank = pay();
  ASSERT_EQ(bank.size(), 1u);
  EXPECT_EQ(bank[0]["Amount"], "0");
  EXPECT_EQ(bank[0]["Currency"], "TWD");
  EXPECT_FALSE(bank[0]["BankAccount"].empty());

  auto fill = [&](const sim::Symbol& s, char side, int64_t qty) {
    // The ASSERT leaves just this lambda, not the test; it is allowed since the lambda returns
    // nothing.
    const sim::BrokerReply a = t.Fill(s, side, qty);
    ASSERT_EQ(a.order.state, sim::OrderState::Filled) << s.id << " " << a.text;
  };
  const auto [call, put] = t.QuotedCallAndPut("CAO");
  ASSERT_TRUE(call && put) << "stock options with quotes";
  const sim::Symbol* stock = t.env.market.GetUniverse().FindSymbol(call->underlying);
  ASSERT_TRUE(stock);
  EXPECT_TRUE(RowsOf(Ask(t.env, t.c, "efCoverCall.aspx", {})).empty());
  // Two calls and one put are sold, so the SellCall of 2 further down shows that the put isn't
  // counted.
  fill(*call, 'S', 2);
  fill(*put, 'S', 1);
  EXPECT_TRUE(RowsOf(Ask(t.env, t.c, "efCoverCall.aspx", {})).empty()) << "no shares held";
  // The shares go to the securities account 0012345, while the page is asked for the futures
  // account. They are matched through the user who owns both.
  t.env.broker->SetHolding("0012345", stock->id, sim::HoldingKind::Cash, 4000, 580LL * 10000);
  std::vector<XmlRow> cover = RowsOf(Ask(t.env, t.c, "efCoverCall.aspx", {}));
  ASSERT_EQ(cover.size(), 1u);
  EXPECT_EQ(cover[0]["StockID"], stock->code);
  EXPECT_EQ(cover[0]["Qty"], "4000");
  EXPECT_EQ(cover[0]["CommID"], call->code);
  EXPECT_EQ(cover[0]["SellCall"], "2");
  EXPECT_EQ(cover[0]["Cost"], "580");

  // Money taken out below the maintenance margin: the call is due.
  fill(*t.near, 'B', 1);
  sim::AccountMoney m;
  ASSERT_TRUE(t.env.broker->Money("7654321", m));
  // Takes out everything but 10000, so the cash is the same however much the premiums and fees
  // came to. That is too little for the future and the sold options, and the call falls due.
  t.env.broker->AddMoney("7654321", -(m.cash - 10000LL * 10000));
  XmlRow risk = RowsOf(Ask(t.env, t.c, "efMarginpress.aspx", {}))[0];
  ASSERT_EQ(risk["F7"], "1");
  bank = pay();
  ASSERT_EQ(bank.size(), 1u);
  EXPECT_GT(atof(bank[0]["Amount"].c_str()), 0);
  // Two pages show the same debt, so it is compared between them and not with a figure worked out
  // here.
  EXPECT_EQ(bank[0]["Amount"], risk["Amount"]);
}

// A conditional futures order waits at the broker for its touch price; the
// I-order pages take it by the futures market's letter, not the securities'.
TEST(SimWebFuturePages, AConditionalOrderWaitsAndIsCancelledByItsMarketsLetter) {
  FuturesDay t;
  const std::string below = t.Level(*t.near, true);
  // The limit and the touch price are the same fifth bid level, below the market, so the order
  // waits. The reach type 2 in p12 becomes the touch way '<' in the broker's order.
  std::map<std::string, std::string> p = {{"p0", ""}, {"p1", ""}, {"p2", "1"}, {"p3", t.near->code}, {"p4", "B"},
                                          {"p5", "0"}, {"p6", below}, {"p7", "1"}, {"p8", "0"}, {"p9", "R"},
                                          {"p10", "I1"}, {"p12", "2"}, {"p13", below}};
  std::vector<XmlRow> set = RowsOf(Ask(t.env, t.c, "efIOrderSet.aspx", p));
  ASSERT_EQ(set.size(), 1u);
  ASSERT_EQ(set[0]["Mode"], "1") << set[0]["CodeMsg"];
  sim::BrokerOrder o;
  ASSERT_TRUE(t.env.broker->FindOrder(set[0]["IOID"], o));
  EXPECT_EQ(o.state, sim::OrderState::Waiting);
  EXPECT_EQ(o.request.touchWay, '<');
  // The conditional orders' query lists it waiting, with its reach and compare price and its entry.
  const std::string listed = Ask(t.env, t.c, "efIQuery.aspx", {});
  std::vector<XmlRow> held = RowsOf(listed);
  ASSERT_EQ(held.size(), 1u) << listed;
  EXPECT_EQ(held[0]["IOID"], set[0]["IOID"]);
  EXPECT_EQ(held[0]["AID"], "7654321");
  EXPECT_EQ(held[0]["ReachType"], "2");
  // Compared as numbers, since the two texts may differ in their decimals.
  EXPECT_EQ(atof(held[0]["ComparePrice"].c_str()), atof(below.c_str()));
  EXPECT_EQ(held[0]["CanExecute"], "Y");
  EXPECT_EQ(held[0]["CommID"], t.near->code);
  ASSERT_FALSE(RowsOf(listed, "Subrow").empty());
  EXPECT_EQ(RowsOf(listed, "Subrow")[0]["Action"], "0");
  p["p12"] = "3";
  EXPECT_EQ(RowsOf(Ask(t.env, t.c, "efIOrderSet.aspx", p))[0]["Mode"], "0") << "no such reach type";

  // The page gives the broker's refusal as its number, so the expected text is made from the enum
  // and follows it if the values change.
  const std::string unknown = std::to_string(static_cast<int>(sim::Refusal::UnknownOrder));
  // The page and the order's id stay the same between the two calls; only the market's letter
  // changes. With "S" the order isn't found and goes on waiting, so the second call can still
  // cancel it.
  auto cancel = [&](const char* letter) {
    return RowsOf(Ask(t.env, t.c, "eIOrderCancel.aspx", {{"p0", set[0]["Date"]}, {"p1", letter}, {"p2", set[0]["IOID"]}}))[0];
  };
  EXPECT_EQ(cancel("S")["Code"], unknown) << "not a securities order";
  EXPECT_EQ(cancel("F")["Mode"], "1");
  // Looked up again, because o still holds the state from before the cancel.
  ASSERT_TRUE(t.env.broker->FindOrder(set[0]["IOID"], o));
  EXPECT_EQ(o.state, sim::OrderState::Cancelled);
}

}  // namespace

namespace {

// The statements: each fill as the statement's text or as rows; the merged
// statement one line per day, contract and side.
TEST(SimWebFuturePages, TheStatementsTellEachFillAndMergeThemPerContract) {
  FuturesDay t;
  ASSERT_TRUE(t.near);
  for (const char* cid : {"S1", "S2"})
    ASSERT_EQ(RowsOf(Ask(t.env, t.c, "efOrder.aspx", t.Order("B", t.Level(*t.near, false), "1", cid)))[0]["Mode"], "1");
  t.env.market.GetClock().Advance(60 * 1000);
  t.env.broker->Step();
  // The broker's own fills are the measure for the pages below. Two orders may give more than two
  // fills, so counts are compared with this list where fills are listed.
  const std::vector<sim::BrokerFill> fills = t.env.broker->Fills("7654321");
  ASSERT_GE(fills.size(), 2u);

  // The combined trade page: the orders with their fills, the fills, the position by contract and as the list.
  const std::string day = Ask(t.env, t.c, "efQueryTrade.aspx", {});
  std::map<std::string, size_t> rowsOfType;
  // Cuts the answer into its Data sections, from the type's attribute to the next closing tag, and
  // counts the rows of each part. Counting over the whole answer would mix orders, fills and
  // positions.
  for (const char* type : {"0", "1", "2", "3"}) {
    const size_t from = day.find(std::string("Type=\"") + type + "\">");  // the first Data carries ResetTime too
    ASSERT_NE(from, std::string::npos) << type << day;
    rowsOfType[type] = RowsOf(day.substr(from, day.find("</Data>", from) - from)).size();
  }
  EXPECT_EQ(rowsOfType["0"], 2u) << "two orders";
  EXPECT_EQ(rowsOfType["1"], fills.size());
  EXPECT_EQ(rowsOfType["2"], 1u) << "one contract held";
  EXPECT_EQ(rowsOfType["3"], 1u);
  EXPECT_NE(day.find("SortKey=\"" + t.near->id + "\""), std::string::npos);

  const std::string text = Ask(t.env, t.c, "efTrans.aspx", {{"p0", ""}, {"p1", ""}});
  EXPECT_NE(text.find(fills[0].number), std::string::npos) << text;
  EXPECT_NE(text.find(fills[1].number), std::string::npos);
  EXPECT_TRUE(RowsOf(text).empty()) << "a text, not rows";
  // p2 set to 2 asks for rows instead of the text, one for each fill and in the broker's own
  // order, oldest first.
  const std::vector<XmlRow> rows = RowsOf(Ask(t.env, t.c, "efTrans.aspx", {{"p0", ""}, {"p1", ""}, {"p2", "2"}}));
  ASSERT_EQ(rows.size(), fills.size());
  const XmlRow first = rows[0];
  EXPECT_EQ(first.at("F1"), t.near->code);
  EXPECT_EQ(first.at("F3"), "B");
  EXPECT_EQ(first.at("OrderNo"), fills[0].number);

  const std::string merged = Ask(t.env, t.c, "efmergeTrans.aspx", {{"p0", ""}, {"p1", ""}});
  size_t lines = 0;
  // Counts the escaped row tags in the merged text. Both buys are of one day, contract and side,
  // so they share a line, and the heading makes it two.
  for (size_t at = merged.find("&lt;tr&gt;"); at != std::string::npos; at = merged.find("&lt;tr&gt;", at + 1)) ++lines;
  EXPECT_EQ(lines, 2u) << "the heading and one line for both buys: " << merged;
  EXPECT_EQ(Ask(t.env, t.c, "efTrans.aspx", {{"p0", "2026x"}}).find(fills[0].number), std::string::npos)
      << "a date that is none is refused";
}

}  // namespace

namespace {

// Throws when the field is missing or holds no number, so a column that is gone fails the test;
// atof would have read it as zero.
double Amount(const XmlRow& r, const char* f) { return std::stod(r.at(f)); }

// Two days: two futures bought and a call sold on the first, one future
// sold on the second; asked on the third, each day's figures at its close.
TEST(SimWebFuturePages, ThePastEquityWorksEachDayBackFromTheFillsAndTheCloses) {
  FuturesDay t;
  ASSERT_TRUE(t.near);
  const sim::Symbol* call = t.QuotedCallAndPut("TXO").first;
  ASSERT_TRUE(call);
  // Filled at once at the book of the clock's day; the fill it made.
  auto fillNow = [&](const sim::Symbol& s, char side, int64_t qty, sim::OrderKind kind = sim::OrderKind::FuturesOpen) {
    const sim::BrokerReply a = t.Fill(s, side, qty, kind, t.env.market.GetClock().NowMs());
    EXPECT_TRUE(a.ok) << a.text;
    std::vector<sim::BrokerFill> fills = t.env.broker->Fills("7654321");
    EXPECT_FALSE(fills.empty());
    return fills.empty() ? sim::BrokerFill{} : fills.back();
  };
  sim::AccountMoney money;
  ASSERT_TRUE(t.env.broker->Money("7654321", money));
  const int64_t startCash = money.cash;
  const sim::BrokerFill bought = fillNow(*t.near, 'B', 2), sold = fillNow(*call, 'S', 1);
  // The whole quantity has to be in one fill: fee, tax and price are taken from this fill alone in
  // the sums below.
  ASSERT_EQ(bought.quantity, 2);
  ASSERT_EQ(sold.quantity, 1);
  const int day1 = t.env.broker->TradeDate();
  t.env.market.GetClock().Advance(24 * 3600 * 1000);
  t.env.broker->Step();
  const int day2 = t.env.broker->TradeDate();
  ASSERT_GT(day2, day1);
  // Closes one of the two futures; the other stays open overnight and gives the second day its
  // floating gain.
  const sim::BrokerFill closed = fillNow(*t.near, 'S', 1, sim::OrderKind::FuturesClose);
  t.env.market.GetClock().Advance(24 * 3600 * 1000);
  t.env.broker->Step();
  ASSERT_GT(t.env.broker->TradeDate(), day2);

  // The end date is left open, and the list still stops before the current day, which has no close
  // yet.
  const std::vector<XmlRow> rows = RowsOf(Ask(t.env, t.c, "efHisEquity.aspx", {{"p0", std::to_string(day1)}, {"p1", ""}}));
  ASSERT_EQ(rows.size(), 2u) << "the two past days, not today";
  EXPECT_EQ(rows[0].at("Date"), std::to_string(day2)) << "newest first";
  EXPECT_EQ(rows[1].at("Date"), std::to_string(day1));
  const XmlRow& first = rows[1];
  const XmlRow& second = rows[0];
  // The day's closing price as a plain number; the page values open positions at it and not at the
  // last quote.
  auto close = [&](const sim::Symbol& s, int date) {
    return static_cast<double>(t.env.market.GetDay(s.index, date).close) / std::pow(10.0, s.decimals);
  };
  auto price = [](const sim::Symbol& s, int32_t p) { return p / std::pow(10.0, s.decimals); };
  const double mult = t.near->multiplier, callMult = call->multiplier;

  // The first day: the call's premium in, both fills' fees and tax out, no gain closed.
  EXPECT_DOUBLE_EQ(Amount(first, "F1"), startCash / 10000.0);
  EXPECT_DOUBLE_EQ(Amount(first, "F3"), sold.amount / 10000.0);
  EXPECT_DOUBLE_EQ(Amount(first, "F4"), (bought.fee + sold.fee) / 10000.0);
  EXPECT_DOUBLE_EQ(Amount(first, "F5"), (bought.tax + sold.tax) / 10000.0);
  EXPECT_DOUBLE_EQ(Amount(first, "F6"), 0);
  // The cash at the end of the day, worked out from the page's own columns: opening cash plus
  // premium less fees less tax. The next day must open with it.
  const double cash1 = Amount(first, "F1") + Amount(first, "F3") - Amount(first, "F4") - Amount(first, "F5");
  // Two contracts, each gaining the rise from the fill to the close times the multiplier: 20
  // points at 200 would be 8000.
  const double floating1 = (close(*t.near, day1) - price(*t.near, bought.price)) * 2 * mult;
  EXPECT_NEAR(Amount(first, "F7"), floating1, 0.01);
  EXPECT_NEAR(Amount(first, "F8"), cash1 + floating1 - close(*call, day1) * callMult, 0.01)
      << "equity: cash, the futures' gain, less the sold call's value";
  EXPECT_GT(Amount(first, "F9"), 0) << "the futures and the sold call hold margin";
  // F10 is what the equity leaves free once the margin in F9 is taken off.
  EXPECT_NEAR(Amount(first, "F10"), Amount(first, "F8") - Amount(first, "F9"), 0.01);
  EXPECT_FALSE(first.at("F11").empty());

  // The second day opens with the first's cash and closes one future at its gain.
  EXPECT_NEAR(Amount(second, "F1"), cash1, 0.01);
  const double gain = (price(*t.near, closed.price) - price(*t.near, bought.price)) * mult;
  EXPECT_NEAR(Amount(second, "F6"), gain, 0.01);
  // The sold call is still open, but its premium came in on the first day and isn't counted again.
  EXPECT_DOUBLE_EQ(Amount(second, "F3"), 0);
  const double cash2 = cash1 + gain - (closed.fee + closed.tax) / 10000.0;
  ASSERT_TRUE(t.env.broker->Money("7654321", money));
  // The cash worked back from the fills has to meet the broker's own balance, which ties the
  // page's history to the live account.
  EXPECT_NEAR(cash2, money.cash / 10000.0, 0.01) << "nothing moved today";
  // One contract is left, so the factor of two is gone; the price bought at is still the first
  // day's.
  const double floating2 = (close(*t.near, day2) - price(*t.near, bought.price)) * mult;
  EXPECT_NEAR(Amount(second, "F7"), floating2, 0.01);
  EXPECT_NEAR(Amount(second, "F8"), cash2 + floating2 - close(*call, day2) * callMult, 0.01);

  // Empty dates: the last ten trading days; today is no past day; a date that is none.
  const std::vector<XmlRow> ten = RowsOf(Ask(t.env, t.c, "efHisEquity.aspx", {{"p0", ""}, {"p1", ""}}));
  ASSERT_EQ(ten.size(), 10u);
  EXPECT_EQ(ten[0].at("Date"), std::to_string(day2));
  // Row 9 is the oldest of the ten and lies before the first trade, so its equity is the starting
  // cash.
  EXPECT_DOUBLE_EQ(Amount(ten[9], "F8"), startCash / 10000.0) << "before any fill, the cash alone";
  const std::string today = std::to_string(t.env.broker->TradeDate());
  EXPECT_TRUE(RowsOf(Ask(t.env, t.c, "efHisEquity.aspx", {{"p0", today}, {"p1", today}})).empty());
  EXPECT_EQ(Ask(t.env, t.c, "efHisEquity.aspx", {{"p0", "2026x"}}).find("<Row"), std::string::npos);
}

}  // namespace
