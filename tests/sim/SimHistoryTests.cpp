// History bars agree with the trades they come from, past days and today,
// raw and adjusted for dividends.
#include <algorithm>
#include <tuple>
#include <vector>

#include "SimTestSupport.h"

using namespace simtest;

namespace {

sim::Bar Aggregate(const std::vector<sim::Trade>& ts) {
  sim::Bar b;
  if (ts.empty()) return b;
  b.open = b.high = b.low = ts.front().price;
  for (const sim::Trade& t : ts) {
    b.high = std::max(b.high, t.price);
    b.low = std::min(b.low, t.price);
    b.volume += t.volume;
  }
  b.close = ts.back().price;
  return b;
}

void ExpectSameOhlcv(const sim::Bar& a, const sim::Bar& b, const std::string& what) {
  EXPECT_EQ(a.open, b.open) << what;
  EXPECT_EQ(a.high, b.high) << what;
  EXPECT_EQ(a.low, b.low) << what;
  EXPECT_EQ(a.close, b.close) << what;
  EXPECT_EQ(a.volume, b.volume) << what;
}

}  // namespace

TEST(SimHistory, PastDailyAndMinuteBarsAgreeWithTheDaysTrades) {
  auto u = InstallUniverse();
  sim::Market m(u);
  m.GetClock().SetStepped(Tw(20260305, 100000));
  m.Step();
  for (const char* id : {"2330.TW", "TXF202603.TF", "TXO202603C23000.TF", "30000.TW", "0700.HK", "1101.TW"}) {
    const int sym = u->IndexOf(id);
    if (sym < 0) continue;  // made-up codes differ by seed
    const std::vector<sim::Bar> days = m.GetBars(sym, sim::BarPeriod::Daily, 20260201, 20260304, false);
    ASSERT_GT(days.size(), 10u) << id;
    for (const sim::Bar& d : days) {
      const std::vector<sim::Trade> ts = m.GetDayTrades(sym, d.date);
      ExpectSameOhlcv(d, Aggregate(ts), std::string(id) + " " + std::to_string(d.date));
      // Minute bars of the day add up to it; each bar holds the trades up to its end.
      const std::vector<sim::Bar> mins = m.GetBars(sym, sim::BarPeriod::Minute, d.date, d.date, false, 5);
      ASSERT_FALSE(mins.empty());
      sim::Bar sum = mins.front();
      for (const sim::Bar& b : mins) sum.high = std::max(sum.high, b.high), sum.low = std::min(sum.low, b.low);
      sum.close = mins.back().close;
      sum.volume = 0;
      for (const sim::Bar& b : mins) sum.volume += b.volume;
      ExpectSameOhlcv(sum, d, std::string(id) + " minutes of " + std::to_string(d.date));
      for (size_t i = 1; i < mins.size(); ++i) EXPECT_EQ(mins[i].time % 500, 0) << id;
    }
    // The day's reference is the previous close (no dividend in February).
    for (size_t i = 1; i < days.size(); ++i)
      EXPECT_EQ(m.GetDay(sym, days[i].date).reference, days[i - 1].close) << id << " " << days[i].date;
  }
}

TEST(SimHistory, TodaysBarHoldsOnlyTheTradesSoFar) {
  auto u = InstallUniverse();
  sim::Market m(u);
  const int sym = u->IndexOf("2330.TW");
  m.GetClock().SetStepped(Tw(20260305, 103000));
  m.Step();
  const std::vector<sim::Bar> days = m.GetBars(sym, sim::BarPeriod::Daily, 20260305, 20260310, false);
  ASSERT_EQ(days.size(), 1u) << "no bar for days to come";
  const sim::Quote q = m.GetQuote(sym);
  ExpectSameOhlcv(days[0], Aggregate(m.GetTrades(sym)), "today");
  EXPECT_EQ(days[0].close, q.last);
  EXPECT_EQ(days[0].volume, q.volume);
  EXPECT_LT(days[0].volume, m.GetDay(sym, 20260305).volume) << "the rest of the day is still to come";
  const std::vector<sim::Bar> mins = m.GetBars(sym, sim::BarPeriod::Minute, 20260305, 20260305, false);
  ASSERT_FALSE(mins.empty());
  EXPECT_LE(mins.back().time, 103000);
}

TEST(SimHistory, WeeksAndMonthsAreMadeOfTheirDays) {
  auto u = InstallUniverse();
  sim::Market m(u);
  const int sym = u->IndexOf("2330.TW");
  m.GetClock().SetStepped(Tw(20260410, 160000));
  const std::vector<sim::Bar> days = m.GetBars(sym, sim::BarPeriod::Daily, 20260101, 20260410, false);
  const std::vector<sim::Bar> months = m.GetBars(sym, sim::BarPeriod::Monthly, 20260101, 20260410, false);
  const std::vector<sim::Bar> weeks = m.GetBars(sym, sim::BarPeriod::Weekly, 20260101, 20260410, false);
  ASSERT_EQ(months.size(), 4u);
  for (const sim::Bar& mo : months) {
    std::vector<sim::Bar> in;
    for (const sim::Bar& d : days)
      if (d.date / 100 == mo.date / 100) in.push_back(d);
    ASSERT_FALSE(in.empty());
    EXPECT_EQ(mo.date, in.back().date) << "a bar carries its last trading date";
    EXPECT_EQ(mo.open, in.front().open);
    EXPECT_EQ(mo.close, in.back().close);
    int64_t vol = 0;
    for (const sim::Bar& d : in) vol += d.volume;
    EXPECT_EQ(mo.volume, vol);
  }
  for (const sim::Bar& w : weeks) EXPECT_EQ(sim::WeekdayOf(w.date) <= 5, true);
  EXPECT_EQ(weeks.front().date, 20260102) << "the base date's Friday ends the first week";
  EXPECT_EQ(weeks.back().date, 20260410);
}

TEST(SimHistory, AdjustedBarsScaleThePastAtEachExDividendDate) {
  auto u = InstallUniverse();
  sim::Market m(u);
  m.GetClock().SetStepped(Tw(20260930, 160000));
  // Find a stock that went ex-dividend this summer.
  int sym = -1, exDate = 0;
  for (const sim::Symbol& s : u->Symbols()) {
    if (s.type != sim::SymbolType::Stock || s.exchange != "TW" || sym >= 0) continue;
    for (const sim::Bar& d : m.GetBars(s.index, sim::BarPeriod::Daily, 20260701, 20260831, false))
      if (m.GetDay(s.index, d.date).dividend > 0) sym = s.index, exDate = d.date;
  }
  ASSERT_GE(sym, 0);
  const sim::DayRecord ex = m.GetDay(sym, exDate);
  const int prev = u->GetCalendar().PrevTradingDay(exDate);
  const sim::DayRecord before = m.GetDay(sym, prev);
  const sim::TickRule& rule = m.RuleOf(sym);
  const sim::Symbol& s = u->Symbols()[static_cast<size_t>(sym)];
  EXPECT_EQ(ex.reference, s.FromUnits(rule.RoundNearest(s.ToUnits(before.close - ex.dividend))))
      << "the reference drops by the dividend, onto the grid";
  const std::vector<sim::Bar> raw = m.GetBars(sym, sim::BarPeriod::Daily, prev, exDate, false);
  const std::vector<sim::Bar> adj = m.GetBars(sym, sim::BarPeriod::Daily, prev, exDate, true);
  ASSERT_EQ(raw.size(), 2u);
  ASSERT_EQ(adj.size(), 2u);
  EXPECT_EQ(adj[1].close, raw[1].close) << "from the ex-date on, nothing changes (no later ex-date)";
  EXPECT_LT(adj[0].close, raw[0].close);
  EXPECT_NEAR(adj[0].close, raw[0].close * ex.adjust, 1.0);
}

// Ten years of daily bars before the base date for stocks and indices, made
// backwards: the day before the base date closes at the symbol's reference,
// each day's reference is the close before it, holidays and weekends stay
// empty, and the same seed gives the same bars. Minute bars start at the base date.
TEST(SimHistory, TenYearsOfDailyBarsLeadUpToTheBaseDate) {
  auto u = InstallUniverse();
  sim::Market m(u);
  m.GetClock().SetStepped(Tw(20260305, 100000));
  m.Step();
  const int base = u->BaseDate();
  const int start = u->HistoryStart();
  EXPECT_EQ(start, base - 100000);
  const sim::Calendar& cal = u->GetCalendar();
  for (const char* id : {"2330.TW", "TSE.TW"}) {
    const int sym = u->IndexOf(id);
    ASSERT_GE(sym, 0) << id;
    const std::vector<sim::Bar> past = m.GetBars(sym, sim::BarPeriod::Daily, start, sim::AddDays(base, -1), false);
    ASSERT_GT(past.size(), 2300u) << id;
    EXPECT_LT(past.size(), 2700u) << id;
    EXPECT_GE(past.front().date, start);
    EXPECT_EQ(past.back().close, u->Symbols()[static_cast<size_t>(sym)].refPrice) << id;
    for (size_t i = 0; i < past.size(); ++i) {
      const sim::Bar& b = past[i];
      ASSERT_TRUE(cal.IsTradingDay(b.date)) << id << " " << b.date;
      ASSERT_TRUE(b.low <= std::min(b.open, b.close) && b.high >= std::max(b.open, b.close) && b.low > 0)
          << id << " " << b.date;
      if (i > 0) {
        ASSERT_EQ(m.GetDay(sym, b.date).reference, past[i - 1].close) << id << " " << b.date;
      }
    }
    // One run from the history's start holds the past and the days from the base date on.
    const std::vector<sim::Bar> all = m.GetBars(sym, sim::BarPeriod::Daily, start, 20260304, false);
    const std::vector<sim::Bar> since = m.GetBars(sym, sim::BarPeriod::Daily, base, 20260304, false);
    ASSERT_EQ(all.size(), past.size() + since.size());
    EXPECT_EQ(all[past.size()].date, since.front().date);
    EXPECT_EQ(all.back().close, since.back().close);
    EXPECT_TRUE(m.GetBars(sym, sim::BarPeriod::Minute, start, sim::AddDays(base, -1), false, 1).empty());

    sim::Market again(InstallUniverse());
    again.GetClock().SetStepped(Tw(20260305, 100000));
    const std::vector<sim::Bar> same = again.GetBars(sym, sim::BarPeriod::Daily, start, sim::AddDays(base, -1), false);
    ASSERT_EQ(same.size(), past.size());
    for (size_t i = 0; i < same.size(); i += 97) ExpectSameOhlcv(same[i], past[i], id);
  }
  // A holiday of the history's years is no trading day.
  EXPECT_FALSE(cal.IsTradingDay(20200501));
}

// The past is made back only as far as asked (the news asks a month of every
// stock): made a stretch at a time, in any order and through a symbol quoted
// at another, it is the past made at once.
TEST(SimHistory, ThePastMadeAStretchAtATimeIsThePastMadeAtOnce) {
  auto u = InstallUniverse();
  const int base = u->BaseDate(), start = u->HistoryStart();
  const int lastPast = sim::AddDays(base, -1);
  const sim::Calendar& cal = u->GetCalendar();
  const int month = cal.TradingDayOnOrAfter(sim::AddDays(base, -31)), year = sim::AddDays(base, -10000);
  auto bars = [&](sim::Market& m, const char* id, int from) {
    return m.GetBars(u->IndexOf(id), sim::BarPeriod::Daily, from, lastPast, false);
  };
  sim::Market whole(u), parts(u);
  for (sim::Market* m : {&whole, &parts}) m->GetClock().SetStepped(Tw(20260305, 100000));
  // In parts: the option id's month (its index's), the index's year, a stock's month, then all.
  EXPECT_EQ(parts.GetDay(u->IndexOf("TXO00.TF"), month).date, month);
  ASSERT_FALSE(bars(parts, "TSE.TW", year).empty());
  EXPECT_EQ(parts.GetDay(u->IndexOf("2330.TW"), month).date, month);
  for (const char* id : {"TXO00.TF", "2330.TW", "TSE.TW"}) {
    const std::vector<sim::Bar> a = bars(whole, id, start), b = bars(parts, id, start);
    ASSERT_GT(a.size(), 2300u) << id;
    ASSERT_EQ(a.size(), b.size()) << id;
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].date, b[i].date) << id;
      ExpectSameOhlcv(a[i], b[i], std::string(id) + " " + std::to_string(a[i].date));
    }
    for (int d : {month, year})
      EXPECT_EQ(whole.GetDay(u->IndexOf(id), cal.TradingDayOnOrAfter(d)).reference,
                parts.GetDay(u->IndexOf(id), cal.TradingDayOnOrAfter(d)).reference)
          << id << " " << d;
  }
}

// The news ask every stock's day of a date months on: the stocks' chains are
// then made on a few threads at once, and the days between keep only their
// closes until read. Each day read is the one made and read a day at a time
// (an index and a future too, whose chains also wait for their reads), and
// the limit alerts are the same.
TEST(SimHistory, ChainsMadeTogetherAndReadLaterAreThoseReadADayAtATime) {
  auto u = InstallUniverse();
  const sim::Calendar& cal = u->GetCalendar();
  const int base = cal.TradingDayOnOrAfter(u->BaseDate()), far = cal.TradingDayOnOrAfter(sim::AddDays(base, 335));
  std::vector<int> stocks, symbols;
  int index = -1, future = -1;
  for (size_t i = 0; i < u->Symbols().size(); ++i) {
    const sim::SymbolType t = u->Symbols()[i].type;
    if (t == sim::SymbolType::Stock) stocks.push_back(static_cast<int>(i));
    if (t == sim::SymbolType::Index && index < 0) index = static_cast<int>(i);
    if (t == sim::SymbolType::Future && future < 0 && !u->Symbols()[i].underlying.empty()) future = static_cast<int>(i);
  }
  ASSERT_GT(stocks.size(), 1000u) << "enough days to share out";
  ASSERT_GE(index, 0);
  ASSERT_GE(future, 0);
  symbols = stocks;
  symbols.push_back(index);
  symbols.push_back(future);
  sim::Market together(u), alone(u);
  const std::vector<sim::Alert> told = together.LimitAlertsOn(far);
  for (int d = base; d <= far; d = cal.NextTradingDay(d))
    for (int s : symbols) ASSERT_EQ(alone.GetDay(s, d).date, d);
  const auto fields = [](const sim::DayRecord& r) {
    return std::make_tuple(r.date, r.reference, r.limitUp, r.limitDown, r.open, r.high, r.low, r.close, r.volume,
                           r.trades, r.dividend, r.adjust);
  };
  int compared = 0;
  for (int d = base, n = 0; d <= far; d = cal.NextTradingDay(d), ++n) {
    if (n % 7 && d != far) continue;
    for (int s : symbols) ASSERT_EQ(fields(together.GetDay(s, d)), fields(alone.GetDay(s, d))) << s << " " << d;
    ++compared;
  }
  EXPECT_GT(compared, 30);
  // The alerts of that date and the next ones, which go on from those chains.
  size_t alerts = 0;
  for (int d = far, n = 0; n < 10; d = cal.NextTradingDay(d), ++n) {
    const std::vector<sim::Alert> a = d == far ? told : together.LimitAlertsOn(d), b = alone.LimitAlertsOn(d);
    ASSERT_EQ(a.size(), b.size()) << d;
    for (size_t i = 0; i < a.size(); ++i)
      EXPECT_EQ(std::make_tuple(a[i].symbol, a[i].timeMs, a[i].price, a[i].volume, a[i].code),
                std::make_tuple(b[i].symbol, b[i].timeMs, b[i].price, b[i].volume, b[i].code))
          << d;
    alerts += a.size();
  }
  EXPECT_GT(alerts, 0u) << "stocks at their limits";
}
