#include <cstdio>
#include <mutex>
#include <set>

#include "XTPColorManager.h"

COLORREF GetXtremeColor(UINT nIndex) {
  if (nIndex <= COLOR_MENUBAR) return ::GetSysColor((int)nIndex);
  static std::mutex lock;
  static std::set<UINT> reported;
  std::lock_guard<std::mutex> guard(lock);
  if (reported.insert(nIndex).second) fprintf(stderr, "GetXtremeColor: no colour %u\n", nIndex);
  return RGB(0, 0, 0);
}
