// The default window procedure: what Windows does for a message nobody handled.
#include "WindowObject.h"
#include <algorithm>

#include "NonClientDetail.h"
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
      // The caption shows it too; through WM_NCPAINT so that a window drawing its own frame keeps it.
      const DWORD style = DWORD(GetWindowLongA(hWnd, GWL_STYLE));
      if ((style & WS_CAPTION) == WS_CAPTION && IsWindowVisible(hWnd)) SendMessageA(hWnd, WM_NCPAINT, 1, 0);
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
    case WM_WINDOWPOSCHANGING: {
      // A sizable or overlapped window keeps to its tracking sizes, whoever sizes it.
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!wp || (wp->flags & SWP_NOSIZE)) return 0;
      MINMAXINFO mmi{};
      {
        std::lock_guard<std::recursive_mutex> lock(WindowLock());
        Window* w = FindWindowObject(hWnd);
        if (!w || (w->style & WS_MINIMIZE)) return 0;
        if (!(w->style & WS_THICKFRAME) && (w->style & (WS_POPUP | WS_CHILD))) return 0;
        FillMinMaxInfo(w, &mmi);
      }
      SendMessageA(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
      wp->cx = std::max<int>(std::min<int>(wp->cx, mmi.ptMaxTrackSize.x), mmi.ptMinTrackSize.x);
      wp->cy = std::max<int>(std::min<int>(wp->cy, mmi.ptMaxTrackSize.y), mmi.ptMinTrackSize.y);
      return 0;
    }
    case WM_WINDOWPOSCHANGED:
      if (lParam) SizeAndMove(hWnd, reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_NCHITTEST:
      return NonClientHitTest(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
      NonClientPaint(hWnd);
      return 0;
    case WM_NCACTIVATE:
      return NonClientActivate(hWnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
      return NonClientButtonDown(hWnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      return NonClientDoubleClick(hWnd, wParam, lParam);
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
      if (wParam == HTMENU) MenuBarMouse(hWnd, msg, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NCDESTROY:
      NonClientForget(hWnd);
      return 0;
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
    case WM_RBUTTONUP: {
      // A right click asks the window for its context menu, at the screen point.
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hWnd, &pt);
      SendMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case WM_CANCELMODE:
      if (GetCapture() == hWnd) ReleaseCapture();
      return 0;
    case WM_KEYUP:
      // The context-menu key asks for the menu at no point: the window picks one.
      if (wParam == VK_APPS) SendMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), LPARAM(-1));
      return 0;
    case WM_CONTEXTMENU: {
      HWND parent;
      if (ParentOf(hWnd, &parent)) SendMessageA(parent, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
      // A child that does not scroll hands the wheel to its parent.
      HWND parent;
      return ParentOf(hWnd, &parent) ? SendMessageA(parent, msg, wParam, lParam) : 0;
    }
    case WM_SYSCOMMAND:
      if (NonClientSysCommand(hWnd, wParam, lParam)) return 0;
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageA(hWnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hWnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hWnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hWnd, SW_RESTORE); break;
      }
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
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
