#include "TextList.h"

CString JoinTexts(const CStringArray& a) {
  CString s;
  for (INT_PTR i = 0; i < a.GetSize(); i++) {
    if (i) s += ',';
    s += a[i];
  }
  return s;
}

void SplitTexts(const CString& text, CStringArray& a) {
  a.RemoveAll();
  if (text.IsEmpty()) return;
  int start = 0;
  for (;;) {
    const int at = text.Find(',', start);
    if (at < 0) {
      a.Add(text.Mid(start));
      return;
    }
    a.Add(text.Mid(start, at - start));
    start = at + 1;
  }
}
