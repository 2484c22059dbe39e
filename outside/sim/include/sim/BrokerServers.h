#pragma once
// The broker's message and order-routing servers: hosts inside the
// simulation that the message client (Tamrow) and the order-routing client
// (OrloProxy) reach by host and port.
//
// Both are fed only from the broker's one event stream (Broker::Subscribe):
// each order event becomes an order report, each fill an execution line, and
// the routing server's TDF records are built from the orders, fills,
// holdings and money those same events told. Nothing here reads the broker's
// state, so every channel tells the same orders and fills, and the same seed,
// scenario and script give byte-identical rows however the clock is stepped.
//
// Message sets. Per account (MsgKey = the account id) the message server of
// its service keeps three sets (MsgID), rows numbered from 1:
//   BRANCH  execution lines: "10" securities, "11" futures and options (the
//           MsgID is the account's branch, the login item the match report uses)
//   "ORDR"  order reports, one fixed-column row per order event; each is
//           also told at once as instant data in both forms (fixed, tagged)
//   "TDFR"  TDF-ready texts: "12" and the 16-character id of an answer
//
// Faults travel in the stream too, as script lines or the C++ calls below
// (the broker orders them among its other events):
//   drop msg|orlo NAME        restore msg|orlo NAME
//   fail msg|orlo NAME N [CODE]   (the next N requests fail, CODE 503 by default)
// A dropped server answers connections and requests with kStatusDown; its
// clients hear kStatusDown, and kStatusRestored when it is back, followed by
// the rows it kept meanwhile (in the stream, so what they hear is the same
// however the clock is stepped).
//
// Threads: requests may come from any thread. Clients are called on the
// thread that dispatches the broker's events, in event order, outside the
// servers' lock; they must only hand over (not call back into the broker).
// A client with several connections to one server is told each thing once.
// After Disconnect returns on another thread the client is not running and
// will not be called again.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sim/Broker.h"
#include "sim/BrokerLines.h"  // the execution lines and order reports it writes; report:: codes
#include "sim/TdfRecords.h"   // the TDF records it writes

namespace sim {

class Accounts;
class Universe;

// Connection and request status codes.
constexpr int kStatusConnected = 100;
constexpr int kStatusRestored = 101;   // connected again after a drop
constexpr int kStatusNoServer = 200;   // nothing answers at that host and port
constexpr int kStatusDown = 201;       // the server is dropped
constexpr int kStatusClosed = 202;     // the client closed the connection
constexpr int kStatusFailed = 503;     // a scripted failure of a request (default code)

enum class ServerKind { Message = 0, Routing = 1 };

struct ServerDesc {
  std::string name;     // "MSG_SIMS", "ORLO_SIMS"
  ServerKind kind = ServerKind::Message;
  std::string service;  // the broker service whose accounts it serves
  std::string host;     // "msg.sims.sim"
  int port = 0;
};

// What a server tells its connected clients.
class ServerClient {
 public:
  virtual ~ServerClient() = default;
  // New rows of a message set, numbered from first (the set's first row is 1).
  virtual void OnRows(const std::string& server, const std::string& msgId, const std::string& msgKey, int first,
                      const std::vector<std::string>& rows) = 0;
  // An order report told at once (the "ORDR" row it also became).
  virtual void OnReport(const std::string& server, const std::string& msgKey, const std::string& fixed,
                        const std::string& tagged) = 0;
  virtual void OnStatus(const std::string& server, int status) = 0;
};

// A message query's answer. Whole set (mark '1') unless the caller's status
// names this set's generation and a count it holds, then the rows after it.
struct MsgAnswer {
  int code = 0;          // 0, or a status code
  char mark = '1';
  int generation = 0;    // the set's identity on this server (status value 1)
  int count = 0;         // rows of the set (status value 2)
  int restores = 0;      // times the server came back (status value 3)
  int first = 1;         // the number of rows[0]
  bool carried = false;  // the server carries the identity (an empty set otherwise)
  std::vector<std::string> rows;
};

// A client's copy of a message set, kept from answers and told rows.
struct MsgCopy {
  std::vector<std::string> rows;  // row n at rows[n - 1]
  int generation = 0, restores = 0, serverCount = 0;
  int changes = 0;  // counts every change of the rows: an answer read before one is older than them
  // Takes an answer (the whole set replaces the rows): the first new row's
  // number and how many are new; {0, 0} for an error, a set not carried or
  // rows that leave a gap.
  std::pair<int, int> Take(const MsgAnswer& a);
  // Takes an answer read when the copy had seen `seen` changes; false (nothing
  // taken: read again) when rows were taken meanwhile, as the answer may lack them.
  bool TakeIfCurrent(const MsgAnswer& a, int seen, std::pair<int, int>& got);
  // Takes rows a server told from first; false on a gap (nothing taken: read the set again).
  bool TakeTold(int first, const std::vector<std::string>& told, std::pair<int, int>& got);
  // Copies rows [index, index + count) (from 1) as NUL-ended records of
  // rowSize bytes; the rows copied.
  int CopyRows(int index, int count, char* buffer, int rowSize) const;
  void Clear() {
    rows.clear();
    generation = restores = 0;
    ++changes;
  }
};

// One block of a TDF answer: its code, header and records (sim/TdfRecords.h).
struct TdfItem {
  std::string code;
  std::string header;   // bytes of a TdfHeader
  uint16_t recordLength = 0;
  uint32_t count = 0;
  uint32_t date = 0;    // report date yyyymmdd
  std::string records;  // count x recordLength bytes
};

struct TdfAnswer {
  int status = 0;  // 0 answered, else a status code (or a verify-style refusal)
  std::vector<TdfItem> items;
};


// Order-routing verify fields and answers. An account's routing password
// starts as its owner's password (the users' salted hash) and may be changed
// for the run; it is kept only as a salted hash.
struct RoutingVerify {
  std::string brokerId, routing, account, user, second;  // second: the account's routing password
};
namespace verify {
constexpr int kAccepted = 6, kWrongPassword = 7, kUnknownAccount = 8, kNotTheUsers = 9, kUnknownBroker = 10,
              kBadRouting = 12;
constexpr int kSalesNone = 9;  // a sales authorisation without accounts
}

class BrokerServers {
 public:
  // Subscribes to the broker's events; users (optional, not owned) check and
  // keep the routing passwords, starting from the users' own.
  BrokerServers(std::shared_ptr<Broker> broker, const Universe& universe, const Accounts* users = nullptr);
  ~BrokerServers();
  BrokerServers(const BrokerServers&) = delete;
  BrokerServers& operator=(const BrokerServers&) = delete;

  // The servers of a broker: made once per broker (the first call names the
  // universe and users; make them before the broker's first request, as
  // they start from its file's money and holdings) and kept while someone
  // holds them.
  static std::shared_ptr<BrokerServers> For(const std::shared_ptr<Broker>& broker, const Universe* universe = nullptr,
                                            const Accounts* users = nullptr);

  const std::vector<ServerDesc>& Servers() const { return m_servers; }
  const ServerDesc* Find(const std::string& name) const;
  const ServerDesc* FindAt(ServerKind kind, const std::string& host, int port) const;
  // The routing code of a service (its id, at most 4 characters).
  static std::string RoutingCode(const BrokerService& s);
  // The servers a setup has: per service one message and one routing server.
  static std::vector<ServerDesc> Describe(const BrokerSetup& setup);

  // Connections: the status (kStatusConnected, kStatusNoServer, kStatusDown);
  // id > 0 when registered (a dropped server keeps it and tells it when back).
  int Connect(ServerKind kind, const std::string& host, int port, ServerClient* client, int& id);
  void Disconnect(int id);

  // Message server requests (by server name).
  MsgAnswer Query(const std::string& server, const std::string& msgId, const std::string& msgKey, int generation,
                  int count, int restores);

  // Routing server requests.
  int Verify(const std::string& server, const RoutingVerify& v);
  // Whether the account passed a routing verification this run (a match
  // report's account: its execution lines may be read without its service's login).
  bool WasVerified(const std::string& account) const;
  // The account's routing password (v.second the old one); keeps no copy of either text.
  int ChangePassword(const std::string& server, const RoutingVerify& v, const std::string& newPassword);
  // The accounts of the user at the routing login (broker id, routing code):
  // verify::kAccepted with them, or kSalesNone.
  int SalesAccounts(const std::string& server, const std::string& brokerId, const std::string& routing,
                    const std::string& user, std::vector<std::string>& accounts);
  TdfAnswer QueryTdf(const std::string& server, const std::string& account, const std::vector<std::string>& codes);
  // Starts an answer prepared in the stream: its id is told on the account's
  // "TDFR" set when ready, then TakeTdf gives it (once).
  int AsyncQueryTdf(const std::string& server, const std::string& account, const std::vector<std::string>& codes,
                    std::string& id);
  bool TakeTdf(const std::string& id, TdfAnswer& out);
  // A report page of the account: HTML (status 0) or a status code.
  int OpenPage(const std::string& server, const std::string& account, int page, std::string& html);

  // Faults as C++ calls (the same as the script lines above).
  bool Drop(ServerKind kind, const std::string& name);
  bool Restore(ServerKind kind, const std::string& name);
  bool FailNext(ServerKind kind, const std::string& name, int n, int code = kStatusFailed);

 private:
  struct AccountState {
    const BrokerAccount* desc = nullptr;  // id, kind, branch, service, user (fixed)
    std::map<std::string, BrokerOrder> orders;  // by number, the last told
    std::vector<std::string> orderSeq;          // numbers in first-told order
    std::vector<BrokerFill> fills;
    std::vector<Holding> holdings;
    std::vector<Holding> start;  // the holdings the run started with
    AccountMoney money;
    int64_t startCash = 0;  // the cash the run started with
    bool haveMoney = false;
    int64_t lastMs = 0;
    std::map<std::string, std::vector<std::string>> sets;  // MsgID -> rows
  };
  struct ServerState {
    ServerDesc desc;
    bool down = false;
    int restores = 0;
    int failLeft = 0, failCode = kStatusFailed;
    int generation = 0;
    std::map<std::pair<std::string, std::string>, size_t> toldAtDrop;  // (account, MsgID) -> rows told
  };
  struct Conn {
    int id;
    std::string server;
    ServerClient* client;
  };
  // What one event makes the clients hear (told after the lock).
  struct Tell {
    enum { Rows, Report, Status } what;
    std::string server, msgId, msgKey, a, b;
    int first = 0, status = 0;
    std::vector<std::string> rows;
  };

  void OnEvent(const BrokerEvent& e);
  void OnOrder(const BrokerEvent& e, AccountState& a, std::vector<Tell>& tell);
  void OnCommand(const std::vector<std::string>& w, std::vector<Tell>& tell);
  void AddRow(AccountState& a, const std::string& msgId, const std::string& row, std::vector<Tell>& tell);
  std::string MessageServerOf(const AccountState& a) const;
  // The message servers that carry an account's ready notices ("TDFR"): its
  // own and those of the services routed through its service, where the
  // login's identity of key 3 is.
  std::vector<std::string> ReadyServersOf(const AccountState& a) const;
  AccountState* AccountOf(const std::string& id);
  // The routing account of a service: its own, or of a service routed through it.
  AccountState* RoutedAccountOf(const std::string& id, const std::string& service);
  ServerState* ServerOf(const std::string& name, ServerKind kind);
  // The request gate: 0 to go on, else the status to answer. Under m_lock.
  int Gate(ServerState* s);
  // The records of the codes at an instant (src/BrokerTdf.cpp): from what the
  // events told, and the day's reference prices.
  TdfAnswer BuildTdf(const AccountState& a, const std::vector<std::string>& codes, int64_t atMs) const;
  std::string StatementPage(const AccountState& a, uint32_t date) const;
  std::string CheckCommand(const std::vector<std::string>& w) const;
  // The symbol's decimals, local date and time of an instant.
  int Decimals(const std::string& symbol) const;
  void Local(int64_t ms, uint32_t& date, uint32_t& time) const;

  std::shared_ptr<Broker> m_broker;
  const Universe& m_universe;
  const Accounts* m_users;
  std::vector<ServerDesc> m_servers;
  int m_sub = 0;
  int64_t m_eventMs = 0;  // the instant of the event being handled (under m_lock)

  mutable std::mutex m_lock;
  std::map<std::string, AccountState> m_accounts;
  std::map<std::string, ServerState> m_state;
  std::map<std::string, std::string> m_passwords;  // account -> salted hash, as changed this run
  std::map<std::string, bool> m_verified;          // accounts that passed Verify this run
  // The checks Verify and ChangePassword share: verify::kAccepted or why not. Under m_lock.
  int CheckRouting(ServerState* s, const RoutingVerify& v, bool password);
  std::map<std::string, std::pair<std::string, std::vector<std::string>>> m_asyncWanted;  // id -> account, codes
  std::map<std::string, TdfAnswer> m_asyncReady;
  int64_t m_nextAsync = 1;
  std::vector<Conn> m_conns;
  int m_nextConn = 1;

  std::mutex m_callLock;  // held while clients are told, so Disconnect can wait it out
  std::thread::id m_calling;
};

}  // namespace sim
