// The broker's message and order-routing servers, fed from its event stream.
#include "sim/BrokerServers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "SimText.h"
#include "sim/Accounts.h"
#include "sim/BrokerLines.h"
#include "sim/Universe.h"

namespace sim {

namespace {

// Message ids of two row sets kept for an account: the fixed order reports, and the notices that
// an asynchronous answer is ready.
constexpr const char* kOrdr = "ORDR";
constexpr const char* kTdfr = "TDFR";

template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  std::memset(dst, 0, N);
  std::memcpy(dst, s.data(), std::min(s.size(), N - 1));
}

template <class T>
void Append(std::string& out, const T& rec) {
  out.append(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// Holds the one BrokerServers of each broker. The pointers are weak, so the registry keeps none
// alive; an expired entry is replaced by the next For.
struct Registry {
  std::mutex lock;
  std::map<const Broker*, std::weak_ptr<BrokerServers>> of;
};
Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

// Merges a server's answer into the copy and returns the new rows as {first, count}, with first
// counted from 1. {0, 0} means that nothing was taken.
std::pair<int, int> MsgCopy::Take(const MsgAnswer& a) {
  if (a.code || !a.carried) return {0, 0};
  generation = a.generation;
  restores = a.restores;
  serverCount = a.count;
  // A whole set replaces the rows; the ones it repeats as they were held (a
  // row told while the set was being read) are not new again.
  std::vector<std::string> before;
  if (a.mark == '1') before.swap(rows);
  const size_t have = rows.size();
  // With 5 rows held, an answer starting at 7 would leave row 6 unknown, so the rows stay as they
  // were and changes is not raised.
  if (static_cast<size_t>(a.first) > have + 1) {  // a gap: not taken
    if (!before.empty()) rows.swap(before);
    return {0, 0};
  }
  // Drops the overlap: with 5 rows held and an answer of rows 4 to 6, skip = 5 + 1 - 4 = 2, only
  // row 6 is added, and {6, 1} is returned.
  const size_t skip = have + 1 - static_cast<size_t>(a.first);
  for (size_t i = skip; i < a.rows.size(); ++i) rows.push_back(a.rows[i]);
  size_t kept = 0;
  while (kept < before.size() && kept < rows.size() && rows[kept] == before[kept]) ++kept;
  // Old rows count as kept only if the new set begins with all of them: 3 held and 5 sent with the
  // same first three gives {4, 2}, while a shorter or differing set gives {1, size}.
  if (kept < before.size()) kept = 0;  // not the same rows: every row is new
  const size_t from = have + kept;
  // Raised even when no row was new, so that TakeIfCurrent notices any answer taken in between.
  ++changes;
  return {static_cast<int>(from) + 1, static_cast<int>(rows.size() - from)};
}

// seen is the value changes had when the query was sent. If rows were taken since, the answer is
// out of date: false is returned and the copy is untouched.
bool MsgCopy::TakeIfCurrent(const MsgAnswer& a, int seen, std::pair<int, int>& got) {
  got = {0, 0};
  if (changes != seen) return false;
  got = Take(a);
  return true;
}

// Takes rows pushed by a server by dressing them up as a partial answer with the copy's own
// generation and restores, which thus stay the same. False means that rows before first are
// missing.
bool MsgCopy::TakeTold(int first, const std::vector<std::string>& told, std::pair<int, int>& got) {
  got = {0, 0};
  if (first < 1 || static_cast<size_t>(first) > rows.size() + 1) return false;
  MsgAnswer a;
  a.carried = true;
  a.mark = '0';
  a.generation = generation;
  a.restores = restores;
  // The number of the last row told: first = 6 with 2 rows gives 7.
  a.count = first + static_cast<int>(told.size()) - 1;
  a.first = first;
  a.rows = told;
  got = Take(a);
  return true;
}

// Copies rows from index, counted from 1, into slots of rowSize bytes; the buffer must have room
// for count slots. With 4 rows held, index 3 and count 5 copy 2 rows and return 2.
int MsgCopy::CopyRows(int index, int count, char* buffer, int rowSize) const {
  if (!buffer || rowSize < 1 || index < 1 || count < 0) return 0;
  int n = 0;
  for (int i = index; i < index + count && i <= static_cast<int>(rows.size()); ++i, ++n) {
    char* row = buffer + static_cast<size_t>(n) * static_cast<size_t>(rowSize);
    std::memset(row, 0, static_cast<size_t>(rowSize));
    const std::string& r = rows[static_cast<size_t>(i - 1)];
    // At most rowSize - 1 bytes are copied into the zeroed slot, so each row ends in a zero even
    // when it is cut.
    std::memcpy(row, r.data(), std::min(r.size(), static_cast<size_t>(rowSize - 1)));
  }
  return n;
}

BrokerServers::BrokerServers(std::shared_ptr<Broker> broker, const Universe& universe, const Accounts* users)
    : m_broker(std::move(broker)), m_universe(universe), m_users(users) {
  m_servers = Describe(m_broker->Setup());
  for (const ServerDesc& d : m_servers) m_state[d.name].desc = d;
  for (const BrokerAccount& a : m_broker->Setup().accounts) {
    AccountState& st = m_accounts[a.id];
    // Points into the broker's setup, so the accounts there must stay in place while this object
    // lives; m_broker keeps the broker itself alive.
    st.desc = &a;
    st.money = a.money;  // the run starts from the file; events tell every change after
    st.startCash = a.money.cash;
    st.holdings = st.start = a.holdings;
    st.haveMoney = true;
  }
  auto check = [this](const std::vector<std::string>& w) { return CheckCommand(w); };
  // From here on LoadScript accepts these four words, so a script using them must be loaded after
  // this object is made.
  for (const char* c : {"drop", "restore", "fail", "tdfready"}) m_broker->AddScriptCommand(c, check);
  // Subscribing comes last because an event may arrive at once and needs the server and account
  // tables filled.
  m_sub = m_broker->Subscribe([this](const BrokerEvent& e) { OnEvent(e); });
}

BrokerServers::~BrokerServers() { m_broker->Unsubscribe(m_sub); }

// Finds the broker's existing object or makes it. An existing one is returned whatever universe
// and users are passed; with none yet, a null universe makes this a lookup that returns null.
std::shared_ptr<BrokerServers> BrokerServers::For(const std::shared_ptr<Broker>& broker, const Universe* universe,
                                                  const Accounts* users) {
  if (!broker) return nullptr;
  Registry& r = Reg();
  // Held through the construction too, so that two threads cannot make two objects for one broker.
  // The constructor takes the broker's lock inside this one.
  std::lock_guard<std::mutex> g(r.lock);
  if (std::shared_ptr<BrokerServers> s = r.of[broker.get()].lock()) return s;
  if (!universe) return nullptr;
  auto s = std::make_shared<BrokerServers>(broker, *universe, users);
  r.of[broker.get()] = s;
  return s;
}

// The first four characters of the service id; a shorter id is used whole.
std::string BrokerServers::RoutingCode(const BrokerService& s) { return s.id.substr(0, 4); }

// Gives each service one message and one routing server. Both ports use the service's place in the
// list, so the second service gets 7101 and 7201.
std::vector<ServerDesc> BrokerServers::Describe(const BrokerSetup& setup) {
  std::vector<ServerDesc> out;
  int port = 0;
  for (const BrokerService& s : setup.services) {
    out.push_back({"MSG_" + s.id, ServerKind::Message, s.id, "msg." + detail::Lower(s.id) + ".sim", 7100 + port});
    out.push_back({"ORLO_" + s.id, ServerKind::Routing, s.id, "orlo." + detail::Lower(s.id) + ".sim", 7200 + port});
    ++port;
  }
  return out;
}

const ServerDesc* BrokerServers::Find(const std::string& name) const {
  for (const ServerDesc& d : m_servers)
    if (d.name == name) return &d;
  return nullptr;
}

// The host is compared without regard to case, while kind and port must match exactly.
const ServerDesc* BrokerServers::FindAt(ServerKind kind, const std::string& host, int port) const {
  for (const ServerDesc& d : m_servers)
    if (d.kind == kind && detail::Lower(d.host) == detail::Lower(host) && d.port == port) return &d;
  return nullptr;
}

// A server of the wrong kind is treated like an unknown name, so a message server cannot answer a
// routing request.
BrokerServers::ServerState* BrokerServers::ServerOf(const std::string& name, ServerKind kind) {
  auto it = m_state.find(name);
  return it == m_state.end() || it->second.desc.kind != kind ? nullptr : &it->second;
}

BrokerServers::AccountState* BrokerServers::AccountOf(const std::string& id) {
  auto it = m_accounts.find(id);
  return it == m_accounts.end() ? nullptr : &it->second;
}

// An account can be reached through its own service or through the one its service is routed by.
// Only that single step is followed, and null covers both an unknown account and a wrong service.
BrokerServers::AccountState* BrokerServers::RoutedAccountOf(const std::string& id, const std::string& service) {
  AccountState* a = AccountOf(id);
  if (!a || a->desc->service == service) return a;
  const BrokerService* own = m_broker->Setup().FindService(a->desc->service);
  return own && own->routedBy == service ? a : nullptr;
}

std::string BrokerServers::MessageServerOf(const AccountState& a) const { return "MSG_" + a.desc->service; }

// The account's own message server comes first, then those of the services routed by its service.
// Query uses the same list to decide who may serve the ready notices.
std::vector<std::string> BrokerServers::ReadyServersOf(const AccountState& a) const {
  std::vector<std::string> out{MessageServerOf(a)};
  for (const BrokerService& s : m_broker->Setup().services)
    if (s.routedBy == a.desc->service) out.push_back("MSG_" + s.id);
  return out;
}

int BrokerServers::Decimals(const std::string& symbol) const {
  const Symbol* s = m_universe.FindSymbol(symbol);
  return s ? s->decimals : 2;
}

void BrokerServers::Local(int64_t ms, uint32_t& date, uint32_t& time) const {
  // Minutes from UTC, taken from the first exchange; 480, eight hours ahead, stands in when there
  // are none.
  const int off = m_universe.Exchanges().empty() ? 480 : m_universe.Exchanges().front().utcOffsetMinutes;
  date = static_cast<uint32_t>(Clock::LocalDate(ms, off));
  time = static_cast<uint32_t>(Clock::LocalTime(ms, off));
}

// ---- connections ------------------------------------------------------------

int BrokerServers::Connect(ServerKind kind, const std::string& host, int port, ServerClient* client, int& id) {
  // An id of 0 tells the caller that no connection was made.
  id = 0;
  const ServerDesc* d = FindAt(kind, host, port);
  if (!d) return kStatusNoServer;
  std::lock_guard<std::mutex> g(m_lock);
  id = m_nextConn++;
  // A connection to a server that is down is still recorded and gets its id, so the client hears
  // the status when the server is restored. The client pointer is kept until Disconnect.
  m_conns.push_back({id, d->name, client});
  return m_state[d->name].down ? kStatusDown : kStatusConnected;
}

void BrokerServers::Disconnect(int id) {
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_conns.erase(std::remove_if(m_conns.begin(), m_conns.end(), [id](const Conn& c) { return c.id == id; }),
                  m_conns.end());
  }
  // OnEvent holds m_callLock during client calls, so waiting for it on the same thread would never
  // end.
  if (m_calling == std::this_thread::get_id()) return;  // from inside a call: it ends with the call
  // Waits for a call running on another thread, after which the client is no longer called through
  // this connection. m_lock is released first because OnEvent takes it while holding m_callLock.
  std::lock_guard<std::mutex> wait(m_callLock);
}

// ---- the stream -------------------------------------------------------------

void BrokerServers::OnEvent(const BrokerEvent& e) {
  std::vector<Tell> tell;
  std::vector<Conn> conns;
  {
    std::lock_guard<std::mutex> g(m_lock);
    using K = BrokerEvent::Kind;
    m_eventMs = e.timeMs;
    if (e.kind == K::Script) {
      // The broker joined the command's words with spaces; this splits them again.
      OnCommand(detail::SplitList(e.text, ' '), tell);
    } else if (AccountState* a = AccountOf(e.account)) {
      a->lastMs = e.timeMs;
      if (e.kind == K::Money) {
        a->money = e.money;
      } else if (e.kind == K::Holding) {
        // A holding is identified by symbol and kind together, so cash and margin holdings of one
        // symbol are separate entries.
        auto h = std::find_if(a->holdings.begin(), a->holdings.end(), [&](const Holding& x) {
          return x.symbol == e.holding.symbol && x.kind == e.holding.kind;
        });
        if (h == a->holdings.end()) a->holdings.push_back(e.holding);
        else *h = e.holding;
      } else {
        OnOrder(e, *a, tell);
      }
    }
    if (tell.empty()) return;
    conns = m_conns;
  }
  // Lets one event's calls finish before another's begin, and gives Disconnect something to wait
  // for.
  std::lock_guard<std::mutex> call(m_callLock);
  m_calling = std::this_thread::get_id();
  for (const Tell& t : tell) {
    // A client is told once however many of its connections reach the server.
    std::vector<ServerClient*> told;
    for (const Conn& c : conns) {
      if (c.server != t.server || std::find(told.begin(), told.end(), c.client) != told.end()) continue;
      {
        // A connection closed by an earlier call of this event is not told again.
        std::lock_guard<std::mutex> g(m_lock);
        if (std::none_of(m_conns.begin(), m_conns.end(), [&](const Conn& x) { return x.id == c.id; })) continue;
        // Rows and reports are withheld while the server is down, but a status must pass, as it is
        // what tells the client of the drop.
        if (t.what != Tell::Status && m_state[t.server].down) continue;
      }
      told.push_back(c.client);
      switch (t.what) {
        case Tell::Rows: c.client->OnRows(t.server, t.msgId, t.msgKey, t.first, t.rows); break;
        case Tell::Report: c.client->OnReport(t.server, t.msgKey, t.a, t.b); break;
        case Tell::Status: c.client->OnStatus(t.server, t.status); break;
      }
    }
  }
  m_calling = std::thread::id();
}

// Stores the row even while the server is down, so a later Query or the restore can deliver it.
// Sets only grow, and t.first is the row's place counted from 1, as MsgCopy::TakeTold expects.
void BrokerServers::AddRow(AccountState& a, const std::string& msgId, const std::string& row, std::vector<Tell>& tell) {
  std::vector<std::string>& set = a.sets[msgId];
  set.push_back(row);
  Tell t{Tell::Rows, MessageServerOf(a), msgId, a.desc->id, "", ""};
  t.first = static_cast<int>(set.size());
  t.rows.push_back(row);
  tell.push_back(t);
}

void BrokerServers::OnOrder(const BrokerEvent& e, AccountState& a, std::vector<Tell>& tell) {
  using K = BrokerEvent::Kind;
  const BrokerOrder& o = e.order;
  auto known = a.orders.find(o.number);
  // Read before the stored order is overwritten below. An order not seen before counts its full
  // quantity as remaining.
  const int64_t before = known == a.orders.end() ? o.request.quantity : known->second.remaining;
  int status = report::kAccepted;
  int64_t va = o.request.quantity, vb = 0;
  switch (e.kind) {
    case K::Accepted: break;
    case K::Entered: status = report::kEntered; break;
    case K::Refused: status = report::kRejected; break;
    case K::Changed:
      // A limit different from the stored one makes it a price change. Otherwise it is a quantity
      // change: from 10 remaining to 6 gives va = 6 and vb = 10.
      status = known != a.orders.end() && known->second.limit != o.limit ? report::kPriceChanged : report::kChanged;
      va = o.remaining, vb = before;
      break;
    // The quantity cancelled is what remained in the stored order: 10 ordered and 4 filled gives
    // va = 6.
    case K::Cancelled: status = report::kCancelled, va = before; break;
    case K::Expired: status = report::kExpired, va = before; break;
    case K::Filled: status = report::kFilled, va = e.fill.quantity; break;
    case K::RequestRefused:
      status = report::kRequestRefused, va = 0;
      if (known == a.orders.end()) return;  // of no order the account has
      break;
    default: return;
  }
  // A refused request leaves the order as it stood, so the stored one is kept and shown. orderSeq
  // records first appearance and gets each number once.
  if (e.kind != K::RequestRefused) {
    if (known == a.orders.end()) a.orderSeq.push_back(o.number);
    a.orders[o.number] = o;
  }
  const BrokerOrder& shown = e.kind == K::RequestRefused ? known->second : o;
  if (e.kind == K::Filled) {
    a.fills.push_back(e.fill);
    const std::string line = sim::ExecutionLine(m_universe, shown, e.fill);
    AddRow(a, a.desc->branch, line, tell);
    // The account's own messages (the finance and holdings windows' fill
    // totals) come under the routing code of the service its orders go through.
    const BrokerService* own = m_broker->Setup().FindService(a.desc->service);
    if (own) {
      const BrokerService* via = own->routedBy.empty() ? own : m_broker->Setup().FindService(own->routedBy);
      const std::string code = RoutingCode(via ? *via : *own);
      // When both codes are equal the line is already in that set, and a second AddRow would
      // double it.
      if (code != a.desc->branch) AddRow(a, code, line, tell);
    }
  }
  const int32_t fillPrice = e.kind == K::Filled ? e.fill.price : 0;
  const std::string fixed = sim::FixedReport(m_universe, shown, status, va, vb, fillPrice, e.timeMs);
  AddRow(a, kOrdr, fixed, tell);
  // The same report goes out twice: as a stored row, which can be queried or told again after a
  // restore, and as a Report, which is sent once and not stored.
  Tell r{Tell::Report, MessageServerOf(a), kOrdr, a.desc->id, fixed,
         sim::TaggedReport(m_universe, kOrdr, a.desc->id, shown, status, va, vb, fillPrice, e.timeMs)};
  tell.push_back(r);
}

// Returns an empty string for a good command, otherwise the error text. LoadScript calls it with
// the broker's lock held, so it must not call broker methods that take that lock; it reads only
// the fixed server list.
std::string BrokerServers::CheckCommand(const std::vector<std::string>& w) const {
  // Sixteen characters is the length of the ids AsyncQueryTdf makes: seven of the account and nine
  // digits.
  if (w[0] == "tdfready") return w.size() == 2 && w[1].size() == 16 ? "" : "tdfready ID";
  const bool fail = w[0] == "fail";
  if (w.size() < 3 || (w[1] != "msg" && w[1] != "orlo") || w.size() > (fail ? 5u : 3u))
    return w[0] + (fail ? " msg|orlo NAME N [CODE]" : " msg|orlo NAME");
  const ServerDesc* d = Find(w[2]);
  if (!d || (d->kind == ServerKind::Message) != (w[1] == "msg")) return "no " + w[1] + " server '" + w[2] + "'";
  int64_t n = 0;
  // n holds N first and CODE after. N may be 0, which cancels failures still pending; CODE must be
  // above 0, because Gate's 0 means go ahead.
  if (fail && (w.size() < 4 || !detail::ParseInt(w[3].c_str(), n) || n < 0 ||
               (w.size() == 5 && (!detail::ParseInt(w[4].c_str(), n) || n <= 0))))
    return "fail msg|orlo NAME N [CODE]";
  return "";
}

// Runs under m_lock from OnEvent and indexes w with no size test beyond the empty one, relying on
// CheckCommand's shape rules.
void BrokerServers::OnCommand(const std::vector<std::string>& w, std::vector<Tell>& tell) {
  if (w.empty()) return;
  if (w[0] == "tdfready") {
    auto it = m_asyncWanted.find(w[1]);
    // An id not asked for, or already answered, is ignored.
    if (it == m_asyncWanted.end()) return;
    AccountState* a = AccountOf(it->second.first);
    if (a) {
      // The answer is stored before its notice is told, so a client can call TakeTdf as soon as
      // the row arrives.
      m_asyncReady[w[1]] = BuildTdf(*a, it->second.second, m_eventMs);
      AddRow(*a, kTdfr, "12" + w[1], tell);
      // A copy, not a reference: the push_back calls below may move the elements of tell.
      const Tell own = tell.back();
      for (const std::string& server : ReadyServersOf(*a))
        if (server != own.server) {
          Tell routed = own;
          routed.server = server;
          tell.push_back(std::move(routed));
        }
    }
    m_asyncWanted.erase(it);
    return;
  }
  auto st = m_state.find(w[2]);
  if (st == m_state.end()) return;
  ServerState& s = st->second;
  if (w[0] == "fail") {
    int64_t n = 0, code = kStatusFailed;
    detail::ParseInt(w[3].c_str(), n);
    if (w.size() == 5) detail::ParseInt(w[4].c_str(), code);
    s.failLeft = static_cast<int>(n);
    s.failCode = static_cast<int>(code);
    return;
  }
  const bool drop = w[0] == "drop";
  // Without this a second restore would raise restores again and repeat the status.
  if (drop == s.down) return;  // already so
  s.down = drop;
  if (!drop) ++s.restores;
  Tell t{Tell::Status, s.desc.name, "", "", "", ""};
  t.status = drop ? kStatusDown : kStatusRestored;
  // The status goes ahead of the missed rows, so a client learns that the server is back before
  // they arrive.
  tell.push_back(t);
  if (s.desc.kind != ServerKind::Message) return;
  for (auto& [id, a] : m_accounts) {
    if (MessageServerOf(a) != s.desc.name) continue;
    for (const auto& [msgId, rows] : a.sets) {
      // A set that began during the drop has no entry yet, so told starts at 0 and the whole set
      // is sent. With 4 rows at the drop and 7 now, r.first is 5 and three rows follow.
      size_t& told = s.toldAtDrop[{id, msgId}];
      if (drop) {
        told = rows.size();
      } else if (rows.size() > told) {
        Tell r{Tell::Rows, s.desc.name, msgId, id, "", ""};
        r.first = static_cast<int>(told) + 1;
        r.rows.assign(rows.begin() + static_cast<ptrdiff_t>(told), rows.end());
        tell.push_back(r);
      }
    }
  }
  if (!drop) s.toldAtDrop.clear();
}

// Sends the same words a script line would hold, so the change is carried by the broker's stream
// and handled by OnCommand. Restore and FailNext work the same way.
bool BrokerServers::Drop(ServerKind kind, const std::string& name) {
  return m_broker->TellCommand({"drop", kind == ServerKind::Message ? "msg" : "orlo", name});
}
bool BrokerServers::Restore(ServerKind kind, const std::string& name) {
  return m_broker->TellCommand({"restore", kind == ServerKind::Message ? "msg" : "orlo", name});
}
bool BrokerServers::FailNext(ServerKind kind, const std::string& name, int n, int code) {
  return m_broker->TellCommand(
      {"fail", kind == ServerKind::Message ? "msg" : "orlo", name, std::to_string(n), std::to_string(code)});
}

// ---- requests -----------------------------------------------------------------

int BrokerServers::Gate(ServerState* s) {
  if (!s) return kStatusNoServer;
  if (s->down) return kStatusDown;
  if (s->failLeft > 0) {
    --s->failLeft;
    return s->failCode;
  }
  return 0;
}

MsgAnswer BrokerServers::Query(const std::string& server, const std::string& msgId, const std::string& msgKey,
                               int generation, int count, int restores) {
  MsgAnswer out;
  std::lock_guard<std::mutex> g(m_lock);
  ServerState* s = ServerOf(server, ServerKind::Message);
  if ((out.code = Gate(s)) != 0) return out;
  AccountState* a = AccountOf(msgKey);
  // Another service's message server may carry this account too, but only for the ready notices.
  const bool carries = a && (MessageServerOf(*a) == server || (msgId == kTdfr && [&] {
                                const std::vector<std::string> ready = ReadyServersOf(*a);
                                return std::find(ready.begin(), ready.end(), server) != ready.end();
                              }()));
  // The code is still 0 here; carried = false is what makes MsgCopy::Take ignore the answer.
  if (!carries) return out;  // an identity it does not carry: an empty set
  out.carried = true;
  out.generation = s->generation + 1;
  out.restores = s->restores;
  auto set = a->sets.find(msgId);
  static const std::vector<std::string> none;
  const std::vector<std::string>& rows = set == a->sets.end() ? none : set->second;
  out.count = static_cast<int>(rows.size());
  size_t from = 0;
  // A caller of the same generation with a possible count gets only what it lacks: count 4 of 6
  // rows gives first = 5 and two rows. Otherwise the whole set is sent from row 1.
  if (generation == out.generation && count >= 0 && count <= out.count) {
    out.mark = '0';
    from = static_cast<size_t>(count);
  }
  out.first = static_cast<int>(from) + 1;
  out.rows.assign(rows.begin() + static_cast<ptrdiff_t>(from), rows.end());
  return out;
}

// The checks run from the server down to the password, and the first to fail decides the code.
// Gate is called inside, so callers must not call it as well.
int BrokerServers::CheckRouting(ServerState* s, const RoutingVerify& v, bool password) {
  if (const int why = Gate(s)) return why;
  const BrokerService* svc = m_broker->Setup().FindService(s->desc.service);
  if (!svc || svc->brokerId != v.brokerId) return verify::kUnknownBroker;
  if (v.routing != RoutingCode(*svc)) return verify::kBadRouting;
  const AccountState* a = RoutedAccountOf(v.account, svc->id);
  if (!a) return verify::kUnknownAccount;
  if (detail::Lower(a->desc->user) != detail::Lower(v.user)) return verify::kNotTheUsers;
  if (!password) return verify::kAccepted;
  auto it = m_passwords.find(a->desc->id);
  const User* u = m_users ? m_users->Find(a->desc->user) : nullptr;
  // A password changed during the run takes precedence over the one in the users' data.
  const std::string hash = it != m_passwords.end() ? it->second : u ? u->passwordHash : std::string();
  // No hash (no users, or no password set): nothing can verify.
  if (hash.empty() || v.second.empty() || !Accounts::VerifyPassword(v.second, hash)) return verify::kWrongPassword;
  return verify::kAccepted;
}

int BrokerServers::Verify(const std::string& server, const RoutingVerify& v) {
  std::lock_guard<std::mutex> g(m_lock);
  ServerState* s = ServerOf(server, ServerKind::Routing);
  const int why = s ? CheckRouting(s, v, true) : kStatusNoServer;
  // Kept per account, which is what WasVerified looks up.
  if (why == verify::kAccepted) m_verified[v.account] = true;
  return why;
}

bool BrokerServers::WasVerified(const std::string& account) const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_verified.count(account) > 0;
}

int BrokerServers::ChangePassword(const std::string& server, const RoutingVerify& v, const std::string& newPassword) {
  std::lock_guard<std::mutex> g(m_lock);
  ServerState* s = ServerOf(server, ServerKind::Routing);
  if (!s) return kStatusNoServer;
  RoutingVerify owner = v;
  // Filling in the account's own user lets CheckRouting's user test pass; the current password in
  // v.second must still verify. An unknown account keeps v's user and is refused there.
  if (const AccountState* a = AccountOf(v.account)) owner.user = a->desc->user;  // the record names no user
  const int why = CheckRouting(s, owner, true);
  if (why != verify::kAccepted) return why;
  // CheckRouting accepts no empty password, so storing one would lock the account out.
  if (newPassword.empty()) return verify::kWrongPassword;
  // Only m_passwords changes; the users' data keeps its old hash.
  m_passwords[v.account] = Accounts::HashPassword(newPassword, 20000);
  return verify::kAccepted;
}

int BrokerServers::SalesAccounts(const std::string& server, const std::string& brokerId, const std::string& routing,
                                 const std::string& user, std::vector<std::string>& accounts) {
  std::lock_guard<std::mutex> g(m_lock);
  ServerState* s = ServerOf(server, ServerKind::Routing);
  if (!s) return kStatusNoServer;
  if (const int why = Gate(s)) return why;
  const BrokerService* svc = m_broker->Setup().FindService(s->desc.service);
  // One code covers a wrong broker id, a wrong routing code and an empty user.
  if (!svc || svc->brokerId != brokerId || routing != RoutingCode(*svc) || user.empty()) return verify::kSalesNone;
  // Lists accounts of this very service, not those routed through it. Matches are appended and the
  // result depends on the vector being non-empty, so pass it in empty.
  for (const auto& [id, a] : m_accounts)
    if (a.desc->service == svc->id && detail::Lower(a.desc->user) == detail::Lower(user)) accounts.push_back(id);
  return accounts.empty() ? verify::kSalesNone : verify::kAccepted;
}

TdfAnswer BrokerServers::QueryTdf(const std::string& server, const std::string& account,
                                  const std::vector<std::string>& codes) {
  TdfAnswer out;
  std::lock_guard<std::mutex> g(m_lock);
  ServerState* s = ServerOf(server, ServerKind::Routing);
  // Gate also answers for a null s, so s can be dereferenced after this line.
  if ((out.status = Gate(s)) != 0) return out;
  const AccountState* a = RoutedAccountOf(account, s->desc.service);
  if (!a) {
    out.status = verify::kUnknownAccount;
    return out;
  }
  return BuildTdf(*a, codes, m_broker->Now());
}

// Files the request under a new id and returns; OnCommand builds the answer when the command comes
// round in the stream, and the client fetches it with TakeTdf.
int BrokerServers::AsyncQueryTdf(const std::string& server, const std::string& account,
                                 const std::vector<std::string>& codes, std::string& id) {
  {
    std::lock_guard<std::mutex> g(m_lock);
    ServerState* s = ServerOf(server, ServerKind::Routing);
    if (const int why = Gate(s)) return why;
    const AccountState* a = RoutedAccountOf(account, s->desc.service);
    if (!a) return verify::kUnknownAccount;
    char buf[32];
    // The account is cut at seven characters and followed by a nine-digit counter: account
    // "ACC0001" with counter 42 gives "ACC0001000000042".
    std::snprintf(buf, sizeof buf, "%-7.7s%09lld", account.c_str(), static_cast<long long>(m_nextAsync++));
    id = buf;
    // Filed before the command is sent, because OnCommand drops an id it does not find. The block
    // then ends to release m_lock, which OnEvent needs.
    m_asyncWanted[id] = {account, codes};
  }
  // Prepared in its place in the stream, so it tells what the events before it told.
  return m_broker->TellCommand({"tdfready", id}) ? 0 : kStatusFailed;
}

// Hands an answer over once: it is moved out and erased, so a second call with the same id returns
// false, as does a call made before the answer is ready.
bool BrokerServers::TakeTdf(const std::string& id, TdfAnswer& out) {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_asyncReady.find(id);
  if (it == m_asyncReady.end()) return false;
  out = std::move(it->second);
  m_asyncReady.erase(it);
  return true;
}

// Builds a small page from the stored account state. Any result other than 0 leaves html
// untouched.
int BrokerServers::OpenPage(const std::string& server, const std::string& account, int page, std::string& html) {
  std::lock_guard<std::mutex> g(m_lock);
  ServerState* s = ServerOf(server, ServerKind::Routing);
  if (const int why = Gate(s)) return why;
  const AccountState* a = RoutedAccountOf(account, s->desc.service);
  if (!a) return verify::kUnknownAccount;
  static const std::map<int, const char*> pages = {{891, "Orders"},   {893, "Fills"},   {895, "Holdings"},
                                                   {981, "Balances"}, {983, "Credit"}, {985, "Statement"}};
  auto p = pages.find(page);
  if (p == pages.end()) return 404;
  html = "<html><body><h1>" + std::string(p->second) + " " + a->desc->id + "</h1><table>";
  char row[256];
  if (page == 891)
    for (const std::string& n : a->orderSeq) {
      // at() finds every number, since OnOrder adds to orderSeq and orders together.
      const BrokerOrder& o = a->orders.at(n);
      std::snprintf(row, sizeof row, "<tr><td>%s</td><td>%s</td><td>%c</td><td>%lld</td><td>%lld</td><td>%d</td></tr>",
                    o.number.c_str(), o.request.symbol.c_str(), o.request.side,
                    static_cast<long long>(o.request.quantity), static_cast<long long>(o.filled),
                    static_cast<int>(o.state));
      html += row;
    }
  if (page == 893)
    for (const BrokerFill& f : a->fills) {
      // The price is printed as the stored integer, in the symbol's scale and without a decimal
      // point.
      std::snprintf(row, sizeof row, "<tr><td>%lld</td><td>%s</td><td>%s</td><td>%lld</td><td>%d</td></tr>",
                    static_cast<long long>(f.id), f.number.c_str(), f.symbol.c_str(),
                    static_cast<long long>(f.quantity), f.price);
      html += row;
    }
  if (page == 895)
    for (const Holding& h : a->holdings) {
      std::snprintf(row, sizeof row, "<tr><td>%s</td><td>%s</td><td>%lld</td></tr>", h.symbol.c_str(),
                    HoldingKindName(h.kind), static_cast<long long>(h.quantity));
      html += row;
    }
  // Covers 981, 983 and 985, which differ only in their heading.
  if (page >= 981) {
    std::snprintf(row, sizeof row, "<tr><td>cash</td><td>%s</td></tr><tr><td>buying power</td><td>%s</td></tr>",
                  detail::FormatUnits(a->money.cash, 2).c_str(), detail::FormatUnits(a->money.buyingPower, 2).c_str());
    html += row;
  }
  html += "</table></body></html>";
  return 0;
}

}  // namespace sim
