// The mouse loops of the frame: caption buttons, moving by the caption and sizing by the border,
// with WM_ENTERSIZEMOVE, WM_MOVING/WM_SIZING (screen coordinates) and WM_EXITSIZEMOVE.
// Windows are moved as the pointer goes (full-window dragging).
#include <algorithm>

#include "InputDetail.h"
#include "NonClientDetail.h"
#include "ScrollBarDetail.h"
#include "WindowObject.h"
#include "zwin/MenuBar.h"
#include "zwin/PaintHooks.h"

namespace zwin {
namespace {

POINT PointOf(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

// Reads the queue until the left button goes up (true) or the loop is broken off (false);
// mouse moves go to `moved` with the pointer in screen coordinates.
template <typename Moved>
bool MouseLoop(HWND hwnd, Moved moved) {
  for (;;) {
    if (GetCapture() != hwnd || !IsWindow(hwnd)) return false;
    MSG m;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    switch (m.message) {
      case WM_QUIT: PostQuitMessage(int(m.wParam)); return false;
      case WM_LBUTTONUP: moved(m.pt); return true;
      case WM_MOUSEMOVE: moved(m.pt); continue;
      case WM_KEYDOWN:
        if (m.wParam == VK_ESCAPE) return false;
        if (m.wParam == VK_RETURN) return true;  // ends a loop started from the keyboard
        continue;
      case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: continue;
    }
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

RECT ScreenRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// Places the window at a screen rectangle (a child's is taken to its parent's client coordinates).
void Place(HWND hwnd, RECT r, UINT extra) {
  HWND parent = (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
  if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | extra);
}

void MinMax(HWND hwnd, MINMAXINFO* mmi) {
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hwnd);
    if (!w) return;
    FillMinMaxInfo(w, mmi);
  }
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(mmi));
}

void MoveOrSize(HWND hwnd, UINT edge, POINT start) {
  RECT orig = ScreenRect(hwnd);
  MINMAXINFO mmi{};
  if (edge) MinMax(hwnd, &mmi);
  SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  RECT last = orig;
  bool done = MouseLoop(hwnd, [&](POINT pt) {
    int dx = pt.x - start.x, dy = pt.y - start.y;
    RECT r = orig;
    if (!edge) {
      OffsetRect(&r, dx, dy);
      SendMessageA(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    } else {
      auto fit = [](LONG size, LONG lo, LONG hi) { return std::clamp<LONG>(size, lo, std::max(lo, hi)); };
      if (left) r.left = r.right - fit(orig.right - (orig.left + dx), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
      if (right) r.right = r.left + fit(orig.right + dx - orig.left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
      if (top) r.top = r.bottom - fit(orig.bottom - (orig.top + dy), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
      if (bottom) r.bottom = r.top + fit(orig.bottom + dy - orig.top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
      SendMessageA(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
    }
    if (r.left == last.left && r.top == last.top && r.right == last.right && r.bottom == last.bottom) return;
    last = r;
    Place(hwnd, r, edge ? 0 : SWP_NOSIZE);
  });
  if (!done && IsWindow(hwnd)) Place(hwnd, orig, 0);  // broken off: back where it was
  if (GetCapture() == hwnd) ReleaseCapture();
  if (IsWindow(hwnd)) SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

UINT CommandFor(HWND hwnd, LRESULT hit) {
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
  switch (hit) {
    case HTCLOSE: return SC_CLOSE;
    case HTMAXBUTTON: return (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    case HTMINBUTTON: return (style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
  }
  return 0;
}

void CaptionButton(HWND hwnd, LRESULT hit, POINT pt) {
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
  if ((hit == HTMAXBUTTON && !(style & WS_MAXIMIZEBOX)) || (hit == HTMINBUTTON && !(style & WS_MINIMIZEBOX))) return;
  SetCapture(hwnd);
  bool over = true;
  SetPressedCaptionButton(hwnd, hit);
  bool released = MouseLoop(hwnd, [&](POINT p) {
    bool now = SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(SHORT(p.x), SHORT(p.y))) == hit;
    if (now != over) {
      over = now;
      SetPressedCaptionButton(hwnd, over ? hit : 0);
    }
    pt = p;
  });
  if (IsWindow(hwnd)) SetPressedCaptionButton(hwnd, 0);
  if (GetCapture() == hwnd) ReleaseCapture();
  // The command goes only when the button was released over it.
  if (released && over && IsWindow(hwnd))
    SendMessageA(hwnd, WM_SYSCOMMAND, CommandFor(hwnd, hit), MAKELPARAM(SHORT(pt.x), SHORT(pt.y)));
}

// A top-level window's frame is moved and sized by the desktop, from the pointer.
void HandToDesktop(HWND hwnd, WPARAM hit, POINT screen) {
  zdisplay::NativeWindow native = 0;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    native = NativeOf(hwnd);
  }
  if (!native || !OnUiThread()) return;
  zdisplay::Backend* b = zdisplay::Current();
  const bool taken = hit == HTCAPTION ? b->BeginMoveDrag(native, screen.x, screen.y)
                                      : b->BeginResizeDrag(native, int(hit - HTLEFT + WMSZ_LEFT), screen.x, screen.y);
  // Where the drag leaves the window is reported as the desktop's own placement.
  if (taken) NoteDesktopDrag(hwnd);
}

}  // namespace

LRESULT NonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM lp) {
  POINT pt = PointOf(lp);
  // A top-level window is moved and sized by the desktop; an explicit SC_MOVE or SC_SIZE
  // (a captionless window dragged by its body) still runs the loop below.
  bool desktopFrame = (hit == HTCAPTION || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)) &&
                      !(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
  if (desktopFrame) {
    HandToDesktop(hwnd, hit, pt);
    return 0;
  }
  switch (hit) {
    case HTCAPTION: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lp); break;
    case HTLEFT: case HTRIGHT: case HTTOP: case HTTOPLEFT: case HTTOPRIGHT: case HTBOTTOM: case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      SendMessageA(hwnd, WM_SYSCOMMAND, SC_SIZE | (hit - HTLEFT + WMSZ_LEFT), lp);
      break;
    case HTVSCROLL: SendMessageA(hwnd, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL, lp); break;
    case HTHSCROLL: SendMessageA(hwnd, WM_SYSCOMMAND, SC_HSCROLL | HTHSCROLL, lp); break;
    case HTCLOSE: case HTMINBUTTON: case HTMAXBUTTON: CaptionButton(hwnd, LRESULT(hit), pt); break;
    case HTMENU: MenuBarMouse(hwnd, WM_NCLBUTTONDOWN, pt); break;
  }
  return 0;
}

LRESULT NonClientDoubleClick(HWND hwnd, WPARAM hit, LPARAM lp) {
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
  if (hit == HTCAPTION) {
    if (style & WS_MAXIMIZEBOX) SendMessageA(hwnd, WM_SYSCOMMAND, (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lp);
    return 0;
  }
  if (hit == HTMENU) {
    MenuBarMouse(hwnd, WM_NCLBUTTONDBLCLK, PointOf(lp));
    return 0;
  }
  // Elsewhere (buttons, bars, borders) the second press of a double click is a press.
  return NonClientButtonDown(hwnd, hit, lp);
}

bool NonClientSysCommand(HWND hwnd, WPARAM cmd, LPARAM lp) {
  POINT pt = PointOf(lp);
  if (!lp) GetCursorPos(&pt);
  switch (cmd & 0xFFF0) {
    case SC_MOVE:
      MoveOrSize(hwnd, 0, pt);
      return true;
    case SC_SIZE:
      if ((cmd & 0xF) >= WMSZ_LEFT && (cmd & 0xF) <= WMSZ_BOTTOMRIGHT) MoveOrSize(hwnd, UINT(cmd & 0xF), pt);
      return true;
    case SC_VSCROLL:
      TrackWindowScrollBar(hwnd, SB_VERT, pt);
      return true;
    case SC_HSCROLL:
      TrackWindowScrollBar(hwnd, SB_HORZ, pt);
      return true;
  }
  return false;
}

}  // namespace zwin
