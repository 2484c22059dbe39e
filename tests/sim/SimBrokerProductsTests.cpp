// What the broker trades beyond listed stocks and futures: emerging stocks
// (exchange 12) where the service's market mask takes them, refusals of
// order kinds the scenario has no symbol for, and the underwriting offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallImage.h"
#include "ScenarioUniverse.h"
#include "SimBrokerFixture.h"
#include "SimTestSupport.h"
#include "sim/Broker.h"

namespace {

using namespace sim;
using simtest::Tw;

constexpr int kDay = 20260105;  // a Monday; 20260107 is a holiday below

// The scenario behind these tests. Exchange 1 has an OddLot session and exchange 12 has none,
// which the odd-lot refusal depends on. The text starts directly after the opening parenthesis
// because an XML declaration must be the very first thing in a document.
constexpr const char* kScenario = R"(<?xml version="1.0" encoding="Big5"?>
<Scenario seed="11" baseDate="20260102">
  <Holidays><Day date="20260101"/><Day date="20260107"/></Holidays>
  <TickRules>
    <TickRule id="TWSTK"><Band upTo="10" tick="0.01"/><Band upTo="50" tick="0.05"/><Band upTo="100" tick="0.1"/><Band upTo="500" tick="0.5"/><Band upTo="1000" tick="1"/><Band tick="5"/></TickRule>
    <TickRule id="CENT"><Band tick="0.01"/></TickRule>
  </TickRules>
  <Exchanges>
    <Exchange number="1" code="TW" name="TW" order="1">
      <Session kind="Regular" start="0900" end="1330"/>
      <Session kind="OddLot" start="1340" end="1430"/>
    </Exchange>
    <Exchange number="12" code="EM" name="EM" order="2">
      <Session kind="Regular" start="0900" end="1500"/>
    </Exchange>
  </Exchanges>
  <Symbols>
    <Symbol id="IDX.TW" code="IDX" name="IDX" exch="TW" type="Index" tick="CENT" limit="None" ref="100" liq="300"/>
    <Symbol id="1000.TW" code="1000" name="S1" exch="TW" sub="T" type="Stock" lot="1000" tick="TWSTK" limit="Own:10" ref="47.3" liq="400"/>
    <Symbol id="9101.EM" code="9101" name="E1" exch="EM" type="Stock" symType="12" lot="1000" tick="CENT" limit="None" ref="45.6" liq="400"/>
  </Symbols>
</Scenario>
)";

// Two securities services: one takes listed stocks only (mask 1), the other
// emerging stocks too (1 | 32).
constexpr const char* kBrokerXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S1" name="S1" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
    <Window market="S" tradeType="1" open="1340" close="1430"/>
  </Service>
  <Service id="S33" name="S33" type="1" markets="33" brokerId="9A96">
    <Branch id="9A96" code="9A96" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
    <Window market="S" tradeType="1" open="1340" close="1430"/>
  </Service>
  <Account kind="1" id="1000001" branch="9A95" service="S1" user="demo"><Money cash="100000000"/></Account>
  <Account kind="1" id="3300001" branch="9A96" service="S33" user="demo"><Money cash="100000000"/></Account>
  <Underwriting service="S33" symbol="9101.EM" name="E1" price="52" unit="1000" offered="2000000" maxUnits="1"
                fee="20" underwriter="U" open="-1" close="1" deduct="2" draw="3" refund="4" listing="8"/>
</Broker>
)";
// The account ids of kBrokerXml, on S1 (mask 1) and S33 (mask 33 = 32 + 1). Both have the same
// user and cash, so a different answer to the same order points to the service.
const std::string kListedOnly = "1000001", kWithEmerging = "3300001";

// A fresh broker on the scenario at a given time of kDay, written as hhmmss: 100000 is 10:00:00,
// inside the regular window, and 134500 is 13:45:00, inside the odd-lot window.
struct Env : simtest::BrokerEnv {
  explicit Env(int hhmmss)
      : BrokerEnv(simtest::UniverseOf(kScenario, "products.xml"), simtest::BrokerSetupOf(kBrokerXml), kDay) {
    At(hhmmss);
  }
  // Price is a whole number with the symbol's two decimals, so 4560 means 45.60. Fields not set
  // here keep OrderRequest's defaults. The reply comes back for refusals as well as for accepted
  // orders.
  BrokerReply Buy(const std::string& account, const char* symbol, int64_t qty, int32_t price, int tradeType = 0) {
    OrderRequest r;
    r.account = account;
    r.symbol = symbol;
    r.quantity = qty;
    r.price = price;
    r.tradeType = tradeType;
    return broker.NewOrder(r);
  }
  // First ask level of the book at that time of kDay. The result of FindSymbol is used directly,
  // so the symbol must be one of the scenario's.
  int32_t Ask(const char* symbol, int hhmmss) {
    return market.QuoteAt(market.GetUniverse().FindSymbol(symbol)->index, Tw(kDay, hhmmss)).ask[0].price;
  }
};

TEST(SimBrokerProducts, EmergingStocksTradeOnlyWhereTheServiceMaskTakesThem) {
  Env env(100000);
  // Buying at the ask makes the order marketable, so the fill of all 1000 shares can be expected
  // at once, without moving the clock.
  const int32_t ask = env.Ask("9101.EM", 100000);
  ASSERT_GT(ask, 0) << "the emerging stock has a book";

  const BrokerReply taken = env.Buy(kWithEmerging, "9101.EM", 1000, ask);
  ASSERT_TRUE(taken.ok) << taken.code << " " << taken.text;
  BrokerOrder o;
  ASSERT_TRUE(env.broker.FindOrder(taken.order.number, o));
  EXPECT_EQ(o.filled, 1000) << "a marketable lot fills against the book like a listed stock's";
  EXPECT_EQ(env.Buy(kWithEmerging, "1000.TW", 1000, env.Ask("1000.TW", 100000)).ok, true)
      << "the service's listed stocks still trade";
  // 1500 shares are one and a half lots of 1000. The price and account are those of the accepted
  // order, so the quantity alone brings the refusal.
  EXPECT_EQ(env.Buy(kWithEmerging, "9101.EM", 1500, ask).code, static_cast<int>(Refusal::BadLot))
      << "whole lots of 1,000 shares";

  // Symbol, quantity and price repeat the order that was taken above; the account alone differs,
  // and with it the service's mask.
  const BrokerReply refused = env.Buy(kListedOnly, "9101.EM", 1000, ask);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.code, static_cast<int>(Refusal::NotEntitled));
  EXPECT_EQ(refused.text, "此帳號不可交易此商品");
  EXPECT_EQ(refused.order.state, OrderState::RejectedBroker);
  ASSERT_FALSE(env.events.empty());
  EXPECT_EQ(env.events.back().kind, BrokerEvent::Kind::Refused);
  AccountMoney m;
  ASSERT_TRUE(env.broker.Money(kListedOnly, m));
  // No cash may stay set aside for an order that was refused, or the account's buying power would
  // shrink with each attempt.
  EXPECT_EQ(m.reserved, 0) << "a refusal holds nothing";
}

// Order kinds the scenario has no symbol for: each refused with its code and
// text and told as a refusal; none is taken.
TEST(SimBrokerProducts, KindsWithoutASymbolAreRefusedWithTheirText) {
  // One order per row with the refusal it must meet. The first two symbols are not in the scenario
  // and fail at the lookup. The index is in it, at its reference 100 written as 10000, and is
  // refused for its type. The last row is at 13:45, inside the service's tradeType 1 window, so
  // the time of day does not explain its refusal.
  struct Case {
    const char* what;
    int hhmmss;
    const char* symbol;
    int64_t qty;
    int32_t price;
    int tradeType;
    Refusal want;
    const char* text;
  } cases[] = {
      {"a futures spread", 100000, "FUT202601/202602.TF", 1, 100, 0, Refusal::UnknownSymbol, "查無此商品"},
      {"a foreign quote (type 15)", 100000, "XAU.US", 1, 100, 0, Refusal::UnknownSymbol, "查無此商品"},
      {"an index", 100000, "IDX.TW", 1, 10000, 0, Refusal::NotEntitled, "此帳號不可交易此商品"},
      {"odd lots of an exchange without odd-lot trading", 134500, "9101.EM", 500, 4560, 1, Refusal::BadRequest,
       "委託欄位超出範圍"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new broker for each row, so that the count of exactly one event below belongs to this
    // order.
    Env env(c.hhmmss);
    const BrokerReply r = env.Buy(kWithEmerging, c.symbol, c.qty, c.price, c.tradeType);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, static_cast<int>(c.want));
    EXPECT_EQ(r.text, c.text);
    ASSERT_EQ(env.events.size(), 1u);
    EXPECT_EQ(env.events[0].kind, BrokerEvent::Kind::Refused);
    EXPECT_EQ(env.events[0].order.text, c.text);
    // Holds whether the broker lists the refused order or leaves it out; what must not appear is
    // an order in another state.
    for (const BrokerOrder& o : env.broker.Orders()) EXPECT_EQ(o.state, OrderState::RejectedBroker);
  }
  // Odd lots where the exchange has them are still taken.
  Env odd(134500);
  // The counterpart of the last row: same time, account, quantity and trade type, but a symbol of
  // the exchange that has an OddLot session.
  EXPECT_TRUE(odd.Buy(kWithEmerging, "1000.TW", 500, 4730, 1).ok);
}

TEST(SimBrokerProducts, TheUnderwritingOfferLoadsWithItsDays) {
  const BrokerSetup small = simtest::BrokerSetupOf(kBrokerXml);
  ASSERT_EQ(small.offers.size(), 1u);
  const UnderwritingOffer& o = small.offers[0];
  EXPECT_EQ(o.service, "S33");
  EXPECT_EQ(o.symbol, "9101.EM");
  // The XML names neither kind nor maxPrice, so this 1 and the 0 below are the defaults.
  EXPECT_EQ(o.kind, 1);
  // Offer amounts carry four decimals: 52 loads as 520000 and the fee of 20 as 200000. Order
  // prices in these tests carry two, so the numbers cannot be compared directly.
  EXPECT_EQ(o.price, 520000);
  EXPECT_EQ(o.maxPrice, 0);
  EXPECT_EQ(o.unitShares, 1000);
  EXPECT_EQ(o.offeredShares, 2000000);
  EXPECT_EQ(o.fee, 200000);
  // Trading days from the run's first day, over the weekend and the holiday.
  const std::shared_ptr<const Universe> universe = simtest::UniverseOf(kScenario, "products.xml");
  const Calendar& cal = universe->GetCalendar();
  struct Case {
    int firstDay;
    std::vector<int> dates;  // open, close, deduct, draw, refund, listing
  } cases[] = {
      {20260105, {20260102, 20260106, 20260108, 20260109, 20260112, 20260116}},
      {20260110, {20260109, 20260113, 20260114, 20260115, 20260116, 20260122}},  // a Saturday: from Monday
  };
  for (const Case& c : cases) {
    const UnderwritingOffer::DateSet d = o.Dates(cal, c.firstDay);
    EXPECT_EQ(std::vector<int>(std::begin(d.date), std::end(d.date)), c.dates) << c.firstDay;
  }

  // The install image's offer is of a scenario symbol of exchange 12, on a
  // service whose mask takes emerging stocks.
  BrokerSetup image;
  LoadProblems problems;
  ASSERT_TRUE(image.Load(zephtest::InstallPath("Sim/Broker.xml"), problems));
  // Fails once per problem with its text, so the log says what is wrong in the installed file.
  for (const LoadProblem& p : problems) ADD_FAILURE() << FormatProblem(p);
  ASSERT_EQ(image.offers.size(), 1u);
  const Symbol* s = zephtest::InstallUniverse()->FindSymbol(image.offers[0].symbol);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->typeCode, code::kEmerging);
  EXPECT_EQ(zephtest::InstallUniverse()->FindExchange(s->exchange)->number, 12);
  const BrokerService* svc = image.FindService(image.offers[0].service);
  ASSERT_TRUE(svc);
  EXPECT_TRUE(svc->marketMask & 32u);
}

TEST(SimBrokerProducts, BadOffersAreReportedAndSkipped) {
  const char* bad = R"(<Broker>
  <Service id="S" markets="33"><Branch id="B" market="S"/></Service>
  <Underwriting service="S" symbol="A.EM" unit="1000" offered="1000" open="0" close="0" deduct="0" draw="0" refund="0" listing="0"/>
  <Underwriting service="S" symbol="B.EM" price="10" offered="5000" open="0" close="2" deduct="1" draw="3" refund="4" listing="5"/>
  <Underwriting service="X" symbol="C.EM" price="10" offered="5000" open="0" close="0" deduct="0" draw="0" refund="0" listing="0"/>
  <Underwriting service="S" symbol="D.EM" kind="3" price="10" offered="5000" open="0" close="0" deduct="0" draw="0" refund="0" listing="0"/>
  <Underwriting service="S" symbol="E.EM" price="10" offered="500" open="0" close="0" deduct="0" draw="0" refund="0" listing="0"/>
  <Underwriting service="S" symbol="F.EM" price="10" offered="5000" open="0" close="0" deduct="0" draw="0" refund="0"/>
  <Underwriting service="S" symbol="G.EM" kind="2" price="10" maxPrice="12" offered="5000" open="-2" close="0" deduct="1" draw="1" refund="2" listing="6"/>
</Broker>)";
  BrokerSetup s;
  // No price; days out of order; unknown service; unknown kind; fewer
  // shares than a unit; no listing day.
  EXPECT_EQ(simtest::ProblemLines(s, bad, "bad.xml"), (std::vector<int>{3, 4, 5, 6, 7, 8}));
  // The good offer comes after the six bad ones, so loading has to go on past a problem to reach
  // it.
  ASSERT_EQ(s.offers.size(), 1u);
  EXPECT_EQ(s.offers[0].symbol, "G.EM");
  EXPECT_EQ(s.offers[0].maxPrice, 120000);
  // The loaded offer keeps the day offsets as written; they turn into dates only when Dates is
  // given a calendar and a first day.
  EXPECT_EQ(s.offers[0].days[UnderwritingOffer::kOpen], -2);
}

}  // namespace
