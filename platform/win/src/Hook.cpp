// Per-thread hooks. Global hooks and hooks on other threads would need code in
// other processes or threads; they fail as unsupported.
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "LockOrder.h"
#include "CbtHook.h"
#include "InputDetail.h"
#include "MessageQueue.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/Messages.h"

namespace zwin {

namespace {

struct Hook {
  HHOOK handle;
  DWORD tid;
  int id;
  HOOKPROC proc;
};

struct Hooks {
  std::mutex lock;
  std::atomic<size_t> count{0};  // hooks of all threads: none spares the lock on every message
  ULONG_PTR next = 1;
  // Each chain newest first, keyed by thread and hook id.
  std::map<std::pair<DWORD, int>, std::vector<std::shared_ptr<Hook>>> chains;
};

// The hooks running on this thread, innermost last: CallNextHookEx goes on
// from the running one when the handle it is given is not a live hook.
thread_local std::vector<HHOOK> t_running;

LRESULT Run(const std::shared_ptr<Hook>& hook, int code, WPARAM wParam, LPARAM lParam) {
  CheckNoLocksHeld("a hook");
  t_running.push_back(hook->handle);
  LRESULT result = hook->proc(code, wParam, lParam);
  t_running.pop_back();
  return result;
}

Hooks& Table() {
  static auto* table = new Hooks;  // hooks may be called while statics go
  static const bool listed = zwin::ListLock(zwin::LockRank::kHooks, table->lock);
  (void)listed;
  return *table;
}

bool Supported(int id) {
  switch (id) {
    case WH_CALLWNDPROC:
    case WH_CALLWNDPROCRET:
    case WH_GETMESSAGE:
    case WH_MSGFILTER:
    case WH_KEYBOARD:
    case WH_MOUSE:
    case WH_CBT:
      return true;
    default:
      return false;
  }
}

// The hook after `after` in the calling thread's chain (the first one when null).
std::shared_ptr<Hook> NextHook(int id, HHOOK after, DWORD tid) {
  auto& table = Table();
  std::lock_guard<std::mutex> lock(table.lock);
  auto it = table.chains.find({tid, id});
  if (it == table.chains.end() || it->second.empty()) return nullptr;
  auto& chain = it->second;
  if (!after) return chain.front();
  auto pos = std::find_if(chain.begin(), chain.end(), [&](auto& h) { return h->handle == after; });
  if (pos == chain.end() || ++pos == chain.end()) return nullptr;
  return *pos;
}

}  // namespace

bool HasHooks(int idHook) {
  return Table().count.load(std::memory_order_relaxed) != 0 && NextHook(idHook, nullptr, CurrentThreadId()) != nullptr;
}

LRESULT CallHookChain(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  auto hook = NextHook(idHook, nullptr, CurrentThreadId());
  return hook ? Run(hook, code, wParam, lParam) : 0;
}

void RemoveThreadHooks(DWORD tid) {
  auto& table = Table();
  std::lock_guard<std::mutex> lock(table.lock);
  for (auto it = table.chains.begin(); it != table.chains.end();) {
    if (it->first.first == tid) {
      table.count -= it->second.size();
      it = table.chains.erase(it);
    }
    else
      ++it;
  }
}

bool HasCbtHooks() { return HasHooks(WH_CBT); }

bool CbtRefuses(int code, WPARAM wParam, LPARAM lParam) {
  if (!HasHooks(WH_CBT)) return false;
  return CallHookChain(WH_CBT, code, wParam, lParam) != 0;
}

bool CbtRefusesActivation(HWND top, bool mouse) {
  if (!top || !HasHooks(WH_CBT)) return false;
  HWND active;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    active = InputOf(CurrentThreadId()).active;
  }
  if (active == top) return false;
  CBTACTIVATESTRUCT cas{mouse ? TRUE : FALSE, active};
  return CallHookChain(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&cas)) != 0;
}

LRESULT CallInputHook(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  if (idHook != WH_KEYBOARD && idHook != WH_MOUSE) return 0;
  return CallHookChain(idHook, code, wParam, lParam);
}

}  // namespace zwin

HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId) {
  if (idHook < WH_MSGFILTER || idHook > WH_MOUSE_LL) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (!lpfn) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  DWORD self = zwin::CurrentThreadId();
  if (dwThreadId != self || !zwin::Supported(idHook)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  zwin::CurrentQueue();  // the hooks go with the thread's queue
  auto& table = zwin::Table();
  std::lock_guard<std::mutex> lock(table.lock);
  auto hook = std::make_shared<zwin::Hook>();
  hook->handle = reinterpret_cast<HHOOK>(0x10000 + table.next++);
  hook->tid = self;
  hook->id = idHook;
  hook->proc = lpfn;
  auto& chain = table.chains[{self, idHook}];
  chain.insert(chain.begin(), hook);
  ++table.count;
  return hook->handle;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk) {
  auto& table = zwin::Table();
  std::lock_guard<std::mutex> lock(table.lock);
  for (auto& [key, chain] : table.chains) {
    auto pos = std::find_if(chain.begin(), chain.end(), [&](auto& h) { return h->handle == hhk; });
    if (pos != chain.end()) {
      chain.erase(pos);
      --table.count;
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_HOOK_HANDLE);
  return FALSE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
  DWORD tid = zwin::CurrentThreadId();
  auto find = [&](HHOOK handle) {
    std::shared_ptr<zwin::Hook> found;
    auto& table = zwin::Table();
    std::lock_guard<std::mutex> lock(table.lock);
    for (auto& [key, chain] : table.chains) {
      if (key.first != tid) continue;
      for (auto& h : chain)
        if (h->handle == handle) found = h;
    }
    return found;
  };
  auto current = hhk ? find(hhk) : nullptr;
  if (!current && !zwin::t_running.empty()) current = find(zwin::t_running.back());
  if (!current) return 0;
  auto next = zwin::NextHook(current->id, current->handle, tid);
  return next ? zwin::Run(next, nCode, wParam, lParam) : 0;
}

BOOL WINAPI CallMsgFilterA(LPMSG lpMsg, int nCode) {
  if (!lpMsg) return FALSE;
  return zwin::CallHookChain(WH_MSGFILTER, nCode, 0, reinterpret_cast<LPARAM>(lpMsg)) != 0;
}
