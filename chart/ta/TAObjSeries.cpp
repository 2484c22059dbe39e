// The chart model's technical-analysis series: the quote cache's indicator
// records of a data type, aligned record by record to the bar series (same
// counts, record i of bar i's period), one series per (type, parameter text).
#include <FrequencyUtility.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "RecordIndicator.h"
#include "TAObj.h"
#include "zdiag/Diag.h"

namespace {

// Fetches indicator records for the bars now held and keeps them as series that can be read bar by
// bar. AlignedRecords runs the whole path: AddTADataSeries asks the key for a block, AlignTAData
// copies it into one slot per bar with FindTARecord searching, AddDataSeries stores the result and
// ReadRecords turns it into rows. The series live in m_dataSeries, and m_pBars holds the bar
// series. The bars must be added first, since their size and window shape each indicator series.
constexpr zdiag::Channel kLog{"chart.ta"};

// A record starts with its date as an int; memcpy reads it at any byte offset, so one search
// serves records of every size.
int RecordDate(const unsigned char* pRecs, int nRecSize, int i) {
  int d = 0;
  std::memcpy(&d, pRecs + static_cast<size_t>(i) * static_cast<size_t>(nRecSize), sizeof d);
  return d;
}

// The cache's block is new[]'d in its record type.
void FreeTAData(void* p, int nValues) {
  switch (nValues) {
    case 1: delete[] static_cast<TAData_1*>(p); break;
    case 2: delete[] static_cast<TAData_2*>(p); break;
    case 3: delete[] static_cast<TAData_3*>(p); break;
    case 4: delete[] static_cast<TAData_4*>(p); break;
    default: delete[] static_cast<unsigned char*>(p); break;
  }
}

template <class Rec>
std::vector<CTARecord> ReadRecords(const CTADataSeries& series, int nValues) {
  std::vector<CTARecord> out;
  try {
    out.resize(static_cast<size_t>(std::max(0, series.GetEndPos())));
  } catch (const std::bad_alloc&) {
    return {};
  }
  for (int i = 0; i < static_cast<int>(out.size()); i++) {
    const auto* r = static_cast<const Rec*>(series.GetRecordAt(i));
    if (!r) break;
    out[static_cast<size_t>(i)].date = r->date;
    for (int k = 0; k < nValues; k++) out[static_cast<size_t>(i)].v[k] = r->value[k];
  }
  return out;
}

}  // namespace

// A null parameter matches the first series of the type, whatever its text. *pIndex is written
// only on a hit, so it must not be read after a miss.
std::shared_ptr<CTADataSeries> CTAObj::FindDataSeries(int nType, LPCSTR lpszParam, int* pIndex) const {
  for (size_t i = 0; i < m_dataSeries.size(); i++) {
    const auto& sp = m_dataSeries[i];
    if (!sp || sp->GetDataType() != nType) continue;
    if (lpszParam && std::strcmp(LPCSTR(sp->GetParam()), lpszParam) != 0) continue;
    if (pIndex) *pIndex = static_cast<int>(i);
    return sp;
  }
  return nullptr;
}

BOOL CTAObj::AddDataSeries(CStockKey* /*pKey*/, int nID, LPCSTR lpszParam, const void* pRecords, int nSize, int nKind,
                           int nWindow, int nUsed, int nBase) {
  const int type = nID == 0 ? 0 : zephStockTADataKindOf(nID);
  const LPCSTR param = lpszParam ? lpszParam : "";
  int at = -1;
  // The series under the same type and parameter leaves the list first, and it stays gone when a
  // later step returns FALSE.
  if (FindDataSeries(type, param, &at)) m_dataSeries.erase(m_dataSeries.begin() + at);
  // The block holds window + base records; a source of another size is not read.
  if (pRecords && nSize != nWindow + nBase) return FALSE;
  auto series = CTADataSeries::Create(type, param, nKind, nWindow, nUsed, nBase, pRecords);
  if (!series) return FALSE;
  try {
    m_dataSeries.push_back(series);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  if (type == 0 && nKind == CTADataSeries::kBars) m_pBars = series;
  return TRUE;
}

BOOL CTAObj::RemoveDataSeries(CStockKey* pKey, int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_dataSeries.size())) return FALSE;
  // This copy keeps the series alive past the erase, for the comparison with m_pBars below.
  const std::shared_ptr<CTADataSeries> sp = m_dataSeries[static_cast<size_t>(nIndex)];
  // A key given drops the series' subscriptions at every frequency; the
  // windows that subscribed their own pass none.
  if (pKey && sp) UnregisterSeries(pKey, *sp);
  m_dataSeries.erase(m_dataSeries.begin() + nIndex);
  if (sp == m_pBars) m_pBars.reset();
  return TRUE;
}

void CTAObj::UnregisterSeries(CStockKey* pKey, const CTADataSeries& series) {
  if (!pKey) return;
  for (int f = 1; CFrequencyUtility::IsValid(f); f++) {
    if (series.GetDataType() > 0)
      pKey->RemoveTADataType(series.GetDataType(), f, series.GetParam());
    else
      pKey->RemoveHistDataType(f);
  }
}

// A week or month record may be dated later than its bar and still belong to it. For a weekly bar
// of 20240304, a record of 20240308 is 4 days on and passes, while 20240311 is 7 days on and
// fails; monthly dates compare as 202403.
BOOL CTAObj::IsNotAfterPeriod(int nFreq, int nRecordDate, int nBarDate) {
  if (nRecordDate <= nBarDate) return TRUE;
  if (CFrequencyUtility::IsWAdjustW(nFreq)) return DayNumber(nRecordDate) - DayNumber(nBarDate) <= 6;
  if (CFrequencyUtility::IsMAdjustM(nFreq)) return nRecordDate / 100 == nBarDate / 100;
  return FALSE;
}

// Returns the index of the record in the bar's period, or -1. *pCursor carries the position from
// bar to bar, so bars and records must both run in ascending date order.
int CTAObj::FindTARecord(const void* pRecords, int nRecords, int nRecordSize, int nFreq, int nBarDate, int* pCursor) {
  const auto* recs = static_cast<const unsigned char*>(pRecords);
  int& p = *pCursor;
  if (!recs || p < 0 || p >= nRecords) return -1;
  const auto date = [&](int i) { return RecordDate(recs, nRecordSize, i); };
  const auto inPeriod = [&](int i) {
    return date(i) > 0 && IsSamePeriod(nFreq, date(i), nBarDate, FALSE, 0) != FALSE;
  };
  // Used when the record at the cursor is later than the bar: the bar has none, and one step back
  // lets the next bar look again from the record before.
  const auto stepBack = [&p]() {
    p = std::max(0, p - 1);
    return -1;
  };
  // Undated records are passed over (they must not cost the bar its record).
  while (p < nRecords && date(p) <= 0) p++;
  if (p >= nRecords) return -1;
  if (!IsNotAfterPeriod(nFreq, date(p), nBarDate)) return stepBack();
  // A few records one by one (the usual case: the next record is the bar's).
  const int start = p;
  while (p < std::min(start + 5, nRecords - 1)) {
    if (inPeriod(p)) return p;
    p++;
    if (date(p) > 0 && !IsNotAfterPeriod(nFreq, date(p), nBarDate)) return stepBack();
  }
  // Then halving over the rest.
  int lo = p, hi = nRecords - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    while (mid <= hi && date(mid) <= 0) mid++;
    if (mid > hi) break;
    if (inPeriod(mid)) return mid;
    if (IsNotAfterPeriod(nFreq, date(mid), nBarDate))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  // After a miss hi lies before the first later record, so the next bar can still reach that one.
  p = std::max(0, hi);
  return -1;
}

// Returns the index of the first source record used, or -1 if none matched. Take daily bars
// 20240304, 05 and 06 with records for 04 and 06: the first bar copies record 0, the second finds
// record 1 too late and gets only the date 20240304 over zeros, the third copies record 1.
int CTAObj::AlignTAData(const ZephHistData* pBars, int nBars, const void* pRecords, int nRecords, int nRecordSize,
                        int nFreq, void* pOut) {
  if (!pOut || nRecordSize <= 0) return -1;
  auto* out = static_cast<unsigned char*>(pOut);
  const auto* recs = static_cast<const unsigned char*>(pRecords);
  const size_t r = static_cast<size_t>(nRecordSize);
  std::memset(out, 0, r * static_cast<size_t>(std::max(0, nBars)));
  if (!pBars || !recs) nRecords = 0;
  int p = 0, first = -1;
  const unsigned char* last = nullptr;
  // Once the cursor has passed the last record the loop stops, so later bars keep date 0 as well
  // as zero values.
  for (int i = 0; i < nBars && p < nRecords; i++) {
    // The empty slots after the bars take nothing.
    if (pBars[i].date <= 0) continue;
    const int c = FindTARecord(recs, nRecords, nRecordSize, nFreq, pBars[i].date, &p);
    unsigned char* slot = out + static_cast<size_t>(i) * r;
    if (c >= 0) {
      p = c + 1;
      last = recs + static_cast<size_t>(c) * r;
      std::memcpy(slot, last, r);
      if (first < 0) first = c;
    } else if (last && p < nRecords) {
      std::memcpy(slot, last, sizeof(int));  // no figures that period: zeros under the last date
    }
  }
  return first;
}

// TRUE also means that there was nothing to load, so it does not prove that a series exists;
// AlignedRecords looks it up afterwards.
BOOL CTAObj::AddTADataSeries(CStockKey* pKey, int nID, LPCSTR lpszParam) {
  if (!pKey) return FALSE;
  const int freq = CFrequencyUtility::IsAdjustDWM(m_nFreq) ? m_nFreq - 3 : m_nFreq;
  const int type = zephStockTADataKindOf(nID);
  int count = 0;
  if (type <= 0) return TRUE;
  if (!pKey->IsTADataTypeSupported(type, freq, &count)) {
    // The indicator works without; a series of another frequency must not stay beside these bars.
    int at = -1;
    if (FindDataSeries(type, lpszParam ? lpszParam : "", &at)) RemoveDataSeries(nullptr, at);
    return TRUE;
  }
  if (!m_pBars) return FALSE;
  const int size = m_pBars->GetSize(), end = m_pBars->GetEndPos();
  const LPCSTR param = lpszParam ? lpszParam : "";
  const int lastDate = end > 0 ? Bars()[end - 1].date : -1;
  void* p = nullptr;
  int values = 0;
  // The block in p is this method's to release: each return below the call frees it, with the
  // value count the call reported.
  const int n = pKey->GetNewTAData(type, freq, param, lastDate, size, &p, &values, 1);
  if (values < 1 || values > 4) {
    FreeTAData(p, values);
    return FALSE;
  }
  const int recSize = CTADataSeries::RecordSizeOf(values + 1);
  std::unique_ptr<unsigned char[]> block;
  try {
    block.reset(new unsigned char[static_cast<size_t>(recSize) * static_cast<size_t>(std::max(1, size))]);
  } catch (const std::bad_alloc&) {
    FreeTAData(p, values);
    kLog.Trace("no memory for %d records of data type %d", size, type);
    return FALSE;
  }
  AlignTAData(Bars(), size, p, p ? n : 0, recSize, freq, block.get());
  FreeTAData(p, values);
  // Window, used count and base are copied from the bars, so record i and bar i share a position;
  // size must equal window plus base or AddDataSeries refuses.
  return AddDataSeries(pKey, nID, param, block.get(), size, values + 1, m_pBars->GetWindowSize(),
                       m_pBars->GetUsedCount(), m_pBars->GetBasePos());
}

std::vector<CTARecord> CTAObj::AlignedRecords(CStockKey* pKey, const CTARecordIndicator& ind) {
  const LPCSTR text = ind.GetKeyText();
  if (!AddTADataSeries(pKey, ind.GetID(), text)) return {};
  const auto series = FindDataSeries(ind.GetDataKind(), text);
  if (!series) return {};
  switch (series->GetKind()) {
    case CTADataSeries::kTA1: return ReadRecords<TAData_1>(*series, 1);
    case CTADataSeries::kTA2: return ReadRecords<TAData_2>(*series, 2);
    case CTADataSeries::kTA3: return ReadRecords<TAData_3>(*series, 3);
    case CTADataSeries::kTA4: return ReadRecords<TAData_4>(*series, 4);
    default: return {};
  }
}

void CTAObj::DropUnusedTASeries() {
  // Walking from the end lets RemoveDataSeries erase index i without moving the entries still to
  // be visited.
  for (int i = static_cast<int>(m_dataSeries.size()) - 1; i >= 0; i--) {
    const auto& sp = m_dataSeries[static_cast<size_t>(i)];
    if (!sp || sp->GetDataType() <= 0) continue;
    bool used = false;
    for (const auto& ind : m_sub) {
      const auto* p = dynamic_cast<const CTARecordIndicator*>(ind.get());
      // Type and parameter text must both match, so changing an indicator's parameter leaves its
      // old series unused.
      used = used || (p && p->GetDataKind() == sp->GetDataType() && p->GetKeyText() == sp->GetParam());
    }
    if (!used) RemoveDataSeries(nullptr, i);
  }
}
