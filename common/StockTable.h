#pragma once
// A symbol id -> index table of a list (the quote board's subscription
// window and reference list). An id held under a second index goes to an
// overflow table the table makes on demand, and so on down the chain;
// emptying the table deletes the chain. UI thread only.
#include <afx.h>
#include <afxcoll.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CStockTable {
 public:
  CStockTable() = default;
  ~CStockTable() = default;
  CStockTable(const CStockTable&) = delete;
  CStockTable& operator=(const CStockTable&) = delete;

  // 1 when the pair is held afterwards; 0 for a null or empty id, or when
  // memory ran out (the pair is then not stored).
  int Add(LPCSTR lpszID, int nIndex);
  // The first index of the id (this table only); FALSE when not held.
  BOOL Lookup(LPCSTR lpszID, int& nIndex) const;
  // Appends every index the id is held under, down the chain; FALSE when
  // it is held under none.
  BOOL CollectIndices(LPCSTR lpszID, std::vector<int>& out) const;
  // Empties the table and deletes its chain.
  void ResetChain();
  int GetCount() const { return static_cast<int>(m_map.size()); }
  BOOL IsEmpty() const { return m_map.empty(); }
  const CStockTable* GetOverflow() const { return m_pOverflow.get(); }
  // Every index of this table, in the map's order (the overflow chain not visited).
  void CopyIndexes(CUIntArray& out) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> m_map;
  std::unique_ptr<CStockTable> m_pOverflow;
};

// Empties the array, then appends the index of every association of the table.
void CopyTableIndexes(const CStockTable& table, CUIntArray& out);
