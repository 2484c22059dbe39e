// The K-chart pane's newest three bars: the history's newest from the quote
// cache and today's live bar from the key's quote, trades or minute bars.
#include <FrequencyUtility.h>
#include <afxdisp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "KChartModeData.h"
#include "KChartPaneWnd.h"

namespace {

// Zero and negative values count as missing too, so callers can fall back on a default with this
// one test.
bool Has(int v) { return v != kStockNoValue && v > 0; }

// Turns seconds of the day into an HHMMSS number: 34200 gives 9 * 10000 + 30 * 100 + 0 = 93000.
int Hhmmss(int seconds) { return seconds <= 0 ? 0 : seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60; }

// The key's end date, else its trading date; 0 without either.
int ReferenceDate(CStockKey* pKey) {
  if (Has(pKey->GetEndDate())) return pKey->GetEndDate();
  return Has(pKey->GetTradingDate()) ? pKey->GetTradingDate() : 0;
}

// The day before a YYYYMMDD date.
int PreviousDay(int date) {
  // Going through COleDateTime carries over month and year ends: 20240301 gives 20240229.
  COleDateTime d(date / 10000, date / 100 % 100, date % 100, 0, 0, 0);
  d -= COleDateTimeSpan(1, 0, 0, 0);
  return d.GetYear() * 10000 + d.GetMonth() * 100 + d.GetDay();
}

// The buffer's records one place towards the start; the newest is free.
void ShiftLeft(ZephHistData* bars) {
  // Source and target overlap by one record, so this has to be memmove. The oldest bar is dropped,
  // and the buffer must hold three.
  std::memmove(static_cast<void*>(bars), bars + 1, sizeof(ZephHistData) * 2);
  bars[2] = ZephHistData{};
}

struct LivePrice {
  int last;
  double volume;
};

// Today's last price and volume as the quote gives them: after a closing
// auction (state 52, 53) from the newest trade.
LivePrice LiveOf(CStockKey* pKey, int nUnit) {
  const int ticks = pKey->GetTickCurrentIndex(1);
  const int state = pKey->GetField(5);
  // Without trades the index ticks - 1 would be -1, so the quote fields serve instead.
  const bool fromTick = (state == 52 || state == 53) && ticks > 0;
  const int type = pKey->GetSymbolType();
  LivePrice live{};
  live.last = fromTick ? pKey->GetTickField(1, ticks - 1, 48) : pKey->GetField(type == 17 ? 49 : 48);
  const int v = fromTick ? pKey->GetTickField(1, ticks - 1, 52) : pKey->GetField(52);
  // The price is already set here; only the volume stays 0.
  if (v == kStockNoValue) return live;
  if (type == 12) {
    CString text;
    if (fromTick)
      pKey->GetTickFieldString(1, ticks - 1, 52, text);
    else
      pKey->GetFieldString(52, text);
    // Type 12 takes its volume from the text, neither multiplied by the divisor nor divided by
    // nUnit. The integer read above only tells whether there is a volume.
    live.volume = std::atof(text);
  } else {
    const int divisor = Has(pKey->GetField(128)) ? pKey->GetField(128) : 1;
    // The product is formed in 64 bits so that it cannot overflow an int. The division drops the
    // remainder: 1500 shares with divisor 1 and unit 1000 give 1.
    live.volume = static_cast<double>(static_cast<long long>(v) * divisor / nUnit);
  }
  return live;
}

}  // namespace

void CKChartPaneWnd::ReadHistRecord(CStockKey* pKey, int nFreq, HistRecord* pOut) {
  *pOut = HistRecord{};
  if (!pKey) return;
  // The cache's newest bar already holds today's trades, which the live bar brings.
  const int today = ReferenceDate(pKey);
  // The limit also keeps MergeLiveBar right: it adds today's volume to the history's bar, so today
  // must not be in there already.
  const int limit = today > 0 ? PreviousDay(today) : -1;
  ZephHistData* p = nullptr;
  const int n = CFrequencyUtility::IsTick(nFreq) ? 0 : pKey->GetNewHistData(nFreq, limit, 0, 3, 0, &p, TRUE, TRUE);
  if (p && n > 0) {
    // The newest bars sit at the end of the array: of five, those from index 2 on are copied,
    // oldest first. The cap of 3 keeps the copy inside bars.
    pOut->nBars = std::min(n, 3);
    std::memcpy(static_cast<void*>(pOut->bars), p + (n - pOut->nBars), sizeof(ZephHistData) * pOut->nBars);
  }
  // The array is this method's to free; for tick frequencies p is still null and the delete does
  // nothing.
  delete[] p;
  pOut->nAckDate = pKey->GetHistAckDate(nFreq);
  pOut->nCount = pKey->GetHistDataCount(nFreq);
}

void CKChartPaneWnd::RequestHistData() {
  CStockKey* pKey = GetStockKey();
  // A null key still goes through, which empties m_hist so that no bars of an earlier symbol
  // remain.
  ReadHistRecord(pKey, pKey ? GetEffectiveFreq(pKey, GetKChartModeData()) : 0, &m_hist);
  UpdateLastBars(pKey);
}

BOOL CKChartPaneWnd::IsNewPeriod(int nLast, int nRef, int nFreq) {
  // The order of these tests decides ties: no last date wins over no reference date, and a
  // reference of 19700101 wins over a last date of 19700101.
  if (nLast == 0) return TRUE;
  if (nRef == 0) return FALSE;
  if (nRef == 19700101) return TRUE;
  if (nLast == 19700101) return FALSE;
  const auto week = [](int d) {
    // Day 0 of an OLE date is Saturday 1899-12-30, so Monday 1900-01-01 is day 2 and (2 + 5) / 7 =
    // 1. The Sunday after, day 8, still gives 1, and the next Monday, day 9, gives 2.
    const COleDateTime t(d / 10000, d / 100 % 100, d % 100, 0, 0, 0);
    // Weeks from a Monday: whole days since a Monday, by sevens.
    return (static_cast<long>(t.m_dt) + 5) / 7;
  };
  if (CFrequencyUtility::IsWAdjustW(nFreq)) return week(nLast) != week(nRef);
  if (CFrequencyUtility::IsMAdjustM(nFreq)) return nLast / 100 != nRef / 100;
  return TRUE;
}

BOOL CKChartPaneWnd::UpdateLastBars(CStockKey* pKey) {
  m_nLastBars = 0;
  const BOOL filled = FillQuoteBlock(pKey, m_hist, m_lastBars);
  // Unfilled places were zeroed, so a date of 0 marks an empty one.
  for (const ZephHistData& b : m_lastBars) m_nLastBars += b.date != 0 ? 1 : 0;
  return filled;
}

BOOL CKChartPaneWnd::FillCompareQuoteBlock(CStockKey* pKey, const HistRecord& hist, ZephHistData* pBlock,
                                           int nIndex) {
  if (!pBlock) return FALSE;
  if (nIndex != -1) {
    std::memset(static_cast<void*>(pBlock), 0, sizeof(ZephHistData) * 3);
    return FALSE;
  }
  return FillQuoteBlock(pKey, hist, pBlock);
}

BOOL CKChartPaneWnd::FillQuoteBlock(CStockKey* pKey, const HistRecord& hist, ZephHistData* pBars) {
  // Clearing comes first so that each early return below leaves three empty bars, not old ones.
  std::memset(static_cast<void*>(pBars), 0, sizeof(ZephHistData) * 3);
  CKChartModeData* pData = GetKChartModeData();
  if (!pKey || !pKey->IsQuoteValid() || !pData) return FALSE;
  const int ref = ReferenceDate(pKey);
  if (!ref) return FALSE;
  const int nFreq = GetEffectiveFreq(pKey, pData);
  // The history's records at the end of the buffer.
  const auto copyHistory = [&] {
    // Aligned to the right so that the newest is at index 2: two records fill places 1 and 2, and
    // place 0 stays empty.
    std::memcpy(static_cast<void*>(pBars + (3 - hist.nBars)), hist.bars, sizeof(ZephHistData) * hist.nBars);
  };
  if (CFrequencyUtility::IsTick(nFreq)) {
    ZephHistTick* t = nullptr;
    const int n = pKey->GetNewTickData(-1, 0, 3, 0, &t, TRUE, TRUE);
    for (int i = 0; i < n && i < 3; i++) {
      const ZephHistTick& k = t[n - 1 - i];
      ZephHistData& b = pBars[2 - i];
      b.date = k.date;
      b.date2 = k.date2;
      b.time = k.time;
      b.sequence = k.sequence;
      b.volume = k.volume < 0 ? 0 : k.volume;
      b.open = b.high = b.low = b.close = k.price;
    }
    if (n > 0 && t[n - 1].date < ref) AppendLiveBar(pKey, nFreq, pBars);
    delete[] t;
  } else if (CFrequencyUtility::IsMin(nFreq)) {
    copyHistory();
    if (hist.nBars == 0 || pBars[2].date < ref) AppendLiveBar(pKey, nFreq, pBars);
  } else if (CFrequencyUtility::IsDAdjustD(nFreq)) {
    copyHistory();
    if (hist.nCount == 0 || hist.nAckDate < ref) AppendLiveBar(pKey, nFreq, pBars);
  } else if (CFrequencyUtility::IsWAdjustW(nFreq) || CFrequencyUtility::IsMAdjustM(nFreq)) {
    copyHistory();
    if (hist.nCount == 0 || hist.nAckDate < ref) {
      // A live day in a new week or month gets its own bar; otherwise it is folded into the
      // history's unfinished one.
      if (hist.nBars == 0 || IsNewPeriod(pBars[2].date, ref, nFreq))
        AppendLiveBar(pKey, nFreq, pBars);
      else
        MergeLiveBar(pKey, nFreq, pBars);
    }
  }
  return TRUE;
}

void CKChartPaneWnd::AppendLiveBar(CStockKey* pKey, int nFreq, ZephHistData* pBars) {
  const int ref = ReferenceDate(pKey);
  if (!ref || pKey->GetField(48) == kStockNoValue) return;
  // At least 1, as the volumes are divided by it.
  const int unit = std::max(1, pKey->GetDBLotSize(nFreq));
  const int divisor = Has(pKey->GetField(128)) ? pKey->GetField(128) : 1;
  if (CFrequencyUtility::IsMin(nFreq)) {
    pKey->UpdateMinTickData(nFreq);
    const std::vector<ZephMinTick>& mins = pKey->GetMinTickData(nFreq);
    if (mins.empty()) return;
    // The loop then overwrites from the newest place back. With one live minute the history's two
    // newest bars stay before it; with three or more none of the history is left.
    ShiftLeft(pBars);
    const int n = static_cast<int>(mins.size());
    for (int i = 0; i < 3 && i < n; i++) {
      const ZephMinTick& m = mins[static_cast<size_t>(n - 1 - i)];
      ZephHistData& b = pBars[2 - i];
      b = ZephHistData{};
      b.date = ref;
      b.date2 = m.date;
      b.time = Hhmmss(m.time);
      b.open = m.open;
      b.high = m.high;
      b.low = m.low;
      b.close = m.close;
      b.volume = static_cast<double>(static_cast<long long>(m.volume) * divisor / unit);
    }
    return;
  }
  if (CFrequencyUtility::IsTick(nFreq)) {
    const int n = pKey->GetTickCurrentIndex(1);
    if (n <= 0) return;
    ShiftLeft(pBars);
    for (int i = 0; i < 3 && i < n; i++) {
      const int time = pKey->GetTickField(1, n - 1 - i, 47), price = pKey->GetTickField(1, n - 1 - i, 48);
      if (!Has(time) || !Has(price)) break;
      ZephHistData& b = pBars[2 - i];
      b = ZephHistData{};
      b.date = b.date2 = ref;
      b.time = Hhmmss(time);
      b.open = b.high = b.low = b.close = price;
      const int v = pKey->GetTickField(1, n - 1 - i, 51);
      // The bar keeps its price and a volume of 0.
      if (v == kStockNoValue) continue;
      if (pKey->GetSymbolType() == 12) {
        CString text;
        pKey->GetTickFieldString(1, n - 1 - i, 51, text);
        b.volume = std::atof(text);
      } else {
        b.volume = static_cast<double>(static_cast<long long>(v) * divisor / unit);
      }
    }
    return;
  }
  ShiftLeft(pBars);
  const LivePrice live = LiveOf(pKey, unit);
  ZephHistData& b = pBars[2];
  b.date = b.date2 = ref;
  // A missing open, high or low takes the last price, so the bar has no zero prices while there is
  // a last one.
  const auto orLast = [&live](int v) { return Has(v) ? v : live.last; };
  b.open = orLast(pKey->GetField(7));
  b.high = orLast(pKey->GetField(8));
  b.low = orLast(pKey->GetField(9));
  b.close = live.last;
  b.volume = live.volume;
}

// Date and open stay those of the history's bar; only high, low, close and volume take in today.
void CKChartPaneWnd::MergeLiveBar(CStockKey* pKey, int nFreq, ZephHistData* pBars) {
  if (!ReferenceDate(pKey)) return;
  ZephHistData& b = pBars[2];
  const int high = pKey->GetField(8), low = pKey->GetField(9);
  if (Has(high)) b.high = std::max(b.high, high);
  // A low of 0 means none yet, and a plain minimum would keep it: 0 and 95 give 95, while 90 and
  // 95 give 90.
  if (Has(low)) b.low = b.low > 0 ? std::min(b.low, low) : low;
  const LivePrice live = LiveOf(pKey, std::max(1, pKey->GetDBLotSize(nFreq)));
  if (Has(live.last)) b.close = live.last;
  // This adds up, so the bar must be freshly copied from the history before each call, as
  // FillQuoteBlock does; a second merge would count today twice.
  if (live.volume > 0) b.volume += live.volume;
}
