/*
 * Swaps reversed edges so that left <= right and top <= bottom.
 */
#include "afxgdi.h"

void CRect::NormalizeRect() {
  if (left > right) {
    LONG t = left;
    left = right;
    right = t;
  }
  if (top > bottom) {
    LONG t = top;
    top = bottom;
    bottom = t;
  }
}
