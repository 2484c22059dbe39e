#pragma once
// A thread's message queue. All its state is under WaitLock(), so a thread can
// wait for messages and kernel objects at once. Nothing here calls out (window
// procedures, hooks, the window table) while holding the lock.
//
// Sent messages, posted messages and hardware input wait in lists of their
// own, and timers beside them; retrieval takes them in that order (with the
// quit flag after input, and WM_PAINT, made outside the queue, before WM_TIMER),
// so a message posted after a key press is still handled before it.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "winuser_msg.h"
#include "zwin/Wait.h"

namespace zwin {

class MessageQueue;

// A message sent to a window of another thread, alive until both sides are done.
struct SentMessage {
  enum Kind { kSend, kNotify, kCallback, kCallbackResult };
  Kind kind = kSend;
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::weak_ptr<MessageQueue> sender;
  SENDASYNCPROC callback = nullptr;
  ULONG_PTR callbackData = 0;
  // Under WaitLock.
  bool started = false;
  bool done = false;
  bool failed = false;  // the target thread ended without answering
  LRESULT result = 0;
};

// Queued messages in arrival order, in a ring that keeps its storage: a
// queue filled and drained at the rate the quote windows post allocates
// only when it grows past its largest size so far.
class MessageList {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  MSG& operator[](size_t i) { return buf_[(head_ + i) & (buf_.size() - 1)]; }
  const MSG& operator[](size_t i) const { return buf_[(head_ + i) & (buf_.size() - 1)]; }
  MSG& back() { return (*this)[count_ - 1]; }
  void push_back(const MSG& msg);
  void push_front(const MSG& msg);
  void erase(size_t i);
  template <class Pred>
  void remove_if(Pred pred) {
    size_t kept = 0;
    for (size_t i = 0; i < count_; ++i)
      if (!pred((*this)[i])) (*this)[kept++] = (*this)[i];
    count_ = kept;
    Drained();
  }
  void clear() {
    count_ = 0;
    Drained();
  }

 private:
  void Grow();
  void Drained();
  std::vector<MSG> buf_;  // a power of two long
  size_t head_ = 0;
  size_t count_ = 0;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  ULONGLONG due = 0;  // monotonic ms
};

// What the owner thread's current wait counts as "messages here".
struct QueueWait {
  DWORD mask = 0;                // QS_ bits
  bool anyInput = false;         // MWMO_INPUTAVAILABLE: old messages count too
  bool sentWakes = true;         // incoming sent messages end the wait
  SentMessage* reply = nullptr;  // a send of ours whose answer ends the wait
  HWND filter = nullptr;         // GetMessage's window filter, for timers
  bool ThreadOnly() const { return filter == reinterpret_cast<HWND>(LONG_PTR(-1)); }
  HWND TimerFilter() const { return ThreadOnly() ? nullptr : filter; }
};

// What a retrieval asks for: GetMessage/PeekMessage's window filter (NULL: all
// of the thread's, (HWND)-1: thread messages only), message range (0, 0: all)
// and PM_QS_ types (0: all).
struct MessageFilter {
  HWND hwnd = nullptr;
  UINT min = 0, max = 0;
  DWORD types = 0;
  bool Wants(DWORD qsBits) const { return types == 0 || (types & qsBits) != 0; }
  bool InRange(UINT message) const { return (min == 0 && max == 0) || (message >= min && message <= max); }
  bool ThreadOnly() const { return hwnd == reinterpret_cast<HWND>(LONG_PTR(-1)); }
  bool WindowMatches(HWND msgHwnd) const { return !hwnd || (ThreadOnly() ? msgHwnd == nullptr : msgHwnd == hwnd); }
  bool Matches(const MSG& m) const { return WindowMatches(m.hwnd) && InRange(m.message); }
};

// Every member is used under WaitLock.
class MessageQueue : public Waitable {
 public:
  explicit MessageQueue(DWORD owner);
  const char* Kind() const override { return "message queue"; }
  bool IsSignaledFor(DWORD) override;

  DWORD Owner() const { return tid_; }
  bool Dead() const { return dead_; }
  // The thread ended: everything queued goes and senders still waiting get 0.
  void End();

  // Adding. A posted message keeps its place behind earlier ones; `first`
  // puts it ahead of them (TranslateMessage's characters).
  void Post(const MSG& msg, bool first = false);
  // Hardware input; a move behind a move to the same window replaces it.
  void PostInput(const MSG& msg);
  void Quit(int code);
  void Send(std::shared_ptr<SentMessage> sent);

  // Taking. The next sent message, or null.
  std::shared_ptr<SentMessage> TakeSent();
  // A send that timed out before its target began it.
  void WithdrawSent(const std::shared_ptr<SentMessage>& sent);
  // The first posted message, input message or quit that `filter` lets
  // through, in that order; removed when `remove`.
  bool Take(const MessageFilter& filter, bool remove, MSG* out);
  // WM_TIMER of the earliest due timer `filter` lets through; `remove` starts
  // its next period.
  bool TakeTimer(const MessageFilter& filter, bool remove, ULONGLONG now, MSG* out);
  // Hardware input not yet retrieved.
  bool HasInput() const { return !input_.empty(); }
  // The state byte of key `vk` as of the last input message retrieved: `live`
  // (the keyboard now) with what the input still queued did to it undone.
  BYTE KeyStateBeforeQueued(int vk, BYTE live) const;
  // Sent messages not yet answered.
  bool HasSent() const { return !sent_.empty(); }
  // The window went: its timers and queued messages go with it.
  void ForgetWindow(HWND hwnd);

  // Timers (Timer.cpp). SetTimer's work; returns the timer's id.
  UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, ULONGLONG now);
  bool KillTimer(HWND hwnd, UINT_PTR id);
  bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
  UINT TimerElapse(HWND hwnd, UINT_PTR id);
  // ms until the next timer matching `wait`'s filter is due (INFINITE: none).
  DWORD UntilNextTimer(const QueueWait& wait, ULONGLONG now) const;

  // QS_ bits of what is waiting now (timers due at `now`).
  DWORD CurrentBits(ULONGLONG now) const;
  // QS_ bits that arrived since the owner last retrieved.
  DWORD NewBits() const { return newBits_; }
  // GetQueueStatus: the `flags` bits that arrived since it was last asked.
  DWORD TakeStatusBits(DWORD flags);

  // The owner's looks and waits (SMTO_ABORTIFHUNG, MsgWaitForMultipleObjects).
  void Retrieving();
  void BeginWait(const QueueWait& wait);
  void EndWait();
  bool LooksHung(ULONGLONG hungMs) const;

  // WakeThreadQueue or the back end's fd: ends the owner's wait once.
  void Wake();
  bool Woken() const { return woken_; }
  bool TakeWake();

 private:
  void Added(DWORD bits);
  Timer* DueTimer(HWND filter, bool onlyThread, ULONGLONG now);
  Timer* FindTimer(HWND hwnd, UINT_PTR id);

  const DWORD tid_;
  bool dead_ = false;
  std::deque<std::shared_ptr<SentMessage>> sent_;
  MessageList posted_;
  MessageList input_;
  std::vector<Timer> timers_;
  bool quit_ = false;
  int quitCode_ = 0;
  bool woken_ = false;
  DWORD newBits_ = 0;     // arrived since the owner last retrieved
  DWORD statusBits_ = 0;  // arrived since the last GetQueueStatus
  ULONGLONG lastLook_;    // when the owner last looked, by LookClockMs (hung detection)
  QueueWait wait_;
};

// Monotonic milliseconds.
ULONGLONG NowMs();

// The calling thread's queue, made on first use. The reference is to the
// thread's own slot: it names the thread's queue for as long as the thread runs.
const std::shared_ptr<MessageQueue>& CurrentQueue();
// Whether the calling thread has a live queue.
bool HasThreadQueue();
// The calling thread is ending: its queue goes (posted messages, timers,
// hooks), senders still waiting on it get 0, and no other thread makes it a
// new one.
void EndThreadQueue();
// Under WaitLock: the live queue of thread `tid`, or null.
std::shared_ptr<MessageQueue> FindQueue(DWORD tid);
// Under WaitLock: as FindQueue, making one for a thread of this process that
// owns windows but has not yet looked at its queue; null for a thread that ended.
std::shared_ptr<MessageQueue> FindOrMakeQueue(DWORD tid);

// QS_ bit of a hardware input message.
DWORD InputBits(UINT message);

// Answers the messages other threads sent to the calling thread. Returns
// whether there were any.
bool ProcessSentMessages();
// Calls a window procedure for a sent message with the WH_CALLWNDPROC(RET) hooks.
LRESULT CallWindowWithHooks(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool fromThisThread);

// The owner waits on its queue (and `handles`) for `milliseconds`; timers due
// meanwhile end the wait too. Returns WAIT_OBJECT_0 + i for handle i,
// WAIT_OBJECT_0 + n for the queue, WAIT_TIMEOUT.
DWORD WaitOnQueue(const std::shared_ptr<MessageQueue>& queue, const std::vector<std::shared_ptr<Waitable>>& handles,
                  bool waitAll, DWORD milliseconds, const QueueWait& wait);

// Inside the thread's idle pump: the pump runs for a look that found the queue
// empty (PeekMessage), which takes what the back end has now and never waits
// for another thread's use of it.
bool IdlePumpOnlyLooks();

// Posts a character TranslateMessage made so it comes before later keys.
void PostCharFirst(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Whether `proc` is the procedure of a live timer (hwnd, id) of this thread.
bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);

// Hooks (Hook.cpp): runs the calling thread's chain of `idHook`.
bool HasHooks(int idHook);
LRESULT CallHookChain(int idHook, int code, WPARAM wParam, LPARAM lParam);
// The thread ended: its hooks go.
void RemoveThreadHooks(DWORD tid);

// A top-level window waits for its next draw on the display (WindowSurface.cpp).
bool DrawAwaited();
// Runs the marks of windows presented since on a display that draws nothing
// itself (headless), then what marks left for after the draw (AfterTheDraw);
// the pump calls it, outside the painting locks and the display's.
void RunPresentedMarks();

}  // namespace zwin
