#include "TradeFormatUtil.h"

#include "OrderUtil.h"

CString CTradeFormatUtil::GetOffserString(int nOffset) {
  switch (nOffset) {
    case 0: return "新倉";
    case 1: return "平倉";
    case 2: return "當沖";
    case 3: return "自動";
    default: return CString();
  }
}

CString CTradeFormatUtil::GetEmergeVOL(int nShares, int nLotSize, BOOL* pLots) {
  const bool lots = nLotSize > 0 && nShares % nLotSize == 0;
  if (pLots) *pLots = lots ? TRUE : FALSE;
  return COrderUtil::ConvertNumber(double(lots ? nShares / nLotSize : nShares), 0);
}
