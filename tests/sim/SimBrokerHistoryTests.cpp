// The broker's past days: the day roll and the history of orders and fills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SimBrokerFixture.h"
#include "SimTestSupport.h"
#include "sim/Broker.h"

namespace {

using namespace sim;
using simtest::Tw;

constexpr int kDay1 = 20260105, kDay2 = 20260106;  // a Monday and the Tuesday after
const std::string kAcc = "0012345", kOther = "0054321";

constexpr const char* kBrokerXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Fees feeRate="0.001425" minFee="20" taxRate="0.003" maxLots="499"/>
    <Window market="S" tradeType="0" open="0900" close="1330" preFrom="1430" preTo="0830"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A">
    <Money cash="100000000"/>
    <Holding symbol="1001.TW" qty="3000" cost="45"/>
  </Account>
  <Account kind="1" id="0054321" branch="9A95" service="S" user="other" name="O">
    <Money cash="100000000"/>
  </Account>
</Broker>
)";

struct Env {
  Market market{simtest::SmallUniverse()};
  Broker broker{market, Setup()};
  std::vector<std::string> events;
  static BrokerSetup Setup() {
    BrokerSetup s;
    LoadProblems problems;
    EXPECT_TRUE(s.LoadText(kBrokerXml, "broker.xml", problems));
    return s;
  }
  Env() {
    market.GetClock().SetStepped(Tw(kDay1, 80000));
    broker.Subscribe([this](const BrokerEvent& e) { events.push_back(FormatEvent(e)); });
  }
  // A price of the day's limit down as a script writes it.
  std::string LimitDown(const char* id, int date) {
    const Symbol* s = market.GetUniverse().FindSymbol(id);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", s->decimals,
                  market.GetDay(s->index, date).limitDown / std::pow(10.0, s->decimals));
    return buf;
  }
  void Script() {
    // Day 1: a fill, an order resting to its close, two refusals (the second
    // before any check dates it), an order of another account and a pre-order
    // for day 2; day 2: a sale.
    const std::string day1 = "09:30:00 buy 0012345 1001.TW 2000 M\n"
                             "09:31:00 buy 0012345 1000.TW 1000 " + LimitDown("1000.TW", kDay1) + "\n"
                             "09:32:00 buy 0012345 1000.TW 1500 9.5\n"
                             "09:32:30 buy 9999999 1000.TW 1000 9.5\n"
                             "09:33:00 buy 0054321 1001.TW 1000 M\n"
                             "15:00:00 buy 0012345 1000.TW 1000 " + LimitDown("1000.TW", kDay2) + "\n";
    const std::string day2 = "09:30:00 sell 0012345 1001.TW 1000 M\n";
    LoadProblems problems;
    EXPECT_TRUE(broker.LoadScript(day1, "day1.txt", kDay1, problems));
    EXPECT_TRUE(broker.LoadScript(day2, "day2.txt", kDay2, problems));
    for (const LoadProblem& p : problems) ADD_FAILURE() << FormatProblem(p);
  }
};

std::vector<std::string> Numbers(const std::vector<BrokerOrder>& v) {
  std::vector<std::string> out;
  for (const BrokerOrder& o : v) out.push_back(o.number);
  return out;
}

TEST(SimBrokerHistory, DayOneIsInTheHistoryOnDayTwoAndNotInToday) {
  Env e;
  e.Script();
  e.broker.AdvanceTo(Tw(kDay1, 160000));
  EXPECT_EQ(e.broker.TradeDate(), kDay1);
  const std::vector<BrokerOrder> day1 = e.broker.Orders(kAcc);
  ASSERT_EQ(Numbers(day1), (std::vector<std::string>{"70001", "70002", "70003", "70006"}));
  EXPECT_EQ(day1[0].state, OrderState::Filled);
  EXPECT_EQ(day1[1].state, OrderState::Expired);  // its session closed
  EXPECT_EQ(day1[2].state, OrderState::RejectedBroker);
  EXPECT_EQ(day1[2].date, kDay1);
  BrokerOrder stranger;
  ASSERT_TRUE(e.broker.FindOrder("70004", stranger));
  EXPECT_EQ(stranger.date, kDay1);  // refused before the checks dated it: the day it came
  EXPECT_EQ(day1[3].state, OrderState::PreOrder);
  EXPECT_EQ(day1[3].date, kDay2);
  const std::vector<BrokerFill> fills1 = e.broker.Fills(kAcc);
  ASSERT_FALSE(fills1.empty());
  EXPECT_TRUE(e.broker.HistoryOrders(kAcc, 0, 0).empty());

  // Midnight of Tuesday: Monday is a past day.
  e.broker.AdvanceTo(Tw(kDay2, 1));
  EXPECT_EQ(e.broker.TradeDate(), kDay2);
  EXPECT_EQ(Numbers(e.broker.Orders(kAcc)), (std::vector<std::string>{"70006"}));  // the pre-order stays
  EXPECT_TRUE(e.broker.Fills(kAcc).empty());
  EXPECT_EQ(Numbers(e.broker.HistoryOrders(kAcc, kDay1, kDay1)), (std::vector<std::string>{"70001", "70002", "70003"}));
  EXPECT_EQ(Numbers(e.broker.HistoryOrders("", 0, 0)), (std::vector<std::string>{"70001", "70002", "70003", "70004", "70005"}));
  EXPECT_TRUE(e.broker.HistoryOrders(kAcc, kDay2, 0).empty());
  EXPECT_TRUE(e.broker.HistoryOrders(kAcc, 0, kDay1 - 1).empty());
  const std::vector<BrokerFill> past = e.broker.HistoryFills(kAcc, kDay1, kDay1);
  ASSERT_EQ(past.size(), fills1.size());
  for (size_t i = 0; i < past.size(); ++i) {
    EXPECT_EQ(past[i].id, fills1[i].id);
    EXPECT_EQ(past[i].date, kDay1);
  }
  // Holdings and money carry.
  int64_t held = 0;
  for (const Position& p : e.broker.Positions(kAcc))
    if (p.holding.symbol == "1001.TW") held = p.holding.quantity;
  EXPECT_EQ(held, 5000);
  // A past order is final: it cannot be cancelled.
  EXPECT_FALSE(e.broker.CancelOrder("70002").ok);

  // Day 2's own orders and fills are today's.
  e.broker.AdvanceTo(Tw(kDay2, 100000));
  EXPECT_EQ(Numbers(e.broker.Orders(kAcc)), (std::vector<std::string>{"70006", "70007"}));
  const std::vector<BrokerFill> fills2 = e.broker.Fills(kAcc);
  ASSERT_FALSE(fills2.empty());
  for (const BrokerFill& f : fills2) EXPECT_EQ(f.date, kDay2);
  EXPECT_EQ(e.broker.HistoryFills(kAcc, 0, 0).size(), fills1.size());
}

// The roll ends only what is of earlier dates: a pre-order for the new date,
// filled in part before it, keeps working and expires with its own session.
TEST(SimBrokerHistory, TheRollLeavesTheNewDatesOrders) {
  Env e;
  e.broker.AdvanceTo(Tw(kDay1, 150000));
  OrderRequest r;
  r.account = kAcc;
  r.symbol = "1000.TW";
  r.side = 'B';
  r.quantity = 2000;
  r.price = e.market.GetDay(e.market.GetUniverse().FindSymbol("1000.TW")->index, kDay2).limitDown;
  const BrokerReply pre = e.broker.NewOrder(r);  // a pre-order for Tuesday
  ASSERT_TRUE(pre.ok);
  // Filled in part while waiting: it works now, on Tuesday's date.
  ASSERT_TRUE(e.broker.ForceFill(pre.order.number, 1000, r.price));
  e.broker.AdvanceTo(Tw(kDay2, 1));
  BrokerOrder o;
  ASSERT_TRUE(e.broker.FindOrder(pre.order.number, o));
  EXPECT_EQ(o.state, OrderState::PartlyFilled);  // Tuesday's: the roll leaves it
  // Its close on Tuesday ends it; Wednesday is a holiday, so Thursday rolls.
  e.broker.AdvanceTo(Tw(20260108, 1));
  ASSERT_TRUE(e.broker.FindOrder(pre.order.number, o));
  EXPECT_EQ(o.state, OrderState::Expired);
  EXPECT_EQ(e.broker.TradeDate(), 20260108);
  EXPECT_EQ(Numbers(e.broker.HistoryOrders(kAcc, kDay2, kDay2)), (std::vector<std::string>{pre.order.number}));
  EXPECT_EQ(e.broker.HistoryFills(kAcc, kDay2, kDay2).size(), 1u);
}

// The roll is one event of its own, after the expiries it caused and before
// anything of the new date; a holiday between two dates rolls once.
TEST(SimBrokerHistory, TheRollIsToldOnceAfterItsExpiries) {
  Env e;
  e.Script();
  e.broker.AdvanceTo(Tw(kDay2, 100000));
  e.broker.AdvanceTo(Tw(20260108, 1));  // Wednesday is a holiday
  std::vector<size_t> rolls;
  for (size_t i = 0; i < e.events.size(); ++i)
    if (e.events[i].find(" day-rolled ") != std::string::npos) rolls.push_back(i);
  ASSERT_EQ(rolls.size(), 2u);
  EXPECT_NE(e.events[rolls[0]].find("date=20260106 from=20260105"), std::string::npos) << e.events[rolls[0]];
  EXPECT_NE(e.events[rolls[1]].find("date=20260108 from=20260106"), std::string::npos) << e.events[rolls[1]];
  // Everything before the first roll is of Monday; the pre-order's entry and
  // Tuesday's sale come after it.
  const std::string when = e.events[rolls[0]].substr(e.events[rolls[0]].find(' ') + 1);
  const int64_t at = std::atoll(when.c_str());
  EXPECT_GT(at, Tw(kDay1, 235959));
  EXPECT_LE(at, Tw(kDay2, 0));
  bool sawEntry = false;
  for (size_t i = rolls[0] + 1; i < e.events.size(); ++i) sawEntry |= e.events[i].find(" entered ") != std::string::npos;
  EXPECT_TRUE(sawEntry) << "the pre-order entered on Tuesday, after the roll";
  EXPECT_EQ(e.broker.TradeDate(), 20260108);
}

// The same script gives the same events and answers however the clock steps.
std::vector<std::string> RunTwoDays(int64_t stepMs) {
  Env e;
  e.Script();
  const int64_t end = Tw(kDay2, 100000);
  if (stepMs) {
    for (int64_t t = Tw(kDay1, 80000); t < end; t += stepMs) {
      e.market.GetClock().SetTime(t);
      e.broker.Step();
    }
    EXPECT_GT(e.broker.Now(), end - stepMs - 1);
  }
  e.broker.AdvanceTo(end);
  std::vector<std::string> out = e.events;
  for (const BrokerOrder& o : e.broker.HistoryOrders("", 0, 0)) {
    BrokerEvent ev;
    ev.order = o;
    out.push_back("past " + FormatEvent(ev));
  }
  for (const BrokerFill& f : e.broker.HistoryFills("", 0, 0)) {
    BrokerEvent ev;
    ev.kind = BrokerEvent::Kind::Filled;
    ev.fill = f;
    out.push_back("past " + FormatEvent(ev) + " date=" + std::to_string(f.date));
  }
  return out;
}

TEST(SimBrokerHistory, SameScriptSameAnswersHoweverTheClockSteps) {
  const std::vector<std::string> jump = RunTwoDays(0), minutes = RunTwoDays(61000), seconds = RunTwoDays(7000);
  EXPECT_EQ(jump, minutes);
  EXPECT_EQ(jump, seconds);
  EXPECT_GT(jump.size(), 8u);
}

}  // namespace

// The set-up's days before the run: entered at the first step, counted back
// from the run's first day on its trading days, priced from those days'
// reference prices, listed before the run's own history in entry order (the
// first ids and numbers); they move no money or shares.
constexpr const char* kPastXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Fees feeRate="0.001425" minFee="20" taxRate="0.003" maxLots="499"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A">
    <Money cash="100000000"/>
    <Holding symbol="1001.TW" qty="3000" cost="45"/>
    <Past day="-1" time="100000" symbol="1001.TW" side="S" qty="1000" price="ref+2" src="C"/>
    <Past day="-2" time="093000" symbol="1000.TW" side="B" qty="2000" price="9.5" filled="1000"/>
    <Past day="-1" time="090500" symbol="1000.TW" side="B" qty="1000" price="ref" filled="0"/>
  </Account>
  <Account kind="1" id="0054321" branch="9A95" service="S" user="other" name="O">
    <Money cash="100000000"/>
    <Past day="-1" time="091000" symbol="1001.TW" side="B" qty="1000" price="ref"/>
  </Account>
</Broker>
)";

TEST(SimBrokerHistory, TheSetUpsPastDaysComeFirstAndMoveNothing) {
  Market market{simtest::SmallUniverse()};
  Broker broker{market, simtest::BrokerSetupOf(kPastXml)};
  market.GetClock().SetStepped(Tw(kDay1, 100000));
  EXPECT_TRUE(broker.HistoryOrders(kAcc, 0, 0).empty()) << "none before the first step";
  broker.Step();
  const Calendar& cal = market.GetUniverse().GetCalendar();
  const int friday = cal.PrevTradingDay(kDay1), thursday = cal.PrevTradingDay(friday);

  const std::vector<BrokerOrder> past = broker.HistoryOrders(kAcc, 0, 0);
  ASSERT_EQ(past.size(), 3u);
  // In time order, whatever the file's order.
  EXPECT_EQ(past[0].date, thursday);
  EXPECT_EQ(past[1].date, friday);
  EXPECT_EQ(past[1].request.symbol, "1000.TW");
  EXPECT_EQ(past[2].request.symbol, "1001.TW");
  EXPECT_EQ(past[2].request.source, "C");
  EXPECT_EQ(past[0].state, OrderState::Expired) << "half filled, the rest ended with its day";
  EXPECT_EQ(past[0].filled, 1000);
  EXPECT_EQ(past[0].cancelled, 1000);
  EXPECT_EQ(past[1].state, OrderState::Expired);
  EXPECT_EQ(past[1].filled, 0);
  EXPECT_EQ(past[2].state, OrderState::Filled);
  const Symbol* s1001 = market.GetUniverse().FindSymbol("1001.TW");
  const TickRule* rule = market.GetUniverse().FindTickRule(s1001->tickRule);
  const int64_t ref = rule->RoundNearest(s1001->ToUnits(market.GetDay(s1001->index, friday).reference));
  EXPECT_EQ(s1001->ToUnits(past[2].limit), rule->StepUp(ref, 2)) << "two ticks over that day's reference";
  EXPECT_EQ(market.GetUniverse().FindSymbol("1000.TW")->ToUnits(past[0].limit), 95000);
  EXPECT_EQ(broker.HistoryOrders("", 0, 0).size(), 4u) << "the other account's too";
  EXPECT_EQ(broker.HistoryOrders(kAcc, friday, friday).size(), 2u);

  // One fill an order that filled, at its price, with the service's fee and tax.
  const std::vector<BrokerFill> fills = broker.HistoryFills(kAcc, 0, 0);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].number, past[0].number);
  EXPECT_EQ(fills[0].quantity, 1000);
  EXPECT_EQ(fills[0].amount, 95000 * 1000);
  EXPECT_EQ(fills[0].fee, 200000) << "9,500 x 0.1425% is under the minimum fee";
  EXPECT_EQ(fills[0].tax, 0);
  EXPECT_EQ(fills[1].number, past[2].number);
  EXPECT_EQ(fills[1].tax, fills[1].amount * 3 / 1000 / 10000 * 10000) << "a sale's tax";
  EXPECT_GT(fills[0].timeMs, past[0].createMs);

  // Money and holdings are what those days left.
  AccountMoney m;
  ASSERT_TRUE(broker.Money(kAcc, m));
  EXPECT_EQ(m.cash, 100000000 * int64_t{10000});
  int64_t held = 0;
  for (const Position& p : broker.Positions(kAcc))
    if (p.holding.symbol == "1001.TW") held = p.holding.quantity;
  EXPECT_EQ(held, 3000);

  // The run's own orders come after them; a past one is found by its number.
  OrderRequest r;
  r.account = kAcc;
  r.symbol = "1000.TW";
  r.price = 90;
  r.quantity = 1000;
  const BrokerReply today = broker.NewOrder(r);
  EXPECT_EQ(today.order.number, "70005") << "after the four past orders";
  EXPECT_EQ(past[0].number, "70001");
  EXPECT_TRUE(broker.Orders(kAcc).size() == 1 && broker.Fills(kAcc).empty()) << "today has only its own";
  BrokerOrder found;
  ASSERT_TRUE(broker.FindOrder(past[2].number, found));
  EXPECT_EQ(found.date, friday);
  EXPECT_FALSE(broker.CancelOrder(past[2].number).ok) << "a past order is final";

  // After a roll the run's first day is still Monday: the same days, then Monday's own.
  broker.AdvanceTo(Tw(kDay2, 100000));
  const std::vector<BrokerOrder> later = broker.HistoryOrders(kAcc, 0, 0);
  ASSERT_EQ(later.size(), 4u);
  EXPECT_EQ(later[0].number, past[0].number);
  EXPECT_EQ(later[0].date, thursday);
  EXPECT_EQ(later[3].number, today.order.number);
}

TEST(SimBrokerHistory, BadPastOrdersAreReportedAndSkipped) {
  const struct {
    const char* attrs;
    const char* why;
  } cases[] = {
      {R"(day="0" time="090000" symbol="1000.TW" side="B" qty="1000" price="10")", "out of range"},
      {R"(day="-1" time="090000" symbol="1000.TW" side="X" qty="1000" price="10")", "side B or S"},
      {R"(day="-1" time="090000" symbol="1000.TW" side="B" qty="1000" price="10" kind="open")", "kind of its market"},
      {R"(day="-1" time="090000" symbol="1000.TW" side="B" qty="1000" price="10" filled="2000")", "out of range"},
      {R"(day="-1" time="090000" symbol="1000.TW" side="B" qty="1000" price="ten")", "neither ref"},
      {R"(day="-1" time="250000" symbol="1000.TW" side="B" qty="1000" price="10")", "out of range"},
  };
  for (const auto& c : cases) {
    const std::string xml = std::string(R"(<Broker><Service id="S" name="S" type="1" markets="1" brokerId="9A95">)") +
                            R"(<Branch id="9A95" code="9A95" name="B" market="S"/></Service>)" +
                            R"(<Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A">)" +
                            "<Past " + c.attrs + "/></Account></Broker>";
    BrokerSetup s;
    LoadProblems problems;
    ASSERT_TRUE(s.LoadText(xml, "broker.xml", problems));
    ASSERT_EQ(problems.size(), 1u) << c.attrs;
    EXPECT_NE(problems[0].text.find(c.why), std::string::npos) << problems[0].text;
    ASSERT_EQ(s.accounts.size(), 1u);
    EXPECT_TRUE(s.accounts[0].past.empty()) << c.attrs;
  }
}
