#pragma once
// Bars as the chart model hands them to its indicators.
#include <vector>

#include "TAObj.h"

inline CTABarArray BenchBarArray(const std::vector<ZephHistData>& bars) {
  CTABarArray a;
  CTAObj::FillBarArrayFromBars(a, bars.data(), static_cast<int>(bars.size()));
  a.SetStartIndex(static_cast<int>(bars.size()) - 1);
  return a;
}

// The newest bar's close moved by d (a trade).
inline void BenchMoveNewest(CTABarArray& bars, int d) {
  CTABar* b = bars.GetAt(bars.GetCount() - 1);
  b->SetClose(b->GetClose() + d);
}
