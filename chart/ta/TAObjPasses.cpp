// The indicators' input: the model's bars as bar objects, and the records
// of a sub chart's data series carried in the bars' extra values.
#include <new>

#include "RecordIndicator.h"
#include "TAObj.h"

BOOL CTAObj::ResizeBarArray(CTABarArray& bars, int nCount) {
  if (!bars.Resize(nCount)) return FALSE;
  try {
    for (int i = 0; i < nCount; i++) bars.SetAt(i, new CTABar);
  } catch (const std::bad_alloc&) {
    bars.Clear();
    return FALSE;
  }
  return TRUE;
}

BOOL CTAObj::FillBarArrayFromBars(CTABarArray& bars, const ZephHistData* pRecords, int nCount) {
  if (nCount < 0 || (nCount > 0 && !pRecords)) return FALSE;
  // A tick keeps the count: the bars are overwritten, not made again.
  if (bars.GetCount() != nCount && !ResizeBarArray(bars, nCount)) return FALSE;
  for (int i = 0; i < nCount; i++) {
    CTABar* b = bars.GetAt(i);
    if (!b) return FALSE;
    const ZephHistData& r = pRecords[i];
    b->SetDate(r.date);
    b->SetTime(r.time);
    b->SetOpen(r.open);
    b->SetHigh(r.high);
    b->SetLow(r.low);
    b->SetClose(r.close);
    b->SetVolume(r.volume);
  }
  return TRUE;
}

BOOL CTAObj::FillBarArrayFromSeries(CTABarArray& bars, const std::shared_ptr<CTAIndicator>& sp,
                                    const std::vector<CTARecord>& records) {
  if (!sp || records.empty()) return FALSE;
  const int n = static_cast<int>(records.size());
  if (bars.GetCount() != n && !ResizeBarArray(bars, n)) return FALSE;
  for (int i = 0; i < n; i++) {
    CTABar* b = bars.GetAt(i);
    if (!b) return FALSE;
    const CTARecord& r = records[static_cast<size_t>(i)];
    b->SetDate(r.date);
    for (int k = 0; k < 4; k++) b->SetExtra(r.e(k), k);
  }
  return TRUE;
}

BOOL CTAObj::FillBarArray(int nStart) {
  if (!FillBarArrayFromBars(m_barArray, Bars(), GetDataCount())) return FALSE;
  m_barArray.SetStartIndex(nStart);
  return TRUE;
}
