// Market statistics over the stocks of an exchange.
#include "sim/Stats.h"

#include <algorithm>

#include "sim/Market.h"

namespace sim {
namespace {

bool InScope(const Symbol& s, const std::string& exchange, StatScope scope) {
  if (s.type != SymbolType::Stock || s.exchange != exchange || s.liquidity == 0) return false;
  switch (scope) {
    case StatScope::All: return true;
    case StatScope::Listed: return s.subExchange == 'T';
    case StatScope::Otc: return s.subExchange == 'O';
  }
  return false;
}

void Count(Breadth& b, int32_t last, const Quote& q) {
  if (!last) {
    ++b.untraded;
    return;
  }
  ++b.traded;
  if (q.limitUp && last >= q.limitUp) ++b.limitUp;
  if (q.limitDown && last <= q.limitDown) ++b.limitDown;
  if (last > q.reference) ++b.up;
  else if (last < q.reference) ++b.down;
  else ++b.unchanged;
}

}  // namespace

MarketStats StatsNow(Market& m, const std::string& exchange, StatScope scope) {
  MarketStats st;
  if (!m.TradingDate(exchange)) return st;
  const auto& syms = m.GetUniverse().Symbols();
  for (const Symbol& s : syms) {
    if (!InScope(s, exchange, scope)) continue;
    const Quote q = m.GetQuote(s.index);
    Count(st.breadth, q.last, q);
    st.bidVolume += q.sellVolume;
    st.askVolume += q.buyVolume;
    st.turnover += q.turnover;
    for (const Trade& t : m.GetTrades(s.index)) {
      if (t.side == 'S') ++st.bidTrades;
      if (t.side == 'B') ++st.askTrades;
    }
    for (int i = 0; i < 5; ++i) {
      st.bookBid += q.bid[i].volume;
      st.bookAsk += q.ask[i].volume;
    }
    st.bestBid += q.bid[0].volume;
    st.bestAsk += q.ask[0].volume;
  }
  return st;
}

std::vector<BreadthAt> BreadthByMinute(Market& m, const std::string& exchange, StatScope scope) {
  std::vector<BreadthAt> out;
  const int date = m.TradingDate(exchange);
  const Exchange* ex = m.GetUniverse().FindExchange(exchange);
  if (!date || !ex) return out;
  const int64_t now = m.Now(), off = int64_t(ex->utcOffsetMinutes) * 60000;
  std::vector<int64_t> ends;  // minute ends (UTC ms) so far
  for (const SessionSpan& sp : m.Sessions(exchange, date)) {
    if (sp.kind != SessionKind::Regular) continue;
    for (int64_t t = sp.startMs + 60000; t <= sp.endMs && t <= now; t += 60000) ends.push_back(t);
  }
  if (ends.empty()) return out;
  out.resize(ends.size());
  for (size_t i = 0; i < ends.size(); ++i) out[i].seconds = static_cast<int>(((ends[i] + off) / 1000) % 86400);
  for (const Symbol& s : m.GetUniverse().Symbols()) {
    if (!InScope(s, exchange, scope)) continue;
    const Quote q = m.GetQuote(s.index);
    const std::vector<Trade> trades = m.GetTrades(s.index);
    size_t j = 0;
    int32_t last = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
      for (; j < trades.size() && trades[j].timeMs <= ends[i]; ++j) last = trades[j].price;
      Count(out[i].breadth, last, q);
    }
  }
  return out;
}

}  // namespace sim
