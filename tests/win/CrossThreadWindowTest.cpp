// Calls on another thread's window: placement and re-parenting are made by the
// caller while every message goes to the owner thread; destroying is the owner's alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "MessagePump.h"

namespace {

const char kClass[] = "ZephCrossThread";

struct Heard {
  HWND hwnd;
  UINT msg;
  DWORD tid;
};
std::mutex g_lock;
std::vector<Heard> g_heard;
// Runs on the owner thread for each message, before DefWindowProc.
std::function<void(HWND, UINT)> g_onMessage;

LRESULT CALLBACK HeardProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_WINDOWPOSCHANGING: case WM_WINDOWPOSCHANGED: case WM_NCCALCSIZE: case WM_SIZE: case WM_MOVE:
    case WM_SHOWWINDOW: case WM_STYLECHANGING: case WM_STYLECHANGED: {
      std::lock_guard<std::mutex> lock(g_lock);
      g_heard.push_back({h, m, GetCurrentThreadId()});
      break;
    }
  }
  if (g_onMessage) g_onMessage(h, m);
  return DefWindowProcA(h, m, w, l);
}

class CrossThreadWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HeardProc;
    wc.lpszClassName = kClass;
    ASSERT_NE(RegisterClassA(&wc), 0);
    // Hidden top-level windows: a shown one has a native window, which is placed from the UI thread.
    top_ = Make(WS_POPUP, nullptr);
    other_ = Make(WS_POPUP, nullptr);
    child_ = Make(WS_CHILD | WS_VISIBLE, top_);
    ASSERT_TRUE(top_ && other_ && child_);
    g_heard.clear();
  }
  void TearDown() override {
    g_onMessage = nullptr;
    for (HWND h : {child_, other_, top_})
      if (IsWindow(h)) DestroyWindow(h);
    UnregisterClassA(kClass, nullptr);
  }
  static HWND Make(DWORD style, HWND parent) {
    return CreateWindowExA(0, kClass, "", style, 10, 10, 100, 80, parent, nullptr, nullptr, nullptr);
  }
  // Runs `call` on a second thread while this (the owner) thread answers; the
  // call cannot finish before its messages are answered, so the order is fixed.
  static void FromAnotherThread(const std::function<void()>& call) {
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread t([&] {
      call();
      SetEvent(done);
    });
    EXPECT_TRUE(zephtest::WaitPumping(done));
    t.join();
    CloseHandle(done);
  }
  // What h heard, and whether all of it came on this thread.
  static std::vector<UINT> HeardOnOwner(HWND h, bool* onOwner) {
    std::vector<UINT> out;
    *onOwner = true;
    std::lock_guard<std::mutex> lock(g_lock);
    for (const Heard& x : g_heard) {
      if (x.hwnd != h) continue;
      out.push_back(x.msg);
      if (x.tid != GetCurrentThreadId()) *onOwner = false;
    }
    return out;
  }
  HWND top_ = nullptr, other_ = nullptr, child_ = nullptr;
};

TEST_F(CrossThreadWindowTest, PlacementAndReparentingAreAnsweredByTheOwner) {
  struct Case {
    const char* name;
    std::function<bool(HWND top, HWND other, HWND child)> call;
    std::function<bool(HWND top, HWND other, HWND child)> done;
    bool topHears;  // else the child does
  };
  const Case cases[] = {
      {"SetWindowPos",
       [](HWND top, HWND, HWND) { return SetWindowPos(top, nullptr, 30, 40, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE); },
       [](HWND top, HWND, HWND) {
         RECT r;
         return GetWindowRect(top, &r) && r.left == 30 && r.top == 40 && r.right == 230 && r.bottom == 190;
       },
       true},
      {"MoveWindow", [](HWND, HWND, HWND child) { return MoveWindow(child, 5, 6, 50, 40, TRUE); },
       [](HWND, HWND, HWND child) {
         RECT r;
         return GetClientRect(child, &r) && r.right == 50 && r.bottom == 40;
       },
       false},
      {"ShowWindow", [](HWND, HWND, HWND child) { return ShowWindow(child, SW_HIDE); },
       [](HWND, HWND, HWND child) { return !(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE); }, false},
      {"SetWindowLong style",
       [](HWND, HWND, HWND child) { return SetWindowLongA(child, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_BORDER) != 0; },
       [](HWND, HWND, HWND child) { return (GetWindowLongA(child, GWL_STYLE) & WS_BORDER) != 0; }, false},
      {"SetParent", [](HWND top, HWND other, HWND child) { return SetParent(child, other) == top; },
       [](HWND, HWND other, HWND child) { return GetParent(child) == other; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_heard.clear();
    bool ok = false;
    FromAnotherThread([&] { ok = c.call(top_, other_, child_); });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(c.done(top_, other_, child_));
    bool onOwner = false;
    EXPECT_FALSE(HeardOnOwner(c.topHears ? top_ : child_, &onOwner).empty());
    EXPECT_TRUE(onOwner);
  }
}

TEST_F(CrossThreadWindowTest, OwnerDestroyingTheWindowMidCallEndsTheCall) {
  // The owner answers the first message of the call by destroying the window.
  bool destroyed = false;
  g_onMessage = [&](HWND h, UINT m) {
    if (h == top_ && m == WM_WINDOWPOSCHANGING && InSendMessage() && !destroyed) {
      destroyed = true;
      EXPECT_TRUE(DestroyWindow(top_));
    }
  };
  BOOL ok = TRUE;
  DWORD err = 0;
  FromAnotherThread([&] {
    ok = SetWindowPos(top_, nullptr, 0, 0, 300, 300, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    err = GetLastError();
  });
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(ok);
  EXPECT_EQ(err, (DWORD)ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(IsWindow(top_));
  EXPECT_FALSE(IsWindow(child_));
}

TEST_F(CrossThreadWindowTest, DestroyingIsTheOwnersAlone) {
  BOOL ok = TRUE;
  DWORD err = 0;
  FromAnotherThread([&] {
    ok = DestroyWindow(child_);
    err = GetLastError();
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(err, (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_TRUE(IsWindow(child_));
  // What another thread may do instead: ask the owner, which destroys it on its own thread.
  FromAnotherThread([&] { SendMessageA(top_, WM_CLOSE, 0, 0); });
  EXPECT_FALSE(IsWindow(top_));
  EXPECT_FALSE(IsWindow(child_));
}

}  // namespace
