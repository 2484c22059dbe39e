#pragma once
// The strip beside a headline list that scrolls: a button back to the newest
// headline over a flat scroll bar. The news pane's headline window and the
// news bar both carry it, placed, drawn and printed alike.
#include <afxwin.h>

#include "FlatScrollbar.h"
#include "ZephIconButton.h"
#include "ZephToolTip.h"

namespace news_strip {

constexpr int kWidth = 16;  // the strip, and the button's height
constexpr UINT kResetId = 9073;

// The reset button (bitmap 57, image 9, flat style 2) and its tip (43690).
BOOL CreateResetButton(CZephIconButton& button, CZephToolTip& tips, CWnd* pParent);
// The button at (x, nTop) over the scroll bar down to nTop + nHeight; with
// bShow FALSE both are hidden with no size.
void Place(CZephIconButton& button, CFlatScrollbar& scroll, int x, int nTop, int nHeight, BOOL bShow);
// The shown button and scroll bar into pDC, each at its place in pOwner
// times nScale.
void Print(CDC* pDC, CWnd* pOwner, CZephIconButton& button, CFlatScrollbar& scroll, int nScale);

}  // namespace news_strip
