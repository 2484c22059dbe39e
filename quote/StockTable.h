#pragma once
// A symbol id -> index table of a list (the quote board's subscription
// window and reference list). An id held under a second index goes to an
// overflow table the table makes on demand, and so on down the chain;
// emptying the table deletes the chain. UI thread only.
#include <afx.h>
#include <afxcoll.h>

#include <StockList.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CStockTable : public CStockIndexTable {
 public:
  CStockTable() = default;
  ~CStockTable() override = default;
  CStockTable(const CStockTable&) = delete;
  CStockTable& operator=(const CStockTable&) = delete;

  // 1 when the pair is held afterwards; 0 for a null or empty id, or when
  // memory ran out (the pair is then not stored).
  int AddSymbol(LPCSTR lpszID, int nIndex);
  // The first index of the id (this table only); FALSE when not held.
  BOOL Lookup(LPCSTR lpszID, int& nIndex) const;
  BOOL FindIndexes(LPCSTR lpszID, std::vector<int>& out) const override;
  void RemoveAll();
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
