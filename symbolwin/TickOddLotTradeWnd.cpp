/*
 * Fills the base class's cell grid with a stock's odd-lot figures. The overrides decide whether
 * the symbol is drawn at all, what each cell is called and what it holds; DrawContent then places
 * two titled blocks whose cells share one set of column widths. Symbols of other types get a blank
 * background and a preferred height of 0.
 */
#include "TickOddLotTradeWnd.h"

#include <algorithm>

#include "DCFontGuard.h"
#include "DrawHelpers.h"

IMPLEMENT_DYNCREATE(CTickOddLotTradeWnd, CTickQuoteWnd)

int CTickOddLotTradeWnd::GetDrawKind(CStockKey* pKey) {
  return pKey && pKey->GetSymbolType() == 1 ? 4 : 0;  // stocks only
}

CString CTickOddLotTradeWnd::GetLabel(int nCell, int) {
  switch (nCell) {
    case 16: return LoadTickText(60524);
    case 78: return LoadTickText(39402);
    case 79: return LoadTickText(39406);
    case 226: return LoadTickText(39403);
    case 227: return LoadTickText(39407);
    case 228: return LoadTickText(39401);
    case 229: return LoadTickText(39405);
    default: return CString();
  }
}

int CTickOddLotTradeWnd::GetValue(CStockKey* pKey, int nCell, CString* pText) {
  CString text;
  int v = kStockNoValue;
  if (pKey) {
    switch (nCell) {
      case 16: case 226: case 227: case 228: case 229:
        v = pKey->GetFieldString(nCell, text);
        // An empty text shows as "--", and so does a zero in cells 226 to 229; a zero in cell 16
        // keeps its own text.
        if (v == kStockNoValue || text.IsEmpty() || (nCell >= 226 && v == 0)) text = "--";
        break;
      case 78: case 79: {
        // The odd-lot price against the reference.
        const int odd = pKey->GetField(228), ref = pKey->GetField(6);
        if (odd == kStockNoValue || odd <= 0 || ref == kStockNoValue) {
          text = "--";
          break;
        }
        // Cell 78 is the plain difference, 79 the ratio. With an odd-lot price of 10150 and a
        // reference of 10000, cell 78 holds 150.
        v = nCell == 78 ? odd - ref : pKey->CalcPriceRatio(odd, ref);
        if (nCell == 78)
          pKey->GetPriceChangeString(v, text, 1);
        else
          pKey->GetPriceChangeRatioString(v, text, 0);
        break;
      }
      default: break;
    }
  }
  if (pText) *pText = text;
  return v;
}

void CTickOddLotTradeWnd::OnSymbolChange() {
  if (CStockKey* pKey = GetStockKey(); pKey && GetTickListId(pKey) != -1) pKey->UpdateTick(GetTickListId(pKey), 0, 0);
  if (m_hWnd) Invalidate(TRUE);
}

void CTickOddLotTradeWnd::OnShowChild(BOOL bShown) {
  if (bShown) OnSymbolChange();
}

int CTickOddLotTradeWnd::GetPreferredHeight(CDC* pDC) {
  // Two titles with their gaps and three rows.
  return GetDrawKind(GetStockKey()) ? 5 * GetRowHeight(pDC) + 30 : 0;
}

int CTickOddLotTradeWnd::DrawTitle(CDC* pDC, const CRect& rc, int nTop, UINT nTitle) {
  const CString title = LoadTickText(nTitle);
  const int rowH = GetRowHeight(pDC);
  // The box starts 5 below nTop and is one row plus 5 high, so a title ends rowH + 10 below nTop.
  // DrawContent adds 5 more before the cells: with rows of 20, two titles take 70 and three rows
  // 60, the 130 that GetPreferredHeight returns.
  CRect box(rc.left, nTop + 5, rc.left + GetTextWidth(pDC, 0, title, FALSE) + 5, nTop + 5 + rowH + 5);
  box.right = std::min<int>(box.right, rc.right);
  pDC->FillSolidRect(box, SchemeColor(20));
  DrawOutlineRect(pDC, box, SchemeColor(395));
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  pDC->SetTextColor(SchemeColor(21));
  pDC->DrawText(title, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  return box.bottom;
}

void CTickOddLotTradeWnd::DrawContent(CDC* pDC, const CRect& rc) {
  m_hitAreas.clear();
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!GetDrawKind(pKey)) return;
  pDC->SetBkMode(TRANSPARENT);
  const int rowH = GetRowHeight(pDC);
  CRect area(rc);
  area.DeflateRect(1, 1);
  int top = DrawTitle(pDC, area, area.top, 60522);
  static const std::vector<int> block1 = {228, 226, 229, 227};  // left column 228, 226; right 229, 227
  static const std::vector<int> block2 = {16};
  // Both blocks share four columns measured afresh at every paint: block 1's
  // labels, the values of both.
  int widths[4] = {0, 0, 0, 0}, values2[4] = {0, 0, 0, 0};
  MeasureColumns(pDC, pKey, block1, widths);
  MeasureColumns(pDC, pKey, block2, values2);
  // The value column takes the wider of the two blocks, so the single value below lines up with
  // those above.
  widths[1] = std::max(widths[1], values2[1]);
  DrawCells(pDC, CRect(area.left, top + 5, area.right, top + 5 + 2 * rowH), pKey, block1, widths);
  top = DrawTitle(pDC, area, top + 5 + 2 * rowH, 60523);
  DrawCells(pDC, CRect(area.left, top + 5, area.right, top + 5 + rowH), pKey, block2, widths);
}
