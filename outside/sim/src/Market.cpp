/*
 * Plays out a simulated market whose days follow from the universe's seed, the symbol and the
 * date, unless recorded trades replace them. Daily records are chained, one day's close feeding
 * the next day's reference, and a day's trades are made to fit its record. A step reveals the
 * trades up to the clock's time in the quotes and books and hands the resulting events to the
 * listeners. A getter that comes during a step reveals its own symbol first. m_dispatchLock covers
 * a whole step with its listeners; m_lock covers the symbols' state and is free while listeners
 * run.
 */
#include "sim/Market.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <system_error>
#include <thread>

#include "MarketParts.h"
#include "SimRandom.h"
#include "SimText.h"
#include "sim/Pricing.h"

namespace sim {

using detail::HashText;
using detail::Rng;

namespace {

// PathOf can make a dropped path again, so this number only weighs memory against repeated work.
constexpr size_t kKeepPaths = 3;  // day paths cached per symbol (the live one among them)

// The spread of a day's log move, to be multiplied by a normal draw. For a stock a draw of 1 gives
// exp(0.02), a rise of about 2 percent. The last return serves a value outside the enum.
double SigmaOf(SymbolType t) {
  switch (t) {
    case SymbolType::Index: return 0.009;
    case SymbolType::Stock: return 0.02;
    case SymbolType::Future: return 0.011;
    case SymbolType::Option: return 0.18;
    case SymbolType::Warrant: return 0.09;
    case SymbolType::Other: return 0.01;
  }
  return 0.02;
}

int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The volume one step of the pre-open matching adds; hashed, so the day's
// random draws (and with them its trades) stay as they are.
int64_t TrialStepVolume(const Symbol& s, int64_t timeMs) {
  // Depends on nothing but the id and the time, so RevealSymbol and GetTrials add up the same
  // totals without sharing any state. The result runs from 1 to 400.
  return 1 + static_cast<int64_t>(HashText(s.id + std::to_string(timeMs)) % 400);
}

// The open, high, low, trades and volume of a day of reference ref that
// closes at close, within [lo, hi], drawn from r after the close's draw.
void ShapeDay(DayRecord& d, const Symbol& s, const TickRule& rule, double sigma, int64_t ref, int64_t close,
              int64_t lo, int64_t hi, Rng& r) {
  auto at = [&](double f) { return rule.RoundNearest(static_cast<int64_t>(static_cast<double>(ref) * f)); };
  // The order of the draws (open, high, low, trades, volume) is part of the result: moving one
  // changes the days made from the same seed.
  int64_t open = Clamp(at(std::exp(0.35 * sigma * r.Normal())), lo, hi);
  const int64_t top = std::max(open, close), bottom = std::min(open, close);
  // The move is taken from the higher of open and close and its sign is dropped, so the high can't
  // fall below either of them; the low mirrors this from the lower one.
  int64_t high = Clamp(rule.RoundUp(static_cast<int64_t>(static_cast<double>(top) * std::exp(std::fabs(r.Normal()) * sigma * 0.4))), top, hi);
  int64_t low = Clamp(rule.RoundDown(static_cast<int64_t>(static_cast<double>(bottom) * std::exp(-std::fabs(r.Normal()) * sigma * 0.4))), lo, bottom);
  const int n = static_cast<int>(Clamp(std::llround(s.liquidity * std::exp(0.35 * r.Normal())), 1, 5000));
  // MakePath gives the high and the low inner trades of their own from four trades on. With fewer,
  // the extremes have to be the open and the close themselves.
  if (n < 4) high = top, low = bottom;
  // A single trade has one price. The close is the one kept, since the next day is chained from
  // it.
  if (n == 1) open = high = low = close;
  d.open = s.FromUnits(open);
  d.high = s.FromUnits(high);
  d.low = s.FromUnits(low);
  d.close = s.FromUnits(close);
  d.trades = n;
  // Starting from n leaves at least one lot for each trade, which ShareVolumeAndSide relies on
  // when it hands the volume out.
  d.volume = n + r.Range(0, static_cast<int64_t>(n) * (s.type == SymbolType::Index ? 40 : 6));
}


// A stopped feed's step leaves a day's generation where it is: the stepping
// thread's stop flag, seen between the days of a chain and before a day's
// trades, ends the step with nothing of the symbol changed (whole days kept,
// the rest made by the next step). Other threads never stop.
struct StepStopped {};
thread_local const std::atomic<bool>* t_stepStop = nullptr;
// The flag carries no data with it, so a relaxed load is enough: seeing it late only means
// stopping at a later check.
void CheckStepStop() {
  if (t_stepStop && t_stepStop->load(std::memory_order_relaxed)) throw StepStopped{};
}
}  // namespace

// Exponential draws raised by 0.2, so that a few trades are large and none gets next to nothing: a
// draw of 0.5 gives about 0.89. The lower bound on the draw keeps the logarithm finite. wsum
// returns the sum that ShareVolumeAndSide divides by.
std::vector<double> TradeWeights(int n, Rng& r, double& wsum) {
  std::vector<double> w(static_cast<size_t>(n));
  wsum = 0;
  for (double& x : w) wsum += x = 0.2 - std::log(std::max(r.Uniform(), 1e-9));
  return w;
}

// Treats the sessions as if they lay end to end and maps an offset into them to a real time. With
// sessions of 100 and 50 ms, offset 100 is the end of the first and 120 is 20 ms into the second.
// An offset beyond them all gives the fallback.
int64_t TradingTimeAt(const std::vector<SessionSpan>& trading, int64_t off, int64_t fallback) {
  for (const SessionSpan& sp : trading) {
    const int64_t len = sp.endMs - sp.startMs;
    if (off <= len) return sp.startMs + off;
    off -= len;
  }
  return fallback;
}

// Gives trade i one lot plus its weighted share of left, rounded down: with left 90, weight 1 and
// wsum 3 it gets 31. The rounding loses some lots, so sum collects what was handed out and
// MakePath can put the remainder on the first trade.
void ShareVolumeAndSide(TradeList& trades, int i, int n, int64_t left, double weight, double wsum,
                        Rng& r, int64_t& sum) {
  Trade& t = trades[static_cast<size_t>(i)];
  t.volume = 1 + static_cast<int64_t>(static_cast<double>(left) * weight / wsum);
  sum += t.volume;
  // The opening and the closing trade have no side, and RevealSymbol counts them as neither buying
  // nor selling.
  if (i == 0 || i == n - 1) {
    t.side = ' ';
    return;
  }
  // Reads the trade before, so the trades have to be priced and passed here in ascending order. An
  // unchanged price leaves the side to a draw.
  const int32_t prev = trades[static_cast<size_t>(i - 1)].price;
  t.side = t.price > prev ? 'B' : t.price < prev ? 'S' : (r.Range(0, 1) ? 'B' : 'S');
}

// One block for every symbol's state, not one allocation each: a thread's
// fresh heap would grow a page at a time for thousands of them.
Market::Market(std::shared_ptr<const Universe> universe)
    : m_universe(std::move(universe)), m_symbols(m_universe->Symbols().size()) {
  // The states sit behind pointers because each symbol keeps the address of its exchange's state.
  for (const Exchange& e : m_universe->Exchanges()) m_exchanges[e.code] = std::make_unique<ExchangeState>();
  m_baseDays = DaysFromDate(m_universe->BaseDate());
  for (size_t i = 0; i < m_symbols.size(); ++i) {
    const Symbol& s = m_universe->Symbols()[i];
    SymbolState& st = m_symbols[i];
    st.exchange = m_exchanges[s.exchange].get();
    st.idHash = HashText(s.id);
    st.rule = m_universe->FindTickRule(s.tickRule);
    st.exchangeDef = m_universe->FindExchange(s.exchange);
    st.underlying = s.underlying.empty() ? -1 : m_universe->IndexOf(s.underlying);
    // A continuous id quoted at another symbol (the index options' "TXO00.TF"
    // at the index) repeats that symbol's days and trades.
    if (auto q = s.extra.find("quoted"); q != s.extra.end()) {
      const int at = m_universe->IndexOf(q->second);
      // A symbol quoted at itself counts as not quoted; otherwise its days would wait for
      // themselves.
      st.quotedAt = at == static_cast<int>(i) ? -1 : at;
    }
  }
  // A second pass, so that both look-ups run with the fields of the first pass filled in for every
  // symbol, whatever the order of the list.
  for (size_t i = 0; i < m_symbols.size(); ++i) {
    m_symbols[i].pricingUnderlying = FindPricingUnderlying(static_cast<int>(i));
    m_symbols[i].trackedUnderlying = FindTrackedUnderlying(static_cast<int>(i));
  }
  // Comes last, since the news get a pointer to this market and should find its symbols set up.
  m_news.Build(*m_universe, this);
}

// StopFeed may detach a feed thread that is between steps instead of joining it. That thread still
// has to take m_feedLock and lower m_feedThreads, so the members may not go away until the count
// is zero.
Market::~Market() {
  StopFeed();
  std::unique_lock<std::mutex> g(m_feedLock);
  m_feedCv.wait(g, [this] { return m_feedThreads == 0; });
}

Market::SymbolState& Market::Sym(int symbol) const { return m_symbols[static_cast<size_t>(symbol)]; }

const Exchange& Market::ExchOf(int symbol) const { return *Sym(symbol).exchangeDef; }

const TickRule& Market::RuleOf(int symbol) const { return *Sym(symbol).rule; }

// ---- calendar and sessions ------------------------------------------------

std::vector<SessionSpan> Market::Sessions(const std::string& code, int date) const {
  // A lock of its own, because the calendar functions are called with m_lock held (in a step) as
  // well as without it (in QuoteAt).
  std::lock_guard<std::mutex> g(m_sessionLock);
  auto key = std::make_pair(code, date);
  auto it = m_sessionCache.find(key);
  if (it != m_sessionCache.end()) return it->second;
  // Dropping the whole cache is a crude bound on its size, but it harms no caller: they hold
  // copies, and a missing entry is made again.
  if (m_sessionCache.size() > 4096) m_sessionCache.clear();
  return m_sessionCache[key] = MakeSessions(code, date);
}

// An unknown exchange and a day without trading both give an empty list, which callers take as a
// day without sessions.
std::vector<SessionSpan> Market::MakeSessions(const std::string& code, int date) const {
  std::vector<SessionSpan> out;
  const Exchange* e = m_universe->FindExchange(code);
  const Calendar& cal = m_universe->GetCalendar();
  if (!e || !cal.IsTradingDay(date)) return out;
  for (const Session& s : e->sessions) {
    // A night session belongs to the trading date after it: Monday's starts on Friday evening when
    // no holiday lies between.
    const int day = s.kind == SessionKind::Night ? cal.PrevTradingDay(date) : date;
    SessionSpan sp;
    sp.kind = s.kind;
    sp.startMs = Clock::LocalToMs(day, s.start * 100, e->utcOffsetMinutes);
    // An end smaller than the start lies past midnight, on the next calendar day and not the next
    // trading day. Monday's night session that began on Friday ends on Saturday.
    sp.endMs = Clock::LocalToMs(s.end < s.start ? AddDays(day, 1) : day, s.end * 100, e->utcOffsetMinutes);
    out.push_back(sp);
  }
  // Callers read front() as the day's first session and back() as its last, whatever order the
  // exchange lists them in.
  std::sort(out.begin(), out.end(), [](const SessionSpan& a, const SessionSpan& b) { return a.startMs < b.startMs; });
  return out;
}

int Market::TradingDateAt(const std::string& code, int64_t ms) const {
  const Exchange* e = m_universe->FindExchange(code);
  if (!e) return 0;
  const Calendar& cal = m_universe->GetCalendar();
  // A date's quotes show from its local midnight, or half an hour before its
  // first session when that starts the evening before (the night session).
  auto resetMs = [&](int d) {
    int64_t r = Clock::LocalToMs(d, 0, e->utcOffsetMinutes);
    const std::vector<SessionSpan> spans = Sessions(code, d);
    // 1,800,000 ms is half an hour. For a night session starting on Friday at 15:00, Monday's
    // quotes show from Friday 14:30.
    if (!spans.empty() && spans.front().startMs - 1800000 < r) r = spans.front().startMs - 1800000;
    return r;
  };
  const int local = Clock::LocalDate(ms, e->utcOffsetMinutes);
  int d = cal.IsTradingDay(local) ? local : cal.PrevTradingDay(local);
  // Moves on while the following trading date has already begun to show. On a Saturday the search
  // starts at Friday, and with a Friday night session it goes on to Monday; without one it stays
  // at Friday until Monday's midnight.
  for (;;) {
    const int next = cal.NextTradingDay(d);
    if (resetMs(next) > ms) break;
    d = next;
  }
  while (resetMs(d) > ms) d = cal.PrevTradingDay(d);
  return d;
}

MarketState Market::StateAt(const std::string& code, int64_t ms) const {
  // All the trading sessions are tried before the others, so at an instant shared with another
  // kind of session the market counts as open.
  const std::vector<SessionSpan> spans = Sessions(code, TradingDateAt(code, ms));
  // Trading sessions include their closing instant (the closing auction).
  for (const SessionSpan& s : spans)
    if ((s.kind == SessionKind::Regular || s.kind == SessionKind::Night) && ms >= s.startMs && ms <= s.endMs)
      return MarketState::Open;
  // So does the odd-lot session: its match at the close (a replayed odd-lot
  // trade may carry that instant) is still odd-lot trading, not the day's end.
  for (const SessionSpan& s : spans) {
    if (ms < s.startMs || ms > s.endMs) continue;
    if (s.kind == SessionKind::OddLot) return MarketState::OddLot;
    // The end instant of the pre-open is left out, unlike that of the other kinds: from then on
    // the trading session has to answer, or the market is closed.
    if (s.kind == SessionKind::PreOpen && ms < s.endMs) return MarketState::PreOpen;
  }
  return MarketState::Closed;
}

// Refines StateAt, whose Closed covers several situations: before the day's first session, between
// two sessions, after the last one, and days with no session at all.
DayPhase Market::PhaseAt(const std::string& code, int64_t ms) const {
  switch (StateAt(code, ms)) {
    case MarketState::PreOpen: return DayPhase::PreOpen;
    case MarketState::Open: return DayPhase::Trading;
    case MarketState::OddLot: return DayPhase::OddLot;
    case MarketState::Closed: break;
  }
  const Exchange* e = m_universe->FindExchange(code);
  if (!e) return DayPhase::NoSession;
  const std::vector<SessionSpan> spans = Sessions(code, TradingDateAt(code, ms));
  if (spans.empty()) return DayPhase::NoSession;
  if (ms < spans.front().startMs) return DayPhase::BeforeOpen;
  // Past a night session or the day's close on a day without trading (the
  // trading date is then the one before or after it).
  if (!m_universe->GetCalendar().IsTradingDay(Clock::LocalDate(ms, e->utcOffsetMinutes))) return DayPhase::NoSession;
  // A closed moment between two of the day's sessions, such as the gap from the night session to
  // the next one, still counts as part of the trading phase.
  return ms >= spans.back().endMs ? DayPhase::DayOver : DayPhase::Trading;
}

// ---- the daily chain ------------------------------------------------------

int64_t Market::Dividend(const Symbol& s, int date, int32_t prevClose) const {
  if (s.type != SymbolType::Stock) return 0;
  const int year = date / 10000;
  SymbolState& st = Sym(s.index);
  // Seeded by the year and not the date, so whichever day asks finds the same ex-date and the same
  // percentage for that year.
  Rng r(m_universe->Seed(), st.idHash, static_cast<uint64_t>(year), 0xD1D);
  auto exDate = [&]() {
    if (r.Range(0, 9) < 3) return 0;  // no dividend that year
    const int month = 7 + static_cast<int>(r.Range(0, 1));
    const int day = 1 + static_cast<int>(r.Range(0, 19));
    return m_universe->GetCalendar().TradingDayOnOrAfter(year * 10000 + month * 100 + day);
  };
  // The chain asks every day: the year's draw is kept, and made again on its date.
  if (st.dividendYear != year) {
    st.dividendYear = year;
    st.dividendDate = exDate();
    // The look-up above used up draws. Going back to the year's start lets the line below repeat
    // them, whether this call filled the cache or found it filled.
    r = Rng(m_universe->Seed(), st.idHash, static_cast<uint64_t>(year), 0xD1D);
  }
  // The second exDate() call is there for its draws: it brings r to the point where the percentage
  // follows. The cached date is tested first, so other days skip that work.
  if (st.dividendDate != date || exDate() != date) return 0;
  // 2-6% of the previous close, in whole cents.
  const int64_t cents = s.ToUnits(prevClose) * r.Range(2, 6) / 100 / 100;
  // Units are cut to whole cents of 100 units. A close of 1,005,000 units at 3 percent gives
  // 30,150, which is 301 cents or 30,100 units.
  return s.FromUnits(cents * 100);
}

// Makes one day's record from the close before it: reference, limits, then the trading figures.
// Without shape an ordinary day gets just its close and the kUnshaped mark, which is all the next
// day needs; ChainDay fills in the rest when the day itself is asked for.
DayRecord Market::MakeDay(int symbol, int date, int32_t prevClose, bool shape) const {
  // Follows one quotation and no more: if the other symbol is itself quoted elsewhere, this one
  // makes its own days. Two symbols quoted at each other therefore can't call each other without
  // end.
  if (const int at = Sym(symbol).quotedAt; at >= 0 && Sym(at).quotedAt < 0) return DayOf(at, date);
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  const TickRule& rule = RuleOf(symbol);
  DayRecord d;
  d.date = date;
  d.dividend = static_cast<int32_t>(Dividend(s, date, prevClose));
  const int64_t prevU = s.ToUnits(prevClose);
  int64_t ref = rule.RoundNearest(prevU - s.ToUnits(d.dividend));
  if (ref % s.Scale()) ref = rule.RoundUp(ref);
  d.reference = s.FromUnits(ref);
  // The factor that carries prices from before the ex-date over to this day: a close of 100 with a
  // reference of 97 gives 0.97. Without a previous close it is 1.
  d.adjust = prevU > 0 ? static_cast<double>(ref) / static_cast<double>(prevU) : 1.0;

  int64_t lo, hi;
  const LimitRule& lim = s.limit;
  if (lim.basis == LimitRule::Basis::Own) {
    // Both limits are rounded towards the reference, so neither goes beyond the percentage. A
    // reference of 100 with 10 percent gives at most 110 and at least 90.
    hi = rule.RoundDown(ref * (100 + lim.percent) / 100);
    lo = rule.RoundUp(ref * (100 - lim.percent) / 100);
    d.limitUp = s.FromUnits(hi);
    d.limitDown = s.FromUnits(lo);
  } else if (lim.basis == LimitRule::Basis::Underlying) {
    // The loader keeps only options and warrants whose underlying exists;
    // a chain of underlyings stops at the first one.
    const int ui = Sym(symbol).underlying;
    const Symbol& us = m_universe->Symbols()[static_cast<size_t>(ui < 0 ? symbol : ui)];
    const bool own = ui < 0 || ui == symbol || us.limit.basis == LimitRule::Basis::Underlying;
    const int64_t base = own ? ref : us.ToUnits(DayOf(ui, date).reference);
    // The range is the underlying's permitted move times the ratio: a base of 1,000 units at 10
    // percent and a ratio of 0.1 gives 10 units either way.
    const int64_t amount = static_cast<int64_t>(static_cast<double>(base) * lim.percent / 100.0 * s.ratio);
    hi = rule.RoundDown(ref + amount);
    // The amount can exceed the price of a cheap option, so the lower limit stops at the lowest
    // tick.
    lo = std::max(rule.TickAt(0), rule.RoundUp(ref - amount));
    d.limitUp = s.FromUnits(hi);
    d.limitDown = s.FromUnits(lo);
  } else {
    // A type without limits still gets a fence of 30 percent for the draws below. It isn't written
    // to the record, so the day shows no limits.
    hi = rule.RoundDown(ref * 130 / 100);
    lo = rule.RoundUp(ref * 70 / 100);
  }
  const int under = PricingUnderlying(symbol);
  if (under >= 0 && d.limitUp) {
    // Room for the intrinsic value wherever the underlying goes that day
    // (the exchange's rule leaves it, unless the underlying outruns it).
    const Symbol& us = m_universe->Symbols()[static_cast<size_t>(under)];
    const DayRecord& ud = ChainDay(under, date);
    int64_t far = us.ToUnits(ud.reference);
    // A call gains as the underlying rises and a put as it falls, so the far point is the day's
    // high for the one and its low for the other. Without trades the underlying's reference stands
    // in.
    if (ud.trades) far = s.callPut == 'C' ? std::max(far, us.ToUnits(ud.high)) : std::min(far, us.ToUnits(ud.low));
    hi = std::max(hi, DerivativeOf(symbol, d).Floor(far));
    d.limitUp = s.FromUnits(hi);
  }
  // Rounding towards the reference can push a limit past it when the ticks are coarse. Restoring
  // lo <= ref <= hi keeps the ranges given to Clamp the right way round.
  if (lo > ref) lo = ref;
  if (hi < ref) hi = ref;

  // Looked up after the reference and limits are made, so a replayed day keeps those and takes
  // only its trading figures from the recorded trades.
  auto replay = m_replay.find({symbol, date});
  bool trades = !(s.expiry && date > s.expiry) && s.liquidity > 0;
  bool anySession = false;
  for (const Session& ss : ExchOf(symbol).sessions)
    anySession = anySession || ss.kind == SessionKind::Regular || ss.kind == SessionKind::Night;
  if (replay != m_replay.end()) {
    for (const Trade& t : replay->second) {
      // Odd-lot trades have a list and quote fields of their own and don't move the day's open,
      // high, low or close.
      if (t.oddLot) continue;
      if (!d.trades) d.open = d.high = d.low = t.price;
      d.high = std::max(d.high, t.price);
      d.low = std::min(d.low, t.price);
      d.close = t.price;
      d.volume += t.volume;
      ++d.trades;
    }
    // A close is needed even without a normal trade, because the next day's reference starts from
    // it. The reference serves, as it does for the days without trading below.
    if (!d.trades) d.close = d.reference;
    return d;
  }
  if (!trades || !anySession) {
    d.close = d.reference;
    return d;
  }
  // The last argument picks a separate stream of draws: 1 for the record, 2 for the path, 1000 and
  // up for the book. A path can so be made later, or twice, without changing the record.
  Rng r(m_universe->Seed(), Sym(symbol).idHash, static_cast<uint64_t>(date), 1);
  if (under >= 0) {
    // The close is the value at the underlying's price when the last trade
    // prints; open, high and low wait for the day's trades (DayOf).
    d.trades = static_cast<int>(Clamp(std::llround(s.liquidity * std::exp(0.35 * r.Normal())), 1, 5000));
    d.volume = d.trades + r.Range(0, static_cast<int64_t>(d.trades) * 6);
    const Symbol& us = m_universe->Symbols()[static_cast<size_t>(under)];
    auto lastEnd = [&](const std::string& exchange) {
      // Stays 0 for an exchange without a trading session that day, which then counts as ending
      // before the other.
      int64_t end = 0;
      for (const SessionSpan& sp : Sessions(exchange, date))
        if (sp.kind == SessionKind::Regular || sp.kind == SessionKind::Night) end = std::max(end, sp.endMs);
      return end;
    };
    // The underlying's close is its price then, unless it trades on later.
    const int64_t end = lastEnd(s.exchange);
    const int64_t spot = lastEnd(us.exchange) <= end ? us.ToUnits(ChainDay(under, date).close) : SpotAt(under, date, end);
    d.close = s.FromUnits(DerivativeOf(symbol, d).Price(spot, 0));
    return d;
  }
  const double sigma = SigmaOf(s.type);
  int64_t close =
      Clamp(rule.RoundNearest(static_cast<int64_t>(static_cast<double>(ref) * std::exp(sigma * r.Normal()))), lo, hi);
  const int tracked = TrackedUnderlying(symbol);
  if (tracked >= 0) {
    // A future closes near its underlying: the carry to expiry and a small
    // basis noise, so the two never drift apart over the chained days.
    const Symbol& us = m_universe->Symbols()[static_cast<size_t>(tracked)];
    const DayRecord& ud = ChainDay(tracked, date);
    // At half a year to expiry the carry is 1.0075 before the noise, so an underlying at 20,000
    // puts the future near 20,150. The noise is drawn even if the underlying had no trades; the
    // close drawn above then stands.
    const double carry = 1.0 + 0.015 * YearsToExpiry(date, s.expiry) + 0.0008 * r.Normal();
    if (ud.trades)
      close = Clamp(rule.RoundNearest(std::llround(static_cast<double>(us.ToUnits(ud.close)) * carry)), lo, hi);
  }
  // The close is final here and the shape takes its draws after it. Making the day again with its
  // shape therefore gives the same close, and the days chained from it still fit.
  if (!shape) {
    d.close = s.FromUnits(close);
    d.trades = kUnshaped;
    return d;
  }
  ShapeDay(d, s, rule, sigma, ref, close, lo, hi, r);
  return d;
}

// Appends trading days until the chain reaches date. The days in between are made unshaped to save
// their draws, since they serve as links to the next close. The first day starts from the symbol's
// refPrice.
void Market::BuildChain(int symbol, int date) const {
  SymbolState& st = Sym(symbol);
  const Calendar& cal = m_universe->GetCalendar();
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  while (st.chain.empty() || st.chain.back().date < date) {
    CheckStepStop();
    const int d = st.chain.empty() ? cal.TradingDayOnOrAfter(m_universe->BaseDate())
                                   : cal.NextTradingDay(st.chain.back().date);
    const int32_t prev = st.chain.empty() ? s.refPrice : st.chain.back().close;
    // MakeDay can throw StepStopped from an underlying's chain. That happens before the push, so
    // the chain holds finished days and the next call goes on from the last of them.
    st.chain.push_back(MakeDay(symbol, d, prev, d >= date));  // whole, the day asked
  }
}

// Chains the independent stocks up to date ahead of the loop in LimitAlertsOn, on several threads
// if much is missing. The caller holds the read lock for the whole call, and the helpers work
// under it without taking it themselves.
void Market::ChainStocks(int date) const {
  const int64_t days = DaysFromDate(date);
  if (date < m_universe->BaseDate() || days - m_baseDays > 30 * 366) return;
  std::vector<int> own;
  int64_t missing = 0;  // calendar days still to chain, over the stocks of 'own'
  for (size_t i = 0; i < m_symbols.size(); ++i) {
    const SymbolState& st = m_symbols[i];
    // A stock whose chain already reaches the date is left out, so a repeated call for the same
    // date finds nothing to do.
    if (m_universe->Symbols()[i].type != SymbolType::Stock || (!st.chain.empty() && st.chain.back().date >= date))
      continue;
    // A stock quoted at another, or priced or limited from one, waits for
    // that one's days: ChainDay makes it in order.
    if (st.quotedAt >= 0 || st.underlying >= 0 || st.pricingUnderlying >= 0 || st.trackedUnderlying >= 0) continue;
    own.push_back(static_cast<int>(i));
    missing += days - (st.chain.empty() ? m_baseDays : DaysFromDate(st.chain.back().date));
  }
  // Threads only pay for themselves over months of days.
  constexpr int64_t kDaysPerThread = 20000;
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  // 1,000 stocks that lack 60 days each make 60,000 days and so three threads, if the machine has
  // that many. The count includes the calling thread and stops at four.
  const size_t threads = static_cast<size_t>(std::clamp<int64_t>(missing / kDaysPerThread, 1, std::min(4u, hw)));
  // Each index is handed out once, so a chain is written by one thread and needs no lock of its
  // own.
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t k; (k = next.fetch_add(1)) < own.size();) BuildChain(own[k], date);
  };
  // Joins in its destructor, so the helpers are waited for even if work() throws on this thread.
  // It is declared after own, next and work, and so ends before the things its threads use.
  struct Joined {
    std::vector<std::thread> v;
    ~Joined() {
      for (std::thread& t : v) t.join();
    }
  } helpers;
  for (size_t t = 1; t < threads; ++t) {
    try {
      helpers.v.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the rest on this thread
    }
  }
  work();
}

// Extends the history backwards from the base date to downTo, or to the start of the history if
// that is later. The oldest day is at the front, and pastNext and pastClose tell the next call
// where to go on.
void Market::BuildPast(int symbol, int downTo) const {
  SymbolState& st = Sym(symbol);
  const int start = std::max(m_universe->HistoryStart(), downTo);
  if (const int at = st.quotedAt; at >= 0 && Sym(at).quotedAt < 0) {
    // The other symbol's history has to reach far enough first. The loop below then copies the
    // days this symbol lacks, newest first, so each goes to the front in order.
    BuildPast(at, downTo);
    const SymbolState& src = Sym(at);
    auto older = src.past.end();  // the source's days older than this symbol's oldest
    if (!st.past.empty())
      older = std::lower_bound(src.past.begin(), src.past.end(), st.past.front().date,
                               [](const DayRecord& r, int d) { return r.date < d; });
    while (older != src.past.begin()) st.past.push_front(*--older);
    st.pastNext = src.pastNext;
    return;
  }
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  const Calendar& cal = m_universe->GetCalendar();
  // pastNext is 0 before the first call, -1 when there is nothing more to make, and otherwise the
  // next older date to make.
  if (!st.pastNext) {
    // What has an expiry, an underlying, no trading or no price gets no history. The -1 spares
    // later calls these tests, and the test against start further down then returns at once.
    if ((s.type != SymbolType::Stock && s.type != SymbolType::Index) || s.expiry || s.liquidity <= 0 ||
        !s.underlying.empty() || s.refPrice <= 0) {
      st.pastNext = -1;
      return;
    }
    // The day before the base date closes at the base date's reference; each
    // earlier day closes at the reference of the day after it.
    st.pastNext = cal.PrevTradingDay(cal.TradingDayOnOrAfter(m_universe->BaseDate()));
    st.pastClose = s.ToUnits(s.refPrice);
  }
  if (st.pastNext < start) return;
  const TickRule& rule = RuleOf(symbol);
  const double sigma = SigmaOf(s.type);
  int64_t close = st.pastClose;
  int d = st.pastNext;
  for (; d >= start; d = cal.PrevTradingDay(d)) {
    Rng r(m_universe->Seed(), st.idHash, static_cast<uint64_t>(d), 0xBAC);
    // The move stays inside the day's limits of ten percent either way.
    const double move = std::exp(std::clamp(sigma * r.Normal(), -0.09, 0.09));
    // Walks back in time: the close is known and the reference is worked out from it. A close of
    // 1,020 and a move of 1.02 give a reference of 1,000.
    int64_t ref = rule.RoundNearest(static_cast<int64_t>(static_cast<double>(close) / move));
    // A long run of rises seen backwards could bring the price to nothing; it stops at the lowest
    // tick.
    if (ref < rule.TickAt(0)) ref = rule.TickAt(0);
    DayRecord day;
    day.date = d;
    day.reference = s.FromUnits(ref);
    const int64_t hi = std::max(ref, rule.RoundDown(ref * 110 / 100));
    const int64_t lo = std::max(rule.TickAt(0), std::min(ref, rule.RoundUp(ref * 90 / 100)));
    if (s.limit.basis == LimitRule::Basis::Own) {
      day.limitUp = s.FromUnits(hi);
      day.limitDown = s.FromUnits(lo);
    }
    ShapeDay(day, s, rule, sigma, ref, Clamp(close, lo, hi), lo, hi, r);
    st.past.push_front(day);
    // This day's reference is the close of the day before it, so the history joins up without
    // dividends.
    close = ref;
  }
  // d is now the first date not made. Once it lies before the start of the history, the symbol is
  // marked as finished.
  st.pastNext = d < m_universe->HistoryStart() ? -1 : d;
  st.pastClose = close;
}

// ChainDay's record, completed where the figures depend on the trades. Trades without an open are
// the mark MakeDay leaves on a derivative's day, and once the open is filled in, later calls
// return directly.
const DayRecord& Market::DayOf(int symbol, int date) const {
  const DayRecord& d = ChainDay(symbol, date);
  if (d.trades > 0 && !d.open) {
    // An option's or warrant's day: its figures are those of its trades.
    DayRecord& w = const_cast<DayRecord&>(d);
    // PathOf works from ChainDay and not from DayOf, so this doesn't come back here. The record
    // written to lies in the symbol's own chain; the shared empty record has no trades and doesn't
    // get this far.
    const DayPath& p = PathOf(symbol, date);
    for (const Trade& t : p.trades) {
      if (!w.open) w.open = w.high = w.low = t.price;
      w.high = std::max(w.high, t.price);
      w.low = std::min(w.low, t.price);
    }
  }
  return d;
}

// Returns the day's record without a derivative's open, high and low. Code that makes days and
// paths uses this one, as DayOf needs the path. A date without data gives a shared empty record
// whose date is 0.
const DayRecord& Market::ChainDay(int symbol, int date) const {
  static const DayRecord none;
  SymbolState& st = Sym(symbol);
  // A day chained without its shape gets it here, made again from the day before's close.
  const auto shaped = [&](HugeDeque<DayRecord>::iterator it) -> const DayRecord& {
    // The record is replaced in place, so the work is done once. The day before needs no shape for
    // this, since an unshaped day has its close.
    if (it->trades == kUnshaped)
      *it = MakeDay(symbol, it->date,
                    it == st.chain.begin() ? m_universe->Symbols()[static_cast<size_t>(symbol)].refPrice : (it - 1)->close);
    return *it;
  };
  // The newest day is the one mostly asked (a derivative's day asks its
  // underlying's); the chain holds only dates that passed the checks below.
  if (!st.chain.empty() && st.chain.back().date == date) return shaped(st.chain.end() - 1);
  // Days are chained from the base date; beyond 30 years the chain would
  // only eat memory, so such dates have no data.
  const int64_t days = DaysFromDate(date);
  if (!m_universe->GetCalendar().IsTradingDay(date, days) || days - m_baseDays > 30 * 366) return none;
  if (date < m_universe->BaseDate()) {
    BuildPast(symbol, date);
    auto it = std::lower_bound(st.past.begin(), st.past.end(), date,
                               [](const DayRecord& r, int d) { return r.date < d; });
    return it != st.past.end() && it->date == date ? *it : none;
  }
  BuildChain(symbol, date);
  auto it = std::lower_bound(st.chain.begin(), st.chain.end(), date,
                             [](const DayRecord& r, int d) { return r.date < d; });
  return it != st.chain.end() && it->date == date ? shaped(it) : none;
}

// ---- the day's trades -----------------------------------------------------

std::unique_ptr<Market::DayPath> Market::MakePath(int symbol, int date) const {
  // Checked before anything is made, so a stopped step leaves here with the path cache as it was.
  CheckStepStop();
  auto p = std::make_unique<DayPath>();
  p->date = date;
  const DayRecord& d = ChainDay(symbol, date);
  // An empty record means a date without data. The empty path is still returned and cached, and
  // its lists read as no trades.
  if (!d.date) return p;
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  auto replay = m_replay.find({symbol, date});
  if (replay != m_replay.end()) {
    for (const Trade& t : replay->second) (t.oddLot ? p->odd : p->trades).push_back(t);
    return p;
  }
  if (const int at = Sym(symbol).quotedAt; at >= 0 && Sym(at).quotedAt < 0) {
    const DayPath& q = PathOf(at, date);
    // Only the normal trades are repeated; the quoted symbol gets no pre-open steps and no odd
    // lots of its own.
    p->trades = q.trades;
    return p;
  }
  const int under = PricingUnderlying(symbol);
  if (under >= 0) return MakeDerivativePath(symbol, under, d);
  const TickRule& rule = RuleOf(symbol);
  const std::vector<SessionSpan> spans = Sessions(s.exchange, date);
  std::vector<SessionSpan> trading;
  int64_t total = 0;
  for (const SessionSpan& sp : spans)
    if (sp.kind == SessionKind::Regular || sp.kind == SessionKind::Night) {
      trading.push_back(sp);
      total += sp.endMs - sp.startMs;
    }
  Rng r(m_universe->Seed(), Sym(symbol).idHash, static_cast<uint64_t>(date), 2);
  const int n = d.trades;
  if (n > 0 && !trading.empty()) {
    // Times: the opening at the first session's start, the close at the last
    // session's end, the rest spread over the trading time.
    std::vector<int64_t> offs;
    offs.reserve(static_cast<size_t>(n));
    offs.push_back(0);
    // Inner offsets keep off both ends, so no other trade shares the instant of the opening or the
    // close.
    for (int i = 1; i < n - 1; ++i) offs.push_back(r.Range(1, total - 1));
    if (n > 1) offs.push_back(total);
    std::sort(offs.begin(), offs.end());
    // Prices: open, close, high and low pinned at chosen trades, a bridge
    // walk on the tick grid between them.
    const int64_t open = s.ToUnits(d.open), close = s.ToUnits(d.close), high = s.ToUnits(d.high),
                  low = s.ToUnits(d.low);
    std::vector<std::pair<int, int64_t>> pins = {{0, open}, {n - 1, close}};
    if (n >= 4) {
      const int ih = static_cast<int>(r.Range(1, n - 2));
      int il = static_cast<int>(r.Range(1, n - 2));
      // High and low need different trades. The neighbour chosen stays among the inner ones: with
      // four trades these are 1 and 2, and the low takes the one the high didn't.
      if (il == ih) il = ih == 1 ? 2 : ih - 1;
      pins.push_back({ih, high});
      pins.push_back({il, low});
    }
    std::sort(pins.begin(), pins.end());
    std::vector<int64_t> price(static_cast<size_t>(n));
    for (size_t k = 0; k + 1 < pins.size(); ++k) {
      const int a = pins[k].first, b = pins[k + 1].first;
      price[static_cast<size_t>(a)] = pins[k].second;
      int64_t cur = pins[k].second;
      for (int i = a + 1; i < b; ++i) {
        // Spreads the remaining distance over the remaining steps. From 100 at trade 0 to a pin of
        // 130 at trade 3, without noise: 30 / 3 gives 110, then 20 / 2 gives 120, and the pin
        // follows.
        const int64_t drift = (pins[k + 1].second - cur) / (b - i + 1);
        cur = rule.RoundNearest(cur + drift);
        const int noise = static_cast<int>(std::lround(r.Normal() * 1.2));
        cur = noise > 0 ? rule.StepUp(cur, noise) : rule.StepDown(cur, -noise);
        // The noise may not pass the day's extremes, or the trades would contradict the high and
        // low in the record.
        cur = Clamp(cur, low, high);
        price[static_cast<size_t>(i)] = cur;
      }
    }
    // The loop writes the left pin of each pair, so the last pin is still open here. With a single
    // trade both pins sit at 0 and this is the price that counts.
    price[static_cast<size_t>(pins.back().first)] = pins.back().second;
    // Volumes: at least one lot each, summing to the day's volume.
    double wsum = 0;
    const std::vector<double> w = TradeWeights(n, r, wsum);
    int64_t left = d.volume - n;
    p->trades.resize(static_cast<size_t>(n));
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
      Trade& t = p->trades[static_cast<size_t>(i)];
      t.timeMs = TradingTimeAt(trading, offs[static_cast<size_t>(i)], t.timeMs);
      t.price = s.FromUnits(price[static_cast<size_t>(i)]);
      ShareVolumeAndSide(p->trades, i, n, left, w[static_cast<size_t>(i)], wsum, r, sum);
    }
    // Adds what the rounding lost. With a volume of 10, three trades and equal weights, left is 7
    // and each gets 1 + 2; the missing lot makes the first trade 4 - 1 + 1 = 4 lots.
    p->trades[0].volume += d.volume - sum;
  }
  for (const SessionSpan& sp : spans) {
    if (sp.kind == SessionKind::PreOpen && d.trades > 0) {
      const int64_t ref = s.ToUnits(d.reference), open = s.ToUnits(d.open);
      // Without limits the price is held to at least one unit and has no upper bound.
      const int64_t lo = d.limitDown ? s.ToUnits(d.limitDown) : 1, hi = d.limitUp ? s.ToUnits(d.limitUp) : INT64_MAX;
      const int64_t len = sp.endMs - sp.startMs;
      for (int k = 1; k <= 6; ++k) {
        // Six steps lead from the reference to the open. With 100 and 106 they are 101, 102 and so
        // on; the last one gets no noise, so the matching ends at the price of the first trade.
        int64_t tp = rule.RoundNearest(ref + (open - ref) * k / 6);
        if (k < 6) {
          const int noise = static_cast<int>(r.Range(-2, 2));
          tp = noise > 0 ? rule.StepUp(tp, noise) : rule.StepDown(tp, -noise);
        }
        // Dividing by seven keeps the last step before the end of the session: in one of seven
        // minutes they fall on minutes 1 to 6.
        p->trials.push_back({sp.startMs + len * k / 7, s.FromUnits(Clamp(tp, lo, hi))});
      }
    }
    if (sp.kind == SessionKind::OddLot && s.type == SymbolType::Stock && d.trades > 0) {
      const int m = static_cast<int>(r.Range(0, 3));
      std::vector<int64_t> times;
      for (int k = 0; k < m; ++k) times.push_back(sp.startMs + r.Range(1, sp.endMs - sp.startMs - 1));
      // RevealSymbol stops at the first trade that lies in the future, so the list has to be in
      // time order.
      std::sort(times.begin(), times.end());
      for (int64_t tm : times) {
        Trade t;
        t.timeMs = tm;
        int64_t pr = s.ToUnits(d.close);
        const int step = static_cast<int>(r.Range(-1, 1));
        pr = step > 0 ? rule.StepUp(pr) : step < 0 ? rule.StepDown(pr) : pr;
        // A close at the limit could otherwise step one tick beyond it.
        if (d.limitUp) pr = Clamp(pr, s.ToUnits(d.limitDown), s.ToUnits(d.limitUp));
        t.price = s.FromUnits(pr);
        t.volume = r.Range(1, 999);
        t.oddLot = true;
        p->odd.push_back(t);
      }
    }
  }
  return p;
}

// The reference holds until the path is dropped, which a later call for the same symbol and other
// dates can do. Don't keep it across such calls.
const Market::DayPath& Market::PathOf(int symbol, int date) const {
  SymbolState& st = Sym(symbol);
  auto it = st.paths.find(date);
  if (it != st.paths.end()) return *it->second;
  while (st.paths.size() >= kKeepPaths) {
    // Drop the oldest path that is not the live day's.
    auto victim = st.paths.begin();
    // st.live points at that path, so dropping it would leave RevealSymbol with a dangling
    // pointer. If it comes first in the map, the next one goes instead.
    if (victim->first == st.date) ++victim;
    if (victim == st.paths.end()) break;
    st.paths.erase(victim);
  }
  std::unique_ptr<DayPath> made = MakePath(symbol, date);  // may stop: no entry until it is whole
  return *(st.paths[date] = std::move(made));
}

// ---- revealing ------------------------------------------------------------

void Market::UpdateBook(int symbol, Quote& q, const DayPath& p, size_t revealed) const {
  const TickRule& rule = RuleOf(symbol);
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  // Levels not filled below have to be empty, not left over from the book before.
  for (BookLevel& l : q.bid) l = {};
  for (BookLevel& l : q.ask) l = {};
  if (s.type == SymbolType::Index || s.liquidity == 0) return;
  // The book stands around the last trade, before the first trade around the trial price, and
  // failing that around the reference. Without any of them it stays empty.
  const int32_t basis = q.last ? q.last : (q.trial ? q.trial : q.reference);
  if (!basis) return;
  const char side = revealed ? p.trades[revealed - 1].side : ' ';
  int64_t bid = s.ToUnits(basis), ask = bid;
  // After a buy the last price is the ask, and the bid lies a tick below. After a sell it is the
  // bid, and the ask lies a tick above. A trade without a side is treated like a buy.
  if (side == 'B') bid = rule.StepDown(bid);
  else if (side == 'S') ask = rule.StepUp(ask);
  else bid = rule.StepDown(bid);
  const int64_t hi = q.limitUp ? s.ToUnits(q.limitUp) : INT64_MAX, lo = q.limitDown ? s.ToUnits(q.limitDown) : 1;
  // Seeded by the number of trades revealed, so the live quote and QuoteOn show the same sizes for
  // the same moment, however many steps led there.
  Rng r(m_universe->Seed(), Sym(symbol).idHash, static_cast<uint64_t>(q.date), 1000 + revealed);
  for (int i = 0; i < kBookDepth; ++i) {
    if (ask <= hi) q.ask[i] = {s.FromUnits(ask), 1 + r.Range(0, 80)};
    if (bid >= lo && bid > 0) q.bid[i] = {s.FromUnits(bid), 1 + r.Range(0, 80)};
    ask = rule.StepUp(ask);
    const int64_t nb = rule.StepDown(bid);
    // At the lowest tick a step down gives the same price again. Zero ends the bids there;
    // otherwise that price would fill all the remaining levels.
    bid = nb == bid ? 0 : nb;
  }
}

// Brings the quote up to time t and appends an event for each thing revealed. The three counters
// in the state remember how far each list has been read, so a call with nothing new adds nothing.
// It runs under m_lock, from the step or from a getter.
void Market::RevealSymbol(int symbol, int64_t t, EventList& out, std::vector<Alert>& alerts) const {
  SymbolState& st = Sym(symbol);
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  const ExchangeState& es = *st.exchange;
  Quote& q = st.quote;
  bool changed = false;
  if (st.date != es.date) {
    // Both made before the symbol's state changes: a stopped step may leave either unmade.
    const DayRecord d = DayOf(symbol, es.date);
    const DayPath& live = PathOf(symbol, es.date);
    st.date = es.date;
    st.revealed = st.oddRevealed = st.trialRevealed = 0;
    st.alertedUp = st.alertedDown = st.alertedSurge = st.alertedPlunge = false;
    st.lastBigMs = st.lastHighMs = st.lastLowMs = 0;
    q = Quote{};
    q.symbol = symbol;
    q.date = es.date;
    q.reference = d.reference;
    q.limitUp = d.limitUp;
    q.limitDown = d.limitDown;
    q.oddLots = false;
    q.altPeriod = s.type == SymbolType::Stock && s.typeCode == code::kStock && s.subType != code::kSubWarrant &&
                  ExchOf(symbol).number == 1;
    if (s.type == SymbolType::Stock)
      for (const SessionSpan& sp : Sessions(s.exchange, es.date)) q.oddLots = q.oddLots || sp.kind == SessionKind::OddLot;
    changed = true;
    st.live = &live;
  }
  // Set even when nothing was traded, because the state and phase can change without a trade.
  q.state = es.state;
  q.phase = es.phase;
  const DayPath& p = *st.live;
  while (st.trialRevealed < p.trials.size() && p.trials[st.trialRevealed].first <= t) {
    q.trial = p.trials[st.trialRevealed].second;
    q.timeMs = p.trials[st.trialRevealed].first;
    q.trialLastVolume = TrialStepVolume(s, q.timeMs);
    q.trialVolume += q.trialLastVolume;
    MarketEvent e;
    e.kind = MarketEvent::Kind::Indicative;
    e.symbol = symbol;
    e.exchange = s.exchange;
    e.timeMs = q.timeMs;
    e.date = q.date;
    out.push_back(e);
    ++st.trialRevealed;
    changed = true;
  }
  int64_t avgSize = 0;  // of the day's trades, for the volume alert
  while (st.revealed < p.trades.size() && p.trades[st.revealed].timeMs <= t) {
    const Trade& tr = p.trades[st.revealed++];
    // Kept from before this trade, since the new-high and new-low alerts below compare with the
    // range up to now. Both are 0 for the day's first trade, which thus sets no record.
    const int32_t highBefore = q.high, lowBefore = q.low;
    if (!q.open) q.open = q.high = q.low = tr.price;
    q.trial = 0;
    q.high = std::max(q.high, tr.price);
    q.low = std::min(q.low, tr.price);
    q.last = tr.price;
    q.atLimit = q.limitUp && tr.price == q.limitUp ? '1' : q.limitDown && tr.price == q.limitDown ? '2' : 0;
    q.lastVolume = tr.volume;
    q.volume += tr.volume;
    // Price times volume times lot size times multiplier: two lots of 1,000 at 50 with a
    // multiplier of 1 add 100,000.
    q.turnover += static_cast<double>(s.ToUnits(tr.price)) / kUnitsPerPrice * static_cast<double>(tr.volume) *
                  s.lotSize * s.multiplier;
    ++q.tradeCount;
    if (tr.side == 'B') q.buyVolume += tr.volume, ++q.buyTrades;
    if (tr.side == 'S') q.sellVolume += tr.volume, ++q.sellTrades;
    q.timeMs = tr.timeMs;
    changed = true;
    MarketEvent e;
    e.kind = MarketEvent::Kind::Trade;
    e.symbol = symbol;
    e.exchange = s.exchange;
    e.timeMs = tr.timeMs;
    e.date = q.date;
    e.trade = tr;
    out.push_back(e);
    // done decides how often an alert may come. The flags kept in the state allow one a day; the
    // local once variables below let every call through, and the conditions around them limit the
    // rate.
    auto alert = [&](Alert::Code code, bool& done, const char* what) {
      if (done) return;
      done = true;
      Alert a;
      a.code = code;
      a.symbol = symbol;
      a.timeMs = tr.timeMs;
      a.price = tr.price;
      a.volume = q.volume;
      a.text = s.name + " " + what;
      a.reference = q.reference;
      a.limitUp = q.limitUp;
      a.limitDown = q.limitDown;
      a.tradeVolume = tr.volume;
      alerts.push_back(a);
    };
    // One of the four at most for each trade: at a limit the limit alert comes instead of the
    // surge or plunge alert.
    if (q.limitUp && tr.price == q.limitUp) alert(Alert::Code::LimitUp, st.alertedUp, "漲停");
    else if (q.limitDown && tr.price == q.limitDown) alert(Alert::Code::LimitDown, st.alertedDown, "跌停");
    else if (q.ChangeRatio() >= 500) alert(Alert::Code::Surge, st.alertedSurge, "急漲");
    else if (q.ChangeRatio() <= -500) alert(Alert::Code::Plunge, st.alertedPlunge, "急跌");
    // Worked out at the first trade revealed in this call, so symbols without news don't pay for
    // it. It is at least 1, which also marks it as done.
    if (!avgSize) avgSize = std::max<int64_t>(1, DayOf(symbol, st.date).volume / static_cast<int64_t>(p.trades.size()));
    // With an average of 5 lots a trade of 100 is a burst; with an average of 1 the floor of 50
    // decides. The opening trade is left out.
    if (st.revealed > 1 && tr.volume >= 20 * avgSize && tr.volume >= 50) {
      bool once = false;
      alert(Alert::Code::VolumeBurst, once, "爆量");
    }
    constexpr int64_t kRepeatMs = 10 * 60 * 1000;
    // Buying and selling share one waiting time, so a big sell within ten minutes of a big buy
    // isn't reported.
    if (s.type == SymbolType::Stock && st.revealed > 1 && tr.volume >= 8 * avgSize && tr.volume >= 20 &&
        tr.timeMs - st.lastBigMs >= kRepeatMs && (tr.side == 'B' || tr.side == 'S')) {
      st.lastBigMs = tr.timeMs;
      bool once = false;
      if (tr.side == 'B') alert(Alert::Code::BigBuy, once, "大單敲進");
      else alert(Alert::Code::BigSell, once, "大單敲出");
    }
    // In the first half hour nearly every move would be a new high or low. After that each
    // direction is reported at most once in thirty minutes.
    if (s.type == SymbolType::Stock && st.revealed > 1 && tr.timeMs - p.trades.front().timeMs >= 30 * 60 * 1000) {
      bool once = false;
      if (highBefore && tr.price > highBefore && tr.timeMs - st.lastHighMs >= 3 * kRepeatMs) {
        st.lastHighMs = tr.timeMs;
        alert(Alert::Code::NewHigh, once, "創今日新高");
      } else if (lowBefore && tr.price < lowBefore && tr.timeMs - st.lastLowMs >= 3 * kRepeatMs) {
        st.lastLowMs = tr.timeMs;
        alert(Alert::Code::NewLow, once, "創今日新低");
      }
    }
  }
  // Odd lots fill their own fields and leave the normal last, high, low and volume alone. The
  // normal trades come first, so timeMs ends on the odd lot if both are revealed in one call.
  while (st.oddRevealed < p.odd.size() && p.odd[st.oddRevealed].timeMs <= t) {
    const Trade& tr = p.odd[st.oddRevealed++];
    q.oddPrev = q.oddLast;
    q.oddLast = tr.price;
    q.oddHigh = q.oddHigh ? std::max(q.oddHigh, tr.price) : tr.price;
    q.oddLow = q.oddLow ? std::min(q.oddLow, tr.price) : tr.price;
    q.oddVolume += tr.volume;
    q.oddLastVolume = tr.volume;
    ++q.oddCount;
    // No lot size here, unlike above: the volume of an odd lot is already in single shares.
    q.oddTurnover += static_cast<double>(s.ToUnits(tr.price)) / kUnitsPerPrice * static_cast<double>(tr.volume);
    q.timeMs = tr.timeMs;
    changed = true;
    MarketEvent e;
    e.kind = MarketEvent::Kind::Trade;
    e.symbol = symbol;
    e.exchange = s.exchange;
    e.timeMs = tr.timeMs;
    e.date = q.date;
    e.trade = tr;
    out.push_back(e);
  }
  // Drawn once after all the lists, because only the book at the end of the call is seen.
  if (changed) UpdateBook(symbol, q, p, st.revealed);
}

// Lets a getter see the time of the running step before the step has reached its symbol. The
// events wait in the symbol's state until StepUntil collects them. A symbol already at this step,
// or a market between steps, is left as it is.
void Market::RevealForStep(int symbol) const {
  SymbolState& st = Sym(symbol);
  if (!m_stepOpen || st.step == m_step) return;
  st.step = m_step;
  RevealSymbol(symbol, m_stepTime, st.pending, st.pendingAlerts);
}

void Market::Step() { StepUntil(nullptr); }

// One step: the exchanges first, then the symbols one by one, then alerts, news and messages, then
// the listeners. A raised stop flag cuts the symbols short, and the next step picks up those left
// out.
void Market::StepUntil(const std::atomic<bool>* stop) {
  std::lock_guard<std::mutex> dispatch(m_dispatchLock);
  // Tells Unsubscribe which thread is stepping. It is cleared before m_dispatchLock is released,
  // also when an exception leaves the step.
  struct Mark {
    std::atomic<std::thread::id>& id;
    explicit Mark(std::atomic<std::thread::id>& i) : id(i) { id = std::this_thread::get_id(); }
    ~Mark() { id = std::thread::id(); }
  } mark(m_dispatchThread);
  EventList events;
  std::vector<Alert> alerts;
  int64_t t = 0;
  size_t messagesBefore = 0;
  {
    std::lock_guard<std::mutex> g(m_lock);
    t = m_clock.NowMs();
    // Simulated time doesn't run backwards: if the clock is set back, steps stay at the last time
    // until it catches up.
    if (m_stepped && t < m_now) t = m_now;
    messagesBefore = m_messages.size();
    for (const Exchange& e : m_universe->Exchanges()) {
      ExchangeState& es = *m_exchanges.at(e.code);
      const int date = TradingDateAt(e.code, t);
      const MarketState state = StateAt(e.code, t);
      const DayPhase phase = PhaseAt(e.code, t);
      auto exchangeEvent = [&](MarketEvent::Kind kind) -> MarketEvent& {
        MarketEvent& ev = events.emplace_back();
        ev.kind = kind;
        ev.exchange = e.code;
        ev.timeMs = t;
        ev.date = date;
        return ev;
      };
      if (date != es.date && &e == &m_universe->Exchanges().front()) {
        // Alerts and messages are the first exchange's day's.
        m_alerts.clear();
        m_messages.clear();
        // The list is now empty, so the mark for this step's new messages has to start again at 0.
        messagesBefore = 0;
      }
      // A new day is announced before its phase and state, so a listener can reset itself first.
      if (date != es.date) {
        exchangeEvent(MarketEvent::Kind::NewDay);
        es.date = date;
      }
      if (phase != es.phase) {
        exchangeEvent(MarketEvent::Kind::Phase).phase = phase;
        es.phase = phase;
      }
      if (state != es.state) {
        exchangeEvent(MarketEvent::Kind::State).state = state;
        // Indexed by the numeric value of MarketState, so the order has to follow the enum:
        // closed, pre-open, open, odd lots.
        static const char* const texts[] = {" 收盤", " 試撮開始", " 開盤", " 盤後零股交易開始"};
        ServerMessage m;
        m.seq = static_cast<int>(m_messages.size()) + 1;
        m.timeMs = t;
        m.exchange = e.code;
        m.text = e.name + texts[static_cast<int>(state)];
        // On the first step the state is only found, not changed, so no message is kept.
        if (m_stepped) m_messages.push_back(m);
        es.state = state;
      }
    }
    // From here on getters reveal symbols themselves, up to m_stepTime. The number tells a symbol
    // already brought up to this step from one still waiting.
    ++m_step;
    m_stepTime = t;
    m_stepOpen = true;
  }
  // The symbols, the lock held until a getter waits for it: then it gets
  // its turn before the next symbol.
  size_t next = 0;
  const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  struct StopScope {
    explicit StopScope(const std::atomic<bool>* s) { t_stepStop = s; }
    ~StopScope() { t_stepStop = nullptr; }
  };
  while (next < m_symbols.size() && !stopped()) {
    {
      std::unique_lock<std::mutex> g(m_lock);
      while (next < m_symbols.size() && !stopped()) {
        const int i = static_cast<int>(next++);
        // The probe runs without the lock, so it can call getters or hold the step up.
        if (m_stepProbe) {
          g.unlock();
          m_stepProbe(i);
          g.lock();
        }
        SymbolState& st = Sym(i);
        if (!st.pending.empty() || !st.pendingAlerts.empty()) {
          // A getter came first (or a stopped step's getter, before this step).
          events.insert(events.end(), std::make_move_iterator(st.pending.begin()),
                        std::make_move_iterator(st.pending.end()));
          alerts.insert(alerts.end(), st.pendingAlerts.begin(), st.pendingAlerts.end());
          st.pending.clear();
          st.pendingAlerts.clear();
        }
        // A getter may have revealed this symbol already; its events were collected just above.
        if (st.step != m_step) {
          const uint64_t before = st.step;
          st.step = m_step;
          try {
            const StopScope scope(stop);
            RevealSymbol(i, t, events, alerts);
          } catch (const StepStopped&) {
            // RevealSymbol stops before it changes the symbol, so with the old number back the
            // symbol counts as not visited. A getter can still reveal it while this step is open.
            st.step = before;  // revealed by the next step
            break;
          }
        }
        // Leaves the inner loop to free the lock. The outer loop then yields until no getter
        // waits, since locking again at once could win against them every time.
        if (m_readers.load(std::memory_order_relaxed) > 0) break;
      }
    }
    while (m_readers.load() > 0) std::this_thread::yield();
  }
  if (!m_universe->Exchanges().empty()) {
    // The day's news quote the market: made before the lock below.
    int nd = 0;
    {
      std::lock_guard<std::mutex> g(m_lock);
      nd = m_exchanges.at(m_universe->Exchanges().front().code)->date;
    }
    // The call is made for its effect and its result is dropped. With m_lock free, the news can
    // ask the market's getters, which take that lock.
    m_news.Day(nd);
  }
  {
    std::lock_guard<std::mutex> g(m_lock);
    // A stopped step leaves the rest to the next one (a getter may still
    // have revealed some of them: their events wait for it).
    m_stepOpen = false;
    const size_t alertsBefore = m_alerts.size();
    m_alerts.insert(m_alerts.end(), alerts.begin(), alerts.end());
    // News follow the first exchange's trading date.
    if (!m_universe->Exchanges().empty()) {
      const int nd = m_exchanges.at(m_universe->Exchanges().front().code)->date;
      // A new date starts the news again from its first item; otherwise the cursor would go on
      // into the new day's list.
      if (nd != m_newsDate) {
        m_newsDate = nd;
        m_newsCursor = 0;
        m_newsSoFar.clear();
      }
      const std::vector<NewsItem>& day = m_news.Day(nd);
      while (m_newsCursor < day.size() && day[m_newsCursor].timeMs <= t) {
        const NewsItem* item = &day[m_newsCursor++];
        m_newsSoFar.push_back(item);
        MarketEvent ev;
        ev.kind = MarketEvent::Kind::News;
        ev.timeMs = item->timeMs;
        ev.date = nd;
        ev.news = item;
        events.push_back(ev);
      }
    }
    // Events point into m_alerts, so they are made after all of this step's alerts are in: a
    // growing vector would move them. The pointers last through Dispatch, as the next step has to
    // wait for m_dispatchLock.
    for (size_t i = alertsBefore; i < m_alerts.size(); ++i) {
      MarketEvent ev;
      ev.kind = MarketEvent::Kind::Alert;
      ev.symbol = m_alerts[i].symbol;
      ev.timeMs = m_alerts[i].timeMs;
      ev.alert = &m_alerts[i];
      events.push_back(ev);
    }
    for (size_t i = messagesBefore; i < m_messages.size(); ++i) {
      MarketEvent ev;
      ev.kind = MarketEvent::Kind::ServerMessage;
      ev.exchange = m_messages[i].exchange;
      ev.timeMs = m_messages[i].timeMs;
      ev.message = &m_messages[i];
      events.push_back(ev);
    }
    m_now = t;
    m_stepped = true;
  }
  // One time order across symbols, so a replay gives one exact sequence.
  std::stable_sort(events.begin(), events.end(),
                   [](const MarketEvent& a, const MarketEvent& b) { return a.timeMs < b.timeMs; });
  // Called with m_lock released, so listeners may use the getters. They see the market as it
  // stands after the whole step, not as it was at their event.
  Dispatch(events);
}

// Works on a copy of the subscribers, so a listener may subscribe or unsubscribe during the call.
// Such a change takes effect with the next batch: one removed now still gets the rest of this one.
void Market::Dispatch(const EventList& events) {
  if (events.empty()) return;
  std::vector<Sub> subs;
  {
    std::lock_guard<std::mutex> g(m_listenLock);
    subs = m_subs;
  }
  for (const MarketEvent& e : events)
    for (const Sub& s : subs) {
      // Events of no symbol (states, days, news, messages) go to everyone.
      if (!s.wants.empty() && e.symbol >= 0 && !s.wants[static_cast<size_t>(e.symbol)]) continue;
      (*s.fn)(e);
    }
}

// An empty list asks for every symbol. Indexes out of range are ignored, so a list of nothing else
// leaves a listener with just the events that belong to no symbol.
int Market::Subscribe(Listener listener, std::vector<int> symbols) {
  Sub s;
  s.fn = std::make_shared<Listener>(std::move(listener));
  if (!symbols.empty()) {
    s.wants.assign(m_symbols.size(), false);
    for (int i : symbols)
      if (i >= 0 && static_cast<size_t>(i) < m_symbols.size()) s.wants[static_cast<size_t>(i)] = true;
  }
  std::lock_guard<std::mutex> g(m_listenLock);
  s.id = m_nextSub++;
  m_subs.push_back(std::move(s));
  return m_subs.back().id;
}

void Market::Unsubscribe(int id) {
  {
    std::lock_guard<std::mutex> g(m_listenLock);
    m_subs.erase(std::remove_if(m_subs.begin(), m_subs.end(), [id](const Sub& s) { return s.id == id; }),
                 m_subs.end());
  }
  // A Step() on another thread may hold a copy; wait it out so the caller
  // can free what its listener uses. From inside a listener this would
  // deadlock, so the feed thread never waits on itself.
  if (m_dispatchThread.load() == std::this_thread::get_id()) return;
  // Taken and released at once, just to wait for a running step. The caller must not hold a lock
  // that a listener needs, or the two wait for each other.
  std::lock_guard<std::mutex> wait(m_dispatchLock);
}

bool Market::StartFeed(int periodMs) {
  std::lock_guard<std::mutex> g(m_feedLock);
  // A feed asked to stop by AskStopFeed still counts here until StopFeed has taken its thread.
  if (m_feed.joinable() || periodMs <= 0) return false;
  m_feedStop = false;
  m_feedStepping = false;
  // A detached thread of an earlier run may still be waking up when m_feedStop is false again. It
  // finds a number that isn't its own and ends.
  const unsigned run = ++m_feedRun;
  m_feed = std::thread([this, periodMs, run] { FeedLoop(periodMs, run); });
  // The new thread first has to take m_feedLock, held here, so it can't lower the count before it
  // is raised.
  ++m_feedThreads;
  // Named for the start's checks of whom the main thread waits for.
  pthread_setname_np(m_feed.native_handle(), "zeph sim feed");
  return true;
}

// Asks and returns without waiting. The flag is set under the lock so that the feed can't miss the
// notice between testing its condition and falling asleep.
void Market::AskStopFeed() {
  {
    std::lock_guard<std::mutex> g(m_feedLock);
    m_feedStop = true;
  }
  m_feedCv.notify_all();
}

void Market::StopFeed() {
  std::thread t;
  {
    std::lock_guard<std::mutex> g(m_feedLock);
    m_feedStop = true;
    // Called from a listener on the feed thread, this only sets the flag, since a thread can't
    // join itself. The loop ends after the step, and a later call from elsewhere collects the
    // thread.
    if (m_feed.joinable() && std::this_thread::get_id() != m_feed.get_id()) {
      // Between steps it touches nothing but the feed's lock: the stop need
      // not wait for it to be given a processor.
      if (m_feedStepping) t = std::move(m_feed);
      else m_feed.detach();
    }
  }
  m_feedCv.notify_all();
  // Joined after the lock is released, because the feed thread needs that lock to finish its step.
  if (t.joinable()) t.join();
}

// Steps at once and then waits periodMs after each step, so with a step of 30 ms and a period of
// 1,000 the steps come about 1,030 ms apart. A stop or a newer run ends the wait early.
void Market::FeedLoop(int periodMs, unsigned run) {
  std::unique_lock<std::mutex> g(m_feedLock);
  while (!m_feedStop && m_feedRun == run) {
    m_feedStepping = true;
    g.unlock();
    StepUntil(&m_feedStop);
    g.lock();
    m_feedStepping = false;
    m_feedCv.wait_for(g, std::chrono::milliseconds(periodMs),
                      [this, run] { return m_feedStop.load() || m_feedRun != run; });
  }
  --m_feedThreads;
  // Notified with the lock still held. The waiting destructor can't go on until this thread lets
  // go of it, and so doesn't destroy the condition variable during the call.
  m_feedCv.notify_all();
}

// ---- getters --------------------------------------------------------------

int64_t Market::Now() const { return m_now.load(); }

Quote Market::GetQuote(int symbol) const {
  ReadLock g(*this);
  if (symbol < 0 || static_cast<size_t>(symbol) >= m_symbols.size()) return Quote{};
  RevealForStep(symbol);
  return Sym(symbol).quote;
}

// Returns the trades from index from up to those revealed so far, so a caller can pass the number
// it already has and get the new ones. An index at or past the end gives an empty list.
std::vector<Trade> Market::GetTrades(int symbol, size_t from, bool oddLot) const {
  ReadLock g(*this);
  std::vector<Trade> out;
  if (symbol < 0 || static_cast<size_t>(symbol) >= m_symbols.size()) return out;
  RevealForStep(symbol);
  SymbolState& st = Sym(symbol);
  // No step has reached this symbol yet, so it has no day to read from.
  if (!st.date) return out;
  const DayPath& p = PathOf(symbol, st.date);
  const TradeList& list = oddLot ? p.odd : p.trades;
  const size_t n = oddLot ? st.oddRevealed : st.revealed;
  for (size_t i = from; i < n; ++i) out.push_back(list[i]);
  return out;
}

std::vector<TrialMatch> Market::GetTrials(int symbol) const {
  ReadLock g(*this);
  std::vector<TrialMatch> out;
  if (symbol < 0 || static_cast<size_t>(symbol) >= m_symbols.size()) return out;
  RevealForStep(symbol);
  SymbolState& st = Sym(symbol);
  if (!st.date) return out;
  const DayPath& p = PathOf(symbol, st.date);
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  const TickRule& rule = RuleOf(symbol);
  // The bid and ask a tick either side and a volume growing with each step.
  int64_t volume = 0;
  for (size_t k = 0; k < st.trialRevealed && k < p.trials.size(); ++k) {
    TrialMatch m;
    m.timeMs = p.trials[k].first;
    m.price = p.trials[k].second;
    const int64_t units = s.ToUnits(m.price);
    m.bid = s.FromUnits(rule.StepDown(units));
    m.ask = s.FromUnits(rule.StepUp(units));
    // Added up again from the first step, which gives the totals RevealSymbol put in the quote.
    volume += TrialStepVolume(s, m.timeMs);
    m.volume = volume;
    out.push_back(m);
  }
  return out;
}

MarketState Market::GetState(const std::string& exchange) const {
  auto it = m_exchanges.find(exchange);  // the map is made once, in the constructor
  return it == m_exchanges.end() ? MarketState::Closed : it->second->state.load();
}

int Market::TradingDate(const std::string& exchange) const {
  auto it = m_exchanges.find(exchange);
  return it == m_exchanges.end() ? 0 : it->second->date.load();
}

// The figures are those of the whole day, even while the simulated time is still in the middle of
// it.
DayRecord Market::GetDay(int symbol, int date) {
  ReadLock g(*this);
  if (symbol < 0 || static_cast<size_t>(symbol) >= m_symbols.size()) return DayRecord{};
  return DayOf(symbol, date);
}

// The date and state come from the calendar and need no read lock; QuoteOn takes it for the rest.
Quote Market::QuoteAt(int symbol, int64_t ms) {
  if (symbol < 0 || static_cast<size_t>(symbol) >= m_universe->Symbols().size()) return Quote{};
  const std::string& exch = m_universe->Symbols()[static_cast<size_t>(symbol)].exchange;
  Quote q = QuoteOn(symbol, TradingDateAt(exch, ms), ms);
  q.state = StateAt(exch, ms);
  return q;
}

// Rebuilds a quote from the day's path without touching the live one, for any date and time. It
// leaves the state unset, which QuoteAt adds.
Quote Market::QuoteOn(int symbol, int date, int64_t ms) {
  Quote q;
  if (symbol < 0 || static_cast<size_t>(symbol) >= m_universe->Symbols().size()) return q;
  ReadLock g(*this);
  const DayRecord& d = DayOf(symbol, date);
  const DayPath& p = PathOf(symbol, date);
  q.symbol = symbol;
  q.date = date;
  q.reference = d.reference;
  q.limitUp = d.limitUp;
  q.limitDown = d.limitDown;
  const auto byTime = [](const Trade& t, int64_t v) { return t.timeMs <= v; };
  // The number of trades up to and including ms, found by halving, which relies on the trades
  // being in time order.
  const size_t revealed =
      static_cast<size_t>(std::partition_point(p.trades.begin(), p.trades.end(), [&](const Trade& t) { return byTime(t, ms); }) -
                          p.trades.begin());
  if (revealed) {
    q.last = p.trades[revealed - 1].price;
    q.timeMs = p.trades[revealed - 1].timeMs;
    q.open = q.high = q.low = p.trades.front().price;
    for (size_t i = 0; i < revealed; ++i) {
      q.high = std::max(q.high, p.trades[i].price);
      q.low = std::min(q.low, p.trades[i].price);
      q.volume += p.trades[i].volume;
    }
  } else {
    // Before the first trade the last pre-open step reached gives the trial price, as in the live
    // quote.
    for (const auto& t : p.trials)
      if (t.first <= ms) q.trial = t.second, q.timeMs = t.first;
  }
  UpdateBook(symbol, q, p, revealed);
  return q;
}

// For each stock, the first trade at each limit on that day, so at most two alerts. They come in
// the order of the symbols, not of time, and cover the whole day, whatever has been revealed.
std::vector<Alert> Market::LimitAlertsOn(int date) {
  std::vector<Alert> out;
  if (!m_universe->GetCalendar().IsTradingDay(date)) return out;
  // One hold for every stock: taken per stock, a running step would take
  // its turn between any two of them.
  ReadLock g(*this);
  ChainStocks(date);
  for (size_t i = 0; i < m_universe->Symbols().size(); ++i) {
    const Symbol& s = m_universe->Symbols()[i];
    if (s.type != SymbolType::Stock) continue;
    const DayRecord& d = DayOf(static_cast<int>(i), date);
    const bool up = d.limitUp && d.high >= d.limitUp, down = d.limitDown && d.low <= d.limitDown;
    if (!up && !down) continue;  // the day's figures tell without its trades
    const DayPath& p = PathOf(static_cast<int>(i), date);
    // A limit the day didn't touch counts as done from the start, so the loop can end as soon as
    // the others are found.
    bool doneUp = !up, doneDown = !down;
    int64_t volume = 0;
    for (const Trade& t : p.trades) {
      // Added before the test, so the alert's volume includes the trade that reached the limit.
      volume += t.volume;
      const bool atUp = !doneUp && t.price == d.limitUp, atDown = !doneDown && !atUp && t.price == d.limitDown;
      if (!atUp && !atDown) continue;
      (atUp ? doneUp : doneDown) = true;
      Alert a;
      a.code = atUp ? Alert::Code::LimitUp : Alert::Code::LimitDown;
      a.symbol = static_cast<int>(i);
      a.timeMs = t.timeMs;
      a.price = t.price;
      a.volume = volume;
      a.text = s.name + (atUp ? " 漲停" : " 跌停");
      a.reference = d.reference;
      a.limitUp = d.limitUp;
      a.limitDown = d.limitDown;
      a.tradeVolume = t.volume;
      out.push_back(a);
      if (doneUp && doneDown) break;
    }
  }
  return out;
}

// The whole day's list, including trades the steps haven't revealed yet; GetTrades is the one that
// stops at the current time.
std::vector<Trade> Market::GetDayTrades(int symbol, int date, bool oddLot) {
  ReadLock g(*this);
  if (symbol < 0 || static_cast<size_t>(symbol) >= m_symbols.size()) return {};
  const DayPath& p = PathOf(symbol, date);
  const TradeList& list = oddLot ? p.odd : p.trades;
  return {list.begin(), list.end()};
}

std::vector<Alert> Market::GetAlerts() const {
  ReadLock g(*this);
  return m_alerts;
}

std::vector<ServerMessage> Market::GetServerMessages() const {
  ReadLock g(*this);
  return m_messages;
}

// The list is a copy, but its pointers lead to the items held by m_news.
std::vector<const NewsItem*> Market::NewsSoFar() const {
  ReadLock g(*this);
  return m_newsSoFar;
}

}  // namespace sim
