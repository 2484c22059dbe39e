#pragma once
// The toolkit's colours by index. Indices 0-30 are the system colours
// (COLOR_GRAYTEXT 17, COLOR_BTNTEXT 18, ...), read afresh on every call so a
// changed system palette shows at the next paint.
#include <windows.h>

// No colour set (a pane or tab colour that follows the theme).
#define COLORREF_NULL ((COLORREF)-1)

// The toolkit's own colours after the system ones, made from the system
// colours at each call (the flat look of the bars and menus).
enum XTPColorIndex {
  XPCOLOR_TOOLBAR_FACE = 31,
  XPCOLOR_HIGHLIGHT = 32,
  XPCOLOR_HIGHLIGHT_BORDER = 33,
  XPCOLOR_HIGHLIGHT_PUSHED = 34,
  XPCOLOR_HIGHLIGHT_CHECKED = 35,
  XPCOLOR_HIGHLIGHT_CHECKED_BORDER = 36,
  XPCOLOR_MENUBAR_FACE = 37,
  XPCOLOR_TOOLBAR_GRIPPER = 38,
  XPCOLOR_SEPARATOR = 39,
  XPCOLOR_DISABLED = 40,
  XPCOLOR_MENUBAR_TEXT = 41,
  XPCOLOR_HIGHLIGHT_PUSHED_BORDER = 42,
  XPCOLOR_MENUBAR_BORDER = 43,
  XPCOLOR_TOOLBAR_TEXT = 44,
  XPCOLOR_HIGHLIGHT_TEXT = 45,
  XPCOLOR_PUSHED_TEXT = 46,
  XPCOLOR_CHECKED_TEXT = 47,
  XPCOLOR_MENUBAR_EXPANDED = 48,
  XPCOLOR_EDITCTRLBORDER = 49,
  XPCOLOR_FRAME = 50,
  XPCOLOR_SPLITTER_FACE = 51,
  XPCOLOR_LABEL = 52,
  XPCOLOR_STATICFRAME = 53,
  XPCOLOR_ICONSHADOW = 54,
  XPCOLOR_3DFACE = 55,
  XPCOLOR_LAST = 55,
};

// The colour of nIndex; an index the toolkit does not know gives black and is
// logged once per index.
COLORREF GetXtremeColor(UINT nIndex);

// The toolkit's colour manager: the colours above by index.
class CXTPColorManager {
 public:
  COLORREF GetColor(int nIndex) const { return nIndex < 0 ? RGB(0, 0, 0) : GetXtremeColor(static_cast<UINT>(nIndex)); }
};
// The one colour manager.
CXTPColorManager* XTPColorManager();
