#pragma once
// A pane's list of watched symbols behind a lock: the tick thread turns list
// positions into symbol ids while the main thread may replace the list.
#include <afx.h>

#include <memory>
#include <mutex>

class CStockList;

class CLockedStockList {
 public:
  CLockedStockList();
  ~CLockedStockList();
  CLockedStockList(const CLockedStockList&) = delete;
  CLockedStockList& operator=(const CLockedStockList&) = delete;

  // Takes the list over (null: no list); the previous one is freed.
  void SetStockList(CStockList* pList);
  // Copies the id of entry nIndex with its terminating zero into lpszBuf (at
  // least 20 bytes); its length, 0 without a list or for a bad index.
  int GetSymbolID(int nIndex, LPSTR lpszBuf, int nFlags = 0) const;
  int GetCount() const;

 private:
  mutable std::mutex m_lock;
  std::unique_ptr<CStockList> m_pList;
};
