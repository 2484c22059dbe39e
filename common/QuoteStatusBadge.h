#pragma once
// The badge, status text and status colour of a symbol whose quote is in a
// special state, from its market state code (quote field 5) and side code
// (field 12). The market state code is looked at first; the side code only
// when the market state has no badge of its own. FALSE: no badge (the caller
// may try the other market states). Texts come from the resource library in
// use, colours from the window's colour scheme.
#include <afxwin.h>

class CColorScheme;

// The caption and the text and box colours of the badge. A NULL scheme:
// FALSE and nothing written.
BOOL GetActColorPair(int nMarketState, int nSide, CString& strCaption, COLORREF& clrText, COLORREF& clrBox,
                     CColorScheme* pScheme);
// The status text with its one colour (548). A NULL scheme: FALSE and nothing
// written; without a badge the colour is written all the same.
BOOL GetActCaptionColor(int nMarketState, int nSide, CString& strText, COLORREF& clrText, CColorScheme* pScheme);
// The status text for tooltips and status lines.
BOOL GetActCaption(int nMarketState, int nSide, CString& strText);
