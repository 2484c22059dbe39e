// The "ScrollBar" control: a bar filling its client area (SBS_HORZ/SBS_VERT) or a size box,
// with the SBM_ messages, keyboard when focused, and WM_HSCROLL/WM_VSCROLL to its parent
// carrying its own handle. Drawing and tracking are the window bars' (ScrollBarDetail.h).
#include <algorithm>

#include "ScrollBarDetail.h"
#include "errhandlingapi.h"
#include "zwin/SystemClasses.h"
#include "winerror.h"

namespace zwin {
namespace {

// One is allocated per window at WM_NCCREATE and freed at WM_NCDESTROY; its pointer sits in the
// window's extra bytes.
struct Control {
  ScrollBarState s;
  // Written by the repaint callback in Track; Paint draws it held down and BarInfo reports it as
  // pressed.
  ScrollPart pressed = kPartNone;
};

// Null before WM_NCCREATE has stored the pointer and again once WM_NCDESTROY has cleared it, so
// callers that can run at those times must test the result.
Control* Of(HWND hwnd) { return reinterpret_cast<Control*>(GetWindowLongPtrA(hwnd, 0)); }

// SBS_HORZ is zero, so a horizontal bar can only be recognised by the absence of SBS_VERT.
bool Vertical(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & SBS_VERT) != 0; }
bool SizeBox(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }

// RDW_UPDATENOW paints before the call returns, so the state must already hold its new values when
// this is called.
void Redraw(HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// Falls back to the owner when GetParent finds nothing, as for an overlapped window that has an
// owner. The result can still be null.
HWND NotifyTarget(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  return parent ? parent : GetWindow(hwnd, GW_OWNER);
}

// Only reports the request: nPos stays as it is until the receiver answers with SBM_SETPOS or
// SBM_SETSCROLLINFO. The position is cut to 16 bits by the message format.
void Notify(HWND hwnd, UINT code, int pos = 0) {
  HWND to = NotifyTarget(hwnd);
  if (to) SendMessageA(to, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(WORD(code), WORD(pos)), LPARAM(hwnd));
}

// SBS_TOPALIGN and friends: the bar takes the standard thickness at that side of the rectangle given.
void Align(HWND hwnd, const CREATESTRUCTA* cs) {
  DWORD st = cs->style;
  int x = cs->x, y = cs->y, w = cs->cx, h = cs->cy;
  int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  // The alignment styles share bit values between the kinds of bar (SBS_TOPALIGN equals
  // SBS_LEFTALIGN, for instance), so the kind has to be settled before an alignment bit is read.
  if (st & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
    if (st & SBS_SIZEBOXTOPLEFTALIGN) {
      w = cx, h = cy;
    } else if (st & SBS_SIZEBOXBOTTOMRIGHTALIGN) {
      x += w - cx, y += h - cy, w = cx, h = cy;
    } else {
      return;
    }
  } else if (st & SBS_VERT) {
    if (st & SBS_LEFTALIGN) w = cx;
    else if (st & SBS_RIGHTALIGN) x += w - cx, w = cx;
    else return;
  } else {
    // In the far-side cases the offset is worked out from the old size before that is overwritten.
    // With y = 10, h = 100 and cy = 17, a bottom-aligned bar gets y = 93 and h = 17, keeping its
    // lower edge at 110.
    if (st & SBS_TOPALIGN) h = cy;
    else if (st & SBS_BOTTOMALIGN) y += h - cy, h = cy;
    else return;
  }
  SetWindowPos(hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Worked out afresh from the client area on each call, so there is no stored layout to go stale
// after a resize. Painting wants client coordinates, SCROLLBARINFO screen ones.
ScrollBarGeometry Geometry(HWND hwnd, const Control& c, bool screen) {
  RECT r{};
  GetClientRect(hwnd, &r);
  if (screen) MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return LayoutScrollBar(r, Vertical(hwnd), c.s);
}

void Paint(HWND hwnd, Control& c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
  if (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
    DrawSizeBox(dc, r, true);
  } else {
    // The parent may choose the track brush through WM_CTLCOLORSCROLLBAR. It is only borrowed here
    // and not deleted; with no parent or owner, null is passed on.
    HWND parent = NotifyTarget(hwnd);
    HBRUSH track = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORSCROLLBAR,
                                                                  reinterpret_cast<WPARAM>(dc), LPARAM(hwnd)))
                          : nullptr;
    DrawScrollBar(dc, Geometry(hwnd, c, false), c.s, c.pressed, (style & WS_DISABLED) != 0, GetFocus() == hwnd,
                  track);
  }
  EndPaint(hwnd, &ps);
}

LRESULT SetInfo(HWND hwnd, Control& c, const SCROLLINFO* si, bool redraw) {
  // Two sizes are accepted because older callers pass a SCROLLINFO without the trailing nTrackPos.
  // This test and the range test come before the first write, so a refused call leaves the bar
  // unchanged.
  if (!si || (si->cbSize != sizeof(SCROLLINFO) && si->cbSize != sizeof(SCROLLINFO) - sizeof(int)) ||
      (si->fMask & ~(SIF_ALL | SIF_DISABLENOSCROLL))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((si->fMask & SIF_RANGE) && !ScrollRangeValid(si->nMin, si->nMax)) {
    SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
    return 0;
  }
  if (si->fMask & SIF_RANGE) c.s.nMin = si->nMin, c.s.nMax = si->nMax;
  if (si->fMask & SIF_PAGE) c.s.nPage = si->nPage;
  if (si->fMask & SIF_POS) c.s.nPos = si->nPos;
  // Clamping waits until range, page and position are all stored, since the valid positions depend
  // on the new range and page together.
  ClampScrollState(c.s);
  // During a drag nTrackPos belongs to the tracking code, and a program that sets the position
  // meanwhile must not overwrite it.
  if (!c.s.tracking) c.s.nTrackPos = c.s.nPos;
  // Only a change of range or page can switch the arrows here. Both come back when the bar can
  // scroll again, but a single arrow disabled through SBM_ENABLE_ARROWS stays disabled.
  if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
    bool scrollable = ScrollStateScrollable(c.s);
    if ((si->fMask & SIF_DISABLENOSCROLL) && !scrollable) c.s.arrowsDisabled = ESB_DISABLE_BOTH;
    else if (scrollable && c.s.arrowsDisabled == ESB_DISABLE_BOTH) c.s.arrowsDisabled = ESB_ENABLE_BOTH;
  }
  if (redraw) Redraw(hwnd);
  // The position after clamping, which may differ from the one asked for. Failures return 0, which
  // can also be a real position, so the last error tells them apart.
  return c.s.nPos;
}

LRESULT GetInfo(const Control& c, SCROLLINFO* si) {
  if (!si || (si->cbSize != sizeof(SCROLLINFO) && si->cbSize != sizeof(SCROLLINFO) - sizeof(int)) ||
      !(si->fMask & SIF_ALL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (si->fMask & SIF_RANGE) si->nMin = c.s.nMin, si->nMax = c.s.nMax;
  if (si->fMask & SIF_PAGE) si->nPage = c.s.nPage;
  if (si->fMask & SIF_POS) si->nPos = c.s.nPos;
  // The shorter structure ends before nTrackPos, and writing it would run past the caller's
  // memory.
  if ((si->fMask & SIF_TRACKPOS) && si->cbSize == sizeof(SCROLLINFO)) si->nTrackPos = c.s.tracking ? c.s.nTrackPos : c.s.nPos;
  return TRUE;
}

LRESULT BarInfo(HWND hwnd, const Control& c, SCROLLBARINFO* bi) {
  if (!bi || bi->cbSize != sizeof(SCROLLBARINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ScrollBarGeometry g = Geometry(hwnd, c, true);
  bi->rcScrollBar = g.bar;
  bi->dxyLineButton = g.arrow;
  bi->xyThumbTop = g.thumbShown ? g.thumbTop : 0;
  bi->xyThumbBottom = g.thumbShown ? g.thumbBottom : 0;
  bi->reserved = 0;
  for (DWORD& st : bi->rgstate) st = 0;
  if (!IsWindowVisible(hwnd)) bi->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  if (!g.scrollable || !IsWindowEnabled(hwnd)) bi->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  if (c.s.arrowsDisabled & ESB_DISABLE_LTUP) bi->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
  if (c.s.arrowsDisabled & ESB_DISABLE_RTDN) bi->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
  // The part doubles as an index into rgstate, so the ScrollPart values must keep the order of
  // that array: 1 and 5 are the arrows, as in the two lines above.
  if (c.pressed != kPartNone) bi->rgstate[c.pressed] |= STATE_SYSTEM_PRESSED;
  return TRUE;
}

// The callbacks capture the window handle and look the Control up each time, because a scroll
// message sent during tracking can make the parent destroy the bar. A Control pointer kept across
// such a call could dangle.
void Track(HWND hwnd, POINT screenPt) {
  ScrollTrackTarget t;
  t.capture = hwnd;
  t.notify = NotifyTarget(hwnd);
  t.vertical = Vertical(hwnd);
  t.lParam = LPARAM(hwnd);
  t.state = [hwnd](ScrollBarState* s) {
    Control* c = IsWindow(hwnd) ? Of(hwnd) : nullptr;
    // False tells the tracking code that the bar is gone or has been disabled; otherwise it gets a
    // copy of the state.
    if (!c || !IsWindowEnabled(hwnd)) return false;
    *s = c->s;
    return true;
  };
  t.screenRect = [hwnd] {
    RECT r{};
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  t.setTracking = [hwnd](bool on, int pos) {
    if (Control* c = IsWindow(hwnd) ? Of(hwnd) : nullptr) {
      c->s.tracking = on;
      // Ending the drag puts nTrackPos back to nPos, keeping the two equal whenever nothing is
      // tracked.
      c->s.nTrackPos = on ? std::clamp(pos, c->s.nMin, ScrollTopPos(c->s)) : c->s.nPos;
    }
  };
  t.repaint = [hwnd](ScrollPart part) {
    if (Control* c = IsWindow(hwnd) ? Of(hwnd) : nullptr) {
      c->pressed = part;
      Redraw(hwnd);
    }
  };
  TrackScrollBar(t, screenPt);
}

// The left/right and up/down scroll codes have equal values, so one table serves both directions.
// False leaves code unset.
bool ScrollKey(WPARAM vk, UINT* code) {
  switch (vk) {
    case VK_UP: case VK_LEFT: *code = SB_LINEUP; return true;
    case VK_DOWN: case VK_RIGHT: *code = SB_LINEDOWN; return true;
    case VK_PRIOR: *code = SB_PAGEUP; return true;
    case VK_NEXT: *code = SB_PAGEDOWN; return true;
    case VK_HOME: *code = SB_TOP; return true;
    case VK_END: *code = SB_BOTTOM; return true;
  }
  return false;
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Control* c = Of(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new Control));
      break;
    case WM_NCDESTROY:
      // The slot is cleared before the delete so that later lookups through Of give null. The
      // local c is stale from here on, so no case for this message may be added to the second
      // switch.
      SetWindowLongPtrA(hwnd, 0, 0);
      delete c;
      break;
    case WM_CREATE:
      if (lParam) Align(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lParam));
      return 0;
  }
  // Messages that arrive before the Control exists take this way out, including WM_NCCREATE
  // itself, whose default result lets creation go on.
  if (!c) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, *c);
      return 0;
    case WM_ERASEBKGND:
      return TRUE;  // the bar paints every pixel
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETCURSOR:
      if (SizeBox(hwnd) && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorA(nullptr, IDC_SIZENWSE));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click;
    // handled like a plain press, it still scrolls.
    case WM_LBUTTONDBLCLK: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &pt);
      if (SizeBox(hwnd)) {
        // A size box sizes its parent from the bottom-right corner.
        if (HWND parent = GetParent(hwnd))
          SendMessageA(parent, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, MAKELPARAM(SHORT(pt.x), SHORT(pt.y)));
        return 0;
      }
      if ((GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != hwnd) SetFocus(hwnd);
      Track(hwnd, pt);
      return 0;
    }
    case WM_KEYDOWN: {
      UINT code;
      if (SizeBox(hwnd) || !ScrollKey(wParam, &code)) break;
      Notify(hwnd, code);
      return 0;
    }
    case WM_KEYUP: {
      UINT code;
      if (SizeBox(hwnd) || !ScrollKey(wParam, &code)) break;
      // Auto-repeat sends further WM_KEYDOWNs but one WM_KEYUP: a key held for five repeats gives
      // its scroll code each time, then a single SB_ENDSCROLL.
      Notify(hwnd, SB_ENDSCROLL);
      return 0;
    }
    case SBM_SETPOS: {
      int old = c->s.nPos;
      c->s.nPos = int(wParam);
      ClampScrollState(c->s);
      if (!c->s.tracking) c->s.nTrackPos = c->s.nPos;
      if (lParam && old != c->s.nPos) Redraw(hwnd);
      // The previous position is the result, unlike SBM_SETSCROLLINFO, which returns the new one.
      return old;
    }
    case SBM_GETPOS:
      return c->s.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int nMin = int(wParam), nMax = int(lParam);
      if (!ScrollRangeValid(nMin, nMax)) {
        SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
        return FALSE;
      }
      int old = c->s.nPos;
      c->s.nMin = nMin;
      c->s.nMax = nMax;
      // A narrower range can move the position, yet the parent is not notified; the caller gets
      // the old position back and can compare.
      ClampScrollState(c->s);
      if (!c->s.tracking) c->s.nTrackPos = c->s.nPos;
      if (msg == SBM_SETRANGEREDRAW) Redraw(hwnd);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<LPINT>(wParam) = c->s.nMin;
      if (lParam) *reinterpret_cast<LPINT>(lParam) = c->s.nMax;
      return 0;
    case SBM_ENABLE_ARROWS: {
      UINT arrows = UINT(wParam);
      if (arrows & ~UINT(ESB_DISABLE_BOTH)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      if (arrows == c->s.arrowsDisabled) return FALSE;  // already so
      c->s.arrowsDisabled = arrows;
      Redraw(hwnd);
      return TRUE;
    }
    case SBM_SETSCROLLINFO:
      return SetInfo(hwnd, *c, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
      return GetInfo(*c, reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_GETSCROLLBARINFO:
      return BarInfo(hwnd, *c, reinterpret_cast<SCROLLBARINFO*>(lParam));
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterScrollBarClass() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = ScrollBarProc;
  // Reserves the slot that Of reads at offset 0; without it the Control pointer could not be
  // stored.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ScrollBar";
  RegisterClassExA(&wc);
}

}  // namespace zwin
