#pragma once
// The web-service carrier: the trading-service object of tsWend, loaded by
// name, in front of the direct carrier it wraps. Starting it starts the
// broker's web service on a loopback HTTPS port (the certificate of the
// broker's Certs folder, the shared secrets beside tsWend); tsWend's Init
// names that port for every server.
//
// Logins, logouts, password changes, certificates, trade dates, the event
// sink and the step go through the wrapped carrier (the proxy's own login
// channel and the broker's one event stream), and so does every request
// whose row of the carrier table is not switched on yet (logged once per
// request kind). After each login the session's user and account lists,
// seed, check key and login text are handed to tsWend, and its trade units
// come from the market's lot sizes.
//
// Threads: requests come from the proxy's request threads, an off-thread
// query beside the main thread's order; Tick from the main thread. Ending the carrier stops the web service and joins it before
// the broker it serves goes.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <sim/BrokerBooks.h>

#include "DirectCarrier.h"
#include "QuillCarrier.h"
#include "QuillCarrierTable.h"
#include "QuillQueryCarrier.h"
#include "TradeSecrets.h"
#include "simweb/WebServer.h"
#include "simweb/WebService.h"
#include "tsWend.h"

namespace quill {

struct TsWendSetup {
  std::string certDir;      // web-server.pem and web-server.key
  std::string secretsPath;  // the shared secrets (beside tsWend)
  // The account pages' bank accounts and notices (Broker.xml); null: each
  // securities account's bank holds its starting cash.
  std::shared_ptr<const sim::BrokerBooks> books;
  // The web service's routine lines (calls served); null: not logged.
  std::function<void(const std::string&)> trace;
};

// A client record of a tsWend result document: its numbered fields and its details'.
struct DocRecord {
  std::map<int, std::string> fields;
  std::vector<std::map<int, std::string>> details;
  std::string operator[](int n) const {
    const auto at = fields.find(n);
    return at == fields.end() ? std::string() : at->second;
  }
};
// Every client record of a result document, in the document's order.
std::vector<DocRecord> DocRecords(const std::string& doc);
// Field n of the first client record of a tsWend result document (empty when absent).
std::string RecordField(const std::string& doc, int n);
// "yyyymmdd" and "hhmmss" of the broker's clock to epoch seconds (0 when not of that form).
long long BrokerSeconds(const CString& date, const CString& time);
// A text of a proxy record's fixed field.
std::string TsText(const char* field, size_t size);
// A refusal of the web service or of tsWend, as the proxy's callers read one (no code: 8000).
QuillAnswer Refused(const std::string& code, const std::string& text);
// A price as the pages send it ("%.10g").
std::string PriceText(double price);

// A futures order as the order pages list it (efQueryAll the day's,
// efQueryHisOrder the past days'), with its fills, in the pages' own fields.
struct FutureListedOrder {
  struct Fill {
    double price = 0;
    int quantity = 0, date = 0, time = 0;
  };
  std::string account, number, orderId, code, name, code2, name2, stateMsg, errorCode, errorText;
  int date = 0, side = 1, side2 = 0, priceType = 0, offset = 0;
  int quantity = 0, matched = 0, cancelled = 0, remaining = 0;
  int createDate = 0, createTime = 0, updateDate = 0, updateTime = 0;
  char tif = 'R';
  double price = 0;
  bool accepted = true;
  std::vector<Fill> fills;
};

class TsWendCarrier : public IQuillCarrier {
 public:
  using LogSink = std::function<void(const std::string&)>;
  // Null (why logged) when the library, its object, its Init or the web service fails.
  static std::unique_ptr<TsWendCarrier> Make(HMODULE library, std::unique_ptr<DirectCarrier> direct,
                                             const TsWendSetup& setup, const LogSink& log);
  ~TsWendCarrier() override;

  // The configuration text Init is given for the web service on port.
  static std::string InitData(int port, const std::string& serviceId);
  // The web service's server set-up: its certificate and key in certDir.
  static simweb::WebServerSetup WebServerFiles(const std::string& certDir);
  DirectCarrier& Direct() { return *m_direct; }
  int WebPort() const { return m_server ? m_server->Port() : 0; }

  std::vector<QuillServiceDesc> Services() override { return m_direct->Services(); }
  bool AnswersRemotely() override { return true; }
  // tsWend posts each request on a connection of its own, the web service
  // serves each on a thread of its own and the broker keeps its state under
  // its lock: an order goes through while a query waits for the service.
  bool TakesConcurrentCalls() override { return true; }
  // The securities service's signed pages on the web service's port.
  std::string WebPagesBase(const std::string& service) override;
  QuillLoginAnswer Login(const std::string& service, const QUILLP_LOGIN_INFO& info) override;
  QuillAnswer Logout(const std::string& service, const QUILLP_LOGOUT_INFO& info) override;
  QuillAnswer ChangePassword(const std::string& service, const QUILLP_CHANGEPWD_INFO& info) override;
  void SetClient(const QuillClient& client) override { m_direct->SetClient(client); }
  void Tick() override;
  void AskStop() override;
  QuillAnswer NewOrder(const std::string&, const QUILLP_ORDER_INFO&, QUILLP_QUERYORDER_RECORD&) override;
  QuillAnswer ChangeOrder(const std::string&, const QUILLP_CHANGE_INFO&, QUILLP_QUERYORDER_RECORD&) override;
  QuillAnswer CancelOrder(const std::string&, const QUILLP_CANCEL_INFO&, QUILLP_QUERYORDER_RECORD&) override;
  QuillAnswer QueryOrders(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_QUERYORDER_RECORD>&) override;
  QuillAnswer QueryTrade(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_QUERYORDER_RECORD>&) override;
  QuillAnswer QueryMatches(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_QUERYMATCH_RECORD>&) override;
  QuillAnswer QueryHoldings(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_HOLDING_RECORD>&) override;
  QuillAnswer QueryMyHoldings(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_HOLDING_RECORD>&) override;
  QuillAnswer QueryTFXOrders(const std::string&, const QUILLP_QUERY_INFO&,
                             std::vector<QUILLP_TFX_QUERYORDER_RECORD>&) override;
  QuillAnswer QueryTFXMatches(const std::string&, const QUILLP_QUERY_INFO&,
                              std::vector<QUILLP_TFX_QUERYMATCH_RECORD>&) override;
  QuillAnswer QueryTFXOI(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_TFX_OI_RECORD>&) override;
  QuillAnswer QueryTFXOI2(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_TFX_OI_RECORD>&) override;
  QuillAnswer QueryTFXMyOI(const std::string&, const QUILLP_QUERY_INFO&, std::vector<QUILLP_TFX_OI_RECORD>&) override;
  QuillAnswer QueryTFXTrade(const std::string&, const QUILLP_QUERY_INFO&,
                            std::vector<QUILLP_TFX_QUERYORDER_RECORD>&) override;
  QuillAnswer QueryHKOrders(const std::string&, const QUILLP_QUERY_INFO&,
                            std::vector<QUILLP_QUERYORDER_RECORD_HK>&) override;
  QuillAnswer QueryHKMatches(const std::string&, const QUILLP_QUERY_INFO&,
                             std::vector<QUILLP_QUERYMATCH_RECORD_HK>&) override;
  QuillAnswer QueryHKHoldings(const std::string&, const QUILLP_QUERY_INFO&,
                              std::vector<QUILLP_HOLDING_RECORD_HK>&) override;
  QuillAnswer QueryHKMyHoldings(const std::string&, const QUILLP_QUERY_INFO&,
                                std::vector<QUILLP_HOLDING_RECORD_HK>&) override;
  QuillAnswer TradeDates(const std::string&, int, long long&, std::vector<QUILLP_TDATE_RECORD>&,
                         std::vector<std::pair<int, QUILLP_ACC_TDATE_RECORD>>&) override;
  void SetSink(Sink sink) override { m_direct->SetSink(std::move(sink)); }
  IQuillQueries* Queries() override;
  HBITMAP LoadLogo(const std::string& service) override;
  QuillAnswer LoginCAKey(const std::string& service, const QUILLP_LOGINCAKEY_INFO& info, std::string& classId,
                         std::string& keyText) override;
  QuillAnswer CASignCheck(const std::string& service, const QUILLP_CASIGNCHECK& info) override;
  QuillAnswer NewOrders(const std::string& service, const std::vector<QUILLP_ORDER_INFO>& rows,
                        std::vector<QUILLP_QUERYORDER_RECORD>& out) override;
  bool OrderSignText(const std::string& service, const QUILLP_ORDER_INFO& info, std::string& out) override;

  // The cross-market pages, under the session of the service's login that
  // sees the first row's account, naming the accounts of the rows it sees.
  QuillAnswer OrderBlocks(const std::string& service, bool cancel, const std::vector<QuillOrderBlock>& blocks,
                          std::vector<QuillBlockAnswer>& out) override;

 private:
  class TradeUnits;
  class FurtherQueries;
  TsWendCarrier(ITSDll* dll, std::unique_ptr<DirectCarrier> direct, LogSink log);
  // The wrapped carrier answers a request kind whose row is not switched on.
  IQuillCarrier& Wrapped(const char* request);
  static bool RowOn(const char* request, int requestClass = 2);
  // Whether tsWend's pages serve the service: they post to one service's
  // address (the securities one); the others' requests go to the wrapped carrier.
  bool ServesService(const std::string& service) const { return service == m_webServiceId; }
  // The account's "branch-account" text of the pages' account records.
  std::string BranchAccount(const std::string& account) const;
  // The pages' account record of an account the login's user id sees.
  void LoginAccount(const std::string& account, const std::string& userId, CAccountRec& rec) const;
  bool SessionUser(const std::string& service, const std::string& account, std::string& userId);
  // The broker's order of that number when the login's session sees its account, and the session's user id.
  bool LoginOrder(const std::string& service, const std::string& number, sim::BrokerOrder& order,
                  std::string& userId);
  bool SessionAccounts(const std::string& service, const std::string& named,
                       std::map<std::string, std::vector<std::string>>& byUser);
  void HandOver(const std::string& sessionId, bool mainLogin);
  // One tsWend request per user id of the login over the accounts it sees
  // (one request per account when perAccount); each request's typed result
  // with its first account and its result document handed to each. none: the
  // login sees no such account (nothing was asked).
  using EachResult = std::function<void(const CResultBlocks&, const std::string& account, const std::string& doc)>;
  QuillAnswer AskPerUser(const std::string& service, const std::string& named, int command, const CParamRow* row,
                         bool perAccount, const EachResult& each, bool& none, int requestClass = 2);
  QuillAnswer AskFutures(const std::string& service, const QUILLP_QUERY_INFO& q, int command, const CParamRow* row,
                         bool perAccount, const EachResult& each, bool& none);
  // The day's orders (efQueryAll), fills (efMatch) and open positions
  // (efPosition) of the futures accounts, in the direct carrier's records
  // and order.
  // command: 3 efQueryAll, 30 efQueryTrade (one account a request, its orders' records).
  QuillAnswer FutureOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                           std::vector<QUILLP_TFX_QUERYORDER_RECORD>& out, int command = 3);
  QuillAnswer FutureMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                            std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out);
  // command: 7 the full form, 26 the short (the worker's, of every account).
  QuillAnswer FuturePositions(const std::string& service, const QUILLP_QUERY_INFO& q,
                              std::vector<QUILLP_TFX_OI_RECORD>& out, int command = 7);
  // A day's futures order by its number with its fills, once efQueryAll lists
  // it for the login; found false when the page does not.
  QuillAnswer FutureOrderDetail(const std::string& service, const std::string& number,
                                std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out, bool& found);
  // Past days' futures orders with their fills (efQueryHisOrder, the detail
  // form) and past days' futures fills (efHisMatch), account by account in
  // the broker's entry order; none: the login sees no futures account.
  QuillAnswer FuturePastOrderDetails(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                     std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out, bool& none);
  QuillAnswer FuturePastMatches(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out, bool& none);
  // The detail rows of a listed order: the order's, then one a fill.
  void FutureDetailRows(const FutureListedOrder& o, std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) const;
  // The futures or options contract of a page's code ("TXF202601").
  const sim::Symbol* FutureOfCode(const std::string& code) const;
  // The proxy's order record of a typed order record (quantities in shares).
  void ToProxyOrder(const COrderRec& r, QUILLP_QUERYORDER_RECORD& o) const;
  void ToQueryOrder(const COrderRec& r, QUILLP_QUERYORDER_RECORD& o) const;
  const sim::Symbol* SymbolOfCode(const std::string& code) const;
  void KeepClock();
  // The day's order of a number with its fills, from the order query page;
  // found false when the login has no such order today.
  QuillAnswer TodaysOrderDetail(const std::string& service, const std::string& number,
                                std::vector<QUILLP_QUERYORDERDETAIL_RECORD>& out, bool& found);
  void DetailRows(const COrderRec& r, std::vector<QUILLP_QUERYORDERDETAIL_RECORD>& rows) const;
  // One touch-price order through the conditional order page (eIOrderSet),
  // its record the broker's order it entered.
  QuillAnswer TouchOrder(const std::string& service, const QUILLP_ORDER_INFO& row, QUILLP_QUERYORDER_RECORD& out);
  // The positions page (command 6 the full form, 18 the short) as one record per holding kind.
  QuillAnswer Holdings(const char* request, int command, const std::string& service, const QUILLP_QUERY_INFO& q,
                       std::vector<QUILLP_HOLDING_RECORD>& out);
  // Past days' orders with their fills (eQueryHisOrder) and past days' fills
  // (eHisMatch), account by account in the broker's entry order; none: the
  // login sees no account (nothing was asked).
  QuillAnswer PastOrderDetails(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                               std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD>& out, bool& none);
  QuillAnswer PastMatches(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                          std::vector<QUILLP_QUERYMATCH_RECORD>& out, bool& none);

  // The futures and options service's orders over tsWend's class 4 pages
  // (TsWendFutures.cpp), under the session that sees the account.
  bool ServesFutures(const std::string& service) const;
  bool ServesOverseas(const std::string& service) const;
  // An order's account record and signature under the session that sees its account; false when none does.
  bool OrderSender(const std::string& service, const QUILLP_ORDER_INFO& info, CAccountRec& rec, CSignatureRec& sig);
  // A Hong Kong order over eHKOrder (class 5): the broker's order of the number it answers.
  QuillAnswer OverseasNewOrder(const std::string& service, const QUILLP_ORDER_INFO& info, QUILLP_QUERYORDER_RECORD& out);
  // The rest of the overseas rows (TsWendOverseas.cpp).
  QuillAnswer OverseasChangeOrder(const std::string& service, const QUILLP_CHANGE_INFO& info,
                                  QUILLP_QUERYORDER_RECORD& out);
  QuillAnswer OverseasCancelOrder(const std::string& service, const QUILLP_CANCEL_INFO& info,
                                  QUILLP_QUERYORDER_RECORD& out);
  QuillAnswer OverseasNewOrders(const std::string& service, const std::vector<QUILLP_ORDER_INFO>& rows,
                                std::vector<QUILLP_QUERYORDER_RECORD>& out);
  QuillAnswer OverseasOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                             std::vector<QUILLP_QUERYORDER_RECORD_HK>& out);
  QuillAnswer OverseasMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                              std::vector<QUILLP_QUERYMATCH_RECORD_HK>& out);
  // command 7 the full form, 25 the short one (every overseas account of the login).
  QuillAnswer OverseasHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                               std::vector<QUILLP_HOLDING_RECORD_HK>& out, int command = 7);
  // A page's answer as the proxy's record: the refusal's code, or the broker's order of the number.
  QuillAnswer OverseasAnswer(const QuillAnswer& a, const std::string& number, QUILLP_QUERYORDER_RECORD& out);
  // okField: the client field of the success flag (its code and text follow);
  // -1: the typed record's own error (the multi-row pages).
  QuillAnswer FutureAnswer(int rc, CResultBlocks& blocks, const std::string& doc, int okField,
                           QUILLP_QUERYORDER_RECORD& o);
  // multi: through the multi-row page (one row a post: each carries its own
  // signature); a touch-price row through the conditional order page.
  QuillAnswer FutureNewOrder(const std::string& service, const QUILLP_ORDER_INFO& info, QUILLP_QUERYORDER_RECORD& out,
                             bool multi = false);
  QuillAnswer FutureChangeOrder(const std::string& service, const QUILLP_CHANGE_INFO& info,
                                QUILLP_QUERYORDER_RECORD& out);
  // A conditional order page's answer: its refusal, or the broker's order of
  // the IOID its typed record names (8200 when it names none).
  QuillAnswer HeldOrderAnswer(int rc, CResultBlocks& blocks, const CString* ioid, QUILLP_QUERYORDER_RECORD& out);
  QuillAnswer FutureCancelOrder(const std::string& service, const QUILLP_CANCEL_INFO& info,
                                QUILLP_QUERYORDER_RECORD& out);
  // An account book page (TsWendBooks.cpp) per account, its result document's
  // summary, records and info rows.
  QuillAnswer Book(const std::string& service, const QUILLP_BOOK_INFO& q, std::vector<QuillBookRow>& out);
  static bool BookPageOn(int requestClass, int command);
  // A name over the generic page under the service's session, its items as
  // the one row ("ePwdChangAlert", "eCheckCAPwd"): text "1" or "0".
  QuillAnswer GenericPage(const std::string& service, const std::string& name,
                          const std::vector<std::pair<std::string, std::string>>& params, std::string& text);
  // One tsWend request of one account and one row (values by field); its
  // result document and typed result in doc and blocks.
  int PostRow(int requestClass, int command, CAccountRec& account, CSignatureRec* signature,
              const std::vector<std::string>& values, const CPtrArray* helpers, CString& doc, CResultBlocks& blocks);
  // The hand-over's user and account lists, of every open session of the owner.
  void HandOverLists(const std::string& owner);

  ITSDll* m_dll;
  std::unique_ptr<DirectCarrier> m_direct;
  LogSink m_log;
  halvane::TradeSecrets m_secrets;
  std::unique_ptr<simweb::WebService> m_service;
  std::unique_ptr<simweb::IWebServer> m_server;
  std::unique_ptr<TradeUnits> m_units;
  std::unique_ptr<FurtherQueries> m_queries;
  std::string m_webServiceId;  // the service whose address tsWend posts to
  std::string m_futuresServiceId;  // the first futures and options service (its orders go over class 4)
  std::string m_overseasServiceId;  // the first overseas service (its orders go over class 5)
  bool m_loginTextSet = false;     // a main login's text was handed to tsWend
  std::mutex m_lock;
  std::set<std::string> m_told;  // request kinds logged as answered by the wrapped carrier
  int m_offset = 0;              // the last SetTimeOffset
  long long m_lastCheckMs = 0;   // the last connection and reset-time check (steady clock)
};

}  // namespace quill
