#include "DirectCarrier.h"

#include <cmath>
#include <cstring>

namespace quill {

void Wipe(void* p, size_t n) {
  volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) b[i] = 0;
}

void Wipe(std::string& s) {
  if (!s.empty()) Wipe(&s[0], s.size());
  s.clear();
}

namespace {

template <size_t N>
std::string Get(const char (&src)[N]) {
  return std::string(src, strnlen(src, N));
}

QuillAnswer Refuse(int code, const std::string& text) {
  QuillAnswer a;
  a.code = code;
  a.errorCode = std::to_string(code);
  a.text = text;
  return a;
}

constexpr int kNotLoggedIn = 2001;
constexpr int kNotYours = 2002;

}  // namespace

DirectCarrier::DirectCarrier(std::shared_ptr<sim::Market> market, sim::BrokerSetup setup,
                             std::unique_ptr<sim::Accounts> users)
    : m_market(std::move(market)), m_users(std::move(users)) {
  m_broker = std::make_shared<sim::Broker>(*m_market, std::move(setup), m_users.get());
  m_sub = m_broker->Subscribe([this](const sim::BrokerEvent& e) { OnEvent(e); });
  m_servers = sim::BrokerServers::For(m_broker, &m_market->GetUniverse(), m_users.get());
}

DirectCarrier::~DirectCarrier() {
  m_broker->Unsubscribe(m_sub);
  SetSink(nullptr);
}

void DirectCarrier::SetSink(Sink sink) {
  std::lock_guard<std::mutex> g(m_sinkLock);
  m_sink = std::move(sink);
}

std::vector<QuillServiceDesc> DirectCarrier::Services() {
  std::vector<QuillServiceDesc> out;
  for (const sim::BrokerService& s : m_broker->Setup().services) {
    QuillServiceDesc d;
    d.id = s.id;
    d.name = s.name;
    d.simulated = s.simulated;
    for (const sim::BrokerBranch& b : s.branches) {
      QUILLP_BRANCH_INFO r{};
      Put(r.id, b.id);
      Put(r.code, b.code);
      Put(r.name, b.name);
      r.cMarket = b.market;
      d.branches.push_back(r);
    }
    out.push_back(d);
  }
  return out;
}

QuillLoginAnswer DirectCarrier::Login(const std::string& service, const QUILLP_LOGIN_INFO& info) {
  QuillLoginAnswer a;
  a.serverTime = m_broker->Now() / 1000;
  const sim::BrokerSetup& setup = m_broker->Setup();
  const std::string loginId = Get(info.loginId);
  std::string user;
  switch (info.nLoginKind) {
    case 0:
    case 9:  // a personal or general id: the user itself
      user = loginId;
      break;
    case 1:
    case 2: {  // an account id of the kind: its owner
      const sim::BrokerAccount* acc = setup.FindAccount(loginId);
      if (acc && acc->service == service && acc->kind == info.nLoginKind) user = acc->user;
      break;
    }
    default:
      a.code = QUILL_LOGIN_BADKIND;
      a.errorCode = std::to_string(a.code);
      a.description = "login kind not served";
      return a;
  }
  std::string password = Get(info.password);
  const sim::LoginResult r = user.empty() ? sim::LoginResult::NoSuchUser : m_users->Check(user, password);
  Wipe(password);
  switch (r) {
    case sim::LoginResult::Ok: a.code = QUILL_LOGIN_OK; break;
    case sim::LoginResult::NoSuchUser: a.code = QUILL_LOGIN_BADUSER; break;
    case sim::LoginResult::WrongPassword: a.code = QUILL_LOGIN_BADPWD; break;
    case sim::LoginResult::Disabled: a.code = QUILL_LOGIN_DISABLED; break;
    case sim::LoginResult::NoPassword: a.code = QUILL_LOGIN_NOPWD; break;
  }
  if (a.code != QUILL_LOGIN_OK) {
    a.errorCode = std::to_string(a.code);
    a.description = sim::LoginResultText(r);
    return a;
  }
  user = m_users->Find(user)->id;
  a.user = user;
  bool allTest = true;
  for (const sim::BrokerAccount& acc : setup.accounts) {
    if (acc.service != service || acc.user != user) continue;
    QUILLP_ACCINFO rec{};
    rec.nKind = acc.kind;
    Put(rec.id, acc.id);
    Put(rec.branch, acc.branch);
    Put(rec.name, acc.name);
    Put(rec.userId, user);
    Put(rec.displayUserId, user);
    a.accounts.push_back(rec);
    allTest = allTest && acc.test;
  }
  a.test = !a.accounts.empty() && allTest;
  std::lock_guard<std::mutex> g(m_lock);
  m_logins[service] = user;
  return a;
}

std::string DirectCarrier::LoggedIn(const std::string& service) {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_logins.find(service);
  return it == m_logins.end() ? std::string() : it->second;
}

bool DirectCarrier::Owns(const std::string& service, const std::string& account, QuillAnswer& why) {
  const std::string user = LoggedIn(service);
  if (user.empty()) {
    why = Refuse(kNotLoggedIn, "not logged in to the service");
    return false;
  }
  const sim::BrokerAccount* acc = m_broker->Setup().FindAccount(account);
  if (!acc || acc->service != service || acc->user != user) {
    why = Refuse(kNotYours, "the account is not one of the login's");
    return false;
  }
  return true;
}

bool DirectCarrier::QueryAccounts(const std::string& service, const char* account, std::vector<std::string>& out,
                                  QuillAnswer& why) {
  const std::string named(account, strnlen(account, 32));
  if (!named.empty()) {
    if (!Owns(service, named, why)) return false;
    out.push_back(named);
    return true;
  }
  const std::string user = LoggedIn(service);
  if (user.empty()) {
    why = Refuse(kNotLoggedIn, "not logged in to the service");
    return false;
  }
  for (const sim::BrokerAccount& acc : m_broker->Setup().accounts)
    if (acc.service == service && acc.user == user) out.push_back(acc.id);
  return true;
}

double DirectCarrier::Price(const std::string& symbol, int32_t scaled) const {
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
  return s ? scaled / std::pow(10.0, s->decimals) : scaled;
}

int32_t DirectCarrier::Scaled(const std::string& symbol, double price) const {
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
  return static_cast<int32_t>(std::llround(price * std::pow(10.0, s ? s->decimals : 0)));
}

void DirectCarrier::ToRecord(const sim::BrokerOrder& o, QUILLP_QUERYORDER_RECORD& out) const {
  out = QUILLP_QUERYORDER_RECORD{};
  out.nFlags = sim::IsFinal(o.state) ? 0 : 1;
  Put(out.account, o.request.account);
  Put(out.number, o.number);
  Put(out.symbol, o.request.symbol);
  out.nSide = o.request.side == 'S' ? 2 : 1;
  out.nTradeType = o.request.tradeType;
  out.nPriceType = static_cast<int>(o.request.priceType);
  out.cTif = static_cast<char>(o.request.tif);
  out.dPrice = Price(o.request.symbol, o.limit);
  out.nQuantity = static_cast<int>(o.request.quantity);
  out.nMatched = static_cast<int>(o.filled);
  out.nCancelled = static_cast<int>(o.cancelled);
  out.nRemaining = static_cast<int>(o.remaining);
  out.nState = static_cast<int>(o.state);
  Put(out.stateText, sim::OrderStateName(o.state));
  out.nCode = o.code;
  out.nDate = o.date;
  out.llCreateTime = o.createMs / 1000;
  out.llUpdateTime = o.updateMs / 1000;
}

QuillAnswer DirectCarrier::FromReply(const sim::BrokerReply& r, QUILLP_QUERYORDER_RECORD& out) {
  ToRecord(r.order, out);
  if (r.ok) return QuillAnswer{};
  return Refuse(r.code, r.text);
}

QuillAnswer DirectCarrier::NewOrder(const std::string& service, const QUILLP_ORDER_INFO& info,
                                    QUILLP_QUERYORDER_RECORD& out) {
  QuillAnswer why;
  sim::OrderRequest r;
  r.account = Get(info.account);
  if (!Owns(service, r.account, why)) return why;
  r.symbol = Get(info.symbol);
  r.side = info.cSide;
  r.tradeType = info.nTradeType;
  r.kind = static_cast<sim::OrderKind>(info.nOrderKind);
  r.priceType = info.nPriceType == 4 ? sim::PriceType::Market : sim::PriceType::Limit;
  r.tif = static_cast<sim::TimeInForce>(info.cTif == 0 || info.cTif == ' ' ? 'R' : info.cTif);
  r.price = r.priceType == sim::PriceType::Market ? 0 : Scaled(r.symbol, info.dPrice);
  r.quantity = info.nQuantity;
  m_broker->Step();
  return FromReply(m_broker->NewOrder(r), out);
}

bool DirectCarrier::TakeOrder(const std::string& service, const std::string& number, sim::BrokerOrder& o,
                              QuillAnswer& why) {
  // An unknown number goes on to the broker, whose refusal tells it.
  if (m_broker->FindOrder(number, o) && !Owns(service, o.request.account, why)) return false;
  m_broker->Step();
  return true;
}

QuillAnswer DirectCarrier::ChangeOrder(const std::string& service, const QUILLP_CHANGE_INFO& info,
                                       QUILLP_QUERYORDER_RECORD& out) {
  QuillAnswer why;
  sim::BrokerOrder o;
  const std::string number = Get(info.number);
  if (!TakeOrder(service, number, o, why)) return why;
  const int32_t price = info.dPrice == 0 ? 0 : Scaled(o.request.symbol, info.dPrice);
  return FromReply(m_broker->ChangeOrder(number, price, info.nQuantity), out);
}

QuillAnswer DirectCarrier::CancelOrder(const std::string& service, const QUILLP_CANCEL_INFO& info,
                                       QUILLP_QUERYORDER_RECORD& out) {
  QuillAnswer why;
  sim::BrokerOrder o;
  const std::string number = Get(info.number);
  if (!TakeOrder(service, number, o, why)) return why;
  return FromReply(m_broker->CancelOrder(number), out);
}

template <class RowsOf, class SymbolOf, class Each>
QuillAnswer DirectCarrier::QueryRows(const std::string& service, const QUILLP_QUERY_INFO& q, RowsOf rowsOf,
                                     SymbolOf symbolOf, Each each) {
  QuillAnswer why;
  std::vector<std::string> accounts;
  if (!QueryAccounts(service, q.account, accounts, why)) return why;
  const std::string product = Get(q.product);
  m_broker->Step();
  for (const std::string& a : accounts)
    for (const auto& row : rowsOf(a))
      if (product.empty() || symbolOf(row) == product) each(a, row);
  return why;
}

QuillAnswer DirectCarrier::QueryOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                                       std::vector<QUILLP_QUERYORDER_RECORD>& out) {
  return QueryRows(
      service, q, [&](const std::string& a) -> decltype(auto) { return m_broker->Orders(a); },
      [](const sim::BrokerOrder& o) -> const std::string& { return o.request.symbol; },
      [&](const std::string&, const sim::BrokerOrder& o) {
        out.emplace_back();
        ToRecord(o, out.back());
      });
}

QuillAnswer DirectCarrier::QueryMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                                        std::vector<QUILLP_QUERYMATCH_RECORD>& out) {
  return QueryRows(
      service, q, [&](const std::string& a) -> decltype(auto) { return m_broker->Fills(a); },
      [](const sim::BrokerFill& f) -> const std::string& { return f.symbol; },
      [&](const std::string&, const sim::BrokerFill& f) {
      QUILLP_QUERYMATCH_RECORD r{};
      r.nFillNo = static_cast<int>(f.id);
      Put(r.account, f.account);
      Put(r.number, f.number);
      Put(r.symbol, f.symbol);
      r.nSide = f.side == 'S' ? 2 : 1;
      r.dPrice = Price(f.symbol, f.price);
      r.nQuantity = static_cast<int>(f.quantity);
      r.llTime = f.timeMs / 1000;
      r.dAmount = f.amount / 10000.0;
      r.dFee = f.fee / 10000.0;
      r.dTax = f.tax / 10000.0;
        out.push_back(r);
      });
}

QuillAnswer DirectCarrier::QueryHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                                         std::vector<QUILLP_HOLDING_RECORD>& out) {
  return QueryRows(
      service, q, [&](const std::string& a) -> decltype(auto) { return m_broker->Positions(a); },
      [](const sim::Position& p) -> const std::string& { return p.holding.symbol; },
      [&](const std::string& a, const sim::Position& p) {
      QUILLP_HOLDING_RECORD r{};
      Put(r.account, a);
      Put(r.symbol, p.holding.symbol);
      r.nKind = static_cast<int>(p.holding.kind);
      r.nQuantity = static_cast<int>(p.holding.quantity);
      r.dCost = p.holding.cost / 10000.0;
      r.dRealised = p.holding.realised / 10000.0;
      r.dUnrealised = p.unrealised / 10000.0;
      r.dLast = Price(p.holding.symbol, p.last);
        out.push_back(r);
      });
}

void DirectCarrier::OnEvent(const sim::BrokerEvent& e) {
  if (e.kind == sim::BrokerEvent::Kind::Script) return;  // the servers' commands: no trade notice
  QUILL_NOTIFY_RECORD rec{};
  const sim::BrokerAccount* acc = m_broker->Setup().FindAccount(e.account);
  if (acc) {
    Put(rec.serviceId, acc->service);
    rec.nAccountKind = acc->kind;
  }
  Put(rec.account, e.account);
  int kind = QUILL_NOTIFY_ORDER;
  using K = sim::BrokerEvent::Kind;
  if (e.kind == K::Money || e.kind == K::Holding) {
    kind = QUILL_NOTIFY_LISTS;
    rec.lists.nLists = e.kind == K::Money ? QUILL_LIST_MONEY : QUILL_LIST_HOLDINGS;
  } else {
    rec.order.nKey = static_cast<int>(e.order.id);
    Put(rec.order.id1, std::to_string(e.order.id));
    Put(rec.order.id2, sim::OrderStateName(e.order.state));
    Put(rec.order.number, e.order.number);
    rec.order.nWithMatches = e.kind == K::Filled ? 1 : 0;
    rec.order.nState = static_cast<int>(e.order.state);
    rec.order.nCode = e.kind == K::RequestRefused ? e.code : e.order.code;
  }
  std::lock_guard<std::mutex> g(m_sinkLock);
  if (m_sink) m_sink(kind, rec);
}

}  // namespace quill
