// Bars around an anchor bar: the cache's history (which this model reads up
// to the day before today) joined with today's instant bars without a gap or
// a bar twice, and the window's scrolling steps that fetch them.
#include <FrequencyUtility.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "TAObj.h"
#include "zdiag/Diag.h"

namespace {

constexpr zdiag::Channel kLog{"chart.ta"};

// A new[]'d copy for the caller; null (count 0) for none or without memory.
ZephHistData* ToBuffer(const std::vector<ZephHistData>& bars, int* pCount) {
  *pCount = 0;
  if (bars.empty()) return nullptr;
  ZephHistData* p = new (std::nothrow) ZephHistData[bars.size()];
  if (!p) {
    kLog.Trace("no memory for %d bars", static_cast<int>(bars.size()));
    return nullptr;
  }
  std::memcpy(p, bars.data(), sizeof(ZephHistData) * bars.size());
  *pCount = static_cast<int>(bars.size());
  return p;
}

bool Append(std::vector<ZephHistData>* pTo, const ZephHistData* p, int n) {
  try {
    if (p && n > 0) pTo->insert(pTo->end(), p, p + n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

BOOL CTAObj::GetRecordDateTime(const ZephHistData* pRecs, int i, int* pDate, int* pTime, int* pSeq) const {
  if (!pRecs || i < 0) return FALSE;
  const ZephHistData& r = pRecs[i];
  const bool intraday = IsIntradayFreq();
  if (pDate) *pDate = intraday && r.date2 > 0 ? r.date2 : r.date;
  if (pTime) *pTime = r.time;
  if (pSeq) *pSeq = intraday ? r.sequence : 0;
  return TRUE;
}

int CTAObj::FindInstantBar(int nDate, int nTime, int nSeq, int* pKind) const {
  if (pKind) *pKind = 0;
  const int n = m_pInstant ? m_nInstantCount : 0;
  if (n <= 0) return -1;
  if (nDate == -1) {
    if (pKind) *pKind = 2;
    return n - 1;
  }
  for (int i = 0; i < n; i++) {
    const ZephHistData& b = m_pInstant[i];
    if ((b.date == nDate || b.date2 == nDate) && b.time == nTime && (nSeq == -1 || b.sequence == nSeq)) {
      if (pKind) *pKind = 1;
      return i;
    }
  }
  for (int i = n - 1; i >= 0; i--) {
    const ZephHistData& b = m_pInstant[i];
    const int d = b.date2 > 0 ? b.date2 : b.date;
    if ((d == nDate && b.time < nTime) || (d > 0 && d < nDate)) {
      if (pKind) *pKind = 2;
      return std::min(i + 1, n - 1);
    }
  }
  return -1;
}

int CTAObj::CopyInstantBars(const ZephHistData* pBars, int nBars, ZephHistData* pTarget, int nFrom, int nTo) {
  if (!pBars || !pTarget) return 0;
  nFrom = std::max(0, nFrom);
  nTo = std::min(nTo, nBars - 1);
  if (nTo < nFrom) return 0;
  std::memmove(pTarget, pBars + nFrom, sizeof(ZephHistData) * static_cast<size_t>(nTo - nFrom + 1));
  return nTo - nFrom + 1;
}

int CTAObj::LastInstantBefore(int nDate, int nTime, int nSeq, BOOL bInclude) const {
  const int n = m_pInstant ? m_nInstantCount : 0;
  if (n <= 0) return -1;
  if (nDate == -1) return n - 1;
  int kind = 0;
  const int d = FindInstantBar(nDate, nTime, nSeq, &kind);
  if (d < 0) return -1;
  if (kind == 1) return bInclude ? d : d - 1;
  // An insertion point is the bar after the anchor, unless every instant
  // bar lies before the anchor (the point is clamped to the last).
  const ZephHistData& b = m_pInstant[d];
  const int bd = b.date2 > 0 ? b.date2 : b.date;
  return d == n - 1 && ((bd == nDate && b.time < nTime) || bd < nDate) ? d : d - 1;
}

int CTAObj::CopyInstantBefore(ZephHistData* pTarget, int n, int nDate, int nTime, BOOL bInclude) const {
  const int to = LastInstantBefore(nDate, nTime, -1, bInclude);
  if (!pTarget || n <= 0 || to < 0) return 0;
  const int from = std::max(0, to - n + 1);
  return CopyInstantBars(pTarget + (n - (to - from + 1)), from, to);
}

ZephHistData* CTAObj::CopyInstantRange(int nDate, int nTime, int nSeq, int nCount, BOOL bBefore, BOOL bInclude,
                                       int* pCount) const {
  *pCount = 0;
  const int n = m_pInstant ? m_nInstantCount : 0;
  if (n <= 0 || nCount <= 0) return nullptr;
  int from = 0, to = -1;
  if (!bBefore) {
    int kind = 0;
    const int d = FindInstantBar(nDate, nTime, nSeq, &kind);
    // An anchor before every instant bar (the history's) is followed by all of them.
    if (d < 0 && nDate > 0 && nDate <= (m_pInstant[0].date2 > 0 ? m_pInstant[0].date2 : m_pInstant[0].date)) {
      from = 0;
    } else if (kind == 1) {
      from = bInclude ? d : d + 1;
    } else {
      return nullptr;
    }
    to = std::min(n - 1, from + nCount - 1);
  } else {
    to = LastInstantBefore(nDate, nTime, nSeq, bInclude);
    from = std::max(0, to - nCount + 1);
  }
  if (to < from) return nullptr;
  ZephHistData* p = new (std::nothrow) ZephHistData[static_cast<size_t>(to - from + 1)];
  if (!p) {
    kLog.Trace("no memory for %d bars", to - from + 1);
    return nullptr;
  }
  *pCount = CopyInstantBars(p, from, to);
  return p;
}

const ZephHistData* CTAObj::GetTodayBar() const {
  return m_nInstPos >= 0 ? GetBar(m_nInstPos) : m_bTodayKept ? &m_todayBar : nullptr;
}

int CTAObj::MergeTodayBar(CStockKey* pKey, ZephHistData* pBuf, int nCount, int nCapacity) const {
  nCount = std::max(0, nCount);
  const ZephHistData* pToday = GetTodayBar();
  if (!pKey || !pBuf || nCapacity <= 0 || !pToday || !pKey->IsQuoteValid()) return nCount;
  const int today = GetInstantDate(pKey);
  if (!today || today == pKey->GetHistAckDate(m_nFreq)) return nCount;  // the history holds today
  if (nCount > 0) {
    ZephHistData& last = pBuf[nCount - 1];
    if (last.date > pToday->date) return nCount;
    if (last.date > 0 && IsSamePeriod(m_nFreq, today, last.date, FALSE, 0)) {
      last.date = pToday->date;
      TakePrices(&last, *pToday);
      return nCount;
    }
  }
  if (nCount >= nCapacity) {
    std::memmove(pBuf, pBuf + 1, sizeof(ZephHistData) * static_cast<size_t>(nCapacity - 1));
    nCount = nCapacity - 1;
  }
  pBuf[nCount] = *pToday;
  return nCount + 1;
}

ZephHistData* CTAObj::GetKBars(CStockKey* pKey, int nDate, int nTime, int nSeq, int nCount, BOOL bBefore,
                               BOOL bInclude, int* pCount) {
  *pCount = 0;
  if (!pKey || nCount <= 0 || !CFrequencyUtility::IsValid(m_nFreq) || CFrequencyUtility::IsOther(m_nFreq))
    return nullptr;
  const int today = GetInstantDate(pKey);
  // The cache's history holds today's running bar as well: today's bars are
  // the instant ones, so the history's of today's period are left out.
  const auto history = [&](int date, int time, int seq, int count, BOOL before, BOOL keep) {
    std::vector<ZephHistData> bars;
    int n = 0;
    ZephHistData* p = pKey->GetNewKData(m_nFreq, date, time, seq, count, before, keep, &n);
    if (!Append(&bars, p, n)) bars.clear();
    delete[] p;
    if (today > 0)
      bars.erase(std::remove_if(bars.begin(), bars.end(),
                                [&](const ZephHistData& b) {
                                  return b.date >= today ||
                                         (!IsIntradayFreq() && IsSamePeriod(m_nFreq, today, b.date, FALSE, 0));
                                }),
                 bars.end());
    return bars;
  };
  std::vector<ZephHistData> out;
  if (IsIntradayFreq()) {
    int n = 0;
    std::unique_ptr<ZephHistData[]> inst;
    if (bBefore) {
      inst.reset(CopyInstantRange(nDate, nTime, nSeq, nCount, TRUE, bInclude, &n));
      int d = nDate, t = nTime, s = nSeq;
      BOOL keep = bInclude;
      if (n > 0) {
        GetRecordDateTime(inst.get(), 0, &d, &t, &s);
        keep = FALSE;
      }
      out = n < nCount ? history(d, t, s, nCount - n, TRUE, keep) : std::vector<ZephHistData>{};
      if (!Append(&out, inst.get(), n)) return nullptr;
    } else {
      out = history(nDate, nTime, nSeq, nCount, FALSE, bInclude);
      int d = nDate, t = nTime, s = nSeq;
      BOOL keep = bInclude;
      if (!out.empty()) {
        GetRecordDateTime(out.data(), static_cast<int>(out.size()) - 1, &d, &t, &s);
        keep = FALSE;
      }
      const int left = nCount - static_cast<int>(out.size());
      if (left > 0) inst.reset(CopyInstantRange(d, t, s, left, FALSE, keep, &n));
      if (!Append(&out, inst.get(), n)) return nullptr;
    }
  } else {
    out = history(nDate, nTime, 0, nCount, bBefore, bInclude);
    // Today's bar (as merged into the held bars) closes the list when the
    // list reaches today: the history ran out after the anchor, or the
    // anchor is today's bar itself.
    const ZephHistData* pToday = GetTodayBar();
    const bool anchorToday = today > 0 && nDate > 0 && IsSamePeriod(m_nFreq, today, nDate, FALSE, 0) && nDate >= today;
    const bool reach = bBefore ? anchorToday && bInclude : !anchorToday && static_cast<int>(out.size()) < nCount;
    if (pToday && reach && nDate <= pToday->date) {
      const int n = static_cast<int>(out.size());
      try {
        out.resize(static_cast<size_t>(std::max(n + (bBefore ? 0 : 1), nCount)));
      } catch (const std::bad_alloc&) {
        return nullptr;
      }
      out.resize(static_cast<size_t>(MergeTodayBar(pKey, out.data(), n, bBefore ? nCount : n + 1)));
    }
  }
  return ToBuffer(out, pCount);
}

BOOL CTAObj::ScrollBack(CStockKey* pKey, int nWindow, int /*nUsed*/, int nBase, int nBars, int* pAdded) {
  if (pAdded) *pAdded = 0;
  if (!pKey) return FALSE;
  if (nBars <= 0) return TRUE;
  const int step = std::max(1, std::min(nBars, nWindow - 1));
  if (m_bFixedWindow) {
    // The block is the window's: each step reads what it and the warm-up need.
    for (int left = nBars; left > 0;) {
      if (GetDataCount() == 0) return FALSE;
      const int s = std::min(left, step);
      const int need = s + nBase - m_nFirst;
      if (need > 0 && HasOlderBars()) {
        const int k = LoadMoreBars(pKey, need);
        if (pAdded) *pAdded += k;
      }
      m_nFirst = std::max(0, m_nFirst - s);
      left -= s;
    }
    return TRUE;
  }
  // A step (not a jump to the first held bar) past the held bars reads
  // older ones, a window more than the step needs.
  const bool jump = nBars > std::max(1, nWindow);
  for (int left = nBars; left > 0;) {
    if (GetDataCount() == 0) return FALSE;
    const int s = std::min(left, step);
    if (!jump && m_nFirst - s - nBase < 0 && HasOlderBars()) {
      const int k = LoadMoreBars(pKey, s + nBase - m_nFirst + std::max(1, nWindow));
      if (pAdded) *pAdded += k;
    }
    ScrollBars(-s);
    left -= s;
  }
  return TRUE;
}

BOOL CTAObj::ScrollForward(CStockKey* pKey, int nWindow, int nUsed, int /*nBase*/, int nBars) {
  if (!pKey) return FALSE;
  if (nBars <= 0) return TRUE;
  const int step = std::max(1, std::min(nBars, nWindow - 1));
  if (m_bFixedWindow) {
    // Each step reads the bars past the block it and the window's slots need.
    for (int left = nBars; left > 0;) {
      if (GetDataCount() == 0) return FALSE;
      const int s = std::min(left, step);
      const int first = m_nFirst + s;
      const int need = first + std::max(1, nWindow) - GetDataCount();
      if (need > 0 && !m_bHeldNewest) RefetchWindow(pKey, need);
      m_nFirst = std::min(first, std::max(0, GetDataCount() - std::max(1, nUsed)));
      left -= s;
    }
    return TRUE;
  }
  const bool jump = nBars > std::max(1, nWindow);  // to the newest held bar
  for (int left = nBars; left > 0;) {
    const int E = GetDataCount();
    if (E == 0) return FALSE;
    const int s = std::min(left, step);
    // A step past the newest held bar fetches the bars after it.
    if (!jump && m_nFirst + s + nWindow > E) {
      int d = 0, t = 0, q = 0, n = 0;
      GetRecordDateTime(Bars(), E - 1, &d, &t, &q);
      std::unique_ptr<ZephHistData[]> after(GetKBars(pKey, d, t, q, s + std::max(0, nWindow - nUsed), FALSE, FALSE, &n));
      int taken = 0;
      for (int i = 0; i < n && AppendBar(after[i]); i++) taken++;
      if (taken > 0) {
        LoadRecords(pKey);
        CalcIndicators();
      }
    }
    ScrollBars(s);
    left -= s;
  }
  return TRUE;
}
