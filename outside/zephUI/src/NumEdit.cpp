/*
 * Reads an edit box as a number, 0 if it has no window or no leading number, and sets text with
 * the caret at its end.
 */
#include "NumEdit.h"

#include <cstdlib>

double CNumEdit::GetNumber() const {
  if (!GetSafeHwnd()) return 0;
  CString s;
  GetWindowText(s);
  return std::atof(s);
}

void CNumEdit::SetTextCaretEnd(LPCSTR lpszText) {
  if (!GetSafeHwnd()) return;
  SetWindowText(lpszText ? lpszText : "");
  const int n = GetWindowTextLength();
  SetSel(n, n);
}
