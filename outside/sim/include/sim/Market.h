#pragma once
// The simulated market: one model behind every market-data proxy.
//
// Every symbol's day is a function of (scenario seed, symbol id, trading
// date): the day's open, high, low, close and volume come from a daily walk
// chained from the scenario's base date (close -> next reference, with cash
// dividends on ex-dates), and the day's trades are laid out at fixed times
// so that they meet those figures exactly. The clock only reveals them, so
// the same seed and clock give the same quotes however the clock is stepped,
// and history bars always agree with the ticks.
//
// Options and warrants are priced from their underlying: each trade is the
// Black-Scholes value at the underlying's last price then (at the symbol's
// volatility), moved a few ticks by noise and kept within the day's limits,
// but never below the intrinsic value (the limit-up is widened when the
// underlying's move of the day carries the intrinsic value past it). Their
// day's close comes from the underlying's close; open, high and low are
// taken from the day's trades when first asked for.
//
// Threads: Step() reveals what happened up to the clock's time and calls the
// listeners on the calling thread, after the model's lock is released (they
// may call the getters, Subscribe and Unsubscribe, but not Step()). A step
// takes the lock for its exchanges and then for one symbol at a time, so a
// getter waits for one symbol's day, never for the whole universe's (a first
// step generates every symbol's days from the base date); a getter of a
// symbol the step has not reached yet reveals it itself, up to the step's
// time, and the step hands on the events it made in the step's own order,
// so the data and the events are the same whichever thread comes first.
// StartFeed() runs Step() on the model's own feed thread; tests leave it off
// and call Step() themselves. After Unsubscribe() returns (from any other
// thread) the listener is not running and will not be called again.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/Clock.h"
#include "sim/HugePool.h"
#include "sim/History.h"
#include "sim/News.h"
#include "sim/Problems.h"
#include "sim/Quote.h"
#include "sim/Universe.h"

namespace sim {

struct MarketEvent {
  enum class Kind {
    Trade,          // symbol, trade (also an odd-lot trade: trade.oddLot)
    Indicative,     // symbol: a new trial price of the simulated matching
    State,          // exchange: market state changed (state, date)
    NewDay,         // exchange: a new trading date began (date)
    Phase,          // exchange: its day phase changed (phase, date)
    Alert,          // alert
    News,           // news (headline)
    ServerMessage,  // message
  };
  Kind kind = Kind::Trade;
  int symbol = -1;
  std::string exchange;
  int64_t timeMs = 0;
  int date = 0;
  Trade trade;
  MarketState state = MarketState::Closed;
  DayPhase phase = DayPhase::NoSession;
  const Alert* alert = nullptr;          // valid during the call
  const NewsItem* news = nullptr;        // valid during the call
  const ServerMessage* message = nullptr;  // valid during the call
};

// One session period of a trading date, as instants.
struct SessionSpan {
  SessionKind kind = SessionKind::Regular;
  int64_t startMs = 0, endMs = 0;
};

class Market {
 public:
  using Listener = std::function<void(const MarketEvent&)>;

  explicit Market(std::shared_ptr<const Universe> universe);
  ~Market();
  Market(const Market&) = delete;
  Market& operator=(const Market&) = delete;

  const Universe& GetUniverse() const { return *m_universe; }
  Clock& GetClock() { return m_clock; }

  // Reveals what happened up to the clock's time (never goes back).
  void Step();
  // Runs Step() every periodMs on the feed thread; false when running.
  bool StartFeed(int periodMs);
  // Joins a feed thread in a step; one waiting for its next step, told to
  // stop, ends on its own (the model's end waits for it).
  void StopFeed();
  // Lets the feed thread end after its step without waiting for it.
  void AskStopFeed();

  // Listeners get every event (symbols = empty) or those of the symbols given.
  int Subscribe(Listener listener, std::vector<int> symbols = {});
  void Unsubscribe(int id);

  // As of the last Step() (a symbol's getters and GetState/TradingDate: of
  // the step in progress, once it has begun).
  int64_t Now() const;
  Quote GetQuote(int symbol) const;
  // Today's trades so far, from index 'from' on (regular, or odd-lot ones).
  std::vector<Trade> GetTrades(int symbol, size_t from = 0, bool oddLot = false) const;
  // Today's simulated matching so far (the pre-open's indicative prices).
  std::vector<TrialMatch> GetTrials(int symbol) const;
  MarketState GetState(const std::string& exchange) const;
  // The quote (limits, last, book; regular trades only) as it shows at an
  // instant, whatever the clock: the broker matches against it.
  Quote QuoteAt(int symbol, int64_t ms);
  // The same on a trading date the caller knows (the state is left Closed),
  // with the day's open, high, low and volume up to then.
  Quote QuoteOn(int symbol, int date, int64_t ms);
  // A trading date's first trades of each stock at its limit up and at its
  // limit down, as the alerts they raise (by symbol; today's whole day).
  std::vector<Alert> LimitAlertsOn(int date);
  int TradingDate(const std::string& exchange) const;

  // The calendar of an exchange: its sessions on a trading date.
  std::vector<SessionSpan> Sessions(const std::string& exchange, int date) const;
  // The trading date whose quotes show at an instant, and the state then.
  int TradingDateAt(const std::string& exchange, int64_t ms) const;
  MarketState StateAt(const std::string& exchange, int64_t ms) const;
  DayPhase PhaseAt(const std::string& exchange, int64_t ms) const;

  // A day's figures. For today (and later days) these are the day as it
  // will end: proxies serve today from GetQuote/GetTrades, not from here.
  DayRecord GetDay(int symbol, int date);
  // All trades of a day, regular or odd-lot (today: the whole day, see GetDay).
  std::vector<Trade> GetDayTrades(int symbol, int date, bool oddLot = false);
  // Bars from fromDate to toDate (inclusive); today's bar holds the trades so
  // far. Minute bars take 'minutes' (1, 5, 15, 60, ...); a bar carries the
  // time it ends (hhmm00) and only minutes with trades make bars.
  std::vector<Bar> GetBars(int symbol, BarPeriod period, int fromDate, int toDate, bool adjusted,
                           int minutes = 1);

  // Alerts, news and server messages so far today.
  std::vector<Alert> GetAlerts() const;
  std::vector<ServerMessage> GetServerMessages() const;
  const NewsDesk& GetNews() const { return m_news; }
  std::vector<const NewsItem*> NewsSoFar() const;

  // Replaces the generated trades of the (symbol, date) pairs in a recorded
  // file. Lines: "yyyymmdd hhmmss[.mmm] id price volume [B|S|-] [odd]",
  // '#' comments; a bad line is reported and skipped. Load before Step().
  bool LoadReplay(const std::string& path, LoadProblems& problems);
  bool LoadReplayText(const std::string& text, const std::string& name, LoadProblems& problems);
  // Writes a symbol's trades of a date in that format.
  std::string RecordDay(int symbol, int date);

  // Tick grid and limits of a symbol for a date.
  const TickRule& RuleOf(int symbol) const;

 private:
  // A first step's events run to megabytes: in the huge-page pool with the days.
  using EventList = HugeVector<MarketEvent>;
  struct DayPath;
  struct SymbolState;
  struct ExchangeState;

  SymbolState& Sym(int symbol) const;
  const DayRecord& DayOf(int symbol, int date) const;       // needs m_lock
  const DayRecord& ChainDay(int symbol, int date) const;    // DayOf, derivatives' open/high/low unsettled
  struct Derivative;
  int PricingUnderlying(int symbol) const;  // the underlying an option or warrant is priced from, or -1
  int TrackedUnderlying(int symbol) const;  // the stock or index a future's close follows, or -1
  int FindPricingUnderlying(int symbol) const;  // the two above from the universe (the constructor keeps them)
  int FindTrackedUnderlying(int symbol) const;
  Derivative DerivativeOf(int symbol, const DayRecord& d) const;
  int64_t SpotAt(int under, int date, int64_t ms) const;  // the underlying's last price then (units)
  std::unique_ptr<DayPath> MakeDerivativePath(int symbol, int under, const DayRecord& d) const;
  const DayPath& PathOf(int symbol, int date) const;        // needs m_lock
  void BuildChain(int symbol, int date) const;
  // Every stock's chain up to date (from the base date on); those whose days
  // ask no other symbol's are made on a few threads at once, each chain by
  // one thread, so the days are those BuildChain makes. Needs m_lock.
  void ChainStocks(int date) const;
  // The days before the base date back to downTo (the history's start at
  // the earliest), each made from the next day's reference, so the chain
  // from the base date keeps its bars; stocks and indices only. Going on
  // from where an earlier call stopped makes the same days.
  void BuildPast(int symbol, int downTo) const;
  // A chained day; without shape, a day that would be shaped from its
  // close gets only its close (trades kUnshaped), the rest made again on
  // first read (ChainDay): the chain asks each day's close only.
  DayRecord MakeDay(int symbol, int date, int32_t prevClose, bool shape = true) const;
  static constexpr int kUnshaped = -1;
  std::unique_ptr<DayPath> MakePath(int symbol, int date) const;
  int64_t Dividend(const Symbol& s, int date, int32_t prevClose) const;
  void RevealSymbol(int symbol, int64_t t, EventList& out, std::vector<Alert>& alerts) const;
  // Reveals a symbol up to the step in progress unless it already is; its
  // events and alerts wait in its state for the step. Needs m_lock.
  void RevealForStep(int symbol) const;
  void UpdateBook(int symbol, Quote& q, const DayPath& p, size_t revealed) const;
  void Dispatch(const EventList& events);
  void FeedLoop(int periodMs, unsigned run);
  // A step; with stop, it reveals no further symbol once *stop is set (the
  // rest come with the next step), so stopping the feed never waits for a
  // whole day's generation.
  void StepUntil(const std::atomic<bool>* stop);
  const Exchange& ExchOf(int symbol) const;
  std::vector<SessionSpan> MakeSessions(const std::string& exchange, int date) const;

  std::shared_ptr<const Universe> m_universe;
  Clock m_clock;
  NewsDesk m_news;
  mutable std::mutex m_lock;
  // Getters lock m_lock through ReadLock, which counts them while they wait:
  // between symbols a step lets them in first (a mutex released and taken
  // again at once mostly goes back to the thread that released it).
  class ReadLock;
  mutable std::atomic<int> m_readers{0};
  uint64_t m_step = 0;      // steps begun, under m_lock
  int64_t m_stepTime = 0;   // the time of the step in progress, or of the last
  bool m_stepOpen = false;  // from a step's exchanges to its end
  // Tests: called on the stepping thread before each symbol, outside m_lock.
  std::function<void(int)> m_stepProbe;
  friend struct MarketStepProbe;
  mutable std::mutex m_sessionLock;
  mutable std::map<std::pair<std::string, int>, std::vector<SessionSpan>> m_sessionCache;
  mutable std::vector<SymbolState> m_symbols;  // sized once, by the constructor: references stay
  std::map<std::string, std::unique_ptr<ExchangeState>> m_exchanges;
  std::map<std::pair<int, int>, std::vector<Trade>> m_replay;  // (symbol, date)
  // Written under m_lock by Step; read without it, so asking the time never
  // waits for a step that is generating the day's paths.
  std::atomic<int64_t> m_now{0};
  int64_t m_baseDays = 0;  // DaysFromDate of the universe's base date
  bool m_stepped = false;
  std::vector<Alert> m_alerts;
  std::vector<ServerMessage> m_messages;
  std::vector<const NewsItem*> m_newsSoFar;
  size_t m_newsCursor = 0;
  int m_newsDate = 0;

  std::mutex m_listenLock;
  std::mutex m_dispatchLock;  // one Step() dispatches at a time
  std::atomic<std::thread::id> m_dispatchThread{};
  struct Sub {
    int id;
    std::shared_ptr<Listener> fn;
    std::vector<bool> wants;  // by symbol; empty = all
  };
  std::vector<Sub> m_subs;
  int m_nextSub = 1;

  std::thread m_feed;
  std::mutex m_feedLock;
  std::condition_variable m_feedCv;
  std::atomic<bool> m_feedStop{false};  // set under m_feedLock
  // Under m_feedLock: the running feed's number (a thread let go at a stop
  // ends when it sees another), feed threads not ended yet, and whether the
  // running one is in a step.
  unsigned m_feedRun = 0;
  int m_feedThreads = 0;
  bool m_feedStepping = false;
};

}  // namespace sim
