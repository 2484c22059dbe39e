#pragma once
// The list identifier of the symbol list a pane shows.
#include <afx.h>

#include "ListID.h"

class CStockList;

// Copies the identifier the list object carries into id; without a list, id
// is emptied and FALSE comes back.
BOOL GetSymbolListID(const CStockList* pList, CListID& id);
