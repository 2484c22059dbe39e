#include "TradeUtility.h"

#include "Order.h"
#include "zephStock.h"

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
  static const int kMasks[] = {1, 2, 2, 4, 8, 32, 16, 128};
  return nKind >= 0 && nKind < 8 ? kMasks[nKind] : 0;
}

BOOL CTradeUtility::FillPriceData(COrder& order, const CStockKey* pKey) {
  if (!pKey || !pKey->IsAttrValid() || !pKey->IsMyID(order.m_strSymbolID)) return FALSE;
  CString name;
  if (pKey->GetName(name)) order.m_strSymbolName = name;
  order.m_nPriceDecimal = pKey->GetDecimalPt();
  if (order.m_dPrice == ORDER_MARKET_PRICE) {
    order.m_nPriceType = 4;
    order.m_dPrice = 0;
  }
  return TRUE;
}
