// Placement: frames, rectangles, SetWindowPos and its callers, showing,
// enabling, coordinate conversion and finding windows by point.
#include <algorithm>

#include "CbtHook.h"
#include "LockedWindow.h"
#include "PaintDetail.h"
#include "WindowObject.h"
#include "errhandlingapi.h"
#include "processthreadsapi.h"
#include "winerror.h"
#include "zwin/KernelObject.h"
#include "zwin/InputHooks.h"
#include "zwin/PaintHooks.h"

namespace zwin {

// Not in the public flags: set in WM_WINDOWPOSCHANGED when the client area
// kept its size or its place, so the default handler skips WM_SIZE/WM_MOVE.
constexpr UINT kSwpNoClientSize = 0x0800;
constexpr UINT kSwpNoClientMove = 0x1000;

// The table is indexed by FrameMetric, so its entries must stay in the order of that enum. The
// index is not checked.
int Metric(FrameMetric m) {
  static const int table[] = {
      1,   // SM_CXBORDER
      2,   // SM_CXEDGE
      4,   // SM_CXFRAME
      3,   // SM_CXDLGFRAME
      23,  // SM_CYCAPTION
      17,  // SM_CYSMCAPTION
      20,  // SM_CYMENU
      17,  // SM_CXVSCROLL
      17,  // SM_CYHSCROLL
  };
  return table[m];
}

// Picks one base border, the thickest style first, then adds the edges to it. With WS_THICKFRAME,
// WS_CAPTION, WS_EX_CLIENTEDGE and a menu, the sides are 4 + 2 = 6 and the top is 6 + 23 + 20 =
// 49.
RECT FrameThickness(DWORD style, DWORD exStyle, bool menu) {
  int b = 0;
  if (style & WS_THICKFRAME)
    b = Metric(kCxFrame);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    b = Metric(kCxDlgFrame);
  else if (style & WS_BORDER)
    b = Metric(kCxBorder);
  if (exStyle & WS_EX_CLIENTEDGE) b += Metric(kCxEdge);
  if (exStyle & WS_EX_STATICEDGE) b += Metric(kCxBorder);
  RECT r{b, b, b, b};
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain border would
  // pass a simple non-zero test.
  if ((style & WS_CAPTION) == WS_CAPTION)
    r.top += (exStyle & WS_EX_TOOLWINDOW) ? Metric(kCySmCaption) : Metric(kCyCaption);
  if (menu) r.top += Metric(kCyMenu);
  return r;
}

// The id field holds the menu for a non-child window but a control id for a child, hence the style
// test before it is read as a menu.
bool HasMenuBar(const Window* w) { return !(w->style & WS_CHILD) && w->id != 0 && !w->isDesktop; }

// Takes the frame off the window rectangle, then the scroll bars off the right and bottom. A 300
// by 200 window at 0,0 with WS_BORDER and WS_VSCROLL gets the client 1,1 to 282,199.
RECT DefaultClientRect(const RECT& wr, DWORD style, DWORD exStyle, bool menu) {
  RECT f = FrameThickness(style, exStyle, menu);
  RECT c{wr.left + f.left, wr.top + f.top, wr.right - f.right, wr.bottom - f.bottom};
  if (style & WS_VSCROLL) c.right -= Metric(kCxVScroll);
  if (style & WS_HSCROLL) c.bottom -= Metric(kCyHScroll);
  // A window smaller than its frame and bars gets an empty client rectangle rather than an
  // inverted one.
  c.right = std::max(c.right, c.left);
  c.bottom = std::max(c.bottom, c.top);
  return c;
}

// Adds up the client offsets from the window to the desktop, which counts as 0,0. A child whose
// client starts at 10,20 inside a top-level window whose client starts at 104,127 has its origin
// at 114,147. Lock held, as it follows parent pointers.
POINT ClientOriginOnScreen(const Window* w) {
  if (w->isDesktop || !w->parent) return POINT{0, 0};
  POINT p = ClientOriginOnScreen(w->parent);
  return POINT{p.x + w->client.left, p.y + w->client.top};
}

static RECT Offset(RECT r, POINT p) { return RECT{r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y}; }

// The stored rectangle is relative to the parent's client area, so the parent's origin is added,
// not the window's own.
RECT ScreenWindowRect(const Window* w) {
  if (w->isDesktop || !w->parent) return w->window;
  return Offset(w->window, ClientOriginOnScreen(w->parent));
}

RECT ScreenClientRect(const Window* w) {
  if (w->isDesktop || !w->parent) return w->client;
  return Offset(w->client, ClientOriginOnScreen(w->parent));
}

// Fills in the defaults offered before WM_GETMINMAXINFO. On a 1920 by 1080 desktop, a window with
// a 4 pixel frame gets a maximized size of 1928 by 1088 at -4,-4, so its border falls just outside
// the screen. A child is measured against its parent's client area, starting from 0,0.
void FillMinMaxInfo(Window* w, MINMAXINFO* mmi) {
  RECT area = IsTopLevel(w) ? DesktopObject()->window : RECT{0, 0, 0, 0};
  if (!IsTopLevel(w) && w->parent) {
    const RECT& pc = w->parent->client;
    area = RECT{0, 0, pc.right - pc.left, pc.bottom - pc.top};
  }
  RECT f = FrameThickness(w->style, w->exStyle, false);
  // Taken from the bottom because the top thickness also includes the caption.
  int fx = f.left, fy = f.bottom;  // the border only: the caption stays on screen
  mmi->ptMaxSize = POINT{area.right - area.left + 2 * fx, area.bottom - area.top + 2 * fy};
  mmi->ptMaxPosition = POINT{area.left - fx, area.top - fy};
  bool caption = (w->style & WS_CAPTION) == WS_CAPTION;
  mmi->ptMinTrackSize =
      caption ? POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)} : POINT{2 * fx, 2 * fy};
  const RECT& d = DesktopObject()->window;
  // The tracking limit comes from the desktop even for a child, with an extra edge on both sides:
  // 1920 + 2 * (4 + 2) = 1932 wide for a 4 pixel frame.
  mmi->ptMaxTrackSize = POINT{d.right - d.left + 2 * (fx + Metric(kCxEdge)), d.bottom - d.top + 2 * (fy + Metric(kCxEdge))};
}

}  // namespace zwin

using namespace zwin;

namespace {

// The right and bottom edges are outside: in 0 to 100, 99 hits and 100 misses. Two rectangles that
// touch therefore do not both claim a point, and an empty one holds none.
bool PtIn(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Whether linking w after `after` would leave the z-order as it is (lock held).
bool SameZOrder(Window* w, HWND after) {
  // The window must have a parent and be in its child list, since the index is used without a
  // check.
  auto& sib = w->parent->children;
  auto it = std::find(sib.begin(), sib.end(), w);
  size_t i = static_cast<size_t>(it - sib.begin());
  // For a window that is not topmost, the top means just below the topmost ones. In the order T,
  // A, B with T topmost, A is already there although its index is 1.
  if (after == HWND_TOP) return i == 0 || (!(w->exStyle & WS_EX_TOPMOST) && IsTopLevel(w) && (sib[i - 1]->exStyle & WS_EX_TOPMOST));
  if (after == HWND_BOTTOM) return i + 1 == sib.size() && !(w->exStyle & WS_EX_TOPMOST);
  // Reported as a change even if the place would be the same, because the topmost style bit may
  // still have to change.
  if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) return false;
  return i > 0 && sib[i - 1]->hwnd == after;
}

// Owned windows stay above their owner (lock held).
void RaiseOwned(Window* owner) {
  // Gathers the windows owned directly or through other owned windows and puts them just above the
  // owner, in their present order. With B and C owned by O, the order A, O, B, C becomes A, B, C,
  // O.
  auto& sib = DesktopObject()->children;
  std::vector<Window*> owned;
  for (Window* s : sib) {
    for (Window* o = s->owner; o; o = o->owner)
      if (o == owner) {
        owned.push_back(s);
        break;
      }
  }
  if (owned.empty()) return;
  // Erased only after the search is done, since erasing would invalidate the iterators of the loop
  // above. The owner's place is then looked up again because it may have shifted.
  for (Window* o : owned) sib.erase(std::find(sib.begin(), sib.end(), o));
  auto at = std::find(sib.begin(), sib.end(), owner);
  sib.insert(at, owned.begin(), owned.end());
}

}  // namespace

// Works in stages: normalize the request under the lock, let the window alter it, compute the
// client area, store the result under a new lock, then notify. No message is sent with the lock
// held, so the window is looked up again after those that could destroy it. The old rectangles are
// kept from the first stage to tell what has changed.
BOOL WINAPI SetWindowPos(HWND hWnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS wp{};
  RECT oldWindow, oldClient;
  bool activates = false;  // a top-level window of this thread, shown or left visible, without SWP_NOACTIVATE
  {
    LockedWindow w(hWnd);
    if (!w) return FALSE;
    if (w->isDesktop) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    activates = IsTopLevel(w) && w->parent && w->parent->isDesktop && w->threadId == GetCurrentThreadId() &&
                ((w->style & WS_VISIBLE) || (flags & SWP_SHOWWINDOW)) && !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW));
    // These two bits are worked out at the end from the client rectangles, so values passed in by
    // the caller are dropped.
    flags &= ~(kSwpNoClientSize | kSwpNoClientMove);
    // The topmost band exists among top-level windows only; for a child both requests mean the top
    // of its siblings.
    if (!IsTopLevel(w) && (after == HWND_TOPMOST || after == HWND_NOTOPMOST)) after = HWND_TOP;
    if (!(flags & SWP_NOZORDER)) {
      bool special = after == HWND_TOP || after == HWND_BOTTOM || after == HWND_TOPMOST || after == HWND_NOTOPMOST;
      if (!special) {
        Window* a = CheckWindow(after);
        if (!a) return FALSE;
        if (a->parent != w->parent) {
          SetLastError(ERROR_INVALID_PARAMETER);
          return FALSE;
        }
      }
      // A request that would leave the order as it is becomes SWP_NOZORDER, so it does not count
      // as a change when deciding whether to send WM_WINDOWPOSCHANGED.
      if (after == hWnd || SameZOrder(w, after)) flags |= SWP_NOZORDER;
    }
    bool visible = w->style & WS_VISIBLE;
    // Showing a visible window or hiding a hidden one is dropped here, so the flags that remain
    // stand for a real change of visibility.
    if (visible) flags &= ~SWP_SHOWWINDOW;
    else flags &= ~SWP_HIDEWINDOW;
    if ((flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) == (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) flags &= ~SWP_HIDEWINDOW;
    oldWindow = w->window;
    oldClient = w->client;
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    // Without a move, the caller's x and y are ignored and the present ones filled in, so the
    // handler sees true values. A move to the present place turns into SWP_NOMOVE. The size below
    // is treated the same way.
    if (flags & SWP_NOMOVE) {
      x = oldWindow.left;
      y = oldWindow.top;
    } else if (x == oldWindow.left && y == oldWindow.top) {
      flags |= SWP_NOMOVE;
    }
    if (flags & SWP_NOSIZE) {
      cx = oldWindow.right - oldWindow.left;
      cy = oldWindow.bottom - oldWindow.top;
    } else if (cx == oldWindow.right - oldWindow.left && cy == oldWindow.bottom - oldWindow.top) {
      flags |= SWP_NOSIZE;
    }
    wp = WINDOWPOS{hWnd, after, x, y, cx, cy, flags};
  }

  if (!(wp.flags & SWP_NOSENDCHANGING)) {
    SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    // Its handler, or its owner thread meanwhile, may have destroyed it.
    if (!LockedWindow(hWnd)) return FALSE;
  }
  // From here on the handler's version of the request counts, not the caller's.
  flags = wp.flags;
  // Its handler may have refused the activation; the active window is not activated again.
  if ((flags & SWP_NOACTIVATE) || GetActiveWindow() == hWnd) activates = false;
  // The handler may have set the flag or changed the numbers, so the ignored fields are filled in
  // from the old rectangle again.
  if (flags & SWP_NOMOVE) {
    wp.x = oldWindow.left;
    wp.y = oldWindow.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = oldWindow.right - oldWindow.left;
    wp.cy = oldWindow.bottom - oldWindow.top;
  }
  RECT newWindow{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
  RECT newClient;
  // A new size or frame means asking the window for its client area: rgrc[0] goes in as the new
  // window rectangle and comes back as the client rectangle.
  if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{{newWindow, oldWindow, oldClient}, &wp};
    SendMessageA(hWnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!LockedWindow(hWnd)) return FALSE;
    newClient = params.rgrc[0];
    newClient.right = std::max(newClient.right, newClient.left);
    newClient.bottom = std::max(newClient.bottom, newClient.top);
  } else {
    // A plain move shifts the client by the same distance. From 100,100 to 130,90 the shift is
    // 30,-10, and a client left edge of 104 becomes 134.
    int dx = newWindow.left - oldWindow.left, dy = newWindow.top - oldWindow.top;
    newClient = RECT{oldClient.left + dx, oldClient.top + dy, oldClient.right + dx, oldClient.bottom + dy};
  }

  bool topmostChanged = false, topmost = false;
  {
    LockedWindow w(hWnd);
    if (!w) return FALSE;
    w->window = newWindow;
    w->client = newClient;
    if (!(flags & SWP_NOZORDER) && w->parent) {
      HWND a = wp.hwndInsertAfter;
      if (IsTopLevel(w)) {
        const bool was = (w->exStyle & WS_EX_TOPMOST) != 0;
        // HWND_TOP, or a place behind a named window, leaves the topmost bit as it was;
        // HWND_BOTTOM clears it.
        if (a == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
        else if (a == HWND_NOTOPMOST || a == HWND_BOTTOM) w->exStyle &= ~WS_EX_TOPMOST;
        topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
        topmostChanged = topmost != was;
      }
      Window* target = (a == HWND_TOP || a == HWND_BOTTOM || a == HWND_TOPMOST || a == HWND_NOTOPMOST)
                           ? nullptr
                           : FindWindowObject(a);
      // The handler may have named a window under another parent, which cannot serve as a place
      // among these siblings.
      if (target && target->parent != w->parent) a = HWND_TOP;
      LinkAt(w->parent, w, a);
      // Done after the window is linked, since the owned windows are placed relative to its new
      // position.
      if (IsTopLevel(w) && !(flags & SWP_NOOWNERZORDER)) RaiseOwned(w);
    }
    if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      MayHaveShown();
    }
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  }
  // A native window made earlier keeps its place above the others only if told.
  if (topmostChanged) {
    zwin::PaintGuard g;
    if (zwin::Window* w = zwin::CheckWindow(hWnd)) zwin::ApplyWindowTopmost(w, topmost);
  }

  // Compares the client rectangles themselves, as a frame change can resize the client while the
  // window keeps its size.
  if (newClient.right - newClient.left == oldClient.right - oldClient.left &&
      newClient.bottom - newClient.top == oldClient.bottom - oldClient.top)
    flags |= kSwpNoClientSize;
  if (newClient.left == oldClient.left && newClient.top == oldClient.top) flags |= kSwpNoClientMove;
  const UINT still = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  // A change is a move, a resize or a reorder, or a show, hide or frame change. Raising a window
  // already on top with SWP_NOMOVE and SWP_NOSIZE has none of these, so WM_WINDOWPOSCHANGED is not
  // sent.
  bool changed = (flags & still) != still || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
  if (changed) {
    // Surfaces, native windows and update regions follow the new placement.
    OnWindowPosChanged(hWnd, oldWindow, oldClient, flags);
    // OnWindowPosChanged above still sees kSwpFromDesktop; the window itself does not.
    wp.flags = flags & ~kSwpFromDesktop;
    wp.x = newWindow.left;
    wp.y = newWindow.top;
    wp.cx = newWindow.right - newWindow.left;
    wp.cy = newWindow.bottom - newWindow.top;
    // A window placed active is active, with the focus, before it hears of its new place.
    if (activates) ActivateShownWindow(hWnd);
    if (!LockedWindow(hWnd, LockedWindow::kQuiet)) return FALSE;
    SendMessageA(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  } else if (activates) {
    ActivateShownWindow(hWnd);  // nothing moved, yet the call still activates it
  }
  // A hidden window gives up focus, activation and capture once it is hidden.
  if (flags & SWP_HIDEWINDOW) WindowHidden(hWnd);
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int x, int y, int w, int h, BOOL repaint) {
  return SetWindowPos(hWnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// SWP_NOACTIVATE is left out, so a visible top-level window of the calling thread is activated as
// well as raised.
BOOL WINAPI BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {

// The rectangle of a minimized window: parked off screen at top level, at
// the bottom left of the parent's client area for a child.
RECT MinimizedRect(Window* w) {
  int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
  if (IsTopLevel(w)) return RECT{-32000, -32000, -32000 + cx, -32000 + cy};
  // With a parent client height of 400 and a minimized height of 30, the child lies from 370 to
  // 400. A window that is not top-level must have a parent here.
  int ph = w->parent->client.bottom - w->parent->client.top;
  return RECT{0, ph - cy, cx, ph};
}

}  // namespace

BOOL WINAPI ShowWindow(HWND hWnd, int cmd) { return ShowWindowAs(hWnd, cmd, true); }

// Turns a show command into a state change and a SetWindowPos call. The first lock picks the
// change, the second makes it, and the hook and WM_GETMINMAXINFO run between them unlocked. The
// result is the visibility from before the call, not success.
BOOL zwin::ShowWindowAs(HWND hWnd, int cmd, bool showOrHide) {
  bool wasVisible;
  bool show = cmd != SW_HIDE;
  // These show a hidden window active; the others leave the activation where it is.
  const bool activate = cmd == SW_SHOWNORMAL || cmd == SW_SHOW || cmd == SW_SHOWMAXIMIZED || cmd == SW_RESTORE ||
                        cmd == SW_SHOWDEFAULT || cmd == SW_SHOWMINIMIZED;
  UINT flags = activate && showOrHide ? 0 : SWP_NOACTIVATE;
  RECT target{};
  enum { kKeep, kMinimize, kMaximize, kRestore } state = kKeep;
  {
    LockedWindow w(hWnd);
    if (!w) return FALSE;
    if (w->isDesktop) return TRUE;
    wasVisible = w->style & WS_VISIBLE;
    // Keeping show equal to the present visibility means no WM_SHOWWINDOW is sent below.
    if (!showOrHide) show = wasVisible;
    bool iconic = w->style & WS_MINIMIZE, zoomed = w->style & WS_MAXIMIZE;
    switch (cmd) {
      case SW_HIDE:
        if (!wasVisible) return FALSE;
        break;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED:
      case SW_SHOWMINNOACTIVE:
      case SW_FORCEMINIMIZE:
        if (!iconic) state = kMinimize;
        break;
      case SW_SHOWMAXIMIZED:
        if (!zoomed) state = kMaximize;
        break;
      case SW_SHOWNORMAL:
      case SW_RESTORE:
      case SW_SHOWDEFAULT:
      case SW_SHOWNOACTIVATE:
        if (iconic || zoomed) state = kRestore;
        break;
      case SW_SHOW:
      case SW_SHOWNA:
        break;
      default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
  }
  // The hook is asked before any style or rectangle changes, so a refusal leaves the window as it
  // was.
  if (state != kKeep && CbtRefuses(HCBT_MINMAX, reinterpret_cast<WPARAM>(hWnd), cmd)) return wasVisible;
  if (state == kMaximize) {
    MINMAXINFO mmi{};
    {
      LockedWindow w(hWnd);  // a hook may have destroyed it
      if (!w) return FALSE;
      FillMinMaxInfo(w, &mmi);
    }
    SendMessageA(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                  mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
  }
  {
    LockedWindow w(hWnd);
    if (!w) return FALSE;
    // Read before the styles change. The restored rectangle is saved only from the normal state;
    // going from maximized to minimized would otherwise overwrite it with the maximized one.
    bool normalNow = !(w->style & (WS_MINIMIZE | WS_MAXIMIZE));
    switch (state) {
      case kMinimize:
        if (normalNow) w->normal = w->window;
        w->restoreToMaximized = w->style & WS_MAXIMIZE;
        w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
        target = MinimizedRect(w);
        w->minPos = POINT{target.left, target.top};
        flags |= SWP_FRAMECHANGED;
        break;
      case kMaximize:
        if (normalNow) w->normal = w->window;
        w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        w->maxPos = POINT{target.left, target.top};
        flags |= SWP_FRAMECHANGED;
        break;
      case kRestore:
        // Only SW_RESTORE returns to maximized. SW_SHOWNORMAL on the same window goes to the
        // normal rectangle.
        if ((w->style & WS_MINIMIZE) && w->restoreToMaximized && cmd == SW_RESTORE) {
          // Back to maximized: what it was before it was minimized.
          w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
          RECT m{};
          MINMAXINFO mmi{};
          // The lock is held here, so the default size is used without sending WM_GETMINMAXINFO.
          FillMinMaxInfo(w, &mmi);
          m = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                   mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
          target = m;
        } else {
          w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
          target = w->normal;
        }
        w->restoreToMaximized = false;
        flags |= SWP_FRAMECHANGED;
        break;
      case kKeep:
        // The target is still empty in this case, and these flags make SetWindowPos ignore it.
        flags |= SWP_NOMOVE | SWP_NOSIZE;
        break;
    }
    // SW_SHOW on a top-level window is not listed, so it also raises the window, as HWND_TOP is
    // passed below.
    if (state == kKeep && (cmd == SW_SHOWNA || cmd == SW_HIDE || !IsTopLevel(w))) flags |= SWP_NOZORDER;
    // A child is only activated by maximizing it, as Windows passes it.
    if (!IsTopLevel(w) && cmd != SW_SHOWMAXIMIZED) flags |= SWP_NOACTIVATE;
    if (cmd == SW_HIDE) flags |= SWP_NOZORDER;
  }
  if (show != wasVisible) {
    SendMessageA(hWnd, WM_SHOWWINDOW, show, 0);
    if (!IsWindow(hWnd)) return wasVisible;
  }
  // A window created minimized or maximized gets neither flag, which leaves WS_VISIBLE alone.
  if (showOrHide) flags |= show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
  SetWindowPos(hWnd, HWND_TOP, target.left, target.top, target.right - target.left, target.bottom - target.top, flags);
  return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
  LockedWindow found(hWnd, LockedWindow::kQuiet);
  if (!found) return FALSE;
  // A child with WS_VISIBLE inside a hidden parent is not visible, so the parents are checked up
  // to the desktop.
  for (Window* w = found; w && !w->isDesktop; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL WINAPI IsIconic(HWND hWnd) {
  LockedWindow w(hWnd, LockedWindow::kQuiet);
  return w && (w->style & WS_MINIMIZE);
}

BOOL WINAPI IsZoomed(HWND hWnd) {
  LockedWindow w(hWnd, LockedWindow::kQuiet);
  return w && (w->style & WS_MAXIMIZE);
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL enable) {
  bool wasDisabled;
  {
    LockedWindow w(hWnd);
    if (!w) return FALSE;
    wasDisabled = w->style & WS_DISABLED;
    // Already in the wanted state, so no messages go out. For a disabled window and enable 0, both
    // sides are true and TRUE is returned.
    if (wasDisabled == !enable) return wasDisabled;
  }
  // A window being disabled first gives up its capture, drag or menu mode.
  if (!enable) SendMessageA(hWnd, WM_CANCELMODE, 0, 0);
  {
    // WM_CANCELMODE ran without the lock, so the window and its state are checked again; its
    // handler may have done the same change or destroyed the window.
    LockedWindow w(hWnd);
    if (!w) return FALSE;
    wasDisabled = w->style & WS_DISABLED;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
  }
  // Comes after the style bit is set and before the window hears WM_ENABLE.
  if (!enable) WindowDisabled(hWnd);
  SendMessageA(hWnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
  LockedWindow w(hWnd, LockedWindow::kQuiet);
  return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT r) {
  LockedWindow w(hWnd);
  if (!w || !r) return FALSE;
  *r = ScreenWindowRect(w);
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT r) {
  LockedWindow w(hWnd);
  if (!w || !r) return FALSE;
  *r = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT p) {
  LockedWindow w(hWnd);
  if (!w || !p) return FALSE;
  POINT o = ClientOriginOnScreen(w);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT p) {
  LockedWindow w(hWnd);
  if (!w || !p) return FALSE;
  POINT o = ClientOriginOnScreen(w);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}

// Shifts points by the difference of the two client origins; null stands for the desktop. From an
// origin of 100,50 to one of 30,20 the shift is 70,30, so 5,5 becomes 75,35. The result packs the
// shift, and is also 0 when the origins coincide.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT n) {
  LockedWindow wf(from ? from : GetDesktopWindow());
  LockedWindow wt(to ? to : GetDesktopWindow());
  if (!wf || !wt) return 0;
  POINT of = ClientOriginOnScreen(wf), ot = ClientOriginOnScreen(wt);
  int dx = of.x - ot.x, dy = of.y - ot.y;
  for (UINT i = 0; pts && i < n; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

namespace {

// Children are stored from the top down, so the first hit is the one in front. The point and the
// children's rectangles are both in the parent's client coordinates.
Window* ChildAt(Window* parent, POINT clientPt, UINT flags) {
  for (Window* c : parent->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (PtIn(c->window, clientPt)) return c;
  }
  return nullptr;
}

}  // namespace

HWND WINAPI WindowFromPoint(POINT pt) {
  // Held for the whole search, as the loops follow raw pointers through the tree.
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* hit = nullptr;
  for (Window* top : DesktopObject()->children)
    if ((top->style & WS_VISIBLE) && !(top->style & WS_DISABLED) && PtIn(top->window, pt)) {
      hit = top;
      break;
    }
  // Hidden and disabled children are passed over: the point belongs to their parent.
  while (hit && PtIn(ScreenClientRect(hit), pt)) {
    POINT o = ClientOriginOnScreen(hit);
    // Goes down one level at a time, converting the point to the client coordinates of the present
    // hit. A point on a frame or caption ends the loop, so children are not searched there.
    Window* c = ChildAt(hit, POINT{pt.x - o.x, pt.y - o.y}, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (!c) break;
    hit = c;
  }
  return hit ? hit->hwnd : nullptr;
}

HWND WINAPI ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags) {
  LockedWindow w(hwnd);
  if (!w) return nullptr;
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  if (!PtIn(client, pt)) return nullptr;
  // Looks at direct children only. A point inside the client area that hits none gives the parent
  // itself, while one outside has already given null.
  Window* c = ChildAt(w, pt, flags);
  return c ? c->hwnd : hwnd;
}

HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT pt) { return ChildWindowFromPointEx(hWndParent, pt, CWP_ALL); }

namespace {

// The batch behind an HDWP: requests are stored as given and are not checked against one another.
struct DeferredPositions : zwin::KernelObject {
  const char* Kind() const override { return "deferred window positions"; }
  std::vector<WINDOWPOS> list;
};

}  // namespace

HDWP WINAPI BeginDeferWindowPos(int n) {
  if (n < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto d = std::make_shared<DeferredPositions>();
  // The count is just a hint for the reservation; zero is accepted and the list may grow past it.
  d->list.reserve(static_cast<size_t>(n));
  return AllocHandle(d);
}

HDWP WINAPI DeferWindowPos(HDWP hdwp, HWND hWnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  auto d = LookupHandleAs<DeferredPositions>(hdwp);
  if (!d) {
    SetLastError(ERROR_INVALID_DWP_HANDLE);
    return nullptr;
  }
  if (!IsWindow(hWnd)) {
    // As on Windows the whole batch is dropped.
    FreeHandle(hdwp);
    // Set after FreeHandle, so nothing that call does can replace the error code.
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  d->list.push_back(WINDOWPOS{hWnd, after, x, y, cx, cy, flags});
  return hdwp;
}

BOOL WINAPI EndDeferWindowPos(HDWP hdwp) {
  auto d = LookupHandleAs<DeferredPositions>(hdwp);
  if (!d) {
    SetLastError(ERROR_INVALID_DWP_HANDLE);
    return FALSE;
  }
  // The handle goes first, while the shared pointer d keeps the list alive for the loop.
  FreeHandle(hdwp);
  BOOL ok = TRUE;
  // A failed entry does not stop the rest. If a handler destroys a later window of the batch, that
  // entry fails and the result is FALSE, but the others are still placed.
  for (const WINDOWPOS& p : d->list)
    if (!SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags)) ok = FALSE;
  return ok;
}

BOOL WINAPI AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exStyle) {
  if (!r) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Grows a client rectangle by the frame, with no room added for scroll bars. With WS_CAPTION and
  // no menu, 0,0 to 300,200 becomes -3,-26 to 303,203.
  RECT f = FrameThickness(style, exStyle, menu);
  r->left -= f.left;
  r->top -= f.top;
  r->right += f.right;
  r->bottom += f.bottom;
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT r, DWORD style, BOOL menu) { return AdjustWindowRectEx(r, style, menu, 0); }

BOOL WINAPI GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* p) {
  LockedWindow w(hWnd);
  if (!w || !p) return FALSE;
  p->length = sizeof(WINDOWPLACEMENT);
  p->flags = w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
  bool iconic = w->style & WS_MINIMIZE, zoomed = w->style & WS_MAXIMIZE;
  p->showCmd = iconic ? SW_SHOWMINIMIZED : zoomed ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  p->ptMinPosition = w->minPos;
  p->ptMaxPosition = w->maxPos;
  // The saved rectangle counts only while minimized or maximized; in the normal state the present
  // one is the answer.
  p->rcNormalPosition = (iconic || zoomed) ? w->normal : w->window;
  return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* p) {
  if (!p) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool normalNow;
  {
    LockedWindow w(hWnd);
    if (!w) return FALSE;
    // Stored even when minimized or maximized, so a later restore lands there. A window in its
    // normal state is moved at once below.
    w->normal = p->rcNormalPosition;
    if (p->flags & WPF_SETMINPOSITION) w->minPos = p->ptMinPosition;
    w->maxPos = p->ptMaxPosition;
    normalNow = !(w->style & (WS_MINIMIZE | WS_MAXIMIZE));
  }
  const RECT& r = p->rcNormalPosition;
  if (normalNow)
    SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Called after the lock is released, because ShowWindow sends messages. Its result is the old
  // visibility, so it is not used as success.
  ShowWindow(hWnd, static_cast<int>(p->showCmd));
  return TRUE;
}
