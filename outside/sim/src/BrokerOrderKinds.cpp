// Order kinds beyond the plain order: fixed-price orders at the close,
// conditional (touch) orders and two-leg futures spreads. Each runs inside
// the broker's checks, matching and timers, under its lock, and tells its
// changes through the one event stream.
#include <algorithm>
#include <limits>

#include "sim/Broker.h"

namespace sim {

std::string BrokerNumberText(int64_t v);  // Broker.cpp

namespace {

int32_t Abs32(int32_t v) { return v < 0 ? -v : v; }

// The spread's best prices at an instant: leg 1 on the order's side, leg 2
// on the other; true when they meet the limit (leg 1 less leg 2).
bool SpreadAt(Market& market, const BrokerOrder& o, const BrokerOrder& l, int64_t ms, int32_t& p1, int64_t& v1,
              int32_t& p2, int64_t& v2) {
  const Quote q1 = market.QuoteOn(o.symbol, o.date, ms), q2 = market.QuoteOn(l.symbol, o.date, ms);
  const bool buy = o.request.side == 'B';
  const BookLevel& a = buy ? q1.ask[0] : q1.bid[0];
  const BookLevel& b = buy ? q2.bid[0] : q2.ask[0];
  p1 = a.price, v1 = a.volume, p2 = b.price, v2 = b.volume;
  if (!p1 || !p2 || !v1 || !v2) return false;
  return buy ? p1 - p2 <= o.limit : p1 - p2 >= o.limit;
}

// Mins over a series, to find the first index from a start whose value is at
// most a bound in logarithmic time.
class MinTree {
 public:
  explicit MinTree(const std::vector<int64_t>& v) : m_n(v.size()) {
    m_size = 1;
    while (m_size < m_n) m_size *= 2;
    m_min.assign(2 * m_size, kNone);
    for (size_t i = 0; i < m_n; ++i) m_min[m_size + i] = v[i];
    for (size_t i = m_size - 1; i >= 1; --i) m_min[i] = std::min(m_min[2 * i], m_min[2 * i + 1]);
  }
  // The first index >= from whose value is <= bound; -1 when none.
  int64_t FirstAtMost(size_t from, int64_t bound) const { return m_n ? Find(1, 0, m_size, from, bound) : -1; }
  static constexpr int64_t kNone = std::numeric_limits<int64_t>::max();

 private:
  int64_t Find(size_t node, size_t lo, size_t hi, size_t from, int64_t bound) const {
    if (hi <= from || m_min[node] > bound) return -1;
    if (hi - lo == 1) return static_cast<int64_t>(lo);
    const size_t mid = (lo + hi) / 2;
    const int64_t left = Find(2 * node, lo, mid, from, bound);
    return left >= 0 ? left : Find(2 * node + 1, mid, hi, from, bound);
  }
  size_t m_n, m_size;
  std::vector<int64_t> m_min;
};

}  // namespace

// At each trade instant of either leg: leg 1's ask less leg 2's bid (what
// a buy of the spread pays) and the negated leg 1's bid less leg 2's ask
// (what a sale gets), kNone where a level is empty.
struct Broker::PairBook {
  std::vector<int64_t> times;
  MinTree buy{{}}, sell{{}};
};

const std::vector<Trade>& Broker::DayTrades(int symbol, int date) {
  auto it = m_dayTrades.find({symbol, date});
  if (it == m_dayTrades.end()) it = m_dayTrades.emplace(std::make_pair(symbol, date), m_market.GetDayTrades(symbol, date, false)).first;
  return it->second;
}

Broker::PairBook& Broker::PairBookOf(int symbol1, int symbol2, int date) {
  std::shared_ptr<PairBook>& slot = m_pairBooks[std::make_tuple(symbol1, symbol2, date)];
  if (slot) return *slot;
  slot = std::make_shared<PairBook>();
  PairBook& b = *slot;
  for (int sym : {symbol1, symbol2})
    for (const Trade& t : DayTrades(sym, date)) b.times.push_back(t.timeMs);
  std::sort(b.times.begin(), b.times.end());
  b.times.erase(std::unique(b.times.begin(), b.times.end()), b.times.end());
  std::vector<int64_t> buy(b.times.size(), MinTree::kNone), sell(b.times.size(), MinTree::kNone);
  for (size_t i = 0; i < b.times.size(); ++i) {
    const Quote q1 = m_market.QuoteOn(symbol1, date, b.times[i]), q2 = m_market.QuoteOn(symbol2, date, b.times[i]);
    if (q1.ask[0].price && q1.ask[0].volume && q2.bid[0].price && q2.bid[0].volume)
      buy[i] = int64_t{q1.ask[0].price} - q2.bid[0].price;
    if (q1.bid[0].price && q1.bid[0].volume && q2.ask[0].price && q2.ask[0].volume)
      sell[i] = -(int64_t{q1.bid[0].price} - q2.ask[0].price);
  }
  b.buy = MinTree(buy);
  b.sell = MinTree(sell);
  return b;
}

Refusal Broker::CheckKind(const OrderRequest& r, BrokerOrder& o, const Symbol& s, const DayRecord& day,
                          const TickRule& rule, bool& priced) {
  if (r.touchWay) {
    if ((r.touchWay != '>' && r.touchWay != '<') || r.tif != TimeInForce::Rod || r.tradeType != 0 ||
        !r.symbol2.empty() || r.touchPrice <= 0 || !rule.OnGrid(s.ToUnits(r.touchPrice)))
      return Refusal::BadCondition;
  } else if (r.touchPrice) {
    return Refusal::BadCondition;
  }
  if (r.tradeType == 2) {
    // Its price is the day's close: it can be known only after the close.
    if (o.preOrder) return Refusal::OutsideHours;
    o.limit = day.close ? day.close : day.reference;
    priced = true;
    return Refusal::None;
  }
  if (r.symbol2.empty()) return Refusal::None;
  const Symbol* s2 = m_universe.FindSymbol(r.symbol2);
  if (!s2) return Refusal::UnknownSymbol;
  if (s.type != SymbolType::Future || s2->type != SymbolType::Future || s2->index == s.index ||
      s2->exchange != s.exchange || s2->decimals != s.decimals || s2->liquidity == 0 || r.tradeType != 0 ||
      r.priceType != PriceType::Limit)
    return Refusal::BadSpread;
  if (r.price && !rule.OnGrid(s.ToUnits(Abs32(r.price)))) return Refusal::OffGrid;  // 0: the legs at one price
  o.limit = r.price;
  priced = true;
  return Refusal::None;
}

// Each leg holds what an order of its own at the day's reference would.
bool Broker::TakeLegs(BrokerAccount& a, BrokerOrder& o, Refusal& why) {
  const Symbol& s2 = *m_universe.FindSymbol(o.request.symbol2);
  BrokerOrder& l = m_leg2;
  l = BrokerOrder{};
  l.request = o.request;
  l.request.symbol = s2.id;
  l.request.symbol2.clear();
  l.request.signature.clear();
  l.request.price = 0;
  l.request.side = o.request.side == 'B' ? 'S' : 'B';
  l.symbol = s2.index;
  l.limit = m_market.GetDay(s2.index, o.date).reference;
  l.remaining = o.remaining;
  l.date = o.date;
  l.preOrder = o.preOrder;
  const int32_t spread = o.limit;
  o.limit = m_market.GetDay(o.symbol, o.date).reference;
  bool ok = Reserve(a, o, o.remaining, why);
  if (ok && !Reserve(a, l, l.remaining, why)) {
    Release(a, o, o.remaining);
    ok = false;
  }
  o.limit = spread;
  if (!ok) l = BrokerOrder{};
  return ok;
}

void Broker::DropLeg2(BrokerAccount& a) {
  if (m_leg2.remaining > 0) Release(a, m_leg2, m_leg2.remaining);
  m_leg2 = BrokerOrder{};
}

BrokerOrder* Broker::AddLeg2(BrokerOrder& o) {
  if (m_leg2.remaining <= 0) return nullptr;
  // The deque keeps o where it is.
  BrokerOrder& l = m_orders.emplace_back(std::move(m_leg2));
  m_leg2 = BrokerOrder{};
  l.id = m_nextOrder++;
  l.number = BrokerNumberText(NumberBase() + l.id);
  l.createMs = l.updateMs = m_now;
  l.priority = m_nextPriority++;
  l.state = o.state;
  l.leg1 = o.id;
  o.leg2 = l.id;
  return &l;
}

bool Broker::Wait(BrokerOrder& o) {
  const OrderRequest& r = o.request;
  if (!r.touchWay) return false;
  o.state = OrderState::Waiting;
  const std::vector<Trade>& trades = DayTrades(o.symbol, o.date);
  const auto later = std::upper_bound(trades.begin(), trades.end(), m_now,
                                      [](int64_t ms, const Trade& t) { return ms < t.timeMs; });
  for (auto t = later; t != trades.end(); ++t)
    if (r.touchWay == '>' ? t->price >= r.touchPrice : t->price <= r.touchPrice) {
      m_due.push({t->timeMs, 1, 2, o.id});
      break;
    }
  return true;  // without a touching trade it waits until it expires
}

void Broker::Trigger(BrokerOrder& o, Work& w) {
  if (o.leg2) {
    MatchAtEntry(o, w);
    return;
  }
  if (o.state != OrderState::Waiting) return;
  o.state = OrderState::Working;
  o.updateMs = m_now;
  TellOrder(BrokerEvent::Kind::Entered, o, w);
  MatchAtEntry(o, w);
}

bool Broker::MatchKind(BrokerOrder& o, Work& w) {
  if (o.request.tradeType == 2) {
    Fill(o, o.limit, o.remaining, w);  // whole, at the close
    return true;
  }
  if (!o.leg2) return false;
  BrokerOrder& l = m_orders[static_cast<size_t>(o.leg2 - 1)];
  if (l.state == OrderState::PreOrder) l.state = OrderState::Working;
  int32_t p1 = 0, p2 = 0;
  int64_t v1 = 0, v2 = 0;
  int64_t q = 0;
  if (SpreadAt(m_market, o, l, m_now, p1, v1, p2, v2)) {
    // What earlier simulated orders took from the two levels counts, as for any order.
    auto& t1 = m_taken[std::make_tuple(o.symbol, o.request.side == 'B' ? 'A' : 'B', p1)];
    auto& t2 = m_taken[std::make_tuple(l.symbol, l.request.side == 'B' ? 'A' : 'B', p2)];
    if (t1.first != v1) t1 = {v1, 0};
    if (t2.first != v2) t2 = {v2, 0};
    const int64_t lot1 = std::max(1, m_universe.Symbols()[static_cast<size_t>(o.symbol)].lotSize);
    const int64_t lot2 = std::max(1, m_universe.Symbols()[static_cast<size_t>(l.symbol)].lotSize);
    q = std::max<int64_t>(0, std::min({o.remaining, v1 * lot1 - t1.second, v2 * lot2 - t2.second}));
    if (o.request.tif == TimeInForce::Fok && q < o.remaining) q = 0;
    if (q > 0) {
      t1.second += q;
      t2.second += q;
      Fill(o, p1, q, w);
      Fill(l, p2, q, w);
    }
  }
  if (IsFinal(o.state) || o.remaining == 0) return true;
  if (o.request.tif != TimeInForce::Rod) {
    Finish(o, OrderState::Cancelled, BrokerEvent::Kind::Cancelled, static_cast<int>(Refusal::NotFilled),
           RefusalText(Refusal::NotFilled), w);
    return true;
  }
  // It waits for the next instant of either leg's trades at which the
  // books meet its limit.
  const PairBook& b = PairBookOf(o.symbol, l.symbol, o.date);
  const size_t from =
      static_cast<size_t>(std::upper_bound(b.times.begin(), b.times.end(), m_now) - b.times.begin());
  const bool buy = o.request.side == 'B';
  const int64_t at = buy ? b.buy.FirstAtMost(from, o.limit) : b.sell.FirstAtMost(from, -int64_t{o.limit});
  if (at >= 0) m_due.push({b.times[static_cast<size_t>(at)], 1, 2, o.id});
  return true;
}

void Broker::FinishLeg(const BrokerOrder& o, OrderState state, BrokerEvent::Kind kind, int code,
                       const std::string& text, Work& w) {
  if (!o.leg2) return;
  BrokerOrder& l = m_orders[static_cast<size_t>(o.leg2 - 1)];
  if (!IsFinal(l.state)) Finish(l, state, kind, code, text, w);
}

Refusal Broker::ChangeKind(const BrokerOrder& o) const {
  if (o.leg1 || o.leg2) return Refusal::BadSpread;  // its legs' prices are the books'
  return Refusal::None;
}

}  // namespace sim
