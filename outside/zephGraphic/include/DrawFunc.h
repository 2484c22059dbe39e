#pragma once
// The maker's drawing primitives. Pure drawing: every object selected is put back.
#include <afxwin.h>

class CDrawFunc {
 public:
  // A badge: the rectangle filled with clrBox and the caption centred on it
  // in clrText, on one line. Nothing for an empty rectangle.
  static void DrawTextICON(CDC* pDC, const RECT& rect, LPCSTR lpszCaption, COLORREF clrText, COLORREF clrBox);
  // A filled triangle in the rectangle, point up (nDirection 1) or down (0).
  static void DrawTriangle(CDC* pDC, const RECT& rect, COLORREF clr, int nDirection);
  // A tick arrow: a triangle head over a stem, up or down, nHeight tall,
  // centred in the rectangle.
  static void DrawArrow(CDC* pDC, const RECT& rect, COLORREF clr, BOOL bUp, int nHeight);
  // An even mark: two short bars, nHeight tall, centred in the rectangle.
  static void DrawEven(CDC* pDC, const RECT& rect, COLORREF clr, int nHeight);
  // The rectangle's outline, nWidth pixels thick, drawn inside it; a width
  // below 1 draws one pixel.
  static void DrawChartBorder(CDC* pDC, const RECT& rect, COLORREF clr, int nWidth);
  // A one-pixel line from (x1, y1) to (x2, y2), both ends included:
  // horizontal, or vertical when x1 equals x2. Pixel (x, y) takes clrFore
  // where bit 7 - ((x + y) mod 8) of the pattern is set, else clrBack: the
  // dots keep to the device's grid, so a piece of a line drawn again matches
  // the whole line.
  static void DrawArtLine(CDC* pDC, int x1, int y1, int x2, int y2, BYTE nPattern, COLORREF clrFore,
                          COLORREF clrBack);
  // The x of a time of day (seconds) between the trading start and end:
  // left + 1 + (right - left - 2) * (time - start) / (end - start + 5),
  // kept within [left, right - 1].
  static int MapMinuteX(int nTime, int nStart, int nEnd, int nLeft, int nRight);
};
