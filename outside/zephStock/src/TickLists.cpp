// Tick lists besides list 1, derived from the day's trades of the key:
//   50, 51  one-minute bars: 47 start of the minute (seconds), 511 open,
//           512 high, 513 low, 514 close, 515 volume, 517 volume so far
//   55      the day's average price by minute: 47, 77, 517 volume so far;
//           as doubles (GetDoubleTickField) 644 the average less the
//           reference price and 976 the turnover so far in millions, both
//           in plain money (not scaled)
//   38      on a futures contract with a spot: one entry per minute of its
//           trades so far in the market (a linked key's list 1 is nobody's
//           to refresh), 47 the minute's start, 357 its close less the
//           spot's last trade by then (scaled as the contract's prices)
//   54      the day's volume by price, ascending: 48 price, 51 volume,
//           56 volume at the ask, 57 volume at the bid
//   60      odd-lot one-minute bars: 47, 511, 512, 513, 514, 515, 517
//   62      odd-lot price less the regular price by minute: 47, 66
//   48, 49  simulated matching before the open (48 the futures' pre-market
//           window reads, 49 the stocks'): 47 time, 48 indicative price,
//           49 bid, 50 ask, 51 volume that would match
//   58      odd-lot trades: 47 time (seconds), 48 price, 49 and 50 the bid
//           and ask met, 51 shares, 52 shares so far, 53 side ("2" at the
//           ask, "1" at the bid), 734 flags (bit 6: a trade of the closing
//           odd-lot match, from 14:30) and 197 its marker (1)
//   59      odd-lot simulated matching: 47 time (a second before each odd-lot
//           trade), 48 indicative price, 49 bid, 50 ask, 51 shares
//   5       running totals by side of list 1: 47 time, 14 at the ask, 15 at
//           the bid
//   52      list 1's trades: 47, 48, 49, 50, 51, 52, 53, 874 (the trade's
//           index in list 1 plus one), read from list 1 in StockKey.cpp
// Lists 50 to 62 give a minute by its start.
// Lists 50-55 follow the key's copy of list 1 (UpdateTick(1) moves it).
// The queues 9, 30 and 31 are in QueueLists.cpp, the statistics lists in
// StatLists.cpp.
//   32      on a mainland stock (exchanges 8, 9), the single orders of the
//           one-level book (sim::SingleOrdersOf): 198 arrival number, 47 time
//           (seconds), 48 price, 51 volume; entries older than the newest
//           100 carry 48 and 51 as 0 until UpdatePageupTickData fills them
//   3       on a stock, the book by price: every level the market holds
//           (ten a side), 48 price, 51 volume, 71 side ("0" bid, "1" ask)
// Other lists have no source in the simulated market: UpdateTick answers
// FALSE and the list stays empty (logged once per list).
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "TickInternal.h"
#include "sim/Stats.h"
#include "VeltSim.h"
#include "zephStock.h"

namespace zstock {

std::vector<sim::Trade> TradesOf(const std::string& id, bool oddLot, size_t count) {
  std::vector<sim::Trade> t;
  if (!VeltSimTrades(id.c_str(), 0, oddLot, t)) return {};
  if (t.size() > count) t.resize(count);
  return t;
}

// Folds trades into bars keyed by bucketOf(local time in ms), each bar timed by its key.
template <class BucketOf>
std::vector<ZephMinTick> FoldBars(const std::vector<sim::Trade>& trades, int utcOffsetMinutes, int date,
                                  BucketOf bucketOf) {
  std::vector<ZephMinTick> out;
  const int64_t off = int64_t(utcOffsetMinutes) * 60000;
  int64_t current = INT64_MIN;
  for (size_t i = 0; i < trades.size(); ++i) {
    const sim::Trade& t = trades[i];
    const int64_t key = bucketOf(t.timeMs + off);
    const int32_t vol = static_cast<int32_t>(std::min<int64_t>(t.volume, INT32_MAX));
    if (key == current) {
      ZephMinTick& b = out.back();
      b.high = std::max(b.high, t.price);
      b.low = std::min(b.low, t.price);
      b.close = t.price;
      b.volume += vol;
      continue;
    }
    current = key;
    ZephMinTick b{};
    b.date = date;
    b.time = static_cast<int32_t>((key / 1000) % 86400);
    b.open = b.high = b.low = b.close = t.price;
    b.volume = vol;
    b.sequence = static_cast<int32_t>(i);
    out.push_back(b);
  }
  return out;
}

std::vector<ZephMinTick> MinuteBars(const std::vector<sim::Trade>& trades, int minutes, int utcOffsetMinutes,
                                    int date) {
  if (minutes <= 0) return {};
  const int64_t bucket = int64_t(minutes) * 60000;
  return FoldBars(trades, utcOffsetMinutes, date,
                  [bucket](int64_t local) { return (local + bucket - 1) / bucket * bucket; });
}

// One-minute bars of the lists 50-62: a trade belongs to the minute it falls
// in, [start, start + 60), and the bar is timed by that start (MinuteBars
// times a bar by its end, a trade at the end included, as the K-chart reads it).
int64_t StartOf(const sim::Trade& t, int off) { return (t.timeMs + int64_t(off) * 60000) / 60000 * 60000; }

std::vector<ZephMinTick> StartBars(const std::vector<sim::Trade>& trades, int off, int date) {
  return FoldBars(trades, off, date, [](int64_t local) { return local / 60000 * 60000; });
}

std::shared_ptr<KeyExtra> CopyExtra(const std::shared_ptr<KeyExtra>& from) {
  if (!from) return nullptr;
  auto copy = std::make_shared<KeyExtra>(*from);
  // The copy makes its own related key when asked: it shares no key with the original.
  copy->relatedKey.reset();
  copy->linkedFrom = nullptr;
  return copy;
}

namespace {
void Row(TickList& l, std::initializer_list<int32_t> v) { l.data.insert(l.data.end(), v.begin(), v.end()); }

int32_t Clamp(double v) { return static_cast<int32_t>(std::clamp(std::llround(v), -2147483647ll, 2147483647ll)); }

TickList MinuteList(const std::vector<ZephMinTick>& bars) {
  TickList l;
  l.fields = {47, 511, 512, 513, 514, 515, 517};
  double total = 0;
  for (const ZephMinTick& b : bars) {
    total += b.volume;
    l.data.insert(l.data.end(), {b.time, b.open, b.high, b.low, b.close, b.volume, Clamp(total)});
  }
  return l;
}

// Folds the trades after f.trades into a minute list (50/51 bars, 55
// averages), so a new trade costs its own row and not the day's rebuild.
// TRUE when a row changed or came.
bool FoldMinuteList(TickList& l, MinuteFold& f, int list, const std::vector<sim::Trade>& fresh, int off) {
  if (l.fields.empty()) l.fields = list == 55 ? std::vector<int>{47, 77, 517} : std::vector<int>{47, 511, 512, 513, 514, 515, 517};
  const size_t width = l.fields.size();
  bool changed = false;
  for (const sim::Trade& t : fresh) {
    const int64_t minute = StartOf(t, off);
    const int32_t vol = static_cast<int32_t>(std::min<int64_t>(t.volume, INT32_MAX));
    const bool same = l.Rows() > 0 && minute == f.minute;
    f.minute = minute;
    f.total += vol;
    f.amount += double(t.price) * double(t.volume);
    ++f.trades;
    changed = true;
    const int32_t time = static_cast<int32_t>((minute / 1000) % 86400);
    if (list == 55) {
      const int32_t avg = f.total > 0 ? Clamp(f.amount / f.total) : kStockNoValue;
      if (same) {
        l.data[l.data.size() - 2] = avg;
        l.data.back() = Clamp(f.total);
      } else {
        Row(l, {time, avg, Clamp(f.total)});
      }
      continue;
    }
    if (!same) {
      Row(l, {time, t.price, t.price, t.price, t.price, vol, Clamp(f.total)});
      continue;
    }
    int32_t* r = &l.data[l.data.size() - width];
    r[2] = std::max(r[2], t.price);
    r[3] = std::min(r[3], t.price);
    r[4] = t.price;
    r[5] += vol;
    r[6] = Clamp(f.total);
  }
  return changed;
}

void LogOnce(int list) {
  static std::mutex m;
  static std::set<int> logged;
  std::lock_guard<std::mutex> g(m);
  if (logged.insert(list).second) std::fprintf(stderr, "zephStock: tick list %d has no data in this market\n", list);
}
}  // namespace
}  // namespace zstock

BOOL CStockKey::UpdateOtherTick(int list) {
  using namespace zstock;
  if (TickList scripted; list > 1 && list < kStockMaxTickList && ScriptedList(m_data, list, scripted)) {
    if (!m_extra) m_extra = std::make_shared<KeyExtra>();
    TickList& mine = m_extra->lists[list];
    m_tickUpdated[list] = mine.data != scripted.data || mine.texts != scripted.texts;
    mine = std::move(scripted);
    m_tickCount[list] = mine.Rows();
    return TRUE;
  }
  if (list == 10)
    if (BOOL r = UpdateLiveRankTick(); r != -1) return r;
  if (list == 30 || list == 31) return UpdateQueueTick(list);
  if (list == 9) return UpdateBrokerQueue(list);
  if (BOOL r = UpdateStatTick(list); r != -1) return r;
  // An industry ranking's members come with its industries.
  if (list == 28 && m_extra && m_extra->ranked) return UpdateRankTick();
  if (list == 28) {  // marked trades: the simulated market marks none
    if (m_extra) m_extra->lists[28] = TickList();
    m_tickCount[28] = 0;
    m_tickUpdated[28] = false;
    return TRUE;
  }
  if (list == 3) return UpdateBookByPrice();
  if (list == 32) return UpdateSingleOrders();
  const bool known = list == 50 || list == 51 || list == 54 || list == 55 || list == 58 || list == 60 || list == 62 ||
                     list == 48 || list == 49 || list == 5 || list == 59 || (list == 38 && IsFuturesWithSpot()) ||
                     (list == 39 && GetSymbolType() == 1) ||
                     (list == 40 && (GetSymbolType() == 1 || GetSymbolType() == 6 || GetSymbolType() == 9)) ||
                     (list == 2 && (GetSymbolType() == 6 || GetSymbolType() == 9));
  if (list <= 1 || list >= kStockMaxTickList || !known || !m_symbol) {
    if (list > 1 && list < kStockMaxTickList && !known) LogOnce(list);
    return FALSE;
  }
  if (!m_extra) m_extra = std::make_shared<KeyExtra>();
  const sim::Exchange* e = m_market ? m_market->GetUniverse().FindExchange(m_symbol->exchange) : nullptr;
  const int off = e ? e->utcOffsetMinutes : 480;
  const int date = GetField(3) == kStockNoValue ? 0 : GetField(3);
  const std::string id = m_symbol->id;
  TickList l;
  if (list == 48 || list == 49) {
    l.fields = {47, 48, 49, 50, 51};
    std::vector<sim::TrialMatch> trials;
    if (VeltSimTrials(id.c_str(), trials))
      for (const sim::TrialMatch& t : trials) {
        const int32_t secs = static_cast<int32_t>(((t.timeMs + int64_t(off) * 60000) / 1000) % 86400);
        Row(l, {secs, t.price, t.bid, t.ask, Clamp(double(t.volume))});
      }
  } else if (list == 40 || list == 2) {
    // The symbol's order flow at the end of each minute so far; list 2 of a
    // future or option adds the trades, lots and the parts at the limits.
    if (list == 40)
      l.fields = {47, 40, 41, 42, 43};
    else
      l.fields = {47, 40, 41, 42, 43, 97, 98, 351, 352, 353, 354};
    if (m_market)
      for (const sim::OrderFlowAt& o : sim::SymbolOrderFlowByMinute(*m_market, *m_symbol)) {
        auto v = [](int64_t x) { return Clamp(double(x)); };
        if (list == 40)
          Row(l, {o.seconds, v(o.buyOrders), v(o.sellOrders), v(o.buyLots), v(o.sellLots)});
        else
          Row(l, {o.seconds, v(o.buyOrders), v(o.sellOrders), v(o.buyLots), v(o.sellLots), v(o.trades), v(o.lots),
                  v(o.buyOrdersAtLimit), v(o.sellOrdersAtLimit), v(o.buyLotsAtLimit), v(o.sellLotsAtLimit)});
      }
  } else if (list == 58 || list == 39) {
    // List 39 is the day's regular trades with the book they met; 58 the odd-lot ones with the closing marks.
    const bool odd = list == 58;
    if (odd)
      l.fields = {47, 48, 49, 50, 51, 52, 53, 734, 197};
    else
      l.fields = {47, 48, 49, 50, 51, 52, 53, 1};  // 1: the symbol's code, as text
    int64_t total = 0;
    for (const sim::Trade& t : TradesOf(id, odd, odd ? SIZE_MAX : static_cast<size_t>(GetTickCurrentIndex(1)))) {
      total += t.volume;
      const int32_t secs = static_cast<int32_t>(((t.timeMs + int64_t(off) * 60000) / 1000) % 86400);
      const int32_t side = t.side == 'B' ? '2' : t.side == 'S' ? '1' : ' ';
      const int32_t bid = t.side == 'S' ? t.price : t.side == 'B' ? FindLowerPrice1(t.price) : kStockNoValue;
      const int32_t ask = t.side == 'B' ? t.price : t.side == 'S' ? FindUpperPrice1(t.price) : kStockNoValue;
      const bool closing = secs >= 14 * 3600 + 30 * 60;
      if (odd)
        Row(l, {secs, t.price, bid, ask, Clamp(double(t.volume)), Clamp(double(total)), side, closing ? 0x40 : 0,
                closing ? 1 : 0});
      else
        Row(l, {secs, t.price, bid, ask, Clamp(double(t.volume)), Clamp(double(total)), side, 0});
    }
    if (!odd) {
      l.texts.assign(l.data.size(), std::string());
      for (size_t i = 7; i < l.texts.size(); i += 8) l.texts[i] = id;
    }
  } else if (list == 59) {
    l.fields = {47, 48, 49, 50, 51};
    for (const sim::Trade& t : TradesOf(id, true, SIZE_MAX)) {
      const int32_t secs = static_cast<int32_t>(((t.timeMs + int64_t(off) * 60000) / 1000 + 86399) % 86400);
      Row(l, {secs, t.price, FindLowerPrice1(t.price), FindUpperPrice1(t.price), Clamp(double(t.volume))});
    }
  } else if (list == 5) {
    const std::vector<sim::Trade> trades = TradesOf(id, false, static_cast<size_t>(GetTickCurrentIndex(1)));
    l.fields = {47, 14, 15};
    double buy = 0, sell = 0;
    for (const sim::Trade& t : trades) {
      const int32_t secs = static_cast<int32_t>(((t.timeMs + int64_t(off) * 60000) / 1000) % 86400);
      if (t.side == 'B') buy += double(t.volume);
      if (t.side == 'S') sell += double(t.volume);
      Row(l, {secs, Clamp(buy), Clamp(sell)});
    }
  } else if (list == 38) {
    const sim::Symbol* spot = GetRelatedSymbol();
    const sim::Exchange* se = m_market->GetUniverse().FindExchange(spot->exchange);
    const std::vector<ZephMinTick> own = StartBars(TradesOf(id, false, SIZE_MAX), off, date);
    const std::vector<ZephMinTick> other = StartBars(TradesOf(spot->id, false, SIZE_MAX), se ? se->utcOffsetMinutes : off, date);
    l.fields = {47, 357};
    const double toOwn = std::pow(10.0, m_symbol->decimals - spot->decimals);
    size_t j = 0;
    int32_t last = 0;
    for (const ZephMinTick& b : own) {
      for (; j < other.size() && other[j].time <= b.time; ++j) last = other[j].close;
      if (last) Row(l, {b.time, Clamp(b.close - last * toOwn)});
    }
  } else if (list == 60 || list == 62) {
    std::vector<ZephMinTick> odd = StartBars(TradesOf(id, true, SIZE_MAX), off, date);
    if (list == 60) {
      l = MinuteList(odd);
    } else {
      std::vector<ZephMinTick> reg = StartBars(TradesOf(id, false, SIZE_MAX), off, date);
      l.fields = {47, 66};
      size_t j = 0;
      int32_t last = 0;
      for (const ZephMinTick& b : odd) {
        for (; j < reg.size() && reg[j].time <= b.time; ++j) last = reg[j].close;
        if (last) Row(l, {b.time, b.close - last});
      }
    }
  } else if (list == 50 || list == 51 || list == 55) {
    // The key's copy of list 1 only grows within a day: fold in what is new.
    const size_t n = static_cast<size_t>(GetTickCurrentIndex(1));
    MinuteFold& f = m_extra->fold[list];
    TickList& mine = m_extra->lists[list];
    if (f.date != date || n < f.trades || (mine.Rows() == 0 && f.trades > 0)) {
      f = MinuteFold();
      f.date = date;
      mine = TickList();
    }
    std::vector<sim::Trade> fresh;
    if (n > f.trades && !VeltSimTrades(id.c_str(), f.trades, false, fresh)) fresh.clear();
    if (fresh.size() > n - f.trades) fresh.resize(n - f.trades);
    m_tickUpdated[list] = FoldMinuteList(mine, f, list, fresh, off);
    m_tickCount[list] = mine.Rows();
    return TRUE;
  } else {  // 54
    // Folded like the minute lists: a trade adds to its price, so only the new ones are read.
    const size_t n = static_cast<size_t>(GetTickCurrentIndex(1));
    MinuteFold& f = m_extra->fold[54];
    auto& byPrice = m_extra->volumeByPrice;
    if (f.date != date || n < f.trades) {
      f = MinuteFold();
      f.date = date;
      byPrice.clear();
    }
    std::vector<sim::Trade> fresh;
    if (n > f.trades && !VeltSimTrades(id.c_str(), f.trades, false, fresh)) fresh.clear();
    if (fresh.size() > n - f.trades) fresh.resize(n - f.trades);
    f.trades += fresh.size();
    for (const sim::Trade& t : fresh) {
      auto& v = byPrice[t.price];
      v[0] += double(t.volume);
      if (t.side == 'B') v[1] += double(t.volume);
      if (t.side == 'S') v[2] += double(t.volume);
    }
    l.fields = {48, 51, 56, 57};
    for (const auto& [p, v] : byPrice) Row(l, {p, Clamp(v[0]), Clamp(v[1]), Clamp(v[2])});
  }
  TickList& mine = m_extra->lists[list];
  m_tickUpdated[list] = mine.data != l.data;
  mine = std::move(l);
  m_tickCount[list] = mine.Rows();
  return TRUE;
}

BOOL CStockKey::UpdateBookByPrice() {
  using namespace zstock;
  if (!m_symbol || GetSymbolType() != 1) {
    LogOnce(3);
    return FALSE;
  }
  if (!m_extra) m_extra = std::make_shared<KeyExtra>();
  TickList l;
  l.fields = {48, 51, 71};
  // Levels 1-5 and 6-10 of each side: (price field, size field) of the first of five.
  static const int kSides[2][2][2] = {{{397, 402}, {231, 236}}, {{407, 412}, {241, 246}}};
  for (int side = 0; side < 2; side++)
    for (const auto& block : kSides[side])
      for (int i = 0; i < 5; i++) {
        const int32_t price = GetField(block[0] + i), size = GetField(block[1] + i);
        if (price == kStockNoValue || price == 0 || size == kStockNoValue || size <= 0) continue;
        Row(l, {price, size, side == 0 ? '0' : '1'});
      }
  TickList& mine = m_extra->lists[3];
  m_tickUpdated[3] = mine.data != l.data;
  mine = std::move(l);
  m_tickCount[3] = mine.Rows();
  return TRUE;
}

namespace {
constexpr size_t kSingleOrdersWithValues = 100;  // the newest list-32 entries sent whole
}

BOOL CStockKey::UpdateSingleOrders() {
  using namespace zstock;
  if (!m_symbol || (GetExchID() != 8 && GetExchID() != 9)) {
    LogOnce(32);
    return FALSE;
  }
  if (!m_extra) m_extra = std::make_shared<KeyExtra>();
  const sim::Exchange* e = m_market ? m_market->GetUniverse().FindExchange(m_symbol->exchange) : nullptr;
  const int off = e ? e->utcOffsetMinutes : 480;
  const std::vector<sim::SingleOrder> orders =
      sim::SingleOrdersOf(TradesOf(m_symbol->id, false, static_cast<size_t>(GetTickCurrentIndex(1))));
  std::vector<char>& filled = m_extra->singleFilled;
  // A new day (fewer entries) starts the paging over.
  if (orders.size() < filled.size()) filled.clear();
  filled.resize(orders.size(), 0);
  for (size_t i = orders.size() > kSingleOrdersWithValues ? orders.size() - kSingleOrdersWithValues : 0;
       i < orders.size(); ++i)
    filled[i] = 1;
  TickList l;
  l.fields = {198, 47, 48, 51};
  for (size_t i = 0; i < orders.size(); ++i) {
    const sim::SingleOrder& o = orders[i];
    const int32_t secs = static_cast<int32_t>(((o.timeMs + int64_t(off) * 60000) / 1000) % 86400);
    Row(l, {o.sequence, secs, filled[i] ? o.price : 0, filled[i] ? Clamp(double(o.volume)) : 0});
  }
  TickList& mine = m_extra->lists[32];
  m_tickUpdated[32] = mine.data != l.data;
  mine = std::move(l);
  m_tickCount[32] = mine.Rows();
  return TRUE;
}

BOOL CStockKey::UpdatePageupTickData(int list, int first, int count) {
  if (list != 32 || !m_extra || first < 0 || count <= 0) return FALSE;
  std::vector<char>& filled = m_extra->singleFilled;
  const size_t from = static_cast<size_t>(first), to = std::min(filled.size(), from + static_cast<size_t>(count));
  for (size_t i = from; i < to; ++i) filled[i] = 1;
  return UpdateSingleOrders();
}

BOOL CStockKey::RemoveTickID(int list) {
  if (list <= 1 || list >= kStockMaxTickList) return FALSE;
  if (m_extra) {
    m_extra->lists[list] = zstock::TickList();
    m_extra->fold[list] = zstock::MinuteFold();
    if (list == 32) m_extra->singleFilled.clear();
  }
  m_tickCount[list] = 0;
  m_tickUpdated[list] = false;
  return TRUE;
}

int CStockKey::GetOtherTickField(int list, int i, int field) const {
  if (!m_extra || (list <= 1 && !IsRankedList(list)) || list >= kStockMaxTickList || i < 0) return kStockNoValue;
  const zstock::TickList& l = m_extra->lists[list];
  if (static_cast<size_t>(i) >= l.Rows() || static_cast<size_t>(i) >= m_tickCount[list]) return kStockNoValue;
  if (field == 3) return GetField(3);
  auto it = std::find(l.fields.begin(), l.fields.end(), field);
  if (it == l.fields.end()) return kStockNoValue;
  return l.data[static_cast<size_t>(i) * l.fields.size() + static_cast<size_t>(it - l.fields.begin())];
}

const std::string* CStockKey::GetTickText(int list, int i, int field) const {
  if (!m_extra || (list <= 1 && !IsRankedList(list)) || list == 52 || list >= kStockMaxTickList || i < 0) return nullptr;
  const zstock::TickList& l = m_extra->lists[list];
  if (l.texts.empty() || static_cast<size_t>(i) >= l.Rows() || static_cast<size_t>(i) >= m_tickCount[list]) return nullptr;
  auto it = std::find(l.fields.begin(), l.fields.end(), field);
  if (it == l.fields.end()) return nullptr;
  const std::string& t = l.texts[static_cast<size_t>(i) * l.fields.size() + static_cast<size_t>(it - l.fields.begin())];
  return t.empty() ? nullptr : &t;
}

double CStockKey::GetDoubleTickField(int list, int i, int field) const {
  if (list == 55 && (field == 644 || field == 976)) {
    const int avg = GetTickField(55, i, 77), total = GetTickField(55, i, 517), ref = GetField(6);
    const double scale = std::pow(10.0, GetDecimalPt());
    if (field == 644)
      return avg == kStockNoValue || ref == kStockNoValue || ref <= 0 ? -2147483648.0 : (avg - ref) / scale;
    return avg == kStockNoValue || total == kStockNoValue ? -2147483648.0 : avg / scale * total / 1e6;
  }
  const int v = GetTickField(list, i, field);
  return v == kStockNoValue ? -2147483648.0 : static_cast<double>(v);
}

double CStockKey::GetFundFlowValue() const {
  if (!m_symbol || !m_market) return -2147483648.0;
  if (!m_extra) m_extra = std::make_shared<zstock::KeyExtra>();
  const int date = GetField(3) == kStockNoValue ? m_market->TradingDate(m_symbol->exchange) : GetField(3);
  if (m_extra->fundFlowDate != date) {
    // The last whole day's volume before the key's trading day.
    ZephHistData* bars = nullptr;
    const int n = const_cast<CStockKey*>(this)->GetNewHistData(8, -1, 0, 2, 0, &bars, TRUE, FALSE);
    double v = -2147483648.0;
    for (int k = n - 1; k >= 0; --k)
      if (bars[k].date < date) {
        v = bars[k].volume;
        break;
      }
    delete[] bars;
    m_extra->fundFlowDate = date;
    m_extra->fundFlow = v;
  }
  return m_extra->fundFlow;
}
