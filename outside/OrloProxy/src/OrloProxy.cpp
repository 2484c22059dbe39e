// The order-routing client over the simulated broker's routing servers.
#include "OrloProxy.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "JobThread.h"
#include "KorrProxy.h"
#include "OrloSim.h"
#include "QuillSim.h"
#include "ZephLog.h"
#include "sim/BrokerServers.h"
#include "sim/Secret.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Reads a fixed text field that may lack its NUL: strnlen stops at N, so a completely filled
// 11-byte field gives 11 characters and the read never runs into the next field of the packed
// record.
template <size_t N>
std::string Get(const char (&src)[N]) {
  return std::string(src, strnlen(src, N));
}
// Cuts the text to N - 1 bytes and zeroes the rest, so the field always ends in a NUL. An 11-byte
// account field keeps at most 10 characters.
template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  std::memset(dst, 0, N);
  std::memcpy(dst, s.data(), std::min(s.size(), N - 1));
}
using sim::Wipe;

struct Item : IOrloTDFItem {
  sim::TdfItem item;
  int index = 0;
  const char* GetCode() override { return item.code.c_str(); }
  int GetIndex() override { return index; }
  uint16_t GetHeaderLength() override { return static_cast<uint16_t>(item.header.size()); }
  uint16_t GetRecordLength() override { return item.recordLength; }
  uint32_t GetRecordCount() override { return item.count; }
  uint32_t GetReportDate() override { return item.date; }
  BOOL CopyHeader(void* p, int n) override { return Copy(item.header, p, n); }
  BOOL CopyRecords(void* p, int n) override { return Copy(item.records, p, n); }
  // All or nothing: a null or too short buffer gets FALSE and stays untouched. The length copied
  // is that of the stored text, so a larger buffer keeps its tail as it was.
  static BOOL Copy(const std::string& from, void* p, int n) {
    if (!p || n < static_cast<int>(from.size())) return FALSE;
    std::memcpy(p, from.data(), from.size());
    return TRUE;
  }
};

// Owns its items. The pointers FindItem hands out, and the code texts behind them, live only as
// long as this answer, which ends with its request.
struct Tdf : IOrloTDF {
  int status = 0;
  std::vector<std::unique_ptr<Item>> items;
  int GetStatus() override { return status; }
  int GetItemCount() override { return static_cast<int>(items.size()); }
  BOOL FindItem(const char* code, IOrloTDFItem** out) override {
    if (!code || !out) return FALSE;
    // With a code present twice the first item wins. On FALSE the caller's pointer is not written.
    for (auto& i : items)
      if (i->item.code == code) return *out = i.get(), TRUE;
    return FALSE;
  }
};

struct VerifyAnswer : IOrloVerify {
  OrloVerifyAnswer rec{};
  const OrloVerifyAnswer* GetAnswer() override { return &rec; }
};

struct Sales : IOrloSalesAuth {
  int state = ORLO_SALES_NONE;
  std::vector<std::string> accounts;
  int GetState() override { return state; }
  int GetCount() override { return static_cast<int>(accounts.size()); }
  const char* GetAccount(int i) override {
    return i < 0 || i >= GetCount() ? nullptr : accounts[static_cast<size_t>(i)].c_str();
  }
  // The object comes from new in OrloGetSalesAuth and is in no request map, so this call is the
  // only thing that frees it. No pointer from GetAccount may be used afterwards.
  void Release() override { delete this; }
};

enum class Kind { Verify, ChangePwd, Tdf, AsyncTdf };

// One handle's record. verify serves both verifications and password changes, tdf both kinds of
// TDF query. Each stays null until the worker, or OrloAsyncTDFReady, stores an answer, and the
// getters return FALSE until then.
struct Request {
  Kind kind;
  std::unique_ptr<VerifyAnswer> verify;
  std::unique_ptr<Tdf> tdf;
  std::string asyncId;  // an asynchronous query waiting for its ready identifier
  bool cancelled = false;
};

// Shared by the caller's threads and the worker. Calls enter requests here under the lock, jobs
// look them up again by handle when their answer comes, and the getters lend out pointers into
// them. Jobs take the lock themselves, so nothing may wait for the worker while holding it.
struct State {
  std::mutex lock;
  bool inited = false;
  HWND wnd = nullptr;
  std::shared_ptr<sim::BrokerServers> servers;  // set by a test, else the broker's
  // Kept apart from servers so that a test's replacement takes effect at the next OrloConnect and
  // does not change a connection in use.
  std::shared_ptr<sim::BrokerServers> using_;
  std::string server;  // the routing server connected to (requests name it)
  std::map<LPARAM, Request> requests;
  // Starts at 1 and is never set back, not even by OrloFiniData, so 0 is no handle and a late
  // notice cannot name a newer request.
  LPARAM next = 1;
  std::set<std::string> announced;
  std::string lastPage;
  int serverDate = 0, serverTime = 0;
  CJobThread worker;
};

State& S() {
  static State* s = new State;  // lives to the end, as the thread may
  return *s;
}

// Whether OrloConnect named a server. Under s.lock.
bool Connected(State& s) { return !s.server.empty() && s.using_; }

// The servers and the routing server's name of the connection; false when not connected.
bool Route(std::shared_ptr<sim::BrokerServers>& srv, std::string& server) {
  // Copies both out under the lock so that the caller can then talk to the server without holding
  // it. The shared pointer keeps the servers alive even if OrloFiniData drops them meanwhile.
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  if (!Connected(s)) return false;
  srv = s.using_;
  server = s.server;
  return true;
}

std::shared_ptr<sim::BrokerServers> ServersNow(State& s) {
  return s.servers ? s.servers : sim::BrokerServers::For(QuillSimBroker());
}

// The kind of a 1154 for a request's status: ready, down or failed.
int NoticeKind(int status) {
  // A status under 100 that is none of the three connection statuses counts as ready, even when it
  // is a refusal. The window therefore has to read the answer's result and not rely on the notice
  // kind alone.
  if (status == sim::kStatusDown) return ORLO_NOTIFY_DOWN;
  if (status == sim::kStatusNoServer || status == sim::kStatusClosed) return ORLO_NOTIFY_NOCONN;
  return status >= 100 ? ORLO_NOTIFY_FAILED : ORLO_NOTIFY_READY;
}

// Call with s.lock held. A released or cancelled handle, or a missing window, makes it silent. The
// message must be posted and not sent: a window procedure that calls back into the client would
// wait for the lock held here.
void Announce(State& s, LPARAM h, int kind) {
  auto it = s.requests.find(h);
  if (it == s.requests.end() || it->second.cancelled || !s.wnd) return;
  PostMessageA(s.wnd, WM_ORLO_NOTIFY, static_cast<WPARAM>(kind), h);
}

// Starts a request: a handle now, the work on the client's thread, its 1154 after.
BOOL Start(Kind kind, LPARAM* pHandle, std::function<void(LPARAM, sim::BrokerServers&, const std::string&)> work) {
  State& s = S();
  if (!pHandle) return FALSE;
  LPARAM h;
  {
    std::lock_guard<std::mutex> g(s.lock);
    // A refusal here uses up no handle and leaves no entry, so after FALSE there is nothing to
    // release.
    if (!s.inited || !s.wnd || !s.worker.IsRunning()) return FALSE;
    h = s.next++;
    s.requests[h].kind = kind;
    if (!Connected(s)) {
      // Answered at once: not connected.
      *pHandle = h;
      // The entry remains without an answer: the getters return FALSE for this handle, and its
      // owner still has to release it.
      s.worker.Post([h] {
        std::lock_guard<std::mutex> gg(S().lock);
        Announce(S(), h, ORLO_NOTIFY_NOCONN);
      });
      return TRUE;
    }
    // The job gets its own copies, so a disconnect or a new OrloConnect does not redirect a
    // request already queued. It calls work without the lock, which leaves other calls free to run
    // during the server's answer.
    std::shared_ptr<sim::BrokerServers> srv = s.using_;
    const std::string server = s.server;
    s.worker.Post([h, srv, server, work] { work(h, *srv, server); });
  }
  *pHandle = h;
  return TRUE;
}

// Splits at commas, dropping blanks and empty pieces: "A1, B2,,C3" gives A1, B2 and C3. Reading
// ends at the NUL or after n bytes, whichever comes first. Repeated codes are kept.
std::vector<std::string> Codes(const char* text, size_t n) {
  std::vector<std::string> out;
  std::string cur;
  for (size_t i = 0; i < n && text[i]; ++i) {
    if (text[i] == ',') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else if (text[i] != ' ') {
      cur += text[i];
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::unique_ptr<Tdf> ToTdf(const sim::TdfAnswer& a, int okStatus) {
  auto t = std::make_unique<Tdf>();
  // The broker's success is 0, but callers expect 6 (ORLO_TDF_OK) from a plain query and 0 from an
  // asynchronous one. Any other status passes through unchanged.
  t->status = a.status == 0 ? okStatus : a.status;
  int i = 0;
  for (const sim::TdfItem& it : a.items) {
    auto item = std::make_unique<Item>();
    item->item = it;
    item->index = i++;
    t->items.push_back(std::move(item));
  }
  return t;
}

// A verify or password answer into the request; posts its 1154.
void Answered(LPARAM h, const std::string& account, int result) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.requests.find(h);
  // The handle was released while the server worked; the result is dropped. A cancelled request
  // still has its entry and stores the answer, but Announce and the getters withhold it.
  if (it == s.requests.end()) return;
  auto a = std::make_unique<VerifyAnswer>();
  Put(a->rec.szAccount, account);
  a->rec.nResult = result;
  Put(a->rec.szText, result == ORLO_VERIFY_OK ? "ok" : "refused");
  it->second.verify = std::move(a);
  Announce(s, h, NoticeKind(result));
}

}  // namespace

void OrloSimSetServers(std::shared_ptr<sim::BrokerServers> servers) {
  std::lock_guard<std::mutex> g(S().lock);
  S().servers = std::move(servers);
}

// Waits without taking the state lock, since the jobs it waits for need that lock to finish.
bool OrloSimWait(int timeoutMs) { return S().worker.WaitIdle(timeoutMs); }

std::string OrloSimLastPage() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().lastPage;
}

// First call of the sequence: OrloProxyInit and OrloConnect refuse until inited is set, and
// requests also need the window and running worker that OrloProxyInit provides.
BOOL OrloInit(HINSTANCE, LPCSTR, LPCSTR lpszText1, LPCSTR lpszText2) {
  if (!lpszText1 || !*lpszText1 || !lpszText2 || !*lpszText2) return FALSE;
  std::lock_guard<std::mutex> g(S().lock);
  S().inited = true;
  return TRUE;
}

int OrloProcessCmdLine(LPCSTR lpszCmdLine, int* pKeepWaiting, int) {
  const std::string c = lpszCmdLine ? lpszCmdLine : "";
  // Both spellings are searched because "/UnregServer" does not contain "/RegServer". The match is
  // case-sensitive and may lie anywhere in the line. On an ordinary run *pKeepWaiting is left
  // alone.
  const bool reg = c.find("/RegServer") != std::string::npos || c.find("/UnregServer") != std::string::npos ||
                   c.find("-RegServer") != std::string::npos || c.find("-UnregServer") != std::string::npos;
  if (reg && pKeepWaiting) *pKeepWaiting = 0;
  return reg ? 0 : 1;
}

BOOL OrloInitData() { return S().inited ? TRUE : FALSE; }
BOOL OrloRegisterClassFactory() { return S().inited ? TRUE : FALSE; }

BOOL OrloProxyInit(HWND hWnd, int, LPCSTR, LPCSTR lpszKey) {
  if (!hWnd || !lpszKey || !*lpszKey) return FALSE;
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.inited) return FALSE;
  s.wnd = hWnd;
  s.worker.Start();
  return TRUE;
}

BOOL OrloConnect(LPCSTR lpszAddress, LPCSTR lpszPath) {
  State& s = S();
  const std::string address = lpszAddress ? lpszAddress : "", path = lpszPath && *lpszPath ? lpszPath : "TDS";
  // Splits at the last colon: "routing1:7201" gives host "routing1" and port 7201, while
  // "routing1" alone gets port 7200.
  const size_t colon = address.rfind(':');
  const std::string host = colon == std::string::npos ? address : address.substr(0, colon);
  const int port = colon == std::string::npos ? 7200 : std::atoi(address.c_str() + colon + 1);
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.inited) return FALSE;
  if (path != "TDS") {
    Log()(8).Write("OrloProxy: no service '%s' at %s", path.c_str(), address.c_str());
    return FALSE;
  }
  // Cleared before the look-up, so an unknown server leaves the client disconnected. A wrong path
  // has already returned above and leaves an earlier connection standing.
  s.server.clear();
  s.using_ = ServersNow(s);
  const sim::ServerDesc* d = s.using_ ? s.using_->FindAt(sim::ServerKind::Routing, host, port) : nullptr;
  if (!d) {
    Log()(8).Write("OrloProxy: no order-routing server at %s", address.c_str());
    return FALSE;
  }
  // Requests carry their own status; a dropped server answers them with it.
  s.server = d->name;
  return TRUE;
}

BOOL OrloDisConnect() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // An empty name alone means not connected. using_ stays set, so OrloAsyncTDFReady can still
  // fetch the answer of a query made before the disconnect.
  s.server.clear();
  s.announced.clear();
  return TRUE;
}

void OrloProxyAskStop() { S().worker.AskStop(); }

void OrloProxyFini() {
  State& s = S();
  OrloDisConnect();
  // Stop joins the thread and must run without the lock, or a job waiting for it would never end.
  // The window is cleared only afterwards, so finishing jobs can still post their notices.
  s.worker.Stop();
  std::lock_guard<std::mutex> g(s.lock);
  s.wnd = nullptr;
}

void OrloFiniData() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // Destroys every stored answer, so interface pointers obtained from the getters are invalid from
  // here on.
  s.requests.clear();
  s.lastPage.clear();
  s.using_.reset();
}

void OrloFini() {
  std::lock_guard<std::mutex> g(S().lock);
  S().inited = false;
}

BOOL OrloSetServerTime(int nDate, int nTime) {
  std::lock_guard<std::mutex> g(S().lock);
  S().serverDate = nDate;
  S().serverTime = nTime;
  return TRUE;
}

BOOL OrloVerify(const OrloParamVerify* p, LPARAM* pHandle) {
  if (!p) return FALSE;
  sim::RoutingVerify v{Get(p->szBrokerID), Get(p->szRouting), Get(p->szAccount), Get(p->szUser), Get(p->szSecond)};
  // The password travels in the request only and is wiped after it.
  auto held = std::make_shared<sim::RoutingVerify>(std::move(v));
  // The job holds a shared pointer because std::function may copy what it captures: all copies
  // then refer to one password, and the wipe reaches it for all of them.
  return Start(Kind::Verify, pHandle, [held](LPARAM h, sim::BrokerServers& srv, const std::string& server) {
    const int r = srv.Verify(server, *held);
    Wipe(held->second);
    Answered(h, held->account, r);
  });
}

BOOL OrloGetInterfaceVerify(LPARAM h, IOrloVerify** out) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.requests.find(h);
  // The pointer handed out still belongs to the request; it must not be used after OrloRelease or
  // OrloFiniData.
  if (!out || it == s.requests.end() || !it->second.verify || it->second.cancelled) return FALSE;
  *out = it->second.verify.get();
  return TRUE;
}

BOOL OrloChangePwd(const OrloParamChangePwd* p, LPARAM* pHandle) {
  if (!p) return FALSE;
  auto held = std::make_shared<std::pair<sim::RoutingVerify, std::string>>();
  // The old password travels in the field that holds the routing password in a verification; the
  // user stays empty.
  held->first = {Get(p->szBrokerID), Get(p->szRouting), Get(p->szAccount), "", Get(p->szOldPwd)};
  held->second = Get(p->szNewPwd);
  return Start(Kind::ChangePwd, pHandle, [held](LPARAM h, sim::BrokerServers& srv, const std::string& server) {
    const int r = srv.ChangePassword(server, held->first, held->second);
    Wipe(held->first.second);
    Wipe(held->second);
    Answered(h, held->first.account, r);
  });
}

BOOL OrloGetInterfaceChangePasswd(LPARAM h, IOrloChangePasswd** out) { return OrloGetInterfaceVerify(h, out); }

// Runs on the caller's thread and returns the answer directly: no handle, no notice, and the call
// lasts as long as the server takes.
BOOL OrloGetSalesAuth(const OrloParamSalesAuth* p, IOrloSalesAuth** out) {
  if (!p || !out) return FALSE;
  std::shared_ptr<sim::BrokerServers> srv;
  std::string server;
  if (!Route(srv, server)) return FALSE;
  // The routing login's user is the data service's logged-in user.
  char user[KORR_USERINFO_SIZE] = {0};
  KorrGetUserInfo(16, user, nullptr);
  auto* a = new Sales;
  a->state = srv->SalesAccounts(server, Get(p->szBranch), Get(p->szRouting), user, a->accounts);
  // An authorisation that is not granted still returns TRUE, with a count of 0. The caller must
  // look at GetState, and must release the object in either case.
  if (a->state != ORLO_SALES_OK) a->accounts.clear();
  *out = a;
  return TRUE;
}

BOOL OrloUniqueAID(const OrloParamUniqueAID* p) {
  if (!p) return FALSE;
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  if (!Connected(s)) return FALSE;
  const std::string account = Get(p->szAccount);
  if (account.empty()) return FALSE;
  // Announcing an account twice, or withdrawing one that was not announced, changes nothing and
  // still returns TRUE.
  if (p->nFlag) s.announced.insert(account);
  else s.announced.erase(account);
  return TRUE;
}

BOOL OrloQueryTDF(const OrloParamQueryTDF* p, LPARAM* pHandle) {
  if (!p) return FALSE;
  const std::string account = Get(p->szAccount);
  const std::vector<std::string> codes = Codes(p->szCodes, sizeof p->szCodes);
  return Start(Kind::Tdf, pHandle, [account, codes](LPARAM h, sim::BrokerServers& srv, const std::string& server) {
    std::unique_ptr<Tdf> t = ToTdf(srv.QueryTdf(server, account, codes), ORLO_TDF_OK);
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.requests.find(h);
    if (it == s.requests.end()) return;
    // The notice kind has to be worked out before the answer is moved into the request, as t is
    // null afterwards.
    const int kind = NoticeKind(t->status == ORLO_TDF_OK ? 0 : t->status);
    it->second.tdf = std::move(t);
    Announce(s, h, kind);
  });
}

BOOL OrloAsyncQueryTDF(const OrloParamQueryTDF* p, LPARAM* pHandle) {
  if (!p) return FALSE;
  const std::string account = Get(p->szAccount);
  const std::vector<std::string> codes = Codes(p->szCodes, sizeof p->szCodes);
  return Start(Kind::AsyncTdf, pHandle, [account, codes](LPARAM h, sim::BrokerServers& srv, const std::string& server) {
    std::string id;
    const int status = srv.AsyncQueryTdf(server, account, codes, id);
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.requests.find(h);
    if (it == s.requests.end()) return;
    if (status != 0) {  // refused now: the answer tells why
      it->second.tdf = ToTdf(sim::TdfAnswer{status, {}}, ORLO_ASYNC_TDF_OK);
      Announce(s, h, NoticeKind(status));
      return;
    }
    // No notice goes out here. The request waits in the map under this identifier until
    // OrloAsyncTDFReady finds it.
    it->second.asyncId = id;  // answered when the identifier comes back
  });
}

BOOL OrloAsyncTDFReady(const OrloParamAsyncTDFReady* p) {
  if (!p) return FALSE;
  const std::string id = Get(p->szID);
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // Requests that are not waiting have an empty asyncId, so an empty identifier must match
  // nothing; otherwise it would pick the first such request.
  auto it = std::find_if(s.requests.begin(), s.requests.end(),
                         [&](const auto& r) { return !id.empty() && r.second.asyncId == id; });
  if (it == s.requests.end() || !s.using_) return FALSE;
  sim::TdfAnswer a;
  // On failure asyncId is still in place, so the same identifier can be handed in again. After
  // success it is cleared, and a second hand-back finds no request.
  if (!s.using_->TakeTdf(id, a)) return FALSE;
  it->second.asyncId.clear();
  it->second.tdf = ToTdf(a, ORLO_ASYNC_TDF_OK);
  const LPARAM h = it->first;
  s.worker.Post([h] {
    std::lock_guard<std::mutex> g(S().lock);
    Announce(S(), h, ORLO_NOTIFY_READY);
  });
  return TRUE;
}

namespace {
// The TDF answer of a request of that kind.
BOOL GetTdf(LPARAM h, Kind kind, IOrloTDF** out) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.requests.find(h);
  // The kind must match because the two queries report success differently, 6 against 0; a handle
  // passed to the other getter gets FALSE.
  if (!out || it == s.requests.end() || it->second.kind != kind || !it->second.tdf || it->second.cancelled)
    return FALSE;
  *out = it->second.tdf.get();
  return TRUE;
}
}  // namespace

BOOL OrloGetInterfaceQueryTDF(LPARAM h, IOrloTDF** out) { return GetTdf(h, Kind::Tdf, out); }
BOOL OrloGetInterfaceAsyncQueryTDF(LPARAM h, IOrloTDF** out) { return GetTdf(h, Kind::AsyncTdf, out); }

BOOL OrloOpenPage(const OrloParamOpenPage* p) {
  if (!p) return FALSE;
  std::shared_ptr<sim::BrokerServers> srv;
  std::string server;
  if (!Route(srv, server)) return FALSE;
  std::string html;
  const int status = srv->OpenPage(server, Get(p->szAccount), p->nPage, html);
  if (status != 0) {
    Log()(8).Write("OrloProxy: page %d of %s: status %d", p->nPage, Get(p->szAccount).c_str(), status);
    return FALSE;
  }
  // Reached only on success, so a failed fetch keeps the previous page. The lock is taken after
  // the server call and covers just the store.
  std::lock_guard<std::mutex> g(S().lock);
  S().lastPage = html;
  return TRUE;
}

BOOL OrloCancel(LPARAM h) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.requests.find(h);
  if (it == s.requests.end()) return FALSE;
  // Only marks the entry: a job under way runs on, but its notice and answer are withheld. The
  // handle still needs OrloRelease. With asyncId emptied, a ready identifier arriving later no
  // longer matches.
  it->second.cancelled = true;
  it->second.asyncId.clear();
  return TRUE;
}

BOOL OrloRelease(LPARAM h) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // Erasing frees the answer along with the entry. A job still working on this handle finds
  // nothing and drops its result; a second release returns FALSE.
  return s.requests.erase(h) ? TRUE : FALSE;
}
