#pragma once
// The toolkit's colours by index. Indices 0-30 are the system colours
// (COLOR_GRAYTEXT 17, COLOR_BTNTEXT 18, ...), read afresh on every call so a
// changed system palette shows at the next paint.
#include <windows.h>

// No colour set (a pane or tab colour that follows the theme).
#define COLORREF_NULL ((COLORREF)-1)

// The colour of nIndex; an index the toolkit does not know gives black and is
// logged once per index.
COLORREF GetXtremeColor(UINT nIndex);
