// DestroyWindow on a child while its parent is being destroyed.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Event = std::pair<HWND, UINT>;

// Both globals are shared between the window procedure and the running test: one is the log in
// order of arrival, the other an optional hook through which a test calls DestroyWindow in the
// middle of a message.
std::vector<Event> g_events;
std::function<void(HWND, UINT)> g_onMessage;

// The message is logged before the hook runs. Whatever the hook destroys is therefore logged after
// the message that triggered it, and the expected sequences rely on that.
LRESULT CALLBACK DestroyLogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DESTROY || m == WM_NCDESTROY) {
    g_events.push_back({h, m});
    if (g_onMessage) g_onMessage(h, m);
  }
  return DefWindowProcA(h, m, w, l);
}

const char kClass[] = "ZephDestroyChildTest";

// Builds a small tree for each test: top has the children a and b, and b has the child b1. a is
// created first, so destruction reaches it before b.
class DestroyChildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    g_onMessage = nullptr;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DestroyLogProc;
    wc.lpszClassName = kClass;
    ASSERT_NE(RegisterClassA(&wc), 0);
    top = Make(WS_POPUP, nullptr);
    a = Make(WS_CHILD, top);
    b = Make(WS_CHILD, top);
    b1 = Make(WS_CHILD, b);
    ASSERT_TRUE(top && a && b && b1);
  }
  void TearDown() override {
    // The hooks capture locals of the test by reference, and those are gone by now. The hook has
    // to be removed before a window left over from a failed test is destroyed.
    g_onMessage = nullptr;
    if (IsWindow(top)) DestroyWindow(top);
    UnregisterClassA(kClass, nullptr);
  }
  static HWND Make(DWORD style, HWND parent) {
    return CreateWindowExA(0, kClass, "", style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
  }
  static int Count(HWND h, UINT m) { return (int)std::count(g_events.begin(), g_events.end(), Event{h, m}); }
  void ExpectEachOnce() {
    for (HWND h : {top, a, b, b1}) {
      EXPECT_FALSE(IsWindow(h));
      EXPECT_EQ(Count(h, WM_DESTROY), 1);
      EXPECT_EQ(Count(h, WM_NCDESTROY), 1);
    }
  }
  HWND top = nullptr, a = nullptr, b = nullptr, b1 = nullptr;
};

TEST_F(DestroyChildTest, ChildDestroyedFromTheParentsDestroyGoesAtOnce) {
  std::vector<Event> duringCall;
  bool goneOnReturn = false;
  g_onMessage = [&](HWND h, UINT m) {
    if (h != top || m != WM_DESTROY) return;
    // top's own WM_DESTROY is already in the log, so the slice taken from here holds just what the
    // nested call produced.
    size_t before = g_events.size();
    EXPECT_TRUE(DestroyWindow(b));
    goneOnReturn = !IsWindow(b) && !IsWindow(b1);
    duringCall.assign(g_events.begin() + before, g_events.end());
  };
  ASSERT_TRUE(DestroyWindow(top));
  // The child and its own child hear both messages before the call returns; the parent's
  // destruction then skips them.
  EXPECT_TRUE(goneOnReturn);
  // WM_DESTROY travels from parent to child and WM_NCDESTROY from child to parent, so b's two
  // messages enclose those of b1.
  EXPECT_EQ(duringCall, (std::vector<Event>{{b, WM_DESTROY}, {b1, WM_DESTROY}, {b1, WM_NCDESTROY}, {b, WM_NCDESTROY}}));
  EXPECT_EQ(g_events, (std::vector<Event>{{top, WM_DESTROY},
                                          {b, WM_DESTROY},
                                          {b1, WM_DESTROY},
                                          {b1, WM_NCDESTROY},
                                          {b, WM_NCDESTROY},
                                          {a, WM_DESTROY},
                                          {a, WM_NCDESTROY},
                                          {top, WM_NCDESTROY}}));
  ExpectEachOnce();
}

TEST_F(DestroyChildTest, SiblingNotYetReachedGoesAtOnce) {
  // a is reached first and destroys its sibling b from its own WM_DESTROY. All four messages of b
  // and b1 therefore arrive between a's two, and the outer pass must not send them again.
  g_onMessage = [&](HWND h, UINT m) {
    if (h == a && m == WM_DESTROY) {
      EXPECT_TRUE(DestroyWindow(b));
      EXPECT_FALSE(IsWindow(b));
    }
  };
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_EQ(g_events, (std::vector<Event>{{top, WM_DESTROY},
                                          {a, WM_DESTROY},
                                          {b, WM_DESTROY},
                                          {b1, WM_DESTROY},
                                          {b1, WM_NCDESTROY},
                                          {b, WM_NCDESTROY},
                                          {a, WM_NCDESTROY},
                                          {top, WM_NCDESTROY}}));
  ExpectEachOnce();
}

TEST_F(DestroyChildTest, WindowThatHeardWmDestroyCompletesWithItsParent) {
  // Itself from its own WM_DESTROY, the parent from a child's, and a sibling that already
  // heard WM_DESTROY: each call succeeds and the one destruction under way finishes them.
  g_onMessage = [&](HWND h, UINT m) {
    if (m != WM_DESTROY) return;
    if (h == top || h == a) {
      EXPECT_TRUE(DestroyWindow(top));
    }
    if (h == b) {
      EXPECT_TRUE(DestroyWindow(a));
      // a has heard WM_DESTROY but not yet WM_NCDESTROY, so its handle is still valid. The nested
      // call reports success without finishing the window on the spot, and the pass already
      // running completes it.
      EXPECT_TRUE(IsWindow(a));
    }
  };
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_EQ(g_events.back(), (Event{top, WM_NCDESTROY}));
  ExpectEachOnce();
}

}  // namespace
