/*
 * Empties id when there is no list, so no earlier identifier survives.
 */
#include "SymbolListID.h"

#include "StockList.h"

BOOL GetSymbolListID(const CStockList* pList, CListID& id) {
  if (!pList) {
    id = CListID();
    return FALSE;
  }
  id = pList->GetListID();
  return TRUE;
}
