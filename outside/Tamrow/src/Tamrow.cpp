// The message-service client over the simulated broker's message servers.
#include "Tamrow.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "JobThread.h"
#include "QuillMsg.h"
#include "QuillSim.h"
#include "TamrowSim.h"
#include "ZephLog.h"
#include "sim/BrokerServers.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// A null pointer becomes an empty string, so callers test only for emptiness.
std::string Str(LPCSTR s) { return s ? s : ""; }

// Fills a fixed field whole: zeros first, then at most N - 1 characters, so it ends in a NUL and
// holds no old bytes. Longer text is cut: MsgID[9] takes 8 characters.
template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  std::memset(dst, 0, N);
  std::memcpy(dst, s.data(), std::min(s.size(), N - 1));
}

// Past this count the oldest record goes, and VeltMGetNotify answers FALSE for a message read that
// late.
constexpr size_t kKeptRecords = 4096;
// The code an answer keeps when no server was there to ask or none carried the identity.
constexpr int kNotConnected = sim::kStatusClosed;

// Filled on the library's thread before it is put into its Query, and only read after that, which
// is why the getters take no lock. The pointers they return end with the answer.
struct Answer : IMSGData {
  int code = 0;
  bool hasHeader = false;
  MSG_HEADER header{};
  char mark = '1';
  int restores = 0;
  std::vector<std::string> rows;
  int GetErrorCode() override { return code; }
  const MSG_HEADER* GetHeader() override { return hasHeader ? &header : nullptr; }
  char GetUpdateMark() override { return mark; }
  int GetValue() override { return restores; }
  int GetCount() override { return static_cast<int>(rows.size()); }
  const char* GetRow(int i) override {
    return i < 0 || i >= GetCount() ? nullptr : rows[static_cast<size_t>(i)].c_str();
  }
  ~Answer() override = default;
};

// A nonzero serverConn is the test for a live connection. The server name alone is not: it is
// looked up by address even when the connect gave a failing status.
struct Conn {
  std::string name, address;
  int port = 0;
  // Set when VeltMsgConnect is called, before its job runs. CloseConn puts it back to -1, which
  // makes a connect still in the queue do nothing.
  int kind = -1;      // -1 not connecting
  int serverConn = 0;  // the servers' id
  std::string server;  // the server's name once reached
  int status = 0;
};

// One counted subscription with the rows held for it. Rows and reports are taken only from the
// server named here, so two servers carrying the same identity do not mix.
struct Sub {
  std::string id, key;
  int refs = 0;
  std::string server;  // the server that carries it, empty until found
  sim::MsgCopy copy;
};

// The answer stays null until the library's thread has stored it. A cancelled query keeps its
// entry until it is released.
struct Query {
  MSGParamQuery param{};
  std::unique_ptr<Answer> answer;
  bool cancelled = false;
};

struct Record {
  int kind;
  MSG_NOTIFY_RECORD rec;
  // Filled for the tagged report (kind 9) and empty for the other kinds.
  std::string dynamic;
};

class Client;

struct State {
  // Not recursive: a function that takes it, such as Refresh, must be called with it free.
  std::mutex lock;  // everything below but the jobs and the events
  HWND wnd = nullptr;
  std::string auth;
  std::map<std::string, Conn> conns;
  std::map<std::string, Sub> subs;  // by MsgID + '\n' + MsgKey
  std::map<LPARAM, Query> queries;
  // Handles count up from 1 and are not used again, so a released handle finds nothing.
  LPARAM nextQuery = 1;
  // Ordered by number, so the first entry is the oldest, the one to drop when too many are kept.
  std::map<LPARAM, Record> records;
  // A range of their own: the message manager's window hears the trading
  // proxy's message side as WM_MSG_NOTIFY too and tells the two apart by it.
  LPARAM nextRecord = 0x40000001;
  std::shared_ptr<sim::BrokerServers> servers;  // set by a test, else the broker's
  std::shared_ptr<sim::BrokerServers> using_;   // the ones connected to
  std::unique_ptr<Client> client;

  CJobThread worker;  // the library's thread

  std::mutex eventLock;  // held while the events run
  std::vector<IVeltMsgEvent*> events;
};

State& S() {
  static State* s = new State;  // lives to the end: the servers may still hand over
  return *s;
}

// The separator keeps pairs apart that would otherwise join to the same text, such as "AB" with
// "C" and "A" with "BC".
std::string SubKey(const std::string& id, const std::string& key) { return id + '\n' + key; }

// Hands a job to the library's thread (dropped before VeltMsgInit: nobody to tell).
void Post(std::function<void()> job) { S().worker.Post(std::move(job)); }

// Keeps a record and posts it. Under s.lock.
void Tell(State& s, int kind, const MSG_NOTIFY_RECORD& rec, const std::string& dynamic = "") {
  if (!s.wnd) return;
  const LPARAM id = s.nextRecord++;
  s.records[id] = Record{kind, rec, dynamic};
  while (s.records.size() > kKeptRecords) s.records.erase(s.records.begin());
  // When the post fails, nobody will learn the number, so the record is dropped again.
  if (!PostMessageA(s.wnd, WM_MSG_NOTIFY, static_cast<WPARAM>(kind), id)) s.records.erase(id);
}

MSG_NOTIFY_RECORD RecordOf(const Sub& sub) {
  MSG_NOTIFY_RECORD r{};
  Put(r.MsgID, sub.id);
  Put(r.MsgKey, sub.key);
  return r;
}

// Tells new rows by their first number and count: from 5 with count 1 is kind 2 at row 5, from 5
// with count 3 is kind 3 for rows 5 to 7. Nothing new posts nothing.
void TellRows(State& s, const Sub& sub, int from, int count) {
  if (count <= 0) return;
  MSG_NOTIFY_RECORD r = RecordOf(sub);
  r.nIndex = from;
  r.nCount = count;
  Tell(s, count == 1 ? 2 : 3, r);
}

void TellStatus(State& s, const std::string& name, int status) {
  MSG_NOTIFY_RECORD r{};
  Put(r.text, name);
  r.nStatus = status;
  Tell(s, 0, r);
  // A lost or missing server is told twice: as the status (kind 0), then as a drop (kind 7) with
  // the same name and code.
  if (status == sim::kStatusDown || status == sim::kStatusNoServer) {
    MSG_NOTIFY_RECORD d{};
    Put(d.text, name);
    d.nStatus = status;
    Tell(s, 7, d);
  }
}

// Reads what the subscription lacks from its server (the whole set when it
// has no server yet: the first connected one that carries it). On the thread.
void Refresh(const std::string& subKey, bool whole) {
  State& s = S();
  std::vector<std::string> servers;
  std::string id, key;
  // Left at 0 for a whole read, which tells the server that nothing is held.
  int gen = 0, count = 0, restores = 0;
  std::shared_ptr<sim::BrokerServers> srv;
  {
    // What the query needs is copied out under the lock. The query itself runs without it, so
    // calls from other threads do not wait for a server.
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.subs.find(subKey);
    // Without a connection there is nothing to ask yet. The connect job later refreshes each
    // subscription that has no server.
    if (it == s.subs.end() || !s.using_) return;
    srv = s.using_;
    Sub& sub = it->second;
    id = sub.id;
    key = sub.key;
    if (!whole && !sub.server.empty()) {
      servers.push_back(sub.server);
      gen = sub.copy.generation;
      count = static_cast<int>(sub.copy.rows.size());
      restores = sub.copy.restores;
    } else {
      // A whole read is not bound to the earlier server: the connected ones are tried in the order
      // of their entry names.
      for (const auto& [n, c] : s.conns)
        if (!c.server.empty() && (c.status == sim::kStatusConnected || c.status == sim::kStatusRestored))
          servers.push_back(c.server);
    }
  }
  for (const std::string& server : servers) {
    const sim::MsgAnswer a = srv->Query(server, id, key, gen, count, restores);
    // This server failed or lacks the identity, so the next is tried. If none answers, the
    // subscription keeps its rows and server as they were.
    if (a.code || !a.carried) continue;
    std::lock_guard<std::mutex> g(s.lock);
    // Looked up again, since the last reference may have been removed while the query ran.
    auto it = s.subs.find(subKey);
    if (it == s.subs.end()) return;
    Sub& sub = it->second;
    sub.server = server;
    // Must be worked out before Take changes the copy. A first read has no rows and so tells no
    // reload; nor does VeltMsgUpdateData's read, which has already cleared the rows and told kind
    // 1 itself.
    const bool reload = whole && !sub.copy.rows.empty();
    const auto [from, n] = sub.copy.Take(a);
    if (reload) Tell(s, 1, RecordOf(sub));
    TellRows(s, sub, from, n);
    return;
  }
}

// What the servers tell, handed to the thread in their order.
class Client : public sim::ServerClient {
 public:
  void OnRows(const std::string& server, const std::string& msgId, const std::string& msgKey, int first,
              const std::vector<std::string>& rows) override {
    // Captures by value, since the job runs after the callback's references may have ended. The
    // callback takes no s.lock itself, so it can come while a connect or disconnect holds that
    // lock.
    Post([=] {
      State& s = S();
      bool gap = false;
      {
        std::lock_guard<std::mutex> g(s.lock);
        auto it = s.subs.find(SubKey(msgId, msgKey));
        if (it == s.subs.end() || it->second.server != server) return;
        Sub& sub = it->second;
        std::pair<int, int> got;
        // A false result means the rows could not be joined to those held. None of them are told
        // then, and the refresh below asks the server for what follows the held rows.
        gap = !sub.copy.TakeTold(first, rows, got);
        if (!gap) TellRows(s, sub, got.first, got.second);
      }
      // Called after the guard's block has ended, because Refresh takes s.lock itself.
      if (gap) Refresh(SubKey(msgId, msgKey), false);
    });
  }
  void OnReport(const std::string& server, const std::string& msgKey, const std::string& fixed,
                const std::string& tagged) override {
    Post([=] {
      State& s = S();
      LPARAM fixedId = 0, taggedId = 0;
      {
        std::lock_guard<std::mutex> g(s.lock);
        // A report is passed on only when its key is subscribed under "ORDR" and came from that
        // subscription's server.
        auto it = s.subs.find(SubKey("ORDR", msgKey));
        if (it == s.subs.end() || it->second.server != server) return;
        MSG_NOTIFY_RECORD r = RecordOf(it->second);
        Put(r.text, fixed);
        Tell(s, 5, r);
        // With a window set, Tell has just used this number, and the lock still held keeps another
        // record from coming between.
        fixedId = s.nextRecord - 1;
        Tell(s, 9, RecordOf(it->second), tagged);
        taggedId = s.nextRecord - 1;
      }
      // s.lock is free by now, so an event may call VeltMGetDynamicData or VeltMGetNotify. An
      // event must not add or remove events: eventLock is held through the whole loop.
      std::lock_guard<std::mutex> e(s.eventLock);
      for (IVeltMsgEvent* ev : s.events) {
        // Events hear the tagged report first, while the window's messages are posted the other
        // way round, 5 and then 9.
        ev->VeltMsgNotify(9, taggedId);
        ev->VeltMsgNotify(5, fixedId);
      }
    });
  }
  void OnStatus(const std::string& server, int status) override {
    Post([=] {
      State& s = S();
      // When back, the server tells the rows it kept meanwhile.
      std::lock_guard<std::mutex> g(s.lock);
      // Several entries can lead to one server; each that is still connected is told under its own
      // name.
      for (auto& [n, c] : s.conns)
        if (c.server == server && c.serverConn) {
          c.status = status;
          TellStatus(s, c.name, status);
        }
    });
  }
};

std::shared_ptr<sim::BrokerServers> ServersNow(State& s) {
  if (s.servers) return s.servers;
  return sim::BrokerServers::For(QuillSimBroker());
}

// Ends a connection and keeps its entry, under s.lock. The proxy's message side is dropped first,
// while kind still says 3. A second call finds serverConn 0 and ends nothing again. The status is
// left for the caller to tell.
void CloseConn(State& s, Conn& c, std::shared_ptr<sim::BrokerServers>& srv) {
  if (c.serverConn && c.kind == 3) QuillMsgDropOrlo(c.name.c_str());
  if (c.serverConn && srv) srv->Disconnect(c.serverConn);
  c.serverConn = 0;
  c.server.clear();
  c.kind = -1;
}

}  // namespace

void TamrowSimSetServers(std::shared_ptr<sim::BrokerServers> servers) {
  std::lock_guard<std::mutex> g(S().lock);
  S().servers = std::move(servers);
}

bool TamrowSimWait(int timeoutMs) { return S().worker.WaitIdle(timeoutMs); }

// The window and the client are set before the thread starts, since its jobs use both. A repeated
// call changes the window and keeps the client.
BOOL VeltMsgInit(HWND hNotify) {
  State& s = S();
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.wnd = hNotify;
    if (!s.client) s.client = std::make_unique<Client>();
  }
  s.worker.Start();
  return TRUE;
}

void VeltMsgAskEnd() { S().worker.AskStop(); }

void VeltMsgFini() {
  State& s = S();
  {
    std::lock_guard<std::mutex> g(s.lock);
    for (auto& [n, c] : s.conns) CloseConn(s, c, s.using_);
  }
  // s.lock must be free here: the queued jobs take it, and Stop waits for them. The window is
  // cleared only afterwards, so what those jobs tell is still posted.
  s.worker.Stop();  // runs what is queued, then ends
  std::lock_guard<std::mutex> g(s.lock);
  s.wnd = nullptr;
  s.using_.reset();
}

void VeltMsgFiniData() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  for (auto& [n, c] : s.conns) CloseConn(s, c, s.using_);
  s.conns.clear();
  s.subs.clear();
  // Frees the answers too, so IMSGData pointers handed out earlier end here.
  s.queries.clear();
  s.records.clear();
  // Overwrites the text first, because clear() alone need not touch the old characters.
  std::fill(s.auth.begin(), s.auth.end(), '\0');
  s.auth.clear();
}

BOOL VeltMsgSetAuth(LPCSTR lpszAuth) {
  std::lock_guard<std::mutex> g(S().lock);
  S().auth = Str(lpszAuth);  // kept for the connections; never logged
  return TRUE;
}

BOOL VeltMsgAddConnectInfo(LPCSTR lpszName, LPCSTR lpszAddress, LPCSTR lpszAddress2, int nPort, int) {
  // The second address is used only when the first is empty, not as a fallback after a failed
  // connect.
  const std::string name = Str(lpszName), address = Str(lpszAddress).empty() ? Str(lpszAddress2) : Str(lpszAddress);
  if (name.empty() || address.empty() || nPort <= 0 || nPort > 65535) {
    Log()(8).Write("Tamrow: connection entry '%s' lacks an address or port", name.c_str());
    return FALSE;
  }
  std::lock_guard<std::mutex> g(S().lock);
  Conn& c = S().conns[name];
  if (c.serverConn) return TRUE;  // connected: the entry stays as it is
  c.name = name;
  c.address = address;
  c.port = nPort;
  return TRUE;
}

BOOL VeltMsgRemoveConnectInfo(LPCSTR lpszName) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.conns.find(Str(lpszName));
  if (it == s.conns.end()) return FALSE;
  const bool was = it->second.serverConn != 0;
  CloseConn(s, it->second, s.using_);
  // Told before the erase, which ends the name it->first refers to. An entry that was not
  // connected goes without a status.
  if (was) TellStatus(s, it->first, -1);
  s.conns.erase(it);
  return TRUE;
}

BOOL VeltMsgConnect(LPCSTR lpszName, int nKind) {
  const std::string name = Str(lpszName);
  State& s = S();
  {
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.conns.find(name);
    if (it == s.conns.end() || nKind < 0 || nKind > 3) {
      Log()(8).Write("Tamrow: connect to unknown entry '%s' (kind %d)", name.c_str(), nKind);
      return FALSE;
    }
    it->second.kind = nKind;
  }
  // Takes only the name and finds the entry again, since it may be removed before the job runs.
  Post([name] {
    State& st = S();
    std::vector<std::string> place;
    {
      std::lock_guard<std::mutex> g(st.lock);
      auto it = st.conns.find(name);
      // A kind below 0 means a disconnect came first. An entry already connected is left alone and
      // no new status is told.
      if (it == st.conns.end() || it->second.kind < 0 || it->second.serverConn) return;
      Conn& c = it->second;
      std::shared_ptr<sim::BrokerServers> srv = ServersNow(st);
      if (srv && st.using_ && st.using_ != srv) {
        // All connections share the one set in using_, so a change of set closes every entry. That
        // resets this entry's kind too, and the order-routing test below needs it, so it is kept
        // and put back.
        const int kind = c.kind;
        for (auto& [n, other] : st.conns) CloseConn(st, other, st.using_);  // another broker's
        c.kind = kind;
      }
      st.using_ = srv;
      int id = 0;
      const int status =
          srv ? srv->Connect(sim::ServerKind::Message, c.address, c.port, st.client.get(), id) : sim::kStatusNoServer;
      c.serverConn = id;
      c.status = status;
      // Subscriptions and the servers' callbacks refer to the server by this name, not by the
      // entry's.
      if (const sim::ServerDesc* d = srv ? srv->FindAt(sim::ServerKind::Message, c.address, c.port) : nullptr)
        c.server = d->name;
      // An order-routing connection to the trading proxy's servers serves its
      // message side too (under the lock: a disconnect cannot come between).
      if (id && c.kind == 3 && srv == sim::BrokerServers::For(QuillSimBroker()))
        QuillMsgTakeOrlo(name.c_str(), c.address.c_str(), c.port);
      if (status != sim::kStatusConnected)
        Log()(8).Write("Tamrow: %s at %s:%d: status %d", name.c_str(), c.address.c_str(), c.port, status);
      TellStatus(st, name, status);
      // Picks the subscriptions without a server and those this server carried before; the ones
      // another server carries stay there. They are only collected here, since Refresh needs the
      // lock free.
      if (status == sim::kStatusConnected)
        for (const auto& [k, sub] : st.subs)
          if (sub.server.empty() || sub.server == c.server) place.push_back(k);
    }
    for (const std::string& k : place) Refresh(k, true);
  });
  return TRUE;
}

BOOL VeltMsgDisconnect(LPCSTR lpszName) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.conns.find(Str(lpszName));
  if (it == s.conns.end()) return FALSE;
  const bool was = it->second.serverConn != 0;
  // Copied first, because CloseConn clears the entry's own.
  const std::string server = it->second.server;
  CloseConn(s, it->second, s.using_);
  // These subscriptions keep their rows and count but belong to no server, so the next connect
  // looks for one that carries them.
  for (auto& [k, sub] : s.subs)
    if (sub.server == server) sub.server.clear();
  if (was) TellStatus(s, it->first, sim::kStatusClosed);
  return TRUE;
}

int VeltMsgAddMsg(LPCSTR lpszMsgID, LPCSTR lpszMsgKey) {
  const std::string id = Str(lpszMsgID), key = Str(lpszMsgKey);
  // The limits are MsgID[9] and MsgKey[17] less their NUL; a longer name would be cut in the
  // records and name another identity. An empty key is allowed.
  if (id.empty() || id.size() > 8 || key.size() > 16) return 0;
  State& s = S();
  int refs;
  {
    std::lock_guard<std::mutex> g(s.lock);
    Sub& sub = s.subs[SubKey(id, key)];
    sub.id = id;
    sub.key = key;
    refs = ++sub.refs;
  }
  // Later references start no read and get no message for rows already held; their callers find
  // those with VeltMsgGetMsgCount and VeltMsgGetMsgData.
  if (refs == 1) {
    const std::string k = SubKey(id, key);
    Post([k] { Refresh(k, true); });
  }
  return refs;
}

int VeltMsgRemoveMsg(LPCSTR lpszMsgID, LPCSTR lpszMsgKey) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.subs.find(SubKey(Str(lpszMsgID), Str(lpszMsgKey)));
  if (it == s.subs.end()) return 0;
  const int left = --it->second.refs;
  if (left <= 0) {
    // The rows go with the entry. A job still queued for it finds nothing and ends, and a later
    // add starts from an empty copy.
    s.subs.erase(it);
    return 0;
  }
  return left;
}

int VeltMsgGetMsgCount(LPCSTR lpszMsgID, LPCSTR lpszMsgKey) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.subs.find(SubKey(Str(lpszMsgID), Str(lpszMsgKey)));
  return it == s.subs.end() ? 0 : static_cast<int>(it->second.copy.rows.size());
}

BOOL VeltMsgGetMsgHeader(LPCSTR lpszMsgID, LPCSTR lpszMsgKey, MSG_HEADER* pHeader) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.subs.find(SubKey(Str(lpszMsgID), Str(lpszMsgKey)));
  if (it == s.subs.end() || !pHeader) return FALSE;
  *pHeader = MSG_HEADER{};
  Put(pHeader->MsgID, it->second.id);
  // Describes the rows held here, not the server's set: with 7 rows held, nCount and nRows are 7
  // and nFirst is 1.
  pHeader->nGeneration = it->second.copy.generation;
  pHeader->nCount = static_cast<int>(it->second.copy.rows.size());
  pHeader->nFirst = 1;
  pHeader->nRows = pHeader->nCount;
  return TRUE;
}

int VeltMsgGetMsgData(LPCSTR lpszMsgID, LPCSTR lpszMsgKey, int nIndex, int nCount, char* pBuf, int nRowSize) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.subs.find(SubKey(Str(lpszMsgID), Str(lpszMsgKey)));
  // The buffer's size cannot be checked here: the caller provides nCount * nRowSize bytes, so 10
  // rows of 200 need 2,000.
  if (it == s.subs.end() || !pBuf || nRowSize < 1 || nIndex < 1 || nCount < 0) return 0;
  return it->second.copy.CopyRows(nIndex, nCount, pBuf, nRowSize);
}

void VeltMsgClearBuffer(LPCSTR lpszMsgID, LPCSTR lpszMsgKey) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.subs.find(SubKey(Str(lpszMsgID), Str(lpszMsgKey)));
  if (it == s.subs.end()) return;
  // The references and the server stay. Nothing is told to the window and no read is started.
  it->second.copy.Clear();
}

BOOL VeltMsgUpdateData(LPCSTR lpszMsgID, LPCSTR lpszMsgKey) {
  const std::string k = SubKey(Str(lpszMsgID), Str(lpszMsgKey));
  {
    std::lock_guard<std::mutex> g(S().lock);
    if (!S().subs.count(k)) return FALSE;
  }
  // The rows are cleared in the job, not in the call, so they stay readable until then and the
  // clearing keeps its place among the rows told earlier.
  Post([k] {
    {
      State& s = S();
      std::lock_guard<std::mutex> g(s.lock);
      auto it = s.subs.find(k);
      if (it == s.subs.end()) return;
      it->second.copy.rows.clear();
      Tell(s, 1, RecordOf(it->second));
    }
    Refresh(k, true);
  });
  return TRUE;
}

// Either output may be null. Reading does not remove the record, so it can be read again while it
// is kept.
BOOL VeltMGetNotify(LPARAM lParam, MSG_NOTIFY_RECORD* pRecord, int* pKind) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.records.find(lParam);
  if (it == s.records.end()) return FALSE;
  if (pRecord) *pRecord = it->second.rec;
  if (pKind) *pKind = it->second.kind;
  return TRUE;
}

int VeltMGetDynamicDataLength(LPARAM lParam) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.records.find(lParam);
  return it == s.records.end() ? 0 : static_cast<int>(it->second.dynamic.size());
}

int VeltMGetDynamicData(LPARAM lParam, char* pBuf, int nSize) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.records.find(lParam);
  // The buffer needs room for the NUL as well: a text of 120 characters takes an nSize of at least
  // 121.
  if (it == s.records.end() || !pBuf || nSize <= static_cast<int>(it->second.dynamic.size())) return 0;
  std::memcpy(pBuf, it->second.dynamic.data(), it->second.dynamic.size());
  pBuf[it->second.dynamic.size()] = 0;
  return static_cast<int>(it->second.dynamic.size());
}

BOOL VeltMsgAddEvent(IVeltMsgEvent* pEvent) {
  if (!pEvent) return FALSE;
  std::lock_guard<std::mutex> g(S().eventLock);
  std::vector<IVeltMsgEvent*>& v = S().events;
  // An event added twice is still called once per report and kind.
  if (std::find(v.begin(), v.end(), pEvent) == v.end()) v.push_back(pEvent);
  return TRUE;
}

BOOL VeltMsgRemoveEvent(IVeltMsgEvent* pEvent) {
  std::lock_guard<std::mutex> g(S().eventLock);  // waits out a running call (not from inside one)
  std::vector<IVeltMsgEvent*>& v = S().events;
  auto it = std::find(v.begin(), v.end(), pEvent);
  if (it == v.end()) return FALSE;
  v.erase(it);
  return TRUE;
}

BOOL VeltMQuery(const MSGParamQuery* pQuery, LPARAM* pHandle) {
  if (!pQuery || !pHandle || !pQuery->MsgID[0]) return FALSE;
  State& s = S();
  LPARAM h;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.wnd) return FALSE;
    h = s.nextQuery++;
    s.queries[h].param = *pQuery;
  }
  if (!s.worker.IsRunning()) return FALSE;
  *pHandle = h;
  // The caller's handle is written before the job is queued, so it is there before the message
  // naming it can be posted.
  Post([h] {
    State& st = S();
    MSGParamQuery q;
    std::vector<std::string> servers;
    std::shared_ptr<sim::BrokerServers> srv;
    {
      std::lock_guard<std::mutex> g(st.lock);
      auto it = st.queries.find(h);
      if (it == st.queries.end() || it->second.cancelled) return;
      q = it->second.param;
      srv = st.using_;
      // The fields may be full without a NUL, so the length is bounded by their size.
      const std::string id(q.MsgID, strnlen(q.MsgID, sizeof q.MsgID)), key(q.MsgKey, strnlen(q.MsgKey, sizeof q.MsgKey));
      auto sub = st.subs.find(SubKey(id, key));
      // The subscription's own server is asked first, then those of the connected entries.
      if (sub != st.subs.end() && !sub->second.server.empty()) servers.push_back(sub->second.server);
      for (const auto& [n, c] : st.conns)
        if (!c.server.empty() && c.serverConn) servers.push_back(c.server);
    }
    auto a = std::make_unique<Answer>();
    a->code = kNotConnected;
    const std::string id(q.MsgID, strnlen(q.MsgID, sizeof q.MsgID)), key(q.MsgKey, strnlen(q.MsgKey, sizeof q.MsgKey));
    for (const std::string& server : servers) {
      const sim::MsgAnswer m = srv->Query(server, id, key, q.nStatus1, q.nStatus2, q.nStatus3);
      // The code is kept while the other servers are tried: a later success sets it to 0, a later
      // failure replaces it.
      if (m.code) {
        a->code = m.code;
        continue;
      }
      if (!m.carried) continue;
      a->code = 0;
      a->hasHeader = true;
      Put(a->header.MsgID, id);
      a->header.nGeneration = m.generation;
      // Here the count is the server's, which can exceed the rows in this answer when only the
      // later ones were sent.
      a->header.nCount = m.count;
      a->header.nFirst = m.first;
      a->header.nRows = static_cast<int>(m.rows.size());
      a->mark = m.mark;
      a->restores = m.restores;
      a->rows = m.rows;
      break;
    }
    std::lock_guard<std::mutex> g(st.lock);
    auto it = st.queries.find(h);
    // Cancelled or released while the query ran: the answer is dropped and no message is posted.
    if (it == st.queries.end() || it->second.cancelled) return;
    it->second.answer = std::move(a);
    if (st.wnd) PostMessageA(st.wnd, WM_TRADE_MSG_NOTIFY, 0, h);
  });
  return TRUE;
}

BOOL VeltMGetInterfaceQuery(LPARAM hQuery, IMSGData** ppData) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.queries.find(hQuery);
  // FALSE while the query is still running. A failed query does have an answer, whose GetErrorCode
  // tells why.
  if (!ppData || it == s.queries.end() || !it->second.answer || it->second.cancelled) return FALSE;
  *ppData = it->second.answer.get();
  return TRUE;
}

BOOL VeltMCancel(LPARAM hQuery) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.queries.find(hQuery);
  if (it == s.queries.end()) return FALSE;
  // Only marks the entry, which still has to be released. A job not yet started skips its query.
  it->second.cancelled = true;
  return TRUE;
}

BOOL VeltMRelease(LPARAM hQuery) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // Also allowed while the query runs: its job then finds no entry and drops what it read.
  return s.queries.erase(hQuery) ? TRUE : FALSE;
}
