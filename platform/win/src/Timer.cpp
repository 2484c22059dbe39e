// Timers. A timer is not a queued message: WM_TIMER is made when the queue is
// otherwise empty and the timer is due, so one timer never has two pending.
#include <algorithm>

#include "MessageQueue.h"
#include "errhandlingapi.h"
#include "synchapi.h"
#include "winerror.h"
#include "zwin/WindowDispatch.h"

namespace zwin {

namespace {

UINT_PTR g_nextThreadTimerId = 1;  // under WaitLock

bool Matches(const Timer& t, HWND filter, bool onlyThread) {
  if (onlyThread) return t.hwnd == nullptr;
  return !filter || t.hwnd == filter;
}

Timer* Find(MessageQueue& queue, HWND hwnd, UINT_PTR id) {
  for (Timer& t : queue.timers)
    if (t.hwnd == hwnd && t.id == id) return &t;
  return nullptr;
}

}  // namespace

Timer* DueTimer(MessageQueue& queue, HWND filter, bool onlyThread, ULONGLONG now) {
  Timer* best = nullptr;
  for (Timer& t : queue.timers)
    if (t.due <= now && Matches(t, filter, onlyThread) && (!best || t.due < best->due)) best = &t;
  return best;
}

DWORD UntilNextTimer(const MessageQueue& queue, HWND filter, bool onlyThread, ULONGLONG now) {
  DWORD least = INFINITE;
  for (const Timer& t : queue.timers)
    if (Matches(t, filter, onlyThread)) least = std::min(least, t.due <= now ? 0 : DWORD(std::min<ULONGLONG>(t.due - now, INFINITE - 1)));
  return least;
}

bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  Timer* t = Find(*queue, hwnd, id);
  return t && t->proc == proc;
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
    if (tid != zwin::CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  uElapse = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  auto queue = zwin::CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  ULONGLONG now = zwin::NowMs();
  zwin::Timer* timer = nIDEvent || hWnd ? zwin::Find(*queue, hWnd, nIDEvent) : nullptr;
  if (!timer) {
    UINT_PTR id = nIDEvent;
    if (!hWnd) {
      // A thread timer gets an id of its own; nIDEvent only names one to replace.
      do id = zwin::g_nextThreadTimerId++;
      while (!id || zwin::Find(*queue, nullptr, id));
    }
    queue->timers.push_back(zwin::Timer{hWnd, id, uElapse, lpTimerFunc, 0});
    timer = &queue->timers.back();
  }
  timer->elapse = uElapse;
  timer->proc = lpTimerFunc;
  timer->due = now + uElapse;
  // A waiter may need a shorter sleep now.
  queue->WakeWaiters();
  return hWnd ? (timer->id ? timer->id : 1) : timer->id;
}

UINT_PTR WINAPI SetCoalescableTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc, ULONG) {
  return SetTimer(hWnd, nIDEvent, uElapse, lpTimerFunc);
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto queue = zwin::CurrentQueue();
  std::lock_guard<std::mutex> lock(WaitLock());
  auto& timers = queue->timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const zwin::Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
  if (it == timers.end()) {
    SetLastError(hWnd ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  timers.erase(it);
  return TRUE;
}
