#pragma once
// The colour of a quote field by how its value stands against the reference
// price (up, down, flat, limit-up, limit-down), the user's per-field column
// settings, the group colour of a symbol's name and small symbol texts.
//
// Colours are numbers of the colour scheme: 21 flat, 25 unknown symbol,
// 28 up, 29 down, 67 negative value, 347 limit-up, 348 limit-down. A column
// setting is a fixed colour or one of the codes below. Names ending in 2 are
// the second build: they read the column settings without repairing them.
// User-interface thread only; nothing is kept between calls.
#include <afxwin.h>

#include <vector>

class CColorScheme;
class CStockAttr;
class CStockKey;

// Column setting codes of the field colour list.
constexpr int kColumnColorByRule = -1;
constexpr int kColumnColorAlt = -2;
constexpr int kColumnColorAltSwapped = -3;  // alternative rule, up/down and the limit colours exchanged

// The colour when there is no scheme or no key to colour by (not a scheme colour).
constexpr COLORREF kQuoteColorNone = RGB(0, 0, 0);

// The field's column setting for the scheme's style: the settings list holds
// three entries per field in the column-set manager's field order. -1 when
// none, 0 without a scheme. A list whose size does not match the manager's
// field count is emptied, saved and announced (command 24), and gives -1.
int GetTitleColumnColor(int nField, CColorScheme* pScheme);
int GetTitleColumnColor2(int nField, CColorScheme* pScheme);

COLORREF GetPriceColor(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nPrice, int nField, BOOL bLimit,
                       BOOL bSameAsLast, BOOL bAlt);
COLORREF GetFieldColor(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue, CString strText,
                       BOOL bLimit);
// The alternative rule (column settings -2 and -3).
COLORREF GetFieldColorAlt(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue,
                          CString strText, BOOL bLimit);
// *pUseColumnSettings 0: by rule; otherwise the field's column setting decides
// (and the flag's value is the limit option).
COLORREF GetFieldColorByMode(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue,
                             int* pUseColumnSettings, CString strText);

// Second build. pOwner must be non-null (nothing is computed otherwise).
COLORREF GetFieldColorByMode2(CWnd* pWnd, const void* pOwner, CColorScheme* pScheme, CStockKey* pKey, int nField,
                              int nValue, int* pUseColumnSettings, CString strText);
COLORREF GetFieldColor2(CWnd* pWnd, const void* pOwner, CColorScheme* pScheme, CStockKey* pKey, int nField,
                        int nValue, CString strText, BOOL bLimit);
COLORREF GetFieldColorAlt2(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue,
                           CString strText, BOOL bLimit);
COLORREF GetPriceColor2(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nPrice, int nField, BOOL bLimit,
                        BOOL bSameAsLast, BOOL bAlt);

// The group colour of a symbol's name; 25 for an unknown symbol, 0 without a scheme.
COLORREF GetSymbolColor(CString strID, CColorScheme* pScheme);
COLORREF GetSymbolNameColor(CString strID, CColorScheme* pScheme);

// The volume unit word of a symbol type (region strings 41059, 41061, 41062,
// 41167, 41170); empty for types without one.
void GetSymbolTypeText(CStockAttr* pAttr, CString* pOut);
void GetSymbolTypeText2(CStockAttr* pAttr, double dVolume, CString* pOut);
// 10,000 for stock types 2-4 and 11, else quote field 128; 1 without a key.
int GetPriceDivisor(CStockKey* pKey);
// Trailing blanks off; with bStripExchange the exchange part too ("2330.TW" -> "2330").
void FormatSymbolDisplayId(CString* pText, bool bStripExchange);
// *pOut = list[nIndex] as FormatSymbolDisplayId shows it; a bad index leaves *pOut.
void GetListTextAt(CString* pOut, const std::vector<CString>& list, int nIndex, bool bStripExchange);
// The fields the quote grids draw left-aligned.
BOOL IsSpecialFieldKind(int nField);
// The text fields the shared cell painter draws left-aligned (1, 2, 81, 99,
// 100, 134, 135, 155-157, 164, 207, 208, 380, 382, 385, 386, 393); the
// boards' own list is IsSpecialFieldKind.
BOOL IsTextQuoteField(int nField);
