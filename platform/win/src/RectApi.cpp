/*
 * Rectangle arithmetic on half-open rectangles: left and top belong to the rectangle, right and
 * bottom do not. Functions that write a result reject null pointers with ERROR_INVALID_PARAMETER,
 * while the pure tests just answer without setting an error. Results are computed before the
 * destination is written, so it may be one of the sources.
 */
#include <algorithm>

#include "errhandlingapi.h"
#include "winerror.h"
#include "winuser_rect.h"

namespace {
// Inverted rectangles count as empty too, not just those of zero size.
bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }
BOOL Invalid() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
}  // namespace

BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (!lprc) return Invalid();
  *lprc = RECT{xLeft, yTop, xRight, yBottom};
  return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
  if (!lprcDst || !lprcSrc) return Invalid();
  *lprcDst = *lprcSrc;
  return TRUE;
}

BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return Invalid();
  // Negative amounts shrink, without a clamp: (0,0,10,10) by -6 becomes (6,6,4,4), which counts as
  // empty.
  lprc->left -= dx;
  lprc->top -= dy;
  lprc->right += dx;
  lprc->bottom += dy;
  return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return Invalid();
  lprc->left += dx;
  lprc->right += dx;
  lprc->top += dy;
  lprc->bottom += dy;
  return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
  if (!lprcDst || !a || !b) return Invalid();
  // Rectangles that only touch give an empty r: (0,0,5,5) and (5,0,9,5) yield left 5, right 5.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (Empty(*a) || Empty(*b) || Empty(r)) {
    *lprcDst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *lprcDst = r;
  return TRUE;
}

BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
  if (!lprcDst || !a || !b) return Invalid();
  bool ea = Empty(*a), eb = Empty(*b);
  if (ea && eb) {
    *lprcDst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  // An empty rectangle is ignored, or its coordinates would stretch the union.
  if (ea) *lprcDst = *b;
  else if (eb) *lprcDst = *a;
  else
    *lprcDst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
  return TRUE;
}

BOOL WINAPI SubtractRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
  if (!lprcDst || !a || !b) return Invalid();
  RECT r = *a;
  RECT overlap;
  if (IntersectRect(&overlap, a, b)) {
    // The result must be one rectangle, so something is cut only where b spans a's full width or
    // height and reaches an edge. (0,0,10,10) minus (0,0,10,4) leaves (0,4,10,10); a strip across
    // the middle or a corner leaves a unchanged.
    bool fullWidth = overlap.left == a->left && overlap.right == a->right;
    bool fullHeight = overlap.top == a->top && overlap.bottom == a->bottom;
    if (fullWidth && fullHeight) {
      r = RECT{0, 0, 0, 0};
    } else if (fullWidth) {
      if (overlap.top == a->top) r.top = overlap.bottom;
      else if (overlap.bottom == a->bottom) r.bottom = overlap.top;
    } else if (fullHeight) {
      if (overlap.left == a->left) r.left = overlap.right;
      else if (overlap.right == a->right) r.right = overlap.left;
    }
  }
  *lprcDst = r;
  return !Empty(r);
}

BOOL WINAPI PtInRect(const RECT* lprc, POINT pt) {
  return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL WINAPI IsRectEmpty(const RECT* lprc) { return !lprc || Empty(*lprc); }

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
  // Compares coordinates, so two empty rectangles at different places are not equal.
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
