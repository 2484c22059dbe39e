// A step and the getters on other threads: a getter never waits for the
// whole universe's days, and whichever thread reveals a symbol first, the
// quotes, trades, bars and the step's events are those of an undisturbed step.
#include <sstream>
#include <thread>

#include "SimTestSupport.h"

namespace sim {
// Pauses a step before a symbol, with the model's lock released.
struct MarketStepProbe {
  static void Set(Market& m, std::function<void(int)> probe) { m.m_stepProbe = std::move(probe); }
  static void StepUntil(Market& m, const std::atomic<bool>* stop) { m.StepUntil(stop); }
};
}  // namespace sim

using namespace simtest;

namespace {

std::string QuoteText(const sim::Quote& q) {
  std::ostringstream o;
  o << q.date << ' ' << q.reference << ' ' << q.open << ' ' << q.high << ' ' << q.low << ' ' << q.last << ' '
    << q.volume << ' ' << q.tradeCount << ' ' << q.trial << ' ' << q.oddLast << ' ' << q.timeMs;
  for (int i = 0; i < sim::kBookDepth; ++i)
    o << ' ' << q.bid[i].price << '/' << q.bid[i].volume << ' ' << q.ask[i].price << '/' << q.ask[i].volume;
  return o.str();
}

std::string EventText(const sim::MarketEvent& e) {
  std::ostringstream o;
  o << static_cast<int>(e.kind) << ' ' << e.symbol << ' ' << e.exchange << ' ' << e.timeMs << ' ' << e.date << ' '
    << e.trade.price << ' ' << e.trade.volume << e.trade.side << e.trade.oddLot << ' ' << static_cast<int>(e.phase)
    << ' ' << static_cast<int>(e.state);
  if (e.alert) o << " alert " << static_cast<int>(e.alert->code) << ' ' << e.alert->text;
  if (e.message) o << " message " << e.message->text;
  return o.str();
}

std::string TradesText(const std::vector<sim::Trade>& trades) {
  std::ostringstream o;
  for (const sim::Trade& t : trades) o << t.timeMs << ':' << t.price << 'x' << t.volume << t.side << ' ';
  return o.str();
}

std::string BarsText(const std::vector<sim::Bar>& bars) {
  std::ostringstream o;
  for (const sim::Bar& b : bars) o << b.date << ' ' << b.time << ' ' << b.open << ' ' << b.close << ' ' << b.volume << ';';
  return o.str();
}

// What a getter on another thread reads while the step stands before a symbol.
struct Seen {
  int date = 0;
  std::string quote, trades, underQuote, bars;
};

struct StepRun {
  std::vector<std::string> events;
  std::vector<std::string> quotes;
  std::vector<std::string> alerts;
};

// Steps from 09:00:30 through 10:00 of 2026-01-05 (the first step generates
// every symbol's day); with 'readAt', a getter on another thread reads the
// option and its underlying before the step reaches that symbol.
StepRun StepWith(std::shared_ptr<const sim::Universe> u, int option, int under, int stock, int readAt, Seen* seen,
         int64_t at) {
  sim::Market m(u);
  m.GetClock().SetStepped(Tw(20260105, 90030));
  m.Step();
  StepRun run;
  const int sub = m.Subscribe([&](const sim::MarketEvent& e) { run.events.push_back(EventText(e)); });
  if (seen)
    sim::MarketStepProbe::Set(m, [&](int symbol) {
      if (symbol != readAt) return;
      std::thread reader([&] {
        seen->date = m.TradingDate("TW");
        seen->quote = QuoteText(m.GetQuote(option));
        seen->trades = TradesText(m.GetTrades(option));
        seen->underQuote = QuoteText(m.GetQuote(under));
        seen->bars = BarsText(m.GetBars(stock, sim::BarPeriod::Minute, 20260105, 20260105, false));
      });
      reader.join();
    });
  m.GetClock().SetTime(at);
  m.Step();
  m.Unsubscribe(sub);
  for (const sim::Symbol& s : u->Symbols()) run.quotes.push_back(QuoteText(m.GetQuote(s.index)));
  for (const sim::Alert& a : m.GetAlerts()) run.alerts.push_back(std::to_string(a.symbol) + ' ' + a.text);
  return run;
}

}  // namespace

TEST(SimMarketStep, AGetterBeforeTheStepReachesItsSymbolSeesWhatTheStepMakes) {
  auto u = InstallUniverse();
  // An option priced from an underlying that comes after the point where
  // the reader steps in: the reader builds both days itself.
  int option = -1, under = -1;
  for (const sim::Symbol& s : u->Symbols()) {
    const int ui = u->IndexOf(s.underlying);
    if (s.type == sim::SymbolType::Option && s.strike > 0 && ui >= 0 && ui < s.index) {
      option = s.index;
      under = ui;
      break;
    }
  }
  ASSERT_GE(option, 0) << "the scenario has options";
  const int stock = u->IndexOf("2330.TW");
  ASSERT_GE(stock, 0);
  const int64_t at = Tw(20260105, 100000);
  const StepRun plain = StepWith(u, option, under, stock, -1, nullptr, at);

  // The reader before the first symbol, then between the underlying and the option.
  for (const int readAt : {0, under + 1}) {
    SCOPED_TRACE("the reader before symbol " + std::to_string(readAt));
    Seen seen;
    const StepRun seenRun = StepWith(u, option, under, stock, readAt, &seen, at);
    EXPECT_EQ(seen.date, 20260105);
    EXPECT_EQ(seen.quote, plain.quotes[static_cast<size_t>(option)]);
    EXPECT_EQ(seen.underQuote, plain.quotes[static_cast<size_t>(under)]);
    EXPECT_NE(seen.trades, "") << "the option traded by 10:00";
    ASSERT_EQ(seenRun.quotes.size(), plain.quotes.size());
    for (size_t i = 0; i < plain.quotes.size(); ++i) ASSERT_EQ(seenRun.quotes[i], plain.quotes[i]) << u->Symbols()[i].id;
    ASSERT_EQ(seenRun.events.size(), plain.events.size());
    for (size_t i = 0; i < plain.events.size(); ++i) ASSERT_EQ(seenRun.events[i], plain.events[i]) << "event " << i;
    EXPECT_EQ(seenRun.alerts, plain.alerts);
  }

  // The trades and minute bars the reader saw are those of 10:00.
  sim::Market m(u);
  m.GetClock().SetStepped(at);
  m.Step();
  Seen seen;
  StepWith(u, option, under, stock, 0, &seen, at);
  EXPECT_EQ(seen.trades, TradesText(m.GetTrades(option)));
  EXPECT_EQ(seen.bars, BarsText(m.GetBars(stock, sim::BarPeriod::Minute, 20260105, 20260105, false)));
}

// A stop asked while the feed's step makes a symbol's day ends the step inside
// that day's making: the symbol is left unrevealed, nothing half made stays,
// and the next step makes the same day as a market that never stopped.
TEST(SimMarketStep, AStopAskedInsideADaysMakingLeavesItWholeForTheNextStep) {
  auto u = InstallUniverse();
  int option = -1;
  for (const sim::Symbol& s : u->Symbols())
    if (s.type == sim::SymbolType::Option && s.strike > 0 && s.index > 0) {
      option = s.index;
      break;
    }
  ASSERT_GT(option, 0) << "the scenario has options";
  const int64_t first = Tw(20260105, 90030), at = Tw(20260105, 100000);
  sim::Market plain(u);
  plain.GetClock().SetStepped(first);
  plain.Step();
  plain.GetClock().SetTime(at);
  plain.Step();

  sim::Market m(u);
  m.GetClock().SetStepped(first);
  std::atomic<bool> stop{false};
  // Asked as the step reaches the option: its day is made within the same symbol.
  sim::MarketStepProbe::Set(m, [&](int symbol) {
    if (symbol == option) stop = true;
  });
  sim::MarketStepProbe::StepUntil(m, &stop);
  sim::MarketStepProbe::Set(m, nullptr);
  EXPECT_EQ(m.GetQuote(option).date, 0) << "the option's day was left where the stop found it";
  m.GetClock().SetTime(at);
  m.Step();
  for (const sim::Symbol& s : u->Symbols())
    ASSERT_EQ(QuoteText(m.GetQuote(s.index)), QuoteText(plain.GetQuote(s.index))) << s.id;
  EXPECT_EQ(TradesText(m.GetTrades(option)), TradesText(plain.GetTrades(option)));
  const int stock = u->IndexOf("2330.TW");
  EXPECT_EQ(BarsText(m.GetBars(stock, sim::BarPeriod::Minute, 20260105, 20260105, false)),
            BarsText(plain.GetBars(stock, sim::BarPeriod::Minute, 20260105, 20260105, false)));
}
