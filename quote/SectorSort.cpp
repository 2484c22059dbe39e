/*
 * Makes the row list in member order, sorts it in place by name bytes or by value, and turns raw
 * volumes into numbers that can be summed and shown as percentages.
 */
#include "SectorSort.h"

#include <mbstring.h>

#include <algorithm>

namespace sectorsort {

std::vector<CSectorItem> ListOrder(int nCount) {
  std::vector<CSectorItem> items(static_cast<size_t>(std::max(0, nCount)));
  for (int i = 0; i < nCount; i++) items[static_cast<size_t>(i)].nIndex = i;
  return items;
}

void Sort(std::vector<CSectorItem>& items, BOOL bByName, int nDirection) {
  const bool desc = nDirection == 1;
  if (bByName) {
    // Equal names end up in no fixed order, since std::sort is not stable.
    std::sort(items.begin(), items.end(), [desc](const CSectorItem& a, const CSectorItem& b) {
      const int c = _mbscmp(reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(a.strName)),
                            reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(b.strName)));
      return desc ? c > 0 : c < 0;
    });
  } else {
    std::sort(items.begin(), items.end(), [desc](const CSectorItem& a, const CSectorItem& b) {
      return desc ? a.dValue > b.dValue : a.dValue < b.dValue;
    });
  }
}

double ShareValue(int nVolume) {
  if (nVolume == static_cast<int>(0x80000000u) || nVolume < -10000) return 0;
  return nVolume;
}

void ToShares(std::vector<CSectorItem>& items, double dTotal) {
  if (dTotal == 0) return;
  // With a total of 200, a value of 50 becomes 25 and overwrites the volume.
  for (CSectorItem& it : items) it.dValue = it.dValue / dTotal * 100;
}

}  // namespace sectorsort
