// DrawEdge: up to two 1-pixel rings; the top and left lines stop short of the bottom-right
// corner pixels, which belong to the bottom and right lines, as Windows draws them.
#include <algorithm>

#include "windows.h"

namespace {

void Fill(HDC hdc, int l, int t, int r, int b, int colorIndex) {
  if (r <= l || b <= t) return;
  RECT rc{l, t, r, b};
  FillRect(hdc, &rc, GetSysColorBrush(colorIndex));
}

// Colour indexes of one ring: top-left, bottom-right (-1 = not drawn).
struct Ring {
  int tl = -1, br = -1;
};

Ring OuterRing(UINT edge, UINT flags) {
  Ring r;
  if (flags & BF_MONO) {
    if (edge & BDR_OUTER) r.tl = r.br = COLOR_WINDOWFRAME;
    return r;
  }
  if (flags & BF_FLAT) {
    if (edge & BDR_OUTER) r.tl = r.br = COLOR_BTNSHADOW;
    return r;
  }
  bool soft = flags & BF_SOFT;
  if (edge & BDR_RAISEDOUTER) {
    r.tl = soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT;
    r.br = COLOR_3DDKSHADOW;
  } else if (edge & BDR_SUNKENOUTER) {
    r.tl = soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW;
    r.br = COLOR_BTNHIGHLIGHT;
  }
  return r;
}

Ring InnerRing(UINT edge, UINT flags) {
  Ring r;
  if (flags & BF_MONO) {
    if (edge & BDR_INNER) r.tl = r.br = COLOR_WINDOW;
    return r;
  }
  if (flags & BF_FLAT) {
    if (edge & BDR_INNER) r.tl = r.br = COLOR_BTNFACE;
    return r;
  }
  bool soft = flags & BF_SOFT;
  if (edge & BDR_RAISEDINNER) {
    r.tl = soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT;
    r.br = COLOR_BTNSHADOW;
  } else if (edge & BDR_SUNKENINNER) {
    r.tl = soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW;
    r.br = COLOR_3DLIGHT;
  }
  return r;
}

// Draws one ring on the sides asked and shrinks rc by it.
void DrawRing(HDC hdc, RECT& rc, Ring ring, UINT flags) {
  if (ring.tl < 0) return;
  int right = (flags & BF_RIGHT) ? rc.right - 1 : rc.right;
  int bottom = (flags & BF_BOTTOM) ? rc.bottom - 1 : rc.bottom;
  if (flags & BF_LEFT) Fill(hdc, rc.left, rc.top, rc.left + 1, bottom, ring.tl);
  if (flags & BF_TOP) Fill(hdc, rc.left, rc.top, right, rc.top + 1, ring.tl);
  if (flags & BF_RIGHT) Fill(hdc, rc.right - 1, rc.top, rc.right, rc.bottom, ring.br);
  if (flags & BF_BOTTOM) Fill(hdc, rc.left, rc.bottom - 1, rc.right, rc.bottom, ring.br);
  if (flags & BF_LEFT) ++rc.left;
  if (flags & BF_TOP) ++rc.top;
  if (flags & BF_RIGHT) --rc.right;
  if (flags & BF_BOTTOM) --rc.bottom;
}

// A diagonal: one line from the start corner to the end corner named by the flags.
void DrawDiagonal(HDC hdc, const RECT& rc, Ring outer, UINT flags) {
  int w = rc.right - rc.left, h = rc.bottom - rc.top, n = std::min(w, h);
  if (n <= 0 || outer.tl < 0) return;
  bool endTop = flags & BF_TOP, endRight = flags & BF_RIGHT;
  int color = endTop == endRight ? outer.br : outer.tl;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(color));
  HGDIOBJ old = SelectObject(hdc, pen);
  int x0 = endRight ? rc.left : rc.right - 1, y0 = endTop ? rc.bottom - 1 : rc.top;
  int dx = endRight ? 1 : -1, dy = endTop ? -1 : 1;
  MoveToEx(hdc, x0, y0, nullptr);
  LineTo(hdc, x0 + dx * n, y0 + dy * n);
  SelectObject(hdc, old);
  DeleteObject(pen);
}

}  // namespace

BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  if (!hdc || !qrc) return FALSE;
  RECT rc = *qrc;
  Ring outer = OuterRing(edge, grfFlags), inner = InnerRing(edge, grfFlags);
  if (grfFlags & BF_DIAGONAL) {
    DrawDiagonal(hdc, rc, outer, grfFlags);
    return TRUE;
  }
  DrawRing(hdc, rc, outer, grfFlags);
  DrawRing(hdc, rc, inner, grfFlags);
  if (grfFlags & BF_MIDDLE) Fill(hdc, rc.left, rc.top, rc.right, rc.bottom, (grfFlags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
  if (grfFlags & BF_ADJUST) *qrc = rc;
  return TRUE;
}
