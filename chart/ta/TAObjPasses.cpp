// The indicator passes: the indicators' input (the model's bars as bar
// objects, or a sub chart's data series laid onto them), each indicator's
// steps over it, and the quote cache's subscriptions of the sub charts' series.
#include <new>

#include "KChartModeData.h"
#include "RecordIndicator.h"
#include "TAObj.h"
#include "TAPerfClock.h"
#include "ZephLog.h"

// ---- the data an indicator reads besides the bars

int CTAObj::GetIndicatorDataType(int nID) { return zephStockTADataKindOf(nID); }

int CTAObj::GetIndicatorDataKind(int nID) {
  // A series with n values a record has kind n + 1.
  switch (nID) {
    case 1: case 2: case 3: case 4: case 11: case 12: case 48: case 103: case 106: return 5;
    case 5: case 6: case 7: case 8: case 9: case 10: case 41: case 42: case 43: return 4;
    case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 22: case 23: case 24: case 25: case 26:
    case 27: case 29: case 30: case 34: case 35: case 36: case 45: case 47: case 101: case 102: case 105:
    case 107: case 2008: return 3;
    case 13: case 21: case 28: case 31: case 32: case 33: case 37: case 38: case 39: case 40: case 44: case 46:
    case 2007: return 2;
    default: return nID >= 201 && nID <= 214 ? 2 : 0;
  }
}

// ---- the bar array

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
                                    const void* pRecords, int nCount, int nKind) {
  if (!sp || !pRecords || nCount <= 0) return FALSE;
  if (bars.GetCount() != nCount && !ResizeBarArray(bars, nCount)) return FALSE;
  for (int i = 0; i < nCount; i++) {
    CTABar* b = bars.GetAt(i);
    if (!b) return FALSE;
    b->SetDate(GetBarFieldInt(pRecords, i, nCount, nKind));
    for (int k = 0; k < 4; k++) b->SetExtra(GetBarFieldDouble(pRecords, i, nCount, nKind, k), k);
  }
  return TRUE;
}

BOOL CTAObj::FillBarArray(int nStart) {
  if (!FillBarArrayFromBars(m_barArray, Bars(), GetDataCount())) return FALSE;
  m_barArray.SetStartIndex(nStart);
  m_barArray.SetBasePos(m_pBars ? m_pBars->GetBasePos() : 0);
  m_barArray.SetDecimals(m_nDecimals);
  return TRUE;
}

// ---- one indicator's steps

BOOL CTAObj::CalcIndicatorPass(CTAIndicator& ind, CStockKey* pKey, const CTABarArray& bars, int nData, int nSize,
                               int nStart, int nNew, int nKind) {
  ind.SetDataCount(nData);
  // The newest records alone where the indicator can take them up.
  if (nNew >= 0 && ind.PrepareSeries(bars, nData - nNew - 1, nData))
    return ind.CalculateInstant(pKey, bars, nSize, nStart, nNew, nKind);
  ind.ClearSeries();
  if (nSize <= 0 || !ind.PrepareSeries(bars, 0, nSize)) return FALSE;
  return ind.Calculate(pKey, bars, nSize, nStart, nKind);
}

// ---- the passes

void CTAObj::CalcIndicators() {
  m_nInstantPassMs[0] = m_nInstantPassMs[1] = -1;  // a full pass, no instant one
  // From bar 0 on; lines anchored at the last shown bar read it.
  const int last = std::max(0, std::min(GetLast(), GetDataCount() - 1));
  CalcMainChartTA(nullptr, 0, last);
  CalcSubChartTA(nullptr, 0, last);
}

void CTAObj::CalcIndicatorsInstant(int nNew) {
  const int last = std::max(0, std::min(GetLast(), GetDataCount() - 1));
  const TAPerfClock& clock = GetTAPerfClock();
  const bool timed = clock.IsOn();
  LONGLONG mark = timed ? clock.fnNow() : 0;
  CalcMainChartTAInstant(nullptr, 0, last, nNew);
  m_nInstantPassMs[0] = timed ? clock.ElapsedMs(mark) : -1;
  if (timed) mark = clock.fnNow();
  CalcSubChartTAInstant(nullptr, 0, last, nNew);
  m_nInstantPassMs[1] = timed ? clock.ElapsedMs(mark) : -1;
}

BOOL CTAObj::BeginIndicatorPass(std::vector<std::shared_ptr<CTAIndicator>>& list, int nLower, int nStart) {
  if (nStart < nLower) return FALSE;
  if (GetDataCount() == 0 || !FillBarArrayFromBars(m_barArray, Bars(), m_pBars->GetSize())) {
    // No bars: no values either (a cleared model draws none).
    for (auto& sp : list)
      if (sp) sp->ClearSeries();
    return FALSE;
  }
  m_barArray.SetStartIndex(nStart);
  m_barArray.SetBasePos(m_pBars->GetBasePos());
  m_barArray.SetDecimals(m_nDecimals);
  return TRUE;
}

BOOL CTAObj::RunMainChartPass(CStockKey* pKey, int nLower, int nStart, int nNew) {
  if (!BeginIndicatorPass(m_main, nLower, nStart)) return FALSE;
  const int end = m_pBars->GetEndPos(), size = m_pBars->GetSize();
  BOOL ok = TRUE;
  for (auto& sp : m_main) {
    if (!sp) continue;  // an id without a class is no failure
    ++(nNew < 0 ? m_nFullPasses : m_nInstantPasses);
    // A failed overlay fails the pass; the others still take this pass's bars.
    if (!CalcIndicatorPass(*sp, pKey, m_barArray, end, size, nStart, nNew, GetIndicatorDataKind(sp->GetID())))
      ok = FALSE;
  }
  return ok;
}

std::shared_ptr<CTADataSeries> CTAObj::FindIndicatorSeries(const CTAIndicator& ind) const {
  const int type = GetIndicatorDataType(ind.GetID());
  if (type == 0) return m_pBars;
  const auto* rec = dynamic_cast<const CTARecordIndicator*>(&ind);
  return FindDataSeries(type, rec ? LPCSTR(rec->GetKeyText()) : "");
}

namespace {
CZephLog& PassLog() {
  static CZephLog log;
  return log;
}
}  // namespace

BOOL CTAObj::RunSubChartPass(CStockKey* pKey, int nLower, int nStart, int nNew) {
  if (!BeginIndicatorPass(m_sub, nLower, nStart)) return FALSE;
  BOOL ok = TRUE;
  bool asBars = true;  // the array holds the bars, not a series' records
  const TAPerfClock& clock = GetTAPerfClock();
  for (size_t i = 0; i < m_sub.size(); i++) {
    CTAIndicator* p = m_sub[i].get();
    if (!p) continue;
    const int id = p->GetID();
    // A series not come from the cache yet is skipped, not failed.
    const std::shared_ptr<CTADataSeries> series = FindIndicatorSeries(*p);
    if (!series || series->GetUsedCount() <= 0) {
      p->ClearSeries();
      continue;
    }
    const int size = series->GetSize();
    if (ReadsDataSeries(id)) {
      // The bars keep their prices: the records take the dates and extras.
      if (!FillBarArrayFromSeries(m_barArray, m_sub[i], series->GetData(), size, series->GetKind())) {
        p->ClearSeries();
        ok = FALSE;
        continue;
      }
      asBars = false;
    } else if (!asBars || m_barArray.GetCount() != size) {
      FillBarArrayFromBars(m_barArray, Bars(), m_pBars->GetSize());
      asBars = true;
    }
    ++(nNew < 0 ? m_nFullPasses : m_nInstantPasses);
    // A sub chart's instant step is timed by itself while the performance clock is on.
    const bool timed = nNew >= 0 && clock.IsOn();
    const LONGLONG mark = timed ? clock.fnNow() : 0;
    if (!CalcIndicatorPass(*p, pKey, m_barArray, series->GetEndPos(), size, nStart, nNew, GetIndicatorDataKind(id)))
      ok = FALSE;
    if (const int ms = timed ? clock.ElapsedMs(mark) : 0; ms > 10)
      PassLog()(64).Write("TAObj CalcSubChartTAInstant%d over elapse([%d]millisecs)!", int(i), ms);
  }
  // Later readers (the window's anchored lines) take the bars.
  if (!asBars) FillBarArrayFromBars(m_barArray, Bars(), m_pBars->GetSize());
  return ok;
}

BOOL CTAObj::CalcMainChartTA(CStockKey* pKey, int nLower, int nStart) {
  return RunMainChartPass(pKey, nLower, nStart, -1);
}
BOOL CTAObj::CalcMainChartTAInstant(CStockKey* pKey, int nLower, int nStart, int nNew) {
  return RunMainChartPass(pKey, nLower, nStart, std::max(0, nNew));
}
BOOL CTAObj::CalcSubChartTA(CStockKey* pKey, int nLower, int nStart) { return RunSubChartPass(pKey, nLower, nStart, -1); }
BOOL CTAObj::CalcSubChartTAInstant(CStockKey* pKey, int nLower, int nStart, int nNew) {
  return RunSubChartPass(pKey, nLower, nStart, std::max(0, nNew));
}

// ---- the sub charts' series in the quote cache

namespace {
BOOL SubChartTAData(CStockKey* pKey, CKChartModeData* pData, int nFreq, bool bAdd,
                    std::vector<CTAObj::TADataSub>* pAdded) {
  if (!pKey || !pData) return FALSE;
  // Every sub chart the settings hold, in order.
  for (int i = 0;; i++) {
    const CSubChartSetting* pSub = pData->GetSubChartSetting(nFreq, i);
    if (!pSub) break;
    const int id = pSub->GetID(1);
    if (id <= 0 || id >= 219) continue;
    const int type = CTAObj::GetIndicatorDataType(id);
    if (type <= 0) continue;
    const CString text = pSub->GetParamText();
    // A type or frequency the cache does not serve is simply not subscribed.
    if (bAdd) {
      if (pKey->AddTADataType(type, nFreq, text, nullptr) && pAdded) pAdded->push_back({type, nFreq, text});
    } else
      pKey->RemoveTADataType(type, nFreq, text);
  }
  return TRUE;
}
}  // namespace

BOOL CTAObj::AddTADataTypes(CStockKey* pKey, CKChartModeData* pData, int nFreq, std::vector<TADataSub>* pAdded) {
  return SubChartTAData(pKey, pData, nFreq, true, pAdded);
}

BOOL CTAObj::RemoveTADataTypes(CStockKey* pKey, CKChartModeData* pData, int nFreq) {
  return SubChartTAData(pKey, pData, nFreq, false, nullptr);
}
