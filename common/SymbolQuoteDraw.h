#pragma once
// The shared drawing rules of a single symbol's quote lines: the buy and sell
// split of the day's volume, and the colours of the change ratio (79), the
// stock value (158) and the quote line fields (225). User-interface thread
// only; nothing is kept between calls.
#include <afxtempl.h>
#include <afxwin.h>

class CColorScheme;
class CFontRef;
class CStockKey;

// The two percentages of the day's split: *pLeft the share at the bid (sells),
// *pRight at the ask (buys). Field 80 (the ask share) is read when it has a
// number, else the shares come from the volumes (day buy, day sell, ...);
// "0.00%" both without either. A non-empty rectangle also gets the split bar:
// the bid share in colour 29 from the left, the ask share in 28, colour 302
// when neither side traded. Returns the bid share in hundredths of a percent
// (-1 without a split).
int FormatPercent(CDC* pDC, CColorScheme* pScheme, const RECT& rcBar, CStockKey* pKey, CFontRef* pFont,
                  CString* pLeft, CString* pRight, const CArray<int, int>& volumes);
// The text colour of the change ratio (cell 79): 21 without a change, 28 up
// and 29 down by the change (field 78, 479 for a trial quote), swapped where
// the scheme's setting of field 79 exchanges them.
COLORREF DrawSymbolQuoteText(CStockKey* pKey, CColorScheme* pScheme);
// The colour of a quote line cell (158 the stock value, 225 and the others)
// by the field colour rule; selected into the DC as its text colour and
// returned (also in *pColor when given).
COLORREF DrawSymbolQuoteLine(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue,
                             COLORREF* pColor);
