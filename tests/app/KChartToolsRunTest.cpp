// The K-chart page through the program's start-up on the desktop back end: a
// typed tool code picks the trend line, a drag draws it, the page keeps it
// and it scrolls with its bars; its end, picked, follows a drag.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "KChartDesktopRun.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "XServer.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using programrun::NowMs;

class KChartToolsRunTest : public KChartDesktopRun {
 protected:
  KChartToolsRunTest() : KChartDesktopRun("KChart-tools1") {}

  unsigned long Pixel(XImage* img, int x, int y) { return XGetPixel(img, x, y); }
  XImage* Screen() {
    const int w = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), h = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
    return XGetImage(m_dpy, DefaultRootWindow(m_dpy), 0, 0, w, h, AllPlanes, ZPixmap);
  }
  // The screen once it stops changing (two reads 300 ms apart agree).
  XImage* Settled(long ms) {
    const long end = NowMs() + ms;
    XImage* last = Screen();
    while (last && NowMs() < end) {
      usleep(300000);
      XImage* now = Screen();
      const bool same = now && last->bytes_per_line == now->bytes_per_line &&
                        std::equal(last->data, last->data + last->bytes_per_line * last->height, now->data);
      XDestroyImage(last);
      last = now;
      if (same) break;
    }
    return last;
  }
  // The settled screen once it shows what `shows` looks for: a repaint that a
  // busy machine puts off past one settling read is waited for, not missed.
  template <class Shows>
  XImage* SettledShowing(long ms, Shows shows) {
    const long end = NowMs() + ms;
    XImage* img = Settled(ms);
    while (img && !shows(img) && NowMs() < end) {
      XDestroyImage(img);
      usleep(200000);
      img = Settled(end - NowMs());
    }
    return img;
  }
  // How many of the points along a->b (inside) show the colour, within a pixel.
  int OnLine(XImage* img, int ax, int ay, int bx, int by, unsigned long c) {
    int hits = 0;
    for (int i = 1; i < 20; i++) {
      const int x = ax + (bx - ax) * i / 20, y = ay + (by - ay) * i / 20;
      bool hit = false;
      for (int dy = -1; dy <= 1; dy++) hit = hit || Pixel(img, x, y + dy) == c;
      hits += hit;
    }
    return hits;
  }
  void Key(KeySym sym) {
    XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, sym), True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, sym), False, CurrentTime);
    XSync(m_dpy, False);
    usleep(60000);
  }
  void Type(const char* text) {
    for (const char* p = text; *p; p++) {
      const bool shift = *p == '*';
      const KeyCode code = XKeysymToKeycode(m_dpy, shift ? XK_asterisk : XStringToKeysym(std::string(1, *p).c_str()));
      if (shift) XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, XK_Shift_L), True, CurrentTime);
      XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
      XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
      if (shift) XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, XK_Shift_L), False, CurrentTime);
      XSync(m_dpy, False);
      usleep(60000);
    }
  }
  void Move(int x, int y) {
    XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
    XSync(m_dpy, False);
    usleep(30000);
  }
  void Button(unsigned button, bool down) {
    XTestFakeButtonEvent(m_dpy, button, down ? True : False, CurrentTime);
    XSync(m_dpy, False);
    usleep(100000);
  }

};

}  // namespace

TEST_F(KChartToolsRunTest, ATypedToolCodeDrawsATrendLineThatScrollsWithItsBars) {
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  ASSERT_TRUE(WaitForLog("CTAChartWnd::LoadData - 2330.TW frequency 8: ", programrun::kLimitMs)) << Log();
  const int w = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), h = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
  // The main window's symbol box (on the top tool bar, left-aligned) takes the typed code.
  Move(365, 64);
  Button(1, true);
  Button(1, false);
  Type("*83");
  Key(XK_Return);
  usleep(500000);

  // Dragged inside the main chart, from a third to two thirds across.
  // (Both ends well inside the main chart, which shares the window with three sub charts.)
  const int ax = w / 3, ay = h / 4, bx = 2 * w / 3, by = h / 4 + 80;
  XImage* before = Settled(20000);
  ASSERT_NE(before, nullptr);
  const size_t mark = Log().size();
  // The code is taken when the main window gets to it; a drag before that
  // only selects the pane and changes nothing, so it is made again.
  bool stored = false;
  for (int attempt = 0; attempt < 4 && !stored; attempt++) {
    Move(ax, ay);
    Button(1, true);
    for (int i = 1; i <= 10; i++) Move(ax + (bx - ax) * i / 10, ay + (by - ay) * i / 10);
    Button(1, false);
    stored = WaitForLog("CBaseTool::FinishFigure - tool 1 from ", 5000, mark);
  }
  EXPECT_TRUE(stored) << Log().substr(mark);
  // The line's colour: what the drawing put near the middle of the drag (the
  // bars' rounding may put the line a pixel or two off the exact middle).
  const int mx = (ax + bx) / 2, my = (ay + by) / 2;
  unsigned long line = 0;
  XImage* after = SettledShowing(20000, [&](XImage* img) {
    line = Pixel(img, mx, my);
    for (int dy = -3; dy <= 3; dy++)
      if (Pixel(img, mx, my + dy) != Pixel(before, mx, my + dy)) {
        line = Pixel(img, mx, my + dy);
        break;
      }
    return OnLine(img, ax, ay, bx, by, line) >= 16;
  });
  ASSERT_NE(after, nullptr);
  EXPECT_GE(OnLine(after, ax, ay, bx, by, line), 16) << "the line lies between the drag's ends";
  EXPECT_LT(OnLine(before, ax, ay, bx, by, line), 10) << "and was not there before";

  // Left scrolls a bar back a key, until the newest bar has left the view (a
  // view that holds it goes back to the newest bars when the quote link's
  // reset of the day reloads the chart, at a time of its own): the line moves
  // right with its bars and is still drawn. Each key is seen through the
  // chart's paint of the bars it asked for.
  Bars shown = Painted();
  ASSERT_GE(shown.freq, 0) << Log();
  for (int keys = 0; shown.HoldsNewest(); keys++) {
    ASSERT_LT(keys, 20) << Log();
    const size_t keyMark = Log().size();
    Key(XK_Left);
    shown = PaintedOtherThan(shown, keyMark);
    ASSERT_GE(shown.freq, 0) << "Left scrolls a bar back\n" << Log().substr(keyMark);
  }
  int best = 0, shift = 0, ex = bx, ey = by;
  XImage* scrolled = SettledShowing(20000, [&](XImage* img) {
    best = shift = 0;
    for (int dx = 1; dx <= 120; dx++)
      if (const int on = OnLine(img, ax + dx, ay, bx + dx, by, line); on > best) {
        best = on;
        shift = dx;
      }
    return best >= 16;
  });
  ASSERT_NE(scrolled, nullptr);
  // The drawn end lies on its bar's centre: the rightmost pixel of the line near the drag's end.
  for (int x = bx + shift + 12, found = 0; x >= bx + shift - 12 && !found; x--)
    for (int dy = -6; dy <= 6 && !found; dy++)
      if (Pixel(scrolled, x, by + dy) == line) {
        ex = x;
        ey = by + dy;
        found = 1;
      }
  const size_t pickMark = Log().size();
  EXPECT_LT(OnLine(scrolled, ax, ay, bx, by, line), 16) << "not where it was";
  EXPECT_GE(best, 16) << "a little to the right";

  // The stored line's second end picked and dragged up: the line follows.
  const int ty = ey - 70;
  Move(ex, ey);
  Button(1, true);
  for (int i = 1; i <= 10; i++) Move(ex, ey + (ty - ey) * i / 10);
  Button(1, false);
  EXPECT_TRUE(WaitForLog("CModifyTool::EndPick - figure 0 of kind 1 moved", 5000, pickMark)) << Log().substr(pickMark);
  XImage* moved = SettledShowing(20000, [&](XImage* img) { return OnLine(img, ax + shift, ay, ex, ty, line) >= 16; });
  ASSERT_NE(moved, nullptr);
  EXPECT_GE(OnLine(moved, ax + shift, ay, ex, ty, line), 16) << "the end went up with the mouse";
  EXPECT_LT(OnLine(moved, ax + shift, ay, ex, ey, line), 16) << "and left where it was";
  XDestroyImage(before);
  XDestroyImage(after);
  XDestroyImage(scrolled);
  XDestroyImage(moved);
}

// The vertical line's typed code, then a click in the main chart: the line
// is stored once, drawn in one colour down every area of the chart, and on
// the shipped page again when the program starts anew.
TEST_F(KChartToolsRunTest, AVerticalLineCrossesEveryAreaAndIsStoredOnce) {
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  ASSERT_TRUE(WaitForLog("CTAChartWnd::LoadData - 2330.TW frequency 8: ", programrun::kLimitMs)) << Log();
  const int w = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), h = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
  Move(365, 64);
  Button(1, true);
  Button(1, false);
  Type("*82");  // the vertical line (6233)
  Key(XK_Return);
  usleep(500000);
  const int ax = w / 2, ay = h / 4;
  XImage* before = Settled(20000);
  ASSERT_NE(before, nullptr);
  const size_t mark = Log().size();
  bool stored = false;
  for (int attempt = 0; attempt < 4 && !stored; attempt++) {
    Move(ax, ay);
    Button(1, true);
    Button(1, false);
    stored = WaitForLog("CBaseTool::FinishFigure - tool 2 from ", 5000, mark);
  }
  ASSERT_TRUE(stored) << Log().substr(mark);
  // The column near the click that changed at the main chart's row and at a sub chart's row alike.
  int found = -1;
  unsigned long line = 0;
  XImage* after = SettledShowing(20000, [&](XImage* img) {
    for (int x = ax - 12; x <= ax + 12; x++) {
      const unsigned long top = Pixel(img, x, ay), low = Pixel(img, x, h * 3 / 4);
      if (top != Pixel(before, x, ay) && top == low) {
        found = x;
        line = top;
        return true;
      }
    }
    return false;
  });
  ASSERT_NE(after, nullptr);
  ASSERT_GE(found, 0) << "a line through the main chart and the sub charts";
  int rows = 0;
  for (int y = ay; y < h * 3 / 4; y++) rows += Pixel(after, found, y) == line;
  EXPECT_GT(rows, (h * 3 / 4 - ay) * 8 / 10) << "down the whole chart";
  // A second click on the same bar stores nothing.
  const size_t again = Log().size();
  Move(found, ay + 40);
  Button(1, true);
  Button(1, false);
  EXPECT_FALSE(WaitForLog("CBaseTool::FinishFigure - tool 2 from ", 3000, again));

  // The shipped page is read again by a new start: the user's line is on it.
  kill(m_pid, SIGTERM);
  programrun::Wait(m_pid);
  // The log may go on in another file: the loads are counted, not found after an offset.
  const std::string load = "CTAChartWnd::LoadData - 2330.TW frequency 8: ";
  auto loads = [&] {
    const std::string log = Log();
    int n = 0;
    for (size_t at = log.find(load); at != std::string::npos; at = log.find(load, at + 1)) n++;
    return n;
  };
  const int loadsBefore = loads();
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  ASSERT_TRUE(WaitForLog("the user's figures on 1 panes", programrun::kLimitMs)) << Log();
  const long end = programrun::NowMs() + 90000;
  while (loads() <= loadsBefore && programrun::NowMs() < end) usleep(100000);
  ASSERT_GT(loads(), loadsBefore) << Log();
  int kept = 0;
  XImage* reopened = SettledShowing(20000, [&](XImage* img) {
    kept = 0;
    for (int y = ay; y < h * 3 / 4; y++) kept += Pixel(img, found, y) == line;
    return kept > (h * 3 / 4 - ay) * 8 / 10;
  });
  ASSERT_NE(reopened, nullptr);
  EXPECT_GT(kept, (h * 3 / 4 - ay) * 8 / 10) << "the line is drawn again down the whole chart";
  XDestroyImage(before);
  XDestroyImage(after);
  XDestroyImage(reopened);
}
