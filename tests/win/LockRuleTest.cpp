// No window-system lock is held while program code runs: the test build stops
// at a window procedure, timer procedure or hook called with one held.
#include <windows.h>

#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>

#include "../../platform/win/src/InputDetail.h"
#include "../../platform/win/src/WindowObject.h"
#include "ChildProcess.h"
#include "zwin/Wait.h"

namespace msgtest {
HWND MakeWindow(WNDPROC proc);
}  // namespace msgtest

namespace {

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }
void CALLBACK PlainTimer(HWND, UINT, UINT_PTR, DWORD) {}
LRESULT CALLBACK PlainHook(int code, WPARAM w, LPARAM l) { return CallNextHookEx(nullptr, code, w, l); }

// Each call-out is set up first (timers and hooks take the locks themselves),
// then made with the lock held.
struct CallOut {
  const char* name;
  std::function<void(HWND)> prepare, call;
};

const CallOut kCallOuts[] = {
    {"sent", [](HWND) {}, [](HWND w) { SendMessageA(w, WM_USER, 0, 0); }},
    {"dispatched", [](HWND) {},
     [](HWND w) {
       MSG msg{w, WM_USER, 0, 0, 0, {0, 0}};
       DispatchMessageA(&msg);
     }},
    {"timer", [](HWND w) { SetTimer(w, 1, USER_TIMER_MAXIMUM, PlainTimer); },
     [](HWND w) {
       MSG msg{w, WM_TIMER, 1, reinterpret_cast<LPARAM>(PlainTimer), 0, {0, 0}};
       DispatchMessageA(&msg);
     }},
    {"hook", [](HWND) { SetWindowsHookExA(WH_MSGFILTER, PlainHook, nullptr, GetCurrentThreadId()); },
     [](HWND) {
       MSG msg{nullptr, WM_USER, 0, 0, 0, {0, 0}};
       CallMsgFilterA(&msg, MSGF_DIALOGBOX);
     }},
};

struct Held {
  const char* name;
  std::function<void()> lock, unlock;
};

const Held kHeld[] = {
    {"none", [] {}, [] {}},
    {"wait", [] { zwin::WaitLock().lock(); }, [] { zwin::WaitLock().unlock(); }},
    {"tree", [] { zwin::WindowLock().lock(); }, [] { zwin::WindowLock().unlock(); }},
    {"input", [] { zwin::InputLock().lock(); }, [] { zwin::InputLock().unlock(); }},
};

// args: the lock to hold, the call to make with it held.
ZEPH_CHILD_ROUTINE(CallOutWithLock) {
  HWND w = msgtest::MakeWindow(PlainProc);
  if (!w) return 2;
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before any lock is taken
  for (const Held& held : kHeld) {
    if (args.at(0) != held.name) continue;
    for (const CallOut& c : kCallOuts) {
      if (args.at(1) != c.name) continue;
      c.prepare(w);
      held.lock();
      c.call(w);
      held.unlock();
      return 0;
    }
  }
  return 3;
}

}  // namespace

TEST(LockRule, ACallOutWithAWindowLockHeldStopsTheTestBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is in the test build only";
#endif
  for (const Held& held : kHeld) {
    for (const CallOut& c : kCallOuts) {
      SCOPED_TRACE(std::string(held.name) + " lock, " + c.name);
      int code = zephtest::RunChild("CallOutWithLock", {held.name, c.name});
      if (std::string(held.name) == "none")
        EXPECT_EQ(code, 0);
      else
        EXPECT_EQ(code, -1);  // aborted
    }
  }
}
