// The child base's one-minute bars and the volume at the ask and at the bid.
#include <zephStock.h>

#include <algorithm>

#include "TickChildWnd.h"

namespace {

bool ValidTime(int t) { return t != kStockNoValue && t > 0 && t <= 86400; }
bool ValidVolume(int v) { return v != kStockNoValue && v >= 0; }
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

int CTickChildWnd::GetBuySellTickList(CStockKey* pKey) {
  if (!pKey) return 0;
  const int type = pKey->GetSymbolType();
  return SideFromList1(type) ? 1 : SideFromList5(type) ? 5 : 0;
}

BOOL CTickChildWnd::HasBuySellVolume(CStockKey* pKey) { return GetBuySellTickList(pKey) != 0; }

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
  if (!ValidTime(pKey->GetTickField(5, nIndex - 2, 47)) || !ValidTime(pKey->GetTickField(5, nIndex - 1, 47))) return;
  const int b0 = pKey->GetTickField(5, nIndex - 2, 14), b1 = pKey->GetTickField(5, nIndex - 1, 14);
  const int s0 = pKey->GetTickField(5, nIndex - 2, 15), s1 = pKey->GetTickField(5, nIndex - 1, 15);
  if (valid(b0) && valid(b1)) *pBuy = b1 - b0;
  if (valid(s0) && valid(s1)) *pSell = s1 - s0;
}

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
  const CTickMinuteBar& last = m_arMinuteBars[m_arMinuteBars.GetSize() - 1];
  *pBuy = last.m_nBuyVolRoll;
  *pSell = last.m_nSellVolRoll;
}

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

void CTickChildWnd::ResetRollingWindow() {
  for (CTickMinuteBar& slot : m_aRollSlots) slot = CTickMinuteBar();
  m_nRollIndex = 0;
}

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
    int m = t - t % 60;
    if (m <= 1) m = 1;
    bool found = false;
    for (INT_PTR b = m_arMinuteBars.GetSize() - 1; b >= 0 && !found; b--) {
      CTickMinuteBar& bar = m_arMinuteBars[b];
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
        if (p < bar.m_nLow || p > bar.m_nHigh || p != bar.m_nClose) changed = true;
        bar.m_nHigh = std::max(bar.m_nHigh, p);
        bar.m_nLow = std::min(bar.m_nLow, p);
        bar.m_nVolume += v;
        bar.m_nEndTick = i + 1;
        bar.m_nClose = p;
        int bb = 0, ss = 0;
        GetTickBuySellVolume(pKey, i, &bb, &ss);
        if (bb >= 0 && ss >= 0) {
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
      int k = (bar.m_nTime - last.m_nTime) / 60;
      if (k < 0) k += 1440;  // past midnight
      if (k <= 16) {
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
