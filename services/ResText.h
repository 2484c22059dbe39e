#pragma once
// A text of the resource library; empty when the library has none of that id.
#include <afx.h>

inline CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}
