/*
 * Builds the id in place; a null type becomes 0, a null id empty text.
 */
#include "SymbolListChoice.h"

#include "ModeData.h"

void ApplySymbolListChoice(CListID* pList, int* pType, CString* pID) {
  if (!pList) return;
  BuildListID(*pList, pType ? *pType : 0, pID ? *pID : CString());
}
