/*
 * Keeps symbol ids with their indexes, one index per id in each table. A different index for an id
 * already held goes down to the overflow table, so Add and CollectIndices follow the chain while
 * Lookup and CopyIndexes stay in one table.
 */
#include "StockTable.h"

#include <new>

int CStockTable::Add(LPCSTR lpszID, int nIndex) {
  if (!lpszID || !*lpszID) return 0;
  try {
    auto it = m_map.find(std::string_view(lpszID));
    if (it == m_map.end()) {
      m_map.emplace(lpszID, nIndex);
      return 1;
    }
    // A pair already held is not stored twice: adding one id with 3, 7 and 7 puts 3 here and 7 in
    // the overflow table, where the last call returns 1.
    if (it->second == nIndex) return 1;
    if (!m_pOverflow) {
      m_pOverflow.reset(new (std::nothrow) CStockTable);
      if (!m_pOverflow) return 0;
    }
    return m_pOverflow->Add(lpszID, nIndex);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

BOOL CStockTable::Lookup(LPCSTR lpszID, int& nIndex) const {
  if (!lpszID) return FALSE;
  auto it = m_map.find(std::string_view(lpszID));
  if (it == m_map.end()) return FALSE;
  nIndex = it->second;
  return TRUE;
}

BOOL CStockTable::CollectIndices(LPCSTR lpszID, std::vector<int>& out) const {
  BOOL found = FALSE;
  for (const CStockTable* t = this; t; t = t->m_pOverflow.get()) {
    int n = 0;
    if (!t->Lookup(lpszID, n)) break;  // a chained table holds only ids of the one above
    out.push_back(n);
    found = TRUE;
  }
  return found;
}

void CStockTable::ResetChain() {
  m_map.clear();
  m_pOverflow.reset();
}

void CStockTable::CopyIndexes(CUIntArray& out) const {
  for (const auto& [id, n] : m_map) out.Add(static_cast<UINT>(n));
}

void CopyTableIndexes(const CStockTable& table, CUIntArray& out) {
  out.RemoveAll();
  table.CopyIndexes(out);
}
