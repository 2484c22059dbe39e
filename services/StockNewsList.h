#pragma once
// The news headlines of one symbol from the market data (the items of a
// number of days from a date key back, newest first, of the providers the
// login's news rights offer) and their articles.
// The list holds the market data's handle and releases it.
#include <afx.h>

#include <vector>

#include "NewsVelt.h"

class CStockNewsEntry {
 public:
  explicit CStockNewsEntry(const StockNewsRec& rec) : m_rec(rec) {}
  virtual ~CStockNewsEntry() = default;
  StockNewsRec m_rec;
};

// Headline records are the same when their texts (symbol, provider, key,
// time, title) and sequence numbers are.
bool IsSameHeadlineRec(const StockNewsRec& a, const StockNewsRec& b);

class CStockNewsList {
 public:
  CStockNewsList() = default;
  virtual ~CStockNewsList();
  CStockNewsList(const CStockNewsList&) = delete;
  CStockNewsList& operator=(const CStockNewsList&) = delete;

  // The symbol's news of nNumber days from lpszKey back, loaded; 0 (released)
  // for an empty symbol or key, a number below 1, or no handle or headlines.
  int Open(LPCSTR lpszID, LPCSTR lpszKey, int nNumber);
  // The headlines again; 1 when all were read (0: the list is empty, the handle stays).
  int LoadHeadlines();
  // Deletes the entries and releases the handle; the texts stay, the number becomes 0.
  void ReleaseSymbol();
  // Asks the market data to clear the symbol's stored items, then releases.
  void Close();
  BOOL IsOpen() const { return m_hSymbol != nullptr; }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  int GetNumber() const { return m_nNumber; }
  // Null outside the list.
  const StockNewsRec* GetAt(int nIndex) const;
  // Copies a headline (126 bytes); FALSE outside the list.
  BOOL GetHeadline(int nIndex, StockNewsRec& rec) const;
  // The first entry equal to the record; -1 when none.
  int FindHeadline(const StockNewsRec* pRec) const;
  // The same headlines in the same order.
  int IsEqual(const CStockNewsList& other) const;
  // A notice (kind 22) of this symbol, key and number reloads the list: 1.
  int ReloadIfSame(const StockNewsNotice* pNotice);
  // Whether the notice names entry nIndex (symbol, key, sequence) of this number.
  int IsSameHeadline(int nIndex, const StockNewsNotice* pNotice) const;
  // The article of an entry; FALSE outside the list, without a handle or when it cannot be read.
  BOOL GetDetail(int nIndex, CString& strText, LPCSTR lpszAppId) const;

 private:
  void DeleteEntries();
  void* m_hSymbol = nullptr;
  CString m_strID;
  CString m_strKey;
  int m_nNumber = 0;
  std::vector<CStockNewsEntry*> m_entries;
};
