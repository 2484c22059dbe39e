#pragma once
// Painting of one quote grid cell: the text, value and colour come from
// GetQuoteCellText; this adds the frame or fill of a just-changed cell, the
// limit-price backgrounds, the market-status letters and arrows, the sign
// triangles, the ratio, range and signed bars, the mark rows and the text
// fitted to the cell. The helpers below are also called by a few list
// windows directly. User-interface thread only; every pen and brush is made
// and deleted within the call, and the cell font is selected back out.
#include <afxwin.h>

#include <vector>

class CColorScheme;
class CFontRef;
class CQuoteDataBuf;
class CStockKey;
class CStockList;

// rcCell takes the text and marks, rcFill is filled when the cell changed.
// The grids pass !ShowDataUpdateBkClr as bChangeFrame (frame, else fill).
// The cell's text colour, and the opaque background of a limit price, stay
// set in the DC.
void DrawQuoteCell(CWnd* pOwner, CDC* pDC, CColorScheme* pScheme, int nField, int nRow, CStockKey* pKey,
                   const std::vector<CString>* pSymbols, RECT rcCell, CFontRef* pFont, RECT rcFill, int nUnused11,
                   int nUnused12, int nUnused13, int nUnused14, int nUnused15, CString* pTextOut,
                   CQuoteDataBuf* pBuf, int nArg18, int* pTextWidth, int bSignTriangle, int bStatusMark,
                   int nUseColumnSettings, int bNameGap, int bChangeFrame);
// The shared cell painter of the symbol-list grids: entry nIndex of pList
// (its key pKey) in field nField. rcText takes the text and the marks,
// rcCell is filled when the cell just changed (bChangeFrame: a frame round
// the value instead). nTextColour is a scheme colour for the text, -1 the
// field's own. bStarMarks adds the "*" and "#" status letters. The DC keeps
// the text colour (and a limit price's opaque background); its font is put back.
void PaintQuoteCell(CWnd* pOwner, CDC* pDC, CColorScheme* pScheme, int nField, int nIndex, CStockKey* pKey,
                    CStockList* pList, RECT rcText, CFontRef* pFont, RECT rcCell, CString* pText, CQuoteDataBuf* pBuf,
                    BOOL bTriangle, BOOL bStatusMarks, BOOL bPadName, BOOL bChangeFrame, int nTextColour,
                    BOOL bStarMarks);
// The shared painter's status letter or arrow at the right end: nStatus and
// nSecond are the one-character codes, nPrice against nRef gives the arrow,
// nExch and nMarket the exchange-hours tests. Nothing without bValid.
// Returns the rectangle left for the text.
RECT DrawQuoteStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, RECT rect, int nStatus, int nSecond,
                         int nPrice, int nRef, COLORREF clrFlat, COLORREF clrUp, COLORREF clrDown, int nExch,
                         int nMarket, BOOL bValid, BOOL bStarMarks, int nField);
// The marks of the secondary prices 228 and 848 and the limit backgrounds of
// 226-228, 848, 851 and 852; the rectangle left for the text.
RECT DrawAltPriceMarks(CStockKey* pKey, BOOL bStatusMarks, int nField, CDC* pDC, CFontRef* pFont, RECT rect,
                       CColorScheme* pScheme, const CString* pText, int nValue, BOOL bStarMarks);

// Shares in percent; both 0 fills the frame with clrFrame unless bNoFill.
void DrawRatioBar(CDC* pDC, RECT rect, COLORREF clrA, double dShareA, COLORREF clrB, double dShareB,
                  COLORREF clrFrame, BOOL bNoFill);
// "U", "D" and "E" of the text as up, down and flat marks; returns an empty text.
CString DrawDirectionMarks(CDC* pDC, CFontRef* pFont, RECT rect, CString strText, COLORREF clrFlat, COLORREF clrUp,
                     COLORREF clrDown);
// The market-status letter or arrow at the right end; returns the rectangle left for the text.
RECT DrawStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, RECT rect, int nMarketState, int nLast,
                    int nRef, COLORREF clrFlat, COLORREF clrUp, COLORREF clrDown, int nExch, int nSubCode,
                    int bShow);
RECT DrawExchangeStatusMark(CStockKey* pKey, bool bOption, int nField, CDC* pDC, CFontRef* pFont, RECT rect,
                            CColorScheme* pScheme, CString* pText, int nValue, int bShow);
RECT DrawTrendArrowMark(CDC* pDC, CFontRef* pFont, RECT rect, int nMarketState, COLORREF clrUp, COLORREF clrDown,
                       int nExch, int nSubCode, int nSide);
// Field 161, scaled by the buffer's range of field 79.
void DrawSignedValueBar(CDC* pDC, CQuoteDataBuf* pBuf, RECT rect, COLORREF clrUp, COLORREF clrDown, int nValue,
                   COLORREF clrBack);
// Field 160, scaled by the buffer's largest value; a largest value of 0 draws an empty bar.
void DrawScaledValueBar(CDC* pDC, CQuoteDataBuf* pBuf, RECT rect, COLORREF clrUp, int nValue);
// *pAlign = 0 (left) or DT_RIGHT; the text is emptied when the cell cannot show it.
void FitCellText2(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, RECT rect, int nField);
void FitCellText(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, RECT rect, int nField);
// The shared painter's fit: a text field (IsTextQuoteField) left-aligned,
// emptied below the width of "..."; another right-aligned when wider than
// "1...", else right when the text fits and left when not, emptied below
// "1". No DC, font, rectangle or text: the text is emptied.
void ChooseCellTextAlignment(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, RECT rect, int nField);
// The quote board's fit, measured as DrawText draws: a text field
// (IsSpecialFieldKind) is left-aligned and emptied when the rectangle is
// narrower than "1"; another field is right-aligned when it fits, else
// left-aligned and emptied. Nothing changes for an empty rectangle.
void FitTextInRect(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, RECT rect, int nField);
// Draws a name; a two-character stock name gets a full-width blank between
// its characters when bNameGap is set (*pText takes the widened name).
void DrawPaddedName(CDC* pDC, CStockKey* pKey, int nField, RECT rect, CString* pText, UINT nFormat, int bNameGap);
// Fills rect with colour 35; only the DC, the scheme and the rectangle are read.
void FillCellHighlight(CWnd* pOwner, CDC* pDC, CColorScheme* pScheme, CFontRef* pFont, CStockKey* pKey, RECT rect,
                        int nField, int nFlag1, int nFlag2);
// A symbol's tick ratios (the first four values) as two rows of bars; the texts
// get the shares of field 80.
void DrawTickRatioBars(CDC* pDC, CColorScheme* pScheme, RECT rect, CStockKey* pKey, CFontRef* pFont,
                       CString* pTextA, CString* pTextB, const std::vector<int>& values);
void DrawTwoRowRatioBar(CDC* pDC, CColorScheme* pScheme, RECT rect, CFontRef* pFont, double dUpper1,
                        double dUpper2, double dLower1, double dLower2);
