// Frames of child windows: sizes that agree with AdjustWindowRectEx, the pixels of the default
// frames, hit codes, the caption with its buttons and active state, sizing and moving loops
// driven by injected input, and a window drawing its own frame.
#include "NonClientFixture.h"

namespace {

using nctest::Fixture;
using nctest::kClientColor;
using nctest::kParentColor;
using nctest::Sys;

// Puts child windows with various frame styles into the shared top-level window and checks the
// default frame code from three sides: rectangles, pixels on the top-level surface, and the
// messages the fixture's window procedure logs. Tests pump after creating or resizing a window,
// because pixels and logs are read only once its paints are dispatched. Where a test needs its own
// answers to messages it installs a handler, which runs after logging and before DefWindowProcA.
class NonClientTest : public Fixture {};

TEST_F(NonClientTest, FramesAgreeWithAdjustWindowRectAndDrawTheirEdges) {
  // The outer ring at (0,0) and the bottom-right pixel, one ring in, and where the client starts.
  struct Case {
    DWORD style, exStyle;
    COLORREF topLeft, bottomRight, innerTopLeft, innerBottomRight;
    // Frame thickness, so (inset, inset) is the first client pixel. WS_BORDER with
    // WS_EX_CLIENTEDGE gives 1 + 2 = 3; with a thickness of 1 the inner pair of colours is already
    // the client's.
    int inset;
  } cases[] = {
      {WS_BORDER, 0, Sys(COLOR_WINDOWFRAME), Sys(COLOR_WINDOWFRAME), kClientColor, kClientColor, 1},
      {0, WS_EX_CLIENTEDGE, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT),
       2},
      {0, WS_EX_STATICEDGE, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), kClientColor, kClientColor, 1},
      {WS_BORDER, WS_EX_CLIENTEDGE, Sys(COLOR_WINDOWFRAME), Sys(COLOR_WINDOWFRAME), Sys(COLOR_BTNSHADOW),
       Sys(COLOR_BTNHIGHLIGHT), 3},
      {WS_DLGFRAME, 0, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE), 3},
      {WS_THICKFRAME, WS_EX_WINDOWEDGE, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNHIGHLIGHT),
       Sys(COLOR_BTNSHADOW), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.style << "/" << c.exStyle);
    RECT want{0, 0, 60, 40};
    // The rectangle grows outwards from the wanted client: with WS_BORDER, 0,0,60,40 becomes
    // -1,-1,61,41, a 62 by 42 window. WS_CHILD is passed because Child adds it to the style.
    ASSERT_TRUE(AdjustWindowRectEx(&want, WS_CHILD | c.style, FALSE, c.exStyle));
    HWND h = Child(c.style, c.exStyle, 10, 10, want.right - want.left, want.bottom - want.top);
    Pump();
    RECT cr;
    GetClientRect(h, &cr);
    EXPECT_EQ(cr.right, 60);
    EXPECT_EQ(cr.bottom, 40);
    RECT wr;
    GetWindowRect(h, &wr);
    int w = wr.right - wr.left, ht = wr.bottom - wr.top;
    EXPECT_EQ(Pixel(h, 0, 0), c.topLeft);
    EXPECT_EQ(Pixel(h, w - 1, ht - 1), c.bottomRight);
    EXPECT_EQ(Pixel(h, 1, 1), c.innerTopLeft);
    EXPECT_EQ(Pixel(h, w - 2, ht - 2), c.innerBottomRight);
    EXPECT_EQ(Pixel(h, c.inset, c.inset), kClientColor);
    // Column -1 is column 9 of the parent, since the child starts at 10.
    EXPECT_EQ(Pixel(h, -1, 5), kParentColor);  // nothing drawn outside the window
    // The next case is created at the same place, so this window has to go first.
    DestroyWindow(h);
  }
}

// A window that grows or shrinks in place draws its frame at its new edges.
TEST_F(NonClientTest, AResizedWindowRedrawsItsFrame) {
  HWND h = Child(WS_BORDER, 0, 10, 10, 62, 42);
  Pump();
  // From 62x42 the window grows downwards, then to the right, then shrinks both ways, so the right
  // and bottom edges each move out and back in.
  const struct {
    int cx, cy;
  } sizes[] = {{62, 82}, {92, 82}, {50, 30}};
  for (const auto& sz : sizes) {
    SCOPED_TRACE(testing::Message() << sz.cx << "x" << sz.cy);
    SetWindowPos(h, nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    // Both bottom corners, the top right corner and the middle of the bottom edge: for 92x82 these
    // are (0,81), (91,81), (91,0) and (46,81).
    for (POINT p : {POINT{0, sz.cy - 1}, POINT{sz.cx - 1, sz.cy - 1}, POINT{sz.cx - 1, 0}, POINT{sz.cx / 2, sz.cy - 1}})
      EXPECT_EQ(Pixel(h, p.x, p.y), Sys(COLOR_WINDOWFRAME)) << p.x << "," << p.y;
    EXPECT_EQ(Pixel(h, sz.cx - 2, sz.cy - 2), kClientColor);
  }
}

TEST_F(NonClientTest, HitCodesOfBordersCaptionAndButtons) {
  HWND h = Child(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME, 0, 20, 20, 200, 120);
  // Frame 4, caption 23 below it: buttons of 19 pixels, 2 in from the right of the caption band.
  struct Case {
    // Window coordinates. The close button covers x 175 to 193 and is probed at 184, maximize at
    // 163 and minimize at 144; the 2-pixel gap lies only between close and maximize, the other two
    // touch.
    int x, y;
    LRESULT hit;
  } cases[] = {
      {100, 60, HTCLIENT},    {60, 12, HTCAPTION},   {200 - 4 - 2 - 10, 12, HTCLOSE},
      {200 - 4 - 2 - 19 - 2 - 10, 12, HTMAXBUTTON}, {200 - 4 - 2 - 19 - 2 - 19 - 10, 12, HTMINBUTTON},
      {1, 60, HTLEFT},        {198, 60, HTRIGHT},    {100, 1, HTTOP},
      {100, 118, HTBOTTOM},   {0, 0, HTTOPLEFT},     {199, 119, HTBOTTOMRIGHT},
      {-1, 60, HTNOWHERE},
  };
  for (const Case& c : cases) {
    POINT p = At(h, c.x, c.y);
    // The hit test takes a screen point, x in the low word and y in the high one. With the child
    // at (120,120) on the screen, (100,60) is sent as (220,180).
    EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.hit) << c.x << "," << c.y;
  }
  // A tool window's caption has only the close button.
  HWND tool = Child(WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW, 240, 20, 120, 80);
  // x comes to 92, just left of the close button, where a maximize button would sit. The style
  // asks for one, yet the point must count as caption.
  POINT p = At(tool, 120 - 3 - 2 - 16 - 2 - 5, 8);
  EXPECT_EQ(SendMessageA(tool, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTCAPTION);
}

TEST_F(NonClientTest, CaptionShowsActiveStateAndItsCloseButtonCloses) {
  HWND h = Child(WS_CAPTION | WS_SYSMENU, 0, 20, 20, 200, 120, nctest::kClass, "Quotes");
  Pump();
  // Dialog frame 3; the caption band starts below it.
  EXPECT_EQ(Pixel(h, 150, 5), Sys(COLOR_INACTIVECAPTION));
  // The caption is 23 rows high, 3 to 25, so row 25 still has its colour and row 26 is the
  // client's first.
  EXPECT_EQ(Pixel(h, 150, 3 + 22), Sys(COLOR_INACTIVECAPTION));
  EXPECT_EQ(Pixel(h, 150, 3 + 23), kClientColor);
  // The pixel is read straight after the call, with no pump between, so the caption has to be
  // redrawn while the message is handled.
  SendMessageA(h, WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(Pixel(h, 150, 5), Sys(COLOR_ACTIVECAPTION));
  SendMessageA(h, WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(Pixel(h, 150, 5), Sys(COLOR_INACTIVECAPTION));

  // Pressing the close button and leaving it does nothing; releasing over it closes.
  POINT close = At(h, 200 - 3 - 2 - 9, 3 + 11);
  // Drag releases at the last point of its path, here (106,64) in the window, which is client
  // area.
  Drag(close, {POINT{close.x - 80, close.y + 50}});
  Pump();
  EXPECT_TRUE(IsWindow(h));
  EXPECT_TRUE(Of(h, WM_SYSCOMMAND).empty());
  // An empty path releases where the button was pressed.
  Drag(close, {});
  Pump();
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(NonClientTest, BorderDragSizesAndCaptionDragMovesTheChild) {
  HWND h = Child(WS_CAPTION | WS_THICKFRAME, 0, 20, 20, 200, 120);
  Pump();
  // A WM_SIZING handler that limits the width is obeyed.
  nctest::Handler() = [&](HWND w, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (w == h && m == WM_SIZING) {
      RECT* r = reinterpret_cast<RECT*>(l);
      // The move asks for a width of 220, which passes; the release asks for 280 and is cut to
      // 250. The height is left alone and reaches 120 + 30 = 150.
      r->right = std::min<LONG>(r->right, r->left + 250);
      return TRUE;
    }
    return std::nullopt;
  };
  POINT corner = At(h, 199, 119);
  Mouse(corner, zdisplay::MouseKind::Down);
  Mouse(POINT{corner.x + 20, corner.y + 10}, zdisplay::MouseKind::Move);
  Mouse(POINT{corner.x + 80, corner.y + 30}, zdisplay::MouseKind::Up);  // the release sizes too
  Pump();
  RECT wr;
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr.right - wr.left, 250);
  EXPECT_EQ(wr.bottom - wr.top, 150);
  std::vector<UINT> seq;
  // Frame paints are left out because their number does not matter here, and the system command is
  // checked on its own below.
  for (const auto& l : nctest::Log())
    if (l.hwnd == h && l.msg != WM_NCPAINT && l.msg != WM_SYSCOMMAND) seq.push_back(l.msg);
  EXPECT_EQ(seq, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_SIZING, WM_SIZING, WM_EXITSIZEMOVE}));
  auto sizing = Of(h, WM_SIZING);
  ASSERT_FALSE(sizing.empty());
  EXPECT_EQ(sizing[0].wParam, WPARAM(WMSZ_BOTTOMRIGHT));
  // The pressed pixel is the window's last column and a rectangle's right edge is one past it,
  // hence the 1. The log copies the rectangle before the handler can change it.
  EXPECT_EQ(sizing[0].rect.right, corner.x + 1 + 20);  // screen coordinates
  ASSERT_EQ(Of(h, WM_SYSCOMMAND).size(), 1u);
  // The low four bits of the command carry the edge being dragged.
  EXPECT_EQ(Of(h, WM_SYSCOMMAND)[0].wParam, WPARAM(SC_SIZE | WMSZ_BOTTOMRIGHT));

  // The counts below are for the move alone.
  nctest::Log().clear();
  nctest::Handler() = nullptr;
  POINT grip = At(h, 60, 12);
  RECT before;
  GetWindowRect(h, &before);
  Drag(grip, {POINT{grip.x + 15, grip.y + 7}});
  Pump();
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr.left, before.left + 15);
  EXPECT_EQ(wr.top, before.top + 7);
  EXPECT_EQ(wr.right - wr.left, before.right - before.left);
  ASSERT_EQ(Of(h, WM_MOVING).size(), 2u);  // the move and the release at the same point
  EXPECT_EQ(Of(h, WM_MOVING)[0].rect.left, before.left + 15);
  EXPECT_EQ(Of(h, WM_SYSCOMMAND)[0].wParam, WPARAM(SC_MOVE | HTCAPTION));
  RECT inParent = wr;
  // The rectangle is mapped as two points. The child started at 20 in its parent and sizing by the
  // bottom right corner left that alone, so the move brings it to 20 + 15 = 35.
  MapWindowPoints(nullptr, top_, reinterpret_cast<POINT*>(&inParent), 2);
  EXPECT_EQ(inParent.left, 35);
}

TEST_F(NonClientTest, EscapeDuringASizeLoopPutsTheWindowBack) {
  HWND h = Child(WS_THICKFRAME, 0, 20, 20, 100, 80);
  Pump();
  RECT before;
  GetWindowRect(h, &before);
  POINT edge = At(h, 99, 40);
  nctest::Handler() = [&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Posting from inside WM_SIZING puts the key in the queue while the size loop is running. The
    // message itself is left unanswered, so default handling goes on.
    if (w == h && m == WM_SIZING) PostMessageA(h, WM_KEYDOWN, VK_ESCAPE, 0);
    return std::nullopt;
  };
  Mouse(edge, zdisplay::MouseKind::Down);
  Mouse(POINT{edge.x + 30, edge.y}, zdisplay::MouseKind::Move);
  Pump();
  RECT after;
  GetWindowRect(h, &after);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(Codes(h, WM_EXITSIZEMOVE).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
  // The button comes up only after the loop has ended, and that late release still has to be
  // pumped through.
  Mouse(POINT{edge.x + 30, edge.y}, zdisplay::MouseKind::Up);
  Pump();
}

TEST_F(NonClientTest, WindowWithItsOwnFrameKeepsIt) {
  // Answers WM_NCCALCSIZE with a 6-pixel frame and paints it red through GetWindowDC.
  const COLORREF red = RGB(255, 0, 0);
  // Null until Child returns, since the handle is not known while the window is being created.
  // Until then the handler answers WM_NCCALCSIZE for whichever window asks and leaves WM_NCPAINT
  // to the default.
  HWND self = nullptr;
  nctest::Handler() = [&](HWND w, UINT m, WPARAM wp, LPARAM l) -> std::optional<LRESULT> {
    if (self && w != self) return std::nullopt;
    if (m == WM_NCCALCSIZE) {
      // A nonzero wParam passes NCCALCSIZE_PARAMS, whose first rectangle is the one to shrink;
      // otherwise lParam is a plain RECT. Taking 6 off each side of 100x80 leaves a client of
      // 88x68.
      RECT* r = wp ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : reinterpret_cast<RECT*>(l);
      InflateRect(r, -6, -6);
      return 0;
    }
    if (m == WM_NCPAINT && self) {
      HDC dc = GetWindowDC(w);
      RECT wr;
      GetWindowRect(w, &wr);
      RECT all{0, 0, wr.right - wr.left, wr.bottom - wr.top};
      HBRUSH b = CreateSolidBrush(red);
      FillRect(dc, &all, b);
      DeleteObject(b);
      ReleaseDC(w, dc);
      return 0;
    }
    return std::nullopt;
  };
  HWND h = Child(WS_BORDER | WS_CAPTION, WS_EX_CLIENTEDGE, 20, 20, 100, 80);
  self = h;
  // Nothing moves or changes size; SWP_FRAMECHANGED alone has the frame worked out and painted
  // again, now that the handler knows its window.
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  Pump();
  RECT cr;
  GetClientRect(h, &cr);
  EXPECT_EQ(cr.right, 88);
  EXPECT_EQ(cr.bottom, 68);
  EXPECT_GE(Of(h, WM_NCPAINT).size(), 1u);
  // Points inside the 6-pixel frame, among them (5,40) in its innermost column and the far corner
  // (99,79).
  for (POINT p : {POINT{0, 0}, POINT{2, 2}, POINT{5, 40}, POINT{50, 3}, POINT{99, 79}})
    EXPECT_EQ(Pixel(h, p.x, p.y), red) << p.x << "," << p.y;
  EXPECT_EQ(Pixel(h, 6, 6), kClientColor);
  // The default activation handler leaves the frame to the window.
  SendMessageA(h, WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(Pixel(h, 50, 3), red);
}

}  // namespace
