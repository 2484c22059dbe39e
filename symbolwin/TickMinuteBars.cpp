// The child base's one-minute bars and the volume at the ask and at the bid.
#include <zephStock.h>

#include <algorithm>
#include <utility>

#include "ColorScheme.h"
#include "TickChildWnd.h"

namespace {

bool ValidTime(int t) { return t != kStockNoValue && t > 0 && t <= 86400; }
bool ValidVolume(int v) { return v != kStockNoValue && v >= 0; }
// Type 6 with subtype 1 may quote at zero or below, so only a missing value is refused there.
bool ValidPrice(CStockKey* pKey, int p) {
  if (p == kStockNoValue) return false;
  if (pKey->GetSymbolType() == 6 && pKey->GetSubType() == 1) return true;
  return p > 0;
}
bool SideFromList1(int nType) {
  return nType == 1 || nType == 6 || nType == 9 || nType == 12 || nType == 13 || nType == 16;
}
bool SideFromList5(int nType) { return nType == 2 || nType == 3 || nType == 4 || nType == 11 || nType == 15; }

}  // namespace

// The list also tells how volumes are read: list 1 holds single trades with their side, list 5
// running totals of both sides, and 0 means the type has neither.
int CTickChildWnd::GetBuySellTickList(CStockKey* pKey) {
  if (!pKey) return 0;
  const int type = pKey->GetSymbolType();
  return SideFromList1(type) ? 1 : SideFromList5(type) ? 5 : 0;
}

BOOL CTickChildWnd::HasBuySellVolume(CStockKey* pKey) { return GetBuySellTickList(pKey) != 0; }

// Writes an output only where a value is found, so callers set both to 0 first. nIndex counts the
// ticks of list 1; for list 5 it is one ahead of the entry, so tick 1 reads entry 0 and tick 0 has
// nothing.
void CTickChildWnd::GetTickBuySellVolume(CStockKey* pKey, int nIndex, int* pBuy, int* pSell) {
  const int list = GetBuySellTickList(pKey);
  if (!list || !pBuy || !pSell) return;
  const int count = pKey->GetTickCurrentIndex(list);
  if (count <= 0) return;
  if (list == 1) {
    if (nIndex < 0 || nIndex >= count) return;
    const int v = pKey->GetTickField(1, nIndex, 51);
    if (!ValidTime(pKey->GetTickField(1, nIndex, 47)) || !ValidVolume(v)) return;
    const int side = pKey->GetTickField(1, nIndex, 53);
    if (side == '2') {
      *pBuy = v;
      *pSell = 0;
    } else if (side == '1') {
      *pBuy = 0;
      *pSell = v;
    }
    return;
  }
  const int k = nIndex - 1;
  if (k < 0 || k >= count) return;
  auto valid = [](int v) { return v != kStockNoValue; };
  if (nIndex == 1) {
    if (!ValidTime(pKey->GetTickField(5, 0, 47))) return;
    const int b = pKey->GetTickField(5, 0, 14), s = pKey->GetTickField(5, 0, 15);
    if (valid(b)) *pBuy = b;
    if (valid(s)) *pSell = s;
    return;
  }
  // Subtracting the entry before turns totals into one tick's volume: buy totals of 100 and 130 in
  // entries 0 and 1 give 30 for nIndex 2. Buy and sell are settled apart, so a missing total
  // leaves only its own output untouched.
  if (!ValidTime(pKey->GetTickField(5, nIndex - 2, 47)) || !ValidTime(pKey->GetTickField(5, nIndex - 1, 47))) return;
  const int b0 = pKey->GetTickField(5, nIndex - 2, 14), b1 = pKey->GetTickField(5, nIndex - 1, 14);
  const int s0 = pKey->GetTickField(5, nIndex - 2, 15), s1 = pKey->GetTickField(5, nIndex - 1, 15);
  if (valid(b0) && valid(b1)) *pBuy = b1 - b0;
  if (valid(s0) && valid(s1)) *pSell = s1 - s0;
}

// List 1 types keep the day's totals as fields of the symbol, list 5 types in their newest entry.
// If either total is missing both stay 0, so half a pair is never returned.
void CTickChildWnd::GetDayBuySell(CStockKey* pKey, int* pBuy, int* pSell) {
  *pBuy = *pSell = 0;
  const int list = GetBuySellTickList(pKey);
  int b = kStockNoValue, s = kStockNoValue;
  if (list == 1) {
    b = pKey->GetField(14);
    s = pKey->GetField(15);
  } else if (list == 5) {
    const int n = pKey->GetTickCurrentIndex(5);
    if (n <= 0) return;
    b = pKey->GetTickField(5, n - 1, 14);
    s = pKey->GetTickField(5, n - 1, 15);
  }
  if (b == kStockNoValue || s == kStockNoValue) return;
  *pBuy = b;
  *pSell = s;
}

void CTickChildWnd::GetRollingBuySell(CStockKey* pKey, int nMinutes, int* pBuy, int* pSell) {
  *pBuy = *pSell = 0;
  if (!pKey || !GetBuySellTickList(pKey) || pKey->GetTickCurrentIndex(1) <= 0 || nMinutes == 0 ||
      m_arMinuteBars.IsEmpty())
    return;
  // The newest bar already carries the window's sums. nMinutes is only compared with 0; the
  // window's length is set by the slots in BuildMinuteBars.
  const CTickMinuteBar& last = m_arMinuteBars[m_arMinuteBars.GetSize() - 1];
  *pBuy = last.m_nBuyVolRoll;
  *pSell = last.m_nSellVolRoll;
}

// Gives four values in a fixed order (day buy, day sell, rolling buy, rolling sell) or none. A
// null key leaves out as it was, a type without volumes empties it.
BOOL CTickChildWnd::GetBuySellVolumes(CStockKey* pKey, CArray<int, int>& out) {
  if (!pKey) return FALSE;
  out.RemoveAll();
  if (!HasBuySellVolume(pKey)) return FALSE;
  int b = 0, s = 0, rb = 0, rs = 0;
  GetDayBuySell(pKey, &b, &s);
  GetRollingBuySell(pKey, 15, &rb, &rs);
  out.Add(b);
  out.Add(s);
  out.Add(rb);
  out.Add(rs);
  return TRUE;
}

// The first bar writes slot 0 and later ones step on from m_nRollIndex, so the index has to be 0
// whenever m_arMinuteBars starts empty again.
void CTickChildWnd::ResetRollingWindow() {
  for (CTickMinuteBar& slot : m_aRollSlots) slot = CTickMinuteBar();
  m_nRollIndex = 0;
}

// Folds the ticks from nFrom up to, but not including, nTo into the bars. Returns 0 without a key
// or with a range outside the list, 1 when a bar was added, recounted or moved in price, and 2
// when at most volumes grew.
int CTickChildWnd::BuildMinuteBars(int nFrom, int nTo) {
  CStockKey* pKey = GetStockKey();
  if (nFrom < 0 || nTo < 0 || nFrom >= nTo || !pKey) return 0;
  const int n = pKey->GetTickCurrentIndex(1);
  if (n <= 0) return 0;
  if (nFrom >= n || nTo > n) return 0;
  bool changed = false;
  for (int i = nFrom; i < nTo; i++) {
    const int t = pKey->GetTickField(1, i, 47), p = pKey->GetTickField(1, i, 48), v = pKey->GetTickField(1, i, 51);
    if (!ValidTime(t) || !ValidPrice(pKey, p) || !ValidVolume(v)) continue;
    // A bar's time is the start of its minute: 34265 gives 34260. The day's first minute would
    // give 0, which ValidTime takes for no time, so it becomes 1.
    int m = t - t % 60;
    if (m <= 1) m = 1;
    bool found = false;
    for (INT_PTR b = m_arMinuteBars.GetSize() - 1; b >= 0 && !found; b--) {
      CTickMinuteBar& bar = m_arMinuteBars[b];
      // A tick inside the bar's range was counted before. Adding its volume again would double it,
      // so the volumes are summed anew from the bar's ticks, while high and low can only widen.
      if (bar.m_nFirstTick <= i && i < bar.m_nEndTick) {
        bar.m_nHigh = std::max(bar.m_nHigh, p);
        bar.m_nLow = std::min(bar.m_nLow, p);
        if (i == bar.m_nFirstTick)
          bar.m_nOpen = p;
        else if (i == bar.m_nEndTick - 1)
          bar.m_nClose = p;
        bar.m_nVolume = bar.m_nBuyVol = bar.m_nSellVol = 0;
        for (int j = bar.m_nFirstTick; j < bar.m_nEndTick; j++) {
          const int vj = pKey->GetTickField(1, j, 51);
          if (!ValidVolume(vj)) continue;
          bar.m_nVolume += vj;
          int bj = 0, sj = 0;
          GetTickBuySellVolume(pKey, j, &bj, &sj);
          if (bj >= 0 && sj >= 0) {
            bar.m_nBuyVol += bj;
            bar.m_nSellVol += sj;
          }
        }
        changed = true;
        found = true;
      } else if (bar.m_nTime == m) {
        // Has to be tested before high, low and close are overwritten, or no difference would be
        // found.
        if (p < bar.m_nLow || p > bar.m_nHigh || p != bar.m_nClose) changed = true;
        bar.m_nHigh = std::max(bar.m_nHigh, p);
        bar.m_nLow = std::min(bar.m_nLow, p);
        bar.m_nVolume += v;
        bar.m_nEndTick = i + 1;
        bar.m_nClose = p;
        int bb = 0, ss = 0;
        GetTickBuySellVolume(pKey, i, &bb, &ss);
        if (bb >= 0 && ss >= 0) {
          // The current slot takes the volume too, because a later bar subtracts the slot when
          // this minute leaves the window.
          CTickMinuteBar& slot = m_aRollSlots[m_nRollIndex % 16];
          bar.m_nBuyVol += bb;
          bar.m_nBuyVolRoll += bb;
          slot.m_nBuyVol += bb;
          bar.m_nSellVol += ss;
          bar.m_nSellVolRoll += ss;
          slot.m_nSellVol += ss;
        }
        found = true;
      }
    }
    if (found) continue;
    CTickMinuteBar bar;
    bar.m_nTime = m;
    bar.m_nOpen = bar.m_nHigh = bar.m_nLow = bar.m_nClose = p;
    bar.m_nVolume = v;
    bar.m_nFirstTick = i;
    bar.m_nEndTick = i + 1;
    GetTickBuySellVolume(pKey, i, &bar.m_nBuyVol, &bar.m_nSellVol);
    // The rolling window: this minute and the 15 before it.
    if (m_arMinuteBars.IsEmpty()) {
      bar.m_nBuyVolRoll = bar.m_nBuyVol;
      bar.m_nSellVolRoll = bar.m_nSellVol;
      m_aRollSlots[0].m_nBuyVol = bar.m_nBuyVol;
      m_aRollSlots[0].m_nSellVol = bar.m_nSellVol;
    } else {
      const CTickMinuteBar& last = m_arMinuteBars[m_arMinuteBars.GetSize() - 1];
      int a = last.m_nBuyVolRoll, b = last.m_nSellVolRoll;
      // From 23:58 (86280) to 00:01 (60) the difference is -1437 minutes, and adding 1440 makes it
      // 3.
      int k = (bar.m_nTime - last.m_nTime) / 60;
      if (k < 0) k += 1440;  // past midnight
      if (k <= 16) {
        // Minutes without a bar still move the ring on: with index 5 and k = 3, slots 6 and 7 are
        // taken off the sums and emptied, and slot 8 follows below.
        for (int j = 1; j < k; j++) {
          CTickMinuteBar& slot = m_aRollSlots[(m_nRollIndex + j) % 16];
          a -= slot.m_nBuyVol;
          b -= slot.m_nSellVol;
          slot = CTickMinuteBar();
        }
      } else {
        for (CTickMinuteBar& slot : m_aRollSlots) slot = CTickMinuteBar();
        a = b = 0;
      }
      m_nRollIndex += k;
      CTickMinuteBar& S = m_aRollSlots[m_nRollIndex % 16];
      // The slot still holds the minute 16 before this one, so it is subtracted before it is
      // overwritten. With k = 16 it is the last bar's own slot, and only the new volume remains.
      bar.m_nBuyVolRoll = bar.m_nBuyVol + a - S.m_nBuyVol;
      bar.m_nSellVolRoll = bar.m_nSellVol + b - S.m_nSellVol;
      S.m_nBuyVol = bar.m_nBuyVol;
      S.m_nSellVol = bar.m_nSellVol;
    }
    m_arMinuteBars.Add(bar);
    changed = true;
  }
  return changed ? 1 : 2;
}

namespace {

// A group's shares as percentages of their sum; a middle share of 0 gives
// the third share the rest.
void ToPercent(double v[3]) {
  // The middle share is the remainder, so the three add up to 100: 3, 1 and 6 give 30, 10 and 60.
  // A sum of 0 or less leaves the values as they are.
  const double sum = v[0] + v[1] + v[2];
  if (sum <= 0) return;
  v[0] = 100 * v[0] / sum;
  v[2] = v[1] != 0 ? 100 * v[2] / sum : 100 - v[0];
  if (v[1] > 0) v[1] = 100 - v[0] - v[2];
}

}  // namespace

void CTickChildWnd::DrawRatioBar(const CTickRatioBar& bar) {
  CDC* pDC = bar.pDC;
  if (!pDC || !bar.pScheme) return;
  CColorScheme& scheme = *bar.pScheme;
  const CRect outer = bar.rcBar;
  // Colour 301 goes under everything; where the segments leave it open it shows as the frame and
  // the dividers.
  pDC->FillSolidRect(outer, scheme.GetColor(301));
  const COLORREF first = scheme.GetColor(bar.nColorOrder == 1 ? 33 : 28);
  const COLORREF third = scheme.GetColor(bar.nColorOrder == 1 ? 28 : 33);
  const COLORREF middle = scheme.GetColor(21);
  double a[3] = {bar.a[0], bar.a[1], bar.a[2]}, b[3] = {bar.b[0], bar.b[1], bar.b[2]};
  const bool hasB = b[0] != 0 || b[1] != 0 || b[2] != 0;
  CRect inner(outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1);
  // Only the first and third shares decide: with these 0 in both groups the bar is drawn empty,
  // whatever the middle share is.
  if (a[0] == 0 && b[0] == 0 && a[2] == 0 && b[2] == 0) {
    pDC->FillSolidRect(inner, scheme.GetColor(302));
  } else {
    if (hasB) inner.top = outer.top;
    const CRect none(outer.left, outer.top, outer.left, outer.top);
    // A group's three segments across the inner height; an empty share's is none.
    auto layout = [&](const double raw[3], double pct[3], CRect seg[3]) {
      const int w = outer.Width();
      // Without a first share the origin lies one pixel further left, so that the next segment,
      // starting at end1 + 1, begins on the inner edge.
      const int x0 = raw[0] != 0 ? inner.left : outer.left;
      const int end1 = x0 + static_cast<int>(pct[0] * (w - 2) / 100);
      // One pixel stays free between segments: a width of 102 with 30, 10 and 60 percent covers
      // offsets 0-29, 31-39 and 41 onwards.
      const int end2 = x0 + static_cast<int>((pct[0] + pct[1]) * w / 100);
      seg[0] = CRect(x0, inner.top, end1, inner.bottom);
      seg[1] = CRect(end1 + 1, inner.top, end2, inner.bottom);
      seg[2] = CRect(end2 + 1, inner.top, inner.right, inner.bottom);
      for (int i = 0; i < 3; i++)
        if (raw[i] == 0) seg[i] = none;
    };
    // ToPercent overwrites its input, but layout tests the raw shares for 0, hence the copies.
    const double rawA[3] = {a[0], a[1], a[2]}, rawB[3] = {b[0], b[1], b[2]};
    ToPercent(a);
    ToPercent(b);
    CRect sa[3], sb[3];
    layout(rawA, a, sa);
    layout(rawB, b, sb);
    // Insets keep an empty segment empty.
    auto inset = [](CRect& r, int l, int t, int bottom) {
      if (r.IsRectEmpty()) return;
      r.left += l;
      r.top += t;
      r.bottom -= bottom;
    };
    if (hasB) {
      // The second group's band takes a third of the height but at least 4 pixels: a height of 18
      // gives 6, one of 9 gives 4. The first group gets the rest, below or above the band by
      // nBandPlacement.
      const int e = std::max(4, outer.Height() / 3);
      for (int i = 0; i < 3; i++) {
        if (bar.nBandPlacement != 0) {
          if (!sb[i].IsRectEmpty()) sb[i].top = inner.top, sb[i].bottom = inner.top + e;
          if (!sa[i].IsRectEmpty()) sa[i].top = inner.top + e;
        } else {
          if (!sb[i].IsRectEmpty()) sb[i].top = inner.bottom - e;
          if (!sa[i].IsRectEmpty()) sa[i].bottom = inner.bottom - e;
        }
      }
      if (bar.nBandPlacement != 0) {
        for (CRect& r : sb) inset(r, 0, 1, 1);
      } else if (rawA[1] > 0) {
        inset(sa[1], 0, 1, 1);
      } else {
        inset(sa[2], 0, 1, 0);
        inset(sa[0], 1, 1, 0);
        inset(sb[2], 0, 1, 0);
        inset(sb[0], 1, 1, 0);
      }
    }
    const COLORREF colours[3] = {first, middle, third};
    for (int i = 0; i < 3; i++) {
      if (!sa[i].IsRectEmpty()) pDC->FillSolidRect(sa[i], colours[i]);
      if (!sb[i].IsRectEmpty()) pDC->FillSolidRect(sb[i], colours[i]);
    }
  }
  // The labels lie outside rcBar, so the caller has to keep nLabelWidth + 3 pixels free on both
  // sides and one pixel above and below.
  if (!bar.bLabels) return;
  CFont* oldFont = bar.pFont ? pDC->SelectObject(bar.pFont) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(scheme.GetColor(21));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const int width = bar.nLabelWidth + 2;
  const CRect left(inner.left - 2 - width, outer.top - 1, inner.left - 2, outer.bottom + 1);
  const CRect right(inner.right + 2, outer.top - 1, inner.right + 2 + width, outer.bottom + 1);
  for (const auto& [box, text] : {std::pair<CRect, CString>{left, bar.strLeft}, {right, bar.strRight}}) {
    pDC->FillSolidRect(box, scheme.GetColor(20));
    CRect r = box;
    pDC->DrawText(text, r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (bar.pFont) pDC->SelectObject(oldFont);
}
