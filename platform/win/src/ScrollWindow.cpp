// Scrolling: moves pixels on the backing surface (or a DC's surface) and
// reports or invalidates the band the move uncovered.
#include <cstring>

#include "PaintDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"

namespace zwin {
namespace {

// A straight up or down move of one rectangle on an image surface: the rows
// are moved in place, in the order that reads each before it is written (a
// list following its end scrolls like this at every new row).
bool MoveRowsInPlace(cairo_surface_t* s, const cairo_region_t* dest, int dx, int dy) {
  // This shortcut takes purely vertical moves of a single rectangle. Any refusal here or below
  // comes before the first pixel is written, so MovePixels can still fall back to its copy.
  if (dx != 0 || cairo_region_num_rectangles(dest) != 1 || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
    return false;
  const cairo_format_t format = cairo_image_surface_get_format(s);
  // Both accepted formats use 4 bytes per pixel, which the byte arithmetic below depends on.
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  cairo_rectangle_int_t r;
  cairo_region_get_rectangle(dest, 0, &r);
  // Source rows are r.y - dy up to r.y + r.height - dy. On a surface 100 rows high, a rectangle at
  // y 0 with height 80 and dy -20 reads rows 20 to 99, so it just fits.
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Every source row must lie on the surface: the general path handles the rest.
  if (r.x < 0 || r.x + r.width > w || r.y - dy < 0 || r.y + r.height - dy > h || r.y < 0 || r.y + r.height > h)
    return false;
  unsigned char* data = cairo_image_surface_get_data(s);
  if (!data) return false;
  const int stride = cairo_image_surface_get_stride(s);
  const size_t bytes = static_cast<size_t>(r.width) * 4;
  auto row = [&](int y) { return data + static_cast<size_t>(y) * stride + static_cast<size_t>(r.x) * 4; };
  // Moving up with dy -20, row 0 takes row 20, and row 20 is overwritten only later, so the top
  // goes first. Moving down needs the opposite order; otherwise rows already overwritten would be
  // read again and the first band would repeat.
  if (dy < 0)
    for (int y = r.y; y < r.y + r.height; ++y) std::memmove(row(y), row(y - dy), bytes);
  else
    for (int y = r.y + r.height - 1; y >= r.y; --y) std::memmove(row(y), row(y - dy), bytes);
  // The rows were written behind cairo's back, so it has to be told which pixels changed.
  cairo_surface_mark_dirty_rectangle(s, r.x, r.y, r.width, r.height);
  return true;
}

// Fills dest (surface coordinates) with the pixels (dx, dy) away from it.
void MovePixels(cairo_surface_t* s, const cairo_region_t* dest, int dx, int dy) {
  if (!s || cairo_region_is_empty(dest)) return;
  // Pending drawing must reach the pixel memory before MoveRowsInPlace reads it directly.
  cairo_surface_flush(s);
  if (MoveRowsInPlace(s, dest, dx, dy)) return;
  cairo_rectangle_int_t e;
  cairo_region_get_extents(dest, &e);
  // Through a copy: source and destination overlap.
  cairo_surface_t* tmp = cairo_image_surface_create(cairo_image_surface_get_format(s), e.width, e.height);
  cairo_t* c = cairo_create(tmp);
  // SOURCE copies alpha as it is; the default operator would blend instead.
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  // Pixel (0, 0) of the copy takes surface pixel (e.x - dx, e.y - dy). With e.x 10 and dx 4 it
  // reads column 6, which the second paint puts at column 10.
  cairo_set_source_surface(c, s, -(e.x - dx), -(e.y - dy));
  cairo_paint(c);
  cairo_destroy(c);
  cairo_t* cr = cairo_create(s);
  // The copy covers the whole bounding box, but dest may have gaps. Clipping to its rectangles
  // keeps the pixels in those gaps unchanged.
  for (int i = 0, n = cairo_region_num_rectangles(dest); i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(dest, i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, tmp, e.x, e.y);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(tmp);
  cairo_surface_flush(s);
}

// The part of sc the move fills with valid pixels: (src moved) within sc.
cairo_region_t* MovedPart(const cairo_region_t* src, const cairo_region_t* sc, int dx, int dy) {
  // With src and sc both covering rows 0 to 100 and dy -20, the shifted region is -20 to 80 and
  // the result 0 to 80; the caller sees 80 to 100 as uncovered. The result is a new region that
  // the caller destroys.
  cairo_region_t* moved = cairo_region_copy(src);
  cairo_region_translate(moved, dx, dy);
  cairo_region_intersect(moved, sc);
  return moved;
}

// Both outputs are optional and describe the same region: the handle gets its exact shape, the
// rectangle its bounding box.
void Report(const cairo_region_t* invalid, HRGN hrgnUpdate, LPRECT prcUpdate) {
  if (hrgnUpdate) CopyToHrgn(hrgnUpdate, invalid);
  if (prcUpdate) *prcUpdate = BoxOf(invalid);
}

}  // namespace
}  // namespace zwin

using namespace zwin;

// Returns the type of the uncovered region, or ERROR. Regions here are in client coordinates,
// except where pixels are moved and presented. Waking owners and moving children wait until the
// guarded block has closed, because SetWindowPos can send messages to window procedures.
int WINAPI ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                          LPRECT prcUpdate, UINT flags) {
  // A bad region handle is refused before anything moves.
  if (hrgnUpdate && !RegionOfHrgn(hrgnUpdate)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return ERROR;
  }
  cairo_region_t* invalid = nullptr;
  std::vector<std::pair<HWND, RECT>> kids;
  std::vector<DWORD> wake;
  {
    PaintGuard g;
    Window* w = CheckWindow(hWnd);
    if (!w) return ERROR;
    RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    // The area is the scroll rectangle cut by the clip rectangle and then by the client area; a
    // null rectangle stands for the whole client area. The last cut matters because a caller's
    // rectangles may reach past the client edges.
    cairo_region_t* sc = RegionOf(prcScroll ? *prcScroll : client);
    cairo_region_t* c = RegionOf(prcClip ? *prcClip : client);
    cairo_region_intersect(sc, c);
    cairo_region_destroy(c);
    c = RegionOf(client);
    cairo_region_intersect(sc, c);
    cairo_region_destroy(c);

    // Children's pixels move too when the children do.
    bool clipChildren = (w->style & WS_CLIPCHILDREN) && !(flags & SW_SCROLLCHILDREN);
    cairo_region_t* vis = VisibleRegion(w, false, clipChildren, w->style & WS_CLIPSIBLINGS);
    // The visible region is shifted by the window's origin in its root, so that it can be combined
    // with sc.
    POINT o = OriginInRoot(w, false);
    cairo_region_translate(vis, -o.x, -o.y);
    // Only visible pixels can serve as a source, since a covered part holds another window's
    // pixels.
    cairo_region_t* src = cairo_region_copy(sc);
    cairo_region_intersect(src, vis);
    cairo_region_t* moved = MovedPart(src, sc, dx, dy);
    // The destination must be visible too. With rows 0 to 100, rows 30 to 40 covered and dy -20,
    // the moved part is 0 to 10, 20 to 30 and 40 to 80. The rest of sc, including rows 10 to 20
    // whose source was covered, becomes invalid.
    cairo_region_intersect(moved, vis);
    invalid = cairo_region_copy(sc);
    cairo_region_subtract(invalid, moved);

    if (!cairo_region_is_empty(moved)) {
      Window* root = RootOf(w);
      // The surface belongs to the root window, so the region changes to root coordinates here.
      // The subtraction above has to come first, while both regions share client coordinates.
      cairo_region_translate(moved, o.x, o.y);
      MovePixels(SurfaceFor(root), moved, dx, dy);
      PresentRect(root, BoxOf(moved));
    }
    // What was waiting for paint inside the scrolled area moves with the pixels.
    if (UpdateState* st = FindUpdate(hWnd); st && st->rgn) {
      // A pending band at rows 50 to 60 becomes 30 to 40 with dy -20, and whatever leaves sc is
      // dropped. This runs before AddUpdate; otherwise the newly uncovered band would be shifted
      // as well.
      cairo_region_t* inside = cairo_region_copy(st->rgn);
      cairo_region_intersect(inside, sc);
      cairo_region_subtract(st->rgn, sc);
      cairo_region_translate(inside, dx, dy);
      cairo_region_intersect(inside, sc);
      cairo_region_union(st->rgn, inside);
      cairo_region_destroy(inside);
    }
    if (flags & SW_INVALIDATE) AddUpdate(w, invalid, (flags & SW_ERASE) ? RDW_ERASE : 0, &wake);
    if (flags & SW_SCROLLCHILDREN) {
      for (Window* k : w->children) {
        RECT inter;
        bool hit = !prcScroll || IntersectRect(&inter, &k->window, prcScroll);
        // Handles and old positions are copied, so the moves below need no access to the window
        // tree.
        if (hit) kids.push_back({k->hwnd, k->window});
      }
    }
    cairo_region_destroy(sc);
    cairo_region_destroy(vis);
    cairo_region_destroy(src);
    cairo_region_destroy(moved);
  }
  WakeOwners(wake);
  // SWP_NOREDRAW fits because the children's pixels have already moved with the surface.
  for (auto& [kid, r] : kids)
    SetWindowPos(kid, nullptr, r.left + dx, r.top + dy, 0, 0,
                 SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
  Report(invalid, hrgnUpdate, prcUpdate);
  int type = RegionType(invalid);
  cairo_region_destroy(invalid);
  return type;
}

BOOL WINAPI ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect) {
  // Without a rectangle the children travel along; with one, only pixels move and child windows
  // keep their positions.
  UINT flags = SW_INVALIDATE | SW_ERASE | (lpRect ? 0 : SW_SCROLLCHILDREN);
  // A scroll that uncovers nothing returns NULLREGION, which differs from ERROR and so still
  // counts as success.
  return ScrollWindowEx(hWnd, dx, dy, lpRect, lpClipRect, nullptr, nullptr, flags) != ERROR;
}

BOOL WINAPI ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
                     LPRECT lprcUpdate) {
  auto dc = LookupDC(hDC);
  if (!dc || !dc->surface || (hrgnUpdate && !RegionOfHrgn(hrgnUpdate))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Device coordinates relative to the DC origin.
  cairo_region_t* eff = EffectiveClip(*dc);
  // The clip is moved to coordinates relative to the DC origin, the space LogicalRectToDevice
  // results are used in.
  cairo_region_translate(eff, -dc->originX, -dc->originY);
  cairo_region_t* sc = cairo_region_copy(eff);
  if (lprcScroll) {
    cairo_region_t* r = RegionOf(LogicalRectToDevice(dc->st, *lprcScroll));
    cairo_region_intersect(sc, r);
    cairo_region_destroy(r);
  }
  if (lprcClip) {
    cairo_region_t* r = RegionOf(LogicalRectToDevice(dc->st, *lprcClip));
    cairo_region_intersect(sc, r);
    cairo_region_destroy(r);
  }
  // The same area is both source and limit: for columns 0 to 100 and dx 10, columns 10 to 100 are
  // filled and 0 to 10 are uncovered.
  cairo_region_t* moved = MovedPart(sc, sc, dx, dy);
  cairo_region_t* invalid = cairo_region_copy(sc);
  cairo_region_subtract(invalid, moved);
  if (!cairo_region_is_empty(moved) && BeginDeviceDraw(*dc)) {
    // Back to surface coordinates for drawing; invalid has already been computed and stays
    // relative to the DC origin.
    cairo_region_translate(moved, dc->originX, dc->originY);
    MovePixels(dc->surface, moved, dx, dy);
    EndDeviceDraw(*dc);
  }
  // The rectangle is left out here because it must be returned in logical coordinates, while the
  // region stays in device coordinates.
  Report(invalid, hrgnUpdate, nullptr);
  if (lprcUpdate) {
    RECT b = BoxOf(invalid);
    POINT a = DeviceToLogical(dc->st, b.left, b.top), z = DeviceToLogical(dc->st, b.right, b.bottom);
    *lprcUpdate = RECT{a.x, a.y, z.x, z.y};
  }
  cairo_region_destroy(eff);
  cairo_region_destroy(sc);
  cairo_region_destroy(moved);
  cairo_region_destroy(invalid);
  return TRUE;
}
