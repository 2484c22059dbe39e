#pragma once
// What the report grid models and windows share: the column sets, the
// column-layout text a view keeps (one section per set: visibility of each
// column and the sort), report prices and limit prices, symbol ids and the
// fill summary's figures.
#include <afx.h>

#include <vector>

class CStockKey;
class CStockkeyPoolMgr;
class COrderHelper;
class CReportFontSet;
class CFont;
class CWnd;
struct CAuthMatchSummary;

// A column set: its section name, its keys in column order, its end name.
struct CReportColumnSet {
  LPCSTR name;
  LPCSTR endName;
  std::vector<LPCSTR> keys;
};
// The set of a section name; null for an unknown one.
const CReportColumnSet* FindReportColumnSet(LPCSTR lpszName);

namespace reportlayout {
// One column of a saved section: its key and visibility.
struct Column {
  CString key;
  BOOL bVisible;
};
// name,key,flag,...,<marker>,<sort>,endName;   (the sort part only with a marker)
CString BuildSection(LPCSTR lpszName, LPCSTR lpszEndName, const std::vector<Column>& columns, LPCSTR lpszSortMarker,
                     LPCSTR lpszSort);
// "1_KEY" ascending, "-1_KEY" descending, "0_" none.
CString SortText(int nDirection, LPCSTR lpszKey);
// The section from the first name to the end name after it and the one
// character after that; FALSE when either is missing.
BOOL FindSection(const CString& strText, LPCSTR lpszName, LPCSTR lpszEndName, int& nStart, int& nLength);
// The saved text with its section of the set replaced by the new one (appended).
CString ReplaceSection(const CString& strSaved, const CString& strNew, LPCSTR lpszName, LPCSTR lpszEndName);
// The sort of a section: the position of its key in keys (-1 none) and the direction (0 none).
void ParseSort(const CString& strSection, LPCSTR lpszSortMarker, const std::vector<LPCSTR>& keys, int& nPosition,
               int& nDirection);
// The visibility a section saved per key (all visible when the key is not in it).
std::vector<BOOL> ParseVisibility(const CString& strSection, const std::vector<LPCSTR>& keys);
}  // namespace reportlayout

// A price with the key's decimals (rounded half away from zero) as the
// symbol prints it; without a key printed with the format.
CString FormatReportPrice(double dValue, const CStockKey* pKey, LPCSTR lpszFormat = "%.2f");
// Whether the price is the symbol's limit-up (or limit-down) price at two decimals.
BOOL IsLimitUpPrice(LPCSTR lpszID, CStockKey* pKey, double dPrice);
BOOL IsLimitDownPrice(LPCSTR lpszID, CStockKey* pKey, double dPrice);
// A broker's symbol code as the program's symbol id ("2330" -> "2330.TW"); unchanged when unknown.
CString ToProgramSymbolId(LPCSTR lpszText);
// The logged-in user's "NetRule" (user information 24): the number between
// the first '>' and the next '<', the whole text without them.
int ReadNetRule();
// The summary's two lines of six figures ("%.0f"); with NetRule 1 the last
// two of each line negated, in the summary too. FALSE without a summary.
BOOL FormatMatchSummary(CAuthMatchSummary* pSummary, CString first[6], CString second[6], int nNetRule);
// A number grouped by thousands ("1,234,567").
CString GroupNumber(const CString& strNumber);
// A text into a zeroed fixed field, cut to leave its NUL.
void CopyReportText(char* pField, size_t nSize, const CString& strText);
// The symbol's type is 6 (FALSE without a key).
BOOL IsSymbolType6(const CStockKey* pKey);
// "國" in font 0 and "8" in font 1 of the set, measured in a client DC of the window.
int GetWideCharWidth(CWnd* pWnd, const CReportFontSet* pFonts);
int GetDigitWidth(CWnd* pWnd, const CReportFontSet* pFonts);
// A text's width in a font (the window's own without one); 0 for an empty text.
int GetTextWidth(CWnd* pWnd, const CString& strText, CFont* pFont);
// The header type an order-routing query code's block is kept under:
// "F022" 1, "F030" 2, "F031" 3, "F040" 4, "Q011" 5, any other 0.
int TdfHeaderType(LPCSTR lpszCode);
// The overall maintenance ratio of the helper's credit positions at their
// last prices (the symbols join the pool): the value of the margin buys and
// the short sales' amounts over the margin amounts and the short sales'
// value; dRatio keeps its value when that base is 0. Returns dRatio, 0
// without positions.
double CalcCreditRatio(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, double& dRatio);
