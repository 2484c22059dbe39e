#pragma once
// Texts of order fields in the trading windows.
#include <afx.h>

class COrder;

class CTradeFormatUtil {
 public:
  // The open/close flag of a futures or options order: 0 "新倉" (open),
  // 1 "平倉" (close), 2 "當沖" (day trade), 3 "自動" (the exchange decides);
  // empty for any other value.
  static CString GetOffserString(int nOffset);
  // A volume of shares in lots when it is a whole number of them ("3"),
  // else in shares ("3,500"); *pLots says which.
  static CString GetEmergeVOL(int nShares, int nLotSize, BOOL* pLots = nullptr);
  // The procedure name an order command of a report grid is logged under
  // ("CancelOrder" for 6901, ...); "TradeCommand" for any other.
  static CString GetProcessString(int nCommand);
  // The time-in-force text: 'R' "ROD", 'I' "IOC", 'F' "FOK"; empty otherwise.
  static CString GetCondString(char cCond);
  // A securities order's kind and side ("現股買", "融資賣" ...). nFlag bit 1
  // adds the kind, bit 2 the side, bit 4 the odd-lot mark.
  static CString FormatStockTypeString(const COrder& order, int nFlag);
  // A futures or options order's side and offset ("買 新倉"); nFlag as above
  // (bit 1 the side, bit 2 the offset, bit 4 the price type).
  static CString FormatFutOptTypeString(const COrder& order, char cSide, int nFlag);
  // Both legs of a two-leg order on one line ("TXFA7/TXFB7").
  static CString FormatFutOpt2FootToOne(const COrder& order);
  // A holding quantity as the full holding view shows it: whole lots for a
  // whole-lot holding, shares otherwise.
  static int GetTT3(const COrder& order, int nQuantity);
};
