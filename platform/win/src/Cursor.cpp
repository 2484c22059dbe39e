// Cursors: the stock cursors, the cursor shown over our windows, the show count,
// and what DefWindowProc does for WM_SETCURSOR.
#include <cairo.h>

#include <cstdio>

#include "InputDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/Icons.h"
#include "zwin/InputHooks.h"
#include "zwin/ResourceImages.h"
#include "WinDiag.h"

namespace zwin {

namespace {

// Ties cursor handles to display shapes and keeps one current cursor and one show count. A stock
// handle is the address of an entry in g_stock, so StockOf recognises it by address; other handles
// are accepted only if they are icon handles. SetCursor and ShowCursor change the shared state
// under InputLock, copy what they need and call Apply after letting go, because Apply takes the
// same non-recursive mutex. DefSetCursor picks a cursor from the hit-test code and sets it through
// SetCursor.
struct StockCursor {
  WORD id;
  zdisplay::CursorKind kind;
};

// Several ids share one shape, for example 32512, 32516 and 32641 are all Arrow, yet each has its
// own handle because each entry has its own address.
StockCursor g_stock[] = {
    {32512, zdisplay::CursorKind::Arrow},   {32513, zdisplay::CursorKind::IBeam},
    {32514, zdisplay::CursorKind::Wait},    {32515, zdisplay::CursorKind::Cross},
    {32516, zdisplay::CursorKind::Arrow},   {32640, zdisplay::CursorKind::SizeAll},
    {32641, zdisplay::CursorKind::Arrow},   {32642, zdisplay::CursorKind::SizeNWSE},
    {32643, zdisplay::CursorKind::SizeNESW}, {32644, zdisplay::CursorKind::SizeWE},
    {32645, zdisplay::CursorKind::SizeNS},  {32646, zdisplay::CursorKind::SizeAll},
    {32648, zdisplay::CursorKind::No},      {32649, zdisplay::CursorKind::Hand},
    {32650, zdisplay::CursorKind::AppStarting}, {32651, zdisplay::CursorKind::Help},
};

// Null means that no cursor is shown. It is also the starting value, so GetCursor returns null
// until the first SetCursor.
HCURSOR g_current = nullptr;  // under InputLock
// The cursor is visible while this is zero or more.
int g_showCount = 0;          // under InputLock

StockCursor* StockOf(HCURSOR h) {
  for (StockCursor& s : g_stock)
    if (reinterpret_cast<HCURSOR>(&s) == h) return &s;
  return nullptr;
}

// An id that is not in the table gives null, which LoadCursorA takes as its cue to look in the
// resources.
HCURSOR Stock(WORD id) {
  for (StockCursor& s : g_stock)
    if (s.id == id) return reinterpret_cast<HCURSOR>(&s);
  return nullptr;
}

// Shows `h` on the native window under the pointer; a null or hidden cursor is an empty image.
void Apply(HCURSOR h, int showCount) {
  // On other threads nothing is drawn, but the callers have already recorded the new state.
  if (!OnUiThread()) return;
  zdisplay::NativeWindow native;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    native = NativeOf(PointerTop());
  }
  if (!native) return;
  StockCursor* s = StockOf(h);
  if (s && showCount >= 0) {
    zdisplay::Current()->SetCursor(native, s->kind);
    return;
  }
  POINT hot{0, 0};
  // A negative count skips IconSurface and falls through to the empty image. A surface that is
  // returned belongs to this function, which destroys it once the display has been given it.
  if (cairo_surface_t* image = showCount >= 0 ? IconSurface(h, &hot) : nullptr) {
    // A back end that shows only stock shapes says so; the cursor stays recorded as current.
    if (!zdisplay::Current()->SetCursorImage(native, image, hot.x, hot.y))
      zwin::diag::kCursor.Unsupported("the display cannot show a custom cursor; keeping the previous shape");
    cairo_surface_destroy(image);
    return;
  }
  // Cairo clears a new image surface, so this single pixel is fully transparent.
  cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  zdisplay::Current()->SetCursorImage(native, empty, 0, 0);
  cairo_surface_destroy(empty);
}

}  // namespace

LRESULT DefSetCursor(HWND hwnd, WPARAM, LPARAM lParam) {
  // The cast to SHORT keeps the sign: a low word of 0xFFFE becomes -2, which is HTERROR. Without
  // it that case would never match.
  SHORT hit = SHORT(LOWORD(lParam));
  HCURSOR cursor = nullptr;
  switch (hit) {
    case HTCLIENT:
      cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd, GCLP_HCURSOR));
      // A class with no cursor leaves the current one alone, so a shape that the program set
      // itself stays.
      if (!cursor) return FALSE;
      break;
    case HTLEFT:
    case HTRIGHT: cursor = Stock(32644); break;
    case HTTOP:
    case HTBOTTOM: cursor = Stock(32645); break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: cursor = Stock(32642); break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: cursor = Stock(32643); break;
    case HTERROR:
      // The high word holds the mouse message, so moving over a disabled window is silent and only
      // a left press beeps.
      if (HIWORD(lParam) == WM_LBUTTONDOWN && OnUiThread()) zdisplay::Current()->Beep();
      return FALSE;
    default: cursor = Stock(32512); break;
  }
  SetCursor(cursor);
  return TRUE;
}

}  // namespace zwin

using namespace zwin;

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  if (!hInstance && IS_INTRESOURCE(lpCursorName)) {
    if (HCURSOR h = Stock(WORD(reinterpret_cast<ULONG_PTR>(lpCursorName)))) return h;
  }
  return LoadCursorResource(hInstance, lpCursorName);
}

HCURSOR WINAPI SetCursor(HCURSOR hCursor) {
  // Null passes, as it is the way to show no cursor. A bad handle changes nothing; the last error
  // tells its null result from a null previous cursor.
  if (hCursor && !StockOf(hCursor) && !IsIconHandle(hCursor)) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return nullptr;
  }
  HCURSOR previous;
  int count;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    previous = g_current;
    g_current = hCursor;
    count = g_showCount;
  }
  // Setting the cursor that is already current makes no display call.
  if (previous != hCursor) Apply(hCursor, count);
  return previous;
}

HCURSOR WINAPI GetCursor(void) {
  std::lock_guard<std::mutex> lock(InputLock());
  return g_current;
}

int WINAPI ShowCursor(BOOL bShow) {
  HCURSOR current;
  int count;
  bool changed;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    int before = g_showCount;
    g_showCount += bShow ? 1 : -1;
    count = g_showCount;
    // Only crossing between 0 and -1 changes what is seen: 0 to -1 hides the cursor, while -1 to
    // -2 needs no redraw.
    changed = (before >= 0) != (count >= 0);
    current = g_current;
  }
  if (changed) Apply(current, count);
  return count;
}

BOOL WINAPI GetCursorInfo(PCURSORINFO pci) {
  if (!pci || pci->cbSize != sizeof(CURSORINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(InputLock());
    pci->flags = g_showCount >= 0 ? CURSOR_SHOWING : 0;
    pci->hCursor = g_current;
  }
  // Read after the lock is released, so the position is not part of the same snapshot as the flags
  // and the handle.
  pci->ptScreenPos = CursorPosition();
  return TRUE;
}

BOOL WINAPI DestroyCursor(HCURSOR hCursor) {
  // Stock cursors are shared: destroying one leaves it usable, as on Windows.
  if (StockOf(hCursor)) return TRUE;
  // Cursors that are not stock are icon handles, so the icon code frees them.
  if (IsIconHandle(hCursor)) return DestroyIcon(hCursor);
  SetLastError(ERROR_INVALID_CURSOR_HANDLE);
  return FALSE;
}
