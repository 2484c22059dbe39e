#pragma once
// The trading library's words (its trade bar, order form and order texts)
// are the region library's, so each edition shows its own.
#include <afxwin.h>

inline CString TradeText(UINT nID) {
  CString text;
  text.LoadString(nID);
  return text;
}
