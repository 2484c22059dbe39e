/*
 * Turns order fields and codes into display texts, some literal and some from the region's string
 * table. The two order type texts are put together from nFlag bits, so the caller chooses the
 * pieces.
 */
#include "TradeFormatUtil.h"

#include "Order.h"
#include "OrderUtil.h"
#include "TradeTexts.h"

// Offsets 0 to 3 give strings 52454 to 52457, the ids the order form's offset list also uses, so
// both must change together.
CString CTradeFormatUtil::GetOffserString(int nOffset) {
  return nOffset >= 0 && nOffset <= 3 ? TradeText(52454 + nOffset) : CString();
}

// 3000 shares with a lot of 1000 give 3 and TRUE in pLots; 1500 give 1500 and FALSE. A lot size of
// 0 or less counts as shares and never reaches the division.
CString CTradeFormatUtil::GetEmergeVOL(int nShares, int nLotSize, BOOL* pLots) {
  const bool lots = nLotSize > 0 && nShares % nLotSize == 0;
  if (pLots) *pLots = lots ? TRUE : FALSE;
  return COrderUtil::ConvertNumber(double(lots ? nShares / nLotSize : nShares), 0);
}

CString CTradeFormatUtil::GetProcessString(int nCommand) {
  switch (nCommand) {
    case 6901: return "CancelOrder";
    case 6902: return "ChangePrice";
    case 6903: return "ChangeVolume";
    case 6904: return "NewOrder";
    case 6906: return "CancelOrders";
    case 6909: return "ChangeOrder";
    case 6918: return "ChangeOverseas";
    default: return "TradeCommand";
  }
}

CString CTradeFormatUtil::GetCondString(char cCond) {
  switch (cCond) {
    case 'R': return "ROD";
    case 'I': return "IOC";
    case 'F': return "FOK";
    default: return CString();
  }
}

namespace {
CString SideText(char cSide) { return cSide == 'B' ? TradeText(52479) : cSide == 'S' ? TradeText(52480) : CString("--"); }
}  // namespace

CString CTradeFormatUtil::FormatStockTypeString(const COrder& order, int nFlag) {
  CString text;
  if (nFlag & 1) text += order.FormatOTString();
  if (nFlag & 2) text += SideText(order.m_cBS);
  if ((nFlag & 4) && (order.m_nTradeType == 1 || order.m_nTradeType == 11)) text += TradeText(52481);
  return text;
}

// The side comes from cSide, not from the order, so either leg of a two-leg order can be
// described.
CString CTradeFormatUtil::FormatFutOptTypeString(const COrder& order, char cSide, int nFlag) {
  CString text;
  if (nFlag & 1) text += SideText(cSide);
  if (nFlag & 2) {
    const CString offset = GetOffserString(order.m_nOffset);
    if (!offset.IsEmpty()) text += (text.IsEmpty() ? "" : " ") + offset;
  }
  if ((nFlag & 4) && order.m_nPriceType == 4) text += " " + TradeText(52453);
  return text;
}

CString CTradeFormatUtil::FormatFutOpt2FootToOne(const COrder& order) {
  auto code = [](const CString& id) {
    const int dot = id.Find('.');
    return dot < 0 ? id : id.Left(dot);
  };
  if (order.m_strSymbolID2.IsEmpty()) return code(order.m_strSymbolID);
  return code(order.m_strSymbolID) + "/" + code(order.m_strSymbolID2);
}

// The unit is tested first, which keeps a 0 out of the modulo. With a unit of 1000, 2000 gives 2
// and 2500 stays 2500.
int CTradeFormatUtil::GetTT3(const COrder& order, int nQuantity) {
  const int unit = order.GetVolUnit();
  if (unit <= 1 || nQuantity % unit != 0) return nQuantity;
  return nQuantity / unit;
}
