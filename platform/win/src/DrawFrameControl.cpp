// DrawFrameControl: button, scroll, caption and menu pieces. DFCS_FLAT draws the terminal's
// flat look (zwin/ControlLook.h); otherwise the classic bevels come from DrawEdge.
#include <algorithm>

#include "windows.h"
#include "zwin/ControlLook.h"

using namespace zwin;

namespace {


// Paints the standard control pieces. DrawFrameControl picks a painter by type, and the painter
// reads the low bits of the state as the kind of piece and the higher bits as its condition. A
// face is painted first and shrinks the rectangle to its inside, then the glyph is laid in what is
// left, so the two steps cannot be swapped. Glyphs are built mainly from filled rows and columns
// inside the centred square that Square cuts out of the rectangle. An unknown scroll, caption or
// menu kind fails before anything is drawn, while the button painter accepts every kind.
RECT Square(const RECT& rc) {
  int side = std::min(rc.right - rc.left, rc.bottom - rc.top);
  int x = rc.left + (rc.right - rc.left - side) / 2, y = rc.top + (rc.bottom - rc.top - side) / 2;
  return RECT{x, y, x + side, y + side};
}

// Maps the DFCS state bits to the flat look's flags; several can be set together. The
// indeterminate look has no bit of its own here, so Button adds it for three-state boxes.
UINT LookOf(UINT state) {
  UINT s = kLookNormal;
  if (state & DFCS_INACTIVE) s |= kLookDisabled;
  if (state & DFCS_PUSHED) s |= kLookPressed;
  if (state & DFCS_HOT) s |= kLookHot;
  if (state & DFCS_CHECKED) s |= kLookChecked;
  return s;
}

// A raised (or pushed) button face, classic or flat; rc becomes its inside.
void ButtonFace(HDC hdc, RECT& rc, UINT state) {
  if (state & DFCS_FLAT) {
    DrawFlatButtonFace(hdc, rc, LookOf(state));
    // Steps in one pixel on each side, so that rc ends as the inside here too, as BF_ADJUST makes
    // it in the classic branch.
    InflateRect(&rc, -1, -1);
    return;
  }
  UINT flags = BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_MONO) ? BF_MONO : 0);
  // A checked push button gets the same sunken edge as one held down.
  if (state & (DFCS_PUSHED | DFCS_CHECKED))
    DrawEdge(hdc, &rc, (state & DFCS_MONO) ? BDR_SUNKENOUTER : EDGE_SUNKEN, flags);
  else
    DrawEdge(hdc, &rc, EDGE_RAISED, flags | BF_SOFT);
}

// The first four are the scroll arrows and share one drawing loop in DrawGlyph; the two menu
// arrows have their own shape in DrawMenuArrow.
enum class Glyph { Up, Down, Left, Right, Close, Min, Max, Restore, Help, Check, Bullet, MenuArrow, MenuArrowLeft };

// A menu's sub-menu arrow: a solid triangle as tall as seven ninths of the box
// (4 x 7 pixels in the 9-pixel box a menu gives it), pointing right or left.
void DrawMenuArrow(HDC hdc, const RECT& sq, bool left, COLORREF color) {
  int n = sq.right - sq.left;
  // For a box of 9: 9 * 7 / 9 is 7, so half is 3, which gives 4 columns and a tallest column of 7
  // pixels. The minimum of 1 keeps a visible triangle in tiny boxes.
  int half = std::max(1, (n * 7 / 9 - 1) / 2), cy = sq.top + n / 2;
  int x0 = sq.left + (n - half - 1) / 2;  // the triangle's columns centred in the box
  // i counts from the tip to the base, and column i is 2 * i + 1 pixels tall, so the triangle
  // stays symmetric about cy.
  for (int i = 0; i <= half; ++i) {
    int x = left ? x0 + i : x0 + half - i;
    FillSolid(hdc, x, cy - i, x + 1, cy + i + 1, color);
  }
}

void DrawGlyph(HDC hdc, const RECT& rc, Glyph g, COLORREF color) {
  RECT sq = Square(rc);
  int n = sq.right - sq.left;
  // An empty or inverted rectangle draws nothing.
  if (n <= 0) return;
  int m = std::max(1, n / 4);  // margin
  RECT in{sq.left + m, sq.top + m, sq.right - m, sq.bottom - m};
  int w = in.right - in.left, t = std::max(1, n / 8);  // line thickness
  switch (g) {
    case Glyph::Up:
    case Glyph::Down:
    case Glyph::Left:
    case Glyph::Right: {
      // Solid triangles through the flat-look helper need system text colour; draw here by rows.
      int half = std::max(1, (n - 2) / 4), cx = sq.left + n / 2, cy = sq.top + n / 2;
      // Starts at the tip and widens by one pixel on each side per step. For a square of 16 half
      // is 3, so a down arrow has its tip at cy + 1 and its 7-pixel base at cy - 2.
      for (int i = 0; i <= half; ++i) {
        if (g == Glyph::Up || g == Glyph::Down) {
          int y = g == Glyph::Down ? cy + half / 2 - i : cy - half / 2 + i;
          FillSolid(hdc, cx - i, y, cx + i + 1, y + 1, color);
        } else {
          int x = g == Glyph::Right ? cx + half / 2 - i : cx - half / 2 + i;
          FillSolid(hdc, x, cy - i, x + 1, cy + i + 1, color);
        }
      }
      break;
    }
    case Glyph::Close:
      // Each row paints one run of t + 1 pixels for either diagonal. In the last rows the runs
      // pass the inner box by up to t pixels, which the margin absorbs because n / 8 is never more
      // than n / 4.
      for (int i = 0; i < w; ++i) {
        FillSolid(hdc, in.left + i, in.top + i, in.left + i + t + 1, in.top + i + 1, color);
        FillSolid(hdc, in.right - 1 - i - t, in.top + i, in.right - i, in.top + i + 1, color);
      }
      break;
    case Glyph::Min: FillSolid(hdc, in.left, in.bottom - 2 * t, in.right - w / 3, in.bottom, color); break;
    case Glyph::Max:
      // The top edge is twice as thick as the others, like a window's title bar.
      FillSolid(hdc, in.left, in.top, in.right, in.top + 2 * t, color);
      FillSolid(hdc, in.left, in.bottom - t, in.right, in.bottom, color);
      FillSolid(hdc, in.left, in.top, in.left + t, in.bottom, color);
      FillSolid(hdc, in.right - t, in.top, in.right, in.bottom, color);
      break;
    case Glyph::Restore: {
      // Two overlapping window outlines, each two thirds of the inner width; a width of 8 gives 5.
      // The back one must be drawn first.
      int k = w * 2 / 3;
      RECT back{in.right - k, in.top, in.right, in.top + k}, front{in.left, in.bottom - k, in.left + k, in.bottom};
      for (const RECT& b : {back, front}) {
        FillSolid(hdc, b.left, b.top, b.right, b.top + 2 * t, color);
        FillSolid(hdc, b.left, b.bottom - t, b.right, b.bottom, color);
        FillSolid(hdc, b.left, b.top, b.left + t, b.bottom, color);
        FillSolid(hdc, b.right - t, b.top, b.right, b.bottom, color);
      }
      // Clears the front window's inside, hiding the back window's lines there. The colour is the
      // DC's background colour, so the caller has to set it to the face colour beforehand, as
      // Caption does.
      FillSolid(hdc, front.left + t, front.top + 2 * t, front.right - t, front.bottom - t, GetBkColor(hdc));
      break;
    }
    case Glyph::Help: {
      RECT r = sq;
      // The DC belongs to the caller, so its background mode and text colour are put back
      // afterwards. The question mark uses whatever font is selected.
      int oldMode = SetBkMode(hdc, TRANSPARENT);
      COLORREF oldColor = SetTextColor(hdc, color);
      DrawTextA(hdc, "?", 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      SetTextColor(hdc, oldColor);
      SetBkMode(hdc, oldMode);
      break;
    }
    case Glyph::Check: DrawCheckGlyph(hdc, in, color); break;
    case Glyph::Bullet: DrawBulletGlyph(hdc, sq, color); break;
    case Glyph::MenuArrow: DrawMenuArrow(hdc, sq, false, color); break;
    case Glyph::MenuArrowLeft: DrawMenuArrow(hdc, sq, true, color); break;
  }
}

// A glyph as the state wants it: grey and embossed when inactive (classic), else in `color`.
void StateGlyph(HDC hdc, const RECT& rc, Glyph g, UINT state, COLORREF color) {
  if (!(state & DFCS_INACTIVE)) {
    DrawGlyph(hdc, rc, g, color);
  } else if (state & (DFCS_FLAT | DFCS_MONO)) {
    DrawGlyph(hdc, rc, g, GetSysColor(COLOR_GRAYTEXT));
  } else {
    // The highlight goes down first, one pixel to the lower right, and the shadow glyph then
    // covers all but its rim.
    RECT lit = rc;
    OffsetRect(&lit, 1, 1);
    DrawGlyph(hdc, lit, g, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawGlyph(hdc, rc, g, GetSysColor(COLOR_BTNSHADOW));
  }
}

// Shifts a classic pushed glyph by one pixel. Scroll and Caption hand the shifted rectangle back
// under DFCS_ADJUSTRECT.
void PushedOffset(RECT& rc, UINT state) {
  if ((state & DFCS_PUSHED) && !(state & DFCS_FLAT)) OffsetRect(&rc, 1, 1);
}

BOOL Button(HDC hdc, LPRECT lprc, UINT state) {
  // Push is compared as a whole value and the radio kinds are tested as bits; whatever matches
  // none of them ends up as a check box.
  UINT kind = state & 0x1F;
  if (kind == DFCS_BUTTONPUSH) {
    RECT rc = *lprc;
    ButtonFace(hdc, rc, state);
    // Only the push button reports its inside; the other kinds leave the caller's rectangle alone.
    if (state & DFCS_ADJUSTRECT) *lprc = rc;
    return TRUE;
  }
  RECT box = Square(*lprc);
  if (kind & (DFCS_BUTTONRADIOMASK | DFCS_BUTTONRADIOIMAGE)) {
    // The pair a caller blits for a non-rectangular radio: a black disc on white, or the image.
    if (kind & DFCS_BUTTONRADIOMASK) {
      FillSolid(hdc, box.left, box.top, box.right, box.bottom, RGB(255, 255, 255));
      // The disc gets a square of twice the size around the same centre: a box from 0 to 16
      // becomes -8 to 24.
      DrawBulletGlyph(hdc, RECT{box.left - (box.right - box.left) / 2, box.top - (box.bottom - box.top) / 2,
                                box.right + (box.right - box.left) / 2, box.bottom + (box.bottom - box.top) / 2},
                      RGB(0, 0, 0));
      return TRUE;
    }
    DrawFlatRadio(hdc, box, LookOf(state));
    return TRUE;
  }
  if (kind & DFCS_BUTTONRADIO) {
    // Radio buttons use the flat drawing with or without DFCS_FLAT.
    DrawFlatRadio(hdc, box, LookOf(state));
    return TRUE;
  }
  // Check boxes (two- and three-state).
  UINT look = LookOf(state);
  // Checked on a three-state box means the third state, so the checked look is swapped for
  // indeterminate. Without DFCS_CHECKED it is drawn as an ordinary empty box.
  bool third = (kind & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
  if (third) look = (look & ~kLookChecked) | kLookIndeterminate;
  if (state & DFCS_FLAT) {
    DrawFlatCheckBox(hdc, box, look);
    return TRUE;
  }
  RECT in = box;
  DrawEdge(hdc, &in, (state & DFCS_MONO) ? BDR_SUNKENOUTER : EDGE_SUNKEN,
           BF_RECT | BF_ADJUST | ((state & DFCS_MONO) ? BF_MONO : 0));
  // With DFCS_TRANSPARENT the old pixels stay inside the edge. Otherwise an inactive, pushed or
  // third-state box gets the face colour instead of the window colour.
  if (!(state & DFCS_TRANSPARENT))
    FillSolid(hdc, in.left, in.top, in.right, in.bottom,
         GetSysColor((state & (DFCS_INACTIVE | DFCS_PUSHED)) || third ? COLOR_BTNFACE : COLOR_WINDOW));
  if (state & DFCS_CHECKED)
    DrawGlyph(hdc, in, Glyph::Check,
              GetSysColor((state & DFCS_INACTIVE) || third ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
  return TRUE;
}

BOOL Scroll(HDC hdc, LPRECT lprc, UINT state) {
  UINT kind = state & 0xFF;
  if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
    RECT rc = *lprc;
    if (!(state & DFCS_TRANSPARENT)) FillSolid(hdc, rc.left, rc.top, rc.right, rc.bottom, GetSysColor(COLOR_BTNFACE));
    // Three pairs of diagonal lines towards the bottom-right corner.
    int n = std::min(rc.right - rc.left, rc.bottom - rc.top);
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW), lite = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int k = 0; k < 3; ++k) {
      // For a size of 16 the lines are 14, 10 and 6 pixels long. Each climbs from the bottom edge
      // to the right edge, and a small grip just gets fewer lines.
      int start = n - 2 - 4 * k;  // the distance of the line from the corner
      if (start < 1) break;
      for (int i = 0; i < start; ++i) {
        int x = rc.right - start + i, y = rc.bottom - 1 - i;
        FillSolid(hdc, x, y - 1, x + 1, y, lite);
        FillSolid(hdc, x, y, x + 1, y + 1, dark);
      }
    }
    return TRUE;
  }
  Glyph g;
  switch (kind) {
    case DFCS_SCROLLUP: g = Glyph::Up; break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX: g = Glyph::Down; break;
    case DFCS_SCROLLLEFT: g = Glyph::Left; break;
    case DFCS_SCROLLRIGHT: g = Glyph::Right; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
  RECT rc = *lprc;
  if ((state & DFCS_FLAT) || !(state & DFCS_PUSHED)) {
    ButtonFace(hdc, rc, state);
  } else {
    // A pushed scroll arrow is flat-sunken: one shadow ring, not a full bevel.
    DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_MIDDLE | BF_ADJUST);
  }
  // Done after the face is painted, so that only the glyph moves.
  PushedOffset(rc, state);
  StateGlyph(hdc, rc, g, state, GetSysColor(COLOR_BTNTEXT));
  if (state & DFCS_ADJUSTRECT) *lprc = rc;
  return TRUE;
}

BOOL Caption(HDC hdc, LPRECT lprc, UINT state) {
  Glyph g;
  switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE: g = Glyph::Close; break;
    case DFCS_CAPTIONMIN: g = Glyph::Min; break;
    case DFCS_CAPTIONMAX: g = Glyph::Max; break;
    case DFCS_CAPTIONRESTORE: g = Glyph::Restore; break;
    case DFCS_CAPTIONHELP: g = Glyph::Help; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
  RECT rc = *lprc;
  ButtonFace(hdc, rc, state);
  PushedOffset(rc, state);
  // The restore glyph fills its front window with the DC's background colour, so that has to match
  // the face while the glyph is drawn.
  COLORREF oldBk = SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
  StateGlyph(hdc, rc, g, state, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(hdc, oldBk);
  if (state & DFCS_ADJUSTRECT) *lprc = rc;
  return TRUE;
}

BOOL Menu(HDC hdc, LPRECT lprc, UINT state, bool popup) {
  Glyph g;
  switch (state & 0xFF) {
    case DFCS_MENUARROW: g = Glyph::MenuArrow; break;
    case DFCS_MENUARROWRIGHT: g = Glyph::MenuArrowLeft; break;  // for right-to-left menus
    case DFCS_MENUCHECK: g = Glyph::Check; break;
    case DFCS_MENUBULLET: g = Glyph::Bullet; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
  // Only the low byte of the state counts for menu pieces; an inactive look is up to the caller's
  // colours.
  if (popup) {
    // Drawn in the DC's text colour over what is there.
    DrawGlyph(hdc, *lprc, g, GetTextColor(hdc));
    return TRUE;
  }
  // A monochrome mask: black glyph on white, for the caller to blit.
  FillSolid(hdc, lprc->left, lprc->top, lprc->right, lprc->bottom, RGB(255, 255, 255));
  DrawGlyph(hdc, *lprc, g, RGB(0, 0, 0));
  return TRUE;
}

}  // namespace

BOOL WINAPI DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
  // Checked once here, because the painters read through lprc without testing it.
  if (!hdc || !lprc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  switch (uType) {
    case DFC_BUTTON: return Button(hdc, lprc, uState);
    case DFC_SCROLL: return Scroll(hdc, lprc, uState);
    case DFC_CAPTION: return Caption(hdc, lprc, uState);
    case DFC_MENU: return Menu(hdc, lprc, uState, false);
    case DFC_POPUPMENU: return Menu(hdc, lprc, uState, true);
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}
