#include "TradeFormatUtil.h"

CString CTradeFormatUtil::GetOffserString(int nOffset) {
  switch (nOffset) {
    case 0: return "新倉";
    case 1: return "平倉";
    case 2: return "當沖";
    case 3: return "自動";
    default: return CString();
  }
}
