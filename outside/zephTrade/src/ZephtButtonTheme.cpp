/*
 * Draws a button face in one of two looks from the system colours and defines the theme's shared
 * colours. Style 1 gets a vertical gradient, any other style a flat fill, and both finish with 3D
 * edges that turn over when pressed.
 */
#include "ZephtButtonTheme.h"

namespace {

// Moves each channel num/den of the way from a to b in whole numbers: from 192 to 255 at 2/3 gives
// 192 + 126 / 3 = 234. den must not be 0.
COLORREF Mix(COLORREF a, COLORREF b, int num, int den) {
  auto ch = [&](int ca, int cb) { return ca + (cb - ca) * num / den; };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

}  // namespace

BOOL CZephtButtonTheme::DrawZephtButton(CDC* pDC, const CRect& rc, int nStyle, BOOL bPressed, BOOL bEnabled,
                                        BOOL bHot) {
  if (!pDC || !pDC->GetSafeHdc() || rc.IsRectEmpty()) return FALSE;
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
  if (nStyle == 1) {
    // Vertical gradient, lighter on top; pressed turns it over.
    COLORREF top = Mix(face, light, bHot ? 3 : 2, 3), bottom = Mix(face, shadow, 1, 3);
    // Disabled gives both ends the same colour, so the swap for pressed has no effect on the fill.
    if (!bEnabled) top = bottom = face;
    if (bPressed) std::swap(top, bottom);
    const int h = rc.Height();
    for (int y = 0; y < h; ++y) {
      CRect line(rc.left, rc.top + y, rc.right, rc.top + y + 1);
      // Dividing by h - 1 makes the last row exactly the bottom colour; a one-row button would
      // divide by zero, so it just takes top.
      pDC->FillSolidRect(&line, h > 1 ? Mix(top, bottom, y, h - 1) : top);
    }
    CRect frame(rc);
    pDC->Draw3dRect(&frame, bPressed ? dark : light, bPressed ? light : dark);
    // The inner edge needs more than 2 pixels each way, or deflating would leave no area.
    if (!bPressed && frame.Width() > 2 && frame.Height() > 2) {
      frame.DeflateRect(1, 1);
      pDC->Draw3dRect(&frame, light, shadow);
    }
    return TRUE;
  }
  CRect r(rc);
  pDC->FillSolidRect(&r, bHot && bEnabled ? Mix(face, light, 1, 2) : face);
  if (bPressed) {
    pDC->Draw3dRect(&r, shadow, light);
  } else {
    pDC->Draw3dRect(&r, light, dark);
    if (r.Width() > 2 && r.Height() > 2) {
      r.DeflateRect(1, 1);
      pDC->Draw3dRect(&r, face, shadow);
    }
  }
  return TRUE;
}

// --- trade23 ---
COLORREF CZephtButtonTheme::clrBack2 = RGB(222, 230, 240);
// These are plain static variables, so a change to one is seen by all code that reads it.
COLORREF CZephtButtonTheme::clrBackPushed2 = RGB(160, 178, 204);
COLORREF CZephtButtonTheme::clrBackHilite2 = RGB(240, 244, 250);
COLORREF CZephtButtonTheme::clrChecked2 = RGB(255, 214, 120);
// --- end trade23 ---
