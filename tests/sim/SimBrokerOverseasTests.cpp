// The simulated broker's overseas service: Hong Kong stocks only through an
// overseas account, in board lots, with the exchange's charges on each fill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SimBrokerFixture.h"
#include "SimTestSupport.h"
#include "sim/Broker.h"

namespace {

using namespace sim;

constexpr int kDay = 20260105;
// Both ids must match the Account entries in kBrokerXml: the first is the overseas account, the
// second the domestic stock account.
const std::string kHk = "8800123", kTw = "0012345";
// Money is held in integers at this scale, so a cent is 100 units and the 100-dollar minimum fee
// is 1000000.
constexpr int64_t kUnit = 10000;  // units of one dollar

// Adds a tick rule, an exchange and a stock to the small scenario, each just before its section's
// closing tag. A tag that is not found makes insert throw. The stock's lot of 100 is what makes
// 200 shares valid and 150 odd.
std::string Scenario() {
  std::string s = simtest::kSmallScenario;
  s.insert(s.find("  </TickRules>"), R"(    <TickRule id="HKS"><Band tick="0.2"/></TickRule>
)");
  s.insert(s.find("  </Exchanges>"), R"(    <Exchange number="7" code="HK" name="HK" order="3">
      <Session kind="Regular" start="0930" end="1200"/>
      <Session kind="Regular" start="1300" end="1600"/>
    </Exchange>
)");
  s.insert(s.find("  </Symbols>"), R"(    <Symbol id="0700.HK" code="0700" name="T" exch="HK" type="Stock" lot="100" tick="HKS" dec="1" limit="None" ref="380" liq="600"/>
)");
  return s;
}

// The order of the services matters: the buy test reads the overseas fees as services[1], so H
// must stay second.
constexpr const char* kBrokerXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="33" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="S" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Service id="H" name="H" type="3" markets="16" brokerId="9A95">
    <Branch id="H9A95" code="9A95" name="H" market="H"/>
    <Fees feeRate="0.0025" minFee="100" hkStampRate="0.001" hkTradingFeeRate="0.0000565" hkLevyRate="0.0000285"
          hkSettleRate="0.00002" hkSettleMin="2" hkSettleMax="100" maxLots="1000"/>
    <Window market="H" tradeType="0" open="0930" close="1600"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="S">
    <Money cash="10000000"/>
  </Account>
  <Account kind="3" id="8800123" branch="H9A95" service="H" user="demo" name="H">
    <Money cash="800000"/>
    <Balance currency="USD" amount="25000"/>
  </Account>
</Broker>
)";

struct Env : simtest::BrokerEnv {
  Env() : BrokerEnv(simtest::UniverseOf(Scenario(), "hk.xml"), simtest::BrokerSetupOf(kBrokerXml), kDay) {}
  // Sent as IOC, so nothing is left resting when the call returns and the money can be compared
  // straight away.
  BrokerReply Order(const std::string& acc, const char* sym, char side, int64_t qty, int32_t price) {
    OrderRequest r;
    r.account = acc;
    r.symbol = sym;
    r.side = side;
    r.quantity = qty;
    r.price = price;
    r.tif = TimeInForce::Ioc;
    return broker.NewOrder(r);
  }
};

// Only the commission fields are set. The stamp, settlement and trading fee rates come from
// BrokerFees' defaults, so the expected numbers depend on those as well.
TEST(SimBrokerOverseas, ChargesFollowTheExchangesRatesFloorsAndRounding) {
  BrokerFees f;
  f.feeRate = 0.0025;
  f.minFee = 100 * kUnit;
  struct Case {
    int64_t amount;  // dollars
    int64_t commission, stamp, settlement;  // units
  } const cases[] = {
      {1000, 100 * kUnit, 1 * kUnit, 2 * kUnit},            // the floors; stamp 1.00 exactly
      {76040, 1901000, 77 * kUnit, 2 * kUnit},               // 190.10; 76.04 up to 77; 1.52 to the floor
      {10000000, 25000 * kUnit, 10000 * kUnit, 100 * kUnit},  // the settlement cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const HkCharges h = HkChargesOf(f, c.amount * kUnit);
    EXPECT_EQ(h.commission, c.commission);
    EXPECT_EQ(h.stamp, c.stamp);
    EXPECT_EQ(h.settlement, c.settlement);
    // The fee is worked out in cents, rounded, then scaled to units. For 76040 dollars it is
    // 4.29626, or 429.626 cents, which rounds to 430 cents and 43000 units.
    EXPECT_EQ(h.tradingFee, std::llround(static_cast<double>(c.amount) * 0.0000565 * 100) * 100) << "cents, rounded";
    EXPECT_EQ(h.Total(), h.commission + h.stamp + h.tradingFee + h.levy + h.settlement);
  }
}

TEST(SimBrokerOverseas, AnHkBuyAndSellMoveCashByTheirChargesAndKeepToBoardLots) {
  Env e;
  const BrokerAccount* acc = nullptr;
  for (const BrokerAccount& a : e.broker.Setup().accounts)
    if (a.id == kHk) acc = &a;
  ASSERT_NE(acc, nullptr);
  EXPECT_EQ(acc->Market(), 'H');
  // The account entry names no currency, so HKD follows from its kind or service. The dollar
  // balance is kept apart from the cash.
  EXPECT_EQ(acc->currency, "HKD");
  ASSERT_EQ(acc->otherBalances.count("USD"), 1u);
  EXPECT_EQ(acc->otherBalances.at("USD"), 25000 * kUnit);

  e.At(100000);
  const Quote q = e.Book("0700.HK", 100000);
  // The third ask level is the limit of the orders below, so it has to exist.
  ASSERT_GT(q.ask[2].price, 0);
  // Each market trades only through its own kind of account, and an odd lot is refused.
  EXPECT_EQ(e.Order(kTw, "0700.HK", 'B', 100, q.ask[2].price).code, static_cast<int>(Refusal::NotEntitled));
  EXPECT_EQ(e.Order(kHk, "1001.TW", 'B', 1000, e.Book("1001.TW", 100000).ask[2].price).code,
            static_cast<int>(Refusal::NotEntitled));
  // 150 shares are one and a half board lots.
  EXPECT_EQ(e.Order(kHk, "0700.HK", 'B', 150, q.ask[2].price).code, static_cast<int>(Refusal::BadLot));

  AccountMoney m0, m1, m2;
  // Read after the refused orders, so the difference to the next reading is due to the buy alone.
  ASSERT_TRUE(e.broker.Money(kHk, m0));
  // A limit at the third ask lets the order take up to three price levels, so it may end in
  // several fills.
  const BrokerReply buy = e.Order(kHk, "0700.HK", 'B', 200, q.ask[2].price);
  ASSERT_EQ(buy.order.state, OrderState::Filled) << buy.text;
  int64_t paid = 0;
  for (const BrokerFill& f : e.FillsOf(buy.order.number)) {
    // Charges are worked out for each fill on its own amount, so floors and rounding apply per
    // fill. Computing them once on the order's total could give a different sum.
    const HkCharges h = HkChargesOf(e.broker.Setup().services[1].fees, f.amount);
    EXPECT_EQ(f.charges.Total(), h.Total());
    EXPECT_EQ(f.tax, h.stamp) << "a buy pays the stamp duty too";
    // The stamp duty is booked as tax and all the other charges as fee, so together they make up
    // the total.
    EXPECT_EQ(f.fee + f.tax, h.Total());
    paid += f.amount + f.fee + f.tax;
  }
  ASSERT_TRUE(e.broker.Money(kHk, m1));
  EXPECT_EQ(m1.cash, m0.cash - paid);
  EXPECT_EQ(m1.reserved, 0) << "nothing stays held after the fill";

  const Quote q2 = e.Book("0700.HK", 100000);
  // Sells exactly the 200 shares just bought, at a limit as deep as the third bid.
  const BrokerReply sell = e.Order(kHk, "0700.HK", 'S', 200, q2.bid[2].price);
  ASSERT_EQ(sell.order.state, OrderState::Filled) << sell.text;
  int64_t got = 0;
  for (const BrokerFill& f : e.FillsOf(sell.order.number)) {
    EXPECT_GT(f.charges.stamp, 0);
    // On a sale the charges come out of the proceeds, where on the buy they were added to the
    // cost.
    got += f.amount - f.fee - f.tax;
  }
  ASSERT_TRUE(e.broker.Money(kHk, m2));
  EXPECT_EQ(m2.cash, m1.cash + got);
}

}  // namespace
