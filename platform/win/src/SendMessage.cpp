// Sending: direct calls on the window's own thread; across threads the message
// waits in the target's queue of sent messages and the sender, while it waits,
// answers what is sent to its own thread, so threads sending to each other
// never deadlock. DispatchMessage lives here too.
#include <algorithm>
#include <vector>

#include "LockOrder.h"
#include "zwin/ForeignWindows.h"
#include "MessageQueue.h"
#include "errhandlingapi.h"
#include "synchapi.h"
#include "sysinfoapi.h"
#include "winerror.h"
#include "zwin/WindowDispatch.h"

namespace zwin {

namespace {

// The sent messages this thread is answering, innermost last.
thread_local std::vector<SentMessage*> t_answering;

// A thread that has not looked at its queue for this long, and is not waiting
// in it, counts as hung (SMTO_ABORTIFHUNG).
constexpr ULONGLONG kHungMs = 5000;

// Under WaitLock: gives the answer to the sender.
void Complete(SentMessage& sent, LRESULT result) {
  if (sent.done) return;
  sent.done = true;
  sent.result = result;
  auto sender = sent.sender.lock();
  if (!sender || sender->Dead()) return;
  if (sent.kind == SentMessage::kCallback) {
    // The callback runs on the sender's thread when it next looks at its queue.
    auto back = std::make_shared<SentMessage>(sent);
    back->kind = SentMessage::kCallbackResult;
    back->started = false;
    sender->Send(std::move(back));
  } else {
    sender->WakeWaiters();
  }
}

}  // namespace

LRESULT CallWindowWithHooks(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool fromThisThread) {
  if (HasHooks(WH_CALLWNDPROC)) {
    CWPSTRUCT cwp{lParam, wParam, message, hwnd};
    CallHookChain(WH_CALLWNDPROC, HC_ACTION, fromThisThread ? 1 : 0, reinterpret_cast<LPARAM>(&cwp));
  }
  CheckNoLocksHeld("a window procedure");
  LRESULT result = proc ? proc(hwnd, message, wParam, lParam) : 0;
  if (HasHooks(WH_CALLWNDPROCRET)) {
    CWPRETSTRUCT ret{result, lParam, wParam, message, hwnd};
    CallHookChain(WH_CALLWNDPROCRET, HC_ACTION, fromThisThread ? 1 : 0, reinterpret_cast<LPARAM>(&ret));
  }
  return result;
}

bool ProcessSentMessages() {
  const auto& queue = CurrentQueue();
  bool any = false;
  for (;;) {
    std::shared_ptr<SentMessage> sent;
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      sent = queue->TakeSent();
      if (!sent) return any;
    }
    any = true;
    if (sent->kind == SentMessage::kCallbackResult) {
      CheckNoLocksHeld("a send callback");
      if (sent->callback) sent->callback(sent->hwnd, sent->message, sent->callbackData, sent->result);
      continue;
    }
    DWORD tid = 0;
    WNDPROC proc = nullptr;
    LRESULT result = 0;
    // The window may have gone while the message waited: the answer is 0.
    if (GetWindowDispatchInfo(sent->hwnd, &tid, &proc) && tid == queue->Owner()) {
      t_answering.push_back(sent.get());
      result = CallWindowWithHooks(proc, sent->hwnd, sent->message, sent->wParam, sent->lParam, false);
      t_answering.pop_back();
    }
    std::lock_guard<std::mutex> lock(WaitLock());
    Complete(*sent, result);
  }
}

// Sends across threads. Returns false on a time-out or a target that ended
// before answering; `timeout` INFINITE waits for good.
static bool SendAcross(DWORD targetTid, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, DWORD timeout,
                       LRESULT* result) {
  auto self = CurrentQueue();
  auto sent = std::make_shared<SentMessage>();
  sent->hwnd = hwnd;
  sent->message = message;
  sent->wParam = wParam;
  sent->lParam = lParam;
  sent->sender = self;
  std::shared_ptr<MessageQueue> target;
  {
    std::lock_guard<std::mutex> lock(WaitLock());
    target = FindOrMakeQueue(targetTid);
    if (!target || target->Dead()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return false;
    }
    if ((flags & SMTO_ABORTIFHUNG) && target->LooksHung(kHungMs)) {
      SetLastError(ERROR_TIMEOUT);
      return false;
    }
    target->Send(sent);
  }
  QueueWait wait;
  wait.reply = sent.get();
  wait.sentWakes = !(flags & SMTO_BLOCK);
  ULONGLONG start = NowMs();
  for (;;) {
    if (wait.sentWakes) ProcessSentMessages();
    {
      std::lock_guard<std::mutex> lock(WaitLock());
      if (sent->done && sent->failed) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
      }
      if (sent->done) {
        *result = sent->result;
        return true;
      }
    }
    DWORD left = timeout;
    if (timeout != INFINITE) {
      ULONGLONG spent = NowMs() - start;
      if (spent >= timeout) {
        std::lock_guard<std::mutex> lock(WaitLock());
        if (sent->done) {
          *result = sent->result;
          return true;
        }
        // Not answered in time: the target never sees it unless it already began.
        target->WithdrawSent(sent);
        sent->done = true;
        SetLastError(ERROR_TIMEOUT);
        return false;
      }
      left = DWORD(timeout - spent);
    }
    // Only the answer or a message sent to us ends this wait.
    QueueWait w = wait;
    w.mask = 0;
    WaitOnQueue(self, {}, false, left, w);
  }
}

// Resolves the target; false (with the error set) when it is not a window.
static bool Target(HWND hwnd, DWORD* tid, WNDPROC* proc) {
  if (!hwnd || hwnd == HWND_BROADCAST || !GetWindowDispatchInfo(hwnd, tid, proc)) {
    SetLastError(hwnd == HWND_BROADCAST ? ERROR_NOT_SUPPORTED : ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

}  // namespace zwin

using zwin::WaitLock;

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (zwin::ForeignWindowOwner(hWnd, nullptr, nullptr)) {
    LRESULT r = 0;
    zwin::SendToForeignWindow(hWnd, Msg, wParam, lParam, INFINITE, &r);
    return r;
  }
  DWORD tid = 0;
  WNDPROC proc = nullptr;
  if (!zwin::Target(hWnd, &tid, &proc)) return 0;
  if (tid == zwin::CurrentThreadId()) {
    zwin::CurrentQueue();
    return zwin::CallWindowWithHooks(proc, hWnd, Msg, wParam, lParam, true);
  }
  LRESULT result = 0;
  zwin::SendAcross(tid, hWnd, Msg, wParam, lParam, SMTO_NORMAL, INFINITE, &result);
  return result;
}

LRESULT WINAPI SendMessageTimeoutA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                                   PDWORD_PTR lpdwResult) {
  if (zwin::ForeignWindowOwner(hWnd, nullptr, nullptr)) {
    LRESULT r = 0;
    if (!zwin::SendToForeignWindow(hWnd, Msg, wParam, lParam, uTimeout, &r)) return 0;
    if (lpdwResult) *lpdwResult = DWORD_PTR(r);
    return 1;
  }
  DWORD tid = 0;
  WNDPROC proc = nullptr;
  if (!zwin::Target(hWnd, &tid, &proc)) return 0;
  LRESULT result = 0;
  if (tid == zwin::CurrentThreadId()) {
    zwin::CurrentQueue();
    result = zwin::CallWindowWithHooks(proc, hWnd, Msg, wParam, lParam, true);
  } else if (!zwin::SendAcross(tid, hWnd, Msg, wParam, lParam, fuFlags, uTimeout ? uTimeout : INFINITE, &result)) {
    // A time-out of 0 waits for the answer, as Windows does: the message is never dropped unseen.
    return 0;
  }
  if (lpdwResult) *lpdwResult = DWORD_PTR(result);
  return 1;
}

// Queues a message the sender does not wait for.
static BOOL SendWithoutWaiting(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, SENDASYNCPROC callback, ULONG_PTR data) {
  DWORD tid = 0;
  WNDPROC proc = nullptr;
  if (!zwin::Target(hWnd, &tid, &proc)) return FALSE;
  auto self = zwin::CurrentQueue();
  if (tid == zwin::CurrentThreadId()) {
    LRESULT result = zwin::CallWindowWithHooks(proc, hWnd, Msg, wParam, lParam, true);
    zwin::CheckNoLocksHeld("a send callback");
    if (callback) callback(hWnd, Msg, data, result);
    return TRUE;
  }
  auto sent = std::make_shared<zwin::SentMessage>();
  sent->kind = callback ? zwin::SentMessage::kCallback : zwin::SentMessage::kNotify;
  sent->hwnd = hWnd;
  sent->message = Msg;
  sent->wParam = wParam;
  sent->lParam = lParam;
  sent->sender = self;
  sent->callback = callback;
  sent->callbackData = data;
  std::lock_guard<std::mutex> lock(WaitLock());
  auto target = zwin::FindOrMakeQueue(tid);
  if (!target || target->Dead()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  target->Send(std::move(sent));
  return TRUE;
}

BOOL WINAPI SendNotifyMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (zwin::ForeignWindowOwner(hWnd, nullptr, nullptr)) return zwin::PostToForeignWindow(hWnd, Msg, wParam, lParam);
  return SendWithoutWaiting(hWnd, Msg, wParam, lParam, nullptr, 0);
}

BOOL WINAPI SendMessageCallbackA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, SENDASYNCPROC lpResultCallBack,
                                 ULONG_PTR dwData) {
  return SendWithoutWaiting(hWnd, Msg, wParam, lParam, lpResultCallBack, dwData);
}

BOOL WINAPI InSendMessage(void) { return !zwin::t_answering.empty(); }

DWORD WINAPI InSendMessageEx(LPVOID) {
  if (zwin::t_answering.empty()) return ISMEX_NOSEND;
  zwin::SentMessage* sent = zwin::t_answering.back();
  DWORD flags = 0;
  switch (sent->kind) {
    case zwin::SentMessage::kNotify: flags = ISMEX_NOTIFY; break;
    case zwin::SentMessage::kCallback: flags = ISMEX_CALLBACK; break;
    default: flags = ISMEX_SEND; break;
  }
  std::lock_guard<std::mutex> lock(WaitLock());
  if (sent->done) flags |= ISMEX_REPLIED;
  return flags;
}

BOOL WINAPI ReplyMessage(LRESULT lResult) {
  if (zwin::t_answering.empty()) return FALSE;
  zwin::SentMessage* sent = zwin::t_answering.back();
  std::lock_guard<std::mutex> lock(WaitLock());
  if (sent->done || sent->kind != zwin::SentMessage::kSend) return FALSE;
  zwin::Complete(*sent, lResult);
  return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    // Only the procedure of a live timer runs: lParam of a posted message is not code to call.
    auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
    zwin::CheckNoLocksHeld("a timer procedure");
    if (zwin::IsTimerProc(lpMsg->hwnd, lpMsg->wParam, proc)) proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
    return 0;
  }
  if (!lpMsg->hwnd) return 0;
  DWORD tid = 0;
  WNDPROC proc = nullptr;
  if (!zwin::GetWindowDispatchInfo(lpMsg->hwnd, &tid, &proc)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (tid != zwin::CurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  zwin::CheckNoLocksHeld("a window procedure");
  return proc ? proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam) : 0;
}
