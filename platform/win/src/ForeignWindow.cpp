// Windows of the user's other processes: a per-process window server on a Unix
// socket, and the client side behind FindWindow/SendMessage/SetForegroundWindow.
#include "LockOrder.h"
#include "zwin/ForeignWindows.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#include <cstdio>

#include "ForeignWindow.h"
#include "WindowObject.h"
#include "windows.h"
#include "winerror.h"
#include "winuser.h"
#include "zwin/Folders.h"
#include "zwin/SignalStack.h"

namespace zwin {
namespace {

using namespace foreign;

// ---- the peer check ----

std::mutex g_checkLock;
[[maybe_unused]] const bool g_checkLockListed = zwin::ListLock(zwin::LockRank::kForeignCheck, g_checkLock);
std::function<bool(uid_t)> g_peerCheck;

bool PeerAllowed(uid_t uid) {
  std::function<bool(uid_t)> check;
  {
    std::lock_guard<std::mutex> lock(g_checkLock);
    check = g_peerCheck;
  }
  return check ? check(uid) : uid == getuid();
}

// ---- foreign handles ----

// Foreign windows get handles far above any the window table hands out.
constexpr ULONG_PTR kForeignBase = 0x7F5A000000000000ull;
constexpr ULONG_PTR kForeignMask = 0xFFFF000000000000ull;

struct ForeignEntry {
  pid_t pid;
  uint64_t remote;
};

std::mutex g_mapLock;
[[maybe_unused]] const bool g_mapLockListed = zwin::ListLock(zwin::LockRank::kForeignMap, g_mapLock);
std::map<ULONG_PTR, ForeignEntry> g_byHandle;
std::map<std::pair<pid_t, uint64_t>, ULONG_PTR> g_byRemote;
ULONG_PTR g_nextForeign = 1;

HWND MapForeign(pid_t pid, uint64_t remote) {
  std::lock_guard<std::mutex> lock(g_mapLock);
  auto key = std::make_pair(pid, remote);
  auto it = g_byRemote.find(key);
  if (it != g_byRemote.end()) return reinterpret_cast<HWND>(it->second);
  ULONG_PTR h = kForeignBase | g_nextForeign++;
  g_byHandle[h] = {pid, remote};
  g_byRemote[key] = h;
  return reinterpret_cast<HWND>(h);
}

bool Lookup(HWND hwnd, ForeignEntry* out) {
  auto h = reinterpret_cast<ULONG_PTR>(hwnd);
  if ((h & kForeignMask) != kForeignBase) return false;
  std::lock_guard<std::mutex> lock(g_mapLock);
  auto it = g_byHandle.find(h);
  if (it == g_byHandle.end()) return false;
  *out = it->second;
  return true;
}

bool ProcessAlive(pid_t pid) { return kill(pid, 0) == 0; }

std::string SocketPath(pid_t pid) { return RuntimeDir() + "/wnd-" + std::to_string(pid) + ".sock"; }

// ---- encoding ----

void PutU8(std::string& s, uint8_t v) { s.push_back(static_cast<char>(v)); }
void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& s, uint64_t v) {
  for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutBytes(std::string& s, const void* p, uint32_t n) {
  PutU32(s, n);
  s.append(static_cast<const char*>(p), n);
}

// Bounds-checked reading: any short field marks the whole request bad.
struct Reader {
  const std::string& s;
  size_t pos = 0;
  bool ok = true;
  bool Take(void* out, size_t n) {
    if (!ok || s.size() - pos < n) return ok = false;
    std::memcpy(out, s.data() + pos, n);
    pos += n;
    return true;
  }
  uint8_t U8() {
    unsigned char b = 0;
    Take(&b, 1);
    return b;
  }
  uint32_t U32() {
    unsigned char b[4]{};
    Take(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  uint64_t U64() {
    uint64_t lo = U32();
    uint64_t hi = U32();
    return lo | hi << 32;
  }
  std::string Bytes(uint32_t max) {
    uint32_t n = U32();
    if (!ok || n > max || s.size() - pos < n) {
      ok = false;
      return {};
    }
    std::string r = s.substr(pos, n);
    pos += n;
    return r;
  }
  bool Done() const { return ok && pos == s.size(); }
};

// ---- socket I/O with a deadline ----

long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Milliseconds left before the deadline (-1: none), 0 when past.
int Left(long long deadline) {
  if (deadline < 0) return -1;
  long long left = deadline - NowMs();
  return left > 0 ? static_cast<int>(left) : 0;
}

// False at the deadline, on an error, or when stopFd (the server's stop signal;
// -1: none) becomes readable.
bool WaitFd(int fd, short events, long long deadline, int stopFd) {
  for (;;) {
    pollfd p[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
    int r = poll(p, stopFd >= 0 ? 2 : 1, Left(deadline));
    if (r > 0) return !(p[1].revents & POLLIN);
    if (r == 0) return false;
    if (errno != EINTR) return false;
  }
}

// 0 on success, 1 on timeout, 2 when the peer hung up or the write failed.
int WriteAll(int fd, const std::string& s, long long deadline, int stopFd) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += size_t(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (!WaitFd(fd, POLLOUT, deadline, stopFd)) return 1;
    } else {
      return 2;
    }
  }
  return 0;
}

// 0 on success, 1 on timeout, 2 on end of stream or error.
int ReadAll(int fd, char* out, size_t len, long long deadline, int stopFd) {
  size_t done = 0;
  while (done < len) {
    ssize_t n = recv(fd, out + done, len - done, MSG_DONTWAIT);
    if (n > 0) {
      done += size_t(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (!WaitFd(fd, POLLIN, deadline, stopFd)) return 1;
    } else {
      return 2;
    }
  }
  return 0;
}

int WriteFrame(int fd, const std::string& body, long long deadline, int stopFd = -1) {
  std::string frame;
  PutU32(frame, static_cast<uint32_t>(body.size()));
  frame += body;
  return WriteAll(fd, frame, deadline, stopFd);
}

int ReadFrame(int fd, std::string* body, long long deadline, int stopFd = -1) {
  char len[4];
  if (int r = ReadAll(fd, len, 4, deadline, stopFd)) return r;
  std::string l(len, 4);
  Reader rd{l};
  uint32_t n = rd.U32();
  if (n > kMaxBody) return 2;
  body->assign(n, '\0');
  return ReadAll(fd, body->data(), n, deadline, stopFd);
}

bool PeerUid(int fd, ucred* cred) {
  socklen_t len = sizeof(*cred);
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, cred, &len) == 0 && len == sizeof(*cred);
}

// ---- the client ----

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

// One request to another process's server. On failure sets the last error.
bool Transact(pid_t pid, const std::string& request, std::string* reply, long long deadline) {
  std::string path = SocketPath(pid);
  struct stat st{};
  if (lstat(path.c_str(), &st) != 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  // Only a socket of ours, closed to everyone else, is spoken to.
  if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof(addr.sun_path)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  Fd s{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
  // A full backlog answers EAGAIN at once: a busy server is waited for until the deadline.
  int rc = -1;
  while (s.fd >= 0 && (rc = connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr))) != 0 &&
         errno == EAGAIN && (deadline < 0 || NowMs() < deadline))
    usleep(2000);
  if (s.fd < 0 || rc != 0) {
    // A socket left by a process that died, or a server too busy to accept.
    SetLastError(ProcessAlive(pid) ? ERROR_TIMEOUT : ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  ucred cred{};
  if (!PeerUid(s.fd, &cred) || !PeerAllowed(cred.uid) || cred.pid != pid) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // A server that refuses us may hang up before the request is written: that is a
  // refusal, not a time-out.
  int r = WriteFrame(s.fd, request, deadline);
  if (r == 0) r = ReadFrame(s.fd, reply, deadline);
  if (r == 1) {
    SetLastError(ERROR_TIMEOUT);
    return false;
  }
  if (r != 0) {
    // The server hung up without answering: it refused us, or it died.
    SetLastError(ProcessAlive(pid) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

std::string Header(Request type) {
  std::string s;
  PutU32(s, kMagic);
  PutU32(s, type);
  return s;
}

// Reads a status answer into the last error and *result.
bool TakeStatus(const std::string& reply, LRESULT* result) {
  Reader rd{reply};
  uint32_t ok = rd.U32();
  uint32_t err = rd.U32();
  auto value = static_cast<LRESULT>(rd.U64());
  if (!rd.Done()) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  if (!ok) {
    SetLastError(err ? err : ERROR_GEN_FAILURE);
    return false;
  }
  if (result) *result = value;
  return true;
}

// ---- the server ----

// Each connection is served on a thread of its own, so a slow or silent client holds
// up nobody else. Beyond kMaxClients at once, a new connection takes the place of
// the one that has waited longest without a whole request: idle connections must
// never keep a second instance from handing over its command line.
constexpr int kMaxClients = 32;

// What the server's threads share is never destroyed: the process's end tells
// them to stop and leaves them to end with it.
std::mutex g_serverLock;
[[maybe_unused]] const bool g_serverLockListed = zwin::ListLock(zwin::LockRank::kForeignServer, g_serverLock);
std::condition_variable& g_serverDone = *new std::condition_variable;  // the loop ended, or a connection did
bool g_serverStarted = false;
bool g_serverFinished = false;
bool g_stopping = false;
int g_clients = 0;
std::vector<int>& g_waiting = *new std::vector<int>;  // connections still reading their request, oldest first
int g_stopFd = -1;
std::string g_socketPath;
std::thread* g_thread = nullptr;

std::string Status(bool ok, DWORD err, LRESULT value) {
  std::string s;
  PutU32(s, ok ? 1 : 0);
  PutU32(s, ok ? 0 : err);
  PutU64(s, static_cast<uint64_t>(value));
  return s;
}

// A live top-level window of this process, by its own handle.
bool LocalTopLevel(uint64_t remote) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = FindWindowObject(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(remote)));
  return w && !w->destroying && !w->isDesktop && w->parent && w->parent->isDesktop;
}

// The window table's own search, without asking other processes back.
HWND FindLocalTopLevel(const std::string* cls, const std::string* title) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  for (Window* w : DesktopObject()->children) {
    if (w->destroying) continue;
    if (cls && !SameName(w->cls->name, cls->c_str())) continue;
    if (title && !SameName(w->text, title->c_str())) continue;
    return w->hwnd;
  }
  return nullptr;
}

bool Answer(int fd, const std::string& body, pid_t peer, std::string* reply) {
  Reader rd{body};
  if (rd.U32() != kMagic) return false;
  uint32_t type = rd.U32();
  if (!rd.ok) return false;
  switch (type) {
    case kFind: {
      bool hasCls = rd.U8();
      std::string cls = rd.Bytes(4096);
      bool hasTitle = rd.U8();
      std::string title = rd.Bytes(4096);
      if (!rd.Done() || cls.find('\0') != std::string::npos || title.find('\0') != std::string::npos) return false;
      HWND h = FindLocalTopLevel(hasCls ? &cls : nullptr, hasTitle ? &title : nullptr);
      PutU64(*reply, reinterpret_cast<ULONG_PTR>(h));
      return true;
    }
    case kCopyData: {
      uint64_t target = rd.U64();
      uint64_t sender = rd.U64();
      uint64_t dwData = rd.U64();
      uint32_t timeout = rd.U32();
      std::string data = rd.Bytes(kMaxData);
      if (!rd.Done()) return false;
      if (!LocalTopLevel(target)) {
        *reply = Status(false, ERROR_INVALID_WINDOW_HANDLE, 0);
        return true;
      }
      HWND h = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(target));
      // The sender's window as this process can name it.
      WPARAM from = sender ? reinterpret_cast<WPARAM>(MapForeign(peer, sender)) : 0;
      COPYDATASTRUCT cds{};
      cds.dwData = static_cast<ULONG_PTR>(dwData);
      cds.cbData = static_cast<DWORD>(data.size());
      cds.lpData = data.empty() ? nullptr : data.data();
      LRESULT value = 0;
      if (timeout == INFINITE) {
        value = SendMessageA(h, WM_COPYDATA, from, reinterpret_cast<LPARAM>(&cds));
      } else {
        DWORD_PTR r = 0;
        SetLastError(0);
        if (!SendMessageTimeoutA(h, WM_COPYDATA, from, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, timeout, &r)) {
          DWORD err = GetLastError();
          *reply = Status(false, err ? err : ERROR_TIMEOUT, 0);
          return true;
        }
        value = static_cast<LRESULT>(r);
      }
      *reply = Status(true, 0, value);
      return true;
    }
    case kForeground: {
      uint64_t target = rd.U64();
      if (!rd.Done()) return false;
      if (!LocalTopLevel(target)) {
        *reply = Status(false, ERROR_INVALID_WINDOW_HANDLE, 0);
        return true;
      }
      BOOL ok = SetForegroundWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(target)));
      *reply = Status(ok, ok ? 0 : GetLastError(), ok);
      return true;
    }
  }
  (void)fd;
  return false;
}

void Serve(int fd, int stopFd) {
  zwin::ReserveSignalStack();
  ucred cred{};
  std::string body, reply;
  // Every connection proves its user; a refused one gets nothing, not even an answer.
  // A slow or silent client is dropped after its allowance.
  const bool read = PeerUid(fd, &cred) && PeerAllowed(cred.uid) && ReadFrame(fd, &body, NowMs() + 2000, stopFd) == 0;
  {
    // No longer idle: from here it cannot be made to give up its place. Its
    // descriptor stays open while it is listed, so a shutdown never hits another.
    std::lock_guard<std::mutex> lock(g_serverLock);
    std::erase(g_waiting, fd);
  }
  if (read && Answer(fd, body, cred.pid, &reply))  // a malformed request is dropped
    WriteFrame(fd, reply, NowMs() + 2000, stopFd);
  close(fd);
  std::lock_guard<std::mutex> lock(g_serverLock);
  --g_clients;
  g_serverDone.notify_all();
}

void ServerLoop(int listenFd, int stopFd) {
  zwin::ReserveSignalStack();
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(g_serverLock);
      g_serverDone.wait(lock, [] { return g_stopping || g_clients < kMaxClients || !g_waiting.empty(); });
      if (g_stopping) break;
    }
    pollfd p[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    int r = poll(p, 2, -1);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || (p[1].revents & POLLIN)) break;
    if (!(p[0].revents & POLLIN)) continue;
    {
      // Full: the idlest connection goes (its thread sees the end and leaves).
      std::lock_guard<std::mutex> lock(g_serverLock);
      if (g_clients >= kMaxClients) {
        if (g_waiting.empty()) continue;  // every one busy answering: wait for one to end
        shutdown(g_waiting.front(), SHUT_RDWR);
        g_waiting.erase(g_waiting.begin());
      }
    }
    int c = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (c < 0) continue;
    {
      std::lock_guard<std::mutex> lock(g_serverLock);
      ++g_clients;
      g_waiting.push_back(c);
    }
    try {
      std::thread(Serve, c, stopFd).detach();
    } catch (const std::system_error&) {
      std::lock_guard<std::mutex> lock(g_serverLock);
      std::erase(g_waiting, c);
      close(c);
      --g_clients;
    }
  }
  std::lock_guard<std::mutex> lock(g_serverLock);
  g_serverFinished = true;
  g_serverDone.notify_all();
}

// At the process's end: the socket's name goes, so no other start finds this
// one, and the threads are told to stop; none is waited for, as the process
// ends with them.
void StopServer() {
  std::unique_lock<std::mutex> lock(g_serverLock);
  if (!g_thread) return;
  unlink(g_socketPath.c_str());
  g_stopping = true;
  g_serverDone.notify_all();
  uint64_t one = 1;
  (void)!write(g_stopFd, &one, sizeof(one));
  std::thread* t = g_thread;
  g_thread = nullptr;
  lock.unlock();
  // The connections still running keep polling the stop signal: it stays open.
  t->detach();
  delete t;
}

}  // namespace

void EnsureWindowServer() {
  std::lock_guard<std::mutex> lock(g_serverLock);
  if (g_serverStarted) return;
  g_serverStarted = true;  // one try per process; a failure leaves the windows local only
  std::string path = SocketPath(getpid());
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof(addr.sun_path)) return;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return;
  // A file of that name belongs to an earlier process of our pid, which is gone.
  unlink(path.c_str());
  mode_t old = umask(077);
  int b = bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  umask(old);
  if (b != 0 || chmod(path.c_str(), 0600) != 0 || listen(s, 16) != 0) {
    if (b == 0) unlink(path.c_str());
    close(s);
    return;
  }
  int stop = eventfd(0, EFD_CLOEXEC);
  if (stop < 0) {
    unlink(path.c_str());
    close(s);
    return;
  }
  g_stopFd = stop;
  g_socketPath = path;
  g_thread = new std::thread(ServerLoop, s, stop);
  std::atexit(StopServer);
}

HWND FindForeignWindow(LPCSTR className, LPCSTR title) {
  if (className && IS_INTRESOURCE(className)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  std::string request = Header(kFind);
  PutU8(request, className != nullptr);
  PutBytes(request, className ? className : "", className ? static_cast<uint32_t>(std::strlen(className)) : 0);
  PutU8(request, title != nullptr);
  PutBytes(request, title ? title : "", title ? static_cast<uint32_t>(std::strlen(title)) : 0);

  std::string dir = RuntimeDir();
  DIR* d = opendir(dir.c_str());
  if (d) {
    std::vector<pid_t> pids;
    while (dirent* e = readdir(d)) {
      int pid = 0, used = 0;
      if (std::sscanf(e->d_name, "wnd-%d.sock%n", &pid, &used) == 1 && used == int(std::strlen(e->d_name)) &&
          pid > 0 && pid != getpid())
        pids.push_back(pid);
    }
    closedir(d);
    for (pid_t pid : pids) {
      std::string reply;
      if (!Transact(pid, request, &reply, NowMs() + 500)) continue;
      Reader rd{reply};
      uint64_t remote = rd.U64();
      if (rd.Done() && remote) return MapForeign(pid, remote);
    }
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

bool IsForeignWindow(HWND hwnd) {
  ForeignEntry e{};
  return Lookup(hwnd, &e) && ProcessAlive(e.pid);
}

bool ForeignWindowOwner(HWND hwnd, pid_t* pid, HWND* remote) {
  ForeignEntry e{};
  if (!Lookup(hwnd, &e)) return false;
  if (pid) *pid = e.pid;
  if (remote) *remote = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(e.remote));
  return true;
}

bool SendToForeignWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT timeoutMs, LRESULT* result) {
  ForeignEntry e{};
  if (!Lookup(hwnd, &e)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (msg != WM_COPYDATA) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (!cds || cds->cbData > kMaxData || (cds->cbData && !cds->lpData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // wParam names the sender's window: only our own (or none) can be named across.
  uint64_t sender = 0;
  ForeignEntry ignored{};
  if (wParam && !Lookup(reinterpret_cast<HWND>(wParam), &ignored)) sender = wParam;
  std::string request = Header(kCopyData);
  PutU64(request, e.remote);
  PutU64(request, sender);
  PutU64(request, cds->dwData);
  PutU32(request, timeoutMs);
  PutBytes(request, cds->lpData, cds->cbData);
  // The receiver applies the timeout to its own send; the answer is given a little more.
  long long deadline = timeoutMs == INFINITE ? -1 : NowMs() + timeoutMs + 1000;
  std::string reply;
  if (!Transact(e.pid, request, &reply, deadline)) return false;
  return TakeStatus(reply, result);
}

bool PostToForeignWindow(HWND, UINT, WPARAM, LPARAM) {
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

bool ForegroundForeignWindow(HWND hwnd) {
  ForeignEntry e{};
  if (!Lookup(hwnd, &e)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  std::string request = Header(kForeground);
  PutU64(request, e.remote);
  std::string reply;
  if (!Transact(e.pid, request, &reply, NowMs() + 2000)) return false;
  return TakeStatus(reply, nullptr);
}

namespace detail {
void SetPeerCheckForTest(std::function<bool(uid_t)> check) {
  std::lock_guard<std::mutex> lock(g_checkLock);
  g_peerCheck = std::move(check);
}
}  // namespace detail

}  // namespace zwin
