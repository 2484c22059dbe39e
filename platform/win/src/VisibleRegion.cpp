// Visible regions: where on its top-level window's surface a window may draw,
// and the small region helpers painting shares.
#include <algorithm>

#include "PaintDetail.h"
#include "zwin/GdiDC.h"

namespace zwin {
namespace {

// An inverted rectangle gets zero width or height instead of a negative one: left 10 and right 4
// give width 0.
cairo_rectangle_int_t ToCairo(const RECT& r) {
  return cairo_rectangle_int_t{r.left, r.top, std::max(0, int(r.right - r.left)), std::max(0, int(r.bottom - r.top))};
}

RECT Moved(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

// The caller owns the new region and releases it with cairo_region_destroy.
cairo_region_t* RegionOf(const RECT& r) {
  cairo_rectangle_int_t c = ToCairo(r);
  return cairo_region_create_rectangle(&c);
}

// The extents span any gaps between the region's rectangles; a null or empty region gives an
// all-zero RECT.
RECT BoxOf(const cairo_region_t* r) {
  if (!r || cairo_region_is_empty(r)) return RECT{};
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r, &e);
  return RECT{e.x, e.y, e.x + e.width, e.y + e.height};
}

cairo_region_t* RegionOfHrgn(HRGN h) {
  auto r = LookupGdiAs<GdiRegion>(h);
  return r ? r->rgn : nullptr;  // the table keeps the object alive
}

// The HRGN gets its own copy, so the caller still owns `r`.
bool CopyToHrgn(HRGN h, const cairo_region_t* r) {
  auto g = LookupGdiAs<GdiRegion>(h);
  if (!g) return false;
  if (g->rgn) cairo_region_destroy(g->rgn);
  g->rgn = cairo_region_copy(r);
  return true;
}

int RegionType(const cairo_region_t* r) {
  if (!r || cairo_region_is_empty(r)) return NULLREGION;
  return cairo_region_num_rectangles(r) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Climbs until the parent is the desktop or missing; null stays null, and the desktop returns
// itself.
Window* RootOf(Window* w) {
  while (w && w->parent && !w->parent->isDesktop) w = w->parent;
  return w;
}

// One hidden ancestor is enough to hide the window, whatever its own style says.
bool EffectivelyVisible(const Window* w) {
  if (!w || w->isDesktop) return false;
  for (const Window* a = w; a && !a->isDesktop; a = a->parent)
    if (!(a->style & WS_VISIBLE)) return false;
  return true;
}

// With the root at screen (100, 50) and the client area at (110, 80), the result is (10, 30).
POINT OriginInRoot(const Window* w, bool windowArea) {
  const Window* root = RootOf(const_cast<Window*>(w));
  RECT rootScreen = ScreenWindowRect(root);
  RECT mine = windowArea ? ScreenWindowRect(w) : ScreenClientRect(w);
  return POINT{mine.left - rootScreen.left, mine.top - rootScreen.top};
}

// Works in root coordinates, with (0, 0) at the root window's top left corner. The caller must
// destroy the result, which is empty, not null, when nothing shows.
cairo_region_t* VisibleRegion(const Window* w, bool windowArea, bool clipChildren, bool clipSiblings,
                              bool honourLock) {
  cairo_region_t* vis = cairo_region_create();
  if (!EffectivelyVisible(w) || (honourLock && UpdateLocked(w))) return vis;
  const Window* root = RootOf(const_cast<Window*>(w));
  RECT rs = ScreenWindowRect(root);
  auto inRoot = [&](RECT screen) { return Moved(screen, -rs.left, -rs.top); };

  RECT area = inRoot(windowArea ? ScreenWindowRect(w) : ScreenClientRect(w));
  cairo_rectangle_int_t a = ToCairo(area);
  cairo_region_union_rectangle(vis, &a);
  // A child may reach past the root window, so the area is first cut to the root's own size.
  cairo_rectangle_int_t bounds = ToCairo(RECT{0, 0, rs.right - rs.left, rs.bottom - rs.top});
  cairo_region_intersect_rectangle(vis, &bounds);

  // Every ancestor's client area bounds it; siblings above cut it where asked.
  for (const Window* x = w; x != root; x = x->parent) {
    const Window* p = x->parent;
    cairo_rectangle_int_t pc = ToCairo(inRoot(ScreenClientRect(p)));
    cairo_region_intersect_rectangle(vis, &pc);
    // The caller's flag decides only for `w`; each ancestor follows its own style. A root window
    // never enters this loop, so `clipSiblings` has no effect on it.
    bool siblings = (x == w) ? clipSiblings : (x->style & WS_CLIPSIBLINGS);
    if (!siblings) continue;
    for (const Window* s : p->children) {
      if (s == x) break;  // front() is the top: the rest are below
      if (!(s->style & WS_VISIBLE)) continue;
      // The whole window rectangle is removed, frame included.
      cairo_rectangle_int_t sr = ToCairo(inRoot(ScreenWindowRect(s)));
      cairo_region_subtract_rectangle(vis, &sr);
    }
  }
  if (clipChildren) {
    for (const Window* c : w->children) {
      if (!(c->style & WS_VISIBLE)) continue;
      cairo_rectangle_int_t cr = ToCairo(inRoot(ScreenWindowRect(c)));
      cairo_region_subtract_rectangle(vis, &cr);
    }
  }
  return vis;
}

}  // namespace zwin
