#include "SymbolLists.h"

#include <ListID.h>
#include <ZephSymbolListMgr.h>

#include "StockMgr.h"

namespace {
BOOL Fill(CStockList& list, const CZephSymbolListMgr& mgr, const CListID& id) {
  CStringArray ids;
  if (!mgr.GetSymbolListIDs(id, ids)) return FALSE;
  list.RemoveAll();
  for (INT_PTR i = 0; i < ids.GetSize(); i++) list.Add(ids[i]);
  return TRUE;
}
}  // namespace

BOOL LoadStockList(CStockList& list, IStockMgr* pStockMgr, CZephSymbolListMgr* pMgr, CListID* pID,
                   BOOL* pRewritten, int nFlag) {
  if (pRewritten) *pRewritten = FALSE;
  if (!pMgr || !pID) return FALSE;
  switch (pID->GetType()) {
    case 0:
      if (!pStockMgr || !pStockMgr->GetDefaultListID(pMgr, pID, nFlag)) return FALSE;
      if (pRewritten) *pRewritten = TRUE;
      return TRUE;
    case 1:
    case 5:
    case 6:
      return Fill(list, *pMgr, *pID);
    default:
      return FALSE;
  }
}

BOOL CGroupList::Load(IStockMgr*, CZephSymbolListMgr* pMgr, CListID* pID, BOOL* pRewritten, int) {
  if (pRewritten) *pRewritten = FALSE;
  return pMgr && pID && pID->GetType() == 2 && Fill(*this, *pMgr, *pID);
}

BOOL CSpecialList::Load(IStockMgr*, CZephSymbolListMgr* pMgr, CListID* pID, BOOL* pRewritten, int) {
  if (pRewritten) *pRewritten = FALSE;
  return pMgr && pID && pID->GetType() == 3 && Fill(*this, *pMgr, *pID);
}
