// The proxy's message side over the broker's message servers (the ones the
// message service reads too): a connection per key, subscriptions by MsgID
// and account kept as copies of the account's set the MsgID names (its
// execution lines by the service id or the branch, its order reports by
// "ORDR", its TDF-ready texts by "TDFR"), the servers' order reports as
// dynamic data. The message service's order-routing connections carry the
// subscriptions too (see QuillMsgTakeOrlo). What the servers tell is queued
// in their order and handed over by one thread of the proxy.
#include "QuillMsg.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "DirectCarrier.h"
#include "QuillProxy2.h"
#include "QuillSim.h"
#include "ZephLog.h"
#include "sim/BrokerServers.h"
#include "zwin/SignalStack.h"

namespace quill {
namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

struct Symbol {
  std::string msgId, msgKey;  // as subscribed: a service id or a set's name, and the account
  std::string server, setId;  // the server that carries the account, the set the MsgID names
  sim::MsgCopy copy;
  int date = 0;
  int refs = 0;   // QuillGetMsgSymbol handles out
  int state = 0;  // the header's state: 1 while its server is connected, else 0
};

struct Conn {
  std::string server;  // empty: nothing answered there
  int id = 0;          // the servers' connection
  int status = 0;
};

struct Item {
  enum What { Notice, Dynamic, Refresh } what;
  int kind;
  LPARAM handle;
  std::pair<std::string, std::string> symbol;  // Refresh: the subscription to read again
};

constexpr size_t kMaxWaiting = 10000;

class Client : public sim::ServerClient {
 public:
  void OnRows(const std::string& server, const std::string& msgId, const std::string& msgKey, int first,
              const std::vector<std::string>& rows) override;
  void OnReport(const std::string& server, const std::string& msgKey, const std::string& fixed,
                const std::string& tagged) override;
  void OnStatus(const std::string& server, int status) override;
};

struct MsgState {
  std::mutex lock;
  std::condition_variable wake;
  HWND window = nullptr;
  ITradeMsgEvent* event = nullptr;
  std::thread worker;
  int generation = 0;  // a worker runs while it is its own
  std::deque<Item> queue;
  std::shared_ptr<sim::BrokerServers> servers;  // the ones connected to
  Client client;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Symbol>> symbols;
  std::map<std::string, Conn> connections;  // by key
  std::map<std::string, Conn> orlo;         // the message service's order-routing ones, by name
  LPARAM nextHandle = 1;
  std::map<LPARAM, std::pair<int, QUILLM_NOTIFY_RECORD>> notices;
  std::map<LPARAM, std::string> dynamic;
};

MsgState& M() {
  static MsgState* m = new MsgState;  // lives to the end: the servers may still hand over
  return *m;
}

template <class Map>
void Bound(Map& m) {
  if (m.size() > kMaxWaiting) m.erase(m.begin());
}

// Under m.lock.
void Queue(MsgState& m, Item it) {
  m.queue.push_back(std::move(it));
  m.wake.notify_one();
}

void QueueNotice(MsgState& m, int kind, const QUILLM_NOTIFY_RECORD& rec) {
  const LPARAM h = m.nextHandle++;
  m.notices[h] = {kind, rec};
  Bound(m.notices);
  Queue(m, Item{Item::Notice, kind, h, {}});
}

bool Connected(const MsgState& m, const std::string& server) {
  for (const auto* conns : {&m.connections, &m.orlo})
    for (const auto& [k, c] : *conns)
      if (c.server == server && (c.status == sim::kStatusConnected || c.status == sim::kStatusRestored)) return true;
  return false;
}

// The trading date of an execution line ("10" and "11" put it at their own columns).
int RowDate(const std::string& row) {
  const size_t at = row.compare(0, 2, "11") == 0 ? 72 : 55;
  return row.size() >= at + 8 ? std::atoi(row.substr(at, 8).c_str()) : 0;
}

QUILLM_NOTIFY_RECORD RecordOf(const Symbol& sym) {
  QUILLM_NOTIFY_RECORD rec{};
  Put(rec.msgId, sym.msgId);
  Put(rec.msgKey, sym.msgKey);
  return rec;
}

// New rows of a subscription as 1144 kind 2 (one) or 3 (several). Under m.lock.
void TellRows(MsgState& m, Symbol& sym, int from, int count) {
  if (count <= 0) return;
  sym.date = RowDate(sym.copy.rows.back());
  QUILLM_NOTIFY_RECORD rec = RecordOf(sym);
  rec.nIndex = from;
  rec.nCount = count;
  QueueNotice(m, count == 1 ? 2 : 3, rec);
}

// A subscription's header state changed: kind 6 with the new state. Under m.lock.
void TellState(MsgState& m, Symbol& sym, int state) {
  if (sym.state == state) return;
  sym.state = state;
  QUILLM_NOTIFY_RECORD rec = RecordOf(sym);
  rec.nStatus = state;
  QueueNotice(m, 6, rec);
}

// A connection's status as kind 0; one that is dropped or finds no server is
// then told as kind 7 (as the message service tells it). Under m.lock.
void TellStatus(MsgState& m, const std::string& key, int status) {
  QUILLM_NOTIFY_RECORD rec{};
  Put(rec.text, key);
  rec.nStatus = status;
  QueueNotice(m, 0, rec);
  if (status == sim::kStatusDown || status == sim::kStatusNoServer) QueueNotice(m, 7, rec);
}

void Client::OnRows(const std::string& server, const std::string& msgId, const std::string& msgKey, int first,
                    const std::vector<std::string>& rows) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  if (!Connected(m, server)) return;
  for (auto& [k, s] : m.symbols) {
    if (s->server != server || s->setId != msgId || s->msgKey != msgKey) continue;
    std::pair<int, int> got;
    if (s->copy.TakeTold(first, rows, got)) TellRows(m, *s, got.first, got.second);
    else Queue(m, Item{Item::Refresh, 0, 0, k});  // rows it missed: read them on the thread
  }
}

void Client::OnReport(const std::string& server, const std::string& msgKey, const std::string& fixed,
                      const std::string& tagged) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  if (!Connected(m, server)) return;
  const bool subscribed = std::any_of(m.symbols.begin(), m.symbols.end(), [&](const auto& s) {
    return s.second->server == server && s.second->msgKey == msgKey;
  });
  if (!subscribed) return;
  // The fixed-column form as instant data (kind 5) of each subscription of
  // the account there, then the tagged form as dynamic data (9).
  for (auto& [k, sym] : m.symbols)
    if (sym->server == server && sym->msgKey == msgKey) {
      QUILLM_NOTIFY_RECORD rec = RecordOf(*sym);
      Put(rec.text, fixed);
      QueueNotice(m, 5, rec);
    }
  const LPARAM h = m.nextHandle++;
  m.dynamic[h] = tagged;
  Bound(m.dynamic);
  Queue(m, Item{Item::Dynamic, 9, h, {}});
}

void Client::OnStatus(const std::string& server, int status) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  bool ours = false;
  for (auto& [key, c] : m.connections) {
    if (c.server != server || !c.id) continue;
    c.status = status;
    TellStatus(m, key, status);
    ours = true;
  }
  // The message service tells its own connections' statuses.
  for (auto& [name, c] : m.orlo) {
    if (c.server != server || !c.id) continue;
    c.status = status;
    ours = true;
  }
  if (!ours) return;
  const bool up = Connected(m, server);
  for (auto& [k, sym] : m.symbols) {
    if (sym->server != server) continue;
    TellState(m, *sym, up ? 1 : 0);
    // Back after a drop: what it held is read again as a whole (kind 4, then
    // the rows the server tells or a reading of the set).
    if (status == sim::kStatusRestored && !sym->copy.rows.empty()) {
      sym->copy.Clear();
      QueueNotice(m, 4, RecordOf(*sym));
    }
  }
}

// Reads what a subscription lacks from its server. On the thread, m.lock held by g.
void Refresh(MsgState& m, std::unique_lock<std::mutex>& g, const std::pair<std::string, std::string>& key) {
  auto it = m.symbols.find(key);
  if (it == m.symbols.end() || !m.servers || !Connected(m, it->second->server)) return;
  const std::string server = it->second->server, setId = it->second->setId;
  const sim::MsgCopy& c = it->second->copy;
  const int gen = c.generation, count = static_cast<int>(c.rows.size()), restores = c.restores, seen = c.changes;
  std::shared_ptr<sim::BrokerServers> srv = m.servers;
  g.unlock();
  const sim::MsgAnswer a = srv->Query(server, setId, key.second, gen, count, restores);
  g.lock();
  it = m.symbols.find(key);
  if (it == m.symbols.end()) return;
  const bool held = !it->second->copy.rows.empty();
  std::pair<int, int> got;
  // Rows told while the server was asked are newer than its answer: ask again.
  if (!it->second->copy.TakeIfCurrent(a, seen, got)) {
    Queue(m, Item{Item::Refresh, 0, 0, key});
    return;
  }
  const auto [from, n] = got;
  // Other rows than the ones held (the set was replaced): reload, then all of them.
  if (held && from == 1) QueueNotice(m, 1, RecordOf(*it->second));
  TellRows(m, *it->second, from, n);
}

void Run(int generation) {
  zwin::ReserveSignalStack();
  MsgState& m = M();
  std::unique_lock<std::mutex> g(m.lock);
  for (;;) {
    m.wake.wait(g, [&] { return m.generation != generation || !m.queue.empty(); });
    if (m.generation != generation) return;
    const Item it = m.queue.front();
    m.queue.pop_front();
    if (it.what == Item::Refresh) {
      Refresh(m, g, it.symbol);
      continue;
    }
    HWND window = m.window;
    ITradeMsgEvent* ev = m.event;
    g.unlock();
    // Outside the lock: the caller reads the handle back from here.
    if (it.what == Item::Dynamic) {
      if (ev) ev->TradeMsgNotify(it.kind, it.handle);
    } else if (window && IsWindow(window)) {
      PostMessageA(window, WM_MSG_NOTIFY, static_cast<WPARAM>(it.kind), it.handle);
    }
    g.lock();
  }
}

std::shared_ptr<sim::BrokerServers> ServersNow() { return sim::BrokerServers::For(QuillSimBroker()); }

// Whether the login of the service sees the account (through its object).
bool LoginSees(const std::string& service, const std::string& account) {
  ITSObject* obj = nullptr;
  if (!QuillPGetTSObject(service.c_str(), &obj, nullptr)) return false;
  bool found = false;
  for (int i = 0; i < obj->GetAccountCount() && !found; ++i) {
    QUILLP_ACCINFO a{};
    found = obj->GetAccount(i, &a) && account == a.id;
  }
  obj->Release();
  return found;
}

Symbol* Find(MsgState& m, void* symbol) {
  for (auto& [k, s] : m.symbols)
    if (s.get() == symbol) return s.get();
  return nullptr;
}

}  // namespace
}  // namespace quill

using namespace quill;

bool QuillMsgServerOf(const std::string& serviceId, std::string& host, int& port) {
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  if (!broker) return false;
  for (const sim::ServerDesc& d : sim::BrokerServers::Describe(broker->Setup()))
    if (d.kind == sim::ServerKind::Message && d.service == serviceId) {
      host = d.host;
      port = d.port;
      return true;
    }
  return false;
}

BOOL QuillMInit(HWND hWnd, ITradeMsgEvent* pEvent) {
  if (!hWnd || !IsWindow(hWnd)) {
    Log()(8).Write("QuillMInit without a window");
    return FALSE;
  }
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  m.window = hWnd;
  m.event = pEvent;
  if (!m.worker.joinable()) m.worker = std::thread(Run, m.generation);
  return TRUE;
}

void QuillMAskStop() {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  ++m.generation;
  m.wake.notify_all();
}

void QuillMFini() {
  MsgState& m = M();
  std::thread worker;
  std::shared_ptr<sim::BrokerServers> servers;
  std::vector<int> conns;
  {
    std::lock_guard<std::mutex> g(m.lock);
    ++m.generation;
    m.wake.notify_all();
    worker.swap(m.worker);
    servers.swap(m.servers);
    for (const auto* all : {&m.connections, &m.orlo})
      for (const auto& [k, c] : *all)
        if (c.id) conns.push_back(c.id);
    m.connections.clear();  // nothing more is taken from the servers
    m.orlo.clear();
  }
  // Outside the lock: the thread and the servers' telling take it. Called
  // from the caller's TradeMsgNotify, the thread ends when that returns.
  if (worker.joinable()) {
    if (worker.get_id() == std::this_thread::get_id()) worker.detach();
    else worker.join();
  }
  if (servers)
    for (int id : conns) servers->Disconnect(id);
  std::lock_guard<std::mutex> g(m.lock);
  m.queue.clear();
  m.symbols.clear();
  m.notices.clear();
  m.dynamic.clear();
  m.window = nullptr;
  m.event = nullptr;
}

namespace quill {
namespace {

// Connects a key of the caller's (or a name of the message service's, which
// tells its statuses itself) to the server at host and port; its
// subscriptions there are then read and followed.
BOOL Open(std::map<std::string, Conn> MsgState::*into, const std::string& key, const std::string& host, int port,
          bool tell) {
  MsgState& m = M();
  std::shared_ptr<sim::BrokerServers> srv = ServersNow();
  int old = 0;
  std::shared_ptr<sim::BrokerServers> oldServers;
  {
    std::lock_guard<std::mutex> g(m.lock);
    if (!m.worker.joinable()) {
      if (tell) Log()(8).Write("QuillMsgConnect before QuillMInit");
      return FALSE;  // the message service's connections serve nothing here yet
    }
    auto it = (m.*into).find(key);
    if (it != (m.*into).end()) {
      old = it->second.id;
      (m.*into).erase(it);
    }
    oldServers = m.servers;
  }
  if (old && oldServers) oldServers->Disconnect(old);  // not under the lock: it waits out the servers' telling
  std::lock_guard<std::mutex> g(m.lock);
  m.servers = srv;
  Conn c;
  c.status = srv ? srv->Connect(sim::ServerKind::Message, host, port, &m.client, c.id) : sim::kStatusNoServer;
  if (const sim::ServerDesc* d = c.id ? srv->FindAt(sim::ServerKind::Message, host, port) : nullptr)
    c.server = d->name;
  (m.*into)[key] = c;
  if (tell) TellStatus(m, key, c.status);
  Log()(64).Write("QuillMsgConnect %s: %d", key.c_str(), c.status);
  if (Connected(m, c.server))
    for (const auto& [k, s] : m.symbols)
      if (s->server == c.server) {
        TellState(m, *s, 1);
        Queue(m, Item{Item::Refresh, 0, 0, k});
      }
  return TRUE;
}

BOOL Close(std::map<std::string, Conn> MsgState::*into, const std::string& key, bool tell) {
  MsgState& m = M();
  int id = 0;
  std::shared_ptr<sim::BrokerServers> srv;
  {
    std::lock_guard<std::mutex> g(m.lock);
    auto it = (m.*into).find(key);
    if (it == (m.*into).end()) return FALSE;
    id = it->second.id;
    srv = m.servers;
    const std::string server = it->second.server;
    (m.*into).erase(it);
    if (tell) TellStatus(m, key, -1);
    if (!Connected(m, server))
      for (auto& [k, sym] : m.symbols)
        if (sym->server == server) TellState(m, *sym, 0);
  }
  if (id && srv) srv->Disconnect(id);
  return TRUE;
}

}  // namespace
}  // namespace quill

BOOL QuillMsgConnect(int, const char* key, const char* address, int port, int, const char*, int, int) {
  if (!key || !*key) return FALSE;
  return Open(&MsgState::connections, key, address ? address : "", port, true);
}

BOOL QuillMsgDisconnect(const char* key, int) { return key && Close(&MsgState::connections, key, true); }

BOOL QuillMsgTakeOrlo(const char* name, const char* address, int port) {
  if (!name || !*name) return FALSE;
  return Open(&MsgState::orlo, name, address ? address : "", port, false);
}

void QuillMsgDropOrlo(const char* name) {
  if (name) Close(&MsgState::orlo, name, false);
}

BOOL QuillAddMsg(const char* msgId, const char* msgKey, int) {
  const std::string id = msgId ? msgId : "", key = msgKey ? msgKey : "";
  // The account and the set the MsgID names on its service's message server:
  // the service's id stands for the account's execution lines (the set its
  // branch names); the branch, "ORDR" and "TDFR" name their own sets.
  std::string service, server, setId;
  if (std::shared_ptr<sim::Broker> broker = QuillSimBroker())
    if (const sim::BrokerAccount* a = broker->Setup().FindAccount(key)) {
      service = a->service;
      if (id == a->service || id == a->branch) setId = a->branch;
      else if (id == "ORDR" || id == "TDFR") setId = id;
      for (const sim::ServerDesc& d : sim::BrokerServers::Describe(broker->Setup()))
        if (d.kind == sim::ServerKind::Message && d.service == service) server = d.name;
    }
  if (setId.empty()) {
    Log()(16).Write("QuillAddMsg %s %s: no such message set of the account", id.c_str(), key.c_str());
    return FALSE;
  }
  // A match report's account verified through order routing is read without its service's login.
  const std::shared_ptr<sim::BrokerServers> servers = ServersNow();
  if (!LoginSees(service, key) && !(servers && servers->WasVerified(key))) {
    Log()(16).Write("QuillAddMsg %s %s: not an account of the service's login", id.c_str(), key.c_str());
    return FALSE;
  }
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  auto& s = m.symbols[{id, key}];
  if (!s) {
    s = std::make_unique<Symbol>();
    s->msgId = id;
    s->msgKey = key;
    s->server = server;
    s->setId = setId;
    s->state = Connected(m, server) ? 1 : 0;
    if (s->state) Queue(m, Item{Item::Refresh, 0, 0, {id, key}});
  }
  return TRUE;
}

BOOL QuillRemoveMsg(const char* msgId, const char* msgKey) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  auto it = m.symbols.find({msgId ? msgId : "", msgKey ? msgKey : ""});
  if (it == m.symbols.end() || it->second->refs > 0) return FALSE;  // released first
  m.symbols.erase(it);
  return TRUE;
}

void* QuillGetMsgSymbol(const char* msgId, const char* msgKey) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  auto it = m.symbols.find({msgId ? msgId : "", msgKey ? msgKey : ""});
  if (it == m.symbols.end()) return nullptr;
  ++it->second->refs;
  return it->second.get();
}

void QuillReleaseMsgSymbol(void* symbol) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  if (Symbol* s = Find(m, symbol))
    if (s->refs > 0) --s->refs;
}

BOOL QuillGetMsgSymbolHeader(void* symbol, QUILLM_SYMBOL_HEADER* out) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  Symbol* s = Find(m, symbol);
  if (!s || !out) return FALSE;
  *out = QUILLM_SYMBOL_HEADER{};
  out->nCount = static_cast<int>(s->copy.rows.size());
  out->nRowSize = kQuillMsgRowSize;
  out->nDate = s->date;
  out->nState = s->state;
  return TRUE;
}

int QuillGetMsgSymbolCount(void* symbol) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  Symbol* s = Find(m, symbol);
  return s ? static_cast<int>(s->copy.rows.size()) : 0;
}

int QuillGetMsgSymbolData(void* symbol, int index, int count, char* buffer, int rowSize) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  Symbol* s = Find(m, symbol);
  if (!s || count < 1 || rowSize < 2) return 0;
  return s->copy.CopyRows(index, count, buffer, rowSize);
}

BOOL QuillMGetNotify(LPARAM handle, QUILLM_NOTIFY_RECORD* out, int* kind) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  auto it = m.notices.find(handle);
  if (it == m.notices.end()) {
    if (kind) *kind = -1;
    return FALSE;
  }
  if (out) *out = it->second.second;
  if (kind) *kind = it->second.first;
  m.notices.erase(it);
  return TRUE;
}

int QuillMGetDynamicDataLength(LPARAM handle) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  auto it = m.dynamic.find(handle);
  return it == m.dynamic.end() ? 0 : static_cast<int>(it->second.size()) + 1;
}

int QuillMGetDynamicData(LPARAM handle, char* buffer, int size) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  auto it = m.dynamic.find(handle);
  if (it == m.dynamic.end() || !buffer || size <= static_cast<int>(it->second.size())) return 0;
  std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
  const int n = static_cast<int>(it->second.size());
  m.dynamic.erase(it);
  return n;
}

BOOL QuillOnMsgNotify(const char*, int, int, const QUILLM_NOTIFY_RECORD*, const char*, BOOL* forward) {
  if (forward) *forward = TRUE;
  return TRUE;
}
