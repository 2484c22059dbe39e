// The window tree: z-order, parents and owners, walking, searching, placement and coordinates.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

const char kClass[] = "ZephTreeTest";
const char kOther[] = "ZephTreeOther";

class WindowTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kClass;
    atom_ = RegisterClassA(&wc);
    ASSERT_NE(atom_, 0);
    wc.lpszClassName = kOther;
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
  void TearDown() override {
    for (HWND h : made_)
      if (IsWindow(h)) DestroyWindow(h);
    UnregisterClassA(kClass, nullptr);
    UnregisterClassA(kOther, nullptr);
  }
  HWND Make(DWORD style, HWND parent = nullptr, int x = 0, int y = 0, int cx = 100, int cy = 100,
            const char* title = "", DWORD ex = 0, int id = 0, const char* cls = kClass) {
    HWND h = CreateWindowExA(ex, cls, title, style, x, y, cx, cy, parent, reinterpret_cast<HMENU>((INT_PTR)id),
                             nullptr, nullptr);
    EXPECT_TRUE(h);
    made_.push_back(h);
    return h;
  }
  static std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
  }
  ATOM atom_ = 0;
  std::vector<HWND> made_;
};

TEST_F(WindowTreeTest, SetWindowPosInsertAfterCases) {
  HWND parent = Make(WS_POPUP);
  HWND a = Make(WS_CHILD, parent), b = Make(WS_CHILD, parent), c = Make(WS_CHILD, parent);
  // Controls stack in creation order: the first is on top.
  ASSERT_EQ(Children(parent), (std::vector<HWND>{a, b, c}));
  struct Case {
    const char* name;
    HWND* move;
    HWND* after;  // null: use `special`
    HWND special;
    UINT flags;
    std::vector<HWND*> expected;
  } cases[] = {
      {"C to top", &c, nullptr, HWND_TOP, 0, {&c, &a, &b}},
      {"A to bottom", &a, nullptr, HWND_BOTTOM, 0, {&b, &c, &a}},
      {"A after B", &a, &b, nullptr, 0, {&b, &a, &c}},
      {"C after A", &c, &a, nullptr, 0, {&a, &c, &b}},
      {"B after itself", &b, &b, nullptr, 0, {&a, &b, &c}},
      {"NOZORDER", &c, nullptr, HWND_TOP, SWP_NOZORDER, {&a, &b, &c}},
      {"TOPMOST on a child is top", &b, nullptr, HWND_TOPMOST, 0, {&b, &a, &c}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetWindowPos(b, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // back to A, B, C
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_EQ(Children(parent), (std::vector<HWND>{a, b, c}));
    ASSERT_TRUE(SetWindowPos(*k.move, k.after ? *k.after : k.special, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | k.flags));
    std::vector<HWND> want;
    for (HWND* p : k.expected) want.push_back(*p);
    EXPECT_EQ(Children(parent), want);
  }
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // A, B, C again
  HWND stranger = Make(WS_POPUP);
  EXPECT_FALSE(SetWindowPos(a, stranger, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
  EXPECT_EQ(GetTopWindow(parent), a);
}

TEST_F(WindowTreeTest, TopmostWindowsStayAboveAndOwnedAboveOwner) {
  HWND normal = Make(WS_POPUP);
  HWND topmost = Make(WS_POPUP, nullptr, 0, 0, 100, 100, "", WS_EX_TOPMOST);
  HWND later = Make(WS_POPUP);  // opens on top of the normal band, under the topmost one
  std::vector<HWND> tops;
  EnumWindows([](HWND h, LPARAM p) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&tops));
  auto pos = [&](HWND h) { return std::find(tops.begin(), tops.end(), h) - tops.begin(); };
  EXPECT_LT(pos(topmost), pos(later));
  EXPECT_LT(pos(later), pos(normal));

  HWND owned = Make(WS_POPUP, normal);
  SetWindowPos(normal, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), normal);  // owned windows come along, above their owner
  EXPECT_EQ(GetWindow(normal, GW_OWNER), nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), normal);

  SetWindowPos(normal, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
  EXPECT_TRUE(GetWindowLongA(normal, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(normal, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLongA(normal, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowTreeTest, ParentsOwnersAndAncestors) {
  HWND frame = Make(WS_OVERLAPPEDWINDOW);
  HWND view = Make(WS_CHILD, frame);
  HWND edit = Make(WS_CHILD, view);
  HWND dialog = Make(WS_POPUP, edit);  // owned by the root of what was given
  HWND tool = Make(WS_OVERLAPPED, frame);
  HWND desk = GetDesktopWindow();
  EXPECT_EQ(GetParent(edit), view);
  EXPECT_EQ(GetParent(dialog), frame);
  EXPECT_EQ(GetParent(tool), nullptr);  // an owned overlapped window has no parent to report
  EXPECT_EQ(GetParent(frame), nullptr);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), frame);
  struct Case {
    HWND h;
    UINT flag;
    HWND expected;
  } cases[] = {{edit, GA_PARENT, view}, {frame, GA_PARENT, desk},  {edit, GA_ROOT, frame},
               {dialog, GA_ROOT, dialog}, {dialog, GA_ROOTOWNER, frame}, {tool, GA_ROOTOWNER, tool}};
  for (const Case& c : cases) EXPECT_EQ(GetAncestor(c.h, c.flag), c.expected) << c.flag;
  EXPECT_TRUE(IsChild(frame, edit));
  EXPECT_FALSE(IsChild(frame, dialog));
  EXPECT_FALSE(IsChild(edit, frame));
  EXPECT_EQ(GetWindow(frame, GW_ENABLEDPOPUP), frame);  // nothing visible yet
  ShowWindow(dialog, SW_SHOWNA);
  EXPECT_EQ(GetWindow(frame, GW_ENABLEDPOPUP), dialog);
  RECT d;
  ASSERT_TRUE(GetWindowRect(desk, &d));
  EXPECT_EQ(d.right - d.left, 1920);
  EXPECT_EQ(d.bottom - d.top, 1080);
}

TEST_F(WindowTreeTest, CoordinatesThroughNestedChildren) {
  HWND top = Make(WS_POPUP | WS_BORDER, nullptr, 100, 50, 300, 200);  // client at (101,51)
  HWND mid = Make(WS_CHILD | WS_VISIBLE, top, 10, 20, 150, 100, "", WS_EX_CLIENTEDGE);  // client at (113,73)
  HWND leaf = Make(WS_CHILD | WS_VISIBLE, mid, 5, 6, 40, 30);
  RECT r;
  ASSERT_TRUE(GetWindowRect(leaf, &r));
  EXPECT_EQ(r.left, 118);
  EXPECT_EQ(r.top, 79);
  EXPECT_EQ(r.right, 158);
  ASSERT_TRUE(GetClientRect(mid, &r));
  EXPECT_EQ(r.right, 146);
  EXPECT_EQ(r.bottom, 96);
  POINT p{1, 2};
  ASSERT_TRUE(ClientToScreen(leaf, &p));
  EXPECT_EQ(p.x, 119);
  EXPECT_EQ(p.y, 81);
  ASSERT_TRUE(ScreenToClient(top, &p));
  EXPECT_EQ(p.x, 18);
  EXPECT_EQ(p.y, 30);
  POINT pts[2] = {{0, 0}, {10, 10}};
  int ret = MapWindowPoints(leaf, top, pts, 2);
  EXPECT_EQ((short)LOWORD(ret), 17);
  EXPECT_EQ((short)HIWORD(ret), 28);
  EXPECT_EQ(pts[1].x, 27);
  ret = MapWindowPoints(nullptr, leaf, pts, 1);  // from the screen: negative offsets
  EXPECT_EQ((short)LOWORD(ret), -118);
  EXPECT_EQ((short)HIWORD(ret), -79);
  SetLastError(0);
  EXPECT_EQ(MapWindowPoints(reinterpret_cast<HWND>(0x4242), nullptr, pts, 1), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);

  // Finding by point: hidden tops are passed over; disabled and hidden children give way to their parent.
  EXPECT_NE(WindowFromPoint(POINT{120, 80}), leaf);
  ShowWindow(top, SW_SHOWNA);
  EXPECT_EQ(WindowFromPoint(POINT{120, 80}), leaf);
  EnableWindow(leaf, FALSE);
  EXPECT_EQ(WindowFromPoint(POINT{120, 80}), mid);
  EXPECT_EQ(ChildWindowFromPoint(mid, POINT{6, 7}), leaf);
  EXPECT_EQ(ChildWindowFromPointEx(mid, POINT{6, 7}, CWP_SKIPDISABLED), mid);
  EXPECT_EQ(ChildWindowFromPointEx(mid, POINT{-1, 7}, CWP_ALL), nullptr);
  ShowWindow(mid, SW_HIDE);
  EXPECT_EQ(ChildWindowFromPointEx(top, POINT{20, 30}, CWP_SKIPINVISIBLE), top);
  EXPECT_EQ(WindowFromPoint(POINT{120, 80}), top);
}

TEST_F(WindowTreeTest, ClientRectFollowsFramesAndAdjustWindowRectAgrees) {
  struct Case {
    DWORD style, ex;
    int cx, cy;  // expected client size of a 200x100 window
  } cases[] = {
      {WS_POPUP, 0, 200, 100},
      {WS_POPUP | WS_BORDER, 0, 198, 98},
      {WS_POPUP, WS_EX_CLIENTEDGE, 196, 96},
      {WS_POPUP | WS_DLGFRAME, 0, 194, 94},
      {WS_POPUP | WS_CAPTION, 0, 194, 71},
      {WS_OVERLAPPEDWINDOW, 0, 192, 69},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, 194, 77},
      {WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 181, 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.style << " " << c.ex);
    HWND h = Make(c.style, nullptr, 10, 10, 200, 100, "", c.ex);
    RECT r;
    GetClientRect(h, &r);
    EXPECT_EQ(r.right, c.cx);
    EXPECT_EQ(r.bottom, c.cy);
    if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) {
      RECT a{0, 0, r.right, r.bottom};
      AdjustWindowRectEx(&a, (DWORD)GetWindowLongA(h, GWL_STYLE), FALSE, c.ex);
      EXPECT_EQ(a.right - a.left, 200);
      EXPECT_EQ(a.bottom - a.top, 100);
    }
    // Resizing recomputes the client area through WM_NCCALCSIZE.
    SetWindowPos(h, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(h, &r);
    EXPECT_EQ(r.right, c.cx + 100);
    EXPECT_EQ(r.bottom, c.cy + 50);
  }
}

// Records the size/move messages the default WM_WINDOWPOSCHANGED sends.
std::vector<std::pair<UINT, LPARAM>> g_moves;
LRESULT CALLBACK MoveProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_MOVE || m == WM_SIZE) g_moves.push_back({m, l});
  return DefWindowProcA(h, m, w, l);
}

TEST_F(WindowTreeTest, WindowPosChangedSendsMoveAndSizeOnlyForChanges) {
  HWND parent = Make(WS_POPUP, nullptr, 0, 0, 400, 400);
  HWND h = Make(WS_CHILD | WS_BORDER, parent, 10, 10, 50, 50);
  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MoveProc));
  g_moves.clear();
  MoveWindow(h, 20, 30, 50, 50, TRUE);
  EXPECT_EQ(g_moves, (std::vector<std::pair<UINT, LPARAM>>{{WM_MOVE, MAKELPARAM(21, 31)}}));
  g_moves.clear();
  SetWindowPos(h, nullptr, 0, 0, 60, 70, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(g_moves, (std::vector<std::pair<UINT, LPARAM>>{{WM_SIZE, MAKELPARAM(58, 68)}}));
  g_moves.clear();
  SetWindowPos(h, nullptr, 20, 30, 60, 70, SWP_NOZORDER);  // nothing changes
  EXPECT_TRUE(g_moves.empty());
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.bottom, 100);
}

TEST_F(WindowTreeTest, EnumChildWindowsIsDepthFirstInZOrderAndStops) {
  HWND top = Make(WS_POPUP);
  HWND a = Make(WS_CHILD, top), b = Make(WS_CHILD, top);
  HWND a1 = Make(WS_CHILD, a), a2 = Make(WS_CHILD, a), b1 = Make(WS_CHILD, b);
  struct Ctx {
    std::vector<HWND> seen;
    size_t stopAfter;
  } ctx{{}, 100};
  auto proc = [](HWND h, LPARAM p) -> BOOL {
    auto* c = reinterpret_cast<Ctx*>(p);
    c->seen.push_back(h);
    return c->seen.size() < c->stopAfter;
  };
  EnumChildWindows(top, proc, reinterpret_cast<LPARAM>(&ctx));
  EXPECT_EQ(ctx.seen, (std::vector<HWND>{a, a1, a2, b, b1}));
  ctx = Ctx{{}, 3};
  EXPECT_FALSE(EnumChildWindows(top, proc, reinterpret_cast<LPARAM>(&ctx)));
  EXPECT_EQ(ctx.seen, (std::vector<HWND>{a, a1, a2}));

  // A window destroyed by the callback is not visited afterwards.
  static HWND s_kill;
  s_kill = b1;
  std::vector<HWND> seen;
  EnumChildWindows(top, [](HWND h, LPARAM p) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    if (s_kill) {
      DestroyWindow(s_kill);
      s_kill = nullptr;
    }
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<HWND>{a, a1, a2, b}));
  std::vector<HWND> mine;
  EXPECT_TRUE(EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM p) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&mine)));
  EXPECT_NE(std::find(mine.begin(), mine.end(), top), mine.end());
}

TEST_F(WindowTreeTest, FindWindowExByClassTitleAndAtom) {
  HWND first = Make(WS_POPUP, nullptr, 0, 0, 10, 10, "報價");
  HWND second = Make(WS_POPUP, nullptr, 0, 0, 10, 10, "報價", 0, 0, kOther);
  HWND parent = Make(WS_POPUP, nullptr, 0, 0, 10, 10, "Host");
  HWND c1 = Make(WS_CHILD, parent, 0, 0, 10, 10, "OK", 0, 1);
  HWND c2 = Make(WS_CHILD, parent, 0, 0, 10, 10, "Cancel", 0, 2, kOther);
  HWND c3 = Make(WS_CHILD, parent, 0, 0, 10, 10, "ok", 0, 3);
  EXPECT_EQ(FindWindowA(kOther, nullptr), second);
  EXPECT_EQ(FindWindowA("zephtreetest", "報價"), first);
  EXPECT_EQ(FindWindowA(MAKEINTATOM(atom_), "Host"), parent);
  EXPECT_EQ(FindWindowA(nullptr, "Host"), parent);
  EXPECT_EQ(FindWindowA(kClass, "OK"), nullptr);  // children are not top-level windows
  EXPECT_EQ(FindWindowExA(parent, nullptr, nullptr, "OK"), c1);
  EXPECT_EQ(FindWindowExA(parent, c1, nullptr, "OK"), c3);
  EXPECT_EQ(FindWindowExA(parent, c3, nullptr, "OK"), nullptr);
  EXPECT_EQ(FindWindowExA(parent, nullptr, kOther, nullptr), c2);
  EXPECT_EQ(FindWindowExA(nullptr, second, nullptr, "報價"), first);

  EXPECT_EQ(GetDlgItem(parent, 2), c2);
  EXPECT_EQ(GetDlgCtrlID(c3), 3);
  SetWindowLongA(c3, GWL_ID, 30);
  EXPECT_EQ(GetDlgItem(parent, 30), c3);
  SetLastError(0);
  EXPECT_EQ(GetDlgItem(parent, 3), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_CONTROL_ID_NOT_FOUND);
}

TEST_F(WindowTreeTest, SetParentKeepsNumbersInTheNewParent) {
  HWND p1 = Make(WS_POPUP, nullptr, 100, 100, 300, 300);
  HWND p2 = Make(WS_POPUP, nullptr, 500, 100, 300, 300);
  HWND child = Make(WS_CHILD | WS_VISIBLE, p1, 10, 20, 50, 50);
  HWND other = Make(WS_CHILD, p2);
  EXPECT_EQ(SetParent(child, p2), p1);
  EXPECT_EQ(GetParent(child), p2);
  EXPECT_EQ(GetWindow(p2, GW_CHILD), child);  // on top of its new siblings
  EXPECT_EQ(GetWindow(child, GW_HWNDNEXT), other);
  EXPECT_EQ(GetWindow(p1, GW_CHILD), nullptr);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 510);
  EXPECT_EQ(r.top, 120);
  EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE);
  // A window cannot go under its own descendant.
  SetLastError(0);
  EXPECT_EQ(SetParent(p2, child), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  // To the desktop: a top-level window at the same numbers, now on the screen.
  SetWindowLongA(child, GWL_STYLE, WS_POPUP);
  EXPECT_EQ(SetParent(child, nullptr), p2);
  EXPECT_EQ(GetAncestor(child, GA_PARENT), GetDesktopWindow());
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
}

TEST_F(WindowTreeTest, DeferredPositionsApplyInOrderAtTheEnd) {
  HWND parent = Make(WS_POPUP);
  HWND a = Make(WS_CHILD, parent), b = Make(WS_CHILD, parent);
  HDWP d = BeginDeferWindowPos(2);
  ASSERT_TRUE(d);
  d = DeferWindowPos(d, a, nullptr, 5, 5, 10, 10, SWP_NOZORDER);
  d = DeferWindowPos(d, b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  d = DeferWindowPos(d, a, nullptr, 7, 7, 0, 0, SWP_NOZORDER | SWP_NOSIZE);  // the later one wins
  ASSERT_TRUE(d);
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 0);  // nothing moves before the end
  ASSERT_TRUE(EndDeferWindowPos(d));
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.right, 17);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), b);
  EXPECT_FALSE(EndDeferWindowPos(d));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_DWP_HANDLE);

  d = BeginDeferWindowPos(1);
  EXPECT_EQ(DeferWindowPos(d, reinterpret_cast<HWND>(0x4242), nullptr, 0, 0, 0, 0, 0), nullptr);
  EXPECT_FALSE(EndDeferWindowPos(d));  // the batch was dropped
}

TEST_F(WindowTreeTest, DefaultPositionAndSize) {
  // Overlapped windows get a cascade position and a share of the screen; others get zeros.
  HWND a = Make(WS_OVERLAPPEDWINDOW, nullptr, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
  HWND b = Make(WS_OVERLAPPEDWINDOW, nullptr, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
  HWND popup = Make(WS_POPUP, nullptr, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
  HWND child = Make(WS_CHILD, a, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
  RECT ra, rb, r;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  EXPECT_GT(ra.left, 0);
  EXPECT_NE(ra.left, rb.left);
  EXPECT_EQ(ra.right - ra.left, 1440);
  EXPECT_EQ(ra.bottom - ra.top, 810);
  GetWindowRect(popup, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 0);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.right - r.left, 0);
}

TEST_F(WindowTreeTest, PlacementRoundTripsAndHandlesAreNotReused) {
  HWND h = Make(WS_OVERLAPPEDWINDOW, nullptr, 10, 20, 300, 200);
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  wp.showCmd = SW_SHOWMAXIMIZED;
  wp.rcNormalPosition = RECT{40, 50, 440, 350};
  ASSERT_TRUE(SetWindowPlacement(h, &wp));
  EXPECT_TRUE(IsZoomed(h));
  EXPECT_TRUE(IsWindowVisible(h));
  ShowWindow(h, SW_RESTORE);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.bottom, 350);

  DestroyWindow(h);
  HWND next = Make(WS_POPUP);
  EXPECT_NE(next, h);
  EXPECT_FALSE(IsWindow(h));
}

}  // namespace
