/*
 * Fills a pane with a symbol's bid and ask levels and turns double clicks on them into trade
 * input. Painting runs from DrawContent through DrawLevels to the shared grid, which calls back
 * into GetCellText and the virtual FormatField for its cells, so a derived class can change the
 * texts without touching the drawing. The hit areas gathered while painting are what a later
 * double click is tested against. Data notices pass through NeedsRepaint, which decides whether
 * the window is drawn again.
 */
#include "TickBestBuySellWnd.h"

#include <zephStock.h>

#include "NumFormat.h"
#include "TradeUtil.h"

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
  // Levels are 0-based here. The first field block wins and the second is read only when that one
  // is unset: the ask volume of level 2 is field 27 + 5 + 2 = 34, then 407 + 5 + 2 = 414. A value
  // of 0 counts as set and does not trigger the second read.
  if (!pKey || nLevel < 0 || nLevel >= kLevels) return kStockNoValue;
  int v = pKey->GetField(BookField(bAsk, bVolume, nLevel));
  if (v == kStockNoValue) v = pKey->GetField((bAsk ? 407 : 397) + (bVolume ? 5 : 0) + nLevel);
  return v;
}

namespace {

bool IsLevelPrice(int f) { return (f >= 17 && f <= 21) || (f >= 27 && f <= 31); }
bool IsLevelVolume(int f) { return (f >= 22 && f <= 26) || (f >= 32 && f <= 36); }

}  // namespace

int CTickBestBuySellWnd::GetTableKind(CStockKey* pKey) {
  if (!pKey) return 0;
  switch (pKey->GetSymbolType()) {
    case 1: case 6: case 9: case 12: return 1;
    case 16: return 2;
    default: return 0;
  }
}

int CTickBestBuySellWnd::FormatField(int nField, CString& strText) {
  strText.Empty();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return kStockNoValue;
  const int type = pKey->GetSymbolType();
  if (IsLevelPrice(nField)) {
    const int v = pKey->GetFieldString(nField, strText);
    // Only the text is replaced; the raw value still goes back, because GetCellText picks the
    // colour from it.
    if (!CTradeUtil::IsValidFieldValue(v, type, pKey->GetSubType())) strText = "--";
    return v;
  }
  if (IsLevelVolume(nField)) return FormatVolume(nField, strText);
  if (nField == 106 || nField == 107) return FormatTotal(nField, strText);
  return kStockNoValue;
}

int CTickBestBuySellWnd::FormatVolume(int nField, CString& strText) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return kStockNoValue;
  CString raw;
  const int v = pKey->GetFieldString(nField, raw);
  const LONG ref = GetRefPrice(pKey);
  if (v == kStockNoValue || ref == kNoValue) {
    strText = "--";
    return v;
  }
  const int type = pKey->GetSymbolType();
  CString id;
  pKey->GetID(id);
  // Emerging stocks count their volumes in units of the reference price.
  const bool emerging = type == 12 || (type == 16 && pKey->GetExchID() == 12);
  // The product is cut to a whole number, not rounded: a text of "3" with a reference of 250 gives
  // 750. The caller still gets the unscaled v.
  const double value = emerging ? static_cast<double>(static_cast<long long>(atof(raw) * ref)) : v;
  FormatQuoteValue(id, type, pKey->GetSubType(), &strText, value, nField, pKey->GetField(13), pKey->GetField(128),
                   nullptr, FALSE);
  return v;
}

int CTickBestBuySellWnd::FormatTotal(int nField, CString& strText) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return kStockNoValue;
  const int v = pKey->GetFieldString(nField, strText);
  const int type = pKey->GetSymbolType();
  // Type 12 matches neither branch, so its total keeps the text the key supplied.
  if (v == kStockNoValue || v == 0) {
    strText = "0";
  } else if (type != 12) {
    CString id;
    pKey->GetID(id);
    FormatQuoteValue2(id, type, pKey->GetSubType(), &strText, v, nField, pKey->GetField(13), pKey->GetField(128),
                      nullptr, FALSE);
  }
  return v;
}

CString CTickBestBuySellWnd::GetCellText(int nField, int* pColour) {
  CString text;
  const int v = FormatField(nField, text);
  int colour = 91;
  // 231-235 and 241-245 are not formatted by this class's own FormatField; they take price colours
  // here for an override that supplies them.
  if (IsLevelPrice(nField) || (nField >= 231 && nField <= 235) || (nField >= 241 && nField <= 245)) {
    // PriceWord goes first and sets text and colour itself when it applies; only otherwise is the
    // price compared for its colour, with 27 for "--".
    if (!CBestPriceGrid::PriceWord(v, text, colour)) colour = text == "--" ? 27 : GetPriceColorNumber(GetStockKey(), v);
  } else if (nField == 106 || nField == 107 || nField == 259 || nField == 260) {
    text = "(" + text + ")";
    colour = 27;
  }
  if (pColour) *pColour = colour;
  return text;
}

void CTickBestBuySellWnd::DrawLevels(CDC* pDC, const CRect& rcArea, CStockKey* pKey, int nLevels) {
  CBestPriceGridRules rules;
  rules.cellText = [this](int nField, int* pColour) { return GetCellText(nField, pColour); };
  rules.nRowExtra = 0;  // the taller role's character height plus one
  rules.bEmptyUnfit = TRUE;
  rules.bEmergingBars = TRUE;
  CBestPriceGrid::DrawWith(this, pDC, rcArea, pKey, nLevels, m_hitAreas, rules);
}

void CTickBestBuySellWnd::DrawContent(CDC* pDC, const CRect& rc) {
  // Cleared before the early return below, so a pane left blank keeps no clickable cells from the
  // previous symbol.
  m_hitAreas.clear();
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  const int kind = GetTableKind(pKey);
  // Kind 2 (a depth symbol) shows the levels its record 8 names.
  const int levels = kind == 1 ? kLevels : kind == 2 ? CBestPriceGrid::LevelCount(pKey) : 0;
  if (!levels || !CBestPriceGrid::LevelCount(pKey)) return;  // the kinds without a book show nothing
  CRect area = rc;
  area.DeflateRect(1, 1);
  DrawLevels(pDC, area, pKey, levels);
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
  // A list number of 0 means there is none to request, so nothing is asked of the key.
  if (const int list = pKey ? GetDepthTickList(pKey->GetSymbolType()) : 0) pKey->UpdateTick(list, 0, 0);
}

void CTickBestBuySellWnd::OnSymbolChange() {
  RefreshDepthList();
  InvalidateIfAlive();
}

void CTickBestBuySellWnd::OnShowChild(BOOL bShown) {
  if (bShown) OnSymbolChange();
}

// pKey is used unchecked, so the caller must rule out null first, as OnVeltDataNotify does.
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
      // A change of limit prices is enough by itself; the record's symbol is tested only when
      // there is none.
      return NoteLimitPrices(pKey) || tickrecord::IsFor(pKey, pRecord, FALSE);
    case 4:
      if (NoteLimitPrices(pKey)) return TRUE;
      return !list || namesOwnLists();
    case 5:
      return !list || namesOwnLists();
    case 6: {
      const int named = tickrecord::SingleList(pRecord);
      // The test against 0 matters because list is 0 for symbols without a depth list; without it
      // a record naming no single list would match them.
      return tickrecord::IsFor(pKey, pRecord, FALSE) && named != 0 && (named == list || named == 1);
    }
    case 11: {
      if (!pRecord) return FALSE;
      int16_t set = 0;
      // Copied rather than read through a cast pointer, since the record's alignment is unknown.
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
  // Without a symbol every notice repaints, matched or not, as there is no key to judge it by.
  if (!pKey) return RepaintForData();
  if (bMatched && NeedsRepaint(pKey, nKind, pRecord)) RepaintForData();
}

void CTickBestBuySellWnd::DrawTo(CDC* pDC, int) { DrawContentTo(pDC); }

void CTickBestBuySellWnd::OnLButtonDblClk(UINT, CPoint point) {
  const int field = HitTestAreas(m_hitAreas, point);
  CStockKey* pKey = GetStockKey();
  if (!field || !pKey) return;
  // The raw field value is handed over, not the text shown in the cell.
  HandleTradeField(this, pKey, field, pKey->GetField(field));
}
