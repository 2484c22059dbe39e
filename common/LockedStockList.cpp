#include "LockedStockList.h"

#include <StockList.h>

CLockedStockList::CLockedStockList() = default;
CLockedStockList::~CLockedStockList() = default;

void CLockedStockList::SetStockList(CStockList* pList) {
  std::unique_ptr<CStockList> old;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    old = std::move(m_pList);
    m_pList.reset(pList);
  }
}

int CLockedStockList::GetSymbolID(int nIndex, LPSTR lpszBuf, int nFlags) const {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_pList || !lpszBuf) return 0;
  return m_pList->GetSymbolIDBuf(nIndex, lpszBuf, nFlags);
}

int CLockedStockList::GetCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_pList ? m_pList->GetCount() : 0;
}
