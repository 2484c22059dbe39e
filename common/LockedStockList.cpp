/*
 * Guards one owned list with one mutex: each forwarding call locks, tests for a list and passes
 * the call on, so no call meets a list that is half replaced. The lock is held for the whole inner
 * call. std::mutex is not recursive, so code running under it must use m_pList directly and not
 * this class's own public methods.
 */
#include "LockedStockList.h"

#include "StockList.h"

CLockedStockList::CLockedStockList(CStockList* pList) : m_pList(pList) {}
CLockedStockList::~CLockedStockList() = default;

void CLockedStockList::SetStockList(CStockList* pList) {
  // Declared outside the locked block, so the former list is destroyed after the lock is released
  // and its destructor does not hold up other threads. pList must not be the list already held,
  // since that one is deleted here.
  std::unique_ptr<CStockList> old;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    old = std::move(m_pList);
    m_pList.reset(pList);
  }
}

int CLockedStockList::MatchNotify(int nKind, const void* pRecord, std::vector<int>* pIndices, CStockTable* pTable) {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_pList ? m_pList->MatchNotify(nKind, pRecord, pIndices, pTable) : 0;
}

int CLockedStockList::Setup(IStockMgr* pOwner, CZephSymbolListMgr* pMgr, CListID* pID, int* pRetry, int nStrict) {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_pList ? m_pList->Setup(pOwner, pMgr, pID, pRetry, nStrict) : 0;
}

int CLockedStockList::IsUpToDate() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_pList ? m_pList->IsUpToDate() : 0;
}

BOOL CLockedStockList::GetListSymbolIDs(CString& strOut) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_pList) {
    strOut.Empty();
    return FALSE;
  }
  return m_pList->GetListSymbolIDs(strOut);
}

int CLockedStockList::GetSymbolID(int nIndex, LPSTR lpszBuf, int bStrip) const {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_pList || !lpszBuf) return 0;
  return m_pList->GetSymbolIDBuf(nIndex, lpszBuf, bStrip);
}

BOOL CLockedStockList::GetSymbolIDText(int nIndex, CString& strID, int bStrip) const {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_pList) {
    strID.Empty();
    return FALSE;
  }
  return m_pList->GetSymbolID(nIndex, strID, bStrip);
}

int CLockedStockList::GetCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_pList ? m_pList->GetCount() : 0;
}

void CLockedStockList::BuildTable() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_pList) m_pList->BuildTable();
}

CListID CLockedStockList::GetRequestedListID() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_pList ? m_pList->GetSymbolListID() : CListID();
}

BOOL CLockedStockList::LookupSymbol(const CString& strID, int& nIndex) const {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_pList) {
    nIndex = -1;
    return FALSE;
  }
  return m_pList->LookupSymbol(strID, nIndex);
}

// The count is read from m_pList on each pass, since calling this class's GetCount here would lock
// the mutex a second time. An entry whose second code is refused adds nothing, and the others keep
// their own index.
void CLockedStockList::BuildSecondCodeTable() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_pList) return;
  char code[24];
  for (int i = 0; i < m_pList->GetCount(); i++)
    if (m_pList->GetSecondCodeBuf(i, code)) m_pList->GetTable().Add(code, i);
}

CString CLockedStockList::JoinIDs(CStringArray* pIDs) const {
  std::lock_guard<std::mutex> guard(m_lock);
  CString joined;
  if (!m_pList) return joined;
  for (int i = 0; i < m_pList->GetCount(); i++) {
    CString id;
    m_pList->GetSymbolID(i, id, 0);
    joined.AppendFormat("%s%s%c", "", static_cast<LPCSTR>(id), ',');
    if (pIDs) pIDs->Add(id);
  }
  // Every id was given a comma, so the last one has to go. TrimRight takes all trailing commas:
  // ids A, B and an empty one build "A,B,," and answer "A,B", while pIDs still receives three
  // entries.
  joined.TrimRight(',');
  return joined;
}
