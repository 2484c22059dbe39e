// Quotes over simulated days: sessions, the tick grid, limits, books, and
// the same quotes for the same seed however the clock is stepped.
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "SimTestSupport.h"

using namespace simtest;

namespace {

struct DayLog {
  std::vector<sim::MarketEvent> events;
  std::map<std::string, sim::MarketState> lastState;
};

// Steps a market from 'from' to 'to' by 'step' ms, checking every trade
// against the session it happened in and its day's limits.
void RunAndCheck(sim::Market& m, int64_t from, int64_t to, int64_t step, DayLog* log = nullptr) {
  const sim::Universe& u = m.GetUniverse();
  m.GetClock().SetStepped(from);
  int trades = 0;
  const int sub = m.Subscribe([&](const sim::MarketEvent& e) {
    if (log) log->events.push_back(e);
    if (e.kind != sim::MarketEvent::Kind::Trade) return;
    ++trades;
    const sim::Symbol& s = u.Symbols()[static_cast<size_t>(e.symbol)];
    const sim::TickRule& rule = m.RuleOf(e.symbol);
    const sim::MarketState st = m.StateAt(s.exchange, e.trade.timeMs);
    ASSERT_EQ(st, e.trade.oddLot ? sim::MarketState::OddLot : sim::MarketState::Open)
        << s.id << " traded at " << sim::Clock::LocalTime(e.trade.timeMs, 480);
    ASSERT_TRUE(rule.OnGrid(s.ToUnits(e.trade.price))) << s.id << " " << e.trade.price;
    ASSERT_GT(e.trade.volume, 0);
    const sim::Quote q = m.GetQuote(e.symbol);
    if (q.limitUp) {
      ASSERT_LE(e.trade.price, q.limitUp) << s.id;
      ASSERT_GE(e.trade.price, q.limitDown) << s.id;
    }
  });
  for (int64_t t = from;; t += step) {
    m.GetClock().SetTime(t < to ? t : to);
    m.Step();
    if (t >= to || ::testing::Test::HasFatalFailure()) break;
  }
  m.Unsubscribe(sub);
  EXPECT_GT(trades, 0);
}

}  // namespace

TEST(SimMarket, AFullDayOfTheWholeUniverseKeepsSessionsGridAndLimits) {
  sim::Market m(InstallUniverse());
  RunAndCheck(m, Tw(20260105, 70000), Tw(20260106, 60000), 60000);
  // At 06:00 the next morning: the stock day is over, the night session ended.
  const sim::Universe& u = m.GetUniverse();
  const sim::Quote q = m.GetQuote(u.IndexOf("2330.TW"));
  EXPECT_EQ(q.date, 20260106) << "a new stock day begins at midnight";
  EXPECT_EQ(q.volume, 0);
  EXPECT_EQ(m.GetState("TW"), sim::MarketState::Closed);
  EXPECT_EQ(m.TradingDate("TF"), 20260106);
}

TEST(SimMarket, QuotesShowTheDayAsItGoes) {
  auto u = InstallUniverse();
  sim::Market m(u);
  const int id = u->IndexOf("2330.TW");
  DayLog log;
  RunAndCheck(m, Tw(20260105, 82000), Tw(20260105, 85500), 10000, &log);
  sim::Quote q = m.GetQuote(id);
  EXPECT_EQ(q.state, sim::MarketState::PreOpen);
  EXPECT_EQ(q.tradeCount, 0) << "no trade in the simulated matching";
  EXPECT_NE(q.trial, 0) << "but an indicative price";
  // A listed stock quotes the matching in the alternate trading-period fields.
  EXPECT_EQ(q.Field(5), sim::kStateAltPeriod);
  EXPECT_EQ(q.Field(48), sim::kNoValue);
  const std::vector<sim::TrialMatch> trials = m.GetTrials(id);
  ASSERT_GE(trials.size(), 2u);
  const sim::TrialMatch& t = trials.back();
  EXPECT_EQ(q.Field(467), q.Field(47));
  EXPECT_EQ(q.Field(467) % 86400, (t.timeMs / 1000 + 8 * 3600) % 86400);
  EXPECT_EQ(q.Field(468), t.price);
  EXPECT_EQ(q.Field(469), t.volume - trials[trials.size() - 2].volume);
  EXPECT_EQ(q.Field(470), t.volume);
  EXPECT_EQ(q.Field(479), t.price - q.reference);
  EXPECT_EQ(q.Field(480), (int64_t(t.price) - q.reference) * 10000 / q.reference);
  EXPECT_EQ(q.Field(473), sim::kNoValue);

  m.GetClock().SetTime(Tw(20260105, 110000));
  m.Step();
  q = m.GetQuote(id);
  const sim::TickRule& rule = m.RuleOf(id);
  const sim::Symbol& s = *u->FindSymbol("2330.TW");
  ASSERT_GT(q.tradeCount, 0);
  EXPECT_EQ(q.Field(5), sim::kStateOrdinary);
  for (int n : {467, 468, 470, 479, 480}) EXPECT_EQ(q.Field(n), sim::kNoValue) << "no alternate quote once trading";
  EXPECT_EQ(q.Field(48), q.last);
  EXPECT_LE(q.Field(47), 11 * 3600) << "the last change is not after the step";
  EXPECT_GT(q.Field(47), 10 * 3600);
  EXPECT_GE(q.high, q.last);
  EXPECT_LE(q.low, q.last);
  EXPECT_EQ(q.buyVolume + q.sellVolume + m.GetTrades(id).front().volume, q.volume)
      << "every trade but the opening auction has a side";
  // The book: ten levels each side on the grid, bids under asks, within limits.
  for (int i = 0; i < sim::kBookDepth; ++i) {
    if (q.bid[i].price) {
      EXPECT_TRUE(rule.OnGrid(s.ToUnits(q.bid[i].price)));
      EXPECT_GE(q.bid[i].price, q.limitDown);
      if (i) {
        EXPECT_LT(q.bid[i].price, q.bid[i - 1].price);
      }
    }
    if (q.ask[i].price) {
      EXPECT_TRUE(rule.OnGrid(s.ToUnits(q.ask[i].price)));
      EXPECT_LE(q.ask[i].price, q.limitUp);
      if (i) {
        EXPECT_GT(q.ask[i].price, q.ask[i - 1].price);
      }
    }
  }
  ASSERT_TRUE(q.bid[0].price && q.ask[0].price);
  EXPECT_LT(q.bid[0].price, q.ask[0].price);
  EXPECT_EQ(q.Field(397), q.bid[0].price);
  EXPECT_EQ(q.Field(412), q.ask[0].volume);

  // Odd lots trade only in their own period, at the regular close's neighbourhood.
  m.GetClock().SetTime(Tw(20260105, 150000));
  m.Step();
  int odd = 0;
  for (const sim::Symbol& sym : u->Symbols())
    for (const sim::Trade& t : m.GetTrades(sym.index, 0, true)) {
      ++odd;
      EXPECT_TRUE(t.oddLot);
      EXPECT_LT(t.volume, 1000) << "an odd lot is under one lot";
      EXPECT_EQ(m.StateAt("TW", t.timeMs), sim::MarketState::OddLot);
    }
  EXPECT_GT(odd, 0);
}

TEST(SimMarket, SameSeedSameQuotesWhateverTheSteps) {
  auto u = InstallUniverse();
  sim::Market a(u), b(u);
  DayLog la, lb;
  RunAndCheck(a, Tw(20260105, 85000), Tw(20260105, 120000), 1000 * 37, &la);
  RunAndCheck(b, Tw(20260105, 85000), Tw(20260105, 120000), 1000 * 60 * 13, &lb);
  for (const sim::Symbol& s : u->Symbols()) {
    const sim::Quote qa = a.GetQuote(s.index), qb = b.GetQuote(s.index);
    ASSERT_EQ(qa.last, qb.last) << s.id;
    ASSERT_EQ(qa.volume, qb.volume) << s.id;
    ASSERT_EQ(qa.bid[0].price, qb.bid[0].price) << s.id;
    ASSERT_EQ(qa.ask[4].volume, qb.ask[4].volume) << s.id;
  }
  // The trades arrive in one time order across symbols, identical in both.
  std::vector<std::pair<int64_t, int>> ta, tb;
  for (const auto& e : la.events)
    if (e.kind == sim::MarketEvent::Kind::Trade) ta.push_back({e.timeMs, e.symbol});
  for (const auto& e : lb.events)
    if (e.kind == sim::MarketEvent::Kind::Trade) tb.push_back({e.timeMs, e.symbol});
  ASSERT_EQ(ta.size(), tb.size());
  EXPECT_TRUE(std::is_sorted(tb.begin(), tb.end(), [](auto& x, auto& y) { return x.first < y.first; }));

  // Another seed gives another market.
  std::string text = kSmallScenario;
  sim::LoadProblems problems;
  auto u1 = sim::Universe::LoadScenarioText(text, "s7", problems);
  text.replace(text.find("seed=\"7\""), 8, "seed=\"8\"");
  auto u2 = sim::Universe::LoadScenarioText(text, "s8", problems);
  sim::Market m1(std::move(u1)), m2(std::move(u2));
  EXPECT_NE(m1.RecordDay(1, 20260105), m2.RecordDay(1, 20260105));
}

TEST(SimMarket, ListenersGetTheirSymbolsAndStopWhenUnsubscribed) {
  auto u = SmallUniverse();
  sim::Market m(u);
  m.GetClock().SetStepped(Tw(20260105, 90000));
  const int s1 = u->IndexOf("1000.TW");
  int mine = 0, others = 0, states = 0, all = 0;
  const int only = m.Subscribe(
      [&](const sim::MarketEvent& e) {
        if (e.kind == sim::MarketEvent::Kind::State) ++states;
        else if (e.symbol == s1) ++mine;
        else if (e.symbol >= 0) ++others;
      },
      {s1});
  const int every = m.Subscribe([&](const sim::MarketEvent&) { ++all; });
  m.GetClock().SetTime(Tw(20260105, 100000));
  m.Step();
  EXPECT_GT(mine, 0);
  EXPECT_EQ(others, 0);
  EXPECT_GT(states, 0) << "exchange events reach every listener";
  m.Unsubscribe(only);
  const int before = mine, allBefore = all;
  m.GetClock().SetTime(Tw(20260105, 110000));
  m.Step();
  EXPECT_EQ(mine, before);
  EXPECT_GT(all, allBefore);
  m.Unsubscribe(every);
}

TEST(SimMarket, TheFeedThreadDeliversOnItsOwnThread) {
  sim::Market m(SmallUniverse());
  m.GetClock().SetAccelerated(Tw(20260105, 90000), 3600.0);  // an hour a second
  std::mutex lock;
  std::set<std::thread::id> threads;
  int events = 0;
  m.Subscribe([&](const sim::MarketEvent&) {
    std::lock_guard<std::mutex> g(lock);
    threads.insert(std::this_thread::get_id());
    ++events;
  });
  ASSERT_TRUE(m.StartFeed(5));
  EXPECT_FALSE(m.StartFeed(5)) << "one feed thread";
  for (int i = 0; i < 200; ++i) {
    usleep(5000);
    std::lock_guard<std::mutex> g(lock);
    if (events > 10) break;
  }
  m.StopFeed();
  std::lock_guard<std::mutex> g(lock);
  EXPECT_GT(events, 10);
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST(SimMarket, AlertsNewsAndServerMessagesFollowTheDay) {
  auto u = InstallUniverse();
  sim::Market m(u);
  m.GetClock().SetStepped(Tw(20260105, 60000));
  m.Step();
  EXPECT_TRUE(m.NewsSoFar().empty());
  std::vector<std::string> messages;
  int alerts = 0;
  m.Subscribe([&](const sim::MarketEvent& e) {
    if (e.kind == sim::MarketEvent::Kind::ServerMessage) messages.push_back(e.message->text);
    if (e.kind == sim::MarketEvent::Kind::Alert) {
      ++alerts;
      const sim::Quote q = m.GetQuote(e.alert->symbol);
      if (e.alert->code == sim::Alert::Code::LimitUp) {
        EXPECT_EQ(e.alert->price, q.limitUp);
      }
    }
  });
  for (int64_t t = Tw(20260105, 60000); t <= Tw(20260105, 180000); t += 300000) {
    m.GetClock().SetTime(t);
    m.Step();
  }
  EXPECT_GT(alerts, 0);
  // TW: pre-open, open, closed, odd lot, closed.
  int tw = 0;
  for (const std::string& s : messages) tw += s.rfind("台灣股市", 0) == 0;
  EXPECT_EQ(tw, 5);
  const std::vector<const sim::NewsItem*> news = m.NewsSoFar();
  ASSERT_FALSE(news.empty());
  for (size_t i = 1; i < news.size(); ++i) EXPECT_LE(news[i - 1]->timeMs, news[i]->timeMs);
  const sim::NewsItem& n = *news.front();
  const sim::Symbol* about = u->FindSymbol(n.symbols.at(0));
  ASSERT_TRUE(about);
  EXPECT_NE(n.headline.find(about->name), std::string::npos);
  EXPECT_EQ(m.GetNews().Find(n.date, n.serial), &n);
  EXPECT_FALSE(m.GetNews().ForSymbol(about->id, 20260101, 20260105).empty());
}

TEST(SimMarket, QuotesCarryTheExchangesDayPhaseAndTheSymbolsState) {
  auto u = SmallUniverse();
  sim::Market m(u);
  using P = sim::DayPhase;
  // Field 5 is the symbol's state as the terminal reads it: only the
  // pre-open's simulated matching is not ordinary (a listed stock's in the
  // alternate trading period); the phase is field 714's.
  constexpr int kOrdinary = '0', kTrial = '3', kAlt = '4';
  // In time order; 2026-01-07 is a holiday, 2026-01-10 a Saturday.
  const struct {
    int date, time;
    const char* symbol;
    P phase;
    int state;
  } rows[] = {
      {20260105, 10000, "1000.TW", P::BeforeOpen, kOrdinary},
      {20260105, 83000, "1000.TW", P::PreOpen, kAlt},
      {20260105, 83000, "1002.TW", P::PreOpen, kAlt},  // over the counter, on the same exchange
      {20260105, 83000, "IDX.TW", P::PreOpen, kTrial},
      {20260105, 100000, "1000.TW", P::Trading, kOrdinary},
      {20260105, 133500, "1000.TW", P::Trading, kOrdinary},  // between the close and the odd lots
      {20260105, 140000, "1000.TW", P::OddLot, kOrdinary},
      {20260105, 150000, "1000.TW", P::DayOver, kOrdinary},
      {20260105, 200000, "FUT.TF", P::Trading, kOrdinary},  // the night session of the next date
      {20260106, 70000, "FUT.TF", P::Trading, kOrdinary},   // between the night and the day session
      {20260106, 140000, "FUT.TF", P::DayOver, kOrdinary},
      {20260106, 150000, "1000.TW", P::DayOver, kOrdinary},
      {20260107, 60000, "FUT.TF", P::NoSession, kOrdinary},
      {20260107, 100000, "1000.TW", P::NoSession, kOrdinary},
      {20260108, 80000, "1000.TW", P::BeforeOpen, kOrdinary},
      {20260110, 100000, "1000.TW", P::NoSession, kOrdinary},
      {20260110, 100000, "FUT.TF", P::NoSession, kOrdinary},
  };
  m.GetClock().SetStepped(Tw(20260105, 0));
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.symbol << " " << r.date << " " << r.time);
    const int64_t t = Tw(r.date, r.time);
    const sim::Symbol& s = *u->FindSymbol(r.symbol);
    EXPECT_EQ(m.PhaseAt(s.exchange, t), r.phase);
    m.GetClock().SetTime(t);
    m.Step();
    const sim::Quote q = m.GetQuote(s.index);
    EXPECT_EQ(q.Field(714), static_cast<int>(r.phase));
    EXPECT_EQ(q.Field(5), r.state);
  }
}
