#pragma once
// The list objects the stock manager makes for a list id: a CStockList for
// the user and system lists (types 0, 1, 4 to 6), CGroupList for a group
// (type 2) and CSpecialList for a special group (type 3). Each loads itself
// from the list id; a list id it had to point elsewhere is rewritten and
// the load says so, and the stock manager makes the object again for it.
#include <afx.h>

#include <StockList.h>

class CListID;
class CZephSymbolListMgr;
class IStockMgr;

// Loads a CStockList: type 0 (no list) is rewritten to the default user
// list; types 1 and 6 the list's symbols, 5 the ids in the text. FALSE for
// an unknown list or another type.
BOOL LoadStockList(CStockList& list, IStockMgr* pStockMgr, CZephSymbolListMgr* pMgr, CListID* pID,
                   BOOL* pRewritten, int nFlag);

class CGroupList : public CStockList {
 public:
  // The group's symbols; FALSE for an unknown group.
  BOOL Load(IStockMgr* pStockMgr, CZephSymbolListMgr* pMgr, CListID* pID, BOOL* pRewritten, int nFlag);
  // The group and its sub-groups again.
  BOOL Reload() override;
};

class CSpecialList : public CStockList {
 public:
  BOOL Load(IStockMgr* pStockMgr, CZephSymbolListMgr* pMgr, CListID* pID, BOOL* pRewritten, int nFlag);
};
