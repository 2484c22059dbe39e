#pragma once
// The maker's mini K bar: one day's candle (open, high, low, close) in a
// band whose top and bottom are the two range prices.
#include <afxwin.h>

class CKBar {
 public:
  // Fills the band with clrBk, then the high-low shadow and the open-close
  // body in clrBar (a flat body is one pixel high). Nothing when a value is
  // missing (0x80000000) or the range is empty; values are clamped into it.
  static void DrawKBar(CDC* pDC, const RECT& rect, int nOpen, int nHigh, int nLow, int nClose, int nRangeA,
                       int nRangeB, COLORREF clrBar, COLORREF clrBk);
  // The y of a value in the band (top = the higher range price).
  static int ValueToY(int nValue, int nLow, int nHigh, const RECT& rect);
};
