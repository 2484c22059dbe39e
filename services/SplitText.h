#pragma once
// A text cut at every separator, empty parts kept (lists walked in step need them).
#include <afx.h>

#include <vector>

inline std::vector<CString> SplitAll(const CString& text, char sep) {
  std::vector<CString> parts;
  int start = 0;
  for (;;) {
    const int at = text.Find(sep, start);
    if (at < 0) {
      parts.push_back(text.Mid(start));
      return parts;
    }
    parts.push_back(text.Mid(start, at - start));
    start = at + 1;
  }
}
