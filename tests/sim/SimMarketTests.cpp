// Quotes over simulated days: sessions, the tick grid, limits, books, and
// the same quotes for the same seed however the clock is stepped.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include "SimTestSupport.h"

using namespace simtest;

namespace {

// Sink that RunAndCheck fills through its optional log pointer. Events of every kind go into it in
// delivery order, so the caller picks out the kinds it wants afterwards.
struct DayLog {
  std::vector<sim::MarketEvent> events;
  std::map<std::string, sim::MarketState> lastState;
};

// Steps a market from 'from' to 'to' by 'step' ms, checking every trade
// against the session it happened in and its day's limits.
void RunAndCheck(sim::Market& m, int64_t from, int64_t to, int64_t step, DayLog* log = nullptr) {
  const sim::Universe& u = m.GetUniverse();
  // The clock is set before the subscription but no step is made yet, so whatever the first step
  // at 'from' delivers is already checked by the listener.
  m.GetClock().SetStepped(from);
  int trades = 0;
  // The listener holds references to this function's locals, which is why the same id is
  // unsubscribed before returning; a later step of the market would otherwise write into a dead
  // stack frame.
  const int sub = m.Subscribe([&](const sim::MarketEvent& e) {
    if (log) log->events.push_back(e);
    if (e.kind != sim::MarketEvent::Kind::Trade) return;
    ++trades;
    const sim::Symbol& s = u.Symbols()[static_cast<size_t>(e.symbol)];
    const sim::TickRule& rule = m.RuleOf(e.symbol);
    // The state is asked for the trade's own time, not the clock's: one step can deliver many
    // minutes of trades, and by the end of it the exchange may have moved on to another session.
    const sim::MarketState st = m.StateAt(s.exchange, e.trade.timeMs);
    ASSERT_EQ(st, e.trade.oddLot ? sim::MarketState::OddLot : sim::MarketState::Open)
        << s.id << " traded at " << sim::Clock::LocalTime(e.trade.timeMs, 480);
    ASSERT_TRUE(rule.OnGrid(s.ToUnits(e.trade.price))) << s.id << " " << e.trade.price;
    ASSERT_GT(e.trade.volume, 0);
    // The listener calls back into the market that is delivering the event, so these tests also
    // need delivery to leave the getters usable from inside a listener.
    const sim::Quote q = m.GetQuote(e.symbol);
    // A limitUp of 0 stands for a symbol without daily limits; comparing against it would fail
    // every trade of such a symbol.
    if (q.limitUp) {
      ASSERT_LE(e.trade.price, q.limitUp) << s.id;
      ASSERT_GE(e.trade.price, q.limitDown) << s.id;
    }
  });
  // The last pass is clamped to 'to', so runs with different steps end at the same instant. From
  // 08:50 to 12:00 by 13 minutes, the passes fall at 08:50, 09:03 and so on to 11:52, and then at
  // 12:00 instead of 12:05.
  for (int64_t t = from;; t += step) {
    m.GetClock().SetTime(t < to ? t : to);
    m.Step();
    // An ASSERT inside the listener returns only from the listener, so the loop has to ask for the
    // fatal failure itself; without that, one bad trade would be followed by the whole rest of the
    // run.
    if (t >= to || ::testing::Test::HasFatalFailure()) break;
  }
  m.Unsubscribe(sub);
  // Without a trade none of the listener's checks would have run, and the test would pass having
  // tested nothing.
  EXPECT_GT(trades, 0);
}

}  // namespace

TEST(SimMarket, AFullDayOfTheWholeUniverseKeepsSessionsGridAndLimits) {
  sim::Market m(InstallUniverse());
  // One-minute steps over 23 hours, long enough to cover the stock day and the futures' night
  // session after it, and to cross midnight while stepping.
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
  // RunAndCheck insists on at least one trade, and in this window it must come from other symbols:
  // 2330.TW is still at a tradeCount of 0 when it ends.
  RunAndCheck(m, Tw(20260105, 82000), Tw(20260105, 85500), 10000, &log);
  sim::Quote q = m.GetQuote(id);
  EXPECT_EQ(q.state, sim::MarketState::PreOpen);
  EXPECT_EQ(q.tradeCount, 0) << "no trade in the simulated matching";
  EXPECT_NE(q.trial, 0) << "but an indicative price";
  // A listed stock quotes the matching in the alternate trading-period fields.
  EXPECT_EQ(q.Field(5), sim::kStateAltPeriod);
  EXPECT_EQ(q.Field(48), sim::kNoValue);
  const std::vector<sim::TrialMatch> trials = m.GetTrials(id);
  // Two matches are needed because the check of field 469 subtracts the volume of the one before
  // the last.
  ASSERT_GE(trials.size(), 2u);
  const sim::TrialMatch& t = trials.back();
  EXPECT_EQ(q.Field(467), q.Field(47));
  // Turns UTC milliseconds into seconds since midnight at UTC+8. A match at 08:54:55 local is
  // 00:54:55 UTC, that is 3295 s; adding 28800 gives 32095, which is 8 h 54 min 55 s.
  EXPECT_EQ(q.Field(467) % 86400, (t.timeMs / 1000 + 8 * 3600) % 86400);
  EXPECT_EQ(q.Field(468), t.price);
  // A match's volume is the whole amount matched so far, so field 469 is the growth since the
  // previous match and field 470 the total. With totals of 500 and then 620, they read 120 and
  // 620.
  EXPECT_EQ(q.Field(469), t.volume - trials[trials.size() - 2].volume);
  EXPECT_EQ(q.Field(470), t.volume);
  EXPECT_EQ(q.Field(479), t.price - q.reference);
  // The change in hundredths of a percent of the reference, cut toward zero: from 50000 to 50500
  // it is 500 * 10000 / 50000 = 100, or 1.00 %. The product is taken in 64 bits because a
  // difference above 214748 would overflow 32.
  EXPECT_EQ(q.Field(480), (int64_t(t.price) - q.reference) * 10000 / q.reference);
  EXPECT_EQ(q.Field(473), sim::kNoValue);

  // A single step jumps from the pre-open to 11:00, so the opening auction and two hours of
  // trading are made and delivered at once.
  m.GetClock().SetTime(Tw(20260105, 110000));
  m.Step();
  q = m.GetQuote(id);
  const sim::TickRule& rule = m.RuleOf(id);
  const sim::Symbol& s = *u->FindSymbol("2330.TW");
  ASSERT_GT(q.tradeCount, 0);
  EXPECT_EQ(q.Field(5), sim::kStateOrdinary);
  for (int n : {467, 468, 470, 479, 480}) EXPECT_EQ(q.Field(n), sim::kNoValue) << "no alternate quote once trading";
  EXPECT_EQ(q.Field(48), q.last);
  // Field 47 counts seconds since local midnight, so this and the next check place the last change
  // between 10:00 and 11:00.
  EXPECT_LE(q.Field(47), 11 * 3600) << "the last change is not after the step";
  EXPECT_GT(q.Field(47), 10 * 3600);
  EXPECT_GE(q.high, q.last);
  EXPECT_LE(q.low, q.last);
  // The first trade in the list is the opening auction, which counts in neither buyVolume nor
  // sellVolume, so it is added by hand to reach the day's volume.
  EXPECT_EQ(q.buyVolume + q.sellVolume + m.GetTrades(id).front().volume, q.volume)
      << "every trade but the opening auction has a side";
  // The book: ten levels each side on the grid, bids under asks, within limits.
  for (int i = 0; i < sim::kBookDepth; ++i) {
    // A price of 0 marks an empty level and is skipped. A filled bid behind an empty one still
    // fails, since no real price is below the 0 before it; bids must fill from the top without
    // gaps.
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
  // The whole universe is searched, since only one odd-lot trade somewhere is required and no
  // particular symbol has to have one.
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
  // 37 seconds and 13 minutes share few boundaries and neither divides the span evenly, so the two
  // markets agree only if the quotes don't depend on where the steps fall.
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
  // The run with the long steps is the one checked, as each step there holds many symbols' trades
  // that have to be merged by time. Equal times are allowed, because the comparison is strict.
  EXPECT_TRUE(std::is_sorted(tb.begin(), tb.end(), [](auto& x, auto& y) { return x.first < y.first; }));

  // Another seed gives another market.
  std::string text = kSmallScenario;
  sim::LoadProblems problems;
  auto u1 = sim::Universe::LoadScenarioText(text, "s7", problems);
  // Both strings are 8 characters long, so the rest of the scenario stays as it was. Should the
  // scenario lose this exact text, find returns npos and replace throws, rather than letting two
  // equal seeds be compared.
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
        // State events are sorted out first, since they pass the symbol filter. The test for
        // e.symbol >= 0 keeps other events that belong to no symbol from counting as a leak of
        // another symbol's events.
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
  // The second listener stays subscribed as a control: its count has to grow over the next step,
  // which proves that events did flow while the removed listener's count stood still.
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
  // Waits at most about one second of real time, around an hour of market time at this speed, and
  // leaves as soon as enough events came. The lock is held only for the look at the counter, so
  // the feed's listener is not kept waiting through the sleep.
  for (int i = 0; i < 200; ++i) {
    usleep(5000);
    std::lock_guard<std::mutex> g(lock);
    if (events > 10) break;
  }
  // The feed is stopped before the lock is taken: a stop that waits for the feed thread would hang
  // if the listener were blocked on that lock. It also has to come before the end of the test, as
  // the listener uses locals that are destroyed before the market.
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
  // Five-minute steps, so that each change of session falls in a step of its own. The first pass
  // repeats 06:00, which was already stepped before the listener was added.
  for (int64_t t = Tw(20260105, 60000); t <= Tw(20260105, 180000); t += 300000) {
    m.GetClock().SetTime(t);
    m.Step();
  }
  EXPECT_GT(alerts, 0);
  // TW: pre-open, open, closed, odd lot, closed.
  int tw = 0;
  // rfind with position 0 can match only at the start of the string, so this counts the messages
  // that begin with the stock market's name.
  for (const std::string& s : messages) tw += s.rfind("台灣股市", 0) == 0;
  EXPECT_EQ(tw, 5);
  const std::vector<const sim::NewsItem*> news = m.NewsSoFar();
  ASSERT_FALSE(news.empty());
  for (size_t i = 1; i < news.size(); ++i) EXPECT_LE(news[i - 1]->timeMs, news[i]->timeMs);
  const sim::NewsItem& n = *news.front();
  const sim::Symbol* about = u->FindSymbol(n.symbols.at(0));
  ASSERT_TRUE(about);
  EXPECT_NE(n.headline.find(about->name), std::string::npos);
  // The addresses are compared, not the contents: the list of news so far must point at the very
  // items the desk finds by date and serial.
  EXPECT_EQ(m.GetNews().Find(n.date, n.serial), &n);
  EXPECT_FALSE(m.GetNews().ForSymbol(about->id, 20260101, 20260105).empty());
}

// The feed of a trading day: its size, hours and forms as the news pane
// reads them, and the same again for the same seed and date.
TEST(SimMarket, TheNewsFeedIsADayOfFiledArticlesOverFiveProviders) {
  auto u = InstallUniverse();
  sim::NewsDesk desk, again;
  desk.Build(*u);
  again.Build(*u);
  ASSERT_EQ(desk.Providers().size(), 5u);
  std::map<std::string, std::string> parents;
  // Maps each category to its parent, with an empty string for a top one. The loop below then
  // allows two levels at most: a parent must exist and have no parent itself.
  for (const sim::NewsCategory& c : desk.Categories()) parents[c.id] = c.parent;
  for (const sim::NewsCategory& c : desk.Categories())
    if (!c.parent.empty()) {
      EXPECT_TRUE(parents.count(c.parent) && parents[c.parent].empty()) << c.id;
    }
  const std::vector<sim::NewsItem>& day = desk.Day(20260105);
  ASSERT_GE(day.size(), 60u);
  ASSERT_LE(day.size(), 150u);
  std::set<std::string> providers;
  int trading = 0, wrapped = 0, plain = 0;
  for (const sim::NewsItem& n : day) {
    providers.insert(n.provider);
    EXPECT_TRUE(desk.FindProvider(n.provider)) << n.provider;
    EXPECT_GE(n.time, 63000);
    EXPECT_LT(n.time, 220000);
    trading += n.time >= 90000 && n.time < 133000;
    EXPECT_GE(n.symbols.size(), 1u);
    EXPECT_LE(n.symbols.size(), 3u);
    ASSERT_TRUE(parents.count(n.category)) << n.category;
    EXPECT_EQ(n.parentCategory, parents[n.category]);
    // This body is a blank placeholder without paragraphs or a stock's name, so the checks on the
    // text don't apply to it.
    if (n.Article() == "<P>&nbsp;</P>") continue;
    size_t marks = 0;
    for (size_t at = n.Article().find("<P>"); at != std::string::npos; at = n.Article().find("<P>", at + 1)) ++marks;
    const bool inParagraphs = n.Article().rfind("<P>", 0) == 0 || n.Article().rfind("<DIV id=z-zuz><P>", 0) == 0;
    // In a wrapped article each mark opens a paragraph; in a plain one the marks only separate
    // them, so there is one paragraph more. Three marks mean three paragraphs in the first form
    // and four in the second.
    const size_t paragraphs = inParagraphs ? marks : marks + 1;
    wrapped += inParagraphs;
    plain += !inParagraphs;
    EXPECT_GE(paragraphs, 3u) << n.Article();
    EXPECT_LE(paragraphs, 6u) << n.Article();
    EXPECT_NE(n.Article().find(u->FindSymbol(n.symbols[0])->name), std::string::npos);
  }
  EXPECT_EQ(providers.size(), 5u);
  // Trading hours are 4.5 of the 15.5 hours and carry more than half the items.
  EXPECT_GT(trading * 2, static_cast<int>(day.size()));
  // Both forms have to occur in the day, otherwise one branch of the paragraph count above would
  // go untested.
  EXPECT_GT(wrapped, 0);
  EXPECT_GT(plain, 0);
  const std::vector<sim::NewsItem>& same = again.Day(20260105);
  ASSERT_EQ(same.size(), day.size());
  for (size_t i = 0; i < day.size(); ++i) {
    EXPECT_EQ(same[i].Key(), day[i].Key());
    EXPECT_EQ(same[i].Article(), day[i].Article());
  }
  EXPECT_TRUE(desk.Day(20260103).empty()) << "a Saturday";
}

// The articles quote the market at their times; its limit alerts each raise an item.
TEST(SimMarket, TheNewsQuoteTheMarketAtTheirTimesAndTellItsLimitAlerts) {
  sim::Market m(InstallUniverse());
  const sim::Universe& u = m.GetUniverse();
  // The first day of the month with stocks at their limits.
  int d = 20260105;
  while (d < 20260131 && m.LimitAlertsOn(d).empty()) d = sim::AddDays(d, 1);
  // Writes a scaled price the way the articles do, with two decimals whatever the symbol's own
  // scale: 58350 with 2 decimals becomes "583.50".
  auto price = [&](int symbol, int32_t scaled) {
    const sim::Symbol& s = u.Symbols()[size_t(symbol)];
    double div = 1;
    for (int i = 0; i < s.decimals; ++i) div *= 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", scaled / div);
    return std::string(buf);
  };
  // Made before the market steps: the feed does not wait for the clock.
  const std::vector<sim::NewsItem>& day = m.GetNews().Day(d);
  m.GetClock().SetStepped(Tw(d, 80000));
  m.Step();
  m.GetClock().SetTime(Tw(d, 140000));
  m.Step();
  // Multisets keep repeats, so an alert raised twice on one side and once on the other is a
  // difference.
  std::multiset<std::pair<int, int64_t>> live, told;
  for (const sim::Alert& a : m.GetAlerts())
    if ((a.code == sim::Alert::Code::LimitUp || a.code == sim::Alert::Code::LimitDown) &&
        u.Symbols()[size_t(a.symbol)].type == sim::SymbolType::Stock)
      live.insert({a.symbol, a.timeMs});
  const std::vector<sim::Alert> limits = m.LimitAlertsOn(d);
  for (const sim::Alert& a : limits) told.insert({a.symbol, a.timeMs});
  ASSERT_FALSE(told.empty()) << "a day of January has stocks at their limits";
  EXPECT_EQ(told, live) << "the market's own alerts";
  for (const sim::Alert& a : limits) {
    const sim::Symbol& s = u.Symbols()[size_t(a.symbol)];
    // The item has to carry the alert's exact time and name that stock alone; an article on
    // several symbols that mentions it in passing does not count.
    auto it = std::find_if(day.begin(), day.end(), [&](const sim::NewsItem& n) {
      return n.timeMs == a.timeMs && n.symbols.size() == 1 && n.symbols[0] == s.id;
    });
    ASSERT_NE(it, day.end()) << s.id;
    EXPECT_NE(it->headline.find(s.name), std::string::npos);
    EXPECT_NE(it->Article().find(price(a.symbol, a.price)), std::string::npos) << it->Article();
  }
  // The index's close at 13:35 and the futures' at 13:50, as the market quotes them then.
  for (int hhmmss : {133500, 135000}) {
    auto it = std::find_if(day.begin(), day.end(), [&](const sim::NewsItem& n) { return n.time == hhmmss; });
    ASSERT_NE(it, day.end()) << hhmmss;
    const int symbol = u.IndexOf(it->symbols.at(0));
    const sim::SymbolType type = u.Symbols()[size_t(symbol)].type;
    EXPECT_EQ(type, hhmmss == 133500 ? sim::SymbolType::Index : sim::SymbolType::Future);
    // The clock stands at 14:00 by now, so the quote is asked for the moment of the article and
    // not taken from GetQuote, which would show the later state.
    const sim::Quote q = m.QuoteOn(symbol, d, Tw(d, hhmmss));
    ASSERT_NE(q.last, 0);
    EXPECT_NE(it->Article().find(price(symbol, q.last)), std::string::npos) << it->Article();
    if (type == sim::SymbolType::Future) {
      EXPECT_NE(it->Article().find(std::to_string(q.volume) + " 口"), std::string::npos) << it->Article();
    }
  }
  // In trading hours an article gives each symbol's last price and volume then.
  int checked = 0;
  for (const sim::NewsItem& n : day) {
    // Keeps to articles on a single symbol, from 09:10 to 13:20, away from the opening and the
    // close, and leaves out the blank ones.
    if (n.time < 91000 || n.time > 132000 || n.symbols.size() != 1 || n.Article() == "<P>&nbsp;</P>") continue;
    const int symbol = u.IndexOf(n.symbols[0]);
    if (u.Symbols()[size_t(symbol)].type != sim::SymbolType::Stock) continue;
    const sim::Quote q = m.QuoteOn(symbol, d, n.timeMs);
    // A stock that has not traded yet has no last price for the article to quote.
    if (!q.last) continue;
    ++checked;
    EXPECT_NE(n.Article().find(price(symbol, q.last) + " 元"), std::string::npos) << n.Article();
    EXPECT_NE(n.Article().find("成交量 " + std::to_string(q.volume) + " 張"), std::string::npos) << n.Article();
  }
  // Guards against the filters above leaving next to nothing to compare.
  EXPECT_GT(checked, 5);
  EXPECT_GE(day.size(), 60u);
  EXPECT_LE(day.size(), 150u);
  for (size_t i = 1; i < day.size(); ++i) {
    EXPECT_LE(day[i - 1].timeMs, day[i].timeMs);
    // Serials start at 1 and follow the order of time without gaps, so the item at index 0 has
    // serial 1.
    EXPECT_EQ(day[i].serial, static_cast<int>(i) + 1);
  }
  // Another market of the same seed tells the same day, whatever its clock.
  sim::Market other(InstallUniverse());
  const std::vector<sim::NewsItem>& same = other.GetNews().Day(d);
  ASSERT_EQ(same.size(), day.size());
  for (size_t i = 0; i < day.size(); ++i) {
    EXPECT_EQ(same[i].Key(), day[i].Key());
    EXPECT_EQ(same[i].Article(), day[i].Article());
  }
}

// An article is made at its first read: read on several threads at once after
// the market has moved on to the next day, it is the text read at once on a
// fresh market.
TEST(SimMarket, AnArticleReadAfterTheMarketMovedOnIsTheOneReadAtOnce) {
  const int d = 20260105;
  sim::Market fresh(InstallUniverse()), later(InstallUniverse());
  std::vector<std::string> atOnce;
  // This market is never stepped, and each text is made here, at its first read.
  for (const sim::NewsItem& n : fresh.GetNews().Day(d)) atOnce.push_back(n.Article());
  // Only the list is taken now, and no Article() is called until the clock has moved on, as an
  // earlier read would make the text too soon. The reference is used after the steps, so the desk
  // must keep the day's items in place.
  const std::vector<sim::NewsItem>& day = later.GetNews().Day(d);
  later.GetClock().SetStepped(Tw(d, 80000));
  later.Step();
  later.GetClock().SetTime(Tw(sim::AddDays(d, 1), 100000));
  later.Step();
  std::vector<std::vector<std::string>> read(3);
  std::vector<std::thread> readers;
  // Each thread appends to its own vector, and 'read' has its full size before the threads start,
  // so the references stay valid and the news items are all that the readers share.
  for (std::vector<std::string>& texts : read)
    readers.emplace_back([&day, &texts] {
      for (const sim::NewsItem& n : day) texts.push_back(n.Article());
    });
  for (std::thread& t : readers) t.join();
  for (const std::vector<std::string>& texts : read) EXPECT_EQ(texts, atOnce);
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
    // The time is written as hhmmss without leading zeros: 10000 is 01:00:00 and 83000 is
    // 08:30:00.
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
    // Asked before the clock is moved to t, so the phase has to follow from the time passed in and
    // not from where the market stands.
    EXPECT_EQ(m.PhaseAt(s.exchange, t), r.phase);
    m.GetClock().SetTime(t);
    m.Step();
    const sim::Quote q = m.GetQuote(s.index);
    EXPECT_EQ(q.Field(714), static_cast<int>(r.phase));
    EXPECT_EQ(q.Field(5), r.state);
  }
}
