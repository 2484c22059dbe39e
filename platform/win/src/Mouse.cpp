// The pointer: its position and clip rectangle, double clicks, button swap,
// leave and hover tracking, drag detection.
#include <atomic>
#include <cstdlib>

#include "InputDetail.h"
#include "errhandlingapi.h"
#include "sysinfoapi.h"
#include "winerror.h"
#include "zwin/Messages.h"
#include "zwin/Wait.h"

namespace zwin {

namespace {

constexpr UINT kDefaultHoverMs = 400;

std::atomic<POINT> g_pos{POINT{0, 0}};  // every posted message reads it: no lock
static_assert(std::atomic<POINT>::is_always_lock_free);
// g_clip has a meaning only while this is true.
bool g_clipped = false;  // under InputLock
RECT g_clip{};
// This and g_swapped are also read and written under InputLock.
UINT g_doubleClickMs = 500;
bool g_swapped = false;

// One tracked window at a time, as Windows tracks the window under the pointer.
struct Tracking {
  // Null means nothing is tracked.
  HWND hwnd = nullptr;
  DWORD flags = 0;  // TME_LEAVE | TME_HOVER | TME_NONCLIENT
  UINT hoverMs = kDefaultHoverMs;
  POINT anchor{};      // where the pointer rests
  // Tick count of the last move that left the hover rectangle, or of the request itself.
  DWORD anchorTime = 0;
  UINT_PTR timer = 0;
  // The timer has no window and belongs to the thread that set it, so StopHoverTimer compares this
  // before killing it.
  DWORD timerThread = 0;
} g_track;             // under InputLock
HWND g_over = nullptr;  // the window under the pointer; under InputLock

// The caller holds InputLock. On a thread other than the timer's own, only the id is dropped.
void StopHoverTimer() {
  if (g_track.timer && g_track.timerThread == CurrentThreadId()) KillTimer(nullptr, g_track.timer);
  g_track.timer = 0;
}

// Runs several times per hover period and compares the rest time itself. What to send is decided
// under InputLock; the message is posted after the lock is released.
void CALLBACK HoverCheck(HWND, UINT, UINT_PTR, DWORD) {
  HWND target = nullptr;
  POINT pt{};
  bool nc = false;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    if (!(g_track.flags & TME_HOVER) || g_track.hwnd != g_over) {
      StopHoverTimer();
      return;
    }
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x180 is 400
    // ms.
    if (GetTickCount() - g_track.anchorTime < g_track.hoverMs) return;
    target = g_track.hwnd;
    pt = g_pos.load(std::memory_order_relaxed);
    nc = (g_track.flags & TME_NONCLIENT) != 0;
    // One request gives one hover message, so the flag goes before posting. A leave request on the
    // same window stays.
    g_track.flags &= ~TME_HOVER;
    StopHoverTimer();
  }
  if (!IsWindow(target)) return;
  if (nc) {
    // The non-client message carries screen coordinates, the client one below client coordinates.
    // SHORT keeps the sign of positions left of or above the origin.
    PostMessageA(target, WM_NCMOUSEHOVER, HTCLIENT, MAKELPARAM(SHORT(pt.x), SHORT(pt.y)));
  } else {
    POINT c = pt;
    ScreenToClient(target, &c);
    WPARAM mk = 0;
    if (KeyState(VK_LBUTTON) & 0x80) mk |= MK_LBUTTON;
    if (KeyState(VK_RBUTTON) & 0x80) mk |= MK_RBUTTON;
    if (KeyState(VK_MBUTTON) & 0x80) mk |= MK_MBUTTON;
    if (KeyState(VK_SHIFT) & 0x80) mk |= MK_SHIFT;
    if (KeyState(VK_CONTROL) & 0x80) mk |= MK_CONTROL;
    PostMessageA(target, WM_MOUSEHOVER, mk, MAKELPARAM(SHORT(c.x), SHORT(c.y)));
  }
}

}  // namespace

POINT CursorPosition() { return g_pos.load(std::memory_order_relaxed); }

void SetCursorPosition(POINT pt) { g_pos.store(pt, std::memory_order_relaxed); }

// The right and bottom edges are exclusive: with g_clip.right = 100, x = 100 becomes 99. It takes
// InputLock, so it must not be called with that lock held.
POINT ClipToCursorRect(POINT pt) {
  std::lock_guard<std::mutex> lock(InputLock());
  if (!g_clipped) return pt;
  if (pt.x < g_clip.left) pt.x = g_clip.left;
  if (pt.x >= g_clip.right) pt.x = g_clip.right - 1;
  if (pt.y < g_clip.top) pt.y = g_clip.top;
  if (pt.y >= g_clip.bottom) pt.y = g_clip.bottom - 1;
  return pt;
}

bool ButtonsSwapped() {
  std::lock_guard<std::mutex> lock(InputLock());
  return g_swapped;
}

// Ends the tracking when the pointer reaches another window, or restarts the rest time when it
// moves more than 2 pixels within the tracked one.
void TrackPointerOver(HWND hwnd, POINT screen) {
  HWND leave = nullptr;
  bool nc = false;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    // Recorded even when nothing is tracked, because TrackMouseEvent compares its window with it.
    g_over = hwnd;
    if (!g_track.hwnd) return;
    if (hwnd != g_track.hwnd) {
      if (g_track.flags & TME_LEAVE) {
        leave = g_track.hwnd;
        nc = (g_track.flags & TME_NONCLIENT) != 0;
      }
      StopHoverTimer();
      // A leave is reported once; the window has to ask again after the pointer returns.
      g_track = Tracking{};
    } else if (std::abs(screen.x - g_track.anchor.x) > 2 || std::abs(screen.y - g_track.anchor.y) > 2) {
      // Hover needs the pointer to rest within the hover rectangle.
      g_track.anchor = screen;
      // The timer is left running; HoverCheck simply measures from the new time.
      g_track.anchorTime = GetTickCount();
    }
  }
  if (leave && IsWindow(leave)) PostMessageA(leave, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

}  // namespace zwin

using namespace zwin;

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpPoint = CursorPosition();
  return TRUE;
}

BOOL WINAPI SetCursorPos(int X, int Y) {
  // Recorded for GetCursorPos; the desktop's pointer is not warped.
  SetCursorPosition(ClipToCursorRect(POINT{X, Y}));
  return TRUE;
}

BOOL WINAPI ClipCursor(const RECT* lpRect) {
  {
    // This scope must close before ClipToCursorRect, which takes the same lock. A null rectangle
    // lifts the clip and leaves the pointer where it is.
    std::lock_guard<std::mutex> lock(InputLock());
    g_clipped = lpRect != nullptr;
    if (lpRect) g_clip = *lpRect;
  }
  if (lpRect) SetCursorPosition(ClipToCursorRect(CursorPosition()));
  return TRUE;
}

BOOL WINAPI GetClipCursor(LPRECT lpRect) {
  if (!lpRect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(InputLock());
    if (g_clipped) {
      *lpRect = g_clip;
      return TRUE;
    }
  }
  // With no clip set the answer is the whole virtual screen, whose origin can be negative.
  lpRect->left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  lpRect->top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  lpRect->right = lpRect->left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  lpRect->bottom = lpRect->top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  return TRUE;
}

UINT WINAPI GetDoubleClickTime(void) {
  std::lock_guard<std::mutex> lock(InputLock());
  return g_doubleClickMs;
}

BOOL WINAPI SetDoubleClickTime(UINT uInterval) {
  std::lock_guard<std::mutex> lock(InputLock());
  // Zero restores the default of 500 ms.
  g_doubleClickMs = uInterval ? uInterval : 500;
  return TRUE;
}

BOOL WINAPI SwapMouseButton(BOOL fSwap) {
  std::lock_guard<std::mutex> lock(InputLock());
  BOOL was = g_swapped;
  g_swapped = fSwap != FALSE;
  return was;
}

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
  if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (tme->dwFlags & TME_QUERY) {
    std::lock_guard<std::mutex> lock(InputLock());
    tme->dwFlags = g_track.hwnd ? g_track.flags : 0;
    // When the hover was the only request and has fired, the window is still stored but no flags
    // are left, so nothing is reported as tracked.
    tme->hwndTrack = g_track.flags ? g_track.hwnd : nullptr;
    tme->dwHoverTime = g_track.flags ? g_track.hoverMs : 0;
    return TRUE;
  }
  if (!IsWindow(tme->hwndTrack)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  DWORD kinds = tme->dwFlags & (TME_LEAVE | TME_HOVER);
  bool nc = (tme->dwFlags & TME_NONCLIENT) != 0;
  if (tme->dwFlags & TME_CANCEL) {
    std::lock_guard<std::mutex> lock(InputLock());
    if (g_track.hwnd == tme->hwndTrack) {
      // Only the named kinds are cancelled. TME_NONCLIENT alone does not keep the tracking alive,
      // hence the reset when neither leave nor hover is left.
      g_track.flags &= ~kinds;
      if (!(g_track.flags & TME_HOVER)) StopHoverTimer();
      if (!(g_track.flags & (TME_LEAVE | TME_HOVER))) g_track = Tracking{};
    }
    return TRUE;
  }
  bool leaveNow = false;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    // A hover asked for a window that is not under the pointer is dropped, and tracking of another
    // window stays as it was.
    if (g_over != tme->hwndTrack) {
      // Not under the pointer: the leave is immediate, as on Windows.
      leaveNow = (kinds & TME_LEAVE) != 0;
    } else {
      if (g_track.hwnd != tme->hwndTrack) {
        StopHoverTimer();
        g_track = Tracking{};
        g_track.hwnd = tme->hwndTrack;
      }
      // Requests for the same window add up, so a leave asked for earlier survives a later hover
      // request.
      g_track.flags |= kinds | (nc ? TME_NONCLIENT : 0);
      if (kinds & TME_HOVER) {
        g_track.hoverMs = tme->dwHoverTime == HOVER_DEFAULT || !tme->dwHoverTime ? kDefaultHoverMs : tme->dwHoverTime;
        g_track.anchor = g_pos.load(std::memory_order_relaxed);
        g_track.anchorTime = GetTickCount();
        StopHoverTimer();
        // Four checks per period: 400 ms gives a timer of 100 ms. Below 4 ms the division gives 0,
        // so 1 is used.
        UINT step = g_track.hoverMs / 4 ? g_track.hoverMs / 4 : 1;
        g_track.timer = SetTimer(nullptr, 0, step, HoverCheck);
        g_track.timerThread = CurrentThreadId();
      }
    }
  }
  if (leaveNow) PostMessageA(tme->hwndTrack, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
  return TRUE;
}

BOOL WINAPI DragDetect(HWND hwnd, POINT pt) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // pt is in client coordinates of hwnd, as are the moves we look at.
  int dx = GetSystemMetrics(SM_CXDRAG), dy = GetSystemMetrics(SM_CYDRAG);
  // With the capture, moves outside the window still arrive, in its client coordinates.
  SetCapture(hwnd);
  BOOL dragged = FALSE;
  for (;;) {
    MSG m;
    bool done = false;
    while (!done && PeekMessageA(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      if (m.message == WM_LBUTTONUP || m.message == WM_RBUTTONUP) {
        done = true;
      } else if (m.message == WM_MOUSEMOVE) {
        int x = GET_X_LPARAM(m.lParam), y = GET_Y_LPARAM(m.lParam);
        // The distance must exceed the metric: with dx = 4 and pt.x = 10, x = 14 is no drag and x
        // = 15 is.
        if (std::abs(x - pt.x) > dx || std::abs(y - pt.y) > dy) dragged = done = true;
      }
    }
    // The key state also ends the loop when the button is up but no button-up message was seen
    // here.
    if (done || !(KeyState(VK_LBUTTON) & 0x80 || KeyState(VK_RBUTTON) & 0x80)) break;
    // The 50 ms limit makes the loop look at the key state again even if no mouse message comes.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_MOUSE);
  }
  ReleaseCapture();
  return dragged;
}
