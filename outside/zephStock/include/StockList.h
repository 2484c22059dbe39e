#pragma once
// A list of symbols: the quote board's rows, or the benchmark and related
// symbols the stock manager hands out (each entry a symbol id and a mark, 1 =
// chosen by default; the receiver owns such a list and deletes it).
#include <afx.h>

#include <vector>

class CStockList {
 public:
  CStockList() = default;
  virtual ~CStockList() = default;
  CStockList(const CStockList&) = delete;
  CStockList& operator=(const CStockList&) = delete;

  static constexpr int kMaxIDLength = 19;

  // Appends an entry; FALSE for an empty id or one longer than 19 characters.
  BOOL Add(LPCSTR lpszID, int nMark = 0);
  void RemoveAll() { m_entries.clear(); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // FALSE (and an empty text) for an index outside the list.
  BOOL GetSymbolID(int nIndex, CString& strID) const;
  // Copies the id of entry nIndex with its terminating zero into lpszBuf (at
  // least 20 bytes); its length, 0 for a bad index. The readers on the paint
  // path take it without a CString.
  int GetSymbolIDBuf(int nIndex, LPSTR lpszBuf, int nFlags = 0) const;
  int GetMark(int nIndex) const;  // 0 outside the list
  // Ends a list the symbol-list service handed out (the holder's last use).
  void Release() { delete this; }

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
