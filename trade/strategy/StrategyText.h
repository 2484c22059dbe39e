#pragma once
// The texts the strategy windows share: a region text by id, a number by
// format, and the range edits' rule of one decimal at most.
#include <afxwin.h>

// The region library's text of nID ("" when it has none).
inline CString StrategyText(UINT nID) {
  CString s;
  if (nID && !s.LoadString(nID)) s.Empty();
  return s;
}

inline CString StrategyFormat(const char* lpszFormat, double dValue) {
  CString s;
  s.Format(lpszFormat, dValue);
  return s;
}

// More than one character after the text's last point.
inline bool HasMoreThanOneDecimal(const CString& text) {
  const int dot = text.ReverseFind('.');
  return dot >= 0 && text.GetLength() - dot - 1 > 1;
}
