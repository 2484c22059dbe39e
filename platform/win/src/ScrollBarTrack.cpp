// The mouse loop of a pressed scroll bar, as Windows runs it: line and page codes repeated on a
// timer while held, SB_THUMBTRACK while the thumb is dragged, SB_THUMBPOSITION on release, then
// SB_ENDSCROLL. The loop reads the queue itself so the caller's message loop is not needed.
#include <algorithm>

#include "ScrollBarDetail.h"

namespace zwin {
namespace {

constexpr UINT_PTR kRepeatTimer = 0xFFFA;  // out of the way of the application's ids
constexpr UINT kFirstDelay = 400;          // ms before the first repeat
constexpr UINT kRepeatDelay = 50;

UINT CodeFor(ScrollPart p) {
  switch (p) {
    case kPartLineUp: return SB_LINEUP;
    case kPartLineDown: return SB_LINEDOWN;
    case kPartPageUp: return SB_PAGEUP;
    case kPartPageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The thumb goes back to where it was when the pointer strays this far from the bar.
bool NearBar(const RECT& bar, bool vertical, POINT pt) {
  int thick = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  int across = 4 * std::max(thick, 8), along = 2 * std::max(thick, 8);
  RECT r = bar;
  if (vertical) InflateRect(&r, across, along);
  else InflateRect(&r, along, across);
  return PtInRect(&r, pt) != FALSE;
}

}  // namespace

void TrackScrollBar(const ScrollTrackTarget& t, POINT screenPt) {
  ScrollBarState s;
  if (!t.state(&s)) return;
  ScrollBarGeometry g = LayoutScrollBar(t.screenRect(), t.vertical, s);
  ScrollPart part = g.PartAt(screenPt);
  if (part == kPartNone || !ScrollStateScrollable(s)) return;
  if ((part == kPartLineUp && (s.arrowsDisabled & ESB_DISABLE_LTUP)) ||
      (part == kPartLineDown && (s.arrowsDisabled & ESB_DISABLE_RTDN)))
    return;
  UINT msg = t.vertical ? WM_VSCROLL : WM_HSCROLL;
  HWND notify = t.notify;
  auto send = [&](UINT code, int pos) {
    if (IsWindow(notify)) SendMessageA(notify, msg, MAKEWPARAM(WORD(code), WORD(pos)), t.lParam);
  };

  SetCapture(t.capture);
  int startPos = s.nPos;
  int grab = 0;  // pointer offset into the thumb
  int trackPos = s.nPos;
  if (part == kPartThumb) {
    grab = (t.vertical ? screenPt.y - g.bar.top : screenPt.x - g.bar.left) - g.thumbTop;
    t.setTracking(true, trackPos);
  }
  t.repaint(part);
  if (part != kPartThumb) {
    send(CodeFor(part), 0);
    SetTimer(t.capture, kRepeatTimer, kFirstDelay, nullptr);
  }
  bool held = true;  // the pointer is over the pressed part
  for (;;) {
    if (GetCapture() != t.capture || !IsWindow(t.capture)) break;
    MSG m;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (m.message == WM_QUIT) {
      PostQuitMessage(int(m.wParam));
      break;
    }
    bool mouse = m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST;
    if (m.message == WM_LBUTTONUP) break;
    if (mouse && m.message != WM_MOUSEMOVE) continue;  // other buttons wait
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) break;
    if (m.message == WM_MOUSEMOVE || (m.message == WM_TIMER && m.hwnd == t.capture && m.wParam == kRepeatTimer)) {
      POINT pt = m.pt;
      if (!t.state(&s)) break;
      g = LayoutScrollBar(t.screenRect(), t.vertical, s);
      if (part == kPartThumb) {
        int want = startPos;
        if (NearBar(g.bar, t.vertical, pt)) {
          int along = t.vertical ? pt.y - g.bar.top : pt.x - g.bar.left;
          want = g.PosForThumb(s, along - grab);
        }
        if (want != trackPos) {
          trackPos = want;
          t.setTracking(true, trackPos);
          t.repaint(part);
          send(SB_THUMBTRACK, trackPos);
        }
        continue;
      }
      // Line and page parts repeat while the pointer stays on them; a page stops where the thumb reaches it.
      bool over = g.PartAt(pt) == part;
      if (over != held) {
        held = over;
        t.repaint(held ? part : kPartNone);
      }
      if (m.message == WM_TIMER) {
        SetTimer(t.capture, kRepeatTimer, kRepeatDelay, nullptr);
        if (held) send(CodeFor(part), 0);
      }
      continue;
    }
    if (m.message == WM_TIMER && m.hwnd == t.capture && m.wParam == kRepeatTimer) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  KillTimer(t.capture, kRepeatTimer);
  if (part == kPartThumb) {
    send(SB_THUMBPOSITION, trackPos);
    t.setTracking(false, 0);
  }
  t.repaint(kPartNone);
  if (GetCapture() == t.capture) ReleaseCapture();
  send(SB_ENDSCROLL, 0);
}

}  // namespace zwin
