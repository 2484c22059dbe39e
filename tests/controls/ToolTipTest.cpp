// Tooltips: callback texts asked in the A or W form the tool window wants, the initial delay
// and hiding when the mouse leaves, and tracking tips that follow their position.
#include <gtest/gtest.h>

#include <string>

#include "CommonControlsFixture.h"

namespace {

// Links a test with OwnerProc: the test sets the answer format, the procedure fills in what it
// heard. The window keeps a raw pointer to this struct, so it must live as long as the window
// does.
struct Owner {
  bool unicode = false;
  UINT asked = 0;    // the NEEDTEXT code last received
  int pops = 0, shows = 0;
};

LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  auto* o = reinterpret_cast<Owner*>(GetWindowLongPtrA(h, GWLP_USERDATA));
  // The pointer is null until the constructor stores it, so messages sent while the window is
  // being created go on to DefWindowProcA.
  if (o && m == WM_NOTIFYFORMAT) return o->unicode ? NFR_UNICODE : NFR_ANSI;
  if (o && m == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHDR*>(l);
    if (nm->code == UINT(TTN_NEEDTEXTA)) {
      o->asked = nm->code;
      auto* di = reinterpret_cast<NMTTDISPINFOA*>(l);
      // This text goes into the buffer inside the structure itself, so nothing has to outlive the
      // call. The wide branch hands back a pointer instead.
      lstrcpyA(di->szText, "買進");
    } else if (nm->code == UINT(TTN_NEEDTEXTW)) {
      o->asked = nm->code;
      auto* di = reinterpret_cast<NMTTDISPINFOW*>(l);
      // Static because the tip reads the text through the pointer after this procedure has
      // returned; a local array would be gone by then.
      static const WCHAR text[] = L"賣出";
      di->lpszText = const_cast<WCHAR*>(text);
    } else if (nm->code == UINT(TTN_POP)) {
      ++o->pops;
    } else if (nm->code == UINT(TTN_SHOW)) {
      ++o->shows;
    }
    // Zero is also the answer to TTN_SHOW, which leaves the placing of the tip to the control.
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

struct TipFixture {
  // The order matters: the unicode flag and the user data are in place before the tip is created,
  // so a WM_NOTIFYFORMAT sent at any time from then on meets a filled Owner.
  explicit TipFixture(bool unicode) {
    owner.unicode = unicode;
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ZephTipOwner";
    // A second fixture in the same process registers the name again. That call fails, and the
    // window is made from the class already there, which has the same procedure.
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, "ZephTipOwner", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
    tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, nullptr, nullptr);
    // An initial delay of 1 ms keeps the waiting in WaitShown short.
    SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(1, 0));
  }
  ~TipFixture() {
    // The tip is owned by hwnd and would be destroyed along with it, so it goes first while its
    // handle is still valid. The owner member is still alive here for any last notification.
    DestroyWindow(tip);
    DestroyWindow(hwnd);
  }
  // Window and id together name a tool, so two calls with the same id describe the same one. The
  // text is a callback unless the test replaces lpszText before adding the tool.
  TOOLINFOA Tool(UINT flags, UINT_PTR id) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = flags;
    ti.hwnd = hwnd;
    ti.uId = id;
    // Client coordinates with exclusive right and bottom edges: (20, 20) is inside, (200, 150) is
    // outside.
    ti.rect = RECT{10, 10, 60, 40};
    ti.lpszText = LPSTR_TEXTCALLBACK;
    return ti;
  }
  // Hands the tip a made-up message directly; the tool window itself never sees the move. Tools
  // added without TTF_SUBCLASS depend on this relaying.
  void Move(int x, int y) {
    MSG m{hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, {}};
    SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  }
  bool Shown() const { return GetWindowLongA(tip, GWL_STYLE) & WS_VISIBLE; }
  // Runs the message loop until the tip shows (or a second passes).
  bool WaitShown() {
    // The delay runs on a timer whose messages arrive through this loop, so sleeping alone would
    // never show the tip. The 200 rounds of 5 ms make up the second, and a test that expects no
    // tip waits through all of them.
    for (int i = 0; i < 200 && !Shown(); ++i) {
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      Sleep(5);
    }
    return Shown();
  }
  Owner owner;
  HWND hwnd, tip;
};

TEST(ToolTip, CallbackTextIsAskedInTheFormTheToolWindowWants) {
  for (bool unicode : {false, true}) {
    // A new fixture for each format starts the counters at zero again.
    TipFixture f(unicode);
    TOOLINFOA ti = f.Tool(0, 7);
    ASSERT_TRUE(SendMessageA(f.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    f.Move(20, 20);
    ASSERT_TRUE(f.WaitShown()) << unicode;
    EXPECT_EQ(f.owner.asked, unicode ? UINT(TTN_NEEDTEXTW) : UINT(TTN_NEEDTEXTA));
    EXPECT_EQ(f.owner.shows, 1);
    TOOLINFOA cur{};
    cur.cbSize = sizeof cur;
    EXPECT_TRUE(SendMessageA(f.tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&cur)));
    EXPECT_EQ(cur.uId, 7u);
    // Moving off the tool hides the tip and tells the owner.
    f.Move(200, 150);
    // No messages are pumped after the move, so the tip has to hide while the relayed message is
    // being handled.
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.owner.pops, 1);
  }
}

TEST(ToolTip, FixedTextsAndTheirUpdates) {
  TipFixture f(false);
  TOOLINFOA ti = f.Tool(0, 1);
  ti.lpszText = const_cast<char*>("漲停");
  SendMessageA(f.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  char buf[80] = {};
  // A separate structure with the same window and id finds the tool, while its lpszText points at
  // the buffer to fill; reusing ti would aim the copy at a string literal.
  TOOLINFOA q = f.Tool(0, 1);
  q.lpszText = buf;
  SendMessageA(f.tip, TTM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(&q));
  EXPECT_STREQ(buf, "漲停");
  ti.lpszText = const_cast<char*>("跌停");
  SendMessageA(f.tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageA(f.tip, TTM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(&q));
  EXPECT_STREQ(buf, "跌停");
  EXPECT_EQ(SendMessageA(f.tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_FALSE(SendMessageA(f.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));  // same tool twice
  SendMessageA(f.tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  // One deletion brings the count from 1 to 0, so the refused second add left no entry behind.
  EXPECT_EQ(SendMessageA(f.tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  // An inactive tip never shows.
  SendMessageA(f.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageA(f.tip, TTM_ACTIVATE, FALSE, 0);
  f.Move(20, 20);
  EXPECT_FALSE(f.WaitShown());
}

// Tools that subclass the same window: deleting one leaves the others
// watching it, so the window's own mouse moves still show their tips.
TEST(ToolTip, ASubclassedWindowKeepsRelayingForItsOtherTools) {
  TipFixture f(false);
  TOOLINFOA a = f.Tool(TTF_SUBCLASS, 1), b = f.Tool(TTF_SUBCLASS, 2);
  // Moved away from the default rectangle of the first tool, so that (120, 20) lies in this one
  // alone.
  b.rect = RECT{100, 10, 160, 40};
  ASSERT_TRUE(SendMessageA(f.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&a)));
  ASSERT_TRUE(SendMessageA(f.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&b)));
  SendMessageA(f.tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&a));
  // Sent to the tool window and not to the tip. OwnerProc relays nothing, so the move can reach
  // the tip only through the subclassing.
  SendMessageA(f.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(120, 20));
  EXPECT_TRUE(f.WaitShown());
}

TEST(ToolTip, TrackingTipFollowsItsPosition) {
  TipFixture f(false);
  TOOLINFOA ti = f.Tool(TTF_TRACK | TTF_ABSOLUTE, 3);
  ti.lpszText = const_cast<char*>("19,850");
  SendMessageA(f.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  // The position is set before activation, so the tip comes up there. With TTF_ABSOLUTE the
  // window's corner lands exactly on the point given.
  SendMessageA(f.tip, TTM_TRACKPOSITION, 0, MAKELPARAM(150, 160));
  SendMessageA(f.tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  ASSERT_TRUE(f.Shown());
  RECT r;
  GetWindowRect(f.tip, &r);
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 160);
  SendMessageA(f.tip, TTM_TRACKPOSITION, 0, MAKELPARAM(400, 90));
  GetWindowRect(f.tip, &r);
  EXPECT_EQ(r.left, 400);
  EXPECT_EQ(r.top, 90);
  // Relayed mouse moves do not disturb a tracking tip.
  f.Move(250, 180);
  EXPECT_TRUE(f.Shown());
  SendMessageA(f.tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  EXPECT_FALSE(f.Shown());
}

TEST(ToolTip, AMaximumWidthBreaksOnlyLinesWiderThanIt) {
  TipFixture f(false);
  // A tracking tip shows at once on activation, so its size can be measured without a mouse or a
  // timer.
  TOOLINFOA ti = f.Tool(TTF_TRACK | TTF_ABSOLUTE, 4);
  ti.lpszText = const_cast<char*>("19,850");
  SendMessageA(f.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageA(f.tip, TTM_TRACKPOSITION, 0, MAKELPARAM(150, 160));
  SendMessageA(f.tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  ASSERT_TRUE(f.Shown());
  RECT plain;
  GetWindowRect(f.tip, &plain);
  SendMessageA(f.tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));

  // A generous maximum leaves a short text on one line at its own width.
  SendMessageA(f.tip, TTM_SETMAXTIPWIDTH, 0, 0x7FFF);
  SendMessageA(f.tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  ASSERT_TRUE(f.Shown());
  RECT wide;
  GetWindowRect(f.tip, &wide);
  EXPECT_EQ(wide.right - wide.left, plain.right - plain.left);
  EXPECT_EQ(wide.bottom - wide.top, plain.bottom - plain.top);
  SendMessageA(f.tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));

  // A narrow one breaks a longer text into taller, narrower lines.
  ti.lpszText = const_cast<char*>("19,850 19,900 19,950 20,000");
  SendMessageA(f.tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
  // The limit is the full width of the tip that held one price, so four prices cannot stay on one
  // line.
  SendMessageA(f.tip, TTM_SETMAXTIPWIDTH, 0, plain.right - plain.left);
  SendMessageA(f.tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  ASSERT_TRUE(f.Shown());
  RECT narrow;
  GetWindowRect(f.tip, &narrow);
  EXPECT_GT(narrow.bottom - narrow.top, plain.bottom - plain.top);
  // The bound is loose on purpose of the check: breaking must keep the tip within twice the single
  // price's width, not at an exact figure.
  EXPECT_LE(narrow.right - narrow.left, 2 * (plain.right - plain.left));
  SendMessageA(f.tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace
