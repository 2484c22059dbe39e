#include "TsWendCarrier.h"

#include <afxcoll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "sim/Clock.h"
#include "sim/Universe.h"


namespace quill {

namespace {

// tsWend's server clock reads the broker's wall time through the local
// zone (t0, "M1"): the offset also carries the broker's zone against ours.
int ServerOffset(long long marketMs) {
  const time_t now = time(nullptr);
  struct tm lt{};
  localtime_r(&now, &lt);
  return static_cast<int>(now - marketMs / 1000 - (simweb::WebSettings{}.utcOffsetMinutes * 60L - lt.tm_gmtoff));
}

// tsWend checks the trade connection and the reset times at this period (seconds).
constexpr int kTradeCheckPeriod = 60;

long long SteadyMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::string TsText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// A refusal of the web service or of tsWend, as the proxy's callers read one.
QuillAnswer Refused(const std::string& code, const std::string& text) {
  QuillAnswer a;
  a.code = atoi(code.c_str());
  if (a.code == 0) a.code = 8000;
  a.errorCode = code.empty() ? std::to_string(a.code) : code;
  a.text = text;
  return a;
}

std::string Unescape(const std::string& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '&') {
      out += v[i];
      continue;
    }
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    bool done = false;
    for (const auto& [name, c] : kEntities)
      if (v.compare(i, strlen(name), name) == 0) {
        out += c;
        i += strlen(name) - 1;
        done = true;
        break;
      }
    if (!done) out += v[i];
  }
  return out;
}

// Field n of the first client record of a result document (empty when absent).
std::string RecordField(const std::string& doc, int n) {
  const size_t records = doc.find("<Records>");
  if (records == std::string::npos) return std::string();
  const std::string key = "F" + std::to_string(n) + "='";
  const size_t end = doc.find("/>", records);
  size_t at = records;
  while ((at = doc.find(key, at)) != std::string::npos && at < end) {
    if (doc[at - 1] == ' ' || doc[at - 1] == '\t') break;
    ++at;
  }
  if (at == std::string::npos || at > end) return std::string();
  const size_t from = at + key.size(), to = doc.find('\'', from);
  return to == std::string::npos ? std::string() : Unescape(doc.substr(from, to - from));
}

// "yyyymmdd" and "hhmmss" of the broker's clock to epoch seconds.
long long BrokerSeconds(const CString& date, const CString& time) {
  if (date.GetLength() != 8 || time.GetLength() < 6) return 0;
  return sim::Clock::LocalToMs(atoi(date), atoi(time.Left(6)), simweb::WebSettings{}.utcOffsetMinutes) / 1000;
}

// The proxy's order record from tsWend's typed order record (quantities in shares).
void ToOrderRecord(const COrderRec& r, QUILLP_QUERYORDER_RECORD& o) {
  snprintf(o.number, sizeof o.number, "%s", r.OrderNo.GetString());
  const int side = atoi(r.BS);
  o.nSide = side % 2 == 1 ? 1 : 2;
  o.nTradeType = atoi(r.TT);
  o.nPriceType = atoi(r.PriceType);
  o.cTif = r.Cond == "1" ? 'F' : r.Cond == "2" ? 'I' : 'R';
  o.dPrice = atof(r.Price);
  o.nQuantity = atoi(r.Qoriginal);
  o.nMatched = atoi(r.Qmatched);
  o.nRemaining = atoi(r.Qunmatched);
  o.nCancelled = o.nQuantity - atoi(r.Qcurrent);
  o.nState = atoi(r.State);
  snprintf(o.stateText, sizeof o.stateText, "%s", r.StateMsg.GetString());
  o.nCode = atoi(r.Code);
  o.nDate = atoi(r.TDate);
  o.nFlags = atoi(r.ActionFlags) & 1;
  o.llCreateTime = BrokerSeconds(r.CreateDate, r.CreateTime);
  o.llUpdateTime = BrokerSeconds(r.UpdateDate, r.UpdateTime);
}

}  // namespace

bool TsWendCarrier::RowOn(const char* request) {
  for (const CarrierRow& r : CarrierTable())
    if (std::strcmp(r.request, request) == 0) return r.overTsWend;
  return false;
}

// The user id of the login's session that sees the account.
bool TsWendCarrier::SessionUser(const std::string& service, const std::string& account, std::string& userId) {
  bool found = false;
  for (sim::BrokerSession& o : m_direct->GetLogins().Sessions()) {
    if (!found && o.service == service &&
        std::find(o.accounts.begin(), o.accounts.end(), account) != o.accounts.end()) {
      userId = o.userId;
      found = true;
    }
    Wipe(o.seed);
    Wipe(o.keyMaterial);
    Wipe(o.checkKey);
    Wipe(o.loginText);
  }
  return found;
}

// The accounts a query covers by the user id whose session sees them: the one
// named (when the login owns it) or all of the login's; false when none.
bool TsWendCarrier::SessionAccounts(const std::string& service, const std::string& named,
                                    std::map<std::string, std::vector<std::string>>& byUser) {
  std::set<std::string> seen;
  for (sim::BrokerSession& o : m_direct->GetLogins().Sessions()) {
    if (o.service == service)
      for (const std::string& a : o.accounts)
        if ((named.empty() || a == named) && seen.insert(a).second) byUser[o.userId].push_back(a);
    Wipe(o.seed);
    Wipe(o.keyMaterial);
    Wipe(o.checkKey);
    Wipe(o.loginText);
  }
  return !byUser.empty();
}

const std::vector<CarrierRow>& CarrierTable() {
  // Rows not switched on are answered by the wrapped carrier, as is every
  // request without a row (the futures and overseas ones).
  static const std::vector<CarrierRow> kRows = {
      {"NewOrder", 2, 1, "eOrder.aspx", true},
      {"NewOrders", 2, 10, "eMultiOrder.aspx", false},
      {"ChangeOrder", 2, 2, "eModifyOrder.aspx", false},
      {"CancelOrder", 2, 12, "eMultiCancelOrder.aspx", false},
      {"QueryOrders", 2, 3, "eQueryAll.aspx", false},
      {"QueryMatches", 2, 4, "eMatch.aspx", true},
      {"QueryHoldings", 2, 6, "eRtPosition.aspx", false},
      {"CASignCheck", 1, 8, "eCASignCheck.aspx", false},
  };
  return kRows;
}

// The market's lot sizes, as tsWend asks them: qualifier "TW" and symbol
// "2330" for "2330.TW"; 0 for a symbol the market does not know.
class TsWendCarrier::TradeUnits : public ITradeUnitProvider {
 public:
  explicit TradeUnits(std::shared_ptr<sim::Broker> broker) : m_broker(std::move(broker)) {}
  virtual ~TradeUnits() = default;
  int GetTradeUnit(const char* qualifier, const char* symbol) override {
    if (!symbol || !*symbol) return 0;
    std::string id = symbol;
    if (qualifier && *qualifier) id += std::string(".") + qualifier;
    const sim::Symbol* s = m_broker->GetMarket().GetUniverse().FindSymbol(id);
    return s ? s->lotSize : 0;
  }

 private:
  std::shared_ptr<sim::Broker> m_broker;
};

std::string TsWendCarrier::InitData(int port, const std::string& serviceId) {
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/" + serviceId + "/";
  std::string xml = "<TSInitData>";
  for (const char* key : {"StockServer", "HKStockServer", "StockServerForTrade", "HKStockServerForTrade",
                          "StockServerSim", "StockServerSimForTrade"})
    xml += std::string("<") + key + ">" + url + "</" + key + ">";
  xml += "<EncryptMethod>M2</EncryptMethod>"
         "<StockTradeCheckPeriod>" + std::to_string(kTradeCheckPeriod) + "</StockTradeCheckPeriod>"
         "<SocketOrder>0</SocketOrder>"
         // The carrier keeps no trade password after the login: pages send no u4.
         "<StockPwdLevel>2</StockPwdLevel>"
         "</TSInitData>";
  return xml;
}

TsWendCarrier::TsWendCarrier(ITSDll* dll, std::unique_ptr<DirectCarrier> direct, LogSink log)
    : m_dll(dll), m_direct(std::move(direct)), m_log(std::move(log)) {}

std::unique_ptr<TsWendCarrier> TsWendCarrier::Make(HMODULE library, std::unique_ptr<DirectCarrier> direct,
                                                   const TsWendSetup& setup, const LogSink& log) {
  using GetTSObjectFn = int (*)(ITSDll**);
  auto get = library ? reinterpret_cast<GetTSObjectFn>(GetProcAddress(library, "GetTSObject")) : nullptr;
  if (!get) {
    log("the tsWend carrier: the library has no GetTSObject");
    return nullptr;
  }
  ITSDll* dll = nullptr;
  if (!get(&dll) || !dll) {
    log("the tsWend carrier: tsWend has no trading-service object");
    return nullptr;
  }
  std::unique_ptr<TsWendCarrier> c(new TsWendCarrier(dll, std::move(direct), log));
  std::string why;
  if (!halvane::ReadTradeSecrets(setup.secretsPath, c->m_secrets, &why)) {
    log("the tsWend carrier: no shared secrets: " + why);
    c->m_dll = nullptr;  // never initialised: nothing to end
    return nullptr;
  }
  std::shared_ptr<sim::Broker> broker = c->m_direct->GetBroker();
  simweb::WebSettings settings;
  settings.books = setup.books;
  c->m_service = std::make_unique<simweb::WebService>(*broker, c->m_direct->GetLogins(), c->m_secrets, settings);
  c->m_service->SetLog([log](const std::string& line) { log("web service: " + line); });
  DirectCarrier* wrapped = c->m_direct.get();
  c->m_service->SetCallScope([wrapped](const std::function<void()>& f) { wrapped->InCall(f); });
  c->m_server = std::make_unique<simweb::WebServer>(*c->m_service);
  simweb::WebServerSetup web;
  web.certFile = setup.certDir + "/web-server.pem";
  web.keyFile = setup.certDir + "/web-server.key";
  if (!c->m_server->Start(web, &why)) {
    log("the tsWend carrier: the web service cannot start: " + why);
    c->m_dll = nullptr;
    return nullptr;
  }
  log("the tsWend carrier: the web service listens on 127.0.0.1:" + std::to_string(c->m_server->Port()));
  const std::vector<sim::BrokerService>& services = broker->Setup().services;
  std::string serviceId = services.empty() ? "" : services.front().id;
  for (const sim::BrokerService& s : services)
    if (s.marketMask & 1) {
      serviceId = s.id;
      break;
    }
  c->m_webServiceId = serviceId;
  if (!dll->Init(InitData(c->m_server->Port(), serviceId).c_str())) {
    log("the tsWend carrier: tsWend refused its configuration");
    c->m_dll = nullptr;
    return nullptr;
  }
  if (!dll->LoadConfigResources()) log("the tsWend carrier: tsWend has no trade resources");
  DWORD mask = 0;
  bool simulated = false;
  for (const sim::BrokerService& s : services) {
    mask |= s.marketMask;
    simulated = simulated || s.simulated;
  }
  dll->SetMarketMask(mask);
  dll->SetSimulationMode(simulated ? 1 : 0);
  c->m_units = std::make_unique<TradeUnits>(broker);
  dll->SetTradeUnitProvider(c->m_units.get());
  c->m_offset = ServerOffset(broker->GetMarket().GetClock().NowMs());
  dll->SetTimeOffset(c->m_offset);
  c->m_lastCheckMs = SteadyMs();
  return c;
}

TsWendCarrier::~TsWendCarrier() {
  if (m_dll) {
    m_dll->SetTradeUnitProvider(nullptr);
    m_dll->Uninit();
  }
  // The service reads the broker and its logins: it ends first.
  if (m_server) m_server->Stop();
  m_server.reset();
  m_service.reset();
}

std::string TsWendCarrier::BranchAccount(const std::string& account) const {
  const sim::BrokerAccount* a = m_direct->GetBroker()->Setup().FindAccount(account);
  return (a ? a->branch : std::string()) + "-" + account;
}

IQuillCarrier& TsWendCarrier::Wrapped(const char* request) {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_told.insert(request).second && m_log) m_log(std::string("the tsWend carrier: ") + request + " goes through the direct carrier");
  return *m_direct;
}

void TsWendCarrier::HandOver(const std::string& sessionId, bool mainLogin) {
  sim::BrokerSession s;
  if (sessionId.empty() || !m_direct->GetLogins().GetSession(sessionId, s)) return;
  // The lists speak for every open session of the login: its user ids and the accounts they see.
  std::set<std::string> ids;
  for (sim::BrokerSession& o : m_direct->GetLogins().Sessions()) {
    if (o.user == s.user && o.loginId == s.loginId && o.service == s.service) ids.insert(o.userId);
    Wipe(o.seed);
    Wipe(o.keyMaterial);
    Wipe(o.checkKey);
    Wipe(o.loginText);
  }
  CStringArray users, accounts;
  std::string accountText;
  for (const std::string& id : ids) users.Add(id.c_str());
  for (const std::string& a : s.accounts) {
    accounts.Add(a.c_str());
    accountText += (accountText.empty() ? "" : ",") + a;
  }
  m_dll->SetAccountLists(&users, &accounts, accountText.c_str());
  bool ok = m_dll->SetAesSeed(s.userId.c_str(), s.seed.c_str());
  ok = m_dll->SetUserCheckKey(s.userId.c_str(), s.checkKey.c_str()) && ok;
  if (mainLogin) ok = m_dll->SetLoginInfoText(s.loginText.c_str()) && ok;
  Wipe(s.seed);
  Wipe(s.keyMaterial);
  Wipe(s.checkKey);
  Wipe(s.loginText);
  if (!ok && m_log) m_log("the tsWend carrier: tsWend did not take the session of " + s.userId);
}

QuillLoginAnswer TsWendCarrier::Login(const std::string& service, const QUILLP_LOGIN_INFO& info) {
  QuillLoginAnswer a = m_direct->Login(service, info);
  if (a.code == 0) {
    sim::BrokerSession s;
    const bool main = m_direct->GetLogins().GetSession(a.session, s) && s.userId == s.loginId;
    Wipe(s.seed);
    Wipe(s.keyMaterial);
    Wipe(s.checkKey);
    Wipe(s.loginText);
    HandOver(a.session, main);
  }
  return a;
}

QuillAnswer TsWendCarrier::Logout(const std::string& service, const QUILLP_LOGOUT_INFO& info) {
  return m_direct->Logout(service, info);
}
QuillAnswer TsWendCarrier::ChangePassword(const std::string& service, const QUILLP_CHANGEPWD_INFO& info) {
  return m_direct->ChangePassword(service, info);
}

void TsWendCarrier::KeepClock() {
  // t0, t1 and "M1" read tsWend's server clock: the broker's, which a stepped market moves.
  const int offset = ServerOffset(m_direct->GetBroker()->GetMarket().GetClock().NowMs());
  if (offset != m_offset) {
    m_offset = offset;
    m_dll->SetTimeOffset(offset);
  }
  const long long now = SteadyMs();
  if (now - m_lastCheckMs < kTradeCheckPeriod * 1000LL) return;
  m_lastCheckMs = now;
  m_dll->CheckTradeConnection(2);
  m_dll->CheckTradeConnection(5);
  for (int market : {2, 4})
    if (m_dll->CheckResetTime(market) && m_log) m_log("the tsWend carrier: market " + std::to_string(market) + " reset");
}

void TsWendCarrier::Tick() {
  m_direct->Tick();
  // The days' underwriting changes come on their day, not only with a request.
  if (m_service) m_service->Step();
  KeepClock();
}

QuillAnswer TsWendCarrier::NewOrder(const std::string& s, const QUILLP_ORDER_INFO& i, QUILLP_QUERYORDER_RECORD& o) {
  if (!RowOn("NewOrder") || !ServesService(s)) return Wrapped("NewOrder").NewOrder(s, i, o);
  const std::string account = TsText(i.account, sizeof i.account), symbol = TsText(i.symbol, sizeof i.symbol);
  std::string userId;
  if (!SessionUser(s, account, userId)) return m_direct->NewOrder(s, i, o);  // it refuses: not this login's
  const std::string code = symbol.substr(0, symbol.find('.'));
  const int lot = m_units ? m_units->GetTradeUnit("TW", code.c_str()) : 0;
  CAccountRec rec;
  rec.fields[1] = account.c_str();
  rec.fields[2] = BranchAccount(account).c_str();
  rec.fields[4] = userId.c_str();
  CSignatureRec sig;
  sig.fields[0] = TsText(i.signature, sizeof i.signature).c_str();
  CParamRow row;
  const int sideCode = (i.nOrderKind == 1 ? 2 : i.nOrderKind == 2 ? 4 : 0) + (i.cSide == 'S' ? 2 : 1);
  const bool lots = i.nTradeType == 0 || i.nTradeType == 2;
  char price[32];
  snprintf(price, sizeof price, "%.10g", i.dPrice);
  const char tif = i.cTif == 'F' ? '1' : i.cTif == 'I' ? '2' : '0';
  const std::string values[] = {account, std::to_string(i.nTradeType), std::to_string(i.nOrderKind),
                                std::to_string(sideCode), code,
                                std::to_string(lots && lot > 0 ? i.nQuantity / lot : i.nQuantity),
                                std::to_string(i.nPriceType), i.nPriceType == 4 ? std::string() : std::string(price),
                                "", "", "", "", std::string(1, tif)};
  for (const std::string& v : values) row.Add(v.c_str());
  CPtrArray accounts, rows;
  accounts.Add(&rec);
  rows.Add(&row);
  CString doc;
  CResultBlocks blocks;
  const int rc = m_dll->Request(2, 1, &accounts, &sig, &rows, &rows, &doc, &blocks);
  sig.fields[0].Empty();
  o = QUILLP_QUERYORDER_RECORD{};
  snprintf(o.account, sizeof o.account, "%s", account.c_str());
  snprintf(o.symbol, sizeof o.symbol, "%s", symbol.c_str());
  if (rc != 1) return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
  COrderRec* r = blocks.m_records.GetSize() ? dynamic_cast<COrderRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)))
                                            : nullptr;
  const std::string ok = RecordField(doc.GetString(), 5), refusal = RecordField(doc.GetString(), 6);
  if (!r || ok != "1")
    return Refused(refusal.empty() ? "8000" : refusal, RecordField(doc.GetString(), 7));
  ToOrderRecord(*r, o);
  return QuillAnswer{};
}
QuillAnswer TsWendCarrier::ChangeOrder(const std::string& s, const QUILLP_CHANGE_INFO& i, QUILLP_QUERYORDER_RECORD& o) {
  return Wrapped("ChangeOrder").ChangeOrder(s, i, o);
}
QuillAnswer TsWendCarrier::CancelOrder(const std::string& s, const QUILLP_CANCEL_INFO& i, QUILLP_QUERYORDER_RECORD& o) {
  return Wrapped("CancelOrder").CancelOrder(s, i, o);
}
QuillAnswer TsWendCarrier::QueryOrders(const std::string& s, const QUILLP_QUERY_INFO& q,
                                       std::vector<QUILLP_QUERYORDER_RECORD>& o) {
  return Wrapped("QueryOrders").QueryOrders(s, q, o);
}
QuillAnswer TsWendCarrier::QueryMatches(const std::string& s, const QUILLP_QUERY_INFO& q,
                                        std::vector<QUILLP_QUERYMATCH_RECORD>& o) {
  if (!RowOn("QueryMatches") || !ServesService(s)) return Wrapped("QueryMatches").QueryMatches(s, q, o);
  // One eMatch per user id of the login: the service reads the accounts of u0
  // against the session of u1.
  std::map<std::string, std::vector<std::string>> byUser;
  if (!SessionAccounts(s, TsText(q.account, sizeof q.account), byUser)) {
    std::vector<QUILLP_QUERYMATCH_RECORD> none;
    return m_direct->QueryMatches(s, q, none);  // it refuses: not logged in or not this login's
  }
  const std::string product = TsText(q.product, sizeof q.product);
  std::shared_ptr<sim::Broker> broker = m_direct->GetBroker();
  const sim::Universe& universe = broker->GetMarket().GetUniverse();
  for (const auto& [userId, accounts] : byUser) {
    std::vector<CAccountRec> recs(accounts.size());
    CPtrArray list;
    for (size_t i = 0; i < accounts.size(); ++i) {
      recs[i].fields[1] = accounts[i].c_str();
      recs[i].fields[2] = BranchAccount(accounts[i]).c_str();
      recs[i].fields[4] = userId.c_str();
      list.Add(&recs[i]);
    }
    CString doc;
    CResultBlocks blocks;
    if (m_dll->Request(2, 4, &list, nullptr, nullptr, nullptr, &doc, &blocks) != 1)
      return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
    for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i) {
      const auto* r = dynamic_cast<const CMatchRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i)));
      if (!r) continue;
      const sim::Symbol* sym = nullptr;
      for (const sim::Symbol* c : universe.Find(r->StockID.GetString(), 20))
        if (!sym && c->code == r->StockID.GetString()) sym = c;
      const std::string symbol = sym ? sym->id : std::string(r->StockID.GetString());
      if (!product.empty() && symbol != product) continue;
      QUILLP_QUERYMATCH_RECORD m{};
      m.nFillNo = atoi(r->OMID);
      snprintf(m.account, sizeof m.account, "%s", r->Account.GetString());
      snprintf(m.number, sizeof m.number, "%s", r->OrderNo.GetString());
      snprintf(m.symbol, sizeof m.symbol, "%s", symbol.c_str());
      m.nSide = atoi(r->BS) % 2 == 1 ? 1 : 2;
      m.dPrice = atof(r->Price);
      // Odd-lot fills (trade type 1) come in shares, the others in lots.
      m.nQuantity = atoi(r->Qmatched) * (r->TT == "1" || !sym ? 1 : sym->lotSize);
      m.llTime = BrokerSeconds(r->MatchDate, r->MatchTime);
      m.dAmount = m.dPrice * m.nQuantity;
      m.dFee = atof(r->Fee);
      m.dTax = atof(r->Tax);
      o.push_back(m);
    }
  }
  return QuillAnswer{};
}
QuillAnswer TsWendCarrier::QueryHoldings(const std::string& s, const QUILLP_QUERY_INFO& q,
                                         std::vector<QUILLP_HOLDING_RECORD>& o) {
  return Wrapped("QueryHoldings").QueryHoldings(s, q, o);
}
QuillAnswer TsWendCarrier::QueryTFXOrders(const std::string& s, const QUILLP_QUERY_INFO& q,
                                          std::vector<QUILLP_TFX_QUERYORDER_RECORD>& o) {
  return Wrapped("QueryTFXOrders").QueryTFXOrders(s, q, o);
}
QuillAnswer TsWendCarrier::QueryTFXMatches(const std::string& s, const QUILLP_QUERY_INFO& q,
                                           std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& o) {
  return Wrapped("QueryTFXMatches").QueryTFXMatches(s, q, o);
}
QuillAnswer TsWendCarrier::QueryTFXOI(const std::string& s, const QUILLP_QUERY_INFO& q,
                                      std::vector<QUILLP_TFX_OI_RECORD>& o) {
  return Wrapped("QueryTFXOI").QueryTFXOI(s, q, o);
}
QuillAnswer TsWendCarrier::QueryHKOrders(const std::string& s, const QUILLP_QUERY_INFO& q,
                                         std::vector<QUILLP_QUERYORDER_RECORD_HK>& o) {
  return Wrapped("QueryHKOrders").QueryHKOrders(s, q, o);
}
QuillAnswer TsWendCarrier::QueryHKMatches(const std::string& s, const QUILLP_QUERY_INFO& q,
                                          std::vector<QUILLP_QUERYMATCH_RECORD_HK>& o) {
  return Wrapped("QueryHKMatches").QueryHKMatches(s, q, o);
}
QuillAnswer TsWendCarrier::QueryHKHoldings(const std::string& s, const QUILLP_QUERY_INFO& q,
                                           std::vector<QUILLP_HOLDING_RECORD_HK>& o) {
  return Wrapped("QueryHKHoldings").QueryHKHoldings(s, q, o);
}
QuillAnswer TsWendCarrier::TradeDates(const std::string& s, int kind, long long& t, std::vector<QUILLP_TDATE_RECORD>& d,
                                      std::vector<std::pair<int, QUILLP_ACC_TDATE_RECORD>>& a) {
  return m_direct->TradeDates(s, kind, t, d, a);
}
IQuillQueries* TsWendCarrier::Queries() { return Wrapped("Queries").Queries(); }
QuillAnswer TsWendCarrier::LoginCAKey(const std::string& s, const QUILLP_LOGINCAKEY_INFO& i, std::string& classId,
                                      std::string& keyText) {
  return static_cast<IQuillCarrier&>(*m_direct).LoginCAKey(s, i, classId, keyText);
}
QuillAnswer TsWendCarrier::CASignCheck(const std::string& s, const QUILLP_CASIGNCHECK& i) {
  return Wrapped("CASignCheck").CASignCheck(s, i);
}
QuillAnswer TsWendCarrier::NewOrders(const std::string& s, const std::vector<QUILLP_ORDER_INFO>& rows,
                                     std::vector<QUILLP_QUERYORDER_RECORD>& out) {
  return Wrapped("NewOrders").NewOrders(s, rows, out);
}
bool TsWendCarrier::OrderSignText(const std::string& s, const QUILLP_ORDER_INFO& i, std::string& out) {
  return Wrapped("OrderSignText").OrderSignText(s, i, out);
}

}  // namespace quill
