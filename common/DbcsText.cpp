#include "DbcsText.h"

CString LeftWholeChars(const CString& str, int nMax) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(str));
  const int n = str.GetLength();
  int i = 0;
  while (i < n) {
    const int w = p[i] >= 0x81 && p[i] <= 0xFE && i + 1 < n ? 2 : 1;
    if (i + w > nMax) break;
    i += w;
  }
  return str.Left(i);
}
