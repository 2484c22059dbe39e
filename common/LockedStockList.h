#pragma once
// A symbol list shared between threads: every call takes the holder's one
// lock and forwards to the list it owns (deleting the holder deletes the
// list outright). Without a list the calls answer 0, empty or an empty id.
#include <afx.h>
#include <afxcoll.h>

#include <ListID.h>

#include <memory>
#include <mutex>
#include <vector>

class CStockList;
class CStockTable;
class CZephSymbolListMgr;
class IStockMgr;

class CLockedStockList {
 public:
  explicit CLockedStockList(CStockList* pList = nullptr);
  ~CLockedStockList();
  CLockedStockList(const CLockedStockList&) = delete;
  CLockedStockList& operator=(const CLockedStockList&) = delete;

  // Takes the list over (null: no list); the previous one is freed.
  void SetStockList(CStockList* pList);

  int MatchNotify(int nKind, const void* pRecord, std::vector<int>* pIndices, CStockTable* pTable);
  int Setup(IStockMgr* pOwner, CZephSymbolListMgr* pMgr, CListID* pID, int* pRetry, int nStrict);
  int IsUpToDate();
  BOOL GetListSymbolIDs(CString& strOut);
  // The id of entry nIndex into lpszBuf (at least 20 bytes); its length.
  int GetSymbolID(int nIndex, LPSTR lpszBuf, int bStrip = 0) const;
  BOOL GetSymbolIDText(int nIndex, CString& strID, int bStrip = 0) const;
  int GetCount() const;
  void BuildTable();
  CListID GetRequestedListID() const;
  BOOL LookupSymbol(const CString& strID, int& nIndex) const;
  // Every entry's second code of 1 to 19 characters into the list's table.
  void BuildSecondCodeTable();
  // All ids joined with ','; each also appended to pIDs when given.
  CString JoinIDs(CStringArray* pIDs) const;

 private:
  mutable std::mutex m_lock;
  std::unique_ptr<CStockList> m_pList;
};
