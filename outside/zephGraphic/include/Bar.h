#pragma once
// The maker's volume bar: a value's share of a full scale as a filled bar.
#include <afxwin.h>

class CBar {
 public:
  // Mode bits: 2 a horizontal bar (else vertical, from the bottom), 1 grown
  // from the far edge (a horizontal bar from the right). A value shows at
  // least one pixel; nothing without a value or a scale.
  enum { kFromFarEdge = 1, kHorizontal = 2 };
  static void DrawBar(CDC* pDC, const RECT& rect, int nValue, int nFullScale, COLORREF clrBar, int nMode);
  // The bar's length in a cell of nLength pixels.
  static int BarLength(int nValue, int nFullScale, int nLength);
};
