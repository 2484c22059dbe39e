#pragma once

#include <afxstr.h>

class CListID;

// What the list-selection dialog answered (its in-out type and id) set on a
// list id, named and carrying its symbols; nothing for a null list.
void ApplySymbolListChoice(CListID* pList, int* pType, CString* pID);
