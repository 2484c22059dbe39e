/*
 * Packs a group and a tab into one command id and unpacks it by the same arithmetic.
 */
#include "TradeViewMenus.h"

UINT TradeViewMenuCommand(int nGroup, int nTab) {
  if (nGroup < 500 || nGroup > 512 || nTab < 0 || nTab >= kTradeViewMenuTabs) return 0;
  // Group 502, tab 3: 6731 + 2 * 5 + 3 = 6744.
  return kTradeViewMenuFirstCmd + static_cast<UINT>((nGroup - 500) * kTradeViewMenuTabs + nTab);
}

BOOL DecodeTradeViewMenuCommand(UINT nID, int& nGroup, int& nTab) {
  if (nID < kTradeViewMenuFirstCmd || nID >= kTradeViewMenuFirstCmd + 13 * kTradeViewMenuTabs) return FALSE;
  const int n = static_cast<int>(nID - kTradeViewMenuFirstCmd);
  nGroup = 500 + n / kTradeViewMenuTabs;
  nTab = n % kTradeViewMenuTabs;
  return TRUE;
}
