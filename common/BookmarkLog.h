#pragma once
// The log and string loading the bookmark dialogs share (internal to them).
#include "ZephLog.h"

namespace bookmark_detail {

inline CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The string, or an empty one with a warning when the resource is missing.
inline CString LoadText(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) Log()(16).Write("Bookmarks - string %u is missing", nID);
  return s;
}

}  // namespace bookmark_detail
