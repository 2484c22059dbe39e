#pragma once
// Splitting Windows paths (code page 950 bytes) into folder, name and title.
// A trail byte 0x5C is part of its character, never a separator.
#include <windows.h>

#include "zwin/Dbcs.h"

namespace zafx {

// The name part after the last '\' or '/' (or ':' of a drive).
inline LPCSTR FileNamePart(LPCSTR path) {
  LPCSTR name = path;
  for (LPCSTR p = path; *p; p += zwin::CharLen(p))
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  return name;
}

// Length of the name without its extension (the part from its last '.').
inline int TitleLength(LPCSTR name) {
  LPCSTR dot = nullptr;
  LPCSTR p = name;
  for (; *p; p += zwin::CharLen(p))
    if (*p == '.') dot = p;
  return int((dot ? dot : p) - name);
}

}  // namespace zafx
