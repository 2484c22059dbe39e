#pragma once
// Inside painting: update regions, visible regions and backing surfaces.
// Lock order: WindowLock() first, then PaintLock(); no window procedure is
// called and no thread woken with either held.
#include <cairo.h>

#include <mutex>
#include <vector>

#include "WindowObject.h"
#include "winuser_paint.h"

namespace zwin {

std::recursive_mutex& PaintLock();

struct PaintGuard {
  std::lock_guard<std::recursive_mutex> tree{WindowLock()};
  std::lock_guard<std::recursive_mutex> paint{PaintLock()};
};

// --- regions -------------------------------------------------------------------
cairo_region_t* RegionOf(const RECT& r);
RECT BoxOf(const cairo_region_t* r);
// The region behind an HRGN (borrowed), or NULL for a bad handle.
cairo_region_t* RegionOfHrgn(HRGN h);
// Copies a region into an existing HRGN.
bool CopyToHrgn(HRGN h, const cairo_region_t* r);
int RegionType(const cairo_region_t* r);

// --- update regions (both locks held) ---------------------------------------------
struct UpdateState {
  cairo_region_t* rgn = nullptr;  // client coordinates, owned
  bool erase = false;
  bool frame = false;
  bool internal = false;
  DWORD thread = 0;  // the window's thread
  // ShowChanges() when the paint search last found the window hidden: until
  // that count moves it stays hidden, and the search passes it by.
  unsigned long long hiddenAt = ~0ull;
};
UpdateState* FindUpdate(HWND hwnd);
// Adds a client-coordinate region (clipped to the client area), and to the
// children it covers as RDW_ALLCHILDREN/RDW_NOCHILDREN and WS_CLIPCHILDREN say.
// Owner threads other than the caller's are added to wake.
void AddUpdate(Window* w, const cairo_region_t* clientRgn, UINT rdw, std::vector<DWORD>* wake);
void SubtractUpdate(Window* w, const cairo_region_t* clientRgn, UINT rdw);
void DropUpdate(HWND hwnd);
// No locks held.
void WakeOwners(const std::vector<DWORD>& tids);
// Invalidates the whole client area (and children) of a window; no locks held.
void InvalidateAll(HWND hwnd, bool erase);

// --- visible regions (WindowLock held) ---------------------------------------------
Window* RootOf(Window* w);
bool EffectivelyVisible(const Window* w);
// The window's client (or window) origin in its top-level window's surface.
POINT OriginInRoot(const Window* w, bool windowArea);
// The visible area in surface coordinates; empty for hidden windows and, unless
// honourLock is false, for windows under LockWindowUpdate. Caller owns.
cairo_region_t* VisibleRegion(const Window* w, bool windowArea, bool clipChildren, bool clipSiblings,
                              bool honourLock = true);
// LockWindowUpdate: true when drawing in w is held back.
bool UpdateLocked(const Window* w);

// --- backing surfaces (both locks held) ---------------------------------------------
// The root's surface, made on first use at the size of its window rectangle (borrowed).
cairo_surface_t* SurfaceFor(Window* root);
// Shows a changed part (surface coordinates) of a root's surface.
void PresentRect(Window* root, const RECT& dirty);
// Gives a top-level window's native window the shape of its window region.
void ApplyWindowShape(Window* root);
// Gives a top-level window's native window an opacity (0-255), now or when it
// is made; false where the window system cannot.
bool ApplyWindowOpacity(Window* root, BYTE alpha);
// A top-level window's topmost state to its native window (none yet: it is made so).
bool ApplyWindowTopmost(Window* root, bool topmost);

// --- DCs (Paint.cpp) ----------------------------------------------------------
// A surface DC for w with its origin at the client (or window) area, clipped to
// clip (surface coordinates, not owned). No locks needed.
HDC MakeWindowDC(HWND hwnd, bool windowArea, const cairo_region_t* clip);
// Sends WM_ERASEBKGND now to a window whose erase is pending; no locks held.
void EraseNow(HWND hwnd);

}  // namespace zwin
