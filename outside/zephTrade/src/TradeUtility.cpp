/*
 * Translates trade type codes and fills orders and the price picker from a stock key's data. The
 * picker version gathers raw integer prices from the given fields into a sorted set, then turns
 * each into display text and a plain number. The unit names come from the string resources through
 * TradeText.
 */
#include "TradeUtility.h"

#include <functional>
#include <set>

#include "Order.h"
#include "ZephtPicker.h"
#include "zephStock.h"
#include "TradeTexts.h"

// Codes 0, 1 and 2 all become stock, so the translation can't be reversed. An unlisted code gives
// TRADE_TYPE_NONE.
int CTradeUtility::TransTTToTradeType(int nTradeType) {
  switch (nTradeType) {
    case 0:
    case 1:
    case 2: return TRADE_TYPE_STOCK;
    case 11: return TRADE_TYPE_ODD_INTRADAY;
    case 5: return TRADE_TYPE_FUTURES;
    case 6: return TRADE_TYPE_OPTIONS;
    case 8: return TRADE_TYPE_COMBINATION;
    case 10: return TRADE_TYPE_SPREAD;
    case 9: return TRADE_TYPE_EMERGING;
    case 100: return TRADE_TYPE_OVERSEAS;
    default: return TRADE_TYPE_NONE;
  }
}

int CTradeUtility::TradeTypeMask(int nKind) {
  // Kinds 1 and 2 share mask 2, and the values don't rise steadily: kind 5 gives 32, kind 6 gives
  // 16. An index outside 0 to 7 gives 0, which matches no bit.
  static const int kMasks[] = {1, 2, 2, 4, 8, 32, 16, 128};
  return nKind >= 0 && nKind < 8 ? kMasks[nKind] : 0;
}

BOOL CTradeUtility::FillPriceData(COrder& order, const CStockKey* pKey) {
  // The key must belong to the order's own symbol; otherwise the order is left untouched.
  if (!pKey || !pKey->IsAttrValid() || !pKey->IsMyID(order.m_strSymbolID)) return FALSE;
  CString name;
  if (pKey->GetName(name)) order.m_strSymbolName = name;
  order.m_nPriceDecimal = pKey->GetDecimalPt();
  // ORDER_MARKET_PRICE is a marker, not an amount, so it is replaced by price type 4 and a price
  // of 0.
  if (order.m_dPrice == ORDER_MARKET_PRICE) {
    order.m_nPriceType = 4;
    order.m_dPrice = 0;
  }
  return TRUE;
}

int CTradeUtility::FillPriceData(CZephtPicker* pPicker, const CStockKey* pKey, const std::vector<int>& bidPrices,
                                 const std::vector<int>& bidVolumes, const std::vector<int>& askPrices,
                                 const std::vector<int>& askVolumes, const std::vector<int>& otherPrices) {
  if (!pPicker || !pKey) return 0;
  // The set drops a price that turns up in several fields and keeps the highest first, the order
  // in which the picker receives them.
  std::set<int, std::greater<int>> prices;
  auto take = [&](int nField, int nVolumeField) {
    const int price = pKey->GetField(nField);
    if (price == kStockNoValue || price <= 0) return;
    if (nVolumeField > 0) {
      const int volume = pKey->GetField(nVolumeField);
      if (volume == kStockNoValue || volume <= 0) return;
    }
    prices.insert(price);
  };
  auto book = [&](const std::vector<int>& p, const std::vector<int>& v) {
    // A price field with no partner in the volume list gets volume field 0, which makes take skip
    // the volume check.
    for (size_t i = 0; i < p.size(); ++i) take(p[i], i < v.size() ? v[i] : 0);
  };
  book(bidPrices, bidVolumes);
  book(askPrices, askVolumes);
  for (int field : otherPrices) take(field, 0);
  const int decimals = pKey->GetDecimalPt();
  // Raw prices are whole numbers: with 2 decimals the scale is 100, and 12345 becomes 123.45.
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  for (int price : prices) {
    CString text, result;
    if (!pKey->GetPriceString(price, text)) text.Format("%.*f", decimals, price / scale);
    result.Format("%.*f", decimals, price / scale);
    pPicker->AddChoice(text, result);
  }
  return static_cast<int>(prices.size());
}

CString CTradeUnitConverter::GetQueryBigUnit() const { return TradeText(52472); }
CString CTradeUnitConverter::GetQuerySmallUnit() const { return TradeText(52474); }
