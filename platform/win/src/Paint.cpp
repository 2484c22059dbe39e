// BeginPaint/EndPaint and the window DCs on top-level backing surfaces, with the
// default handlers of the painting messages.
#include <unordered_map>

#include "PaintDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"
#include "zwin/GdiSurface.h"
#include "zwin/PaintHooks.h"

namespace zwin {
namespace {

// An entry lives from the moment a DC is handed out until Retire erases it, and being in the table
// is what marks a DC as ours.
struct DCRecord {
  HWND hwnd = nullptr;  // NULL: a screen DC from GetDC(NULL)
  RECT dirty{};         // surface coordinates shown when the DC goes
};

// Allocated once and never deleted, so the table outlasts static destruction. Reach it only while
// holding a PaintGuard.
std::unordered_map<HDC, DCRecord>& DCs() {
  static auto* table = new std::unordered_map<HDC, DCRecord>;
  return *table;
}

// Takes the DC back: shows what it may have drawn and frees it. False when it
// is not one of ours.
bool Retire(HDC hdc, HWND expect, bool anyWindow) {
  DCRecord rec;
  {
    PaintGuard g;
    auto it = DCs().find(hdc);
    // expect matters only when anyWindow is false. A DC retired a second time has no entry left
    // and ends here too.
    if (it == DCs().end() || (!anyWindow && it->second.hwnd != expect)) return false;
    rec = it->second;
    DCs().erase(it);
    // The surface is presented under the locks, but the DC is freed after they go. If the window
    // can no longer be found, nothing is shown and the DC is still freed.
    if (rec.hwnd) {
      if (Window* w = FindWindowObject(rec.hwnd)) PresentRect(RootOf(w), rec.dirty);
    }
  }
  if (rec.hwnd) DeleteSurfaceDC(hdc);
  else DeleteDC(hdc);
  return true;
}

// The background brush: COLOR_x + 1 values name the system colour's brush.
HBRUSH BackgroundBrush(HWND hwnd) {
  // A class brush of 6 (COLOR_WINDOW + 1) gives system colour 5; 0 falls through as a null brush,
  // and larger values are real handles.
  ULONG_PTR v = GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND);
  if (v >= 1 && v <= 31) return GetSysColorBrush(int(v) - 1);
  return reinterpret_cast<HBRUSH>(v);
}

}  // namespace

HDC MakeWindowDC(HWND hwnd, bool windowArea, const cairo_region_t* clip) {
  HDC hdc = nullptr;
  PaintGuard g;
  Window* w = FindWindowObject(hwnd);
  if (!w) return nullptr;
  Window* root = RootOf(w);
  cairo_surface_t* surface = SurfaceFor(root);
  POINT o = OriginInRoot(w, windowArea);
  // The temporary HRGN only carries the clip into CreateSurfaceDC and is deleted whether or not
  // that succeeds.
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  CopyToHrgn(h, clip);
  hdc = CreateSurfaceDC(surface, o.x, o.y, h);
  DeleteObject(h);
  if (!hdc) return nullptr;
  SetSurfaceDCWindow(hdc, hwnd);
  // Drawing itself is not tracked, so the bounds of the whole clip count as dirty and are
  // presented on release.
  DCs()[hdc] = DCRecord{hwnd, BoxOf(clip)};
  return hdc;
}

void EraseNow(HWND hwnd) {
  cairo_region_t* clip = nullptr;
  {
    PaintGuard g;
    Window* w = FindWindowObject(hwnd);
    UpdateState* st = FindUpdate(hwnd);
    if (!w || !st || !st->erase || !st->rgn) return;
    // Cleared before the message goes out, so a nested call does not erase again. The region stays
    // pending, and a later BeginPaint still reports it.
    st->erase = false;
    clip = VisibleRegion(w, false, w->style & WS_CLIPCHILDREN, w->style & WS_CLIPSIBLINGS);
    cairo_region_t* upd = cairo_region_copy(st->rgn);
    // The update region is in client coordinates, the clip in surface ones. With the client origin
    // at (8,30), an update of (0,0,100,20) becomes (8,30,108,50).
    POINT o = OriginInRoot(w, false);
    cairo_region_translate(upd, o.x, o.y);
    cairo_region_intersect(clip, upd);
    cairo_region_destroy(upd);
  }
  HDC hdc = MakeWindowDC(hwnd, false, clip);
  cairo_region_destroy(clip);
  if (!hdc) return;
  SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  Retire(hdc, hwnd, false);
}

// FALSE, as for a class without a brush, makes BeginPaint set fErase.
LRESULT DefEraseBackground(HWND hwnd, HDC hdc) {
  HBRUSH brush = BackgroundBrush(hwnd);
  if (!brush || !hdc) return FALSE;
  RECT rc;
  if (!GetClientRect(hwnd, &rc)) return FALSE;
  FillRect(hdc, &rc, brush);
  return TRUE;
}

// BeginPaint drops the update region even though nothing is drawn; without that the window would
// stay marked for painting.
void DefPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
}

LRESULT DefPrint(HWND hwnd, HDC hdc, LPARAM flags) {
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return 0;
  // The DC's origin is the window's top left; the client area sits inside the
  // frame. The frame itself is not drawn here.
  POINT client{0, 0};
  // Handles and positions are copied under the lock because the messages below run without it, and
  // their handlers may change the child list.
  std::vector<std::pair<HWND, POINT>> kids;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hwnd);
    if (!w) return 0;
    // A window at (10,10) whose client area starts at (18,40) gives an offset of (8,30).
    client = POINT{w->client.left - w->window.left, w->client.top - w->window.top};
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)  // bottom first
      if ((*it)->style & WS_VISIBLE) kids.push_back({(*it)->hwnd, POINT{(*it)->window.left, (*it)->window.top}});
  }
  POINT old;
  OffsetViewportOrgEx(hdc, client.x, client.y, &old);
  if (flags & PRF_ERASEBKGND) SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  if (flags & PRF_CLIENT) SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), flags);
  if (flags & PRF_CHILDREN) {
    for (auto& [kid, at] : kids) {
      POINT here;
      OffsetViewportOrgEx(hdc, at.x, at.y, &here);
      // Children were already chosen by WS_VISIBLE, so the check is not passed on. PRF_CHILDREN
      // is, which lets each child print its own children.
      SendMessageA(kid, WM_PRINT, reinterpret_cast<WPARAM>(hdc), flags & ~PRF_CHECKVISIBLE);
      // Back to the parent's client origin, or the offsets of successive children would add up.
      SetViewportOrgEx(hdc, here.x, here.y, nullptr);
    }
  }
  SetViewportOrgEx(hdc, old.x, old.y, nullptr);
  return 0;
}

}  // namespace zwin

using namespace zwin;

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT ps) {
  if (!ps) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  *ps = PAINTSTRUCT{};
  cairo_region_t* clip = nullptr;
  bool erase = false, frame = false;
  {
    PaintGuard g;
    Window* w = CheckWindow(hWnd);
    if (!w) return nullptr;
    // With no update pending this stays empty, so the caller still gets a DC, but one clipped to
    // nothing.
    cairo_region_t* upd = cairo_region_create();
    if (UpdateState* st = FindUpdate(hWnd)) {
      if (st->rgn) cairo_region_union(upd, st->rgn);
      erase = st->erase;
      frame = st->frame;
      DropUpdate(hWnd);  // BeginPaint validates
    }
    // Taken before the translation below, because rcPaint is in client coordinates.
    RECT box = BoxOf(upd);
    ps->rcPaint = box;
    clip = VisibleRegion(w, false, w->style & WS_CLIPCHILDREN, w->style & WS_CLIPSIBLINGS);
    POINT o = OriginInRoot(w, false);
    cairo_region_translate(upd, o.x, o.y);
    cairo_region_intersect(clip, upd);
    cairo_region_destroy(upd);
  }
  // Sent once the locks are released. The window is looked up again afterwards, so a handler that
  // destroys it makes BeginPaint return NULL.
  if (frame) SendMessageA(hWnd, WM_NCPAINT, 1, 0);
  HDC hdc = MakeWindowDC(hWnd, false, clip);
  cairo_region_destroy(clip);
  if (!hdc) return nullptr;
  ps->hdc = hdc;
  // fErase asks the painter to erase when WM_ERASEBKGND did not.
  if (erase) ps->fErase = !SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  return hdc;
}

// Retiring the DC is what brings the painting to the screen. A PAINTSTRUCT from a failed
// BeginPaint has no hdc and gives FALSE.
BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return FALSE;
  Retire(ps->hdc, hWnd, true);
  return TRUE;
}

HDC WINAPI GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags) {
  if (!hWnd) {
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (screen) {
      PaintGuard g;
      // The empty record has no window, so Retire presents nothing and uses DeleteDC.
      DCs()[screen] = DCRecord{};
    }
    return screen;
  }
  cairo_region_t* clip = nullptr;
  bool windowArea = flags & DCX_WINDOW;
  {
    PaintGuard g;
    Window* w = CheckWindow(hWnd);
    if (!w) return nullptr;
    if (w->isDesktop) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    // Only the clip comes from the parent; the DC's origin is still that of hWnd. Child clipping
    // is then left out, since it would cut away hWnd itself.
    const Window* clipBy = (flags & DCX_PARENTCLIP) && w->parent && !w->parent->isDesktop ? w->parent : w;
    bool area = clipBy == w ? windowArea : false;
    clip = VisibleRegion(clipBy, area, (flags & DCX_CLIPCHILDREN) && clipBy == w, flags & DCX_CLIPSIBLINGS,
                         !(flags & DCX_LOCKWINDOWUPDATE));
    if (hrgnClip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
      // The region is in screen coordinates.
      if (cairo_region_t* r = RegionOfHrgn(hrgnClip)) {
        cairo_region_t* moved = cairo_region_copy(r);
        // With the root at screen (100,200), a region starting at (150,250) moves to (50,50) on
        // the surface.
        RECT rs = ScreenWindowRect(RootOf(w));
        cairo_region_translate(moved, -rs.left, -rs.top);
        if (flags & DCX_INTERSECTRGN) cairo_region_intersect(clip, moved);
        else cairo_region_subtract(clip, moved);
        cairo_region_destroy(moved);
      }
    }
    if (flags & (DCX_INTERSECTUPDATE | DCX_EXCLUDEUPDATE)) {
      cairo_region_t* upd = cairo_region_create();
      if (UpdateState* st = FindUpdate(hWnd))
        if (st->rgn) cairo_region_union(upd, st->rgn);
      POINT o = OriginInRoot(w, false);
      cairo_region_translate(upd, o.x, o.y);
      if (flags & DCX_INTERSECTUPDATE) cairo_region_intersect(clip, upd);
      else cairo_region_subtract(clip, upd);
      cairo_region_destroy(upd);
      // Validates the whole update region, including parts outside the clip.
      if ((flags & DCX_INTERSECTUPDATE) && (flags & DCX_VALIDATE)) DropUpdate(hWnd);
    }
  }
  // The system owns a region passed in, as on Windows.
  if (hrgnClip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) DeleteObject(hrgnClip);
  HDC hdc = MakeWindowDC(hWnd, windowArea, clip);
  cairo_region_destroy(clip);
  return hdc;
}

// What is drawn appears only when ReleaseDC retires the DC.
HDC WINAPI GetDC(HWND hWnd) {
  if (!hWnd) return GetDCEx(nullptr, nullptr, DCX_CACHE);
  LONG style = GetWindowLongA(hWnd, GWL_STYLE);
  DWORD flags = DCX_CACHE;
  if (GetClassLongA(hWnd, GCL_STYLE) & CS_PARENTDC) flags |= DCX_PARENTCLIP;
  if (style & WS_CLIPCHILDREN) flags |= DCX_CLIPCHILDREN;
  if (style & WS_CLIPSIBLINGS) flags |= DCX_CLIPSIBLINGS;
  return GetDCEx(hWnd, nullptr, flags);
}

// WS_CLIPCHILDREN is not consulted here, so drawing can cover child windows.
HDC WINAPI GetWindowDC(HWND hWnd) {
  if (!hWnd) return GetDCEx(nullptr, nullptr, DCX_CACHE);
  LONG style = GetWindowLongA(hWnd, GWL_STYLE);
  return GetDCEx(hWnd, nullptr, DCX_WINDOW | DCX_CACHE | ((style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0));
}

// Returns 0 for a DC missing from the table, such as one already released.
int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
  // Windows accepts a DC released with another window's handle; so do we.
  return Retire(hDC, hWnd, true) ? 1 : 0;
}
