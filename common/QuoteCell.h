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
// The option chain board's entry: identifiers from its stock list, nShowFlag
// for the status marks, no side arrows, narrower width rules.
void DrawQuoteCell(CWnd* pOwner, CDC* pDC, CColorScheme* pScheme, int nField, int nRow, CStockKey* pKey,
                   const CStockList* pSymbols, RECT rcCell, CFontRef* pFont, RECT rcFill, int nUnused11,
                   int nUnused12, int nUnused13, int nUnused14, int nUnused15, CString* pTextOut,
                   CQuoteDataBuf* pBuf, int nArg18, int* pTextWidth, int bSignTriangle, int bStatusMark,
                   int nUseColumnSettings, int bNameGap, int bChangeFrame, int nUnused25, int nShowFlag);

// Shares in percent; both 0 fills the frame with clrFrame unless bNoFill.
void DrawRatioBar(CDC* pDC, RECT rect, COLORREF clrA, double dShareA, COLORREF clrB, double dShareB,
                  COLORREF clrFrame, BOOL bNoFill);
// "U", "D" and "E" of the text as up, down and flat marks; returns an empty text.
CString DrawMarkText(CDC* pDC, CFontRef* pFont, RECT rect, CString strText, COLORREF clrFlat, COLORREF clrUp,
                     COLORREF clrDown);
// The market-status letter or arrow at the right end; returns the rectangle left for the text.
RECT DrawStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, RECT rect, int nMarketState, int nLast,
                    int nRef, COLORREF clrFlat, COLORREF clrUp, COLORREF clrDown, int nExch, int nSubCode,
                    int bShow);
RECT DrawExchangeStatusMark(CStockKey* pKey, bool bOption, int nField, CDC* pDC, CFontRef* pFont, RECT rect,
                            CColorScheme* pScheme, CString* pText, int nValue, int bShow);
RECT DrawSideArrowMark(CDC* pDC, CFontRef* pFont, RECT rect, int nMarketState, COLORREF clrUp, COLORREF clrDown,
                       int nExch, int nSubCode, int nSide);
// Field 161, scaled by the buffer's range of field 79.
void DrawSignedBar(CDC* pDC, CQuoteDataBuf* pBuf, RECT rect, COLORREF clrUp, COLORREF clrDown, int nValue,
                   COLORREF clrBack);
// Field 160, scaled by the buffer's largest value; a largest value of 0 draws an empty bar.
void DrawRangeBar(CDC* pDC, CQuoteDataBuf* pBuf, RECT rect, COLORREF clrUp, int nValue);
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
void DrawNameText(CDC* pDC, CStockKey* pKey, int nField, RECT rect, CString* pText, UINT nFormat, int bNameGap);
// Fills rect with colour 35; only the DC, the scheme and the rectangle are read.
void FillCellBackground(CWnd* pOwner, CDC* pDC, CColorScheme* pScheme, CFontRef* pFont, CStockKey* pKey, RECT rect,
                        int nField, int nFlag1, int nFlag2);
// A symbol's tick ratios (the first four values) as two rows of bars; the texts
// get the shares of field 80.
void DrawTickRatioBars(CDC* pDC, CColorScheme* pScheme, RECT rect, CStockKey* pKey, CFontRef* pFont,
                       CString* pTextA, CString* pTextB, const std::vector<int>& values);
void DrawTwoRowRatioBar(CDC* pDC, CColorScheme* pScheme, RECT rect, CFontRef* pFont, double dUpper1,
                        double dUpper2, double dLower1, double dLower2);
