// Per-thread hooks: what they see, changing messages, chains, and what is refused.
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "zwin/Messages.h"

namespace msgtest {
HWND MakeWindow(WNDPROC proc);
std::vector<MSG> Drain(HWND filter = nullptr, UINT min = 0, UINT max = 0);
}  // namespace msgtest

using msgtest::Drain;
using msgtest::MakeWindow;

namespace {

std::vector<std::string> g_log;
HHOOK g_first = nullptr, g_second = nullptr;

LRESULT CALLBACK LogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    g_log.push_back("proc");
    return 7;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CallWndHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && cwp->message == WM_USER) g_log.push_back("before " + std::to_string(cwp->wParam) + " self=" + std::to_string(wParam));
  return CallNextHookEx(g_first, code, wParam, lParam);
}

LRESULT CALLBACK CallWndRetHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* ret = reinterpret_cast<CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && ret->message == WM_USER) g_log.push_back("after " + std::to_string(ret->lResult));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The newer hook passes on; the older one changes the message.
LRESULT CALLBACK GetMsgNewer(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  g_log.push_back("newer " + std::to_string(msg->message - WM_USER) + (wParam == PM_REMOVE ? " remove" : " keep"));
  return CallNextHookEx(nullptr, code, wParam, lParam);  // the handle is optional, as on current Windows
}
LRESULT CALLBACK GetMsgOlder(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  g_log.push_back("older");
  if (msg->message == WM_USER + 1) msg->wParam = 42;
  return CallNextHookEx(g_second, code, wParam, lParam);
}

LRESULT CALLBACK FilterHook(int code, WPARAM, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  g_log.push_back("filter " + std::to_string(code));
  return msg->message == WM_KEYDOWN ? 1 : 0;
}

LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM) { return wParam == 'Q' ? 1 : 0; }

}  // namespace

TEST(Hook, CallWndProcHooksSurroundSentMessages) {
  HWND w = MakeWindow(LogProc);
  ASSERT_TRUE(w);
  g_log.clear();
  g_first = SetWindowsHookExA(WH_CALLWNDPROC, CallWndHook, nullptr, GetCurrentThreadId());
  HHOOK ret = SetWindowsHookExA(WH_CALLWNDPROCRET, CallWndRetHook, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(g_first && ret);
  EXPECT_EQ(SendMessageA(w, WM_USER, 3, 0), 7);
  EXPECT_EQ(g_log, (std::vector<std::string>{"before 3 self=1", "proc", "after 7"}));

  // Sent from another thread: the hooks of the window's thread run, on that thread.
  g_log.clear();
  std::thread sender([&] { SendMessageA(w, WM_USER, 4, 0); });
  MSG msg;
  while (g_log.size() < 3) {
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    Sleep(1);
  }
  sender.join();
  EXPECT_EQ(g_log, (std::vector<std::string>{"before 4 self=0", "proc", "after 7"}));

  // Posted and dispatched: not a sent message, no hooks.
  g_log.clear();
  PostMessageA(w, WM_USER, 5, 0);
  ASSERT_TRUE(PeekMessageA(&msg, w, WM_USER, WM_USER, PM_REMOVE));
  DispatchMessageA(&msg);
  EXPECT_EQ(g_log, std::vector<std::string>{"proc"});

  EXPECT_TRUE(UnhookWindowsHookEx(g_first));
  EXPECT_TRUE(UnhookWindowsHookEx(ret));
  g_log.clear();
  SendMessageA(w, WM_USER, 3, 0);
  EXPECT_EQ(g_log, std::vector<std::string>{"proc"});
  DestroyWindow(w);
}

TEST(Hook, GetMessageHooksSeeAndChangeMessages) {
  Drain();
  g_log.clear();
  g_second = SetWindowsHookExA(WH_GETMESSAGE, GetMsgOlder, nullptr, GetCurrentThreadId());
  g_first = SetWindowsHookExA(WH_GETMESSAGE, GetMsgNewer, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(g_first && g_second);
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 1, 1, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 42u);
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.wParam, 42u);
  EXPECT_EQ(g_log, (std::vector<std::string>{"newer 1 keep", "older", "newer 1 remove", "older"}));
  EXPECT_TRUE(UnhookWindowsHookEx(g_first));
  EXPECT_TRUE(UnhookWindowsHookEx(g_second));
  EXPECT_FALSE(UnhookWindowsHookEx(g_first));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HOOK_HANDLE));
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 1, 1, 0);
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.wParam, 1u);
}

TEST(Hook, MsgFilterAndInputHooks) {
  g_log.clear();
  MSG key{nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(CallMsgFilterA(&key, MSGF_DIALOGBOX));  // no hook: not processed
  HHOOK filter = SetWindowsHookExA(WH_MSGFILTER, FilterHook, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(filter);
  EXPECT_TRUE(CallMsgFilterA(&key, MSGF_MENU));
  MSG other{nullptr, WM_USER, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(CallMsgFilterA(&other, MSGF_DIALOGBOX));
  EXPECT_EQ(g_log, (std::vector<std::string>{"filter 2", "filter 0"}));
  UnhookWindowsHookEx(filter);

  HHOOK keyboard = SetWindowsHookExA(WH_KEYBOARD, KeyboardHook, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(keyboard);
  EXPECT_NE(zwin::CallInputHook(WH_KEYBOARD, HC_ACTION, 'Q', 0), 0);
  EXPECT_EQ(zwin::CallInputHook(WH_KEYBOARD, HC_ACTION, 'W', 0), 0);
  EXPECT_EQ(zwin::CallInputHook(WH_MOUSE, HC_ACTION, 'Q', 0), 0);
  UnhookWindowsHookEx(keyboard);
}

TEST(Hook, RefusedHooks) {
  struct Case {
    int id;
    HOOKPROC proc;
    DWORD thread;
    DWORD error;
  } cases[] = {
      {WH_GETMESSAGE, KeyboardHook, 0, ERROR_NOT_SUPPORTED},                        // global
      {WH_GETMESSAGE, KeyboardHook, GetCurrentThreadId() + 1, ERROR_NOT_SUPPORTED},  // another thread
      {WH_KEYBOARD_LL, KeyboardHook, GetCurrentThreadId(), ERROR_NOT_SUPPORTED},
      {99, KeyboardHook, GetCurrentThreadId(), ERROR_INVALID_HOOK_FILTER},
      {WH_GETMESSAGE, nullptr, GetCurrentThreadId(), ERROR_INVALID_FILTER_PROC},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(SetWindowsHookExA(c.id, c.proc, nullptr, c.thread), nullptr) << c.id;
    EXPECT_EQ(GetLastError(), c.error) << c.id;
  }
}

TEST(Hook, HooksEndWithTheirThread) {
  // A hook left installed by a thread that ended must not run on a thread
  // that later gets the same id, nor leak.
  std::thread([] {
    EXPECT_TRUE(SetWindowsHookExA(WH_MSGFILTER, FilterHook, nullptr, GetCurrentThreadId()));
  }).join();
  g_log.clear();
  std::thread([] {
    MSG key{nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_FALSE(CallMsgFilterA(&key, 0));
  }).join();
  EXPECT_TRUE(g_log.empty());
}
