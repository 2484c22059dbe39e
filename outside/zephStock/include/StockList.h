#pragma once
// A list of symbols handed out by the stock manager (benchmarks, related
// symbols): each entry a symbol id and a mark (1 = chosen by default). The
// receiver owns the list and deletes it.
#include <afx.h>

#include <vector>

class CStockList {
 public:
  CStockList() = default;
  virtual ~CStockList() = default;
  CStockList(const CStockList&) = delete;
  CStockList& operator=(const CStockList&) = delete;

  void Add(LPCSTR lpszID, int nMark);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // FALSE (and an empty text) for an index outside the list.
  BOOL GetSymbolID(int nIndex, CString& strID) const;
  int GetMark(int nIndex) const;  // 0 outside the list

 private:
  struct Entry {
    CString strID;
    int nMark = 0;
  };
  std::vector<Entry> m_entries;
};

// The symbols related to a symbol by a relation, from the market data:
// relation 7 is the symbol's list of related symbols (mark 1 each). The
// market model serves no other relation: FALSE (logged) for 1..6, FALSE for
// a relation outside 1..7, an unknown symbol or no market. On success *ppList
// is a new list for the caller to delete.
BOOL zephStockNewRelatedList(LPCSTR lpszID, int nRelation, CStockList** ppList);
