#include "DrawFunc.h"

#include <algorithm>

void CDrawFunc::DrawTextICON(CDC* pDC, const RECT& rect, LPCSTR lpszCaption, COLORREF clrText, COLORREF clrBox) {
  if (!pDC || !pDC->GetSafeHdc() || ::IsRectEmpty(&rect)) return;
  HBRUSH hBrush = ::CreateSolidBrush(clrBox);
  if (!hBrush) return;
  ::FillRect(pDC->GetSafeHdc(), &rect, hBrush);
  ::DeleteObject(hBrush);
  if (!lpszCaption || !*lpszCaption) return;
  RECT rc = rect;
  int nOldMode = pDC->SetBkMode(TRANSPARENT);
  COLORREF clrOld = pDC->SetTextColor(clrText);
  pDC->DrawText(lpszCaption, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(clrOld);
  if (nOldMode) pDC->SetBkMode(nOldMode);
}

namespace {

void FillPolygon(CDC* pDC, const POINT* pts, int n, COLORREF clr) {
  HBRUSH hBrush = ::CreateSolidBrush(clr);
  HPEN hPen = ::CreatePen(PS_SOLID, 1, clr);
  if (hBrush && hPen) {
    HGDIOBJ oldBrush = ::SelectObject(pDC->GetSafeHdc(), hBrush), oldPen = ::SelectObject(pDC->GetSafeHdc(), hPen);
    ::Polygon(pDC->GetSafeHdc(), pts, n);
    ::SelectObject(pDC->GetSafeHdc(), oldBrush);
    ::SelectObject(pDC->GetSafeHdc(), oldPen);
  }
  if (hBrush) ::DeleteObject(hBrush);
  if (hPen) ::DeleteObject(hPen);
}

void Fill(CDC* pDC, int l, int t, int r, int b, COLORREF clr) {
  if (r > l && b > t) pDC->FillSolidRect(l, t, r - l, b - t, clr);
}

}  // namespace

void CDrawFunc::DrawTriangle(CDC* pDC, const RECT& rect, COLORREF clr, int nDirection) {
  if (!pDC || !pDC->GetSafeHdc() || ::IsRectEmpty(&rect)) return;
  const int l = rect.left, r = rect.right - 1, t = rect.top, b = rect.bottom - 1, mid = (l + r) / 2;
  const POINT up[3] = {{mid, t}, {r, b}, {l, b}}, down[3] = {{l, t}, {r, t}, {mid, b}};
  FillPolygon(pDC, nDirection ? up : down, 3, clr);
}

void CDrawFunc::DrawArrow(CDC* pDC, const RECT& rect, COLORREF clr, BOOL bUp, int nHeight) {
  if (!pDC || !pDC->GetSafeHdc() || ::IsRectEmpty(&rect)) return;
  const int w = rect.right - rect.left, h = std::min<int>(nHeight > 0 ? nHeight : rect.bottom - rect.top,
                                                           rect.bottom - rect.top);
  const int top = rect.top + (rect.bottom - rect.top - h) / 2, head = std::max(2, h / 2);
  const int stem = std::max(1, w / 3), sl = rect.left + (w - stem) / 2;
  RECT tri = rect;
  if (bUp) {
    tri.top = top;
    tri.bottom = top + head;
    Fill(pDC, sl, top + head, sl + stem, top + h, clr);
  } else {
    tri.top = top + h - head;
    tri.bottom = top + h;
    Fill(pDC, sl, top, sl + stem, top + h - head, clr);
  }
  DrawTriangle(pDC, tri, clr, bUp ? 1 : 0);
}

void CDrawFunc::DrawEven(CDC* pDC, const RECT& rect, COLORREF clr, int nHeight) {
  if (!pDC || !pDC->GetSafeHdc() || ::IsRectEmpty(&rect)) return;
  const int h = std::min<int>(nHeight > 0 ? nHeight : rect.bottom - rect.top, rect.bottom - rect.top);
  const int mid = (rect.top + rect.bottom) / 2, gap = std::max(1, h / 6);
  Fill(pDC, rect.left + 1, mid - gap - 1, rect.right - 1, mid - gap, clr);
  Fill(pDC, rect.left + 1, mid + gap, rect.right - 1, mid + gap + 1, clr);
}

void CDrawFunc::DrawChartBorder(CDC* pDC, const RECT& rect, COLORREF clr, int nWidth) {
  if (!pDC || !pDC->GetSafeHdc() || ::IsRectEmpty(&rect)) return;
  const int w = std::max(1, nWidth), l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  Fill(pDC, l, t, r, std::min(b, t + w), clr);
  Fill(pDC, l, std::max(t, b - w), r, b, clr);
  Fill(pDC, l, t, std::min(r, l + w), b, clr);
  Fill(pDC, std::max(l, r - w), t, r, b, clr);
}

void CDrawFunc::DrawArtLine(CDC* pDC, int x1, int y1, int x2, int y2, BYTE nPattern, COLORREF clrFore,
                            COLORREF clrBack) {
  if (!pDC || !pDC->GetSafeHdc()) return;
  const bool vertical = x1 == x2;
  int from = vertical ? y1 : x1, to = vertical ? y2 : x2;
  if (to < from) std::swap(from, to);
  // The back colour in one fill, then the set dots over it.
  if (vertical) Fill(pDC, x1, from, x1 + 1, to + 1, clrBack);
  else Fill(pDC, from, y1, to + 1, y1 + 1, clrBack);
  const int fixed = vertical ? x1 : y1;
  for (int v = from; v <= to; v++)
    if ((nPattern >> (7 - ((v + fixed) & 7))) & 1) pDC->SetPixel(vertical ? x1 : v, vertical ? v : y1, clrFore);
}

int CDrawFunc::MapMinuteX(int nTime, int nStart, int nEnd, int nLeft, int nRight) {
  const long long span = static_cast<long long>(nEnd) - nStart + 5;
  const long long dt = static_cast<long long>(nTime) - nStart;
  const long long x = nLeft + 1 + (span > 0 ? (static_cast<long long>(nRight) - nLeft - 2) * dt / span : 0);
  return static_cast<int>(std::clamp<long long>(x, nLeft, std::max(nLeft, nRight - 1)));
}
