// The statistics lists, over the stocks of the key's exchange (sim/Stats.h).
//
// On the exchange's statistics symbol (one that never trades, "TSEADV.TW"),
// one entry each, the market now (47 the time in seconds):
//   11  48 the benchmark index's last, 51 the stocks' turnover so far in millions
//   12  54 lots traded at the bid, 55 at the ask
//   13  14 trades at the bid, 15 at the ask
//   14, 15, 16  breadth of all, the listed and the OTC stocks: 72 up,
//       73 at limit up, 74 down, 75 at limit down, 76 unchanged
//   17  56 bid sizes over the five best levels, 57 ask sizes
//   18  61 sizes at the best bid, 62 at the best ask
//   23  165 stocks traded so far, 166 not traded yet
// On an index of the exchange, one entry per minute of the regular sessions
// so far (47 the minute's end):
//   19, 20  breadth of the listed and the OTC stocks (72-76)
//   26  165, 166 as in list 23
//   2   all stocks: 40 up or unchanged, 42 down or unchanged, 97 unchanged
//   8   breadth of all the stocks (72-75)
//   6, 7  breadth of the listed resp. the OTC stocks, five ways: 6 in 56 up,
//       57 down, 58 unchanged, 59 at limit up, 60 at limit down; 7 in 61 up,
//       62 down, 63 at limit up, 64 at limit down, 65 unchanged
//   33-37  the order flow so far (sim::OrderFlowByMinute): 40 buy orders,
//       41 sell orders, 42 lots bought, 43 lots sold, 97 trades, 98 lots
//       traded, 351-354 the parts of 40-43 at the limit prices; 33 all
//       stocks, 35 the listed, 34 the OTC; 36 and 37 (parts an index leaves
//       out) hold 0 at the same minutes
// and one entry, the listed stocks now (47 the time):
//   4   54 lots traded at the bid, 55 at the ask
// and one entry, the listed stocks now (an index's figures in market mode 2):
//   44  14 lots traded at the ask, 15 at the bid
//   45  56 up, 59 at limit up, 57 down, 60 at limit down, 58 unchanged
// List 63 (bid/ask by minute) has no source: the market keeps no past books.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>

#include "TickInternal.h"
#include "sim/Market.h"
#include "sim/Stats.h"
#include "zephStock.h"

namespace {

int32_t Clamp(double v) { return static_cast<int32_t>(std::clamp(std::llround(v), -2147483647ll, 2147483647ll)); }

void LogOnce(const std::string& what) {
  static std::mutex m;
  static std::set<std::string> logged;
  std::lock_guard<std::mutex> g(m);
  if (logged.insert(what).second) std::fprintf(stderr, "zephStock: %s\n", what.c_str());
}

void Breadth(zstock::TickList& l, int32_t time, const sim::Breadth& b) {
  l.fields = {47, 72, 73, 74, 75, 76};
  l.data.insert(l.data.end(), {time, b.up, b.limitUp, b.down, b.limitDown, b.unchanged});
}

void Traded(zstock::TickList& l, int32_t time, const sim::Breadth& b) {
  l.fields = {47, 165, 166};
  l.data.insert(l.data.end(), {time, b.traded, b.untraded});
}

bool IsSnapshotList(int list) { return (list >= 11 && list <= 18) || list == 23; }
bool IsOrderFlowList(int list) { return list >= 33 && list <= 37; }
bool IsDayList(int list) { return IsOrderFlowList(list) || list == 2 || list == 6 || list == 7 || list == 8 || list == 19 || list == 20 || list == 26; }
bool IsIndexNowList(int list) { return list == 4 || list == 44 || list == 45; }

}  // namespace

namespace zstock {

int32_t MarketOrderFigure(sim::Market& m, const sim::Symbol& index, int field) {
  static const int kFields[9] = {40, 41, 117, 42, 43, 118, 97, 98, 119};
  const int* at = std::find(std::begin(kFields), std::end(kFields), field);
  if (at == std::end(kFields) || !m.TradingDate(index.exchange)) return kStockNoValue;
  // The index's own trades and lots so far, grown to a market's sizes (each
  // index trade as 2,000 orders, each of its lots as 100 lots: about five
  // lots an order), split between buys and sells by how far the index stands
  // from its reference (a rising market buys more).
  const sim::Quote q = m.GetQuote(index.index);
  const double trades = 2000.0 * q.tradeCount, lots = 100.0 * static_cast<double>(q.volume);
  const double move = q.reference > 0 && q.last > 0 ? double(q.last - q.reference) / q.reference : 0;
  const double buys = 0.5 + std::clamp(move * 10, -0.2, 0.2);
  const double orders[3] = {std::round(trades * buys), trades - std::round(trades * buys), trades};
  const double sides[3] = {std::round(lots * buys), lots - std::round(lots * buys), lots};
  const int k = static_cast<int>(at - kFields), side = k / 3;
  if (k % 3 == 0) return Clamp(orders[side]);
  if (k % 3 == 1) return Clamp(sides[side]);
  return orders[side] > 0 ? Clamp(sides[side] * 100 / orders[side]) : 0;
}

}  // namespace zstock

BOOL CStockKey::UpdateStatTick(int list) {
  using namespace zstock;
  if (!IsSnapshotList(list) && !IsDayList(list) && !IsIndexNowList(list) && list != 63) return -1;
  // List 2 of a future or option is its own order flow (TickLists.cpp).
  if (list == 2 && m_symbol && (m_symbol->type == sim::SymbolType::Future || m_symbol->type == sim::SymbolType::Option)) return -1;
  if (!m_symbol || !m_market) return FALSE;
  if (list == 63) {
    LogOnce("tick list 63 has no data in this market (no past books)");
    return FALSE;
  }
  const bool statSymbol = m_symbol->liquidity == 0 && m_symbol->type == sim::SymbolType::Other;
  const bool indexList = IsDayList(list) || IsIndexNowList(list);
  if (IsSnapshotList(list) != statSymbol || (indexList && m_symbol->type != sim::SymbolType::Index)) {
    LogOnce("tick list " + std::to_string(list) + " has no data for " + m_symbol->id);
    return FALSE;
  }
  sim::Market& m = *m_market;
  const std::string& ex = m_symbol->exchange;
  const sim::Exchange* e = m.GetUniverse().FindExchange(ex);
  const int64_t off = e ? e->utcOffsetMinutes : 480;
  TickList l;
  if (IsOrderFlowList(list)) {
    const sim::StatScope scope = list == 35 ? sim::StatScope::Listed : list == 34 ? sim::StatScope::Otc : sim::StatScope::All;
    const bool none = list >= 36;
    l.fields = {47, 40, 41, 42, 43, 97, 98, 351, 352, 353, 354};
    // Figured once per market time: every list of a paint reads the same flow.
    if (!m_extra) m_extra = std::make_shared<KeyExtra>();
    auto& flow = m_extra->flow[static_cast<int>(scope)];
    if (flow.first != m.Now() || flow.second.empty()) flow = {m.Now(), sim::OrderFlowByMinute(m, ex, scope)};
    for (const sim::OrderFlowAt& o : flow.second) {
      auto v = [none](int64_t x) { return none ? 0 : Clamp(double(x)); };
      l.data.insert(l.data.end(), {o.seconds, v(o.buyOrders), v(o.sellOrders), v(o.buyLots), v(o.sellLots), v(o.trades),
                                   v(o.lots), v(o.buyOrdersAtLimit), v(o.sellOrdersAtLimit), v(o.buyLotsAtLimit),
                                   v(o.sellLotsAtLimit)});
    }
  } else if (IsDayList(list)) {
    const sim::StatScope scope = list == 19 || list == 6   ? sim::StatScope::Listed
                                 : list == 20 || list == 7 ? sim::StatScope::Otc
                                                           : sim::StatScope::All;
    for (const sim::BreadthAt& b : sim::BreadthByMinute(m, ex, scope)) {
      const sim::Breadth& x = b.breadth;
      if (list == 6) {
        l.fields = {47, 56, 57, 58, 59, 60};
        l.data.insert(l.data.end(), {b.seconds, x.up, x.down, x.unchanged, x.limitUp, x.limitDown});
      } else if (list == 7) {
        l.fields = {47, 61, 62, 63, 64, 65};
        l.data.insert(l.data.end(), {b.seconds, x.up, x.down, x.limitUp, x.limitDown, x.unchanged});
      } else if (list == 26) {
        Traded(l, b.seconds, x);
      } else if (list == 2) {
        l.fields = {47, 40, 42, 97};
        l.data.insert(l.data.end(), {b.seconds, x.up + x.unchanged, x.down + x.unchanged, x.unchanged});
      } else {
        Breadth(l, b.seconds, x);
      }
    }
  } else if (IsIndexNowList(list)) {
    if (m.TradingDate(ex)) {
      const sim::MarketStats st = sim::StatsNow(m, ex, sim::StatScope::Listed);
      if (list == 4) {
        const int32_t now = static_cast<int32_t>(((m.Now() + off * 60000) / 1000) % 86400);
        l.fields = {47, 54, 55};
        l.data = {now, Clamp(double(st.bidVolume)), Clamp(double(st.askVolume))};
      } else if (list == 44) {
        l.fields = {14, 15};
        l.data = {Clamp(double(st.askVolume)), Clamp(double(st.bidVolume))};
      } else {
        const sim::Breadth& b = st.breadth;
        l.fields = {56, 59, 57, 60, 58};
        l.data = {b.up, b.limitUp, b.down, b.limitDown, b.unchanged};
      }
    }
  } else if (m.TradingDate(ex)) {
    const int32_t now = static_cast<int32_t>(((m.Now() + off * 60000) / 1000) % 86400);
    const sim::StatScope scope = list == 15 ? sim::StatScope::Listed : list == 16 ? sim::StatScope::Otc : sim::StatScope::All;
    const sim::MarketStats st = sim::StatsNow(m, ex, scope);
    switch (list) {
      case 11: {
        const int bench = m.GetUniverse().IndexOf(m_symbol->benchmark);
        const int32_t index = bench >= 0 ? m.GetQuote(bench).last : 0;
        l.fields = {47, 48, 51};
        l.data = {now, index ? index : kStockNoValue, Clamp(st.turnover / 1e6)};
        break;
      }
      case 12: l.fields = {47, 54, 55}; l.data = {now, Clamp(double(st.bidVolume)), Clamp(double(st.askVolume))}; break;
      case 13: l.fields = {47, 14, 15}; l.data = {now, Clamp(double(st.bidTrades)), Clamp(double(st.askTrades))}; break;
      case 17: l.fields = {47, 56, 57}; l.data = {now, Clamp(double(st.bookBid)), Clamp(double(st.bookAsk))}; break;
      case 18: l.fields = {47, 61, 62}; l.data = {now, Clamp(double(st.bestBid)), Clamp(double(st.bestAsk))}; break;
      case 23: Traded(l, now, st.breadth); break;
      default: Breadth(l, now, st.breadth); break;  // 14, 15, 16
    }
  }
  if (!m_extra) m_extra = std::make_shared<KeyExtra>();
  TickList& mine = m_extra->lists[list];
  m_tickUpdated[list] = mine.data != l.data;
  mine = std::move(l);
  m_tickCount[list] = mine.Rows();
  return TRUE;
}
