// The broker's order kinds beyond the plain order: fixed-price orders at the
// close, conditional (touch) orders, multi-row requests across markets and
// two-leg futures spreads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "SimBrokerFixture.h"
#include "SimTestSupport.h"
#include "sim/Broker.h"

using namespace sim;
using simtest::Tw;

namespace {

// Both expiry dates in the last test are set against this day: 20260102 lies before it and
// 20260105 is the day itself. Moving it means moving those dates too.
constexpr int kDay = 20260105;
// These ids must match the Account entries in kBrokerXml. Env::Req also compares against kFut to
// decide whether a request is a futures order.
const std::string kAcc = "0012345", kFut = "7654321";

// The windows decide several expected codes. Trade type 2 is open from 14:00 to 14:30, so a
// fixed-price order at 14:10 falls inside it and one at 10:00 outside. Type 0 ends at 13:30, which
// is when a conditional order still waiting is expected to expire.
constexpr const char* kBrokerXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Fees feeRate="0.001425" minFee="20" taxRate="0.003" maxLots="499"/>
    <Window market="S" tradeType="0" open="0900" close="1330" preFrom="1430" preTo="0830"/>
    <Window market="S" tradeType="1" open="1340" close="1430"/>
    <Window market="S" tradeType="2" open="1400" close="1430"/>
  </Service>
  <Service id="F" name="F" type="2" markets="2" brokerId="F021">
    <Branch id="F021000" code="F021000" name="F" market="F"/>
    <Fees futuresFee="50" marginRate="0.1"/>
    <Window market="F" tradeType="0" open="0845" close="1345"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A">
    <Money cash="100000000"/>
  </Account>
  <Account kind="2" id="7654321" branch="F021000" service="F" user="demo" name="F">
    <Money cash="100000000"/>
  </Account>
</Broker>
)";

// The small scenario with a second futures contract for spreads.
std::shared_ptr<const Universe> KindsUniverse() {
  std::string text = simtest::kSmallScenario;
  // The new row goes in just before the closing Symbols tag. If that tag or its two-space indent
  // changes in the scenario text, find returns npos and insert throws std::out_of_range, so the
  // tests stop instead of running without FUT2.TF.
  text.insert(text.find("  </Symbols>"),
              "    <Symbol id=\"FUT2.TF\" code=\"FUT2\" name=\"FUT2\" exch=\"TF\" type=\"Future\" tick=\"PTS\" "
              "dec=\"0\" mult=\"200\" limit=\"Own:10\" ref=\"20100\" liq=\"800\" under=\"IDX.TW\"/>\n");
  return simtest::UniverseOf(text, "kinds.xml");
}

struct Env : simtest::BrokerEnv {
  Env() : BrokerEnv(KindsUniverse(), simtest::BrokerSetupOf(kBrokerXml), kDay) {}
  // Fields not set here keep OrderRequest's defaults. Callers then change the one or two fields
  // that make the order special, such as tradeType, touchWay or symbol2.
  static OrderRequest Req(const std::string& acc, const char* sym, char side, int64_t qty, int32_t price) {
    OrderRequest r;
    r.account = acc;
    r.symbol = sym;
    r.side = side;
    r.quantity = qty;
    r.price = price;
    if (acc == kFut) r.kind = OrderKind::FuturesOpen;
    return r;
  }
  // Gives the earliest matching event, or null if there is none; one test relies on the null to
  // show that an order did not enter the market. The pointer refers into the event list, so use it
  // before the clock moves on.
  const BrokerEvent* FirstEvent(BrokerEvent::Kind k, const std::string& number) {
    for (const BrokerEvent& e : events)
      if (e.kind == k && e.order.number == number) return &e;
    return nullptr;
  }
  // Leg 1 less leg 2 on the buy side (ask less bid) at an instant.
  int32_t BuySpread(int64_t ms) {
    // Buying the spread pays leg 1's best ask and receives leg 2's best bid. With FUT asked at
    // 20010 and FUT2 bid at 20105 the result is 20010 - 20105 = -95, so a negative spread is an
    // ordinary value here. Only the top level of each book counts.
    const Quote a = market.QuoteOn(Sym("FUT.TF"), kDay, ms), b = market.QuoteOn(Sym("FUT2.TF"), kDay, ms);
    return a.ask[0].price - b.bid[0].price;
  }
};

// Shares in one lot of the stocks used here: 10 or kLot + 1 shares are expected to be refused as
// BadLot.
constexpr int64_t kLot = 1000;

// One scenario: the order is built and sent at one time, then its state is read at a second time,
// which may be the same one.
struct KindRow {
  const char* name;
  int at;                                   // hhmmss the order is placed
  // A function and not a ready request, because limits and touch prices are read from the row's
  // own market once its Env exists.
  std::function<OrderRequest(Env&)> order;  // what is sent
  int code;                                 // the reply's code
  int until;                                // hhmmss run to afterwards
  OrderState state;                         // then
  // Left null by the rows for refused orders, where the code and the state already say everything.
  std::function<void(Env&, const BrokerOrder&)> check = nullptr;
};

}  // namespace

// Rows with code 0 are accepted and judged by their later state. The others expect a Refusal code
// and RejectedBroker, which also shows that a refused order is recorded and can be looked up by
// its number.
TEST(SimBrokerKinds, FixedPriceAndConditionalOrdersTable) {
  // Reads the whole day's trades from the market, including those after the broker's clock. The
  // result depends only on the market and 'after', so the conditional row can call it once to
  // build the order and again to check it, and get the same trade both times. If no trade
  // qualifies, touch is 0 and the Trade is empty.
  auto touchTrade = [](Env& e, int after, int32_t& touch) {
    // A touch price above the market at 'after' that a later trade reaches.
    std::vector<Trade> later;
    for (const Trade& t : e.market.GetDayTrades(e.Sym("1000.TW"), kDay))
      if (t.timeMs > Tw(kDay, after)) later.push_back(t);
    const Quote q = e.Book("1000.TW", after);
    // With no trade yet at that time the reference price stands in for the last price.
    const int32_t now = q.last ? q.last : q.reference;
    // Strictly above the current price, so the condition is not already met when the order is
    // placed. If the last price is 50.00, a later trade at 50.00 is passed over and one at 50.05
    // is taken.
    const auto it = std::find_if(later.begin(), later.end(), [&](const Trade& t) { return t.price > now; });
    touch = it == later.end() ? 0 : it->price;
    return it == later.end() ? Trade{} : *it;
  };
  const KindRow rows[] = {
      {"fixed price: whole, at the close", 141000,
       [](Env& e) {
         // The price is 0 because a fixed-price order carries none of its own; the check expects
         // the fill at the day's close.
         OrderRequest r = Env::Req(kAcc, "1000.TW", 'B', 2 * kLot, 0);
         r.tradeType = 2;
         return r;
       },
       0, 141000, OrderState::Filled,
       [](Env& e, const BrokerOrder& o) {
         const std::vector<BrokerFill> f = e.FillsOf(o.number);
         // One fill for both lots: the order is not split the way a walk through book levels could
         // split it.
         ASSERT_EQ(f.size(), 1u);
         EXPECT_EQ(f[0].price, e.market.GetDay(e.Sym("1000.TW"), kDay).close);
         EXPECT_EQ(f[0].quantity, 2 * kLot);
       }},
      {"fixed price before its window: refused", 100000,
       [](Env&) {
         OrderRequest r = Env::Req(kAcc, "1000.TW", 'B', kLot, 0);
         r.tradeType = 2;
         return r;
       },
       static_cast<int>(Refusal::OutsideHours), 100000, OrderState::RejectedBroker},
      {"fixed price in odd lots: refused", 141000,
       [](Env&) {
         // Inside the window and otherwise like the accepted row, so the 10 shares are what gets
         // it refused.
         OrderRequest r = Env::Req(kAcc, "1000.TW", 'B', 10, 0);
         r.tradeType = 2;
         return r;
       },
       static_cast<int>(Refusal::BadLot), 141000, OrderState::RejectedBroker},
      {"fixed price IOC: refused", 141000,
       [](Env&) {
         OrderRequest r = Env::Req(kAcc, "1000.TW", 'B', kLot, 0);
         r.tradeType = 2;
         r.tif = TimeInForce::Ioc;
         return r;
       },
       static_cast<int>(Refusal::BadRequest), 141000, OrderState::RejectedBroker},
      {"conditional: waits, enters at the first trade through its touch", 100000,
       [&](Env& e) {
         int32_t touch = 0;
         touchTrade(e, 100000, touch);
         // The limit is the highest price of the day, so once the order has entered, its limit
         // does not hold back a fill. The touch alone decides the timing.
         OrderRequest r = Env::Req(kAcc, "1000.TW", 'B', kLot, e.market.GetDay(e.Sym("1000.TW"), kDay).limitUp);
         r.touchWay = '>';
         r.touchPrice = touch;
         return r;
       },
       0, 132959, OrderState::Filled,
       [&](Env& e, const BrokerOrder& o) {
         int32_t touch = 0;
         const Trade t = touchTrade(e, 100000, touch);
         // Guards the row itself: a touch of 0 would mean the scenario had no later trade above
         // the price, and the checks below would prove nothing.
         ASSERT_NE(touch, 0);
         const BrokerEvent* accepted = e.FirstEvent(BrokerEvent::Kind::Accepted, o.number);
         ASSERT_NE(accepted, nullptr);
         // The event holds the order as it was on acceptance. By now the order itself is Filled,
         // so the Waiting state can only be seen here.
         EXPECT_EQ(accepted->order.state, OrderState::Waiting);
         const BrokerEvent* entered = e.FirstEvent(BrokerEvent::Kind::Entered, o.number);
         ASSERT_NE(entered, nullptr);
         EXPECT_EQ(entered->timeMs, t.timeMs);
         const std::vector<BrokerFill> f = e.FillsOf(o.number);
         ASSERT_FALSE(f.empty());
         EXPECT_GE(f[0].timeMs, t.timeMs) << "nothing fills before the touch";
       }},
      {"conditional never touched: waits, then expires", 100000,
       [](Env& e) {
         const DayRecord d = e.market.GetDay(e.Sym("1000.TW"), kDay);
         OrderRequest r = Env::Req(kAcc, "1000.TW", 'B', kLot, d.limitUp);
         // A '<' touch at the day's lower limit needs the price to fall all the way there. The row
         // expects that not to happen, so the order is still waiting at 13:30 and expires without
         // an Entered event.
         r.touchWay = '<';
         r.touchPrice = d.limitDown;
         return r;
       },
       0, 133000, OrderState::Expired,
       [](Env& e, const BrokerOrder& o) {
         EXPECT_TRUE(e.FillsOf(o.number).empty());
         EXPECT_EQ(e.FirstEvent(BrokerEvent::Kind::Entered, o.number), nullptr);
       }},
      {"conditional with an unknown way", 100000,
       [](Env& e) {
         // The limit is a real bid from the book, so the price is valid and only the touch
         // condition can cause the refusal.
         OrderRequest r = Env::Req(kAcc, "1000.TW", 'B', kLot, e.Book("1000.TW", 100000).bid[0].price);
         r.touchWay = '=';
         r.touchPrice = r.price;
         return r;
       },
       static_cast<int>(Refusal::BadCondition), 100000, OrderState::RejectedBroker},
      {"conditional IOC", 100000,
       [](Env& e) {
         OrderRequest r = Env::Req(kAcc, "1000.TW", 'B', kLot, e.Book("1000.TW", 100000).bid[0].price);
         r.touchWay = '>';
         r.touchPrice = r.price;
         // An order that must trade at once cannot also wait for a touch. The code is BadCondition
         // here, while an IOC on a fixed-price order gives BadRequest.
         r.tif = TimeInForce::Ioc;
         return r;
       },
       static_cast<int>(Refusal::BadCondition), 100000, OrderState::RejectedBroker},
      {"conditional touch off the grid", 100000,
       [](Env& e) {
         OrderRequest r = Env::Req(kAcc, "1001.TW", 'B', kLot, e.Book("1001.TW", 100000).bid[0].price);
         r.touchWay = '>';
         // Only the touch is moved off the grid; the limit stays on it. With prices held in
         // hundredths, 47.00 is 4700 and 4701 means 47.01, which is no multiple of 0.05.
         r.touchPrice = r.price + 1;  // 1001.TW trades near 47: ticks of 0.05
         return r;
       },
       static_cast<int>(Refusal::BadCondition), 100000, OrderState::RejectedBroker},
  };
  for (const KindRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new Env for each row, so that orders, events and reserved money from one row cannot affect
    // the next.
    Env e;
    // The clock must be at the row's time before the order goes in, since the trading windows are
    // judged against it.
    e.At(row.at);
    const BrokerReply reply = e.broker.NewOrder(row.order(e));
    EXPECT_EQ(reply.code, row.code) << reply.text;
    e.At(row.until);
    // The order is fetched again because the reply shows it as it was when sent, not after the
    // clock has run on.
    const BrokerOrder o = e.Get(reply.order.number);
    EXPECT_EQ(o.state, row.state) << OrderStateName(o.state);
    if (row.check) row.check(e, o);
  }
}

TEST(SimBrokerKinds, MultiRowRequestsAnswerEachRowAcrossMarkets) {
  Env e;
  e.At(100000);
  // The orders below use the fifth bid level: a price taken from the book itself, well behind the
  // best bid.
  const Quote q = e.Book("1000.TW", 100000), f = e.Book("FUT.TF", 100000);
  const std::vector<OrderRequest> rows = {
      Env::Req(kAcc, "1000.TW", 'B', kLot, q.bid[4].price),
      Env::Req(kAcc, "NONE.TW", 'B', kLot, q.bid[4].price),
      Env::Req(kFut, "FUT.TF", 'B', 1, f.bid[4].price),
      Env::Req(kAcc, "1000.TW", 'B', kLot + 1, q.bid[4].price),
  };
  // A refused row does not stop the request. Row 1 names an unknown symbol, yet row 2 is still
  // taken, and each reply stands at its row's index.
  const std::vector<BrokerReply> replies = e.broker.NewOrders(rows);
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_EQ(replies[0].code, 0);
  EXPECT_EQ(replies[1].code, static_cast<int>(Refusal::UnknownSymbol));
  EXPECT_EQ(replies[2].code, 0) << "a futures row in the same request: " << replies[2].text;
  EXPECT_EQ(replies[3].code, static_cast<int>(Refusal::BadLot));
  // One accepted or refused event per row, in the rows' order.
  std::vector<std::string> told;
  // Other kinds of event are skipped, so the list should hold exactly one order number per row.
  // Comparing it with the replies by index proves the order of events.
  for (const BrokerEvent& ev : e.events)
    if (ev.kind == BrokerEvent::Kind::Accepted || ev.kind == BrokerEvent::Kind::Refused) told.push_back(ev.order.number);
  ASSERT_EQ(told.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(told[i], replies[i].order.number) << i;
  EXPECT_EQ(e.Get(replies[2].order.number).request.account, kFut);
}

TEST(SimBrokerKinds, SpreadLegsFillTogetherOrNotAtAll) {
  // Setting symbol2 turns the request into a spread. The side is that of leg 1, leg 2 takes the
  // opposite one, and the limit applies to leg 1's price less leg 2's, not to either price alone.
  auto spread = [](int64_t qty, int32_t limit, TimeInForce tif = TimeInForce::Rod) {
    OrderRequest r = Env::Req(kFut, "FUT.TF", 'B', qty, limit);
    r.symbol2 = "FUT2.TF";
    r.tif = tif;
    return r;
  };
  {
    SCOPED_TRACE("marketable: both legs at once, the same quantity, leg 2 on the other side");
    Env e;
    e.At(100000);
    // The limit equals what the books ask at this instant, so the order can trade at once.
    const BrokerReply r = e.broker.NewOrder(spread(1, e.BuySpread(Tw(kDay, 100000))));
    ASSERT_EQ(r.code, 0) << r.text;
    const BrokerOrder o = e.Get(r.order.number);
    // A leg2 of 0 means no second leg. It must be ruled out first, because the index below would
    // otherwise be 0 - 1.
    ASSERT_NE(o.leg2, 0);
    // Order ids start at 1 and follow the list's order, so id 2 sits at index 1.
    const BrokerOrder l = e.broker.Orders()[static_cast<size_t>(o.leg2 - 1)];
    EXPECT_EQ(l.leg1, o.id);
    EXPECT_EQ(l.request.symbol, "FUT2.TF");
    EXPECT_EQ(l.request.side, 'S');
    EXPECT_EQ(o.state, OrderState::Filled);
    EXPECT_EQ(l.state, OrderState::Filled);
    const auto f1 = e.FillsOf(o.number), f2 = e.FillsOf(l.number);
    ASSERT_EQ(f1.size(), 1u);
    ASSERT_EQ(f2.size(), 1u);
    EXPECT_EQ(f1[0].timeMs, f2[0].timeMs);
    // The two fill prices may be anything on their own; their difference is what has to match the
    // limit.
    EXPECT_EQ(f1[0].price - f2[0].price, e.BuySpread(Tw(kDay, 100000)));
    EXPECT_EQ(f1[0].quantity, f2[0].quantity);
    // Held as one spread, as the open-interest answer lists it.
    const auto held = e.broker.Spreads(kFut);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].symbol, "FUT.TF");
    EXPECT_EQ(held[0].symbol2, "FUT2.TF");
    EXPECT_EQ(held[0].quantity, 1);
  }
  {
    SCOPED_TRACE("FOK beyond the shown books: neither leg");
    Env e;
    e.At(100000);
    const Quote a = e.Book("FUT.TF", 100000), b = e.Book("FUT2.TF", 100000);
    // One more than the thinner side can give. With 30 offered in FUT and 12 bid in FUT2 this is
    // 13: leg 1 could fill completely, but leg 2 could not, so neither may trade.
    const int64_t more = std::min(a.ask[0].volume, b.bid[0].volume) + 1;
    const BrokerReply r = e.broker.NewOrder(spread(more, e.BuySpread(Tw(kDay, 100000)), TimeInForce::Fok));
    // An FOK that cannot fill is accepted and then cancelled, so the code is 0 and the outcome
    // shows only in the state.
    ASSERT_EQ(r.code, 0) << r.text;
    const BrokerOrder o = e.Get(r.order.number);
    EXPECT_EQ(o.state, OrderState::Cancelled);
    EXPECT_EQ(e.broker.Orders()[static_cast<size_t>(o.leg2 - 1)].state, OrderState::Cancelled);
    EXPECT_TRUE(e.broker.Fills().empty());
  }
  {
    SCOPED_TRACE("resting: both legs at the first later instant the books meet the limit");
    Env e;
    e.At(100000);
    const int32_t now = e.BuySpread(Tw(kDay, 100000));
    // The first later trade instant of either leg with a better spread.
    std::vector<int64_t> times;
    for (const char* s : {"FUT.TF", "FUT2.TF"})
      for (const Trade& t : e.market.GetDayTrades(e.Sym(s), kDay))
        if (t.timeMs > Tw(kDay, 100000)) times.push_back(t.timeMs);
    // The times were gathered one contract after the other, so they must be merged into time order
    // before the first match means the earliest. An instant that appears twice does no harm.
    std::sort(times.begin(), times.end());
    int64_t when = 0;
    int32_t limit = 0;
    for (int64_t t : times)
      if (e.BuySpread(t) < now) {
        // The limit is the spread at that instant. Every earlier trade instant had a spread of at
        // least 'now', which is above this limit, so the order has to rest until then. If now is
        // -95 and the spreads that follow are -95, -94 and -97, the third one sets the limit to
        // -97.
        when = t, limit = e.BuySpread(t);
        break;
      }
    ASSERT_NE(when, 0);
    const BrokerReply r = e.broker.NewOrder(spread(1, limit));
    ASSERT_EQ(r.code, 0) << r.text;
    EXPECT_EQ(e.Get(r.order.number).state, OrderState::Working);
    // Stopping one millisecond short shows that neither leg fills early; the next step lands
    // exactly on the expected instant.
    e.broker.AdvanceTo(when - 1);
    EXPECT_TRUE(e.broker.Fills().empty());
    e.broker.AdvanceTo(when);
    const BrokerOrder o = e.Get(r.order.number);
    EXPECT_EQ(o.state, OrderState::Filled);
    const auto fills = e.broker.Fills();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].timeMs, when);
    EXPECT_EQ(fills[1].timeMs, when);
  }
  {
    SCOPED_TRACE("never met: cancelling the spread cancels both legs; its leg alone cannot be changed or cancelled");
    Env e;
    e.At(100000);
    // 5000 points under the current spread, for example -5095 when it stands at -95, so the order
    // stays resting while it is cancelled and changed below.
    const BrokerReply r = e.broker.NewOrder(spread(1, e.BuySpread(Tw(kDay, 100000)) - 5000));
    ASSERT_EQ(r.code, 0) << r.text;
    const BrokerOrder o = e.Get(r.order.number);
    const std::string leg = e.broker.Orders()[static_cast<size_t>(o.leg2 - 1)].number;
    EXPECT_EQ(e.broker.CancelOrder(leg).code, static_cast<int>(Refusal::BadSpread));
    // This uses the number of leg 1, which also stands for the whole spread. A new price is
    // refused under it, whereas the cancel further down is accepted and takes both legs.
    EXPECT_EQ(e.broker.ChangeOrder(o.number, o.limit + 1, 0).code, static_cast<int>(Refusal::BadSpread));
    AccountMoney held;
    ASSERT_TRUE(e.broker.Money(kFut, held));
    // Checked before the cancel so that the later 0 shows a release and not a reserve that was
    // empty from the start.
    EXPECT_GT(held.reserved, 0);
    EXPECT_TRUE(e.broker.CancelOrder(o.number).ok);
    EXPECT_EQ(e.Get(o.number).state, OrderState::Cancelled);
    EXPECT_EQ(e.Get(leg).state, OrderState::Cancelled);
    AccountMoney after;
    ASSERT_TRUE(e.broker.Money(kFut, after));
    EXPECT_EQ(after.reserved, 0) << "both legs' margin freed";
  }
  {
    SCOPED_TRACE("refusals");
    Env e;
    e.At(100000);
    // Each case changes one field of an otherwise ordinary one-lot spread.
    struct Bad {
      const char* name;
      std::function<void(OrderRequest&)> edit;
      Refusal code;
    };
    const Bad bad[] = {
        {"unknown second leg", [](OrderRequest& r) { r.symbol2 = "NONE.TF"; }, Refusal::UnknownSymbol},
        {"the same contract twice", [](OrderRequest& r) { r.symbol2 = "FUT.TF"; }, Refusal::BadSpread},
        {"a stock as the second leg", [](OrderRequest& r) { r.symbol2 = "1000.TW"; }, Refusal::BadSpread},
        {"a market spread", [](OrderRequest& r) { r.priceType = PriceType::Market; }, Refusal::BadSpread},
        {"above the maximum per order", [](OrderRequest& r) { r.quantity = 1000; }, Refusal::OverMaximum},
    };
    for (const Bad& b : bad) {
      // Built anew for each case so that one case's edit does not carry over into the next.
      OrderRequest r = spread(1, 0);
      b.edit(r);
      EXPECT_EQ(e.broker.NewOrder(r).code, static_cast<int>(b.code)) << b.name;
    }
    AccountMoney m;
    ASSERT_TRUE(e.broker.Money(kFut, m));
    EXPECT_EQ(m.reserved, 0) << "a refused spread holds nothing";
  }
}

// The same orders of every kind give byte-identical events however the clock is stepped.
TEST(SimBrokerKinds, SameOrdersSameEventsHoweverTheClockSteps) {
  // Sends the same three orders at the same times and returns the formatted events. Only the size
  // of the clock steps between the orders differs.
  auto run = [](bool bySeconds) {
    Env e;
    // By seconds through the first hour of the orders, then by 17 seconds.
    auto to = [&](int hhmmss) {
      // Starts at 09:59:59 or at the broker's clock if that is later, so time never runs
      // backwards. The loop stops before the target, which the 17-second steps may not hit
      // exactly; the At call after it lands both variants on the same instant.
      if (bySeconds)
        for (int64_t t = std::max(e.broker.Now(), Tw(kDay, 95959)); t < Tw(kDay, hhmmss);
             t += t < Tw(kDay, 110000) ? 1000 : 17000)
          e.broker.AdvanceTo(t);
      e.At(hhmmss);
    };
    to(100000);
    const DayRecord d = e.market.GetDay(e.Sym("1000.TW"), kDay);
    OrderRequest touch = Env::Req(kAcc, "1000.TW", 'B', kLot, d.limitUp);
    touch.touchWay = '>';
    // The third ask level is above the best ask, so the touch needs the market to rise first.
    touch.touchPrice = e.Book("1000.TW", 100000).ask[2].price;
    // A sell of the spread gets leg 1's bid less leg 2's ask, which is below the buy spread. With
    // books of 20008/20010 and 20105/20107 a sale now yields -99, the buy spread is -95 and the
    // limit becomes -92, so the order is not met at once.
    OrderRequest spread = Env::Req(kFut, "FUT.TF", 'S', 1, e.BuySpread(Tw(kDay, 100000)) + 3);
    spread.symbol2 = "FUT2.TF";
    e.broker.NewOrders({touch, spread});
    to(141000);
    OrderRequest fixed = Env::Req(kAcc, "1000.TW", 'B', kLot, 0);
    fixed.tradeType = 2;
    e.broker.NewOrder(fixed);
    to(143000);
    std::vector<std::string> lines;
    for (const BrokerEvent& ev : e.events) lines.push_back(FormatEvent(ev));
    return lines;
  };
  const std::vector<std::string> jump = run(false), seconds = run(true);
  // Makes sure the comparison is between real event lists and not two nearly empty ones.
  EXPECT_GT(jump.size(), 6u);
  EXPECT_EQ(jump, seconds);

  // The same orders as script lines give the same events.
  Env e;
  // Turns an integer price into the decimal text a script uses, with the symbol's own number of
  // decimals: 5125 at two decimals becomes "51.25", and -92 at none becomes "-92". The id must
  // exist, as the lookup result is dereferenced directly.
  auto text = [&](const char* id, int32_t p) {
    const Symbol& s = *e.market.GetUniverse().FindSymbol(id);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", s.decimals, p / std::pow(10.0, s.decimals));
    return std::string(buf);
  };
  const DayRecord d = e.market.GetDay(e.Sym("1000.TW"), kDay);
  // The three lines repeat the orders of 'run' in the same sequence: "touch>" gives touchWay and
  // touchPrice, "spread=" gives symbol2 and "fixed" stands for trade type 2.
  const std::string script =
      "10:00:00 buy " + kAcc + " 1000.TW 1000 " + text("1000.TW", d.limitUp) + " touch>" +
      text("1000.TW", e.Book("1000.TW", 100000).ask[2].price) + "\n" + "10:00:00 sell " + kFut + " FUT.TF 1 " +
      text("FUT.TF", e.BuySpread(Tw(kDay, 100000)) + 3) + " spread=FUT2.TF\n" + "14:10:00 buy " + kAcc +
      " 1000.TW 1000 0 fixed\n";
  LoadProblems problems;
  ASSERT_TRUE(e.broker.LoadScript(script, "kinds.txt", kDay, problems));
  for (const LoadProblem& p : problems) ADD_FAILURE() << FormatProblem(p);
  // One jump over all three script times; each line must still act at its own time for the events
  // to match.
  e.At(143000);
  std::vector<std::string> lines;
  for (const BrokerEvent& ev : e.events) lines.push_back(FormatEvent(ev));
  EXPECT_EQ(lines, jump);

  LoadProblems bad;
  e.broker.LoadScript("10:00:00 buy " + kAcc + " 1000.TW 1000 9.75 touch=9.70\n10:00:00 buy " + kFut +
                          " FUT.TF 1 5 spread=NONE.TF\n",
                      "bad.txt", kDay, bad);
  // One problem for each line, so a bad first line does not keep the second from being read.
  EXPECT_EQ(bad.size(), 2u) << "an unknown touch word; a spread of an unknown second leg";
}

namespace {

// A contract trades up to its last trading day: an order (or a spread's leg)
// on one past it is refused, on its last day taken.
TEST(SimBrokerKinds, ExpiredContractsAreRefused) {
  std::string text = simtest::kSmallScenario;
  // The two contracts differ only in their names and expiry, which leaves the last trading day as
  // the sole reason for different replies.
  for (const char* s : {"    <Symbol id=\"OLD.TF\" code=\"OLD\" name=\"OLD\" exch=\"TF\" type=\"Future\" tick=\"PTS\" "
                        "dec=\"0\" mult=\"200\" limit=\"Own:10\" ref=\"20100\" liq=\"800\" under=\"IDX.TW\" "
                        "expiry=\"20260102\"/>\n",
                        "    <Symbol id=\"LAST.TF\" code=\"LAST\" name=\"LAST\" exch=\"TF\" type=\"Future\" tick=\"PTS\" "
                        "dec=\"0\" mult=\"200\" limit=\"Own:10\" ref=\"20100\" liq=\"800\" under=\"IDX.TW\" "
                        "expiry=\"20260105\"/>\n"})
    text.insert(text.find("  </Symbols>"), s);
  // The plain BrokerEnv is used because Env fixes its universe to the one with FUT2.TF.
  simtest::BrokerEnv e(simtest::UniverseOf(text, "expiry.xml"), simtest::BrokerSetupOf(kBrokerXml), kDay);
  e.At(100000);
  struct Case {
    const char* name;
    const char* symbol;
    const char* leg;
    int code;
  } cases[] = {
      {"past its last day", "OLD.TF", "", static_cast<int>(Refusal::Expired)},
      {"a spread whose second leg is past it", "FUT.TF", "OLD.TF", static_cast<int>(Refusal::Expired)},
      {"on its last day", "LAST.TF", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderRequest r = Env::Req(kFut, c.symbol, 'B', 1, e.Book(c.symbol, 100000).bid[4].price);
    // An empty leg means a plain order. For a spread the price is a difference between two
    // contracts, so the outright price set above is replaced by 0.
    if (*c.leg) {
      r.symbol2 = c.leg;
      r.price = 0;
    }
    const BrokerReply reply = e.broker.NewOrder(r);
    EXPECT_EQ(reply.code, c.code) << reply.text;
  }
}

}  // namespace
