// Bars by period, made from the same day records and trades the live quotes
// come from, so they always agree.
#include <algorithm>
#include <cmath>

#include "MarketParts.h"

namespace sim {

namespace {

Bar Merge(Bar a, const Bar& b) {
  a.high = std::max(a.high, b.high);
  a.low = std::min(a.low, b.low);
  a.close = b.close;
  a.volume += b.volume;
  a.date = b.date;
  a.time = b.time;
  return a;
}

// Odd-lot shares resting at a level of the board book: below a lot, taken
// from the board level so the two books move together.
int64_t OddShares(const BookLevel& l, int level, int side) {
  return 1 + (l.volume * 7919 + level * 131 + side * 17) % 999;
}

int32_t Adj(int32_t p, double f) { return f == 1.0 ? p : static_cast<int32_t>(std::llround(p * f)); }

Bar Adjusted(Bar b, double f) {
  b.open = Adj(b.open, f);
  b.high = Adj(b.high, f);
  b.low = Adj(b.low, f);
  b.close = Adj(b.close, f);
  return b;
}

}  // namespace

int64_t Quote::Field(int n, int off) const {
  auto price = [](int32_t p) -> int64_t { return p ? p : kNoValue; };
  if (n >= 397 && n <= 416) {
    const int k = (n - 397) % 5, group = (n - 397) / 5;
    const BookLevel& l = group < 2 ? bid[k] : ask[k];
    if (!l.price) return kNoValue;
    return group % 2 == 0 ? l.price : l.volume;
  }
  // Levels 6-10 of the same book: 231+i bid price, 236+i bid size, 241+i
  // ask price, 246+i ask size.
  if (n >= 231 && n <= 250) {
    const int k = 5 + (n - 231) % 5, group = (n - 231) / 5;
    const BookLevel& l = group < 2 ? bid[k] : ask[k];
    if (!l.price) return kNoValue;
    return group % 2 == 0 ? l.price : l.volume;
  }
  // The odd-lot book, shares at the board book's prices: 827+i bid price,
  // 832+i bid shares, 837+i ask price, 842+i ask shares (levels 1-5).
  if (n >= 827 && n <= 846) {
    const int k = (n - 827) % 5, group = (n - 827) / 5;
    const BookLevel& l = group < 2 ? bid[k] : ask[k];
    if (!oddLots || !l.price) return kNoValue;
    return group % 2 == 0 ? l.price : OddShares(l, k, group < 2 ? 0 : 1);
  }
  switch (n) {
    case 855: case 856: case 858: case 859: {  // the odd-lot book's bid (855/858) or ask shares over five levels
      if (!oddLots) return kNoValue;
      const bool isBid = n == 855 || n == 858;
      int64_t sum = 0;
      bool any = false;
      for (int k = 0; k < 5; k++) {
        const BookLevel& l = isBid ? bid[k] : ask[k];
        if (l.price) sum += OddShares(l, k, isBid ? 0 : 1), any = true;
      }
      return any ? sum : kNoValue;
    }
    default: break;
  }
  switch (n) {
    case 106: case 107: case 259: case 260: {  // a side's size over five (106/107) or ten levels
      const BookLevel* side = n == 106 || n == 259 ? bid : ask;
      const int depth = n < 259 ? 5 : kBookDepth;
      int64_t sum = 0;
      for (int i = 0; i < depth; i++) sum += side[i].price ? side[i].volume : 0;
      return bid[0].price || ask[0].price ? sum : kNoValue;
    }
    case 251: case 252: {  // the price at which a side's ten-level size reaches its half
      const BookLevel* side = n == 251 ? bid : ask;
      int64_t total = 0, run = 0;
      for (int i = 0; i < kBookDepth; i++) total += side[i].price ? side[i].volume : 0;
      if (total <= 0) return kNoValue;
      for (int i = 0; i < kBookDepth; i++) {
        run += side[i].price ? side[i].volume : 0;
        if (side[i].price && 2 * run >= total) return side[i].price;
      }
      return kNoValue;
    }
    default: break;
  }
  const bool altQuote = altPeriod && state == MarketState::PreOpen;
  if (n >= 467 && n <= 480) {
    if (!altQuote || !trial) return kNoValue;
    switch (n) {
      case 467: return Field(47, off);
      case 468: return trial;
      case 469: return trialLastVolume;
      case 470: return trialVolume;
      case 479: return reference ? trial - reference : kNoValue;
      case 480: return reference ? (static_cast<int64_t>(trial) - reference) * 10000 / reference : kNoValue;
      default: return kNoValue;
    }
  }
  switch (n) {
    case 3: return date ? date : kNoValue;
    case 5: return altQuote ? kStateAltPeriod : SymbolStateCode(state);
    case 6:
    case 13: return price(reference);
    case 7: return price(open);
    case 8: return price(high);
    case 9: return price(low);
    case 10: return price(limitUp);
    case 11: return price(limitDown);
    case 12: return atLimit ? atLimit : kNoValue;
    case 47: {
      if (!timeMs) return kNoValue;
      const int hms = Clock::LocalTime(timeMs, off);
      return hms / 10000 * 3600 + hms / 100 % 100 * 60 + hms % 100;
    }
    case 48: return price(last);
    case 49: return price(bid[0].price);
    case 50: return price(ask[0].price);
    case 78: return last ? Change() : kNoValue;
    case 79: return last ? ChangeRatio() : kNoValue;
    case 101: return bid[0].price ? bid[0].volume : kNoValue;
    case 128: return kVolumeUnit;
    case 228: return price(oddLast);
    case 850: return oddLots ? price(reference) : kNoValue;
    case 851: return oddLots ? price(oddHigh) : kNoValue;
    case 852: return oddLots ? price(oddLow) : kNoValue;
    case 853: return oddLots ? price(limitUp) : kNoValue;
    case 854: return oddLots ? price(limitDown) : kNoValue;
    case 860: return oddLots && oddCount ? oddCount : kNoValue;
    case 861: return oddLast ? oddLastVolume : kNoValue;
    case 862: return oddLast ? static_cast<int64_t>(oddTurnover / 1000.0 + 0.5) : kNoValue;  // thousands
    case 863: return oddLast && reference ? oddLast - reference : kNoValue;
    case 864: return oddLast && reference ? (static_cast<int64_t>(oddLast) - reference) * 10000 / reference : kNoValue;
    case 867: return price(oddPrev);
    case 229: return oddLast ? oddVolume : kNoValue;  // the odd-lot day volume, shares
    case 102: return ask[0].price ? ask[0].volume : kNoValue;
    case 714: return static_cast<int>(phase);
  }
  return kNoValue;
}

std::vector<Bar> Market::GetBars(int symbol, BarPeriod period, int fromDate, int toDate, bool adjusted,
                                 int minutes) {
  std::vector<Bar> out;
  ReadLock g(*this);
  if (symbol < 0 || static_cast<size_t>(symbol) >= m_symbols.size() || minutes <= 0) return out;
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  const Exchange& e = ExchOf(symbol);
  // The time the quotes show: a step's, once it has begun (a getter of its
  // symbols sees them at that time).
  const int64_t now = m_step ? m_stepTime : m_clock.NowMs();
  const int live = TradingDateAt(s.exchange, now);
  if (toDate > live) toDate = live;
  const Calendar& cal = m_universe->GetCalendar();
  // Minute bars only from the base date: the days before it have no trades.
  const int start = period == BarPeriod::Minute ? m_universe->BaseDate() : m_universe->HistoryStart();
  int first = cal.TradingDayOnOrAfter(std::max(fromDate, start));
  if (first > toDate) return out;
  BuildChain(symbol, live);
  SymbolState& st = Sym(symbol);
  if (first < m_universe->BaseDate()) BuildPast(symbol, first);

  // Adjustment factors: every ex-date after a day, up to the live day, scales it.
  std::vector<std::pair<int, double>> factor;  // date -> factor, ascending dates
  {
    double f = 1.0;
    for (auto it = st.chain.rbegin(); it != st.chain.rend(); ++it) {
      if (it->date > live) continue;
      if (it->date < first) break;
      factor.push_back({it->date, f});
      f *= it->adjust;
    }
    // The days before the base date carry no dividends: the oldest factor holds.
    for (auto it = st.past.rbegin(); it != st.past.rend() && it->date >= first; ++it) factor.push_back({it->date, f});
    std::reverse(factor.begin(), factor.end());
  }

  // The trades of a date that count now: all of a past day, those revealed today.
  auto tradesOf = [&](int date) {
    const DayPath& p = PathOf(symbol, date);
    size_t n = p.trades.size();
    if (date == live) {
      n = 0;
      while (n < p.trades.size() && p.trades[n].timeMs <= now) ++n;
    }
    return std::vector<Trade>(p.trades.begin(), p.trades.begin() + static_cast<ptrdiff_t>(n));
  };

  if (period == BarPeriod::Minute) {
    const int64_t bucket = static_cast<int64_t>(minutes) * 60000;
    const int64_t offMs = static_cast<int64_t>(e.utcOffsetMinutes) * 60000;
    for (const auto& [date, f] : factor) {
      if (date > toDate) break;
      int64_t current = INT64_MIN;
      for (const Trade& t : tradesOf(date)) {
        // A bar carries the time it ends; a trade on a boundary closes the bar ending there.
        const int64_t local = t.timeMs + offMs;
        const int64_t end = (local + bucket - 1) / bucket * bucket;
        Bar b;
        b.date = date;
        b.time = Clock::LocalTime(end - offMs, e.utcOffsetMinutes);
        b.open = b.high = b.low = b.close = t.price;
        b.volume = t.volume;
        b = adjusted ? Adjusted(b, f) : b;
        if (end == current) out.back() = Merge(out.back(), b);
        else out.push_back(b), current = end;
      }
    }
    return out;
  }

  std::vector<Bar> days;
  for (const auto& [date, f] : factor) {
    if (date > toDate) break;
    Bar b;
    b.date = date;
    if (date == live) {
      const std::vector<Trade> ts = tradesOf(date);
      if (ts.empty()) continue;
      b.open = b.high = b.low = ts.front().price;
      for (const Trade& t : ts) {
        b.high = std::max(b.high, t.price);
        b.low = std::min(b.low, t.price);
        b.volume += t.volume;
      }
      b.close = ts.back().price;
    } else {
      const DayRecord& d = DayOf(symbol, date);
      if (!d.trades) continue;
      b.open = d.open, b.high = d.high, b.low = d.low, b.close = d.close, b.volume = d.volume;
    }
    days.push_back(adjusted ? Adjusted(b, f) : b);
  }
  if (period == BarPeriod::Daily) return days;
  auto key = [period](int date) -> int64_t {
    // Weeks start on Monday (1970-01-01 was a Thursday).
    return period == BarPeriod::Weekly ? (DaysFromDate(date) + 3) / 7 : date / 100;
  };
  for (const Bar& b : days) {
    if (!out.empty() && key(out.back().date) == key(b.date)) out.back() = Merge(out.back(), b);
    else out.push_back(b);
  }
  return out;
}

}  // namespace sim
