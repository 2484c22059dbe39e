#pragma once
// Texts of order fields in the trading windows.
#include <afx.h>

class CTradeFormatUtil {
 public:
  // The open/close flag of a futures or options order: 0 "新倉" (open),
  // 1 "平倉" (close), 2 "當沖" (day trade), 3 "自動" (the exchange decides);
  // empty for any other value.
  static CString GetOffserString(int nOffset);
  // A volume of shares in lots when it is a whole number of them ("3"),
  // else in shares ("3,500"); *pLots says which.
  static CString GetEmergeVOL(int nShares, int nLotSize, BOOL* pLots = nullptr);
};
