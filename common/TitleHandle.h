#pragma once
// A handle on one column set of the column-set manager, as the quote grids
// hold it: selected by index or by id, the default set when not found.
#include <afx.h>

class CZephTitle;
class CZephTitleMgr;
class IStockMgr;

class CTitleHandle {
 public:
  CTitleHandle(IStockMgr* pStockMgr, CZephTitleMgr* pTitleMgr) : m_pStockMgr(pStockMgr), m_pTitleMgr(pTitleMgr) {}
  ~CTitleHandle();
  CTitleHandle(const CTitleHandle&) = delete;
  CTitleHandle& operator=(const CTitleHandle&) = delete;

  // Nonzero when a set is held afterwards.
  BOOL SelectByIndex(int nIndex);
  BOOL SelectByID(LPCSTR lpszID);
  // The held set (the handle's own copy); null when none.
  const CZephTitle* GetTitle() const { return m_pTitle; }
  CZephTitleMgr* GetTitleMgr() const { return m_pTitleMgr; }

 private:
  BOOL TakeDefault();
  IStockMgr* m_pStockMgr;
  CZephTitleMgr* m_pTitleMgr;
  CZephTitle* m_pTitle = nullptr;
};
