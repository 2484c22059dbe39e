// A thread's windows end with it: destroyed on that thread as DestroyWindow
// does, and senders waiting on its queue let go.
#include <gtest/gtest.h>
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "MessagePump.h"

namespace {

using zephtest::WaitPumping;

// Checks what becomes of a thread's windows when its procedure returns without destroying them.
// The window procedure logs destruction messages and WM_USER with the thread they arrived on,
// under one lock because the windows belong to several threads, and the tests read the log back by
// window. One test leaves several kinds of window behind and compares the order of messages; the
// other holds a sender on a thread that ends without answering. Worker threads report through a
// struct on the test's stack, so a test waits for them before it reads the results.
const char kClass[] = "ZephThreadWindows";

struct Logged {
  HWND hwnd;
  UINT msg;
  DWORD tid;
};
// Guards g_log, since LogProc runs on whichever thread owns the window.
std::mutex g_lock;
std::vector<Logged> g_log;

// The lock is released at the end of the if block, before the default handling: DefWindowProcA may
// send further messages into this procedure, and the mutex is not recursive.
LRESULT CALLBACK LogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY || msg == WM_NCDESTROY || msg == WM_USER) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_log.push_back({hwnd, msg, GetCurrentThreadId()});
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND Make(HWND parent, DWORD style) {
  return CreateWindowExA(0, kClass, "", style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
}

class ThreadWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = LogProc;
    wc.lpszClassName = kClass;
    ASSERT_NE(RegisterClassA(&wc), 0);
    g_log.clear();
  }
  // Frees the name for the next SetUp. Unregistering works only once no window of the class is
  // left.
  void TearDown() override { UnregisterClassA(kClass, nullptr); }
  // The messages logged for h; *onThread tells whether all came on thread tid.
  static std::vector<UINT> For(HWND h, DWORD tid = 0, bool* onThread = nullptr) {
    std::vector<UINT> out;
    std::lock_guard<std::mutex> lock(g_lock);
    // Starts true, so a window with no log entries also reports true; callers compare the returned
    // list as well.
    if (onThread) *onThread = true;
    for (const Logged& l : g_log) {
      if (l.hwnd != h) continue;
      out.push_back(l.msg);
      if (onThread && l.tid != tid) *onThread = false;
    }
    return out;
  }
};

// Carries the parent handle into the worker and the created handles back out. The test reads them
// after its wait on the thread.
struct Left {
  HWND parentOfMine = nullptr;  // a window of the test's thread
  HWND top = nullptr, child = nullptr, owned = nullptr, messageOnly = nullptr, foreignChild = nullptr;
  DWORD tid = 0;
};

DWORD WINAPI LeaveWindows(LPVOID p) {
  auto* left = static_cast<Left*>(p);
  left->tid = GetCurrentThreadId();
  left->top = Make(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  left->child = Make(left->top, WS_CHILD | WS_VISIBLE);
  left->owned = Make(left->top, WS_POPUP);
  left->messageOnly = Make(HWND_MESSAGE, 0);
  // The parent belongs to the test's thread, so WM_PARENTNOTIFY crosses threads; the test's thread
  // has to answer it for this one to go on.
  left->foreignChild = Make(left->parentOfMine, WS_CHILD | WS_VISIBLE);
  // One timer belongs to a window and the next to the thread itself, so both kinds are live when
  // the thread ends.
  SetTimer(left->top, 1, 10, nullptr);
  SetTimer(nullptr, 0, 10, nullptr);
  PostMessageA(left->top, WM_USER, 0, 0);
  return 0;  // without destroying anything
}

TEST_F(ThreadWindowsTest, WindowsLeftByAThreadAreDestroyedOnItWhenItReturns) {
  HWND mine = Make(nullptr, WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(mine);
  Left left;
  left.parentOfMine = mine;
  HANDLE t = CreateThread(nullptr, 0, LeaveWindows, &left, 0, nullptr);
  ASSERT_TRUE(t);
  ASSERT_TRUE(WaitPumping(t));
  CloseHandle(t);

  for (HWND h : {left.top, left.child, left.owned, left.messageOnly, left.foreignChild}) {
    ASSERT_TRUE(h);
    EXPECT_FALSE(IsWindow(h));
    // Each heard both messages, on its own thread; the posted message was never dispatched.
    bool onThread = false;
    EXPECT_EQ(For(h, left.tid, &onThread), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_TRUE(onThread);
  }
  // DestroyWindow's order: owned first, then parent before child, WM_NCDESTROY children first.
  std::vector<std::pair<HWND, UINT>> order;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    // The message-only window and the foreign child are left out, as their place relative to this
    // tree is not pinned down.
    for (const Logged& l : g_log)
      if (l.hwnd == left.top || l.hwnd == left.child || l.hwnd == left.owned) order.push_back({l.hwnd, l.msg});
  }
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{left.owned, WM_DESTROY},
                                                       {left.owned, WM_NCDESTROY},
                                                       {left.top, WM_DESTROY},
                                                       {left.child, WM_DESTROY},
                                                       {left.child, WM_NCDESTROY},
                                                       {left.top, WM_NCDESTROY}}));
  // The other thread's parent stays, without the child.
  EXPECT_TRUE(IsWindow(mine));
  EXPECT_EQ(GetWindow(mine, GW_CHILD), nullptr);
  DestroyWindow(mine);
}

// Shared by the test, the window's owner and the sender. The answer starts at -1, so a 0 read
// later must come from SendMessageA returning.
struct Blocked {
  HWND hwnd = nullptr;
  HANDLE ready = nullptr, go = nullptr;
  LRESULT answer = -1;
};

DWORD WINAPI MakeThenWait(LPVOID p) {
  auto* b = static_cast<Blocked*>(p);
  b->hwnd = Make(nullptr, WS_POPUP);
  SetEvent(b->ready);
  WaitForSingleObject(b->go, INFINITE);  // never looks at its queue again
  return 0;
}

DWORD WINAPI SendToIt(LPVOID p) {
  auto* b = static_cast<Blocked*>(p);
  b->answer = SendMessageA(b->hwnd, WM_USER, 1, 0);
  return 0;
}

TEST_F(ThreadWindowsTest, ASendWaitingOnAThreadThatEndsGetsZero) {
  Blocked b;
  b.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  b.go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE owner = CreateThread(nullptr, 0, MakeThenWait, &b, 0, nullptr);
  // The handle is filled in before this event is set, so the sender started next finds a valid
  // window.
  ASSERT_EQ(WaitForSingleObject(b.ready, 5000), WAIT_OBJECT_0);
  HANDLE sender = CreateThread(nullptr, 0, SendToIt, &b, 0, nullptr);
  // A send that had failed at once would end the sender within these 50 ms and give WAIT_OBJECT_0
  // instead.
  EXPECT_EQ(WaitForSingleObject(sender, 50), DWORD(WAIT_TIMEOUT));  // waiting for an answer
  SetEvent(b.go);
  EXPECT_EQ(WaitForSingleObject(owner, 5000), WAIT_OBJECT_0);
  ASSERT_EQ(WaitForSingleObject(sender, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(b.answer, 0);
  EXPECT_FALSE(IsWindow(b.hwnd));
  EXPECT_EQ(For(b.hwnd), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));  // never WM_USER

  // Nothing reaches that thread any more.
  DWORD tid = GetWindowThreadProcessId(b.hwnd, nullptr);
  EXPECT_EQ(tid, 0u);
  EXPECT_FALSE(PostMessageA(b.hwnd, WM_USER, 0, 0));
  EXPECT_EQ(SendMessageA(b.hwnd, WM_USER, 0, 0), 0);
  for (HANDLE h : {owner, sender, b.ready, b.go}) CloseHandle(h);
}

}  // namespace
