#pragma once
// The maker's symbol search helper: a modal search for one symbol.
#include <afx.h>
#include <windows.h>

// The user searches by code or name and picks a symbol: its id ("2330.TW")
// in strResult and 1; 0 when cancelled (strResult left as passed). The kind
// is the caller's (every kind of symbol is offered).
int DoQuery(HWND hOwner, int nKind, CString& strResult);
