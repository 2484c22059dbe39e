#pragma once
// The user-interface library's number edit: an edit whose owner reads and
// checks its text as a number (the strategy summary's range factor).
#include <afxwin.h>

class CNumEdit : public CEdit {
 public:
  // The text as a number (0 for none).
  double GetNumber() const;
  // Replaces the text and puts the caret at its end.
  void SetTextCaretEnd(LPCSTR lpszText);
};
