#pragma once
// Commands that name a trade view group (500-512) and tab in their id, and
// the fill-notice settings command.
#include <afxwin.h>

enum { kTradeViewMenuFirstCmd = 6731, kTradeViewMenuTabs = 5 };
// The fill-notice settings (the settings menu's item).
enum { kCmdActReportSettings = 6427 };

// The command of a group (500-512) and tab (0-4); 0 for another.
UINT TradeViewMenuCommand(int nGroup, int nTab);
// FALSE for a command that is none of these.
BOOL DecodeTradeViewMenuCommand(UINT nID, int& nGroup, int& nTab);
