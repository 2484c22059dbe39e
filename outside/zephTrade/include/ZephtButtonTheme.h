#pragma once
// The trading windows' button face.
#include <afxwin.h>

class CZephtButtonTheme {
 public:
  // Draws a button face into rc. nStyle 1 = the gradient face of the order
  // windows, 0 = a plain 3-D face. bPressed draws it sunken, bEnabled FALSE
  // greys it, bHot lightens it. FALSE for a null DC or an empty rectangle.
  static BOOL DrawZephtButton(CDC* pDC, const CRect& rc, int nStyle, BOOL bPressed, BOOL bEnabled, BOOL bHot);
  // --- trade23 ---
  // The second button set (the trade view's tabs, the order bar's face): a
  // normal, a pushed, a highlighted and a selected button.
  static COLORREF clrBack2, clrBackPushed2, clrBackHilite2, clrChecked2;
  // --- end trade23 ---
};
