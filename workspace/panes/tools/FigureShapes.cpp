/*
 * Turns a figure's kind and placed anchor points into line segments, drawings, regions and hit
 * tests. BuildFigureSegments supplies straight lines to all three uses, so a figure is hit where
 * it is drawn; arcs and arrows have helpers shared the same way. DrawFigureShape changes the DC
 * between SaveDC and RestoreDC and takes colours, values and bars through the scene's callbacks.
 * HitTestFigureShape makes a cheap distance test before it builds a region from bands. Apart from
 * the cached comment fonts nothing is kept between calls.
 */
#include "FigureShapes.h"

#include <XTPDrawHelpers.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

// Levels in thousandths of the way from the first anchor's value to the second's: 0 is the first,
// 1000 the second, 1618 lies beyond it. They must stay in ascending order, because the retracement
// stops at the first level outside the area.
const int kFibLevels[9] = {0, 236, 382, 500, 618, 1000, 1618, 2618, 4236};

namespace {

constexpr int kNear = 2;  // pixels a click may miss a line by

// Dotted, solid or the figure's own pen for the duration of one drawing: the
// pen is selected through the toolkit's pen DC and deleted after it.
class PenScope {
 public:
  // Takes ownership of the pen: a caller passes a newly made handle and does not delete it.
  // Members are initialised in declaration order, so m_pen exists when Own attaches the handle to
  // it, and a null handle leaves nothing to delete.
  PenScope(CDC* pDC, HPEN hPen) : m_dc(pDC->m_hDC, Own(hPen)) {}
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  HPEN Own(HPEN hPen) {
    if (hPen) m_pen.Attach(hPen);
    return hPen;
  }
  CPen m_pen;  // before m_dc: the old pen is back before this one goes
  CXTPPenDC m_dc;
};

// Builds a geometric pen because CreatePen keeps dashes and dots only at a width of one pixel.
// Style and width are clamped, so a stored width of 0 becomes 1 and 25 becomes 10. The caller owns
// the handle.
HPEN FigurePen(const CToolDrawAttr& fig, COLORREF clr) {
  LOGBRUSH lb{BS_SOLID, clr, 0};
  const DWORD style = DWORD(std::clamp(fig.m_range.m_nPenStyle, 0, 4)) | PS_GEOMETRIC | PS_ENDCAP_SQUARE;
  return ::ExtCreatePen(style, DWORD(std::clamp(fig.m_range.m_nPenWidth, 1, 10)), &lb, 0, nullptr);
}

COLORREF Scheme(const CFigureScene& scene, int n) { return scene.fnSchemeColor ? scene.fnSchemeColor(n) : 0; }

// The right and bottom edges count as inside, unlike with PtInRect, because a line cut at the
// rectangle ends exactly on them.
bool Inside(const CRect& rc, POINT p) { return p.x >= rc.left && p.x <= rc.right && p.y >= rc.top && p.y <= rc.bottom; }

// The line through two points, cut at the rectangle; false when it misses it.
bool ExtendThrough(POINT a, POINT b, const CRect& rc, CFigureSegment* pOut, int nLevel = -1) {
  int x1 = 0, y1 = 0, x2 = b.x, y2 = b.y;
  ExtendLineToRect(&x1, &y1, &x2, &y2, b.x - a.x, b.y - a.y, rc.left, rc.top, rc.right, rc.bottom);
  const POINT p{x1, y1}, q{x2, y2};
  if (!Inside(rc, p) || !Inside(rc, q)) return false;
  // Both ends clamped onto one corner: the line passes outside.
  if (b.x != a.x && b.y != a.y) {
    const double t = double(b.y - a.y) / (b.x - a.x);
    const double yl = b.y + t * (rc.left - b.x), yr = b.y + t * (rc.right - b.x);
    if ((yl < rc.top && yr < rc.top) || (yl > rc.bottom && yr > rc.bottom)) return false;
  }
  *pOut = {p, q, nLevel};
  return true;
}

// The fan and rate-block lines from the left anchor: through the points at
// each level of the height difference back from the right anchor.
void FanLines(POINT p0, POINT p1, const CRect& rc, const double* levels, int n, bool bRate,
              std::vector<CFigureSegment>* pOut) {
  // The anchors are ordered left to right first, so the lines start at the left one whichever was
  // placed first. Anchors in one column give no lines; at one height only the rate block draws its
  // level.
  POINT l = p0, r = p1;
  if (l.x > r.x) std::swap(l, r);
  const int a = l.x, b = l.y, c = r.x, d = r.y;
  if (c == a) return;
  const double e = std::abs(d - b);
  if (b == d) {
    if (bRate) pOut->push_back({{a, b}, {rc.right, b}, -1});
    return;
  }
  for (int i = 0; i < n; i++) {
    // The slope aims at a height moved back from the right anchor by L of the height difference.
    // With heights 100 and 200, 100 pixels apart, and L = 0.382 the target is 161.8 and s is
    // 0.618; L = 0 goes through the right anchor itself.
    const double L = levels[i];
    const double s = b < d ? ((d - L * e) - b) / (c - a) : ((d + L * e) - b) / (c - a);
    if (s == 0) {
      pOut->push_back({{a, b}, {rc.right, b}, -1});
      continue;
    }
    // A line first runs to the bottom or top edge and is cut at the right edge when it gets there
    // sooner. From (0, 100) with s = 0.618, bottom 400 and right 300, x would be 485, so the end
    // becomes (300, 285).
    const double edge = b < d ? rc.bottom : rc.top;
    double x = a + (edge - b) / s, y = edge;
    if (x > rc.right) {
      x = rc.right;
      y = b + s * (rc.right - a);
    }
    pOut->push_back({{a, b}, {int(x), int(y)}, -1});
  }
}

// The three channel lines of a regression over the bars between the anchors.
void RegressionLines(POINT p0, POINT p1, const CFigureScene& scene, std::vector<CFigureSegment>* pOut,
                     std::vector<CPoint>* pCloses) {
  // Fits a least-squares line y = icpt + slope * x through the closes in pixels, then adds
  // parallels through the high and the low that lie furthest from it. Fewer than two bars, or bars
  // all in one column, give no lines.
  if (!scene.fnBarPoints) return;
  std::vector<CPoint> closes, highs, lows;
  scene.fnBarPoints(std::min(p0.x, p1.x), std::max(p0.x, p1.x), &closes, &highs, &lows);
  if (closes.size() < 2) return;
  const double n = double(closes.size());
  double mx = 0, my = 0;
  for (const CPoint& p : closes) mx += p.x, my += p.y;
  mx /= n;
  my /= n;
  double sxy = 0, sxx = 0;
  for (const CPoint& p : closes) sxy += (p.x - mx) * (p.y - my), sxx += (p.x - mx) * (p.x - mx);
  if (sxx <= 0) return;
  const double slope = sxy / sxx, icpt = my - slope * mx;
  // Highs and lows are indexed alongside the closes, so a list of another length is replaced by
  // the closes.
  const std::vector<CPoint>& up = highs.size() == closes.size() ? highs : closes;
  const std::vector<CPoint>& dn = lows.size() == closes.size() ? lows : closes;
  size_t iu = 0, il = 0;
  for (size_t i = 1; i < closes.size(); i++) {
    // y grows downwards: the highest point lies furthest above the line.
    if (up[i].y - (icpt + slope * up[i].x) < up[iu].y - (icpt + slope * up[iu].x)) iu = i;
    if (dn[i].y - (icpt + slope * dn[i].x) > dn[il].y - (icpt + slope * dn[il].x)) il = i;
  }
  const CRect& rc = scene.rcArea;
  auto line = [&](double c) {
    const POINT a{rc.left, int(c + slope * rc.left)}, b{rc.right, int(c + slope * rc.right)};
    pOut->push_back({a, b, -1});
  };
  line(icpt);
  line(up[iu].y - slope * up[iu].x);
  line(dn[il].y - slope * dn[il].x);
  if (pCloses) *pCloses = closes;
}

// The parallel family's spacing: (horizontal, vertical); false when rejected.
bool ParallelSpacing(POINT p1, POINT p2, POINT p3, int* pDx, int* pDy) {
  // Measures how far p3 lies from the line p1-p2, horizontally into dx and vertically into dy. For
  // p1 (0, 0), p2 (100, 50) and p3 (0, 20) that is dx = 40 and dy = 20.
  const int x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
  int dx = 0, dy = 0;
  if (y1 == y2 && x1 == x2) return false;
  if (y1 == y2) {
    dy = std::abs(y3 - y1);
  } else if (x1 == x2) {
    dx = std::abs(x3 - x1);
  } else {
    dx = std::abs(x3 - MulDiv(y3 - y1, x2 - x1, y2 - y1) - x1);
    dy = std::abs(y3 - MulDiv(x3 - x1, y2 - y1, x2 - x1) - y1);
  }
  if (dx <= 2 && dy <= 2) return false;
  // Only the distance across the line's main direction spaces the family: dy for a flat line, dx
  // for a steep or 45-degree one. It must exceed 2 pixels, or the outputs stay untouched.
  const bool flat = std::abs(y2 - y1) < std::abs(x2 - x1);
  if ((flat ? dy : dx) <= 2) return false;
  *pDx = dx;
  *pDy = dy;
  return true;
}

void ParallelLines(POINT p1, POINT p2, POINT p3, const CRect& rc, std::vector<CFigureSegment>* pOut) {
  CFigureSegment seg;
  // When the base line misses the area nothing is drawn at all. Otherwise it is the first segment,
  // so a count above one means that the family has lines too.
  if (!ExtendThrough(p1, p2, rc, &seg)) return;
  pOut->push_back(seg);
  int dx = 0, dy = 0;
  if (!ParallelSpacing(p1, p2, p3, &dx, &dy)) return;
  const bool flat = std::abs(p2.y - p1.y) < std::abs(p2.x - p1.x);
  const int step = flat ? dy : dx;
  // Far enough to cover the area from a base line anywhere in it, both ways.
  const int reach = rc.Width() + rc.Height() + std::abs(p2.y - p1.y) + std::abs(p2.x - p1.x);
  // Copies stand at 20, 40, 60 pixels on both sides for a step of 20. One that misses the area is
  // skipped and does not end the loop.
  for (int sign = -1; sign <= 1; sign += 2)
    for (int k = 1; k * step <= reach * 2 && k < 4000; k++) {
      const int off = sign * k * step;
      const POINT a = flat ? POINT{p1.x, p1.y + off} : POINT{p1.x + off, p1.y};
      const POINT b = flat ? POINT{p2.x, p2.y + off} : POINT{p2.x + off, p2.y};
      if (ExtendThrough(a, b, rc, &seg)) pOut->push_back(seg);
    }
}

// The Gann fan's quadrant: the area on the box's side of the origin.
CRect GannQuadrant(POINT p0, POINT p1, const CRect& rc) {
  // The + 1 keeps the origin's own column or row inside, since a rectangle's right and bottom
  // edges are exclusive. Origin (50, 80) with the box's corner at (90, 30) in an area of 200 by
  // 100 gives left 50, top 0, right 200, bottom 81.
  CRect q = rc;
  if (p0.x < p1.x) q.left = p0.x; else q.right = p0.x + 1;
  if (p0.y < p1.y) q.top = p0.y; else q.bottom = p0.y + 1;
  return q;
}

// pRgn |= band around a segment (cut to pClip when given); FALSE when a part fails.
bool AddBand(CDC* pDC, POINT a, POINT b, const CRect* pClip, CRgn* pRgn) {
  CRgn band;
  if (!MakeLineRegion(pDC, a.x, a.y, b.x, b.y, &band)) return false;
  if (pClip) {
    CRgn clip;
    if (!clip.CreateRectRgnIndirect(pClip) || band.CombineRgn(&band, &clip, RGN_AND) == ERROR) return false;
  }
  // CombineRgn needs an existing target, so the first band goes into a newly created empty region
  // and later ones are merged by RGN_OR.
  if (!pRgn->m_hObject) return pRgn->CreateRectRgn(0, 0, 0, 0) && pRgn->CombineRgn(&band, nullptr, RGN_COPY) != ERROR;
  return pRgn->CombineRgn(pRgn, &band, RGN_OR) != ERROR;
}

// Fills seven points, so out needs room for them. With s = 8 at (100, 200) an up arrow has its tip
// at y 184, wings from x 92 to 108 at y 192 and a shaft down to y 208; v = -1 mirrors it
// vertically. A bar width of 0 or less is drawn as 2.
void ArrowPolygon(POINT* out, int x, int y, int s, bool up) {
  if (s <= 0) s = 2;
  const int h = s / 2, v = up ? 1 : -1;
  const POINT pts[7] = {{x, y - v * 2 * s}, {x - s, y - v * s}, {x - h, y - v * s}, {x - h, y + v * s},
                        {x + h, y + v * s}, {x + h, y - v * s}, {x + s, y - v * s}};
  std::copy(pts, pts + 7, out);
}

// Bounding box of an arc of the Fibonacci arcs, with its start and end.
struct ArcPart {
  CRect box;
  POINT from, to;
  int r;
};

// Arcs are centred on the right anchor, with radii that are fractions of the distance between the
// anchors: a distance of 50 gives 19, 25 and 30.
std::vector<ArcPart> FibArcs(POINT p0, POINT p1) {
  POINT l = p0, rt = p1;
  if (l.x > rt.x) std::swap(l, rt);
  const int b = l.y, c = rt.x, d = rt.y;
  const double dist = std::sqrt(double(c - l.x) * (c - l.x) + double(d - b) * (d - b));
  std::vector<ArcPart> arcs;
  // Anchors in one column draw no arcs.
  if (l.x == rt.x) return arcs;
  for (const double L : {0.382, 0.5, 0.618}) {
    const int r = int(L * dist);
    ArcPart part{CRect(c - r, d - r, c + r, d + r), {}, {}, r};
    // GDI draws an arc counterclockwise from its start to its end by default, so the order of the
    // two picks the half that faces the left anchor: the left half for equal heights, the upper
    // half when that anchor is higher, the lower half otherwise.
    if (b == d) {
      part.from = {c, d - r};
      part.to = {c, d + r};
    } else if (b < d) {
      part.from = {c + r, d};
      part.to = {c - r, d};
    } else {
      part.from = {c - r, d};
      part.to = {c + r, d};
    }
    // A radius of 0 makes start and end equal, which GDI would take for a full ellipse.
    if (part.from.x == part.to.x && part.from.y == part.to.y) continue;
    arcs.push_back(part);
  }
  return arcs;
}

// The chord region of a box between two points of its ellipse, built as a
// path in pDC (a memory DC of its own without one).
bool ChordRegion(CDC* pDC, const CRect& box, POINT from, POINT to, CRgn* pRgn) {
  CDC mem;
  if (!pDC || !pDC->m_hDC) {
    if (!mem.CreateCompatibleDC(nullptr)) return false;
    pDC = &mem;
  }
  // The chord is recorded in a path instead of being painted, and the path becomes the region. A
  // path already held by the DC is lost.
  pDC->BeginPath();
  ::Chord(pDC->m_hDC, box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y);
  pDC->EndPath();
  return pRgn->CreateFromPath(pDC) != FALSE;
}

// An end point of an arc moved by n pixels away from the box's centre.
POINT AwayFromCentre(const ArcPart& arc, POINT p, int n) {
  const CPoint c = arc.box.CenterPoint();
  return {p.x + (p.x > c.x ? n : p.x < c.x ? -n : 0), p.y + (p.y > c.y ? n : p.y < c.y ? -n : 0)};
}

// pRgn |= the band of an arc: its half of the box grown by a pixel less its
// half of the box shrunk by one.
bool AddArcBand(CDC* pDC, const ArcPart& arc, CRgn* pRgn) {
  CRect outer = arc.box, inner = arc.box;
  outer.InflateRect(1, 1);
  inner.DeflateRect(1, 1);
  CRgn band;
  if (!ChordRegion(pDC, outer, AwayFromCentre(arc, arc.from, 1), AwayFromCentre(arc, arc.to, 1), &band)) return false;
  if (inner.Width() > 0 && inner.Height() > 0) {
    CRgn hole;
    if (!ChordRegion(pDC, inner, AwayFromCentre(arc, arc.from, -1), AwayFromCentre(arc, arc.to, -1), &hole) ||
        band.CombineRgn(&band, &hole, RGN_DIFF) == ERROR)
      return false;
  }
  if (!pRgn->m_hObject) return pRgn->CreateRectRgn(0, 0, 0, 0) && pRgn->CombineRgn(&band, nullptr, RGN_COPY) != ERROR;
  return pRgn->CombineRgn(pRgn, &band, RGN_OR) != ERROR;
}

void DrawSegments(CDC* pDC, const std::vector<CFigureSegment>& segs, HPEN hDotted) {
  for (const CFigureSegment& s : segs) {
    HPEN hOld = s.nLevel == 500 && hDotted ? static_cast<HPEN>(::SelectObject(pDC->m_hDC, hDotted)) : nullptr;
    pDC->MoveTo(s.a);
    pDC->LineTo(s.b);
    if (hOld) ::SelectObject(pDC->m_hDC, hOld);
  }
}

void DrawDottedSegment(CDC* pDC, POINT a, POINT b, COLORREF clr, BOOL bInvert) {
  PenScope pen(pDC, bInvert ? nullptr : ::CreatePen(PS_DOT, 1, clr));
  pDC->MoveTo(a);
  pDC->LineTo(b);
}

// The comment's font of its size and style. Kept for the program's life:
// the text layout cache knows a font by its handle, so a font made anew at
// every repaint would lay every comment out again.
CFont* CommentFont(CDC* pDC, const CToolTextStyle& t) {
  // The height comes from the point size: 10 points at 96 dots per inch give -13, negative to mean
  // character height. Style bits 1, 2 and 4 are bold, italic and underline, and higher bits are
  // left out of the key. The cache owns the font, so callers must not delete it.
  const int st = t.m_nStyleFlags < 0 ? 0 : t.m_nStyleFlags;
  const int height = -MulDiv(t.m_nSize, pDC->GetDeviceCaps(LOGPIXELSY), 72);
  static auto* fonts = new std::map<std::pair<int, int>, std::unique_ptr<CFont>>;
  std::unique_ptr<CFont>& font = (*fonts)[{height, st & 7}];
  if (!font) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = st & 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = BYTE(st & 2 ? 1 : 0);
    lf.lfUnderline = BYTE(st & 4 ? 1 : 0);
    font = std::make_unique<CFont>();
    font->CreateFontIndirect(&lf);
  }
  return font.get();
}

// The comment's lines written from the box's top, a line wider than the box
// cut at the last whole character that fits.
void DrawCommentText(CDC* pDC, const CRect& box, const CToolTextStyle& text) {
  if (box.IsRectEmpty() || text.m_strText.IsEmpty()) return;
  const UINT align = text.m_nAlign == 1 ? DT_CENTER : text.m_nAlign == 2 ? DT_RIGHT : DT_LEFT;
  int used = 0;
  CString all = text.m_strText;
  int start = 0;
  for (;;) {
    const int nl = all.Find('\n', start);
    CString line = nl < 0 ? all.Mid(start) : all.Mid(start, nl - start);
    while (true) {
      // One measure per piece: its extent and how many bytes fit the box
      // (a double-byte character whole or not at all).
      const CString measured = line.IsEmpty() ? CString(" ") : line;
      SIZE ext{};
      int fit = 0;
      ::GetTextExtentExPoint(pDC->m_hAttribDC, measured, measured.GetLength(), box.Width(), &fit, nullptr, &ext);
      // A piece that would not fit whole below the others ends the text, lines after it included.
      if (ext.cy > box.Height() - used) return;
      CString piece = line;
      CString rest;
      if (ext.cx > box.Width()) {
        int cut = fit;
        // In a box narrower than one character a whole character is taken all the same; with a cut
        // of 0 the rest would stay as long as before and no text would be written.
        if (cut == 0) cut = (static_cast<BYTE>(line[0]) & 0x80) && line.GetLength() > 1 ? 2 : 1;
        piece = line.Left(cut);
        rest = line.Mid(cut);
      }
      CRect rc(box.left, box.top + used, box.right, box.bottom);
      pDC->DrawText(piece, &rc, align);
      used += ext.cy;
      if (rest.IsEmpty()) break;
      line = rest;
    }
    if (nl < 0) break;
    start = nl + 1;
  }
}

}  // namespace

// Takes a point in x2 and y2 and a direction, and returns both ends of the line. Horizontal and
// vertical lines are not compared with the rectangle, so a caller must check or clip the result.
void ExtendLineToRect(int* x1, int* y1, int* x2, int* y2, int dx, int dy, int left, int top, int right, int bottom) {
  const int X = *x2, Y = *y2;
  if (dy == 0) {
    *x1 = left;
    *x2 = right;
    *y1 = *y2 = Y;
    return;
  }
  if (dx == 0) {
    *y1 = top;
    *y2 = bottom;
    *x1 = *x2 = X;
    return;
  }
  // ya and yb are the heights at the left and right edges, xt and xb the columns at the top and
  // bottom. Through (100, 50) with direction (10, 10) in 200 by 100 they are -50, 150, 50 and 150,
  // so the line runs from (50, 0) to (150, 100).
  int ya = Y + MulDiv(left - X, dy, dx), yb = Y + MulDiv(right - X, dy, dx);
  const int xt = X + MulDiv(top - Y, dx, dy), xb = X + MulDiv(bottom - Y, dx, dy);
  const bool same = (dx > 0) == (dy > 0);
  // A line falling to the right can cross the top only on its left and the bottom only on its
  // right; a rising one does it the other way round.
  int xa = same ? xt : xb, xc = same ? xb : xt;
  // A height within the rectangle puts the end on the side edge; otherwise the height is clamped
  // and x keeps the crossing with the top or bottom.
  auto fix = [&](int* x, int* y, int xEdge) {
    if (*y < top)
      *y = top;
    else if (*y > bottom)
      *y = bottom;
    else
      *x = xEdge;
  };
  fix(&xa, &ya, left);
  fix(&xc, &yb, right);
  *x1 = xa;
  *y1 = ya;
  *x2 = xc;
  *y2 = yb;
}

BOOL IsNearLine(int dx, int dy, int x2, int y2, int px, int py) {
  const int u = px - x2, v = py - y2;
  if (std::abs(u) <= kNear && std::abs(v) <= kNear) return TRUE;
  if (dy == 0 && dx != 0) return std::abs(v) <= kNear;
  if (dx == 0 && dy != 0) return std::abs(u) <= kNear;
  if (dx == 0 && dy == 0) return std::abs(u) <= kNear || std::abs(v) <= kNear;
  long long d, e;
  // d and e compare the point with two parallels, one on each side of the endless line and about
  // kNear pixels off; equal signs mean it lies between them. For dx = 30, dy = 40, f is -2: u = 3,
  // v = 0 gives 20 and 260, a hit, while u = 4 gives -20 and 300, a miss. The products are 64-bit
  // because large coordinates could overflow an int.
  if (std::abs(dx) <= std::abs(dy)) {
    const int f = MulDiv(2, -MulDiv(dx, dx, dy), dx);
    d = (long long)(v - f) * dx - (long long)(u - 2) * dy;
    e = (long long)(u + 2) * dy - (long long)(v + f) * dx;
  } else {
    const int f = MulDiv(2, -MulDiv(dy, dy, dx), dy);
    d = (long long)(v - 2) * dx - (long long)(u - f) * dy;
    e = (long long)(u + f) * dy - (long long)(v + 2) * dx;
  }
  return d == 0 || e == 0 || (d > 0) == (e > 0);
}

// The target must have no region yet. A horizontal line from x 10 to 20 at y 5 covers columns 9 to
// 21 and rows 4 to 6.
BOOL MakeLineRegion(CDC* pDC, int x1, int y1, int x2, int y2, CRgn* pRgn) {
  if (!pRgn || pRgn->m_hObject) return FALSE;
  // The segment's pixels and one to each side across its main direction, one
  // beyond each end: the sides run parallel to the segment and a polygon
  // leaves its right and bottom edges out, hence the +2.
  POINT c[8];
  if (std::abs(x2 - x1) >= std::abs(y2 - y1)) {
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    const POINT band[8] = {{x1 - 1, y1 - 1}, {x1, y1 - 1}, {x2, y2 - 1}, {x2 + 2, y2 - 1},
                           {x2 + 2, y2 + 2}, {x2, y2 + 2}, {x1, y1 + 2}, {x1 - 1, y1 + 2}};
    std::copy(band, band + 8, c);
  } else {
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    const POINT band[8] = {{x1 - 1, y1 - 1}, {x1 + 2, y1 - 1}, {x1 + 2, y1}, {x2 + 2, y2},
                           {x2 + 2, y2 + 2}, {x2 - 1, y2 + 2}, {x2 - 1, y2}, {x1 - 1, y1}};
    std::copy(band, band + 8, c);
  }
  if (pDC && pDC->m_hDC) {
    pDC->BeginPath();
    pDC->MoveTo(c[0]);
    for (int i = 1; i < 8; i++) pDC->LineTo(c[i]);
    pDC->CloseFigure();
    pDC->EndPath();
    return pRgn->CreateFromPath(pDC);
  }
  return pRgn->CreatePolygonRgn(c, 8, ALTERNATE);
}

void DrawExtendedLine(CDC* pDC, POINT from, POINT to, const RECT& rc) {
  if (!pDC || ::IsRectEmpty(&rc) || (from.x == to.x && from.y == to.y)) return;
  int x1 = 0, y1 = 0, x2 = to.x, y2 = to.y;
  ExtendLineToRect(&x1, &y1, &x2, &y2, to.x - from.x, to.y - from.y, rc.left, rc.top, rc.right, rc.bottom);
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
}

void DrawClippedLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF, BOOL bRubberBand, CRgn* pClip) {
  if (!pDC) return;
  const int saved = pDC->SaveDC();
  if (pClip && pClip->m_hObject) pDC->SelectClipRgn(pClip);
  if (bRubberBand) {
    pDC->SetROP2(R2_NOT);
  } else {
    pDC->SetBkMode(TRANSPARENT);
  }
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
  pDC->RestoreDC(saved);
}

// Gives the squared distance, so callers compare with squares, 9 for 3 pixels. Clamping t keeps
// the nearest point on the segment, and a segment of no length is measured as the point a.
double SegmentDistance2(POINT p, POINT a, POINT b) {
  const double lx = b.x - a.x, ly = b.y - a.y, len = lx * lx + ly * ly;
  double t = len > 0 ? ((p.x - a.x) * lx + (p.y - a.y) * ly) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double x = a.x + t * lx - p.x, y = a.y + t * ly - p.y;
  return x * x + y * y;
}

int FigureAnchorCount(int nToolID) {
  switch (nToolID) {
    case 2: case 3: case 9: case 15: case 16: return 1;
    case 4: return 3;
    default: return 2;
  }
}

COLORREF FigureLineColor(const CToolDrawAttr& fig, const CFigureScene& scene) {
  if (fig.m_range.m_crLine != -1) return COLORREF(fig.m_range.m_crLine);
  const int k = fig.m_nKind;
  return Scheme(scene, k >= 1 && k <= 12 ? 260 + k : k == 17 ? 280 : k == 18 ? 281 : k == 19 ? 282 : 21);
}

COLORREF FigureFillColor(const CToolDrawAttr& fig, const CFigureScene& scene) {
  return fig.m_range.m_crFill != -1 ? COLORREF(fig.m_range.m_crFill) : Scheme(scene, 0);
}

CString FibLevelText(int nLevel) {
  CString s;
  if (nLevel == 0)
    s = "0";
  else if (nLevel < 1000)
    s.Format("0.%03d", nLevel);
  else
    s.Format("%d.%03d", nLevel / 1000, nLevel % 1000);
  return s;
}

// Returns Fibonacci numbers less one: 0, 1, 2, 4, 7, 12. The pair is built from the old m and p
// before either is assigned, which the step depends on.
std::vector<int> TimeZoneOffsets(int nCount) {
  std::vector<int> out;
  // Past 2^30 bars no chart reaches: the list ends there.
  for (long long m = 1, p = 1; int(out.size()) < nCount && m < (1LL << 30); std::tie(m, p) = std::pair(m + p, m))
    out.push_back(int(m - 1));
  return out;
}

void BuildFigureSegments(const CToolDrawAttr& fig, const POINT* pts, const CFigureScene& scene,
                         std::vector<CFigureSegment>* pOut) {
  pOut->clear();
  const CRect& rc = scene.rcArea;
  const POINT p0 = pts[0], p1 = FigureAnchorCount(fig.m_nKind) > 1 ? pts[1] : pts[0];
  CFigureSegment seg;
  switch (fig.m_nKind) {
    case 1:
      if (ExtendThrough(p0, p1, rc, &seg)) pOut->push_back(seg);
      break;
    case 12:
      if (p0.x != p1.x || p0.y != p1.y) pOut->push_back({p0, p1, -1});
      break;
    case 2:
      pOut->push_back({{p0.x, scene.rcTool.top}, {p0.x, scene.rcTool.bottom + 1}, -1});
      break;
    case 3:
      pOut->push_back({{rc.left, p0.y}, {rc.right + 1, p0.y}, -1});
      break;
    case 4:
      ParallelLines(p0, p1, pts[2], rc, pOut);
      break;
    case 5: {
      const double v0 = fig.m_anchors[0].m_dValue, v1 = fig.m_anchors[1].m_dValue;
      if (v0 == v1 || !scene.fnValueToY) break;
      int last = 0x7fffffff;
      for (int level : kFibLevels) {
        int y = 0;
        // Each level lies further from the first anchor's value, so the first one outside the area
        // ends the list. From 100 to 110 the 618 level is 106.18.
        if (!scene.fnValueToY(v0 + level * (v1 - v0) * 0.001, &y) || y < rc.top || y > rc.bottom) break;
        if (y <= rc.top + 1 || y >= rc.bottom - 1) {
          if (level == 0) continue;
          break;
        }
        // Levels that fall on one pixel row give a single line, labelled with the lower level.
        if (y == last) continue;
        pOut->push_back({{rc.left, y}, {rc.right, y}, level});
        last = y;
      }
      break;
    }
    case 6: {
      const CRect q = GannQuadrant(p0, p1, rc);
      const int dx = p1.x - p0.x, dy = p1.y - p0.y;
      // Integer division can make a direction vanish in a narrow or flat box; (0, 0) has no line
      // and is skipped. A box of 80 by 40 starts with (10, 40), (20, 40) and (26, 40).
      const POINT dirs[9] = {{dx / 8, dy}, {dx / 4, dy}, {dx / 3, dy}, {dx / 2, dy}, {dx, dy},
                             {dx, dy / 8}, {dx, dy / 4}, {dx, dy / 3}, {dx, dy / 2}};
      for (const POINT& d : dirs) {
        if (d.x == 0 && d.y == 0) continue;
        int x1 = 0, y1 = 0, x2 = p0.x, y2 = p0.y;
        ExtendLineToRect(&x1, &y1, &x2, &y2, d.x, d.y, q.left, q.top, q.right, q.bottom);
        pOut->push_back({{x1, y1}, {x2, y2}, -1});
      }
      break;
    }
    case 8: {
      static const double lv[3] = {0.382, 0.5, 0.618};
      FanLines(p0, p1, rc, lv, 3, false, pOut);
      break;
    }
    case 10: {
      static const double lv[3] = {0, 0.333, 0.666};
      FanLines(p0, p1, rc, lv, 3, true, pOut);
      break;
    }
    case 9: {
      if (scene.nBarWidth < 1) break;
      // No newest bar given (INT_MAX): the zones run to the edge.
      const int right = scene.nLastBarX >= scene.rcTool.right ? int(scene.rcTool.right) : scene.nLastBarX + 1;
      for (int off : TimeZoneOffsets(40)) {
        // With bars 6 wide from x 100 the lines stand at 100, 106, 112, 124 and 142. The + 1 in
        // right lets a line on the newest bar itself through.
        const int x = p0.x + off * scene.nBarWidth;
        if (x >= right) break;
        pOut->push_back({{x, scene.rcTool.top}, {x, scene.rcTool.bottom}, -1});
      }
      break;
    }
    case 11:
      RegressionLines(p0, p1, scene, pOut, nullptr);
      break;
    default:
      break;
  }
}

BOOL DrawFigureShape(CDC* pDC, const CToolDrawAttr& fig, const POINT* pts, const CFigureScene& scene, BOOL bInvert) {
  if (!pDC || !pts) return FALSE;
  const int k = fig.m_nKind;
  const POINT p0 = pts[0], p1 = FigureAnchorCount(k) > 1 ? pts[1] : pts[0];
  const COLORREF clr = FigureLineColor(fig, scene);
  const int saved = pDC->SaveDC();
  const CRect clip = k == 2 || k == 9 ? scene.rcTool : scene.rcArea;
  pDC->IntersectClipRect(&clip);
  pDC->SetROP2(bInvert ? R2_NOT : R2_COPYPEN);
  pDC->SetBkMode(TRANSPARENT);
  BOOL drawn = TRUE;
  {
    // The inner block ends before RestoreDC, so the pens leave the DC before they are deleted. A
    // rubber band uses a plain pen one pixel wide whatever the figure's style.
    PenScope pen(pDC, bInvert ? ::CreatePen(PS_SOLID, 1, clr) : FigurePen(fig, clr));
    if (k == 15 || k == 16) {
      POINT poly[7];
      ArrowPolygon(poly, p0.x, p0.y, scene.nBarWidth, k == 15);
      const COLORREF ca = Scheme(scene, k == 15 ? 278 : 279);
      PenScope arrowPen(pDC, bInvert ? nullptr : ::CreatePen(PS_SOLID, 1, ca));
      CBrush brush(ca);
      CBrush* pOld = pDC->SelectObject(&brush);
      pDC->Polygon(poly, 7);
      pDC->SelectObject(pOld);
    } else if (k == 17 || k == 18 || k == 19) {
      CRect box(p0, p1);
      box.NormalizeRect();
      if (k == 17 && (p0.x == p1.x || p0.y == p1.y)) {
        drawn = FALSE;
      } else if (k == 18 && p0.x == p1.x && p0.y == p1.y) {
        drawn = FALSE;
      } else if (k == 19 || bInvert) {
        // Without the null brush a rubber band would invert the whole interior as well as the
        // outline. A stored comment gets no frame, only its text.
        CGdiObject* pOld = pDC->SelectStockObject(NULL_BRUSH);
        if (bInvert || k != 19) pDC->Rectangle(p0.x, p0.y, p1.x, p1.y);
        if (k == 19 && !bInvert) {
          const CToolTextStyle& t = fig.m_text;
          CFont* pOldFont = pDC->SelectObject(CommentFont(pDC, t));
          const COLORREF oldText = pDC->SetTextColor(t.m_crText);
          CRect textBox = box & clip;
          DrawCommentText(pDC, textBox, t);
          pDC->SetTextColor(oldText);
          pDC->SelectObject(pOldFont);
        }
        pDC->SelectObject(pOld);
      } else {
        COLORREF line = clr;
        if (line == Scheme(scene, 0)) line = Scheme(scene, k == 17 ? 280 : 281);
        PenScope own(pDC, FigurePen(fig, line));
        CBrush brush(FigureFillColor(fig, scene));
        CBrush* pOld = pDC->SelectObject(&brush);
        if (k == 17)
          pDC->Rectangle(p0.x, p0.y, p1.x, p1.y);
        else
          pDC->Ellipse(p0.x, p0.y, p1.x, p1.y);
        pDC->SelectObject(pOld);
      }
    } else {
      std::vector<CFigureSegment> segs;
      // The regression's bars give its channel and the ends' dotted lines: one walk.
      std::vector<CPoint> closes;
      if (k == 11)
        RegressionLines(p0, p1, scene, &segs, &closes);
      else
        BuildFigureSegments(fig, pts, scene, &segs);
      if ((k == 7 || k == 8) && p0.x != p1.x) DrawDottedSegment(pDC, p0, p1, k == 8 ? Scheme(scene, 268) : clr, bInvert);
      if (k == 5 || k == 6) {
        if (bInvert) {
          pDC->MoveTo(p0);
          pDC->LineTo(p1);
        }
      }
      if (k == 6) {
        CGdiObject* pOld = pDC->SelectStockObject(NULL_BRUSH);
        PenScope dot(pDC, bInvert ? nullptr : ::CreatePen(PS_DOT, 1, clr));
        pDC->Rectangle(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y) + 1);
        pDC->SelectObject(pOld);
      }
      HPEN hDot = k == 5 && !bInvert ? ::CreatePen(PS_DOT, 1, clr) : nullptr;
      DrawSegments(pDC, segs, hDot);
      if (hDot) ::DeleteObject(hDot);
      if (k == 7 && p0.x != p1.x) {
        // The arcs keep to their bands (and the area); a one-pixel arc lies
        // in them anyway, so only a wider pen needs the clip.
        CRgn bands;
        const int inner = pDC->SaveDC();
        if (!bInvert && fig.m_range.m_nPenWidth > 1 && BuildFigureRegion(fig, pts, scene, pDC, &bands))
          pDC->SelectClipRgn(&bands, RGN_AND);
        for (const ArcPart& a : FibArcs(p0, p1)) pDC->Arc(&a.box, a.from, a.to);
        pDC->RestoreDC(inner);
      }
      if (k == 11 && !bInvert && !segs.empty()) {
        if (!closes.empty()) {
          PenScope dot(pDC, ::CreatePen(PS_DOT, 1, clr));
          for (const CPoint& c : {closes.front(), closes.back()}) {
            pDC->MoveTo(c.x, scene.rcArea.top);
            pDC->LineTo(c.x, scene.rcArea.bottom);
          }
        }
      }
      // Labels: the horizontal line's value, the retracement's levels, the time zones' numbers.
      if (!bInvert && scene.pLabelFont) {
        CFont* pOldFont = pDC->SelectObject(scene.pLabelFont);
        const COLORREF oldText = pDC->SetTextColor(clr);
        const int h = pDC->GetTextExtent("0").cy;
        if (k == 3 && scene.fnValueText) {
          CString s;
          if (scene.fnValueText(fig.m_anchors[0].m_dValue, &s) && p0.y - h > scene.rcArea.top) {
            const CSize ext = pDC->GetTextExtent(s);
            const int left = scene.rcArea.right - ext.cx - 1, top = p0.y - h;
            if (scene.fnInvalidateLabel) {
              CRect label(left, top, left + ext.cx, top + ext.cy);
              label.InflateRect(2, 2);
              scene.fnInvalidateLabel(label);
            } else {
              pDC->TextOut(left, top, s);
            }
          }
        } else if (k == 5 && scene.fnValueText) {
          const double v0 = fig.m_anchors[0].m_dValue, v1 = fig.m_anchors[1].m_dValue;
          for (size_t i = 0; i < segs.size(); i++) {
            CString v, s;
            if (!scene.fnValueText(v0 + segs[i].nLevel * (v1 - v0) * 0.001, &v)) continue;
            s.Format("%s ( %s)", (LPCSTR)v, (LPCSTR)FibLevelText(segs[i].nLevel));
            const int y = segs[i].a.y;
            // Room above the line up to the next line (or the area's top).
            const int limit = i + 1 < segs.size() && segs[i + 1].a.y < y ? segs[i + 1].a.y
                              : i > 0 && segs[i - 1].a.y < y                 ? segs[i - 1].a.y
                                                                             : scene.rcArea.top;
            // With 14-pixel text and a line at y 100, a neighbour at 80 leaves room, since 86 >
            // 80, while one at 90 drops the label.
            if (y - h > limit) pDC->TextOut(scene.rcArea.left + 1, y - h, s);
          }
        } else if (k == 9) {
          for (int i = 0, a = 1, b = 1; i < int(segs.size()); i++, std::tie(a, b) = std::pair(a + b, a)) {
            // Numbered 1, 2, 3, 5, 8, ...: the even numbers are written.
            const int number = i == 0 ? 1 : a;
            if (number % 2) continue;
            CString s;
            s.Format("%d", number);
            const CSize ext = pDC->GetTextExtent(s);
            pDC->TextOut(segs[size_t(i)].a.x - ext.cx / 2, scene.rcTool.top, s);
          }
        }
        pDC->SetTextColor(oldText);
        pDC->SelectObject(pOldFont);
      }
      drawn = !segs.empty() || ((k == 7 || k == 8) && p0.x != p1.x);
    }
  }
  pDC->RestoreDC(saved);
  return drawn;
}

BOOL BuildFigureRegion(const CToolDrawAttr& fig, const POINT* pts, const CFigureScene& scene, CDC* pDC, CRgn* pRgn) {
  const int k = fig.m_nKind;
  // The target must not hold a region yet, and a later failure may leave a part of the shape in
  // it, so callers go by the result.
  if (!pts || !pRgn || pRgn->m_hObject || (k != 6 && k != 7 && k != 8 && k != 10 && k != 12)) return FALSE;
  const POINT p0 = pts[0], p1 = pts[1];
  // Anchors in one column have no region, except that kind 12 may stand upright as long as it has
  // a length.
  if (p0.x == p1.x && (k != 12 || p0.y == p1.y)) return FALSE;
  const CRect& rc = scene.rcArea;
  if (k == 12) return AddBand(pDC, p0, p1, nullptr, pRgn);
  if (k == 7) {
    // The segment's band and each arc's band.
    if (!AddBand(pDC, p0, p1, nullptr, pRgn)) return FALSE;
    for (const ArcPart& a : FibArcs(p0, p1))
      if (!AddArcBand(pDC, a, pRgn)) return FALSE;
    return TRUE;
  }
  std::vector<CFigureSegment> segs;
  BuildFigureSegments(fig, pts, scene, &segs);
  if (k == 6) {
    // The box's one-pixel outline, then each line's band cut to the quadrant.
    CRect box(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y) + 1);
    CRgn inner;
    CRect in = box;
    in.DeflateRect(1, 1);
    if (!pRgn->CreateRectRgnIndirect(&box)) return FALSE;
    if (!in.IsRectEmpty() && (!inner.CreateRectRgnIndirect(&in) || pRgn->CombineRgn(pRgn, &inner, RGN_DIFF) == ERROR))
      return FALSE;
    const CRect q = GannQuadrant(p0, p1, rc);
    for (const CFigureSegment& sg : segs)
      if (!AddBand(pDC, sg.a, sg.b, &q, pRgn)) return FALSE;
    return TRUE;
  }
  if (k == 8) {
    if (!AddBand(pDC, p0, p1, nullptr, pRgn)) return FALSE;
    // Anchors on one level draw no fan lines, yet their level to the right edge is hit.
    if (p0.y == p1.y) segs.push_back({{std::min(p0.x, p1.x), p0.y}, {rc.right, p0.y}, -1});
  }
  for (const CFigureSegment& sg : segs)
    if (!AddBand(pDC, sg.a, sg.b, nullptr, pRgn)) return FALSE;
  return pRgn->m_hObject != nullptr;
}

BOOL HitTestFigureShape(const CToolDrawAttr& fig, const POINT* pts, const CFigureScene& scene, POINT pt, CDC* pDC) {
  if (!pts) return FALSE;
  const int k = fig.m_nKind;
  const CRect& area = k == 2 || k == 9 ? scene.rcTool : scene.rcArea;
  if (area.IsRectEmpty() || !Inside(area, pt)) return FALSE;
  const POINT p0 = pts[0], p1 = FigureAnchorCount(k) > 1 ? pts[1] : pts[0];
  if (k == 6 || k == 8 || k == 10 || k == 12) {
    // Regions only near the figure: a click far from every part misses at once.
    std::vector<CFigureSegment> near;
    if (k == 12) near.push_back({p0, p1, -1});
    if (k != 12) BuildFigureSegments(fig, pts, scene, &near);
    // The level line from the first anchor is added because BuildFigureRegion makes that level hit
    // when both anchors share a height.
    if (k == 8) near.push_back({p0, p1, -1}), near.push_back({p0, {scene.rcArea.right, p0.y}, -1});
    if (k == 6) {
      const POINT a{std::min(p0.x, p1.x), std::min(p0.y, p1.y)}, b{std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
      for (const auto& [u, v] : {std::pair(a, POINT{b.x, a.y}), std::pair(POINT{b.x, a.y}, b),
                                 std::pair(b, POINT{a.x, b.y}), std::pair(POINT{a.x, b.y}, a)})
        near.push_back({u, v, -1});
    }
    // The 3 pixels allowed here are wider than the one pixel the bands reach beside a line, so
    // this test does not lose a hit.
    const bool close = std::any_of(near.begin(), near.end(),
                                   [&](const CFigureSegment& sg) { return SegmentDistance2(pt, sg.a, sg.b) <= 9; });
    CRgn rgn;
    return close && BuildFigureRegion(fig, pts, scene, pDC, &rgn) && rgn.PtInRegion(pt);
  }
  switch (k) {
    case 15:
    case 16: {
      POINT poly[7];
      ArrowPolygon(poly, p0.x, p0.y, scene.nBarWidth, k == 15);
      CRgn rgn;
      return rgn.CreatePolygonRgn(poly, 7, ALTERNATE) && rgn.PtInRegion(pt);
    }
    case 17:
    case 19: {
      CRect box(p0, p1);
      box.NormalizeRect();
      return box.PtInRect(pt);
    }
    case 18: {
      CRect box(p0, p1);
      box.NormalizeRect();
      if (box.Width() <= 0 || box.Height() <= 0) return FALSE;
      const double rx = box.Width() / 2.0, ry = box.Height() / 2.0;
      // The point is scaled to a unit circle around the box's centre: in a box of 100 by 50 at the
      // origin, (50, 10) gives u = 0 and v = -0.6, inside.
      const double u = (pt.x - (box.left + rx)) / rx, v = (pt.y - (box.top + ry)) / ry;
      return u * u + v * v <= 1.0;
    }
    case 2:
      return std::abs(p0.x - pt.x) < 3;
    case 3:
      return std::abs(p0.y - pt.y) < 3;
    case 1:
      return IsNearLine(p1.x - p0.x, p1.y - p0.y, p1.x, p1.y, pt.x, pt.y);
    default:
      break;
  }
  if (k == 7) {
    // The bands only near the segment or an arc's circle: a click far from them misses at once.
    bool close = SegmentDistance2(pt, p0, p1) <= 9;
    for (const ArcPart& a : FibArcs(p0, p1)) {
      const CPoint c = a.box.CenterPoint();
      // The whole circle is tested, not just the drawn half; the region then settles which half
      // was hit.
      close = close || std::abs(std::hypot(double(pt.x - c.x), double(pt.y - c.y)) - a.r) <= 3;
    }
    CRgn rgn;
    return close && BuildFigureRegion(fig, pts, scene, pDC, &rgn) && rgn.PtInRegion(pt);
  }
  std::vector<CFigureSegment> segs;
  BuildFigureSegments(fig, pts, scene, &segs);
  for (const CFigureSegment& s : segs) {
    if (k == 5 && std::abs(s.a.y - pt.y) < 3) return TRUE;
    // Both sides are squared: 4.5 accepts points slightly more than 2 pixels away.
    if (k != 5 && SegmentDistance2(pt, s.a, s.b) <= kNear * kNear + 0.5) return TRUE;
  }
  return FALSE;
}
