// Window classes, creation and destruction, subclassing, texts, longs, properties, DefWindowProc.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Takes windows through creation, destruction, subclassing and state changes, and compares the
// messages their procedure receives. RecordProc logs the messages that Interesting picks, then
// offers each message to g_handler, and calls DefWindowProcA when the handler gives no answer. A
// test can thus step into one stage of creation or destruction by installing a lambda. The fixture
// clears the log and the handler before each test and records the windows made. Afterwards it
// drops the handler before destroying what is left, because the lambdas refer to locals of a test
// body that has ended.
struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages that matter for creation, destruction and placement order.
bool Interesting(UINT m) {
  // Tests compare whole message lists, so adding a message here changes what they expect. Messages
  // not listed still reach g_handler.
  switch (m) {
    case WM_GETMINMAXINFO: case WM_NCCREATE: case WM_NCCALCSIZE: case WM_CREATE: case WM_SIZE:
    case WM_MOVE: case WM_SHOWWINDOW: case WM_WINDOWPOSCHANGING: case WM_WINDOWPOSCHANGED:
    case WM_PARENTNOTIFY: case WM_DESTROY: case WM_NCDESTROY: case WM_STYLECHANGING: case WM_STYLECHANGED:
    case WM_ENABLE: case WM_CLOSE:
      return true;
  }
  return false;
}

std::vector<Logged> g_log;
// Answers a message instead of DefWindowProc when it returns a value.
std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> g_handler;

// Logs before the handler runs, so a message whose handler destroys the window is still recorded,
// ahead of the messages the destruction sends.
LRESULT CALLBACK RecordProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (Interesting(m)) g_log.push_back({h, m, w, l});
  if (g_handler)
    if (auto r = g_handler(h, m, w, l)) return *r;
  return DefWindowProcA(h, m, w, l);
}

const char kClass[] = "ZephWndTest";

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_handler = nullptr;
    Register();
    ASSERT_NE(atom_, 0);
  }
  void Register() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordProc;
    wc.lpszClassName = kClass;
    // Room for two pointer-sized values per window and, below, one per class;
    // ClassAndWindowExtraBytes relies on these sizes.
    wc.cbWndExtra = 16;
    wc.cbClsExtra = 8;
    atom_ = RegisterClassA(&wc);
  }
  // UnregisterClass refuses while a window of the class is left in the table.
  bool NoWindowOfTheClassLeft() {
    // On success the class is registered again, so the rest of the test and TearDown still find
    // it. On failure it was never removed.
    if (!UnregisterClassA(kClass, nullptr)) return false;
    Register();
    return atom_ != 0;
  }
  void TearDown() override {
    g_handler = nullptr;
    // Some of these went earlier, destroyed by the test or along with a parent, hence the check
    // before destroying.
    for (HWND h : made_)
      if (IsWindow(h)) DestroyWindow(h);
    UnregisterClassA(kClass, nullptr);
  }
  HWND Make(DWORD style, HWND parent = nullptr, const char* title = "", DWORD ex = 0, int x = 10, int y = 20,
            int cx = 200, int cy = 100, HMENU id = nullptr) {
    HWND h = CreateWindowExA(ex, kClass, title, style, x, y, cx, cy, parent, id, nullptr, nullptr);
    // Failed creations are not recorded; tests reach those windows through FirstWindowIn.
    if (h) made_.push_back(h);
    return h;
  }
  // The interesting messages of one window, in order.
  static std::vector<UINT> Of(HWND h) {
    std::vector<UINT> out;
    for (const Logged& l : g_log)
      if (l.hwnd == h) out.push_back(l.msg);
    return out;
  }
  ATOM atom_ = 0;
  std::vector<HWND> made_;
};

// A WM_GETTEXT answer of a window that keeps its own text.
LRESULT CopyMine(char* buf, WPARAM cap) {
  // "mine" needs five bytes with its terminator; a smaller buffer is left untouched and 0
  // returned.
  if (cap < 5) return 0;
  std::strcpy(buf, "mine");
  return 4;
}

// Finds a window whose creation returned null. It works if the log was cleared just before the
// attempt, as the new window hears a message before its parent is notified.
HWND FirstWindowIn(const std::vector<Logged>& log) { return log.empty() ? nullptr : log.front().hwnd; }

TEST_F(WindowTest, CreationSendsMessagesInWindowsOrder) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, "Top");
  ASSERT_TRUE(top);
  // Shown active: activation brings it to the top (a second WM_WINDOWPOSCHANGING) before
  // WM_WINDOWPOSCHANGED.
  EXPECT_EQ(Of(top), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                        WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGING,
                                        WM_WINDOWPOSCHANGED}));
  EXPECT_TRUE(IsWindowVisible(top));
  DWORD pid = 0;
  EXPECT_EQ(GetWindowThreadProcessId(top, &pid), GetCurrentThreadId());
  EXPECT_EQ(pid, GetCurrentProcessId());

  // A hidden child: no min/max query, no showing; its parent hears of it.
  g_log.clear();
  // For a child the menu argument carries its id; 77 comes back in the high word of the
  // WM_PARENTNOTIFY parameter, above the event WM_CREATE.
  HWND child = Make(WS_CHILD, top, "", 0, 1, 2, 30, 40, reinterpret_cast<HMENU>(77));
  ASSERT_TRUE(child);
  EXPECT_EQ(Of(child), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  ASSERT_EQ(Of(top), std::vector<UINT>{WM_PARENTNOTIFY});
  // Reading the last entry also requires the notification to follow the messages of the child
  // itself.
  const Logged& note = g_log.back();
  EXPECT_EQ(LOWORD(note.wParam), WM_CREATE);
  EXPECT_EQ(HIWORD(note.wParam), 77);
  EXPECT_EQ(reinterpret_cast<HWND>(note.lParam), child);
  EXPECT_FALSE(IsWindowVisible(child));

  g_log.clear();
  // WS_EX_NOPARENTNOTIFY is the difference from the child above, and the parent's log must stay
  // empty.
  HWND quiet = Make(WS_CHILD, top, "", WS_EX_NOPARENTNOTIFY);
  ASSERT_TRUE(quiet);
  EXPECT_TRUE(Of(top).empty());
}

TEST_F(WindowTest, CreateStructAndSizeMessagesCarryTheRequest) {
  int seenCx = 0;
  LPCSTR seenName = nullptr;
  g_handler = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_CREATE) {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(l);
      seenCx = cs->cx;
      seenName = cs->lpszName;
    }
    return std::nullopt;
  };
  // The window is 120 by 80 at (5,6). One pixel of border on each side leaves a client area of 118
  // by 78 with its origin at (6,7).
  HWND h = Make(WS_POPUP | WS_BORDER, nullptr, "Name", 0, 5, 6, 120, 80);
  ASSERT_TRUE(h);
  EXPECT_EQ(seenCx, 120);
  EXPECT_STREQ(seenName, "Name");
  for (const Logged& l : g_log) {
    if (l.hwnd != h) continue;
    if (l.msg == WM_SIZE) {
      EXPECT_EQ(l.lParam, MAKELPARAM(118, 78));  // the client area inside a 1-pixel border
    }
    if (l.msg == WM_MOVE) {
      EXPECT_EQ(l.lParam, MAKELPARAM(6, 7));  // the client origin on the screen
    }
  }
}

struct FailCase {
  const char* name;
  UINT failAt;
  LRESULT answer;
  std::vector<UINT> expected;
};

// A refusal at WM_NCCREATE comes before the window counts as created, so it hears WM_NCDESTROY
// without WM_DESTROY. A refusal at WM_CREATE is followed by both.
TEST_F(WindowTest, CreationFailsWhenNcCreateOrCreateRefuses) {
  const FailCase cases[] = {
      {"NCCREATE FALSE", WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
      {"CREATE -1", WM_CREATE, -1, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND parent = Make(WS_POPUP);
    ASSERT_TRUE(parent);
    // The parent's own creation messages must go, or FirstWindowIn would return the parent.
    g_log.clear();
    g_handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == c.failAt) return c.answer;
      return std::nullopt;
    };
    EXPECT_EQ(Make(WS_CHILD | WS_VISIBLE, parent), nullptr);
    HWND dead = FirstWindowIn(g_log);
    ASSERT_TRUE(dead);
    EXPECT_EQ(Of(dead), c.expected);
    EXPECT_FALSE(IsWindow(dead));
    // The next round creates its parent first, and a handler still in place would refuse that
    // window too.
    g_handler = nullptr;
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
    SetLastError(0);
    // The handle is already dead, so a second destruction must fail with an error instead of
    // sending messages again.
    EXPECT_FALSE(DestroyWindow(dead));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
  }
}

// Whichever stage creation fails at, and whoever ends it, the window goes once and leaves nothing.
TEST_F(WindowTest, FailedCreationLeavesNoWindow) {
  struct Case {
    const char* name;
    UINT at;
    bool destroyParent;  // else the handler refuses with `answer`
    LRESULT answer;
  };
  const Case cases[] = {
      {"NCCREATE refuses", WM_NCCREATE, false, FALSE},
      {"CREATE refuses", WM_CREATE, false, -1},
      {"parent destroyed in GETMINMAXINFO", WM_GETMINMAXINFO, true, 0},
      {"parent destroyed in NCCREATE", WM_NCCREATE, true, 0},
      {"parent destroyed in NCCALCSIZE", WM_NCCALCSIZE, true, 0},
      {"parent destroyed in CREATE", WM_CREATE, true, 0},
      {"parent destroyed in SIZE", WM_SIZE, true, 0},
      {"parent destroyed in PARENTNOTIFY", WM_PARENTNOTIFY, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND parent = Make(WS_POPUP);
    ASSERT_TRUE(parent);
    HWND child = nullptr;
    bool done = false;
    g_log.clear();
    g_handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Acts once: destroying the parent sends more messages through this same handler.
      if (m != c.at || done) return std::nullopt;
      // WM_PARENTNOTIFY arrives at the parent and the other stages at the child, so the window to
      // act on depends on the message.
      if (m == WM_PARENTNOTIFY ? h != parent : h == parent) return std::nullopt;
      done = true;
      if (!c.destroyParent) return c.answer;
      EXPECT_TRUE(DestroyWindow(parent));
      return std::nullopt;
    };
    // WS_THICKFRAME is there for the WM_GETMINMAXINFO case, since a plain child is not sent that
    // message.
    EXPECT_EQ(Make(WS_CHILD | WS_VISIBLE | WS_THICKFRAME, parent), nullptr);
    g_handler = nullptr;
    // Shows that the chosen stage was reached; without it, a creation that failed for some other
    // reason would pass.
    ASSERT_TRUE(done);
    child = FirstWindowIn(g_log);
    ASSERT_TRUE(child);
    EXPECT_FALSE(IsWindow(child));
    std::vector<UINT> got = Of(child);
    EXPECT_EQ(std::count(got.begin(), got.end(), (UINT)WM_NCDESTROY), 1);
    // After a refusal the parent is still alive. It has to go here, or the class could not be
    // unregistered at the end of the round.
    if (!c.destroyParent) {
      EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
      EXPECT_TRUE(DestroyWindow(parent));
    }
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_TRUE(NoWindowOfTheClassLeft());
  }
}

// The parent's thread destroys it while the child, on another thread, is inside WM_CREATE.
TEST_F(WindowTest, ParentDestroyedByItsThreadDuringCreation) {
  // Two threads meet through two events. The child's thread sets inCreate from within WM_CREATE
  // and stays there; the test's thread then destroys the parent and sets parentGone, which lets
  // WM_CREATE return.
  HWND parent = Make(WS_POPUP);
  ASSERT_TRUE(parent);
  HANDLE inCreate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE parentGone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HWND child = nullptr;
  // Starts as a non-null value, so the null expected below must come from CreateWindowExA.
  HWND made = reinterpret_cast<HWND>(1);
  g_handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_CREATE || h == parent) return std::nullopt;
    child = h;
    SetEvent(inCreate);
    // Answers the parent's thread (WM_DESTROY, WM_NCDESTROY) until it is done.
    while (MsgWaitForMultipleObjects(1, &parentGone, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
      MSG msg;
      // Called for its side effect: looking at the queue delivers messages sent from other
      // threads. DestroyWindow on the test's thread waits for the child to answer, so without this
      // the two threads would wait for each other.
      PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    // Accepts the creation, so a null result can only stem from the loss of the parent.
    return 0;
  };
  std::thread maker([&] {
    made = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
  });
  ASSERT_EQ(WaitForSingleObject(inCreate, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(DestroyWindow(parent));
  SetEvent(parentGone);
  maker.join();
  g_handler = nullptr;
  EXPECT_EQ(made, nullptr);
  EXPECT_FALSE(IsWindow(child));
  std::vector<UINT> got = Of(child);
  EXPECT_EQ(std::count(got.begin(), got.end(), (UINT)WM_NCDESTROY), 1);
  EXPECT_TRUE(NoWindowOfTheClassLeft());
  CloseHandle(inCreate);
  CloseHandle(parentGone);
}

TEST_F(WindowTest, HandlerDestroyingItsWindowFromCreateMakesCreationFail) {
  g_handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CREATE) {
      EXPECT_TRUE(DestroyWindow(h));
      // 0 is the answer that lets creation go on, so the failure comes from the window being gone
      // and not from a refusal.
      return 0;
    }
    return std::nullopt;
  };
  EXPECT_EQ(Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE), nullptr);
  HWND dead = FirstWindowIn(g_log);
  EXPECT_FALSE(IsWindow(dead));
  std::vector<UINT> got = Of(dead);
  EXPECT_EQ(std::count(got.begin(), got.end(), (UINT)WM_NCDESTROY), 1);
  // WM_SIZE would follow WM_CREATE; it must not be sent to a window that no longer exists.
  EXPECT_EQ(std::count(got.begin(), got.end(), (UINT)WM_SIZE), 0);
}

TEST_F(WindowTest, DestroyOrderWithChildrenAndOwnedWindows) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND a = Make(WS_CHILD | WS_VISIBLE, top);
  HWND a1 = Make(WS_CHILD, a);
  HWND b = Make(WS_CHILD, top);
  // A popup given a parent window is owned by it instead of being its child, so it is not part of
  // the child tree.
  HWND owned = Make(WS_POPUP | WS_VISIBLE, top);
  ASSERT_TRUE(top && a && a1 && b && owned);
  ASSERT_TRUE(SetPropA(top, "Tag", reinterpret_cast<HANDLE>(1)));
  // The property is still there while the window hears WM_NCDESTROY.
  HANDLE propAtNcDestroy = nullptr;
  g_handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_NCDESTROY && h == top) propAtNcDestroy = GetPropA(h, "Tag");
    return std::nullopt;
  };
  g_log.clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Logged& l : g_log)
    if (l.msg == WM_DESTROY || l.msg == WM_NCDESTROY) order.push_back({l.hwnd, l.msg});
  // The owned window is finished before the tree starts. WM_DESTROY then goes down the tree, each
  // parent before its children (top, a, a1, b), and WM_NCDESTROY comes back up, each child before
  // its parent (a1, a, b, top).
  std::vector<std::pair<HWND, UINT>> expected{
      {owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {top, WM_DESTROY}, {a, WM_DESTROY},    {a1, WM_DESTROY},
      {b, WM_DESTROY},     {a1, WM_NCDESTROY},    {a, WM_NCDESTROY}, {b, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  // Hidden first, and the visible child is not hidden on its own.
  ASSERT_FALSE(g_log.empty());
  std::vector<UINT> topMsgs = Of(top);
  ASSERT_GE(topMsgs.size(), 2u);
  EXPECT_EQ(topMsgs[0], (UINT)WM_WINDOWPOSCHANGING);
  EXPECT_EQ(propAtNcDestroy, reinterpret_cast<HANDLE>(1));
  for (HWND h : {top, a, a1, b, owned}) EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetPropA(top, "Tag"), nullptr);
}

// The nested calls reach windows whose destruction is already under way. They report success but
// must not start a second round, so the child hears each message once.
TEST_F(WindowTest, ReentrantDestroyFromHandlersIsSafe) {
  HWND top = Make(WS_POPUP);
  HWND child = Make(WS_CHILD, top);
  // The child destroys itself again and its parent while being destroyed.
  g_handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_DESTROY && h == child) {
      EXPECT_TRUE(DestroyWindow(child));
      EXPECT_TRUE(DestroyWindow(top));
    }
    return std::nullopt;
  };
  g_log.clear();
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(Of(child), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  std::vector<UINT> t = Of(top);
  EXPECT_EQ(std::count(t.begin(), t.end(), (UINT)WM_NCDESTROY), 1);
}

TEST_F(WindowTest, DestroyDropsPostedMessagesAndTimers) {
  HWND h = Make(WS_POPUP);
  ASSERT_TRUE(PostMessageA(h, WM_USER + 5, 0, 0));
  ASSERT_NE(SetTimer(h, 1, 10, nullptr), 0u);
  DestroyWindow(h);
  // Three periods of the timer, time enough for it to show up if it had survived its window.
  Sleep(30);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) EXPECT_NE(msg.hwnd, h) << msg.message;
  EXPECT_FALSE(KillTimer(h, 1));
}

TEST_F(WindowTest, DestroyFromAnotherThreadIsRefused) {
  HWND h = Make(WS_POPUP);
  BOOL ok = TRUE;
  DWORD err = 0;
  std::thread([&] {
    ok = DestroyWindow(h);
    // Read on the thread that made the call, because the last error is kept per thread.
    err = GetLastError();
  }).join();
  EXPECT_FALSE(ok);
  EXPECT_EQ(err, (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_TRUE(IsWindow(h));
}

// Subclass procedures: each logs its name and calls on down the chain.
std::vector<std::string> g_chain;
// Each keeps the procedure that its hook replaced. They are globals because a window procedure has
// no captured state to hold them in.
WNDPROC g_prev1 = nullptr, g_prev2 = nullptr;
LRESULT CALLBACK Sub1(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) g_chain.push_back("sub1");
  return CallWindowProcA(g_prev1, h, m, w, l);
}
LRESULT CALLBACK Sub2(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) g_chain.push_back("sub2");
  LRESULT r = CallWindowProcA(g_prev2, h, m, w, l);
  // Adds 1 to the inner answer, so the 42 expected below is the handler's 41 passed back through
  // the whole chain.
  return m == WM_USER ? r + 1 : r;
}

TEST_F(WindowTest, SubclassingChainsCallInOrder) {
  HWND h = Make(WS_POPUP);
  g_handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) {
      g_chain.push_back("class");
      return 41;
    }
    return std::nullopt;
  };
  g_chain.clear();
  // SetWindowLongPtrA returns the replaced procedure only once Sub1 is in place, so no message may
  // reach the window until g_prev1 is set.
  g_prev1 = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Sub1)));
  EXPECT_EQ(g_prev1, RecordProc);
  g_prev2 = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Sub2)));
  EXPECT_EQ(g_prev2, Sub1);
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 42);
  EXPECT_EQ(g_chain, (std::vector<std::string>{"sub2", "sub1", "class"}));
  // Unhooking the outer one restores the inner chain; the class keeps its own procedure.
  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_prev2));
  g_chain.clear();
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 41);
  EXPECT_EQ(g_chain, (std::vector<std::string>{"sub1", "class"}));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetClassLongPtrA(h, GCLP_WNDPROC)), RecordProc);
}

TEST_F(WindowTest, ClassRegistrationRules) {
  // Made-up module handles that serve as keys: a class that is not global is known by its name
  // together with its module.
  HINSTANCE modA = reinterpret_cast<HINSTANCE>(0x1000), modB = reinterpret_cast<HINSTANCE>(0x2000);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = modA;
  wc.lpszClassName = "ZephLocal";
  ATOM local = RegisterClassA(&wc);
  ASSERT_NE(local, 0);
  SetLastError(0);
  wc.lpszClassName = "zephLOCAL";  // names compare case-insensitively
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLASS_ALREADY_EXISTS);
  wc.hInstance = modB;  // another module may have its own class of that name
  // The atom stands for the name alone, so both modules get the same one even though the spelling
  // differs in case.
  EXPECT_EQ(RegisterClassA(&wc), local);

  wc.style = CS_GLOBALCLASS;
  wc.hInstance = modA;
  wc.lpszClassName = "ZephGlobal";
  ASSERT_NE(RegisterClassA(&wc), 0);
  wc.style = 0;
  wc.hInstance = modB;  // a global class name is taken for every module
  SetLastError(0);
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLASS_ALREADY_EXISTS);
  WNDCLASSA info{};
  EXPECT_TRUE(GetClassInfoA(modB, "ZEPHGLOBAL", &info));
  EXPECT_FALSE(GetClassInfoA(reinterpret_cast<HINSTANCE>(0x3000), "ZephLocal", &info));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLASS_DOES_NOT_EXIST);

  // Windows by atom; a class with windows cannot go.
  HWND h = CreateWindowExA(0, MAKEINTATOM(local), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, modA, nullptr);
  ASSERT_TRUE(h);
  char name[32];
  // The length leaves out the terminator, and the name comes back as the owning module spelled it.
  EXPECT_EQ(GetClassNameA(h, name, sizeof name), 9);
  EXPECT_STREQ(name, "ZephLocal");
  EXPECT_FALSE(UnregisterClassA("ZephLocal", modA));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClassA("ZephLocal", modA));
  // The first module's class is gone by now, while the second module's class of the same name is
  // untouched and is removed below.
  EXPECT_FALSE(UnregisterClassA("ZephLocal", modA));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLASS_DOES_NOT_EXIST);
  EXPECT_TRUE(UnregisterClassA("ZephLocal", modB));
  EXPECT_TRUE(UnregisterClassA("ZephGlobal", nullptr));

  SetLastError(0);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_CANNOT_FIND_WND_CLASS);
  // A child style without a parent is refused, with an error of its own.
  EXPECT_EQ(Make(WS_CHILD, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_TLW_WITH_WSCHILD);
}

TEST_F(WindowTest, ClassAndWindowExtraBytes) {
  HWND h = Make(WS_POPUP);
  HWND g = Make(WS_POPUP);
  EXPECT_EQ(GetClassLongPtrA(h, GCL_CBWNDEXTRA), 16u);
  EXPECT_EQ(GetClassLongPtrA(h, GCL_CBCLSEXTRA), 8u);
  // Class bytes are shared by the class's windows; window bytes are each window's own.
  SetClassLongPtrA(h, 0, 0x1234);
  EXPECT_EQ(GetClassLongPtrA(g, 0), 0x1234u);
  // Offset 8 is the second pointer-sized slot of the 16 bytes. The call returns the old value, and
  // 0 shows that the bytes start cleared.
  EXPECT_EQ(SetWindowLongPtrA(h, 8, 99), 0);
  EXPECT_EQ(GetWindowLongPtrA(h, 8), 99);
  EXPECT_EQ(GetWindowLongPtrA(g, 8), 0);
  // Offset 12 with four bytes just fits, and it overwrites the upper half of the slot written
  // above.
  EXPECT_EQ(SetWindowLongA(h, 12, -5), 0);
  EXPECT_EQ(GetWindowLongA(h, 12), -5);
  // -5 is 0xFFFFFFFB, and the word at its start holds the low half, 0xFFFB.
  EXPECT_EQ(GetWindowWord(h, 12), 0xFFFB);
  // Past the end, or a slot that runs over it.
  for (int bad : {16, 9, -100}) {
    // Offset 16 starts at the end, a pointer at 9 would run to byte 17 of 16, and -100 is not one
    // of the named slots. 0 is also a valid stored value, so only the last error tells a failure
    // apart.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrA(h, bad), 0) << bad;
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_INDEX) << bad;
  }
  SetLastError(0);
  // A pointer at offset 4 would end at byte 12, while the class has 8.
  EXPECT_EQ(GetClassLongPtrA(h, 4), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_INDEX);
  EXPECT_EQ(GetClassLongPtrA(h, GCW_ATOM), atom_);
  SetClassLongPtrA(h, GCLP_HBRBACKGROUND, 7);
  EXPECT_EQ(GetClassLongPtrA(g, GCLP_HBRBACKGROUND), 7u);
}

TEST_F(WindowTest, StyleChangesGoThroughStyleMessages) {
  HWND h = Make(WS_POPUP | WS_BORDER);
  g_handler = [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    // Changes the proposed style in place and still lets default handling run. The style stored is
    // the one found in the structure after this message, which is why WS_TABSTOP appears below.
    if (m == WM_STYLECHANGING && w == (WPARAM)GWL_STYLE) reinterpret_cast<STYLESTRUCT*>(l)->styleNew |= WS_TABSTOP;
    return std::nullopt;
  };
  g_log.clear();
  LONG old = SetWindowLongA(h, GWL_STYLE, WS_POPUP | WS_DLGFRAME);
  EXPECT_EQ((DWORD)old, (DWORD)(WS_POPUP | WS_BORDER));
  EXPECT_EQ((DWORD)GetWindowLongA(h, GWL_STYLE), (DWORD)(WS_POPUP | WS_DLGFRAME | WS_TABSTOP));
  ASSERT_EQ(Of(h), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));

  // A pointer does not fit the 32-bit calls: they refuse those slots, as 64-bit Windows does.
  for (int slot : {GWLP_WNDPROC, GWLP_HINSTANCE, GWLP_HWNDPARENT}) {
    SetLastError(0);
    EXPECT_EQ(GetWindowLongA(h, slot), 0) << slot;
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_INDEX) << slot;
  }
  // The refused write must leave the slot alone; storing this 1 would make the next message call
  // an invalid address.
  EXPECT_EQ(SetWindowLongA(h, GWLP_WNDPROC, 1), 0);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)), RecordProc);
  EXPECT_EQ(GetClassLongA(h, GCLP_WNDPROC), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_INDEX);

  SetWindowLongPtrA(h, GWLP_USERDATA, 0x55);
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0x55);
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrA(h, -99), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_INDEX);
  EXPECT_FALSE(IsWindowUnicode(h));
}

TEST_F(WindowTest, WindowTextTruncatesWithoutSplittingBig5) {
  const char title[] = "許功蓋";  // six bytes; each trail byte is 0x5C
  HWND h = Make(WS_POPUP, nullptr, title);
  EXPECT_EQ(GetWindowTextLengthA(h), 6);
  struct Case {
    int buf;
    // One byte goes to the terminator and a character is dropped whole if it does not fit. A
    // buffer of 6 has room for 5 bytes, which would split the third character, so two characters
    // (4 bytes) are returned; a buffer of 2 has room for one byte and returns none.
    const char* expected;
  } cases[] = {{7, "許功蓋"}, {6, "許功"}, {5, "許功"}, {4, "許"}, {2, ""}, {1, ""}};
  for (const Case& c : cases) {
    char out[16];
    // Filled beforehand, so a missing terminator would show up as trailing letters.
    std::memset(out, 'x', sizeof out);
    int n = GetWindowTextA(h, out, c.buf);
    EXPECT_STREQ(out, c.expected) << c.buf;
    EXPECT_EQ(n, (int)std::strlen(c.expected)) << c.buf;
  }
  ASSERT_TRUE(SetWindowTextA(h, "ab許"));
  // Three bytes hold "ab" and the terminator; the two-byte character after them is left out.
  char out[3];
  EXPECT_EQ(GetWindowTextA(h, out, sizeof out), 2);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(FindWindowA(kClass, "AB許"), h);  // titles compare without case too

  // The calls go through the messages, so a window may answer for itself.
  g_handler = [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_GETTEXT) return CopyMine(reinterpret_cast<char*>(l), w);
    if (m == WM_GETTEXTLENGTH) return 4;
    return std::nullopt;
  };
  char buf[16];
  EXPECT_EQ(GetWindowTextA(h, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "mine");
  EXPECT_EQ(GetWindowTextLengthA(h), 4);
  // No window has this handle, yet the buffer that held "mine" must still be emptied.
  EXPECT_EQ(GetWindowTextA(reinterpret_cast<HWND>(0x4242), buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(WindowTest, PropertiesByNameAndAtom) {
  HWND h = Make(WS_POPUP);
  EXPECT_TRUE(SetPropA(h, "Owner", reinterpret_cast<HANDLE>(1)));
  // A property set by atom is kept apart from those set by name, so the two do not replace each
  // other.
  EXPECT_TRUE(SetPropA(h, MAKEINTATOM(0x4001), reinterpret_cast<HANDLE>(2)));
  EXPECT_EQ(GetPropA(h, "OWNER"), reinterpret_cast<HANDLE>(1));
  EXPECT_TRUE(SetPropA(h, "owner", reinterpret_cast<HANDLE>(3)));  // same property
  EXPECT_EQ(GetPropA(h, "Owner"), reinterpret_cast<HANDLE>(3));
  EXPECT_EQ(GetPropA(h, MAKEINTATOM(0x4001)), reinterpret_cast<HANDLE>(2));
  EXPECT_EQ(GetPropA(h, "Missing"), nullptr);

  // Static because the callback is passed as a plain function pointer, so the lambda cannot
  // capture a local.
  static std::vector<std::pair<std::string, HANDLE>> seen;
  seen.clear();
  EXPECT_TRUE(EnumPropsA(h, [](HWND, LPCSTR name, HANDLE data) -> BOOL {
    // An atom arrives in the pointer argument itself and must not be read as a string, so it is
    // turned into "#" and its number.
    seen.push_back({IS_INTRESOURCE(name) ? "#" + std::to_string((ULONG_PTR)name) : name, data});
    return TRUE;
  }));
  // Three properties were set above, but two of the names differ only in case and share one entry.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(RemovePropA(h, "OWNER"), reinterpret_cast<HANDLE>(3));
  EXPECT_EQ(GetPropA(h, "Owner"), nullptr);
  EXPECT_EQ(RemovePropA(h, "Owner"), nullptr);
  EXPECT_FALSE(SetPropA(reinterpret_cast<HWND>(0x4242), "x", nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowTest, DefWindowProcCloseAndSysCommandDestroy) {
  HWND a = Make(WS_POPUP);
  SendMessageA(a, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(a));
  HWND b = Make(WS_OVERLAPPEDWINDOW);
  g_log.clear();
  // Closing from the system menu goes through WM_CLOSE, so a window that handles that message can
  // still decline.
  SendMessageA(b, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(b));
  std::vector<UINT> got = Of(b);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front(), (UINT)WM_CLOSE);
  HWND c = Make(WS_POPUP);
  EXPECT_TRUE(SendMessageA(c, WM_QUERYENDSESSION, 0, 0));
  EXPECT_EQ(SendMessageA(c, WM_GETFONT, 0, 0), 0);
}

TEST_F(WindowTest, DefWindowProcHitTestsByRectangles) {
  // 200x100 at (100,100): thick frame 4, caption 23 under it, client below.
  HWND h = Make(WS_OVERLAPPEDWINDOW, nullptr, "", 0, 100, 100, 200, 100);
  // The window covers x 100 to 299 and y 100 to 199. The frame takes the outer 4 pixels and the
  // caption y 104 to 126, so (150,110) is caption and (150,150) client, while x 300 is already
  // outside.
  struct Case {
    int x, y;
    LRESULT ht;
  } cases[] = {{150, 150, HTCLIENT}, {150, 110, HTCAPTION}, {101, 150, HTLEFT},     {298, 150, HTRIGHT},
               {150, 101, HTTOP},    {150, 198, HTBOTTOM},  {100, 100, HTTOPLEFT}, {299, 199, HTBOTTOMRIGHT},
               {99, 150, HTNOWHERE}, {300, 150, HTNOWHERE}};
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.ht) << c.x << "," << c.y;
  HWND bordered = Make(WS_POPUP | WS_BORDER | WS_VSCROLL, nullptr, "", 0, 0, 0, 50, 50);
  EXPECT_EQ(SendMessageA(bordered, WM_NCHITTEST, 0, MAKELPARAM(0, 20)), HTBORDER);
  // The scroll bar lies along the right side, inside the border, so x 40 of 50 falls on it.
  EXPECT_EQ(SendMessageA(bordered, WM_NCHITTEST, 0, MAKELPARAM(40, 20)), HTVSCROLL);
}

// The child has no answer of its own, so the default handling asks the parent first and must
// return the parent's answer.
TEST_F(WindowTest, ChildAsksParentForCursorAndActivation) {
  HWND top = Make(WS_POPUP);
  HWND child = Make(WS_CHILD, top);
  g_handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h == top && m == WM_SETCURSOR) return TRUE;
    if (h == top && m == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return std::nullopt;
  };
  EXPECT_EQ(SendMessageA(child, WM_SETCURSOR, (WPARAM)child, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
  EXPECT_EQ(SendMessageA(child, WM_MOUSEACTIVATE, (WPARAM)top, 0), MA_NOACTIVATE);
  g_handler = nullptr;
  // With no answer from the test's handler, the default for a click is to activate.
  EXPECT_EQ(SendMessageA(child, WM_MOUSEACTIVATE, (WPARAM)top, 0), MA_ACTIVATE);
}

TEST_F(WindowTest, ShowEnableAndMaximizeState) {
  HWND top = Make(WS_OVERLAPPEDWINDOW, nullptr, "", 0, 50, 60, 300, 200);
  HWND child = Make(WS_CHILD | WS_VISIBLE, top);
  EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
  g_log.clear();
  // ShowWindow returns whether the window was visible before the call, not whether it worked:
  // false on the first show and true on the second.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_EQ(Of(top).front(), (UINT)WM_SHOWWINDOW);
  EXPECT_TRUE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));

  // EnableWindow returns whether the window was disabled before the call, so disabling an enabled
  // window gives false.
  EXPECT_FALSE(EnableWindow(top, FALSE));
  EXPECT_FALSE(IsWindowEnabled(top));
  EXPECT_TRUE(EnableWindow(top, FALSE));  // already disabled: no second WM_ENABLE
  EXPECT_TRUE(EnableWindow(top, TRUE));
  std::vector<UINT> got = Of(top);
  EXPECT_EQ(std::count(got.begin(), got.end(), (UINT)WM_ENABLE), 2);

  g_log.clear();
  ShowWindow(top, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(top));
  // 99 is no size type, so the check fails if no WM_SIZE arrives. The loop keeps the last one, the
  // state the window ends in.
  WPARAM lastSize = 99;
  for (const Logged& l : g_log)
    if (l.hwnd == top && l.msg == WM_SIZE) lastSize = l.wParam;
  EXPECT_EQ(lastSize, (WPARAM)SIZE_MAXIMIZED);
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, -4);  // the frame hangs off the screen
  // The screen is 1920 wide and the 4-pixel frame sticks out on both sides, so the width is 1928
  // starting at -4.
  EXPECT_EQ(r.right - r.left, 1920 + 8);
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  ASSERT_TRUE(GetWindowPlacement(top, &wp));
  EXPECT_EQ(wp.showCmd, (UINT)SW_SHOWMAXIMIZED);
  // The placement keeps the unmaximized rectangle, 50 to 50 + 300 = 350, which SW_SHOWNORMAL puts
  // back below.
  EXPECT_EQ(wp.rcNormalPosition.left, 50);
  EXPECT_EQ(wp.rcNormalPosition.right, 350);

  ShowWindow(top, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(top));
  EXPECT_FALSE(IsZoomed(top));
  ShowWindow(top, SW_RESTORE);  // back to maximized, as it was before
  EXPECT_TRUE(IsZoomed(top));
  ShowWindow(top, SW_SHOWNORMAL);
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 50);
  // The top at 60 plus the height of 200.
  EXPECT_EQ(r.bottom, 260);
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(ShowWindow(top, SW_HIDE));
}

TEST_F(WindowTest, ShowWindowOfAChildNeverAsksForActivation) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = Make(WS_CHILD, top);
  UINT flags = 0;
  g_handler = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    // Keeps the flags of the latest WM_WINDOWPOSCHANGING, so each check below sees the call just
    // before it.
    if (h == child && m == WM_WINDOWPOSCHANGING) flags = reinterpret_cast<WINDOWPOS*>(l)->flags;
    return std::nullopt;
  };
  ShowWindow(child, SW_SHOW);
  EXPECT_EQ(flags, UINT(SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE));  // 0x57
  ShowWindow(child, SW_HIDE);
  EXPECT_EQ(flags, UINT(SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE));
}

}  // namespace
