// Per-thread message queues: posting, retrieval (GetMessage/PeekMessage),
// waiting (WaitMessage, MsgWaitForMultipleObjects), quit, queue status.
#include "zwin/ForeignWindows.h"
#include "MessageQueue.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <poll.h>
#include <unordered_set>
#include <thread>
#include <sys/syscall.h>
#include <unistd.h>

#include "errhandlingapi.h"
#include "synchapi.h"
#include "sysinfoapi.h"
#include "winerror.h"
#include "zwin/Messages.h"
#include "winuser_wnd.h"
#include "zwin/SignalStack.h"
#include "zwin/WindowDispatch.h"

// Owned by the input layer; used when it is there.
BOOL WINAPI GetCursorPos(LPPOINT point) __attribute__((weak));

namespace zwin {

namespace {

std::map<DWORD, std::shared_ptr<MessageQueue>>& Queues() {
  static auto* queues = new std::map<DWORD, std::shared_ptr<MessageQueue>>;  // threads may outlive statics
  return *queues;
}

// The display back end's work for one thread (SetQueueIdleSource).
struct IdleSource {
  std::function<void()> pump;
  std::function<void()> ended;  // run when the thread's queue ends
  int fd = -1;
  int stopPipe[2] = {-1, -1};
  std::thread watcher;
  std::condition_variable drained;  // under WaitLock: the owner ran pump after a wake
  bool stopping = false;            // under WaitLock

  void Stop() {
    if (watcher.joinable()) {
      (void)!write(stopPipe[1], "x", 1);
      {
        std::lock_guard<std::mutex> lock(WaitLock());
        stopping = true;
        drained.notify_all();
      }
      watcher.join();
    }
    for (int& p : stopPipe) {
      if (p >= 0) close(p);
      p = -1;
    }
    pump = nullptr;
    fd = -1;
  }
};

// Threads whose queue ended, under WaitLock: no other thread makes them a new
// one (a thread in its last steps is still alive), until the id is a live
// thread's that asks for its own queue.
std::unordered_set<DWORD>& EndedThreads() {
  static auto* ended = new std::unordered_set<DWORD>;
  return *ended;
}

// Ends the queue with its thread: senders waiting on it get 0.
struct QueueOwner {
  std::shared_ptr<MessageQueue> queue;
  std::unique_ptr<IdleSource> idle;
  ~QueueOwner() { End(); }
  void End() {
    std::function<void()> ended = idle ? std::move(idle->ended) : nullptr;
    if (idle) idle->Stop();
    idle.reset();
    if (ended) ended();
    if (!queue) return;
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      EndedThreads().insert(queue->tid);
      if (queue->dead) return;
      queue->dead = true;
      for (auto& sent : queue->incoming) {
        if (sent->done) continue;
        sent->done = true;
        sent->failed = true;
        sent->result = 0;
        if (auto s = sent->sender.lock()) s->WakeWaiters();
      }
      queue->incoming.clear();
      queue->posted.clear();
      queue->timers.clear();
      auto& queues = Queues();
      auto it = queues.find(queue->tid);
      if (it != queues.end() && it->second == queue) queues.erase(it);
    }
    RemoveThreadHooks(queue->tid);
  }
};

thread_local QueueOwner t_owner;

// What the last retrieved message said (GetMessageTime/Pos/ExtraInfo).
thread_local DWORD t_lastTime = 0;
thread_local DWORD t_lastPos = 0;
thread_local LPARAM t_extraInfo = 0;

POINT CursorNow() {
  POINT pt{0, 0};
  if (GetCursorPos) GetCursorPos(&pt);
  return pt;
}

void Stamp(MSG& msg) {
  msg.time = GetTickCount();
  msg.pt = CursorNow();
}

bool InRange(UINT message, UINT min, UINT max) { return (min == 0 && max == 0) || (message >= min && message <= max); }

// hwnd NULL: all of the thread's messages; (HWND)-1: thread messages only.
bool WindowMatches(HWND msgHwnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(LONG_PTR(-1))) return msgHwnd == nullptr;
  return msgHwnd == filter;
}

bool IsWindowFilterValid(HWND filter) {
  if (!filter || filter == reinterpret_cast<HWND>(LONG_PTR(-1))) return true;
  DWORD tid = 0;
  WNDPROC proc = nullptr;
  return GetWindowDispatchInfo(filter, &tid, &proc);
}

void RunIdlePump() {
  IdleSource* idle = t_owner.idle.get();
  if (idle && idle->pump) idle->pump();
}

// The idle source's fd became readable: wake the owner, then wait until it ran pump.
void WatchIdleFd(IdleSource* idle, std::shared_ptr<MessageQueue> queue) {
  for (;;) {
    pollfd fds[2] = {{idle->fd, POLLIN, 0}, {idle->stopPipe[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    if (!fds[0].revents) continue;
    if (fds[0].revents & POLLNVAL) return;  // the back end that owned it is gone
    std::unique_lock<std::mutex> lock(WaitLock());
    queue->woken = true;
    queue->WakeWaiters();
    idle->drained.wait(lock, [&] { return !queue->woken || idle->stopping; });
    if (idle->stopping) return;
  }
}

}  // namespace

ULONGLONG NowMs() { return GetTickCount64(); }

DWORD PostedBits(UINT message) {
  if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return QS_KEY;
  if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) return QS_MOUSEMOVE;
  if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK))
    return QS_MOUSEBUTTON;
  if (message == WM_HOTKEY) return QS_HOTKEY;
  return QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
}

DWORD MessageQueue::CurrentBits(ULONGLONG now) const {
  DWORD bits = 0;
  for (const MSG& m : posted) bits |= PostedBits(m.message);
  if (quit) bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  if (!incoming.empty()) bits |= QS_SENDMESSAGE;
  for (const Timer& t : timers)
    if (t.due <= now) bits |= QS_TIMER;
  return bits;
}

bool MessageQueue::IsSignaledFor(DWORD) {
  if (woken) return true;
  if (wait.reply && wait.reply->done) return true;
  if (wait.sentWakes && !incoming.empty()) return true;
  DWORD bits = wait.anyInput ? CurrentBits(NowMs()) : newBits;
  if (!wait.anyInput && DueTimer(*this, wait.TimerFilter(), wait.ThreadOnly(), NowMs())) bits |= QS_TIMER;
  return (bits & wait.mask) != 0;
}

std::shared_ptr<MessageQueue> FindQueue(DWORD tid) {
  auto& queues = Queues();
  auto it = queues.find(tid);
  return it == queues.end() ? nullptr : it->second;
}

std::shared_ptr<MessageQueue> FindOrMakeQueue(DWORD tid) {
  if (auto queue = FindQueue(tid)) return queue;
  // A window may outlive its thread; such a thread gets no new queue.
  if (tid != CurrentThreadId()) {
    if (EndedThreads().count(tid) || syscall(SYS_tgkill, getpid(), pid_t(tid), 0) != 0) return nullptr;
  } else {
    EndedThreads().erase(tid);
  }
  auto& queue = Queues()[tid];
  queue = std::make_shared<MessageQueue>(tid);
  queue->lastLook = NowMs();
  return queue;
}

std::shared_ptr<MessageQueue> CurrentQueue() {
  if (t_owner.queue && !t_owner.queue->dead) return t_owner.queue;
  WatchThreadExit();
  std::lock_guard<std::mutex> lock(WaitLock());
  t_owner.queue = FindOrMakeQueue(CurrentThreadId());
  t_owner.queue->lastLook = NowMs();
  return t_owner.queue;
}

void EnsureThreadQueue() { CurrentQueue(); }

bool HasThreadQueue() { return t_owner.queue && !t_owner.queue->dead; }

void EndThreadQueue() { t_owner.End(); }

bool WakeThreadQueue(DWORD tid) {
  std::lock_guard<std::mutex> lock(WaitLock());
  auto queue = FindQueue(tid);
  if (!queue) return false;
  queue->woken = true;
  queue->WakeWaiters();
  return true;
}

void SetQueueIdleSource(std::function<void()> pump, int fd, std::function<void()> ended) {
  auto queue = CurrentQueue();
  if (t_owner.idle) t_owner.idle->Stop();
  t_owner.idle.reset();
  if (!pump) return;
  auto idle = std::make_unique<IdleSource>();
  idle->pump = std::move(pump);
  idle->ended = std::move(ended);
  idle->fd = fd;
  if (fd >= 0 && pipe(idle->stopPipe) == 0) idle->watcher = std::thread([idle = idle.get(), queue] {
      ReserveSignalStack();
      WatchIdleFd(idle, queue);
    });
  t_owner.idle = std::move(idle);
}

DWORD WaitOnQueue(const std::shared_ptr<MessageQueue>& queue, const std::vector<std::shared_ptr<Waitable>>& handles,
                  bool waitAll, DWORD milliseconds, const QueueWait& wait) {
  RunIdlePump();
  // The queue comes last; alone it needs no list of its own.
  std::shared_ptr<Waitable> self = queue;
  std::vector<std::shared_ptr<Waitable>> objects;
  if (!handles.empty()) {
    objects.reserve(handles.size() + 1);
    objects = handles;
    objects.push_back(self);
  }
  const std::shared_ptr<Waitable>* list = handles.empty() ? &self : objects.data();
  const size_t count = handles.empty() ? 1 : objects.size();
  ULONGLONG start = NowMs();
  for (;;) {
    DWORD slice = milliseconds;
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      ULONGLONG now = NowMs();
      queue->wait = wait;
      queue->lastLook = now;
      DWORD untilTimer = (wait.mask & QS_TIMER) ? UntilNextTimer(*queue, wait.TimerFilter(), wait.ThreadOnly(), now) : INFINITE;
      if (milliseconds != INFINITE) {
        ULONGLONG spent = now - start;
        slice = spent >= milliseconds ? 0 : DWORD(milliseconds - spent);
      }
      slice = std::min(slice, untilTimer);
    }
    DWORD result = WaitForObjects(list, count, waitAll, slice);
    bool woken = false;
    ULONGLONG now;
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      now = NowMs();
      queue->wait = QueueWait{};
      queue->lastLook = now;
      if (queue->woken) {
        woken = true;
        queue->woken = false;
        if (t_owner.idle) t_owner.idle->drained.notify_all();
      }
    }
    if (woken) RunIdlePump();
    if (result != WAIT_TIMEOUT) return result;
    if (milliseconds != INFINITE && now - start >= milliseconds) return WAIT_TIMEOUT;
    // A slice ended for a timer: the next round sees it due.
  }
}

// Finds (and with PM_REMOVE takes) the next message as Windows orders them:
// sent (answered here), posted, quit, paint, timer.
static bool Retrieve(MSG* out, HWND filter, UINT min, UINT max, UINT flags) {
  auto queue = CurrentQueue();
  const bool remove = (flags & PM_REMOVE) != 0;
  const DWORD types = flags >> 16;
  const bool any = types == 0;
  if (any || (types & QS_SENDMESSAGE)) ProcessSentMessages();

  MSG msg{};
  bool found = false;
  {
    std::lock_guard<std::mutex> lock(WaitLock());
    queue->newBits = 0;
    queue->lastLook = NowMs();
    for (auto it = queue->posted.begin(); it != queue->posted.end(); ++it) {
      DWORD bits = PostedBits(it->message);
      bool typeOk = any || (types & bits) || ((types & QS_POSTMESSAGE) && (bits & QS_POSTMESSAGE));
      if (typeOk && WindowMatches(it->hwnd, filter) && InRange(it->message, min, max)) {
        msg = *it;
        if (remove) queue->posted.erase(it);
        found = true;
        break;
      }
    }
    // WM_QUIT is retrieved whatever the filter says.
    if (!found && queue->quit && (any || (types & QS_POSTMESSAGE))) {
      msg = MSG{};
      msg.message = WM_QUIT;
      msg.wParam = WPARAM(queue->quitCode);
      Stamp(msg);
      if (remove) queue->quit = false;
      found = true;
    }
  }
  if (!found && (any || (types & QS_PAINT)) && InRange(WM_PAINT, min, max)) {
    HWND paint = NextWindowNeedingPaint(queue->tid);
    if (paint && WindowMatches(paint, filter)) {
      msg = MSG{};
      msg.hwnd = paint;
      msg.message = WM_PAINT;
      Stamp(msg);
      found = true;
    }
  }
  if (!found && (any || (types & QS_TIMER)) && InRange(WM_TIMER, min, max)) {
    std::lock_guard<std::mutex> lock(WaitLock());
    ULONGLONG now = NowMs();
    bool onlyThread = filter == reinterpret_cast<HWND>(LONG_PTR(-1));
    if (Timer* t = DueTimer(*queue, onlyThread ? nullptr : filter, onlyThread, now)) {
      msg = MSG{};
      msg.hwnd = t->hwnd;
      msg.message = WM_TIMER;
      msg.wParam = t->id;
      msg.lParam = reinterpret_cast<LPARAM>(t->proc);
      Stamp(msg);
      if (remove) t->due = now + t->elapse;
      found = true;
    }
  }
  if (!found) return false;
  t_lastTime = msg.time;
  t_lastPos = DWORD(MAKELONG(SHORT(msg.pt.x), SHORT(msg.pt.y)));
  if (HasHooks(WH_GETMESSAGE)) CallHookChain(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
  *out = msg;
  return true;
}

static BOOL PostTo(const std::shared_ptr<MessageQueue>& queue, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{hwnd, message, wParam, lParam, 0, {0, 0}};
  Stamp(msg);
  queue->posted.push_back(msg);
  DWORD bits = PostedBits(message);
  queue->statusBits |= bits;
  queue->Added(bits);
  return TRUE;
}

// TranslateMessage's characters come next, before later keys.
void PostCharFirst(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  MSG msg{hwnd, message, wParam, lParam, 0, {0, 0}};
  Stamp(msg);
  queue->posted.push_front(msg);
  queue->statusBits |= QS_KEY;
  queue->Added(QS_KEY);
}

void KillWindowTimers(HWND hwnd) {
  if (!hwnd) return;
  std::lock_guard<std::mutex> lock(WaitLock());
  for (auto& [tid, queue] : Queues()) {
    auto& t = queue->timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
    auto& p = queue->posted;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const MSG& m) { return m.hwnd == hwnd; }), p.end());
  }
}

}  // namespace zwin

using zwin::CurrentQueue;
using zwin::WaitLock;

BOOL WINAPI PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (idThread == zwin::CurrentThreadId()) CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  auto queue = zwin::FindQueue(idThread);
  if (!queue || queue->dead) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return zwin::PostTo(queue, nullptr, Msg, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (zwin::ForeignWindowOwner(hWnd, nullptr, nullptr)) return zwin::PostToForeignWindow(hWnd, Msg, wParam, lParam);
  if (!hWnd) return PostThreadMessageA(zwin::CurrentThreadId(), Msg, wParam, lParam);
  if (hWnd == HWND_BROADCAST) {
    // To every top-level window of the process, child windows not.
    struct Broadcast {
      UINT msg;
      WPARAM wParam;
      LPARAM lParam;
    } b{Msg, wParam, lParam};
    EnumWindows(
        [](HWND top, LPARAM p) -> BOOL {
          auto* b = reinterpret_cast<Broadcast*>(p);
          PostMessageA(top, b->msg, b->wParam, b->lParam);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&b));
    return TRUE;
  }
  DWORD tid = 0;
  WNDPROC proc = nullptr;
  if (!zwin::GetWindowDispatchInfo(hWnd, &tid, &proc)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (tid == zwin::CurrentThreadId()) CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  auto queue = zwin::FindOrMakeQueue(tid);
  if (!queue || queue->dead) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return zwin::PostTo(queue, hWnd, Msg, wParam, lParam);
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!zwin::IsWindowFilterValid(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!zwin::Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg)) {
    zwin::RunIdlePump();
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (!zwin::IsWindowFilterValid(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  auto queue = CurrentQueue();
  zwin::QueueWait wait;
  wait.mask = QS_ALLINPUT;
  wait.filter = hWnd;
  if (!zwin::InRange(WM_TIMER, wMsgFilterMin, wMsgFilterMax)) wait.mask &= ~QS_TIMER;
  for (;;) {
    if (zwin::Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE)) return lpMsg->message == WM_QUIT ? 0 : 1;
    zwin::WaitOnQueue(queue, {}, false, INFINITE, wait);
  }
}

BOOL WINAPI WaitMessage(void) {
  auto queue = CurrentQueue();
  zwin::QueueWait wait;
  wait.mask = QS_ALLINPUT;
  for (;;) {
    if (zwin::ProcessSentMessages()) continue;
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      if ((queue->newBits & ~QS_SENDMESSAGE) || (queue->CurrentBits(zwin::NowMs()) & QS_TIMER)) return TRUE;
    }
    zwin::WaitOnQueue(queue, {}, false, INFINITE, wait);
    std::lock_guard<std::mutex> lock(WaitLock());
    if (queue->woken) return TRUE;
  }
}

VOID WINAPI PostQuitMessage(int nExitCode) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  queue->quit = true;
  queue->quitCode = nExitCode;
  queue->statusBits |= QS_POSTMESSAGE;
  queue->Added(QS_POSTMESSAGE);
}

DWORD WINAPI GetQueueStatus(UINT flags) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  DWORD now = queue->CurrentBits(zwin::NowMs()) & flags;
  DWORD added = queue->statusBits & flags;
  queue->statusBits &= ~flags;
  return MAKELONG(added, now);
}

BOOL WINAPI GetInputState(void) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  return (queue->CurrentBits(zwin::NowMs()) & (QS_KEY | QS_MOUSEBUTTON)) != 0;
}

DWORD WINAPI GetMessagePos(void) { return zwin::t_lastPos; }
LONG WINAPI GetMessageTime(void) { return LONG(zwin::t_lastTime); }
LPARAM WINAPI GetMessageExtraInfo(void) { return zwin::t_extraInfo; }
LPARAM WINAPI SetMessageExtraInfo(LPARAM lParam) {
  LPARAM old = zwin::t_extraInfo;
  zwin::t_extraInfo = lParam;
  return old;
}

DWORD WINAPI MsgWaitForMultipleObjectsEx(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds, DWORD dwWakeMask,
                                         DWORD dwFlags) {
  if (nCount >= MAXIMUM_WAIT_OBJECTS || (nCount && !pHandles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<zwin::Waitable>> objects;
  for (DWORD i = 0; i < nCount; ++i) {
    auto object = zwin::LookupWaitable(pHandles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  const bool waitAll = (dwFlags & MWMO_WAITALL) != 0;
  auto queue = CurrentQueue();
  zwin::QueueWait wait;
  wait.mask = dwWakeMask;
  wait.anyInput = (dwFlags & MWMO_INPUTAVAILABLE) != 0;
  // Sent messages are answered here unless the caller asked to see them; a
  // wait for all cannot be interrupted for them.
  wait.sentWakes = !waitAll;
  ULONGLONG start = zwin::NowMs();
  for (;;) {
    DWORD left = dwMilliseconds;
    if (dwMilliseconds != INFINITE) {
      ULONGLONG spent = zwin::NowMs() - start;
      left = spent >= dwMilliseconds ? 0 : DWORD(dwMilliseconds - spent);
    }
    DWORD result = zwin::WaitOnQueue(queue, objects, waitAll, left, wait);
    if (result != WAIT_OBJECT_0 + nCount || waitAll) return result;
    bool onlySent;
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      DWORD bits = wait.anyInput ? queue->CurrentBits(zwin::NowMs()) : queue->newBits | (queue->CurrentBits(zwin::NowMs()) & QS_TIMER);
      onlySent = !(bits & dwWakeMask & ~QS_SENDMESSAGE) && !(dwWakeMask & QS_SENDMESSAGE);
    }
    if (!onlySent) return result;
    if (!zwin::ProcessSentMessages()) return result;  // woken by the back end or a paint request
  }
}

DWORD WINAPI MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                       DWORD dwWakeMask) {
  return MsgWaitForMultipleObjectsEx(nCount, pHandles, dwMilliseconds, dwWakeMask, fWaitAll ? MWMO_WAITALL : 0);
}
