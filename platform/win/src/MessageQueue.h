#pragma once
// A thread's message queue. All its state is under WaitLock(), so a thread can
// wait for messages and kernel objects at once. Nothing here calls out (window
// procedures, hooks, the window table) while holding the lock.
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

class MessageQueue : public Waitable {
 public:
  explicit MessageQueue(DWORD owner) : tid(owner) {}
  const char* Kind() const override { return "message queue"; }
  bool IsSignaledFor(DWORD) override;

  // Under WaitLock: QS_ bits of what is waiting now (timers due at `now`).
  DWORD CurrentBits(ULONGLONG now) const;
  // Under WaitLock: after something was added.
  void Added(DWORD bits) {
    newBits |= bits;
    WakeWaiters();
  }

  // All under WaitLock.
  const DWORD tid;
  bool dead = false;  // the thread ended
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> incoming;
  std::vector<Timer> timers;
  bool quit = false;
  int quitCode = 0;
  bool woken = false;       // WakeThreadQueue or the back end's fd
  DWORD newBits = 0;        // arrived since the owner last looked
  DWORD statusBits = 0;     // arrived since the last GetQueueStatus
  ULONGLONG lastLook = 0;   // when the owner last looked (hung detection)
  QueueWait wait;
};

// Monotonic milliseconds.
ULONGLONG NowMs();

// The calling thread's queue, made on first use.
std::shared_ptr<MessageQueue> CurrentQueue();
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

// QS_ bit of a posted message.
DWORD PostedBits(UINT message);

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

// Timers (Timer.cpp), under WaitLock: the earliest due timer matching the
// filter, or null; ms until the next timer is due (INFINITE: none).
Timer* DueTimer(MessageQueue& queue, HWND filter, bool onlyThread, ULONGLONG now);
DWORD UntilNextTimer(const MessageQueue& queue, HWND filter, bool onlyThread, ULONGLONG now);
// Posts a character TranslateMessage made so it comes before later keys.
void PostCharFirst(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Whether `proc` is the procedure of a live timer (hwnd, id) of this thread.
bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);

// Hooks (Hook.cpp): runs the calling thread's chain of `idHook`.
bool HasHooks(int idHook);
LRESULT CallHookChain(int idHook, int code, WPARAM wParam, LPARAM lParam);
// The thread ended: its hooks go.
void RemoveThreadHooks(DWORD tid);

}  // namespace zwin
