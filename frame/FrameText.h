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

}  // namespace frame_text
