// Set-up, log-in, session state and broadcasts of the data/authentication proxy.
#include "KorrProxy.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

#include "KorrSim.h"
#include "KorrState.h"
#include "zwin/Dbcs.h"
#include "zwin/Folders.h"

namespace korr {

namespace {

// KeepRecord drops the oldest beyond this number, so a window that reads its notice after 256
// newer ones gets FALSE from KorrGetNotify.
constexpr size_t kKeptRecords = 256;
// The one server address RunLogin accepts, compared without regard to ASCII case.
constexpr const char* kSimAddress = "sim";

// Folds only A to Z, whatever the locale; all other bytes must match exactly.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Two lower-case digits for each byte, so 16 bytes give 32 characters. The text is empty when the
// random source fails.
std::string RandomHex(int bytes) {
  std::vector<unsigned char> b(static_cast<size_t>(bytes));
  if (RAND_bytes(b.data(), bytes) != 1) return std::string();
  static const char digits[] = "0123456789abcdef";
  std::string r;
  for (unsigned char c : b) r += digits[c >> 4], r += digits[c & 15];
  return r;
}

void CopyField(char* dst, size_t size, const char* src) {
  if (!src) src = "";
  CopyOut(src, dst, static_cast<int>(size));
}

}  // namespace

// Called with s.lock held. The notify window comes first and no window is listed twice:
// KorrRegister gives many clients the same window, which would otherwise get each message several
// times.
std::vector<HWND> BroadcastWindows(State& s) {
  std::vector<HWND> r;
  auto add = [&r](HWND h) {
    if (!h) return;
    for (HWND x : r)
      if (x == h) return;
    r.push_back(h);
  };
  add(s.notifyWnd);
  for (auto& c : s.clients) add(c.second);
  return r;
}

// Called with s.lock held. The source must hold at least sizeof r.bytes bytes. The id returned
// travels as the message's LPARAM, and KorrGetNotify finds the record by it.
int KeepRecord(State& s, int kind, const void* bytes512) {
  State::Record r;
  r.id = s.nextRecord++;
  if (s.nextRecord <= 0) s.nextRecord = 1;
  r.kind = kind;
  memcpy(&r.bytes, bytes512, sizeof r.bytes);
  s.records.push_back(r);
  while (s.records.size() > kKeptRecords) s.records.pop_front();
  return r.id;
}

// The window list is copied into the job, which runs later without s.lock. A window may have
// closed by then, so each is tested just before its message is posted.
void PostToWindows(State& s, const std::vector<HWND>& targets, int kind, LPARAM value) {
  s.worker.Post([targets, kind, value] {
    for (HWND h : targets)
      if (IsWindow(h)) PostMessageA(h, WM_SERVICE_NOTIFY, static_cast<WPARAM>(kind), value);
  });
}

namespace {

// Called with s.lock held. The log-out needs the session's id and the accounts it was opened in,
// so it comes before the reset, and the keys are wiped while their memory is still owned. It does
// not touch loginSeq: callers raise that themselves to drop a pending answer.
void EndSession(State& s) {
  if (s.session && s.accounts) s.accounts->Logout(s.session->id);
  if (s.session) {
    OPENSSL_cleanse(s.session->sessionKey.data(), s.session->sessionKey.size());
    OPENSSL_cleanse(s.session->quoteKey.data(), s.session->quoteKey.size());
  }
  s.session.reset();
  s.connState = KORR_CONN_NONE;
}

// Ends the trade login that stood for the data login, with its lists.
void EndTradeStand(State& s) {
  s.tradeUser.clear();
  for (int i = 0; i < 3; ++i) {
    s.tradeAuth[i].clear();
    s.tradeAuthSet[i] = false;
  }
  // A data session that is still open keeps its connection state; only without one does the end of
  // the trade login disconnect.
  if (!s.session) s.connState = KORR_CONN_NONE;
}

// One log-in attempt. seq is its ticket: the attempt is valid only while it equals s.loginSeq,
// which KorrLogin, KorrLogout, KorrAbort, KorrSimSetFiles and KorrFini raise.
struct LoginRequest {
  uint64_t seq = 0;
  HWND hWnd = nullptr;
  std::string user, password, address, path;
};

// On the proxy's thread: checks the user against the accounts file, then posts the answer.
void RunLogin(LoginRequest& rq) {
  State& s = GetState();
  std::string accountsPath;
  {
    std::unique_lock<std::mutex> g(s.lock);
    // The wait gives up s.lock while it sleeps, so KorrSimHoldLogins or KorrAbort can get in to
    // change what is tested. The condition is tested again at each wake-up.
    s.holdWake.wait(g, [&] { return !s.holdLogins || rq.seq != s.loginSeq; });
    if (rq.seq != s.loginSeq) return;  // abandoned; KorrAbort or KorrLogout answered
    accountsPath = AccountsPath(s);
  }
  int code = KORR_LOGIN_OK;
  auto accounts = std::make_unique<sim::Accounts>();
  int64_t sessionId = 0;
  int forced = 0;
  {
    // Read and cleared in one hold of the lock, so a forced code answers a single log-in. One
    // abandoned during the wait above leaves it for the next.
    std::lock_guard<std::mutex> g(s.lock);
    forced = s.nextLoginCode;
    s.nextLoginCode = 0;
  }
  // The forced code goes before the address and password checks, so it is answered even for an
  // address that could not be reached.
  if (forced > 0) {
    Log()(32).Write("KorrLogin: user %s refused by the service (code %d)", rq.user.c_str(), forced);
    code = forced;
  } else if (!SameText(rq.address, kSimAddress)) {
    Log()(16).Write("KorrLogin: server %s cannot be reached (only the simulated service answers)",
                    rq.address.c_str());
    code = KORR_LOGIN_NOSERVER;
  } else {
    // The file is read without s.lock, so calls such as KorrGetConnState need not wait for the
    // disk. The result stays in local variables until the ticket is checked again.
    sim::LoadProblems problems;
    if (!accounts->Load(accountsPath, problems)) {
      Log()(8).Write("KorrLogin: the accounts file %s cannot be read", accountsPath.c_str());
      code = KORR_LOGIN_NOSERVER;
    } else {
      // Problems in a file that still loads are only logged; they do not refuse the log-in.
      for (const sim::LoadProblem& p : problems) Log()(16).Write("%s", sim::FormatProblem(p).c_str());
      sim::LoginResult result = sim::LoginResult::NoSuchUser;
      // The time is passed in milliseconds.
      sessionId = accounts->Login(rq.user, rq.password, static_cast<int64_t>(time(nullptr)) * 1000, &result);
      switch (result) {
        case sim::LoginResult::Ok: code = KORR_LOGIN_OK; break;
        case sim::LoginResult::NoSuchUser: code = KORR_LOGIN_NOUSER; break;
        case sim::LoginResult::WrongPassword: code = KORR_LOGIN_BADPWD; break;
        case sim::LoginResult::Disabled: code = KORR_LOGIN_DISABLED; break;
        case sim::LoginResult::NoPassword: code = KORR_LOGIN_NOPWD; break;
      }
      if (code != KORR_LOGIN_OK)
        Log()(32).Write("KorrLogin: user %s refused: %s", rq.user.c_str(), sim::LoginResultText(result));
    }
  }
  // Wiped before the second ticket check, so the password is gone whether the answer is kept or
  // dropped.
  OPENSSL_cleanse(rq.password.data(), rq.password.size());

  HWND target = nullptr;
  {
    std::lock_guard<std::mutex> g(s.lock);
    // The user may have logged out or started again while the file was read. The result is then
    // dropped without a message, and the state belongs to whoever raised loginSeq.
    if (rq.seq != s.loginSeq) return;
    s.loginPending = false;
    target = rq.hWnd;
    if (code == KORR_LOGIN_OK) {
      // Login has just accepted this user in the same object, which is why the result is used
      // without a null test.
      const sim::User* u = accounts->Find(rq.user);
      auto session = std::make_unique<Session>();
      session->user = *u;
      session->user.passwordHash.clear();  // not needed after the check
      session->id = sessionId;
      session->quoteKey = RandomHex(16);
      session->sessionKey = RandomHex(16);
      session->loginTime = static_cast<long long>(time(nullptr));
      session->address = rq.address;
      session->path = rq.path;
      // The accounts object that issued the session id is kept with the session, because
      // EndSession logs out in it.
      s.accounts = std::move(accounts);
      s.session = std::move(session);
      s.connState = KORR_CONN_CONNECTED;
      s.lastError = 0;
      Log()(64).Write("KorrLogin: user %s logged in", rq.user.c_str());
      // Runs under s.lock, since it loads the shared scenario and stores the host in the state. A
      // host already running from an earlier log-in is kept.
      StartHtmlHost(s);
    } else {
      s.connState = KORR_CONN_NONE;
      s.lastError = code;
    }
  }
  // Posted after the state is set and the lock released, so a window that reacts by calling
  // KorrIsLogin or KorrLastError sees this log-in's outcome.
  if (target && IsWindow(target)) PostMessageA(target, WM_SERVICE_NOTIFY, KORR_NOTIFY_LOGIN, code);
  // Comes after the answer has been posted and with s.lock free.
  if (code == KORR_LOGIN_OK) RunLoginChecks();
}

}  // namespace

// Starts the thread on demand. While m_running is true the thread has yet to look at the queue
// again under m_lock, so adding the job is enough.
void Worker::Post(std::function<void()> job) {
  std::lock_guard<std::mutex> g(m_lock);
  m_jobs.push_back(std::move(job));
  if (!m_running) {
    // The last thread found the queue empty: it has ended, or is past its last look.
    if (m_thread.joinable()) m_thread.join();
    m_running = true;
    m_thread = std::thread([this] { Run(); });
  }
}

// Waits until the queued jobs are done. The caller must not hold s.lock, which the log-in job
// takes, and must not be on the worker's own thread, which would then join itself.
void Worker::Stop() {
  std::thread t;
  {
    std::lock_guard<std::mutex> g(m_lock);
    // Moved out so that the join happens without m_lock; Run needs that lock to finish its jobs.
    t = std::move(m_thread);
  }
  if (t.joinable()) t.join();
  // What came after the thread's last look runs here, in order.
  std::deque<std::function<void()>> left;
  {
    std::lock_guard<std::mutex> g(m_lock);
    // Taken out under the lock but run after it, so a leftover job can itself call Post.
    left.swap(m_jobs);
    m_running = false;
  }
  for (auto& job : left) job();
}

// Runs jobs one at a time in the order posted, which also keeps the windows' messages in order.
void Worker::Run() {
  std::unique_lock<std::mutex> g(m_lock);
  for (;;) {
    if (m_jobs.empty()) {
      // Set in the same hold of m_lock that found the queue empty. Otherwise Post could add a job
      // to a thread about to leave, and the job would lie there.
      m_running = false;
      return;
    }
    std::function<void()> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    // Released while the job runs, so that the job and other threads can post more.
    g.unlock();
    job();
    g.lock();
  }
}

// Built at first use, which C++ makes thread-safe. The state comes back unlocked: callers take
// s.lock themselves.
State& GetState() {
  static State s;
  return s;
}

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Called with s.lock held, since KorrSimSetFiles can replace the path.
std::string AccountsPath(const State& s) {
  return s.accountsPath.empty() ? zwin::ProgramDir() + "/Sim/Accounts.xml" : s.accountsPath;
}

// Called with s.lock held. Loading is tried once and a failure is remembered, so an unreadable
// scenario is logged once and not at every call. The state owns the result; KorrSimSetFiles lets
// go of it.
const sim::Universe* GetUniverse(State& s) {
  if (!s.universeTried) {
    s.universeTried = true;
    const std::string path = s.scenarioPath.empty() ? zwin::ProgramDir() + "/Sim/Scenario.xml" : s.scenarioPath;
    sim::LoadProblems problems;
    s.universe = sim::Universe::LoadShared(path, problems);
    if (!s.universe) Log()(8).Write("Korr: the scenario %s cannot be read; no exchange numbers", path.c_str());
  }
  return s.universe.get();
}

// Copies what fits and never splits a double-byte character. With size 4 and "AB" followed by a
// two-byte character, the limit is 3 bytes: A and B fit, the next would make 4, so "AB" is stored.
// The answer is 1 for any text that is not empty, even when cut, and 0 for an empty text or no
// buffer.
int CopyOut(const std::string& text, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  size_t n = 0;
  const size_t limit = static_cast<size_t>(size) - 1;
  while (n < text.size()) {
    // A lead byte at the very end of the text has no second byte and counts as one.
    const size_t len = zwin::IsLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
    if (n + len > limit) break;
    n += len;
  }
  memcpy(buf, text.data(), n);
  buf[n] = 0;
  return text.empty() ? 0 : 1;
}

}  // namespace korr

using korr::GetState;
using korr::Log;
using korr::State;

// Holding does not stop KorrLogin from accepting requests; they wait in RunLogin. After a release
// the waiting one goes on with its checks.
void KorrSimHoldLogins(BOOL bHold) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.holdLogins = bHold != FALSE;
  s.holdWake.notify_all();
}

void KorrSimSetNextLoginCode(int nCode) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.nextLoginCode = nCode > 0 ? nCode : 0;
}

BOOL KorrSimPostNotify(int nKind) {
  // Only these four kinds pass. Log-in answers and calls are refused here because their messages
  // carry a code or a record id, while this one posts 0.
  if (nKind != KORR_NOTIFY_DUPUSER && nKind != KORR_NOTIFY_AUTHORITY && nKind != KORR_NOTIFY_VELTKEY &&
      nKind != KORR_NOTIFY_OFFLINE)
    return FALSE;
  State& s = GetState();
  std::vector<HWND> targets;
  {
    std::lock_guard<std::mutex> g(s.lock);
    targets = korr::BroadcastWindows(s);
  }
  if (targets.empty()) return FALSE;
  korr::PostToWindows(s, targets, nKind, 0);
  return TRUE;
}

// Logs out as KorrLogout does and forgets what was read from the old files. A log-in under way
// gets no answer message.
void KorrSimSetFiles(const char* accountsPath, const char* scenarioPath) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // A log-in already reading the old file finds its ticket outdated and cannot install a session
  // from it.
  ++s.loginSeq;
  s.holdWake.notify_all();
  s.loginPending = false;
  // Must come before s.accounts is released below, because the log-out goes through it.
  korr::EndSession(s);
  korr::EndTradeStand(s);
  // Values the program set belong to the files being replaced.
  s.userExtra.clear();
  s.accounts.reset();
  s.accountsPath = accountsPath ? accountsPath : "";
  s.scenarioPath = scenarioPath ? scenarioPath : "";
  s.universe.reset();
  // Without this the empty universe would count as a failed load, and the new scenario would never
  // be read.
  s.universeTried = false;
}

// The two texts must be present but are not kept. KorrLogin and KorrInitData2 refuse until this
// has succeeded.
BOOL KorrInit(HINSTANCE, LPCSTR lpszApp, LPCSTR lpszKey) {
  if (!lpszApp || !*lpszApp || !lpszKey || !*lpszKey) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.inited = true;
  return TRUE;
}

// Lets the worker finish first and then clears the state, so no job finds it half emptied. The
// paths from KorrSimSetFiles and the counters for client and record ids stay as they are.
void KorrFini() {
  State& s = GetState();
  {
    // A held log-in lets the thread go first.
    std::lock_guard<std::mutex> g(s.lock);
    s.holdLogins = false;
    s.holdWake.notify_all();
  }
  // Called without s.lock, because the jobs it waits for take that lock.
  s.worker.Stop();
  std::lock_guard<std::mutex> g(s.lock);
  ++s.loginSeq;
  s.holdWake.notify_all();
  korr::EndSession(s);
  korr::EndTradeStand(s);
  korr::StopHtmlHost(s);
  s.inited = false;
  s.tradeLoginEdition = false;
  s.servers.clear();
  s.clients.clear();
  s.notifyWnd = s.pinitWnd = nullptr;
  s.records.clear();
  s.tdates.clear();
  s.loginInfo.clear();
  s.userExtra.clear();
  s.group.clear();
  s.nextLoginCode = 0;
  s.checks = korr::CheckState();
  // Also returns the broker file and the program folder to their defaults and drops the extra
  // texts.
  s.trade = korr::TradeState();
}

BOOL KorrInitData2(LPCSTR, LPCSTR, BOOL bTradeLoginEdition, LPCSTR) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.inited) return FALSE;
  // Decides whether KorrSetTradeLogin accepts a user.
  s.tradeLoginEdition = bTradeLoginEdition != FALSE;
  return TRUE;
}

void KorrFiniData() {}

// Adds to the list without looking for duplicates. The address ends at the first slash: "sim/a/b"
// gives szIP "sim" and szPath "a/b", and "sim" alone gives an empty path.
BOOL KorrAddIP(LPCSTR lpszAddrPath, LPCSTR lpszName, LPCSTR, BOOL bPrimary) {
  if (!lpszAddrPath || !*lpszAddrPath) return FALSE;
  const char* slash = strchr(lpszAddrPath, '/');
  KORR_INFO info;
  memset(&info, 0, sizeof info);
  const std::string addr = slash ? std::string(lpszAddrPath, slash) : std::string(lpszAddrPath);
  korr::CopyField(info.szName, sizeof info.szName, lpszName);
  korr::CopyField(info.szIP, sizeof info.szIP, addr.c_str());
  korr::CopyField(info.szPath, sizeof info.szPath, slash ? slash + 1 : "");
  info.nBackup = bPrimary ? 0 : 1;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.servers.push_back(info);
  return TRUE;
}

BOOL KorrRegisterClassFactory() { return GetState().inited ? TRUE : FALSE; }

void KorrSetNotify(HWND hWnd) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // Null is allowed and takes the window out of later broadcasts.
  s.notifyWnd = hWnd;
}

// The window given here becomes the target of clients registered afterwards; those registered
// before keep theirs.
BOOL KorrPInit(HWND hWnd, int, LPCSTR lpszKey) {
  if (!hWnd || !IsWindow(hWnd) || !lpszKey || !*lpszKey) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.pinitWnd = hWnd;
  return TRUE;
}

void KorrPFini() {
  State& s = GetState();
  // Messages already queued for the clients are posted before the list is cleared. It comes before
  // the lock, which queued jobs may need.
  s.worker.Stop();
  std::lock_guard<std::mutex> g(s.lock);
  s.pinitWnd = nullptr;
  s.clients.clear();
}

// The application's name is only checked for null; all callers draw from one counter, so no two
// get the same id.
int KorrGetNewID(LPCSTR lpszAppID) {
  if (!lpszAppID) return -1;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  return s.nextClient++;
}

BOOL KorrRegister(LPCSTR lpszAppID, int nClientID) {
  if (!lpszAppID || nClientID <= 0) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (nClientID >= s.nextClient) return FALSE;  // not an id we gave
  // The window is fixed at registration: the one from KorrPInit if there is one, else the notify
  // window. Registering an id again replaces its window.
  HWND h = s.pinitWnd ? s.pinitWnd : s.notifyWnd;
  if (!h) return FALSE;
  s.clients[nClientID] = h;
  return TRUE;
}

// Hands out a copy, so later KorrAddIP calls do not change it. An empty list is a success with
// count 0 and a null pointer.
BOOL KorrGetKorrInfo(KORR_INFO** ppInfo, int* pCount) {
  if (!ppInfo || !pCount) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  *pCount = static_cast<int>(s.servers.size());
  *ppInfo = nullptr;
  if (s.servers.empty()) return TRUE;
  *ppInfo = new KORR_INFO[s.servers.size()];
  memcpy(*ppInfo, s.servers.data(), s.servers.size() * sizeof(KORR_INFO));
  return TRUE;
}

BOOL KorrDefaultLogin(LPCSTR lpszLoginXml) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.defaultLogin = lpszLoginXml ? lpszLoginXml : "";
  return TRUE;
}

// Null is allowed, as delete[] ignores it. The text and the items of KorrGetOrloInfo are separate
// buffers and need one call each.
void KorrFreeBuffer(void* p) { delete[] static_cast<BYTE*>(p); }

// TRUE means only that the log-in was queued; its outcome comes to hWnd as WM_SERVICE_NOTIFY with
// the code. After FALSE no message follows.
BOOL KorrLogin(HWND hWnd, LPCSTR lpszUser, LPCSTR lpszPwd, LPCSTR lpszAddr, LPCSTR lpszPath, LPCSTR, LPCSTR) {
  if (!hWnd || !IsWindow(hWnd) || !lpszUser || !*lpszUser || !lpszAddr) return FALSE;
  State& s = GetState();
  // The texts are copied because the caller's pointers may be gone when the job runs. The request
  // is shared since std::function needs a job that can be copied.
  auto rq = std::make_shared<korr::LoginRequest>();
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.inited) {
      Log()(8).Write("KorrLogin: KorrInit was not called");
      return FALSE;
    }
    korr::EndSession(s);  // a new log-in replaces the old session
    // Raising the number outdates earlier attempts, so only the latest log-in can set the session
    // or post its answer.
    rq->seq = ++s.loginSeq;
    s.loginPending = true;
    s.loginWnd = hWnd;
    s.connState = KORR_CONN_LOGGING;
  }
  rq->hWnd = hWnd;
  rq->user = lpszUser;
  rq->password = lpszPwd ? lpszPwd : "";
  rq->address = lpszAddr;
  rq->path = lpszPath ? lpszPath : "";
  s.worker.Post([rq] { korr::RunLogin(*rq); });
  return TRUE;
}

BOOL KorrIsLogin() {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // True for a data session or for a trade login standing in for one; a log-in still pending
  // counts as neither.
  return s.session || !s.tradeUser.empty() ? TRUE : FALSE;
}

BOOL KorrSetTradeLogin(LPCSTR lpszUser) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // An empty user ends the trade login in any edition; only setting one needs the trade-login
  // edition.
  if (!lpszUser || !*lpszUser) {
    korr::EndTradeStand(s);
    return TRUE;
  }
  if (!s.tradeLoginEdition) {
    Log()(8).Write("KorrSetTradeLogin: not the trade-login edition");
    return FALSE;
  }
  // The connection state is left alone, but from here on KorrSetConnState accepts
  // KORR_CONN_CONNECTED.
  s.tradeUser = lpszUser;
  return TRUE;
}

BOOL KorrGetConnState(int* pState) {
  if (!pState) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  *pState = s.connState;
  return TRUE;
}

BOOL KorrSetConnState(int nState) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // Only the proxy's own answer, or a trade login that stands for it, makes a login connected.
  if (nState == KORR_CONN_CONNECTED && !s.session && s.tradeUser.empty()) return FALSE;
  s.connState = nState;
  return TRUE;
}

BOOL KorrLogout(HWND) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  ++s.loginSeq;  // a pending answer is dropped
  s.holdWake.notify_all();
  s.loginPending = false;
  // Taken before the sessions are ended. A log-in that was only pending gives FALSE, and its
  // window gets no message, unlike with KorrAbort.
  const BOOL was = s.session || !s.tradeUser.empty() ? TRUE : FALSE;
  korr::EndSession(s);
  korr::EndTradeStand(s);
  return was;
}

BOOL KorrAbort() {
  State& s = GetState();
  HWND target = nullptr;
  {
    std::lock_guard<std::mutex> g(s.lock);
    // Only a pending log-in can be aborted. Clearing the flag below makes a second call answer
    // FALSE.
    if (!s.loginPending) return FALSE;
    ++s.loginSeq;
    s.holdWake.notify_all();
    s.loginPending = false;
    s.connState = KORR_CONN_NONE;
    target = s.loginWnd;
  }
  // Sent through the worker, so it is posted after the jobs queued before it, the abandoned log-in
  // among them.
  s.worker.Post([target] {
    if (target && IsWindow(target)) PostMessageA(target, WM_SERVICE_NOTIFY, KORR_NOTIFY_LOGIN, KORR_LOGIN_ABORTED);
  });
  return TRUE;
}

namespace korr {
// The session user's password in the accounts file, replaced atomically. Under s.lock.
BOOL SetSessionPassword(State& s, const char* password) {
  std::string error;
  if (!sim::Accounts::SetPassword(AccountsPath(s), s.session->user.id, password, error)) {
    Log()(8).Write("KorrChangePwd: %s", error.c_str());
    return FALSE;
  }
  return TRUE;
}
}  // namespace korr

// The call with a literal 0 picks the overload that takes an int, an exact match, and so does not
// recurse.
BOOL KorrChangePwd(LPCSTR lpszOldPwd, LPCSTR lpszNewPwd) {
  // Without a second text the first is the new password: the one rule of (new password, 0).
  if (!lpszNewPwd) return KorrChangePwd(lpszOldPwd, 0);
  if (!lpszOldPwd || !*lpszNewPwd) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.session) return FALSE;
  sim::Accounts fresh;
  sim::LoadProblems problems;
  // The old password is checked against the file as it is now: the session's copy of the hash was
  // cleared at log-in. An unreadable file and a wrong password leave the same error code.
  if (!fresh.Load(korr::AccountsPath(s), problems) ||
      fresh.Check(s.session->user.id, lpszOldPwd) != sim::LoginResult::Ok) {
    s.lastError = KORR_LOGIN_BADPWD;
    return FALSE;
  }
  return korr::SetSessionPassword(s, lpszNewPwd);
}

BOOL KorrChangePwd(LPCSTR lpszNewPwd, int) {
  if (!lpszNewPwd || !*lpszNewPwd) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // The logged-in session is the proof: the caller has just changed the same
  // password elsewhere (the trade login) or asked the user in its own dialog.
  if (!s.session) return FALSE;
  return korr::SetSessionPassword(s, lpszNewPwd);
}

// Counts running processes whose executable is the same file path as this one's, this process
// included.
int KorrApCount(LPCSTR lpszApp) {
  // Only this program's instances can be seen from here.
  if (lpszApp && *lpszApp) return 0;
  char self[4096] = {0};
  // readlink adds no terminator; the zeroed buffer and the byte held back provide it.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return 0;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  int count = 0;
  while (struct dirent* e = readdir(proc)) {
    // Process folders are named by number; other entries of /proc are passed over.
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    char exe[4096] = {0};
    const std::string link = std::string("/proc/") + e->d_name + "/exe";
    const ssize_t m = readlink(link.c_str(), exe, sizeof(exe) - 1);
    // A link that cannot be read, as for a process that has ended, gives -1 and never equals n,
    // which is positive here.
    if (m == n && memcmp(exe, self, static_cast<size_t>(n)) == 0) ++count;
  }
  closedir(proc);
  return count;
}

int KorrLastError() {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // Reading does not clear it; the next successful log-in does.
  return s.lastError;
}

// The record stays in the list after reading, because the same id was posted to several windows
// and each may ask for it.
BOOL KorrGetNotify(LPARAM lValue, KORR_NOTIFY* pRecord, int* pKind) {
  if (!pRecord) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  for (const auto& r : s.records) {
    if (r.id != static_cast<int>(lValue)) continue;
    *pRecord = r.bytes;
    if (pKind) *pKind = r.kind;
    return TRUE;
  }
  return FALSE;
}

BOOL KorrGetAppInitState(int* pState) {
  if (!pState) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  *pState = s.appInitState;
  return TRUE;
}

BOOL KorrAppInitState(int nState) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.appInitState = nState;
  return TRUE;
}

int KorrCall(LPCSTR lpszCaller, long nClientID, long nCmd, LPCSTR lpszText) {
  State& s = GetState();
  KORR_NOTIFY rec;
  // Zeroed first so that no leftover stack bytes are handed to the receivers.
  memset(&rec, 0, sizeof rec);
  rec.nKind = KORR_NOTIFY_CALL;
  rec.nClientID = static_cast<int>(nClientID);
  korr::CopyField(rec.szCaller, sizeof rec.szCaller, lpszCaller);
  rec.nCode = static_cast<int>(nCmd);
  korr::CopyField(rec.szText, sizeof rec.szText, lpszText);
  std::vector<HWND> targets;
  int id = 0;
  {
    std::lock_guard<std::mutex> g(s.lock);
    targets = korr::BroadcastWindows(s);
    if (targets.empty()) return 0;
    // Kept before the message is posted, so that a receiver finds the record at once. With no
    // window to tell, nothing is kept and the answer is 0.
    id = korr::KeepRecord(s, KORR_NOTIFY_CALL, &rec);
  }
  korr::PostToWindows(s, targets, KORR_NOTIFY_CALL, id);
  return 1;
}

BOOL KorrSetTDate(LPCSTR lpszTSID, int nType, int nDate) {
  if (!lpszTSID || nDate < 19000101 || nDate > 29991231) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // One entry for each pair of service and type; setting the pair again replaces it.
  s.tdates[{lpszTSID, nType}] = korr::State::TDate{nDate, korr::LocalMidnight(nDate), 0, 0};
  return TRUE;
}

long long korr::LocalMidnight(int date) {
  struct tm tmv;
  memset(&tmv, 0, sizeof tmv);
  // 20240315 gives year 124 (counted from 1900), month 2 (counted from 0) and day 15.
  tmv.tm_year = date / 10000 - 1900;
  tmv.tm_mon = date / 100 % 100 - 1;
  tmv.tm_mday = date % 100;
  // Lets mktime work out whether summer time applies on that day; a fixed value could shift
  // midnight by an hour.
  tmv.tm_isdst = -1;
  return static_cast<long long>(mktime(&tmv));
}

namespace {

void FillTDate(KORR_TDATE* pOut, int type, const korr::State::TDate& d) {
  memset(pOut, 0, sizeof *pOut);
  pOut->nType = type;
  pOut->nDate = d.date;
  pOut->tDate = d.midnight;
  pOut->nAttr = d.attr;
  pOut->tLastDate = d.last;
}

}  // namespace

BOOL KorrGetTDate(LPCSTR lpszTSID, int nType, KORR_TDATE* pOut) {
  if (!lpszTSID || !pOut) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  for (const auto& t : s.tdates) {
    // A type of -1 matches any type, and the first entry found is used; its own type is then
    // reported.
    if (t.first.first != lpszTSID || (nType != -1 && t.first.second != nType)) continue;
    FillTDate(pOut, t.first.second, t.second);
    return TRUE;
  }
  // A service that was told nothing trades on the scenario calendar's day.
  const sim::Universe* u = s.session ? korr::GetUniverse(s) : nullptr;
  // Without a date set for the service, a data session and a readable scenario are both needed.
  if (!u) return FALSE;
  const time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  // Builds the date as one number: for 15 March 2024, 2024 * 10000 + 3 * 100 + 15 = 20240315.
  const int today = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  const int date = u->GetCalendar().TradingDayOnOrAfter(today);
  // The type goes back as asked, so a request for -1 reports -1 here. The calculated day is not
  // stored, and a later call works it out afresh.
  FillTDate(pOut, nType, korr::State::TDate{date, korr::LocalMidnight(date), 0, 0});
  return TRUE;
}
