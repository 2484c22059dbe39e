// The pager (SysPager): one child window laid across the pager's width (or
// height) at the length the parent answers in PGN_CALCSIZE. A child longer than
// the pager gets a scroll button at each end; a click asks the parent
// (PGN_SCROLL, which may change the amount) and moves the child.
#include <algorithm>

#include "commctrl.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "zwin/SystemClasses.h"

namespace {

// Per-window state shared by the handlers below. Messages change a field and then mostly run
// Layout, which asks the parent for the length, corrects pos and moves the child. Paint, the
// button state query and the click test derive their answers from length, pos and button, so these
// must be current before either runs.
struct PagerState {
  HWND child = nullptr;
  int pos = 0;
  int button = 12;
  int border = 0;
  int length = 0;  // the child's length along the scroll direction
  COLORREF bk = CLR_DEFAULT;
};

PagerState* StateOf(HWND hwnd) { return zwin::ctl::StateOf<PagerState>(hwnd); }
bool Horizontal(HWND hwnd) { return GetWindowLongA(hwnd, GWL_STYLE) & PGS_HORZ; }

int ClientLength(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return Horizontal(hwnd) ? rc.right - rc.left : rc.bottom - rc.top;
}

bool Scrolls(HWND hwnd, const PagerState& s) { return s.length > ClientLength(hwnd); }

// The two buttons take their space out of the visible part. With a client length of 100, buttons
// of 12 and a child of 200, 76 pixels show and the last position is 200 - 76 = 124. A child that
// fits gives 0, so the result is never negative and can serve as the upper bound of std::clamp.
int MaxPos(HWND hwnd, const PagerState& s) {
  return Scrolls(hwnd, s) ? std::max(0, s.length - (ClientLength(hwnd) - 2 * s.button)) : 0;
}

void Layout(HWND hwnd, PagerState& s) {
  if (!s.child || !IsWindow(s.child)) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  const bool horz = Horizontal(hwnd);
  NMPGCALCSIZE calc{};
  calc.hdr = {hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), UINT(PGN_CALCSIZE)};
  calc.dwFlag = horz ? PGF_CALCWIDTH : PGF_CALCHEIGHT;
  // The answer starts as the pager's own size. Without a parent, or when the parent leaves the
  // struct alone, the child gets exactly the pager's length and nothing scrolls.
  calc.iWidth = rc.right;
  calc.iHeight = rc.bottom;
  if (HWND parent = GetParent(hwnd)) SendMessageA(parent, WM_NOTIFY, calc.hdr.idFrom, LPARAM(&calc));
  s.length = std::max(0, horz ? calc.iWidth : calc.iHeight);
  // Must follow the new length, because MaxPos depends on it: a child that has shrunk pulls the
  // position back, and one that now fits resets it to 0.
  s.pos = std::clamp(s.pos, 0, MaxPos(hwnd, s));
  // At position 0 the child begins right after the first button. At the last position of the
  // example above it begins at 12 - 124 = -112 and ends at 88, where the second button starts.
  const int start = Scrolls(hwnd, s) ? s.button - s.pos : 0;
  if (horz)
    SetWindowPos(s.child, nullptr, rc.left + start, rc.top, s.length, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
  else
    SetWindowPos(s.child, nullptr, rc.left, rc.top + start, rc.right - rc.left, s.length, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Cuts a strip of s.button pixels from one end of the client area across its full thickness. A
// horizontal pager 200 wide with buttons of 12 has them at 0..12 and 188..200.
RECT ButtonRect(HWND hwnd, const PagerState& s, int which) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (Horizontal(hwnd)) {
    if (which == PGB_TOPORLEFT) rc.right = rc.left + s.button;
    else rc.left = rc.right - s.button;
  } else {
    if (which == PGB_TOPORLEFT) rc.bottom = rc.top + s.button;
    else rc.top = rc.bottom - s.button;
  }
  return rc;
}

void Paint(HWND hwnd, HDC dc, const PagerState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const zwin::LookColors look = zwin::CurrentLook();
  zwin::FillSolid(dc, rc.left, rc.top, rc.right, rc.bottom, s.bk == CLR_DEFAULT ? look.face : s.bk);
  if (!Scrolls(hwnd, s)) return;
  const bool horz = Horizontal(hwnd);
  for (int which : {PGB_TOPORLEFT, PGB_BOTTOMORRIGHT}) {
    const RECT b = ButtonRect(hwnd, s, which);
    const bool atEnd = which == PGB_TOPORLEFT ? s.pos == 0 : s.pos >= MaxPos(hwnd, s);
    zwin::LookArrow dir = horz ? (which == PGB_TOPORLEFT ? zwin::LookArrow::Left : zwin::LookArrow::Right)
                               : (which == PGB_TOPORLEFT ? zwin::LookArrow::Up : zwin::LookArrow::Down);
    zwin::DrawFlatArrow(dc, b, dir, atEnd);
  }
}

// Offers the parent a default step of one visible part, then applies the answer in the direction
// of the clicked button. The sign comes from which, not from iScroll; a negative answer falls back
// to the default just as 0 does.
void Scroll(HWND hwnd, PagerState& s, int which) {
  const bool horz = Horizontal(hwnd);
  NMPGSCROLL nm{};
  nm.hdr = {hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), UINT(PGN_SCROLL)};
  GetClientRect(hwnd, &nm.rcParent);
  nm.iDir = horz ? (which == PGB_TOPORLEFT ? PGF_SCROLLLEFT : PGF_SCROLLRIGHT)
                 : (which == PGB_TOPORLEFT ? PGF_SCROLLUP : PGF_SCROLLDOWN);
  nm.iXpos = horz ? s.pos : 0;
  nm.iYpos = horz ? 0 : s.pos;
  nm.iScroll = std::max(1, ClientLength(hwnd) - 2 * s.button);
  if (HWND parent = GetParent(hwnd)) SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, LPARAM(&nm));
  // An answer of 0 keeps the default amount, as the system's pager does.
  const int step = nm.iScroll > 0 ? nm.iScroll : std::max(1, ClientLength(hwnd) - 2 * s.button);
  // A step past either end stops there: from 100 with a step of 76 and a maximum of 124 the
  // position becomes 124. Layout then asks for the size again and clamps once more.
  s.pos = std::clamp(s.pos + (which == PGB_TOPORLEFT ? -step : step), 0, MaxPos(hwnd, s));
  Layout(hwnd, s);
}

LRESULT CALLBACK PagerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (zwin::ctl::ControlLifetime<PagerState>(hwnd, msg)) return DefWindowProcA(hwnd, msg, wParam, lParam);
  PagerState* s = StateOf(hwnd);
  // Without a state there is nothing to work on, so the message gets default handling.
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT painted = 0;
  if (zwin::ctl::PaintMessages(hwnd, msg, wParam, &painted, [&](HDC dc) { Paint(hwnd, dc, *s); })) return painted;
  switch (msg) {
    case PGM_SETCHILD:
      s->child = HWND(lParam);
      s->pos = 0;
      Layout(hwnd, *s);
      return 0;
    case PGM_RECALCSIZE: Layout(hwnd, *s); return 0;
    case PGM_FORWARDMOUSE: return 0;
    case PGM_SETBKCOLOR: {
      const COLORREF old = s->bk;
      s->bk = COLORREF(lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case PGM_GETBKCOLOR: return s->bk;
    case PGM_SETBORDER: {
      const int old = s->border;
      s->border = int(lParam);
      return old;
    }
    case PGM_GETBORDER: return s->border;
    case PGM_SETPOS:
      // Stored as given; with a child present, Layout brings it into range before placing the
      // child.
      s->pos = int(lParam);
      Layout(hwnd, *s);
      return 0;
    case PGM_GETPOS: return s->pos;
    case PGM_SETBUTTONSIZE: {
      const int old = s->button;
      // At least one pixel, so that ButtonRect does not yield an empty or inverted rectangle for a
      // zero or negative size.
      s->button = std::max(1, int(lParam));
      Layout(hwnd, *s);
      return old;
    }
    case PGM_GETBUTTONSIZE: return s->button;
    case PGM_GETBUTTONSTATE: {
      // This test comes first because a child that fits has MaxPos 0 and would otherwise be
      // reported as grayed at both ends.
      if (!Scrolls(hwnd, *s)) return PGF_INVISIBLE;
      const bool atEnd = lParam == PGB_TOPORLEFT ? s->pos == 0 : s->pos >= MaxPos(hwnd, *s);
      return atEnd ? PGF_GRAYED : PGF_NORMAL;
    }
    case WM_SIZE: Layout(hwnd, *s); return 0;
    case WM_LBUTTONDOWN: {
      if (!Scrolls(hwnd, *s)) return 0;
      const POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
      for (int which : {PGB_TOPORLEFT, PGB_BOTTOMORRIGHT}) {
        const RECT b = ButtonRect(hwnd, *s, which);
        if (PtInRect(&b, pt)) Scroll(hwnd, *s, which);
      }
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

namespace zwin {

void RegisterPagerClass() { ctl::RegisterControlClass(WC_PAGESCROLLERA, PagerProc, CS_HREDRAW | CS_VREDRAW); }

}  // namespace zwin
