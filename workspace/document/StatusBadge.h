#pragma once
// The small coloured badge of a symbol whose quote carries a status code
// (quote fields 872 and 826), its caption and colour, and whether the symbol
// trades odd lots.
#include <afxwin.h>

class CColorScheme;
class CStockAttr;
class CStockKey;
struct tagTOOLINFOA;

// Draws the badge at the left of rect and moves rect's left edge past it;
// nothing (rect unchanged) without a caption or room for the badge. The
// badge's own rectangle into *pBadge (emptied when none is drawn).
void DrawStatusBadge(CDC* pDC, CRect& rect, CStockKey* pKey, CColorScheme* pScheme, CRect* pBadge = nullptr);
// The same badge for the quote's market state and side (fields 5 and 12):
// the action caption and colours, else the alert kind's of field 5.
void DrawQuoteStateBadge(CDC* pDC, CRect& rect, CStockKey* pKey, CColorScheme* pScheme, CRect* pBadge = nullptr);
// The badge caption of the codes; FALSE when they give none.
BOOL GetStatusText(int nCode, int nCode2, CString& strText);
// The caption and the scheme's status colour (548); FALSE without a scheme or caption.
BOOL GetStatusTextAndColor(int nCode, int nCode2, CString& strText, COLORREF& clr, CColorScheme* pScheme);
// TRUE when any of the symbol's four odd-lot trading periods is set.
BOOL HasOddLotTradeTime(const CStockAttr* pAttr);
// The tool tip of a title's quote-state badge (tool 1, its caption cut at 80
// bytes, the text the tip frees): 1, or -1 when the quote tells no state.
INT_PTR QuoteStateBadgeTip(HWND hWnd, const CRect& rcBadge, CStockKey* pKey, tagTOOLINFOA* pTI);

