// The proxy's message side over the direct carrier's broker: its events
// become execution lines (rows of a subscription) and order reports (dynamic
// data), queued in event order and handed over by one thread of the proxy.
#include "QuillMsg.h"

#include <algorithm>
#include <condition_variable>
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
#include "VeltSim.h"
#include "ZephLog.h"
#include "sim/BrokerLines.h"
#include "zwin/SignalStack.h"

namespace quill {
namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

struct Symbol {
  std::string msgId, msgKey;
  std::vector<std::string> rows;
  int date = 0;
  int refs = 0;  // QuillGetMsgSymbol handles out
};

struct Item {
  bool dynamic;  // true: TradeMsgNotify(9, handle); false: 1144 (kind, handle)
  int kind;
  LPARAM handle;
};

constexpr size_t kMaxWaiting = 10000;

struct MsgState {
  std::mutex lock;
  std::condition_variable wake;
  HWND window = nullptr;
  ITradeMsgEvent* event = nullptr;
  std::thread worker;
  int generation = 0;  // a worker runs while it is its own
  std::deque<Item> queue;
  std::shared_ptr<sim::Broker> broker;  // fed from while set
  int sub = 0;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Symbol>> symbols;
  std::map<std::string, int> connections;  // key -> status
  LPARAM nextHandle = 1;
  std::map<LPARAM, std::pair<int, QUILLM_NOTIFY_RECORD>> notices;
  std::map<LPARAM, std::string> dynamic;
};

MsgState& M() {
  static MsgState m;
  return m;
}

template <class Map>
void Bound(Map& m) {
  if (m.size() > kMaxWaiting) m.erase(m.begin());
}

// Under m.lock.
void Queue(MsgState& m, Item it) {
  m.queue.push_back(it);
  m.wake.notify_one();
}

void QueueNotice(MsgState& m, int kind, const QUILLM_NOTIFY_RECORD& rec) {
  const LPARAM h = m.nextHandle++;
  m.notices[h] = {kind, rec};
  Bound(m.notices);
  Queue(m, Item{false, kind, h});
}

const char* ReportKind(sim::BrokerEvent::Kind k) {
  using K = sim::BrokerEvent::Kind;
  switch (k) {
    case K::Changed: return "3";
    case K::Cancelled:
    case K::Expired: return "4";
    case K::Filled: return "6";
    default: return "2";
  }
}

// The order report of an event as dynamic data: header fields (3 MsgID, 4
// MsgKey, 5 the report's kind), character 5, then the body's fields.
std::string Report(const std::string& msgId, const std::string& msgKey, const sim::BrokerEvent& e) {
  auto field = [](int n, const std::string& v) { return std::to_string(n) + '\x06' + v; };
  const sim::BrokerOrder& o = e.order;
  std::string head = field(1, "3") + '\x07' + field(3, msgId) + '\x07' + field(4, msgKey) + '\x07' +
                     field(5, ReportKind(e.kind));
  std::string body = field(11, o.number) + '\x07' + field(12, o.request.symbol) + '\x07' +
                     field(13, std::string(1, o.request.side)) + '\x07' + field(14, std::to_string(o.limit)) + '\x07' +
                     field(15, std::to_string(o.request.quantity)) + '\x07' + field(16, std::to_string(o.filled)) +
                     '\x07' + field(17, std::to_string(static_cast<int>(o.state))) + '\x07' +
                     field(18, std::to_string(e.timeMs / 1000)) + '\x07' + field(19, std::to_string(e.code));
  return head + '\x05' + body;
}

void OnBrokerEvent(const sim::BrokerEvent& e) {
  using K = sim::BrokerEvent::Kind;
  if (e.kind == K::Money || e.kind == K::Holding || e.order.id == 0) return;
  std::shared_ptr<sim::Market> market = VeltAttachedMarket();
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  if (!m.broker) return;
  const sim::BrokerAccount* acc = m.broker->Setup().FindAccount(e.account);
  if (!acc) return;
  auto it = m.symbols.find({acc->service, acc->id});
  if (it == m.symbols.end()) return;
  Symbol& sym = *it->second;
  if (e.kind == K::Filled && market) {
    sym.rows.push_back(sim::ExecutionLine(market->GetUniverse(), e.order, e.fill));
    sym.date = e.order.date;
    QUILLM_NOTIFY_RECORD rec{};
    Put(rec.msgId, sym.msgId);
    Put(rec.msgKey, sym.msgKey);
    rec.nIndex = static_cast<int>(sym.rows.size());
    rec.nCount = 1;
    QueueNotice(m, 2, rec);
  }
  const LPARAM h = m.nextHandle++;
  m.dynamic[h] = Report(sym.msgId, sym.msgKey, e);
  Bound(m.dynamic);
  Queue(m, Item{true, 9, h});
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
    HWND window = m.window;
    ITradeMsgEvent* ev = m.event;
    g.unlock();
    // Outside the lock: the caller reads the handle back from here.
    if (it.dynamic) {
      if (ev) ev->TradeMsgNotify(it.kind, it.handle);
    } else if (window && IsWindow(window)) {
      PostMessageA(window, WM_MSG_NOTIFY, static_cast<WPARAM>(it.kind), it.handle);
    }
    g.lock();
  }
}

// Under m.lock: the broker's events reach the subscriptions while the direct carrier runs.
void EnsureFeed(MsgState& m) {
  if (m.broker) return;
  m.broker = QuillSimBroker();
  if (m.broker) m.sub = m.broker->Subscribe(OnBrokerEvent);
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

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

std::string QuillMsgServerAddress(const std::string& serviceId) { return "msg." + Lower(serviceId) + ".sim"; }

BOOL QuillMInit(HWND hWnd, ITradeMsgEvent* pEvent) {
  if (!hWnd || !IsWindow(hWnd)) {
    Log()(8).Write("QuillMInit without a window");
    return FALSE;
  }
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  m.window = hWnd;
  m.event = pEvent;
  EnsureFeed(m);
  if (!m.worker.joinable()) m.worker = std::thread(Run, m.generation);
  return TRUE;
}

void QuillMFini() {
  MsgState& m = M();
  std::thread worker;
  std::shared_ptr<sim::Broker> broker;
  int sub = 0;
  {
    std::lock_guard<std::mutex> g(m.lock);
    ++m.generation;
    m.wake.notify_all();
    worker.swap(m.worker);
    broker.swap(m.broker);
    sub = m.sub;
  }
  // Outside the lock: the thread and the broker's telling take it. Called
  // from the caller's TradeMsgNotify, the thread ends when that returns.
  if (worker.joinable()) {
    if (worker.get_id() == std::this_thread::get_id()) worker.detach();
    else worker.join();
  }
  if (broker) broker->Unsubscribe(sub);
  std::lock_guard<std::mutex> g(m.lock);
  m.queue.clear();
  m.symbols.clear();
  m.connections.clear();
  m.notices.clear();
  m.dynamic.clear();
  m.window = nullptr;
  m.event = nullptr;
}

BOOL QuillMsgConnect(int, const char* key, const char* address, int port, int, const char*, int, int) {
  if (!key || !*key) return FALSE;
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  if (!m.worker.joinable()) {
    Log()(8).Write("QuillMsgConnect before QuillMInit");
    return FALSE;
  }
  int status = 201;  // no such server in the simulation
  for (int i = 0; i < QuillPGetTSCount(); ++i) {
    QUILLP_TSINFO info{};
    if (QuillPGetTSInfo(i, &info) && address && QuillMsgServerAddress(info.id) == address && port == kQuillMsgPort)
      status = 100;
  }
  m.connections[key] = status;
  QUILLM_NOTIFY_RECORD rec{};
  Put(rec.text, key);
  rec.nStatus = status;
  QueueNotice(m, 0, rec);
  Log()(64).Write("QuillMsgConnect %s: %d", key, status);
  return TRUE;
}

BOOL QuillMsgDisconnect(const char* key, int) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  if (!key || !m.connections.erase(key)) return FALSE;
  QUILLM_NOTIFY_RECORD rec{};
  Put(rec.text, key);
  rec.nStatus = -1;
  QueueNotice(m, 0, rec);
  return TRUE;
}

BOOL QuillAddMsg(const char* msgId, const char* msgKey, int) {
  const std::string id = msgId ? msgId : "", key = msgKey ? msgKey : "";
  if (!LoginSees(id, key)) {
    Log()(16).Write("QuillAddMsg %s %s: not an account of the service's login", id.c_str(), key.c_str());
    return FALSE;
  }
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  EnsureFeed(m);
  auto& s = m.symbols[{id, key}];
  if (!s) {
    s = std::make_unique<Symbol>();
    s->msgId = id;
    s->msgKey = key;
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
  out->nCount = static_cast<int>(s->rows.size());
  out->nRowSize = kQuillMsgRowSize;
  out->nDate = s->date;
  out->nState = 1;
  return TRUE;
}

int QuillGetMsgSymbolCount(void* symbol) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  Symbol* s = Find(m, symbol);
  return s ? static_cast<int>(s->rows.size()) : 0;
}

int QuillGetMsgSymbolData(void* symbol, int index, int count, char* buffer, int rowSize) {
  MsgState& m = M();
  std::lock_guard<std::mutex> g(m.lock);
  Symbol* s = Find(m, symbol);
  if (!s || !buffer || index < 1 || count < 1 || rowSize < 2) return 0;
  int n = 0;
  for (int i = index; i < index + count && i <= static_cast<int>(s->rows.size()); ++i, ++n) {
    char* row = buffer + static_cast<size_t>(n) * static_cast<size_t>(rowSize);
    std::memset(row, 0, static_cast<size_t>(rowSize));
    const std::string& t = s->rows[static_cast<size_t>(i - 1)];
    std::memcpy(row, t.data(), std::min(t.size(), static_cast<size_t>(rowSize - 1)));
  }
  return n;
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
