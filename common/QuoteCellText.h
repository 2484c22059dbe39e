#pragma once
// The text, value and colour of one quote grid cell (a symbol's row, a quote
// field's column), from the quote board's data buffer when the row is kept
// there (its texts are formatted already), else from the symbol's key.
// User-interface thread only.
#include <afxwin.h>

#include <vector>

class CColorScheme;
class CFontRef;
class CQuoteDataBuf;
class CStockKey;
class CStockList;

// Fills *pText, *pColor (colour 21 to start) and *pValue (the no-value mark
// when missing); the buffer wins over the key when both are given. The DC is
// the owner the colour rules ask for; the cell width, the font and the last
// three values are the cell painter's and are not read. Returns 1.
int GetQuoteCellText(CWnd* pOwner, CDC* pDC, int nCellWidth, CStockKey* pKey, CQuoteDataBuf* pBuf,
                     const std::vector<CString>* pSymbols, CFontRef* pFont, int nRow, int nField, CString* pText,
                     COLORREF* pColor, int* pValue, CColorScheme* pScheme, int nUseColumnSettings, int nUnused1,
                     int nUnused2, int nUnused3);
// The option chain board's entry: identifiers from the board's stock list.
int GetQuoteCellText(CWnd* pOwner, CDC* pDC, int nCellWidth, CStockKey* pKey, CQuoteDataBuf* pBuf,
                     const CStockList* pSymbols, CFontRef* pFont, int nRow, int nField, CString* pText,
                     COLORREF* pColor, int* pValue, CColorScheme* pScheme, int nUseColumnSettings, int nUnused1,
                     int nUnused2, int nUnused3);

// The same for one entry of a symbol list, as the shared cell painter asks:
// the value starts as the no-value mark. Returns TRUE.
int ResolveQuoteCellText(CWnd* pOwner, CStockKey* pKey, CQuoteDataBuf* pBuf, const CStockList* pList, int nIndex,
                         int nField, CString* pText, COLORREF* pColor, int* pValue, CColorScheme* pScheme,
                         int nUseColumnSettings);

// FormatQuoteValue with the key's identifier, types, reference price (field 13)
// and multiplier (field 128); nothing without a key.
void FormatKeyFieldValue(CStockKey* pKey, CString* pText, double dValue, int nField, double* pReadBack = nullptr,
                         BOOL bAdaptiveDecimals = FALSE);

// A stock value (field 158) or open contracts (857) as a volume where the
// symbol type counts them so, else in ten-thousand and hundred-million units.
void FormatStockValueText(CStockKey* pKey, double dValue, CString* pText);
// Whether the stock manager's symbol table knows the key's symbol (names
// table); FALSE for a null key or without the tables.
BOOL IsInSymbolTable(CStockKey* pKey);
