#pragma once
// How a screen picture goes onto a printer page: an integer scale that fits
// it with a margin, centred across below a top margin, and the header and
// footer bands of a printed page.
#include <afxwin.h>

// The scale of a w x h picture on a page of nHorzRes x nVertRes printer
// pixels: (V - 400) / h when the height is the narrower fit (V / h < H / w,
// integer division), else (H - 300) / w; at least 1 (also for an empty picture).
int PrintFitScale(int nHorzRes, int nVertRes, int w, int h);

// Where that picture starts: with orientation 1 or 2 (portrait, landscape)
// 200 down and centred across ((H - w x scale) / 2); with any other, at 0, 0.
CPoint PrintFitOffset(int nHorzRes, int w, int nScale, int nOrientation);

// The part of the paper a printout that pages itself fills: with orientation
// 1 or 2 the page less 150 across and 200 down at each side (below the header
// band and above the footer's); with any other, the whole page.
CRect PrintPageRect(int nHorzRes, int nVertRes, int nOrientation);

// The header and footer of a printed page, drawn with a mapping of one unit
// to two printer pixels (window = screen size, viewport twice it; the old
// mapping is put back): the title left and text right in the band (75, 15) to
// ((H - 150) / 2, 100), the right text whole and the title shortened before
// it, in PrintInk; the local time "y/m/d hh:mm:ss" (24-hour) right in the
// band (75, (V - 100) / 2) to ((H - 150) / 2, V / 2), moved up when the text is
// taller. pFont may be null (the DC's font).
void DrawPrintHeaderFooter(CDC* pDC, const CSize& sizeScreen, LPCSTR lpszTitle, LPCSTR lpszRight, CFont* pFont,
                           COLORREF clrText);
// The bands of a print job's page as the views print them: the main window's
// title, "page n of m" (47021) and the time, in the largest font size.
void DrawPrintPageBands(CDC* pDC, const CSize& sizeScreen, LPCSTR lpszTitle, UINT nPage, UINT nPages,
                        COLORREF clrText);
// A screen text colour's ink on white paper (the bands', a printed table's):
// a light scheme colour (a dark scheme's text) turns black, a dark one stays.
COLORREF PrintInk(COLORREF clrText);
// The footer's text for a time.
CString FormatPrintTime(const SYSTEMTIME& st);
