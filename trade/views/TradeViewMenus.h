#pragma once
// The trade tab's 委託 and 帳務 menus: each trade view group's views of the
// active service's trade menu, the order entry and order groups under the
// first, the account groups under the second. An item's command names its
// group and tab, so the frame needs no table to carry it out.
#include <afxwin.h>

class CXTPPropExchangeXMLNode;

enum { kTradeViewMenuFirstCmd = 6731, kTradeViewMenuTabs = 4 };
// The fill-notice settings (the settings menu's item).
enum { kCmdActReportSettings = 6427 };

// The command of a group (500-512) and tab (0-3); 0 for another.
UINT TradeViewMenuCommand(int nGroup, int nTab);
// FALSE for a command that is none of these.
BOOL DecodeTradeViewMenuCommand(UINT nID, int& nGroup, int& nTab);
// Three sub-menus into menu (委託, 帳務, and an empty third for the settings
// the menu document may add); FALSE without a menu document.
BOOL FillTradeSubMenus(CXTPPropExchangeXMLNode* pMenuNode, CMenu& menu);
