#pragma once
// What the Hong Kong boxes share of their drawing: a cell's text on one line
// (no prefix, ellipsis at the end), and their flat scroll bar's settings.
#include <afxwin.h>

class CFlatScrollbar;

// No fill: the cell keeps what lies under it.
constexpr COLORREF kHKNoFill = CLR_INVALID;

// nAlign 0 left, 1 centre, 2 right; clrFill kHKNoFill for none.
void DrawHKCellText(CDC* pDC, const CString& strText, const CRect& rc, COLORREF clrText, COLORREF clrFill, int nAlign);
// SIF_DISABLENOSCROLL and the parts given: -1 leaves a bound or the position
// out, a page of 0 or -1 too. Redraws the bar.
void SetHKScrollInfo(CFlatScrollbar& bar, int nMin, int nMax, int nPos, int nPage);
