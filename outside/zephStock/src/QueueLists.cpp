// Tick lists read as flat runs of items (field 48), derived from the key's
// copy of the quote and of list 1:
//   30 / 31  the order queue at the best bid / ask: price, count n, the n
//            volumes the key showed last time, then commands that turn them
//            into the queue now (4 indexes that left, in descending order;
//            3 pairs index, new volume; 1 volumes appended; 5 the order
//            count; 2 alone when the side has no price). Trades at the
//            side's price eat the queue from its front; the rest of a
//            change in the level's size is orders appended at the back or
//            withdrawn from it. A new best price starts a new queue.
//   9        the Hong Kong broker queue (symbols of the HK exchange): B, A,
//            per level price, volume, broker count; the broker numbers
//            (bid levels first); 5 bid and 5 ask order counts.
// Each refresh takes the key's previous queue as the base, so the same
// quote steps and refreshes give the same lists.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "TickInternal.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/TA.h"
#include "zephStock.h"

namespace zstock {
std::vector<sim::Trade> TradesOf(const std::string& id, bool oddLot, size_t count);
}

namespace {

// A small reproducible generator (splitmix64) seeded from texts and numbers.
struct Mix {
  uint64_t s;
  explicit Mix(uint64_t seed) : s(seed) {}
  uint64_t Next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int32_t Range(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Next() % uint64_t(hi - lo + 1)); }
};

uint64_t Fnv(const std::string& t) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : t) h = (h ^ c) * 1099511628211ull;
  return h;
}

uint64_t Seed(const std::string& id, std::initializer_list<int64_t> parts) {
  uint64_t h = Fnv(id);
  for (int64_t p : parts) h = (h ^ static_cast<uint64_t>(p)) * 1099511628211ull + 0x9E37;
  return h;
}

// Splits a volume into orders of 1..20 lots.
std::vector<int32_t> Split(int64_t volume, Mix& r) {
  std::vector<int32_t> out;
  while (volume > 0) {
    const int32_t v = static_cast<int32_t>(std::min<int64_t>(volume, r.Range(1, 20)));
    out.push_back(v);
    volume -= v;
  }
  return out;
}

bool Valid(int v) { return v != kStockNoValue && v > 0; }

}  // namespace

BOOL CStockKey::UpdateQueueTick(int list) {
  using namespace zstock;
  if (!m_symbol || m_fields.empty()) return FALSE;
  if (!m_extra) m_extra = std::make_shared<KeyExtra>();
  const int side = list == 30 ? 0 : 1;
  QueueSide& q = m_extra->queue[side];
  const int price = GetField(side == 0 ? 49 : 50);
  const int size = GetField(side == 0 ? 101 : 102);
  const size_t trades = static_cast<size_t>(GetTickCurrentIndex(1));
  std::vector<int32_t> items;
  if (!Valid(price) || !Valid(size)) {
    items = {0, 0, 2};  // no data
    q = QueueSide{};
    q.tradesSeen = trades;
  } else if (!q.set || q.price != price || trades < q.tradesSeen) {
    Mix r(Seed(m_symbol->id, {GetField(3), price, static_cast<int64_t>(trades), side}));
    q.set = true;
    q.price = price;
    q.vols = Split(size, r);
    q.tradesSeen = trades;
    items = {price, static_cast<int32_t>(q.vols.size())};
    items.insert(items.end(), q.vols.begin(), q.vols.end());
    items.insert(items.end(), {5, static_cast<int32_t>(q.vols.size())});
  } else {
    // Trades at this price on this side since the last refresh eat the front.
    const char hit = side == 0 ? '1' : '2';  // at the bid a sell, at the ask a buy
    int64_t eaten = 0;
    for (size_t i = q.tradesSeen; i < trades; ++i)
      if (GetTickField(1, static_cast<int>(i), 48) == price && GetTickField(1, static_cast<int>(i), 53) == hit)
        eaten += GetTickField(1, static_cast<int>(i), 51);
    std::vector<int32_t> cur = q.vols;
    std::vector<bool> left(cur.size(), false);
    std::vector<bool> changed(cur.size(), false);
    size_t front = 0;
    for (; front < cur.size() && eaten > 0; ++front) {
      if (cur[front] <= eaten) {
        eaten -= cur[front];
        left[front] = true;
      } else {
        cur[front] -= static_cast<int32_t>(eaten);
        changed[front] = true;
        eaten = 0;
        break;
      }
    }
    int64_t rest = 0;
    for (size_t i = 0; i < cur.size(); ++i)
      if (!left[i]) rest += cur[i];
    std::vector<int32_t> added;
    if (size > rest) {
      Mix r(Seed(m_symbol->id, {GetField(3), price, static_cast<int64_t>(trades), side, 1}));
      added = Split(size - rest, r);
    } else {
      // Orders withdrawn from the back.
      int64_t drop = rest - size;
      for (size_t j = cur.size(); j-- > 0 && drop > 0;) {
        if (left[j]) break;
        if (cur[j] <= drop) {
          drop -= cur[j];
          left[j] = true;
          changed[j] = false;
        } else {
          cur[j] -= static_cast<int32_t>(drop);
          changed[j] = true;
          drop = 0;
        }
      }
    }
    items = {price, static_cast<int32_t>(q.vols.size())};
    items.insert(items.end(), q.vols.begin(), q.vols.end());
    std::vector<int32_t> gone, changes;
    for (size_t i = cur.size(); i-- > 0;)
      if (left[i]) gone.push_back(static_cast<int32_t>(i));
    for (size_t i = 0; i < cur.size(); ++i)
      if (changed[i]) changes.insert(changes.end(), {static_cast<int32_t>(i), cur[i]});
    if (!gone.empty()) {
      items.insert(items.end(), {4, static_cast<int32_t>(gone.size())});
      items.insert(items.end(), gone.begin(), gone.end());
    }
    if (!changes.empty()) {
      items.insert(items.end(), {3, static_cast<int32_t>(changes.size() / 2)});
      items.insert(items.end(), changes.begin(), changes.end());
    }
    if (!added.empty()) {
      items.insert(items.end(), {1, static_cast<int32_t>(added.size())});
      items.insert(items.end(), added.begin(), added.end());
    }
    std::vector<int32_t> now;
    for (size_t i = 0; i < cur.size(); ++i)
      if (!left[i]) now.push_back(cur[i]);
    now.insert(now.end(), added.begin(), added.end());
    items.insert(items.end(), {5, static_cast<int32_t>(now.size())});
    q.vols = std::move(now);
    q.tradesSeen = trades;
  }
  TickList& mine = m_extra->lists[list];
  m_tickUpdated[list] = mine.data != items;
  mine.fields = {48};
  mine.data = std::move(items);
  m_tickCount[list] = mine.Rows();
  return TRUE;
}

// An emerging stock's dealer quotes (list 9): each recommending dealer
// quotes a bid and an ask around the last price, 68 the dealer's code (named
// by information table 1), 69 lots, 229 odd shares (none), 48 the price, 71
// the side ("0" bid, "1" ask). The quotes follow the last price and the minute.
// A dealer-quoted Hong Kong instrument (type 27) has the same rows from the
// Hong Kong brokers, named by information table 5.
BOOL CStockKey::UpdateDealerQuotes(int list) {
  using namespace zstock;
  static const char* const kEmergingDealers[] = {"9800", "9200", "9600", "9A00", "8880", "5920"};
  static const char* const kHongKongBrokers[] = {"1000", "2000", "3000", "4000", "5000", "6000"};
  const auto& kDealers = m_symbol->typeCode == sim::code::kSummary ? kHongKongBrokers : kEmergingDealers;
  if (!m_extra) m_extra = std::make_shared<KeyExtra>();
  TickList l;
  l.fields = {68, 69, 229, 48, 71};
  const int last = GetField(48) != kStockNoValue ? GetField(48) : GetField(6);
  const int time = GetField(47);
  if (Valid(last))
    for (int side = 0; side < 2; ++side)
      for (const char* dealer : kDealers) {
        Mix r(Seed(m_symbol->id + dealer, {GetField(3), time == kStockNoValue ? 0 : time / 60, side}));
        int price = last;
        for (int k = r.Range(0, 3); k > 0; --k) price = side == 0 ? FindLowerPrice1(price) : FindUpperPrice1(price);
        if (!Valid(price)) continue;
        l.data.insert(l.data.end(), {dealer[0], r.Range(1, 50), 0, price, side == 0 ? '0' : '1'});
        l.texts.insert(l.texts.end(), {dealer, std::string(), std::string(), std::string(), side == 0 ? "0" : "1"});
      }
  TickList& mine = m_extra->lists[list];
  m_tickUpdated[list] = mine.data != l.data || mine.texts != l.texts;
  mine = std::move(l);
  m_tickCount[list] = mine.Rows();
  return TRUE;
}

BOOL CStockKey::UpdateBrokerQueue(int list) {
  using namespace zstock;
  if (m_symbol && !m_fields.empty() &&
      (m_symbol->typeCode == sim::code::kEmerging || m_symbol->typeCode == sim::code::kSummary))
    return UpdateDealerQuotes(list);
  if (!m_symbol || m_fields.empty() || m_symbol->exchange != "HK" || m_symbol->type == sim::SymbolType::Index)
    return FALSE;
  if (!m_extra) m_extra = std::make_shared<KeyExtra>();
  struct Level {
    int32_t price, volume;
    std::vector<int32_t> brokers;
    int32_t orders;
  };
  std::vector<Level> sides[2];
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 5; ++i) {
      const int p = GetField((s == 0 ? 397 : 407) + i), v = GetField((s == 0 ? 402 : 412) + i);
      if (!Valid(p) || !Valid(v)) break;
      // Brokers follow the level (price and size), not the refresh.
      Mix r(Seed(m_symbol->id, {GetField(3), p, v, s}));
      Level l{p, v, {}, 0};
      const int n = r.Range(1, 4);
      for (int b = 0; b < n; ++b) l.brokers.push_back(r.Range(1, 6) * 1000 + r.Range(0, 999));
      l.orders = std::min<int32_t>(v, n + r.Range(0, 3));
      sides[s].push_back(std::move(l));
    }
  }
  std::vector<int32_t> items = {static_cast<int32_t>(sides[0].size()), static_cast<int32_t>(sides[1].size())};
  for (const auto& side : sides)
    for (const Level& l : side) items.insert(items.end(), {l.price, l.volume, static_cast<int32_t>(l.brokers.size())});
  for (const auto& side : sides)
    for (const Level& l : side) items.insert(items.end(), l.brokers.begin(), l.brokers.end());
  for (const auto& side : sides)
    for (size_t i = 0; i < 5; ++i) items.push_back(i < side.size() ? side[i].orders : 0);
  if (sides[0].empty() && sides[1].empty()) items = {0, 0};
  TickList& mine = m_extra->lists[list];
  m_tickUpdated[list] = mine.data != items;
  mine.fields = {48};
  mine.data = std::move(items);
  m_tickCount[list] = mine.Rows();
  return TRUE;
}

BOOL CStockKey::SetUpInnerValueStockKey(int, LPCSTR) {
  if (!m_market || !m_symbol || m_symbol->strike <= 0 || m_symbol->underlying.empty() ||
      !m_market->GetUniverse().FindSymbol(m_symbol->underlying))
    return FALSE;
  if (!m_extra) m_extra = std::make_shared<zstock::KeyExtra>();
  m_extra->innerSetUp = true;
  RefreshInnerValue();
  m_extra->innerChanged = false;
  return TRUE;
}

void CStockKey::RefreshInnerValue() const {
  if (!m_extra || !m_extra->innerSetUp || !m_market || !m_symbol) return;
  const sim::Symbol* u = m_market->GetUniverse().FindSymbol(m_symbol->underlying);
  if (!u) return;
  const sim::Exchange* e = m_market->GetUniverse().FindExchange(u->exchange);
  const int date = GetField(3) == kStockNoValue ? m_market->TradingDate(m_symbol->exchange) : GetField(3);
  // The option's own trades leave its underlying's minutes as they were.
  const auto quote = m_market->GetQuote(u->index);
  zstock::MinuteFold& f = m_extra->innerFold;
  if (quote.timeMs == m_extra->innerQuoteMs && quote.volume == m_extra->innerVolume && date == f.date) return;
  // The underlying's day only grows: a new day, or one that shrank (a
  // market started again), is folded from its first trade.
  if (date != f.date || quote.volume < m_extra->innerVolume) {
    f = zstock::MinuteFold();
    f.date = date;
    m_extra->innerChanged = m_extra->innerChanged || !m_extra->inner.empty();
    m_extra->inner.clear();
  }
  m_extra->innerQuoteMs = quote.timeMs;
  m_extra->innerVolume = quote.volume;
  // The underlying's trades of another day (the index's past day while the
  // futures market trades its night session) are not this date's minutes.
  std::vector<sim::Trade> fresh;
  if (quote.date != date || !VeltSimTrades(u->id.c_str(), f.trades, false, fresh)) return;
  const int off = e ? e->utcOffsetMinutes : 480;
  auto& inner = m_extra->inner;
  // A minute's value is the inner value at its last trade: one figure per
  // minute of the new trades, the open minute's replaced.
  for (size_t i = 0; i < fresh.size(); ++i) {
    const int64_t minute = zstock::StartOf(fresh[i], off);
    if (i + 1 < fresh.size() && zstock::StartOf(fresh[i + 1], off) == minute) continue;
    sim::DerivativeFigures fig;
    if (!sim::DerivativeFiguresOf(*m_symbol, *u, date, 0, fresh[i].price, 0, &fig)) continue;
    const std::pair<int32_t, int32_t> row(static_cast<int32_t>((minute / 1000) % 86400),
                                          static_cast<int32_t>(std::llround(fig.intrinsic)));
    if (!inner.empty() && minute == f.minute) {
      m_extra->innerChanged = m_extra->innerChanged || inner.back() != row;
      inner.back() = row;
    } else {
      inner.push_back(row);
      m_extra->innerChanged = true;
    }
    f.minute = minute;
  }
  f.trades += fresh.size();
}

int CStockKey::GetInnerValueCurrentIndex() const {
  return m_extra && m_extra->innerSetUp ? static_cast<int>(m_extra->inner.size()) : 0;
}

int CStockKey::GetInnerValueTickField(int i, int field) const {
  if (!m_extra || i < 0 || static_cast<size_t>(i) >= m_extra->inner.size())
    return kStockNoValue;
  if (field == 47) return m_extra->inner[static_cast<size_t>(i)].first;
  if (field == 48) return m_extra->inner[static_cast<size_t>(i)].second;
  if (field == 3) return GetField(3);
  return kStockNoValue;
}

int CStockKey::GetInnerValueByPreClose() const {
  if (!m_market || !m_symbol || m_symbol->strike <= 0) return kStockNoValue;
  const sim::Symbol* u = m_market->GetUniverse().FindSymbol(m_symbol->underlying);
  if (!u) return kStockNoValue;
  const int32_t ref = m_market->GetQuote(u->index).reference;
  const int date = GetField(3) == kStockNoValue ? m_market->TradingDate(m_symbol->exchange) : GetField(3);
  sim::DerivativeFigures f;
  if (ref <= 0 || !sim::DerivativeFiguresOf(*m_symbol, *u, date, 0, ref, 0, &f)) return kStockNoValue;
  return static_cast<int32_t>(std::llround(f.intrinsic));
}

BOOL CStockKey::IsInnerValueTickUpdated() {
  if (!m_extra || !m_extra->innerSetUp) return FALSE;
  RefreshInnerValue();
  const bool updated = m_extra->innerChanged;
  m_extra->innerChanged = false;
  return updated;
}
