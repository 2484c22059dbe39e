// The broker's past days: the day roll and the history of orders and fills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
