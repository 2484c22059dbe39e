#pragma once
// Exchange entitlements of the logged-in user and the quote-state checks the
// quote windows make on a symbol. Main thread only.
#include <afx.h>

#include <functional>

class CStockKey;

// ---- where these read what other parts own (set once by the application)
// The logged-in user's value of a key (the application object's user values).
void SetUserInfoValueSource(std::function<CString(LPCSTR lpszKey)> source);
// The system parameter ShowSimQuote.
void SetShowSimQuoteSource(std::function<BOOL()> source);
// The user value of a key through that source; empty while it is unset.
CString ReadUserInfoValue(LPCSTR lpszKey);

// Item 28 of the login answer for the key: the result and nValue are its
// decimal number; 0 for an empty key or a missing item.
int GetLoginInfoNumber(const CString& strKey, int& nValue);
// Rebuilds the set from the user's "EXCHAUTH" list: exchange 12 is held
// only when its login number is not 0, every other exchange only when its
// number is 0 or missing.
void LoadExchangeAuthSet();
BOOL IsExchangeAuthorised(int nExch);
// A trial (simulated) quote of a listed stock that the terminal marks: its
// quote is then read from the alternate trading-period fields.
BOOL IsSimQuoteState(CStockKey* pKey);
// The listed-stock test of the quote cells: exchange 1, symbol type 1 and a
// marked trial quote (fields 5 and the alternate period's 467).
inline BOOL IsListedStock(CStockKey* pKey) { return IsSimQuoteState(pKey); }
// The alternate trading-period field read in place of a field while
// IsSimQuoteState holds (47 -> 467 ... 79 -> 480); other fields come back.
int GetAltPeriodField(int nField);
// The same by a title's field code ('0' price, 'N' change, 'O' its ratio, ...:
// each code's character is its field number).
inline int GetMarkStringID(int nCode) { return GetAltPeriodField(nCode); }
// The kind number (0..35) of the basic attribute block of the symbol id
// (NULL: none); 0 when unknown or out of range.
int GetBaseAttrKind(LPCSTR lpszSymbolID);
