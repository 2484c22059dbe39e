// Market statistics over the stocks of an exchange.
#include "sim/Stats.h"

#include <algorithm>

#include "sim/Market.h"

namespace sim {
namespace {

// Stocks with liquidity 0 are left out of the statistics, even out of the untraded count.
bool InScope(const Symbol& s, const std::string& exchange, StatScope scope) {
  if (s.type != SymbolType::Stock || s.exchange != exchange || s.liquidity == 0) return false;
  switch (scope) {
    case StatScope::All: return true;
    case StatScope::Listed: return s.subExchange == 'T';
    case StatScope::Otc: return s.subExchange == 'O';
  }
  return false;
}

// The price comes apart from the quote because BreadthByMinute passes earlier prices of the day; 0
// means no trade yet. Up, down and unchanged add up to traded, while the limit counts come on top:
// with reference 100 and limit 110, a last of 110 raises traded, limitUp and up.
void Count(Breadth& b, int32_t last, const Quote& q) {
  if (!last) {
    ++b.untraded;
    return;
  }
  ++b.traded;
  // A limit of 0 means there is none; without the first test a stock with no upper limit would
  // count as limit up at any price.
  if (q.limitUp && last >= q.limitUp) ++b.limitUp;
  if (q.limitDown && last <= q.limitDown) ++b.limitDown;
  if (last > q.reference) ++b.up;
  else if (last < q.reference) ++b.down;
  else ++b.unchanged;
}

}  // namespace

MarketStats StatsNow(Market& m, const std::string& exchange, StatScope scope) {
  MarketStats st;
  // Without a trading date the result is all zeros.
  if (!m.TradingDate(exchange)) return st;
  const auto& syms = m.GetUniverse().Symbols();
  for (const Symbol& s : syms) {
    if (!InScope(s, exchange, scope)) continue;
    const Quote q = m.GetQuote(s.index);
    Count(st.breadth, q.last, q);
    // The sides cross over: sell volume goes to the bid total and buy volume to the ask total, and
    // the trade counts below pair up the same way.
    st.bidVolume += q.sellVolume;
    st.askVolume += q.buyVolume;
    st.turnover += q.turnover;
    // Counted as the trades are revealed: a statistics list is asked on every index trade.
    st.bidTrades += q.sellTrades;
    st.askTrades += q.buyTrades;
    for (int i = 0; i < 5; ++i) {
      st.bookBid += q.bid[i].volume;
      st.bookAsk += q.ask[i].volume;
    }
    st.bestBid += q.bid[0].volume;
    st.bestAsk += q.ask[0].volume;
  }
  return st;
}

// The regular sessions' minute ends so far (UTC ms).
static std::vector<int64_t> MinuteEnds(Market& m, const std::string& exchange, int date) {
  std::vector<int64_t> ends;
  const int64_t now = m.Now();
  for (const SessionSpan& sp : m.Sessions(exchange, date)) {
    if (sp.kind != SessionKind::Regular) continue;
    // Only minutes that have ended are listed. For a session from 09:00, the ends at 09:02:30 are
    // 09:01 and 09:02; the running minute joins at 09:03.
    for (int64_t t = sp.startMs + 60000; t <= sp.endMs && t <= now; t += 60000) ends.push_back(t);
  }
  return ends;
}

namespace {
// The minutes of the exchange's day so far, each with its end in seconds; empty without a day.
std::vector<OrderFlowAt> FlowMinutes(Market& m, const std::string& exchange, std::vector<int64_t>& ends) {
  std::vector<OrderFlowAt> out;
  const int date = m.TradingDate(exchange);
  const Exchange* ex = m.GetUniverse().FindExchange(exchange);
  if (!date || !ex) return out;
  // The result gets one entry per element of ends, in the same order; AddFlow uses one index for
  // both.
  ends = MinuteEnds(m, exchange, date);
  const int64_t off = int64_t(ex->utcOffsetMinutes) * 60000;
  out.resize(ends.size());
  // The offset is added before the day is cut off, so the seconds are local: 01:01 UTC at 480
  // minutes is 09:01, or 32460.
  for (size_t i = 0; i < ends.size(); ++i) out[i].seconds = static_cast<int>(((ends[i] + off) / 1000) % 86400);
  return out;
}

// Adds one symbol's trades to their minutes in a single pass over trades and ends, which needs
// both in ascending time. A trade exactly on a minute's end belongs to that minute, and one
// between two sessions falls into the first minute of the later one.
void AddFlow(Market& m, const Symbol& s, const std::vector<int64_t>& ends, std::vector<OrderFlowAt>& out) {
  const Quote q = m.GetQuote(s.index);
  size_t i = 0;
  for (const Trade& t : m.GetTrades(s.index)) {
    if (t.oddLot) continue;
    while (i < ends.size() && t.timeMs > ends[i]) ++i;
    // Trades after the last finished minute are left for a later call.
    if (i == ends.size()) break;
    OrderFlowAt& o = out[i];
    ++o.trades;
    o.lots += t.volume;
    // A trade with neither side counts in trades and lots only.
    if (t.side == 'B') {
      ++o.buyOrders;
      o.buyLots += t.volume;
      if (q.limitUp && t.price >= q.limitUp) ++o.buyOrdersAtLimit, o.buyLotsAtLimit += t.volume;
    } else if (t.side == 'S') {
      ++o.sellOrders;
      o.sellLots += t.volume;
      if (q.limitDown && t.price <= q.limitDown) ++o.sellOrdersAtLimit, o.sellLotsAtLimit += t.volume;
    }
  }
}

// Turns per-minute figures into running totals: 3, 2, 4 become 3, 5, 9. It must go forward, as
// each entry adds a predecessor already summed, and run once per result. A new counter in AddFlow
// needs its line here too.
void SumUp(std::vector<OrderFlowAt>& out) {
  for (size_t i = 1; i < out.size(); ++i) {
    OrderFlowAt& o = out[i];
    const OrderFlowAt& p = out[i - 1];
    o.buyOrders += p.buyOrders, o.sellOrders += p.sellOrders, o.buyLots += p.buyLots, o.sellLots += p.sellLots;
    o.trades += p.trades, o.lots += p.lots;
    o.buyOrdersAtLimit += p.buyOrdersAtLimit, o.sellOrdersAtLimit += p.sellOrdersAtLimit;
    o.buyLotsAtLimit += p.buyLotsAtLimit, o.sellLotsAtLimit += p.sellLotsAtLimit;
  }
}
}  // namespace

std::vector<OrderFlowAt> OrderFlowByMinute(Market& m, const std::string& exchange, StatScope scope) {
  std::vector<int64_t> ends;
  std::vector<OrderFlowAt> out = FlowMinutes(m, exchange, ends);
  if (out.empty()) return out;
  // Per minute first, summed up afterwards.
  for (const Symbol& s : m.GetUniverse().Symbols())
    if (InScope(s, exchange, scope)) AddFlow(m, s, ends, out);
  // Only after the last symbol: summing inside the loop would add earlier symbols' totals again.
  SumUp(out);
  return out;
}

// Applies no scope test, so a symbol that is not a stock is accepted as well.
std::vector<OrderFlowAt> SymbolOrderFlowByMinute(Market& m, const Symbol& s) {
  std::vector<int64_t> ends;
  std::vector<OrderFlowAt> out = FlowMinutes(m, s.exchange, ends);
  if (out.empty()) return out;
  AddFlow(m, s, ends, out);
  SumUp(out);
  return out;
}

// Gives the state at each minute's end, not a flow, so nothing is summed up. Earlier minutes are
// judged by the reference and limits of the present quote.
std::vector<BreadthAt> BreadthByMinute(Market& m, const std::string& exchange, StatScope scope) {
  std::vector<BreadthAt> out;
  const int date = m.TradingDate(exchange);
  const Exchange* ex = m.GetUniverse().FindExchange(exchange);
  if (!date || !ex) return out;
  const int64_t off = int64_t(ex->utcOffsetMinutes) * 60000;
  const std::vector<int64_t> ends = MinuteEnds(m, exchange, date);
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
      // The last price carries over minutes without a trade. With reference 100 and trades at 100
      // in the first minute and 102 in the third, the stock is unchanged, unchanged, then up.
      for (; j < trades.size() && trades[j].timeMs <= ends[i]; ++j) last = trades[j].price;
      Count(out[i].breadth, last, q);
    }
  }
  return out;
}

}  // namespace sim

namespace sim {
namespace {
// Orders a trade leaves: one to three, fixed by its place in the day.
int OrdersAt(size_t i) { return 1 + static_cast<int>(i % 3); }
}  // namespace

std::vector<SingleOrder> SingleOrdersOf(const std::vector<Trade>& trades) {
  std::vector<SingleOrder> out;
  for (size_t i = 0; i < trades.size(); ++i)
    for (int k = 0, n = OrdersAt(i); k < n; ++k) {
      SingleOrder o;
      o.timeMs = trades[i].timeMs;
      o.price = trades[i].price;
      // Sizes rise to the trade's full volume and are not shares of it: the third trade leaves
      // three orders, so a volume of 10 gives 3, 6 and 10. The minimum of 1 covers small trades,
      // where the division gives 0.
      o.volume = std::max<int64_t>(1, trades[i].volume * (k + 1) / n);
      o.sequence = static_cast<int32_t>(out.size());
      out.push_back(o);
    }
  return out;
}

// Gives the size of SingleOrdersOf's result without the trades; both rely on OrdersAt. Five trades
// make 1 + 2 + 3 + 1 + 2 = 9.
size_t SingleOrderCount(size_t nTrades) {
  size_t n = 0;
  for (size_t i = 0; i < nTrades; ++i) n += static_cast<size_t>(OrdersAt(i));
  return n;
}

}  // namespace sim
