/*
 * Paints one open/high/low/close bar by mapping values linearly to pixel rows, higher values
 * nearer the top: a one-pixel line, then a full-width body over it.
 */
#include "KBar.h"

#include <algorithm>

namespace {
constexpr int kNone = static_cast<int>(0x80000000u);
}

int CKBar::ValueToY(int nValue, int nLow, int nHigh, const RECT& rect) {
  const int h = rect.bottom - rect.top - 1;
  if (nHigh <= nLow || h <= 0) return rect.top;
  const int v = std::clamp(nValue, nLow, nHigh);
  // With rows 0 to 101, range 10 to 20 and value 15, h is 100 and the row is 5 * 100 / 10 = 50.
  // The long long product keeps tall rectangles with wide ranges from overflowing.
  return rect.top + static_cast<int>(static_cast<long long>(nHigh - v) * h / (nHigh - nLow));
}

void CKBar::DrawKBar(CDC* pDC, const RECT& rect, int nOpen, int nHigh, int nLow, int nClose, int nRangeA,
                     int nRangeB, COLORREF clrBar, COLORREF clrBk) {
  if (!pDC || rect.right <= rect.left || rect.bottom <= rect.top) return;
  for (int v : {nOpen, nHigh, nLow, nClose, nRangeA, nRangeB})
    if (v == kNone) return;
  const int lo = std::min(nRangeA, nRangeB), hi = std::max(nRangeA, nRangeB);
  if (hi <= lo) return;
  pDC->FillSolidRect(&rect, clrBk);
  const int mid = (rect.left + rect.right) / 2;
  const int yHigh = ValueToY(nHigh, lo, hi, rect), yLow = ValueToY(nLow, lo, hi, rect);
  pDC->FillSolidRect(mid, yHigh, 1, std::max(1, yLow - yHigh + 1), clrBar);
  const int yOpen = ValueToY(nOpen, lo, hi, rect), yClose = ValueToY(nClose, lo, hi, rect);
  const int top = std::min(yOpen, yClose), bottom = std::max(yOpen, yClose);
  // Equal open and close still give a body one row high.
  pDC->FillSolidRect(rect.left, top, rect.right - rect.left, std::max(1, bottom - top + 1), clrBar);
}
