#pragma once
// The news headlines of one symbol from the market data: the items of the
// days from a date back, newest first, and their articles. The list holds
// the market data's handle and releases it.
#include <afx.h>

#include <vector>

#include "NewsVelt.h"

class CStockNewsList {
 public:
  // nDays from lpszKey (yyyymmdd) back; not open for an empty symbol or date,
  // a number of days below 1, or a date outside the market data's window.
  CStockNewsList(LPCSTR lpszSymbol, LPCSTR lpszKey, int nDays);
  ~CStockNewsList();
  CStockNewsList(const CStockNewsList&) = delete;
  CStockNewsList& operator=(const CStockNewsList&) = delete;

  BOOL IsOpen() const { return m_hSymbol != nullptr; }
  // Reads the items so far; their number (0 when none or not open).
  int Refresh(LPCSTR lpszAppId);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  // Null outside the list.
  const StockNewsRec* GetAt(int nIndex) const;
  // Copies an item; FALSE outside the list.
  BOOL GetHeadline(int nIndex, StockNewsRec& rec) const;
  // The item of the same provider, date and serial; -1 when absent.
  int IndexOf(const StockNewsRec& rec) const;
  // The same records in the same order.
  bool Equals(const CStockNewsList& other) const;
  // Asks the market data to clear the symbol's stored items and empties the list.
  void Clear();
  // The article of an item; FALSE outside the list or when it cannot be read.
  BOOL GetDetail(int nIndex, CString& strText, LPCSTR lpszAppId) const;

 private:
  void* m_hSymbol = nullptr;
  std::vector<StockNewsRec> m_items;
};
