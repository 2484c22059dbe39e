// Per-thread hooks: what they see, changing messages, chains, and what is refused.
#include <windows.h>

#include <functional>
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

// The window procedure and the hooks append here on the thread that owns the window, even when
// another thread sends, so the test thread reads it without a lock. Tests clear it before each
// step they compare.
std::vector<std::string> g_log;
// GetMsgOlder hands g_second on and CallWndHook hands g_first on, so a test has to store its
// handles in the matching variable.
HHOOK g_first = nullptr, g_second = nullptr;

// Answers WM_USER with 7, a value that can be recognised both in the result of SendMessageA and in
// the lResult the return hook logs. Other messages leave no trace in the log.
LRESULT CALLBACK LogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    g_log.push_back("proc");
    return 7;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CallWndHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
  // For WH_CALLWNDPROC, wParam tells whether the current thread sent the message. Sending WM_USER
  // with 3 from the window's own thread logs "before 3 self=1"; from another thread the last digit
  // is 0.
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
  // Logs the offset from WM_USER, so a peeked WM_USER + 1 reads "newer 1 keep" and the same
  // message taken off the queue reads "newer 1 remove".
  g_log.push_back("newer " + std::to_string(msg->message - WM_USER) + (wParam == PM_REMOVE ? " remove" : " keep"));
  return CallNextHookEx(nullptr, code, wParam, lParam);  // the handle is optional, as on current Windows
}
LRESULT CALLBACK GetMsgOlder(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  g_log.push_back("older");
  // lParam points to the message the caller is about to receive, so writing 42 here changes what
  // PeekMessageA and GetMessageA return.
  if (msg->message == WM_USER + 1) msg->wParam = 42;
  return CallNextHookEx(g_second, code, wParam, lParam);
}

// Ends the chain itself, without CallNextHookEx. Its result becomes the answer of CallMsgFilterA:
// 1 for a key press means processed, 0 for the rest means carry on.
LRESULT CALLBACK FilterHook(int code, WPARAM, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  g_log.push_back("filter " + std::to_string(code));
  return msg->message == WM_KEYDOWN ? 1 : 0;
}

// Swallows only 'Q'. RefusedHooks also uses it as a valid callback that is never meant to be
// installed.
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
  // The send does not return until the window's thread has handled the message, so it needs a
  // thread of its own while this one pumps.
  std::thread sender([&] { SendMessageA(w, WM_USER, 4, 0); });
  MSG msg;
  // Peeking is what lets the message sent by the other thread be delivered here. Three entries
  // mean that the hook, the procedure and the return hook have all run; joining before that would
  // leave both threads waiting for each other.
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
  // Messages left in the queue by earlier tests would otherwise pass through the hooks and add
  // entries to the log.
  Drain();
  g_log.clear();
  // The hook installed last runs first, so GetMsgOlder has to go in before GetMsgNewer for the
  // logged order "newer", "older" to hold.
  g_second = SetWindowsHookExA(WH_GETMESSAGE, GetMsgOlder, nullptr, GetCurrentThreadId());
  g_first = SetWindowsHookExA(WH_GETMESSAGE, GetMsgNewer, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(g_first && g_second);
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 1, 1, 0);
  MSG msg;
  // A peek that leaves the message queued still runs both hooks, and the later GetMessageA runs
  // them again, hence four log entries for one posted message.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 42u);
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.wParam, 42u);
  EXPECT_EQ(g_log, (std::vector<std::string>{"newer 1 keep", "older", "newer 1 remove", "older"}));
  EXPECT_TRUE(UnhookWindowsHookEx(g_first));
  EXPECT_TRUE(UnhookWindowsHookEx(g_second));
  EXPECT_FALSE(UnhookWindowsHookEx(g_first));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HOOK_HANDLE));
  // With both hooks gone the same post arrives with its own wParam of 1, which shows that the 42
  // came from the hook.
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
  // The logged numbers are the codes given to CallMsgFilterA: MSGF_MENU is 2 and MSGF_DIALOGBOX is
  // 0.
  EXPECT_EQ(g_log, (std::vector<std::string>{"filter 2", "filter 0"}));
  UnhookWindowsHookEx(filter);

  HHOOK keyboard = SetWindowsHookExA(WH_KEYBOARD, KeyboardHook, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(keyboard);
  EXPECT_NE(zwin::CallInputHook(WH_KEYBOARD, HC_ACTION, 'Q', 0), 0);
  EXPECT_EQ(zwin::CallInputHook(WH_KEYBOARD, HC_ACTION, 'W', 0), 0);
  // The same 'Q' under WH_MOUSE gets 0, because a keyboard hook is not asked about another kind of
  // input.
  EXPECT_EQ(zwin::CallInputHook(WH_MOUSE, HC_ACTION, 'Q', 0), 0);
  UnhookWindowsHookEx(keyboard);
}

TEST(Hook, RefusedHooks) {
  // One call that must be refused: the arguments that vary and the last error expected from it.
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
    // Clears the error of the previous case, which could otherwise pass for this one; the first
    // three cases expect the same code.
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
    // FilterHook answers 1 to a key press and logs it, so FALSE here and the empty log below both
    // show that it did not run, whether or not the thread id was reused.
    EXPECT_FALSE(CallMsgFilterA(&key, 0));
  }).join();
  EXPECT_TRUE(g_log.empty());
}

namespace {

// What the WH_CBT hook saw, and which code it refuses.
struct CbtSeen {
  int code;
  WPARAM wParam;
  // For HCBT_ACTIVATE this holds the previously active window instead of the hook's pointer, since
  // the structure is only valid during the call.
  LPARAM lParam;
  std::string detail;
};
std::vector<CbtSeen> g_cbt;
std::vector<std::string> g_created;  // what the test class's windows heard
// Minus one refuses nothing. Zero would not do as the idle value, because hook codes start at 0.
int g_cbtRefuse = -1;
int g_cbtCx = 0;  // HCBT_CREATEWND: a width to give the window instead

// Records each call before deciding on it, so a refused operation can still be found through Seen.
// The refusal returns 1 at once and does not pass the call on.
LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  CbtSeen seen{code, wParam, lParam, ""};
  if (code == HCBT_CREATEWND) {
    auto* cbt = reinterpret_cast<CBT_CREATEWND*>(lParam);
    const CREATESTRUCTA* cs = cbt->lpcs;
    // The window exists already but has heard nothing.
    seen.detail = std::string(cs->lpszName) + " " + std::to_string(cs->cx) + "x" + std::to_string(cs->cy) +
                  (cbt->hwndInsertAfter == HWND_BOTTOM ? " bottom" : cbt->hwndInsertAfter == HWND_TOP ? " top" : " ?") +
                  (IsWindow(reinterpret_cast<HWND>(wParam)) ? " exists" : " missing") +
                  (g_created.empty() ? " unheard" : " heard");
    // Comes after the detail text is built, so the record keeps the requested size: with g_cbtCx
    // at 300 it still says 120x80, while the window becomes 300 wide.
    if (g_cbtCx) cbt->lpcs->cx = g_cbtCx;
  } else if (code == HCBT_ACTIVATE) {
    auto* cas = reinterpret_cast<CBTACTIVATESTRUCT*>(lParam);
    seen.lParam = reinterpret_cast<LPARAM>(cas->hWndActive);
    seen.detail = cas->fMouse ? "mouse" : "keyboard";
  }
  g_cbt.push_back(seen);
  if (code == g_cbtRefuse) return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Logs four creation and destruction messages as decimal numbers. A window named "fails" answers
// WM_CREATE with -1, which makes its creation fail; the name must not be null, as a string is
// built from it.
LRESULT CALLBACK CreationLogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETMINMAXINFO || msg == WM_NCCREATE || msg == WM_CREATE || msg == WM_DESTROY)
    g_created.push_back(std::to_string(msg));
  if (msg == WM_CREATE && std::string(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpszName) == "fails") return -1;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class CbtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CreationLogProc;
    wc.lpszClassName = "ZephCbtTest";
    ASSERT_NE(RegisterClassA(&wc), 0);
    // These globals outlive a test, so each test starts by resetting them, before the hook that
    // reads them is installed.
    g_cbt.clear();
    g_created.clear();
    g_cbtRefuse = -1;
    g_cbtCx = 0;
    hook_ = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook_);
  }
  void TearDown() override {
    // The hook goes first: a test may end with g_cbtRefuse still at HCBT_DESTROYWND, and the hook
    // would then keep the windows alive. The windows in turn must go before their class can be
    // unregistered.
    UnhookWindowsHookEx(hook_);
    // Parents are listed before their children and take them along when destroyed, so each handle
    // is checked again before use.
    for (HWND h : made_)
      if (IsWindow(h)) DestroyWindow(h);
    Drain();
    UnregisterClassA("ZephCbtTest", nullptr);
  }
  // Creates every window at 120x80, the size the recorded details are compared with, and remembers
  // it for TearDown. A failed creation returns null and is not remembered.
  HWND Make(const char* name, DWORD style, HWND parent = nullptr) {
    HWND h = CreateWindowExA(0, "ZephCbtTest", name, style, 0, 0, 120, 80, parent, nullptr, nullptr, nullptr);
    if (h) made_.push_back(h);
    return h;
  }
  // Returns copies in the order the calls came, so a result stays usable after g_cbt is cleared.
  std::vector<CbtSeen> Seen(int code) const {
    std::vector<CbtSeen> out;
    for (const CbtSeen& s : g_cbt)
      if (s.code == code) out.push_back(s);
    return out;
  }
  HHOOK hook_ = nullptr;
  std::vector<HWND> made_;
};

TEST_F(CbtTest, CreateWndComesFirstCanResizeAndCanRefuse) {
  g_cbtCx = 300;
  HWND top = Make("top", WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(top);
  auto seen = Seen(HCBT_CREATEWND);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].wParam, reinterpret_cast<WPARAM>(top));
  // Asked before the window hears its first message.
  EXPECT_EQ(seen[0].detail, "top 120x80 top exists unheard");
  EXPECT_EQ(g_created.front(), std::to_string(WM_GETMINMAXINFO));
  RECT rc;
  GetWindowRect(top, &rc);
  EXPECT_EQ(rc.right - rc.left, 300);

  g_cbtCx = 0;
  g_cbt.clear();
  // The hook reports "heard" if this log holds anything, so the messages of the first window must
  // go before the child is made.
  g_created.clear();
  HWND child = Make("child", WS_CHILD, top);
  ASSERT_TRUE(child);
  EXPECT_EQ(Seen(HCBT_CREATEWND).at(0).detail, "child 120x80 bottom exists unheard");
  EXPECT_EQ(g_created.front(), std::to_string(WM_NCCREATE));

  // Refused: no window, and it heard nothing at all.
  g_cbtRefuse = HCBT_CREATEWND;
  g_cbt.clear();
  g_created.clear();
  EXPECT_EQ(Make("refused", WS_POPUP), nullptr);
  ASSERT_EQ(Seen(HCBT_CREATEWND).size(), 1u);
  // The handle named a real window while the hook ran, as its "exists" detail shows in the cases
  // above; after the refusal it must name none.
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(Seen(HCBT_CREATEWND)[0].wParam)));
  EXPECT_TRUE(g_created.empty());
}

TEST_F(CbtTest, DestroyWndIsAskedOnceAndCanKeepTheWindow) {
  HWND top = Make("top", WS_POPUP);
  HWND child = Make("child", WS_CHILD, top);
  ASSERT_TRUE(top && child);
  g_cbtRefuse = HCBT_DESTROYWND;
  g_created.clear();
  EXPECT_FALSE(DestroyWindow(top));
  EXPECT_TRUE(IsWindow(top));
  EXPECT_TRUE(g_created.empty());  // no WM_DESTROY

  g_cbtRefuse = -1;
  g_cbt.clear();
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(child));
  auto seen = Seen(HCBT_DESTROYWND);
  ASSERT_EQ(seen.size(), 1u);  // children are not asked
  EXPECT_EQ(seen[0].wParam, reinterpret_cast<WPARAM>(top));
}

TEST_F(CbtTest, HooksCannotKeepAWindowWhoseCreationFailed) {
  // Left set to the end on purpose: the clean-up after the failed WM_CREATE must destroy the
  // window although the hook would refuse it.
  g_cbtRefuse = HCBT_DESTROYWND;
  EXPECT_EQ(Make("fails", WS_POPUP), nullptr);
  ASSERT_EQ(Seen(HCBT_CREATEWND).size(), 1u);
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(Seen(HCBT_CREATEWND)[0].wParam)));
  EXPECT_EQ(g_created.back(), std::to_string(WM_DESTROY));
}

TEST_F(CbtTest, ActivateSetFocusAndMinMaxAreAskedAndCanBeRefused) {
  HWND a = Make("a", WS_POPUP | WS_VISIBLE | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  HWND b = Make("b", WS_POPUP | WS_VISIBLE);
  HWND field = Make("field", WS_CHILD | WS_VISIBLE, a);
  ASSERT_TRUE(a && b && field);
  // The refusals below are judged by a staying active and focused, so that state is set up first.
  SetActiveWindow(a);
  SetFocus(a);
  ASSERT_EQ(GetActiveWindow(), a);

  // act tries the change while the hook refuses it, and unchanged checks that the old state held.
  // The last two fields are what the hook must have been given: the window concerned, then the
  // window losing activation or focus, or the show command.
  struct Case {
    int code;
    std::function<void()> act;
    std::function<bool()> unchanged;
    WPARAM wParam;
    LPARAM lParam;
  } cases[] = {
      {HCBT_ACTIVATE, [&] { EXPECT_EQ(SetActiveWindow(b), nullptr); }, [&] { return GetActiveWindow() == a; },
       reinterpret_cast<WPARAM>(b), reinterpret_cast<LPARAM>(a)},
      {HCBT_SETFOCUS, [&] { EXPECT_EQ(SetFocus(field), nullptr); }, [&] { return GetFocus() == a; },
       reinterpret_cast<WPARAM>(field), reinterpret_cast<LPARAM>(a)},
      {HCBT_MINMAX, [&] { ShowWindow(a, SW_MINIMIZE); }, [&] { return !IsIconic(a); }, reinterpret_cast<WPARAM>(a),
       SW_MINIMIZE},
  };
  for (const Case& c : cases) {
    g_cbt.clear();
    g_cbtRefuse = c.code;
    c.act();
    EXPECT_TRUE(c.unchanged()) << c.code;
    auto seen = Seen(c.code);
    ASSERT_EQ(seen.size(), 1u) << c.code;
    EXPECT_EQ(seen[0].wParam, c.wParam) << c.code;
    EXPECT_EQ(seen[0].lParam, c.lParam) << c.code;
  }
  g_cbtRefuse = -1;

  // Allowed, each goes through; nothing is asked when nothing changes.
  g_cbt.clear();
  EXPECT_EQ(SetActiveWindow(b), a);
  EXPECT_EQ(GetActiveWindow(), b);
  // The change comes from a call and not from a click, so fMouse is false.
  EXPECT_EQ(Seen(HCBT_ACTIVATE).at(0).detail, "keyboard");
  g_cbt.clear();
  SetActiveWindow(b);
  EXPECT_TRUE(Seen(HCBT_ACTIVATE).empty());
  ShowWindow(a, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(a));
  g_cbt.clear();
  // The window is already minimised, so this second call changes nothing and the hook must not be
  // asked.
  ShowWindow(a, SW_MINIMIZE);
  EXPECT_TRUE(Seen(HCBT_MINMAX).empty());
}

}  // namespace
