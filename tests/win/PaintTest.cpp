// Painting: update regions and WM_PAINT, BeginPaint clipping, erasing, scrolling,
// system colours and the native windows behind top-level windows.
#include <gtest/gtest.h>
#include <windows.h>
#include <zdisplay/Backend.h>
#include <zdisplay/HeadlessBackend.h>
#include <zwin/PaintHooks.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace {

// Checks when WM_PAINT arrives, what it covers and which pixels end up on a window's surface,
// using the headless back end. PaintProc records the PAINTSTRUCT and window of each BeginPaint and
// then calls whichever drawing callback the test has put in a global. A typical test makes
// windows, drains the queue to get the first paint out of the way, clears the records, and then
// does the step it is about. Drain dispatches messages and reports their order, and Pixel reads
// the result. The globals outlive a test, so SetUp resets them.
std::function<void(HWND, const PAINTSTRUCT&)> g_paint;  // draws inside BeginPaint/EndPaint
std::function<bool(HWND)> g_rawPaint;                    // true: handled WM_PAINT itself
// Gets one entry per BeginPaint, together with g_painted. The hdc in a stored copy is finished
// once EndPaint has run, so tests look only at the other fields, such as rcPaint and fErase.
std::vector<PAINTSTRUCT> g_paints;
std::vector<HWND> g_painted;
// Draws a window's client area into the DC that came with WM_PRINTCLIENT; when empty, the message
// is answered without drawing.
std::function<void(HWND, HDC)> g_printClient;

LRESULT CALLBACK PaintProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_PAINT: {
      // A callback that returns true skips BeginPaint, which would have validated the update
      // region, so the window goes on asking for paint.
      if (g_rawPaint && g_rawPaint(h)) return 0;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      EXPECT_TRUE(dc);
      g_paints.push_back(ps);
      g_painted.push_back(h);
      if (g_paint) g_paint(h, ps);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_PRINT:
      // wParam is the target DC and lParam the PRF_ flags. Client contents come back to this
      // procedure as WM_PRINTCLIENT, for the children too when they are asked for.
      return zwin::DefPrint(h, reinterpret_cast<HDC>(w), l);
    case WM_PRINTCLIENT:
      if (g_printClient) g_printClient(h, reinterpret_cast<HDC>(w));
      return 0;
    case WM_ERASEBKGND:
      // DefWindowProc's default, called directly so the test does not depend on it.
      return zwin::DefEraseBackground(h, reinterpret_cast<HDC>(w));
  }
  return DefWindowProcA(h, m, w, l);
}

const char kClass[] = "ZephPaintTest";
const char kBareClass[] = "ZephPaintBare";  // no background brush

// Reads the surface of a top-level window; a child's pixel is read through its top-level window,
// in that window's coordinates. The point is not checked against the surface, so callers must stay
// inside it. Without a surface the result is 0xFFFFFFFF, which RGB cannot produce, as it leaves
// the top byte zero.
COLORREF Pixel(HWND h, int x, int y) {
  cairo_surface_t* s = zwin::WindowSurfaceOf(h);
  if (!s) return 0xFFFFFFFF;
  // Cairo may still hold drawing back; the flush completes it before the bytes are read directly.
  cairo_surface_flush(s);
  auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  uint32_t p = reinterpret_cast<uint32_t*>(row)[x];
  // The surface keeps red in bits 16 to 23 while a COLORREF has it in the lowest byte, so red and
  // blue change places: 0x0000FF in the surface is RGB(0, 0, 255).
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void Fill(HDC dc, RECT r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// Dispatches what is queued; bounded so a paint that never validates cannot hang.
std::vector<UINT> Drain(int limit = 50) {
  std::vector<UINT> seen;
  MSG msg;
  // The limit is tested before the queue is touched, so Drain(1) never removes a second message
  // and loses it.
  while (limit-- > 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    seen.push_back(msg.message);
    DispatchMessageA(&msg);
  }
  return seen;
}

// Keeps the top-level windows a test makes and destroys them after it, newest first; children go
// with their parents. A test that destroys a top-level window itself must also take it out of
// windows_, or TearDown destroys it again.
class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zdisplay::Select("headless"));
    g_paint = nullptr;
    g_rawPaint = nullptr;
    g_printClient = nullptr;
    g_paints.clear();
    g_painted.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = PaintProc;
    wc.lpszClassName = kClass;
    // A system colour index plus one stands for a brush in a window class; the one is added so
    // that index 0 differs from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);
    ASSERT_TRUE(RegisterClassA(&wc));
    wc.lpszClassName = kBareClass;
    wc.hbrBackground = nullptr;
    ASSERT_TRUE(RegisterClassA(&wc));
  }
  void TearDown() override {
    // The callbacks refer to local variables of the test that has just returned, so they are
    // dropped before destroying windows can send more messages.
    g_paint = nullptr;
    g_rawPaint = nullptr;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) Destroy(*it);
    UnregisterClassA(kClass, nullptr);
    UnregisterClassA(kBareClass, nullptr);
  }

  // The window table's hooks may not be wired yet: call them here too (they
  // are idempotent).
  HWND Make(DWORD style, HWND parent, RECT r, const char* cls = kClass, DWORD ex = 0) {
    // The window is made hidden even when the style asks for WS_VISIBLE, and Show then brings it
    // up, so the paint hook hears of it as a separate change.
    HWND h = CreateWindowExA(ex, cls, "", style & ~WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             parent, nullptr, nullptr, nullptr);
    EXPECT_TRUE(h);
    if (!parent) windows_.push_back(h);
    if (style & WS_VISIBLE) Show(h);
    return h;
  }
  void Show(HWND h) {
    ShowWindow(h, SW_SHOWNA);
    RECT r = WindowRectInParent(h);
    // The rectangle is passed as both old and new, and the flags say that nothing moved or changed
    // size, so this reports the showing alone.
    zwin::OnWindowPosChanged(h, r, r, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void Destroy(HWND h) {
    DestroyWindow(h);
    zwin::OnWindowDestroyed(h);
  }
  // A size change, reported as the window table reports it.
  static void SizeTo(HWND h, int cx, int cy) {
    // Has to be read before SetWindowPos, since the hook wants the rectangle from before the
    // change.
    RECT oldR = WindowRectInParent(h);
    SetWindowPos(h, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    zwin::OnWindowPosChanged(h, oldR, oldR, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  static RECT WindowRectInParent(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    // A child's rectangle is turned into its parent's client coordinates by mapping the two
    // corners; a top-level window keeps screen coordinates.
    if (HWND p = GetParent(h)) MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  std::vector<HWND> windows_;
};

TEST_F(PaintTest, OnePaintComesAfterPostedMessagesWithTheUnionOfInvalidRects) {
  HWND h = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 80});
  Drain();
  g_paints.clear();
  // Two separate rectangles whose common box is 5,5 to 40,60. That box is what rcPaint must hold,
  // although most of it was not asked for.
  RECT a{5, 5, 10, 10}, b{30, 20, 40, 60};
  ASSERT_TRUE(InvalidateRect(h, &a, FALSE));
  PostMessageA(h, WM_USER, 0, 0);
  ASSERT_TRUE(InvalidateRect(h, &b, TRUE));
  PostMessageA(h, WM_USER + 1, 0, 0);
  std::vector<UINT> got = Drain();
  // The first rectangle was made invalid before either message was posted, yet the paint comes
  // last: WM_PAINT is produced only when no posted message is waiting.
  EXPECT_EQ(got, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT}));
  ASSERT_EQ(g_paints.size(), 1u);
  EXPECT_EQ(g_paints[0].rcPaint.left, 5);
  EXPECT_EQ(g_paints[0].rcPaint.top, 5);
  EXPECT_EQ(g_paints[0].rcPaint.right, 40);
  EXPECT_EQ(g_paints[0].rcPaint.bottom, 60);
  // The erase asked for by the second rectangle was done by the class brush.
  EXPECT_FALSE(g_paints[0].fErase);
  RECT u;
  // BeginPaint validated the whole region, so nothing is left to paint.
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));

  // Invalid areas outside the client area are dropped; a hidden window is not painted.
  RECT outside{200, 200, 300, 300};
  // The client area is 100 by 80, so this rectangle misses it altogether.
  InvalidateRect(h, &outside, FALSE);
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
  HWND hidden = Make(WS_POPUP, nullptr, {0, 0, 50, 50});
  InvalidateRect(hidden, nullptr, FALSE);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PaintTest, PaintRepeatsUntilValidated) {
  HWND h = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 60, 60});
  Drain();
  int raw = 0;
  g_rawPaint = [&](HWND) { ++raw; return true; };  // never calls BeginPaint
  InvalidateRect(h, nullptr, FALSE);
  // With the region never validated the queue would not run dry. The limit of five ends the loop,
  // and all five messages are paints.
  std::vector<UINT> got = Drain(5);
  EXPECT_EQ(got, std::vector<UINT>(5, WM_PAINT));
  EXPECT_EQ(raw, 5);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
  // Validating half leaves the other half; validating all stops it.
  RECT half{0, 0, 60, 30};
  ValidateRect(h, &half);
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
  // The upper 30 rows were validated, so what remains starts at row 30.
  EXPECT_EQ(u.top, 30);
  ValidateRect(h, nullptr);
  EXPECT_TRUE(Drain().empty());
  // RedrawWindow's flags: an internal paint has no region, RDW_VALIDATE takes it away.
  RedrawWindow(h, nullptr, nullptr, RDW_INTERNALPAINT);
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
  // One message is enough to see the internal paint arrive, though there is no update region
  // behind it.
  EXPECT_EQ(Drain(1), std::vector<UINT>{WM_PAINT});
  RedrawWindow(h, nullptr, nullptr, RDW_VALIDATE | RDW_NOINTERNALPAINT);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PaintTest, ParentsPaintBeforeChildrenAndClipChildrenKeepsChildPixels) {
  HWND top = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, {0, 0, 100, 100});
  Make(WS_CHILD | WS_VISIBLE, top, {10, 10, 40, 40});
  // Both windows fill the same oversized rectangle in their own coordinates, so it is clipping
  // that keeps the child's blue within its 30 by 30 pixels.
  g_paint = [&](HWND h, const PAINTSTRUCT& ps) {
    Fill(ps.hdc, RECT{0, 0, 100, 100}, h == top ? RGB(255, 0, 0) : RGB(0, 0, 255));
  };
  Drain();
  ASSERT_GE(g_painted.size(), 2u);
  // The child has to come second, or the parent's background would be able to cover it in windows
  // without WS_CLIPCHILDREN.
  EXPECT_EQ(g_painted[0], top);
  EXPECT_EQ(Pixel(top, 20, 20), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(top, 5, 5), RGB(255, 0, 0));

  // The parent repaints alone: its DC must not reach into the child.
  g_paint = [&](HWND h, const PAINTSTRUCT& ps) { Fill(ps.hdc, RECT{0, 0, 100, 100}, RGB(0, 255, 0)); };
  g_painted.clear();
  InvalidateRect(top, nullptr, FALSE);
  // Paints at once, without the queue. The exact list that follows shows the child was neither
  // invalidated nor sent a paint.
  UpdateWindow(top);
  EXPECT_EQ(g_painted, std::vector<HWND>{top});
  EXPECT_EQ(Pixel(top, 20, 20), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(top, 50, 50), RGB(0, 255, 0));
}

// The paint search passes by windows it found hidden until something is shown:
// each way a window comes into view brings its waiting paint.
TEST_F(PaintTest, AWindowWaitingWhileHiddenIsPaintedWhenItComesIntoView) {
  struct Case {
    const char* how;
    // Brings the child into view. Cases that show the parent ignore the second argument, and
    // SetParent ignores the first.
    std::function<void(HWND parent, HWND child)> show;
  };
  const Case cases[] = {
      {"ShowWindow", [this](HWND parent, HWND) { Show(parent); }},
      {"the style",
       [](HWND parent, HWND) { SetWindowLongA(parent, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) | WS_VISIBLE); }},
      {"SetParent",
       [this](HWND, HWND child) {
         HWND shown = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 80, 80});
         // The new parent's own first paint is taken out of the way, so what is recorded later
         // follows from the SetParent call.
         Drain();
         g_painted.clear();
         SetParent(child, shown);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    HWND parent = Make(WS_POPUP | WS_CLIPCHILDREN, nullptr, {0, 0, 80, 80});
    HWND child = Make(WS_CHILD | WS_VISIBLE, parent, {10, 10, 30, 30});
    HWND other = Make(WS_POPUP | WS_VISIBLE, nullptr, {100, 0, 140, 40});
    Drain();
    // The child has WS_VISIBLE itself but its parent is hidden, so it is not in view and its paint
    // has to wait.
    InvalidateRect(child, nullptr, FALSE);
    g_painted.clear();
    EXPECT_TRUE(Drain().empty());
    InvalidateRect(other, nullptr, FALSE);  // found while the hidden one waits
    Drain();
    EXPECT_EQ(g_painted, std::vector<HWND>{other});
    g_painted.clear();
    c.show(parent, child);
    Drain();
    // The parent coming into view may be painted as well, so the child is looked for in the list
    // instead of being expected alone.
    EXPECT_NE(std::find(g_painted.begin(), g_painted.end(), child), g_painted.end());
    RECT u;
    EXPECT_FALSE(GetUpdateRect(child, &u, FALSE));
  }
}

TEST_F(PaintTest, GetDCIsClippedToTheVisibleArea) {
  // The bare class has no background brush, so no erase can colour the pixels probed below.
  HWND top = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, kBareClass);
  // z-order: later children go below? Create both, then raise `upper`.
  HWND lower = Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, top, {0, 0, 50, 50}, kBareClass);
  HWND upper = Make(WS_CHILD | WS_VISIBLE, top, {25, 25, 75, 75}, kBareClass);
  HWND hidden = Make(WS_CHILD, top, {60, 0, 100, 20}, kBareClass);
  // With this one on top, the square from (25,25) to (50,50) belongs to both siblings, and the
  // lower one must not draw there.
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Drain();
  HDC dc = GetDC(top);
  // Gives the whole surface, children's areas included, a known black, against which the grey of a
  // case stands out.
  Fill(dc, RECT{0, 0, 100, 100}, RGB(0, 0, 0));  // parent without WS_CLIPCHILDREN: draws under children
  ReleaseDC(top, dc);

  struct Case {
    HWND hwnd;
    POINT probe;  // in the top-level window
    bool drawn;
  } cases[] = {
      {lower, {10, 10}, true},    // its own area
      {lower, {30, 30}, false},   // under the sibling above it
      {upper, {30, 30}, true},
      {upper, {80, 80}, false},   // outside its client area
      {hidden, {70, 10}, false},  // hidden: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "probe " << c.probe.x << "," << c.probe.y);
    HDC d = GetDC(c.hwnd);
    ASSERT_TRUE(d);
    EXPECT_EQ(WindowFromDC(d), c.hwnd);
    // Reaches well beyond the client area of each window on all sides, so only the DC's clipping
    // decides whether a probe turns grey.
    Fill(d, RECT{-200, -200, 200, 200}, RGB(9, 9, 9));
    EXPECT_EQ(ReleaseDC(c.hwnd, d), 1);
    EXPECT_EQ(Pixel(top, c.probe.x, c.probe.y), c.drawn ? RGB(9, 9, 9) : RGB(0, 0, 0));
    HDC reset = GetDC(top);
    Fill(reset, RECT{0, 0, 100, 100}, RGB(0, 0, 0));
    ReleaseDC(top, reset);
  }
  // A handle that GetDC did not give out is refused with 0.
  EXPECT_EQ(ReleaseDC(top, reinterpret_cast<HDC>(0x1234)), 0);
}

TEST_F(PaintTest, EraseUsesTheClassBrush) {
  struct Case {
    const char* cls;
    // FALSE when WM_ERASEBKGND found a brush and erased; TRUE when it did not, which leaves the
    // erasing to the painter.
    BOOL fErase;     // what BeginPaint tells the painter
    // 0xFFFFFFFF means the pixel is not checked, because without a brush nothing defines its
    // colour.
    COLORREF pixel;  // after the paint
  } cases[] = {
      {kClass, FALSE, RGB(0, 120, 215)},  // COLOR_HIGHLIGHT + 1
      {kBareClass, TRUE, 0xFFFFFFFF},     // no brush: the painter must erase
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    HWND h = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 40, 40}, c.cls);
    g_paints.clear();
    Drain();
    ASSERT_EQ(g_paints.size(), 1u);
    EXPECT_EQ(g_paints[0].fErase, c.fErase);
    if (c.pixel != 0xFFFFFFFF) {
      EXPECT_EQ(Pixel(h, 20, 20), c.pixel);
    }
    // Without bErase no WM_ERASEBKGND: the pixels stay.
    HDC dc = GetDC(h);
    // Drawn outside a paint as a marker: a background erase in the next paint would replace it
    // with the class colour.
    Fill(dc, RECT{0, 0, 40, 40}, RGB(1, 2, 3));
    ReleaseDC(h, dc);
    InvalidateRect(h, nullptr, FALSE);
    g_paints.clear();
    Drain();
    ASSERT_EQ(g_paints.size(), 1u);
    EXPECT_FALSE(g_paints[0].fErase);
    EXPECT_EQ(Pixel(h, 20, 20), RGB(1, 2, 3));
  }
}

TEST_F(PaintTest, SystemColoursAndTheirBrushes) {
  struct Case {
    int index;
    COLORREF color;
  } cases[] = {
      {COLOR_BTNFACE, RGB(240, 240, 240)}, {COLOR_WINDOW, RGB(255, 255, 255)},
      {COLOR_WINDOWTEXT, RGB(0, 0, 0)},    {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
      {COLOR_INFOBK, RGB(255, 255, 225)},  {COLOR_GRAYTEXT, RGB(109, 109, 109)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    LOGBRUSH lb{};
    // The brush is opened up through GetObject, so its colour is compared with the table as well
    // as the index.
    ASSERT_EQ(GetObjectA(GetSysColorBrush(c.index), sizeof lb, &lb), (int)sizeof lb);
    EXPECT_EQ(lb.lbColor, c.color);
  }
  // Index 25 is a gap among the system colours and 31 is one past the last, COLOR_MENUBAR.
  EXPECT_EQ(GetSysColorBrush(25), nullptr);
  EXPECT_EQ(GetSysColorBrush(31), nullptr);

  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  DeleteObject(face);  // a system brush survives it
  INT idx = COLOR_BTNFACE;
  COLORREF mint = RGB(10, 200, 30);
  ASSERT_TRUE(SetSysColors(1, &idx, &mint));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), mint);
  // The handle stays the same and the brush behind it takes the new colour, so code that kept the
  // handle draws with mint too.
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectA(face, sizeof lb, &lb), (int)sizeof lb);
  EXPECT_EQ(lb.lbColor, mint);
  COLORREF back = RGB(240, 240, 240);
  // The colour table is shared by the whole process, so later tests would see the changed colour.
  SetSysColors(1, &idx, &back);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnce) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 80, 80});
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, {0, 0, 20, 20});
  Drain();
  g_painted.clear();
  EXPECT_TRUE(UpdateWindow(top));
  EXPECT_TRUE(g_painted.empty());  // nothing invalid: nothing sent
  InvalidateRect(top, nullptr, TRUE);  // no WS_CLIPCHILDREN: the child is invalid too
  EXPECT_TRUE(UpdateWindow(top));
  // Parent first, then child, both sent inside UpdateWindow; the empty drain after it shows that
  // neither is left for the queue.
  EXPECT_EQ(g_painted, (std::vector<HWND>{top, child}));
  EXPECT_TRUE(Drain().empty());
  EXPECT_FALSE(UpdateWindow(reinterpret_cast<HWND>(0x4321)));
  // RDW_UPDATENOW with RDW_NOCHILDREN leaves the child waiting.
  g_painted.clear();
  // Only marks both windows invalid. The painting is asked for by the next call, which stops at
  // the parent.
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
  EXPECT_EQ(g_painted, std::vector<HWND>{top});
  RECT u;
  EXPECT_TRUE(GetUpdateRect(child, &u, FALSE));
}

// A mark waits for the window's next draw on the display (headless: the
// pump after a present, outside the painting locks): a paint runs it once;
// a window that goes first drops it.
TEST_F(PaintTest, AMarkRunsOnceAtTheWindowsNextDrawOnTheDisplay) {
  HWND h = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 40, 40});
  Drain();
  int ran = 0;
  // Nothing is invalid at this point, so draining alone must not run the mark.
  zwin::WhenNextDrawn(h, [&] { ++ran; });
  Drain();
  EXPECT_EQ(ran, 0) << "nothing painted, nothing drawn";
  // The first round runs the mark and the second shows that it is not kept: the count is 1 after
  // both.
  for (int i = 0; i < 2; ++i) {
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    Drain();
    EXPECT_EQ(ran, 1);
  }
  HWND gone = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 40, 40});
  Drain();
  zwin::WhenNextDrawn(gone, [&] { ++ran; });
  // Destroyed with its mark still waiting. It is the newest entry in windows_, so pop_back removes
  // the right one.
  Destroy(gone);
  windows_.pop_back();
  HWND next = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 40, 40});
  Drain();
  // A paint in another window must not set off the dropped mark, so the count stays at 1.
  InvalidateRect(next, nullptr, TRUE);
  UpdateWindow(next);
  Drain();
  EXPECT_EQ(ran, 1);
}

// A mark runs inside the display's draw, under its lock (GTK): what it leaves
// for after the draw runs at the end of that pump, once each, in order.
TEST_F(PaintTest, WhatAMarkLeavesForAfterTheDrawRunsAtThePumpOutsideTheDraw) {
  HWND h = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 40, 40});
  Drain();
  std::vector<std::string> ran;
  zwin::WhenNextDrawn(h, [&] {
    ran.push_back("mark");
    // Two levels deep: the mark leaves one piece of work, and that piece leaves another while it
    // is itself being run.
    zwin::AfterTheDraw([&] {
      ran.push_back("after");
      zwin::AfterTheDraw([&] { ran.push_back("after that"); });
    });
  });
  // Called directly, with no pump, so that the moment inside the draw can be looked at: only the
  // mark has run.
  zwin::OnTopDrawn(h);  // as the display's draw tells it
  EXPECT_EQ(ran, (std::vector<std::string>{"mark"})) << "nothing more inside the draw";
  // A single drain runs both, including the one that was added while the first was running.
  Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"mark", "after", "after that"}));
  Drain();
  EXPECT_EQ(ran.size(), 3u);
}

// Gives each 10-pixel tile of a 100 by 100 window its own colour, so a pixel tells which tile it
// came from: (35,12) is tile 3,1 and gives RGB(60, 20, 77). The largest value is 9 * 20 = 180,
// which fits a byte.
COLORREF Pattern(int x, int y) { return RGB((x / 10) * 20, (y / 10) * 20, 77); }

TEST_F(PaintTest, ScrollWindowExMovesPixelsAndInvalidatesTheBand) {
  struct Case {
    int dx, dy;
    // Box around the area the scroll uncovers. For (-15, 5) that is the right 15 columns and the
    // top 5 rows, whose box is the whole window.
    RECT band;
    int type;
  } cases[] = {
      {0, -10, {0, 90, 100, 100}, SIMPLEREGION},
      {0, 10, {0, 0, 100, 10}, SIMPLEREGION},  // down: the rows are read bottom first
      {20, 0, {0, 0, 20, 100}, SIMPLEREGION},
      {-15, 5, {0, 0, 100, 100}, COMPLEXREGION},  // an L: its box is the whole window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    HWND h = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, kBareClass);
    g_paint = [](HWND, const PAINTSTRUCT& ps) {
      for (int y = 0; y < 100; y += 10)
        for (int x = 0; x < 100; x += 10) Fill(ps.hdc, RECT{x, y, x + 10, y + 10}, Pattern(x, y));
    };
    Drain();
    // From here on only the scroll can put the pattern's colours where they are expected.
    g_paint = nullptr;
    HRGN upd = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    EXPECT_EQ(ScrollWindowEx(h, c.dx, c.dy, nullptr, nullptr, upd, &box, SW_INVALIDATE), c.type);
    EXPECT_TRUE(EqualRect(&box, &c.band));
    // Each point shows what was dx, dy away before: after 20 to the right, (35,12) has the colour
    // of (15,12), RGB(20, 20, 77). None of the three lies in an uncovered band in any case.
    for (POINT p : {POINT{50, 50}, POINT{35, 12}, POINT{70, 80}})
      EXPECT_EQ(Pixel(h, p.x, p.y), Pattern(p.x - c.dx, p.y - c.dy)) << p.x << "," << p.y;
    HRGN pending = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(h, pending, FALSE), c.type);
    // SW_INVALIDATE adds the uncovered area to the update region, which was empty, so the two
    // regions must be equal and not merely share a box.
    EXPECT_TRUE(EqualRgn(pending, upd));
    DeleteObject(pending);
    DeleteObject(upd);
    // This window lives until TearDown, and its pending paint would otherwise be dispatched in the
    // next case's drain.
    ValidateRect(h, nullptr);
  }
}

TEST_F(PaintTest, ScrollDCMovesPixelsOfAMemoryDC) {
  HDC screen = GetDC(nullptr);
  ASSERT_TRUE(screen);
  HDC mem = CreateCompatibleDC(screen);
  // Made from the screen DC, since a new memory DC holds a monochrome bitmap and one compatible
  // with it would lose the colours.
  HBITMAP bmp = CreateCompatibleBitmap(screen, 40, 40);
  HGDIOBJ old = SelectObject(mem, bmp);
  Fill(mem, RECT{0, 0, 40, 40}, RGB(0, 0, 0));
  Fill(mem, RECT{0, 0, 10, 10}, RGB(200, 0, 0));
  HRGN upd = CreateRectRgn(0, 0, 0, 0);
  RECT box{};
  // The red square moves from columns 0 to 9 to columns 10 to 19, and the ten columns it left are
  // reported as the uncovered box.
  EXPECT_TRUE(ScrollDC(mem, 10, 0, nullptr, nullptr, upd, &box));
  EXPECT_EQ(GetPixel(mem, 15, 5), RGB(200, 0, 0));
  RECT band{0, 0, 10, 40};
  EXPECT_TRUE(EqualRect(&box, &band));
  DeleteObject(upd);
  // The bitmap has to be out of the DC before it can be deleted.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST_F(PaintTest, PrintDrawsClientAndChildrenIntoAnyDC) {
  HWND top = Make(WS_POPUP | WS_BORDER, nullptr, {0, 0, 42, 42}, kBareClass);  // hidden: printing still works
  Make(WS_CHILD | WS_VISIBLE, top, {10, 10, 20, 20}, kBareClass);
  // Fills the client area in its own coordinates, so where the colour lands in the bitmap shows
  // how the DC's origin was set for each window.
  g_printClient = [&](HWND h, HDC dc) {
    RECT rc;
    GetClientRect(h, &rc);
    Fill(dc, rc, h == top ? RGB(255, 0, 0) : RGB(0, 0, 255));
  };
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 42, 42);
  HGDIOBJ old = SelectObject(mem, bmp);
  Fill(mem, RECT{0, 0, 42, 42}, RGB(0, 0, 0));
  // The frame is not asked for, so the border keeps the black from the fill. The child starts at
  // 11 in the bitmap, 1 for the border and 10 for its place, and ends before 21; hence (15,15) is
  // blue and (25,25) red.
  SendMessageA(top, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_CHILDREN);
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 0));      // the 1-pixel border is not client area
  EXPECT_EQ(GetPixel(mem, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 15, 15), RGB(0, 0, 255));  // child at (10,10) of the client area
  EXPECT_EQ(GetPixel(mem, 25, 25), RGB(255, 0, 0));
  Fill(mem, RECT{0, 0, 42, 42}, RGB(0, 0, 0));
  // With PRF_CHECKVISIBLE a hidden window prints nothing, so the black stays.
  SendMessageA(top, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_CHECKVISIBLE);
  EXPECT_EQ(GetPixel(mem, 5, 5), RGB(0, 0, 0));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

TEST_F(PaintTest, LockWindowUpdateHoldsDrawingBack) {
  HWND h = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 30, 30}, kBareClass);
  HWND other = Make(WS_POPUP | WS_VISIBLE, nullptr, {40, 0, 70, 30}, kBareClass);
  // Leaves both windows without an update region, so the one found at the end comes from the
  // unlocking.
  Drain();
  HDC dc = GetDC(h);
  Fill(dc, RECT{0, 0, 30, 30}, RGB(0, 0, 0));
  ReleaseDC(h, dc);
  ASSERT_TRUE(LockWindowUpdate(h));
  EXPECT_FALSE(LockWindowUpdate(other));  // one at a time
  // An ordinary DC is still handed out during the lock, but what is drawn through it does not
  // reach the surface.
  dc = GetDC(h);
  Fill(dc, RECT{0, 0, 30, 30}, RGB(50, 50, 50));
  ReleaseDC(h, dc);
  EXPECT_EQ(Pixel(h, 5, 5), RGB(0, 0, 0));
  // DCX_LOCKWINDOWUPDATE asks for a DC that draws in spite of the lock.
  dc = GetDCEx(h, nullptr, DCX_LOCKWINDOWUPDATE);
  Fill(dc, RECT{0, 0, 30, 30}, RGB(60, 60, 60));
  ReleaseDC(h, dc);
  EXPECT_EQ(Pixel(h, 5, 5), RGB(60, 60, 60));
  ASSERT_TRUE(LockWindowUpdate(nullptr));
  RECT u;
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));  // repainted in full after the lock
  // The lock is already gone, so a second unlock fails.
  EXPECT_FALSE(LockWindowUpdate(nullptr));
}

TEST_F(PaintTest, InvalidateFromAnotherThreadWakesTheOwner) {
  HWND h = Make(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 30, 30});
  Drain();
  HANDLE woke = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread other([h, woke] {
    // Gives the main thread time to block in GetMessageA, so that the invalidation has to wake it
    // and is not simply found there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    InvalidateRect(h, nullptr, FALSE);
    // A safety net so a missed wake fails instead of hanging.
    if (WaitForSingleObject(woke, 3000) == WAIT_TIMEOUT) PostMessageA(h, WM_USER + 7, 0, 0);
  });
  MSG msg;
  ASSERT_GT(GetMessageA(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, (UINT)WM_PAINT);
  EXPECT_EQ(msg.hwnd, h);
  DispatchMessageA(&msg);
  // Set before the join, or the thread would sit out its timeout and post its extra message.
  SetEvent(woke);
  other.join();
  CloseHandle(woke);
  Drain();
}

TEST_F(PaintTest, TopLevelWindowsHaveNativeWindowsAndSurfaces) {
  auto* be = dynamic_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
  ASSERT_TRUE(be);
  HWND h = Make(WS_POPUP | WS_VISIBLE, nullptr, {10, 20, 60, 50});
  g_paint = [](HWND, const PAINTSTRUCT& ps) { Fill(ps.hdc, RECT{0, 0, 50, 30}, RGB(0, 0, 255)); };
  Drain();
  // Finds the native window whose id is this HWND; 0 means there is none.
  auto native = [&]() -> zdisplay::NativeWindow {
    for (zdisplay::NativeWindow n : be->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (be->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(h)) return n;
    }
    return 0;
  };
  zdisplay::NativeWindow n = native();
  ASSERT_NE(n, 0u);
  zdisplay::HeadlessBackend::WindowState st;
  ASSERT_TRUE(be->GetWindowState(n, &st));
  EXPECT_TRUE(st.visible);
  EXPECT_EQ(st.kind, zdisplay::WindowKind::Popup);
  EXPECT_EQ(st.rect.left, 10);
  EXPECT_EQ(st.rect.bottom, 50);
  zephtest::TempDir dir;
  std::string shot = dir.file("shot.png");
  EXPECT_TRUE(be->WriteWindowPng(n, shot));  // something was presented
  EXPECT_TRUE(zwin::WriteWindowPng(h, shot.c_str()));
  ASSERT_EQ(cairo_image_surface_get_width(zwin::WindowSurfaceOf(h)), 50);

  // Growing keeps the old pixels and paints only what is new.
  RECT oldR = WindowRectInParent(h);
  g_paints.clear();
  // With no painter, the blue read after the resize can only be the old picture.
  g_paint = nullptr;
  SizeTo(h, 80, 30);
  EXPECT_EQ(cairo_image_surface_get_width(zwin::WindowSurfaceOf(h)), 80);
  EXPECT_EQ(Pixel(h, 25, 15), RGB(0, 0, 255));
  Drain();
  ASSERT_EQ(g_paints.size(), 1u);
  // The window grew from 50 to 80 columns, so the new strip starts at column 50.
  EXPECT_EQ(g_paints[0].rcPaint.left, 50);
  ASSERT_TRUE(be->GetWindowState(n, &st));
  // The left edge stays at 10, and 10 + 80 = 90.
  EXPECT_EQ(st.rect.right, 90);

  ShowWindow(h, SW_HIDE);
  zwin::OnWindowPosChanged(h, oldR, oldR, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(be->GetWindowState(n, &st));
  EXPECT_FALSE(st.visible);
  Destroy(h);
  // Already destroyed above, so TearDown must not find it.
  windows_.clear();
  EXPECT_FALSE(be->GetWindowState(n, &st));
  EXPECT_EQ(zwin::WindowSurfaceOf(h), nullptr);
}

// A frame's picture is megabytes: laid out hidden at several sizes, it shows
// at its last one painted whole, and once shown it keeps its pixels as it grows.
TEST_F(PaintTest, AFrameSizedPictureMadeWhileHiddenShowsPaintedWholeAndKeepsItsPixelsAsItGrows) {
  HWND h = Make(WS_POPUP, nullptr, {0, 0, 1200, 750});
  auto measure = [&] {
    HDC dc = GetDC(h);  // a hidden window's DC draws nothing
    Fill(dc, RECT{0, 0, 1200, 750}, RGB(255, 0, 0));
    ReleaseDC(h, dc);
  };
  measure();
  // Changes size while still hidden; the picture shown later must have this size and not the first
  // one.
  SizeTo(h, 1600, 1000);
  measure();
  // Fills only the rectangle it is told to paint, so blue in both far corners shows that the first
  // paint covered the whole window.
  g_paint = [](HWND, const PAINTSTRUCT& ps) { Fill(ps.hdc, ps.rcPaint, RGB(0, 0, 255)); };
  Show(h);
  Drain();
  cairo_surface_t* s = zwin::WindowSurfaceOf(h);
  ASSERT_TRUE(s);
  EXPECT_EQ(cairo_image_surface_get_width(s), 1600);
  EXPECT_EQ(cairo_image_surface_get_height(s), 1000);
  // Rows are as long as a 1600-pixel picture needs, with no slack from another size.
  EXPECT_EQ(cairo_image_surface_get_stride(s), cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, 1600));
  ASSERT_FALSE(g_paints.empty());
  for (POINT p : {POINT{0, 0}, POINT{5, 5}, POINT{1599, 999}, POINT{800, 500}}) {
    SCOPED_TRACE(p.x);
    EXPECT_EQ(Pixel(h, p.x, p.y), RGB(0, 0, 255));
  }

  g_paints.clear();
  g_paint = nullptr;
  SizeTo(h, 1700, 1100);
  EXPECT_EQ(cairo_image_surface_get_width(zwin::WindowSurfaceOf(h)), 1700);
  // The old bottom right corner, read before any repaint: it must have survived the move to the
  // larger surface.
  EXPECT_EQ(Pixel(h, 1599, 999), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(h, 10, 20), RGB(0, 0, 255));
  Drain();
  ASSERT_EQ(g_paints.size(), 1u);
  // The new area is a strip at the right and one along the bottom, and the box around both spans
  // the full width.
  EXPECT_EQ(g_paints[0].rcPaint.left, 0);  // the bottom strip is new too
  EXPECT_EQ(g_paints[0].rcPaint.right, 1700);
}

TEST_F(PaintTest, NativeWindowKindFlagsAndTitleFollowTheStyles) {
  auto* be = dynamic_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
  ASSERT_TRUE(be);
  struct Case {
    DWORD style, ex;
    zdisplay::WindowKind kind;
    unsigned flags;
  } cases[] = {
      {WS_POPUP, 0, zdisplay::WindowKind::Popup, 0},
      {WS_OVERLAPPEDWINDOW, 0, zdisplay::WindowKind::TopLevel,
       zdisplay::Flags::Resizable | zdisplay::Flags::Caption},
      {WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, zdisplay::WindowKind::Popup,
       zdisplay::Flags::ToolWindow | zdisplay::Flags::Topmost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND h = Make(c.style | WS_VISIBLE, nullptr, {0, 0, 200, 100}, kClass, c.ex);
    SetWindowTextA(h, "Quote");
    zwin::OnWindowTextChanged(h);
    zdisplay::HeadlessBackend::WindowState st;
    bool found = false;
    for (zdisplay::NativeWindow n : be->ZOrder()) {
      // Windows of earlier cases are still in the z-order, so the id decides. Leaving the loop at
      // the match keeps its state in st for the checks below.
      found = be->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(h);
      if (found) break;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(st.kind, c.kind);
    EXPECT_EQ(st.flags, c.flags);
    EXPECT_EQ(st.titleUtf8, "Quote");
  }
}

}  // namespace
