#pragma once
// Bars as the model hands them to its indicators: the records as bar
// objects, the start index the last shown bar (-1: the newest).
#include <vector>

#include "RecordIndicator.h"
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

// Records as the four-value series block (kind 5) the sub-chart pass reads.
inline std::vector<TAData_4> SeriesBlock(const std::vector<CTARecord>& recs) {
  std::vector<TAData_4> block(recs.size());
  for (size_t i = 0; i < recs.size(); i++) {
    block[i] = TAData_4{};
    block[i].date = recs[i].date;
    for (int k = 0; k < 4; k++) block[i].value[k] = recs[i].v[k];
  }
  return block;
}

// The records laid onto the bars as the sub-chart pass lays a series.
inline BOOL LayRecords(CTABarArray& a, const std::shared_ptr<CTAIndicator>& sp, const std::vector<CTARecord>& recs) {
  const std::vector<TAData_4> block = SeriesBlock(recs);
  return CTAObj::FillBarArrayFromSeries(a, sp, block.empty() ? nullptr : block.data(), int(block.size()),
                                        CTADataSeries::kTA4);
}

}  // namespace indtest
