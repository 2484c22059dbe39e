// The broker's past days: the trading date, its roll, and the history of
// orders and fills of earlier dates.
#include <algorithm>

#include "sim/Broker.h"
#include "sim/BrokerBooks.h"

namespace sim {

std::string BrokerNumberText(int64_t v);  // Broker.cpp

namespace {
// The trading date follows the first exchange's (scripts read its local time too).
const std::string& DateExchange(const Universe& u) {
  static const std::string none;
  return u.Exchanges().empty() ? none : u.Exchanges().front().code;
}
bool InRange(int date, int from, int to) { return (!from || date >= from) && (!to || date <= to); }
}  // namespace

void Broker::StartDays(int64_t at) {
  m_today = m_market.TradingDateAt(DateExchange(m_universe), at);
  if (m_today) m_due.push({NextRollMs(at), 1, kRollDue, 0});
  // Once, before anything of the run: a journal read back carried them already.
  if (!m_pastSeeded && m_orders.empty() && m_fills.empty()) {
    m_pastSeeded = true;
    // Counted as the account pages count the bank's days: from the run's
    // first day, which a broker started again on its journal keeps.
    const Exchange* e = m_universe.FindExchange(DateExchange(m_universe));
    const int64_t began = m_began.load();
    SeedPast(m_universe.GetCalendar().TradingDayOnOrAfter(
        Clock::LocalDate(began ? began : at, e ? e->utcOffsetMinutes : 480)));
  }
}

void Broker::SeedPast(int firstDay) {
  struct Entry {
    const BrokerAccount* account;
    const PastOrder* past;
    const Symbol* symbol;
    int date;
    int64_t ms;
  };
  std::vector<Entry> entries;
  for (const BrokerAccount& a : m_setup.accounts)
    for (const PastOrder& p : a.past) {
      const Symbol* s = m_universe.FindSymbol(p.symbol);
      const Exchange* e = s ? m_universe.FindExchange(s->exchange) : nullptr;
      if (!s || !e || !m_setup.FindService(a.service)) continue;  // not in this scenario
      const int date = TradingDayFrom(m_universe.GetCalendar(), firstDay, p.day);
      entries.push_back({&a, &p, s, date, Clock::LocalToMs(date, p.time, e->utcOffsetMinutes)});
    }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.ms < y.ms; });
  for (const Entry& en : entries) {
    const PastOrder& p = *en.past;
    const Symbol& s = *en.symbol;
    BrokerOrder& o = m_orders.emplace_back();
    o.id = m_nextOrder++;
    o.number = BrokerNumberText(NumberBase() + o.id);
    o.request.account = en.account->id;
    o.request.symbol = s.id;
    o.request.side = p.side;
    o.request.kind = static_cast<OrderKind>(p.kind);
    o.request.quantity = p.quantity;
    o.request.source = p.source;
    o.symbol = s.index;
    o.limit = p.byReference ? TicksFrom(s, m_market.GetDay(s.index, en.date).reference, p.ticks) : s.FromUnits(p.price);
    o.request.price = o.limit;
    o.filled = p.filled;
    o.cancelled = p.quantity - p.filled;
    o.state = p.filled == p.quantity ? OrderState::Filled : OrderState::Expired;
    o.date = en.date;
    o.createMs = o.updateMs = en.ms;
    if (!p.filled) continue;
    BrokerFill& f = m_fills.emplace_back();
    f.id = m_nextFill++;
    f.order = o.id;
    f.number = o.number;
    f.account = o.request.account;
    f.symbol = s.id;
    f.side = p.side;
    f.price = o.limit;
    f.quantity = p.filled;
    f.timeMs = o.updateMs = en.ms + 1000;
    f.amount = o.filledValue = s.ToUnits(o.limit) * p.filled * s.multiplier;
    f.date = en.date;
    ChargeFill(m_setup.FindService(en.account->service)->fees, s, en.account->kind, f);
  }
  m_ordersFrom = m_orders.size();  // all of past dates
  m_fillsFrom = m_fills.size();
}

// The first instant after 'after' whose trading date is not m_today.
int64_t Broker::NextRollMs(int64_t after) const {
  const std::string& code = DateExchange(m_universe);
  int64_t lo = after, hi = after + int64_t{14} * 86400000;
  while (lo + 1 < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    (m_market.TradingDateAt(code, mid) <= m_today ? lo : hi) = mid;
  }
  return hi;
}

void Broker::RollDay(Work& w) {
  const int next = m_market.TradingDateAt(DateExchange(m_universe), m_now);
  if (next > m_today) {
    // What is still open of earlier dates ends with its day (pre-orders for
    // the new date stay). Money and holdings carry as they are.
    for (size_t i = m_ordersFrom; i < m_orders.size(); ++i) {
      BrokerOrder& o = m_orders[i];
      if (o.date && o.date < next && !IsFinal(o.state))
        Finish(o, OrderState::Expired, BrokerEvent::Kind::Expired, 0, "", w);
    }
    BrokerEvent& rolled = Emit(BrokerEvent::Kind::DayRolled, "", w);
    rolled.date = next;
    rolled.code = m_today;
    m_today = next;
    while (m_ordersFrom < m_orders.size() && IsPast(m_orders[m_ordersFrom].date)) ++m_ordersFrom;
    while (m_fillsFrom < m_fills.size() && IsPast(m_fills[m_fillsFrom].date)) ++m_fillsFrom;
    m_taken.clear();  // the shown levels are the new day's
    m_pairBooks.clear();
    m_dayTrades.clear();
    if (m_journal.load() >= 0)
      RollJournal(rolled.code);
    else if (m_reading)
      m_rollJournal = rolled.code;
  }
  m_due.push({NextRollMs(m_now), 1, kRollDue, 0});
}

int Broker::TradeDate() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_today;
}

std::vector<BrokerOrder> Broker::HistoryOrders(const std::string& account, int from, int to) const {
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<BrokerOrder> out;
  for (const BrokerOrder& o : m_orders)
    if ((account.empty() || o.request.account == account) && IsPast(o.date) && InRange(o.date, from, to))
      out.push_back(o);
  return out;
}

std::vector<BrokerFill> Broker::HistoryFills(const std::string& account, int from, int to) const {
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<BrokerFill> out;
  for (const BrokerFill& f : m_fills)
    if ((account.empty() || f.account == account) && IsPast(f.date) && InRange(f.date, from, to)) out.push_back(f);
  return out;
}

}  // namespace sim
