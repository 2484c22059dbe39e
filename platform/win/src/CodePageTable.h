#pragma once
// The code pages the conversions know, shared by the code-page, conversion and
// character sources.
#include "windef.h"

namespace zwin {

// The real code page behind a CP_ value (CP_ACP, CP_OEMCP, CP_THREAD_ACP) or a
// number; 0 when the code page is not supported.
UINT ResolveCodePage(UINT codePage);

inline bool IsDbcsCodePage(UINT resolved) { return resolved == 950 || resolved == 936; }

// Big5 trail bytes are 0x40..0x7E and 0xA1..0xFE; GBK's 0x40..0x7E and 0x80..0xFE.
inline bool IsTrailByteOf(unsigned char c, UINT resolved) {
  if (c >= 0x40 && c <= 0x7E) return resolved == 950 || resolved == 936;
  if (resolved == 950) return c >= 0xA1 && c <= 0xFE;
  if (resolved == 936) return c >= 0x80 && c <= 0xFE;
  return false;
}

}  // namespace zwin
