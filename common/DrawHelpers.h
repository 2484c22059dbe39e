#pragma once
// Small stateless helpers that the quote, chart and list windows share: marks,
// fills and texts drawn into a device context, and everyday text handling.
// Each draws with GDI objects it makes and deletes itself and puts back every
// object it selects. User-interface thread only.
#include <afxcoll.h>
#include <afxwin.h>

class CColorScheme;
class CFontRef;
class CStockKey;

// The flat mark: two short horizontal lines.
void DrawHLineMark(CDC* pDC, COLORREF clr, int x, int y, int nWidth, int nHeight);
// A filled up or down arrow in the box; a band taller than the box centres it.
void DrawArrowMark(CDC* pDC, BOOL bUp, COLORREF clr, int x, int y, int nWidth, int nHeight, int nBandHeight);
void DrawTriangleMark(CDC* pDC, const RECT& rect, COLORREF clr, BOOL bUp);
// The same triangle, its box given by its edges.
inline void FillTriangle(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, COLORREF clr, BOOL bUp) {
  DrawTriangleMark(pDC, RECT{nLeft, nTop, nRight, nBottom}, clr, bUp);
}
// A 1-pixel outline of the rectangle in the colour, nothing filled.
void DrawOutlineRect(CDC* pDC, const RECT& rect, COLORREF clr);
// The latest ticks' directions, one mark per letter of strMarks (U up, D
// down, E level; any other leaves a gap), each as wide as "s" in pFont, the
// last 12 letters at most, ending at the rectangle's right edge; marks that
// would start left of it are left out.
void DrawTrendMarks(CDC* pDC, CFont* pFont, const RECT& rect, const CString& strMarks, COLORREF clrLevel,
                    COLORREF clrUp, COLORREF clrDown);
// An 8 x 8 pattern grown from one byte, through a memory DC.
void DrawPatternFill(CDC* pDC, const RECT& rcArea, BYTE nPattern);
// The area or line from (x1, y1) to (x2, y2) in an 8 x 8 pattern of the
// byte's bits (rows shifted by one), set bits in crFore, clear ones in
// crBack; 170 gives alternate pixels: a dotted line.
void DrawPatternFill(CDC* pDC, int x1, int y1, int x2, int y2, BYTE nPattern, COLORREF crFore, COLORREF crBack);
// The x of a time of day (seconds) on an axis from the trading start to its
// end: five seconds past the end still fall inside, limited to [left, right - 1].
int MapTimeToX(int nTime, int nStart, int nEnd, int nLeft, int nRight);
// nDirection 1 up, 0 down; anything else draws nothing.
void DrawTwoToneTriangle(CDC* pDC, int nDirection, int nLeft, int nTop, int nRight, int nBottom);
// A column's sort mark: the two-tone triangle, up (bUp) or down.
inline void DrawSortArrow(CDC* pDC, BOOL bUp, int nLeft, int nTop, int nRight, int nBottom) {
  DrawTwoToneTriangle(pDC, bUp ? 1 : 0, nLeft, nTop, nRight, nBottom);
}
// A column caption's sort mark, nWidth wide at the right end of the caption's
// rectangle less 2 at the top, 3 at the right and 5 (pressed) or 7 at the
// bottom: down for state 1, up for state 2; unpressed, drawn only where it
// fits. Answers how far the caption's text keeps clear of the right end (the
// mark's width and its gap), 0 without a mark.
int DrawCaptionSortMark(CDC* pDC, int nState, const RECT& rcCaption, int nWidth, BOOL bPressed);
// The DrawText format for a text in the rectangle with the font (null: the
// DC's): uFormat, with an end ellipsis when the text is wider than the rectangle.
UINT DrawTextInRect(CDC* pDC, const CString& strText, const RECT& rect, CFont* pFont, UINT uFormat);
// The colour scheme's rule of a quote field: -3 exchanges its up and down
// colours; -1 without a scheme or a rule for the field.
int GetFieldColorRule(int nField, CColorScheme* pScheme);
// The shadow colour of DrawTwoToneTriangle (dark grey until set).
void SetTwoToneShadowColor(COLORREF clr);
COLORREF GetTwoToneShadowColor();
void DrawClippedText(CDC* pDC, const CString& strText, int x, int y, const RECT& rcClip, CFont* pFont,
                     COLORREF clr);
int ScaleToRange(int v, int nLow, int nHigh, int nTop, int nBottom);
// The vertical scroll code of Page Up, Page Down, Up and Down; FALSE for other keys.
BOOL VScrollCodeOfKey(UINT nChar, UINT* pCode);
void GradientFillRect(CDC* pDC, const RECT& rect, COLORREF clrStart, COLORREF clrEnd, ULONG nMode);
void StretchBitmapToDC(CDC* pTargetDC, CDC* pSourceDC, const RECT& rcTarget, const RECT& rcSource);
// Copies the area from the source DC to the same place of the target; not
// direct: in 50 x 50 tiles through a device-independent copy.
void BlitBackBuffer(CDC* pTargetDC, CDC* pSourceDC, int nLeft, int nTop, int nRight, int nBottom, BOOL bDirect);
void DrawShadowText(CDC* pDC, CString strText, const RECT& rect, COLORREF clr, UINT nFormat);
// The paint of a minimised window: its icon centred on the icon background.
void PaintMinimizedIcon(CWnd* pWnd, HICON hIcon);

CString EscapeAmpersands(CString strText);
int ReplaceText(CString* pText, CString strOld, CString strNew);
void BuildHtmlPage(CString strHead, CString strBody, CString* pOut);
CString CopyText(const CString& strText);
// ">>", or empty without a main frame or in full-screen mode 2.
CString GetExpandMark(CWnd* pWnd);
void SplitToUIntArray(const CString& strText, CUIntArray* pArray, LPCSTR lpszSeparator);
BOOL IsLoginInfoFlagSet(int nType);

// Captions of the information lists (kinds 8, 10, 11, 24).
void FormatIndicatorName(CString& strOut, const CString& strName, int nKind);
void FormatIndicatorNameShort(CString& strOut, const CString& strName, int nKind);
void GetDefaultInfoSymbol(CString& strOut, int nKind);
// An entry's caption for the parameter dialogs: empty for an entry the list
// does not hold, so a stale symbol shows as unknown; a kind without a list
// gives the text itself.
CString FormatInfoSymbolText(const CString& strSymbol, int nKind);
// The same for list 8's short caption; the text itself while that list is
// not there.
CString FormatInfoSymbolTextShort(const CString& strSymbol);
// The names the K chart's symbol sub charts show: the captions above, the
// symbol itself when the list does not hold it; the short form is list 8's.
inline void FormatInfoSymbolName(CString& strOut, const CString& strSymbol, int nKind) {
  FormatIndicatorName(strOut, strSymbol, nKind);
}
inline void FormatInfoSymbolNameShort(CString& strOut, const CString& strSymbol) {
  FormatIndicatorNameShort(strOut, strSymbol, 8);
}
void GetDefaultIndexSymbol(CString& strOut);

// The application's text font (the program-wide font set's); null when none.
CFontRef* GetAppFont();
// A symbol's display name, with "(code)" when bWithCode.
void FormatNameWithSymbol(CString& strOut, const CString& strID, const CString& strSecond, BOOL bWithCode);
// Cuts the text from the front to the rectangle's width, behind "...".
// Steps by whole characters, so a double-byte character is never split.
void TruncateTextToWidth(CDC* pDC, CFontRef* pFont, CString* pText, const RECT& rect);
// A symbol's tags: appends the comma-separated items of the key's extended
// attribute 12, field "V1", each once (an item is matched whole, so "A"
// after "AB" is kept). Nothing for a null key.
void BuildTagText(CStockKey* pKey, CStringArray& out);
BOOL IsSymbolTextField(int nField);
// The colour number GetPriceColor turns into a colour (28, 29, 347, 348, 21);
// pAlternative not null selects the alternative rule.
int GetPriceColorIndex(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nPrice, int nField,
                       BOOL bLimitOption, int nSameAsLast, const void* pAlternative);
