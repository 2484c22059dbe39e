// The window bars (WS_HSCROLL/WS_VSCROLL): drawn in the non-client area beside the client
// rectangle, repainted when their data changes, tracked when pressed.
#include <mutex>

#include "LockOrder.h"
#include "ScrollBarDetail.h"
#include "WindowObject.h"

namespace zwin {
namespace {

// The part held down on a window bar while its tracking loop runs (one mouse, one at a time).
struct Pressed {
  HWND hwnd = nullptr;
  int bar = 0;
  ScrollPart part = kPartNone;
};
std::mutex g_pressedLock;
[[maybe_unused]] const bool g_pressedLockListed = zwin::ListLock(zwin::LockRank::kScrollBars, g_pressedLock);
Pressed g_pressed;

ScrollPart PressedPart(HWND hwnd, int bar) {
  std::lock_guard<std::mutex> lock(g_pressedLock);
  return g_pressed.hwnd == hwnd && g_pressed.bar == bar ? g_pressed.part : kPartNone;
}

// Client rectangle in window coordinates, the styles; false when the window is gone.
bool Frame(HWND hwnd, RECT* client, DWORD* style) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = FindWindowObject(hwnd);
  if (!w) return false;
  *client = RECT{w->client.left - w->window.left, w->client.top - w->window.top, w->client.right - w->window.left,
                 w->client.bottom - w->window.top};
  *style = w->style;
  return true;
}

void PaintBar(HWND hwnd, HDC dc, int bar) {
  ScrollBarState s;
  if (!GetWindowScrollBarState(hwnd, bar, &s) || !s.shown) return;
  RECT r = WindowScrollBarRect(hwnd, bar);
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
  ScrollBarGeometry g = LayoutScrollBar(r, bar == SB_VERT, s);
  DrawScrollBar(dc, g, s, PressedPart(hwnd, bar), (style & WS_DISABLED) != 0, false, nullptr);
}

}  // namespace

RECT WindowScrollBarRect(HWND hwnd, int bar) {
  RECT c;
  DWORD style;
  if (!Frame(hwnd, &c, &style)) return RECT{};
  if (bar == SB_VERT && (style & WS_VSCROLL)) return RECT{c.right, c.top, c.right + Metric(kCxVScroll), c.bottom};
  if (bar == SB_HORZ && (style & WS_HSCROLL)) return RECT{c.left, c.bottom, c.right, c.bottom + Metric(kCyHScroll)};
  return RECT{};
}

void PaintWindowScrollBars(HWND hwnd, HDC windowDC) {
  RECT c;
  DWORD style;
  if (!windowDC || !Frame(hwnd, &c, &style)) return;
  PaintBar(hwnd, windowDC, SB_VERT);
  PaintBar(hwnd, windowDC, SB_HORZ);
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
    RECT box{c.right, c.bottom, c.right + Metric(kCxVScroll), c.bottom + Metric(kCyHScroll)};
    DrawSizeBox(windowDC, box, (style & WS_THICKFRAME) != 0);
  }
}

void OnScrollBarsChanged(HWND hwnd, int bar, BOOL redraw) {
  if (!redraw || !IsWindowVisible(hwnd)) return;
  // Drawn at once, as Windows does, not left for the next WM_NCPAINT.
  if (HDC dc = GetWindowDC(hwnd)) {
    PaintBar(hwnd, dc, bar);
    ReleaseDC(hwnd, dc);
  }
}

void TrackWindowScrollBar(HWND hwnd, int bar, POINT screenPt) {
  ScrollTrackTarget t;
  t.capture = t.notify = hwnd;
  t.vertical = bar == SB_VERT;
  t.state = [hwnd, bar](ScrollBarState* s) { return GetWindowScrollBarState(hwnd, bar, s) && s->shown; };
  t.screenRect = [hwnd, bar] {
    RECT r = WindowScrollBarRect(hwnd, bar);
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    OffsetRect(&r, wr.left, wr.top);
    return r;
  };
  t.setTracking = [hwnd, bar](bool on, int pos) { SetWindowScrollTracking(hwnd, bar, on, pos); };
  t.repaint = [hwnd, bar](ScrollPart part) {
    {
      std::lock_guard<std::mutex> lock(g_pressedLock);
      g_pressed = part == kPartNone ? Pressed{} : Pressed{hwnd, bar, part};
    }
    OnScrollBarsChanged(hwnd, bar, TRUE);
  };
  TrackScrollBar(t, screenPt);
}

}  // namespace zwin
