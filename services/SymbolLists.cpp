#include "SymbolLists.h"

#include <ListID.h>
#include <ZephSymbolListMgr.h>

#include "StockMgr.h"

#include <utility>
#include <vector>

namespace {
// The list's symbols by its id, read the way the list reads them again later.
BOOL Fill(CStockList& list, CZephSymbolListMgr& mgr, const CListID& id) {
  list.SetListID(id);
  list.SetSymbolListMgr(&mgr);
  return list.CStockList::Reload();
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

// A group with sub-groups (上市類股) lists its members by sub-group, each
// under a caption row with the sub-group's name; a sub-group ("G03,G03150")
// or a plain group lists its members.
BOOL CGroupList::Load(IStockMgr*, CZephSymbolListMgr* pMgr, CListID* pID, BOOL* pRewritten, int) {
  if (pRewritten) *pRewritten = FALSE;
  if (!pMgr || !pID || pID->GetType() != 2) return FALSE;
  SetSubTitles({});
  const CString key = pID->GetID();
  for (int category : {1, 3}) {
    CZephGroupHandle h;
    if (key.Find(',') >= 0 || !pMgr->GetGroupHandle(category, key, h, 0) || pMgr->GetGroupCount(category, h) <= 0)
      continue;
    RemoveAll();
    std::vector<std::pair<int, CString>> captions;
    GroupInfo info{};
    for (int j = 0, n = pMgr->GetGroupCount(category, h); j < n; j++) {
      CZephGroupHandle sub;
      if (!pMgr->GetGroupInfo(category, h, j, &info) || !pMgr->GetGroupHandle(category, info.code, sub, 0)) continue;
      const int members = pMgr->GetGroupSymbolCount(sub);
      if (members <= 0) continue;
      // A caption's place counts the rows above it, captions included.
      captions.emplace_back(GetCount() + static_cast<int>(captions.size()), CString(info.name));
      SymbolInfo member{};
      for (int k = 0; k < members; k++)
        if (pMgr->GetGroupSymbolInfo(sub, k, &member)) Add(member.id);
    }
    SetSubTitles(std::move(captions));
    return TRUE;
  }
  return Fill(*this, *pMgr, *pID);
}

BOOL CGroupList::Reload() {
  CListID id = GetListID();
  return Load(nullptr, GetSymbolListMgr(), &id, nullptr, 0);
}

BOOL CSpecialList::Load(IStockMgr*, CZephSymbolListMgr* pMgr, CListID* pID, BOOL* pRewritten, int) {
  if (pRewritten) *pRewritten = FALSE;
  return pMgr && pID && pID->GetType() == 3 && Fill(*this, *pMgr, *pID);
}
