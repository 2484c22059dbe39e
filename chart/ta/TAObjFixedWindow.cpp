// The chart model's fixed bar window: the bar series holds the window's
// slots and the warm-up bars before them, nothing more. Scrolling moves the
// block (fetching what lies past it); the newest bars come into the empty
// slots on the right and, once those are full, push the oldest record out.
#include <FrequencyUtility.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "TAIndicator.h"
#include "TAObj.h"
#include "zdiag/Diag.h"

namespace {

constexpr zdiag::Channel kLog{"chart.ta"};

bool SameSlot(const ZephHistData& a, const ZephHistData& b) {
  return a.date == b.date && a.date2 == b.date2 && a.time == b.time && a.sequence == b.sequence;
}

}  // namespace

void CTAObj::GetWindowRange(int* pFirst, int* pLast) const {
  if (!m_pBars) return;
  if (pFirst) *pFirst = m_pBars->GetBasePos();
  if (pLast) *pLast = m_pBars->GetBasePos() + m_pBars->GetWindowSize() - 1;
}

BOOL CTAObj::ReloadData(CStockKey* pKey, int nWindow, int nUsed, int nBase, int nShift, BOOL bMergeToday) {
  if (!pKey) return FALSE;
  nWindow = std::max(0, nWindow);
  nBase = std::max(0, nBase);
  nUsed = std::clamp(nUsed, 0, nWindow);
  m_nWarmup = nBase;
  if (nWindow + nBase == 0 || !m_pBars || GetDataCount() == 0) return FALSE;
  if (!m_bFixedWindow) {
    // First load: the block is fetched for the window. Ticks are today's
    // instant bars alone: their block comes from those held.
    if (!CFrequencyUtility::IsTick(m_nFreq) && !LoadWindowBlock(pKey, nWindow, nUsed, nBase)) return FALSE;
    m_bFixedWindow = true;
    m_bHeldNewest = true;
    m_bHistoryStart = false;
    m_nFirst = std::max(0, GetDataCount() - nUsed);
    m_nSlots = std::max(1, nWindow);
  } else if (nShift < 0) {
    ScrollBack(pKey, m_nSlots, nUsed, nBase, -nShift);
  } else if (nShift > 0) {
    ScrollForward(pKey, m_nSlots, nUsed, nBase, nShift);
  }
  if (!EnsureWindow(pKey, nWindow, nUsed, nBase, bMergeToday)) return FALSE;
  if (nShift > 0 && bMergeToday && IsWeekMonthFreq() && m_bHeldNewest) UpdateDataByInstant(pKey, 0);
  LoadRecords(pKey);
  CalcIndicators();
  m_bInstantCalc = true;
  return TRUE;
}

BOOL CTAObj::ResizeData(CStockKey* pKey, int nWindow, int nUsed, int nBase) {
  if (!pKey) return FALSE;
  return ReloadData(pKey, nWindow, nUsed, nBase, 0, m_bHeldNewest && m_nFirst + m_nSlots >= GetDataCount());
}

BOOL CTAObj::LoadWindowBlock(CStockKey* pKey, int nWindow, int nUsed, int nBase) {
  const int want = nUsed + nBase;
  ZephHistData* p = nullptr;
  // The cache's history holds today's running bar too: it is read up to the
  // day before, today's bars are the instant ones (placed below).
  const int got = want > 0 ? pKey->GetNewHistData(m_nFreq, HistoryEndDate(GetInstantDate(pKey)), 0, want, 0, &p,
                                                   TRUE, TRUE)
                           : 0;
  std::unique_ptr<ZephHistData[]> fetched(p);
  const std::vector<ZephHistData> hist(p, p + std::clamp(got, 0, want));
  const int n = static_cast<int>(hist.size());
  if (n == 0 && m_nInstantCount == 0) return FALSE;
  auto series = CTADataSeries::Create(0, "", CTADataSeries::kBars, nWindow, n, nBase, nullptr);
  if (!series || series->GetSize() < n) {
    kLog.Trace("no memory for a window of %d bars", nWindow + nBase);
    return FALSE;
  }
  if (n > 0) std::memcpy(series->GetBars(), hist.data(), sizeof(ZephHistData) * static_cast<size_t>(n));
  series->SetRange(nWindow, std::max(0, n - nBase), std::min(nBase, n));
  const int ack = pKey->GetHistAckDate(m_nFreq);
  if (n > 0) m_nHistLastDate = ack != 0 && ack != 19700101 ? ack : hist[size_t(n - 1)].date;
  if (n > 0 && !IsIntradayFreq()) m_dLastHistVolume = hist[size_t(n - 1)].volume;
  m_nHistBarDate = n > 0 ? hist[size_t(n - 1)].date : 0;
  m_pBars = series;
  PutDataSeries(series);
  m_nInstPos = -1;
  m_bFixedWindow = true;  // the bars placed below push into the block's slots
  if (n == 0) return UpdateDataByInstant(pKey, m_nInstantCount);
  if (!PlaceInstantBars(pKey)) kLog.Trace("today's bars of %s not placed", pKey->GetIDText());
  return TRUE;
}

BOOL CTAObj::FillHistWindow(CStockKey* pKey, ZephHistData* pRecs, int nCount, int nDate, int nTime, BOOL bAdjusted,
                            BOOL bKeep) {
  if (!pKey || !pRecs || nCount <= 0) return FALSE;
  std::memset(static_cast<void*>(pRecs), 0, sizeof(ZephHistData) * static_cast<size_t>(nCount));
  const ZephHistData* pFirst = m_pInstant && m_nInstantCount > 0 ? &m_pInstant[0] : nullptr;
  if (IsIntradayFreq() && pFirst &&
      (nDate == -1 ? m_nHistLastDate < pFirst->date : nDate > m_nHistLastDate)) {
    // The anchor lies in today's bars: those up to it, the history before them.
    const int k = CopyInstantBefore(pRecs, nCount, nDate, nTime, bKeep);
    int got = 0;
    ZephHistData* p = nullptr;
    if (k < nCount && !CFrequencyUtility::IsTick(m_nFreq))
      got = std::clamp(pKey->GetNewHistData(m_nFreq, HistoryEndDate(GetInstantDate(pKey)), 0, nCount - k, 0, &p,
                                            bAdjusted, TRUE),
                       0, nCount - k);
    std::unique_ptr<ZephHistData[]> hist(p);
    // Packed from the start: the history, today's bars, then empty slots.
    if (k > 0) std::memmove(pRecs + got, pRecs + (nCount - k), sizeof(ZephHistData) * static_cast<size_t>(k));
    if (got > 0) std::memcpy(pRecs, p, sizeof(ZephHistData) * static_cast<size_t>(got));
    if (got + k < nCount)
      std::memset(static_cast<void*>(pRecs + got + k), 0, sizeof(ZephHistData) * static_cast<size_t>(nCount - got - k));
    return TRUE;
  }
  int n = 0;
  std::unique_ptr<ZephHistData[]> bars(GetKBars(pKey, nDate, nTime, -1, nCount, TRUE, bKeep, &n));
  n = std::clamp(n, 0, nCount);
  if (n > 0) std::memcpy(pRecs, bars.get(), sizeof(ZephHistData) * static_cast<size_t>(n));
  if (nDate == -1 && n > 0) MergeInstantIntoHist(pKey, pRecs, nCount, n);
  return TRUE;
}

int CTAObj::RefetchWindow(CStockKey* pKey, int nCount) {
  const int E = GetDataCount();
  if (!pKey || E == 0 || nCount <= 0) return 0;
  int d = 0, t = 0, q = 0, n = 0;
  GetRecordDateTime(Bars(), E - 1, &d, &t, &q);
  std::unique_ptr<ZephHistData[]> after(GetKBars(pKey, d, t, q, nCount, FALSE, FALSE, &n));
  int taken = 0;
  for (int i = 0; i < n && AppendBar(after[size_t(i)]); i++) taken++;
  if (n < nCount) m_bHeldNewest = true;  // the fetch ran out: nothing newer exists
  return taken;
}

BOOL CTAObj::EnsureWindow(CStockKey* pKey, int nWindow, int nUsed, int nBase, BOOL bNewest) {
  if (!m_pBars || GetDataCount() == 0) return FALSE;
  // A window at the newest bar whose block stops short of it fetches up to it.
  if (bNewest && !m_bHeldNewest) RefetchWindow(pKey, std::max(m_nDataCount, nWindow) + 1);
  int end = GetDataCount();
  int first = 0;
  if (bNewest && m_bHeldNewest) {
    if (end < nUsed + nBase && HasOlderBars()) LoadMoreBars(pKey, nUsed + nBase - end);
    end = GetDataCount();
    first = std::max(0, end - nUsed);
  } else {
    first = std::clamp(m_nFirst, 0, end - 1);
    if (first + nUsed > end && !m_bHeldNewest) {
      RefetchWindow(pKey, first + nUsed - end);
      end = GetDataCount();
    }
  }
  if (first < nBase && HasOlderBars()) {
    const int before = GetDataCount();
    LoadMoreBars(pKey, nBase - first);
    first += GetDataCount() - before;
    end = GetDataCount();
  }
  const int base = std::min(nBase, first);
  const int used = std::clamp(std::min(nUsed, end - first), 0, nWindow);
  const int from = first - base;
  const bool dayFreqs = CFrequencyUtility::IsDWM(m_nFreq) || CFrequencyUtility::IsAdjustDWM(m_nFreq);
  // Today's merged bar left out of the block is kept for the way back to it.
  if (dayFreqs && m_nInstPos >= 0 && (m_nInstPos < from || m_nInstPos >= first + used)) {
    m_todayBar = Bars()[m_nInstPos];
    m_bTodayKept = true;
  }
  auto series = CTADataSeries::Create(0, "", CTADataSeries::kBars, nWindow, used, base, nullptr);
  if (!series || (base + used > 0 && !series->HasBlock())) {
    kLog.Trace("no memory for a window of %d bars", nWindow + base);
    return FALSE;
  }
  if (base + used > 0)
    std::memmove(series->GetBars(), Bars() + from, sizeof(ZephHistData) * static_cast<size_t>(base + used));
  if (first + used < end) m_bHeldNewest = false;
  if (from > 0) m_bHistoryStart = false;  // older bars exist: those just left out
  m_pBars = series;
  PutDataSeries(series);
  m_nFirst = base;
  m_nSlots = std::max(1, nWindow);
  m_nBackBars = 0;
  LocateInstantBars(pKey);
  return SetWindowData(nWindow, used, base);
}

void CTAObj::LocateInstantBars(CStockKey* pKey) {
  const bool placed = m_nInstPos >= 0 || m_bTodayKept;
  m_nInstPos = -1;
  const int E = GetDataCount();
  if (!m_bHeldNewest || E == 0 || m_nInstantCount <= 0 || !m_pInstant) return;
  if (IsIntradayFreq()) {
    // The run of the block's newest records that are the newest instant bars.
    int i = E - 1, k = m_nInstantCount - 1;
    while (i >= 0 && k >= 0 && SameSlot(Bars()[i], m_pInstant[size_t(k)])) {
      i--;
      k--;
    }
    if (i < E - 1) {
      m_nInstPos = i + 1;
      m_nInstFirst = k + 1;
      m_nInstLast = m_nInstantCount - 1;
    }
    return;
  }
  const int today = GetInstantDate(pKey);
  if (placed && today > 0 && IsSamePeriod(m_nFreq, today, Bars()[E - 1].date, FALSE, 0)) {
    m_nInstPos = E - 1;
    m_nInstFirst = m_nInstLast = 0;
    m_bTodayKept = false;
  }
}

BOOL CTAObj::SetWindowData(int nWindow, int nUsed, int nBase) {
  if (!m_pBars) return FALSE;
  m_pBars->SetRange(nWindow, nUsed, nBase);
  const ZephHistData* p = Bars();
  if (!p || nWindow + nBase <= 0) return FALSE;
  const auto dateOf = [](const ZephHistData& r) { return r.date2 > 0 ? r.date2 : r.date; };
  const ZephHistData& first = p[std::min(nBase, nWindow + nBase - 1)];
  const ZephHistData& last = p[std::max(nUsed + nBase - 1, 0)];
  m_nFirstDate = dateOf(first);
  m_nFirstTime = first.time;
  m_nLastDate = dateOf(last);
  m_nLastTime = last.time;
  m_nRightMarginUsed = m_nRightMargin;
  return TRUE;
}

void CTAObj::SetBarOrigin(int n) {
  m_nBarOrigin = std::max(0, n);
  for (auto* list : {&m_main, &m_sub})
    for (auto& sp : *list)
      if (sp) sp->SetBarOrigin(m_nBarOrigin);
}

BOOL CTAObj::ShiftBlockLeft() {
  const int size = m_pBars ? m_pBars->GetSize() : 0;
  if (size <= 1) return FALSE;
  ZephHistData* p = Bars();
  std::memmove(p, p + 1, sizeof(ZephHistData) * static_cast<size_t>(size - 1));
  p[size - 1] = ZephHistData{};
  m_pBars->SetRange(m_pBars->GetWindowSize(), std::max(0, m_pBars->GetUsedCount() - 1), m_pBars->GetBasePos());
  if (m_nInstPos > 0) {
    m_nInstPos--;
  } else if (m_nInstPos == 0) {
    m_nInstFirst++;  // the oldest instant bar in the block went out
  }
  m_bHistoryStart = false;
  m_bInstantCalc = false;
  m_nBlockShifts++;
  SetBarOrigin(m_nBarOrigin + 1);
  return TRUE;
}

void CTAObj::CountExistingBars(CStockKey* pKey) {
  ZephHistData* p = nullptr;
  const int n = pKey->GetNewHistData(m_nFreq, -1, 0, 1, 0, &p, TRUE, FALSE);
  const int newest = p && n > 0 ? p[n - 1].date : 0;
  delete[] p;
  // Counted after the read of the newest bar: the cache counts its history on a full read.
  const int hist = std::max(0, pKey->GetHistDataCount(m_nFreq));
  if (hist > 0) m_nHistCount = hist;
  // Never fewer than read: a cache that counts no history still gave these.
  m_nDataCount = std::max(hist, GetDataCount());
  if (m_nInstantCount <= 0 || !m_pInstant) return;
  const ZephHistData& inst = m_pInstant[size_t(m_nInstantCount - 1)];
  if (IsIntradayFreq()) {
    if (newest < inst.date) m_nDataCount = std::max(m_nDataCount, hist + m_nInstantCount);
  } else if (!(newest != 0 && hist > 0 && IsSamePeriod(m_nFreq, inst.date, newest, TRUE, newest))) {
    m_nDataCount = std::max(m_nDataCount, hist + m_nInstantCount);
  }
}
