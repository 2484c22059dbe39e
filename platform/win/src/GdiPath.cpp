// Paths of straight segments (arcs as segments too): the drawing calls add to the open path of their
// DC instead of drawing; PathToRegion turns it into a region.
#include <algorithm>
#include <cmath>

#include "GdiRender.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"

using namespace zwin;

namespace zwin {

bool PathMoveTo(GdiDC& dc, POINT dev) {
  if (!dc.path.open) return false;
  auto& figs = dc.path.figures;
  // A move after a move (or a closed figure) only shifts where the next one starts.
  if (!figs.empty() && figs.back().size() <= 1)
    figs.back() = {dev};
  else
    figs.push_back({dev});
  return true;
}

bool PathAddPoints(GdiDC& dc, const std::vector<POINT>& dev, bool fromCurrent, bool close) {
  if (!dc.path.open) return false;
  if (dev.empty()) return true;
  auto& figs = dc.path.figures;
  if (fromCurrent) {
    // A line from the current position continues its figure (or starts one there).
    const POINT from = LogicalToDevice(dc.st, dc.st.curPos.x, dc.st.curPos.y);
    if (figs.empty()) figs.push_back({});
    if (figs.back().empty()) figs.back().push_back(from);
    figs.back().insert(figs.back().end(), dev.begin(), dev.end());
  } else {
    figs.push_back(dev);
  }
  // A closed figure ends; what follows starts a new one.
  if (close) figs.push_back({});
  return true;
}

bool PathAddArc(GdiDC& dc, RECT d, double start, double sweep, int kind, bool fromCurrent) {
  if (!dc.path.open) return false;
  const double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
  const double a = (d.right - d.left) / 2.0, b = (d.bottom - d.top) / 2.0;
  // About one segment for every two pixels of the curve: the region it
  // becomes keeps within a pixel of the ellipse.
  const int steps = std::clamp(int(std::ceil(std::fabs(sweep) * std::max(std::fabs(a), std::fabs(b)) / 2)), 4, 2048);
  std::vector<POINT> pts;
  pts.reserve(size_t(steps) + 2);
  if (kind == 2) pts.push_back({LONG(std::lround(cx)), LONG(std::lround(cy))});
  for (int i = 0; i <= steps; i++) {
    const double t = start + sweep * i / steps;
    const POINT p{LONG(std::lround(cx + a * std::cos(t))), LONG(std::lround(cy - b * std::sin(t)))};
    if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) pts.push_back(p);
  }
  return PathAddPoints(dc, pts, kind == 0 && fromCurrent, kind != 0);
}

}  // namespace zwin

BOOL BeginPath(HDC hdc) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  dc->path = {};
  dc->path.open = true;
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  if (!dc->path.open) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return FALSE;
  }
  dc->path.open = false;
  dc->path.closed = true;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  dc->path = {};
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  if (!dc->path.open || dc->path.figures.empty()) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return FALSE;
  }
  dc->path.figures.push_back({});
  return TRUE;
}

HRGN PathToRegion(HDC hdc) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return nullptr;
  if (!dc->path.closed) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return nullptr;
  }
  std::vector<POINT> pts;
  std::vector<INT> counts;
  for (const auto& f : dc->path.figures) {
    // A figure of one point (a move with nothing drawn) encloses nothing.
    if (f.size() < 2) continue;
    pts.insert(pts.end(), f.begin(), f.end());
    counts.push_back(static_cast<INT>(f.size()));
  }
  const int fill = dc->st.polyFillMode;
  dc->path = {};
  if (counts.empty()) return CreateRectRgn(0, 0, 0, 0);
  return CreatePolyPolygonRgn(pts.data(), counts.data(), static_cast<int>(counts.size()), fill);
}
