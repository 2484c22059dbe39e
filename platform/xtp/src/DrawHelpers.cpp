/*
 * Draws two-colour gradients and filled triangles on a caller's device context, keeping no state
 * between calls and doing nothing when the context is null.
 */
#include "XTPDrawHelpers.h"

void AFX_CDECL CXTPDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz) {
  if (!pDC || !lpRect) return;
  CRect rc(lpRect);
  int steps = bHorz ? rc.Width() : rc.Height();
  if (steps <= 0 || rc.IsRectEmpty()) return;
  if (crFrom == crTo) {
    pDC->FillSolidRect(&rc, crFrom);
    return;
  }
  // One line per step: exact colours at both ends, rounded in between.
  auto mix = [](int a, int b, int i, int n) {
    // A single step would make den zero, so it takes the start colour. From 0 to 10 in 4 steps
    // gives 0, 3, 7, 10.
    if (n <= 1) return a;
    int num = (b - a) * i, den = n - 1;
    // Integer division truncates toward zero, so falling channels are negated first to round like
    // rising ones.
    return a + (num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den)));
  };
  for (int i = 0; i < steps; i++) {
    COLORREF clr = RGB(mix(GetRValue(crFrom), GetRValue(crTo), i, steps), mix(GetGValue(crFrom), GetGValue(crTo), i, steps),
                       mix(GetBValue(crFrom), GetBValue(crTo), i, steps));
    if (bHorz)
      pDC->FillSolidRect(rc.left + i, rc.top, 1, rc.Height(), clr);
    else
      pDC->FillSolidRect(rc.left, rc.top + i, rc.Width(), 1, clr);
  }
}

void AFX_CDECL CXTPDrawHelpers::Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr) {
  if (!pDC) return;
  POINT pts[3] = {pt0, pt1, pt2};
  HDC hdc = pDC->GetSafeHdc();
  HPEN pen = ::CreatePen(PS_SOLID, 1, clr);
  HBRUSH brush = ::CreateSolidBrush(clr);
  // The old pen and brush are kept because GDI objects must be deselected before they are deleted.
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
  ::Polygon(hdc, pts, 3);
  ::SelectObject(hdc, oldPen);
  ::SelectObject(hdc, oldBrush);
  ::DeleteObject(pen);
  ::DeleteObject(brush);
}
