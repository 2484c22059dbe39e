// The default window procedure: what Windows does for a message nobody handled.
#include "WindowObject.h"
#include <algorithm>

#include "zwin/InputHooks.h"
#include "zwin/MenuBar.h"
#include "zwin/PaintHooks.h"

using namespace zwin;

namespace {

bool ParentOf(HWND hWnd, HWND* parent) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = FindWindowObject(hWnd);
  if (!w || !(w->style & WS_CHILD) || !w->parent || w->parent->isDesktop) return false;
  *parent = w->parent->hwnd;
  return true;
}

bool PtIn(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

LRESULT HitTest(HWND hWnd, int x, int y) {
  RECT outer{};
  GetWindowRect(hWnd, &outer);
  RECT edge = FrameThickness(DWORD(GetWindowLongA(hWnd, GWL_STYLE)), DWORD(GetWindowLongA(hWnd, GWL_EXSTYLE)), false);
  int menuHeight = MenuBarHeight(hWnd, (outer.right - outer.left) - edge.left - edge.right);
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = FindWindowObject(hWnd);
  if (!w) return HTNOWHERE;
  RECT wr = ScreenWindowRect(w);
  if (!PtIn(wr, x, y)) return HTNOWHERE;
  RECT cr = ScreenClientRect(w);
  if (PtIn(cr, x, y)) return HTCLIENT;
  RECT frame = FrameThickness(w->style, w->exStyle, false);
  int b = frame.left;
  if (w->style & WS_THICKFRAME) {
    bool left = x < wr.left + b, right = x >= wr.right - b;
    bool top = y < wr.top + b, bottom = y >= wr.bottom - b;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  bool inside = x >= wr.left + b && x < wr.right - b && y >= wr.top + b && y < wr.bottom - b;
  if (inside) {
    int captionBottom = wr.top + b;
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
      captionBottom += (w->exStyle & WS_EX_TOOLWINDOW) ? Metric(kCySmCaption) : Metric(kCyCaption);
      if (y < captionBottom) return HTCAPTION;
    }
    if (!(w->style & WS_CHILD) && y < captionBottom + menuHeight) return HTMENU;
    bool v = (w->style & WS_VSCROLL) && x >= cr.right && x < cr.right + Metric(kCxVScroll);
    bool h = (w->style & WS_HSCROLL) && y >= cr.bottom && y < cr.bottom + Metric(kCyHScroll);
    if (v && h) return HTSIZE;
    if (v && y >= cr.top && y < cr.bottom) return HTVSCROLL;
    if (h && x >= cr.left && x < cr.right) return HTHSCROLL;
  }
  return HTBORDER;
}

void SizeAndMove(HWND hWnd, const WINDOWPOS* wp) {
  // Not public flags: the client area kept its size / its place.
  constexpr UINT kNoClientSize = 0x0800, kNoClientMove = 0x1000;
  RECT c;
  DWORD style;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hWnd);
    if (!w) return;
    c = w->client;
    style = w->style;
  }
  if (!(wp->flags & kNoClientMove)) SendMessageA(hWnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
  if (!(wp->flags & kNoClientSize)) {
    WPARAM kind = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessageA(hWnd, WM_SIZE, kind, MAKELPARAM(c.right - c.left, c.bottom - c.top));
  }
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // ---- menus (MenuDefProc.cpp): bar clicks, Alt/F10, Alt+mnemonic, SC_KEYMENU ----
  if (LRESULT menuResult = 0; MenuDefWindowProc(hWnd, msg, wParam, lParam, &menuResult)) return menuResult;
  // ---- end of menus ----
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        std::lock_guard<std::recursive_mutex> lock(WindowLock());
        if (Window* w = FindWindowObject(hWnd)) w->text = cs->lpszName;
      }
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      if (!lParam) return 0;
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      DWORD style, exStyle;
      {
        std::lock_guard<std::recursive_mutex> lock(WindowLock());
        Window* w = FindWindowObject(hWnd);
        if (!w) return 0;
        style = w->style;
        exStyle = w->exStyle;
      }
      RECT outer = *r;
      *r = DefaultClientRect(outer, style, exStyle, false);
      // The bar wraps to the width inside the frame; asked outside the tree lock.
      if (!(style & WS_CHILD)) {
        RECT f = FrameThickness(style, exStyle, false);
        int menu = MenuBarHeight(hWnd, (outer.right - outer.left) - f.left - f.right);
        r->top = std::min(r->top + menu, r->bottom);
      }
      return 0;
    }
    case WM_SETTEXT: {
      {
        std::lock_guard<std::recursive_mutex> lock(WindowLock());
        Window* w = FindWindowObject(hWnd);
        if (!w) return FALSE;
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      }
      // The native window shows the new title; outside the tree lock.
      OnWindowTextChanged(hWnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      Window* w = FindWindowObject(hWnd);
      if (!w) return 0;
      return CopyText(w->text, reinterpret_cast<char*>(lParam), static_cast<size_t>(wParam));
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      Window* w = FindWindowObject(hWnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_WINDOWPOSCHANGED:
      if (lParam) SizeAndMove(hWnd, reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_NCHITTEST:
      return HitTest(hWnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_SETCURSOR: {
      HWND parent;
      if (ParentOf(hWnd, &parent) && SendMessageA(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      return DefSetCursor(hWnd, wParam, lParam);
    }
    case WM_ACTIVATE:
      return DefActivate(hWnd, wParam, lParam);
    case WM_MOUSEACTIVATE: {
      HWND parent;
      if (ParentOf(hWnd, &parent)) {
        LRESULT r = SendMessageA(parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    }
    case WM_CONTEXTMENU: {
      HWND parent;
      if (ParentOf(hWnd, &parent)) SendMessageA(parent, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    }
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageA(hWnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hWnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hWnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hWnd, SW_RESTORE); break;
      }
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
    case WM_NCACTIVATE:
      return TRUE;
    case WM_ERASEBKGND:
      return DefEraseBackground(hWnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
      // Validates, so a window that leaves painting to the default is not asked again.
      DefPaint(hWnd);
      return 0;
    case WM_PRINT:
      return DefPrint(hWnd, reinterpret_cast<HDC>(wParam), lParam);
  }
  return 0;
}
