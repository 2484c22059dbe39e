#pragma once
// Texts of the region resource library by string id.
#include <afx.h>

namespace reporttext {
inline CString Load(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}
}  // namespace reporttext
