#pragma once
// The alert match view's queue: one time-and-sales row per alert tick of a
// watched symbol, built from the alert's time, price, volume and side and
// the quote of the symbol the owner noted (reference and limits). Rows are
// built where the alert arrives, under the owner's lock; the owner takes
// them on its own thread. Once the queue holds more than its capacity the
// oldest row goes first.
#include <afx.h>

#include <vector>

#include "QuoteRow.h"

class CLockedStockList;
struct TSTickRecord;

// What a row takes of the symbol's quote besides the alert.
struct CAlertRowQuote {
  int nRef = kQuoteNoValue;
  int nUpper = kQuoteNoValue;
  int nLower = kQuoteNoValue;
};

class CAlertRowQueue {
 public:
  CAlertRowQueue() = default;
  ~CAlertRowQueue() = default;
  CAlertRowQueue(const CAlertRowQueue&) = delete;
  CAlertRowQueue& operator=(const CAlertRowQueue&) = delete;

  void SetStockList(CLockedStockList* pList) {
    m_pList = pList;
    m_rows.SetStockList(pList);
  }
  // Frees every row; n < 0 is ignored.
  void SetMaxCount(int n) { m_rows.SetMaxCount(n); }
  int GetMaxCount() const { return m_rows.GetMaxCount(); }
  // A row of the symbol (an id of the list) for the alert; FALSE (dropped)
  // when the list does not hold the symbol or the row cannot be built.
  BOOL Append(LPCSTR lpszSymbol, const TSTickRecord& alert, const CAlertRowQuote& quote);
  int GetCount() const { return m_rows.GetCount(); }
  CQuoteRow* GetAt(int i) const;
  // The rows, oldest first, for the caller to own; the queue is empty then.
  std::vector<CQuoteRow*> TakeAll();
  // Frees every row and keeps the capacity.
  void Empty() { m_rows.SetMaxCount(m_rows.GetMaxCount()); }

 private:
  CLockedStockList* m_pList = nullptr;
  CQuoteRowQueue m_rows;
};
