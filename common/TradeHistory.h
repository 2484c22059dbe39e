#pragma once
// The most recent trade records of a time-and-sales list's symbols: two
// bounded lists, newest first. List A holds what the rows have not shown yet
// (FillRows takes from it), list B the latest records for refilling rows once
// A runs short. Records are built from quote packets (quotepacket::kSize
// bytes, QuoteRow.h) with the symbol tables. The main thread's.
#include <afx.h>

#include <deque>
#include <vector>

#include "QuoteRow.h"

class CLockedStockList;

// One row of the list; copied by value.
struct CTradeRecord {
  int nSymbolIndex = -1;  // the entry of the watched symbol list
  CString strTime;        // "hh:mm:ss"; empty for no time
  CString strName;        // symbol table 2
  CString strPrice;
  CString strChange;      // "--" for a price without a change, empty without a price
  int nPrice = 0;
  int nChange = kQuoteNoValue;  // kQuoteNoValue: no change
  int nUpper = 0, nLower = 0;   // the quote's limits, with the change only
  int nPriceKind = 0;           // symbol table 110
  int nPriceQualifier = 0;      // symbol table 111
  CString strSymbolId;
};

// What a row of the list takes.
class ITradeRow {
 public:
  virtual ~ITradeRow() = default;
  // FALSE while the row has no window to show it in.
  virtual BOOL HasRowWindow() const = 0;
  virtual void SetTradeRecord(const CTradeRecord& record) = 0;
};

class CTradeHistory {
 public:
  enum { kDefaultMax = 10 };
  enum { kIdsNoTrade = 47246, kIdsNotLoggedIn = 47247 };

  // Builds a record of the quote for the list entry and puts it at the head of
  // both lists (the oldest goes when a list is full); nothing without a list.
  void Add(int nSymbolIndex, const void* pQuote, int nSource);
  // FALSE without the watched list, a record, a quote, the symbol tables or the symbol.
  BOOL FillRecord(CTradeRecord* pRecord, const void* pQuote, int nSource) const;
  // Takes the rows' records from A (topped up from B); TRUE when one was taken.
  BOOL FillRows(const std::vector<ITradeRow*>& rows);
  // The rows' placeholder: the date and time with 47246 while logged in, else 47247.
  BOOL ShowPlaceholderRows(const std::vector<ITradeRow*>& rows);
  // The distinct symbol ids of A, then B, joined by ","; how many.
  int JoinSymbolIds(CString& strOut) const;
  void RemoveSymbol(int nSymbolIndex);
  void ClearA() { m_a.clear(); }
  void ClearB() { m_b.clear(); }
  void SetSymbolList(CLockedStockList* pList) { m_pList = pList; }  // not owned
  // n below 1 is ignored.
  void SetMaxCount(int n);
  int GetMaxCount() const { return m_nMax; }
  const std::deque<CTradeRecord>& GetListA() const { return m_a; }
  const std::deque<CTradeRecord>& GetListB() const { return m_b; }

 private:
  std::deque<CTradeRecord> m_a, m_b;  // newest first
  int m_nMax = kDefaultMax;
  CLockedStockList* m_pList = nullptr;
};
