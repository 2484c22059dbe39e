/*
 * Plays the broker for simulated accounts: checks orders, holds money, credit or shares for them,
 * fills them from the market's quotes and trades, and tells listeners what happened. A request
 * takes the dispatch lock and then m_lock, does its work in a Do method that gathers events in
 * m_work, and tells them once m_lock is free. Time moves only in ProcessTo, which handles queued
 * openings, closings, trades and script lines in turn and sets m_now to each one's moment. Reserve
 * and Release must stay paired on each path, because what an order holds counts against what later
 * orders may use.
 */
#include "sim/Broker.h"

#include <algorithm>
#include <type_traits>
#include <cstdio>

#include "SimText.h"

namespace sim {

namespace {

constexpr int64_t kCurrency = kUnitsPerPrice;  // units of one currency unit

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// Fees and taxes are whole currency units, rounded down.
int64_t WholeDown(double units) { return static_cast<int64_t>(units / kCurrency) * kCurrency; }

// Options count as futures here, so the tests below that mean futures alone must look at the type
// again.
bool IsFutures(const Symbol& s) { return s.type == SymbolType::Future || s.type == SymbolType::Option; }

// Pads with zeros on the left and drops digits beyond the width: 37 in five digits is "00011". The
// value must not be negative, since its remainder indexes the digit table.
std::string Base36(int64_t v, int width) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out(static_cast<size_t>(width), '0');
  for (int i = width - 1; i >= 0; --i, v /= 36) out[static_cast<size_t>(i)] = digits[v % 36];
  return out;
}

}  // namespace

HkCharges HkChargesOf(const BrokerFees& fees, int64_t amount) {
  // Cents, rounded; the stamp duty whole dollars up, as the exchange charges them.
  auto cents = [](double units) { return static_cast<int64_t>(units / 100.0 + 0.5) * 100; };
  const double v = static_cast<double>(amount);
  HkCharges c;
  c.commission = std::max(fees.minFee, cents(v * fees.feeRate));
  // Cut to a whole unit and then rounded up to whole dollars: 25,000 units become 30,000, while
  // 20,000 stay as they are.
  c.stamp = (static_cast<int64_t>(v * fees.hkStampRate) + kCurrency - 1) / kCurrency * kCurrency;
  c.tradingFee = cents(v * fees.hkTradingFeeRate);
  c.levy = cents(v * fees.hkLevyRate);
  // std::clamp needs the minimum not to exceed the maximum, so the setup has to keep them in that
  // order.
  c.settlement = std::clamp(cents(v * fees.hkSettleRate), fees.hkSettleMin, fees.hkSettleMax);
  return c;
}

// An order number's text (BrokerOrderKinds.cpp gives spreads' second legs theirs).
std::string BrokerNumberText(int64_t v) { return Base36(v, 5); }

const char* OrderStateName(OrderState s) {
  switch (s) {
    case OrderState::Received: return "received";
    case OrderState::PreOrder: return "pre-order";
    case OrderState::Sent: return "sent";
    case OrderState::Working: return "working";
    case OrderState::PartlyFilled: return "partly filled";
    case OrderState::Waiting: return "waiting for its touch price";
    case OrderState::Filled: return "filled";
    case OrderState::Cancelled: return "cancelled";
    case OrderState::Expired: return "expired";
    case OrderState::RejectedBroker: return "rejected by the broker";
    case OrderState::RejectedExchange: return "rejected by the exchange";
    case OrderState::Changing: return "changing";
    case OrderState::Cancelling: return "cancelling";
    case OrderState::Pending: return "pending";
  }
  return "?";
}

const char* RefusalText(Refusal r) {
  switch (r) {
    case Refusal::None: return "ok";
    case Refusal::OutsideHours: return "非委託時間";
    case Refusal::UnknownAccount: return "查無此帳號";
    case Refusal::UnknownSymbol: return "查無此商品";
    case Refusal::NotEntitled: return "此帳號不可交易此商品";
    case Refusal::OffGrid: return "價格不符升降單位";
    case Refusal::BeyondLimits: return "價格超過漲跌停範圍";
    case Refusal::BadLot: return "委託數量不符交易單位";
    case Refusal::OverMaximum: return "委託數量超過單筆上限";
    case Refusal::NoCash: return "可用額度不足";
    case Refusal::NoCredit: return "信用額度不足";
    case Refusal::NoHoldings: return "庫存不足";
    case Refusal::NoMargin: return "保證金不足";
    case Refusal::UnknownOrder: return "查無此委託";
    case Refusal::OrderFinal: return "委託已完成，無法變更";
    case Refusal::BadRequest: return "委託欄位超出範圍";
    case Refusal::NotFilled: return "剩餘數量無法立即成交";
    case Refusal::Unsigned: return "委託須簽章";
    case Refusal::BadSignature: return "委託簽章驗證失敗";
    case Refusal::BadCondition: return "觸價條件不正確";
    case Refusal::BadSpread: return "價差委託的兩腳須為不同的期貨";
    case Refusal::DuplicateOrder: return "此委託序號已使用";
    case Refusal::Expired: return "此商品已過最後交易日";
    case Refusal::Scripted: return "交易所拒絕";
  }
  return "?";
}

const char* BrokerEventName(BrokerEvent::Kind k) {
  switch (k) {
    case BrokerEvent::Kind::Accepted: return "accepted";
    case BrokerEvent::Kind::Refused: return "refused";
    case BrokerEvent::Kind::Entered: return "entered";
    case BrokerEvent::Kind::Changed: return "changed";
    case BrokerEvent::Kind::Cancelled: return "cancelled";
    case BrokerEvent::Kind::Filled: return "filled";
    case BrokerEvent::Kind::Expired: return "expired";
    case BrokerEvent::Kind::Money: return "money";
    case BrokerEvent::Kind::Holding: return "holding";
    case BrokerEvent::Kind::RequestRefused: return "request-refused";
    case BrokerEvent::Kind::Script: return "script";
    case BrokerEvent::Kind::DayRolled: return "day-rolled";
  }
  return "?";
}

// Writes an event as one line: sequence number, time, kind and account, then what belongs to the
// kind. Money, holding, script and day events return from the switch; the other kinds go on to the
// order's fields and, for a fill, the fill's.
std::string FormatEvent(const BrokerEvent& e) {
  char buf[512];
  std::string out;
  std::snprintf(buf, sizeof buf, "#%lld %lld %s %s", static_cast<long long>(e.seq), static_cast<long long>(e.timeMs),
                BrokerEventName(e.kind), e.account.c_str());
  out = buf;
  const BrokerOrder& o = e.order;
  switch (e.kind) {
    case BrokerEvent::Kind::Money: {
      const AccountMoney& m = e.money;
      std::snprintf(buf, sizeof buf, " cash=%lld bp=%lld res=%lld margin=%lld/%lld short=%lld/%lld cres=%lld fm=%lld",
                    static_cast<long long>(m.cash), static_cast<long long>(m.buyingPower),
                    static_cast<long long>(m.reserved), static_cast<long long>(m.marginUsed),
                    static_cast<long long>(m.marginLimit), static_cast<long long>(m.shortUsed),
                    static_cast<long long>(m.shortLimit), static_cast<long long>(m.creditReserved),
                    static_cast<long long>(m.futuresMargin));
      return out + buf;
    }
    case BrokerEvent::Kind::Holding: {
      const Holding& h = e.holding;
      std::snprintf(buf, sizeof buf, " %s %s qty=%lld cost=%lld real=%lld", h.symbol.c_str(), HoldingKindName(h.kind),
                    static_cast<long long>(h.quantity), static_cast<long long>(h.cost),
                    static_cast<long long>(h.realised));
      return out + buf;
    }
    case BrokerEvent::Kind::Script: return out + " " + e.text;
    case BrokerEvent::Kind::DayRolled: return out + " date=" + std::to_string(e.date) + " from=" + std::to_string(e.code);
    default: break;
  }
  // The state is printed as its number, so reordering the OrderState values changes this text. The
  // price is the limit the order works at, which for a market order is the cap Check gave it.
  std::snprintf(buf, sizeof buf, " %s %s %c%s %d/%lld state=%d open=%lld filled=%lld cancelled=%lld code=%d",
                o.number.c_str(), o.request.symbol.c_str(), o.request.side,
                o.request.tradeType == 1 ? " odd" : o.request.tradeType == 2 ? " fixed" : "", o.limit,
                static_cast<long long>(o.request.quantity), static_cast<int>(o.state),
                static_cast<long long>(o.remaining), static_cast<long long>(o.filled),
                static_cast<long long>(o.cancelled), e.code);
  out += buf;
  if (o.request.touchWay) out += std::string(" touch") + o.request.touchWay + std::to_string(o.request.touchPrice);
  if (!o.request.symbol2.empty()) out += " spread=" + o.request.symbol2;
  if (o.leg1) out += " leg2of=" + std::to_string(o.leg1);
  if (e.kind == BrokerEvent::Kind::Filled) {
    const BrokerFill& f = e.fill;
    std::snprintf(buf, sizeof buf, " fill=%lld %lld@%d amount=%lld fee=%lld tax=%lld", static_cast<long long>(f.id),
                  static_cast<long long>(f.quantity), f.price, static_cast<long long>(f.amount),
                  static_cast<long long>(f.fee), static_cast<long long>(f.tax));
    out += buf;
  }
  return out;
}

Broker::Broker(Market& market, BrokerSetup setup, const Accounts* users)
    : m_market(market), m_universe(market.GetUniverse()), m_setup(std::move(setup)), m_users(users) {
  for (BrokerAccount& a : m_setup.accounts) {
    // The map points into m_setup.accounts, so that vector must not grow or be reordered while the
    // broker lives.
    m_accounts[a.id] = &a;
    // The file gives a futures position's average price: its cost is the
    // contracts' value, as fills make it.
    for (Holding& h : a.holdings)
      if (const Symbol* s = m_universe.FindSymbol(h.symbol); s && IsFutures(*s)) h.cost *= s->multiplier;
  }
}

Broker::~Broker() { CloseJournal(); }

int64_t Broker::Now() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_now;
}

// ---- look-ups -------------------------------------------------------------

BrokerAccount* Broker::Account(const std::string& id) {
  auto it = m_accounts.find(id);
  return it == m_accounts.end() ? nullptr : it->second;
}

// Numbers are the order ids in base 36 after a digit of the seed.
int64_t Broker::IndexOf(const std::string& number) const {
  // Undoes the numbering of DoNew and gives a place in m_orders, or -1. With a seed digit of 1 the
  // base is 36^4 = 1,679,616, so order 1 is "10001"; reading that gives 1,679,617, less the base
  // 1, hence place 0.
  if (number.size() != 5) return -1;
  int64_t v = 0;
  for (char c : number) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : -1;
    if (d < 0) return -1;
    v = v * 36 + d;
  }
  constexpr int64_t kSpan = int64_t{36} * 36 * 36 * 36 * 36;
  // Numbers wrap past "ZZZZZ", and % keeps the sign in C++, so the span is added before the second
  // remainder. With seed digit 35, order 1,679,616 is "00000": 0 - 58,786,560 + 60,466,176 gives
  // its id back.
  const int64_t id = ((v - NumberBase()) % kSpan + kSpan) % kSpan;
  if (id < 1 || static_cast<size_t>(id) > m_orders.size()) return -1;
  // The stored number is compared as well, so a text that merely computes to the place of an order
  // numbered differently does not find it.
  return m_orders[static_cast<size_t>(id - 1)].number == number ? id - 1 : -1;
}

BrokerOrder* Broker::FindByNumber(const std::string& number) {
  const int64_t i = IndexOf(number);
  return i < 0 ? nullptr : &m_orders[static_cast<size_t>(i)];
}

int64_t Broker::NumberBase() const { return static_cast<int64_t>(m_universe.Seed() % 36) * 36 * 36 * 36 * 36; }

// Turns an exchange's hhmm into the broker's milliseconds; 1330 is passed on as 133000. An unknown
// exchange is taken to be 480 minutes ahead of UTC.
int64_t Broker::LocalMs(const Symbol& s, int date, int hhmm) const {
  const Exchange* e = m_universe.FindExchange(s.exchange);
  return Clock::LocalToMs(date, hhmm * 100, e ? e->utcOffsetMinutes : 480);
}

Holding* Broker::FindHolding(BrokerAccount& a, int symbol, const std::string& id, HoldingKind kind) {
  // m_holdingAt remembers places in a.holdings and checks them only against its size. Code that
  // erases or reorders holdings must clear the map too, or another holding would be returned.
  const HoldingKey key{&a, symbol, static_cast<int>(kind)};
  auto it = m_holdingAt.find(key);
  if (it != m_holdingAt.end() && it->second < a.holdings.size()) return &a.holdings[it->second];
  for (size_t i = 0; i < a.holdings.size(); ++i)
    if (a.holdings[i].symbol == id && a.holdings[i].kind == kind) {
      m_holdingAt[key] = i;
      return &a.holdings[i];
    }
  return nullptr;
}

// Adds an empty holding when there is none. The push may move the vector, so pointers and
// references to this account's other holdings are void after this call.
Holding& Broker::HoldingOf(BrokerAccount& a, int symbol, const std::string& id, HoldingKind kind) {
  if (Holding* h = FindHolding(a, symbol, id, kind)) return *h;
  Holding h;
  h.symbol = id;
  h.kind = kind;
  a.holdings.push_back(h);
  m_holdingAt[HoldingKey{&a, symbol, static_cast<int>(kind)}] = a.holdings.size() - 1;
  return a.holdings.back();
}

// ---- events ---------------------------------------------------------------

// Events are made in place: each carries an order, a fill, money and a holding.
BrokerEvent& Broker::Emit(BrokerEvent::Kind kind, const std::string& account, Work& w) {
  // The returned reference is good until the next Emit, which may move the events, so an event
  // must be filled in before another is made.
  if (w.events.empty()) w.events.reserve(8);
  BrokerEvent& e = w.events.emplace_back();
  e.seq = ++m_seq;
  // The broker's own time, which ProcessTo sets to the moment of the thing being handled, not the
  // time of the call.
  e.timeMs = m_now;
  e.kind = kind;
  e.account = account;
  return e;
}

// The event takes a copy of the order, so state, quantities and code must be final before this is
// called.
void Broker::TellOrder(BrokerEvent::Kind kind, const BrokerOrder& o, Work& w) {
  BrokerEvent& e = Emit(kind, o.request.account, w);
  e.order = o;
  e.code = o.code;
  e.text = o.text;
}

void Broker::TellMoney(const BrokerAccount& a, Work& w) { Emit(BrokerEvent::Kind::Money, a.id, w).money = a.money; }

void Broker::TellHolding(const BrokerAccount& a, const Holding& h, Work& w) {
  Emit(BrokerEvent::Kind::Holding, a.id, w).holding = h;
}

// Answers a change, cancel or execute that cannot be done and leaves the order itself as it was.
// The order may be null; the event then has no account but still names the number asked for, so a
// listener can match it.
BrokerReply Broker::RefuseRequest(const BrokerOrder* o, const std::string& number, Refusal why, Work& w) {
  BrokerEvent& e = Emit(BrokerEvent::Kind::RequestRefused, o ? o->request.account : "", w);
  if (o) e.order = *o;
  e.order.number = number;
  e.code = static_cast<int>(why);
  e.text = RefusalText(why);
  BrokerReply reply;
  reply.code = e.code;
  reply.text = e.text;
  if (o) reply.order = *o;
  return reply;
}

// Runs with m_lock free, so listeners may call the queries. They still run under the dispatch
// lock, which is not recursive: a request or step made from inside a listener would wait for
// itself.
void Broker::Dispatch(Work& w) {
  if (w.events.empty()) return;
  std::shared_ptr<const std::vector<Sub>> subs;
  {
    std::lock_guard<std::mutex> g(m_listenLock);
    // The list is shared, not copied, because Subscribe and Unsubscribe put a new list in place
    // instead of changing this one. A listener removed during the loop may still get the remaining
    // events.
    subs = m_subs;
  }
  for (const BrokerEvent& e : w.events)
    for (const Sub& s : *subs) (*s.fn)(e);
}

int Broker::Subscribe(Listener listener) {
  Sub s;
  s.fn = std::make_shared<Listener>(std::move(listener));
  std::lock_guard<std::mutex> g(m_listenLock);
  s.id = m_nextSub++;
  auto next = std::make_shared<std::vector<Sub>>(*m_subs);
  next->push_back(std::move(s));
  m_subs = std::move(next);
  return m_subs->back().id;
}

// Once this returns on a thread other than the dispatching one, the listener is no longer running
// and will not be called again, so what it captured may go.
void Broker::Unsubscribe(int id) {
  {
    std::lock_guard<std::mutex> g(m_listenLock);
    auto next = std::make_shared<std::vector<Sub>>(*m_subs);
    next->erase(std::remove_if(next->begin(), next->end(), [id](const Sub& s) { return s.id == id; }), next->end());
    m_subs = std::move(next);
  }
  // A dispatch on another thread may hold a copy: wait it out (never on itself).
  if (m_dispatchThread.load() == std::this_thread::get_id()) return;
  std::lock_guard<std::mutex> wait(m_dispatchLock);
}

namespace {
// Holds the dispatch lock for one request or step, so events reach the
// listeners in sequence order whichever thread made them.
struct DispatchScope {
  // Declared first so that the lock is held before the thread id is written. The destructor clears
  // the id in its body, before the lock is let go.
  std::lock_guard<std::mutex> g;
  std::atomic<std::thread::id>& id;
  DispatchScope(std::mutex& m, std::atomic<std::thread::id>& i) : g(m), id(i) { id = std::this_thread::get_id(); }
  ~DispatchScope() { id = std::thread::id(); }
};
}  // namespace

// A request the journal keeps: its line is written under the lock before it
// runs, made durable once the lock is released, and then its events are told.
template <class Do>
auto Broker::Journaled(const std::string& line, Do fn) {
  DispatchScope scope(m_dispatchLock, m_dispatchThread);
  Work& w = m_work;
  // m_work is reused to keep the memory of its events. The dispatch lock guards it, and it must be
  // emptied here because the last request's events are still in it.
  w.events.clear();
  std::unique_lock<std::mutex> g(m_lock);
  Journal(line);
  if constexpr (std::is_void_v<decltype(fn(w))>) {
    fn(w);
    g.unlock();
    SyncJournal();
    Dispatch(w);
  } else {
    // The result is kept across the unlock, the sync and the dispatch. This order lets queries go
    // on while the journal reaches the disk, and lets listeners hear only of what is already kept.
    auto result = fn(w);
    g.unlock();
    SyncJournal();
    Dispatch(w);
    return result;
  }
}

// ---- requests -------------------------------------------------------------

BrokerReply Broker::NewOrder(const OrderRequest& r) {
  return Journaled("order " + JournalOrder(r), [&](Work& w) { return DoNew(r, w); });
}

// The rows run under one hold of m_lock, so no other request comes between them, and they share
// one journal line. Replies come in the order of the rows, and a refused row does not stop those
// after it.
std::vector<BrokerReply> Broker::NewOrders(const std::vector<OrderRequest>& rows) {
  DispatchScope scope(m_dispatchLock, m_dispatchThread);
  Work& w = m_work;
  w.events.clear();
  std::vector<BrokerReply> replies;
  replies.reserve(rows.size());
  {
    std::lock_guard<std::mutex> g(m_lock);
    // Skips building the line, which can be long, when no journal is open.
    if (m_journal.load() >= 0) {
      std::string line = "orders " + std::to_string(rows.size());
      for (const OrderRequest& r : rows) line += ' ' + JournalOrder(r);
      Journal(line);
    }
    for (const OrderRequest& r : rows) replies.push_back(DoNew(r, w));
  }
  SyncJournal();
  Dispatch(w);
  return replies;
}

BrokerReply Broker::ChangeOrder(const std::string& number, int32_t price, int64_t quantity) {
  return Journaled("change " + JournalField(number) + ' ' + std::to_string(price) + ' ' + std::to_string(quantity),
                   [&](Work& w) { return DoChange(number, price, quantity, w); });
}

BrokerReply Broker::CancelOrder(const std::string& number) {
  return Journaled("cancel " + JournalField(number), [&](Work& w) { return DoCancel(number, w); });
}

// Sets off a touch order by hand, as if its price had been reached. An order that is not waiting
// on a touch price answers OrderFinal.
BrokerReply Broker::ExecuteNow(const std::string& number) {
  DispatchScope scope(m_dispatchLock, m_dispatchThread);
  Work& w = m_work;
  w.events.clear();
  BrokerReply reply;
  {
    std::lock_guard<std::mutex> g(m_lock);
    Journal("execute " + JournalField(number));
    BrokerOrder* o = FindByNumber(number);
    Refusal why = !o ? Refusal::UnknownOrder
                  : o->state != OrderState::Waiting || !o->request.touchWay ? Refusal::OrderFinal
                                                                           : Refusal::None;
    if (why == Refusal::None) {
      // Only while its own day's window takes working orders.
      const BrokerAccount* a = Account(o->request.account);
      const BrokerService* svc = a ? m_setup.FindService(a->service) : nullptr;
      const OrderWindow* win = svc ? svc->Window(a->Market(), o->request.tradeType) : nullptr;
      const Symbol& s = m_universe.Symbols()[static_cast<size_t>(o->symbol)];
      const Exchange* ex = m_universe.FindExchange(s.exchange);
      const int off = ex ? ex->utcOffsetMinutes : 480;
      int date = 0;
      // Admits must give 1, an order for now, and the date must be the order's own. A 2 means the
      // window would take it only for a later opening, which is not enough to trigger it.
      if (!win ||
          win->Admits(m_universe.GetCalendar(), Clock::LocalDate(m_now, off), Clock::LocalTime(m_now, off) / 100,
                      &date) != 1 ||
          date != o->date)
        why = Refusal::OutsideHours;
    }
    if (why != Refusal::None) {
      reply = RefuseRequest(o, number, why, w);
    } else {
      Trigger(*o, w);
      reply.ok = true;
      reply.order = *o;
    }
  }
  SyncJournal();
  Dispatch(w);
  return reply;
}

void Broker::AddMoney(const std::string& account, int64_t units) {
  Journaled("money " + JournalField(account) + ' ' + std::to_string(units),
            [&](Work& w) { DoAddMoney(account, units, w); });
}

void Broker::SetHolding(const std::string& account, const std::string& symbol, HoldingKind kind, int64_t quantity,
                        int64_t averageCost) {
  Journaled("hold " + JournalField(account) + ' ' + JournalField(symbol) + ' ' + std::to_string(static_cast<int>(kind)) +
                ' ' + std::to_string(quantity) + ' ' + std::to_string(averageCost),
            [&](Work& w) { DoSetHolding(account, symbol, kind, quantity, averageCost, w); });
}

bool Broker::ForceFill(const std::string& number, int64_t quantity, int32_t price) {
  return Journaled("fill " + JournalField(number) + ' ' + std::to_string(quantity) + ' ' + std::to_string(price),
                   [&](Work& w) { return DoForceFill(number, quantity, price, w); });
}

std::string JoinWords(const std::vector<std::string>& words);  // BrokerScript.cpp

// Checks the words with the command's own function, where an empty answer means they are good, and
// then tells them as a script event. Unlike Record it writes no journal line and moves no money or
// shares. On failure nothing is told.
bool Broker::TellCommand(const std::vector<std::string>& words, std::string* error) {
  DispatchScope scope(m_dispatchLock, m_dispatchThread);
  Work& w = m_work;
  w.events.clear();
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = words.empty() ? m_commands.end() : m_commands.find(words[0]);
    const std::string why = it == m_commands.end() ? "unknown command" : it->second(words);
    if (!why.empty()) {
      if (error) *error = why;
      return false;
    }
    Emit(BrokerEvent::Kind::Script, "", w).text = JoinWords(words);
  }
  Dispatch(w);
  return true;
}

bool Broker::Record(const std::vector<std::string>& words, const CommandMove& move, bool own) {
  DispatchScope scope(m_dispatchLock, m_dispatchThread);
  Work& w = m_work;
  w.events.clear();
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = words.empty() ? m_commands.end() : m_commands.find(words[0]);
    // A journal read back tells what was told, whoever added the command since.
    if (!m_reading && (it == m_commands.end() || !it->second(words).empty())) return false;
    if (words.empty()) return false;
    // The number of words goes before the words themselves, so the end of the line can be found
    // whatever the command.
    std::string line = "told " + JournalField(move.account) + ' ' + std::to_string(move.money) + ' ' +
                       JournalField(move.symbol) + ' ' + std::to_string(move.shares) + ' ' + std::to_string(move.price) +
                       ' ' + std::to_string(words.size());
    for (const std::string& word : words) line += ' ' + JournalField(word);
    Journal(line, own);
    DoRecord(words, move, w);
    m_retold[words[0]].push_back(words);
  }
  SyncJournal();
  Dispatch(w);
  return true;
}

// Carries out a command's move of money and cash shares, then tells the command. New shares are
// averaged into the cost: 1,000 shares costing 50,000,000 and 500 more at 80,000 make 90,000,000 /
// 1,500 = 60,000 a share.
void Broker::DoRecord(const std::vector<std::string>& words, const CommandMove& move, Work& w) {
  if (!move.account.empty() && move.money) DoAddMoney(move.account, move.money, w);
  if (BrokerAccount* a = move.account.empty() || !move.shares ? nullptr : Account(move.account)) {
    const Symbol* s = m_universe.FindSymbol(move.symbol);
    const Holding* h = FindHolding(*a, s ? s->index : -1, move.symbol, HoldingKind::Cash);
    const int64_t qty = h ? h->quantity : 0, cost = h ? h->cost : 0;
    const int64_t total = qty + move.shares;
    if (total > 0)
      DoSetHolding(move.account, move.symbol, HoldingKind::Cash, total, (cost + move.price * move.shares) / total, w);
  }
  Emit(BrokerEvent::Kind::Script, "", w).text = JoinWords(words);
}

// Arms one refusal for the next order that passes Check; an order Check refuses leaves it armed.
// It makes no events, so the dispatch lock is not needed.
void Broker::RefuseNext(int code, const std::string& text) {
  {
    std::lock_guard<std::mutex> g(m_lock);
    Journal("refuse " + std::to_string(code) + ' ' + JournalField(text));
    m_refuseNext = true;
    m_refuseCode = code;
    m_refuseText = text;
  }
  SyncJournal();
}

void Broker::Step() { AdvanceTo(m_market.GetClock().NowMs()); }

// Writes no journal line of its own and can make many events, which are told together after the
// lock is free.
void Broker::AdvanceTo(int64_t ms) {
  DispatchScope scope(m_dispatchLock, m_dispatchThread);
  Work& w = m_work;
  w.events.clear();
  {
    std::lock_guard<std::mutex> g(m_lock);
    ProcessTo(ms, w);
  }
  Dispatch(w);
}

// ---- checks ---------------------------------------------------------------

Refusal Broker::Check(const OrderRequest& r, BrokerOrder& o) {
  // Tests an order from the cheap questions to the costly ones and fills in its symbol, date,
  // limit and open quantity on the way. Holding money or shares comes last but one, so earlier
  // refusals have nothing to give back. A refused order may be half filled in; DoNew completes it
  // for its report.
  BrokerAccount* a = Account(r.account);
  if (!a) return Refusal::UnknownAccount;
  const BrokerService* svc = m_setup.FindService(a->service);
  const Symbol* s = m_universe.FindSymbol(r.symbol);
  if (!svc) return Refusal::UnknownAccount;
  if (!s) return Refusal::UnknownSymbol;
  // Odd-lot (1) and fixed-price (2) orders can only rest for the day; immediate-or-cancel and
  // fill-or-kill are for regular trading.
  if ((r.side != 'B' && r.side != 'S') || r.tradeType < 0 || r.tradeType > 2 ||
      (r.tif != TimeInForce::Rod && r.tif != TimeInForce::Ioc && r.tif != TimeInForce::Fok) ||
      (r.tradeType != 0 && r.tif != TimeInForce::Rod))
    return Refusal::BadRequest;
  o.symbol = s->index;

  // The window of the account's market and the trade type.
  const char market = a->Market();
  const OrderWindow* win = svc->Window(market, r.tradeType);
  if (!win) return Refusal::OutsideHours;
  const Exchange* ex = m_universe.FindExchange(s->exchange);
  const int off = ex ? ex->utcOffsetMinutes : 480;
  const Calendar& cal = m_universe.GetCalendar();
  const int day = Clock::LocalDate(m_now, off), hhmm = Clock::LocalTime(m_now, off) / 100;
  // 0 refuses, 1 takes the order for the running session and 2 takes it as a pre-order. The day it
  // belongs to is written to o.date, which the expiry and price limits below rely on.
  const int admits = win->Admits(cal, day, hhmm, &o.date);
  if (admits == 0) return Refusal::OutsideHours;
  o.preOrder = admits == 2;

  // Symbol and entitlement.
  const bool fut = IsFutures(*s);
  // Hong Kong symbols trade only through an overseas account, and it trades nothing else.
  const bool hk = s->exchange == "HK";
  // The two comparisons work both ways: a futures account takes nothing but contracts, and a
  // contract is taken by no other account; likewise for Hong Kong. A symbol with liquidity 0
  // cannot be traded.
  if (s->type == SymbolType::Index || s->type == SymbolType::Other || s->liquidity == 0 || fut != (market == 'F') ||
      hk != (market == 'H'))
    return Refusal::NotEntitled;
  // The service's market bits: 2 futures, 4 options, 16 Hong Kong, 32 emerging stocks, and 1 for
  // the remaining securities.
  const unsigned need = fut   ? (s->type == SymbolType::Option ? 4u : 2u)
                        : hk  ? 16u
                        : s->typeCode == code::kEmerging ? 32u
                                                         : 1u;
  if (!(svc->marketMask & need)) return Refusal::NotEntitled;
  // A contract trades up to its last trading day; the order's day counts (a pre-order's is the next).
  if (fut && s->expiry && o.date > s->expiry) return Refusal::Expired;
  if (fut && !r.symbol2.empty())
    if (const Symbol* leg = m_universe.FindSymbol(r.symbol2); leg && leg->expiry && o.date > leg->expiry)
      return Refusal::Expired;
  // Without a user list, entitlement is not looked at and the accounts stand on their own.
  if (m_users) {
    const User* u = m_users->Find(a->user);
    if (!u || u->disabled || !u->IsEntitled(s->exchange)) return Refusal::NotEntitled;
  }
  // Odd lots only where the exchange has an odd-lot session to fill them.
  const bool oddLots = ex && std::any_of(ex->sessions.begin(), ex->sessions.end(),
                                         [](const Session& x) { return x.kind == SessionKind::OddLot; });
  if (r.tradeType == 1 && (fut || s->lotSize <= 1 || !oddLots)) return Refusal::BadRequest;
  if (r.tradeType == 2 && fut) return Refusal::BadRequest;
  if (fut != (r.kind == OrderKind::FuturesOpen || r.kind == OrderKind::FuturesClose)) return Refusal::BadRequest;

  // Price: on the grid and within the day's limits (market orders: the cap).
  const DayRecord lim = m_market.GetDay(s->index, o.date);
  const TickRule& rule = m_market.RuleOf(s->index);
  bool priced = false;
  if (const Refusal k = CheckKind(r, o, *s, lim, rule, priced); k != Refusal::None) return k;
  if (priced) {
    // a fixed-price or spread order: CheckKind set its price
  } else if (r.priceType == PriceType::Market) {
    // A market order gets the day's limit as its price. For a buy that is the most it can cost, so
    // what Reserve holds covers a fill at a better price.
    if (r.side == 'B') o.limit = lim.limitUp;
    else o.limit = lim.limitDown;
    // The quote is asked for only when the day has no limit on that side. A pre-order looks at the
    // quote of its opening, since it will not trade before then.
    const Quote q = o.limit ? Quote{} : m_market.QuoteAt(s->index, o.preOrder ? LocalMs(*s, o.date, win->open) : m_now);
    if (!o.limit) {  // no limits: the deepest level shown
      const BookLevel* side = r.side == 'B' ? q.ask : q.bid;
      // No break here: each filled level overwrites the one before, so the last one, farthest from
      // the market, stays. With an empty side the last price is used, or the reference price when
      // nothing has traded.
      for (int i = 0; i < kBookDepth; ++i)
        if (side[i].price) o.limit = side[i].price;
    }
    if (!o.limit) o.limit = q.last ? q.last : q.reference;
  } else if (r.priceType == PriceType::Limit) {
    if (r.price <= 0 || !rule.OnGrid(s->ToUnits(r.price))) return Refusal::OffGrid;
    if ((lim.limitUp && r.price > lim.limitUp) || (lim.limitDown && r.price < lim.limitDown))
      return Refusal::BeyondLimits;
    o.limit = r.price;
  } else {
    return Refusal::BadRequest;
  }

  // Lot and maximum.
  if (r.quantity <= 0) return Refusal::BadLot;
  // Contracts are counted as they are. Shares must come in whole lots, or for odd lots in less
  // than one: with lots of 1,000 and maxLots 10, 10,000 shares pass, 10,500 are BadLot and 11,000
  // are OverMaximum.
  if (fut) {
    if (r.quantity > svc->fees.maxContracts) return Refusal::OverMaximum;
  } else if (r.tradeType == 1) {
    if (r.quantity >= s->lotSize) return Refusal::BadLot;
  } else {
    if (r.quantity % s->lotSize) return Refusal::BadLot;
    if (r.quantity / s->lotSize > svc->fees.maxLots) return Refusal::OverMaximum;
  }
  // Set before the hold, because Release later divides what is held by the open quantity.
  o.remaining = r.quantity;

  Refusal why = Refusal::None;
  if (!r.symbol2.empty() ? !TakeLegs(*a, o, why) : !Reserve(*a, o, o.remaining, why)) return why;
  // The added check sees an order that could already be paid for. When it refuses, the hold just
  // made must be given back, or it would stay on the account for good.
  if (m_orderCheck && (why = m_orderCheck->CheckOrder(r, *a, m_now)) != Refusal::None) {
    Release(*a, o, o.remaining);
    DropLeg2(*a);
  }
  return why;
}

// Money, credit or holdings an order holds for its open quantity; false
// (nothing held) when the account lacks them.
bool Broker::Reserve(BrokerAccount& a, BrokerOrder& o, int64_t qty, Refusal& why) {
  const Symbol& s = m_universe.Symbols()[static_cast<size_t>(o.symbol)];
  const BrokerFees& fees = m_setup.FindService(a.service)->fees;
  const OrderRequest& r = o.request;
  // Held at the limit price, so a fill at a better price costs no more than was set aside.
  const int64_t value = s.ToUnits(o.limit) * qty * s.multiplier;
  AccountMoney& m = a.money;
  auto holdKey = [&](HoldingKind k) { return HoldingKey{&a, s.index, static_cast<int>(k)}; };
  // What is left to sell after other open orders. The sign turns a short futures position, stored
  // as a negative quantity, into a count: with -5 held and 2 already held for closing, sign -1
  // gives 3.
  auto sellable = [&](HoldingKind k, int64_t sign) {
    const Holding* h = FindHolding(a, s.index, s.id, k);
    return (h ? h->quantity * sign : 0) - m_heldForSale[holdKey(k)];
  };
  switch (r.kind) {
    case OrderKind::Cash:
      if (r.side == 'B') {
        // The charges leave the cash together with the price, so they are held too. At a fee rate
        // of 0.001, a value of 12,345,678 units gives 12,345.678, cut to 10,000, or minFee where
        // that is more.
        const int64_t need = value + (a.kind == 3 ? HkChargesOf(fees, value).Total()
                                                  : std::max(fees.minFee, WholeDown(static_cast<double>(value) * fees.feeRate)));
        if (need > m.buyingPower - m.reserved) return why = Refusal::NoCash, false;
        m.reserved += need;
        o.reserved = need;
      } else {
        if (sellable(HoldingKind::Cash, 1) < qty) return why = Refusal::NoHoldings, false;
        m_heldForSale[holdKey(HoldingKind::Cash)] += qty;
      }
      return true;
    case OrderKind::Margin:
      if (r.side == 'B') {
        // Margin buys and short sales share creditReserved, so an open order of either kind
        // narrows the room of both lines until it is filled or ends.
        if (value > m.marginLimit - m.marginUsed - m.creditReserved) return why = Refusal::NoCredit, false;
        m.creditReserved += value;
        o.reserved = value;
      } else {
        if (sellable(HoldingKind::Margin, 1) < qty) return why = Refusal::NoHoldings, false;
        m_heldForSale[holdKey(HoldingKind::Margin)] += qty;
      }
      return true;
    case OrderKind::Short:
      if (r.side == 'S') {
        if (value > m.shortLimit - m.shortUsed - m.creditReserved) return why = Refusal::NoCredit, false;
        m.creditReserved += value;
        o.reserved = value;
      } else {
        // A short stock position is stored as a positive quantity, unlike a short futures one, so
        // the sign stays 1 when buying it back.
        if (sellable(HoldingKind::Short, 1) < qty) return why = Refusal::NoHoldings, false;
        m_heldForSale[holdKey(HoldingKind::Short)] += qty;
      }
      return true;
    case OrderKind::FuturesOpen: {
      // Margin on the contracts' value plus the fee for each contract. For 2 contracts worth
      // 20,000,000 together, a rate of 0.1 and a fee of 500,000, that is 2,000,000 + 1,000,000 =
      // 3,000,000.
      int64_t need = WholeDown(static_cast<double>(value) * fees.marginRate) + fees.futuresFee * qty;
      if (s.type == SymbolType::Option) {
        // A buyer pays the premium and holds no margin; a seller takes the
        // premium in and deposits it again with the margin beyond it.
        const int64_t charges = fees.futuresFee * qty + WholeDown(static_cast<double>(value) * fees.optionTaxRate);
        const Symbol* under = m_universe.FindSymbol(s.underlying);
        // The seller's premium is passed as 0 because the fill pays it in, and only the margin
        // beyond it has to be there beforehand. With an unknown underlying the spot is 0, which
        // allows no reduction.
        need = r.side == 'B' ? value + charges
                             : ShortOptionMargin(fees, s, qty, 0, under ? under->ToUnits(LastOf(*under)) : 0) + charges;
        // Tested apart so that a buyer short of money is told NoCash; the next line would say
        // NoMargin.
        if (r.side == 'B' && need > m.cash - m.futuresMargin - m.reserved) return why = Refusal::NoCash, false;
      }
      if (need > m.cash - m.futuresMargin - m.reserved) return why = Refusal::NoMargin, false;
      m.reserved += need;
      o.reserved = need;
      return true;
    }
    case OrderKind::FuturesClose:
      // Selling closes a long position, buying a short one.
      if (sellable(HoldingKind::Cash, r.side == 'S' ? 1 : -1) < qty) return why = Refusal::NoHoldings, false;
      // Futures and options are kept under the Cash kind, so their closing orders are counted
      // there as well.
      m_heldForSale[holdKey(HoldingKind::Cash)] += qty;
      return true;
  }
  return why = Refusal::BadRequest, false;
}

// Frees what the order holds for 'qty' of its open quantity (before that
// quantity leaves it).
void Broker::Release(BrokerAccount& a, BrokerOrder& o, int64_t qty) {
  // With nothing open there is nothing held, and the division below would be by zero.
  if (o.remaining <= 0 || qty <= 0) return;
  const Symbol& s = m_universe.Symbols()[static_cast<size_t>(o.symbol)];
  const OrderRequest& r = o.request;
  const bool money = (r.kind == OrderKind::Cash && r.side == 'B') || r.kind == OrderKind::FuturesOpen;
  const bool credit = (r.kind == OrderKind::Margin && r.side == 'B') || (r.kind == OrderKind::Short && r.side == 'S');
  if (money || credit) {
    // The last part takes what is left, so rounding leaves nothing behind: 100 held for 3 frees
    // 33, then 67 * 1 / 2 = 33, then the remaining 34.
    const int64_t part = qty >= o.remaining ? o.reserved : o.reserved * qty / o.remaining;
    o.reserved -= part;
    (money ? a.money.reserved : a.money.creditReserved) -= part;
    return;
  }
  const HoldingKind k = r.kind == OrderKind::Margin ? HoldingKind::Margin
                        : r.kind == OrderKind::Short ? HoldingKind::Short
                                                     : HoldingKind::Cash;
  // Sales and closing orders hold quantity, not money, and give back just the part that leaves.
  m_heldForSale[HoldingKey{&a, s.index, static_cast<int>(k)}] -= qty;
}

// ---- order life -----------------------------------------------------------

BrokerReply Broker::DoNew(const OrderRequest& r, Work& w) {
  // Refused orders stay in the list as well. IndexOf and ProcessTo take id - 1 as the place, so no
  // order may be taken out, and the boards keep addresses of orders, so the container must not
  // move them as it grows.
  BrokerOrder& o = m_orders.emplace_back();
  o.id = m_nextOrder++;
  o.number = BrokerNumberText(NumberBase() + o.id);
  o.request = r;
  o.createMs = o.updateMs = m_now;
  o.priority = m_nextPriority++;
  // A client id is the client's once: an order sent again under it is not a new one.
  Refusal why = !r.clientId.empty() && !m_clientIds.insert(r.account + '\n' + r.clientId).second
                    ? Refusal::DuplicateOrder
                    : Check(r, o);
  BrokerReply reply;
  if (why != Refusal::None) {
    if (!o.date) o.date = m_today;  // refused before it had a date: the day it came
    // Refused before it was priced: its report still names the price asked.
    if (!o.limit && r.priceType == PriceType::Limit) o.limit = r.price;
    o.remaining = 0;
    o.state = OrderState::RejectedBroker;
    o.code = static_cast<int>(why);
    o.text = RefusalText(why);
    TellOrder(BrokerEvent::Kind::Refused, o, w);
    reply.code = o.code;
    reply.text = o.text;
    reply.order = o;
    return reply;
  }
  BrokerAccount& a = *Account(r.account);
  // The armed refusal is used up here. Check has already held money or shares for the order, so
  // they are given back before the open quantity is set to 0; Release does nothing after that.
  if (m_refuseNext) {
    m_refuseNext = false;
    Release(a, o, o.remaining);
    DropLeg2(a);
    o.remaining = 0;
    o.state = OrderState::RejectedExchange;
    o.code = m_refuseCode;
    o.text = m_refuseText.empty() ? RefusalText(Refusal::Scripted) : m_refuseText;
    TellOrder(BrokerEvent::Kind::Refused, o, w);
    reply.code = o.code;
    reply.text = o.text;
    reply.order = o;
    return reply;
  }
  const Symbol& s = m_universe.Symbols()[static_cast<size_t>(o.symbol)];
  // Check found this same window, so neither the service nor the window can be null here.
  const OrderWindow* win = m_setup.FindService(a.service)->Window(a.Market(), r.tradeType);
  o.state = o.preOrder ? OrderState::PreOrder : OrderState::Working;
  const bool waits = Wait(o);
  BrokerOrder* leg = AddLeg2(o);
  // Told before any matching, so listeners hear that an order was accepted before they hear of its
  // fills.
  TellOrder(BrokerEvent::Kind::Accepted, o, w);
  if (leg) TellOrder(BrokerEvent::Kind::Accepted, *leg, w);
  if (o.reserved) TellMoney(a, w);
  const int64_t closeMs = LocalMs(s, o.date, win->close);
  if (waits) {
    // its trigger is due
  } else if (o.preOrder) {
    m_due.push({LocalMs(s, o.date, win->open), 1, 0, o.id});
  } else {
    MatchAtEntry(o, w);
  }
  // An order filled or cancelled at entry needs no closing. One that ends later keeps its entry in
  // the queue, and ProcessTo passes over it.
  if (!IsFinal(o.state)) m_due.push({closeMs, 1, 1, o.id});
  reply.ok = true;
  reply.order = o;
  return reply;
}

// Matches a regular order against the shown book at once, then rests what is left or cancels it
// when the order may not wait. Odd-lot and fixed-price orders that MatchKind leaves alone go
// straight to the board.
void Broker::MatchAtEntry(BrokerOrder& o, Work& w) {
  if (MatchKind(o, w)) return;
  const OrderRequest& r = o.request;
  if (r.tradeType == 0) {
    const Symbol& s = m_universe.Symbols()[static_cast<size_t>(o.symbol)];
    const Quote q = m_market.QuoteOn(o.symbol, o.date, m_now);
    const BookLevel* book = r.side == 'B' ? q.ask : q.bid;
    const char side = r.side == 'B' ? 'A' : 'B';
    struct Take {
      int32_t price;
      int64_t shares;
    };
    // The takes are gathered first and filled afterwards, so a fill-or-kill order can still be
    // dropped before anything has changed.
    Take takes[kBookDepth];
    int n = 0;
    int64_t total = 0;
    for (int i = 0; i < kBookDepth && total < o.remaining; ++i) {
      const BookLevel& l = book[i];
      // Levels run from the best price outwards, so the first empty one, or the first beyond the
      // limit, ends the search.
      if (!l.price || (r.side == 'B' ? l.price > o.limit : l.price < o.limit)) break;
      auto& taken = m_taken[std::make_tuple(o.symbol, side, l.price)];
      // The market's book does not shrink when the broker takes from it, so what was taken is
      // remembered per level. Of 5 lots of 1,000 with 3,000 shares taken, 2,000 are left; once the
      // level shows another volume the count starts again.
      if (taken.first != l.volume) taken = {l.volume, 0};
      const int64_t avail = l.volume * s.lotSize - taken.second;
      if (avail <= 0) continue;
      const int64_t take = std::min(avail, o.remaining - total);
      takes[n++] = {l.price, take};
      total += take;
    }
    if (r.tif == TimeInForce::Fok && total < o.remaining) n = 0;
    for (int i = 0; i < n; ++i) {
      m_taken[std::make_tuple(o.symbol, side, takes[i].price)].second += takes[i].shares;
      // Filled at the level's price, which may be better than the order's limit.
      Fill(o, takes[i].price, takes[i].shares, w);
    }
  }
  if (IsFinal(o.state) || o.remaining == 0) return;
  // What an immediate-or-cancel order could not get, or the whole of a fill-or-kill order, is
  // cancelled here and does not reach the board.
  if (r.tif != TimeInForce::Rod) {
    Finish(o, OrderState::Cancelled, BrokerEvent::Kind::Cancelled, static_cast<int>(Refusal::NotFilled),
           RefusalText(Refusal::NotFilled), w);
    return;
  }
  Rest(o);
}

void Broker::Rest(BrokerOrder& o) {
  // Regular and odd-lot orders of a symbol have separate boards. Within one, orders are sorted by
  // limit and then by priority, the order in which they came or were last changed.
  Board& b = m_resting[{o.symbol, o.request.tradeType == 1}];
  (o.request.side == 'B' ? b.bids : b.asks)[o.limit][o.priority] = &o;
  Watch(o);
}

// Finds the order by its side, limit and priority, so it must be called before these change. An
// order that is not on the board is left alone, and a level is removed with its last order so that
// an empty board can be recognised.
void Broker::Unrest(const BrokerOrder& o) {
  auto it = m_resting.find({o.symbol, o.request.tradeType == 1});
  if (it == m_resting.end()) return;
  auto& side = o.request.side == 'B' ? it->second.bids : it->second.asks;
  auto level = side.find(o.limit);
  if (level == side.end()) return;
  level->second.erase(o.priority);
  if (level->second.empty()) side.erase(level);
}

// Follows the board's trades after the broker's time while orders rest there.
void Broker::Watch(const BrokerOrder& o) {
  const bool odd = o.request.tradeType == 1;
  Follow& f = m_follow[{o.symbol, odd}];
  // Orders of another day load that day's trades afresh. An entry still queued for the former day
  // no longer fits the list, and ProcessTo drops it.
  if (f.date != o.date) {
    f.date = o.date;
    f.trades = m_market.GetDayTrades(o.symbol, o.date, odd);
    f.queued = false;
  }
  // One queued trade per board is enough, because handling it queues the next.
  if (f.queued) return;
  // The trades must be in time order for this search. A trade at exactly the present moment counts
  // as past, so it does not fill an order that has only just arrived.
  f.next = static_cast<size_t>(
      std::partition_point(f.trades.begin(), f.trades.end(), [&](const Trade& t) { return t.timeMs <= m_now; }) -
      f.trades.begin());
  if (f.next < f.trades.size()) {
    // Symbol and board are packed into one number: symbol 7's odd-lot board is 15, which ProcessTo
    // takes apart as 15 / 2 = 7 with remainder 1.
    m_due.push({f.trades[f.next].timeMs, 0, o.symbol * 2 + (odd ? 1 : 0), static_cast<int64_t>(f.next)});
    f.queued = true;
  }
}

// Works from the amount, quantity and side, which must be set in the fill beforehand. Contracts
// are taxed on both sides, options by the premium and futures by the contracts' value; local
// shares are taxed only when sold.
void Broker::ChargeFill(const BrokerFees& fees, const Symbol& s, int accountKind, BrokerFill& f) {
  const double v = static_cast<double>(f.amount);
  if (IsFutures(s)) {
    f.fee = fees.futuresFee * f.quantity;
    f.tax = WholeDown(v * (s.type == SymbolType::Option ? fees.optionTaxRate : fees.futuresTaxRate));
  } else if (accountKind == 3) {  // Hong Kong: the stamp duty is the tax, the other charges the fee
    f.charges = HkChargesOf(fees, f.amount);
    f.tax = f.charges.stamp;
    f.fee = f.charges.Total() - f.tax;
  } else {
    f.fee = std::max(fees.minFee, WholeDown(v * fees.feeRate));
    if (f.side == 'S') f.tax = WholeDown(v * fees.taxRate);
  }
}

// Ends an order before or without a complete fill: gives back what it holds, takes it off the
// board, tells it and ends its spread leg likewise.
void Broker::Finish(BrokerOrder& o, OrderState state, BrokerEvent::Kind kind, int code, const std::string& text,
                    Work& w) {
  BrokerAccount& a = *Account(o.request.account);
  // Read before Release, which sets it to 0. The money is told only when some of it was actually
  // held.
  const bool held = o.reserved != 0;
  Release(a, o, o.remaining);
  // Release had to come first, since it works on the open quantity that is moved to cancelled
  // here.
  if (state != OrderState::Filled) o.cancelled += o.remaining;
  o.remaining = 0;
  o.state = state;
  o.code = code;
  o.text = text;
  o.updateMs = m_now;
  Unrest(o);
  TellOrder(kind, o, w);
  if (held) TellMoney(a, w);
  FinishLeg(o, state, kind, code, text, w);
}

int64_t FutureMargin(const BrokerFees& fees, int64_t cost) {
  return WholeDown(static_cast<double>(cost) * fees.marginRate);
}

// Books a fill into a signed position and returns the gain before fees. Long 2 at a cost of 200,
// selling 3 for 330: 2 are closed for 220, a gain of 20, and the third opens a short of -1 at a
// cost of 110. The cost stays positive on both sides.
int64_t FuturesFillGain(int64_t& quantity, int64_t& cost, char side, int64_t qty, int64_t value) {
  const int64_t signedQty = side == 'B' ? qty : -qty;
  // Opening or adding to the same side only piles up cost. Returning here also keeps the divisions
  // below from a position of 0.
  if (quantity == 0 || (quantity > 0) == (signedQty > 0)) {
    quantity += signedQty;
    cost += value;
    return 0;
  }
  const int64_t have = quantity < 0 ? -quantity : quantity;
  const int64_t closing = std::min(qty, have);
  const int64_t portion = cost * closing / have;
  const int64_t closeValue = value * closing / qty;
  // A long gains when it closes above its cost, a short when it closes below it.
  const int64_t gain = quantity > 0 ? closeValue - portion : portion - closeValue;
  cost -= portion;
  quantity += quantity > 0 ? -closing : closing;
  if (closing < qty) {  // turns over to the other side
    quantity = signedQty > 0 ? qty - closing : closing - qty;
    cost = value - closeValue;
  }
  return gain;
}

void Broker::Fill(BrokerOrder& o, int32_t price, int64_t qty, Work& w) {
  BrokerAccount& a = *Account(o.request.account);
  const Symbol& s = m_universe.Symbols()[static_cast<size_t>(o.symbol)];
  const BrokerFees& fees = m_setup.FindService(a.service)->fees;
  const OrderRequest& r = o.request;
  const int64_t v = s.ToUnits(price) * qty * s.multiplier;
  // Must come before the open quantity shrinks, because the part to free is worked out from the
  // quantity still open.
  Release(a, o, qty);
  o.remaining -= qty;
  o.filled += qty;
  o.filledValue += v;
  o.updateMs = m_now;

  BrokerFill f;
  f.id = m_nextFill++;
  f.order = o.id;
  f.number = o.number;
  f.account = a.id;
  f.symbol = s.id;
  f.side = r.side;
  f.price = price;
  f.quantity = qty;
  f.timeMs = m_now;
  f.amount = v;
  f.date = o.date;
  AccountMoney& m = a.money;
  Holding* h = nullptr;
  auto portionOf = [](const Holding& hh, int64_t q) {
    return hh.quantity ? hh.cost * q / Abs(hh.quantity) : 0;
  };
  // Needs the side, quantity and amount set above; the bookings below rely on the fee and tax it
  // fills in.
  ChargeFill(fees, s, a.kind, f);
  if (IsFutures(s)) {
    const bool option = s.type == SymbolType::Option;
    h = &HoldingOf(a, s.index, s.id, HoldingKind::Cash);
    const int64_t gain = FuturesFillGain(h->quantity, h->cost, r.side, qty, v);
    // Fees and tax count against the realised gain at opening too, so a position just opened
    // already shows a small loss.
    h->realised += gain - f.fee - f.tax;
    // An option's premium changes hands at each fill (its gain is in the two
    // premiums); a future settles only its gain.
    m.cash += (option ? (r.side == 'S' ? v : -v) : gain) - f.fee - f.tax;
    m.buyingPower = m.cash;
    // Added up anew over the whole account, since the margin of sold options follows the price of
    // their underlying and may have moved without a fill.
    m.futuresMargin = 0;
    for (const Holding& x : a.holdings) {
      const Symbol* xs = m_universe.FindSymbol(x.symbol);
      if (xs && IsFutures(*xs)) m.futuresMargin += MarginOf(fees, *xs, x);
    }
  } else {
    const HoldingKind k = r.kind == OrderKind::Margin ? HoldingKind::Margin
                          : r.kind == OrderKind::Short ? HoldingKind::Short
                                                       : HoldingKind::Cash;
    h = &HoldingOf(a, s.index, s.id, k);
    // A sale opens a short position and a buy closes it; for cash and margin holdings it is the
    // other way round.
    const bool opens = (k == HoldingKind::Short) == (r.side == 'S');
    if (opens) {
      h->quantity += qty;
      if (k == HoldingKind::Short) {
        h->cost += v - f.fee - f.tax;  // the proceeds held against the cover
        m.shortUsed += v;
      } else {
        h->cost += v + f.fee + f.tax;  // a buy's tax: Hong Kong's stamp duty
        if (k == HoldingKind::Margin) {
          // The purchase is paid from the credit line, so only the fee leaves the cash now. A cash
          // buy below pays the whole amount.
          m.marginUsed += v;
          m.cash -= f.fee;
          m.buyingPower -= f.fee;
        } else {
          m.cash -= v + f.fee + f.tax;
          m.buyingPower -= v + f.fee + f.tax;
        }
      }
    } else {
      // The closed shares' part of the cost at the average: of 3,000 shares costing 90,000,
      // selling 1,000 takes off 30,000.
      const int64_t portion = portionOf(*h, qty);
      int64_t gain;
      if (k == HoldingKind::Short) {
        gain = portion - (v + f.fee);
        m.shortUsed = std::max<int64_t>(0, m.shortUsed - v);
      } else {
        gain = v - f.fee - f.tax - portion;
        if (k == HoldingKind::Margin) m.marginUsed = std::max<int64_t>(0, m.marginUsed - portion);
      }
      // A cash sale brings in all its proceeds. Closing a margin or short position moves only its
      // gain, because the financed amount or the held proceeds were not in the cash before.
      const int64_t cashIn = k == HoldingKind::Cash ? v - f.fee - f.tax : gain;
      m.cash += cashIn;
      m.buyingPower += cashIn;
      h->realised += gain;
      h->cost -= portion;
      h->quantity -= qty;
    }
  }
  m_fills.push_back(f);
  if (o.remaining == 0) {
    o.state = OrderState::Filled;
    Unrest(o);
  } else {
    o.state = OrderState::PartlyFilled;
  }
  // Made after the state, money and holding are settled, so the order copied into it shows the
  // result of the fill. The money and holding events follow it.
  BrokerEvent& e = Emit(BrokerEvent::Kind::Filled, a.id, w);
  e.order = o;
  e.fill = f;
  TellMoney(a, w);
  TellHolding(a, *h, w);
}

// A price or quantity of 0 leaves that side as it is. The quantity is the new open quantity and
// can only go down, never above what is still open.
BrokerReply Broker::DoChange(const std::string& number, int32_t price, int64_t quantity, Work& w) {
  BrokerReply reply;
  BrokerOrder* o = FindByNumber(number);
  Refusal why = Refusal::None;
  if (!o) why = Refusal::UnknownOrder;
  else if (IsFinal(o->state)) why = Refusal::OrderFinal;
  else if ((why = ChangeKind(*o)) != Refusal::None) {
  } else if (quantity < 0 || quantity > o->remaining || (price && o->request.priceType == PriceType::Market))
    why = Refusal::BadRequest;
  // The symbol, and the account below, are null only for an unknown order; the refusal is then
  // already set, and the steps that use them are skipped.
  const Symbol* s = o ? &m_universe.Symbols()[static_cast<size_t>(o->symbol)] : nullptr;
  if (why == Refusal::None && quantity && o->request.tradeType == 0 && !IsFutures(*s) && quantity % s->lotSize)
    why = Refusal::BadLot;
  if (why == Refusal::None && price) {
    const DayRecord q = m_market.GetDay(o->symbol, o->date);
    if (price <= 0 || !m_market.RuleOf(o->symbol).OnGrid(s->ToUnits(price))) why = Refusal::OffGrid;
    else if ((q.limitUp && price > q.limitUp) || (q.limitDown && price < q.limitDown)) why = Refusal::BeyondLimits;
  }
  BrokerAccount* a = o ? Account(o->request.account) : nullptr;
  const bool resting = o && (o->state == OrderState::Working || o->state == OrderState::PartlyFilled);
  if (why == Refusal::None) {
    // Hold what the order needs at its new price and quantity, or keep it as it was.
    Unrest(*o);
    const int32_t oldLimit = o->limit;
    const int64_t oldRemaining = o->remaining, newRemaining = quantity ? quantity : o->remaining;
    // The whole hold is freed and taken again at the new terms, so the order's own money or shares
    // count as available for it.
    Release(*a, *o, o->remaining);
    const int64_t oldReserved = o->reserved;
    o->limit = price ? price : o->limit;
    o->remaining = newRemaining;
    if (!Reserve(*a, *o, newRemaining, why)) {
      o->limit = oldLimit;
      o->remaining = oldRemaining;
      o->reserved = oldReserved;
      Refusal ignore;
      Reserve(*a, *o, oldRemaining, ignore);
      // Goes back to the board with its old priority, so a refused change costs the order no place
      // in the queue.
      if (resting) Rest(*o);
    } else {
      // A lowered quantity counts as cancelled. The note tells what was changed: 1 the price, 2
      // the quantity alone.
      o->cancelled += oldRemaining - newRemaining;
      if (o->limit != oldLimit) o->note = 1;
      else if (newRemaining < oldRemaining) o->note = 2;
    }
  }
  if (why != Refusal::None) return RefuseRequest(o, number, why, w);
  // An accepted change puts the order behind those already waiting, even when it only lowers the
  // quantity.
  o->priority = m_nextPriority++;
  o->updateMs = m_now;
  TellOrder(BrokerEvent::Kind::Changed, *o, w);
  TellMoney(*a, w);
  // The new price may meet the book at once, and MatchAtEntry also puts the order back on the
  // board. Pre-orders and waiting orders were not on it and have their own start.
  if (o->state != OrderState::PreOrder && o->state != OrderState::Waiting) MatchAtEntry(*o, w);
  reply.ok = true;
  reply.order = *o;
  return reply;
}

BrokerReply Broker::DoCancel(const std::string& number, Work& w) {
  BrokerReply reply;
  BrokerOrder* o = FindByNumber(number);
  const Refusal why = !o                   ? Refusal::UnknownOrder
                      : IsFinal(o->state) ? Refusal::OrderFinal
                      : o->leg1           ? Refusal::BadSpread  // cancel the spread, not its leg
                                          : Refusal::None;
  if (why != Refusal::None) return RefuseRequest(o, number, why, w);
  Finish(*o, OrderState::Cancelled, BrokerEvent::Kind::Cancelled, 0, "", w);
  reply.ok = true;
  reply.order = *o;
  return reply;
}

// An unknown account is passed over without an event. A negative amount takes money out.
void Broker::DoAddMoney(const std::string& account, int64_t units, Work& w) {
  BrokerAccount* a = Account(account);
  if (!a) return;
  a->money.cash += units;
  a->money.buyingPower += units;
  TellMoney(*a, w);
}

// Replaces the holding instead of adding to it. The cost is made from the quantity without its
// sign: -2 at an average of 100 costs 200.
void Broker::DoSetHolding(const std::string& account, const std::string& symbol, HoldingKind kind, int64_t quantity,
                          int64_t averageCost, Work& w) {
  BrokerAccount* a = Account(account);
  if (!a) return;
  const Symbol* s = m_universe.FindSymbol(symbol);
  Holding& h = HoldingOf(*a, s ? s->index : -1, symbol, kind);
  h.quantity = quantity;
  h.cost = averageCost * Abs(quantity);
  TellHolding(*a, h, w);
}

bool Broker::DoForceFill(const std::string& number, int64_t quantity, int32_t price, Work& w) {
  BrokerOrder* o = FindByNumber(number);
  // The quantity must fit what is open, because Fill does not test it. The price needs only to be
  // positive; neither the order's limit nor the day's limits are applied.
  if (!o || IsFinal(o->state) || quantity <= 0 || quantity > o->remaining || price <= 0) return false;
  if (o->state == OrderState::PreOrder) o->state = OrderState::Working;
  Fill(*o, price, quantity, w);
  return true;
}

// ---- time -----------------------------------------------------------------

void Broker::OnTrade(int symbol, const Trade& t, Work& w) {
  // Shares one market trade out among the resting orders it reaches. Its volume is a total for the
  // board, so later orders get only what earlier ones leave.
  auto it = m_resting.find({symbol, t.oddLot});
  if (it == m_resting.end()) return;
  // Regular trades count lots and odd-lot trades count shares; orders are in shares, so lots are
  // turned into them first.
  int64_t left = t.volume * (t.oddLot ? 1 : m_universe.Symbols()[static_cast<size_t>(symbol)].lotSize);
  // The orders the trade reaches (bids at or above it, asks at or below it)
  // take it in entry order: merge the heads of the levels reached. Fills
  // change the board, so the takers are chosen first.
  using Level = std::map<int64_t, BrokerOrder*>;
  std::vector<std::pair<Level::const_iterator, Level::const_iterator>> heads;
  for (auto l = it->second.bids.lower_bound(t.price); l != it->second.bids.end(); ++l)
    heads.push_back({l->second.begin(), l->second.end()});
  for (auto l = it->second.asks.begin(); l != it->second.asks.end() && l->first <= t.price; ++l)
    heads.push_back({l->second.begin(), l->second.end()});
  std::vector<std::pair<BrokerOrder*, int64_t>> takers;
  // Takes the lowest priority number among the levels' heads at each turn. For 3 lots at 100, a
  // bid at 100 with priority 5 for 2 lots gets 2, and one at 101 with priority 7 for 2 lots gets
  // the last.
  while (left > 0) {
    size_t best = heads.size();
    for (size_t i = 0; i < heads.size(); ++i)
      if (heads[i].first != heads[i].second && (best == heads.size() || heads[i].first->first < heads[best].first->first))
        best = i;
    if (best == heads.size()) break;
    BrokerOrder* o = heads[best].first->second;
    ++heads[best].first;
    const int64_t q = std::min(left, o->remaining);
    left -= q;
    takers.push_back({o, q});
  }
  // Each fill is at the order's own limit, even when the trade was at a price better for it.
  for (auto& [o, q] : takers) Fill(*o, o->limit, q, w);
}

void Broker::ProcessTo(int64_t ms, Work& w) {
  // The broker's time does not go back; a step to an earlier moment does nothing.
  if (ms < m_now) return;
  if (!m_today) {  // the first step: the trading date of the first thing due
    StartDays(std::max(m_now, m_due.empty() ? ms : std::min(ms, m_due.top().ms)));
  }
  // What is handled may queue further things, and those due by ms are still done in this same
  // loop.
  while (!m_due.empty() && m_due.top().ms <= ms) {
    const Due d = m_due.top();
    m_due.pop();
    // Set to the due moment, so events and fills carry the time they belong to even when one step
    // covers hours.
    if (d.ms > m_now) m_now = d.ms;
    // Rank 0 is a trade, with the board in a and the trade's place in b. Rank 1 is the day's roll
    // or an order by its id, with a as 0 for the opening, 1 for the close and 2 for its trigger.
    // Other ranks run the script line in b.
    if (d.rank == 0) {
      const int symbol = static_cast<int>(d.a / 2);
      const bool odd = d.a % 2 != 0;
      Follow& f = m_follow[{symbol, odd}];
      // Cleared before the tests below, so that a board found empty can be followed again by Watch
      // when the next order rests.
      f.queued = false;
      auto board = m_resting.find({symbol, odd});
      if (board == m_resting.end() || board->second.Empty()) continue;
      const size_t i = static_cast<size_t>(d.b);
      if (i >= f.trades.size() || f.trades[i].timeMs != d.ms) continue;  // of a day the board left
      OnTrade(symbol, f.trades[i], w);
      // The next trade is queued only while orders still rest, so an empty board costs no further
      // steps.
      if (i + 1 < f.trades.size() && !board->second.Empty()) {
        f.next = i + 1;
        m_due.push({f.trades[i + 1].timeMs, 0, d.a, d.b + 1});
        f.queued = true;
      }
    } else if (d.rank == 1 && d.a == kRollDue) {
      RollDay(w);
    } else if (d.rank == 1) {
      BrokerOrder* o = d.b >= 1 && static_cast<size_t>(d.b) <= m_orders.size() ? &m_orders[static_cast<size_t>(d.b - 1)]
                                                                               : nullptr;
      // An order that ended early still has its entries in the queue; they are passed over here.
      if (!o || IsFinal(o->state)) continue;
      if (d.a == 0 && o->state == OrderState::PreOrder) {
        o->state = OrderState::Working;
        o->updateMs = m_now;
        TellOrder(BrokerEvent::Kind::Entered, *o, w);
        MatchAtEntry(*o, w);
      } else if (d.a == 1) {
        Finish(*o, OrderState::Expired, BrokerEvent::Kind::Expired, 0, "", w);
      } else if (d.a == 2) {
        Trigger(*o, w);
      }
    } else {
      RunLine(m_script[static_cast<size_t>(d.b)], w);
    }
  }
  // The time moves on to ms even when nothing was due.
  m_now = ms;
}

// ---- queries --------------------------------------------------------------

std::vector<BrokerOrder> Broker::Orders(const std::string& account) const {
  // Starts at m_ordersFrom to save going through past days, and still tests each order's date. An
  // empty account asks for those of every account; the result holds copies.
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<BrokerOrder> out;
  for (size_t i = m_ordersFrom; i < m_orders.size(); ++i) {
    const BrokerOrder& o = m_orders[i];
    if ((account.empty() || o.request.account == account) && !IsPast(o.date)) out.push_back(o);
  }
  return out;
}

// Searches the whole list by number, so orders of past days are found too, unlike in Orders.
bool Broker::FindOrder(const std::string& number, BrokerOrder& out) const {
  std::lock_guard<std::mutex> g(m_lock);
  const int64_t i = IndexOf(number);
  if (i < 0) return false;
  out = m_orders[static_cast<size_t>(i)];
  return true;
}

std::vector<BrokerFill> Broker::Fills(const std::string& account) const {
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<BrokerFill> out;
  for (size_t i = m_fillsFrom; i < m_fills.size(); ++i) {
    const BrokerFill& f = m_fills[i];
    if ((account.empty() || f.account == account) && !IsPast(f.date)) out.push_back(f);
  }
  return out;
}

// For each contract, amount A less what the option is out of the money, but at least B; the
// premium is a total and is added once. With A 900, B 300, a call of strike 110, spot 104 and
// multiplier 50: 900 - 300 = 600, so 2 contracts with premium 100 need 1,300.
int64_t ShortOptionMargin(const BrokerFees& fees, const Symbol& option, int64_t contracts, int64_t premium,
                          int64_t spot) {
  int64_t out = 0;  // per contract
  if (spot > 0) out = (option.callPut == 'P' ? spot - option.strike : option.strike - spot) * option.multiplier;
  // An option in the money gives a negative distance, which counts as 0, so the full A applies.
  out = std::max(fees.optionMarginA - std::max<int64_t>(0, out), fees.optionMarginB);
  return premium + out * contracts;
}

// Before the first trade there is no last price, and the reference price stands in.
int32_t Broker::LastOf(const Symbol& s) const {
  const Quote q = m_market.QuoteAt(s.index, m_now);
  return q.last ? q.last : q.reference;
}

// A future's margin follows the value at entry and does not move with the market, while a sold
// option's follows the underlying's present price.
int64_t Broker::MarginOf(const BrokerFees& fees, const Symbol& s, const Holding& h) const {
  if (s.type == SymbolType::Future) return FutureMargin(fees, h.cost);
  if (s.type != SymbolType::Option || h.quantity >= 0) return 0;  // a bought option is paid for
  const Symbol* under = m_universe.FindSymbol(s.underlying);
  return ShortOptionMargin(fees, s, -h.quantity, h.cost, under ? under->ToUnits(LastOf(*under)) : 0);
}

std::vector<Position> Broker::PositionsOf(const BrokerAccount& a) const {
  std::vector<Position> out;
  const BrokerService* svc = m_setup.FindService(a.service);
  for (const Holding& h : a.holdings) {
    Position p;
    p.holding = h;
    const Symbol* s = m_universe.FindSymbol(h.symbol);
    // A closed holding or one of an unknown symbol is still listed, with its value and gain left
    // at their defaults.
    if (s && h.quantity) {
      p.last = LastOf(*s);
      p.value = s->ToUnits(p.last) * Abs(h.quantity) * s->multiplier;
      // A short stock has its own kind and a positive quantity, a short contract a negative
      // quantity; both gain when the value falls below the cost.
      const bool shortSide = h.kind == HoldingKind::Short || h.quantity < 0;
      p.unrealised = shortSide ? h.cost - p.value : p.value - h.cost;
      p.option = s->type == SymbolType::Option;
      if (svc && IsFutures(*s)) p.margin = MarginOf(svc->fees, *s, h);
    }
    out.push_back(p);
  }
  return out;
}

std::vector<Position> Broker::Positions(const std::string& account) {
  std::lock_guard<std::mutex> g(m_lock);
  const BrokerAccount* a = Account(account);
  return a ? PositionsOf(*a) : std::vector<Position>{};
}

// Nets the spreads an account started with and those its orders have filled since. Only the first
// leg, which has leg2 set, is counted, so a spread is not taken twice; sales count as negative,
// and pairs that come to 0 are left out.
std::vector<SpreadHolding> Broker::Spreads(const std::string& account) const {
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<SpreadHolding> out;
  auto add = [&](const std::string& s1, const std::string& s2, int64_t qty) {
    for (SpreadHolding& h : out)
      if (h.symbol == s1 && h.symbol2 == s2) return void(h.quantity += qty);
    out.push_back(SpreadHolding{s1, s2, qty});
  };
  for (const BrokerAccount& a : m_setup.accounts)
    if (a.id == account)
      for (const SpreadHolding& h : a.spreads) add(h.symbol, h.symbol2, h.quantity);
  // Every day's orders: a spread held overnight is still held.
  for (const BrokerOrder& o : m_orders)
    if (o.leg2 && o.filled > 0 && o.request.account == account)
      add(o.request.symbol, o.request.symbol2, o.request.side == 'S' ? -o.filled : o.filled);
  out.erase(std::remove_if(out.begin(), out.end(), [](const SpreadHolding& h) { return h.quantity == 0; }), out.end());
  return out;
}

// An unknown account gives false and leaves out untouched.
bool Broker::Figures(const std::string& account, FuturesFigures& out) {
  std::lock_guard<std::mutex> g(m_lock);
  const BrokerAccount* a = Account(account);
  if (!a) return false;
  out = FuturesFigures{};
  out.money = a->money;
  for (const Position& p : PositionsOf(*a)) {
    // A future's gain is not yet in the cash, so it is added. An option's premium is, so its
    // present value counts instead: one bought for 100 and now worth 130 has lowered the cash by
    // 100 and adds 130, 30 in all.
    if (!p.option) out.floating += p.unrealised;
    else (p.holding.quantity > 0 ? out.longValue : out.shortValue) += p.value;
    out.margin += p.margin;
  }
  out.equity = out.money.cash + out.floating + out.longValue - out.shortValue;
  return true;
}

bool Broker::Money(const std::string& account, AccountMoney& out) const {
  std::lock_guard<std::mutex> g(m_lock);
  // Looks through the accounts itself because Account is not a const method. The copy is made
  // under the lock, so its fields belong together.
  for (const BrokerAccount& a : m_setup.accounts)
    if (a.id == account) return out = a.money, true;
  return false;
}

}  // namespace sim
