#pragma once
// The direct carrier: the simulated broker in this process, on the market the
// market-data proxy serves, with the users' password check.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "QuillCarrier.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerServers.h"
#include "sim/Market.h"

namespace quill {

// Overwrites a copy of a secret so that it does not outlive its use.
void Wipe(void* p, size_t n);
void Wipe(std::string& s);

// A text into a fixed field, cut to fit and ended by a NUL.
template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  const size_t n = s.size() < N - 1 ? s.size() : N - 1;
  std::memcpy(dst, s.data(), n);
  dst[n] = 0;
}

class DirectCarrier : public IQuillCarrier {
 public:
  DirectCarrier(std::shared_ptr<sim::Market> market, sim::BrokerSetup setup, std::unique_ptr<sim::Accounts> users);
  ~DirectCarrier() override;

  std::shared_ptr<sim::Broker> GetBroker() const { return m_broker; }

  std::vector<QuillServiceDesc> Services() override;
  QuillLoginAnswer Login(const std::string& service, const QUILLP_LOGIN_INFO& info) override;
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
  void SetSink(Sink sink) override;

 private:
  // The login's user of the service, empty when nobody is logged in.
  std::string LoggedIn(const std::string& service);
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
  template <class RowsOf, class SymbolOf, class Each>
  QuillAnswer QueryRows(const std::string& service, const QUILLP_QUERY_INFO& q, RowsOf rowsOf, SymbolOf symbolOf,
                        Each each);
  QuillAnswer FromReply(const sim::BrokerReply& r, QUILLP_QUERYORDER_RECORD& out);
  void ToRecord(const sim::BrokerOrder& o, QUILLP_QUERYORDER_RECORD& out) const;
  double Price(const std::string& symbol, int32_t scaled) const;
  int32_t Scaled(const std::string& symbol, double price) const;
  void OnEvent(const sim::BrokerEvent& e);

  std::shared_ptr<sim::Market> m_market;
  std::unique_ptr<sim::Accounts> m_users;
  std::shared_ptr<sim::Broker> m_broker;
  int m_sub = 0;
  std::shared_ptr<sim::BrokerServers> m_servers;  // its message and routing servers, from its first event

  std::mutex m_lock;  // the logins
  std::map<std::string, std::string> m_logins;  // service -> user id

  std::mutex m_sinkLock;  // held while the sink runs, so SetSink waits for it
  Sink m_sink;
};

}  // namespace quill
