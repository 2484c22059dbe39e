#include "StockList.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "VeltSim.h"

BOOL CStockList::Add(LPCSTR lpszID, int nMark) {
  const size_t n = lpszID ? std::strlen(lpszID) : 0;
  if (n == 0 || n > static_cast<size_t>(kMaxIDLength)) return FALSE;
  m_entries.push_back({lpszID, nMark});
  return TRUE;
}

int CStockList::GetSymbolIDBuf(int nIndex, LPSTR lpszBuf, int) const {
  if (!lpszBuf || nIndex < 0 || nIndex >= GetCount()) return 0;
  const CString& id = m_entries[static_cast<size_t>(nIndex)].strID;
  std::memcpy(lpszBuf, id.GetString(), static_cast<size_t>(id.GetLength()) + 1);
  return id.GetLength();
}

BOOL CStockList::GetSymbolID(int nIndex, CString& strID) const {
  if (nIndex < 0 || nIndex >= GetCount()) {
    strID.Empty();
    return FALSE;
  }
  strID = m_entries[nIndex].strID;
  return TRUE;
}

int CStockList::GetMark(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_entries[nIndex].nMark : 0;
}

BOOL zephStockNewRelatedList(LPCSTR lpszID, int nRelation, CStockList** ppList) {
  if (!ppList) return FALSE;
  *ppList = nullptr;
  if (nRelation < 1 || nRelation > 7 || !lpszID) return FALSE;
  if (nRelation != 7) {
    static std::mutex m;
    static std::set<int> logged;
    std::lock_guard<std::mutex> g(m);
    if (logged.insert(nRelation).second)
      std::fprintf(stderr, "zephStock: the market data has no symbols of relation %d\n", nRelation);
    return FALSE;
  }
  std::shared_ptr<sim::Market> market = VeltAttachedMarket();
  const sim::Symbol* s = market ? market->GetUniverse().FindSymbol(lpszID) : nullptr;
  if (!s) return FALSE;
  auto* list = new CStockList;
  for (const std::string& id : s->related) list->Add(id.c_str(), 1);
  *ppList = list;
  return TRUE;
}
