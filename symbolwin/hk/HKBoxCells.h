#pragma once
// What the Hong Kong boxes share of their drawing: a cell's text on one line
// (no prefix, ellipsis at the end), their flat scroll bar's settings, and
// the paint and print of a box inside its module frame.
#include <afxwin.h>

#include <functional>

class CFlatScrollbar;
class CTickNoToolChildWnd;

// No fill: the cell keeps what lies under it.
constexpr COLORREF kHKNoFill = CLR_INVALID;

// nAlign 0 left, 1 centre, 2 right; clrFill kHKNoFill for none.
void DrawHKCellText(CDC* pDC, const CString& strText, const CRect& rc, COLORREF clrText, COLORREF clrFill, int nAlign);
// SIF_DISABLENOSCROLL and the parts given: -1 leaves a bound or the position
// out, a page of 0 or -1 too. Redraws the bar.
void SetHKScrollInfo(CFlatScrollbar& bar, int nMin, int nMax, int nPos, int nPage);

// A box's paint: the clip box in colour 20 through the pane's off-screen DC
// (straight into pDC without one); inside a live pane's record, draw and the
// module frame. Nothing without a colour scheme.
void PaintHKBox(CTickNoToolChildWnd* pBox, CDC* pDC, const std::function<void(CDC*)>& draw);
// The same into another DC (printing): the whole client rectangle, no off-screen DC.
void PrintHKBox(CTickNoToolChildWnd* pBox, CDC* pDC, const std::function<void(CDC*)>& draw);
