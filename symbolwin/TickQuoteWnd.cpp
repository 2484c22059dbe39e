#include "TickQuoteWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <map>

#include "BestPriceGrid.h"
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
    case 6: case 7: case 8: case 9: case 13: case 48: case 49: case 50: case 77: case 225: return true;
    case 17: case 18: case 19: case 20: case 21: case 27: case 28: case 29: case 30: case 31: return true;
    default: return false;
  }
}

}  // namespace

namespace {

struct LayoutRow {
  std::vector<int> upper, lower;
};

// The cells of each symbol type's table: the upper part and the lower part's two-column cells.
const std::map<int, LayoutRow>& LayoutRows() {
  static const std::map<int, LayoutRow> rows = {
      {1, {{48, 78, 79, 8, 9, 77, 225, 14, 96, 47, 51, 52, 13, 6, 7, 158, 15, 206}, {}}},
      {2, {{48, 78, 79, 8, 9, 77, 96, 47, 51, 52, 13, 6, 7, 217}, {56, 57, 58, 40, 42, 115, 97, 14, 15, 117, 118, 1000}}},
      {3, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {54, 55, 58, 56, 57, 59, 14, 15, 65, 61, 62, 60}}},
      {4, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {54, 55, 58, 56, 57, 59, 14, 15, 65, 61, 62, 60}}},
      {6, {{48, 78, 79, 217, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118}, {}}},
      {7, {{48, 78, 79, 8, 47, 6, 7, 9}, {}}},
      {8, {{48, 78, 79, 217, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7}, {}}},
      {9, {{48, 78, 79, 114, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118}, {}}},
      {10, {{48, 78, 79, 8, 47, 6, 7, 9}, {}}},
      {11, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {54, 55, 58, 56, 57, 40, 14, 15, 65, 61, 62, 42}}},
      {12, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}}},
      {13, {{48, 49, 78, 79, 217, 8, 9, 77, 47, 50, 51, 52, 13, 37, 6, 7}, {}}},
      {14, {{48, 78, 79, 8, 47, 6, 7, 9}, {}}},
      {15, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}}},
      {16, {{48, 78, 79, 8, 9, 77, 22, 47, 51, 52, 13, 6, 7, 32}, {17, 22, 27, 32}}},
      {17, {{48, 49, 78, 79, 104, 8, 9, 77, 47, 50, 99, 51, 52, 13, 6, 7}, {}}},
      {18, {{48, 49, 78, 79, 217, 8, 9, 77, 22, 47, 50, 51, 52, 13, 37, 6, 7, 32}, {}}},
      {19, {{48, 78, 79, 8, 9, 47, 6, 7}, {}}},
      {26, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}}},
      {27, {{48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}}},
  };
  return rows;
}

const LayoutRow& FindRow(int nRow) {
  static const LayoutRow none;
  auto it = LayoutRows().find(nRow);
  return it == LayoutRows().end() ? none : it->second;
}

}  // namespace

int CTickQuoteWnd::GetLayoutRow(int nSymbolType, int nSubType) {
  return nSymbolType == 15 && (nSubType == 1 || nSubType == 2) ? 4 : nSymbolType;
}

int CTickQuoteWnd::GetLayoutType(int nSymbolType, int nSubType) {
  switch (nSymbolType) {
    case 1: case 6: case 9: return 4;
    case 2: case 3: case 4: case 11: return 3;
    case 13: return 2;
    case 12: return 5;
    case 16: return 6;
    case 27: return 7;
    case 15: return nSubType == 1 || nSubType == 2 ? 3 : 1;
    case 7: case 8: case 10: case 14: case 17: case 18: case 19: case 26: return 1;
    default: return 0;
  }
}

const std::vector<int>& CTickQuoteWnd::GetLayoutCells(int nSymbolType, int nSubType) {
  static const std::vector<int> none;
  // The stock layouts of types 6 and 9 draw their own upper cells beside the best prices.
  static const std::vector<int> stock6 = {48, 78, 79, 217, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7};
  static const std::vector<int> stock9 = {48, 78, 79, 114, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7};
  if (!IsDrawable(nSymbolType) || !GetLayoutType(nSymbolType, nSubType)) return none;
  if (nSymbolType == 6) return stock6;
  if (nSymbolType == 9) return stock9;
  return FindRow(GetLayoutRow(nSymbolType, nSubType)).upper;
}

const std::vector<int>& CTickQuoteWnd::GetLowerCells(int nSymbolType, int nSubType) {
  static const std::vector<int> none;
  if (GetLayoutType(nSymbolType, nSubType) != 3) return none;
  return FindRow(GetLayoutRow(nSymbolType, nSubType)).lower;
}

BOOL CTickQuoteWnd::IsDrawable(int nSymbolType) {
  return nSymbolType >= 1 && nSymbolType <= 27 && nSymbolType != 5 && !(nSymbolType >= 20 && nSymbolType <= 25);
}

CString CTickQuoteWnd::GetCellLabel(int nCell, int nSymbolType) {
  static const std::map<int, UINT> ids = {
      {6, 40008},   {7, 40010},   {8, 40004},   {9, 40005},   {13, 40007},  {14, 40012},  {15, 40014},
      {17, 39007},  {49, 39007},  {22, 39011},  {27, 39008},  {50, 39008},  {32, 39012},  {37, 40009},
      {41, 40027},  {43, 40028},  {47, 39003},  {51, 39005},  {52, 39006},  {54, 40011},  {55, 40013},
      {58, 40015},  {59, 40021},  {60, 40023},  {61, 40018},  {62, 40020},  {65, 40016},  {66, 40003},
      {77, 40006},  {78, 40001},  {79, 40002},  {96, 39140},  {97, 39139},  {99, 39017},  {104, 40036},
      {114, 43344}, {115, 40053}, {117, 40029}, {118, 40030}, {119, 40044}, {130, 40047}, {158, 40052},
      {186, 40048}, {206, 40059}, {217, 40050}, {225, 40051}};
  auto pair = [](UINT a, UINT b) { return LoadText(a) + "/" + LoadText(b); };
  switch (nCell) {
    case 48: {
      const bool index = nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 8 ||
                         nSymbolType == 11;
      return LoadText(index ? 39004 : 39001);
    }
    case 56: return nSymbolType == 2 ? pair(40045, 40021) : LoadText(40017);
    case 57: return nSymbolType == 2 ? pair(40046, 40023) : LoadText(40019);
    case 40: case 72:
      return LoadText(nSymbolType == 4 ? 40022 : nSymbolType == 6 || nSymbolType == 9 ? 40040
                      : nSymbolType == 11 ? 39011 : 39137);
    case 42: case 74:
      return LoadText(nSymbolType == 4 ? 40024 : nSymbolType == 6 || nSymbolType == 9 ? 40041
                      : nSymbolType == 11 ? 39012 : 39138);
    case 1000: return nSymbolType == 2 ? pair(39011, 39012) : CString();
    default: break;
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
  if (pKey && (nCell == 106 || nCell == 107)) {
    // The side totals read "0" rather than nothing.
    if (value == kStockNoValue || value == 0) {
      text = "0";
      value = 0;
    }
    text = "(" + text + ")";
  } else if (pKey && nCell == 115 && value == kStockNoValue) {
    text = LoadText(39128);
  } else if (pKey && nCell == 1000) {
    const int bid = pKey->GetField(40), ask = pKey->GetField(42);
    value = bid == kStockNoValue || ask == kStockNoValue || ask == 0 ? kStockNoValue : bid * 100 / ask;
    if (value != kStockNoValue) text.Format("%.2f", static_cast<double>(bid) / ask);
  }
  if (value == kStockNoValue || text.IsEmpty()) {
    if (nCell != 115 || !pKey) text = "--";
    value = kStockNoValue;
  }
  if (pText) *pText = text;
  return value;
}

int CTickQuoteWnd::GetRowHeight(CDC* pDC) {
  return GetLineHeight(pDC);
}

const std::vector<int>& CTickQuoteWnd::GetUpperCellsOf(CStockKey* pKey) {
  static const std::vector<int> none;
  return pKey ? GetLayoutCells(pKey->GetSymbolType(), pKey->GetSubType()) : none;
}

const std::vector<int>& CTickQuoteWnd::GetLowerCellsOf(CStockKey* pKey) {
  static const std::vector<int> none;
  return pKey ? GetLowerCells(pKey->GetSymbolType(), pKey->GetSubType()) : none;
}

BOOL CTickQuoteWnd::HasBarRow(CStockKey* pKey) {
  if (!pKey) return FALSE;
  const int kind = GetDrawKind(pKey);
  if (kind == 6 || kind == 8) {
    CString text;
    return GetExtAttrInt(7, pKey, text) != 1;  // a depth symbol's record 7 may leave it out
  }
  return kind >= 3 && kind <= 5;
}

int CTickQuoteWnd::GetLowerRowCount(CStockKey* pKey) {
  if (!pKey) return 0;
  switch (GetDrawKind(pKey)) {
    case 3: return static_cast<int>(GetLowerCellsOf(pKey).size() + 1) / 2;
    case 4:
    case 5: return GetGridLevels(pKey) + 1;
    case 6:
    case 8: {
      const int levels = GetGridLevels(pKey);
      return levels ? levels + 1 : 0;
    }
    default: return 0;
  }
}

int CTickQuoteWnd::GetGridLevels(CStockKey* pKey) {
  if (!pKey) return 0;
  const int type = pKey->GetSymbolType();
  if (type == 16) return CBestPriceGrid::LevelCount(pKey);
  if (type != 6) return 5;
  // Read once per window: the levels of the first symbol drawn with the grid.
  if (m_nLowerLevels < 0) {
    CString text;
    const int n = GetExtAttrInt(8, pKey, text);
    m_nLowerLevels = text.IsEmpty() || n <= 0 ? 5 : std::min(n, 5);
  }
  return m_nLowerLevels;
}

int CTickQuoteWnd::GetPreferredHeight(CDC* pDC) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  const int cells = static_cast<int>(GetUpperCellsOf(pKey).size());
  const int lower = GetLowerRowCount(pKey);
  return ((cells + 1) / 2 + (HasBarRow(pKey) ? 1 : 0) + lower) * GetRowHeight(pDC) + 2 + (lower ? 2 : 0);
}

CRect CTickQuoteWnd::GetRatioBarRect(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  if (!HasBarRow(pKey)) return CRect();
  const int rows = (static_cast<int>(GetUpperCellsOf(pKey).size()) + 1) / 2;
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

void CTickQuoteWnd::DrawCells(CDC* pDC, const CRect& rc, CStockKey* pKey, const std::vector<int>& cells) {
  const int type = pKey->GetSymbolType();
  CFont* pLabelFont = GetRoleFont(0, FALSE);
  CFont* pValueFont = GetRoleFont(1, FALSE);
  const int rowH = GetRowHeight(pDC);
  const int colW = rc.Width() / 2;
  // Two columns: the first half of the cells down the left, the rest down the right.
  const int rows = static_cast<int>(cells.size() + 1) / 2;
  for (size_t i = 0; i < cells.size(); i++) {
    const int cell = cells[i];
    const int col = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
    const CRect box(rc.left + col * colW, rc.top + row * rowH, rc.left + (col + 1) * colW, rc.top + (row + 1) * rowH);
    if (box.top >= rc.bottom) continue;
    CString text;
    const int value = GetValue(pKey, cell, &text);
    const int colour = GetCellColor(pKey, cell, value);
    CRect valueRect(box.left + box.Width() / 3, box.top, box.right - 2, box.bottom);
    m_hitAreas.push_back({valueRect, cell});
    NotePart(box, LookOf(text, colour));
    if (!IsPartDrawn(box)) continue;
    {
      CDCFontGuard guard(pDC, pLabelFont);
      pDC->SetTextColor(SchemeColor(91));
      CRect label(box.left + 2, box.top, box.right, box.bottom);
      pDC->DrawText(GetLabel(cell, type), label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    CDCFontGuard guard(pDC, cell == 99 ? pLabelFont : pValueFont);
    if (colour == 347 || colour == 348) {
      const CSize sz = pDC->GetTextExtent(text);
      pDC->FillSolidRect(CRect(std::max<int>(valueRect.left, valueRect.right - sz.cx - 2), box.top, valueRect.right + 1,
                               box.bottom),
                         SchemeColor(colour == 347 ? 31 : 33));
    }
    pDC->SetTextColor(SchemeColor(colour));
    pDC->DrawText(text, valueRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
}

int CTickQuoteWnd::GetCellColor(CStockKey* pKey, int nCell, int nValue) {
  if (nValue == kStockNoValue || !pKey) return 27;
  if (IsPriceCell(nCell)) return GetPriceColorNumber(pKey, nValue);
  switch (nCell) {
    case 78: case 79: case 115: return nValue > 0 ? 28 : nValue < 0 ? 29 : 27;
    case 15: case 40: case 41: case 55: case 56: case 59: case 61: case 72: case 117: return 28;
    case 14: case 42: case 43: case 54: case 57: case 60: case 62: case 74: case 118: return 29;
    default: return 27;
  }
}

void CTickQuoteWnd::DrawContent(CDC* pDC, const CRect& rc) {
  m_hitAreas.clear();
  FillBackground(pDC, rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const std::vector<int>& cells = GetUpperCellsOf(pKey);
  if (cells.empty()) return;
  const int rowH = GetRowHeight(pDC);
  pDC->SetBkMode(TRANSPARENT);
  CRect upper(rc.left, rc.top + 1, rc.right, rc.top + 1 + static_cast<int>(cells.size() + 1) / 2 * rowH);
  DrawCells(pDC, upper, pKey, cells);
  int lowerTop = upper.bottom;
  // The day's volume at the ask (buy, left) against the bid (sell, right).
  const CRect bar = GetRatioBarRect(pDC, rc);
  if (!bar.IsRectEmpty() && bar.bottom <= rc.bottom) {
    lowerTop = upper.bottom + rowH + 2;
    int buy = 0, sell = 0;
    GetDayBuySell(pKey, &buy, &sell);
    const int split = HasBuySellVolume(pKey) ? RatioSplit(buy, sell, bar.Width()) : -1;
    NotePart(bar, LookOf(split, 0, 0, 0));
    if (!IsPartDrawn(bar)) {
      // drawn as it is
    } else if (split < 0) {
      pDC->FillSolidRect(bar, SchemeColor(302));
    } else {
      pDC->FillSolidRect(CRect(bar.left, bar.top, bar.left + split, bar.bottom), SchemeColor(28));
      pDC->FillSolidRect(CRect(bar.left + split, bar.top, bar.right, bar.bottom), SchemeColor(29));
    }
  }
  const CRect lower(rc.left, lowerTop, rc.right, rc.bottom);
  if (lower.Height() <= 0) return;
  switch (GetDrawKind(pKey)) {
    case 3: DrawCells(pDC, lower, pKey, GetLowerCellsOf(pKey)); break;
    case 4:
    case 5:
    case 6:
    case 8: {
      const int levels = GetGridLevels(pKey);
      if (levels) CBestPriceGrid::Draw(this, pDC, CRect(lower.left + 1, lower.top, lower.right - 1, lower.bottom), pKey,
                                       levels, m_hitAreas);
      break;
    }
    default: break;
  }
}

void CTickQuoteWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

BOOL CTickQuoteWnd::IsPictureOfParts() {
  // The derived tables draw more than the cells they note.
  return GetRuntimeClass() == RUNTIME_CLASS(CTickQuoteWnd);
}

void CTickQuoteWnd::InvalidateForData() {
  if (!m_hWnd) return;
  if (!IsPictureOfParts()) return InvalidateIfAlive();
  InvalidateChangedParts(NoteParts());
}

void CTickQuoteWnd::DrawTo(CDC* pDC, int) { DrawContentTo(pDC); }

void CTickQuoteWnd::OnLButtonDblClk(UINT, CPoint point) {
  const int field = HitTestAreas(m_hitAreas, point);
  if (!field) return;
  CStockKey* pKey = GetStockKey();
  HandleTradeField(this, pKey, field, pKey ? pKey->GetField(field) : kStockNoValue);
}
