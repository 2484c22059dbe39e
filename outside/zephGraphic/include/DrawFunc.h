#pragma once
// The maker's drawing primitives. Pure drawing: every object selected is put back.
#include <afxwin.h>

class CDrawFunc {
 public:
  // A badge: the rectangle filled with clrBox and the caption centred on it
  // in clrText, on one line. Nothing for an empty rectangle.
  static void DrawTextICON(CDC* pDC, const RECT& rect, LPCSTR lpszCaption, COLORREF clrText, COLORREF clrBox);
};
