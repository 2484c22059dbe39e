#include "TickBestBuySellWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "DCFontGuard.h"

IMPLEMENT_DYNCREATE(CTickBestBuySellWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickBestBuySellWnd, CTickChildWnd)
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

CString LoadText(UINT nID) { return LoadTickText(nID); }

}  // namespace

int CTickBestBuySellWnd::GetBookValue(CStockKey* pKey, BOOL bAsk, BOOL bVolume, int nLevel) {
  if (!pKey || nLevel < 0 || nLevel >= kLevels) return kStockNoValue;
  int v = pKey->GetField(BookField(bAsk, bVolume, nLevel));
  if (v == kStockNoValue) v = pKey->GetField((bAsk ? 407 : 397) + (bVolume ? 5 : 0) + nLevel);
  return v;
}

int CTickBestBuySellWnd::BarWidth(int nVolume, int nMaxVolume, int nFullWidth) {
  if (nVolume == kStockNoValue || nVolume <= 0 || nMaxVolume <= 0 || nFullWidth <= 0) return 0;
  const long long w = static_cast<long long>(nFullWidth) * std::min(nVolume, nMaxVolume) / nMaxVolume;
  return std::max(1, static_cast<int>(w));
}

void CTickBestBuySellWnd::DrawContent(CDC* pDC, const CRect& rc) {
  m_hitAreas.clear();
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  CFont* pLabelFont = GetRoleFont(0, FALSE);
  CFont* pValueFont = GetRoleFont(1, FALSE);
  const int rowH = GetLineHeight(pDC);
  const int colW = rc.Width() / 4;
  pDC->SetBkMode(TRANSPARENT);
  {
    CDCFontGuard guard(pDC, pLabelFont);
    pDC->SetTextColor(SchemeColor(91));
    const UINT heads[4] = {39181, 39007, 39008, 39182};
    for (int c = 0; c < 4; c++) {
      CRect head(rc.left + c * colW, rc.top, rc.left + (c + 1) * colW, rc.top + rowH);
      pDC->DrawText(LoadText(heads[c]), head, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  int maxVol = 0;
  for (int i = 0; i < kLevels; i++)
    for (BOOL ask : {FALSE, TRUE}) {
      const int v = GetBookValue(pKey, ask, TRUE, i);
      if (v != kStockNoValue) maxVol = std::max(maxVol, v);
    }
  CDCFontGuard guard(pDC, pValueFont);
  for (int i = 0; i < kLevels; i++) {
    const int top = rc.top + rowH * (i + 1);
    if (top >= rc.bottom) break;
    for (int c = 0; c < 4; c++) {
      const BOOL ask = c >= 2, volume = c == 0 || c == 3;
      const int value = GetBookValue(pKey, ask, volume, i);
      CRect cell(rc.left + c * colW, top, rc.left + (c + 1) * colW, top + rowH);
      if (volume) {
        // The bar grows from the prices outwards: bids to the left, asks to the right.
        const int w = BarWidth(value, maxVol, cell.Width() - 2);
        if (w > 0) {
          CRect bar = ask ? CRect(cell.left + 1, cell.top + 2, cell.left + 1 + w, cell.bottom - 2)
                          : CRect(cell.right - 1 - w, cell.top + 2, cell.right - 1, cell.bottom - 2);
          pDC->FillSolidRect(bar, SchemeColor(ask ? 29 : 28));
        }
      }
      CString text;
      int colour = 27;
      if (value == kStockNoValue || (value == 0 && !volume)) {
        text = "--";
      } else if (volume) {
        text.Format("%d", value);
        colour = 21;
      } else if (value == 999999999) {
        text = "市價";
        colour = 21;
      } else {
        pKey->GetPriceString(value, text);
        colour = GetPriceColorNumber(pKey, value);
      }
      if (colour == 347 || colour == 348) pDC->FillSolidRect(cell, SchemeColor(colour == 347 ? 31 : 33));
      pDC->SetTextColor(SchemeColor(colour));
      CRect textRect(cell.left + 2, cell.top, cell.right - 2, cell.bottom);
      pDC->DrawText(text, textRect, (volume ? (ask ? DT_LEFT : DT_RIGHT) : DT_CENTER) | DT_VCENTER | DT_SINGLELINE);
      m_hitAreas.push_back({cell, BookField(ask, volume, i)});
    }
  }
}

void CTickBestBuySellWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickBestBuySellWnd::DrawTo(CDC* pDC, int) { DrawContentTo(pDC); }

void CTickBestBuySellWnd::OnLButtonDblClk(UINT, CPoint point) {
  const int field = HitTestAreas(m_hitAreas, point);
  if (!field) return;
  CStockKey* pKey = GetStockKey();
  const int level = (field - 17) % 5;
  const BOOL ask = field >= 27, volume = (field - 17) % 10 >= 5;
  HandleTradeField(this, pKey, field, GetBookValue(pKey, ask, volume, level));
}
