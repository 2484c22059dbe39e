/*
 * Turns the order behind a grid row into what the grid shows and edits: cell colours, row text,
 * picker lists and spin values. Pickers and spin steps look up the symbol's key in the stock
 * manager's pool; without a key the unit is 1 and a price moves by plain decimals or not at all.
 * Colours follow the row-colour mode of a trading service, which GetRowColorMode reads again at
 * each call. Without an order the lot size is 1 and a spin value is 0.
 */
#include "StockTradeRec.h"

#include <cmath>
#include <cstdlib>

#include <XTPReportControl.h>
#include <XTPReportRow.h>

#include "ColorScheme.h"
#include "DealMgr.h"
#include "OrderUtil.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "TradeUtility.h"
#include "TradeColors.h"
#include "ZephAppBase.h"
#include "zephStock.h"

IMPLEMENT_DYNAMIC(CStockTradeRec, CXTPReportRecord)

CStockTradeRec* CStockTradeRec::AddChildRecord(CStockTradeRec* pChild) {
  if (!pChild) return nullptr;
  GetChilds()->Add(pChild);
  return pChild;
}

int CStockTradeRec::GetLotSize() const {
  CStockKey* key = m_pOrder ? StockMgr()->GetPoolStockKey(m_pOrder->m_strSymbolID) : nullptr;
  return key ? std::max(1, StockMgr()->GetProdLotSize(key)) : 1;
}

int CStockTradeRec::FillPickerData(CZephtPicker* pPicker) {
  if (auto* vol = dynamic_cast<CZephtVolPicker*>(pPicker)) return FillVolPicker(vol);
  auto* price = dynamic_cast<CZephtPricePicker2*>(pPicker);
  if (!price || !m_pOrder) return 0;
  const COrder& o = *m_pOrder;
  const bool odd = o.m_nTradeType == 1 || o.m_nTradeType == 11;
  // The book's bid and ask prices and volumes, then the day's prices.
  static const std::vector<int> kLots[5] = {
      {17, 18, 19, 20, 21}, {22, 23, 24, 25, 26}, {27, 28, 29, 30, 31}, {32, 33, 34, 35, 36}, {10, 11, 48, 6, 174, 175}};
  static const std::vector<int> kOdd[5] = {{827, 828, 829, 830, 831},
                                           {832, 833, 834, 835, 836},
                                           {837, 838, 839, 840, 841},
                                           {842, 843, 844, 845, 846},
                                           {853, 854, 228, 850, 174, 175, 48}};
  const std::vector<int>* lists = odd ? kOdd : kLots;
  // A deal of kind 6 is priced as one product built from both legs' ids, so its prices come from
  // that product's key and not from the first leg's.
  const CString id = o.m_nDealKind == 6 ? COrderUtil::MakeFutureMProdID(o.m_strSymbolID, o.m_strSymbolID2) : o.m_strSymbolID;
  return CTradeUtility::FillPriceData(price, StockMgr()->GetPoolStockKey(id), lists[0], lists[1], lists[2], lists[3],
                                      lists[4]);
}

int CStockTradeRec::FillVolPicker(CZephtVolPicker* pPicker) {
  if (!pPicker || pPicker->GetPickerType() != 6) return 1;
  if (!m_pOrder) return 0;
  const bool odd = m_pOrder->m_nTradeType == 1 || m_pOrder->m_nTradeType == 11;
  CStockKey* key = StockMgr()->GetPoolStockKey(m_pOrder->m_strSymbolID);
  const int unit = odd || !key ? 1 : std::max(1, StockMgr()->GetProdLotSize(key));
  // A symbol that trades in lots lists no fewer shares than one.
  pPicker->SetMinLotSize(odd ? 0 : unit);
  pPicker->SetUnit(unit);
  return 1;
}

// ---- colours

int CStockTradeRec::GetRowColorMode(LPCSTR lpszTSID) {
  TradeDefaultSetting setting;
  // -1 matches neither mode, so a service without settings gets no side colours and no alternating
  // rows.
  if (!DealMgr()->GetTradeDefaultSetting(lpszTSID, setting)) return -1;
  return setting.nRowColorMode;
}

COLORREF CStockTradeRec::GetSideColor() const {
  if (!m_pOrder) return GetColor(14);
  return GetColor(m_pOrder->m_cBS == 'B' ? 39 : m_pOrder->m_cBS == 'S' ? 40 : 4);
}

COLORREF CStockTradeRec::GetRowBackColor(int nRow) const { return GetColor(nRow % 2 == 0 ? 46 : 47); }

// A child row counts by its record's place in the parent's child list, a top row by the grid's own
// index. -1 also stands for a child record that the parent's list does not hold.
int CStockTradeRec::GetRowIndex(CXTPReportRow* pRow) {
  if (!pRow) return -1;
  CXTPReportRow* parent = pRow->GetParentRow();
  CXTPReportRecord* parentRecord = parent ? parent->GetRecord() : nullptr;
  CXTPReportRecords* siblings = parentRecord && parentRecord->HasChildren() ? parentRecord->GetChilds() : nullptr;
  if (!siblings) return pRow->GetIndex();
  for (int i = 0; i < siblings->GetCount(); ++i)
    if (siblings->GetAt(i) == pRow->GetRecord()) return i;
  return -1;
}

namespace {
// The row a cell's colour is taken from: a child row shares its parent's.
CXTPReportRow* ColourRow(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  CXTPReportRow* row = pDrawArgs ? pDrawArgs->pRow : nullptr;
  if (row && row->GetParentRow()) row = row->GetParentRow();
  return row;
}
}  // namespace

void CStockTradeRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (!pMetrics) return;
  // Set first, so that any other mode, or a row without an index, keeps this background.
  pMetrics->clrBackground = GetColor(14);
  const int mode = GetRowColorMode(CDealMgr::GetActServiceTSID());
  if (mode == 0) {
    pMetrics->clrBackground = GetSideColor();
  } else if (mode == 1) {
    const int index = GetRowIndex(ColourRow(pDrawArgs));
    if (index != -1) pMetrics->clrBackground = GetRowBackColor(index);
  }
}

void CStockTradeRec::GetItemMetricsScheme(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  IColorScheme* scheme = pDrawArgs && pDrawArgs->pControl ? GetColorScheme(pDrawArgs->pControl) : nullptr;
  if (!scheme || !pMetrics) {
    // This row's own colours: a row class that draws through this would
    // otherwise call itself again.
    CStockTradeRec::GetItemMetrics(pDrawArgs, pMetrics);
    return;
  }
  pMetrics->clrForeground = scheme->GetColor(21);
  if (pDrawArgs->pControl->GetPaintManager())
    pDrawArgs->pControl->GetPaintManager()->m_clrWindowText.SetCustomValue(scheme->GetColor(21));
  // When neither mode applies the background stays as it came in, unlike in GetItemMetrics, which
  // resets it first.
  const int mode = GetRowColorMode(CDealMgr::GetActServiceTSID());
  if (mode == 0) {
    pMetrics->clrBackground = GetSideColor();
  } else if (mode == 1) {
    const int index = GetRowIndex(ColourRow(pDrawArgs));
    if (index != -1) pMetrics->clrBackground = scheme->GetColor(index % 2 ? 58 : 59);
  }
}

void CStockTradeRec::SetSideTextColorBySvc(CXTPReportRecordItem* pItem, LPCSTR lpszTSID, char cSide) {
  // In mode 0 the background carries the side, so the text is coloured only where rows alternate.
  if (!pItem || GetRowColorMode(lpszTSID) != 1) return;
  pItem->SetTextColor(GetColor(cSide == 'B' ? 0 : cSide == 'S' ? 1 : 5));
}

void CStockTradeRec::SetSideTextColor(CXTPReportRecordItem* pItem, const COrder* pOrder, BOOL bOpposite) {
  if (!pOrder) return;
  const bool twoLeg = pOrder->m_nTradeType == 8 || pOrder->m_nTradeType == 10;
  // Types 8 and 10 carry a second side in m_cBS2; for other types bOpposite has no effect.
  SetSideTextColorBySvc(pItem, pOrder->m_strTSID, bOpposite && twoLeg ? pOrder->m_cBS2 : pOrder->m_cBS);
}

void CStockTradeRec::SetOrderTypeTextColor(CXTPReportRecordItem* pItem, const COrder* pOrder) {
  if (!pItem || !pOrder || GetRowColorMode(pOrder->m_strTSID) != 1) return;
  pItem->SetTextColor(GetColor(pOrder->m_nOrderType == 5 ? 0 : pOrder->m_nOrderType == 6 ? 1 : 4));
}

void CStockTradeRec::FormatRowText(CString& strText, const std::vector<CRowTextColumn>& columns, CXTPReportControl* pGrid) {
  const CString fallback = CStrUtil::LoadResourceString(37187);
  // Set before any test, so each early return leaves this text. The pairs gather in a local string
  // that replaces it only when the loop has ended.
  strText = fallback;
  CXTPReportColumns* cols = pGrid ? pGrid->GetColumns() : nullptr;
  if (columns.empty() || !cols) return;
  CString out;
  for (const CRowTextColumn& ref : columns) {
    int pos = -1;
    for (int i = 0; i < cols->GetCount(); ++i)
      if (cols->GetAt(i) && cols->GetAt(i)->GetItemIndex() == ref.nItemIndex) {
        pos = i;
        break;
      }
    if (pos < 0) continue;  // a column the grid lacks adds nothing
    CXTPReportRecordItem* item = GetItem(pos);
    if (!item) return;
    CString caption = ref.bUseSymbol ? CStrUtil::LoadResourceString(57885) : cols->GetAt(pos)->GetCaption();
    if (caption.IsEmpty()) caption = ref.strCaption;
    CString value = ref.bUseSymbol && m_pOrder ? m_pOrder->m_strSymbolID : item->GetCaption(cols->GetAt(pos));
    if (value.IsEmpty()) value = ref.strValue;
    // Commas separate the pairs, so they are taken out of the texts: a value of 12,500 becomes
    // 12500.
    caption.Remove(',');
    value.Remove(',');
    out += caption + "=" + value + ",";
  }
  out.TrimRight(',');
  strText = out;
}

CString CStockTradeRec::GetDecimalFormat(int nDecimals) {
  if (nDecimals < 0) return "%f";
  CString format;
  format.Format("%%.%df", nDecimals);
  return format;
}

CString CStockTradeRec::GetTradeTypeText(int nTradeType) {
  switch (nTradeType) {
    case 0: return CStrUtil::LoadResourceString(37148);
    case 1: return CStrUtil::LoadResourceString(38082);
    case 2: return CStrUtil::LoadResourceString(37147);
    case 9: return CStrUtil::LoadResourceString(37199);
    case 11: return CStrUtil::LoadResourceString(38080);
    default: return CString();
  }
}

CString CStockTradeRec::GetPriceTypeText(const COrder& order) {
  if (order.m_nTradeType == 2) return CStrUtil::LoadResourceString(37231);
  if (order.m_nTradeType == 0 || order.m_nTradeType == 1 || order.m_nTradeType == 11) {
    static const UINT kIds[] = {37226, 37227, 37228, 37229};
    // The price type less 1 is the array index, so this range must match the array's length. Other
    // types fall to the text at the end.
    if (order.m_nPriceType >= 1 && order.m_nPriceType <= 4) return CStrUtil::LoadResourceString(kIds[order.m_nPriceType - 1]);
  }
  return CStrUtil::LoadResourceString(39128);
}

// ---- spin values

double CStockTradeRec::GetSpinValue(int, int nSteps, CTableNumSpinCtrl* pSpin, double dValue) {
  return pSpin ? GetSpinValueOfKind(pSpin->ResolveTableKind(), nSteps, dValue) : 0;
}

double CStockTradeRec::GetSpinValueOfKind(int nKind, int nSteps, double dValue) {
  if (!m_pOrder || (nKind != 1 && nKind != 2)) return 0;
  const COrder& o = *m_pOrder;
  CStockKey* key = StockMgr()->GetPoolStockKey(o.m_strSymbolID);
  if (nKind == 1) {
    const int d = o.m_nPriceDecimal >= 0 ? o.m_nPriceDecimal : 2;
    const double scale = std::pow(10.0, d);
    // Kind 3 moves by the last decimal with no grid and no limits, so a price can pass through
    // zero: 0.01 with two decimals and -2 steps gives -0.01.
    if (o.m_nDealKind == 3) return (dValue * scale + nSteps) / scale;
    // An empty price starts from the current one and ignores nSteps. Kind 6 is left out because
    // zero is a real price for a spread.
    if (dValue == 0 && o.m_nDealKind != 6) {
      CString text;
      return key ? StockMgr()->GetPriceNow(key, text, "") : 0;
    }
    // Without a key there is no grid to follow. The 0.1 absorbs binary rounding before the floor:
    // 1.15 times 100 can come out just under 115 and would lose a unit, whereas here one step up
    // gives 1.16.
    if (!key) return o.m_nDealKind == 6 ? dValue : (std::floor(scale * dValue + 0.1) + nSteps) / scale;
    const double base = StockMgr()->GetDecimalBase(key, 0);
    // One unit of the last decimal: the next grid price beyond the current one.
    const double half = base > 0 ? 1.0 / base : 0.01;
    double p = StockMgr()->FindNearestPrice(key, dValue, 0);
    // At most one of these two loops runs, by the sign of nSteps. Each step first leaves the
    // current price by one unit and then looks for the grid price in that direction, so the tick
    // size may change along the way.
    for (int i = 0; i < nSteps; ++i) p = StockMgr()->FindNearestPrice(key, p + half, 1);
    for (int i = 0; i > nSteps; --i) p = StockMgr()->FindNearestPrice(key, p - half, -1);
    double up = 0, down = 0;
    const bool clamp = o.m_nDealKind <= 2 || o.m_nDealKind == 6;
    if (clamp && StockMgr()->GetProdUpDowmLimit(key, up, down)) {
      // A limit of zero or less counts as none.
      if (up > 0 && p > up) p = up;
      if (down > 0 && p < down) p = down;
    }
    return p;
  }
  // Volume: in the units of the value (shares for securities).
  const bool odd = o.m_nTradeType == 1 || o.m_nTradeType == 11;
  int unit = 1;
  if (!odd && key) unit = std::max(1, StockMgr()->GetProdLotSize(key));
  // An empty volume becomes one unit whatever nSteps is, and the caps below are not applied.
  if (dValue == 0) return unit;
  long long v = static_cast<long long>(dValue);
  // Emerging stocks step up by thousands from 1000 on: with a unit of 1, one step up from 1500
  // gives 2500, then 2000 after the rounding below.
  const int m = o.m_nDealKind == 5 && ((v >= 1000 && nSteps > 0) || (v > 1001 && nSteps < 0)) ? 1000 : 1;
  if (odd) {
    v += nSteps;
  } else {
    const long long h = static_cast<long long>(m) * unit;
    if (nSteps != 0) {
      v += h * nSteps;
    } else {
      // No steps means rounding to the nearest multiple, with a half going down: for a unit of
      // 1000, 1600 becomes 2000 and 1500 becomes 1000.
      const long long r = v % h;
      v = r * 2 > h ? v - r + h : v - r;
    }
    v = h * (v / h);
  }
  // Stepping down stops at one unit: with a unit of 1000, 1500 less one step is 500, cut to 0 and
  // raised to 1000.
  if (v < unit) v = unit;
  if (o.m_nDealKind == 4) return static_cast<double>(v);
  // The caps in the value's units (shares): the row's maximum, and the
  // order's largest volume in units times the unit.
  long long cap = m_nMaxVolume;
  const int volUnit = std::max(1, o.GetVolUnit(key));
  // The product is made in 64 bits, as volume times unit can exceed an int. The cap comes after
  // the lower bound and wins over it: a row maximum of 300 with a unit of 1000 gives 300.
  cap = std::min<long long>(cap, static_cast<long long>(o.GetMaxVol(key)) * volUnit);
  if (v > cap) v = cap;
  return static_cast<double>(v);
}
