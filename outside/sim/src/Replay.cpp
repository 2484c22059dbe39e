// Recorded trades that replace the generated ones of a symbol's day.
#include <cstdio>
#include <cstring>
#include <sstream>

#include "SimText.h"
#include "MarketParts.h"

namespace sim {

bool Market::LoadReplay(const std::string& path, LoadProblems& problems) {
  std::string text;
  if (!detail::ReadFile(path, text)) {
    problems.push_back({path, 0, std::string("cannot read the file: ") + std::strerror(errno)});
    return false;
  }
  return LoadReplayText(text, path, problems);
}

// Works in two passes: the lines are first sorted into days by symbol and trading date, then each
// day is checked against its price limits and stored. A bad line is reported and skipped while the
// good ones are still used, so a false result means that problems were added, not that nothing was
// loaded.
bool Market::LoadReplayText(const std::string& text, const std::string& name, LoadProblems& problems) {
  ReadLock g(*this);
  std::map<std::pair<int, int>, std::vector<Trade>> read;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  const size_t before = problems.size();
  auto bad = [&](const std::string& why) { problems.push_back({name, lineNo, why}); };
  while (std::getline(in, line)) {
    // Counted before any line is skipped, so that reported numbers match the file, comments and
    // blank lines included.
    ++lineNo;
    // With Windows line ends the last field would otherwise keep the '\r', and "odd\r" would not
    // match "odd".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> f = detail::SplitList(line, ' ');
    if (f.empty()) continue;
    if (f.size() < 5 || f.size() > 7) {
      bad("expected: date time symbol price volume [side] [odd]");
      continue;
    }
    int64_t date, hms, ms = 0, vol, units;
    std::string timeText = f[1];
    const size_t dot = timeText.find('.');
    if (dot != std::string::npos) {
      // The fraction must have exactly three digits: "090000.050" gives 50 ms, while "090000.5" is
      // refused rather than read as 5 ms.
      if (!detail::ParseInt(timeText.substr(dot + 1).c_str(), ms) || ms < 0 || ms > 999 ||
          timeText.size() - dot - 1 != 3) {
        bad("bad milliseconds");
        continue;
      }
      timeText.erase(dot);
    }
    // The time needs its leading zero to reach six characters. 133000 splits into 0 seconds, 1330
    // % 100 = 30 minutes and 13 hours.
    if (!detail::ParseInt(f[0].c_str(), date) || !IsValidDate(static_cast<int>(date)) ||
        !detail::ParseInt(timeText.c_str(), hms) || timeText.size() != 6 || hms % 100 > 59 || hms / 100 % 100 > 59 ||
        hms / 10000 > 23) {
      bad("bad date or time");
      continue;
    }
    const int sym = m_universe->IndexOf(f[2]);
    if (sym < 0) {
      bad("unknown symbol " + f[2]);
      continue;
    }
    const Symbol& s = m_universe->Symbols()[static_cast<size_t>(sym)];
    // The price must be a whole multiple of the symbol's scale as well as on its tick grid before
    // FromUnits turns it into a price.
    if (!detail::ParseUnits(f[3].c_str(), units) || units % s.Scale() != 0 || !RuleOf(sym).OnGrid(units)) {
      bad("price " + f[3] + " is off the tick grid of " + s.id);
      continue;
    }
    if (!detail::ParseInt(f[4].c_str(), vol) || vol <= 0) {
      bad("bad volume");
      continue;
    }
    Trade t;
    t.price = s.FromUnits(units);
    t.volume = vol;
    t.side = ' ';
    if (f.size() >= 6) {
      // "-" holds the place of an unknown side and leaves it blank, so that "odd" can still follow
      // as the seventh field.
      if (f[5] == "B" || f[5] == "S") t.side = f[5][0];
      else if (f[5] == "odd") t.oddLot = true;
      else if (f[5] != "-") {
        bad("bad side " + f[5]);
        continue;
      }
    }
    if (f.size() == 7) {
      if (f[6] != "odd") {
        bad("unexpected " + f[6]);
        continue;
      }
      t.oddLot = true;
    }
    const Exchange& e = ExchOf(sym);
    t.timeMs = Clock::LocalToMs(static_cast<int>(date), static_cast<int>(hms), e.utcOffsetMinutes) + ms;
    const int tradingDate = TradingDateAt(e.code, t.timeMs);
    bool inSession = false;
    // An odd-lot trade fits only an odd-lot session, any other trade only a regular or night one;
    // pre-open fits neither. Both ends of a session count as inside.
    for (const SessionSpan& sp : Sessions(e.code, tradingDate)) {
      const bool trading = sp.kind == SessionKind::Regular || sp.kind == SessionKind::Night;
      if ((t.oddLot ? sp.kind == SessionKind::OddLot : trading) && t.timeMs >= sp.startMs && t.timeMs <= sp.endMs)
        inSession = true;
    }
    if (!inSession) {
      bad("trade outside a " + std::string(t.oddLot ? "odd-lot" : "trading") + " session");
      continue;
    }
    // The key holds the trading date found from the time, not the date written in the line.
    std::vector<Trade>& list = read[{sym, tradingDate}];
    // Trades with equal times are accepted and keep their file order.
    if (!list.empty() && list.back().timeMs > t.timeMs) {
      bad("trades of a symbol must be in time order");
      continue;
    }
    list.push_back(t);
  }
  // Limits depend on the previous day, so they are checked once the days
  // before are known; a day with a trade beyond its limits is dropped.
  for (auto& [key, trades] : read) {
    const int sym = key.first;
    SymbolState& st = Sym(sym);
    // What was kept for the symbol is cleared so that DayOf works afresh. The map is ordered by
    // symbol, then date, so earlier days of this file are already in m_replay by then.
    st.chain.clear();
    st.paths.clear();
    st.date = 0;
    st.live = nullptr;
    const DayRecord d = DayOf(sym, key.second);
    bool ok = d.date != 0;
    // A zero limitUp means the day has no limits; otherwise both limits are themselves allowed
    // prices.
    for (const Trade& t : trades)
      ok = ok && (!d.limitUp || (t.price <= d.limitUp && t.price >= d.limitDown));
    if (!ok) {
      problems.push_back({name, 0,
                          m_universe->Symbols()[static_cast<size_t>(sym)].id + " " + std::to_string(key.second) +
                              ": not a trading date, or a trade beyond the price limits"});
      continue;
    }
    m_replay[key] = trades;
    // DayOf has just worked on this symbol before the day's trades were stored, so its state is
    // cleared once more.
    st.chain.clear();
    st.paths.clear();
    st.date = 0;
    st.live = nullptr;
  }
  return problems.size() == before;
}

std::string Market::RecordDay(int symbol, int date) {
  ReadLock g(*this);
  std::string out;
  if (symbol < 0 || static_cast<size_t>(symbol) >= m_symbols.size()) return out;
  const Symbol& s = m_universe->Symbols()[static_cast<size_t>(symbol)];
  const Exchange& e = ExchOf(symbol);
  const DayPath& p = PathOf(symbol, date);
  for (const TradeList* list : {&p.trades, &p.odd})
    for (const Trade& t : *list) {
      char head[64];
      // The date and time come from the trade in the exchange's local time, not from the date
      // asked for. Adding 1000 before the second remainder keeps the milliseconds positive: -1
      // gives 999.
      std::snprintf(head, sizeof head, "%08d %06d.%03d ", Clock::LocalDate(t.timeMs, e.utcOffsetMinutes),
                    Clock::LocalTime(t.timeMs, e.utcOffsetMinutes),
                    static_cast<int>(((t.timeMs % 1000) + 1000) % 1000));
      out += head + s.id + " " + detail::FormatUnits(s.ToUnits(t.price), s.decimals) + " " +
             std::to_string(t.volume) + " " + (t.oddLot ? std::string("odd") : std::string(1, t.side == ' ' ? '-' : t.side)) +
             "\n";
    }
  return out;
}

}  // namespace sim
