// The three-line-break model's bars: reads from the quote cache with today's
// (instant) bars merged in, the loads of the window and the sub charts' data
// subscriptions.
#include <FrequencyUtility.h>

#include <algorithm>
#include <new>
#include <vector>

#include "KChartModeData.h"
#include "TAObj.h"
#include "TATLBObj.h"

namespace {

// new[]'d copy of the bars for the caller; null (count 0) when empty or out of memory.
ZephHistData* HandOver(const std::vector<ZephHistData>& bars, int* pCount) {
  if (pCount) *pCount = 0;
  if (bars.empty()) return nullptr;
  auto* p = new (std::nothrow) ZephHistData[bars.size()];
  if (!p) return nullptr;
  std::copy(bars.begin(), bars.end(), p);
  if (pCount) *pCount = int(bars.size());
  return p;
}

// Takes ownership of a cache read.
std::vector<ZephHistData> TakeBars(ZephHistData* p, int n) {
  std::vector<ZephHistData> bars;
  if (p && n > 0) bars.assign(p, p + n);
  delete[] p;
  return bars;
}

bool KeyBefore(int d1, int t1, int d2, int t2) { return d1 < d2 || (d1 == d2 && t1 < t2); }

}  // namespace

int CTATLBObj::CopyInstantBars(ZephHistData* pDest, int nFrom, int nTo) const {
  return CTAObj::CopyInstantBars(m_instant.data(), GetInstantCount(), pDest, nFrom, nTo);
}

ZephHistData* CTATLBObj::CopyInstantBarsAround(int nDate, int nTime, int nThird, int nMax, BOOL bBefore,
                                               BOOL bKeepExact, int* pCount) const {
  if (pCount) *pCount = 0;
  int kind = 0;
  int f = FindInstantBar(nDate, nTime, nThird, &kind);
  const int count = GetInstantCount();
  if (count == 0 || nMax <= 0) return nullptr;
  std::vector<ZephHistData> out;
  if (bBefore) {
    if (!bKeepExact && kind == 1) f--;
    if (f < 0) return nullptr;
    const int n = std::min(f + 1, nMax);
    out.assign(m_instant.begin() + (f + 1 - n), m_instant.begin() + f + 1);
  } else {
    // A bar found before the key is not after it: the copy starts past it.
    if (kind == 2 || (kind == 1 && !bKeepExact)) f++;
    f = std::max(f, 0);
    if (f >= count) return nullptr;
    const int n = std::min(count - f, nMax);
    out.assign(m_instant.begin() + f, m_instant.begin() + f + n);
  }
  return HandOver(out, pCount);
}

ZephHistData* CTATLBObj::GetKDataWithInstant(const KDataRead& r) const {
  if (r.pCount) *r.pCount = 0;
  if (!r.pKey || r.nCount <= 0) return nullptr;
  const int freq = GetEffectiveFreq(r.pKey);
  const bool minute = CFrequencyUtility::IsMin(freq) != FALSE;
  const bool dayBased = freq >= 8 && freq <= 13;
  const int L = m_nNewestHistDate;
  int date = r.nDate, time = r.nTime;
  BOOL keep = r.bKeep;
  std::vector<ZephHistData> hist, instant;
  if (r.bBackward) {
    if (minute || (dayBased && (L <= 0 || L != date))) {
      int n = 0;
      ZephHistData* p = CopyInstantBarsAround(date, time, dayBased ? -1 : r.nThird, r.nCount, TRUE, keep, &n);
      instant = TakeBars(p, n);
      if (!instant.empty()) {
        GetBarKey(freq, instant.data(), 0, &date, &time, nullptr);
        if (freq == 11 && L == date && m_dTodayVolume > 0) instant.front().volume = m_dTodayVolume;
        keep = FALSE;
      }
    }
    const int remaining = r.nCount - int(instant.size());
    if (remaining > 0) {
      // Without keep the key's own bar does not come: one more is asked for in case it does.
      const bool dropKey = !keep && date > 0;
      ZephHistData* p = nullptr;
      const int n = r.pKey->GetNewHistData(freq, date, time, remaining + (dropKey ? 1 : 0), 0, &p, TRUE, keep);
      hist = TakeBars(p, n);
      if (dropKey)
        while (!hist.empty()) {
          int d = 0, t = 0;
          GetBarKey(freq, hist.data(), int(hist.size()) - 1, &d, &t, nullptr);
          // A week or month bar of the key's period is the key's bar, whatever day it ends on.
          const bool keyPeriod = freq >= 12 && IsSamePeriod(freq, d, date, FALSE, L);
          if (dayBased ? d < date && !keyPeriod : KeyBefore(d, t, date, time)) break;
          hist.pop_back();
        }
      if (int(hist.size()) > remaining) hist.erase(hist.begin(), hist.end() - remaining);
    }
  } else {
    ZephHistData* p = nullptr;
    const int n = r.pKey->GetNewHistData(freq, date, time, r.nCount, 1, &p, TRUE, keep);
    hist = TakeBars(p, n);
    if (!hist.empty() && !keep) {
      int d = 0, t = 0;
      GetBarKey(freq, hist.data(), 0, &d, &t, nullptr);
      if (d == date && t == time) hist.erase(hist.begin());
    }
    const int remaining = r.nCount - int(hist.size());
    int d = date, t = time;
    BOOL keepExact = keep;
    if (!hist.empty()) {
      GetBarKey(freq, hist.data(), int(hist.size()) - 1, &d, &t, nullptr);
      keepExact = FALSE;  // after the last cache bar
    }
    const bool dayLike = minute || freq == 8 || freq == 11;
    if (remaining > 0 && (dayLike || remaining == 1)) {
      int got = 0;
      ZephHistData* q = CopyInstantBarsAround(d, t, -1, dayLike ? remaining : 1, FALSE, keepExact, &got);
      instant = TakeBars(q, got);
      // The other day-based frequencies take today's bar only into the newest history period.
      if (!dayLike && !instant.empty() && instant.front().date != L) instant.clear();
    }
  }
  hist.insert(hist.end(), instant.begin(), instant.end());
  if (!hist.empty()) MergeAdjustedLastBar(&hist.back(), r.pKey);
  return HandOver(hist, r.pCount);
}

BOOL CTATLBObj::MergeAdjustedLastBar(ZephHistData* pBar, CStockKey* pKey) const {
  if (!pBar || !pKey || pBar->date <= 0) return FALSE;
  const int freq = GetEffectiveFreq(pKey);
  if (freq != 12 && freq != 13) return FALSE;
  const int today = pKey->GetTradingDate();
  // The cache's history already ends on today: its bars hold today.
  if (today <= 0 || today == pKey->GetHistAckDate(freq)) return FALSE;
  // A bar holding today already, or of an earlier period, takes nothing.
  if (pBar->date >= today || !IsSamePeriod(freq, pBar->date, today, FALSE, m_nNewestHistDate)) return FALSE;
  ZephHistData* p = nullptr;
  std::vector<ZephHistData> day = TakeBars(p, pKey->GetNewHistData(11, -1, 0, 1, 0, &p, TRUE, FALSE));
  if (day.empty() || day.back().date != today) return FALSE;
  const ZephHistData& t = day.back();
  pBar->high = std::max(pBar->high, t.high);
  pBar->low = pBar->low > 0 ? std::min(pBar->low, t.low) : t.low;
  pBar->close = t.close;
  pBar->volume += t.volume;
  pBar->date = pBar->date2 = today;
  return TRUE;
}

BOOL CTATLBObj::AppendBars(const BarsAppend& a) {
  if (!a.pBars || a.nCount <= 0) return FALSE;
  std::vector<ZephHistData> hist;
  try {
    hist.reserve(size_t(a.nCount));
  } catch (const std::bad_alloc&) {
    // No room for the bars: an empty window rather than a part of them.
    m_hist.clear();
    m_instant.clear();
    m_lines.clear();
    m_nNewestHistDate = 0;
    return FALSE;
  }
  for (int i = 0; i < a.nCount; i++) {
    const ZephHistData& b = a.pBars[i];
    int kind = 0;
    FindInstantBar(b.date2, b.time, -1, &kind);
    if (kind != 1) hist.push_back(b);  // today's bars stay instant
  }
  SetHistBars(std::move(hist));
  const ZephHistData* first = !m_hist.empty() ? &m_hist.front() : GetInstantBar(0);
  const ZephHistData* last = !m_instant.empty() ? &m_instant.back() : !m_hist.empty() ? &m_hist.back() : nullptr;
  const int freq = GetEffectiveFreq(a.pKey);
  if (first) GetBarKey(freq, first, 0, &m_nFirstKey[0], &m_nFirstKey[1], nullptr);
  if (last) GetBarKey(freq, last, 0, &m_nLastKey[0], &m_nLastKey[1], nullptr);
  return TRUE;
}

void CTATLBObj::GetHeldKeys(int* pFirstDate, int* pFirstTime, int* pLastDate, int* pLastTime) const {
  if (pFirstDate) *pFirstDate = m_nFirstKey[0];
  if (pFirstTime) *pFirstTime = m_nFirstKey[1];
  if (pLastDate) *pLastDate = m_nLastKey[0];
  if (pLastTime) *pLastTime = m_nLastKey[1];
}

int CTATLBObj::LoadBars(CStockKey* pKey, int nCount) {
  m_hist.clear();
  m_instant.clear();
  m_nNewestHistDate = 0;
  m_nFirstKey[0] = m_nFirstKey[1] = m_nLastKey[0] = m_nLastKey[1] = 0;
  m_bHistoryStart = FALSE;
  if (!pKey || nCount <= 0) return 0;
  // The newest bar is today's: it stays an instant bar, so a trade rebuilds only the trailing lines.
  ZephHistData* p = nullptr;
  std::vector<ZephHistData> today = TakeBars(p, pKey->GetNewHistData(GetEffectiveFreq(pKey), -1, 0, 1, 0, &p, TRUE, FALSE));
  if (!today.empty()) MergeAdjustedLastBar(&today.back(), pKey);
  SetInstantBars(std::move(today));
  int n = 0;
  ZephHistData* bars = GetKDataWithInstant({pKey, -1, 0, -1, nCount, TRUE, TRUE, &n});
  m_bHistoryStart = n < nCount;
  AppendBars({pKey, 0, nCount, nCount, bars, n});
  delete[] bars;
  return GetHeldCount();
}

int CTATLBObj::LoadMoreBars(CStockKey* pKey, int nVisible, int nExtra) {
  const int want = std::max(0, nVisible) + std::max(0, nExtra);
  if (!pKey || want <= 0 || GetHeldCount() == 0) return GetHeldCount();
  int date = 0, time = 0;
  const ZephHistData* last = !m_instant.empty() ? &m_instant.back() : &m_hist.back();
  const int freq = GetEffectiveFreq(pKey);
  GetBarKey(freq, last, 0, &date, &time, nullptr);
  int n = 0;
  ZephHistData* bars = GetKDataWithInstant({pKey, date, time, -1, want, TRUE, TRUE, &n});
  m_bHistoryStart = n < want;
  if (bars && n < want) {
    // The history starts inside the span: the span from its oldest bar on.
    int d = 0, t = 0, m = 0;
    GetBarKey(freq, bars, 0, &d, &t, nullptr);
    ZephHistData* fwd = GetKDataWithInstant({pKey, d, t, -1, want, FALSE, TRUE, &m});
    if (fwd && m > n) std::swap(bars, fwd), std::swap(n, m);
    delete[] fwd;
  }
  if (n > 0) AppendBars({pKey, nExtra, nVisible, want, bars, n});
  delete[] bars;
  return GetHeldCount();
}

BOOL CTATLBObj::ExtendDataBack(CStockKey* pKey, int nFirstNeeded, int nVisible, int nExtra) {
  if (nFirstNeeded >= 0) return TRUE;
  if (m_bHistoryStart) return FALSE;
  const int held = GetHeldCount();
  // The held bars' indexes move up by those read before them.
  const int now = LoadMoreBars(pKey, held - nFirstNeeded, nExtra);
  return nFirstNeeded + (now - held) >= 0;
}

BOOL CTATLBObj::ExtendDataForward(CStockKey* pKey, int nFirstNeeded, int nVisible, int nExtra) {
  const int held = GetHeldCount();
  if (nFirstNeeded + nVisible <= held) return TRUE;
  return nFirstNeeded + nVisible <= LoadMoreBars(pKey, nFirstNeeded + nVisible, nExtra);
}

BOOL CTATLBObj::ExtendData(CStockKey* pKey, int nFirstNeeded, int nVisible, int nExtra) {
  if (!pKey) return FALSE;
  const BOOL back = ExtendDataBack(pKey, nFirstNeeded, nVisible, nExtra);
  // What was read before the held bars moved the view's first index with them.
  return back && ExtendDataForward(pKey, std::max(0, nFirstNeeded), nVisible, nExtra);
}

BOOL CTATLBObj::ResizeWindow(CStockKey* pKey, int nWindow, int nRead, int nWarmUp) {
  const int need = std::max(0, nRead) + std::max(0, nWarmUp);
  const int held = GetHeldCount();
  if (!pKey || need <= held || held == 0) return need <= held;
  ExtendData(pKey, held - need, std::max(need, nWindow), 0);
  return GetHeldCount() >= need || m_bHistoryStart;
}

BOOL CTATLBObj::AddSubChartTAData(CStockKey* pKey) {
  if (!pKey || !m_pData) return FALSE;
  const CString id = pKey->GetIDText();
  if (m_bTASubscribed && id == m_strTASymbol) return TRUE;
  m_taSubs.clear();
  m_bTASubscribed = CTAObj::AddTADataTypes(pKey, m_pData, GetEffectiveFreq(pKey), &m_taSubs);
  m_strTASymbol = id;
  return m_bTASubscribed;
}

BOOL CTATLBObj::RemoveSubChartTAData(CStockKey* pKey) {
  if (!pKey || !m_pData) return FALSE;
  // Exactly what was subscribed on this key: the settings may have changed since.
  if (m_bTASubscribed && pKey->GetIDText() == m_strTASymbol)
    for (const CTAObj::TADataSub& sub : m_taSubs) pKey->RemoveTADataType(sub.nKind, sub.nFreq, sub.strText);
  m_taSubs.clear();
  m_bTASubscribed = FALSE;
  return TRUE;
}
