// Message-only windows: under HWND_MESSAGE, never shown or listed, still
// answering messages and timers.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The tests create windows of one class under HWND_MESSAGE and check what the window calls make of
// them: searches, visibility, messages, timers and moves to and from the desktop. The fixture
// registers the class for each test, Make records every window it creates, and TearDown destroys
// the survivors before it unregisters the class.
const char kClass[] = "ZephMessageOnly";

LRESULT CALLBACK EchoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Doubling gives an answer DefWindowProcA would not: 21 comes back as 42, so a reply proves that
  // this procedure ran.
  if (msg == WM_USER) return LRESULT(wParam * 2);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

BOOL CALLBACK Collect(HWND h, LPARAM p) {
  reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
  return TRUE;
}

bool Listed(HWND h) {
  std::vector<HWND> all;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&all));
  for (HWND w : all)
    if (w == h) return true;
  return false;
}

class MessageOnlyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = EchoProc;
    wc.lpszClassName = kClass;
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
  void TearDown() override {
    // Windows go first, because a class can't be unregistered while one of its windows exists, and
    // the next SetUp needs the name free. Some tests destroy windows themselves, hence the
    // IsWindow check.
    for (HWND h : made_)
      if (IsWindow(h)) DestroyWindow(h);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    UnregisterClassA(kClass, nullptr);
  }
  HWND Make(HWND parent, DWORD style, const char* title = "") {
    HWND h = CreateWindowExA(0, kClass, title, style, 10, 10, 200, 100, parent, nullptr, nullptr, nullptr);
    EXPECT_TRUE(h);
    made_.push_back(h);
    return h;
  }
  std::vector<HWND> made_;
};

TEST_F(MessageOnlyTest, LivesUnderTheMessageRootAndIsNeitherListedNorShown) {
  HWND h = Make(HWND_MESSAGE, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "hidden one");
  ASSERT_TRUE(h);
  // The parent is a real window with its own handle, unlike the HWND_MESSAGE constant. GA_ROOT
  // still stops at h, as it would for a top-level window.
  HWND root = GetAncestor(h, GA_PARENT);
  ASSERT_TRUE(root);
  EXPECT_NE(root, GetDesktopWindow());
  EXPECT_NE(root, HWND_MESSAGE);
  EXPECT_TRUE(IsWindow(root));
  EXPECT_EQ(GetAncestor(h, GA_ROOT), h);
  EXPECT_EQ(GetParent(h), nullptr);
  EXPECT_FALSE(DestroyWindow(root));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));

  EXPECT_FALSE(Listed(h));
  EXPECT_EQ(FindWindowA(kClass, nullptr), nullptr);
  EXPECT_EQ(FindWindowA(nullptr, "hidden one"), nullptr);
  EXPECT_EQ(FindWindowExA(HWND_MESSAGE, nullptr, kClass, nullptr), h);
  EXPECT_EQ(FindWindowExA(HWND_MESSAGE, nullptr, nullptr, "hidden one"), h);
  // The search starts after h, the only window of this class there, so it finds nothing.
  EXPECT_EQ(FindWindowExA(HWND_MESSAGE, h, kClass, nullptr), nullptr);

  // WS_VISIBLE is dropped, and showing it later shows nothing: no paint, no hit.
  EXPECT_FALSE(GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE);
  ShowWindow(h, SW_SHOWNA);
  EXPECT_FALSE(IsWindowVisible(h));
  InvalidateRect(h, nullptr, TRUE);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, h, WM_PAINT, WM_PAINT, PM_REMOVE));
  // The point lies inside the window's rectangle, which runs from (10, 10) to (210, 110), so only
  // its being message-only keeps it from being hit.
  EXPECT_NE(WindowFromPoint(POINT{50, 50}), h);
  EXPECT_FALSE(SetFocus(h));
  EXPECT_NE(GetFocus(), h);
}

TEST_F(MessageOnlyTest, AnswersSentAndPostedMessagesAndTimers) {
  HWND h = Make(HWND_MESSAGE, 0);
  ASSERT_TRUE(h);
  EXPECT_EQ(SendMessageA(h, WM_USER, 21, 0), 42);
  std::atomic<LRESULT> across{0};
  // A send from another thread blocks until this thread looks at its queue, so the loop below has
  // to keep peeking; joining first would deadlock. The loop ends on a non-zero answer, here 5 * 2
  // = 10.
  std::thread sender([&] { across = SendMessageA(h, WM_USER, 5, 0); });
  MSG m;
  while (across == 0) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  sender.join();
  EXPECT_EQ(across, 10);

  ASSERT_TRUE(PostMessageA(h, WM_USER + 1, 7, 0));
  ASSERT_TRUE(PeekMessageA(&m, h, WM_USER + 1, WM_USER + 1, PM_REMOVE));
  EXPECT_EQ(m.wParam, 7u);

  ASSERT_EQ(SetTimer(h, 3, 10, nullptr), 3u);
  bool ticked = false;
  // Gives the 10 ms timer up to 200 waits of 20 ms, about four seconds, before the test fails.
  for (int i = 0; i < 200 && !ticked; ++i) {
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_TIMER) == WAIT_OBJECT_0 &&
        PeekMessageA(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE))
      ticked = m.wParam == 3;
  }
  EXPECT_TRUE(ticked);
  KillTimer(h, 3);
}

TEST_F(MessageOnlyTest, SetParentMovesAWindowInAndOut) {
  HWND top = Make(nullptr, WS_POPUP | WS_VISIBLE, "moving");
  ASSERT_TRUE(top);
  ASSERT_TRUE(Listed(top));
  HWND old = SetParent(top, HWND_MESSAGE);
  EXPECT_EQ(old, GetDesktopWindow());
  EXPECT_FALSE(Listed(top));
  EXPECT_FALSE(IsWindowVisible(top));
  EXPECT_EQ(FindWindowExA(HWND_MESSAGE, nullptr, nullptr, "moving"), top);
  // Kept because SetParent returns the previous parent, which must be this same root when the
  // window moves back.
  HWND root = GetAncestor(top, GA_PARENT);
  EXPECT_NE(root, GetDesktopWindow());

  // A message-only child goes with its parent; back under the desktop, both are ordinary again.
  HWND child = Make(top, WS_CHILD | WS_VISIBLE);
  EXPECT_EQ(GetAncestor(child, GA_ROOT), top);
  EXPECT_EQ(GetAncestor(child, GA_ROOTOWNER), top);
  EXPECT_EQ(SetParent(top, nullptr), root);
  EXPECT_TRUE(Listed(top));
  EXPECT_EQ(FindWindowA(nullptr, "moving"), top);
  EXPECT_EQ(FindWindowExA(HWND_MESSAGE, nullptr, nullptr, "moving"), nullptr);
  EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());

  // Destroyed while message-only: gone from the root's list too.
  SetParent(top, HWND_MESSAGE);
  EXPECT_TRUE(DestroyWindow(top));
  // The child goes with its parent, so the class search below finds neither window.
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(FindWindowExA(HWND_MESSAGE, nullptr, kClass, nullptr), nullptr);
}

}  // namespace
