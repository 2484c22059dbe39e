// The direct carrier's further queries: order details, past days' orders and
// fills, look-ups of one order and queries by name, from the broker's state.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DirectCarrier.h"
#include "EncryptEngine.h"
#include "sim/Clock.h"

namespace quill {

namespace {

constexpr int kNotLoggedIn = 2001;  // as the carrier's other refusals
constexpr int kNoOrder = 2004;
constexpr int kNoQuery = 2005;
constexpr int kBadParams = 2006;
constexpr int kWrongCAPassword = 2007;
constexpr int kFutures = 2;

template <size_t N>
std::string Text(const char (&src)[N]) {
  return std::string(src, strnlen(src, N));
}

QuillAnswer Refused(int code, const std::string& text) {
  QuillAnswer a;
  a.code = code;
  a.errorCode = std::to_string(code);
  a.text = text;
  return a;
}

}  // namespace

std::string OpenWithKeySeed(const std::string& cipher) {
  const CString keySeed = CEncryptEngine::GetKeySeed();
  return keySeed.IsEmpty() ? std::string() : OpenWithKeyText(keySeed.GetString(), cipher, false);
}

std::string OpenWithKeyText(const std::string& keyText, const std::string& cipher, bool bytes) {
  CEncryptEngine eng;
  CString seed, plain;
  if (keyText.empty() || eng.Init() < 0 || eng.GenSeed(keyText.c_str(), seed) < 0 ||
      (bytes ? eng.DecryptData(reinterpret_cast<const BYTE*>(cipher.data()), int(cipher.size()), seed, plain)
             : eng.DecryptMessage(cipher.c_str(), seed, plain)) < 0)
    return std::string();
  std::string out(plain.GetString());
  const int n = plain.GetLength();
  Wipe(plain.GetBuffer(), size_t(n));
  plain.ReleaseBuffer(0);
  return out;
}

namespace {

// Local date and time of an instant on the symbol's exchange.
struct Local {
  int date = 0, time = 0;
};
Local LocalOf(const sim::Market& m, const std::string& symbol, int64_t ms) {
  const sim::Universe& u = m.GetUniverse();
  const sim::Symbol* s = u.FindSymbol(symbol);
  const sim::Exchange* e = s ? u.FindExchange(s->exchange) : nullptr;
  const int off = e ? e->utcOffsetMinutes : 480;
  return Local{sim::Clock::LocalDate(ms, off), sim::Clock::LocalTime(ms, off)};
}

bool Accepted(const sim::BrokerOrder& o) {
  return o.state != sim::OrderState::RejectedBroker && o.state != sim::OrderState::RejectedExchange;
}

bool IsFuturesAccount(const sim::BrokerSetup& s, const std::string& account) {
  const sim::BrokerAccount* a = s.FindAccount(account);
  return a && a->kind == kFutures;
}

}  // namespace

std::vector<sim::BrokerFill> DirectCarrier::FillsOfOrder(const sim::BrokerOrder& o) const {
  std::vector<sim::BrokerFill> out;
  const int today = m_broker->TradeDate();
  const std::vector<sim::BrokerFill> all = today && o.date && o.date < today
                                               ? m_broker->HistoryFills(o.request.account, o.date, o.date)
                                               : m_broker->Fills(o.request.account);
  for (const sim::BrokerFill& f : all)
    if (f.order == o.id) out.push_back(f);
  return out;
}

bool DirectCarrier::DetailOrder(const std::string& service, const std::string& number, sim::BrokerOrder& o,
                                QuillAnswer& why) {
  std::vector<std::string> accounts;
  if (!LoggedIn(service, accounts)) return why = Refused(kNotLoggedIn, "not logged in to the service"), false;
  m_broker->Step();
  if (!m_broker->FindOrder(number, o)) return why = Refused(kNoOrder, "no such order"), false;
  return Owns(service, o.request.account, why);
}

namespace {

// The fields every detail row shares: the order's.
template <class Rec>
void OrderFields(const sim::BrokerOrder& o, double price, Rec& r) {
  r.nTradeType = o.request.tradeType;
  std::strncpy(r.symbol, o.request.symbol.c_str(), sizeof r.symbol - 1);
  r.nSide = o.request.side == 'S' ? 2 : 1;
  r.dPrice = price;
  r.nVolume = static_cast<int>(o.request.quantity);
  std::strncpy(r.number, o.number.c_str(), sizeof r.number - 1);
  std::strncpy(r.orderId, std::to_string(o.id).c_str(), sizeof r.orderId - 1);
  r.nAccepted = Accepted(o) ? 1 : 0;
  std::strncpy(r.message, sim::OrderStateName(o.state), sizeof r.message - 1);
  std::strncpy(r.errorText, o.text.c_str(), sizeof r.errorText - 1);
  if (o.code) std::strncpy(r.errorCode, std::to_string(o.code).c_str(), sizeof r.errorCode - 1);
  r.nVolume2 = r.nVolume;
}

// The fields every detail row has: the order's and the row's own.
template <class Rec>
void DetailRow(const sim::Market& m, const sim::BrokerOrder& o, double price, int64_t qty, int64_t ms, int kind,
               Rec& r) {
  OrderFields(o, price, r);
  r.nDate = o.date;
  r.nPriceType = static_cast<int>(o.request.priceType);
  r.nVolume = r.nVolume2 = static_cast<int>(qty);
  r.nMatched = static_cast<int>(o.filled);
  r.nCancelled = static_cast<int>(o.cancelled);
  r.nRemaining = static_cast<int>(o.remaining);
  const Local at = LocalOf(m, o.request.symbol, ms);
  r.nRowDate = r.nRowDate2 = at.date;
  r.nRowTime = r.nRowTime2 = at.time;
  r.nRowKind = kind;
  std::strncpy(r.account, o.request.account.c_str(), sizeof r.account - 1);
}

// When the order last changed, and whether the row is the order's or a fill's.
template <class Rec>
void UpdateFields(const sim::Market& m, const sim::BrokerOrder& o, int kind, Rec& r) {
  const Local upd = LocalOf(m, o.request.symbol, o.updateMs);
  r.nUpdateDate = upd.date;
  r.nUpdateTime = upd.time;
  r.nStatus = kind == 0 ? 1 : 2;
}

template <class Rec>
void StockRow(const sim::Market& m, const sim::BrokerOrder& o, double price, int64_t qty, int64_t ms, int kind,
              Rec& r) {
  DetailRow(m, o, price, qty, ms, kind, r);
  r.nOrderType = static_cast<int>(o.request.kind);
}

}  // namespace

template <class Row>
void DirectCarrier::OrderRows(const sim::BrokerOrder& o, const std::vector<sim::BrokerFill>& fills, Row row) const {
  row(Price(o.request.symbol, o.limit), o.request.quantity, o.createMs, 0);
  for (const sim::BrokerFill& f : fills)
    if (f.order == o.id) row(Price(f.symbol, f.price), f.quantity, f.timeMs, 1);
}

template <class Rec, class Fill>
QuillAnswer DirectCarrier::TodaysDetails(const std::string& service, const std::string& number, std::vector<Rec>& out,
                                         Fill fill) {
  CallScope scope(*this);
  QuillAnswer why;
  sim::BrokerOrder o;
  if (!DetailOrder(service, number, o, why)) return why;
  OrderRows(o, FillsOfOrder(o), [&](double price, int64_t qty, int64_t ms, int kind) {
    Rec r{};
    fill(o, price, qty, ms, kind, r);
    out.push_back(r);
  });
  return why;
}

QuillAnswer DirectCarrier::OrderDetail(const std::string& service, const std::string& number,
                                       std::vector<QUILLP_QUERYORDERDETAIL_RECORD>& out) {
  return TodaysDetails(service, number, out, [this](const sim::BrokerOrder& o, double price, int64_t qty, int64_t ms,
                                                    int kind, QUILLP_QUERYORDERDETAIL_RECORD& r) {
    StockRow(*m_market, o, price, qty, ms, kind, r);
    UpdateFields(*m_market, o, kind, r);
  });
}

namespace {
template <class Rec>
void TFXRow(const sim::Market& m, const sim::BrokerOrder& o, double price, int64_t qty, int64_t ms, int kind,
            Rec& r) {
  DetailRow(m, o, price, qty, ms, kind, r);
  const sim::Symbol* s = m.GetUniverse().FindSymbol(o.request.symbol);
  if (s) std::strncpy(r.name, s->name.c_str(), sizeof r.name - 1);
  r.nOffset = o.request.kind == sim::OrderKind::FuturesClose ? 1 : 0;
  r.nCondition = static_cast<int>(o.request.tif);  // 'R', 'I', 'F'
  UpdateFields(m, o, kind, r);
}
}  // namespace

QuillAnswer DirectCarrier::TFXOrderDetail(const std::string& service, const std::string& number,
                                          std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) {
  return TodaysDetails(service, number, out, [this](const sim::BrokerOrder& o, double price, int64_t qty, int64_t ms,
                                                    int kind, QUILLP_TFX_QUERYORDERDETAIL_RECORD& r) {
    TFXRow(*m_market, o, price, qty, ms, kind, r);
  });
}

bool DirectCarrier::PastDays(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q, bool futures,
                             std::vector<sim::BrokerOrder>& orders, std::vector<sim::BrokerFill>& fills,
                             QuillAnswer& why) {
  std::vector<std::string> accounts;
  if (!LoggedIn(service, accounts)) return why = Refused(kNotLoggedIn, "not logged in to the service"), false;
  m_broker->Step();
  const std::string symbol = Text(q.symbol), number = Text(q.number), id = Text(q.orderId);
  for (const std::string& a : accounts) {
    if (IsFuturesAccount(m_broker->Setup(), a) != futures) continue;
    for (const sim::BrokerOrder& o : m_broker->HistoryOrders(a, q.nStartDate, q.nEndDate))
      if ((symbol.empty() || o.request.symbol == symbol) && (number.empty() || o.number == number) &&
          (id.empty() || std::to_string(o.id) == id))
        orders.push_back(o);
    for (const sim::BrokerFill& f : m_broker->HistoryFills(a, q.nStartDate, q.nEndDate))
      if ((symbol.empty() || f.symbol == symbol) && (number.empty() || f.number == number) &&
          (id.empty() || std::to_string(f.order) == id))
        fills.push_back(f);
  }
  return true;
}

template <class Rec, class Fill>
QuillAnswer DirectCarrier::PastDetails(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q, bool futures,
                                       std::vector<Rec>& out, Fill fill) {
  CallScope scope(*this);
  QuillAnswer why;
  std::vector<sim::BrokerOrder> orders;
  std::vector<sim::BrokerFill> fills;
  if (!PastDays(service, q, futures, orders, fills, why)) return why;
  for (const sim::BrokerOrder& o : orders)
    OrderRows(o, fills, [&](double price, int64_t qty, int64_t ms, int kind) {
      Rec r{};
      fill(o, price, qty, ms, kind, r);
      out.push_back(r);
    });
  return why;
}

QuillAnswer DirectCarrier::HisOrderDetail(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                          std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD>& out) {
  return PastDetails(service, q, false, out, [this](const sim::BrokerOrder& o, double price, int64_t qty, int64_t ms,
                                                    int kind, QUILLP_QUERYHISORDERDETAIL_RECORD& r) {
    StockRow(*m_market, o, price, qty, ms, kind, r);
  });
}

QuillAnswer DirectCarrier::TFXHisOrderDetail(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                             std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) {
  return PastDetails(service, q, true, out, [this](const sim::BrokerOrder& o, double price, int64_t qty, int64_t ms,
                                                   int kind, QUILLP_TFX_QUERYORDERDETAIL_RECORD& r) {
    TFXRow(*m_market, o, price, qty, ms, kind, r);
  });
}

QuillAnswer DirectCarrier::HisMatches(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                      std::vector<QUILLP_QUERYMATCH_RECORD>& out) {
  CallScope scope(*this);
  QuillAnswer why;
  std::vector<sim::BrokerOrder> orders;
  std::vector<sim::BrokerFill> fills;
  if (!PastDays(service, q, false, orders, fills, why)) return why;
  for (const sim::BrokerFill& f : fills) {
    out.emplace_back();
    ToRecord(f, out.back());
  }
  return why;
}

QuillAnswer DirectCarrier::TFXHisMatches(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                         std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out) {
  CallScope scope(*this);
  QuillAnswer why;
  std::vector<sim::BrokerOrder> orders;
  std::vector<sim::BrokerFill> fills;
  if (!PastDays(service, q, true, orders, fills, why)) return why;
  for (const sim::BrokerFill& f : fills) {
    QUILLP_TFX_QUERYMATCH_RECORD r;
    if (ToTFXRecord(f, r)) out.push_back(r);
  }
  return why;
}

namespace {
// The account's order of an id (> 0) or number, of any day.
bool FindOf(const sim::Broker& b, const std::string& account, int id, const std::string& number,
            sim::BrokerOrder& out) {
  if (id <= 0) return b.FindOrder(number, out) && out.request.account == account;
  for (const std::vector<sim::BrokerOrder>& v : {b.Orders(account), b.HistoryOrders(account, 0, 0)})
    for (const sim::BrokerOrder& o : v)
      if (o.id == id) return out = o, true;
  return false;
}
}  // namespace

bool DirectCarrier::AccountOrder(const std::string& service, const std::string& account, int id,
                                 const std::string& number, sim::BrokerOrder& o, QuillAnswer& why) {
  if (!Owns(service, account, why)) return false;
  m_broker->Step();
  if (!FindOf(*m_broker, account, id, number, o)) return why = Refused(kNoOrder, "no such order"), false;
  return true;
}

QuillAnswer DirectCarrier::OrderMatch(const std::string& service, const std::string& account, int id,
                                      const std::string& number, std::vector<QUILLP_QUERYORDER_RECORD>& orders,
                                      std::vector<QUILLP_QUERYMATCH_RECORD>& matches) {
  CallScope scope(*this);
  QuillAnswer why;
  sim::BrokerOrder o;
  if (!AccountOrder(service, account, id, number, o, why)) return why;
  orders.emplace_back();
  ToRecord(o, orders.back());
  for (const sim::BrokerFill& f : FillsOfOrder(o)) {
    matches.emplace_back();
    ToRecord(f, matches.back());
  }
  return why;
}

QuillAnswer DirectCarrier::TFXOrderMatch(const std::string& service, const std::string& account, int id,
                                         const std::string& number, std::vector<QUILLP_TFX_QUERYORDER_RECORD>& orders,
                                         std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& matches) {
  CallScope scope(*this);
  QuillAnswer why;
  sim::BrokerOrder o;
  if (!AccountOrder(service, account, id, number, o, why)) return why;
  const int offset = o.request.kind == sim::OrderKind::FuturesClose ? 1 : 0;
  orders.emplace_back();
  ToRecord(o, orders.back().order);
  orders.back().nOffset = offset;
  for (const sim::BrokerFill& f : FillsOfOrder(o)) {
    matches.emplace_back();
    ToRecord(f, matches.back().match);
    matches.back().nOffset = offset;
  }
  return why;
}

QuillAnswer DirectCarrier::Mix(const std::string& service, const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& params, std::string& text) {
  CallScope scope(*this);
  std::string session;
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_sessions.find(service);
    if (it != m_sessions.end()) session = it->second.main;
  }
  sim::BrokerSession s;
  if (session.empty() || !m_logins->GetSession(session, s))
    return Refused(kNotLoggedIn, "not logged in to the service");
  for (std::string* secret : {&s.seed, &s.keyMaterial, &s.checkKey, &s.loginText}) Wipe(*secret);
  if (name == "ePwdChangAlert") {
    const sim::TradeLogin* l = m_logins->FindLogin(s.kind, s.loginId);
    text = l && l->passwordAlert ? "1" : "0";
    return QuillAnswer{};
  }
  if (name == "eCheckCAPwd") {
    // Items in order: method code, the record's text, the password under the
    // key seed's cipher, the addresses, the flag. The simulated certificate
    // password is the login's own.
    if (params.size() < 5) return Refused(kBadParams, "the certificate check takes five items");
    const std::string& method = params[0].second;
    if (method != "0" && method != "1" && method != "2" && method != "9")
      return Refused(kBadParams, "no certificate method " + method);
    std::string password = OpenWithKeySeed(params[2].second);
    const bool ok = !password.empty() && m_logins->CheckPassword(session, password);
    Wipe(password);
    if (!ok) return Refused(kWrongCAPassword, "the certificate password is wrong");
    text = "1";
    return QuillAnswer{};
  }
  return Refused(kNoQuery, "the service answers no query named " + name);
}

}  // namespace quill
