// The simulated broker: its file, the checks, matching against the market,
// money and holdings, events and the test script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "InstallImage.h"
#include "SimBrokerFixture.h"
#include "SimTestSupport.h"
#include "sim/Broker.h"

namespace {

using namespace sim;
using simtest::Tw;

constexpr int kDay = 20260105;  // a Monday of the small scenario
const std::string kAcc = "0012345", kPoor = "0099999", kFut = "7654321";

constexpr const char* kBrokerXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Fees feeRate="0.001425" minFee="20" taxRate="0.003" maxLots="499"/>
    <Window market="S" tradeType="0" open="0900" close="1330" preFrom="1430" preTo="0830"/>
    <Window market="S" tradeType="1" open="1340" close="1430"/>
  </Service>
  <Service id="F" name="F" type="2" markets="2" brokerId="F021">
    <Branch id="F021000" code="F021000" name="F" market="F"/>
    <Fees futuresFee="50" marginRate="0.1"/>
    <Window market="F" tradeType="0" open="0845" close="1345"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A">
    <Money cash="100000000" marginLimit="1000000"/>
    <Holding symbol="1001.TW" qty="3000" cost="45"/>
  </Account>
  <Account kind="1" id="0099999" branch="9A95" service="S" user="demo" name="P" test="1">
    <Money cash="1000"/>
  </Account>
  <Account kind="2" id="7654321" branch="F021000" service="F" user="demo" name="F">
    <Money cash="1000000"/>
  </Account>
</Broker>
)";

struct Env : simtest::BrokerEnv {
  Env() : BrokerEnv(simtest::SmallUniverse(), simtest::BrokerSetupOf(kBrokerXml), kDay) {}
  std::vector<Trade> TradesAfter(const char* id, int hhmmss, bool odd = false) {
    std::vector<Trade> all = market.GetDayTrades(Sym(id), kDay, odd), out;
    for (const Trade& t : all)
      if (t.timeMs > Tw(kDay, hhmmss)) out.push_back(t);
    return out;
  }
  BrokerReply Order(const std::string& acc, const char* sym, char side, int64_t qty, int32_t price,
                    TimeInForce tif = TimeInForce::Rod, PriceType pt = PriceType::Limit, int tradeType = 0,
                    OrderKind kind = OrderKind::Cash) {
    OrderRequest r;
    r.account = acc;
    r.symbol = sym;
    r.side = side;
    r.quantity = qty;
    r.price = price;
    r.tif = tif;
    r.priceType = pt;
    r.tradeType = tradeType;
    r.kind = kind;
    return broker.NewOrder(r);
  }
};

// The first trade after a time whose price satisfies a test.
const Trade* FirstTrade(const std::vector<Trade>& trades, const std::function<bool(const Trade&)>& ok) {
  for (const Trade& t : trades)
    if (ok(t)) return &t;
  return nullptr;
}

// ---- the file ---------------------------------------------------------------

TEST(SimBroker, LoadsTheInstallImageFileAndReportsBadElements) {
  BrokerSetup image;
  LoadProblems problems;
  ASSERT_TRUE(image.Load(zephtest::InstallPath("Sim/Broker.xml"), problems));
  for (const LoadProblem& p : problems) ADD_FAILURE() << FormatProblem(p);
  ASSERT_EQ(image.services.size(), 4u);
  // The overseas account: Hong Kong dollars, with US dollars beside them.
  const BrokerAccount* hk = image.FindAccount("8800123");
  ASSERT_NE(hk, nullptr);
  EXPECT_EQ(hk->Market(), 'H');
  EXPECT_EQ(hk->currency, "HKD");
  EXPECT_GT(hk->otherBalances.count("USD"), 0u);
  const BrokerAccount* demo = image.FindAccount("0012345");
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->user, "demo");
  EXPECT_FALSE(demo->holdings.empty());
  EXPECT_GT(demo->money.cash, 0);
  EXPECT_EQ(demo->hedge, 3) << "may hedge and hedge-sell";
  // The web trading channel trades the securities service's accounts; its pane is the site.
  ASSERT_NE(image.FindService("SIMW"), nullptr);
  EXPECT_TRUE(image.ServiceHolds("SIMW", *demo));
  EXPECT_FALSE(image.ServiceHolds("SIMW", *hk));
  EXPECT_EQ(image.FindService("SIMW")->tradeBarType, 1);
  EXPECT_EQ(image.FindService("SIMS")->tradeBarType, 0) << "the securities service keeps its order forms";
  EXPECT_EQ(hk->hedge, 0);
  bool test = false;
  for (const BrokerAccount& a : image.accounts) test |= a.test;
  EXPECT_TRUE(test);

  const char* bad = R"(<Broker>
  <Service id="S" markets="1">
    <Branch id="B1" market="S"/>
    <Branch id="B2" market="X"/>
    <Window market="S" tradeType="0" open="1330" close="0900"/>
  </Service>
  <Account kind="1" id="123" branch="B1" service="S"/>
  <Account kind="1" id="1234567" branch="B1" service="NONE"/>
  <Account kind="1" id="7654321" branch="B1" service="S">
    <Holding symbol="1000.TW" qty="abc"/>
    <Holding symbol="1000.TW" qty="1000" cost="9.5"/>
  </Account>
  <Account kind="1" id="1111111" branch="B1" service="S" hedge="4"/>
</Broker>)";
  BrokerSetup s;
  problems.clear();
  ASSERT_TRUE(s.LoadText(bad, "bad.xml", problems));
  std::vector<int> lines;
  for (const LoadProblem& p : problems) {
    EXPECT_EQ(p.file, "bad.xml");
    lines.push_back(p.line);
  }
  EXPECT_EQ(lines, (std::vector<int>{4, 5, 7, 8, 10, 13}));
  ASSERT_EQ(s.accounts.size(), 1u);  // the good account, with its good holding
  ASSERT_EQ(s.accounts[0].holdings.size(), 1u);
  EXPECT_EQ(s.accounts[0].holdings[0].cost, 1000 * 95000);
  ASSERT_EQ(s.services.size(), 1u);
  EXPECT_EQ(s.services[0].branches.size(), 1u);
  EXPECT_TRUE(s.services[0].windows.empty());

  problems.clear();
  EXPECT_FALSE(s.LoadText("<Broker><Service", "cut.xml", problems));
  ASSERT_EQ(problems.size(), 1u);
}

// A service may trade the accounts of one named before it that has its own;
// a chain or a later name is reported and the service skipped.
TEST(SimBrokerSetup, AServiceMayTradeTheAccountsOfAnEarlierOne) {
  const char* text = R"(<Broker>
  <Service id="S" markets="1"><Branch id="B1" market="S"/></Service>
  <Service id="W" markets="1" accounts="S" tradeBar="1"/>
  <Service id="X" markets="1" accounts="W"/>
  <Service id="Y" markets="1" accounts="Z"/>
  <Service id="Z" markets="1"/>
  <Account kind="1" id="1234567" branch="B1" service="S"/>
</Broker>)";
  BrokerSetup s;
  EXPECT_EQ(simtest::ProblemLines(s, text, "w.xml"), (std::vector<int>{4, 5}));
  EXPECT_EQ(s.FindService("X"), nullptr);
  EXPECT_EQ(s.FindService("Y"), nullptr);
  ASSERT_EQ(s.accounts.size(), 1u);
  const BrokerAccount& a = s.accounts[0];
  const struct {
    const char* service;
    bool holds;
  } cases[] = {{"S", true}, {"W", true}, {"Z", false}, {"NONE", false}};
  for (const auto& c : cases) EXPECT_EQ(s.ServiceHolds(c.service, a), c.holds) << c.service;
  EXPECT_EQ(s.FindService("W")->AccountService(), "S");
  EXPECT_EQ(s.FindService("Z")->AccountService(), "Z");
}

// A service's trade defaults and message pages; a bad element is reported
// and skipped, the rest of the service kept.
TEST(SimBrokerSetup, ServiceDefaultsAndMessagePages) {
  const char* text = R"(<Broker>
  <Service id="S" markets="1">
    <Defaults side="B" fixedOffset="1" logoutOnPwdRefuse="1" rowColorMode="1" caDays="45"
              msgSpecialId="SPX" msgSpecialWidth="4"/>
    <Message number="10002" key="LoginDBMessage" height="40" width="300"><![CDATA[<p>a & b</p>]]></Message>
    <Message number="10002"><![CDATA[<p>any key</p>]]></Message>
    <Message number="10013" key="LoginADMessage" url="http://sim.local/ad"/>
    <Message number="10003" key="PwdMessage"/>
    <Message number="0" key="Zero">x</Message>
    <Defaults side="X"/>
    <Defaults caDays="0"/>
    <Defaults msgSpecialWidth="17"/>
  </Service>
  <Service id="T" markets="1" logo="t.bmp" web="https://t.sim/"/>
  <Service id="U" markets="1" logo="../u.bmp" web="file:///etc/passwd"/>
</Broker>)";
  BrokerSetup s;
  EXPECT_EQ(simtest::ProblemLines(s, text, "b.xml"), (std::vector<int>{8, 9, 10, 11, 12, 15, 15}))
      << "a bad logo and a web page that is no web address";
  EXPECT_EQ(s.FindService("T")->webUrl, "https://t.sim/");
  EXPECT_EQ(s.FindService("U")->webUrl, "");
  EXPECT_EQ(s.FindService("T")->logoPath, "./t.bmp") << "beside the broker file";
  ASSERT_NE(s.FindService("U"), nullptr) << "a bad logo is reported, the service kept";
  EXPECT_TRUE(s.FindService("U")->logoPath.empty());
  const BrokerService* svc = s.FindService("S");
  ASSERT_NE(svc, nullptr);
  EXPECT_TRUE(svc->logoPath.empty());
  const BrokerDefaults& d = svc->defaults;
  EXPECT_EQ(d.side, 'B');
  EXPECT_TRUE(d.fixedOffset && d.logoutOnPwdRefuse && !d.showAllItems);
  EXPECT_EQ(d.rowColorMode, 1);
  EXPECT_EQ(d.caDays, 45) << "the bad elements change nothing";
  EXPECT_EQ(d.msgSpecialId, "SPX");
  EXPECT_EQ(d.msgSpecialWidth, 4);

  struct Case {
    int number;
    const char* key;
    const char* html;  // null: no message
    const char* url;
  } cases[] = {
      {10002, "LoginDBMessage", "<p>a & b</p>", ""},
      {10002, "Other", "<p>any key</p>", ""},
      {10013, "LoginADMessage", "", "http://sim.local/ad"},
      {10013, "Other", nullptr, nullptr},
      {10003, "PwdMessage", nullptr, nullptr},
      {10004, "", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const BrokerHtmlMessage* m = svc->Message(c.number, c.key);
    if (!c.html) {
      EXPECT_EQ(m, nullptr) << c.number << " " << c.key;
      continue;
    }
    ASSERT_NE(m, nullptr) << c.number << " " << c.key;
    EXPECT_EQ(m->html, c.html) << c.number << " " << c.key;
    EXPECT_EQ(m->url, c.url) << c.number << " " << c.key;
  }
  EXPECT_EQ(svc->Message(10002, "LoginDBMessage")->height, 40);
  EXPECT_EQ(svc->Message(10002, "LoginDBMessage")->width, 300);

  const BrokerDefaults none = s.FindService("T")->defaults;
  EXPECT_EQ(none.side, 'N');
  EXPECT_EQ(none.caDays, 30);
  EXPECT_TRUE(none.msgSpecialId.empty());
}

// A service's report status lists; an entry out of range is reported and skipped.
TEST(SimBrokerSetup, ReportStatusLists) {
  const char* text = R"(<Broker>
  <Service id="S" markets="1">
    <ReportStatus list="1" code="50" flags="4" text="fill" key="[UID]-[TT]"/>
    <ReportStatus list="5" code="50" flags="4"/>
    <ReportStatus list="1" code="100" flags="4"/>
    <ReportStatus list="2" flags="1"/>
  </Service>
</Broker>)";
  BrokerSetup s;
  LoadProblems problems;
  ASSERT_TRUE(s.LoadText(text, "b.xml", problems));
  EXPECT_EQ(problems.size(), 3u);
  const BrokerService* svc = s.FindService("S");
  ASSERT_NE(svc, nullptr);
  ASSERT_EQ(svc->reportStatus.size(), 1u);
  EXPECT_EQ(svc->reportStatus[0].flags, 4);
  EXPECT_EQ(svc->reportStatus[0].key, "[UID]-[TT]");
}

// ---- refusals ---------------------------------------------------------------

TEST(SimBroker, RefusesWithTheFirstFailingCheck) {
  Env env;
  env.At(100000);
  const Quote q1 = env.Book("1000.TW", 100000), q2 = env.Book("1001.TW", 100000);
  const Symbol& s2 = *env.market.GetUniverse().FindSymbol("1001.TW");
  const TickRule& rule2 = env.market.RuleOf(s2.index);
  const int32_t aboveUp = s2.FromUnits(rule2.StepUp(s2.ToUnits(q2.limitUp)));
  const int32_t belowDown = s2.FromUnits(rule2.StepDown(s2.ToUnits(q2.limitDown)));
  struct Case {
    const char* name;
    int hhmmss;
    std::string account;
    const char* symbol;
    char side;
    int64_t qty;
    int32_t price;
    int tradeType;
    Refusal want;
  } cases[] = {
      {"off the grid", 100000, kAcc, "1001.TW", 'B', 1000, q2.reference + 1, 0, Refusal::OffGrid},
      {"above the limit up", 100000, kAcc, "1001.TW", 'B', 1000, aboveUp, 0, Refusal::BeyondLimits},
      {"below the limit down", 100000, kAcc, "1001.TW", 'S', 1000, belowDown, 0, Refusal::BeyondLimits},
      {"not whole lots", 100000, kAcc, "1000.TW", 'B', 1500, q1.reference, 0, Refusal::BadLot},
      {"an odd lot of a whole lot", 134500, kAcc, "1000.TW", 'B', 1000, q1.reference, 1, Refusal::BadLot},
      {"over the maximum", 100000, kAcc, "1000.TW", 'B', 500000, q1.reference, 0, Refusal::OverMaximum},
      {"between the pre-order and the trading window", 84500, kAcc, "1000.TW", 'B', 1000, q1.reference, 0,
       Refusal::OutsideHours},
      {"odd lots before their window", 100000, kAcc, "1000.TW", 'B', 100, q1.reference, 1, Refusal::OutsideHours},
      {"no cash", 100000, kPoor, "1000.TW", 'B', 1000, q1.reference, 0, Refusal::NoCash},
      {"no holdings", 100000, kAcc, "1000.TW", 'S', 1000, q1.reference, 0, Refusal::NoHoldings},
      {"more than is held", 100000, kAcc, "1001.TW", 'S', 4000, q2.reference, 0, Refusal::NoHoldings},
      {"an index", 100000, kAcc, "IDX.TW", 'B', 1, 20000, 0, Refusal::NotEntitled},
      {"a future from a securities account", 100000, kAcc, "FUT.TF", 'B', 1, 20000, 0, Refusal::NotEntitled},
      {"an unknown symbol", 100000, kAcc, "9999.TW", 'B', 1000, 1000, 0, Refusal::UnknownSymbol},
      {"an unknown account", 100000, "0000000", "1000.TW", 'B', 1000, q1.reference, 0, Refusal::UnknownAccount},
  };
  for (const Case& c : cases) {
    Env e;
    e.At(c.hhmmss);
    const BrokerReply r = e.Order(c.account, c.symbol, c.side, c.qty, c.price, TimeInForce::Rod, PriceType::Limit,
                                  c.tradeType);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.code, static_cast<int>(c.want)) << c.name;
    EXPECT_EQ(r.order.state, OrderState::RejectedBroker) << c.name;
    EXPECT_EQ(r.order.limit, c.price) << c.name << ": the refusal names the price asked";
    ASSERT_FALSE(e.events.empty()) << c.name;
    EXPECT_EQ(e.events.back().kind, BrokerEvent::Kind::Refused) << c.name;
    EXPECT_EQ(e.events.back().code, static_cast<int>(c.want)) << c.name;
    AccountMoney m;
    if (e.broker.Money(c.account, m)) {
      EXPECT_EQ(m.reserved, 0) << c.name;
    }
  }
  // A user not entitled to the exchange.
  Accounts users;
  LoadProblems problems;
  ASSERT_TRUE(users.LoadText(R"(<Accounts><User id="demo" exchanges="TF"/></Accounts>)", "users.xml", problems));
  Market m(simtest::SmallUniverse());
  m.GetClock().SetStepped(Tw(kDay, 100000));
  Broker withUsers(m, simtest::BrokerSetupOf(kBrokerXml), &users);
  withUsers.Step();
  OrderRequest r;
  r.account = kAcc;
  r.symbol = "1000.TW";
  r.quantity = 1000;
  r.price = q1.reference;
  EXPECT_EQ(withUsers.NewOrder(r).code, static_cast<int>(Refusal::NotEntitled));

  // The futures account: margin.
  Env f;
  f.At(100000);
  const Quote qf = f.Book("FUT.TF", 100000);
  const BrokerReply big = f.Order(kFut, "FUT.TF", 'B', 100, qf.reference, TimeInForce::Rod, PriceType::Limit, 0,
                                  OrderKind::FuturesOpen);
  EXPECT_EQ(big.code, static_cast<int>(Refusal::NoMargin));
  const BrokerReply close = f.Order(kFut, "FUT.TF", 'S', 1, qf.reference, TimeInForce::Rod, PriceType::Limit, 0,
                                    OrderKind::FuturesClose);
  EXPECT_EQ(close.code, static_cast<int>(Refusal::NoHoldings));
}

// ---- matching ---------------------------------------------------------------

// One row: orders placed at a time from the book then, the clock run on, and
// what the order 'placed' returned must have become. The book and the day's
// trades are the market's, so rows read their numbers from it.
struct MatchRow {
  const char* name;
  int at;                                       // hhmmss the orders are placed
  std::function<std::string(Env&)> place;       // the number of the order checked
  int until;                                    // hhmmss run to afterwards
  OrderState state;
  std::function<int64_t(Env&)> filled;          // shares it must have filled
  std::function<void(Env&, const BrokerOrder&)> check = nullptr;  // anything more
};

constexpr int64_t kLot = 1000;

TEST(SimBroker, MatchingTable) {
  auto book = [](Env& e, int hhmmss) { return e.Book("1000.TW", hhmmss); };
  const MatchRow rows[] = {
      {"marketable limit through two levels, the rest filled by a later trade", 100000,
       [&](Env& e) {
         const Quote q = book(e, 100000);
         return e.Order(kAcc, "1000.TW", 'B', (q.ask[0].volume + q.ask[1].volume) * kLot + kLot, q.ask[1].price)
             .order.number;
       },
       132959, OrderState::Filled,
       [&](Env& e) { const Quote q = book(e, 100000); return (q.ask[0].volume + q.ask[1].volume) * kLot + kLot; },
       [&](Env& e, const BrokerOrder& o) {
         const Quote q = book(e, 100000);
         const std::vector<BrokerFill> f = e.FillsOf(o.number);
         ASSERT_EQ(f.size(), 3u);
         EXPECT_EQ(f[0].price, q.ask[0].price);
         EXPECT_EQ(f[0].quantity, q.ask[0].volume * kLot);
         EXPECT_EQ(f[1].price, q.ask[1].price);
         EXPECT_EQ(f[1].quantity, q.ask[1].volume * kLot);
         // The rest: from the first later trade at or under the limit, at the limit.
         const auto later = e.TradesAfter("1000.TW", 100000);
         const Trade* t = FirstTrade(later, [&](const Trade& x) { return x.price <= q.ask[1].price; });
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(f[2].timeMs, t->timeMs);
         EXPECT_EQ(f[2].price, q.ask[1].price);
         EXPECT_EQ(f[2].quantity, kLot);
       }},
      {"a second order finds the levels the first took", 100000,
       [&](Env& e) {
         const Quote q = book(e, 100000);
         e.Order(kAcc, "1000.TW", 'B', q.ask[0].volume * kLot, q.ask[0].price);
         return e.Order(kAcc, "1000.TW", 'B', kLot, q.ask[0].price, TimeInForce::Ioc).order.number;
       },
       100000, OrderState::Cancelled, [](Env&) { return int64_t{0}; }},
      {"IOC: the first level, the rest cancelled", 100000,
       [&](Env& e) {
         const Quote q = book(e, 100000);
         return e.Order(kAcc, "1000.TW", 'B', q.ask[0].volume * kLot + kLot, q.ask[0].price, TimeInForce::Ioc)
             .order.number;
       },
       100000, OrderState::Cancelled, [&](Env& e) { return book(e, 100000).ask[0].volume * kLot; },
       [](Env&, const BrokerOrder& o) {
         EXPECT_EQ(o.cancelled, kLot);
         EXPECT_EQ(o.code, static_cast<int>(Refusal::NotFilled));
       }},
      {"FOK short of the book: nothing", 100000,
       [&](Env& e) {
         const Quote q = book(e, 100000);
         return e.Order(kAcc, "1000.TW", 'B', q.ask[0].volume * kLot + kLot, q.ask[0].price, TimeInForce::Fok)
             .order.number;
       },
       100000, OrderState::Cancelled, [](Env&) { return int64_t{0}; },
       [](Env& e, const BrokerOrder& o) { EXPECT_TRUE(e.FillsOf(o.number).empty()); }},
      {"FOK within the book: all", 100000,
       [&](Env& e) {
         const Quote q = book(e, 100000);
         return e.Order(kAcc, "1000.TW", 'B', q.ask[0].volume * kLot, q.ask[0].price, TimeInForce::Fok).order.number;
       },
       100000, OrderState::Filled, [&](Env& e) { return book(e, 100000).ask[0].volume * kLot; }},
      {"market sell stops at the limit down and rests there", 100000,
       [&](Env& e) {
         const Quote q = e.Book("1001.TW", 100000);
         int64_t shown = 0;
         for (const BookLevel& l : q.bid) shown += l.volume * kLot;
         e.broker.SetHolding(kAcc, "1001.TW", HoldingKind::Cash, shown + kLot, 45);
         return e.Order(kAcc, "1001.TW", 'S', shown + kLot, 0, TimeInForce::Rod, PriceType::Market).order.number;
       },
       100000, OrderState::PartlyFilled,
       [&](Env& e) {
         int64_t shown = 0;
         for (const BookLevel& l : e.Book("1001.TW", 100000).bid) shown += l.volume * kLot;
         return shown;
       },
       [](Env& e, const BrokerOrder& o) {
         const Quote q = e.Book("1001.TW", 100000);
         EXPECT_EQ(o.limit, q.limitDown);
         for (const BrokerFill& f : e.FillsOf(o.number)) EXPECT_GE(f.price, q.limitDown);
       }},
      {"odd lot: no book, filled from the odd-lot trades", 134500,
       [&](Env& e) {
         return e.Order(kAcc, "1000.TW", 'B', 999, book(e, 134500).limitUp, TimeInForce::Rod, PriceType::Limit, 1)
             .order.number;
       },
       143000, OrderState::Filled,
       [](Env&) { return int64_t{999}; },
       [](Env& e, const BrokerOrder& o) {
         const auto odd = e.TradesAfter("1000.TW", 134500, true);
         ASSERT_FALSE(odd.empty());
         const std::vector<BrokerFill> f = e.FillsOf(o.number);
         ASSERT_FALSE(f.empty());
         EXPECT_EQ(f[0].timeMs, odd[0].timeMs);
         EXPECT_EQ(f[0].quantity, std::min<int64_t>(999, odd[0].volume));
       }},
      {"pre-order enters at the open", 80000,
       [&](Env& e) {
         const BrokerReply r = e.Order(kAcc, "1000.TW", 'B', kLot, book(e, 90000).limitUp);
         EXPECT_EQ(r.order.state, OrderState::PreOrder);
         e.broker.AdvanceTo(Tw(kDay, 90000) - 1);
         EXPECT_EQ(e.Get(r.order.number).state, OrderState::PreOrder);
         return r.order.number;
       },
       90000, OrderState::Filled, [](Env&) { return kLot; },
       [&](Env& e, const BrokerOrder& o) {
         auto entered = std::find_if(e.events.begin(), e.events.end(),
                                     [](const BrokerEvent& x) { return x.kind == BrokerEvent::Kind::Entered; });
         ASSERT_NE(entered, e.events.end());
         EXPECT_EQ(entered->timeMs, Tw(kDay, 90000));
         EXPECT_EQ(e.FillsOf(o.number).at(0).price, book(e, 90000).ask[0].price);
       }},
      {"a bid under every later trade expires at the close", 130000,
       [&](Env& e) {
         int32_t low = book(e, 130000).bid[0].price;
         for (const Trade& t : e.TradesAfter("1000.TW", 130000)) low = std::min(low, t.price);
         EXPECT_GT(low - 1, book(e, 130000).limitDown);
         return e.Order(kAcc, "1000.TW", 'B', kLot, low - 1).order.number;
       },
       140000, OrderState::Expired, [](Env&) { return int64_t{0}; },
       [](Env&, const BrokerOrder& o) { EXPECT_EQ(o.updateMs, Tw(kDay, 133000)); }},
      {"a change loses priority to a later order at the same price", 100000,
       [&](Env& e) {
         const Quote q = book(e, 100000);
         const auto later = e.TradesAfter("1000.TW", 100000);
         const Trade* t = FirstTrade(later, [&](const Trade& x) { return x.price < q.ask[0].price; });
         EXPECT_NE(t, nullptr);
         for (const Trade& x : later) {
           if (&x == t) break;
           EXPECT_GT(x.price, t->price);  // nothing before it reaches them
         }
         const std::string a = e.Order(kAcc, "1000.TW", 'B', 2 * kLot, t->price).order.number;
         const BrokerReply b = e.Order(kAcc, "1000.TW", 'B', t->volume * kLot, t->price);
         const BrokerReply c = e.broker.ChangeOrder(a, 0, kLot);
         EXPECT_TRUE(c.ok) << c.text;
         EXPECT_GT(c.order.priority, b.order.priority);
         e.broker.AdvanceTo(t->timeMs);
         EXPECT_EQ(e.Get(b.order.number).state, OrderState::Filled);
         return a;
       },
       100000, OrderState::Working, [](Env&) { return int64_t{0}; },
       [](Env&, const BrokerOrder& o) { EXPECT_EQ(o.cancelled, kLot); }},
      {"cancel after a partial fill keeps what filled", 100000,
       [&](Env& e) {
         const Quote q = book(e, 100000);
         const BrokerReply r = e.Order(kAcc, "1000.TW", 'B', q.ask[0].volume * kLot + kLot, q.ask[0].price);
         EXPECT_EQ(r.order.state, OrderState::PartlyFilled);
         EXPECT_TRUE(e.broker.CancelOrder(r.order.number).ok);
         return r.order.number;
       },
       100000, OrderState::Cancelled, [&](Env& e) { return book(e, 100000).ask[0].volume * kLot; },
       [](Env& e, const BrokerOrder& o) {
         EXPECT_EQ(o.cancelled, kLot);
         EXPECT_EQ(e.broker.CancelOrder(o.number).code, static_cast<int>(Refusal::OrderFinal));
       }},
  };
  for (const MatchRow& row : rows) {
    SCOPED_TRACE(row.name);
    Env e;
    e.At(row.at);
    const std::string number = row.place(e);
    if (Tw(kDay, row.until) > e.broker.Now()) e.At(row.until);
    const BrokerOrder o = e.Get(number);
    EXPECT_EQ(o.state, row.state) << OrderStateName(o.state);
    EXPECT_EQ(o.filled, row.filled(e));
    EXPECT_EQ(o.filled + o.cancelled + o.remaining, o.request.quantity);
    if (IsFinal(o.state)) {
      EXPECT_EQ(o.remaining, 0);
    }
    if (row.check) row.check(e, o);
    // Whatever an order held is given back once nothing is open.
    AccountMoney m;
    ASSERT_TRUE(e.broker.Money(kAcc, m));
    bool open = false;
    for (const BrokerOrder& x : e.broker.Orders(kAcc)) open |= !IsFinal(x.state);
    if (!open) {
      EXPECT_EQ(m.reserved, 0);
    }
  }
}

TEST(SimBroker, FillsMoveMoneyAndHoldings) {
  Env e;
  e.At(100000);
  const Quote q = e.Book("1000.TW", 100000);
  AccountMoney before;
  ASSERT_TRUE(e.broker.Money(kAcc, before));
  const BrokerReply r = e.Order(kAcc, "1000.TW", 'B', (q.ask[0].volume + q.ask[1].volume) * kLot, q.ask[1].price);
  ASSERT_EQ(r.order.state, OrderState::Filled) << r.text;
  const std::vector<BrokerFill> fills = e.FillsOf(r.order.number);
  int64_t paid = 0;
  for (const BrokerFill& f : fills) {
    // 0.1425 %, at least 20, whole dollars.
    EXPECT_EQ(f.fee, std::max<int64_t>(200000, static_cast<int64_t>(f.amount * 0.001425 / 10000) * 10000));
    paid += f.amount + f.fee;
  }
  AccountMoney after;
  ASSERT_TRUE(e.broker.Money(kAcc, after));
  EXPECT_EQ(after.cash, before.cash - paid);
  EXPECT_EQ(after.buyingPower, before.buyingPower - paid);
  EXPECT_EQ(after.reserved, 0);
  std::vector<Position> pos = e.broker.Positions(kAcc);
  auto it = std::find_if(pos.begin(), pos.end(), [](const Position& p) { return p.holding.symbol == "1000.TW"; });
  ASSERT_NE(it, pos.end());
  EXPECT_EQ(it->holding.quantity, r.order.request.quantity);
  EXPECT_EQ(it->holding.cost, paid);
  EXPECT_EQ(it->unrealised, static_cast<int64_t>(it->last) * 100 * r.order.request.quantity - paid);

  // A sale takes its share of the cost and leaves the gain less fee and tax.
  const Quote q2 = e.Book("1001.TW", 100000);
  const BrokerReply s = e.Order(kAcc, "1001.TW", 'S', 1000, q2.bid[0].price);
  ASSERT_EQ(s.order.state, OrderState::Filled);
  const BrokerFill f = e.FillsOf(s.order.number).at(0);
  EXPECT_EQ(f.tax, static_cast<int64_t>(f.amount * 0.003 / 10000) * 10000);
  pos = e.broker.Positions(kAcc);
  it = std::find_if(pos.begin(), pos.end(), [](const Position& p) { return p.holding.symbol == "1001.TW"; });
  ASSERT_NE(it, pos.end());
  EXPECT_EQ(it->holding.quantity, 2000);
  EXPECT_EQ(it->holding.cost, 2000 * 450000);
  EXPECT_EQ(it->holding.realised, f.amount - f.fee - f.tax - 1000 * 450000);

  // Futures: open long, then close it; the gain less fees lands in cash.
  const Quote qf = e.Book("FUT.TF", 100000);
  AccountMoney fb;
  ASSERT_TRUE(e.broker.Money(kFut, fb));
  const BrokerReply open = e.Order(kFut, "FUT.TF", 'B', 1, qf.ask[0].price, TimeInForce::Ioc, PriceType::Limit, 0,
                                   OrderKind::FuturesOpen);
  ASSERT_EQ(open.order.state, OrderState::Filled) << open.text;
  AccountMoney mid;
  ASSERT_TRUE(e.broker.Money(kFut, mid));
  EXPECT_EQ(mid.futuresMargin, static_cast<int64_t>(qf.ask[0].price * 10000LL * 200 * 0.1 / 10000) * 10000);
  const BrokerReply close = e.Order(kFut, "FUT.TF", 'S', 1, qf.bid[0].price, TimeInForce::Ioc, PriceType::Limit, 0,
                                    OrderKind::FuturesClose);
  ASSERT_EQ(close.order.state, OrderState::Filled) << close.text;
  AccountMoney fa;
  ASSERT_TRUE(e.broker.Money(kFut, fa));
  const int64_t gain = (int64_t{qf.bid[0].price} - qf.ask[0].price) * 10000 * 200;
  EXPECT_EQ(fa.cash, fb.cash + gain - 2 * 500000 - e.FillsOf(open.order.number)[0].tax -
                         e.FillsOf(close.order.number)[0].tax);
  EXPECT_EQ(fa.futuresMargin, 0);

  // A change to a price off the limits is refused and leaves the order as it was.
  const BrokerReply rest = e.Order(kAcc, "1000.TW", 'B', kLot, q.bid[3].price);
  ASSERT_EQ(rest.order.state, OrderState::Working);
  const BrokerReply bad = e.broker.ChangeOrder(rest.order.number, q.limitUp + 1, 0);
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(e.Get(rest.order.number).limit, q.bid[3].price);
  EXPECT_EQ(e.Get(rest.order.number).note, 0) << "a refused change leaves no note";
  EXPECT_EQ(e.broker.CancelOrder("ZZZZZ").code, static_cast<int>(Refusal::UnknownOrder));
  // The fills' note tells the order's latest change: a smaller volume, then a new price.
  const BrokerReply two = e.Order(kAcc, "1000.TW", 'B', 2 * kLot, q.bid[3].price);
  ASSERT_TRUE(e.broker.ChangeOrder(two.order.number, 0, kLot).ok);
  EXPECT_EQ(e.Get(two.order.number).note, 2);
  ASSERT_TRUE(e.broker.ChangeOrder(two.order.number, q.bid[4].price, 0).ok);
  EXPECT_EQ(e.Get(two.order.number).note, 1);
  EXPECT_TRUE(e.broker.CancelOrder(two.order.number).ok);

  // A change the money does not cover is refused; the order keeps its price,
  // its hold on the money and its place.
  const int32_t low = q.bid[5].price;
  e.broker.AddMoney(kPoor, int64_t{low} * 100 * kLot + 200000 - 10000000);  // one lot at 'low' and its fee
  const BrokerReply cheap = e.Order(kPoor, "1000.TW", 'B', kLot, low);
  ASSERT_TRUE(cheap.ok) << cheap.text;
  AccountMoney held;
  ASSERT_TRUE(e.broker.Money(kPoor, held));
  EXPECT_EQ(held.reserved, held.buyingPower);
  const BrokerReply dear = e.broker.ChangeOrder(cheap.order.number, q.ask[0].price, 0);
  EXPECT_EQ(dear.code, static_cast<int>(Refusal::NoCash));
  const BrokerOrder kept = e.Get(cheap.order.number);
  EXPECT_EQ(kept.limit, low);
  EXPECT_EQ(kept.priority, cheap.order.priority);
  AccountMoney still;
  ASSERT_TRUE(e.broker.Money(kPoor, still));
  EXPECT_EQ(still.reserved, held.reserved);
  EXPECT_TRUE(e.broker.CancelOrder(cheap.order.number).ok);
  ASSERT_TRUE(e.broker.Money(kPoor, still));
  EXPECT_EQ(still.reserved, 0);
}

// ---- script and determinism -------------------------------------------------

constexpr const char* kScript = R"(# a day of the demo account
08:10:00 buy 0012345 1000.TW 3000 M
08:20:00 money 0012345 -50000
09:30:00 buy 0012345 1001.TW 5000 46
09:30:00 sell 0012345 1001.TW 2000 49 R
10:00:00 buy 0012345 1000.TW 2000 9.5
10:00:05 change 70004 9.6 1000
10:30:00 refuse 4711 busy
10:30:01 buy 0012345 1000.TW 1000 9.9
11:00:00 hold 0012345 1002.TW 2000 cash 500
11:00:01 sell 0012345 1002.TW 2000 505
11:30:00 fill 70003 1000 46
12:00:00 cancel 70003
13:45:00 buy 0012345 1001.TW 300 48 odd
)";

std::vector<std::string> RunDay(bool bySeconds) {
  Env e;
  LoadProblems problems;
  EXPECT_TRUE(e.broker.LoadScript(kScript, "day.txt", kDay, problems));
  for (const LoadProblem& p : problems) ADD_FAILURE() << FormatProblem(p);
  if (bySeconds) {
    for (int64_t t = Tw(kDay, 80000); t <= Tw(kDay, 143000); t += 1000) {
      e.market.GetClock().SetTime(t);
      e.market.Step();
      e.broker.Step();
    }
  } else {
    e.broker.AdvanceTo(Tw(kDay, 143000));
  }
  std::vector<std::string> lines;
  for (const BrokerEvent& ev : e.events) lines.push_back(FormatEvent(ev));
  return lines;
}

// Prices named from the day's reference and fills of the order entered last:
// a scripted day holds whatever the scenario's prices are that day.
TEST(SimBroker, ScriptPricesFromTheReferenceAndFillsOfTheLastOrder) {
  Env e;
  LoadProblems problems;
  EXPECT_FALSE(e.broker.LoadScript("09:10:00 buy 0012345 1001.TW 1000 ref-x\n09:10:00 fill - 1000\n"
                                   "09:10:00 buy 0012345 1001.TW 1000 ref src=9\n",
                                   "bad.txt", kDay, problems));
  EXPECT_EQ(problems.size(), 3u);
  problems.clear();
  ASSERT_TRUE(e.broker.LoadScript("09:10:00 buy 0012345 1001.TW 3000 ref-3\n"
                                  "09:10:00 fill - 1000 ref-3\n"
                                  "09:10:00 change - 0 1000\n"
                                  "09:10:01 fill - 1000 ref\n"
                                  "09:10:02 sell 0012345 1001.TW 1000 ref+2 src=C\n",
                                  "day.txt", kDay, problems));
  e.broker.AdvanceTo(Tw(kDay, 91005));
  const Symbol& s = *e.market.GetUniverse().FindSymbol("1001.TW");
  const TickRule& rule = *e.market.GetUniverse().FindTickRule(s.tickRule);
  const int64_t ref = s.ToUnits(e.market.QuoteOn(s.index, kDay, Tw(kDay, 91000)).reference);
  std::vector<BrokerOrder> orders = e.broker.Orders("0012345");
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(s.ToUnits(orders[0].limit), rule.StepDown(ref, 3));
  EXPECT_EQ(s.ToUnits(orders[1].limit), rule.StepUp(ref, 2));
  EXPECT_EQ(orders[0].request.source, "I") << "the electronic channel unless the line names one";
  EXPECT_EQ(orders[1].request.source, "C");
  EXPECT_EQ(orders[0].cancelled, 1000) << "'-' changes the order entered last";
  EXPECT_EQ(orders[0].note, 2);
  EXPECT_EQ(orders[0].state, OrderState::Filled);
  std::vector<BrokerFill> fills = e.broker.Fills("0012345");
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills[0].number, orders[0].number);
  EXPECT_EQ(s.ToUnits(fills[0].price), rule.StepDown(ref, 3));
  EXPECT_EQ(fills[1].number, orders[0].number);
  EXPECT_EQ(s.ToUnits(fills[1].price), ref);
}

TEST(SimBroker, SameScriptSameEventsHoweverTheClockSteps) {
  const std::vector<std::string> seconds = RunDay(true), jump = RunDay(false);
  ASSERT_EQ(seconds, jump);
  if (std::getenv("BROKER_DUMP")) for (const std::string& l : jump) std::printf("%s\n", l.c_str());
  auto has = [&](const std::string& what) {
    return std::any_of(jump.begin(), jump.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  // Every command did what it says.
  EXPECT_TRUE(has(" entered 0012345 70001 "));
  EXPECT_TRUE(has(" changed 0012345 70004 "));
  EXPECT_TRUE(has(" refused 0012345 70005 ") && has("state=95") && has("code=4711"));
  EXPECT_TRUE(has(" holding 0012345 1002.TW cash qty=2000"));
  EXPECT_TRUE(has(" filled 0012345 70003 ") && has("1000@4600"));
  EXPECT_TRUE(has(" accepted 0012345 70003 1001.TW S 4900/2000"));
  EXPECT_TRUE(has(" cancelled 0012345 70003 1001.TW S 4900/2000 state=92 open=0 filled=1000 cancelled=1000"));
  EXPECT_TRUE(has(" accepted 0012345 70007 1001.TW B odd"));
  EXPECT_TRUE(has(" money 0012345 cash="));
  // Sequence numbers count up from 1.
  for (size_t i = 0; i < jump.size(); ++i) EXPECT_EQ(jump[i].rfind("#" + std::to_string(i + 1) + " ", 0), 0u);
}

TEST(SimBroker, BadScriptLinesAreReportedAndSkipped) {
  Env e;
  LoadProblems problems;
  EXPECT_FALSE(e.broker.LoadScript("09:00:00 buy 0012345 1000.TW 1000 9.5\n9:00 money x 1\n"
                                   "09:00:00 jump\n09:00:00 buy 0012345 NOPE.TW 1 1\n",
                                   "s.txt", kDay, problems));
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].line, 2);
  EXPECT_EQ(problems[1].line, 3);
  EXPECT_EQ(problems[2].line, 4);
  e.At(90100);
  EXPECT_EQ(e.broker.Orders().size(), 1u);
}

// Listeners run outside the lock: they may query the broker.
TEST(SimBroker, ListenersMayQuery) {
  Env e;
  size_t seen = 0;
  e.broker.Subscribe([&](const BrokerEvent& ev) {
    if (ev.kind == BrokerEvent::Kind::Accepted) seen = e.broker.Orders().size();
  });
  e.At(100000);
  e.Order(kAcc, "1000.TW", 'B', 1000, e.Book("1000.TW", 100000).bid[5].price);
  EXPECT_EQ(seen, 1u);
}

// Unsubscribing on another thread while a request tells its events returns
// only after the listener has finished.
TEST(SimBroker, UnsubscribeWaitsForARunningListener) {
  Env e;
  e.At(100000);
  std::promise<void> entered, release;
  std::shared_future<void> go = release.get_future().share();
  std::atomic<bool> finished{false};
  bool first = true;
  const int id = e.broker.Subscribe([&](const BrokerEvent&) {
    if (!first) return;
    first = false;
    entered.set_value();
    go.wait();
    finished = true;
  });
  std::thread request([&] { e.Order(kAcc, "1000.TW", 'B', kLot, e.Book("1000.TW", 100000).bid[5].price); });
  entered.get_future().wait();
  bool finishedWhenReturned = false;
  std::thread leaver([&] {
    e.broker.Unsubscribe(id);
    finishedWhenReturned = finished;
  });
  release.set_value();
  leaver.join();
  request.join();
  EXPECT_TRUE(finishedWhenReturned);
}

}  // namespace
