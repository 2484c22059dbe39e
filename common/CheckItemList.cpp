/*
 * Fills, stores and reloads a list of ticked symbol ids. The kind steers it all: it picks the
 * storage name, which SaveToStockKey and LoadFromStockKey share, and the request that
 * FillFromStockMgr sends to the stock manager. That manager is one pointer for the whole program,
 * and without it a fill fails and changes nothing.
 */
#include "CheckItemList.h"

#include <cstdio>
#include <memory>

#include "StockList.h"
#include "zephStock.h"

namespace {
// Not owned: nothing here deletes it, so it must be reset before the manager goes away.
ICheckItemListStockMgr* g_pCheckItemStockMgr = nullptr;
}

void CCheckItemList::SetStockMgr(ICheckItemListStockMgr* pMgr) { g_pCheckItemStockMgr = pMgr; }
ICheckItemListStockMgr* CCheckItemList::GetStockMgr() { return g_pCheckItemStockMgr; }

int CCheckItemList::GetCheckedCount() const {
  int n = 0;
  for (const CCheckItem& item : m_items) n += item.bChecked ? 1 : 0;
  return n;
}

BOOL CCheckItemList::CopyCheckedTo(CCheckItemList* pOther) const {
  if (!pOther || pOther->m_nKind != m_nKind) return FALSE;
  for (CCheckItem& other : pOther->m_items) {
    for (const CCheckItem& mine : m_items) {
      if (mine.strText == other.strText) {
        other.bChecked = mine.bChecked;
        break;
      }
    }
  }
  return TRUE;
}

CString CCheckItemList::StorageName() const {
  CString strName;
  // Any other kind gets an empty name, which makes saving and loading return FALSE before they
  // touch any data.
  if (m_nKind == KIND_BENCHMARK || m_nKind == KIND_RELATED) {
    const UINT nID = m_nKind == KIND_BENCHMARK ? IDS_CHECKITEMLIST_KIND0 : IDS_CHECKITEMLIST_KIND1;
    if (!strName.LoadString(nID)) std::fprintf(stderr, "CCheckItemList: no text %u names the stored data\n", nID);
  }
  return strName;
}

BOOL CCheckItemList::SaveToStockKey(CStockKey* pKey) const {
  const CString strName = StorageName();
  if (!pKey || strName.IsEmpty()) return FALSE;
  // A name not stored yet is no failure.
  pKey->fnStockDataRemoveInt(strName);
  pKey->fnStockDataRemoveStringArray(strName);
  pKey->fnStockDataRemoveIntArray(strName);
  BOOL bOK = pKey->fnStockDataSetInt(strName, m_nKind);
  for (const CCheckItem& item : m_items) {
    // The call stands left of && so that it runs even after a failure; texts and ticks are then
    // still added in pairs. The file update below is placed the same way.
    bOK = pKey->fnStockDataArrayAddString(strName, item.strText) && bOK;
    bOK = pKey->fnStockDataArrayAddInt(strName, item.bChecked ? 1 : 0) && bOK;
  }
  return pKey->fnUpdateStockFile() && bOK;
}

BOOL CCheckItemList::LoadFromStockKey(CStockKey* pKey) {
  const CString strName = StorageName();
  if (!pKey || strName.IsEmpty()) return FALSE;
  m_items.clear();
  int nKind = m_nKind;
  // A stored kind other than 0 or 1 is ignored and the present one kept.
  if (pKey->fnStockDataGetInt(strName, &nKind) && (nKind == KIND_BENCHMARK || nKind == KIND_RELATED)) m_nKind = nKind;
  CStringArray texts;
  CDWordArray flags;
  pKey->fnStockDataGetStringArray(strName, texts);
  pKey->fnStockDataGetIntArray(strName, flags);
  for (INT_PTR i = 0; i < texts.GetSize(); i++) {
    CCheckItem item;
    item.strText = texts[i];
    // Ticks pair with texts by position. With three texts and two flags the third item is
    // unticked, as is any flag other than 1.
    item.bChecked = i < flags.GetSize() && static_cast<int>(flags[i]) == 1 ? 1 : 0;
    m_items.push_back(item);
  }
  return TRUE;
}

BOOL CCheckItemList::FillFromStockMgr(CStockKey* pKey) {
  if (!pKey || (m_nKind != KIND_BENCHMARK && m_nKind != KIND_RELATED)) return FALSE;
  ICheckItemListStockMgr* pMgr = g_pCheckItemStockMgr;
  CStockList* pRaw = nullptr;
  BOOL bOK = FALSE;
  if (pMgr)
    bOK = m_nKind == KIND_BENCHMARK ? pMgr->GetBenchmarkList(pKey, &pRaw)
                                    : pMgr->GetRelatedSymbolList(pKey, kRelatedRelation, &pRaw);
  // Takes ownership before the result is checked, so a list that came with a FALSE answer is
  // deleted as well.
  std::unique_ptr<CStockList> pList(pRaw);
  // No list from the manager: the items stay as they were.
  if (!bOK || !pList) return FALSE;
  m_items.clear();
  for (int i = 0; i < pList->GetCount(); i++) {
    CCheckItem item;
    pList->GetSymbolID(i, item.strText);
    item.bChecked = m_nKind == KIND_RELATED || pList->GetEntryTag(i) == 1 ? 1 : 0;
    m_items.push_back(item);
  }
  return TRUE;
}
