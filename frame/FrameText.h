#pragma once
// The frame's texts from the region resource library: one loader for every frame file.
#include "ZephLog.h"

namespace frame_text {

// The text, or an empty one (logged) when the resource is missing.
inline CString Text(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) {
    static CZephLog log;
    log(16).Write("CMainFrame - string %u is missing", nID);
  }
  return s;
}

// A text whose absence is one of its values: a string table keeps no empty
// string, so "none" reads as a missing one, which is not worth a log line.
inline CString OptionalText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace frame_text
