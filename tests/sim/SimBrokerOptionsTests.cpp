// The simulated broker's options money: premiums change hands at the fills,
// a sold option holds its premium and the A/B margin, the account's equity
// counts the options at their value; futures keep their margin rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "SimBrokerFixture.h"
#include "SimTestSupport.h"
#include "TempDir.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerServers.h"
#include "sim/TdfRecords.h"

namespace {

using namespace sim;

constexpr int kDay = 20260105;
const std::string kFut = "7654321", kPoor = "7650000";
constexpr int64_t kA = 570000000, kB = 290000000, kFee = 500000;  // units

// The small scenario with a near-the-money call and a far out-of-the-money
// put on its index.
std::string Scenario() {
  std::string s = simtest::kSmallScenario;
  const std::string at = "  </Symbols>";
  s.insert(s.find(at),
           R"(    <Symbol id="CALL.TF" code="CALL" name="CALL" exch="TF" type="Option" dec="1" mult="50" tick="PTS" limit="Underlying:10" ref="500" under="IDX.TW" expiry="20260318" cp="C" strike="20000" liq="600"/>
    <Symbol id="PUT.TF" code="PUT" name="PUT" exch="TF" type="Option" dec="1" mult="50" tick="PTS" limit="Underlying:10" ref="30" under="IDX.TW" expiry="20260318" cp="P" strike="17000" liq="600"/>
)");
  return s;
}

constexpr const char* kBrokerXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="F" name="F" type="2" markets="6" brokerId="F021">
    <Branch id="F021000" code="F021000" name="F" market="F"/>
    <Fees futuresFee="50" futuresTaxRate="0.00002" marginRate="0.1" optionMarginA="57000" optionMarginB="29000" optionTaxRate="0.001"/>
    <Window market="F" tradeType="0" open="0845" close="1345"/>
  </Service>
  <Account kind="2" id="7654321" branch="F021000" service="F" user="demo" name="F">
    <Money cash="1000000"/>
  </Account>
  <Account kind="2" id="7650000" branch="F021000" service="F" user="demo" name="P">
    <Money cash="1000"/>
  </Account>
</Broker>
)";

struct Env : simtest::BrokerEnv {
  Env() : BrokerEnv(simtest::UniverseOf(Scenario(), "options.xml"), simtest::BrokerSetupOf(kBrokerXml), kDay) {}
  BrokerReply Order(const std::string& acc, const char* sym, char side, int64_t qty, int32_t price, OrderKind kind,
                    TimeInForce tif = TimeInForce::Ioc) {
    OrderRequest r;
    r.account = acc;
    r.symbol = sym;
    r.side = side;
    r.quantity = qty;
    r.price = price;
    r.tif = tif;
    r.kind = kind;
    return broker.NewOrder(r);
  }
  int64_t Units(const char* sym, int32_t price) { return market.GetUniverse().FindSymbol(sym)->ToUnits(price); }
  int32_t Last(const char* sym) {
    const Quote q = market.QuoteAt(Sym(sym), broker.Now());
    return q.last ? q.last : q.reference;
  }
};

int64_t WholeDown(double units) { return static_cast<int64_t>(units / 10000) * 10000; }

// Buying and selling to open and close a call, a put and a future, with the
// cash, margin and equity after each fill.
TEST(SimBrokerOptions, PremiumsMarginsAndEquityThroughOpensAndCloses) {
  Env e;
  e.At(100000);
  const int64_t spot = e.Units("IDX.TW", e.Book("IDX.TW", 100000).last);
  ASSERT_GT(spot, 0);
  // Out of the money per contract at this spot: the call by its strike
  // above, the put (strike 17000) by the spot above its strike.
  const int64_t callOtm = std::max<int64_t>(0, 200000000 - spot) * 50;
  const int64_t putOtm = std::max<int64_t>(0, spot - 170000000) * 50;
  ASSERT_LT(kA - putOtm, kB) << "the put is far enough out of the money to take the B floor";
  ASSERT_GT(kA - callOtm, kB) << "the call is near enough the money to take A less its distance";

  struct Step {
    const char* symbol;
    char side;
    int64_t qty;
    OrderKind kind;
    int64_t longQty, shortQty;  // the position after it (one of them)
  };
  const Step steps[] = {
      {"CALL.TF", 'B', 2, OrderKind::FuturesOpen, 2, 0},   // buy a call
      {"CALL.TF", 'S', 2, OrderKind::FuturesClose, 0, 0},  // sell it back
      {"CALL.TF", 'S', 2, OrderKind::FuturesOpen, 0, 2},   // write a call
      {"CALL.TF", 'B', 2, OrderKind::FuturesClose, 0, 0},  // buy it back
      {"PUT.TF", 'B', 1, OrderKind::FuturesOpen, 1, 0},
      {"PUT.TF", 'S', 1, OrderKind::FuturesClose, 0, 0},
      {"PUT.TF", 'S', 1, OrderKind::FuturesOpen, 0, 1},
      {"PUT.TF", 'B', 1, OrderKind::FuturesClose, 0, 0},
      {"FUT.TF", 'B', 1, OrderKind::FuturesOpen, 1, 0},
      {"FUT.TF", 'S', 1, OrderKind::FuturesClose, 0, 0},
  };
  AccountMoney before;
  ASSERT_TRUE(e.broker.Money(kFut, before));
  int64_t cash = before.cash, opened = 0;  // opened: the open position's premium or value
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.symbol) + " " + s.side);
    const Quote q = e.Book(s.symbol, 100000);
    const int32_t price = s.side == 'B' ? q.ask[2].price : q.bid[2].price;  // through a few levels
    ASSERT_GT(price, 0);
    const BrokerReply r = e.Order(kFut, s.symbol, s.side, s.qty, price, s.kind);
    ASSERT_EQ(r.order.state, OrderState::Filled) << r.text;
    int64_t amount = 0, fee = 0, tax = 0;
    for (const BrokerFill& f : e.FillsOf(r.order.number)) amount += f.amount, fee += f.fee, tax += f.tax;
    const bool option = std::string(s.symbol) != "FUT.TF";
    EXPECT_EQ(fee, kFee * s.qty);
    EXPECT_EQ(tax, WholeDown(static_cast<double>(amount) * (option ? 0.001 : 0.00002)));
    const bool opens = s.kind == OrderKind::FuturesOpen;
    if (option) {
      cash += (s.side == 'S' ? amount : -amount) - fee - tax;  // the premium changes hands
    } else {
      cash += (opens ? 0 : s.side == 'S' ? amount - opened : opened - amount) - fee - tax;  // the gain only
    }
    if (opens) opened = amount;

    int64_t margin = 0;
    if (!option && s.longQty) margin = WholeDown(static_cast<double>(opened) * 0.1);
    if (option && s.shortQty)
      margin = opened + std::max(kA - (s.symbol[0] == 'C' ? callOtm : putOtm), kB) * s.shortQty;
    AccountMoney m;
    FuturesFigures fig;
    ASSERT_TRUE(e.broker.Money(kFut, m));
    ASSERT_TRUE(e.broker.Figures(kFut, fig));
    EXPECT_EQ(m.cash, cash);
    EXPECT_EQ(m.reserved, 0);
    EXPECT_EQ(m.futuresMargin, margin);
    EXPECT_EQ(fig.margin, margin);

    const int64_t qty = s.longQty + s.shortQty;
    const int64_t value = e.Units(s.symbol, e.Last(s.symbol)) * qty * 50;
    if (option) {
      EXPECT_EQ(fig.longValue, s.longQty ? value : 0);
      EXPECT_EQ(fig.shortValue, s.shortQty ? value : 0);
      EXPECT_EQ(fig.floating, 0);
      EXPECT_EQ(fig.equity, cash + (s.longQty ? value : -(s.shortQty ? value : 0)));
    } else {
      EXPECT_EQ(fig.longValue + fig.shortValue, 0);
      EXPECT_EQ(fig.equity, cash + fig.floating);
    }
    EXPECT_EQ(fig.Available(), fig.equity - margin);
  }
  for (const Position& p : e.broker.Positions(kFut)) EXPECT_EQ(p.holding.quantity, 0) << p.holding.symbol;
}

// An order holds what its fill takes: a buy its premium, fee and tax; a sale
// the margin beyond the premium it takes in. Without them it is refused and
// holds nothing.
TEST(SimBrokerOptions, OrdersHoldTheirPremiumOrMarginAndAreRefusedWithoutIt) {
  Env e;
  e.At(100000);
  const Quote q = e.Book("CALL.TF", 100000);
  const int32_t low = q.bid[4].price, high = q.ask[4].price;
  ASSERT_GT(low, 0);

  const BrokerReply buy = e.Order(kFut, "CALL.TF", 'B', 3, low, OrderKind::FuturesOpen, TimeInForce::Rod);
  ASSERT_EQ(buy.order.state, OrderState::Working) << buy.text;
  const int64_t premium = e.Units("CALL.TF", low) * 3 * 50;
  AccountMoney m;
  ASSERT_TRUE(e.broker.Money(kFut, m));
  EXPECT_EQ(m.reserved, premium + 3 * kFee + WholeDown(static_cast<double>(premium) * 0.001));
  EXPECT_EQ(m.futuresMargin, 0);
  ASSERT_TRUE(e.broker.CancelOrder(buy.order.number).ok);
  ASSERT_TRUE(e.broker.Money(kFut, m));
  EXPECT_EQ(m.reserved, 0);

  const BrokerReply sell = e.Order(kFut, "PUT.TF", 'S', 2, e.Book("PUT.TF", 100000).ask[4].price,
                                   OrderKind::FuturesOpen, TimeInForce::Rod);
  ASSERT_EQ(sell.order.state, OrderState::Working) << sell.text;
  const int64_t putPremium = e.Units("PUT.TF", sell.order.limit) * 2 * 50;
  ASSERT_TRUE(e.broker.Money(kFut, m));
  EXPECT_EQ(m.reserved, 2 * kB + 2 * kFee + WholeDown(static_cast<double>(putPremium) * 0.001))
      << "the far out-of-the-money put takes the B floor";
  ASSERT_TRUE(e.broker.CancelOrder(sell.order.number).ok);

  // 1,000 TWD buys no call and writes none; nothing stays held.
  const BrokerReply noCash = e.Order(kPoor, "CALL.TF", 'B', 1, high, OrderKind::FuturesOpen);
  EXPECT_EQ(noCash.code, static_cast<int>(Refusal::NoCash));
  const BrokerReply noMargin = e.Order(kPoor, "CALL.TF", 'S', 1, low, OrderKind::FuturesOpen);
  EXPECT_EQ(noMargin.code, static_cast<int>(Refusal::NoMargin));
  ASSERT_TRUE(e.broker.Money(kPoor, m));
  EXPECT_EQ(m.cash, 10000000);
  EXPECT_EQ(m.reserved, 0);
  EXPECT_TRUE(e.FillsOf(noCash.order.number).empty());
}

// A broker started again on its journal replays the option orders to the
// same cash, margin and equity.
TEST(SimBrokerOptions, AJournalReplaysTheSameOptionsMoney) {
  zephtest::TempDir dir;
  const std::string path = dir.file("broker.journal");
  FuturesFigures first;
  {
    Env e;
    e.market.GetClock().SetStepped(simtest::Tw(kDay, 100000));
    ASSERT_TRUE(e.broker.OpenJournal(path));
    e.broker.Step();
    ASSERT_EQ(e.Order(kFut, "CALL.TF", 'B', 2, e.Book("CALL.TF", 100000).ask[2].price, OrderKind::FuturesOpen)
                  .order.state, OrderState::Filled);
    ASSERT_EQ(e.Order(kFut, "PUT.TF", 'S', 1, e.Book("PUT.TF", 100000).bid[2].price, OrderKind::FuturesOpen)
                  .order.state, OrderState::Filled);
    ASSERT_TRUE(e.broker.Figures(kFut, first));
    ASSERT_GT(first.margin, 0);
  }
  Env again;
  again.market.GetClock().SetStepped(simtest::Tw(kDay, 100000));
  std::string why;
  ASSERT_TRUE(again.broker.OpenJournal(path, true, &why)) << why;
  again.broker.Step();
  FuturesFigures f;
  ASSERT_TRUE(again.broker.Figures(kFut, f));
  EXPECT_EQ(f.money.cash, first.money.cash);
  EXPECT_EQ(f.money.futuresMargin, first.money.futuresMargin);
  EXPECT_EQ(f.margin, first.margin);
  EXPECT_EQ(f.equity, first.equity);
  EXPECT_EQ(f.longValue, first.longValue);
  EXPECT_EQ(f.shortValue, first.shortValue);
}

// The routing records' open contracts: a bought call holds no margin, a sold
// far out-of-the-money put its premium and the B value, at entry and at the
// reference price.
TEST(SimBrokerOptions, RoutingRecordsHoldTheOptionsMargins) {
  auto market = std::make_shared<Market>(simtest::UniverseOf(Scenario(), "options.xml"));
  market->GetClock().SetStepped(simtest::Tw(kDay, 100000));
  auto broker = std::make_shared<Broker>(*market, simtest::BrokerSetupOf(kBrokerXml));
  Accounts users;
  const std::shared_ptr<BrokerServers> servers = BrokerServers::For(broker, &market->GetUniverse(), &users);
  broker->Step();
  const Universe& u = market->GetUniverse();
  auto fill = [&](const char* id, char side) {
    const Quote q = market->QuoteAt(u.FindSymbol(id)->index, simtest::Tw(kDay, 100000));
    OrderRequest r;
    r.account = kFut;
    r.symbol = id;
    r.side = side;
    r.quantity = 1;
    r.price = side == 'B' ? q.ask[2].price : q.bid[2].price;
    r.tif = TimeInForce::Ioc;
    r.kind = OrderKind::FuturesOpen;
    const BrokerReply a = broker->NewOrder(r);
    EXPECT_EQ(a.order.state, OrderState::Filled) << a.text;
    std::vector<BrokerFill> f = broker->Fills(kFut);
    return f.empty() ? int64_t{0} : f.back().amount;
  };
  fill("CALL.TF", 'B');
  const int64_t premium = fill("PUT.TF", 'S');
  const Symbol& put = *u.FindSymbol("PUT.TF");
  const int64_t ref = put.ToUnits(market->GetDay(put.index, kDay).reference);

  const TdfAnswer t = servers->QueryTdf("ORLO_F", kFut, {"Q050"});
  ASSERT_EQ(t.items.size(), 1u);
  const TdfItem& item = t.items[0];
  ASSERT_EQ(item.recordLength, sizeof(TdfOpenInterest));
  std::vector<TdfOpenInterest> recs(item.count);
  ASSERT_EQ(item.records.size(), recs.size() * sizeof(TdfOpenInterest));
  if (!recs.empty()) std::memcpy(recs.data(), item.records.data(), item.records.size());
  ASSERT_EQ(recs.size(), 2u);
  for (const TdfOpenInterest& r : recs) {
    SCOPED_TRACE(r.symbol);
    EXPECT_EQ(r.dealKind, 2);
    if (r.side == 'B') {
      EXPECT_EQ(r.originalMargin, 0);
      EXPECT_EQ(r.holdingMargin, 0);
    } else {
      EXPECT_EQ(std::string(r.symbol), "PUT.TF");
      EXPECT_EQ(r.originalMargin, premium + kB);
      EXPECT_EQ(r.holdingMargin, ref * 50 + kB);
    }
  }
}

}  // namespace
