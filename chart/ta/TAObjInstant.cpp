// Today's bars of the chart model: the quote cache's history ends the day
// before today, so today's bars are built here from the key's quote, trades
// or minute bars and merged after the history.
#include <FrequencyUtility.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "TAObj.h"
#include "zdiag/Diag.h"

namespace {

constexpr zdiag::Channel kLog{"chart.ta"};

int Hhmmss(int seconds) { return seconds <= 0 ? 0 : seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60; }

// v * a / b in 64 bits, rounded half away from zero as MulDiv rounds.
double MulDiv64(long long v, long long a, long long b) {
  if (b == 0) return 0;
  const long long p = v * a;
  const long long half = (b < 0 ? -b : b) / 2;
  const long long q = ((p < 0) != (b < 0) ? p - half : p + half) / b;
  return static_cast<double>(q);
}

// The quote's volume multiplier (field 128), 1 without one.
int VolumeUnit(CStockKey* pKey) {
  const int v = pKey->GetField(128);
  return v == kStockNoValue || v <= 0 ? 1 : v;
}

bool Has(int v) { return v != kStockNoValue && v > 0; }

}  // namespace

int CTAObj::GetInstantDate(CStockKey* pKey) {
  if (!pKey) return 0;
  const int end = pKey->GetEndDate();
  if (Has(end)) return end;
  const int trading = pKey->GetTradingDate();
  return Has(trading) ? trading : 0;
}

bool CTAObj::IsDayFreq() const { return CFrequencyUtility::IsDAdjustD(m_nFreq) != FALSE; }
bool CTAObj::IsWeekMonthFreq() const {
  return CFrequencyUtility::IsWAdjustW(m_nFreq) != FALSE || CFrequencyUtility::IsMAdjustM(m_nFreq) != FALSE;
}
bool CTAObj::IsIntradayFreq() const {
  return CFrequencyUtility::IsTick(m_nFreq) != FALSE || CFrequencyUtility::IsMin(m_nFreq) != FALSE;
}

void CTAObj::ResetInstant() {
  m_pInstant.reset();
  m_nInstantAlloc = m_nInstantFilled = m_nInstantCount = 0;
  m_nInstFirst = m_nInstLast = m_nInstPos = -1;
  m_nTickIndex = 0;
}

int CTAObj::InstantDataUpdate(CStockKey* pKey) {
  if (!pKey || !pKey->IsQuoteValid()) return 0;
  int c;
  if (CFrequencyUtility::IsTick(m_nFreq)) {
    m_nTickIndex = pKey->GetTickCurrentIndex(1);
    c = BuildTickInstants(pKey, m_nTickIndex);
  } else if (CFrequencyUtility::IsMin(m_nFreq)) {
    c = BuildMinuteInstants(pKey);
  } else {
    c = BuildDayInstant(pKey);
  }
  const int nNew = std::max(c - m_nInstantCount, 0);
  m_nInstantCount = c;
  return nNew;
}

int CTAObj::BuildTickInstants(CStockKey* pKey, int n) {
  if (!pKey || n <= 0 || !pKey->IsQuoteValid()) return 0;
  const int today = GetInstantDate(pKey);
  if (!today) return 0;
  if (m_nHistLastDate >= today) return m_nInstantCount;
  if (m_pInstant && m_nInstantAlloc >= n) {
    // Only the ticks from the last filled one on; the last one again, it may have grown.
    int from = m_nInstantFilled;
    if (n <= m_nInstantCount && from > 0) from--;
    FillTickInstants(pKey, from, n - 1, today);
    m_nInstantFilled = n;
  } else {
    const int spare = n / 10 <= 1000 ? 1000 : n / 100;
    std::unique_ptr<ZephHistData[]> p(new (std::nothrow) ZephHistData[static_cast<size_t>(n) + spare]);
    if (!p) {
      kLog.Trace("no memory for %d ticks; the chart keeps what it held", n + spare);
      return 0;
    }
    std::memset(static_cast<void*>(p.get()), 0, sizeof(ZephHistData) * (static_cast<size_t>(n) + spare));
    m_pInstant = std::move(p);
    m_nInstantAlloc = n + spare;
    m_nInstantFilled = n;
    FillTickInstants(pKey, 0, n - 1, today);
  }
  if (m_nInstPos < 0) {
    m_nInstPos = -1;
    m_nInstFirst = 0;
    m_nInstLast = n - 1;
  }
  return n;
}

void CTAObj::FillTickInstants(CStockKey* pKey, int nFrom, int nTo, int nToday) {
  const int type = pKey->GetSymbolType();
  const int unit = VolumeUnit(pKey);
  CStockKey::SegData seg{};
  const int segs = pKey->GetSegDataParam(&seg, 1);
  const int segDate = segs > 1 ? kStockNoValue : segs == 1 ? seg.date : 0;
  // Night-trading tick types carry each tick's own date (field 535).
  const int tickType = pKey->GetTickType(1);
  const bool ownDate = tickType == 7 || tickType == 44 || tickType == 45;
  for (int i = std::max(0, nFrom); i <= nTo && i < m_nInstantAlloc; i++) {
    ZephHistData& b = m_pInstant[i];
    b = ZephHistData{};
    b.date = nToday;
    const int t = pKey->GetTickField(1, i, 47);
    b.time = t == kStockNoValue ? 0 : Hhmmss(t);
    // Without a date of its own, a trading day of one segment gives that segment's date, else none.
    const int own = ownDate ? pKey->GetTickField(1, i, 535) : kStockNoValue;
    b.date2 = own > 19000101 && own % 100 >= 1 && own % 100 <= 31 && own / 100 % 100 >= 1 && own / 100 % 100 <= 12
                  ? own
                  : segDate;
    b.open = b.high = b.low = b.close = pKey->GetTickField(1, i, type == 17 ? 49 : 48);
    const int v = pKey->GetTickField(1, i, 51);
    if (v == kStockNoValue) {
      b.volume = 0.0;
    } else if (type == 12) {
      CString text;
      pKey->GetTickFieldString(1, i, 51, text);
      b.volume = std::atof(text);
    } else {
      b.volume = MulDiv64(v, unit, m_nLotSize);
    }
    b.sequence = i;
  }
}

int CTAObj::BuildMinuteInstants(CStockKey* pKey) {
  if (!pKey) return 0;
  int today = 0, unit = 1;
  if (pKey->IsQuoteValid()) {
    today = GetInstantDate(pKey);
    if (!today) return 0;
    unit = VolumeUnit(pKey);
  }
  if (m_pInstant) pKey->IsTickUpdated(51);
  pKey->UpdateMinTickData(m_nFreq);
  const std::vector<ZephMinTick>& mins = pKey->GetMinTickData(m_nFreq);
  if (mins.empty()) return m_nInstantCount;
  const int n = static_cast<int>(mins.size());
  std::unique_ptr<ZephHistData[]> p(new (std::nothrow) ZephHistData[static_cast<size_t>(n)]);
  if (!p) {
    kLog.Trace("no memory for %d minute bars; the chart keeps what it held", n);
    return m_nInstantCount;
  }
  std::memset(static_cast<void*>(p.get()), 0, sizeof(ZephHistData) * static_cast<size_t>(n));
  const bool emerging = pKey->GetSymbolType() == 12;
  const int shares = emerging ? pKey->GetField(176) : 0;
  for (int i = 0; i < n; i++) {
    const ZephMinTick& m = mins[static_cast<size_t>(i)];
    ZephHistData& b = p[i];
    b.date = today;
    b.date2 = m.date;
    b.time = Hhmmss(m.time);
    b.open = m.open;
    b.high = m.high;
    b.low = m.low;
    b.close = m.close;
    b.sequence = m.sequence;
    b.volume = MulDiv64(m.volume, unit, m_nLotSize);
    if (emerging && Has(shares)) b.volume /= shares;
  }
  m_pInstant = std::move(p);
  m_nInstantAlloc = m_nInstantFilled = n;
  if (m_nInstPos < 0) {
    m_nInstPos = -1;
    m_nInstFirst = 0;
    m_nInstLast = n - 1;
  }
  return n;
}

int CTAObj::BuildDayInstant(CStockKey* pKey) {
  if (!pKey) return 0;
  const int ticks = pKey->GetTickCurrentIndex(1);
  if (ticks == 0 || !pKey->IsQuoteValid()) return 0;
  const int today = GetInstantDate(pKey);
  if (!today || pKey->GetField(48) == kStockNoValue) return 0;
  if (!m_pInstant) {
    m_pInstant.reset(new (std::nothrow) ZephHistData[1]);
    if (!m_pInstant) return 0;
    m_nInstantAlloc = m_nInstantFilled = 1;
  }
  ZephHistData& b = m_pInstant[0];
  b = ZephHistData{};
  b.date = b.date2 = today;
  // A closing auction (states 52, 53) shows its price in the trades first.
  const int state = pKey->GetField(5);
  const bool fromTick = state == 52 || state == 53;
  const int last = fromTick ? pKey->GetTickField(1, ticks - 1, 48) : pKey->GetField(48);
  const auto orLast = [last](int v) { return Has(v) ? v : last; };
  b.open = orLast(pKey->GetField(7));
  b.high = orLast(pKey->GetField(8));
  b.low = orLast(pKey->GetField(9));
  const int type = pKey->GetSymbolType();
  b.close = type == 17 ? pKey->GetField(49) : last;
  const int v = fromTick ? pKey->GetTickField(1, ticks - 1, 52) : pKey->GetField(52);
  if (v == kStockNoValue) {
    b.volume = 0.0;
  } else if (type == 12) {
    CString text;
    if (fromTick)
      pKey->GetTickFieldString(1, ticks - 1, 52, text);
    else
      pKey->GetFieldString(52, text);
    b.volume = std::atof(text);
  } else {
    b.volume = MulDiv64(v, VolumeUnit(pKey), m_nLotSize);
  }
  if (!m_pBars) return 1;
  // Against the newest history bar (not the series' newest record, which
  // after the first merge is today's own bar): its day, or today's bar.
  if (m_nHistCount > 0 && m_nHistBarDate > 0 && m_nHistLastDate < today) {
    if (m_nInstPos < 0) {
      m_nInstPos = -1;
      m_nInstFirst = m_nInstLast = 0;
    }
    return today == m_nHistBarDate ? 0 : 1;
  }
  return 0;
}

BOOL CTAObj::PushBar(const ZephHistData& bar, bool bGrow) {
  // A fixed window's full block gives up its oldest record for the new bar.
  // Tick and minute bars come often: they give up the right margin's worth
  // more, so the next ones fill empty slots (an instant pass) again rather
  // than move the block (a full pass) at every bar.
  if (m_bFixedWindow && !bGrow && m_pBars && GetDataCount() >= m_pBars->GetSize()) {
    const bool intraday = CFrequencyUtility::IsTick(m_nFreq) || CFrequencyUtility::IsMin(m_nFreq);
    const int k = intraday ? std::min(m_nRightMargin + 1, m_pBars->GetSize() - 1) : 1;
    for (int i = 0; i < std::max(1, k); i++)
      if (!ShiftBlockLeft()) return FALSE;
  }
  return AppendBar(bar);
}

BOOL CTAObj::UpdateDataByInstant(CStockKey* pKey, int nNew) {
  if (m_nInstantCount <= 0 || !m_pInstant) return FALSE;
  if (!m_pBars || GetDataCount() == 0) {
    // No history (a tick chart): today's bars are all there is.
    if (!SetBarSeries(m_pInstant.get(), m_nInstantCount, nullptr, 0)) return FALSE;
    m_nInstFirst = 0;
    m_nInstLast = m_nInstantCount - 1;
    m_nInstPos = 0;
    return TRUE;
  }
  if (IsWeekMonthFreq()) return MergeWeekMonth(pKey);
  if (IsDayFreq()) return MergeDay(pKey);
  return MergeIntraday(pKey, nNew);
}

BOOL CTAObj::UpdateDataByInstant(CStockKey* pKey, int nNew, int nWindow, int nUsed, int nBase) {
  if (m_nInstantCount <= 0 || !m_pInstant) return FALSE;
  const bool resize = IsIntradayFreq() && nNew > 0 && m_pBars && m_bFixedWindow && nWindow != m_pBars->GetWindowSize();
  if (resize) return MergeIntradayResize(pKey, nNew, nWindow, nUsed, nBase);
  return UpdateDataByInstant(pKey, nNew);
}

BOOL CTAObj::MergeIntradayResize(CStockKey* pKey, int nNew, int nWindow, int nUsed, int nBase) {
  if (!pKey || !pKey->IsQuoteValid() || m_nInstantCount <= 0 || !m_pInstant) return FALSE;
  if (m_nHistLastDate >= m_pInstant[m_nInstantCount - 1].date) return FALSE;  // the history reaches today
  m_nRightMarginUsed = m_nRightMargin;
  // The new bars after the held ones (a full block grows: none pushes an
  // older bar out), then the block re-formed to the window's counts around
  // the newest bar.
  if (!MergeIntraday(pKey, nNew, true)) return FALSE;
  m_bHeldNewest = true;
  m_bInstantCalc = false;  // the block moved under the indicators
  m_bReformed = true;
  return EnsureWindow(pKey, std::max(0, nWindow), std::clamp(nUsed, 0, std::max(0, nWindow)), std::max(0, nBase),
                      TRUE);
}

BOOL CTAObj::MergeDay(CStockKey* pKey) {
  const int E = GetDataCount(), today = GetInstantDate(pKey);
  if (E <= 0 || !today || m_nHistLastDate >= today) return FALSE;
  const ZephHistData& inst = m_pInstant[m_nInstantCount - 1];
  ZephHistData& last = Bars()[E - 1];
  if (IsSamePeriod(m_nFreq, today, last.date, TRUE, m_nHistLastDate)) {
    // Its second date and sequence stay.
    last.date = inst.date;
    last.time = inst.time;
    TakePrices(&last, inst);
  } else if (!PushBar(inst)) {
    return FALSE;
  }
  m_nInstFirst = m_nInstLast = 0;
  m_nInstPos = GetDataCount() - 1;
  return TRUE;
}

BOOL CTAObj::MergeWeekMonth(CStockKey* pKey) {
  const int E = GetDataCount(), today = GetInstantDate(pKey);
  if (E <= 0 || !pKey || !pKey->IsQuoteValid() || !today) return FALSE;
  if (m_nHistLastDate >= today) return TRUE;
  const ZephHistData& inst = m_pInstant[m_nInstantCount - 1];
  ZephHistData& last = Bars()[E - 1];
  if (IsSamePeriod(m_nFreq, today, last.date, TRUE, m_nHistLastDate)) {
    if (last.date == 0)
      last = inst;
    else
      RebuildWeekMonthBar(pKey, &last);
  } else {
    m_dLastHistVolume = 0;
    if (last.date == 0)
      last = inst;
    else if (!PushBar(inst))
      return FALSE;
  }
  m_nInstFirst = m_nInstLast = 0;
  m_nInstPos = GetDataCount() - 1;
  return TRUE;
}

void CTAObj::RebuildWeekMonthBar(CStockKey* pKey, ZephHistData* pBar) {
  if (!pKey || !pBar || !IsWeekMonthFreq() || m_nInstantCount <= 0) return;
  const int today = GetInstantDate(pKey);
  if (today == pKey->GetHistAckDate(m_nFreq)) return;
  // The history's bar of the period: the cache's newest one already holds
  // today's trades, so the read ends on the history's last date.
  int n = 0;
  ZephHistData* p = pKey->GetNewKData(m_nFreq, m_nHistLastDate > 0 ? m_nHistLastDate : -1, 0, 0, 1, TRUE, TRUE, &n);
  if (p && n > 0 && p[n - 1].date <= pBar->date) {
    const ZephHistData& c = p[n - 1];
    const ZephHistData& inst = m_pInstant[m_nInstantCount - 1];
    const bool week = CFrequencyUtility::IsWAdjustW(m_nFreq) != FALSE;
    const bool same = week ? IsSamePeriod(m_nFreq, today, c.date, FALSE, 0) != FALSE
                           : today / 100 == c.date / 100;
    if (same) {
      pBar->open = c.open;
      pBar->high = c.high;
      pBar->low = c.low;
      MergePeriodBar(pBar, inst);
    } else {
      TakePrices(pBar, inst);
    }
  }
  delete[] p;
}

BOOL CTAObj::MergeIntraday(CStockKey* pKey, int nNew, bool bGrow) {
  const int today = GetInstantDate(pKey);
  if (!pKey || !pKey->IsQuoteValid() || !today || m_nInstantCount <= 0) return FALSE;
  const ZephHistData& newest = m_pInstant[m_nInstantCount - 1];
  if (m_nHistLastDate >= newest.date) return FALSE;
  const int E = GetDataCount();
  if (nNew <= 0) {
    // The bar in progress changed.
    if (m_nInstPos < 0 || E <= 0) return FALSE;
    Bars()[E - 1] = newest;
    return TRUE;
  }
  const int from = std::max(m_nInstantCount - nNew, 0);
  // The bar that was in progress may have taken trades before the new ones came.
  if (m_nInstPos >= 0 && E > 0 && from > 0) Bars()[E - 1] = m_pInstant[from - 1];
  for (int i = from; i < m_nInstantCount; i++)
    if (!PushBar(m_pInstant[i], bGrow)) return FALSE;
  if (m_nInstPos < 0) {
    m_nInstPos = E;
    m_nInstFirst = from;
  }
  m_nInstLast = m_nInstantCount - 1;
  return TRUE;
}

void CTAObj::TakePrices(ZephHistData* pBar, const ZephHistData& from) {
  pBar->open = from.open;
  pBar->high = from.high;
  pBar->low = from.low;
  pBar->close = from.close;
  pBar->volume = from.volume;
}

void CTAObj::MergePeriodBar(ZephHistData* pBar, const ZephHistData& today) const {
  pBar->high = std::max(pBar->high, today.high);
  pBar->low = std::min(pBar->low, today.low);
  pBar->close = today.close;
  pBar->volume = m_dLastHistVolume + today.volume;
}

BOOL CTAObj::MergeInstantIntoHist(CStockKey* pKey, ZephHistData* pRecs, int nCount, int nIndex) {
  const bool day = IsDayFreq();
  if (m_nInstantCount <= 0 || !m_pInstant || !(day || IsWeekMonthFreq())) return TRUE;  // nothing to merge
  if (!pRecs || nIndex < 1 || nIndex > nCount) return FALSE;
  const ZephHistData& inst = m_pInstant[m_nInstantCount - 1];
  ZephHistData& prev = pRecs[nIndex - 1];
  if (day ? prev.date >= inst.date
          : prev.date > 0 && IsSamePeriod(m_nFreq, GetInstantDate(pKey), prev.date, TRUE, m_nHistLastDate)) {
    if (!day) MergePeriodBar(&prev, inst);
    return TRUE;  // a day already held, or today's days joined its week or month
  }
  if (nIndex < nCount) {
    std::memmove(pRecs + nIndex + 1, pRecs + nIndex, sizeof(ZephHistData) * static_cast<size_t>(nCount - nIndex - 1));
  } else {
    // A full list gives up its oldest record for today's.
    std::memmove(pRecs, pRecs + 1, sizeof(ZephHistData) * static_cast<size_t>(nCount - 1));
    nIndex--;
  }
  pRecs[nIndex] = inst;
  return TRUE;
}

BOOL CTAObj::PlaceInstantBars(CStockKey* pKey) {
  if (m_nInstantCount <= 0 || !m_pInstant) {
    m_nInstPos = -1;
    return TRUE;
  }
  const int E = GetDataCount();
  if (!CFrequencyUtility::IsDWM(m_nFreq) && !CFrequencyUtility::IsAdjustDWM(m_nFreq)) {
    if (!IsIntradayFreq()) return TRUE;
    if (E == 0) return FALSE;
    const ZephHistData& newest = m_pInstant[m_nInstantCount - 1];
    ZephHistData& last = Bars()[E - 1];
    if (last.date < newest.date) {
      // The history ends before today's bars: they follow it.
      if (!SetBarSeries(Bars(), E, m_pInstant.get(), m_nInstantCount)) return FALSE;
      m_nInstPos = E;
      m_nInstFirst = 0;
      m_nInstLast = m_nInstantCount - 1;
      return TRUE;
    }
    m_nInstPos = m_nInstFirst = m_nInstLast = -1;
    if (CFrequencyUtility::IsMin(m_nFreq) && last.time == newest.time) last.volume = newest.volume;
    if (CFrequencyUtility::IsTick(m_nFreq) && m_nInstantCount >= 2 && last.time == m_pInstant[m_nInstantCount - 2].time)
      last.volume += newest.volume;
    return TRUE;
  }
  const int today = GetInstantDate(pKey);
  if (!pKey || !pKey->IsQuoteValid() || !today || E == 0) return FALSE;
  const int L = m_nHistLastDate;
  const bool known = L != 0 && L != 19700101 && m_nHistCount > 0;
  if (known && L >= today) {
    m_nInstPos = m_nInstFirst = m_nInstLast = -1;  // the history already holds today
    return TRUE;
  }
  const ZephHistData& inst = m_pInstant[0];
  ZephHistData& last = Bars()[E - 1];
  const bool same = known && IsSamePeriod(m_nFreq, today, last.date, TRUE, L);
  if (same && last.date != 0) {
    MergePeriodBar(&last, inst);
  } else if (last.date != 0) {
    if (!PushBar(inst)) return FALSE;
  } else {
    last = inst;
  }
  m_nInstFirst = m_nInstLast = 0;
  m_nInstPos = GetDataCount() - 1;
  return TRUE;
}

BOOL CTAObj::UpdateTAInstant(CStockKey* pKey) {
  if (!pKey) return FALSE;
  for (const auto& sp : m_dataSeries) {
    if (!sp || sp->GetDataType() <= 0) continue;  // the bar series, wherever it stands
    const bool ok = IsIntradayFreq() ? sp->RefreshMinuteTAData(pKey, m_nFreq) : sp->UpdateInstantRecord(pKey);
    if (!ok) return FALSE;
  }
  return TRUE;
}

BOOL CTAObj::UpdateLive(CStockKey* pKey) {
  const int nNew = BeginLive(pKey);
  if (nNew < 0) return FALSE;
  // The block's own counts: nothing is re-formed.
  const int w = m_pBars ? m_pBars->GetWindowSize() : 0, u = m_pBars ? m_pBars->GetUsedCount() : 0,
            b = m_pBars ? m_pBars->GetBasePos() : 0;
  if (!MergeLive(pKey, nNew, w, u, b)) return FALSE;
  CalcLive(pKey);
  return TRUE;
}

int CTAObj::BeginLive(CStockKey* pKey) {
  if (!pKey) return -1;
  m_live = LiveMark{};
  m_live.before = GetDataCount();
  if (m_live.before > 0) m_live.newest = Bars()[m_live.before - 1];
  m_live.shifts = m_nBlockShifts;
  const int nNew = InstantDataUpdate(pKey);
  if (m_bFixedWindow && !m_bHeldNewest) {
    // Scrolled back past today: only the kept copy of today's bar follows.
    if (m_bTodayKept && m_nInstantCount > 0) {
      if (IsWeekMonthFreq())
        RebuildWeekMonthBar(pKey, &m_todayBar);
      else if (IsDayFreq())
        TakePrices(&m_todayBar, m_pInstant[m_nInstantCount - 1]);
    }
    return -1;
  }
  return nNew;
}

BOOL CTAObj::MergeLive(CStockKey* pKey, int nNew, int nWindow, int nUsed, int nBase) {
  m_bReformed = false;
  if (!pKey || m_nInstantCount <= 0 || !UpdateDataByInstant(pKey, nNew, nWindow, nUsed, nBase)) return FALSE;
  const int before = m_live.before;
  int added = 0;
  if (m_bReformed) {
    added = std::max(0, nNew);  // a new block: its new bars are the merged ones
  } else {
    // Bars pushed the block's oldest records out count as new too.
    const int shifted = m_nBlockShifts - m_live.shifts;
    added = GetDataCount() - before + shifted;
    const int last = before - 1 - shifted;
    const bool changed =
        added != 0 || (last >= 0 && std::memcmp(&Bars()[last], &m_live.newest, sizeof m_live.newest) != 0);
    if (!changed) return FALSE;
  }
  m_live.added = std::max(0, added);
  m_nDataCount += m_live.added;
  // A window that showed the newest bar keeps showing it.
  if (!m_bFixedWindow && added > 0 && m_nBackBars == 0 && GetDataCount() > m_nSlots)
    m_nFirst = GetDataCount() - m_nSlots;
  if (m_bFixedWindow) SetWindowData(m_pBars->GetWindowSize(), m_pBars->GetUsedCount(), m_pBars->GetBasePos());
  return TRUE;
}

BOOL CTAObj::CalcLive(CStockKey* pKey) {
  RefreshRecords(pKey, m_live.added);
  if (!UpdateTAInstant(pKey)) return FALSE;
  if (!m_bInstantCalc) {
    // The block moved under the indicators: every bar's values again.
    CalcIndicators();
    m_bInstantCalc = true;
  } else {
    CalcIndicatorsInstant(m_live.added);
  }
  return TRUE;
}
