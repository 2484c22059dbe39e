#pragma once
// The group forms of the symbol list: CGroupList is one ordinary group
// (category 1; "top,sub" names a sub-group), CSpecialList one special group
// (category 3), whose single special symbol carries the changing member
// list in its tick series 10 (field 105 each member, field 155 the title).
#include <afx.h>

#include "StockList.h"

class CZephGroupHandle;

class CGroupList : public CStockList {
  DECLARE_DYNCREATE(CGroupList)

 public:
  int Setup(IStockMgr* pOwner, CZephSymbolListMgr* pMgr, CListID* pID, int* pRetry, int nStrict) override;
  int IsUpToDate() override;
  CString GetName() const override { return m_strGroupName; }
  int LoadGroup(const CZephGroupHandle& hGroup);
  int CompareGroup(const CZephGroupHandle& hGroup) const;

 protected:
  CString m_strGroupName;

 private:
  // A top-level group ("G03", as boards saved before the sub-group ids):
  // its sub-groups' members, each sub-group under a title row.
  int LoadTopGroup(const CZephGroupHandle& hGroup);
};

class CSpecialList : public CGroupList {
  DECLARE_DYNCREATE(CSpecialList)

 public:
  ~CSpecialList() override;
  int Setup(IStockMgr* pOwner, CZephSymbolListMgr* pMgr, CListID* pID, int* pRetry, int nStrict) override;
  int MatchNotify(int nKind, const void* pRecord, std::vector<int>* pIndices, CStockTable* pTable) override;
  void Track(int nShown) override;
  void Clear() override;
  CString GetSpecialTitle() const;
  CString GetSpecialID() const { return m_strSpecialID; }

  int LoadSpecial(const CZephGroupHandle& hGroup);
  int TicksMatch() const;
  int BuildFromTicks();
  int RefreshAttrs();

 private:
  void Follow();  // refreshes the key and brings the members in line; 0 on a failed rebuild
  CStockKey* m_pSpecialKey = nullptr;
  CString m_strSpecialID;
};
