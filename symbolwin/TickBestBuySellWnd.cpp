#include "TickBestBuySellWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "BestPriceGrid.h"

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

void CTickBestBuySellWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  const BOOL limits = (nKind == 3 || nKind == 4) && NoteLimitPrices(GetStockKey());
  if (bMatched || limits) RepaintForData();
}

void CTickBestBuySellWnd::DrawTo(CDC* pDC, int) { DrawContentTo(pDC); }

void CTickBestBuySellWnd::OnLButtonDblClk(UINT, CPoint point) {
  const int field = HitTestAreas(m_hitAreas, point);
  CStockKey* pKey = GetStockKey();
  if (!field || !pKey) return;
  HandleTradeField(this, pKey, field, pKey->GetField(field));
}
