#include "TickQuoteWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <map>

#include "DCFontGuard.h"

IMPLEMENT_DYNCREATE(CTickQuoteWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickQuoteWnd, CTickChildWnd)
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

CString LoadText(UINT nID) { return LoadTickText(nID); }

// Fields whose value is a price of the symbol (coloured against the reference).
bool IsPriceCell(int nCell) {
  switch (nCell) {
    case 6: case 7: case 8: case 9: case 13: case 48: case 49: case 50: case 225: return true;
    default: return false;
  }
}

}  // namespace

const std::vector<int>& CTickQuoteWnd::GetLayoutCells(int nSymbolType) {
  static const std::map<int, std::vector<int>> rows = {
      {1, {48, 78, 79, 8, 9, 77, 225, 14, 96, 47, 51, 52, 13, 6, 7, 158, 15, 206}},
      {2, {48, 78, 79, 8, 9, 77, 96, 47, 51, 52, 13, 6, 7, 217}},
      {3, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}},
  };
  static const std::vector<int> none;
  static const std::vector<int>& fallback = rows.at(3);
  if (!IsDrawable(nSymbolType)) return none;
  auto it = rows.find(nSymbolType);
  return it != rows.end() ? it->second : fallback;
}

BOOL CTickQuoteWnd::IsDrawable(int nSymbolType) {
  return nSymbolType >= 1 && nSymbolType <= 27 && nSymbolType != 5 && !(nSymbolType >= 20 && nSymbolType <= 25);
}

CString CTickQuoteWnd::GetCellLabel(int nCell, int nSymbolType) {
  static const std::map<int, UINT> ids = {
      {6, 40008},  {7, 40010},  {8, 40004},  {9, 40005},  {13, 40007},  {14, 40012},  {15, 40014},
      {17, 39007}, {49, 39007}, {27, 39008}, {50, 39008}, {47, 39003},  {51, 39005},  {52, 39006},
      {77, 40006}, {78, 40001}, {79, 40002}, {96, 39140}, {158, 40052}, {206, 40059}, {225, 40051}};
  if (nCell == 48) {
    const bool index = nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 8 ||
                       nSymbolType == 11;
    return LoadText(index ? 39004 : 39001);
  }
  auto it = ids.find(nCell);
  return it == ids.end() ? CString() : LoadText(it->second);
}

int CTickQuoteWnd::GetCellValue(CStockKey* pKey, int nCell, CString* pText) {
  CString text;
  int value = kStockNoValue;
  if (pKey) {
    const int field = nCell == 48 && pKey->GetSymbolType() == 17 ? 49 : nCell;
    value = pKey->GetFieldString(field, text, nCell == 78 ? 1 : 0);
    if (nCell == 48 && value == 0) value = kStockNoValue;
    if (nCell == 47 && pKey->GetTickCurrentIndex(1) == 0) value = kStockNoValue;
    if (nCell == 47 && value != kStockNoValue && value >= 0)  // seconds of the day
      text.Format("%02d:%02d:%02d", value / 3600 % 24, value / 60 % 60, value % 60);
  }
  if (value == kStockNoValue || text.IsEmpty()) {
    text = "--";
    value = kStockNoValue;
  }
  if (pText) *pText = text;
  return value;
}

int CTickQuoteWnd::GetRowHeight(CDC* pDC) {
  return GetLineHeight(pDC);
}

int CTickQuoteWnd::GetPreferredHeight(CDC* pDC) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  const int cells = static_cast<int>(GetLayoutCells(pKey->GetSymbolType()).size());
  const int bar = HasBuySellVolume(pKey) ? 1 : 0;
  return ((cells + 1) / 2 + bar) * GetRowHeight(pDC) + 2;
}

CRect CTickQuoteWnd::GetRatioBarRect(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !HasBuySellVolume(pKey)) return CRect();
  const int rows = (static_cast<int>(GetLayoutCells(pKey->GetSymbolType()).size()) + 1) / 2;
  const int rowH = GetRowHeight(pDC);
  const int top = rc.top + 1 + rows * rowH;
  return CRect(rc.left + 2, top + 3, rc.right - 2, top + rowH - 3);
}

int CTickQuoteWnd::RatioSplit(int nBuy, int nSell, int nWidth) {
  if (nBuy <= 0 && nSell <= 0) return -1;
  if (nBuy <= 0) return 0;
  if (nSell <= 0) return nWidth;
  return static_cast<int>(static_cast<long long>(nWidth) * nBuy / (static_cast<long long>(nBuy) + nSell));
}

void CTickQuoteWnd::DrawContent(CDC* pDC, const CRect& rc) {
  m_hitAreas.clear();
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  const std::vector<int>& cells = GetLayoutCells(type);
  if (cells.empty()) return;
  CFont* pLabelFont = GetRoleFont(0, FALSE);
  CFont* pValueFont = GetRoleFont(1, FALSE);
  const int rowH = GetRowHeight(pDC);
  const int colW = rc.Width() / 2;
  pDC->SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < cells.size(); i++) {
    const int cell = cells[i];
    const int col = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
    const CRect box(rc.left + col * colW, rc.top + 1 + row * rowH, rc.left + (col + 1) * colW, rc.top + 1 + (row + 1) * rowH);
    if (box.top >= rc.bottom) break;
    {
      CDCFontGuard guard(pDC, pLabelFont);
      pDC->SetTextColor(SchemeColor(91));
      CRect label(box.left + 2, box.top, box.right, box.bottom);
      pDC->DrawText(GetCellLabel(cell, type), label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    CString text;
    const int value = GetCellValue(pKey, cell, &text);
    int colour = 27;
    if (value != kStockNoValue) {
      if (IsPriceCell(cell))
        colour = GetPriceColorNumber(pKey, value);
      else if (cell == 78 || cell == 79)
        colour = value > 0 ? 28 : value < 0 ? 29 : 27;
    }
    CRect valueRect(box.left + box.Width() / 3, box.top, box.right - 2, box.bottom);
    if (colour == 347 || colour == 348) {
      CDCFontGuard guard(pDC, pValueFont);
      const CSize sz = pDC->GetTextExtent(text);
      pDC->FillSolidRect(CRect(valueRect.right - sz.cx - 2, box.top, valueRect.right + 1, box.bottom),
                         SchemeColor(colour == 347 ? 31 : 33));
    }
    CDCFontGuard guard(pDC, pValueFont);
    pDC->SetTextColor(SchemeColor(colour));
    pDC->DrawText(text, valueRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    m_hitAreas.push_back({valueRect, cell});
  }
  // The day's volume at the ask (buy, left) against the bid (sell, right).
  const CRect bar = GetRatioBarRect(pDC, rc);
  if (bar.IsRectEmpty() || bar.bottom > rc.bottom) return;
  int buy = 0, sell = 0;
  GetDayBuySell(pKey, &buy, &sell);
  const int split = RatioSplit(buy, sell, bar.Width());
  if (split < 0) {
    pDC->FillSolidRect(bar, SchemeColor(302));
    return;
  }
  pDC->FillSolidRect(CRect(bar.left, bar.top, bar.left + split, bar.bottom), SchemeColor(28));
  pDC->FillSolidRect(CRect(bar.left + split, bar.top, bar.right, bar.bottom), SchemeColor(29));
}

void CTickQuoteWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickQuoteWnd::DrawTo(CDC* pDC, int) { DrawContentTo(pDC); }

void CTickQuoteWnd::OnLButtonDblClk(UINT, CPoint point) {
  const int field = HitTestAreas(m_hitAreas, point);
  if (!field) return;
  CStockKey* pKey = GetStockKey();
  HandleTradeField(this, pKey, field, pKey ? pKey->GetField(field) : kStockNoValue);
}
