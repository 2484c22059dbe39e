// Timers. A timer is not a queued message: WM_TIMER is made when the queue is
// otherwise empty and the timer is due, so one timer never has two pending.
#include <algorithm>

#include "MessageQueue.h"
#include "errhandlingapi.h"
#include "synchapi.h"
#include "winerror.h"
#include "zwin/Messages.h"
#include "zwin/WindowDispatch.h"

namespace zwin {

namespace {

// Each queue holds its timers with the time they fall due; TakeTimer makes a WM_TIMER from the
// earliest due one, and UntilNextTimer tells a waiter how long it may sleep. The queue's methods
// take no lock themselves: the free functions fetch the calling thread's queue and hold WaitLock
// around the call. Ids for timers without a window come from this one counter, shared by all
// queues.
UINT_PTR g_nextThreadTimerId = 1;  // under WaitLock

// A null filter takes window timers and thread timers alike; onlyThread overrides the filter.
bool Matches(const Timer& t, HWND filter, bool onlyThread) {
  if (onlyThread) return t.hwnd == nullptr;
  return !filter || t.hwnd == filter;
}

}  // namespace

Timer* MessageQueue::FindTimer(HWND hwnd, UINT_PTR id) {
  for (Timer& t : timers_)
    if (t.hwnd == hwnd && t.id == id) return &t;
  return nullptr;
}

// Among timers due at the same moment the first in the list wins, since only a strictly earlier
// one replaces it.
Timer* MessageQueue::DueTimer(HWND filter, bool onlyThread, ULONGLONG now) {
  Timer* best = nullptr;
  for (Timer& t : timers_)
    if (t.due <= now && Matches(t, filter, onlyThread) && (!best || t.due < best->due)) best = &t;
  return best;
}

// INFINITE means that no timer matches, 0 that one is due already. Longer waits are capped at
// INFINITE - 1 so that they cannot be taken for no timer.
DWORD MessageQueue::UntilNextTimer(const QueueWait& wait, ULONGLONG now) const {
  DWORD least = INFINITE;
  for (const Timer& t : timers_)
    if (Matches(t, wait.TimerFilter(), wait.ThreadOnly()))
      least = std::min(least, t.due <= now ? 0 : DWORD(std::min<ULONGLONG>(t.due - now, INFINITE - 1)));
  return least;
}

bool MessageQueue::TakeTimer(const MessageFilter& filter, bool remove, ULONGLONG now, MSG* out) {
  if (!filter.Wants(QS_TIMER) || !filter.InRange(WM_TIMER)) return false;
  Timer* t = DueTimer(filter.ThreadOnly() ? nullptr : filter.hwnd, filter.ThreadOnly(), now);
  if (!t) return false;
  *out = MSG{};
  out->hwnd = t->hwnd;
  out->message = WM_TIMER;
  out->wParam = t->id;
  out->lParam = reinterpret_cast<LPARAM>(t->proc);
  // Counted from now and not from the old due time, so a late timer does not fire in a burst: due
  // at 1000, taken at 1350 with elapse 100, it is next due at 1450. A peek leaves it due.
  if (remove) t->due = now + t->elapse;
  return true;
}

UINT_PTR MessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, ULONGLONG now) {
  // Without a window, id 0 names nothing to replace, so a new timer is made.
  Timer* timer = id || hwnd ? FindTimer(hwnd, id) : nullptr;
  if (!timer) {
    if (!hwnd) {
      // A thread timer gets an id of its own; the asked-for id only names one to replace.
      do id = g_nextThreadTimerId++;
      while (!id || FindTimer(nullptr, id));
    }
    timers_.push_back(Timer{hwnd, id, elapse, proc, 0});
    timer = &timers_.back();
  }
  timer->elapse = elapse;
  timer->proc = proc;
  timer->due = now + elapse;
  // A waiter may need a shorter sleep now.
  WakeWaiters();
  // A window timer may have id 0, but 0 returned would mean failure, so 1 stands in for it.
  return hwnd ? (timer->id ? timer->id : 1) : timer->id;
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

bool MessageQueue::IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  Timer* t = FindTimer(hwnd, id);
  return t && t->proc == proc;
}

UINT MessageQueue::TimerElapse(HWND hwnd, UINT_PTR id) {
  const Timer* t = FindTimer(hwnd, id);
  return t ? t->elapse : 0;
}

bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  return queue->IsTimerProc(hwnd, id, proc);
}

UINT TimerElapse(HWND hwnd, UINT_PTR id) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  return queue->TimerElapse(hwnd, id);
}

}  // namespace zwin

using zwin::WaitLock;

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (hWnd) {
    DWORD tid = 0;
    WNDPROC proc = nullptr;
    if (!zwin::GetWindowDispatchInfo(hWnd, &tid, &proc)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // The timer goes into the calling thread's queue, so the window has to belong to this thread.
    if (tid != zwin::CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  // An elapse of 0 is raised to the minimum.
  uElapse = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  auto queue = zwin::CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  return queue->SetTimer(hWnd, nIDEvent, uElapse, lpTimerFunc, zwin::NowMs());
}

// The tolerance is ignored.
UINT_PTR WINAPI SetCoalescableTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc, ULONG) {
  return SetTimer(hWnd, nIDEvent, uElapse, lpTimerFunc);
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto queue = zwin::CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  if (!queue->KillTimer(hWnd, uIDEvent)) {
    SetLastError(hWnd ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
