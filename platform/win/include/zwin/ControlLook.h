#pragma once
// The terminal's one control look: quiet and flat, 1-pixel borders, colours from GetSysColor.
// Custom-drawn controls and DrawFrameControl(DFCS_FLAT) draw through these helpers.
#include "windows.h"

namespace zwin {

struct LookColors {
  COLORREF face;           // COLOR_BTNFACE
  COLORREF border;         // COLOR_BTNSHADOW
  COLORREF hot;            // face blended a quarter towards COLOR_HIGHLIGHT
  COLORREF pressed;        // face blended a half towards COLOR_BTNSHADOW
  COLORREF selection;      // COLOR_HIGHLIGHT
  COLORREF selectionText;  // COLOR_HIGHLIGHTTEXT
  COLORREF text;           // COLOR_BTNTEXT
  COLORREF disabledText;   // COLOR_GRAYTEXT
  COLORREF focus;          // COLOR_HIGHLIGHT
  COLORREF window;         // COLOR_WINDOW (field backgrounds)
};
// Read afresh from the system colours on each call.
LookColors CurrentLook();

// State bits for the helpers.
enum LookState : UINT {
  kLookNormal = 0,
  kLookHot = 0x01,
  kLookPressed = 0x02,
  kLookDisabled = 0x04,
  kLookChecked = 0x08,
  kLookIndeterminate = 0x10,
  kLookFocused = 0x20,
  kLookDefault = 0x40,  // default push button: the border in the focus colour
};

enum class LookArrow { Up, Down, Left, Right };

// A push button: face filled by state, 1-pixel border.
void DrawFlatButtonFace(HDC hdc, const RECT& rc, UINT state);
// A check box square (drawn centred in rc, side = min(w, h)) with its mark for kLookChecked
// or a filled square for kLookIndeterminate.
void DrawFlatCheckBox(HDC hdc, const RECT& rc, UINT state);
// A round radio button (centred in rc) with its dot for kLookChecked.
void DrawFlatRadio(HDC hdc, const RECT& rc, UINT state);
// A field border (edit, list, combo): 1 pixel, in the focus colour when focused.
void DrawFlatBorder(HDC hdc, const RECT& rc, bool focused, bool disabled);
// A solid triangle centred in rc.
void DrawFlatArrow(HDC hdc, const RECT& rc, LookArrow direction, bool disabled);
// The dotted focus rectangle.
void DrawFlatFocus(HDC hdc, const RECT& rc);
// Glyphs shared with DrawFrameControl: a check mark and a round bullet in `color`.
void DrawCheckGlyph(HDC hdc, const RECT& rc, COLORREF color);
// Solid primitives the look is made of; empty rectangles draw nothing.
void FillSolid(HDC hdc, int l, int t, int r, int b, COLORREF c);
void SolidEllipse(HDC hdc, const RECT& rc, COLORREF fill, COLORREF outline);
void DrawBulletGlyph(HDC hdc, const RECT& rc, COLORREF color);

}  // namespace zwin
