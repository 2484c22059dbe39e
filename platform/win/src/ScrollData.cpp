// The data side of scroll bars: per-window SB_HORZ/SB_VERT state with Windows' clamping rules,
// the WS_HSCROLL/WS_VSCROLL frame changes, and SB_CTL forwarded to the control as SBM_ messages.
// Drawing and tracking of the window bars are behind zwin/ScrollBars.h.
#include <algorithm>
#include <climits>

#include "WindowObject.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "ScrollBarDetail.h"

namespace zwin {

// Holds the scroll state of a window's two standard bars and implements the Win32 scroll bar
// functions on top of it. Requests for a scroll bar control go to that control instead. For window
// bars, the setters check their arguments, change the state under WindowLock, and leave repainting
// and frame changes until their lock scope has ended. The state is made by the first call that
// writes it; until then readers see a default ScrollBarState. Whether a bar is shown is read from
// the window style, not from this data.
struct WindowScrollData {
  ScrollBarState bar[2];
};

namespace {

// The shorter size is a SCROLLINFO without its last field, nTrackPos; GetScrollInfo does not write
// that field for such a caller.
bool ValidSize(UINT cb) { return cb == sizeof(SCROLLINFO) || cb == sizeof(SCROLLINFO) - sizeof(int); }

DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// The stored bar (lock held); made on first use when `create`.
ScrollBarState* BarOf(Window* w, int bar, bool create) {
  if (!w->scroll) {
    // Null lets a reader tell a window that never had scroll data from one whose data holds
    // defaults.
    if (!create) return nullptr;
    w->scroll = std::make_shared<WindowScrollData>();
  }
  // `bar` is used as the index, so it must be SB_HORZ (0) or SB_VERT (1); SB_BOTH has to be split
  // up by the caller.
  return &w->scroll->bar[bar];
}

}  // namespace

// Range 0..99 with page 10 gives 90, and pages 0 and 1 both give 99. The outer max keeps the
// result from falling below nMin, which std::clamp needs for its bounds.
int ScrollTopPos(const ScrollBarState& s) { return std::max(s.nMax - std::max(int(s.nPage) - 1, 0), s.nMin); }

// nPage fits the range, nPos fits what the page leaves.
void ClampScrollState(ScrollBarState& s) {
  unsigned span = unsigned(s.nMax - s.nMin) + 1u;
  if (s.nPage > span) s.nPage = span;
  // Comes after the page is cut, since ScrollTopPos reads nPage. Range 0..99 with page 500 becomes
  // page 100, which leaves only position 0.
  s.nPos = std::clamp(s.nPos, s.nMin, ScrollTopPos(s));
}

bool ScrollStateScrollable(const ScrollBarState& s) {
  // For 0..99, page 99 still scrolls by one position, while page 100 covers the whole range.
  return s.nMin < s.nMax && s.nPage <= unsigned(s.nMax - s.nMin);
}

// Subtracts as long long, so that extreme ends cannot overflow an int. Equal ends are valid,
// though such a range does not scroll.
bool ScrollRangeValid(int nMin, int nMax) { return nMin <= nMax && (long long)nMax - nMin <= LONG_MAX; }

// Copies the state out, so the caller can lay out and draw without holding the lock. A window with
// no scroll data still succeeds, with defaults.
bool GetWindowScrollBarState(HWND hwnd, int bar, ScrollBarState* out) {
  if ((bar != SB_HORZ && bar != SB_VERT) || !out) return false;
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = FindWindowObject(hwnd);
  if (!w) return false;
  ScrollBarState* s = BarOf(w, bar, false);
  *out = s ? *s : ScrollBarState{};
  out->shown = (w->style & StyleBit(bar)) != 0;
  return true;
}

// Leaves nPos alone: a drag moves only nTrackPos, and the position changes when the application
// sets it. When tracking ends, `trackPos` is ignored and nTrackPos returns to nPos.
void SetWindowScrollTracking(HWND hwnd, int bar, bool tracking, int trackPos) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  ScrollBarState* s = BarOf(w, bar, true);
  s->tracking = tracking;
  s->nTrackPos = tracking ? std::clamp(trackPos, s->nMin, ScrollTopPos(*s)) : s->nPos;
}

}  // namespace zwin

using namespace zwin;

// Returns the position after clamping, or 0 on failure, which can also be a real position. Fields
// outside fMask keep their stored values unless clamping has to change them.
int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
  if (nBar == SB_CTL) return int(SendMessageA(hwnd, SBM_SETSCROLLINFO, WPARAM(redraw), reinterpret_cast<LPARAM>(lpsi)));
  if ((nBar != SB_HORZ && nBar != SB_VERT) || !lpsi || !ValidSize(lpsi->cbSize) ||
      (lpsi->fMask & ~(SIF_ALL | SIF_DISABLENOSCROLL))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Checked before anything is stored, so a refused range leaves the old state whole.
  if ((lpsi->fMask & SIF_RANGE) && !ScrollRangeValid(lpsi->nMin, lpsi->nMax)) {
    SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
    return 0;
  }
  int pos;
  int show = -1;  // 0 hide, 1 show, -1 leave
  UINT enable = UINT(-1);
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = CheckWindow(hwnd);
    if (!w) return 0;
    ScrollBarState& s = *BarOf(w, nBar, true);
    if (lpsi->fMask & SIF_RANGE) {
      s.nMin = lpsi->nMin;
      s.nMax = lpsi->nMax;
    }
    if (lpsi->fMask & SIF_PAGE) s.nPage = lpsi->nPage;
    if (lpsi->fMask & SIF_POS) s.nPos = lpsi->nPos;
    // Clamped once, after all the fields are in: setting 0..99, page 10 and position 95 together
    // stores 90.
    ClampScrollState(s);
    // A drag in progress keeps its own position, so an application that answers SB_THUMBTRACK by
    // calling here does not move the thumb under the pointer.
    if (!s.tracking) s.nTrackPos = s.nPos;
    pos = s.nPos;
    // Setting only the position never shows, hides or enables a bar.
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE)) {
      bool scrollable = ScrollStateScrollable(s);
      bool visible = (w->style & StyleBit(nBar)) != 0;
      if (lpsi->fMask & SIF_DISABLENOSCROLL) {
        // The bar stays and its arrows follow whether anything can scroll.
        if (!visible) show = 1;
        enable = scrollable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
      } else {
        // Without SIF_DISABLENOSCROLL the bar disappears once the page covers the range and
        // returns when it no longer does.
        if (visible != scrollable) show = scrollable ? 1 : 0;
        // Only a fully disabled bar is enabled again; a single arrow the application disabled
        // stays that way.
        if (scrollable && s.arrowsDisabled == ESB_DISABLE_BOTH) enable = ESB_ENABLE_BOTH;
      }
    }
  }
  // These calls take the lock themselves and may repaint or resize the frame, so they run after
  // the block above has released it.
  if (enable != UINT(-1)) EnableScrollBar(hwnd, UINT(nBar), enable);
  if (show >= 0) ShowScrollBar(hwnd, nBar, show);
  OnScrollBarsChanged(hwnd, nBar, redraw);
  return pos;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
  if (nBar == SB_CTL) return BOOL(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)));
  if ((nBar != SB_HORZ && nBar != SB_VERT) || !lpsi || !ValidSize(lpsi->cbSize) || !(lpsi->fMask & SIF_ALL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = CheckWindow(hwnd);
  if (!w) return FALSE;
  ScrollBarState* s = BarOf(w, nBar, false);
  // A hidden bar whose data was set can still be read; the error is for a window with neither data
  // nor the style bit.
  if (!s && !(w->style & StyleBit(nBar))) {
    SetLastError(ERROR_NO_SCROLLBARS);
    return FALSE;
  }
  ScrollBarState none;
  if (!s) s = &none;
  if (lpsi->fMask & SIF_RANGE) {
    lpsi->nMin = s->nMin;
    lpsi->nMax = s->nMax;
  }
  if (lpsi->fMask & SIF_PAGE) lpsi->nPage = s->nPage;
  if (lpsi->fMask & SIF_POS) lpsi->nPos = s->nPos;
  if ((lpsi->fMask & SIF_TRACKPOS) && lpsi->cbSize == sizeof(SCROLLINFO))
    lpsi->nTrackPos = s->tracking ? s->nTrackPos : s->nPos;
  return TRUE;
}

// Returns the position before the call, unlike SetScrollInfo, which returns the new one. With
// range 0..99 and page 10, asking for 200 stores 90.
int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
  if (nBar == SB_CTL) return int(SendMessageA(hWnd, SBM_SETPOS, WPARAM(nPos), LPARAM(bRedraw)));
  if (nBar != SB_HORZ && nBar != SB_VERT) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int old;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = CheckWindow(hWnd);
    if (!w) return 0;
    ScrollBarState& s = *BarOf(w, nBar, true);
    old = s.nPos;
    s.nPos = nPos;
    ClampScrollState(s);
    if (!s.tracking) s.nTrackPos = s.nPos;
  }
  OnScrollBarsChanged(hWnd, nBar, bRedraw);
  return old;
}

// A result of 0 is either position 0 or a failed lookup.
int WINAPI GetScrollPos(HWND hWnd, int nBar) {
  if (nBar == SB_CTL) return int(SendMessageA(hWnd, SBM_GETPOS, 0, 0));
  SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hWnd, nBar, &si) ? si.nPos : 0;
}

BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  if (nBar == SB_CTL) {
    if (!IsWindow(hWnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    SendMessageA(hWnd, bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, WPARAM(nMinPos), LPARAM(nMaxPos));
    return TRUE;
  }
  if (!ScrollRangeValid(nMinPos, nMaxPos)) {
    SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
    return FALSE;
  }
  // Tested here because the position SetScrollInfo returns cannot tell a failure from position 0.
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  SCROLLINFO si{sizeof(si), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  // Since this goes through SIF_RANGE, a new range may also move the position and show or hide the
  // bar.
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
  if (!lpMinPos || !lpMaxPos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpMinPos = *lpMaxPos = 0;
  if (nBar == SB_CTL) {
    SendMessageA(hWnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos), reinterpret_cast<LPARAM>(lpMaxPos));
    return TRUE;
  }
  SCROLLINFO si{sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
  // If the lookup fails, both outputs keep the 0 stored above and the call still returns TRUE.
  if (GetScrollInfo(hWnd, nBar, &si)) {
    *lpMinPos = si.nMin;
    *lpMaxPos = si.nMax;
  }
  return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
  if (wBar == SB_CTL) {
    if (!IsWindow(hWnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  DWORD bits = wBar == SB_HORZ ? WS_HSCROLL : wBar == SB_VERT ? WS_VSCROLL : wBar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0;
  if (!bits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool changed;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = CheckWindow(hWnd);
    if (!w) return FALSE;
    // Only the style bits change. Range, page and position are kept, so a bar shown again comes
    // back with them.
    DWORD style = bShow ? (w->style | bits) : (w->style & ~bits);
    // Compared so that a call that changes nothing does not cause a new frame layout.
    changed = style != w->style;
    w->style = style;
  }
  // The client area gives the bars their room (or takes it back).
  if (changed)
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

// `wArrows` replaces the stored mask rather than adding to it, so ESB_ENABLE_BOTH (0) clears both
// bits.
BOOL WINAPI EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
  if (wSBflags == SB_CTL) return BOOL(SendMessageA(hWnd, SBM_ENABLE_ARROWS, WPARAM(wArrows), 0));
  if ((wSBflags != SB_HORZ && wSBflags != SB_VERT && wSBflags != SB_BOTH) || (wArrows & ~UINT(ESB_DISABLE_BOTH))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Noted per bar, so that with SB_BOTH only a bar whose mask differed is repainted, after the
  // lock is released.
  bool changed[2] = {false, false};
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = CheckWindow(hWnd);
    if (!w) return FALSE;
    for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
      if (wSBflags != SB_BOTH && int(wSBflags) != bar) continue;
      ScrollBarState& s = *BarOf(w, bar, true);
      changed[bar] = s.arrowsDisabled != wArrows;
      s.arrowsDisabled = wArrows;
    }
  }
  for (int bar = SB_HORZ; bar <= SB_VERT; ++bar)
    if (changed[bar]) OnScrollBarsChanged(hWnd, bar, TRUE);
  // FALSE when the arrows were already as asked.
  return changed[0] || changed[1];
}

BOOL WINAPI GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi) {
  if (!psbi || psbi->cbSize != sizeof(SCROLLBARINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (idObject == OBJID_CLIENT) return BOOL(SendMessageA(hwnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(psbi)));
  if (idObject != OBJID_HSCROLL && idObject != OBJID_VSCROLL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int bar = idObject == OBJID_HSCROLL ? SB_HORZ : SB_VERT;
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = CheckWindow(hwnd);
  if (!w) return FALSE;
  ScrollBarState none;
  ScrollBarState* s = BarOf(w, bar, false);
  if (!s) s = &none;
  bool shown = (w->style & StyleBit(bar)) != 0;
  // Worked out from the client edges whatever the style says, so a hidden bar reports the place it
  // would take; WindowScrollBarRect returns an empty rectangle there.
  RECT c = ScreenClientRect(w);
  RECT r = bar == SB_HORZ ? RECT{c.left, c.bottom, c.right, c.bottom + Metric(kCyHScroll)}
                          : RECT{c.right, c.top, c.right + Metric(kCxVScroll), c.bottom};
  psbi->rcScrollBar = r;
  // The same layout the painting uses, so the reported thumb matches the drawn one, also during a
  // drag.
  ScrollBarGeometry g = LayoutScrollBar(r, bar == SB_VERT, *s);
  psbi->dxyLineButton = g.arrow;
  psbi->xyThumbTop = g.thumbShown ? g.thumbTop : 0;
  psbi->xyThumbBottom = g.thumbShown ? g.thumbBottom : 0;
  bool scrollable = g.scrollable;
  psbi->reserved = 0;
  // Entry 0 stands for the bar itself, 1 for the up or left arrow and 5 for the down or right
  // arrow; the entries between stay 0.
  for (DWORD& st : psbi->rgstate) st = 0;
  if (!shown) psbi->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  // Also set when both arrows are disabled, even if the range itself could scroll.
  if (!scrollable) psbi->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  if (s->arrowsDisabled & ESB_DISABLE_LTUP) psbi->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
  if (s->arrowsDisabled & ESB_DISABLE_RTDN) psbi->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
  return TRUE;
}
