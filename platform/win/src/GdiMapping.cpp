// Mapping modes: window and viewport origins and extents, logical <-> device.
#include <cmath>
#include <cstdlib>

#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"

namespace zwin {
namespace {
// Adding a half and flooring sends ties towards positive infinity on both sides of zero: 2.5 gives
// 3 and -2.5 gives -2. Rounding away from zero would shift points differently on each side of the
// origin.
long RoundHalfUp(double v) { return static_cast<long>(std::floor(v + 0.5)); }
}  // namespace

// Uses the LogicalToDevice overload that yields doubles and rounds once at the end, so no fraction
// is lost before the last step.
POINT ScaledLogicalToDevice(const DCState& st, int x, int y) {
  double dx, dy;
  LogicalToDevice(st, x, y, &dx, &dy);
  return {static_cast<LONG>(RoundHalfUp(dx)), static_cast<LONG>(RoundHalfUp(dy))};
}

// The inverse mapping: take off the viewport origin, divide by the scale, then add the window
// origin. Changing that order would scale the origins as well.
POINT DeviceToLogical(const DCState& st, int x, int y) {
  // One logical unit is one pixel here, so integers suffice. With viewportOrg.x 10 and windowOrg.x
  // 100, device x 15 becomes 105.
  if (st.mapMode == MM_TEXT) return {x - st.viewportOrg.x + st.windowOrg.x, y - st.viewportOrg.y + st.windowOrg.y};
  double lx = (x - st.viewportOrg.x) / ScaleX(st) + st.windowOrg.x;
  double ly = (y - st.viewportOrg.y) / ScaleY(st) + st.windowOrg.y;
  return {static_cast<LONG>(RoundHalfUp(lx)), static_cast<LONG>(RoundHalfUp(ly))};
}

}  // namespace zwin

using namespace zwin;

namespace {
// Fixed modes: logical units per inch and whether y grows upwards.
bool FixedUnits(int mode, int* perInch) {
  // perInch is written only when the result is true. An inch is 25.4 mm, hence 254 tenths or 2540
  // hundredths of a millimetre.
  switch (mode) {
    case MM_LOMETRIC: *perInch = 254; return true;
    case MM_HIMETRIC: *perInch = 2540; return true;
    case MM_LOENGLISH: *perInch = 100; return true;
    case MM_HIENGLISH: *perInch = 1000; return true;
    case MM_TWIPS: *perInch = 1440; return true;
    default: return false;
  }
}

// MM_ISOTROPIC keeps one unit the same size on both axes by shrinking the
// viewport extent of the axis that would be larger, as Windows does.
void FixIsotropic(DCState& st) {
  if (st.mapMode != MM_ISOTROPIC) return;
  // Device units per logical unit on each axis; the sign tells the direction of the axis.
  double xdim = static_cast<double>(st.viewportExt.cx) / st.windowExt.cx;
  double ydim = static_cast<double>(st.viewportExt.cy) / st.windowExt.cy;
  // Leaves early because a zero ratio would become a divisor below.
  if (xdim == 0 || ydim == 0) return;
  // Magnitudes are compared so that a flipped axis keeps its sign. Window 100 x 100 with viewport
  // 200 x -100 gives ratios 2 and -1, so cx shrinks to 100 and cy stays -100.
  if (std::fabs(xdim) > std::fabs(ydim)) {
    st.viewportExt.cx = static_cast<LONG>(std::floor(st.viewportExt.cx * std::fabs(ydim / xdim) + 0.5));
  } else if (std::fabs(xdim) < std::fabs(ydim)) {
    st.viewportExt.cy = static_cast<LONG>(std::floor(st.viewportExt.cy * std::fabs(xdim / ydim) + 0.5));
  }
  if (st.viewportExt.cx == 0) st.viewportExt.cx = st.viewportExt.cx < 0 ? -1 : 1;
  if (st.viewportExt.cy == 0) st.viewportExt.cy = 1;
}

}  // namespace

// Returns the previous mode, or 0 on failure. Origins are left alone; only the extents follow the
// mode.
int SetMapMode(HDC hdc, int mode) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return 0;
  if (mode < MM_MIN || mode > MM_MAX) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DCState& st = dc->st;
  int old = st.mapMode;
  int perInch = 0;
  if (mode == MM_TEXT) {
    st.windowExt = {1, 1};
    st.viewportExt = {1, 1};
  } else if (FixedUnits(mode, &perInch)) {
    st.windowExt = {perInch, perInch};
    // One inch of logical units spans logPixels device pixels, and the negative cy makes y grow
    // upwards. In MM_LOENGLISH at 96 pixels per inch, 100 units cover 96 pixels.
    st.viewportExt = {dc->logPixels, -dc->logPixels};
  } else if (mode == MM_ISOTROPIC && old != MM_ANISOTROPIC && old != MM_ISOTROPIC) {
    // Entering the scalable modes starts from the metric extents.
    st.windowExt = {254, 254};
    st.viewportExt = {dc->logPixels, -dc->logPixels};
  }
  // MM_ANISOTROPIC arrives here with the extents of the mode before it, as does MM_ISOTROPIC when
  // entered from a scalable mode.
  st.mapMode = mode;
  return old;
}

int GetMapMode(HDC hdc) {
  auto dc = LookupDCOrFail(hdc);
  return dc ? dc->st.mapMode : 0;
}

namespace {
// An origin or extent of the DC given back, and (Set) a new one; extents
// change only in the scalable mapping modes.
template <class T>
BOOL GetMapping(HDC hdc, T DCState::*field, T* out) {
  auto dc = LookupDCOrFail(hdc);
  // A null out fails without setting an error here, while a bad handle has already set one in
  // LookupDCOrFail.
  if (!dc || !out) return FALSE;
  *out = dc->st.*field;
  return TRUE;
}

// Serves both origins, chosen by member pointer. With offset true, x and y are added to the
// current origin; otherwise they replace it. Origins can move in every mapping mode.
BOOL MoveOrigin(HDC hdc, POINT DCState::*origin, int x, int y, bool offset, LPPOINT old) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  POINT& org = dc->st.*origin;
  if (old) *old = org;
  org = offset ? POINT{org.x + x, org.y + y} : POINT{x, y};
  return TRUE;
}

BOOL SetExtent(HDC hdc, SIZE DCState::*extent, int x, int y, LPSIZE old) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  // Filled before the mode and zero checks, so the caller gets the current extent even when the
  // call changes nothing.
  if (old) *old = dc->st.*extent;
  int m = dc->st.mapMode;
  if (m != MM_ISOTROPIC && m != MM_ANISOTROPIC) return TRUE;  // fixed modes ignore extents
  // Extents act as divisors in the scale, so zero is refused. The check follows the mode test, so
  // a fixed mode returns TRUE even for zero.
  if (x == 0 || y == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  dc->st.*extent = {x, y};
  // Must run after the store, since it works from both extents. It may shrink the viewport extent
  // just set, so reading it back can give a smaller value.
  FixIsotropic(dc->st);
  return TRUE;
}
}  // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return MoveOrigin(hdc, &DCState::windowOrg, x, y, false, old);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT p) { return GetMapping(hdc, &DCState::windowOrg, p); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return MoveOrigin(hdc, &DCState::viewportOrg, x, y, false, old);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT p) { return GetMapping(hdc, &DCState::viewportOrg, p); }
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return MoveOrigin(hdc, &DCState::windowOrg, dx, dy, true, old);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return MoveOrigin(hdc, &DCState::viewportOrg, dx, dy, true, old);
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) { return SetExtent(hdc, &DCState::windowExt, x, y, old); }
BOOL GetWindowExtEx(HDC hdc, LPSIZE s) { return GetMapping(hdc, &DCState::windowExt, s); }
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) { return SetExtent(hdc, &DCState::viewportExt, x, y, old); }
BOOL GetViewportExtEx(HDC hdc, LPSIZE s) { return GetMapping(hdc, &DCState::viewportExt, s); }

namespace {
// Scales the viewport or window extent; only the scalable mapping modes change.
BOOL ScaleExtent(HDC hdc, SIZE DCState::*extent, int xn, int xd, int yn, int yd, LPSIZE old) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  SIZE& ext = dc->st.*extent;
  if (old) *old = ext;
  int m = dc->st.mapMode;
  if (m != MM_ISOTROPIC && m != MM_ANISOTROPIC) return TRUE;
  if (xd == 0 || yd == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Multiplying first keeps precision: 254 * 2 / 3 is 169, whereas 2 / 3 alone would be 0. The
  // division truncates towards zero.
  SIZE e{ext.cx * xn / xd, ext.cy * yn / yd};
  // A small extent can truncate to zero, as 2 * 1 / 3 does. Working in e leaves the DC's extent
  // untouched on this failure.
  if (e.cx == 0 || e.cy == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ext = e;
  FixIsotropic(dc->st);
  return TRUE;
}
}  // namespace

BOOL ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old) {
  return ScaleExtent(hdc, &DCState::viewportExt, xn, xd, yn, yd, old);
}

BOOL ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old) {
  return ScaleExtent(hdc, &DCState::windowExt, xn, xd, yn, yd, old);
}

// Converts the points in place after a single DC lookup. A count of zero or less succeeds without
// touching pts, which may then be null.
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc || (count > 0 && !pts)) return FALSE;
  for (int i = 0; i < count; ++i) pts[i] = DeviceToLogical(dc->st, pts[i].x, pts[i].y);
  return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT pts, int count) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc || (count > 0 && !pts)) return FALSE;
  for (int i = 0; i < count; ++i) pts[i] = LogicalToDevice(dc->st, pts[i].x, pts[i].y);
  return TRUE;
}
