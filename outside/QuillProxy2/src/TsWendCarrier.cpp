/*
 * Carries the proxy's orders and queries through the tsWend library, which posts them to a web
 * service run by this process over the direct carrier's broker and logins. Make starts that
 * service first, because tsWend is initialised with its port; a login goes to the direct carrier
 * and its session is then handed to tsWend. A request is matched against the carrier table and the
 * service's markets, sent as positional values, and read back from typed records or the result
 * document's numbered fields. What is not switched on, or not the login's, falls to the direct
 * carrier.
 */
#include "TsWendCarrier.h"

#include <afxcoll.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <ctime>

#include <zdisplay/WebView.h>

#include "EncryptEngine.h"
#include "sim/BrokerCodes.h"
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
  // Example: with the market clock at real time, utcOffsetMinutes 480 and a local zone at UTC, the
  // result is 0 - (28800 - 0) = -28800 seconds. When both zones agree the bracket is 0 and the
  // market's lag alone remains: a market 100 seconds behind real time gives +100.
  return static_cast<int>(now - marketMs / 1000 - (simweb::WebSettings{}.utcOffsetMinutes * 60L - lt.tm_gmtoff));
}

// tsWend checks the trade connection and the reset times at this period (seconds).
constexpr int kTradeCheckPeriod = 60;

// The monotonic clock does not jump when the system time is set, so KeepClock's period neither
// fires early nor stalls. The value has no calendar meaning; use it for differences.
long long SteadyMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}



// Decodes in one pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<". Decoding "&amp;" in a separate first pass would break that.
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
        // Leaves i on the entity's last character, since the loop's own ++i then steps past it.
        // For "&lt;" at 0, i becomes 3 and reading goes on at 4.
        i += strlen(name) - 1;
        done = true;
        break;
      }
    // An entity outside the table, or a bare '&', stays as it is: the '&' is copied here and the
    // characters after it follow in the next rounds, so "&#10;" comes out unchanged.
    if (!done) out += v[i];
  }
  return out;
}

// The F<n> attributes of the element whose attributes start at 'at'; at ends
// past the element's tag, closed tells whether it was "/>".
std::map<int, std::string> ReadFields(const std::string& doc, size_t& at, bool& closed) {
  std::map<int, std::string> out;
  // A tag cut short counts as closed, so that DocRecords does not go looking for details of an
  // element whose end was not seen.
  closed = true;
  while (at < doc.size()) {
    while (at < doc.size() && std::isspace(static_cast<unsigned char>(doc[at]))) ++at;
    if (at >= doc.size()) break;
    if (doc[at] == '/' || doc[at] == '>') {
      // Which character ends the attributes decides the answer: '/' means the element has no
      // children, '>' that its children follow. The position then moves behind the '>', or to the
      // document's end when there is none.
      closed = doc[at] == '/';
      at = doc.find('>', at);
      at = at == std::string::npos ? doc.size() : at + 1;
      return out;
    }
    const size_t eq = doc.find('=', at);
    if (eq == std::string::npos || eq + 1 >= doc.size()) break;
    const std::string name = doc.substr(at, eq - at);
    // The value ends at the same quote character that opened it, so either kind of quote may be
    // used and the other kind may stand inside the value.
    const char quote = doc[eq + 1];
    const size_t end = doc.find(quote, eq + 2);
    if (end == std::string::npos) break;
    // The number after the F is the key: F12="x" is stored under 12. Attributes with other first
    // letters are skipped, and a number given twice keeps its last value.
    if (name.size() > 1 && name[0] == 'F')
      out[atoi(name.c_str() + 1)] = Unescape(doc.substr(eq + 2, end - eq - 2));
    at = end + 1;
  }
  // Reached when the tag is malformed or cut off. Moving to the document's end makes the caller's
  // next search fail, so its loops stop; the fields read so far are kept.
  at = doc.size();
  return out;
}

}  // namespace

// Scans the text by hand for Record elements and their Detail children. For <Record F1="7"
// F5="1"><Detail F0="9"/></Record> inside Records, the result is one record with fields 1 and 5
// and one detail whose field 0 is "9". A document without a Records element gives an empty list,
// which callers read as no answer fields.
std::vector<DocRecord> DocRecords(const std::string& doc) {
  std::vector<DocRecord> out;
  const size_t records = doc.find("<Records>");
  if (records == std::string::npos) return out;
  // When the end tag is missing this is npos, which is larger than any position found below, so
  // the records are then read up to the document's end.
  const size_t last = doc.find("</Records>", records);
  size_t at = records + 9;
  while ((at = doc.find('<', at)) != std::string::npos && at < last) {
    // The blank in the compared text matters: it keeps longer tag names that begin the same way
    // from being taken for a record.
    if (doc.compare(at, 8, "<Record ") != 0) {
      ++at;
      continue;
    }
    at += 8;
    bool closed = true;
    out.emplace_back();
    out.back().fields = ReadFields(doc, at, closed);
    while (!closed && (at = doc.find('<', at)) != std::string::npos) {
      // Leaving without moving on keeps the position on that '<', and the outer loop then opens
      // the next record from it.
      if (doc.compare(at, 8, "<Record ") == 0) break;  // an unclosed record ends where the next starts
      if (doc.compare(at, 8, "<Detail ") != 0) {
        // Tags other than Detail are stepped over one character at a time, among them a Detail's
        // own end tag; the record's end tag sets closed and so ends the search for details.
        closed = doc.compare(at, 9, "</Record>") == 0;
        ++at;
        continue;
      }
      at += 8;
      // Needed for the call but not read afterwards: a detail has no children of interest here,
      // whether it was self-closed or not.
      bool detailClosed = true;
      out.back().details.push_back(ReadFields(doc, at, detailClosed));
    }
    if (at == std::string::npos) break;
  }
  return out;
}

// Takes an eight-digit date and a time of at least six digits, and gives 0 for anything shorter,
// which the records then carry as no time. Digits after the sixth are cut: "093015123" is read as
// 93015, that is 09:30:15, in the broker's zone.
long long BrokerSeconds(const CString& date, const CString& time) {
  if (date.GetLength() != 8 || time.GetLength() < 6) return 0;
  return sim::Clock::LocalToMs(atoi(date), atoi(time.Left(6)), simweb::WebSettings{}.utcOffsetMinutes) / 1000;
}

namespace {

// The order kind of a side code (1-6: cash, margin, short, each buy then
// sell; a futures side is 1 or 2): 0 cash, 1 margin, 2 short.
int KindOfSideCode(int nCode) { return nCode >= 1 && nCode <= 6 ? (nCode - 1) / 2 : 0; }

// The proxy's order record from tsWend's typed order record (quantities in shares).
void ToOrderRecord(const COrderRec& r, QUILLP_QUERYORDER_RECORD& o) {
  snprintf(o.number, sizeof o.number, "%s", r.OrderNo.GetString());
  // The side code carries both the direction and the kind of order. Code 4 is even, so a sell (2),
  // and its kind is (4 - 1) / 2 = 1, margin; code 5 is a buy (1) of kind 2, short.
  const int side = atoi(r.BS);
  o.nSide = side % 2 == 1 ? 1 : 2;
  o.nOrderKind = KindOfSideCode(side);
  o.nTradeType = atoi(r.TT);
  o.nPriceType = atoi(r.PriceType);
  o.cTif = r.Cond == "1" ? 'F' : r.Cond == "2" ? 'I' : 'R';
  o.dPrice = atof(r.Price);
  o.dMatchPrice = atof(r.AvgPrice);
  o.nQuantity = atoi(r.Qoriginal);
  o.nMatched = atoi(r.Qmatched);
  o.nRemaining = atoi(r.Qunmatched);
  // The record has no cancelled count of its own here, so it is what the order lost: an original
  // 5000 with a current 3000 gives 2000. ToQueryOrder and NewOrders replace this value, because
  // their pages count in other units.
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

// The proxy's text fields have a fixed size and may be filled to the last byte without a
// terminating zero. strnlen stops at the field's size, so the read does not run into the field
// behind it.
std::string TsText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// A refusal of the web service or of tsWend, as the proxy's callers read one.
QuillAnswer Refused(const std::string& code, const std::string& text) {
  // The result's code is never 0, because callers take 0 for success. "2002" gives 2002; a code
  // that is not a number gives 8000 but keeps its text in errorCode; an empty code gives 8000 in
  // both.
  QuillAnswer a;
  a.code = atoi(code.c_str());
  if (a.code == 0) a.code = 8000;
  a.errorCode = code.empty() ? std::to_string(a.code) : code;
  a.text = text;
  return a;
}

// Ten significant digits hide binary rounding and drop trailing zeros: 101.50 becomes "101.5" and
// 0.1 + 0.2 becomes "0.3". From 1e10 upwards this format switches to an exponent.
std::string PriceText(double price) {
  char text[32];
  snprintf(text, sizeof text, "%.10g", price);
  return text;
}

// Field n of the first client record of a result document (empty when absent).
std::string RecordField(const std::string& doc, int n) {
  // The whole document is parsed again on each call, so a caller that needs many fields or records
  // should use DocRecords once instead.
  const std::vector<DocRecord> records = DocRecords(doc);
  return records.empty() ? std::string() : records[0][n];
}

// The class is part of the key because names repeat: "NewOrder" stands under classes 2, 4 and 5,
// each with its own switch. A request without a row counts as off. "QueryBook" has many rows in
// one class, so BookPageOn also compares the command.
bool TsWendCarrier::RowOn(const char* request, int requestClass) {
  for (const CarrierRow& r : CarrierTable())
    if (r.requestClass == requestClass && std::strcmp(r.request, request) == 0) return r.overTsWend;
  return false;
}

// The user id of the login's session that sees the account.
bool TsWendCarrier::SessionUser(const std::string& service, const std::string& account, std::string& userId) {
  bool found = false;
  // The loop goes on after a match on purpose: the secrets of the remaining sessions must be wiped
  // too, so do not add an early exit. The first session that sees the account gives the user id;
  // without one userId is left as it was.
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
  // An account seen by several sessions is taken once, under the first session's user, so that its
  // rows are not fetched twice. With U1 seeing A and B, and U2 seeing B and C, an unnamed query
  // yields U1: A, B and U2: C.
  std::set<std::string> seen;
  for (sim::BrokerSession& o : m_direct->GetLogins().Sessions()) {
    if (o.service == service)
      for (const std::string& a : o.accounts)
        if ((named.empty() || a == named) && seen.insert(a).second) byUser[o.userId].push_back(a);
    // Outside the service test, so that sessions of other services are wiped as well.
    Wipe(o.seed);
    Wipe(o.keyMaterial);
    Wipe(o.checkKey);
    Wipe(o.loginText);
  }
  return !byUser.empty();
}

// A row gives the request's name, its class and command, the page and the switch. The switch is
// what RowOn reads; the command is compared for the book rows. Other senders name their numbers
// themselves, QueryMatches for instance sending 2 and 4, so a command changed here alone does not
// change what they post.
const std::vector<CarrierRow>& CarrierTable() {
  // Rows not switched on are answered by the wrapped carrier, as is every
  // request without a row (the futures and overseas ones).
  static const std::vector<CarrierRow> kRows = {
      {"NewOrder", 2, 1, "eOrder.aspx", true},
      {"NewOrders", 2, 10, "eMultiOrder.aspx", true},
      {"ChangeOrder", 2, 2, "eModifyOrder.aspx", true},
      {"CancelOrder", 2, 12, "eMultiCancelOrder.aspx", true},
      {"QueryOrders", 2, 3, "eQueryAll.aspx", true},
      {"QueryOrderDetails", 2, 3, "eQueryAll.aspx", true},
      {"QueryTrade", 2, 22, "eQueryTrade.aspx", true},
      {"QueryMatches", 2, 4, "eMatch.aspx", true},
      {"QueryHoldings", 2, 6, "eRtPosition.aspx", true},
      {"QueryMyHoldings", 2, 18, "eRtPosition.aspx", true},
      {"QueryHisOrderDetails", 2, 32, "eQueryHisOrder.aspx", true},
      {"QueryHisMatches", 2, 9, "eHisMatch.aspx", true},
      {"TouchOrder", 2, 27, "eIOrderSet.aspx", true},
      {"CASignCheck", 1, 8, "eCASignCheck.aspx", true},
      // Futures and options accounts.
      {"NewOrder", 4, 1, "efOrder.aspx", true},
      {"ChangeOrder", 4, 2, "efModifyOrder.aspx", true},
      {"NewOrders", 4, 10, "efMultiOrder.aspx", true},
      {"CancelOrder", 4, 11, "efMultiCancelOrder.aspx", true},
      {"QueryTFXOrders", 4, 3, "efQueryAll.aspx", true},
      {"QueryTFXOrderDetails", 4, 3, "efQueryAll.aspx", true},
      {"QueryTFXMatches", 4, 4, "efMatch.aspx", true},
      {"QueryTFXOI", 4, 7, "efPosition.aspx", true},
      {"TFXQueryMyOI", 4, 26, "efPosition.aspx", true},
      {"TFX_QueryTrade", 4, 30, "efQueryTrade.aspx", true},
      {"QueryTFXHisOrderDetails", 4, 36, "efQueryHisOrder.aspx", true},
      {"QueryTFXHisMatches", 4, 6, "efHisMatch.aspx", true},
      {"TouchOrder", 4, 32, "efIOrderSet.aspx", true},
      // Overseas accounts.
      {"NewOrder", 5, 1, "eHKOrder.aspx", true},
      {"ChangeOrder", 5, 2, "eHKModifyOrder.aspx", true},
      {"NewOrders", 5, 10, "eHKMultiOrder.aspx", true},
      {"CancelOrder", 5, 11, "eHKMultiCancelOrder.aspx", true},
      {"QueryHKOrders", 5, 24, "eHKQueryAll.aspx", true},
      {"QueryHKMatches", 5, 5, "eHKMatch.aspx", true},
      {"QueryHKHoldings", 5, 7, "eHKRtPosition.aspx", true},
      {"HKMyHolding", 5, 25, "eHKRtPosition.aspx", true},
      // Several markets' accounts in one post.
      {"OrderBlocks", 6, 1, "eXMultiOrder.aspx", true},
      {"CancelBlocks", 6, 2, "eXMultiCancelOrder.aspx", true},
      // The generic page by name (ePwdChangAlert, eCheckCAPwd).
      {"MIXQueryData", 6, 5, "", true},
      // The account books (QuillPRequest_QueryBook), each page by its command.
      {"QueryBook", 2, 5, "eTrans.aspx", true},
      {"QueryBook", 2, 7, "eCredit.aspx", true},
      {"QueryBook", 2, 8, "eQueryHisOrder.aspx", true},
      {"QueryBook", 2, 20, "eQuota.aspx", true},
      {"QueryBook", 2, 21, "eCaveator.aspx", true},
      {"QueryBook", 2, 24, "eUnGains.aspx", true},
      {"QueryBook", 2, 25, "eGains.aspx", true},
      {"QueryBook", 2, 35, "eTransMoney.aspx", true},
      {"QueryBook", 2, 37, "ePositionlist.aspx", true},
      {"QueryBook", 2, 40, "eBankBalance.aspx", true},
      {"QueryBook", 2, 41, "eHisMatch.aspx", true},
      {"QueryBook", 4, 5, "efQueryHisOrder.aspx", true},
      {"QueryBook", 4, 6, "efHisMatch.aspx", true},
      {"QueryBook", 4, 8, "efEquity.aspx", true},
      {"QueryBook", 5, 8, "eHKQueryHisOrder.aspx", true},
      {"QueryBook", 5, 9, "eHKHisMatch.aspx", true},
      {"QueryBook", 5, 19, "eHKBankBalance.aspx", true},
      {"QueryBook", 5, 20, "eHKBankBalance2.aspx", true},
      {"QueryBook", 5, 6, "eHKTrans.aspx", true},
      {"QueryBook", 5, 27, "eHKTrans.aspx", true},
      {"QueryBook", 5, 28, "eHKTrans2.aspx", true},
      {"QueryBook", 5, 14, "eHKBankID.aspx", true},
      {"QueryBook", 5, 26, "eHKPayMoney.aspx", true},
      {"QueryBook", 5, 17, "eHKQueryHisWithdraw.aspx", true},
      {"QueryBook", 5, 18, "eHKQueryWithdraw.aspx", true},
      {"QueryBook", 4, 12, "efmergeTrans.aspx", true},
      {"QueryBook", 4, 27, "efTrans.aspx", true},
      {"QueryBook", 4, 42, "efTrans.aspx", true},
      {"QueryBook", 4, 22, "efHisEquity.aspx", true},
  };
  return kRows;
}

// The market's lot sizes, as tsWend asks them: qualifier "TW" and symbol "2330"
// for "2330.TW", or the bare code; 0 for a symbol the market does not know.
class TsWendCarrier::TradeUnits : public ITradeUnitProvider {
 public:
  // Sharing the broker keeps the market alive as long as this object. tsWend gets a plain pointer
  // to the object, so the carrier owns it and takes the pointer back before ending tsWend.
  explicit TradeUnits(std::shared_ptr<sim::Broker> broker) : m_broker(std::move(broker)) {}
  virtual ~TradeUnits() = default;
  int GetTradeUnit(const char* qualifier, const char* symbol) override {
    if (!symbol || !*symbol) return 0;
    const sim::Universe& u = m_broker->GetMarket().GetUniverse();
    // The pages ask by the bare code: the securities symbol of that code.
    if (!qualifier || !*qualifier) {
      // The search can return symbols whose code is not the one asked, so an exact match is
      // required; taking the first hit could give another security's lot size.
      for (const sim::Symbol* c : u.Find(symbol, 20))
        if (c->code == symbol) return c->lotSize;
      return 0;
    }
    const sim::Symbol* s = u.FindSymbol(std::string(symbol) + "." + qualifier);
    return s ? s->lotSize : 0;
  }

 private:
  std::shared_ptr<sim::Broker> m_broker;
};

// Builds tsWend's configuration text. The six server entries get the same URL, so securities and
// overseas posts, real or simulated, reach this one server. Port 8443 and a service "S1" would
// give a base ending in ":8443/S1/", the same form WebPagesBase returns.
std::string TsWendCarrier::InitData(int port, const std::string& serviceId) {
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/" + serviceId + "/";
  std::string xml = "<TSInitData>";
  for (const char* key : {"StockServer", "HKStockServer", "StockServerForTrade", "HKStockServerForTrade",
                          "StockServerSim", "StockServerSimForTrade"})
    xml += std::string("<") + key + ">" + url + "</" + key + ">";
  // The period told to tsWend is the constant KeepClock waits for between its own checks; keep the
  // two on one constant so that they do not drift apart.
  xml += "<EncryptMethod>M2</EncryptMethod>"
         "<StockTradeCheckPeriod>" + std::to_string(kTradeCheckPeriod) + "</StockTradeCheckPeriod>"
         "<SocketOrder>0</SocketOrder>"
         // The carrier keeps no trade password after the login: pages send no u4.
         "<StockPwdLevel>2</StockPwdLevel>"
         "<FuturePwdLevel>2</FuturePwdLevel>"
         "<HKPwdLevel>2</HKPwdLevel>"
         "</TSInitData>";
  return xml;
}

// The certificate, its key and the web-ca.pem that Make gives to the web view all come from one
// directory. They belong together: the web view is told to trust that authority for the address
// this server listens on.
simweb::WebServerSetup TsWendCarrier::WebServerFiles(const std::string& certDir) {
  simweb::WebServerSetup web;
  web.certFile = certDir + "/web-server.pem";
  web.keyFile = certDir + "/web-server.key";
  return web;
}

std::string TsWendCarrier::WebPagesBase(const std::string& service) {
  // The web service's pages, and those of a service trading its accounts.
  const sim::BrokerService* s = m_direct->GetBroker()->Setup().FindService(service);
  // Empty means there are no pages to open: the service is unknown, trades the accounts of a
  // service other than the web one, or the server is not running. The order of the tests matters,
  // since the later ones use the pointers the earlier ones checked.
  if (!s || s->AccountService() != m_webServiceId || !m_server || !m_server->Running()) return std::string();
  return "https://127.0.0.1:" + std::to_string(m_server->Port()) + "/" + service + "/";
}

// From here on the destructor will end tsWend unless m_dll is null, which is why Make sets it to
// null on each path that fails before Init has succeeded.
TsWendCarrier::TsWendCarrier(ITSDll* dll, std::unique_ptr<DirectCarrier> direct, LogSink log)
    : m_dll(dll), m_direct(std::move(direct)), m_log(std::move(log)) {}

// Builds the carrier step by step and returns null, with the reason logged, as soon as a needed
// step fails; the half-built object then cleans up through its destructor. The order is fixed: the
// secrets before the service, the service before its server, and the running server before
// tsWend's Init, which needs the port.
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
  settings.openKeySeedText = [](const std::string& cipher) { return OpenWithKeySeed(cipher); };
  settings.hashSalt = CEncryptEngine::GetHashSalt().GetString();  // the program signs its page queries with it
  // The trade menus' pages open what the program's menu handlers encrypt.
  settings.menuOpeners.openData = [](const std::string& key, const std::string& bytes) {
    return OpenWithKeyText(key, bytes, true);
  };
  settings.menuOpeners.openText = [](const std::string& key, const std::string& cipher) {
    return OpenWithKeyText(key, cipher, false);
  };
  // The key is the given time followed by the program's key seed, so the same seed gives different
  // keys at different times. Without either part an empty text is returned and no opening is
  // tried.
  settings.menuOpeners.openPassword = [](const std::string& time, const std::string& cipher) {
    const CString keySeed = CEncryptEngine::GetKeySeed();
    return time.empty() || keySeed.IsEmpty() ? std::string() : OpenWithKeyText(time + keySeed.GetString(), cipher, false);
  };
  c->m_service = std::make_unique<simweb::WebService>(*broker, c->m_direct->GetLogins(), c->m_secrets, settings);
  c->m_service->SetLog([log](const std::string& line) { log("web service: " + line); });
  if (setup.trace)
    c->m_service->SetTraceLog([trace = setup.trace](const std::string& line) { trace("web service: " + line); });
  // A plain pointer is enough in the callback: the carrier owns the direct carrier, and its
  // destructor resets the service that holds the callback in its body, before the members go.
  DirectCarrier* wrapped = c->m_direct.get();
  // The service's work runs inside the direct carrier's InCall, so that requests arriving over the
  // web and those made directly pass through the same gate.
  c->m_service->SetCallScope([wrapped](const std::function<void()>& f) { wrapped->InCall(f); });
  c->m_server = simweb::MakeWebServer(*c->m_service, &why);
  // Start must come before InitData is built below, because the port written into tsWend's
  // configuration is read from the started server.
  if (!c->m_server || !c->m_server->Start(WebServerFiles(setup.certDir), &why)) {
    log("the tsWend carrier: the web service cannot start: " + why);
    c->m_dll = nullptr;
    return nullptr;
  }
  (setup.trace ? setup.trace : log)("the tsWend carrier: the web service listens on 127.0.0.1:" +
                                     std::to_string(c->m_server->Port()));
  // The program's web view opens the service's own pages on that port.
  zdisplay::SetWebTrustedAuthority("127.0.0.1", setup.certDir + "/web-ca.pem");
  // Picks one service for each group of markets, the first in the list that fits. With masks 0x02,
  // 0x01 and 0x10 the second becomes the web service, the first the futures one and the third the
  // overseas one. Without a mask having bit 0 the first service is the web service; the futures
  // and overseas ids just stay unset.
  const std::vector<sim::BrokerService>& services = broker->Setup().services;
  std::string serviceId = services.empty() ? "" : services.front().id;
  for (const sim::BrokerService& s : services)
    if (s.marketMask & 1) {
      serviceId = s.id;
      break;
    }
  c->m_webServiceId = serviceId;
  for (const sim::BrokerService& s : services)
    if (s.marketMask & 0x0E) {
      c->m_futuresServiceId = s.id;
      break;
    }
  for (const sim::BrokerService& s : services)
    if (s.marketMask & 0x10) {
      c->m_overseasServiceId = s.id;
      break;
    }
  if (!dll->Init(InitData(c->m_server->Port(), serviceId).c_str())) {
    log("the tsWend carrier: tsWend refused its configuration");
    // Uninit is the counterpart of an accepted Init. With the pointer cleared the destructor skips
    // it and still stops the web server.
    c->m_dll = nullptr;
    return nullptr;
  }
  // Missing resources are reported but do not stop the carrier, unlike a refused Init.
  if (!dll->LoadConfigResources()) log("the tsWend carrier: tsWend has no trade resources");
  // tsWend is one object for all services, so the masks are joined: 0x01, 0x0E and 0x10 together
  // give 0x1F. For the same reason one simulated service puts the whole of tsWend in simulation
  // mode.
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
  // The offset sent is remembered, so that KeepClock calls tsWend again only when it has changed.
  c->m_offset = ServerOffset(broker->GetMarket().GetClock().NowMs());
  dll->SetTimeOffset(c->m_offset);
  // Starting the period now puts the first connection check a full period after the start, not on
  // the first Tick.
  c->m_lastCheckMs = SteadyMs();
  return c;
}

TsWendCarrier::~TsWendCarrier() {
  // tsWend is ended while its web server still runs and while m_units still exists. The provider
  // is taken away first, so tsWend is not left with a pointer to an object about to be destroyed.
  if (m_dll) {
    m_dll->SetTradeUnitProvider(nullptr);
    m_dll->Uninit();
  }
  // The service reads the broker and its logins: it ends first.
  if (m_server && m_server->Running()) zdisplay::SetWebTrustedAuthority("", "");
  // The server was made over the service and calls into it, so it is stopped and released before
  // the service is.
  if (m_server) m_server->Stop();
  m_server.reset();
  m_service.reset();
}

void TsWendCarrier::AskStop() {
  if (m_server) m_server->AskStop();
}

// Joins branch and account with a hyphen: branch "9A" and account "123" give "9A-123". For an
// account the broker does not know the branch is empty and the text starts with the hyphen.
std::string TsWendCarrier::BranchAccount(const std::string& account) const {
  const sim::BrokerAccount* a = m_direct->GetBroker()->Setup().FindAccount(account);
  return (a ? a->branch : std::string()) + "-" + account;
}

bool TsWendCarrier::LoginOrder(const std::string& service, const std::string& number, sim::BrokerOrder& order,
                               std::string& userId) {
  // Both parts must hold: the broker knows the number, and a session of this service sees the
  // order's account. On false the order may already be filled in, so callers must not use it then;
  // they pass the request to the direct carrier for its refusal.
  return m_direct->GetBroker()->FindOrder(number, order) && SessionUser(service, order.request.account, userId);
}

void TsWendCarrier::LoginAccount(const std::string& account, const std::string& userId, CAccountRec& rec) const {
  // The record is read by position: 1 the account, 2 the account with its branch, 4 the user id
  // whose session covers the post. The queries that fill several accounts use the same three
  // places.
  rec.fields[1] = account.c_str();
  rec.fields[2] = BranchAccount(account).c_str();
  rec.fields[4] = userId.c_str();
}

IQuillCarrier& TsWendCarrier::Wrapped(const char* request) {
  // The lock guards the set of names already told. A name is inserted once, so the log gets one
  // line for a request however often it is passed on; the wrapped carrier's work is done after the
  // lock is released.
  std::lock_guard<std::mutex> g(m_lock);
  if (m_told.insert(request).second && m_log) m_log(std::string("the tsWend carrier: ") + request + " goes through the direct carrier");
  return *m_direct;
}

void TsWendCarrier::HandOverLists(const std::string& owner) {
  // The lists speak for every open session of the owner, of every service:
  // its user ids and the accounts they see (a futures login adds to the
  // securities one, never replaces it).
  std::set<std::string> ids;
  // A vector keeps the accounts in the order the sessions name them, with duplicates left out by
  // the search, while the user ids come out sorted from their set.
  std::vector<std::string> seen;
  for (sim::BrokerSession& o : m_direct->GetLogins().Sessions()) {
    if (o.user == owner) {
      ids.insert(o.userId);
      for (const std::string& a : o.accounts)
        if (std::find(seen.begin(), seen.end(), a) == seen.end()) seen.push_back(a);
    }
    Wipe(o.seed);
    Wipe(o.keyMaterial);
    Wipe(o.checkKey);
    Wipe(o.loginText);
  }
  CStringArray users, accounts;
  std::string accountText;
  for (const std::string& id : ids) users.Add(id.c_str());
  for (const std::string& a : seen) {
    accounts.Add(a.c_str());
    accountText += (accountText.empty() ? "" : ",") + a;
  }
  // The arrays are local and handed over by address, so they live until this call returns. An
  // owner with no session left gives empty lists, which is how Logout takes the accounts away.
  m_dll->SetAccountLists(&users, &accounts, accountText.c_str());
}

// Passes a session's accounts, seed and check key to tsWend under its user id. A failure is logged
// and goes no further: the login that led here keeps its answer. An empty or unknown session id
// does nothing.
void TsWendCarrier::HandOver(const std::string& sessionId, bool mainLogin) {
  sim::BrokerSession s;
  if (sessionId.empty() || !m_direct->GetLogins().GetSession(sessionId, s)) return;
  HandOverLists(s.user);
  bool ok = m_dll->SetAesSeed(s.userId.c_str(), s.seed.c_str());
  // The call stands before the "&& ok" so that it is made even when the step before it failed;
  // turned round, one failure would skip the remaining ones.
  ok = m_dll->SetUserCheckKey(s.userId.c_str(), s.checkKey.c_str()) && ok;
  // The main login alone sets the login text: the securities one, or the
  // first main login when there is none (the service takes any of the owner's).
  if (mainLogin && (s.service == m_webServiceId || !m_loginTextSet)) {
    // Example: a futures main login that comes first sets the text, since none is set yet; a later
    // securities main login replaces it; another futures login after that leaves it alone.
    ok = m_dll->SetLoginInfoText(s.loginText.c_str()) && ok;
    m_loginTextSet = true;
  }
  Wipe(s.seed);
  Wipe(s.keyMaterial);
  Wipe(s.checkKey);
  Wipe(s.loginText);
  if (!ok && m_log) m_log("the tsWend carrier: tsWend did not take the session of " + s.userId);
}

// The direct carrier decides about the login, and its answer is returned unchanged. Only a
// successful one is handed to tsWend.
QuillLoginAnswer TsWendCarrier::Login(const std::string& service, const QUILLP_LOGIN_INFO& info) {
  QuillLoginAnswer a = m_direct->Login(service, info);
  if (a.code == 0) {
    sim::BrokerSession s;
    // A main login is one whose user id is the id it logged in with. Just these two ids are needed
    // here, so the session's secrets are wiped at once and HandOver reads the session for itself.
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
  // The owners of the service's sessions before: their lists lose what the logout ended.
  std::set<std::string> owners;
  for (sim::BrokerSession& o : m_direct->GetLogins().Sessions()) {
    if (o.service == service) owners.insert(o.user);
    Wipe(o.seed);
    Wipe(o.keyMaterial);
    Wipe(o.checkKey);
    Wipe(o.loginText);
  }
  QuillAnswer a = m_direct->Logout(service, info);
  // Runs whatever the logout answered: the lists are built anew from the sessions that are open
  // now, so after a refused logout they simply come out the same.
  for (const std::string& owner : owners) HandOverLists(owner);
  return a;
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
  // Tick may come far more often than the checks are due: within 60 000 ms of the last round
  // nothing more is done. A Tick that comes late makes one round and does not catch up on those
  // missed.
  if (now - m_lastCheckMs < kTradeCheckPeriod * 1000LL) return;
  m_lastCheckMs = now;
  m_dll->CheckTradeConnection(2);
  m_dll->CheckTradeConnection(5);
  for (int market : {2, 4})
    if (m_dll->CheckResetTime(market) && m_log) m_log("the tsWend carrier: market " + std::to_string(market) + " reset");
}

// KeepClock comes last so that the offset is worked out from the market's time after the direct
// carrier and the web service have taken their step.
void TsWendCarrier::Tick() {
  m_direct->Tick();
  // The days' underwriting changes come on their day, not only with a request.
  if (m_service) m_service->Step();
  KeepClock();
}

// Routes by market first: futures, then overseas, then securities, and to the wrapped carrier when
// the row is off. For a futures order the touch flag chooses which row is asked. The record is
// filled with account and symbol even when the order is refused.
QuillAnswer TsWendCarrier::NewOrder(const std::string& s, const QUILLP_ORDER_INFO& i, QUILLP_QUERYORDER_RECORD& o) {
  if (ServesFutures(s) && (i.cTouchWay ? RowOn("TouchOrder", 4) : RowOn("NewOrder", 4))) return FutureNewOrder(s, i, o);
  if (ServesFutures(s) && i.cTouchWay) return Wrapped("TouchOrder").NewOrder(s, i, o);
  if (ServesOverseas(s) && !i.cTouchWay && RowOn("NewOrder", 5)) return OverseasNewOrder(s, i, o);
  if (!RowOn("NewOrder") || !ServesService(s)) return Wrapped("NewOrder").NewOrder(s, i, o);
  const std::string account = TsText(i.account, sizeof i.account), symbol = TsText(i.symbol, sizeof i.symbol);
  std::string userId;
  if (!SessionUser(s, account, userId)) return m_direct->NewOrder(s, i, o);  // it refuses: not this login's
  // "2330.TW" becomes "2330"; a symbol without a dot is used whole.
  const std::string code = symbol.substr(0, symbol.find('.'));
  const int lot = m_units ? m_units->GetTradeUnit("TW", code.c_str()) : 0;
  CAccountRec rec;
  LoginAccount(account, userId, rec);
  CSignatureRec sig;
  sig.fields[0] = TsText(i.signature, sizeof i.signature).c_str();
  // Packs kind and side into one code, the reverse of KindOfSideCode: a margin sell is 2 + 2 = 4,
  // and a short buy is 4 + 1 = 5.
  const int sideCode = (i.nOrderKind == 1 ? 2 : i.nOrderKind == 2 ? 4 : 0) + (i.cSide == 'S' ? 2 : 1);
  // Trade types 0 and 2 are posted in lots and the others in shares: 3000 shares at a lot size of
  // 1000 go out as 3. An unknown lot size is 0, and the quantity is then sent undivided, which
  // also avoids a division by zero.
  const bool lots = i.nTradeType == 0 || i.nTradeType == 2;
  char price[32];
  snprintf(price, sizeof price, "%.10g", i.dPrice);
  // This page takes a digit for the time in force, whereas the multi-row page that NewOrders uses
  // takes the letter itself.
  const char tif = i.cTif == 'F' ? '1' : i.cTif == 'I' ? '2' : '0';
  // The values are taken by position, so the empty ones hold places and must stay. Price type 4
  // sends no price.
  const std::string values[] = {account, std::to_string(i.nTradeType), std::to_string(i.nOrderKind),
                                std::to_string(sideCode), code,
                                std::to_string(lots && lot > 0 ? i.nQuantity / lot : i.nQuantity),
                                std::to_string(i.nPriceType), i.nPriceType == 4 ? std::string() : std::string(price),
                                "", TsText(i.clientId, sizeof i.clientId), "", "", std::string(1, tif)};
  CString doc;
  CResultBlocks blocks;
  const int rc = PostRow(2, 1, rec, &sig, {std::begin(values), std::end(values)}, nullptr, doc, blocks);
  // The signature is emptied as soon as the post is done and before the first return, so that no
  // path carries it further.
  sig.fields[0].Empty();
  o = QUILLP_QUERYORDER_RECORD{};
  snprintf(o.account, sizeof o.account, "%s", account.c_str());
  snprintf(o.symbol, sizeof o.symbol, "%s", symbol.c_str());
  // There are two levels of refusal. A result other than 1 means the post as a whole failed, with
  // its code in the blocks; below, the post worked but the record's field 5 is not "1", and fields
  // 6 and 7 give the broker's code and text.
  if (rc != 1) return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
  // The record is taken by its base class and then checked for its real type, so an empty or
  // different reply becomes null and is treated as a refusal below.
  COrderRec* r = blocks.m_records.GetSize() ? dynamic_cast<COrderRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)))
                                            : nullptr;
  const std::string ok = RecordField(doc.GetString(), 5), refusal = RecordField(doc.GetString(), 6);
  if (r) {
    ToProxyOrder(*r, o);
    // Puts back the symbol as the caller wrote it, since ToProxyOrder has replaced it with the one
    // looked up from the bare code.
    snprintf(o.symbol, sizeof o.symbol, "%s", symbol.c_str());
  }
  if (!r || ok != "1") {
    // The refused order as it was asked, with the broker's code.
    const QuillAnswer a = Refused(refusal.empty() ? "8000" : refusal, RecordField(doc.GetString(), 7));
    o.nCode = a.code;
    return a;
  }
  return QuillAnswer{};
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
    // Sized once before its addresses go into the list; growing the vector later would move the
    // records and leave the list pointing at freed memory.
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
    // A refusal for one user id ends the query, while the fills already taken from earlier user
    // ids stay in the output.
    if (m_dll->Request(2, 4, &list, nullptr, nullptr, nullptr, &doc, &blocks) != 1)
      return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
    for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i) {
      const auto* r = dynamic_cast<const CMatchRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i)));
      if (!r) continue;
      const sim::Symbol* sym = nullptr;
      for (const sim::Symbol* c : universe.Find(r->StockID.GetString(), 20))
        if (!sym && c->code == r->StockID.GetString()) sym = c;
      const std::string symbol = sym ? sym->id : std::string(r->StockID.GetString());
      // The filter compares the full symbol id, such as "2330.TW", so it has to come after the
      // look-up from the page's bare code.
      if (!product.empty() && symbol != product) continue;
      QUILLP_QUERYMATCH_RECORD m{};
      m.nFillNo = atoi(r->OMID);
      snprintf(m.account, sizeof m.account, "%s", r->Account.GetString());
      snprintf(m.number, sizeof m.number, "%s", r->OrderNo.GetString());
      snprintf(m.symbol, sizeof m.symbol, "%s", symbol.c_str());
      m.nSide = atoi(r->BS) % 2 == 1 ? 1 : 2;
      m.nOrderKind = KindOfSideCode(atoi(r->BS));
      m.dPrice = atof(r->Price);
      // Odd-lot fills (trade type 1) come in shares, the others in lots.
      m.nQuantity = atoi(r->Qmatched) * (r->TT == "1" || !sym ? 1 : sym->lotSize);
      m.llTime = BrokerSeconds(r->MatchDate, r->MatchTime);
      // Worked out from the quantity in shares: 2 lots of 1000 at a price of 100 are 2000 shares
      // and an amount of 200 000.
      m.dAmount = m.dPrice * m.nQuantity;
      m.dFee = atof(r->Fee);
      m.dTax = atof(r->Tax);
      o.push_back(m);
    }
  }
  return QuillAnswer{};
}
// This and the queries below choose in the same way: the tsWend path when the service trades that
// market and the row is on, else the wrapped carrier, told in the log under the row's name.
QuillAnswer TsWendCarrier::QueryTFXOrders(const std::string& s, const QUILLP_QUERY_INFO& q,
                                          std::vector<QUILLP_TFX_QUERYORDER_RECORD>& o) {
  if (ServesFutures(s) && RowOn("QueryTFXOrders", 4)) return FutureOrders(s, q, o);
  return Wrapped("QueryTFXOrders").QueryTFXOrders(s, q, o);
}
QuillAnswer TsWendCarrier::QueryTFXMatches(const std::string& s, const QUILLP_QUERY_INFO& q,
                                           std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& o) {
  if (ServesFutures(s) && RowOn("QueryTFXMatches", 4)) return FutureMatches(s, q, o);
  return Wrapped("QueryTFXMatches").QueryTFXMatches(s, q, o);
}
QuillAnswer TsWendCarrier::QueryTFXOI(const std::string& s, const QUILLP_QUERY_INFO& q,
                                      std::vector<QUILLP_TFX_OI_RECORD>& o) {
  if (ServesFutures(s) && RowOn("QueryTFXOI", 4)) return FuturePositions(s, q, o);
  return Wrapped("QueryTFXOI").QueryTFXOI(s, q, o);
}
QuillAnswer TsWendCarrier::QueryTFXOI2(const std::string& s, const QUILLP_QUERY_INFO& q,
                                       std::vector<QUILLP_TFX_OI_RECORD>& o) {
  // The positions page's rows, folded as for QueryTFXOI, then those of the trade type.
  const QuillAnswer a = QueryTFXOI(s, q, o);
  // The filter works on whatever QueryTFXOI left in the list, whichever carrier answered, and the
  // answer returned is that query's own.
  KeepTwoLegRows(m_direct->GetBroker()->GetMarket().GetUniverse(), q.nTradeType, o);
  return a;
}
QuillAnswer TsWendCarrier::QueryTFXTrade(const std::string& s, const QUILLP_QUERY_INFO& q,
                                         std::vector<QUILLP_TFX_QUERYORDER_RECORD>& o) {
  // The same reader as for QueryTFXOrders, sent with command 30; QueryTFXMyOI shares the positions
  // reader in the same way with command 26.
  if (ServesFutures(s) && RowOn("TFX_QueryTrade", 4)) return FutureOrders(s, q, o, 30);
  return Wrapped("TFX_QueryTrade").QueryTFXTrade(s, q, o);
}
QuillAnswer TsWendCarrier::QueryTFXMyOI(const std::string& s, const QUILLP_QUERY_INFO& q,
                                        std::vector<QUILLP_TFX_OI_RECORD>& o) {
  if (ServesFutures(s) && RowOn("TFXQueryMyOI", 4)) return FuturePositions(s, q, o, 26);
  return Wrapped("TFXQueryMyOI").QueryTFXMyOI(s, q, o);
}
QuillAnswer TsWendCarrier::QueryHKOrders(const std::string& s, const QUILLP_QUERY_INFO& q,
                                         std::vector<QUILLP_QUERYORDER_RECORD_HK>& o) {
  if (ServesOverseas(s) && RowOn("QueryHKOrders", 5)) return OverseasOrders(s, q, o);
  return Wrapped("QueryHKOrders").QueryHKOrders(s, q, o);
}
QuillAnswer TsWendCarrier::QueryHKMatches(const std::string& s, const QUILLP_QUERY_INFO& q,
                                          std::vector<QUILLP_QUERYMATCH_RECORD_HK>& o) {
  if (ServesOverseas(s) && RowOn("QueryHKMatches", 5)) return OverseasMatches(s, q, o);
  return Wrapped("QueryHKMatches").QueryHKMatches(s, q, o);
}
QuillAnswer TsWendCarrier::QueryHKHoldings(const std::string& s, const QUILLP_QUERY_INFO& q,
                                           std::vector<QUILLP_HOLDING_RECORD_HK>& o) {
  if (ServesOverseas(s) && RowOn("QueryHKHoldings", 5)) return OverseasHoldings(s, q, o);
  return Wrapped("QueryHKHoldings").QueryHKHoldings(s, q, o);
}
QuillAnswer TsWendCarrier::QueryHKMyHoldings(const std::string& s, const QUILLP_QUERY_INFO& q,
                                             std::vector<QUILLP_HOLDING_RECORD_HK>& o) {
  if (ServesOverseas(s) && RowOn("HKMyHolding", 5)) return OverseasHoldings(s, q, o, 25);
  return Wrapped("HKMyHolding").QueryHKMyHoldings(s, q, o);
}
QuillAnswer TsWendCarrier::TradeDates(const std::string& s, int kind, long long& t, std::vector<QUILLP_TDATE_RECORD>& d,
                                      std::vector<std::pair<int, QUILLP_ACC_TDATE_RECORD>>& a) {
  return m_direct->TradeDates(s, kind, t, d, a);
}
HBITMAP TsWendCarrier::LoadLogo(const std::string& service) {
  return ServesService(service) ? m_dll->LoadLogoBitmap() : nullptr;
}
QuillAnswer TsWendCarrier::LoginCAKey(const std::string& s, const QUILLP_LOGINCAKEY_INFO& i, std::string& classId,
                                      std::string& keyText) {
  return static_cast<IQuillCarrier&>(*m_direct).LoginCAKey(s, i, classId, keyText);
}
bool TsWendCarrier::OrderSignText(const std::string& s, const QUILLP_ORDER_INFO& i, std::string& out) {
  return Wrapped("OrderSignText").OrderSignText(s, i, out);
}

// ---- the order changes, queries and checks over tsWend ----------------------

const sim::Symbol* TsWendCarrier::SymbolOfCode(const std::string& code) const {
  // Find can return other codes too, so an exact one is required. The symbol belongs to the
  // broker's universe and must not be freed; null means that the market lacks the code, and
  // callers then use the bare code and a unit of 1.
  for (const sim::Symbol* c : m_direct->GetBroker()->GetMarket().GetUniverse().Find(code, 20))
    if (c->code == code) return c;
  return nullptr;
}

void TsWendCarrier::ToProxyOrder(const COrderRec& r, QUILLP_QUERYORDER_RECORD& o) const {
  ToOrderRecord(r, o);
  snprintf(o.account, sizeof o.account, "%s", r.Account.GetString());
  const sim::Symbol* sym = SymbolOfCode(r.StockID.GetString());
  snprintf(o.symbol, sizeof o.symbol, "%s", sym ? sym->id.c_str() : r.StockID.GetString());
}

namespace {
// The query pages tell quantities in the row's units: lots but for odd lots (trade type 1).
void InShares(QUILLP_QUERYORDER_RECORD& o, const sim::Symbol* sym) {
  // Example: 3 lots at a lot size of 1000 become 3000 shares. An odd lot, or a code the market
  // does not know, keeps its number. Calling this twice on a record would multiply twice.
  const int unit = o.nTradeType == 1 || !sym ? 1 : sym->lotSize;
  o.nQuantity *= unit;
  o.nMatched *= unit;
  o.nRemaining *= unit;
  o.nCancelled *= unit;
}
}  // namespace

// A query page's order: quantities in the row's units, "QCancel" the cancelled ones.
void TsWendCarrier::ToQueryOrder(const COrderRec& r, QUILLP_QUERYORDER_RECORD& o) const {
  ToProxyOrder(r, o);
  // Must stand between the two calls: ToProxyOrder has written a difference here, and InShares
  // then scales the replaced value with the others. Original 5, matched 2 and cancelled 3 at a lot
  // size of 1000 become 5000, 2000 and 3000.
  o.nCancelled = atoi(r.Qremain);
  InShares(o, SymbolOfCode(r.StockID.GetString()));
}

QuillAnswer TsWendCarrier::AskPerUser(const std::string& service, const std::string& named, int command,
                                      const CParamRow* row, bool perAccount, const EachResult& each,
                                      bool& none, int requestClass) {
  // Sends a query for the login's accounts, grouped by the user id whose session sees them, and
  // hands every successful reply to the callback. When no account is left nothing is sent and the
  // answer still has code 0, so a caller must look at none before it trusts the answer.
  std::map<std::string, std::vector<std::string>> byUser;
  none = !SessionAccounts(service, named, byUser);
  // Each class's pages ask of its own kind of account alone (a session may see the
  // owner's others too): securities, futures and options, overseas.
  const int kind = requestClass == 2 ? 1 : requestClass == 4 ? 2 : requestClass == 5 ? 3 : 0;
  // Accounts of another kind, and those the broker does not know, are dropped, then users left
  // without accounts. A named account of the wrong kind therefore ends as none, the same as an
  // account the login does not own. Classes without a kind skip the filter.
  if (kind) {
    const sim::BrokerSetup& setup = m_direct->GetBroker()->Setup();
    for (auto it = byUser.begin(); it != byUser.end();) {
      std::vector<std::string>& list = it->second;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [&](const std::string& a) {
                                  const sim::BrokerAccount* acc = setup.FindAccount(a);
                                  return !acc || acc->kind != kind;
                                }),
                 list.end());
      // erase returns the next valid position, so the loop has no increment of its own; advancing
      // an erased iterator would be undefined.
      it = list.empty() ? byUser.erase(it) : std::next(it);
    }
    none = byUser.empty();
  }
  CPtrArray rows;
  if (row) rows.Add(const_cast<CParamRow*>(row));
  for (const auto& [userId, accounts] : byUser) {
    std::vector<CAccountRec> recs(accounts.size());
    for (size_t i = 0; i < accounts.size(); ++i) {
      recs[i].fields[1] = accounts[i].c_str();
      recs[i].fields[2] = BranchAccount(accounts[i]).c_str();
      recs[i].fields[4] = userId.c_str();
    }
    // Steps by one account or takes the whole list at once: three accounts make three requests
    // when perAccount is set and a single one when it is not.
    for (size_t from = 0; from < recs.size(); from = perAccount ? from + 1 : recs.size()) {
      CPtrArray list;
      for (size_t i = from; i < (perAccount ? from + 1 : recs.size()); ++i) list.Add(&recs[i]);
      CString doc;
      CResultBlocks blocks;
      // The first refusal ends the whole query, and what the callback stored from earlier replies
      // stays with the caller.
      if (m_dll->Request(requestClass, command, &list, nullptr, row ? &rows : nullptr, row ? &rows : nullptr, &doc,
                         &blocks) != 1)
        return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
      // The blocks live for this round only, so the callback must copy what it wants to keep. The
      // account passed is the first of the request: it names the reply's owner only with
      // perAccount set, and callbacks that use it must ask that way.
      each(blocks, accounts[from], doc.GetString());
    }
  }
  return QuillAnswer{};
}

namespace {

// The order records of a typed result in the broker's entry order, account by account.
std::vector<const COrderRec*> OrdersOf(const CResultBlocks& blocks) {
  // The pointers lead into the blocks and are valid only as long as these are. Records of other
  // types are left out, which matters for pages that mix orders with fills and positions.
  std::vector<const COrderRec*> out;
  for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i)
    if (const auto* r = dynamic_cast<const COrderRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i))))
      out.push_back(r);
  // Compares the order ids as numbers, so 9 comes before 10, which a text comparison would turn
  // round; equal ids keep the page's order.
  std::stable_sort(out.begin(), out.end(), [](const COrderRec* a, const COrderRec* b) { return atoll(a->OID) < atoll(b->OID); });
  return out;
}

}  // namespace

QuillAnswer TsWendCarrier::QueryOrders(const std::string& s, const QUILLP_QUERY_INFO& q,
                                       std::vector<QUILLP_QUERYORDER_RECORD>& o) {
  if (!RowOn("QueryOrders") || !ServesService(s)) return Wrapped("QueryOrders").QueryOrders(s, q, o);
  // Every order of the day (p0 empty), no row limit (p4 0): newest first with their histories.
  CParamRow row;
  for (const char* v : {"", "", "", "", "0"}) row.Add(v);
  const std::string product = TsText(q.product, sizeof q.product);
  // One request covers all accounts of a user, and its orders come back sorted by id across them.
  // Grouping here puts each account's orders together again while keeping their entry order.
  std::map<std::string, std::vector<QUILLP_QUERYORDER_RECORD>> byAccount;
  bool none = false;
  const QuillAnswer a = AskPerUser(s, TsText(q.account, sizeof q.account), 3, &row, false,
                                   [&](const CResultBlocks& blocks, const std::string&, const std::string&) {
                                     for (const COrderRec* r : OrdersOf(blocks)) {
                                       QUILLP_QUERYORDER_RECORD rec{};
                                       ToQueryOrder(*r, rec);
                                       // Tested after the conversion, because the record then
                                       // holds the full symbol id that the caller's product is
                                       // given in.
                                       if (product.empty() || product == rec.symbol)
                                         byAccount[r->Account.GetString()].push_back(rec);
                                     }
                                   },
                                   none);
  if (none) {
    std::vector<QUILLP_QUERYORDER_RECORD> unused;
    return m_direct->QueryOrders(s, q, unused);  // it refuses: not logged in or not this login's
  }
  for (auto& [account, recs] : byAccount) o.insert(o.end(), recs.begin(), recs.end());
  return a;
}

QuillAnswer TsWendCarrier::QueryTrade(const std::string& s, const QUILLP_QUERY_INFO& q,
                                      std::vector<QUILLP_QUERYORDER_RECORD>& o) {
  if (!RowOn("QueryTrade") || !ServesService(s)) return Wrapped("QueryTrade").QueryTrade(s, q, o);
  // The account query wait: one eQueryTrade per account (orders, fills and positions together).
  bool none = false;
  // Asked account by account, so the orders can be appended directly and still stay together by
  // account, without the grouping QueryOrders needs.
  const QuillAnswer a = AskPerUser(s, TsText(q.account, sizeof q.account), 22, nullptr, true,
                                   [&](const CResultBlocks& blocks, const std::string&, const std::string&) {
                                     for (const COrderRec* r : OrdersOf(blocks)) {
                                       QUILLP_QUERYORDER_RECORD rec{};
                                       ToQueryOrder(*r, rec);
                                       o.push_back(rec);
                                     }
                                   },
                                   none);
  if (none) {
    // Called for its refusal alone: it explains why the login has no such account. Rows it might
    // return go into a list that is thrown away.
    std::vector<QUILLP_QUERYORDER_RECORD> unused;
    return m_direct->QueryOrders(s, q, unused);
  }
  return a;
}

QuillAnswer TsWendCarrier::QueryHoldings(const std::string& s, const QUILLP_QUERY_INFO& q,
                                         std::vector<QUILLP_HOLDING_RECORD>& o) {
  return Holdings("QueryHoldings", 6, s, q, o);
}

QuillAnswer TsWendCarrier::QueryMyHoldings(const std::string& s, const QUILLP_QUERY_INFO& q,
                                           std::vector<QUILLP_HOLDING_RECORD>& o) {
  return Holdings("QueryMyHoldings", 18, s, q, o);
}

// Shared by both holdings queries, which differ in the row's name and the command. Off tsWend both
// are answered by the wrapped carrier's QueryHoldings.
QuillAnswer TsWendCarrier::Holdings(const char* request, int command, const std::string& s,
                                    const QUILLP_QUERY_INFO& q, std::vector<QUILLP_HOLDING_RECORD>& o) {
  if (!RowOn(request) || !ServesService(s)) return Wrapped(request).QueryHoldings(s, q, o);
  const std::string product = TsText(q.product, sizeof q.product);
  bool none = false;
  const QuillAnswer a = AskPerUser(
      s, TsText(q.account, sizeof q.account), command, nullptr, true,
      [&](const CResultBlocks& blocks, const std::string& account, const std::string&) {
        for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i) {
          const auto* p = dynamic_cast<const CPositionRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i)));
          if (!p) continue;
          const sim::Symbol* sym = SymbolOfCode(p->StockID.GetString());
          const std::string symbol = sym ? sym->id : std::string(p->StockID.GetString());
          if (!product.empty() && symbol != product) continue;
          // One record per holding kind the folded row holds; the row's cost and
          // amount are its own kind's (the first row of the symbol).
          const long long shares[3] = {atoll(p->Group0.Net) + atoll(p->Group3.Net), atoll(p->Group1.Net),
                                       atoll(p->Group2.Net)};
          for (int kind = 0; kind < 3; ++kind) {
            // An empty kind gives no record, and this test also keeps the division by the share
            // count below from meeting a zero.
            if (shares[kind] == 0) continue;
            QUILLP_HOLDING_RECORD h{};
            snprintf(h.account, sizeof h.account, "%s", account.c_str());
            snprintf(h.symbol, sizeof h.symbol, "%s", symbol.c_str());
            h.nKind = kind;
            h.nQuantity = static_cast<int>(shares[kind]);
            // Example: a row of type 0 with 2000 shares, cost 200 000 and amount 210 000 gives a
            // last price of 105 and 10 000 unrealised. If it also holds 1000 shares of kind 1 at a
            // reference price of 104, that record gets last 104 with cost and unrealised 0,
            // because the row has no cost for it.
            const bool own = atoi(p->Type) == kind;
            h.dCost = own ? atof(p->Cost) : 0;
            const double amount = own ? atof(p->AMT) : atof(p->RefPrice) * static_cast<double>(shares[kind]);
            h.dLast = amount / static_cast<double>(shares[kind]);
            h.dUnrealised = own ? amount - h.dCost : 0;
            o.push_back(h);
          }
        }
      },
      none);
  if (none) {
    std::vector<QUILLP_HOLDING_RECORD> unused;
    return m_direct->QueryHoldings(s, q, unused);
  }
  return a;
}

namespace {

// Gives the same six codes as the new-order path, here from the broker's stored order: a short
// sell is 4 + 2, so "6".
std::string SideCodeOf(const sim::OrderRequest& r) {
  const int base = r.kind == sim::OrderKind::Margin ? 2 : r.kind == sim::OrderKind::Short ? 4 : 0;
  return std::to_string(base + (r.side == 'S' ? 2 : 1));
}


// The order's quantities and state as the broker holds them after the page's answer.
void TakeBrokerState(const sim::BrokerOrder& order, QUILLP_QUERYORDER_RECORD& o) {
  // The broker counts in shares, so nothing is scaled here, and these values overwrite whatever
  // the page's record had put in the same fields.
  o.nRemaining = static_cast<int>(order.remaining);
  o.nMatched = static_cast<int>(order.filled);
  o.nCancelled = static_cast<int>(order.cancelled);
  o.nState = static_cast<int>(order.state);
}

// The typed record a one-row order page left, or null.
COrderRec* FirstOrder(CResultBlocks& blocks) {
  return blocks.m_records.GetSize() ? dynamic_cast<COrderRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)))
                                    : nullptr;
}

}  // namespace

// Changes quantity, price or both of a securities order and then reports the order as the broker
// holds it. Zero in either field of the request means leave that part alone.
QuillAnswer TsWendCarrier::ChangeOrder(const std::string& s, const QUILLP_CHANGE_INFO& i, QUILLP_QUERYORDER_RECORD& o) {
  if (ServesFutures(s) && RowOn("ChangeOrder", 4)) return FutureChangeOrder(s, i, o);
  if (ServesOverseas(s) && RowOn("ChangeOrder", 5)) return OverseasChangeOrder(s, i, o);
  if (!RowOn("ChangeOrder") || !ServesService(s)) return Wrapped("ChangeOrder").ChangeOrder(s, i, o);
  sim::BrokerOrder order;
  std::string userId;
  const std::string number = TsText(i.number, sizeof i.number);
  // An order the login does not hold: the direct carrier tells why.
  if (!LoginOrder(s, number, order, userId))
    return m_direct->ChangeOrder(s, i, o);
  const sim::Symbol* sym = m_direct->GetBroker()->GetMarket().GetUniverse().FindSymbol(order.request.symbol);
  const long long unit = order.request.tradeType == 1 || !sym ? 1 : sym->lotSize;
  CAccountRec rec;
  LoginAccount(order.request.account, userId, rec);
  CPtrArray accounts;
  accounts.Add(&rec);
  CSignatureRec sig;
  // A quantity change, then a price change, each its own post (the page takes one).
  QuillAnswer a;
  bool sent = false;
  for (int kind : {1, 2}) {
    if ((kind == 1 && i.nQuantity == 0) || (kind == 2 && i.dPrice == 0)) continue;
    // The request names the quantity still to be open, while the page wants the order's new total
    // with the filled part in it: 2000 filled and 3000 asked at a lot size of 1000 give 5.
    const long long after = (order.filled + i.nQuantity) / unit;
    const char tif = static_cast<char>(order.request.tif);
    const std::string values[] = {std::to_string(kind), std::to_string(order.date),
                                  std::to_string(order.request.tradeType),
                                  std::to_string(static_cast<int>(order.request.kind)), std::to_string(order.id),
                                  number, sym ? sym->code : order.request.symbol, SideCodeOf(order.request),
                                  std::to_string(order.request.quantity / unit),
                                  std::to_string(kind == 1 ? after : (order.remaining + order.filled) / unit),
                                  std::to_string(order.filled / unit), order.preOrder ? "1" : "0", "",
                                  kind == 2 ? PriceText(i.dPrice) : std::string(),
                                  std::to_string(static_cast<int>(order.request.priceType)),
                                  tif == 'F' ? "1" : tif == 'I' ? "2" : "0"};
    CParamRow row;
    for (const std::string& v : values) row.Add(v.c_str());
    CPtrArray rows;
    rows.Add(&row);
    CString doc;
    CResultBlocks blocks;
    const int rc = m_dll->Request(2, 2, &accounts, &sig, &rows, &rows, &doc, &blocks);
    o = QUILLP_QUERYORDER_RECORD{};
    if (COrderRec* r = FirstOrder(blocks)) ToProxyOrder(*r, o);  // the page's quantities are in shares
    if (rc != 1) return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
    // A refusal ends the loop at once, so a refused quantity change keeps the price change from
    // being sent. A quantity change already accepted stays in force when the price is refused
    // after it.
    if (RecordField(doc.GetString(), 5) != "1") {
      a = Refused(RecordField(doc.GetString(), 6), RecordField(doc.GetString(), 7));
      o.nCode = a.code;
      return a;
    }
    sent = true;
  }
  if (!sent) return m_direct->ChangeOrder(s, i, o);  // nothing to change: the direct carrier's answer
  // The record as the change left it (the page keeps the request's values).
  if (m_direct->GetBroker()->FindOrder(number, order)) {
    // With only the quantity changed the price given by the page's record is kept; a new price is
    // taken from the request.
    o.dPrice = i.dPrice != 0 ? i.dPrice : o.dPrice;
    TakeBrokerState(order, o);
  }
  return a;
}

QuillAnswer TsWendCarrier::CancelOrder(const std::string& s, const QUILLP_CANCEL_INFO& i, QUILLP_QUERYORDER_RECORD& o) {
  if (ServesFutures(s) && RowOn("CancelOrder", 4)) return FutureCancelOrder(s, i, o);
  if (ServesOverseas(s) && RowOn("CancelOrder", 5)) return OverseasCancelOrder(s, i, o);
  if (!RowOn("CancelOrder") || !ServesService(s)) return Wrapped("CancelOrder").CancelOrder(s, i, o);
  sim::BrokerOrder order;
  std::string userId;
  const std::string number = TsText(i.number, sizeof i.number);
  if (!LoginOrder(s, number, order, userId))
    return m_direct->CancelOrder(s, i, o);
  const sim::Symbol* sym = m_direct->GetBroker()->GetMarket().GetUniverse().FindSymbol(order.request.symbol);
  CAccountRec rec;
  LoginAccount(order.request.account, userId, rec);
  CPtrArray accounts;
  accounts.Add(&rec);
  // Read by position, like the other pages' rows: account, date, trade type, kind, id, number,
  // code, side code and the pre-order flag.
  const std::string values[] = {order.request.account, std::to_string(order.date),
                                std::to_string(order.request.tradeType),
                                std::to_string(static_cast<int>(order.request.kind)), std::to_string(order.id), number,
                                sym ? sym->code : order.request.symbol, SideCodeOf(order.request),
                                order.preOrder ? "1" : "0"};
  CParamRow row;
  for (const std::string& v : values) row.Add(v.c_str());
  CPtrArray rows;
  rows.Add(&row);
  CSignatureRec sig;
  CString doc;
  CResultBlocks blocks;
  const int rc = m_dll->Request(2, 12, &accounts, &sig, &rows, &rows, &doc, &blocks);
  o = QUILLP_QUERYORDER_RECORD{};
  COrderRec* r = FirstOrder(blocks);
  // Filled before the result is tested, so that the caller also gets the order's data with a
  // refusal when the page sent a record.
  if (r) ToProxyOrder(*r, o);
  if (rc != 1) return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
  // A successful row has an empty error code. A reply without a record counts as refused too, and
  // Refused turns the empty code into 8000.
  if (!r || !r->ErrCode.IsEmpty()) {
    const QuillAnswer a = r ? Refused(r->ErrCode.GetString(), r->ErrMsg.GetString()) : Refused("", "");
    o.nCode = a.code;
    return a;
  }
  if (m_direct->GetBroker()->FindOrder(number, order)) {
    // The broker keeps the limit as a whole number scaled by the symbol's decimals: 10150 with 2
    // decimals is 101.5. Without the symbol the scale is unknown, and the page's price stays.
    if (sym) o.dPrice = static_cast<double>(order.limit) / std::pow(10.0, sym->decimals);
    o.nQuantity = static_cast<int>(order.request.quantity);
    TakeBrokerState(order, o);
    // Written together with the new state number, so that text and number describe the same state.
    snprintf(o.stateText, sizeof o.stateText, "%s", sim::OrderStateName(order.state));
  }
  return QuillAnswer{};
}

// Places a batch and gives one record for each row in the order asked, except when the post as a
// whole is refused. The returned answer is the first row's; the outcome of the others is in their
// records' nCode. Depending on market, signatures and touch prices the batch goes as one post or
// row by row.
QuillAnswer TsWendCarrier::NewOrders(const std::string& s, const std::vector<QUILLP_ORDER_INFO>& rows,
                                     std::vector<QUILLP_QUERYORDER_RECORD>& out) {
  if (ServesFutures(s) && RowOn("NewOrders", 4) && !rows.empty()) {
    // One row a post over the multi-row page; a touch-price row over the
    // conditional order page.
    QuillAnswer first;
    for (size_t k = 0; k < rows.size(); ++k) {
      QUILLP_QUERYORDER_RECORD rec{};
      std::vector<QUILLP_QUERYORDER_RECORD> one;
      const bool touch = rows[k].cTouchWay != 0, viaPage = !touch || RowOn("TouchOrder", 4);
      QuillAnswer a = viaPage ? FutureNewOrder(s, rows[k], rec, !touch) : Wrapped("TouchOrder").NewOrders(s, {rows[k]}, one);
      if (!viaPage && !one.empty()) rec = one.front();
      if (k == 0) first = a;
      out.push_back(rec);
    }
    return first;
  }
  if (ServesOverseas(s) && RowOn("NewOrders", 5) && !rows.empty()) {
    bool touch = false;
    // One touch-price row is enough to take the whole overseas batch off this path.
    for (const QUILLP_ORDER_INFO& i : rows) touch = touch || i.cTouchWay;
    if (!touch) return OverseasNewOrders(s, rows, out);
  }
  if (!RowOn("NewOrders") || !ServesService(s) || rows.empty()) return Wrapped("NewOrders").NewOrders(s, rows, out);
  // The page carries one signature, and a touch-price row is the conditional
  // order page's: such rows go one to a post.
  bool signedRows = false, touchRows = false;
  for (const QUILLP_ORDER_INFO& i : rows) {
    signedRows = signedRows || i.signature[0];
    touchRows = touchRows || i.cTouchWay;
  }
  if ((signedRows || touchRows) && rows.size() > 1) {
    QuillAnswer first;
    for (size_t k = 0; k < rows.size(); ++k) {
      // Calls itself with a single row. The size test above is then false, so the recursion ends
      // at the first level, and each row travels with its own signature.
      const QuillAnswer a = NewOrders(s, {rows[k]}, out);
      if (k == 0) first = a;
    }
    return first;
  }
  if (touchRows) {
    if (!RowOn("TouchOrder")) return Wrapped("TouchOrder").NewOrders(s, rows, out);
    // The record is added first because TouchOrder writes straight into it; a refused order
    // therefore has its record as well.
    out.emplace_back();
    return TouchOrder(s, rows[0], out.back());
  }
  // The session of the first row's account speaks for the request; the
  // service refuses a row of an account that session does not see.
  std::string userId;
  const std::string first = TsText(rows[0].account, sizeof rows[0].account);
  if (!SessionUser(s, first, userId)) return static_cast<IQuillCarrier&>(*m_direct).NewOrders(s, rows, out);
  std::vector<std::string> named;
  for (const QUILLP_ORDER_INFO& i : rows) {
    // Only the session's accounts go in the list; the service refuses the others' rows.
    const std::string a = TsText(i.account, sizeof i.account);
    std::string owner;
    // The name test comes first, so the sessions are searched once for an account that several
    // rows share and that was already accepted. An account seen by another user id of the same
    // login is left out too, since this post speaks for one user.
    if (std::find(named.begin(), named.end(), a) == named.end() && SessionUser(s, a, owner) && owner == userId)
      named.push_back(a);
  }
  std::vector<CAccountRec> recs(named.size());
  CPtrArray accounts;
  for (size_t k = 0; k < named.size(); ++k) {
    recs[k].fields[1] = named[k].c_str();
    recs[k].fields[2] = BranchAccount(named[k]).c_str();
    recs[k].fields[4] = userId.c_str();
    accounts.Add(&recs[k]);
  }
  // A row of an account the login does not see is refused here, as the direct carrier refuses it.
  std::vector<size_t> sent;
  // Holds the row index for each place in the post. With rows 0, 1 and 2, where row 1 belongs to a
  // foreign account, it becomes 0 and 2, so the second reply record goes to row 2. The answers are
  // kept by row index and come out in the order asked.
  std::vector<QUILLP_QUERYORDER_RECORD> answered(rows.size());
  std::vector<QuillAnswer> answers(rows.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    if (std::find(named.begin(), named.end(), TsText(rows[k].account, sizeof rows[k].account)) != named.end()) {
      sent.push_back(k);
      continue;
    }
    std::vector<QUILLP_QUERYORDER_RECORD> one;
    answers[k] = static_cast<IQuillCarrier&>(*m_direct).NewOrders(s, {rows[k]}, one);
    if (!one.empty()) answered[k] = one[0];
  }
  // Given its full size at once, because the list below keeps the addresses of its elements.
  std::vector<CParamRow> params(sent.size());
  CPtrArray list;
  for (size_t n = 0; n < sent.size(); ++n) {
    const QUILLP_ORDER_INFO& i = rows[sent[n]];
    const std::string symbol = TsText(i.symbol, sizeof i.symbol), code = symbol.substr(0, symbol.find('.'));
    const int lot = m_units ? m_units->GetTradeUnit("TW", code.c_str()) : 0;
    const int sideCode = (i.nOrderKind == 1 ? 2 : i.nOrderKind == 2 ? 4 : 0) + (i.cSide == 'S' ? 2 : 1);
    const bool lots = i.nTradeType == 0 || i.nTradeType == 2;
    // The page sends the time in force as it is given: the broker's letter.
    const char tif = i.cTif == 'F' || i.cTif == 'I' ? i.cTif : 'R';
    const std::string values[] = {TsText(i.account, sizeof i.account), "", std::to_string(i.nTradeType),
                                  std::to_string(i.nOrderKind), std::to_string(sideCode), code,
                                  std::to_string(lots && lot > 0 ? i.nQuantity / lot : i.nQuantity),
                                  std::to_string(i.nPriceType), i.nPriceType == 4 ? std::string() : PriceText(i.dPrice),
                                  "", TsText(i.clientId, sizeof i.clientId), "", "", std::string(1, tif)};
    for (const std::string& v : values) params[n].Add(v.c_str());
    list.Add(&params[n]);
  }
  CSignatureRec sig;
  sig.fields[0] = TsText(rows[sent.empty() ? 0 : sent[0]].signature, sizeof rows[0].signature).c_str();
  CString doc;
  CResultBlocks blocks;
  const int rc = sent.empty() ? 1 : m_dll->Request(2, 10, &accounts, &sig, &list, &list, &doc, &blocks);
  sig.fields[0].Empty();
  // Here the whole post failed: the caller gets this one answer, and no records are added.
  if (rc != 1) return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
  for (size_t n = 0; n < sent.size(); ++n) {
    const size_t k = sent[n];
    QUILLP_QUERYORDER_RECORD& rec = answered[k];
    // Reply records are matched to the posted rows by position. If the reply is shorter, the
    // missing ones become null and count as refused.
    const COrderRec* r = INT_PTR(n) < blocks.m_records.GetSize()
                             ? dynamic_cast<const COrderRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(INT_PTR(n))))
                             : nullptr;
    if (r) {
      // The request's quantity in shares, the reply's in the row's units.
      ToProxyOrder(*r, rec);
      const sim::Symbol* sym = SymbolOfCode(r->StockID.GetString());
      const int unit = rec.nTradeType == 1 || !sym ? 1 : sym->lotSize;
      // Overwrites what ToProxyOrder set, since it does not scale. The cancelled count has to mix
      // the units with care: 3000 shares asked and a current 3 at a lot size of 1000 give 3000 - 3
      // * 1000 = 0.
      rec.nMatched = atoi(r->Qmatched) * unit;
      rec.nRemaining = atoi(r->Qunmatched) * unit;
      rec.nCancelled = rec.nQuantity - atoi(r->Qcurrent) * unit;
    }
    snprintf(rec.symbol, sizeof rec.symbol, "%s", TsText(rows[k].symbol, sizeof rows[k].symbol).c_str());
    // A row fails when it has no record, when an error code is set, or when its Code is neither
    // empty nor "0". The error code and its message are preferred, and Code with its text is used
    // otherwise.
    if (!r || !r->ErrCode.IsEmpty() || (r->Code != "" && r->Code != "0")) {
      answers[k] = r && !r->ErrCode.IsEmpty() ? Refused(r->ErrCode.GetString(), r->ErrMsg.GetString())
                                              : Refused(r ? r->Code.GetString() : "", r ? r->CodeMsg.GetString() : "");
      rec.nCode = answers[k].code;
    }
  }
  out.insert(out.end(), answered.begin(), answered.end());
  return answers[0];
}

// Places a securities order that waits for a touch price. The reply names the waiting order by its
// id alone, so the record handed back is read from the broker through HeldOrderAnswer.
QuillAnswer TsWendCarrier::TouchOrder(const std::string& s, const QUILLP_ORDER_INFO& i, QUILLP_QUERYORDER_RECORD& o) {
  const std::string account = TsText(i.account, sizeof i.account), symbol = TsText(i.symbol, sizeof i.symbol);
  std::string userId;
  if (!SessionUser(s, account, userId)) {  // not this login's: the direct carrier refuses it
    std::vector<QUILLP_QUERYORDER_RECORD> one;
    const QuillAnswer a = static_cast<IQuillCarrier&>(*m_direct).NewOrders(s, {i}, one);
    if (!one.empty()) o = one[0];
    return a;
  }
  const std::string code = symbol.substr(0, symbol.find('.'));
  const int lot = m_units ? m_units->GetTradeUnit("TW", code.c_str()) : 0;
  CAccountRec rec;
  LoginAccount(account, userId, rec);
  CPtrArray accounts;
  accounts.Add(&rec);
  CSignatureRec sig;
  sig.fields[0] = TsText(i.signature, sizeof i.signature).c_str();
  const int sideCode = (i.nOrderKind == 1 ? 2 : i.nOrderKind == 2 ? 4 : 0) + (i.cSide == 'S' ? 2 : 1);
  // The same unit rule as for an ordinary order: types 0 and 2 in lots, the rest in shares, and
  // the plain quantity when the lot size is not known.
  const bool lots = i.nTradeType == 0 || i.nTradeType == 2;
  // From today to the end of the day (dates empty); reach type 1 at or above
  // the compare price, 2 at or below it.
  const std::string values[] = {"", "", std::to_string(i.nTradeType), std::to_string(i.nOrderKind),
                                std::to_string(sideCode), code,
                                std::to_string(lots && lot > 0 ? i.nQuantity / lot : i.nQuantity),
                                std::to_string(i.nPriceType), i.nPriceType == 4 ? std::string() : PriceText(i.dPrice),
                                TsText(i.clientId, sizeof i.clientId), "", "", "", i.cTouchWay == '>' ? "1" : "2",
                                PriceText(i.dTouchPrice)};
  CParamRow row;
  for (const std::string& v : values) row.Add(v.c_str());
  CPtrArray rows;
  rows.Add(&row);
  CString doc;
  CResultBlocks blocks;
  const int rc = m_dll->Request(2, 27, &accounts, &sig, &rows, &rows, &doc, &blocks);
  sig.fields[0].Empty();
  o = QUILLP_QUERYORDER_RECORD{};
  snprintf(o.account, sizeof o.account, "%s", account.c_str());
  snprintf(o.symbol, sizeof o.symbol, "%s", symbol.c_str());
  const CCondOrderRec* r =
      blocks.m_records.GetSize() ? dynamic_cast<const CCondOrderRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)))
                                 : nullptr;
  return HeldOrderAnswer(rc, blocks, r ? &r->IOID : nullptr, o);
}

QuillAnswer TsWendCarrier::HeldOrderAnswer(int rc, CResultBlocks& blocks, const CString* ioid, QUILLP_QUERYORDER_RECORD& o) {
  // Tries three outcomes in turn: the post failed; the reply has no id, or one the broker does not
  // know, which gives 8200; or the order exists and its record is made from the broker's data. The
  // record's nCode is set in the two refusals and left alone otherwise.
  sim::BrokerOrder order;
  QuillAnswer a;
  if (rc != 1)
    a = Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
  else if (!ioid || ioid->IsEmpty() || !m_direct->GetBroker()->FindOrder(ioid->GetString(), order))
    a = Refused("8200", "no conditional order in the reply");
  else
    m_direct->ToRecord(order, o);
  if (a.code) o.nCode = a.code;
  return a;
}

QuillAnswer TsWendCarrier::CASignCheck(const std::string& s, const QUILLP_CASIGNCHECK& i) {
  if (!RowOn("CASignCheck", 1) || !ServesService(s)) return Wrapped("CASignCheck").CASignCheck(s, i);
  // The signer must be logged in: without its session the direct carrier tells why.
  const std::string signer = TsText(i.signer, sizeof i.signer);
  bool known = false;
  for (sim::BrokerSession& o : m_direct->GetLogins().Sessions()) {
    // User ids are compared without regard to case. Once a signer is found the test is skipped,
    // but the loop runs on so that the other sessions' secrets are wiped.
    known = known || (o.service == s && strcasecmp(o.userId.c_str(), signer.c_str()) == 0);
    Wipe(o.seed);
    Wipe(o.keyMaterial);
    Wipe(o.checkKey);
    Wipe(o.loginText);
  }
  if (!known) return static_cast<IQuillCarrier&>(*m_direct).CASignCheck(s, i);
  // The page sends ca0-ca3 only: the signed text, the signature and the signer.
  CSignatureRec sig;
  // The places are fixed: 0 the signature, 1 the signer and 3 the signed text. Field 1 is used
  // again below as the user id of the post.
  sig.fields[3] = TsText(i.signString, sizeof i.signString).c_str();
  sig.fields[0] = TsText(i.signature, sizeof i.signature).c_str();
  sig.fields[1] = TsText(i.signer, sizeof i.signer).c_str();
  // The signer's session enciphers the post.
  CAccountRec rec;
  // The user id is enough here: the check concerns no account, so the account fields stay empty.
  rec.fields[4] = sig.fields[1];
  CPtrArray accounts;
  accounts.Add(&rec);
  CString doc;
  CResultBlocks blocks;
  const int rc = m_dll->Request(1, 8, &accounts, &sig, nullptr, nullptr, &doc, &blocks);
  sig.fields[0].Empty();
  if (rc != 1) return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
  return QuillAnswer{};
}

// ---- the further queries --------------------------------------------------

// The further queries: today's order details and the past days' orders and
// fills over tsWend; the rest, and a past day's order by its number, through
// the wrapped carrier.
class TsWendCarrier::FurtherQueries : public IQuillQueries {
 public:
  // The reference cannot outlive its carrier, because the carrier owns this object through
  // m_queries.
  explicit FurtherQueries(TsWendCarrier& c) : m_c(c) {}
  QuillAnswer OrderDetail(const std::string& s, const std::string& number,
                          std::vector<QUILLP_QUERYORDERDETAIL_RECORD>& out) override {
    if (RowOn("QueryOrderDetails") && m_c.ServesService(s)) {
      // Tells an order that is not in today's list apart from a refusal. Both not found and code 0
      // means that the wrapped carrier is asked next; a refusal is returned as it is.
      bool found = false;
      const QuillAnswer a = m_c.TodaysOrderDetail(s, number, out, found);
      if (found || a.code != 0) return a;
    }
    return Direct("QueryOrderDetails").OrderDetail(s, number, out);
  }
  QuillAnswer TFXOrderDetail(const std::string& s, const std::string& number,
                             std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) override {
    if (RowOn("QueryTFXOrderDetails", 4) && m_c.ServesFutures(s)) {
      bool found = false;
      const QuillAnswer a = m_c.FutureOrderDetail(s, number, out, found);
      if (found || a.code != 0) return a;
    }
    return Direct("QueryTFXOrderDetails").TFXOrderDetail(s, number, out);
  }
  QuillAnswer HisOrderDetail(const std::string& s, const QUILLP_QUERYHISORDER_INFO& q,
                             std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD>& out) override {
    if (RowOn("QueryHisOrderDetails") && m_c.ServesService(s)) {
      // Set when the login has no fitting account. The query then goes on to the wrapped carrier,
      // while an answer without matching rows is returned as it stands.
      bool none = false;
      const QuillAnswer a = m_c.PastOrderDetails(s, q, out, none);
      if (!none) return a;
    }
    return Direct("QueryHisOrderDetails").HisOrderDetail(s, q, out);  // it refuses when not logged in
  }
  QuillAnswer TFXHisOrderDetail(const std::string& s, const QUILLP_QUERYHISORDER_INFO& q,
                                std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) override {
    if (RowOn("QueryTFXHisOrderDetails", 4) && m_c.ServesFutures(s)) {
      bool none = false;
      const QuillAnswer a = m_c.FuturePastOrderDetails(s, q, out, none);
      if (!none) return a;
    }
    return Direct("QueryTFXHisOrderDetails").TFXHisOrderDetail(s, q, out);  // it refuses when not logged in
  }
  QuillAnswer HisMatches(const std::string& s, const QUILLP_QUERYHISORDER_INFO& q,
                         std::vector<QUILLP_QUERYMATCH_RECORD>& out) override {
    if (RowOn("QueryHisMatches") && m_c.ServesService(s)) {
      bool none = false;
      const QuillAnswer a = m_c.PastMatches(s, q, out, none);
      if (!none) return a;
    }
    return Direct("QueryHisMatches").HisMatches(s, q, out);
  }
  QuillAnswer TFXHisMatches(const std::string& s, const QUILLP_QUERYHISORDER_INFO& q,
                            std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out) override {
    if (RowOn("QueryTFXHisMatches", 4) && m_c.ServesFutures(s)) {
      bool none = false;
      const QuillAnswer a = m_c.FuturePastMatches(s, q, out, none);
      if (!none) return a;
    }
    return Direct("QueryTFXHisMatches").TFXHisMatches(s, q, out);
  }
  QuillAnswer OrderMatch(const std::string& s, const std::string& account, int id, const std::string& number,
                         std::vector<QUILLP_QUERYORDER_RECORD>& orders,
                         std::vector<QUILLP_QUERYMATCH_RECORD>& matches) override {
    return Direct("Queries").OrderMatch(s, account, id, number, orders, matches);
  }
  QuillAnswer TFXOrderMatch(const std::string& s, const std::string& account, int id, const std::string& number,
                            std::vector<QUILLP_TFX_QUERYORDER_RECORD>& orders,
                            std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& matches) override {
    return Direct("Queries").TFXOrderMatch(s, account, id, number, orders, matches);
  }
  QuillAnswer Mix(const std::string& s, const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& params, std::string& text) override {
    // These two page names are the ones sent over tsWend; other names go to the wrapped carrier
    // even with the row switched on.
    if ((name == "ePwdChangAlert" || name == "eCheckCAPwd") && m_c.RowOn("MIXQueryData", 6))
      return m_c.GenericPage(s, name, params, text);
    return Direct("Queries").Mix(s, name, params, text);
  }
  QuillAnswer Book(const std::string& s, const QUILLP_BOOK_INFO& q, std::vector<QuillBookRow>& out) override {
    // The page must be switched on for this class and command, and the service must trade the
    // class's market: 4 futures, 5 overseas, any other class the securities test.
    if (!BookPageOn(q.nClass, q.nCommand) ||
        !(q.nClass == 4 ? m_c.ServesFutures(s) : q.nClass == 5 ? m_c.ServesOverseas(s) : m_c.ServesService(s)))
      return Direct("QueryBook").Book(s, q, out);
    return m_c.Book(s, q, out);
  }

 private:
  IQuillQueries& Direct(const char* request) { return *m_c.Wrapped(request).Queries(); }
  TsWendCarrier& m_c;
};

IQuillQueries* TsWendCarrier::Queries() {
  // Made on first use and kept for the carrier's life, so the pointer returned stays valid.
  // Wrapped takes this same lock, which is not recursive, so the object's constructor must not
  // call it.
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_queries) m_queries = std::make_unique<FurtherQueries>(*this);
  return m_queries.get();
}

// Looks through today's orders of all the login's accounts for the number and takes the first
// match. Not logged in gives code 0 with found false, which OrderDetail reads as a reason to ask
// the wrapped carrier.
QuillAnswer TsWendCarrier::TodaysOrderDetail(const std::string& s, const std::string& number,
                                             std::vector<QUILLP_QUERYORDERDETAIL_RECORD>& out, bool& found) {
  found = false;
  CParamRow row;
  for (const char* v : {"", "", "", "", "0"}) row.Add(v);
  std::vector<QUILLP_QUERYORDERDETAIL_RECORD> rows;
  bool none = false;
  const QuillAnswer a = AskPerUser(s, "", 3, &row, false,
                                   [&](const CResultBlocks& blocks, const std::string&, const std::string&) {
                                     for (const COrderRec* r : OrdersOf(blocks))
                                       if (!found && r->OrderNo == number.c_str()) {
                                         DetailRows(*r, rows);
                                         found = true;
                                       }
                                   },
                                   none);
  if (none) return QuillAnswer{};  // not logged in: the wrapped carrier tells why
  // The rows are collected aside and added only for a found order, so the caller's list is
  // untouched when the query goes on elsewhere.
  if (found) out.insert(out.end(), rows.begin(), rows.end());
  return a;
}

// The order's row (kind 0) then one a fill of its history (kind 1), in shares.
void TsWendCarrier::DetailRows(const COrderRec& r, std::vector<QUILLP_QUERYORDERDETAIL_RECORD>& rows) const {
  const sim::Symbol* sym = SymbolOfCode(r.StockID.GetString());
  const long long unit = atoi(r.TT) == 1 || !sym ? 1 : sym->lotSize;
  const int state = atoi(r.State);
  // The order's own data is repeated on each row; price, quantity, time and kind are what differ.
  // The matched, cancelled and remaining counts are the order's totals, on the fill rows too.
  auto add = [&](double price, long long quantity, const CString& date, const CString& time, int kind) {
    QUILLP_QUERYORDERDETAIL_RECORD d{};
    d.nDate = atoi(r.TDate);
    d.nTradeType = atoi(r.TT);
    snprintf(d.symbol, sizeof d.symbol, "%s", sym ? sym->id.c_str() : r.StockID.GetString());
    d.nSide = atoi(r.BS) % 2 == 1 ? 1 : 2;
    d.nOrderType = atoi(r.OT);
    d.nPriceType = atoi(r.PriceType);
    d.dPrice = price;
    d.nVolume = d.nVolume2 = static_cast<int>(quantity);
    snprintf(d.number, sizeof d.number, "%s", r.OrderNo.GetString());
    d.nMatched = static_cast<int>(atoll(r.Qmatched) * unit);
    d.nCancelled = static_cast<int>(atoll(r.Qremain) * unit);  // the reply's QCancel
    d.nRemaining = static_cast<int>(atoll(r.Qunmatched) * unit);
    d.nRowDate = d.nRowDate2 = atoi(date);
    d.nRowTime = d.nRowTime2 = atoi(time);
    d.nAccepted = state != 94 && state != 95 ? 1 : 0;  // not refused by the broker or the exchange
    snprintf(d.message, sizeof d.message, "%s", r.StateMsg.GetString());
    snprintf(d.errorText, sizeof d.errorText, "%s", r.CodeMsg.GetString());
    // The field stays empty for code 0, so a text in it means an error.
    if (atoi(r.Code)) snprintf(d.errorCode, sizeof d.errorCode, "%s", r.Code.GetString());
    snprintf(d.orderId, sizeof d.orderId, "%s", r.OID.GetString());
    snprintf(d.account, sizeof d.account, "%s", r.Account.GetString());
    d.nUpdateDate = atoi(r.UpdateDate);
    d.nUpdateTime = atoi(r.UpdateTime);
    d.nRowKind = kind;
    d.nStatus = kind == 0 ? 1 : 2;
    rows.push_back(d);
  };
  add(atof(r.Price), atoll(r.Qoriginal) * unit, r.CreateDate, r.CreateTime, 0);
  // An order may come without a history, so the pointer is tested in the loop's condition. For 5
  // lots of 1000 filled by 2 and then 1, the rows have volumes 5000, 2000 and 1000, and each shows
  // 3000 matched.
  for (INT_PTR i = 0; r.Details && i < r.Details->GetSize(); ++i) {
    const auto* d = dynamic_cast<const COrderDetailRec*>(static_cast<CQueryRowKey*>(r.Details->GetAt(i)));
    if (d && d->Action == "9") add(atof(d->Price), atoll(d->Qmatched) * unit, d->CreateDate, d->CreateTime, 1);
  }
}

// ---- the past days ---------------------------------------------------------

namespace {

// The history pages' dates: from and to, empty open-ended.
void PastDays(const QUILLP_QUERYHISORDER_INFO& q, CParamRow& row) {
  // A date of 0 or below becomes an empty text. Both places are filled in either case, because the
  // page reads them by position.
  for (int date : {q.nStartDate, q.nEndDate}) row.Add(date > 0 ? std::to_string(date).c_str() : "");
}

// The broker refused the order (the state's message of a refusal).
bool RefusedMessage(const std::string& message) {
  // The past-days rows are judged by their state text, so this relies on the page using the very
  // names OrderStateName gives; a text that differs counts as accepted.
  return message == sim::OrderStateName(sim::OrderState::RejectedBroker) ||
         message == sim::OrderStateName(sim::OrderState::RejectedExchange);
}

long long Number(const std::string& v) { return atoll(v.c_str()); }

// A past-days page lists newest first; the broker's entry order is that of a numbered column.
std::vector<DocRecord> RecordsInEntryOrder(const std::string& doc, int nColumn) {
  std::vector<DocRecord> records = DocRecords(doc);
  // Compares the column as numbers and keeps the page's order for equal values; as text, 10 would
  // come before 9.
  std::stable_sort(records.begin(), records.end(), [nColumn](const DocRecord& a, const DocRecord& b) {
    return Number(a[nColumn]) < Number(b[nColumn]);
  });
  return records;
}

// What a past-days look-up asks for: its dates as the page's row, and the
// symbol, number and order id (empty: any) a row must have.
struct PastAsk {
  CParamRow row;
  std::string symbol, number, id;
  explicit PastAsk(const QUILLP_QUERYHISORDER_INFO& q)
      : symbol(TsText(q.symbol, sizeof q.symbol)),
        number(TsText(q.number, sizeof q.number)),
        id(TsText(q.orderId, sizeof q.orderId)) {
    PastDays(q, row);
  }
  // The page's columns of a row's entry order, symbol code, number and order id.
  struct Columns {
    int entry, symbol, number, id;
  };
  // A result document's rows asked for, each handed in the broker's entry
  // order with its symbol (null: a code the market lacks) and symbol id.
  template <class SymbolOf, class Each>
  auto Rows(Columns c, SymbolOf symbolOf, Each each) const {
    // The returned callback keeps a pointer to this object, so the PastAsk must live until the
    // query is finished. The callers hold it as a local across AskPerUser, which runs the callback
    // before it returns.
    return [this, c, symbolOf, each](const CResultBlocks&, const std::string&, const std::string& doc) {
      for (const DocRecord& r : RecordsInEntryOrder(doc, c.entry)) {
        const sim::Symbol* sym = symbolOf(r[c.symbol]);
        const std::string symbolId = sym ? sym->id : r[c.symbol];
        // An empty wish matches everything. The symbol is compared by its full id, or by the bare
        // code when the market lacks it; number and order id must match the text exactly.
        if ((!symbol.empty() && symbolId != symbol) || (!number.empty() && r[c.number] != number) ||
            (!id.empty() && r[c.id] != id))
          continue;
        each(r, sym, symbolId);
      }
    };
  }
};

}  // namespace

QuillAnswer TsWendCarrier::PastOrderDetails(const std::string& s, const QUILLP_QUERYHISORDER_INFO& q,
                                            std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD>& out, bool& none) {
  // Turns each past order into a row for the order itself and one for each fill. The counts are
  // worked out once for the order and repeated on its rows.
  const PastAsk ask(q);
  const auto symbolOf = [this](const std::string& code) { return SymbolOfCode(code); };
  const auto take = [&](const DocRecord& r, const sim::Symbol* sym, const std::string& symbolId) {
    // Quantities come in the row's units: lots but for odd lots (trade type 1).
    const long long unit = atoi(r[5].c_str()) == 1 || !sym ? 1 : sym->lotSize;
    const long long quantity = Number(r[9]) * unit, matched = Number(r[14]) * unit;
    // Past days' orders are final (what was open expired with its day).
    const long long remaining = r[20] == "1" ? 0 : quantity - matched;
    auto add = [&](double price, long long volume, const std::string& date, const std::string& time, int kind) {
      QUILLP_QUERYHISORDERDETAIL_RECORD d{};
      snprintf(d.orderId, sizeof d.orderId, "%s", r[0].c_str());
      snprintf(d.account, sizeof d.account, "%s", r[1].c_str());
      d.nDate = atoi(r[2].c_str());
      d.nTradeType = atoi(r[5].c_str());
      d.nOrderType = atoi(r[6].c_str());
      d.nSide = atoi(r[7].c_str()) % 2 == 1 ? 1 : 2;
      snprintf(d.symbol, sizeof d.symbol, "%s", symbolId.c_str());
      d.nPriceType = atoi(r[11].c_str());
      snprintf(d.number, sizeof d.number, "%s", r[12].c_str());
      d.dPrice = price;
      d.nVolume = d.nVolume2 = static_cast<int>(volume);
      d.nMatched = static_cast<int>(matched);
      d.nRemaining = static_cast<int>(remaining);
      // Whatever was neither filled nor is still open counts as cancelled: 5000 shares with 2000
      // matched on a final order leave 0 remaining and 3000 cancelled.
      d.nCancelled = static_cast<int>(quantity - matched - remaining);
      d.nRowDate = d.nRowDate2 = atoi(date.c_str());
      d.nRowTime = d.nRowTime2 = atoi(time.c_str());
      d.nRowKind = kind;
      snprintf(d.message, sizeof d.message, "%s", r[21].c_str());
      d.nAccepted = RefusedMessage(r[21]) ? 0 : 1;
      snprintf(d.errorText, sizeof d.errorText, "%s", r[19].c_str());
      if (atoi(r[18].c_str())) snprintf(d.errorCode, sizeof d.errorCode, "%s", r[18].c_str());
      out.push_back(d);
    };
    add(atof(r[10].c_str()), quantity, r[3], r[4], 0);
    // The fills of its history (action 9), in their order.
    for (const std::map<int, std::string>& detail : r.details) {
      // Looks the number up without adding it and gives an empty text when the detail lacks it,
      // which the conversions below read as 0.
      auto f = [&detail](int n) {
        const auto at = detail.find(n);
        return at == detail.end() ? std::string() : at->second;
      };
      if (f(0) == "9") add(atof(f(5).c_str()), Number(f(6)) * unit, f(1), f(2), 1);
    }
  };
  // Column 0 serves twice, as the entry order and as the order id to filter by; 8 is the symbol's
  // code and 12 the order number.
  return AskPerUser(s, "", 32, &ask.row, true, ask.Rows({0, 8, 12, 0}, symbolOf, take), none);
}

QuillAnswer TsWendCarrier::PastMatches(const std::string& s, const QUILLP_QUERYHISORDER_INFO& q,
                                       std::vector<QUILLP_QUERYMATCH_RECORD>& out, bool& none) {
  // Reads past fills in the order of their fill number. This page puts its values in other columns
  // than the order page, hence the different column set at the end.
  const PastAsk ask(q);
  const auto symbolOf = [this](const std::string& code) { return SymbolOfCode(code); };
  const auto take = [&](const DocRecord& r, const sim::Symbol* sym, const std::string& symbolId) {
    QUILLP_QUERYMATCH_RECORD m{};
    m.nFillNo = atoi(r[11].c_str());
    snprintf(m.account, sizeof m.account, "%s", r[14].c_str());
    snprintf(m.number, sizeof m.number, "%s", r[13].c_str());
    snprintf(m.symbol, sizeof m.symbol, "%s", symbolId.c_str());
    m.nSide = atoi(r[3].c_str()) % 2 == 1 ? 1 : 2;
    m.nOrderKind = KindOfSideCode(atoi(r[3].c_str()));
    m.dPrice = atof(r[5].c_str());
    // Odd-lot fills (trade type 1) come in shares, the others in lots.
    m.nQuantity = static_cast<int>(Number(r[6]) * (r[1] == "1" || !sym ? 1 : sym->lotSize));
    m.llTime = BrokerSeconds(r[0].c_str(), r[8].c_str());
    // The page's amount is of the lots: the shares' is the record's.
    m.dAmount = m.dPrice * m.nQuantity;
    // The page carries no fee and no tax: they stay 0.
    out.push_back(m);
  };
  return AskPerUser(s, "", 9, &ask.row, true, ask.Rows({11, 2, 13, 12}, symbolOf, take), none);
}

namespace {
// Odd codes are buys (1) and even ones sells (2). An empty code reads as 0 and would come out as a
// sell, so a caller with an optional leg must test for its absence first.
int SideOfCode(const std::string& code) { return atoi(code.c_str()) % 2 == 1 ? 1 : 2; }
}  // namespace

// efQueryHisOrder's detail form: F0 date, F2/F3 code and name, F4 side, F5
// price type, F6 price, F7 quantity, F8 offset, F9 time in force, F10-F12
// leg 2, F13 number, F14 matched, F17/F18 entry, F19 final, F20 state text,
// F22/F23 the refusal, F24 order id; its fills detail rows of action 4.
QuillAnswer TsWendCarrier::FuturePastOrderDetails(const std::string& s, const QUILLP_QUERYHISORDER_INFO& q,
                                                  std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out, bool& none) {
  const PastAsk ask(q);
  const auto symbolOf = [this](const std::string& code) { return FutureOfCode(code); };
  // Shared by the two callbacks below through their reference captures: the outer one sets it for
  // each reply before the rows are read.
  std::string account;
  const auto take = [&](const DocRecord& r, const sim::Symbol*, const std::string&) {
    FutureListedOrder o;
    o.account = account;
    o.date = atoi(r[0].c_str());
    o.code = r[2];
    o.name = r[3];
    o.side = SideOfCode(r[4]);
    // The page's "1" becomes price type 4, the type whose orders are sent without a price
    // elsewhere; other values become 0.
    o.priceType = r[5] == "1" ? 4 : 0;
    o.price = atof(r[6].c_str());
    o.quantity = atoi(r[7].c_str());
    o.offset = atoi(r[8].c_str());
    o.tif = r[9] == "1" ? 'F' : r[9] == "2" ? 'I' : 'R';
    o.code2 = r[10];
    o.name2 = r[11];
    // A single-leg order has no second code and gets side 0, which is neither buy nor sell.
    o.side2 = r[10].empty() ? 0 : SideOfCode(r[12]);
    o.number = r[13];
    o.matched = atoi(r[14].c_str());
    o.createDate = atoi(r[17].c_str());
    o.createTime = atoi(r[18].c_str());
    // Past days' orders are final (what was open expired with its day).
    o.remaining = r[19] == "1" ? 0 : o.quantity - o.matched;
    // Example: 5 contracts with 2 matched on a final order give remaining 0 and cancelled 3. The
    // quantities are contracts, so no lot size is applied.
    o.cancelled = o.quantity - o.matched - o.remaining;
    o.stateMsg = r[20];
    o.accepted = !RefusedMessage(r[20]);
    if (atoi(r[22].c_str())) o.errorCode = r[22];
    o.errorText = r[23];
    o.orderId = r[24];
    for (const std::map<int, std::string>& detail : r.details) {
      auto f = [&detail](int n) {
        const auto at = detail.find(n);
        return at == detail.end() ? std::string() : at->second;
      };
      if (f(0) == "4") o.fills.push_back({atof(f(5).c_str()), atoi(f(6).c_str()), atoi(f(1).c_str()), atoi(f(2).c_str())});
    }
    FutureDetailRows(o, out);
  };
  const auto rows = ask.Rows({24, 2, 13, 24}, symbolOf, take);
  return AskPerUser(
      s, "", 36, &ask.row, true,
      [&](const CResultBlocks& blocks, const std::string& a, const std::string& doc) {
        account = a;  // the page names no account: the one asked
        rows(blocks, a, doc);
      },
      none, 4);
}

// efHisMatch: F0 date, F2 code, F4 side, F5 price, F6 contracts, F12 number,
// F13 time, F14 fee, F15 tax, F17 fill id, F20 offset, F21 account.
QuillAnswer TsWendCarrier::FuturePastMatches(const std::string& s, const QUILLP_QUERYHISORDER_INFO& q,
                                             std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out, bool& none) {
  // A query by order id takes two steps, since the fills do not carry that id: the past orders
  // give the order's number, and the fills are then asked by number. The other wishes, such as
  // dates and symbol, stay in the copy.
  QUILLP_QUERYHISORDER_INFO byNumber = q;
  if (q.orderId[0]) {
    // The page names no order id: the order's number from the past orders' page.
    std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD> orders;
    const QuillAnswer a = FuturePastOrderDetails(s, q, orders, none);
    // Without the order there is nothing to look for: the first query's answer is returned, which
    // for an unknown id means code 0 and no fills.
    if (none || a.code != 0 || orders.empty()) return a;
    snprintf(byNumber.number, sizeof byNumber.number, "%s", orders[0].number);
    // Has to be cleared: the column given below as the id is the fill's own, so an order id left
    // here would be compared with fill ids.
    byNumber.orderId[0] = 0;
  }
  const PastAsk ask(byNumber);
  const auto symbolOf = [this](const std::string& code) { return FutureOfCode(code); };
  // The amount needs the contract's multiplier: a price of 18000 for 2 contracts at 200 is 7 200
  // 000. For a code the market lacks, or a multiplier below 1, the factor is 1.
  const auto take = [&](const DocRecord& r, const sim::Symbol* sym, const std::string& symbolId) {
    QUILLP_TFX_QUERYMATCH_RECORD t{};
    QUILLP_QUERYMATCH_RECORD& m = t.match;
    m.nFillNo = atoi(r[17].c_str());
    snprintf(m.account, sizeof m.account, "%s", r[21].c_str());
    snprintf(m.number, sizeof m.number, "%s", r[12].c_str());
    snprintf(m.symbol, sizeof m.symbol, "%s", symbolId.c_str());
    m.nSide = SideOfCode(r[4]);
    m.dPrice = atof(r[5].c_str());
    m.nQuantity = atoi(r[6].c_str());
    m.llTime = BrokerSeconds(r[0].c_str(), r[13].c_str());
    // The page's contracts at the contract's multiplier.
    m.dAmount = m.dPrice * m.nQuantity * (sym ? std::max(sym->multiplier, 1) : 1);
    m.dFee = atof(r[14].c_str());
    m.dTax = atof(r[15].c_str());
    t.nOffset = atoi(r[20].c_str());
    out.push_back(t);
  };
  // Column 17, the fill id, sets the order of the rows. The last argument is the class, which
  // limits the query to futures and options accounts.
  return AskPerUser(s, "", 6, &ask.row, true, ask.Rows({17, 2, 12, 17}, symbolOf, take), none, 4);
}

}  // namespace quill
