#pragma once

#include <afxstr.h>

// Display names of the symbols of the information lists (8, 10, 11, 24)
// that the K chart's sub-chart rows choose from: the list's caption rules,
// the symbol itself when the list does not hold it.
void FormatInfoSymbolName(CString& strOut, const CString& strSymbol, int nKind);
// The shorter name a row's edit shows for an index of list 8.
void FormatInfoSymbolNameShort(CString& strOut, const CString& strSymbol);
