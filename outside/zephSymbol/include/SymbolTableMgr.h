#pragma once
// Symbol tables: values of a symbol by table number, exchange names and
// numbers, the default exchange of a bare code and the authorised exchanges.
//
// A symbol is named by its id ("2330.TW") or by its code with the exchange as
// the key ("2330", "TW"); a bare code with no key takes the default exchange.
// Tables answered here:
//   1    symbol id of a code (key: exchange code)     2    name
//   109  symbol type (as 110)                          110  symbol type (1 index,
//   111  sub type                                           2 stock, 3 warrant,
//   112  exchange code (string) / number (int)              4 future, 5 option, 9 other)
//   128, 186  contract multiplier
//   169  date of the limit prices (the trading date)   170, 171 limit up / down
//   176  trading unit (shares per lot)                 178  average daily volume
//   1005 price decimals                                1006 tick rule number
//   any other (155-157 and 164 alternative names, 172 name mark, ...): the
//   symbol's scenario attribute "T<table>", else not found.
// 169-171 and 178 read the market the quote proxy serves; without one they
// are not found.
// The look-ups answer nonzero when the table has a value for the symbol.
#include <afx.h>

#include <memory>
#include <set>
#include <string>

namespace sim {
class Universe;
struct Symbol;
}

class CSymbolTableMgr {
 public:
  BOOL LookUpSymbolGetString(int nTable, LPCSTR lpszID, LPCSTR lpszKey, CString& strOut) const;
  BOOL LookUpSymbolGetInt(int nTable, LPCSTR lpszID, LPCSTR lpszKey, int& nOut) const;
  BOOL LookUpSymbolGetInt(int nTable, LPCSTR lpszID, LPCSTR lpszKey, int* pOut) const;
  BOOL LookUpSymbolGetValue(int nTable, LPCSTR lpszID, LPCSTR lpszKey, long& lOut) const;
  BOOL LookUpSymbolGetValue(int nTable, LPCSTR lpszID, LPCSTR lpszKey, long* pOut) const;
  // Extended attributes (178 average volume): out is 0x80000000 when there is none.
  BOOL LookUpSymbolGetExAttr(int nTable, LPCSTR lpszID, LPCSTR lpszKey, long& lOut) const;

  // The first symbol of that exact name, in universe order.
  BOOL LookUpNameGetSymbolID(LPCSTR lpszName, CString& strID) const;

  // Symbols come from the scenario, which does not change while running:
  // rebuilding re-reads nothing and only checks the exchange is known.
  BOOL RebuildSymbolTable(LPCSTR lpszCaller, int nExch);

  // Authorised exchanges: the numbers of the given list ("1,2,5"), or with
  // null those of the logged-in user (the proxy's user information item 0).
  BOOL InitAuthorizedExch(LPCSTR lpszExchNumbers = NULL);
  BOOL IsAuthorizedExch(int nExch) const;
  BOOL IsAuthorizedExch(LPCSTR lpszExchCode) const;

  // "2330" -> "2330.TW" (the default exchange of the code); ids with an
  // exchange stay as they are.
  CString HandleDefaultExchangeSymbol(LPCSTR lpszText) const;
  // The first exchange, in default order, that lists the code; empty when none.
  CString GetDefaultExchange(LPCSTR lpszCode) const;
  // "1,2" -> the exchanges' names joined by ","; unknown numbers are left out.
  CString MapExchIDsToExchName(LPCSTR lpszExchNumbers) const;
  // Splits "2330.TW" into ("TW", "2330"); FALSE without an exchange part.
  BOOL GetSymbolAndExchID(LPCSTR lpszText, CString& strExch, CString& strSymbol) const;
  // The code of an exchange number; "TW" when the number is unknown.
  CString FindExchID(int nExch) const;
  int FindExchNumber(LPCSTR lpszExchCode) const;  // 0 when unknown

 private:
  const sim::Symbol* Resolve(const sim::Universe& u, LPCSTR lpszID, LPCSTR lpszKey) const;

  std::set<int> m_authorized;
};
