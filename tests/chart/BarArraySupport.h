#pragma once
// Bars as the model hands them to its indicators: the records as bar
// objects, the start index the last shown bar (-1: the newest).
#include <vector>

#include "TAObj.h"

namespace indtest {

inline CTABarArray Arr(const ZephHistData* pBars, int nCount, int nStart = -1) {
  CTABarArray a;
  CTAObj::FillBarArrayFromBars(a, pBars, nCount);
  a.SetStartIndex(nStart < 0 ? nCount - 1 : nStart);
  return a;
}

inline CTABarArray Arr(const std::vector<ZephHistData>& bars, int nStart = -1) {
  return Arr(bars.data(), static_cast<int>(bars.size()), nStart);
}

}  // namespace indtest
