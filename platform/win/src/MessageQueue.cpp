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
#include <time.h>
#include <unistd.h>

#include "errhandlingapi.h"
#include "synchapi.h"
#include "sysinfoapi.h"
#include "winerror.h"
#include "zwin/Messages.h"
#include "winuser_input.h"
#include "winuser_wnd.h"
#include "zwin/SignalStack.h"
#include "zwin/WindowDispatch.h"

// Owned by the input layer; used when it is there.
BOOL WINAPI GetCursorPos(LPPOINT point) __attribute__((weak));

namespace zwin {

namespace {

// WaitLock guards this map. FindQueue and FindOrMakeQueue read it without locking, so their
// callers must already hold the lock.
std::map<DWORD, std::shared_ptr<MessageQueue>>& Queues() {
  static auto* queues = new std::map<DWORD, std::shared_ptr<MessageQueue>>;  // threads may outlive statics
  return *queues;
}

// The display back end's work for one thread (SetQueueIdleSource). The
// watcher shares it, so a stop need not wait for the watcher to be given a
// processor: told through the stop pipe, it ends on its own, and the last of
// the two to let go closes the pipe.
struct IdleSource {
  std::function<void()> pump;
  std::function<void()> ended;  // run when the thread's queue ends
  int stopPipe[2] = {-1, -1};
  std::thread watcher;
  std::condition_variable drained;  // under WaitLock: the owner ran pump after a wake
  bool stopping = false;            // under WaitLock

  // Runs when the last shared_ptr goes, which may be on the watcher thread. A std::thread
  // destroyed while joinable terminates the process, so Stop must have detached watcher by then.
  ~IdleSource() {
    for (int p : stopPipe)
      if (p >= 0) close(p);
  }
  // The watcher blocks in one of two places, and each needs its own signal: the byte in the pipe
  // ends its poll, while stopping with the notify ends its wait on drained. Without a watcher only
  // pump is dropped.
  void Stop() {
    if (watcher.joinable()) {
      (void)!write(stopPipe[1], "x", 1);
      {
        std::lock_guard<std::mutex> lock(WaitLock());
        // Set under the lock so that the watcher cannot test its condition, miss the change and
        // then sleep through the notify.
        stopping = true;
        drained.notify_all();
      }
      watcher.detach();
    }
    pump = nullptr;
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
  std::shared_ptr<IdleSource> idle;
  ~QueueOwner() { End(); }
  void End() {
    // The callback is moved out first because it has to outlive the idle source: it runs once the
    // source is stopped and released, and runs even if the thread never had a queue.
    std::function<void()> ended = idle ? std::move(idle->ended) : nullptr;
    if (idle) idle->Stop();
    idle.reset();
    if (ended) ended();
    if (!queue) return;
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      // The mark and the removal from the map happen under one lock, so another thread in
      // FindOrMakeQueue sees either the old queue or an ended id, and never makes a fresh queue in
      // between.
      EndedThreads().insert(queue->Owner());
      if (queue->Dead()) return;
      queue->End();
      auto& queues = Queues();
      auto it = queues.find(queue->Owner());
      // Only this very queue is removed; an entry under the same id that holds a different queue
      // stays.
      if (it != queues.end() && it->second == queue) queues.erase(it);
    }
    RemoveThreadHooks(queue->Owner());
  }
};

thread_local QueueOwner t_owner;

// What the last retrieved message said (GetMessageTime/Pos/ExtraInfo).
thread_local DWORD t_lastTime = 0;
thread_local DWORD t_lastPos = 0;
thread_local LPARAM t_extraInfo = 0;

POINT CursorNow() {
  POINT pt{0, 0};
  // The weak declaration makes the function's address null when nothing defines it; the position
  // is then (0, 0).
  if (GetCursorPos) GetCursorPos(&pt);
  return pt;
}

void Stamp(MSG& msg) {
  msg.time = GetTickCount();
  msg.pt = CursorNow();
}

// Null and -1 are special filter values rather than windows, so they pass without a look-up. Other
// values must belong to a window that has dispatch data.
bool IsWindowFilterValid(HWND filter) {
  if (!filter || filter == reinterpret_cast<HWND>(LONG_PTR(-1))) return true;
  DWORD tid = 0;
  WNDPROC proc = nullptr;
  return GetWindowDispatchInfo(filter, &tid, &proc);
}

thread_local bool t_pumpOnlyLooks = false;

// Runs pump on the queue's own thread. The flag is saved and put back, so a pump that leads to
// another retrieval, and so to a nested pump, still sees its own value afterwards.
void RunIdlePump(bool onlyLook = false) {
  IdleSource* idle = t_owner.idle.get();
  if (!idle || !idle->pump) return;
  const bool outer = t_pumpOnlyLooks;
  t_pumpOnlyLooks = onlyLook;
  idle->pump();
  t_pumpOnlyLooks = outer;
}

// The idle source's fd became readable: wake the owner, then wait until it ran pump.
void WatchIdleFd(IdleSource* idle, int fd, std::shared_ptr<MessageQueue> queue) {
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {idle->stopPipe[0], POLLIN, 0}};
    // A failed poll, for instance one interrupted by a signal, is simply tried again.
    if (poll(fds, 2, -1) < 0) continue;
    // The stop byte is never read, so the pipe stays readable and the stop cannot be missed.
    if (fds[1].revents) return;
    if (!fds[0].revents) continue;
    if (fds[0].revents & POLLNVAL) return;  // the back end that owned it is gone
    std::unique_lock<std::mutex> lock(WaitLock());
    if (idle->stopping) return;
    queue->Wake();
    // poll reports a readable fd again and again, so without this wait the loop would spin until
    // the data is read. The wait releases WaitLock and ends when the owner takes the wake in
    // WaitOnQueue, just before it runs pump; if the fd is still readable then, the next round
    // wakes the owner once more.
    idle->drained.wait(lock, [&] { return !queue->Woken() || idle->stopping; });
    if (idle->stopping) return;
  }
}

}  // namespace

ULONGLONG NowMs() { return GetTickCount64(); }

bool IdlePumpOnlyLooks() { return t_pumpOnlyLooks; }

namespace {

// Hung detection counts seconds: the coarse clock is enough, and every
// retrieval reads it.
ULONGLONG LookClockMs() {
  // 2 s and 500000000 ns give 2500. This is a different clock from NowMs, so lastLook_ may only be
  // set from and compared with this one.
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return ULONGLONG(ts.tv_sec) * 1000 + ULONGLONG(ts.tv_nsec) / 1000000;
}

// A ring this large that empties gives its storage back.
constexpr size_t kKeptRing = 4096;

}  // namespace

// The list is a ring: head_ is the slot of the first message, and positions wrap by masking with
// the size minus one. That works only while the size is a power of two, which Grow keeps.
void MessageList::push_back(const MSG& msg) {
  if (count_ == buf_.size()) Grow();
  ++count_;
  back() = msg;
}

void MessageList::push_front(const MSG& msg) {
  if (count_ == buf_.size()) Grow();
  // Stepping back from slot 0 wraps to the end: with 16 slots, (0 - 1) & 15 is 15.
  head_ = (head_ - 1) & (buf_.size() - 1);
  ++count_;
  (*this)[0] = msg;
}

// Needs i below count_. Of 10 messages, erasing index 2 shifts the two before it up and advances
// head_; erasing index 7 shifts the two after it down. Order is kept and at most about half the
// messages move.
void MessageList::erase(size_t i) {
  // The shorter side moves up.
  if (i < count_ / 2) {
    for (size_t j = i; j > 0; --j) (*this)[j] = (*this)[j - 1];
    head_ = (head_ + 1) & (buf_.size() - 1);
  } else {
    for (size_t j = i; j + 1 < count_; ++j) (*this)[j] = (*this)[j + 1];
  }
  --count_;
  Drained();
}

// Sizes go 16, 32, 64 and so on. The copy reads through the old buf_ and head_, so both may change
// only after the loop; the messages then start at slot 0.
void MessageList::Grow() {
  std::vector<MSG> bigger(buf_.empty() ? 16 : buf_.size() * 2);
  for (size_t i = 0; i < count_; ++i) bigger[i] = (*this)[i];
  buf_.swap(bigger);
  head_ = 0;
}

// Acts only on an empty list. A ring of 4096 slots is kept and one of 8192 is freed. Swapping with
// a temporary is what releases the memory, since clear would keep the capacity; the next push
// starts again at 16.
void MessageList::Drained() {
  if (count_ || buf_.size() <= kKeptRing) return;
  std::vector<MSG>().swap(buf_);
  head_ = 0;
}

// lastLook_ starts at the present, so a new queue does not look hung before its thread first
// retrieves.
MessageQueue::MessageQueue(DWORD owner) : tid_(owner), lastLook_(LookClockMs()) {}

// Expects an input message: whatever is neither a key nor a mouse move counts as a mouse button.
DWORD InputBits(UINT message) {
  if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return QS_KEY;
  if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) return QS_MOUSEMOVE;
  return QS_MOUSEBUTTON;
}

// Called with WaitLock held. Each unanswered sender gets a failed result of 0 and is woken if its
// queue still exists; done has to be set before the wake, as that is what IsSignaledFor tests. A
// second call does nothing.
void MessageQueue::End() {
  if (dead_) return;
  dead_ = true;
  for (auto& sent : sent_) {
    if (sent->done) continue;
    sent->done = true;
    sent->failed = true;
    sent->result = 0;
    if (auto s = sent->sender.lock()) s->WakeWaiters();
  }
  sent_.clear();
  posted_.clear();
  input_.clear();
  timers_.clear();
  quit_ = false;
}

// newBits_ holds what came since the last retrieval and is what ordinary waits test. statusBits_
// is kept apart for GetQueueStatus, so a retrieval does not wipe what that call has yet to report.
void MessageQueue::Added(DWORD bits) {
  newBits_ |= bits;
  WakeWaiters();
}

void MessageQueue::Post(const MSG& msg, bool first) {
  if (first)
    posted_.push_front(msg);
  else
    posted_.push_back(msg);
  statusBits_ |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  Added(QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
}

void MessageQueue::PostInput(const MSG& msg) {
  bool move = msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE;
  // A move replaces the previous one only if that is the last input queued, for the same window
  // and of the same kind. Move, move leaves one message; move, click, move leaves three, so the
  // click keeps its place between the positions.
  if (move && !input_.empty() && input_.back().hwnd == msg.hwnd && input_.back().message == msg.message)
    input_.back() = msg;
  else
    input_.push_back(msg);
  DWORD bits = InputBits(msg.message);
  statusBits_ |= bits;
  Added(bits);
}

namespace {

// Whether an input message presses or releases `vk`; *wasDown is the key's state before it.
bool ChangesKey(const MSG& m, int vk, bool* wasDown) {
  const UINT msg = m.message;
  if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) {
    const int key = int(m.wParam & 0xFF);
    // Bits 16 to 23 of lParam are the scan code and bit 24 marks an extended key. Shift is told
    // apart by scan code, Ctrl and Alt by the extended bit.
    const bool right = ((m.lParam >> 16) & 0xFF) == 0x36 || (m.lParam & (1 << 24));  // right Shift, extended
    int sided = 0;
    if (key == VK_SHIFT) sided = right ? VK_RSHIFT : VK_LSHIFT;
    if (key == VK_CONTROL) sided = right ? VK_RCONTROL : VK_LCONTROL;
    if (key == VK_MENU) sided = right ? VK_RMENU : VK_LMENU;
    // A message answers to both its general and its sided key: VK_SHIFT with scan code 0x36
    // matches VK_SHIFT and VK_RSHIFT, but not VK_LSHIFT.
    if (key != vk && sided != vk) return false;
    *wasDown = (m.lParam & (1 << 30)) != 0;
    return true;
  }
  int button = 0;
  bool down = false;
  // Press cases set down and fall through to the release case that names the button. A double
  // click is a press too, since it arrives in place of the second button-down message.
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: down = true; [[fallthrough]];
    case WM_LBUTTONUP: button = VK_LBUTTON; break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: down = true; [[fallthrough]];
    case WM_RBUTTONUP: button = VK_RBUTTON; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: down = true; [[fallthrough]];
    case WM_MBUTTONUP: button = VK_MBUTTON; break;
    case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK: down = true; [[fallthrough]];
    case WM_XBUTTONUP: button = HIWORD(m.wParam) == XBUTTON2 ? VK_XBUTTON2 : VK_XBUTTON1; break;
    default: return false;
  }
  if (button != vk) return false;
  *wasDown = !down;
  return true;
}

}  // namespace

// Works back from the live state to the one before any queued input. The first queued change tells
// whether the key was down, and the toggle bit is flipped back once per queued press. With live
// 0x01 and a queued press and release, wasDown is false and presses is 1, so the result is 0x00.
BYTE MessageQueue::KeyStateBeforeQueued(int vk, BYTE live) const {
  bool first = true, before = false;
  int presses = 0;
  for (size_t i = 0; i < input_.size(); ++i) {
    bool wasDown;
    if (!ChangesKey(input_[i], vk, &wasDown)) continue;
    if (first) before = wasDown;
    first = false;
    const UINT m = input_[i].message;
    // Auto-repeat has wasDown set and so does not count; a button release also reports wasDown, so
    // only key releases need excluding by message.
    if (!wasDown && m != WM_KEYUP && m != WM_SYSKEYUP) ++presses;  // each press toggles
  }
  // Nothing queued touches this key, so the live state already is the answer.
  if (first) return live;
  BYTE toggle = BYTE((live & 0x01) ^ (presses & 1));
  return BYTE((before ? 0x80 : 0) | toggle);
}

// Quit is a flag, not a queued message: Take reports it only after matching posted and input
// messages, and a second call before that replaces the exit code.
void MessageQueue::Quit(int code) {
  quit_ = true;
  quitCode_ = code;
  statusBits_ |= QS_POSTMESSAGE;
  Added(QS_POSTMESSAGE);
}

void MessageQueue::Send(std::shared_ptr<SentMessage> sent) {
  sent_.push_back(std::move(sent));
  Added(QS_SENDMESSAGE);
}

std::shared_ptr<SentMessage> MessageQueue::TakeSent() {
  if (sent_.empty()) return nullptr;
  auto sent = std::move(sent_.front());
  sent_.pop_front();
  sent->started = true;
  return sent;
}

// Compares by identity; a message that TakeSent already took is no longer in the list, and nothing
// happens.
void MessageQueue::WithdrawSent(const std::shared_ptr<SentMessage>& sent) {
  sent_.erase(std::remove(sent_.begin(), sent_.end(), sent), sent_.end());
}

bool MessageQueue::Take(const MessageFilter& filter, bool remove, MSG* out) {
  auto takeFrom = [&](MessageList& list, bool input) {
    for (size_t i = 0; i < list.size(); ++i) {
      const MSG& m = list[i];
      // Input is tested message by message because one list mixes keys, moves and buttons, while
      // posted messages share one status bit, tested once before the scan.
      if (input && !filter.Wants(InputBits(m.message))) continue;
      if (!filter.Matches(m)) continue;
      *out = m;
      // m refers into the ring, so the copy to out must come before the erase, which shifts the
      // slots.
      if (remove) list.erase(i);
      return true;
    }
    return false;
  };
  if (filter.Wants(QS_POSTMESSAGE) && takeFrom(posted_, false)) return true;
  if (takeFrom(input_, true)) return true;
  // WM_QUIT is retrieved whatever the window and range filter say.
  if (quit_ && filter.Wants(QS_POSTMESSAGE)) {
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = WPARAM(quitCode_);
    // A look without removal leaves the flag set, so WM_QUIT is found again next time.
    if (remove) quit_ = false;
    return true;
  }
  return false;
}

void MessageQueue::ForgetWindow(HWND hwnd) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                timers_.end());
  auto ofWindow = [hwnd](const MSG& m) { return m.hwnd == hwnd; };
  posted_.remove_if(ofWindow);
  input_.remove_if(ofWindow);
}

// Computed from what is queued right now, whether or not a retrieval has seen it, in contrast to
// newBits_.
DWORD MessageQueue::CurrentBits(ULONGLONG now) const {
  DWORD bits = 0;
  if (!posted_.empty() || quit_) bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  for (size_t i = 0; i < input_.size(); ++i) bits |= InputBits(input_[i].message);
  if (!sent_.empty()) bits |= QS_SENDMESSAGE;
  for (const Timer& t : timers_)
    if (t.due <= now) bits |= QS_TIMER;
  return bits;
}

// Clears only the flags asked for; other bits stay for a later call.
DWORD MessageQueue::TakeStatusBits(DWORD flags) {
  DWORD added = statusBits_ & flags;
  statusBits_ &= ~flags;
  return added;
}

// Everything queued so far now counts as seen, even messages the filter passes over. Without this,
// GetMessageA waiting with a narrow filter would be woken at once by a message it cannot take.
void MessageQueue::Retrieving() {
  newBits_ = 0;
  lastLook_ = LookClockMs();
}

void MessageQueue::BeginWait(const QueueWait& wait) {
  wait_ = wait;
  lastLook_ = LookClockMs();
}

void MessageQueue::EndWait() {
  wait_ = QueueWait{};
  lastLook_ = LookClockMs();
}

// A thread blocked in a wait is idle, not hung, however long ago it last looked.
bool MessageQueue::LooksHung(ULONGLONG hungMs) const { return !HasWaiters() && LookClockMs() - lastLook_ > hungMs; }

// The flag stays set until TakeWake, so a wake that comes before the thread starts to wait is not
// lost.
void MessageQueue::Wake() {
  woken_ = true;
  WakeWaiters();
}

bool MessageQueue::TakeWake() {
  if (!woken_) return false;
  woken_ = false;
  return true;
}

// Reads wait_, so the answer is meaningful between BeginWait and EndWait. A back end wake, a
// finished reply or, if asked for, a waiting sent message counts whatever the mask says.
bool MessageQueue::IsSignaledFor(DWORD) {
  if (woken_) return true;
  if (wait_.reply && wait_.reply->done) return true;
  if (wait_.sentWakes && !sent_.empty()) return true;
  ULONGLONG now = NowMs();
  DWORD bits = wait_.anyInput ? CurrentBits(now) : newBits_;
  // CurrentBits already covers due timers. The newBits_ path needs its own check, narrowed to
  // timers the wait's filter accepts.
  if (!wait_.anyInput && DueTimer(wait_.TimerFilter(), wait_.ThreadOnly(), now)) bits |= QS_TIMER;
  return (bits & wait_.mask) != 0;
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
    // Signal 0 delivers nothing; the call only tells whether the thread id exists in this process.
    if (EndedThreads().count(tid) || syscall(SYS_tgkill, getpid(), pid_t(tid), 0) != 0) return nullptr;
  } else {
    // The calling thread is plainly alive, so an ended mark on its id is left from an earlier
    // queue or a thread that had the id before.
    EndedThreads().erase(tid);
  }
  auto& queue = Queues()[tid];
  queue = std::make_shared<MessageQueue>(tid);
  return queue;
}

// The usual path takes no lock, but the first call does, and the mutex is not recursive: never
// call this while holding WaitLock. The reference is to this thread's own variable. The result is
// not null, since FindOrMakeQueue refuses only other threads.
const std::shared_ptr<MessageQueue>& CurrentQueue() {
  if (t_owner.queue && !t_owner.queue->Dead()) return t_owner.queue;
  WatchThreadExit();
  std::lock_guard<std::mutex> lock(WaitLock());
  t_owner.queue = FindOrMakeQueue(CurrentThreadId());
  t_owner.queue->Retrieving();
  return t_owner.queue;
}

void EnsureThreadQueue() { CurrentQueue(); }

bool HasThreadQueue() { return t_owner.queue && !t_owner.queue->Dead(); }

void EndThreadQueue() { t_owner.End(); }

bool WakeThreadQueue(DWORD tid) {
  std::lock_guard<std::mutex> lock(WaitLock());
  auto queue = FindQueue(tid);
  if (!queue) return false;
  queue->Wake();
  return true;
}

// Replacing or clearing the source stops the old one without running its ended callback; that runs
// only when the queue's owner ends.
void SetQueueIdleSource(std::function<void()> pump, int fd, std::function<void()> ended) {
  auto queue = CurrentQueue();
  if (t_owner.idle) t_owner.idle->Stop();
  t_owner.idle.reset();
  if (!pump) return;
  auto idle = std::make_shared<IdleSource>();
  idle->pump = std::move(pump);
  idle->ended = std::move(ended);
  // Without an fd, or if the pipe fails, there is no watcher: pump then runs only as this thread
  // peeks, waits or is woken. The lambda's copies keep idle and queue alive for as long as the
  // watcher runs.
  if (fd >= 0 && pipe(idle->stopPipe) == 0) idle->watcher = std::thread([idle, fd, queue] {
      ReserveSignalStack();
      WatchIdleFd(idle.get(), fd, queue);
    });
  t_owner.idle = std::move(idle);
}

// Handles take results from WAIT_OBJECT_0 up and the queue takes the one after them. Must be
// called without WaitLock. A queue result is only a hint: a back end wake gives it too, so callers
// look again.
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
      queue->BeginWait(wait);
      // A timer coming due signals nobody, so the wait is cut short to meet it. With 1000 ms
      // allowed, 400 spent and a timer due in 250, the slice is 250; the timeout then starts
      // another round, in which IsSignaledFor finds the timer due.
      DWORD untilTimer = (wait.mask & QS_TIMER) ? queue->UntilNextTimer(wait, now) : INFINITE;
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
      queue->EndWait();
      if (queue->TakeWake()) {
        woken = true;
        if (t_owner.idle) t_owner.idle->drained.notify_all();
      }
    }
    // Run after the lock is released, because a pump that posts messages takes WaitLock itself.
    if (woken) RunIdlePump();
    if (result != WAIT_TIMEOUT) return result;
    if (milliseconds != INFINITE && now - start >= milliseconds) return WAIT_TIMEOUT;
    // A slice ended for a timer: the next round sees it due.
  }
}

// Finds (and with PM_REMOVE takes) the next message as Windows orders them:
// sent (answered here), posted, input, quit, paint, timer.
static bool Retrieve(MSG* out, const MessageFilter& filter, bool remove) {
  const auto& queue = CurrentQueue();
  MSG msg{};
  bool found = false;
  {
    // One look under the lock when nothing was sent; sent messages are
    // answered without it.
    std::unique_lock<std::mutex> lock(WaitLock());
    // Answering a sent message can run window code that posts or sends in turn, so the lock is
    // dropped meanwhile and Take looks at the lists afresh.
    if (filter.Wants(QS_SENDMESSAGE) && queue->HasSent()) {
      lock.unlock();
      ProcessSentMessages();
      lock.lock();
    }
    queue->Retrieving();
    found = queue->Take(filter, remove, &msg);
  }
  // Take leaves the time of a flag-made WM_QUIT at zero, while one posted as a message keeps the
  // stamp from its posting.
  if (found && msg.message == WM_QUIT && !msg.time) Stamp(msg);
  if (!found && filter.Wants(QS_PAINT) && filter.InRange(WM_PAINT)) {
    // Nothing is removed for a paint, whatever remove says: WM_PAINT is made anew as long as the
    // window is reported as needing it.
    HWND paint = NextWindowNeedingPaint(queue->Owner());
    if (paint && filter.WindowMatches(paint)) {
      msg = MSG{};
      msg.hwnd = paint;
      msg.message = WM_PAINT;
      Stamp(msg);
      found = true;
    }
  }
  if (!found) {
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      found = queue->TakeTimer(filter, remove, NowMs(), &msg);
    }
    if (found) Stamp(msg);
  }
  if (!found) return false;
  t_lastTime = msg.time;
  // x goes in the low word and y in the high one: (100, 50) gives 0x00320064. The casts to SHORT
  // keep negative coordinates as 16-bit values.
  t_lastPos = DWORD(MAKELONG(SHORT(msg.pt.x), SHORT(msg.pt.y)));
  // The hooks get the local copy before it reaches the caller, so a change they make is what the
  // caller receives; the saved time and position are not affected.
  if (HasHooks(WH_GETMESSAGE)) CallHookChain(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
  *out = msg;
  return true;
}

// Time and cursor position are those of the posting, not of the later retrieval.
static MSG Stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{hwnd, message, wParam, lParam, 0, {0, 0}};
  Stamp(msg);
  return msg;
}

// TranslateMessage's characters come next, before later keys.
void PostCharFirst(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto& queue = CurrentQueue();
  MSG msg = Stamped(hwnd, message, wParam, lParam);
  std::lock_guard<std::mutex> lock(WaitLock());
  queue->Post(msg, true);
}

void KillWindowTimers(HWND hwnd) {
  // Thread messages carry a null window, so going on with null would drop them from every queue.
  // ForgetWindow removes posted and input messages as well as timers.
  if (!hwnd) return;
  std::lock_guard<std::mutex> lock(WaitLock());
  for (auto& [tid, queue] : Queues()) queue->ForgetWindow(hwnd);
}

}  // namespace zwin

using zwin::CurrentQueue;
using zwin::WaitLock;

BOOL WINAPI PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  MSG msg = zwin::Stamped(nullptr, Msg, wParam, lParam);
  if (idThread == zwin::CurrentThreadId()) {
    const auto& queue = CurrentQueue();
    std::lock_guard<std::mutex> lock(WaitLock());
    queue->Post(msg);
    return TRUE;
  }
  std::lock_guard<std::mutex> lock(WaitLock());
  auto queue = zwin::FindQueue(idThread);
  // Another thread must already have a queue; only the calling thread gets one made here.
  // PostMessageA differs: it makes one for the live thread that owns the window.
  if (!queue || queue->Dead()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  queue->Post(msg);
  return TRUE;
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
    // A lambda without captures is needed for the callback, so the arguments travel by pointer. b
    // lives on this stack, which holds because EnumWindows calls back before it returns. Single
    // failed posts do not change the result.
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
  MSG msg = zwin::Stamped(hWnd, Msg, wParam, lParam);
  if (tid == zwin::CurrentThreadId()) {
    // The thread's own queue needs no look-up.
    const auto& queue = CurrentQueue();
    std::lock_guard<std::mutex> lock(WaitLock());
    queue->Post(msg);
    return TRUE;
  }
  std::lock_guard<std::mutex> lock(WaitLock());
  auto queue = zwin::FindOrMakeQueue(tid);
  if (!queue || queue->Dead()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  queue->Post(msg);
  return TRUE;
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
  // The high word of wRemoveMsg carries the QS_ flags that limit the kinds of message.
  zwin::MessageFilter filter{hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg >> 16};
  if (!zwin::Retrieve(lpMsg, filter, (wRemoveMsg & PM_REMOVE) != 0)) {
    // What this pump queues is found by the next peek; the present call still reports nothing.
    zwin::RunIdlePump(true);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    // The result has three values: -1 for an error, 0 for WM_QUIT and 1 for other messages.
    return -1;
  }
  if (!zwin::IsWindowFilterValid(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  const auto& queue = CurrentQueue();
  zwin::MessageFilter filter{hWnd, wMsgFilterMin, wMsgFilterMax, 0};
  zwin::QueueWait wait;
  wait.mask = QS_ALLINPUT;
  wait.filter = hWnd;
  // If the range excludes WM_TIMER, a due timer would end each wait at once while Retrieve kept
  // passing it over, and the loop would spin.
  if (!filter.InRange(WM_TIMER)) wait.mask &= ~QS_TIMER;
  if (zwin::DrawAwaited()) zwin::RunIdlePump();
  for (;;) {
    if (zwin::Retrieve(lpMsg, filter, true)) return lpMsg->message == WM_QUIT ? 0 : 1;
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
      // Sent messages are answered above and do not end the wait. Due timers are asked for
      // separately, as newBits_ need not show them.
      if ((queue->NewBits() & ~QS_SENDMESSAGE) || (queue->CurrentBits(zwin::NowMs()) & QS_TIMER)) return TRUE;
    }
    zwin::WaitOnQueue(queue, {}, false, INFINITE, wait);
    std::lock_guard<std::mutex> lock(WaitLock());
    if (queue->Woken()) return TRUE;
  }
}

VOID WINAPI PostQuitMessage(int nExitCode) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  queue->Quit(nExitCode);
}

DWORD WINAPI GetQueueStatus(UINT flags) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  DWORD now = queue->CurrentBits(zwin::NowMs()) & flags;
  // The low word is what was added since these flags were last asked for, the high word what is
  // there now. With one posted message left in place, asking for QS_POSTMESSAGE gives 0x00080008,
  // then 0x00080000.
  return MAKELONG(queue->TakeStatusBits(flags), now);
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
  // The queue itself takes one of the 64 places, so at most 63 handles fit.
  if (nCount >= MAXIMUM_WAIT_OBJECTS || (nCount && !pHandles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  // The shared pointers keep the objects alive for the whole wait, and an unknown handle fails the
  // call before any waiting starts.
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
  // Time is counted from here over all rounds, so answering sent messages does not extend the
  // timeout: 500 ms with 200 spent leaves 300.
  ULONGLONG start = zwin::NowMs();
  for (;;) {
    DWORD left = dwMilliseconds;
    if (dwMilliseconds != INFINITE) {
      ULONGLONG spent = zwin::NowMs() - start;
      left = spent >= dwMilliseconds ? 0 : DWORD(dwMilliseconds - spent);
    }
    DWORD result = zwin::WaitOnQueue(queue, objects, waitAll, left, wait);
    // With two handles, WAIT_OBJECT_0 + 2 means the queue; signaled handles, timeouts and failures
    // go straight back to the caller.
    if (result != WAIT_OBJECT_0 + nCount || waitAll) return result;
    bool onlySent;
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      DWORD bits = wait.anyInput ? queue->CurrentBits(zwin::NowMs()) : queue->NewBits() | (queue->CurrentBits(zwin::NowMs()) & QS_TIMER);
      // True when nothing the caller asked for is there and it did not ask for QS_SENDMESSAGE. The
      // sent messages are then answered below and the wait goes on with the time left.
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
