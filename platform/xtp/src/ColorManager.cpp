/*
 * Derives the toolkit's colours from the current Windows system colours. Indexes up to
 * COLOR_MENUBAR go straight to GetSysColor, and the XPCOLOR ones are picked or blended from a few
 * system colours. Nothing is cached here, so a change of the system colours shows at the next
 * call. The shared colour manager object is handed out separately and takes no part in the lookup.
 */
#include "XTPColorManager.h"
#include "XtpDiag.h"

namespace {

// a weighted toward b by nPercent.
COLORREF Blend(COLORREF a, COLORREF b, int nPercent) {
  // Integer mix per channel, rounded down: 0 toward 255 at 20 percent gives 5100 / 100 = 51. The
  // percentage has to stay within 0 to 100 for the result to fit a colour byte.
  auto mix = [&](int x, int y) { return (x * (100 - nPercent) + y * nPercent) / 100; };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

COLORREF Sys(int n) { return ::GetSysColor(n); }

}  // namespace

COLORREF GetXtremeColor(UINT nIndex) {
  if (nIndex <= COLOR_MENUBAR) return ::GetSysColor((int)nIndex);
  const COLORREF face = Sys(COLOR_BTNFACE), window = Sys(COLOR_WINDOW), hl = Sys(COLOR_HIGHLIGHT);
  switch (nIndex) {
    case XPCOLOR_TOOLBAR_FACE: return Blend(face, window, 20);
    // The highlight states differ by how far they fade to the window colour: 50 percent when
    // pushed, 70 when hot, 80 when checked, so a higher number is paler.
    case XPCOLOR_HIGHLIGHT: return Blend(hl, window, 70);
    case XPCOLOR_HIGHLIGHT_BORDER: return hl;
    case XPCOLOR_HIGHLIGHT_PUSHED: return Blend(hl, window, 50);
    case XPCOLOR_HIGHLIGHT_CHECKED: return Blend(hl, window, 80);
    case XPCOLOR_HIGHLIGHT_CHECKED_BORDER: return hl;
    case XPCOLOR_MENUBAR_FACE: return Blend(face, window, 80);
    case XPCOLOR_TOOLBAR_GRIPPER: return Blend(Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNTEXT), 25);
    case XPCOLOR_SEPARATOR: return Blend(Sys(COLOR_BTNSHADOW), face, 30);
    case XPCOLOR_DISABLED: return Sys(COLOR_GRAYTEXT);
    case XPCOLOR_MENUBAR_TEXT: return Sys(COLOR_MENUTEXT);
    case XPCOLOR_HIGHLIGHT_PUSHED_BORDER: return hl;
    case XPCOLOR_MENUBAR_BORDER: return Blend(Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNTEXT), 40);
    case XPCOLOR_TOOLBAR_TEXT: return Sys(COLOR_BTNTEXT);
    case XPCOLOR_HIGHLIGHT_TEXT: return Sys(COLOR_MENUTEXT);
    case XPCOLOR_PUSHED_TEXT: return Sys(COLOR_HIGHLIGHTTEXT);
    case XPCOLOR_CHECKED_TEXT: return Sys(COLOR_BTNTEXT);
    case XPCOLOR_MENUBAR_EXPANDED: return Blend(face, Sys(COLOR_BTNSHADOW), 20);
    case XPCOLOR_EDITCTRLBORDER: return Sys(COLOR_BTNSHADOW);
    case XPCOLOR_FRAME: return Blend(Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNTEXT), 40);
    case XPCOLOR_SPLITTER_FACE: return face;
    case XPCOLOR_LABEL: return Blend(face, window, 40);
    case XPCOLOR_STATICFRAME: return Sys(COLOR_BTNSHADOW);
    case XPCOLOR_ICONSHADOW: return Blend(Sys(COLOR_BTNSHADOW), face, 50);
    case XPCOLOR_3DFACE: return face;
    default: break;
  }
  // An index without a case is logged and drawn black, so a missing colour shows up and the caller
  // still gets a valid value.
  zxtp::diag::kColor.Unsupported("GetXtremeColor: no colour %u", nIndex);
  return RGB(0, 0, 0);
}

CXTPColorManager* XTPColorManager() {
  // Built on the first call and kept until the program ends; callers share the pointer and must
  // not delete it.
  static CXTPColorManager manager;
  return &manager;
}
