#include "Bar.h"

#include <algorithm>

int CBar::BarLength(int nValue, int nFullScale, int nLength) {
  if (nValue <= 0 || nFullScale <= 0 || nLength <= 0) return 0;
  const long long w = static_cast<long long>(nLength) * std::min(nValue, nFullScale) / nFullScale;
  return std::max(1, static_cast<int>(w));
}

void CBar::DrawBar(CDC* pDC, const RECT& rect, int nValue, int nFullScale, COLORREF clrBar, int nMode) {
  if (!pDC || rect.right <= rect.left || rect.bottom <= rect.top) return;
  CRect rc(rect);
  if (nMode & kHorizontal) {
    const int w = BarLength(nValue, nFullScale, rc.Width());
    if (!w) return;
    if (nMode & kFromFarEdge)
      rc.left = rc.right - w;
    else
      rc.right = rc.left + w;
  } else {
    const int h = BarLength(nValue, nFullScale, rc.Height());
    if (!h) return;
    rc.top = rc.bottom - h;
  }
  pDC->FillSolidRect(rc, clrBar);
}
