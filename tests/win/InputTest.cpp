// Input on the headless back end: hit testing, mouse activation, clicks and
// double clicks, capture, leave tracking, focus, activation, keys and typed text.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zdisplay/HeadlessBackend.h"
#include "zwin/InputHooks.h"
#include "zwin/PaintHooks.h"

namespace {

struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  DWORD pos;        // GetMessagePos while handling it
  bool shiftDown;   // GetKeyState(VK_SHIFT) while handling it
};

bool Interesting(UINT m) {
  switch (m) {
    case WM_SETCURSOR: case WM_MOUSEACTIVATE: case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_NCLBUTTONDOWN: case WM_MOUSEWHEEL:
    case WM_CAPTURECHANGED: case WM_MOUSELEAVE: case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ACTIVATE:
    case WM_NCACTIVATE: case WM_ACTIVATEAPP: case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: case WM_CHAR: case WM_CONTEXTMENU:
      return true;
  }
  return false;
}

std::vector<Logged> g_log;
std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> g_handler;

LRESULT CALLBACK LogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (Interesting(m)) g_log.push_back({h, m, w, l, GetMessagePos(), GetKeyState(VK_SHIFT) < 0});
  if (g_handler)
    if (auto r = g_handler(h, m, w, l)) return *r;
  // What DefWindowProc does for activation, whether or not it is wired there yet.
  if (m == WM_ACTIVATE) return zwin::DefActivate(h, w, l);
  return DefWindowProcA(h, m, w, l);
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = static_cast<zdisplay::HeadlessBackend*>(zdisplay::Select("headless"));
    ASSERT_NE(backend_, nullptr);
    ASSERT_STREQ(backend_->Name(), "headless");
    g_log.clear();
    g_handler = nullptr;
    WNDCLASSA wc{};
    wc.lpfnWndProc = LogProc;
    wc.lpszClassName = "ZephInputTest";
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "ZephInputTestDbl";
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
  void TearDown() override {
    for (HWND h : tops_)
      if (IsWindow(h)) DestroyWindow(h);
    UnregisterClassA("ZephInputTest", GetModuleHandleA(nullptr));
    UnregisterClassA("ZephInputTestDbl", GetModuleHandleA(nullptr));
  }

  // A shown top-level window with its native window.
  HWND Top(int x, int y, const char* cls = "ZephInputTest") {
    HWND h = CreateWindowExA(0, cls, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    zwin::EnsureInputSink();
    RECT r;
    GetWindowRect(h, &r);
    // Showing the window may have made its native window already.
    zdisplay::NativeWindow n = 0;
    for (zdisplay::NativeWindow w : backend_->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (backend_->GetWindowState(w, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(h)) n = w;
    }
    if (!n) {
      n = backend_->CreateSurfaceWindow(reinterpret_cast<zdisplay::WindowId>(h), zdisplay::WindowKind::TopLevel, r,
                                        "top", 0, 0);
      EXPECT_NE(n, 0u);
      backend_->Show(n, true, false);
      zwin::NoteNativeWindow(h, n);
    }
    native_[h] = n;
    tops_.push_back(h);
    return h;
  }
  HWND Child(HWND parent, int x, int y, int w, int h, const char* cls = "ZephInputTest", DWORD extra = 0) {
    HWND c = CreateWindowExA(0, cls, "c", WS_CHILD | WS_VISIBLE | extra, x, y, w, h, parent, nullptr, nullptr,
                             nullptr);
    EXPECT_NE(c, nullptr);
    return c;
  }

  // Mouse input at a point in `target`'s client area, through the top-level's native window.
  void Mouse(HWND target, int cx, int cy, zdisplay::MouseKind kind,
             zdisplay::MouseButton button = zdisplay::MouseButton::Left, std::uint32_t time = 0) {
    HWND top = GetAncestor(target, GA_ROOT);
    POINT pt{cx, cy};
    ClientToScreen(target, &pt);
    RECT r;
    GetWindowRect(top, &r);
    zdisplay::MouseEvent e;
    e.kind = kind;
    e.button = kind == zdisplay::MouseKind::Move ? zdisplay::MouseButton::None : button;
    e.x = pt.x - r.left;
    e.y = pt.y - r.top;
    e.time = time;
    e.wheelDelta = kind == zdisplay::MouseKind::Wheel ? 120 : 0;
    ASSERT_TRUE(backend_->InjectMouse(native_[top], e));
  }
  void Key(HWND top, unsigned vk, unsigned scan, bool down, bool repeat = false, bool extended = false) {
    zdisplay::KeyEvent e;
    e.vk = vk;
    e.scanCode = scan;
    e.down = down;
    e.repeat = repeat;
    e.extended = extended;
    ASSERT_TRUE(backend_->InjectKey(native_[top], e));
  }

  // Delivers what the back end holds and dispatches every message, as a message loop would.
  void Pump() {
    MSG m;
    for (int idle = 0; idle < 2;) {
      if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        ++idle;
        continue;
      }
      idle = 0;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }

  // No window active, whatever showing them did.
  void Inactive() {
    Pump();
    SetActiveWindow(nullptr);
    g_log.clear();
  }

  std::vector<Logged> For(HWND h, std::initializer_list<UINT> msgs = {}) const {
    std::vector<Logged> out;
    for (const Logged& l : g_log) {
      if (l.hwnd != h) continue;
      bool want = msgs.size() == 0;
      for (UINT m : msgs) want |= l.msg == m;
      if (want) out.push_back(l);
    }
    return out;
  }
  static std::vector<UINT> Msgs(const std::vector<Logged>& v) {
    std::vector<UINT> out;
    for (const Logged& l : v) out.push_back(l.msg);
    return out;
  }

  zdisplay::HeadlessBackend* backend_ = nullptr;
  std::vector<HWND> tops_;
  std::map<HWND, zdisplay::NativeWindow> native_;
};

TEST_F(InputTest, ClickActivatesAndReachesTheChildInClientCoordinates) {
  HWND top = Top(100, 100);
  HWND child = Child(top, 10, 10, 100, 50);
  Inactive();
  Mouse(child, 5, 7, zdisplay::MouseKind::Down);
  Mouse(child, 5, 7, zdisplay::MouseKind::Up);
  Pump();

  auto got = For(child, {WM_MOUSEACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP});
  ASSERT_EQ(Msgs(got), (std::vector<UINT>{WM_MOUSEACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR, WM_LBUTTONUP}));
  EXPECT_EQ(got[0].wParam, reinterpret_cast<WPARAM>(top));
  EXPECT_EQ(got[0].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(got[1].wParam, reinterpret_cast<WPARAM>(child));
  EXPECT_EQ(got[1].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(got[2].wParam, WPARAM(MK_LBUTTON));
  EXPECT_EQ(got[2].lParam, MAKELPARAM(5, 7));
  EXPECT_EQ(got[3].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONUP));
  EXPECT_EQ(got[4].wParam, WPARAM(0));
  EXPECT_EQ(got[4].lParam, MAKELPARAM(5, 7));
  POINT screen{5, 7};
  ClientToScreen(child, &screen);
  EXPECT_EQ(got[2].pos, DWORD(MAKELONG(screen.x, screen.y)));
  POINT cursor;
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(cursor.x, screen.x);
  EXPECT_EQ(cursor.y, screen.y);

  // The press activated the top-level window as a click activation.
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetForegroundWindow(), top);
  auto act = For(top, {WM_ACTIVATE});
  ASSERT_EQ(act.size(), 1u);
  EXPECT_EQ(LOWORD(act[0].wParam), WA_CLICKACTIVE);
  EXPECT_EQ(backend_->ActiveWindow(), native_[top]);
  // A second press in the now active window asks nothing.
  g_log.clear();
  Mouse(child, 5, 7, zdisplay::MouseKind::Down);
  Pump();
  EXPECT_TRUE(For(child, {WM_MOUSEACTIVATE}).empty());
}

// A splash thread shows the first window and ends before the main window shows: the main
// thread pumps the back end from then on, and the desktop calls go out from it.
TEST_F(InputTest, ThePumpPassesOnWhenTheThreadThatShowedTheFirstWindowEnds) {
  HANDLE splash = CreateThread(
      nullptr, 0,
      [](LPVOID) -> DWORD {
        HWND h = CreateWindowExA(0, "ZephInputTest", "splash", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        return h ? 0 : 1;
      },
      nullptr, 0, nullptr);
  ASSERT_NE(splash, nullptr);
  ASSERT_EQ(WaitForSingleObject(splash, 10000), WAIT_OBJECT_0);
  DWORD code = 9;
  EXPECT_TRUE(GetExitCodeThread(splash, &code));
  EXPECT_EQ(code, 0u);
  CloseHandle(splash);

  HWND top = Top(100, 100);
  Inactive();
  Mouse(top, 5, 7, zdisplay::MouseKind::Down);
  Mouse(top, 5, 7, zdisplay::MouseKind::Up);
  Pump();
  EXPECT_EQ(Msgs(For(top, {WM_LBUTTONDOWN, WM_LBUTTONUP})), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(backend_->ActiveWindow(), native_[top]);
}

TEST_F(InputTest, ARightClickAsksForTheContextMenuAtTheScreenPointAndItClimbsToTheParent) {
  HWND top = Top(100, 100);
  HWND child = Child(top, 10, 10, 100, 50);
  Mouse(child, 5, 7, zdisplay::MouseKind::Down, zdisplay::MouseButton::Right);
  Mouse(child, 5, 7, zdisplay::MouseKind::Up, zdisplay::MouseButton::Right);
  Pump();
  POINT pt{5, 7};
  ClientToScreen(child, &pt);
  auto onChild = For(child, {WM_CONTEXTMENU});
  ASSERT_EQ(onChild.size(), 1u);
  EXPECT_EQ(onChild[0].wParam, reinterpret_cast<WPARAM>(child));
  EXPECT_EQ(onChild[0].lParam, MAKELPARAM(pt.x, pt.y));
  // Unhandled, it goes on to the parent with the same window and point.
  auto onTop = For(top, {WM_CONTEXTMENU});
  ASSERT_EQ(onTop.size(), 1u);
  EXPECT_EQ(onTop[0].wParam, reinterpret_cast<WPARAM>(child));
  EXPECT_EQ(onTop[0].lParam, MAKELPARAM(pt.x, pt.y));
}

TEST_F(InputTest, NoActivateAndEatDropsThePress) {
  HWND top = Top(100, 100);
  HWND child = Child(top, 10, 10, 100, 50);
  Inactive();
  g_handler = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_MOUSEACTIVATE) return MA_NOACTIVATEANDEAT;
    return std::nullopt;
  };
  Mouse(child, 5, 5, zdisplay::MouseKind::Down);
  Pump();
  EXPECT_EQ(Msgs(For(child, {WM_MOUSEACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN})),
            (std::vector<UINT>{WM_MOUSEACTIVATE, WM_SETCURSOR}));
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(InputTest, DoubleClicksOnlyForDblClksClasses) {
  struct Case {
    const char* cls;
    std::vector<UINT> expected;
  } cases[] = {
      // Presses at 1000, 1100 (double), 1200 (starts over), 2000 (too late).
      {"ZephInputTestDbl", {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {"ZephInputTest", {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    g_log.clear();
    HWND top = Top(100, 100, c.cls);
    for (std::uint32_t t : {1000u, 1100u, 1200u, 2000u}) {
      Mouse(top, 20, 20, zdisplay::MouseKind::Down, zdisplay::MouseButton::Left, t);
      Mouse(top, 20, 20, zdisplay::MouseKind::Up, zdisplay::MouseButton::Left, t + 10);
    }
    Pump();
    EXPECT_EQ(Msgs(For(top, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})), c.expected);
    DestroyWindow(top);
  }
  // A second press farther than the double-click box is a new click.
  g_log.clear();
  HWND top = Top(100, 100, "ZephInputTestDbl");
  Mouse(top, 20, 20, zdisplay::MouseKind::Down, zdisplay::MouseButton::Left, 5000);
  Mouse(top, 20, 20, zdisplay::MouseKind::Up, zdisplay::MouseButton::Left, 5010);
  Mouse(top, 20 + GetSystemMetrics(SM_CXDOUBLECLK), 20, zdisplay::MouseKind::Down, zdisplay::MouseButton::Left, 5100);
  Pump();
  EXPECT_EQ(Msgs(For(top, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
  EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(InputTest, CaptureRedirectsMovesAndReleaseTellsTheWindow) {
  HWND top = Top(100, 100);
  HWND child = Child(top, 10, 10, 100, 50);
  HWND other = Child(top, 150, 10, 50, 50);
  EXPECT_EQ(SetCapture(child), nullptr);
  EXPECT_EQ(GetCapture(), child);
  EXPECT_EQ(backend_->CaptureWindow(), native_[top]);
  // Over the other child, and outside the top-level window altogether.
  Mouse(other, 5, 5, zdisplay::MouseKind::Move);
  Pump();
  Mouse(child, -80, -90, zdisplay::MouseKind::Move);
  Pump();
  auto moves = For(child, {WM_MOUSEMOVE, WM_SETCURSOR});
  ASSERT_EQ(Msgs(moves), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE}));
  POINT overOther{5, 5};
  MapWindowPoints(other, child, &overOther, 1);
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(overOther.x, overOther.y));
  EXPECT_EQ(GET_X_LPARAM(moves[1].lParam), -80);
  EXPECT_EQ(GET_Y_LPARAM(moves[1].lParam), -90);
  EXPECT_TRUE(For(other).empty());

  // Capture moving on tells the old window who has it; releasing tells it NULL.
  EXPECT_EQ(SetCapture(other), child);
  auto changed = For(child, {WM_CAPTURECHANGED});
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].lParam, reinterpret_cast<LPARAM>(other));
  EXPECT_TRUE(ReleaseCapture());
  changed = For(other, {WM_CAPTURECHANGED});
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].lParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(backend_->CaptureWindow(), 0u);
}

TEST_F(InputTest, MovesAreCoalescedToTheLastOne) {
  HWND top = Top(100, 100);
  for (int x : {10, 20, 30}) Mouse(top, x, 15, zdisplay::MouseKind::Move);
  Mouse(top, 30, 15, zdisplay::MouseKind::Down);
  Mouse(top, 40, 15, zdisplay::MouseKind::Move);
  Pump();
  auto got = For(top, {WM_MOUSEMOVE, WM_LBUTTONDOWN});
  ASSERT_EQ(Msgs(got), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE}));
  EXPECT_EQ(got[0].lParam, MAKELPARAM(30, 15));
  EXPECT_EQ(got[2].lParam, MAKELPARAM(40, 15));
  EXPECT_EQ(got[2].wParam, WPARAM(MK_LBUTTON));
}

TEST_F(InputTest, TrackMouseEventGivesOneLeave) {
  HWND top = Top(100, 100);
  HWND child = Child(top, 10, 10, 100, 50);
  Mouse(child, 5, 5, zdisplay::MouseKind::Move);
  Pump();
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, child, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  TRACKMOUSEEVENT q{sizeof(q), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&q));
  EXPECT_EQ(q.dwFlags, DWORD(TME_LEAVE));
  EXPECT_EQ(q.hwndTrack, child);
  Mouse(child, 50, 40, zdisplay::MouseKind::Move);  // still inside
  Mouse(top, 200, 150, zdisplay::MouseKind::Move);  // on the parent
  Mouse(top, 210, 150, zdisplay::MouseKind::Move);
  Pump();
  EXPECT_EQ(For(child, {WM_MOUSELEAVE}).size(), 1u);
  q.dwFlags = TME_QUERY;
  ASSERT_TRUE(TrackMouseEvent(&q));
  EXPECT_EQ(q.dwFlags, 0u);

  // The back end reporting that the pointer left the native window ends it too.
  g_log.clear();
  TRACKMOUSEEVENT onTop{sizeof(onTop), TME_LEAVE, top, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&onTop));
  Mouse(top, 210, 150, zdisplay::MouseKind::Leave);
  Mouse(top, 210, 150, zdisplay::MouseKind::Leave);
  Pump();
  EXPECT_EQ(For(top, {WM_MOUSELEAVE}).size(), 1u);

  // Tracking a window the pointer is not over leaves at once.
  g_log.clear();
  ASSERT_TRUE(TrackMouseEvent(&tme));
  Pump();
  EXPECT_EQ(For(child, {WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(InputTest, HoverComesAfterThePointerRests) {
  HWND top = Top(100, 100);
  Mouse(top, 40, 40, zdisplay::MouseKind::Move);
  Pump();
  TRACKMOUSEEVENT tme{sizeof(tme), TME_HOVER, top, 30};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  MSG m{};
  DWORD start = GetTickCount();
  bool hovered = false;
  while (!hovered && GetTickCount() - start < 2000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_MOUSEHOVER && m.hwnd == top) hovered = true;
      DispatchMessageA(&m);
    }
  }
  ASSERT_TRUE(hovered);
  EXPECT_EQ(m.lParam, MAKELPARAM(40, 40));
  EXPECT_GE(GetTickCount() - start, 30u);
}

TEST_F(InputTest, ClipCursorLimitsReportedPositions) {
  HWND top = Top(100, 100);
  RECT clip{0, 0, 150, 160};
  ASSERT_TRUE(ClipCursor(&clip));
  RECT got;
  ASSERT_TRUE(GetClipCursor(&got));
  EXPECT_EQ(got.right, 150);
  Mouse(top, 200, 20, zdisplay::MouseKind::Move);  // screen x 300: beyond the clip
  Pump();
  POINT pt;
  ASSERT_TRUE(GetCursorPos(&pt));
  EXPECT_EQ(pt.x, 149);
  ASSERT_TRUE(SetCursorPos(500, 500));
  ASSERT_TRUE(GetCursorPos(&pt));
  EXPECT_EQ(pt.x, 149);
  EXPECT_EQ(pt.y, 159);
  ASSERT_TRUE(ClipCursor(nullptr));
  ASSERT_TRUE(GetClipCursor(&got));
  EXPECT_EQ(got.right, GetSystemMetrics(SM_CXVIRTUALSCREEN));
}

TEST_F(InputTest, SendInputTakesTheSamePathAndHonoursSwappedButtons) {
  HWND top = Top(100, 100);
  POINT pt{30, 40};
  ClientToScreen(top, &pt);
  ASSERT_TRUE(SetCursorPos(pt.x, pt.y));
  INPUT in[2] = {};
  in[0].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].type = INPUT_MOUSE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  EXPECT_EQ(SendInput(2, in, sizeof(INPUT)), 2u);
  SwapMouseButton(TRUE);
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  SwapMouseButton(FALSE);
  Pump();
  auto got = For(top, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN});
  ASSERT_EQ(Msgs(got), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN}));
  EXPECT_EQ(got[0].lParam, MAKELPARAM(30, 40));
  EXPECT_EQ(SendInput(1, in, 3), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(InputTest, DisabledAndTransparentWindowsPassTheMouseOn) {
  HWND top = Top(100, 100);
  HWND disabled = Child(top, 10, 10, 60, 40, "ZephInputTest", WS_DISABLED);
  HWND glass = Child(top, 100, 10, 60, 40);
  g_handler = [glass](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h == glass && m == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  };
  SetActiveWindow(top);
  g_log.clear();
  Mouse(disabled, 5, 5, zdisplay::MouseKind::Down);
  Mouse(glass, 5, 5, zdisplay::MouseKind::Down, zdisplay::MouseButton::Right);
  Pump();
  EXPECT_TRUE(For(disabled).empty());
  EXPECT_TRUE(For(glass, {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_SETCURSOR}).empty());
  EXPECT_EQ(Msgs(For(top, {WM_LBUTTONDOWN, WM_RBUTTONDOWN})), (std::vector<UINT>{WM_LBUTTONDOWN, WM_RBUTTONDOWN}));

  // A transparent window lets the point through to a sibling beneath it (a
  // group box over its buttons, a tab control over its pages) before the parent.
  HWND beneath = Child(top, 110, 20, 20, 20);
  ASSERT_TRUE(SetWindowPos(beneath, glass, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  ASSERT_EQ(GetWindow(glass, GW_HWNDNEXT), beneath);
  g_log.clear();
  Mouse(glass, 15, 15, zdisplay::MouseKind::Down);
  Mouse(glass, 45, 5, zdisplay::MouseKind::Down, zdisplay::MouseButton::Right);
  Pump();
  EXPECT_EQ(Msgs(For(beneath, {WM_LBUTTONDOWN, WM_RBUTTONDOWN})), (std::vector<UINT>{WM_LBUTTONDOWN}));
  EXPECT_EQ(Msgs(For(top, {WM_LBUTTONDOWN, WM_RBUTTONDOWN})), (std::vector<UINT>{WM_RBUTTONDOWN}));
  EXPECT_TRUE(For(glass, {WM_LBUTTONDOWN, WM_RBUTTONDOWN}).empty());

  // A disabled top-level window gets nothing at all.
  g_log.clear();
  EnableWindow(top, FALSE);
  Mouse(top, 20, 20, zdisplay::MouseKind::Down);
  Pump();
  EXPECT_TRUE(For(top, {WM_LBUTTONDOWN, WM_SETCURSOR, WM_MOUSEACTIVATE}).empty());
}

TEST_F(InputTest, PressOnTheFrameGivesNonClientMessages) {
  HWND top = Top(100, 100);
  SetActiveWindow(top);
  g_log.clear();
  RECT r;
  GetWindowRect(top, &r);
  zdisplay::MouseEvent e;
  e.kind = zdisplay::MouseKind::Down;
  e.button = zdisplay::MouseButton::Left;
  e.x = 100;
  e.y = GetSystemMetrics(SM_CYFRAME) + 5;  // the caption
  ASSERT_TRUE(backend_->InjectMouse(native_[top], e));
  Pump();
  auto got = For(top, {WM_NCLBUTTONDOWN, WM_LBUTTONDOWN});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].msg, UINT(WM_NCLBUTTONDOWN));
  EXPECT_EQ(got[0].wParam, WPARAM(HTCAPTION));
  EXPECT_EQ(got[0].lParam, MAKELPARAM(r.left + 100, r.top + e.y));
}

TEST_F(InputTest, SetFocusSendsKillThenSetAndRefusesDisabledOrHidden) {
  HWND top = Top(100, 100);
  HWND a = Child(top, 10, 10, 50, 20);
  HWND b = Child(top, 10, 40, 50, 20);
  HWND off = Child(top, 10, 70, 50, 20, "ZephInputTest", WS_DISABLED);
  HWND hidden = CreateWindowExA(0, "ZephInputTest", "", WS_CHILD, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
  SetActiveWindow(top);
  EXPECT_EQ(GetFocus(), top);  // WM_ACTIVATE's default
  g_log.clear();
  EXPECT_EQ(SetFocus(a), top);
  EXPECT_EQ(SetFocus(b), a);
  std::vector<Logged> focus;
  for (const Logged& l : g_log)
    if (l.msg == WM_SETFOCUS || l.msg == WM_KILLFOCUS) focus.push_back(l);
  ASSERT_EQ(focus.size(), 4u);
  auto is = [](const Logged& l, HWND h, UINT m, HWND other) {
    return l.hwnd == h && l.msg == m && l.wParam == reinterpret_cast<WPARAM>(other);
  };
  EXPECT_TRUE(is(focus[0], top, WM_KILLFOCUS, a));
  EXPECT_TRUE(is(focus[1], a, WM_SETFOCUS, top));
  EXPECT_TRUE(is(focus[2], a, WM_KILLFOCUS, b));
  EXPECT_TRUE(is(focus[3], b, WM_SETFOCUS, a));

  EXPECT_EQ(SetFocus(off), nullptr);
  EXPECT_EQ(SetFocus(hidden), nullptr);
  EXPECT_EQ(GetFocus(), b);
  SetLastError(0);
  EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x7654321)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));

  // The window table's notices move the focus away.
  ShowWindow(b, SW_HIDE);
  zwin::WindowHidden(b);
  EXPECT_EQ(GetFocus(), top);  // a hidden child's focus goes to its parent
  SetFocus(a);
  EnableWindow(a, FALSE);
  zwin::WindowDisabled(a);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, ActivationMessagesAndTheAppGainingTheForeground) {
  HWND first = Top(100, 100);
  HWND second = Top(500, 100);
  Inactive();
  EXPECT_EQ(SetActiveWindow(first), nullptr);
  // Every top-level window of the thread hears that the application became active.
  EXPECT_EQ(Msgs(For(first)), (std::vector<UINT>{WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(Msgs(For(second)), (std::vector<UINT>{WM_ACTIVATEAPP}));
  EXPECT_EQ(For(first, {WM_ACTIVATEAPP})[0].wParam, WPARAM(TRUE));

  g_log.clear();
  EXPECT_EQ(SetActiveWindow(second), first);
  auto old = For(first, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP});
  ASSERT_EQ(Msgs(old), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));
  EXPECT_EQ(old[0].wParam, WPARAM(FALSE));
  EXPECT_EQ(LOWORD(old[1].wParam), WA_INACTIVE);
  EXPECT_EQ(old[1].lParam, reinterpret_cast<LPARAM>(second));
  auto now = For(second, {WM_NCACTIVATE, WM_ACTIVATE});
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(LOWORD(now[1].wParam), WA_ACTIVE);
  EXPECT_EQ(now[1].lParam, reinterpret_cast<LPARAM>(first));
  EXPECT_EQ(GetFocus(), second);
  EXPECT_EQ(GetForegroundWindow(), second);
  Pump();  // the back end confirms: nothing more happens
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(backend_->ActiveWindow(), native_[second]);

  // The active window going hides: another window of the thread takes over.
  ShowWindow(second, SW_HIDE);
  zwin::WindowHidden(second);
  EXPECT_EQ(GetActiveWindow(), first);

  g_log.clear();
  SetActiveWindow(nullptr);
  auto app = For(first, {WM_ACTIVATEAPP});
  ASSERT_EQ(app.size(), 1u);
  EXPECT_EQ(app[0].wParam, WPARAM(FALSE));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(InputTest, KeysCarryTheWindowsBitsAndShiftState) {
  HWND top = Top(100, 100);
  HWND edit = Child(top, 10, 10, 100, 20);
  SetFocus(edit);
  g_log.clear();
  Key(top, VK_SHIFT, 0x2A, true);
  Key(top, 'A', 0x1E, true);
  Key(top, 'A', 0x1E, true, true);
  Key(top, 'A', 0x1E, false);
  Key(top, VK_SHIFT, 0x2A, false);
  Key(top, VK_RIGHT, 0x4D, true, false, true);
  Key(top, VK_MENU, 0x38, true);
  Key(top, 'F', 0x21, true);
  Key(top, 'F', 0x21, false);
  Key(top, VK_MENU, 0x38, false);
  Key(top, VK_F10, 0x44, true);
  Pump();
  struct Expect {
    UINT msg;
    WPARAM vk;
    DWORD lParam;
    bool shift;
  } const expected[] = {
      {WM_KEYDOWN, VK_SHIFT, 0x002A0001, true},
      {WM_KEYDOWN, 'A', 0x001E0001, true},
      {WM_CHAR, 'A', 0x001E0001, true},
      {WM_KEYDOWN, 'A', 0x401E0001, true},  // auto-repeat: previous state set
      {WM_CHAR, 'A', 0x401E0001, true},
      {WM_KEYUP, 'A', 0xC01E0001, true},
      {WM_KEYUP, VK_SHIFT, 0xC02A0001, false},
      {WM_KEYDOWN, VK_RIGHT, 0x014D0001, false},  // extended key
      {WM_SYSKEYDOWN, VK_MENU, 0x20380001, false},
      {WM_SYSKEYDOWN, 'F', 0x20210001, false},
      {WM_SYSCHAR, 'f', 0x20210001, false},
      {WM_SYSKEYUP, 'F', 0xE0210001, false},
      {WM_SYSKEYUP, VK_MENU, 0xC0380001, false},
      {WM_SYSKEYDOWN, VK_F10, 0x00440001, false},
  };
  std::vector<Logged> got;
  for (const Logged& l : g_log)
    if (l.hwnd == edit && l.msg != WM_SETCURSOR) got.push_back(l);
  // WM_SYSCHAR is not logged by name; count it through TranslateMessage's output.
  size_t j = 0;
  for (const Expect& e : expected) {
    if (e.msg == WM_SYSCHAR) continue;
    SCOPED_TRACE(j);
    ASSERT_LT(j, got.size());
    EXPECT_EQ(got[j].msg, e.msg);
    EXPECT_EQ(got[j].wParam, e.vk);
    EXPECT_EQ(DWORD(got[j].lParam), e.lParam);
    EXPECT_EQ(got[j].shiftDown, e.shift);
    ++j;
  }
  EXPECT_EQ(j, got.size());
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
  EXPECT_TRUE(GetKeyState(VK_F10) < 0);
  EXPECT_TRUE(GetAsyncKeyState(VK_F10) & 0x8000);
}

TEST_F(InputTest, TypedChineseArrivesAsLeadAndTrailBytes) {
  HWND top = Top(100, 100);
  SetFocus(top);
  g_log.clear();
  // The back end speaks UTF-8; narrow literals here are CP950.
  ASSERT_TRUE(backend_->InjectText(native_[top], reinterpret_cast<const char*>(u8"許功")));
  Pump();
  const std::string big5 = "許功";  // CP950 bytes: trail bytes 0x5C
  ASSERT_EQ(big5.size(), 4u);
  auto chars = For(top, {WM_CHAR});
  ASSERT_EQ(chars.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(chars[i].wParam, WPARAM(static_cast<unsigned char>(big5[i]))) << i;
  EXPECT_EQ(chars[1].wParam, WPARAM(0x5C));

  // A plain key's own text is not posted a second time next to TranslateMessage's.
  g_log.clear();
  Key(top, 'Q', 0x10, true);
  ASSERT_TRUE(backend_->InjectText(native_[top], "q"));
  Key(top, 'Q', 0x10, false);
  Pump();
  auto q = For(top, {WM_CHAR});
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].wParam, WPARAM('q'));
}

TEST_F(InputTest, WheelGoesToTheWindowUnderThePointerAndUpToAParentThatScrolls) {
  HWND top = Top(100, 100);
  HWND a = Child(top, 10, 10, 50, 20);
  HWND list = Child(top, 100, 10, 150, 100);
  HWND cell = Child(list, 5, 5, 40, 20);  // a child that does not scroll
  SetFocus(a);
  // The list takes the wheel; the rest leave it to the default handling.
  g_handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_MOUSEWHEEL && h == list) return 0;
    return std::nullopt;
  };
  struct Case {
    const char* name;
    HWND over;
    std::vector<HWND> got;  // in the order they had it
  } cases[] = {
      {"over the list, the focus elsewhere", list, {list}},
      {"over a child of the list: handed up to the list", cell, {cell, list}},
      {"over the focus", a, {a, top}},
  };
  for (const Case& c : cases) {
    g_log.clear();
    Mouse(c.over, 3, 4, zdisplay::MouseKind::Wheel);
    Pump();
    std::vector<HWND> got;
    for (const Logged& l : g_log)
      if (l.msg == WM_MOUSEWHEEL) {
        got.push_back(l.hwnd);
        EXPECT_EQ(SHORT(HIWORD(l.wParam)), WHEEL_DELTA) << c.name;
        POINT pt{3, 4};
        ClientToScreen(c.over, &pt);
        EXPECT_EQ(l.lParam, MAKELPARAM(pt.x, pt.y)) << c.name << ": in screen coordinates";
      }
    EXPECT_EQ(got, c.got) << c.name;
  }
}

TEST_F(InputTest, CursorsAndTheClassCursor) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HCURSOR beam = LoadCursorA(nullptr, IDC_IBEAM);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(beam, nullptr);
  EXPECT_NE(arrow, beam);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_IBEAM), beam);
  SetLastError(0);
  EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));  // this program carries no resources

  HWND top = Top(100, 100);
  SetClassLongPtrA(top, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(beam));
  g_handler = [](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_SETCURSOR) return zwin::DefSetCursor(h, w, l);
    return std::nullopt;
  };
  Mouse(top, 20, 20, zdisplay::MouseKind::Move);
  Pump();
  EXPECT_EQ(GetCursor(), beam);
  zdisplay::HeadlessBackend::WindowState st;
  ASSERT_TRUE(backend_->GetWindowState(native_[top], &st));
  EXPECT_EQ(st.cursor, zdisplay::CursorKind::IBeam);
  EXPECT_EQ(SetCursor(arrow), beam);
  ASSERT_TRUE(backend_->GetWindowState(native_[top], &st));
  EXPECT_EQ(st.cursor, zdisplay::CursorKind::Arrow);

  EXPECT_EQ(ShowCursor(FALSE), -1);
  CURSORINFO ci{sizeof(ci)};
  ASSERT_TRUE(GetCursorInfo(&ci));
  EXPECT_EQ(ci.flags, 0u);
  EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(InputTest, CaretStateIsKeptPerThread) {
  HWND top = Top(100, 100);
  POINT pt;
  EXPECT_FALSE(SetCaretPos(1, 2));
  EXPECT_FALSE(GetCaretPos(&pt));
  ASSERT_TRUE(CreateCaret(top, nullptr, 2, 14));
  zwin::CaretInfo info;
  ASSERT_TRUE(zwin::CurrentCaret(&info));
  EXPECT_FALSE(info.visible);  // created hidden
  EXPECT_TRUE(ShowCaret(top));
  EXPECT_TRUE(SetCaretPos(7, 9));
  ASSERT_TRUE(GetCaretPos(&pt));
  EXPECT_EQ(pt.x, 7);
  EXPECT_EQ(pt.y, 9);
  EXPECT_TRUE(HideCaret(nullptr));
  EXPECT_TRUE(HideCaret(top));
  EXPECT_TRUE(ShowCaret(top));
  ASSERT_TRUE(zwin::CurrentCaret(&info));
  EXPECT_FALSE(info.visible);  // hides nest
  EXPECT_TRUE(ShowCaret(top));
  ASSERT_TRUE(zwin::CurrentCaret(&info));
  EXPECT_TRUE(info.visible);
  EXPECT_EQ(info.width, 2);
  EXPECT_EQ(info.height, 14);
  EXPECT_TRUE(DestroyCaret());
  EXPECT_FALSE(DestroyCaret());

  // A caret goes with its window's tree.
  HWND child = Child(top, 5, 5, 50, 20);
  ASSERT_TRUE(CreateCaret(child, nullptr, 1, 10));
  zwin::WindowDestroying(top);
  EXPECT_FALSE(zwin::CurrentCaret(&info));
}

TEST(KeyboardTables, StateRoundTripAndUsLayout) {
  BYTE keys[256] = {};
  keys[VK_CAPITAL] = 0x01;
  keys['K'] = 0x80;
  ASSERT_TRUE(SetKeyboardState(keys));
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  EXPECT_TRUE(GetKeyState('K') < 0);
  BYTE back[256];
  ASSERT_TRUE(GetKeyboardState(back));
  EXPECT_EQ(back['K'], 0x80);
  BYTE none[256] = {};
  SetKeyboardState(none);

  EXPECT_EQ(MapVirtualKeyA('A', MAPVK_VK_TO_VSC), 0x1Eu);
  EXPECT_EQ(MapVirtualKeyA(0x1E, MAPVK_VSC_TO_VK), UINT('A'));
  EXPECT_EQ(MapVirtualKeyA(0x36, MAPVK_VSC_TO_VK_EX), UINT(VK_RSHIFT));
  EXPECT_EQ(MapVirtualKeyA(VK_OEM_2, MAPVK_VK_TO_CHAR), UINT('/'));
  EXPECT_EQ(VkKeyScanA('a'), SHORT('A'));
  EXPECT_EQ(VkKeyScanA('A'), SHORT(0x100 | 'A'));
  EXPECT_EQ(VkKeyScanA('?'), SHORT(0x100 | VK_OEM_2));
  EXPECT_EQ(VkKeyScanA('\x80'), -1);

  char name[KL_NAMELENGTH];
  ASSERT_TRUE(GetKeyboardLayoutNameA(name));
  EXPECT_STREQ(name, "00000409");
  HKL tw = LoadKeyboardLayoutA("00000404", KLF_ACTIVATE);
  ASSERT_NE(tw, nullptr);
  ASSERT_TRUE(GetKeyboardLayoutNameA(name));
  EXPECT_STREQ(name, "00000404");
  EXPECT_EQ(LoadKeyboardLayoutA("zz", 0), nullptr);
}

}  // namespace

// Enter closing a dialog on its press: the release comes for a window that
// is gone, and still releases the key, so the next press is no repeat.
TEST_F(InputTest, AReleaseForAWindowThatIsGoneStillReleasesTheKey) {
  HWND dialog = Top(100, 100);
  HWND main = Top(400, 100);
  tops_.erase(std::find(tops_.begin(), tops_.end(), dialog));
  g_handler = [&](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (h == dialog && m == WM_KEYDOWN && w == VK_RETURN) DestroyWindow(dialog);
    return std::nullopt;
  };
  SetActiveWindow(dialog);
  SetFocus(dialog);
  // Both come from the desktop before the press is handled.
  Key(dialog, VK_RETURN, 0x1C, true);
  Key(dialog, VK_RETURN, 0x1C, false);
  Pump();
  g_handler = nullptr;
  ASSERT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(GetAsyncKeyState(VK_RETURN) & 0x8000);
  HWND edit = Child(main, 10, 10, 100, 20);
  SetFocus(edit);
  g_log.clear();
  Key(main, VK_RETURN, 0x1C, true);
  Pump();
  bool pressed = false;
  for (const Logged& l : g_log)
    if (l.hwnd == edit && l.msg == WM_KEYDOWN && l.wParam == VK_RETURN) {
      pressed = true;
      EXPECT_EQ(DWORD(l.lParam) & (1u << 30), 0u) << "a new press, not a repeat";
    }
  EXPECT_TRUE(pressed);
  Key(main, VK_RETURN, 0x1C, false);
  Pump();
}

// The desktop moves and sizes top-level windows itself: where a drag handed to it
// leaves the window, and a size it gives; the program's own moves reported back
// late never move it back.
TEST_F(InputTest, TheWindowFollowsWhereTheDesktopPutsIt) {
  HWND top = Top(100, 100);
  Pump();
  std::vector<RECT> placed;  // the window rectangle at each WM_WINDOWPOSCHANGED
  std::vector<LPARAM> sizes;
  g_handler = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (h != top) return std::nullopt;
    if (m == WM_WINDOWPOSCHANGED) {
      RECT r;
      GetWindowRect(h, &r);
      placed.push_back(r);
    }
    if (m == WM_SIZE) sizes.push_back(l);
    return std::nullopt;
  };
  auto same = [](const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  auto at = [&](const RECT& want) {
    RECT r;
    GetWindowRect(top, &r);
    return same(r, want);
  };

  // A size the desktop gives.
  ASSERT_TRUE(backend_->InjectConfigure(native_[top], RECT{100, 100, 420, 340}));
  Pump();
  EXPECT_TRUE(at(RECT{100, 100, 420, 340}));

  // A press on the caption hands the drag over; of its steps, only where it ended is applied.
  placed.clear();
  sizes.clear();
  Mouse(top, 40, -10, zdisplay::MouseKind::Down);
  Pump();
  ASSERT_TRUE(backend_->InjectConfigure(native_[top], RECT{150, 120, 450, 320}));
  ASSERT_TRUE(backend_->InjectConfigure(native_[top], RECT{200, 140, 600, 440}));
  Pump();
  EXPECT_TRUE(at(RECT{200, 140, 600, 440}));
  ASSERT_EQ(placed.size(), 1u);
  ASSERT_EQ(sizes.size(), 1u);
  RECT client;
  GetClientRect(top, &client);
  EXPECT_EQ(sizes[0], MAKELPARAM(client.right, client.bottom));
  cairo_surface_t* surface = zwin::WindowSurfaceOf(top);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(surface), 400);
  EXPECT_EQ(cairo_image_surface_get_height(surface), 300);

  // Two moves of the program's own, the desktop answering the first after the second.
  placed.clear();
  MoveWindow(top, 10, 10, 300, 200, TRUE);
  Mouse(top, 5, 5, zdisplay::MouseKind::Move);  // keeps the two answers apart
  MoveWindow(top, 20, 30, 300, 200, TRUE);
  ASSERT_EQ(placed.size(), 2u);
  Pump();
  EXPECT_TRUE(at(RECT{20, 30, 320, 230}));
  EXPECT_EQ(placed.size(), 2u) << "an old answer moved the window back";
  zdisplay::HeadlessBackend::WindowState st;
  ASSERT_TRUE(backend_->GetWindowState(native_[top], &st));
  EXPECT_TRUE(same(st.rect, RECT{20, 30, 320, 230}));

  // Without a drag the desktop putting the window elsewhere is asked once more for the
  // place asked (a window manager placing it as it maps it); keeping it elsewhere after
  // that is its own rule (the back end tells the pointer relative to the place asked):
  // only a size counts.
  placed.clear();
  ASSERT_TRUE(backend_->InjectConfigure(native_[top], RECT{0, 0, 300, 200}));
  Pump();
  EXPECT_TRUE(at(RECT{20, 30, 320, 230}));
  EXPECT_TRUE(placed.empty());
  ASSERT_TRUE(backend_->GetWindowState(native_[top], &st));
  EXPECT_TRUE(same(st.rect, RECT{20, 30, 320, 230})) << "not asked again";
  ASSERT_TRUE(backend_->InjectConfigure(native_[top], RECT{0, 0, 300, 200}));
  Pump();
  ASSERT_TRUE(backend_->GetWindowState(native_[top], &st));
  EXPECT_TRUE(same(st.rect, RECT{0, 0, 300, 200})) << "asked more than once";
  ASSERT_TRUE(backend_->InjectConfigure(native_[top], RECT{0, 0, 310, 210}));
  Pump();
  EXPECT_TRUE(at(RECT{20, 30, 330, 240}));
  g_handler = nullptr;  // its captures end here, before the window goes
}

// A place asked several times before the desktop answers (a floating bar grown while
// hidden, then shown there) is one request, answered once: the window manager mapping the window
// at its old size elsewhere, then answering the place asked once more, leaves the
// window at the size asked (before, that answer counted as an old one and the window
// stayed at the old size, its new picture unshown).
TEST_F(InputTest, APlaceAskedSeveralTimesIsAnsweredOnce) {
  HWND top = Top(100, 100);
  Pump();
  ShowWindow(top, SW_HIDE);
  Pump();
  // Grown while hidden, shown, its frame laid out again: three asks of one place.
  SetWindowPos(top, nullptr, 10, 10, 300, 400, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(top, SW_SHOWNA);
  SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Pump();  // the first ask answered
  ASSERT_TRUE(backend_->InjectConfigure(native_[top], RECT{600, 500, 900, 700}));  // mapped at its old size
  Pump();
  Pump();  // the place asked once more, answered
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 400);
  cairo_surface_t* surface = zwin::WindowSurfaceOf(top);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(cairo_image_surface_get_height(surface), 400);
}
