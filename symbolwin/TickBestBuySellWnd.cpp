#include "TickBestBuySellWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "BestPriceGrid.h"
#include "TickRecord.h"

IMPLEMENT_DYNCREATE(CTickBestBuySellWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickBestBuySellWnd, CTickChildWnd)
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int CTickBestBuySellWnd::GetBookValue(CStockKey* pKey, BOOL bAsk, BOOL bVolume, int nLevel) {
  if (!pKey || nLevel < 0 || nLevel >= kLevels) return kStockNoValue;
  int v = pKey->GetField(BookField(bAsk, bVolume, nLevel));
  if (v == kStockNoValue) v = pKey->GetField((bAsk ? 407 : 397) + (bVolume ? 5 : 0) + nLevel);
  return v;
}

void CTickBestBuySellWnd::DrawContent(CDC* pDC, const CRect& rc) {
  m_hitAreas.clear();
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  const int levels = CBestPriceGrid::LevelCount(pKey);
  if (!levels) return;
  CRect area = rc;
  area.DeflateRect(1, 1);
  CBestPriceGrid::Draw(this, pDC, area, pKey, levels, m_hitAreas);
}

void CTickBestBuySellWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

int CTickBestBuySellWnd::GetDepthTickList(int nSymbolType) {
  switch (nSymbolType) {
    case 2: case 3: case 4: case 11: case 15: return 5;
    case 12: case 27: return 9;
    default: return 0;
  }
}

void CTickBestBuySellWnd::RefreshDepthList() {
  CStockKey* pKey = GetStockKey();
  if (const int list = pKey ? GetDepthTickList(pKey->GetSymbolType()) : 0) pKey->UpdateTick(list, 0, 0);
}

void CTickBestBuySellWnd::OnSymbolChange() {
  RefreshDepthList();
  InvalidateIfAlive();
}

void CTickBestBuySellWnd::OnShowChild(BOOL bShown) {
  if (bShown) OnSymbolChange();
}

BOOL CTickBestBuySellWnd::NeedsRepaint(CStockKey* pKey, int nKind, const void* pRecord) {
  const int list = GetDepthTickList(pKey->GetSymbolType());
  // Whether a record of kind 4 or 5 names the depth list or the trades (no count: every list).
  auto namesOwnLists = [&] {
    return tickrecord::IsFor(pKey, pRecord, FALSE) &&
           (tickrecord::ListCount(pRecord) == 0 || tickrecord::NamesList(pRecord, list) ||
            tickrecord::NamesList(pRecord, 1));
  };
  switch (nKind) {
    case 1:
    case 2:
      // A reset reads the depth list again; its data come with their own notices.
      RefreshDepthList();
      return FALSE;
    case 3:  // every quote change: the record is the id alone
      return NoteLimitPrices(pKey) || tickrecord::IsFor(pKey, pRecord, FALSE);
    case 4:
      if (NoteLimitPrices(pKey)) return TRUE;
      return !list || namesOwnLists();
    case 5:
      return !list || namesOwnLists();
    case 6: {
      const int named = tickrecord::SingleList(pRecord);
      return tickrecord::IsFor(pKey, pRecord, FALSE) && named != 0 && (named == list || named == 1);
    }
    case 11: {
      if (!pRecord) return FALSE;
      int16_t set = 0;
      std::memcpy(&set, pRecord, sizeof set);
      const int type = pKey->GetSymbolType();
      return (set == 1 && type == 12) || (set == 5 && type == 27);
    }
    default:
      return FALSE;
  }
}

void CTickBestBuySellWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return RepaintForData();
  if (bMatched && NeedsRepaint(pKey, nKind, pRecord)) RepaintForData();
}

void CTickBestBuySellWnd::DrawTo(CDC* pDC, int) { DrawContentTo(pDC); }

void CTickBestBuySellWnd::OnLButtonDblClk(UINT, CPoint point) {
  const int field = HitTestAreas(m_hitAreas, point);
  CStockKey* pKey = GetStockKey();
  if (!field || !pKey) return;
  HandleTradeField(this, pKey, field, pKey->GetField(field));
}
