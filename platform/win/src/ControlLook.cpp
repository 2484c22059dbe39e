// The flat control look: every colour from the system colours, 1-pixel lines drawn as
// filled rectangles so they land on exact pixels whatever the DC's pen.
#include "zwin/ControlLook.h"

#include <algorithm>

namespace zwin {
namespace {

// Moves each channel num/den of the way from a to b in integer steps. With face 240, highlight 0
// and 1/4 the channel becomes 240 + (0 - 240) * 1 / 4 = 180.
COLORREF Blend(COLORREF a, COLORREF b, int num, int den) {
  auto mix = [&](int ca, int cb) { return ca + (cb - ca) * num / den; };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}


// r.right and r.bottom are exclusive, so the last row is bottom - 1. The two rows take the corners
// and the columns run between them: for {0,0,10,6} the rows are y 0 and 5, the columns y 1 to 4.
void Frame(HDC hdc, const RECT& r, COLORREF c) {
  FillSolid(hdc, r.left, r.top, r.right, r.top + 1, c);
  FillSolid(hdc, r.left, r.bottom - 1, r.right, r.bottom, c);
  FillSolid(hdc, r.left, r.top + 1, r.left + 1, r.bottom - 1, c);
  FillSolid(hdc, r.right - 1, r.top + 1, r.right, r.bottom - 1, c);
}

// An odd leftover pixel goes to the right or bottom: width 20 with side 13 leaves 3 pixels on the
// left and 4 on the right.
RECT CentredSquare(const RECT& rc, int side) {
  int x = rc.left + (rc.right - rc.left - side) / 2, y = rc.top + (rc.bottom - rc.top - side) / 2;
  return RECT{x, y, x + side, y + side};
}

}  // namespace

// Reads the system colours afresh on each call, so a colour change shows at the next paint. The
// blends come after face, border and selection because they are built from them.
LookColors CurrentLook() {
  LookColors c;
  c.face = GetSysColor(COLOR_BTNFACE);
  c.border = GetSysColor(COLOR_BTNSHADOW);
  c.selection = GetSysColor(COLOR_HIGHLIGHT);
  c.selectionText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  c.hot = Blend(c.face, c.selection, 1, 4);
  c.pressed = Blend(c.face, c.border, 1, 2);
  c.text = GetSysColor(COLOR_BTNTEXT);
  c.disabledText = GetSysColor(COLOR_GRAYTEXT);
  c.focus = c.selection;
  c.window = GetSysColor(COLOR_WINDOW);
  return c;
}

void DrawFlatButtonFace(HDC hdc, const RECT& rc, UINT state) {
  LookColors c = CurrentLook();
  COLORREF face = c.face;
  // Disabled outranks the other states, so a disabled button keeps the plain face even when
  // pressed, checked or hot. Otherwise pressed and checked look alike and both beat hot.
  if (!(state & kLookDisabled)) {
    if (state & (kLookPressed | kLookChecked))
      face = c.pressed;
    else if (state & kLookHot)
      face = c.hot;
  }
  // Inset by one pixel because Frame paints the outer ring afterwards.
  FillSolid(hdc, rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1, face);
  COLORREF border = (state & kLookDisabled) ? c.disabledText : (state & kLookDefault) ? c.focus : c.border;
  Frame(hdc, rc, border);
}

void DrawCheckGlyph(HDC hdc, const RECT& rc, COLORREF color) {
  // A tick: a short down-stroke and a long up-stroke, each column `th` pixels tall, inside rc.
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  int n = std::min(w, h);
  if (n < 3) return;
  int left = rc.left + (w - n) / 2, top = rc.top + (h - n) / 2;
  // The n / 3 cap keeps th at or below d + 1, so the last column of the up-stroke cannot rise
  // above the square.
  int th = std::max(1, std::min(n / 3, (n + 2) / 4));
  // d + 1 columns go down and u go up, n in all. For n = 9: th = 2, d = 2, u = 6, base = top + 7,
  // so the column tops run 5, 6, 7 and then 6 up to 1.
  int d = (n - 1) / 3, u = n - 1 - d;
  int base = top + n - th;  // top of the lowest column
  for (int i = 0; i <= d; ++i) FillSolid(hdc, left + i, base - d + i, left + i + 1, base - d + i + th, color);
  for (int i = 1; i <= u; ++i) FillSolid(hdc, left + d + i, base - i, left + d + i + 1, base - i + th, color);
}

void DrawBulletGlyph(HDC hdc, const RECT& rc, COLORREF color) {
  int n = std::min(rc.right - rc.left, rc.bottom - rc.top) / 2;
  // Half of a short side of 1 to 3 would be under 2 pixels, so the whole side is used instead.
  if (n < 2) n = std::min(rc.right - rc.left, rc.bottom - rc.top);
  if (n <= 0) return;
  RECT d = CentredSquare(rc, n);
  SolidEllipse(hdc, d, color, color);
}

void DrawFlatCheckBox(HDC hdc, const RECT& rc, UINT state) {
  LookColors c = CurrentLook();
  int side = std::min(rc.right - rc.left, rc.bottom - rc.top);
  if (side <= 0) return;
  RECT box = CentredSquare(rc, side);
  bool disabled = state & kLookDisabled;
  // Disabled wins over pressed, and pressed over hot; DrawFlatRadio follows the same order.
  COLORREF field = disabled ? c.face : (state & kLookPressed) ? c.pressed : (state & kLookHot) ? c.hot : c.window;
  FillSolid(hdc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, field);
  Frame(hdc, box, disabled ? c.disabledText : (state & kLookFocused) ? c.focus : c.border);
  COLORREF mark = disabled ? c.disabledText : c.text;
  // Leaves one pixel of field between border and mark. A 13-pixel box gives a 9-pixel tick area,
  // or a 7-pixel square for the indeterminate state, which wins over checked.
  RECT inner{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
  if (state & kLookIndeterminate)
    FillSolid(hdc, inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1, mark);
  else if (state & kLookChecked)
    DrawCheckGlyph(hdc, inner, mark);
}

void DrawFlatRadio(HDC hdc, const RECT& rc, UINT state) {
  LookColors c = CurrentLook();
  int side = std::min(rc.right - rc.left, rc.bottom - rc.top);
  if (side <= 0) return;
  RECT box = CentredSquare(rc, side);
  bool disabled = state & kLookDisabled;
  COLORREF field = disabled ? c.face : (state & kLookPressed) ? c.pressed : (state & kLookHot) ? c.hot : c.window;
  COLORREF ring = disabled ? c.disabledText : (state & kLookFocused) ? c.focus : c.border;
  SolidEllipse(hdc, box, field, ring);
  if (state & kLookChecked) DrawBulletGlyph(hdc, box, disabled ? c.disabledText : c.text);
}

void DrawFlatBorder(HDC hdc, const RECT& rc, bool focused, bool disabled) {
  LookColors c = CurrentLook();
  Frame(hdc, rc, disabled ? c.disabledText : focused ? c.focus : c.border);
}

void DrawFlatArrow(HDC hdc, const RECT& rc, LookArrow direction, bool disabled) {
  LookColors c = CurrentLook();
  COLORREF color = disabled ? c.disabledText : c.text;
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  bool vertical = direction == LookArrow::Up || direction == LookArrow::Down;
  // Half-height of the triangle's base, from the short side.
  int n = std::max(1, (std::min(w, h) - 2) / 4);
  int cx = rc.left + w / 2, cy = rc.top + h / 2;
  // Stacks n + 1 bars from the tip to the base, each two pixels longer than the last. A 16 by 16
  // rect gives n = 3 and bars of 1, 3, 5 and 7 pixels; pointing down, they start at cy + 1 and
  // climb to cy - 2.
  for (int i = 0; i < n + 1; ++i) {
    if (vertical) {
      int y = direction == LookArrow::Down ? cy + n / 2 - i : cy - n / 2 + i;
      FillSolid(hdc, cx - i, y, cx + i + 1, y + 1, color);
    } else {
      int x = direction == LookArrow::Right ? cx + n / 2 - i : cx - n / 2 + i;
      FillSolid(hdc, x, cy - i, x + 1, cy + i + 1, color);
    }
  }
}

// DrawFocusRect works by XOR, so a second call with the same rect removes the frame.
void DrawFlatFocus(HDC hdc, const RECT& rc) { DrawFocusRect(hdc, &rc); }

void FillSolid(HDC hdc, int l, int t, int r, int b, COLORREF c) {
  // Empty or inverted rectangles are dropped here, which lets callers inset small rects without
  // checking them first.
  if (r <= l || b <= t) return;
  RECT rc{l, t, r, b};
  HBRUSH br = CreateSolidBrush(c);
  FillRect(hdc, &rc, br);
  DeleteObject(br);
}

void SolidEllipse(HDC hdc, const RECT& rc, COLORREF fill, COLORREF outline) {
  HBRUSH br = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, outline);
  HGDIOBJ ob = SelectObject(hdc, br), op = SelectObject(hdc, pen);
  Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
  // The old brush and pen go back first, since a GDI object must not be deleted while it is
  // selected into a DC.
  SelectObject(hdc, ob);
  SelectObject(hdc, op);
  DeleteObject(br);
  DeleteObject(pen);
}

}  // namespace zwin
