#pragma once
// The direct carrier: the simulated broker in this process, on the market the
// market-data proxy serves, with its trade logins and sessions.
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QuillCarrier.h"
#include "QuillQueryCarrier.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerCertCheck.h"
#include "sim/BrokerLogin.h"
#include "sim/BrokerServers.h"
#include "sim/Market.h"
#include "sim/Secret.h"

namespace quill {

// A text the program sealed with the key seed of the install image's web
// settings (shared with the broker's side); empty when it does not open.
std::string OpenWithKeySeed(const std::string& cipher);
// A cipher text (or, with bytes, raw cipher bytes) under the seed of a key text.
std::string OpenWithKeyText(const std::string& keyText, const std::string& cipher, bool bytes);

using sim::Wipe;

// A text into a fixed field, cut to fit and ended by a NUL.
template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  const size_t n = s.size() < N - 1 ? s.size() : N - 1;
  std::memcpy(dst, s.data(), n);
  dst[n] = 0;
}

// A service of the broker's file as the proxy describes it.
QuillServiceDesc DescribeService(const sim::BrokerService& s);

// What the direct carrier's logins read besides the broker's setup.
struct DirectLoginFiles {
  sim::BrokerLoginSetup logins;
  std::string accountsPath;  // password changes are written here
  std::string accountsText;  // the trade logins' own hashes
  std::string certDir;       // the certificates' folder
  // The broker's journal ([Trade] BrokerJournal); empty: none. A journal the
  // broker cannot read back is set aside as "<path>.refused" and a new one begun.
  std::string journalPath;
  // Routine lines of the broker's logins (each login taken); empty: the log.
  std::function<void(const std::string&)> trace;
  // Whether the broker runs its file's scripted day ([Trade] BrokerScript):
  // on today's date, unless the journal brought orders of today already.
  bool runScript = false;
};

// Open-interest rows of single contracts with each spread the broker says
// an account holds taken out of its legs' rows into one two-leg row.
void FoldSpreadRows(const sim::Broker& broker, std::vector<QUILLP_TFX_OI_RECORD>& rows);
// The rows of a two-leg query's trade type: 10 the futures spreads, 8 the
// option combinations; any other type keeps every row.
void KeepTwoLegRows(const sim::Universe& universe, int tradeType, std::vector<QUILLP_TFX_OI_RECORD>& rows);

class DirectCarrier : public IQuillCarrier, public IQuillQueries {
 public:
  using LogSink = std::function<void(const std::string&)>;
  DirectCarrier(std::shared_ptr<sim::Market> market, sim::BrokerSetup setup, std::unique_ptr<sim::Accounts> users,
                DirectLoginFiles files, LogSink log);
  ~DirectCarrier() override;

  std::shared_ptr<sim::Broker> GetBroker() const { return m_broker; }
  // Runs f as one of the carrier's calls: the broker's events it brings are
  // told together when it ends (the web service's requests run so).
  void InCall(const std::function<void()>& f);
  sim::BrokerLogins& GetLogins() { return *m_logins; }
  // The proxy's record of a broker order, as this carrier answers it.
  void ToRecord(const sim::BrokerOrder& o, QUILLP_QUERYORDER_RECORD& out) const;
  void ToRecord(const sim::BrokerFill& f, QUILLP_QUERYMATCH_RECORD& out) const;
  // A futures order or fill as its record: a spread's is one record of kind
  // 7 with its second leg (a fill with that leg's fill of the same instant);
  // false for the second leg's own order or fill, which that record carries.
  bool ToTFXRecord(const sim::BrokerOrder& o, QUILLP_TFX_QUERYORDER_RECORD& out) const;
  bool ToTFXRecord(const sim::BrokerFill& f, QUILLP_TFX_QUERYMATCH_RECORD& out) const;

  std::vector<QuillServiceDesc> Services() override;
  QuillLoginAnswer Login(const std::string& service, const QUILLP_LOGIN_INFO& info) override;
  QuillAnswer Logout(const std::string& service, const QUILLP_LOGOUT_INFO& info) override;
  QuillAnswer ChangePassword(const std::string& service, const QUILLP_CHANGEPWD_INFO& info) override;
  void SetClient(const QuillClient& client) override;
  void Tick() override;
  QuillAnswer NewOrder(const std::string& service, const QUILLP_ORDER_INFO& info,
                       QUILLP_QUERYORDER_RECORD& out) override;
  QuillAnswer ChangeOrder(const std::string& service, const QUILLP_CHANGE_INFO& info,
                          QUILLP_QUERYORDER_RECORD& out) override;
  QuillAnswer CancelOrder(const std::string& service, const QUILLP_CANCEL_INFO& info,
                          QUILLP_QUERYORDER_RECORD& out) override;
  QuillAnswer QueryOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                          std::vector<QUILLP_QUERYORDER_RECORD>& out) override;
  QuillAnswer QueryMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                           std::vector<QUILLP_QUERYMATCH_RECORD>& out) override;
  QuillAnswer QueryHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                            std::vector<QUILLP_HOLDING_RECORD>& out) override;
  QuillAnswer QueryTFXOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                             std::vector<QUILLP_TFX_QUERYORDER_RECORD>& out) override;
  QuillAnswer QueryTFXMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                              std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out) override;
  QuillAnswer QueryTFXOI(const std::string& service, const QUILLP_QUERY_INFO& q,
                         std::vector<QUILLP_TFX_OI_RECORD>& out) override;
  QuillAnswer QueryTFXOI2(const std::string& service, const QUILLP_QUERY_INFO& q,
                          std::vector<QUILLP_TFX_OI_RECORD>& out) override;
  QuillAnswer QueryHKOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                            std::vector<QUILLP_QUERYORDER_RECORD_HK>& out) override;
  QuillAnswer QueryHKMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                             std::vector<QUILLP_QUERYMATCH_RECORD_HK>& out) override;
  QuillAnswer QueryHKHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                              std::vector<QUILLP_HOLDING_RECORD_HK>& out) override;
  QuillAnswer TradeDates(const std::string& service, int kind, long long& serverTime,
                         std::vector<QUILLP_TDATE_RECORD>& dates,
                         std::vector<std::pair<int, QUILLP_ACC_TDATE_RECORD>>& accounts) override;
  void SetSink(Sink sink) override;

  // ---- the further queries (DirectCarrierQueries.cpp) ----
  IQuillQueries* Queries() override { return this; }
  QuillAnswer OrderDetail(const std::string& service, const std::string& number,
                          std::vector<QUILLP_QUERYORDERDETAIL_RECORD>& out) override;
  QuillAnswer TFXOrderDetail(const std::string& service, const std::string& number,
                             std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) override;
  QuillAnswer HisOrderDetail(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                             std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD>& out) override;
  QuillAnswer TFXHisOrderDetail(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) override;
  QuillAnswer HisMatches(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                         std::vector<QUILLP_QUERYMATCH_RECORD>& out) override;
  QuillAnswer TFXHisMatches(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                            std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out) override;
  QuillAnswer OrderMatch(const std::string& service, const std::string& account, int id, const std::string& number,
                         std::vector<QUILLP_QUERYORDER_RECORD>& orders,
                         std::vector<QUILLP_QUERYMATCH_RECORD>& matches) override;
  QuillAnswer TFXOrderMatch(const std::string& service, const std::string& account, int id,
                            const std::string& number, std::vector<QUILLP_TFX_QUERYORDER_RECORD>& orders,
                            std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& matches) override;
  QuillAnswer Mix(const std::string& service, const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& params, std::string& text) override;

 private:
  void RunScript(const LogSink& log);
  void OpenJournal(const std::string& path, const LogSink& log);
  // The further queries' own steps (DirectCarrierQueries.cpp): the login's
  // order of a number (why set when there is none or it is another's), and
  // the past days' orders and fills a history record asks, of accounts of a kind.
  bool DetailOrder(const std::string& service, const std::string& number, sim::BrokerOrder& o, QuillAnswer& why);
  // An order of the account by id (> 0) or number, of any day, once the
  // login of the service is seen to own the account; false with why set.
  bool AccountOrder(const std::string& service, const std::string& account, int id, const std::string& number,
                    sim::BrokerOrder& o, QuillAnswer& why);
  bool PastDays(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q, bool futures,
                std::vector<sim::BrokerOrder>& orders, std::vector<sim::BrokerFill>& fills, QuillAnswer& why);
  std::vector<sim::BrokerFill> FillsOfOrder(const sim::BrokerOrder& o) const;
  // An order's detail rows, to row(price, quantity, ms, kind): its own (kind 0),
  // then one a fill of it among fills (kind 1).
  template <class Row>
  void OrderRows(const sim::BrokerOrder& o, const std::vector<sim::BrokerFill>& fills, Row row) const;
  // The detail rows of the login's order of a number today, and the past
  // days' of accounts of a kind: fill(o, price, quantity, ms, kind, record) a row.
  template <class Rec, class Fill>
  QuillAnswer TodaysDetails(const std::string& service, const std::string& number, std::vector<Rec>& out, Fill fill);
  template <class Rec, class Fill>
  QuillAnswer PastDetails(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q, bool futures,
                          std::vector<Rec>& out, Fill fill);

  // Certificates: answered from the broker's certificates.
  QuillAnswer LoginCAKey(const std::string& service, const QUILLP_LOGINCAKEY_INFO& info, std::string& classId,
                         std::string& keyText) override;
  QuillAnswer CASignCheck(const std::string& service, const QUILLP_CASIGNCHECK& info) override;
  bool OrderSignText(const std::string& service, const QUILLP_ORDER_INFO& info, std::string& out) override;
  QuillAnswer NewOrders(const std::string& service, const std::vector<QUILLP_ORDER_INFO>& rows,
                        std::vector<QUILLP_QUERYORDER_RECORD>& out) override;

 private:
  sim::OrderRequest ToRequest(const QUILLP_ORDER_INFO& info) const;
  // The accounts the service's sessions see; false when there is none.
  bool LoggedIn(const std::string& service, std::vector<std::string>& accounts);
  // The session a logout or password change names: a further user id's, else the service's own.
  std::string SessionOf(const std::string& service, int uidFlag, const std::string& userId);
  void OnLoginEvent(const sim::LoginEvent& e);
  // The accounts a query covers: the one named (when the login owns it) or all of the login's.
  bool QueryAccounts(const std::string& service, const char* account, std::vector<std::string>& out,
                     QuillAnswer& why);
  // Whether the login of the service owns the account (an order's check).
  bool Owns(const std::string& service, const std::string& account, QuillAnswer& why);
  // Before a change or cancel: false (why set) when the login of the service
  // does not own the order; else the broker steps. o is the order when known.
  bool TakeOrder(const std::string& service, const std::string& number, sim::BrokerOrder& o, QuillAnswer& why);
  // A query over the service's accounts it names: the broker steps once, then
  // each account's rows (rowsOf) of the asked product, all when none is asked,
  // go to each(account, row).
  // kind: only accounts of that kind (0 all).
  template <class RowsOf, class SymbolOf, class Each>
  QuillAnswer QueryRows(const std::string& service, const QUILLP_QUERY_INFO& q, RowsOf rowsOf, SymbolOf symbolOf,
                        Each each, int kind = 0);
  // The same over the accounts' orders, fills and positions.
  template <class Each>
  QuillAnswer QueryOrderRows(const std::string& service, const QUILLP_QUERY_INFO& q, Each each, int kind = 0);
  template <class Each>
  QuillAnswer QueryFillRows(const std::string& service, const QUILLP_QUERY_INFO& q, Each each, int kind = 0);
  template <class Each>
  QuillAnswer QueryPositionRows(const std::string& service, const QUILLP_QUERY_INFO& q, Each each, int kind = 0);
  void ToRecord(const std::string& account, const sim::Position& p, QUILLP_HOLDING_RECORD& out) const;
  QuillAnswer FromReply(const sim::BrokerReply& r, QUILLP_QUERYORDER_RECORD& out);
  double Price(const std::string& symbol, int32_t scaled) const;
  std::string Currency(const std::string& symbol) const;
  int32_t Scaled(const std::string& symbol, double price) const;
  // Held by each carrier call: when the outermost ends, what it told is flushed.
  class CallScope {
   public:
    explicit CallScope(DirectCarrier& c);
    ~CallScope();

   private:
    DirectCarrier& m_c;
  };
  void OnEvent(const sim::BrokerEvent& e);
  void FlushAll();
  // One instant's events as 1174 records: per account one order (5) or
  // several (4), the new fills (3), the lists to read again (2).
  void Tell(const std::vector<sim::BrokerEvent>& batch);
  // The exchanges' day phases that changed up to an instant (kind 1).
  void TellPhases(int64_t upTo);
  void Emit(int kind, const QUILL_NOTIFY_RECORD& rec);

  std::shared_ptr<sim::Market> m_market;
  std::unique_ptr<sim::Accounts> m_users;
  std::shared_ptr<sim::Broker> m_broker;
  int m_sub = 0;
  std::shared_ptr<sim::BrokerServers> m_servers;  // its message and routing servers, from its first event

  std::unique_ptr<sim::BrokerLogins> m_logins;
  std::unique_ptr<sim::CertOrderCheck> m_certCheck;
  int m_loginSub = 0;

  struct Sessions {
    std::string main;                            // the program's login
    std::map<std::string, std::string> further;  // lower-case user id -> session
  };
  std::mutex m_lock;  // the sessions and the client
  std::map<std::string, Sessions> m_sessions;  // by service
  QuillClient m_client;
  std::mutex m_loginCall;  // one login of the proxy at a time
  std::atomic<std::thread::id> m_loggingIn{};  // its thread: its own status events are not told

  std::mutex m_batchLock;
  std::vector<sim::BrokerEvent> m_batch;  // events of one instant not yet told
  struct PhaseWatch {
    std::string code;
    std::vector<std::string> services;
    int64_t upTo;
    int phase;
    bool started;
  };
  std::mutex m_phaseLock;
  std::vector<PhaseWatch> m_phases;

  std::mutex m_sinkLock;  // held while the sink runs, so SetSink waits for it
  Sink m_sink;
};

}  // namespace quill
